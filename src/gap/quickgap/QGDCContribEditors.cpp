#include "gap/quickgap/QGDCContribEditors.h"

#include "gap/input/InputPageEditors.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// The two accounts' stored columns, in the order the person's row is written.
struct TQGDCColumnNames
{
    const char *Balance, *Percent, *Dollar, *Method, *Change, *ChangeYears, *NewMethod, *NewDollar, *NewPercent,
        *IncMethod, *IncDollar, *IncPercent, *IncPercentage, *IncTermMethod, *IncTerm, *MaxIncDollar, *MaxIncPercent,
        *HasMax, *MaxDollar, *MaxPercent;
};

const TQGDCColumnNames QGPreTaxColumns{
    "DCBalance", "DCEEElective", "DCEEElectiveDollar", "DCEEContribMethod_ID", "DCPreTaxChangeContrib",
    "DCPreTaxChangeContribYears", "DCPreTaxNewContribMethod", "DCPreTaxNewContribDollar", "DCPreTaxNewContribPercent",
    "DCEEContribIncMethod_ID", "DCEEContribIncDollar", "DCEEContribIncPercent", "DCEEContribIncPercentage",
    "DCEEContribIncTermMethod_ID", "DCEEContribIncTerm", "DCEEContribIncMaxIncDollar", "DCEEContribIncMaxIncPercent",
    "DCEEContribIncHasMaxContrib", "DCEEContribIncMaxDollar", "DCEEContribIncMaxPercent"};

const TQGDCColumnNames QGRothColumns{
    // The Roth percent is the column the Gap Analysis plan page edits, so both windows show one value.
    "DCRothBalance", "DCEERothElective", "DCEERothElectiveDollar", "DCEERothContribMethod_ID",
    "DCRothChangeContrib", "DCRothChangeContribYears", "DCRothNewContribMethod", "DCRothNewContribDollar",
    "DCRothNewContribPercent", "DCEERothContribIncMethod_ID", "DCEERothContribIncDollar", "DCEERothContribIncPercent",
    "DCEERothContribIncPercentage", "DCEERothContribIncTermMethod_ID", "DCEERothContribIncTerm",
    "DCEERothContribIncMaxIncDollar", "DCEERothContribIncMaxIncPercent", "DCEERothContribIncHasMaxContrib",
    "DCEERothContribIncMaxDollar", "DCEERothContribIncMaxPercent"};

// Of two alternative items the first one shown carries the error look while its value is 0.
void QGFlagFirstZero(TQGItem* aFirst, TZARQNumberEdit* aFirstEdit, TQGItem* aSecond, TZARQNumberEdit* aSecondEdit,
                     int aErrorWidth, int aNormalWidth)
{
    for (TQGItem* item : {aFirst, aSecond})
        item->SetErrorLook(false);
    TQGItem* item = aFirst->Shown() ? aFirst : aSecond->Shown() ? aSecond : nullptr;
    if (!item)
        return;
    const TZARQNumberEdit* edit = item == aFirst ? aFirstEdit : aSecondEdit;
    const bool error = edit->Value().value_or(0) == 0;
    item->SetErrorLook(error);
    if (aErrorWidth > 0)
        item->SetCaptionWidth(error ? aErrorWidth : aNormalWidth);
}

} // namespace

