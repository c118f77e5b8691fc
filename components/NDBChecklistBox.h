#pragma once
// A check list of the rows of a list table, where a checked item means that a link row (master
// key, list key) exists in a link table. Clicking an item writes or deletes its link row at once.
// The master key is the value of the field DataField of DataSource. Each item keeps its list row's
// key (ItemID). The table and column names are the form's settings; values go in as parameters.

#include "DBControlSupport.h"
#include "IBDatabase.h"
#include "Variant.h"

#include <QListWidget>
#include <QPointer>

class TNDBChecklistBox : public QListWidget, public DBLinkedControl {
    Q_OBJECT
public:
    explicit TNDBChecklistBox(QWidget* AOwner = nullptr);

    TIBDatabase* DB() const { return FDB; }
    // Needs a transaction (AutoCommit or Transaction); loads the list.
    void SetDB(TIBDatabase* value);
    TIBTransaction* Transaction() const { return FTransaction; }
    void SetTransaction(TIBTransaction* value) { FTransaction = value; }
    bool AutoCommit() const { return FAutoCommit; }
    // True creates an own transaction.
    void SetAutoCommit(bool value);

    QString ListTable, ListKeyField, ListField;
    // Placed after the list table, normally a where clause.
    QString where;
    QString LinkTable, LinkDataField, LinkListField;

    void Refresh();
    // The list row's key of an item.
    static Variant ItemID(const QListWidgetItem* item);

    // The statements, as run.
    QString ListSQL() const;
    QString TestSQL() const;
    QString InsertLinkSQL() const;
    QString DeleteLinkSQL() const;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void CheckClick(QListWidgetItem* item);
    void WriteLink(QListWidgetItem* item, bool checked);
    void SetAll();
    void commitWhenAuto();
    TIBDatabase* FDB = nullptr;
    QPointer<TIBTransaction> FTransaction;
    bool FAutoCommit = false;
    bool FFilling = false;
};
