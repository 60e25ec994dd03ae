#include "gap/scenarios/FedCalcScenarios.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "database/master/dmMaster.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/firebird/FBDataSet.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "ui/foundation/ImageRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QStyle>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

const char* const kPayoutMethods[] = {"Annuitize",
                                      "Retain Principal",
                                      "Use Funds as Needed",
                                      "Amortize, No Inflation",
                                      "Amortize with Inflation",
                                      "Percent of Account",
                                      "RMD Only",
                                      "TSP Annuity",
                                      "Dollar Value, No Inflation",
                                      "Dollar Value with Inflation",
                                      "Market Responsive"};

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November", "December"};

// A guard that holds editor events while values are loaded.
struct THold
{
    explicit THold(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    ~THold() { --FCounter; }
    int& FCounter;
};

int IndexOfKey(const TScenarioDataItems& aData, TRetireScenarioDataType aType, int aActID)
{
    for (int i = 0; i < aData.Count(); ++i) {
        const TScenarioDataItem* item = aData.Items(i);
        if (item->DataType() == aType && (item->ItemType() != sitAccount || item->ActID == aActID))
            return i;
    }
    return -1;
}

// Writes a value into the current row of a client data set, when it has the column.
void WriteField(TFBDataSet& aDS, const char* aField, const QVariant& aValue)
{
    if (aValue.isNull() || !aDS.Active() || aDS.IsEmpty())
        return;
    TFBField* f = aDS.FindField(QLatin1String(aField));
    if (!f)
        return;
    if (aDS.State() != TDataSetState::dsEdit && aDS.State() != TDataSetState::dsInsert)
        aDS.Edit();
    if (f->DataType() == TFieldType::ftInteger || f->DataType() == TFieldType::ftSmallint || f->DataType() == TFieldType::ftLargeint)
        f->SetAsInteger(std::lround(aValue.toDouble()));
    else
        f->SetAsFloat(aValue.toDouble());
}

} // namespace

