#include "gap/accounts/income/RetireCFELumpSum.h"

#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace {

const QString KEventValue = QStringLiteral("Event Value");
const QString KDistMethod = QStringLiteral("Distribution Method");
const QString KDistMethodNormal = QStringLiteral("Distribution Method (Normal)");
const QString KDepositAct = QStringLiteral("Account to Deposit Funds Into");
const QString KDepositSingle = QStringLiteral("Accounts to Deposit Funds Into");

bool ValueEvent(int aType) { return aType == citClientAge || aType == citYearsAfterRetire; }

} // namespace

TCFEClassInfo TframeRetireLumpSum::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeRetireLumpSum");
    c.Caption = QStringLiteral("Lump Sum");
    c.PageOrder = 300;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) {
        TdmOtherActs(aData.ClientDB()).LoadLumpSums(aData.ClientID(), aCalcs.LumpSumActs());
    };
    c.GetEditorActs = [](TRetireCalcs& aCalcs) { return MakeOtherActsListView(aCalcs.LumpSumActs()); };
    c.HasActs = [](TRetireCalcs& aCalcs) { return aCalcs.LumpSumActs().Count() > 0; };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* {
        return new TframeRetireLumpSum(aOwner, aCalcs, aData, aMode);
    };
    return c;
}

// Sixteen years back and to the end of the century as seen from 2026: the
// window moves with today rather than ageing out.
QDate TframeRetireLumpSum::EventDateMin()
{
    return QDate(Clock::CurrentYear() - 16, 1, 1);
}

QDate TframeRetireLumpSum::EventDateMax()
{
    return QDate(Clock::CurrentYear() + 73, 12, 31);
}

