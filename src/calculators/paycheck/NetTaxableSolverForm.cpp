#include "calculators/paycheck/NetTaxableSolverForm.h"

#include "foundation/routines/FormatRoutines.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/Editors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int FederalTableID = 88;
// Enough halvings for any pay the tenfold steps can reach, in cents.
constexpr int MaxBisections = 64;

QString NA() { return QStringLiteral("N/A"); }

QString MoneyM(Currency aValue)
{
    return FormatCurr(QStringLiteral("$,0.00;-$,0.00"), aValue);
}

Currency Cents(qint64 aCents)
{
    return Currency::FromRaw(aCents * 100);
}

// Half a cent goes to the even cent.
qint64 MidCents(qint64 aLow, qint64 aHigh)
{
    const qint64 sum = aLow + aHigh;
    qint64 mid = sum / 2;
    if (sum % 2 != 0 && mid % 2 != 0)
        ++mid;
    return mid;
}

} // namespace

TfrmPaycheckNetTaxableSolver::TfrmPaycheckNetTaxableSolver(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("frmPaycheckNetTaxableSolver"));
    setWindowTitle(QStringLiteral("Net-Taxable Solver"));
    setWindowFlag(Qt::Tool);
    auto* v = new QVBoxLayout(this);
    rbtnFederal = new QRadioButton(QStringLiteral("&Federal Withholding Taxes"), this);
    rbtnFederal->setChecked(true);
    rbtnState = new QRadioButton(NA(), this);
    rbtnState->setEnabled(false);
    v->addWidget(rbtnFederal);
    v->addWidget(rbtnState);

    auto* form = new QFormLayout;
    icbTaxYear = new QComboBox(this);
    icbStatus = new QComboBox(this);
    const auto spin = [this](int aMin, int aMax) {
        auto* e = new TZARQNumberEdit(TNumberEditKind::Spin, this);
        e->SetDecimals(0);
        e->SetRange(aMin, aMax);
        e->SetValue(0);
        return e;
    };
    spnAllow = spin(-10, 99);
    spnAddAllow = spin(-10, 99);
    spnPayPerYear = spin(1, 52);
    chkStateTaxesAreRounded = new QCheckBox(QStringLiteral("State Withholding Taxes are Rounded"), this);
    curWithholdingTax = new TZARQNumberEdit(TNumberEditKind::Currency, this);
    curWithholdingTax->SetRange(0, 99999.99);
    curWithholdingTax->SetValue(0);
    form->addRow(QStringLiteral("Tax Year"), icbTaxYear);
    lblStatus = new QLabel(QStringLiteral("Status"), this);
    form->addRow(lblStatus, icbStatus);
    lblAllow = new QLabel(QStringLiteral("Allowances"), this);
    form->addRow(lblAllow, spnAllow);
    lblAddAllow = new QLabel(QStringLiteral("Additional Allowances"), this);
    form->addRow(lblAddAllow, spnAddAllow);
    form->addRow(QStringLiteral("Pay Per Year"), spnPayPerYear);
    form->addRow(chkStateTaxesAreRounded);
    form->addRow(QStringLiteral("Withholding Taxes"), curWithholdingTax);
    v->addLayout(form);

    lgError = new QWidget(this);
    auto* e = new QHBoxLayout(lgError);
    e->setContentsMargins(0, 0, 0, 0);
    auto* errorCaption = new QLabel(QStringLiteral("Error:"), lgError);
    QFont bold = errorCaption->font();
    bold.setBold(true);
    errorCaption->setFont(bold);
    lblError = new QLabel(lgError);
    lblError->setWordWrap(true);
    lblError->setMinimumWidth(ScaleByPPI(260));
    e->addWidget(errorCaption, 0, Qt::AlignTop);
    e->addWidget(lblError, 1);
    lgError->hide();
    v->addWidget(lgError);

    auto* range = new QGroupBox(QStringLiteral("Taxable Income Range"), this);
    auto* r = new QFormLayout(range);
    lblLowValue = new QLabel(NA(), range);
    lblHighValue = new QLabel(NA(), range);
    for (QLabel* l : {lblLowValue, lblHighValue})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    r->addRow(QStringLiteral("Low Value"), lblLowValue);
    r->addRow(QStringLiteral("High Value"), lblHighValue);
    v->addWidget(range);

    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnOK->setIcon(LoadGlyphFromResource(QStringLiteral("CHECK_24")));
    btnOK->setDefault(true);
    btnCancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setIcon(LoadGlyphFromResource(QStringLiteral("CANCEL_24")));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);
    v->setSizeConstraint(QLayout::SetFixedSize);

    for (QRadioButton* b : {rbtnFederal, rbtnState})
        connect(b, &QRadioButton::clicked, this, [this] {
            if (FLoading > 0)
                return;
            FillTaxYears();
            LoadPersonPrompts();
            UpdatePrompts();
        });
    connect(icbTaxYear, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (FLoading > 0)
            return;
        FillStatuses();
        UpdatePrompts();
    });
    connect(icbStatus, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (FLoading == 0)
            UpdatePrompts();
    });
    connect(chkStateTaxesAreRounded, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdatePrompts();
    });
    for (TZARQNumberEdit* ed : {curWithholdingTax, spnAllow, spnAddAllow, spnPayPerYear})
        connect(ed, &TZARQNumberEdit::ValueChanged, this, [this] {
            if (FLoading == 0)
                UpdatePrompts();
        });
    HookEditorValidation(this);
}

