#pragma once

// Bytes of the binary libraries the program ships (tax tables, plan library):
// a bounds-checked reader and an appending writer of the little-endian fields,
// and the record wrapper ("ev" header, plain or zlib payload) the libraries share.

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// A library that is truncated, forged or otherwise not of the expected layout.
ZARQ_DECLARE_EXCEPTION(ELibraryFormatError, Exception)

// Reads fields from a byte array it does not own. Every count or length is
// checked against the bytes that remain before it is used, so a bad file
// raises ELibraryFormatError instead of reading past its end or allocating
// what its numbers claim.
class TByteReader
{
public:
    explicit TByteReader(const QByteArray& aBytes, QString aWhat = QStringLiteral("library"));

    qint64 Position() const { return FPos; }
    qint64 Size() const { return FBytes.size(); }
    qint64 Remaining() const { return FBytes.size() - FPos; }
    bool AtEnd() const { return FPos >= FBytes.size(); }
    // Raises for a position outside 0..Size.
    void Seek(qint64 aPosition);

    quint8 ReadByte();
    bool ReadBool();
    qint32 ReadInt32();
    quint32 ReadUInt32();
    qint64 ReadInt64();
    double ReadDouble();
    // Length prefix in 7-bit groups, then that many bytes of UTF-8.
    QString ReadString();
    QByteArray ReadBytes(qint64 aCount);
    // A count of items that each take at least aMinItemBytes; negative counts read as 0.
    int ReadCount(int aMinItemBytes);

    [[noreturn]] void Fail(const QString& aWhat) const;

private:
    void Need(qint64 aCount) const;
    // The next sizeof(T) bytes as a little-endian T.
    template <class T>
    T ReadLittleEndian();

    const QByteArray& FBytes;
    QString FWhat;
    qint64 FPos = 0;
};

class TByteWriter
{
public:
    const QByteArray& Bytes() const { return FBytes; }
    qint64 Position() const { return FBytes.size(); }

    void WriteByte(quint8 aValue) { FBytes.append(static_cast<char>(aValue)); }
    void WriteBool(bool aValue) { WriteByte(aValue ? 1 : 0); }
    void WriteInt32(qint32 aValue);
    void WriteUInt32(quint32 aValue);
    void WriteInt64(qint64 aValue);
    void WriteDouble(double aValue);
    void WriteString(const QString& aValue);
    void WriteBytes(const QByteArray& aBytes) { FBytes.append(aBytes); }
    // Overwrites four bytes already written.
    void PatchUInt32(qint64 aPosition, quint32 aValue);

private:
    template <class T>
    void WriteLittleEndian(T aValue);

    QByteArray FBytes;
};

// Payload kinds of a library record.
enum TRecordEncoding : int { reNone = 0, reZlib = 1, reEnciphered = 2 };

// The encoding kind at a record: "ev" and a big-endian 16-bit kind, or 0 with
// the reader moved back when the record has no header.
int ReadRecordEncoding(TByteReader& aReader);
// The decoded payload: kind 0 as is, kind 1 inflated (zlib). Enciphered records
// are refused (no library we read carries them); other kinds give no bytes.
// aKey is handed on for the enciphered kind.
QByteArray DecodeRecordStream(const QByteArray& aPayload, int aKind, const QByteArray& aKey);

// Writes one record: header (left out when aWithHeader is false and the kind
// is 0), Int64 length and the payload encoded in that kind (0 or 1).
void WriteRecord(TByteWriter& aWriter, const QByteArray& aItemStream, int aKind, bool aWithHeader = true);
