#include "model/socialsecurity/SSQuickSelect.h"

#include "foundation/routines/DateRoutines.h"
#include "model/socialsecurity/SSClaimSearch.h"
#include "model/socialsecurity/SSScenarios.h"

#include <algorithm>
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

protected:
    bool Better(const TSSQuickCandidate& aCandidate) const override
    {
        if (!FChosen)
            return true;
        if (aCandidate.HasSpouse()) {
            int cc = aCandidate.ClientStart(), cs = aCandidate.SpouseStart();
            int sc = FBestClient, ss = FBestSpouse;
            if (!FEarliest) {
                std::swap(cc, sc);
                std::swap(cs, ss);
            }
            if ((cc < sc && cs <= ss) || (cc <= sc && cs < ss))
                return true;
            return cc == sc && cs == ss && aCandidate.Lifetime() > FBestLifetime;
        }
        const int c = aCandidate.Start(), s = FBestStart;
        return (FEarliest ? c < s : c > s) || (c == s && aCandidate.Lifetime() > FBestLifetime);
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
        FBestClient = FEarlyClient ? INT_MAX : 0;
        FBestSpouse = FEarlyClient ? 0 : INT_MAX;
    }

protected:
    bool Better(const TSSQuickCandidate& aCandidate) const override
    {
        const int c = aCandidate.ClientStart();
        const int s = aCandidate.SpouseStart();
        bool better;
        if (FEarlyClient)
            better = (c < FBestClient && s >= FBestSpouse) || (c <= FBestClient && s > FBestSpouse);
        else
            better = (c > FBestClient && s <= FBestSpouse) || (c >= FBestClient && s < FBestSpouse);
        if (!better && c == FBestClient && s == FBestSpouse)
            better = !FChosen || aCandidate.Lifetime() > FBestLifetime;
        return better;
    }

private:
    bool FEarlyClient;
};

enum class TSSQuickMeasure { Lifetime, TimeValue };

class TSSQuickSelectValue : public TSSQuickSelectBase
{
public:
    TSSQuickSelectValue(TSSQuickSelectType aType, TSSQuickMeasure aMeasure, bool aHighest)
        : FType(aType), FMeasure(aMeasure), FHighest(aHighest) {}
    TSSQuickSelectType SelectType() const override { return FType; }

protected:
    bool Better(const TSSQuickCandidate& aCandidate) const override
    {
        if (!FChosen)
            return true;
        const double value = FMeasure == TSSQuickMeasure::Lifetime ? aCandidate.Lifetime() : aCandidate.TimeValue();
        const double best = FMeasure == TSSQuickMeasure::Lifetime ? FBestLifetime : FBestTimeValue;
        return FHighest ? value > best : value < best;
    }
    void Choose(const TSSQuickCandidate& aCandidate) override
    {
        TSSQuickSelectBase::Choose(aCandidate);
        if (FMeasure == TSSQuickMeasure::TimeValue)
            FBestTimeValue = aCandidate.TimeValue();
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

protected:
    bool Better(const TSSQuickCandidate& aCandidate) const override
    {
        if (aCandidate.ClientDaysFromFRA() != 0)
            return false;
        if (FBoth && aCandidate.SpouseDaysFromFRA() != 0)
            return false;
        return !FChosen || aCandidate.Lifetime() > FBestLifetime;
    }

private:
    bool FBoth;
};

} // namespace

TSSQuickCandidate::TSSQuickCandidate(TSSScenario& aScenario)
    : FScenario(&aScenario), FHasSpouse(aScenario.HasSpouse()),
      FClientStart(SSQuickDay(aScenario.Client().IncomeStartDate())),
      FSpouseStart(SSQuickDay(aScenario.Spouse().IncomeStartDate())), FStart(SSQuickDay(aScenario.IncomeStartDate())),
      FClientFromFRA(SSQuickDaysFromFRA(aScenario.Client())), FSpouseFromFRA(SSQuickDaysFromFRA(aScenario.Spouse())),
      FLifetime(aScenario.LifetimeIncome())
{
}

TSSQuickCandidate::TSSQuickCandidate(const TSSClaimRecord& aRecord, TDateTime aClientFRA, TDateTime aSpouseFRA)
    : FClientStart(SSQuickDay(aRecord.ClientStart)), FSpouseStart(SSQuickDay(aRecord.SpouseStart)),
      FStart(std::min(FClientStart, FSpouseStart)),
      // A record's first claims are its own claims, filed in its months.
      FClientFromFRA(std::abs(SSQuickDay(aClientFRA) - SSQuickDay(aRecord.ClientDate))),
      FSpouseFromFRA(std::abs(SSQuickDay(aSpouseFRA) - SSQuickDay(aRecord.SpouseDate))), FLifetime(aRecord.Lifetime),
      FTimeValue(aRecord.TimeValue)
{
}

double TSSQuickCandidate::TimeValue() const { return FScenario ? FScenario->TimeValueOfMoney() : FTimeValue; }

bool TSSQuickSelectBase::Compare(TSSScenario& aScenario)
{
    if (!Compare(TSSQuickCandidate(aScenario)))
        return false;
    FScenario = &aScenario;
    return true;
}

bool TSSQuickSelectBase::Compare(const TSSQuickCandidate& aCandidate)
{
    if (!Better(aCandidate))
        return false;
    Choose(aCandidate);
    return true;
}

void TSSQuickSelectBase::Choose(const TSSQuickCandidate& aCandidate)
{
    FChosen = true;
    FScenario = nullptr;
    FBestClient = aCandidate.ClientStart();
    FBestSpouse = aCandidate.SpouseStart();
    FBestStart = aCandidate.Start();
    FBestLifetime = aCandidate.Lifetime();
}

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
