#include "model/needs/RetireIncomeDollarModel.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/tables/TaxTableTiers.h"

#include <algorithm>
#include <cmath>

namespace {

TRetireCustomTaxModelsFunction& DollarModelCustomTaxModels()
{
    static TRetireCustomTaxModelsFunction function;
    return function;
}

Currency DollarModelRounded(Currency aValue, long double aFactor) { return RoundToCents(aValue.ToExtended() * aFactor); }

} // namespace

void SetRetireCustomTaxModels(TRetireCustomTaxModelsFunction aFunction) { DollarModelCustomTaxModels() = std::move(aFunction); }

const TCustomTaxTableModels* RetireCustomTaxModels(TTaxTableType aType)
{
    const auto& f = DollarModelCustomTaxModels();
    return f ? f(aType) : nullptr;
}

QString TRetireIncomeLevelChange::Description() const
{
    const QString amount = ChangeMethod == ricmDollar ? WholeMoney(std::fabs(ChangeValue))
                                                      : TrimmedPercent(std::fabs(ChangeValue), 4);
    return QStringLiteral("%1 income %2 by %3")
        .arg(GetEventDescription(EventType, EventValue),
             ChangeValue >= 0 ? QStringLiteral("increases") : QStringLiteral("decreases"), amount);
}

TRetireIncomeLevelChange& TRetireIncomeLevelChanges::Add(TRetireIncomeChangeEvent aEventType,
                                                         TRetireIncomeChangeMethod aChangeMethod, double aChangeValue,
                                                         double aEventValue)
{
    FItems.push_back(std::make_unique<TRetireIncomeLevelChange>(aEventType, aChangeValue, aChangeMethod, aEventValue));
    return *FItems.back();
}

void TRetireIncomeLevelChanges::Assign(const TRetireIncomeLevelChanges& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& c : aSource.FItems)
        FItems.push_back(std::make_unique<TRetireIncomeLevelChange>(*c));
}

void TRetireIncomeLevelChanges::Calculate(const IRetireNeedsPerson& aPerson)
{
    for (const auto& c : FItems) {
        switch (c->EventType) {
        case riceAge: c->EventDate = CalculateDate(aPerson.DOB(), c->EventValue); break;
        case riceYearsAfterRetire: c->EventDate = CalculateDate(aPerson.RetireDate(), c->EventValue); break;
        case riceDate: c->EventDate = c->EventValue; break;
        }
    }
    Sort();
}

namespace {

bool DollarModelChangeBefore(const TRetireIncomeLevelChange& a, const TRetireIncomeLevelChange& b)
{
    const double da = std::trunc(a.EventDate);
    const double db = std::trunc(b.EventDate);
    if (da != db)
        return da < db;
    return a.ChangeMethod < b.ChangeMethod;
}

} // namespace

void TRetireIncomeLevelChanges::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto& a, const auto& b) { return DollarModelChangeBefore(*a, *b); });
}

bool TRetireIncomeLevelChanges::Sorted() const
{
    for (std::size_t i = 1; i < FItems.size(); ++i)
        if (DollarModelChangeBefore(*FItems[i], *FItems[i - 1]))
            return false;
    return true;
}

bool TRetireIncomeLevelChanges::GetChangeBetweenDates(std::vector<const TRetireIncomeLevelChange*>& aResult,
                                                      TDateTime aStart, TDateTime aEnd) const
{
    aResult.clear();
    for (const auto& c : FItems) {
        if (c->EventDate > aEnd)
            break;
        if (c->EventDate >= aStart)
            aResult.push_back(c.get());
    }
    return !FItems.empty();
}

TRetireIncomeDollarModel::TRetireIncomeDollarModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged)
    : TRetireNeedBase(aActMgr, std::move(aOnChanged))
{
    for (int i = 0; i < TEnumTraits<TRetireTaxFactorRate>::Count; ++i)
        FBracketFactorInverse[static_cast<std::size_t>(i)] = 1 / RetireTaxFactor(static_cast<TRetireTaxFactorRate>(i));
}

TRetireNeedsModelClass TRetireIncomeDollarModel::Class()
{
    static const TRetireNeedsModelClassInfo info{
        QStringLiteral("TRetireIncomeDollarModel"), true, &TRetireIncomeDollarModel::UseIncomeNeedMethod,
        [](IRetireNeedsActMgr* aMgr, TNeedsNotifyEvent aOnChanged) -> std::unique_ptr<TRetireNeedBase> {
            return std::make_unique<TRetireIncomeDollarModel>(aMgr, std::move(aOnChanged));
        }};
    return &info;
}

bool TRetireIncomeDollarModel::UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod)
{
    return aTaxMethod == rtmTaxWise || aMethod == ritnmDollar;
}

