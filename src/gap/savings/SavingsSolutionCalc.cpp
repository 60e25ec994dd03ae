#include "gap/savings/SavingsSolutionCalc.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/needs/GlidePaths.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/rmd/LifeExpectancy.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Runs its action when the scope ends, also when the engine throws.
class TSolutionRestore
{
public:
    explicit TSolutionRestore(std::function<void()> aAction) : FAction(std::move(aAction)) {}
    ~TSolutionRestore()
    {
        try {
            FAction();
        } catch (...) {
            // Putting an input back never throws past the comparison.
        }
    }
    TSolutionRestore(const TSolutionRestore&) = delete;
    TSolutionRestore& operator=(const TSolutionRestore&) = delete;

private:
    std::function<void()> FAction;
};

bool SolutionDiffers(double a, double b, double aTolerance = 0.0001)
{
    return std::fabs(a - b) > aTolerance;
}

} // namespace

bool TRetireSolutionsCalc::TaxMethodInForce() const
{
    return FCalcs.Settings().TaxMethod() != rtmNone;
}

bool TRetireSolutionsCalc::CanCompareSSStartAges(const TRetirePerson& aPerson) const
{
    const TSocialSecurityAct& ss = aPerson.SocialSecurity();
    // Claiming by a stored scenario: the client's stored scenarios are the bars.
    if (ss.StartMethod() == sssmScenario) {
        const std::unique_ptr<TSSScenarios> stored = StoredScenarios();
        return stored->Count() > 1;
    }
    return ss.StartMethod() != sssmNone && aPerson.RetireAgeDbl() < 69.5;
}

TRetireSavingsSolutionSet TRetireSolutionsCalc::GetConfigurableControls(TValueSetFor aFilter, TClientSpouse aCS,
                                                                        TRetireSavingsSolution aActive) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    const TPensionPlanType t = p.PensionActType();
    TRetireSavingsSolutionSet kinds;
    if (aFilter == vsfControls) {
        kinds = {cvDBOption, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect, cvInflation,
                 cvAddSavingsRetireROR};
        if (aActive == cvDBOption)
            kinds.Exclude(cvDBOption);
    } else {
        kinds = {cvWaiting, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect, cvInflation, cvAddSavingsPreRetireROR,
                 cvAddSavingsRetireROR};
        if (t == pptDB)
            kinds.Include(cvDBOption);
        if (t == pptDC)
            kinds.Include(cvDCPayoutROR);
    }
    if (t == pptDB && p.DBAct() && p.DBAct()->CustomizedPrimaryOption())
        kinds.Exclude(cvRetireAge);
    if (t == pptDC)
        kinds.Include(cvDCAccumROR);
    if (CanCompareSSStartAges(p))
        kinds.Include(cvSS);
    kinds.Include(cvLumpSum);
    const TSystemCompliance& compliance = Config().Get<TSystemSetup>().Compliance();
    for (int k = 0; k < TEnumTraits<TRetireSavingsSolution>::Count; ++k)
        if (compliance.DisallowRetireSolution(static_cast<TRetireSavingsSolution>(k)))
            kinds.Exclude(static_cast<TRetireSavingsSolution>(k));
    return kinds;
}

TRetireSavingsSolution TRetireSolutionsCalc::ValidComparison(TRetireSavingsSolution aKind, TClientSpouse aCS) const
{
    const TPensionPlanType t = FCalcs.Persons(aCS == csSpouse ? 1 : 0).PensionActType();
    if (DB_CONFIG_VALUES.Contains(aKind) && t != pptDB)
        return cvWaiting;
    if (DC_CONFIG_VALUES.Contains(aKind) && t != pptDC)
        return cvWaiting;
    if (Config().Get<TSystemSetup>().Compliance().DisallowRetireSolution(aKind))
        return cvWaiting;
    return aKind;
}

Currency TRetireSolutionsCalc::BarValue(bool aLumpSum, double aDelay, TClientSpouse aCS,
                                        TRetireTaxSavingsMethod aMethod) const
{
    TRetireSavingValues& values = FCalcs.RetireValues();
    const Currency v = aLumpSum ? values.GetLumpSumSavingsNeeded(aMethod, false, static_cast<int>(std::trunc(aDelay)))
                                : values.CalcMonthlySavingsNeeded(aCS == csSpouse ? 1 : 0, aMethod, aDelay,
                                                                  TRetireSavingValues::NoBracket);
    return v.ToDouble() < 0.1 ? Currency() : v;
}

