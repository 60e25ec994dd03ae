#pragma once

// The report data of the Social Security report set: the input and
// calculated rows of client and spouse, the scenarios to report with their
// narratives and steps, and the pictures the pages draw, served to the
// report engine by named pipelines.

#include "calculators/socialsecurity/SSReportGrids.h"
#include "foundation/routines/ZQTypes.h"
#include "platform/report/PipelineFieldTable.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QImage>
#include <QMap>

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TBaseSSForms;
class TJITPipeline;
class TPipelineSet;
struct TReportHooks;
class TSSCalcsAsync;
class TSSScenario;
class TSSScenarios;
class TSocialSecurityData;

enum TSSHistoricalIncomeNote { sshinNone, sshinLowEarnings, sshinHighEarnings, sshinHisoricalIncome };

// One printed row of a person's earnings history: five years side by side.
struct TSSHistoricalIncomeRow
{
    int FParentRecID = -1;
    int FYears[5] = {-1, -1, -1, -1, -1};
    double FEarnings[5] = {-1, -1, -1, -1, -1};
    TSSHistoricalIncomeNote FFootnotes[5] = {sshinNone, sshinNone, sshinNone, sshinNone, sshinNone};
    bool FProjectedEarnings[5] = {false, false, false, false, false};
};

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
    // The printed scenario list names the generated highest-income scenario by its method.
    QString HighestScenarioReportName() const;
    const QStringList& ScenarioDescrips() const { return FScenarioDescrip; }
    const std::vector<TScenaroActionDescrip>& ActionDescrips() const { return FActionDescrips; }

    // A row of the data and calculation section.
    enum TRecType { rtHeader = 0, rtSubHeader = 1, rtPrompt = 2, rtNote = 3 };
    struct TDataRow
    {
        TRecType RecType;
        QString Prompt, Data1, Data2;
    };
    const std::vector<TDataRow>& DataRows() const { return FReportData; }
    const TSSIncomeGridReportRecords& IncomeGrid() const { return FIncomeGridData; }
    const TSSAccumGridReportRecords& AccumGrid() const { return FAccumGridData; }
    const std::vector<TSSHistoricalIncomeRow>& HistoricalIncomeRows() const { return FHistoricalIncomeRows; }
    const QStringList& HistoricalIncomeNotes() const { return FHistoricalIncomeNotes; }
    const QString& UnderstandingSS() const { return FUnderstandingSS; }
    const QString& SSTaxation() const { return FSSTaxation; }
    const QString& SSTaxationFooter() const { return FSSTaxationFooter; }
    // The hooks the report set's templates name: the earnings history under
    // its row, projected earnings in italics, the income grids' cells.
    void AddHooks(TReportHooks& aHooks);
    // The report set's pipelines over this module; they answer while it lives.
    void AddPipelines(TPipelineSet& aPipelines);

private:
    QVariant Picture(const QString& aName, int aRecord, QMap<QString, QImage>& aCache);
    void AddRow(TRecType aType, const QString& aPrompt, const QString& aData1 = {}, const QString& aData2 = {});
    void AddPersonRow(const QString& aPrompt, const std::function<QString(TClientSpouse)>& aValue);
    QString PersonStartText(const TSSScenario& aScenario, TClientSpouse aCS) const;
    void AddActionSteps(int aIndex, const TSSScenario& aScenario, TClientSpouse aCS);
    enum TWhich { wBoth, wClient, wSpouse };
    void AddPersonRow(const QString& aPrompt, TWhich aWhich, const std::function<QString(TClientSpouse)>& aValue);
    void AddBenefitMethodData(TWhich aWhich);
    void AddHistoricalIncomeRows(int aParent, TClientSpouse aCS);
    void AddWEPNotes();
    void BuildTexts();
    QString FRAText(TClientSpouse aCS) const;
    // The rows of plSSHistoricalIncome under the data row being printed.
    std::vector<int> HistoricalRowsOf(int aParent) const;
    QString IncomeGridRowHtml(int aRow, bool aAccum) const;

    const TBaseSSForms& FPages;
    TSSCalcsAsync& FCalcs;
    TSocialSecurityData& FData;
    // The reported scenarios (not owned): the stored ones, maybe the highest first.
    std::vector<TSSScenario*> FScenarios;
    // The highest-income scenario as the report names it: a copy, so the live one keeps its name and id.
    std::unique_ptr<TSSScenario> FHighest;
    QStringList FScenarioDescrip;
    std::vector<TScenaroActionDescrip> FActionDescrips;
    std::vector<TDataRow> FReportData;
    std::vector<TSSHistoricalIncomeRow> FHistoricalIncomeRows;
    QStringList FHistoricalIncomeNotes;
    bool FHistoricalBuilt = false, FLowEarnings = false, FHighEarnings = false;
    // The data row whose earnings history prints next (-1: all rows).
    int FHistoricalParent = -1;
    QString FUnderstandingSS, FSSTaxation, FSSTaxationFooter;
    TSSIncomeGridReportRecords FIncomeGridData;
    TSSAccumGridReportRecords FAccumGridData;
    QMap<QString, QImage> FPictures;
    // The pipelines, made once; their record counts follow the lists.
    struct TPipe
    {
        std::shared_ptr<TJITPipeline> Pipeline;
        std::function<int()> Count;
    };
    std::vector<TPipe> FPipes;
    void UpdateCounts();
    // The client's and spouse's fields of the one data record.
    void AddPersonFields(TPipelineFieldTable& aTable);
    // The income and accumulation grids' pipelines, handed to aAdd with their counts.
    void AddGridPipelines(const std::function<void(const TPipelineFieldTable&, std::function<int()>)>& aAdd);
};
