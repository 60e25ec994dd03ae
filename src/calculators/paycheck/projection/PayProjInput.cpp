#include "calculators/paycheck/projection/PayProjInput.h"

#include "calculators/paycheck/projection/PayProjActs.h"
#include "calculators/paycheck/projection/PayProjQuickChange.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "gap/accounts/GlidePathCombo.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/GlidePaths.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/Editors.h"

#include <QActionGroup>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <stdexcept>

namespace {

const char* const LineNames[] = {"TSAPreTax", "TSARoth", "457PreTax", "457Roth"};

TRetireActDepMethod MapMethod(TEEContribMethod aMethod)
{
    return aMethod == ecmDollar ? radmDollar : radmPercentOfPay;
}

double RoundMoney4(double aValue)
{
    return std::round(aValue * 10000.0) / 10000.0;
}

QString Money0(double aValue)
{
    return Format(QStringLiteral("%.0m"), {aValue});
}

void SetErrorLook(QWidget* aEditor, bool aError)
{
    if (aEditor->property("ErrorLook").toBool() == aError)
        return;
    aEditor->setProperty("ErrorLook", aError);
    aEditor->setStyleSheet(aError ? QStringLiteral("background-color: #ffd0d0;") : QString());
}

}  // namespace

void TStayOpenMenu::mouseReleaseEvent(QMouseEvent* aEvent)
{
    QAction* a = actionAt(aEvent->position().toPoint());
    if (a && a->isEnabled() && a->isCheckable()) {
        a->trigger();
        return;
    }
    QMenu::mouseReleaseEvent(aEvent);
}

TframePayProjInput::TframePayProjInput(QWidget* aOwner, TdmPayCalc* aDMPayCalc) : TframePayProjBase(aOwner, aDMPayCalc)
{
    setObjectName(QStringLiteral("framePayProjInput"));
    setProperty("HelpContext", 15700);
    setUpdatesEnabled(false);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("lcMain"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("lcMainContent"));
    scroll->setWidget(content);
    auto* root = new QVBoxLayout(content);
    root->setContentsMargins(6, 6, 6, 6);

    // The scenario.
    auto* scenarioRow = new QFormLayout;
    icbScenario = new QComboBox(content);
    icbScenario->setObjectName(QStringLiteral("icbScenario"));
    scenarioRow->addRow(QStringLiteral("Scenario"), icbScenario);
    root->addLayout(scenarioRow);

    // Personal.
    root->addWidget(NewGroup(QStringLiteral("Personal"), FPersonalForm));
    QWidget* personal = FPersonalForm->parentWidget();
    lliDOB = new QLabel(personal);
    lliDOB->setObjectName(QStringLiteral("lliDOB"));
    FPersonalForm->addRow(QStringLiteral("DOB"), lliDOB);
    spnRetireAge = NewEditor(personal, QStringLiteral("spnRetireAge"), 40, 85, 0);
    FPersonalForm->addRow(QStringLiteral("Retirement Age"), spnRetireAge);
    icbRetireMonth = new QComboBox(personal);
    icbRetireMonth->setObjectName(QStringLiteral("icbRetireMonth"));
    for (int m = 1; m <= 12; ++m)
        icbRetireMonth->addItem(QLocale(QLocale::English).standaloneMonthName(m), m);
    FPersonalForm->addRow(QStringLiteral("Retirement Month"), icbRetireMonth);
    icbLifeExpectMethod = new QComboBox(personal);
    icbLifeExpectMethod->setObjectName(QStringLiteral("icbLifeExpectMethod"));
    for (int m = lemIRSTables; m <= lemPercentile; ++m)
        icbLifeExpectMethod->addItem(QString(LifeExpectMethodText[TLifeExpectMethod(m)]), m);
    FPersonalForm->addRow(QStringLiteral("Life Expectancy"), icbLifeExpectMethod);
    curLifeExpectAge = NewEditor(personal, QStringLiteral("curLifeExpectAge"), 60, 120, 2);
    curLifeExpectAddYears = NewEditor(personal, QStringLiteral("curLifeExpectAddYears"), -20, 30, 2);
    curLifeExpectPercentile = NewEditor(personal, QStringLiteral("curLifeExpectPercentile"), 10, 99, 2);
    curLifeExpectPercentile->SetSuffix(QStringLiteral("%"));
    FPersonalForm->addRow(QString(), curLifeExpectAge);
    FPersonalForm->addRow(QString(), curLifeExpectAddYears);
    FPersonalForm->addRow(QString(), curLifeExpectPercentile);
    for (QComboBox* c : {icbRetireMonth, icbLifeExpectMethod})
        connect(c, &QComboBox::activated, this, [this] {
            if (!Loading())
                DoDataChanged(false);
        });

    // Paycheck income.
    root->addWidget(NewGroup(QStringLiteral("Paycheck Income "), FIncomeForm));
    QWidget* income = FIncomeForm->parentWidget();
    curIncome = NewEditor(income, QStringLiteral("curIncome"), 0, 999999.99, 2, TNumberEditKind::Currency);
    FIncomeForm->addRow(QStringLiteral("Gross Income per Paycheck"), curIncome);
    lliIncome = new QLabel(income);
    lliIncome->setObjectName(QStringLiteral("lliIncome"));
    FIncomeForm->addRow(QStringLiteral("Income"), lliIncome);
    curAnnualRaise = NewEditor(income, QStringLiteral("curAnnualRaise"), 0, 10, 4);
    curAnnualRaise->SetSuffix(QStringLiteral("%"));
    FIncomeForm->addRow(QStringLiteral("Annual Raise"), curAnnualRaise);
    lliNetTHP = new QLabel(income);
    lliNetTHP->setObjectName(QStringLiteral("lliNetTHP"));
    FIncomeForm->addRow(QStringLiteral("Net Take-Home Pay"), lliNetTHP);

    // The plan lines.
    root->addWidget(NewGroup(QStringLiteral("Retirement Accounts"), FActsForm));
    for (int a = praTSAPreTax; a <= pra457Roth; ++a)
        BuildLine(static_cast<TPaycheckRetireAct>(a), FActsForm);
    FBalancesRow = new QWidget(FActsForm->parentWidget());
    auto* balances = new QHBoxLayout(FBalancesRow);
    balances->setContentsMargins(0, 0, 0, 0);
    lliAccountBalances = new QLabel(FBalancesRow);
    lliAccountBalances->setObjectName(QStringLiteral("lliAccountBalances"));
    btnActBalances = new QToolButton(FBalancesRow);
    btnActBalances->setObjectName(QStringLiteral("btnActBalances"));
    btnActBalances->setArrowType(Qt::DownArrow);
    balances->addWidget(lliAccountBalances, 1);
    balances->addWidget(btnActBalances);
    FActsForm->addRow(QStringLiteral("Balances from Other Accounts"), FBalancesRow);
    connect(btnActBalances, &QToolButton::clicked, this, [this] { ShowActEditor(); });

    // Retirement.
    root->addWidget(NewGroup(QStringLiteral("Retirement"), FRetireForm));
    QWidget* retire = FRetireForm->parentWidget();
    const auto withButton = [](QWidget* aParent, QWidget* aEditor, QToolButton*& aButton, const char* aName) {
        auto* row = new QWidget(aParent);
        auto* l = new QHBoxLayout(row);
        l->setContentsMargins(0, 0, 0, 0);
        aEditor->setParent(row);
        l->addWidget(aEditor, 1);
        aButton = new QToolButton(row);
        aButton->setObjectName(QLatin1String(aName));
        aButton->setArrowType(Qt::DownArrow);
        l->addWidget(aButton);
        return row;
    };
    curAccumROR = NewEditor(retire, QStringLiteral("curAccumROR"), 0, 12, 4);
    curAccumROR->SetSuffix(QStringLiteral("%"));
    FAccumRORRow = withButton(retire, curAccumROR, btnAccumRORMenu, "btnAccumRORMenu");
    FRetireForm->addRow(QStringLiteral("Accumulation Rate of Return"), FAccumRORRow);
    icbGlidePath = new QComboBox(retire);
    icbGlidePath->setObjectName(QStringLiteral("icbGlidePath"));
    FGlidePathRow = withButton(retire, icbGlidePath, btnGlidePathMenu, "btnGlidePathMenu");
    FRetireForm->addRow(QStringLiteral("Glide Path"), FGlidePathRow);
    curCOLA = NewEditor(retire, QStringLiteral("curCOLA"), 0, 12, 2);
    curCOLA->SetSuffix(QStringLiteral("%"));
    FRetireForm->addRow(QStringLiteral("Cost of Living Adjustments"), curCOLA);
    curPayoutROR = NewEditor(retire, QStringLiteral("curPayoutROR"), 0, 12, 4);
    curPayoutROR->SetSuffix(QStringLiteral("%"));
    FRetireForm->addRow(QStringLiteral("Rate of Return"), curPayoutROR);
    connect(icbGlidePath, &QComboBox::activated, this, [this] {
        if (FDataLoaded && !Loading())
            DoDataChanged(true);
    });
    root->addStretch(1);

    BuildMenus();
    connect(btnAccumRORMenu, &QToolButton::clicked, this, [this] {
        PrepareGlidePathMenu();
        dxpumGlidePath->popup(btnAccumRORMenu->mapToGlobal(QPoint(0, btnAccumRORMenu->height())));
    });
    connect(btnGlidePathMenu, &QToolButton::clicked, this, [this] {
        PrepareGlidePathMenu();
        dxpumGlidePath->popup(btnGlidePathMenu->mapToGlobal(QPoint(0, btnGlidePathMenu->height())));
    });

    FillScenarios();
    FillGlidePaths();
    connect(icbScenario, &QComboBox::activated, this, [this] {
        if (!FDataLoaded || Loading())
            return;
        const QVariant v = icbScenario->currentData();
        const auto it = v.isValid() ? static_cast<TPaycheckIllustrationType>(v.toInt()) : pitCurrent;
        if (it != FActiveScenario)
            SetActiveScenario(it);
    });

    FWidthTimer = new QTimer(this);
    FWidthTimer->setInterval(10);
    connect(FWidthTimer, &QTimer::timeout, this, [this] { CheckRequiredWidth(); });
    // The layout update begun here ends once the frame is made.
    QTimer::singleShot(0, this, [this] { setUpdatesEnabled(true); });
}

