#include "gap/input/PlanContribData.h"

#include "gap/accounts/savings/RetireCashActContribEditor.h"
#include "gap/input/FieldLinks.h"
#include "gap/input/InputPageEditors.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "platform/firebird/FBDataSet.h"

#include <algorithm>
#include <cmath>

namespace {

// The columns of one set, in the order the editors take them.
struct TContribColumns
{
    const char *Method, *Percent, *Dollar, *Change, *ChangeYears, *NewMethod, *NewDollar, *NewPercent, *IncMethod,
        *IncPercent, *IncDollar, *IncPercentage, *IncTermMethod, *IncTerm, *MaxIncDollar, *MaxIncPercent,
        *HasMax, *MaxDollar, *MaxPercent, *EventType, *Events;
};

const TContribColumns PreTaxColumns{
    "DCEEContribMethod_ID",         "DCEEElective",                "DCEEElectiveDollar",
    "DCPreTaxChangeContrib",        "DCPreTaxChangeContribYears",  "DCPreTaxNewContribMethod",
    "DCPreTaxNewContribDollar",     "DCPreTaxNewContribPercent",   "DCEEContribIncMethod_ID",
    "DCEEContribIncPercent",        "DCEEContribIncDollar",        "DCEEContribIncPercentage",
    "DCEEContribIncTermMethod_ID",  "DCEEContribIncTerm",          "DCEEContribIncMaxIncDollar",
    "DCEEContribIncMaxIncPercent",  "DCEEContribIncHasMaxContrib", "DCEEContribIncMaxDollar",
    "DCEEContribIncMaxPercent",     "DCEEContribChangeEventType_ID", "DCEEContribChangeEventDetails"};

const TContribColumns RothColumns{
    "DCEERothContribMethod_ID",        "DCEERothElective",                "DCEERothElectiveDollar",
    "DCRothChangeContrib",             "DCRothChangeContribYears",        "DCRothNewContribMethod",
    "DCRothNewContribDollar",          "DCRothNewContribPercent",         "DCEERothContribIncMethod_ID",
    "DCEERothContribIncPercent",       "DCEERothContribIncDollar",        "DCEERothContribIncPercentage",
    "DCEERothContribIncTermMethod_ID", "DCEERothContribIncTerm",          "DCEERothContribIncMaxIncDollar",
    "DCEERothContribIncMaxIncPercent", "DCEERothContribIncHasMaxContrib", "DCEERothContribIncMaxDollar",
    "DCEERothContribIncMaxPercent",    "DCEERothContribChangeType_ID",    "DCEERothContribChangeDetails"};

const TContribColumns& ColumnsOf(TPlanContribSet aSet) { return aSet == pcsRoth ? RothColumns : PreTaxColumns; }

const TFBField* Field(const TFBDataSet& aRow, const char* aName)
{
    const TFBField* f = aRow.FindField(QLatin1String(aName));
    return f && !f->IsNull() ? f : nullptr;
}

double Number(const TFBDataSet& aRow, const char* aName)
{
    const TFBField* f = Field(aRow, aName);
    return f ? f->AsFloat() : 0;
}

int Choice(const TFBDataSet& aRow, const char* aName, int aMax)
{
    const TFBField* f = Field(aRow, aName);
    const int v = f ? f->AsInteger() : 0;
    return v >= 0 && v <= aMax ? v : 0;
}

bool Flag(const TFBDataSet& aRow, const char* aName)
{
    const TFBField* f = Field(aRow, aName);
    return f && f->AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0;
}


// The change after some years, the yearly increase or the custom schedule;
// true when the account's schedule differed from the editors'.
template <class TAct>
bool AssignChanges(TRetireActContribLayoutEditors& aEditors, TAct& aAct)
{
    bool differ = false;
    TCashContribDepositInc* target = nullptr;
    TContribChangeEvents& events = aAct.CustomContribChanges().Events();
    TRetireActDepMethod lastMethod = aEditors.ContribMethod();
    if (aEditors.ChangeFutureContrib()) {
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        if (events.Count() != 1) {
            events.Clear();
            events.Add();
        }
        TContribChangeEvent& e = events.Items(0);
        e.SetYears(aEditors.YearsBeforeChange());
        e.SetContribMethod(aEditors.FutureContribMethod());
        e.SetContribValue(aEditors.FutureContribValue());
        lastMethod = aEditors.FutureContribMethod();
        target = &e.IncInfo();
    } else {
        if (events.Count() > 0 && aEditors.AnnualIncMethod() != sadimCustomize)
            events.Clear();
        target = &aAct.IncInfo();
    }
    if (aEditors.AnnualIncMethod() == sadimCustomize) {
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(aEditors.GetEventType());
        differ = events.ListsDiffer(aEditors.Events());
        events.Assign(aEditors.Events());
        events.Sort();
    } else if (target) {
        if (lastMethod == radmMaximum) {
            target->SetMethod(sadimNone);
        } else {
            target->SetMethod(aEditors.AnnualIncMethod());
            target->SetIncPercent(aEditors.AnnualIncValue(false));
            target->SetIncDollar(GapMoney(aEditors.AnnualIncValue(true)));
            target->SetIncPercentage(aEditors.AnnualIncPercentage());
            target->SetIncLimitMethod(aEditors.IncLimitMethod());
            target->SetIncYears(aEditors.IncYears());
            target->SetMaxIncValue(aEditors.MaxIncValue());
            target->SetHasMaxContrib(aEditors.HasMaxContrib());
            target->SetMaxContrib(aEditors.MaxContribValue());
        }
    }
    return differ;
}

} // namespace

