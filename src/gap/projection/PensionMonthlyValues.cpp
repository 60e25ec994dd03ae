#include "gap/projection/PensionMonthlyValues.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "model/accountbase/RetireActMgr.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/PensionMonthlyValuesDS.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/needs/RetireNeedBase.h"
#include "model/plans/PensionPlanData.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireIncomeNeeds.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/DBCalcBaseFrame.h"
#include "ui/foundation/WaitCursor.h"

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileInfo>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QEvent>
#include <QHideEvent>
#include <QShowEvent>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

QString PMVMoneyText(double aValue)
{
    return FormatFloat(TMonthlyValueDataSource::MoneyFormat(false), aValue);
}

QRadioButton* PMVRadio(QButtonGroup* aGroup, QLayout* aLayout, const QString& aCaption, int aID)
{
    auto* rb = new QRadioButton(aCaption);
    aGroup->addButton(rb, aID);
    aLayout->addWidget(rb);
    return rb;
}

} // namespace

TfrmPensionMonthlyValues::TfrmPensionMonthlyValues(QWidget* aOwner, TRetireCalcs& aRetireCalcs)
    : QWidget(aOwner), FRetireCalcs(aRetireCalcs), FPensionConfig(Config().Get<TPensionConfig>())
{
    setObjectName(ClassName());
    FDataSource = std::make_unique<TMonthlyValueDataSource>(FGridColumns);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FGrid = new TBandedGridView(this);
    FGrid->setObjectName(QStringLiteral("grdMonthlyValues"));
    layout->addWidget(FGrid);
    FGrid->SetDetailTabsOnlyWhenMany(true);
    FGrid->SetDetails([this](int aRow) { return DetailTabs(aRow); });
    FGrid->View()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid->View(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        if (!FDetailMenu)
            return;
        QMenu menu(this);
        menu.addAction(QStringLiteral("Expand All"), this, [this] { ExpandAll(); });
        menu.addAction(QStringLiteral("Collapse All"), this, [this] { CollapseAll(); });
        menu.exec(FGrid->View()->viewport()->mapToGlobal(aPos));
    });
    BuildOptions();
    LoadSettings();
    FchkShowYear->setVisible(TZARQBaseForm::DebugMode());
    FSpecialExpensesRow->setVisible(FRetireCalcs.Advanced());
    LoadConfigOptions();
}

TfrmPensionMonthlyValues::~TfrmPensionMonthlyValues()
{
    SaveSettings();
    // The rows go before the grid that shows them: it lets go of them first.
    FGrid->SetModel(nullptr);
}

void TfrmPensionMonthlyValues::BuildOptions()
{
    FConfig = new QWidget(this);
    FConfig->setObjectName(QStringLiteral("lctrlConfig"));
    // The options are taller than a side panel: they scroll, each group at its own height.
    auto* outer = new QVBoxLayout(FConfig);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(FConfig);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* cfg = new QVBoxLayout(content);
    scroll->setWidget(content);
    FchkIncludeExcess = new QCheckBox(QStringLiteral("Include Income from Accounts Above the Client's Need"));
    cfg->addWidget(FchkIncludeExcess);

    auto* display = new QGroupBox(QStringLiteral("Display Values"));
    auto* dl = new QVBoxLayout(display);
    FDisplayGroup = new QButtonGroup(this);
    PMVRadio(FDisplayGroup, dl, QStringLiteral("Annual Totals"), rgdvAnnual);
    PMVRadio(FDisplayGroup, dl, QStringLiteral("Annual Monthly Averages"), rgdvMonthlyAvgs);
    PMVRadio(FDisplayGroup, dl, QStringLiteral("Monthly"), rgdvMonthly);
    cfg->addWidget(display);
    FWarning = new QLabel(QStringLiteral("<b>Warning</b><br>Setting \"Display Values\" to \"Monthly\" may significantly "
                                         "increase the the time required to generate the data for the \"Retirement "
                                         "Years-Grid\" report, and the length (number of pages) for the report."));
    static_cast<QLabel*>(FWarning)->setWordWrap(true);
    // The warning keeps its place when hidden: the options below never move
    // under the adviser's pointer.
    QSizePolicy warningPolicy = FWarning->sizePolicy();
    warningPolicy.setRetainSizeWhenHidden(true);
    FWarning->setSizePolicy(warningPolicy);
    cfg->addWidget(FWarning);

    auto* incomeType = new QGroupBox(QStringLiteral("Income Type"));
    FIncomeTypeGroup = incomeType;
    auto* il = new QVBoxLayout(incomeType);
    auto* taxGroup = new QButtonGroup(this);
    FrbAfterTax = PMVRadio(taxGroup, il, QStringLiteral("After-Tax"), rittAfterTax);
    FrbPreTax = PMVRadio(taxGroup, il, QStringLiteral("Pre-Tax"), rittPreTax);
    FrbAfterTax->setChecked(true);
    cfg->addWidget(incomeType);

    auto* rowHeaders = new QGroupBox(QStringLiteral("Row Headers"));
    auto* rl = new QVBoxLayout(rowHeaders);
    FchkShowYear = new QCheckBox(QStringLiteral("Show \"Year\" Column"));
    FchkShowYear->setObjectName(QStringLiteral("lcbShowYearClm"));
    FchkShowDate = new QCheckBox(QStringLiteral("Show \"Date\" Column"));
    FchkShowDate->setObjectName(QStringLiteral("lcbShowDateClm"));
    rl->addWidget(FchkShowYear);
    rl->addWidget(FchkShowDate);
    auto* ages = new QGroupBox(QStringLiteral("Options for Client's and Spouse's Age"));
    auto* al = new QVBoxLayout(ages);
    FAgeGroup = new QButtonGroup(this);
    PMVRadio(FAgeGroup, al, QStringLiteral("No Age Column"), ryghacNoAgeClm)->setObjectName(QStringLiteral("lrbAgeColumnNone"));
    PMVRadio(FAgeGroup, al, QStringLiteral("Only Client's Age"), ryghacClientOnly);
    PMVRadio(FAgeGroup, al, QStringLiteral("Client && Spouse Ages, One Column"), ryghacClientSpouseOneClm);
    PMVRadio(FAgeGroup, al, QStringLiteral("Client && Spouse Ages, Two Columns"), ryghacClientSpouseTwoClms);
    rl->addWidget(ages);
    cfg->addWidget(rowHeaders);

    auto* needLabel = new QLabel(QStringLiteral("<b>Income Needed</b>"));
    cfg->addWidget(needLabel);
    FchkNeedOneColumn = new QCheckBox(QStringLiteral("Show Income Needed in One Column"));
    FchkNeedOneColumn->setObjectName(QStringLiteral("lcbShowIncomeNeedInOneColumn"));
    cfg->addWidget(FchkNeedOneColumn);
    FSpecialExpensesRow = new QWidget;
    auto* sl = new QHBoxLayout(FSpecialExpensesRow);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->addWidget(new QLabel(QStringLiteral("Special Expenses")));
    FcbSpecialExpenses = new QComboBox;
    FcbSpecialExpenses->setObjectName(QStringLiteral("icbShowSpecialExpenses"));
    for (int i = 0; i < TEnumTraits<TShowSpecialExpenses>::Count; ++i)
        FcbSpecialExpenses->addItem(ShowSpecialExpensesText[static_cast<TShowSpecialExpenses>(i)], i);
    sl->addWidget(FcbSpecialExpenses, 1);
    cfg->addWidget(FSpecialExpensesRow);

    auto* columns = new QGroupBox(QStringLiteral("Account Columns"));
    auto* cl = new QVBoxLayout(columns);
    FColumnGroup = new QButtonGroup(this);
    PMVRadio(FColumnGroup, cl, QStringLiteral("Income && Balances"), 0)->setChecked(true);
    PMVRadio(FColumnGroup, cl, QStringLiteral("Income"), 1);
    PMVRadio(FColumnGroup, cl, QStringLiteral("Balances"), 2);
    FchkTotalIncome = new QCheckBox(QStringLiteral("Total Income Column"));
    FchkPercentTaxed = new QCheckBox(QStringLiteral("Show Annual Percent Taxed"));
    cl->addWidget(FchkTotalIncome);
    cl->addWidget(FchkPercentTaxed);
    cfg->addWidget(columns);

    auto* footer = new QGroupBox(QStringLiteral("Footer"));
    auto* fl = new QVBoxLayout(footer);
    FchkShowFooter = new QCheckBox(QStringLiteral("Show Footer Row"));
    fl->addWidget(FchkShowFooter);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(new QLabel(QStringLiteral("Footer Font")));
    FcbFooterFont = new QComboBox;
    FcbFooterFont->setObjectName(QStringLiteral("icbFooterFont"));
    FcbFooterFont->addItems({QStringLiteral("Normal"), QStringLiteral("Always Different"), QStringLiteral("Change on Mouse Over")});
    fontRow->addWidget(FcbFooterFont, 1);
    fl->addLayout(fontRow);
    auto* offsetRow = new QHBoxLayout;
    offsetRow->addWidget(new QLabel(QStringLiteral("Font Size Offset")));
    FspnFooterOffset = new QSpinBox;
    FspnFooterOffset->setObjectName(QStringLiteral("spnFooterFontOffset"));
    FspnFooterOffset->setRange(0, 2);
    offsetRow->addWidget(FspnFooterOffset);
    offsetRow->addStretch(1);
    fl->addLayout(offsetRow);
    FchkFooterBold = new QCheckBox(QStringLiteral("Bold Font"));
    FchkFooterBold->setObjectName(QStringLiteral("lcbFooterFontBold"));
    fl->addWidget(FchkFooterBold);
    cfg->addWidget(footer);

    auto* alloc = new QGroupBox(QStringLiteral("Income Allocation Accounts"));
    FIncomeAllocGroup = alloc;
    auto* bl = new QVBoxLayout(alloc);
    FchkSeparateFixedFlex = new QCheckBox(QStringLiteral("Show Separate Columns for Fixed and Flex Income Accounts"));
    FchkSeparateFixedFlex->setObjectName(QStringLiteral("lcbIncomeAllocActSeparateIncomeClms"));
    bl->addWidget(FchkSeparateFixedFlex);
    cfg->addWidget(alloc);

    auto* cashFlows = new QGroupBox(QStringLiteral("Cash Flow Types"));
    FCashFlowGroup = cashFlows;
    auto* xl = new QVBoxLayout(cashFlows);
    FCashFlowButtons = new QButtonGroup(this);
    PMVRadio(FCashFlowButtons, xl, QStringLiteral("Both Incomes && Transfers"), gaitIncomeAndTx)->setChecked(true);
    PMVRadio(FCashFlowButtons, xl, QStringLiteral("Incomes Only"), gaitIncome);
    PMVRadio(FCashFlowButtons, xl, QStringLiteral("Transfers Only"), gaitTxOnly);
    FchkIgnoredIncome = new QCheckBox(QStringLiteral("Ignored Income Column"));
    FchkIgnoredIncome->setObjectName(QStringLiteral("lcbIgnoredIncomeColumn"));
    xl->addWidget(FchkIgnoredIncome);
    cfg->addWidget(cashFlows);
    cfg->addStretch(1);

    BuildExport();

    FDebug = new QWidget(this);
    FDebug->setObjectName(QStringLiteral("lctrlDebug"));
    auto* dbg = new QVBoxLayout(FDebug);
    FchkShowPennies = new QCheckBox(QStringLiteral("Show Pennies"));
    dbg->addWidget(FchkShowPennies);
    FchkSideFundDeposits = new QCheckBox(QStringLiteral("Show Side Fund Deposits"));
    dbg->addWidget(FchkSideFundDeposits);
    auto* recreate = new QPushButton(QStringLiteral("Recreate Columns"));
    dbg->addWidget(recreate);
    dbg->addStretch(1);
    for (QWidget* w : {FConfig, FExport, FDebug})
        w->hide();

    connect(FDisplayGroup, &QButtonGroup::idClicked, this, [this](int aID) {
        if (FLoading == 0)
            SetDisplayValues(static_cast<TRetireGridDisplayValues>(aID));
    });
    connect(taxGroup, &QButtonGroup::idClicked, this, [this](int) {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FColumnGroup, &QButtonGroup::idClicked, this, [this](int) {
        if (FLoading == 0) {
            UpdateVisibleColumns();
            UpdateDisplay();
        }
    });
    for (QCheckBox* b : {FchkTotalIncome, FchkPercentTaxed})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (FLoading == 0) {
                UpdateDisplay();
                UpdateGridValues();
            }
        });
    connect(FchkShowFooter, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0) {
            UpdateVisibleColumns();
            UpdateDisplay();
        }
    });
    for (QCheckBox* b : {FchkShowYear, FchkShowDate, FchkNeedOneColumn})
        connect(b, &QCheckBox::toggled, this, [this] { RowHeaderChanged(); });
    connect(FAgeGroup, &QButtonGroup::idClicked, this, [this](int) { RowHeaderChanged(); });
    connect(FcbSpecialExpenses, &QComboBox::activated, this, [this](int) { RowHeaderChanged(); });
    connect(FcbFooterFont, &QComboBox::currentIndexChanged, this, [this](int) {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FspnFooterOffset, &QSpinBox::valueChanged, this, [this](int) {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FchkFooterBold, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FchkSeparateFixedFlex, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading != 0)
            return;
        FPensionConfig.RetireYearsGridIncomeAllocActSeparateIncomeClms = aOn;
        UpdateGridValues();
    });
    connect(FCashFlowButtons, &QButtonGroup::idClicked, this, [this](int) {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FchkIgnoredIncome, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateDisplay();
    });
    connect(FchkSideFundDeposits, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateMonthlyIncomeGrid();
    });
    FGrid->FooterWidget()->setAttribute(Qt::WA_Hover);
    FGrid->FooterWidget()->installEventFilter(this);
    connect(FchkIncludeExcess, &QCheckBox::toggled, this, [this](bool aOn) {
        if (FLoading == 0)
            FDataSource->SetIncludeExcessIncome(aOn);
    });
    connect(FchkShowPennies, &QCheckBox::toggled, this, [this](bool aOn) {
        FDataSource->ShowPennies = aOn;
        FGrid->Refresh();
    });
    connect(recreate, &QPushButton::clicked, this, [this] {
        FBuilt.clear();
        UpdateMonthlyIncomeGrid();
    });
}

