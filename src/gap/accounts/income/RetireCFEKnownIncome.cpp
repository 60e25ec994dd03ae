#include "gap/accounts/income/RetireCFEKnownIncome.h"

#include "engine/income/dmOtherActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

namespace {

const QString KEndValue = QStringLiteral("Ending Value");

bool OwnerDependent(TKnownIncomeStarting aEvent) { return aEvent == kisOwnerRetire || aEvent == kisAge; }
bool OwnerDependent(TKnownIncomeEnding aEvent) { return aEvent == kieOwnersDeath || aEvent == kieOwnersAge; }
bool OwnerDependent(TKnownIncomeReduceEvent aEvent) { return aEvent == kireOwnersDeath; }

template <class E, class TTexts>
void FillEvents(QComboBox* aCombo, const TTexts& aTexts, int aCount, bool aAllowed)
{
    aCombo->clear();
    for (int i = 0; i < aCount; ++i)
        if (aAllowed || !OwnerDependent(static_cast<E>(i)))
            aCombo->addItem(aTexts[static_cast<E>(i)], i);
}

template <class E>
E EventOf(const QComboBox* aCombo, int aCount)
{
    const int v = aCombo->currentIndex() < 0 ? 0 : aCombo->currentData().toInt();
    return static_cast<E>(v < 0 || v >= aCount ? 0 : v);
}

} // namespace

TCFEClassInfo TframeRetireKnownCashFlows::ClassInfo()
{
    TCFEClassInfo c;
    c.ClassName = QStringLiteral("TframeRetireKnownCashFlows");
    c.Caption = QStringLiteral("Known Income");
    c.PageOrder = 200;
    c.LoadAccounts = [](TdmFedPenData& aData, TRetireCalcs& aCalcs) {
        TdmOtherActs(aData.ClientDB()).LoadKnownIncome(aData.ClientID(), aCalcs.KnownIncomeActs());
    };
    c.GetEditorActs = [](TRetireCalcs& aCalcs) { return MakeOtherActsListView(aCalcs.KnownIncomeActs()); };
    c.HasActs = [](TRetireCalcs& aCalcs) { return aCalcs.KnownIncomeActs().Count() > 0; };
    c.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData,
                  TAccountEditorMode aMode) -> TframeBaseCFE* {
        return new TframeRetireKnownCashFlows(aOwner, aCalcs, aData, aMode);
    };
    return c;
}

