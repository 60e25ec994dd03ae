#include "calculators/paycheck/fed1040/PayFedInput.h"

#include "calculators/paycheck/fed1040/PayFedDialogs.h"
#include "calculators/paycheck/fed1040/PayFedYTD.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Fed1040.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

constexpr int Federal1040TableID = 89;
constexpr double MaxYTDMoney = 9999999;

// Dollars from an editor into money: whole ten-thousandths, halves to even.
Currency EditorMoney(const TZARQNumberEdit* aEditor)
{
    return Currency::FromRaw(static_cast<int64_t>(std::nearbyint(aEditor->Value().value_or(0) * Currency::Scale)));
}

Currency DollarsMoney(double aValue)
{
    return Currency::FromRaw(static_cast<int64_t>(std::nearbyint(aValue * Currency::Scale)));
}

QString MoneyText(Currency aValue) { return FormatCurr(QStringLiteral("$,0;($,0)"), aValue); }

using TYTDGet = Currency (TPaycheckYTDValues::*)() const;
using TYTDSet = void (TPaycheckYTDValues::*)(Currency);
struct TYTDAccess
{
    TYTDGet Get;
    TYTDSet Set;
};
const TYTDAccess YTDAccess[Tframe1040Input::yfCount] = {
    {&TPaycheckYTDValues::Income, &TPaycheckYTDValues::SetIncome},
    {&TPaycheckYTDValues::AddIncome, &TPaycheckYTDValues::SetAddIncome},
    {&TPaycheckYTDValues::Sec125, &TPaycheckYTDValues::SetSec125},
    {&TPaycheckYTDValues::TSA, &TPaycheckYTDValues::SetTSA},
    {&TPaycheckYTDValues::Four57, &TPaycheckYTDValues::SetFour57},
    {&TPaycheckYTDValues::Pension, &TPaycheckYTDValues::SetPension},
    {&TPaycheckYTDValues::FederalTaxes, &TPaycheckYTDValues::SetFederalTaxes},
    {&TPaycheckYTDValues::StateTaxes, &TPaycheckYTDValues::SetStateTaxes},
};

// Fields an employer can hide, by year-to-date line.
bool YTDFieldHidden(const TEmployer* aER, int aField)
{
    if (!aER)
        return false;
    const TERHiddenFields& h = aER->HiddenFields();
    switch (aField) {
    case Tframe1040Input::yfAddIncome: return h.HideAddIncome();
    case Tframe1040Input::yfSec125: return h.HideSec125();
    case Tframe1040Input::yfFour57: return h.Hide457();
    case Tframe1040Input::yfPension: return h.HidePension();
    case Tframe1040Input::yfStateTaxes: return h.HideStateTaxes();
    default: return false;
    }
}

