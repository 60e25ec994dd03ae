#include "ArchiveTestSupport.h"

#include "ui/report/archive/ArchiveViewer.h"
#include "ui/report/archive/ReportViewerFrame.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ArchiveViewerTest : public ArchiveDBTest
{
protected:
    void SetUp() override
    {
        ArchiveDBTest::SetUp();
        FAnn = AddClient("Ann", "Baker");
        FBob = AddClient("Bob", "Adams");
        FAnnOld = AddArchive(FAnn, DateTime::EncodeDateTime(2025, 1, 2, 9, 0, 0), ArchiveTestPdf("Ann old", 2));
        FAnnNew = AddArchive(FAnn, DateTime::EncodeDateTime(2025, 3, 4, 9, 0, 0), ArchiveTestPdf("Ann new", 3), 1, true,
                             "Paycheck");
        FBobs = AddArchive(FBob, DateTime::EncodeDateTime(2025, 2, 1, 9, 0, 0), ArchiveTestPdf("Bob"));
        const int erased = AddArchive(FBob, DateTime::EncodeDateTime(2025, 2, 2, 9, 0, 0), "x");
        Run(QStringLiteral("update REPORTARCHIVE set PRINT_ARCHIVE = null where REPORTARCHIVE_ID = %1").arg(erased));
        FViewer = std::make_unique<TfrmArchiveViewer>(DB(), [this] { return FClient; });
        FViewer->Prompts.Confirm = [this](const QString& aText) {
            FAsked << aText;
            return FAnswer;
        };
        FViewer->Prompts.ConfirmDeleteAll = [this](int aCount) {
            FAsked << QString::number(aCount);
            return FAnswer;
        };
        FViewer->Prompts.Error = [this](const QString& aText) { FErrors << aText; };
        FViewer->resize(1000, 640);
    }
    void TearDown() override
    {
        FViewer.reset();
        ArchiveDBTest::TearDown();
    }
    void Load()
    {
        FViewer->LoadArchiveList();
        FViewer->InternalLoadArchiveList();
        // The focus timer picks the client's latest report; on a busy machine
        // it fires late, so wait for the viewer's timers rather than a fixed time.
        QDeadlineTimer deadline(5000);
        do
            QTest::qWait(20);
        while (!TimersIdle() && !deadline.hasExpired());
    }
    bool TimersIdle() const
    {
        for (const QTimer* t : FViewer->findChildren<QTimer*>(Qt::FindDirectChildrenOnly))
            if (t->isActive())
                return false;
        return true;
    }
    QTreeWidgetItem* RowOf(int aID)
    {
        for (QTreeWidgetItem* r : FViewer->DataRows())
            if (TfrmArchiveViewer::RowArchiveID(r) == aID)
                return r;
        return nullptr;
    }
    // "Last/First/Calculator/date" of every data row, in list order.
    QStringList Paths()
    {
        QStringList out;
        for (QTreeWidgetItem* r : FViewer->DataRows()) {
            QStringList parts;
            for (QTreeWidgetItem* p = r; p; p = p->parent())
                parts.prepend(p->text(0));
            out << parts.join('/');
        }
        return out;
    }
    int FClient = 0;
    int FAnn = 0, FBob = 0, FAnnOld = 0, FAnnNew = 0, FBobs = 0;
    bool FAnswer = true;
    QStringList FAsked, FErrors;
    std::unique_ptr<TfrmArchiveViewer> FViewer;
};