TQGDCContribEditors::TQGDCContribEditors(QWidget* aParent, TDCActType aAct, const QString& aSuffix, TScale aScale,
                                         TOpenMenu aOpenMenu)
    : QObject(aParent), FAct(aAct), FSuffix(aSuffix), FScale(std::move(aScale)), FOpenMenu(std::move(aOpenMenu))
{
    const bool roth = aAct == dcatRoth;
    const QString kind = roth ? QStringLiteral("Roth") : QStringLiteral("PreTax");
    auto name = [&](const char* aPrefix, const char* aRest) {
        return QLatin1String(aPrefix) + kind + QLatin1String(aRest) + FSuffix;
    };
    FGroup = new QGroupBox(aParent);
    FGroup->setObjectName((roth ? QStringLiteral("lgDCRothAct") : QStringLiteral("lgDCPreTax")) + FSuffix);
    FGroup->setFlat(true);
    auto* box = new QVBoxLayout(FGroup);
    box->setContentsMargins(2, 2, 2, 2);
    box->setSpacing(2);
    const int w90 = FScale(90);

    curActBalance = Number(name("curDC", "ActBalance"), 0, 999999999, 0, 60);
    liActBalance = Item(FGroup, name("liDC", "ActBalance"), roth ? "Roth Account Balance" : "Pre-Tax Account Balance", w90);
    liActBalance->Add(curActBalance);
    if (!roth) {
        lliMandatoryContrib = Item(FGroup, QStringLiteral("lliDCEEMandaotryContrib") + FSuffix, QString(), FScale(200));
        lliMandatoryContrib->Caption()->setMinimumWidth(FScale(200));
    }
    curElectivePercent = Number(name("curDC", "ElectivePercent"), 0, 90, 4, roth ? 70 : 75);
    liElectivePercent = ContribItem(FGroup, name("liDC", "ElectivePercent"), roth ? "" : "Pre-Tax Elective Contribution",
                                    curElectivePercent, dcctToday);
    curElectiveDollar = Number(name("curDC", "ElectiveDollar"), 0, 999999, 2, 70);
    liElectiveDollar = ContribItem(FGroup, name("liDC", "ElectiveDollar"), roth ? "" : "Pre-Tax Elective Contribution",
                                   curElectiveDollar, dcctToday);
    lgMaxContrib = MaxContribItem(FGroup, name("lgDC", "MaxContrib"), btnMaxContrib, dcctToday);
    if (!roth) {
        spnPercentOfMax = Number(QStringLiteral("spnPercentOfMax") + FSuffix, 0, 100, 0, 60);
        liPercentOfMax = Item(FGroup, name("liDC", "PercentOfMax"), "% of Max. to Pre-Tax Act", w90);
        liPercentOfMax->Add(spnPercentOfMax);
    }
    curYearsBeforeChange = Number(name("curDC", "YearsBeforeChange"), 0, 99, 1, 60);
    liYearsBeforeChange = Item(FGroup, name("liDC", "YearsBeforeChange"), "# of Years Before Changing Contrib", w90);
    liYearsBeforeChange->Add(curYearsBeforeChange);
    curNewElectivePercent = Number(name("curDCNew", "ElectivePercent"), 0, 90, 4, 75);
    liNewElectivePercent = ContribItem(FGroup, name("liDCNew", "ElectivePercent"),
                                       roth ? "Future Roth Elective Contrib." : "Future Pre-Tax Elective Contribution",
                                       curNewElectivePercent, dcctFuture);
    curNewElectiveDollar = Number(name("curDCNew", "ElectiveDollar"), 0, 999999, 2, 70);
    liNewElectiveDollar = ContribItem(FGroup, name("liDCNew", "ElectiveDollar"),
                                      roth ? "Future Roth Contribution" : "Future Pre-Tax Elective Contrib.",
                                      curNewElectiveDollar, dcctFuture);
    lgNewMaxContrib = MaxContribItem(FGroup, name("lgDCNew", "MaxContrib"), btnNewMaxContrib, dcctFuture);

    lgContribIncrease = new QWidget(FGroup);
    lgContribIncrease->setObjectName(name("lgDC", "ContribIncrease"));
    auto* inc = new QHBoxLayout(lgContribIncrease);
    inc->setContentsMargins(0, 0, 0, 0);
    box->addWidget(lgContribIncrease);
    curContribIncPercentage = Number(name("curDC", "ContribIncPercentage"), 0, 25, 4, 60);
    liContribIncPercentage = Item(lgContribIncrease, name("liDC", "ContribIncPercentage"), "Annual Percentage Increase", w90);
    liContribIncPercentage->Add(curContribIncPercentage);
    curContribIncDollar = Number(name("curDC", "ContribIncDollar"), 0, 999999, 2, 60);
    liContribIncDollar = Item(lgContribIncrease, name("liDC", "ContribIncDollar"), "Annual Increase per Paycheck", w90);
    liContribIncDollar->Add(curContribIncDollar);
    curContribIncPercent = Number(name("curDC", "ContribIncPercent"), 0, 10, 4, 75);
    liContribIncPercent = Item(lgContribIncrease, name("liDC", "ContribIncPercent"), "Annual Increase in Percent", w90);
    liContribIncPercent->Add(curContribIncPercent);
    spnContribIncYears = Number(name("spnDC", "ContribIncYears"), 1, 99, 0, 45);
    liContribIncYears = Item(lgContribIncrease, name("liDC", "ContribIncYears"), "# of Years", FScale(30));
    liContribIncYears->Add(spnContribIncYears);
    curContribIncMaxIncPercent = Number(name("curDC", "ContribIncMaxIncPercent"), 0, 90, 2, 60);
    liContribIncMaxIncPercent = Item(lgContribIncrease, name("liDC", "ContribIncMaxIncPercent"), "Max. Increase", FScale(45));
    liContribIncMaxIncPercent->Add(curContribIncMaxIncPercent);
    curContribIncMaxIncDollar = Number(name("curDC", "ContribIncMaxIncDollar"), 0, 999999, 0, 40);
    liContribIncMaxIncDollar = Item(lgContribIncrease, name("liDC", "ContribIncMaxIncDollar"), "Max. Increase", FScale(45));
    liContribIncMaxIncDollar->Add(curContribIncMaxIncDollar);
    inc->addStretch(1);
    curContribIncMaxPercent = Number(name("curDC", "ContribIncMaxPercent"), 0, 90, 2, 60);
    liContribIncMaxPercent = Item(FGroup, name("liDC", "ContribIncMaxPercent"), "Max. Contribution", w90);
    liContribIncMaxPercent->Add(curContribIncMaxPercent);
    curContribIncMaxDollar = Number(name("curDC", "ContribIncMaxDollar"), 0, 999999, 0, 40);
    liContribIncMaxDollar = Item(FGroup, name("liDC", "ContribIncMaxDollar"), "Max. Contribution", w90);
    liContribIncMaxDollar->Add(curContribIncMaxDollar);

    const TQGDCColumnNames& c = roth ? QGRothColumns : QGPreTaxColumns;
    FNumbers = {{c.Balance, curActBalance},
                {c.Percent, curElectivePercent},
                {c.Dollar, curElectiveDollar},
                {c.ChangeYears, curYearsBeforeChange},
                {c.NewDollar, curNewElectiveDollar},
                {c.NewPercent, curNewElectivePercent},
                {c.IncDollar, curContribIncDollar},
                {c.IncPercent, curContribIncPercent},
                {c.IncPercentage, curContribIncPercentage},
                {c.IncTerm, spnContribIncYears},
                {c.MaxIncDollar, curContribIncMaxIncDollar},
                {c.MaxIncPercent, curContribIncMaxIncPercent},
                {c.MaxDollar, curContribIncMaxDollar},
                {c.MaxPercent, curContribIncMaxPercent}};
    if (spnPercentOfMax)
        FNumbers.push_back({"DCMaxContribPercentPerTax", spnPercentOfMax});
    auto method = [](TRetireActDepMethod& aField) {
        return TChoiceColumn{nullptr, int(radmMaximum), [&aField] { return int(aField); },
                             [&aField](int aValue) { aField = TRetireActDepMethod(aValue); }};
    };
    FChoices = {method(ContribMethod), method(NewContribMethod),
                {c.IncMethod, int(sadimIncContribPercent), [this] { return int(IncMethod); },
                 [this](int aValue) { IncMethod = TSavingsActDepIncMethod(aValue); }},
                {c.IncTermMethod, int(saditMaxIncrease), [this] { return int(IncLimitMethod); },
                 [this](int aValue) { IncLimitMethod = TSavingsActIncLimiitMethod(aValue); }}};
    FChoices[0].Column = c.Method;
    FChoices[1].Column = c.NewMethod;
    FFlags = {{c.Change, [this] { return ChangeFutureContrib; }, [this](bool aValue) { ChangeFutureContrib = aValue; }},
              {c.HasMax, [this] { return IncHasMaxContrib; }, [this](bool aValue) { IncHasMaxContrib = aValue; }}};
    for (const TNumberColumn& n : FNumbers)
        connect(n.Editor, &TZARQNumberEdit::ValueChanged, this, [this] {
            if (OnChanged)
                OnChanged();
        });
}

