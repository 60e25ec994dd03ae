// The General Overview page on the stored households, against figures worked
// by hand from the projection tests: the single teacher's need of 5,000 a
// month for 36 months is short 8,064.12 in all (1,542.52 in August 2029 and
// 1,630.40 in each month after), an average of 224.00; her plan pays 3,600
// a month at first and, with its raises, 3,640 on average (3,276 after tax).

#include "../windows/GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "gap/projection/ChartPercentOfIncome.h"
#include "gap/projection/DBCalcGeneralOverview.h"
#include "gap/windows/FederalCalcs.h"
#include "platform/report/ReportPipeline.h"

#include <QComboBox>
#include <QLabel>
#include <QPicture>

namespace {

class GeneralOverviewPageTest : public GapWindowTest
{
protected:
    TfrmDBCalcGeneralOverview* OpenPage(int aTeacherNeed = 0)
    {
        if (aTeacherNeed > 0) {
            const int teacher = AddClient("Reed", "Tess", "");
            StoreSingleTeacher(DBAccess(), teacher);
            dmMaster().LoadFile(teacher);
        }
        TfrmGapAnalysis& w = Open();
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(QStringLiteral("General Overview"));
        QApplication::processEvents();
        auto* page = dynamic_cast<TfrmDBCalcGeneralOverview*>(calcs->ActiveCalculator());
        // Another need than the stored 5,000, entered after the need page has handed its own over.
        if (page && aTeacherNeed > 0 && aTeacherNeed != 5000) {
            SampleDollarNeed(w.RetireCalcs(), aTeacherNeed);
            w.RetireCalcs().RetireValues().Invalidate();
            page->UpdateDisplay(pasDisplay);
        }
        return page;
    }
    static const TGeneralOverviewRow* Row(const std::vector<TGeneralOverviewRow>& aRows, const QString& aCaption)
    {
        for (const TGeneralOverviewRow& r : aRows)
            if (r.Caption == aCaption)
                return &r;
        return nullptr;
    }
    static QVariant Field(const TdmRetireGeneralOverview& aData, const char* aPipe, int aRecord, const char* aField)
    {
        const TJITPipeline* p = aData.Pipeline(QLatin1String(aPipe));
        return p ? p->Value(aRecord, QLatin1String(aField)) : QVariant(QStringLiteral("no pipeline"));
    }
};

} // namespace

