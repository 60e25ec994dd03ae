#pragma once

// The cash-balance analysis of one analysis prompt of a person's
// defined-benefit plan: the pension projected with the prompt at its default
// and as entered, the income the cash election costs month by month, the
// cash balance at up to three rates of return with and without that income
// withdrawn, the break-even rate, every visible survivor option with and
// without the withdrawal, the plan's notes filled in, and the pipelines of
// the report "DBCashBalanceAnalysis".

#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/SetupDBAnalysisClass.h"
#include "gap/pension/DBPlanPromptAnalysisClass.h"
#include "gap/reportdata/GapPipelineList.h"
#include "model/plans/report/TextParser.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class TCustomPromptData;
class TDBPlanBaseOption;
class TDBActBaseOption;
class TPipelineSet;
class TRetireCalcs;
struct TReportHooks;

class TDBCashAnalysisNote
{
public:
    TDBCashAnalysisNote(TDBCashAssumKind aKind, int aNumber, QString aNote)
        : FKind(aKind), FNumber(aNumber), FNote(std::move(aNote)) {}
    TDBCashAssumKind Kind() const { return FKind; }
    int Number() const { return FNumber; }
    const QString& Note() const { return FNote; }

private:
    TDBCashAssumKind FKind;
    int FNumber;
    QString FNote;
};

class TDBCashAnalysisNotes
{
public:
    void Add(TDBCashAssumKind aKind, int aNumber, const QString& aText) { FItems.emplace_back(aKind, aNumber, aText); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBCashAnalysisNote& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TDBCashAnalysisNote> FItems;
};

class TDBSurvivorBenefitCompare
{
public:
    explicit TDBSurvivorBenefitCompare(const TDBPlanBaseOption* aOption, Currency aNoWithMonthly)
        : FOption(aOption), FNoWithMonthly(aNoWithMonthly) {}
    QString Name() const;
    QString ShortName() const;
    const TDBPlanBaseOption* Option() const { return FOption; }
    Currency NoWithMonthly() const { return FNoWithMonthly; }
    Currency WithMonthly() const { return FWithMonthly; }
    Currency NoWithAnnual() const;
    Currency WithAnnual() const;
    void SetWithMonthly(Currency aValue) { FWithMonthly = aValue; }

private:
    const TDBPlanBaseOption* FOption;
    Currency FWithMonthly = Currency(-1);
    Currency FNoWithMonthly = Currency(-1);
};

class TDBSurvivorBenefitComparison
{
public:
    void Add(TDBActBaseOption& aOption);
    // Raises when no entry has the option's plan definition.
    void AssignWithMonthlyByOption(TDBActBaseOption& aOption);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBSurvivorBenefitCompare& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TDBSurvivorBenefitCompare> FItems;
};

class TdmDBCashAnalysis
{
public:
    // aConfig: the settings to use; null takes the adviser's "DBAnalysisConfig".
    explicit TdmDBCashAnalysis(TRetireCalcs& aRC, TDBAnalysisSetup* aConfig = nullptr);
    ~TdmDBCashAnalysis();
    TdmDBCashAnalysis(const TdmDBCashAnalysis&) = delete;
    TdmDBCashAnalysis& operator=(const TdmDBCashAnalysis&) = delete;

    // Analyses the prompt of that name for the person; the live analysis is as before afterwards.
    void UpdateCalcs(TClientSpouse aCS, const QString& aPromptName);
    // Counts the records of the pipelines from the last analysis.
    void PreparePrint();
    bool AllowReport() const;

    const QString& ErrorMsg() const { return FErrorMsg; }
    bool HasError() const { return !FErrorMsg.isEmpty(); }
    const TDBCashAnalysisNotes& Notes() const { return FNotes; }
    const TDBCashAnalysisNotes& Footnotes() const { return FFootnotes; }
    const std::vector<double>& Rates() const { return FRates; }
    const TDBSurvivorBenefitComparison& OptionCompare() const { return FOptionCompare; }
    // The rows of the setting "RowData".
    const TDBPlanAnalysisIncomes& GridData() const;
    const TDBPlanAnalysisIncomes& Monthly() const { return FMonthly; }
    const TDBPlanAnalysisIncomes& Annual() const { return FAnnual; }
    const TDBPlanAnalysisIncomes& AvgMonthly() const { return FAvgMonthly; }
    bool RORCalculated() const { return FRORCalculated; }
    double CalcedROR() const { return FCalcedROR; }
    const QString& ReportTitle() const { return FReportTitle; }
    TDBAnalysisSetup& Settings() const { return *FConfig; }
    // A named value of the notes ("" when unset).
    QString Variable(const QString& aName) const;

    // After PreparePrint: the report's header texts and their positions.
    const QStringList& GridHeaders1() const { return FstrsGridHeaders1; }
    const QStringList& GridHeaders2() const { return FstrsGridHeaders2; }
    const QString& GridHeaderRow1ColumnWidths() const { return FGridHeaderRow1ColumnWidths; }
    const QString& GridHeaderRow2ColumnWidths() const { return FGridHeaderRow2ColumnWidths; }
    int ValuesPerRow() const { return FValuesPerRow; }

    void AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks);
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }

    static constexpr double SearchLowROR = -100;
    static constexpr double SearchHighROR = 100;

private:
    void RunComparison(TClientSpouse aCS, const TCustomPromptDef& aDef, TCustomPromptData& aData);
    void SetMoney(const QString& aName, Currency aValue);
    void SetText(const QString& aName, const QString& aValue);
    int PrintRowCount() const;
    // The print cell k of a row: the balance it shows, 0 or less for none.
    Currency CellValue(int aRow, int aCell) const;

    TRetireCalcs& FRC;
    TDBPlanAnalysisIncomes FMonthly;
    TDBPlanAnalysisIncomes FAnnual;
    TDBPlanAnalysisIncomes FAvgMonthly;
    const TDBPlanAnalysisIncomes* FPrintRows = nullptr;
    QString FErrorMsg;
    TVariableService* FVariableService = nullptr;
    std::unique_ptr<TParser> FParser;
    TDBAnalysisSetup* FConfig;
    bool FIncomeDecreases = false;
    TDBCashAnalysisNotes FNotes;
    TDBCashAnalysisNotes FFootnotes;
    std::vector<double> FRates;
    int FValuesPerRow = 0;
    int FGridValuesCount = 0;
    QStringList FstrsGridHeaders1;
    QStringList FstrsGridHeaders2;
    QString FGridHeaderRow1ColumnWidths;
    QString FGridHeaderRow2ColumnWidths;
    double FColumnsTotalWidth = 0;
    QString FReportTitle;
    bool FRORCalculated = false;
    double FCalcedROR = 0;
    TDBSurvivorBenefitComparison FOptionCompare;
    TGapPipelineList FPipelines;
    // The print row the report's detail band is on.
    int FPrintRow = -1;
};
