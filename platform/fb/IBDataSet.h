#pragma once
// The buffered query dataset: a select over any connection, run in the dataset's read transaction,
// whose rows are fetched into compact buffers as the reader moves (see DataSet.h for fields,
// navigation, states and events). Parameters are the select's ":NAME" markers, set by name or by
// position; a marker used twice is one parameter. Changes go through an update object
// (TIBUpdateSQLW) in its update transaction; without one the dataset is read-only. A key generator
// fills new keys. With a master source the dataset takes its parameters from the master's fields of
// the same names and opens again whenever they change (it closes with the master and opens with it
// again when it was open).

#include "DataSet.h"
#include "IBGenerator.h"
#include "IBSQL.h"
#include "IBUpdateSQL.h"

#include <QPointer>

#include <memory>
#include <vector>

class TDataSource;

class TIBDataSet : public TDataSet {
    Q_OBJECT
public:
    explicit TIBDataSet(QObject* owner = nullptr);
    ~TIBDataSet() override;

    void setDatabase(TIBDatabase* db);
    TIBDatabase* Database() const { return sql_.Database(); }
    // The read transaction (the database's default one when none is set); opening starts it.
    void setTransaction(TIBTransaction* t) { sql_.setTransaction(t); }
    TIBTransaction* Transaction() const { return sql_.Transaction(); }

    // Setting the text closes the dataset; parameter values stay with their names.
    void setSelectSQL(const QString& sql);
    const QString& SelectSQL() const { return sql_.SQL(); }

    // Positional parameters of the select (prepares it when needed).
    int ParamCount();
    const QStringList& ParamNames() const { return sql_.ParamNames(); }
    void setParam(int index, const Variant& v);
    Variant param(int index) const;
    // Sets every marker of that name (case-insensitive); raises when the select has none.
    void setParamByName(const QString& name, const Variant& v);
    Variant ParamByName(const QString& name) const;

    void setUpdateObject(TIBUpdateSQLW* u) { upd_ = u; }
    TIBUpdateSQLW* UpdateObject() const { return upd_; }
    // The transaction changes are written in: the update object's, else the read transaction.
    TIBTransaction* UpdateTransaction() const;

    TIBGeneratorField GeneratorField;

    void setMasterSource(TDataSource* master);
    TDataSource* MasterSource() const;

    bool CanModify() const override { return upd_ != nullptr; }

protected:
    void internalOpen() override;
    void internalClose() override;
    bool internalFetch(RowWriter& w) override;
    void internalPost(bool inserting) override;
    void internalDelete() override;
    bool internalRefresh(RowWriter& w) override;
    QByteArray loadBlob(std::uint64_t id) const override;
    QByteArray encodeText(const QString& s) const override;
    QString decodeText(const char* p, int n) const override;
    void newRecordDone() override;
    void beforeInternalPost(bool inserting) override;

private:
    friend class TIBGeneratorField;
    class MasterLink;
    struct ColumnPlan {
        unsigned offset;
        unsigned nullOffset;
        unsigned type;
        unsigned length;
        bool octets;
    };
    void setGeneratedKey(TField* f, const Variant& v) { storeValue(f, v); }
    void describe();
    std::vector<Variant> masterValues() const;
    void masterChanged();
    int paramSlots();

    TIBSQL sql_;
    std::vector<Variant> params_;
    QPointer<TIBUpdateSQLW> upd_;
    std::vector<ColumnPlan> plan_;
    bool singleRowDone_ = false;
    std::unique_ptr<MasterLink> master_;
    std::vector<Variant> usedMasterValues_;
    bool wantOpen_ = false;
    bool followingMaster_ = false;
};