void LoadPlanContribData(TFBDataSet& aRow, TPlanContribSet aSet, TRetireActContribLayoutEditors& aEditors)
{
    const TContribColumns& c = ColumnsOf(aSet);
    aEditors.SetLoading(true);
    const auto method = static_cast<TRetireActDepMethod>(Choice(aRow, c.Method, radmMaximum));
    aEditors.SetContribMethod(method);
    aEditors.SetContribPercent(Number(aRow, c.Percent));
    aEditors.SetContribDollar(Number(aRow, c.Dollar));
    aEditors.SetChangeFutureContrib(Flag(aRow, c.Change));
    aEditors.SetYearsBeforeChange(Number(aRow, c.ChangeYears));
    const auto newMethod = static_cast<TRetireActDepMethod>(Choice(aRow, c.NewMethod, radmMaximum));
    aEditors.SetFutureContribMethod(newMethod);
    aEditors.SetFutureContribValue(Number(aRow, newMethod == radmDollar ? c.NewDollar : c.NewPercent));
    aEditors.SetAnnualIncMethod(static_cast<TSavingsActDepIncMethod>(Choice(aRow, c.IncMethod, sadimCustomize)));
    aEditors.SetAnnualIncValue(false, Number(aRow, c.IncPercent));
    aEditors.SetAnnualIncValue(true, Number(aRow, c.IncDollar));
    aEditors.SetAnnualIncPercentage(Number(aRow, c.IncPercentage));
    aEditors.SetIncLimitMethod(static_cast<TSavingsActIncLimiitMethod>(Choice(aRow, c.IncTermMethod, saditMaxIncrease)));
    aEditors.SetIncYears(static_cast<int>(std::lround(Number(aRow, c.IncTerm))));
    // The maxima are in the contribution's own unit.
    const bool dollars = method == radmDollar;
    aEditors.SetMaxIncValue(Number(aRow, dollars ? c.MaxIncDollar : c.MaxIncPercent));
    aEditors.SetHasMaxContrib(Flag(aRow, c.HasMax));
    aEditors.SetMaxContribValue(Number(aRow, dollars ? c.MaxDollar : c.MaxPercent));
    const auto eventType = static_cast<TContribChangesEventTypes>(Choice(aRow, c.EventType, ccetYears));
    aEditors.SetEventType(eventType);
    const TFBField* events = Field(aRow, c.Events);
    aEditors.Events().Clear();
    if (events)
        aEditors.Events().LoadFromString(method, eventType, events->AsString());
    aEditors.SetLoading(false);
}

