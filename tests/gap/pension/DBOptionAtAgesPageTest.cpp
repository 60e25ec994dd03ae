// The "Option Values at Various Ages" page as the adviser reaches it: the
// single teacher stored as a client, the Gap Analysis opened on it, the page
// chosen on the Calculations page, shown, its options worked and printed
// through the print window to PDF.

#include "../windows/GapPdfPrint.h"
#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "gap/pension/DBCalcDBOptionsAtAges.h"
#include "gap/windows/FederalCalcs.h"
#include "ui/foundation/ImageRoutines.h"

#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

class DBOptionAtAgesPageTest : public GapWindowTest
{
protected:
    void OpenOn(void (*aStore)(TDBAccess&, int), const char* aLast, const char* aFirst)
    {
        const int id = AddClient(aLast, aFirst, "");
        aStore(DBAccess(), id);
        dmMaster().LoadFile(id);
    }
    TfrmDBCalcDBOptionAtAges* OpenPage()
    {
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("Option Values at Various Ages"));
        QApplication::processEvents();
        return dynamic_cast<TfrmDBCalcDBOptionAtAges*>(calcs->ActiveCalculator());
    }
    // The grid's row of that caption, -1 when it shows none.
    static QTreeWidgetItem* Row(QTreeWidget* aGrid, const QString& aCaption)
    {
        for (int g = 0; g < aGrid->topLevelItemCount(); ++g)
            for (int r = 0; r < aGrid->topLevelItem(g)->childCount(); ++r)
                if (aGrid->topLevelItem(g)->child(r)->text(0) == aCaption)
                    return aGrid->topLevelItem(g)->child(r);
        return nullptr;
    }
    // The first date column's text of the row, "<none>" without the row.
    static QString Cell(QTreeWidget* aGrid, const QString& aCaption)
    {
        QTreeWidgetItem* row = Row(aGrid, aCaption);
        return row ? row->text(1) : QStringLiteral("<none>");
    }
    QTemporaryDir Out;
};

} // namespace

TEST_F(DBOptionAtAgesPageTest, ThePlannedRetirementColumnAndTheAnalysisAsBefore)
{
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    TfrmDBCalcDBOptionAtAges* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->NoAnalysisShown());
    EXPECT_FALSE(page->Dirty());
    QTreeWidget* grid = page->Grid();
    ASSERT_GE(grid->columnCount(), 2);
    ASSERT_GT(grid->topLevelItemCount(), 0);
    EXPECT_EQ(grid->headerItem()->text(1), QStringLiteral("Planned Retirement"));
    // "Monthly" by default: the monthly rows, not the annual ones.
    EXPECT_TRUE(Cell(grid, QStringLiteral("Initial Monthly Annuity")).endsWith(QLatin1String("3,600")))
        << Cell(grid, QStringLiteral("Initial Monthly Annuity")).toStdString();
    EXPECT_EQ(Row(grid, QStringLiteral("Initial Annual Annuity")), nullptr);
    EXPECT_EQ(Cell(grid, QStringLiteral("Monthly Change")), QStringLiteral("N/A"));
    EXPECT_TRUE(Cell(grid, QStringLiteral("Years of Service")).startsWith(QLatin1String("30y")))
        << Cell(grid, QStringLiteral("Years of Service")).toStdString();
    EXPECT_TRUE(Cell(grid, QStringLiteral("Age")).startsWith(QLatin1String("64y"))) << Cell(grid, QStringLiteral("Age")).toStdString();
    EXPECT_EQ(grid->topLevelItem(0)->text(0), QStringLiteral("Calculations"));

    // "Annual" shows the annual rows: 43,200 a year.
    page->findChild<QRadioButton*>(QStringLiteral("lrbDisplayValuesAnnual"))->setChecked(true);
    EXPECT_TRUE(Cell(page->Grid(), QStringLiteral("Initial Annual Annuity")).endsWith(QLatin1String("43,200")))
        << Cell(page->Grid(), QStringLiteral("Initial Annual Annuity")).toStdString();
    EXPECT_EQ(Row(page->Grid(), QStringLiteral("Initial Monthly Annuity")), nullptr);
    EXPECT_NE(Row(page->Grid(), QStringLiteral("Percent Change")), nullptr);

    // Recalculating the other columns left the analysis as it was.
    Window->RetireCalcs().RetireValues().Invalidate();
    EXPECT_EQ(Window->RetireCalcs().RetireValues().SavingsNeededPreTax(), Currency(8960.15));
    EXPECT_FALSE(LoadGlyphFromResource(TfrmDBCalcDBOptionAtAges::ClassInfo()->ImageName(cis32x32)).isNull());
}

TEST_F(DBOptionAtAgesPageTest, TheTableOfTheTeacherPrints)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    ASSERT_NE(OpenPage(), nullptr);
    const QString text =
        GapPrintToPdf(*Window, {QStringLiteral("2070")}, Out.filePath(QStringLiteral("gap-db-ages.pdf"))).join('\n');
    for (const char* expected : {"Option Values at Various Ages", "Planned Retirement", "Tess", "Calculations",
                                 "Initial Monthly Annuity", "3,600", "3,720", "Life with 10 Years Certain", "Service Retirement"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(DBOptionAtAgesPageTest, APersonWithoutADefinedBenefitPlanGetsTheMessage)
{
    TfrmDBCalcDBOptionAtAges* page = OpenPage();
    if (!page)
        GTEST_SKIP() << "the page is not offered";
    ASSERT_TRUE(Window->RetireCalcs().HasSpouse());
    if (Window->RetireCalcs().Spouse().PensionActType() == pptDB)
        GTEST_SKIP() << "the spouse has a plan";
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page->NoAnalysisShown());
}

// A picture of the page for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(DBOptionAtAgesPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    OpenOn(StoreSingleTeacher, "Reed", "Tess");
    ASSERT_NE(OpenPage(), nullptr);
    Window->resize(1400, 900);
    Window->show();
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    EXPECT_TRUE(Window->grab().save(dir + QStringLiteral("/db-options-at-ages.png")));
}
