#include "model/tax/employer/Employer.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/tax/employer/ERCustomPlan.h"

#include <QBuffer>
#include <QStringList>
#include <algorithm>

bool EmployerCompare::Same(double a, double b) { return !FloatDiffers(a, b); }

// Summer pay

void TSummerPay::Assign(const TSummerPay& aSource)
{
    TNotifyEvent keep = std::move(FOnChanged);
    *this = aSource;
    FOnChanged = std::move(keep);
}

// Local taxes

void TEmployerLocalTax::Assign(const TEmployerLocalTax& aSource)
{
    FValue = aSource.FValue;
    FTaxName = aSource.FTaxName;
    FTaxMethod = aSource.FTaxMethod;
    FRoundValue = aSource.FRoundValue;
    FAfter125 = aSource.FAfter125;
    FAfter457 = aSource.FAfter457;
    FAfterPension = aSource.FAfterPension;
    FAfterTSA = aSource.FAfterTSA;
    FPromptUser = aSource.PromptUser();
    FTaxPrompt = aSource.FTaxPrompt;
    FIncludeInStateTax = aSource.FIncludeInStateTax;
}

void TEmployerLocalTax::SetTaxName(const QString& aValue)
{
    if (aValue.compare(FTaxName, Qt::CaseInsensitive) == 0)
        return;
    if (FTaxPrompt.compare(FTaxName, Qt::CaseInsensitive) == 0)
        FTaxPrompt = aValue;
    FTaxName = aValue;
    Changed();
}

bool TEmployerLocalTax::PromptUser() const
{
    switch (FTaxMethod) {
    case ltmDollar:
    case ltmPercentOfGross:
    case ltmPercentOfState:
    case ltmPercentOfFed:
    case ltmPercentOfStateTaxable:
        return FPromptUser;
    default:
        return false;
    }
}

void TEmployerLocalTax::SetPromptUser(bool aValue)
{
    if (SetIfDiffers(FPromptUser, aValue))
        Changed();
}

TEmployerLocalTax& TEmployerLocalTaxes::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[static_cast<std::size_t>(aIndex)];
}

void TEmployerLocalTaxes::ItemChanged(void*)
{
    if (FLoading == 0)
        FireNotify(FOnChanged, this);
}

TNotifyEvent TEmployerLocalTaxes::ItemHandler() { return NotifyEvent(this, &TEmployerLocalTaxes::ItemChanged); }

TEmployerLocalTax& TEmployerLocalTaxes::Add()
{
    FItems.push_back(std::make_unique<TEmployerLocalTax>(Count(), ItemHandler()));
    ItemChanged(this);
    return *FItems.back();
}

void TEmployerLocalTaxes::Delete(int aIndex)
{
    Items(aIndex);
    FItems.erase(FItems.begin() + aIndex);
    ItemChanged(this);
}

void TEmployerLocalTaxes::Clear()
{
    if (FItems.empty())
        return;
    FItems.clear();
    ItemChanged(this);
}

void TEmployerLocalTaxes::Assign(const TEmployerLocalTaxes& aSource)
{
    ++FLoading;
    FItems.clear();
    for (const auto& item : aSource.FItems)
        Add().Assign(*item);
    --FLoading;
}

int TEmployerLocalTaxes::IndexByName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->TaxName().compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TEmployerLocalTax* TEmployerLocalTaxes::GetPromptItems(int aIndex) const
{
    int n = 0;
    for (const auto& item : FItems)
        if (item->PromptUser()) {
            if (n == aIndex)
                return item.get();
            ++n;
        }
    return nullptr;
}

int TEmployerLocalTaxes::ClientPromptCount() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& t) { return t->PromptUser(); }));
}

bool TEmployerLocalTaxes::HasLocalTaxCalcs() const
{
    return std::any_of(FItems.begin(), FItems.end(),
        [](const auto& t) { return t->TaxMethod() != ltmNone && !t->IncludeInStateTax(); });
}

namespace {
const QString LocalTaxSection = QStringLiteral("LocalTax");

QString DefaultLocalTaxName(int aIndex)
{
    return aIndex == 0 ? QStringLiteral("Local Tax") : QStringLiteral("Local Tax #%1").arg(aIndex + 1);
}
} // namespace

