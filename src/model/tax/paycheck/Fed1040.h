#pragma once

// The federal 1040 estimate of the running tax year: six returns, one per
// paycheck variant, each over the client's and the spouse's paycheck of that
// variant, with the inputs all variants share, and two solvers that change
// the client's W-4 values until the refund reaches a wanted amount.

#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Currency.h"
#include "model/tax/paycheck/PaycheckTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TPaycheck;
class TPaycheckYTDValues;
class TPayIncomeEvents;
class TTaxedPaycheck;
class TTaxedPaycheckTiers;
class TSummerPay;
class TFed1040Calcs;

ZARQ_ENUM(TFed1040BracketInfo, fbiNetTaxable, fbiTaxDue, fbiTaxBracket, fbiTaxBracketTaxes)

// The client's six paychecks, then the spouse's.
using TPaycheckCalcs = std::array<std::array<TPaycheck*, PaycheckIllustrationTypeCount>, 2>;
using TGetActiveScenario =
    std::function<void(TPaycheckIllustrationType aCurrentScenario, TPaycheckIllustrationType& aScenario)>;

// A group of money inputs; a change of more than a cent calls OnChanged.
class TFed1040Inputs
{
public:
    std::function<void()> OnChanged;

protected:
    void SetMoney(Currency& aField, Currency aValue);
};

