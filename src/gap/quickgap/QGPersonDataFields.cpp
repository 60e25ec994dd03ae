#include "gap/quickgap/QGPersonDataFields.h"

#include "foundation/types/Clock.h"

#include "database/access/FieldSetters.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/socialsecurity/SSPersons.h"
#include "ui/framework/ZARQBaseForm.h"
#include "foundation/routines/NumberRoutines.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "engine/SocialSecurityAct.h"
#include "model/socialsecurity/SocialSecurityTypes.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "gap/input/BaseAdvPension.h"
#include "gap/input/InputPageEditors.h"
#include "platform/trace/TraceLogger.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/plans/PensionPlanData.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"
#include "ui/plans/CustomGUIPrompts.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QSignalBlocker>
#include <QToolButton>
#include <QWidget>

#include <cmath>

namespace {

TZARQNumberEdit* NumberEdit(TNumberEditKind aKind, double aMin, double aMax, int aDecimals)
{
    auto* e = new TZARQNumberEdit(aKind);
    e->SetRange(aMin, aMax);
    e->SetDecimals(aDecimals);
    e->setFixedWidth(90);
    return e;
}

std::optional<QDate> StoredDate(const TFBField& aField)
{
    if (aField.IsNull())
        return std::nullopt;
    return DateTime::ToQDate(aField.AsDateTime());
}

} // namespace

QDate QGBirthDateMin() { return QDate(1920, 1, 1); }
QDate QGBirthDateMax() { return DateTime::ToQDate(Clock::Today()); }
QDate QGServiceDateMin() { return QDate(1950, 1, 1); }
QDate QGServiceDateMax() { return QDate(DateTime::ToQDate(Clock::Today()).year() + 85, 12, 31); }

