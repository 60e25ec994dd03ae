#include "calculators/paycheck/PaycheckDataFrame.h"

#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/plans/CustomGUIPrompts.h"

#include "calculators/paycheck/PaycheckDialogs.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/settings/LayoutLAF.h"
#include "foundation/settings/PaySetup.h"
#include "foundation/types/DateTime.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/report/archive/ZARQCallouts.h"
#include "ui/framework/Editors.h"
#include "ui/framework/LayoutStyles.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr double MaxMoney = 999999.99;
constexpr double MaxAddTax = 9999.99;
constexpr int MinFedYearWithoutPre2020HoH = 809;

QString FundCaption(const TEmployer* aER, const TERRetSysContrib* aPlan, const QString& aFallback)
{
    if (!aER || !aPlan)
        return aFallback;
    const QString name = aPlan->FundName();
    return name.isEmpty() ? aFallback : name;
}

// Widens a combo to its widest item text, held within aMin and aMax pixels of text.
void FitComboWidth(QComboBox& aCombo, int aMin, int aMax)
{
    const QFontMetrics fm(aCombo.font());
    int widest = 0;
    for (int i = 0; i < aCombo.count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(aCombo.itemText(i)));
    aCombo.setFixedWidth(std::clamp(widest, aMin, aMax) + 5 + aCombo.iconSize().width() + 20);
}

} // namespace

