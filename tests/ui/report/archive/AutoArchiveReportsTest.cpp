#include "ArchiveTestSupport.h"

#include "foundation/routines/FileRoutines.h"
#include "reports/AutoArchiveReports.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

class AutoArchiveReportsTest : public ArchiveDBTest
{
protected:
    // Runs a move to the end, the window's event loop turning meanwhile.
    void WaitFor(TAutoArchiveReports& aRun)
    {
        QSignalSpy done(&aRun, &TAutoArchiveReports::Finished);
        if (aRun.Running()) {
            ASSERT_TRUE(done.wait(30000));
        }
    }
    QList<int> ActiveIDs()
    {
        QList<int> ids;
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, "select REPORTARCHIVE_ID from REPORTARCHIVE where ARCHIVEERASED <> 'T' order by 1");
        for (q.Open(); !q.Eof(); q.Next())
            ids << q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return ids;
    }
    QTemporaryDir FOut;
};

TEST_F(AutoArchiveReportsTest, SelectsByCountAndAgeAsTheLimitsSay)
{
    const TDateTime base = DateTime::EncodeDate(2020, 1, 1);
    struct Case
    {
        const char* name;
        int rows, erased, maxCount, oldRows;
        int expectFirst, expectCount;  // selected: rows [expectFirst, expectFirst + expectCount) after the erased ones
    } cases[] = {
        {"count only", 1200, 0, 1000, 0, 0, 200},
        {"age only", 40, 0, 0, 25, 0, 25},
        {"both: old rows count towards the excess", 1010, 0, 1000, 15, 0, 15},
        {"erased rows are neither counted nor selected", 30, 5, 20, 0, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Run("delete from REPORTARCHIVE");
        const int client = AddClient("Ann", "Baker");
        QList<int> ids = AddArchives(client, c.rows, base);
        // Erase the first rows by hand: they must play no part.
        for (int i = 0; i < c.erased; ++i)
            Run(QStringLiteral("update REPORTARCHIVE set PRINT_ARCHIVE = null where REPORTARCHIVE_ID = %1").arg(ids[i]));
        ids = ids.mid(c.erased);
        const TDateTime cutoff = c.oldRows ? base + c.erased + c.oldRows : 0;
        TAutoArchiveReports run(DB(), c.maxCount, cutoff, rtaDeleteArchive, FOut.path() + "/", true);
        EXPECT_EQ(run.SelectedIDs(), ids.mid(c.expectFirst, c.expectCount));
        EXPECT_EQ(ActiveIDs(), ids.mid(c.expectCount));
        // Erasing keeps the rows, without their documents.
        EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), c.rows);
        EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where ARCHIVEERASED = 'T' and PRINT_ARCHIVE is not null"), 0);
    }
}

TEST_F(AutoArchiveReportsTest, NoLimitsSelectNothing)
{
    const int client = AddClient("Ann", "Baker");
    AddArchives(client, 5, DateTime::EncodeDate(2020, 1, 1));
    TAutoArchiveReports run(DB(), 0, 0, rtaDeleteArchive, FOut.path() + "/", true);
    EXPECT_TRUE(run.SelectedIDs().isEmpty());
    EXPECT_EQ(ActiveIDs().size(), 5);
}

