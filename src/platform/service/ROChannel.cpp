#include "platform/service/ROChannel.h"

#include "platform/service/ROMessage.h"

#include <QDeadlineTimer>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QStringList>
#include <QUrl>
#include <QtEndian>

namespace {

constexpr qsizetype MaxHeaderSize = 64 * 1024;

class TTlsConnection
{
public:
    TTlsConnection(const QString& aHost, int aPort, const TROTlsSettings& aTls, const QString& aTarget)
        : FTls(aTls), FTarget(aTarget)
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setProtocol(QSsl::TlsV1_2OrLater);
        config.setPeerVerifyMode(QSslSocket::VerifyPeer);
        if (!aTls.CaCertificates.isEmpty())
            config.setCaCertificates(aTls.CaCertificates);
        FSocket.setSslConfiguration(config);
        FSocket.setPeerVerifyName(aHost);
        FSocket.connectToHostEncrypted(aHost, static_cast<quint16>(aPort));
        if (FSocket.waitForEncrypted(aTls.ConnectTimeoutMs))
            return;
        const QList<QSslError> errors = FSocket.sslHandshakeErrors();
        if (!errors.isEmpty()) {
            QStringList reasons;
            for (const QSslError& e : errors)
                reasons << e.errorString();
            reasons.removeDuplicates();
            throw EROCertificateError(QStringLiteral("The certificate of the server at %1 was refused: %2.")
                                          .arg(aTarget, reasons.join(QStringLiteral("; "))));
        }
        if (FSocket.error() == QAbstractSocket::SocketTimeoutError)
            throw EROTimeoutError(QStringLiteral("The server at %1 did not answer within %2 seconds.")
                                      .arg(aTarget)
                                      .arg(aTls.ConnectTimeoutMs / 1000.0));
        throw EROTransportError(QStringLiteral("Could not connect to the server at %1: %2").arg(aTarget, FSocket.errorString()));
    }

    void Write(const QByteArray& aBytes)
    {
        FSocket.write(aBytes);
        while (FSocket.bytesToWrite() > 0)
            if (!FSocket.waitForBytesWritten(FTls.ReadTimeoutMs))
                Failed();
    }

    // Waits for more bytes; false when the server closed the connection.
    bool ReadMore(QByteArray& aInto)
    {
        if (FSocket.bytesAvailable() == 0 && !FSocket.waitForReadyRead(FTls.ReadTimeoutMs)) {
            if (FSocket.error() == QAbstractSocket::RemoteHostClosedError || FSocket.state() != QAbstractSocket::ConnectedState)
                return FSocket.bytesAvailable() > 0 ? (aInto += FSocket.readAll(), true) : false;
            Failed();
        }
        aInto += FSocket.readAll();
        if (aInto.size() > TROBinMessage::MaxMessageSize + MaxHeaderSize)
            throw EROTransportError(QStringLiteral("The answer of the server at %1 is larger than the services send.").arg(FTarget));
        return true;
    }

    ~TTlsConnection() { FSocket.abort(); }

private:
    [[noreturn]] void Failed()
    {
        if (FSocket.error() == QAbstractSocket::SocketTimeoutError)
            throw EROTimeoutError(QStringLiteral("The server at %1 did not answer within %2 seconds.")
                                      .arg(FTarget)
                                      .arg(FTls.ReadTimeoutMs / 1000.0));
        throw EROTransportError(QStringLiteral("The connection to the server at %1 failed: %2").arg(FTarget, FSocket.errorString()));
    }

    QSslSocket FSocket;
    const TROTlsSettings& FTls;
    QString FTarget;
};

} // namespace