TframePayProjInput::~TframePayProjInput() = default;

QGroupBox* TframePayProjInput::NewGroup(const QString& aTitle, QFormLayout*& aForm)
{
    auto* g = new QGroupBox(aTitle, this);
    aForm = new QFormLayout(g);
    aForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return g;
}

TZARQNumberEdit* TframePayProjInput::NewEditor(QWidget* aParent, const QString& aName, double aMin, double aMax,
                                               int aDecimals, TNumberEditKind aKind)
{
    auto* e = new TZARQNumberEdit(aKind, aParent);
    e->setObjectName(aName);
    if (aKind == TNumberEditKind::Currency)
        e->SetPrefix(QStringLiteral("$"));
    e->SetRange(aMin, aMax);
    e->SetDecimals(aDecimals);
    e->setMinimumWidth(ScaleByPPI(90));
    connect(e, &TZARQNumberEdit::ValueChanged, this, [this] { EditorChanged(); });
    return e;
}

void TframePayProjInput::BuildLine(TPaycheckRetireAct aAct, QFormLayout* aParentForm)
{
    TChangeContribLine& l = FLines[aAct];
    const QString n = QLatin1String(LineNames[aAct]);
    l.Group = new QGroupBox(aParentForm->parentWidget());
    l.Group->setObjectName(QStringLiteral("lg%1").arg(n));
    QFont bold = l.Group->font();
    bold.setBold(true);
    l.Group->setFont(bold);
    l.Form = new QFormLayout(l.Group);
    l.Form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QWidget* g = l.Group;
    const auto plainFont = [](QWidget* w) {
        QFont f = w->font();
        f.setBold(false);
        w->setFont(f);
    };
    const auto editor = [&](const char* aSuffix, double aMin, double aMax, int aDecimals, TNumberEditKind aKind) {
        TZARQNumberEdit* e = NewEditor(g, QStringLiteral("cur%1%2").arg(n, QLatin1String(aSuffix)), aMin, aMax,
                                       aDecimals, aKind);
        plainFont(e);
        return e;
    };
    const auto menuEditor = [&](TZARQNumberEdit* e) {
        QAction* open = e->addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
        open->setObjectName(e->objectName() + QStringLiteral("Menu"));
        connect(open, &QAction::triggered, this, [this, e] { ShowContribMenu(e); });
        e->installEventFilter(this);
    };
    const auto addRow = [&](QFormLayout* aForm, const QString& aCaption, QWidget* aField) {
        auto* caption = new QLabel(aCaption, aField->parentWidget());
        plainFont(caption);
        aForm->addRow(caption, aField);
    };
    l.Balance = editor("Balance", 0, 999999999, 0, TNumberEditKind::Currency);
    addRow(l.Form, QStringLiteral("Balance"), l.Balance);
    l.ContribDollar = editor("ContribDollar", 0, 999999.99, 2, TNumberEditKind::Currency);
    l.ContribPercent = editor("ContribPercent", 0, 100, 4, TNumberEditKind::Spin);
    l.ContribPercent->SetSuffix(QStringLiteral("%"));
    menuEditor(l.ContribDollar);
    menuEditor(l.ContribPercent);
    if (aAct == praTSAPreTax || aAct == pra457PreTax) {
        // The maximum's option button beside the pre-tax deposit.
        auto* row = new QWidget(g);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* pct = new QWidget(row);
        auto* inner = new QHBoxLayout(pct);
        inner->setContentsMargins(0, 0, 0, 0);
        l.ContribDollar->setParent(pct);
        l.ContribPercent->setParent(pct);
        inner->addWidget(l.ContribDollar);
        inner->addWidget(l.ContribPercent);
        h->addWidget(pct, 1);
        auto* btn = new QToolButton(row);
        btn->setObjectName(aAct == praTSAPreTax ? QStringLiteral("btnTSAMaxContribConfig")
                                                : QStringLiteral("btn457MaxContribConfig"));
        btn->setFixedSize(20, 20);
        btn->setAutoRaise(true);
        btn->setArrowType(Qt::DownArrow);
        btn->hide();
        h->addWidget(btn);
        (aAct == praTSAPreTax ? btnTSAMaxContribConfig : btn457MaxContribConfig) = btn;
        const TERRetirePlanType plan = aAct == praTSAPreTax ? eptTSA : ept457;
        connect(btn, &QToolButton::clicked, this, [this, btn, plan] {
            PrepareMaxContribMenu(plan);
            dxpumMaxContribConfig->popup(btn->mapToGlobal(QPoint(0, btn->height())));
        });
        addRow(l.Form, QStringLiteral("Deposit"), row);
    } else {
        auto* row = new QWidget(g);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        l.ContribDollar->setParent(row);
        l.ContribPercent->setParent(row);
        h->addWidget(l.ContribDollar);
        h->addWidget(l.ContribPercent);
        addRow(l.Form, QStringLiteral("Deposit"), row);
    }
    l.ContribDisplay = new QLabel(g);
    l.ContribDisplay->setObjectName(QStringLiteral("lli%1Contrib").arg(n));
    plainFont(l.ContribDisplay);
    l.ContribDisplay2 = l.ContribDisplay;
    addRow(l.Form, QStringLiteral("Deposit"), l.ContribDisplay);
    if (aAct == praTSAPreTax || aAct == pra457PreTax) {
        QLabel*& er = aAct == praTSAPreTax ? lliTSAERContrib : lli457ERContrib;
        er = new QLabel(g);
        er->setObjectName(aAct == praTSAPreTax ? QStringLiteral("lliTSAERContrib") : QStringLiteral("lli457ERContrib"));
        plainFont(er);
        addRow(l.Form, QStringLiteral("Employer Contrib."), er);
    }

    // The scheduled change.
    l.ChangeFutureContrib = new QWidget(g);
    l.ChangeFutureContrib->setObjectName(QStringLiteral("lg%1ChangeFutureContrib").arg(n));
    l.ChangeForm = new QFormLayout(l.ChangeFutureContrib);
    l.ChangeForm->setContentsMargins(0, 0, 0, 0);
    l.ChangeForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QWidget* cf = l.ChangeFutureContrib;
    const auto changeEditor = [&](const char* aSuffix, double aMin, double aMax, int aDecimals, TNumberEditKind aKind) {
        auto* e = new TZARQNumberEdit(aKind, cf);
        e->setObjectName(QStringLiteral("cur%1%2").arg(n, QLatin1String(aSuffix)));
        if (aKind == TNumberEditKind::Currency)
            e->SetPrefix(QStringLiteral("$"));
        e->SetRange(aMin, aMax);
        e->SetDecimals(aDecimals);
        plainFont(e);
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this] { EditorChanged(); });
        return e;
    };
    l.ChangeContribYears = changeEditor("ChangeContribYears", 0, 99, 1, TNumberEditKind::Spin);
    addRow(l.ChangeForm, QStringLiteral("# of Years Before Changing Contrib"), l.ChangeContribYears);
    l.FutureContribPercent = changeEditor("FutureContribPercent", 0, 100, 4, TNumberEditKind::Spin);
    l.FutureContribPercent->SetSuffix(QStringLiteral("%"));
    l.FutureContribDollar = changeEditor("FutureContribDollar", 0, 999999.99, 2, TNumberEditKind::Currency);
    menuEditor(l.FutureContribPercent);
    menuEditor(l.FutureContribDollar);
    addRow(l.ChangeForm, QStringLiteral("Future Contrib"), l.FutureContribPercent);
    addRow(l.ChangeForm, QStringLiteral("Future Contrib"), l.FutureContribDollar);
    auto* maxRow = new QWidget(cf);
    auto* mh = new QHBoxLayout(maxRow);
    mh->setContentsMargins(0, 0, 0, 0);
    l.FutureContribMaxValue = new QLabel(QStringLiteral("Maximum"), maxRow);
    plainFont(l.FutureContribMaxValue);
    mh->addWidget(l.FutureContribMaxValue, 1);
    l.ContribConfigButton = new QToolButton(maxRow);
    l.ContribConfigButton->setObjectName(QStringLiteral("btn%1ContribConfig").arg(n));
    l.ContribConfigButton->setArrowType(Qt::DownArrow);
    l.ContribConfigButton->installEventFilter(this);
    mh->addWidget(l.ContribConfigButton);
    connect(l.ContribConfigButton, &QToolButton::clicked, this,
            [this, b = l.ContribConfigButton] { ShowContribMenu(b); });
    addRow(l.ChangeForm, QStringLiteral("Future Contrib"), maxRow);
    l.Form->addRow(l.ChangeFutureContrib);

    // The yearly increase.
    l.IncContribGroup = new QWidget(g);
    l.IncContribGroup->setObjectName(QStringLiteral("lg%1IncContrib").arg(n));
    l.IncForm = new QFormLayout(l.IncContribGroup);
    l.IncForm->setContentsMargins(0, 0, 0, 0);
    l.IncForm->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    cf = l.IncContribGroup;
    l.IncContribDollar = changeEditor("IncContribDollar", 0, 999999.99, 2, TNumberEditKind::Currency);
    addRow(l.IncForm, QStringLiteral("Annual Increase per Paycheck"), l.IncContribDollar);
    l.IncContribPercent = changeEditor("IncContribPercent", 0, 10, 4, TNumberEditKind::Spin);
    l.IncContribPercent->SetSuffix(QStringLiteral("%"));
    addRow(l.IncForm, QStringLiteral("Annual Increase in Percent"), l.IncContribPercent);
    l.IncContribPercentage = changeEditor("IncContribPercentage", 0, 25, 4, TNumberEditKind::Spin);
    l.IncContribPercentage->SetSuffix(QStringLiteral("%"));
    addRow(l.IncForm, QStringLiteral("Annual Percentage Increase"), l.IncContribPercentage);
    l.IncLimitYears = changeEditor("IncNumYears", 1, 99, 0, TNumberEditKind::Spin);
    l.IncLimitYears->setObjectName(QStringLiteral("spn%1IncNumYears").arg(n));
    addRow(l.IncForm, QStringLiteral("# of Years"), l.IncLimitYears);
    l.IncLimitMaxIncDollar = changeEditor("IncLimitMaxIncDollar", 0, 999999.99, 0, TNumberEditKind::Currency);
    addRow(l.IncForm, QStringLiteral("Max. Increase"), l.IncLimitMaxIncDollar);
    l.IncLimitMaxIncPercent = changeEditor("IncLimitMaxIncPercent", 0, 100, 2, TNumberEditKind::Spin);
    l.IncLimitMaxIncPercent->SetSuffix(QStringLiteral("%"));
    addRow(l.IncForm, QStringLiteral("Max. Increase"), l.IncLimitMaxIncPercent);
    l.MaxContribDollar = changeEditor("MaxContribDollar", 0, 999999.99, 0, TNumberEditKind::Currency);
    addRow(l.IncForm, QStringLiteral("Max. Contribution"), l.MaxContribDollar);
    l.MaxContribPercent = changeEditor("MaxContribPercent", 0, 100, 2, TNumberEditKind::Spin);
    l.MaxContribPercent->SetSuffix(QStringLiteral("%"));
    addRow(l.IncForm, QStringLiteral("Max. Contribution"), l.MaxContribPercent);
    l.Form->addRow(l.IncContribGroup);

    switch (aAct) {
    case praTSAPreTax:
        l.ActVisibleFunc = [](const TEmployer&) { return true; };
        l.CurrContribMethodFunc = [](const TPaycheck& p) {
            return p.AlwaysMaxTSA() ? radmMaximum : MapMethod(p.TSAContribMethod());
        };
        break;
    case praTSARoth:
        l.ActVisibleFunc = [](const TEmployer& e) { return GetHasTSARoth(e); };
        l.CurrContribMethodFunc = [](const TPaycheck& p) {
            return p.AlwaysMaxTSA() ? radmMaximum : MapMethod(p.RothTSAContribMethod());
        };
        break;
    case pra457PreTax:
        l.ActVisibleFunc = [](const TEmployer& e) { return GetHas457(e); };
        l.CurrContribMethodFunc = [](const TPaycheck& p) { return MapMethod(p.Four57ContribMethod()); };
        break;
    case pra457Roth:
        l.ActVisibleFunc = [](const TEmployer& e) { return GetHas457Roth(e); };
        l.CurrContribMethodFunc = [](const TPaycheck& p) { return MapMethod(p.Roth457ContribMethod()); };
        break;
    }
    aParentForm->addRow(l.Group);
}

