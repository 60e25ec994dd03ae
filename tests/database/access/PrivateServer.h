#pragma once

#include "ClientDBFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>

// A Firebird server of one test, run by scripts/fb-test-server.sh (named by
// ZARQ_FB_TEST_SERVER_SCRIPT), so that a test can kill it and start it again
// without any other test seeing it go.
class TPrivateServer
{
public:
    TPrivateServer() : FDir(TestRunFolder() + QStringLiteral("/private-server-%1").arg(QCoreApplication::applicationPid()))
    {
        FOk = Script(QStringLiteral("start"));
        QFile info(FDir + QStringLiteral("/server.info"));
        if (FOk && info.open(QIODevice::ReadOnly))
            FInfo = QString::fromLatin1(info.readAll()).split(u'\n');
        FOk = FOk && FInfo.size() >= 4;
    }
    ~TPrivateServer() { Script(QStringLiteral("stop")); }
    bool Ok() const { return FOk; }
    bool Kill() { return Script(QStringLiteral("kill")); }
    bool Resume() { return Script(QStringLiteral("resume")); }
    TFBConnectParams Params(const QString& aPath) const
    {
        TFBConnectParams p = EmbeddedParams(aPath);
        p.Host = FInfo[0];
        p.Port = FInfo[1];
        p.UserName = FInfo[2];
        p.Password = FInfo[3];
        return p;
    }

private:
    bool Script(const QString& aCommand) const
    {
        const QString script = qEnvironmentVariable("ZARQ_FB_TEST_SERVER_SCRIPT");
        if (script.isEmpty())
            return false;
        QProcess p;
        p.start(QStringLiteral("bash"), {script, aCommand, FDir});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QString FDir;
    QStringList FInfo;
    bool FOk = false;
};