void TRetireIncomeDollarModel::CopyFrom(const TRetireIncomeDollarModel& aSource)
{
    FClientIncome = aSource.FClientIncome;
    FBothRetiredIncome = aSource.FBothRetiredIncome;
    FFirstRetireIncome = aSource.FFirstRetireIncome;
    FSurvivorIncome = aSource.FSurvivorIncome;
    FIncomeLevelChanges.Clear();
    for (int i = 0; i < aSource.FIncomeLevelChanges.Count(); ++i) {
        const TRetireIncomeLevelChange& c = aSource.FIncomeLevelChanges[i];
        FIncomeLevelChanges.Add(c.EventType, c.ChangeMethod, c.ChangeValue, c.EventValue);
    }
    FFedDeduct = aSource.FFedDeduct;
    FFedTaxMethod = aSource.FFedTaxMethod;
    FFedTaxModelID = aSource.FFedTaxModelID;
    FedTaxModelName = aSource.FedTaxModelName;
    FCapitalGainsRate = aSource.FCapitalGainsRate;
    FEffectiveCapitalGainsRate = aSource.FEffectiveCapitalGainsRate;
    FStateDeduct = aSource.FStateDeduct;
    FStateTaxMethod = aSource.FStateTaxMethod;
    FStateTaxModelID = aSource.FStateTaxModelID;
    StateTaxModelName = aSource.StateTaxModelName;
    FStateTaxPercent = aSource.FStateTaxPercent;
    FMarginalTaxBracket = aSource.FMarginalTaxBracket;
    FTaxFactorRate = aSource.FTaxFactorRate;
    FTaxFactorYear = aSource.FTaxFactorYear;
    FAdjustDistThresholdWithFactor = aSource.FAdjustDistThresholdWithFactor;
}

void TRetireIncomeDollarModel::AssignTo(TRetireNeedBase& aDest) const
{
    TRetireNeedBase::AssignTo(aDest);
    auto* dest = dynamic_cast<TRetireIncomeDollarModel*>(&aDest);
    if (dest && dest != this)
        dest->CopyFrom(*this);
}

Currency TRetireIncomeDollarModel::GetIncomeByTimePeriod(TIncomeTimePeriods aPeriod) const
{
    switch (aPeriod) {
    case itpFirstRetired: return FFirstRetireIncome;
    case itpSurvivor: return FSurvivorIncome;
    default: return FBothRetiredIncome;
    }
}

bool TRetireIncomeDollarModel::WriteKeptNeeds(std::span<const std::unique_ptr<TRetireIncomeNeed>> aPeriods) const
{
    const TKeptNeeds& kept = FKeptNeeds;
    for (std::size_t i = 0; i < aPeriods.size(); ++i) {
        TRetireIncomeNeed& p = *aPeriods[i];
        if (p.Year() != kept.Years[i] || p.IncomeStatus() != kept.Statuses[i])
            return false;
        p.SetNeed(csClient, kept.Needs[i]);
    }
    return true;
}

