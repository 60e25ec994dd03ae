// The "DB Cash Balance Analysis" page as the adviser reaches it: the single
// teacher stored as a client, her plan offering a cash election of 25 %, the
// Gap Analysis opened, the page chosen on the Calculations page, its display
// options worked, and its report printed through the print window to PDF.

#include "CashElectionFixture.h"

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/pension/DBCalcDBCashBalanceAnalysis.h"
#include "gap/pension/DBPlanCashAnalysis.h"
#include "gap/pension/DBPlanCashAnalysisDM.h"
#include "gap/windows/FederalCalcs.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/BandedGridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

class DBCashAnalysisPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        SavedSetup = std::make_unique<TMemIniFile>();
        Config().Get<TDBAnalysisSetup>(QStringLiteral("DBAnalysisConfig")).SaveSettings(*SavedSetup);
        // The defaults, whatever an earlier test left.
        TMemIniFile none;
        Config().Get<TDBAnalysisSetup>(QStringLiteral("DBAnalysisConfig")).LoadSettings(none);
        const int id = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), id);
        dmMaster().LoadFile(id);
    }
    void TearDown() override
    {
        Config().Get<TDBAnalysisSetup>(QStringLiteral("DBAnalysisConfig")).LoadSettings(*SavedSetup);
        GapWindowTest::TearDown();
    }
    TfrmDBPlanAnalysis* OpenPage(bool aWithUnusedPrompt = true)
    {
        TfrmGapAnalysis& w = Open();
        if (!InstallCashElection(w.RetireCalcs().Client(), 25, Currency(250000), aWithUnusedPrompt))
            return nullptr;
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("DB Cash Balance Analysis"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBPlanAnalysis*>(calcs->ActiveCalculator());
    }
    static QString Cell(TBandedGridView* aGrid, int aRow, int aColumn)
    {
        return aGrid->Model()->index(aRow, aColumn).data().toString();
    }
    // The band's caption over the column's.
    static QString Header(TBandedGridView* aGrid, int aColumn)
    {
        return aGrid->BandCaption(aGrid->ColumnBand(aColumn)) + QLatin1Char('\n')
               + aGrid->Model()->headerData(aColumn, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    std::unique_ptr<TMemIniFile> SavedSetup;
    QTemporaryDir Out;
};

} // namespace

TEST_F(DBCashAnalysisPageTest, TheTeachersElectionOnThePage)
{
    TfrmDBPlanAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmDBPlanPromptAnalysis& a = page->Analysis();
    // Two analysis prompts: the choice shows, sorted by name, the first chosen; it is left at its default.
    EXPECT_TRUE(a.AnalysisChoiceShown());
    ASSERT_EQ(a.AnalysisCombo()->count(), 2);
    EXPECT_EQ(a.AnalysisCombo()->itemText(0), QStringLiteral("An Election Without Effect"));
    EXPECT_FALSE(a.AnalysisShown());
    EXPECT_EQ(a.NoAnalysisText(), QStringLiteral("The value for \"Unused Election\" must be different than the default "
                                                 "value (0) to generate an analysis"));
    a.AnalysisCombo()->setCurrentIndex(a.AnalysisCombo()->findData(CashElectionName));
    ASSERT_TRUE(a.AnalysisShown()) << a.NoAnalysisText().toStdString();

    TBandedGridView* grid = a.ValuesGrid();
    // Monthly averages: the starting month, then 2027 at 900 a month lost.
    EXPECT_EQ(Header(grid, 0), QStringLiteral("Year Ending\nAge"));
    EXPECT_EQ(Header(grid, 4), QStringLiteral("Monthly Average\nLost Income"));
    EXPECT_EQ(Cell(grid, 1, 1), QStringLiteral("Dec 2027"));
    EXPECT_EQ(Cell(grid, 1, 4), QStringLiteral("$900"));
    EXPECT_EQ(Header(grid, 5), QStringLiteral("Balance Earning 4%\nReplace Income"));
    EXPECT_FALSE(grid->ColumnVisible(2));
    EXPECT_TRUE(grid->ColumnVisible(9));
    EXPECT_EQ(a.NoteLines().value(0).left(2), QStringLiteral("\u2022 "));
    EXPECT_EQ(a.NoteLines().value(1), QStringLiteral("1. The cash account pays %1.").arg(WholeMoney(250000.0)));
    EXPECT_EQ(a.FootnoteLines(), QStringList{QStringLiteral("Balances grow by the day.")});
    EXPECT_TRUE(a.SurvivorTabShown());
    EXPECT_EQ(a.OptionsGrid()->item(0, 2)->text(), QStringLiteral("$3,600"));
    EXPECT_EQ(a.OptionsGrid()->item(0, 4)->text(), QStringLiteral("$2,700"));

    // "Only With Distribution" hides every "No Distributions" column.
    page->findChild<QRadioButton*>(QStringLiteral("lrbColumnsWithDist"))->setChecked(true);
    for (int c : {6, 8, 10})
        EXPECT_FALSE(grid->ColumnVisible(c)) << c;
    for (int c : {5, 7, 9})
        EXPECT_TRUE(grid->ColumnVisible(c)) << c;
    // One custom rate: only its band.
    page->findChild<QCheckBox*>(QStringLiteral("lcbCustomRORs"))->setChecked(true);
    EXPECT_TRUE(page->RateGroupEnabled());
    auto* count = page->findChild<QSpinBox*>(QStringLiteral("seRORCount"));
    count->setValue(1);
    emit count->editingFinished();
    EXPECT_TRUE(grid->ColumnVisible(5));
    EXPECT_FALSE(grid->ColumnVisible(7));
    EXPECT_FALSE(grid->ColumnVisible(9));
    EXPECT_TRUE(grid->BandShown(2));
    EXPECT_FALSE(grid->BandShown(3));
    // "Monthly Values" warns about the report's length and shows the months.
    EXPECT_FALSE(page->MonthlyWarningShown());
    page->findChild<QRadioButton*>(QStringLiteral("lrbRowDataMonthly"))->setChecked(true);
    EXPECT_TRUE(page->MonthlyWarningShown());
    EXPECT_EQ(grid->Model()->rowCount(), 241);
    EXPECT_EQ(Header(grid, 1), QStringLiteral("Month\nDate"));
    // Without the survivor grid its tab goes.
    page->findChild<QCheckBox*>(QStringLiteral("lcbIncludeSurvivorBenefitGrid"))->setChecked(false);
    EXPECT_FALSE(a.SurvivorTabShown());
    EXPECT_EQ(page->Settings().RowData, pagdMonthly);
    EXPECT_EQ(page->Settings().ColumnsVisible, pacvWithDist);
    EXPECT_FALSE(page->Settings().IncludeSurvivorBenefitGrid);

    // Back to the prompt without effect: no analysis again; the choice is kept for the person.
    a.AnalysisCombo()->setCurrentIndex(a.AnalysisCombo()->findData(CashNoEffectName));
    EXPECT_FALSE(a.AnalysisShown());
    EXPECT_EQ(a.ActiveAnalysis(csClient), CashNoEffectName);
    EXPECT_FALSE(LoadGlyphFromResource(TfrmDBPlanAnalysis::ClassInfo()->ImageName(cis32x32)).isNull());
}

TEST_F(DBCashAnalysisPageTest, ASingleAnalysisPromptIsAnalysedWithoutAChoice)
{
    TfrmDBPlanAnalysis* page = OpenPage(false);
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->Analysis().AnalysisChoiceShown());
    EXPECT_TRUE(page->Analysis().AnalysisShown()) << page->Analysis().NoAnalysisText().toStdString();
    EXPECT_EQ(page->Analysis().ActiveAnalysis(csClient), CashElectionName);
}