// The dialogs' amounts against the 1040 inputs, in the dialogs' order.
template <class T>
struct TMoneyAccess
{
    Currency (T::*Get)() const;
    void (T::*Set)(Currency);
};
const TMoneyAccess<TFedAddIncome> AddIncomeAccess[] = {
    {&TFedAddIncome::Interest, &TFedAddIncome::SetInterest},
    {&TFedAddIncome::Dividend, &TFedAddIncome::SetDividend},
    {&TFedAddIncome::Refunds, &TFedAddIncome::SetRefunds},
    {&TFedAddIncome::Alimony, &TFedAddIncome::SetAlimony},
    {&TFedAddIncome::Business, &TFedAddIncome::SetBusiness},
    {&TFedAddIncome::CapitalGains, &TFedAddIncome::SetCapitalGains},
    {&TFedAddIncome::Unreported, &TFedAddIncome::SetUnreported},
    {&TFedAddIncome::IRADist, &TFedAddIncome::SetIRADist},
    {&TFedAddIncome::PensionDist, &TFedAddIncome::SetPensionDist},
    {&TFedAddIncome::Rents, &TFedAddIncome::SetRents},
    {&TFedAddIncome::Other, &TFedAddIncome::SetOther},
};
const TMoneyAccess<TAdjToIncome> AdjIncomeAccess[] = {
    {&TAdjToIncome::IRA, &TAdjToIncome::SetIRA},
    {&TAdjToIncome::StudentLoan, &TAdjToIncome::SetStudentLoan},
    {&TAdjToIncome::MSA, &TAdjToIncome::SetMSA},
    {&TAdjToIncome::MovingExpense, &TAdjToIncome::SetMovingExpense},
    {&TAdjToIncome::SelfEmployTax, &TAdjToIncome::SetSelfEmployTax},
    {&TAdjToIncome::SelfEmployIns, &TAdjToIncome::SetSelfEmployIns},
    {&TAdjToIncome::QualfiedPlans, &TAdjToIncome::SetQualfiedPlans},
    {&TAdjToIncome::EarlyWIthdrawlPenalty, &TAdjToIncome::SetEarlyWIthdrawlPenalty},
    {&TAdjToIncome::Alimony, &TAdjToIncome::SetAlimony},
    {&TAdjToIncome::TeacherJobExpenses, &TAdjToIncome::SetTeacherJobExpenses},
};
const TMoneyAccess<TFedSchedA> SchedAAccess[] = {
    {&TFedSchedA::MedicalDental, &TFedSchedA::SetMedicalDental},
    {&TFedSchedA::RealEstateTaxes, &TFedSchedA::SetRealEstateTaxes},
    {&TFedSchedA::OtherTaxes, &TFedSchedA::SetOtherTaxes},
    {&TFedSchedA::Mortgage, &TFedSchedA::SetMortgage},
    {&TFedSchedA::OtherMortgage, &TFedSchedA::SetOtherMortgage},
    {&TFedSchedA::Points, &TFedSchedA::SetPoints},
    {&TFedSchedA::Interest, &TFedSchedA::SetInterest},
    {&TFedSchedA::OtherInterest, &TFedSchedA::SetOtherInterest},
    {&TFedSchedA::Charity, &TFedSchedA::SetCharity},
    {&TFedSchedA::Theft, &TFedSchedA::SetTheft},
    {&TFedSchedA::JobExpenses, &TFedSchedA::SetJobExpenses},
    {&TFedSchedA::OtherDeductions, &TFedSchedA::SetOtherDeductions},
};

template <class T, std::size_t N>
void LoadAmounts(TfrmPayFedDetailBase& aDialog, const T& aData, const TMoneyAccess<T> (&aAccess)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        aDialog.SetAmount(static_cast<int>(i), (aData.*aAccess[i].Get)());
}

template <class T, std::size_t N>
void StoreAmounts(const TfrmPayFedDetailBase& aDialog, T& aData, const TMoneyAccess<T> (&aAccess)[N])
{
    for (std::size_t i = 0; i < N; ++i)
        (aData.*aAccess[i].Set)(aDialog.Amount(static_cast<int>(i)));
}

} // namespace

