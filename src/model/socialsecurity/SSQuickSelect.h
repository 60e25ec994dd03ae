#pragma once

// Characteristic scenarios among the generated ones: earliest and latest
// start, highest and lowest income or value, claiming at full retirement age.

#include "foundation/model/EnumTypes.h"

#include <QString>
#include <climits>
#include <memory>
#include <vector>

class TSSScenario;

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
    virtual bool Compare(TSSScenario& aScenario) = 0;
    virtual bool RequiresSpouse() const { return false; }
    virtual bool AllowsSpouse() const { return true; }
    virtual void ClearScenario() { FScenario = nullptr; Tag = -1; }
    QString TagName() const { return SSQuickSelectTagName[SelectType()]; }
    void UpdateScenarioTag();
    TSSScenario* Scenario() const { return FScenario; }
    int Tag = -1;

protected:
    virtual void SetScenario(TSSScenario& aScenario) { FScenario = &aScenario; }
    TSSScenario* FScenario = nullptr;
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
