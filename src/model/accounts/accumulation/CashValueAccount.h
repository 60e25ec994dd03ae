#pragma once

// The engine account that carries a balance into retirement and turns it into
// income by its payout method: start of distributions, monthly growth,
// required minimum distributions (own and inherited), the survivor reduction
// of an annuitized account, the market downturn, the taxable share from the
// remaining cost basis, re-requests and transfer deposits. The kinds below it
// accumulate the balance and hand it over with SetRetireBalanceValue.
// Every kind is a transfer source, takes providers of a sequence-of-returns
// run and tells the drawing order its balance, rate, method and taxation.

#include "model/accountbase/KeptAges.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accountbase/RetireActDistOptions.h"
#include "model/accounts/accumulation/ActAccumulator.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/SeqOfReturn.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TGlidePath;

class TCashValueAccount : public TRetireAccount,
                          public ITxWithdrawalAct,
                          public ISeqOfReturn,
                          public IRetireActDistOptions
{
public:
    TCashValueAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, double aPayoutROR,
                      TRetirePayoutMethod aPayoutMethod, TSavingsDistStartMethods aDistStartMethod,
                      double aDistStartValue);

    static QString ClassName() { return QStringLiteral("TCashValueAccount"); }
    QString GetClassName() const override { return ClassName(); }

    // Copies the settings and the calculated state; the providers and the
    // transfer deposits in flight stay this account's own.
    void Assign(const TRetireBaseAct& aSource) override;

    // What the kinds answer.
    bool ActHasAccum() const override { return FHasPreRetireValues; }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return PayoutMethod() == rpmAsNeeded; }
    void MonthlyValuesCleared(TActRetireMonths& aSender) override
    {
        FFirstDistMonthDone = false;
        FRunPayoutTaken = false;
        FRunGrowsOnly = false;
    }
    void FinishCalculate() override;
    bool HasRetireBalance() const override;
    double TaxableFraction() const override;
    bool IsTaxable() const override { return FTaxMethod != rstbNoTaxes; }
    bool IsFullyTaxable() const override { return FTaxMethod == rstbFullyTaxable; }
    bool IsTaxFree() const override { return FTaxMethod == rstbNoTaxes; }
    bool HasRMDMoney() const override { return FRMDRemaining >= Currency(0.01); }
    bool PaysAsNeeded() const override { return PayoutMethod() == rpmAsNeeded; }
    bool CanFundIncomeAlloc() const override;
    bool AllowReRequest() const override { return !IsAnnuityMethod(PayoutMethod()); }
    bool SupportsTransferWithdrawals() const override { return true; }
    bool SupportsTransferDeposits() const override { return true; }

    // The balance. Inline: the passes ask HasBalance of every account a
    // month, a DC account through its payout.
    bool HasBalance() const override
    {
        const TActRetireMonths& months = Ledger();
        if (months.IsEmpty())
            return FRetireBalanceValue > Currency();
        return months.Last().Balance() > Currency();
    }

    // The projection's calls.
    void Calculate() override;
    Currency GetEOYRMDDist(TDateTime aDate) override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance,
                            TRetireUpdatedBalances* aUpdatedBalances) override;
    void Changed() override;
    void Invalidate() override;
    double PercentTaxableForDate(TDateTime aDate) const override;
    // Money transferred in since the last projected month; the next month takes it.
    void AddTransferDeposit(Currency aAmount) { FTransferDeposits += aAmount; }
    // A transfer to this account joins the next projected month and is recorded in aTxs.
    void MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs& aTxs, TDateTime aDate) override;
    // A taxed transfer lands, after its taxes, in the latest projected month, whatever its date.
    void MakeTaxTransferDeposit(TDateTime aDate, Currency aAfterTaxValue) override;

    // The kinds' own answers.
    virtual void CalcYearRMD(TDateTime aDate);
    Currency RetireBalance();
    virtual void CalcPayoutAmount();
    // A followed glide path's retirement rate, unless the method annuitizes.
    virtual double PayoutRate() const;
    // 0 none, 1 own RMDs, 2 RMDs of an inherited account.
    virtual int RMDMethod() const { return 0; }
    virtual int RMDYearInherited() const { return 0; }
    virtual bool HandlesOtherPayoutMethod() const { return false; }
    virtual bool RequestFundsOther(TRetireActRequestContext& aContext, Currency& aRequired) { return false; }
    virtual Currency RetireBalanceAfterTx();
    // The balance today before and after today's transfers; none for a plain cash-value account.
    virtual Currency TodayBalance() const { return {}; }
    virtual Currency ActBalanceAfterTx() { return {}; }
    // The yearly payout of an inherited account under the ten-year rule.
    virtual Currency SecureActDist(int aYear, int aMonth, Currency aBalance, TDateTime aDate) { return {}; }
    virtual bool RMDAppliesFor(const TRetireActRequestContext& aContext) const { return true; }
    virtual bool MarketHitApplies(const TRetireActRequestContext& aContext) const { return true; }
    // A payout method this kind cannot pay is refused at input.
    virtual bool SupportsPayoutMethod(TRetirePayoutMethod aMethod) const;
    static bool IsAnnuityMethod(TRetirePayoutMethod aMethod) { return aMethod == rpmAnnuitize || aMethod == rpmTSPAnnuity; }

    double PercentTaxableOf(Currency aBalance) const;
    void ReduceCostBasis(double aPercentTaxable, Currency aAmount);
    Currency EOYBalanceForYear(int aYear) const;
    // The growth factor of a period of aDays days. Inline: every payout month asks
    // it, and the table answers every period of a month.
    double PeriodFactor(int aDays, bool aLeapYear)
    {
        if (FDailyRatesValid && aDays >= TMonthlyRORs::MinDays && aDays <= TMonthlyRORs::MaxDays)
            return FPeriodFactors.At(aDays, aLeapYear);
        return UntabledPeriodFactor(aDays, aLeapYear);
    }
    double UntabledPeriodFactor(int aDays, bool aLeapYear);

    // Properties.
    TRetirePayoutMethod PayoutMethod() const;
    // Refuses (with a message, keeping the old method) a method the kind cannot pay.
    bool SetPayoutMethod(TRetirePayoutMethod aValue);
    double PayoutROR() const;
    void SetPayoutROR(double aValue);
    double PayoutPercent() const { return FPayoutPercent; }
    void SetPayoutPercent(double aValue);
    Currency PayoutDollar() const { return FPayoutDollar; }
    void SetPayoutDollar(Currency aValue);
    TSavingsDistStartMethods DistStartMethod() const { return FDistStartMethod; }
    void SetDistStartMethod(TSavingsDistStartMethods aValue);
    double DistStartValue() const { return FDistStartValue; }
    void SetDistStartValue(double aValue);
    Currency AmortizeEndingBalance() const { return FAmortizeEndingBalance; }
    void SetAmortizeEndingBalance(Currency aValue);
    TRetireSavingsTaxBasis TaxMethod() const { return FTaxMethod; }
    void SetTaxMethod(TRetireSavingsTaxBasis aValue);
    Currency TaxCostBasis() const { return FTaxCostBasis; }
    void SetTaxCostBasis(Currency aValue);
    TAnnuitySurvivorReduceMethod AnnuityReduceMethod() const;
    void SetAnnuityReduceMethod(TAnnuitySurvivorReduceMethod aValue);
    double AnnuityReduceValue() const;
    void SetAnnuityReduceValue(double aValue);
    // The account's own glide path flag, as stored (the settings' master glide path comes first).
    bool UsesGlidePath() const { return FUsesGlidePath; }
    // The master glide path or the account's own is followed.
    bool UsesAnyGlidePath() const;
    // The id of the glide path followed: the master's, else the account's own; 0 for none.
    int GlidePathInForce() const;
    // The accumulation grows by a glide path: a master one chosen, or the
    // account's own flag set.
    bool AccumulatesByGlidePath() const { return GlidePathInForce() > 0 || FUsesGlidePath; }
    // The glide path followed, looked up in the manager's glide paths; null for none.
    TGlidePath* GlidePath() const;
    void SetUsesGlidePath(bool aValue);
    int GlidePathID() const { return FGlidePathID; }
    void SetGlidePathID(int aValue);
    TCustomContribConfig& CustomContribChanges() { return FCustomContribChanges; }
    const TCustomContribConfig& CustomContribChanges() const { return FCustomContribChanges; }
    Currency RMDRemaining() const { return FRMDRemaining; }
    Currency PayoutAmount() const { return FPayoutAmount; }
    Currency RemainingCostBasis() const { return FRemainingCostBasis; }
    Currency DistStartBalance() const { return FDistStartBalance; }
    TDateTime RMDStartDate() const { return FRMDStartDate; }
    TRetirePayoutTimeHorizons PayoutTimeHorz() const { return FPayoutTimeHorz; }
    void SetPayoutTimeHorz(TRetirePayoutTimeHorizons aValue);
    TRetirePayoutAssetAlloc PayoutAssetAlloc() const { return FPayoutAssetAlloc; }
    void SetPayoutAssetAlloc(TRetirePayoutAssetAlloc aValue);
    TTxWithdrawals& Withdrawals() { return FWithdrawals; }
    const TTxWithdrawals& Withdrawals() const { return FWithdrawals; }
    Currency PendingBalance;
    TRateForPeriodFunc AccumRateForPeriod;
    TRateForPeriodFunc DistRateForPeriod;
    TRateForAnnualFee AccumAnnualFee;
    TRateForAnnualFee DistAnnualFee;
    // Fired at the start of every calculation.
    std::function<void(void* aSender, TRetireAccount* aAccount)> OnBeforeCalculate;

    // ITxWithdrawalAct: the account as a transfer source.
    QString GetUniqueName() const override { return UniqueName(); }
    QString GetActName(bool aParam) const override { return ActName(aParam); }
    TTxWithdrawals& GetWithdrawals() override { return FWithdrawals; }
    TClientSpouse GetOwner() const override;
    bool GetDirty() const override { return Dirty(); }
    TRetireActMgr* GetActMgr() const override { return ActMgr(); }
    Currency GetRetireBalance() override { return RetireBalance(); }
    Currency GetTodayBalance() override { return TodayBalance(); }
    Currency GetTodayBalanceAfterTx() override { return ActBalanceAfterTx(); }
    Currency GetRetireBalanceAfterTx() override { return RetireBalanceAfterTx(); }
    TRetireAccount* GetAccount() override { return this; }

    // ISeqOfReturn.
    int GetActID() const override { return ActID(); }
    void SetAccumRateForPeriod(TRateForPeriodFunc aFunc) override { AccumRateForPeriod = std::move(aFunc); }
    void SetDistRateForPeriod(TRateForPeriodFunc aFunc) override;
    void SetAccumAnnualFee(TRateForAnnualFee aFunc) override { AccumAnnualFee = std::move(aFunc); }
    void SetDistAnnualFee(TRateForAnnualFee aFunc) override { DistAnnualFee = std::move(aFunc); }

    // IRetireActDistOptions.
    Currency GetRetireActBalance() override { return RetireBalance(); }
    bool GetHasRetireROR() const override { return true; }
    double GetRetireROR() const override { return PayoutRate(); }
    TRetirePayoutMethod GetPayoutMethod() const override { return PayoutMethod(); }
    bool GetHasPayoutMethod() const override { return true; }
    TRetireSavingsTaxBasis GetTaxBasis() const override { return FTaxMethod; }