TframePaycheckData::TframePaycheckData(QWidget* aOwner, const TPaycheckCalcs& aPaychecks)
    : TframePayBaseDataFrame(aOwner, aPaychecks), FSetupEmployer(Config().Get<TEmployerSetup>())
{
    EmployerNames = [] { return dmEmployer().GetEmployerNames(false); };
    FLayout = new QVBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(0);

    lgEmployer = NewGroup(QString());
    cbEmployer = new QComboBox;
    cbEmployer->setMaxVisibleItems(15);
    // The list changes while the window is open (an employer file added or renamed): the box follows it.
    cbEmployer->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbEmployer->installEventFilter(this);
    btnEditEmployer = new QToolButton;
    btnEditEmployer->setText(QStringLiteral("..."));
    btnEditEmployer->setToolTip(QStringLiteral("Edit the employer file"));
    rowEmployer = AddRow(lgEmployer, QStringLiteral("E&mployer"), cbEmployer, btnEditEmployer);
    deDOB = new TZARQDateEdit;
    deDOB->SetDateRange(QDate(1920, 1, 1), QDate(2007, 1, 1));
    rowDOB = AddRow(lgEmployer, QStringLiteral("Date of Birth"), deDOB);
    deDOE = new TZARQDateEdit;
    deDOE->SetClearAllowed(true);
    rowDOE = AddRow(lgEmployer, QStringLiteral("Date of Employment"), deDOE);
    curIncome = NewMoney(0, MaxMoney, 95);
    curIncome->setToolTip(QStringLiteral("Enter the gross income."));
    rowIncome = AddRow(lgEmployer, QStringLiteral("Gross Income per Paycheck"), curIncome);

    lgIncomes = NewGroup(QStringLiteral("Incomes"), &lblIncomesHeader);
    curAddIncome = NewMoney(0, MaxMoney, 95);
    curAddIncome->setToolTip(
        QStringLiteral("Enter any additional income. (Set the details on this in the employer file)."));
    rowAddIncome = AddRow(lgIncomes, QStringLiteral("Additional Income"), curAddIncome);

    lgSummerPay = NewGroup(QString());
    cbSummerPay = new QComboBox;
    for (TSummerPayMethod m : {spmInactive, spmERValues, spmCustomValues})
        cbSummerPay->addItem(QString(SummerPayMethodText[m]));
    btnSummerPay = new QToolButton;
    btnSummerPay->setText(QStringLiteral("..."));
    rowSummerPay = AddRow(lgSummerPay, QStringLiteral("Summer Pay"), cbSummerPay, btnSummerPay);

    lgPreTax = NewGroup(QStringLiteral("Pre-Tax Contributions"), &lblPreTaxHeader);
    curSec125 = NewMoney(0, MaxMoney, 95);
    curSec125->setToolTip(
        QStringLiteral("Enter the amount of Pre-Tax 125. (To itemize, press the calculator button to the right)."));
    btnSec125Items = new QToolButton;
    btnSec125Items->setText(QStringLiteral("..."));
    rowSec125 = AddRow(lgPreTax, QStringLiteral("Pre-Tax 125"), curSec125, btnSec125Items);

    // The method button of a deposit line opens the contribution-method pop-up.
    const auto methodButton = [this](TZARQNumberEdit* aEditor, TQualifiedPlanPromptConfig aLine) {
        auto* b = new QToolButton;
        b->setText(QStringLiteral("$/%"));
        b->setToolTip(QStringLiteral("Contribution Method"));
        connect(b, &QToolButton::clicked, this, [this, aEditor, aLine] { ShowContribMethod(aEditor, aLine); });
        aEditor->setProperty("contribLine", int(aLine));
        aEditor->installEventFilter(this);
        return b;
    };
    lgRetire = NewGroup(QStringLiteral("Retirement Contributions"), &lblRetireHeader);
    const QString preTaxHint =
        QStringLiteral("Enter the amount of Pre-Tax Retirement. (To set as a $ or %, edit the Employer file).");
    curTSADollar = NewMoney(0, MaxMoney, 75);
    curTSADollar->setToolTip(QStringLiteral("Enter the TSA/401k/457 deposit."));
    rowTSADollar = AddRow(lgRetire, QStringLiteral("401(k)"), curTSADollar, methodButton(curTSADollar, qppcTSA));
    curTSAPercent = NewPercent(70);
    curTSAPercent->setToolTip(QStringLiteral("Enter the TSA/401k/457 deposit."));
    rowTSAPercent = AddRow(lgRetire, QStringLiteral("401(k)"), curTSAPercent, methodButton(curTSAPercent, qppcTSA));
    cur457Dollar = NewMoney(0, MaxMoney, 75);
    cur457Dollar->setToolTip(preTaxHint);
    row457Dollar = AddRow(lgRetire, QStringLiteral("457"), cur457Dollar, methodButton(cur457Dollar, qppc457));
    cur457Percent = NewPercent(70);
    cur457Percent->setToolTip(preTaxHint);
    row457Percent = AddRow(lgRetire, QStringLiteral("457"), cur457Percent, methodButton(cur457Percent, qppc457));
    curPensionDollar = NewMoney(0, MaxMoney, 75);
    curPensionDollar->setToolTip(preTaxHint);
    rowPensionDollar = AddRow(lgRetire, QString(), curPensionDollar);
    curPensionPercent = NewPercent(70);
    rowPensionPercent = AddRow(lgRetire, QString(), curPensionPercent);

    lgFederal = NewGroup(QStringLiteral("Federal Withholding"));
    chkPre2020W4 = new QCheckBox;
    rowPre2020W4 = AddRow(lgFederal, QStringLiteral("Use Pre-2020 Form W-4"), chkPre2020W4);
    chkMultipleJobs = new QCheckBox;
    rowMultipleJobs = AddRow(lgFederal, QStringLiteral("Multiple Jobs or Spouse Works"), chkMultipleJobs);
    cbFedStatus = new QComboBox;
    rowFedStatus = AddRow(lgFederal, QStringLiteral("Status"), cbFedStatus);
    spnFedAllow = NewSpin();
    spnFedAllow->setToolTip(QStringLiteral("Enter the number of Federal W-4 allowances."));
    rowFedAllow = AddRow(lgFederal, QStringLiteral("Allowances"), spnFedAllow);
    curFedAddDeduct = NewMoney(0, MaxAddTax, 75);
    rowFedAddDeduct = AddRow(lgFederal, QStringLiteral("Additional Deduction"), curFedAddDeduct);
    curFedAddTax = NewMoney(0, MaxAddTax, 75);
    curFedAddTax->setToolTip(QStringLiteral("Enter any additional Federal tax."));
    rowFedAddTax = AddRow(lgFederal, QStringLiteral("Additional Tax"), curFedAddTax);

    lgState = NewGroup(QStringLiteral("State Withholding"));
    cbStateStatus = new QComboBox;
    rowStateStatus = AddRow(lgState, QStringLiteral("Status"), cbStateStatus);
    spnStateAllow = NewSpin();
    spnStateAllow->setToolTip(
        QStringLiteral("Enter the number of state allowances currently used in their paycheck."));
    rowStateAllow = AddRow(lgState, QStringLiteral("Allowances"), spnStateAllow);
    spnStateAddAllow = NewSpin();
    rowStateAddAllow = AddRow(lgState, QStringLiteral("Additional Allowances"), spnStateAddAllow);
    curStateAddTax = NewMoney(0, MaxAddTax, 75);
    curStateAddTax->setToolTip(QStringLiteral("Enter any additional state tax."));
    rowStateAddTax = AddRow(lgState, QStringLiteral("Additional Tax"), curStateAddTax);
    FStatePromptsGroup = new TPromptLayoutGroup(lgState);
    FStatePromptsGroup->setObjectName(QStringLiteral("lgStateCustomPrompts"));
    FStatePromptsGroup->setContentsMargins(0, 0, ScaleValue(20), 0);
    lgState->layout()->addWidget(FStatePromptsGroup);
    FStatePromptsGroup->hide();
    FfrmStateCustomPrompts = new TfrmCustomGUIPrompts(this, FStatePromptsGroup);
    FfrmStateCustomPrompts->hide();
    FfrmStateCustomPrompts->OnDataChanged = [this](QObject*) { StateCustomPromptsChanged(); };

    lgLocal = NewGroup(QStringLiteral("Local Withholding"));

    lgRoth = NewGroup(QStringLiteral("Roth"), &lblRothHeader);
    curRothTSADollar = NewMoney(0, MaxMoney, 75);
    curRothTSADollar->setToolTip(QStringLiteral("Enter the TSA/401k/457 Roth contribution as a dollar value."));
    rowRothTSADollar = AddRow(lgRoth, QString(), curRothTSADollar, methodButton(curRothTSADollar, qppcTSARoth));
    curRothTSAPercent = NewPercent(70);
    curRothTSAPercent->setToolTip(QStringLiteral("Enter the TSA/401k/457 Roth Contrubition as a percent value."));
    rowRothTSAPercent = AddRow(lgRoth, QString(), curRothTSAPercent, methodButton(curRothTSAPercent, qppcTSARoth));
    curRoth457Dollar = NewMoney(0, MaxMoney, 75);
    curRoth457Dollar->setToolTip(QStringLiteral("Enter the TSA/401k/457 Roth contribution as a dollar value. (2)"));
    rowRoth457Dollar = AddRow(lgRoth, QString(), curRoth457Dollar, methodButton(curRoth457Dollar, qppc457Roth));
    curRoth457Percent = NewPercent(70);
    curRoth457Percent->setToolTip(
        QStringLiteral("Enter the TSA/401k/457 Roth contribution as a percent value. (2)"));
    rowRoth457Percent = AddRow(lgRoth, QString(), curRoth457Percent, methodButton(curRoth457Percent, qppc457Roth));

    lgAfterTax = NewGroup(QString());
    curAfterTax = NewMoney(-MaxMoney, MaxMoney, 95);
    curAfterTax->SetRange(std::nullopt, MaxMoney);
    curAfterTax->setToolTip(QStringLiteral(
        "Enter the total after tax deductions. (To itemize, press the calculator button on the right)."));
    btnAfterTaxItems = new QToolButton;
    btnAfterTaxItems->setText(QStringLiteral("..."));
    rowAfterTax = AddRow(lgAfterTax, QStringLiteral("After-Tax Deductions"), curAfterTax, btnAfterTaxItems);
    FLayout->addStretch(1);

    for (QWidget* e : {static_cast<QWidget*>(curSec125), static_cast<QWidget*>(curAfterTax)})
        e->installEventFilter(this);

    FCalloutTimer = new QTimer(this);
    FCalloutTimer->setSingleShot(true);
    FCalloutTimer->setInterval(100);
    connect(FCalloutTimer, &QTimer::timeout, this, &TframePaycheckData::ShowNoEmployerCallout);

    connect(cbEmployer, qOverload<int>(&QComboBox::activated), this, [this] {
        if (FLoading > 0)
            return;
        if (OnAssignNewEmployerFile)
            OnAssignNewEmployerFile(this, ActivePerson(), EmployerID());
        DoDataChanged();
    });
    connect(btnSec125Items, &QToolButton::clicked, this, [this] { ShowSec125Items(curSec125, CurrentPaycheck()); });
    connect(btnAfterTaxItems, &QToolButton::clicked, this,
            [this] { ShowAfterTaxItems(curAfterTax, CurrentPaycheck(), {}); });
    connect(btnSummerPay, &QToolButton::clicked, this, &TframePaycheckData::EditSummerPay);
    RunSummerPayDialog = [](TfrmSummerPay& aDialog) { return aDialog.exec(); };
    connect(btnEditEmployer, &QToolButton::clicked, this, [this] {
        if (OnEditEmployer)
            OnEditEmployer(this);
    });
    connect(cbSummerPay, qOverload<int>(&QComboBox::activated), this, [this] {
        if (FLoading > 0)
            return;
        DoDataChanged();
        btnSummerPay->setEnabled(cbSummerPay->currentIndex() == spmCustomValues);
    });
    for (QComboBox* c : {cbFedStatus, cbStateStatus})
        connect(c, qOverload<int>(&QComboBox::activated), this, [this] {
            if (FLoading == 0)
                DoDataChanged();
        });
    connect(chkMultipleJobs, &QCheckBox::clicked, this, [this] {
        if (FLoading == 0)
            DoDataChanged();
    });
    connect(chkPre2020W4, &QCheckBox::clicked, this, [this] {
        if (FLoading == 0)
            FederalConfigChanged(true);
    });
    connect(deDOB, &TZARQDateEdit::DateChanged, this, [this] {
        if (FLoading > 0)
            return;
        UpdateDOERange();
        DoDataChanged();
    });
    connect(deDOE, &TZARQDateEdit::DateChanged, this, &TframePaycheckData::EditorExit);
    for (TZARQNumberEdit* e : findChildren<TZARQNumberEdit*>())
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TframePaycheckData::EditorExit);

    HookEditorValidation(this);
    BeginUpdate();
    EmployerListChanged();
    EndUpdate();
    ++FLayoutUpdates;  // ended by AfterCreate
}

