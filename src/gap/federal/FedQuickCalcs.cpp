#include "gap/federal/FedQuickCalcs.h"

#include "database/master/dmMaster.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Clock.h"
#include "model/federal/CSRSOffset.h"
#include "model/federal/FedClass.h"
#include "model/federal/FedYosCalc.h"
#include "model/federal/FederalAccount.h"
#include "platform/firebird/FBDataSet.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace {

QLabel* QuickValueLabel(QWidget* aParent, const char* aName)
{
    auto* l = new QLabel(aParent);
    l->setObjectName(QLatin1String(aName));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QString QuickMoney(Currency aValue) { return QStringLiteral("$") + QLocale().toString(std::round(aValue.ToDouble()), 'f', 0); }

QDoubleSpinBox* QuickMoneyEdit(QWidget* aParent, const char* aName)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setObjectName(QLatin1String(aName));
    e->setRange(0, 99999);
    e->setDecimals(2);
    e->setPrefix(QStringLiteral("$"));
    e->setGroupSeparatorShown(true);
    return e;
}

TFBDataSet* PersonRowOf(TClientSpouse aCS)
{
    if (!dmMasterAssigned())
        return nullptr;
    TFBDataSet& ds = dmMaster().GetCSDataset(aCS);
    return ds.Active() && !ds.IsEmpty() ? &ds : nullptr;
}

bool EscapeCloses(QWidget* aWindow, QKeyEvent* aEvent)
{
    if (aEvent->key() != Qt::Key_Escape || aEvent->modifiers() != Qt::NoModifier)
        return false;
    QTimer::singleShot(0, aWindow, &QWidget::close);
    return true;
}

} // namespace

// --- CSRS Offset

TfrmCSRSOffsetCalc::TfrmCSRSOffsetCalc(QWidget* aOwner, TRetirePerson& aPerson, TClientSpouse aCS)
    : QWidget(aOwner, Qt::Tool), FPerson(aPerson), FCS(aCS), FLinks([this] { return Row(); }),
      FDates([this] { return Row(); })
{
    ++FLoading;
    setObjectName(QStringLiteral("frmCSRSOffsetCalc"));
    setWindowTitle(QStringLiteral("CSRS Offset Calculation"));
    auto* v = new QVBoxLayout(this);
    auto* inputs = new QWidget(this);
    FForm = new QFormLayout(inputs);
    FOffsetDate = TNullableDates::NewEditor(inputs, "dbdtCSRSOffsetDate", QDate(1950, 1, 1), QDate(2999, 12, 31));
    FSS62 = QuickMoneyEdit(inputs, "dbcurCSRSOffset62SS");
    FSS62Without = QuickMoneyEdit(inputs, "dbcurCSRSOffset62OffsetSS");
    FCustomInflation = new QCheckBox(QStringLiteral("Override internal Social Security inflation"), inputs);
    FCustomInflation->setObjectName(QStringLiteral("dbchkCSRSOffsetCustomSSInflation"));
    FInflation = new QDoubleSpinBox(inputs);
    FInflation->setObjectName(QStringLiteral("dbcurCSRSOffsetSSInflation"));
    FInflation->setRange(0, 10);
    FInflation->setDecimals(2);
    FInflation->setSuffix(QStringLiteral("%"));
    FForm->addRow(QStringLiteral("Start Date of Offset Employment:"), FOffsetDate);
    FForm->addRow(QStringLiteral("Projected Monthly Social Security at Age 62:"), FSS62);
    FForm->addRow(QStringLiteral("Social Security at Age 62 Without Offset Service:"), FSS62Without);
    FForm->addRow(FCustomInflation);
    FForm->addRow(QStringLiteral("COLA for Social Security Starting at Age 62:"), FInflation);
    v->addWidget(inputs);

    auto bold = [](QGroupBox* aGroup) {
        QFont f = aGroup->font();
        f.setBold(true);
        aGroup->setFont(f);
    };
    auto* method1 = new QGroupBox(QStringLiteral("Method 1"), this);
    bold(method1);
    auto* m1 = new QFormLayout(method1);
    m1->addRow(QStringLiteral("Social Security at Age 62:"), QuickValueLabel(method1, "lblM1SS62"));
    m1->addRow(QStringLiteral("Less Social Security Without Offset Service:"), QuickValueLabel(method1, "lblM1SSWithout"));
    m1->addRow(QStringLiteral("Method 1 Result:"), QuickValueLabel(method1, "lblMethod1"));
    v->addWidget(method1);
    auto* method2 = new QGroupBox(QStringLiteral("Method 2"), this);
    bold(method2);
    auto* m2 = new QFormLayout(method2);
    m2->addRow(QStringLiteral("Social Security at Age 62:"), QuickValueLabel(method2, "lblM2SS62"));
    m2->addRow(QStringLiteral("Years of Offset Service:"), QuickValueLabel(method2, "lblOffsetYears"));
    m2->addRow(QStringLiteral("Divided by:"), QuickValueLabel(method2, "lblDivisor"));
    m2->addRow(QStringLiteral("Method 2 Result:"), QuickValueLabel(method2, "lblMethod2"));
    v->addWidget(method2);
    auto* result = new QGroupBox(QStringLiteral("CSRS Offset Value"), this);
    bold(result);
    auto* r = new QFormLayout(result);
    r->addRow(QStringLiteral("Lesser of Method 1 and Method 2:"), QuickValueLabel(result, "lblOffsetValue"));
    v->addWidget(result);

    FLinks.Add(FSS62, QStringLiteral("CSRSOffset62SS"));
    FLinks.Add(FSS62Without, QStringLiteral("CSRSOffset62OffsetSS"));
    FLinks.Add(FCustomInflation, QStringLiteral("CSRSOffsetCustomSSInflation"));
    FLinks.Add(FInflation, QStringLiteral("CSRSOffsetSSInflation"));
    FDates.Add(FOffsetDate, QStringLiteral("CSRSOffsetDate"));
    FDates.IsLoading = [this] { return FLoading > 0; };
    FDates.OnUserEdit = [this](QDateEdit*) { UpdateResults(); };
    FLinks.OnUserEdit = [this](QWidget* aEditor) {
        if (aEditor == FCustomInflation)
            UpdateControlState();
        UpdateResults();
    };
    FLinks.Load();
    FDates.Load();
    --FLoading;
}