TframeRetireKnownCashFlows::TframeRetireKnownCashFlows(QWidget* aOwner, TRetireCalcs& aRetireCalcs,
                                                       TdmFedPenData* aPenData, TAccountEditorMode aMode)
    : TframeCFEListPage(aOwner, aRetireCalcs, aPenData, aMode, QStringLiteral("Known Income"),
                        QStringLiteral("Enter all existing known income accounts (such as net rental incomes, other "
                                       "unlisted retirement plans, or other cash inflows) that will be used during "
                                       "retirement as income.")),
      FView(MakeOtherActsListView(aRetireCalcs.KnownIncomeActs()))
{
    QFormLayout* top = AddGroup(QStringLiteral("Owner"), QString());
    FOwner = NewCombo({QStringLiteral("Client"), QStringLiteral("Spouse"), QStringLiteral("Both")});
    AddItem(top, QStringLiteral("Account Owner"), FOwner);

    QFormLayout* pay = AddGroup(QStringLiteral("Payment Information"), QStringLiteral("Payment Information"));
    FPayPerYear = NewCombo({"1", "2", "3", "4", "6", "12"}, {1, 2, 3, 4, 6, 12});
    AddItem(pay, QStringLiteral("Number per Year"), FPayPerYear);
    FPayValue = NewNumber(0, 0, 99999999);
    AddItem(pay, QStringLiteral("Payment Value"), FPayValue);
    FReduceEvent = new QComboBox(FBody->parentWidget());
    AddItem(pay, QStringLiteral("Reduction Event"), FReduceEvent);
    FReducePercent = NewNumber(4, 0, 100);
    FReducePercent->SetValue(66.6666);
    AddItem(pay, QStringLiteral("Percent Reduction"), FReducePercent);

    QFormLayout* inc = AddGroup(QStringLiteral("Annual Increase in Payment"), QStringLiteral("Annual Increase in Payment"));
    FPreRetireCOLA = NewNumber(4, 0, 12);
    AddItem(inc, QStringLiteral("Before Retirement"), FPreRetireCOLA);
    FRetireCOLA = NewNumber(4, 0, 12);
    AddItem(inc, QStringLiteral("During Retirement"), FRetireCOLA);
    FCompound = NewCheck(QStringLiteral("Compound Increases"));
    FCompound->setChecked(true);
    AddItem(inc, QStringLiteral("Compound Increases"), FCompound);

    QFormLayout* period = AddGroup(QStringLiteral("Payment Period"), QStringLiteral("Payment Period"));
    FStartEvent = new QComboBox(FBody->parentWidget());
    AddItem(period, QStringLiteral("Starting Event"), FStartEvent);
    FStartAge = NewNumber(2, 40, 120);
    AddItem(period, QStringLiteral("Starting Age"), FStartAge);
    FStartDate = NewDate();
    AddItem(period, QStringLiteral("Starting Date"), FStartDate);
    FEndEvent = new QComboBox(FBody->parentWidget());
    AddItem(period, QStringLiteral("Ending Event"), FEndEvent);
    FEndValue = NewNumber(2, std::nullopt, std::nullopt);
    AddItem(period, KEndValue, FEndValue, QStringLiteral("Ending Age"));
    FEndDate = NewDate();
    AddItem(period, QStringLiteral("Ending Date"), FEndDate);
    FPreRetireDist = NewCombo({QString::fromUtf8(KnownIncomePreRetireText[0]), QString::fromUtf8(KnownIncomePreRetireText[1])});
    AddItem(period, QStringLiteral("Pre-Retirement Distribution Option"), FPreRetireDist);
    FSavePercent = NewNumber(4, 0, 100);
    AddItem(period, QStringLiteral("Percent of Pre-Retirement Income to Save"), FSavePercent);

    QFormLayout* tax = AddGroup(QStringLiteral("Taxation"), QStringLiteral("Taxation"));
    FTaxBasis = NewCombo({QStringLiteral("Tax Free"), QStringLiteral("Percent Taxable"), QStringLiteral("Fully Taxable")});
    AddItem(tax, QStringLiteral("Tax Method"), FTaxBasis);
    FTaxModel = NewCombo({QStringLiteral("Ordinary Income"), QStringLiteral("Capital Gains")});
    AddItem(tax, QStringLiteral("Taxed As"), FTaxModel);
    FPercentTaxed = NewNumber(4, 0, 100);
    AddItem(tax, QStringLiteral("Percent Taxable"), FPercentTaxed);
    FTaxTierPriority = NewCombo({QStringLiteral("Lowest Brackets First"), QStringLiteral("Highest Brackets First")});
    AddItem(tax, QStringLiteral("Tax-Bracket Priority"), FTaxTierPriority);

    QFormLayout* calc = AddGroup(QStringLiteral("Calculated Values"), QStringLiteral("Calculated Values"));
    FCalcStart = new QLabel(FBody->parentWidget());
    AddItem(calc, QStringLiteral("Start Date"), FCalcStart);
    FCalcEnd = new QLabel(FBody->parentWidget());
    AddItem(calc, QStringLiteral("End Date"), FCalcEnd);
    FMessagesForm = AddGroup(QStringLiteral("Account Messages"), QStringLiteral("Account Messages"));
    ShowItem(QStringLiteral("Account Messages"), false);
    FBody->addStretch(1);

    FCalcTimer = new QTimer(this);
    FCalcTimer->setSingleShot(true);
    FCalcTimer->setInterval(5);
    connect(FCalcTimer, &QTimer::timeout, this, [this] { UpdateCalcValues(); });

    HookEditorValidation(this);
    for (QComboBox* c : {FOwner, FPayPerYear, FReduceEvent, FStartEvent, FPreRetireDist, FTaxBasis, FTaxModel,
                         FTaxTierPriority})
        CommitOnChange(c);
    connect(FEndEvent, &QComboBox::currentIndexChanged, this, [this] {
        if (!Loading())
            EndEventChosen();
    });
    CommitOnChange(FCompound);
    for (TZARQNumberEdit* e : {FPayValue, FReducePercent, FPreRetireCOLA, FRetireCOLA, FStartAge, FEndValue,
                               FSavePercent, FPercentTaxed})
        CommitOnLeave(e);
    CommitOnLeave(FStartDate);
    CommitOnLeave(FEndDate);
    UpdateEventLists();
    ShowNoAccount(true);
}

