#include "uColSett.h"

#include "ModalResult.h"
#include "NButtons.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QListWidget>
#include <QMenu>
#include <QVBoxLayout>

TdlgColSett::TdlgColSett(QWidget* AOwner) : QDialog(AOwner)
{
    setObjectName(QStringLiteral("dlgColSett"));
    setWindowTitle(QStringLiteral("Column preferences"));
    resize(300, 380);

    clbCols = new QListWidget(this);
    clbCols->setObjectName(QStringLiteral("clbCols"));
    clbCols->setToolTip(QStringLiteral("Double click for edit column title..."));
    clbCols->setContextMenuPolicy(Qt::CustomContextMenu);

    pm = new QMenu(this);
    pm->setObjectName(QStringLiteral("pm"));
    miRename = pm->addAction(QStringLiteral("Change title"));
    miRename->setObjectName(QStringLiteral("miRename"));

    OKBtn = new TNButton(this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->SetCaption(QStringLiteral("OK"));
    OKBtn->SetModalResult(mrOk);
    OKBtn->SetDefault(true);
    CancelBtn = new TNButton(this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CancelBtn->SetCaption(QStringLiteral("Cancel"));
    CancelBtn->SetModalResult(mrCancel);
    CancelBtn->SetCancel(true);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(OKBtn);
    buttons->addWidget(CancelBtn);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(clbCols);
    layout->addLayout(buttons);

    connect(clbCols, &QListWidget::itemDoubleClicked, this, [this] { RenameSelected(); });
    connect(clbCols, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { pm->popup(clbCols->viewport()->mapToGlobal(pos)); });
    connect(miRename, &QAction::triggered, this, [this] { RenameSelected(); });
}

void TdlgColSett::SetSettingLocale(const QString& ColumnSettingCaption, const QString& ColumnSettingLabelCaption)
{
    FColumnSettingCaption = ColumnSettingCaption;
    FColumnSettingLabelCaption = ColumnSettingLabelCaption;
}

void TdlgColSett::AddColumn(const QString& title, bool visible)
{
    auto* item = new QListWidgetItem(title, clbCols);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(visible ? Qt::Checked : Qt::Unchecked);
}

int TdlgColSett::ColumnCount() const { return clbCols->count(); }
QString TdlgColSett::ColumnTitle(int index) const { return clbCols->item(index)->text(); }
bool TdlgColSett::ColumnChecked(int index) const { return clbCols->item(index)->checkState() == Qt::Checked; }

void TdlgColSett::RenameSelected()
{
    QListWidgetItem* item = clbCols->currentItem();
    if (!item || !item->isSelected()) return;
    const bool own = !FColumnSettingCaption.isEmpty() && !FColumnSettingLabelCaption.isEmpty();
    QInputDialog input(this);
    input.setObjectName(QStringLiteral("ColumnTitleInput"));
    input.setWindowTitle(own ? FColumnSettingCaption : QStringLiteral("Column title"));
    input.setLabelText(own ? FColumnSettingLabelCaption : QStringLiteral("Please, enter a new column title:"));
    input.setTextValue(item->text());
    if (input.exec() == QDialog::Accepted) item->setText(input.textValue());
}
