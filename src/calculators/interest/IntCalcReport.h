#pragma once

#include "calculators/interest/IntCalcGrids.h"
#include "calculators/interest/IntCalcClass.h"
#include "platform/report/PipelineFieldTable.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class TPipelineSet;
class TJITPipeline;

enum TIntCalcTypeOfFund { tofFutureValue, tofDistributions, tofLoan, tofAccumAndDist };
enum TIntCalcPromptRecType { iprPrompt, iprHeader, iprSubHeader };

// One printed input or result line.
struct TIntCalcPrompt
{
    TIntCalcPromptRecType RecType = iprPrompt;
    QString Caption;
    QString Value;
};

// What the window hands the report before a print run.
struct TIntCalcPrintParams
{
    TIntCalcTypeOfFund CalcType = tofFutureValue;
    TIntCalcCalculateInterestField CalcField = cifFutureValue;
    TIntCalcGridDisplayType GridDisplayType = gdtIndividual;
    bool UseTaxRate = false;
    double PaycheckValue = 0;
    double PercentOfPaycheck = 0;
    // Accumulation & Distribution: the distribution amount is calculated (else its final value).
    bool DistCalcPayment = true;
    // The second account is compared with the first (full page, where compliance allows).
    bool Show2ndAct = false;
};

// The report data of the Interest Calculator: the input lines and the account
// rows its templates read through the pipelines plIntCalcConfig, plCalcData
// and plYears.
class TIntCalcReport
{
public:
    explicit TIntCalcReport(const TIntCalcClass& aCalc1);
    ~TIntCalcReport();

    // The second account and the distribution phase the window keeps; either may be absent.
    void SetAccounts(const TIntCalcClass* aCalc2, const TIntCalcClass* aDist);
    void PreparePrint(const TIntCalcPrintParams& aParams);
    const std::vector<TIntCalcPrompt>& Prompts() const { return FPrompts; }
    void AddPipelines(TPipelineSet& aPipelines);
    TPipelineFieldTable ConfigTable() const;
    // The fields the year rows of the accumulation and of the distribution share.
    void AddYearFields(TPipelineFieldTable& aTable, std::function<const TIntCalcDeposits*()> aRows) const;
    TPipelineFieldTable YearsTable() const;

    static QString Title(TIntCalcTypeOfFund aType);
    static const QString& AccumulationIntro();
    static const QString& DistributionIntro();
    static const QString& Disclaimer();
    static const QString& LoanIntro();
    static const QString& LoanDisclaimer();

private:
    const TIntCalcDeposits& Rows() const;
    const TIntCalcDeposits* Rows2() const;
    const TIntCalcDeposits* DistRows() const;
    void AddDistributionPrompts();
    void Add(TIntCalcPromptRecType aType, const QString& aCaption, const QString& aValue = {});

    const TIntCalcClass& FCalc1;
    const TIntCalcClass* FCalc2 = nullptr;
    const TIntCalcClass* FDist = nullptr;
    TIntCalcPrintParams FParams;
    std::vector<TIntCalcPrompt> FPrompts;
    std::vector<std::shared_ptr<TJITPipeline>> FPipes;
};