TEST_F(DBCashAnalysisPageTest, APlanWithoutAnalysisPromptsHasNoPage)
{
    TfrmGapAnalysis& w = Open();
    EXPECT_FALSE(TfrmDBPlanAnalysis::ClassInfo()->ShowPage(csClient, pasDisplay, w.RetireCalcs()));
    InstallCashElection(w.RetireCalcs().Client(), 25);
    EXPECT_TRUE(TfrmDBPlanAnalysis::ClassInfo()->ShowPage(csClient, pasDisplay, w.RetireCalcs()));
    EXPECT_FALSE(TfrmDBPlanAnalysis::ClassInfo()->ShowPage(csSpouse, pasDisplay, w.RetireCalcs()));
}

TEST_F(DBCashAnalysisPageTest, TheAnalysisPrints)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmDBPlanAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmDBPlanPromptAnalysis& a = page->Analysis();
    a.AnalysisCombo()->setCurrentIndex(a.AnalysisCombo()->findData(CashElectionName));
    ASSERT_TRUE(a.AnalysisShown()) << a.NoAnalysisText().toStdString();
    const QString text =
        GapPrintToPdf(*Window, {QStringLiteral("2072")}, Out.filePath(QStringLiteral("gap-db-cash.pdf"))).join('\n');
    // The balances of 2027 at 4 %: 249,002 with the income withdrawn, 260,000 untouched.
    for (const char* expected :
         {"Cash Distribution Analysis", "DB Cash Balance Analysis", "1. The cash account pays", "Balance Earning 4%",
          "Balance Earning 8%", "Replace", "Distributions", "Average Monthly", "Income Lost", "Dec 2027", "$900",
          "$249,002", "$260,000", "Survivor Bene", "No Cash Withdrawal", "$3,600", "$2,700", "$32,400",
          "Balances grow by the day.", "do not include Required Minimum Distributions"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();

    // Only the balances with the income withdrawn, and no survivor options.
    page->findChild<QRadioButton*>(QStringLiteral("lrbColumnsWithDist"))->setChecked(true);
    page->findChild<QCheckBox*>(QStringLiteral("lcbIncludeSurvivorBenefitGrid"))->setChecked(false);
    const QString fewer =
        GapPrintToPdf(*Window, {QStringLiteral("2072")}, Out.filePath(QStringLiteral("gap-db-cash-2.pdf"))).join('\n');
    EXPECT_TRUE(fewer.contains(QLatin1String("$249,002"))) << fewer.toStdString();
    EXPECT_FALSE(fewer.contains(QLatin1String("$260,000"))) << fewer.toStdString();
    EXPECT_FALSE(fewer.contains(QLatin1String("No Cash Withdrawal"))) << fewer.toStdString();
}

// In the printed notes a bullet or a number stands in the marker column and
// its text beside it; a plain note begins at the marker column's left edge.
TEST_F(DBCashAnalysisPageTest, PlainNotesPrintAtTheMarkersLeftEdge)
{
    TfrmDBPlanAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    TfrmDBPlanPromptAnalysis& a = page->Analysis();
    a.AnalysisCombo()->setCurrentIndex(a.AnalysisCombo()->findData(CashElectionName));
    ASSERT_TRUE(a.AnalysisShown()) << a.NoAnalysisText().toStdString();
    TPipelineSet pipelines;
    TReportHooks hooks;
    a.Calcs().AddPipelines(pipelines, hooks);
    ASSERT_TRUE(hooks.Components.contains(QStringLiteral("DBCashNoteText")));
    TReportComponent memo;
    memo.Rect = QRectF(0.35, 0.02, 6.95, 0.18);
    const TDBCashAnalysisNotes& notes = a.Calcs().Notes();
    int plain = 0, marked = 0;
    for (int i = 0; i < notes.Count(); ++i) {
        TComponentPrint print;
        print.Component = &memo;
        print.Record = i;
        hooks.Components.value(QStringLiteral("DBCashNoteText"))(print);
        const TDBCashAssumKind kind = notes.Items(i).Kind();
        if (kind == cakBullet || kind == cakNumbered) {
            ++marked;
            EXPECT_FALSE(print.Rect.has_value()) << i;
        } else {
            ++plain;
            ASSERT_TRUE(print.Rect.has_value()) << i;
            EXPECT_DOUBLE_EQ(print.Rect->left(), 0.0);
            EXPECT_DOUBLE_EQ(print.Rect->right(), 7.3);
            EXPECT_DOUBLE_EQ(print.Rect->top(), 0.02);
        }
    }
    EXPECT_GT(plain, 0);
    EXPECT_GT(marked, 0);
}

// A picture of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(DBCashAnalysisPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    TfrmDBPlanAnalysis* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->Analysis().AnalysisCombo()->setCurrentIndex(page->Analysis().AnalysisCombo()->findData(CashElectionName));
    Window->resize(1400, 900);
    Window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/db-cash-balance-analysis.png")));
}