protected:
    // The ledger, read without asking the kind: no cash kind books its months
    // elsewhere, and the requests read it every month. MonthlyValues itself
    // is left to the base class, so that the passes' calls of it through the
    // base reach the ledger without a call to an override.
    TActRetireMonths& Ledger() { return TRetireAccount::MonthlyValues(); }
    const TActRetireMonths& Ledger() const { return const_cast<TCashValueAccount*>(this)->TRetireAccount::MonthlyValues(); }
    void SetRetireBalanceValue(Currency aValue) { FRetireBalanceValue = aValue; }
    void SetRemainingCostBasis(Currency aValue) { FRemainingCostBasis = aValue; }
    void InitDailyRates();

    double FMonthlyPayoutFraction = 0;
    bool FFirstDistMonthDone = false;
    // What every payout month of a run asks alike, taken at its first
    // request: a ledger cleared (every change of the account, every new run),
    // a recalculation or a copy takes it again.
    struct TRunPayout
    {
        TRetirePayoutMethod Method = rpmAsNeeded;
        int RMDMethod = 0;
        TDateTime MarketHitDate = 0;
        // The payout grows by the rates of glide path GlidePathID.
        bool GrowsByGlidePath = false;
        int GlidePathID = 0;
    };
    TRunPayout RunPayoutSetup() const;
    TRunPayout FRunPayout;
    bool FRunPayoutTaken = false;
    Currency FDistStartBalance;
    TRetirePayoutMethod FPayoutMethod;
    double FPayoutROR;
    double FDistStartValue;
    TSavingsDistStartMethods FDistStartMethod;
    double FPayoutPercent = 0;
    Currency FTaxCostBasis;
    TRetireSavingsTaxBasis FTaxMethod = rstbFullyTaxable;
    TCustomContribConfig FCustomContribChanges;
    Currency FAmortizeEndingBalance;
    Currency FPayoutDollar;
    int FDistStartYear = 0;
    double FAnnuityPercentTaxable = 1;
    bool FHasPreRetireValues = false;
    double FAnnuityReduceFactor = 1;
    bool FDailyRatesValid = false;
    Currency FTransferDeposits;
    Currency FRMDRemaining;
    Currency FRetireBalanceValue;
    std::array<double, 2> FDailyFactor{1.0, 1.0};
    Currency FPayoutAmount;
    Currency FRemainingCostBasis;
    TDateTime FRMDStartDate = -1;
    TMonthlyRORs FPeriodFactors;
    bool FUsesGlidePath = false;
    int FGlidePathID = 0;
    TAnnuitySurvivorReduceMethod FAnnuityReduceMethodValue = asrmNone;
    double FAnnuityReduceValueValue = 0;
    TRetirePayoutTimeHorizons FPayoutTimeHorz = rpthNone;
    TRetirePayoutAssetAlloc FPayoutAssetAlloc = rpaaNone;
    TTxWithdrawals FWithdrawals{this};