void TframePayProjInput::BuildMenus()
{
    dxpumContribConfig = new TStayOpenMenu(this);
    dxpumContribConfig->setObjectName(QStringLiteral("dxpumContribConfig"));
    const auto check = [](QMenu* aMenu, const QString& aText, QActionGroup* aGroup) {
        QAction* a = aMenu->addAction(aText);
        a->setCheckable(true);
        if (aGroup)
            aGroup->addAction(a);
        return a;
    };
    QMenu* m = dxpumContribConfig;
    miChangeContribSep = m->addSection(QStringLiteral("Change Contribution"));
    miChangeContrib = check(m, QStringLiteral("&Change Future Contributions"), nullptr);
    miMethodSep = m->addSection(QStringLiteral("Contribution Method"));
    auto* methods = new QActionGroup(m);
    miPercentOfIncome = check(m, QStringLiteral("&Percent of Income"), methods);
    miDollarsPerPaycheck = check(m, QStringLiteral("&Dollars per Paycheck"), methods);
    miMaximumContrib = check(m, QStringLiteral("&Maximum Contribution"), methods);
    m->addSection(QStringLiteral("Contribution Increase Method"));
    auto* inc = new QActionGroup(m);
    miNoIncrease = check(m, QStringLiteral("&No Increase"), inc);
    miIncByValue = check(m, QStringLiteral("Increase Contribution by &Value"), inc);
    miIncByPercentage = check(m, QStringLiteral("&Increase Contribution by Percentage"), inc);
    miLimitSep = m->addSection(QStringLiteral("Limit Increase"));
    auto* limit = new QActionGroup(m);
    miLimitYears = check(m, QStringLiteral("Number of &Years"), limit);
    miLimitMaxIncrease = check(m, QStringLiteral("Ma&ximum Increase"), limit);
    miHasMaxContrib = check(m, QStringLiteral("&Has Maximum Contribution"), nullptr);
    connect(m, &QMenu::triggered, this, [this](QAction* a) { ContribMenuChosen(a); });

    dxpumMaxContribConfig = new TStayOpenMenu(this);
    dxpumMaxContribConfig->setObjectName(QStringLiteral("dxpumMaxContribConfig"));
    m = dxpumMaxContribConfig;
    m->addSection(QStringLiteral("Maximum Contribution Option"));
    auto* opt = new QActionGroup(m);
    miMaxPreTaxOnly = check(m, QStringLiteral("&Pre-Tax Only"), opt);
    miMaxSplitIncrease = check(m, QStringLiteral("&Split Increase"), opt);
    miMaxRothOnly = check(m, QStringLiteral("&Roth Only"), opt);
    miMaxProportional = check(m, QStringLiteral("&Proportional"), opt);
    miPropSep = m->addSection(QStringLiteral("Proportional without Current Contributions"));
    auto* prop = new QActionGroup(m);
    miPropPreTaxOnly = check(m, QStringLiteral("Pre-&Tax Only"), prop);
    miPropRothOnly = check(m, QStringLiteral("Roth &Only"), prop);
    miPropSplitIncrease = check(m, QStringLiteral("Split &Increase"), prop);
    connect(m, &QMenu::triggered, this, [this] { MaxContribMenuChosen(); });

    dxpumGlidePath = new QMenu(this);
    dxpumGlidePath->setObjectName(QStringLiteral("dxpumGlidePath"));
    miUseGlidePath = dxpumGlidePath->addAction(QStringLiteral("&Use Glide Path"));
    miUseGlidePath->setCheckable(true);
    dxpumGlidePath->addSeparator();
    miEditGlidePath = dxpumGlidePath->addAction(QStringLiteral("&Edit Glide Path..."));
    miShowDescrip = dxpumGlidePath->addAction(QStringLiteral("&Show Descrip in Message"));
    miShowDescrip->setVisible(false);
    connect(miUseGlidePath, &QAction::triggered, this, [this](bool aChecked) {
        if (aChecked == FUseGlidePath)
            return;
        FUseGlidePath = aChecked;
        DoDataChanged(true);
    });
    connect(miEditGlidePath, &QAction::triggered, this, [this] {
        if (OnEditSetup)
            OnEditSetup(QStringLiteral("Glide Paths"), QString::number(SelectedGlidePathID()));
    });
}

