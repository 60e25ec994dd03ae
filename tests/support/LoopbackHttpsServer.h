#pragma once

// A small HTTPS server on 127.0.0.1 for the tests of the network clients: a
// self-signed certificate made with openssl for the run (or one a test
// gives, signed by its own authority), one handler that answers each
// request. The clients under test trust only that certificate or authority.
// Besides HTTP it answers framed messages (a four-byte big-endian length,
// then the bytes) on the same port. TLoopbackServerThread runs one on a
// thread of its own, for clients that block while they wait.

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QHostAddress>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QtEndian>
#include <atomic>
#include <cctype>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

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
        // Keep the connection open and never answer.
        bool NoAnswer = false;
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
        Listen(certFile.readAll(), keyFile.readAll());
    }

    // Serves with a certificate and key the test made (PEM).
    TLoopbackHttpsServer(THandler aHandler, const QByteArray& aCertificatePem, const QByteArray& aKeyPem)
        : FHandler(std::move(aHandler))
    {
        Listen(aCertificatePem, aKeyPem);
    }

    void Listen(const QByteArray& aCertificatePem, const QByteArray& aKeyPem)
    {
        FCertificate = QSslCertificate(aCertificatePem, QSsl::Pem);
        const QSslKey privateKey(aKeyPem, QSsl::Ec, QSsl::Pem);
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
    quint16 Port() const { return FServer.serverPort(); }
    // A client set-up that trusts only this server's certificate.
    QSslConfiguration ClientConfiguration() const
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates({FCertificate});
        return config;
    }
    int RequestCount() const { return FRequests; }
    TRequest LastRequest() const
    {
        std::lock_guard<std::mutex> lock(FLastLock);
        return FLast;
    }
    // Bytes of requests received after a handshake, answered or not.
    qint64 BytesReceived() const { return FBytes; }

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
            const QByteArray in = aSocket->readAll();
            FBytes += in.size();
            *buffer += in;
            if (buffer->size() >= 4 && !std::isupper(static_cast<unsigned char>(buffer->at(0)))) {
                const quint32 length = qFromBigEndian<quint32>(buffer->constData());
                if (buffer->size() < static_cast<qsizetype>(length) + 4)
                    return;
                TRequest request{"FRAME", {}, buffer->mid(4, length)};
                buffer->clear();
                const TResponse response = Take(request);
                if (response.NoAnswer)
                    return;
                char head[4];
                qToBigEndian(static_cast<quint32>(response.Body.size()), head);
                aSocket->write(QByteArray(head, 4) + response.Body);
                aSocket->disconnectFromHost();
                return;
            }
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
            const TResponse response = Take(request);
            if (response.NoAnswer)
                return;
            QByteArray out = "HTTP/1.1 " + QByteArray::number(response.Status) + " X\r\nContent-Length: "
                + QByteArray::number(response.Body.size()) + "\r\nConnection: close\r\n\r\n" + response.Body;
            aSocket->write(out);
            aSocket->disconnectFromHost();
        });
        QObject::connect(aSocket, &QTcpSocket::disconnected, aSocket, &QObject::deleteLater);
    }

    TResponse Take(const TRequest& aRequest)
    {
        ++FRequests;
        {
            std::lock_guard<std::mutex> lock(FLastLock);
            FLast = aRequest;
        }
        return FHandler(aRequest);
    }

    THandler FHandler;
    QTemporaryDir FDir;
    QSslCertificate FCertificate;
    QSslServer FServer;
    std::atomic<int> FRequests{0};
    std::atomic<qint64> FBytes{0};
    mutable std::mutex FLastLock;
    TRequest FLast;
};

// A server on a thread of its own; the handler runs on that thread.
class TLoopbackServerThread
{
public:
    TLoopbackServerThread(TLoopbackHttpsServer::THandler aHandler, QByteArray aCertificatePem, QByteArray aKeyPem)
    {
        std::promise<quint16> ready;
        std::future<quint16> port = ready.get_future();
        FThread.reset(QThread::create([this, aHandler, aCertificatePem, aKeyPem, &ready]() mutable {
            TLoopbackHttpsServer server(std::move(aHandler), aCertificatePem, aKeyPem);
            FServer = &server;
            ready.set_value(server.IsListening() ? server.Port() : 0);
            QEventLoop loop;
            QObject::connect(QThread::currentThread(), &QThread::finished, &loop, &QEventLoop::quit);
            FLoop = &loop;
            FStarted.store(true);
            loop.exec();
            FServer = nullptr;
        }));
        FThread->start();
        FPort = port.get();
        while (!FStarted.load())
            QThread::msleep(1);
    }
    ~TLoopbackServerThread()
    {
        QMetaObject::invokeMethod(FLoop, "quit", Qt::QueuedConnection);
        FThread->wait();
    }
    TLoopbackServerThread(const TLoopbackServerThread&) = delete;
    TLoopbackServerThread& operator=(const TLoopbackServerThread&) = delete;

    quint16 Port() const { return FPort; }
    bool IsListening() const { return FPort != 0; }
    int RequestCount() const { return FServer ? FServer->RequestCount() : 0; }
    qint64 BytesReceived() const { return FServer ? FServer->BytesReceived() : 0; }

private:
    std::unique_ptr<QThread> FThread;
    TLoopbackHttpsServer* FServer = nullptr;
    QEventLoop* FLoop = nullptr;
    std::atomic<bool> FStarted{false};
    quint16 FPort = 0;
};