TfrmGapScenarios::TfrmGapScenarios(QWidget* aOwner, TRetireCalcs& aRetireCalcs, TdmFedPenData* aData)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs), FdmData(aData), FApplier(aRetireCalcs), FScenarioConfig(aRetireCalcs)
{
    setObjectName(QStringLiteral("frmGapScenarios"));
    auto* top = new QVBoxLayout(this);

    auto* selectorRow = new QHBoxLayout;
    selectorRow->addWidget(new QLabel(QStringLiteral("Scenario:"), this));
    icbScenario = new QComboBox(this);
    icbScenario->setObjectName(QStringLiteral("icbScenario"));
    icbScenario->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    selectorRow->addWidget(icbScenario, 1);
    lblCurrentScenario = new QLabel(QString::fromLatin1(kCurrentScenarioName), this);
    lblCurrentScenario->setObjectName(QStringLiteral("lblCurrentScenario"));
    selectorRow->addWidget(lblCurrentScenario, 1);
    const auto makeButton = [this, selectorRow](const char* aName, const char* aHint, const char* aGlyph) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(aName));
        b->setToolTip(QLatin1String(aHint));
        b->setIcon(LoadGlyphFromResource(QLatin1String(aGlyph)));
        if (b->icon().isNull())
            b->setText(QString::fromLatin1(aHint).section(QLatin1Char(0x20), 0, 0));
        selectorRow->addWidget(b);
        return b;
    };
    btnAdd = makeButton("btnAddScenario", "Add Scenario", "DB_ADD_16");
    btnDelete = makeButton("btnDeleteScenario", "Delete Scenario", "DB_DELETE_16");
    btnRename = makeButton("btnRenameScenario", "Rename Scenario", "EDIT_16");
    top->addLayout(selectorRow);
    btnMakeCurrent = new QPushButton(QStringLiteral("Make Current Scenario"), this);
    btnMakeCurrent->setObjectName(QStringLiteral("btnMakeCurrent"));
    btnMakeCurrent->setToolTip(QStringLiteral("Make the values of this scenario the client's current values"));
    top->addWidget(btnMakeCurrent, 0, Qt::AlignLeft);

    auto* pageRow = new QHBoxLayout;
    pageRow->addWidget(new QLabel(QStringLiteral("Show:"), this));
    icbCalcPages = new QComboBox(this);
    icbCalcPages->setObjectName(QStringLiteral("icbCalcPages"));
    pageRow->addWidget(icbCalcPages, 1);
    top->addLayout(pageRow);

    lblWarnings = new QLabel(this);
    lblWarnings->setObjectName(QStringLiteral("lblWarnings"));
    lblWarnings->setWordWrap(true);
    lblWarnings->setForegroundRole(QPalette::BrightText);
    lblWarnings->setAutoFillBackground(true);
    lblWarnings->setBackgroundRole(QPalette::ToolTipBase);
    lblWarnings->hide();
    top->addWidget(lblWarnings);

    lblNoScenario = new QLabel(QStringLiteral("Add a scenario to change its values; the current scenario shows the "
                                              "client's data as stored."),
                               this);
    lblNoScenario->setWordWrap(true);
    top->addWidget(lblNoScenario);

    // The values scroll when the group is shorter than they are.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("sbValues"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* holder = new QWidget(scroll);
    auto* holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(0, 0, 0, 0);
    FValues = new QWidget(holder);
    FGrid = new QGridLayout(FValues);
    FGrid->setContentsMargins(0, 0, 0, 0);
    holderLayout->addWidget(FValues);
    holderLayout->addStretch(1);
    scroll->setWidget(holder);
    top->addWidget(scroll, 1);

    connect(icbScenario, &QComboBox::currentIndexChanged, this, [this] { SelectorChanged(); });
    connect(icbCalcPages, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0 && OnCalcPageChanged)
            OnCalcPageChanged();
    });
    connect(btnAdd, &QToolButton::clicked, this, [this] {
        QString name = FList.NewScenarioName();
        for (;;) {
            bool ok = false;
            name = QInputDialog::getText(this, QStringLiteral("New Scenario Name"), QStringLiteral("Name"),
                                         QLineEdit::Normal, name, &ok);
            if (!ok || AddScenario(name))
                return;
            const bool blank = FList.CheckNewName(name) == TGapScenarioList::TNameCheck::Blank;
            if (QMessageBox::critical(this,
                                      blank ? QStringLiteral("Scenario Name is Blank") : QStringLiteral("Scenario Name Exists"),
                                      blank ? QStringLiteral("Unable to create scenario.  The scenario name is blank.")
                                            : QStringLiteral("Unable to create scenario.  The scenario name already exists."),
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
            name = FList.NewScenarioName();
        }
    });
    connect(btnRename, &QToolButton::clicked, this, [this] {
        QString name = ActiveScenarioName();
        for (;;) {
            bool ok = false;
            name = QInputDialog::getText(this, QStringLiteral("Rename Scenario"), QStringLiteral("Name"),
                                         QLineEdit::Normal, name, &ok);
            if (!ok || RenameScenario(name))
                return;
            if (QMessageBox::critical(this, QStringLiteral("Scenario Name Exists"),
                                      QStringLiteral("Unable to rename scenario.  Scenario already exists."),
                                      QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
                return;
        }
    });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteScenario(true); });
    connect(btnMakeCurrent, &QPushButton::clicked, this, [this] { MakeCurrentScenario(); });

    FillSelector();
    UpdateControls();
}

TfrmGapScenarios::~TfrmGapScenarios() = default;

// ---------------------------------------------------------------------------
// Rows of values

void TfrmGapScenarios::ClearRows()
{
    for (TRow& r : FRows) {
        delete r.Caption;
        delete r.Current;
        delete r.Editor;
        delete r.Reset;
    }
    FRows.clear();
}

void TfrmGapScenarios::AddRow(TRetireScenarioDataType aType, int aActID, TRowKind aKind, const QString& aCaption,
                              double aMin, double aMax)
{
    TRow row{aType, aActID, aKind};
    row.Caption = new QLabel(aCaption, FValues);
    row.Current = new QLabel(FValues);
    row.Current->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row.Current->setForegroundRole(QPalette::PlaceholderText);
    const QString suffix = QStringLiteral("_%1_%2").arg(static_cast<int>(aType)).arg(aActID);
    switch (aKind) {
    case TRowKind::Percent:
    case TRowKind::Money: {
        auto* e = new QDoubleSpinBox(FValues);
        e->setDecimals(aKind == TRowKind::Percent ? 4 : 2);
        e->setRange(aMin, aMax);
        if (aKind == TRowKind::Percent)
            e->setSuffix(QStringLiteral(" %"));
        else
            e->setPrefix(QStringLiteral("$"));
        e->setAlignment(Qt::AlignRight);
        e->setKeyboardTracking(false);
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { EditorChanged(); });
        row.Editor = e;
        break;
    }
    case TRowKind::Whole: {
        auto* e = new QSpinBox(FValues);
        e->setRange(static_cast<int>(aMin), static_cast<int>(aMax));
        if (aType == rsdtAdjIncome)
            e->setSuffix(QStringLiteral(" %"));
        e->setAlignment(Qt::AlignRight);
        e->setKeyboardTracking(false);
        connect(e, &QSpinBox::valueChanged, this, [this] { EditorChanged(); });
        row.Editor = e;
        break;
    }
    case TRowKind::Month: {
        auto* e = new QComboBox(FValues);
        for (const char* m : kMonths)
            e->addItem(QLatin1String(m));
        connect(e, &QComboBox::currentIndexChanged, this, [this] { EditorChanged(); });
        row.Editor = e;
        break;
    }
    case TRowKind::PayoutMethod: {
        // Savings accounts do not buy the TSP annuity.
        auto* e = new QComboBox(FValues);
        for (int m = 0; m < int(std::size(kPayoutMethods)); ++m)
            if (m != rpmTSPAnnuity)
                e->addItem(QLatin1String(kPayoutMethods[m]), m);
        connect(e, &QComboBox::currentIndexChanged, this, [this] { EditorChanged(); });
        row.Editor = e;
        break;
    }
    case TRowKind::Check: {
        auto* e = new QCheckBox(FValues);
        connect(e, &QCheckBox::toggled, this, [this] { EditorChanged(); });
        row.Editor = e;
        break;
    }
    }
    row.Editor->setObjectName(QStringLiteral("edt") + suffix);
    row.Reset = new QToolButton(FValues);
    row.Reset->setObjectName(QStringLiteral("btnReset") + suffix);
    row.Reset->setToolTip(QStringLiteral("Reset to the current value"));
    row.Reset->setIcon(LoadGlyphFromResource(QStringLiteral("REFRESH_16")));
    if (row.Reset->icon().isNull())
        row.Reset->setText(QStringLiteral("R"));
    row.Reset->setAutoRaise(true);
    connect(row.Reset, &QToolButton::clicked, this, [this, aType, aActID] { ResetValue(aType, aActID); });

    const int r = FGrid->rowCount();
    FGrid->addWidget(row.Caption, r, 0);
    FGrid->addWidget(row.Current, r, 1);
    FGrid->addWidget(row.Editor, r, 2);
    FGrid->addWidget(row.Reset, r, 3);
    FRows.push_back(row);
}

