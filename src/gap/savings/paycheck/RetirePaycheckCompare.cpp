#include "gap/savings/paycheck/RetirePaycheckCompare.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupRetirePaycheck.h"
#include "gap/savings/paycheck/RetireMedicareCosts.h"
#include "gap/savings/paycheck/RetirePaycheckDM.h"
#include "gap/savings/paycheck/RetirePaycheckStore.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/paycheck/PaycheckFunctions.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/routines/TraceRoutines.h"

#include <stdexcept>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TPaycheckFrameHold
{
    int& Count;
    explicit TPaycheckFrameHold(int& aCount) : Count(aCount) { ++Count; }
    ~TPaycheckFrameHold() { --Count; }
};

constexpr std::array<TRetirePayColumnType, RetirePayColumnCount> PaycheckColumns = {
    rpctClient, rpctClientProp, rpctSpouse, rpctSpouseProp, rpctMonthly, rpctRetire};

// The inputs column of a paycheck column; -1 for the monthly one.
int PaycheckInputColumn(TRetirePayColumnType aColumn)
{
    switch (aColumn) {
    case rpctClient:
    case rpctClientProp: return PaycheckClient;
    case rpctSpouse:
    case rpctSpouseProp: return PaycheckSpouse;
    case rpctRetire: return PaycheckRetire;
    default: return -1;
    }
}

bool ProposedColumn(TRetirePayColumnType aColumn) { return aColumn == rpctClientProp || aColumn == rpctSpouseProp; }

bool PaycheckPercentRow(TRetirePaycheckRowType aRow)
{
    return aRow == pitPreTax1Percent || aRow == pitPreTax2Percent || aRow == pitRoth1Percent || aRow == pitRoth2Percent;
}

QDoubleSpinBox* PaycheckMoneyEditor(QWidget* aParent)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, 999999.99);
    e->setPrefix(QStringLiteral("$"));
    e->setGroupSeparatorShown(true);
    e->setDecimals(0);
    e->setAlignment(Qt::AlignRight);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    e->setProperty("money", true);
    return e;
}

QDoubleSpinBox* PaycheckPercentEditor(QWidget* aParent, double aMax, int aDecimals)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(0, aMax);
    e->setDecimals(aDecimals);
    e->setSuffix(QStringLiteral("%"));
    e->setAlignment(Qt::AlignRight);
    e->setButtonSymbols(QAbstractSpinBox::NoButtons);
    return e;
}

QComboBox* PaycheckSwitchEditor(QWidget* aParent)
{
    auto* e = new QComboBox(aParent);
    e->addItems({QStringLiteral("No"), QStringLiteral("Yes")});
    return e;
}

} // namespace

TframeRetirePaychecksCompare::TframeRetirePaychecksCompare(QWidget* aOwner, TRetireCalcs& aRetireCalcs,
                                                           IRetirePaycheckSource& aSource)
    : TZARQBaseFrame(aOwner),
      FCalc(std::make_unique<TRetirePaycheckCompareCalc>(aRetireCalcs, Config().Get<TSetupRetirePaycheck>())),
      FSource(aSource),
      FdmRetirePaycheck(std::make_unique<TdmRetirePaycheck>())
{
    setObjectName(QStringLiteral("frameRetirePaychecksCompare"));
    FCalc->OnGetEmployer = [this](int aID) { return FSource.GetEmployer(aID); };
    FCalc->OnRequestFEGLICosts = [this](TClientSpouse aCS, Currency& aCurrent, Currency& aRetire) {
        if (OnRequestFEGLICosts)
            OnRequestFEGLICosts(aCS, aCurrent, aRetire);
    };
    FCalc->OnGetMedicareTotal = [this] { return FfrmMedicareCosts->TotalCost(); };
    FCalc->OnSolveFailed = [this](const QString& aMessage) {
        if (OnShowMessage)
            OnShowMessage(aMessage);
    };

    auto* outer = new QVBoxLayout(this);
    auto* typeRow = new QHBoxLayout;
    auto* typeCaption = new QLabel(QStringLiteral("<b>Comparison Type</b>"), this);
    typeRow->addWidget(typeCaption);
    auto* group = new QButtonGroup(this);
    const char* names[] = {"Changing Contribution Amounts", "Current and Retirement Paychecks"};
    for (int i = 0; i < 2; ++i) {
        FCompareType[i] = new QRadioButton(QLatin1String(names[i]), this);
        FCompareType[i]->setObjectName(i == 0 ? QStringLiteral("rbContrib") : QStringLiteral("rbRetire"));
        group->addButton(FCompareType[i], i);
        typeRow->addWidget(FCompareType[i]);
        connect(FCompareType[i], &QRadioButton::clicked, this, [this, i] {
            if (FLoading > 0)
                return;
            FCalc->Inputs.CompareType = static_cast<TRetirePaycheckCompareType>(i);
            DoDataChanged();
        });
    }
    typeRow->addStretch();
    outer->addLayout(typeRow);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget(scroll);
    FGrid = new QGridLayout(body);
    FGrid->setHorizontalSpacing(ScaleByPPI(14));
    FGrid->setVerticalSpacing(ScaleByPPI(3));
    FGrid->setColumnStretch(RetirePayColumnCount + 1, 1);
    FGrid->setRowStretch(999, 1);
    scroll->setWidget(body);
    outer->addWidget(scroll);

    for (int i = 0; i < 2; ++i) {
        FPersonsHeader[i] = new QLabel(i == 0 ? QStringLiteral("<b>Client's Paychecks</b>") : QStringLiteral("<b>Spouse's Paychecks</b>"), body);
        FPersonsHeader[i]->setAlignment(Qt::AlignCenter);
        FPersonsHeader[i]->setFrameShape(QFrame::StyledPanel);
        FGrid->addWidget(FPersonsHeader[i], 0, 1 + 2 * i, 1, 2);
    }
    // The current paychecks and the estimated monthly one stand apart from
    // the retirement paycheck.
    FCurrentHeader = new QLabel(QStringLiteral("<b>Current Paychecks</b>"), body);
    FCurrentHeader->setObjectName(QStringLiteral("lblCurrentPaychecks"));
    FCurrentHeader->setAlignment(Qt::AlignCenter);
    FCurrentHeader->setFrameShape(QFrame::StyledPanel);
    FGrid->addWidget(FCurrentHeader, 0, 1 + rpctClient, 1, rpctRetire - rpctClient);
    FRetireSeparator = new QFrame(body);
    FRetireSeparator->setFrameShape(QFrame::HLine);
    FRetireSeparator->setFrameShadow(QFrame::Sunken);
    FGrid->addWidget(FRetireSeparator, 0, 1 + rpctRetire, Qt::AlignBottom);
    for (TRetirePayColumnType c : PaycheckColumns) {
        FHeaders[c] = new QLabel(body);
        FHeaders[c]->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        FHeaders[c]->setWordWrap(true);
        FHeaders[c]->setMinimumWidth(ScaleByPPI(110));
        FGrid->addWidget(FHeaders[c], 1, 1 + c);
    }

    FfrmMedicareCosts = new TfrmMedicareCosts(this);
    FfrmMedicareCosts->OnDataChanged = [this] { DoDataChanged(); };
    FfrmMedicareCosts->OnClosed = [this] { UpdateControls(); };
    BuildLines();
    FillEmployerList();
}

TframeRetirePaychecksCompare::~TframeRetirePaychecksCompare() = default;

