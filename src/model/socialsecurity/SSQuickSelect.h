#pragma once

// Characteristic scenarios among the generated ones: earliest and latest
// start, highest and lowest income or value, claiming at full retirement age.

#include "foundation/model/EnumTypes.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <climits>
#include <memory>
#include <vector>

class TSSScenario;
struct TSSClaimRecord;

// What the quick selects compare of a scenario: a built one's, or a search
// record's whose first payments are known; the time value read only when asked.
class TSSQuickCandidate
{
public:
    explicit TSSQuickCandidate(TSSScenario& aScenario);
    // aClientFRA, aSpouseFRA: the first days of the persons' full retirement age months.
    TSSQuickCandidate(const TSSClaimRecord& aRecord, TDateTime aClientFRA, TDateTime aSpouseFRA);
    bool HasSpouse() const { return FHasSpouse; }
    // Days of the first payments: the client's, the spouse's and the earlier of the two.
    int ClientStart() const { return FClientStart; }
    int SpouseStart() const { return FSpouseStart; }
    int Start() const { return FStart; }
    double Lifetime() const { return FLifetime; }
    double TimeValue() const;
    // Whole days between the first of the FRA month and the person's first claim; -1 without claims.
    int ClientDaysFromFRA() const { return FClientFromFRA; }
    int SpouseDaysFromFRA() const { return FSpouseFromFRA; }

private:
    TSSScenario* FScenario = nullptr;
    bool FHasSpouse = true;
    int FClientStart = 0, FSpouseStart = 0, FStart = 0, FClientFromFRA = -1, FSpouseFromFRA = -1;
    double FLifetime = 0, FTimeValue = 0;
};

ZARQ_ENUM(TSSQuickSelectType, qstEarliest, qstEarlyClientLateSpouse, qstLateClientEarlySpouse, qstLatest,
          qstHighest, qstLowest, qstHighestReal, qstLowestReal, qstHighestInvestment, qstLowestInvestment,
          qstClientFRA, qstClientSpouseFRA)
inline constexpr auto SSQuickSelectTagName = MakeEnumTexts<TSSQuickSelectType>({
    "Earliest Start", "Earliest Client, Latest Spouse", "Latest Client, Earliest Spouse", "Latest Start",
    "Highest Total Income", "Lowest Total Income", "Highest Real Dollar", "Lowest Real Dollar",
    "Highest Investment", "Lowest Investment", "Client FRA", "Client & Spouse FRA"});

class TSSQuickSelectBase
{
public:
    virtual ~TSSQuickSelectBase() = default;
    virtual TSSQuickSelectType SelectType() const = 0;
    // True when aScenario becomes the choice (it is then stored).
    bool Compare(TSSScenario& aScenario);
    // True when the candidate becomes the choice; the caller keeps which it was (Tag).
    bool Compare(const TSSQuickCandidate& aCandidate);
    virtual bool RequiresSpouse() const { return false; }
    virtual bool AllowsSpouse() const { return true; }
    virtual void ClearScenario() { FScenario = nullptr; FChosen = false; Tag = -1; }
    // The choice as a built scenario (after a comparison of records, the caller's).
    void SetChosenScenario(TSSScenario* aScenario) { FScenario = aScenario; }
    QString TagName() const { return SSQuickSelectTagName[SelectType()]; }
    void UpdateScenarioTag();
    TSSScenario* Scenario() const { return FScenario; }
    int Tag = -1;

protected:
    // Whether the candidate beats the choice so far (FChosen: there is one, FBest).
    virtual bool Better(const TSSQuickCandidate& aCandidate) const = 0;
    virtual void Choose(const TSSQuickCandidate& aCandidate);
    TSSScenario* FScenario = nullptr;
    bool FChosen = false;
    // The choice's figures.
    int FBestClient = 0, FBestSpouse = 0, FBestStart = 0;
    double FBestLifetime = 0, FBestTimeValue = 0;
};

class TSSQuickSelects
{
public:
    void Add(std::unique_ptr<TSSQuickSelectBase> aItem) { FItems.push_back(std::move(aItem)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TSSQuickSelectBase& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TSSQuickSelectBase* ByType(TSSQuickSelectType aType) const;

private:
    std::vector<std::unique_ptr<TSSQuickSelectBase>> FItems;
};

class TSSQuickSelectManager
{
public:
    TSSQuickSelectManager();
    TSSQuickSelects& QuickSelects() { return FQuickSelects; }
    void ClearScenarios();
    void UpdateScenarioTags();
    TSSQuickSelectBase* GetQuickSelectByType(TSSQuickSelectType aType) const { return FQuickSelects.ByType(aType); }

private:
    TSSQuickSelects FQuickSelects;
};