Tframe1040Input::Tframe1040Input(QWidget* aOwner) : TZARQBaseFrame(aOwner)
{
    setObjectName(QStringLiteral("frame1040Input"));
    auto* root = new QHBoxLayout(this);

    auto* lgYTD = new QGroupBox(QStringLiteral("Paycheck Year to Date Values"), this);
    auto* ytdRow = new QHBoxLayout(lgYTD);
    auto* lgAnnual = new QGroupBox(QStringLiteral("Annual Values"), this);
    auto* annualRow = new QHBoxLayout(lgAnnual);
    for (TClientSpouse cs : {csClient, csSpouse}) {
        BuildPerson(cs, lgYTD, lgAnnual);
        ytdRow->addWidget(FPerson[cs].Group);
        annualRow->addWidget(FPerson[cs].chkAnnual->parentWidget());
    }
    auto* left = new QVBoxLayout;
    left->addWidget(lgYTD);
    left->addWidget(lgAnnual);
    left->addStretch(1);
    root->addLayout(left);

    auto* lgFed = new QGroupBox(QStringLiteral("Federal 1040 Information"), this);
    auto* fed = new QGridLayout(lgFed);
    int row = 0;
    fed->addWidget(new QLabel(QStringLiteral("Federal Status"), lgFed), row, 0);
    cmbFedStatus = new QComboBox(lgFed);
    cmbFedStatus->setObjectName(QStringLiteral("cmbFedStatus"));
    fed->addWidget(cmbFedStatus, row++, 1, 1, 2);
    auto* exemptCap = new QLabel(QStringLiteral("Federal Exemptions"), lgFed);
    spnExemptions = new TZARQNumberEdit(TNumberEditKind::Spin, lgFed);
    spnExemptions->SetRange(1, 99);
    fed->addWidget(exemptCap, row, 0);
    fed->addWidget(spnExemptions, row++, 1);
    exemptCap->hide();
    spnExemptions->hide();
    const QIcon down = LoadGlyphFromResource(QStringLiteral("BUTTON_DOWN_ARROW"));
    auto totalRow = [&](const QString& aCaption, QLabel*& aTotal, QToolButton*& aButton, const char* aName) {
        fed->addWidget(new QLabel(aCaption, lgFed), row, 0);
        aTotal = new QLabel(lgFed);
        aTotal->setObjectName(QString::fromLatin1(aName));
        QFont f = aTotal->font();
        f.setBold(true);
        aTotal->setFont(f);
        aTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        aButton = new QToolButton(lgFed);
        aButton->setIcon(down);
        aButton->setFixedSize(16, 16);
        aButton->setAutoRaise(true);
        fed->addWidget(aTotal, row, 1);
        fed->addWidget(aButton, row++, 2);
    };
    totalRow(QStringLiteral("Additional Income"), lblAddIncomeTotal, btnAddIncome, "lblAddIncomeTotal");
    totalRow(QStringLiteral("Adjustments to Income"), lblAdjIncomeTotal, btnAdjIncome, "lblAdjIncomeTotal");
    totalRow(QStringLiteral("Schedule A"), lblSchedATotal, btnSchedA, "lblSchedATotal");
    connect(btnAddIncome, &QToolButton::clicked, this, &Tframe1040Input::EditAddIncome);
    connect(btnAdjIncome, &QToolButton::clicked, this, &Tframe1040Input::EditAdjIncome);
    connect(btnSchedA, &QToolButton::clicked, this, &Tframe1040Input::EditScheduleA);
    auto* lgCredits = new QGroupBox(QStringLiteral("Federal Tax Credits"), lgFed);
    auto* credits = new QGridLayout(lgCredits);
    curTaxCreditLimited = MoneyEditor(lgCredits, true);
    curTaxCreditUnLimited = MoneyEditor(lgCredits, true);
    credits->addWidget(new QLabel(QStringLiteral("Limited by Taxation"), lgCredits), 0, 0);
    credits->addWidget(curTaxCreditLimited, 0, 1);
    credits->addWidget(new QLabel(QStringLiteral("Not Limited by Taxation"), lgCredits), 1, 0);
    credits->addWidget(curTaxCreditUnLimited, 1, 1);
    fed->addWidget(lgCredits, row++, 0, 1, 3);
    curQuarterlyPayments = MoneyEditor(lgFed, true);
    fed->addWidget(new QLabel(QStringLiteral("Total Quarterly Payments"), lgFed), row, 0);
    fed->addWidget(curQuarterlyPayments, row++, 1);
    fed->setRowStretch(row, 1);
    root->addWidget(lgFed);
    root->addStretch(1);

    connect(cmbFedStatus, &QComboBox::activated, this, [this] {
        if (FLoading > 0)
            return;
        UpdateTotals();
        DoDataChanged();
    });

    // The statuses of the 1040 table's default year.
    TTaxTable& table = TaxTables().TaxTableByID(Federal1040TableID);
    if (TTaxYear* year = table.Years().DefaultYear() ? table.Years().DefaultYear()
                         : (table.Years().DefaultYearIdx() >= 0 ? &table.Years()[table.Years().DefaultYearIdx()]
                                                                : nullptr)) {
        for (int i = 0; i < year->Statuses().Count(); ++i) {
            const TTaxStatus& s = year->Statuses()[i];
            if (s.Visible())
                cmbFedStatus->addItem(s.StatusName(), s.StatusAbbr());
        }
    }
    HookEditorValidation(this);
    for (TClientSpouse cs : {csClient, csSpouse})
        FPerson[cs].btnReset->setEnabled(false);
}

Tframe1040Input::~Tframe1040Input() = default;

TZARQNumberEdit* Tframe1040Input::MoneyEditor(QWidget* aParent, bool aLimited)
{
    auto* e = new TZARQNumberEdit(TNumberEditKind::Currency, aParent);
    e->SetDecimals(0);
    e->SetValue(0);
    e->setFixedWidth(70);
    if (aLimited)
        e->SetRange(0, MaxYTDMoney);
    e->installEventFilter(this);
    connect(e, &QLineEdit::editingFinished, this, [this, e] { MoneyLeft(e); });
    return e;
}

