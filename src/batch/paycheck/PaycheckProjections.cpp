#include "batch/paycheck/PaycheckProjections.h"

#include "batch/engine/BPClass.h"
#include "batch/paycheck/BatchPaycheckValues.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"

namespace {

// The account's balance y years from today, from its projected rows.
Currency BalanceAfterYears(TDCAccount& aDC, double aYears)
{
    const TDateTime date = DateTime::IncYear(Clock::Today(), static_cast<int>(aYears));
    const TPreRetireBalances& rows = aDC.PreRetireValues().ItemizedValues();
    const TPreRetireBalance* row = rows.IsEmpty() ? nullptr : rows.NearestRow(date);
    return row ? row->TotalBalance() : Currency();
}

} // namespace

void RunProjectionsForClient(const TBPReportLayout& aLayout, TBPClient& aClient, TDCAccount& aDC,
                             std::vector<double>& aAccumYears)
{
    const TBPProjectionOptions& projections = aLayout.Projections;
    aAccumYears.clear();
    if (projections.AccumType == artNone)
        return;
    const bool roth = aClient.RothIncludeProj && aDC.AllowRothAct();
    const double untilRetire = aClient.YearsUntilRetirement();
    aAccumYears = ProjectionYears(projections.Years, untilRetire);
    const double cutOff = untilRetire - projections.RemoveYearsCloseToRetire;

    TBPAccumTableSettings settings;
    settings.Abridged = projections.AccumType == artAbridged;
    settings.Expanded = projections.AccumType == artExpanded;
    settings.LeftColumn = projections.Rates;
    TBPAccumTables tables(aClient.AccumGroup, aClient.Columns, settings);

    const TRetireActDepMethod savedMethod = aDC.ContribMethod();
    const double savedPercent = aDC.ElectivePercent();
    const Currency savedDollar = aDC.ElectiveDollar();
    const double savedROR = aDC.AccumROR();
    const bool percent = aLayout.Paycheck.ContribMethod == ecmPercent;

    for (int c = 0; c < aClient.Columns.Count(); ++c) {
        const TPaycheckContribColumn& column = aClient.Columns.Item(c);
        if (column.CheckType == bpptMax) {
            aDC.SetContribMethod(radmMaximum);
            aDC.SetPreTaxPercentOfMax(100);
        } else if (percent) {
            aDC.SetContribMethod(radmPercentOfPay);
            aDC.SetElectivePercent(column.PreTaxValue);
        } else {
            aDC.SetContribMethod(radmDollar);
            aDC.SetElectiveDollar(RoundCurrencyToCents(Currency(column.PreTaxValue)));
        }
        for (double rate : projections.Rates) {
            aDC.SetAccumROR(rate);
            const Currency atRetirement = RoundCurrencyToCents(aDC.RetireActBalance())
                                          + (roth ? RoundCurrencyToCents(aDC.RothAct().RetireActBalance()) : Currency());
            // The abridged table lists the rates at retirement only.
            for (double year : aAccumYears)
                if (!settings.Abridged && year < cutOff)
                    tables.AddAccumValue(false, RoundCurrencyToCents(BalanceAfterYears(aDC, year)).ToDouble(), rate,
                                         year, bpatNA);
            if (projections.ShowRetireYear)
                tables.AddAccumValue(true, atRetirement.ToDouble(), rate, 0, bpatNA);
        }
    }
    aDC.SetContribMethod(savedMethod);
    aDC.SetElectivePercent(savedPercent);
    aDC.SetElectiveDollar(savedDollar);
    aDC.SetAccumROR(savedROR);
}
