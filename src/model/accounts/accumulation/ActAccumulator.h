#pragma once

// The base of every accumulator: it carries one account's money from its
// balance date to the owner's retirement, one period date at a time, in three
// pools (the opening balance with its earnings, the employee pool and the
// employer pool), and writes one balance row per date to the account.

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <functional>

class TAnnualContribInfo;
class TBaseActAccumulator;
class TPreRetireBalances;
class TRetireAccount;
class TRetireActMgr;
class TRetireActTxs;
class TRetirePersonBase;

namespace AccumMoney {
// A rate times money, to the cent with halves to even. Inline: the payout
// ledgers round every month's interest with it.
inline Currency Cents(long double aValue) { return CentsHalfEven(aValue); }
inline Currency Cents(Currency aMoney, long double aRate) { return Cents(aMoney.ToExtended() * aRate); }
} // namespace AccumMoney

using TOnGetEEContrib = std::function<Currency(TBaseActAccumulator& aSender, TAccumDate& aAccumDate,
                                               Currency aActBalance, Currency aOtherDeps)>;
using TOnGetERContrib =
    std::function<Currency(TBaseActAccumulator& aSender, TAccumDate& aAccumDate, Currency aEEContrib,
                           Currency aERBaseContrib, Currency aAnnualSalaryLimit, Currency aActBalance)>;
// Growth factor (1.05 = 5 %) of the period from aStart to aEnd.
using TRateForPeriodFunc = std::function<double(TDateTime aStart, TDateTime aEnd, TDateTime aRetireDate)>;
using TGetGlidePathRateForPeriod =
    std::function<double(TBaseActAccumulator& aSender, TRetireAccount* aAct, int aGlidePathID, int aDays,
                         TDateTime aEndDate, TDateTime aRetireDate, bool aIsLeapYear)>;
// The account manager's glide-path growth for an account's accumulator; no
// growth without a manager.
TGetGlidePathRateForPeriod GlidePathRORFrom(TRetireActMgr* aMgr);
// Annual fee percent in force at a date.
using TRateForAnnualFee = std::function<double(TDateTime aDate)>;

class TBaseActAccumulator
{
public:
    TBaseActAccumulator(TRetireAccount* aParentAct, TAnnualContribInfo* aContribLimits);
    virtual ~TBaseActAccumulator() = default;
    TBaseActAccumulator(const TBaseActAccumulator&) = delete;
    TBaseActAccumulator& operator=(const TBaseActAccumulator&) = delete;

    static QString ClassName() { return QStringLiteral("TBaseActAccumulator"); }

    // Marks this dirty and copies aItem's state into it.
    void Assign(const TBaseActAccumulator& aItem);
    virtual void AssignTo(TBaseActAccumulator& aItem) const;

    // The run's calls, in this order.
    virtual void Initialize(TDateTime aBalanceDate);
    virtual void InitForDate(TAccumDate& aAccumDate);
    void ProcessDateForLoanPayment(TDateTime aDate, int aPaymentNumber);
    void ProcessDateForEE(TAccumDate& aAccumDate, int aActIdx, int aNumActs, Currency aAnnualSalaryLimit,
                          Currency& aEEDepositsForDate);
    void ProcessDateForER(TAccumDate& aAccumDate, Currency aAnnualSalaryLimit);
    void EndDateProcessing(TAccumDate& aAccumDate, bool aDepositInterest, Currency aAnnualSalaryLimit,
                           TRetireActTxs& aActTxs);
    virtual void Finalize(int aDepPerYear);

    // Sort keys of the run.
    virtual bool RequiresResort() const { return false; }
    virtual int GetEEContribSortOrder(TDateTime aDate) const { return 0; }
    virtual int ERContribSortOrder() const { return 0; }
    virtual int EndDateSortOrder() const { return 0; }

    void SetRateForPeriodFunc(TRateForPeriodFunc aFunc);
    // Daily factors of a yearly percent rate and their powers for every period length.
    static void BuildRateTables(double aROR, TDailyRORs& aDaily, TMonthlyRORs& aPeriods);

