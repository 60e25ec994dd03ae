#include "../../database/access/ClientDBFixture.h"

#include "database/backup/FBBackupRestoreData.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/database/ImportZARQDB.h"
#include "ui/foundation/ProgressDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <map>

namespace {

// The application object comes from the window tests' environment of this program.

constexpr int ImportAgent = 3;

void Exec(TFBConnection& aConn, const QString& aSql)
{
    TFBTransaction tx(aConn, false);
    TFBStatement q(tx, aSql);
    q.Execute();
    q.Close();
    tx.Commit();
}

int Count(TFBConnection& aConn, const QString& aSql)
{
    TFBTransaction tx(aConn, true);
    TFBStatement q(tx, aSql);
    q.Open();
    const int n = q.Eof() ? 0 : q.Field(0).AsInteger();
    q.Close();
    tx.Commit();
    return n;
}

// A source database of three clients (ids 7001 to 7003) and a destination
// with an adviser, each a fresh copy of the run's client database.
class ImportWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QString name = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        FSourcePath = CopyPristineClientDB("uiimport/" + name + "-source.fdb");
        FDestPath = CopyPristineClientDB("uiimport/" + name + "-dest.fdb");
        {
            TFBConnection src(EmbeddedParams(FSourcePath));
            src.Connect();
            Exec(src, "insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (55, 'Old', 'y')");
            for (int c : {7001, 7002, 7003})
                Exec(src, QString("insert into CLIENTINFO (CLIENT_ID, LASTNAME, FIRSTNAME, AGENT_ID) values (%1, 'Last%1', 'First%1', 55)").arg(c));
        }
        FDB = std::make_unique<TDBAccess>();
        FDB->SetConnectParams(TestDBParams(FDestPath));
        FDB->Connect();
        ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
        FDestConn = std::make_unique<TFBConnection>(TestDBParams(FDestPath));
        FDestConn->Connect();
        Exec(*FDestConn, QString("insert into AGENTINFO (AGENT_ID, LOGINNAME, LOGINPASSWORD) values (%1, 'Dana', 'x')").arg(ImportAgent));
    }
    void TearDown() override
    {
        FDestConn.reset();
        FDB.reset();
    }

    std::unique_ptr<TfrmImportFromZARQDB> Window()
    {
        auto w = std::make_unique<TfrmImportFromZARQDB>(*FDB, ImportAgent);
        w->OnError = [this](const QString& aText, const QString& aCaption) { Errors << aCaption + ": " + aText; };
        w->OnInform = [this](const QString& aText) { Notices << aText; };
        w->OnSelectFile = [](const QString&, const QString&) { return QString(); };
        return w;
    }
    // The window on the client list of the source database.
    std::unique_ptr<TfrmImportFromZARQDB> OnClientList()
    {
        auto w = Window();
        w->DatabaseSourceRadio()->setChecked(true);
        w->DatabaseFileNameBox()->setEditText(FSourcePath);
        EXPECT_TRUE(w->Next());
        EXPECT_EQ(w->CurrentPage(), TfrmImportFromZARQDB::ipClients);
        return w;
    }
    std::vector<bool> EnabledPages(const TfrmImportFromZARQDB& aWindow) const
    {
        std::vector<bool> pages;
        for (int i = 0; i < TfrmImportFromZARQDB::ipCount; ++i)
            pages.push_back(aWindow.PageEnabled(i));
        return pages;
    }
    QString Backup(const QString& aPassword)
    {
        TFBBackupData backup;
        backup.SetEncrypt(!aPassword.isEmpty());
        backup.SetPassword(aPassword);
        QString error;
        const QString folder = QDir(TestRunFolder()).filePath("uiimport/backups");
        QDir().mkpath(folder);
        backup.BackupData(FSourcePath, folder + "/ImportSource.zip", error, {});
        EXPECT_EQ(error, QString());
        return backup.DestFileName();
    }
    int DestCount(const QString& aSql) { return Count(*FDestConn, aSql); }

    QString FSourcePath;
    QString FDestPath;
    std::unique_ptr<TDBAccess> FDB;
    std::unique_ptr<TFBConnection> FDestConn;
    QStringList Errors;
    QStringList Notices;
};

