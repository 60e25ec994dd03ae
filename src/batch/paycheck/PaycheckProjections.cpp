#include "batch/paycheck/PaycheckProjections.h"

#include "batch/engine/BPClass.h"
#include "batch/paycheck/BatchPaycheckValues.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/PreRetireBalances.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"

#include <cmath>

namespace {

// An account's balance y years from today, from its projected rows.
Currency BalanceAfterYears(TRetireAccount& aAct, double aYears)
{
    const TDateTime date = DateTime::IncYear(Clock::Today(), static_cast<int>(aYears));
    const TPreRetireBalances& rows = aAct.PreRetireValues().ItemizedValues();
    const TPreRetireBalance* row = rows.IsEmpty() ? nullptr : rows.NearestRow(date);
    return row ? RoundCurrencyToCents(row->TotalBalance()) : Currency();
}

bool IsInflationMethod(TBPPayoutMethod aMethod)
{
    return aMethod == bppmDepleteInflation || aMethod == bppmRetainInflation;
}

bool IsRetainMethod(TBPPayoutMethod aMethod)
{
    return aMethod == bppmRetainNoInflation || aMethod == bppmRetainInflation;
}

// Whether the participant's own increase raises today's contribution.
bool OwnIncreaseApplies(const TBPPaycheckOptions& aOptions, const TRetireActAutoInc& aInc, double aCurrent)
{
    return aOptions.AllowAutoIncOnCurrContrib && aInc.Method() == sadimIncContribValue
           && (!aInc.HasMaxContrib || aInc.MaxContribPercent > aCurrent);
}

void SetOwnIncrease(TCashContribDepositInc& aInc, const TRetireActAutoInc& aAuto)
{
    aInc.SetMethod(aAuto.Method());
    aInc.SetIncPercent(aAuto.IncPercent1);
    aInc.SetIncLimitMethod(aAuto.LimitMethod());
    aInc.SetMaxIncValue(aAuto.MaxIncPercent);
    aInc.SetIncYears(aAuto.IncYears);
    aInc.SetHasMaxContrib(aAuto.HasMaxContrib);
    aInc.SetMaxContrib(aAuto.MaxContribPercent);
}

// The layout's annual increase of an increase column.
void SetLayoutIncrease(TCashContribDepositInc& aInc, const TBPPaycheckOptions& aOptions)
{
    aInc.SetMethod(sadimIncContribValue);
    aInc.SetIncPercent(RoundToDecimals(aOptions.AnnualIncPercent, 4));
    aInc.SetIncLimitMethod(saditYears);
    aInc.SetIncYears(aOptions.IncContribForYears ? aOptions.NumYearsIncContrib : 99);
    aInc.SetHasMaxContrib(aOptions.AutoIncHasMaxContrib);
    aInc.SetMaxContrib(aOptions.AutoIncMaxContrib);
}

// The plan account and its Roth side as one projection.
class TProjectedActs
{
public:
    TProjectedActs(TRetireCalcs& aCalcs, bool aRoth)
        : FCalcs(aCalcs), DC(*aCalcs.Client().DCAct()), Roth(aRoth ? &DC.RothAct() : nullptr)
    {
        FSaved.Method = DC.ContribMethod();
        FSaved.Percent = DC.ElectivePercent();
        FSaved.Dollar = DC.ElectiveDollar();
        FSaved.ROR = DC.AccumROR();
        FSaved.PreTaxOfMax = DC.PreTaxPercentOfMax();
        FSaved.Payout = DC.Payout().PayoutMethod();
        FSaved.PayoutROR = DC.Payout().PayoutROR();
        FSaved.RetireInflation = aCalcs.RetireInflation();
        if (Roth) {
            FSaved.RothMethod = Roth->ContribMethod();
            FSaved.RothPercent = Roth->ElectivePercent();
            FSaved.RothDollar = Roth->ElectiveDollar();
            FSaved.RothROR = Roth->AccumROR();
            FSaved.RothPayout = Roth->PayoutMethod();
            FSaved.RothPayoutROR = Roth->PayoutROR();
        }
    }
    ~TProjectedActs()
    {
        ClearChanges();
        DC.SetContribMethod(FSaved.Method);
        DC.SetElectivePercent(FSaved.Percent);
        DC.SetElectiveDollar(FSaved.Dollar);
        DC.SetAccumROR(FSaved.ROR);
        DC.SetPreTaxPercentOfMax(FSaved.PreTaxOfMax);
        DC.Payout().SetPayoutMethod(FSaved.Payout);
        DC.Payout().SetPayoutROR(FSaved.PayoutROR);
        DC.Payout().SetAmortizeEndingBalance(Currency());
        if (Roth) {
            Roth->SetContribMethod(FSaved.RothMethod);
            Roth->SetElectivePercent(FSaved.RothPercent);
            Roth->SetElectiveDollar(FSaved.RothDollar);
            Roth->SetAccumROR(FSaved.RothROR);
            Roth->SetPayoutMethod(FSaved.RothPayout);
            Roth->SetPayoutROR(FSaved.RothPayoutROR);
            Roth->SetAmortizeEndingBalance(Currency());
        }
        FCalcs.SetRetireInflation(FSaved.RetireInflation);
        FCalcs.RetireValues().Invalidate();
    }
    TProjectedActs(const TProjectedActs&) = delete;
    TProjectedActs& operator=(const TProjectedActs&) = delete;

