#include "platform/service/ROMessage.h"

#include "foundation/routines/CodePage1252.h"

#include <QtEndian>
#include <cstring>

namespace {

constexpr char Magic[4] = {'Z', 'Q', 'R', 'O'};
constexpr quint8 Version = 1;
constexpr quint8 FlagCompressed = 1;

QString TypeName(TROValueType aType)
{
    switch (aType) {
    case TROValueType::AnsiString: return QStringLiteral("AnsiString");
    case TROValueType::Integer: return QStringLiteral("Integer");
    case TROValueType::Int64: return QStringLiteral("Int64");
    case TROValueType::Double: return QStringLiteral("Double");
    case TROValueType::DateTime: return QStringLiteral("DateTime");
    case TROValueType::Boolean: return QStringLiteral("Boolean");
    case TROValueType::Binary: return QStringLiteral("Binary");
    case TROValueType::Complex: return QStringLiteral("structure");
    case TROValueType::Array: return QStringLiteral("array");
    }
    return QStringLiteral("type %1").arg(static_cast<int>(aType));
}

} // namespace

// ---------------------------------------------------------------- writer

void TROSerializer::Raw32(qint32 aValue)
{
    char b[4];
    qToLittleEndian(aValue, b);
    FBytes.append(b, 4);
}

void TROSerializer::Raw64(qint64 aValue)
{
    char b[8];
    qToLittleEndian(aValue, b);
    FBytes.append(b, 8);
}

void TROSerializer::WriteAnsiString(const char*, const QString& aValue)
{
    Tag(TROValueType::AnsiString);
    const QByteArray bytes = ToCp1252(aValue);
    Raw32(static_cast<qint32>(bytes.size()));
    FBytes.append(bytes);
}

void TROSerializer::WriteInteger(const char*, qint32 aValue)
{
    Tag(TROValueType::Integer);
    Raw32(aValue);
}

void TROSerializer::WriteInt64(const char*, qint64 aValue)
{
    Tag(TROValueType::Int64);
    Raw64(aValue);
}

void TROSerializer::WriteDouble(const char*, double aValue)
{
    Tag(TROValueType::Double);
    qint64 bits;
    std::memcpy(&bits, &aValue, 8);
    Raw64(bits);
}

void TROSerializer::WriteDateTime(const char*, double aValue)
{
    Tag(TROValueType::DateTime);
    qint64 bits;
    std::memcpy(&bits, &aValue, 8);
    Raw64(bits);
}

void TROSerializer::WriteBoolean(const char*, bool aValue)
{
    Tag(TROValueType::Boolean);
    FBytes.append(aValue ? '\1' : '\0');
}

void TROSerializer::WriteBinary(const char*, const std::optional<QByteArray>& aValue)
{
    Tag(TROValueType::Binary);
    Raw32(aValue ? static_cast<qint32>(aValue->size()) : -1);
    if (aValue)
        FBytes.append(*aValue);
}

void TROSerializer::BeginComplex(const char*, bool aPresent)
{
    Tag(TROValueType::Complex);
    FBytes.append(aPresent ? '\1' : '\0');
}

void TROSerializer::BeginArray(const char*, qint32 aCount)
{
    Tag(TROValueType::Array);
    Raw32(aCount);
}

// ---------------------------------------------------------------- reader

void TRODeserializer::Fail(const char* aName, const QString& aWhat) const
{
    throw EROMessageError(QStringLiteral("The service's message could not be read at \"%1\" (byte %2): %3.")
                              .arg(QString::fromLatin1(aName))
                              .arg(FPos)
                              .arg(aWhat));
}

void TRODeserializer::Expect(TROValueType aType, const char* aName)
{
    if (FPos >= FBytes.size())
        Fail(aName, QStringLiteral("the message ends early"));
    const auto found = static_cast<TROValueType>(static_cast<quint8>(FBytes[FPos]));
    if (found != aType)
        Fail(aName, QStringLiteral("a %1 was expected, the message holds a %2").arg(TypeName(aType), TypeName(found)));
    ++FPos;
}

qint32 TRODeserializer::Raw32(const char* aName)
{
    if (FBytes.size() - FPos < 4)
        Fail(aName, QStringLiteral("the message ends early"));
    const qint32 v = qFromLittleEndian<qint32>(FBytes.constData() + FPos);
    FPos += 4;
    return v;
}