TEST_F(ImportWindowTest, ThePagesOpenOneByOneAsEachPageIsComplete)
{
    auto w = Window();
    using P = std::vector<bool>;
    // No source kind, no file: only the first page.
    EXPECT_EQ(EnabledPages(*w), (P{true, false, false, false, false}));
    EXPECT_FALSE(w->ODSVersionBox()->isEnabled());
    EXPECT_EQ(w->GetODSVersion(), flft12);
    w->DatabaseSourceRadio()->setChecked(true);
    EXPECT_TRUE(w->ODSVersionBox()->isEnabled());
    w->DatabaseFileNameBox()->setEditText(FSourcePath + "x");
    EXPECT_EQ(EnabledPages(*w), (P{true, false, false, false, false}));
    w->DatabaseFileNameBox()->setEditText(FSourcePath);
    // The list is not read yet: the client page opens, the later ones wait for it.
    EXPECT_EQ(EnabledPages(*w), (P{true, true, false, false, false}));
    ASSERT_TRUE(w->Next());
    EXPECT_EQ(EnabledPages(*w), (P{true, true, true, true, true}));

    const struct
    {
        const char* Name;
        std::function<void(TfrmImportFromZARQDB&)> Change;
        P Pages;
        bool ImportEnabled;
    } cases[] = {
        {"selected, none ticked", [](TfrmImportFromZARQDB& x) { x.SelectedClientsRadio()->setChecked(true); x.SelectNoneButton()->click(); },
         {true, true, false, false, false}, false},
        {"selected, one ticked", [](TfrmImportFromZARQDB& x) { x.ClientGridData().setData(x.ClientGridData().index(1, TClientGridData::gcSelected), Qt::Checked, Qt::CheckStateRole); },
         {true, true, true, true, true}, true},
        {"suffix empty", [](TfrmImportFromZARQDB& x) { x.SuffixRadio()->setChecked(true); x.SuffixEdit()->setText("   "); },
         {true, true, true, false, false}, false},
        {"suffix given", [](TfrmImportFromZARQDB& x) { x.SuffixEdit()->setText("_New"); }, {true, true, true, true, true}, true},
        {"group of four", [](TfrmImportFromZARQDB& x) { x.GroupCheck()->setChecked(true); x.GroupNameEdit()->setText(" Abcd "); },
         {true, true, true, true, false}, false},
        {"group of five", [](TfrmImportFromZARQDB& x) { x.GroupNameEdit()->setText("Abcde"); }, {true, true, true, true, true}, true},
        {"other file", [](TfrmImportFromZARQDB& x) { x.DatabaseFileNameBox()->setEditText("/nowhere/ZARQClientData.FDB"); },
         {true, false, false, false, false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        c.Change(*w);
        EXPECT_EQ(EnabledPages(*w), c.Pages);
        EXPECT_EQ(w->ImportDataButton()->isEnabled(), c.ImportEnabled);
    }
}

TEST_F(ImportWindowTest, TheSourceKindDecidesWhichControlsTakeInput)
{
    auto w = OnClientList();
    w->DeleteImportedCheck()->setChecked(true);
    ASSERT_TRUE(w->DeleteImportedCheck()->isEnabled());
    EXPECT_FALSE(w->SelectClientsGroup()->isEnabled());
    w->SelectedClientsRadio()->setChecked(true);
    EXPECT_TRUE(w->SelectClientsGroup()->isEnabled());

    w->Pages()->setCurrentIndex(TfrmImportFromZARQDB::ipSource);
    EXPECT_FALSE(w->BackupFileNameBox()->isEnabled());
    EXPECT_FALSE(w->PasswordEdit()->isEnabled());
    EXPECT_TRUE(w->DatabaseFileNameBox()->isEnabled());
    w->BackupSourceRadio()->setChecked(true);
    EXPECT_TRUE(w->BackupFileNameBox()->isVisibleTo(w.get()) && w->DatabaseFileNameBox()->isVisibleTo(w.get()));
    EXPECT_TRUE(w->BackupFileNameBox()->isEnabled());
    EXPECT_TRUE(w->PasswordEdit()->isEnabled());
    EXPECT_FALSE(w->DatabaseFileNameBox()->isEnabled());
    EXPECT_FALSE(w->DeleteImportedCheck()->isEnabled());
    EXPECT_FALSE(w->DeleteImportedCheck()->isChecked());
    EXPECT_EQ(w->GetDatabaseFileType(), dbftBackup);
}

TEST_F(ImportWindowTest, TheGridListsTheSourcesClientsAndCountsTheTickedOnes)
{
    auto w = OnClientList();
    TClientGridData& grid = w->ClientGridData();
    ASSERT_EQ(grid.rowCount(), 3);
    EXPECT_EQ(grid.headerData(TClientGridData::gcLastName, Qt::Horizontal, Qt::DisplayRole).toString(), "Last Name");
    EXPECT_EQ(grid.headerData(TClientGridData::gcFirstName, Qt::Horizontal, Qt::DisplayRole).toString(), "First Name");
    EXPECT_EQ(grid.headerData(TClientGridData::gcSpouseName, Qt::Horizontal, Qt::DisplayRole).toString(), "Spouse Name");
    std::map<int, std::pair<QString, QString>> rows;
    for (int r = 0; r < grid.rowCount(); ++r) {
        rows[grid.index(r, TClientGridData::gcID).data().toInt()] = {grid.index(r, TClientGridData::gcLastName).data().toString(),
                                                                      grid.index(r, TClientGridData::gcFirstName).data().toString()};
        EXPECT_FALSE(grid.index(r, TClientGridData::gcSpouseName).data().isValid());
    }
    EXPECT_EQ(rows.at(7002), std::make_pair(QString("Last7002"), QString("First7002")));
    EXPECT_EQ(w->SelectedCountLabel()->text(), "3");

    w->SelectedClientsRadio()->setChecked(true);
    const int first = grid.index(0, TClientGridData::gcID).data().toInt();
    const int third = grid.index(2, TClientGridData::gcID).data().toInt();
    w->SelectNoneButton()->click();
    EXPECT_EQ(w->SelectedCountLabel()->text(), "0");
    // Any column's value sets the tick.
    grid.setData(grid.index(0, TClientGridData::gcLastName), true, Qt::EditRole);
    EXPECT_EQ(w->GetSelectedClientIDs(), std::vector<int>{first});
    w->InvertButton()->click();
    EXPECT_EQ(w->SelectedCountLabel()->text(), "2");
    EXPECT_EQ(grid.index(0, TClientGridData::gcSelected).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_EQ(w->GetSelectedClientIDs(true).size(), 1u);
    EXPECT_EQ(w->GetSelectedClientIDs().back(), third);
    w->SelectAllButton()->click();
    EXPECT_EQ(w->SelectedClientCount(), 3);
    EXPECT_EQ(w->SelectedCountLabel()->text(), "3");
}

TEST_F(ImportWindowTest, TheListIsReadAgainOnlyAfterTheSourceChanged)
{
    const QString archive = Backup("Secret1");
    auto w = Window();
    w->BackupSourceRadio()->setChecked(true);
    w->BackupFileNameBox()->setEditText(archive);
    w->PasswordEdit()->setText("Secret1");
    ASSERT_TRUE(w->Next()) << Errors.join('\n').toStdString();
    EXPECT_EQ(w->ClientGridData().rowCount(), 3);
    EXPECT_EQ(w->ClientListLoads(), 1);
    w->Prior();
    ASSERT_TRUE(w->Next());
    EXPECT_EQ(w->ClientListLoads(), 1);
    w->Pages()->setCurrentIndex(TfrmImportFromZARQDB::ipSource);
    // A wrong password is found in the archive before anything is restored.
    w->PasswordEdit()->setText("wrong");
    EXPECT_FALSE(w->Next());
    EXPECT_EQ(w->ClientListLoads(), 2);
    EXPECT_EQ(w->CurrentPage(), TfrmImportFromZARQDB::ipSource);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(w->ClientGridData().rowCount(), 0);
    EXPECT_FALSE(w->PageEnabled(TfrmImportFromZARQDB::ipEmployers));
    w->PasswordEdit()->setText("Secret1");
    ASSERT_TRUE(w->Next());
    EXPECT_EQ(w->ClientListLoads(), 3);
    EXPECT_EQ(w->ClientGridData().rowCount(), 3);
    EXPECT_TRUE(w->PageEnabled(TfrmImportFromZARQDB::ipEmployers));
}

TEST_F(ImportWindowTest, CancelWhileTheBackupIsRestoredLeavesTheListUnread)
{
    const QString archive = Backup(QString());
    auto w = Window();
    w->BackupSourceRadio()->setChecked(true);
    w->BackupFileNameBox()->setEditText(archive);
    // Cancel on the progress window as soon as the restore lets events through.
    bool cancelShown = false;
    QTimer::singleShot(0, w.get(), [&] {
        auto* dlg = w->findChild<TfrmProgressDlg*>();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), "Import Clients");
        cancelShown = dlg->CancelButton()->isVisible();
        dlg->CancelButton()->click();
    });
    EXPECT_FALSE(w->Next());
    EXPECT_TRUE(cancelShown);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join('\n').toStdString();
    EXPECT_EQ(w->CurrentPage(), TfrmImportFromZARQDB::ipSource);
    EXPECT_EQ(w->ClientGridData().rowCount(), 0);
    EXPECT_FALSE(w->PageEnabled(TfrmImportFromZARQDB::ipEmployers));
    EXPECT_EQ(w->findChild<TfrmProgressDlg*>(), nullptr);
    // Without the cancel the same archive lists its clients.
    ASSERT_TRUE(w->Next()) << Errors.join('\n').toStdString();
    EXPECT_EQ(w->ClientGridData().rowCount(), 3);
}

TEST_F(ImportWindowTest, AFileThatIsNoBackupIsRefusedBeforeUse)
{
    const QString fake = QDir(TestRunFolder()).filePath("uiimport/NotABackup.zip");
    QDir().mkpath(QFileInfo(fake).path());
    QFile f(fake);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("PK but no archive");
    f.close();
    auto w = Window();
    w->BackupSourceRadio()->setChecked(true);
    w->BackupFileNameBox()->setEditText(fake);
    EXPECT_TRUE(w->PageEnabled(TfrmImportFromZARQDB::ipClients));
    EXPECT_FALSE(w->Next());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.front().startsWith(TdmImportZARQDB::ConnectErrorCaption())) << Errors.front().toStdString();
    EXPECT_EQ(w->ClientGridData().rowCount(), 0);
}

