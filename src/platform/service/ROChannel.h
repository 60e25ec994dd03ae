#pragma once

// The transports of the online services. Both run over TLS 1.2 or later and
// check the server's certificate and host name on every connection, before a
// byte of the request is written; both have connect and read time-outs. Each
// call opens its own connection and blocks its thread until the answer has
// been read, so a channel may be used from the thread that made it and, for
// polling, from one worker at a time (its settings never change after
// construction).

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <functional>

// What every channel needs to trust a server.
struct TROTlsSettings
{
    // The certificate authorities trusted; empty means the system's.
    QList<QSslCertificate> CaCertificates;
    int ConnectTimeoutMs = 10000;
    int ReadTimeoutMs = 10000;
};

class TROTransportChannel
{
public:
    explicit TROTransportChannel(TROTlsSettings aTls) : FTls(std::move(aTls)) {}
    virtual ~TROTransportChannel() = default;
    TROTransportChannel(const TROTransportChannel&) = delete;
    TROTransportChannel& operator=(const TROTransportChannel&) = delete;

    // Sends one message and answers the server's; raises EROTransportError
    // (EROCertificateError, EROTimeoutError) when the call cannot be made.
    virtual QByteArray Dispatch(const QByteArray& aRequest) = 0;
    // Where the channel connects, for messages.
    virtual QString TargetText() const = 0;

    const TROTlsSettings& Tls() const { return FTls; }
    // Told the size of every answer received.
    std::function<void(qint64 aSize)> OnReceiveStream;

protected:
    TROTlsSettings FTls;
};

// HTTPS POST to the dispatcher's address.
class TROIndyHTTPChannel final : public TROTransportChannel
{
public:
    TROIndyHTTPChannel(QString aTargetURL, TROTlsSettings aTls) : TROTransportChannel(std::move(aTls)), FTargetURL(std::move(aTargetURL)) {}
    const QString& TargetURL() const { return FTargetURL; }
    QByteArray Dispatch(const QByteArray& aRequest) override;
    QString TargetText() const override { return FTargetURL; }

private:
    QString FTargetURL;
};

// A direct connection to a host and port: TLS, then each message behind its
// four-byte length.
class TROIndyTCPChannel final : public TROTransportChannel
{
public:
    TROIndyTCPChannel(QString aHost, int aPort, TROTlsSettings aTls)
        : TROTransportChannel(std::move(aTls)), FHost(std::move(aHost)), FPort(aPort) {}
    const QString& Host() const { return FHost; }
    int Port() const { return FPort; }
    QByteArray Dispatch(const QByteArray& aRequest) override;
    QString TargetText() const override { return QStringLiteral("%1:%2").arg(FHost).arg(FPort); }

private:
    QString FHost;
    int FPort;
};
