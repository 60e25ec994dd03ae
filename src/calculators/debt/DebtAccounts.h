#pragma once

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <memory>
#include <vector>

// The schedules the Debt Analyzer compares: the monthly payoff of a consumer
// debt, the repayments of a loan taken from the plan account, the plan
// account's deposit records and the recommended actions. Money is held as
// dollars in doubles, rounded to cents after each step.

ZARQ_DECLARE_EXCEPTION(EDebtScheduleError, Exception)

// Stored by ordinal in LoanActInfo: keep the order.
enum TDebtAccountType {
    datCreditUnion,
    datAutomobiel,
    datDeptStore,
    datDiscover,
    datFinanceCompany,
    datMasterCard,
    datVisa,
    datAmEx,
    datOther,
    datStudentLoan
};
inline constexpr int DebtAccountTypeCount = 10;
QString DebtAccountTypeName(TDebtAccountType aType);

// Cents, halves to even.
double DebtRound(double aValue);
// (1 + rate/100)^(1/365): one day's growth at an effective annual rate.
double DailyFactor(double aAnnualRate);
// The monthly rate of an annual percentage rate (percent): the rate / 12.
double MonthlyLoanRate(double aAnnualRate);
// Growth of aBalance over the whole days from aFrom to aTo, rounded to cents.
double GrowOverDays(double aBalance, double aDailyFactor, TDateTime aFrom, TDateTime aTo);

struct TDebtActMonth
{
    double Balance = 0;
    double Payment = 0;
    double InterestPaid = 0;
    TDateTime Date = 0;
    bool TransferMonth = false;
    double EffectiveBalance() const { return TransferMonth ? 0 : Balance; }
};

class TDebtActMonths
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TDebtActMonth& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDebtActMonth& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TDateTime aDate, double aPayment, double aBalance, double aInterest);
    void Clear() { FItems.clear(); }
    // -1 outside the schedule; raises EDebtScheduleError for a date inside it that is no record's.
    int IndexOfDate(TDateTime aDate) const;
    double BalanceForDate(TDateTime aDate) const;

private:
    std::vector<TDebtActMonth> FItems;
};

class TDebtAccount
{
public:
    TDebtAccount(bool aTrackPayments, TDebtAccountType aType, double aBalance, double aRate, double aPayment);

    void AssignValues(TDebtAccountType aType, double aBalance, double aRate, double aPayment);

    TDateTime StartDate() const { return FStartDate; }
    double InterestPaid() const { return FInterestPaid; }
    bool TrackPayments() const { return FTrackPayments; }
    double LoanRate() const { return FLoanRate; }
    double Balance() const { return FBalance; }
    double Payment() const { return FPayment; }
    TDebtAccountType ActType() const { return FActType; }
    TDebtActMonths& Months() { return FMonths; }
    const TDebtActMonths& Months() const { return FMonths; }
    // -1: never paid off.
    double NumPayments() const { return FNumPayments; }
    double NumYears() const { return FNumPayments / 12; }
    // -1 while the debt is among the plan's active debts.
    TDateTime DeactivationMonth = -1;
    TDateTime EndDate() const { return FEndDate; }
    QString ActName() const { return DebtAccountTypeName(FActType); }
    bool PaysOff() const { return FNumPayments >= 0; }

    double BalanceByDate(TDateTime aDate) const;
    double GetInterestThroughDate(TDateTime aDate) const;
    double GetInterestThroughMonth(int aCount) const;
    QString CommaText() const;

    // Payments after which a debt counts as never paid off.
    static constexpr int MaxPayments = 500;

private:
    void CalcSchedule();

    TDateTime FStartDate = 0;
    double FInterestPaid = 0;
    bool FTrackPayments = true;
    double FLoanRate = 0;
    double FBalance = 0;
    double FPayment = 0;
    TDebtAccountType FActType = datOther;
    TDebtActMonths FMonths;
    double FNumPayments = -1;
    TDateTime FEndDate = 0;
};