TQGPersonDataFields::TQGPersonDataFields(QWidget* aParentGroup, TFBDataSet& aPersonDS, TRetirePerson& aPerson,
                                         double aScale)
    : QObject(aParentGroup), FPersonDS(aPersonDS), FPerson(aPerson), FScale(aScale > 0 ? aScale : 1.0)
{
    ++FLockCount;
    auto* form = new QFormLayout(aParentGroup);
    spnPaychecksPerYear = NumberEdit(TNumberEditKind::Spin, 1, 52, 0);
    curPaycheckIncome = NumberEdit(TNumberEditKind::Currency, 0, 9999999, 2);
    curAvgRaise = NumberEdit(TNumberEditKind::Currency, 0, 20, 2);
    dteDOB = new TZARQDateEdit;
    dteDOB->SetDateRange(QGBirthDateMin(), QGBirthDateMax());
    dteDOE = new TZARQDateEdit;
    dteDOE->SetDateRange(QGServiceDateMin(), QGServiceDateMax());
    spnRetireAge = NumberEdit(TNumberEditKind::Spin, 40, 85, 0);
    icbRetireMonth = new QComboBox;
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        icbRetireMonth->addItem(english.standaloneMonthName(m), m);
    icbRetirePlan = new QComboBox;
    form->addRow(QStringLiteral("Paychecks per Year"), spnPaychecksPerYear);
    form->addRow(QStringLiteral("Paycheck"), curPaycheckIncome);
    form->addRow(QStringLiteral("Average Raise"), curAvgRaise);
    form->addRow(QStringLiteral("Date of Birth"), dteDOB);
    CreateYOSEditors(form, aPerson.ClientSpouse() == csSpouse ? QStringLiteral("S") : QStringLiteral("_C"));
    form->addRow(QStringLiteral("Retirement Age"), spnRetireAge);
    form->addRow(QStringLiteral("Retirement Month"), icbRetireMonth);
    CreateLifeExpectEditors(form);
    CreateSocialSecurityEditors(form);
    CreatePlanEditors(form);
    FfrmQGRaiseCheckNo = new TfrmQGRaiseCheckNo(aParentGroup);

    // A new birth date or retirement brings the date of employment into its range first.
    connect(dteDOB, &TZARQDateEdit::DateChanged, this, [this] { if (FLockCount == 0) CheckDOERange(); });
    connect(spnRetireAge, &TZARQNumberEdit::ValueChanged, this, [this] { if (FLockCount == 0) CheckDOERange(); });
    connect(icbRetireMonth, &QComboBox::activated, this, [this] { if (FLockCount == 0) CheckDOERange(); });
    icbRetirePlan->installEventFilter(this);
    for (TZARQNumberEdit* e : {spnPaychecksPerYear, curPaycheckIncome, curAvgRaise, spnRetireAge})
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    for (TZARQDateEdit* e : {dteDOB, dteDOE})
        connect(e, &TZARQDateEdit::DateChanged, this, &TQGPersonDataFields::Changed);
    connect(icbRetireMonth, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    connect(icbRetirePlan, &QComboBox::activated, this, [this] { RetirePlanChanged(false); });
    HookEditorValidation(aParentGroup);
    UpdateControls();
    --FLockCount;
}

void TQGPersonDataFields::CreateSocialSecurityEditors(QFormLayout* aForm)
{
    lgSocialSecurity = new QGroupBox(QStringLiteral("Social Security"));
    lgSocialSecurity->setObjectName(QStringLiteral("lgSocialSecurity"));
    auto* ssForm = new QFormLayout(lgSocialSecurity);
    auto* start = new QWidget(lgSocialSecurity);
    auto* startRow = new QHBoxLayout(start);
    startRow->setContentsMargins(0, 0, 0, 0);
    icbSocialSecurityMethod = new QComboBox(start);
    icbSocialSecurityMethod->setObjectName(QStringLiteral("icbSocialSecurityMethod"));
    UpdateSocialSecurityMethods();
    curSocialSecurityStartAge = NumberEdit(TNumberEditKind::Currency, 62, 70, 2);
    curSocialSecurityStartAge->setObjectName(QStringLiteral("curSocialSecurityStartAge"));
    curSocialSecurityStartAge->setFixedWidth(60);
    liSocialSecurityAge = curSocialSecurityStartAge;
    startRow->addWidget(icbSocialSecurityMethod, 1);
    startRow->addWidget(curSocialSecurityStartAge);
    ssForm->addRow(QStringLiteral("Start Method"), start);

    lgSocialSecurityValue = new QWidget(lgSocialSecurity);
    lgSocialSecurityValue->setObjectName(QStringLiteral("lgSocialSecurityValue"));
    auto* valueRow = new QHBoxLayout(lgSocialSecurityValue);
    valueRow->setContentsMargins(0, 0, 0, 0);
    pueSocialSecurityValueMethod = new QLineEdit(lgSocialSecurityValue);
    pueSocialSecurityValueMethod->setObjectName(QStringLiteral("pueSocialSecurityValueMethod"));
    pueSocialSecurityValueMethod->setReadOnly(true);
    pueSocialSecurityValueMethod->installEventFilter(this);
    FbtnSSValueMethod = new QToolButton(lgSocialSecurityValue);
    FbtnSSValueMethod->setObjectName(QStringLiteral("btnSSValueMethod"));
    FbtnSSValueMethod->setArrowType(Qt::DownArrow);
    FbtnSSValueMethod->setToolTip(QStringLiteral("Value Method"));
    curSocialSecurityMonthlyValue = NumberEdit(TNumberEditKind::Currency, 0, 9999, 0);
    curSocialSecurityMonthlyValue->setObjectName(QStringLiteral("curSocialSecurityMonthlyValue"));
    liSocialSecurityMonthlyValue = curSocialSecurityMonthlyValue;
    valueRow->addWidget(pueSocialSecurityValueMethod, 1);
    valueRow->addWidget(FbtnSSValueMethod);
    valueRow->addWidget(curSocialSecurityMonthlyValue);
    ssForm->addRow(QStringLiteral("Value Method"), lgSocialSecurityValue);
    icbSocialSecurityModels = new QComboBox(lgSocialSecurity);
    icbSocialSecurityModels->setObjectName(QStringLiteral("icbSocialSecurityModels"));
    ssForm->addRow(QStringLiteral("Scenario"), icbSocialSecurityModels);
    connect(icbSocialSecurityModels, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    aForm->addRow(lgSocialSecurity);

    FfrmSSValueMethod = new TfrmQGSSCalcMethod(lgSocialSecurity);
    FfrmSSValueMethod->setObjectName(QStringLiteral("FfrmSSValueMethod"));
    pueSocialSecurityValueMethod->setText(FfrmSSValueMethod->ValueMethodText());
    FfrmSSValueMethod->OnDataChanged = [this](QObject*) { Changed(); };
    FfrmSSValueMethod->OnValueMethodChanged = [this](QObject*) {
        pueSocialSecurityValueMethod->setText(FfrmSSValueMethod->ValueMethodText());
    };
    FfrmSSValueMethod->OnCloseUp = [this](QObject*) { FfrmSSValueMethod->hide(); };
    connect(FbtnSSValueMethod, &QToolButton::clicked, this, [this] { ShowSSValueMethod(); });
    connect(icbSocialSecurityMethod, &QComboBox::activated, this, [this] {
        UpdateControls();
        if (FLockCount == 0 && OnDataChanged)
            OnDataChanged(icbSocialSecurityMethod, true);
    });
    for (TZARQNumberEdit* e : {curSocialSecurityStartAge, curSocialSecurityMonthlyValue})
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
}

void TQGPersonDataFields::ShowSSValueMethod()
{
    TfrmQGSSCalcMethod& form = *FfrmSSValueMethod;
    form.SetHasSpouse(FHasSpouse);
    form.SetShowTaxation(OnGetShowTaxes ? OnGetShowTaxes() : true);
    form.adjustSize();
    QWidget* editor = pueSocialSecurityValueMethod;
    const QRect screen = editor->screen() ? editor->screen()->availableGeometry() : QRect(0, 0, 1600, 1000);
    QPoint at = editor->mapToGlobal(QPoint(0, editor->height()));
    if (at.x() + form.width() > screen.right())
        at.setX(editor->mapToGlobal(QPoint(editor->width(), 0)).x() - form.width());
    if (at.y() + form.height() > screen.bottom())
        at.setY(at.y() - editor->height() - form.height());
    form.move(at);
    form.show();
    form.activateWindow();
    form.setFocus();
}

void TQGPersonDataFields::SetHasSpouse(bool aValue)
{
    if (FHasSpouse == aValue)
        return;
    FHasSpouse = aValue;
    FfrmSSValueMethod->SetHasSpouse(aValue);
}

void TQGPersonDataFields::SetAllowSocialSecurity(bool aValue)
{
    if (FAllowSocialSecurity == aValue)
        return;
    FAllowSocialSecurity = aValue;
    UpdateControls();
}

bool TQGPersonDataFields::ScenarioMethodAllowed() const
{
    // Only the client has stored scenarios; "None" alone is no choice.
    return icbSocialSecurityModels && icbSocialSecurityModels->count() > 1;
}

int TQGPersonDataFields::SSModelID() const
{
    return icbSocialSecurityModels->currentIndex() < 0 ? 0 : icbSocialSecurityModels->currentData().toInt();
}

void TQGPersonDataFields::UpdateSocialSecurityMethods()
{
    const int count = ScenarioMethodAllowed() ? 5 : 4;
    if (icbSocialSecurityMethod->count() == count)
        return;
    const int chosen = icbSocialSecurityMethod->currentIndex() < 0 ? -1 : icbSocialSecurityMethod->currentData().toInt();
    ++FLockCount;
    icbSocialSecurityMethod->clear();
    for (int m = sssmNone; m < count; ++m)
        icbSocialSecurityMethod->addItem(SocialSecurityStartMethodText[TSocialSecurityStartMethod(m)], m);
    int at = icbSocialSecurityMethod->findData(chosen);
    // Without stored scenarios the models fall back to retirement or 62.
    if (at < 0 && chosen == sssmScenario)
        at = icbSocialSecurityMethod->findData(int(sssmRetireAge));
    icbSocialSecurityMethod->setCurrentIndex(std::max(0, at));
    --FLockCount;
}

void TQGPersonDataFields::SetScenarioSource(TDBAccess* aDB, std::function<TSSClientRecord()> aClient)
{
    FSSDB = aDB;
    FSSClient = std::move(aClient);
}

void TQGPersonDataFields::UpdateSocialSecurityModels()
{
    const int chosen = icbSocialSecurityModels->currentIndex() < 0 ? -1 : icbSocialSecurityModels->currentData().toInt();
    ++FLockCount;
    icbSocialSecurityModels->clear();
    if (FSSScenarios)
        FSSScenarios->Clear();
    if (FSSDB && FSSClient && FPerson.ClientSpouse() == csClient) {
        icbSocialSecurityModels->addItem(QStringLiteral("None"), -1);
        try {
            const TSSClientRecord client = FSSClient();
            // Without a row of its own the client has no stored scenario; reading adds none.
            if (client.ClientID > 0 && ClientRowStored(*FSSDB, "SocialSecurityInfo", client.ClientID)) {
                if (!FdmSSData)
                    FdmSSData = std::make_unique<TdmSocialSecData>(
                        *FSSDB, &Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing")));
                if (!FSSScenarios)
                    FSSScenarios = std::make_unique<TSSScenarios>();
                FdmSSData->LoadClient(client);
                FdmSSData->Data().CalcPersons();
                FeedSocialSecurityPersons();
                FdmSSData->LoadStoredScenarios(*FSSScenarios);
                for (int i = 0; i < FSSScenarios->Count(); ++i)
                    icbSocialSecurityModels->addItem(FSSScenarios->Items(i).GetDescription(ssdtShort),
                                                     FSSScenarios->Items(i).ID);
            }
        } catch (const std::exception& e) {
            // The column still works; the models are not offered.
            TraceLogger().Send(QStringLiteral("UpdateSocialSecurityModels"), QString::fromUtf8(e.what()));
            if (FSSScenarios)
                FSSScenarios->Clear();
            while (icbSocialSecurityModels->count() > 1)
                icbSocialSecurityModels->removeItem(1);
        }
        const int at = icbSocialSecurityModels->findData(chosen);
        icbSocialSecurityModels->setCurrentIndex(at < 0 ? 0 : at);
    }
    --FLockCount;
    UpdateSocialSecurityMethods();
}

void TQGPersonDataFields::FeedSocialSecurityPersons()
{
    // The scenarios are worked from the analysis's own retirement, pay and life expectancy.
    const TRetirePerson* spouse = FCalcs && FCalcs->HasSpouse() ? &FCalcs->Spouse() : nullptr;
    const TRetirePerson* people[2] = {&FPerson, spouse};
    for (int cs = 0; cs < 2; ++cs) {
        const TRetirePerson* p = people[cs];
        if (!p)
            continue;
        TSSPerson& ss = FdmSSData->Data().GetPerson(cs == 0 ? csClient : csSpouse);
        ss.SetRetireAge(p->RetireAgeInt());
        ss.SetRetireMonth(p->RetireMonth());
        ss.Income().SetIncome(p->PayrollIncome());
        ss.Income().SetPayPerYear(p->PayPerYear());
        ss.Income().SetRaises(p->Raises());
        ss.SetLifeExpectAge(p->RetireLifeExpectAgeCalc());
        if (const TRetirePerson* other = people[1 - cs])
            ss.SetSpouseLifeExpectDate(other->RetireLifeExpectDate());
        ss.Calculate();
    }
}

void TQGPersonDataFields::AfterCalcUpdateControls()
{
    if (FPerson.PensionActType() != pptNone)
        UpdateRetireBalances();
    if (FfrmCustomPrompts && !lgCustomPromptsHost->isHidden())
        FfrmCustomPrompts->AfterCalcUpdateControls();
    if (SocialSecurityStartMethod() == sssmScenario)
        UpdateSocialSecurityModels();
}

bool TQGPersonDataFields::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress && ServiceKeyPress(aWatched, *static_cast<QKeyEvent*>(aEvent)))
        return true;
    // The rate of return and the glide path open the glide path menu on Down or Enter.
    if ((aWatched == curDCPreRetireROR || aWatched == icbDCGlidePath) && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->modifiers() == Qt::NoModifier && TZARQBaseForm::IsDropDownKey(key->key())) {
            OpenGlidePathMenu(static_cast<QWidget*>(aWatched));
            return true;
        }
    }
    // The value method field opens its drop-down on Down or Enter.
    if (aWatched == pueSocialSecurityValueMethod && aEvent->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(aEvent);
        if (key->modifiers() == Qt::NoModifier && TZARQBaseForm::IsDropDownKey(key->key())) {
            ShowSSValueMethod();
            return true;
        }
    }
    return QObject::eventFilter(aWatched, aEvent);
}

