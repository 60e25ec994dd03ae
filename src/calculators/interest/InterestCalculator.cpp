#include "calculators/interest/InterestCalculator.h"

#include "calculators/interest/InterestCalcDM.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/Editors.h"
#include "ui/framework/ZARQGridView.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include <qcustomplot.h>

namespace {

const QString GridFootnote = QStringLiteral(
    "Changes may have been made to the deposits and/or interest rates in the calculation grid. The changes to these "
    "values are included in the caluclations above, but not in the calculation on the left.");
const QString ChartFootnote = QStringLiteral(
    "Changes may have been made to the deposits and/or interest rates in the calculation grid. The changes to these "
    "values are included in the chart above, but not in the calculation on the left.");

QString MoneyText(double aValue) { return Format(QStringLiteral("%m"), {aValue}); }

} // namespace

TfrmChildInterest::TfrmChildInterest(QWidget* aOwner, TDBAccess* aDB, std::function<int()> aClientID)
    : TCalculateForm(&ClassInfo(), aOwner), FClientID(std::move(aClientID))
{
    setObjectName(QStringLiteral("TfrmChildInterest"));
    setWindowTitle(ClassInfo().Name);
    if (!FClientID)
        FClientID = [] { return dmMaster().ClientID(); };
    FDistCalc.CalcType = ictDist;
    FdmIntCalc = std::make_unique<TdmInterestCalc>(aDB ? *aDB : DBAccess());
    FSetupIntCalc = &Config().Get<TIntCalcSetup>();
    BuildControls();
}

TfrmChildInterest::~TfrmChildInterest()
{
    if (FSetupIntCalc) {
        FSetupIntCalc->IncludeTaxRate = chkIncludeTaxRate->isChecked();
        FSetupIntCalc->GridDisplayType = FGridData->DataView();
        FSetupIntCalc->ChartSeries1Area = FChart->SeriesArea(0);
        FSetupIntCalc->ChartSeries2Area = FChart->SeriesArea(1);
    }
}

const TCalculateFormClassInfo& TfrmChildInterest::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildInterest");
        c.Name = QStringLiteral("Interest Calculator");
        c.ShortName = QStringLiteral("IntCalc");
        c.KeyTip = QStringLiteral("I");
        c.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_I);
        c.Description = QStringLiteral("Calculate any of the unknown values in an accumulation, distribution or loan, "
                                       "including current value, future value, interest rate, and payment value.");
        c.ResourceName = QStringLiteral("INTEREST");
        c.HelpText = QStringLiteral(
            "Choose the Calculation Type (Accumulation, Distributions, Loan, or Accumulation & Distribution) and, "
            "with \"Calculate\", the value to solve for. Fill in the other values; the result shows at once above "
            "the grid.\n\nThe grid lists the schedule by year or by deposit. Type over a rate or a deposit to see "
            "its effect; \"Carry Values Down Column\" copies it to every later row. \"Full Page\" hides the "
            "inputs and, where allowed, shows a second account to compare with the first.\n\nThe Chart tab draws "
            "the balance; Options sets the tax rate, the grid's view and its columns. Print from the ribbon.");
        c.CalculatorOrder = 700;
        c.CalcType = tctIntCalc;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildInterest(aOwner); };
        return c;
    }();
    return info;
}

void RegisterInterestCalculator()
{
    // A rising curve with a percent sign.
    RegisterDrawnIcon(QStringLiteral("INTEREST"), QColor(0x2E, 0x8B, 0x57), [](QPainter& p, const QRectF& a) {
        QPen pen(Qt::white, std::max<qreal>(1, a.width() * 0.09));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        QPainterPath curve(QPointF(a.left(), a.bottom()));
        curve.cubicTo(QPointF(a.left() + a.width() * 0.55, a.bottom()), QPointF(a.right() - a.width() * 0.1,
                      a.top() + a.height() * 0.55), QPointF(a.right(), a.top() + a.height() * 0.1));
        p.drawPath(curve);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(std::max(4, int(a.height() * 0.5)));
        p.setFont(f);
        p.drawText(QRectF(a.left(), a.top(), a.width() * 0.6, a.height() * 0.6), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("%"));
    });
    CalcFormClassList().AddOnce(&TfrmChildInterest::ClassInfo());
}

