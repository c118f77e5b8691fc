#include "NLookupTree.h"

#include "DataSource.h"
#include "IBDataSet.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

// ---- LookupTreeView ----------------------------------------------------------------------------

class LookupTreeView::Link : public TDataLink {
public:
    explicit Link(LookupTreeView* view) : view_(view) {}

protected:
    void ActiveChanged() override { view_->rebuild(); }
    void DataSetChanged() override { view_->rebuild(); }
    void DataSetScrolled() override { view_->showCurrent(); }
    void RecordChanged(TField*) override { view_->showCurrent(); }

private:
    LookupTreeView* view_;
};

LookupTreeView::LookupTreeView(QWidget* AOwner) : QWidget(AOwner), FLink(std::make_unique<Link>(this))
{
    FEdit = new QLineEdit(this);
    FEdit->setReadOnly(true);
    FButton = new QToolButton(this);
    FButton->setArrowType(Qt::DownArrow);
    FButton->setFocusPolicy(Qt::NoFocus);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(FEdit, 1);
    row->addWidget(FButton);
    setFocusProxy(FEdit);

    FTree = new QTreeWidget(this);
    FTree->setWindowFlags(Qt::Popup);
    FTree->setHeaderHidden(true);
    FTree->setColumnCount(1);
    connect(FButton, &QToolButton::clicked, this, [this] { DropDown(); });
    connect(FTree, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        Choose(item);
        CloseUp();
    });
    setFixedHeight(FEdit->sizeHint().height());
}

LookupTreeView::~LookupTreeView() = default;

void LookupTreeView::SetListSource(TDataSource* value)
{
    FLink->setDataSource(value);
}

TDataSource* LookupTreeView::ListSource() const
{
    return FLink->DataSource();
}

QString LookupTreeView::Text() const
{
    return FEdit->text();
}

void LookupTreeView::rebuild()
{
    FTree->clear();
    TDataSet* ds = FLink->DataSet();
    if (FLink->Active() && ds) {
        const TField* key = ds->FindField(KeyField);
        const TField* parent = ds->FindField(ParentField);
        const TField* text = ds->FindField(ListField);
        if (key && text) {
            ds->FetchAll();
            QHash<qint64, QTreeWidgetItem*> byId;
            std::vector<std::pair<QTreeWidgetItem*, Variant>> parents;
            for (int r = 0; r < ds->RecordCount(); ++r) {
                auto* item = new QTreeWidgetItem({ds->valueAt(r, text->Index()).toString()});
                const Variant id = ds->valueAt(r, key->Index());
                item->setData(0, Qt::UserRole, id.isNullOrEmpty() ? QVariant() : QVariant(qlonglong(id.toInt64())));
                if (!id.isNullOrEmpty()) byId.insert(id.toInt64(), item);
                parents.emplace_back(item, parent ? ds->valueAt(r, parent->Index()) : Variant::null());
            }
            for (auto& [item, p] : parents) {
                QTreeWidgetItem* owner = p.isNullOrEmpty() ? nullptr : byId.value(p.toInt64(), nullptr);
                if (owner && owner != item) owner->addChild(item);
                else FTree->addTopLevelItem(item);
            }
        }
    }
    showCurrent();
}

void LookupTreeView::showCurrent()
{
    TDataSet* ds = FLink->DataSet();
    const TField* text = ds && FLink->Active() ? ds->FindField(ListField) : nullptr;
    FEdit->setText(text && !ds->IsEmpty() ? text->AsString() : QString());
}

void LookupTreeView::DropDown()
{
    FTree->expandAll();
    // The current row's node is the highlighted one.
    TDataSet* ds = FLink->DataSet();
    const TField* key = ds && FLink->Active() && !ds->IsEmpty() ? ds->FindField(KeyField) : nullptr;
    if (key && !key->IsNull()) {
        for (QTreeWidgetItemIterator it(FTree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toLongLong() == key->AsInt64()) FTree->setCurrentItem(*it);
    }
    FTree->move(mapToGlobal(QPoint(0, height())));
    FTree->resize(qMax(width(), 150), 200);
    FTree->show();
    FTree->setFocus();
}

void LookupTreeView::CloseUp()
{
    FTree->hide();
}

void LookupTreeView::Choose(QTreeWidgetItem* item)
{
    TDataSet* ds = FLink->DataSet();
    if (!item || !ds || !FLink->Active()) return;
    const QVariant id = item->data(0, Qt::UserRole);
    if (!id.isValid() || !ds->Locate(KeyField, Variant(id.toLongLong()))) return;
    if (OnChange) OnChange();
}

// ---- TNLookupContainer -------------------------------------------------------------------------

TNLookupContainer::TNLookupContainer(QWidget* AOwner, LookupTreeView* editor) : TNPanel(AOwner), FEditor(editor)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FEditor->setParent(this);
    layout->addWidget(FEditor);
    SetBevelOuter(bvNone);
    setFixedHeight(FEditor->height());
    setFocusProxy(FEditor);

    Fqr = new TIBDataSet(this);
    Fds = new TDataSource(this);
    Fds->setDataSet(Fqr);
    FEditor->SetListSource(Fds);
    FEditor->OnChange = [this] {
        if (OnValueChanged) OnValueChanged(this);
    };
}

TNLookupContainer::~TNLookupContainer()
{
    FEditor->SetListSource(nullptr);
}

void TNLookupContainer::SetTableName(const QString& value)
{
    FTableName = value;
    Fqr->setSelectSQL(value.isEmpty() ? QString() : QStringLiteral("select id, parent_id, name from ") + value);
    Reopen();
}

void TNLookupContainer::Setdb(TIBDatabase* value)
{
    Fdb = value;
    Fqr->setDatabase(value);
    if (FTransaction) FTransaction->setDefaultDatabase(value);
    Reopen();
}

void TNLookupContainer::SetTransaction(TIBTransaction* value)
{
    FTransaction = value;
    Fqr->setTransaction(value);
    Reopen();
}

void TNLookupContainer::Reopen()
{
    if (!Fdb || !Fqr->Transaction() || Fqr->SelectSQL().isEmpty()) return;
    if (Fqr->Active()) Fqr->Close();
    Fqr->Open();
    Fqr->FetchAll();
    Fqr->First();
}

Variant TNLookupContainer::Value() const
{
    if (!Fqr->Active()) return Variant();
    return Fqr->IsEmpty() ? Variant::null() : Fqr->FieldByName(QStringLiteral("ID"))->Value();
}

void TNLookupContainer::SetValue(const Variant& value)
{
    if (!Fqr->Active()) return;
    if (Fqr->Locate(QStringLiteral("ID"), value) && OnValueChanged) OnValueChanged(this);
}

QString TNLookupContainer::Text() const
{
    return FEditor->Text();
}

// ---- TNLookupTree ------------------------------------------------------------------------------

TNLookupTree::TNLookupTree(QWidget* AOwner) : TNLookupContainer(AOwner, new LookupTreeView()) {}
