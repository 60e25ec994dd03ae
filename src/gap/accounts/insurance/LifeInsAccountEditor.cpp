#include "gap/accounts/insurance/LifeInsAccountEditor.h"

#include "engine/income/LifeInsAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "gap/accounts/insurance/LifeInsGridModel.h"
#include "gap/accounts/insurance/LifeInsImportDM.h"
#include "ui/framework/Editors.h"
#include "ui/framework/BandedGridView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <cmath>

namespace {

const char* const GridCaptions[TLifeInsGridModel::colCount] = {
    "Policy Year", "Age", "Annual Premium", "Distribution", "Surrender Value", "Death Benefit",
    "Surrender Value", "Death Benefit", "Accumulation Value"};

// The band over each column.
const char* const GridBands[TLifeInsGridModel::colCount] = {
    "", "", "", "", "Guaranteed Values", "Guaranteed Values", "Non-Guaranteed Values", "Non-Guaranteed Values",
    "Non-Guaranteed Values"};

// The most each money column takes.
double ColumnMax(int aColumn)
{
    return aColumn <= TLifeInsGridModel::colDistribution ? 1000000 : 100000000;
}

class TLoading
{
public:
    explicit TLoading(int& aCounter) : FCounter(aCounter) { ++FCounter; }
    ~TLoading() { --FCounter; }

private:
    int& FCounter;
};

Currency* PolicyMoney(TPolicyYear& aYear, int aColumn)
{
    switch (aColumn) {
    case TLifeInsGridModel::colPremium: return &aYear.FPremium;
    case TLifeInsGridModel::colDistribution: return &aYear.FDistribution;
    case TLifeInsGridModel::colSurrenderG: return &aYear.FSurrenderValueG;
    case TLifeInsGridModel::colDeathG: return &aYear.FDeathBenefitG;
    case TLifeInsGridModel::colSurrenderNG: return &aYear.FSurrenderValueNG;
    case TLifeInsGridModel::colDeathNG: return &aYear.FDeathBenefitNG;
    case TLifeInsGridModel::colAccumNG: return &aYear.FAccumValueNG;
    default: return nullptr;
    }
}

int IntValue(const TZARQNumberEdit* aEdit) { return static_cast<int>(aEdit->Value().value_or(0)); }
Currency MoneyOf(const TZARQNumberEdit* aEdit) { return Currency::FromDouble(aEdit->Value().value_or(0)); }

} // namespace

// ---- TLifeInsGridModel

int TLifeInsGridModel::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int TLifeInsGridModel::columnCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : colCount;
}

std::optional<Currency> TLifeInsGridModel::Cell(int aRow, int aColumn) const
{
    return FRows.at(static_cast<std::size_t>(aRow)).Money.at(static_cast<std::size_t>(aColumn));
}

void TLifeInsGridModel::SetCell(int aRow, int aColumn, std::optional<Currency> aValue)
{
    FRows.at(static_cast<std::size_t>(aRow)).Money.at(static_cast<std::size_t>(aColumn)) = aValue;
    const QModelIndex i = index(aRow, aColumn);
    emit dataChanged(i, i);
}

void TLifeInsGridModel::SetRows(std::vector<TRow> aRows)
{
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

QVariant TLifeInsGridModel::data(const QModelIndex& aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const TRow& row = FRows.at(static_cast<std::size_t>(aIndex.row()));
    const int col = aIndex.column();
    if (aRole == Qt::TextAlignmentRole)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole == Qt::BackgroundRole) {
        if (Customizing && !(OnCanEdit && OnCanEdit(aIndex.row(), col)))
            return QApplication::palette().color(QPalette::Disabled, QPalette::Window);
        return {};
    }
    if (col == colPolicyYear || col == colAge) {
        if (aRole == Qt::DisplayRole || aRole == Qt::EditRole)
            return col == colPolicyYear ? row.PolicyYear : row.Age;
        return {};
    }
    const std::optional<Currency>& v = row.Money[static_cast<std::size_t>(col)];
    if (aRole == Qt::EditRole)
        return v ? QVariant(v->ToDouble()) : QVariant();
    if (aRole == Qt::DisplayRole) {
        if (!v)
            return col <= colDistribution ? QStringLiteral("-") : QString();
        return FormatCurr(QStringLiteral("$,0;($,0)"), *v);
    }
    return {};
}