TZARQNumberEdit* TQGDCContribEditors::Number(const QString& aName, double aMin, double aMax, int aDecimals, int aWidth)
{
    auto* e = new TZARQNumberEdit(aDecimals == 0 && aMax <= 100 ? TNumberEditKind::Spin : TNumberEditKind::Currency);
    e->setObjectName(aName);
    e->SetRange(aMin, aMax);
    e->SetDecimals(aDecimals);
    e->setFixedWidth(FScale(aWidth));
    return e;
}

TQGItem* TQGDCContribEditors::Item(QWidget* aParent, const QString& aName, const QString& aCaption, int aCaptionWidth)
{
    auto* item = new TQGItem(aParent, aName, aCaption, aCaptionWidth);
    aParent->layout()->addWidget(item);
    return item;
}

TQGItem* TQGDCContribEditors::ContribItem(QWidget* aParent, const QString& aName, const QString& aCaption,
                                          TZARQNumberEdit* aEditor, TDCContribTime aTime)
{
    TQGItem* item = Item(aParent, aName, aCaption, FScale(90));
    item->Add(aEditor);
    auto* button = item->Add(new QToolButton(item));
    button->setObjectName(aEditor->objectName() + QStringLiteral("Btn"));
    button->setArrowType(Qt::DownArrow);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QToolButton::clicked, this, [this, aEditor, aTime] { FOpenMenu(aTime, FAct, aEditor); });
    aEditor->installEventFilter(this);
    FContribEditors.emplace_back(aEditor, aTime);
    return item;
}

