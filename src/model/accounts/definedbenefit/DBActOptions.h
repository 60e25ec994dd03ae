#pragma once

// The payout options of a defined-benefit account: the primary option (the
// plan's normal form) and the alternative options whose value is a percent of
// the primary, with the participant's and the survivor's monthly values, the
// user's customizations and the option's monthly payment records.

#include "model/accountbase/ActRetireMonths.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Currency.h"
#include "model/plans/definitions/DBPlanOptions.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDBAccount;
class TDBPlanBaseOption;
class TDBPlanOption;
class TDBActOption;
class TPrimaryOption;

// Option-table notes count up from here, above the custom-question notes (from
// 4000), so that recalculating the options never clears those.
inline constexpr int DB_OPTION_MSG_BASE_ID = 4100;
inline constexpr int DB_OPTION_MSG_LAST_ID = 4199;

// The option routines a plan option script may define.
enum TDBOptionScriptProc {
    dbospCalcPercentOfPrimary = 1,
    dbospCalcMonthlyDollar,
    dbospAfterCalcMonthly,
    dbospCalcClientPercent,
    dbospCalcClientDollar,
    dbospCalcSpousePercent,
    dbospCalcSpouseDollar,
    dbospGetOptionVisible,
    dbospCalcMinActDist,
    dbospAfterCalcOption,
    dbospLastParticipantRequest,
    dbospLastRequest
};

class TDBActBaseOption
{
public:
    using TChangeEvent = std::function<void(TDBActBaseOption& aOption)>;

    TDBActBaseOption(TDBAccount* aAccount, TDBPlanBaseOption* aPlanOption, TChangeEvent aOnChange);
    virtual ~TDBActBaseOption();
    TDBActBaseOption(const TDBActBaseOption&) = delete;
    TDBActBaseOption& operator=(const TDBActBaseOption&) = delete;

    virtual int OptionID() const = 0;
    virtual void SetPercentOfPrimary(double aPercent) = 0;
    // Percent (100 = the whole primary value).
    virtual double PercentOfPrimary() = 0;
    virtual bool Customized() const;
    // Bits of the stored form: 1 percent of primary, 2 monthly, 4 client
    // value, 8 client percent, 16 survivor dollar, 32 survivor percent.
    int CustomizationFlags() const;
    virtual void Calculate();
    virtual bool IsPopup() const { return false; }
    virtual bool SpousePercentEditable() const = 0;
    virtual bool SpouseDollarEditable() const = 0;
    virtual void AssignTo(TDBActBaseOption& aDest) const;
    virtual void UpdateVisibility() { FVisible = !FScriptError; }
    void Assign(const TDBActBaseOption& aSource) { aSource.AssignTo(*this); }
    virtual void ClearCustomization();
    // The option as an alternative option, or null for the primary.
    virtual TDBActOption* AsAlternative() { return nullptr; }
    const TDBActOption* AsAlternative() const { return const_cast<TDBActBaseOption*>(this)->AsAlternative(); }

    TDBAccount* DBAct() const { return FAccount; }
    TDBPlanBaseOption* PlanOption() const { return FPlanOption; }
    // The plan option as an alternative's, or null for the primary: cast once, when the option is made.
    const TDBPlanOption* PlanAlternative() const { return FPlanAlternative; }
    QString Name() const;
    QString ShortName() const;
    QString DescriptionTxt() const;
    bool Visible() const { return FVisible; }
    bool IsPrimary() const { return OptionID() == 0 && !FIsAlternative; }
    bool ScriptError() const { return FScriptError; }
    TActRetireMonths& MonthlyValues() { return FMonthlyValues; }
    TDoubleList& AnnualIncomes() { return FAnnualIncomes; }
    Currency TotalRetireDist() const { return FTotalRetireDist; }

    // Read with recalculation when the account is dirty.
    Currency MonthlyValue();
    Currency ClientValue();
    Currency SpouseValue();
    Currency PreDivorceReductMonthlyValue();
    Currency MonthlyDivorceReduct();
    bool HasDivorceReduction() { return MonthlyDivorceReduct() > Currency(); }
    Currency MonthlyCost();
    Currency AnnualValue() { return MonthlyValue() * 12; }
    void SetAnnualValue(Currency aValue);
    virtual double ClientPercent();
    bool ClientValuePopsUpToPrimary() { return ClientPercent() < 0; }
    double SpousePercent();
    bool SpousePercentCustomized() const { return !CalcSpousePercent; }
    int CustomizedValues() const;
    bool IsHighestMonthlyValue();
    bool HasMinActDist() const { return HasScript(dbospCalcMinActDist); }
    Currency MinActDist() const { return FMinActDist; }
    void SetMinActDist(Currency aValue);

    void SetMonthlyValue(Currency aValue);
    void SetClientValue(Currency aValue);
    void SetClientPercent(double aValue);
    // Out-of-range amounts are corrected; aError then explains why.
    void SetSpousePercent(QString& aError, double aPercent);
    void SetSpouseDollar(QString& aError, Currency aAmount);

    Currency GetClientValueFromBothValue(Currency aAmount);
    Currency GetSpouseValueFromBothValue(Currency aAmount);
    QString ClientPercentStr(const QString& aFormat);
    QString SpousePercentStr(const QString& aFormat);
    Currency MonthlyIncome(TRetireLivingStatus aStatus);