void TfrmGapScenarios::BuildRows()
{
    ClearRows();
    while (QLayoutItem* item = FGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto header = [this](const QString& aText) {
        auto* l = new QLabel(aText, FValues);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        FGrid->addWidget(l, FGrid->rowCount(), 0, 1, 4);
    };
    {
        const int r = FGrid->rowCount();
        auto* current = new QLabel(QStringLiteral("Current"), FValues);
        auto* proposed = new QLabel(QStringLiteral("Proposed"), FValues);
        current->setAlignment(Qt::AlignRight);
        FGrid->addWidget(current, r, 1);
        FGrid->addWidget(proposed, r, 2);
    }
    header(QStringLiteral("Analysis"));
    AddRow(rsdtInflationBeforeReitre, -1, TRowKind::Percent, QStringLiteral("Inflation Before Retirement"), 0, 12);
    AddRow(rsdtInflationRetire, -1, TRowKind::Percent, QStringLiteral("Inflation During Retirement"), 0, 12);
    AddRow(rsdtAdjIncome, -1, TRowKind::Whole, QStringLiteral("Adjustment to Income"), -90, 200);
    AddRow(rsdtRORSideFundPreRetire, -1, TRowKind::Percent, QStringLiteral("Side Fund Return Before Retirement"), 0, 12);
    AddRow(rsdtRORSideFundRetire, -1, TRowKind::Percent, QStringLiteral("Side Fund Return During Retirement"), 0, 12);
    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        header(cs == 0 ? QStringLiteral("Client") : QStringLiteral("Spouse"));
        AddRow(cs == 0 ? rsdtClientRetireAge : rsdtSpouseRetireAge, -1, TRowKind::Whole, QStringLiteral("Retirement Age"),
               40, 85);
        AddRow(cs == 0 ? rsdtClientRetireMonth : rsdtSpouseRetireMonth, -1, TRowKind::Month,
               QStringLiteral("Retirement Month"), 1, 12);
    }
    const TSavingsActs& acts = FRetireCalcs.SavingsActs();
    for (int i = 0; i < acts.Count(); ++i) {
        const TSavingsAct* act = acts.Items(i);
        header(act->ActName(true));
        AddRow(rsdtSavingsActive, act->ActID(), TRowKind::Check, QStringLiteral("Active"), 0, 1);
        if (act->DepType() == radmPercentOfPay)
            AddRow(rsdtSavingsContribPercent, act->ActID(), TRowKind::Percent, QStringLiteral("Contribution"), 0, 90);
        else if (act->DepType() == radmDollar)
            AddRow(rsdtSavingsContribDollar, act->ActID(), TRowKind::Money, QStringLiteral("Contribution"), 0, 999999);
        AddRow(rsdtSavingsAccumROR, act->ActID(), TRowKind::Percent, QStringLiteral("Return Before Retirement"), 0, 12);
        AddRow(rsdtSavingsPayoutMethod, act->ActID(), TRowKind::PayoutMethod, QStringLiteral("Payout Method"), 0, 0);
        AddRow(rsdtSavingsDistROR, act->ActID(), TRowKind::Percent, QStringLiteral("Rate of Return"), 0, 50);
        AddRow(rsdtSavingsDistPercent, act->ActID(), TRowKind::Percent, QStringLiteral("Payout Percent"), 0, 100);
    }
    FGrid->setColumnStretch(0, 1);
}