void TframeRetirePaychecksCompare::AfterCreate()
{
    UpdateDollarFormat();
    UpdateControls();
}

void TframeRetirePaychecksCompare::AddLine(TLine aLine, const QString& aCaption)
{
    QWidget* body = FGrid->parentWidget();
    const int row = 2 + static_cast<int>(FLines.size());
    aLine.Caption = new QLabel(aCaption, body);
    auto* captionBox = new QWidget(body);
    auto* h = new QHBoxLayout(captionBox);
    h->setContentsMargins(aLine.Kind == plkFedDetail || aLine.Kind == plkStateDetail || aLine.Kind == plkLocalTax
                                  || aLine.Kind == plkFedDetailsHeader || aLine.Kind == plkStateDetailsHeader
                                  || aLine.Row == pitFedWithTax || aLine.Row == pitStateWithTax || aLine.Row == pitLocalTaxes
                                  || aLine.Row == pitFICA || aLine.Row == pitMedicare
                              ? ScaleByPPI(aLine.Kind == plkRow ? 12 : 28)
                              : 0,
                          0, 0, 0);
    h->setSpacing(4);
    h->addWidget(aLine.Caption);
    if (aLine.Expand)
        h->addWidget(aLine.Expand);
    h->addStretch();
    FGrid->addWidget(captionBox, row, 0);
    aLine.Caption->setProperty("box", QVariant::fromValue<QObject*>(captionBox));
    for (TRetirePayColumnType c : PaycheckColumns) {
        TCell& cell = aLine.Cells[c];
        cell.Label = new QLabel(QStringLiteral("N/A"), body);
        cell.Label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        FGrid->addWidget(cell.Label, row, 1 + c);
        cell.Editor = MakeEditor(aLine, c);
        const bool ownCaption = aLine.Kind == plkStateDetail && aLine.Detail != pdPercent && PaycheckInputColumn(c) >= 0
                                && !ProposedColumn(c) && c != rpctMonthly;
        if (ownCaption) {
            cell.Caption = new QLabel(body);
            FGrid->addWidget(cell.Caption, row, 1 + c, Qt::AlignLeft | Qt::AlignVCenter);
            cell.Caption->hide();
        }
        if (cell.Editor) {
            cell.Editor->setParent(body);
            if (ownCaption)
                FGrid->addWidget(cell.Editor, row, 1 + c, Qt::AlignRight | Qt::AlignVCenter);
            else
                FGrid->addWidget(cell.Editor, row, 1 + c);
            cell.Editor->hide();
        }
    }
    if (aLine.Kind == plkFedDetailsHeader || aLine.Kind == plkStateDetailsHeader) {
        QFont bold = aLine.Caption->font();
        bold.setBold(true);
        aLine.Caption->setFont(bold);
        for (TRetirePayColumnType c : PaycheckColumns) {
            aLine.Cells[c].Label->setFont(bold);
            aLine.Cells[c].Label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
        }
    }
    FLines.push_back(aLine);
    const int index = static_cast<int>(FLines.size()) - 1;
    for (TRetirePayColumnType c : PaycheckColumns)
        if (QWidget* e = FLines.back().Cells[c].Editor)
            BindEditor(e, index, c);
}

void TframeRetirePaychecksCompare::BuildLines()
{
    const auto expand = [this](int aIndex) {
        auto* b = new QToolButton(FGrid->parentWidget());
        b->setAutoRaise(true);
        b->setArrowType(Qt::RightArrow);
        b->setObjectName(QStringLiteral("btnExpand%1").arg(aIndex));
        connect(b, &QToolButton::clicked, this, [this, aIndex] {
            FExpanded[static_cast<std::size_t>(aIndex)] = !FExpanded[static_cast<std::size_t>(aIndex)];
            UpdateControls();
        });
        FExpandButtons[static_cast<std::size_t>(aIndex)] = b;
        return b;
    };
    TLine employer;
    employer.Kind = plkEmployer;
    AddLine(employer, QStringLiteral("Employer File"));
    for (int r = pitIncome; r <= pitNetTaxable; ++r) {
        TLine line;
        line.Row = static_cast<TRetirePaycheckRowType>(r);
        AddLine(line, FCalc->RowCaption(line.Row));
    }
    TLine header;
    header.Kind = plkTaxHeader;
    header.Row = pitTotalTax;
    header.Expand = expand(0);
    AddLine(header, QStringLiteral("Total Withholding Tax"));
    const auto details = [this](TPaycheckLineKind aKind, std::initializer_list<std::pair<TPaycheckDetail, const char*>> aItems) {
        for (const auto& [detail, caption] : aItems) {
            TLine line;
            line.Kind = aKind;
            line.Detail = detail;
            AddLine(line, QLatin1String(caption));
        }
    };
    TLine fed;
    fed.Row = pitFedWithTax;
    fed.Expand = expand(1);
    AddLine(fed, FCalc->RowCaption(pitFedWithTax));
    TLine fedHeader;
    fedHeader.Kind = plkFedDetailsHeader;
    AddLine(fedHeader, QStringLiteral("Federal Withholding Details"));
    details(plkFedDetail, {{pdUsePre2020, "Use Pre-2020 Form W-4"}, {pdMultiJobs, "Multiple Jobs or Spouse Works"},
                           {pdStatus, "Status"}, {pdAllow, "Allowances"}, {pdAddDeduct, "Additional Deduction"},
                           {pdAddTax, "Additional Tax"}, {pdPercent, "Withholding Percent"}});
    TLine state;
    state.Row = pitStateWithTax;
    state.Expand = expand(2);
    AddLine(state, FCalc->RowCaption(pitStateWithTax));
    TLine stateHeader;
    stateHeader.Kind = plkStateDetailsHeader;
    AddLine(stateHeader, QStringLiteral("State Withholding Tax Details"));
    details(plkStateDetail, {{pdStatus, "Status"}, {pdAllow, "Allowances"}, {pdAddAllow, "Additional Allowances"},
                             {pdAddTax, "Additional Tax"}, {pdPercent, "Withholding Percent"}});
    TLine prompts;
    prompts.Kind = plkStatePrompts;
    AddLine(prompts, QString());
    TLine local;
    local.Row = pitLocalTaxes;
    local.Expand = expand(3);
    AddLine(local, FCalc->RowCaption(pitLocalTaxes));
    TLine localItems;
    localItems.Kind = plkLocalTax;
    AddLine(localItems, QStringLiteral("Local & Other Deductions"));
    for (int r = pitFICA; r <= pitChangeInPay; ++r) {
        if (r == pitTotalTax)
            continue;
        TLine line;
        line.Row = static_cast<TRetirePaycheckRowType>(r);
        AddLine(line, FCalc->RowCaption(line.Row));
    }
}