// A source that cannot be imported is explained when its client list is read,
// the window stays on the source and nothing reaches the destination.
TEST_F(ImportWindowTest, ASourceThatCannotBeImportedIsExplainedAndKeepsTheLaterPagesClosed)
{
    const QString junk = QDir(TestRunFolder()).filePath("uiimport/NotADatabase.FDB");
    QDir().mkpath(QFileInfo(junk).path());
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    {
        // One upgrade step beyond the destination's.
        TFBConnection src(EmbeddedParams(FSourcePath));
        src.Connect();
        const int last = Count(src, "select max(VERSION_ID) from VERSIONINFO");
        ASSERT_GT(last, 1000);
        Exec(src, QString("insert into VERSIONINFO (VERSION_ID, VERSIONNUMBER, DESCRIPTION) values (%1, '%1', 'Later')").arg(last + 1));
    }
    const struct
    {
        const char* Name;
        QString File;
        const char* Says;
    } cases[] = {
        {"no database", junk, "Exception occurred attempting to connect to database"},
        {"newer version", FSourcePath, "is of a newer version"},
        {"the open database", FDestPath, "is the connected client database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        auto w = Window();
        w->DatabaseSourceRadio()->setChecked(true);
        w->DatabaseFileNameBox()->setEditText(c.File);
        EXPECT_FALSE(w->Next());
        EXPECT_EQ(w->CurrentPage(), TfrmImportFromZARQDB::ipSource);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors.front().startsWith(TdmImportZARQDB::ConnectErrorCaption() + ": ")) << Errors.front().toStdString();
        EXPECT_TRUE(Errors.front().contains(QLatin1String(c.Says))) << Errors.front().toStdString();
        EXPECT_EQ(w->ClientGridData().rowCount(), 0);
        EXPECT_FALSE(w->PageEnabled(TfrmImportFromZARQDB::ipEmployers));
        EXPECT_FALSE(w->ImportDataButton()->isEnabled());
    }
    EXPECT_EQ(DestCount("select count(*) from CLIENTINFO"), 0);
}