void TfrmPensionMonthlyValues::LoadSettings()
{
    ++FLoading;
    TMemIniFile& ini = TfrmDBCalcBaseFrame::SettingsIni();
    const QString s = ClassName();
    FchkIncludeExcess->setChecked(ini.ReadBool(s, QStringLiteral("IncludeExcessIncome"), true));
    FchkTotalIncome->setChecked(ini.ReadBool(s, QStringLiteral("ShowTotalIncomeColumn"), true));
    FchkPercentTaxed->setChecked(ini.ReadBool(s, QStringLiteral("ShowAnnualPercentTaxed"), true));
    FchkShowPennies->setChecked(ini.ReadBool(s, QStringLiteral("ShowPennies"), false));
    FchkShowFooter->setChecked(ini.ReadBool(s, QStringLiteral("ShowFooterRow"), false));
    const int footerFont = ini.ReadInteger(s, QStringLiteral("FooterFontOption"), 0);
    FcbFooterFont->setCurrentIndex(footerFont < 0 || footerFont > 2 ? 0 : footerFont);
    FspnFooterOffset->setValue(ini.ReadInteger(s, QStringLiteral("FooterFontOffset"), 0));
    FchkFooterBold->setChecked(ini.ReadBool(s, QStringLiteral("FooterFontBold"), true));
    FchkIgnoredIncome->setChecked(ini.ReadBool(s, QStringLiteral("IgnoredIncomeCollumn"), true));
    int display = ini.ReadInteger(s, QStringLiteral("DisplayValues"), 1);
    if (display < 0 || display > 2)
        display = 1;
    FDisplayValues = static_cast<TRetireGridDisplayValues>(display);
    FDisplayGroup->button(display)->setChecked(true);
    FDataSource->SetIncludeExcessIncome(FchkIncludeExcess->isChecked());
    FDataSource->ShowPennies = FchkShowPennies->isChecked();
    const int detail = ini.ReadInteger(s, QStringLiteral("DetailViewType"), 0);
    FDetailGroup->button(detail < 0 || detail > 3 ? 0 : detail)->setChecked(true);
    const int after = ini.ReadInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"), 0);
    FcbAfterExport->setCurrentIndex(after < 0 || after > 2 ? 0 : after);
    --FLoading;
}

void TfrmPensionMonthlyValues::SaveSettings() const
{
    TMemIniFile& ini = TfrmDBCalcBaseFrame::SettingsIni();
    const QString s = ClassName();
    ini.WriteBool(s, QStringLiteral("IncludeExcessIncome"), FchkIncludeExcess->isChecked());
    ini.WriteBool(s, QStringLiteral("ShowTotalIncomeColumn"), FchkTotalIncome->isChecked());
    ini.WriteBool(s, QStringLiteral("ShowAnnualPercentTaxed"), FchkPercentTaxed->isChecked());
    ini.WriteBool(s, QStringLiteral("ShowPennies"), FchkShowPennies->isChecked());
    ini.WriteBool(s, QStringLiteral("ShowFooterRow"), FchkShowFooter->isChecked());
    ini.WriteInteger(s, QStringLiteral("FooterFontOption"), std::max(0, FcbFooterFont->currentIndex()));
    ini.WriteInteger(s, QStringLiteral("FooterFontOffset"), FspnFooterOffset->value());
    ini.WriteBool(s, QStringLiteral("FooterFontBold"), FchkFooterBold->isChecked());
    ini.WriteBool(s, QStringLiteral("IgnoredIncomeCollumn"), FchkIgnoredIncome->isChecked());
    ini.WriteInteger(s, QStringLiteral("DisplayValues"), FDisplayValues);
    // The choice counts only while it is offered.
    if (!FDetailOptions->isHidden())
        ini.WriteInteger(s, QStringLiteral("DetailViewType"), std::max(0, FDetailGroup->checkedId()));
    ini.WriteInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"), AfterExportAction());
}