QWidget* TframeRetirePaychecksCompare::MakeEditor(const TLine& aLine, TRetirePayColumnType aColumn)
{
    QWidget* parent = FGrid->parentWidget();
    const bool person = aColumn == rpctClient || aColumn == rpctSpouse;
    switch (aLine.Kind) {
    case plkEmployer:
        if (!person && aColumn != rpctRetire)
            return nullptr;
        {
            auto* box = new QWidget(parent);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->setSpacing(2);
            auto* combo = new QComboBox(box);
            combo->setMinimumWidth(ScaleByPPI(110));
            auto* edit = new QToolButton(box);
            edit->setText(QStringLiteral("..."));
            edit->setToolTip(QStringLiteral("Edit the employer file"));
            h->addWidget(combo, 1);
            h->addWidget(edit);
            const int column = PaycheckInputColumn(aColumn);
            FEmployer[static_cast<std::size_t>(column)] = combo;
            connect(edit, &QToolButton::clicked, this, [this, combo] {
                if (OnEditEmployer)
                    OnEditEmployer(this, combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1);
            });
            return box;
        }
    case plkRow:
        if (aColumn == rpctMonthly)
            return nullptr;
        if (aLine.Row == pitMedicare && aColumn == rpctRetire) {
            auto* box = new QWidget(parent);
            auto* h = new QHBoxLayout(box);
            h->setContentsMargins(0, 0, 0, 0);
            h->addStretch();
            auto* value = new QLabel(box);
            value->setObjectName(QStringLiteral("lblRetireMedicare"));
            FMedicareButton = new QToolButton(box);
            FMedicareButton->setArrowType(Qt::DownArrow);
            FMedicareButton->setObjectName(QStringLiteral("btnMedicare"));
            FMedicareButton->setToolTip(QStringLiteral("Medicare premiums"));
            connect(FMedicareButton, &QToolButton::clicked, this, [this] { ShowMedicareCosts(); });
            h->addWidget(value);
            h->addWidget(FMedicareButton);
            return box;
        }
        if (PaycheckPercentRow(aLine.Row))
            return PaycheckPercentEditor(parent, 100, 4);
        switch (aLine.Row) {
        case pitIncome:
        case pitSection125:
        case pitPension:
        case pitPreTax1Dollar:
        case pitPreTax2Dollar:
        case pitOtherPreTax:
        case pitRoth1Dollar:
        case pitRoth2Dollar:
        case pitAfterTax:
        case pitNetPay: {
            QDoubleSpinBox* e = PaycheckMoneyEditor(parent);
            if (aLine.Row == pitPension)
                e->setProperty("pension", true);
            return e;
        }
        default: return nullptr;
        }
    case plkFedDetail:
    case plkStateDetail:
        if (!person && aColumn != rpctRetire)
            return nullptr;
        switch (aLine.Detail) {
        case pdUsePre2020:
        case pdMultiJobs: return PaycheckSwitchEditor(parent);
        case pdStatus: return new QComboBox(parent);
        case pdAllow:
        case pdAddAllow: {
            auto* e = new QSpinBox(parent);
            e->setRange(0, 99);
            return e;
        }
        case pdAddDeduct:
        case pdAddTax: return PaycheckMoneyEditor(parent);
        case pdPercent: return aColumn == rpctRetire ? PaycheckPercentEditor(parent, 90, 2) : nullptr;
        }
        return nullptr;
    case plkStatePrompts: {
        if (!person && aColumn != rpctRetire)
            return nullptr;
        const std::size_t c = static_cast<std::size_t>(PaycheckInputColumn(aColumn));
        auto* group = new TPromptLayoutGroup(parent);
        group->setObjectName(QStringLiteral("lgStateCustomPrompts%1").arg(c));
        auto* frame = new TfrmCustomGUIPrompts(this, group);
        frame->hide();
        frame->OnDataChanged = [this](QObject* aSender) { StatePromptsChanged(aSender); };
        FStatePromptGroups[c] = group;
        FStatePrompts[c] = frame;
        return group;
    }
    case plkLocalTax: {
        if (!person && aColumn != rpctRetire)
            return nullptr;
        auto* box = new QGroupBox(aColumn == rpctClient   ? QStringLiteral("Client")
                                  : aColumn == rpctSpouse ? QStringLiteral("Spouse")
                                                          : QStringLiteral("Retirement"),
                                  parent);
        new QGridLayout(box);
        return box;
    }
    case plkTaxHeader:
    case plkFedDetailsHeader:
    case plkStateDetailsHeader: return nullptr;
    }
    return nullptr;
}

void TframeRetirePaychecksCompare::BindEditor(QWidget* aEditor, int aLine, TRetirePayColumnType aColumn)
{
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aEditor)) {
        connect(e, &QDoubleSpinBox::editingFinished, this, [this, e, aLine, aColumn] {
            if (FLoading == 0 && e->property("shown").toDouble() != e->value())
                EditorChanged(aLine, aColumn, e);
        });
    } else if (auto* e = qobject_cast<QSpinBox*>(aEditor)) {
        connect(e, &QSpinBox::valueChanged, this, [this, e, aLine, aColumn] {
            if (FLoading == 0)
                EditorChanged(aLine, aColumn, e);
        });
    } else if (auto* e = qobject_cast<QComboBox*>(aEditor)) {
        connect(e, &QComboBox::activated, this, [this, e, aLine, aColumn] {
            if (FLoading == 0)
                EditorChanged(aLine, aColumn, e);
        });
    } else if (FLines[static_cast<std::size_t>(aLine)].Kind == plkEmployer) {
        QComboBox* combo = FEmployer[static_cast<std::size_t>(PaycheckInputColumn(aColumn))];
        connect(combo, &QComboBox::currentIndexChanged, this, [this, aColumn] {
            if (FLoading == 0)
                EmployerSelected(PaycheckInputColumn(aColumn));
        });
    }
}

void TframeRetirePaychecksCompare::EditorChanged(int aLine, TRetirePayColumnType aColumn, QWidget* aEditor)
{
    const TLine& line = FLines[static_cast<std::size_t>(aLine)];
    const int column = PaycheckInputColumn(aColumn);
    if (column < 0)
        return;
    TPaycheckColumnInputs& in = FCalc->Inputs.Columns[static_cast<std::size_t>(column)];
    TPaycheckContribInputs& contrib =
        ProposedColumn(aColumn) ? FCalc->Inputs.Proposed[static_cast<std::size_t>(column)] : in.Contrib;
    const auto* dbl = qobject_cast<QDoubleSpinBox*>(aEditor);
    const double value = dbl ? dbl->value() : 0;
    if (line.Kind == plkRow) {
        switch (line.Row) {
        case pitIncome: in.Income = value; break;
        case pitSection125: in.Sec125 = value; break;
        case pitPension: in.Pension = value; break;
        case pitPreTax1Dollar: contrib.PreTax1Dollar = value; break;
        case pitPreTax1Percent: contrib.PreTax1Percent = value; break;
        case pitPreTax2Dollar: contrib.PreTax2Dollar = value; break;
        case pitPreTax2Percent: contrib.PreTax2Percent = value; break;
        case pitRoth1Dollar: contrib.Roth1Dollar = value; break;
        case pitRoth1Percent: contrib.Roth1Percent = value; break;
        case pitRoth2Dollar: contrib.Roth2Dollar = value; break;
        case pitRoth2Percent: contrib.Roth2Percent = value; break;
        case pitOtherPreTax: in.OtherPreTax = value; break;
        case pitAfterTax: in.AfterTax = value; break;
        case pitNetPay:
            // A typed take-home pay asks for the gross income that gives it.
            FCalc->SolveRetireGrossIncome(value);
            if (OnDataChanged)
                OnDataChanged();
            UpdateControls();
            return;
        default: return;
        }
    } else if (line.Kind == plkFedDetail || line.Kind == plkStateDetail) {
        const bool fed = line.Kind == plkFedDetail;
        const auto* combo = qobject_cast<QComboBox*>(aEditor);
        const auto* spin = qobject_cast<QSpinBox*>(aEditor);
        switch (line.Detail) {
        case pdUsePre2020: in.FedUsePre2020 = combo->currentIndex() == 1; break;
        case pdMultiJobs: in.FedMultiJobs = combo->currentIndex() == 1; break;
        case pdStatus: (fed ? in.FedStatus : in.StateStatus) = combo->currentText(); break;
        case pdAllow: (fed ? in.FedAllow : in.StateAllow) = spin->value(); break;
        case pdAddAllow: in.StateAddAllow = spin->value(); break;
        case pdAddDeduct: in.FedAddDeduct = value; break;
        case pdAddTax: (fed ? in.FedAddTax : in.StateAddTax) = value; break;
        case pdPercent: (fed ? in.FedPercent : in.StatePercent) = value; break;
        }
    }
    DoDataChanged();
}