void TframePayProjInput::FillScenarios()
{
    const int wanted = FAllow1040Scenarios ? 6 : 4;
    if (icbScenario->count() == wanted)
        return;
    StartLoading();
    const TPaycheckIllustrationType kept = FActiveScenario;
    {
        const QSignalBlocker block(icbScenario);
        icbScenario->clear();
        icbScenario->addItem(QStringLiteral("Current"), int(pitCurrent));
        icbScenario->addItem(QStringLiteral("Quick Max"), int(pitMaximum));
        icbScenario->addItem(QStringLiteral("Proposed #1"), int(pitProposed1));
        icbScenario->addItem(QStringLiteral("Proposed #2"), int(pitProposed2));
        if (FAllow1040Scenarios) {
            icbScenario->addItem(QStringLiteral("Whole Year"), int(pitWholeYear));
            icbScenario->addItem(QStringLiteral("Partial Year"), int(pitPartialYear));
        }
    }
    // A 1040 scenario no longer offered falls back to the current paycheck.
    const bool offered = icbScenario->findData(int(kept)) >= 0;
    if (FActiveScenarioSet)
        SetActiveScenario(offered ? kept : pitCurrent);
    icbScenario->setCurrentIndex(std::max(0, icbScenario->findData(int(FActiveScenario))));
    EndLoading();
}

void TframePayProjInput::SetAllow1040Scenarios(bool aValue)
{
    if (aValue == FAllow1040Scenarios && FAllow1040ScenarioAssigned)
        return;
    FAllow1040Scenarios = aValue;
    FillScenarios();
    FAllow1040ScenarioAssigned = true;
}

void TframePayProjInput::FillGlidePaths()
{
    TGlidePaths& paths = FdmPayCalcs->RetireCalcs().GlidePaths();
    const TGlidePaths& source = GlidePathModelSource()();
    if (&paths != &source)
        paths.Assign(source);
    const QSignalBlocker block(icbGlidePath);
    FillGlidePathCombo(*icbGlidePath);
}

int TframePayProjInput::SelectedGlidePathID() const
{
    return icbGlidePath->currentIndex() < 0 ? -1 : icbGlidePath->currentData().toInt();
}

void TframePayProjInput::EndLoading()
{
    FLoading = std::max(0, FLoading - 1);
    if (FLoading == 0 && FDataLoaded) {
        ConfigureActGroups();
        UpdateContribControls();
    }
}

void TframePayProjInput::ActiveScenarioInitialized()
{
    const QSignalBlocker block(icbScenario);
    icbScenario->setCurrentIndex(std::max(0, icbScenario->findData(int(FActiveScenario))));
}

void TframePayProjInput::ActiveScenarioChanged()
{
    {
        const QSignalBlocker block(icbScenario);
        if (icbScenario->currentIndex() < 0 || icbScenario->currentData().toInt() != int(FActiveScenario))
            icbScenario->setCurrentIndex(std::max(0, icbScenario->findData(int(FActiveScenario))));
    }
    ConfigureActGroups();
    LoadScenarioData();
    if (!Loading() && FDataLoaded) {
        if (OnActiveScenarioChanged)
            OnActiveScenarioChanged();
        DoDataChanged(true);
    }
    if (FQuickChangeToolbar) {
        FQuickChangeToolbar->SetPaycheck(&GetActivePaycheck());
        FQuickChangeToolbar->SetActiveScenario(FActiveScenario);
        FQuickChangeToolbar->UpdateDisplay();
    }
}

void TframePayProjInput::SetQuickChangeToolbar(TframePayProjQuickChange* aValue)
{
    FQuickChangeToolbar = aValue;
    if (FQuickChangeToolbar)
        FQuickChangeToolbar->OnDataChanged = [this](QObject*) { QuickChangeDataChanged(); };
}

void TframePayProjInput::QuickChangeDataChanged()
{
    if (!FQuickChangeToolbar || Loading())
        return;
    StartLoading();
    if (FQuickChangeToolbar->ContribVisible()) {
        const TChangeContribLine& l = FLines[praTSAPreTax];
        if (FQuickChangeToolbar->ContribMethod() == ecmDollar)
            l.ContribDollar->SetValue(FQuickChangeToolbar->ContribValue());
        else
            l.ContribPercent->SetValue(FQuickChangeToolbar->ContribValue());
    }
    curAccumROR->SetValue(FQuickChangeToolbar->AccumROR());
    curPayoutROR->SetValue(FQuickChangeToolbar->PayoutROR());
    FLoading = std::max(0, FLoading - 1);
    AssignFromEditors();
    DoDataChanged(false);
}

void TframePayProjInput::EditorChanged()
{
    if (Loading())
        return;
    DoDataChanged(true);
}

void TframePayProjInput::DoDataChanged(bool aReloadSlider)
{
    if (!Loading() && OnDataChanged)
        OnDataChanged();
    UpdateContribControls();
    if (aReloadSlider && FQuickChangeToolbar)
        FQuickChangeToolbar->LoadData();
    RestartWidthCheck();
    UpdateLabels();
}

void TframePayProjInput::UpdateLabels()
{
    TEmployer* er = GetActiveEmployer();
    if (!er)
        return;
    TPaycheck& p = GetActivePaycheck();
    if (er->TSA().HasERContrib())
        lliTSAERContrib->setText(Money0(p.EmployerTSACalc().ToDouble()));
    if (GetHas457(*er) && er->Four57().HasERContrib())
        lli457ERContrib->setText(Money0(p.Employer457Calc().ToDouble()));
    lliNetTHP->setText(Money0(p.THP().ToDouble()));
}

