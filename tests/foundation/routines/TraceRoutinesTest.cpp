#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/TraceMasking.h"
#include "foundation/routines/TraceRoutines.h"

#include "foundation/types/MemIniFile.h"

#include "../../TestPrinters.h"
#include "TraceTestFixture.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what would be sent; can be told to fail.
class TRecordingLogger final : public ITraceLogger
{
public:
    QString Category() const override { return FCategory; }
    void SetCategory(const QString& aCategory) override { FCategory = aCategory; }
    TTraceColor CategoryColor() const override { return FColor; }
    void SetCategoryColor(TTraceColor aColor) override { FColor = aColor; }
    void Send(const QString& aMsg) override { Record(aMsg); }
    void Send(const QString& aMsg, const QString& aValue) override { Record(aMsg + u'|' + aValue); }
    void Send(const QString& aMsg, const QStringList& aLines) override { Record(aMsg + u'|' + aLines.join(u'/')); }
    void EnterMethod(const QString& aMethodName) override { Record(u'>' + aMethodName); }
    TTraceDestination Destination() const override { return FDestination; }
    void SetDestination(const TTraceDestination& aDestination) override { FDestination = aDestination; }

    QStringList Sent;
    QStringList Categories;
    bool Fail = false;

private:
    void Record(const QString& aText)
    {
        if (Fail)
            throw std::runtime_error("send failed");
        Sent.append(aText);
        Categories.append(FCategory);
    }
    QString FCategory = QStringLiteral("Main");
    TTraceColor FColor = 0x123456;
    TTraceDestination FDestination;
};

using TraceRoutinesTest = TraceTestFixture<TRecordingLogger>;

} // namespace

TEST_F(TraceRoutinesTest, OffSendsNothingAtAll)
{
    Start({QStringLiteral("/debug")});
    EXPECT_FALSE(Trace::TraceLoggingOn());
    EXPECT_FALSE(FLogger->Destination().LogFileActive);
    Trace::LogCategoryMsg(QStringLiteral("DB"), 0xFF, QStringLiteral("msg"));
    Trace::LogCategoryValue(QStringLiteral("DB"), 0xFF, QStringLiteral("msg"), QStringLiteral("value"));
    Trace::LogIniText(QStringLiteral("ini"), QStringList{QStringLiteral("[A]")});
    Trace::TraceMethod(QStringLiteral("Load"));
    EXPECT_TRUE(FLogger->Sent.isEmpty());
}

TEST_F(TraceRoutinesTest, EitherTraceSwitchTurnsTracingOn)
{
    for (const char* sw : {"/CS", "/codesite"}) {
        Start({QString::fromLatin1(sw)});
        EXPECT_TRUE(Trace::TraceLoggingOn()) << sw;
        EXPECT_TRUE(FLogger->Destination().LogFileActive) << sw;
    }
}

TEST_F(TraceRoutinesTest, CategoryIsSetForOneSendAndRestoredEvenWhenSendingFails)
{
    Start({QStringLiteral("/cs")});
    ASSERT_TRUE(Trace::TraceLoggingOn());
    Trace::LogCategoryMsg(QStringLiteral("DB"), 0xFF0000, QStringLiteral("open"));
    Trace::LogCategoryValue(QStringLiteral("Calc"), 0x00FF00, QStringLiteral("Rate"), QStringLiteral("0.05"));
    EXPECT_EQ(FLogger->Sent, (QStringList{QStringLiteral("open"), QStringLiteral("Rate|0.05")}));
    EXPECT_EQ(FLogger->Categories, (QStringList{QStringLiteral("DB"), QStringLiteral("Calc")}));
    EXPECT_EQ(FLogger->Category(), QStringLiteral("Main"));
    EXPECT_EQ(FLogger->CategoryColor(), 0x123456u);

    FLogger->Fail = true;
    EXPECT_THROW(Trace::LogCategoryMsg(QStringLiteral("DB"), 0xFF0000, QStringLiteral("x")), std::runtime_error);
    EXPECT_EQ(FLogger->Category(), QStringLiteral("Main"));
    EXPECT_EQ(FLogger->CategoryColor(), 0x123456u);
}