QVariant TLifeInsGridModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= colCount)
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    return QString::fromLatin1(GridCaptions[aSection]);
}

Qt::ItemFlags TLifeInsGridModel::flags(const QModelIndex& aIndex) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(aIndex);
    if (aIndex.isValid() && OnCanEdit && OnCanEdit(aIndex.row(), aIndex.column()))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TLifeInsGridModel::setData(const QModelIndex& aIndex, const QVariant& aValue, int aRole)
{
    if (!aIndex.isValid() || aRole != Qt::EditRole || !(OnCanEdit && OnCanEdit(aIndex.row(), aIndex.column())))
        return false;
    std::optional<Currency> value;
    const QString text = aValue.toString().trimmed();
    if (!text.isEmpty() && text != QStringLiteral("-")) {
        QString t = text;
        t.remove(QLatin1Char('$'));
        t.remove(QLocale().groupSeparator());
        bool ok = false;
        double v = QLocale().toDouble(t, &ok);
        if (!ok)
            v = t.toDouble(&ok);
        if (!ok || v < 0 || v > ColumnMax(aIndex.column()))
            return false;
        value = Currency::FromDouble(v);
    }
    SetCell(aIndex.row(), aIndex.column(), value);
    if (OnEdited)
        OnEdited(aIndex.row(), aIndex.column());
    return true;
}

// ---- TframeLifeInsEditor

QDate TframeLifeInsEditor::StartDateMin()
{
    return QDate(Clock::CurrentYear() - 26, 1, 1);
}

QDate TframeLifeInsEditor::StartDateMax()
{
    return DateTime::ToQDate(Clock::Today()).addMonths(240);
}

QFormLayout* TframeLifeInsEditor::AddGroup(QWidget* aParent, const QString& aTitle)
{
    auto* box = new QGroupBox(aTitle, aParent);
    auto* form = new QFormLayout(box);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    aParent->layout()->addWidget(box);
    return form;
}

