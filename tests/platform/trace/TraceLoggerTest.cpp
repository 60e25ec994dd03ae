#include "platform/trace/RollingLogFile.h"
#include "platform/trace/TraceLogger.h"

#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/TraceMasking.h"
#include "foundation/routines/TraceRoutines.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "../../foundation/routines/TraceTestFixture.h"

namespace {

// The secrets every test sends; none may reach a file or a listener.
const QStringList Secrets = {QStringLiteral("plumbrook"), QStringLiteral("hunter22"), QStringLiteral("s3cretValue"),
                             QStringLiteral("bareSecret99")};

class TraceTest : public TraceTestFixture<TTraceLogger>
{
protected:
    // Everything a test sends: a connection text, a password value, a settings
    // text and a registered password without a name.
    static void SendSample()
    {
        TraceMasking::RegisterSecret(QStringLiteral("bareSecret99"));
        Trace::LogCategoryMsg(QStringLiteral("DB"), 0xFF0000,
                              QStringLiteral("Connect Server=localhost;Password=plumbrook;User=SYSDBA"));
        Trace::LogCategoryValue(QStringLiteral("DB"), 0x00FF00, QStringLiteral("ClientDBPassword"), QStringLiteral("hunter22"));
        Trace::LogIniText(QStringLiteral("Settings"), {QStringLiteral("[Local DB]"), QStringLiteral("LocalDBPassword=s3cretValue"),
                                                       QStringLiteral("Server=db1")});
        Trace::TraceMsg(QStringLiteral("Login tried with bareSecret99"));
    }

    static void ExpectMaskedRecords(const QList<QByteArray>& aLines)
    {
        ASSERT_EQ(aLines.size(), 4);
        for (const QByteArray& line : aLines) {
            for (const QString& secret : Secrets)
                EXPECT_FALSE(line.contains(secret.toUtf8())) << line.constData();
            EXPECT_FALSE(QJsonDocument::fromJson(line).isNull()) << line.constData();
        }
        const QJsonObject first = QJsonDocument::fromJson(aLines[0]).object();
        EXPECT_EQ(first.value(QStringLiteral("category")).toString(), QStringLiteral("DB"));
        EXPECT_EQ(first.value(QStringLiteral("color")).toString(), QStringLiteral("#ff0000"));
        EXPECT_EQ(first.value(QStringLiteral("msg")).toString(),
                  QStringLiteral("Connect Server=localhost;Password=*****;User=SYSDBA"));
        const QJsonObject value = QJsonDocument::fromJson(aLines[1]).object();
        EXPECT_EQ(value.value(QStringLiteral("kind")).toString(), QStringLiteral("value"));
        EXPECT_EQ(value.value(QStringLiteral("value")).toString(), QStringLiteral("*****"));
        EXPECT_TRUE(aLines[2].contains("Server=db1"));
    }

    QString LogFile() const
    {
        return FHome.path() + QStringLiteral("/Documents/Marrowind/LogFiles/") + Trace::GetLogFileName();
    }

};

QList<QByteArray> FileLines(const QString& aName)
{
    QFile file(aName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QByteArray> lines = file.readAll().split('\n');
    lines.removeAll(QByteArray());
    return lines;
}

} // namespace

TEST_F(TraceTest, TheLogFileHoldsEachSendWithSecretsMasked)
{
    Start({QStringLiteral("/CS")});
    ASSERT_TRUE(Trace::TraceLoggingOn());
    const TTraceDestination dest = FLogger->Destination();
    EXPECT_TRUE(dest.LogFileActive);
    EXPECT_FALSE(dest.NetworkActive);
    EXPECT_EQ(dest.LogFileMaxSizeKB, 10000);
    EXPECT_EQ(dest.LogFileMaxParts, 25);
    EXPECT_EQ(Trace::DebugLogDestinationText(dest),
              QStringLiteral("Viewer: False; Log File: True [File: %1]").arg(LogFile()));

    FLogger->SetCategory(QStringLiteral("Main"));
    SendSample();
    EXPECT_EQ(FLogger->Category(), QStringLiteral("Main"));
    ExpectMaskedRecords(FileLines(LogFile()));
}

TEST_F(TraceTest, NothingIsWrittenOrSentWhileTracingIsOff)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    Start({QStringLiteral("/CSTCP:127.0.0.1:%1").arg(listener.serverPort())});
    EXPECT_FALSE(Trace::TraceLoggingOn());
    SendSample();
    EXPECT_TRUE(FLogger->FlushNetwork(1000));
    EXPECT_FALSE(QFile::exists(LogFile()));
    EXPECT_FALSE(listener.waitForNewConnection(300));
}

