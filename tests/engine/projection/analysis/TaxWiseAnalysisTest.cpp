#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include "AnalysisFixtures.h"

#include <gtest/gtest.h>

namespace {

// 12 % to 20,000, 22 % to 50,000, 32 % above, from 2030.
const TCustomTaxTableModels& TaxWiseAnalysisSchedule()
{
    static TCustomTaxTableModels models;
    if (models.Count() == 0) {
        TCustomTaxTableModel& m = models.Add();
        m.SetID(78);
        m.SetYear(2030);
        m.AddTier(20000, 12);
        m.AddTier(50000, 22);
        m.AddTier(-1, 32);
        m.TaxTableTiers().Configure();
    }
    return models;
}

class TaxWiseAnalysisTest : public AnalysisTest
{
protected:
    TaxWiseAnalysisTest()
    {
        SetRetireCustomTaxModels([](TTaxTableType aType) {
            return aType == tttFederal ? &TaxWiseAnalysisSchedule() : nullptr;
        });
        Calcs->Settings().SetTaxMethod(rtmTaxWise);
        TRetireIncomeDollarModel& dollar = Values().IncomeModels().DollarModel();
        dollar.SetFedTaxMethod(ftmCustomModel);
        dollar.SetFedTaxModelID(78);
        dollar.SetClientIncome(AC(3000));
        Values().DistMgr().TaxWise().SetDistMethod(twdcActBracket);
    }
    ~TaxWiseAnalysisTest() override { SetRetireCustomTaxModels({}); }

    Currency YearTaxes(int aYear)
    {
        TRetireValuesMonthlyMonies& months = Months();
        int first = 0;
        int last = -1;
        months.GetIndexesForYear(aYear, first, last);
        Currency total;
        for (int m = first; m <= last; ++m)
            total += months[m].TaxesPaid();
        return total;
    }
};

// The analysis runs the tax-wise pass over its own months. Hand-worked for the
// full year 2031: 3,000 a month is 36,000 after tax; 20,000 nets 17,600 at
// 12 %, the other 18,400 needs 23,589.74 at 22 %: 43,589.74 before tax, and
// 7,589.74 of tax. A lower need is seen on the next read.
TEST_F(TaxWiseAnalysisTest, TheAnalysisFundsItsYearsBracketByBracketAndSeesAChange)
{
    TDrawdownAct ira(&Mgr(), &Calcs->Client(), QStringLiteral("IRA"), AC(500000));
    ira.SetActID(2);

    TRetireValuesMonthlyMonies& months = Months();
    int first = 0;
    int last = -1;
    months.GetIndexesForYear(2031, first, last);
    ASSERT_EQ(last - first, 11);
    for (int m = first; m <= last; ++m) {
        EXPECT_EQ(months[m].TotalNeed(), AC(3000)) << m;
        EXPECT_EQ(months[m].Shortfall(), AC(0)) << m;
    }
    const TAnnualTaxationItem* year = Values().AnnualTaxationItems().ByYear(2031);
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->PreTaxNeed(), AC(43589.74));
    EXPECT_NEAR(YearTaxes(2031).ToDouble(), 7589.74, 0.30);

    // 1,000 a month: 12,000 / 0.88 = 13,636.36 before tax, 1,636.36 of tax.
    Values().IncomeModels().DollarModel().SetClientIncome(AC(1000));
    EXPECT_NEAR(YearTaxes(2031).ToDouble(), 1636.36, 0.30);
}

} // namespace