TframeRetireLumpSum::TframeRetireLumpSum(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aPenData,
                                         TAccountEditorMode aMode)
    : TframeCFEListPage(aOwner, aRetireCalcs, aPenData, aMode, QStringLiteral("Lump Sum"),
                        QStringLiteral("\"Lump Sum\" accounts are monies that occur at a certain date and time, such "
                                       "as the sale of a property or life insurance.")),
      FView(MakeOtherActsListView(aRetireCalcs.LumpSumActs()))
{
    QFormLayout* event = AddGroup(QStringLiteral("Distribution Event"), QStringLiteral("Distribution Event"));
    QStringList types;
    for (int i = 0; i < 5; ++i)
        types << CashInfusionTimingText[static_cast<TCashInfusionTiming>(i)];
    FEventType = NewCombo(types);
    AddItem(event, QStringLiteral("Event Type"), FEventType);
    FEventValue = NewNumber(2, LumpSumTriggerRange[0][0], LumpSumTriggerRange[0][1]);
    AddItem(event, KEventValue, FEventValue, types[0]);
    FEventDate = NewDate();
    FEventDate->SetDateRange(EventDateMin(), EventDateMax());
    AddItem(event, QStringLiteral("Date"), FEventDate);
    FMoveToStart = NewCheck(QStringLiteral("If the Event Occurs Prior to Retirement, Move it to the Start of Retirement"));
    AddItem(event, QStringLiteral("Move to Start"), FMoveToStart);

    QFormLayout* value = AddGroup(QStringLiteral("Distribution Value"), QStringLiteral("Distribution Value"));
    FCurrentValue = NewNumber(0, 0, 999999999);
    AddItem(value, QStringLiteral("Current Value"), FCurrentValue);
    FGrowth = NewNumber(4, -10, 10);
    AddItem(value, QStringLiteral("Annual Increase"), FGrowth);

    QFormLayout* options = AddGroup(QStringLiteral("Distribution Options"), QStringLiteral("Distribution Options"));
    FDistMethod = NewCombo({LumpSumDistMethodText[0], LumpSumDistMethodText[1]});
    AddItem(options, KDistMethod, FDistMethod);
    FDistMethodNormal = new QLabel(QStringLiteral("Normal"), FBody->parentWidget());
    AddItem(options, KDistMethodNormal, FDistMethodNormal, KDistMethod);
    FDepositAct = new QComboBox(FBody->parentWidget());
    AddItem(options, KDepositAct, FDepositAct);
    FDepositSingle = new QLabel(FBody->parentWidget());
    AddItem(options, KDepositSingle, FDepositSingle);

    QFormLayout* tax = AddGroup(QStringLiteral("Taxation"), QStringLiteral("Taxation"));
    FTaxBasis = NewCombo({QStringLiteral("Tax Free"), QStringLiteral("Above Cost Basis"), QStringLiteral("Fully Taxable")});
    AddItem(tax, QStringLiteral("Tax Method"), FTaxBasis);
    FCostBasis = NewNumber(0, 0, 999999999);
    AddItem(tax, QStringLiteral("Cost Basis"), FCostBasis);
    FTaxModel = NewCombo({QStringLiteral("Ordinary Income"), QStringLiteral("Capital Gains")});
    AddItem(tax, QStringLiteral("Taxed As"), FTaxModel);
    FTaxTierPriority = NewCombo({QStringLiteral("Lowest Brackets First"), QStringLiteral("Highest Brackets First")});
    AddItem(tax, QStringLiteral("Tax-Bracket Priority"), FTaxTierPriority);
    ShowItem(QStringLiteral("Taxed As"), false);
    ShowItem(QStringLiteral("Tax-Bracket Priority"), false);

    QFormLayout* calc = AddGroup(QStringLiteral("Calculated Values"), QStringLiteral("Calculated Values"));
    FCalcDate = new QLabel(FBody->parentWidget());
    AddItem(calc, QStringLiteral("Event Date"), FCalcDate);
    FCalcValue = new QLabel(FBody->parentWidget());
    AddItem(calc, QStringLiteral("Event Value Calculated"), FCalcValue, QStringLiteral("Event Value"));
    FMessagesForm = AddGroup(QStringLiteral("Account Messages"), QStringLiteral("Account Messages"));
    ShowItem(QStringLiteral("Account Messages"), false);
    FBody->addStretch(1);

    FCalcTimer = new QTimer(this);
    FCalcTimer->setSingleShot(true);
    FCalcTimer->setInterval(50);
    connect(FCalcTimer, &QTimer::timeout, this, [this] { UpdateCalcValues(); });

    HookEditorValidation(this);
    for (QComboBox* c : {FEventType, FDistMethod, FDepositAct, FTaxBasis, FTaxModel, FTaxTierPriority})
        CommitOnChange(c);
    connect(FDepositAct, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading() && FDepositAct->currentIndex() >= 0)
            FHeldTargetName.clear();
    });
    CommitOnChange(FMoveToStart);
    for (TZARQNumberEdit* e : {FEventValue, FCurrentValue, FGrowth, FCostBasis})
        CommitOnLeave(e);
    CommitOnLeave(FEventDate);
    ShowNoAccount(true);
}

TframeRetireLumpSum::~TframeRetireLumpSum() = default;

TLumpSumAct* TframeRetireLumpSum::Account() const
{
    return FRetireCalcs.LumpSumActs().ByID(FAccountID);
}

std::vector<TRetireAccount*> TframeRetireLumpSum::DepositActs() const
{
    std::vector<TRetireAccount*> acts;
    FRetireCalcs.LumpSumActs().GetDistDepositActs(acts, ComboValue(FTaxBasis), Account());
    return acts;
}

QString TframeRetireLumpSum::DepositName() const
{
    return FDepositAct->currentIndex() >= 0 ? FDepositAct->currentData().toString() : FHeldTargetName;
}

void TframeRetireLumpSum::AssignControlsToAct(TLumpSumAct& aAct)
{
    aAct.SetName(GetNameEditor()->text());
    aAct.SetTrigger(ComboValue(FEventType));
    if (ValueEvent(aAct.Trigger()))
        aAct.SetTriggerValue(NumberValue(FEventValue));
    else if (aAct.Trigger() == citDate)
        aAct.SetTriggerValue(DateValue(FEventDate));
    aAct.SetMovePreRetireEventToStart(FMoveToStart->isChecked());
    aAct.SetGrowth(NumberValue(FGrowth));
    aAct.SetDistValue(MoneyValue(FCurrentValue));
    aAct.SetTaxMethod(ComboValue(FTaxBasis));
    aAct.SetTaxCostBasis(MoneyValue(FCostBasis));
    aAct.SetTaxModel(EnumOrLow<TAccountIncomeTaxedMethod>(ComboValue(FTaxModel)));
    aAct.SetTaxTierPriorityMethod(EnumOrLow<TDistTaxTierPriority>(ComboValue(FTaxTierPriority)));
    aAct.SetDistMethod(ComboValue(FDistMethod));
    aAct.SetDistActUniqueName(DepositName());
}

