#pragma once

// Inputs of the 403(b) / 457(b) maximum allowable contribution calculation and
// the values derived from them, plus the client's year-by-year 457 history from
// which the unused 457 amounts of prior years come.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/EmploymentHistory.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TRetireActMgr;
class TRetirePerson;

enum class TWorkStatus { wsFullTime, wsPartTime };
enum class TMatureSaverAppliedTo { msatNone, msat403b, msat457, msatBoth };
enum class TMEACalcType { mct403b, mct457, mctBoth };

class TMEAInputClass
{
public:
    using TNotifyEvent = std::function<void(TMEAInputClass& aSender)>;

    TMEAInputClass();
    ~TMEAInputClass();
    TMEAInputClass(const TMEAInputClass&) = delete;
    TMEAInputClass& operator=(const TMEAInputClass&) = delete;

    TNotifyEvent OnChanged;

    // Bulk updates: derived values and the change event settle once at the end.
    bool Initializing() const { return FInitializing > 0; }
    void SetInitializing(bool aValue);
    void Changed();

    TDateTime DOB() const { return FDOB; }
    void SetDOB(TDateTime aValue);
    int BirthYear() const { return FBirthYear; }
    int NormalRetireAge() const { return FNormalRetireAge; }
    void SetNormalRetireAge(int aValue);
    int MEAYear() const { return FMEAYear; }
    void SetMEAYear(int aValue);
    TDateTime DOE() const { return FDOE; }
    void SetDOE(TDateTime aValue);
    TWorkStatus WorkStatus() const { return FWorkStatus; }
    void SetWorkStatus(TWorkStatus aValue);
    // Percent of full time (100 = full time).
    double WorkPercent() const { return FWorkPercent * 100; }
    void SetWorkPercent(double aPercent);
    bool CalcEndOfYearYOS() const { return FCalcEndOfYearYOS; }
    void SetCalcEndOfYearYOS(bool aValue);
    // Years of service at December 31 of the calculation year, 4 decimals.
    double EndOfYearYOS();
    // An entered value: switches the calculation of service off.
    void SetEndOfYearYOS(double aValue);
    TEmploymentHistory& EmplTiers() { return FEmplTiers; }
    // The person model through which the client's retirement plan (its
    // employee rules and the DC plan's employer rules) is reached.
    TRetirePerson& Person() const { return *FPerson; }
    double EmploymentAge() const;

    TMEACalcType CalcType() const { return FCalcType; }
    void SetCalcType(TMEACalcType aValue);
    TMatureSaverAppliedTo MatureSaverAppliedTo() const { return FMSAT; }
    void SetMatureSaverAppliedTo(TMatureSaverAppliedTo aValue);
    bool EmployerNonProfit() const { return FEmployerNonProfit; }
    void SetEmployerNonProfit(bool aValue);
    bool Allows15YearCatchup() const { return FAllows15YearCatchup; }
    void SetAllows15YearCatchup(bool aValue);
    bool EEDoubleUpParticipation() const { return FEEDoubleUpParticipation; }
    void SetEEDoubleUpParticipation(bool aValue);
    bool Four57HasCatchUp() const { return FFour57HasCatchUp; }
    void SetFour57HasCatchUp(bool aValue);
    bool IncludeBenefitPackageAsIncome() const { return FIncludeBenefitPackageAsIncome; }
    void SetIncludeBenefitPackageAsIncome(bool aValue);
    bool EmployerContribsExcessFring() const { return FEmployerContribsExcessFring; }
    // False also clears the fringe amount.
    void SetEmployerContribsExcessFring(bool aValue);

    Currency AnnualGrossComp() const { return FAnnualGrossComp; }
    void SetAnnualGrossComp(Currency aValue);
    Currency BenePkgValue() const { return FBenePackageValue; }
    void SetBenePkgValue(Currency aValue);
    Currency Unused457Contribs() const { return FUnused457Contribs; }
    void SetUnused457Contribs(Currency aValue);
    Currency PreTaxDollarsToBuyYOS() const { return FPreTaxDollarsToBuyYOS; }
    void SetPreTaxDollarsToBuyYOS(Currency aValue);
    Currency OwnerDCContrib() const { return FOwnerDCContrib; }
    void SetOwnerDCContrib(Currency aValue);
    Currency Excess402gContrib() const { return FExcess402gContrib; }
    void SetExcess402gContrib(Currency aValue);
    Currency ExcessFringeToTSA() const { return FExcessFringeToTSA; }
    void SetExcessFringeToTSA(Currency aValue);
    Currency EEThisYear403b() const { return FEEThisYear403b; }
    void SetEEThisYear403b(Currency aValue);
    Currency EEThisYear401k() const { return FEEThisYear401k; }
    void SetEEThisYear401k(Currency aValue);
    Currency EEThisYear457() const { return FEEThisYear457; }
    void SetEEThisYear457(Currency aValue);
    Currency EEThisYearOther() const { return FEEThisYearOther; }
    void SetEEThisYearOther(Currency aValue);
    Currency ERThisYear403b() const { return FERThisYear403b; }
    void SetERThisYear403b(Currency aValue);
    Currency ERThisYear457() const { return FERThisYear457; }
    void SetERThisYear457(Currency aValue);
    Currency TtlEEPriorOp403b() const { return FTtlEEPriorOp403b; }
    void SetTtlEEPriorOp403b(Currency aValue);
    Currency TtlEEPrior401k() const { return FTtlEEPrior401k; }
    void SetTtlEEPrior401k(Currency aValue);