TfrmPaycheckNetTaxableSolver::~TfrmPaycheckNetTaxableSolver() = default;

bool TfrmPaycheckNetTaxableSolver::IsStateSolve() const
{
    return rbtnState->isEnabled() && rbtnState->isChecked();
}

int TfrmPaycheckNetTaxableSolver::TaxTableID() const
{
    return IsStateSolve() ? FPaycheck.UsedStateTaxTableID() : FederalTableID;
}

TTaxTable& TfrmPaycheckNetTaxableSolver::TaxTable() const
{
    return TaxTables().GetTaxTableByID(TaxTableID());
}

int TfrmPaycheckNetTaxableSolver::TaxYearID() const
{
    return icbTaxYear->currentIndex() < 0 ? -1 : icbTaxYear->currentData().toInt();
}

TTaxYear* TfrmPaycheckNetTaxableSolver::TaxYear() const
{
    return TaxTable().Years().YearByID(TaxYearID());
}

QString TfrmPaycheckNetTaxableSolver::ErrorText() const
{
    return lblError->text();
}

void TfrmPaycheckNetTaxableSolver::Init()
{
    FPaycheck.SetPayPerYear(FPaycheck.ActualTaxableCheckCount());
    FPaycheck.SetOverrideERPayPerYear(true);
    ++FLoading;
    chkStateTaxesAreRounded->setChecked(false);
    spnPayPerYear->SetValue(FPaycheck.ActualTaxableCheckCount());
    LoadPersonPrompts();
    const TEmployer* er = FPaycheck.Employer();
    const int stateID = FPaycheck.UsedStateTaxTableID();
    TTaxTable& state = TaxTables().GetTaxTableByID(stateID);
    const bool stateOK = er && !er->HiddenFields().HideStateTaxes() && stateID > 0 && state.Years().Count() > 0;
    rbtnState->setEnabled(stateOK);
    if (stateOK)
        rbtnState->setText(QStringLiteral("%1 &Withholding Taxes").arg(state.TableName()));
    --FLoading;
    FillTaxYears();
    UpdatePrompts();
}

void TfrmPaycheckNetTaxableSolver::LoadPersonPrompts()
{
    ++FLoading;
    const bool state = IsStateSolve();
    const QString status = state ? FPaycheck.StateStatus() : FPaycheck.FedStatus();
    const int found = icbStatus->findData(status);
    if (found >= 0)
        icbStatus->setCurrentIndex(found);
    spnAllow->SetValue(state ? FPaycheck.StateAllow() : FPaycheck.FedAllow());
    if (state)
        spnAddAllow->SetValue(FPaycheck.StateAddAllow());
    --FLoading;
}

