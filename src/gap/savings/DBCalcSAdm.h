#pragma once

// The report data of the Retirement Solutions page: one printed chart with
// its title and description per comparison and person, the page header, the
// description of the comparison on screen per person, and one record that
// names every comparison's title and description. The page fills the charts
// while it prints; this module only holds and serves them.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/ZQTypes.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QImage>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <vector>

class TRetireCalcs;
class TPipelineSet;

// One bar of a printed chart.
struct TSavingsScenario
{
    double MonthlySavings = 0;
    double ShortfallPercent = 0;
    int ScenarioNo = 0;
    TRetireSavingsSolution Scenario = cvWaiting;
    QString Descrip;
};

class TSavingsScenarios
{
public:
    explicit TSavingsScenarios(TRetireSavingsSolution aScenario) : FScenario(aScenario) {}
    TSavingsScenario& Add(const QString& aDescrip, double aShortfallPercent, double aMonthlySavings);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TSavingsScenario& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TRetireSavingsSolution Scenario() const { return FScenario; }

private:
    TRetireSavingsSolution FScenario;
    std::vector<TSavingsScenario> FItems;
};

// One printed chart.
class TRetirementScenario
{
public:
    TRetirementScenario(TClientSpouse aCS, QString aDescription, QString aTitle, TRetireSavingsSolution aScenario)
        : Scenario(aScenario), Title(std::move(aTitle)), Descrip(std::move(aDescription)), CS(aCS), Scenarios(aScenario)
    {
    }
    TRetireSavingsSolution Scenario;
    QString Title;
    QString Descrip;
    TClientSpouse CS;
    QImage Picture;
    TSavingsScenarios Scenarios;
};

class TRetirementScenarios
{
public:
    TRetirementScenario& Add(TClientSpouse aCS, TRetireSavingsSolution aScenario, const QString& aDescription,
                             const QString& aTitle);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetirementScenario& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // The first chart of the kind, or null.
    TRetirementScenario* GetScenarios(TRetireSavingsSolution aKind) const;
    // The bars over all charts.
    int ScenarioCount() const;
    // The i-th bar counting through the charts in order; null beyond the last.
    const TSavingsScenario* GetScanrioByIdx(int aIndex) const;

private:
    std::vector<std::unique_ptr<TRetirementScenario>> FItems;
};

// The report key of each kind, also the suffix of the one-record pipeline's fields.
QString RetireSolutionReportKey(TRetireSavingsSolution aKind);

class TdmDBCalcSavingsAnalysis
{
public:
    explicit TdmDBCalcSavingsAnalysis(TRetireCalcs& aRetireCalcs);

    TRetirementScenarios& PrintingOptions() { return FPrintingOptions; }
    void InitPrint(bool aTaxMethod);
    float ChartHeight() const { return FChartHeight; }
    void SetCurrDescrip(TClientSpouse aCS, const QString& aText) { FCurrDescrip[aCS == csSpouse ? 1 : 0] = aText; }
    QString GetCurrDescrip(TClientSpouse aCS) const { return FCurrDescrip[aCS == csSpouse ? 1 : 0]; }
    QString PageHeader() const { return FPageHeader; }
    // Record counts and the page header.
    void BeforePrint();
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TGapPipelineList& Pipelines() const { return FPipelines; }

    // Every "<!Name!>" replaced by the report variable's value ("N/A" without one);
    // the scan resumes behind the inserted value, so a value naming itself cannot loop.
    static QString ReplaceReportVariables(const QString& aText);

private:
    TRetireCalcs& FRetireCalcs;
    TRetirementScenarios FPrintingOptions;
    QString FPageHeader;
    std::array<QString, 2> FCurrDescrip;
    float FChartHeight = 2.0F;
    TGapPipelineList FPipelines;
};
