#include "../UiTestEnvironment.h"

#include "database/upgrade/UpdateFBDatabase.h"
#include "foundation/types/Clock.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/registry/ProtectedText.h"
#include "platform/registry/Registry.h"
#include "ui/database/UpdateDBForm.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

[[maybe_unused]] ::testing::Environment* const UiDatabaseEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_database_tests"));

class UpdateDBFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        TRegistry::SetStorageFolder(QDir(FDir.path()).filePath("registry"));
        ProtectedText::SetKeyFileName(QDir(FDir.path()).filePath("key"));
        FreeINIFileConfig();
    }
    void TearDown() override
    {
        FreeINIFileConfig();
        Clock::Reset();
    }
    QTemporaryDir FDir;
};

TEST_F(UpdateDBFormTest, LogFilesAreNumberedBesideTheFirst)
{
    const QDir dir(FDir.path());
    EXPECT_EQ(TfrmUpdateDB::LogFileName(dir.path()), dir.filePath("Database Update Log.txt"));
    QFile(dir.filePath("Database Update Log.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TfrmUpdateDB::LogFileName(dir.path()), dir.filePath("Database Update Log1.txt"));
    QFile(dir.filePath("Database Update Log1.txt")).open(QIODevice::WriteOnly);
    EXPECT_EQ(TfrmUpdateDB::LogFileName(dir.path()), dir.filePath("Database Update Log2.txt"));
}

TEST_F(UpdateDBFormTest, TheDelayDaysSetWhenTheOfferComesAgain)
{
    Clock::SetFixed(46000.5);
    const struct
    {
        int Days;
        bool Delay;
        double Expected;
    } cases[] = {{1, true, 46000}, {10, true, 46009}, {0, true, -1}, {5, false, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Days);
        INIFileConfig().DelayedDBUPdateDate = -1;
        TfrmUpdateDB window;
        window.SetShowDelayOption(c.Delay);
        window.spnHideUpdateMsg->setValue(c.Days);
        window.reject();
        EXPECT_DOUBLE_EQ(INIFileConfig().DelayedDBUPdateDate, c.Expected);
    }
}

TEST_F(UpdateDBFormTest, AMissingDatabaseIsShownAndTheWindowClosesUnchanged)
{
    const QString missing = QDir(FDir.path()).filePath("none/ZARQClientData.FDB");
    INIFileConfig().SetActiveConnection(dbctLocal);
    INIFileConfig().ConnSettings().DBLocal().SetClientDB(missing);
    TfrmUpdateDB window;
    QString title;
    window.OnShowMessage = [&title](bool aError, const QString& aTitle, const QString&) {
        EXPECT_TRUE(aError);
        title = aTitle;
    };
    window.show();
    EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.isVisible(); }, 3000));
    EXPECT_EQ(title, "Client Database not Found");
    EXPECT_EQ(window.result(), QDialog::Rejected);
}

TEST_F(UpdateDBFormTest, AFileThatIsNoDatabaseFailsTheUpdateWithItsLog)
{
    const QString bogus = QDir(FDir.path()).filePath("bogus.FDB");
    QFile f(bogus);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    TfrmUpdateDB window;
    window.DBUpdate().DBName = bogus;
    window.LogFolder = FDir.path();
    int disconnects = 0;
    int connects = 0;
    window.OnDisconnectData = [&disconnects] { ++disconnects; };
    window.OnConnectData = [&connects] { ++connects; };
    EXPECT_FALSE(window.UpdateDB());
    EXPECT_EQ(disconnects, 1);
    EXPECT_EQ(connects, 1); // the owner reconnects whatever happened
    EXPECT_FALSE(window.lliErrorMsg->isHidden());
    EXPECT_FALSE(window.btnUpdateDB->isEnabled());
    EXPECT_TRUE(window.btnClose->isEnabled());
    ASSERT_GE(window.LogLines().size(), 2);
    EXPECT_TRUE(window.LogLines().last().contains(" -  "));
    EXPECT_TRUE(window.LastLogFile().startsWith(FDir.path()));
    EXPECT_TRUE(QFile::exists(window.LastLogFile()));
}

} // namespace
