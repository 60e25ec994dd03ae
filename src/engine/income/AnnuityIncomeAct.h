#pragma once

// An annuity the client or the spouse owns: a single-premium income annuity
// or an annuity with a lifetime income rider whose balance grows until the
// payouts start. The payout is a percent of the balance or a monthly amount,
// paid monthly to annually, with a yearly cost-of-living increase and a
// survivor reduction; a rider that may be depleted gives extra funds.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireBaseAccounts.h"
#include "model/accountbase/RetireActDistOptions.h"
#include "foundation/types/SetIfDiffers.h"

#include <array>

class TMemIniFile;

inline constexpr const char* AnnuityClassText[2] = {"Income Annuity (SPIA/SPDA)", "Lifetime Income Rider"};
inline constexpr const char* AnnuityBalanceLabelText[2] = {"Account Balance", "Current Account Balance"};
inline constexpr const char* AnnuityIntAccuralFreqText[2] = {"Monthly", "Annually"};
inline constexpr const char* AnnuityPayoutFreqText[4] = {"Monthly", "Quarterly", "Semi-Annually", "Annually"};
inline constexpr const char* AnnuityPayoutTermText[4] = {"Single Life", "Single Life, Period Certain", "Joint Life",
                                                         "Period Certain"};
inline constexpr const char* AnnuityStartMethodText[7] = {"Retirement", "First Retirement", "Second Retirement",
                                                          "Specific Date", "Owner's Age", "Client's Age",
                                                          "Spouse's Age"};
inline constexpr const char* AnnuityPayoutMethodText[2] = {"Percent", "Dollar"};
inline constexpr const char* AnnuityRegPaymentsReducePrincipalText = "Regular Payments Reduce Account Principal";
inline constexpr const char* AnnuityReturnOfPrincipalText = "Guarantees Return of Principal";
inline constexpr const char* AnnuityAllowBalanceDistText = "Allow Depletion of Account Balance During Payout";

class TRetireAnnuityIncomeAct : public TRetireAccount, public IRetireActDistOptions
{
public:
    TRetireAnnuityIncomeAct(TRetireActMgr* aActMgr, int aActID);

    static QString ClassName() { return QStringLiteral("TRetireAnnuityIncomeAct"); }
    QString GetClassName() const override { return ClassName(); }
    void Assign(const TRetireBaseAct& aSource) override;