    void ResetRequests() { FMonthlyValues.Clear(); }
    void IncreaseActTotalDist(Currency aAmount) { FTotalRetireDist += aAmount; }
    void UpdateAnnualValues();
    // Runs one option routine when the plan option's script defines it.
    // Inline: a calculation asks a dozen times, and most plans have no script.
    bool HasScript(int aProc) const { return FPlanOption && FPlanOption->Scripted && FPlanOption->ScriptedCalc(aProc); }
    void RunScript(int aProc)
    {
        if (HasScript(aProc))
            RunDefinedScript(aProc);
    }
    bool RunningScript() const { return FPlanOption && FPlanOption->RunningScript(); }
    // Readies the plan option's script for this option: "Person" and "Option" are
    // registered, and a script not yet set up is compiled and its main block run.
    // Nothing happens for an option without a script.
    void IniScirpting();
    bool ScriptInitialized() const;

    // Raw state, for the account's custom values and requests.
    bool PercentAuto = true;
    bool MonthlyAuto = true;
    bool ClientValueAuto = true;
    bool ClientPercentAuto = true;
    bool CalcSpouseDollar = true;
    bool CalcSpousePercent = true;
    double PercentFraction = 0;
    double UserClientPercent = 0;
    double ScriptClientPercent = 0;
    double SpousePercentField = 0;
    Currency SpouseValueCalc;
    Currency SpouseValueUser;
    Currency FMonthlyValue;
    Currency FClientValue;
    Currency FPreDivorceValue;
    Currency FDivorceReduct;

protected:
    void Fire();
    // Runs the account's calculation first when it is dirty.
    void Refresh();
    Currency DivorceReduction(Currency aAmount) const;
    virtual void CalcClientSpouseValues() = 0;
    TDBActBaseOption* Primary() const;
    // RunScript's run of a routine the script defines.
    void RunDefinedScript(int aProc);

    TDBAccount* FAccount;
    TDBPlanBaseOption* FPlanOption;
    // FPlanOption as an alternative's plan option (null for the primary's): found
    // once, as the client's percent asks it at every option calculation.
    const TDBPlanOption* FPlanAlternative;
    TChangeEvent FOnChange;
    bool FScriptError = false;
    bool FVisible = true;
    bool FIsAlternative = false;
    Currency FMinActDist;
    Currency FTotalRetireDist;
    TActRetireMonths FMonthlyValues;
    TDoubleList FAnnualIncomes;
};

class TDBActPrimaryOption : public TDBActBaseOption
{
public:
    TDBActPrimaryOption(TDBAccount* aAccount, TPrimaryOption* aPlanOption, TChangeEvent aOnChange);
    int OptionID() const override { return 0; }
    void SetPercentOfPrimary(double aPercent) override;
    double PercentOfPrimary() override { return 100; }
    void Calculate() override;
    bool SpousePercentEditable() const override { return false; }
    bool SpouseDollarEditable() const override { return false; }
    TPrimaryOption* PlanPrimary() const;

protected:
    void CalcClientSpouseValues() override;
};

class TDBActOption : public TDBActBaseOption
{
public:
    TDBActOption(TDBAccount* aAccount, TDBPlanOption* aPlanOption, TChangeEvent aOnChange);
    int OptionID() const override;
    void SetPercentOfPrimary(double aPercent) override;
    double PercentOfPrimary() override;
    bool Customized() const override { return TDBActBaseOption::Customized() || !PercentAuto; }
    void Calculate() override;
    bool IsPopup() const override;
    bool SpousePercentEditable() const override;
    bool SpouseDollarEditable() const override;
    void UpdateVisibility() override;
    void ClearCustomization() override;
    TDBActOption* AsAlternative() override { return this; }
    TDBPlanOption* PlanOpt() const;

    int OptionTableMsg = 0;
    int OptionTableClientAge = 0;
    int OptionTableSpouseAge = 0;

protected:
    void CalcClientSpouseValues() override;
};

class TDBActBaseOptions
{
public:
    explicit TDBActBaseOptions(TDBAccount* aAccount) : FDBAct(aAccount) {}
    int Add(std::unique_ptr<TDBActBaseOption> aOption);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises ERangeError outside the list. Inline: the projection reads the
    // active option on every request.
    TDBActBaseOption& Items(int aIndex) const
    {
        if (aIndex < 0 || aIndex >= Count())
            RangeError(aIndex);
        return *FItems[static_cast<std::size_t>(aIndex)];
    }
    int IndexByID(int aID) const;
    TDBActBaseOption* ByID(int aID) const;
    int IndexByFullName(const QString& aName) const;
    int GetIndexByName(const QString& aName, bool aMustBeVisible) const;
    TDBActBaseOption* ByName(const QString& aName, bool aMustBeVisible) const;
    bool Customized() const;
    int VisibleCount() const;
    TDBActBaseOption* VisibleOptions(int aVisibleIndex) const;
    int GetIdxFromVisibleIdx(int aVisibleIndex) const;
    int GetVisibleIdxIdx(int aIndex) const;
    bool HasHiddenOptions() const { return VisibleCount() < Count(); }
    bool RunningScript() const;
    void ResetRequests();
    TDBAccount* DBAct() const { return FDBAct; }

    bool PercentCreditingRequired = true;

private:
    TDBAccount* FDBAct;
    [[noreturn]] static void RangeError(int aIndex);

    std::vector<std::unique_ptr<TDBActBaseOption>> FItems;
};