TEST_F(GeneralOverviewPageTest, TheTeachersNeedSourcesAndShortfallInBothColumns)
{
    TfrmDBCalcGeneralOverview* page = OpenPage(5000);
    ASSERT_NE(page, nullptr);
    const TGeneralOverviewValues& v = page->Values();
    ASSERT_FALSE(v.Needs.empty());
    EXPECT_EQ(v.Needs[0].Caption, QStringLiteral("Income Needed"));
    EXPECT_EQ(v.Needs[0].Value1, QStringLiteral("$5,000"));
    EXPECT_EQ(v.Needs[0].Value2, QStringLiteral("$5,000"));
    EXPECT_EQ(v.Needs.size(), 1u) << "no spouse, no custom distributions: no total row";
    // The 403(b) counts as a retirement investment: the teacher's heading, her plan indented under it.
    ASSERT_GE(v.Incomes.size(), 4u);
    EXPECT_TRUE(v.Incomes[0].Heading);
    EXPECT_EQ(v.Incomes[0].Caption, page->GetPersonFirstName(csClient));
    const TRetireCalcs& calcs = Window->RetireCalcs();
    // The plan's 3,600 after the flat 10 % tax.
    const TGeneralOverviewRow& plan = v.Incomes[1];
    EXPECT_TRUE(plan.Indent);
    EXPECT_EQ(plan.Value1, QStringLiteral("$3,240"));
    const TGeneralOverviewRow* invest = Row(v.Incomes, QStringLiteral("Retirement Investment(s)"));
    ASSERT_NE(invest, nullptr);
    EXPECT_FALSE(invest->Indent);
    EXPECT_TRUE(invest->Plus) << "the last addend carries the plus";
    const TGeneralOverviewRow* total = Row(v.Incomes, QStringLiteral("Total Income"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Value1, QStringLiteral("$5,000"));
    EXPECT_EQ(total->Value2, QStringLiteral("$4,776"));
    EXPECT_EQ(v.ShortfallFirstYear, QStringLiteral("$0"));
    EXPECT_EQ(v.ShortfallAllYears, QStringLiteral("$224"));
    EXPECT_EQ(page->CellText(QStringLiteral("Average Monthly Shortfall"), 2), QStringLiteral("$224"));
    // A flat tax: the pre-tax and after-tax solutions, the savings start of a non-federal plan.
    EXPECT_TRUE(v.TaxMethod);
    ASSERT_NE(Row(v.Solutions, QStringLiteral("Pre-Tax Savings")), nullptr);
    ASSERT_NE(Row(v.Solutions, QStringLiteral("After-Tax Savings")), nullptr);
    ASSERT_EQ(v.FullyFunded.size(), 1u);
    EXPECT_FALSE(calcs.HasSpouse());

    // 4,776.00 of 5,000 is 95.52 %: the bar at 95, 4.5 % short.
    Config().Get<TPensionConfig>().ShortfallCalcMethod = gscmPercentFunded;
    page->UpdatePercentChart();
    TChartPercentOfIncome* chart = page->PercentChart();
    EXPECT_EQ(chart->Percent(), 95);
    EXPECT_EQ(chart->Header(), QStringLiteral("Average Monthly Income Goal During Retirement: $5,000"));
    EXPECT_EQ(chart->TargetCaption(), QStringLiteral("The projected average monthly income in retirement is $4,776."));
    EXPECT_EQ(chart->Footer(), QStringLiteral("The estimated income is 4.5% less the Retirement Income Needed."));
}

// The teacher's figures worked by hand: 36 months of 5,000 need 180,000
// after tax. The 403(b)'s 60,000 less the 10 % tax gives 54,000 (1,500 a
// month on average), all of it by August 2029, so 2027 is fully funded
// (first-year shortfall $0) and 8,064.12 is short in the last five months
// (224.00 a month on average). Her plan pays the rest of what is covered:
// 180,000 - 54,000 - 8,064.12 = 117,935.88, 3,276 a month. With no returns
// and retirement at the end of this month, the solutions are the total
// short: 8,064.12 after tax, 8,960.13 before the 10 % tax; savings starting
// in a year would start after retirement, so that row reads "N/A", as the
// printed Summary says. Screen and print read the same.
TEST_F(GeneralOverviewPageTest, TheTeachersShortfallAndSolutionsAreTheHandWorkedOnesOnScreenAndInPrint)
{
    TfrmDBCalcGeneralOverview* page = OpenPage(5000);
    ASSERT_NE(page, nullptr);
    const TGeneralOverviewValues& v = page->Values();
    ASSERT_GE(v.Incomes.size(), 2u);
    EXPECT_EQ(v.Incomes[1].Value2, QStringLiteral("$3,276"));
    EXPECT_EQ(v.ShortfallFirstYear, QStringLiteral("$0"));
    EXPECT_EQ(v.ShortfallAllYears, QStringLiteral("$224"));
    const auto values = [](const std::vector<TGeneralOverviewRow>& aRows, const QString& aHeading) {
        QStringList out;
        bool under = false;
        for (const TGeneralOverviewRow& r : aRows) {
            if (r.Heading || r.Value2.isEmpty())
                under = r.Caption == aHeading;
            else if (under)
                out << r.Value2;
        }
        return out;
    };
    const QStringList preTax{QStringLiteral("$8,960"), QStringLiteral("N/A"), QStringLiteral("$8,960"), QStringLiteral("$8,960")};
    const QStringList afterTax{QStringLiteral("$8,064"), QStringLiteral("N/A"), QStringLiteral("$8,064"), QStringLiteral("$8,064")};
    EXPECT_EQ(values(v.Solutions, QStringLiteral("Pre-Tax Savings")), preTax);
    EXPECT_EQ(values(v.Solutions, QStringLiteral("After-Tax Savings")), afterTax);

    page->UpdateDisplay(pasPrinting);
    const TdmRetireGeneralOverview& data = page->ReportLines();
    EXPECT_EQ(Field(data, "plGOData", 0, "AvgShortfallFirstYear").toString(), QStringLiteral("$0"));
    EXPECT_EQ(Field(data, "plGOData", 0, "AvgShortfallAllYears").toString(), QStringLiteral("$224"));
    ASSERT_EQ(Field(data, "plGOSolutions", 0, "Notation").toString(), QStringLiteral("Pre-Tax Savings"));
    ASSERT_EQ(Field(data, "plGOSolutions", 5, "Notation").toString(), QStringLiteral("After-Tax Savings"));
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(Field(data, "plGOSolutions", i, "Value").toString(), preTax[i - 1]) << i;
        EXPECT_EQ(Field(data, "plGOSolutions", 5 + i, "Value").toString(), afterTax[i - 1]) << i;
    }
}

