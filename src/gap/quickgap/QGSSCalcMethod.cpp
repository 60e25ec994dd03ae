#include "gap/quickgap/QGSSCalcMethod.h"

#include "model/socialsecurity/SocialSecurityTypes.h"
#include "ui/framework/Editors.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// A row of the popup indented like the layout's nested items.
QWidget* IndentedRow(QWidget* aParent, QVBoxLayout* aInto, int aIndent, const QString& aCaption, QWidget* aEditor)
{
    auto* row = new QWidget(aParent);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(aIndent, 0, 0, 0);
    if (!aCaption.isEmpty())
        h->addWidget(new QLabel(aCaption, row));
    aEditor->setParent(row);
    h->addWidget(aEditor);
    h->addStretch(1);
    aInto->addWidget(row);
    return row;
}

void SelectValue(QComboBox* aCombo, int aValue)
{
    aCombo->setCurrentIndex(aCombo->findData(aValue));
}

} // namespace

TfrmQGSSCalcMethod::TfrmQGSSCalcMethod(QWidget* aOwner) : TZARQBaseForm(aOwner, Qt::Tool | Qt::FramelessWindowHint)
{
    ++FLoading;
    auto* root = new QVBoxLayout(this);
    root->setSizeConstraint(QLayout::SetFixedSize);
    rbtnEnterTodaysValue = new QRadioButton(QStringLiteral("Enter in &Today's Value"), this);
    rbtnEnterRetireValue = new QRadioButton(QStringLiteral("Enter Value at &Retirement"), this);
    rbtnCalculate = new QRadioButton(QStringLiteral("&Calculate"), this);
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {rbtnEnterTodaysValue, rbtnEnterRetireValue, rbtnCalculate}) {
        group->addButton(b);
        root->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this] { Changed(true); });
    }
    rbtnCalculate->setChecked(true);

    chkIncludeSpousealSurvivorBenes = new QCheckBox(QStringLiteral("Include Survivor Benefits"));
    liIncludeSpousealSurvivorBenes = IndentedRow(this, root, 20, {}, chkIncludeSpousealSurvivorBenes);
    icbSSIncomeYears = new QComboBox;
    for (int y = SSIncomeYearsLow; y <= SSIncomeYearsHigh; ++y)
        icbSSIncomeYears->addItem(SSIncomeYearsText[y], y);
    liSSIncomeYears = IndentedRow(this, root, 20, QStringLiteral("Income years for Social Security"), icbSSIncomeYears);
    chkSSWEP = new QCheckBox(QStringLiteral("Subject to Windfall Elimination Provision"));
    liSSWEP = IndentedRow(this, root, 20, {}, chkSSWEP);
    icbSSSubstanialEarningYears = new QComboBox;
    for (int y = SSSubstantialEarningsYearsLow; y <= SSSubstantialEarningsYearsHigh; ++y)
        icbSSSubstanialEarningYears->addItem(SSSubstantialEarningsYearsText[y], y);
    liSSSubstanialEarningYears = IndentedRow(this, root, 40,
        QStringLiteral("Number of Years of Substantial Earnings at Retirement"), icbSSSubstanialEarningYears);
    spnSSPercentOfCalc = new TZARQNumberEdit(TNumberEditKind::Spin);
    spnSSPercentOfCalc->SetRange(0, 200);
    spnSSPercentOfCalc->SetValue(100);
    spnSSPercentOfCalc->setFixedWidth(ScaleByPPI(60));
    liSSPercent = IndentedRow(this, root, 20, QStringLiteral("Percent of Calculated Value"), spnSSPercentOfCalc);

    auto* cola = new QWidget(this);
    auto* colaRow = new QHBoxLayout(cola);
    colaRow->setContentsMargins(0, 0, 0, 0);
    chkHasMaxRetireCOLA = new QCheckBox(QStringLiteral("Has Maximum Retirement COLA:"), cola);
    curSSMaxCOLA = new TZARQNumberEdit(TNumberEditKind::Currency, cola);
    curSSMaxCOLA->SetDecimals(1);
    curSSMaxCOLA->SetRange(0, 9.99);
    curSSMaxCOLA->SetValue(0);
    curSSMaxCOLA->setFixedWidth(ScaleByPPI(60));
    colaRow->addWidget(chkHasMaxRetireCOLA);
    colaRow->addWidget(curSSMaxCOLA);
    colaRow->addStretch(1);
    root->addWidget(cola);

    spnPercentTaxable = new TZARQNumberEdit(TNumberEditKind::Spin);
    spnPercentTaxable->SetRange(0, MaxPercentTaxable);
    spnPercentTaxable->SetValue(MaxPercentTaxable);
    spnPercentTaxable->setFixedWidth(ScaleByPPI(60));
    liPercentTaxable = IndentedRow(this, root, 0, QStringLiteral("Percent Taxable"), spnPercentTaxable);

    chkUseMinimumRaise = new QCheckBox(QStringLiteral("Use a Minimum Annual Raise when\nCalculating Historical Earnings"));
    liUseMinimumRaise = IndentedRow(this, root, 0, {}, chkUseMinimumRaise);
    curMinimumRaise = new TZARQNumberEdit(TNumberEditKind::Currency);
    curMinimumRaise->SetDecimals(1);
    curMinimumRaise->SetRange(0, 9.9);
    curMinimumRaise->SetValue(0);
    curMinimumRaise->setFixedWidth(ScaleByPPI(60));
    liMinimumRaise = IndentedRow(this, root, 20, {}, curMinimumRaise);

    for (QCheckBox* c : {chkIncludeSpousealSurvivorBenes, chkSSWEP, chkHasMaxRetireCOLA, chkUseMinimumRaise})
        connect(c, &QCheckBox::toggled, this, [this] { Changed(false); });
    for (QComboBox* c : {icbSSIncomeYears, icbSSSubstanialEarningYears})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { Changed(false); });
    connect(spnPercentTaxable, &TZARQNumberEdit::ValueChanged, this, [this] {
        if (FLoading == 0)
            FPercentTaxableEdited = true;
    });
    for (TZARQNumberEdit* e : {spnSSPercentOfCalc, curSSMaxCOLA, spnPercentTaxable, curMinimumRaise})
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this] {
            if (FLoading == 0)
                Fire(OnDataChanged);
        });
    SetIncomeYearsID(SSIncomeYearsHigh);
    SetSubstantialEarningYearsID(SSSubstantialEarningsYearsHigh);
    EndUpdate();
}