TQGItem* TQGDCContribEditors::MaxContribItem(QWidget* aParent, const QString& aName, QToolButton*& aButton,
                                             TDCContribTime aTime)
{
    TQGItem* item = Item(aParent, aName, QStringLiteral("Contribution Method"), FScale(90));
    auto* label = item->Add(new QLabel(QStringLiteral("Maximum"), item));
    label->setObjectName(aName + QStringLiteral("Caption"));
    aButton = item->Add(new QToolButton(item));
    const QString kind = FAct == dcatRoth ? QStringLiteral("Roth") : QStringLiteral("PreTax");
    aButton->setObjectName((aTime == dcctFuture ? QStringLiteral("btnDCNew") : QStringLiteral("btnDC")) + kind
                           + QStringLiteral("MaxContrib") + FSuffix);
    aButton->setArrowType(Qt::DownArrow);
    aButton->setFixedSize(20, 20);
    aButton->setAutoRaise(true);
    QToolButton* button = aButton;
    connect(button, &QToolButton::clicked, this, [this, button, aTime] { FOpenMenu(aTime, FAct, button); });
    return item;
}

bool TQGDCContribEditors::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->modifiers() == Qt::NoModifier && TZARQBaseForm::IsDropDownKey(key->key()))
            for (const auto& [editor, time] : FContribEditors)
                if (editor == aWatched) {
                    FOpenMenu(time, FAct, editor);
                    return true;
                }
    }
    return QObject::eventFilter(aWatched, aEvent);
}

void TQGDCContribEditors::UpdateRules(const TQGDCContribRuleInputs& aIn)
{
    const bool roth = FAct == dcatRoth;
    const bool elective = aIn.ElectiveAllowed;
    const QString prefix = aIn.SeparateAccounts ? QString() : roth ? QStringLiteral("Roth ") : QStringLiteral("Pre-Tax ");
    const QString current = ChangeFutureContrib ? QStringLiteral("Current ") : QString();
    FGroup->setFlat(!aIn.SeparateAccounts);
    FGroup->setTitle(aIn.SeparateAccounts ? (roth ? QStringLiteral("Roth Account") : QStringLiteral("Pre-Tax Account"))
                                          : QString());
    liActBalance->SetCaption(prefix + QStringLiteral("Account Balance"));
    const QString today = roth ? (ChangeFutureContrib ? QStringLiteral("Current Roth Contribution")
                                                      : QStringLiteral("Roth Contribution"))
                               : current + prefix + QStringLiteral("Elective Contribution");
    liElectivePercent->SetCaption(today);
    liElectiveDollar->SetCaption(today);
    const QString future = QStringLiteral("Future ") + prefix + QStringLiteral("Elective Contribution");
    liNewElectivePercent->SetCaption(future);
    liNewElectiveDollar->SetCaption(future);

    liElectivePercent->setVisible(elective && ContribMethod == radmPercentOfPay);
    liElectiveDollar->setVisible(elective && ContribMethod == radmDollar);
    lgMaxContrib->setVisible(elective && ContribMethod == radmMaximum);
    if (liPercentOfMax)
        liPercentOfMax->setVisible(elective && aIn.PercentOfMax);
    liYearsBeforeChange->setVisible(elective && ChangeFutureContrib);
    const bool future2 = elective && ChangeFutureContrib;
    liNewElectivePercent->setVisible(future2 && NewContribMethod == radmPercentOfPay);
    liNewElectiveDollar->setVisible(future2 && NewContribMethod == radmDollar);
    lgNewMaxContrib->setVisible(future2 && NewContribMethod == radmMaximum);

    // The increase goes with the contribution in force after a change: none on a future maximum.
    const bool increase = elective && HasIncrease() && !(ChangeFutureContrib && NewContribMethod == radmMaximum);
    lgContribIncrease->setVisible(increase);
    const TRetireActDepMethod m = EffectiveMethod();
    const bool byValue = IncMethod == sadimIncContribValue;
    liContribIncPercent->setVisible(byValue && m == radmPercentOfPay);
    liContribIncDollar->setVisible(byValue && m == radmDollar);
    liContribIncPercentage->setVisible(IncMethod == sadimIncContribPercent);
    liContribIncYears->setVisible(IncLimitMethod == saditYears && (roth || m != radmMaximum));
    liContribIncMaxIncPercent->setVisible(IncLimitMethod == saditMaxIncrease && m == radmPercentOfPay);
    liContribIncMaxIncDollar->setVisible(IncLimitMethod == saditMaxIncrease && m == radmDollar);
    QGFlagFirstZero(liContribIncMaxIncPercent, curContribIncMaxIncPercent, liContribIncMaxIncDollar,
                    curContribIncMaxIncDollar, FScale(55), FScale(45));
    const bool hasMax = increase && IncHasMaxContrib;
    liContribIncMaxPercent->setVisible(hasMax && m == radmPercentOfPay);
    liContribIncMaxDollar->setVisible(hasMax && m == radmDollar);
    QGFlagFirstZero(liContribIncMaxPercent, curContribIncMaxPercent, liContribIncMaxDollar, curContribIncMaxDollar, 0, 0);
    if (!increase)
        for (TQGItem* item : {liContribIncMaxIncPercent, liContribIncMaxIncDollar})
            item->SetErrorLook(false);
}