const TfrmGapScenarios::TRow* TfrmGapScenarios::FindRow(TRetireScenarioDataType aType, int aActID) const
{
    for (const TRow& r : FRows)
        if (r.Type == aType && (ScenarioDataItemType(aType) != sitAccount || r.ActID == aActID))
            return &r;
    return nullptr;
}

QWidget* TfrmGapScenarios::Editor(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r ? r->Editor : nullptr;
}

QToolButton* TfrmGapScenarios::ResetButton(TRetireScenarioDataType aType, int aActID) const
{
    const TRow* r = FindRow(aType, aActID);
    return r ? r->Reset : nullptr;
}

QVariant TfrmGapScenarios::EditorValue(const TRow& aRow) const
{
    switch (aRow.Kind) {
    case TRowKind::Percent:
    case TRowKind::Money:
        return static_cast<QDoubleSpinBox*>(aRow.Editor)->value();
    case TRowKind::Whole: {
        const int v = static_cast<QSpinBox*>(aRow.Editor)->value();
        return ScenarioDataKind(aRow.Type) == rsdkFloat ? QVariant(double(v)) : QVariant(v);
    }
    case TRowKind::Month:
        return static_cast<QComboBox*>(aRow.Editor)->currentIndex() + 1;
    case TRowKind::PayoutMethod:
        return static_cast<QComboBox*>(aRow.Editor)->currentData().toInt();
    case TRowKind::Check:
        return static_cast<QCheckBox*>(aRow.Editor)->isChecked();
    }
    return {};
}

void TfrmGapScenarios::SetEditorValue(TRow& aRow, const QVariant& aValue)
{
    THold hold(FLoading);
    switch (aRow.Kind) {
    case TRowKind::Percent:
    case TRowKind::Money: {
        auto* spin = static_cast<QDoubleSpinBox*>(aRow.Editor);
        // The payout rate's highest follows the method, which UpdatePayoutRows applies after loading.
        if (aRow.Type == rsdtSavingsDistROR)
            spin->setMaximum(SavingsPayoutRateMax(rpmAnnuitize));
        spin->setValue(aValue.toDouble());
        break;
    }
    case TRowKind::Whole:
        static_cast<QSpinBox*>(aRow.Editor)->setValue(static_cast<int>(std::lround(aValue.toDouble())));
        break;
    case TRowKind::Month:
        static_cast<QComboBox*>(aRow.Editor)->setCurrentIndex(std::clamp(aValue.toInt(), 1, 12) - 1);
        break;
    case TRowKind::PayoutMethod: {
        auto* combo = static_cast<QComboBox*>(aRow.Editor);
        combo->setCurrentIndex(combo->findData(aValue.toInt()));
        break;
    }
    case TRowKind::Check:
        static_cast<QCheckBox*>(aRow.Editor)->setChecked(aValue.toBool());
        break;
    }
}

QString TfrmGapScenarios::ValueText(const TRow& aRow, const QVariant& aValue) const
{
    if (aValue.isNull())
        return QStringLiteral("--");
    const QLocale l;
    switch (aRow.Kind) {
    case TRowKind::Percent:
        return l.toString(aValue.toDouble(), 'f', 4) + QStringLiteral(" %");
    case TRowKind::Money:
        return QLatin1Char('$') + l.toString(aValue.toDouble(), 'f', 2);
    case TRowKind::Whole:
        return l.toString(std::lround(aValue.toDouble())) + (aRow.Type == rsdtAdjIncome ? QStringLiteral(" %") : QString());
    case TRowKind::Month:
        return QLatin1String(kMonths[std::clamp(aValue.toInt(), 1, 12) - 1]);
    case TRowKind::PayoutMethod: {
        const int m = aValue.toInt();
        return m >= 0 && m < int(std::size(kPayoutMethods)) ? QLatin1String(kPayoutMethods[m]) : QStringLiteral("?");
    }
    case TRowKind::Check:
        return aValue.toBool() ? QStringLiteral("Active") : QStringLiteral("Inactive");
    }
    return {};
}

bool TfrmGapScenarios::Differs(const TRow& aRow, const QVariant& aA, const QVariant& aB) const
{
    if (aA.isNull() != aB.isNull())
        return true;
    switch (aRow.Kind) {
    case TRowKind::Percent:
        return std::fabs(aA.toDouble() - aB.toDouble()) > 0.0001;
    case TRowKind::Money:
        return std::fabs(aA.toDouble() - aB.toDouble()) > 0.01 - 1e-9;
    case TRowKind::Whole:
    case TRowKind::Month:
    case TRowKind::PayoutMethod:
        return std::lround(aA.toDouble()) != std::lround(aB.toDouble());
    case TRowKind::Check:
        return aA.toBool() != aB.toBool();
    }
    return false;
}

