#pragma once

// The accumulators that carry TSP balances from today to the retirement date,
// one pay date at a time, for a TSP account pair: one balance per account in
// simple mode, one balance in one lifecycle fund, or one balance per G, F, C,
// S and I fund of a custom mix. Each writes one pre-retirement row per step
// into its account's rows. Agency money that the rules attribute to a Roth
// accumulator is parked there as a pending deposit of the date and taken by
// its pre-tax partner in the same step (Roth accumulators come first).

#include "model/accountbase/RetireActMgr.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class TBaseTSPLifeCycleFund;
class TPreRetireBalances;
class TRetireAccount;
class TTSPAllocQuarter;
class TTSPBaseAccount;

ZARQ_DECLARE_EXCEPTION(ETSPAccumulatorError, Exception)

// Roth first, pre-tax second, indexed by TTSPActTaxType.
using TTSPContribPair = std::array<Currency, 2>;

class TTSPFundRate
{
public:
    TTSPFundRate(TGFCSIFundType aFundType, double aRate, std::function<void()> aOnChanged = {});
    TGFCSIFundType FundType() const { return FFundType; }
    double Rate() const { return FRate; }
    void SetRate(double aValue);
    // Daily growth factors in a year of 365 and of 366 days.
    double Rate365() const { return FRate365; }
    double Rate366() const { return FRate366; }
    QString Name() const;
    std::function<void()> OnChanged;

private:
    TGFCSIFundType FFundType;
    double FRate = 0;
    double FRate365 = 1;
    double FRate366 = 1;
};

class TTSPFundRates
{
public:
    void Add(std::unique_ptr<TTSPFundRate> aRate);
    // Sets the rate of the item of that type, or adds one.
    void Add(TGFCSIFundType aFundType, double aRate);
    void Assign(const TTSPFundRates& aOther);
    void Clear() { FItems.clear(); }
    TTSPFundRate* GetByType(TGFCSIFundType aFundType) const;
    bool AllAssigned() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    // The daily growth factor of a quarter's mix. All five rates must be assigned.
    double GetAllocROR(const TTSPAllocQuarter& aQuarter, bool aLeapYear) const;
    // The growth factor of a lifecycle fund over aDays days from the mix of aDate's quarter.
    double GetLifeCycleROR(const TBaseTSPLifeCycleFund& aFund, bool aLeapYear, TDateTime aDate, int aDays) const;
    std::function<void()> OnChanged;

private:
    std::vector<std::unique_ptr<TTSPFundRate>> FItems;
};

// The money of one fund position.
class TBaseTSPContribInfo
{
public:
    virtual ~TBaseTSPContribInfo() = default;
    // aRate is the step's growth factor minus 1; the pay date's money earns nothing in its own step.
    void ApplyROR(double aRate);
    void ApplyMarketHit(double aFraction);
    void ClearEEContrib() { EEContrib = Currency(); }
    void ClearLoanPayment() { LoanPayment = Currency(); }
    // aFixed is the agency contribution of a pay date without employee money.
    virtual void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed);
    Currency TotalBalance() const { return Balance + EEBalance + ERBalance; }

    Currency Balance;
    Currency LoanPayment;
    Currency EEDesiredContrib;
    Currency EEContrib;
    Currency EEBalance;
    bool HasERContrib = false;
    Currency ERContrib;
    Currency ERBalance;
    Currency EEInterest;
    Currency ERInterest;
    Currency Interest;
    // The share of the employee contribution (a fraction).
    double EEAllocatePercent = 0;
    // The share of a fixed agency contribution (a fraction); the G/F/C/S/I rule uses it always.
    double ERAllocatePercent = 0;
};

class TLCFContribInfo : public TBaseTSPContribInfo
{
};

class TGFCSIContribInfo : public TBaseTSPContribInfo
{
public:
    explicit TGFCSIContribInfo(TGFCSIFundType aFundType) : FundType(aFundType) {}
    void InitDesiredContribs(Currency aContrib);
    void InitContribs(Currency aContrib);
    void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed) override;

    double EEDesiredAlloc = 0;
    TGFCSIFundType FundType;
};

class TGFCSIContribInfos
{
public:
    TGFCSIContribInfo& Add(TGFCSIFundType aFundType);
    TGFCSIContribInfo* ByFundType(TGFCSIFundType aFundType) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TGFCSIContribInfo& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    Currency Total(Currency TBaseTSPContribInfo::* aField) const;
    double TotalEEDesiredAlloc() const;
    int LastIndexOf(const std::function<bool(const TGFCSIContribInfo&)>& aTest) const;

private:
    std::vector<std::unique_ptr<TGFCSIContribInfo>> FItems;
};