QByteArray TROIndyHTTPChannel::Dispatch(const QByteArray& aRequest)
{
    if (FTargetURL.trimmed().isEmpty())
        throw EROTransportError(QStringLiteral("No address of the online services is configured."));
    const QUrl url(FTargetURL, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0 || url.host().isEmpty())
        throw EROTransportError(QStringLiteral("The address of the online services \"%1\" is not an https address.").arg(FTargetURL));
    TTlsConnection connection(url.host(), url.port(443), FTls, FTargetURL);
    const QByteArray path = url.path(QUrl::FullyEncoded).isEmpty() ? QByteArray("/") : url.path(QUrl::FullyEncoded).toLatin1();
    QByteArray head = "POST " + path + (url.hasQuery() ? "?" + url.query(QUrl::FullyEncoded).toLatin1() : QByteArray())
        + " HTTP/1.1\r\nHost: " + url.host(QUrl::FullyEncoded).toLatin1() + (url.port() > 0 ? ":" + QByteArray::number(url.port()) : QByteArray())
        + "\r\nContent-Type: application/octet-stream\r\nContent-Length: " + QByteArray::number(aRequest.size())
        + "\r\nConnection: close\r\n\r\n";
    connection.Write(head + aRequest);

    QByteArray in;
    qsizetype end = -1;
    while ((end = in.indexOf("\r\n\r\n")) < 0) {
        if (in.size() > MaxHeaderSize || !connection.ReadMore(in))
            throw EROTransportError(QStringLiteral("The server at %1 sent no complete answer.").arg(FTargetURL));
    }
    const QList<QByteArray> lines = in.left(end).split('\n');
    const QList<QByteArray> status = lines.value(0).trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1."))
        throw EROTransportError(QStringLiteral("The server at %1 did not answer over HTTP.").arg(FTargetURL));
    const int code = status[1].toInt();
    qsizetype length = -1;
    for (const QByteArray& line : lines) {
        const QByteArray lower = line.trimmed().toLower();
        if (lower.startsWith("content-length:")) {
            bool ok = false;
            length = lower.mid(15).trimmed().toLongLong(&ok);
            if (!ok || length < 0 || length > TROBinMessage::MaxMessageSize)
                throw EROTransportError(QStringLiteral("The server at %1 announced an answer the services never send.").arg(FTargetURL));
        } else if (lower.startsWith("transfer-encoding:")) {
            throw EROTransportError(QStringLiteral("The server at %1 sent its answer in pieces, which this program does not read.").arg(FTargetURL));
        }
    }
    QByteArray body = in.mid(end + 4);
    while (length < 0 || body.size() < length) {
        if (!connection.ReadMore(body)) {
            if (length < 0)
                break;
            throw EROTransportError(QStringLiteral("The server at %1 closed the connection before its answer was complete.").arg(FTargetURL));
        }
    }
    if (length >= 0)
        body.truncate(length);
    if (code != 200)
        throw EROTransportError(QStringLiteral("The server at %1 answered with HTTP status %2.").arg(FTargetURL).arg(code));
    if (OnReceiveStream)
        OnReceiveStream(body.size());
    return body;
}

QByteArray TROIndyTCPChannel::Dispatch(const QByteArray& aRequest)
{
    if (FHost.trimmed().isEmpty() || FPort <= 0 || FPort > 65535)
        throw EROTransportError(QStringLiteral("The TCP/IP address %1 of the online services is not complete.").arg(TargetText()));
    TTlsConnection connection(FHost, FPort, FTls, TargetText());
    char len[4];
    qToBigEndian(static_cast<quint32>(aRequest.size()), len);
    connection.Write(QByteArray(len, 4) + aRequest);
    QByteArray in;
    while (in.size() < 4)
        if (!connection.ReadMore(in))
            throw EROTransportError(QStringLiteral("The server at %1 closed the connection without an answer.").arg(TargetText()));
    const quint32 length = qFromBigEndian<quint32>(in.constData());
    if (length > static_cast<quint32>(TROBinMessage::MaxMessageSize))
        throw EROTransportError(QStringLiteral("The server at %1 announced an answer the services never send.").arg(TargetText()));
    while (in.size() < static_cast<qsizetype>(length) + 4)
        if (!connection.ReadMore(in))
            throw EROTransportError(QStringLiteral("The server at %1 closed the connection before its answer was complete.").arg(TargetText()));
    QByteArray body = in.mid(4, length);
    if (OnReceiveStream)
        OnReceiveStream(body.size());
    return body;
}