TframePaycheckData::~TframePaycheckData() = default;

void TframePaycheckData::AfterCreate()
{
    FLayoutUpdates = std::max(0, FLayoutUpdates - 1);
    UpdateBanding();
}

QWidget* TframePaycheckData::NewGroup(const QString& aHeader, QLabel** aHeaderLabel)
{
    auto* group = new QWidget(this);
    group->setProperty(LayoutGroupProperty, true);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(ScaleValue(4), ScaleValue(2), ScaleValue(20), ScaleValue(4));
    layout->setSpacing(ScaleValue(2));
    if (!aHeader.isEmpty()) {
        auto* header = new QLabel(aHeader, group);
        ApplyLayoutStyle(*header, dmLayoutLAF().SkinSubHeader);
        layout->addWidget(header);
        if (aHeaderLabel)
            *aHeaderLabel = header;
    }
    FLayout->addWidget(group);
    return group;
}

TPayRow TframePaycheckData::AddRow(QWidget* aGroup, const QString& aCaption, QWidget* aEditor, QWidget* aButton)
{
    TPayRow row;
    row.Row = new QWidget(aGroup);
    auto* h = new QHBoxLayout(row.Row);
    h->setContentsMargins(0, 0, 0, 0);
    row.Caption = new QLabel(aCaption, row.Row);
    row.Caption->setMinimumWidth(ScaleValue(170));
    row.Caption->setBuddy(aEditor);
    h->addWidget(row.Caption);
    h->addStretch(1);
    aEditor->setParent(row.Row);
    h->addWidget(aEditor);
    if (aButton) {
        aButton->setParent(row.Row);
        aButton->setFocusPolicy(Qt::NoFocus);
        h->addWidget(aButton);
    }
    row.Editor = aEditor;
    aGroup->layout()->addWidget(row.Row);
    return row;
}

