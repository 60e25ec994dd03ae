#include "foundation/model/PensionTypes.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MessageExceptions.h"
#include "platform/crash/BugReportSender.h"
#include "platform/crash/BugReports.h"
#include "platform/crash/CrashHandler.h"
#include "../../support/LoopbackHttpsServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <QThread>
#include <atomic>

#include <gtest/gtest.h>

namespace {

class BugReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TZARQExceptionsHandler::SetBugRptPath(FDir.filePath("Bug Reports"));
    }
    void TearDown() override { TZARQExceptionsHandler::SetBugRptPath({}); }

    static QString Folder() { return TZARQExceptionsHandler::GeBugRptPath(); }
    static QString Write(const QByteArray& aText = "report") { return TZARQExceptionsHandler::WriteBugReportFiles(aText, "png"); }
    static void SetLog(const QString& aText)
    {
        QDir().mkpath(Folder());
        QFile f(TZARQExceptionsHandler::GetBugRptLogFileName());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(aText.toUtf8());
    }
    static void Touch(const QString& aName, TDateTime aTime)
    {
        QFile f(Folder() + aName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        ASSERT_TRUE(SetFileDateTime(Folder() + aName, aTime));
    }

    QTemporaryDir FDir;
};

} // namespace

TEST_F(BugReportsTest, RecordsKeepOneFormWhateverTheLocale)
{
    const QLocale was;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString record = TZARQExceptionsHandler::MakeLogFileRecord(false, 46007.5, "no route, to host\r\nretry");
    QLocale::setDefault(was);
    EXPECT_TRUE(record.startsWith("0,46007.5,"));
    EXPECT_FALSE(record.contains('\n'));
    EXPECT_EQ(record.count(','), 2);

    bool sent = true;
    TDateTime date = 0;
    QString msg;
    TZARQExceptionsHandler::GetValuesFromLogFileRecord(record, sent, date, msg);
    EXPECT_FALSE(sent);
    EXPECT_DOUBLE_EQ(date, 46007.5);
    EXPECT_EQ(TextRoutines::URLDecodeText(msg), "no route, to host\r\nretry");

    TZARQExceptionsHandler::GetValuesFromLogFileRecord("1,46007.25", sent, date, msg);
    EXPECT_TRUE(sent);
    EXPECT_DOUBLE_EQ(date, 46007.25);
    EXPECT_TRUE(msg.isEmpty());
    TZARQExceptionsHandler::GetValuesFromLogFileRecord("0,junk", sent, date, msg);
    EXPECT_EQ(date, 0);
}

TEST_F(BugReportsTest, WritesFilesAndLogLine)
{
    const Clock::TFixedClock clock(DateTime::EncodeDateTime(2026, 12, 16, 10, 0, 0));
    const QString first = Write("first");
    EXPECT_EQ(first, Folder() + "ZARQBugReport00001.TXT");
    EXPECT_TRUE(QFile::exists(Folder() + "ZARQBugReport00001.PNG"));
    EXPECT_EQ(Write(), Folder() + "ZARQBugReport00002.TXT");
    const auto log = TZARQExceptionsHandler::LoadLog();
    EXPECT_EQ(TZARQExceptionsHandler::LogValue(log, "Index"), "2");
    EXPECT_EQ(TZARQExceptionsHandler::LogValue(log, "ZARQBugReport00001"),
              TZARQExceptionsHandler::MakeLogFileRecord(false, Clock::Now(), {}));
}

// Reports name clients and show their screens: only their owner reads them.
TEST_F(BugReportsTest, ReportFilesAndTheirFolderAreOwnerOnly)
{
    const QString text = Write("Ann Lee");
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto modeOf = [](const QString& aPath) {
        return QFileInfo(aPath).permissions()
             & (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
                | QFileDevice::ExeOther);
    };
    EXPECT_EQ(modeOf(text), ownerOnly);
    EXPECT_EQ(modeOf(Folder() + "ZARQBugReport00001.PNG"), ownerOnly);
    EXPECT_EQ(modeOf(TZARQExceptionsHandler::GetBugRptLogFileName()), ownerOnly);
    EXPECT_EQ(modeOf(Folder()), ownerOnly | QFileDevice::ExeOwner);
}

