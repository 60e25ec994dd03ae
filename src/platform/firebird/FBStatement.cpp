#include "platform/firebird/FBStatement.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBInternal.h"
#include "platform/firebird/FBSqlText.h"

#include <cmath>
#include <cstring>

using namespace FBInternal;

namespace {

// TDateTime day 0 (1899-12-30) is day 15018 of the engine's calendar (from 1858-11-17).
constexpr int DayOffset = 15018;
constexpr int64_t TimeUnitsPerDay = 86400LL * ISC_TIME_SECONDS_PRECISION;

void EncodeTimestamp(TDateTime aValue, ISC_DATE& aDate, ISC_TIME& aTime)
{
    // Before day 0 the fraction still counts forward from midnight, as TDateTime does.
    double days = std::trunc(aValue);
    const double frac = std::fabs(aValue - days);
    int64_t units = std::llround(frac * double(TimeUnitsPerDay));
    if (units >= TimeUnitsPerDay) {
        units = 0;
        days += aValue < 0 ? -1 : 1;
    }
    aDate = ISC_DATE(int64_t(days) + DayOffset);
    aTime = ISC_TIME(units);
}

TDateTime DecodeTimestamp(ISC_DATE aDate, ISC_TIME aTime)
{
    const double days = double(int64_t(aDate) - DayOffset);
    const double frac = double(aTime) / double(TimeUnitsPerDay);
    return days >= 0 ? days + frac : days - frac;
}

TFieldType TypeOf(unsigned aSqlType, int aSubType, int aScale, int aDialect)
{
    switch (aSqlType) {
    case SQL_TEXT:
    case SQL_VARYING:
        return TFieldType::ftString;
    case SQL_SHORT:
        return aScale < 0 ? TFieldType::ftBCD : TFieldType::ftSmallint;
    case SQL_LONG:
        return aScale < 0 ? TFieldType::ftBCD : TFieldType::ftInteger;
    case SQL_INT64:
        return aScale < 0 ? TFieldType::ftBCD : TFieldType::ftLargeint;
    case SQL_FLOAT:
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return TFieldType::ftFloat;
    case SQL_TIMESTAMP:
        return TFieldType::ftDateTime;
    case SQL_TYPE_DATE:
        return TFieldType::ftDate;
    case SQL_TYPE_TIME:
        return TFieldType::ftTime;
    case SQL_BLOB:
        return aSubType == 1 ? TFieldType::ftMemo : TFieldType::ftBlob;
    case SQL_BOOLEAN:
        return TFieldType::ftBoolean;
    default:
        return TFieldType::ftUnknown;
    }
}

template <typename T>
void Put(unsigned char* aBuffer, unsigned aOffset, T aValue)
{
    std::memcpy(aBuffer + aOffset, &aValue, sizeof(T));
}

template <typename T>
T Get(const unsigned char* aBuffer, unsigned aOffset)
{
    T v;
    std::memcpy(&v, aBuffer + aOffset, sizeof(T));
    return v;
}

bool IsTextType(unsigned t)
{
    return t == SQL_TEXT || t == SQL_VARYING;
}

// Charset number 1 is OCTETS: bytes, not text.
constexpr unsigned CharSetOctets = 1;

// The server pads a CHAR(n) to its length in bytes, n times the widest
// character of the charset: "F" in a CHAR(1) of UTF8 arrives as "F" and three
// blanks. The blanks beyond n characters are not part of the value.
QString FixedText(QString aText, unsigned aCharSet, int aSize)
{
    const int width = aCharSet == 4 ? 4 : aCharSet == 3 ? 3 : 1; // UTF8, UNICODE_FSS
    const int chars = aSize / width;
    int end = int(aText.size());
    while (end > chars && aText.at(end - 1) == u' ')
        --end;
    aText.truncate(end);
    return aText;
}

} // namespace

