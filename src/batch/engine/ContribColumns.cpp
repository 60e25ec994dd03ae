#include "batch/engine/ContribColumns.h"

#include "batch/engine/BPClass.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <cmath>

namespace {

// Column amounts are carried as ten-thousandths while they are built, so sums
// of levels and current values do not drift.
int64_t Scaled(double aValue) { return RoundHalfEven(static_cast<long double>(aValue) * 10000.0L); }
double Unscaled(int64_t aValue) { return static_cast<double>(aValue) / 10000.0; }

int64_t RoundWhole(int64_t aScaled, TBPContribValueAction aAction)
{
    switch (aAction) {
    case bpcvaRound:
        return RoundHalfEven(static_cast<long double>(aScaled) / 10000.0L) * 10000;
    case pbcvaRoundUp: {
        const int64_t whole = aScaled / 10000;
        return (aScaled % 10000 > 0 ? whole + 1 : whole) * 10000;
    }
    case bpcvaLeave:
        break;
    }
    return aScaled;
}

struct TColumnBuilder
{
    const TBPPaycheckOptions& Options;
    bool Roth;
    int64_t CurrPreTax = 0;
    int64_t CurrRoth = 0;
    double PreTaxFactor = 1;
    double RothFactor = 0;

    // The pre-tax and Roth values of a level v added to the current contribution.
    std::pair<double, double> CalcContribValues(double aLevel) const
    {
        int64_t pre = Scaled(aLevel * PreTaxFactor) + CurrPreTax;
        int64_t roth = Scaled(aLevel * RothFactor) + CurrRoth;
        pre = RoundWhole(pre, Options.ContribValueAction);
        if (Roth)
            roth = RoundWhole(roth, Options.ContribValueAction);
        return {Unscaled(pre), Unscaled(roth)};
    }
};

} // namespace

const TBaseContribTier* TBaseContribTiers::FindTier(Currency aValue) const
{
    for (const TBaseContribTier& tier : Items)
        if (tier.Limit >= aValue)
            return &tier;
    return nullptr;
}

TBaseContribTier TBPRothActOptions::GetInfFundOption(Currency aAnnualIncome, double aCurrAge) const
{
    const TBaseContribTier flat{Currency(), IncFundOption, ProportionalIncOption};
    const TBaseContribTier* tier = nullptr;
    if (ChangeBasis == bprcbIncome)
        tier = IncomeTiers.FindTier(aAnnualIncome);
    else if (ChangeBasis == bprcbAge)
        tier = AgeTiers.FindTier(Currency(aCurrAge));
    return tier ? *tier : flat;
}

QString TBPPaycheckOptions::FormatValue(double aValue) const
{
    if (ContribMethod == ecmDollar)
        return Format(QStringLiteral("%m"), {aValue});
    return Format(QStringLiteral("%.2f%%"), {aValue});
}

QString TBPPaycheckOptions::GetIncreaseDescrip(bool aRothIncluded) const
{
    QString which = QStringLiteral("pre-tax");
    if (aRothIncluded && AutoIncAct == bpaiaBoth)
        which = QStringLiteral("pre-tax and Roth");
    else if (aRothIncluded && AutoIncAct == bpaiaRoth)
        which = QStringLiteral("Roth");
    QString text = Format(QStringLiteral("The %s contribution increases by %s of pay each year"),
                          {which, TrimmedPercent(AnnualIncPercent, 4)});
    if (IncContribForYears)
        text += Format(QStringLiteral(" for %d years"), {NumYearsIncContrib});
    if (AutoIncHasMaxContrib)
        text += Format(QStringLiteral(", up to %s"), {TrimmedPercent(AutoIncMaxContrib, 4)});
    return text + QLatin1Char('.');
}

TIncreaseSplit GetIncreaseSplit(const TBPRothActOptions& aRothAct, const TBPClient& aClient, double aPreTax,
                                double aRoth)
{
    if (!aClient.RothIncludeProj)
        return {1, 0};
    const TBaseContribTier option = aRothAct.GetInfFundOption(aClient.AnnualIncome, aClient.Age());
    switch (option.IncFundOption) {
    case bpraicoSplitValue:
        return {0.5, 0.5};
    case bpraicoAddValue:
        return {1, 1};
    case bpraicoRothOnly:
        return {0, 1};
    case bpraicoPreTaxOnly:
        return {1, 0};
    case bpraicoProportional: {
        const double total = MoneyRound(aPreTax + aRoth);
        if (total > 0)
            return {aPreTax / total, 1 - aPreTax / total};
        switch (option.ProportionalIncOption) {
        case bppioPreTax:
            return {1, 0};
        case bppioRoth:
            return {0, 1};
        case bppioEven:
            break;
        }
        return {0.5, 0.5};
    }
    }
    return {1, 0};
}

QString CheckContribLayout(const TBPPaycheckOptions& aOptions, bool aRothIncluded)
{
    if (aOptions.ContribValueType() == bpcvtAbsolute && aRothIncluded)
        return QStringLiteral("Unable to process paychecks: when Roth account is included in the illustration, "
                              "offset values must be used.");
    return {};
}

bool UsePreTaxAutoInc(const TBPPaycheckOptions& aOptions, const TBPClient& aClient)
{
    if (!aOptions.ShowAnnualIncrease)
        return false;
    if (aOptions.AutoIncAct == bpaiaBoth || aOptions.AutoIncAct == bpaiaPreTax)
        return true;
    return aOptions.AutoIncAct == bpaiaRoth && !aClient.RothIncludeProj && aOptions.AutoIncPreTaxActIfNoRoth;
}

