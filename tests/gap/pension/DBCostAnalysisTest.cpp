// The cost of a survivor option over the projection tests' single teacher
// (plan 156: 3,600 a month unmodified, "Life with 10 Years Certain" a fixed
// 96 % of it, 3,456; a 2 % COLA of the initial benefit each September after a
// year retired): the year rows worked by hand, and the analysis left as it was.

#include "../../TestPrinters.h"
#include "../../support/PrintedTexts.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "gap/pension/DBCalcDBTotalCostOfOption.h"
#include "gap/pension/DBCalcDBTotalCostOfOptionDM.h"
#include "gap/pension/PensionDBCostAnalysisClass.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "platform/report/PageArchive.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportMeasure.h"
#include "platform/report/ReportPipeline.h"
#include "foundation/settings/ReportsSetup.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

namespace {

const QString CostUnmodified = QStringLiteral("Unmodified Service Retirement");
const QString CostCertain = QStringLiteral("life with 10 years certain");

class DBCostAnalysisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        Calcs = H->Calcs.get();
        Saved = Calcs->RetireValues().SavingsNeededPreTax();
    }
    std::unique_ptr<TSampleHousehold> H;
    TRetireCalcs* Calcs = nullptr;
    Currency Saved;
};

} // namespace

TEST_F(DBCostAnalysisTest, YearRowsOfTwoOptionsWorkedByHand)
{
    TDBCostAnalysisCalc calc(*Calcs);
    calc.UpdateCalcs(csClient, CostUnmodified, CostCertain, 0);
    // Retired at the end of 2026, living to 67: three years of twelve payments.
    ASSERT_EQ(calc.Years().Count(), 3);
    const TDBIncomeYear& first = calc.Years().Items(0);
    EXPECT_EQ(first.Age(), 64);
    EXPECT_DOUBLE_EQ(first.PrimaryMonthlyAnnuity(), 3600);
    EXPECT_DOUBLE_EQ(first.SecondaryMonthlyAnnuity(), 3456);
    EXPECT_DOUBLE_EQ(first.PrimaryAnnuallyAnnuity(), 43200);
    EXPECT_DOUBLE_EQ(first.MonthlyDiff(), 144);
    EXPECT_DOUBLE_EQ(first.AnnualDiff(), 1728);
    EXPECT_DOUBLE_EQ(first.AccumDiff(), 1728);
    // Neither leaves a survivor an income: the certain option pays a
    // beneficiary only the rest of its ten years.
    EXPECT_DOUBLE_EQ(first.PrimarySpouseMonthlyAnnuity(), 0);
    EXPECT_DOUBLE_EQ(first.SecondarySpouseMonthlyAnnuity(), 0);
    EXPECT_EQ(calc.Years().Items(2).Age(), 66);
    // Without interest both accumulations agree to the cent, every year.
    for (int y = 0; y < calc.Years().Count(); ++y) {
        SCOPED_TRACE(y);
        EXPECT_NEAR(calc.Years().Items(y).AccumDiffROR(), calc.Years().Items(y).AccumDiff(), 0.005);
    }
    const double accum = calc.Years().Items(2).AccumDiff();
    EXPECT_NEAR(accum, calc.Years().Items(0).AnnualDiff() + calc.Years().Items(1).AnnualDiff()
                           + calc.Years().Items(2).AnnualDiff(), 0.005);

    // At 4 % a year, compounded by the day: 144 set aside at each month end of
    // 2027 is worth at the end of December the sum of 144 x 1.04^(days left / 365).
    calc.UpdateCalcs(csClient, CostUnmodified, CostCertain, 4);
    ASSERT_EQ(calc.Years().Count(), 3);
    long double firstYear = 0;
    const TDateTime yearEnd = DateTime::EncodeDate(2027, 12, 31);
    for (int m = 1; m <= 12; ++m) {
        const TDateTime monthEnd = DateTime::EndOfTheMonth(DateTime::EncodeDate(2027, m, 1));
        firstYear += 144 * std::pow(1.04L, static_cast<long double>(yearEnd - monthEnd) / 365);
    }
    EXPECT_NEAR(calc.Years().Items(0).AccumDiffROR(), static_cast<double>(firstYear), 0.05);
    EXPECT_GT(calc.Years().Items(2).AccumDiffROR(), accum * 1.05);
    EXPECT_DOUBLE_EQ(calc.Years().Items(2).AccumDiff(), accum);
}