void TfrmChildInterest::BuildControls()
{
    auto* body = new QHBoxLayout(Body());
    body->setContentsMargins(6, 6, 6, 6);

    pnlInputs = new QWidget(Body());
    pnlInputs->setObjectName(QStringLiteral("pnlInputs"));
    auto* left = new QVBoxLayout(pnlInputs);
    left->setContentsMargins(0, 0, 0, 0);
    FValuesGroup = new QGroupBox(Body());
    FValuesGroup->setObjectName(QStringLiteral("grpValues"));
    FInputs = new QFormLayout(FValuesGroup);
    auto combo = [this](const char* aName, const QStringList& aItems) {
        auto* c = new QComboBox(FValuesGroup);
        c->setObjectName(QLatin1String(aName));
        c->addItems(aItems);
        return c;
    };
    auto number = [this](const char* aName, TNumberEditKind aKind, int aDecimals, std::optional<double> aMin,
                         std::optional<double> aMax) {
        auto* e = new TZARQNumberEdit(aKind, FValuesGroup);
        e->setObjectName(QLatin1String(aName));
        e->SetDecimals(aDecimals);
        e->SetRange(aMin, aMax);
        return e;
    };
    cbTypeOfFund = combo("TypeOfFund_Id", {QStringLiteral("Accumulation"), QStringLiteral("Distributions"),
                                           QStringLiteral("Loan"), QStringLiteral("Accumulation & Distribution")});
    cbCalculation = combo("Calculation_ID", {});
    edPresentValue = number("PresentValue", TNumberEditKind::Currency, 2, {}, {});
    edInterestRate = number("InterestRate", TNumberEditKind::Spin, 4, -25, 12);
    edNumberOfYears = number("NumberOfYears", TNumberEditKind::Spin, 4, 0, 99.9999);
    cbDepositType = combo("DepositType_Id", {});
    edDepositsAYear = number("DepositsAYear", TNumberEditKind::Spin, 0, 0, 52);
    edAmountOfDeposit = number("AmountOfDeposit", TNumberEditKind::Currency, 2, 0, 999999.99);
    edPercentOfIncome = number("PercentOfIncome", TNumberEditKind::Spin, 2, 0, 100);
    edIncreaseInDeposit = number("IncreaseInDeposit", TNumberEditKind::Spin, 4, 0, 100);
    cbDepositsOccur = combo("DepositsOccur_Id", {QStringLiteral("Beginning of Period"), QStringLiteral("End of Period")});
    chkIncludeTaxRate = new QCheckBox(QStringLiteral("Include Tax &Rate"), FValuesGroup);
    chkIncludeTaxRate->setObjectName(QStringLiteral("chkIncludeTaxRate"));
    chkIncludeTaxRate->setChecked(FSetupIntCalc && FSetupIntCalc->IncludeTaxRate);
    edTaxRate = number("TaxRate", TNumberEditKind::Spin, 2, 0, 50);
    edFutureValue = number("FutureValue", TNumberEditKind::Currency, 2, {}, {});

    FInputs->addRow(QStringLiteral("Calculation Type"), cbTypeOfFund);
    FInputs->addRow(QStringLiteral("Calculate"), cbCalculation);
    FInputs->addRow(new QLabel(FValuesGroup), edPresentValue);
    FInputs->addRow(QStringLiteral("Interest Rate"), edInterestRate);
    FInputs->addRow(QStringLiteral("Number of Years"), edNumberOfYears);
    FInputs->addRow(new QLabel(FValuesGroup), cbDepositType);
    FInputs->addRow(new QLabel(FValuesGroup), edDepositsAYear);
    FInputs->addRow(new QLabel(FValuesGroup), edAmountOfDeposit);
    FInputs->addRow(QStringLiteral("Percent of Income to Deposit"), edPercentOfIncome);
    FInputs->addRow(new QLabel(FValuesGroup), edIncreaseInDeposit);
    FInputs->addRow(new QLabel(FValuesGroup), cbDepositsOccur);
    FInputs->addRow(new QLabel(FValuesGroup), chkIncludeTaxRate);
    FInputs->addRow(QStringLiteral("Tax Rate"), edTaxRate);
    FInputs->addRow(new QLabel(FValuesGroup), edFutureValue);
    left->addWidget(FValuesGroup);
    BuildDistribution(left);

    auto* result = new QGroupBox(QStringLiteral("Result"), Body());
    auto* resultRow = new QFormLayout(result);
    lblResultCaption = new QLabel(result);
    lblResultCaption->setObjectName(QStringLiteral("lblResultCaption"));
    lblResult = new QLabel(result);
    lblResult->setObjectName(QStringLiteral("lblResult"));
    QFont bold = lblResult->font();
    bold.setBold(true);
    lblResult->setFont(bold);
    resultRow->addRow(lblResultCaption, lblResult);
    left->addWidget(result);

    grpError = new QGroupBox(QStringLiteral("Calculation Error"), Body());
    grpError->setObjectName(QStringLiteral("grpError"));
    auto* errorLayout = new QVBoxLayout(grpError);
    lblError = new QLabel(grpError);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setWordWrap(true);
    errorLayout->addWidget(lblError);
    grpError->hide();
    left->addWidget(grpError);

    btnCalculate = new QToolButton(Body());
    btnCalculate->setObjectName(QStringLiteral("btnCalculate"));
    btnCalculate->setText(QStringLiteral("Calculate Cursor\nLine (Ctrl-F10)"));
    btnCalculate->setToolTip(QStringLiteral("Place the cursor on the line you wish to calculate and press this button."));
    btnCalculate->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F10));
    btnCalculate->setIcon(LoadGlyphFromResource(QStringLiteral("CALCULATOR_32")));
    btnCalculate->setIconSize(QSize(32, 32));
    btnCalculate->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnOptions = new QToolButton(Body());
    btnOptions->setObjectName(QStringLiteral("btnOptions"));
    btnOptions->setText(QStringLiteral("Options"));
    btnOptions->setIcon(LoadGlyphFromResource(QStringLiteral("CONFIG_24")));
    btnOptions->setIconSize(QSize(24, 24));
    btnOptions->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnOptions->setPopupMode(QToolButton::InstantPopup);
    auto* calcRow = new QHBoxLayout;
    calcRow->addWidget(btnCalculate);
    calcRow->addStretch(1);
    calcRow->addWidget(btnOptions);
    left->addLayout(calcRow);
    left->addStretch(1);
    body->addWidget(pnlInputs, 0);

    tabResults = new QTabWidget(Body());
    tabResults->setObjectName(QStringLiteral("tabResults"));
    auto* gridPage = new QWidget(tabResults);
    auto* gridLayout = new QVBoxLayout(gridPage);
    auto* gridBar = new QHBoxLayout;
    cbGridDisplay = new QComboBox(gridPage);
    cbGridDisplay->setObjectName(QStringLiteral("cbGridDisplay"));
    cbGridDisplay->addItems({QStringLiteral("Display Annual, Total Deposit Value"),
                             QStringLiteral("Annual Rows, Individual Deposit Value"),
                             QStringLiteral("Display All Deposits")});
    chkCarryValues = new QCheckBox(QStringLiteral("Ca&rry Values Down Column"), gridPage);
    chkCarryValues->setObjectName(QStringLiteral("chkCarryValues"));
    gridBar->addWidget(cbGridDisplay);
    gridBar->addWidget(chkCarryValues);
    gridBar->addStretch(1);
    gridLayout->addLayout(gridBar);
    FGridData = new TAccumDistGridData(FCalc1, &FCalc2, this);
    grdAccount = new TZARQGridView(gridPage);
    grdAccount->setObjectName(QStringLiteral("grdAccount"));
    grdAccount->SetModel(FGridData);
    grdAccount->SetFindPanelVisible(false);
    grdAccount->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    grdAccount->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    gridLayout->addWidget(grdAccount, 1);
    FDistGridData = new TAccumDistGridData(FDistCalc, nullptr, this);
    FDistGridData->ReadOnly = true;
    grdDistribution = new TZARQGridView(gridPage);
    grdDistribution->setObjectName(QStringLiteral("grdDistribution"));
    grdDistribution->SetModel(FDistGridData);
    grdDistribution->SetFindPanelVisible(false);
    grdDistribution->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    grdDistribution->View()->setColumnHidden(TAccumDistGridData::colRate, true);
    grdDistribution->hide();
    gridLayout->addWidget(grdDistribution, 1);
    lblFootnote = new QLabel(GridFootnote, gridPage);
    lblFootnote->setObjectName(QStringLiteral("lblFootnote"));
    lblFootnote->setWordWrap(true);
    lblFootnote->hide();
    gridLayout->addWidget(lblFootnote);
    chkFullPage = new QCheckBox(QStringLiteral("F&ull Page"), gridPage);
    chkFullPage->setObjectName(QStringLiteral("chkFullPage"));
    gridLayout->addWidget(chkFullPage);
    connect(chkFullPage, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading == 0)
            SetFullPage(aOn);
    });
    tabResults->addTab(gridPage, QStringLiteral("Grid"));
    auto* chartPage = new QWidget(tabResults);
    auto* chartLayout = new QVBoxLayout(chartPage);
    FChart = new TIntCalcChart(chartPage, FSetupIntCalc && FSetupIntCalc->ChartSeries1Area,
                               FSetupIntCalc && FSetupIntCalc->ChartSeries2Area);
    chartLayout->addWidget(FChart->Chart(), 1);
    lblChartFootnote = new QLabel(ChartFootnote, chartPage);
    lblChartFootnote->setObjectName(QStringLiteral("lblChartFootnote"));
    lblChartFootnote->setWordWrap(true);
    lblChartFootnote->hide();
    chartLayout->addWidget(lblChartFootnote);
    FChart->Chart()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FChart->Chart(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        std::unique_ptr<QMenu> menu(FChart->CreateMenu(this));
        menu->exec(FChart->Chart()->mapToGlobal(aPos));
    });
    tabResults->addTab(chartPage, QStringLiteral("Chart"));
    body->addWidget(tabResults, 1);

    const int display = FSetupIntCalc ? FSetupIntCalc->GridDisplayType : gdtIndividual;
    FGridData->SetDataView(display >= gdtAnnual && display <= gdtAllValues ? TIntCalcGridDisplayType(display)
                                                                           : gdtIndividual);
    cbGridDisplay->setCurrentIndex(FGridData->DataView());

    for (auto [edit, field] : std::initializer_list<std::pair<TZARQNumberEdit*, const char*>>{
             {edPresentValue, "PresentValue"},
             {edInterestRate, "InterestRate"},
             {edNumberOfYears, "NumberOfYears"},
             {edDepositsAYear, "DepositsAYear"},
             {edAmountOfDeposit, "AmountOfDeposit"},
             {edPercentOfIncome, "PercentOfIncome"},
             {edIncreaseInDeposit, "IncreaseInDeposit"},
             {edTaxRate, "TaxRate"},
             {edFutureValue, "FutureValue"}})
        ConnectEditor(edit, field);
    auto comboField = [this](QComboBox* aCombo, const char* aField, bool aResetIncrease) {
        connect(aCombo, &QComboBox::activated, this, [this, aCombo, aField, aResetIncrease] {
            if (FLoading > 0)
                return;
            FdmIntCalc->SetInteger(QLatin1String(aField), aCombo->currentData().toInt());
            if (aResetIncrease) {
                FdmIntCalc->SetFloat(QStringLiteral("IncreaseInDeposit"), 0);
                edIncreaseInDeposit->SetValue(0.0);
            }
            InputChanged();
        });
    };
    comboField(cbTypeOfFund, "TypeOfFund_Id", false);
    comboField(cbCalculation, "Calculation_ID", false);
    comboField(cbDepositType, "DepositType_Id", true);
    comboField(cbDepositsOccur, "DepositsOccur_Id", false);
    for (int i = 0; i < cbTypeOfFund->count(); ++i)
        cbTypeOfFund->setItemData(i, i);
    cbDepositsOccur->setItemData(0, doBeginningOfPeriod);
    cbDepositsOccur->setItemData(1, doEndOfPeriod);
    connect(chkIncludeTaxRate, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            InputChanged();
    });
    connect(btnCalculate, &QToolButton::clicked, this, &TfrmChildInterest::Calculate);
    BuildOptionsMenu();
    connect(chkCarryValues, &QCheckBox::toggled, this, [this](bool aOn) {
        FGridData->CarryChanges = aOn;
        if (aOn)
            grdAccount->View()->setFocus();
    });
    connect(cbGridDisplay, &QComboBox::activated, this, [this](int aIndex) {
        const bool crossing = (aIndex == gdtAllValues) != (FGridData->DataView() == gdtAllValues);
        FGridData->SetDataView(TIntCalcGridDisplayType(aIndex));
        if (crossing)
            FCalc1.CalcFromYears();
        UpdateControls();
    });
    // The recalculation waits until the edit has finished.
    connect(FGridData, &TAccumDistGridData::Edited, this, &TfrmChildInterest::RecalcFromGrid, Qt::QueuedConnection);
    connect(grdAccount->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        QMenu menu(this);
        QAction* save = menu.addAction(QStringLiteral("Save to File..."));
        save->setToolTip(QStringLiteral("Save to File"));
        if (menu.exec(grdAccount->View()->viewport()->mapToGlobal(aPos)) == save)
            SaveGridToFile();
    });
}

