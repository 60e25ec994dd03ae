#include "../ShellTestEnvironment.h"
#include "../../support/LoopbackHttpsServer.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupUpdates.h"
#include "foundation/settings/ToolsSetup.h"
#include "foundation/types/MemIniFile.h"
#include "platform/crash/BugReportSender.h"
#include "platform/firebird/FBStatement.h"
#include "platform/crash/BugReports.h"
#include "engine/script/TaxScriptEngine.h"
#include "model/plans/definitions/CustomPensionCalcs.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/script/ScriptLog.h"
#include "platform/update/ZARQUpdate.h"
#include "shell/services/AboutZARQ.h"
#include "shell/services/BugReportsForm.h"
#include "shell/services/OtherBackStageView.h"
#include "shell/services/ScriptLogForm.h"
#include "shell/services/SetupSystemBugReporting.h"
#include "shell/services/SetupUpdatesForm.h"
#include "shell/services/ToolsEditor.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "shell/services/ZARQUpdater.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <map>

namespace {

class ServicesBugReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TZARQExceptionsHandler::SetBugRptPath(FDir.filePath("Bug Reports"));
    }
    void TearDown() override { TZARQExceptionsHandler::SetBugRptPath({}); }
    static QByteArray Picture()
    {
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(Qt::red);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    static QString Report(const QString& aMessage, const QByteArray& aPicture = Picture())
    {
        return TZARQExceptionsHandler::WriteBugReportFiles(
            ("date/time          : 2026-12-16, 10:11:55, 1\r\nexception class    : EFileError\r\nexception message  : " + aMessage + "\r\n").toUtf8(),
            aPicture);
    }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(ServicesBugReportsTest, ViewerListsShowsAndDeletes)
{
    Report("first");
    Report("second", {});
    TfrmBugReports viewer;
    viewer.LoadList();
    ASSERT_EQ(viewer.Grid()->rowCount(), 2);
    EXPECT_EQ(viewer.Grid()->item(0, TfrmBugReports::colSent)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(viewer.ReportMemo()->toPlainText().contains("first"));
    EXPECT_TRUE(viewer.TextNotFound()->isHidden());
    EXPECT_TRUE(viewer.ImageNotFound()->isHidden());
    EXPECT_FALSE(viewer.ImageLabel()->pixmap().isNull());

    viewer.Grid()->setCurrentCell(1, 0);
    EXPECT_TRUE(viewer.ReportMemo()->toPlainText().contains("second"));
    EXPECT_FALSE(viewer.ImageNotFound()->isHidden());

    // Deleting the last row focuses the new last row.
    viewer.DeleteReport();
    ASSERT_EQ(viewer.Grid()->rowCount(), 1);
    EXPECT_EQ(viewer.Grid()->currentRow(), 0);
    EXPECT_FALSE(QFile::exists(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00002.TXT"));
    viewer.DeleteReport();
    EXPECT_EQ(viewer.Grid()->rowCount(), 0);
    EXPECT_FALSE(viewer.SendButton()->isEnabled());
    EXPECT_FALSE(viewer.DeleteAllButton()->isEnabled());
    EXPECT_FALSE(viewer.TextNotFound()->isHidden());
    EXPECT_FALSE(viewer.ImageNotFound()->isHidden());
}

TEST_F(ServicesBugReportsTest, DeleteAllTakesTheLogAndNumbersStartAgain)
{
    Report("a");
    Report("b");
    TfrmBugReports viewer;
    viewer.LoadList();
    viewer.Ask = [](const QString&, const QString&) { return QMessageBox::Cancel; };
    viewer.DeleteAll();
    EXPECT_EQ(viewer.Grid()->rowCount(), 2);
    viewer.Ask = [](const QString& aText, const QString&) {
        EXPECT_EQ(aText, "Confirm to delete all bug reports.");
        return QMessageBox::Ok;
    };
    viewer.DeleteAll();
    EXPECT_EQ(viewer.Grid()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(TZARQExceptionsHandler::GetBugRptLogFileName()));
    EXPECT_TRUE(Report("c").endsWith("ZARQBugReport00001.TXT"));
}

TEST_F(ServicesBugReportsTest, DeleteAllLeavesOtherFilesOfTheFolder)
{
    Report("a");
    const QString folder = TZARQExceptionsHandler::GeBugRptPath();
    const QStringList others = {"notes.txt", "holiday.PNG", "ZARQBugReport1.TXT", "ZARQBugReport00001.TXT.bak"};
    for (const QString& name : others) {
        QFile file(folder + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    TfrmBugReports viewer;
    viewer.Ask = [](const QString&, const QString&) { return QMessageBox::Ok; };
    viewer.LoadList();
    viewer.DeleteAll();
    EXPECT_EQ(viewer.Grid()->rowCount(), 0);
    EXPECT_FALSE(QFile::exists(folder + "ZARQBugReport00001.TXT"));
    EXPECT_FALSE(QFile::exists(folder + "ZARQBugReport00001.PNG"));
    for (const QString& name : others)
        EXPECT_TRUE(QFile::exists(folder + name)) << name.toStdString();
}

TEST_F(ServicesBugReportsTest, ViewerSendsToTheServiceAndShowsTheOutcome)
{
    QByteArray answer = R"({"success":false,"error":"try later, please"})";
    TLoopbackHttpsServer server([&](const TLoopbackHttpsServer::TRequest&) { return TLoopbackHttpsServer::TResponse{200, answer}; });
    ASSERT_TRUE(server.IsListening());
    TSendBugReports::SetServiceURL(server.BaseUrl() + "/exceptions");
    TSendBugReports::SetSslConfiguration(server.ClientConfiguration());
    Report("boom");
    TfrmBugReports viewer;
    viewer.LoadList();
    viewer.SendReport();
    QTableWidget* grid = viewer.Grid();
    EXPECT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !grid->item(0, TfrmBugReports::colException)->text().isEmpty(); }));
    EXPECT_EQ(grid->item(0, TfrmBugReports::colException)->text(), "try later, please");
    EXPECT_EQ(grid->item(0, TfrmBugReports::colSent)->checkState(), Qt::Unchecked);

    answer = R"({"success":true})";
    viewer.SendReport();
    EXPECT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return grid->item(0, TfrmBugReports::colSent)->checkState() == Qt::Checked; }));
    EXPECT_TRUE(grid->item(0, TfrmBugReports::colException)->text().isEmpty());
    // The viewer's send keeps the files; a reload reads the same state.
    TfrmBugReports again;
    again.LoadList();
    EXPECT_EQ(again.Grid()->item(0, TfrmBugReports::colSent)->checkState(), Qt::Checked);
    EXPECT_TRUE(QFile::exists(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00001.TXT"));
    TSendBugReports::SetServiceURL({});
    TSendBugReports::SetSslConfiguration(std::nullopt);
}

TEST_F(ServicesBugReportsTest, SettingsPageEditsTheBugReportSettings)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SaveBugReports = false;
    ini.BugReportDays = 12;
    ini.BugReportAction = braAutomaticallySend;
    TfrmSetupSystemBugReporting page;
    page.LoadSettings();
    EXPECT_FALSE(page.DaysSpin()->isEnabled());
    EXPECT_EQ(page.ActionCombo()->currentText(), "Send Automatically");
    page.SaveCheck()->setChecked(true);
    EXPECT_TRUE(page.DaysSpin()->isEnabled());
    page.DaysSpin()->setValue(45);
    page.ActionCombo()->setCurrentIndex(0);
    page.SaveSettings();
    EXPECT_TRUE(ini.SaveBugReports);
    EXPECT_EQ(ini.BugReportDays, 45);
    EXPECT_EQ(ini.BugReportAction, braDoNotSend);
    bool shown = false;
    page.ShowViewer = [&](TfrmBugReports&) { shown = true; };
    page.ViewBugReportLog();
    EXPECT_TRUE(shown);
}

TEST_F(ServicesBugReportsTest, UnhandledExceptionLeavesAReportAndTheProgramsMessage)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SaveBugReports = true;
    ini.BugReportAction = braDoNotSend;
    QStringList shown;
    ZARQExceptions::SetShowMessage([&](const QString& aText, const QString& aCaption) { shown << aCaption + "|" + aText; });
    QWidget window;
    window.resize(120, 80);
    window.show();
    ZARQExceptions::HandleException(EFileError("the disk went away"));
    ZARQExceptions::SetShowMessage({});
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].startsWith("ZARQ Error|the disk went away")) << shown[0].toStdString();
    QFile text(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00001.TXT");
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QByteArray report = text.readAll();
    EXPECT_TRUE(report.contains("the disk went away"));
    EXPECT_TRUE(report.contains("program"));
    EXPECT_FALSE(report.contains("Remote DB")); // no connection settings
    QImage picture;
    EXPECT_TRUE(picture.load(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00001.PNG"));
    EXPECT_GE(picture.width(), 120);
}

TEST_F(ServicesBugReportsTest, ConsentSendsTheKeptReportWithoutWritingASecond)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SaveBugReports = true;
    ini.BugReportAction = braPrompt;
    QStringList shown;
    int asked = 0;
    ZARQExceptions::SetShowMessage([&](const QString& aText, const QString& aCaption) { shown << aCaption + "|" + aText; });
    ZARQExceptions::SetAskToSend([&](const QString&) { return ++asked > 0; });
    ZARQExceptions::HandleException(EFileError("the disk went away"));
    // The send's outcome arrives later; it must not reach a later test's event loop.
    TZARQExceptionsHandler::WaitForWorkers();
    QTest::qWait(200);
    ZARQExceptions::SetAskToSend({});
    ZARQExceptions::SetShowMessage({});
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00001.TXT"));
    EXPECT_FALSE(QFile::exists(TZARQExceptionsHandler::GeBugRptPath() + "ZARQBugReport00002.TXT"))
        << "one error, one report";
}

// ---------------------------------------------------------------- updater

TEST(ServicesUpdaterTest, OffersVerifiesAndRunsTheInstaller)
{
    std::map<QByteArray, QByteArray> files;
    TLoopbackHttpsServer server([&](const TLoopbackHttpsServer::TRequest& aRequest) {
        const auto it = files.find(aRequest.Path);
        return it == files.end() ? TLoopbackHttpsServer::TResponse{404, {}} : TLoopbackHttpsServer::TResponse{200, it->second};
    });
    ASSERT_TRUE(server.IsListening());
    UpdateSettings::SetBaseURL(server.BaseUrl() + "/u/");
    UpdateSettings::SetPublicKey({});
    TBaseZARQUpdate::SetSslConfiguration(server.ClientConfiguration());
    const QByteArray installer(30000, 'x');
    auto publish = [&](const QByteArray& aHash) {
        files["/u/" + UpdateSettings::InfoFileName().toUtf8()] =
            "[update]\nVersion=99.0\nFile=ZARQSetup.EXE\nSHA256=" + aHash + "\n[states]\n46011 ALL\n";
        files["/u/ZARQSetup.EXE"] = installer;
    };
    publish(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex());

    TfrmZARQUpdater updater;
    int shown = 0;
    updater.ShowResult = [&](TfrmZARQUpdater&) { ++shown; };
    QString started;
    bool disconnected = false, ended = false;
    updater.StartInstaller = [&](const QString& aFile) {
        started = aFile;
        return true;
    };
    updater.OnDisconnectData = [&] { disconnected = true; };
    updater.EndProgram = [&] { ended = true; };
    updater.Ask = [](const QString&, QMessageBox::Icon, QMessageBox::StandardButtons) { return QMessageBox::Yes; };
    updater.PrepareCheck = [](TCheckForZARQUpdate& aCheck) {
        aCheck.AppDay = 46010;
        aCheck.AppVersion = "1.0";
    };
    updater.CheckForUpdates(true);
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return updater.CheckFinished(); }));
    EXPECT_EQ(updater.StatusText(), "There is a new version of ZARQ");
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(updater.DownloadButton()->isHidden());

    // Without a signing key: where the release is, and no download on the server's word.
    EXPECT_FALSE(updater.ManualNote()->isHidden());
    EXPECT_EQ(updater.ManualNote()->text(), UpdateSettings::ManualUpdateNote("99.0", server.BaseUrl() + "/u/ZARQSetup.EXE"));
    EXPECT_FALSE(updater.DownloadButton()->isEnabled());
    updater.DownloadUpdate();
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !updater.Busy(); }));
    EXPECT_TRUE(updater.RunInstallerButton()->isHidden());
    EXPECT_TRUE(updater.InstallerFile().isEmpty());
    updater.RunInstaller();
    EXPECT_TRUE(started.isEmpty());

    // The installer's hash as published elsewhere lets it be downloaded, checked and run.
    updater.TrustedHashEdit()->setText(QString::fromLatin1(QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(updater.DownloadButton()->isEnabled());
    updater.DownloadUpdate();
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !updater.Busy(); }));
    EXPECT_EQ(updater.StatusText(), "Update downloaded and ready to install.");
    EXPECT_FALSE(updater.RunInstallerButton()->isHidden());
    updater.RunInstaller();
    EXPECT_TRUE(disconnected);
    EXPECT_TRUE(ended);
    EXPECT_EQ(started, updater.InstallerFile());

    // An installer that differs from the hash published elsewhere is refused,
    // whatever its own server says of it.
    TfrmZARQUpdater refused;
    refused.ShowResult = [](TfrmZARQUpdater&) {};
    refused.Ask = updater.Ask;
    refused.PrepareCheck = updater.PrepareCheck;
    refused.CheckForUpdates(true);
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return refused.CheckFinished(); }));
    refused.TrustedHashEdit()->setText(QString(64, '0'));
    refused.DownloadUpdate();
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !refused.Busy(); }));
    EXPECT_TRUE(refused.RunInstallerButton()->isHidden());
    EXPECT_FALSE(refused.ErrorGrid()->isHidden());
    EXPECT_TRUE(refused.ErrorGrid()->item(0, 1)->text().contains("SHA-256"));
    EXPECT_FALSE(refused.DownloadButton()->isHidden());

    TBaseZARQUpdate::SetSslConfiguration(std::nullopt);
    UpdateSettings::SetBaseURL(QString());
}