TEST_F(ImportWindowTest, TheFileBoxesOfferMatchingFilesAndTheFileDialog)
{
    const QString folder = QDir(TestRunFolder()).filePath("uiimport/offer/");
    QDir().mkpath(folder);
    for (int i = 1; i <= 25; ++i) {
        QFile z(folder + QString("ZARQ Backup%1.ZIP").arg(i));
        ASSERT_TRUE(z.open(QIODevice::WriteOnly));
    }
    QFile other(folder + "Notes.txt");
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    auto w = Window();
    w->BackupSourceRadio()->setChecked(true);
    w->BackupFileNameBox()->setEditText(folder);
    ASSERT_EQ(w->BackupFileNameBox()->count(), 20);
    for (int i = 0; i < w->BackupFileNameBox()->count(); ++i)
        EXPECT_TRUE(w->BackupFileNameBox()->itemText(i).endsWith(".ZIP"));
    EXPECT_EQ(w->BackupFileNameBox()->currentText(), folder);

    QString filter;
    w->OnSelectFile = [&](const QString&, const QString& aFilter) {
        filter = aFilter;
        return folder + "ZARQ Backup3.ZIP";
    };
    w->BackupFileNameBox()->setFocus();
    QTest::keyClick(w->BackupFileNameBox(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(filter, "ZARQ Backup File (*.ZIP *.zip)");
    EXPECT_EQ(w->BackupFileNameBox()->currentText(), folder + "ZARQ Backup3.ZIP");
    EXPECT_TRUE(w->PageEnabled(TfrmImportFromZARQDB::ipClients));

    w->DatabaseSourceRadio()->setChecked(true);
    w->DatabaseOpenButton()->click();
    EXPECT_EQ(filter, "ZARQ Database (*.FDB *.fdb)");
    // A database name that names no file is drawn in red.
    w->DatabaseFileNameBox()->setEditText(folder + "Missing.FDB");
    EXPECT_EQ(w->DatabaseFileNameBox()->palette().color(QPalette::Text), QColor(Qt::red));
    w->DatabaseFileNameBox()->setEditText(FSourcePath);
    EXPECT_NE(w->DatabaseFileNameBox()->palette().color(QPalette::Text), QColor(Qt::red));
}

TEST_F(ImportWindowTest, TheImportRunsOnceTellsItsEndAndCloses)
{
    auto w = OnClientList();
    w->SelectedClientsRadio()->setChecked(true);
    w->InvertButton()->click();
    w->ClientGridData().setData(w->ClientGridData().index(2, TClientGridData::gcSelected), Qt::Checked, Qt::CheckStateRole);
    const int chosen = w->GetSelectedClientIDs().front();
    w->GroupCheck()->setChecked(true);
    w->GroupNameEdit()->setText("Moved In");
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w->Next());
    ASSERT_EQ(w->CurrentPage(), TfrmImportFromZARQDB::ipProgress);
    EXPECT_FALSE(w->NextButton()->isEnabled());
    bool progressShown = false;
    int lastIdx = 0, lastCount = 0;
    w->OnStepProgress = [&](int aIdx, int aCount) {
        progressShown = progressShown || w->ImportProgressGroup()->isVisibleTo(w.get());
        lastIdx = aIdx;
        lastCount = aCount;
    };
    EXPECT_FALSE(w->ImportProgressGroup()->isVisibleTo(w.get()));
    ASSERT_TRUE(w->ImportData()) << Errors.join('\n').toStdString();
    EXPECT_TRUE(progressShown);
    EXPECT_FALSE(w->ImportProgressGroup()->isVisibleTo(w.get()));
    EXPECT_EQ(w->ProgressLabel()->text(), QString::asprintf("Record %d of %d", lastCount, lastCount));
    EXPECT_EQ(lastIdx, lastCount);
    EXPECT_EQ(Notices, QStringList{"Data has been imported."});
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(w->ImportedCount(), 1);
    EXPECT_EQ(DestCount(QString("select count(*) from CLIENTINFO where LASTNAME = 'Last%1' and AGENT_ID = %2").arg(chosen).arg(ImportAgent)), 1);
    EXPECT_EQ(DestCount("select count(*) from CLIENTINFO"), 1);
    EXPECT_EQ(DestCount("select count(*) from CLIENTGROUPLIST l join GROUPINFO g on g.GROUP_ID = l.GROUP_ID where g.GROUP_NAME = 'Moved In'"), 1);
    // Once only; the window closes itself.
    EXPECT_FALSE(w->ImportDataButton()->isEnabled());
    EXPECT_FALSE(w->PriorButton()->isEnabled());
    EXPECT_FALSE(w->PageEnabled(TfrmImportFromZARQDB::ipSource));
    EXPECT_FALSE(w->ImportData());
    w->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->result(), int(QDialog::Accepted));
}

