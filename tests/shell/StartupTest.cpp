#include "ShellTestEnvironment.h"
#include "../clients/import/XlsxFixture.h"

#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/registry/DataConnSettings.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "shell/AgentAccounts.h"
#include "shell/OneInstanceApp.h"
#include "shell/ShellStartup.h"
#include "shell/SplashScreen.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <gtest/gtest.h>

namespace {

// The program's environment with its home, settings and data folders below
// aHome, on the offscreen platform.
QProcessEnvironment ProgramEnvironment(const QString& aHome)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"}) {
        const QString path = QDir(aHome).filePath(QString::fromLatin1(var).toLower());
        QDir().mkpath(path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        env.insert(QString::fromLatin1(var), path);
    }
    env.insert("QT_QPA_PLATFORM", "offscreen");
    return env;
}

// Where the program started with this data folder keeps its client database.
QString ProgramClientDBPath(const QString& aDataHome)
{
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    const QString org = QCoreApplication::organizationName();
    const QString app = QCoreApplication::applicationName();
    qputenv("XDG_DATA_HOME", aDataHome.toLocal8Bit());
    QCoreApplication::setOrganizationName(QStringLiteral("Marrowind, Inc."));
    QCoreApplication::setApplicationName(QStringLiteral("ZARQ"));
    const QString path = TBaseDBConnSettings::DefaultClientDBName();
    QCoreApplication::setOrganizationName(org);
    QCoreApplication::setApplicationName(app);
    qputenv("XDG_DATA_HOME", saved);
    return path;
}

// The started program opens its database embedded, so the test does too.
TFBConnectParams ProgramDBParams(const QString& aDatabase)
{
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = aDatabase;
    return p;
}

int ProgramClientCount(const QString& aDatabase)
{
    TDBAccess db;
    db.SetConnectParams(ProgramDBParams(aDatabase));
    db.Connect();
    if (!db.Connected())
        return -1;
    int n = -1;
    {
        auto tx = db.CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select count(*) from ClientInfo"));
        q.Open();
        n = int(q.Field(0).AsInteger());
        q.Close();
        tx->Commit();
    }
    db.Disconnect();
    return n;
}

// Without them every analysis the program runs has no retirement need.
TEST(ProgramRegistrationTest, TheStartUpRegistersTheRetirementNeedModels)
{
    EXPECT_TRUE(ShellNeedModelsRegisteredAtStart());
}

TEST(OneInstanceTest, ALaterStartIsRefusedAndAsksTheFirstToComeForward)
{
    const QString name = QStringLiteral("zarq-test-") + QUuid::createUuid().toString(QUuid::Id128);
    TqmtOneInstanceApp first(name);
    int activations = 0;
    first.OnActivateRequest = [&activations] { ++activations; };
    ASSERT_TRUE(first.Acquire());

    TqmtOneInstanceApp second(name);
    EXPECT_FALSE(second.Acquire());
    EXPECT_TRUE(QTest::qWaitFor([&activations] { return activations == 1; }, 5000));

    // Another name (another user or settings home) is not blocked.
    TqmtOneInstanceApp other(name + QStringLiteral("-other"));
    EXPECT_TRUE(other.Acquire());
}

TEST(OneInstanceTest, ASocketLeftByAProgramThatDiedDoesNotBlock)
{
    const QString name = QStringLiteral("zarq-test-") + QUuid::createUuid().toString(QUuid::Id128);
    {
        // A stale socket file: a server that stops answering without removing it.
        QLocalServer stale;
        stale.setSocketOptions(QLocalServer::UserAccessOption);
        ASSERT_TRUE(stale.listen(name));
        const QString file = stale.fullServerName();
        stale.close();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)); // leave a file where the socket was
    }
    TqmtOneInstanceApp fresh(name);
    EXPECT_TRUE(fresh.Acquire());
}

TEST(OneInstanceTest, TheNameIsPerUserAndSettingsHome)
{
    const QString a = TqmtOneInstanceApp::ServerName();
    EXPECT_TRUE(a.startsWith("APPLICATION-ZARQ-"));
    EXPECT_EQ(a, TqmtOneInstanceApp::ServerName());
    const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", QByteArray(saved + "/elsewhere"));
    EXPECT_NE(TqmtOneInstanceApp::ServerName(), a);
    qputenv("XDG_CONFIG_HOME", saved);
}