// ---------------------------------------------------------------- about

TEST(ServicesAboutTest, ShowsProgramSystemAndDatabaseVersions)
{
    ShellUseClientDB(ShellCopyClientDB("about/ZARQClientData.FDB"));
    TDBAccess db; // the process-wide one while it lives
    db.SetConnectParams([] {
        TFBConnectParams p = ClientDB::DefaultParams();
        p.Database = INIFileConfig().ConnSettings().DBLocal().ClientDB();
        return p;
    }());
    db.Connect();
    ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
    {
        auto tx = db.CreateTransaction(false);
        TFBStatement add(*tx, "insert into APPVERSIONLOG (APPVERSION, EXE_DATE, APP_TYPE) values (:v, :d, :t)");
        for (const char* version : {"1.0.0.1", "1.0.0.2"}) {
            add.ParamByName("v").SetString(version);
            add.ParamByName("d").SetDateTime(46000.5);
            add.ParamByName("t").SetString("Tarrow");
            add.Execute();
        }
        tx->Commit();
    }

    TfrmAboutZARQ about;
    EXPECT_EQ(about.Value("Product Name"), "Pending...");
    about.UpdateControls();
    EXPECT_EQ(about.Value("Product Name"), "The Zarq Planning Suite");
    EXPECT_FALSE(about.Value("Operating System").isEmpty());
    EXPECT_NE(about.Value("Operating System"), "Pending...");
    EXPECT_EQ(about.Value("Monitor Information"), TfrmAboutZARQ::MonitorText());
    EXPECT_TRUE(about.CommandLine()->toPlainText().startsWith("#0: "));
    about.SetDBInfo("On-disk structure: " + db.DatabaseODSVersion());
    EXPECT_EQ(about.findChild<QLabel*>("lliDBInfo")->text(), "On-disk structure: " + db.DatabaseODSVersion());

    EXPECT_EQ(about.VersionHistory()->rowCount(), 0);
    about.SetGroupExpanded("&Version History", true);
    // The connection logged its own row before ours.
    ASSERT_GE(about.VersionHistory()->rowCount(), 2);
    EXPECT_EQ(about.VersionHistory()->item(0, 1)->text(), "1.0.0.2"); // newest first
    EXPECT_EQ(about.VersionHistory()->item(0, 3)->text(), "Tarrow");
    db.Disconnect();
}