// A federal survivor's income is the monthly rate the survivor is paid, cut
// to the dollar (5 U.S.C. 8345(a) for CSRS, 8463 for FERS), as the options
// table shows it; a private plan's survivor keeps its cents. The federal
// couple's client, 62 with 30 years at the end of 2026, no raises:
// - CSRS on 10,000 a month: 1.5 % x 5 + 1.75 % x 5 + 2 % x 20 = 56.25 % of
//   120,000 is 67,500 a year, 5,625 a month; the survivor's 55 % of 67,500
//   is 37,125 a year, 3,093.75 a month, paid as 3,093;
// - FERS on 10,010 a month: 1.1 % x 30 of 120,120 is 39,639.60 a year,
//   3,303.30 a month, paid as 3,303; the survivor's 50 % of 39,639.60 is
//   19,819.80 a year, 1,651.65 a month, paid as 1,651;
// - the teachers' plan's 50 % joint and survivor: half the option's own
//   monthly income, to the cent.
TEST(DBCostAnalysisSurvivorTest, AFederalSurvivorsIncomeIsItsWholeDollarRate)
{
    struct TCase
    {
        const char* Name;
        int PlanID;
        double Monthly;
        const char* Primary;
        const char* Alternative;
        double Survivor; // 0: half the alternative's income, to the cent
    };
    const TCase cases[] = {
        {"CSRS", CSRS_ID, 10000, "Basic Annuity (Self Only)", "Full Survivor Annuity (55%)", 3093},
        {"FERS", FERS_ID, 10010, "Basic Annuity (Self Only)", "Full Survivor Annuity (50%)", 1651},
        {"teachers", SampleTeacherPlanID, 10000, "Unmodified Service Retirement", "50% Joint and Survivor", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        auto h = MakeFederalCouple();
        TRetireCalcs& calcs = *h->Calcs;
        calcs.Client().SetPayrollIncome(Currency(c.Monthly));
        calcs.Client().SetPlanID(c.PlanID);
        TDBAccount* act = calcs.Client().DBAct();
        ASSERT_NE(act, nullptr);
        calcs.RetireValues().SavingsNeededPreTax();
        TDBCostAnalysisCalc calc(calcs);
        calc.UpdateCalcs(csClient, QLatin1String(c.Primary), QLatin1String(c.Alternative), 0);
        ASSERT_GE(calc.Years().Count(), 1);
        const TDBIncomeYear& first = calc.Years().Items(0);
        TDBActBaseOption* alternative = act->Options().ByName(QLatin1String(c.Alternative), true);
        ASSERT_NE(alternative, nullptr);
        if (c.Survivor > 0) {
            EXPECT_DOUBLE_EQ(first.SecondarySpouseMonthlyAnnuity(), c.Survivor);
            EXPECT_EQ(alternative->SpouseValue(), Currency(c.Survivor)) << "the options table's survivor";
        } else {
            const double half = CentsHalfEven(static_cast<long double>(first.SecondaryMonthlyAnnuity()) / 2).ToDouble();
            EXPECT_NE(half, std::floor(half)) << "a survivor with cents shows they are kept";
            EXPECT_DOUBLE_EQ(first.SecondarySpouseMonthlyAnnuity(), half);
        }
    }
}

TEST_F(DBCostAnalysisTest, TheSameOptionTwiceGivesZerosAndUnknownNamesNoRows)
{
    TDBCostAnalysisCalc calc(*Calcs);
    calc.UpdateCalcs(csClient, CostCertain, CostCertain, 5);
    ASSERT_EQ(calc.Years().Count(), 3);
    for (int y = 0; y < 3; ++y) {
        const TDBIncomeYear& r = calc.Years().Items(y);
        EXPECT_DOUBLE_EQ(r.MonthlyDiff(), 0);
        EXPECT_DOUBLE_EQ(r.AnnualDiff(), 0);
        EXPECT_DOUBLE_EQ(r.AccumDiff(), 0);
        EXPECT_DOUBLE_EQ(r.AccumDiffROR(), 0);
    }
    calc.UpdateCalcs(csClient, CostUnmodified, QStringLiteral("No Such Option"), 5);
    EXPECT_EQ(calc.Years().Count(), 0);
    calc.UpdateCalcs(csSpouse, CostUnmodified, CostCertain, 5);
    EXPECT_EQ(calc.Years().Count(), 0);
}

TEST_F(DBCostAnalysisTest, ALifeExpectancyMidYearClosesAShortLastRow)
{
    // To 66 and a half: two full years and six months of the third.
    Calcs->Client().SetRetireLifeExpectAgeData(66.5);
    const TDateTime end = Calcs->Client().RetireLifeExpectDate();
    TDBCostAnalysisCalc calc(*Calcs);
    calc.UpdateCalcs(csClient, CostUnmodified, CostCertain, 0);
    ASSERT_EQ(calc.Years().Count(), 3);
    const TDBIncomeYear& last = calc.Years().Items(2);
    const int months = static_cast<int>(last.PrimaryAnnuallyAnnuity() / last.PrimaryMonthlyAnnuity() + 0.5);
    EXPECT_GE(months, 5);
    EXPECT_LE(months, 7);
    EXPECT_LT(months, 12);
    EXPECT_GT(end, DateTime::EncodeDate(2029, 1, 1));
}

TEST_F(DBCostAnalysisTest, TheElectedOptionAndTheAnalysisComeBack)
{
    TDBAccount* act = H->TeacherDB;
    const int elected = act->ActiveOptionIdx();
    TDBCostAnalysisCalc calc(*Calcs);
    calc.UpdateCalcs(csClient, CostCertain, CostUnmodified, 4);
    EXPECT_EQ(act->ActiveOptionIdx(), elected);
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);

    TDBCostAnalysisOverview overview(false, *Calcs);
    const double lifeAge = Calcs->Client().RetireLifeExpectAgeData();
    overview.UpdateCalcs(csClient);
    EXPECT_EQ(act->ActiveOptionIdx(), elected);
    EXPECT_DOUBLE_EQ(Calcs->Client().RetireLifeExpectAgeData(), lifeAge);
    EXPECT_EQ(Calcs->Client().RetireLifeExpectMethod(), lemAge);
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);
}

