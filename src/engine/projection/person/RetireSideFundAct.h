#pragma once

// The side fund of an analysis: the holding account for income the other
// accounts paid beyond the monthly need. It grows at its own rate (or a glide
// path's retirement rate), is drawn first when later months fall short and can
// be hit by the market-hit event. It records every deposit by account for the
// period tables; under "side fund for the year" this year's deposits can be
// drawn back during the year and what is left of them at year end goes back
// to the accounts as ignored income.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActDistOptions.h"

#include <array>
#include <vector>

struct TSideFundActDep
{
    TDateTime Date = 0;
    TRetireAccount* Act = nullptr;
    Currency Deposit;
    TRetireAccountRequestType RequestType = rartRequired;

    void AddDeposit(Currency aDeposit) { Deposit += aDeposit; }
};

// Every deposit of the projection, in date order (whole days; a day's entries
// in the order they were made), for the lookups.
class TSideFundActDeps
{
public:
    // Adds to the deposit of the same date, account and request type, or inserts one.
    TSideFundActDep& Add(TDateTime aDate, TRetireAccount* aAct, TRetireAccountRequestType aRequestType,
                         Currency aDeposit);
    TSideFundActDep* GetIndexOf(TDateTime aDate, const TRetireAccount* aAct, TRetireAccountRequestType aRequestType);
    Currency DepositByDate(TDateTime aDate) const;
    // The deposits of aAct dated within [aFrom, aTo] (whole days) whose request type passes the filter.
    Currency SumForAct(const TRetireAccount* aAct, int aFrom, int aTo, TRetireAccountRequestTypeSet aInclude,
                       TRetireAccountRequestTypeSet aExclude) const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    const TSideFundActDep& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    // Just past the last entry of whole day aDay or earlier.
    std::vector<TSideFundActDep>::iterator DayEnd(int aDay);
    // The entry of aDate, account and type among the day's entries ending at aDayEnd.
    TSideFundActDep* FindInDay(std::vector<TSideFundActDep>::iterator aDayEnd, TDateTime aDate,
                               const TRetireAccount* aAct, TRetireAccountRequestType aRequestType);

    std::vector<TSideFundActDep> FItems;
};

struct TSideFundCurrYearActDeposit
{
    TDateTime Date = 0;
    TRetireAccount* Act = nullptr;
    // What is left of the deposit, in money of the deposit date.
    Currency DepositOnDate;
    TRetireAccountRequestType RequestType = rartRequired;
};

// This year's deposits, in date order (whole days).
class TSideFundCurrYearActDeposits
{
public:
    // Adds to the entry of the same date and account (which keeps its own
    // request type), or inserts one in date order.
    TSideFundCurrYearActDeposit& Add(TDateTime aDate, TRetireAccount* aAct, TRetireAccountRequestType aRequestType,
                                     Currency aDeposit);
    // Inline: the passes ask before every draw on the side fund.
    bool HasDepositsForDate(TDateTime aDate) const
    {
        return !FItems.empty() && static_cast<int>(aDate) >= static_cast<int>(FItems.front().Date);
    }
    Currency TotalDeposits() const;
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TSideFundCurrYearActDeposit& operator[](int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TSideFundCurrYearActDeposit& operator[](int aIndex) const
    {
        return FItems.at(static_cast<std::size_t>(aIndex));
    }

private:
    std::vector<TSideFundCurrYearActDeposit> FItems;
};

struct TSideFundActAdjBalance
{
    TRetireAccount* Act = nullptr;
    Currency Balance;
};

class TSideFundActAdjBalances
{
public:
    TSideFundActAdjBalance& Add(TRetireAccount* aAct, Currency aBalance);
    TSideFundActAdjBalance* ByAct(const TRetireAccount* aAct);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TSideFundActAdjBalance& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TSideFundActAdjBalance> FItems;
};

class TRetireSideFundAct : public TRetireAccount, public IRetireActDistOptions
{
public:
    explicit TRetireSideFundAct(TRetireActMgr* aActMgr);

    static QString ClassName() { return QStringLiteral("TRetireSideFundAct"); }
    QString GetClassName() const override { return ClassName(); }
    void Assign(const TRetireBaseAct& aSource) override;

    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return true; }
    bool IsAsNeededSource() const override { return true; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return true; }
    bool HasRetireBalance() const override { return false; }
    bool HasPerson() const override { return false; }
    double TaxableFraction() const override { return 0.0; }
    // The fund holds money already taxed: a flat tax never grosses up a draw on it.
    double PercentTaxableForDate(TDateTime) const override { return 0.0; }
    bool IsTaxable() const override { return false; }
    bool IsFullyTaxable() const override { return false; }
    bool IsTaxFree() const override { return true; }
    QString Name() const override { return QStringLiteral("Side Fund"); }
    QString OwnerSuffix() const override { return QString(); }
    bool HasRMDMoney() const override { return false; }
    bool SupportsTransferDeposits() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    QString UniqueName() const override { return ClassName(); }
    bool IsSideFund() const { return true; }
    TRetireAccountType RetireAccountType() const override { return ratSideFund; }