void TfrmPaycheckNetTaxableSolver::FillTaxYears()
{
    ++FLoading;
    icbTaxYear->clear();
    TTaxYears& years = TaxTable().Years();
    // Newest first, the default year leading, without re-sorting the shared tables.
    std::vector<TTaxYear*> sorted;
    for (int i = 0; i < years.Count(); ++i)
        sorted.push_back(&years[i]);
    const int def = years.DefaultYearID();
    std::stable_sort(sorted.begin(), sorted.end(), [def](const TTaxYear* a, const TTaxYear* b) {
        if ((a->TaxYearID() == def) != (b->TaxYearID() == def))
            return a->TaxYearID() == def;
        return a->TaxYearID() > b->TaxYearID();
    });
    for (const TTaxYear* y : sorted)
        icbTaxYear->addItem(y->Description(), y->TaxYearID());
    icbTaxYear->setCurrentIndex(icbTaxYear->findData(def));
    FillStatuses();
    --FLoading;
    LoadPersonPrompts();
}

void TfrmPaycheckNetTaxableSolver::FillStatuses()
{
    ++FLoading;
    icbStatus->clear();
    const TTaxYear* y = TaxYear();
    if (y && y->ShowStatusPrompt()) {
        const TTaxStatuses& statuses = y->Statuses();
        for (int i = 0; i < statuses.Count(); ++i)
            if (statuses[i].Visible())
                icbStatus->addItem(statuses[i].StatusName(), statuses[i].StatusAbbr());
        icbStatus->setCurrentIndex(icbStatus->count() > 0 ? 0 : -1);
    }
    --FLoading;
}

void TfrmPaycheckNetTaxableSolver::UpdatePrompts()
{
    const TTaxYear* y = TaxYear();
    const bool status = y && y->ShowStatusPrompt();
    const bool allow = y && y->ShowAllowPrompt();
    lblStatus->setVisible(status);
    icbStatus->setVisible(status);
    lblAllow->setVisible(allow);
    spnAllow->setVisible(allow);
    lblAddAllow->setVisible(allow && y->AddAllow());
    spnAddAllow->setVisible(allow && y->AddAllow());
    chkStateTaxesAreRounded->setEnabled(IsStateSolve());
    const bool whole = chkStateTaxesAreRounded->isChecked();
    ++FLoading;
    curWithholdingTax->SetDecimals(whole ? 0 : 2);
    --FLoading;
    Solve();
}

void TfrmPaycheckNetTaxableSolver::SetMessage(const QString& aText)
{
    lblError->setText(aText);
    lgError->setVisible(!aText.isEmpty());
}

Currency TfrmPaycheckNetTaxableSolver::WithholdingAt(qint64 aCents)
{
    ++FCalcCount;
    FPaycheck.SetIncome(Cents(aCents));
    return IsStateSolve() ? FPaycheck.StateTaxCalc() : FPaycheck.FedTaxCalc();
}

namespace {

// The paycheck's calculation makes the year it uses the table's active one;
// the tables are shared, so the solve gives the active years back.
class TActiveYearsKept
{
public:
    TActiveYearsKept(int aStateTableID)
    {
        for (int id : {FederalTableID, aStateTableID})
            if (id > 0)
                FYears.emplace_back(id, TaxTables().GetTaxTableByID(id).Years().ActiveYearID());
    }
    ~TActiveYearsKept()
    {
        for (const auto& [table, year] : FYears)
            TaxTables().GetTaxTableByID(table).Years().SetActiveYearID(year);
    }

private:
    std::vector<std::pair<int, int>> FYears;
};

} // namespace

