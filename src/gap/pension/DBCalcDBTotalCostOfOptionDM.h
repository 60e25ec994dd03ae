#pragma once

// What "Gap_DBOptionCost" prints: the year-by-year comparison of the two
// options the adviser chose for each allowed person (client rows first), and
// the overview of every visible option of every person with a plan.

#include "foundation/routines/ZQTypes.h"
#include "gap/pension/PensionDBCostAnalysisClass.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>

class TPipelineSet;
class TRetireCalcs;

class TdmCostOfDBOptionPrint
{
public:
    explicit TdmCostOfDBOptionPrint(TRetireCalcs& aRetireCalcs);

    bool ShowAccumDiffWithROR = true;
    double ROR = 4;
    QString GetPrimaryOptionName(TClientSpouse aCS) const { return FPrimaryOptionName[Slot(aCS)]; }
    void SetPrimaryOptionName(TClientSpouse aCS, const QString& aName) { FPrimaryOptionName[Slot(aCS)] = aName; }
    QString GetFSecondaryOptionName(TClientSpouse aCS) const { return FSecondaryOptionName[Slot(aCS)]; }
    void SetSecondaryOptionName(TClientSpouse aCS, const QString& aName) { FSecondaryOptionName[Slot(aCS)] = aName; }
    bool GetAllow(TClientSpouse aCS) const { return FAllow[Slot(aCS)]; }
    void SetAllow(TClientSpouse aCS, bool aValue) { FAllow[Slot(aCS)] = aValue; }

    // Works out both persons' rows and the overview and counts the records.
    void PreparePrint();
    int ClientYearsCount() const { return FClientYearsCount; }
    const TDBCostAnalysisOverview& Overview() const { return *FOverviewCalcs; }
    const TDBCostAnalysisCalc& Calcs(TClientSpouse aCS) const { return *FCalcs[Slot(aCS)]; }
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }

    // The person's display name; the client data module's unless set (tests).
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;

private:
    static std::size_t Slot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
    QString PersonName(TClientSpouse aCS) const;

    std::array<QString, 2> FPrimaryOptionName;
    std::array<QString, 2> FSecondaryOptionName;
    std::array<bool, 2> FAllow{};
    int FClientYearsCount = 0;
    TRetireCalcs& FRC;
    std::unique_ptr<TDBCostAnalysisOverview> FOverviewCalcs;
    std::array<std::unique_ptr<TDBCostAnalysisCalc>, 2> FCalcs;
    TGapPipelineList FPipelines;
};