// The account handed to an accumulator: a TSP account is taken as it is;
// any other account is asked its class, which may find no TSP account in it.
class TFedAccumAct
{
public:
    TFedAccumAct(TTSPBaseAccount* aAct);
    TFedAccumAct(TRetireAccount* aAct);
    TFedAccumAct(std::nullptr_t) {}
    TRetireAccount* Given() const { return FGiven; }
    TTSPBaseAccount* Act() const { return FAct; }

private:
    TRetireAccount* FGiven = nullptr;
    TTSPBaseAccount* FAct = nullptr;
};

class TBaseFedActAccum
{
public:
    // Raises ETSPAccumulatorError for an account that is no TSP account.
    TBaseFedActAccum(TFedAccumAct aAct, const QString& aClassName);
    virtual ~TBaseFedActAccum() = default;
    TBaseFedActAccum(const TBaseFedActAccum&) = delete;
    TBaseFedActAccum& operator=(const TBaseFedActAccum&) = delete;

    virtual QString GetClassName() const = 0;
    virtual Currency EEDesiredContrib() const = 0;
    virtual Currency EEContrib() const = 0;
    virtual Currency TotalTotalBalance() const = 0;
    virtual Currency LoanPayment() const = 0;
    virtual void SetLoanPayment(Currency aValue) = 0;
    virtual void InitDesiredContribs(const TTSPContribPair& aPair) = 0;
    virtual void InitContribs(const TTSPContribPair& aPair) = 0;
    virtual void ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays) = 0;
    virtual void ClearEEContrib() = 0;
    virtual void ClearLoanPayment() = 0;
    virtual void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed) = 0;
    virtual void Initialize(TDateTime aDate) = 0;

    TTSPBaseAccount* Act() const { return FAct; }
    TTSPActTaxType TaxType() const { return FTaxType; }
    TPreRetireBalances* PreRetireValues() const { return FPreRetireValues; }
    bool HasERContrib = false;

protected:
    double MarketHitPercent() const;
    void AddRow(TDateTime aDate, double aRate, const TBaseTSPContribInfo& aValues);
    TPreRetireBalances* FPreRetireValues;

private:
    TTSPBaseAccount* FAct;
    TTSPActTaxType FTaxType;
};

// Simple mode: one balance at a fixed rate or along a glide path.
class TFedActAccum : public TBaseFedActAccum
{
public:
    using TBaseFedActAccum::TBaseFedActAccum;
    Currency EEDesiredContrib() const override { return FValues.EEDesiredContrib; }
    Currency EEContrib() const override { return FValues.EEContrib; }
    Currency TotalTotalBalance() const override { return FValues.TotalBalance(); }
    Currency LoanPayment() const override { return FValues.LoanPayment; }
    void SetLoanPayment(Currency aValue) override { FValues.LoanPayment = aValue; }
    void InitDesiredContribs(const TTSPContribPair& aPair) override { FValues.EEDesiredContrib = aPair[TaxType()]; }
    void InitContribs(const TTSPContribPair& aPair) override { FValues.EEContrib = aPair[TaxType()]; }
    void ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays) override;
    void ClearEEContrib() override {}
    void ClearLoanPayment() override { FValues.LoanPayment = Currency(); }
    void Initialize(TDateTime aDate) override;

    double PreRetireROR() const { return FPreRetireROR; }
    void SetPreRetireROR(double aValue);
    Currency Balance() const { return FValues.Balance; }
    void SetBalance(Currency aValue) { FValues.Balance = aValue; }
    const TBaseTSPContribInfo& Values() const { return FValues; }
    int GlidePathID = -1;
    TRetireActMgr::TGetGlidePathRateForPeriod OnGetGlidePathROR;
    TDateTime RetireDate = 0;

protected:
    TBaseTSPContribInfo FValues;

private:
    double FPreRetireROR = 0;
    std::array<double, 2> FDailyROR{1, 1};
    // Factors of 28 to 31 days, common year then leap year.
    std::array<std::array<double, 2>, 4> FMonthlyROR{};
    bool FUsesGlidePath = false;
};