template <class TAccount>
void TQGDCContribEditors::AssignContribs(TAccount& aAct, bool aElectiveAllowed) const
{
    if (!aElectiveAllowed) {
        aAct.SetElectivePercent(0);
        aAct.SetElectiveDollar(Currency());
        aAct.IncInfo().SetMethod(sadimNone);
        return;
    }
    aAct.SetContribMethod(ContribMethod);
    TRetireActDepMethod m = aAct.ContribMethod();
    aAct.SetElectiveDollar(GapMoney(curElectiveDollar->Value().value_or(0)));
    aAct.SetElectivePercent(curElectivePercent->Value().value_or(0));
    TContribChangeEvents& events = aAct.CustomContribChanges().Events();
    TCashContribDepositInc* target = &aAct.IncInfo();
    if (ChangeFutureContrib) {
        aAct.IncInfo().SetMethod(sadimCustomize);
        aAct.CustomContribChanges().SetChangeEventType(ccetYears);
        // One change: a list of another length is replaced by the one event.
        if (events.Count() != 1) {
            events.Clear();
            events.Add();
        }
        TContribChangeEvent& e = events.Items(0);
        e.SetYears(curYearsBeforeChange->Value().value_or(0));
        e.SetContribMethod(NewContribMethod);
        m = e.ContribMethod();
        if (m == radmPercentOfPay)
            e.SetPercentContrib(curNewElectivePercent->Value().value_or(0));
        else if (m == radmDollar)
            e.SetDollarContrib(GapMoney(curNewElectiveDollar->Value().value_or(0)));
        target = &e.IncInfo();
    } else if (events.Count() > 0) {
        events.Clear();
    }
    if (m == radmMaximum) {
        target->SetMethod(sadimNone);
        return;
    }
    const bool dollars = m == radmDollar;
    target->SetMethod(IncMethod);
    target->SetIncLimitMethod(IncLimitMethod);
    if (IncLimitMethod == saditYears)
        target->SetIncYears(static_cast<int>(spnContribIncYears->Value().value_or(0)));
    else
        target->SetMaxIncValue((dollars ? curContribIncMaxIncDollar : curContribIncMaxIncPercent)->Value().value_or(0));
    if (dollars)
        target->SetIncDollar(GapMoney(curContribIncDollar->Value().value_or(0)));
    else
        target->SetIncPercent(curContribIncPercent->Value().value_or(0));
    if (IncMethod == sadimIncContribPercent)
        target->SetIncPercentage(curContribIncPercentage->Value().value_or(0));
    target->SetHasMaxContrib(IncHasMaxContrib);
    if (IncHasMaxContrib)
        target->SetMaxContrib((dollars ? curContribIncMaxDollar : curContribIncMaxPercent)->Value().value_or(0));
}