TSocialSecurityStartMethod TQGPersonDataFields::SocialSecurityStartMethod() const
{
    return icbSocialSecurityMethod->currentIndex() < 0
               ? sssmNone
               : TSocialSecurityStartMethod(icbSocialSecurityMethod->currentData().toInt());
}

void TQGPersonDataFields::UpdateControls()
{
    lgSocialSecurity->setVisible(FAllowSocialSecurity);
    const TSocialSecurityStartMethod method = SocialSecurityStartMethod();
    const bool value = method == sssmRetireAge || method == sssmNoPenalty || method == sssmManualAge;
    if (auto* form = qobject_cast<QFormLayout*>(lgSocialSecurity->layout()))
        form->setRowVisible(lgSocialSecurityValue, value);
    liSocialSecurityAge->setVisible(value && method == sssmManualAge);
    liSocialSecurityMonthlyValue->setVisible(value && FfrmSSValueMethod->ValueMethod() != ssvmCalculate);
    if (auto* form = qobject_cast<QFormLayout*>(lgSocialSecurity->layout()))
        form->setRowVisible(icbSocialSecurityModels, method == sssmScenario);
    UpdateLifeExpectItems();
    UpdateRetirePrompts();
}

void TQGPersonDataFields::RetirePlanChanged(bool aForce)
{
    // The person loads the plan, so the prompts follow it.
    const bool changed = FPerson.PlanID() != PlanID();
    if (changed || aForce) {
        SaveCustomData();
        // The same plan again: it is read anew.
        if (!changed)
            FPerson.SetPlanID(-1);
        FPerson.SetPlanID(PlanID());
        ConfigCustomRetirePlanPrompts();
        UpdateBenefitStartTimes();
        if (FLockCount == 0 && OnRetirePlanChanged)
            OnRetirePlanChanged();
    }
    Changed();
}