    void ClearChanges()
    {
        DC.IncInfo().Clear();
        DC.CustomContribChanges().Clear();
        if (Roth) {
            Roth->IncInfo().Clear();
            Roth->CustomContribChanges().Clear();
        }
    }
    // A column's contribution on both accounts; Quick Max by the Roth funding option.
    void SetColumnContrib(const TPaycheckContribColumn& aColumn, const TBPPaycheckOptions& aOptions,
                          const TBPClient& aClient)
    {
        const bool percent = aOptions.ContribMethod == ecmPercent;
        const TRetireActDepMethod method = percent ? radmPercentOfPay : radmDollar;
        if (aColumn.CheckType == bpptMax) {
            if (!Roth) {
                DC.SetContribMethod(radmMaximum);
                DC.SetPreTaxPercentOfMax(100);
                return;
            }
            const TBaseContribTier tier =
                aOptions.RothAct.GetInfFundOption(aClient.AnnualIncome, aClient.Age());
            if (tier.IncFundOption == bpraicoRothOnly) {
                SetValue(DC, method, percent, aColumn.PreTaxValue);
                Roth->SetContribMethod(radmMaximum);
            } else if (tier.IncFundOption == bpraicoPreTaxOnly) {
                DC.SetContribMethod(radmMaximum);
                DC.SetPreTaxPercentOfMax(100);
                SetValue(*Roth, method, percent, aColumn.RothValue);
            } else {
                DC.SetContribMethod(radmMaximum);
                Roth->SetContribMethod(radmMaximum);
                const double total = aColumn.TotalContrib();
                DC.SetPreTaxPercentOfMax(total != 0 ? aColumn.PreTaxValue / total * 100 : 50);
            }
            return;
        }
        SetValue(DC, method, percent, aColumn.PreTaxValue);
        if (Roth)
            SetValue(*Roth, method, percent, aColumn.RothValue);
    }
    void SetROR(double aRate)
    {
        DC.SetAccumROR(aRate);
        if (Roth)
            Roth->SetAccumROR(aRate);
    }
    Currency PreTaxAtRetirement() { return RoundCurrencyToCents(DC.RetireActBalance()); }
    Currency RothAtRetirement() { return Roth ? RoundCurrencyToCents(Roth->RetireActBalance()) : Currency(); }
    void Invalidate()
    {
        DC.Invalidate();
        FCalcs.RetireValues().Invalidate();
    }

    TRetireCalcs& FCalcs;
    TDCAccount& DC;
    TDCRothAccount* Roth;

private:
    template <class TAct>
    static void SetValue(TAct& aAct, TRetireActDepMethod aMethod, bool aPercent, double aValue)
    {
        aAct.SetContribMethod(aMethod);
        if (aPercent)
            aAct.SetElectivePercent(aValue);
        else
            aAct.SetElectiveDollar(RoundCurrencyToCents(Currency(aValue)));
    }