TZARQNumberEdit* TframePaycheckData::NewMoney(double aMin, double aMax, int aWidth)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency);
    e->SetRange(aMin, aMax);
    e->setFixedWidth(ScaleValue(aWidth));
    return e;
}

TZARQNumberEdit* TframePaycheckData::NewPercent(int aWidth)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency);
    e->SetDecimals(4);
    e->SetRange(0, 100);
    e->setFixedWidth(ScaleValue(aWidth));
    return e;
}

TZARQNumberEdit* TframePaycheckData::NewSpin()
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Spin);
    e->SetRange(-10, 99);
    e->setFixedWidth(ScaleValue(50));
    return e;
}

int TframePaycheckData::EmployerID() const
{
    return cbEmployer->currentIndex() < 0 ? 0 : cbEmployer->currentData().toInt();
}

int TframePaycheckData::ResolveEmployerID(int aID) const
{
    if (cbEmployer->findData(aID) >= 0)
        return aID;
    if (!FSetupEmployer.UseDefaultER)
        return 0;
    if (cbEmployer->findData(FSetupEmployer.DefaultEmployer) >= 0)
        return FSetupEmployer.DefaultEmployer;
    return cbEmployer->count() > 0 ? cbEmployer->itemData(0).toInt() : 0;
}

bool TframePaycheckData::HasValidEmployer() const
{
    const int id = EmployerID();
    return id > 0 && ResolveEmployerID(id) == id;
}

int TframePaycheckData::RequiredWidth() const
{
    return sizeHint().width();
}

void TframePaycheckData::EmployerListChanged()
{
    QList<QPair<int, QString>> names = EmployerNames ? EmployerNames() : QList<QPair<int, QString>>();
    std::stable_sort(names.begin(), names.end(),
                     [](const auto& a, const auto& b) { return a.second.localeAwareCompare(b.second) < 0; });
    const int shown = EmployerID();
    BeginUpdate();
    cbEmployer->clear();
    for (const auto& [id, name] : names)
        cbEmployer->addItem(name, id);
    cbEmployer->setCurrentIndex(cbEmployer->findData(shown));
    EndUpdate();
}

void TframePaycheckData::SetStatusText(QComboBox& aCombo, const TTaxYear* aYear, const QString& aAbbr)
{
    const TTaxStatus* status = aYear ? aYear->Statuses().StatusByAbbr(aAbbr) : nullptr;
    if (!status && aYear)
        status = aYear->Statuses().DefaultStatus();
    aCombo.setCurrentIndex(status ? aCombo.findText(status->StatusName()) : -1);
}

void TframePaycheckData::AssignToEditors()
{
    BeginUpdate();
    TPaycheck& p = CurrentPaycheck();
    const TEmployer* e = p.Employer();
    cbEmployer->setCurrentIndex(e ? cbEmployer->findData(ResolveEmployerID(e->EmployerID)) : -1);
    deDOB->SetDate(p.DOB() > 0 ? std::optional<QDate>(DateTime::ToQDate(p.DOB())) : std::nullopt);
    deDOE->SetDate(p.DOE() > 0 ? std::optional<QDate>(DateTime::ToQDate(p.DOE())) : std::nullopt);
    curIncome->SetValue(p.Income().ToDouble());
    if (e) {
        const TERHiddenFields& h = e->HiddenFields();
        if (!h.HideAddIncome())
            curAddIncome->SetValue(p.AddIncome().ToDouble());
        if (!h.HideSummerPay())
            cbSummerPay->setCurrentIndex(p.SummerPayMethod());
        if (!h.HideSec125())
            curSec125->SetValue(p.Sec125().ToDouble());
    }
    curTSAPercent->SetValue(p.TSAPercent());
    curTSADollar->SetValue(p.TSADollar().ToDouble());
    if (e && !e->HiddenFields().Hide457()) {
        cur457Percent->SetValue(p.Four57Percent());
        cur457Dollar->SetValue(p.Four57Dollar().ToDouble());
    }
    if (e && !e->HiddenFields().HidePension()) {
        curPensionDollar->SetValue(p.PensionDollar().ToDouble());
        curPensionPercent->SetValue(p.PensionPercent());
    }
    chkPre2020W4->setChecked(p.FedUsePre2020W4());
    chkMultipleJobs->setChecked(p.FedMultipleJobs());
    UpdateFederalTaxPrompts();
    SetStatusText(*cbFedStatus, FederalTaxYear(), p.FedStatus());
    spnFedAllow->SetValue(p.FedAllow());
    curFedAddDeduct->SetValue(p.FedAddDeduct().ToDouble());
    curFedAddTax->SetValue(p.FedAddTx().ToDouble());
    if (e && !e->HiddenFields().HideStateTaxes()) {
        UpdateStatePrompts();
        SetStatusText(*cbStateStatus, StateTaxYear(), p.StateStatus());
        spnStateAllow->SetValue(p.StateAllow());
        spnStateAddAllow->SetValue(p.StateAddAllow());
        curStateAddTax->SetValue(p.StateAddTx().ToDouble());
    }
    if (e && e->ShowTSARoth()) {
        curRothTSAPercent->SetValue(p.RothTSAPercent());
        curRothTSADollar->SetValue(p.RothTSADollar().ToDouble());
    }
    if (e && e->Show457Roth()) {
        curRoth457Percent->SetValue(p.Roth457Percent());
        curRoth457Dollar->SetValue(p.Roth457Dollar().ToDouble());
    }
    if (e && !e->HiddenFields().HideAfterTax())
        curAfterTax->SetValue(p.AfterTaxValue().ToDouble());
    EndUpdate();
}