    // Properties.
    QString Name() const;
    TPreRetireBalances* AccumValues() const { return FAccumValues; }
    TRetireAccount* ParentAct() const { return FParentAct; }
    TRetirePersonBase* Person() const { return FPerson; }
    TAnnualContribInfo* ContribLimits() const { return FContribLimits; }
    double ROR() const { return FROR; }
    // A change of 0.0001 or less keeps the tables.
    void SetROR(double aValue);
    double DailyROR(bool aLeapYear) const { return FDailyRORs[aLeapYear ? 1 : 0]; }
    double PeriodROR(int aDays, bool aLeapYear) const { return FMonthlyRORs.At(aDays, aLeapYear); }
    double UsedROR() const { return FUsedROR; }
    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue) { FBalance = aValue; }
    Currency EEBalance() const { return FEEBalance; }
    Currency ERBalance() const { return FERBalance; }
    Currency TotalBalance() const { return FBalance + FEEBalance + FERBalance; }
    Currency EEContrib() const { return FEEContrib; }
    Currency ERContrib() const { return FERContrib; }
    Currency InitialAnnualRMD() const { return FInitialAnnualRMD; }
    TDateTime RetireDate() const { return FRetireDate; }
    void SetRetireDate(TDateTime aValue) { FRetireDate = aValue; }
    TDateTime InitialDate() const { return FInitialDate; }
    void SetInitialDate(TDateTime aValue) { FInitialDate = aValue; }
    double AnnualFeePercent() const { return FAnnualFeePercent; }
    void SetAnnualFeePercent(double aValue) { FAnnualFeePercent = aValue; }
    bool HasLoan() const { return FHasLoan; }
    // Repays aPayment on each of the first aPayments dates.
    void SetLoan(bool aHasLoan, int aPayments, Currency aPayment);

    // What a run reads of the accumulator once it is initialized: its
    // settings and what Initialize left, compared whole by a kept run.
    struct TRunStart
    {
        Currency Balance;
        Currency EEBalance;
        Currency ERBalance;
        Currency ActualLoanPayment;
        Currency OngoingLoanPayment;
        int NumLoanPayments = 0;
        double ROR = 0;
        double AnnualFeePercent = 0;
        double MaxYOSRequired = 0;
        TDateTime RetireDate = 0;
        TDateTime InitialDate = 0;
        int GlidePathID = 0;
        TInterestCredit InterestCredit = icEachDeposit;
        bool HasLoan = false;
        bool SSWBRequired = false;
        bool RequiresAge = false;
        bool HasEEContrib = false;
        bool HasERContrib = false;
        bool HasEOYTransfer = false;
        bool HasRetireTransfer = false;
        bool ERMatchHasTrueUp = false;
        bool UseRateOfReturnFunc = false;
        bool UsesGlidePath = false;
        bool ProcessEEContribs = false;
        bool HasInheritedRMDs = false;
        bool operator==(const TRunStart&) const = default;
    };
    // What a run leaves in the accumulator.
    struct TRunEnd
    {
        Currency Balance;
        Currency EEBalance;
        Currency ERBalance;
        Currency EEInterest;
        Currency EEHoldInterest;
        Currency EEContrib;
        Currency ERInterest;
        Currency ERHoldInterest;
        Currency ERContrib;
        Currency HoldInterest;
        Currency ActualLoanPayment;
        Currency InitialAnnualRMD;
        double UsedROR = 0;
        bool HasBaseERActContrib = false;
        bool HasProfitSharing = false;
    };
    TRunStart RunStart() const;
    TRunEnd RunEnd() const;
    void RestoreRunEnd(const TRunEnd& aEnd);

    bool Dirty = true;
    TInterestCredit InterestCredit = icEachDeposit;
    double MaxYOSRequired = 0;
    bool SSWBRequired = false;
    bool RequiresAge = false;
    bool HasEEContrib = false;
    bool HasERContrib = false;
    bool HasEOYTransfer = false;
    bool HasRetireTransfer = false;
    bool ERMatchHasTrueUp = false;
    int GlidePathID = 0;
    TOnGetEEContrib OnGetEEContrib;
    TOnGetERContrib OnGetERContrib;
    TGetGlidePathRateForPeriod OnGetGlidePathROR;

