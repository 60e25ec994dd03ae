#include "calculators/split_annuity/NTierRateWindows.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/split_annuity/NTierCalc.h"
#include "calculators/split_annuity/NTierRateCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QFormLayout* CaptionedForm()
{
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignLeft);
    return form;
}

QHBoxLayout* OkCancel(QWidget* aOwner, QPushButton*& aOK, QPushButton*& aCancel)
{
    auto* row = new QHBoxLayout;
    aOK = new QPushButton(QStringLiteral("&OK"), aOwner);
    aOK->setObjectName(QStringLiteral("btnOK"));
    aCancel = new QPushButton(QStringLiteral("Cancel"), aOwner);
    aCancel->setObjectName(QStringLiteral("btnCancel"));
    row->addStretch(1);
    row->addWidget(aOK);
    row->addWidget(aCancel);
    return row;
}

// A popup hides itself when it loses the focus; the answer is raised first,
// the window then closes once the event has been handled.
void WireButtons(QFrame* aWindow, QPushButton* aOK, QPushButton* aCancel, const std::function<void()>& aRaise)
{
    QObject::connect(aOK, &QPushButton::clicked, aWindow, [aWindow, aRaise] {
        aRaise();
        QTimer::singleShot(0, aWindow, &QWidget::hide);
    });
    QObject::connect(aCancel, &QPushButton::clicked, aWindow, &QWidget::hide);
}

} // namespace

void PopUpUnder(QWidget& aWindow, const QWidget& aEditor)
{
    aWindow.adjustSize();
    const QPoint bottomRight = aEditor.mapToGlobal(QPoint(aEditor.width(), aEditor.height()));
    QPoint topLeft(bottomRight.x() - aWindow.width(), bottomRight.y());
    if (const QScreen* screen = aEditor.screen()) {
        const QRect area = screen->availableGeometry();
        topLeft.setX(std::clamp(topLeft.x(), area.left(), std::max(area.left(), area.right() - aWindow.width())));
        topLeft.setY(std::clamp(topLeft.y(), area.top(), std::max(area.top(), area.bottom() - aWindow.height())));
    }
    aWindow.move(topLeft);
    aWindow.show();
    aWindow.raise();
    aWindow.activateWindow();
}

// --- Annuity rate