TframeLifeInsEditor::TframeLifeInsEditor(QWidget* aOwner) : QWidget(aOwner)
{
    TLoading loading(FLoading);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    auto* top = new QFormLayout;
    root->addLayout(top);
    FName = new QLineEdit(this);
    FName->setMaxLength(30);
    FName->setMaximumWidth(240);
    top->addRow(QStringLiteral("Account Name"), FName);
    FActive = new QCheckBox(QStringLiteral("Active in Calculations"), this);
    FActive->setChecked(true);
    top->addRow(FActive);
    FOwnerRow = new QWidget(this);
    auto* ownerRow = new QHBoxLayout(FOwnerRow);
    ownerRow->setContentsMargins(0, 0, 0, 0);
    FOwner = new QComboBox(FOwnerRow);
    FOwner->addItem(QStringLiteral("Client"), 0);
    FOwner->addItem(QStringLiteral("Spouse"), 1);
    ownerRow->addWidget(new QLabel(QStringLiteral("Account Owner"), FOwnerRow));
    ownerRow->addWidget(FOwner);
    FCurrentAge = new QLabel(FOwnerRow);
    ownerRow->addWidget(FCurrentAge);
    ownerRow->addStretch(1);
    top->addRow(FOwnerRow);
    auto* importRow = new QHBoxLayout;
    FImportButton = new QPushButton(QStringLiteral("Import Policy From File..."), this);
    importRow->addWidget(FImportButton);
    importRow->addStretch(1);
    top->addRow(importRow);

    auto* columns = new QWidget(this);
    auto* columnsLayout = new QHBoxLayout(columns);
    columnsLayout->setContentsMargins(0, 0, 0, 0);
    root->addWidget(columns);
    auto* left = new QWidget(columns);
    new QVBoxLayout(left);
    left->layout()->setContentsMargins(0, 0, 0, 0);
    columnsLayout->addWidget(left);
    auto* right = new QWidget(columns);
    new QVBoxLayout(right);
    right->layout()->setContentsMargins(0, 0, 0, 0);
    columnsLayout->addWidget(right);

    FSetupForm = AddGroup(left, QStringLiteral("Premiums"));
    FPolicyStart = new QComboBox(this);
    FPolicyStart->addItem(LifeInsStartText[lisOwnersAge], int(lisOwnersAge));
    FPolicyStart->addItem(LifeInsStartText[lisDate], int(lisDate));
    FSetupForm->addRow(QStringLiteral("Policy Start"), FPolicyStart);
    FOwnersAge = new TZARQNumberEdit(TNumberEditKind::Spin, this);
    FOwnersAge->SetRange(18, 120);
    FSetupForm->addRow(QStringLiteral("Age"), FOwnersAge);
    FStartDate = new TZARQDateEdit(this);
    FStartDate->SetDateRange(StartDateMin(), StartDateMax());
    FSetupForm->addRow(QStringLiteral("Date"), FStartDate);
    FYearsPaid = new TZARQNumberEdit(TNumberEditKind::Spin, this);
    FYearsPaid->SetRange(1, 100);
    FSetupForm->addRow(QStringLiteral("Premium Payment Years"), FYearsPaid);
    FAnnualPremium = new TZARQNumberEdit(TNumberEditKind::Currency, this);
    FAnnualPremium->SetDecimals(0);
    FAnnualPremium->SetRange(0, 999999);
    FSetupForm->addRow(QStringLiteral("Annual Premium"), FAnnualPremium);

    QFormLayout* dist = AddGroup(left, QStringLiteral("Lifetime Distributions"));
    FAnnualDistribution = new TZARQNumberEdit(TNumberEditKind::Currency, this);
    FAnnualDistribution->SetDecimals(0);
    FAnnualDistribution->SetRange(0, 9999999);
    dist->addRow(QStringLiteral("Annual Distribution"), FAnnualDistribution);
    FStartDistributions = new TZARQNumberEdit(TNumberEditKind::Spin, this);
    FStartDistributions->SetRange(2, 100);
    dist->addRow(QStringLiteral("Policy Year to Start Distributions"), FStartDistributions);
    FPaymentsPerYear = new QComboBox(this);
    for (int n : {1, 2, 3, 4, 6, 12})
        FPaymentsPerYear->addItem(QString::number(n), n);
    dist->addRow(QStringLiteral("Payments Per Year"), FPaymentsPerYear);

    QFormLayout* survivor = AddGroup(left, QStringLiteral("Survivor Options"));
    FSurrenderValue = new TZARQNumberEdit(TNumberEditKind::Currency, this);
    FSurrenderValue->SetDecimals(0);
    FSurrenderValue->SetRange(0, 9999999);
    survivor->addRow(QStringLiteral("Surrender Value"), FSurrenderValue);
    FDeathBenefit = new TZARQNumberEdit(TNumberEditKind::Currency, this);
    FDeathBenefit->SetDecimals(0);
    FDeathBenefit->SetRange(0, 9999999);
    survivor->addRow(QStringLiteral("Death Benefit"), FDeathBenefit);

    QFormLayout* calc = AddGroup(left, QStringLiteral("Quick Calculations"));
    FCalcStart = new QLabel(this);
    calc->addRow(QStringLiteral("Policy Start Date"), FCalcStart);
    FCalcDistStart = new QLabel(this);
    calc->addRow(QStringLiteral("Distribution Start Date"), FCalcDistStart);
    FCalcPremium = new QLabel(this);
    calc->addRow(QStringLiteral("Total Premium Payout"), FCalcPremium);
    FCalcDeathBenefit = new QLabel(this);
    calc->addRow(QStringLiteral("Death Benefit at Owner's Life Expectancy"), FCalcDeathBenefit);
    static_cast<QVBoxLayout*>(left->layout())->addStretch(1);

    auto* illus = new QGroupBox(QStringLiteral("Policy Illustration"), right);
    right->layout()->addWidget(illus);
    auto* illusLayout = new QVBoxLayout(illus);
    auto* bar = new QHBoxLayout;
    illusLayout->addLayout(bar);
    FCustomize = new QCheckBox(QStringLiteral("Customize Grid Values"), illus);
    bar->addWidget(FCustomize);
    FOptions = new QToolButton(illus);
    FOptions->setText(QStringLiteral("Options"));
    FOptions->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(FOptions);
    menu->addSection(QStringLiteral("Scenario"));
    FGuaranteed = menu->addAction(QStringLiteral("Guaranteed"));
    FNonGuaranteed = menu->addAction(QStringLiteral("Non-Guaranteed"));
    FGuaranteed->setCheckable(true);
    FNonGuaranteed->setCheckable(true);
    menu->addSection(QStringLiteral("Editing Options"));
    FCarryChanges = menu->addAction(QStringLiteral("Carry Changes Down Column"));
    FCarryChanges->setCheckable(true);
    FImportSeparator = menu->addSection(QStringLiteral("Import Options"));
    FShowAllData = menu->addAction(QStringLiteral("Show All Imported Data"));
    FShowAllData->setCheckable(true);
    FOptions->setMenu(menu);
    bar->addWidget(FOptions);
    bar->addStretch(1);
    FModel = new TLifeInsGridModel(this);
    FModel->OnCanEdit = [this](int r, int c) { return CanEditCell(r, c); };
    FModel->OnEdited = [this](int r, int c) { CellEdited(r, c); };
    FGrid = new TBandedGridView(illus);
    FGrid->SetModel(FModel);
    // Band 0 has no caption; the two value bands show one scenario at a time.
    FGrid->AddBand(QString());
    FGrid->AddBand(QString::fromLatin1(GridBands[TLifeInsGridModel::colSurrenderG]));
    FGrid->AddBand(QString::fromLatin1(GridBands[TLifeInsGridModel::colSurrenderNG]));
    for (int c = 0; c < TLifeInsGridModel::colCount; ++c)
        FGrid->SetColumnBand(c, c <= TLifeInsGridModel::colDistribution ? 0
                                : c <= TLifeInsGridModel::colDeathG    ? 1
                                                                        : 2);
    FGrid->View()->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                   QAbstractItemView::AnyKeyPressed);
    FGrid->View()->setSortingEnabled(false);
    FGrid->View()->header()->setSectionsMovable(false);
    FGrid->View()->setRootIsDecorated(false);
    FGrid->View()->setUniformRowHeights(true);
    for (int c = 0; c < TLifeInsGridModel::colCount; ++c)
        FGrid->View()->setColumnWidth(c, c <= TLifeInsGridModel::colAge ? 70 : 110);
    FGrid->View()->setMinimumWidth(600);
    illusLayout->addWidget(FGrid, 1);
    columnsLayout->setStretch(1, 1);

    HookEditorValidation(this);
    auto changedNow = [this] {
        if (!FLoading)
            Changed();
    };
    auto changedRefill = [this] {
        if (FLoading)
            return;
        Changed();
        if (FActiveAccount) {
            TLoading l(FLoading);
            FillGrid();
        }
    };
    connect(FActive, &QCheckBox::toggled, this, changedNow);
    connect(FPaymentsPerYear, &QComboBox::currentIndexChanged, this, changedNow);
    connect(FOwner, &QComboBox::currentIndexChanged, this, changedRefill);
    connect(FPolicyStart, &QComboBox::currentIndexChanged, this, changedRefill);
    connect(FOwnersAge, &TZARQNumberEdit::ValueChanged, this, changedRefill);
    connect(FStartDate, &TZARQDateEdit::DateChanged, this, changedRefill);
    auto spread = [this](int aColumn, TZARQNumberEdit* aSource) {
        return [this, aColumn, aSource] {
            if (FLoading)
                return;
            const int col = aColumn < 0 ? (aColumn == -1 ? (FScenario == 0 ? TLifeInsGridModel::colSurrenderG
                                                                           : TLifeInsGridModel::colSurrenderNG)
                                                         : (FScenario == 0 ? TLifeInsGridModel::colDeathG
                                                                           : TLifeInsGridModel::colDeathNG))
                                         : aColumn;
            SpreadOverColumn(col, MoneyOf(aSource));
        };
    };
    connect(FYearsPaid, &TZARQNumberEdit::ValueChanged, this, spread(TLifeInsGridModel::colPremium, FAnnualPremium));
    connect(FAnnualPremium, &TZARQNumberEdit::ValueChanged, this, spread(TLifeInsGridModel::colPremium, FAnnualPremium));
    connect(FAnnualDistribution, &TZARQNumberEdit::ValueChanged, this,
            spread(TLifeInsGridModel::colDistribution, FAnnualDistribution));
    connect(FStartDistributions, &TZARQNumberEdit::ValueChanged, this,
            spread(TLifeInsGridModel::colDistribution, FAnnualDistribution));
    connect(FSurrenderValue, &TZARQNumberEdit::ValueChanged, this, spread(-1, FSurrenderValue));
    connect(FDeathBenefit, &TZARQNumberEdit::ValueChanged, this, spread(-2, FDeathBenefit));
    connect(FCustomize, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(FGuaranteed, &QAction::triggered, this, [this] {
        SetScenario(0);
        Changed();
    });
    connect(FNonGuaranteed, &QAction::triggered, this, [this] {
        SetScenario(1);
        Changed();
    });
    connect(FShowAllData, &QAction::toggled, this, [this] { ApplyAgeFilter(); });
    connect(FImportButton, &QPushButton::clicked, this, [this] { ImportClicked(); });
    SetScenario(0);
}