TEST_F(GeneralOverviewPageTest, AnIncomeAboveTheNeedShowsNoShortfallAndAFullBar)
{
    // 3,000 a month is less than the plan alone pays.
    TfrmDBCalcGeneralOverview* page = OpenPage(3000);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Values().ShortfallAllYears, QStringLiteral("$0"));
    EXPECT_EQ(page->PercentChart()->Percent(), 100);
    EXPECT_EQ(page->PercentChart()->TargetCaption(),
              QStringLiteral("Estimated calculation meets (or exceeds) estimated retirement income needs."));
}

TEST_F(GeneralOverviewPageTest, FundingLevelsTheSearchCannotReachGiveAMessageAndNoBar)
{
    TfrmDBCalcGeneralOverview* page = OpenPage(5000);
    ASSERT_NE(page, nullptr);
    const TRetireValuesTimePeriod& avg = Window->RetireCalcs().RetireValues().Averages();
    struct TCase
    {
        double Level;
        bool Error;
        const char* Text;
    } cases[] = {
        {-1, true, "Unable to calculate funding level: current scenario does not provide for the minumum adjustment percent "
                   "(-90%) of income needed."},
        {-2, true, "Unable to calculate funding level: current scenario excees the maximum adjustment percent (200%) of "
                   "income needed."},
        {87.26, false, "The current funding is projected to provide 87.3% of the Retirement Income Needed."},
        {80.0, false, "The current funding is projected to provide 80% of the Retirement Income Needed."},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Level);
        const TGeneralOverviewPercent p = GeneralOverviewPercent(avg, gscmFundingAvailable, c.Level);
        EXPECT_EQ(p.Error, c.Error);
        EXPECT_EQ(c.Error ? p.ErrorText : p.TargetCaption, QLatin1String(c.Text));
        if (!c.Error) {
            EXPECT_EQ(p.Percent, int(c.Level));
            EXPECT_TRUE(p.Footer.isEmpty()) << "the footer speaks only of the percent funded";
        }
    }
}

TEST_F(GeneralOverviewPageTest, TheCoupleIsFundedAndTheReportLinesMatchTheScreen)
{
    TfrmDBCalcGeneralOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(Window->RetireCalcs().HasSpouse());
    // In the window the couple's pension pays 3,300 and Social Security 2,000
    // and 1,000 of the 7,000 needed; the TSP pays the other 700 (no tax
    // schedule is installed here, so untaxed): fully funded.
    const TGeneralOverviewValues& screen = page->Values();
    EXPECT_EQ(screen.ShortfallAllYears, QStringLiteral("$0"));
    const TGeneralOverviewRow* total = Row(screen.Incomes, QStringLiteral("Total Income"));
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->Value2, QStringLiteral("$7,000"));
    // A spouse: a heading per person, two fully funded dates.
    EXPECT_EQ(std::count_if(screen.Incomes.begin(), screen.Incomes.end(), [](const TGeneralOverviewRow& r) { return r.Heading; }), 2);
    ASSERT_EQ(screen.FullyFunded.size(), 3u);
    EXPECT_EQ(screen.FullyFunded[1].Caption, QStringLiteral("Client"));
    EXPECT_EQ(screen.FullyFunded[2].Caption, QStringLiteral("Spouse"));
    EXPECT_EQ(page->PercentChart()->Percent(), 100);
    EXPECT_TRUE(page->PercentChart()->Footer().isEmpty()) << "no shortfall to speak of";

    // The print pass fills the lists without taking the screen's rows away.
    page->UpdateDisplay(pasPrinting);
    EXPECT_FALSE(page->CellText(QStringLiteral("Total Income"), 2).isEmpty());
    const TdmRetireGeneralOverview& data = page->ReportLines();
    ASSERT_FALSE(data.Lines(gvtIncomeNeeded).empty());
    EXPECT_EQ(Field(data, "plGONeeds", 0, "Value1").toString(), screen.Needs[0].Value1);
    EXPECT_EQ(Field(data, "plGOData", 0, "AvgMonthlyNeed").toString(), screen.Needs[0].Value2);
    EXPECT_EQ(Field(data, "plGOData", 0, "AvgShortfallAllYears").toString(), QStringLiteral("$0"));
    const int incomes = int(data.Lines(gvtIncomeSource).size());
    EXPECT_EQ(data.Pipeline(QStringLiteral("plGOIncomes"))->RecordCount(), incomes);
    EXPECT_EQ(Field(data, "plGOIncomes", 0, "Notation").toString(), page->GetPersonFirstName(csClient));
    EXPECT_EQ(Field(data, "plGOIncomes", incomes - 1, "Caption").toString(), QStringLiteral("Total Income"));
    EXPECT_TRUE(Field(data, "plGOIncomes", incomes - 1, "BoldLine").toBool());
    EXPECT_TRUE(Field(data, "plGOIncomes", incomes - 2, "ShowPlusSign").toBool());
    // Past the last line, and for a field the pipeline does not have, every value is null.
    EXPECT_TRUE(Field(data, "plGOIncomes", incomes, "Caption").isNull());
    EXPECT_TRUE(Field(data, "plGONeeds", 0, "Notation").isNull());
    // Solutions: the pre-tax heading first, its lines indented, the date lines last.
    const auto& sol = data.Lines(gvtSavingsSolution);
    ASSERT_GE(sol.size(), 13u);
    EXPECT_EQ(Field(data, "plGOSolutions", 0, "Notation").toString(), QStringLiteral("Pre-Tax Savings"));
    EXPECT_EQ(Field(data, "plGOSolutions", 3, "Indent").toString(), QStringLiteral("Additional Lump Sum Today"));
    EXPECT_EQ(Field(data, "plGOSolutions", 3, "Value").toString(), QStringLiteral("$0"));
    EXPECT_EQ(sol.back().FIndent, QStringLiteral("Spouse"));

    // The thermometer goes to the report as a picture under the page's report name only.
    QPicture picture;
    EXPECT_TRUE(page->GetReportGraphic(QStringLiteral("GAP_GENERALVALUES"), QSize(300, 500), picture));
    EXPECT_GT(picture.size(), 0u);
    EXPECT_FALSE(page->GetReportGraphic(QStringLiteral("Gap_AvgValues"), QSize(300, 500), picture));
}