void TfrmQGSSCalcMethod::EndUpdate()
{
    FLoading = FLoading > 0 ? FLoading - 1 : 0;
    if (FLoading == 0)
        ApplyEnabling();
}

void TfrmQGSSCalcMethod::Fire(const TNotify& aEvent)
{
    if (aEvent)
        aEvent(this);
}

void TfrmQGSSCalcMethod::Changed(bool aMethodChanged)
{
    if (FLoading > 0)
        return;
    if (aMethodChanged)
        Fire(OnValueMethodChanged);
    Fire(OnDataChanged);
    ApplyEnabling();
}

void TfrmQGSSCalcMethod::ApplyEnabling()
{
    liIncludeSpousealSurvivorBenes->setVisible(FHasSpouse);
    liPercentTaxable->setVisible(FShowTaxation);
    const bool calculate = ValueMethod() == ssvmCalculate;
    liSSIncomeYears->setEnabled(calculate);
    liSSWEP->setEnabled(calculate);
    liSSPercent->setEnabled(calculate);
    liSSSubstanialEarningYears->setEnabled(calculate && chkSSWEP->isChecked());
    liUseMinimumRaise->setVisible(calculate);
    liMinimumRaise->setVisible(calculate && chkUseMinimumRaise->isChecked());
    curSSMaxCOLA->setEnabled(chkHasMaxRetireCOLA->isChecked());
}

QRadioButton* TfrmQGSSCalcMethod::MethodButton(TSocialSecurityValueMethod aMethod) const
{
    switch (aMethod) {
    case ssvmManualToday: return rbtnEnterTodaysValue;
    case ssvmManualRetirement: return rbtnEnterRetireValue;
    default: return rbtnCalculate;
    }
}

TSocialSecurityValueMethod TfrmQGSSCalcMethod::ValueMethod() const
{
    if (rbtnEnterTodaysValue->isChecked())
        return ssvmManualToday;
    if (rbtnEnterRetireValue->isChecked())
        return ssvmManualRetirement;
    return ssvmCalculate;
}

void TfrmQGSSCalcMethod::SetValueMethod(TSocialSecurityValueMethod aValue)
{
    MethodButton(aValue)->setChecked(true);
    if (FLoading == 0)
        ApplyEnabling();
}

void TfrmQGSSCalcMethod::SetValueMethodID(int aValue)
{
    SetValueMethod(aValue >= ssvmCalculate && aValue <= ssvmManualToday ? static_cast<TSocialSecurityValueMethod>(aValue)
                                                                         : ssvmCalculate);
}

