#pragma once

// Converting a pre-tax account to a Roth account against leaving it: both
// futures month by month from today to the end of the distribution year,
// with the conversion taxes (flat or by the federal brackets over the AGI),
// the 10% penalty when the tax comes out of the converted money, the RMDs of
// both futures and the side account that pays the taxes.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct TRothFedTaxTable;

enum TRothConversionRowType { rcrtBeforeConvert = 0, rcrtAfterConvert = 1, rcrtFuture = 2 };
enum TRothConversionTimePeriod { rctpSingle = 0, rctpNumYears = 1, rctpAnnualAmt = 2 };
enum TRothConversionTaxMethod { ratmAGI = 0, ratmAvgTaxRate = 1 };
enum TRothConversionTaxesPaidBy { rctpbNonQualified = 0, rctpbIRADist = 1 };

// Whole dollars with "$" and separators.
QString RothMoneyText(Currency aValue);
inline const QString RothNA = QStringLiteral("N/A");
QString RothConversionRowTypeCaption(TRothConversionRowType aType);
QString RothConversionTimePeriodCaption(TRothConversionTimePeriod aPeriod);
QString RothConversionTaxesPaidByCaption(TRothConversionTaxesPaidBy aPaidBy);

class TRothAnalysisTimeNonConvert
{
public:
    virtual ~TRothAnalysisTimeNonConvert() = default;

    Currency FIRABalance;
    Currency FIRAInterest;
    Currency FIRARMD;
    Currency FNonQualBalance;

    virtual Currency GetTotalBalance() const { return FIRABalance + FNonQualBalance; }
    Currency TotalBalance() const { return GetTotalBalance(); }
    virtual void Assign(const TRothAnalysisTimeNonConvert& aItem);
    // The flows of the other row (RMD, interest); balances stay.
    virtual void AddValues(const TRothAnalysisTimeNonConvert& aItem);
};

class TRothAnalysisTimeConvert : public TRothAnalysisTimeNonConvert
{
public:
    Currency FIRAConverted;
    Currency FIRAConvertTaxation;
    Currency FRothInterest;
    Currency FRothBalance;

    Currency GetTotalBalance() const override { return TRothAnalysisTimeNonConvert::GetTotalBalance() + FRothBalance; }
    void Assign(const TRothAnalysisTimeNonConvert& aItem) override;
    void AddValues(const TRothAnalysisTimeNonConvert& aItem) override;
};

class TRothAnalysisTime
{
public:
    explicit TRothAnalysisTime(TDateTime aDate);

    TRothConversionRowType RowType() const { return FRowType; }
    // The row-type caption for today's rows, else "mmm-yyyy"; made once.
    const QString& Caption();
    TDateTime Date() const { return FDate; }
    std::uint16_t Year() const { return FYear; }
    std::uint16_t Month() const { return FMonth; }
    bool LeapYear() const { return FLeapYear; }
    int Days() const { return FDays; }
    double EOYAge() const { return FEOYAge; }
    TRothAnalysisTimeNonConvert& NonConvert() { return FNonConvert; }
    const TRothAnalysisTimeNonConvert& NonConvert() const { return FNonConvert; }
    TRothAnalysisTimeConvert& Convert() { return FConvert; }
    const TRothAnalysisTimeConvert& Convert() const { return FConvert; }

    void Assign(const TRothAnalysisTime& aItem);
    void AddValues(const TRothAnalysisTime& aMonth);

private:
    friend class TRothAnlaysisCalc;
    TDateTime FDate = 0;
    std::uint16_t FYear = 0;
    std::uint16_t FMonth = 0;
    bool FLeapYear = false;
    TRothAnalysisTimeNonConvert FNonConvert;
    TRothAnalysisTimeConvert FConvert;
    int FDays = 0;
    double FEOYAge = 0;
    TRothConversionRowType FRowType = rcrtFuture;
    QString FCaption;
};

using TRothAnalysisTotalValue = std::function<Currency(const TRothAnalysisTime&)>;

class TRothAnalysisTimes
{
public:
    TRothAnalysisTime& Add(TDateTime aDate);
    // The yearly view of a monthly list: today's two rows, then one row per
    // calendar year with its year-end balances and the year's flows.
    void AnnualizeValues(const TRothAnalysisTimes& aMonths);
    Currency TotalValue(const TRothAnalysisTotalValue& aFunc) const;

    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TRothAnalysisTime& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    TRothAnalysisTime& Last() const { return *FItems.back(); }

private:
    std::vector<std::unique_ptr<TRothAnalysisTime>> FItems;
};

class TRothAnlaysisCalc
{
public:
    TRothAnlaysisCalc();

