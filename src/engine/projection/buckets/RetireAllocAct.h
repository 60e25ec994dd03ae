#pragma once

// One bucket of the income allocation strategy: an account that is funded
// before its distribution years by transfers from the strategy's funding
// accounts and then pays a level fixed income from its fixed-rate part and,
// from its flexible part, what the projection is still short.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActTransfers.h"
#include "engine/projection/buckets/AllocCapital.h"
#include "engine/projection/buckets/RetireActIncomeAllocs.h"

#include <memory>

class TMemIniFile;
class TRetireActTxDeposits;
class TRetireAllocActs;

class TRetireAllocAct : public TRetireAccount, public ITxIncomeAllocDepositAct
{
public:
    TRetireAllocAct(TRetireActMgr* aActMgr, TRetireAllocActs* aAllocs, int aActID, const QString& aName);
    ~TRetireAllocAct() override;

    static QString ClassName() { return QStringLiteral("TRetireAllocAct"); }
    QString GetClassName() const override { return ClassName(); }

    // The account's own answers.
    bool Active() const override;
    bool ActHasAccum() const override { return Active(); }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return TRetireAccount::Name(); }
    bool HasBalance() const override { return true; }
    bool HasRetireBalance() const override { return true; }
    bool HasPerson() const override { return false; }
    double TaxableFraction() const override;
    bool IsTaxable() const override { return FTaxBasis != kitbNoTaxes; }
    bool IsFullyTaxable() const override { return FTaxBasis == kitbFullyTaxable; }
    bool IsTaxFree() const override { return FTaxBasis == kitbNoTaxes; }
    // The stored name with custom names on (and while saving), else "Bucket #n".
    QString Name() const override;
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override { return FDistEndDate; }
    QString UniqueName() const override { return QStringLiteral("TRetireAllocAct_%1").arg(ActID()); }
    bool IsIncomeAllocAccount() const override { return true; }
    TRetireAccountType RetireAccountType() const override { return ratAllocIncome; }
    void Calculate() override;
    void DepositExcessFunds(TDateTime aDate, Currency aFunds) override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance,
                            TRetireUpdatedBalances* aUpdatedBalances) override;
    void Changed() override;
    void Assign(const TRetireBaseAct& aSource) override;
    void MonthlyValuesCleared(TActRetireMonths& aSender) override;

    // The transfer engine's side.
    TRetireAccount* GetAccount() override { return this; }
    int GetActID() const override { return ActID(); }
    TRetireActTxDeposits& GetDeposits() override { return *FDeposits; }
    bool GetAccumulates() const override { return true; }
    TRetireAllocActFundingOccurs GetFundingOccurs() const override { return FAccum->GetFundingOccurs(); }
    TDateTime GetDistStartDate() override;
    TAllocWithdrawalActs& GetFundingActs() override;
    Currency GetFundsNeeded() override;
    void MarkFunded() override { NeedsAccumCalc = true; }

    // Results for the pages.
    Currency GetFundsNeededToday();
    Currency GetFundsNeededClientRetire();
    Currency GetFundsNeededSpouseRetire();
    Currency GetFundsNeededAtRetire(int aWho);
    Currency GetFixedIncomeNeeded() const { return FixedIncomeNeeded; }
    Currency GetFlexAvgIncomeNeeded() const { return FlexAvgIncomeNeeded; }
    Currency GetTotalAvgIncomeNeeded() const { return FixedIncomeNeeded + FlexAvgIncomeNeeded; }
    Currency GetAvgMonthlyShortfall() const { return AvgMonthlyShortfall; }
    Currency GetTotalShortfall() const { return TotalShortfall; }
    int GetDistMonths() const { return DistMonths; }
    double GetFixedPctFunded();
    double GetFlexPctFunded();
    double GetTotalPctFunded();
    Currency GetFundedAtRetire();
    // Deposits over need, cut (not rounded) to two decimals; 100 without a need.
    double GetPctOfNeedFunded();
    Currency GetTotalDeposits() const;
    Currency GetRetireDeposits(TClientSpouse aOwner) const;
    Currency GetAtRetireDeposits() const;
    Currency GetTodayDeposits() const;
    Currency GetAvgMonthlyDistribution();
    int GetAccumMonths() const;

    // The steps of the calculation.
    void CalcDistributionDates();
    void CalcAllocateIncomes();
    void CalcPresentValueOfNeeds();
    void CalcAccumValues();

    TRetireAllocActs* Allocs() const { return FAllocs; }
    TRetireAllocAccum& Accum() const { return *FAccum; }
    TRetireAllocDist& Dist() const { return *FDist; }
    TAllocCapitalNeeds& Needs() { return FNeeds; }
    const TAllocCapitalNeeds& Needs() const { return FNeeds; }
    // The shortfall list of the last allocation run.
    TAllocActShortfallIncomes& Shortfalls() { return FShortfalls; }
    // The fixed part's months beside the flexible part's ledger (MonthlyValues):
    // one row per ledger month with its interest, fee, income paid
    // (rartRequired) and balance; empty for a bucket without a fixed part.
    const TActRetireMonths& FixedMonthlyValues() const { return FFixedMonths; }

    TKnownIncomeTaxBasis TaxBasis() const { return FTaxBasis; }
    void SetTaxBasis(TKnownIncomeTaxBasis aValue);
    double PercentTaxed() const { return FPercentTaxed; }
    void SetPercentTaxed(double aValue);
    double PercentTaxedFraction() const { return FPercentTaxedFraction; }
    bool ActiveAct() const { return FActiveAct; }
    void SetActiveAct(bool aValue);
    quint8 AllocType() const { return FAllocType; }
    void SetAllocType(quint8 aValue);

    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const;

    // Results of the calculation.
    Currency FixedIncomeNeeded;
    Currency FlexAvgIncomeNeeded;
    Currency AvgMonthlyShortfall;
    int ShortfallMonths = 0;
    int DistMonths = 0;
    Currency TotalShortfall;
    bool DataError = false;
    bool UsesFixedAct = false;
    double FixedPctFunded = 0;
    double FlexPctFunded = 0;
    double TotalPctFunded = 0;
    Currency AccumBalance;
    Currency FixedIncomeFunded;
    // What the fixed part holds when the bucket starts paying.
    Currency FixedCapitalFunded;
    Currency FlexCapitalFunded;
    bool ResultsOutdated = false;
    bool NeedsAccumCalc = false;
    Currency FundedAtRetire;
    // The flexible rate the distribution's monthly table was built for.
    double FlexRateCache = -999.999;
    // Whether the last level-income and capital searches found their answers.
    bool SearchesFound = true;

private:
    void EnsureCalculated();
    void EnsureAccumCalculated();
    void OnPhaseChanged();
    // The flexible part's table at the rate in use.
    void EnsureFlexRORs();
    // The fixed part's row of the month just added to the ledger.
    void AddFixedMonth(const TRetireActRequestContext& aContext, Currency aPaid);

    TRetireAllocActs* FAllocs;
    std::unique_ptr<TRetireAllocAccum> FAccum;
    std::unique_ptr<TRetireAllocDist> FDist;
    TKnownIncomeTaxBasis FTaxBasis = kitbNoTaxes;
    double FPercentTaxed = 0;
    double FPercentTaxedFraction = 0;
    bool FActiveAct = true;
    std::unique_ptr<TRetireActTxDeposits> FDeposits;
    quint8 FAllocType = 0;
    TAllocCapitalNeeds FNeeds;
    TAllocActShortfallIncomes FShortfalls;
    TActRetireMonths FFixedMonths;
    TAllocRORTable FFixedRORs;
    int FFixedFeeMonth = 0;
    TDateTime FDistStartDate = 0;
    TDateTime FDistEndDate = 0;
};