TEST_F(TraceRoutinesTest, IniTextGoesAsItsLines)
{
    Start({QStringLiteral("/CS")});
    TMemIniFile ini;
    ini.WriteString(QStringLiteral("System"), QStringLiteral("FileNumber"), QStringLiteral("12"));
    Trace::LogIniText(QStringLiteral("Settings"), ini);
    ASSERT_EQ(FLogger->Sent.size(), 1);
    EXPECT_EQ(FLogger->Sent[0], QStringLiteral("Settings|[System]/FileNumber=12/"));
}

TEST_F(TraceRoutinesTest, DestinationTextAndFileName)
{
    TTraceDestination dest;
    dest.LogFileActive = true;
    dest.LogFileFolder = QStringLiteral("/home/a/Documents/Marrowind/LogFiles");
    dest.LogFileName = QStringLiteral("zarqLogFile.csl");
    EXPECT_EQ(Trace::DebugLogDestinationText(dest),
              QStringLiteral("Viewer: False; Log File: True [File: /home/a/Documents/Marrowind/LogFiles/zarqLogFile.csl]"));
    EXPECT_TRUE(Trace::GetLogFileName().endsWith(QStringLiteral("LogFile.csl")));
    EXPECT_FALSE(Trace::GetLogFileName().contains(u'/'));
}

TEST(TraceMasking, SecretsAreMaskedWhereverTheyStand)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Password=plumbrook", "Password=*****"},
        {"user=SYSDBA;password=plumbrook;role=x", "user=SYSDBA;password=*****;role=x"},
        {"LocalDBPassword = s3cret value", "LocalDBPassword = *****"},
        {"AgentPassword=", "AgentPassword="},
        {"\"password\": \"abc\", \"user\": \"x\"", "\"password\": \"*****\", \"user\": \"x\""},
        {"isc_dpb_password: abc", "isc_dpb_password: *****"},
        {"Token: eyJhbGciOi", "Token: *****"},
        {"api_key=123456&q=1", "api_key=*****&q=1"},
        {"gbak -user SYSDBA -password plumbrook db.fdb", "gbak -user SYSDBA -password ***** db.fdb"},
        {"gbak -pas plumbrook db.fdb", "gbak -pas ***** db.fdb"},
        {"https://adviser:hunter22@services.example/api", "https://adviser:*****@services.example/api"},
        {"The password is wrong", "The password is wrong"},
        {"Server=db1;User=SYSDBA", "Server=db1;User=SYSDBA"},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(TraceMasking::MaskSecrets(QString::fromLatin1(text)), QString::fromLatin1(masked)) << text;
}

TEST(TraceMasking, ValuesNamedAsSecretsAndRegisteredSecrets)
{
    EXPECT_EQ(TraceMasking::MaskValue(QStringLiteral("ClientDBPassword"), QStringLiteral("abc def")), QStringLiteral("*****"));
    EXPECT_EQ(TraceMasking::MaskValue(QStringLiteral("ClientDBPassword"), QString()), QString());
    EXPECT_EQ(TraceMasking::MaskValue(QStringLiteral("Server"), QStringLiteral("db1")), QStringLiteral("db1"));

    TraceMasking::RegisterSecret(QStringLiteral("plumbrook"));
    TraceMasking::RegisterSecret(QStringLiteral("plumbrook2"));
    TraceMasking::RegisterSecret(QStringLiteral("ab")); // too short to mask without a name
    EXPECT_EQ(TraceMasking::MaskSecrets(QStringLiteral("connected with plumbrook2 and plumbrook, ab")),
              QStringLiteral("connected with ***** and *****, ab"));
    TraceMasking::UnregisterSecret(QStringLiteral("plumbrook"));
    EXPECT_EQ(TraceMasking::MaskSecrets(QStringLiteral("plumbrook")), QStringLiteral("plumbrook"));
    TraceMasking::ClearRegisteredSecrets();
    EXPECT_EQ(TraceMasking::MaskSecrets(QStringLiteral("plumbrook2")), QStringLiteral("plumbrook2"));
}