void TframeRetireLumpSum::SaveChanges()
{
    TLumpSumAct* act = Account();
    if (!act)
        return;
    AssignControlsToAct(*act);
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).UpdateLumpSumAct(*act);
}

void TframeRetireLumpSum::LoadAccount(int aAccountID)
{
    {
        TCFELoadingGuard guard(FLoading);
        TLumpSumAct* act = FRetireCalcs.LumpSumActs().ByID(aAccountID);
        FAccountID = act ? aAccountID : 0;
        FHeldTargetName.clear();
        FLoadMessages.clear();
        FDepositAct->clear();
        if (!act) {
            ClearEditors();
        } else {
            GetNameEditor()->setText(act->Name());
            SetComboValue(FEventType, act->Trigger());
            if (ValueEvent(act->Trigger())) {
                FEventValue->SetValue(act->TriggerValue());
                FEventDate->SetDate(DateTime::ToQDate(Clock::Today()));
            } else if (act->Trigger() == citDate) {
                FEventValue->SetValue(0);
                SetDateValue(FEventDate, act->TriggerValue());
            }
            FMoveToStart->setChecked(act->MovePreRetireEventToStart());
            FGrowth->SetValue(act->Growth());
            FCurrentValue->SetValue(act->DistValue().ToDouble());
            SetComboValue(FTaxBasis, act->TaxMethod());
            FCostBasis->SetValue(act->TaxCostBasis().ToDouble());
            SetComboValue(FTaxModel, act->TaxModel());
            SetComboValue(FTaxTierPriority, act->TaxTierPriorityMethod());
            SetComboValue(FDistMethod, act->DistMethod());
            const QString target = act->DistActUniqueName();
            if (act->DistMethod() == 1 && !target.isEmpty()) {
                bool qualifies = false;
                for (TRetireAccount* a : DepositActs())
                    qualifies = qualifies || QString::compare(a->UniqueName(), target, Qt::CaseInsensitive) == 0;
                if (qualifies) {
                    FDepositAct->addItem(target, target);
                    FDepositAct->setCurrentIndex(0);
                } else {
                    // Reported and kept; the projection pays it out normally meanwhile.
                    FHeldTargetName = target;
                    FLoadMessages << QStringLiteral("The account chosen for the deposit no longer takes it; "
                                                    "choose another account or the normal distribution.");
                }
            }
        }
    }
    UpdateControls();
}

void TframeRetireLumpSum::AddAccount()
{
    const QString name = GetNewAccountName();
    int id = 0;
    if (FPenData) {
        id = TdmOtherActs(FPenData->ClientDB()).AddLumpSumAct(FPenData->ClientID(), FRetireCalcs.LumpSumActs(), name)->ActID();
    } else {
        id = NextActID(FRetireCalcs.LumpSumActs());
        FRetireCalcs.LumpSumActs().AddDefaultAct(id)->SetName(name);
    }
    AccountAdded(id);
}

void TframeRetireLumpSum::DeleteAccount(int aActID)
{
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).DeleteLumpSumAct(aActID);
    FRetireCalcs.LumpSumActs().Delete(aActID);
    AccountDeleted(aActID);
}

void TframeRetireLumpSum::UpdateControls()
{
    if (!AllowUpdating())
        return;
    bool commit = false;
    {
        TCFELoadingGuard guard(FLoading);
        commit = UpdateItems();
    }
    // A deposit account chosen for the adviser is stored like one the adviser chose.
    if (commit)
        DoChanged();
}