void TRetireSolutionsCalc::AddBarPair(TSavingsSolutionChart& aChart, const QString& aLabel, double aMainValue,
                                      TClientSpouse aCS, double aDelay, bool aLumpSum, const QString& aBottom) const
{
    TSavingsSolutionBar bar;
    bar.Label = aLabel;
    bar.BottomText = aBottom;
    bar.MainValue = aMainValue;
    if (aChart.TwoSeries) {
        bar.PreTax = BarValue(aLumpSum, aDelay, aCS, rtsmPreTaxMoney);
        bar.AfterTax = BarValue(aLumpSum, aDelay, aCS, rtsmAfterTaxMoney);
    } else {
        bar.Single = BarValue(aLumpSum, aDelay, aCS, rtsmNoTaxes);
    }
    if (Trace::TraceLoggingOn()) {
        const QString kind = EnumName(aChart.Kind);
        for (const Currency& v : aChart.TwoSeries ? std::vector<Currency>{bar.PreTax, bar.AfterTax}
                                                  : std::vector<Currency>{bar.Single})
            Trace::LogCategoryValue(QStringLiteral("Saviings Scenario"), 0xCFD0D9, QStringLiteral("aScenario"),
                                    Format(QStringLiteral("%s: %.2m"), {kind, QVariant::fromValue(v)}));
    }
    aChart.Bars.push_back(std::move(bar));
}

bool TRetireSolutionsCalc::Clickable(TRetireSavingsSolution aKind, TClientSpouse aCS) const
{
    if (aKind == cvWaiting || aKind == cvSS || aKind == cvLumpSum)
        return false;
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    const bool master = FCalcs.Settings().UsesMasterGlidePath();
    const TRetireSideFundAct& side = FCalcs.RetireValues().SideFundAct();
    switch (aKind) {
    case cvDCAccumROR:
        return !master && !(p.DCAct() && FCalcs.UsesGlidePath(p.DCAct()));
    case cvDCPayoutROR:
        return !(p.DCAct() && FCalcs.UsesRetireGlidePath(p.DCAct()));
    case cvAddSavingsPreRetireROR:
        return !master && !FCalcs.UsesGlidePath(&side);
    case cvAddSavingsRetireROR:
        return !FCalcs.UsesRetireGlidePath(&side);
    default:
        return true;
    }
}

QString TRetireSolutionsCalc::RateChangeCaption(bool aGlidePath, double aOffset)
{
    if (aOffset < 0)
        return QStringLiteral("Decrease by ") + TrimmedPercent(-aOffset, 4);
    if (aOffset > 0)
        return QStringLiteral("Increase by ") + TrimmedPercent(aOffset, 4);
    return aGlidePath ? QStringLiteral("Current Glide Path") : QStringLiteral("Current Rates");
}

QString TRetireSolutionsCalc::IncomeLevelCaption(double aValue, double aCurrent)
{
    if (!SolutionDiffers(aValue, aCurrent)) {
        if (!SolutionDiffers(aValue, 0))
            return QStringLiteral("Current Goal");
        return Format(QStringLiteral("%s [%s]"), {QStringLiteral("Current Goal"), TrimmedPercent(aValue, 2)});
    }
    return TrimmedPercent(aValue, 2);
}

QString TRetireSolutionsCalc::ReplaceSavingsFreq(const QString& aText, bool aLowerCase, bool aPrinting,
                                                 TClientSpouse aCS) const
{
    QString freq = QStringLiteral("Monthly Savings");
    QString freq2 = freq;
    const TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    if (FCalcs.Settings().AddSavingsFreq == asfPrePaycheck && p.PayPerYear() != 12) {
        const QString who = FCalcs.HasSpouse()
                                ? (aCS == csSpouse ? QStringLiteral("Spouse's ") : QStringLiteral("Client's "))
                                : QString();
        freq = Format(QStringLiteral("Savings per %sPaycheck"), {who});
        freq2 = QStringLiteral("Savings per Paycheck");
    }
    if (aLowerCase) {
        freq = freq.toLower();
        freq2 = freq2.toLower();
    }
    QString s = aText;
    s.replace(QLatin1String("<SavingsFreq2>"), freq2);
    s.replace(QLatin1String("<SavingsFreq>"), freq);
    s.replace(QLatin1String("<lf>"), aPrinting ? QStringLiteral("\r") : QStringLiteral(" "));
    return s;
}

