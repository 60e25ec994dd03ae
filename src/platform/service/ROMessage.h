#pragma once

// The binary message of the online services: one request or one response,
// a fault, or an event poll and its answer. docs/ONLINE_MESSAGES.md writes
// the bytes down. Values carry a type tag but no name, so the order in which
// a caller writes them is the format; readers check every tag and length
// against the bytes left, so a damaged or hostile answer fails with a
// message instead of being read past its end.

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QUuid>
#include <optional>

// Failures of the message calls, under one base.
ZARQ_DECLARE_EXCEPTION(EROException, Exception)
// A message that does not have the shape the reader expects.
ZARQ_DECLARE_EXCEPTION(EROMessageError, EROException)
// The transport could not carry the call.
ZARQ_DECLARE_EXCEPTION(EROTransportError, EROException)
// The server's certificate or host name was refused.
ZARQ_DECLARE_EXCEPTION(EROCertificateError, EROTransportError)
// No answer within the read time-out.
ZARQ_DECLARE_EXCEPTION(EROTimeoutError, EROTransportError)

// A fault the server raised; FaultClass is the server's name for it.
class EROServerFault : public EROException
{
public:
    EROServerFault(QString aFaultClass, QString aMessage) : EROException(std::move(aMessage)), FFaultClass(std::move(aFaultClass)) {}
    const QString& FaultClass() const { return FFaultClass; }

private:
    QString FFaultClass;
};

enum class TROValueType : quint8 {
    AnsiString = 1,
    Integer = 2,
    Int64 = 3,
    Double = 4,
    DateTime = 5,
    Boolean = 6,
    Binary = 7,
    Complex = 8,
    Array = 9,
};

enum class TROMessageKind : quint8 {
    Request = 1,
    Response = 2,
    Fault = 3,
    EventPoll = 4,
    EventList = 5,
};

// Writes values in call order. Names document the call; they do not travel.
class TROSerializer
{
public:
    void WriteAnsiString(const char* aName, const QString& aValue);
    void WriteInteger(const char* aName, qint32 aValue);
    void WriteInt64(const char* aName, qint64 aValue);
    void WriteDouble(const char* aName, double aValue);
    void WriteDateTime(const char* aName, double aValue);
    void WriteBoolean(const char* aName, bool aValue);
    // Absent and empty stay apart.
    void WriteBinary(const char* aName, const std::optional<QByteArray>& aValue);
    // A structure: false writes an absent one and nothing follows.
    void BeginComplex(const char* aName, bool aPresent);
    void BeginArray(const char* aName, qint32 aCount);

    const QByteArray& Bytes() const { return FBytes; }

private:
    void Tag(TROValueType aType) { FBytes.append(static_cast<char>(aType)); }
    void Raw32(qint32 aValue);
    void Raw64(qint64 aValue);

    QByteArray FBytes;
};

// Reads values in call order; every read checks its tag and the bytes left.
class TRODeserializer
{
public:
    explicit TRODeserializer(QByteArray aBytes, qsizetype aStart = 0) : FBytes(std::move(aBytes)), FPos(aStart) {}

    QString ReadAnsiString(const char* aName);
    qint32 ReadInteger(const char* aName);
    qint64 ReadInt64(const char* aName);
    double ReadDouble(const char* aName);
    double ReadDateTime(const char* aName);
    bool ReadBoolean(const char* aName);
    std::optional<QByteArray> ReadBinary(const char* aName);
    bool BeginComplex(const char* aName);
    // The element count, never more than the bytes left could hold.
    qint32 BeginArray(const char* aName);

    bool AtEnd() const { return FPos >= FBytes.size(); }
    qsizetype Position() const { return FPos; }

private:
    void Expect(TROValueType aType, const char* aName);
    qint32 Raw32(const char* aName);
    qint64 Raw64(const char* aName);
    [[noreturn]] void Fail(const char* aName, const QString& aWhat) const;

    QByteArray FBytes;
    qsizetype FPos;
};

// One message object per connection; each call works on a copy that keeps
// the connection's client identifier, so calls through one connection are
// known to the server as one client.
class TROBinMessage
{
public:
    // The largest message either side accepts, packed or unpacked.
    static constexpr qsizetype MaxMessageSize = 64 * 1024 * 1024;
    static constexpr int HeaderSize = 28;

    TROBinMessage() = default;

    const QUuid& ClientID() const { return FClientID; }
    void SetClientID(const QUuid& aValue) { FClientID = aValue; }
    // Gives the message an identifier when it has none.
    void EnsureClientID();
    const QString& DefaultNamespace() const { return FDefaultNamespace; }
    void SetDefaultNamespace(const QString& aValue) { FDefaultNamespace = aValue; }

    bool UseCompression = true;
    qsizetype MinSizeForCompression = 4096;

    // A request: library, service and operation head the body.
    TROSerializer& InitializeRequest(const QString& aLibrary, const QString& aService, const QString& aOperation);
    TROSerializer& Writer() { return FWriter; }
    QByteArray FinalizeMessage(TROMessageKind aKind = TROMessageKind::Request) const;

    // Checks a response to the request initialised last: a fault raises
    // EROServerFault, a response to another operation EROMessageError.
    TRODeserializer& ReadResponse(const QByteArray& aBytes);

    // Splits a whole message; answers its kind and client id and the unpacked body.
    static TROMessageKind Decode(const QByteArray& aBytes, QUuid& aClientID, QByteArray& aBody);
    static QByteArray Encode(TROMessageKind aKind, const QUuid& aClientID, const QByteArray& aBody, bool aCompress,
                             qsizetype aMinSize = 4096);
    // A fault message's body.
    static QByteArray FaultBody(const QString& aFaultClass, const QString& aMessage);

    // Forgets the call's request and response.
    void Clear();

private:
    QUuid FClientID;
    QString FDefaultNamespace;
    QString FLibrary, FService, FOperation;
    TROSerializer FWriter;
    std::optional<TRODeserializer> FReader;
};
