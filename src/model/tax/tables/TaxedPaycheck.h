#pragma once

// One income-tax calculation (a paycheck's federal, state or local
// withholding, or a 1040 tax) over the tax tables: year script, filing
// status, status script, bracket tax, the scripts after the tax, then the
// year's after-tax deduction and credits. Every step writes a notation line.

#include "foundation/types/Currency.h"
#include "foundation/types/Lifetime.h"
#include "model/tax/prompts/CustomPromptData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TTaxTables;
class TTaxTable;
class TTaxYear;
class TTaxStatus;
struct TTaxScriptState;
class TTaxScriptSource;

class TTaxedPaycheckTiers;

// Tiers are remade by every calculation and by Clear: whoever keeps one (a
// script) sees it go.
class TTaxedPaycheckTier : public TLifetimeTracked
{
public:
    explicit TTaxedPaycheckTier(const TTaxedPaycheckTiers* aTiers) : FTiers(aTiers) {}

    Currency High() const { return FHigh; }
    double Rate() const { return FRate; }
    Currency TotalTierTaxable() const { return FTotalTierTaxable; }
    Currency Taxed() const { return FTaxed; }
    Currency Taxes() const { return FTaxes; }
    double PercentOfIncome() const;
    double PercentOfTaxation() const;

private:
    friend class TTaxedPaycheckTiers;
    // A tier a script made may outlive its breakdown: its percents then read 0.
    TTrackedPtr<const TTaxedPaycheckTiers> FTiers;
    Currency FTaxes;
    Currency FTaxed;
    double FRate = 0;
    Currency FTotalTierTaxable;
    Currency FHigh;
};

class TTaxedPaycheckTiers : public TLifetimeTracked
{
public:
    int Add(Currency aHigh, double aRate, Currency aTotalTierTaxable, Currency aTaxed, Currency aTaxes);
    TTaxedPaycheckTier& Add();
    void Assign(const TTaxedPaycheckTiers& aTiers);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTaxedPaycheckTier& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }

    int BracketIndex() const { return FBracketIndex; }
    void SetBracketIndex(int aValue) { FBracketIndex = aValue; }
    // The tier the income falls in; nil when none.
    const TTaxedPaycheckTier* TaxBracket() const;
    // The last tier with income taxed in it; nil when none.
    const TTaxedPaycheckTier* TopIncomeBracket() const;
    Currency TotalIncome() const;
    Currency TotalTaxation() const;

private:
    std::vector<std::unique_ptr<TTaxedPaycheckTier>> FItems;
    int FBracketIndex = -1;
};

class TTaxedPaycheck : public TLifetimeTracked
{
public:
    // Works over the given (process-wide) tables.
    explicit TTaxedPaycheck(TTaxTables& aTaxTables);
    ~TTaxedPaycheck();
    TTaxedPaycheck(const TTaxedPaycheck&) = delete;
    TTaxedPaycheck& operator=(const TTaxedPaycheck&) = delete;

    void SetValues(int aTaxTableID, Currency aIncome, const QString& aStatusAbbr, bool aFedUsePre2020W4,
                   bool aFedMultipleJobs, Currency aFedTax, Currency aFedBracket, Currency aFICAMedicare, int aAllow,
                   int aAddAllow, int aNumPay, const TCustomPromptDatas* aPrompts = nullptr);
    void Invalidate() { FDirty = true; }
    void Calculate();

    // Inputs: each setter marks the paycheck dirty only when the value changes
    // (money by more than a cent).
    int TaxTableID() const { return FTaxTableID; }
    void SetTaxTableID(int aValue);
    int TaxYearID() const { return FTaxYearID1; }
    void SetTaxYearID(int aValue);
    Currency Income() const { return FIncome; }
    void SetIncome(Currency aValue);
    const QString& StatusAbbr() const { return FStatusAbbr; }
    void SetStatusAbbr(const QString& aValue);
    bool FedUsePre2020W4() const { return FFedUsePre2020W4; }
    void SetFedUsePre2020W4(bool aValue);
    bool FedMultipleJobs() const { return FFedMultipleJobs; }
    void SetFedMultipleJobs(bool aValue);
    Currency FedTaxes() const { return FFedTaxes; }
    void SetFedTaxes(Currency aValue);
    double FedBracket() const { return FFedBracket; }
    void SetFedBracket(double aValue);
    int Allow() const { return FAllow; }
    void SetAllow(int aValue);
    int AddAllow() const { return FAddAllow; }
    void SetAddAllow(int aValue);
    Currency FICA() const { return FFICA; }
    void SetFICA(Currency aValue);
    int NumPay() const { return FNumPay; }
    void SetNumPay(int aValue);