void TfrmChildInterest::BuildOptionsMenu()
{
    mnuOptions = new QMenu(btnOptions);
    mnuOptions->setObjectName(QStringLiteral("mnuOptions"));
    mnuOptions->addSection(QStringLiteral("Data Entry Options"));
    actIncludeTaxRate = mnuOptions->addAction(QStringLiteral("Include Tax &Rate"));
    actIncludeTaxRate->setCheckable(true);
    actIncludeTaxRate->setChecked(chkIncludeTaxRate->isChecked());
    connect(actIncludeTaxRate, &QAction::toggled, chkIncludeTaxRate, &QCheckBox::setChecked);
    connect(chkIncludeTaxRate, &QCheckBox::toggled, actIncludeTaxRate, &QAction::setChecked);

    mnuOptions->addSection(QStringLiteral("Grid Deposit Values"));
    auto* display = new QActionGroup(mnuOptions);
    const char* displays[] = {"Display &Annual, Total Deposit Value", "Annual Rows, &Individual Deposit Value",
                              "Display All &Deposits"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = mnuOptions->addAction(QString::fromLatin1(displays[i]));
        a->setCheckable(true);
        a->setData(i);
        display->addAction(a);
        actGridDisplay[i] = a;
    }
    const auto showDisplay = [this] {
        for (int i = 0; i < 3; ++i)
            actGridDisplay[i]->setChecked(i == cbGridDisplay->currentIndex());
    };
    showDisplay();
    connect(display, &QActionGroup::triggered, this, [this](QAction* aAction) {
        const int index = aAction->data().toInt();
        if (index == cbGridDisplay->currentIndex())
            return;
        cbGridDisplay->setCurrentIndex(index);
        emit cbGridDisplay->activated(index);
    });
    connect(cbGridDisplay, &QComboBox::currentIndexChanged, this, showDisplay);

    mnuOptions->addSection(QStringLiteral("Grid Colummns"));
    auto* columns = new QActionGroup(mnuOptions);
    actFullWidth = mnuOptions->addAction(QStringLiteral("Use &Full Width"));
    actAlignLeft = mnuOptions->addAction(QStringLiteral("Align &Left"));
    for (QAction* a : {actFullWidth, actAlignLeft}) {
        a->setCheckable(true);
        columns->addAction(a);
    }
    actFullWidth->setChecked(true);
    actBestFit = mnuOptions->addAction(QStringLiteral("Grid Apply &Best Fit"));
    connect(columns, &QActionGroup::triggered, this, [this](QAction* aAction) {
        SetColumnDisplay(aAction == actAlignLeft ? igcdAlignLeft : igcdFullWidth);
    });
    connect(actBestFit, &QAction::triggered, this, &TfrmChildInterest::BestFitColumns);
    SetColumnDisplay(igcdFullWidth);
    btnOptions->setMenu(mnuOptions);
}