// ---------------------------------------------------------------- tools

TEST(ServicesToolsTest, EditorRoundTripsThroughTheToolsSettings)
{
    TToolsSetup& tools = Config().Get<TToolsSetup>("Tools");
    tools.Tools().Clear();
    TToolFolder& office = tools.Tools().AddFolder("Office");
    office.AddProgram("Shell", "/bin/sh", "/bin");
    tools.Tools().AddSysDir("Temp", "/tmp");

    {
        // Cancel: the stored tree stays as it was.
        TfrmToolsEditor editor;
        editor.LoadTools();
        editor.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
        editor.DeleteFocused();
        EXPECT_EQ(editor.WorkingCopy().Count(), 1);
        EXPECT_EQ(tools.Tools().Count(), 2);
    }

    TfrmToolsEditor editor;
    editor.LoadTools();
    ASSERT_EQ(editor.Tree()->topLevelItemCount(), 2);
    // A program added while a program inside a folder is focused goes into that folder.
    editor.FocusItem(&editor.WorkingCopy().Items(0));
    editor.Tree()->setCurrentItem(editor.Tree()->topLevelItem(0)->child(0));
    editor.EditValues = [](TToolsItemType aKind, TToolItemValues& aValues) {
        EXPECT_EQ(aKind, titProgram);
        aValues = {"Gone", "/no/such/program", "/no", {}};
        return true;
    };
    editor.AddProgram();
    ASSERT_EQ(static_cast<TToolFolder&>(editor.WorkingCopy().Items(0)).Count(), 2);
    EXPECT_TRUE(editor.Button("btnRemoveUnused")->isEnabled());

    QString asked;
    editor.Ask = [&](const QString& aText, const QString&) {
        asked = aText;
        return QMessageBox::No;
    };
    editor.RemoveUnusedTools();
    EXPECT_EQ(asked, "This will delete the ununsed tool. Continue?");
    // The folder has children: its deletion asks, and No keeps it.
    editor.Tree()->setCurrentItem(editor.Tree()->topLevelItem(0));
    editor.DeleteFocused();
    EXPECT_EQ(editor.WorkingCopy().Count(), 2);
    editor.Tree()->setCurrentItem(editor.Tree()->topLevelItem(1));
    editor.MoveUp();
    EXPECT_EQ(editor.WorkingCopy().Items(0).Title(), "Temp");
    editor.SaveTools();

    TMemIniFile ini;
    tools.SaveSettings(ini);
    TToolsSetup loaded;
    loaded.LoadSettings(ini);
    ASSERT_EQ(loaded.Tools().Count(), 2);
    EXPECT_EQ(loaded.Tools().Items(0).Title(), "Temp");
    const auto& folder = static_cast<const TToolFolder&>(loaded.Tools().Items(1));
    ASSERT_EQ(folder.Count(), 2);
    EXPECT_EQ(static_cast<const TToolProgram&>(folder.Items(1)).ProgramName, "/no/such/program");
    tools.Tools().Clear();
}

