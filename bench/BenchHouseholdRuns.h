#pragma once

// What the households' projection benchmarks and the native instruction
// count share: the sample households set up as the benchmarks run them, one
// full recalculation, and the bare pass over their ledgers.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/tables/TaxLibrary.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

using THouseholdMaker = std::function<std::unique_ptr<TSampleHousehold>()>;

inline const THouseholdMaker HouseholdBenchMakers[] = {MakeSingleTeacher, MakeFederalCouple, MakePrivateCouple};
inline const char* const HouseholdBenchNames[] = {"teacher", "federal", "private"};

inline void HouseholdBenchSetUp()
{
    static const bool done = [] {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        UseSampleTaxSchedule();
        return true;
    }();
    (void)done;
}

// aTaxWise: the household's pass switched to tax-wise (or, for the federal
// couple, which is tax-wise already, kept); otherwise a flat tax.
inline std::unique_ptr<TSampleHousehold> HouseholdBenchMake(int aIndex, bool aTaxWise)
{
    HouseholdBenchSetUp();
    std::unique_ptr<TSampleHousehold> h = HouseholdBenchMakers[aIndex]();
    TRetireCalcs& calcs = *h->Calcs;
    if (aTaxWise) {
        calcs.Settings().SetTaxMethod(rtmTaxWise);
        TRetireIncomeDollarModel& dollar = calcs.RetireValues().IncomeModels().DollarModel();
        dollar.SetFedTaxMethod(ftmCustomModel);
        dollar.SetFedTaxModelID(SampleTaxScheduleID);
    } else if (calcs.Settings().TaxMethod() == rtmTaxWise) {
        calcs.Settings().SetTaxMethod(rtmFlatTax);
        calcs.RetireValues().IncomeModels().SetFlatTaxRate(15);
    }
    calcs.RetireValues().MonthlyValues();
    return h;
}

// A household is recalculated this often before a count or a profile, as its
// lists keep their room after the first runs (as the benchmark's loop reaches
// its steady state).
constexpr int HouseholdWarmRuns = 20;

// One full recalculation as the count and the profile measure it: invalidate,
// recalculate, read the results.
inline void HouseholdRecalculate(TRetireCalcs& aCalcs)
{
    aCalcs.DataChanged();
    volatile int months = aCalcs.RetireValues().MonthlyValues().Count();
    volatile std::int64_t needed = aCalcs.RetireValues().RetireSavingsNeeded().Raw();
    (void)months;
    (void)needed;
}

// The ledgers a household's projection filled and its monthly table.
class THouseholdLedgers
{
public:
    explicit THouseholdLedgers(TSampleHousehold& aHousehold)
        : FTable(aHousehold.Calcs->RetireValues().MonthlyValues())
    {
        TRetireAccounts acts;
        aHousehold.Calcs->RetireValues().GetAccounts(acts);
        for (TRetireAccount* act : acts)
            FLedgers.push_back(&act->MonthlyValues());
    }

    // One read of every month of every ledger, with no work beyond a sum:
    // the floor a projection cannot go below.
    Currency BarePass() const
    {
        Currency total;
        for (const TActRetireMonths* ledger : FLedgers)
            for (int i = 0; i < ledger->Count(); ++i) {
                const TActRetireMonth& m = (*ledger)[i];
                total += m.Balance() + m.TotalDist();
            }
        for (int i = 0; i < FTable.Count(); ++i)
            total += FTable[i].TotalNeed();
        return total;
    }

private:
    std::vector<const TActRetireMonths*> FLedgers;
    const TRetireValuesMonthlyMonies& FTable;
};
