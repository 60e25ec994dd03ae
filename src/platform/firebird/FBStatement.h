#pragma once

#include "platform/firebird/FBTransaction.h"
#include "platform/firebird/FBValue.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace Firebird {
class IStatement;
class IResultSet;
class IMessageMetadata;
}

// A result column as the engine describes it.
struct TFBColumn
{
    QString Name;       // alias, the name callers use
    QString FieldName;  // the table column it comes from (empty for an expression)
    QString Relation;   // the table it comes from
    TFieldType DataType = TFieldType::ftUnknown;
    int SqlType = 0;
    int SubType = 0;
    int Scale = 0;
    int Size = 0;       // bytes of a text column
    int CharSet = 0;
    bool Nullable = true;
};

// A named parameter (":Name" in the text). Names are compared without letter case.
class TFBParam
{
public:
    explicit TFBParam(QString aName) : FName(std::move(aName)) {}

    const QString& Name() const { return FName; }
    const TFBValue& Value() const { return FValue; }
    bool IsNull() const { return FValue.IsNull(); }

    void Set(const TFBValue& aValue) { FValue = aValue; }
    void SetNull() { FValue = TFBValue(); }
    void SetInteger(int64_t aValue) { FValue = TFBValue::FromInteger(aValue); }
    void SetDouble(double aValue) { FValue = TFBValue::FromDouble(aValue); }
    void SetCurrency(Currency aValue) { FValue = TFBValue::FromCurrency(aValue); }
    void SetString(const QString& aValue) { FValue = TFBValue::FromString(aValue); }
    void SetBytes(const QByteArray& aValue) { FValue = TFBValue::FromBytes(aValue); }
    void SetDateTime(TDateTime aValue) { FValue = TFBValue::FromDateTime(aValue); }
    void SetBoolean(bool aValue) { FValue = TFBValue::FromBoolean(aValue); }
    void SetVariant(const QVariant& aValue) { FValue = TFBValue::FromVariant(aValue); }

private:
    QString FName;
    TFBValue FValue;
};

// One SQL statement with named parameters, run in a transaction. Prepared on
// first use and kept prepared, so it can run many times with new values.
// A select is read forward only: Open() fetches the first row, Next() the
// following ones, Eof() tells when none is left.
class TFBStatement final : private IFBTransactionUser, private IFBConnectionUser
{
public:
    TFBStatement(TFBTransaction& aTransaction, const QString& aSql = {});
    ~TFBStatement();
    TFBStatement(const TFBStatement&) = delete;
    TFBStatement& operator=(const TFBStatement&) = delete;

    TFBTransaction& Transaction() const;
    // Moves the statement to another transaction of the same connection.
    void SetTransaction(TFBTransaction& aTransaction);

    const QString& SQL() const { return FSql; }
    void SetSQL(const QString& aSql);

    void Prepare();
    bool Prepared() const { return FStatement != nullptr; }
    void Unprepare();

    int ParamCount() const { return int(FParams.size()); }
    TFBParam& Param(int aIndex) { return FParams.at(size_t(aIndex)); }
    TFBParam* FindParam(const QString& aName);
    // Raises EDatabaseError when the text has no such parameter.
    TFBParam& ParamByName(const QString& aName);
    QStringList ParamNames() const;

    // Runs any statement. A select opens (as Open); a statement that returns one
    // row (EXECUTE PROCEDURE, RETURNING) makes it readable through Field().
    void Execute();
    void Open();
    void Next();
    void Close();
    bool Active() const { return FResultSet != nullptr || FHasRow; }
    bool Eof() const { return FEof; }
    // Rows changed by the last insert, update or delete.
    int64_t RowsAffected() const { return FRowsAffected; }
    bool IsSelect() const;

    int FieldCount() const { return int(FColumns.size()); }
    const std::vector<TFBColumn>& Columns() const { return FColumns; }
    int FieldIndex(const QString& aName) const;  // -1 when absent
    const TFBValue& Field(int aIndex) const;
    // Raises EDatabaseError when there is no such column.
    const TFBValue& FieldByName(const QString& aName) const;
    const std::vector<TFBValue>& Row() const { return FRow; }

private:
    void TransactionEnding() override;
    void TransactionGone() override;
    void ConnectionClosing() override;
    void ReleaseCursor(bool aClose);
    void Bind(std::vector<unsigned char>& aBuffer, Firebird::IMessageMetadata*& aMeta);
    // Closes what ran before, reports the text to the monitor and binds the
    // parameters; answers the transaction to run in.
    TFBTransaction& BeginRun(std::vector<unsigned char>& aInBuffer, Firebird::IMessageMetadata*& aInMeta);
    void ReadRow();

    TFBTransaction* FTx;
    TFBConnection& FConnection;
    QString FSql;
    QString FPreparedSql;
    QStringList FSlots;  // parameter name of each "?" in order
    std::vector<TFBParam> FParams;
    std::vector<TFBColumn> FColumns;
    std::vector<TFBValue> FRow;
    std::vector<unsigned char> FOutBuffer;
    Firebird::IStatement* FStatement = nullptr;
    Firebird::IMessageMetadata* FInMeta = nullptr;
    Firebird::IMessageMetadata* FOutMeta = nullptr;
    Firebird::IResultSet* FResultSet = nullptr;
    unsigned FType = 0;
    bool FEof = true;
    bool FHasRow = false;
    int64_t FRowsAffected = 0;
};

// Reads a whole blob, writes a new one (the engine's blob id as 8 bytes).
namespace FBBlob {
QByteArray Read(TFBTransaction& aTx, const void* aBlobId);
void Write(TFBTransaction& aTx, const QByteArray& aData, void* aBlobId);
}
