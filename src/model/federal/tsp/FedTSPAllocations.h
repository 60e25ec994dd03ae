#pragma once

// The per-fund money of a TSP account in detail mode: rows for the single funds
// G, F, C, S and I and, for a mixed allocation, rows for lifecycle funds; and
// the read-side summaries the TSP pages and reports use: today's balances
// spread over the single funds, and each fund's balances and contributions.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <functional>
#include <memory>
#include <vector>

class TBaseTSPLifeCycleFund;
class TPreRetireValues;
class TRetireActMgr;
class TTSPBaseAccount;

ZARQ_ENUM(TTSPDataValueType,
    ttdvtContrib, ttdvtCurrBalance, ttdvtRetireBalance)

QString TSPFundLetter(TGFCSIFundType aFundType);

class TGFCSIFund
{
public:
    TGFCSIFund(TGFCSIFundType aFundType, std::function<void()> aOnChanged = {});
    TGFCSIFundType FundType() const { return FFundType; }
    int ID() const { return FFundType; }
    QString Name() const { return TSPFundLetter(FFundType); }
    // Percent of the employee contribution the user puts here.
    double EEContribAlloc() const { return FEEContribAlloc; }
    void SetEEContribAlloc(double aValue);
    Currency Balance() const { return FBalance; }
    void SetBalance(Currency aValue);
    void SetValues1(Currency aBalance, double aAllocation);
    void Assign(const TGFCSIFund& aOther);

    Currency RetireBalance;
    double EEWeightedAlloc = 0;
    double ERWeightedAlloc = 0;
    double EEFundsWeightedAlloc = 0;
    double ERFundsWeightedAlloc = 0;
    std::function<void()> OnChanged;

private:
    TGFCSIFundType FFundType;
    double FEEContribAlloc = 0;
    Currency FBalance;
};

class TGFCSIFunds
{
public:
    explicit TGFCSIFunds(std::function<void()> aOnChanged = {}) : OnChanged(std::move(aOnChanged)) {}
    TGFCSIFund& Add(TGFCSIFundType aFundType, Currency aBalance, double aAllocation);
    TGFCSIFund* GetByType(TGFCSIFundType aFundType) const;
    double TotalEEContribAlloc() const;
    Currency TotalBalance() const;
    double GetElectivePercent(TGFCSIFundType aFundType) const;
    void UpdateFundsWeights();
    void Assign(const TGFCSIFunds& aOther);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TGFCSIFund& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    // The single funds' share of the contribution in a mixed allocation, 1 otherwise.
    double Allocation = 1;
    std::function<void()> OnChanged;

private:
    std::vector<std::unique_ptr<TGFCSIFund>> FItems;
};

class TTSPMixedAlloc
{
public:
    TTSPMixedAlloc(TRetireActMgr* aActMgr, Currency aContrib, Currency aBalance, const TBaseTSPLifeCycleFund* aFund);
    ~TTSPMixedAlloc();
    void Assign(const TTSPMixedAlloc& aOther);
    void Clear();
    bool HasValues() const { return Balance > Currency() || Contrib > Currency(); }
    Currency RetireBalance() const;
    Currency InitEEContrib() const;
    Currency InitERContrib() const;
    TPreRetireValues& PreRetireValues() const { return *FPreRetireValues; }

    Currency Balance;
    // Percent of the employee contribution, carried as a money value.
    Currency Contrib;
    const TBaseTSPLifeCycleFund* Fund;
    double EEWeightedAlloc = 0;

private:
    std::unique_ptr<TPreRetireValues> FPreRetireValues;
};

class TTSPMixedAllocs
{
public:
    TTSPMixedAllocs(TRetireActMgr* aActMgr, std::function<void()> aOnChanged = {})
        : OnChanged(std::move(aOnChanged)), FActMgr(aActMgr)
    {
    }
    TTSPMixedAlloc& Add(const TBaseTSPLifeCycleFund* aFund, Currency aContrib, Currency aBalance);
    void Clear();
    // The first row of a fund with the same ID; null when none.
    TTSPMixedAlloc* FindByFund(const TBaseTSPLifeCycleFund* aFund) const;
    void Assign(const TTSPMixedAllocs& aOther);
    Currency TotalContrib() const;
    Currency TotalBalance() const;
    bool HasExpiredFunds() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTSPMixedAlloc& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    double Allocation = 0;
    std::function<void()> OnChanged;

private:
    TRetireActMgr* FActMgr;
    std::vector<std::unique_ptr<TTSPMixedAlloc>> FItems;
};

struct TTSPFundAlloc
{
    Currency Balance;
    TGFCSIFundType Fund = tspG;
};

class TTSPFundAllocs
{
public:
    // Adds to the row of that type, or appends one.
    void Add(TGFCSIFundType aFundType, Currency aBalance);
    Currency GetBalanceByFundType(TGFCSIFundType aFundType) const;
    Currency TotalBalance() const;
    // Percent of the total; 0 when the total is not above 0.
    double GetFundTypeAlloc(TGFCSIFundType aFundType) const;
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<TTSPFundAlloc> FItems;
};

// Today's balances of an account spread over G, F, C, S and I.
class TTSPCurrentAlloc
{
public:
    explicit TTSPCurrentAlloc(TTSPBaseAccount* aAct) : Act(aAct) {}
    void GetClientAlloc(const TBaseTSPLifeCycleFund* aFund, TTSPFundAllocs& aList) const;
    // 100,000.00 spread over the fund's current mix, so GetFundTypeAlloc gives its percentages.
    void GetLifeCycleAlloc(int aFundID, TTSPFundAllocs& aList) const;
    // Adds aAmount spread over the fund's mix of today's quarter.
    static void AddFundMix(const TBaseTSPLifeCycleFund& aFund, Currency aAmount, TTSPFundAllocs& aList);
    TTSPBaseAccount* Act;
};

class TTSPActFundContrib
{
public:
    TTSPActFundContrib(TTSPActType aActType, Currency aRetireBalance, Currency aCurrentBalance, Currency aERYearContrib,
                       Currency aERPayContrib, Currency aEEYearContrib, Currency aEEPayContrib,
                       TGFCSIFundType aFundType, int aLifeCycleID, TTSPActTaxType aTaxType);
    Currency GetValueByType(TTSPDataValueType aType) const;
    QString Name() const;
    Currency TtlPayContrib() const { return EEPayContrib + ERPayContrib; }
    Currency TtlYearContrib() const { return EEYearContrib + ERYearContrib; }

    Currency EEPayContrib, EEYearContrib, ERPayContrib, ERYearContrib;
    Currency RetireBalance, CurrentBalance;
    TGFCSIFundType FundType;
    int LifeCycleID;
    TTSPActType ActType;
    TTSPActTaxType TaxType;
};

class TTSPActFundContribs
{
public:
    TTSPActFundContrib& Add(std::unique_ptr<TTSPActFundContrib> aLine);
    int Count() const { return static_cast<int>(FItems.size()); }
    TTSPActFundContrib& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TTSPActFundContrib>> FItems;
};

// The balances and contributions of an account, fund by fund.
class TTSPContribAlloc
{
public:
    explicit TTSPContribAlloc(TTSPBaseAccount* aAct) : TSPAct(aAct) {}
    void GetContribInfo(const TBaseTSPLifeCycleFund* aFund, TTSPActFundContribs& aList) const;
    TTSPBaseAccount* TSPAct;
};
