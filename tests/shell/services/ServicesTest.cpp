#include "../ShellTestEnvironment.h"
#include "../../support/LoopbackHttpsServer.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupUpdates.h"
#include "foundation/settings/ToolsSetup.h"
#include "foundation/types/MemIniFile.h"
#include "platform/crash/BugReportSender.h"
#include "platform/firebird/FBStatement.h"
#include "platform/crash/BugReports.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/update/ZARQUpdate.h"
#include "shell/services/AboutZARQ.h"
#include "shell/services/BugReportsForm.h"
#include "shell/services/OtherBackStageView.h"
#include "shell/services/SetupSystemBugReporting.h"
#include "shell/services/ToolsEditor.h"
#include "shell/services/ZARQExceptionHandler.h"
#include "shell/services/ZARQUpdater.h"

#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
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

    updater.DownloadUpdate();
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !updater.Busy(); }));
    EXPECT_EQ(updater.StatusText(), "Update downloaded and ready to install.");
    EXPECT_FALSE(updater.RunInstallerButton()->isHidden());
    updater.RunInstaller();
    EXPECT_TRUE(disconnected);
    EXPECT_TRUE(ended);
    EXPECT_EQ(started, updater.InstallerFile());

    // A release whose installer differs from its published hash is refused.
    publish(QByteArray(64, '0'));
    TfrmZARQUpdater refused;
    refused.ShowResult = [](TfrmZARQUpdater&) {};
    refused.PrepareCheck = updater.PrepareCheck;
    refused.CheckForUpdates(true);
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return refused.CheckFinished(); }));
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