TframeLifeInsEditor::~TframeLifeInsEditor() = default;

void TframeLifeInsEditor::AssignClientSpouse(TRetirePerson* aClient, TRetirePerson* aSpouse)
{
    FClient = aClient;
    FSpouse = aSpouse;
}

TRetirePerson* TframeLifeInsEditor::Owner() const
{
    return FIncludeSpouse && FOwner->currentData().toInt() == 1 ? FSpouse : FClient;
}

void TframeLifeInsEditor::Changed()
{
    if (FLoading)
        return;
    if (OnChanged)
        OnChanged();
    UpdateControls();
}

void TframeLifeInsEditor::SetScenario(int aValue)
{
    FScenario = aValue == 1 ? 1 : 0;
    FGuaranteed->setChecked(FScenario == 0);
    FNonGuaranteed->setChecked(FScenario == 1);
    FGrid->SetBandVisible(1, BandShown(1));
    FGrid->SetBandVisible(2, BandShown(2));
}

void TframeLifeInsEditor::AssignActToControls(TLifeInsAct* aPolicy)
{
    TLoading loading(FLoading);
    if (!aPolicy) {
        FAccountID = 0;
        return;
    }
    FActiveAccount = aPolicy;
    FAccountID = aPolicy->ActID();
    FName->setText(aPolicy->Name());
    FActive->setChecked(aPolicy->PolicyActive());
    FOwner->setCurrentIndex(aPolicy->Owner() == 1 ? 1 : 0);
    FOwnersAge->SetValue(aPolicy->StartAge());
    FYearsPaid->SetValue(aPolicy->PremiumYears());
    FAnnualPremium->SetValue(aPolicy->AnnualPremium().ToDouble());
    FPaymentsPerYear->setCurrentIndex(FPaymentsPerYear->findData(aPolicy->DistribPayPerYear()));
    FAnnualDistribution->SetValue(aPolicy->AnnualDistribution().ToDouble());
    FStartDistributions->SetRange(aPolicy->PremiumYears() + 1, 100);
    FStartDistributions->SetValue(aPolicy->PolicyYearToDistrib());
    FPolicyStart->setCurrentIndex(FPolicyStart->findData(int(aPolicy->StartEvent())));
    FStartDate->SetDate(aPolicy->PolicyStartDate() > 0 ? std::optional<QDate>(DateTime::ToQDate(aPolicy->PolicyStartDate()))
                                                        : std::nullopt);
    FSurrenderValue->SetValue(aPolicy->SurrenderValue().ToDouble());
    FDeathBenefit->SetValue(aPolicy->DeathBenefit().ToDouble());
    SetScenario(aPolicy->ActiveScenario());
    FillGrid();
    FImportOptionsShown = aPolicy->FromImport();
    FImportSeparator->setVisible(FImportOptionsShown);
    FShowAllData->setVisible(FImportOptionsShown);
    UpdateControls();
}

