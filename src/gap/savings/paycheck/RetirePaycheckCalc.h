#pragma once

// The paycheck comparison without its window: the inputs the editors hold
// (a plain structure), the five paychecks fed from them (client and spouse
// today, their proposed paychecks with changed contributions, and a monthly
// retirement paycheck without FICA, with the Medicare and FEGLI premiums),
// the estimated monthly paycheck, the rows shown, and each cell's text.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "gap/savings/paycheck/RetirePaycheckTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TERHiddenFields;
class TEmployer;
class TPaycheck;
class TRetireCalcs;
class TSetupRetirePaycheck;
class TTaxYear;

struct TPaycheckLocalTaxInput
{
    QString TaxName;
    bool Checked = true;            // only the retirement column offers the box
    std::optional<double> Value;    // the editor of a tax that prompts
};

// The contribution editors of a column (dollars per paycheck, percent of pay).
struct TPaycheckContribInputs
{
    double PreTax1Dollar = 0;
    double PreTax1Percent = 0;
    double PreTax2Dollar = 0;
    double PreTax2Percent = 0;
    double Roth1Dollar = 0;
    double Roth1Percent = 0;
    double Roth2Dollar = 0;
    double Roth2Percent = 0;
};

// What one column's editors hold; money in dollars.
// The section of a column's state custom prompt answers: "StateCustomPrompts",
// "-Retire" for the retirement column, "_" and the state table's id when above 0.
QString PaycheckStatePromptSection(int aColumn, int aTableID);

struct TPaycheckColumnInputs
{
    int EmployerID = -1;            // -1: no employer file selected
    double Income = 0;
    double NonTaxableIncome = 0;
    double Sec125 = 0;
    double Pension = 0;
    TPaycheckContribInputs Contrib;
    double OtherPreTax = 0;
    double AfterTax = 0;
    double TakeHome = 0;            // the retirement column's take-home editor
    bool FedUsePre2020 = false;
    bool FedMultiJobs = false;
    QString FedStatus;
    int FedAllow = 0;
    double FedAddDeduct = 0;
    double FedAddTax = 0;
    double FedPercent = 0;          // the retirement column's "Withholding Percent"
    QString StateStatus;
    int StateAllow = 0;
    int StateAddAllow = 0;
    double StateAddTax = 0;
    double StatePercent = 0;
    // The state's custom prompt answers as INI text, one section per state table.
    QString StateCustom;
    std::vector<TPaycheckLocalTaxInput> LocalTaxes;
};

struct TRetirePaycheckInputs
{
    TRetirePaycheckCompareType CompareType = rpctContrib;
    std::array<TPaycheckColumnInputs, 3> Columns;   // client, spouse, retirement
    std::array<TPaycheckContribInputs, 2> Proposed; // client, spouse
};

// Which sections of the comparison are open, and whether a report is being made.
struct TRetirePaycheckSections
{
    bool Taxes = false;
    bool Federal = false;
    bool State = false;
    bool Local = false;
    bool Printing = false;
};

struct TRetireFEGLICost
{
    Currency Current;   // per current paycheck
    Currency Retire;    // a month in retirement
};

class TRetirePaycheckCompareCalc
{
public:
    TRetirePaycheckCompareCalc(TRetireCalcs& aRetireCalcs, TSetupRetirePaycheck& aConfig);
    ~TRetirePaycheckCompareCalc();
    TRetirePaycheckCompareCalc(const TRetirePaycheckCompareCalc&) = delete;
    TRetirePaycheckCompareCalc& operator=(const TRetirePaycheckCompareCalc&) = delete;

    TRetirePaycheckInputs Inputs;
    TRetirePaycheckSections Sections;