bool UseRothAutoInc(const TBPPaycheckOptions& aOptions, const TBPClient& aClient)
{
    return aClient.RothIncludeProj && aOptions.ShowAnnualIncrease
           && (aOptions.AutoIncAct == bpaiaBoth || aOptions.AutoIncAct == bpaiaRoth);
}

void BuildContribColumns(const TBPPaycheckOptions& aOptions, const TContribColumnInputs& aInputs, TBPClient& aClient)
{
    TPaycheckContribColumns& cols = aClient.Columns;
    cols.Clear();
    const bool roth = aClient.RothIncludeProj;
    const QString problem = CheckContribLayout(aOptions, roth);
    if (!problem.isEmpty())
        throw EContribColumns(problem);
    const bool percent = aOptions.ContribMethod == ecmPercent;

    if (aOptions.ContribValueType() == bpcvtOffset) {
        TColumnBuilder b{aOptions, roth};
        b.CurrPreTax = percent ? Scaled(aInputs.TSAPercentCalc) : aInputs.TSADollarCalc.Raw();
        b.CurrRoth = !roth ? 0 : percent ? Scaled(aInputs.RothTSAPercentCalc) : aInputs.RothTSADollarCalc.Raw();
        if (aOptions.RothAct.Include) {
            const TIncreaseSplit split =
                GetIncreaseSplit(aOptions.RothAct, aClient, Unscaled(b.CurrPreTax), Unscaled(b.CurrRoth));
            b.PreTaxFactor = split.PreTax;
            b.RothFactor = split.Roth;
        }
        cols.Add(QStringLiteral("Current"), bpptCurrent, Unscaled(b.CurrRoth), Unscaled(b.CurrPreTax), 0);
        std::vector<double> levels = aOptions.ContribValues;
        std::stable_sort(levels.begin(), levels.end());
        for (const double v : levels) {
            const auto [pre, r] = b.CalcContribValues(v);
            if (cols.IndexOfContribs(0.1, r, pre) < 0)
                cols.Add(QLatin1Char('+') + aOptions.FormatValue(v), bpptNormal, r, pre, v);
        }
        const double quickMax = aInputs.QuickMax;
        if (aOptions.HideContribsAboveQuickMax) {
            for (int i = cols.Count() - 1; i >= 0; --i) {
                const TPaycheckContribColumn& c = cols.Item(i);
                const bool removable = c.CheckType == bpptNormal || c.CheckType == bpptIncrease
                                       || (c.CheckType == bpptCurrent && aOptions.ShowCurrentContribEvenIfAboveQuickMax);
                if (removable && c.TotalContrib() > quickMax)
                    cols.Delete(i);
            }
        }
        if (aOptions.ShowAnnualIncrease) {
            const double inc = aOptions.ImmediateInc;
            const double pre = Unscaled(b.CurrPreTax) + (UsePreTaxAutoInc(aOptions, aClient) ? inc : 0);
            const double r = roth ? Unscaled(b.CurrRoth) + (UseRothAutoInc(aOptions, aClient) ? inc : 0) : 0;
            cols.Add(QStringLiteral("Auto-Inc."), bpptIncrease, r, pre, 0);
        }
        if (aOptions.ShowMaxContrib && (cols.Count() == 0 || quickMax > cols.Item(cols.Count() - 1).TotalContrib())) {
            const int at = cols.IndexOf(0.1, quickMax);
            if (at >= 0)
                cols.Delete(at);
            if (roth
                && aOptions.RothAct.GetInfFundOption(aClient.AnnualIncome, aClient.Age()).IncFundOption == bpraicoAddValue) {
                b.PreTaxFactor = 0.5;
                b.RothFactor = 0.5;
            }
            const auto [pre, r] = b.CalcContribValues(aInputs.QuickMaxIncrease);
            if (cols.IndexOfContribs(0.1, r, pre) < 0)
                cols.Add(QStringLiteral("Quick Max"), bpptMax, r, pre, aInputs.QuickMaxIncrease);
        }
        return;
    }

    for (const double v : aOptions.ContribValues)
        cols.Add(aOptions.FormatValue(v), bpptNormal, 0, v, v);
    cols.Sort();
    if (aOptions.ShowCurrentContrib) {
        const double c = percent ? aInputs.TSAPercentCalc : aInputs.TSADollarCalc.ToDouble();
        const int at = cols.IndexOf(0.1, c);
        if (at >= 0)
            cols.Delete(at);
        cols.Insert(0, QStringLiteral("Current"), bpptCurrent, 0, c);
        if (aOptions.HideLowerValuePaychecks)
            for (int i = cols.Count() - 1; i >= 0; --i)
                if (cols.Item(i).PreTaxValue < c)
                    cols.Delete(i);
    }
    // A pay of 0 has no maximum to compare with.
    if ((aOptions.HideContribsAboveQuickMax || aOptions.ShowMaxContrib) && aInputs.GrossPerCheck > Currency()) {
        const double q = aInputs.QuickMax;
        if (aOptions.HideContribsAboveQuickMax)
            for (int i = cols.Count() - 1; i >= 0; --i)
                if (cols.Item(i).CheckType == bpptNormal && cols.Item(i).TotalContrib() > q)
                    cols.Delete(i);
        if (aOptions.ShowMaxContrib) {
            const int at = cols.IndexOf(0.1, q);
            if (at >= 0)
                cols.Delete(at);
            int before = -1;
            for (int i = 0; i < cols.Count(); ++i)
                if (cols.Item(i).PreTaxValue > q) {
                    before = i;
                    break;
                }
            if (before >= 0)
                cols.Insert(before, QStringLiteral("Quick Max"), bpptMax, 0, q);
            else
                cols.Add(QStringLiteral("Quick Max"), bpptMax, 0, q, q);
        }
    }
}