TEST(OneInstanceTest, TheProgramStartedTwiceEndsTheSecondWithCodeTwo)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment env = ProgramEnvironment(home.path());
    QProcess first;
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(ZARQ_PROGRAM_PATH), {});
    ASSERT_TRUE(first.waitForStarted(10000));
    // The first start listens before it does anything slow.
    QTest::qWait(1500);

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(ZARQ_PROGRAM_PATH), {});
    ASSERT_TRUE(second.waitForFinished(20000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 2);
    EXPECT_EQ(first.state(), QProcess::Running);

    // A termination request ends the first start cleanly, even while it
    // builds its database or waits in a dialog.
    first.terminate();
    const bool ended = first.waitForFinished(90000);
    if (!ended) {
        first.kill();
        first.waitForFinished(5000);
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
}

// Exit ends the process, also after a client was deleted: the program starts
// on a database of three clients, the driver deletes the two that are not
// open through the back-stage command and presses "Exit".
TEST(ProgramExitTest, ExitAfterDeletingAClientEndsTheProcess)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = ProgramEnvironment(home.path());
    const QString database = ProgramClientDBPath(env.value(QStringLiteral("XDG_DATA_HOME")));
    QDir().mkpath(QFileInfo(database).absolutePath());
    ASSERT_TRUE(QFile::copy(ShellCopyClientDB(QStringLiteral("exit/ZARQClientData.FDB")), database));
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        TDBAccess db;
        db.SetConnectParams(ProgramDBParams(database));
        db.Connect();
        ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
        // An adviser without a password is logged in without a dialog.
        const int agent = AgentAccounts::CreateAdministrator(db, QStringLiteral("Default"), QString());
        auto tx = db.CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into ClientInfo (FirstName, LastName, Agent_Id, Encrypted) values (:f, 'Leaving', :a, 'F')"));
        for (const char* first : {"Early", "Late", "Staying"}) {
            q.ParamByName(QStringLiteral("f")).SetString(QString::fromLatin1(first));
            q.ParamByName(QStringLiteral("a")).SetInteger(agent);
            q.Execute();
        }
        tx->Commit();
        db.Disconnect();
    }
    ASSERT_EQ(ProgramClientCount(database), 3);

    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(ZARQ_PROGRAM_DRIVER_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("zarqdriver"));
    // ZARQ_SCREENSHOT_DIR: on the test's own display, a picture of every box answered.
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty() && qEnvironmentVariableIsSet("DISPLAY")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZARQ_DRIVER_SHOTS"), shots);
        env.insert(QStringLiteral("ZARQ_DRIVER_PAUSE_MS"), QStringLiteral("1500"));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZARQ_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const bool ended = program.waitForFinished(150000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(ended) << "the process is still running after Exit:\n" << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("zarq-driver: exit"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("progress window is still open"))) << log.toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // Both clients that were not open are gone; the open one stays.
    EXPECT_EQ(ProgramClientCount(database), 1);
}

// The census import walked in the running program: the driver opens the
// wizard from the back-stage "Other" view, fills each page and imports.
// The same three employees as delimited text and as the first of three sheets.
class ProgramCensusImportTest : public ::testing::TestWithParam<const char*>
{
};

INSTANTIATE_TEST_SUITE_P(Files, ProgramCensusImportTest, ::testing::Values("census.csv", "census.xlsx"));