bool TQGPersonDataFields::ResetCustomPlan()
{
    TPensionAccount* act = FPerson.PlanAccount();
    if (!act || !act->IsCustomPlan())
        return false;
    UpdateRetirePrompts();
    act->Invalidate();
    RetirePlanChanged(true);
    return true;
}

TQGPersonDataFields::~TQGPersonDataFields() = default;

void TQGPersonDataFields::SetPlans(const std::vector<std::pair<int, QString>>& aPlans)
{
    // Plans added, renamed or hidden since: the list shows them as they now
    // are and keeps the plan chosen.
    const int current = PlanID();
    {
        const QSignalBlocker block(icbRetirePlan);
        icbRetirePlan->clear();
        for (const auto& [id, name] : aPlans)
            icbRetirePlan->addItem(name, id);
    }
    GapShowPlanInCombo(*icbRetirePlan, current);
}

int TQGPersonDataFields::PlanID() const
{
    return icbRetirePlan->currentIndex() < 0 ? 0 : icbRetirePlan->currentData().toInt();
}

void TQGPersonDataFields::Changed()
{
    if (FLockCount == 0) {
        UpdateControls();
        if (OnDataChanged)
            OnDataChanged(this, false);
    }
}

void TQGPersonDataFields::LoadData()
{
    const TQGLockCount lock(FLockCount);
    FDataLoaded = true;
    FLoaded.clear();
    auto number = [this](const char* aColumn, double aNull) {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        const double value = f.IsNull() ? aNull : f.AsFloat();
        FLoaded[QString::fromLatin1(aColumn)] = value;
        return value;
    };
    FPersonID = FPersonDS.FieldByName(QStringLiteral("PERSON_ID")).AsInteger();
    // Read once a load: the name is the client record's, which the Quick Gap does not edit.
    if (OnGetFirstName)
        FPerson.SetFirstName(OnGetFirstName());
    spnPaychecksPerYear->SetValue(number("PayPerYear", 12));
    // The paycheck keeps its cents here; only an edit is stored in whole dollars.
    curPaycheckIncome->SetValue(number("PaycheckValue", 0));
    curAvgRaise->SetValue(number("Raises", 0));
    FfrmQGRaiseCheckNo->SetPayPerYear(static_cast<int>(spnPaychecksPerYear->Value().value_or(12)));
    FfrmQGRaiseCheckNo->SetRaiseCheckNo(std::max(1, static_cast<int>(number("RaiseCheckNo", 1))));
    // What the popup shows of the stored number (a month for monthly pay) is
    // the baseline: the stored number is only rewritten after a change.
    FShownRaiseCheckNo = FfrmQGRaiseCheckNo->RaiseCheckNo();
    dteDOB->SetDate(StoredDate(FPersonDS.FieldByName(QStringLiteral("DOB"))));
    dteDOE->SetDate(StoredDate(FPersonDS.FieldByName(QStringLiteral("DOE"))));
    number("DOB", 0);
    number("DOE", 0);
    spnRetireAge->SetValue(number("RetireAge", 65));
    icbRetireMonth->setCurrentIndex(icbRetireMonth->findData(static_cast<int>(number("RetireMonth", 1))));
    LoadLifeExpect();
    const int stored = static_cast<int>(number("PensionPlan_ID", 0));
    GapShowPlanInCombo(*icbRetirePlan, stored);
    FLoaded[QStringLiteral("PensionPlan_ID")] = PlanID();
    if (FPerson.PlanID() != PlanID())
        FPerson.SetPlanID(PlanID());
    FCustomDataChanged = false;
    ConfigCustomRetirePlanPrompts();
    LoadPlanFields();
    LoadDBFields();
    LoadSocialSecurity();
    // A stored date of employment out of range is brought into it on screen;
    // the row keeps it until an edit.
    CheckDOERange();
    FLoaded[QStringLiteral("DOE")] = dteDOE->Date() ? DateTime::FromQDate(*dteDOE->Date()) : 0;
    UpdateControls();
}