TEST_F(AutoArchiveReportsTest, MovesDocumentsIntoFilesAndDeletesOnlyTheirRows)
{
    const int ann = AddClient("Ann", "Baker");
    const int nameless = AddClient("***", "?");
    const TDateTime day = DateTime::EncodeDateTime(2021, 5, 4, 10, 30, 0);
    const QByteArray first = ArchiveTestPdf("First");
    const QByteArray second = ArchiveTestPdf("Second");
    const int a1 = AddArchive(ann, day, first);
    const int a2 = AddArchive(ann, day + 0.1, second, 1, false);
    const int n1 = AddArchive(nameless, day, first);
    const int n2 = AddArchive(nameless, day, first);
    const int kept = AddArchive(ann, day + 400, second);
    const QString out = FOut.path() + "/";
    TAutoArchiveReports run(DB(), 0, day + 1, rtaMoveArchiveToPDF, out, true);
    EXPECT_EQ(run.SelectedIDs(), (QList<int>{a1, a2, n1, n2}));
    WaitFor(run);
    EXPECT_TRUE(run.TaskError().isEmpty()) << run.TaskError().toStdString();
    // The newest go first, so the second report of the day takes the plain name.
    auto read = [&](const QString& aName) {
        QFile f(out + aName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    EXPECT_EQ(read("Baker Ann 2021-05-04.PDF"), second);
    EXPECT_EQ(read("Baker Ann 2021-05-04_1.PDF"), first);
    EXPECT_EQ(read("Archive 2021-05-04.PDF"), first);
    EXPECT_EQ(read("Archive 2021-05-04_1.PDF"), first);
    EXPECT_EQ(QFileInfo(out + "Baker Ann 2021-05-04.PDF").lastModified().date(), QDate(2021, 5, 4));
    EXPECT_EQ(ActiveIDs(), QList<int>{kept});
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 1);
}

TEST_F(AutoArchiveReportsTest, UnknownArchiveTypeEndsTheMoveAndKeepsTheRest)
{
    const int ann = AddClient("Ann", "Baker");
    const TDateTime day = DateTime::EncodeDate(2021, 5, 4);
    const int older = AddArchive(ann, day, ArchiveTestPdf("Old"));
    const int odd = AddArchive(ann, day, "???", 7);
    const int newest = AddArchive(ann, day, ArchiveTestPdf("New"));
    TAutoArchiveReports run(DB(), 0, day + 1, rtaMoveArchiveToPDF, FOut.path() + "/", false);
    WaitFor(run);
    EXPECT_EQ(run.TaskError(), "Unknown archive type: 7");
    EXPECT_EQ(run.WrittenFiles(), QStringList{FOut.path() + "/Baker Ann.PDF"});
    EXPECT_EQ(ActiveIDs(), (QList<int>{older, odd}));
    (void)newest;
}

TEST_F(AutoArchiveReportsTest, AFailedWriteKeepsTheRowAndIsReported)
{
    const int ann = AddClient("Ann", "Baker");
    const int row = AddArchive(ann, DateTime::EncodeDate(2019, 2, 3), ArchiveTestPdf("Ann"));
    // A plain file where the folder should be: nothing can be written inside.
    QFile blocker(FOut.path() + "/out");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    TAutoArchiveReports run(DB(), 0, DateTime::EncodeDate(2020, 1, 1), rtaMoveArchiveToPDF, blocker.fileName() + "/",
                            false);
    WaitFor(run);
    EXPECT_TRUE(run.WrittenFiles().isEmpty());
    EXPECT_EQ(run.FailedFiles(), QStringList{blocker.fileName() + "/Baker Ann.PDF"});
    EXPECT_EQ(ActiveIDs(), QList<int>{row});
}

TEST_F(AutoArchiveReportsTest, OldFormatArchivesAreKeptAsRawFiles)
{
    const int ann = AddClient("Ann", "Baker");
    AddArchive(ann, DateTime::EncodeDate(2019, 2, 3), "engine pages", 0, false);
    TAutoArchiveReports run(DB(), 0, DateTime::EncodeDate(2020, 1, 1), rtaMoveArchiveToPDF, FOut.path() + "/", false);
    WaitFor(run);
    QFile f(FOut.path() + "/Baker Ann.RTM");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "engine pages");
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 0);
}

TEST_F(AutoArchiveReportsTest, FileNamesTable)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    const TDateTime day = DateTime::EncodeDate(2024, 12, 9);
    EXPECT_EQ(TAutoArchiveReports::BuildArchiveFileName(folder, "Ann", "Baker", day, ".PDF", true), "Baker Ann 2024-12-09.PDF");
    EXPECT_EQ(TAutoArchiveReports::BuildArchiveFileName(folder, "Ann", "Baker", day, ".PDF", false), "Baker Ann.PDF");
    EXPECT_EQ(TAutoArchiveReports::BuildArchiveFileName(folder, "", "", day, ".RTM", false), "Archive.RTM");
    QFile(folder + "Archive.PDF").open(QIODevice::WriteOnly);
    QFile(folder + "Archive_1.PDF").open(QIODevice::WriteOnly);
    EXPECT_EQ(TAutoArchiveReports::BuildArchiveFileName(folder, " ", " ", day, ".PDF", false), "Archive_2.PDF");
    // Path characters never leave the folder.
    const QString hostile = TAutoArchiveReports::BuildArchiveFileName(folder, "..", "../../etc", day, ".PDF", false);
    EXPECT_FALSE(hostile.contains('/')) << hostile.toStdString();
}

} // namespace