    struct
    {
        TRetireActDepMethod Method = radmPercentOfPay;
        double Percent = 0;
        Currency Dollar;
        double ROR = 0;
        double PreTaxOfMax = 100;
        TRetirePayoutMethod Payout = rpmAsNeeded;
        double PayoutROR = 0;
        double RetireInflation = 0;
        TRetireActDepMethod RothMethod = radmPercentOfPay;
        double RothPercent = 0;
        Currency RothDollar;
        double RothROR = 0;
        TRetirePayoutMethod RothPayout = rpmAsNeeded;
        double RothPayoutROR = 0;
    } FSaved;
};

class TProjectionRun
{
public:
    TProjectionRun(const TBPReportLayout& aLayout, TBPClient& aClient, TProjectedActs& aActs,
                   TBPAccumTables& aTables)
        : FLayout(aLayout), FClient(aClient), FActs(aActs), FTables(aTables)
    {
        for (int c = 0; c < aClient.Columns.Count(); ++c)
            if (aClient.Columns.Item(c).CheckType == bpptCurrent)
                FCurrent = &aClient.Columns.Item(c);
    }

    void CostToWait(const TPaycheckContribColumn& aColumn, double aRate, Currency aTotal);
    void Payouts(const TPaycheckContribColumn& aColumn, double aRate, Currency aPreTax, Currency aRoth);
    const TPaycheckContribColumn* Current() const { return FCurrent; }

private:
    const TBPReportLayout& FLayout;
    TBPClient& FClient;
    TProjectedActs& FActs;
    TBPAccumTables& FTables;
    const TPaycheckContribColumn* FCurrent = nullptr;
};

// The current contributions until the change, the column's after it.
void TProjectionRun::CostToWait(const TPaycheckContribColumn& aColumn, double aRate, Currency aTotal)
{
    const TBPPaycheckOptions& options = FLayout.Paycheck;
    const bool percent = options.ContribMethod == ecmPercent;
    const bool inPercent = FLayout.CostToWait.DisplayMethod == ctwdmPercent;
    if (aColumn.CheckType == bpptCurrent) {
        for (double wait : FLayout.CostToWait.Years)
            FTables.AddCostToWaitValue(-1, wait, aRate);
        return;
    }
    FActs.ClearChanges();
    FActs.SetColumnContrib(*FCurrent, options, FClient);
    const TSavingsActDepIncMethod savedInc = FActs.DC.IncInfo().Method();
    const TSavingsActDepIncMethod savedRothInc = FActs.Roth ? FActs.Roth->IncInfo().Method() : sadimNone;
    const auto addEvent = [&](auto& aAct, double aValue, bool aUseIncrease) {
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        aAct.IncInfo().SetMethod(sadimCustomize);
        TContribChangeEvent& ev = aAct.CustomContribChanges().Events().Add();
        ev.IncInfo().SetMethod(sadimNone);
        if (aColumn.CheckType == bpptMax) {
            ev.SetContribMethod(radmMaximum);
        } else {
            ev.SetContribMethod(aAct.ContribMethod() == radmMaximum ? (percent ? radmPercentOfPay : radmDollar)
                                                                     : aAct.ContribMethod());
            if (percent)
                ev.SetPercentContrib(aValue);
            else
                ev.SetDollarContrib(RoundCurrencyToCents(Currency(aValue)));
        }
        if (aColumn.CheckType == bpptIncrease && aUseIncrease)
            SetLayoutIncrease(ev.IncInfo(), options);
        return &ev;
    };
    TContribChangeEvent* dcEvent = addEvent(FActs.DC, aColumn.PreTaxValue, UsePreTaxAutoInc(options, FClient));
    TContribChangeEvent* rothEvent =
        FActs.Roth ? addEvent(*FActs.Roth, aColumn.RothValue, UseRothAutoInc(options, FClient)) : nullptr;
    for (double wait : FLayout.CostToWait.Years) {
        dcEvent->SetYears(wait);
        if (rothEvent)
            rothEvent->SetYears(wait);
        FActs.Invalidate();
        const Currency delayed = FActs.PreTaxAtRetirement() + FActs.RothAtRetirement();
        FTables.AddCostToWaitValue(::CostToWait(inPercent, aTotal.ToDouble(), delayed.ToDouble()), wait, aRate);
    }
    FActs.DC.IncInfo().SetMethod(savedInc);
    if (FActs.Roth)
        FActs.Roth->IncInfo().SetMethod(savedRothInc);
    FActs.ClearChanges();
    FActs.SetColumnContrib(aColumn, options, FClient);
    FActs.Invalidate();
}

void TProjectionRun::Payouts(const TPaycheckContribColumn& aColumn, double aRate, Currency aPreTax, Currency aRoth)
{
    (void)aColumn;
    const TBPPayoutOptions& payout = FLayout.Payout;
    TBPRetireAccumGroup* retirement = FClient.AccumGroup.Retirement();
    if (!retirement)
        return;
    // The plan account's balance at retirement before its payout settings change.
    const Currency dcRetire = FActs.DC.RetireActBalance();
    const Currency rothRetire = FActs.Roth ? FActs.Roth->RetireBalance() : Currency();
    for (int m = bppmDepleteNoInflation; m <= bppmRetainInflation; ++m) {
        if (!payout.GetPayoutVisible(m))
            continue;
        const auto method = static_cast<TBPPayoutMethod>(m);
        TBPPayoutMethodGroup* group = retirement->PayoutMethods.FindGroup(method);
        if (!group)
            group = retirement->PayoutMethods.Add(method, payout.InflationRate);
        TBPPayoutRate* table = group->Rates.FindRate(aRate);
        if (!table) {
            table = group->Rates.Add(TrimmedPercent(aRate, 2), aRate);
            table->Records.Add()->SetValues(QStringLiteral("Rates of Return"), true, 0);
            for (double r : payout.Rates)
                table->Records.Add()->SetValues(Format(QStringLiteral("%.2f%%"), {r}), false, r);
        }
        const double total = (aPreTax + aRoth).ToDouble();
        table->Records.Item(0).Values.Add(Format(QStringLiteral("%.0m"), {total}), aPreTax.ToDouble());

        const TRetirePayoutMethod actMethod = IsInflationMethod(method) ? rpmAmortizeWithInflation : rpmAmortizeNoInflation;
        FActs.FCalcs.SetRetireInflation(IsInflationMethod(method) ? payout.InflationRate : 0);
        FActs.DC.Payout().SetPayoutMethod(actMethod);
        FActs.DC.Payout().SetAmortizeEndingBalance(IsRetainMethod(method) ? aPreTax : Currency());
        if (FActs.Roth) {
            FActs.Roth->SetPayoutMethod(actMethod);
            FActs.Roth->SetAmortizeEndingBalance(IsRetainMethod(method) ? aRoth : Currency());
        }
        for (size_t i = 0; i < payout.Rates.size(); ++i) {
            const double rate = payout.Rates[i];
            FActs.DC.Payout().SetPayoutROR(rate);
            if (FActs.Roth)
                FActs.Roth->SetPayoutROR(rate);
            // The payout of the first month after retirement is the amortized
            // payment each account works out as it hands over its balance at
            // retirement; the rest of the analysis does not change it, so only
            // the payouts are prepared again from those balances.
            FActs.DC.Payout().PreparePayout(dcRetire);
            if (FActs.Roth)
                FActs.Roth->PreparePayout(rothRetire);
            Currency income = FActs.DC.Payout().PayoutAmount();
            if (FActs.Roth)
                income += FActs.Roth->PayoutAmount();
            const double value = RoundCurrencyToCents(income).ToDouble();
            table->Records.Item(static_cast<int>(i) + 1)
                .Values.Add(Format(i == 0 ? QStringLiteral("%.0m") : QStringLiteral("%.0n"), {value}), value);
        }
    }
}

} // namespace

