// The additional savings a taxed analysis shows and prints are the whole
// savings of each tax character, not the share of one tax bracket. The sample
// households move here onto the tax-wise pass over the federal couple's
// schedule (12 %, 22 %, 32 %): it has no 0 % bracket, so no shortfall falls
// in one and a figure of the 0 % bracket alone would read $0. Everyone
// retires at the end of this month, so the savings per month are the lump
// sums the analysis stores.

#include "GapSectionsFixture.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/pension/DBCalcOverview.h"
#include "gap/pension/DBCalcOverviewClass.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireNeedBase.h"
#include "platform/report/ReportPipeline.h"

#include <gtest/gtest.h>

namespace {

class WholeSavingsNeededTest : public GapSectionsTest
{
protected:
    void TearDown() override { DropSampleTaxSchedule(); }

    // The household on the tax-wise pass; its whole savings before and after
    // tax are taken before anything else asks the analysis.
    std::unique_ptr<TSampleHousehold> TaxWise(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        TRetireCalcs& calcs = *aHousehold->Calcs;
        UseSampleTaxSchedule();
        calcs.Settings().SetTaxMethod(rtmTaxWise);
        TRetireIncomeDollarModel& dollar = calcs.RetireValues().IncomeModels().DollarModel();
        dollar.SetFedTaxMethod(ftmCustomModel);
        dollar.SetFedTaxModelID(SampleTaxScheduleID);
        calcs.RetireValues().Invalidate();
        TRetireSavingValues& values = calcs.RetireValues();
        PreTax = values.SavingsNeededPreTax();
        AfterTax = values.SavingsNeededAfterTax();
        return aHousehold;
    }
    // The fixture shows the fault: savings are needed and the 0 % bracket holds none of them.
    void ExpectNoShareInTheZeroBracket(TRetireCalcs& aCalcs)
    {
        TRetireSavingValues& values = aCalcs.RetireValues();
        ASSERT_GT(PreTax, Currency(100));
        ASSERT_GT(AfterTax, Currency(100));
        EXPECT_EQ(values.CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, -1), PreTax);
        EXPECT_EQ(values.CalcMonthlySavingsNeeded(0, rtsmAfterTaxMoney, 0, -1), AfterTax);
        EXPECT_EQ(values.CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, 0), Currency());
    }
    Currency PreTax;
    Currency AfterTax;
};

// The rows under a solutions heading, on screen and as printed.
QStringList SolutionValues(const std::vector<TGeneralOverviewRow>& aRows, const QString& aHeading)
{
    QStringList out;
    bool under = false;
    for (const TGeneralOverviewRow& r : aRows) {
        if (r.Heading)
            under = r.Caption == aHeading;
        else if (under)
            out << r.Value2;
    }
    return out;
}

} // namespace

TEST_F(WholeSavingsNeededTest, TheGeneralOverviewSolutionsAreTheWholeSavingsOnScreenAndInPrint)
{
    auto h = TaxWise(MakeSingleTeacher());
    TRetireCalcs& calcs = *h->Calcs;
    ExpectNoShareInTheZeroBracket(calcs);
    TdmRetireGeneralOverview report;
    const TGeneralOverviewValues v =
        BuildGeneralOverview(calcs, csClient, 12, [](TClientSpouse) { return QStringLiteral("Jo"); }, &report);
    ASSERT_TRUE(v.TaxMethod);
    // Savings today, then in a year (after retirement: "N/A"), then the two lump sums.
    const QStringList preTax{GapMoneyText(PreTax), QStringLiteral("N/A"), GapMoneyText(PreTax), GapMoneyText(PreTax)};
    const QStringList afterTax{GapMoneyText(AfterTax), QStringLiteral("N/A"), GapMoneyText(AfterTax),
                               GapMoneyText(AfterTax)};
    EXPECT_EQ(SolutionValues(v.Solutions, QStringLiteral("Pre-Tax Savings")), preTax);
    EXPECT_EQ(SolutionValues(v.Solutions, QStringLiteral("After-Tax Savings")), afterTax);

    const std::vector<TGeneralReportLine>& lines = report.Lines(gvtSavingsSolution);
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0].FNotation, QStringLiteral("Pre-Tax Savings"));
    EXPECT_EQ(lines[1].FValue1, preTax[0]);
    EXPECT_EQ(lines[5].FNotation, QStringLiteral("After-Tax Savings"));
    EXPECT_EQ(lines[6].FValue1, afterTax[0]);
}