TFBDataSet* TfrmCSRSOffsetCalc::Row() const { return PersonRowOf(FCS); }

TFederalAccount* TfrmCSRSOffsetCalc::FedAccount() const
{
    return FPerson.PensionActType() == pptDB ? dynamic_cast<TFederalAccount*>(FPerson.PlanAccount()) : nullptr;
}

QLabel* TfrmCSRSOffsetCalc::ValueLabel(const char* aName) const { return findChild<QLabel*>(QLatin1String(aName)); }

void TfrmCSRSOffsetCalc::AssignCalcValues()
{
    TFederalAccount* fed = FedAccount();
    if (!fed)
        return;
    // The offset is worked out whenever it is read: the values go in as they are.
    TCSRSOffset& o = fed->CSRSOffset();
    o.OffsetDate = std::floor(TNullableDates::Value(FOffsetDate));
    o.SSAge62 = Currency(std::round(FSS62->value() * 10000.0) / 10000.0);
    o.OffsetSSAge62 = Currency(std::round(FSS62Without->value() * 10000.0) / 10000.0);
    o.UseCustomInflation = FCustomInflation->isChecked();
    o.SSCustomInflation = FInflation->value();
}

void TfrmCSRSOffsetCalc::UpdateControlState()
{
    FInflation->setEnabled(FCustomInflation->isChecked());
    const TDateTime doe = std::floor(FPerson.DOE());
    if (doe > 0) {
        TNullableDates::SetRange(FOffsetDate, DateTime::ToQDate(doe), DateTime::ToQDate(Clock::Today()));
        const TDateTime shown = TNullableDates::Value(FOffsetDate);
        if (shown > 0 && shown < doe)
            TNullableDates::SetValue(FOffsetDate, doe);
    }
}

void TfrmCSRSOffsetCalc::UpdateResults()
{
    TFederalAccount* fed = FedAccount();
    const char* const names[] = {"lblM1SS62", "lblM1SSWithout", "lblMethod1", "lblM2SS62",
                                 "lblOffsetYears", "lblDivisor", "lblMethod2", "lblOffsetValue"};
    if (!fed || FPerson.PlanID() != CSRS_OFFSET_ID) {
        for (const char* n : names)
            if (QLabel* l = ValueLabel(n))
                l->setText(QStringLiteral("N/A"));
        return;
    }
    AssignCalcValues();
    const TCSRSOffset& o = fed->CSRSOffset();
    ValueLabel("lblM1SS62")->setText(QuickMoney(o.SSAge62));
    ValueLabel("lblM2SS62")->setText(QuickMoney(o.SSAge62));
    ValueLabel("lblM1SSWithout")->setText(QuickMoney(o.OffsetSSAge62));
    ValueLabel("lblMethod1")->setText(QuickMoney(o.Method1Result()));
    ValueLabel("lblMethod2")->setText(QuickMoney(o.Method2Result()));
    ValueLabel("lblOffsetValue")->setText(QuickMoney(o.OffsetValue()));
    ValueLabel("lblOffsetYears")->setText(QString::number(o.OffsetSSYears()));
    ValueLabel("lblDivisor")->setText(QStringLiteral("40"));
    if (OnUpdateValues)
        OnUpdateValues();
}