static void WriteCensus(const QString& aFileName)
{
    if (!aFileName.endsWith(QLatin1String(".xlsx"))) {
        QFile f(aFileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("FirstName,LastName,SSN,DOB,Income,Pay Per Year\r\n"
                "Ann,Alder,123-45-6789,03/14/1975,3010.00,26\r\n"
                "Ben,\"Birch, Jr.\",234-56-7890,11/02/1968,4200.50,24\r\n"
                "Cy,Cedar,345-67-8901,07/30/1980,2500.00,12\r\n");
        return;
    }
    const auto text = [](const char* aCell, const char* aText) {
        return QByteArray("<c r=\"") + aCell + "\" t=\"inlineStr\"><is><t>" + aText + "</t></is></c>";
    };
    const auto number = [](const char* aCell, const char* aValue) { return QByteArray("<c r=\"") + aCell + "\"><v>" + aValue + "</v></c>"; };
    QByteArray rows = "<row r=\"1\">" + text("A1", "FirstName") + text("B1", "LastName") + text("C1", "SSN") + text("D1", "DOB") +
                      text("E1", "Income") + text("F1", "Pay Per Year") + "</row>";
    const char* const people[][6] = {{"Ann", "Alder", "123-45-6789", "03/14/1975", "3010", "26"},
                                     {"Ben", "Birch, Jr.", "234-56-7890", "11/02/1968", "4200.5", "24"},
                                     {"Cy", "Cedar", "345-67-8901", "07/30/1980", "2500", "12"}};
    for (int r = 0; r < 3; ++r) {
        const QByteArray n = QByteArray::number(r + 2);
        const auto cell = [&n](char aColumn) { return QByteArray(1, aColumn) + n; };
        rows += "<row r=\"" + n + "\">";
        for (int c = 0; c < 4; ++c)
            rows += text(cell(char('A' + c)).constData(), people[r][c]);
        rows += number(cell('E').constData(), people[r][4]) + number(cell('F').constData(), people[r][5]) + "</row>";
    }
    WriteXlsx(aFileName, {{"Employees", rows}, {"Plans", ""}, {"Notes", ""}}, QByteArray());
}

TEST_P(ProgramCensusImportTest, TheWizardImportsACensusFileInTheRunningProgram)
{
    const bool book = QLatin1String(GetParam()).endsWith(QLatin1String(".xlsx"));
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment env = ProgramEnvironment(home.path());
    const QString database = ProgramClientDBPath(env.value(QStringLiteral("XDG_DATA_HOME")));
    QDir().mkpath(QFileInfo(database).absolutePath());
    ASSERT_TRUE(QFile::copy(ShellCopyClientDB(QStringLiteral("census/ZARQClientData.FDB")), database));
    QFile::setPermissions(database, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    int agent = 0;
    {
        TDBAccess db;
        db.SetConnectParams(ProgramDBParams(database));
        db.Connect();
        ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
        agent = AgentAccounts::CreateAdministrator(db, QStringLiteral("Default"), QString());
        // The employer file the census belongs to.
        const int employer = static_cast<int>(db.GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        auto tx = db.CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, 'Lakeside Schools')"));
        q.ParamByName(QStringLiteral("id")).SetInteger(employer);
        q.Execute();
        tx->Commit();
        TdmEmployer employers(db);
        TEmployer er;
        employers.LoadEmployer(employer, er);
        er.SetPayPerYear(26);
        employers.SaveEmployer(er);
        db.Disconnect();
    }
    const QString census = QDir(home.path()).filePath(QLatin1String(GetParam()));
    WriteCensus(census);
    env.insert(QStringLiteral("QT_PLUGIN_PATH"), QStringLiteral(ZARQ_PROGRAM_DRIVER_PLUGINS));
    env.insert(QStringLiteral("QT_QPA_GENERIC_PLUGINS"), QStringLiteral("zarqdriver"));
    env.insert(QStringLiteral("ZARQ_DRIVER_SCENARIO"), QStringLiteral("census-import"));
    env.insert(QStringLiteral("ZARQ_DRIVER_CENSUS"), census);
    env.insert(QStringLiteral("ZARQ_DRIVER_LOAD"), QStringLiteral("Cedar"));
    // ZARQ_SCREENSHOT_DIR: on the test's own display, a picture of every page.
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty() && qEnvironmentVariableIsSet("DISPLAY")) {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("ZARQ_DRIVER_SHOTS"), shots);
        env.insert(QStringLiteral("ZARQ_DRIVER_PAUSE_MS"), QStringLiteral("1500"));
    }
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(QStringLiteral(ZARQ_PROGRAM_PATH), {});
    ASSERT_TRUE(program.waitForStarted(10000));
    const bool ended = program.waitForFinished(150000);
    if (!ended) {
        program.kill();
        program.waitForFinished(5000);
    }
    const QString log = QString::fromLocal8Bit(program.readAllStandardError());
    ASSERT_TRUE(ended) << log.toStdString();
    EXPECT_EQ(program.exitCode(), 0) << log.toStdString();
    // Every page was passed with Next, the spreadsheet-only ones not shown.
    for (const char* page : {"Welcome", "File Type", "File Name", "Data Formats", "Employer File", "Field Associations",
                             "Data Options", "Default Values", "Preview Data", "Group Name", "Import Action"})
        EXPECT_TRUE(log.contains(QStringLiteral("zarq-driver: page: ") + QLatin1String(page))) << page << "\n" << log.toStdString();
    // A workbook has no text settings to give.
    EXPECT_EQ(log.contains(QStringLiteral("zarq-driver: page: Text File Settings")), !book) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("stuck on"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("zarq-driver: log: Data imported into database.  There are no messages from importing data.")))
        << log.toStdString();
    // One of them opened through the shell's load window.
    EXPECT_TRUE(log.contains(QStringLiteral("zarq-driver: loaded: Cy Cedar  ["))) << log.toStdString();

    TDBAccess db;
    db.SetConnectParams(ProgramDBParams(database));
    db.Connect();
    ASSERT_TRUE(db.Connected());
    auto tx = db.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select c.LastName, c.SSN, c.Agent_Id, y.Income from ClientInfo c join PersonInfo p on "
                                       "p.Client_Id = c.Client_Id join PaycheckInfo y on y.Person_Id = p.Person_Id order by c.LastName"));
    QStringList rows;
    for (q.Open(); !q.Eof(); q.Next()) {
        EXPECT_EQ(q.Field(2).AsInteger(), agent) << "the importing adviser's clients";
        rows << QStringLiteral("%1 %2 %3").arg(q.Field(0).AsString().trimmed(), q.Field(1).AsString().trimmed(),
                                               QString::number(q.Field(3).AsCurrency().ToDouble(), 'f', 2));
    }
    tx->Commit();
    EXPECT_EQ(rows, (QStringList{"Alder 123-45-6789 3010.00", "Birch, Jr. 234-56-7890 4200.50", "Cedar 345-67-8901 2500.00"}));
}