void TRetireIncomeDollarModel::UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds)
{
    const int before = aNeeds.Count();
    TRetireNeedBase::UpdateDataAndIncomes(aNeeds);
    if (aNeeds.Count() == before)
        return;
    if (IRetireNeedsPerson* client = Person(0))
        FIncomeLevelChanges.Calculate(*client);

    const TRetireIncomeNeed& first = aNeeds.Items(before);
    const long double g = std::pow(static_cast<long double>(FEffectivePreRetireCOLA), YearsFromNow(first.Year()))
                          * EffectivePercentOffset();
    const bool spouse = HasSpouse();
    // Without level changes no month has any to look for.
    const bool anyChanges = FIncomeLevelChanges.Count() > 0;
    // The new periods' range checked once for the walk.
    const auto periods = aNeeds.Periods(before, aNeeds.Count() - before);
    const std::array<Currency, 4> incomes{FClientIncome, FFirstRetireIncome, FBothRetiredIncome, FSurvivorIncome};
    TKeptNeeds& kept = FKeptNeeds;
    const std::uint64_t fill = before == 0 ? aNeeds.KeptFillSerial() : 0;
    if (!anyChanges && kept.Valid && kept.HasSpouse == spouse && kept.Growth == g &&
        kept.RetireCOLA == FEffectiveRetireCOLA && kept.Incomes == incomes && kept.Needs.size() == periods.size()) {
        if (fill != 0 && kept.FillSerial == fill) {
            for (std::size_t i = 0; i < periods.size(); ++i)
                periods[i]->SetNeed(csClient, kept.Needs[i]);
            return;
        }
        if (WriteKeptNeeds(periods)) {
            kept.FillSerial = fill;
            return;
        }
    }
    kept.Valid = false;

    // Both lists keep their room from one fill to the next.
    std::vector<Currency>& running = FRunning;
    if (spouse)
        running.assign({DollarModelRounded(FFirstRetireIncome, g), DollarModelRounded(FBothRetiredIncome, g),
                        DollarModelRounded(FSurvivorIncome, g)});
    else
        running.assign({DollarModelRounded(FClientIncome, g)});

    std::vector<const TRetireIncomeLevelChange*>& changes = FChanges;
    changes.clear();
    kept.Years.resize(periods.size());
    kept.Statuses.resize(periods.size());
    kept.Needs.resize(periods.size());
    const TRetireIncomeNeed* q = &first;
    for (std::size_t i = 0; i < periods.size(); ++i) {
        TRetireIncomeNeed& p = *periods[i];
        if (p.Year() != q->Year())
            for (Currency& v : running)
                v = DollarModelRounded(v, FEffectiveRetireCOLA);
        if (anyChanges)
            FIncomeLevelChanges.GetChangeBetweenDates(changes, q->Date() + 1, p.Date());
        q = &p;
        for (const TRetireIncomeLevelChange* c : changes) {
            for (Currency& v : running) {
                if (c->ChangeMethod == ricmDollar) {
                    v = v + Currency(c->ChangeValue);
                    if (v < Currency())
                        v = Currency();
                } else {
                    v = DollarModelRounded(v, 1 + static_cast<long double>(c->ChangeValue) / 100);
                }
            }
        }
        const Currency need =
            i == 0 ? Currency() : spouse ? running[static_cast<std::size_t>(p.IncomeStatus())] : running[0];
        p.SetNeed(csClient, need);
        kept.Years[i] = p.Year();
        kept.Statuses[i] = p.IncomeStatus();
        kept.Needs[i] = need;
    }
    if (anyChanges)
        return;
    kept.Valid = true;
    kept.FillSerial = fill;
    kept.HasSpouse = spouse;
    kept.Growth = g;
    kept.RetireCOLA = FEffectiveRetireCOLA;
    kept.Incomes = incomes;
}

void TRetireIncomeDollarModel::ChangeIncomeLevel(double aPercent)
{
    const long double f = 1 + static_cast<long double>(aPercent) / 100;
    auto whole = [f](Currency aValue) { return Currency(RoundHalfEven(aValue.ToExtended() * f)); };
    if (HasSpouse()) {
        FBothRetiredIncome = whole(FBothRetiredIncome);
        FFirstRetireIncome = whole(FFirstRetireIncome);
        FSurvivorIncome = whole(FSurvivorIncome);
    } else {
        FClientIncome = whole(FClientIncome);
    }
    Changed();
}

void TRetireIncomeDollarModel::GetEffectiveTaxBrackets(int aYear, TTaxTableTiers& aTiers, double aCOLA) const
{
    aTiers.Clear();
    int d = 0;
    if (FFedTaxMethod == ftmCustomModel) {
        const TCustomTaxTableModels* models = RetireCustomTaxModels(tttFederal);
        if (const TCustomTaxTableModel* m = models ? models->ByID(FFedTaxModelID) : nullptr) {
            aTiers.Assign(m->TaxTableTiers());
            if (FFedDeduct > Currency())
                aTiers.AddDeduction(FFedDeduct);
            d = aYear - m->Year();
        }
    } else if (TBaseFederalTaxTableModelClassRef cls = BaseFederalTaxTableModelClasses().ByID(FFedTaxModelID)) {
        const auto model = cls->Create();
        aTiers.Assign(model->TaxTableTiers());
        if (FFedDeduct > Currency())
            aTiers.AddDeduction(FFedDeduct);
        d = aYear - cls->Year();
    }
    if (aYear != 0 && d != 0 && aCOLA > 0)
        aTiers.InflateBrackets(std::pow(1 + aCOLA / 100, d));

    if (FStateTaxMethod == stmCustomModel) {
        const TCustomTaxTableModels* models = RetireCustomTaxModels(tttState);
        if (const TCustomTaxTableModel* m = models ? models->ByID(FStateTaxModelID) : nullptr) {
            TTaxTableTiers state(m->TaxTableTiers());
            // The state table grows from its own year, whatever the federal table's year is.
            const int ds = aYear - m->Year();
            if (aYear != 0 && aCOLA > 0 && ds != 0)
                state.InflateBrackets(std::pow(1 + aCOLA / 100, ds));
            if (FStateDeduct > Currency())
                state.AddDeduction(FStateDeduct);
            aTiers.CombineTables(state);
        }
    } else if (FStateTaxMethod == stmFlatTax && FStateTaxPercent > 0) {
        TTaxTableTiers state;
        if (FStateDeduct > Currency())
            state.Add(FStateDeduct, 0);
        state.Add(RetireTaxNoBound, FStateTaxPercent);
        state.Configure();
        aTiers.CombineTables(state);
    }
    aTiers.Configure();
}