    // Inputs.
    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    Currency IRABalance() const { return FIRABalance; }
    void SetIRABalance(Currency aValue) { FIRABalance = aValue; }
    Currency CurrentIRA() const { return FIRABalance; }
    Currency NonDeductibleBalance() const { return FNonDeductibleBalance; }
    void SetNonDeductibleBalance(Currency aValue) { FNonDeductibleBalance = aValue; }
    double IRAROR = 0;
    double RothROR = 0;
    double AfterTaxROR = 0;
    Currency AGI;
    int GrowthYears = 0;
    TRothConversionTimePeriod ConvertTimePeriod = rctpSingle;
    int ConvertYears = 0;
    Currency ConvertValue;
    bool ShowConvertBonus = false;
    double RothBonus = 0;
    TRothConversionTaxesPaidBy TaxesPaidBy = rctpbNonQualified;
    int FedTaxTblID = 0;
    TRothConversionTaxMethod TaxMethod = ratmAGI;
    double StateTxBracket = 0;
    bool NoTaxDistPenalty = false;
    double FedTaxTierCOLA = 0;
    double AGICOLA = 0;
    double ConversionTaxBracket = 0;
    double PayoutTaxRate = 0;
    std::uint16_t BirthYear() const { return FBirthYear; }

    // Runs the analysis; afterwards Errors is empty and the results are
    // filled, or it holds the messages and every result is zero.
    void Calculate();

    const QStringList& Errors() const { return FErrors; }
    TRothAnalysisTimes& Months() { return FMonths; }
    TRothAnalysisTimes& Years() { return FYears; }
    const TRothAnalysisTimes& Months() const { return FMonths; }
    const TRothAnalysisTimes& Years() const { return FYears; }
    // The schedule the brackets come from; nullptr when none.
    const TRothFedTaxTable* FedTaxCalc() const { return FFedTaxCalc; }
    // The owner's first RMD age by date of birth (73 or 75 for today's owners).
    double RMDStartAge() const;
    // The first calendar year of an RMD in the last calculation.
    int FirstRMDYear() const { return FFirstRMDYear; }

    Currency CurrentNonQualBalance() const { return FCurrentNonQualBalance; }
    Currency ConvertedNonQualified() const { return FConvertedNonQualified; }
    Currency ConvertedTaxesToday() const { return FConvertedTaxesToday; }
    Currency ConvertedIRA() const { return FConvertedIRA; }
    Currency ConvertedRoth() const { return FConvertedRoth; }
    Currency RothAfterConversion() const { return FRothAfterConversion; }
    Currency TotalCurrent() const { return FTotalCurrent; }
    Currency TotalConverted() const { return FTotalConverted; }
    Currency TotalFutureConverted() const { return FTotalFutureConverted; }
    Currency FutureNonConvertIRA() const { return FFutureNonConvertIRA; }
    Currency FutureNonConvertIRAAfterTax() const { return FFutureNonConvertIRAAfterTax; }
    Currency FutureNonConvertNonQual() const { return FFutureNonConvertNonQual; }
    Currency FutureNonConvertTaxes() const { return FFutureNonConvertTaxes; }
    Currency FutureConvertRoth() const { return FFutureConvertRoth; }
    Currency FutureConvertNonQualified() const { return FFutureConvertNonQualified; }
    Currency FutureConvertIRA() const { return FFutureConvertIRA; }
    Currency TotalFutureNonConvert() const { return FTotalFutureNonConvert; }
    int YearsToConvert() const { return FYearsToConvert; }
    Currency TotalIRARMD() const { return FTotalIRARMD; }
    Currency TotalCOnvertedRMD() const { return FTotalConvertedRMD; }
    // The taxation of every conversion, today's and the later years'.
    Currency TotalConvertTaxation() const { return FTotalConvertTaxation; }
    // Some conversion's withheld tax carried the 10% additional tax.
    bool PenaltyCharged() const { return FPenaltyCharged; }
    // The account is used up by the distribution date.
    bool FullyConverted() const;

    // The tax (federal and state, or the flat rate) of a taxable conversion
    // in year index aYearIndex (0 for today).
    Currency ConversionTax(Currency aTaxable, int aYearIndex) const;

private:
    void Reset();
    bool Validate();
    void ProjectMonths(TDateTime aToday);
    void SizeSideAccount();
    void FillResults();

    TDateTime FDOB = 0;
    Currency FIRABalance;
    Currency FNonDeductibleBalance;
    std::uint16_t FBirthYear = 0;

    const TRothFedTaxTable* FFedTaxCalc = nullptr;
    TRothAnalysisTimes FMonths;
    TRothAnalysisTimes FYears;
    QStringList FErrors;
    int FFirstRMDYear = 0;
    int FLastConvertRow = -1;
    bool FPenaltyCharged = false;

    Currency FCurrentNonQualBalance;
    Currency FConvertedNonQualified;
    Currency FConvertedTaxesToday;
    Currency FTotalConvertTaxation;
    Currency FConvertedIRA;
    Currency FConvertedRoth;
    Currency FRothAfterConversion;
    Currency FTotalCurrent;
    Currency FTotalConverted;
    Currency FTotalFutureConverted;
    Currency FFutureNonConvertIRA;
    Currency FFutureNonConvertIRAAfterTax;
    Currency FFutureNonConvertNonQual;
    Currency FFutureNonConvertTaxes;
    Currency FFutureConvertRoth;
    Currency FFutureConvertNonQualified;
    Currency FFutureConvertIRA;
    Currency FTotalFutureNonConvert;
    int FYearsToConvert = 0;
    Currency FTotalIRARMD;
    Currency FTotalConvertedRMD;
};