TEST_F(BugReportsTest, NumbersWrapWithoutReplacingAKeptReport)
{
    SetLog("Index=99998\r\nZARQBugReport00001=0,46000\r\n");
    Touch("ZARQBugReport00002.TXT", 46000);
    EXPECT_EQ(Write(), Folder() + "ZARQBugReport99999.TXT");
    // 1 is in the log, 2 still has its file: both are kept.
    EXPECT_EQ(Write(), Folder() + "ZARQBugReport00003.TXT");
    EXPECT_EQ(TZARQExceptionsHandler::LogValue(TZARQExceptionsHandler::LoadLog(), "ZARQBugReport00001"), "0,46000");
}

TEST_F(BugReportsTest, DeleteRemovesLineAndFiles)
{
    const QString a = Write("a");
    const QString b = Write("b");
    TZARQExceptionsHandler::DeleteBugReport(a);
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(Folder() + "ZARQBugReport00001.PNG"));
    EXPECT_TRUE(QFile::exists(b));
    const auto log = TZARQExceptionsHandler::LoadLog();
    EXPECT_TRUE(TZARQExceptionsHandler::LogValue(log, "ZARQBugReport00001").isEmpty());
    EXPECT_FALSE(TZARQExceptionsHandler::LogValue(log, "ZARQBugReport00002").isEmpty());
}

TEST_F(BugReportsTest, OldReportsAreClearedAndTheOldestAllowedStays)
{
    const TDateTime oldest = DateTime::EncodeDateTime(2026, 11, 16, 10, 0, 0);
    const TDateTime fresh = oldest + 20;
    SetLog(QStringLiteral("Index=4\r\nZARQBugReport00001=0,%1\r\nZARQBugReport00002=1,%2\r\nZARQBugReport00003=0,%3\r\n")
               .arg(QString::number(oldest, 'g', 15), QString::number(oldest - 0.001, 'g', 15), QString::number(fresh, 'g', 15)));
    for (const char* name : {"ZARQBugReport00001.TXT", "ZARQBugReport00003.TXT"})
        Touch(name, fresh);
    Touch("ZARQBugReport00002.TXT", fresh);
    // Not in the log and older than allowed by its file time.
    Touch("ZARQBugReport00009.TXT", oldest - 1);
    Touch("ZARQBugReport00010.PNG", fresh);

    TZARQExceptionsHandler::DeleteOldBugReports(oldest);
    TZARQExceptionsHandler::WaitForWorkers();

    EXPECT_TRUE(QFile::exists(Folder() + "ZARQBugReport00001.TXT"));
    EXPECT_FALSE(QFile::exists(Folder() + "ZARQBugReport00002.TXT"));
    EXPECT_TRUE(QFile::exists(Folder() + "ZARQBugReport00003.TXT"));
    EXPECT_FALSE(QFile::exists(Folder() + "ZARQBugReport00009.TXT"));
    EXPECT_TRUE(QFile::exists(Folder() + "ZARQBugReport00010.PNG"));
    const auto log = TZARQExceptionsHandler::LoadLog();
    EXPECT_TRUE(TZARQExceptionsHandler::LogValue(log, "ZARQBugReport00002").isEmpty());
    EXPECT_EQ(TZARQExceptionsHandler::LogValue(log, "Index"), "4");
}

TEST_F(BugReportsTest, UnreadableDateFallsBackOnTheFileTime)
{
    const TDateTime oldest = DateTime::EncodeDate(2026, 11, 16);
    SetLog("ZARQBugReport00001=0,4.6e+04x\r\n");
    Touch("ZARQBugReport00001.TXT", oldest + 5);
    TZARQExceptionsHandler::DeleteOldBugReportsNow(oldest);
    EXPECT_TRUE(QFile::exists(Folder() + "ZARQBugReport00001.TXT"));
}