// ---------------------------------------------------------------------------
// The list and the active scenario

void TfrmGapScenarios::FillSelector()
{
    THold hold(FLoading);
    const int active = ActiveScenarioID();
    icbScenario->clear();
    for (int i = 0; i < FList.Count(); ++i)
        icbScenario->addItem(FList.Name(i), FList.ID(i));
    const int idx = icbScenario->findData(active);
    icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
}

int TfrmGapScenarios::ActiveScenarioID() const
{
    return icbScenario->currentIndex() < 0 ? -1 : icbScenario->currentData().toInt();
}

QString TfrmGapScenarios::ActiveScenarioName() const
{
    return icbScenario->currentText();
}

TScenarioDataItems* TfrmGapScenarios::ActiveScenarioData() const
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    return idx < 0 ? nullptr : &FList.Data(idx);
}

void TfrmGapScenarios::SetActiveScenarioID(int aID)
{
    {
        THold hold(FLoading);
        const int idx = icbScenario->findData(aID);
        icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
    }
    LoadActiveScenario();
}

void TfrmGapScenarios::SetNoActiveScenario(const TScenarioDataItems* aInForce)
{
    if (aInForce)
        ApplyToCalcs(*aInForce);
    THold hold(FLoading);
    icbScenario->setCurrentIndex(-1);
    UpdateControls();
}

void TfrmGapScenarios::GetScenarios(QStringList& aNames, QList<int>& aIDs) const
{
    aNames.clear();
    aIDs.clear();
    for (int i = 0; i < FList.Count(); ++i) {
        aNames << FList.Name(i);
        aIDs << FList.ID(i);
    }
}

void TfrmGapScenarios::SelectorChanged()
{
    if (FLoading == 0)
        LoadActiveScenario();
}

void TfrmGapScenarios::ApplyToCalcs(const TScenarioDataItems& aData)
{
    const TScenarioDataItems* before = FInForce;
    try {
        FApplier.Apply(aData);
        FInForce = &aData;
    } catch (const std::exception& e) {
        try {
            if (before)
                FApplier.Apply(*before);
        } catch (const std::exception&) {
            // Left as the first failure reported.
        }
        Trace::TraceMsg(QStringLiteral("Applying a scenario failed"));
        lblWarnings->setText(QStringLiteral("The scenario could not be applied: %1").arg(ExceptionMessage(e)));
        lblWarnings->show();
        throw;
    }
}

void TfrmGapScenarios::LoadActiveScenario()
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (!data)
        return;
    const TScenarioDataItems* before = FInForce;
    try {
        ApplyToCalcs(*data);
    } catch (const std::exception&) {
        // Back to the scenario the analysis still holds.
        THold hold(FLoading);
        for (int i = 0; i < FList.Count(); ++i)
            if (&FList.Data(i) == before)
                icbScenario->setCurrentIndex(i);
    }
    LoadEditors();
    UpdateControls();
    if (FUpdating == 0 && OnScenarioChanged)
        OnScenarioChanged(false);
}

void TfrmGapScenarios::LoadEditors()
{
    const TScenarioDataItems* data = ActiveScenarioData();
    const TScenarioDataItems& current = FList.DefaultData();
    for (TRow& row : FRows) {
        const TScenarioDataItem* cur = ScenarioDataItemType(row.Type) == sitAccount
                                           ? current.ByType(row.Type, row.ActID, false)
                                           : current.ByType(row.Type, false);
        const TScenarioDataItem* item = !data ? cur
                                        : ScenarioDataItemType(row.Type) == sitAccount ? data->ByType(row.Type, row.ActID, true)
                                                                                        : data->ByType(row.Type, true);
        row.Current->setText(ValueText(row, cur ? cur->Value : QVariant()));
        if (item)
            SetEditorValue(row, item->Value);
    }
}

void TfrmGapScenarios::EditorChanged()
{
    if (FLoading > 0)
        return;
    FDataHasChanged = true;
    ScenarioDataChanged();
}

void TfrmGapScenarios::ScenarioDataChanged()
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (data && data != &FList.DefaultData()) {
        // A named scenario keeps only what differs from the current scenario.
        for (const TRow& row : FRows) {
            const QVariant value = EditorValue(row);
            const TScenarioDataItem* cur = ScenarioDataItemType(row.Type) == sitAccount
                                               ? FList.DefaultData().ByType(row.Type, row.ActID, false)
                                               : FList.DefaultData().ByType(row.Type, false);
            if (!cur)
                continue;
            const int idx = IndexOfKey(*data, row.Type, row.ActID);
            if (!Differs(row, value, cur->Value)) {
                if (idx >= 0)
                    data->Delete(idx);
            } else if (ScenarioDataItemType(row.Type) == sitAccount) {
                data->Add(row.Type, row.ActID, value);
            } else {
                data->Add(row.Type, value);
            }
        }
        try {
            ApplyToCalcs(*data);
        } catch (const std::exception&) {
            // Reported by ApplyToCalcs; the analysis keeps the scenario before.
        }
    }
    FDataHasChanged = true;
    UpdateControls();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