#define ZARQ_1040_MONEY(Name)                                                                                    \
public:                                                                                                         \
    Currency Name() const { return F##Name; }                                                                   \
    void Set##Name(Currency aValue) { SetMoney(F##Name, aValue); }                                              \
                                                                                                                \
private:                                                                                                        \
    Currency F##Name;

class TAdjToIncome : public TFed1040Inputs
{
    ZARQ_1040_MONEY(StudentLoan)
    ZARQ_1040_MONEY(MSA)
    ZARQ_1040_MONEY(QualfiedPlans)
    ZARQ_1040_MONEY(Alimony)
    ZARQ_1040_MONEY(SelfEmployIns)
    ZARQ_1040_MONEY(EarlyWIthdrawlPenalty)
    ZARQ_1040_MONEY(SelfEmployTax)
    ZARQ_1040_MONEY(IRA)
    ZARQ_1040_MONEY(MovingExpense)
    ZARQ_1040_MONEY(TeacherJobExpenses)
public:
    Currency Total() const;
};

class TFedAddIncome : public TFed1040Inputs
{
    ZARQ_1040_MONEY(Business)
    ZARQ_1040_MONEY(Other)
    ZARQ_1040_MONEY(IRADist)
    ZARQ_1040_MONEY(Interest)
    ZARQ_1040_MONEY(CapitalGains)
    ZARQ_1040_MONEY(PensionDist)
    ZARQ_1040_MONEY(Alimony)
    ZARQ_1040_MONEY(Unreported)
    ZARQ_1040_MONEY(Refunds)
    ZARQ_1040_MONEY(Dividend)
    ZARQ_1040_MONEY(Rents)
public:
    Currency Total() const;
};

class TFedSchedA : public TFed1040Inputs
{
    ZARQ_1040_MONEY(RealEstateTaxes)
    ZARQ_1040_MONEY(Theft)
    ZARQ_1040_MONEY(OtherTaxes)
    ZARQ_1040_MONEY(JobExpenses)
    ZARQ_1040_MONEY(Points)
    ZARQ_1040_MONEY(OtherInterest)
    ZARQ_1040_MONEY(OtherDeductions)
    ZARQ_1040_MONEY(Interest)
    ZARQ_1040_MONEY(MedicalDental)
    ZARQ_1040_MONEY(Mortgage)
    ZARQ_1040_MONEY(Charity)
    ZARQ_1040_MONEY(OtherMortgage)
public:
    // The larger of the itemised total and the standard deduction of the status
    // in the 1040 table's tax year. State income taxes and real-estate taxes
    // count together up to that year's cap on state and local taxes, which from
    // 2025 shrinks as aMAGI (modified adjusted gross income) rises.
    Currency GetTotalDeductions(const QString& aStatusAbbr, Currency aStateTaxes, Currency aMAGI) const;
};

class TFederalAnnualValues : public TFed1040Inputs
{
    ZARQ_1040_MONEY(Income)
    ZARQ_1040_MONEY(StateTaxes)
    ZARQ_1040_MONEY(FederalTaxes)
public:
    bool Include() const { return FInclude; }
    void SetInclude(bool aValue);

private:
    bool FInclude = false;
};

#undef ZARQ_1040_MONEY

class TFed1040Return
{
public:
    TFed1040Return(TFed1040Calcs& aCalcs, TPaycheck* aClientPaycheck, TPaycheck* aSpousePaycheck,
                   TPaycheckIllustrationType aIT);
    ~TFed1040Return();
    TFed1040Return(const TFed1040Return&) = delete;
    TFed1040Return& operator=(const TFed1040Return&) = delete;

    void Invalidate() { FDirty = true; }
    void Assign(const TFed1040Return& aSource);

    TPaycheckIllustrationType IllType() const { return FIllType; }
    TPaycheck* PrimaryCheck() const { return FClientPaycheck; }
    bool UseYTD() const;
    bool AllowUseYTDOption() const;

    Currency ClientIncome();
    Currency SpouseIncome();
    Currency TotalWages();
    Currency TaxWithheld();
    Currency TaxDue();
    Currency TaxCreditCalc();
    Currency ClientTSA();
    Currency SpouseTSA();
    Currency ClientERTSA();
    Currency SpouseERTSA();
    Currency QualifiedPlanSavingsCredit();
    Currency SchedAStateTaxes();
    Currency SchedATotal();
    // Wages, other income less adjustments: the income the savings credit and
    // the cap on state and local taxes are measured by.
    Currency AdjustedGrossIncome();
    Currency NetTaxable();
    Currency SelfEmploymentTax();
    int TaxYear();
    TPayIncomeEvents& ClientIncomeLog();
    TPayIncomeEvents& SpouseIncomeLog();

    // Left by the last calculation.
    double TaxBracket() const { return FTaxBracket; }
    Currency TaxBracketTaxes() const { return FTaxBracketTaxes; }
    const TTaxedPaycheckTiers& TaxTiers() const { return *FTaxTiers; }
    double MarginalTaxBracket() const;
    Currency GetFedBracketInfo(int aInfoType);

    // Negative: the amount owed.
    Currency Refund();
    // Changes the client's W-4 values so that the refund comes close to aTarget.
    void SetRefund(Currency aTarget);
    // Turns an expected refund into pay on the client's paycheck, keeping its
    // take-home pay at aNetPay.
    void FactorRefund(Currency aNetPay);
    // True when the last solver stopped on its round limit.
    bool SolverHitLimit() const { return FSolverHitLimit; }

    static constexpr int MaxWidenRounds = 5;
    static constexpr int MaxBisectRounds = 100;
    static constexpr int MaxAllowanceRounds = 100;

private:
    void EnsureCalculated();
    void Calculate();
    // aFICAWages: the person's Social Security and Medicare wages of the year
    // before the check, grown by the checks added.
    void AddCheck(TClientSpouse aPerson, TPaycheck& aCheck, Currency& aContribBase, Currency& aFICAWages);
    void AddSummerChecks(TClientSpouse aPerson, TPaycheck& aCheck, Currency aAccum, const TSummerPay& aSettings,
                         Currency& aContribBase, Currency& aFICAWages);
    void AddPerson(TClientSpouse aPerson, TPaycheck& aCheck, Currency& aContribBase);
    Currency& PersonIncome(TClientSpouse p) { return p == csSpouse ? FSpouseIncome : FClientIncome; }
    Currency& PersonTSA(TClientSpouse p) { return p == csSpouse ? FSpouseTSA : FClientTSA; }
    Currency& PersonERTSA(TClientSpouse p) { return p == csSpouse ? FSpouseERTSA : FClientERTSA; }
    TPayIncomeEvents& PersonLog(TClientSpouse p) { return p == csSpouse ? *FSpouseIncomeLog : *FClientIncomeLog; }

    TFed1040Calcs& FFedCalcs;
    double FTaxBracket = 0;
    Currency FTaxBracketTaxes;
    std::unique_ptr<TTaxedPaycheckTiers> FTaxTiers;
    std::unique_ptr<TTaxedPaycheck> FFederal1040Taxes;
    TPaycheckIllustrationType FIllType;
    bool FDirty = true;
    TPaycheck* FClientPaycheck;
    TPaycheck* FSpousePaycheck;
    bool FCalculating = false;
    bool FSolverHitLimit = false;
    Currency FClientIncome;
    Currency FSpouseIncome;
    std::unique_ptr<TPayIncomeEvents> FClientIncomeLog;
    std::unique_ptr<TPayIncomeEvents> FSpouseIncomeLog;
    Currency FTaxWithheld;
    Currency FTaxDue;
    Currency FTaxCreditCalc;
    Currency FStateTaxWithheld;
    Currency FSpouseERTSA;
    Currency FSpouseTSA;
    Currency FClientERTSA;
    Currency FClientTSA;
    Currency FLowIncomeTaxCredit;
    Currency FSchedAStateTaxes;
    Currency FSelfEmploymentTax;
    int FTaxYear = 0;
    // Contributions the savings credit counts, per person.
    Currency FClientCreditBase;
    Currency FSpouseCreditBase;
};

class TFed1040Calcs
{
public:
    explicit TFed1040Calcs(const TPaycheckCalcs& aPaychecks);
    ~TFed1040Calcs();
    TFed1040Calcs(const TFed1040Calcs&) = delete;
    TFed1040Calcs& operator=(const TFed1040Calcs&) = delete;

    TFed1040Return& GetReturn(TPaycheckIllustrationType aIndex) const { return *FReturns[aIndex]; }
    TFed1040Return& Current() const { return GetReturn(pitCurrent); }
    TFed1040Return& Maximum() const { return GetReturn(pitMaximum); }
    TFed1040Return& Proposed1() const { return GetReturn(pitProposed1); }
    TFed1040Return& Proposed2() const { return GetReturn(pitProposed2); }
    TFed1040Return& WholeYear() const { return GetReturn(pitWholeYear); }
    TFed1040Return& PartialYear() const { return GetReturn(pitPartialYear); }
    TPaycheckYTDValues& GetYTDValues(TClientSpouse aIndex) const;
    void Invalidate();

    bool IncludeSpousePaycheck() const { return FIncludeSpousePaycheck; }
    void SetIncludeSpousePaycheck(bool aValue);
    const QString& FedStatusAbbr() const { return FFedStatusAbbr; }
    void SetFedStatusAbbr(const QString& aValue);
    QString FedStatusName() const;
    bool UseYTD() const { return FUseYTD; }
    void SetUseYTD(bool aValue);
    Currency QuarterlyPayments() const { return FQuarterlyPayments; }
    void SetQuarterlyPayments(Currency aValue);
    Currency TaxCreditLimited() const { return FTaxCreditLimited; }
    void SetTaxCreditLimited(Currency aValue);
    Currency TaxCreditUnLimited() const { return FTaxCreditUnLimited; }
    void SetTaxCreditUnLimited(Currency aValue);
    TClientSpouse HighCS() const { return FIncludeSpousePaycheck ? csSpouse : csClient; }
    bool HasYTDValues() const;

    TAdjToIncome& AdjIncome() { return FAdjIncome; }
    TFedAddIncome& AddIncome() { return FAddIncome; }
    TFedSchedA& ScheduleA() { return FScheduleA; }
    TFederalAnnualValues& ClientAnnual() { return FClientAnnual; }
    TFederalAnnualValues& SpouseAnnual() { return FSpouseAnnual; }
    TPaycheckYTDValues& ClientYTDValues() const { return *FClientYTDValues; }
    TPaycheckYTDValues& SpouseYTDValues() const { return *FSpouseYTDValues; }
    TGetActiveScenario OnGetActiveScenario;

private:
    bool FIncludeSpousePaycheck = false;
    QString FFedStatusAbbr;
    TAdjToIncome FAdjIncome;
    TFedAddIncome FAddIncome;
    TFedSchedA FScheduleA;
    TFederalAnnualValues FSpouseAnnual;
    TFederalAnnualValues FClientAnnual;
    bool FUseYTD = false;
    std::unique_ptr<TPaycheckYTDValues> FClientYTDValues;
    std::unique_ptr<TPaycheckYTDValues> FSpouseYTDValues;
    Currency FQuarterlyPayments;
    Currency FTaxCreditLimited;
    Currency FTaxCreditUnLimited;
    std::array<std::unique_ptr<TFed1040Return>, PaycheckIllustrationTypeCount> FReturns;
};
