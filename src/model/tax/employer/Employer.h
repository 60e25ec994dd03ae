#pragma once

#include "foundation/model/EmployerAddressInfo.h"
#include "foundation/model/EmployerTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "model/tax/employer/ERRetSysContrib.h"

#include <QString>
#include <memory>
#include <vector>

class QIODevice;
class TEmployerSetup;
class TEmployer;

ZARQ_ENUM(TEmployerEditorMode, eemSimple, eemAdvanced)
ZARQ_ENUM(TERRetirePlanType, eptTSA, ept457)

// Values compare as the employer's setters compare them: doubles within
// 0.0000999999999, strings exactly, everything else by value.
namespace EmployerCompare {
bool Same(double a, double b);
inline bool Same(const QString& a, const QString& b) { return a == b; }
template <class T>
bool Same(const T& a, const T& b) { return a == b; }
} // namespace EmployerCompare

// A stored setting with a getter and a setter that notifies on a change.
#define ZARQ_NOTIFY_PROP(Type, Name)                                                 \
public:                                                                             \
    const Type& Name() const { return F##Name; }                                   \
    void Set##Name(const Type& aValue)                                              \
    {                                                                               \
        if (EmployerCompare::Same(F##Name, aValue))                                 \
            return;                                                                 \
        F##Name = aValue;                                                           \
        Changed();                                                                  \
    }                                                                               \
private:                                                                            \
    Type F##Name{};

// Summer pay: part of each regular check is held back and paid in summer checks.
class TSummerPay
{
public:
    explicit TSummerPay(TNotifyEvent aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}
    void Assign(const TSummerPay& aSource);

    // Stored without notification.
    bool Active() const { return FActive; }
    void SetActive(bool aValue) { FActive = aValue; }

    ZARQ_NOTIFY_PROP(bool, CalcAfterFICAMedicare)
    ZARQ_NOTIFY_PROP(bool, CalcAfter125)
    ZARQ_NOTIFY_PROP(bool, CalcAfterPension)
    ZARQ_NOTIFY_PROP(bool, WithholdPension)
    ZARQ_NOTIFY_PROP(bool, CalcAfterFedStateTaxes)
    ZARQ_NOTIFY_PROP(bool, Withhold125)
    ZARQ_NOTIFY_PROP(bool, AddIncomeSubToSummerPay)
    ZARQ_NOTIFY_PROP(int, AfterCheckNo)
    ZARQ_NOTIFY_PROP(int, NumberOfChecks)
    ZARQ_NOTIFY_PROP(TSummerPaySubtractMethod, Method)
    ZARQ_NOTIFY_PROP(bool, WithholdTSA)
    ZARQ_NOTIFY_PROP(bool, CalcAfterTSA)
    ZARQ_NOTIFY_PROP(bool, CalcAfterLocalTaxes)
    ZARQ_NOTIFY_PROP(bool, CalcAfterAfterTax)
    ZARQ_NOTIFY_PROP(bool, Withhold457)
    ZARQ_NOTIFY_PROP(bool, CalcAfter457)
    ZARQ_NOTIFY_PROP(double, SubtractValue)

private:
    void Changed() { FireNotify(FOnChanged, this); }
    TNotifyEvent FOnChanged;
    bool FActive = false;
};

// One local tax of an employer.
class TEmployerLocalTax
{
public:
    TEmployerLocalTax(int aID, TNotifyEvent aOnChanged) : FOnChanged(std::move(aOnChanged)), FID(aID) {}
    // Copies everything but the ID and the event.
    void Assign(const TEmployerLocalTax& aSource);

    int ID() const { return FID; }
    const QString& TaxName() const { return FTaxName; }
    // The prompt follows the name while it equals it.
    void SetTaxName(const QString& aValue);
    // Only methods with a value the client can enter prompt.
    bool PromptUser() const;
    void SetPromptUser(bool aValue);
    bool EditDollarValue() const { return FTaxMethod == ltmDollar; }

    ZARQ_NOTIFY_PROP(double, Value)
    ZARQ_NOTIFY_PROP(TLocalTaxMethod, TaxMethod)
    ZARQ_NOTIFY_PROP(bool, RoundValue)
    ZARQ_NOTIFY_PROP(bool, After125)
    ZARQ_NOTIFY_PROP(bool, After457)
    ZARQ_NOTIFY_PROP(bool, AfterPension)
    ZARQ_NOTIFY_PROP(bool, AfterTSA)
    ZARQ_NOTIFY_PROP(QString, TaxPrompt)
    ZARQ_NOTIFY_PROP(bool, IncludeInStateTax)

private:
    void Changed() { FireNotify(FOnChanged, this); }
    TNotifyEvent FOnChanged;
    QString FTaxName;
    bool FPromptUser = false;
    int FID;
};

// The local taxes of an employer, with their stored INI text.
class TEmployerLocalTaxes
{
public:
    static constexpr int MaxLocalTaxes = 200;
    explicit TEmployerLocalTaxes(TNotifyEvent aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TEmployerLocalTax& Items(int aIndex) const;
    // A new tax whose ID is the count before adding; reports a change.
    TEmployerLocalTax& Add();
    // Removes the tax at aIndex; reports a change.
    void Delete(int aIndex);
    void Clear();
    // Copies without reporting a change.
    void Assign(const TEmployerLocalTaxes& aSource);
    int IndexByName(const QString& aName) const;
    // The aIndex-th tax (from 0) among those that prompt; null when none.
    TEmployerLocalTax* GetPromptItems(int aIndex) const;

    bool HasClientPrompts() const { return ClientPromptCount() > 0; }
    int ClientPromptCount() const;
    bool HasLocalTaxCalcs() const;

    // The stored text; loading replaces the list without reporting a change.
    void SaveToStream(QIODevice& aStream) const;
    void LoadFromStream(QIODevice& aStream);
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray& aBytes);

    void SetOnChanged(TNotifyEvent aValue) { FOnChanged = std::move(aValue); }

private:
    void ItemChanged(void* aSender);
    TNotifyEvent ItemHandler();
    TNotifyEvent FOnChanged;
    std::vector<std::unique_ptr<TEmployerLocalTax>> FItems;
    int FLoading = 0;
};

struct TERHiddenField
{
    int ID;
    const char* MenuName;
    int DependentID;
    bool Inverse;
    bool SimpleMode;
};

// The paycheck fields an employer file hides.
class TERHiddenFields
{
public:
    explicit TERHiddenFields(TEmployer* aEmployer) : FEmployer(aEmployer) {}
    void Assign(const TERHiddenFields& aSource) { FFieldsCfg.Assign(aSource.FFieldsCfg); }

    TIntegerList& FieldsCfg() { return FFieldsCfg; }
    const TIntegerList& FieldsCfg() const { return FFieldsCfg; }

    // Raise ERangeError for an ID not in the table.
    bool IsHidden(int aFieldID) const;
    void SetHidden(int aFieldID, bool aValue);
    bool GetAllowField(int aFieldID) const;
    QString GetMenuText(const QString& aMenuText) const;

    bool HideAddIncome() const { return IsHidden(1); }
    void SetHideAddIncome(bool v) { SetHidden(1, v); }
    bool HideSummerPay() const { return IsHidden(2); }
    void SetHideSummerPay(bool v) { SetHidden(2, v); }
    bool HideSec125() const { return IsHidden(3); }
    void SetHideSec125(bool v) { SetHidden(3, v); }
    bool Hide457() const { return IsHidden(4); }
    void SetHide457(bool v) { SetHidden(4, v); }
    bool HidePension() const { return IsHidden(5); }
    void SetHidePension(bool v) { SetHidden(5, v); }
    bool HideStateTaxes() const { return IsHidden(6); }
    void SetHideStateTaxes(bool v) { SetHidden(6, v); }
    bool HideLocalTaxes() const { return IsHidden(7); }
    void SetHideLocalTaxes(bool v) { SetHidden(7, v); }
    bool HideAfterTax() const { return IsHidden(8); }
    void SetHideAfterTax(bool v) { SetHidden(8, v); }
    bool HideNonTaxableIncome() const { return IsHidden(12); }
    void SetHideNonTaxableIncome(bool v) { SetHidden(12, v); }
    bool HideFICA() const;
    void SetHideFICA(bool v) { SetHidden(9, v); }
    bool HideTSARoth() const;
    void SetHideTSARoth(bool v) { SetHidden(10, v); }
    bool Hide457Roth() const;
    void SetHide457Roth(bool v) { SetHidden(11, v); }

    static const std::vector<TERHiddenField>& Table();

private:
    TEmployer* FEmployer;
    TIntegerList FFieldsCfg;
};

// The DependentID of a hideable field; -1 for an ID not in the table.
int GetHiddenFieldDependentID(int aFieldID);

struct TERContactInfo
{
    QString Name, Notes, State, PhoneExt, Phone, ZipCode, City, Address;
    void Assign(const TERContactInfo& aSource) { *this = aSource; }
};

// An employer file: how one employer pays. Percents are percent values;
// amounts are dollars.
class TEmployer
{
public:
    // Without a settings object, the "Employer" settings of the process-wide holder.
    explicit TEmployer(TEmployerSetup* aERSetup = nullptr);
    ~TEmployer();
    TEmployer(const TEmployer&) = delete;
    TEmployer& operator=(const TEmployer&) = delete;

    // Copies every setting but the events; no notification.
    void Assign(const TEmployer& aSource);

    int EmployerID = 0;
    QString EmployerName;
    TEmployerEditorMode EditorMode = eemSimple;

    const TNotifyEvent& OnChanged() const { return FOnChanged; }
    void SetOnChanged(TNotifyEvent aValue) { FOnChanged = std::move(aValue); }
    const TOnGetCustomPlan& OnGetCustomPlan() const { return FOnGetCustomPlan; }
    void SetOnGetCustomPlan(TOnGetCustomPlan aValue);

    ZARQ_NOTIFY_PROP(int, PayPerYear)
    ZARQ_NOTIFY_PROP(TWithholdingTable, WithholdingTable)
    ZARQ_NOTIFY_PROP(bool, UseDefaultFICAMedicareRates)
    ZARQ_NOTIFY_PROP(double, FICARate)
    ZARQ_NOTIFY_PROP(double, MedicareRate)
    ZARQ_NOTIFY_PROP(int, StateTaxTableID)
    ZARQ_NOTIFY_PROP(bool, RoundStateTaxes)
    ZARQ_NOTIFY_PROP(bool, StateCalcAfter125)
    ZARQ_NOTIFY_PROP(bool, StateCalcAfterTSA)
    ZARQ_NOTIFY_PROP(bool, StateCalcAfterPension)
    ZARQ_NOTIFY_PROP(bool, StateCalcAfter457)
    ZARQ_NOTIFY_PROP(TContribMethod, PensionContribMethod)
    ZARQ_NOTIFY_PROP(int, PensionPlan_ID)
    ZARQ_NOTIFY_PROP(QString, PensionPlanPrompt)
    ZARQ_NOTIFY_PROP(double, PensionPlanPercent)
    ZARQ_NOTIFY_PROP(bool, PensionCalcPercentAfterSubSec125)
    ZARQ_NOTIFY_PROP(bool, PensionValueOverride)
    ZARQ_NOTIFY_PROP(QString, ScheduleAddIncome)
    ZARQ_NOTIFY_PROP(QString, Schedule125)
    ZARQ_NOTIFY_PROP(QString, SchedulePension)
    ZARQ_NOTIFY_PROP(double, RaisePercent)
    ZARQ_NOTIFY_PROP(int, RaiseCheckNo)
    ZARQ_NOTIFY_PROP(bool, AddIncomeSubjectToRetCont)
    ZARQ_NOTIFY_PROP(bool, AddIncomeSubjectToFICA)
    ZARQ_NOTIFY_PROP(bool, AddIncomeSubjectToTaxes)
    ZARQ_NOTIFY_PROP(double, AddIncomeFederalTaxRate)
    ZARQ_NOTIFY_PROP(double, AddIncomeStateTaxRate)
    ZARQ_NOTIFY_PROP(double, AddIncomeLocalTaxRate)

public:
    // Dollars per check; compared as money (within just under a cent).
    double PensionPlanDollar() const { return FPensionPlanDollar; }
    void SetPensionPlanDollar(double aValue);

    TERContactInfo& Contact() { return FERContact; }
    const TERContactInfo& Contact() const { return FERContact; }
    TEmployerLocalTaxes& LocalTaxes() { return *FLocalTaxes; }
    const TEmployerLocalTaxes& LocalTaxes() const { return *FLocalTaxes; }
    TSummerPay& SummerPay() { return *FSummerPay; }
    const TSummerPay& SummerPay() const { return *FSummerPay; }
    TERHiddenFields& HiddenFields() { return *FHiddenFields; }
    const TERHiddenFields& HiddenFields() const { return *FHiddenFields; }
    TERRetSysContrib& TSA() const { return *FTSA; }
    TERRetSysContrib& Four57() const { return *FFour57; }
    TERRetSysContrib& GetAct(TERRetirePlanType aActType) const { return aActType == ept457 ? *FFour57 : *FTSA; }
    TEmployerSetup* ERSetup() const { return FERSetup; }

    double UsedFICARate() const;
    double UsedMedicareRate() const;
    QString UsedPensionPrompt() const;
    int TaxableCheckCount() const;
    bool GetAddIncomeCheckActive(int aCheckNo) const;
    bool GetSec125CheckActive(int aCheckNo) const;
    bool GetPensionCheckActive(int aCheckNo) const;
    int CountActiveSec125() const;
    int CountActiveAddIncome() const;
    int CountActivePension() const;
    void GetAddIncomeChecks(TIntegerList& aChecks) const;
    bool RetirePlansArePreTax() const;
    bool UsesCustomPlan() const;
    bool Show457() const;
    bool ShowTSARoth() const;
    bool Show457Roth() const;
    bool Has403b() const;
    bool Has457() const;
    bool AllowESOP() const;
    void LoadCustomPlans();

private:
    void Changed() { FireNotify(FOnChanged, this); }
    void PartChanged(void*) { Changed(); }
    bool FundTypeIn(std::initializer_list<TDCFundType> aTypes) const;

    TNotifyEvent FOnChanged;
    TOnGetCustomPlan FOnGetCustomPlan;
    std::unique_ptr<TERHiddenFields> FHiddenFields;
    double FPensionPlanDollar = 0;
    std::unique_ptr<TSummerPay> FSummerPay;
    std::unique_ptr<TERRetSysContrib> FTSA;
    std::unique_ptr<TERRetSysContrib> FFour57;
    TEmployerSetup* FERSetup;
    std::unique_ptr<TEmployerLocalTaxes> FLocalTaxes;
    TERContactInfo FERContact;
};

class TEmployers
{
public:
    TEmployer& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    TEmployer& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TEmployer* GetByID(int aID) const;
    bool EmployerInList(int aID) const { return GetByID(aID) != nullptr; }

private:
    std::vector<std::unique_ptr<TEmployer>> FItems;
};

class TEmployerName
{
public:
    TEmployerName(int aEmployerID, QString aEmployerName)
        : FEmployerID(aEmployerID), FEmployerName(std::move(aEmployerName)) {}
    int EmployerID() const { return FEmployerID; }
    const QString& EmployerName() const { return FEmployerName; }

private:
    int FEmployerID;
    QString FEmployerName;
};

// Kept sorted by EmployerID.
class TEmployerNames
{
public:
    TEmployerName& Add(int aEmployerID, const QString& aEmployerName);
    int Count() const { return static_cast<int>(FItems.size()); }
    TEmployerName& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TEmployerName* ByID(int aID) const;

private:
    std::vector<std::unique_ptr<TEmployerName>> FItems;
};
