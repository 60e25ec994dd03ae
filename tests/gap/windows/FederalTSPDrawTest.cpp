// The federal couple's TSP in the Gap Analysis window pays out as the
// client's distribution columns say, as the same household built in memory
// does (its TSP is drawn "as needed" without growth, 300,100 at retirement).

#include "GapWindowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "platform/firebird/FBDataSet.h"

namespace {

class FederalTSPPayoutTest : public GapWindowTest
{
protected:
    TTSPAccount* TSP(TfrmGapAnalysis& aWindow)
    {
        auto* fed = dynamic_cast<TFederalAccount*>(aWindow.RetireCalcs().Client().PlanAccount());
        return fed ? fed->TSPAct() : nullptr;
    }
    void SetClientColumn(const char* aField, int aValue)
    {
        TFBDataSet& row = dmMaster().dsqClient();
        row.Edit();
        row.FieldByName(QLatin1String(aField)).SetValue(TFBValue::FromInteger(aValue));
        row.Post();
        dmMaster().SaveData();
    }
};

TEST_F(FederalTSPPayoutTest, TheStoredCoupleDrawsItsTSPAsNeededNotAsAnAnnuity)
{
    TfrmGapAnalysis& w = Open();
    SampleDollarNeed(w.RetireCalcs(), 7000);
    TTSPAccount* tsp = TSP(w);
    ASSERT_NE(tsp, nullptr);
    EXPECT_EQ(tsp->PayoutMethod(), rpmAsNeeded);
    EXPECT_EQ(tsp->PayoutROR(), 0.0);
    EXPECT_TRUE(tsp->IsAsNeededSource());
    // An annuitized TSP left the ledger with nothing from January on; kept
    // for the shortfall, the balance is still there.
    TRetireValuesMonthlyMonies& months = w.RetireCalcs().RetireValues().MonthlyValues();
    ASSERT_GE(months.Count(), 2);
    EXPECT_EQ(months[0].BalanceByAccount(tsp), Currency(300100));
    EXPECT_GT(months[1].BalanceByAccount(tsp), Currency());
}

TEST_F(FederalTSPPayoutTest, TheDistributionColumnsChooseTheMethodAndAnAnnuityStartsAtRetirement)
{
    struct TCase
    {
        int Method;
        int Start;
        TRetirePayoutMethod Expected;
        TSavingsDistStartMethods ExpectedStart;
    };
    const TCase cases[] = {
        {int(rpmAsNeeded), int(sdsmOwnersAge), rpmAsNeeded, sdsmOwnersAge},
        {int(rpmInterest), int(sdsmYearsAfterRetirement), rpmInterest, sdsmYearsAfterRetirement},
        {int(rpmAnnuitize), int(sdsmOwnersAge), rpmAnnuitize, sdsmAtRetirement},
        {int(rpmTSPAnnuity), int(sdsmDate), rpmTSPAnnuity, sdsmAtRetirement},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Method);
        SetClientColumn("DCPayoutMethod_ID", c.Method);
        SetClientColumn("DCDistStartMethod_ID", c.Start);
        TTSPAccount* tsp = TSP(Open());
        ASSERT_NE(tsp, nullptr);
        EXPECT_EQ(tsp->PayoutMethod(), c.Expected);
        EXPECT_EQ(tsp->DistStartMethod(), c.ExpectedStart);
    }
}

} // namespace