void TfrmChildInterest::SetColumnDisplay(TIntGridColumDisplay aValue)
{
    FColumnDisplay = aValue;
    actFullWidth->setChecked(aValue == igcdFullWidth);
    actAlignLeft->setChecked(aValue == igcdAlignLeft);
    actBestFit->setEnabled(aValue == igcdAlignLeft);
    const QHeaderView::ResizeMode mode = aValue == igcdFullWidth ? QHeaderView::Stretch : QHeaderView::Interactive;
    for (TZARQGridView* grid : {grdAccount, grdDistribution})
        grid->View()->header()->setSectionResizeMode(mode);
}

void TfrmChildInterest::BestFitColumns()
{
    for (TZARQGridView* grid : {grdAccount, grdDistribution}) {
        QTreeView* view = grid->View();
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (!view->isColumnHidden(c))
                view->resizeColumnToContents(c);
    }
}

void TfrmChildInterest::ConnectEditor(TZARQNumberEdit* aEdit, const char* aField)
{
    connect(aEdit, &TZARQNumberEdit::ValueChanged, this, [this, aEdit, aField] {
        if (FLoading > 0)
            return;
        FdmIntCalc->SetFloat(QLatin1String(aField), aEdit->Value().value_or(0));
        InputChanged();
    });
}

QString TfrmChildInterest::Word(const char* aAccum, const char* aDist, const char* aLoan) const
{
    switch (TypeOfFund()) {
    case tofDistributions: return QLatin1String(aDist);
    case tofLoan: return QLatin1String(aLoan);
    default: return QLatin1String(aAccum);
    }
}

TIntCalcTypeOfFund TfrmChildInterest::TypeOfFund() const
{
    const int type = FdmIntCalc->Integer(QStringLiteral("TypeOfFund_Id"));
    return type >= tofFutureValue && type <= tofAccumAndDist ? TIntCalcTypeOfFund(type) : tofFutureValue;
}

TIntCalcCalculateInterestField TfrmChildInterest::CalcField() const
{
    if (TypeOfFund() == tofAccumAndDist)
        return cifFutureValue;
    const int field = FdmIntCalc->Integer(QStringLiteral("Calculation_ID"));
    return field >= cifPresentValue && field <= cifDepositInc ? TIntCalcCalculateInterestField(field) : cifPresentValue;
}

bool TfrmChildInterest::ErrorShown() const { return !grpError->isHidden(); }

bool TfrmChildInterest::LoadClient()
{
    ++FLoading;
    FdmIntCalc->LoadClient(FClientID());
    LoadEditors();
    grpError->hide();
    tabResults->setCurrentIndex(0);
    FFullPage = false;
    chkFullPage->setChecked(false);
    pnlInputs->show();
    FGridData->TwoAccounts = false;
    --FLoading;
    CalculateValues();
    if (TypeOfFund() == tofAccumAndDist && !ErrorShown())
        CalculateValuesDist();
    UpdateControls();
    return true;
}

void TfrmChildInterest::LoadEditors()
{
    const TdmInterestCalc& dm = *FdmIntCalc;
    edPresentValue->SetValue(dm.Float(QStringLiteral("PresentValue")));
    edInterestRate->SetValue(dm.Float(QStringLiteral("InterestRate")));
    edNumberOfYears->SetValue(dm.Float(QStringLiteral("NumberOfYears")));
    edDepositsAYear->SetValue(dm.Integer(QStringLiteral("DepositsAYear")));
    edAmountOfDeposit->SetValue(dm.Float(QStringLiteral("AmountOfDeposit")));
    edPercentOfIncome->SetValue(dm.Float(QStringLiteral("PercentOfIncome")));
    edIncreaseInDeposit->SetValue(dm.Float(QStringLiteral("IncreaseInDeposit")));
    edTaxRate->SetValue(dm.Float(QStringLiteral("TaxRate")));
    edFutureValue->SetValue(dm.Float(QStringLiteral("FutureValue")));
    for (TZARQNumberEdit* e : {edDepositsAYearDist, edAmountOfDepositDist, edIncreaseInDepositDist, edInterestRateDist,
                               edNumberOfYearsDist, edTaxRateDist, edFutureValueDist})
        e->SetValue(dm.Float(e->objectName()));
    cbTypeOfFund->setCurrentIndex(TypeOfFund());
}

void TfrmChildInterest::InputChanged()
{
    CalculateValues();
    if (TypeOfFund() == tofAccumAndDist && !ErrorShown())
        CalculateValuesDist();
    UpdateControls();
}

void TfrmChildInterest::Calculate()
{
    if (FLoading > 0)
        return;
    CalculateValues();
    if (TypeOfFund() == tofAccumAndDist && !ErrorShown())
        CalculateValuesDist();
    SetFullPage(false);
    UpdateControls();
}

bool TfrmChildInterest::TwoAccounts() const
{
    return FFullPage && Config().Get<TSystemSetup>(QStringLiteral("System")).Compliance().AllowIntCalc2Acts();
}

void TfrmChildInterest::SetFullPage(bool aValue)
{
    FFullPage = aValue && TypeOfFund() != tofAccumAndDist;
    {
        const QSignalBlocker block(chkFullPage);
        chkFullPage->setChecked(FFullPage);
    }
    pnlInputs->setVisible(!FFullPage);
    if (FFullPage) {
        FCalc2.Assign(FCalc1);
        FCalc2.CalcDeposits(false, false);
    }
    FGridData->TwoAccounts = TwoAccounts();
    UpdateControls();
}