QByteArray TEmployerLocalTaxes::SaveToBytes() const
{
    TMemIniFile f;
    f.WriteInteger(LocalTaxSection, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i) {
        const TEmployerLocalTax& t = Items(i);
        const QString s = LocalTaxSection + QString::number(i);
        f.WriteString(s, QStringLiteral("Name"), t.TaxName());
        f.WriteInteger(s, QStringLiteral("Method"), t.TaxMethod());
        f.WriteFloat(s, QStringLiteral("Value"), t.Value());
        f.WriteBool(s, QStringLiteral("Round"), t.RoundValue());
        f.WriteBool(s, QStringLiteral("ShowPrompt"), t.PromptUser());
        f.WriteString(s, QStringLiteral("TaxPrompt"), t.TaxPrompt());
        f.WriteBool(s, QStringLiteral("After125"), t.After125());
        f.WriteBool(s, QStringLiteral("AfterTSA"), t.AfterTSA());
        f.WriteBool(s, QStringLiteral("After457"), t.After457());
        f.WriteBool(s, QStringLiteral("AfterPension"), t.AfterPension());
        f.WriteBool(s, QStringLiteral("IncludeInState"), t.IncludeInStateTax());
    }
    return f.SaveToBytes();
}

void TEmployerLocalTaxes::LoadFromBytes(const QByteArray& aBytes)
{
    TMemIniFile f;
    f.LoadFromBytes(aBytes);
    const int count = std::max(0, f.ReadInteger(LocalTaxSection, QStringLiteral("Count"), 0));
    // A damaged count must not make thousands of taxes; the list stays as it was.
    if (count > MaxLocalTaxes)
        throw EConvertError(QStringLiteral("The local tax text holds %1 taxes; at most %2 are allowed.")
                                .arg(count).arg(MaxLocalTaxes));
    ++FLoading;
    FItems.clear();
    try {
        for (int i = 0; i < count; ++i) {
            const QString s = LocalTaxSection + QString::number(i);
            TEmployerLocalTax& t = Add();
            const QString name = f.ReadString(s, QStringLiteral("Name"), DefaultLocalTaxName(i));
            t.SetTaxName(name);
            const int method = f.ReadInteger(s, QStringLiteral("Method"), 0);
            t.SetTaxMethod(method >= 0 && method <= TEnumTraits<TLocalTaxMethod>::High
                    ? static_cast<TLocalTaxMethod>(method) : ltmNone);
            t.SetValue(f.ReadFloat(s, QStringLiteral("Value"), 0));
            t.SetRoundValue(f.ReadBool(s, QStringLiteral("Round"), false));
            t.SetPromptUser(f.ReadBool(s, QStringLiteral("ShowPrompt"), true));
            t.SetTaxPrompt(f.ReadString(s, QStringLiteral("TaxPrompt"), t.TaxName()));
            t.SetAfter125(f.ReadBool(s, QStringLiteral("After125"), false));
            t.SetAfterTSA(f.ReadBool(s, QStringLiteral("AfterTSA"), false));
            t.SetAfter457(f.ReadBool(s, QStringLiteral("After457"), false));
            t.SetAfterPension(f.ReadBool(s, QStringLiteral("AfterPension"), false));
            t.SetIncludeInStateTax(f.ReadBool(s, QStringLiteral("IncludeInState"), false));
        }
    } catch (...) {
        --FLoading;
        throw;
    }
    --FLoading;
}

void TEmployerLocalTaxes::SaveToStream(QIODevice& aStream) const { aStream.write(SaveToBytes()); }

void TEmployerLocalTaxes::LoadFromStream(QIODevice& aStream) { LoadFromBytes(aStream.readAll()); }

// Hidden fields

const std::vector<TERHiddenField>& TERHiddenFields::Table()
{
    static const std::vector<TERHiddenField> table = {
        {1, "&Additional Pay", 0, false, false},
        {2, "&Summer Pay", 0, false, false},
        {3, "Section &125", 0, false, true},
        {9, "&FICA", 0, false, true},
        {4, "<secondary> &Qualified Plan", 0, false, false},
        {5, "&Pension Plan", 0, false, false},
        {6, "State &Taxes", 0, false, true},
        {7, "&Local Taxes", 0, false, true},
        {8, "After Tax &Deductions", 0, false, true},
        {10, "Primary <primary> &Roth", 0, false, true},
        {11, "<secondary> Q&ualified Roth", 4, false, false},
        {12, "Non-Taxable Income", 0, true, false},
    };
    return table;
}

