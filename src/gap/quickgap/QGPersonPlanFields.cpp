// The retirement plan section of a Quick Gap person column: the
// defined-contribution accounts with their contribution menu, the rate of
// return, the employee class and the employer's contribution, and how the
// plan's money is paid out; life expectancy beside it.

#include "gap/quickgap/QGPersonDataFields.h"

#include "database/access/FieldSetters.h"
#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/input/InputPageEditors.h"
#include "gap/accounts/GlidePathCombo.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Life expectancy inputs by method: IRS tables plus years, an age, a percentile.
struct TQGLifeExpectLimits
{
    double Min, Max;
};
constexpr TQGLifeExpectLimits QGLifeExpectLimits[] = {{-20, 30}, {-20, 30}, {60, 120}, {10, 99}};

double QGRound2(double aValue) { return std::round(aValue * 100) / 100; }

} // namespace

int TQGPersonDataFields::Scaled(int aSize) const { return static_cast<int>(aSize * FScale); }

void TQGPersonDataFields::CreateLifeExpectEditors(QFormLayout* aForm)
{
    const QString sfx = FPerson.ClientSpouse() == csSpouse ? QStringLiteral("S") : QStringLiteral("_C");
    lgLifeExpect = new QWidget;
    lgLifeExpect->setObjectName(QStringLiteral("lgLifeExpect") + sfx);
    auto* row = new QHBoxLayout(lgLifeExpect);
    row->setContentsMargins(0, 0, 0, 0);
    icbLifeExpectMethod = new QComboBox(lgLifeExpect);
    icbLifeExpectMethod->setObjectName(QStringLiteral("icbLifeExpectMethod") + sfx);
    icbLifeExpectMethod->setFixedWidth(Scaled(110));
    for (int m = lemIRSTables; m <= lemPercentile; ++m)
        icbLifeExpectMethod->addItem(LifeExpectMethodText[TLifeExpectMethod(m)], m);
    curLifeExpectAddYears = QGNumber(QStringLiteral("curLifeExpectAddYears") + sfx, QGLifeExpectLimits[1].Min,
                                     QGLifeExpectLimits[1].Max, 2, Scaled(40));
    curLifeExpectAge = QGNumber(QStringLiteral("curLifeExpectAge") + sfx, QGLifeExpectLimits[2].Min,
                                QGLifeExpectLimits[2].Max, 2, Scaled(40));
    curLifeExpectProb = QGNumber(QStringLiteral("curLifeExpectProb") + sfx, QGLifeExpectLimits[3].Min,
                                 QGLifeExpectLimits[3].Max, 2, Scaled(50));
    curLifeExpectAddYears->setToolTip(QStringLiteral("Additional Years"));
    curLifeExpectAge->setToolTip(QStringLiteral("Age"));
    curLifeExpectProb->setToolTip(QStringLiteral("Probability"));
    row->addWidget(icbLifeExpectMethod);
    for (TZARQNumberEdit* e : {curLifeExpectAddYears, curLifeExpectAge, curLifeExpectProb}) {
        row->addWidget(e);
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    }
    row->addStretch(1);
    aForm->addRow(QStringLiteral("Life Expectancy Method"), lgLifeExpect);
    connect(icbLifeExpectMethod, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    UpdateLifeExpectItems();
}

void TQGPersonDataFields::UpdateLifeExpectItems()
{
    const int method = icbLifeExpectMethod->currentIndex() < 0 ? 0 : icbLifeExpectMethod->currentData().toInt();
    curLifeExpectAddYears->setVisible(method == lemIRSTablesPlusYears);
    curLifeExpectAge->setVisible(method == lemAge);
    curLifeExpectProb->setVisible(method == lemPercentile);
}

void TQGPersonDataFields::CreatePlanEditors(QFormLayout* aForm)
{
    const bool spouse = FPerson.ClientSpouse() == csSpouse;
    const QString sfx = spouse ? QStringLiteral("S") : QStringLiteral("_C");
    auto scale = [this](int aSize) { return Scaled(aSize); };
    lgRetirePlan = new QGroupBox(QStringLiteral("Retirement Plan Information"));
    lgRetirePlan->setObjectName(QStringLiteral("lgRetirePlan") + sfx);
    auto* plan = new QVBoxLayout(lgRetirePlan);
    auto* planItem = new TQGItem(lgRetirePlan, QStringLiteral("liRetirePlan") + sfx, QStringLiteral("Retirement Plan"),
                                 Scaled(60));
    planItem->Add(icbRetirePlan);
    icbRetirePlan->setToolTip(QStringLiteral("Retirement Plan"));
    icbRetirePlan->setMinimumWidth(Scaled(50));
    icbRetirePlan->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    plan->addWidget(planItem);
    lgPlanWarning = new QWidget(lgRetirePlan);
    lgPlanWarning->setObjectName(QStringLiteral("lgPlanWarning") + sfx);
    auto* warning = new QHBoxLayout(lgPlanWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    auto* note = new QLabel(QStringLiteral("Note"), lgPlanWarning);
    note->setObjectName(QStringLiteral("lliPlanWarningNoteCaption") + sfx);
    QFont bold = note->font();
    bold.setBold(true);
    note->setFont(bold);
    note->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lliPlanWarningNote = new QLabel(lgPlanWarning);
    lliPlanWarningNote->setObjectName(QStringLiteral("lliPlanWarningNote") + sfx);
    lliPlanWarningNote->setWordWrap(true);
    lliPlanWarningNote->setMaximumWidth(Scaled(300));
    warning->addWidget(note);
    warning->addWidget(lliPlanWarningNote, 1);
    plan->addWidget(lgPlanWarning);
    lgPlanWarning->hide();
    CreateDBEditors(lgRetirePlan, sfx);
    planItem->Add(lgbRetirePlanConfig);
    plan->addWidget(lgDBPlanFields);

    lgDCPlanFields = new QGroupBox(lgRetirePlan);
    lgDCPlanFields->setObjectName(QStringLiteral("lgDCPlanFields") + sfx);
    lgDCPlanFields->setFlat(true);
    auto* dc = new QVBoxLayout(lgDCPlanFields);
    dc->setContentsMargins(0, 0, 0, 0);
    auto open = [this](TDCContribTime aTime, TDCActType aAct, QWidget* aUnder) { OpenContribMenu(aTime, aAct, aUnder); };
    FDCPreTax = new TQGDCContribEditors(lgDCPlanFields, dcatPreTax, sfx, scale, open);
    FDCRoth = new TQGDCContribEditors(lgDCPlanFields, dcatRoth, sfx, scale, open);
    dc->addWidget(FDCPreTax->Group());
    dc->addWidget(FDCRoth->Group());
    lliDCEEMandaotryContrib = FDCPreTax->lliMandatoryContrib;
    for (TQGDCContribEditors* set : {FDCPreTax, FDCRoth})
        set->OnChanged = [this] { Changed(); };

    auto item = [&](const char* aName, const char* aCaption, QWidget* aEditor, int aCaptionWidth, QWidget* aParent) {
        auto* it = new TQGItem(aParent, QLatin1String(aName) + sfx, QLatin1String(aCaption), Scaled(aCaptionWidth));
        it->Add(aEditor);
        aParent->layout()->addWidget(it);
        return it;
    };
    curDCPreRetireROR = QGNumber(QStringLiteral("curDCPreRetireROR") + sfx, 0, 12, 4, Scaled(75));
    liDCPreRetireROR = item("liDCPreRetireROR", "Pre-Retirement Rate of Return", curDCPreRetireROR, 90, lgDCPlanFields);
    CreateGlidePathEditors(lgDCPlanFields, sfx);
    icbDCEEProfitSharingClass = new QComboBox;
    icbDCEEProfitSharingClass->setObjectName(QStringLiteral("icbDCEEProfitSharingClass") + sfx);
    icbDCEEProfitSharingClass->setFixedWidth(Scaled(110));
    liDCEEProfitSharingClass = item("liDCEEProfitSharingClass", "Employee Class", icbDCEEProfitSharingClass, 90,
                                    lgDCPlanFields);
    pueDCERContrib = new QLineEdit;
    pueDCERContrib->setObjectName(QStringLiteral("pueDCERContrib") + sfx);
    pueDCERContrib->setReadOnly(true);
    pueDCERContrib->setMinimumWidth(Scaled(100));
    liDCERContrib = item("liDCERContrib", "Employer's Contribution", pueDCERContrib, 90, lgDCPlanFields);
    auto* erButton = liDCERContrib->Add(new QToolButton(liDCERContrib));
    erButton->setObjectName(QStringLiteral("btnDCERContrib") + sfx);
    erButton->setArrowType(Qt::DownArrow);
    curDCPreTaxERContribPercent = QGNumber(QStringLiteral("curERContribPercent") + sfx, 0, 90, 4, Scaled(60));
    liDCPreTaxERContribPercent = item("liDCPreTaxERContribPercent", "Employer's Contribution",
                                      curDCPreTaxERContribPercent, 90, lgDCPlanFields);
    FfrmQGERContrib = new TfrmQGERContrib(lgDCPlanFields, FPersonDS);
    FfrmQGERContrib->setObjectName(QStringLiteral("FfrmQGERContrib") + sfx);
    FfrmQGERContrib->setWindowFlags(Qt::Popup);
    FfrmQGERContrib->hide();
    FfrmQGERContrib->OnChanged = [this](QObject*) {
        if (FLockCount > 0)
            return;
        pueDCERContrib->setText(FfrmQGERContrib->GetDisplayText(false));
        Changed();
    };
    FfrmQGERContrib->OnRequestClose = [this](QObject*) { FfrmQGERContrib->hide(); };
    connect(erButton, &QToolButton::clicked, this, [this] {
        TfrmQGERContrib& form = *FfrmQGERContrib;
        if (const TDCPlan* plan = FPerson.DCAct() ? FPerson.DCAct()->DCPlan() : nullptr; plan && plan->ERContrib) {
            form.SetShowMatch(plan->ERContrib->MatchMethodEditable());
            form.SetShowPercent(plan->ERContrib->PercentMethodEditable());
        }
        form.resize(form.RequiredWidth(), form.RequiredHeight());
        form.move(pueDCERContrib->mapToGlobal(QPoint(0, pueDCERContrib->height())));
        form.show();
    });
    connect(curDCPreRetireROR, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    connect(curDCPreTaxERContribPercent, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    connect(icbDCEEProfitSharingClass, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    plan->addWidget(lgDCPlanFields);
    CreatePromptEditors(lgRetirePlan, sfx);
    plan->addWidget(lgCustomPromptsHost);

    CreatePayoutEditors(lgRetirePlan, sfx);
    plan->addWidget(lgActPayout);
    aForm->addRow(lgRetirePlan);
    CreateContribMenu();
}

void TQGPersonDataFields::CreateGlidePathEditors(QWidget* aParent, const QString& aSuffix)
{
    auto* rorButton = liDCPreRetireROR->Add(new QToolButton(liDCPreRetireROR));
    rorButton->setObjectName(QStringLiteral("btnDCPreRetireROR") + aSuffix);
    rorButton->setArrowType(Qt::DownArrow);
    rorButton->setFocusPolicy(Qt::NoFocus);
    icbDCGlidePath = new QComboBox;
    icbDCGlidePath->setObjectName(QStringLiteral("icbDCGlidePath") + aSuffix);
    icbDCGlidePath->setMinimumWidth(Scaled(110));
    liDCGlidePath = new TQGItem(aParent, QStringLiteral("liDCGlidePath") + aSuffix, QStringLiteral("Glide Path"), 0);
    liDCGlidePath->Add(icbDCGlidePath);
    auto* pathButton = liDCGlidePath->Add(new QToolButton(liDCGlidePath));
    pathButton->setArrowType(Qt::DownArrow);
    pathButton->setFocusPolicy(Qt::NoFocus);
    aParent->layout()->addWidget(liDCGlidePath);
    FillGlidePathCombo(*icbDCGlidePath);
    icbDCGlidePath->setCurrentIndex(-1);
    connect(icbDCGlidePath, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    connect(rorButton, &QToolButton::clicked, this, [this] { OpenGlidePathMenu(curDCPreRetireROR); });
    connect(pathButton, &QToolButton::clicked, this, [this] { OpenGlidePathMenu(icbDCGlidePath); });
    curDCPreRetireROR->installEventFilter(this);
    icbDCGlidePath->installEventFilter(this);

    FdxbpmDCGlidePath = new QMenu(aParent);
    FdxbpmDCGlidePath->setObjectName(QStringLiteral("dxbpmDCGlidePath") + aSuffix);
    FdxblbDCUsesGlidePath = FdxbpmDCGlidePath->addAction(QStringLiteral("&Use Glide Path"));
    FdxblbDCUsesGlidePath->setObjectName(QStringLiteral("dxblbDCUsesGlidePath") + aSuffix);
    FdxblbDCUsesGlidePath->setCheckable(true);
    FdxbpmDCGlidePath->addSeparator();
    QAction* edit = FdxbpmDCGlidePath->addAction(QStringLiteral("&Edit Glide Paths..."));
    edit->setObjectName(QStringLiteral("dxblbDCEditGlidePath") + aSuffix);
    connect(FdxblbDCUsesGlidePath, &QAction::triggered, this, [this](bool aChecked) {
        if (FDCUsesGlidePath == aChecked)
            return;
        FDCUsesGlidePath = aChecked;
        Changed();
    });
    connect(edit, &QAction::triggered, this, [this] {
        const int id = icbDCGlidePath->currentIndex() < 0 ? 0 : icbDCGlidePath->currentData().toInt();
        if (OnEditSetup)
            OnEditSetup(QStringLiteral("TfrmSetupGlidePaths"), QString::number(id));
    });
}

void TQGPersonDataFields::OpenGlidePathMenu(QWidget* aUnder)
{
    FdxblbDCUsesGlidePath->setChecked(FDCUsesGlidePath);
    if (OnPopupMenu) {
        OnPopupMenu(FdxbpmDCGlidePath, aUnder);
        return;
    }
    FdxbpmDCGlidePath->popup(aUnder->mapToGlobal(QPoint(0, aUnder->height())));
}

void TQGPersonDataFields::GlidePathsChanged()
{
    FillGlidePathCombo(*icbDCGlidePath);
    if (FDCUsesGlidePath)
        UpdateControls();
}

void TQGPersonDataFields::CreateContribMenu()
{
    const bool spouse = FPerson.ClientSpouse() == csSpouse;
    const QString sfx = spouse ? QStringLiteral("S") : QStringLiteral("_C");
    FdxbpmDCContribSettings = new QMenu(lgDCPlanFields);
    auto section = [this](const char* aCaption) {
        QAction* a = FdxbpmDCContribSettings->addSection(QLatin1String(aCaption));
        return a;
    };
    auto check = [&](const char* aName, const char* aCaption, QActionGroup* aGroup) {
        QAction* a = FdxbpmDCContribSettings->addAction(QLatin1String(aCaption));
        a->setObjectName(QLatin1String(aName) + sfx);
        a->setCheckable(true);
        if (aGroup)
            aGroup->addAction(a);
        return a;
    };
    // Each column has radio groups of its own, so the two columns never share one.
    auto* methods = new QActionGroup(FdxbpmDCContribSettings);
    auto* increases = new QActionGroup(FdxbpmDCContribSettings);
    auto* limits = new QActionGroup(FdxbpmDCContribSettings);
    TContribMenuItems& m = FContribItems;
    m.ContribMethod = section("Contribution Method");
    m.PercentOfIncome = check("dxblbPercentOfIncome", "&Percent of Income", methods);
    m.DollarValue = check("dxblbDollarValue", "&Dollars per Paycheck", methods);
    m.MaxContrib = check("dxblbMaxContrib", "&Maximum Contribution", methods);
    m.ChangeContrib = section("Change Contribution");
    m.ChangeFutureContrib = check("dxblbChangeFutureContrib", "&Change Future Contributions", nullptr);
    m.IncMethod = section("Contribution Increase Method");
    m.IncNone = check("dxblbDCIncContribNone", "&No Increase", increases);
    m.IncValue = check("dxblbDCIncContribValue", "Increase Contribution by &Value", increases);
    m.IncPercent = check("dxblbDCIncContribPercent", "&Increase Contribution by Percentage", increases);
    m.IncTerm = section("Limit Increase");
    m.IncTermNumYears = check("dxblbDCIncTermNumYears", "Number of &Years", limits);
    m.IncTermMaxValue = check("dxblbDCIncTermMaxValue", "Ma&ximum Increase", limits);
    FdxbpmDCContribSettings->addSeparator();
    m.HasMaxContrib = check("dxblbDCContribHasMaxContrib", "&Has Maximum Contribution", nullptr);
    connect(FdxbpmDCContribSettings, &QMenu::triggered, this, [this](QAction* aItem) { DCContribMenuClick(aItem); });
}

void TQGPersonDataFields::OpenContribMenu(TDCContribTime aTime, TDCActType aAct, QWidget* aUnder)
{
    ConfigureContribMenu(aTime, aAct);
    if (OnPopupMenu) {
        OnPopupMenu(FdxbpmDCContribSettings, aUnder);
        return;
    }
    FdxbpmDCContribSettings->popup(aUnder->mapToGlobal(QPoint(0, aUnder->height())));
}

void TQGPersonDataFields::ConfigureContribMenu(TDCContribTime aTime, TDCActType aAct)
{
    FDCContribTime = aTime;
    FDCActType = aAct;
    TContribMenuItems& m = FContribItems;
    const TQGDCContribEditors& a = aAct == dcatRoth ? *FDCRoth : *FDCPreTax;
    const bool today = aTime == dcctToday;
    m.ContribMethod->setText(today ? QStringLiteral("Current Contribution Method")
                                   : QStringLiteral("Future Contribution Method"));
    const bool change = today && a.ChangeFutureContrib;
    const TRetireActDepMethod method = today ? a.ContribMethod : a.NewContribMethod;
    m.ChangeFutureContrib->setChecked(change);
    m.DollarValue->setChecked(method == radmDollar);
    m.PercentOfIncome->setChecked(method == radmPercentOfPay);
    m.MaxContrib->setChecked(method == radmMaximum);
    m.ChangeContrib->setVisible(today);
    m.ChangeFutureContrib->setVisible(today);
    const bool increases = method != radmMaximum;
    for (QAction* item : {m.IncMethod, m.IncNone, m.IncValue, m.IncPercent, m.IncTerm, m.IncTermNumYears,
                          m.IncTermMaxValue, m.HasMaxContrib})
        item->setVisible(increases);
    if (!increases)
        return;
    // Once a future change is entered the increase belongs to the future contribution.
    const bool editable = !today || !change;
    for (QAction* item : {m.IncMethod, m.IncNone, m.IncValue, m.IncPercent})
        item->setEnabled(editable);
    const bool limits = editable && a.HasIncrease();
    for (QAction* item : {m.IncTerm, m.IncTermNumYears, m.IncTermMaxValue, m.HasMaxContrib})
        item->setEnabled(limits);
    m.IncNone->setChecked(true);
    m.IncTermNumYears->setChecked(true);
    if (limits) {
        m.IncValue->setChecked(a.IncMethod == sadimIncContribValue);
        m.IncPercent->setChecked(a.IncMethod == sadimIncContribPercent);
        m.IncTermNumYears->setChecked(a.IncLimitMethod == saditYears);
        m.IncTermMaxValue->setChecked(a.IncLimitMethod == saditMaxIncrease);
        m.HasMaxContrib->setChecked(a.IncHasMaxContrib);
    }
}

void TQGPersonDataFields::DCContribMenuClick(QAction* aItem)
{
    TContribMenuItems& m = FContribItems;
    TQGDCContribEditors& a = FDCActType == dcatRoth ? *FDCRoth : *FDCPreTax;
    bool changed = false;
    if (aItem == m.PercentOfIncome || aItem == m.DollarValue || aItem == m.MaxContrib) {
        TRetireActDepMethod& method = a.MethodOf(FDCContribTime);
        const TRetireActDepMethod chosen = aItem == m.PercentOfIncome ? radmPercentOfPay
                                           : aItem == m.DollarValue   ? radmDollar
                                                                      : radmMaximum;
        changed = method != chosen;
        method = chosen;
    } else if (aItem == m.IncNone || aItem == m.IncValue || aItem == m.IncPercent) {
        const TSavingsActDepIncMethod chosen = m.IncValue->isChecked()     ? sadimIncContribValue
                                               : m.IncPercent->isChecked() ? sadimIncContribPercent
                                                                           : sadimNone;
        changed = a.IncMethod != chosen;
        a.IncMethod = chosen;
        if (changed)
            ConfigureContribMenu(FDCContribTime, FDCActType);
    } else if (aItem == m.ChangeFutureContrib) {
        changed = a.ChangeFutureContrib != aItem->isChecked();
        a.ChangeFutureContrib = aItem->isChecked();
        if (changed)
            ConfigureContribMenu(FDCContribTime, FDCActType);
    } else if (aItem == m.IncTermNumYears || aItem == m.IncTermMaxValue) {
        const TSavingsActIncLimiitMethod chosen = m.IncTermMaxValue->isChecked() ? saditMaxIncrease : saditYears;
        changed = a.IncLimitMethod != chosen;
        a.IncLimitMethod = chosen;
    } else if (aItem == m.HasMaxContrib) {
        changed = a.IncHasMaxContrib != aItem->isChecked();
        a.IncHasMaxContrib = aItem->isChecked();
    }
    if (!changed)
        return;
    // The focus follows the contribution whose method changed, once the editors are shown.
    const int focused = a.FocusedTime();
    Changed();
    if (focused >= 0) {
        TQGDCContribEditors* set = &a;
        QTimer::singleShot(0, this, [set, focused] { set->FocusMethodEditor(TDCContribTime(focused)); });
    }
}

bool TQGPersonDataFields::ElectiveAllowed() const
{
    const TDCAccount* act = FPerson.DCAct();
    const TDCPlan* plan = act ? act->DCPlan() : nullptr;
    return plan && act->AllowEEContrib() && plan->EEContrib && plan->EEContrib->AllowElective;
}

bool TQGPersonDataFields::GlidePathsAllowed() const { return OnGetAllowsGlidePath && OnGetAllowsGlidePath(); }

void TQGPersonDataFields::UpdateRetirePrompts()
{
    const TPensionPlanType type = FPerson.PensionActType();
    const bool dbPlan = type == pptDB && FPerson.DBAct();
    const bool dcPlan = type == pptDC && FPerson.DCAct();
    lgDBPlanFields->setVisible(dbPlan);
    lgDCPlanFields->setVisible(dcPlan);
    // A DB plan's distributions follow its cash accounts, known once calculated.
    if (!dbPlan)
        lgActPayout->setVisible(dcPlan);
    lgbRetirePlanConfig->setVisible(false);
    const TPensionAccount* planAct = FPerson.PlanAccount();
    const TPensionPlan* planDef = (dbPlan || dcPlan) && planAct ? planAct->Plan() : nullptr;
    lgPlanWarning->setVisible(planDef && planDef->HasPlanWarning());
    if (!lgPlanWarning->isHidden())
        lliPlanWarningNote->setText(planDef->PlanWarning);
    // The date of employment, or the years of service completed by a date.
    if (auto* form = qobject_cast<QFormLayout*>(lgRetirePlan->parentWidget()->layout())) {
        const bool byDate = YOSByDate();
        form->setRowVisible(lgYOSForDate, (dbPlan || dcPlan) && byDate);
        form->setRowVisible(FbtnDOE->parentWidget(), DOEVisible());
    }
    FbtnDOE->setArrowType(PlanCountsYOS() ? Qt::DownArrow : Qt::NoArrow);
    FbtnDOE->setText(PlanCountsYOS() ? QString() : QStringLiteral("..."));
    if (dbPlan)
        UpdateDBPrompts();
    // The plan's questions sit in the plan configuration menu.
    if (PlanHasQuestions())
        lgbRetirePlanConfig->setVisible(true);
    if (!dcPlan) {
        if (dbPlan)
            UpdatePayoutPrompts(false);
        return;
    }
    lgbRetirePlanConfig->setVisible(!Config().Get<TPensionConfig>().QuickGapAlwaysShowCashActPayoutStartMethod);
    const TDCAccount& act = *FPerson.DCAct();
    const TDCPlan* plan = act.DCPlan();
    const bool elective = ElectiveAllowed();
    const TEEContrib* ee = plan ? plan->EEContrib.get() : nullptr;
    lliDCEEMandaotryContrib->setVisible(ee && ee->Mandatory && ee->PreTaxPercent > 0);
    if (lliDCEEMandaotryContrib->Shown())
        lliDCEEMandaotryContrib->SetCaption(
            QStringLiteral("Note: Participant makes a mandatory contribution of %1 of gross pay.")
                .arg(TrimmedPercent(ee->PreTaxPercent)));
    const bool roth = elective && plan && plan->HasRothAct();
    TQGDCContribRuleInputs in;
    in.ElectiveAllowed = elective;
    in.SeparateAccounts = roth && (FDCPreTax->ChangeFutureContrib || FDCPreTax->IncMethod != sadimNone
                                   || FDCRoth->ChangeFutureContrib || FDCRoth->IncMethod != sadimNone);
    in.PercentOfMax = act.RequiresPreTaxPercentOfMax();
    FDCPreTax->UpdateRules(in);
    FDCRoth->Group()->setVisible(roth);
    if (roth)
        FDCRoth->UpdateRules(in);

    // The employee class: the stored name when the plan knows it, else the class paid the lowest rate.
    const TDCERContrib* er = plan ? plan->ERContrib.get() : nullptr;
    const bool classes = er && er->ProfitSharing.Method == epsmEmployeeClass
                         && er->ProfitSharing.EmployeeClasses().Count() > 0;
    liDCEEProfitSharingClass->setVisible(classes);
    if (classes) {
        const QString current = icbDCEEProfitSharingClass->currentText();
        const TQGLockCount lock(FLockCount);
        icbDCEEProfitSharingClass->clear();
        const auto& list = er->ProfitSharing.EmployeeClasses();
        int at = -1;
        for (int i = 0; i < list.Count(); ++i) {
            const QString& name = list.Items(i).EmployeeClass();
            icbDCEEProfitSharingClass->addItem(name, name);
            if (name.compare(current, Qt::CaseInsensitive) == 0)
                at = i;
        }
        if (at < 0 && list.LowestRate())
            at = icbDCEEProfitSharingClass->findText(list.LowestRate()->EmployeeClass());
        icbDCEEProfitSharingClass->setCurrentIndex(std::max(0, at));
    }
    const bool custom = er && act.AllowERContrib() && er->AllowCustomValues;
    const bool popup = act.CanHaveEEContrib() && er && er->MatchMethodEditable();
    liDCERContrib->setVisible(custom && popup);
    liDCPreTaxERContribPercent->setVisible(custom && !popup);
    const bool glideAllowed = GlidePathsAllowed();
    const bool master = glideAllowed && OnGetUsesMasterGlidePath && OnGetUsesMasterGlidePath();
    liDCPreRetireROR->setVisible(!glideAllowed || (!master && !FDCUsesGlidePath));
    liDCPreRetireROR->findChild<QToolButton*>()->setVisible(glideAllowed);
    liDCGlidePath->setVisible(glideAllowed && !master && FDCUsesGlidePath);

    UpdatePayoutPrompts(plan && plan->HasRothAct());
}

double TQGPersonDataFields::LoadNumber(const char* aColumn, double aNull)
{
    const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
    const double value = f.IsNull() ? aNull : f.AsFloat();
    FLoaded[QString::fromLatin1(aColumn)] = value;
    return value;
}

void TQGPersonDataFields::LoadLifeExpect()
{
    int method = static_cast<int>(LoadNumber("LifeExpectMethod", lemIRSTables));
    if (method < lemIRSTables || method > lemPercentile)
        method = lemIRSTables;
    icbLifeExpectMethod->setCurrentIndex(icbLifeExpectMethod->findData(method));
    FLoaded[QStringLiteral("LifeExpectMethod")] = method;
    // Shown to the cent; what is shown is the baseline, so an untouched save rewrites nothing.
    const std::pair<const char*, TZARQNumberEdit*> values[] = {{"LifeExpectOffset", curLifeExpectAddYears},
                                                               {"LifeExpectAge", curLifeExpectAge},
                                                               {"LifeExpectPercentile", curLifeExpectProb}};
    for (const auto& [column, editor] : values) {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(column));
        const double shown = f.IsNull() ? 0 : QGRound2(f.AsFloat());
        editor->SetValue(f.IsNull() ? std::optional<double>() : std::optional<double>(shown));
        FLoaded[QString::fromLatin1(column)] = shown;
    }
    UpdateLifeExpectItems();
}

void TQGPersonDataFields::SaveLifeExpect()
{
    WriteInteger("LifeExpectMethod", icbLifeExpectMethod->currentIndex() < 0 ? 0 : icbLifeExpectMethod->currentData().toInt());
    WriteFloat("LifeExpectOffset", curLifeExpectAddYears->Value().value_or(0));
    WriteFloat("LifeExpectAge", QGRound2(curLifeExpectAge->Value().value_or(0)));
    WriteFloat("LifeExpectPercentile", curLifeExpectProb->Value().value_or(0));
}

void TQGPersonDataFields::AssignLifeExpect()
{
    const auto method = TLifeExpectMethod(icbLifeExpectMethod->currentIndex() < 0 ? 0 : icbLifeExpectMethod->currentData().toInt());
    FPerson.SetRetireLifeExpectMethod(method);
    switch (FPerson.RetireLifeExpectMethod()) {
    case lemIRSTablesPlusYears:
        FPerson.SetRetireLifeExpectAddYears(curLifeExpectAddYears->Value().value_or(0));
        break;
    case lemAge:
        if (curLifeExpectAge->Value())
            FPerson.SetRetireLifeExpectAgeData(*curLifeExpectAge->Value());
        break;
    case lemPercentile:
        if (curLifeExpectProb->Value())
            FPerson.SetRetireLifeExpectProb(*curLifeExpectProb->Value());
        break;
    default: break;
    }
}

void TQGPersonDataFields::LoadPlanFields()
{
    for (TQGDCContribEditors* set : {FDCPreTax, FDCRoth}) {
        for (const auto& n : set->NumberColumns())
            n.Editor->SetValue(LoadNumber(n.Column, 0));
        for (const auto& c : set->ChoiceColumns()) {
            const int v = static_cast<int>(LoadNumber(c.Column, 0));
            // An unknown method (a customized increase among them) reads as the first.
            c.Set(v >= 0 && v <= c.Max ? v : 0);
            FLoaded[QString::fromLatin1(c.Column)] = c.Get();
        }
        for (const auto& f : set->FlagColumns()) {
            const TFBField& field = FPersonDS.FieldByName(QString::fromLatin1(f.Column));
            f.Set(!field.IsNull() && field.AsBoolean());
            FLoaded[QString::fromLatin1(f.Column)] = f.Get() ? 1 : 0;
        }
    }
    // An unset share of the maximum is the whole maximum.
    if (FPersonDS.FieldByName(QStringLiteral("DCMaxContribPercentPerTax")).IsNull()) {
        FDCPreTax->spnPercentOfMax->SetValue(100);
        FLoaded[QStringLiteral("DCMaxContribPercentPerTax")] = 100;
    }
    curDCPreRetireROR->SetValue(LoadNumber("DCRate", 0));
    {
        const TFBField& uses = FPersonDS.FieldByName(QStringLiteral("DCUsesGlidePath"));
        FDCUsesGlidePath = !uses.IsNull() && uses.AsBoolean();
        FLoaded[QStringLiteral("DCUsesGlidePath")] = FDCUsesGlidePath ? 1 : 0;
        const TFBField& id = FPersonDS.FieldByName(QStringLiteral("DCGlidePath_ID"));
        FLoadedGlidePathID = id.IsNull() ? std::nullopt : std::optional<int>(id.AsInteger());
        FillGlidePathCombo(*icbDCGlidePath);
        icbDCGlidePath->setCurrentIndex(FLoadedGlidePathID ? icbDCGlidePath->findData(*FLoadedGlidePathID) : -1);
    }
    FLoadedProfitSharingClass = FPersonDS.FieldByName(QStringLiteral("ProfitSharingClassTSA")).AsString();
    icbDCEEProfitSharingClass->clear();
    if (!FLoadedProfitSharingClass.isEmpty())
        icbDCEEProfitSharingClass->addItem(FLoadedProfitSharingClass, FLoadedProfitSharingClass);
    LoadPayoutFields();
    FfrmQGERContrib->Load();
    // The popup shows an empty column as 0; the row keeps it empty until an edit.
    for (const char* column : {"DCERMatchPercent", "DCERPercentMatchMax", "DCERPercent"})
        LoadNumber(column, 0);
    curDCPreTaxERContribPercent->SetValue(FfrmQGERContrib->PercentContrib());
    pueDCERContrib->setText(FfrmQGERContrib->GetDisplayText(false));
}

void TQGPersonDataFields::SavePlanFields()
{
    // The Roth columns are the plan's only while its Roth account shows.
    for (TQGDCContribEditors* set : {FDCPreTax, FDCRoth}) {
        if (set == FDCRoth && FDCRoth->Group()->isHidden())
            continue;
        for (const auto& n : set->NumberColumns()) {
            const double value = n.Editor->Value().value_or(0);
            // The pre-tax dollars per paycheck are a whole-number column.
            if (qstrcmp(n.Column, "DCEEElectiveDollar") == 0) {
                const auto loaded = FLoaded.find(QStringLiteral("DCEEElectiveDollar"));
                if (loaded == FLoaded.end() || std::fabs(loaded->second - value) > FloatTolerance) {
                    SetFieldInteger(FPersonDS.FieldByName(QStringLiteral("DCEEElectiveDollar")),
                                    static_cast<int>(std::llround(value)));
                    FLoaded[QStringLiteral("DCEEElectiveDollar")] = value;
                }
                continue;
            }
            WriteFloat(n.Column, value);
        }
        for (const auto& c : set->ChoiceColumns())
            WriteInteger(c.Column, c.Get());
        for (const auto& f : set->FlagColumns())
            WriteBoolean(f.Column, f.Get());
    }
    WriteFloat("DCRate", curDCPreRetireROR->Value().value_or(0));
    WriteBoolean("DCUsesGlidePath", FDCUsesGlidePath);
    {
        const std::optional<int> id = icbDCGlidePath->currentIndex() < 0
                                          ? std::nullopt
                                          : std::optional<int>(icbDCGlidePath->currentData().toInt());
        // A stored model no longer offered shows empty and stays until another is chosen.
        if (id != FLoadedGlidePathID && (id || !FLoadedGlidePathID || icbDCGlidePath->findData(*FLoadedGlidePathID) >= 0)) {
            TFBField& f = FPersonDS.FieldByName(QStringLiteral("DCGlidePath_ID"));
            if (id)
                SetFieldInteger(f, *id);
            else
                ClearFieldValue(f);
            FLoadedGlidePathID = id;
        }
    }
    const QString employeeClass = icbDCEEProfitSharingClass->currentText();
    if (employeeClass != FLoadedProfitSharingClass) {
        SetFieldString(FPersonDS.FieldByName(QStringLiteral("ProfitSharingClassTSA")), employeeClass);
        FLoadedProfitSharingClass = employeeClass;
    }
    SavePayoutFields();
    WriteFloat("DCERMatchPercent", FfrmQGERContrib->MatchEditor()->Value().value_or(0));
    WriteFloat("DCERPercentMatchMax", FfrmQGERContrib->MaxMatchEditor()->Value().value_or(0));
    WriteFloat("DCERPercent", FfrmQGERContrib->PercentEditor()->Value().value_or(0));
}

void TQGPersonDataFields::AssignDCPlan()
{
    TDCAccount* act = FPerson.PensionActType() == pptDC ? FPerson.DCAct() : nullptr;
    if (!act)
        return;
    const TDCPlan* plan = act->DCPlan();
    const bool elective = ElectiveAllowed();
    act->SetAccumROR(curDCPreRetireROR->Value().value_or(0));
    // A glide path the settings forbid is kept in the row but left out of the calculation.
    act->SetUseGlidePath(GlidePathsAllowed() && FDCUsesGlidePath);
    act->SetGlidePathID(icbDCGlidePath->currentIndex() < 0 ? 0 : icbDCGlidePath->currentData().toInt());
    FDCPreTax->AssignTo(*act, elective);
    const bool roth = plan && plan->HasRothAct();
    if (roth) {
        TDCRothAccount& rothAct = act->RothAct();
        rothAct.SetAccumROR(curDCPreRetireROR->Value().value_or(0));
        FDCRoth->AssignTo(rothAct, elective);
    }
    if (liDCEEProfitSharingClass->Shown())
        act->SetProfitSharingClass(icbDCEEProfitSharingClass->currentText());
    if (TDCERContrib* er = plan ? plan->ERContrib.get() : nullptr; er && er->AllowCustomValues) {
        const TfrmQGERContrib& form = *FfrmQGERContrib;
        if (act->CanHaveEEContrib() && er->EditableMethods != 1) {
            const bool changed =
                er->HasTiers() || std::fabs(er->DollarContribValue.ToDouble()) > 0.01 || std::fabs(er->MatchMaxDollar) > 0.01
                || (er->PercentMethodEditable() && std::fabs(form.PercentContrib() - er->Percent) > 0.0001)
                || (er->MatchMethodEditable() && (std::fabs(form.MatchPercent() - er->MatchPercent) > 0.0001
                                                  || std::fabs(form.MaxMatchPercent() - er->MatchMaxPercent) > 0.0001));
            if (changed) {
                er->ClearTiers();
                er->DollarContribValue = Currency();
                er->MatchPercent = er->MatchMethodEditable() ? form.MatchPercent() : 0;
                er->MatchMaxPercent = er->MatchMethodEditable() ? form.MaxMatchPercent() : 0;
                er->Percent = er->PercentMethodEditable() ? form.PercentContrib() : 0;
                er->MatchMaxDollar = 0;
                act->Changed();
            }
        } else {
            const double percent = curDCPreTaxERContribPercent->Value().value_or(0);
            FfrmQGERContrib->SetPercentContrib(percent);
            if (std::fabs(er->Percent - percent) > 0.0001 || er->MatchPercent != 0 || er->MatchMaxPercent != 0) {
                er->Percent = percent;
                er->MatchPercent = 0;
                er->MatchMaxPercent = 0;
                act->Changed();
            }
        }
    }
    AssignPayout(act->Payout(), false, false);
    if (roth)
        AssignPayout(act->RothAct(), true, false);
}

void TQGPersonDataFields::AssignToEditors(bool aAssignAll, TRetireSavingsSolutionSet aDataTypes,
                                          const QString& aActUniqueName)
{
    const TQGLockCount lock(FLockCount);
    if (aAssignAll || aDataTypes.Contains(cvRetireAge)) {
        spnRetireAge->SetValue(FPerson.RetireAgeInt());
        icbRetireMonth->setCurrentIndex(icbRetireMonth->findData(FPerson.RetireMonth()));
    }
    if (aAssignAll || aDataTypes.Contains(cvLifeExpect)) {
        icbLifeExpectMethod->setCurrentIndex(icbLifeExpectMethod->findData(int(FPerson.RetireLifeExpectMethod())));
        curLifeExpectAddYears->SetValue(FPerson.RetireLifeExpectAddYears());
        curLifeExpectAge->SetValue(FPerson.RetireLifeExpectAgeCalc());
        curLifeExpectProb->SetValue(FPerson.RetireLifeExpectProb());
        UpdateLifeExpectItems();
    }
    if (aAssignAll || aDataTypes.Contains(cvSS)) {
        const TSocialSecurityStartMethod method = FPerson.SocialSecurity().StartMethod();
        const int at = icbSocialSecurityMethod->findData(int(method));
        if (at >= 0)
            icbSocialSecurityMethod->setCurrentIndex(at);
        if (method == sssmManualAge)
            curSocialSecurityStartAge->SetValue(FPerson.SocialSecurity().ManualStartAge());
    }
    TDCAccount* act = FPerson.DCAct();
    const bool contribs = act && (aAssignAll || (FPerson.PensionActType() == pptDC
                                                 && (aDataTypes.Contains(cvDCAccumROR) || aDataTypes.Contains(cvDCPayoutROR))));
    if (!contribs)
        return;
    const bool named = aActUniqueName.isEmpty() || aActUniqueName.compare(act->UniqueName(), Qt::CaseInsensitive) == 0;
    if (named && (aAssignAll || aDataTypes.Contains(cvDCAccumROR))) {
        curDCPreRetireROR->SetValue(act->AccumROR());
        FDCPreTax->AssignFrom(*act);
        if (act->DCPlan() && act->DCPlan()->HasRothAct())
            FDCRoth->AssignFrom(act->RothAct());
    }
    if (aAssignAll || aDataTypes.Contains(cvDCPayoutROR))
        curActPayoutROR->SetValue(act->Payout().PayoutROR());
    UpdateControls();
}