TEST(ServicesOtherPageTest, ListsToolsAndFollowsTheDatabase)
{
    TToolsSetup& tools = Config().Get<TToolsSetup>("Tools");
    tools.Tools().Clear();
    tools.Tools().AddProgram("Shell", "/bin/sh", "/bin");
    tools.Tools().AddProgram("Gone", "/no/such/program", "/no");
    TframeOtherBackStageView other;
    other.BackupRestoreEnabled = false;
    other.UpdateDisplay();
    EXPECT_FALSE(other.BackupButton()->isEnabled());
    EXPECT_FALSE(other.NotLocalNote()->isHidden());
    EXPECT_TRUE(other.UpdateGroup()->isHidden());
    const QList<QLabel*> links = other.ToolsList()->findChildren<QLabel*>();
    ASSERT_EQ(links.size(), 2);
    EXPECT_TRUE(links[0]->isEnabled());
    EXPECT_FALSE(links[1]->isEnabled()); // listed, but its program is missing

    other.DatabaseUpdateNeeded = [](QString& aInfo) {
        aInfo = "The database needs an update.";
        return true;
    };
    other.UpdateDisplay();
    EXPECT_FALSE(other.UpdateGroup()->isHidden());
    tools.Tools().Clear();
}

TEST(ServicesOtherPageTest, UpdateDatabaseRunsOnlyWhereItIsAllowed)
{
    TframeOtherBackStageView other;
    int runs = 0;
    other.OnUpdateDatabase = [&] {
        EXPECT_FALSE(other.UpdateGroup()->isEnabled());  // no second click while it runs
        ++runs;
    };
    other.DatabaseUpdateNeeded = [](QString& aInfo) {
        aInfo = "The database is on a server: an administrator must update it there.";
        return true;
    };
    other.UpdateDisplay();
    EXPECT_FALSE(other.UpdateButton()->isEnabled());
    other.DatabaseUpdateAllowed = [] { return true; };
    other.UpdateDisplay();
    ASSERT_TRUE(other.UpdateButton()->isEnabled());
    other.UpdateButton()->click();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(other.UpdateGroup()->isEnabled());
}