void TfrmPaycheckNetTaxableSolver::Solve()
{
    const TActiveYearsKept kept(FPaycheck.UsedStateTaxTableID());
    FLow.reset();
    FHigh.reset();
    FCalcCount = 0;
    lblLowValue->setText(NA());
    lblHighValue->setText(NA());
    const bool state = IsStateSolve();
    if (state) {
        if (icbStatus->currentIndex() >= 0)
            FPaycheck.SetStateStatus(icbStatus->currentData().toString());
        FPaycheck.SetStateAllow(int(spnAllow->Value().value_or(0)));
        FPaycheck.SetStateAddAllow(int(spnAddAllow->Value().value_or(0)));
        FPaycheck.StateWithholding().SetTaxYearID(TaxYearID());
    } else {
        if (icbStatus->currentIndex() >= 0)
            FPaycheck.SetFedStatus(icbStatus->currentData().toString());
        FPaycheck.SetFedAllow(int(spnAllow->Value().value_or(0)));
        FPaycheck.FederalWithholding().SetTaxYearID(TaxYearID());
    }
    FPaycheck.SetPayPerYear(int(spnPayPerYear->Value().value_or(1)));
    SetMessage(QString());
    const Currency w(curWithholdingTax->Value().value_or(0));
    if (w <= Currency()) {
        SetMessage(QStringLiteral("Value must be entered for withholding taxes."));
        return;
    }
    FPaycheck.SetTSAContribValue(0);
    FPaycheck.SetTSAValueMethod(qpvmContrib);

    const qint64 wCents = std::llround(w.ToDouble() * 100);
    qint64 low = wCents;
    Currency tax = WithholdingAt(low);
    if (tax > w) {
        SetMessage(QStringLiteral("Unable to calculate taxable income. Low income (%1) value resulted with calculated "
                                  "withholding taxes (%2) higher then desired withholding taxes.")
                       .arg(MoneyM(Cents(low)), MoneyM(tax)));
        return;
    }
    qint64 high = static_cast<qint64>(std::ceil(w.ToDouble() / 0.001)) * 100;
    tax = WithholdingAt(high);
    for (int step = 0; step < 4 && tax < w; ++step) {
        low = high;
        high *= 10;
        tax = WithholdingAt(high);
        if (tax > w)
            break;
    }
    if (tax < w) {
        SetMessage(QStringLiteral("Unable to calculate taxable income. Highest income (%1) value resulted with "
                                  "calculated withholding taxes (%2) lower then desired value.")
                       .arg(MoneyM(Cents(high)), MoneyM(tax)));
        return;
    }
    // Halve the range to within a cent of the wanted withholding.
    const qint64 top = high;
    qint64 mid = low;
    for (int i = 0; i < MaxBisections && high - low > 1; ++i) {
        mid = MidCents(low, high);
        tax = WithholdingAt(mid);
        if (tax > w)
            high = mid;
        else if (tax == w)
            low = high = mid;
        else
            low = mid;
    }
    if (high - low > 1) {
        SetMessage(QStringLiteral("Unable to calculate taxable income."));
        return;
    }
    // The edges of the pay that withholds exactly W, found by halving as
    // well: withholding never falls as pay rises, so the first cent at or
    // above W and the last cent at or below W bound the range.
    qint64 lowEdge = mid;
    if (WithholdingAt(0) >= w) {
        lowEdge = 0;  // an extra amount withheld from every check reaches W by itself
    } else if (WithholdingAt(mid) >= w) {
        qint64 below = 0, atOrAbove = mid;
        while (atOrAbove - below > 1) {
            const qint64 m = below + (atOrAbove - below) / 2;
            (WithholdingAt(m) >= w ? atOrAbove : below) = m;
        }
        lowEdge = atOrAbove;
    }
    qint64 highEdge = mid;
    if (WithholdingAt(mid) <= w) {
        qint64 atOrBelow = mid, above = top;
        if (WithholdingAt(above) <= w)
            atOrBelow = above;
        while (above - atOrBelow > 1) {
            const qint64 m = atOrBelow + (above - atOrBelow) / 2;
            (WithholdingAt(m) <= w ? atOrBelow : above) = m;
        }
        highEdge = atOrBelow;
    }
    FLow = Cents(lowEdge);
    FHigh = Cents(highEdge);
    lblLowValue->setText(MoneyM(*FLow));
    lblHighValue->setText(MoneyM(*FHigh));
}