void TframePaycheckData::LoadClient()
{
    AssignToEditors();
    UpdateDOERange();
}

void TframePaycheckData::ReadEditors()
{
    TPaycheck& p = CurrentPaycheck();
    const TEmployer* e = p.Employer();
    const auto money = [](const TZARQNumberEdit* aEdit) { return Currency(aEdit->Value().value_or(0)); };
    const auto number = [](const TZARQNumberEdit* aEdit) { return aEdit->Value().value_or(0); };
    const auto integer = [](const TZARQNumberEdit* aEdit) { return static_cast<int>(aEdit->Value().value_or(0)); };
    p.SetDOB(deDOB->Date() ? DateTime::FromQDate(*deDOB->Date()) : 0);
    if (rowDOE.Shown())
        p.SetDOE(deDOE->Date() ? DateTime::FromQDate(*deDOE->Date()) : 0);
    p.SetIncome(money(curIncome));
    const bool hideAddIncome = e && e->HiddenFields().HideAddIncome();
    if (!hideAddIncome)
        p.SetAddIncome(money(curAddIncome));
    if (!(e && e->HiddenFields().HideSummerPay()))
        p.SetSummerPayMethod(cbSummerPay->currentIndex() < 0 ? spmInactive
                                                             : static_cast<TSummerPayMethod>(cbSummerPay->currentIndex()));
    if (!(e && e->HiddenFields().HideSec125()))
        p.SetSec125(money(curSec125));
    if (p.TSAContribMethod() == ecmPercent)
        p.SetTSAPercent(number(curTSAPercent));
    else
        p.SetTSADollar(money(curTSADollar));
    if (!(e && e->HiddenFields().Hide457())) {
        if (p.Four57ContribMethod() == ecmPercent)
            p.SetFour57Percent(number(cur457Percent));
        else
            p.SetFour57Dollar(money(cur457Dollar));
    }
    if (e && !e->HiddenFields().HidePension()) {
        if (e->PensionContribMethod() == cmPercent)
            p.SetPensionPercent(number(curPensionPercent));
        else if (e->PensionContribMethod() == cmDollar)
            p.SetPensionDollar(money(curPensionDollar));
    }
    const TPaycheckFedPre2020W4 w4 = PaySetup().FedPre2020W4Option;
    p.SetFedUsePre2020W4((w4 == pfpwPrompt && chkPre2020W4->isChecked()) || w4 == pfpwPre2020);
    p.SetFedMultipleJobs(chkMultipleJobs->isChecked());
    p.SetFedStatus(cbFedStatus->currentText());
    p.SetFedAllow(integer(spnFedAllow));
    p.SetFedAddDeduct(money(curFedAddDeduct));
    p.SetFedAddTx(money(curFedAddTax));
    if (!(e && e->HiddenFields().HideStateTaxes())) {
        p.SetStateStatus(cbStateStatus->currentText());
        p.SetStateAllow(integer(spnStateAllow));
        p.SetStateAddAllow(integer(spnStateAddAllow));
        p.SetStateAddTx(money(curStateAddTax));
    }
    if (!(e && e->HiddenFields().HideLocalTaxes()))
        for (const TPaycheckLocalTaxItem& item : FLocalTaxEditors)
            if (TPaycheckLocalTax* tax = p.LocalTaxes().GetByName(item.TaxName))
                tax->SetValue(Currency(item.Editor->Value().value_or(0)).ToDouble());
    if (e && e->ShowTSARoth()) {
        if (p.RothTSAContribMethod() == ecmPercent)
            p.SetRothTSAPercent(number(curRothTSAPercent));
        else
            p.SetRothTSADollar(money(curRothTSADollar));
    }
    if (e && e->Show457Roth()) {
        if (p.Roth457ContribMethod() == ecmPercent)
            p.SetRoth457Percent(number(curRoth457Percent));
        else
            p.SetRoth457Dollar(money(curRoth457Dollar));
    }
    if (!(e && e->HiddenFields().HideAfterTax()))
        p.SetAfterTaxValue(money(curAfterTax));
}

void TframePaycheckData::DoDataChanged()
{
    ReadEditors();
    TframePayBaseDataFrame::DoDataChanged();
}

void TframePaycheckData::EditorExit()
{
    if (FLoading == 0)
        DoDataChanged();
}

bool TframePaycheckData::RequiresDOE(const TEmployer& aEmployer) const
{
    if (aEmployer.TSA().RequiresYOS() || (aEmployer.Show457() && aEmployer.Four57().RequiresYOS()))
        return true;
    if (aEmployer.HiddenFields().HidePension())
        return false;
    const TPensionPlan* plan = PensionPlanData().GetPensionPlan(aEmployer.PensionPlan_ID());
    return plan && plan->RequiresDOE();
}

