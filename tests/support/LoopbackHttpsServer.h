#pragma once

// A small HTTPS server on 127.0.0.1 for the tests of the network clients: a
// self-signed certificate made with openssl for the run, one handler that
// answers each request. The clients under test trust only that certificate.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <functional>
#include <memory>

class TLoopbackHttpsServer
{
public:
    struct TRequest
    {
        QByteArray Method;
        QByteArray Path;
        QByteArray Body;
    };
    struct TResponse
    {
        int Status = 200;
        QByteArray Body;
    };
    using THandler = std::function<TResponse(const TRequest&)>;

    explicit TLoopbackHttpsServer(THandler aHandler) : FHandler(std::move(aHandler))
    {
        const QString key = FDir.filePath("key.pem");
        const QString cert = FDir.filePath("cert.pem");
        QProcess openssl;
        openssl.setStandardOutputFile(QProcess::nullDevice());
        openssl.setStandardErrorFile(QProcess::nullDevice());
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout", key,
                       "-out", cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            return;
        QFile certFile(cert), keyFile(key);
        certFile.open(QIODevice::ReadOnly);
        keyFile.open(QIODevice::ReadOnly);
        FCertificate = QSslCertificate(certFile.readAll(), QSsl::Pem);
        const QSslKey privateKey(keyFile.readAll(), QSsl::Ec, QSsl::Pem);
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(FCertificate);
        config.setPrivateKey(privateKey);
        FServer.setSslConfiguration(config);
        QObject::connect(&FServer, &QTcpServer::pendingConnectionAvailable, [this] {
            while (QTcpSocket* socket = FServer.nextPendingConnection())
                Serve(socket);
        });
        FServer.listen(QHostAddress::LocalHost, 0);
    }

    bool IsListening() const { return FServer.isListening(); }
    QString BaseUrl() const { return QStringLiteral("https://127.0.0.1:%1").arg(FServer.serverPort()); }
    // A client set-up that trusts only this server's certificate.
    QSslConfiguration ClientConfiguration() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates({FCertificate});
        return config;
    }
    int RequestCount() const { return FRequests; }
    const TRequest& LastRequest() const { return FLast; }

    // Runs the event loop until aDone or the time is up.
    static bool WaitFor(const std::function<bool()>& aDone, int aMs = 20000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!aDone() && timer.elapsed() < aMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return aDone();
    }

private:
    void Serve(QTcpSocket* aSocket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(aSocket, &QTcpSocket::readyRead, aSocket, [this, aSocket, buffer] {
            *buffer += aSocket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> head = buffer->left(end).split('\n');
            qsizetype length = 0;
            for (const QByteArray& line : head)
                if (line.toLower().startsWith("content-length:"))
                    length = line.mid(15).trimmed().toLongLong();
            if (buffer->size() < end + 4 + length)
                return;
            const QList<QByteArray> first = head.value(0).trimmed().split(' ');
            TRequest request{first.value(0), first.value(1), buffer->mid(end + 4, length)};
            buffer->clear();
            ++FRequests;
            FLast = request;
            const TResponse response = FHandler(request);
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.Status) + " X\r\nContent-Length: "
                + QByteArray::number(response.Body.size()) + "\r\nConnection: close\r\n\r\n" + response.Body;
            aSocket->write(out);
            aSocket->disconnectFromHost();
        });
        QObject::connect(aSocket, &QTcpSocket::disconnected, aSocket, &QObject::deleteLater);
    }

    THandler FHandler;
    QTemporaryDir FDir;
    QSslCertificate FCertificate;
    QSslServer FServer;
    int FRequests = 0;
    TRequest FLast;
};