TframeRetireKnownCashFlows::~TframeRetireKnownCashFlows() = default;

TKnownIncomeAct* TframeRetireKnownCashFlows::Account() const
{
    return FRetireCalcs.KnownIncomeActs().ByID(FAccountID);
}

TRetireActOwner TframeRetireKnownCashFlows::OwnerValue() const
{
    if (!FRetireCalcs.HasSpouse())
        return raoClient;
    return EnumOrLow<TRetireActOwner>(ComboValue(FOwner));
}

bool TframeRetireKnownCashFlows::OwnerEventsAllowed() const
{
    return EnumOrLow<TRetireActOwner>(ComboValue(FOwner)) != raoBoth || !FRetireCalcs.HasSpouse();
}

TKnownIncomeStarting TframeRetireKnownCashFlows::StartEventValue(bool aForSaving) const
{
    const auto e = EventOf<TKnownIncomeStarting>(FStartEvent, 7);
    return aForSaving && OwnerValue() == raoBoth && OwnerDependent(e) ? kisToday : e;
}

TKnownIncomeEnding TframeRetireKnownCashFlows::EndEventValue(bool aForSaving) const
{
    const auto e = EventOf<TKnownIncomeEnding>(FEndEvent, 7);
    return aForSaving && OwnerValue() == raoBoth && OwnerDependent(e) ? kieDate : e;
}

TKnownIncomeReduceEvent TframeRetireKnownCashFlows::ReduceEventValue(bool aForSaving) const
{
    const auto e = EventOf<TKnownIncomeReduceEvent>(FReduceEvent, 3);
    return aForSaving && OwnerValue() == raoBoth && OwnerDependent(e) ? kireNone : e;
}

bool TframeRetireKnownCashFlows::UpdateEventLists()
{
    const bool allowed = OwnerEventsAllowed();
    if (!FFirstTimePaymentEvents && allowed == FLastAllowOwnerEvents)
        return false;
    TCFELoadingGuard guard(FLoading);
    const auto start = EventOf<TKnownIncomeStarting>(FStartEvent, 7);
    const auto end = EventOf<TKnownIncomeEnding>(FEndEvent, 7);
    const auto reduce = EventOf<TKnownIncomeReduceEvent>(FReduceEvent, 3);
    FillEvents<TKnownIncomeStarting>(FStartEvent, KnownIncomeStartingText, 7, allowed);
    FillEvents<TKnownIncomeEnding>(FEndEvent, KnownIncomeEndingText, 7, allowed);
    FillEvents<TKnownIncomeReduceEvent>(FReduceEvent, KnownIncomeReduceEventText, 3, allowed);
    bool gaveWay = false;
    auto put = [&](QComboBox* aCombo, int aValue, bool aDependent, int aFallback) {
        if (!allowed && aDependent && !FFirstTimePaymentEvents) {
            SetComboValue(aCombo, aFallback);
            gaveWay = true;
        } else {
            SetComboValue(aCombo, aValue);
        }
    };
    put(FStartEvent, start, OwnerDependent(start), kisToday);
    put(FEndEvent, end, OwnerDependent(end), kieDate);
    put(FReduceEvent, reduce, OwnerDependent(reduce), kireNone);
    FFirstTimePaymentEvents = false;
    FLastAllowOwnerEvents = allowed;
    return gaveWay;
}

void TframeRetireKnownCashFlows::SetEndValueRange()
{
    const TKnownIncomeEnding e = EndEventValue(false);
    if (e == kieOwnersAge)
        FEndValue->SetRange(40, 110);
    else if (e == kieYears)
        FEndValue->SetRange(0, 99);
    else
        return;
    const TEditorRange& r = FEndValue->Range();
    const double v = NumberValue(FEndValue);
    if (v < *r.MinValue || v > *r.MaxValue) {
        TCFELoadingGuard guard(FLoading);
        FEndValue->SetValue(std::clamp(v, *r.MinValue, *r.MaxValue));
    }
}

