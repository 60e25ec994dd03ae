#include "ShellTestEnvironment.h"

#include "platform/registry/INIFileConfig.h"
#include "platform/registry/ProtectedText.h"
#include "platform/registry/RegRoutines.h"
#include "shell/ConnSettingsFrame.h"
#include "shell/LoginDlg.h"
#include "shell/SetupDatabaseConfig.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QFileInfo>
#include <QDir>
#include <gtest/gtest.h>

namespace {

TEST(LoginDialogTest, PropertiesReachTheBoxesAndOkStoresRemember)
{
    INIFileConfig().PersistLogin = true;
    TfrmZARQLoginDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), "Database Connection");
    EXPECT_TRUE(dlg.Persist()); // from the stored setting
    EXPECT_EQ(dlg.edtPassword->echoMode(), QLineEdit::Password);
    dlg.SetUserName("Ann");
    dlg.SetPassword("pw");
    EXPECT_EQ(dlg.edtAgentName->text(), "Ann");
    EXPECT_EQ(dlg.Password(), "pw");
    EXPECT_TRUE(dlg.lblProblem->isHidden());
    dlg.SetProblem("The user name or password is not correct.");
    EXPECT_FALSE(dlg.lblProblem->isHidden());
    int edits = 0;
    dlg.OnEditConnectionSettings = [&edits] { ++edits; };
    dlg.btnAdvanced->click();
    EXPECT_EQ(edits, 1);
    dlg.SetPersist(false);
    static_cast<QDialog&>(dlg).accept();
    EXPECT_FALSE(INIFileConfig().PersistLogin);
}

TEST(CreateAdministratorTest, ThePasswordIsConfirmedOrDeliberatelyLeftOut)
{
    const struct
    {
        const char* Name;
        const char* Password;
        const char* Confirm;
        bool NoPassword;
        bool Ok;
        const char* Taken;
    } cases[] = {
        {"Default", "s3cret", "s3cret", false, true, "s3cret"},
        {"Default", "s3cret", "s3cre", false, false, ""},
        {"Default", "", "", false, false, ""},
        {"Default", "ignored", "", true, true, ""},
        {"  ", "s3cret", "s3cret", false, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Password);
        TfrmCreateAdministrator dlg;
        dlg.edtUserName->setText(c.Name);
        dlg.edtPassword->setText(c.Password);
        dlg.edtConfirm->setText(c.Confirm);
        dlg.chkNoPassword->setChecked(c.NoPassword);
        EXPECT_EQ(dlg.Validate().isEmpty(), c.Ok) << dlg.Validate().toStdString();
        static_cast<QDialog&>(dlg).accept();
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.Ok);
        if (c.Ok) {
            EXPECT_EQ(dlg.Password(), c.Taken);
        }
    }
}

TEST(ConnSettingsTest, HistoryBoxesHoldTheCurrentValueOnceAndFirst)
{
    QComboBox box;
    box.setEditable(true);
    TframeConnSettings::FillHistoryBox(box, "/b.fdb", {"/a.fdb", "/b.fdb", "/c.fdb"}, "/default.fdb");
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    EXPECT_EQ(items, QStringList({"/b.fdb", "/a.fdb", "/c.fdb", "/default.fdb"}));
    EXPECT_EQ(box.currentText(), "/b.fdb");
    TframeConnSettings::FillHistoryBox(box, "/a.fdb", {"/a.fdb"}, "/a.fdb");
    EXPECT_EQ(box.count(), 1);

    box.setEditText("/c.fdb");
    TframeConnSettings::MoveTextToTop(box);
    EXPECT_EQ(box.itemText(0), "/c.fdb");
    EXPECT_EQ(box.count(), 2);
    TframeConnSettings::MoveTextToTop(box);
    EXPECT_EQ(box.count(), 2);
}

TEST(ConnSettingsTest, TheDefaultUserHasNoBuiltInPassword)
{
    TframeConnSettings frame;
    frame.edtLocalDBPassword->setText("typed");
    frame.actAssignUserAndPassword->trigger();
    EXPECT_EQ(frame.edtLocalDBUserName->text(), "SYSDBA");
    EXPECT_TRUE(frame.edtLocalDBPassword->text().isEmpty());
    EXPECT_TRUE(frame.DataChanged());
    frame.actAssignDBName->trigger();
    EXPECT_EQ(frame.comLocalClientDB->currentText(), TBaseDBConnSettings::DefaultClientDBName());
}