protected:
    virtual Currency GetEEContrib(TAccumDate& aAccumDate, Currency aActBalance, Currency aOtherDeps);
    virtual Currency GetMatchableEEContrib(Currency aEEContrib, TDateTime aDate) { return aEEContrib; }
    virtual Currency GetInheritedRMD(int aCurrentYear, Currency aEOYBalance, Currency aBalance) { return {}; }
    virtual Currency GetBaseERContrib(TDateTime aDate) { return {}; }
    virtual void ProcessEEContrib(Currency aEEContrib) {}
    // The date's own year and quarter fields tell whether the next pay date is in the same period.
    virtual void ApplyERDepositTiming(const TAccumDate& aAccumDate, Currency& aERContrib, Currency aEEContrib) {}
    // Employer money still held when the run ends on a date without a deposit.
    virtual Currency ReleaseHeldERContrib() { return {}; }
    virtual Currency GetProfitSharingContrib(TAccumDate& aAccumDate, Currency aCappedYTDSalary) { return {}; }
    virtual Currency GetERContrib(TAccumDate& aAccumDate, Currency aEEContrib, Currency aERBaseContrib,
                                  Currency aAnnualSalaryLimit, Currency aActBalance);
    virtual TDateTime GetEmploymentDate() const { return 0; }
    virtual double GetAnnualFeePercent(TDateTime aDate) const { return FAnnualFeePercent; }
    virtual void ProcessTransfers(TAccumDate& aAccumDate, TRetireActTxs& aActTxs, TRetireActTxs& aNewTxs) {}
    // The interest of one pool for the period, credited or held by the crediting rule.
    Currency GetPoolInterest(const TAccumDate& aAccumDate, Currency aPoolBalance, Currency& aHeldInterest) const;
    virtual Currency GetEEInterest(const TAccumDate& aAccumDate);
    virtual Currency GetERInterest(const TAccumDate& aAccumDate);
    virtual Currency GetInterest(const TAccumDate& aAccumDate, bool aDepositInterest);
    virtual Currency GetERMatchTrueUp(int aYear, Currency aYTDEEContrib, Currency aYTDERContrib, Currency aYTDSalary)
    {
        return {};
    }

    void CalcRateTables();
    void CalcUsedROR(const TAccumDate& aAccumDate);

    TDailyRORs FDailyRORs{1.0, 1.0};
    TMonthlyRORs FMonthlyRORs;
    double FROR = -1;
    TPreRetireBalances* FAccumValues;
    Currency FEEInterest;
    Currency FEEHoldInterest;
    Currency FEEContrib;
    Currency FERInterest;
    Currency FERHoldInterest;
    Currency FERContrib;
    Currency FHoldInterest;
    TDateTime FRetireDate = 0;
    TDateTime FInitialDate = 0;
    Currency FInitialAnnualRMD;
    TRateForPeriodFunc FRateForPeriodFunc;
    bool FUseRateOfReturnFunc = false;
    TRetireAccount* FParentAct;
    Currency FBalance;
    bool FUsesGlidePath = false;
    TRetirePersonBase* FPerson;
    bool FHasLoan = false;
    int FNumLoanPayments = 0;
    Currency FOngoingLoanPayment;
    Currency FActualLoanPayment;
    TAnnualContribInfo* FContribLimits;
    bool FHasBaseERActContrib = false;
    bool FHasProfitSharing = false;
    double FAnnualFeePercent = 0;
    bool FProcessEEContribs = false;
    bool FHasInhertiedRMDs = false;
    Currency FEEBalance;
    Currency FERBalance;
    double FUsedROR = 0;
};