void RunProjectionsForClient(const TBPReportLayout& aLayout, TBPClient& aClient, TRetireCalcs& aCalcs,
                             std::vector<double>& aAccumYears)
{
    const TBPProjectionOptions& projections = aLayout.Projections;
    const TBPPaycheckOptions& options = aLayout.Paycheck;
    aAccumYears.clear();
    if (projections.AccumType == artNone || !aCalcs.Client().DCAct())
        return;
    const bool roth = aClient.RothIncludeProj && aCalcs.Client().DCAct()->AllowRothAct();
    const double untilRetire = aClient.YearsUntilRetirement();
    if (projections.ShowNonRetireYears)
        aAccumYears = ProjectionYears(projections.Years, untilRetire);
    const double cutOff = untilRetire - projections.RemoveYearsCloseToRetire;

    TBPAccumTableSettings settings;
    settings.YearsLayout = projections.GetAccumLeftColumnIsYears();
    settings.Abridged = projections.AccumType == artAbridged;
    settings.Expanded = projections.AccumType == artExpanded;
    settings.RothIncluded = roth;
    settings.RothBelowPreTax = projections.RothAccumValueOption == bprabShowBelowPreTax;
    settings.CostToWaitPercent = aLayout.CostToWait.DisplayMethod == ctwdmPercent;
    if (settings.YearsLayout)
        for (double year : aAccumYears)
            if (year < cutOff)
                settings.LeftColumn.push_back(year);
    if (!settings.YearsLayout)
        settings.LeftColumn = projections.RateValues();
    TBPAccumTables tables(aClient.AccumGroup, aClient.Columns, settings);

    // The years layout follows one rate over the years: the first.
    std::vector<TBPAccumRate> rates = projections.Rates;
    if (settings.YearsLayout && rates.size() > 1)
        rates.resize(1);

    TProjectedActs acts(aCalcs, roth);
    TProjectionRun run(aLayout, aClient, acts, tables);
    const bool includePayout = aLayout.Payout.GetIncludePayout(projections);
    const bool pairs = roth && settings.RothBelowPreTax;

    // One value or, with the Roth below, the pre-tax and the Roth row.
    const auto add = [&](bool aRetirement, Currency aPreTax, Currency aRoth, double aRowKey, double aGroupKey) {
        if (pairs) {
            tables.AddAccumValue(aRetirement, aPreTax.ToDouble(), aRowKey, aGroupKey, bpatPreTax);
            tables.AddAccumValue(aRetirement, aRoth.ToDouble(), aRowKey, aGroupKey, bpatRoth);
        } else {
            tables.AddAccumValue(aRetirement, (aPreTax + aRoth).ToDouble(), aRowKey, aGroupKey, bpatNA);
        }
    };

    for (int c = 0; c < aClient.Columns.Count(); ++c) {
        const TPaycheckContribColumn& column = aClient.Columns.Item(c);
        acts.ClearChanges();
        acts.SetColumnContrib(column, options, aClient);
        for (const TBPAccumRate& rate : rates) {
            acts.DC.IncInfo().Clear();
            if (acts.Roth)
                acts.Roth->IncInfo().Clear();
            if (column.CheckType == bpptCurrent) {
                if (OwnIncreaseApplies(options, aClient.PreTaxAutoInc, aClient.CurrTSAPercent))
                    SetOwnIncrease(acts.DC.IncInfo(), aClient.PreTaxAutoInc);
                if (acts.Roth && OwnIncreaseApplies(options, aClient.RothAutoInc, aClient.CurrRothTSAPercent))
                    SetOwnIncrease(acts.Roth->IncInfo(), aClient.RothAutoInc);
            } else if (column.CheckType == bpptIncrease) {
                if (UsePreTaxAutoInc(options, aClient))
                    SetLayoutIncrease(acts.DC.IncInfo(), options);
                if (acts.Roth && UseRothAutoInc(options, aClient))
                    SetLayoutIncrease(acts.Roth->IncInfo(), options);
            }
            acts.SetROR(rate.Rate);
            acts.Invalidate();
            const Currency preTax = acts.PreTaxAtRetirement();
            const Currency rothBalance = acts.RothAtRetirement();

            // The abridged table over many rates lists them at retirement only.
            if (!settings.Abridged || settings.YearsLayout)
                for (double year : aAccumYears) {
                    if (year >= cutOff)
                        continue;
                    const Currency pre = BalanceAfterYears(acts.DC, year);
                    const Currency r = acts.Roth ? BalanceAfterYears(*acts.Roth, year) : Currency();
                    if (settings.YearsLayout)
                        add(false, pre, r, year, 0);
                    else
                        add(false, pre, r, rate.Rate, year);
                }
            if (!projections.ShowRetireYear)
                continue;
            add(true, preTax, rothBalance, settings.YearsLayout ? 99 : rate.Rate, 0);
            if (aLayout.CostToWait.ShowCostToWait && rate.IncludeInCTW && run.Current())
                run.CostToWait(column, rate.Rate, preTax + rothBalance);
            if (rate.IncludeInPayout && includePayout)
                run.Payouts(column, rate.Rate, preTax, rothBalance);
        }
        acts.ClearChanges();
    }
}