void TframePaycheckData::UpdateVisiblePrompts()
{
    ++FLayoutUpdates;
    const TEmployer* e = ActiveEmployer();
    const TERHiddenFields* h = e ? &e->HiddenFields() : nullptr;
    rowDOB.Row->setEnabled(e);
    rowDOE.Row->setVisible(e && RequiresDOE(*e));
    rowIncome.Row->setEnabled(e);
    rowAddIncome.Row->setVisible(e && !h->HideAddIncome());
    lgIncomes->setVisible(rowAddIncome.Shown());
    lgSummerPay->setVisible(e && !h->HideSummerPay());
    rowSec125.Row->setVisible(e && !h->HideSec125());
    UpdateRetireVisiblePrompts();
    lblPreTaxHeader->setVisible(e && e->RetirePlansArePreTax());
    lblRetireHeader->setVisible(e && !e->RetirePlansArePreTax());
    lgPreTax->setVisible(rowSec125.Shown() || !lblPreTaxHeader->isHidden());
    UpdateFederalTaxPrompts();
    UpdateStatePrompts();
    UpdateLocalTaxEditors();
    lgAfterTax->setVisible(e && !h->HideAfterTax());
    btnSummerPay->setEnabled(cbSummerPay->currentIndex() == spmCustomValues);
    --FLayoutUpdates;
    UpdateBanding();
    if (!e)
        FCalloutTimer->start();
    else
        FCalloutTimer->stop();
}

bool TframePaycheckData::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (aWatched == cbEmployer && enter && (key->modifiers() & Qt::ControlModifier)) {
            if (OnEditEmployer)
                OnEditEmployer(this);
            return true;
        }
        if (aWatched->property("contribLine").isValid() && (enter || key->key() == Qt::Key_Down)) {
            ShowContribMethod(static_cast<QWidget*>(aWatched),
                              static_cast<TQualifiedPlanPromptConfig>(aWatched->property("contribLine").toInt()));
            return true;
        }
        if ((aWatched == curSec125 || aWatched == curAfterTax) && (enter || key->key() == Qt::Key_Down)) {
            if (aWatched == curSec125)
                ShowSec125Items(curSec125, CurrentPaycheck());
            else
                ShowAfterTaxItems(curAfterTax, CurrentPaycheck(), {});
            return true;
        }
    }
    return TframePayBaseDataFrame::eventFilter(aWatched, aEvent);
}

bool TframePaycheckData::CalloutPending() const
{
    return FCalloutTimer->isActive();
}

void TframePaycheckData::ShowNoEmployerCallout()
{
    FCalloutTimer->stop();
    GetCalloutsWindow().ShowCallout(window(), cbEmployer, cmtNoEmployer);
}

void TframePaycheckData::UpdateRetireVisiblePrompts()
{
    ++FLayoutUpdates;
    TPaycheck& p = CurrentPaycheck();
    const TEmployer* e = p.Employer();
    const bool elective = e && e->TSA().AllowEEElectiveContrib();
    rowTSADollar.Row->setVisible(elective && p.TSAContribMethod() == ecmDollar);
    rowTSAPercent.Row->setVisible(elective && p.TSAContribMethod() == ecmPercent);
    const QString tsaName = FundCaption(e, e ? &e->TSA() : nullptr, QStringLiteral("401(k)"));
    rowTSADollar.Caption->setText(tsaName);
    rowTSAPercent.Caption->setText(tsaName);
    const bool show457 = e && !e->HiddenFields().Hide457();
    const bool elective457 = show457 && e->Four57().AllowEEElectiveContrib();
    row457Dollar.Row->setVisible(elective457 && p.Four57ContribMethod() == ecmDollar);
    row457Percent.Row->setVisible(elective457 && p.Four57ContribMethod() == ecmPercent);
    const QString name457 = FundCaption(e, e ? &e->Four57() : nullptr, QStringLiteral("457"));
    row457Dollar.Caption->setText(name457);
    row457Percent.Caption->setText(name457);
    const bool pension = e && !e->HiddenFields().HidePension() && e->PensionValueOverride();
    rowPensionDollar.Row->setVisible(pension && e->PensionContribMethod() == cmDollar);
    rowPensionPercent.Row->setVisible(pension && e->PensionContribMethod() == cmPercent);
    if (e) {
        rowPensionDollar.Caption->setText(e->UsedPensionPrompt());
        rowPensionPercent.Caption->setText(e->UsedPensionPrompt());
    }
    lgRetire->setVisible(e);
    const bool tsaRoth = e && e->ShowTSARoth();
    const bool roth457 = e && e->Show457Roth();
    const int n = int(tsaRoth) + int(roth457);
    lgRoth->setVisible(n > 0);
    lblRothHeader->setText(n == 2 ? QStringLiteral("Roth Accounts") : QStringLiteral("Roth"));
    rowRothTSADollar.Row->setVisible(tsaRoth && p.RothTSAContribMethod() == ecmDollar);
    rowRothTSAPercent.Row->setVisible(tsaRoth && p.RothTSAContribMethod() == ecmPercent);
    rowRothTSADollar.Caption->setText(tsaName + QStringLiteral(" Roth:"));
    rowRothTSAPercent.Caption->setText(tsaName + QStringLiteral(" Roth:"));
    rowRoth457Dollar.Row->setVisible(roth457 && p.Roth457ContribMethod() == ecmDollar);
    rowRoth457Percent.Row->setVisible(roth457 && p.Roth457ContribMethod() == ecmPercent);
    rowRoth457Dollar.Caption->setText(name457 + QStringLiteral(" Roth:"));
    rowRoth457Percent.Caption->setText(name457 + QStringLiteral(" Roth:"));
    --FLayoutUpdates;
    if (FLayoutUpdates == 0)
        UpdateBanding();
}