void TQGPersonDataFields::LoadSocialSecurity()
{
    auto number = [this](const char* aColumn, double aNull) {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        const double value = f.IsNull() ? aNull : f.AsFloat();
        FLoaded[QString::fromLatin1(aColumn)] = value;
        return value;
    };
    auto flag = [this](const char* aColumn) {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        const bool value = !f.IsNull() && f.AsBoolean();
        FLoaded[QString::fromLatin1(aColumn)] = value ? 1 : 0;
        return value;
    };
    UpdateSocialSecurityModels();
    const int storedModel = static_cast<int>(number("SSModelID", -1));
    // A scenario no longer stored shows "None"; the row keeps its id until an edit.
    const int modelAt = icbSocialSecurityModels->findData(storedModel);
    icbSocialSecurityModels->setCurrentIndex(modelAt >= 0 ? modelAt : icbSocialSecurityModels->findData(-1));
    FLoaded[QStringLiteral("SSModelID")] = SSModelID();
    const int stored = static_cast<int>(number("SSStartMethod", sssmNone));
    int at = icbSocialSecurityMethod->findData(stored);
    // Without stored scenarios the models fall back to retirement or 62 on
    // screen; the stored value stays until an edit.
    if (at < 0)
        at = icbSocialSecurityMethod->findData(stored == sssmScenario ? int(sssmRetireAge) : int(sssmNone));
    icbSocialSecurityMethod->setCurrentIndex(at);
    FLoaded[QStringLiteral("SSStartMethod")] = SocialSecurityStartMethod();
    curSocialSecurityStartAge->SetValue(number("SSAge", 62));

    TfrmQGSSCalcMethod& ss = *FfrmSSValueMethod;
    auto changed = std::move(ss.OnDataChanged);
    ss.OnDataChanged = nullptr;
    ss.BeginUpdate();
    try {
        ss.SetValueMethodID(static_cast<int>(number("SSVALUEMETHOD", ssvmCalculate)));
        ss.SetIncludeSurvivorBene(flag("SSIncludeSurvivor"));
        ss.SetIncomeYearsID(static_cast<int>(number("SSIncomeYears", SSIncomeYearsHigh)));
        ss.SetSubjectToWEP(flag("SSWEP"));
        ss.SetSubstantialEarningYearsID(static_cast<int>(number("SSWEPYears", SSSubstantialEarningsYearsHigh)));
        // Whole percents on screen; the stored value is only rewritten by an edit.
        ss.SetCalculatedPercent(static_cast<int>(std::trunc(number("SSPERCENT", 100))));
        FLoaded[QStringLiteral("SSPERCENT")] = ss.CalculatedPercent();
        ss.SetHasMaxRetireCOLA(flag("SSHasMaxRetireCOLA"));
        ss.SetMaxRetireCOLA(number("SSMaxRetireCOLA", 0));
        ss.SetPercentTaxable(number("SSPercentTaxable", TfrmQGSSCalcMethod::MaxPercentTaxable));
        ss.SetUseMinimumRaise(flag("SSUseMinimumRaise"));
        ss.SetMinimumAnnualRaise(number("SSMinimumAnnualRaise", 0));
        // What the popup shows of an empty or unknown choice is the baseline:
        // the column is only rewritten after an edit.
        FLoaded[QStringLiteral("SSVALUEMETHOD")] = ss.ValueMethodID();
        FLoaded[QStringLiteral("SSIncomeYears")] = ss.IncomeYearsID();
        FLoaded[QStringLiteral("SSWEPYears")] = ss.SubstantialEarningYearsID();
    } catch (...) {
        ss.EndUpdate();
        ss.OnDataChanged = std::move(changed);
        throw;
    }
    ss.EndUpdate();
    ss.OnDataChanged = std::move(changed);
    pueSocialSecurityValueMethod->setText(ss.ValueMethodText());
    curSocialSecurityMonthlyValue->SetValue(number("SSKnownValue", 0));
}