void SavePlanContribData(TFBDataSet& aRow, TPlanContribSet aSet, const TRetireActContribLayoutEditors& aEditors)
{
    const TContribColumns& c = ColumnsOf(aSet);
    auto number = [&aRow](const char* aField, double aValue) {
        TFieldLinks::WriteIfDiffers(&aRow, QLatin1String(aField), TFBValue::FromDouble(aValue));
    };
    auto integer = [&aRow](const char* aField, int aValue) {
        TFieldLinks::WriteIfDiffers(&aRow, QLatin1String(aField), TFBValue::FromInteger(aValue));
    };
    auto flag = [&aRow](const char* aField, bool aValue) {
        TFieldLinks::WriteIfDiffers(&aRow, QLatin1String(aField),
                                    TFBValue::FromString(aValue ? QStringLiteral("T") : QStringLiteral("F")));
    };
    const TRetireActDepMethod method = aEditors.ContribMethod();
    integer(c.Method, method);
    number(c.Percent, aEditors.ContribPercent());
    // The pre-tax elective dollars are a whole-number column.
    if (aSet == pcsPreTax)
        integer(c.Dollar, static_cast<int>(std::llround(aEditors.ContribDollar())));
    else
        number(c.Dollar, aEditors.ContribDollar());
    flag(c.Change, aEditors.ChangeFutureContrib());
    number(c.ChangeYears, aEditors.YearsBeforeChange());
    const TRetireActDepMethod newMethod = aEditors.FutureContribMethod();
    integer(c.NewMethod, newMethod);
    number(newMethod == radmDollar ? c.NewDollar : c.NewPercent, aEditors.FutureContribValue());
    integer(c.IncMethod, aEditors.AnnualIncMethod());
    number(c.IncPercent, aEditors.AnnualIncValue(false));
    number(c.IncDollar, aEditors.AnnualIncValue(true));
    number(c.IncPercentage, aEditors.AnnualIncPercentage());
    integer(c.IncTermMethod, aEditors.IncLimitMethod());
    integer(c.IncTerm, aEditors.IncYears());
    const bool dollars = method == radmDollar;
    number(dollars ? c.MaxIncDollar : c.MaxIncPercent, aEditors.MaxIncValue());
    flag(c.HasMax, aEditors.HasMaxContrib());
    number(dollars ? c.MaxDollar : c.MaxPercent, aEditors.MaxContribValue());
    integer(c.EventType, aEditors.GetEventType());
    QString events;
    const_cast<TRetireActContribLayoutEditors&>(aEditors).Events().SaveToString(aEditors.GetEventType(), events);
    TFieldLinks::WriteIfDiffers(&aRow, QLatin1String(c.Events), TFBValue::FromString(events));
}

bool AssignPlanContribs(TRetireActContribLayoutEditors& aEditors, TDCAccount& aAct, bool aAllowElective)
{
    bool differ = false;
    if (aAllowElective) {
        aAct.SetContribMethod(aEditors.ContribMethod());
        if (aAct.ContribMethod() == radmMaximum) {
            aAct.SetPreTaxPercentOfMax(100);
            if (aAct.CustomContribChanges().Events().Count() > 0) {
                aAct.CustomContribChanges().Events().Clear();
                differ = true;
            }
        } else {
            aAct.SetElectiveDollar(GapMoney(aEditors.ContribDollar()));
            aAct.SetElectivePercent(aEditors.ContribPercent());
        }
        differ = AssignChanges(aEditors, aAct) || differ;
    } else {
        aAct.SetElectiveDollar(Currency());
        aAct.SetElectivePercent(0);
    }
    if (differ && !aAct.Dirty())
        aAct.Invalidate();
    return differ;
}

bool AssignPlanContribs(TRetireActContribLayoutEditors& aEditors, TDCRothAccount& aAct)
{
    aAct.SetContribMethod(aEditors.ContribMethod());
    aAct.SetElectiveDollar(GapMoney(aEditors.ContribDollar()));
    aAct.SetElectivePercent(aEditors.ContribPercent());
    const bool differ = AssignChanges(aEditors, aAct);
    if (differ && !aAct.Dirty())
        aAct.Invalidate();
    return differ;
}