namespace {
const TERHiddenField* FindHiddenField(int aFieldID)
{
    for (const TERHiddenField& f : TERHiddenFields::Table())
        if (f.ID == aFieldID)
            return &f;
    return nullptr;
}

const TERHiddenField& HiddenFieldRecord(int aFieldID)
{
    const TERHiddenField* f = FindHiddenField(aFieldID);
    if (!f)
        throw ERangeError(QStringLiteral("Unable to locate employer file info form ID: %1").arg(aFieldID));
    return *f;
}
} // namespace

int GetHiddenFieldDependentID(int aFieldID)
{
    const TERHiddenField* f = FindHiddenField(aFieldID);
    return f ? f->DependentID : -1;
}

bool TERHiddenFields::IsHidden(int aFieldID) const
{
    const TERHiddenField& r = HiddenFieldRecord(aFieldID);
    if (FEmployer && FEmployer->EditorMode == eemSimple && !r.SimpleMode)
        return true;
    const bool listed = FFieldsCfg.IndexOf(aFieldID) >= 0;
    return r.Inverse ? !listed : listed;
}

void TERHiddenFields::SetHidden(int aFieldID, bool aValue)
{
    const TERHiddenField& r = HiddenFieldRecord(aFieldID);
    if (IsHidden(aFieldID) == aValue)
        return;
    if (aValue != r.Inverse) {
        FFieldsCfg.Add(aFieldID);
    } else {
        const int i = FFieldsCfg.IndexOf(aFieldID);
        if (i >= 0)
            FFieldsCfg.Delete(i);
    }
}

bool TERHiddenFields::GetAllowField(int aFieldID) const
{
    const TERHiddenField& r = HiddenFieldRecord(aFieldID);
    return !FEmployer || FEmployer->EditorMode == eemAdvanced || r.SimpleMode;
}

QString TERHiddenFields::GetMenuText(const QString& aMenuText) const
{
    QString text = aMenuText;
    if (FEmployer) {
        text.replace(QStringLiteral("<primary>"), FEmployer->TSA().FundName(), Qt::CaseSensitive);
        text.replace(QStringLiteral("<secondary>"), FEmployer->Four57().FundName(), Qt::CaseSensitive);
    }
    return text;
}

bool TERHiddenFields::HideFICA() const
{
    return FEmployer && FEmployer->EditorMode == eemAdvanced && IsHidden(9);
}

bool TERHiddenFields::HideTSARoth() const
{
    return IsHidden(10) || (FEmployer && !FEmployer->TSA().SupportsRoth());
}

bool TERHiddenFields::Hide457Roth() const
{
    return IsHidden(4) || IsHidden(11) || (FEmployer && !FEmployer->Four57().SupportsRoth());
}

// Employer

TEmployer::TEmployer(TEmployerSetup* aERSetup)
    : FERSetup(aERSetup ? aERSetup : &Config().Get<TEmployerSetup>(QStringLiteral("Employer")))
{
    const TNotifyEvent part = NotifyEvent(this, &TEmployer::PartChanged);
    FSummerPay = std::make_unique<TSummerPay>(part);
    FHiddenFields = std::make_unique<TERHiddenFields>(this);
    FTSA = std::make_unique<TERRetSysContrib>(this, part);
    FFour57 = std::make_unique<TERRetSysContrib>(this, part);
    // Local-tax edits mark the employer changed like every other edit.
    FLocalTaxes = std::make_unique<TEmployerLocalTaxes>(part);
}

TEmployer::~TEmployer() = default;

void TEmployer::SetOnGetCustomPlan(TOnGetCustomPlan aValue)
{
    FOnGetCustomPlan = aValue;
    FTSA->SetOnGetCustomPlan(aValue);
    FFour57->SetOnGetCustomPlan(std::move(aValue));
}