TEST(ServicesSupportPageTest, ShowsTheGettingStartedDocumentOnlyWhenItIsAPdf)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath("guide.PDF");
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        painter.drawText(100, 100, "Getting started");
    }
    const QString notPdf = dir.filePath("fake.PDF");
    {
        QFile f(notPdf);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a pdf");
    }
    TframeZARQSupport support;
    EXPECT_TRUE(support.LoadGettingStarted(pdf));
    EXPECT_FALSE(support.GettingStartedGroup()->isHidden());
    EXPECT_EQ(support.GettingStartedDocument()->pageCount(), 1);
    for (const QString& bad : {notPdf, dir.filePath("missing.PDF"), dir.path()}) {
        EXPECT_FALSE(support.LoadGettingStarted(bad)) << bad.toStdString();
        EXPECT_TRUE(support.GettingStartedGroup()->isHidden());
    }
}

TEST(ServicesUpdatesPageTest, EditsTheUpdatesSettings)
{
    TSetupUpdates& setup = Config().Get<TSetupUpdates>("Updates");
    setup.SetActive(false);
    setup.SetFrequency(TSetupUpdates::ufWeekly);
    setup.StateIds().Clear();
    setup.StateIds().Add(35);
    setup.StateIds().Add(22);
    TfrmSetupUpdates page;
    page.LoadSettings();
    EXPECT_FALSE(page.ActiveCheck()->isChecked());
    EXPECT_EQ(page.FrequencyCombo()->currentText(), "Weekly");
    EXPECT_EQ(page.StatesList()->count(), 51);
    EXPECT_EQ(page.SelectedStatesLabel()->text(), "Michigan, Ohio");
    EXPECT_FALSE(page.StatesList()->isEnabled());
    EXPECT_FALSE(page.FrequencyCombo()->isEnabled());
    page.ActiveCheck()->setChecked(true);
    EXPECT_TRUE(page.StatesList()->isEnabled());

    page.InvertButton()->click();
    EXPECT_EQ(page.SelectedStatesLabel()->text().count(", "), 48);
    page.SelectAllButton()->click();
    EXPECT_FALSE(page.SelectAllButton()->isEnabled());
    page.SelectNoneButton()->click();
    EXPECT_EQ(page.SelectedStatesLabel()->text(), "None");
    EXPECT_FALSE(page.SelectNoneButton()->isEnabled());

    // Ticking an item by hand updates the label; saving keeps the list order.
    QListWidget* states = page.StatesList();
    QListWidgetItem* last = states->item(states->count() - 1);
    last->setCheckState(Qt::Checked);
    states->item(0)->setCheckState(Qt::Checked);
    EXPECT_EQ(page.SelectedStatesLabel()->text(), states->item(0)->text() + ", " + last->text());
    page.FrequencyCombo()->setCurrentIndex(page.FrequencyCombo()->findText("Monthly"));
    page.SaveSettings();
    EXPECT_TRUE(setup.Active());
    EXPECT_EQ(setup.Frequency(), TSetupUpdates::ufMonthly);
    EXPECT_EQ(setup.StateIds().CommaText(),
              QString("%1, %2").arg(states->item(0)->data(Qt::UserRole).toInt()).arg(last->data(Qt::UserRole).toInt()));
    setup.StateIds().Clear();
}