TSavingsSolutionChart TRetireSolutionsCalc::Chart(TRetireSavingsSolution aKind, TClientSpouse aCS,
                                                  bool aPrinting) const
{
    TSavingsSolutionChart chart;
    chart.Kind = aKind;
    chart.TwoSeries = TaxMethodInForce();
    chart.Clickable = Clickable(aKind, aCS);
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    QString foot = RetireSolutionChartTitle[aKind];
    foot.replace(QLatin1Char('\n'), QLatin1String("<lf>"));
    const TRetireSideFundAct& side = FCalcs.RetireValues().SideFundAct();
    static const char* const glideFoot[] = {
        "<SavingsFreq> Required<lf>for Changes in the Retirement Account's<lf>Pre-Retirement Rate of Return",
        "<SavingsFreq> Required<lf>for Changes in the Retirement Account's<lf>Retirement Rate of Return",
        "<SavingsFreq> Required<lf>for Changes in the Additional Savings's<lf>Pre-Retirement Rate of Return",
        "<SavingsFreq> Required<lf>for Changes in the Additional Savings's<lf>Retirement Rate of Return"};
    if ((aKind == cvDCAccumROR || aKind == cvDCPayoutROR) && p.DCAct() && FCalcs.UsesGlidePath(p.DCAct()))
        foot = QLatin1String(glideFoot[aKind == cvDCAccumROR ? 0 : 1]);
    if ((aKind == cvAddSavingsPreRetireROR || aKind == cvAddSavingsRetireROR) && FCalcs.UsesGlidePath(&side))
        foot = QLatin1String(glideFoot[aKind == cvAddSavingsPreRetireROR ? 2 : 3]);
    chart.FootText = ReplaceSavingsFreq(foot, false, aPrinting, aCS);

    switch (aKind) {
    case cvWaiting: Waiting(chart, aCS, aPrinting); break;
    case cvDBOption: DBOptions(chart, aCS); break;
    case cvDCAccumROR: DCRates(chart, aCS, false); break;
    case cvDCPayoutROR: DCRates(chart, aCS, true); break;
    case cvRetireAge: RetireAges(chart, aCS); break;
    case cvRetireIncomeNeeded: IncomeLevels(chart, aCS); break;
    case cvLifeExpect: LifeExpectancies(chart, aCS); break;
    case cvInflation: Inflation(chart, aCS, aPrinting); break;
    case cvAddSavingsPreRetireROR: AddSavingsRates(chart, aCS, false); break;
    case cvAddSavingsRetireROR: AddSavingsRates(chart, aCS, true); break;
    case cvSS: SSStartAges(chart, aCS); break;
    case cvLumpSum: LumpSums(chart, aCS); break;
    }
    return chart;
}

void TRetireSolutionsCalc::Waiting(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPrinting) const
{
    const double years = FCalcs.RetireValues().YearsUntilRetire();
    const double step = years > 10 ? 1.0 : 0.5;
    for (int i = 0; i <= 4; ++i) {
        const double w = i * step;
        if (w >= years)
            break;
        const QString label = i == 0 ? QStringLiteral("Start Today")
                                     : QStringLiteral("Waiting ") + GetYearsDescription(w, aPrinting, false, true);
        AddBarPair(aChart, label, w, aCS, w);
    }
}