class TDebtAccounts
{
public:
    virtual ~TDebtAccounts() = default;
    int Count() const { return static_cast<int>(FItems.size()); }
    TDebtAccount& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDebtAccount& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TDebtAccount& Add(TDebtAccountType aType, double aBalance, double aRate, double aPayment);
    void Assign(const TDebtAccounts& aList);
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    // Reorders by a key, smallest first; equal keys keep their order.
    template <typename Key> void SortBy(Key aKey);

    virtual TDateTime MaxDate() const;
    virtual double TotalInterest() const;
    virtual double GetTotalMonthlyDebt(TDateTime aDate) const;
    double TotalDebt() const;
    double TotalPayment() const;
    int ActiveCount() const;

private:
    std::vector<std::unique_ptr<TDebtAccount>> FItems;
};

template <typename Key> void TDebtAccounts::SortBy(Key aKey)
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [&](const auto& a, const auto& b) { return aKey(*a) < aKey(*b); });
}

struct TTSALoanPayment
{
    double Balance = 0;
    double Payment = 0;
    TDateTime Date = 0;
    double Interest = 0;
};

class TTSALoanPayments
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTSALoanPayment& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TDateTime aDate, double aBalance, double aInterest, double aPayment);
    void Clear() { FItems.clear(); }

private:
    std::vector<TTSALoanPayment> FItems;
};

class TTSALoan
{
public:
    TTSALoan(TDateTime aStartDate, int aYearCount, int aPayPerYear, double aLoanBalance, double aRate);

    double EffectiveRate() const { return FEffectiveRate; }
    int PayPerYear() const { return FPayPerYear; }
    double Payment() const { return FPayment; }
    double Rate() const { return FRate; }
    TDateTime StartDate() const { return FStartDate; }
    TDateTime EndDate() const { return FEndDate; }
    double LoanBalance() const { return FLoanBalance; }
    int YearCount() const { return FYearCount; }
    const TTSALoanPayments& Payments() const { return FPayments; }
    double TotalPayments() const { return FTotalPayments; }
    double TotalInterest() const { return FTotalPayments - FLoanBalance; }

    double BalanceByDate(TDateTime aDate) const;
    QString CommaText() const;

private:
    void CalcSchedule();

    double FEffectiveRate = 0;
    int FPayPerYear = 1;
    double FPayment = 0;
    double FRate = 0;
    TDateTime FStartDate = 0;
    TDateTime FEndDate = 0;
    double FLoanBalance = 0;
    int FYearCount = 0;
    TTSALoanPayments FPayments;
    double FTotalPayments = 0;
};

class TTSALoans
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    TTSALoan& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TTSALoan& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TTSALoan& Add(std::unique_ptr<TTSALoan> aLoan);
    void Clear() { FItems.clear(); }

    double BalanceForDate(TDateTime aDate) const;
    double AccruedBalance(TDateTime aDate) const;
    bool OpenLoans(TDateTime aDate) const;

private:
    std::vector<std::unique_ptr<TTSALoan>> FItems;
};

struct TTSADeposit
{
    double Balance = 0;
    double Deposit = 0;
    TDateTime Date = 0;
    double Interest = 0;
};

class TTSADeposits
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TTSADeposit& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(TDateTime aDate, double aDeposit, double aInterest, double aBalance);
    void Clear() { FItems.clear(); }
    TDateTime EndDate() const { return FItems.empty() ? 0 : FItems.back().Date; }

private:
    std::vector<TTSADeposit> FItems;
};

struct TLoanAction
{
    QString TimePeriod;
    QString Description;
};

class TLoanActions
{
public:
    int Count() const { return static_cast<int>(FItems.size()); }
    const TLoanAction& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Add(const QString& aTimePeriod, const QString& aDescription) { FItems.push_back({aTimePeriod, aDescription}); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TLoanAction> FItems;
};