    // Age at December 31 of the calculation year (30/360 years).
    double CurrAge();
    int RetireYear();
    // Retirement year less the current calendar year.
    int YearsUntilRetire();

    int DoubleUpFirstYear() const { return FBirthYear + FNormalRetireAge - 3; }
    bool Within3YearsOfNormalRetire() const;
    // "2022-2024".
    QString Four57DoubleUpYears() const;

private:
    void Recalculate();
    void SetMoney(Currency& aField, Currency aValue);
    template <typename T>
    void SetPlain(T& aField, T aValue)
    {
        if (aField != aValue) {
            aField = aValue;
            Changed();
        }
    }

    TEmploymentHistory FEmplTiers;
    std::unique_ptr<TRetireActMgr> FActMgr;
    std::unique_ptr<TRetirePerson> FPerson;
    int FInitializing = 0;
    bool FDirty = true;
    int FRetireYear = 0;
    double FCurrAge = 0;
    int FYearsUntilRetireCalc = 0;
    double FEndOfYearYOS = 0;
    bool FCalcEndOfYearYOS = false;

    TDateTime FDOB = 0;
    int FBirthYear = 0;
    TDateTime FDOE = 0;
    int FNormalRetireAge = 0;
    int FMEAYear = 0;
    TWorkStatus FWorkStatus = TWorkStatus::wsFullTime;
    double FWorkPercent = 0;
    TMEACalcType FCalcType = TMEACalcType::mct403b;
    TMatureSaverAppliedTo FMSAT = TMatureSaverAppliedTo::msat403b;
    bool FEmployerNonProfit = false;
    bool FAllows15YearCatchup = false;
    bool FEEDoubleUpParticipation = false;
    bool FFour57HasCatchUp = false;
    bool FIncludeBenefitPackageAsIncome = false;
    bool FEmployerContribsExcessFring = false;

    Currency FAnnualGrossComp;
    Currency FBenePackageValue;
    Currency FUnused457Contribs;
    Currency FPreTaxDollarsToBuyYOS;
    Currency FOwnerDCContrib;
    Currency FExcess402gContrib;
    Currency FExcessFringeToTSA;
    Currency FEEThisYear403b;
    Currency FEEThisYear401k;
    Currency FEEThisYear457;
    Currency FEEThisYearOther;
    Currency FERThisYear403b;
    Currency FERThisYear457;
    Currency FTtlEEPriorOp403b;
    Currency FTtlEEPrior401k;
};

// One calendar year of a client's 457 contributions.
class TMEA457HistoricComp
{
public:
    TMEA457HistoricComp(int aYear, double aLimit, double aComp, double aContrib)
        : FYear(aYear), FComp(aComp), FLimit(aLimit), FContrib(aContrib) {}

    int Year() const { return FYear; }
    void SetYear(int aValue) { FYear = aValue; }
    // Meaningful for years up to 2001 only, when the limit was also a share of pay.
    double Comp() const { return FComp; }
    void SetComp(double aValue) { FComp = aValue; }
    double Contrib() const { return FContrib; }
    void SetContrib(double aValue) { FContrib = aValue; }
    double Limit() const { return FLimit; }
    // Whole dollars of the year's limit left unused.
    double Unused() const;

private:
    int FYear;
    double FComp;
    double FLimit;
    double FContrib;
};

class TMEA457HistoricComps
{
public:
    using TNotifyEvent = std::function<void()>;
    // The 457 basic limit of a year in dollars; the shipped table unless a test
    // hands another.
    using TLimitOf = std::function<double(int aYear)>;

    explicit TMEA457HistoricComps(TLimitOf aLimitOf = {});

    TNotifyEvent OnChanged;

    TMEA457HistoricComp& Add(int aYear, double aLimit, double aComp, double aContrib);
    int IndexOfYear(int aYear) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TMEA457HistoricComp& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

    int Firstyear() const { return FFirstYear; }
    // Never before 1997, the first year the history holds.
    void SetFirstyear(int aValue);
    int MEACalcyear() const { return FMEACalcYear; }
    void SetMEACalcyear(int aValue) { FMEACalcYear = aValue; }

    // One item a year from the first year through the calculation year, ascending.
    void CheckYearList();
    double TotalUnusedContrib() const;

    // Name=value lines: "Comp<year>" (before 2002) and "Year<year>".
    void LoadFromText(int aFirstYear, int aMEACalcYear, const QString& aText);
    QString SaveToText() const;

private:
    void DoChanged();

    TLimitOf FLimitOf;
    int FFirstYear = 0;
    int FMEACalcYear = 0;
    std::vector<std::unique_ptr<TMEA457HistoricComp>> FItems;
};

// The 457(b) basic dollar limit of a year in dollars: 457(e)(15) before 2002,
// the 402(g) limit after.
double Four57BasicLimit(int aYear);

// The employer's contribution this year to one plan, as the adviser enters it.
// On a matching basis: a percent of the employee's own dollars, capped at a
// percent of pay. Otherwise annual dollars, kept in step with their percent of pay.
struct TMEAEmployerContrib
{
    bool Matched = false;
    // Matching percent, or annual dollars.
    double First = 0;
    // Maximum percent of pay, or percent of pay.
    double Second = 0;

    // The employer's dollars of the year. Off a matching basis a percent of
    // pay that no longer gives the annual dollars (by a cent or more) rewrites
    // them first; the answer says whether it did.
    Currency Amount(Currency aGrossComp, Currency aEEDollars, bool* aFirstRewritten = nullptr);
    // The percent of pay the annual dollars make, 0 without pay.
    static double PercentOfPay(double aDollars, Currency aGrossComp);
};