void TfrmPensionMonthlyValues::LoadConfigOptions()
{
    ++FLoading;
    const TPensionConfig& cfg = FPensionConfig;
    if (!FchkShowYear->isHidden())
        FchkShowYear->setChecked(cfg.RetireYearsGridShowYear);
    FchkShowDate->setChecked(cfg.RetireYearsGridShowDate);
    if (QAbstractButton* b = FAgeGroup->button(cfg.RetireYearsGridAgeOption))
        b->setChecked(true);
    FchkNeedOneColumn->setChecked(cfg.ShowIncomeInOneColumn);
    UpdateSpecialExpenseItems();
    FcbSpecialExpenses->setCurrentIndex(std::max(0, FcbSpecialExpenses->findData(int(cfg.ShowSpecialExpenses))));
    FchkSeparateFixedFlex->setChecked(cfg.RetireYearsGridIncomeAllocActSeparateIncomeClms);
    --FLoading;
}

void TfrmPensionMonthlyValues::UpdateSpecialExpenseItems()
{
    ++FLoading;
    const bool withNeed = FchkNeedOneColumn->isChecked() || FRetireCalcs.RetireValues().IncomeModels().UseDollarModel();
    const int inNeed = FcbSpecialExpenses->findData(int(sseInIneed));
    if (withNeed && inNeed < 0)
        FcbSpecialExpenses->insertItem(0, ShowSpecialExpensesText[sseInIneed], int(sseInIneed));
    else if (!withNeed && inNeed >= 0) {
        // Needs by person leave the special expenses out: they need a column.
        const bool wasInNeed = FcbSpecialExpenses->currentIndex() == inNeed;
        FcbSpecialExpenses->removeItem(inNeed);
        if (wasInNeed)
            FcbSpecialExpenses->setCurrentIndex(FcbSpecialExpenses->findData(int(sseSingleColumn)));
    }
    --FLoading;
}

void TfrmPensionMonthlyValues::RowHeaderChanged()
{
    if (FLoading != 0)
        return;
    TPensionConfig& cfg = FPensionConfig;
    if (!FchkShowYear->isHidden())
        cfg.RetireYearsGridShowYear = FchkShowYear->isChecked();
    cfg.RetireYearsGridShowDate = FchkShowDate->isChecked();
    if (FAgeGroup->checkedId() >= 0)
        cfg.RetireYearsGridAgeOption = static_cast<TRetireYearsGridRowHeaderAgeConfig>(FAgeGroup->checkedId());
    UpdateSpecialExpenseItems();
    cfg.ShowIncomeInOneColumn = FchkNeedOneColumn->isChecked();
    const QVariant special = FcbSpecialExpenses->currentData();
    if (special.isValid())
        cfg.ShowSpecialExpenses = static_cast<TShowSpecialExpenses>(special.toInt());
    UpdateDisplay();
    UpdateGridValues();
}

TGridActIncomeType TfrmPensionMonthlyValues::CashFlowType() const
{
    if (FRetireCalcs.Settings().TaxMethod() != rtmTaxWise)
        return gaitIncomeAndTx;
    const int id = FCashFlowButtons->checkedId();
    return id == gaitIncome || id == gaitTxOnly ? static_cast<TGridActIncomeType>(id) : gaitIncomeAndTx;
}

void TfrmPensionMonthlyValues::ApplyFooterFont(bool aDifferent)
{
    QFont f = FGrid->View()->font();
    if (aDifferent) {
        f.setPointSizeF(f.pointSizeF() + FspnFooterOffset->value());
        f.setBold(FchkFooterBold->isChecked());
    }
    FGrid->SetFooterFont(f);
}

bool TfrmPensionMonthlyValues::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGrid->FooterWidget() && FchkShowFooter->isChecked() && FcbFooterFont->currentIndex() == 2) {
        if (aEvent->type() == QEvent::Enter || aEvent->type() == QEvent::HoverEnter)
            ApplyFooterFont(true);
        else if (aEvent->type() == QEvent::Leave || aEvent->type() == QEvent::HoverLeave)
            ApplyFooterFont(false);
    }
    return QWidget::eventFilter(aWatched, aEvent);
}

QRadioButton* TfrmPensionMonthlyValues::AgeRadio(TRetireYearsGridRowHeaderAgeConfig aValue) const
{
    return static_cast<QRadioButton*>(FAgeGroup->button(aValue));
}

QRadioButton* TfrmPensionMonthlyValues::CashFlowRadio(TGridActIncomeType aValue) const
{
    return static_cast<QRadioButton*>(FCashFlowButtons->button(aValue));
}

int TfrmPensionMonthlyValues::ColumnOf(const QString& aKind, int aID) const
{
    for (std::size_t i = 0; i < FBuilt.size(); ++i)
        if (FBuilt[i].Kind == aKind && FBuilt[i].ID == aID)
            return static_cast<int>(i);
    return -1;
}

QRadioButton* TfrmPensionMonthlyValues::DisplayRadio(TRetireGridDisplayValues aValue) const
{
    return static_cast<QRadioButton*>(FDisplayGroup->button(aValue));
}

QRadioButton* TfrmPensionMonthlyValues::ColumnRadio(int aMode) const
{
    return static_cast<QRadioButton*>(FColumnGroup->button(aMode));
}

int TfrmPensionMonthlyValues::ColumnMode() const
{
    return std::max(0, FColumnGroup->checkedId());
}

TRetireIncomeTaxType TfrmPensionMonthlyValues::IncomeTaxType() const
{
    return FRetireCalcs.Settings().TaxMethod() != rtmNone && FrbPreTax->isChecked() ? rittPreTax : rittAfterTax;
}

void TfrmPensionMonthlyValues::SetDisplayActive(bool aValue)
{
    if (FDisplayActive == aValue)
        return;
    FDisplayActive = aValue;
    if (aValue)
        LoadConfigOptions();
    FDataSource->SetActive(aValue);
    if (!aValue)
        return;
    if (FDirty)
        UpdateGridValues();
    // The options and detail tabs follow the analysis as it is now.
    UpdateDisplay();
}

void TfrmPensionMonthlyValues::DataChanged()
{
    if (FDisplayActive && !FOffScreen)
        UpdateGridValues();
    else
        FDirty = true;
}

void TfrmPensionMonthlyValues::hideEvent(QHideEvent* aEvent)
{
    QWidget::hideEvent(aEvent);
    // A minimised window keeps its grid: nobody edits the analysis behind it.
    if (aEvent->spontaneous())
        return;
    // Off screen the analysis changes under the grid (a new plan frees the
    // old plan's account) and the page hears of it only after the grid shows
    // again, while the view already reads its cells for its size: the grid
    // keeps nothing that names an account until it is built again.
    FOffScreen = true;
    ReleaseColumns();
}

void TfrmPensionMonthlyValues::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    if (aEvent->spontaneous() || !FOffScreen)
        return;
    FOffScreen = false;
    if (FDisplayActive)
        UpdateGridValues();
}

void TfrmPensionMonthlyValues::ReleaseColumns()
{
    // The view first: it reads the columns as long as it holds the rows.
    FGrid->SetModel(nullptr);
    FGridColumns.Clear();
    FDataSource->Captions.clear();
    FBuilt.clear();
    FFooterColumns.clear();
    FHiddenClms.clear();
    FTotalIncomeClm = -1;
    FIgnoredIncomeClm = -1;
    FDirty = true;
}

void TfrmPensionMonthlyValues::SetDisplayValues(TRetireGridDisplayValues aValue)
{
    if (FDisplayValues == aValue)
        return;
    FDisplayValues = aValue;
    ++FLoading;
    FDisplayGroup->button(aValue)->setChecked(true);
    --FLoading;
    UpdateDisplay();
}

TRetireValuesTimePeriods& TfrmPensionMonthlyValues::Table() const
{
    TRetireSavingValues& values = FRetireCalcs.RetireValues();
    TRetireValuesTimePeriods& months = values.MonthlyValues();
    switch (FDisplayValues) {
    case rgdvAnnual: return values.AnnualValues();
    case rgdvMonthly: return months;
    case rgdvMonthlyAvgs: break;
    }
    return values.MonthlyAvgs();
}

void TfrmPensionMonthlyValues::UpdateDisplay()
{
    TWaitCursor wait;
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    FWarning->setVisible(FDisplayValues == rgdvMonthly);
    FIncomeTypeGroup->setVisible(taxed);
    FchkPercentTaxed->setVisible(taxed);
    FchkTotalIncome->setEnabled(ColumnMode() != 2);
    FchkIncludeExcess->setEnabled(FRetireCalcs.RetireValues().HasExcessRetireIncome());
    const bool budget = FRetireCalcs.RetireValues().IncomeModels().IncomeMethod() == ritnmBudget;
    const bool taxWise = FRetireCalcs.Settings().TaxMethod() == rtmTaxWise;
    FDetailGroup->button(1)->setVisible(budget);
    FDetailGroup->button(3)->setVisible(taxed);
    FDetailGroup->button(2)->setVisible(taxWise);
    FDetailOptions->setVisible(budget || taxed);
    FCashFlowGroup->setVisible(ColumnMode() != 2);
    TRetireIncomeModels& models = FRetireCalcs.RetireValues().IncomeModels();
    FchkNeedOneColumn->setEnabled(!models.UseDollarModel());
    FcbSpecialExpenses->setEnabled(FchkNeedOneColumn->isChecked() || HasSpecialExpenses());
    const bool footer = FchkShowFooter->isChecked();
    const int footerFont = FcbFooterFont->currentIndex();
    FcbFooterFont->setEnabled(footer);
    FspnFooterOffset->setEnabled(footer && footerFont > 0);
    FchkFooterBold->setEnabled(footer && footerFont > 0);
    ApplyFooterFont(footerFont == 1);
    UpdateDetailLevels(false);
    UpdateBandCaptions();
    FIncomeAllocGroup->setVisible(BucketStrategyApplies());
    FchkIgnoredIncome->setVisible(FRetireCalcs.Settings().HandleExcessIncome() != rheiDepositSideFund);
    FDataSource->SetIncomeTypes(CashFlowType());
    if (FBuilt.empty() || GetRecreateColumns()) {
        UpdateMonthlyIncomeGrid();
        return;
    }
    FGridColumns.SetValues(&Table());
    FGridColumns.SetTaxType(IncomeTaxType());
    FDataSource->SetTaxType(IncomeTaxType());
    FDataSource->DataChanged();
    UpdateVisibleColumns();
    FGrid->Refresh();
    // Other values (annual totals, monthly dates) need other widths.
    FGrid->View()->header()->resizeSections(QHeaderView::ResizeToContents);
}