TfrmNTierCalcAnnuityRate::TfrmNTierCalcAnnuityRate(QWidget* aOwner) : QFrame(aOwner, Qt::Popup)
{
    setObjectName(QStringLiteral("TfrmNTierCalcAnnuityRate"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    QFormLayout* form = CaptionedForm();
    curInitialPrincipal = CalcMoneyEditor(this, "curInitialPrincipal", 99999999, 2);
    curMonthlyPayout = CalcMoneyEditor(this, "curMonthlyPayout", 9999999, 2);
    lliCacluatedRate = new QLabel(this);
    lliCacluatedRate->setObjectName(QStringLiteral("lliCacluatedRate"));
    form->addRow(QStringLiteral("Initial Principal"), curInitialPrincipal);
    form->addRow(QStringLiteral("Monthly Payout"), curMonthlyPayout);
    form->addRow(QStringLiteral("Calculated Annuity Rate"), lliCacluatedRate);
    layout->addLayout(form);
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    for (QDoubleSpinBox* e : {curInitialPrincipal, curMonthlyPayout})
        connect(e, &QDoubleSpinBox::editingFinished, this, &TfrmNTierCalcAnnuityRate::Calc);
    WireButtons(this, btnOK, btnCancel, [this] {
        if (OnCalcAnnuityRate)
            OnCalcAnnuityRate();
    });
    Calc();
}

void TfrmNTierCalcAnnuityRate::showEvent(QShowEvent* aEvent)
{
    QFrame::showEvent(aEvent);
    Calc();
}

void TfrmNTierCalcAnnuityRate::Calc()
{
    const std::optional<double> rate = NTierAnnuityRate(curInitialPrincipal->value(), curMonthlyPayout->value());
    FAnnuityRate = rate.value_or(0);
    lliCacluatedRate->setText(rate ? NTierFormat(QStringLiteral("%m"), {*rate}) : QStringLiteral("N/A"));
    btnOK->setEnabled(rate.has_value());
}

void TfrmNTierCalcAnnuityRate::LoadData(TMemIniFile& aIF)
{
    const QString section = QStringLiteral("CalcAnnuityRate");
    curInitialPrincipal->setValue(aIF.ReadFloat(section, QStringLiteral("Principal"), 0));
    curMonthlyPayout->setValue(aIF.ReadFloat(section, QStringLiteral("MonthlyPayment"), 0));
    Calc();
}

void TfrmNTierCalcAnnuityRate::SaveData(TMemIniFile& aIF) const
{
    const QString section = QStringLiteral("CalcAnnuityRate");
    aIF.WriteFloat(section, QStringLiteral("Principal"), curInitialPrincipal->value());
    aIF.WriteFloat(section, QStringLiteral("MonthlyPayment"), curMonthlyPayout->value());
}

// --- Interest rate

TfrmNTierCalcInterestRate::TfrmNTierCalcInterestRate(QWidget* aOwner) : QFrame(aOwner, Qt::Popup)
{
    setObjectName(QStringLiteral("TfrmNTierCalcInterestRate"));
    setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    FForm = CaptionedForm();
    curInitialPrincipal = CalcMoneyEditor(this, "curInitialPrincipal", 99999999, 2);
    curMonthlyPayout = CalcMoneyEditor(this, "curMonthlyPayout", 9999999, 2);
    curFinalValue = CalcMoneyEditor(this, "curFinalValue", 999999999, 2);
    grpFees = new QGroupBox(QStringLiteral("Calculate Interest Rate from Payment"), this);
    auto* fees = CaptionedForm();
    curPercentFee = CalcNumberEditor(grpFees, "curPercentFee", 10, 4, QStringLiteral(" %"));
    curDollarFee = CalcMoneyEditor(grpFees, "curDollarFee", 500, 2);
    fees->addRow(QStringLiteral("Annual Fee (%)"), curPercentFee);
    fees->addRow(QStringLiteral("Annual Fee ($)"), curDollarFee);
    grpFees->setLayout(fees);
    lliCacluatedRate = new QLabel(this);
    lliCacluatedRate->setObjectName(QStringLiteral("lliCacluatedRate"));
    lliNumYears = new QLabel(this);
    lliNumYears->setObjectName(QStringLiteral("lliNumYears"));
    FForm->addRow(QStringLiteral("Initial Principal"), curInitialPrincipal);
    FForm->addRow(QStringLiteral("Monthly Payout"), curMonthlyPayout);
    FForm->addRow(grpFees);
    FForm->addRow(QStringLiteral("Final Value"), curFinalValue);
    FForm->addRow(QStringLiteral("Calculated Interest Rate"), lliCacluatedRate);
    FForm->addRow(QStringLiteral("Number of Years"), lliNumYears);
    layout->addLayout(FForm);
    layout->addLayout(OkCancel(this, btnOK, btnCancel));
    for (QDoubleSpinBox* e : {curInitialPrincipal, curMonthlyPayout, curPercentFee, curDollarFee, curFinalValue})
        connect(e, &QDoubleSpinBox::editingFinished, this, &TfrmNTierCalcInterestRate::Calc);
    WireButtons(this, btnOK, btnCancel, [this] {
        if (OnCalcInterestRate)
            OnCalcInterestRate();
    });
    SetYears(5);
    UpdateRows();
}

void TfrmNTierCalcInterestRate::showEvent(QShowEvent* aEvent)
{
    QFrame::showEvent(aEvent);
    Calc();
}

void TfrmNTierCalcInterestRate::SetYears(int aYears)
{
    FYears = aYears;
    lliNumYears->setText(QString::number(aYears));
    Calc();
}

double TfrmNTierCalcInterestRate::DollarFee() const { return curDollarFee->value(); }
void TfrmNTierCalcInterestRate::SetDollarFee(double aValue) { curDollarFee->setValue(aValue); }
double TfrmNTierCalcInterestRate::PercentFee() const { return curPercentFee->value(); }
void TfrmNTierCalcInterestRate::SetPercentFee(double aValue) { curPercentFee->setValue(aValue); }

void TfrmNTierCalcInterestRate::SetHasFinalValue(bool aValue)
{
    FHasFinalValue = aValue;
    UpdateRows();
}

void TfrmNTierCalcInterestRate::SetHasMonthlyPayment(bool aValue)
{
    FHasMonthlyPayment = aValue;
    UpdateRows();
}

void TfrmNTierCalcInterestRate::UpdateRows()
{
    FForm->setRowVisible(curMonthlyPayout, FHasMonthlyPayment);
    FForm->setRowVisible(curFinalValue, FHasFinalValue);
}

void TfrmNTierCalcInterestRate::Calc()
{
    TNTierInterestRateInputs in;
    in.Principal = curInitialPrincipal->value();
    in.HasMonthlyPayment = FHasMonthlyPayment;
    in.MonthlyPayment = curMonthlyPayout->value();
    in.HasFinalValue = FHasFinalValue;
    in.FinalValue = curFinalValue->value();
    in.Years = FYears;
    in.PercentFee = curPercentFee->value();
    in.DollarFee = curDollarFee->value();
    const std::optional<double> rate = NTierInterestRate(in);
    FInterestRate = rate.value_or(0);
    lliCacluatedRate->setText(rate ? Format(QStringLiteral("%.4f%%"), {*rate}) : QStringLiteral("N/A"));
    btnOK->setEnabled(rate.has_value() && *rate > 0);
}

void TfrmNTierCalcInterestRate::LoadData(TMemIniFile& aIF)
{
    const QString section = QStringLiteral("CalcInterestRate");
    curInitialPrincipal->setValue(aIF.ReadFloat(section, QStringLiteral("Principal"), 0));
    curMonthlyPayout->setValue(aIF.ReadFloat(section, QStringLiteral("MonthlyPayment"), 0));
    Calc();
}

void TfrmNTierCalcInterestRate::SaveData(TMemIniFile& aIF) const
{
    const QString section = QStringLiteral("CalcInterestRate");
    aIF.WriteFloat(section, QStringLiteral("Principal"), curInitialPrincipal->value());
    aIF.WriteFloat(section, QStringLiteral("MonthlyPayment"), curMonthlyPayout->value());
}
