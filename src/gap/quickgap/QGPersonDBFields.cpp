// The defined-benefit prompts of a Quick Gap person column: the spouse's
// birth date for a single person, the additional funds and years of service
// the plan allows, the deferred benefit (separate before retirement or delay
// after it, by age or by date) and the plan configuration menu.

#include "gap/quickgap/QGPersonDataFields.h"

#include "database/access/FieldSetters.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/Clock.h"
#include "gap/input/InputPageEditors.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "gap/quickgap/QGLockCount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/definitions/DBEarlyRetire.h"
#include "model/plans/definitions/DBPlan.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QToolButton>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace {

// What an empty column loads as in the loaded-values map.
constexpr double QGDBNull = -1e12;

QComboBox* QGDBMonths(const QString& aName, int aWidth)
{
    auto* box = new QComboBox;
    box->setObjectName(aName);
    box->setFixedWidth(aWidth);
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        box->addItem(english.standaloneMonthName(m), m);
    box->setCurrentIndex(-1);
    return box;
}

std::optional<int> QGDBChoice(const QComboBox* aBox)
{
    return aBox->currentIndex() < 0 ? std::nullopt : std::optional<int>(aBox->currentData().toInt());
}


} // namespace

void TQGPersonDataFields::CreateDBEditors(QWidget* aParent, const QString& aSuffix)
{
    lgDBPlanFields = new QGroupBox(aParent);
    lgDBPlanFields->setObjectName(QStringLiteral("lgDBPlanFields") + aSuffix);
    lgDBPlanFields->setFlat(true);
    auto* box = new QVBoxLayout(lgDBPlanFields);
    box->setContentsMargins(0, 0, 0, 0);
    auto item = [&](QWidget* aGroup, const char* aName, const char* aCaption, QWidget* aEditor, int aCaptionWidth) {
        auto* it = new TQGItem(aGroup, QLatin1String(aName) + aSuffix, QLatin1String(aCaption), Scaled(aCaptionWidth));
        it->Add(aEditor);
        aGroup->layout()->addWidget(it);
        return it;
    };
    auto number = [this, &aSuffix](const char* aName, double aMin, double aMax, int aDecimals, int aWidth) {
        auto* e = new TZARQNumberEdit(aDecimals == 0 && aMax <= 100 ? TNumberEditKind::Spin : TNumberEditKind::Currency);
        e->setObjectName(QLatin1String(aName) + aSuffix);
        e->SetRange(aMin, aMax);
        e->SetDecimals(aDecimals);
        e->setFixedWidth(Scaled(aWidth));
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
        return e;
    };
    auto date = [this, &aSuffix](const char* aName, int aWidth) {
        auto* e = new TZARQDateEdit;
        e->setObjectName(QLatin1String(aName) + aSuffix);
        e->setMinimumWidth(Scaled(aWidth));
        connect(e, &TZARQDateEdit::DateChanged, this, &TQGPersonDataFields::Changed);
        return e;
    };
    dteDBSpousesDOB = date("dteDBSpousesDOB", 90);
    dteDBSpousesDOB->SetDateRange(QGBirthDateMin(), QGBirthDateMax());
    liDBSpousesDOB = item(lgDBPlanFields, "liDBSpousesDOB", "Spouse's DOB", dteDBSpousesDOB, 90);
    connect(dteDBSpousesDOB, &TZARQDateEdit::DateChanged, this, [this] {
        if (FLockCount == 0 && !FHasSpouse && dteDBSpousesDOB->Date() && OnSpousesDOBChanged)
            OnSpousesDOBChanged(*dteDBSpousesDOB->Date());
    });
    curDBAddFunds = number("curDBAddFunds", 0, 999999, 0, 80);
    liDBAddFunds = item(lgDBPlanFields, "liDBAddFunds", "Additional Funds", curDBAddFunds, 0);
    curDBAddYOSCrediting = number("curDBAddYOSCrediting", 0, 99, 2, 80);
    liDBAddYOSCrediting = item(lgDBPlanFields, "liDBAddYOSCrediting", "Additional Crediting YOS", curDBAddYOSCrediting, 90);
    curDBAddYOSQualifying = number("curDBAddYOSQualifying", 0, 99, 2, 80);
    liDBAddYOSQualifying = item(lgDBPlanFields, "liDBAddYOSQualifying", "Additional Qualifying YOS", curDBAddYOSQualifying, 90);

    lgDBDeferredRetire = new QGroupBox(lgDBPlanFields);
    lgDBDeferredRetire->setObjectName(QStringLiteral("lgDBDeferredRetire") + aSuffix);
    new QVBoxLayout(lgDBDeferredRetire);
    box->addWidget(lgDBDeferredRetire);
    icbDBDeferredRetireElection = new QComboBox;
    icbDBDeferredRetireElection->setObjectName(QStringLiteral("icbDBDeferredRetireElection") + aSuffix);
    icbDBDeferredRetireElection->setMinimumWidth(Scaled(170));
    for (const char* text : {"None", "Separate Before Retirement", "Delay After Retirement"})
        icbDBDeferredRetireElection->addItem(QLatin1String(text), icbDBDeferredRetireElection->count());
    liDBDeferredRetireElection = item(lgDBDeferredRetire, "liDBDeferredRetireElection", "Deferred Benefit Election",
                                      icbDBDeferredRetireElection, 60);
    auto* method = liDBDeferredRetireElection->Add(new QToolButton(liDBDeferredRetireElection));
    method->setObjectName(QStringLiteral("btnDBDeferredRetireMethod") + aSuffix);
    method->setArrowType(Qt::DownArrow);
    connect(method, &QToolButton::clicked, this, [this, method] {
        FdxblbDBDeferredRetireAgeMethod->setChecked(FDBDeferredRetireMethod == dbdrmAge);
        FdxblbDBDeferredRetireDateMethod->setChecked(FDBDeferredRetireMethod == dbdrmDate);
        if (OnPopupMenu)
            OnPopupMenu(FdxbpmDBDeferredRetireMethod, method);
        else
            FdxbpmDBDeferredRetireMethod->popup(icbDBDeferredRetireElection->mapToGlobal(
                QPoint(0, icbDBDeferredRetireElection->height())));
    });
    connect(icbDBDeferredRetireElection, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    // The separation age's least value is set by the rules; 85 is the most the analysis takes.
    spnDBDeferredRetireSeparationAge = number("spnDBDeferredRetireSeparationAge", 0, 85, 0, 45);
    liDBDeferredRetireSeparationAge = item(lgDBDeferredRetire, "liDBDeferredRetireSeparationAge", "Separation Age",
                                           spnDBDeferredRetireSeparationAge, 90);
    icbDBDeferredRetireSeparationMonth = QGDBMonths(QStringLiteral("icbDBDeferredRetireSeparationMonth") + aSuffix, Scaled(90));
    liDBDeferredRetireSeparationMonth = item(lgDBDeferredRetire, "liDBDeferredRetireSeparationMonth", "Separation Month",
                                             icbDBDeferredRetireSeparationMonth, 90);
    icbDBDeferredRetireBenefitStartTime = new QComboBox;
    icbDBDeferredRetireBenefitStartTime->setObjectName(QStringLiteral("icbDBDeferredRetireBenefitStartTime") + aSuffix);
    icbDBDeferredRetireBenefitStartTime->setMinimumWidth(Scaled(150));
    liDBDeferredRetireBenefitStartTime = item(lgDBDeferredRetire, "liDBDeferredRetireBenefitStartTime",
                                              "Benefits Start At", icbDBDeferredRetireBenefitStartTime, 90);
    dteDBDeferredRetireSeparationDate = date("dteDBDeferredRetireSeparationDate", 80);
    liDBDeferredRetireSeparationDate = item(lgDBDeferredRetire, "liDBDeferredRetireSeparationDate", "Separation Date",
                                            dteDBDeferredRetireSeparationDate, 90);
    spnDBDeferredRetireStartAge = number("spnDBDeferredRetireStartAge", 40, 85, 0, 45);
    liDBDeferredRetireStartAge = item(lgDBDeferredRetire, "liDBDeferredRetireStartAge", "Start Age",
                                      spnDBDeferredRetireStartAge, 90);
    icbDBDeferredRetireStartMonth = QGDBMonths(QStringLiteral("icbDBDeferredRetireStartMonth") + aSuffix, Scaled(90));
    liDBDeferredRetireStartMonth = item(lgDBDeferredRetire, "liDBDeferredRetireStartMonth", "Start Month",
                                        icbDBDeferredRetireStartMonth, 90);
    dteDBDeferredRetireStartDate = date("dteDBDeferredRetireStartDate", 80);
    liDBDeferredRetireStartDate = item(lgDBDeferredRetire, "liDBDeferredRetireStartDate", "Start Date",
                                       dteDBDeferredRetireStartDate, 90);
    for (QComboBox* c : {icbDBDeferredRetireSeparationMonth, icbDBDeferredRetireBenefitStartTime, icbDBDeferredRetireStartMonth})
        connect(c, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    UpdateBenefitStartTimes();
    CreateDBMenus(aSuffix);
}

void TQGPersonDataFields::CreateDBMenus(const QString& aSuffix)
{
    FdxbpmDBDeferredRetireMethod = new QMenu(lgDBPlanFields);
    FdxbpmDBDeferredRetireMethod->setObjectName(QStringLiteral("dxbpmDBDeferredRetireMethod") + aSuffix);
    FdxbpmDBDeferredRetireMethod->addSection(QStringLiteral("Deferred Retirement Method"));
    auto* methods = new QActionGroup(FdxbpmDBDeferredRetireMethod);
    auto method = [&](const char* aName, TDBDeferredRetireMethod aMethod) {
        QAction* a = FdxbpmDBDeferredRetireMethod->addAction(QStringLiteral("&") + DBDeferredRetireMethodText[aMethod]);
        a->setObjectName(QLatin1String(aName) + aSuffix);
        a->setCheckable(true);
        a->setData(int(aMethod));
        methods->addAction(a);
        return a;
    };
    FdxblbDBDeferredRetireAgeMethod = method("dxblbDBDeferredRetireAgeMethod", dbdrmAge);
    FdxblbDBDeferredRetireDateMethod = method("dxblbDBDeferredRetireDateMethod", dbdrmDate);
    connect(FdxbpmDBDeferredRetireMethod, &QMenu::triggered, this, [this](QAction* aItem) {
        const int tag = aItem->data().toInt();
        const auto chosen = tag == int(dbdrmDate) ? dbdrmDate : dbdrmAge;
        if (chosen == FDBDeferredRetireMethod)
            return;
        FDBDeferredRetireMethod = chosen;
        Changed();
    });

    FdxbpmRetirePlanConfig = new QMenu(lgRetirePlan);
    FdxbsDBConfig = FdxbpmRetirePlanConfig->addSection(QStringLiteral("DB Plan Config"));
    auto toggle = [&](const char* aName, const char* aCaption) {
        QAction* a = FdxbpmRetirePlanConfig->addAction(QLatin1String(aCaption));
        a->setObjectName(QLatin1String(aName) + aSuffix);
        a->setCheckable(true);
        return a;
    };
    FdxblbDBShowAddFunds = toggle("dxblbDBShowAddFunds", "Show Additional Funds");
    FdxblbDBShowAddYOSCrediting = toggle("dxblbDBShowAddYOSCrediting", "Show Additional Crediting YOS");
    FdxblbDBShowAddYOSQualifying = toggle("dxblbDBShowAddYOSQualifying", "Show Additional Qualifying YOS");
    FdxbsCashActConfig = FdxbpmRetirePlanConfig->addSection(QStringLiteral("Cash Distribution Config"));
    FdxblbShowActStartPayout = toggle("dxblbShowActStartPayout", "Show Start Payout Method");
    connect(FdxbpmRetirePlanConfig, &QMenu::aboutToShow, this, &TQGPersonDataFields::RetirePlanConfigPopup);
    connect(FdxbpmRetirePlanConfig, &QMenu::triggered, this, [this](QAction*) {
        if (FLockCount > 0)
            return;
        UpdateControls();
        if (OnDataChanged)
            OnDataChanged(this, true);
    });
    lgbRetirePlanConfig = new QToolButton;
    lgbRetirePlanConfig->setObjectName(QStringLiteral("lgbRetirePlanConfig") + aSuffix);
    lgbRetirePlanConfig->setText(QStringLiteral("..."));
    lgbRetirePlanConfig->setToolTip(QStringLiteral("Plan Configuration"));
    lgbRetirePlanConfig->setFixedSize(Scaled(24), Scaled(24));
    connect(lgbRetirePlanConfig, &QToolButton::clicked, this, [this] {
        if (OnPopupMenu) {
            RetirePlanConfigPopup();
            OnPopupMenu(FdxbpmRetirePlanConfig, lgbRetirePlanConfig);
            return;
        }
        FdxbpmRetirePlanConfig->popup(lgbRetirePlanConfig->mapToGlobal(QPoint(0, lgbRetirePlanConfig->height())));
    });
}

void TQGPersonDataFields::RetirePlanConfigPopup()
{
    const TPensionConfig& config = Config().Get<TPensionConfig>();
    const TDBAccount* db = FPerson.PensionActType() == pptDB ? FPerson.DBAct() : nullptr;
    const TDBPlan* plan = db ? db->DBPlan() : nullptr;
    const bool dbItems = plan && !config.QuickGapDBAlwaysShowAddFundsYOSPrompts && FShowDetailFields && plan->AllowAddFunds;
    for (QAction* a : {FdxbsDBConfig, FdxblbDBShowAddFunds, FdxblbDBShowAddYOSCrediting, FdxblbDBShowAddYOSQualifying})
        a->setVisible(dbItems);
    const bool cash = !config.QuickGapAlwaysShowCashActPayoutStartMethod && FPerson.PensionActType() == pptDC;
    FdxbsCashActConfig->setVisible(cash);
    FdxblbShowActStartPayout->setVisible(cash);
    PrepareQuestionItems();
}

int TQGPersonDataFields::CurrentAge() const
{
    if (!dteDOB->Date())
        return 0;
    // The age on the first day of next month.
    return AgeAtDate(DateTime::FromQDate(*dteDOB->Date()), LastDayOfMonth(Clock::Today()) + 1);
}

int TQGPersonDataFields::ValidSeparationAge(std::optional<double> aAge) const
{
    const int current = CurrentAge();
    int age = aAge ? static_cast<int>(std::lround(*aAge)) : current;
    age = std::max(age, current);
    return std::min(age, 85);
}

bool TQGPersonDataFields::DeferredRetireAvailable() const
{
    const TDBAccount* db = FPerson.PensionActType() == pptDB ? FPerson.DBAct() : nullptr;
    const TDBPlan* plan = db ? db->DBPlan() : nullptr;
    return plan && plan->DeferredRetire && plan->DeferredRetire->Allowed()
           && Config().Get<TPensionConfig>().QuickGapAllowDBDeferredRetire;
}

int TQGPersonDataFields::DeferredElection() const
{
    return DeferredRetireAvailable() ? QGDBChoice(icbDBDeferredRetireElection).value_or(0) : 0;
}

bool TQGPersonDataFields::DeferredEntryComplete() const
{
    const bool byAge = FDBDeferredRetireMethod == dbdrmAge;
    switch (DeferredElection()) {
    case 1: return byAge ? spnDBDeferredRetireSeparationAge->Value().has_value()
                         : dteDBDeferredRetireSeparationDate->Date().has_value();
    case 2: return byAge ? spnDBDeferredRetireStartAge->Value().has_value()
                         : dteDBDeferredRetireStartDate->Date().has_value();
    default: return true;
    }
}

void TQGPersonDataFields::UpdateBenefitStartTimes()
{
    const TDBAccount* db = FPerson.PensionActType() == pptDB ? FPerson.DBAct() : nullptr;
    const TDBPlan* plan = db ? db->DBPlan() : nullptr;
    const bool penalty = plan && plan->EarlyRetire && plan->EarlyRetire->Allowed
                         && (plan->EarlyRetire->EarlyPenalty.Count() > 0 || plan->EarlyRetire->YOSPenalties.Count() > 0);
    const int count = penalty ? 3 : 2;
    if (icbDBDeferredRetireBenefitStartTime->count() == count)
        return;
    const TQGLockCount lock(FLockCount);
    const int chosen = QGDBChoice(icbDBDeferredRetireBenefitStartTime).value_or(0);
    icbDBDeferredRetireBenefitStartTime->clear();
    for (int i = 0; i < count; ++i)
        icbDBDeferredRetireBenefitStartTime->addItem(DBDeferredBenefitStartText[i], i);
    // Without a penalised start a stored "Earliest with Penalty" becomes the earliest without one.
    icbDBDeferredRetireBenefitStartTime->setCurrentIndex(std::min(chosen, count - 1));
}

void TQGPersonDataFields::UpdateDBPrompts()
{
    const TPensionConfig& config = Config().Get<TPensionConfig>();
    const TDBAccount* db = FPerson.DBAct();
    const TDBPlan* plan = db ? db->DBPlan() : nullptr;
    lgbRetirePlanConfig->setVisible(plan && !config.QuickGapDBAlwaysShowAddFundsYOSPrompts && plan->AnyAllowAdd());
    liDBSpousesDOB->setVisible(!FHasSpouse);
    const bool always = config.QuickGapDBAlwaysShowAddFundsYOSPrompts;
    liDBAddFunds->setVisible(plan && (always || FdxblbDBShowAddFunds->isChecked()) && FShowDetailFields
                             && plan->AllowAddFunds);
    liDBAddYOSCrediting->setVisible(plan && (always || FdxblbDBShowAddYOSCrediting->isChecked()) && FShowDetailFields
                                    && plan->AllowAddCreditingYOS);
    liDBAddYOSQualifying->setVisible(plan && (always || FdxblbDBShowAddYOSQualifying->isChecked()) && FShowDetailFields
                                     && plan->AllowAddQualifyingYOS);
    UpdateBenefitStartTimes();
    const bool available = DeferredRetireAvailable();
    lgDBDeferredRetire->setVisible(available);
    if (!available)
        return;
    const int election = DeferredElection();
    lgDBDeferredRetire->setFlat(election == 0);
    lgDBDeferredRetire->setTitle(election == 0 ? QString() : QStringLiteral("Deferred Benefit"));
    liDBDeferredRetireElection->SetCaption(election == 0 ? QStringLiteral("Deferred Benefit Election")
                                                          : QStringLiteral("Election"));
    const TQGLockCount lock(FLockCount);
    const bool byAge = FDBDeferredRetireMethod == dbdrmAge;
    const std::optional<int> retireMonth = QGDBChoice(icbRetireMonth);
    auto ageDefaults = [&](TQGItem* aItem, TZARQNumberEdit* aAge, QComboBox* aMonth) {
        // The first time the item shows, an empty entry starts from the retirement age and month.
        if (aItem->isHidden() && !aAge->Value()) {
            aAge->SetValue(spnRetireAge->Value());
            aMonth->setCurrentIndex(aMonth->findData(retireMonth.value_or(1)));
        }
    };
    auto dateDefault = [&](TQGItem* aItem, TZARQDateEdit* aDate) {
        if (aItem->isHidden() && !aDate->Date())
            aDate->SetDate(DateTime::ToQDate(FPerson.RetireDate()));
        // A date entered by date falls on the last day of its month.
        if (aDate->Date()) {
            const QDate d = *aDate->Date();
            if (d.day() != d.daysInMonth())
                aDate->SetDate(QDate(d.year(), d.month(), d.daysInMonth()));
        }
    };
    const bool separateByAge = election == 1 && byAge;
    if (separateByAge)
        ageDefaults(liDBDeferredRetireSeparationAge, spnDBDeferredRetireSeparationAge, icbDBDeferredRetireSeparationMonth);
    liDBDeferredRetireSeparationAge->setVisible(separateByAge);
    liDBDeferredRetireSeparationMonth->setVisible(separateByAge);
    liDBDeferredRetireBenefitStartTime->setVisible(election == 1 && plan->DeferredRetire->UserSelectsCalcTimeForSeparationBefore);
    if (separateByAge) {
        const int current = CurrentAge();
        spnDBDeferredRetireSeparationAge->SetRange(std::min(current, 85), 85);
        const std::optional<double> age = spnDBDeferredRetireSeparationAge->Value();
        if (!age || *age < current)
            spnDBDeferredRetireSeparationAge->SetValue(ValidSeparationAge(age));
        if (icbDBDeferredRetireSeparationMonth->currentIndex() < 0)
            icbDBDeferredRetireSeparationMonth->setCurrentIndex(
                icbDBDeferredRetireSeparationMonth->findData(retireMonth.value_or(1)));
    }
    const bool separateByDate = election == 1 && !byAge;
    if (separateByDate)
        dateDefault(liDBDeferredRetireSeparationDate, dteDBDeferredRetireSeparationDate);
    liDBDeferredRetireSeparationDate->setVisible(separateByDate);
    const bool delayByAge = election == 2 && byAge;
    if (delayByAge)
        ageDefaults(liDBDeferredRetireStartAge, spnDBDeferredRetireStartAge, icbDBDeferredRetireStartMonth);
    liDBDeferredRetireStartAge->setVisible(delayByAge);
    liDBDeferredRetireStartMonth->setVisible(delayByAge);
    const bool delayByDate = election == 2 && !byAge;
    if (delayByDate)
        dateDefault(liDBDeferredRetireStartDate, dteDBDeferredRetireStartDate);
    liDBDeferredRetireStartDate->setVisible(delayByDate);
}

void TQGPersonDataFields::LoadDBFields()
{
    auto flag = [this](const char* aColumn, QAction* aItem) {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        aItem->setChecked(!f.IsNull() && f.AsBoolean());
        FLoaded[QString::fromLatin1(aColumn)] = aItem->isChecked() ? 1 : 0;
    };
    auto optionalInt = [this](const char* aColumn) -> std::optional<int> {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        FLoaded[QString::fromLatin1(aColumn)] = f.IsNull() ? QGDBNull : f.AsFloat();
        return f.IsNull() ? std::nullopt : std::optional<int>(f.AsInteger());
    };
    auto optionalDate = [this](const char* aColumn) -> std::optional<QDate> {
        const TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
        FLoaded[QString::fromLatin1(aColumn)] = f.IsNull() ? QGDBNull : std::trunc(f.AsDateTime());
        return f.IsNull() ? std::nullopt : std::optional<QDate>(DateTime::ToQDate(f.AsDateTime()));
    };
    auto month = [](QComboBox* aBox, std::optional<int> aValue) {
        aBox->setCurrentIndex(aValue ? aBox->findData(*aValue) : -1);
    };
    // Only a single person's column keeps the spouse's birth date.
    if (!FHasSpouse) {
        const std::optional<QDate> spouse = optionalDate("SpouseDOB");
        const bool valid = spouse && *spouse >= QGBirthDateMin() && *spouse <= QGBirthDateMax();
        dteDBSpousesDOB->SetDate(valid ? spouse : std::nullopt);
    }
    curDBAddYOSCrediting->SetValue(LoadNumber("DBAddYOS", 0));
    curDBAddYOSQualifying->SetValue(LoadNumber("DBAddYOSQualifying", 0));
    curDBAddFunds->SetValue(LoadNumber("DBAddFunds", 0));
    flag("DBShowAddFunds", FdxblbDBShowAddFunds);
    flag("DBShowAddYOS", FdxblbDBShowAddYOSCrediting);
    flag("DBShowAddYOSQualifying", FdxblbDBShowAddYOSQualifying);
    flag("DCShowPayouStartMethod", FdxblbShowActStartPayout);
    const int election = static_cast<int>(LoadNumber("DBDeferredRetire_ID", 0));
    icbDBDeferredRetireElection->setCurrentIndex(election >= 0 && election <= 2 ? election : 0);
    const int method = static_cast<int>(LoadNumber("DBDeferredMethod_ID", 0));
    FDBDeferredRetireMethod = method == int(dbdrmDate) ? dbdrmDate : dbdrmAge;
    FLoaded[QStringLiteral("DBDeferredMethod_ID")] = FDBDeferredRetireMethod;
    // The separation age shows as the analysis takes it; the row keeps its value until an edit.
    const std::optional<int> separation = optionalInt("DBSeparationAge");
    spnDBDeferredRetireSeparationAge->SetRange(0, 85);
    spnDBDeferredRetireSeparationAge->SetValue(separation ? std::optional<double>(ValidSeparationAge(*separation))
                                                          : std::nullopt);
    if (separation)
        FLoaded[QStringLiteral("DBSeparationAge")] = ValidSeparationAge(*separation);
    month(icbDBDeferredRetireSeparationMonth, optionalInt("DBSeparationMonth"));
    UpdateBenefitStartTimes();
    const int start = optionalInt("DBSeparationStartTime_ID").value_or(0);
    icbDBDeferredRetireBenefitStartTime->setCurrentIndex(
        std::clamp(start, 0, icbDBDeferredRetireBenefitStartTime->count() - 1));
    FLoaded[QStringLiteral("DBSeparationStartTime_ID")] = icbDBDeferredRetireBenefitStartTime->currentIndex();
    dteDBDeferredRetireSeparationDate->SetDate(optionalDate("DBSeparationDate"));
    const std::optional<int> delay = optionalInt("DBDelayAge");
    spnDBDeferredRetireStartAge->SetValue(delay ? std::optional<double>(*delay) : std::nullopt);
    month(icbDBDeferredRetireStartMonth, optionalInt("DBDelayMonth"));
    dteDBDeferredRetireStartDate->SetDate(optionalDate("DBDelayDate"));
    const int yosMethod = static_cast<int>(LoadNumber("PlanYOSMethod_ID", 0));
    (yosMethod == int(rymDateYOS) && PlanCountsYOS() ? FdxblbYOSMethodDateYOS : FdxblbYOSMethodDOEMethod)->setChecked(true);
    FLoaded[QStringLiteral("PlanYOSMethod_ID")] = YOSByDate() ? 1 : 0;
    curYOSThroughDate->SetValue(LoadNumber("PlanYOSThroughDate", 0));
    dteYOSDate->SetDate(optionalDate("PlanYOSDate"));
}

void TQGPersonDataFields::WriteOptionalInteger(const char* aColumn, std::optional<int> aValue)
{
    const double value = aValue ? *aValue : QGDBNull;
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && loaded->second == value)
        return;
    TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
    if (aValue)
        SetFieldInteger(f, *aValue);
    else
        ClearFieldValue(f);
    FLoaded[QString::fromLatin1(aColumn)] = value;
}

void TQGPersonDataFields::WriteOptionalDate(const char* aColumn, std::optional<QDate> aValue)
{
    const double value = aValue ? std::trunc(DateTime::FromQDate(*aValue)) : QGDBNull;
    const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
    if (loaded != FLoaded.end() && loaded->second == value)
        return;
    TFBField& f = FPersonDS.FieldByName(QString::fromLatin1(aColumn));
    if (aValue)
        SetFieldDate(f, value);
    else
        ClearFieldValue(f);
    FLoaded[QString::fromLatin1(aColumn)] = value;
}

void TQGPersonDataFields::SaveDBFields()
{
    if (!FHasSpouse) {
        const std::optional<QDate> spouse = dteDBSpousesDOB->Date();
        const bool valid = spouse && *spouse >= QGBirthDateMin() && *spouse <= QGBirthDateMax();
        WriteOptionalDate("SpouseDOB", valid ? spouse : std::nullopt);
    }
    WriteFloat("DBAddYOS", curDBAddYOSCrediting->Value().value_or(0));
    WriteFloat("DBAddYOSQualifying", curDBAddYOSQualifying->Value().value_or(0));
    WriteFloat("DBAddFunds", curDBAddFunds->Value().value_or(0));
    WriteBoolean("DBShowAddFunds", FdxblbDBShowAddFunds->isChecked());
    WriteBoolean("DBShowAddYOS", FdxblbDBShowAddYOSCrediting->isChecked());
    WriteBoolean("DBShowAddYOSQualifying", FdxblbDBShowAddYOSQualifying->isChecked());
    WriteBoolean("DCShowPayouStartMethod", FdxblbShowActStartPayout->isChecked());
    // A person without a deferred benefit on offer stores none; the choice shown is kept otherwise.
    if (FPerson.PensionActType() == pptDB)
        WriteInteger("DBDeferredRetire_ID", DeferredElection());
    WriteInteger("DBDeferredMethod_ID", FDBDeferredRetireMethod);
    auto age = [](const TZARQNumberEdit* aEditor) {
        const std::optional<double> v = aEditor->Value();
        return v ? std::optional<int>(static_cast<int>(std::lround(*v))) : std::nullopt;
    };
    WriteOptionalInteger("DBSeparationAge", age(spnDBDeferredRetireSeparationAge));
    // A stored month the list has not (the defaults' 0) shows empty and stays until a month is chosen.
    auto month = [this](const char* aColumn, const QComboBox* aBox) {
        const std::optional<int> chosen = QGDBChoice(aBox);
        const auto loaded = FLoaded.find(QString::fromLatin1(aColumn));
        if (!chosen && loaded != FLoaded.end() && loaded->second != QGDBNull && (loaded->second < 1 || loaded->second > 12))
            return;
        WriteOptionalInteger(aColumn, chosen);
    };
    month("DBSeparationMonth", icbDBDeferredRetireSeparationMonth);
    WriteInteger("DBSeparationStartTime_ID", QGDBChoice(icbDBDeferredRetireBenefitStartTime).value_or(0));
    WriteOptionalDate("DBSeparationDate", dteDBDeferredRetireSeparationDate->Date());
    WriteOptionalInteger("DBDelayAge", age(spnDBDeferredRetireStartAge));
    month("DBDelayMonth", icbDBDeferredRetireStartMonth);
    WriteOptionalDate("DBDelayDate", dteDBDeferredRetireStartDate->Date());
    WriteInteger("PlanYOSMethod_ID", YOSByDate() ? 1 : 0);
    WriteFloat("PlanYOSThroughDate", curYOSThroughDate->Value().value_or(0));
    WriteOptionalDate("PlanYOSDate", dteYOSDate->Date());
}

void TQGPersonDataFields::AssignDBPlan()
{
    // A single person's spouse's birth date serves the plan's survivor options.
    if (!FHasSpouse) {
        const std::optional<QDate> spouse = dteDBSpousesDOB->Date();
        if (spouse && *spouse >= QGBirthDateMin() && *spouse <= QGBirthDateMax())
            FPerson.SetSpousesDOB(DateTime::FromQDate(*spouse));
        else
            FPerson.InvalidateSpouseDOB();
    }
    FPerson.SetYOSMethod(YOSByDate() ? rymDateYOS : rymDOE);
    if (dteYOSDate->Date())
        FPerson.SetYOSDate(DateTime::FromQDate(*dteYOSDate->Date()));
    FPerson.SetYOSThroughDate(curYOSThroughDate->Value().value_or(0));
    TDBAccount* db = FPerson.PensionActType() == pptDB ? FPerson.DBAct() : nullptr;
    if (!db)
        return;
    db->SetAddCreditingYOS(liDBAddYOSCrediting->Shown() ? curDBAddYOSCrediting->Value().value_or(0) : 0);
    db->SetAddQualifyingYOS(liDBAddYOSQualifying->Shown() ? curDBAddYOSQualifying->Value().value_or(0) : 0);
    db->SetAddFunds(liDBAddFunds->Shown() ? GapMoney(curDBAddFunds->Value().value_or(0)) : Currency());
    TDBActDeferredRetireData& data = db->DeferredRetire().Data();
    if (DeferredEntryComplete()) {
        data.SetElection(DeferredElection());
        data.SetMethod(FDBDeferredRetireMethod);
        const bool byAge = FDBDeferredRetireMethod == dbdrmAge;
        if (byAge && data.Election() == 1) {
            const int age = ValidSeparationAge(spnDBDeferredRetireSeparationAge->Value());
            if (spnDBDeferredRetireSeparationAge->Value() != std::optional<double>(age)) {
                const TQGLockCount lock(FLockCount);
                spnDBDeferredRetireSeparationAge->SetValue(age);
            }
            data.SetSeparationStartAge(age);
            data.SetSeparationStartMonth(
                QGDBChoice(icbDBDeferredRetireSeparationMonth).value_or(QGDBChoice(icbRetireMonth).value_or(1)));
            if (db->DBPlan() && db->DBPlan()->DeferredRetire
                && db->DBPlan()->DeferredRetire->UserSelectsCalcTimeForSeparationBefore)
                data.SetBenefitStartTime(QGDBChoice(icbDBDeferredRetireBenefitStartTime).value_or(0));
        } else if (byAge && data.Election() == 2) {
            data.SetDelayStartAge(static_cast<int>(spnDBDeferredRetireStartAge->Value().value_or(0)));
            data.SetDelayStartMonth(QGDBChoice(icbDBDeferredRetireStartMonth).value_or(1));
        } else if (data.Election() == 1) {
            data.SetSeparationStartDate(DateTime::FromQDate(*dteDBDeferredRetireSeparationDate->Date()));
        } else if (data.Election() == 2) {
            data.SetDelayStartDate(DateTime::FromQDate(*dteDBDeferredRetireStartDate->Date()));
        }
    } else {
        // An entry with a missing age or date is no deferred benefit, whatever the election shows.
        data.SetElection(0);
    }
    AssignDBPayout(*db);
    const TFBField& fas = FPersonDS.FieldByName(QStringLiteral("DBFASMethod"));
    const int fasMethod = fas.IsNull() ? 0 : fas.AsInteger();
    db->SetFASMethod(TDBFASMethod(fasMethod >= 0 && fasMethod <= 2 ? fasMethod : 0));
    db->SetFASManual(GapMoney(FPersonDS.FieldByName(QStringLiteral("DBFASValue")).AsFloat()));
}

void TQGPersonDataFields::CreateYOSEditors(QFormLayout* aForm, const QString& aSuffix)
{
    auto* doe = new QWidget;
    doe->setObjectName(QStringLiteral("liDOE") + aSuffix);
    auto* row = new QHBoxLayout(doe);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(dteDOE, 1);
    FbtnDOE = new QToolButton(doe);
    FbtnDOE->setObjectName(QStringLiteral("btnDOE") + aSuffix);
    FbtnDOE->setArrowType(Qt::DownArrow);
    FbtnDOE->setFocusPolicy(Qt::NoFocus);
    row->addWidget(FbtnDOE);
    aForm->addRow(QStringLiteral("Date of Employment"), doe);

    lgYOSForDate = new QGroupBox(QStringLiteral("Years-of-Service (YOS) for Date"));
    lgYOSForDate->setObjectName(QStringLiteral("lgYOSForDate") + aSuffix);
    auto* yos = new QVBoxLayout(lgYOSForDate);
    curYOSThroughDate = new TZARQNumberEdit(TNumberEditKind::Currency);
    curYOSThroughDate->setObjectName(QStringLiteral("curYOSThroughDate") + aSuffix);
    curYOSThroughDate->SetRange(0, 99.99);
    curYOSThroughDate->SetDecimals(2);
    curYOSThroughDate->setFixedWidth(Scaled(45));
    auto* years = new TQGItem(lgYOSForDate, QStringLiteral("liYOSThroughDate") + aSuffix, QStringLiteral("# of YOS"), Scaled(90));
    years->Add(curYOSThroughDate);
    yos->addWidget(years);
    dteYOSDate = new TZARQDateEdit;
    dteYOSDate->setObjectName(QStringLiteral("dteYOSDate") + aSuffix);
    dteYOSDate->SetDateRange(QGServiceDateMin(), QGServiceDateMax());
    auto* date = new TQGItem(lgYOSForDate, QStringLiteral("liYOSDate") + aSuffix, QStringLiteral("Date YOS Completed"),
                             Scaled(90));
    date->Add(dteYOSDate);
    auto* dateButton = date->Add(new QToolButton(date));
    dateButton->setArrowType(Qt::DownArrow);
    dateButton->setFocusPolicy(Qt::NoFocus);
    yos->addWidget(date);
    aForm->addRow(lgYOSForDate);
    connect(curYOSThroughDate, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    connect(dteYOSDate, &TZARQDateEdit::DateChanged, this, &TQGPersonDataFields::Changed);

    FdxbpmDOEMenu = new QMenu(doe);
    FdxbpmDOEMenu->setObjectName(QStringLiteral("dxbpmDOEMenu") + aSuffix);
    FdxbpmDOEMenu->addSection(QStringLiteral("Years-of-Service Calc Method"));
    auto* methods = new QActionGroup(FdxbpmDOEMenu);
    auto method = [&](const char* aName, TRetireYOSMethod aMethod) {
        QAction* a = FdxbpmDOEMenu->addAction(QStringLiteral("&") + RetireYOSMethodText[aMethod]);
        a->setObjectName(QLatin1String(aName) + aSuffix);
        a->setCheckable(true);
        methods->addAction(a);
        return a;
    };
    FdxblbYOSMethodDOEMethod = method("dxblbYOSMethodDOEMethod", rymDOE);
    FdxblbYOSMethodDateYOS = method("dxblbYOSMethodDateYOS", rymDateYOS);
    FdxblbYOSMethodDOEMethod->setChecked(true);
    FdxbpmDOEMenu->addSeparator();
    FdxblbPlanHistory = FdxbpmDOEMenu->addAction(QStringLiteral("&Plan History..."));
    FdxblbPlanHistory->setObjectName(QStringLiteral("dxblbPlanHistory") + aSuffix);
    connect(FdxblbPlanHistory, &QAction::triggered, this, &TQGPersonDataFields::EditPlanHistory);
    connect(FdxbpmDOEMenu, &QMenu::aboutToShow, this, &TQGPersonDataFields::DOEMenuPopup);
    for (QAction* a : {FdxblbYOSMethodDOEMethod, FdxblbYOSMethodDateYOS})
        connect(a, &QAction::triggered, this, [this] {
            if (FLockCount > 0 || FPerson.PlanID() <= 0)
                return;
            if ((YOSByDate() ? rymDateYOS : rymDOE) == FPerson.YOSMethod())
                return;
            UpdateControls();
            if (OnDataChanged)
                OnDataChanged(this, true);
        });
    // A plan that counts service offers its menu; any other goes straight to the history.
    auto button = [this](QWidget* aUnder) {
        if (PlanCountsYOS())
            OpenDOEMenu(aUnder);
        else
            EditPlanHistory();
    };
    connect(FbtnDOE, &QToolButton::clicked, this, [button, this] { button(dteDOE); });
    connect(dateButton, &QToolButton::clicked, this, [button, this] { button(dteYOSDate); });
    dteDOE->installEventFilter(this);
    dteYOSDate->installEventFilter(this);

    lliDOEPlanWarning = new QLabel;
    lliDOEPlanWarning->setObjectName(QStringLiteral("lliDOEPlanWarning") + aSuffix);
    lliDOEPlanWarning->setWordWrap(true);
    lliDOEPlanWarning->setMinimumWidth(Scaled(200));
    aForm->addRow(lliDOEPlanWarning);
    lliDOEPlanWarning->hide();
}

void TQGPersonDataFields::OpenDOEMenu(QWidget* aUnder)
{
    DOEMenuPopup();
    if (OnPopupMenu)
        OnPopupMenu(FdxbpmDOEMenu, aUnder);
    else
        FdxbpmDOEMenu->popup(aUnder->mapToGlobal(QPoint(0, aUnder->height())));
}

bool TQGPersonDataFields::PlanCountsYOS() const
{
    switch (FPerson.PensionActType()) {
    case pptDB: return FPerson.DBAct() && FPerson.DBAct()->AllowDateYOSMethod();
    case pptDC: return FPerson.DCAct() != nullptr;
    default: return false;
    }
}

bool TQGPersonDataFields::YOSByDate() const { return PlanCountsYOS() && FdxblbYOSMethodDateYOS->isChecked(); }

void TQGPersonDataFields::DOEMenuPopup()
{
    const bool counts = PlanCountsYOS();
    for (QAction* a : {FdxblbYOSMethodDOEMethod, FdxblbYOSMethodDateYOS})
        a->setEnabled(counts);
    // A plan that stops counting years of service is back to the date of employment.
    if (!counts && FdxblbYOSMethodDateYOS->isChecked())
        FdxblbYOSMethodDOEMethod->setChecked(true);
}