TEST(StartupTest, TheCommandLineListingNumbersEveryArgument)
{
    EXPECT_EQ(CommandLineListing({"/opt/zarq", "a", "b"}), "0) /opt/zarq\r\n1) a\r\n2) b");
    EXPECT_EQ(CommandLineListing({"/opt/zarq"}), "0) /opt/zarq");
    EXPECT_EQ(CommandLineListing({}), "");
}

TEST(SplashScreenTest, TheFadeOutTakesSixtyFourStepsThenTheWindowGoes)
{
    auto* splash = new TfrmSplashScreen;
    SetSplashScreen(splash);
    EXPECT_EQ(splash->Status(), "Loading...");
    splash->ShowStatus("Connecting to Database");
    EXPECT_EQ(splash->Status(), "Connecting to Database");
    splash->show();
    QSignalSpy gone(splash, &QObject::destroyed);
    splash->AlphaBlendClose();
    int steps = 0;
    while (frmSplashScreen() && splash->BlendValue() > 0 && steps < 100) {
        splash->AlphaBlendStep();
        ++steps;
    }
    EXPECT_EQ(steps, 64);
    EXPECT_EQ(frmSplashScreen(), nullptr);
    EXPECT_TRUE(gone.count() == 1 || gone.wait(2000));
}

TEST(SplashScreenTest, AClickClosesItAtOnceAndLaterStatusGoesNowhere)
{
    auto* splash = new TfrmSplashScreen;
    SetSplashScreen(splash);
    splash->show();
    QSignalSpy gone(splash, &QObject::destroyed);
    QTest::mouseClick(splash, Qt::LeftButton);
    EXPECT_EQ(frmSplashScreen(), nullptr);
    EXPECT_TRUE(gone.count() == 1 || gone.wait(2000));
    // A missing picture resource falls back to the built-in one.
    EXPECT_FALSE(TfrmSplashScreen::LoadSplashPicture("NO_SUCH_PICTURE.png").isNull());
}

} // namespace