void TfrmChildInterest::UpdateControls()
{
    ++FLoading;
    TdmInterestCalc& dm = *FdmIntCalc;
    // Stored codes the combos cannot show are repaired first.
    const int occur = dm.Integer(QStringLiteral("DepositsOccur_Id"));
    if (dm.Field(QStringLiteral("DepositsOccur_Id")).IsNull() || occur < 0 || occur > 1)
        dm.SetInteger(QStringLiteral("DepositsOccur_Id"), doEndOfPeriod);
    const int maxDepType = TypeOfFund() == tofFutureValue ? 3 : 2;
    const int depType = dm.Integer(QStringLiteral("DepositType_Id"));
    if (depType < 0 || depType > maxDepType)
        dm.SetInteger(QStringLiteral("DepositType_Id"), 0);

    const TIntCalcTypeOfFund type = TypeOfFund();
    const auto method = TIntCalcDepIncMethod(dm.Integer(QStringLiteral("DepositType_Id")));
    const TIntCalcCalculateInterestField field = CalcField();
    cbTypeOfFund->setCurrentIndex(type);

    FValuesGroup->setTitle(Word("Accumulation Values", "Distribution Values", "Loan Values"));
    auto label = [this](QWidget* aField, const QString& aText) {
        if (auto* l = qobject_cast<QLabel*>(FInputs->labelForField(aField)))
            l->setText(aText);
    };
    label(edPresentValue, type == tofLoan ? QStringLiteral("Loan Value") : QStringLiteral("Current Account Value"));
    label(cbDepositType, Word("Type of Deposit", "Type of Distribution", "Type of Payment"));
    const QString noun = Word("Deposit", "Distribution", "Payment");
    const bool paycheck = method == dtPercentPaycheck;
    label(edDepositsAYear, paycheck ? QStringLiteral("Paychecks per Year")
                                    : Word("Deposits per Year", "Distributions per Year", "Payments per Year"));
    label(edAmountOfDeposit, paycheck ? QStringLiteral("Gross Paycheck Value")
                                      : Word("Deposit Amount", "Distribution Amount", "Payment Amount"));
    label(edIncreaseInDeposit,
          paycheck ? QStringLiteral("Annual Raise")
                   : QStringLiteral("Annual Increase %1 %2")
                         .arg(method == dtIncDollar ? QStringLiteral("per") : QStringLiteral("in"), noun));
    label(cbDepositsOccur, Word("Deposits made at", "Distributions made at", "Payments made at"));
    label(edFutureValue, Word("Projected Value", "Final Account Value", "Balloon Payment"));

    cbDepositType->clear();
    cbDepositType->addItem(Word("Level Deposits", "Level Withdrawals", "Level Payments"), dtLevel);
    cbDepositType->addItem(QStringLiteral("Annually Increase by Percent"), dtIncPercent);
    cbDepositType->addItem(QStringLiteral("Annually Increase by Dollar"), dtIncDollar);
    if (type == tofFutureValue)
        cbDepositType->addItem(QStringLiteral("Percent of Paycheck"), dtPercentPaycheck);
    cbDepositType->setCurrentIndex(cbDepositType->findData(int(method)));

    const QStringList names =
        type == tofLoan
            ? QStringList{QStringLiteral("Loan Value"), QStringLiteral("Interest Rate"), QStringLiteral("Number of Years"),
                          QStringLiteral("Balloon Payment"), QStringLiteral("Payments Per Year"),
                          QStringLiteral("Payment Amount"), QStringLiteral("Payment Increase")}
        : type == tofDistributions
            ? QStringList{QStringLiteral("Current Value"), QStringLiteral("Interest Rate"),
                          QStringLiteral("Number of Years"), QStringLiteral("Future Value"),
                          QStringLiteral("Withdraws Per Year"), QStringLiteral("Withdrawal Amount"),
                          QStringLiteral("Withdrawal Increase")}
            : QStringList{QStringLiteral("Current Value"), QStringLiteral("Interest Rate"),
                          QStringLiteral("Number of Years"), QStringLiteral("Future Value"),
                          QStringLiteral("Deposits Per Year"), QStringLiteral("Deposit Amount"),
                          QStringLiteral("Deposit Increase")};
    const bool increases = method == dtIncPercent || method == dtIncDollar;
    cbCalculation->clear();
    for (TIntCalcCalculateInterestField f : {cifPresentValue, cifInterestRate, cifNumOfYears, cifNumDepPerYear,
                                             cifAmountOfDeposit, cifDepositInc, cifFutureValue})
        if (f != cifDepositInc || increases)
            cbCalculation->addItem(names.at(f), int(f));
    cbCalculation->setCurrentIndex(cbCalculation->findData(int(field)));
    lblResultCaption->setText(QStringLiteral("Calculated ") + names.at(field));

    const bool accumAndDist = type == tofAccumAndDist;
    FInputs->setRowVisible(cbCalculation, !accumAndDist);
    FInputs->setRowVisible(edPresentValue, field != cifPresentValue);
    FInputs->setRowVisible(edInterestRate, field != cifInterestRate);
    FInputs->setRowVisible(edNumberOfYears, field != cifNumOfYears);
    FInputs->setRowVisible(edFutureValue, field != cifFutureValue);
    FInputs->setRowVisible(edDepositsAYear, field != cifNumDepPerYear);
    FInputs->setRowVisible(edAmountOfDeposit, field != cifAmountOfDeposit);
    FInputs->setRowVisible(edIncreaseInDeposit, field != cifDepositInc && method != dtLevel);
    FInputs->setRowVisible(edTaxRate, chkIncludeTaxRate->isChecked());
    FInputs->setRowVisible(edPercentOfIncome, paycheck);
    if (method == dtIncDollar) {
        edIncreaseInDeposit->SetDecimals(2);
        edIncreaseInDeposit->SetRange(0, 99999.99);
    } else {
        edIncreaseInDeposit->SetDecimals(4);
        edIncreaseInDeposit->SetRange(0, 100);
    }
    cbDepositsOccur->setCurrentIndex(cbDepositsOccur->findData(dm.Integer(QStringLiteral("DepositsOccur_Id"))));

    grpDistribution->setVisible(accumAndDist);
    grdDistribution->setVisible(accumAndDist);
    if (accumAndDist) {
        const auto distMethod = TIntCalcDepIncMethod(dm.Integer(QStringLiteral("DepositTypeDist_ID")));
        const bool distAmount = dm.Integer(QStringLiteral("DistCalcField_ID")) == 0;
        cbDistCalcField->setCurrentIndex(distAmount ? 0 : 1);
        cbDepositTypeDist->setCurrentIndex(std::clamp(int(distMethod), 0, 2));
        cbDepositsOccurDist->setCurrentIndex(
            cbDepositsOccurDist->findData(dm.Integer(QStringLiteral("DepositsOccurDist_ID")) == 1 ? 1 : 0));
        lblCalculatedAccum->setText(lblResult->text());
        FDistInputs->setRowVisible(edAmountOfDepositDist, !distAmount);
        FDistInputs->setRowVisible(edFutureValueDist, distAmount);
        FDistInputs->setRowVisible(edTaxRateDist, chkIncludeTaxRate->isChecked());
        FDistInputs->setRowVisible(edIncreaseInDepositDist, distMethod == dtIncPercent || distMethod == dtIncDollar);
        if (auto* l = qobject_cast<QLabel*>(FDistInputs->labelForField(edIncreaseInDepositDist)))
            l->setText(distMethod == dtIncDollar ? QStringLiteral("Annual Increase per Distribution")
                                                 : QStringLiteral("Annual Increase in Distribution"));
        FDistGridData->SetDataView(FGridData->DataView());
        FDistGridData->SetCaptions(QStringLiteral("Distribution Amount"), QStringLiteral("Annual Distributions"),
                                   QStringLiteral("Accum. Distribution"));
        grdDistribution->View()->setColumnHidden(TAccumDistGridData::colDeposit, FGridData->DataView() == gdtAnnual);
        grdDistribution->View()->setColumnHidden(TAccumDistGridData::colAnnualDep, FGridData->DataView() != gdtAnnual);
    }
    FGridData->ReadOnly = accumAndDist;
    FGridData->SetCaptions(Word("Deposit Amount", "Distribution Amount", "Payment Amount"),
                           Word("Annual Deposits", "Annual Distributions", "Annual Payments"),
                           Word("Accumulated Deposits", "Accumulated Distributions", "Accumulated Payments"));
    if (!ErrorShown())
        FGridData->Refresh();
    QTreeView* view = grdAccount->View();
    const TIntCalcGridDisplayType display = FGridData->DataView();
    view->setColumnHidden(TAccumDistGridData::colDeposit, display == gdtAnnual);
    view->setColumnHidden(TAccumDistGridData::colAnnualDep, display != gdtAnnual);
    view->setColumnHidden(TAccumDistGridData::colRate, accumAndDist);
    const bool two = FGridData->TwoAccounts;
    for (int c = TAccumDistGridData::colRate2; c <= TAccumDistGridData::colGain; ++c)
        view->setColumnHidden(c, !two);
    if (two) {
        view->setColumnHidden(TAccumDistGridData::colDeposit2, display == gdtAnnual);
        view->setColumnHidden(TAccumDistGridData::colAnnualDep2, display != gdtAnnual);
    }
    chkFullPage->setVisible(!accumAndDist);
    UpdateFootnote();
    DrawChart();
    --FLoading;
}