// Each survivor option's row on the Overview holds the savings with that
// option elected; the primary option is the one elected when the analysis
// stored its savings.
TEST_F(WholeSavingsNeededTest, TheDBOptionRowsHoldTheWholeSavings)
{
    auto h = TaxWise(MakeSingleTeacher());
    ExpectNoShareInTheZeroBracket(*h->Calcs);
    TDBOptionData data(*h->Calcs);
    data.SetDBAct(h->TeacherDB);
    data.MonthsToWait = 12;
    data.UpdateData();
    ASSERT_GE(data.RecordCount(), 2);
    const TDBAccountGridOption& primary = data.GridData().Items(0);
    ASSERT_TRUE(primary.Selected);
    EXPECT_EQ(Currency::FromDouble(primary.SavingsPreTax), PreTax);
    EXPECT_EQ(Currency::FromDouble(primary.SavingsAfterTax), AfterTax);
    EXPECT_EQ(Currency::FromDouble(primary.SavingsInMonthsPreTax), PreTax);
    EXPECT_EQ(Currency::FromDouble(primary.SavingsInMonthsAfterTax), AfterTax);
    // A lower-paying option leaves more to save.
    for (int r = 1; r < data.RecordCount(); ++r) {
        if (data.GridData().Items(r).BothIncome < primary.BothIncome) {
            EXPECT_GT(data.GridData().Items(r).SavingsPreTax, primary.SavingsPreTax) << r;
        }
    }
}

// The printed Gap Analysis: the options table of the plan, the summary's
// additional savings and the savings plan's value table.
TEST_F(WholeSavingsNeededTest, TheReportPrintsTheWholeSavings)
{
    const TdmDBCalcs& teacher = Over(TaxWise(MakeSingleTeacher()));
    ExpectNoShareInTheZeroBracket(*H->Calcs);
    const TDataPipeline& options = *teacher.Pipeline("plDBOptions");
    ASSERT_GE(options.RecordCount(), 1);
    EXPECT_EQ(Currency::FromDouble(options.Value(0, "MonthlySavingsPreTax").toDouble()), PreTax);
    EXPECT_EQ(Currency::FromDouble(options.Value(0, "MonthlySavingsAfterTax").toDouble()), AfterTax);
    // The teacher retires within the year: savings starting in 12 months would
    // start after it, and the whole lump sum is no monthly figure.
    ASSERT_LT(H->Calcs->RetireValues().YearsUntilRetire(), 1);
    EXPECT_EQ(options.Value(0, "MonthlySavingsInMonthsPreTax").toString(), "N/A");
    EXPECT_EQ(options.Value(0, "MonthlySavingsInMonthsAfterTax").toString(), "N/A");
    // The summary's additional savings: the pre-tax savings needed it prints beside them.
    const TDataPipeline& config = *teacher.Pipeline("plGapConfig");
    EXPECT_EQ(config.Value(0, "AddMonthlySavings").value<Currency>(), RoundCurrencyToCents(PreTax));
    EXPECT_EQ(config.Value(0, "SavingsNeededPreTax").value<Currency>(), PreTax);

    // The private couple's client in a 401(k) plan: its value table's two savings rows.
    auto couple = MakePrivateCouple();
    couple->Calcs->Client().SetPlanID(Sample401kPlanID);
    Over(TaxWise(std::move(couple)));
    ExpectNoShareInTheZeroBracket(*H->Calcs);
    const QStringList values = DCValues();
    ASSERT_GE(values.size(), 8) << values.join('\n').toStdString();
    const QString both = QLatin1Char('|') + GapSections::Money(PreTax) + QLatin1Char('|') + GapSections::Money(AfterTax);
    EXPECT_EQ(values[6], "Additional Monthly Savings Needed Starting Today" + both);
    // The couple retire within the year: savings starting in 12 months would start after it.
    ASSERT_LT(H->Calcs->RetireValues().YearsUntilRetire(), 1);
    EXPECT_EQ(values[7], "Additional Monthly Savings Needed Starting in 12 Months|N/A|N/A");
}

// The Overview's savings-plan body, by tax character: each of its eight labels
// holds its own figure.
TEST_F(WholeSavingsNeededTest, TheOverviewsSavingsPlanBodyShowsTheWholeSavings)
{
    auto h = MakePrivateCouple();
    h->Calcs->Client().SetPlanID(Sample401kPlanID);
    H = TaxWise(std::move(h));
    ExpectNoShareInTheZeroBracket(*H->Calcs);
    TfrmPensionOverview page(TfrmPensionOverview::ClassInfo(), nullptr, true, nullptr, *H->Calcs);
    page.UpdateDisplay(pasDisplay);
    ASSERT_TRUE(page.IsShown(QStringLiteral("lcgDCBody")));
    // Written as the General Overview writes them.
    const QString pre = GapMoneyText(PreTax);
    const QString after = GapMoneyText(AfterTax);
    // Savings today, in a year, then the lump sums today and at retirement: each column's four labels.
    for (int row = 1; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(page.LabelText(QStringLiteral("lblAddSavingsTaxPre%1").arg(row)), pre);
        EXPECT_EQ(page.LabelText(QStringLiteral("lblAddSavingsTaxAfter%1").arg(row)), after);
    }
}