namespace FBBlob {

QByteArray Read(TFBTransaction& aTx, const void* aBlobId)
{
    ISC_QUAD id;
    std::memcpy(&id, aBlobId, sizeof(id));
    TStatus st;
    Firebird::IBlob* blob = aTx.Connection().Handle()->openBlob(&st, aTx.Handle(), &id, 0, nullptr);
    st.Check();
    QByteArray data;
    char chunk[65535];
    for (;;) {
        unsigned len = 0;
        const int r = blob->getSegment(&st, sizeof(chunk), chunk, &len);
        if (st.Failed()) {
            blob->release();
            st.Raise();
        }
        if (r == Firebird::IStatus::RESULT_OK || r == Firebird::IStatus::RESULT_SEGMENT)
            data.append(chunk, int(len));
        else
            break;
    }
    blob->close(&st);
    if (st.Failed()) {
        blob->release();
        st.Raise();
    }
    return data;
}

void Write(TFBTransaction& aTx, const QByteArray& aData, void* aBlobId)
{
    ISC_QUAD id{};
    TStatus st;
    Firebird::IBlob* blob = aTx.Connection().Handle()->createBlob(&st, aTx.Handle(), &id, 0, nullptr);
    st.Check();
    constexpr int Segment = 32768;
    for (int pos = 0; pos < aData.size(); pos += Segment) {
        const int len = std::min(Segment, int(aData.size()) - pos);
        blob->putSegment(&st, unsigned(len), aData.constData() + pos);
        if (st.Failed()) {
            blob->cancel(&st);
            st.Raise();
        }
    }
    blob->close(&st);
    if (st.Failed()) {
        blob->release();
        st.Raise();
    }
    std::memcpy(aBlobId, &id, sizeof(id));
}

} // namespace FBBlob

TFBStatement::TFBStatement(TFBTransaction& aTransaction, const QString& aSql)
    : FTx(&aTransaction), FConnection(aTransaction.Connection())
{
    FTx->AddUser(this);
    FConnection.AddUser(this);
    SetSQL(aSql);
}

TFBStatement::~TFBStatement()
{
    try {
        Close();
    } catch (...) {
    }
    try {
        Unprepare();
    } catch (...) {
    }
    if (FTx)
        FTx->RemoveUser(this);
    FConnection.RemoveUser(this);
}

TFBTransaction& TFBStatement::Transaction() const
{
    if (!FTx)
        throw EDatabaseError(QStringLiteral("The statement's transaction no longer exists"));
    return *FTx;
}

void TFBStatement::SetTransaction(TFBTransaction& aTransaction)
{
    if (&aTransaction.Connection() != &FConnection)
        throw EDatabaseError(QStringLiteral("The transaction belongs to another connection"));
    if (FTx == &aTransaction)
        return;
    Close();
    if (FTx)
        FTx->RemoveUser(this);
    FTx = &aTransaction;
    FTx->AddUser(this);
}

void TFBStatement::SetSQL(const QString& aSql)
{
    if (FSql == aSql && !FSql.isEmpty())
        return;
    Close();
    Unprepare();
    FSql = aSql;
    FPreparedSql = FBSqlText::ReplaceNamedParams(aSql, FSlots);
    FParams.clear();
    int unnamed = 0;
    for (QString& name : FSlots) {
        if (name.isEmpty())
            name = QStringLiteral("?%1").arg(++unnamed);
        if (!FindParam(name))
            FParams.emplace_back(name);
    }
}