qint64 TRODeserializer::Raw64(const char* aName)
{
    if (FBytes.size() - FPos < 8)
        Fail(aName, QStringLiteral("the message ends early"));
    const qint64 v = qFromLittleEndian<qint64>(FBytes.constData() + FPos);
    FPos += 8;
    return v;
}

QString TRODeserializer::ReadAnsiString(const char* aName)
{
    Expect(TROValueType::AnsiString, aName);
    const qint32 length = Raw32(aName);
    if (length < 0 || length > FBytes.size() - FPos)
        Fail(aName, QStringLiteral("a text of %1 bytes does not fit in the message").arg(length));
    const QString text = DecodeCp1252(QByteArrayView(FBytes.constData() + FPos, length));
    FPos += length;
    return text;
}

qint32 TRODeserializer::ReadInteger(const char* aName)
{
    Expect(TROValueType::Integer, aName);
    return Raw32(aName);
}

qint64 TRODeserializer::ReadInt64(const char* aName)
{
    Expect(TROValueType::Int64, aName);
    return Raw64(aName);
}

double TRODeserializer::ReadDouble(const char* aName)
{
    Expect(TROValueType::Double, aName);
    const qint64 bits = Raw64(aName);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

double TRODeserializer::ReadDateTime(const char* aName)
{
    Expect(TROValueType::DateTime, aName);
    const qint64 bits = Raw64(aName);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

bool TRODeserializer::ReadBoolean(const char* aName)
{
    Expect(TROValueType::Boolean, aName);
    if (FPos >= FBytes.size())
        Fail(aName, QStringLiteral("the message ends early"));
    const char b = FBytes[FPos++];
    if (b != 0 && b != 1)
        Fail(aName, QStringLiteral("a Boolean must be 0 or 1"));
    return b == 1;
}

std::optional<QByteArray> TRODeserializer::ReadBinary(const char* aName)
{
    Expect(TROValueType::Binary, aName);
    const qint32 length = Raw32(aName);
    if (length == -1)
        return std::nullopt;
    if (length < 0 || length > FBytes.size() - FPos)
        Fail(aName, QStringLiteral("a block of %1 bytes does not fit in the message").arg(length));
    QByteArray bytes = FBytes.mid(FPos, length);
    FPos += length;
    return bytes;
}

bool TRODeserializer::BeginComplex(const char* aName)
{
    Expect(TROValueType::Complex, aName);
    if (FPos >= FBytes.size())
        Fail(aName, QStringLiteral("the message ends early"));
    const char b = FBytes[FPos++];
    if (b != 0 && b != 1)
        Fail(aName, QStringLiteral("a structure marker must be 0 or 1"));
    return b == 1;
}

qint32 TRODeserializer::BeginArray(const char* aName)
{
    Expect(TROValueType::Array, aName);
    const qint32 count = Raw32(aName);
    // Every element takes at least two bytes (a tag and a marker or value).
    if (count < 0 || count > (FBytes.size() - FPos) / 2)
        Fail(aName, QStringLiteral("%1 elements do not fit in the message").arg(count));
    return count;
}

// ---------------------------------------------------------------- message

void TROBinMessage::EnsureClientID()
{
    if (FClientID.isNull())
        FClientID = QUuid::createUuid();
}

TROSerializer& TROBinMessage::InitializeRequest(const QString& aLibrary, const QString& aService, const QString& aOperation)
{
    FLibrary = aLibrary;
    FService = aService;
    FOperation = aOperation;
    FReader.reset();
    FWriter = TROSerializer();
    FWriter.WriteAnsiString("Library", aLibrary);
    FWriter.WriteAnsiString("Service", aService);
    FWriter.WriteAnsiString("Operation", aOperation);
    return FWriter;
}

QByteArray TROBinMessage::FinalizeMessage(TROMessageKind aKind) const
{
    return Encode(aKind, FClientID, FWriter.Bytes(), UseCompression, MinSizeForCompression);
}

QByteArray TROBinMessage::Encode(TROMessageKind aKind, const QUuid& aClientID, const QByteArray& aBody, bool aCompress,
                                 qsizetype aMinSize)
{
    if (aBody.size() > MaxMessageSize)
        throw EROMessageError(QStringLiteral("The message of %1 bytes is larger than the services accept.").arg(aBody.size()));
    QByteArray body = aBody;
    quint8 flags = 0;
    if (aCompress && aBody.size() >= aMinSize) {
        const QByteArray packed = qCompress(aBody);
        if (packed.size() < aBody.size()) {
            body = packed;
            flags |= FlagCompressed;
        }
    }
    QByteArray out;
    out.reserve(HeaderSize + body.size());
    out.append(Magic, 4);
    out.append(static_cast<char>(Version));
    out.append(static_cast<char>(aKind));
    out.append(static_cast<char>(flags));
    out.append('\0');
    out.append(aClientID.toRfc4122());
    char len[4];
    qToBigEndian(static_cast<quint32>(body.size()), len);
    out.append(len, 4);
    out.append(body);
    return out;
}

TROMessageKind TROBinMessage::Decode(const QByteArray& aBytes, QUuid& aClientID, QByteArray& aBody)
{
    if (aBytes.size() < HeaderSize || std::memcmp(aBytes.constData(), Magic, 4) != 0)
        throw EROMessageError(QStringLiteral("The answer is not a message of the online services."));
    if (static_cast<quint8>(aBytes[4]) != Version)
        throw EROMessageError(QStringLiteral("The answer is a message of version %1, which this program does not read.")
                                  .arg(static_cast<quint8>(aBytes[4])));
    const quint8 kind = static_cast<quint8>(aBytes[5]);
    if (kind < 1 || kind > 5)
        throw EROMessageError(QStringLiteral("The answer is a message of unknown kind %1.").arg(kind));
    const quint8 flags = static_cast<quint8>(aBytes[6]);
    aClientID = QUuid::fromRfc4122(QByteArrayView(aBytes.constData() + 8, 16));
    const quint32 length = qFromBigEndian<quint32>(aBytes.constData() + 24);
    if (length != static_cast<quint32>(aBytes.size() - HeaderSize))
        throw EROMessageError(QStringLiteral("The message says it holds %1 bytes but holds %2.").arg(length).arg(aBytes.size() - HeaderSize));
    aBody = aBytes.mid(HeaderSize);
    if (flags & FlagCompressed) {
        if (aBody.size() < 4 || qFromBigEndian<quint32>(aBody.constData()) > static_cast<quint32>(MaxMessageSize))
            throw EROMessageError(QStringLiteral("The packed message is damaged or too large."));
        aBody = qUncompress(aBody);
        if (aBody.isEmpty())
            throw EROMessageError(QStringLiteral("The packed message is damaged or too large."));
    }
    return static_cast<TROMessageKind>(kind);
}

QByteArray TROBinMessage::FaultBody(const QString& aFaultClass, const QString& aMessage)
{
    TROSerializer w;
    w.WriteAnsiString("FaultClass", aFaultClass);
    w.WriteAnsiString("Message", aMessage);
    return w.Bytes();
}

TRODeserializer& TROBinMessage::ReadResponse(const QByteArray& aBytes)
{
    QUuid id;
    QByteArray body;
    const TROMessageKind kind = Decode(aBytes, id, body);
    FReader.emplace(body);
    if (kind == TROMessageKind::Fault) {
        const QString faultClass = FReader->ReadAnsiString("FaultClass");
        const QString message = FReader->ReadAnsiString("Message");
        throw EROServerFault(faultClass, message);
    }
    if (kind != TROMessageKind::Response)
        throw EROMessageError(QStringLiteral("The server did not answer the call."));
    const QString library = FReader->ReadAnsiString("Library");
    const QString service = FReader->ReadAnsiString("Service");
    const QString operation = FReader->ReadAnsiString("Operation");
    if (library.compare(FLibrary, Qt::CaseInsensitive) != 0 || service.compare(FService, Qt::CaseInsensitive) != 0
        || operation.compare(FOperation, Qt::CaseInsensitive) != 0)
        throw EROMessageError(QStringLiteral("The server answered %1.%2 to a call of %3.%4.").arg(service, operation, FService, FOperation));
    return *FReader;
}

void TROBinMessage::Clear()
{
    FWriter = TROSerializer();
    FReader.reset();
}