    bool Active() const override;
    bool ActHasAccum() const override { return Active() && FAnnuityClass == 1 && FCurrBalance > Currency(); }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return FAnnuityClass == 1 || FReturnOfPrincipal; }
    bool HasRetireBalance() const override { return HasBalance(); }
    bool HasPerson() const override { return false; }
    double TaxableFraction() const override { return FTaxBasis == 0 ? 0 : (FTaxBasis == 1 ? FPercentTaxed / 100 : 1); }
    bool IsTaxable() const override { return FTaxBasis != 0; }
    bool IsFullyTaxable() const override { return FTaxBasis == 2; }
    bool IsTaxFree() const override { return FTaxBasis == 0; }
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override;
    QString UniqueName() const override { return QStringLiteral("%1_%2").arg(ClassName()).arg(ActID()); }
    TRetireAccountType RetireAccountType() const override { return ratIncomeAnnuity; }
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance, TRetireUpdatedBalances* aUpdatedBalances) override;
    bool AllowReRequest() const override { return FAnnuityClass == 1 && FAllowBalanceDist; }

    // IRetireActDistOptions
    Currency GetRetireActBalance() override { return PayoutBalanceValue(); }
    bool GetHasRetireROR() const override { return false; }
    double GetRetireROR() const override { return 0; }
    TRetireAccount* GetAccount() override { return this; }
    TRetirePayoutMethod GetPayoutMethod() const override { return rpmDollarCOLA; }
    bool GetHasPayoutMethod() const override { return false; }
    int GetActID() const override { return ActID(); }
    TRetireSavingsTaxBasis GetTaxBasis() const override;

    void LoadFromINI(const TMemIniFile& aIF);
    void SaveToINI(TMemIniFile& aIF) const;
    bool InitialRORActive() const;
    double GetAccumROR(int aIndex) const { return aIndex == 1 ? FInitAccumROR : FAvgAccumROR; }
    void SetAccumROR(int aIndex, double aValue);
    Currency PayoutBalanceValue();

    // Settings; each setter that changes the value calls Changed.
    int AnnuityClass() const { return FAnnuityClass; }
    void SetAnnuityClass(int aValue) { Set(FAnnuityClass, aValue); }
    Currency CurrBalance() const { return FCurrBalance; }
    void SetCurrBalance(Currency aValue);
    double AvgAccumROR() const { return FAvgAccumROR; }
    void SetAvgAccumROR(double aValue) { SetAccumROR(0, aValue); }
    double InitAccumROR() const { return FInitAccumROR; }
    void SetInitAccumROR(double aValue) { SetAccumROR(1, aValue); }
    int AccumROREndMethod() const { return FAccumROREndMethod; }
    void SetAccumROREndMethod(int aValue) { Set(FAccumROREndMethod, aValue); }
    double InitAccumRORYears() const { return FInitAccumRORYears; }
    void SetInitAccumRORYears(double aValue) { SetFloat(FInitAccumRORYears, aValue); }
    TDateTime InitAccumRORDate() const { return FInitAccumRORDate; }
    void SetInitAccumRORDate(TDateTime aValue) { SetFloat(FInitAccumRORDate, aValue); }
    int IntAccuralFreq() const { return FIntAccuralFreq; }
    void SetIntAccuralFreq(int aValue) { Set(FIntAccuralFreq, aValue); }
    int IntAccuralMonth() const { return FIntAccuralMonth; }
    void SetIntAccuralMonth(int aValue) { Set(FIntAccuralMonth, aValue); }
    double PayoutPercent() const { return FPayoutPercent; }
    void SetPayoutPercent(double aValue) { SetFloat(FPayoutPercent, aValue); }
    int PayoutFreq() const { return FPayoutFreq; }
    void SetPayoutFreq(int aValue) { Set(FPayoutFreq, aValue); }
    int PayoutTerm() const { return FPayoutTerm; }
    void SetPayoutTerm(int aValue) { Set(FPayoutTerm, aValue); }
    int AnuityOwner() const { return FAnuityOwner; }
    void SetAnuityOwner(int aValue) { Set(FAnuityOwner, aValue); }
    int PayoutYears() const { return FPayoutYears; }
    void SetPayoutYears(int aValue) { Set(FPayoutYears, aValue); }
    double SurvivorReduction() const { return FSurvivorReduction; }
    // Limited to 0..100.
    void SetSurvivorReduction(double aValue);
    double SurvivorFactor() const { return FSurvivorFactor; }
    bool RegPaymentsReducePrincipal() const { return FRegPaymentsReducePrincipal; }
    void SetRegPaymentsReducePrincipal(bool aValue) { Set(FRegPaymentsReducePrincipal, aValue); }
    bool ReturnOfPrincipal() const { return FReturnOfPrincipal; }
    void SetReturnOfPrincipal(bool aValue) { Set(FReturnOfPrincipal, aValue); }
    int StartMethod() const { return FStartMethod; }
    void SetStartMethod(int aValue) { Set(FStartMethod, aValue); }
    double StartAge() const { return FStartAge; }
    void SetStartAge(double aValue) { SetFloat(FStartAge, aValue); }
    TDateTime PayoutStartDate() const { return FPayoutStartDate; }
    // A negative date is stored as 0.
    void SetPayoutStartDate(TDateTime aValue) { SetFloat(FPayoutStartDate, std::max(0.0, aValue)); }
    int PayoutCOLAMethod() const { return FPayoutCOLAMethod; }
    void SetPayoutCOLAMethod(int aValue) { Set(FPayoutCOLAMethod, aValue); }
    double PayoutCustomCOLA() const { return FPayoutCustomCOLA; }
    void SetPayoutCustomCOLA(double aValue) { SetFloat(FPayoutCustomCOLA, aValue); }
    bool AllowBalanceDist() const { return FAllowBalanceDist; }
    void SetAllowBalanceDist(bool aValue) { Set(FAllowBalanceDist, aValue); }
    int TaxBasis() const { return FTaxBasis; }
    void SetTaxBasis(int aValue) { Set(FTaxBasis, aValue); }
    double PercentTaxed() const { return FPercentTaxed; }
    void SetPercentTaxed(double aValue) { SetFloat(FPercentTaxed, aValue); }
    int PayoutMethod() const { return FPayoutMethod; }
    void SetPayoutMethod(int aValue) { Set(FPayoutMethod, aValue); }
    Currency PayoutDollarMonthly() const { return FPayoutDollarMonthly; }
    void SetPayoutDollarMonthly(Currency aValue);

    // Calculated state.
    TDateTime EndDate() const { return FEndDate; }
    TDateTime InitRORTermEnd() const { return FInitRORTermEnd; }
    Currency PayoutBalance() const { return FPayoutBalance; }
    Currency AnnualPayout() const { return FAnnualPayout; }
    Currency PaymentValue() const { return FPaymentValue; }
    Currency CurrentPayment() const { return FCurrentPayment; }
    bool IsPaymentMonth(int aMonth) const { return aMonth >= 1 && aMonth <= 12 && FPaymentMonths[aMonth - 1]; }
    double COLAFactor() const { return FCOLAFactor; }