void Tframe1040Input::BuildPerson(TClientSpouse aCS, QWidget* aYTDParent, QWidget* aAnnualParent)
{
    TPersonEditors& p = FPerson[aCS];
    const bool client = aCS == csClient;
    p.Group = new QGroupBox(client ? QStringLiteral("Client's") : QStringLiteral("Spouse's"), aYTDParent);
    p.Group->setObjectName(client ? QStringLiteral("lgClientYTD") : QStringLiteral("lgSpouseYTD"));
    auto* g = new QGridLayout(p.Group);
    int row = 0;
    g->addWidget(new QLabel(QStringLiteral("Through Check #"), p.Group), row, 0);
    p.spnCheckNo = new TZARQNumberEdit(TNumberEditKind::Spin, p.Group);
    p.spnCheckNo->SetRange(0, 25);
    p.spnCheckNo->SetValue(client ? 22 : 0);
    p.spnCheckNo->setFixedWidth(70);
    p.spnCheckNo->installEventFilter(this);
    g->addWidget(p.spnCheckNo, row++, 1);
    p.chkManual = new QCheckBox(QStringLiteral(" Manual Year-To-Date Data"), p.Group);
    g->addWidget(p.chkManual, row++, 0, 1, 2);
    static const char* captions[yfCount] = {"Gross Income", "Additional Income", "Section 125", "TSA", "457",
                                            "Pension Plan", "Federal Taxes", "State Taxes"};
    for (int f = 0; f < yfCount; ++f) {
        p.Captions[f] = new QLabel(QString::fromLatin1(captions[f]), p.Group);
        p.Values[f] = MoneyEditor(p.Group, true);
        g->addWidget(p.Captions[f], row, 0);
        g->addWidget(p.Values[f], row++, 1);
    }
    p.btnReset = new QToolButton(p.Group);
    p.btnReset->setText(QStringLiteral("&Reset"));
    p.btnReset->setIcon(LoadGlyphFromResource(QStringLiteral("REFRESH_24")));
    p.btnReset->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    p.btnReset->installEventFilter(this);
    g->addWidget(p.btnReset, row++, 1);
    connect(p.btnReset, &QToolButton::clicked, this, [this, aCS] { CalcYTD(aCS); });
    connect(p.chkManual, &QCheckBox::clicked, this, [this, aCS] {
        if (FLoading > 0)
            return;
        UpdateControls();
        DoDataChanged();
        if (!FPerson[aCS].chkManual->isChecked()) {
            CalcYTD(aCS);
            DoDataChanged();
        }
    });
    connect(p.spnCheckNo, &QLineEdit::editingFinished, this, [this, aCS] {
        const std::optional<double> before = FOnEnter.value(FPerson[aCS].spnCheckNo);
        if (FPerson[aCS].spnCheckNo->Value() != before)
            CheckNoChanged(aCS);
        FOnEnter[FPerson[aCS].spnCheckNo] = FPerson[aCS].spnCheckNo->Value();
    });
    connect(p.spnCheckNo, &TZARQNumberEdit::ValueChanged, this, [this] { UpdateControls(); });

    auto* annual = new QWidget(aAnnualParent);
    auto* a = new QVBoxLayout(annual);
    a->setContentsMargins(0, 0, 0, 0);
    p.chkAnnual = new QCheckBox(client ? QStringLiteral("Include Additional Annual Values for Client Income")
                                       : QStringLiteral("Include Additional Annual Values for Spouse Income"),
                                annual);
    a->addWidget(p.chkAnnual);
    p.lgAnnual = new QWidget(annual);
    auto* ag = new QGridLayout(p.lgAnnual);
    static const char* annualCaptions[afCount] = {"Net Taxable Income", "Federal Taxes", "State Taxes"};
    for (int f = 0; f < afCount; ++f) {
        p.Annual[f] = MoneyEditor(p.lgAnnual, false);
        ag->addWidget(new QLabel(QString::fromLatin1(annualCaptions[f]), p.lgAnnual), f, 0);
        ag->addWidget(p.Annual[f], f, 1);
    }
    a->addWidget(p.lgAnnual);
    a->addStretch(1);
    connect(p.chkAnnual, &QCheckBox::clicked, this, [this] {
        if (FLoading > 0)
            return;
        UpdateControls();
        DoDataChanged();
    });
}

