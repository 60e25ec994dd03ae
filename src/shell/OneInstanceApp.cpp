#include "shell/OneInstanceApp.h"

#include "foundation/routines/TraceLog.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

namespace {

constexpr int OneInstanceWaitMs = 1000;
const QByteArray OneInstanceRaiseRequest = QByteArrayLiteral("RAISE\n");

QString OneInstanceUserName()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

} // namespace

TqmtOneInstanceApp::TqmtOneInstanceApp(const QString& aName) : FName(aName.isEmpty() ? ServerName() : aName) {}

TqmtOneInstanceApp::~TqmtOneInstanceApp() = default;

QString TqmtOneInstanceApp::ServerName()
{
    const QString home = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QByteArray key = (OneInstanceUserName() + QLatin1Char('\n') + home).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16);
    return GetMutexName() + QLatin1Char('-') + QString::fromLatin1(hash);
}

bool TqmtOneInstanceApp::AskRunningInstance()
{
    QLocalSocket socket;
    socket.connectToServer(FName);
    if (!socket.waitForConnected(OneInstanceWaitMs))
        return false;
    socket.write(OneInstanceRaiseRequest);
    socket.waitForBytesWritten(OneInstanceWaitMs);
    socket.disconnectFromServer();
    TraceLogger().Send(QStringLiteral("Found running instance"), FName);
    return true;
}

bool TqmtOneInstanceApp::Acquire()
{
    TraceLogger().Send(QStringLiteral("uQMTOneInstanceApp"));
    if (FServer)
        return FFirst;
    // Two attempts: a start racing with another may lose the listen and then
    // finds the winner answering.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (AskRunningInstance()) {
            FFirst = false;
            return false;
        }
        auto server = std::make_unique<QLocalServer>();
        server->setSocketOptions(QLocalServer::UserAccessOption);
        bool listening = server->listen(FName);
        if (!listening && attempt == 1) {
            // Nobody answered twice: the socket file was left by a program
            // that ended without closing it, and must not block a new start.
            QLocalServer::removeServer(FName);
            listening = server->listen(FName);
        }
        if (listening) {
            connect(server.get(), &QLocalServer::newConnection, this, [this] {
                while (QLocalSocket* peer = FServer->nextPendingConnection()) {
                    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                    connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
                        if (peer->readAll().startsWith(OneInstanceRaiseRequest.trimmed()) && OnActivateRequest)
                            OnActivateRequest();
                    });
                }
            });
            FServer = std::move(server);
            FFirst = true;
            return true;
        }
    }
    // Neither listening nor answered: let the program run rather than refuse.
    FFirst = true;
    return true;
}

void BringWindowForward(QWidget* aWindow)
{
    if (!aWindow)
        return;
    if (aWindow->isMinimized())
        aWindow->showNormal();
    aWindow->show();
    aWindow->raise();
    aWindow->activateWindow();
}