class TFedRothActAccum : public TFedActAccum
{
public:
    explicit TFedRothActAccum(TFedAccumAct aAct) : TFedActAccum(aAct, ClassName()) {}
    static QString ClassName() { return QStringLiteral("TFedRothActAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void UpdateERContrib(bool, Currency, Currency, Currency) override {}
};

class TFedPreTaxActAccum : public TFedActAccum
{
public:
    explicit TFedPreTaxActAccum(TFedAccumAct aAct) : TFedActAccum(aAct, ClassName()) {}
    static QString ClassName() { return QStringLiteral("TFedPreTaxActAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void UpdateERContrib(bool aAllowed, Currency, Currency aTotalER, Currency) override
    {
        FValues.ERContrib = aAllowed ? aTotalER : Currency();
    }
};

class TTSPFundRates;

class TBaseTSPAccumulator : public TBaseFedActAccum
{
public:
    TBaseTSPAccumulator(TFedAccumAct aAct, const QString& aClassName, const TTSPFundRates* aRates,
                        TPreRetireBalances* aPreRetireValues);
    virtual double EEPercentContribAllocated() const = 0;
    const TTSPFundRates* TSPRates() const { return FTSPRates; }

private:
    const TTSPFundRates* FTSPRates;
};

class TBaseTSPLifeCycleAccum : public TBaseTSPAccumulator
{
public:
    TBaseTSPLifeCycleAccum(TFedAccumAct aAct, const QString& aClassName, const TTSPFundRates* aRates,
                           TPreRetireBalances* aPreRetireValues, const TBaseTSPLifeCycleFund* aFund);
    Currency EEDesiredContrib() const override { return ContribInfo.EEDesiredContrib; }
    Currency EEContrib() const override { return ContribInfo.EEContrib; }
    Currency TotalTotalBalance() const override { return ContribInfo.TotalBalance(); }
    Currency LoanPayment() const override { return ContribInfo.LoanPayment; }
    void SetLoanPayment(Currency aValue) override { ContribInfo.LoanPayment = aValue; }
    double EEPercentContribAllocated() const override { return ContribInfo.EEAllocatePercent; }
    void InitDesiredContribs(const TTSPContribPair& aPair) override;
    void InitContribs(const TTSPContribPair& aPair) override;
    void ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays) override;
    void ClearEEContrib() override { ContribInfo.ClearEEContrib(); }
    void ClearLoanPayment() override { ContribInfo.ClearLoanPayment(); }
    void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed) override;
    void Initialize(TDateTime aDate) override;
    virtual void TakeERDeposit(Currency& aAmount, TDateTime aDate) = 0;

    const TBaseTSPLifeCycleFund* Fund() const { return FFund; }
    TLCFContribInfo ContribInfo;
    // The account's contribution figure, the weight of the loan split.
    Currency ContribFigure;

private:
    const TBaseTSPLifeCycleFund* FFund;
};

class TTSPLifeCycleRothAccum : public TBaseTSPLifeCycleAccum
{
public:
    TTSPLifeCycleRothAccum(TFedAccumAct aAct, const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues,
                           const TBaseTSPLifeCycleFund* aFund)
        : TBaseTSPLifeCycleAccum(aAct, ClassName(), aRates, aPreRetireValues, aFund)
    {
    }
    static QString ClassName() { return QStringLiteral("TTSPLifeCycleRothAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void TakeERDeposit(Currency& aAmount, TDateTime aDate) override;
    void ClearPendingDep();
    TDateTime PendingERDepDate = 0;
    Currency PendingERDep;
};

class TTSPLifeCyclePreTaxAccum : public TBaseTSPLifeCycleAccum
{
public:
    TTSPLifeCyclePreTaxAccum(TFedAccumAct aAct, const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues,
                             const TBaseTSPLifeCycleFund* aFund, TTSPLifeCycleRothAccum* aRothAccum)
        : TBaseTSPLifeCycleAccum(aAct, ClassName(), aRates, aPreRetireValues, aFund), RothAccum(aRothAccum)
    {
    }
    static QString ClassName() { return QStringLiteral("TTSPLifeCyclePreTaxAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void TakeERDeposit(Currency& aAmount, TDateTime aDate) override;
    TTSPLifeCycleRothAccum* RothAccum;
};

class TBaseTSPGFCSIAccum : public TBaseTSPAccumulator
{
public:
    using TBaseTSPAccumulator::TBaseTSPAccumulator;
    Currency EEDesiredContrib() const override { return FundContribs.Total(&TBaseTSPContribInfo::EEDesiredContrib); }
    Currency EEContrib() const override { return FundContribs.Total(&TBaseTSPContribInfo::EEContrib); }
    Currency TotalTotalBalance() const override;
    Currency LoanPayment() const override { return FundContribs.Total(&TBaseTSPContribInfo::LoanPayment); }
    // Splits the payment by the funds' desired contributions, else evenly; the last takes the remainder.
    void SetLoanPayment(Currency aValue) override;
    double EEPercentContribAllocated() const override;
    void InitDesiredContribs(const TTSPContribPair& aPair) override;
    void InitContribs(const TTSPContribPair& aPair) override;
    void ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays) override;
    void ClearEEContrib() override;
    void ClearLoanPayment() override;
    void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed) override;
    void Initialize(TDateTime aDate) override;
    void AllocateEEContrib();
    virtual void TakeERDeposit(TGFCSIFundType aFundType, Currency& aAmount, TDateTime aDate) = 0;

    TGFCSIContribInfos FundContribs;
    Currency OwnEEDesiredContrib;
    Currency OwnEEContrib;
    Currency ContribFigure;
};

struct TGFCSIPendingERDep
{
    TDateTime PendingERDepDate = 0;
    Currency PendingERDep;
    TGFCSIFundType FundType = tspG;
};

class TTSPGFCSIRothAccum : public TBaseTSPGFCSIAccum
{
public:
    TTSPGFCSIRothAccum(TFedAccumAct aAct, const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues)
        : TBaseTSPGFCSIAccum(aAct, ClassName(), aRates, aPreRetireValues)
    {
    }
    static QString ClassName() { return QStringLiteral("TTSPGFCSIRothAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void TakeERDeposit(TGFCSIFundType aFundType, Currency& aAmount, TDateTime aDate) override;
    void ClearPendingDep(TGFCSIFundType aFundType);
    // Null when none of that type is pending.
    TGFCSIPendingERDep* PendingDep(TGFCSIFundType aFundType);
    std::vector<TGFCSIPendingERDep> Deposits;
};

class TTSPGFCSIPreTaxAccum : public TBaseTSPGFCSIAccum
{
public:
    TTSPGFCSIPreTaxAccum(TFedAccumAct aAct, const TTSPFundRates* aRates, TPreRetireBalances* aPreRetireValues,
                         TTSPGFCSIRothAccum* aRothAccum)
        : TBaseTSPGFCSIAccum(aAct, ClassName(), aRates, aPreRetireValues), RothAccum(aRothAccum)
    {
    }
    static QString ClassName() { return QStringLiteral("TTSPGFCSIPreTaxAccum"); }
    QString GetClassName() const override { return ClassName(); }
    void TakeERDeposit(TGFCSIFundType aFundType, Currency& aAmount, TDateTime aDate) override;
    TTSPGFCSIRothAccum* RothAccum;
};

class TBaseTSPAccumulators
{
public:
    TBaseFedActAccum& Add(std::unique_ptr<TBaseFedActAccum> aAccum);
    template <typename T>
    T& AddNew(std::unique_ptr<T> aAccum)
    {
        T& ref = *aAccum;
        Add(std::move(aAccum));
        return ref;
    }
    void Clear();
    void ClearEEContrib();
    void ClearLoanPayments();
    void Initialize(TDateTime aDate);
    void InitDesiredContribs(const TTSPContribPair& aPair);
    void InitContribs(const TTSPContribPair& aPair);
    void ProcessNextDate(bool aLeapYear, bool aMarketHit, TDateTime aDate, int aDays);
    void UpdateERContrib(bool aAllowed, Currency aTotalEE, Currency aTotalER, Currency aFixed);
    Currency EEContrib() const;
    Currency TotalTotalBalance() const;
    Currency GetBalanceByTaxType(TTSPActTaxType aTaxType) const;
    void SetHasERContrib(bool aValue);
    int GetERAllocations() const;
    template <typename T>
    T* FindByClass() const
    {
        for (const auto& a : FItems)
            if (auto* t = dynamic_cast<T*>(a.get()))
                return t;
        return nullptr;
    }
    TTSPLifeCyclePreTaxAccum* FindLifeCyclePreTaxByFund(const TBaseTSPLifeCycleFund* aFund) const;
    // Splits a loan payment over the accumulators; raises ETSPAccumulatorError
    // when a tax type that takes a share has no accumulator.
    void InitLoanPayments(Currency aPayment, double aRothPercent);
    QString MatchingPreRetireObjects() const;

    bool HasLoan() const { return FHasLoan; }
    int Count() const { return static_cast<int>(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }
    TBaseFedActAccum& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TBaseFedActAccum>> FItems;
    bool FHasLoan = false;
};