    // Results: reading one recalculates when dirty.
    Currency TaxDue();
    Currency TaxableIncome();
    double TaxBracket();
    Currency TaxBracketTaxes();
    const QString& TableName();

    // Script-only writes. TaxDue raises ETaxError outside a calculation,
    // TaxableIncome outside a running year or status script.
    void SetTaxDue(Currency aValue);
    void SetTaxableIncome(Currency aValue);
    void SetTaxBracket(double aValue) { FTaxBracket = aValue; }
    void SetTaxBracketTaxes(Currency aValue) { FTaxBracketTaxes = aValue; }
    Currency TaxedIncome() const { return FTaxedIncome; }
    void SetTaxedIncome(Currency aValue) { FTaxedIncome = aValue; }
    Currency TaxSubtract() const { return FTaxSubtract; }
    void SetTaxSubtract(Currency aValue) { FTaxSubtract = aValue; }
    Currency TaxAdd() const { return FTaxAdd; }
    void SetTaxAdd(Currency aValue) { FTaxAdd = aValue; }

    TTaxTable* TaxTable();
    TTaxYear* TaxYear() const { return FTaxYear1; }
    TTaxStatus* ActiveStatus() const { return FActiveStatus; }
    TTaxedPaycheckTiers& Brackets() { return FBrackets; }
    // The answers to the tax year's custom prompts the scripts read.
    TCustomPromptDatas& Prompts() { return FPrompts; }
    const TCustomPromptDatas& Prompts() const { return FPrompts; }
    const QStringList& Notations() const { return FNotations; }
    QStringList& Notations() { return FNotations; }
    const QString& ErrorMsg() const { return FErrorMsg; }
    bool ScriptError() const { return FScriptError; }
    bool Error() const { return !FErrorMsg.isEmpty(); }
    bool HasCalcs() const;
    bool ShowStatus() const;
    bool ShowAllow() const;
    bool HasAddAllow() const;

    bool Dirty() const { return FDirty; }
    bool Calculating() const { return FCalculating > 0; }
    // How many calculations run now, on any paycheck: while one runs, its
    // tables, years and statuses must stay where they are.
    static int CalculationsRunning();

private:
    TTaxTables& Tables() const;
    void ResolveTaxYear();
    void DoCalculate(TTaxTables* aScratch);
    // Runs a routine of a year or status script; true when the script reports
    // that it finished the calculation.
    bool RunScriptMethod(TTaxScriptState& aState, bool aHasRoutine, const QString& aRoutine, TTaxTables* aTables,
                         bool aIsYear);

    TTrackedPtr<TTaxTables> FTaxTables;
    int FTaxTableID = 0;
    int FTaxYearID1 = 0;
    Currency FIncome;
    QString FStatusAbbr;
    int FAllow = 0;
    int FAddAllow = 0;
    int FNumPay = 0;
    Currency FFedTaxes;
    double FFedBracket = 0;
    Currency FFICA;
    bool FFedUsePre2020W4 = false;
    bool FFedMultipleJobs = false;

    // Tracked: a table removed from the list between calculations reads as
    // none here, and the next calculation looks it up again.
    TTrackedPtr<TTaxTable> FTaxTable1;
    TTrackedPtr<TTaxYear> FTaxYear1;
    TTrackedPtr<TTaxStatus> FActiveStatus;

    Currency FTaxDue;
    Currency FTaxableIncome;
    double FTaxBracket = 0;
    Currency FTaxBracketTaxes;
    TTaxedPaycheckTiers FBrackets;
    QStringList FNotations;
    TCustomPromptDatas FPrompts;
    QString FTableName = QStringLiteral("Unassigned");
    QString FErrorMsg;
    bool FScriptError = false;

    Currency FTaxedIncome;
    Currency FTaxSubtract;
    Currency FTaxAdd;

    bool FDirty = false;
    int FCalculating = 0;
};
