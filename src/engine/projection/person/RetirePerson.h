#pragma once

// The client or the spouse inside one analysis: the person base plus the
// person's own pension plan (plan id, the account built for it, further
// pension accounts a window adds) and Social Security account, and the
// years-of-service questions plan definitions and scripts ask.

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/model/PensionPlanTypes.h"

#include <functional>
#include <memory>
#include <vector>

class TDBAccount;
class TDCAccount;
class TPensionAccount;
class TSocialSecurityAct;

// The further pension accounts of a person; owns them.
class TPensionAccounts
{
public:
    TPensionAccounts() = default;
    ~TPensionAccounts();
    TPensionAccounts(const TPensionAccounts&) = delete;
    TPensionAccounts& operator=(const TPensionAccounts&) = delete;

    TPensionAccount& Add(std::unique_ptr<TPensionAccount> aAccount);
    int Count() const { return static_cast<int>(FItems.size()); }
    TPensionAccount& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear();

private:
    std::vector<std::unique_ptr<TPensionAccount>> FItems;
};

class TRetirePerson : public TRetirePersonBase
{
public:
    using TGetPlanTypeEvent =
        std::function<void(TRetirePerson* aSender, int aPlanID, TPensionPlanType& aPlanType, bool& aHandled)>;
    using TCreatePensionActEvent = std::function<void(TRetirePerson* aSender, int aPlanID,
                                                      std::unique_ptr<TPensionAccount>& aAccount,
                                                      TPensionPlanType aPlanType)>;

    TRetirePerson(TRetireActMgr* aActMgr, TClientSpouse aClientSpouse, TLifeExpectancyValues* aLifeValues = nullptr);
    ~TRetirePerson() override;

    static QString ClassName() { return QStringLiteral("TRetirePerson"); }

    TSocialSecurityAct& SocialSecurity() const { return *FSocialSecurity; }
    int PlanID() const { return FPlanID; }
    // Rebuilds the plan account when the id changes.
    void SetPlanID(int aPlanID);
    TPensionPlanType PensionActType() const { return FPensionActType; }
    TPensionAccount* PlanAccount() const { return FPlanAccount.get(); }
    TDBAccount* DefaultDBAct() const { return FDefaultDBAct; }
    TDCAccount* DefaultDCAct() const { return FDefaultDCAct; }
    TPensionAccounts& PensionAccounts() const { return *FPensionAccounts; }
    // While a script runs for an extra account, the person answers with it.
    TPensionAccount* Pension() const;
    TDBAccount* DBAct() const;
    TDCAccount* DCAct() const;

    // Adds a further account for aPlanID; null when the plan has no account.
    TPensionAccount* AddPensionAct(int aPlanID);
    void PrepareScripts(TPensionAccount* aPensionAct);
    void Assign(const TRetirePersonBase& aItem) { aItem.AssignTo(this); }

    // Service.
    double RetireYOS() const override;
    double CurrentYOS() const override;
    double RetireYOSAdjust() const override;
    bool UsingSSModel() const override;
    bool RunningScript() const override;
    void AssignTo(TRetirePersonBase* aDest) const override;
    void UpdateYOS() override;
    void Invalidate() override;
    double CalcBaseYOS(TYOSCalcType aYOSTime) override;
    double YOSBetween(TDateTime aStartDate, TDateTime aEndDate) override;
    double YOSThrough(TDateTime aEndDate) override;
    double YOSAtAge(double aAge) override;
    double AgeAtYOS(double aYOS, double aMaxValue) override;
    double AgeAtQualifyingYOS(double aYOS, double aMaxAge, double aQualifyForYOS) override;
    TDateTime DateAtYOS(double aYOS) override;
    TDateTime DateForAgePlusQualifyingYOS(double aAgePlusYOS, double aQualifying) override;
    TDateTime DateForQualifyingYOS(double aYOS, double aQualifyingYOS) override;
    double YearsForQualifyingYOS(double aYOS, double aQualifying) override;

    // The separation date of the defined-benefit account, else the retirement date.
    TDateTime ServiceEndDate() const;

    TGetPlanTypeEvent OnGetPlanType;
    TCreatePensionActEvent OnCreatePensionAct;

private:
    TPensionPlanType PlanTypeOf(int aPlanID);
    std::unique_ptr<TPensionAccount> CreateAccount(int aPlanID, TPensionPlanType aPlanType);
    bool WithHistory() const;
    // Calculates the plan account first when its plan's script sets the end of service.
    void EnsureYOS() const;

    std::unique_ptr<TPensionAccounts> FPensionAccounts;
    std::unique_ptr<TPensionAccount> FPlanAccount;
    std::unique_ptr<TSocialSecurityAct> FSocialSecurity;
    TPensionPlanType FPensionActType = pptNone;
    int FPlanID = -1;
    TDBAccount* FDefaultDBAct = nullptr;
    TDCAccount* FDefaultDCAct = nullptr;
    double FCurrentYOS = 0;
    double FRetireYOS = 0;
};

// The text of a raise rule on reports.
QString GetRaiseDescrip(TPreRetireRaiseMethod aMethod, double aPercent, TDateTime aStartDate, bool aHadRaiseThisYear);

// The owning list of the persons of an analysis.
class TRetirePersons
{
public:
    TRetirePerson& Add(std::unique_ptr<TRetirePerson> aPerson);
    int Count() const { return static_cast<int>(FItems.size()); }
    TRetirePerson& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TRetirePerson>> FItems;
};
