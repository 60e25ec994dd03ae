#include "clients/transfer/RestoreClientFromZIP.h"
#include "clients/transfer/ShareClientData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The window as the shell shows it: created, then its after-show step run.
struct TShownShareWindow
{
    TfrmShareClientData Window;
    TShownShareWindow()
    {
        Window.OnGetClientGroups = [] { return QList<QPair<int, QString>>{{8, "Zeta"}, {3, "alpha"}}; };
        Window.OnGetClientName = [] { return QStringLiteral("John Smith and Mary Smith"); };
        Window.show();
        for (int i = 0; i < 20 && Window.State() != scdcsInput; ++i)
            QCoreApplication::processEvents();
    }
};

} // namespace

TEST(ShareClientDataTest, ItIsReadyForInputOnceShown)
{
    TShownShareWindow w;
    EXPECT_EQ(w.Window.State(), scdcsInput);
    EXPECT_EQ(w.Window.windowTitle(), "Save Client Data");
    EXPECT_EQ(w.Window.findChild<QLabel*>("lblClientName")->text(), "John Smith and Mary Smith");
    EXPECT_TRUE(w.Window.ZipFileName().endsWith("ZARQClientRecord.zip")) << w.Window.ZipFileName().toStdString();
    EXPECT_EQ(ShareClientDataStateCaption(scdcsAccessingNames), "Accessing Support Personnel");
}

TEST(ShareClientDataTest, WithoutGroupsTheActiveClientIsAlwaysSaved)
{
    TShownShareWindow w;
    w.Window.SetAllowClientGroups(false);
    EXPECT_FALSE(w.Window.ClientGroupOption()->isEnabled());
    w.Window.ClientGroupOption()->setChecked(true);
    EXPECT_EQ(w.Window.DataType(), cdtActiveClient);
    EXPECT_TRUE(w.Window.ActiveClientOption()->isChecked());
}

TEST(ShareClientDataTest, AGroupIsChosenFromTheSortedListByKey)
{
    TShownShareWindow w;
    w.Window.SetAllowClientGroups(true);
    w.Window.ClientGroupOption()->setChecked(true);
    EXPECT_EQ(w.Window.DataType(), cdtGroup);
    ASSERT_EQ(w.Window.GroupBox()->count(), 2);
    EXPECT_EQ(w.Window.GroupBox()->itemText(0), "alpha");
    EXPECT_EQ(w.Window.GroupID(), 3);
    w.Window.GroupBox()->setCurrentIndex(1);
    EXPECT_EQ(w.Window.GroupID(), 8);
}

TEST(ShareClientDataTest, OptionalDataIsOfferedAndIncludedByItsRule)
{
    // Active client without the data: hidden and never included; a group:
    // every box offered, included exactly when ticked.
    const struct
    {
        bool Group;
        bool Allow;
        bool Ticked;
        bool Visible;
        bool Included;
    } cases[] = {
        {false, false, true, false, false},
        {false, true, true, true, true},
        {false, true, false, true, false},
        {true, false, true, true, true},
        {true, false, false, true, false},
    };
    for (const auto& c : cases) {
        TShownShareWindow w;
        w.Window.SetAllowClientGroups(true);
        w.Window.SetAllowEmployer(c.Allow);
        w.Window.SetAllowCustomRetirePlan(c.Allow);
        w.Window.SetAllowArchivedReports(c.Allow);
        (c.Group ? w.Window.ClientGroupOption() : w.Window.ActiveClientOption())->setChecked(true);
        for (QCheckBox* b : {w.Window.EmployerCheck(), w.Window.CustomPlanCheck(), w.Window.ArchivedReportsCheck()})
            b->setChecked(c.Ticked);
        const bool visible = c.Visible;
        EXPECT_EQ(w.Window.EmployerCheck()->isVisible(), visible) << c.Group << c.Allow;
        EXPECT_EQ(w.Window.IncludeLabel()->isVisible(), c.Group || c.Allow);
        EXPECT_EQ(w.Window.IncludeEmployerFile(), c.Included) << c.Group << c.Allow << c.Ticked;
        EXPECT_EQ(w.Window.IncludeCustomRetirePlans(), c.Included);
        EXPECT_EQ(w.Window.IncludeArchiveReports(), c.Included);
    }
}