void TframePayProjInput::AssignToEditors()
{
    StartLoading();
    setUpdatesEnabled(false);
    try {
        TRetirePerson& c = FdmPayCalcs->RetireCalcs().Client();
        TDCAccount* a = c.DCAct();
        const TDateTime dob = GetActivePaycheck().DOB();
        lliDOB->setText(dob > 0 ? QLocale(QLocale::English).toString(DateTime::ToQDate(dob), QLocale::ShortFormat)
                                : QString());
        spnRetireAge->SetValue(c.RetireAgeInt());
        icbRetireMonth->setCurrentIndex(std::max(0, icbRetireMonth->findData(c.RetireMonth())));
        icbLifeExpectMethod->setCurrentIndex(
            std::max(0, icbLifeExpectMethod->findData(int(c.RetireLifeExpectMethod()))));
        curLifeExpectAge->SetValue(c.RetireLifeExpectAgeCalc());
        curLifeExpectAddYears->SetValue(c.RetireLifeExpectAddYears());
        curLifeExpectPercentile->SetValue(c.RetireLifeExpectProb());
        curAnnualRaise->SetValue(c.Raises());
        curAccumROR->SetValue(a ? a->AccumROR() : 0);
        FUseGlidePath = a && a->UseGlidePath();
        FillGlidePaths();
        {
            const QSignalBlocker block(icbGlidePath);
            icbGlidePath->setCurrentIndex(a ? icbGlidePath->findData(a->GlidePathID()) : -1);
        }
        FLines[praTSAPreTax].Balance->SetValue(a ? a->ActBalance().ToDouble() : 0);
        FLines[praTSARoth].Balance->SetValue(a && a->AllowRothAct() ? a->RothAct().ActBalance().ToDouble() : 0);
        FLines[pra457PreTax].Balance->SetValue(0);
        FLines[pra457Roth].Balance->SetValue(0);
        // Only the 457 account itself, never whatever account comes first.
        if (TDCAccount* f = Get457Account(c)) {
            FLines[pra457PreTax].Balance->SetValue(f->ActBalance().ToDouble());
            if (f->AllowRothAct())
                FLines[pra457Roth].Balance->SetValue(f->RothAct().ActBalance().ToDouble());
        }
        curPayoutROR->SetValue(a ? a->Payout().PayoutROR() : 0);
        curCOLA->SetValue(c.PreRetireCOLA());
        ActiveScenarioChanged();
        if (FQuickChangeToolbar)
            FQuickChangeToolbar->LoadData();
        FDataLoaded = true;
    } catch (...) {
        EndLoading();
        QTimer::singleShot(0, this, [this] { setUpdatesEnabled(true); });
        throw;
    }
    EndLoading();
    QTimer::singleShot(0, this, [this] { setUpdatesEnabled(true); });
    UpdateLabels();
    ConfigureActGroups();
}

void TframePayProjInput::LoadScenarioData()
{
    TPaycheck& p = GetActivePaycheck();
    StartLoading();
    curIncome->SetValue(p.Income().ToDouble());
    lliIncome->setText(Format(QStringLiteral("%m"), {p.Income().ToDouble()}));
    const struct
    {
        TPaycheckRetireAct Act;
        double Dollar;
        double Percent;
        TEEContribMethod Method;
    } values[] = {
        {praTSAPreTax, p.TSADollarCalc().ToDouble(), p.TSAPercentCalc(), p.TSAContribMethod()},
        {praTSARoth, p.RothTSADollarCalc().ToDouble(), p.RothTSAPercentCalc(), p.RothTSAContribMethod()},
        {pra457PreTax, p.Four57DollarCalc().ToDouble(), p.Four57PercentCalc(), p.Four57ContribMethod()},
        {pra457Roth, p.Roth457DollarCalc().ToDouble(), p.Roth457PercentCalc(), p.Roth457ContribMethod()},
    };
    for (const auto& v : values) {
        TChangeContribLine& l = FLines[v.Act];
        l.ContribDollar->SetValue(v.Dollar);
        l.ContribPercent->SetValue(v.Percent);
        if (v.Method == ecmDollar)
            l.ContribDisplay->setText(Format(QStringLiteral("%m"), {v.Dollar}));
        else
            l.ContribDisplay->setText(TrimmedPercent(v.Percent, 4));
        LoadLineChanges(v.Act);
    }
    FLoading = std::max(0, FLoading - 1);
}

TPayActContribChange& TframePayProjInput::Changes(TPaycheckRetireAct aAct) const
{
    return GetActivePaycheck().ContribChanges().GetChanges(aAct);
}

void TframePayProjInput::LoadLineChanges(TPaycheckRetireAct aAct)
{
    const TPayActContribChange& c = Changes(aAct);
    TChangeContribLine& l = FLines[aAct];
    l.ChangeContribYears->SetValue(c.ChangeContribYears());
    l.FutureContribDollar->SetValue(c.FutureContribDollar());
    l.FutureContribPercent->SetValue(c.FutureContribPercent());
    l.IncContribDollar->SetValue(c.IncDollar());
    l.IncContribPercent->SetValue(c.IncPercent());
    l.IncContribPercentage->SetValue(c.IncPercentage());
    l.IncLimitYears->SetValue(c.IncLimitYears());
    l.IncLimitMaxIncDollar->SetValue(c.IncLimitMaxIncDollar().ToDouble());
    l.IncLimitMaxIncPercent->SetValue(c.IncLimitMaxIncPercent());
    l.MaxContribDollar->SetValue(c.MaxContribDollar().ToDouble());
    l.MaxContribPercent->SetValue(c.MaxContribPercent());
}

void TframePayProjInput::StoreLineChanges(TPaycheckRetireAct aAct)
{
    TPayActContribChange& c = Changes(aAct);
    const TChangeContribLine& l = FLines[aAct];
    c.SetChangeContribYears(l.ChangeContribYears->Value().value_or(0));
    c.SetFutureContribDollar(RoundMoney4(l.FutureContribDollar->Value().value_or(0)));
    c.SetFutureContribPercent(l.FutureContribPercent->Value().value_or(0));
    c.SetIncDollar(RoundMoney4(l.IncContribDollar->Value().value_or(0)));
    c.SetIncPercent(l.IncContribPercent->Value().value_or(0));
    c.SetIncPercentage(l.IncContribPercentage->Value().value_or(0));
    c.SetIncLimitYears(static_cast<int>(l.IncLimitYears->Value().value_or(1)));
    c.SetIncLimitMaxIncDollar(Currency(RoundMoney4(l.IncLimitMaxIncDollar->Value().value_or(0))));
    c.SetIncLimitMaxIncPercent(l.IncLimitMaxIncPercent->Value().value_or(0));
    c.SetMaxContribDollar(Currency(RoundMoney4(l.MaxContribDollar->Value().value_or(0))));
    c.SetMaxContribPercent(l.MaxContribPercent->Value().value_or(0));
}

bool TframePayProjInput::LineAvailable(TPaycheckRetireAct aAct) const
{
    const TEmployer* er = GetActiveEmployer();
    return er && FLines[aAct].ActVisibleFunc(*er);
}