void TframeRetireKnownCashFlows::EndEventChosen()
{
    const TRetireActOwner owner = OwnerValue();
    TRetirePerson* person = owner == raoBoth ? nullptr : (owner == raoSpouse ? &FRetireCalcs.Spouse() : &FRetireCalcs.Client());
    {
        TCFELoadingGuard guard(FLoading);
        switch (EndEventValue(false)) {
        case kieYears:
            FEndValue->SetValue(10);
            break;
        case kieDate:
            if (person)
                SetDateValue(FEndDate, person->RetireLifeExpectDate());
            break;
        case kieOwnersAge:
            if (person)
                FEndValue->SetValue(person->RetireLifeExpectAgeCalc());
            break;
        default:
            break;
        }
    }
    SetEndValueRange();
    DoChanged();
}

void TframeRetireKnownCashFlows::AssignControlsToAct(TKnownIncomeAct& aAct)
{
    aAct.SetName(GetNameEditor()->text());
    aAct.SetActOwner(OwnerValue());
    aAct.SetPayPerYear(ComboValue(FPayPerYear));
    aAct.SetPayValue(MoneyValue(FPayValue));
    aAct.SetGrowthPreRetire(NumberValue(FPreRetireCOLA));
    aAct.SetGrowthPostRetire(NumberValue(FRetireCOLA));
    aAct.SetCompoundGrowth(FCompound->isChecked());
    aAct.SetStartingMethod(StartEventValue(true));
    if (aAct.StartingMethod() == kisAge)
        aAct.SetStartingValue(NumberValue(FStartAge));
    else if (aAct.StartingMethod() == kisDate)
        aAct.SetStartingValue(DateValue(FStartDate));
    aAct.SetEndingMethod(EndEventValue(true));
    aAct.SetPreRetireIncome(ComboValue(FPreRetireDist));
    aAct.SetSavePercent(NumberValue(FSavePercent));
    if (aAct.EndingMethod() == kieYears || aAct.EndingMethod() == kieOwnersAge)
        aAct.SetEndingValue(NumberValue(FEndValue));
    else if (aAct.EndingMethod() == kieDate)
        aAct.SetEndingValue(DateValue(FEndDate));
    aAct.SetReduceEvent(ReduceEventValue(true));
    aAct.SetReducePercent(NumberValue(FReducePercent));
    aAct.SetTaxMethod(EnumOrLow<TKnownIncomeTaxBasis>(ComboValue(FTaxBasis)));
    aAct.SetTaxCostBasis(NumberValue(FPercentTaxed));
    aAct.SetTaxModel(EnumOrLow<TAccountIncomeTaxedMethod>(ComboValue(FTaxModel)));
    aAct.SetTaxTierPriorityMethod(EnumOrLow<TDistTaxTierPriority>(ComboValue(FTaxTierPriority)));
}

void TframeRetireKnownCashFlows::SaveChanges()
{
    TKnownIncomeAct* act = Account();
    if (!act)
        return;
    AssignControlsToAct(*act);
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).UpdateKnownIncomeAct(*act);
}

void TframeRetireKnownCashFlows::LoadAccount(int aAccountID)
{
    {
        TCFELoadingGuard guard(FLoading);
        TKnownIncomeAct* act = FRetireCalcs.KnownIncomeActs().ByID(aAccountID);
        FAccountID = act ? aAccountID : 0;
        if (!act) {
            ClearEditors();
        } else {
            GetNameEditor()->setText(act->Name());
            SetComboValue(FOwner, FRetireCalcs.HasSpouse() ? int(act->ActOwner()) : int(raoClient));
            UpdateEventLists();
            SetComboValue(FPayPerYear, act->PayPerYear());
            FPayValue->SetValue(act->PayValue().ToDouble());
            FPreRetireCOLA->SetValue(act->GrowthPreRetire());
            FRetireCOLA->SetValue(act->GrowthPostRetire());
            FCompound->setChecked(act->CompoundGrowth());
            SetComboValue(FStartEvent, act->StartingMethod());
            FStartAge->SetValue(act->StartingMethod() == kisAge ? act->StartingValue() : 0);
            SetDateValue(FStartDate, act->StartingMethod() == kisDate ? act->StartingValue() : 0);
            SetComboValue(FEndEvent, act->EndingMethod());
            SetComboValue(FPreRetireDist, act->PreRetireIncome());
            FSavePercent->SetValue(act->SavePercent());
            const bool dateEnd = act->EndingMethod() == kieDate;
            FEndValue->SetValue(dateEnd ? 0 : act->EndingValue());
            SetDateValue(FEndDate, dateEnd ? act->EndingValue() : 0);
            SetComboValue(FReduceEvent, act->ReduceEvent());
            FReducePercent->SetValue(act->ReducePercent());
            SetComboValue(FTaxBasis, act->TaxMethod());
            FPercentTaxed->SetValue(act->TaxCostBasis());
            SetComboValue(FTaxModel, act->TaxModel());
            SetComboValue(FTaxTierPriority, act->TaxTierPriorityMethod());
        }
    }
    SetEndValueRange();
    UpdateControls();
}