TFBParam* TFBStatement::FindParam(const QString& aName)
{
    for (TFBParam& p : FParams)
        if (p.Name().compare(aName, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

TFBParam& TFBStatement::ParamByName(const QString& aName)
{
    if (TFBParam* p = FindParam(aName))
        return *p;
    throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(aName));
}

QStringList TFBStatement::ParamNames() const
{
    QStringList names;
    for (const TFBParam& p : FParams)
        names << p.Name();
    return names;
}

void TFBStatement::Prepare()
{
    if (FStatement)
        return;
    if (FSql.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("The statement has no SQL text"));
    TFBTransaction& tx = Transaction();
    const bool wasActive = tx.Active();
    TStatus st;
    const QByteArray sql = EncodeText(FPreparedSql);
    Firebird::IStatement* stmt = FConnection.Handle()->prepare(
        &st, tx.Handle(), unsigned(sql.size()), sql.constData(), unsigned(FConnection.SqlDialect()),
        Firebird::IStatement::PREPARE_PREFETCH_METADATA);
    st.Check();
    FStatement = stmt;
    try {
        FType = FStatement->getType(&st);
        st.Check();
        FInMeta = FStatement->getInputMetadata(&st);
        st.Check();
        FOutMeta = FStatement->getOutputMetadata(&st);
        st.Check();
        if (FInMeta->getCount(&st) != unsigned(FSlots.size()))
            throw EDatabaseError(QStringLiteral("The statement has %1 parameters but %2 were named")
                                     .arg(FInMeta->getCount(&st))
                                     .arg(FSlots.size()));
        FColumns.clear();
        const unsigned count = FOutMeta->getCount(&st);
        for (unsigned i = 0; i < count; ++i) {
            TFBColumn c;
            c.Name = QString::fromUtf8(FOutMeta->getAlias(&st, i));
            c.FieldName = QString::fromUtf8(FOutMeta->getField(&st, i));
            c.Relation = QString::fromUtf8(FOutMeta->getRelation(&st, i));
            c.SqlType = int(FOutMeta->getType(&st, i) & ~1u);
            c.SubType = FOutMeta->getSubType(&st, i);
            c.Scale = FOutMeta->getScale(&st, i);
            c.Size = int(FOutMeta->getLength(&st, i));
            c.CharSet = int(FOutMeta->getCharSet(&st, i));
            c.Nullable = FOutMeta->isNullable(&st, i);
            c.DataType = TypeOf(unsigned(c.SqlType), c.SubType, c.Scale, FConnection.SqlDialect());
            if (c.Name.isEmpty())
                c.Name = c.FieldName;
            FColumns.push_back(c);
        }
        st.Check();
        FOutBuffer.assign(FOutMeta->getMessageLength(&st), 0);
        st.Check();
    } catch (...) {
        Unprepare();
        throw;
    }
    // Preparing alone leaves no work open in an auto-commit transaction.
    if (!wasActive)
        tx.WorkDone();
}

void TFBStatement::Unprepare()
{
    ReleaseCursor(true);
    TStatus st;
    if (FInMeta) {
        FInMeta->release();
        FInMeta = nullptr;
    }
    if (FOutMeta) {
        FOutMeta->release();
        FOutMeta = nullptr;
    }
    if (FStatement) {
        FStatement->free(&st);
        if (st.Failed())
            FStatement->release();
        FStatement = nullptr;
    }
    FColumns.clear();
    FHasRow = false;
    FEof = true;
}

bool TFBStatement::IsSelect() const
{
    return FType == isc_info_sql_stmt_select || FType == isc_info_sql_stmt_select_for_upd;
}

void TFBStatement::Bind(std::vector<unsigned char>& aBuffer, Firebird::IMessageMetadata*& aMeta)
{
    TStatus st;
    const unsigned count = unsigned(FSlots.size());
    Firebird::IMetadataBuilder* builder = Master()->getMetadataBuilder(&st, count);
    st.Check();

    struct TPlan
    {
        const TFBValue* Value;
        unsigned Type;
        QByteArray Bytes;  // text or blob content
        bool Blob = false;
    };
    std::vector<TPlan> plan;
    plan.reserve(count);
    try {
        for (unsigned i = 0; i < count; ++i) {
            const TFBValue& v = ParamByName(FSlots[int(i)]).Value();
            const unsigned described = FInMeta->getType(&st, i) & ~1u;
            TPlan p{&v, described, {}, false};
            auto copyDescribed = [&] {
                builder->setType(&st, i, described | 1u);
                builder->setSubType(&st, i, FInMeta->getSubType(&st, i));
                builder->setLength(&st, i, FInMeta->getLength(&st, i));
                builder->setScale(&st, i, FInMeta->getScale(&st, i));
                builder->setCharSet(&st, i, FInMeta->getCharSet(&st, i));
            };
            auto asText = [&](const QByteArray& aBytes, unsigned aCharSet) {
                if (described == SQL_BLOB) {
                    p.Blob = true;
                    p.Type = SQL_BLOB;
                    p.Bytes = aBytes;
                    builder->setType(&st, i, SQL_BLOB | 1u);
                    builder->setSubType(&st, i, FInMeta->getSubType(&st, i));
                    return;
                }
                if (aBytes.size() > 32765)
                    throw EDatabaseError(
                        QStringLiteral("The value of parameter '%1' is too long").arg(FSlots[int(i)]));
                p.Type = SQL_VARYING;
                p.Bytes = aBytes;
                builder->setType(&st, i, SQL_VARYING | 1u);
                builder->setLength(&st, i, unsigned(std::max<qsizetype>(aBytes.size(), 1)));
                builder->setCharSet(&st, i, aCharSet);
            };
            const unsigned textCharSet = IsTextType(described) ? FInMeta->getCharSet(&st, i) : 0u;
            switch (v.GetKind()) {
            case TFBValue::Kind::Null:
                copyDescribed();
                break;
            case TFBValue::Kind::Integer:
                p.Type = SQL_INT64;
                builder->setType(&st, i, SQL_INT64 | 1u);
                builder->setLength(&st, i, 8);
                builder->setScale(&st, i, 0);
                break;
            case TFBValue::Kind::Scaled:
                p.Type = SQL_INT64;
                builder->setType(&st, i, SQL_INT64 | 1u);
                builder->setLength(&st, i, 8);
                builder->setScale(&st, i, v.Scale());
                break;
            case TFBValue::Kind::Double:
                p.Type = SQL_DOUBLE;
                builder->setType(&st, i, SQL_DOUBLE | 1u);
                builder->setLength(&st, i, 8);
                break;
            case TFBValue::Kind::Text:
                asText(EncodeText(v.AsString()), textCharSet == CharSetOctets ? 0u : textCharSet);
                break;
            case TFBValue::Kind::Bytes:
                asText(v.AsBytes(), CharSetOctets);
                break;
            case TFBValue::Kind::DateTime:
                p.Type = SQL_TIMESTAMP;
                builder->setType(&st, i, SQL_TIMESTAMP | 1u);
                builder->setLength(&st, i, 8);
                break;
            case TFBValue::Kind::Boolean:
                if (described == SQL_BOOLEAN) {
                    p.Type = SQL_BOOLEAN;
                    builder->setType(&st, i, SQL_BOOLEAN | 1u);
                    builder->setLength(&st, i, 1);
                } else if (IsTextType(described)) {
                    // Flag columns of text hold "T" or "F".
                    asText(v.AsBoolean() ? QByteArray("T") : QByteArray("F"), textCharSet);
                } else {
                    p.Type = SQL_INT64;
                    builder->setType(&st, i, SQL_INT64 | 1u);
                    builder->setLength(&st, i, 8);
                    builder->setScale(&st, i, 0);
                }
                break;
            }
            st.Check();
            plan.push_back(std::move(p));
        }
        aMeta = builder->getMetadata(&st);
        st.Check();
        builder->release();
        builder = nullptr;
    } catch (...) {
        if (builder)
            builder->release();
        throw;
    }

    try {
        aBuffer.assign(aMeta->getMessageLength(&st), 0);
        st.Check();
        unsigned char* buf = aBuffer.data();
        for (unsigned i = 0; i < count; ++i) {
            const TPlan& p = plan[i];
            const unsigned off = aMeta->getOffset(&st, i);
            const unsigned nullOff = aMeta->getNullOffset(&st, i);
            st.Check();
            if (p.Value->IsNull()) {
                Put<short>(buf, nullOff, -1);
                continue;
            }
            Put<short>(buf, nullOff, 0);
            if (p.Blob) {
                FBBlob::Write(Transaction(), p.Bytes, buf + off);
                continue;
            }
            switch (p.Type) {
            case SQL_VARYING:
                Put<uint16_t>(buf, off, uint16_t(p.Bytes.size()));
                std::memcpy(buf + off + 2, p.Bytes.constData(), size_t(p.Bytes.size()));
                break;
            case SQL_INT64:
                // Scaled values go with their own digits and scale; the engine rescales.
                Put<int64_t>(buf, off,
                             p.Value->GetKind() == TFBValue::Kind::Scaled ? p.Value->Unscaled() : p.Value->AsInt64());
                break;
            case SQL_DOUBLE:
                Put<double>(buf, off, p.Value->AsDouble());
                break;
            case SQL_TIMESTAMP: {
                ISC_DATE d;
                ISC_TIME t;
                EncodeTimestamp(p.Value->AsDateTime(), d, t);
                Put<ISC_DATE>(buf, off, d);
                Put<ISC_TIME>(buf, off + 4, t);
                break;
            }
            case SQL_BOOLEAN:
                Put<unsigned char>(buf, off, p.Value->AsBoolean() ? 1 : 0);
                break;
            default:
                break;
            }
        }
    } catch (...) {
        aMeta->release();
        aMeta = nullptr;
        throw;
    }
}

TFBTransaction& TFBStatement::BeginRun(std::vector<unsigned char>& aInBuffer, Firebird::IMessageMetadata*& aInMeta)
{
    Close();
    TFBTransaction& tx = Transaction();
    if (FConnection.OnSQLMonitor)
        FConnection.OnSQLMonitor(FSql);
    Bind(aInBuffer, aInMeta);
    return tx;
}

void TFBStatement::Execute()
{
    Prepare();
    if (IsSelect()) {
        Open();
        return;
    }
    if (FType == isc_info_sql_stmt_commit || FType == isc_info_sql_stmt_rollback
        || FType == isc_info_sql_stmt_start_trans)
        throw EDatabaseError(QStringLiteral("End or start transactions through the transaction object"));
    std::vector<unsigned char> inBuffer;
    Firebird::IMessageMetadata* inMeta = nullptr;
    TFBTransaction& tx = BeginRun(inBuffer, inMeta);
    TStatus st;
    const bool returnsRow = FColumns.size() > 0;
    FStatement->execute(&st, tx.Handle(), inMeta, inBuffer.data(), returnsRow ? FOutMeta : nullptr,
                        returnsRow ? FOutBuffer.data() : nullptr);
    inMeta->release();
    st.Check();
    FRowsAffected = int64_t(FStatement->getAffectedRecords(&st));
    st.Clear();
    if (returnsRow) {
        ReadRow();
        FHasRow = true;
        FEof = false;
    }
    tx.WorkDone();
}

void TFBStatement::Open()
{
    Prepare();
    if (!IsSelect())
        throw EDatabaseError(QStringLiteral("The statement is not a select; use Execute"));
    std::vector<unsigned char> inBuffer;
    Firebird::IMessageMetadata* inMeta = nullptr;
    TFBTransaction& tx = BeginRun(inBuffer, inMeta);
    TStatus st;
    Firebird::IResultSet* rs = FStatement->openCursor(&st, tx.Handle(), inMeta, inBuffer.data(), FOutMeta, 0);
    inMeta->release();
    st.Check();
    FResultSet = rs;
    tx.CursorOpened();
    FEof = false;
    Next();
}

void TFBStatement::Next()
{
    if (!FResultSet) {
        FEof = true;
        return;
    }
    TStatus st;
    const int r = FResultSet->fetchNext(&st, FOutBuffer.data());
    if (st.Failed()) {
        ReleaseCursor(false);
        FEof = true;
        st.Raise();
    }
    if (r == Firebird::IStatus::RESULT_OK) {
        ReadRow();
        return;
    }
    FEof = true;
    ReleaseCursor(true);
    if (FTx)
        FTx->WorkDone();
}

void TFBStatement::Close()
{
    const bool hadCursor = FResultSet != nullptr;
    ReleaseCursor(true);
    FHasRow = false;
    FEof = true;
    if (hadCursor && FTx)
        FTx->WorkDone();
}

void TFBStatement::ReleaseCursor(bool aClose)
{
    if (!FResultSet)
        return;
    Firebird::IResultSet* rs = FResultSet;
    FResultSet = nullptr;
    if (FTx)
        FTx->CursorClosed();
    if (aClose) {
        TStatus st;
        rs->close(&st);
        if (!st.Failed())
            return;
    }
    rs->release();
}

void TFBStatement::ReadRow()
{
    TStatus st;
    const unsigned char* buf = FOutBuffer.data();
    FRow.assign(FColumns.size(), TFBValue());
    for (size_t i = 0; i < FColumns.size(); ++i) {
        const TFBColumn& c = FColumns[i];
        const unsigned off = FOutMeta->getOffset(&st, unsigned(i));
        const unsigned nullOff = FOutMeta->getNullOffset(&st, unsigned(i));
        st.Check();
        if (Get<short>(buf, nullOff) == -1)
            continue;
        TFBValue& v = FRow[i];
        switch (unsigned(c.SqlType)) {
        case SQL_TEXT:
            v = unsigned(c.CharSet) == CharSetOctets
                ? TFBValue::FromBytes(QByteArray(reinterpret_cast<const char*>(buf + off), c.Size))
                : TFBValue::FromString(FixedText(DecodeText(reinterpret_cast<const char*>(buf + off), c.Size),
                      unsigned(c.CharSet), c.Size));
            break;
        case SQL_VARYING: {
            const int len = Get<uint16_t>(buf, off);
            const char* data = reinterpret_cast<const char*>(buf + off + 2);
            v = unsigned(c.CharSet) == CharSetOctets ? TFBValue::FromBytes(QByteArray(data, len))
                                                      : TFBValue::FromString(DecodeText(data, len));
            break;
        }
        case SQL_SHORT:
            v = TFBValue::FromScaled(Get<int16_t>(buf, off), c.Scale);
            break;
        case SQL_LONG:
            v = TFBValue::FromScaled(Get<int32_t>(buf, off), c.Scale);
            break;
        case SQL_INT64:
            v = TFBValue::FromScaled(Get<int64_t>(buf, off), c.Scale);
            break;
        case SQL_FLOAT:
            v = TFBValue::FromDouble(double(Get<float>(buf, off)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            v = TFBValue::FromDouble(Get<double>(buf, off));
            break;
        case SQL_TIMESTAMP:
            v = TFBValue::FromDateTime(DecodeTimestamp(Get<ISC_DATE>(buf, off), Get<ISC_TIME>(buf, off + 4)));
            break;
        case SQL_TYPE_DATE:
            v = TFBValue::FromDateTime(DecodeTimestamp(Get<ISC_DATE>(buf, off), 0));
            break;
        case SQL_TYPE_TIME:
            v = TFBValue::FromDateTime(double(Get<ISC_TIME>(buf, off)) / double(TimeUnitsPerDay));
            break;
        case SQL_BOOLEAN:
            v = TFBValue::FromBoolean(buf[off] != 0);
            break;
        case SQL_BLOB: {
            const QByteArray data = FBBlob::Read(Transaction(), buf + off);
            v = c.SubType == 1 ? TFBValue::FromString(DecodeText(data)) : TFBValue::FromBytes(data);
            break;
        }
        case SQL_NULL:
            break;
        default:
            throw EDatabaseError(
                QStringLiteral("Column %1 has a data type the program cannot read (%2)").arg(c.Name).arg(c.SqlType));
        }
    }
}

int TFBStatement::FieldIndex(const QString& aName) const
{
    for (size_t i = 0; i < FColumns.size(); ++i)
        if (FColumns[i].Name.compare(aName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

const TFBValue& TFBStatement::Field(int aIndex) const
{
    if (aIndex < 0 || size_t(aIndex) >= FColumns.size())
        throw EDatabaseError(QStringLiteral("Column %1 is out of range").arg(aIndex));
    static const TFBValue null;
    if (size_t(aIndex) >= FRow.size())
        return null;
    return FRow[size_t(aIndex)];
}

const TFBValue& TFBStatement::FieldByName(const QString& aName) const
{
    const int i = FieldIndex(aName);
    if (i < 0)
        throw EDatabaseError(QStringLiteral("Field '%1' not found").arg(aName));
    return Field(i);
}

void TFBStatement::TransactionEnding()
{
    ReleaseCursor(true);
    if (!FHasRow)
        FEof = true;
}

void TFBStatement::TransactionGone()
{
    ReleaseCursor(false);
    FTx = nullptr;
}

void TFBStatement::ConnectionClosing()
{
    ReleaseCursor(true);
    Unprepare();
}
