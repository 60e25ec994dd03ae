#include "gap/quickgap/QGPersonDataFields.h"

#include "database/access/FieldSetters.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/PensionPlanData.h"
#include "platform/firebird/FBDataSet.h"
#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLocale>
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

TQGPersonDataFields::TQGPersonDataFields(QWidget* aParentGroup, TFBDataSet& aPersonDS, TRetirePerson& aPerson)
    : QObject(aParentGroup), FPersonDS(aPersonDS), FPerson(aPerson)
{
    ++FLockCount;
    auto* form = new QFormLayout(aParentGroup);
    spnPaychecksPerYear = NumberEdit(TNumberEditKind::Spin, 1, 52, 0);
    curPaycheckIncome = NumberEdit(TNumberEditKind::Currency, 0, 9999999, 2);
    curAvgRaise = NumberEdit(TNumberEditKind::Currency, 0, 20, 2);
    dteDOB = new TZARQDateEdit;
    // Birth dates up to 2007-01-01 (an adult today); employment dates through 2050.
    dteDOB->SetDateRange(QDate(1920, 1, 1), QDate(2007, 1, 1));
    dteDOE = new TZARQDateEdit;
    dteDOE->SetDateRange(QDate(1950, 1, 1), QDate(2050, 12, 31));
    spnRetireAge = NumberEdit(TNumberEditKind::Spin, 40, 85, 0);
    icbRetireMonth = new QComboBox;
    const QLocale english(QLocale::English);
    for (int m = 1; m <= 12; ++m)
        icbRetireMonth->addItem(english.standaloneMonthName(m), m);
    icbRetirePlan = new QComboBox;
    curDCPreTaxActBalance = NumberEdit(TNumberEditKind::Currency, 0, 99999999, 0);
    form->addRow(QStringLiteral("Paychecks per Year"), spnPaychecksPerYear);
    form->addRow(QStringLiteral("Paycheck"), curPaycheckIncome);
    form->addRow(QStringLiteral("Average Raise"), curAvgRaise);
    form->addRow(QStringLiteral("Date of Birth"), dteDOB);
    form->addRow(QStringLiteral("Date of Employment"), dteDOE);
    form->addRow(QStringLiteral("Retirement Age"), spnRetireAge);
    form->addRow(QStringLiteral("Retirement Month"), icbRetireMonth);
    form->addRow(QStringLiteral("Retirement Plan"), icbRetirePlan);
    form->addRow(QStringLiteral("Account Balance"), curDCPreTaxActBalance);
    FfrmQGRaiseCheckNo = new TfrmQGRaiseCheckNo(aParentGroup);

    for (TZARQNumberEdit* e : {spnPaychecksPerYear, curPaycheckIncome, curAvgRaise, spnRetireAge, curDCPreTaxActBalance})
        connect(e, &TZARQNumberEdit::ValueChanged, this, &TQGPersonDataFields::Changed);
    for (TZARQDateEdit* e : {dteDOB, dteDOE})
        connect(e, &TZARQDateEdit::DateChanged, this, &TQGPersonDataFields::Changed);
    for (QComboBox* c : {icbRetireMonth, icbRetirePlan})
        connect(c, &QComboBox::activated, this, &TQGPersonDataFields::Changed);
    HookEditorValidation(aParentGroup);
    --FLockCount;
}

TQGPersonDataFields::~TQGPersonDataFields() = default;

void TQGPersonDataFields::SetPlans(const std::vector<std::pair<int, QString>>& aPlans)
{
    const int current = PlanID();
    icbRetirePlan->clear();
    for (const auto& [id, name] : aPlans)
        icbRetirePlan->addItem(name, id);
    icbRetirePlan->setCurrentIndex(icbRetirePlan->findData(current));
}

int TQGPersonDataFields::PlanID() const
{
    return icbRetirePlan->currentIndex() < 0 ? 0 : icbRetirePlan->currentData().toInt();
}

void TQGPersonDataFields::Changed()
{
    if (FLockCount == 0 && OnDataChanged)
        OnDataChanged(this, false);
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
    const int stored = static_cast<int>(number("PensionPlan_ID", 0));
    // A stored plan the list leaves out (hidden by the plan settings) is still the person's plan.
    if (stored > 0 && icbRetirePlan->findData(stored) < 0 && PensionPlanIdExists(stored, false))
        icbRetirePlan->addItem(PensionPlanName(stored), stored);
    icbRetirePlan->setCurrentIndex(icbRetirePlan->findData(stored));
    FLoaded[QStringLiteral("PensionPlan_ID")] = PlanID();
    curDCPreTaxActBalance->SetValue(number("DCBalance", 0));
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
    WriteInteger("PensionPlan_ID", PlanID());
    WriteFloat("DCBalance", curDCPreTaxActBalance->Value().value_or(0));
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
    if (FPerson.PlanID() != PlanID())
        FPerson.SetPlanID(PlanID());
    if (TDCAccount* dc = FPerson.DCAct())
        dc->SetActBalance(Currency(curDCPreTaxActBalance->Value().value_or(0)));
}