void TfrmPensionMonthlyValues::UpdateBandCaptions()
{
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    if (FbndIncomeNeeded >= 0)
        FGrid->SetBandCaption(FbndIncomeNeeded, IncomeNeedCaption(taxed, true, FDisplayValues, ritNeed));
    if (FbndIncomeSource >= 0)
        FGrid->SetBandCaption(FbndIncomeSource,
                              IncomeNeedCaption(taxed, IncomeTaxType() == rittAfterTax, FDisplayValues, ritSource));
}

void TfrmPensionMonthlyValues::UpdateGridValues()
{
    UpdateMonthlyIncomeGrid();
    FchkIncludeExcess->setEnabled(FRetireCalcs.RetireValues().HasExcessRetireIncome());
}

bool TfrmPensionMonthlyValues::ActHasIncome(const TRetireAccount* aAct) const
{
    TRetireValuesMonthlyMonies& months = FRetireCalcs.RetireValues().MonthlyValues();
    for (int i = 0; i < months.Count(); ++i)
        if (months[i].IncomeByAccount(aAct, {}, {}, rittPreTax, false) > Currency())
            return true;
    return false;
}

std::vector<const TRetireAccount*> TfrmPensionMonthlyValues::GridAccounts() const
{
    TRetireAccounts acts;
    FRetireCalcs.RetireValues().GetAccounts(acts, [](TRetireAccount* a) {
        return a->ActHasDist() && a->RetireAccountType() != ratSideFund;
    });
    std::vector<const TRetireAccount*> list(acts.begin(), acts.end());
    // The client's plans, the spouse's, then the other kinds in the bands' order.
    std::stable_sort(list.begin(), list.end(), [](const TRetireAccount* a, const TRetireAccount* b) {
        return ActBandGroup(a).Rank < ActBandGroup(b).Rank;
    });
    return list;
}

TfrmPensionMonthlyValues::TActBandGroup TfrmPensionMonthlyValues::ActBandGroup(const TRetireAccount* aAct)
{
    if (!TRetireCalcs::IsOtherAccount(aAct)) {
        if (aAct->UsesPerson(csSpouse) && !aAct->UsesPerson(csClient))
            return {QStringLiteral("Spouse"), QStringLiteral("Spouse"), 1, true};
        return {QStringLiteral("Client"), QStringLiteral("Client"), 0, true};
    }
    switch (aAct->RetireAccountType()) {
    case ratSavings: return {QStringLiteral("Savings"), QStringLiteral("Savings Accounts"), 2, true};
    case ratKnownIncome: return {QStringLiteral("KnownIncome"), QStringLiteral("Known Incomes"), 3, false};
    case ratIncomeAnnuity: return {QStringLiteral("Annuity"), QStringLiteral("Annuity Accounts"), 4, true};
    case ratCashInfusion: return {QStringLiteral("LumpSum"), QStringLiteral("Lump Sums"), 5, false};
    case ratLifeIns: return {QStringLiteral("LifeIns"), QStringLiteral("Life Insurance"), 6, false};
    default: break;
    }
    return {QStringLiteral("Bucket"), QStringLiteral("Bucket Strategy"), 7, true};
}

bool TfrmPensionMonthlyValues::HasSpecialExpenses() const
{
    const TRetireNeedBase* model = FRetireCalcs.RetireValues().IncomeModels().ActiveModel();
    return model && model->HasCustomExpenses();
}

std::vector<int> TfrmPensionMonthlyValues::SpecialExpenseIDs() const
{
    std::vector<int> ids;
    const TRetireCustomExpenseItems& items = FRetireCalcs.RetireValues().Averages().CustomExpenses();
    for (int i = 0; i < items.Count(); ++i)
        if (std::find(ids.begin(), ids.end(), items[i].ID) == ids.end())
            ids.push_back(items[i].ID);
    // Ascending, the balance wanted at life expectancy last.
    std::sort(ids.begin(), ids.end(), [](int a, int b) {
        constexpr int balance = TRetireNeedBase::LifeExpectBalanceID;
        if ((a == balance) != (b == balance))
            return b == balance;
        return a < b;
    });
    return ids;
}

bool TfrmPensionMonthlyValues::BucketStrategyApplies() const
{
    if (!FRetireCalcs.Advanced() || !FRetireCalcs.ActMgr().Transfers().GetHasTransfers())
        return false;
    for (const TRetireAccount* a : GridAccounts())
        if (a->RetireAccountType() == ratAllocIncome &&
            (const_cast<TRetireAccount*>(a)->MonthlyValues().HasBalance() || ActHasIncome(a)))
            return true;
    return false;
}

bool TfrmPensionMonthlyValues::IgnoredIncomeApplies() const
{
    return FchkIgnoredIncome->isChecked() && FRetireCalcs.Settings().HandleExcessIncome() != rheiDepositSideFund &&
           FRetireCalcs.RetireValues().Averages().IgnoredIncome() > Currency();
}

std::vector<TfrmPensionMonthlyValues::TExpected> TfrmPensionMonthlyValues::ExpectedColumns() const
{
    const TPensionConfig& cfg = FPensionConfig;
    std::vector<TExpected> e;
    if (TZARQBaseForm::DebugMode() && cfg.RetireYearsGridShowYear)
        e.push_back({QStringLiteral("Year"), nullptr});
    if (cfg.RetireYearsGridShowDate)
        e.push_back({QStringLiteral("Date"), nullptr});
    if (cfg.RetireYearsGridAgeOption != ryghacNoAgeClm) {
        if (FRetireCalcs.HasSpouse() && cfg.RetireYearsGridAgeOption == ryghacClientSpouseOneClm)
            e.push_back({QStringLiteral("ClientSpouseAge"), nullptr});
        else {
            e.push_back({QStringLiteral("ClientAge"), nullptr});
            if (FRetireCalcs.HasSpouse() && cfg.RetireYearsGridAgeOption == ryghacClientSpouseTwoClms)
                e.push_back({QStringLiteral("SpouseAge"), nullptr});
        }
    }
    if (FRetireCalcs.RetireValues().IncomeModels().UseDollarModel() || cfg.ShowIncomeInOneColumn)
        e.push_back({QStringLiteral("Need"), nullptr});
    else {
        e.push_back({QStringLiteral("ClientNeed"), nullptr});
        if (FRetireCalcs.HasSpouse())
            e.push_back({QStringLiteral("SpouseNeed"), nullptr});
    }
    if (HasSpecialExpenses()) {
        if (cfg.ShowSpecialExpenses == sseSingleColumn)
            e.push_back({QStringLiteral("SpecialTotal"), nullptr});
        else if (cfg.ShowSpecialExpenses == sseColumnPerExpense)
            for (int id : SpecialExpenseIDs())
                e.push_back({QStringLiteral("Special"), nullptr, id});
    }
    const bool split = cfg.RetireYearsGridIncomeAllocActSeparateIncomeClms && BucketStrategyApplies();
    for (const TRetireAccount* a : GridAccounts()) {
        if (split && a->RetireAccountType() == ratAllocIncome) {
            e.push_back({QStringLiteral("FixedIncome"), a});
            e.push_back({QStringLiteral("FlexIncome"), a});
        } else
            e.push_back({QStringLiteral("Income"), a});
        if (const_cast<TRetireAccount*>(a)->MonthlyValues().HasBalance())
            e.push_back({QStringLiteral("Balance"), a});
    }
    TRetireSideFundAct& side = FRetireCalcs.RetireValues().SideFundAct();
    if (side.MonthlyValues().HasBalance() || ActHasIncome(&side)) {
        e.push_back({QStringLiteral("SideFundIncome"), &side});
        e.push_back({QStringLiteral("SideFundBalance"), &side});
    }
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    if (taxed)
        e.push_back({QStringLiteral("Taxes"), nullptr});
    e.push_back({QStringLiteral("TotalIncome"), nullptr});
    if (IgnoredIncomeApplies())
        e.push_back({QStringLiteral("Ignored"), nullptr});
    e.push_back({QStringLiteral("Shortfall"), nullptr});
    if (taxed && FchkPercentTaxed->isChecked())
        e.push_back({QStringLiteral("PercentTaxed"), nullptr});
    return e;
}

bool TfrmPensionMonthlyValues::GetRecreateColumns() const
{
    if (FGridColumns.Count() == 0)
        return true;
    const std::vector<TExpected> now = ExpectedColumns();
    if (now.size() != FBuilt.size())
        return true;
    for (std::size_t i = 0; i < now.size(); ++i)
        if (now[i].Kind != FBuilt[i].Kind || now[i].Act != FBuilt[i].Act || now[i].ID != FBuilt[i].ID)
            return true;
    return false;
}

