#pragma once

#include "calculators/debt/DebtAccounts.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <memory>
#include <vector>

class TDBAccess;
class TDataSetPipeline;
class TJITPipeline;
class TPipelineSet;
class TDebtMinimizer;
class TFBDataSet;

// The comparison's results as the screen and the report show them.
struct TDebtMinimizerCalcs
{
    double TotalDebt = 0;
    double CurrTtlPayment = 0;
    TDateTime CurrTimeFrame = 0;
    double CurrTtlInterest = 0;
    // Null: the plan has no deposit record.
    bool HasCurrFutureTSABalance = false;
    double CurrFutureTSABalance = 0;
    TDateTime PropTimeFrame = 0;
    double PropTtlInterest = 0;
    bool HasPropFutureTSABalance = false;
    double PropFutureTSABalance = 0;
    QString ActBalanceLbl;
    double CurrEndingLoanBalance = 0;
    double PropEndingLoanBalance = 0;
};

// A debt row's payoff as the debt grid shows it.
struct TDebtRowCalc
{
    QString NumPeriods;
    double InterestPaid = 0;
    bool DataOkay = false;
};

// One printed input line: 0 a prompt, 1 a header, 2 a sub-header.
struct TDebtAnalysisPrompt
{
    int RecType = 0;
    QString Prompt;
    QString Value;
};

struct TDebtMinimizerDisclaimer
{
    QString Heading;
    QString Disclaimer;
};

// The Debt Analyzer's inputs of the open client: its LoanInfo row and its
// LoanActInfo debt rows, copied into the comparison when it calculates.
class TdmDebtMinimizer
{
public:
    TdmDebtMinimizer(TDBAccess& aDB, TDebtMinimizer& aDebtMinimizer);
    ~TdmDebtMinimizer();

    void LoadClient(int aClientID);
    void SaveClient();
    bool DataChanged() const;
    TFBDataSet& Loan() const { return *FLoan; }
    TFBDataSet& Accounts() const { return *FAccounts; }

    // The payoff of one debt row.
    TDebtRowCalc CalcRow(int aType, double aBalance, double aRate, double aPayment);
    // Copies the inputs and the debts into the comparison and calculates it.
    void UpdateCalculations();
    const TDebtMinimizerCalcs& Calcs() const { return FCalcs; }
    QString EstFutureActBalanceLbl() const;
    QString GetPercentCaption() const;
    static const std::vector<TDebtMinimizerDisclaimer>& Disclaimers();
    // The input lines of the report.
    void PreparePrint();
    const std::vector<TDebtAnalysisPrompt>& Prompts() const { return FPrompts; }
    void AddPipelines(TPipelineSet& aPipelines);

private:
    TDBAccess& FDB;
    TDebtMinimizer& FDebtMinimizer;
    std::unique_ptr<TFBDataSet> FLoan;
    std::unique_ptr<TFBDataSet> FAccounts;
    int FClientID = -1;
    TDebtMinimizerCalcs FCalcs;
    std::vector<TDebtAnalysisPrompt> FPrompts;
    std::vector<std::shared_ptr<TJITPipeline>> FPipes;
    std::vector<std::shared_ptr<TDataSetPipeline>> FDataPipes;
};
