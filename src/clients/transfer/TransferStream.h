#pragma once

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <vector>

// Raised for a damaged or hostile client record stream, and for values the
// stream cannot carry; the message names what went wrong.
ZARQ_DECLARE_EXCEPTION(ETransferStreamError, Exception)

namespace TransferFormat {
inline constexpr char Magic[] = "ZARQCLNT";  // 8 bytes, no length prefix
inline constexpr int MagicSize = 8;
inline constexpr uint16_t Version = 1;
inline constexpr int HeaderSize = 14;
inline constexpr int MaxPrefixBytes = 5;
inline constexpr int MaxCount = 65535;

enum TypeCode : uint8_t {
    ftText = 1,
    ftInt16 = 2,
    ftInt32 = 3,
    ftDouble = 6,
    ftDateTime = 11,
    ftBytes = 12,
};
} // namespace TransferFormat

// One decoded field of a stream row.
struct TTableField
{
    QString Name;
    bool IsNull = true;
    int FieldType = TransferFormat::ftText;
    QVariant Value;  // QString, int, double (also date-times) or QByteArray
};

// One decoded row.
class TTableRecord
{
public:
    QString KeyField;
    std::vector<TTableField> Fields;
    // The first field named aName (any letter case); null when there is none.
    QVariant GetValue(const QString& aName) const;
    const TTableField* Find(const QString& aName) const;
};

// Builds the bytes of one stream in memory. Rows are built in a buffer of
// their own (BeginRow/EndRow), so a row that fails half-way leaves nothing.
class TTransferWriter
{
public:
    TTransferWriter();
    // Header with a placeholder for the directory position.
    void WriteHeader();
    // Starts a section; its row count is filled in by EndSection.
    void BeginSection(const QString& aTable);
    // Appends a completed row to the open section.
    void AddRow(const QByteArray& aRow);
    void EndSection();
    // Writes the directory and fills in its position.
    void Finish();
    const QByteArray& Bytes() const { return FData; }

    // Encoders of single values, usable on any buffer.
    static void PutByte(QByteArray& aBuf, uint8_t aValue);
    static void PutWord(QByteArray& aBuf, uint16_t aValue);
    static void PutInt16(QByteArray& aBuf, int16_t aValue);
    static void PutInt32(QByteArray& aBuf, int32_t aValue);
    static void PutDouble(QByteArray& aBuf, double aValue);
    static void PutString(QByteArray& aBuf, const QString& aValue);
    // A field: name, type code, null flag and the value by its code. An
    // integer outside 32 bits or an unknown code raises.
    static void PutField(QByteArray& aBuf, const TTableField& aField);
    // A whole row (has-GUID, GUID, key column, field count, fields).
    static QByteArray BuildRow(const QString& aGuid, const QString& aKeyField, const std::vector<TTableField>& aFields);

private:
    QByteArray FData;
    std::vector<int32_t> FSections;
    QString FSectionTable;
    int FRowCountAt = -1;
    int FRows = 0;
};

// Reads a stream through its directory, every read checked against the bytes
// left. Check() answers "Unknown file type"/"Unknown file version" or empty.
class TTransferReader
{
public:
    explicit TTransferReader(QByteArray aData);

    // Reads magic and version; the error text of the import, empty when fine.
    // A stream too short to hold them raises.
    QString CheckHeader();
    // Reads the directory into the name index (upper-cased names); two
    // sections of one name raise.
    void ReadDirectory();
    bool HasSection(const QString& aTable) const;
    QStringList SectionNames() const;
    // Goes to the section, reads its name (as written) and row count.
    QString OpenSection(const QString& aTable, int& aRowCount);
    // Reads one row; aGuid empty when the row carries none.
    void ReadRow(QString& aGuid, TTableRecord& aRecord);

    int Position() const { return FPos; }
    void Seek(int aPos);

    uint8_t GetByte();
    uint16_t GetWord();
    int16_t GetInt16();
    int32_t GetInt32();
    double GetDouble();
    QString GetString();

private:
    const char* Take(int aCount);

    QByteArray FData;
    int FPos = 0;
    std::vector<std::pair<QString, int32_t>> FIndex;
};