void TQGPersonDataFields::SaveSocialSecurity()
{
    const TfrmQGSSCalcMethod& ss = *FfrmSSValueMethod;
    WriteInteger("SSStartMethod", SocialSecurityStartMethod());
    if (icbSocialSecurityModels->count() > 0)
        WriteInteger("SSModelID", SSModelID());
    WriteFloat("SSAge", curSocialSecurityStartAge->Value().value_or(62));
    WriteInteger("SSVALUEMETHOD", ss.ValueMethodID());
    WriteBoolean("SSIncludeSurvivor", ss.IncludeSurvivorBene());
    WriteInteger("SSIncomeYears", ss.IncomeYearsID());
    WriteBoolean("SSWEP", ss.SubjectToWEP());
    WriteInteger("SSWEPYears", ss.SubstantialEarningYearsID());
    WriteFloat("SSPERCENT", ss.CalculatedPercent());
    WriteBoolean("SSHasMaxRetireCOLA", ss.HasMaxRetireCOLA());
    WriteFloat("SSMaxRetireCOLA", ss.MaxRetireCOLA());
    // A stored share above the legal 85 % is shown at 85 % and kept until edited.
    if (ss.PercentTaxableEdited())
        WriteFloat("SSPercentTaxable", ss.PercentTaxable());
    WriteBoolean("SSUseMinimumRaise", ss.UseMinimumRaise());
    WriteFloat("SSMinimumAnnualRaise", ss.MinimumAnnualRaise());
    WriteFloat("SSKnownValue", curSocialSecurityMonthlyValue->Value().value_or(0));
}