void TframeRetireKnownCashFlows::AddAccount()
{
    const QString name = GetNewAccountName();
    int id = 0;
    if (FPenData) {
        id = TdmOtherActs(FPenData->ClientDB())
                 .AddKnownIncomeAct(FPenData->ClientID(), FRetireCalcs.KnownIncomeActs(), name)
                 ->ActID();
    } else {
        id = NextActID(FRetireCalcs.KnownIncomeActs());
        FRetireCalcs.KnownIncomeActs().AddDefaultAct(id)->SetName(name);
    }
    AccountAdded(id);
}

void TframeRetireKnownCashFlows::DeleteAccount(int aActID)
{
    if (FPenData)
        TdmOtherActs(FPenData->ClientDB()).DeleteKnownIncomeAct(aActID);
    FRetireCalcs.KnownIncomeActs().Delete(aActID);
    AccountDeleted(aActID);
}

void TframeRetireKnownCashFlows::UpdateControls()
{
    if (!AllowUpdating())
        return;
    bool commit = false;
    {
        TCFELoadingGuard guard(FLoading);
        ShowNoAccount(!Account());
        if (!Account())
            return;
        const bool allowed = OwnerEventsAllowed();
        SetItemCaption(QStringLiteral("Before Retirement"),
                       allowed ? QStringLiteral("Before Retirement") : QStringLiteral("Annual COLA"));
        ShowItem(QStringLiteral("During Retirement"), allowed);
        commit = UpdateEventLists();

        ShowItem(QStringLiteral("Account Owner"), FRetireCalcs.HasSpouse());
        const TKnownIncomeStarting start = StartEventValue(true);
        const TKnownIncomeEnding end = EndEventValue(true);
        ShowItem(QStringLiteral("Starting Date"), start == kisDate);
        ShowItem(QStringLiteral("Starting Age"), start == kisAge);
        ShowItem(QStringLiteral("Ending Date"), end == kieDate);
        const bool endValue = end == kieYears || end == kieOwnersAge;
        ShowItem(KEndValue, endValue);
        if (endValue) {
            SetItemCaption(KEndValue, KnownIncomeEndingText[end]);
            SetEndValueRange();
        }
        EnableItem(QStringLiteral("Percent Reduction"), ReduceEventValue(true) != kireNone);
        ShowItem(QStringLiteral("Percent of Pre-Retirement Income to Save"), ComboValue(FPreRetireDist) == 1);
        const int basis = ComboValue(FTaxBasis);
        UpdateTaxation(QStringLiteral("Taxation"), QStringLiteral("Percent Taxable"), basis == 1, basis);
        FCalcTimer->start();
    }
    if (commit)
        DoChanged();
}

void TframeRetireKnownCashFlows::UpdateCalcValues()
{
    FCalcTimer->stop();
    TKnownIncomeAct* act = Account();
    if (act) {
        act->Invalidate();
        FCalcStart->setText(MonthYearText(act->StartDate()));
        FCalcEnd->setText(MonthYearText(act->EndDate()));
    }
    ShowAccountMessages(FMessagesForm, QStringLiteral("Account Messages"), act ? &act->Errors() : nullptr);
}

QString TframeRetireKnownCashFlows::StartDateText() const
{
    return FCalcStart->text();
}

QString TframeRetireKnownCashFlows::EndDateText() const
{
    return FCalcEnd->text();
}

QStringList TframeRetireKnownCashFlows::MessageTexts() const
{
    return MessageLabelTexts(FMessagesForm);
}
