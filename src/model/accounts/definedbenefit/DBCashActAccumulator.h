#pragma once

// The accumulator of a defined-benefit plan's cash-balance account: pay
// credits by one of thirteen contribution methods for the employee and the
// employer, when they start and stop, and interest credited as the base
// accumulator does or accrued yearly or quarterly on the balances of a year
// earlier.

#include "model/accounts/EEContrib.h"
#include "model/accounts/accumulation/ActAccumulator.h"

#include <functional>
#include <memory>

class TEEContrib;

ZARQ_ENUM(TCashActContribMethod,
    cacmNone, cacmPercent, cacmDollar, cacmTieredAgePercent, cacmTieredYOSPercent, cacmDollarPercent,
    cacmPercentAboveSSWB, cacmERMatch, cacmTieredIncome, cacmTieredYOSIncome, cacmEmploymentDate,
    cacmEmploymentAge, cacmMTDSalaryTiers)

ZARQ_ENUM(TDBCashActContribStopMethod,
    cacsmRetirement, cacsmCustomDate, cacsmSeparation)

ZARQ_ENUM(TDBCashActInterestAccrueMethod,
    caicmNormal, caicmAnnual, caicmQuarterly)

inline constexpr TEnumSet<TCashActContribMethod> CASH_ACT_CONTRIB_METHOD_USES_AGE{cacmTieredAgePercent};
inline constexpr TEnumSet<TCashActContribMethod> CASH_ACT_CONTRIB_METHOD_USES_YOS{cacmTieredYOSPercent,
                                                                                  cacmTieredYOSIncome};

using TAccumBeforeDateEvent = std::function<void(TBaseActAccumulator& aSender, TAccumDate* aDate)>;

class TDBCashActContrib
{
public:
    explicit TDBCashActContrib(TRetireAccount* aParentAct);
    virtual ~TDBCashActContrib() = default;
    TDBCashActContrib(const TDBCashActContrib&) = delete;
    TDBCashActContrib& operator=(const TDBCashActContrib&) = delete;

    void Clear();
    virtual void Assign(const TDBCashActContrib& aItem);
    void Initialize() {}
    // Raises the dollar amount at the set paycheck of each year after the first date.
    void CheckIncContrib(const TAccumDate& aAccumDate);

    TRetireAccount* ParentAct() const { return FParentAct; }
    double Percent = 0;
    Currency Dollar() const { return FDollar; }
    void SetDollar(Currency aValue);
    double AnnualDollarContribInc = 0;
    int AnnualDollarContribIncCheckNo = 0;
    TCashActContribMethod ContribMethod = cacmNone;
    TEEContribTierConfig& TierConfig() { return *FTierConfig; }
    TEEContribTierItems& Tiers() { return *FTiers; }
    const TEEContribTierItems& Tiers() const { return *FTiers; }
    TEEContribYOSIncomeTiers& YOSIncomeTiers() { return *FYOSIncomeTiers; }
    const TEEContribYOSIncomeTiers& YOSIncomeTiers() const { return *FYOSIncomeTiers; }
    Currency Balance;
    Currency PercentDollarOffset;

private:
    TRetireAccount* FParentAct;
    Currency FDollar;
    std::unique_ptr<TEEContribTierConfig> FTierConfig;
    std::unique_ptr<TEEContribTierItems> FTiers;
    std::unique_ptr<TEEContribYOSIncomeTiers> FYOSIncomeTiers;
};

class TDBEECashActContrib : public TDBCashActContrib
{
public:
    using TDBCashActContrib::TDBCashActContrib;
    void Assign(const TDBCashActContrib& aItem) override;
    // Takes over a plan's employee pre-tax rule.
    void AssignPlanContrib(const TEEContrib& aContrib);
    bool RateChanges = false;
};

class TDBERCashActContrib : public TDBCashActContrib
{
public:
    using TDBCashActContrib::TDBCashActContrib;
    void Assign(const TDBCashActContrib& aItem) override;
    double ERMatchPercent = 0;
    double ERMaxMatchPercent = 0;
};

class TDBCashActAccumulator : public TBaseActAccumulator
{
public:
    TDBCashActAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits);
    static QString ClassName() { return QStringLiteral("TDBCashActAccumulator"); }

    void Assign(const TDBCashActAccumulator& aItem);
    void Initialize(TDateTime aBalanceDate) override;
    void InitForDate(TAccumDate& aAccumDate) override;

    // The start of contributions (and of the run) for a balance date.
    TDateTime CalcInitialDate(TDateTime aBalanceDate) const;
    // A rule's contribution for a date by its method.
    Currency GetContrib(const TAccumDate& aAccumDate, const TDBCashActContrib& aRule) const;

    bool UsePaycheckValues = false;
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    bool PayPerYearSet() const { return FPayPerYearSet; }
    // The rules as set; a run works on copies so a yearly increase never compounds across runs.
    TDBEECashActContrib& EEContrib() { return FEEContribRule; }
    TDBERCashActContrib& ERContrib() { return FERContribRule; }
    // The rules the current run uses.
    const TDBEECashActContrib& RunEEContrib() const { return FRunEE; }
    const TDBERCashActContrib& RunERContrib() const { return FRunER; }
    int StartMonthsBeforeRetire = 0;
    int StartMonthsFromNow = 0;
    TDateTime StartDate = 0;
    TDBCashActContribStopMethod ContribsStopMethod = cacsmRetirement;
    TDateTime CustomContribStopDate = 0;
    TDBCashActInterestAccrueMethod InterestAccrueMethod = caicmNormal;
    int InterestAccrueMonth = 12;
    int StartYearsBeforeRetire = 0;
    int FundClassID = -1;
    TDateTime ContribEndDate() const { return FContribEndDate; }
    TAccumBeforeDateEvent OnBeforeDate;
    // The separation date of the owning plan account (for cacsmSeparation).
    std::function<TDateTime()> SeparationDate;
    // Interest credit choice and the age and service needs of the cash account.
    TInterestCredit ActInterestCredit = icEachDeposit;
    bool ActRequiresAge = false;
    bool ActRequiresYOS = false;

protected:
    Currency GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps) override;
    Currency GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                          Currency aAnnualSalaryLimit, Currency aActBalance) override;
    Currency GetEEInterest(const TAccumDate& aAccumDate) override;
    Currency GetERInterest(const TAccumDate& aAccumDate) override;
    Currency GetInterest(const TAccumDate& aAccumDate, bool aDepositInterest) override;

private:
    enum TPool { poolEE, poolER, poolGeneral };
    Currency AccruedInterest(const TAccumDate& aAccumDate, TPool aPool) const;

    int FPayPerYear = 0;
    bool FPayPerYearSet = false;
    TDBEECashActContrib FEEContribRule;
    TDBERCashActContrib FERContribRule;
    TDBEECashActContrib FRunEE;
    TDBERCashActContrib FRunER;
    TDateTime FContribEndDate = 0;
    bool FHasOnBeforeDateEvent = false;
};