void TframePayProjInput::AssignFromEditors()
{
    TRetireCalcs& rc = FdmPayCalcs->RetireCalcs();
    TRetirePerson& c = rc.Client();
    TPaycheck& p = GetActivePaycheck();
    TEmployer* e = GetActiveEmployer();
    // No date of birth: the person takes the fallback day itself.
    c.SetDOB(p.DOB());
    c.SetDOE(p.DOE());
    // An empty retirement age means 65.
    c.SetRetireAgeInt(static_cast<int>(spnRetireAge->Value().value_or(65)));
    c.SetRetireMonth(icbRetireMonth->currentData().toInt() > 0 ? icbRetireMonth->currentData().toInt() : 1);
    // Income beyond the need is not saved anywhere: the accounts pay out as they would.
    rc.Settings().SetHandleExcessIncome(rheiIgnore);
    c.SetRetireLifeExpectMethod(static_cast<TLifeExpectMethod>(std::max(0, icbLifeExpectMethod->currentData().toInt())));
    switch (c.RetireLifeExpectMethod()) {
    case lemIRSTablesPlusYears: c.SetRetireLifeExpectAddYears(curLifeExpectAddYears->Value().value_or(0)); break;
    case lemAge:
        if (curLifeExpectAge->Value())
            c.SetRetireLifeExpectAgeData(*curLifeExpectAge->Value());
        break;
    case lemPercentile:
        if (curLifeExpectPercentile->Value())
            c.SetRetireLifeExpectProb(*curLifeExpectPercentile->Value());
        break;
    default: break;
    }
    c.SetPayPerYear(p.ActualPayPerYear());
    if (GetScenarioEditable())
        p.SetIncome(Currency(RoundMoney4(curIncome->Value().value_or(0))));
    c.SetRaises(curAnnualRaise->Value().value_or(0));
    if (e)
        c.SetRaiseCheckNo(e->RaiseCheckNo());
    if (e && GetScenarioEditable()) {
        const auto store = [&](TPaycheckRetireAct aAct, TEEContribMethod aMethod, auto aSetDollar, auto aSetPercent) {
            const TChangeContribLine& l = FLines[aAct];
            if (aMethod == ecmDollar)
                (p.*aSetDollar)(Currency(RoundMoney4(l.ContribDollar->Value().value_or(0))));
            else
                (p.*aSetPercent)(l.ContribPercent->Value().value_or(0));
        };
        if (GetAllowTSAContrib(*e)) {
            store(praTSAPreTax, p.TSAContribMethod(), &TPaycheck::SetTSADollar, &TPaycheck::SetTSAPercent);
            if (GetHasTSARoth(*e))
                store(praTSARoth, p.RothTSAContribMethod(), &TPaycheck::SetRothTSADollar, &TPaycheck::SetRothTSAPercent);
        }
        if (GetHas457(*e) && GetAllow457Contrib(*e)) {
            store(pra457PreTax, p.Four57ContribMethod(), &TPaycheck::SetFour57Dollar, &TPaycheck::SetFour57Percent);
            if (GetHas457Roth(*e))
                store(pra457Roth, p.Roth457ContribMethod(), &TPaycheck::SetRoth457Dollar, &TPaycheck::SetRoth457Percent);
        }
        for (int a = praTSAPreTax; a <= pra457Roth; ++a)
            if (LineAvailable(static_cast<TPaycheckRetireAct>(a)))
                StoreLineChanges(static_cast<TPaycheckRetireAct>(a));
    }
    if (e)
        AssignActivePaycheckToClient(FActiveScenario, p);
    if (TDCAccount* a = c.DCAct()) {
        AssignActSettings(*a, FLines[praTSAPreTax].Balance->Value().value_or(0),
                          FLines[praTSARoth].Balance->Value().value_or(0), e && GetHasTSARoth(*e));
        btnTSAMaxContribConfig->setVisible(a->RequiresPreTaxPercentOfMax());
    }
    // The 457 account only when the employer has the plan and the account is the 457's DC account.
    if (e && GetHas457(*e))
        if (TDCAccount* f = Get457Account(c)) {
            AssignActSettings(*f, FLines[pra457PreTax].Balance->Value().value_or(0),
                              FLines[pra457Roth].Balance->Value().value_or(0), GetHas457Roth(*e));
            btn457MaxContribConfig->setVisible(f->RequiresPreTaxPercentOfMax());
        }
    rc.SetPreRetireInflation(curCOLA->Value().value_or(0));
    rc.SetRetireInflation(curCOLA->Value().value_or(0));
    if (FQuickChangeToolbar) {
        FQuickChangeToolbar->SetAccumROR(curAccumROR->Value().value_or(0));
        FQuickChangeToolbar->SetPayoutROR(curPayoutROR->Value().value_or(0));
    }
    TSavingsActs& savings = rc.SavingsActs();
    for (int i = 0; i < savings.Count(); ++i)
        AssignSavingsActDefaults(*savings.Items(i));
}

void TframePayProjInput::AssignActSettings(TDCAccount& aAct, double aPreTaxBalance, double aRothBalance,
                                           bool aRothAvailable)
{
    const double accum = curAccumROR->Value().value_or(0);
    const double payout = curPayoutROR->Value().value_or(0);
    aAct.SetUseGlidePath(FUseGlidePath);
    aAct.SetGlidePathID(SelectedGlidePathID());
    aAct.SetActBalance(Currency(RoundMoney4(aPreTaxBalance)));
    aAct.Payout().SetPayoutMethod(rpmAmortizeWithInflation);
    aAct.SetAccumROR(accum);
    aAct.Payout().SetPayoutROR(payout);
    aAct.SetAllowRothAct(aRothAvailable);
    TDCRothAccount& roth = aAct.RothAct();
    if (aRothAvailable) {
        roth.SetActBalance(Currency(RoundMoney4(aRothBalance)));
        roth.SetPayoutMethod(rpmAmortizeWithInflation);
        roth.SetAccumROR(accum);
        roth.SetPayoutROR(payout);
    } else {
        roth.SetActBalance(Currency());
        roth.SetElectivePercent(0);
    }
}

void TframePayProjInput::AssignSavingsActDefaults(TSavingsAct& aAct)
{
    aAct.SetUsesGlidePath(FUseGlidePath);
    aAct.SetGlidePathID(SelectedGlidePathID());
    aAct.SetPreRetireInt(curAccumROR->Value().value_or(0));
    aAct.SetPayoutMethod(rpmAmortizeWithInflation);
    aAct.SetPayoutROR(curPayoutROR->Value().value_or(0));
}

void TframePayProjInput::SetRowShown(QFormLayout* aForm, QWidget* aField, bool aShown)
{
    aForm->setRowVisible(aField, aShown);
}

void TframePayProjInput::ConfigureLine(TPaycheckRetireAct aAct, bool aEditable, TEEContribMethod aMethod)
{
    TChangeContribLine& l = FLines[aAct];
    QWidget* contribRow = l.ContribDollar->parentWidget();
    if (aAct == praTSAPreTax || aAct == pra457PreTax)
        contribRow = contribRow->parentWidget();
    l.ContribDollar->setVisible(aEditable && aMethod == ecmDollar);
    l.ContribPercent->setVisible(aEditable && aMethod == ecmPercent);
    SetRowShown(l.Form, contribRow, aEditable);
    SetRowShown(l.Form, l.ContribDisplay, !aEditable);
}

void TframePayProjInput::ConfigureActGroups()
{
    if (Loading())
        return;
    TEmployer* e = GetActiveEmployer();
    if (!e)
        return;
    const TPaycheck& p = GetActivePaycheck();
    const bool editable = GetAllowTSAContrib(*e);
    SetRowShown(FIncomeForm, curIncome, editable);
    SetRowShown(FIncomeForm, lliIncome, !editable);
    ConfigureLine(praTSAPreTax, editable, p.TSAContribMethod());
    FLines[praTSAPreTax].Group->setTitle(GetTSAName(*e));
    SetRowShown(FLines[praTSAPreTax].Form, lliTSAERContrib, e->TSA().HasERContrib());
    const bool tsaRoth = GetHasTSARoth(*e);
    SetRowShown(FActsForm, FLines[praTSARoth].Group, tsaRoth);
    if (tsaRoth) {
        FLines[praTSARoth].Group->setTitle(GetTSARothName(*e));
        ConfigureLine(praTSARoth, editable && e->TSA().AllowEEElectiveContrib(), p.RothTSAContribMethod());
    }
    const bool has457 = GetHas457(*e);
    SetRowShown(FActsForm, FLines[pra457PreTax].Group, has457);
    const bool roth457 = has457 && GetHas457Roth(*e);
    SetRowShown(FActsForm, FLines[pra457Roth].Group, roth457);
    if (has457) {
        FLines[pra457PreTax].Group->setTitle(Get457Name(*e));
        const bool editable457 = GetAllow457Contrib(*e);
        ConfigureLine(pra457PreTax, editable457, p.Four57ContribMethod());
        SetRowShown(FLines[pra457PreTax].Form, lli457ERContrib, e->Four57().HasERContrib());
        if (roth457) {
            FLines[pra457Roth].Group->setTitle(Get457RothName(*e));
            ConfigureLine(pra457Roth, editable457, p.Roth457ContribMethod());
        }
    }
    RestartWidthCheck();
}

void TframePayProjInput::EmployerFileChanged()
{
    ConfigureActGroups();
    UpdateContribControls();
    RestartWidthCheck();
}

void TframePayProjInput::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (!aDataChanged.Contains(scdGlidePath))
        return;
    FillGlidePaths();
    DoDataChanged(false);
}

