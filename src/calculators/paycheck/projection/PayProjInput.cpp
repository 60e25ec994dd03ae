#include "calculators/paycheck/projection/PayProjInput.h"

#include "calculators/paycheck/projection/PayProjQuickChange.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Currency.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "ui/framework/Editors.h"

#include <QComboBox>
#include <QLocale>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

TframePayProjInput::TframePayProjInput(QWidget* aOwner, TdmPayCalc* aDMPayCalc) : TframePayProjBase(aOwner, aDMPayCalc)
{
    setObjectName(QStringLiteral("framePayProjInput"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(6, 6, 6, 6);
    auto* form = new QFormLayout;
    root->addLayout(form);
    cbScenario = new QComboBox(this);
    cbScenario->setObjectName(QStringLiteral("cbScenario"));
    form->addRow(QStringLiteral("Paycheck"), cbScenario);
    const auto number = [this](const char* aName, double aMin, double aMax, int aDecimals) {
        auto* e = new TZARQNumberEdit(TNumberEditKind::Spin, this);
        e->setObjectName(QLatin1String(aName));
        e->SetRange(aMin, aMax);
        e->SetDecimals(aDecimals);
        connect(e, &TZARQNumberEdit::ValueChanged, this, [this] { EditorChanged(); });
        return e;
    };
    edtRetireAge = number("edtRetireAge", 40, 85, 0);
    edtRaises = number("edtRaises", 0, 20, 2);
    edtDCBalance = number("edtDCBalance", 0, 99999999, 2);
    edtRothBalance = number("edtRothBalance", 0, 99999999, 2);
    edt457Balance = number("edt457Balance", 0, 99999999, 2);
    edtAccumROR = number("edtAccumROR", -20, 30, 2);
    edtPayoutROR = number("edtPayoutROR", -20, 30, 2);
    form->addRow(QStringLiteral("Retirement Age"), edtRetireAge);
    form->addRow(QStringLiteral("Annual Raises %"), edtRaises);
    form->addRow(QStringLiteral("Current Balance"), edtDCBalance);
    lblRothBalance = new QLabel(QStringLiteral("Roth Balance"), this);
    form->addRow(lblRothBalance, edtRothBalance);
    lbl457Balance = new QLabel(QStringLiteral("457 Balance"), this);
    form->addRow(lbl457Balance, edt457Balance);
    form->addRow(QStringLiteral("Growth Rate %"), edtAccumROR);
    form->addRow(QStringLiteral("Payout Rate %"), edtPayoutROR);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    root->addWidget(lblTotal);
    root->addStretch(1);
    FillScenarios();
    connect(cbScenario, &QComboBox::activated, this, [this] {
        const auto it = static_cast<TPaycheckIllustrationType>(cbScenario->currentData().toInt());
        if (it == FActiveScenario)
            return;
        SetActiveScenario(it);
        if (OnActiveScenarioChanged)
            OnActiveScenarioChanged();
        EditorChanged();
    });
}

void TframePayProjInput::FillScenarios()
{
    const QSignalBlocker block(cbScenario);
    cbScenario->clear();
    cbScenario->addItem(QStringLiteral("Current Paycheck"), int(pitCurrent));
    cbScenario->addItem(QStringLiteral("Maximum Contribution"), int(pitMaximum));
    cbScenario->addItem(QStringLiteral("Proposed Paycheck #1"), int(pitProposed1));
    cbScenario->addItem(QStringLiteral("Proposed Paycheck #2"), int(pitProposed2));
    if (FAllow1040Scenarios) {
        cbScenario->addItem(QStringLiteral("1040 Whole Year"), int(pitWholeYear));
        cbScenario->addItem(QStringLiteral("1040 Partial Year"), int(pitPartialYear));
    }
    cbScenario->setCurrentIndex(std::max(0, cbScenario->findData(int(FActiveScenario))));
}

void TframePayProjInput::SetAllow1040Scenarios(bool aValue)
{
    if (aValue == FAllow1040Scenarios)
        return;
    FAllow1040Scenarios = aValue;
    FillScenarios();
}

void TframePayProjInput::ActiveScenarioInitialized()
{
    ActiveScenarioChanged();
}

void TframePayProjInput::ActiveScenarioChanged()
{
    {
        const QSignalBlocker block(cbScenario);
        const int i = cbScenario->findData(int(FActiveScenario));
        if (i >= 0)
            cbScenario->setCurrentIndex(i);
    }
    // The slider bar works the paycheck shown here.
    if (FQuickChange) {
        FQuickChange->SetPaycheck(&GetActivePaycheck());
        FQuickChange->SetActiveScenario(FActiveScenario);
        FQuickChange->UpdateDisplay();
    }
}

void TframePayProjInput::SetQuickChangeToolbar(TframePayProjQuickChange* aValue)
{
    FQuickChange = aValue;
    if (FQuickChange)
        FQuickChange->OnDataChanged = [this](QObject*) { ApplyQuickChange(); };
}

void TframePayProjInput::ApplyQuickChange()
{
    if (!FQuickChange || Loading())
        return;
    TPaycheck& p = GetActivePaycheck();
    if (FQuickChange->ContribVisible()) {
        if (FQuickChange->ContribMethod() == ecmDollar)
            p.SetTSADollar(Currency(FQuickChange->ContribValue()));
        else
            p.SetTSAPercent(FQuickChange->ContribValue());
    }
    {
        ++FLoading;
        edtAccumROR->SetValue(FQuickChange->AccumROR());
        edtPayoutROR->SetValue(FQuickChange->PayoutROR());
        --FLoading;
    }
    EditorChanged();
}

void TframePayProjInput::EditorChanged()
{
    if (Loading())
        return;
    if (OnDataChanged)
        OnDataChanged();
}

void TframePayProjInput::AssignToEditors()
{
    ++FLoading;
    TRetirePerson& c = FdmPayCalcs->RetireCalcs().Client();
    edtRetireAge->SetValue(c.RetireAgeInt());
    edtRaises->SetValue(c.Raises());
    TDCAccount* dc = c.DCAct();
    edtDCBalance->SetValue(dc ? dc->ActBalance().ToDouble() : 0);
    const bool roth = dc && dc->AllowRothAct() && GetActiveHasTSARoth();
    edtRothBalance->SetValue(roth ? dc->RothAct().ActBalance().ToDouble() : 0);
    edtRothBalance->setVisible(roth);
    lblRothBalance->setVisible(roth);
    TDCAccount* f = GetActiveHas457() ? Get457Account(c) : nullptr;
    edt457Balance->SetValue(f ? f->ActBalance().ToDouble() : 0);
    edt457Balance->setVisible(f != nullptr);
    lbl457Balance->setVisible(f != nullptr);
    if (TEmployer* er = GetActiveEmployer()) {
        lblRothBalance->setText(GetTSARothName(*er) + QStringLiteral(" Balance"));
        lbl457Balance->setText(Get457Name(*er) + QStringLiteral(" Balance"));
    }
    edtAccumROR->SetValue(dc ? dc->AccumROR() : 0);
    edtPayoutROR->SetValue(dc ? dc->Payout().PayoutROR() : 0);
    --FLoading;
    UpdateCalcs();
}

void TframePayProjInput::AssignFromEditors()
{
    TRetireCalcs& rc = FdmPayCalcs->RetireCalcs();
    TRetirePerson& c = rc.Client();
    {
        const TPaycheck& p = GetActivePaycheck();
        if (p.DOB() > 0)
            c.SetDOB(p.DOB());
        c.SetDOE(p.DOE());
    }
    // Income beyond the need is not saved anywhere: the accounts pay out as they would.
    rc.Settings().SetHandleExcessIncome(rheiIgnore);
    // An empty retirement age means 65.
    c.SetRetireAgeInt(static_cast<int>(edtRetireAge->Value().value_or(65)));
    c.SetRaises(edtRaises->Value().value_or(0));
    if (TDCAccount* dc = c.DCAct()) {
        dc->SetActBalance(Currency(edtDCBalance->Value().value_or(0)));
        if (dc->AllowRothAct() && GetActiveHasTSARoth())
            dc->RothAct().SetActBalance(Currency(edtRothBalance->Value().value_or(0)));
        ApplyAccountRates(*dc);
    }
    // Only the 457 account, never whatever account comes first.
    if (GetActiveHas457())
        if (TDCAccount* f = Get457Account(c)) {
            f->SetActBalance(Currency(edt457Balance->Value().value_or(0)));
            ApplyAccountRates(*f);
        }
    if (GetActiveEmployer())
        AssignActivePaycheckToClient(FActiveScenario, GetActivePaycheck());
}

void TframePayProjInput::ApplyAccountRates(TDCAccount& aAct)
{
    // The accounts pay out over the years to life expectancy, with inflation.
    const double accum = edtAccumROR->Value().value_or(0);
    const double payout = edtPayoutROR->Value().value_or(0);
    aAct.SetAccumROR(accum);
    aAct.Payout().SetPayoutMethod(rpmAmortizeWithInflation);
    aAct.Payout().SetPayoutROR(payout);
    if (aAct.AllowRothAct()) {
        TDCRothAccount& roth = aAct.RothAct();
        roth.SetAccumROR(accum);
        roth.SetPayoutMethod(rpmAmortizeWithInflation);
        roth.SetPayoutROR(payout);
    }
}

double TframePayProjInput::TotalBalance() const
{
    double total = edtDCBalance->Value().value_or(0);
    if (edtRothBalance->isVisibleTo(const_cast<TframePayProjInput*>(this)))
        total += edtRothBalance->Value().value_or(0);
    if (edt457Balance->isVisibleTo(const_cast<TframePayProjInput*>(this)))
        total += edt457Balance->Value().value_or(0);
    return total;
}

void TframePayProjInput::UpdateCalcs()
{
    lblTotal->setText(QStringLiteral("Total Balances: %1").arg(QLocale(QLocale::English).toCurrencyString(TotalBalance(), QStringLiteral("$"))));
}

void TframePayProjInput::Activate()
{
    cbScenario->setFocus();
}

int TframePayProjInput::RequiredWidth() const
{
    return layout()->sizeHint().width();
}

void TframePayProjInput::resizeEvent(QResizeEvent* aEvent)
{
    TframePayProjBase::resizeEvent(aEvent);
    const int required = RequiredWidth();
    // Small changes of the required width are not worth a new layout.
    if (std::abs(required - FLastRequiredWidth) > 5) {
        FLastRequiredWidth = required;
        if (OnWidthRequiredChanged)
            OnWidthRequiredChanged();
    }
}