TEST(BugReportHeaderTest, ValuesAndDates)
{
    const QStringList lines = {"date/time          : 2026-12-16, 10:11:55, 123ms", "exception message  : Boom: big",
                               "exec. date/time    : 2026-01-02 09:30"};
    EXPECT_EQ(TZARQExceptionsHandler::GetBugReportValue(lines, "EXCEPTION MESSAGE"), "Boom: big");
    EXPECT_TRUE(TZARQExceptionsHandler::GetBugReportValue(lines, "registered owner").isEmpty());

    struct Case
    {
        QString Value;
        QString Separator;
        TDateTime Expected;
    };
    const Case cases[] = {
        {"2026-12-16, 10:11:55, 123", ", ", DateTime::EncodeDateTime(2026, 12, 16, 10, 11, 55)},
        {"2026-01-02 09:30", " ", DateTime::EncodeDateTime(2026, 1, 2, 9, 30, 0)},
        {"2026-01-02 09:30:", " ", DateTime::EncodeDateTime(2026, 1, 2, 9, 30, 0)},
        {"2026-01-02", " ", DateTime::EncodeDate(2026, 1, 2)},
        {"2026-13-02 09:30", " ", 0},
        {"not a date", " ", 0},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TZARQExceptionsHandler::ParseBugReportDateTime(c.Value, c.Separator), c.Expected, 1e-6) << c.Value.toStdString();
}

TEST_F(BugReportsTest, ExceptionsAreJudged)
{
    QStringList shown;
    TExceptionHookContext context;
    context.ShowMessage = [&](const QString& aText, const QString& aCaption) { shown << aCaption + "|" + aText; };
    context.ScreenShot = [] { return QByteArray("\x89PNG"); };
    context.ExtraLines = [] { return TBugReportLines{{"client name", "Ann Lee"}}; };

    // A range error is the user's: a message and no report.
    auto r = ZARQCrash::HandleException(EPensionRangeException("Age must be 50 to 70"), true, false, false, context);
    EXPECT_TRUE(r.Handled);
    EXPECT_TRUE(r.FileName.isEmpty());
    EXPECT_EQ(shown, QStringList({"Value out of range|Age must be 50 to 70"}));

    // Unless every exception is to be saved.
    context.SaveAllExceptions = true;
    r = ZARQCrash::HandleException(EPensionRangeException("again"), false, false, false, context);
    EXPECT_TRUE(r.Handled);
    EXPECT_TRUE(QFile::exists(r.FileName));
    context.SaveAllExceptions = false;

    r = ZARQCrash::HandleException(EFileError("disk gone"), false, false, false, context);
    EXPECT_FALSE(r.Handled);
    EXPECT_TRUE(r.FileName.isEmpty());

    r = ZARQCrash::HandleException(EFileError("disk gone"), true, false, false, context);
    ASSERT_FALSE(r.Handled);
    QFile f(r.FileName);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(f.readAll()).split("\r\n");
    EXPECT_EQ(TZARQExceptionsHandler::GetBugReportValue(lines, "exception message"), "disk gone");
    EXPECT_EQ(TZARQExceptionsHandler::GetBugReportValue(lines, "client name"), "Ann Lee");
    EXPECT_TRUE(QFile::exists(r.FileName.chopped(4) + ".PNG"));
}

TEST_F(BugReportsTest, KindsTheProgramAnswersWithAPlainMessage)
{
    struct Case
    {
        std::function<void()> Raise;
        QString Shown;
    };
    const Case cases[] = {
        {[] { throw ENetworkError("host not found"); },
         "|An exception occurred in accessing the network and/or Internet: host not found [ENetworkError]"},
        {[] { throw EPensionRangeException("Age must be 50 to 70"); }, "Value out of range|Age must be 50 to 70"},
        {[] { throw EEditValidationError("Enter a date"); }, "Invalid value.|Enter a date"},
        {[] { throw EOutOfResources("no handles"); }, "Insufficient system resources|no handles"},
        {[] { throw EOSError("access denied"); }, "System Error|access denied"},
    };
    for (const Case& c : cases) {
        QStringList shown;
        TExceptionHookContext context;
        context.ShowMessage = [&](const QString& aText, const QString& aCaption) { shown << aCaption + "|" + aText; };
        try {
            c.Raise();
        } catch (const std::exception& e) {
            const auto r = ZARQCrash::HandleException(e, true, false, false, context);
            EXPECT_TRUE(r.Handled) << c.Shown.toStdString();
            EXPECT_TRUE(r.FileName.isEmpty()) << c.Shown.toStdString();
        }
        EXPECT_EQ(shown, QStringList{c.Shown});
    }
}