QString TfrmQGSSCalcMethod::ValueMethodText() const { return SocialSecurityValueMethodText[ValueMethod()]; }

bool TfrmQGSSCalcMethod::IncludeSurvivorBene() const { return chkIncludeSpousealSurvivorBenes->isChecked(); }
void TfrmQGSSCalcMethod::SetIncludeSurvivorBene(bool aValue) { chkIncludeSpousealSurvivorBenes->setChecked(aValue); }

int TfrmQGSSCalcMethod::IncomeYearsID() const { return icbSSIncomeYears->currentData().toInt(); }
void TfrmQGSSCalcMethod::SetIncomeYearsID(int aValue)
{
    SelectValue(icbSSIncomeYears, aValue >= SSIncomeYearsLow && aValue <= SSIncomeYearsHigh ? aValue : SSIncomeYearsHigh);
}

bool TfrmQGSSCalcMethod::SubjectToWEP() const { return chkSSWEP->isChecked(); }
void TfrmQGSSCalcMethod::SetSubjectToWEP(bool aValue) { chkSSWEP->setChecked(aValue); }

int TfrmQGSSCalcMethod::SubstantialEarningYearsID() const { return icbSSSubstanialEarningYears->currentData().toInt(); }
void TfrmQGSSCalcMethod::SetSubstantialEarningYearsID(int aValue)
{
    SelectValue(icbSSSubstanialEarningYears,
        aValue >= SSSubstantialEarningsYearsLow && aValue <= SSSubstantialEarningsYearsHigh ? aValue
                                                                                             : SSSubstantialEarningsYearsHigh);
}

int TfrmQGSSCalcMethod::CalculatedPercent() const
{
    return static_cast<int>(std::trunc(spnSSPercentOfCalc->Value().value_or(100)));
}
void TfrmQGSSCalcMethod::SetCalculatedPercent(int aValue) { spnSSPercentOfCalc->SetValue(aValue); }

bool TfrmQGSSCalcMethod::HasMaxRetireCOLA() const { return chkHasMaxRetireCOLA->isChecked(); }
void TfrmQGSSCalcMethod::SetHasMaxRetireCOLA(bool aValue) { chkHasMaxRetireCOLA->setChecked(aValue); }
double TfrmQGSSCalcMethod::MaxRetireCOLA() const { return curSSMaxCOLA->Value().value_or(0); }
void TfrmQGSSCalcMethod::SetMaxRetireCOLA(double aValue) { curSSMaxCOLA->SetValue(aValue); }

void TfrmQGSSCalcMethod::SetShowTaxation(bool aValue)
{
    FShowTaxation = aValue;
    liPercentTaxable->setVisible(aValue);
}

double TfrmQGSSCalcMethod::PercentTaxable() const { return spnPercentTaxable->Value().value_or(MaxPercentTaxable); }
void TfrmQGSSCalcMethod::SetPercentTaxable(double aValue)
{
    ++FLoading;
    spnPercentTaxable->SetValue(std::clamp(aValue, 0.0, MaxPercentTaxable));
    --FLoading;
    FPercentTaxableEdited = false;
}

bool TfrmQGSSCalcMethod::UseMinimumRaise() const { return chkUseMinimumRaise->isChecked(); }
void TfrmQGSSCalcMethod::SetUseMinimumRaise(bool aValue) { chkUseMinimumRaise->setChecked(aValue); }
double TfrmQGSSCalcMethod::MinimumAnnualRaise() const { return curMinimumRaise->Value().value_or(0); }
void TfrmQGSSCalcMethod::SetMinimumAnnualRaise(double aValue) { curMinimumRaise->SetValue(aValue); }

void TfrmQGSSCalcMethod::SetHasSpouse(bool aValue)
{
    if (aValue == FHasSpouse)
        return;
    FHasSpouse = aValue;
    if (FLoading == 0)
        ApplyEnabling();
}

int TfrmQGSSCalcMethod::RequiredWidth()
{
    ensurePolished();
    return sizeHint().width();
}

int TfrmQGSSCalcMethod::RequiredHeight()
{
    ensurePolished();
    return sizeHint().height();
}

void TfrmQGSSCalcMethod::keyPressEvent(QKeyEvent* aEvent)
{
    if (aEvent->key() == Qt::Key_Escape && aEvent->modifiers() == Qt::NoModifier && OnCloseUp) {
        OnCloseUp(this);
        aEvent->accept();
        return;
    }
    TZARQBaseForm::keyPressEvent(aEvent);
}
