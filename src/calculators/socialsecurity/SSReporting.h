#pragma once

// The report data of the Social Security report set: the input and
// calculated rows of client and spouse, the scenarios to report with their
// narratives and steps, and the pictures the pages draw, served to the
// report engine by named pipelines.

#include "ui/framework/ZARQPrintableForm.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TBaseSSForms;
class TSSCalcsAsync;
class TSSScenario;
class TSSScenarios;
class TSocialSecurityData;

struct TScenaroActionDescrip
{
    int ScenarioID = 0;
    TClientSpouse CS = csClient;
    int Number = 0;
    QString Action;
    bool OnlyOneInGroup = false;
};

class TdmSSReporting
{
public:
    TdmSSReporting(const TBaseSSForms& aPages, TSSCalcsAsync& aCalcs, TSocialSecurityData& aData);
    ~TdmSSReporting();

    void PreparePrint();
    void BeforePrint(const TZARQReportInfoProc& aGetReportInfo);

    int ScenarioCount() const;
    const TSSScenario& Scenario(int aIndex) const;
    const QStringList& ScenarioDescrips() const { return FScenarioDescrip; }
    const std::vector<TScenaroActionDescrip>& ActionDescrips() const { return FActionDescrips; }

private:
    QString PersonStartText(const TSSScenario& aScenario, TClientSpouse aCS) const;
    void AddActionSteps(int aIndex, const TSSScenario& aScenario, TClientSpouse aCS);

    const TBaseSSForms& FPages;
    TSSCalcsAsync& FCalcs;
    TSocialSecurityData& FData;
    // The reported scenarios (not owned): the stored ones, maybe the highest first.
    std::vector<TSSScenario*> FScenarios;
    // The highest-income scenario as the report names it: a copy, so the live one keeps its name and id.
    std::unique_ptr<TSSScenario> FHighest;
    QStringList FScenarioDescrip;
    std::vector<TScenaroActionDescrip> FActionDescrips;
};