void TEmployer::Assign(const TEmployer& aSource)
{
    EmployerID = aSource.EmployerID;
    EmployerName = aSource.EmployerName;
    EditorMode = aSource.EditorMode;
    FHiddenFields->Assign(*aSource.FHiddenFields);
    FFICARate = aSource.FFICARate;
    FMedicareRate = aSource.FMedicareRate;
    FPayPerYear = aSource.FPayPerYear;
    FStateTaxTableID = aSource.FStateTaxTableID;
    FWithholdingTable = aSource.FWithholdingTable;
    FStateCalcAfter125 = aSource.FStateCalcAfter125;
    FStateCalcAfterPension = aSource.FStateCalcAfterPension;
    FStateCalcAfterTSA = aSource.FStateCalcAfterTSA;
    FStateCalcAfter457 = aSource.FStateCalcAfter457;
    FPensionPlan_ID = aSource.FPensionPlan_ID;
    FPensionContribMethod = aSource.FPensionContribMethod;
    FPensionPlanDollar = aSource.FPensionPlanDollar;
    FPensionPlanPercent = aSource.FPensionPlanPercent;
    FPensionCalcPercentAfterSubSec125 = aSource.FPensionCalcPercentAfterSubSec125;
    FPensionPlanPrompt = aSource.FPensionPlanPrompt;
    FAddIncomeSubjectToFICA = aSource.FAddIncomeSubjectToFICA;
    FAddIncomeSubjectToRetCont = aSource.FAddIncomeSubjectToRetCont;
    FAddIncomeSubjectToTaxes = aSource.FAddIncomeSubjectToTaxes;
    FAddIncomeLocalTaxRate = aSource.FAddIncomeLocalTaxRate;
    FAddIncomeStateTaxRate = aSource.FAddIncomeStateTaxRate;
    FRaisePercent = aSource.FRaisePercent;
    FAddIncomeFederalTaxRate = aSource.FAddIncomeFederalTaxRate;
    FRaiseCheckNo = aSource.FRaiseCheckNo;
    FSchedule125 = aSource.FSchedule125;
    FScheduleAddIncome = aSource.FScheduleAddIncome;
    FSchedulePension = aSource.FSchedulePension;
    FSummerPay->Assign(*aSource.FSummerPay);
    FTSA->Assign1(*aSource.FTSA);
    FFour57->Assign1(*aSource.FFour57);
    FRoundStateTaxes = aSource.FRoundStateTaxes;
    FERSetup = aSource.FERSetup;
    FUseDefaultFICAMedicareRates = aSource.FUseDefaultFICAMedicareRates;
    FLocalTaxes->Assign(*aSource.FLocalTaxes);
    FERContact.Assign(aSource.FERContact);
    FPensionValueOverride = aSource.FPensionValueOverride;
}

void TEmployer::SetPensionPlanDollar(double aValue)
{
    if (!CurrencyDiffers(Currency(FPensionPlanDollar), Currency(aValue)))
        return;
    FPensionPlanDollar = aValue;
    Changed();
}

double TEmployer::UsedFICARate() const
{
    if (FUseDefaultFICAMedicareRates || EditorMode == eemSimple)
        return FERSetup ? FERSetup->UsedFICARate() : TEmployerSetup::StandardFICARate;
    return FFICARate;
}

double TEmployer::UsedMedicareRate() const
{
    if (FUseDefaultFICAMedicareRates || EditorMode == eemSimple)
        return FERSetup ? FERSetup->UsedMedicareRate() : TEmployerSetup::StandardMedicareRate;
    return FMedicareRate;
}

QString TEmployer::UsedPensionPrompt() const
{
    return FPensionPlanPrompt.isEmpty() ? QStringLiteral("Pension") : FPensionPlanPrompt;
}

int TEmployer::TaxableCheckCount() const
{
    const int checks = WithholdingTableChecks(FWithholdingTable);
    return checks > 0 ? checks : FPayPerYear;
}