void TRetireSolutionsCalc::DBOptions(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr;
    if (!db)
        return;
    const int active = db->ActiveOptionIdx();
    TSolutionRestore restore([db, active] { db->SetActiveOptionIdx(active); });
    TDBActBaseOptions& options = db->Options();
    int visible = 0;
    for (int i = 0; i < options.Count(); ++i) {
        if (!options.Items(i).Visible())
            continue;
        db->SetActiveOptionIdx(i);
        QString label = options.Items(i).ShortName();
        if (i == active)
            label += QStringLiteral("\r(Current)");
        if (aChart.TwoSeries)
            label.replace(QLatin1Char('-'), QLatin1Char('\r'));
        AddBarPair(aChart, label, visible++, aCS);
    }
}

void TRetireSolutionsCalc::DCRates(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPayout) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    TDCAccount* dc = p.PensionActType() == pptDC ? p.DCAct() : nullptr;
    if (!dc)
        return;
    TGlidePathConfig& config = FCalcs.GlidePaths().Config();
    const bool glide = aPayout ? FCalcs.UsesRetireGlidePath(dc) : FCalcs.UsesGlidePath(dc);
    config.ClearOffsets();
    const bool roth = dc->AllowRothAct() && dc->RothAct().Active();
    TCashValueAccount& payout = dc->Payout();
    const double a = aPayout ? payout.PayoutROR() : dc->AccumROR();
    const double ar = roth && FAdvanced ? (aPayout ? dc->RothAct().PayoutROR() : dc->RothAct().AccumROR()) : a;
    const auto set = [&](double aRate, double aRothRate) {
        if (aPayout) {
            payout.SetPayoutROR(aRate);
            if (roth)
                dc->RothAct().SetPayoutROR(aRothRate);
        } else {
            dc->SetAccumROR(aRate);
            if (roth)
                dc->RothAct().SetAccumROR(aRothRate);
        }
    };
    TSolutionRestore restore([&] {
        if (glide) {
            config.ClearOffsets();
            FCalcs.Invalidate();
        }
        set(a, ar);
    });
    const bool relative = glide || SolutionDiffers(a, ar);
    for (int i = 0; i < 5; ++i) {
        const double o = -1.0 + i * 0.5;
        if (glide) {
            TRetireActOffsets& offsets = aPayout ? config.RetireOffsets() : config.PreRetireOffsets();
            offsets.AddByAct(dc, o);
            if (roth)
                offsets.AddByAct(&dc->RothAct(), o);
            FCalcs.Invalidate();
        } else {
            if (a + o > 12 + 1e-9 || (roth && ar + o > 12 + 1e-9))
                break;
            set(a + o, ar + o);
        }
        const QString label = relative ? RateChangeCaption(glide, o) : TrimmedPercent(a + o, 4);
        AddBarPair(aChart, label, o, aCS);
    }
}

void TRetireSolutionsCalc::RetireAges(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    const int person = aCS == csSpouse ? 1 : 0;
    TDBAccount* db = p.PensionActType() == pptDB ? p.DBAct() : nullptr;
    const int option = db ? db->ActiveOptionIdx() : -1;
    const int b = p.RetireAgeInt();
    TRetireSavingValues& values = FCalcs.RetireValues();
    TSolutionRestore restore([&] {
        p.SetRetireAgeInt(b);
        if (db && db->ActiveOptionIdx() != option)
            db->SetActiveOptionIdx(option);
        values.CalcMonthlySavingsNeeded(person, rtsmNoTaxes, 0, TRetireSavingValues::NoBracket);
    });
    const TDateTime today = Clock::Today();
    for (int a = b - 2; a <= b + 2; ++a) {
        const TDateTime date = std::trunc(CalculateDateOfRetire(p.DOB(), a, p.RetireMonth()));
        if (date <= today)
            continue;
        p.SetRetireAgeInt(a);
        if (db && db->ActiveOptionIdx() != option)
            db->SetActiveOptionIdx(option);
        QString label = GetYearsDescription(a, true, false, true);
        if (a == b)
            label += QStringLiteral("\r(Current)");
        AddBarPair(aChart, label, p.RetireAgeDbl(), aCS);
    }
}

void TRetireSolutionsCalc::IncomeLevels(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    TRetireNeedBase* model = FCalcs.RetireValues().IncomeModels().ActiveModel();
    if (!model)
        return;
    const double o = model->PercentOffset();
    TSolutionRestore restore([model, o] { model->SetPercentOffset(o); });
    for (int i = -2; i <= 2; ++i) {
        const double v = o + i * 5.0;
        model->SetPercentOffset(v);
        AddBarPair(aChart, IncomeLevelCaption(v, o), v, aCS);
    }
}