void Tframe1040Input::SetdmPayCalcs(TdmPayCalc* aValue)
{
    FdmPayCalcs = aValue;
    if (!FdmPayCalcs)
        return;
    UpdateVisibleControls();
    AssignFromEditors();
}

bool Tframe1040Input::AllowAccessSize() const { return testAttribute(Qt::WA_WState_Created); }

int Tframe1040Input::RequiredHeight()
{
    winId();
    return sizeHint().height();
}

void Tframe1040Input::UpdatePersonVisibility(TClientSpouse aCS)
{
    TPersonEditors& p = FPerson[aCS];
    TPaycheck& check = FdmPayCalcs->Paycheck(aCS, pitCurrent);
    const int max = std::max(0, check.ActualPayPerYear() - 1);
    p.spnCheckNo->SetRange(0, max);
    if (p.spnCheckNo->Value() && *p.spnCheckNo->Value() > max)
        p.spnCheckNo->SetValue(max);
    const TEmployer* er = check.Employer();
    for (int f = 0; f < yfCount; ++f) {
        const bool hidden = YTDFieldHidden(er, f);
        p.Captions[f]->setVisible(!hidden);
        p.Values[f]->setVisible(!hidden);
    }
    if (er) {
        p.Captions[yfTSA]->setText(er->TSA().FundName());
        if (!er->HiddenFields().Hide457())
            p.Captions[yfFour57]->setText(er->Four57().FundName());
        if (!er->HiddenFields().HidePension())
            p.Captions[yfPension]->setText(er->UsedPensionPrompt());
    }
}

void Tframe1040Input::UpdateVisibleControls()
{
    if (!FdmPayCalcs)
        return;
    UpdatePersonVisibility(csClient);
    const bool spouse = FdmPayCalcs->SpouseVisible();
    FPerson[csSpouse].Group->setVisible(spouse);
    FPerson[csSpouse].chkAnnual->parentWidget()->setVisible(spouse);
    if (spouse)
        UpdatePersonVisibility(csSpouse);
    LoadFromCalcs();
}

void Tframe1040Input::LoadPerson(TClientSpouse aCS)
{
    TPersonEditors& p = FPerson[aCS];
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    const TPaycheckYTDValues& ytd = fed.GetYTDValues(aCS);
    // The spinner holds no more than its range.
    p.spnCheckNo->SetValue(std::min<double>(ytd.CheckNo(), p.spnCheckNo->Range().MaxValue.value_or(ytd.CheckNo())));
    FOnEnter[p.spnCheckNo] = p.spnCheckNo->Value();
    p.chkManual->setChecked(ytd.Manual());
    if (ytd.Manual()) {
        for (int f = 0; f < yfCount; ++f)
            p.Values[f]->SetValue((ytd.*YTDAccess[f].Get)().ToDouble());
    } else {
        CalcYTD(aCS);
    }
    TFederalAnnualValues& annual = aCS == csClient ? fed.ClientAnnual() : fed.SpouseAnnual();
    p.chkAnnual->setChecked(annual.Include());
    p.Annual[afIncome]->SetValue(annual.Income().ToDouble());
    p.Annual[afFederalTaxes]->SetValue(annual.FederalTaxes().ToDouble());
    p.Annual[afStateTaxes]->SetValue(annual.StateTaxes().ToDouble());
}

void Tframe1040Input::LoadFromCalcs()
{
    if (!FdmPayCalcs)
        return;
    ++FLoading;
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    LoadPerson(csClient);
    if (!FPerson[csSpouse].Group->isHidden())
        LoadPerson(csSpouse);
    const int idx = cmbFedStatus->findData(fed.FedStatusAbbr());
    cmbFedStatus->setCurrentIndex(idx);
    UpdateTotals();
    curTaxCreditLimited->SetValue(fed.TaxCreditLimited().ToDouble());
    curTaxCreditUnLimited->SetValue(fed.TaxCreditUnLimited().ToDouble());
    curQuarterlyPayments->SetValue(fed.QuarterlyPayments().ToDouble());
    --FLoading;
    UpdateControls();
}