    // The employer file of an id; null when there is none.
    std::function<TEmployer*(int aEmployerID)> OnGetEmployer;
    // The FEGLI premiums of a person; without it both are 0.
    std::function<void(TClientSpouse aCS, Currency& aCurrent, Currency& aRetire)> OnRequestFEGLICosts;
    // The Medicare premiums deducted in retirement.
    std::function<Currency()> OnGetMedicareTotal;
    // Tells the user that a typed take-home pay cannot be reached.
    std::function<void(const QString& aMessage)> OnSolveFailed;

    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }
    TSetupRetirePaycheck& Config() const { return FConfig; }
    TPaycheck& Paycheck(int aIndex) const { return *FPaychecks.at(static_cast<std::size_t>(aIndex)); }
    TPaycheck& PropPaycheck(int aIndex) const { return *FPropPaychecks.at(static_cast<std::size_t>(aIndex)); }
    const TRetireFEGLICost& FEGLICost(int aPerson) const { return FRetireFEGLICosts.at(static_cast<std::size_t>(aPerson)); }

    TRetirePaycheckCompareType GetCompareType() const { return Inputs.CompareType; }
    bool GetShowSpousePaycheck() const;
    bool GetShowMonthlyColumn() const;
    bool GetShowRetireColumn() const { return Inputs.CompareType == rpctPreAndRetireChecks; }
    // Bit 0 client, bit 1 spouse, bit 2 retirement; 0 means all three.
    bool HasEmployers(int aMask) const;
    bool ReadyToPrint() const { return HasEmployers(0); }
    TEmployer* GetSelectedEmployer(int aIndex) const;

    // Feeds every paycheck from the inputs and computes the retirement one.
    void UpdatePaychecks();
    void UpdateCurrentPaycheck(int aPerson);
    void UpdateProposedPaycheck(int aPerson);
    void UpdateRetirePaycheck();
    Currency DefaultRetireGrossIncome() const;
    // Solves the retirement gross income for the typed take-home pay; false
    // (the gross income kept, the user told) when no gross income reaches it
    // within 0.02.
    bool SolveRetireGrossIncome(double aTakeHome);

    static Currency MonthlyAmount(int aPayPerYear, Currency aAmount);
    // The person's pay periods the comparison uses.
    int PersonPayPerYear(int aPerson) const;
    bool IsFEGLIPerson(int aPerson) const;

    bool GetRowVisible(TRetirePaycheckRowType aRow) const;
    // The default year of the employer file's state table; none when it hides state taxes.
    static const TTaxYear* StateTaxYear(const TEmployer& aEmployer);
    static const TTaxYear* FederalTaxYear();
    // The fund name of the plan shared by the persons, else the generic caption.
    QString ContributionCaption(int aPlan, bool aRoth) const;
    QString RowCaption(TRetirePaycheckRowType aRow) const;
    // The text a cell shows: an editor's value or a result, "N/A" where the
    // column has none.
    QString CellText(TRetirePaycheckRowType aRow, TRetirePayColumnType aColumn);
    // Whether the cell is an editor in the window (the other cells are labels).
    bool CellIsEditor(TRetirePaycheckRowType aRow, TRetirePayColumnType aColumn);

    // The estimated monthly paycheck's value of a row, and its percent for
    // the contribution percent rows.
    Currency MonthlyValue(TRetirePaycheckRowType aRow);
    double MonthlyPercent(TRetirePaycheckRowType aRow);

    QString Money(Currency aValue) const;
    static QString NA() { return QStringLiteral("N/A"); }

private:
    void ApplyFedWithholding(int aColumn, TPaycheck& aPaycheck);
    void ApplyStateWithholding(int aColumn, TPaycheck& aPaycheck);
    void ApplyLocalTaxes(int aColumn, TPaycheck& aPaycheck);
    void LoadStatePromptValues(int aColumn, TPaycheck& aPaycheck);
    void ApplyProposedContribs(int aPerson);
    // The retirement paycheck's own employer file: no FICA, its Medicare a dollar amount.
    void PrepareRetireEmployer();
    Currency MonthlyItemValue(int aPerson, TRetirePaycheckRowType aRow);
    Currency CurrentItemValue(TPaycheck& aPaycheck, TRetirePaycheckRowType aRow, int aPerson);
    bool MonthlyShowsValue(TRetirePaycheckRowType aRow) const;
    bool AnyCurrentEmployer(const std::function<bool(const TEmployer&)>& aTest) const;
    bool AnyEmployer(const std::function<bool(const TEmployer&)>& aTest) const;
    QString PersonCellText(TRetirePaycheckRowType aRow, int aPerson, bool aProposed);
    QString RetireCellText(TRetirePaycheckRowType aRow);
    // The withholding rows both the working and the retirement columns show alike; none for other rows.
    std::optional<QString> WithholdingCellText(TRetirePaycheckRowType aRow, TPaycheck& p, const TPaycheckColumnInputs& in,
                                               const TERHiddenFields& hidden) const;
    QString MonthlyCellText(TRetirePaycheckRowType aRow);

    TRetireCalcs& FRetireCalcs;
    TSetupRetirePaycheck& FConfig;
    std::array<std::unique_ptr<TPaycheck>, 3> FPaychecks;
    std::array<std::unique_ptr<TPaycheck>, 2> FPropPaychecks;
    std::array<TRetireFEGLICost, 2> FRetireFEGLICosts{};
    // The selected retirement employer file stays untouched; the paycheck
    // computes on this changed copy.
    std::unique_ptr<TEmployer> FRetireEmployer;
};
