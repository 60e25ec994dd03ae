#pragma once

// A cash-value life insurance policy on the client or the spouse, year by
// year: premium, distribution and the surrender value and death benefit
// under a guaranteed and a non-guaranteed scenario. It pays its yearly
// distribution from the first distribution year (never before retirement)
// until the insured's death, and the death benefit once, the month after.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireBaseAccounts.h"
#include "foundation/types/SetIfDiffers.h"

#include <QList>
#include <memory>
#include <vector>

class TMemIniFile;

ZARQ_ENUM(TLifeInsStart,
    lisOwnersAge, lisDate)
inline constexpr auto LifeInsStartText = MakeEnumTexts<TLifeInsStart>({"Owner's Age", "Date"});
inline constexpr const char* LifeInsScenarioText[2] = {"Guaranteed", "Non Guaranteed"};

struct TPolicyYear
{
    int FPolicyYear = 0;
    int FAge = 0;
    Currency FPremium;
    Currency FDistribution;
    Currency FSurrenderValueG;
    Currency FSurrenderValueNG;
    Currency FDeathBenefitG;
    Currency FDeathBenefitNG;
    Currency FAccumValueNG;

    void Assign(const TPolicyYear& aSource) { *this = aSource; }
    // "PolicyYear=..,Premium=..,..." as stored; money as dollars.
    QString ToText() const;
    void FromText(const QString& aText);
};

class TPolicyYears
{
public:
    TPolicyYear& Add();
    void AssignFrom(const TPolicyYears& aSource);
    TPolicyYear* GetYearByAge(int aAge) const;
    TPolicyYear* GetYearByPolicyYear(int aPolicyYear) const;
    void UpdateAllAges(TDateTime aPolicyStart, TDateTime aDOB);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPolicyYear& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TPolicyYear>> FItems;
};

class TLifeInsAct : public TRetireAccount
{
public:
    TLifeInsAct(TRetireActMgr* aActMgr, const QString& aName, int aActID);

    static QString ClassName() { return QStringLiteral("TLifeInsAct"); }
    QString GetClassName() const override { return ClassName(); }
    void Assign(const TRetireBaseAct& aSource) override;

    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return TRetireAccount::Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    double TaxableFraction() const override { return 0; }
    bool IsTaxable() const override { return false; }
    bool IsFullyTaxable() const override { return false; }
    bool IsTaxFree() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override;
    QString UniqueName() const override { return QStringLiteral("%1_%2").arg(ClassName()).arg(ActID()); }
    TRetireAccountType RetireAccountType() const override { return ratLifeIns; }
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable, Currency&,
                            TRetireUpdatedBalances*) override
    {
        aPercentTaxable = 0;
        return Currency();
    }
    bool AllowReRequest() const override { return false; }

    // The payment of the month ending on aDate.
    Currency PaymentForDate(TDateTime aDate);
    void BuildDefaultPolicyYears();
    void LoadFromINI(const TMemIniFile& aIF);
    void SaveToINI(TMemIniFile& aIF) const;
    bool HasPolicyValues();

    TPolicyYears& PolicyYears() { return FPolicyYears; }
    const TPolicyYears& PolicyYears() const { return FPolicyYears; }
    bool PolicyActive() const { return FPolicyActive; }
    void SetPolicyActive(bool aValue) { Set(FPolicyActive, aValue); }
    int Owner() const { return FOwner; }
    // Stored without a change notice.
    void SetOwner(int aValue) { FOwner = aValue; }
    TLifeInsStart StartEvent() const { return FStartEvent; }
    void SetStartEvent(TLifeInsStart aValue) { Set(FStartEvent, aValue); }
    int StartAge() const { return FStartAge; }
    void SetStartAge(int aValue) { Set(FStartAge, aValue); }
    TDateTime PolicyStartDate() const { return FPolicyStartDate; }
    void SetPolicyStartDate(TDateTime aValue) { Set(FPolicyStartDate, aValue); }
    int PremiumYears() const { return FPremiumYears; }
    void SetPremiumYears(int aValue) { Set(FPremiumYears, aValue); }
    Currency AnnualPremium() const { return FAnnualPremium; }
    void SetAnnualPremium(Currency aValue) { Set(FAnnualPremium, aValue); }
    Currency AnnualDistribution() const { return FAnnualDistribution; }
    void SetAnnualDistribution(Currency aValue) { Set(FAnnualDistribution, aValue); }
    int PolicyYearToDistrib() const { return FPolicyYearToDistrib; }
    void SetPolicyYearToDistrib(int aValue) { Set(FPolicyYearToDistrib, aValue); }
    int DistribPayPerYear() const { return FDistribPayPerYear; }
    void SetDistribPayPerYear(int aValue) { Set(FDistribPayPerYear, aValue); }
    Currency SurrenderValue() const { return FSurrenderValue; }
    void SetSurrenderValue(Currency aValue) { Set(FSurrenderValue, aValue); }
    Currency DeathBenefit() const { return FDeathBenefit; }
    void SetDeathBenefit(Currency aValue) { Set(FDeathBenefit, aValue); }
    bool FromImport() const { return FFromImport; }
    void SetFromImport(bool aValue) { FFromImport = aValue; }
    int ActiveScenario() const { return FActiveScenario; }
    void SetActiveScenario(int aValue) { Set(FActiveScenario, aValue); }

    // Calculated state.
    TDateTime PolicyStart() const { return FPolicyStart; }
    TDateTime DistStartCandidate() const { return FDistStartCandidate; }
    TDateTime DeathBenefitDate() const { return FDeathBenefitDate; }
    TDateTime LastDistDate() const { return FLastDistDate; }
    Currency TotalPremiums() const { return FTotalPremiums; }
    Currency TotalDistributions() const { return FTotalDistributions; }
    Currency FirstDistribution() const { return FFirstDistribution; }
    int DistributionYears() const { return FDistributionYears; }
    Currency ScenarioDeathBenefit() const { return FScenarioDeathBenefit; }
    Currency ScenarioSurrenderValue() const { return FScenarioSurrenderValue; }
    const QList<int>& PaymentMonths() const { return FPaymentMonths; }