TEST_F(ArchiveViewerTest, ListsByClientAndCalculatorAndShowsTheClientsLatest)
{
    FClient = FAnn;
    Load();
    EXPECT_EQ(Paths(), (QStringList{"Adams/Bob/Gap Analysis/2025-02-01", "Baker/Ann/Gap Analysis/2025-01-02",
                                    "Baker/Ann/Paycheck/2025-03-04"}));
    EXPECT_EQ(FViewer->lliCounts->text(), "Listed Reports: 3; Total Reports: 4");
    EXPECT_EQ(FViewer->PrintedArchiveID(), FAnnNew);
    EXPECT_EQ(FViewer->FframeViewer->PageCount(), 3);
    EXPECT_TRUE(FViewer->FframeViewer->btnSave->isEnabled());
    // Back and forth loads each document once per change; the same row twice loads nothing.
    FViewer->FocusRow(RowOf(FBobs));
    EXPECT_EQ(FViewer->FframeViewer->PageCount(), 1);
    FViewer->FocusRow(RowOf(FAnnNew));
    const int loads = FViewer->DocumentLoads();
    // A reloaded list focuses the client's latest again without reading it again.
    FViewer->InternalLoadArchiveList();
    QTest::qWait(150);
    EXPECT_EQ(FViewer->PrintedArchiveID(), FAnnNew);
    EXPECT_EQ(FViewer->DocumentLoads(), loads);
    // A group row shows nothing.
    FViewer->FocusRow(RowOf(FBobs)->parent());
    EXPECT_FALSE(FViewer->FframeViewer->HasDocument());
    EXPECT_EQ(FViewer->PrintedArchiveID(), 0);
    FViewer->chkViewTime->setChecked(true);
    EXPECT_EQ(RowOf(FBobs)->text(0), "2025-02-01 09:00:00");
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
}

TEST_F(ArchiveViewerTest, TheListPanelTakesTheWidthOfItsLongestRow)
{
    FClient = FAnn;
    FViewer->show();
    Load();
    auto* splitter = FViewer->findChild<QSplitter*>();
    ASSERT_NE(splitter, nullptr);
    const int fitted = splitter->sizes().at(0);
    EXPECT_GE(fitted, FViewer->grdReports->columnWidth(0));
    EXPECT_LT(fitted, FViewer->width() - 100) << "the viewer keeps most of the window";
}

TEST_F(ArchiveViewerTest, ActiveClientOnlyGroupsByCalculator)
{
    FClient = FAnn;
    FViewer->chkShowOnlyActiveClientArchives->setChecked(true);
    Load();
    EXPECT_EQ(Paths(), (QStringList{"Gap Analysis/2025-01-02", "Paycheck/2025-03-04"}));
    EXPECT_EQ(FViewer->lliCounts->text(), "Listed Reports: 2; Total Reports: 4");
}

TEST_F(ArchiveViewerTest, SingleDeleteAsksFirst)
{
    FClient = FAnn;
    Load();
    FAnswer = false;
    FViewer->btnDeleteArchiveClick();
    ASSERT_EQ(FAsked.size(), 1);
    EXPECT_TRUE(FAsked[0].contains("Ann Baker")) << FAsked[0].toStdString();
    EXPECT_NE(RowOf(FAnnNew), nullptr);
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 4);
    FAnswer = true;
    FViewer->btnDeleteArchiveClick();
    EXPECT_EQ(RowOf(FAnnNew), nullptr);
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 3);
    EXPECT_EQ(FViewer->PrintedArchiveID(), 0);
    EXPECT_FALSE(FViewer->FframeViewer->HasDocument());
    // The calculator group emptied by the delete goes with it.
    EXPECT_EQ(Paths(), (QStringList{"Adams/Bob/Gap Analysis/2025-02-01", "Baker/Ann/Gap Analysis/2025-01-02"}));
}

TEST_F(ArchiveViewerTest, DeletingTheListedOrAllArchivesNeedsTheConfirmation)
{
    FClient = FAnn;
    FViewer->chkShowOnlyActiveClientArchives->setChecked(true);
    Load();
    FAnswer = false;
    FViewer->dxbbDeleteListedClick();
    FViewer->InternalLoadArchiveList();
    EXPECT_EQ(FAsked, QStringList{"2"});
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 4);
    FAnswer = true;
    FViewer->dxbbDeleteListedClick();
    FViewer->InternalLoadArchiveList();
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 2);
    EXPECT_TRUE(FViewer->DataRows().isEmpty());
    FViewer->dxbbDeleteAllClick();  // counts every row, erased ones too
    EXPECT_EQ(FAsked.last(), "2");
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE"), 0);
}