    void Calculate() override;
    // Deposits the after-tax value into the last month of the ledger.
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override;
    // Never pays a required amount; adds the month with its growth and market hit.
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance,
                            TRetireUpdatedBalances* aUpdatedBalances) override;
    // A re-request of more than nothing at aDate draws nothing and changes
    // nothing: no ledger month holds the date, or the one that does is empty.
    // Inline: the tax-wise pass asks it before each re-request of the fund,
    // and most find the month empty.
    bool DrawsNothingAt(TDateTime aDate) const
    {
        const TActRetireMonths& months = TRetireAccount::MonthlyValues();
        const int idx = months.IndexOfDate(aDate);
        return idx < 0 || months[idx].Balance() <= Currency();
    }
    // DrawsNothingAt of the date the monthly table reads at its month aTableIdx.
    bool DrawsNothingAtTableMonth(int aTableIdx, TDateTime aDate) const
    {
        const TActRetireMonths& months = TRetireAccount::MonthlyValues();
        const int idx = months.IndexOfTableMonth(aTableIdx, aDate);
        return idx < 0 || months[idx].Balance() <= Currency();
    }

    // The drawing order's view.
    Currency GetRetireActBalance() override { return Currency(); }
    bool GetHasRetireROR() const override { return true; }
    double GetRetireROR() const override { return EffectiveROR(); }
    TRetireAccount* GetAccount() override { return this; }
    TRetirePayoutMethod GetPayoutMethod() const override { return rpmAsNeeded; }
    bool GetHasPayoutMethod() const override { return true; }
    int GetActID() const override { return ActID(); }
    TRetireSavingsTaxBasis GetTaxBasis() const override { return rstbNoTaxes; }

    double ROR() const { return FROR; }
    void SetROR(double aValue);
    // The glide path's retirement rate when one applies, else ROR.
    double EffectiveROR() const;
    bool UsesGlidePath() const { return FUsesGlidePath; }
    void SetUsesGlidePath(bool aValue);
    int GlidePathID() const { return FGlidePathID; }
    void SetGlidePathID(int aValue);

    // Growth over aDays days of a year with or without February 29.
    long double Growth(int aDays, bool aLeapYear) const;

    // Records a deposit of aAct and adds it to the ledger; nothing for 0 or less.
    void DepositExcess(TRetireAccount* aAct, TRetireAccountRequestType aRequestType, Currency aDeposit,
                       TDateTime aDate);
    void ClearCurrYearDeposits() { FCurrYearDeposits.Clear(); }
    bool HasDeposits() const { return !FDeposits.IsEmpty(); }
    bool HasDepositsForDate(TDateTime aDate) const { return FCurrYearDeposits.HasDepositsForDate(aDate); }
    // aAct's deposits as a period of aMoneyType dated aDate shows them.
    Currency DepositsFromAct(const TRetireAccount* aAct, TRetireMoneyType aMoneyType,
                             TRetireAccountRequestTypeSet aExclude, TRetireAccountRequestTypeSet aInclude,
                             TDateTime aDate) const;
    // Draws up to aRequested from this year's deposits made by aDate; returns what was withdrawn.
    Currency WithdrawCurrYearDeposits(TRetireUpdatedBalances* aUpdatedBalances, Currency aRequested,
                                      TDateTime aDate);
    // Takes what is left of this year's deposits out of the fund into aBalances,
    // per account. Money in the fund beyond those deposits stays in the fund.
    void GetYearEndAdjBalances(TSideFundActAdjBalances& aBalances);

    TSideFundActDeps& Deposits() { return FDeposits; }
    const TSideFundActDeps& Deposits() const { return FDeposits; }
    TSideFundCurrYearActDeposits& CurrYearDeposits() { return FCurrYearDeposits; }

private:
    void RebuildFactors(double aRate);
    // The re-request's draw of aAmount (more than nothing) from month aIdx,
    // at most what the later months allow, and their roll forward. Out of
    // line: most re-requests find the fund empty.
    [[gnu::noinline]] Currency DrawFrom(TRetireAccountRequestType aRequestType, int aIdx, Currency aAmount,
                                        Currency& aBalance, TRetireUpdatedBalances* aUpdatedBalances);

    std::array<long double, 2> FDailyFactors{1.0L, 1.0L};
    // [days][leap], days 2..366, of the rate FFactorsRate; 0 until first used.
    mutable std::array<std::array<long double, 2>, 367> FGrowthFactors{};
    double FFactorsRate = 0;
    bool FFactorsBuilt = false;
    double FROR = -1;
    TSideFundCurrYearActDeposits FCurrYearDeposits;
    TSideFundActDeps FDeposits;
    bool FUsesGlidePath = false;
    int FGlidePathID = 0;
};