void TframeLifeInsEditor::FillGrid()
{
    if (!FActiveAccount)
        return;
    const TPolicyYears& years = FActiveAccount->PolicyYears();
    const int premiumYears = FActiveAccount->PremiumYears();
    const int distYear = FActiveAccount->PolicyYearToDistrib();
    std::vector<TLifeInsGridModel::TRow> rows;
    for (int i = 0; i < years.Count(); ++i) {
        TPolicyYear& y = years.Items(i);
        TLifeInsGridModel::TRow row;
        row.PolicyYear = y.FPolicyYear;
        row.Age = y.FAge;
        if (i < premiumYears)
            row.Money[TLifeInsGridModel::colPremium] = y.FPremium;
        if (!(i + 1 < distYear || distYear < 1))
            row.Money[TLifeInsGridModel::colDistribution] = y.FDistribution;
        for (int c = TLifeInsGridModel::colSurrenderG; c < TLifeInsGridModel::colCount; ++c)
            row.Money[static_cast<std::size_t>(c)] = *PolicyMoney(y, c);
        rows.push_back(row);
    }
    FModel->SetRows(std::move(rows));
    ApplyAgeFilter();
}

bool TframeLifeInsEditor::CanEditCell(int aRow, int aColumn) const
{
    if (!FCustomize->isChecked() || aColumn == TLifeInsGridModel::colPolicyYear || aColumn == TLifeInsGridModel::colAge)
        return false;
    if (aColumn == TLifeInsGridModel::colPremium)
        return aRow < IntValue(FYearsPaid);
    if (aColumn == TLifeInsGridModel::colDistribution) {
        const int first = IntValue(FStartDistributions);
        return first >= 1 && aRow >= first - 1;
    }
    return true;
}

