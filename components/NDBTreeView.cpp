#include "NDBTreeView.h"

#include "DBControlSupport.h"
#include "DataSource.h"
#include "IBDataSet.h"

#include <utility>

DBLevelTreeView::DBLevelTreeView(QWidget* AOwner, bool setsIdParam) : QTreeWidget(AOwner), FSetsIdParam(setsIdParam)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* node) {
        runUserAction(this, [this, node] { nodeExpanded(node); });
    });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* node) { setImage(node, ImageIndexClosed); });
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
        if (OnChange) OnChange(this, node);
    });
}

int DBLevelTreeView::NodeData(const QTreeWidgetItem* node)
{
    return node ? node->data(0, Qt::UserRole).toInt() : 0;
}

void DBLevelTreeView::setImage(QTreeWidgetItem* node, int index)
{
    node->setData(0, Qt::UserRole + 1, index);
    node->setIcon(0, index >= 0 && index < Images.size() ? Images[index] : QIcon());
}

QTreeWidgetItem* DBLevelTreeView::MyAddChildNode(QTreeWidgetItem* node, const QString& text, int data)
{
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    auto* child = new QTreeWidgetItem({text});
    child->setData(0, Qt::UserRole, data);
    if (node) node->addChild(child);
    else addTopLevelItem(child);
    setImage(child, ImageIndexClosed);
    setUpdatesEnabled(updates);
    return child;
}

void DBLevelTreeView::LoadLevel(QTreeWidgetItem* node)
{
    auto* qr = DataSource ? qobject_cast<TIBDataSet*>(DataSource->DataSet()) : nullptr;
    if (!qr) return;
    qr->Close();
    qr->setParamByName(FieldParent, node ? Variant(NodeData(node)) : Variant(RootID));
    if (FSetsIdParam) qr->setParamByName(QStringLiteral("id"), Variant(0));
    qr->Open();
    qr->FetchAll();
    const TField* fData = qr->FieldByName(FieldData);
    const TField* fId = qr->FieldByName(FieldID);
    const TField* fCnt = qr->FieldByName(FieldChildCnt);
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    for (int r = 0; r < qr->RecordCount(); ++r) {
        const Variant cnt = qr->valueAt(r, fCnt->Index());
        QTreeWidgetItem* child = MyAddChildNode(node, qr->valueAt(r, fData->Index()).toString(),
                                                qr->valueAt(r, fId->Index()).toInt());
        if (!cnt.isNullOrEmpty() && cnt.toInt() > 0) MyAddChildNode(child, QString(), 0);
        child->setData(0, Qt::UserRole + 2, ImageIndexSelected);
    }
    setUpdatesEnabled(updates);
}

void DBLevelTreeView::nodeExpanded(QTreeWidgetItem* node)
{
    if (FLoading) return;
    if (node->childCount() > 0 && NodeData(node->child(0)) == 0) {
        const bool was = std::exchange(FLoading, true);
        try {
            qDeleteAll(node->takeChildren());
            LoadLevel(node);
            node->setExpanded(true);
        } catch (...) {
            FLoading = was;
            throw;
        }
        FLoading = was;
    }
    setImage(node, ImageIndexOpen);
}

void DBLevelTreeView::Refresh()
{
    clear();
    LoadLevel(nullptr);
}

void TNDBTreeView::Refresh()
{
    FIsRefreshing = true;
    try {
        DBLevelTreeView::Refresh();
    } catch (...) {
        FIsRefreshing = false;
        throw;
    }
    FIsRefreshing = false;
}