void Tframe1040Input::StorePerson(TClientSpouse aCS)
{
    TPersonEditors& p = FPerson[aCS];
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    TPaycheckYTDValues& ytd = fed.GetYTDValues(aCS);
    ytd.SetCheckNo(static_cast<int>(p.spnCheckNo->Value().value_or(0)));
    ytd.SetManual(p.chkManual->isChecked());
    if (ytd.Manual()) {
        const TEmployer* er = FdmPayCalcs->Paycheck(aCS, pitCurrent).Employer();
        for (int f = 0; f < yfCount; ++f)
            (ytd.*YTDAccess[f].Set)(YTDFieldHidden(er, f) ? Currency() : EditorMoney(p.Values[f]));
    }
    TFederalAnnualValues& annual = aCS == csClient ? fed.ClientAnnual() : fed.SpouseAnnual();
    annual.SetInclude(p.chkAnnual->isChecked());
    annual.SetIncome(EditorMoney(p.Annual[afIncome]));
    annual.SetFederalTaxes(EditorMoney(p.Annual[afFederalTaxes]));
    annual.SetStateTaxes(EditorMoney(p.Annual[afStateTaxes]));
}

void Tframe1040Input::AssignFromEditors()
{
    if (!FdmPayCalcs)
        return;
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    StorePerson(csClient);
    fed.SetIncludeSpousePaycheck(FdmPayCalcs->SpouseVisible());
    if (fed.IncludeSpousePaycheck())
        StorePerson(csSpouse);
    fed.SetFedStatusAbbr(cmbFedStatus->currentData().toString());
    UpdateTotals();
    fed.SetTaxCreditLimited(EditorMoney(curTaxCreditLimited));
    fed.SetTaxCreditUnLimited(EditorMoney(curTaxCreditUnLimited));
    fed.SetQuarterlyPayments(EditorMoney(curQuarterlyPayments));
}

void Tframe1040Input::UpdateControls()
{
    for (TClientSpouse cs : {csClient, csSpouse}) {
        TPersonEditors& p = FPerson[cs];
        const bool hasChecks = p.spnCheckNo->Value().value_or(0) > 0;
        p.chkManual->setEnabled(hasChecks);
        const bool editable = hasChecks && p.chkManual->isChecked();
        for (TZARQNumberEdit* e : p.Values)
            e->setEnabled(editable);
        if (!editable)
            p.btnReset->setEnabled(false);
        p.lgAnnual->setVisible(p.chkAnnual->isChecked());
    }
}

void Tframe1040Input::UpdateTotals()
{
    if (!FdmPayCalcs)
        return;
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    lblAddIncomeTotal->setText(MoneyText(fed.AddIncome().Total()));
    lblAdjIncomeTotal->setText(MoneyText(fed.AdjIncome().Total()));
    lblSchedATotal->setText(MoneyText(
        fed.ScheduleA().GetTotalDeductions(cmbFedStatus->currentData().toString(), Currency(), Currency())));
}

void Tframe1040Input::CalcYTD(TClientSpouse aCS)
{
    if (!FdmPayCalcs)
        return;
    TPersonEditors& p = FPerson[aCS];
    const int n = static_cast<int>(p.spnCheckNo->Value().value_or(0));
    TYTDPaycheckCalculator calc(FdmPayCalcs->Paycheck(aCS, pitCurrent), n);
    const double totals[yfCount] = {calc.Income(), calc.AddIncome(), calc.Sec125(), calc.TSA(), calc.Four57(),
                                    calc.Pension(), calc.FederalTaxes(), calc.StateTaxes()};
    TPaycheckYTDValues& ytd = FdmPayCalcs->Federal().GetYTDValues(aCS);
    for (int f = 0; f < yfCount; ++f) {
        p.Values[f]->SetValue(totals[f]);
        (ytd.*YTDAccess[f].Set)(DollarsMoney(totals[f]));
    }
}

void Tframe1040Input::CheckNoChanged(TClientSpouse aCS)
{
    if (!FPerson[aCS].chkManual->isChecked())
        CalcYTD(aCS);
    UpdateControls();
    DoDataChanged();
}

void Tframe1040Input::DoDataChanged()
{
    AssignFromEditors();
    if (OnDataChanged)
        OnDataChanged();
}