void TframeRetirePaychecksCompare::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged();
    UpdateControls();
}

void TframeRetirePaychecksCompare::FillEmployerList()
{
    TPaycheckFrameHold hold(FLoading);
    QList<QPair<int, QString>> names = FSource.EmployerNames();
    std::sort(names.begin(), names.end(), [](const auto& a, const auto& b) {
        return QString::localeAwareCompare(a.second, b.second) < 0;
    });
    for (int c = 0; c < 3; ++c) {
        QComboBox* combo = FEmployer[static_cast<std::size_t>(c)];
        combo->clear();
        for (const auto& [id, name] : names)
            combo->addItem(name, id);
        combo->setCurrentIndex(combo->findData(FCalc->Inputs.Columns[static_cast<std::size_t>(c)].EmployerID));
    }
}

void TframeRetirePaychecksCompare::EmployerSelected(int aColumn)
{
    QComboBox* combo = FEmployer[static_cast<std::size_t>(aColumn)];
    FCalc->Inputs.Columns[static_cast<std::size_t>(aColumn)].EmployerID =
        combo->currentIndex() >= 0 ? combo->currentData().toInt() : -1;
    BuildLocalTaxInputs(*FCalc, aColumn);
    FCalc->UpdatePaychecks();
    ReloadColumnWithholding(aColumn);
    DoDataChanged();
}

void TframeRetirePaychecksCompare::ReloadColumnWithholding(int aColumn)
{
    TPaycheckFrameHold hold(FLoading);
    FLastStateYear[static_cast<std::size_t>(aColumn)] = -2;
    UpdateStateStatus(aColumn);
    BuildLocalTaxEditors(aColumn);
}

void TframeRetirePaychecksCompare::UpdateFedStatus(int aColumn)
{
    const TPaycheckColumnInputs& in = FCalc->Inputs.Columns[static_cast<std::size_t>(aColumn)];
    const TTaxYear* year = TRetirePaycheckCompareCalc::FederalTaxYear();
    const bool pre2020 = FCalc->Config().AllowPre2020W4 && in.FedUsePre2020;
    const int id = year ? year->TaxYearID() : -1;
    const std::size_t c = static_cast<std::size_t>(aColumn);
    if (FLastFedYear[c] == id && FLastFedPre2020[c] == int(pre2020))
        return;
    const int line = LineOfDetail(plkFedDetail, pdStatus);
    const TRetirePayColumnType column = aColumn == 0 ? rpctClient : aColumn == 1 ? rpctSpouse : rpctRetire;
    auto* combo = qobject_cast<QComboBox*>(FLines[static_cast<std::size_t>(line)].Cells[column].Editor);
    TPaycheckFrameHold hold(FLoading);
    combo->setCurrentText(in.FedStatus);
    if (combo->findText(in.FedStatus) < 0 && !in.FedStatus.isEmpty()) {
        combo->addItem(in.FedStatus);
        combo->setCurrentIndex(combo->count() - 1);
    }
    // The pre-2020 form has no head-of-household status.
    TPaycheckFunc::UpdateComboStatusList(*combo, year, false, [pre2020, id](QStringList& aItems) {
        if (!pre2020 || id <= 809)
            return;
        for (int i = aItems.size() - 1; i >= 0; --i)
            if (aItems[i].startsWith(QLatin1Char('H'))) {
                aItems.removeAt(i);
                return;
            }
    });
    FCalc->Inputs.Columns[c].FedStatus = combo->currentText();
    FLastFedYear[c] = id;
    FLastFedPre2020[c] = int(pre2020);
}

void TframeRetirePaychecksCompare::UpdateStateStatus(int aColumn)
{
    const std::size_t c = static_cast<std::size_t>(aColumn);
    const TEmployer* er = FCalc->GetSelectedEmployer(aColumn);
    const TTaxYear* year = er ? TRetirePaycheckCompareCalc::StateTaxYear(*er) : nullptr;
    const int line = LineOfDetail(plkStateDetail, pdStatus);
    const TRetirePayColumnType column = aColumn == 0 ? rpctClient : aColumn == 1 ? rpctSpouse : rpctRetire;
    auto* combo = qobject_cast<QComboBox*>(FLines[static_cast<std::size_t>(line)].Cells[column].Editor);
    TPaycheckFrameHold hold(FLoading);
    if (!year) {
        combo->clear();
        if (FLastStateYear[c] != -1)
            UpdateStatePrompts(aColumn, nullptr);
        FLastStateYear[c] = -1;
        return;
    }
    if (FLastStateYear[c] == year->TaxYearID())
        return;
    TPaycheckColumnInputs& in = FCalc->Inputs.Columns[c];
    if (combo->findText(in.StateStatus) < 0)
        combo->addItem(in.StateStatus);
    combo->setCurrentText(in.StateStatus);
    TPaycheckFunc::UpdateComboStatusList(*combo, year, false);
    in.StateStatus = combo->currentText();
    UpdateStatePrompts(aColumn, year);
    FLastStateYear[c] = year->TaxYearID();
}

void TframeRetirePaychecksCompare::UpdateStatePrompts(int aColumn, const TTaxYear* aYear)
{
    const std::size_t c = static_cast<std::size_t>(aColumn);
    TfrmCustomGUIPrompts* frame = FStatePrompts[c];
    if (!frame)
        return;
    TPaycheckFrameHold hold(FLoading);
    if (aYear && aYear->HasCustomPrompts()) {
        // The paycheck reads the year's prompts with the column's answers
        // when it first meets the table; the editors then edit those.
        TPaycheck& p = FCalc->Paycheck(aColumn);
        (void)p.StateTaxCalc();
        ConfigureCustomPrompts(&aYear->CustomPrompts(), *frame, p.StatePrompts().Prompts);
        LoadStatePrompts(aColumn);
    } else {
        frame->Reset();
        FStatePromptGroups[c]->hide();
    }
}

QString TframeRetirePaychecksCompare::StateCustomSectionName(int aColumn)
{
    return PaycheckStatePromptSection(aColumn, FCalc->Paycheck(aColumn).UsedStateTaxTableID());
}

void TframeRetirePaychecksCompare::LoadStatePrompts(int aColumn)
{
    TfrmCustomGUIPrompts* frame = FStatePrompts.at(static_cast<std::size_t>(aColumn));
    if (!frame)
        return;
    TMemIniFile values;
    values.SetStrings(FCalc->Inputs.Columns[static_cast<std::size_t>(aColumn)].StateCustom.split(QLatin1Char('\n')));
    frame->LoadData(values, StateCustomSectionName(aColumn));
}