void TframePayProjInput::UpdateContribControls()
{
    // Pending typing is committed first.
    if (auto* focused = qobject_cast<TZARQNumberEdit*>(QApplication::focusWidget()))
        if (isAncestorOf(focused) && !Loading()) {
            StartLoading();
            focused->Validate();
            FLoading = std::max(0, FLoading - 1);
        }
    const int method = icbLifeExpectMethod->currentData().toInt();
    SetRowShown(FPersonalForm, curLifeExpectAge, method == lemAge);
    SetRowShown(FPersonalForm, curLifeExpectAddYears, method == lemIRSTablesPlusYears);
    SetRowShown(FPersonalForm, curLifeExpectPercentile, method == lemPercentile);
    SetRowShown(FRetireForm, FAccumRORRow, !FUseGlidePath);
    SetRowShown(FRetireForm, FGlidePathRow, FUseGlidePath);
    const TGlidePath* path =
        FUseGlidePath ? FdmPayCalcs->RetireCalcs().GlidePaths().ByID(SelectedGlidePathID()) : nullptr;
    const bool showPayout = !(FUseGlidePath && path && path->IncludesRetireROR());
    SetRowShown(FRetireForm, curPayoutROR, showPayout);
    if (FQuickChangeToolbar) {
        FQuickChangeToolbar->SetShowAccumROR(!FUseGlidePath);
        FQuickChangeToolbar->SetShowPayoutROR(showPayout);
        FQuickChangeToolbar->UpdateDisplay();
    }
    if (GetActiveEmployer())
        for (int a = praTSAPreTax; a <= pra457Roth; ++a)
            if (LineAvailable(static_cast<TPaycheckRetireAct>(a)))
                UpdateLine(static_cast<TPaycheckRetireAct>(a));
    RestartWidthCheck();
}

void TframePayProjInput::UpdateLine(TPaycheckRetireAct aAct)
{
    TChangeContribLine& l = FLines[aAct];
    const TPayActContribChange& c = Changes(aAct);
    SetRowShown(l.Form, l.ChangeFutureContrib, c.ChangeContrib());
    TRetireActDepMethod m;
    if (c.ChangeContrib()) {
        m = c.FutureContribMethod();
        SetRowShown(l.ChangeForm, l.FutureContribPercent, m == radmPercentOfPay);
        SetRowShown(l.ChangeForm, l.FutureContribDollar, m == radmDollar);
        SetRowShown(l.ChangeForm, l.ContribConfigButton->parentWidget(), m == radmMaximum);
        QWidget* focus = QApplication::focusWidget();
        if (focus && (focus == l.FutureContribDollar || focus == l.FutureContribPercent || focus == l.ContribConfigButton)) {
            QWidget* target = m == radmPercentOfPay ? static_cast<QWidget*>(l.FutureContribPercent)
                              : m == radmDollar     ? static_cast<QWidget*>(l.FutureContribDollar)
                                                    : static_cast<QWidget*>(l.ContribConfigButton);
            if (target != focus)
                QTimer::singleShot(0, target, [target] { target->setFocus(); });
        }
    } else {
        m = l.CurrContribMethodFunc(GetActivePaycheck());
    }
    const TSavingsActDepIncMethod inc = c.IncContribMethod();
    const bool incShown = (inc == sadimIncContribValue || inc == sadimIncContribPercent) && m != radmMaximum;
    SetRowShown(l.Form, l.IncContribGroup, incShown);
    if (!incShown)
        return;
    SetRowShown(l.IncForm, l.IncContribDollar, inc == sadimIncContribValue && m == radmDollar);
    SetRowShown(l.IncForm, l.IncContribPercent, inc == sadimIncContribValue && m == radmPercentOfPay);
    SetRowShown(l.IncForm, l.IncContribPercentage, inc == sadimIncContribPercent);
    const bool byMax = c.IncLimitMethod() == saditMaxIncrease;
    SetRowShown(l.IncForm, l.IncLimitYears, c.IncLimitMethod() == saditYears);
    SetRowShown(l.IncForm, l.IncLimitMaxIncDollar, byMax && m == radmDollar);
    SetRowShown(l.IncForm, l.IncLimitMaxIncPercent, byMax && m == radmPercentOfPay);
    for (TZARQNumberEdit* e : {l.IncLimitMaxIncDollar, l.IncLimitMaxIncPercent})
        SetErrorLook(e, byMax && e->Value().value_or(0) == 0);
    SetRowShown(l.IncForm, l.MaxContribDollar, c.HasMaxContrib() && m == radmDollar);
    SetRowShown(l.IncForm, l.MaxContribPercent, c.HasMaxContrib() && m == radmPercentOfPay);
    for (TZARQNumberEdit* e : {l.MaxContribDollar, l.MaxContribPercent})
        SetErrorLook(e, c.HasMaxContrib() && e->Value().value_or(0) == 0);
}

bool TframePayProjInput::Shown(const QWidget* aWidget) const
{
    return aWidget && aWidget->isVisibleTo(this);
}

bool TframePayProjInput::HasErrorLook(const QWidget* aEditor)
{
    return aEditor && aEditor->property("ErrorLook").toBool();
}

void TframePayProjInput::PrepareContribMenu(QWidget* aSource)
{
    bool found = false;
    for (int a = praTSAPreTax; a <= pra457Roth && !found; ++a) {
        const TChangeContribLine& l = FLines[a];
        if (aSource == l.ContribDollar || aSource == l.ContribPercent) {
            FContribTime = dpctToday;
            FActType = static_cast<TPaycheckRetireAct>(a);
            found = true;
        } else if (aSource == l.FutureContribDollar || aSource == l.FutureContribPercent ||
                   aSource == l.ContribConfigButton) {
            FContribTime = dpctFuture;
            FActType = static_cast<TPaycheckRetireAct>(a);
            found = true;
        }
    }
    if (!found)
        throw std::logic_error(QStringLiteral("unhandled editor: %1 [%2].")
                                   .arg(aSource ? aSource->objectName() : QString(),
                                        aSource ? QLatin1String(aSource->metaObject()->className()) : QString())
                                   .toStdString());
    const TPayActContribChange& c = Changes(FActType);
    const bool today = FContribTime == dpctToday;
    miChangeContribSep->setVisible(today);
    miChangeContrib->setVisible(today);
    miMethodSep->setVisible(!today);
    for (QAction* a : {miPercentOfIncome, miDollarsPerPaycheck, miMaximumContrib})
        a->setVisible(!today);
    bool incEnabled;
    if (!today) {
        const TRetireActDepMethod m = c.FutureContribMethod();
        (m == radmDollar ? miDollarsPerPaycheck : m == radmMaximum ? miMaximumContrib : miPercentOfIncome)
            ->setChecked(true);
        incEnabled = m != radmMaximum;
    } else {
        miChangeContrib->setChecked(c.ChangeContrib());
        incEnabled = !c.ChangeContrib();
    }
    for (QAction* a : {miNoIncrease, miIncByValue, miIncByPercentage})
        a->setEnabled(incEnabled);
    miNoIncrease->setChecked(true);
    if (incEnabled) {
        if (c.IncContribMethod() == sadimIncContribValue)
            miIncByValue->setChecked(true);
        else if (c.IncContribMethod() == sadimIncContribPercent)
            miIncByPercentage->setChecked(true);
    }
    const bool limitEnabled = incEnabled && c.IncContribMethod() != sadimNone;
    for (QAction* a : {miLimitSep, miLimitYears, miLimitMaxIncrease, miHasMaxContrib})
        a->setEnabled(limitEnabled);
    miLimitYears->setChecked(true);
    if (c.IncLimitMethod() == saditMaxIncrease)
        miLimitMaxIncrease->setChecked(true);
    miHasMaxContrib->setChecked(c.HasMaxContrib());
}

void TframePayProjInput::ShowContribMenu(QWidget* aSource)
{
    PrepareContribMenu(aSource);
    dxpumContribConfig->popup(aSource->mapToGlobal(QPoint(0, aSource->height())));
}