void TfrmGapScenarios::ResetValue(TRetireScenarioDataType aType, int aActID)
{
    TScenarioDataItems* data = ActiveScenarioData();
    if (!data || data == &FList.DefaultData())
        return;
    const int idx = IndexOfKey(*data, aType, aActID);
    if (idx < 0)
        return;
    data->Delete(idx);
    LoadEditors();
    ScenarioDataChanged();
}

void TfrmGapScenarios::UpdatePayoutRows()
{
    bool lowered = false;
    for (TRow& rate : FRows) {
        if (rate.Type != rsdtSavingsDistROR)
            continue;
        const TRow* method = FindRow(rsdtSavingsPayoutMethod, rate.ActID);
        const int m = method ? EditorValue(*method).toInt() : rpmAsNeeded;
        rate.Caption->setText(m == rpmAnnuitize ? QStringLiteral("Annuity Rate") : QStringLiteral("Rate of Return"));
        auto* spin = static_cast<QDoubleSpinBox*>(rate.Editor);
        const double before = spin->value();
        {
            THold hold(FLoading);
            spin->setMaximum(SavingsPayoutRateMax(m));
        }
        lowered = lowered || spin->value() != before;
        for (TRow& percent : FRows)
            if (percent.Type == rsdtSavingsDistPercent && percent.ActID == rate.ActID) {
                const bool shown = m == rpmPercentOfAct;
                percent.Caption->setVisible(shown);
                percent.Current->setVisible(shown);
                percent.Editor->setVisible(shown);
                if (!shown)
                    percent.Reset->setVisible(false);
            }
    }
    // A rate above the new method's highest is lowered, and the scenario takes the lower rate.
    if (lowered && FLoading == 0 && ActiveScenarioID() > 0)
        ScenarioDataChanged();
}

void TfrmGapScenarios::UpdateControls()
{
    const bool named = ActiveScenarioID() > 0;
    icbScenario->setVisible(FList.HasScenarios());
    lblCurrentScenario->setVisible(!FList.HasScenarios());
    btnDelete->setEnabled(named);
    btnRename->setEnabled(named);
    btnMakeCurrent->setVisible(named);
    lblNoScenario->setVisible(!named);
    const TScenarioDataItems* data = ActiveScenarioData();
    for (TRow& row : FRows) {
        row.Editor->setEnabled(named);
        const bool changed = named && data && IndexOfKey(*data, row.Type, row.ActID) >= 0;
        row.Reset->setVisible(changed);
        QFont f = row.Caption->font();
        f.setBold(changed);
        row.Caption->setFont(f);
    }
    UpdatePayoutRows();
    if (OnWidthChanged)
        OnWidthChanged();
}

bool TfrmGapScenarios::AddScenario(const QString& aName)
{
    const int idx = FList.AddScenario(aName);
    if (idx < 0)
        return false;
    FillSelector();
    {
        THold hold(FLoading);
        icbScenario->setCurrentIndex(idx);
    }
    LoadActiveScenario();
    FDataHasChanged = true;
    if (OnScenarioChanged)
        OnScenarioChanged(true);
    return true;
}

bool TfrmGapScenarios::RenameScenario(const QString& aName)
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1 || !FList.RenameScenario(idx, aName))
        return false;
    icbScenario->setItemText(idx, FList.Name(idx));
    FDataHasChanged = true;
    return true;
}