void TRetireSolutionsCalc::LifeExpectancies(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    const double f = p.RetireLifeExpectOffset();
    TSolutionRestore restore([&p, f] { p.SetRetireLifeExpectOffset(f); });
    for (int i = -2; i <= 2; ++i) {
        const double c = f + i * 5.0;
        if (p.RetireLifeExpectAgeCalc() - p.RetireLifeExpectOffset() + c >= 120)
            continue;
        p.SetRetireLifeExpectOffset(c);
        QString label = GetYearsDescription(p.RetireLifeExpectAgeCalc(), true, false, true);
        if (!SolutionDiffers(c, f, 0.01))
            label += QStringLiteral("\r(Current)");
        AddBarPair(aChart, label, c, aCS);
    }
}

void TRetireSolutionsCalc::Inflation(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aPrinting) const
{
    const double pre = FCalcs.PreRetireInflation();
    const double post = FCalcs.RetireInflation();
    const bool one = !SolutionDiffers(pre, post, 0.00999999999);
    TSolutionRestore restore([this, pre, post] {
        FCalcs.SetPreRetireInflation(pre);
        FCalcs.SetRetireInflation(post);
    });
    const double start = one ? -std::min(pre, 1.0) : -std::min(std::max(pre, post), 1.0);
    for (int i = 0; i < 5; ++i) {
        const double o = start + i * 0.5;
        QString label;
        if (one) {
            FCalcs.SetPreRetireInflation(pre + o);
            FCalcs.SetRetireInflation(pre + o);
            label = TrimmedPercent(pre + o, 2);
            if (!SolutionDiffers(pre + o, pre))
                label += QStringLiteral("\r(Current)");
        } else {
            const double a = std::max(0.0, pre + o);
            const double b = std::max(0.0, post + o);
            FCalcs.SetPreRetireInflation(a);
            FCalcs.SetRetireInflation(b);
            label = Format(QStringLiteral("%s / %s"), {TrimmedPercent(a, 2), TrimmedPercent(b, 2)});
            if (!SolutionDiffers(a, pre, 0.00999999999) && !SolutionDiffers(b, post, 0.00999999999))
                label += QStringLiteral("\r(Current)");
        }
        AddBarPair(aChart, label, o, aCS);
    }
    if (!one)
        aChart.FootText += aPrinting ? QStringLiteral(" Before / During Retirement")
                                     : QStringLiteral("\nBefore / During Retirement");
}

void TRetireSolutionsCalc::AddSavingsRates(TSavingsSolutionChart& aChart, TClientSpouse aCS, bool aRetire) const
{
    TRetireSavingValues& values = FCalcs.RetireValues();
    TRetireSideFundAct& side = values.SideFundAct();
    TGlidePathConfig& config = FCalcs.GlidePaths().Config();
    const bool glide = aRetire ? FCalcs.UsesRetireGlidePath(&side) : FCalcs.UsesGlidePath(&side);
    config.ClearOffsets();
    const double a = aRetire ? values.RetireROR() : values.PreRetireROR();
    const auto set = [&](double aRate) {
        if (aRetire)
            values.SetRetireROR(aRate);
        else
            values.SetPreRetireROR(aRate);
    };
    TSolutionRestore restore([&] {
        if (glide) {
            config.ClearOffsets();
            FCalcs.Invalidate();
        }
        set(a);
    });
    for (int i = 0; i < 5; ++i) {
        const double o = -1.0 + i * 0.5;
        if (!glide && a + o > 12 + 1e-9)
            break;
        QString label;
        if (glide) {
            label = RateChangeCaption(true, o);
            (aRetire ? config.RetireOffsets() : config.PreRetireOffsets()).AddByAct(&side, o);
            FCalcs.Invalidate();
        } else {
            label = TrimmedPercent(a + o, 4);
            if (i == 2)
                label += QStringLiteral("\r(Current)");
            set(a + o);
        }
        AddBarPair(aChart, label, o, aCS);
    }
}