private:
    template <class V>
    void Set(V& aField, V aValue)
    {
        if (SetIfDiffers(aField, aValue))
            Changed();
    }
    TRetirePersonBase* Insured();
    void ComputeDates();
    int LifeExpectAge();

    TPolicyYears FPolicyYears;
    bool FPolicyActive = true;
    int FOwner = 0;
    TLifeInsStart FStartEvent = lisOwnersAge;
    int FStartAge = 0;
    TDateTime FPolicyStartDate = 0;
    int FPremiumYears = 10;
    Currency FAnnualPremium;
    Currency FAnnualDistribution;
    int FPolicyYearToDistrib = 15;
    int FDistribPayPerYear = 12;
    Currency FSurrenderValue;
    Currency FDeathBenefit;
    bool FFromImport = false;
    int FActiveScenario = 0;

    TDateTime FPolicyStart = 0;
    TDateTime FDistStartCandidate = 0;
    TDateTime FDeathBenefitDate = 0;
    TDateTime FLastDistDate = 0;
    Currency FTotalPremiums;
    Currency FTotalDistributions;
    Currency FFirstDistribution;
    int FDistributionYears = 0;
    Currency FScenarioDeathBenefit;
    Currency FScenarioSurrenderValue;
    QList<int> FPaymentMonths;
};

class TLifeInsActs : public TBaseRetireOtherAccounts<TLifeInsAct>
{
public:
    explicit TLifeInsActs(TRetireActMgr* aActMgr)
        : TBaseRetireOtherAccounts<TLifeInsAct>(aActMgr, QStringLiteral("TLifeInsActs")) {}

    TLifeInsAct* AddAccount(int aActID);
    void Assign(const TLifeInsActs& aSource);

    QString DefaultAccountName() const override { return QStringLiteral("New Life Insurance Account"); }
    TLifeInsAct* NewAccount(int aActID) override { return AddAccount(aActID); }
    void ResetOwners() override;
    bool MonthsOutOfStep() const override;
};