void TframeRetirePaychecksCompare::StatePromptsChanged(QObject* aSender)
{
    if (FLoading > 0)
        return;
    int column = -1;
    for (int c = 0; c < 3; ++c)
        if (FStatePrompts[static_cast<std::size_t>(c)] == aSender)
            column = c;
    if (column < 0)
        throw std::runtime_error("Unable to locate custom state data entry to update state withholding calculations.");
    TPaycheckColumnInputs& in = FCalc->Inputs.Columns[static_cast<std::size_t>(column)];
    TMemIniFile values;
    values.SetStrings(in.StateCustom.split(QLatin1Char('\n')));
    FStatePrompts[static_cast<std::size_t>(column)]->SaveData(values, StateCustomSectionName(column));
    QStringList lines;
    values.GetStrings(lines);
    in.StateCustom = lines.join(QLatin1Char('\n'));
    if (Trace::TraceLoggingOn())
        Trace::LogCategoryValue(QStringLiteral("State Withholding"), 0xCFD0D9, QStringLiteral("Saving Prompts"),
                                lines.join(QLatin1Char('\n')));
    TPaycheck& p = FCalc->Paycheck(column);
    p.StateWithholding().Invalidate();
    p.Invalidate();
    DoDataChanged();
}

bool TframeRetirePaychecksCompare::SameStateTaxTables() const
{
    const auto table = [this](int aColumn) {
        const TEmployer* er = FCalc->GetSelectedEmployer(aColumn);
        return er && !er->HiddenFields().HideStateTaxes() ? er->StateTaxTableID() : -1;
    };
    const int client = table(PaycheckClient);
    if (FCalc->GetShowSpousePaycheck() && table(PaycheckSpouse) != client)
        return false;
    return table(PaycheckRetire) == client;
}

QString TframeRetirePaychecksCompare::StateDetailCaption(TPaycheckDetail aDetail, const TTaxYear* aYear)
{
    const auto orDefault = [](const QString& aPrompt, const char* aDefault) {
        return aPrompt.isEmpty() ? QLatin1String(aDefault) : aPrompt;
    };
    switch (aDetail) {
    case pdStatus: return orDefault(aYear ? aYear->StatusPrompt() : QString(), "Status");
    case pdAllow: return orDefault(aYear ? aYear->AllowPrompt() : QString(), "Allowances");
    case pdAddAllow: return orDefault(aYear ? aYear->AddAllowPrompt() : QString(), "Additional Allowances");
    case pdAddTax: return QStringLiteral("Additional Tax");
    case pdPercent: return QStringLiteral("Withholding Percent");
    default: return {};
    }
}

QString TframeRetirePaychecksCompare::StateCaption(int aLine, TRetirePayColumnType aColumn) const
{
    const TCell& cell = FLines.at(static_cast<std::size_t>(aLine)).Cells[aColumn];
    return cell.Caption && !cell.Caption->isHidden() ? cell.Caption->text() : QString();
}

void TframeRetirePaychecksCompare::BuildLocalTaxEditors(int aColumn)
{
    const std::size_t c = static_cast<std::size_t>(aColumn);
    const TRetirePayColumnType column = aColumn == 0 ? rpctClient : aColumn == 1 ? rpctSpouse : rpctRetire;
    QWidget* box = FLines[static_cast<std::size_t>(LineOfLocalTax(0))].Cells[column].Editor;
    auto* grid = static_cast<QGridLayout*>(box->layout());
    for (TLocalTaxItem& item : FLocalItems[c]) {
        delete item.Check;
        delete item.Editor;
        delete item.Caption;
        delete item.Value;
    }
    FLocalItems[c].clear();
    const TEmployer* er = FCalc->GetSelectedEmployer(aColumn);
    TPaycheckColumnInputs& in = FCalc->Inputs.Columns[c];
    for (int i = 0; i < static_cast<int>(in.LocalTaxes.size()); ++i) {
        const TPaycheckLocalTaxInput& input = in.LocalTaxes[static_cast<std::size_t>(i)];
        const int index = er ? er->LocalTaxes().IndexByName(input.TaxName) : -1;
        const TEmployerLocalTax* tax = index >= 0 ? &er->LocalTaxes().Items(index) : nullptr;
        TLocalTaxItem item;
        item.TaxName = input.TaxName;
        const QString caption = tax && tax->PromptUser() ? tax->TaxPrompt() : input.TaxName;
        if (aColumn == PaycheckRetire) {
            item.Check = new QCheckBox(caption, box);
            item.Check->setChecked(input.Checked);
            connect(item.Check, &QCheckBox::clicked, this, [this, aColumn, i](bool aOn) {
                if (FLoading > 0)
                    return;
                FCalc->Inputs.Columns[static_cast<std::size_t>(aColumn)].LocalTaxes[static_cast<std::size_t>(i)].Checked = aOn;
                DoDataChanged();
            });
            grid->addWidget(item.Check, i, 0);
        } else {
            item.Caption = new QLabel(caption, box);
            item.Caption->setIndent(10);
            grid->addWidget(item.Caption, i, 0);
        }
        item.Value = new QLabel(QStringLiteral("N/A"), box);
        item.Value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(item.Value, i, 1);
        if (input.Value) {
            QDoubleSpinBox* e = tax && !tax->EditDollarValue() ? PaycheckPercentEditor(box, 9999.99, 4) : PaycheckMoneyEditor(box);
            e->setValue(*input.Value);
            e->setProperty("shown", e->value());
            connect(e, &QDoubleSpinBox::editingFinished, this, [this, e, aColumn, i] {
                if (FLoading > 0 || e->property("shown").toDouble() == e->value())
                    return;
                FCalc->Inputs.Columns[static_cast<std::size_t>(aColumn)].LocalTaxes[static_cast<std::size_t>(i)].Value = e->value();
                DoDataChanged();
            });
            grid->addWidget(e, i, 1);
            item.Editor = e;
        }
        FLocalItems[c].push_back(item);
    }
}

void TframeRetirePaychecksCompare::DisplayLocalTaxes(int aColumn)
{
    const std::size_t c = static_cast<std::size_t>(aColumn);
    TPaycheck& p = FCalc->Paycheck(aColumn);
    const TPaycheckColumnInputs& in = FCalc->Inputs.Columns[c];
    for (std::size_t i = 0; i < FLocalItems[c].size(); ++i) {
        TLocalTaxItem& item = FLocalItems[c][i];
        const TPaycheckLocalTax* tax = p.Employer() ? p.LocalTaxes().GetByName(item.TaxName) : nullptr;
        const bool active = tax && tax->Active();
        if (item.Editor) {
            item.Editor->setVisible(active);
            const QSignalBlocker block(item.Editor);
            if (i < in.LocalTaxes.size() && in.LocalTaxes[i].Value)
                static_cast<QDoubleSpinBox*>(item.Editor)->setValue(*in.LocalTaxes[i].Value);
            item.Editor->setProperty("shown", static_cast<QDoubleSpinBox*>(item.Editor)->value());
        }
        item.Value->setVisible(!active || !item.Editor);
        item.Value->setText(!active ? QStringLiteral("N/A") : FCalc->Money(tax->Tax()));
    }
}