int TfrmPensionMonthlyValues::AddColumn(std::unique_ptr<TRetireGridValueBase> aColumn, const QString& aCaption,
                                        int aBand, bool aFooter)
{
    const int idx = FGridColumns.Count();
    FGridColumns.Add(std::move(aColumn));
    FDataSource->Captions << aCaption;
    FGrid->SetColumnBand(idx, aBand);
    if (aFooter)
        FFooterColumns.push_back(idx);
    return idx;
}

void TfrmPensionMonthlyValues::UpdateMonthlyIncomeGrid()
{
    // Columns built off screen would name accounts that may be gone by the time it shows.
    if (FOffScreen) {
        FDirty = true;
        return;
    }
    TRetireValuesTimePeriods& table = Table();
    if (!GetRecreateColumns()) {
        FGridColumns.SetValues(&table);
        FGridColumns.Init1();
        FDataSource->DataChanged();
        UpdateVisibleColumns();
        FShowTransfersTab = FRetireCalcs.RetireValues().Totals().Accounts().Transfers().Count() > 0;
        FGrid->Refresh();
        ExpandCollapseDetails();
        FDirty = false;
        return;
    }
    ++FColumnRebuilds;
    const TPensionConfig& cfg = FPensionConfig;
    FGrid->SetModel(nullptr);
    FGridColumns.Clear();
    FDataSource->Captions.clear();
    FFooterColumns.clear();
    FHiddenClms.clear();
    FTotalIncomeClm = -1;
    FBuilt = ExpectedColumns();
    // Bands are added once; a band no column of this build uses is hidden below.
    // Bands stay from build to build under a key that names their place; a
    // band that no column of this build uses is hidden below.
    auto keyed = [this](const QString& aKey, const QString& aCaption, int aParent) {
        const auto at = FBandKeys.find(aKey);
        if (at != FBandKeys.end()) {
            FGrid->SetBandCaption(at->second, aCaption);
            FGrid->SetBandVisible(at->second, true);
            return at->second;
        }
        const int b = FGrid->AddBand(aCaption, aParent);
        FBandKeys[aKey] = b;
        return b;
    };
    auto band = [&](const QString& aCaption) { return keyed(QStringLiteral("band:") + aCaption, aCaption, -1); };
    TRetirePerson& client = FRetireCalcs.Client();
    TRetirePerson& spouse = FRetireCalcs.Spouse();
    const QString clientName = client.FirstName();
    const QString spouseName = FRetireCalcs.HasSpouse() ? spouse.FirstName() : QStringLiteral("N/A");
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    const int header = band(QString());
    FbndIncomeNeeded = keyed(QStringLiteral("need"), QStringLiteral("Income Needed"), -1);
    FbndIncomeSource = keyed(QStringLiteral("incomes"), QStringLiteral("Incomes"), -1);
    // The band of an account's columns: a sub-band of its own under its
    // group, or the group itself for the kinds listed straight in it.
    auto actBand = [&](const TRetireAccount* aAct) {
        const TActBandGroup g = ActBandGroup(aAct);
        const QString caption = g.Key == QLatin1String("Client") ? clientName
                                : g.Key == QLatin1String("Spouse") ? spouseName
                                                                   : g.Caption;
        const int group = keyed(QStringLiteral("group:") + g.Key, caption, FbndIncomeSource);
        if (!g.OwnBand)
            return group;
        return keyed(QStringLiteral("act:%1/%2").arg(g.Key).arg(quintptr(aAct)), aAct->ActName(false), group);
    };
    FIgnoredIncomeClm = -1;
    for (const TExpected& e : FBuilt) {
        const auto* act = static_cast<const TRetireAccount*>(e.Act);
        const int needBand = e.Kind.contains(QLatin1String("Need")) || e.Kind.startsWith(QLatin1String("Special"))
                                 ? FbndIncomeNeeded
                                 : -1;
        if (e.Kind == QLatin1String("Year"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderYear>(&table), QStringLiteral("Year"), header, false);
        else if (e.Kind == QLatin1String("ClientNeed"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderClientNeed>(&table), clientName, needBand, true);
        else if (e.Kind == QLatin1String("SpouseNeed"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderSpouseNeed>(&table), spouseName, needBand, true);
        else if (e.Kind == QLatin1String("SpecialTotal"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderTotalCustomExpenses>(&table),
                      QStringLiteral("Special Expenses"), needBand, true);
        else if (e.Kind == QLatin1String("Special")) {
            QString caption = QStringLiteral("Life Expect. Balance");
            if (e.ID != TRetireNeedBase::LifeExpectBalanceID) {
                const TRetireNeedBase* model = FRetireCalcs.RetireValues().IncomeModels().ActiveModel();
                const TRetireCustomExpense* x = model ? model->CustomExpenses().ByID(e.ID) : nullptr;
                caption = x ? x->Name() : QString();
            }
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderCustomExpense>(&table, e.ID), caption, needBand, true);
        } else if (e.Kind == QLatin1String("FixedIncome") || e.Kind == QLatin1String("FlexIncome")) {
            const int b = actBand(act);
            const bool fixed = e.Kind == QLatin1String("FixedIncome");
            const int c = fixed ? AddColumn(TRetireGridValueBase::Make<TRetireGridActRequestIncome>(&table, act),
                                            QStringLiteral("Fixed Income"), b, true)
                                : AddColumn(TRetireGridValueBase::Make<TRetireGridActNonRequestIncome>(&table, act),
                                            QStringLiteral("Flex Income"), b, true);
            if (!fixed && !ActHasIncome(act))
                FHiddenClms.push_back(c);
        } else if (e.Kind == QLatin1String("Ignored"))
            FIgnoredIncomeClm = AddColumn(TRetireGridValueBase::Make<TRetireGridIgnoredIncome>(&table),
                                          QStringLiteral("Ignored Income"), band(QStringLiteral("Totals")), true);
        else if (e.Kind == QLatin1String("Date"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderDate>(&table), QStringLiteral("Date"), header, false);
        else if (e.Kind.endsWith(QLatin1String("Age"))) {
            auto clientLife = [&client] { return client.RetireLifeExpectAgeCalc(); };
            auto spouseLife = [this, &spouse] { return FRetireCalcs.HasSpouse() ? spouse.RetireLifeExpectAgeCalc() : 0.0; };
            const int digits = cfg.RetireYearsGridAgeDecimals;
            if (e.Kind == QLatin1String("ClientSpouseAge"))
                AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderClientSpouseAge>(&table, spouseLife, clientLife, digits),
                          QStringLiteral("%1/%2 Age").arg(clientName, spouseName), header, false);
            else if (e.Kind == QLatin1String("ClientAge"))
                AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderClientAge>(&table, spouseLife, clientLife, digits),
                          QStringLiteral("%1's Age").arg(clientName), header, false);
            else
                AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderSpouseAge>(&table, spouseLife, clientLife, digits),
                          QStringLiteral("%1's Age").arg(spouseName), header, false);
        } else if (e.Kind == QLatin1String("Need"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridHeaderTotalNeedWithoutExcess>(
                          &table, cfg.ShowSpecialExpenses == sseInIneed || !HasSpecialExpenses()),
                      taxed ? QStringLiteral("After-Tax") : QStringLiteral("Income Needed"), needBand, true);
        else if (e.Kind == QLatin1String("Income")) {
            const int b = actBand(act);
            // Listed straight in its group without a balance, the column takes the account's name.
            const bool named = !ActBandGroup(act).OwnBand &&
                               std::none_of(FBuilt.begin(), FBuilt.end(), [act](const TExpected& x) {
                                   return x.Kind == QLatin1String("Balance") && x.Act == act;
                               });
            const int c = AddColumn(TRetireGridValueBase::Make<TRetireGridActIncome>(&table, act),
                                    named ? act->ActName(false) : QStringLiteral("Income"), b, true);
            if (!ActHasIncome(act))
                FHiddenClms.push_back(c);
        } else if (e.Kind == QLatin1String("Balance"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridActBalance>(&table, act), QStringLiteral("Balance"), actBand(act), false);
        else if (e.Kind == QLatin1String("SideFundIncome"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridSideFundIncome>(&table, act), QStringLiteral("Income"),
                      keyed(QStringLiteral("group:SideFund"), QStringLiteral("Side Fund"), FbndIncomeSource), true);
        else if (e.Kind == QLatin1String("SideFundBalance"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridSideFundBalance>(&table, act), QStringLiteral("Balance"),
                      keyed(QStringLiteral("group:SideFund"), QStringLiteral("Side Fund"), FbndIncomeSource), false);
        else if (e.Kind == QLatin1String("Taxes"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridTotalTaxesPaid>(&table), QStringLiteral("Taxes Paid"),
                      band(QStringLiteral("Totals")), true);
        else if (e.Kind == QLatin1String("TotalIncome"))
            FTotalIncomeClm = AddColumn(TRetireGridValueBase::Make<TRetireGridTotalIncome>(&table), QStringLiteral("Income"),
                                        band(QStringLiteral("Totals")), true);
        else if (e.Kind == QLatin1String("Shortfall"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridShortfall>(&table), QStringLiteral("Shortfall"),
                      band(QStringLiteral("Totals")), true);
        else if (e.Kind == QLatin1String("PercentTaxed"))
            AddColumn(TRetireGridValueBase::Make<TRetireGridPercentTaxed>(&table), QStringLiteral("Percent Taxed"),
                      band(QStringLiteral("Totals")), false);
    }
    // Bands that hold no column of this build stay out of sight.
    for (int b = 0; b < FGrid->BandCount(); ++b) {
        bool used = false;
        for (int c = 0; c < FGridColumns.Count(); ++c)
            used = used || FGrid->ColumnInBand(c, b);
        FGrid->SetBandVisible(b, used);
    }
    FGridColumns.Init1();
    FGridColumns.SetTaxType(IncomeTaxType());
    FDataSource->SetTaxType(IncomeTaxType());
    FDataSource->SetIncomeTypes(CashFlowType());
    FDataSource->DataChanged();
    FGrid->SetModel(FDataSource.get());
    for (int c : FFooterColumns)
        FGrid->SetFooterSum(c, [this, c](double aSum) {
            // Under the monthly averages the footer shows the projection's own average.
            const QVariant v = AverageFooterValue(c);
            return PMVMoneyText(v.isValid() ? v.toDouble() : aSum);
        });
    UpdateVisibleColumns();
    UpdateBandCaptions();
    FShowTransfersTab = FRetireCalcs.RetireValues().Totals().Accounts().Transfers().Count() > 0;
    FGrid->Refresh();
    FGrid->View()->header()->resizeSections(QHeaderView::ResizeToContents);
    ExpandCollapseDetails();
    FDirty = false;
}

void TfrmPensionMonthlyValues::UpdateVisibleColumns()
{
    FGrid->SetFooterVisible(FchkShowFooter->isChecked());
    const int m = ColumnMode();
    for (int i = 0; i < FGridColumns.Count(); ++i) {
        const TRetireGridValueBase& c = FGridColumns.Items(i);
        if (c.IsHeader())
            continue;
        bool visible = c.IsBalance() ? (m == 0 || m == 2) : (m == 0 || m == 1);
        if (std::find(FHiddenClms.begin(), FHiddenClms.end(), i) != FHiddenClms.end())
            visible = false;
        if (i == FTotalIncomeClm)
            visible = visible && FchkTotalIncome->isChecked();
        FGrid->SetColumnVisible(i, visible);
    }
}

QString TfrmPensionMonthlyValues::FooterText(int aColumn) const
{
    const QVariant v = AverageFooterValue(aColumn);
    return v.isValid() ? PMVMoneyText(v.toDouble()) : FGrid->FooterText(aColumn);
}

QVariant TfrmPensionMonthlyValues::AverageFooterValue(int aColumn) const
{
    if (FDisplayValues != rgdvMonthlyAvgs || aColumn < 0 || aColumn >= FGridColumns.Count())
        return {};
    // The projection's own averages: a sum of yearly averages means nothing.
    const TRetireGridValueBase& c = FGridColumns.Items(aColumn);
    const TRetireValuesTimePeriod& averages = FRetireCalcs.RetireValues().Averages();
    QVariant v;
    if (auto* income = dynamic_cast<const TRetireGridBaseActIncome*>(&c))
        v = averages.IncomeByAccount(income->Act(), income->IncludeTypes, income->ExcludeTypes, income->TaxType,
                                     income->IncludeExcessIncome).ToDouble();
    else if (dynamic_cast<const TRetireGridShortfall*>(&c))
        v = averages.Shortfall().ToDouble();
    else if (dynamic_cast<const TRetireGridTotalTaxesPaid*>(&c))
        v = averages.TaxesPaid().ToDouble();
    else if (auto* need = dynamic_cast<const TRetireGridHeaderTotalNeedWithoutExcess*>(&c))
        v = (averages.TotalNeed() - (need->IncludeSpecialExpenses() ? Currency() : averages.CustomExpenses().TotalExpense()))
                .ToDouble();
    else if (dynamic_cast<const TRetireGridHeaderClientNeed*>(&c))
        v = averages.Need(csClient).ToDouble();
    else if (dynamic_cast<const TRetireGridHeaderSpouseNeed*>(&c))
        v = averages.Need(csSpouse).ToDouble();
    else if (dynamic_cast<const TRetireGridHeaderTotalCustomExpenses*>(&c))
        v = averages.CustomExpenses().TotalExpense().ToDouble();
    else if (auto* special = dynamic_cast<const TRetireGridHeaderCustomExpense*>(&c))
        v = averages.CustomExpenses().GetByID(special->ID()).ToDouble();
    else if (auto* total = dynamic_cast<const TRetireGridTotalIncome*>(&c))
        v = averages.IncomeByAccountType(TRetireAccountTypeSet{}, total->IncludeTypes, total->ExcludeTypes, total->TaxType,
                                         total->IncludeExcessIncome).ToDouble();
    else if (dynamic_cast<const TRetireGridSideFundIncome*>(&c))
        v = averages.GetSideFundIncome(static_cast<const TRetireGridSideFundIncome&>(c).TaxType).ToDouble();
    return v;
}

void TfrmPensionMonthlyValues::ExportGrid(const QString& aFileName) const
{
    FGrid->ExportToFile(aFileName, QStringLiteral("Retirement Years"));
}

// ---- Export

void TfrmPensionMonthlyValues::BuildExport()
{
    FExport = new QWidget(this);
    FExport->setObjectName(QStringLiteral("lctrlExport"));
    auto* ex = new QVBoxLayout(FExport);
    auto* details = new QGroupBox(QStringLiteral("Export Detail Options"));
    details->setObjectName(QStringLiteral("lgExportDetails"));
    FDetailOptions = details;
    auto* dl = new QHBoxLayout(details);
    FDetailGroup = new QButtonGroup(this);
    // Ids are the detail choices: 0 none, 1 budget, 2 tax brackets, 3 account taxation.
    PMVRadio(FDetailGroup, dl, QStringLiteral("None"), 0)->setChecked(true);
    PMVRadio(FDetailGroup, dl, QStringLiteral("Budget Details"), 1);
    PMVRadio(FDetailGroup, dl, QStringLiteral("Tax Bracket Detail"), 2);
    PMVRadio(FDetailGroup, dl, QStringLiteral("Account Taxation Details"), 3);
    ex->addWidget(details);
    ex->addWidget(new QLabel(QStringLiteral("Action After Exporting Grid")));
    FcbAfterExport = new QComboBox;
    FcbAfterExport->setObjectName(QStringLiteral("icbAfterExportFileAction"));
    FcbAfterExport->addItems({QStringLiteral("None"), QStringLiteral("Open File"), QStringLiteral("Open Folder")});
    ex->addWidget(FcbAfterExport);
    auto* exportGrid = new QPushButton(QStringLiteral("Export Grid"));
    auto* copy = new QPushButton(QStringLiteral("Copy to Clipboard"));
    auto* preview = new QPushButton(QStringLiteral("Print Preview"));
    auto* bestFit = new QPushButton(QStringLiteral("Apply Best Fit"));
    // The grid prints through the print window; the button stays for the layout only.
    preview->setEnabled(false);
    for (QPushButton* b : {exportGrid, copy, preview, bestFit})
        ex->addWidget(b);
    ex->addStretch(1);
    connect(exportGrid, &QPushButton::clicked, this, [this] {
        const QString name = QFileDialog::getSaveFileName(
            this, QStringLiteral("Export Retirement Values"), QString(),
            QStringLiteral("Excel (*.xlsx);;HTML (*.html);;Text (*.csv)"));
        QString error;
        if (!name.isEmpty() && !ExportGridTo(name, &error) && !error.isEmpty())
            QMessageBox::warning(this, QStringLiteral("Export Retirement Values"), error);
    });
    connect(copy, &QPushButton::clicked, this, [this] { QApplication::clipboard()->setText(ClipboardText()); });
    connect(bestFit, &QPushButton::clicked, this,
            [this] { FGrid->View()->header()->resizeSections(QHeaderView::ResizeToContents); });
}

int TfrmPensionMonthlyValues::DetailChoice() const
{
    const int selected = FDetailGroup->checkedId();
    const auto method = FRetireCalcs.Settings().TaxMethod();
    if (method == rtmTaxWise && (selected == 2 || selected == 3))
        return selected;
    if (selected == 1 && FRetireCalcs.RetireValues().IncomeModels().IncomeMethod() == ritnmBudget)
        return 1;
    return 0;
}

void TfrmPensionMonthlyValues::SetDetailChoice(int aValue)
{
    FDetailGroup->button(0)->setChecked(true);
    const bool taxWise = FRetireCalcs.Settings().TaxMethod() == rtmTaxWise;
    if ((aValue == 2 || aValue == 3) && taxWise)
        FDetailGroup->button(aValue)->setChecked(true);
    else if (aValue == 1 && FRetireCalcs.RetireValues().IncomeModels().IncomeMethod() == ritnmBudget)
        FDetailGroup->button(1)->setChecked(true);
}

QRadioButton* TfrmPensionMonthlyValues::DetailRadio(int aChoice) const
{
    return static_cast<QRadioButton*>(FDetailGroup->button(aChoice));
}

void TfrmPensionMonthlyValues::UpdateDetailLevels(bool aExporting)
{
    // A choice whose radio is no longer offered falls back to "None".
    SetDetailChoice(DetailChoice());
    const int d = DetailChoice();
    const bool taxWise = FRetireCalcs.Settings().TaxMethod() == rtmTaxWise;
    FExporting = aExporting;
    FShowActTaxesTab = taxWise && (!aExporting || d == 3);
    FShowTaxBracketsTab = taxWise && FDisplayValues != rgdvMonthly && (!aExporting || d == 2);
    FShowDebugTaxBracketsTab = FShowTaxBracketsTab && TZARQBaseForm::DebugMode();
    FShowBudgetTab = FRetireCalcs.RetireValues().IncomeModels().IncomeMethod() == ritnmBudget && (!aExporting || d == 1);
    FDetailMenu = FShowActTaxesTab || FShowTaxBracketsTab || FShowBudgetTab;
    if (!aExporting)
        FGrid->Refresh();
}

QList<TGridDetail> TfrmPensionMonthlyValues::DetailTabs(int aMasterRow) const
{
    QList<TGridDetail> tabs;
    bool records = false;
    const bool pennies = FDataSource->ShowPennies;
    const auto sumText = [pennies](double aSum) {
        return FormatFloat(TMonthlyValueDataSource::MoneyFormat(pennies), aSum);
    };
    const auto add = [&](std::shared_ptr<TMonthlyDetailDataSource> aSource, const QString& aCaption, QList<int> aHidden,
                         QList<int> aSummed) {
        aSource->SetMasterRow(aMasterRow);
        records = records || aSource->GetRecordCount() > 0;
        const bool summed = !aSummed.isEmpty();
        tabs << TGridDetail{aCaption, std::move(aSource), std::move(aHidden), std::move(aSummed),
                            summed ? std::function<QString(double)>(sumText) : std::function<QString(double)>()};
    };
    TMonthlyValueDataSource& master = *FDataSource;
    if (FShowBudgetTab)
        add(std::make_shared<TMonthlyBudgetDataSource>(master), QStringLiteral("Budget Items"), {}, {});
    if (FShowActTaxesTab)
        add(std::make_shared<TActTaxesDataSource>(master), QStringLiteral("Taxation by Account"), {}, {2, 3, 4});
    if (FShowTaxBracketsTab)
        add(std::make_shared<TTaxBracketDataSource>(master, FRetireCalcs.RetireValues().AnnualTaxationItems()),
            QStringLiteral("Income Needed Tax Brackets"), {0}, {5, 6, 7});
    if (FShowDebugTaxBracketsTab && !FExporting) {
        // Kept for the debug layout only: nothing feeds it.
        auto empty = std::make_shared<QStandardItemModel>(0, 4);
        empty->setHorizontalHeaderLabels({QStringLiteral("High Income"), QStringLiteral("Pre-Tax Income"),
                                          QStringLiteral("Taxation"), QStringLiteral("After-Tax Income")});
        tabs << TGridDetail{QStringLiteral("Tax Brackets"), std::move(empty)};
    }
    if (FShowTransfersTab && !FExporting)
        add(std::make_shared<TActTransferDS>(master), QStringLiteral("Transfers"), {}, {});
    if (!records)
        tabs.clear();
    return tabs;
}

QStringList TfrmPensionMonthlyValues::DetailCaptions(int aMasterRow) const
{
    QStringList captions;
    for (const TGridDetail& d : DetailTabs(aMasterRow))
        captions << d.Caption;
    return captions;
}

void TfrmPensionMonthlyValues::ExpandCollapseDetails()
{
    if (FRetireCalcs.Settings().TaxMethod() == rtmNone && !FShowTransfersTab)
        return;
    FGrid->CollapseAll();
}

void TfrmPensionMonthlyValues::ExpandAll() { FGrid->ExpandAll(); }

void TfrmPensionMonthlyValues::CollapseAll() { FGrid->CollapseAll(); }

int TfrmPensionMonthlyValues::AfterExportAction() const
{
    return std::max(0, FcbAfterExport->currentIndex());
}

bool TfrmPensionMonthlyValues::ExportGridTo(const QString& aFileName, QString* aError)
{
    // Only the chosen detail goes with the rows; the screen gets all its tabs back after.
    UpdateDetailLevels(true);
    try {
        if (DetailChoice() > 0)
            FGrid->ExportToFileWithDetails(aFileName, QStringLiteral("Retirement Years"));
        else
            ExportGrid(aFileName);
    } catch (const std::exception& e) {
        UpdateDetailLevels(false);
        if (aError)
            *aError = QString::fromUtf8(e.what());
        return false;
    }
    UpdateDetailLevels(false);
    if (!QFileInfo::exists(aFileName))
        return false;
    switch (AfterExportAction()) {
    case 1: ShellOpen(aFileName); break;
    case 2: ShowFileInExplorer(aFileName); break;
    default: break;
    }
    TfrmDBCalcBaseFrame::SettingsIni().WriteInteger(QStringLiteral("ExportData"), QStringLiteral("AfterExportData"),
                                                    AfterExportAction());
    return true;
}

QString TfrmPensionMonthlyValues::ClipboardText() const
{
    const QList<int> cols = FGrid->VisibleColumns();
    QStringList bands;
    QStringList head;
    for (int c : cols) {
        bands << FGrid->BandCaption(FGrid->ColumnBand(c));
        head << FDataSource->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    }
    QStringList lines{bands.join(QLatin1Char('\t')), head.join(QLatin1Char('\t'))};
    for (int r = 0; r < FDataSource->rowCount(); ++r) {
        QStringList cells;
        for (int c : cols)
            cells << FDataSource->CellText(r, c);
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

// ---- Printing

namespace {

const char* const PMVReportIDs[] = {"1364", "1467"};

QString PMVKindCaption(const TRetireAccount& aAct, const QString& aClient, const QString& aSpouse)
{
    switch (aAct.RetireAccountType()) {
    case ratSavings: return QStringLiteral("Savings");
    case ratKnownIncome: return QStringLiteral("Known Income");
    case ratCashInfusion: return QStringLiteral("Lump Sum");
    case ratIncomeAnnuity: return QStringLiteral("Annuity Income");
    case ratLifeIns: return QStringLiteral("Life Insurance");
    case ratAllocIncome: return QStringLiteral("Bucket Strategy");
    case ratSideFund: return {};
    default: break;
    }
    return aAct.UsesPerson(csClient) || !aAct.UsesPerson(csSpouse) ? aClient : aSpouse;
}

QString PMVTableKind(TRetireGridDisplayValues aValues)
{
    switch (aValues) {
    case rgdvMonthly: return QStringLiteral("Monthly Income Values");
    case rgdvAnnual: return QStringLiteral("Annual Income Values");
    case rgdvMonthlyAvgs: break;
    }
    return QStringLiteral("Average Monthly Income Values");
}

} // namespace

bool TfrmPensionMonthlyValues::GetNeededForReport(const TZARQReportInfoProc& aGetReportInfo)
{
    if (!aGetReportInfo)
        return false;
    for (const char* id : PMVReportIDs)
        if (aGetReportInfo(QLatin1String(id)).Selected)
            return true;
    return false;
}

void TfrmPensionMonthlyValues::AddReportColumns(bool aDetail, bool aSummary, TRetireIncomeTaxType aTaxType, bool aIncludeExcess)
{
    TdmPensionMonthlyValuesPrint& dm = FdmPensionMonthlyValues;
    TRetireValuesTimePeriods& table = Table();
    FPrintColumns.Clear();
    FPrintSource = std::make_unique<TMonthlyValueDataSource>(FPrintColumns);
    const QString clientName = FRetireCalcs.Client().FirstName();
    const QString spouseName = FRetireCalcs.HasSpouse() ? FRetireCalcs.Spouse().FirstName() : QString();
    const bool hasSpouse = FRetireCalcs.HasSpouse();
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    const int digits = FPensionConfig.RetireYearsGridAgeDecimals;
    auto clientLife = [this] { return FRetireCalcs.Client().RetireLifeExpectAgeCalc(); };
    auto spouseLife = [this] { return FRetireCalcs.HasSpouse() ? FRetireCalcs.Spouse().RetireLifeExpectAgeCalc() : 0.0; };
    // Each report column reads the text of its own column object.
    auto column = [this](std::unique_ptr<TRetireGridValueBase> aObject, QString aH1, QString aH2, QString aH3,
                         QString aShare, double aWidth, bool aRight) {
        const int idx = FPrintColumns.Count();
        FPrintColumns.Add(std::move(aObject));
        TRetireReportColumn c;
        c.Header1 = std::move(aH1);
        c.Header2 = std::move(aH2);
        c.Header3 = std::move(aH3);
        c.ShareKey = std::move(aShare);
        c.Width = aWidth;
        c.RightAlign = aRight;
        c.Value = [this, idx](int aRow) { return FPrintSource->CellText(aRow, idx); };
        return c;
    };
    const auto rowHeaders = [&](bool aSummaryReport, auto aAdd) {
        if (TZARQBaseForm::DebugMode() && FPensionConfig.RetireYearsGridShowYear)
            aAdd(column(TRetireGridValueBase::Make<TRetireGridHeaderYear>(&table), {}, {}, QStringLiteral("Year"), {}, 0.45, false));
        if (FPensionConfig.RetireYearsGridShowDate)
            aAdd(column(TRetireGridValueBase::Make<TRetireGridHeaderDate>(&table), {}, {}, QStringLiteral("Date"), {}, 0.95, false));
        const TRetireYearsGridRowHeaderAgeConfig ages = FPensionConfig.RetireYearsGridAgeOption;
        if (ages == ryghacNoAgeClm)
            return;
        if (hasSpouse && (aSummaryReport || ages == ryghacClientSpouseOneClm))
            aAdd(column(TRetireGridValueBase::Make<TRetireGridHeaderClientSpouseAge>(&table, spouseLife, clientLife, digits), {},
                        aSummaryReport ? QString() : QStringLiteral("%1/%2").arg(clientName, spouseName), QStringLiteral("Ages"), {},
                        0.8, false));
        else {
            aAdd(column(TRetireGridValueBase::Make<TRetireGridHeaderClientAge>(&table, spouseLife, clientLife, digits), {},
                        aSummaryReport ? QString() : clientName, QStringLiteral("Age"), {}, 0.55, false));
            if (!aSummaryReport && hasSpouse && ages == ryghacClientSpouseTwoClms)
                aAdd(column(TRetireGridValueBase::Make<TRetireGridHeaderSpouseAge>(&table, spouseLife, clientLife, digits), {},
                            spouseName, QStringLiteral("Age"), {}, 0.55, false));
        }
    };
    if (aSummary) {
        rowHeaders(true, [&dm](TRetireReportColumn c) { dm.AddSummaryClm(std::move(c)); });
        const QString kind = PMVTableKind(FDisplayValues);
        dm.AddSummaryClm(column(TRetireGridValueBase::Make<TRetireGridHeaderTotalNeedWithoutExcess>(&table, true), {}, kind,
                                QStringLiteral("Needed"), QStringLiteral("Summary"), 1.1, true));
        dm.AddSummaryClm(column(TRetireGridValueBase::Make<TRetireGridTotalIncome>(&table), {}, kind, QStringLiteral("Income"),
                                QStringLiteral("Summary"), 1.1, true));
        dm.AddSummaryClm(column(TRetireGridValueBase::Make<TRetireGridShortfall>(&table), {}, kind, QStringLiteral("Shortfall"),
                                QStringLiteral("Summary"), 1.1, true));
    }
    if (aDetail) {
        rowHeaders(false, [&dm](TRetireReportColumn c) { dm.AddRecordInfoClm(std::move(c)); });
        const std::vector<TExpected> expected = ExpectedColumns();
        // The need as the grid shows it: in one column or by person, and the special expenses.
        for (const TExpected& e : expected) {
            if (e.Kind == QLatin1String("Need"))
                dm.AddRecordInfoClm(column(TRetireGridValueBase::Make<TRetireGridHeaderTotalNeedWithoutExcess>(
                                               &table, FPensionConfig.ShowSpecialExpenses == sseInIneed || !HasSpecialExpenses()),
                                           {}, {}, QStringLiteral("Income Needed"), {}, 0.85, true));
            else if (e.Kind == QLatin1String("ClientNeed"))
                dm.AddRecordInfoClm(column(TRetireGridValueBase::Make<TRetireGridHeaderClientNeed>(&table), {}, clientName,
                                           QStringLiteral("Income Needed"), {}, 0.85, true));
            else if (e.Kind == QLatin1String("SpouseNeed"))
                dm.AddRecordInfoClm(column(TRetireGridValueBase::Make<TRetireGridHeaderSpouseNeed>(&table), {}, spouseName,
                                           QStringLiteral("Income Needed"), {}, 0.85, true));
            else if (e.Kind == QLatin1String("SpecialTotal"))
                dm.AddRecordInfoClm(column(TRetireGridValueBase::Make<TRetireGridHeaderTotalCustomExpenses>(&table), {}, {},
                                           QStringLiteral("Special Expenses"), {}, 0.85, true));
            else if (e.Kind == QLatin1String("Special")) {
                const TRetireNeedBase* model = FRetireCalcs.RetireValues().IncomeModels().ActiveModel();
                const bool balance = e.ID == TRetireNeedBase::LifeExpectBalanceID;
                const TRetireCustomExpense* x = balance || !model ? nullptr : model->CustomExpenses().ByID(e.ID);
                dm.AddRecordInfoClm(column(TRetireGridValueBase::Make<TRetireGridHeaderCustomExpense>(&table, e.ID), {}, {},
                                           balance ? QStringLiteral("Life Expect. Balance") : x ? x->Name() : QString(), {},
                                           0.85, true));
            }
        }
        for (const TExpected& e : expected) {
            const auto* act = static_cast<const TRetireAccount*>(e.Act);
            if (e.Kind == QLatin1String("FixedIncome") || e.Kind == QLatin1String("FlexIncome")) {
                const QString key = QStringLiteral("act:%1").arg(quintptr(act));
                const QString h1 = PMVKindCaption(*act, clientName, spouseName);
                if (e.Kind == QLatin1String("FixedIncome"))
                    dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridActRequestIncome>(&table, act), h1,
                                                 act->Name(), QStringLiteral("Fixed"), key, 0.8, true));
                else
                    dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridActNonRequestIncome>(&table, act), h1,
                                                 act->Name(), QStringLiteral("Flex"), key, 0.8, true));
            } else if (e.Kind == QLatin1String("Income") || e.Kind == QLatin1String("Balance")) {
                const QString key = QStringLiteral("act:%1").arg(quintptr(act));
                const QString h1 = PMVKindCaption(*act, clientName, spouseName);
                if (e.Kind == QLatin1String("Income"))
                    dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridActIncome>(&table, act), h1, act->Name(),
                                                 QStringLiteral("Income"), key, 0.8, true));
                else
                    dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridActBalance>(&table, act), h1, act->Name(),
                                                 QStringLiteral("Balance"), key, 0.85, true));
            } else if (e.Kind == QLatin1String("SideFundIncome"))
                dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridSideFundIncome>(&table, act), {},
                                             QStringLiteral("Side Fund"), QStringLiteral("Income"), QStringLiteral("SideFund"), 0.8, true));
            else if (e.Kind == QLatin1String("SideFundBalance"))
                dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridSideFundBalance>(&table, act), {},
                                             QStringLiteral("Side Fund"), QStringLiteral("Balance"), QStringLiteral("SideFund"), 0.85, true));
        }
        const QString totals = QStringLiteral("Totals");
        if (FchkTotalIncome->isChecked())
            dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridTotalIncome>(&table), {}, totals,
                                         QStringLiteral("Income"), totals, 0.85, true));
        if (taxed)
            dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridTotalTaxesPaid>(&table), {}, totals,
                                         QStringLiteral("Taxes Paid"), totals, 0.8, true));
        if (IgnoredIncomeApplies())
            dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridIgnoredIncome>(&table), {}, totals,
                                         QStringLiteral("Ignored Income"), totals, 0.8, true));
        dm.AddReportActColumn(column(TRetireGridValueBase::Make<TRetireGridShortfall>(&table), {}, totals,
                                     QStringLiteral("Shortfall"), totals, 0.8, true));
    }
    FPrintColumns.Init1();
    FPrintColumns.SetTaxType(aTaxType);
    FPrintSource->SetIncludeExcessIncome(aIncludeExcess);
    FPrintSource->SetTaxType(aTaxType);
    FPrintSource->SetActive(true);
    FPrintSource->SetColumnData(&table);
}

