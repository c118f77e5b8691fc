#include "NDBChecklistBox.h"

#include "IBDatabase.h"
#include "QueryLayer.h"

#include <QKeyEvent>
#include <QMessageBox>

#include <utility>

namespace {
const QString kCrLf = QStringLiteral("\r\n");
}

TNDBChecklistBox::TNDBChecklistBox(QWidget* AOwner) : QListWidget(AOwner)
{
    FDataLink.OnDataChange = [this](TFieldDataLink*) {
        if (Field()) Refresh();
    };
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!FFilling) runUserAction(this, [this, item] { CheckClick(item); });
    });
}

void TNDBChecklistBox::SetDB(TIBDatabase* value)
{
    FDB = value;
    Refresh();
}

void TNDBChecklistBox::SetAutoCommit(bool value)
{
    FAutoCommit = value;
    if (value) {
        auto* t = new TIBTransaction(this);
        t->Params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")};
        t->setDefaultDatabase(FDB);
        FTransaction = t;
    }
}

Variant TNDBChecklistBox::ItemID(const QListWidgetItem* item)
{
    const QVariant id = item ? item->data(Qt::UserRole) : QVariant();
    return id.isValid() ? Variant(id.toLongLong()) : Variant::null();
}

QString TNDBChecklistBox::ListSQL() const
{
    return QStringLiteral("select ") + ListKeyField + QStringLiteral(", ") + ListField + QStringLiteral(" from ") +
           ListTable + QStringLiteral(" ") + where + QStringLiteral(" order by 2");
}

QString TNDBChecklistBox::TestSQL() const
{
    return QStringLiteral("select first 1 1 from %1 where %2 = :data_id and %3 = :list_id")
        .arg(LinkTable, LinkDataField, LinkListField);
}

QString TNDBChecklistBox::InsertLinkSQL() const
{
    return QStringLiteral("update or insert into ") + LinkTable + QStringLiteral(" (") + LinkDataField +
           QStringLiteral(", ") + LinkListField + QStringLiteral(")") + kCrLf +
           QStringLiteral("values (:data_id, :list_id)") + kCrLf + QStringLiteral("matching (") + LinkDataField +
           QStringLiteral(", ") + LinkListField + QStringLiteral(")");
}

QString TNDBChecklistBox::DeleteLinkSQL() const
{
    return QStringLiteral("delete from ") + LinkTable + kCrLf + QStringLiteral("where ") + LinkDataField +
           QStringLiteral("= :data_id and ") + LinkListField + QStringLiteral(" = :list_id");
}

void TNDBChecklistBox::commitWhenAuto()
{
    if (FAutoCommit && FTransaction && FTransaction->InTransaction()) FTransaction->Commit();
}

void TNDBChecklistBox::Refresh()
{
    if (!FDB || DataField().isEmpty() || !DataSource() || !Field()) return;
    if (FTransaction && !FTransaction->DefaultDatabase()) FTransaction->setDefaultDatabase(FDB);
    const Variant master = Field()->Value();
    TResults rows;
    GetSQLRows(FDB, ListSQL(), {}, rows, FTransaction);
    const QString test = TestSQL();
    const int current = currentRow();
    const bool was = std::exchange(FFilling, true);
    setUpdatesEnabled(false);
    try {
        clear();
        for (const TParams& row : rows) {
            auto* item = new QListWidgetItem(row.size() > 1 ? row[1].toString() : QString(), this);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            if (!row.empty() && !row[0].isNullOrEmpty()) item->setData(Qt::UserRole, QVariant(qlonglong(row[0].toInt64())));
            const Variant linked = GetSQLValue(FDB, test, {master, row.empty() ? Variant::null() : row[0]}, FTransaction);
            item->setCheckState(!linked.isNullOrEmpty() && linked == Variant(1) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (...) {
        setUpdatesEnabled(true);
        FFilling = was;
        throw;
    }
    if (current >= 0 && current < count()) setCurrentRow(current);
    setUpdatesEnabled(true);
    FFilling = was;
    commitWhenAuto();
}

void TNDBChecklistBox::WriteLink(QListWidgetItem* item, bool checked)
{
    GetSQLValue(FDB, checked ? InsertLinkSQL() : DeleteLinkSQL(), {Field()->Value(), ItemID(item)}, FTransaction);
}

void TNDBChecklistBox::CheckClick(QListWidgetItem* item)
{
    if (!Field() || !FDB) return;
    TDataSet* master = Field()->DataSet();
    const bool checked = item->checkState() == Qt::Checked;
    if (master->State() == TDataSetState::dsInsert) {
        // The new master record is saved first; the user clicks again on the saved record.
        const int row = this->row(item);
        try {
            master->Post();
            master->Edit();
        } catch (const std::exception& e) {
            QMessageBox::warning(this, QString(), exceptionText(e));
        }
        const bool was = std::exchange(FFilling, true);
        if (row >= 0 && row < count()) {
            setCurrentRow(row);
            this->item(row)->setCheckState(Qt::Unchecked);
        }
        FFilling = was;
        return;
    }
    const int row = this->row(item);
    try {
        WriteLink(item, checked);
    } catch (...) {
        Refresh();
        throw;
    }
    Refresh();
    if (row >= 0 && row < count()) setCurrentRow(row);
    commitWhenAuto();
}

void TNDBChecklistBox::SetAll()
{
    if (!Field() || !FDB || count() == 0) return;
    int first = -1;
    for (int i = 0; i < count() && first < 0; ++i)
        if (item(i)->checkState() != Qt::Checked) first = i;
    try {
        if (first >= 0) {
            for (int i = first; i < count(); ++i)
                if (item(i)->checkState() != Qt::Checked) WriteLink(item(i), true);
        } else {
            for (int i = 0; i < count(); ++i) WriteLink(item(i), false);
        }
    } catch (...) {
        Refresh();
        throw;
    }
    Refresh();
    commitWhenAuto();
}

void TNDBChecklistBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_A && e->modifiers() == Qt::ControlModifier) {
        runUserAction(this, [this] { SetAll(); });
        return;
    }
    QListWidget::keyPressEvent(e);
}