int TframeRetirePaychecksCompare::LineOfRow(TRetirePaycheckRowType aRow) const
{
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if ((FLines[i].Kind == plkRow || (aRow == pitTotalTax && FLines[i].Kind == plkTaxHeader)) && FLines[i].Row == aRow)
            return static_cast<int>(i);
    return -1;
}

int TframeRetirePaychecksCompare::LineOfDetail(TPaycheckLineKind aKind, TPaycheckDetail aDetail) const
{
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == aKind && FLines[i].Detail == aDetail)
            return static_cast<int>(i);
    return -1;
}

int TframeRetirePaychecksCompare::LineOfKind(TPaycheckLineKind aKind) const
{
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == aKind)
            return static_cast<int>(i);
    return -1;
}

int TframeRetirePaychecksCompare::LineOfLocalTax(int) const
{
    for (std::size_t i = 0; i < FLines.size(); ++i)
        if (FLines[i].Kind == plkLocalTax)
            return static_cast<int>(i);
    return -1;
}

bool TframeRetirePaychecksCompare::ColumnShown(TRetirePayColumnType aColumn) const
{
    switch (aColumn) {
    case rpctClient: return true;
    case rpctClientProp: return FCalc->GetCompareType() == rpctContrib;
    case rpctSpouse: return FCalc->GetShowSpousePaycheck();
    case rpctSpouseProp: return FCalc->GetCompareType() == rpctContrib && FCalc->GetShowSpousePaycheck();
    case rpctMonthly: return FCalc->GetShowMonthlyColumn();
    case rpctRetire: return FCalc->GetShowRetireColumn();
    }
    return false;
}

QString TframeRetirePaychecksCompare::ColumnHeader(TRetirePayColumnType aColumn) const
{
    const bool contrib = FCalc->GetCompareType() == rpctContrib;
    switch (aColumn) {
    case rpctClient:
        return !contrib && FCalc->GetShowSpousePaycheck() ? QStringLiteral("Client's Paycheck") : QStringLiteral("Current Paycheck");
    case rpctClientProp:
    case rpctSpouseProp: return QStringLiteral("Proposed Paycheck");
    case rpctSpouse: return contrib ? QStringLiteral("Current Paycheck") : QStringLiteral("Spouse's Paycheck");
    case rpctMonthly: return QStringLiteral("Estimated Monthly Paycheck");
    case rpctRetire: return QStringLiteral("Monthly Retirement Paycheck");
    }
    return {};
}

bool TframeRetirePaychecksCompare::LineVisible(const TLine& aLine) const
{
    const TRetirePaycheckSections& s = FCalc->Sections;
    const TSetupRetirePaycheck& cfg = FCalc->Config();
    switch (aLine.Kind) {
    case plkEmployer:
    case plkTaxHeader: return true;
    case plkRow: return FCalc->GetRowVisible(aLine.Row);
    case plkFedDetail:
        if (!s.Taxes || !s.Federal)
            return false;
        switch (aLine.Detail) {
        case pdUsePre2020: return FCalc->GetRowVisible(pitFedPre2020W4Option);
        case pdAllow: return FCalc->GetRowVisible(pitFedAllow);
        case pdPercent: return FCalc->GetShowRetireColumn() && cfg.UsePercentForWithholdingTaxes;
        default: return true;
        }
    case plkStateDetail:
        if (!s.Taxes || !s.State || !FCalc->GetRowVisible(pitStateWithTax))
            return false;
        switch (aLine.Detail) {
        case pdStatus: return FCalc->GetRowVisible(pitStateWithStatus);
        case pdAllow: return FCalc->GetRowVisible(pitStateWithAllow);
        case pdAddAllow: return FCalc->GetRowVisible(pitStateWithAddAllow);
        case pdPercent: return FCalc->GetShowRetireColumn() && cfg.UsePercentForWithholdingTaxes;
        default: return true;
        }
    case plkStatePrompts:
        if (!s.Taxes || !s.State || !FCalc->GetRowVisible(pitStateWithTax))
            return false;
        for (int c = 0; c < 3; ++c)
            if (StatePromptsShown(c))
                return true;
        return false;
    case plkLocalTax: return s.Taxes && s.Local && FCalc->GetRowVisible(pitLocalTaxes);
    case plkFedDetailsHeader: return s.Taxes && s.Federal;
    case plkStateDetailsHeader: return s.Taxes && s.State && FCalc->GetRowVisible(pitStateWithTax);
    }
    return false;
}

bool TframeRetirePaychecksCompare::StateDetailsShown(int aColumn) const
{
    const TEmployer* er = FCalc->GetSelectedEmployer(aColumn);
    return er && !er->HiddenFields().HideStateTaxes();
}

bool TframeRetirePaychecksCompare::StatePromptsShown(int aColumn) const
{
    if (aColumn == PaycheckSpouse && !FCalc->GetShowSpousePaycheck())
        return false;
    if (aColumn == PaycheckRetire && (!FCalc->GetShowRetireColumn() || FCalc->Config().UsePercentForWithholdingTaxes))
        return false;
    const TEmployer* er = FCalc->GetSelectedEmployer(aColumn);
    const TTaxYear* year = er ? TRetirePaycheckCompareCalc::StateTaxYear(*er) : nullptr;
    return year && year->HasCustomPrompts();
}

bool TframeRetirePaychecksCompare::DetailHasEditor(const TLine& aLine, TRetirePayColumnType aColumn) const
{
    const int column = PaycheckInputColumn(aColumn);
    if (ProposedColumn(aColumn) || column < 0 || !FCalc->GetSelectedEmployer(column))
        return false;
    const bool percent = column == PaycheckRetire && FCalc->Config().UsePercentForWithholdingTaxes;
    if (aLine.Detail == pdPercent)
        return percent;
    if (percent)
        return false;
    if (aLine.Kind == plkStateDetail) {
        const TEmployer* er = FCalc->GetSelectedEmployer(column);
        const TTaxYear* year = TRetirePaycheckCompareCalc::StateTaxYear(*er);
        if (!year)
            return false;
        if (aLine.Detail == pdStatus)
            return year->ShowStatusPrompt();
        if (aLine.Detail == pdAllow)
            return year->ShowAllowPrompt();
        if (aLine.Detail == pdAddAllow)
            return year->AddAllow();
    }
    return true;
}

QString TframeRetirePaychecksCompare::DetailText(const TLine& aLine, TRetirePayColumnType aColumn) const
{
    const int column = PaycheckInputColumn(aColumn);
    if (ProposedColumn(aColumn) || column < 0)
        return {};
    return QStringLiteral("N/A");
}