TEST_F(DBCostAnalysisTest, OverviewRowsPerOptionWithCostsAgainstTheFirst)
{
    TDBCostAnalysisOverview overview(false, *Calcs);
    overview.UpdateCalcs(csClient);
    const TDBOverviewItems& data = overview.Data();
    const int visible = H->TeacherDB->Options().VisibleCount();
    ASSERT_GE(visible, 2);
    // Two rows for the first option, four for each other.
    ASSERT_EQ(data.Count(), 2 + 4 * (visible - 1));
    EXPECT_EQ(data.Items(0).Descrip(), QStringLiteral("Monthly Benefit"));
    EXPECT_EQ(data.Items(1).Descrip(), QStringLiteral("Accumulated Income"));
    EXPECT_EQ(data.Items(0).OptionName(), QStringLiteral("Unmodified"));
    EXPECT_EQ(data.Items(0).Retirement(), Currency(3600));
    // The life expectancy of three years is stretched to cover twenty: 60
    // payments by year 5, the COLA of 2 % of 3,600 added each September from 2028.
    EXPECT_TRUE(data.Items(0).Available(TDBOverviewItem::colYear20));
    EXPECT_EQ(data.Items(0).Year5(), Currency(3600 + 72 * 4));
    EXPECT_FALSE(data.Items(1).Available(TDBOverviewItem::colRetirement));
    EXPECT_GT(data.Items(1).Year5(), Currency(3600 * 60));

    int certain = -1;
    for (int i = 0; i < data.Count(); ++i)
        if (data.Items(i).OptionName().contains(QLatin1String("Certain")) && data.Items(i).Descrip() == QLatin1String("Monthly Cost"))
            certain = i;
    ASSERT_GE(certain, 0);
    EXPECT_EQ(data.Items(certain).Retirement(), Currency(144));
    // The cost grows with the COLA on the difference: 2 % of 144 a year.
    EXPECT_EQ(data.Items(certain).Year5(), Currency(144) + Currency(2.88) * 4);
    const TDBOverviewItem& accumCost = data.Items(certain + 1);
    EXPECT_EQ(accumCost.Descrip(), QStringLiteral("Accumulated Cost"));
    EXPECT_GT(accumCost.Year5(), Currency(144 * 60));
    EXPECT_LT(accumCost.Year5(), Currency(150 * 60));

    overview.BenefitValue = obvAnnual;
    overview.UpdateCalcs(csClient);
    EXPECT_EQ(overview.Data().Items(0).Descrip(), QStringLiteral("Annual Benefit"));
    EXPECT_EQ(overview.Data().Items(0).Retirement(), Currency(43200));
}