void TfrmChildInterest::BuildDistribution(QVBoxLayout* aLeft)
{
    grpDistribution = new QGroupBox(QStringLiteral("Distribution Values"), Body());
    grpDistribution->setObjectName(QStringLiteral("grpDistribution"));
    FDistInputs = new QFormLayout(grpDistribution);
    auto number = [this](const char* aName, TNumberEditKind aKind, int aDecimals, std::optional<double> aMin,
                         std::optional<double> aMax) {
        auto* e = new TZARQNumberEdit(aKind, grpDistribution);
        e->setObjectName(QLatin1String(aName));
        e->SetDecimals(aDecimals);
        e->SetRange(aMin, aMax);
        return e;
    };
    lblCalculatedAccum = new QLabel(grpDistribution);
    lblCalculatedAccum->setObjectName(QStringLiteral("lblCalculatedAccum"));
    cbDistCalcField = new QComboBox(grpDistribution);
    cbDistCalcField->setObjectName(QStringLiteral("DistCalcField_ID"));
    cbDistCalcField->addItem(QStringLiteral("Distribution Amount"), 0);
    cbDistCalcField->addItem(QStringLiteral("Future Value"), 1);
    cbDepositTypeDist = new QComboBox(grpDistribution);
    cbDepositTypeDist->setObjectName(QStringLiteral("DepositTypeDist_ID"));
    cbDepositTypeDist->addItem(QStringLiteral("Level Withdrawals"), dtLevel);
    cbDepositTypeDist->addItem(QStringLiteral("Annually Increase by Percent"), dtIncPercent);
    cbDepositTypeDist->addItem(QStringLiteral("Annually Increase by Dollar"), dtIncDollar);
    edDepositsAYearDist = number("DepositsAYearDist", TNumberEditKind::Spin, 0, 1, 52);
    edAmountOfDepositDist = number("AmountOfDepositDist", TNumberEditKind::Currency, 2, 0, 999999.99);
    edIncreaseInDepositDist = number("IncreaseInDepositDist", TNumberEditKind::Spin, 4, 0, 100);
    edInterestRateDist = number("InterestRateDist", TNumberEditKind::Spin, 4, -25, 12);
    edNumberOfYearsDist = number("NumberOfYearsDist", TNumberEditKind::Spin, 4, 0, 99.9999);
    cbDepositsOccurDist = new QComboBox(grpDistribution);
    cbDepositsOccurDist->setObjectName(QStringLiteral("DepositsOccurDist_ID"));
    cbDepositsOccurDist->addItem(QStringLiteral("Beginning of Period"), doBeginningOfPeriod);
    cbDepositsOccurDist->addItem(QStringLiteral("End of Period"), doEndOfPeriod);
    edTaxRateDist = number("TaxRateDist", TNumberEditKind::Spin, 2, 0, 50);
    edFutureValueDist = number("FutureValueDist", TNumberEditKind::Currency, 2, {}, {});
    lblDistResultCaption = new QLabel(grpDistribution);
    lblDistResultCaption->setObjectName(QStringLiteral("lblDistResultCaption"));
    lblDistResult = new QLabel(grpDistribution);
    lblDistResult->setObjectName(QStringLiteral("lblDistResult"));
    QFont bold = lblDistResult->font();
    bold.setBold(true);
    lblDistResult->setFont(bold);
    FDistInputs->addRow(QStringLiteral("Calculated Accumulation"), lblCalculatedAccum);
    FDistInputs->addRow(QStringLiteral("Calculate"), cbDistCalcField);
    FDistInputs->addRow(QStringLiteral("Type Of Distribution"), cbDepositTypeDist);
    FDistInputs->addRow(QStringLiteral("Distributions Per Year"), edDepositsAYearDist);
    FDistInputs->addRow(QStringLiteral("Distribution Amount"), edAmountOfDepositDist);
    FDistInputs->addRow(QStringLiteral("Annual Increase in Distribution"), edIncreaseInDepositDist);
    FDistInputs->addRow(QStringLiteral("Interest Rate"), edInterestRateDist);
    FDistInputs->addRow(QStringLiteral("Number Of Years"), edNumberOfYearsDist);
    FDistInputs->addRow(QStringLiteral("Distributions made at"), cbDepositsOccurDist);
    FDistInputs->addRow(QStringLiteral("Tax Rate"), edTaxRateDist);
    FDistInputs->addRow(QStringLiteral("Future Value"), edFutureValueDist);
    FDistInputs->addRow(lblDistResultCaption, lblDistResult);
    grpDistribution->hide();
    aLeft->addWidget(grpDistribution);

    for (auto [edit, field] : std::initializer_list<std::pair<TZARQNumberEdit*, const char*>>{
             {edDepositsAYearDist, "DepositsAYearDist"},
             {edAmountOfDepositDist, "AmountOfDepositDist"},
             {edIncreaseInDepositDist, "IncreaseInDepositDist"},
             {edInterestRateDist, "InterestRateDist"},
             {edNumberOfYearsDist, "NumberOfYearsDist"},
             {edTaxRateDist, "TaxRateDist"},
             {edFutureValueDist, "FutureValueDist"}})
        ConnectEditor(edit, field);
    for (auto [combo, field] : std::initializer_list<std::pair<QComboBox*, const char*>>{
             {cbDistCalcField, "DistCalcField_ID"},
             {cbDepositTypeDist, "DepositTypeDist_ID"},
             {cbDepositsOccurDist, "DepositsOccurDist_ID"}})
        connect(combo, &QComboBox::activated, this, [this, combo, field] {
            if (FLoading > 0)
                return;
            FdmIntCalc->SetInteger(QLatin1String(field), combo->currentData().toInt());
            if (combo == cbDepositTypeDist) {
                FdmIntCalc->SetFloat(QStringLiteral("IncreaseInDepositDist"), 0);
                edIncreaseInDepositDist->SetValue(0.0);
            }
            InputChanged();
        });
}