void TframeRetirePaychecksCompare::RefreshEditorValue(QWidget* aEditor, int aLine, TRetirePayColumnType aColumn)
{
    const TLine& line = FLines[static_cast<std::size_t>(aLine)];
    const int column = PaycheckInputColumn(aColumn);
    if (column < 0)
        return;
    const TPaycheckColumnInputs& in = FCalc->Inputs.Columns[static_cast<std::size_t>(column)];
    const TPaycheckContribInputs& contrib =
        ProposedColumn(aColumn) ? FCalc->Inputs.Proposed[static_cast<std::size_t>(column)] : in.Contrib;
    const QSignalBlocker block(aEditor);
    if (auto* e = qobject_cast<QDoubleSpinBox*>(aEditor)) {
        double v = 0;
        if (line.Kind == plkRow) {
            switch (line.Row) {
            case pitIncome: v = FCalc->Paycheck(column).Income().ToDouble(); break;
            case pitSection125: v = in.Sec125; break;
            case pitPension: v = in.Pension; break;
            case pitPreTax1Dollar: v = contrib.PreTax1Dollar; break;
            case pitPreTax1Percent: v = contrib.PreTax1Percent; break;
            case pitPreTax2Dollar: v = contrib.PreTax2Dollar; break;
            case pitPreTax2Percent: v = contrib.PreTax2Percent; break;
            case pitRoth1Dollar: v = contrib.Roth1Dollar; break;
            case pitRoth1Percent: v = contrib.Roth1Percent; break;
            case pitRoth2Dollar: v = contrib.Roth2Dollar; break;
            case pitRoth2Percent: v = contrib.Roth2Percent; break;
            case pitOtherPreTax: v = in.OtherPreTax; break;
            case pitAfterTax: v = in.AfterTax; break;
            case pitNetPay: v = FCalc->Paycheck(column).NetPay().ToDouble(); break;
            default: break;
            }
        } else {
            const bool fed = line.Kind == plkFedDetail;
            if (line.Detail == pdAddDeduct)
                v = in.FedAddDeduct;
            else if (line.Detail == pdAddTax)
                v = fed ? in.FedAddTax : in.StateAddTax;
            else if (line.Detail == pdPercent)
                v = fed ? in.FedPercent : in.StatePercent;
        }
        if (line.Kind == plkRow && line.Row == pitPension) {
            const TEmployer* er = FCalc->GetSelectedEmployer(column);
            const bool dollar = er && er->PensionContribMethod() == cmDollar;
            // The value is limited to the new editor's range before it changes kind.
            e->setPrefix(dollar ? QStringLiteral("$") : QString());
            e->setSuffix(dollar ? QString() : QStringLiteral("%"));
            e->setRange(0, dollar ? 999999.99 : 100);
            e->setDecimals(dollar ? (FCalc->Config().ShowPennies ? 2 : 0) : 4);
        }
        e->setValue(v);
        e->setProperty("shown", e->value());
    } else if (auto* e = qobject_cast<QSpinBox*>(aEditor)) {
        const bool fed = line.Kind == plkFedDetail;
        e->setValue(line.Detail == pdAddAllow ? in.StateAddAllow : fed ? in.FedAllow : in.StateAllow);
    } else if (auto* e = qobject_cast<QComboBox*>(aEditor)) {
        if (line.Detail == pdUsePre2020)
            e->setCurrentIndex(in.FedUsePre2020 ? 1 : 0);
        else if (line.Detail == pdMultiJobs)
            e->setCurrentIndex(in.FedMultiJobs ? 1 : 0);
        else if (line.Detail == pdStatus)
            e->setCurrentText(line.Kind == plkFedDetail ? in.FedStatus : in.StateStatus);
    }
}

void TframeRetirePaychecksCompare::RefreshLine(int aLine)
{
    TLine& line = FLines[static_cast<std::size_t>(aLine)];
    line.Shown = LineVisible(line);
    auto* captionBox = qobject_cast<QWidget*>(line.Caption->property("box").value<QObject*>());
    captionBox->setVisible(line.Shown);
    if (line.Kind == plkTaxHeader)
        line.Caption->setText(FCalc->Sections.Taxes ? QStringLiteral("Withholding Taxes") : QStringLiteral("Total Withholding Tax"));
    else if (line.Kind == plkRow)
        line.Caption->setText(FCalc->RowCaption(line.Row));
    if (line.Kind == plkRow && (PaycheckPercentRow(line.Row)))
        line.Caption->setText(QString());
    // The persons share the caption column when their files name one state
    // table; otherwise each column shows its own table's captions.
    const bool sharedStateCaptions = (line.Kind == plkStateDetail || line.Kind == plkStateDetailsHeader) && SameStateTaxTables();
    if (line.Kind == plkStateDetail) {
        const TEmployer* client = FCalc->GetSelectedEmployer(PaycheckClient);
        const TTaxYear* year = client ? TRetirePaycheckCompareCalc::StateTaxYear(*client) : nullptr;
        line.Caption->setText(sharedStateCaptions || line.Detail == pdPercent ? StateDetailCaption(line.Detail, year) : QString());
    }
    for (TRetirePayColumnType c : PaycheckColumns) {
        TCell& cell = line.Cells[c];
        const bool columnShown = line.Shown && ColumnShown(c);
        bool editor = false;
        QString text;
        const int column = PaycheckInputColumn(c);
        switch (line.Kind) {
        case plkEmployer:
            editor = cell.Editor != nullptr;
            text = c == rpctMonthly ? QStringLiteral("N/A") : QStringLiteral("-");
            break;
        case plkTaxHeader:
            text = FCalc->Sections.Taxes ? QString() : FCalc->CellText(pitTotalTax, c);
            break;
        case plkRow:
            text = FCalc->CellText(line.Row, c);
            if (line.Row == pitMedicare && c == rpctRetire) {
                editor = FCalc->HasEmployers(0);
                if (editor)
                    cell.Editor->findChild<QLabel*>(QStringLiteral("lblRetireMedicare"))->setText(text);
            } else {
                editor = cell.Editor && FCalc->CellIsEditor(line.Row, c);
            }
            break;
        case plkFedDetail:
        case plkStateDetail:
            editor = cell.Editor && DetailHasEditor(line, c);
            text = editor ? QString() : DetailText(line, c);
            if (column == PaycheckRetire && line.Detail != pdPercent && FCalc->Config().UsePercentForWithholdingTaxes)
                text = QString();
            if (column >= 0 && !ProposedColumn(c) && line.Kind == plkFedDetail && editor) {
                const bool pre2020 = FCalc->Config().AllowPre2020W4 && FCalc->Inputs.Columns[static_cast<std::size_t>(column)].FedUsePre2020;
                if (line.Detail == pdMultiJobs || line.Detail == pdAddDeduct)
                    cell.Editor->setEnabled(!pre2020);
                if (line.Detail == pdAllow)
                    cell.Editor->setEnabled(pre2020);
            }
            break;
        case plkStatePrompts:
            editor = cell.Editor && column >= 0 && !ProposedColumn(c) && StatePromptsShown(column);
            break;
        case plkFedDetailsHeader: break;
        case plkStateDetailsHeader:
            // Each column's options carry its person's caption unless the
            // persons share the caption column.
            if (column >= 0 && !ProposedColumn(c) && !sharedStateCaptions && StateDetailsShown(column))
                text = column == PaycheckClient   ? QStringLiteral("Client Withholdings Options")
                       : column == PaycheckSpouse ? QStringLiteral("Spouse Withholdings Options")
                                                  : QStringLiteral("Retirement Withholdings Options");
            break;
        case plkLocalTax:
            editor = cell.Editor && column >= 0 && !ProposedColumn(c) && FCalc->GetSelectedEmployer(column) != nullptr
                     && !FLocalItems[static_cast<std::size_t>(column)].empty();
            text = editor ? QString() : (column >= 0 && !ProposedColumn(c) ? QStringLiteral("N/A") : QString());
            if (editor)
                DisplayLocalTaxes(column);
            break;
        }
        cell.Label->setText(text);
        cell.Label->setVisible(columnShown && !editor && line.Kind != plkStatePrompts);
        if (cell.Caption) {
            const TEmployer* er = column >= 0 ? FCalc->GetSelectedEmployer(column) : nullptr;
            const TTaxYear* year = er ? TRetirePaycheckCompareCalc::StateTaxYear(*er) : nullptr;
            const bool percent = column == PaycheckRetire && FCalc->Config().UsePercentForWithholdingTaxes;
            cell.Caption->setText(StateDetailCaption(line.Detail, year));
            cell.Caption->setVisible(columnShown && !sharedStateCaptions && !percent);
        }
        if (cell.Editor) {
            cell.Editor->setVisible(columnShown && editor);
            if (editor && line.Kind != plkEmployer && line.Kind != plkLocalTax)
                RefreshEditorValue(cell.Editor, aLine, c);
        }
    }
}