// ------------------------------------------------------------------ sending

namespace {

class BugReportSendTest : public BugReportsTest
{
protected:
    void SetUp() override
    {
        BugReportsTest::SetUp();
        FServer = std::make_unique<TLoopbackHttpsServer>([this](const TLoopbackHttpsServer::TRequest& aRequest) {
            FBody = aRequest.Body;
            return FAnswer;
        });
        ASSERT_TRUE(FServer->IsListening());
        TSendBugReports::SetServiceURL(FServer->BaseUrl() + "/exceptions");
        TSendBugReports::SetSslConfiguration(FServer->ClientConfiguration());
    }
    void TearDown() override
    {
        TSendBugReports::SetServiceURL({});
        TSendBugReports::SetSslConfiguration(std::nullopt);
        BugReportsTest::TearDown();
    }
    struct TOutcome
    {
        bool Called = false;
        bool Sent = false;
        QString Error;
        QString File;
    };
    TOutcome Send(const QString& aFile, bool aDelete, bool aKeep)
    {
        TOutcome out;
        (new TSendBugReports(aFile, aDelete, aKeep, [&](const QString& aName, bool aSent, TDateTime, const QString& aError) {
            out = {true, aSent, aError, aName};
        }))->Start();
        TLoopbackHttpsServer::WaitFor([&] { return out.Called; });
        return out;
    }
    static QByteArray ReportText()
    {
        return "date/time          : 2026-12-16, 10:11:55, 123\r\nexception class    : EFileError\r\n"
               "exception message  : disk gone\r\nregistered owner   : adviser\r\nclient name        : Ann Lee\r\n"
               "client id          : 42\r\n";
    }

    std::unique_ptr<TLoopbackHttpsServer> FServer;
    TLoopbackHttpsServer::TResponse FAnswer{200, R"({"success":true})"};
    QByteArray FBody;
};

} // namespace

TEST_F(BugReportSendTest, SentReportIsMarkedAndLeavesOutTheClient)
{
    const QString file = TZARQExceptionsHandler::WriteBugReportFiles(ReportText(), "png");
    const TOutcome out = Send(file, false, false);
    ASSERT_TRUE(out.Called);
    EXPECT_TRUE(out.Sent) << out.Error.toStdString();
    EXPECT_EQ(out.File, file.chopped(4));
    const QJsonObject upload = QJsonDocument::fromJson(FBody).object();
    EXPECT_EQ(upload.value("Header").toString(), "disk gone [EFileError]");
    EXPECT_EQ(upload.value("UserName").toString(), "adviser");
    const QByteArray details = QByteArray::fromBase64(upload.value("Details").toString().toLatin1());
    EXPECT_TRUE(details.contains("disk gone"));
    EXPECT_FALSE(details.contains("Ann Lee"));
    EXPECT_FALSE(details.contains("client id"));
    // The screen may show the client: it stays behind too.
    EXPECT_TRUE(upload.value("ScreenShot").toString().isEmpty());
    const QString record = TZARQExceptionsHandler::LogValue(TZARQExceptionsHandler::LoadLog(), "ZARQBugReport00001");
    EXPECT_TRUE(record.startsWith("1,")) << record.toStdString();
    EXPECT_TRUE(QFile::exists(file));
}

TEST_F(BugReportSendTest, KeptClientDataGoesWithTheReport)
{
    const QString file = TZARQExceptionsHandler::WriteBugReportFiles(ReportText(), "png");
    ASSERT_TRUE(Send(file, true, true).Sent);
    const QJsonObject upload = QJsonDocument::fromJson(FBody).object();
    EXPECT_TRUE(QByteArray::fromBase64(upload.value("Details").toString().toLatin1()).contains("Ann Lee"));
    EXPECT_EQ(QByteArray::fromBase64(upload.value("ScreenShot").toString().toLatin1()), "png");
    // Sent and not kept: the files go, the line stays.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(TZARQExceptionsHandler::LogValue(TZARQExceptionsHandler::LoadLog(), "ZARQBugReport00001").startsWith("1,"));
}

