#pragma once
// The update object of a query dataset: the insert, modify, delete and refresh statements that write
// a posted row back and re-read it. A parameter ":FIELD" takes the row's new value of that field,
// ":OLD_FIELD" its value before the edit (Null for an insert; ":NEW_FIELD" is the new value too); a
// delete statement takes the stored values. A parameter that names no field is an error.
//
// The statements run in the update transaction (the dataset's own transaction when none is set),
// which they start when it is idle. With AutoCommit on, the transaction is committed after each
// statement, and rolled back when the statement fails; with it off (while an editor works), the work
// stays in the transaction for its owner to commit or roll back. When the update transaction is the
// dataset's read transaction, committing and rolling back keep it open (retaining), so that the
// dataset's cursor survives.

#include "IBSQL.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <utility>
#include <vector>

class TIBDataSet;

enum class TUpdateKind { ukModify, ukInsert, ukDelete };

class TIBUpdateSQLW : public QObject {
    Q_OBJECT
public:
    explicit TIBUpdateSQLW(QObject* owner = nullptr);
    ~TIBUpdateSQLW() override;

    QString InsertSQL;
    QString ModifySQL;
    QString DeleteSQL;
    QString RefreshSQL;
    bool AutoCommit = true;

    void setUpdateTransaction(TIBTransaction* t) { tr_ = t; }
    // The transaction set, or none.
    TIBTransaction* UpdateTransaction() const { return tr_; }

    const QString& SQL(TUpdateKind kind) const;
    // Runs the statement of that kind for the dataset's current row; raises when it is empty or fails.
    void Apply(TUpdateKind kind, TIBDataSet& ds);
    // Runs the refresh statement for the current row. False when there is none or it gave no row;
    // otherwise the first row's values by column name.
    bool Refresh(TIBDataSet& ds, std::vector<std::pair<QString, Variant>>& values);

private:
    TIBTransaction* transactionFor(TIBDataSet& ds) const;
    TIBSQL& statement(int slot, TIBDataSet& ds, TIBTransaction* t, const QString& sql);
    void bind(TIBSQL& q, TIBDataSet& ds, bool storedValues, const QString& what);
    void finish(TIBDataSet& ds, TIBTransaction* t, bool ok);
    QPointer<TIBTransaction> tr_;
    std::unique_ptr<TIBSQL> stmts_[4];
};