void TframeLifeInsEditor::SpreadOverColumn(int aColumn, std::optional<Currency> aValue)
{
    if (FLoading)
        return;
    const int rows = FModel->rowCount();
    int first = 0, last = rows - 1;
    if (aColumn == TLifeInsGridModel::colDistribution) {
        const int start = IntValue(FStartDistributions);
        first = start < 1 ? rows : start - 1; // no start year: no distributions
    }
    if (aColumn == TLifeInsGridModel::colPremium)
        last = std::min(rows, IntValue(FYearsPaid)) - 1;
    {
        TLoading loading(FLoading);
        for (int i = 0; i < rows; ++i)
            FModel->SetCell(i, aColumn, i >= first && i <= last ? aValue : std::nullopt);
    }
    Changed();
}

void TframeLifeInsEditor::CellEdited(int aRow, int aColumn)
{
    if (FLoading)
        return;
    if (FCarryChanges->isChecked()) {
        TLoading loading(FLoading);
        int last = FModel->rowCount() - 1;
        if (aColumn == TLifeInsGridModel::colPremium)
            last = std::min(last, IntValue(FYearsPaid) - 1);
        const std::optional<Currency> value = FModel->Cell(aRow, aColumn);
        for (int i = aRow + 1; i <= last; ++i)
            FModel->SetCell(i, aColumn, value);
    }
    Changed();
}