bool TframeRetireLumpSum::UpdateItems()
{
    ShowNoAccount(!Account());
    if (!Account())
        return false;
    const QString depositBefore = DepositName();
    const int type = ComboValue(FEventType);
    ShowItem(QStringLiteral("Date"), type == citDate);
    ShowItem(KEventValue, ValueEvent(type));
    if (ValueEvent(type)) {
        SetItemCaption(KEventValue, CashInfusionTimingText[static_cast<TCashInfusionTiming>(type)]);
        const double lo = LumpSumTriggerRange[type][0], hi = LumpSumTriggerRange[type][1];
        FEventValue->SetRange(lo, hi);
        const double v = NumberValue(FEventValue);
        if (v < lo || v > hi)
            FEventValue->SetValue(std::clamp(v, lo, hi));
    }
    EnableItem(QStringLiteral("Move to Start"), type == citClientAge || type == citDate);

    const std::vector<TRetireAccount*> acts = DepositActs();
    const int method = ComboValue(FDistMethod);
    const bool combo = !acts.empty() || method == 1;
    ShowItem(KDistMethod, combo);
    ShowItem(KDistMethodNormal, !combo);
    if (method == 1) {
        bool rebuild = FDepositAct->count() != static_cast<int>(acts.size());
        for (int i = 0; !rebuild && i < FDepositAct->count(); ++i)
            rebuild = acts[static_cast<std::size_t>(i)]->UniqueName().compare(FDepositAct->itemData(i).toString(),
                                                                              Qt::CaseInsensitive) != 0;
        if (rebuild) {
            const QString current = DepositName();
            FDepositAct->clear();
            for (TRetireAccount* a : acts)
                FDepositAct->addItem(a->Name(), a->UniqueName());
            FDepositAct->setCurrentIndex(-1);
            for (int i = 0; i < FDepositAct->count(); ++i)
                if (FDepositAct->itemData(i).toString().compare(current, Qt::CaseInsensitive) == 0)
                    FDepositAct->setCurrentIndex(i);
        }
        // A target kept from the stored row stays until the adviser picks one.
        if (FDepositAct->currentIndex() < 0 && FDepositAct->count() > 0 && FHeldTargetName.isEmpty())
            FDepositAct->setCurrentIndex(0);
        const bool single = FDepositAct->count() == 1 && FDepositAct->currentIndex() == 0;
        ShowItem(KDepositSingle, single);
        ShowItem(KDepositAct, !single);
        FDepositSingle->setText(single ? FDepositAct->itemText(0) : QString());
    } else {
        ShowItem(KDepositSingle, false);
        ShowItem(KDepositAct, false);
    }
    const int basis = ComboValue(FTaxBasis);
    UpdateTaxation(QStringLiteral("Taxation"), QStringLiteral("Cost Basis"), basis == 1, basis);
    FCalcTimer->start();
    return method == 1 && DepositName().compare(depositBefore, Qt::CaseInsensitive) != 0;
}

void TframeRetireLumpSum::UpdateCalcValues()
{
    FCalcTimer->stop();
    TLumpSumAct* act = Account();
    if (act) {
        act->Invalidate();
        FCalcDate->setText(MonthYearText(act->StartDate()));
        FCalcValue->setText(FormatCurr(QStringLiteral("$,0;($,0)"), Currency(act->DistValueAtEventValue().Round())));
    }
    TRetireActMsgs none;
    ShowAccountMessages(FMessagesForm, QStringLiteral("Account Messages"), act ? &act->Errors() : &none);
    for (const QString& text : FLoadMessages) {
        auto* label = new QLabel(text, FMessagesForm->parentWidget());
        label->setWordWrap(true);
        FMessagesForm->addRow(label);
    }
    if (!FLoadMessages.isEmpty())
        ShowItem(QStringLiteral("Account Messages"), true);
}

QString TframeRetireLumpSum::EventDateText() const
{
    return FCalcDate->text();
}

QString TframeRetireLumpSum::EventValueText() const
{
    return FCalcValue->text();
}

QString TframeRetireLumpSum::SingleDepositText() const
{
    return FDepositSingle->text();
}

QStringList TframeRetireLumpSum::MessageTexts() const
{
    return MessageLabelTexts(FMessagesForm);
}