void TframeRetirePaychecksCompare::UpdateControls()
{
    TPaycheckFrameHold hold(FLoading);
    FCalc->Sections.Taxes = FExpanded[0];
    FCalc->Sections.Federal = FExpanded[1];
    FCalc->Sections.State = FExpanded[2];
    FCalc->Sections.Local = FExpanded[3];
    for (int i = 0; i < 4; ++i)
        FExpandButtons[static_cast<std::size_t>(i)]->setArrowType(FExpanded[static_cast<std::size_t>(i)] ? Qt::DownArrow : Qt::RightArrow);
    for (int c = 0; c < 3; ++c)
        UpdateFedStatus(c);
    FCalc->UpdatePaychecks();
    for (int c = 0; c < 3; ++c)
        UpdateStateStatus(c);
    FfrmMedicareCosts->SetShowSpouse(FCalc->GetShowSpousePaycheck());
    const bool contrib = FCalc->GetCompareType() == rpctContrib;
    FPersonsHeader[0]->setVisible(contrib);
    FPersonsHeader[1]->setVisible(contrib && FCalc->GetShowSpousePaycheck());
    FCurrentHeader->setVisible(FCalc->GetShowMonthlyColumn());
    FRetireSeparator->setVisible(FCalc->GetShowMonthlyColumn() && FCalc->GetShowRetireColumn());
    for (TRetirePayColumnType c : PaycheckColumns) {
        FHeaders[c]->setText(QStringLiteral("<b>%1</b>").arg(ColumnHeader(c)));
        FHeaders[c]->setVisible(ColumnShown(c));
    }
    for (int i = 0; i < static_cast<int>(FLines.size()); ++i)
        RefreshLine(i);
    {
        const QSignalBlocker b0(FCompareType[0]);
        const QSignalBlocker b1(FCompareType[1]);
        if (FCompareType[0]->isChecked() || FCompareType[1]->isChecked())
            FCompareType[FCalc->GetCompareType()]->setChecked(true);
    }
}

void TframeRetirePaychecksCompare::ConfigChanged()
{
    UpdateDollarFormat();
    FLastFedYear.fill(-1);
    UpdateControls();
}

void TframeRetirePaychecksCompare::UpdateDollarFormat()
{
    const bool pennies = FCalc->Config().ShowPennies;
    for (QDoubleSpinBox* e : findChildren<QDoubleSpinBox*>())
        if (e->property("money").toBool()) {
            const QSignalBlocker block(e);
            e->setDecimals(pennies ? 2 : 0);
        }
    FfrmMedicareCosts->SetShowPennies(pennies);
}

void TframeRetirePaychecksCompare::SetClientSpouse(TClientSpouse aValue)
{
    if (FClientSpouse == aValue)
        return;
    FClientSpouse = aValue;
    UpdateControls();
}

void TframeRetirePaychecksCompare::SetExpanded(bool aTaxes, bool aFederal, bool aState, bool aLocal)
{
    FExpanded = {aTaxes, aFederal, aState, aLocal};
    UpdateControls();
}

void TframeRetirePaychecksCompare::SetCompareType(TRetirePaycheckCompareType aType)
{
    FCompareType[aType]->click();
}

void TframeRetirePaychecksCompare::EmployerFileChanged(int aEmployerID)
{
    FSource.EmployerFileChanged(aEmployerID);
    FillEmployerList();
    for (int c = 0; c < 3; ++c) {
        FCalc->Paycheck(c).Invalidate();
        if (FCalc->Inputs.Columns[static_cast<std::size_t>(c)].EmployerID == aEmployerID) {
            FCalc->Paycheck(c).SetEmployer(nullptr);
            BuildLocalTaxInputs(*FCalc, c);
            FCalc->UpdatePaychecks();
            ReloadColumnWithholding(c);
        }
    }
    for (int p = 0; p < 2; ++p)
        FCalc->PropPaycheck(p).Invalidate();
    UpdateControls();
}

void TframeRetirePaychecksCompare::LoadData(const TMemIniFile& aIF)
{
    {
        TPaycheckFrameHold hold(FLoading);
        LoadRetirePaycheckData(*FCalc, FSource, aIF);
        FfrmMedicareCosts->LoadFromINIFile(aIF);
        FCompareType[FCalc->GetCompareType()]->setChecked(true);
        for (int c = 0; c < 3; ++c) {
            QComboBox* combo = FEmployer[static_cast<std::size_t>(c)];
            combo->setCurrentIndex(combo->findData(FCalc->Inputs.Columns[static_cast<std::size_t>(c)].EmployerID));
            FLastFedYear[static_cast<std::size_t>(c)] = -1;
            ReloadColumnWithholding(c);
        }
    }
    UpdateControls();
}

void TframeRetirePaychecksCompare::SaveData(TMemIniFile& aIF)
{
    SaveRetirePaycheckData(*FCalc, aIF);
    FfrmMedicareCosts->SaveToINIFile(aIF);
}

void TframeRetirePaychecksCompare::PreparePrint()
{
    // An editor being typed in gives its value first.
    if (QWidget* focus = focusWidget())
        focus->clearFocus();
    PrepareRetirePaycheckPrint(*FCalc, *FdmRetirePaycheck);
    UpdateControls();
}

void TframeRetirePaychecksCompare::ShowMedicareCosts()
{
    FfrmMedicareCosts->SetShowSpouse(FCalc->GetShowSpousePaycheck());
    FfrmMedicareCosts->ShowAt(FMedicareButton->mapToGlobal(QPoint(0, FMedicareButton->height())));
}

QString TframeRetirePaychecksCompare::CellText(int aLine, TRetirePayColumnType aColumn) const
{
    const TCell& cell = FLines.at(static_cast<std::size_t>(aLine)).Cells[aColumn];
    if (cell.Editor && !cell.Editor->isHidden()) {
        if (auto* e = qobject_cast<QAbstractSpinBox*>(cell.Editor))
            return e->text();
        if (auto* e = qobject_cast<QComboBox*>(cell.Editor))
            return e->currentText();
        if (auto* l = cell.Editor->findChild<QLabel*>())
            return l->text();
    }
    return cell.Label->text();
}

QWidget* TframeRetirePaychecksCompare::CellEditor(int aLine, TRetirePayColumnType aColumn) const
{
    QWidget* e = FLines.at(static_cast<std::size_t>(aLine)).Cells[aColumn].Editor;
    return e && !e->isHidden() ? e : nullptr;
}

bool TframeRetirePaychecksCompare::LineShown(int aLine) const { return FLines.at(static_cast<std::size_t>(aLine)).Shown; }

QString TframeRetirePaychecksCompare::LineCaption(int aLine) const
{
    return FLines.at(static_cast<std::size_t>(aLine)).Caption->text();
}