void TfrmCSRSOffsetCalc::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    UpdateControlState();
    UpdateResults();
}

void TfrmCSRSOffsetCalc::keyPressEvent(QKeyEvent* aEvent)
{
    if (!EscapeCloses(this, aEvent))
        QWidget::keyPressEvent(aEvent);
}

// --- unused sick leave

TFederalAddFundsQuickCalc::TFederalAddFundsQuickCalc(QWidget* aOwner, TClientSpouse aCS)
    : QWidget(aOwner, Qt::Popup), FCS(aCS), FLinks([this] { return Row(); })
{
    ++FLoading;
    setObjectName(QStringLiteral("frmFedSickLeave"));
    auto* v = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Unused Sick Leave at Retirement Calculator"), this);
    auto* form = new QFormLayout(group);
    FPostal = new QCheckBox(QStringLiteral("CSRS participant is a VA employee or postal worker"), group);
    FPostal->setObjectName(QStringLiteral("dbchkFedIsVAorPostalWorker"));
    FHoursPerPeriod = new QDoubleSpinBox(group);
    FHoursPerPeriod->setObjectName(QStringLiteral("dbcurCSRSSickHoursPerWeek"));
    FHoursPerPeriod->setRange(0, 80);
    FHoursPerPeriod->setDecimals(2);
    FHoursSaved = new QSpinBox(group);
    FHoursSaved->setObjectName(QStringLiteral("dbseCSRSSickAccumHours"));
    FHoursSaved->setRange(0, 10000);
    form->addRow(FPostal);
    form->addRow(QStringLiteral("Average Hours Saved Bi-Weekly until Retirement:"), FHoursPerPeriod);
    form->addRow(QStringLiteral("Current Accumulated Sick Leave Hours Saved to Date:"), FHoursSaved);
    form->addRow(QStringLiteral("Number of Two-Week Periods Until Retirement:"), QuickValueLabel(group, "lblBiWeeks"));
    form->addRow(QStringLiteral("Hours to be Credited Between Now and Retirement:"), QuickValueLabel(group, "lblHoursSaved"));
    form->addRow(QStringLiteral("Estimated Sick Leave Hours at Retirement:"), QuickValueLabel(group, "lblTotalHours"));
    form->addRow(QStringLiteral("Hours per Year:"), QuickValueLabel(group, "lblHoursPerYear"));
    form->addRow(QStringLiteral("Additional Sick Leave Time at Retirement:"), QuickValueLabel(group, "lblSickTime"));
    v->addWidget(group);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    v->addWidget(close, 0, Qt::AlignRight);
    FLinks.Add(FPostal, QStringLiteral("FedIsVAorPostalWorker"));
    FLinks.Add(FHoursPerPeriod, QStringLiteral("CSRSSickHoursPerWeek"));
    FLinks.Add(FHoursSaved, QStringLiteral("CSRSSickAccumHours"));
    FLinks.OnUserEdit = [this](QWidget*) { UpdateResults(); };
    FLinks.Load();
    --FLoading;
}

TFBDataSet* TFederalAddFundsQuickCalc::Row() const { return PersonRowOf(FCS); }

QLabel* TFederalAddFundsQuickCalc::ValueLabel(const char* aName) const
{
    return findChild<QLabel*>(QLatin1String(aName));
}

void TFederalAddFundsQuickCalc::AssignCalcValues()
{
    if (!FFedAct)
        return;
    TFedSickLeave& s = FFedAct->SickLeave();
    s.SetIsPostalEmployee(FPostal->isChecked());
    s.SetHoursPerWeek(FHoursPerPeriod->value());
    s.SetCurrentHoursSaved(FHoursSaved->value());
}

void TFederalAddFundsQuickCalc::UpdateResults()
{
    if (!FFedAct)
        return;
    AssignCalcValues();
    const TFedSickLeave& s = FFedAct->SickLeave();
    const QLocale locale;
    ValueLabel("lblBiWeeks")->setText(locale.toString(s.BiWeeksUntilRetire()));
    ValueLabel("lblHoursSaved")->setText(locale.toString(s.HoursSavedAtRetire()));
    ValueLabel("lblTotalHours")->setText(locale.toString(s.TotalRetireHours()));
    ValueLabel("lblHoursPerYear")->setText(locale.toString(s.HoursPerYear()));
    ValueLabel("lblSickTime")->setText(FedDurationToStr(s.RetireSickTime(), true));
}

void TFederalAddFundsQuickCalc::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    // The VA and postal rule is a CSRS one.
    FPostal->setVisible(!(FFedAct && FFedAct->IsFERS()));
    UpdateResults();
}

void TFederalAddFundsQuickCalc::keyPressEvent(QKeyEvent* aEvent)
{
    if (!EscapeCloses(this, aEvent))
        QWidget::keyPressEvent(aEvent);
}