TEST_F(TraceTest, TheNetworkFormSendsToALoopbackListener)
{
    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost));
    Start({QStringLiteral("/cs"), QStringLiteral("/CSTCP:127.0.0.1:%1").arg(listener.serverPort())});
    const TTraceDestination dest = FLogger->Destination();
    ASSERT_TRUE(dest.NetworkActive);
    EXPECT_EQ(dest.NetworkHost, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dest.NetworkPort, listener.serverPort());

    SendSample();
    ASSERT_TRUE(listener.waitForNewConnection(5000));
    QTcpSocket* peer = listener.nextPendingConnection();
    ASSERT_NE(peer, nullptr);
    QByteArray received;
    while (received.count('\n') < 4 && peer->waitForReadyRead(5000))
        received += peer->readAll();
    QList<QByteArray> lines = received.split('\n');
    lines.removeAll(QByteArray());
    ExpectMaskedRecords(lines);
    // The file gets the same records.
    ExpectMaskedRecords(FileLines(LogFile()));
}

TEST_F(TraceTest, TheNetworkSwitchDefaultsToTheLoopbackAddress)
{
    struct Case
    {
        const char* Switch;
        const char* Host;
        uint16_t Port;
    };
    const Case cases[] = {
        {"/CSTCP", "127.0.0.1", Trace::DefaultTracePort},
        {"/CSTCP:", "127.0.0.1", Trace::DefaultTracePort},
        {"/cstcp:localhost", "localhost", Trace::DefaultTracePort},
        {"/CSTCP:10.0.0.5:9000", "10.0.0.5", 9000},
        {"/CSTCP:[::1]:9001", "::1", 9001},
        {"/CSTCP:host:notaport", "host", Trace::DefaultTracePort},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Switch);
        CmdLine::SetCommandLine({QStringLiteral("zarq"), QString::fromLatin1(c.Switch)});
        TTraceDestination dest;
        Trace::ConfigureDebugLogDestination(dest);
        EXPECT_TRUE(dest.NetworkActive);
        EXPECT_EQ(dest.NetworkHost, QString::fromLatin1(c.Host));
        EXPECT_EQ(dest.NetworkPort, c.Port);
    }
    CmdLine::SetCommandLine({QStringLiteral("zarq"), QStringLiteral("/CS")});
    TTraceDestination dest;
    Trace::ConfigureDebugLogDestination(dest);
    EXPECT_FALSE(dest.NetworkActive);
}

TEST(RollingLogFile, KeepsTheNewestPartsWithinTheSizeLimit)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TRollingLogFile log(dir.path(), QStringLiteral("zarqLogFile.csl"), 1, 3);
    for (int i = 0; i < 60; ++i)
        ASSERT_TRUE(log.WriteLine(QByteArray::number(i).rightJustified(99, '.')));
    EXPECT_EQ(log.PartFileName(1), dir.filePath(QStringLiteral("zarqLogFile.1.csl")));
    const QStringList parts = {log.FileName(), log.PartFileName(1), log.PartFileName(2)};
    for (const QString& part : parts) {
        ASSERT_TRUE(QFile::exists(part)) << part.toStdString();
        EXPECT_LE(QFileInfo(part).size(), 1024);
    }
    EXPECT_FALSE(QFile::exists(log.PartFileName(3)));
    // Ten lines of 100 bytes fit a part: the last 30 lines survive, in order.
    QList<QByteArray> all;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it)
        all += FileLines(*it);
    ASSERT_EQ(all.size(), 30);
    EXPECT_TRUE(all.front().endsWith(".30"));
    EXPECT_TRUE(all.back().endsWith(".59"));
}

TEST(RollingLogFile, EveryPartIsReadableByItsOwnerOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // A log an older run left readable by everyone is made private too.
    const QString name = dir.filePath(QStringLiteral("zarqLogFile.csl"));
    {
        QFile old(name);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old line\n");
    }
    ASSERT_TRUE(QFile::setPermissions(name, ownerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    TRollingLogFile log(dir.path(), QStringLiteral("zarqLogFile.csl"), 1, 3);
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(log.WriteLine(QByteArray(99, 'x')));
    for (const QString& part : {log.FileName(), log.PartFileName(1), log.PartFileName(2)}) {
        ASSERT_TRUE(QFile::exists(part)) << part.toStdString();
        EXPECT_EQ(QFile::permissions(part) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly)
            << part.toStdString();
    }
}
