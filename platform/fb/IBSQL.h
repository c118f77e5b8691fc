#pragma once
// A prepared statement without buffering: positional parameters, execution, and a forward cursor
// over the rows of a select (one current row at a time).

#include "FbValues.h"
#include "IBDatabase.h"
#include "SqlParams.h"
#include "Variant.h"

#include <QObject>
#include <QString>

#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

// Statement kinds as the server reports them.
enum class TIBSQLType { Unknown = 0, Select = 1, Insert = 2, Update = 3, Delete = 4, DDL = 5, ExecProcedure = 8,
                        SelectForUpdate = 12, SetGenerator = 13, Other = 99 };

class TIBSQL : public QObject {
    Q_OBJECT
public:
    explicit TIBSQL(QObject* owner = nullptr);
    ~TIBSQL() override;

    void setDatabase(TIBDatabase* db);
    TIBDatabase* Database() const { return db_; }
    // The transaction to run in; the database's default transaction when none is set.
    void setTransaction(TIBTransaction* t) { tr_ = t; }
    TIBTransaction* Transaction() const;

    void setSQL(const QString& sql);
    const QString& SQL() const { return sql_; }
    // The ":NAME" markers of the text, one per position.
    const QStringList& ParamNames() const { return parsed_.names; }

    void Prepare();
    bool Prepared() const { return stmt_ != nullptr; }
    TIBSQLType SQLType();
    // Whether the prepared statement is a select (with or without FOR UPDATE).
    bool IsSelect() const { return type_ == TIBSQLType::Select || type_ == TIBSQLType::SelectForUpdate; }
    // The number of parameters of the prepared statement (prepares when needed).
    int ParamCount();
    const std::vector<TIBColumn>& ParamInfo();
    // Parameter values, by position; unset parameters are Null.
    void setParam(int index, const Variant& value);
    const Variant& param(int index) const;
    void clearParams();

    // Executes. A select opens its cursor and reads the first row (Eof when there is none); other
    // statements return their output row, if any, as the current row.
    void ExecQuery();
    bool Open() const { return cursor_ != nullptr; }
    bool Eof() const { return eof_; }
    // Reads the next row of a select; Eof after the last one.
    void Next();
    void Close();
    void FreeHandle();

    int FieldCount();
    const std::vector<TIBColumn>& FieldInfo();
    const QString& FieldName(int index);
    // -1 when there is no column of that name (case-insensitive).
    int FieldIndex(const QString& name);
    Variant Field(int index) const;
    Variant FieldByName(const QString& name);
    // Every column of the current row, in order (one pass, for readers of whole rows).
    void ReadRow(std::vector<Variant>& row) const;
    bool FieldIsNull(int index) const;
    // Raw content of a blob column of the current row (empty for Null).
    QByteArray FieldBlob(int index) const;
    // Whether the statement gave a current row (a select before Eof, or a procedure with outputs).
    bool HasRow() const { return hasRow_; }

    // Raw access for readers that convert rows themselves.
    const unsigned char* rowBuffer() const { return outBuf_.data(); }
    FbValueContext valueContext() const;

    // Called by the database when it goes away.
    void detachFromDatabase();

private:
    void requirePrepared();
    void requireRow(int index) const;
    Firebird::IMessageMetadata* inputMetadataFor(std::vector<TIBColumn>& cols);

    TIBDatabase* db_ = nullptr;
    TIBTransaction* tr_ = nullptr;
    TIBTransaction* cursorTr_ = nullptr;
    QString sql_;
    ParsedSql parsed_;
    Firebird::IStatement* stmt_ = nullptr;
    Firebird::IResultSet* cursor_ = nullptr;
    Firebird::IMessageMetadata* inMeta_ = nullptr;
    Firebird::IMessageMetadata* outMeta_ = nullptr;
    std::vector<TIBColumn> inCols_;
    std::vector<TIBColumn> outCols_;
    std::vector<unsigned char> inBuf_;
    std::vector<unsigned char> outBuf_;
    std::vector<Variant> params_;
    TIBSQLType type_ = TIBSQLType::Unknown;
    bool eof_ = true;
    bool hasRow_ = false;
};