TEST(ShareClientDataTest, ThePasswordIsCheckedBeforeSaving)
{
    const struct
    {
        bool Protect;
        const char* First;
        const char* Second;
        bool Show;
        const char* Note;
        bool CanSave;
        const char* Password;
    } cases[] = {
        {false, "secret", "other", false, "", true, ""},
        {true, "", "", false, "No password entered", false, ""},
        {true, "secret", "Secret", false, "Passwords do not match.", false, "secret"},
        {true, "secret", "secret", false, "", true, "secret"},
        {true, "secret", "", true, "", true, "secret"},
    };
    for (const auto& c : cases) {
        TShownShareWindow w;
        w.Window.PasswordProtectCheck()->setChecked(c.Protect);
        w.Window.Password1Edit()->setText(QString::fromLatin1(c.First));
        w.Window.Password2Edit()->setText(QString::fromLatin1(c.Second));
        w.Window.ShowPasswordCheck()->setChecked(c.Show);
        EXPECT_EQ(w.Window.PasswordNote(), QString::fromLatin1(c.Note)) << c.First << "/" << c.Second;
        EXPECT_EQ(w.Window.SaveButton()->isEnabled(), c.CanSave) << c.First << "/" << c.Second;
        EXPECT_EQ(w.Window.Password(), QString::fromLatin1(c.Password));
        EXPECT_EQ(w.Window.HasPassword(), *c.Password != 0);
        EXPECT_EQ(w.Window.Password2Edit()->isVisible(), c.Protect && !c.Show);
    }
}

TEST(ShareClientDataTest, TheFileNameTakesTheZipExtension)
{
    const struct
    {
        const char* Typed;
        const char* Zip;
    } cases[] = {
        {"C:\\Data\\client", "C:\\Data\\client.zip"},
        {"client.dat", "client.zip"},
        {"/home/a.b/client", "/home/a.b/client.zip"},
        {"/home/a/client.ZIP", "/home/a/client.zip"},
        {"  ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClientRecordZipFileName(QString::fromLatin1(c.Typed)), QString::fromLatin1(c.Zip)) << c.Typed;
}

TEST(ShareClientDataTest, AnExistingFileIsOverwrittenOnlyAfterYes)
{
    QTemporaryDir dir;
    const QString file = QDir(dir.path()).filePath("client.zip");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    for (const bool yes : {false, true}) {
        TShownShareWindow w;
        QStringList asked;
        w.Window.AskOverwrite = [&](const QString& aText) {
            asked << aText;
            return yes;
        };
        w.Window.FileNameBox()->setEditText(QDir(dir.path()).filePath("client"));
        w.Window.SaveClicked();
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.front(), "The file already exists. Do you want to overwrite it?");
        EXPECT_EQ(w.Window.result() == QDialog::Accepted, yes);
    }
}

TEST(ShareClientDataTest, TheLoadWindowNeedsAnExistingFile)
{
    QTemporaryDir dir;
    TfrmRestoreClientRecFromZIP w;
    EXPECT_EQ(w.windowTitle(), "Load Client File from ZIP File");
    const QString file = QDir(dir.path()).filePath("record.zip");
    w.FileNameBox()->setEditText(file);
    EXPECT_FALSE(w.LoadButton()->isEnabled());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    w.FileNameBox()->setEditText(QDir(dir.path()).filePath("record"));
    EXPECT_FALSE(w.LoadButton()->isEnabled());
    w.FileNameBox()->setEditText(file);
    EXPECT_TRUE(w.LoadButton()->isEnabled());
    EXPECT_EQ(w.ZipFileName(), file);
    // The typed text heads the completions.
    w.FileNameBox()->setEditText(QDir(dir.path()).filePath("rec"));
    EXPECT_FALSE(w.LoadButton()->isEnabled());
    ASSERT_GE(w.FileNameBox()->count(), 2);
    EXPECT_EQ(w.FileNameBox()->itemText(0), QDir(dir.path()).filePath("rec"));
    EXPECT_EQ(w.FileNameBox()->itemText(1), file);
    EXPECT_FALSE(w.HasPassword());
    w.PasswordEdit()->setText("pw");
    EXPECT_TRUE(w.HasPassword());
    EXPECT_EQ(w.Password(), "pw");
}