void TfrmChildInterest::CalculateValuesDist()
{
    const TdmInterestCalc& dm = *FdmIntCalc;
    FDistCalc.CurrentValue = FCalc1.FutureValue;
    FDistCalc.NumYears = dm.Float(QStringLiteral("NumberOfYearsDist"));
    FDistCalc.DepPerYear = std::max(1, dm.Integer(QStringLiteral("DepositsAYearDist")));
    FDistCalc.IntRate = dm.Float(QStringLiteral("InterestRateDist"));
    FDistCalc.DepValue = Currency(dm.Float(QStringLiteral("AmountOfDepositDist")));
    FDistCalc.DepIncMethod = TIntCalcDepIncMethod(std::clamp(dm.Integer(QStringLiteral("DepositTypeDist_ID")), 0, 2));
    FDistCalc.DepIncValue = dm.Float(QStringLiteral("IncreaseInDepositDist"));
    FDistCalc.DepOccur = dm.Field(QStringLiteral("DepositsOccurDist_ID")).IsNull()
                             ? doBeginningOfPeriod
                             : TDepositsOccur(dm.Integer(QStringLiteral("DepositsOccurDist_ID")) == 1 ? 1 : 0);
    FDistCalc.TaxRate = chkIncludeTaxRate->isChecked() ? dm.Float(QStringLiteral("TaxRateDist")) : 0;
    FDistCalc.FutureValue = Currency(dm.Float(QStringLiteral("FutureValueDist")));
    const bool amount = dm.Integer(QStringLiteral("DistCalcField_ID")) == 0;
    QString error;
    const QVariant value = FDistCalc.CalcField(amount ? cifAmountOfDeposit : cifFutureValue, error);
    if (!error.isEmpty()) {
        grpError->setTitle(QStringLiteral("Calculation Error"));
        lblError->setText(QStringLiteral("Error in Distribution Calculation\n") + error);
        grpError->show();
        lblDistResult->setText(QStringLiteral("N/A"));
        DoPrintStatusChanged();
        return;
    }
    lblDistResultCaption->setText(QStringLiteral("Calculated ") +
                                  (amount ? QStringLiteral("Withdrawal Amount") : QStringLiteral("Future Value")));
    lblDistResult->setText(MoneyText(value.toDouble()));
    FDistGridData->Refresh();
}

void TfrmChildInterest::UpdateFootnote()
{
    const bool edited = FGridData->Rows().Changed() || (FGridData->TwoAccounts && FGridData->Rows2().Changed());
    lblFootnote->setVisible(edited);
    lblChartFootnote->setVisible(edited);
}

void TfrmChildInterest::CalculateValues()
{
    const bool hadError = ErrorShown();
    grpError->hide();
    if (hadError)
        DoPrintStatusChanged();

    const TdmInterestCalc& dm = *FdmIntCalc;
    const TIntCalcTypeOfFund type = TypeOfFund();
    const TIntCalcCalculateInterestField field = CalcField();
    FCalc1.CalcType = type == tofDistributions || type == tofLoan ? ictDist : ictAccum;
    FCalc1.IsLoan = type == tofLoan;
    FCalc1.CurrentValue = Currency(dm.Float(QStringLiteral("PresentValue")));
    FCalc1.IntRate = dm.Float(QStringLiteral("InterestRate"));
    FCalc1.NumYears = dm.Float(QStringLiteral("NumberOfYears"));
    FCalc1.DepPerYear = std::max(0, dm.Integer(QStringLiteral("DepositsAYear")));
    FCalc1.DepIncMethod = TIntCalcDepIncMethod(dm.Integer(QStringLiteral("DepositType_Id")));
    FCalc1.DepIncValue = dm.Float(QStringLiteral("IncreaseInDeposit"));
    FCalc1.DepOccur = dm.Field(QStringLiteral("DepositsOccur_Id")).IsNull()
                          ? doBeginningOfPeriod
                          : TDepositsOccur(dm.Integer(QStringLiteral("DepositsOccur_Id")) == 1 ? 1 : 0);
    FCalc1.TaxRate = chkIncludeTaxRate->isChecked() ? dm.Float(QStringLiteral("TaxRate")) : 0;
    FCalc1.FutureValue = Currency(dm.Float(QStringLiteral("FutureValue")));
    const double amount = dm.Float(QStringLiteral("AmountOfDeposit"));
    if (FCalc1.DepPerYear > 0 || field == cifNumDepPerYear)
        // A percent of the paycheck as entered makes exact half cents: to the even cent.
        FCalc1.DepValue = FCalc1.DepIncMethod == dtPercentPaycheck
                              ? CentsHalfEvenOf(Currency(amount), dm.Float(QStringLiteral("PercentOfIncome")) / 100.0L)
                              : Currency(amount);
    else
        FCalc1.DepValue = Currency();

    QString error;
    const QVariant value = FCalc1.CalcField(field, error);
    if (!error.isEmpty()) {
        ShowError(error);
        UpdateControls();
        return;
    }
    WriteResult(value);
}

void TfrmChildInterest::WriteResult(const QVariant& aValue)
{
    if (!FAssigningValues)
        return;
    TdmInterestCalc& dm = *FdmIntCalc;
    ++FLoading;
    const double v = aValue.toDouble();
    const auto method = FCalc1.DepIncMethod;
    QString text;
    switch (CalcField()) {
    case cifPresentValue:
        dm.SetFloat(QStringLiteral("PresentValue"), v);
        edPresentValue->SetValue(v);
        text = MoneyText(v);
        break;
    case cifInterestRate:
        dm.SetFloat(QStringLiteral("InterestRate"), RoundToDecimals(v, 4));
        edInterestRate->SetValue(RoundToDecimals(v, 4));
        text = TrimmedPercent(v, 4);
        break;
    case cifNumOfYears:
        dm.SetFloat(QStringLiteral("NumberOfYears"), RoundToDecimals(v, 4));
        edNumberOfYears->SetValue(RoundToDecimals(v, 4));
        text = TrimmedValue(v, 4);
        break;
    case cifFutureValue: text = MoneyText(v); break;
    case cifNumDepPerYear:
        dm.SetInteger(QStringLiteral("DepositsAYear"), aValue.toInt());
        edDepositsAYear->SetValue(aValue.toInt());
        text = QString::number(aValue.toInt());
        break;
    case cifAmountOfDeposit:
        dm.SetFloat(QStringLiteral("AmountOfDeposit"), v);
        edAmountOfDeposit->SetValue(v);
        text = MoneyText(v);
        break;
    case cifDepositInc:
        dm.SetFloat(QStringLiteral("IncreaseInDeposit"), v);
        edIncreaseInDeposit->SetValue(v);
        text = method == dtIncPercent ? TrimmedPercent(v, 4) : MoneyText(v);
        break;
    }
    if (CalcField() != cifFutureValue) {
        dm.SetFloat(QStringLiteral("FutureValue"), FCalc1.FutureValue.ToDouble());
        edFutureValue->SetValue(FCalc1.FutureValue.ToDouble());
    }
    lblResult->setText(text);
    --FLoading;
}