private:
    // A payout month of the run: the month that only grows the last balance
    // (FRunGrowsOnly: the run's method pays nothing unasked, by the account's
    // own rates, and no inherited minimum; taken back wherever the run's
    // payout is, and set only with the run's first month), and every other.
    [[gnu::always_inline]] inline Currency GrowOnlyMonth(const TRetireActRequestContext& aContext,
                                                         double aPercentTaxable);
    // The grow-only month with an untabled rate or December's fee.
    [[gnu::noinline]] Currency GrowOnlyMonthAnyway(const TRetireActRequestContext& aContext, double aPercentTaxable);
    // The month grown by aFactor, booked at the owner's age.
    [[gnu::always_inline]] inline TActRetireMonth& AddGrownMonth(const TRetireActRequestContext& aContext,
                                                                 double aPercentTaxable, double aFactor);
    Currency PayoutMonth(TRetireActRequestContext& aContext, double& aPercentTaxable);
    bool FRunGrowsOnly = false;

    // What a grow-only month asks of the run, taken with FRunGrowsOnly: the
    // calendar month whose minimum distribution is worked out where the
    // month's context requires one (-1 for none),
    // and the day of the market downturn as the dates [FRunHitFrom, FRunHitTo)
    // (none when empty).
    int FRunMinimumMonth = -1;
    TDateTime FRunHitFrom = 0;
    TDateTime FRunHitTo = 0;

    // The ledger as the last re-request's roll left it, while nothing has
    // written to it since (its revision and count): the months after From
    // hold no draw, deposit, fee or loss and only grew, every rate
    // GrownTailLowRate or more (Known). A later re-request from such a month
    // can draw its whole balance: the later months' least discounted balance
    // is its own.
    struct TGrownTail
    {
        bool Known = false;
        std::uint64_t Revision = 0;
        int Count = 0;
        int From = 0;
    };
    static constexpr double GrownTailLowRate = 1.0001;
    static constexpr Currency GrownTailHighBalance = Currency::FromRaw(std::int64_t{1000000000} * Currency::Scale);
    // Inline, as the check: every re-request that draws notes its roll.
    void NoteGrownTail(const TActRetireMonths& aMonths, int aIdx, double aLowRate)
    {
        // Balances up to GrownTailHighBalance keep the error of the discount's
        // arithmetic far below the cent; the last month holds the highest.
        FGrownTail.Known = aLowRate >= GrownTailLowRate && aMonths.Last().Balance() <= GrownTailHighBalance;
        FGrownTail.Revision = aMonths.Revision();
        FGrownTail.Count = aMonths.Count();
        // The months after the last draw, deposit, fee or loss are the ones
        // that only grew.
        FGrownTail.From = std::max(aIdx, aMonths.LastFlowIndex());
    }
    // The months after aIdx (balance aBalance) were rolled by the last
    // re-request, untouched since, and past the last flow of the ledger: each is
    // its month before grown by a rate of GrownTailLowRate or more (or none)
    // and rounded to the cent. Discounted back, such a month gives its month
    // before to the cent (the rounding's half cent over the rate stays under
    // a half), so the least later balance EstMaxDist finds is aIdx's own,
    // when that is whole cents and not negative. Inline: every re-request asks.
    bool GrownTailAfter(const TActRetireMonths& aMonths, int aIdx, Currency aBalance) const
    {
        return FGrownTail.Known && aMonths.Revision() == FGrownTail.Revision && aMonths.Count() == FGrownTail.Count &&
               aIdx >= FGrownTail.From && aBalance >= Currency() && aBalance.Raw() % (Currency::Scale / 100) == 0;
    }
    // The month's balance holds the transfers that came in for it; the month
    // records them as deposits too, or a draw from an earlier month, which
    // rolls the later months forward from their flows, would lose them.
    // Inline, the record out of line: most months take no transfer.
    void NoteTransferIn(TActRetireMonth& aMonth) const
    {
        if (FTransferDeposits != Currency())
            RecordTransferIn(aMonth);
    }
    [[gnu::noinline, gnu::cold]] void RecordTransferIn(TActRetireMonth& aMonth) const;
    TGrownTail FGrownTail;

    // The rate FDailyFactor and FPeriodFactors were last built for.
    std::uint64_t FRateTablesBits = 0;
    bool FRateTablesBuilt = false;
    TKeptAges FOwnerAges;
};