void TRetireSolutionsCalc::SSStartAges(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    if (!CanCompareSSStartAges(p))
        return;
    TSocialSecurityAct& ss = p.SocialSecurity();
    if (aCS != csSpouse && ss.StartMethod() == sssmScenario) {
        SSScenarios(aChart);
        return;
    }
    const TSocialSecurityStartMethod method = ss.StartMethod();
    const double manual = ss.ManualStartAge();
    TSolutionRestore restore([&ss, method, manual] {
        ss.SetStartMethod(method);
        ss.SetManualStartAge(manual);
    });
    ss.SetStartMethod(sssmManualAge);
    const int step = p.RetireAgeInt() < 66 ? 2 : 1;
    const double retireAge = p.RetireAgeDbl();
    // Ages up to 70, each once; the first bar at retirement when it comes before the next whole age.
    double last = -1;
    for (int s = std::max(62, p.RetireAgeInt());; s += step) {
        s = std::min(s, 70);
        const double age = s < retireAge - 1.0 / 12 ? retireAge : std::max<double>(s, retireAge);
        // An age already drawn (retirement after the step's age) is drawn once.
        if (age <= last + 1e-9) {
            if (s >= 70)
                break;
            continue;
        }
        last = age;
        ss.SetManualStartAge(age);
        const QString label = !SolutionDiffers(age, retireAge) ? QStringLiteral("Retirement") : QStringLiteral("Age %1").arg(s);
        if (aChart.TwoSeries)
            AddBarPair(aChart, label, age, aCS);
        else
            AddBarPair(aChart, label, age, aCS, 0, false,
                       Format(QStringLiteral("Initial Benefit:\r%.0m"),
                              {std::round(ss.InitialValue().ToDouble())}));
        if (s >= 70)
            break;
    }
}

std::unique_ptr<TSSScenarios> TRetireSolutionsCalc::StoredScenarios() const
{
    auto list = std::make_unique<TSSScenarios>();
    if (!OnLoadStoredScenarios)
        return list;
    try {
        OnLoadStoredScenarios(*list);
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("StoredScenarios"), QString::fromUtf8(e.what()));
        list->Clear();
    }
    return list;
}

void TRetireSolutionsCalc::SSScenarios(TSavingsSolutionChart& aChart) const
{
    TSocialSecurityAct& ss = FCalcs.Client().SocialSecurity();
    TSSScenario* own = ss.Scenario();
    if (!own)
        return;
    const std::unique_ptr<TSSScenarios> stored = StoredScenarios();
    const int active = stored->IndexOfID(own->ID);
    if (active < 0)
        return;
    // The spouse's benefit is read from the client's scenario.
    const auto changed = [this, &ss, own] {
        own->Invalidate();
        ss.Changed();
        if (FCalcs.HasSpouse())
            FCalcs.Spouse().SocialSecurity().Changed();
    };
    TSolutionRestore restore([&stored, own, active, changed] {
        own->Assign(stored->Items(active));
        changed();
    });
    for (int i = 0; i < stored->Count(); ++i) {
        const TSSScenario& scenario = stored->Items(i);
        own->Assign(scenario);
        changed();
        // The scenario's description is the bar's label; no benefit line under it.
        AddBarPair(aChart, scenario.GetDescription(ssdtShort), scenario.ID, csClient);
    }
}

void TRetireSolutionsCalc::LumpSums(TSavingsSolutionChart& aChart, TClientSpouse aCS) const
{
    const double years = FCalcs.MinYearsUntilRetire();
    const double step = std::max(1.0, years / 4);
    AddBarPair(aChart, QStringLiteral("Today"), 0, aCS, 0, true);
    for (int k = 1; k <= 3 && k * step <= years; ++k) {
        const int point = static_cast<int>(std::lround(k * step));
        AddBarPair(aChart, Format(QStringLiteral("In %d Years"), {point}), point, aCS, point, true);
    }
    AddBarPair(aChart, QStringLiteral("At Retirement"), 1000, aCS, 1000, true);
}