void TfrmChildInterest::ShowError(const QString& aMessage)
{
    grpError->setTitle(QStringLiteral("Calculation Error"));
    lblError->setText(aMessage);
    grpError->show();
    lblResult->setText(QStringLiteral("N/A"));
    DoPrintStatusChanged();
}

void TfrmChildInterest::RecalcFromGrid()
{
    if (FLoading > 0)
        return;
    for (TIntCalcClass* calc : {&FCalc1, &FCalc2}) {
        if (calc == &FCalc2 && !FGridData->TwoAccounts)
            break;
        if (FGridData->DataView() == gdtAllValues)
            calc->CalcDeposits(false, false);
        else
            calc->CalcFromYears();
    }
    FGridData->Refresh();
    UpdateFootnote();
    DrawChart();
}

void TfrmChildInterest::DrawChart()
{
    TIntCalcChartData data;
    data.TypeOfFund = TypeOfFund();
    data.Calc1 = &FCalc1;
    data.Calc2 = FGridData->TwoAccounts ? &FCalc2 : nullptr;
    data.Dist = data.TypeOfFund == tofAccumAndDist ? &FDistCalc : nullptr;
    data.AllDeposits = FGridData->DataView() == gdtAllValues;
    FChart->Draw(data);
}

void TfrmChildInterest::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    QCustomPlot& chart = *FChart->Chart();
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        if (g.ChartName().compare(QLatin1String("InterestCalcChart"), Qt::CaseInsensitive) != 0)
            continue;
        const QSize size = g.Rect.size().isEmpty() ? QSize(900, 430) : g.Rect.size();
        TChartConfig::ConfigureChartColors(cctPrinting, chart);
        g.UseBitmap = true;
        g.AllowTransparent = false;
        g.Bitmap = DrawChartToImage(chart, size);
        TChartConfig::ConfigureChartColors(cctDisplay, chart);
    }
    QTimer::singleShot(0, &chart, [&chart] { chart.replot(); });
}

void TfrmChildInterest::SkinChanged()
{
    TCalculateForm::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart->Chart());
    FChart->Chart()->replot();
    grdAccount->View()->viewport()->update();
}

QString TfrmChildInterest::SaveGridToFile(const QString& aFileName)
{
    if (aFileName.isEmpty())
        return grdAccount->ExportGridToFile(QStringLiteral("Save Table to File"));
    grdAccount->ExportToFile(aFileName, QStringLiteral("Interest Calculator"));
    return aFileName;
}

bool TfrmChildInterest::SaveClient()
{
    FdmIntCalc->Save();
    return true;
}

bool TfrmChildInterest::GetDataChanged() const { return FdmIntCalc->DataChanged(); }

QString TfrmChildInterest::GetReportType() const
{
    return TypeOfFund() == tofAccumAndDist ? QStringLiteral("INTCALCAD") : QStringLiteral("INTCALC");
}

QString TfrmChildInterest::GetCoverTitle() const
{
    switch (TypeOfFund()) {
    case tofFutureValue: return QStringLiteral("Hypothetical Accumulation Report");
    case tofDistributions: return QStringLiteral("Hypothetical Distribution Report");
    case tofLoan: return QStringLiteral("Hypothetical Loan Report");
    case tofAccumAndDist: return QStringLiteral("Hypothetical Accum. & Dist. Report");
    }
    throw Exception(QStringLiteral("Unknown illustration type TfrmChildInterest.GetCoverTitle"));
}

TReportClacMetodTypeSet TfrmChildInterest::GetReportCalcMethods(const QStringList&)
{
    return TReportClacMetodTypeSet{rcmtROR};
}

void TfrmChildInterest::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(),
                 TwoAccounts() ? QStringLiteral("Interest Calculator, 2 Accounts")
                               : QStringLiteral("Interest Calculator, 1 Account"));
}

TZARQReportEnabled TfrmChildInterest::GetEnableReport(const QString& aReportType, const QString&,
                                                      QString& aReportName, const QStringList&)
{
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treFalse;
    // The comparison reports print both accounts side by side, so they print only
    // while the second account is shown, and replace the one-account reports then.
    const bool comparison = aReportName.startsWith(QLatin1String("Account Comparison"));
    if (comparison != TwoAccounts())
        return treFalse;
    const TIntCalcTypeOfFund type = TypeOfFund();
    if (type != tofFutureValue) {
        const QString renamed = type == tofDistributions ? QStringLiteral("Distribution Illustration")
                                : type == tofLoan        ? QStringLiteral("Loan Payment Illustration")
                                                         : QString();
        if (aReportName == QLatin1String("Present Value"))
            aReportName = renamed;
        else if (aReportName == QLatin1String("Chart"))
            aReportName = renamed + QStringLiteral(" with Chart");
    }
    return treTrue;
}

bool TfrmChildInterest::PreparePrint()
{
    if (ErrorShown())
        return false;
    TIntCalcPrintParams params;
    params.CalcType = TypeOfFund();
    params.CalcField = CalcField();
    params.GridDisplayType = FGridData->DataView();
    params.UseTaxRate = chkIncludeTaxRate->isChecked();
    if (FCalc1.DepIncMethod == dtPercentPaycheck) {
        params.PaycheckValue = FdmIntCalc->Float(QStringLiteral("AmountOfDeposit"));
        params.PercentOfPaycheck = FdmIntCalc->Float(QStringLiteral("PercentOfIncome"));
    }
    params.DistCalcPayment = FdmIntCalc->Integer(QStringLiteral("DistCalcField_ID")) == 0;
    params.Show2ndAct = TwoAccounts();
    FReport.SetAccounts(&FCalc2, &FDistCalc);
    FReport.PreparePrint(params);
    return true;
}

void TfrmChildInterest::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FReport.AddPipelines(aPipelines);
}