void Tframe1040Input::MoneyLeft(TZARQNumberEdit* aEditor)
{
    for (TPersonEditors& p : FPerson)
        p.btnReset->setEnabled(false);
    if (aEditor->Value() && *aEditor->Value() > MaxMoney) {
        aEditor->SetValue(MaxMoney);
        FOnEnter[aEditor] = aEditor->Value();
        DoDataChanged();
        return;
    }
    if (aEditor->Value() != FOnEnter.value(aEditor)) {
        FOnEnter[aEditor] = aEditor->Value();
        DoDataChanged();
    }
}

bool Tframe1040Input::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // A dialog that loses activation closes, like a drop-down.
    if (aEvent->type() == QEvent::WindowDeactivate)
        if (auto* dlg = qobject_cast<TfrmPayFedDetailBase*>(aWatched)) {
            QTimer::singleShot(0, dlg, [dlg] { dlg->close(); });
            return false;
        }
    if (aEvent->type() == QEvent::FocusIn) {
        if (auto* e = qobject_cast<TZARQNumberEdit*>(aWatched))
            FOnEnter[e] = e->Value();
        // Either person's Reset becomes available from that person's editors.
        for (TPersonEditors& p : FPerson) {
            const bool own = aWatched == p.btnReset
                || std::find(p.Values.begin(), p.Values.end(), aWatched) != p.Values.end();
            if (own && p.chkManual->isChecked() && p.spnCheckNo->Value().value_or(0) > 0)
                p.btnReset->setEnabled(true);
        }
    }
    return TZARQBaseFrame::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- dialogs

void Tframe1040Input::LoadDialog(TfrmPayFedDetailBase& aDialog)
{
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    if (&aDialog == FAddIncomeDlg)
        LoadAmounts(aDialog, fed.AddIncome(), AddIncomeAccess);
    else if (&aDialog == FAdjIncomeDlg)
        LoadAmounts(aDialog, fed.AdjIncome(), AdjIncomeAccess);
    else
        LoadAmounts(aDialog, fed.ScheduleA(), SchedAAccess);
}

void Tframe1040Input::SaveDialog(TfrmPayFedDetailBase& aDialog)
{
    TFed1040Calcs& fed = FdmPayCalcs->Federal();
    if (&aDialog == FAddIncomeDlg)
        StoreAmounts(aDialog, fed.AddIncome(), AddIncomeAccess);
    else if (&aDialog == FAdjIncomeDlg)
        StoreAmounts(aDialog, fed.AdjIncome(), AdjIncomeAccess);
    else
        StoreAmounts(aDialog, fed.ScheduleA(), SchedAAccess);
    UpdateTotals();
    DoDataChanged();
}

void Tframe1040Input::OpenDialog(TfrmPayFedDetailBase& aDialog, QToolButton* aButton, bool aFirstUse)
{
    if (!FdmPayCalcs)
        return;
    if (aFirstUse) {
        aDialog.OnSaveData = [this](QObject* aSender) { SaveDialog(*static_cast<TfrmPayFedDetailBase*>(aSender)); };
        aDialog.SetDollarRepository(0);
        aDialog.installEventFilter(this);
    }
    LoadDialog(aDialog);
    auto place = [&aDialog, aButton] {
        const QPoint br = aButton->mapToGlobal(QPoint(aButton->width(), aButton->height()));
        aDialog.move(br.x() - aDialog.frameGeometry().width(), br.y());
    };
    aDialog.adjustSize();
    place();
    aDialog.show();
    if (aFirstUse) {
        aDialog.Prepare();
        QTimer::singleShot(0, &aDialog, place);
    }
}

void Tframe1040Input::EditAddIncome()
{
    const bool first = !FAddIncomeDlg;
    if (first)
        FAddIncomeDlg = new TfrmPayFedAddIncome(this);
    OpenDialog(*FAddIncomeDlg, btnAddIncome, first);
}

void Tframe1040Input::EditAdjIncome()
{
    const bool first = !FAdjIncomeDlg;
    if (first)
        FAdjIncomeDlg = new TfrmPayFedAdjIncome(this);
    OpenDialog(*FAdjIncomeDlg, btnAdjIncome, first);
}

void Tframe1040Input::EditScheduleA()
{
    const bool first = !FSchedADlg;
    if (first)
        FSchedADlg = new TfrmPayFedSchA(this);
    OpenDialog(*FSchedADlg, btnSchedA, first);
}
