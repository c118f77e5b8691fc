#pragma once
// The buffered query dataset: a select whose rows are fetched into memory as the reader moves, with
// fields by name and navigation (first, next, prior, last, row number, row count, Bof, Eof).

#include "IBSQL.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class TIBDataSet;

// One column of a dataset, reading the current row.
class TField {
public:
    TField(TIBDataSet* ds, int index, const TIBColumn& col) : ds_(ds), index_(index), col_(col) {}

    const QString& FieldName() const { return col_.name; }
    int Index() const { return index_; }
    const TIBColumn& Column() const { return col_; }

    Variant AsVariant() const;
    bool IsNull() const { return AsVariant().isNull(); }
    QString AsString() const { return AsVariant().toString(); }
    int AsInteger() const;
    std::int64_t AsInt64() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QByteArray AsBytes() const;

private:
    TIBDataSet* ds_;
    int index_;
    TIBColumn col_;
};

class TIBDataSet : public QObject {
    Q_OBJECT
public:
    explicit TIBDataSet(QObject* owner = nullptr);
    ~TIBDataSet() override;

    void setDatabase(TIBDatabase* db) { sql_.setDatabase(db); }
    TIBDatabase* Database() const { return sql_.Database(); }
    void setTransaction(TIBTransaction* t) { sql_.setTransaction(t); }
    TIBTransaction* Transaction() const { return sql_.Transaction(); }

    void setSelectSQL(const QString& sql);
    const QString& SelectSQL() const { return sql_.SQL(); }

    // Positional parameters of the select (prepares it when needed).
    int ParamCount() { return sql_.ParamCount(); }
    void setParam(int index, const Variant& v) { sql_.setParam(index, v); }

    // Opening starts the transaction when it is not active.
    void Open();
    void Close();
    bool Active() const { return active_; }

    void First();
    void Next();
    void Prior();
    void Last();
    bool Eof() const { return eof_; }
    bool Bof() const { return bof_; }
    bool IsEmpty() const { return rows_.empty(); }
    // Rows fetched so far (all of them after FetchAll or Last).
    int RecordCount() const { return static_cast<int>(rows_.size()); }
    // 1-based number of the current row, 0 when there is none.
    int RecNo() const { return rows_.empty() ? 0 : cur_ + 1; }
    void FetchAll();

    int FieldCount() const { return static_cast<int>(fields_.size()); }
    TField* Fields(int index) const;
    TField* FindField(const QString& name) const;
    // Raises a client error when there is no such field.
    TField* FieldByName(const QString& name) const;

    // The value of column index in the current row (Null when the dataset is empty).
    Variant value(int index) const;

private:
    bool fetchOne();
    TIBSQL sql_;
    std::vector<std::unique_ptr<TField>> fields_;
    std::vector<std::vector<Variant>> rows_;
    int cur_ = 0;
    bool active_ = false;
    bool allFetched_ = false;
    bool eof_ = true;
    bool bof_ = true;
};