int TRetireIncomeDollarModel::EffectiveBracketCount() const
{
    TTaxTableTiers tiers;
    GetEffectiveTaxBrackets(0, tiers, 0);
    return tiers.Count();
}

Currency TRetireIncomeDollarModel::CalcIncomeAfterCapGainsTax(TTaxBracketTiers& aTiers, double aMarginalRate,
                                                              Currency aIncome) const
{
    aTiers.Clear();
    const Currency taxes = RoundToCents(aIncome.ToExtended() * FEffectiveCapitalGainsRate);
    const Currency afterTax = aIncome - taxes;
    aTiers.Add(aMarginalRate, FCapitalGainsRate, afterTax, taxes);
    return afterTax;
}

void TRetireIncomeDollarModel::UpdateEffectiveCapitalGainsRate()
{
    double rate = FCapitalGainsRate * 0.01;
    if (FTaxFactorRate != rtfr100)
        rate *= RetireTaxFactor(FTaxFactorRate);
    FEffectiveCapitalGainsRate = static_cast<double>(RoundHalfEven(static_cast<long double>(rate) * 100)) / 100;
}

#define ZARQ_DOLLAR_MONEY_SETTER(Name, Field)            \
    void TRetireIncomeDollarModel::Set##Name(Currency aValue) \
    {                                                    \
        if (!CurrencyDiffers(aValue, Field))             \
            return;                                      \
        Field = aValue;                                  \
        Changed();                                       \
    }

ZARQ_DOLLAR_MONEY_SETTER(ClientIncome, FClientIncome)
ZARQ_DOLLAR_MONEY_SETTER(FirstRetireIncome, FFirstRetireIncome)
ZARQ_DOLLAR_MONEY_SETTER(BothRetiredIncome, FBothRetiredIncome)
ZARQ_DOLLAR_MONEY_SETTER(SurvivorIncome, FSurvivorIncome)
ZARQ_DOLLAR_MONEY_SETTER(FedDeduct, FFedDeduct)
ZARQ_DOLLAR_MONEY_SETTER(StateDeduct, FStateDeduct)
#undef ZARQ_DOLLAR_MONEY_SETTER

#define ZARQ_DOLLAR_FLOAT_SETTER(Name, Field)          \
    void TRetireIncomeDollarModel::Set##Name(double aValue) \
    {                                                  \
        if (!FloatDiffers(aValue, Field))              \
            return;                                    \
        Field = aValue;                                \
        Changed();                                     \
    }

ZARQ_DOLLAR_FLOAT_SETTER(MarginalTaxBracket, FMarginalTaxBracket)
ZARQ_DOLLAR_FLOAT_SETTER(StateTaxPercent, FStateTaxPercent)
#undef ZARQ_DOLLAR_FLOAT_SETTER

#define ZARQ_DOLLAR_PLAIN_SETTER(Name, Type, Field)  \
    void TRetireIncomeDollarModel::Set##Name(Type aValue) \
    {                                                \
        if (aValue == Field)                         \
            return;                                  \
        Field = aValue;                              \
        Changed();                                   \
    }

ZARQ_DOLLAR_PLAIN_SETTER(FedTaxMethod, TFederalTaxMethod, FFedTaxMethod)
ZARQ_DOLLAR_PLAIN_SETTER(FedTaxModelID, int, FFedTaxModelID)
ZARQ_DOLLAR_PLAIN_SETTER(StateTaxMethod, TStateTaxMethod, FStateTaxMethod)
ZARQ_DOLLAR_PLAIN_SETTER(StateTaxModelID, int, FStateTaxModelID)
ZARQ_DOLLAR_PLAIN_SETTER(TaxFactorYear, int, FTaxFactorYear)
ZARQ_DOLLAR_PLAIN_SETTER(AdjustDistThresholdWithFactor, bool, FAdjustDistThresholdWithFactor)
#undef ZARQ_DOLLAR_PLAIN_SETTER

void TRetireIncomeDollarModel::SetCapitalGainsRate(double aValue)
{
    if (!FloatDiffers(aValue, FCapitalGainsRate))
        return;
    FCapitalGainsRate = aValue;
    UpdateEffectiveCapitalGainsRate();
    Changed();
}

void TRetireIncomeDollarModel::SetTaxFactorRate(TRetireTaxFactorRate aValue)
{
    if (aValue == FTaxFactorRate)
        return;
    FTaxFactorRate = aValue;
    UpdateEffectiveCapitalGainsRate();
    Changed();
}