void TframePaycheckData::UpdateFederalTaxPrompts()
{
    const TTaxYear* year = FederalTaxYear();
    const TPaycheckFedPre2020W4 option = PaySetup().FedPre2020W4Option;
    rowPre2020W4.Row->setVisible(option == pfpwPrompt);
    const bool uses2020 = option == pfpwPrompt ? !chkPre2020W4->isChecked() : option == pfpwPost2019;
    rowMultipleJobs.Row->setVisible(uses2020);
    rowFedAddDeduct.Row->setVisible(uses2020);
    rowFedAllow.Row->setVisible(!uses2020);
    lgFederal->setEnabled(ActiveEmployer() != nullptr);
    const bool pre2020 = chkPre2020W4->isChecked();
    if (year == FLastFedTaxYear && pre2020 == FLastFedUsePre2020W4 && cbFedStatus->count() > 0)
        return;
    TPreProcessStatusList dropHead;
    if (year && year->TaxYearID() > MinFedYearWithoutPre2020HoH && pre2020)
        dropHead = [](QStringList& aItems) {
            for (int i = aItems.size() - 1; i >= 0; --i)
                if (aItems[i].startsWith(QLatin1Char('H'))) {
                    aItems.removeAt(i);
                    return;
                }
        };
    LoadStatusCombo(*cbFedStatus, year, dropHead, false);
    FitComboWidth(*cbFedStatus, 100, 200);
    FLastFedTaxYear = year;
    FLastFedUsePre2020W4 = pre2020;
}

void TframePaycheckData::FederalConfigChanged(bool aCallNotifier)
{
    UpdateFederalTaxPrompts();
    DoDataChanged();
    if (aCallNotifier && OnFederalConfigChanged)
        OnFederalConfigChanged(this);
}

void TframePaycheckData::UpdateStatePrompts()
{
    ++FLayoutUpdates;
    const TEmployer* e = ActiveEmployer();
    lgState->setVisible(e && !e->HiddenFields().HideStateTaxes());
    if (!lgState->isHidden()) {
        const TTaxYear* year = StateTaxYear();
        if (year != FLastStateTaxYear) {
            FLastStateTaxYear = year;
            const bool showStatus = year && year->ShowStatusPrompt();
            const bool showAllow = year && year->ShowAllowPrompt();
            rowStateStatus.Row->setVisible(showStatus);
            rowStateAllow.Row->setVisible(showAllow);
            rowStateAddAllow.Row->setVisible(showAllow && year->AddAllow());
            if (showStatus) {
                rowStateStatus.Caption->setText(year->StatusPrompt().isEmpty() ? QStringLiteral("Status")
                                                                               : year->StatusPrompt());
                LoadStatusCombo(*cbStateStatus, year, {}, false);
                FitComboWidth(*cbStateStatus, 100, 200);
            }
            if (year) {
                rowStateAllow.Caption->setText(year->AllowPrompt().isEmpty() ? QStringLiteral("Allowances")
                                                                             : year->AllowPrompt());
                rowStateAddAllow.Caption->setText(year->AddAllowPrompt().isEmpty()
                                                      ? QStringLiteral("Additional Allowances")
                                                      : year->AddAllowPrompt());
            }
            UpdateStateCustomPrompts(year);
        }
    }
    --FLayoutUpdates;
    if (FLayoutUpdates == 0)
        UpdateBanding();
}

void TframePaycheckData::UpdateStateCustomPrompts(const TTaxYear* aYear)
{
    ++FLoadingStatePrompts;
    if (aYear && aYear->HasCustomPrompts()) {
        // The paycheck reads the year's prompts with the person's stored
        // answers when it first meets the table; the editor then edits those.
        TPaycheck& current = CurrentPaycheck();
        (void)current.StateTaxCalc();
        for (int it = pitCurrent; it < PaycheckIllustrationTypeCount; ++it) {
            TPaycheck& p = PaycheckOf(static_cast<TPaycheckIllustrationType>(it));
            if (it != pitCurrent && p.Employer())
                (void)p.StateTaxCalc();
        }
        ConfigureCustomPrompts(&aYear->CustomPrompts(), *FfrmStateCustomPrompts, current.StatePrompts().Prompts);
        FStatePromptsGroup->show();
        if (OnLoadStateCustomPromptData)
            OnLoadStateCustomPromptData(this);
    } else {
        FfrmStateCustomPrompts->Reset();
        FStatePromptsGroup->hide();
        for (int it = pitCurrent; it < PaycheckIllustrationTypeCount; ++it)
            PaycheckOf(static_cast<TPaycheckIllustrationType>(it)).StatePrompts().Clear();
    }
    --FLoadingStatePrompts;
}

void TframePaycheckData::StateCustomPromptsChanged()
{
    if (FLoading > 0 || FLoadingStatePrompts > 0)
        return;
    if (OnSaveStateCustomPromptData)
        OnSaveStateCustomPromptData(this);
    for (int it = pitCurrent; it < PaycheckIllustrationTypeCount; ++it) {
        TPaycheck& p = PaycheckOf(static_cast<TPaycheckIllustrationType>(it));
        p.StateWithholding().Invalidate();
        p.Invalidate();
    }
    DoDataChanged();
}