TEST_F(ImportWindowTest, CancelDuringTheImportLeavesTheDestinationAsItWas)
{
    auto w = OnClientList();
    w->DeleteImportedCheck()->setChecked(true);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(w->Next());
    w->OnStepProgress = [&](int aIdx, int) {
        if (aIdx == 2)
            w->CancelButton()->click();
    };
    w->show();
    EXPECT_FALSE(w->ImportData());
    EXPECT_TRUE(w->Cancelled());
    EXPECT_EQ(w->ImportedCount(), 0);
    EXPECT_TRUE(Notices.isEmpty());
    EXPECT_EQ(DestCount("select count(*) from CLIENTINFO"), 0);
    TFBConnection src(EmbeddedParams(FSourcePath));
    src.Connect();
    EXPECT_EQ(Count(src, "select count(*) from CLIENTINFO"), 3);
    EXPECT_FALSE(w->ImportDataButton()->isEnabled());
    // The window stays open after the cancel.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
}

TEST(ImportProgressEstimateTest, TheEstimateFollowsTheShareOfRecordsDone)
{
    constexpr double Second = 1.0 / 86400.0;
    const double start = 46000.25;
    const struct
    {
        int Idx;
        double AtSeconds;
        bool Refresh;
        const char* Progress;
        const char* Remaining;
    } steps[] = {
        {1, 0, true, "Record 1 of 40", "N/A"},
        {2, 0.2, false, "", ""},           // within half a second of the last update
        {10, 5, true, "Record 10 of 40", "N/A"},  // no estimate up to record 10
        {11, 5.3, false, "", ""},
        {21, 30, true, "Record 21 of 40", "0:30"}, // 20 of 40 done in 30 s
        {31, 45, true, "Record 31 of 40", "0:15"},
        {40, 45.1, true, "Record 40 of 40", ""},   // the last one always shows
    };
    TImportProgressEstimate estimate;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.Idx);
        const TImportProgressEstimate::TStep step = estimate.Step(s.Idx, 40, start + s.AtSeconds * Second);
        EXPECT_EQ(step.Refresh, s.Refresh);
        EXPECT_EQ(step.Progress, QString::fromLatin1(s.Progress));
        EXPECT_EQ(step.Remaining, QString::fromLatin1(s.Remaining));
    }
    // Hours show when the rest takes them: 10 of 1000 in 100 s leaves 9900 s.
    TImportProgressEstimate longer;
    longer.Step(1, 1000, start);
    EXPECT_EQ(longer.Step(11, 1000, start + 100 * Second).Remaining, "2:45:00");
}

} // namespace
