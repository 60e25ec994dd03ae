#pragma once

// The report data of the Roth conversion reports: the inputs and results of
// the analysis, the questions and answers, the prompt list, the comparison
// grid and the monthly or yearly rows.

#include "reports/ReportPrintClass.h"

#include <QString>

#include <memory>
#include <vector>

class TDataPipeline;
class TPipelineSet;
struct TReportHooks;
class TRothAnlaysisCalc;
class TRothAnalysisTimes;
class TSetupRothConversion;
class TJITPipeline;

struct TRothQuestion
{
    QString Question;
    QString Answer;
};

// The nine questions; the answers name the RMD start age that applies.
std::vector<TRothQuestion> RothQuestions(double aRMDStartAge);
QString RothDisclaimer();

class TdmRothCalcs
{
public:
    TdmRothCalcs(TRothAnlaysisCalc& aCalcs, TSetupRothConversion& aSetup);
    ~TdmRothCalcs();

    void PreparePrint();
    // plRothConvertData, plRothConvertCalcs, plRothConvQnA, plRothConvertPrompts,
    // plRothConvertCompareGrid, plRothConvertGridNoAct, plRothConvertGridSideAct.
    void AddPipelines(TPipelineSet& aPipelines);
    // "RothPromptRow": the header rows of the data entered print in bold.
    void AddHooks(TReportHooks& aHooks);

    TPromptItems& Prompts() { return FPrompts; }
    TGrid4ColumnItems& CompareGrid() { return F4ciCompareGrid; }
    int NumQuestions() const { return FNumQuestions; }
    // The federal table's name, empty when none.
    QString FedTaxTableName() const;

private:
    void EnsurePipelines();
    TJITPipeline* Pipe(const char* aName) const;

    TRothAnlaysisCalc& FCalcs;
    TSetupRothConversion& FSetupRoth;
    TPromptItems FPrompts;
    TGrid4ColumnItems F4ciCompareGrid;
    int FNumQuestions = 9;
    TRothAnalysisTimes* FGridData = nullptr;
    std::vector<std::shared_ptr<TDataPipeline>> FPipes;
};