void TQGDCContribEditors::AssignTo(TDCAccount& aAct, bool aElectiveAllowed) const
{
    aAct.SetActBalance(GapMoney(curActBalance->Value().value_or(0)));
    if (aElectiveAllowed && spnPercentOfMax)
        aAct.SetPreTaxPercentOfMax(spnPercentOfMax->Value().value_or(100));
    AssignContribs(aAct, aElectiveAllowed);
}

void TQGDCContribEditors::AssignTo(TDCRothAccount& aAct, bool aElectiveAllowed) const
{
    aAct.SetActBalance(GapMoney(curActBalance->Value().value_or(0)));
    AssignContribs(aAct, aElectiveAllowed);
}

template <class TAccount> void TQGDCContribEditors::AssignContribsFrom(const TAccount& aAct)
{
    ContribMethod = aAct.ContribMethod();
    if (ContribMethod == radmDollar)
        curElectiveDollar->SetValue(aAct.ElectiveDollar().ToDouble());
    else if (ContribMethod == radmPercentOfPay)
        curElectivePercent->SetValue(aAct.ElectivePercent());
    const TContribChangeEvents& events = aAct.CustomContribChanges().Events();
    ChangeFutureContrib = events.Count() == 1 && aAct.CustomContribChanges().ChangeEventType() == ccetYears;
    const TCashContribDepositInc* inc = &aAct.IncInfo();
    if (ChangeFutureContrib) {
        const TContribChangeEvent& e = events.Items(0);
        curYearsBeforeChange->SetValue(e.Years());
        NewContribMethod = e.ContribMethod();
        if (NewContribMethod == radmPercentOfPay)
            curNewElectivePercent->SetValue(e.ContribValue());
        else if (NewContribMethod == radmDollar)
            curNewElectiveDollar->SetValue(e.ContribValue());
        inc = &e.IncInfo();
    }
    const bool dollars = ContribMethod == radmDollar;
    IncLimitMethod = inc->IncLimitMethod();
    if (IncLimitMethod == saditYears)
        spnContribIncYears->SetValue(inc->IncYears());
    else
        (dollars ? curContribIncMaxIncDollar : curContribIncMaxIncPercent)->SetValue(inc->MaxIncValue());
    // A customized schedule is not one of this column's choices.
    IncMethod = inc->Method() == sadimCustomize ? sadimNone : inc->Method();
    if (IncMethod == sadimIncContribValue) {
        if (dollars)
            curContribIncDollar->SetValue(inc->IncDollar().ToDouble());
        else
            curContribIncPercent->SetValue(inc->IncPercent());
    } else if (IncMethod == sadimIncContribPercent) {
        curContribIncPercentage->SetValue(inc->IncPercentage());
    }
    IncHasMaxContrib = inc->HasMaxContrib();
    if (IncHasMaxContrib)
        (dollars ? curContribIncMaxDollar : curContribIncMaxPercent)->SetValue(inc->MaxContrib());
}

void TQGDCContribEditors::AssignFrom(const TDCAccount& aAct)
{
    AssignContribsFrom(aAct);
    if (spnPercentOfMax && aAct.RequiresPreTaxPercentOfMax())
        spnPercentOfMax->SetValue(aAct.PreTaxPercentOfMax());
}

void TQGDCContribEditors::AssignFrom(const TDCRothAccount& aAct) { AssignContribsFrom(aAct); }

int TQGDCContribEditors::FocusedTime() const
{
    for (const auto& [editor, time] : FContribEditors)
        if (editor->hasFocus())
            return time;
    if (btnMaxContrib->hasFocus())
        return dcctToday;
    if (btnNewMaxContrib->hasFocus())
        return dcctFuture;
    return -1;
}

void TQGDCContribEditors::FocusMethodEditor(TDCContribTime aTime) const
{
    const bool future = aTime == dcctFuture;
    QWidget* target = nullptr;
    switch (future ? NewContribMethod : ContribMethod) {
    case radmPercentOfPay: target = future ? curNewElectivePercent : curElectivePercent; break;
    case radmDollar: target = future ? curNewElectiveDollar : curElectiveDollar; break;
    default: target = future ? btnNewMaxContrib : btnMaxContrib; break;
    }
    target->setFocus();
}