void TQGPersonDataFields::AssignSocialSecurity()
{
    const TfrmQGSSCalcMethod& ss = *FfrmSSValueMethod;
    // A spouse covered by the client's scenario keeps the account as the scenario has it.
    if (!FAllowSocialSecurity)
        return;
    TSocialSecurityAct& act = FPerson.SocialSecurity();
    act.SetStartMethod(SocialSecurityStartMethod());
    if (TSSScenario* own = FPerson.ClientSpouse() == csClient ? act.Scenario() : nullptr) {
        own->Clear();
        if (act.StartMethod() == sssmScenario && FSSScenarios)
            if (const TSSScenario* chosen = FSSScenarios->ByID(SSModelID()))
                own->Assign(*chosen);
        own->Invalidate();
        if (own->ID != -1)
            own->Calculate();
        act.Changed();
    }
    act.SetManualValue(Currency(curSocialSecurityMonthlyValue->Value().value_or(0)));
    act.SetHasMaxRetireCOLA(ss.HasMaxRetireCOLA());
    act.SetMaxRetireCOLA(ss.MaxRetireCOLA());
    act.SetValueMethod(ss.ValueMethod());
    act.SetManualStartAge(curSocialSecurityStartAge->Value().value_or(62));
    act.SetIncludeSurvivorBenefits(ss.IncludeSurvivorBene());
    if (act.ValueMethod() == ssvmCalculate) {
        act.SetNumIncomeYears(ss.IncomeYearsID());
        act.SetSubjectToWEP(ss.SubjectToWEP());
        if (act.SubjectToWEP())
            act.SetSubstantialEarningYears(ss.SubstantialEarningYearsID());
        act.SetPercentOfCalcValue(ss.CalculatedPercent());
        act.SetUseMinimumRaise(ss.UseMinimumRaise());
        act.SetMinimumAnnualRaise(ss.MinimumAnnualRaise());
    }
    act.SetPercentTaxable(ss.PercentTaxable());
}

void TQGPersonDataFields::WriteFloat(const char* aColumn, double aValue)
{
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && std::fabs(loaded->second - aValue) <= FloatTolerance)
        return;
    SetFieldFloat(FPersonDS.FieldByName(QString::fromLatin1(aColumn)), aValue);
    FLoaded[QString::fromLatin1(aColumn)] = aValue;
}

void TQGPersonDataFields::WriteInteger(const char* aColumn, int aValue)
{
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && static_cast<int>(loaded->second) == aValue && loaded->second == std::trunc(loaded->second))
        return;
    SetFieldInteger(FPersonDS.FieldByName(QString::fromLatin1(aColumn)), aValue);
    FLoaded[QString::fromLatin1(aColumn)] = aValue;
}