void TframeLifeInsEditor::AssignControlsToAct(TLifeInsAct& aPolicy)
{
    aPolicy.SetName(FName->text());
    aPolicy.SetPolicyActive(FActive->isChecked());
    aPolicy.SetOwner(FIncludeSpouse ? FOwner->currentData().toInt() : 0);
    aPolicy.SetStartEvent(static_cast<TLifeInsStart>(FPolicyStart->currentData().toInt()));
    aPolicy.SetStartAge(IntValue(FOwnersAge));
    if (FStartDate->Date())
        aPolicy.SetPolicyStartDate(DateTime::FromQDate(*FStartDate->Date()));
    aPolicy.SetPremiumYears(IntValue(FYearsPaid));
    aPolicy.SetAnnualPremium(MoneyOf(FAnnualPremium));
    aPolicy.SetAnnualDistribution(MoneyOf(FAnnualDistribution));
    aPolicy.SetPolicyYearToDistrib(IntValue(FStartDistributions));
    aPolicy.SetDistribPayPerYear(FPaymentsPerYear->currentData().toInt());
    aPolicy.SetSurrenderValue(MoneyOf(FSurrenderValue));
    aPolicy.SetDeathBenefit(MoneyOf(FDeathBenefit));
    aPolicy.SetActiveScenario(FScenario);

    // The years are rebuilt from the grid only when it differs from them.
    TPolicyYears& years = aPolicy.PolicyYears();
    bool differs = years.Count() != FModel->rowCount();
    for (int i = 0; !differs && i < years.Count(); ++i)
        for (int c = TLifeInsGridModel::colPremium; c < TLifeInsGridModel::colCount && !differs; ++c)
            differs = FModel->Cell(i, c).value_or(Currency()) != *PolicyMoney(years.Items(i), c);
    if (!differs)
        return;
    TPolicyYears rebuilt;
    const int premiumYears = aPolicy.PremiumYears();
    for (int i = 0; i < FModel->rowCount(); ++i) {
        const TLifeInsGridModel::TRow& row = FModel->Rows()[static_cast<std::size_t>(i)];
        TPolicyYear& y = rebuilt.Add();
        y.FPolicyYear = row.PolicyYear;
        y.FAge = row.Age;
        for (int c = TLifeInsGridModel::colPremium; c < TLifeInsGridModel::colCount; ++c)
            *PolicyMoney(y, c) = FModel->Cell(i, c).value_or(Currency());
        if (i >= premiumYears)
            y.FPremium = Currency();
    }
    years.AssignFrom(rebuilt);
    aPolicy.Changed();
}

void TframeLifeInsEditor::UpdateControls()
{
    if (!FActiveAccount)
        return;
    TLoading loading(FLoading);
    FActiveAccount->Calculate();
    const bool byAge = FPolicyStart->currentData().toInt() == lisOwnersAge;
    FSetupForm->setRowVisible(FOwnersAge, byAge);
    FSetupForm->setRowVisible(FStartDate, !byAge);
    FOwnerRow->setVisible(FIncludeSpouse);
    FCurrentAge->setText(CurrentAgeCaption());
    auto date = [](TDateTime d) {
        return d > 0 ? QLocale().toString(DateTime::ToQDate(d), QLocale::ShortFormat) : QString();
    };
    FCalcStart->setText(date(FActiveAccount->PolicyStart()));
    FCalcDistStart->setText(date(FActiveAccount->DistStartCandidate()));
    FCalcPremium->setText(FormatCurr(QStringLiteral("$,0;($,0)"), Currency(FActiveAccount->TotalPremiums().Round())));
    FCalcDeathBenefit->setText(
        FormatCurr(QStringLiteral("$,0;($,0)"), Currency(FActiveAccount->ScenarioDeathBenefit().Round())));
    // Distributions start after the last premium year.
    const int minStart = IntValue(FYearsPaid) + 1;
    FStartDistributions->SetRange(minStart, 100);
    FModel->Customizing = FCustomize->isChecked();
    ApplyAgeFilter();
    FGrid->View()->viewport()->update();
}