// Without client data the client's name and id leave nowhere in the text:
// not in the database's message, not in the program's own, not in the header.
TEST_F(BugReportSendTest, WithoutClientDataNoNameOrIdLeaves)
{
    const QByteArray text = "date/time          : 2026-12-16, 10:11:55, 123\r\nexception class    : EFBConstraintError\r\n"
                            "exception message  : violation of FOREIGN KEY constraint; Problematic key value is "
                            "(\"CLIENT_ID\" = 4242) while saving Lee, Ann\r\n"
                            "registered owner   : adviser\r\nclient name        : Ann Lee\r\nclient id          : 4242\r\n"
                            "spouse name        : Jo Lee\r\n"
                            "call stack         : Unable to locate client file id 4242 (Annual review, 2 of 3)\r\n"
                            "other              : Plan_Id = 77, PERSON_ID=9\r\n";
    const QString file = TZARQExceptionsHandler::WriteBugReportFiles(text, "png");
    ASSERT_TRUE(Send(file, false, false).Sent);
    const QJsonObject upload = QJsonDocument::fromJson(FBody).object();
    const QString details = QString::fromUtf8(QByteArray::fromBase64(upload.value("Details").toString().toLatin1()));
    const QString header = upload.value("Header").toString();
    for (const char* secret : {"4242", "Ann", "Lee", "Jo", "77", "9"}) {
        const QRegularExpression word(QStringLiteral("\\b%1\\b").arg(QLatin1String(secret)));
        EXPECT_FALSE(details.contains(word)) << secret << "\n" << details.toStdString();
        EXPECT_FALSE(header.contains(word)) << secret << "\n" << header.toStdString();
    }
    // What helps support stays: the words around the masks and the adviser.
    EXPECT_TRUE(details.contains("(\"CLIENT_ID\" = [id]) while saving [name], [name]")) << details.toStdString();
    EXPECT_TRUE(details.contains("client file id [id] (Annual review, 2 of 3)")) << details.toStdString();
    EXPECT_TRUE(details.contains("registered owner   : adviser"));
    EXPECT_TRUE(upload.value("ScreenShot").toString().isEmpty());

    // The adviser's say-so sends the picture with the masked text.
    const TZARQExceptionInfo chosen = TSendBugReports::BuildExceptionInfo(file, false, true);
    EXPECT_EQ(chosen.ScreenShot, "png");
    EXPECT_FALSE(chosen.Details.contains("4242"));
}