void TQGPersonDataFields::WriteDate(const char* aColumn, TDateTime aValue)
{
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && std::trunc(loaded->second) == std::trunc(aValue))
        return;
    if (aValue <= 0)
        ClearFieldValue(FPersonDS.FieldByName(QString::fromLatin1(aColumn)));
    else
        SetFieldDate(FPersonDS.FieldByName(QString::fromLatin1(aColumn)), aValue);
    FLoaded[QString::fromLatin1(aColumn)] = aValue;
}

void TQGPersonDataFields::WriteBoolean(const char* aColumn, bool aValue)
{
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && (loaded->second != 0) == aValue)
        return;
    SetFieldBoolean(FPersonDS.FieldByName(QString::fromLatin1(aColumn)), aValue);
    FLoaded[QString::fromLatin1(aColumn)] = aValue ? 1 : 0;
}

void TQGPersonDataFields::SaveData()
{
    if (!FDataLoaded)
        return;
    WriteInteger("PayPerYear", static_cast<int>(spnPaychecksPerYear->Value().value_or(1)));
    const double paycheck = curPaycheckIncome->Value().value_or(0);
    const auto loadedPay = FLoaded.find(QStringLiteral("PaycheckValue"));
    if (loadedPay == FLoaded.end() || std::fabs(loadedPay->second - paycheck) > FloatTolerance)
        WriteInteger("PaycheckValue", static_cast<int>(std::trunc(paycheck)));
    WriteFloat("Raises", curAvgRaise->Value().value_or(0));
    if (FfrmQGRaiseCheckNo->RaiseCheckNo() != FShownRaiseCheckNo) {
        FShownRaiseCheckNo = FfrmQGRaiseCheckNo->RaiseCheckNo();
        SetFieldInteger(FPersonDS.FieldByName(QStringLiteral("RaiseCheckNo")), FShownRaiseCheckNo);
    }
    WriteDate("DOB", dteDOB->Date() ? DateTime::FromQDate(*dteDOB->Date()) : 0);
    WriteDate("DOE", dteDOE->Date() ? DateTime::FromQDate(*dteDOE->Date()) : 0);
    WriteInteger("RetireAge", static_cast<int>(spnRetireAge->Value().value_or(65)));
    WriteInteger("RetireMonth", icbRetireMonth->currentIndex() < 0 ? 1 : icbRetireMonth->currentData().toInt());
    SaveLifeExpect();
    SaveSocialSecurity();
    WriteInteger("PensionPlan_ID", PlanID());
    SavePlanFields();
    SaveDBFields();
    SaveCustomData();
    PostIfEditing(FPersonDS);
}

void TQGPersonDataFields::SaveAsNewRow()
{
    FDataLoaded = true;
    FLoaded.clear();
    FShownRaiseCheckNo = -1;
    FPersonID = FPersonDS.FieldByName(QStringLiteral("PERSON_ID")).AsInteger();
    SaveData();
}

void TQGPersonDataFields::AssignFromEditors()
{
    if (FLockCount > 0)
        return;
    const TQGLockCount lock(FLockCount);
    const int payPerYear = static_cast<int>(spnPaychecksPerYear->Value().value_or(12));
    FPerson.SetPayPerYear(payPerYear);
    FPerson.SetPayrollIncome(Currency(std::round(curPaycheckIncome->Value().value_or(0) * 10000) / 10000));
    FPerson.SetRaises(curAvgRaise->Value().value_or(0));
    // The check number cannot pass the checks of a year.
    FfrmQGRaiseCheckNo->SetPayPerYear(payPerYear);
    FPerson.SetRaiseCheckNo(FfrmQGRaiseCheckNo->RaiseCheckNo());
    if (dteDOB->Date())
        FPerson.SetDOB(DateTime::FromQDate(*dteDOB->Date()));
    if (dteDOE->Date())
        FPerson.SetDOE(DateTime::FromQDate(*dteDOE->Date()));
    FPerson.SetRetireAgeInt(static_cast<int>(spnRetireAge->Value().value_or(65)));
    FPerson.SetRetireMonth(icbRetireMonth->currentIndex() < 0 ? 1 : icbRetireMonth->currentData().toInt());
    AssignLifeExpect();
    AssignSocialSecurity();
    if (FPerson.PlanID() != PlanID())
        FPerson.SetPlanID(PlanID());
    AssignDCPlan();
    AssignDBPlan();
    UpdateDOEPlanWarning();
}