private:
    template <class V>
    void Set(V& aField, V aValue)
    {
        if (SetIfDiffers(aField, aValue))
            Changed();
    }
    void SetFloat(double& aField, double aValue);
    TRetirePersonBase* PersonFor(int aIndex);
    void PrepareRates();
    Currency MonthInterest(Currency aBalance, TDateTime aMonthEnd, bool aFirstMonth) const;
    Currency SpanInterest(Currency aBalance, TDateTime aFrom, TDateTime aTo, double aRate) const;
    double DailyRate(double aRate, int aYear) const;

    int FAnnuityClass = 0;
    Currency FCurrBalance;
    double FAvgAccumROR = 0;
    double FInitAccumROR = 0;
    int FAccumROREndMethod = 0;
    double FInitAccumRORYears = 0;
    TDateTime FInitAccumRORDate = 0;
    int FIntAccuralFreq = 0;
    int FIntAccuralMonth = 0;
    double FPayoutPercent = 0;
    int FPayoutFreq = 0;
    int FPayoutTerm = 0;
    int FAnuityOwner = 0;
    int FPayoutYears = 1;
    double FSurvivorReduction = 0;
    double FSurvivorFactor = 1;
    bool FRegPaymentsReducePrincipal = true;
    bool FReturnOfPrincipal = false;
    int FStartMethod = 0;
    double FStartAge = 70;
    TDateTime FPayoutStartDate = 0;
    int FPayoutCOLAMethod = 0;
    double FPayoutCustomCOLA = 0;
    bool FAllowBalanceDist = false;
    int FTaxBasis = 0;
    double FPercentTaxed = 0;
    int FPayoutMethod = 0;
    Currency FPayoutDollarMonthly;

    // Rider rates: [0] the average rate, [1] the initial rate.
    struct TRate
    {
        double Annual = 0;
        double Daily365 = 0;
        double Daily366 = 0;
        std::array<double, 4> Month365{}; // months of 28..31 days
        std::array<double, 4> Month366{};
    };
    std::array<TRate, 2> FRates{};
    bool FRatesPrepared = false;

    TDateTime FEndDate = 0;
    TDateTime FInitRORTermEnd = 0;
    Currency FPayoutBalance;
    Currency FAnnualPayout;
    Currency FPaymentValue;
    Currency FCurrentPayment;
    bool FPayoutSet = false;
    std::array<bool, 12> FPaymentMonths{};
    bool FCOLAActive = false;
    int FCOLAMonth = 0;
    double FCOLAFactor = 1;
    double FTaxableFactor = 1;
    bool FHasRiderBalance = false;
};

class TRetireAnnuityIncomeActs : public TBaseRetireOtherAccounts<TRetireAnnuityIncomeAct>
{
public:
    explicit TRetireAnnuityIncomeActs(TRetireActMgr* aActMgr)
        : TBaseRetireOtherAccounts<TRetireAnnuityIncomeAct>(aActMgr, QStringLiteral("TRetireAnnuityIncomeActs")) {}

    TRetireAnnuityIncomeAct* AddAccount(int aActID);
    void Assign(const TRetireAnnuityIncomeActs& aSource);
    bool HasRiderBalances() const;

    QString DefaultAccountName() const override { return QStringLiteral("New Annuity Account"); }
    TRetireAnnuityIncomeAct* NewAccount(int aActID) override { return AddAccount(aActID); }
    void ResetOwners() override;
    bool MonthsOutOfStep() const override { return false; }
};