bool TRetireSolutionsCalc::ApplyBar(const TSavingsSolutionChart& aChart, int aPosition, TClientSpouse aCS) const
{
    if (!aChart.Clickable || aPosition < 0 || aPosition >= static_cast<int>(aChart.Bars.size()))
        return false;
    TRetirePerson& p = FCalcs.Persons(aCS == csSpouse ? 1 : 0);
    const double v = aChart.Bars[static_cast<std::size_t>(aPosition)].MainValue;
    TRetireSavingValues& values = FCalcs.RetireValues();
    switch (aChart.Kind) {
    case cvDBOption:
        if (!p.DBAct())
            return false;
        p.DBAct()->SetActiveOptionVisibleIdx(aPosition);
        return true;
    case cvDCAccumROR:
        if (!p.DCAct())
            return false;
        p.DCAct()->SetAccumROR(p.DCAct()->AccumROR() + v);
        return true;
    case cvDCPayoutROR:
        if (!p.DCAct())
            return false;
        p.DCAct()->Payout().SetPayoutROR(p.DCAct()->Payout().PayoutROR() + v);
        return true;
    case cvRetireAge: {
        // The bar holds the fractional age; the date rounds to a month end.
        const double whole = std::trunc(v + 1e-9);
        const int months = static_cast<int>(std::lround((v - whole) * 12));
        TDateTime d = DateTime::IncMonth(p.DOB(), static_cast<int>(whole) * 12 + months);
        d = DateTime::DayOf(d) < 16 ? PrevMonthLastDay(d) : LastDayOfMonth(d);
        int age = DateTime::YearOf(d) - DateTime::YearOf(p.DOB());
        if (DateTime::MonthOf(d) < DateTime::MonthOf(p.DOB()))
            --age;
        const int month = DateTime::MonthOf(d);
        if (age == p.RetireAgeInt() && month == p.RetireMonth())
            return false;
        p.SetRetireAgeInt(age);
        p.SetRetireMonth(month);
        return true;
    }
    case cvRetireIncomeNeeded: {
        TRetireNeedBase* model = values.IncomeModels().ActiveModel();
        if (!model)
            return false;
        if (FAdvanced)
            model->SetPercentOffset(v);
        else
            model->ChangeIncomeLevel(v);
        return true;
    }
    case cvLifeExpect: {
        // The bar's offset becomes a change of the person's own life expectancy input.
        const double offset = v - p.RetireLifeExpectOffset();
        switch (p.RetireLifeExpectMethod()) {
        case lemAge:
            p.SetRetireLifeExpectAgeData(p.RetireLifeExpectAgeCalc() + offset);
            break;
        case lemIRSTablesPlusYears:
            p.SetRetireLifeExpectAddYears(p.RetireLifeExpectAddYears() + offset);
            break;
        case lemIRSTables:
            p.SetRetireLifeExpectMethod(lemIRSTablesPlusYears);
            p.SetRetireLifeExpectAddYears(offset);
            break;
        case lemPercentile:
            // The share of people alive at retirement who die before the bar's age.
            p.SetRetireLifeExpectProb(
                100 * TLifeExpectancyValues::GetProbabilityOfLifeExpect(p.RetireAgeDbl(), p.RetireLifeExpectAgeCalc() + offset));
            break;
        }
        return true;
    }
    case cvInflation:
        FCalcs.SetPreRetireInflation(std::max(0.0, FCalcs.PreRetireInflation() + v));
        FCalcs.SetRetireInflation(std::max(0.0, FCalcs.RetireInflation() + v));
        return true;
    case cvAddSavingsPreRetireROR:
        values.SetPreRetireROR(values.PreRetireROR() + v);
        return true;
    case cvAddSavingsRetireROR:
        values.SetRetireROR(values.RetireROR() + v);
        return true;
    default:
        return false;
    }
}

std::vector<std::pair<QString, double>> SavingsSolutionBarRecords(const TSavingsSolutionChart& aChart)
{
    std::vector<std::pair<QString, double>> records;
    for (const TSavingsSolutionBar& b : aChart.Bars) {
        if (aChart.TwoSeries) {
            records.emplace_back(b.Label, b.PreTax.ToDouble());
            records.emplace_back(b.Label, b.AfterTax.ToDouble());
        } else {
            records.emplace_back(b.Label, b.Single.ToDouble());
        }
    }
    return records;
}