void TfrmPensionMonthlyValues::PreparePrint(const TZARQReportInfoProc& aGetReportInfo)
{
    TdmPensionMonthlyValuesPrint& dm = FdmPensionMonthlyValues;
    dm.Reset();
    bool selected[2] = {false, false};
    double detailWidth = 0;
    if (aGetReportInfo)
        for (int i = 0; i < 2; ++i) {
            const TZARQReportInfo info = aGetReportInfo(QLatin1String(PMVReportIDs[i]));
            selected[i] = info.Found && info.Selected;
            if (i == 0 && detailWidth <= 0 && info.PrintableWidth > 0)
                detailWidth = info.PrintableWidth - 0.4375;
        }
    if (!selected[0] && !selected[1])
        return;
    const TRetireIncomeTaxType taxType = IncomeTaxType();
    TRetireValuesTimePeriods& table = Table();
    AddReportColumns(selected[0], selected[1], taxType, FchkIncludeExcess->isChecked());
    const bool taxed = FRetireCalcs.Settings().TaxMethod() != rtmNone;
    const QString prefix = !taxed ? QString() : taxType == rittPreTax ? QStringLiteral("Pre-Tax ") : QStringLiteral("After-Tax ");
    const QString word = FDisplayValues == rgdvAnnual    ? QStringLiteral("Annual")
                         : FDisplayValues == rgdvMonthly ? QStringLiteral("Monthly")
                                                         : QStringLiteral("Average Monthly");
    dm.FReportTitle = QStringLiteral("Estimated %1%2 Retirement Needs and Incomes").arg(prefix, word);
    dm.FSummaryReportTitle = QStringLiteral("Estimated %1%2 Retirement Need and Income").arg(prefix, word);
    dm.FClientFirstName = FRetireCalcs.Client().FirstName();
    dm.FSpouseFirstName = FRetireCalcs.HasSpouse() ? FRetireCalcs.Spouse().FirstName() : QString();
    dm.PreparePrint(table.Count(), selected[0], selected[1], detailWidth);
}