// Earlier releases saved the installation's database password into the
// settings and the remembered login; no editor shows it, however it got there.
TEST(ConnSettingsTest, NoEditorShowsTheInstallationDefaultPassword)
{
    const QString builtIn = InstallDefaultDBPassword();
    {
        TRegIniFile db(TRegRootKey::HKEY_CURRENT_USER, QString::fromLatin1(ProgramRegKey) + "\\Database", false);
        db.WriteString("Local DB", "LocalDBPassword", ProtectedText::Protect(builtIn));
        db.WriteString("Remote DB", "ClientDBPassword", ProtectedText::Protect(builtIn));
        db.WriteString("Remote DB", "SupportDBPassword", ProtectedText::Protect(builtIn));
        auto program = OpenRegIniFile(TRegRootKey::HKEY_CURRENT_USER, false);
        program->WriteString("Database", "PersistLogin", "1");
        program->WriteString("Database", "AgentName", "pat");
        program->WriteString("Database", "AgentPassword", ProtectedText::Protect(builtIn));
    }
    FreeINIFileConfig();
    const auto passwordsShown = [](const QWidget& aEditor) {
        QStringList shown;
        for (const QLineEdit* e : aEditor.findChildren<QLineEdit*>())
            if (e->echoMode() == QLineEdit::Password && !e->text().isEmpty())
                shown << e->objectName() + '=' + e->text();
        return shown;
    };
    TINIFileConfig& ini = INIFileConfig();
    {
        TframeConnSettings frame;
        EXPECT_EQ(passwordsShown(frame), QStringList());
    }
    TfrmZARQLoginDlg login;
    login.SetUserName(ini.AgentName);
    login.SetPassword(ini.AgentPassword);
    EXPECT_EQ(login.UserName(), "pat");
    EXPECT_EQ(passwordsShown(login), QStringList());

    // Set while the program runs, it stays out of the editor too; a typed
    // password is shown as typed.
    ini.ConnSettings().DBLocal().SetLocalDBPassword(builtIn);
    ini.ConnSettings().DBRemote().SetClientDBPassword("typed");
    {
        TframeConnSettings frame;
        EXPECT_EQ(passwordsShown(frame), QStringList{"edtRemoteClientDBPassword=typed"});
    }
    ini.ConnSettings().DBLocal().SetLocalDBPassword({});
    ini.ConnSettings().DBRemote().SetClientDBPassword({});
    ini.PersistLogin = false;
    ini.SaveSettings();
    FreeINIFileConfig();
}

TEST(ConnSettingsTest, TheTypeShowsItsGroupAndHiddenValuesAreSavedUnchanged)
{
    TINIFileConfig& ini = INIFileConfig();
    ini.SetActiveConnection(dbctLocal);
    ini.ConnSettings().DBLocal().SetClientDB("/keep/local.fdb");
    ini.ConnSettings().DBLocal().SetPensionServer("pension-host");
    TZARQBaseForm::SetDebugMode(false);
    TframeConnSettings frame;
    EXPECT_FALSE(frame.DataChanged());
    EXPECT_FALSE(frame.lgLocal->isHidden());
    EXPECT_TRUE(frame.lgRemote->isHidden());
    for (const auto& c : frame.FCustom)
        EXPECT_TRUE(c.Group->isHidden()); // debug mode only
    frame.icbDBConnectionType->setCurrentIndex(1);
    EXPECT_TRUE(frame.lgLocal->isHidden());
    EXPECT_FALSE(frame.lgRemote->isHidden());
    frame.comRemoteDBServer->setEditText("db.example");
    frame.lcbRemoteSuportDBsLocal->setChecked(true);
    frame.UpdateControls();
    EXPECT_TRUE(frame.edtRemoteSupportServer->isHidden());
    frame.SaveSettings();
    EXPECT_EQ(ini.ActiveConnection(), dbctRemote);
    EXPECT_EQ(ini.ConnSettings().DBRemote().Server(), "db.example");
    EXPECT_EQ(ini.ConnSettings().DBLocal().ClientDB(), "/keep/local.fdb");
    EXPECT_EQ(ini.ConnSettings().DBLocal().PensionServer(), "pension-host");
    ini.SetActiveConnection(dbctLocal);
}

TEST(ConnSettingsTest, AFailedClientTestSkipsTheSupportTest)
{
    TframeConnSettings frame;
    std::vector<std::pair<QString, QString>> boxes;
    frame.OnShowMessage = [&boxes](QMessageBox::Icon, const QString& aCaption, const QString& aText) {
        boxes.emplace_back(aCaption, aText);
    };
    frame.comLocalClientDB->setEditText(ShellTestFolder() + "/missing/none.fdb");
    EXPECT_FALSE(frame.TestLocalConnections());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Unable to Connect to Local Client Database");
    EXPECT_TRUE(boxes[0].second.startsWith("An exception occurred attempting to connect to the client database file: "));

}

TEST(ConnSettingsTest, TheSupportTestMakesAMissingSupportFileAndNamesAMissingFolder)
{
    const QString missing = TframeConnSettings::TestSupportConnection({}, ShellTestFolder() + "/missing", {}, {});
    EXPECT_TRUE(missing.startsWith("The support data folder \"")) << missing.toStdString();
    EXPECT_TRUE(missing.contains("does not exist")) << missing.toStdString();

    // A fresh installation's empty support folder: the file is made and opens.
    QTemporaryDir fresh(ShellTestFolder() + "/fresh-XXXXXX");
    ASSERT_TRUE(fresh.isValid());
    EXPECT_EQ(TframeConnSettings::TestSupportConnection({}, fresh.path(), {}, {}), QString());
    EXPECT_TRUE(QFileInfo::exists(QDir(fresh.path()).filePath("TarrowLanguages.FDB")));
}

TEST(SetupDatabaseConfigTest, TheSqlPageIsOnlyForAnAdministratorInDebugMode)
{
    const struct
    {
        bool Debug;
        bool Admin;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        TZARQBaseForm::SetDebugMode(c.Debug);
        SetAdviserIsAdministrator(c.Admin);
        EXPECT_EQ(TfrmSetupDatabaseConfig::ClassSetupVisible(), c.Debug && c.Admin);
    }
    TZARQBaseForm::SetDebugMode(false);
    SetAdviserIsAdministrator(true);
    TfrmSetupDatabaseConfig page;
    page.memSQL->setPlainText("delete from ClientInfo");
    // Even a page that exists refuses to run typed SQL outside debug mode.
    EXPECT_FALSE(page.ExecSQL().isEmpty());
    SetAdviserIsAdministrator(false);
}

} // namespace