void TframePayProjInput::ContribMenuChosen(QAction* aItem)
{
    TPayActContribChange& c = Changes(FActType);
    bool changed = false;
    bool recompute = false;
    if (aItem == miPercentOfIncome || aItem == miDollarsPerPaycheck || aItem == miMaximumContrib) {
        const TRetireActDepMethod m = aItem == miDollarsPerPaycheck ? radmDollar
                                      : aItem == miMaximumContrib   ? radmMaximum
                                                                    : radmPercentOfPay;
        recompute = changed = m != c.FutureContribMethod();
        c.SetFutureContribMethod(m);
    } else if (aItem == miChangeContrib) {
        recompute = changed = miChangeContrib->isChecked() != c.ChangeContrib();
        c.SetChangeContrib(miChangeContrib->isChecked());
    } else if (aItem == miNoIncrease || aItem == miIncByValue || aItem == miIncByPercentage) {
        const TSavingsActDepIncMethod m = aItem == miIncByValue        ? sadimIncContribValue
                                          : aItem == miIncByPercentage ? sadimIncContribPercent
                                                                       : sadimNone;
        recompute = changed = m != c.IncContribMethod();
        c.SetIncContribMethod(m);
    } else if (aItem == miLimitYears || aItem == miLimitMaxIncrease) {
        const TSavingsActIncLimiitMethod m = miLimitMaxIncrease->isChecked() ? saditMaxIncrease : saditYears;
        changed = m != c.IncLimitMethod();
        c.SetIncLimitMethod(m);
    } else if (aItem == miHasMaxContrib) {
        changed = miHasMaxContrib->isChecked() != c.HasMaxContrib();
        c.SetHasMaxContrib(miHasMaxContrib->isChecked());
    }
    if (recompute) {
        // The menu follows the new state; the source editor stands for the same line and time.
        const TChangeContribLine& l = FLines[FActType];
        PrepareContribMenu(FContribTime == dpctToday ? static_cast<QWidget*>(l.ContribPercent)
                                                     : static_cast<QWidget*>(l.ContribConfigButton));
    }
    if (changed)
        DoDataChanged(false);
}

void TframePayProjInput::PrepareMaxContribMenu(TERRetirePlanType aPlan)
{
    FQuickMaxConfigAct = aPlan;
    const TPaycheck& p = GetActivePaycheck();
    const TPaycheckQuickMaxIncContrb opt = aPlan == ept457 ? p.Max457IncOption() : p.MaxTSAIncOption();
    const TPaycheckQuickMaxPropIncOption prop = aPlan == ept457 ? p.Max457IncPropOption() : p.MaxTSAIncPropOption();
    (opt == pqmiccEvenInc       ? miMaxSplitIncrease
     : opt == pqmiccRothOnly    ? miMaxRothOnly
     : opt == pqmiccProportional ? miMaxProportional
                                 : miMaxPreTaxOnly)
        ->setChecked(true);
    (prop == pqmpicRoth ? miPropRothOnly : prop == pqmpicBoth ? miPropSplitIncrease : miPropPreTaxOnly)
        ->setChecked(true);
    UpdateMaxContribEnabling();
}

void TframePayProjInput::UpdateMaxContribEnabling()
{
    const bool prop = miMaxProportional->isChecked();
    for (QAction* a : {miPropSep, miPropPreTaxOnly, miPropRothOnly, miPropSplitIncrease})
        a->setEnabled(prop);
}

void TframePayProjInput::MaxContribMenuChosen()
{
    TPaycheck& p = GetActivePaycheck();
    const TPaycheckQuickMaxIncContrb opt = miMaxSplitIncrease->isChecked()  ? pqmiccEvenInc
                                           : miMaxRothOnly->isChecked()     ? pqmiccRothOnly
                                           : miMaxProportional->isChecked() ? pqmiccProportional
                                                                            : pqmiccPreTax;
    const TPaycheckQuickMaxPropIncOption prop = miPropRothOnly->isChecked()        ? pqmpicRoth
                                                : miPropSplitIncrease->isChecked() ? pqmpicBoth
                                                                                   : pqmpicPreTax;
    if (FQuickMaxConfigAct == ept457) {
        p.SetMax457IncOption(opt);
        p.SetMax457IncPropOption(prop);
    } else {
        p.SetMaxTSAIncOption(opt);
        p.SetMaxTSAIncPropOption(prop);
    }
    DoDataChanged(true);
    UpdateMaxContribEnabling();
}

void TframePayProjInput::PrepareGlidePathMenu()
{
    miUseGlidePath->setChecked(FUseGlidePath);
}

QPoint TframePayProjInput::ActsDialogPosition(const QRect& aButton, const QSize& aDialog, const QRect& aScreen)
{
    QPoint at(aButton.left(), aButton.bottom() + 1);
    if (at.x() + aDialog.width() > aScreen.right() + 1)
        at.rx() -= aDialog.width() - aButton.width();
    if (at.y() + aDialog.height() > aScreen.bottom() + 1)
        at.ry() -= aDialog.height() + aButton.height();
    return at;
}

void TframePayProjInput::ShowActEditor()
{
    if (!FfrmPayProjActs) {
        FfrmPayProjActs = new TfrmPayProjActs(this);
        FfrmPayProjActs->SetdmPayCalcs(FdmPayCalcs);
        FfrmPayProjActs->OnAssignSavingsActDefaults = [this](QObject*, TSavingsAct& aAct) {
            AssignSavingsActDefaults(aAct);
        };
        FfrmPayProjActs->OnDataChanged = [this](QObject*) { FOtherActsDataChanged = true; };
        FfrmPayProjActs->OnDeactivated = [this] {
            if (FfrmPayProjActs->isVisible())
                QTimer::singleShot(0, FfrmPayProjActs, [d = FfrmPayProjActs] { d->close(); });
            if (FOtherActsDataChanged) {
                FOtherActsDataChanged = false;
                DoDataChanged(false);
                UpdateCalcs();
            }
        };
    }
    QStringList& names = FfrmPayProjActs->CurrentActNames();
    names.clear();
    if (TEmployer* e = GetActiveEmployer()) {
        names << GetTSAName(*e);
        if (GetHasTSARoth(*e))
            names << GetTSARothName(*e);
        if (GetHas457(*e)) {
            names << Get457Name(*e);
            if (GetHas457Roth(*e))
                names << Get457RothName(*e);
        }
    }
    FfrmPayProjActs->SetActivePerson(FActivePerson);
    FfrmPayProjActs->SetAccumROR(curAccumROR->Value().value_or(0));
    FfrmPayProjActs->LoadFromAccounts();
    FfrmPayProjActs->adjustSize();
    const QRect button(btnActBalances->mapToGlobal(QPoint(0, 0)), btnActBalances->size());
    const QScreen* screen = btnActBalances->screen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1600, 1000);
    FfrmPayProjActs->move(ActsDialogPosition(button, FfrmPayProjActs->size(), area));
    FfrmPayProjActs->show();
    FfrmPayProjActs->raise();
    FfrmPayProjActs->activateWindow();
    FOtherActsDataChanged = false;
}

void TframePayProjInput::UpdateCalcs()
{
    const double total = FdmPayCalcs->RetireCalcs().SavingsActs().TotalBalance().ToDouble();
    lliAccountBalances->setText(Money0(total));
}

void TframePayProjInput::Activate()
{
    icbScenario->setFocus();
}

int TframePayProjInput::RequiredWidth() const
{
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("lcMain"));
    const int content = scroll && scroll->widget() ? scroll->widget()->sizeHint().width() : sizeHint().width();
    // Room for the scroll bar, so a long list of lines never hides a column.
    return content + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

void TframePayProjInput::RestartWidthCheck()
{
    FWidthTimer->stop();
    FWidthTimer->start();
}

void TframePayProjInput::CheckRequiredWidth()
{
    const int required = RequiredWidth();
    // Small changes of the required width are not worth a new layout.
    if (RequiredWidthChanged(FLastWidth, required)) {
        FLastWidth = required;
        if (OnWidthRequiredChanged)
            OnWidthRequiredChanged();
    }
}

bool TframePayProjInput::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(aEvent)->key();
        if (IsDownOrEnterKey(key) && key != Qt::Key_Tab)
            for (const TChangeContribLine& l : FLines)
                for (QWidget* w : {static_cast<QWidget*>(l.ContribDollar), static_cast<QWidget*>(l.ContribPercent),
                                   static_cast<QWidget*>(l.FutureContribDollar),
                                   static_cast<QWidget*>(l.FutureContribPercent)})
                    if (w == aWatched) {
                        ShowContribMenu(w);
                        return true;
                    }
    }
    return TframePayProjBase::eventFilter(aWatched, aEvent);
}