void TfrmGapScenarios::DeleteScenario(bool aAsk)
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1)
        return;
    if (aAsk && QMessageBox::question(this, QStringLiteral("Delete Active Scenario"),
                                      QStringLiteral("Do you wish to delete \"%1\"?").arg(FList.Name(idx)),
                                      QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;
    // The current scenario goes back into the analysis before the data goes.
    SetActiveScenarioID(0);
    FList.DeleteScenario(idx);
    FillSelector();
    FDataHasChanged = true;
    UpdateControls();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

// ---------------------------------------------------------------------------
// The host's calls

void TfrmGapScenarios::InitDefaultValues()
{
    FApplier.ReadCurrent(FList.DefaultData());
    FInForce = &FList.DefaultData();
    BuildRows();
    LoadEditors();
    UpdateControls();
}

void TfrmGapScenarios::LoadData(TMemIniFile& aIF)
{
    Trace::TraceMsg(QStringLiteral("TfrmGapScenarios.LoadData"));
    {
        THold hold(FLoading);
        FList.LoadData(aIF, [this](const TScenarioDataItem& aItem) { return FApplier.Applies(aItem); });
        FScenarioConfig.IncludeAccumROR = FList.IncludeAccumROR;
        FScenarioConfig.IncludeDistOptions = FList.IncludeDistOptions;
        FScenarioConfig.DisableNonRelevantEditors = FList.DisableNonRelevantEditors;
        icbScenario->clear();
        FillSelector();
        icbScenario->setCurrentIndex(0);
    }
    lblWarnings->setText(FList.Warnings().join(QLatin1Char('\n')));
    lblWarnings->setVisible(!FList.Warnings().isEmpty());
    FDataHasChanged = false;
    LoadActiveScenario();
}

void TfrmGapScenarios::SaveData(TMemIniFile& aIF, bool aUpdateDataChangedFlag)
{
    if (FLoading > 0)
        return;
    FList.SaveData(aIF);
    if (aUpdateDataChangedFlag)
        FDataHasChanged = false;
}

void TfrmGapScenarios::ActivatePage()
{
    UpdateControls();
}

TDBCalcFrameClass TfrmGapScenarios::ActiveCalcPage() const
{
    const int idx = icbCalcPages->currentIndex();
    return idx >= 0 && idx < static_cast<int>(FCalcPages.size()) ? FCalcPages[static_cast<std::size_t>(idx)] : nullptr;
}

void TfrmGapScenarios::SetActiveCalcPage(TDBCalcFrameClass aClass)
{
    if (FLoading > 0)
        return;
    THold hold(FLoading);
    for (std::size_t i = 0; i < FCalcPages.size(); ++i)
        if (FCalcPages[i] == aClass)
            icbCalcPages->setCurrentIndex(static_cast<int>(i));
}

void TfrmGapScenarios::UpdateCalcPages(const std::vector<TDBCalcFrameClass>& aClasses)
{
    if (FLoading > 0)
        return;
    THold hold(FLoading);
    const TDBCalcFrameClass active = ActiveCalcPage();
    FCalcPages = aClasses;
    icbCalcPages->clear();
    for (TDBCalcFrameClass c : FCalcPages)
        icbCalcPages->addItem(c ? c->PageDisplayName() : QString());
    for (std::size_t i = 0; i < FCalcPages.size(); ++i)
        if (FCalcPages[i] == active)
            icbCalcPages->setCurrentIndex(static_cast<int>(i));
}

void TfrmGapScenarios::UpdateDisplayValues()
{
    if (ActiveScenarioID() > 0) {
        // A change made elsewhere while a named scenario is active belongs to that scenario.
        TScenarioDataItems now;
        FApplier.ReadCurrent(now);
        for (TRow& row : FRows) {
            const TScenarioDataItem* item = ScenarioDataItemType(row.Type) == sitAccount ? now.ByType(row.Type, row.ActID, false)
                                                                                          : now.ByType(row.Type, false);
            if (item)
                SetEditorValue(row, item->Value);
        }
        ScenarioDataChanged();
    } else {
        FApplier.ReadCurrent(FList.DefaultData());
        LoadEditors();
    }
}

void TfrmGapScenarios::BeforeSave()
{
    // The client is stored with its own values, never a scenario's.
    if (ActiveScenarioID() > 0)
        ApplyToCalcs(FList.DefaultData());
}

void TfrmGapScenarios::AfterSave()
{
    if (TScenarioDataItems* data = ActiveScenarioData(); data && ActiveScenarioID() > 0)
        ApplyToCalcs(*data);
}

int TfrmGapScenarios::RequiredWidth() const
{
    // The values' own width and room for the scroll bar beside them.
    const int values = FValues->sizeHint().width() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 24;
    return std::max({sizeHint().width(), values, 320});
}

// ---------------------------------------------------------------------------
// Make current and the comparison report

void TfrmGapScenarios::MakeCurrentScenario()
{
    const int idx = FList.IndexOfID(ActiveScenarioID());
    if (idx < 1)
        return;
    Trace::TraceMethod(QStringLiteral("TfrmGapScenarios.MakeCurrentScenario"));
    // The analysis holds the scenario's values; they become the client's own,
    // written into the client's rows for the next save.
    ApplyToCalcs(FList.Data(idx));
    SaveScenarioToDB(FList.Data(idx));
    FApplier.ReadCurrent(FList.DefaultData());
    FInForce = &FList.DefaultData();
    FList.DeleteScenario(idx);
    FillSelector();
    {
        THold hold(FLoading);
        icbScenario->setCurrentIndex(0);
    }
    LoadEditors();
    FDataHasChanged = true;
    UpdateControls();
    if (OnUpdateCurrScenario)
        OnUpdateCurrScenario();
    if (OnScenarioChanged)
        OnScenarioChanged(true);
}

void TfrmGapScenarios::SelectScenarioByName(const QString& aName)
{
    int found = -1;
    for (int i = 0; i < FList.Count(); ++i)
        if (FList.Name(i).compare(aName, Qt::CaseInsensitive) == 0)
            found = i;
    if (found < 0)
        throw Exception(QStringLiteral("Unable to locate scenario for printing"));
    if (icbScenario->currentIndex() != found) {
        {
            THold hold(FLoading);
            icbScenario->setCurrentIndex(found);
        }
        LoadActiveScenario();
    } else if (FInForce != &FList.Data(found)) {
        ApplyToCalcs(FList.Data(found));
    }
}

void TfrmGapScenarios::PreparePrint()
{
    if (!FdmScenarios) {
        FdmScenarios = std::make_unique<TdmFedPrintScenarios>(FRetireCalcs, FScenarioConfig);
        FdmScenarios->OnAssignScenario = [this](const QString& aName) { SelectScenarioByName(aName); };
    }
    const int activeID = ActiveScenarioID();
    const TScenarioDataItems* inForce = FInForce;
    // Whatever the comparison leaves, the scenario chosen before is in force
    // again on every way out, a throw of the engine included.
    const auto restore = qScopeGuard([this, activeID, inForce] {
        try {
            if (activeID < 0) {
                SetNoActiveScenario(inForce);
            } else {
                {
                    THold hold(FLoading);
                    const int idx = icbScenario->findData(activeID);
                    icbScenario->setCurrentIndex(idx >= 0 ? idx : 0);
                }
                if (const TScenarioDataItems* data = ActiveScenarioData())
                    ApplyToCalcs(*data);
                LoadEditors();
                UpdateControls();
            }
        } catch (const std::exception& e) {
            Trace::TraceValue(QStringLiteral("Restoring the scenario after the comparison failed"), ExceptionMessage(e));
            if (inForce) {
                FApplier.Apply(*inForce);
                FInForce = inForce;
            }
        }
    });
    TGapRetireScenarios list;
    for (int i = 0; i < FList.Count(); ++i)
        list.Add(&FList.Data(i));
    FdmScenarios->PreparePrint(list);
}

void TfrmGapScenarios::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (!FdmScenarios)
        PreparePrint();
    FdmScenarios->AddPipelines(aPipelines, aHooks);
}

bool TfrmGapScenarios::IsPageReport(const QStringList& aProperties) const
{
    return aProperties.contains(QStringLiteral("Gap_Scenarios"), Qt::CaseInsensitive);
}

bool TfrmGapScenarios::ShowPageReport(const QStringList& aProperties) const
{
    if (!IsPageReport(aProperties))
        return false;
    for (int i = 1; i < FList.Count(); ++i)
        if (FList.Data(i).Count() > 0)
            return true;
    return false;
}

void TfrmGapScenarios::SaveScenarioToDB(const TScenarioDataItems& aData)
{
    const auto value = [&aData](TRetireScenarioDataType aType) {
        const TScenarioDataItem* item = aData.ByType(aType, true);
        return item ? item->Value : QVariant();
    };
    if (FdmData) {
        TFBDataSet& pension = FdmData->Pension();
        WriteField(pension, "PreRetireInflation", value(rsdtInflationBeforeReitre));
        WriteField(pension, "Inflation", value(rsdtInflationRetire));
        WriteField(pension, "INCOMEADJPERCENT", value(rsdtAdjIncome));
        WriteField(pension, "PreRetSideFundInt", value(rsdtRORSideFundPreRetire));
        WriteField(pension, "PostRetSideFundInt", value(rsdtRORSideFundRetire));
    }
    if (dmMasterAssigned())
        for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
            TFBDataSet& row = dmMaster().GetCSDataset(static_cast<TClientSpouse>(cs));
            WriteField(row, "RetireAge", value(cs == 0 ? rsdtClientRetireAge : rsdtSpouseRetireAge));
            WriteField(row, "RETIREMONTH", value(cs == 0 ? rsdtClientRetireMonth : rsdtSpouseRetireMonth));
        }
    if (FdmData) {
        TdmSavingsActs store(FdmData->ClientDB());
        TdmFedPenData* data = FdmData;
        store.CurrentClientID = [data] { return data->ClientID(); };
        TSavingsActs& acts = FRetireCalcs.SavingsActs();
        const TRetireScenarioDataTypes savingsTypes =
            TRetireScenarioDataTypes::Range(rsdtSavingsContribDollar, rsdtSavingsDistPercent) +
            TRetireScenarioDataTypes::Range(rsdtSavingsActive, rsdtSavingsContribMethod);
        for (int i = 0; i < acts.Count(); ++i)
            if (aData.HasActData(acts.Items(i)->ActID(), savingsTypes))
                store.SavingsActScenarioUpdate(*acts.Items(i));
    }
}
