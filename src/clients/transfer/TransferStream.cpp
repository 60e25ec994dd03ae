#include "clients/transfer/TransferStream.h"

#include <QStringList>
#include <QtEndian>
#include <cstring>
#include <limits>

using namespace TransferFormat;

namespace {

[[noreturn]] void Damaged(const QString& aWhat)
{
    throw ETransferStreamError(QStringLiteral("The client record stream is damaged: %1.").arg(aWhat));
}

// The stream carries integers in 16 or 32 bits: refuse, never wrap.
qlonglong CheckedInteger(const TTableField& aField, qlonglong aMin, qlonglong aMax, int aBits)
{
    bool ok = false;
    const qlonglong v = aField.Value.toLongLong(&ok);
    if (!ok || v < aMin || v > aMax)
        throw ETransferStreamError(
            QStringLiteral("The value %1 of %2 does not fit in %3 bits.").arg(aField.Value.toString(), aField.Name).arg(aBits));
    return v;
}

QString UnknownType(int aCode)
{
    return QStringLiteral("unknown field type %1").arg(aCode);
}

} // namespace

QVariant TTableRecord::GetValue(const QString& aName) const
{
    const TTableField* f = Find(aName);
    return f && !f->IsNull ? f->Value : QVariant();
}

const TTableField* TTableRecord::Find(const QString& aName) const
{
    for (const TTableField& f : Fields)
        if (f.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

// ---------------------------------------------------------------- writer

TTransferWriter::TTransferWriter() = default;

void TTransferWriter::PutByte(QByteArray& aBuf, uint8_t aValue)
{
    aBuf.append(char(aValue));
}

void TTransferWriter::PutWord(QByteArray& aBuf, uint16_t aValue)
{
    char b[2];
    qToLittleEndian(aValue, b);
    aBuf.append(b, 2);
}

void TTransferWriter::PutInt16(QByteArray& aBuf, int16_t aValue)
{
    PutWord(aBuf, uint16_t(aValue));
}

void TTransferWriter::PutInt32(QByteArray& aBuf, int32_t aValue)
{
    char b[4];
    qToLittleEndian(uint32_t(aValue), b);
    aBuf.append(b, 4);
}

void TTransferWriter::PutDouble(QByteArray& aBuf, double aValue)
{
    uint64_t bits;
    std::memcpy(&bits, &aValue, 8);
    char b[8];
    qToLittleEndian(bits, b);
    aBuf.append(b, 8);
}

void TTransferWriter::PutString(QByteArray& aBuf, const QString& aValue)
{
    const QByteArray utf8 = aValue.toUtf8();
    uint32_t n = uint32_t(utf8.size());
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        if (n)
            b |= 0x80;
        aBuf.append(char(b));
    } while (n);
    aBuf.append(utf8);
}

void TTransferWriter::PutField(QByteArray& aBuf, const TTableField& aField)
{
    PutString(aBuf, aField.Name);
    PutByte(aBuf, uint8_t(aField.FieldType));
    if (aField.IsNull || !aField.Value.isValid() || aField.Value.isNull()) {
        PutByte(aBuf, 1);
        return;
    }
    PutByte(aBuf, 0);
    switch (aField.FieldType) {
    case ftText:
        PutString(aBuf, aField.Value.toString());
        break;
    case ftInt16:
        PutInt16(aBuf, int16_t(CheckedInteger(aField, std::numeric_limits<int16_t>::min(),
                                              std::numeric_limits<int16_t>::max(), 16)));
        break;
    case ftInt32:
        PutInt32(aBuf, int32_t(CheckedInteger(aField, std::numeric_limits<int32_t>::min(),
                                              std::numeric_limits<int32_t>::max(), 32)));
        break;
    case ftDouble:
    case ftDateTime:
        PutDouble(aBuf, aField.Value.toDouble());
        break;
    case ftBytes: {
        const QByteArray bytes = aField.Value.toByteArray();
        PutInt32(aBuf, int32_t(bytes.size()));
        aBuf.append(bytes);
        break;
    }
    default:
        throw ETransferStreamError(UnknownType(aField.FieldType));
    }
}

QByteArray TTransferWriter::BuildRow(const QString& aGuid, const QString& aKeyField,
                                     const std::vector<TTableField>& aFields)
{
    if (aFields.size() > size_t(MaxCount))
        throw ETransferStreamError(QStringLiteral("A row has more than %1 columns.").arg(MaxCount));
    QByteArray row;
    if (aGuid.isEmpty()) {
        PutByte(row, 0);
    } else {
        PutByte(row, 1);
        PutString(row, aGuid);
    }
    PutString(row, aKeyField);
    PutWord(row, uint16_t(aFields.size()));
    for (const TTableField& f : aFields)
        PutField(row, f);
    return row;
}

void TTransferWriter::WriteHeader()
{
    FData.clear();
    FSections.clear();
    FData.append(Magic, MagicSize);
    PutWord(FData, Version);
    PutInt32(FData, 0);
}

void TTransferWriter::BeginSection(const QString& aTable)
{
    if (FSections.size() >= size_t(MaxCount))
        throw ETransferStreamError(QStringLiteral("A client record holds at most %1 tables.").arg(MaxCount));
    FSections.push_back(int32_t(FData.size()));
    FSectionTable = aTable;
    PutString(FData, aTable);
    FRowCountAt = int(FData.size());
    PutWord(FData, 0);
    FRows = 0;
}

void TTransferWriter::AddRow(const QByteArray& aRow)
{
    // The count is a Word: refuse rather than wrap.
    if (FRows >= MaxCount)
        throw ETransferStreamError(
            QStringLiteral("%1 has more than %2 rows; a client record carries at most that many of one table.")
                .arg(FSectionTable)
                .arg(MaxCount));
    if (qint64(FData.size()) + aRow.size() >= std::numeric_limits<int32_t>::max())
        throw ETransferStreamError(QStringLiteral("The client record would pass 2 GB at %1.").arg(FSectionTable));
    FData.append(aRow);
    ++FRows;
}

void TTransferWriter::EndSection()
{
    char b[2];
    qToLittleEndian(uint16_t(FRows), b);
    FData[FRowCountAt] = b[0];
    FData[FRowCountAt + 1] = b[1];
    FRowCountAt = -1;
}

void TTransferWriter::Finish()
{
    const int32_t dir = int32_t(FData.size());
    PutWord(FData, uint16_t(FSections.size()));
    for (int32_t off : FSections)
        PutInt32(FData, off);
    char b[4];
    qToLittleEndian(uint32_t(dir), b);
    std::memcpy(FData.data() + 10, b, 4);
}

// ---------------------------------------------------------------- reader

TTransferReader::TTransferReader(QByteArray aData) : FData(std::move(aData)) {}

const char* TTransferReader::Take(int aCount)
{
    if (aCount < 0 || aCount > FData.size() - FPos)
        Damaged(QStringLiteral("it ends early at byte %1").arg(FPos));
    const char* p = FData.constData() + FPos;
    FPos += aCount;
    return p;
}

void TTransferReader::Seek(int aPos)
{
    if (aPos < 0 || aPos > FData.size())
        Damaged(QStringLiteral("position %1 is outside the stream").arg(aPos));
    FPos = aPos;
}

uint8_t TTransferReader::GetByte()
{
    return uint8_t(*Take(1));
}

uint16_t TTransferReader::GetWord()
{
    return qFromLittleEndian<uint16_t>(Take(2));
}

int16_t TTransferReader::GetInt16()
{
    return int16_t(GetWord());
}

int32_t TTransferReader::GetInt32()
{
    return int32_t(qFromLittleEndian<uint32_t>(Take(4)));
}

double TTransferReader::GetDouble()
{
    const uint64_t bits = qFromLittleEndian<uint64_t>(Take(8));
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

QString TTransferReader::GetString()
{
    uint64_t n = 0;
    for (int i = 0;; ++i) {
        if (i == MaxPrefixBytes)
            Damaged(QStringLiteral("a text length at byte %1 is longer than %2 bytes").arg(FPos).arg(MaxPrefixBytes));
        const uint8_t b = GetByte();
        n |= uint64_t(b & 0x7F) << (7 * i);
        if (!(b & 0x80))
            break;
    }
    if (n > uint64_t(std::numeric_limits<int32_t>::max()))
        Damaged(QStringLiteral("a text length at byte %1 is negative").arg(FPos));
    const int len = int(n);
    const char* p = Take(len);
    return QString::fromUtf8(p, len);
}

QString TTransferReader::CheckHeader()
{
    FPos = 0;
    const QByteArray magic(Take(MagicSize), MagicSize);
    const uint16_t version = GetWord();
    if (magic != QByteArray(Magic, MagicSize))
        return QStringLiteral("Unknown file type");
    if (version != Version)
        return QStringLiteral("Unknown file version");
    return {};
}

void TTransferReader::ReadDirectory()
{
    Seek(10);
    Seek(GetInt32());
    const int count = GetWord();
    std::vector<int32_t> offsets;
    offsets.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        offsets.push_back(GetInt32());
    FIndex.clear();
    for (int32_t off : offsets) {
        if (off < HeaderSize)
            Damaged(QStringLiteral("a section starts inside the header"));
        Seek(off);
        const QString name = GetString().toUpper();
        if (HasSection(name))
            throw ETransferStreamError(QStringLiteral("The client record holds the table %1 twice.").arg(name));
        FIndex.emplace_back(name, off);
    }
}

bool TTransferReader::HasSection(const QString& aTable) const
{
    const QString up = aTable.toUpper();
    for (const auto& e : FIndex)
        if (e.first == up)
            return true;
    return false;
}

QStringList TTransferReader::SectionNames() const
{
    QStringList names;
    for (const auto& e : FIndex)
        names << e.first;
    return names;
}

QString TTransferReader::OpenSection(const QString& aTable, int& aRowCount)
{
    const QString up = aTable.toUpper();
    for (const auto& e : FIndex)
        if (e.first == up) {
            Seek(e.second);
            const QString name = GetString();
            aRowCount = GetWord();
            return name;
        }
    aRowCount = 0;
    return {};
}

void TTransferReader::ReadRow(QString& aGuid, TTableRecord& aRecord)
{
    aGuid.clear();
    if (GetByte() != 0)
        aGuid = GetString();
    aRecord.KeyField = GetString();
    aRecord.Fields.clear();
    const int count = GetWord();
    // Each field takes at least three bytes: refuse counts the stream cannot hold.
    if (count * 3 > FData.size() - FPos)
        Damaged(QStringLiteral("a row claims %1 fields but the stream ends first").arg(count));
    aRecord.Fields.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        TTableField f;
        f.Name = GetString();
        f.FieldType = GetByte();
        f.IsNull = GetByte() != 0;
        if (!f.IsNull) {
            switch (f.FieldType) {
            case ftText:
                f.Value = GetString();
                break;
            case ftInt16:
                f.Value = int(GetInt16());
                break;
            case ftInt32:
                f.Value = int(GetInt32());
                break;
            case ftDouble:
            case ftDateTime:
                f.Value = GetDouble();
                break;
            case ftBytes: {
                const int32_t len = GetInt32();
                if (len >= 1)
                    f.Value = QByteArray(Take(len), len);
                else
                    f.IsNull = true;
                break;
            }
            default:
                throw ETransferStreamError(UnknownType(f.FieldType));
            }
        }
        aRecord.Fields.push_back(std::move(f));
    }
}