TEST_F(DBCostAnalysisTest, ThePrintedRowsFollowTheAllowedPersons)
{
    TdmCostOfDBOptionPrint print(*Calcs);
    print.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Tess Reed"); };
    print.SetAllow(csClient, true);
    print.SetPrimaryOptionName(csClient, CostUnmodified);
    print.SetSecondaryOptionName(csClient, CostCertain);
    print.ShowAccumDiffWithROR = false;
    print.ROR = 0;
    print.PreparePrint();
    const TJITPipeline* recs = print.Pipeline(QStringLiteral("plDBCostOfOptionRecs"));
    ASSERT_NE(recs, nullptr);
    ASSERT_EQ(recs->RecordCount(), 3);
    EXPECT_EQ(print.ClientYearsCount(), 3);
    const auto field = [&](int aRecord, const char* aName) { return recs->Value(aRecord, QLatin1String(aName)); };
    EXPECT_EQ(field(0, "cs_id").toInt(), 0);
    EXPECT_EQ(field(0, "Year").toInt(), 1);
    EXPECT_DOUBLE_EQ(field(0, "DiffAnnual").toDouble(), 1728);
    EXPECT_FALSE(field(1, "IsLastLine").toBool());
    EXPECT_TRUE(field(2, "IsLastLine").toBool());
    EXPECT_EQ(field(0, "ColumnCount").toInt(), 9);
    EXPECT_EQ(field(0, "PersonName").toString(), QStringLiteral("Tess Reed"));
    EXPECT_EQ(field(0, "RecID").toInt(), 0);
    EXPECT_FALSE(field(3, "Year").isValid());
    EXPECT_FALSE(field(0, "NoSuchField").isValid());
    // The printed overview is monthly and lists the plan.
    const TJITPipeline* overview = print.Pipeline(QStringLiteral("plDBOverviewCompare"));
    ASSERT_NE(overview, nullptr);
    ASSERT_GE(overview->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(overview->Value(0, QStringLiteral("Retire")).toDouble(), 3600);
    EXPECT_EQ(overview->Value(1, QStringLiteral("Retire")).toString(), QStringLiteral("N/A"));
    EXPECT_FALSE(overview->Value(0, QStringLiteral("PlanName")).toString().isEmpty());

    // Nobody allowed: no rows at all, the overview still printed.
    print.SetAllow(csClient, false);
    print.ShowAccumDiffWithROR = true;
    print.PreparePrint();
    EXPECT_EQ(recs->RecordCount(), 0);
    EXPECT_GE(overview->RecordCount(), 2);
}

// The page over the teacher, shown once a spouse's birth date is known: the
// detail grid's columns sit under their bands, the primary and the certain
// option's first year read as worked above, and the interest column follows
// its display option.
TEST_F(DBCostAnalysisTest, ThePageShowsTheYearsUnderTheirBands)
{
    Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
    TframeDBCompareOptions page(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.UpdateDisplay(pasDisplay);
    QComboBox* primary = page.PrimaryCombo();
    QComboBox* secondary = page.SecondaryCombo();
    primary->setCurrentIndex(primary->findText(CostUnmodified, Qt::MatchFixedString));
    page.UpdateDisplay(pasDisplay);
    secondary->setCurrentIndex(secondary->findText(CostCertain, Qt::MatchFixedString));
    page.UpdateDisplay(pasDisplay);
    ASSERT_EQ(primary->currentText().compare(CostUnmodified, Qt::CaseInsensitive), 0);
    ASSERT_EQ(secondary->currentText().compare(CostCertain, Qt::CaseInsensitive), 0);

    const TBandedGridView& grid = *page.DetailGrid();
    const auto bands = [&grid] {
        QStringList out;
        for (int b = 0; b < grid.BandCount(); ++b) {
            QStringList columns;
            for (int c : grid.VisibleColumns())
                if (grid.ColumnBand(c) == b)
                    columns << grid.Model()->headerData(c, Qt::Horizontal).toString();
            const QString parent = grid.BandParent(b) >= 0 ? grid.BandCaption(grid.BandParent(b)) + " / " : QString();
            out << parent + grid.BandCaption(b) + ": " + columns.join(", ");
        }
        return out;
    };
    EXPECT_EQ(bands(), (QStringList{"Time Period: Year, Age", "Monthly Annuity Income: ",
                                    "Monthly Annuity Income / Primary Option: Income, Spouse Income",
                                    "Monthly Annuity Income / Secondary Option: Monthly Income, Spouse Income",
                                    "Difference in Income: Monthly Difference, Annual Difference, "
                                    "Accumulated Difference, Accumulated Difference with Interest"}));
    ASSERT_EQ(grid.Model()->rowCount(), 3);
    QStringList first;
    for (int c = 0; c < 8; ++c)
        first << grid.Model()->index(0, c).data().toString();
    // Whole dollars with the sign, whatever the locale.
    EXPECT_EQ(first, (QStringList{"1", "64", "$3,600", "$0", "$3,456", "$0", "$144", "$1,728"}));

    auto* withROR = page.findChild<QCheckBox*>(QStringLiteral("lcbDetailIncludeROR"));
    ASSERT_NE(withROR, nullptr);
    withROR->setChecked(false);
    EXPECT_FALSE(grid.ColumnVisible(9));
    withROR->setChecked(true);
    EXPECT_TRUE(grid.ColumnVisible(9));
}

TEST_F(DBCostAnalysisTest, TheOverviewGroupsEachOptionUnderTheYearsInRetirement)
{
    Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
    TframeDBCompareOptions page(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.UpdateDisplay(pasDisplay);
    TBandedGridView& grid = *page.OverviewGrid();
    QStringList bands;
    for (int b = 0; b < grid.BandCount(); ++b) {
        QStringList columns;
        for (int c : grid.VisibleColumns())
            if (grid.ColumnBand(c) == b)
                columns << grid.Model()->headerData(c, Qt::Horizontal).toString();
        bands << grid.BandCaption(b) + ": " + columns.join(", ");
    }
    // The option names only group the rows: their column is not shown.
    EXPECT_EQ(bands, (QStringList{": Description", "Years in Retirement: At Retirement, 5 Years, 10 Years, 15 Years, 20 Years"}));
    EXPECT_EQ(grid.BandLineCount(), 1);

    const int visible = H->TeacherDB->Options().VisibleCount();
    ASSERT_EQ(grid.GroupCount(), visible);
    EXPECT_EQ(grid.GroupText(0), QStringLiteral("Unmodified"));
    int certain = -1;
    for (int g = 0; g < grid.GroupCount(); ++g)
        if (grid.GroupText(g).contains(QLatin1String("Certain")))
            certain = g;
    ASSERT_GT(certain, 0);
    // The rows as the view shows them: group rows over their option's rows.
    const QAbstractItemModel& shown = *grid.View()->model();
    const auto row = [&shown](int aGroup, int aRow) {
        QStringList cells;
        for (int c = 0; c + 1 < shown.columnCount(); ++c)
            cells << shown.index(aRow, c, shown.index(aGroup, 0)).data().toString();
        return cells;
    };
    const QModelIndex first = shown.index(0, 0);
    ASSERT_EQ(shown.rowCount(first), 2);
    EXPECT_EQ(shown.index(0, 0).data().toString(), QStringLiteral("Unmodified"));
    EXPECT_TRUE(shown.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_TRUE(grid.View()->isFirstColumnSpanned(0, {}));
    // 3,600 a month unmodified; the certain option pays 3,456, 144 less, and
    // 144 + 4 x 2.88 = 155.52 after five years' COLAs.
    EXPECT_EQ(row(0, 0).mid(0, 2), (QStringList{"Monthly Benefit", "$3,600"}));
    EXPECT_EQ(row(0, 1).mid(0, 2), (QStringList{"Accumulated Income", "N/A"}));
    ASSERT_EQ(shown.rowCount(shown.index(certain, 0)), 4);
    EXPECT_EQ(row(certain, 0).mid(0, 2), (QStringList{"Monthly Benefit", "$3,456"}));
    EXPECT_EQ(row(certain, 2).mid(0, 3), (QStringList{"Monthly Cost", "$144", "$156"}));
    EXPECT_EQ(row(certain, 3).at(1), "N/A");

    // A collapsed option stays collapsed under annual values.
    ASSERT_TRUE(grid.GroupExpanded(0) && grid.GroupExpanded(certain));
    grid.SetGroupExpanded(certain, false);
    auto* annual = page.findChild<QRadioButton*>(QStringLiteral("lrbOverviewValuesAnnual"));
    ASSERT_NE(annual, nullptr);
    annual->setChecked(true);
    EXPECT_EQ(row(0, 0).mid(0, 2), (QStringList{"Annual Benefit", "$43,200"}));
    EXPECT_TRUE(grid.GroupExpanded(0));
    EXPECT_FALSE(grid.GroupExpanded(certain));
    EXPECT_EQ(grid.GroupCount(), visible);
}

// An option the adviser set to pay more than the first option costs less
// than nothing: 3,600 - 3,700 = -100 a month, grown by the 2 % COLA of it,
// -100 x (1 + 0.02 x 4) = -108 after five years, reads in parentheses with
// the dollar sign. At retirement only a cost above nothing shows.
TEST_F(DBCostAnalysisTest, ACostBelowNothingReadsInParentheses)
{
    Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
    TDBActBaseOption* certain = H->TeacherDB->Options().ByName(CostCertain, true);
    ASSERT_NE(certain, nullptr);
    certain->SetMonthlyValue(Currency(3700));
    ASSERT_EQ(certain->MonthlyValue(), Currency(3700));
    TframeDBCompareOptions page(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.UpdateDisplay(pasDisplay);
    TBandedGridView& grid = *page.OverviewGrid();
    const QAbstractItemModel& shown = *grid.View()->model();
    int group = -1;
    for (int g = 0; g < grid.GroupCount(); ++g)
        if (grid.GroupText(g).contains(QLatin1String("Certain")))
            group = g;
    ASSERT_GE(group, 0);
    const QModelIndex parent = shown.index(group, 0);
    QStringList cost;
    for (int r = 0; r < shown.rowCount(parent); ++r)
        if (shown.index(r, 0, parent).data().toString() == QLatin1String("Monthly Cost"))
            for (int c = 0; c < 6; ++c)
                cost << shown.index(r, c, parent).data().toString();
    EXPECT_EQ(cost, (QStringList{"Monthly Cost", "N/A", "($108)", "($118)", "($128)", "($138)"}));
}

// The display options start hidden behind their tab at the right edge, the
// grids taking the page's width; the tab slides them out over the grids.
TEST_F(DBCostAnalysisTest, TheDisplayOptionsStartHiddenBehindTheirTab)
{
    Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
    TframeDBCompareOptions page(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.resize(1200, 700);
    page.show();
    page.UpdateDisplay(pasDisplay);
    auto* site = page.findChild<TZARQSidePanels*>(QStringLiteral("dstMain"));
    ASSERT_NE(site, nullptr);
    TZARQSidePanels& panels = *site;
    TZARQSidePanel* options = panels.PanelByName(QStringLiteral("dpnlDisplayOptions"));
    ASSERT_NE(options, nullptr);
    EXPECT_TRUE(panels.PanelVisible(options));
    EXPECT_TRUE(panels.PanelAutoHide(options));
    EXPECT_FALSE(panels.PanelSlidOut(options));
    EXPECT_FALSE(options->isVisible());
    EXPECT_TRUE(panels.TabOf(options)->isVisible());
    // Nothing docked beside the grids: only the tab's strip stands at the edge.
    EXPECT_GT(panels.Client()->width(), panels.width() - options->minimumWidth());

    panels.TabOf(options)->click();
    ASSERT_TRUE(panels.PanelSlidOut(options));
    EXPECT_TRUE(options->isVisible());
    auto* annual = options->findChild<QRadioButton*>(QStringLiteral("lrbOverviewValuesAnnual"));
    ASSERT_NE(annual, nullptr);
    EXPECT_TRUE(annual->isVisible());
}

// Every band caption of the detail grid reads whole over its columns, as the
// screen shows it: the band is as wide as its caption and the header's
// margins, and what the window's backing store holds over the band is what
// the header paints now. Widening a band's last column to fit its caption
// repainted only that column onwards, leaving the band's first columns with
// the caption as it was centred over the narrower band ("ime P").
TEST_F(DBCostAnalysisTest, TheDetailBandCaptionsReadWholeOnTheScreen)
{
    Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
    TframeDBCompareOptions page(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
    page.resize(1200, 700);
    page.show();
    QApplication::processEvents();
    page.UpdateDisplay(pasDisplay);
    QComboBox* secondary = page.SecondaryCombo();
    secondary->setCurrentIndex(secondary->findText(CostCertain, Qt::MatchFixedString));
    page.UpdateDisplay(pasDisplay);
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const TBandedGridView& grid = *page.DetailGrid();
    ASSERT_GT(grid.Model()->rowCount(), 0);
    const TBandedHeader& header = *grid.Header();
    const QFontMetrics fm(header.font());
    const int margins = 2 * header.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    QWidget* viewport = header.viewport();
    QScreen* screen = viewport->screen();
    ASSERT_NE(screen, nullptr);
    const int line = fm.height() + 8;
    for (int b = 0; b < grid.BandCount(); ++b) {
        const QString caption = grid.BandCaption(b);
        SCOPED_TRACE(caption.toStdString());
        ASSERT_TRUE(grid.BandShown(b));
        QRect band = header.BandRect(b);
        EXPECT_GE(band.width(), fm.horizontalAdvance(caption) + margins);
        band.setTop(grid.BandLevel(b) * line);
        band.setHeight(line);
        band &= viewport->rect();
        ASSERT_FALSE(band.isEmpty());
        const QPoint at = viewport->mapTo(viewport->window(), band.topLeft());
        const QImage shown = screen->grabWindow(viewport->window()->winId(), at.x(), at.y(), band.width(), band.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        const QImage painted = viewport->grab(band).toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), painted.size());
        EXPECT_TRUE(shown == painted) << "the screen shows an older paint of the band";
    }
}


// The survivor option costs of the Gap reports measure each option against the
// primary option year by year, and over the whole ledger for the total. Worked
// by hand for the certain option (96 % of 3,600, a 2 % COLA of the initial
// benefit from September 2028): 2027 gives 144 x 12 = 1,728; 2028 gives
// 8 x 144 + 4 x (3,672 - 3,525.12) = 1,739.52; 2029 gives
// 8 x 146.88 + 4 x (3,744 - 3,594.24) = 1,774.08. Each is the page's annual
// difference of that year, and the total is the same figure on every row.
TEST_F(DBCostAnalysisTest, ThePrintedSurvivorCostsAreEachYearsAnnualDifferenceAndOneLifetimeTotal)
{
    TDBCostAnalysisCalc page(*Calcs);
    page.UpdateCalcs(csClient, CostUnmodified, CostCertain, 0);
    ASSERT_EQ(page.Years().Count(), 3);

    TdmDBCalcs data(*Calcs);
    data.OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Tess Reed"); };
    data.OnGetSpouseName = [] { return QString(); };
    data.PreparePrint();
    const TJITPipeline* costs = data.Pipeline(QStringLiteral("plDBCostOptions"));
    ASSERT_NE(costs, nullptr);
    const auto field = [&](int aRecord, const char* aName) { return costs->Value(aRecord, QLatin1String(aName)); };
    std::map<int, double> annual;
    std::set<double> totals;
    for (int r = 0; r < costs->RecordCount(); ++r) {
        if (!field(r, "OptionName").toString().contains(QLatin1String("Certain")))
            continue;
        EXPECT_EQ(field(r, "ClientSpouse_ID").toInt(), 0);
        annual[field(r, "YearNo").toInt()] = field(r, "AnnualCost").toDouble();
        totals.insert(field(r, "TotalCost").toDouble());
    }
    ASSERT_GE(annual.size(), 3u);
    const double byHand[] = {1728, 1739.52, 1774.08};
    for (int y = 0; y < 3; ++y) {
        SCOPED_TRACE(y + 1);
        EXPECT_NEAR(annual[y + 1], byHand[y], 0.005);
        EXPECT_NEAR(annual[y + 1], page.Years().Items(y).AnnualDiff(), 0.005);
    }
    ASSERT_EQ(totals.size(), 1u) << "one lifetime total for the option on every row";
    double sum = 0;
    for (const auto& [year, cost] : annual)
        sum += cost;
    EXPECT_NEAR(*totals.begin(), sum, 0.01);
}

namespace {

// The page's report as printed: the page header reads the analysis window's title.
TPageArchive PrintCostPage(TframeDBCompareOptions& aPage)
{
    const TReportDefinition def = TdmZARQPrint().LoadDefinition(QStringLiteral("2071"), TReportDefs::DefaultDef());
    aPage.PreparePrintData();
    TPipelineSet pipelines;
    AddReportHeaderPipelines(pipelines, [](const QString&, const QString&) { return QVariant(); });
    TMemTablePipeline config(QStringLiteral("plGapConfig"));
    config.AddField("ReportTitle");
    config.AppendRow({QStringLiteral("Retirement Analysis")});
    pipelines.Add(&config);
    TReportHooks hooks;
    aPage.AddReportPipelines(pipelines, hooks);
    return TReportGenerator(pipelines, hooks).Generate(def);
}

// The page comparing the unmodified option with the certain one, for a client with a spouse.
class DBCostPrintTest : public DBCostAnalysisTest
{
protected:
    void SetUp() override
    {
        DBCostAnalysisTest::SetUp();
        Calcs->Client().SetSpousesDOB(SampleDate(1963, 6, 1));
        Page = std::make_unique<TframeDBCompareOptions>(TframeDBCompareOptions::ClassInfo(), nullptr, true, nullptr, *Calcs);
        Page->UpdateDisplay(pasDisplay);
        QComboBox* primary = Page->PrimaryCombo();
        primary->setCurrentIndex(primary->findText(CostUnmodified, Qt::MatchFixedString));
        Page->UpdateDisplay(pasDisplay);
        QComboBox* secondary = Page->SecondaryCombo();
        secondary->setCurrentIndex(secondary->findText(CostCertain, Qt::MatchFixedString));
        Page->UpdateDisplay(pasDisplay);
    }
    std::unique_ptr<TframeDBCompareOptions> Page;
};

} // namespace

// The printed detail has its "With Interest" column only when the page's
// "Include Accumulated Difference with Interest" is ticked.
TEST_F(DBCostPrintTest, ThePrintedDetailHasTheColumnWithInterestOnlyWhenTicked)
{
    auto* withROR = Page->findChild<QCheckBox*>(QStringLiteral("lcbDetailIncludeROR"));
    ASSERT_NE(withROR, nullptr);
    for (const bool ticked : {false, true}) {
        SCOPED_TRACE(ticked ? "ticked" : "not ticked");
        withROR->setChecked(ticked);
        const TPageArchive archive = PrintCostPage(*Page);
        ASSERT_FALSE(archive.Pages.empty());
        const QStringList texts = archive.Pages.at(0).Texts();
        EXPECT_TRUE(texts.contains(QStringLiteral("Accum. Diff."))) << texts.join(" | ").toStdString();
        EXPECT_EQ(texts.contains(QStringLiteral("With Interest")), ticked) << texts.join(" | ").toStdString();
    }
}

// The detail's column headings read whole: a heading wider than its column
// wraps onto a second line instead of losing its first letters ("mary Income").
TEST_F(DBCostPrintTest, ThePrintedColumnHeadingsReadWhole)
{
    const TPageArchive archive = PrintCostPage(*Page);
    ASSERT_FALSE(archive.Pages.empty());
    PrintedTexts::TRead read;
    PrintedTexts::ReadPage(archive.Pages.at(0), read);
    EXPECT_TRUE(read.Clipped.isEmpty()) << read.Clipped.join(" | ").toStdString();
    // The headings were among the texts measured, the long ones wrapped whole.
    const QString headings = read.All.join(QLatin1Char(' '));
    EXPECT_TRUE(read.All.contains(QStringLiteral("Year"))) << headings.toStdString();
    EXPECT_TRUE(headings.contains(QStringLiteral("Primary Income"))) << headings.toStdString();
}

// Both persons on the teachers' plan: each has an "Unmodified Service
// Retirement" option, so the printed overview names whose options follow
// before each person's groups, and the spouse's first group is not run into
// the client's last one.
TEST_F(DBCostAnalysisTest, ThePrintedOverviewNamesWhoseOptionsEachGroupHolds)
{
    Calcs->SetHasSpouse(true);
    TRetirePerson& spouse = Calcs->Spouse();
    SampleSetUpPerson(spouse, SampleDate(1962, 11, 5), SampleDate(1998, 1, 1), 64, 67, 5000);
    spouse.SetPlanID(SampleTeacherPlanID);
    ASSERT_NE(spouse.DBAct(), nullptr);
    TdmCostOfDBOptionPrint print(*Calcs);
    print.OnGetPersonName = [](TClientSpouse aCS) {
        return aCS == csSpouse ? QStringLiteral("Sam Reed") : QStringLiteral("Tess Reed");
    };
    print.PreparePrint();
    const TJITPipeline* overview = print.Pipeline(QStringLiteral("plDBOverviewCompare"));
    ASSERT_NE(overview, nullptr);
    // The first group of each person: the same option name.
    QString first[2];
    for (int r = overview->RecordCount() - 1; r >= 0; --r)
        first[overview->Value(r, QStringLiteral("Person")).toInt() == 1] = overview->Value(r, QStringLiteral("Option")).toString();
    ASSERT_FALSE(first[1].isEmpty()) << "the spouse's options are in the overview";
    ASSERT_EQ(first[0], first[1]);

    const TReportDefinition def = TdmZARQPrint().LoadDefinition(QStringLiteral("2071"), TReportDefs::DefaultDef());
    TPipelineSet pipelines;
    AddReportHeaderPipelines(pipelines, [](const QString&, const QString&) { return QVariant(); });
    TMemTablePipeline config(QStringLiteral("plGapConfig"));
    config.AddField("ReportTitle");
    config.AppendRow({QStringLiteral("Retirement Analysis")});
    pipelines.Add(&config);
    print.AddPipelines(pipelines);
    const TPageArchive archive = TReportGenerator(pipelines, TReportHooks()).Generate(def);
    QStringList texts;
    for (const TArchivePage& page : archive.Pages)
        texts << page.Texts();
    const QString joined = texts.join(" | ");
    // Neither person was allowed a comparison, so each name prints once: over the person's groups.
    const qsizetype client = texts.indexOf(QStringLiteral("Tess Reed"));
    const qsizetype sam = texts.indexOf(QStringLiteral("Sam Reed"));
    ASSERT_GE(client, 0) << joined.toStdString();
    ASSERT_GT(sam, client) << joined.toStdString();
    const qsizetype clientGroup = texts.indexOf(first[0], client);
    const qsizetype spouseGroup = texts.indexOf(first[1], sam);
    EXPECT_GT(clientGroup, client) << joined.toStdString();
    EXPECT_LT(clientGroup, sam) << joined.toStdString();
    EXPECT_GT(spouseGroup, sam) << joined.toStdString();
}
