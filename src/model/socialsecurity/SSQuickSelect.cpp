#include "model/socialsecurity/SSQuickSelect.h"

#include "foundation/routines/DateRoutines.h"
#include "model/socialsecurity/SSScenarios.h"

#include <cmath>
#include <cstdlib>

namespace {

int SSQuickDay(TDateTime aDate) { return static_cast<int>(std::trunc(aDate)); }

// Whole days between the first of the FRA month and the first claim; -1 without claims.
int SSQuickDaysFromFRA(const TSSPersonScenario& aPerson)
{
    if (aPerson.Actions().Count() == 0)
        return -1;
    return std::abs(SSQuickDay(FirstDayOfMonth(aPerson.Person().FRADate())) - aPerson.Actions().Items(0).DateInt());
}

class TSSQuickSelectStart : public TSSQuickSelectBase
{
public:
    explicit TSSQuickSelectStart(bool aEarliest) : FEarliest(aEarliest) {}
    TSSQuickSelectType SelectType() const override { return FEarliest ? qstEarliest : qstLatest; }
    bool Compare(TSSScenario& aScenario) override
    {
        bool better;
        if (!FScenario)
            better = true;
        else if (aScenario.HasSpouse()) {
            int cc = SSQuickDay(aScenario.Client().IncomeStartDate()), cs = SSQuickDay(aScenario.Spouse().IncomeStartDate());
            int sc = SSQuickDay(FScenario->Client().IncomeStartDate()), ss = SSQuickDay(FScenario->Spouse().IncomeStartDate());
            if (!FEarliest) {
                std::swap(cc, sc);
                std::swap(cs, ss);
            }
            if ((cc < sc && cs <= ss) || (cc <= sc && cs < ss))
                better = true;
            else
                better = cc == sc && cs == ss && aScenario.LifetimeIncome() > FScenario->LifetimeIncome();
        } else {
            const int c = SSQuickDay(aScenario.IncomeStartDate()), s = SSQuickDay(FScenario->IncomeStartDate());
            better = (FEarliest ? c < s : c > s) || (c == s && aScenario.LifetimeIncome() > FScenario->LifetimeIncome());
        }
        if (better)
            SetScenario(aScenario);
        return better;
    }

private:
    bool FEarliest;
};

class TSSQuickSelectCrossed : public TSSQuickSelectBase
{
public:
    explicit TSSQuickSelectCrossed(bool aEarlyClient) : FEarlyClient(aEarlyClient) { ClearScenario(); }
    TSSQuickSelectType SelectType() const override { return FEarlyClient ? qstEarlyClientLateSpouse : qstLateClientEarlySpouse; }
    bool RequiresSpouse() const override { return true; }
    void ClearScenario() override
    {
        TSSQuickSelectBase::ClearScenario();
        FClientStart = FEarlyClient ? INT_MAX : 0;
        FSpouseStart = FEarlyClient ? 0 : INT_MAX;
    }
    bool Compare(TSSScenario& aScenario) override
    {
        const int c = SSQuickDay(aScenario.Client().IncomeStartDate());
        const int s = SSQuickDay(aScenario.Spouse().IncomeStartDate());
        bool better;
        if (FEarlyClient)
            better = (c < FClientStart && s >= FSpouseStart) || (c <= FClientStart && s > FSpouseStart);
        else
            better = (c > FClientStart && s <= FSpouseStart) || (c >= FClientStart && s < FSpouseStart);
        if (!better && c == FClientStart && s == FSpouseStart)
            better = !FScenario || aScenario.LifetimeIncome() > FScenario->LifetimeIncome();
        if (better)
            SetScenario(aScenario);
        return better;
    }

protected:
    void SetScenario(TSSScenario& aScenario) override
    {
        TSSQuickSelectBase::SetScenario(aScenario);
        FClientStart = SSQuickDay(aScenario.Client().IncomeStartDate());
        FSpouseStart = SSQuickDay(aScenario.Spouse().IncomeStartDate());
    }

private:
    bool FEarlyClient;
    int FClientStart = 0, FSpouseStart = 0;
};

enum class TSSQuickMeasure { Lifetime, TimeValue };

class TSSQuickSelectValue : public TSSQuickSelectBase
{
public:
    TSSQuickSelectValue(TSSQuickSelectType aType, TSSQuickMeasure aMeasure, bool aHighest)
        : FType(aType), FMeasure(aMeasure), FHighest(aHighest) {}
    TSSQuickSelectType SelectType() const override { return FType; }
    bool Compare(TSSScenario& aScenario) override
    {
        const auto value = [this](TSSScenario& s) {
            return FMeasure == TSSQuickMeasure::Lifetime ? s.LifetimeIncome() : s.TimeValueOfMoney();
        };
        const bool better = !FScenario || (FHighest ? value(aScenario) > value(*FScenario) : value(aScenario) < value(*FScenario));
        if (better)
            SetScenario(aScenario);
        return better;
    }

private:
    TSSQuickSelectType FType;
    TSSQuickMeasure FMeasure;
    bool FHighest;
};

class TSSQuickSelectFRA : public TSSQuickSelectBase
{
public:
    explicit TSSQuickSelectFRA(bool aBoth) : FBoth(aBoth) {}
    TSSQuickSelectType SelectType() const override { return FBoth ? qstClientSpouseFRA : qstClientFRA; }
    bool RequiresSpouse() const override { return FBoth; }
    bool AllowsSpouse() const override { return FBoth; }
    bool Compare(TSSScenario& aScenario) override
    {
        if (SSQuickDaysFromFRA(aScenario.Client()) != 0)
            return false;
        if (FBoth && SSQuickDaysFromFRA(aScenario.Spouse()) != 0)
            return false;
        const bool better = !FScenario || aScenario.LifetimeIncome() > FScenario->LifetimeIncome();
        if (better)
            SetScenario(aScenario);
        return better;
    }

private:
    bool FBoth;
};

} // namespace

void TSSQuickSelectBase::UpdateScenarioTag()
{
    if (!FScenario)
        return;
    FScenario->TagName = TagName();
    if (!FScenario->QuickSelectIds.contains(static_cast<int>(SelectType())))
        FScenario->QuickSelectIds.append(static_cast<int>(SelectType()));
}

TSSQuickSelectBase* TSSQuickSelects::ByType(TSSQuickSelectType aType) const
{
    for (const auto& item : FItems)
        if (item->SelectType() == aType)
            return item.get();
    return nullptr;
}

TSSQuickSelectManager::TSSQuickSelectManager()
{
    FQuickSelects.Add(std::make_unique<TSSQuickSelectStart>(true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectCrossed>(true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectCrossed>(false));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectStart>(false));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstLowest, TSSQuickMeasure::Lifetime, false));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstHighest, TSSQuickMeasure::Lifetime, true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstHighestReal, TSSQuickMeasure::TimeValue, true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstLowestReal, TSSQuickMeasure::TimeValue, false));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstHighestInvestment, TSSQuickMeasure::TimeValue, true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectValue>(qstLowestInvestment, TSSQuickMeasure::TimeValue, false));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectFRA>(true));
    FQuickSelects.Add(std::make_unique<TSSQuickSelectFRA>(false));
}

void TSSQuickSelectManager::ClearScenarios()
{
    for (int i = 0; i < FQuickSelects.Count(); ++i)
        FQuickSelects.Items(i).ClearScenario();
}

void TSSQuickSelectManager::UpdateScenarioTags()
{
    for (int i = 0; i < FQuickSelects.Count(); ++i)
        FQuickSelects.Items(i).UpdateScenarioTag();
}