QString TframeLifeInsEditor::CurrentAgeCaption() const
{
    const TRetirePerson* owner = Owner();
    if (!owner)
        return QStringLiteral("Current Age ");
    const double age = owner->CurrentAge();
    const int years = static_cast<int>(std::floor(age));
    const int months = static_cast<int>(std::floor((age - years) * 12 + 1e-9));
    return QStringLiteral("Current Age %1 yrs %2 mos").arg(years).arg(months);
}

bool TframeLifeInsEditor::RowShown(int aRow) const
{
    if (FShowAllData->isChecked() || !Owner())
        return true;
    const int limit = static_cast<int>(std::trunc(Owner()->RetireLifeExpectAgeCalc()));
    return FModel->Rows().at(static_cast<std::size_t>(aRow)).Age <= limit;
}

void TframeLifeInsEditor::ApplyAgeFilter()
{
    for (int i = 0; i < FModel->rowCount(); ++i)
        FGrid->View()->setRowHidden(i, QModelIndex(), !RowShown(i));
}

bool TframeLifeInsEditor::ItemShown(const QString& aKey) const
{
    if (aKey == QLatin1String("Age"))
        return FPolicyStart->currentData().toInt() == lisOwnersAge;
    if (aKey == QLatin1String("Date"))
        return FPolicyStart->currentData().toInt() == lisDate;
    if (aKey == QLatin1String("Account Owner"))
        return FIncludeSpouse;
    return false;
}

QString TframeLifeInsEditor::CalcText(const QString& aKey) const
{
    if (aKey == QLatin1String("Policy Start Date"))
        return FCalcStart->text();
    if (aKey == QLatin1String("Distribution Start Date"))
        return FCalcDistStart->text();
    if (aKey == QLatin1String("Total Premium Payout"))
        return FCalcPremium->text();
    if (aKey == QLatin1String("Death Benefit at Owner's Life Expectancy"))
        return FCalcDeathBenefit->text();
    return QString();
}

bool TframeLifeInsEditor::ImportFromFile(const QString& aFileName, QString& aMessage)
{
    if (!FActiveAccount) {
        aMessage = QStringLiteral("No policy is shown.");
        return false;
    }
    if (!TdmLifeInsImport().LoadPolicyFromFile(aFileName, *FActiveAccount, aMessage))
        return false;
    AssignActToControls(FActiveAccount);
    FGrid->View()->scrollToTop();
    Changed();
    return true;
}

void TframeLifeInsEditor::ImportClicked()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Import Policy From File"), folder,
                                                      QStringLiteral("Excel Spreadsheet (*.XLS; *.XLSX; *.CSV) "
                                                                     "(*.xls *.xlsx *.csv *.XLS *.XLSX *.CSV)"));
    if (file.isEmpty())
        return;
    QString message;
    const bool ok = ImportFromFile(file, message);
    const QString text = ok ? QStringLiteral("Import was successful") : message;
    if (OnImportMessage)
        OnImportMessage(ok, text);
    else if (ok)
        QMessageBox::information(this, QStringLiteral("Information"), text);
    else
        QMessageBox::critical(this, QStringLiteral("Error"), text);
}