TEST_F(GeneralOverviewPageTest, ReportModeShowsTheClientsSolutionsWhileTheScreenWorksWithTheSpouse)
{
    TfrmDBCalcGeneralOverview* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->SetWorkingWith(csSpouse);
    page->UpdateDisplay(pasPrinting);
    // Without a waiting period the caption speaks of 0 years.
    const auto& sol = page->ReportLines().Lines(gvtSavingsSolution);
    ASSERT_GE(sol.size(), 3u);
    EXPECT_EQ(sol[1].FIndent, QStringLiteral("Additional Monthly Savings"));
    EXPECT_TRUE(sol[2].FIndent.startsWith(QStringLiteral("Additional Monthly Savings Starting in ")));
}

TEST(GeneralOverviewReportLines, MarksNeedTwoLinesAndClearResetsTheNeed)
{
    TdmRetireGeneralOverview data;
    data.AddLine(gvtIncomeSource, false, QStringLiteral("Plan"), QStringLiteral("$1"), QStringLiteral("$2"));
    data.AddPlusToLastLine(gvtIncomeSource);
    data.AddTotalLineToLastLine(gvtIncomeSource);
    EXPECT_FALSE(data.Lines(gvtIncomeSource).back().FShowPlusSign);
    EXPECT_FALSE(data.Lines(gvtIncomeSource).back().FShowTotalLine);
    TGeneralReportLine& indented = data.AddLine(gvtIncomeSource, true, QStringLiteral("IRA"), QStringLiteral("$3"));
    EXPECT_TRUE(indented.FCaption.isEmpty());
    EXPECT_EQ(indented.FIndent, QStringLiteral("IRA"));
    data.AddPlusToLastLine(gvtIncomeSource);
    EXPECT_TRUE(data.Lines(gvtIncomeSource).back().FShowPlusSign);
    data.IncomeNeedAllYears = QStringLiteral("$5,000");
    data.AvgShortfallAllYears = QStringLiteral("$10");
    data.Clear();
    EXPECT_TRUE(data.Lines(gvtIncomeSource).empty());
    EXPECT_EQ(data.IncomeNeedAllYears, QStringLiteral("N/A"));
    EXPECT_EQ(data.AvgShortfallAllYears, QStringLiteral("$10"));
}

TEST(GeneralOverviewCaptions, SavingsStartCountsYearsWhenWhole)
{
    const QString a = QStringLiteral("Additional Monthly Savings");
    const std::pair<int, const char*> cases[] = {{18, " Starting in 18 Months"}, {24, " Starting in 2 Years"},
                                                 {12, " Starting in 1 Year"},    {0, " Starting in 0 Years"},
                                                 {1, " Starting in 1 Month"}};
    for (const auto& [months, text] : cases)
        EXPECT_EQ(GapAddSavingsStartCaption(a, months), a + QLatin1String(text)) << months;
}
