#include "model/tax/tables/LibraryStream.h"

#include <QtEndian>

#include <zlib.h>

#include <cstring>

namespace {

// A decoded record larger than this is taken for a forged one.
constexpr qint64 MaxDecodedRecord = 64LL * 1024 * 1024;

} // namespace

TByteReader::TByteReader(const QByteArray& aBytes, QString aWhat) : FBytes(aBytes), FWhat(std::move(aWhat)) {}

void TByteReader::Fail(const QString& aWhat) const
{
    throw ELibraryFormatError(QStringLiteral("The %1 is damaged or not of the expected layout: %2 (at byte %3).")
                                  .arg(FWhat, aWhat)
                                  .arg(FPos));
}

void TByteReader::Need(qint64 aCount) const
{
    if (aCount < 0 || aCount > Remaining())
        Fail(QStringLiteral("it ends inside a field"));
}

void TByteReader::Seek(qint64 aPosition)
{
    if (aPosition < 0 || aPosition > FBytes.size())
        Fail(QStringLiteral("a position %1 lies outside the file").arg(aPosition));
    FPos = aPosition;
}

quint8 TByteReader::ReadByte()
{
    Need(1);
    return static_cast<quint8>(FBytes[FPos++]);
}

bool TByteReader::ReadBool()
{
    return ReadByte() != 0;
}

template <class T>
T TByteReader::ReadLittleEndian()
{
    Need(sizeof(T));
    const T v = qFromLittleEndian<T>(FBytes.constData() + FPos);
    FPos += sizeof(T);
    return v;
}

qint32 TByteReader::ReadInt32() { return ReadLittleEndian<qint32>(); }

quint32 TByteReader::ReadUInt32() { return ReadLittleEndian<quint32>(); }

qint64 TByteReader::ReadInt64() { return ReadLittleEndian<qint64>(); }

double TByteReader::ReadDouble()
{
    const quint64 bits = ReadLittleEndian<quint64>();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString TByteReader::ReadString()
{
    quint64 length = 0;
    for (int shift = 0;; shift += 7) {
        if (shift > 28)
            Fail(QStringLiteral("a text length is malformed"));
        const quint8 b = ReadByte();
        length |= static_cast<quint64>(b & 0x7F) << shift;
        if ((b & 0x80) == 0)
            break;
    }
    if (length > static_cast<quint64>(Remaining()))
        Fail(QStringLiteral("a text of %1 bytes is longer than the rest of the file").arg(length));
    const QString text = QString::fromUtf8(FBytes.constData() + FPos, static_cast<qsizetype>(length));
    FPos += static_cast<qint64>(length);
    return text;
}

QByteArray TByteReader::ReadBytes(qint64 aCount)
{
    if (aCount < 0 || aCount > Remaining())
        Fail(QStringLiteral("a block of %1 bytes is longer than the rest of the file").arg(aCount));
    QByteArray out = FBytes.mid(FPos, aCount);
    FPos += aCount;
    return out;
}

int TByteReader::ReadCount(int aMinItemBytes)
{
    const qint32 count = ReadInt32();
    if (count < 1)
        return 0;
    if (static_cast<qint64>(count) * aMinItemBytes > Remaining())
        Fail(QStringLiteral("a count of %1 items is more than the rest of the file can hold").arg(count));
    return count;
}

template <class T>
void TByteWriter::WriteLittleEndian(T aValue)
{
    char b[sizeof(T)];
    qToLittleEndian(aValue, b);
    FBytes.append(b, sizeof(T));
}

void TByteWriter::WriteInt32(qint32 aValue) { WriteLittleEndian(aValue); }

void TByteWriter::WriteUInt32(quint32 aValue) { WriteLittleEndian(aValue); }

void TByteWriter::WriteInt64(qint64 aValue) { WriteLittleEndian(aValue); }

void TByteWriter::WriteDouble(double aValue)
{
    quint64 bits;
    std::memcpy(&bits, &aValue, sizeof bits);
    WriteLittleEndian(bits);
}

void TByteWriter::WriteString(const QString& aValue)
{
    const QByteArray utf8 = aValue.toUtf8();
    quint64 length = static_cast<quint64>(utf8.size());
    do {
        quint8 b = length & 0x7F;
        length >>= 7;
        if (length != 0)
            b |= 0x80;
        WriteByte(b);
    } while (length != 0);
    FBytes.append(utf8);
}

void TByteWriter::PatchUInt32(qint64 aPosition, quint32 aValue)
{
    qToLittleEndian(aValue, FBytes.data() + aPosition);
}

int ReadRecordEncoding(TByteReader& aReader)
{
    const QByteArray head = aReader.ReadBytes(4);
    if (head[0] == 'e' && head[1] == 'v')
        return static_cast<quint8>(head[2]) * 256 + static_cast<quint8>(head[3]);
    aReader.Seek(aReader.Position() - 4);
    return reNone;
}

namespace {

QByteArray Inflate(const QByteArray& aPayload)
{
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        throw ELibraryFormatError(QStringLiteral("The decompressor could not be started."));
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(aPayload.constData()));
    zs.avail_in = static_cast<uInt>(aPayload.size());
    QByteArray out;
    char buffer[16384];
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = sizeof buffer;
        rc = inflate(&zs, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) {
            inflateEnd(&zs);
            throw ELibraryFormatError(QStringLiteral("A compressed record of the library is damaged."));
        }
        out.append(buffer, static_cast<qsizetype>(sizeof buffer - zs.avail_out));
        if (out.size() > MaxDecodedRecord) {
            inflateEnd(&zs);
            throw ELibraryFormatError(QStringLiteral("A compressed record of the library is too large."));
        }
        if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
            inflateEnd(&zs);
            throw ELibraryFormatError(QStringLiteral("A compressed record of the library is truncated."));
        }
    }
    inflateEnd(&zs);
    return out;
}

QByteArray Deflate(const QByteArray& aData)
{
    uLongf size = compressBound(static_cast<uLong>(aData.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(aData.constData()),
                  static_cast<uLong>(aData.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw ELibraryFormatError(QStringLiteral("A library record could not be compressed."));
    out.resize(static_cast<qsizetype>(size));
    return out;
}

} // namespace

QByteArray DecodeRecordStream(const QByteArray& aPayload, int aKind, const QByteArray& aKey)
{
    Q_UNUSED(aKey);
    switch (aKind) {
    case reNone:
        return aPayload;
    case reZlib:
        return Inflate(aPayload);
    case reEnciphered:
        throw ELibraryFormatError(QStringLiteral("The library holds an enciphered record, which cannot be read."));
    default:
        return {};
    }
}

void WriteRecord(TByteWriter& aWriter, const QByteArray& aItemStream, int aKind, bool aWithHeader)
{
    QByteArray payload;
    switch (aKind) {
    case reNone:
        payload = aItemStream;
        break;
    case reZlib:
        payload = Deflate(aItemStream);
        break;
    default:
        throw ELibraryFormatError(QStringLiteral("Records of kind %1 cannot be written.").arg(aKind));
    }
    if (aWithHeader || aKind != reNone) {
        aWriter.WriteByte('e');
        aWriter.WriteByte('v');
        aWriter.WriteByte(static_cast<quint8>(aKind >> 8));
        aWriter.WriteByte(static_cast<quint8>(aKind & 0xFF));
    }
    aWriter.WriteInt64(payload.size());
    aWriter.WriteBytes(payload);
}