// ------------------------------------------------------------------ script log

TEST(ServicesScriptLogTest, MessagesSplitIntoCaptionDetailsAndKind)
{
    struct Case
    {
        QString Message;
        QString Caption;
        QString Data;
        int Type;
    };
    const Case cases[] = {
        {"Result", "Result", "Result", TCachedLogItem::dtText},
        {"Step:value 3", "Step", "value 3", TCachedLogItem::dtText},
        {"Table|g:A\tB", "Table", "A\tB", TCachedLogItem::dtTable},
        {"Note|x:a:b", "Note", "a:b", TCachedLogItem::dtText},
        {"|G:first character", "|G", "first character", TCachedLogItem::dtText},
    };
    for (const Case& c : cases) {
        const TCachedLogItem item(c.Message);
        EXPECT_EQ(item.FCaption, c.Caption) << c.Message.toStdString();
        EXPECT_EQ(item.FData, c.Data) << c.Message.toStdString();
        EXPECT_EQ(item.FDataType, c.Type) << c.Message.toStdString();
    }
}

TEST(ServicesScriptLogTest, TablesAreTypedByTheirHeader)
{
    TScriptLogTable t = TScriptLogTable::Parse("A|c2\tB|b\tC|f\tD|i\tE\r\n1,234.5\ty\t$2.5\t7\ttext\tspare");
    ASSERT_EQ(t.Columns.size(), 6u);
    EXPECT_EQ(t.Columns[0].Type, TScriptLogTable::ctCurrency);
    EXPECT_EQ(t.Columns[0].Decimals, 2);
    EXPECT_EQ(t.Columns[1].Type, TScriptLogTable::ctBoolean);
    EXPECT_EQ(t.Columns[2].Type, TScriptLogTable::ctFloat);
    EXPECT_EQ(t.Columns[2].Decimals, 0);
    EXPECT_EQ(t.Columns[4].Type, TScriptLogTable::ctString);
    EXPECT_EQ(t.Columns[5].Caption, "no header");
    ASSERT_EQ(t.Rows.size(), 1u);
    EXPECT_DOUBLE_EQ(t.Rows[0][0].toDouble(), 1234.5);
    EXPECT_EQ(t.Rows[0][1], QVariant(true));
    EXPECT_DOUBLE_EQ(t.Rows[0][2].toDouble(), 2.5);
    EXPECT_EQ(t.Rows[0][3].toLongLong(), 7);
    EXPECT_EQ(t.Rows[0][5].toString(), "spare");
    EXPECT_TRUE(t.Errors.isEmpty());

    const struct
    {
        QString Text;
        bool Value;
    } flags[] = {{"1", true}, {"0", false}, {"-2", false}, {"T", true}, {"yes", false}, {"n", false}};
    for (const auto& f : flags)
        EXPECT_EQ(TScriptLogTable::Parse("X|b\n" + f.Text).Rows[0][0].toBool(), f.Value) << f.Text.toStdString();

    // A value that is no number turns its column into text from there on.
    t = TScriptLogTable::Parse("X|m\tWhen|d\nabc\tnever\n2\tnever");
    EXPECT_EQ(t.Errors, QStringList({"Unable to convert row 1 column 0 to float. Column change to string",
                                     "Unable to convert row 1 column 1 to date. Column change to string"}));
    EXPECT_EQ(t.Columns[0].Type, TScriptLogTable::ctString);
    EXPECT_EQ(t.Rows[1][0], QVariant(QString("2")));
}