TEST(DeleteAllArchiveTest, OkOnlyForYesInAnyCase)
{
    TfrmDeleteAllArchive dialog;
    dialog.SetRecordCount(12);
    EXPECT_TRUE(dialog.lblMessage->text().startsWith("To delete all 12 archive reports displayed"));
    struct Case
    {
        const char* text;
        bool ok;
    } cases[] = {{"", false}, {"yes", true}, {"YES", true}, {"yEs", true}, {"yes ", false}, {"ye", false}};
    for (const Case& c : cases) {
        dialog.edtText->setText(c.text);
        EXPECT_EQ(dialog.btnOK->isEnabled(), c.ok) << c.text;
    }
}

TEST_F(ArchiveViewerTest, OldFormatRowsListButAreNotShown)
{
    const int old = AddArchive(FAnn, DateTime::EncodeDateTime(2026, 1, 1, 9, 0, 0), "engine pages", 0, false);
    FClient = FAnn;
    Load();
    EXPECT_EQ(FViewer->PrintedArchiveID(), old);
    EXPECT_FALSE(FViewer->FframeViewer->HasDocument());
    EXPECT_FALSE(FViewer->FframeViewer->Message().isEmpty());
    EXPECT_FALSE(FViewer->FframeViewer->btnSave->isEnabled());
    // Nothing was rewritten.
    EXPECT_EQ(Count("select count(*) from REPORTARCHIVE where ARCHIVETYPE_ID = 0"), 1);
}

TEST_F(ArchiveViewerTest, ShownDocumentPrintsAndSaves)
{
    FClient = FAnn;
    Load();
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("printed.pdf"));
    ASSERT_TRUE(FViewer->FframeViewer->PrintTo(printer));
    TframeReportViewer check;
    QFile printed(dir.filePath("printed.pdf"));
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    check.LoadFromStream(printed.readAll());
    EXPECT_EQ(check.PageCount(), 3);
    ASSERT_TRUE(FViewer->FframeViewer->SaveTo(dir.filePath("copy.txt")));
    QFile copy(dir.filePath("copy.PDF"));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), FViewer->FframeViewer->PDF());
}

TEST(ReportViewerFrameNames, ExtensionAsTypedOrPDF)
{
    const struct { const char* typed; const char* saved; } cases[] = {
        {"/t/a.pdf", "/t/a.pdf"}, {"/t/a.Pdf", "/t/a.Pdf"}, {"/t/a.PDF", "/t/a.PDF"},
        {"/t/a", "/t/a.PDF"},     {"/t/a.txt", "/t/a.PDF"}, {"/t/a.b.pdf", "/t/a.b.pdf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TframeReportViewer::PDFFileName(c.typed), QString(c.saved)) << c.typed;
}

TEST_F(ArchiveViewerTest, SaveAsksBeforeReplacingAndReportsAFailedWrite)
{
    FClient = FAnn;
    Load();
    TframeReportViewer& frame = *FViewer->FframeViewer;
    ASSERT_TRUE(frame.HasDocument());
    QTemporaryDir dir;
    QString typed;
    QStringList asked, errors;
    bool replace = false;
    frame.OnAskSaveFileName = [&](const QString&) { return typed; };
    frame.Prompts.Confirm = [&](const QString& aText) { asked << aText; return replace; };
    frame.Prompts.Error = [&](const QString& aText) { errors << aText; };

    typed = dir.filePath("report.pdf");
    frame.btnSave->click();
    EXPECT_TRUE(asked.isEmpty());
    QFile saved(typed);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), frame.PDF());
    saved.close();
    EXPECT_FALSE(QFile::exists(dir.filePath("report.PDF")));

    // An existing file is kept when the answer is no, replaced on yes.
    QFile other(dir.filePath("old.pdf"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("keep me");
    other.close();
    typed = other.fileName();
    frame.btnSave->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("old.pdf"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("keep me"));
    other.close();
    replace = true;
    frame.btnSave->click();
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), frame.PDF());
    other.close();
    EXPECT_TRUE(errors.isEmpty());

    // A folder that does not exist cannot take the file: said, not hidden.
    typed = dir.filePath("missing/report.pdf");
    frame.btnSave->click();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("report.pdf"));
    EXPECT_FALSE(frame.SaveTo(typed));
}

} // namespace