bool TEmployer::GetAddIncomeCheckActive(int aCheckNo) const { return ScheduleCheckActive(FScheduleAddIncome, aCheckNo); }
bool TEmployer::GetSec125CheckActive(int aCheckNo) const { return ScheduleCheckActive(FSchedule125, aCheckNo); }
bool TEmployer::GetPensionCheckActive(int aCheckNo) const { return ScheduleCheckActive(FSchedulePension, aCheckNo); }
int TEmployer::CountActiveSec125() const { return ScheduleCountActive(FSchedule125, FPayPerYear); }
int TEmployer::CountActiveAddIncome() const { return ScheduleCountActive(FScheduleAddIncome, FPayPerYear); }
int TEmployer::CountActivePension() const { return ScheduleCountActive(FSchedulePension, FPayPerYear); }

void TEmployer::GetAddIncomeChecks(TIntegerList& aChecks) const
{
    aChecks.Clear();
    for (int n = 1; n <= FPayPerYear; ++n)
        if (GetAddIncomeCheckActive(n))
            aChecks.Add(n);
}

bool TEmployer::RetirePlansArePreTax() const
{
    return FStateCalcAfterTSA && (FHiddenFields->HidePension() || FStateCalcAfterPension)
        && (FHiddenFields->Hide457() || FStateCalcAfter457);
}

bool TEmployer::UsesCustomPlan() const
{
    return FTSA->IsCustomPlan() || (!FHiddenFields->Hide457() && FFour57->IsCustomPlan());
}

bool TEmployer::Show457() const { return !FHiddenFields->Hide457(); }

bool TEmployer::ShowTSARoth() const
{
    if (FTSA->IsCustomPlan())
        return FTSA->DCPlan() && FTSA->DCPlan()->HasRothAct() && !FHiddenFields->HideTSARoth();
    return !FHiddenFields->HideTSARoth();
}

bool TEmployer::Show457Roth() const
{
    if (FFour57->IsCustomPlan())
        return FFour57->DCPlan() && FFour57->DCPlan()->HasRothAct() && !FHiddenFields->Hide457Roth();
    return !FHiddenFields->Hide457Roth();
}

namespace {
TDCFundType PlanFundType(const TERRetSysContrib& aPlan, bool& aKnown)
{
    TBaseRetireFundTypeClass type = aPlan.FundClass();
    if (aPlan.IsCustomPlan() && aPlan.DCPlan() && aPlan.DCPlan()->FundClass())
        type = aPlan.DCPlan()->FundClass();
    aKnown = type != nullptr;
    return type ? type->FundType() : dcftCustom;
}
} // namespace

bool TEmployer::FundTypeIn(std::initializer_list<TDCFundType> aTypes) const
{
    auto test = [&](const TERRetSysContrib& plan) {
        bool known = false;
        const TDCFundType t = PlanFundType(plan, known);
        return known && std::find(aTypes.begin(), aTypes.end(), t) != aTypes.end();
    };
    return test(*FTSA) || (Show457() && test(*FFour57));
}

bool TEmployer::Has403b() const { return FundTypeIn({dcft403b, dcftTSA, dcft403b7}); }
bool TEmployer::Has457() const { return FundTypeIn({dcft457}); }

bool TEmployer::AllowESOP() const
{
    return FTSA->IsCustomPlan() && FTSA->DCPlan() && FTSA->DCPlan()->ESOPActive();
}

void TEmployer::LoadCustomPlans()
{
    if (FTSA->IsCustomPlan())
        FTSA->LoadCustomPlan();
    if (FFour57->IsCustomPlan() && !FHiddenFields->Hide457())
        FFour57->LoadCustomPlan();
}

// Lists

TEmployer& TEmployers::Add()
{
    FItems.push_back(std::make_unique<TEmployer>());
    return *FItems.back();
}

TEmployer* TEmployers::GetByID(int aID) const
{
    for (const auto& e : FItems)
        if (e->EmployerID == aID)
            return e.get();
    return nullptr;
}

TEmployerName& TEmployerNames::Add(int aEmployerID, const QString& aEmployerName)
{
    FItems.push_back(std::make_unique<TEmployerName>(aEmployerID, aEmployerName));
    TEmployerName* added = FItems.back().get();
    std::stable_sort(FItems.begin(), FItems.end(),
        [](const auto& a, const auto& b) { return a->EmployerID() < b->EmployerID(); });
    return *added;
}

TEmployerName* TEmployerNames::ByID(int aID) const
{
    for (const auto& e : FItems)
        if (e->EmployerID() == aID)
            return e.get();
    return nullptr;
}