TEST(ServicesScriptLogTest, RecordsPlanAndTaxScriptRuns)
{
    auto window = std::make_unique<TfrmScriptLog>();
    QStringList shown;
    window->ShowMessage = [&](const QString& aText) { shown << aText; };

    TScripter plan;
    DefinePlanScriptClasses(plan);
    plan.SetSourceCode("begin DebugMessage('Result'); DebugMessage('Benefit|G:Year|i' + Chr(9) + 'Amount|c2' + Chr(13) + Chr(10) + '2030' + Chr(9) + '1,234.5'); end.");
    plan.Execute();
    TScripter tax;
    BindTaxScriptClasses(tax);
    tax.SetSourceCode("begin TaxDebugMessage('Federal:withholding 12.5', 'trace text'); end.");
    tax.Execute();

    // Nothing shows before the tab's timer; the tax tab is the last one filled.
    EXPECT_EQ(window->PensionGrid()->rowCount(), 0);
    window->FlushPension();
    window->FlushTax();
    EXPECT_EQ(window->Tabs()->currentWidget(), window->TaxGrid());
    ASSERT_EQ(window->TaxGrid()->rowCount(), 1);
    EXPECT_EQ(window->TaxGrid()->item(0, TfrmScriptLog::lcCaption)->text(), "Federal");
    EXPECT_FALSE(window->DetailsMemo()->isHidden());
    EXPECT_EQ(window->DetailsMemo()->toPlainText(), "withholding 12.5");

    // Newest first: the table message is on top and shows as a grid.
    window->Tabs()->setCurrentWidget(window->PensionGrid());
    ASSERT_EQ(window->PensionGrid()->rowCount(), 2);
    window->PensionGrid()->setCurrentCell(0, TfrmScriptLog::lcCaption);
    EXPECT_EQ(window->PensionGrid()->item(0, TfrmScriptLog::lcCaption)->text(), "Benefit");
    EXPECT_FALSE(window->DataGridGroup()->isHidden());
    EXPECT_TRUE(window->DetailsMemo()->isHidden());
    ASSERT_EQ(window->DataModel()->rowCount(), 1);
    EXPECT_DOUBLE_EQ(window->DataModel()->item(0, 1)->data(Qt::UserRole).toDouble(), 1234.5);
    EXPECT_TRUE(window->DataModel()->item(0, 1)->text().startsWith("$"));
    EXPECT_TRUE(shown.isEmpty());

    // The oldest rows leave beyond the maximum; clearing empties the shown tab only.
    window->MaxRecordsSpin()->setValue(10);
    for (int i = 0; i < 11; ++i)
        ScriptLog::PensionScriptMessage(QString("m%1").arg(i));
    window->FlushPension();
    ASSERT_EQ(window->PensionGrid()->rowCount(), 10);
    EXPECT_EQ(window->PensionGrid()->item(0, TfrmScriptLog::lcCaption)->text(), "m10");
    EXPECT_EQ(window->PensionGrid()->item(9, TfrmScriptLog::lcCaption)->text(), "m1");
    window->Clear();
    EXPECT_EQ(window->PensionGrid()->rowCount(), 0);
    EXPECT_EQ(window->TaxGrid()->rowCount(), 1);
    EXPECT_FALSE(window->NoDetailsLabel()->isHidden());

    // The window takes its receivers with it.
    window.reset();
    EXPECT_FALSE(ScriptLog::HasPensionScriptLogProc());
    EXPECT_FALSE(ScriptLog::HasTaxScriptLogProc());
    EXPECT_NO_THROW(ScriptLog::PensionScriptMessage("nobody listens"));
}

TEST(ServicesScriptLogTest, AFailingReceiverIsDropped)
{
    int calls = 0;
    ScriptLog::SetTaxScriptLogProc([&](const QString&) {
        ++calls;
        throw EFileError("listener broke");
    });
    EXPECT_NO_THROW(ScriptLog::TaxScriptMessage("one"));
    EXPECT_NO_THROW(ScriptLog::TaxScriptMessage("two"));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ScriptLog::HasTaxScriptLogProc());
}