// The upload set at start-up takes the place of the JSON post: it is handed
// the record the user agreed to, off the sender's thread, and its answer is
// what the log records.
TEST_F(BugReportSendTest, AnUploaderSetAtStartUpSendsInsteadOfThePost)
{
    struct TCase
    {
        const char* Name;
        bool Answer;
        const char* Error;
        bool Sent;
        const char* Logged;
    };
    const TCase cases[] = {
        {"taken", true, "", true, ""},
        {"refused with a reason", false, "service closed", false, "service closed"},
        {"refused without one", false, "", false, "The exceptions service refused the report"},
        {"true with an error text", true, "half stored", false, "half stored"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FBody.clear();
        std::atomic<bool> otherThread{false};
        QByteArray details;
        const Qt::HANDLE main = QThread::currentThreadId();
        TSendBugReports::SetUploader([&, main](const TZARQExceptionInfo& aInfo, QString& aError) {
            otherThread = QThread::currentThreadId() != main;
            details = aInfo.Details;
            aError = QString::fromLatin1(c.Error);
            return c.Answer;
        });
        const QString file = TZARQExceptionsHandler::WriteBugReportFiles(ReportText(), "png");
        const TOutcome out = Send(file, false, false);
        TSendBugReports::SetUploader(nullptr);
        ASSERT_TRUE(out.Called);
        EXPECT_EQ(out.Sent, c.Sent);
        EXPECT_EQ(out.Error, QString::fromLatin1(c.Logged));
        EXPECT_TRUE(otherThread);
        // The masked text, as for the post; and no post was made.
        EXPECT_TRUE(details.contains("disk gone"));
        EXPECT_FALSE(details.contains("Ann Lee"));
        EXPECT_TRUE(FBody.isEmpty());
    }
    EXPECT_FALSE(TSendBugReports::HasUploader());
}

TEST_F(BugReportSendTest, RefusedReportKeepsTheServiceText)
{
    FAnswer = {200, R"({"success":false,"error":"quota, exceeded"})"};
    TZARQExceptionsHandler::WriteBugReportFiles(ReportText(), {});
    // No name: the first unsent report of the log.
    const TOutcome out = Send({}, false, false);
    ASSERT_TRUE(out.Called);
    EXPECT_FALSE(out.Sent);
    EXPECT_EQ(out.Error, "quota, exceeded");
    bool sent = true;
    TDateTime date = 0;
    QString msg;
    TZARQExceptionsHandler::GetValuesFromLogFileRecord(
        TZARQExceptionsHandler::LogValue(TZARQExceptionsHandler::LoadLog(), "ZARQBugReport00001"), sent, date, msg);
    EXPECT_FALSE(sent);
    EXPECT_NEAR(date, DateTime::EncodeDateTime(2026, 12, 16, 10, 11, 55), 1e-6);
    EXPECT_EQ(TextRoutines::URLDecodeText(msg), "quota, exceeded");
}

TEST_F(BugReportSendTest, OnlyHttpsAndOnlyTrustedPeers)
{
    const QString file = TZARQExceptionsHandler::WriteBugReportFiles(ReportText(), {});
    TSendBugReports::SetServiceURL(FServer->BaseUrl().replace("https:", "http:"));
    TOutcome out = Send(file, false, false);
    EXPECT_FALSE(out.Sent);
    EXPECT_TRUE(out.Error.contains("not an https address"));

    // The system's trust store does not know the test certificate.
    TSendBugReports::SetServiceURL(FServer->BaseUrl() + "/exceptions");
    TSendBugReports::SetSslConfiguration(std::nullopt);
    out = Send(file, false, false);
    EXPECT_FALSE(out.Sent);
    EXPECT_EQ(FServer->RequestCount(), 0);
}

// ---------------------------------------------------- fatal ends of a child

namespace {

// Nothing catches it: the exception ends in std::terminate, as one that
// escapes the event loop does.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wterminate"
[[noreturn]] void CrashThrowUncaught() noexcept
{
    throw EFileError("the disk went away");
}
#pragma GCC diagnostic pop

void CrashChild(bool aSignal)
{
    TExceptionHookContext context;
    context.ScreenShot = [] { return QByteArray("\x89PNG picture"); };
    ZARQCrash::InstallCrashHandler(context);
    if (aSignal)
        std::raise(SIGSEGV);
    else
        CrashThrowUncaught();
}

} // namespace

TEST_F(BugReportsTest, FatalEndsInAChildLeaveAReportAndAMessage)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    EXPECT_EXIT(CrashChild(true), ::testing::KilledBySignal(SIGSEGV), "unexpected error: Access violation");
    EXPECT_EXIT(CrashChild(false), ::testing::KilledBySignal(SIGABRT), "unexpected error: the disk went away");

    const auto log = TZARQExceptionsHandler::LoadLog();
    EXPECT_EQ(TZARQExceptionsHandler::LogValue(log, "Index"), "2");
    for (const QString name : {"ZARQBugReport00001", "ZARQBugReport00002"}) {
        EXPECT_TRUE(TZARQExceptionsHandler::LogValue(log, name).startsWith("0,"));
        EXPECT_TRUE(QFile::exists(Folder() + name + ".PNG"));
        QFile text(Folder() + name + ".TXT");
        ASSERT_TRUE(text.open(QIODevice::ReadOnly));
        EXPECT_TRUE(text.readAll().contains("exception message"));
    }
}