void TframePaycheckData::UpdateLocalTaxEditors()
{
    QHash<QString, double> typed;
    for (const TPaycheckLocalTaxItem& item : FLocalTaxEditors)
        typed.insert(item.TaxName, item.Editor->Value().value_or(0));
    QWidget* header = lgLocal->layout()->itemAt(0)->widget();
    RemoveGroupItems({lgLocal}, {header});
    FLocalTaxEditors.clear();
    const TEmployer* e = ActiveEmployer();
    if (e && !e->HiddenFields().HideLocalTaxes()) {
        const TEmployerLocalTaxes& taxes = e->LocalTaxes();
        for (int i = 0; i < taxes.Count(); ++i) {
            const TEmployerLocalTax& tax = taxes.Items(i);
            if (!tax.PromptUser())
                continue;
            TZARQNumberEdit* editor = tax.EditDollarValue() ? NewMoney(0, MaxMoney, 75) : NewPercent(70);
            BeginUpdate();
            editor->SetValue(CurrentPaycheck().LocalTaxes().GetValueByName(tax.TaxName()).ToDouble());
            if (typed.value(tax.TaxName()) > 0)
                editor->SetValue(typed.value(tax.TaxName()));
            EndUpdate();
            connect(editor, &TZARQNumberEdit::ValueChanged, this, &TframePaycheckData::EditorExit);
            TPayRow row = AddRow(lgLocal, QString(tax.TaxPrompt()).remove(QLatin1Char('&')), editor);
            row.Caption->setTextFormat(Qt::PlainText);
            FLocalTaxEditors.push_back({editor, tax.TaxName(), &tax});
        }
    }
    lgLocal->setVisible(!FLocalTaxEditors.empty());
}

void TframePaycheckData::UpdateDOERange()
{
    if (!deDOB->Date())
        return;
    const QDate dob = *deDOB->Date();
    const QDate lo = dob.addMonths(180), hi = dob.addMonths(1080);
    deDOE->SetDateRange(lo, hi);
    if (const std::optional<QDate> doe = deDOE->Date(); doe && (*doe < lo || *doe > hi)) {
        BeginUpdate();
        deDOE->SetDate(*doe < lo ? lo : hi);
        EndUpdate();
    }
}

void TframePaycheckData::UpdateBanding()
{
    if (FLayoutUpdates > 0)
        return;
    const TLayoutLookAndFeel *current = nullptr, *other = nullptr;
    StartBanding(current, other);
    const TEmployer* e = ActiveEmployer();
    BandGroups({lgIncomes}, current, other);
    BandGroups({lgSummerPay}, current, other);
    if (e && !e->RetirePlansArePreTax()) {
        BandGroups({lgPreTax}, current, other);
        BandGroups({lgRetire}, current, other);
    } else if (!lgPreTax->isHidden()) {
        BandGroups({lgPreTax, lgRetire}, current, other);
    } else {
        BandGroups({lgRetire}, current, other);
    }
    for (QWidget* g : {lgFederal, lgState, lgLocal, lgRoth, lgAfterTax})
        BandGroups({g}, current, other);
}

void TframePaycheckData::EmployerFileChanged()
{
    AssignToEditors();
    UpdateVisiblePrompts();
    btnSummerPay->setEnabled(cbSummerPay->currentIndex() == spmCustomValues);
}

bool TframePaycheckData::DataValid(QStringList* aStrs) const
{
    if (!HasValidEmployer()) {
        if (aStrs)
            aStrs->append(QStringLiteral("Employer File not selected"));
        return false;
    }
    if (rowDOE.Shown() && !deDOE->Date()) {
        if (aStrs)
            aStrs->append(QStringLiteral("A valid for the Date of Employment is required"));
        return false;
    }
    return true;
}

TPayContribConfig TframePaycheckData::LineConfig(TQualifiedPlanPromptConfig aLine) const
{
    const TPaycheck& p = CurrentPaycheck();
    switch (aLine) {
    case qppcTSARoth: return p.RothTSAContribConfig();
    case qppc457: return p.Four57ContribConfig();
    case qppc457Roth: return p.Roth457ContribConfig();
    default: return p.TSAContribConfig();
    }
}

void TframePaycheckData::ShowContribMethod(QWidget* aEditor, TQualifiedPlanPromptConfig aLine)
{
    FPromptContribConfig = aLine;
    if (!FfrmContribMethod) {
        FfrmContribMethod = new TfrmPayContribMethod(this);
        FfrmContribMethod->OnChanged = [this](QObject*) { ContribMethodChanged(); };
    }
    FfrmContribMethod->move(aEditor->mapToGlobal(QPoint(0, aEditor->height())));
    FfrmContribMethod->SetContribMethod(LineConfig(aLine));
    FfrmContribMethod->show();
}

void TframePaycheckData::ContribMethodChanged()
{
    const TPayContribConfig chosen = FfrmContribMethod->ContribMethod();
    if (chosen == LineConfig(FPromptContribConfig))
        return;
    TPaycheck& p = CurrentPaycheck();
    switch (FPromptContribConfig) {
    case qppcTSARoth: p.SetRothTSAContribConfig(chosen); break;
    case qppc457: p.SetFour57ContribConfig(chosen); break;
    case qppc457Roth: p.SetRoth457ContribConfig(chosen); break;
    default: p.SetTSAContribConfig(chosen); break;
    }
    if (OnRetireFundsChanged)
        OnRetireFundsChanged(this);
    // The line's editor now shows the other unit.
    BeginUpdate();
    UpdateRetireVisiblePrompts();
    AssignToEditors();
    EndUpdate();
    DoDataChanged();
}

void TframePaycheckData::EditSummerPay()
{
    TfrmSummerPay dialog(this);
    dialog.SetValues(CurrentPaycheck().SummerPay());
    if (RunSummerPayDialog(dialog) == QDialog::Accepted && dialog.DataChanged()) {
        CurrentPaycheck().SummerPay().Assign(dialog.Values());
        DoDataChanged();
    }
}
