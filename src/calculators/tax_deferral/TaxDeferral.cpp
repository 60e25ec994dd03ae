#include "calculators/tax_deferral/TaxDeferral.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/tax_deferral/TaxDeferralSetup.h"
#include "calculators/tax_deferral/TaxDeferraldm.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGraphics.h"
#include "ui/foundation/ChartDepth.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/ReportCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <algorithm>

namespace {

const char* const BandCaptions[] = {"After-Tax\nInvestment", "After-Tax Investment &\n Tax Deferred Growth",
                                    "After-Tax Investment &\n Tax Free Growth", "Pre-Tax Investment &\n Tax Deferred Growth"};
const char* const FinalCaptions[] = {"After-Tax Investment and Taxed Growth", "After-Tax Investment and Tax-Deferred Growth",
                                     "After-Tax Deposit and Tax Free Growth", "Pre-Tax Investment and Tax Deferred Growth"};
const QColor AreaColours[] = {QColor(136, 0, 255), QColor(113, 204, 138), QColor(244, 193, 100), QColor(51, 153, 153)};

QString Money(double aValue) { return Format(QStringLiteral("%.0m"), {aValue}); }

} // namespace

// ---- the year grid

TTaxDeferralYearsDataSource::TTaxDeferralYearsDataSource(TTaxProductComparison& aComparison,
                                                         const TTaxDeferralSetup& aSetup, QObject* aParent)
    : QAbstractTableModel(aParent), FComparison(aComparison), FSetup(aSetup)
{
}

int TTaxDeferralYearsDataSource::GetRecordCount() const { return static_cast<int>(FComparison.Years().size()); }

QVariant TTaxDeferralYearsDataSource::GetValue(int aRecord, int aItem) const
{
    const auto& years = FComparison.Years();
    if (aRecord < 0 || aRecord >= static_cast<int>(years.size()) || aItem < 0 || aItem > 8)
        return {};
    if (aItem == 0)
        return aRecord + 1;
    const TTaxProductAct& act = TaxDeferralAct(years[std::size_t(aRecord)], (aItem - 1) / 2);
    return aItem % 2 == 1 ? act.DepositValue(FSetup.DepositType) : act.Balance;
}

void TTaxDeferralYearsDataSource::DataChanged()
{
    beginResetModel();
    endResetModel();
}

void TTaxDeferralYearsDataSource::SetCaptions(const QStringList& aCaptions)
{
    FCaptions = aCaptions;
    emit headerDataChanged(Qt::Horizontal, 0, 8);
}

int TTaxDeferralYearsDataSource::rowCount(const QModelIndex& aParent) const
{
    return aParent.isValid() ? 0 : GetRecordCount();
}

int TTaxDeferralYearsDataSource::columnCount(const QModelIndex& aParent) const { return aParent.isValid() ? 0 : 9; }

QVariant TTaxDeferralYearsDataSource::data(const QModelIndex& aIndex, int aRole) const
{
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (aRole != Qt::DisplayRole)
        return {};
    const QVariant v = GetValue(aIndex.row(), aIndex.column());
    return aIndex.column() == 0 || v.isNull() ? v : QVariant(Money(v.toDouble()));
}

QVariant TTaxDeferralYearsDataSource::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal)
        return {};
    if (aRole == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignHCenter | Qt::AlignBottom);
    if (aRole != Qt::DisplayRole || aSection < 0 || aSection >= FCaptions.size())
        return {};
    return FCaptions.at(aSection);
}

// ---- the window

TfrmChildTaxDeferral::TfrmChildTaxDeferral(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FSetup(TaxDeferralSetup()), FdmTaxDefer(std::make_unique<TdmTaxDefer>(FSource))
{
    setObjectName(QStringLiteral("TfrmChildTaxDeferral"));
    setWindowTitle(ClassInfo().Name);
    ++FLoading;
    FYearsData = new TTaxDeferralYearsDataSource(FComparison, FSetup, this);
    FSplitter = new QSplitter(Qt::Horizontal, Body());
    FSplitter->addWidget(BuildInputs(FSplitter));
    FSplitter->addWidget(BuildResults(FSplitter));
    FSplitter->setStretchFactor(1, 1);
    CalcBodyLayout(Body())->addWidget(FSplitter, 1);
    --FLoading;
    resize(1200, 700);
}

TfrmChildTaxDeferral::~TfrmChildTaxDeferral() = default;

const TCalculateFormClassInfo& TfrmChildTaxDeferral::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildTaxDeferral");
        c.Name = QStringLiteral("Tax Deferral");
        c.ShortName = c.Name;
        c.KeyTip = QStringLiteral("T");
        c.Description = QStringLiteral("Illustrate the various effects in accumulation and distribution of different "
                                       "types of retirement accounts.");
        c.HelpText = QStringLiteral(
            "Choose how the deposits occur, the years, the rate of return and the tax rates during accumulation and "
            "distribution. The four accounts differ only in how taxes touch them; the values after taxation, the "
            "grid and the charts compare them. \"Quick Config\" chooses the accounts shown and the deposits of the "
            "grid.");
        c.ResourceName = QStringLiteral("TAXDEFERRED");
        c.CalculatorOrder = 1200;
        c.CalcType = tctTaxDeferral;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildTaxDeferral(aOwner); };
        return c;
    }();
    return info;
}

QWidget* TfrmChildTaxDeferral::BuildInputs(QWidget* aParent)
{
    auto* panel = new QWidget(aParent);
    panel->setObjectName(QStringLiteral("lcInputs"));
    auto* v = new QVBoxLayout(panel);
    auto* config = new QToolButton(panel);
    config->setObjectName(QStringLiteral("btnQuickConfig"));
    config->setText(QStringLiteral("Qu&ick Config"));
    config->setPopupMode(QToolButton::InstantPopup);
    config->setToolButtonStyle(Qt::ToolButtonTextOnly);
    BuildQuickConfig(config);
    v->addWidget(config, 0, Qt::AlignLeft);

    auto* top = new QFormLayout;
    FDepositType = new QComboBox(panel);
    FDepositType->setObjectName(QStringLiteral("cbDepositType"));
    for (const char* t : {"Level Deposits", "Annually Increase by a %", "Annually Increase by a $", "% of Paycheck"})
        FDepositType->addItem(QString::fromLatin1(t), FDepositType->count());
    FYears = CalcWholeEditor(panel, "edtNumberOfYears", 1, 99);
    FInterestRate = CalcNumberEditor(panel, "edtInterestRate", 12, 2, QStringLiteral("%"));
    top->addRow(QStringLiteral("Type of Deposits"), FDepositType);
    top->addRow(QStringLiteral("Number of Years"), FYears);
    top->addRow(QStringLiteral("Interest Rate"), FInterestRate);
    v->addLayout(top);

    FDepositGroup = new QGroupBox(QStringLiteral("Deposit Information"), panel);
    auto* deposit = new QGridLayout(FDepositGroup);
    FDepositsPerYear = CalcWholeEditor(FDepositGroup, "edtDepositsPerYear", 1, 52);
    FDepositAmount = CalcMoneyEditor(FDepositGroup, "edtDepositAmount", 999999.99, 0);
    FPercentInc = CalcNumberEditor(FDepositGroup, "edtPercentInc", 9.9999, 2, QStringLiteral("%"));
    FDollarInc = CalcMoneyEditor(FDepositGroup, "edtDollarInc", 9999.99, 0);
    const std::pair<const char*, QWidget*> depositRows[] = {{"Deposits per Year:", FDepositsPerYear},
                                                            {"Amount of Pre-Tax Deposit Value:", FDepositAmount},
                                                            {"Annual Increase in Deposit:", FPercentInc},
                                                            {"Annual Increase in Deposit:", FDollarInc}};
    for (int r = 0; r < 4; ++r) {
        auto* label = new QLabel(QString::fromLatin1(depositRows[r].first), FDepositGroup);
        deposit->addWidget(label, r, 0);
        deposit->addWidget(depositRows[r].second, r, 1);
        if (r == 2)
            FPercentIncRow[0] = label, FPercentIncRow[1] = FPercentInc;
        if (r == 3)
            FDollarIncRow[0] = label, FDollarIncRow[1] = FDollarInc;
    }
    v->addWidget(FDepositGroup);

    FPaycheckGroup = new QGroupBox(QStringLiteral("Paycheck Information"), panel);
    auto* pay = new QFormLayout(FPaycheckGroup);
    FIncome = CalcMoneyEditor(FPaycheckGroup, "edtIncome", 999999.99, 0);
    FPayPerYear = CalcWholeEditor(FPaycheckGroup, "edtPayPerYear", 1, 52);
    FPercentOfIncome = CalcNumberEditor(FPaycheckGroup, "edtPercentOfIncome", 100, 2, QStringLiteral("%"));
    FRaises = CalcNumberEditor(FPaycheckGroup, "edtRaises", 10, 2, QStringLiteral("%"));
    pay->addRow(QStringLiteral("Income per Paycheck"), FIncome);
    pay->addRow(QStringLiteral("Paychecks per Year"), FPayPerYear);
    pay->addRow(QStringLiteral("% of Income to Deposit"), FPercentOfIncome);
    pay->addRow(QStringLiteral("Average Annual Raises"), FRaises);
    v->addWidget(FPaycheckGroup);

    auto* taxes = new QGroupBox(QStringLiteral("Tax Rates"), panel);
    auto* tax = new QFormLayout(taxes);
    FAccumRate = CalcNumberEditor(taxes, "edtMarginalTaxRate", 99, 2, QStringLiteral("%"));
    FDistRate = CalcNumberEditor(taxes, "edtDistTaxRate", 99, 2, QStringLiteral("%"));
    tax->addRow(QStringLiteral("Accumulation Rate"), FAccumRate);
    tax->addRow(QStringLiteral("Distribution Rate"), FDistRate);
    v->addWidget(taxes);
    v->addStretch(1);

    connect(FDepositType, &QComboBox::activated, this, [this] {
        if (FLoading)
            return;
        UpdateDepositVisibility();
        Recalc();
    });
    for (QSpinBox* s : {FYears, FDepositsPerYear, FPayPerYear})
        connect(s, &QSpinBox::valueChanged, this, [this] {
            if (!FLoading)
                Recalc();
        });
    // A money or rate editor recalculates when it is left with a new value.
    for (QDoubleSpinBox* e : {FInterestRate, FDepositAmount, FPercentInc, FDollarInc, FIncome, FPercentOfIncome,
                              FRaises, FAccumRate, FDistRate})
        connect(e, &QDoubleSpinBox::editingFinished, this, [this] {
            if (!FLoading)
                Recalc();
        });
    return panel;
}

void TfrmChildTaxDeferral::BuildQuickConfig(QToolButton* aButton)
{
    auto* menu = new QMenu(aButton);
    menu->setObjectName(QStringLiteral("pmQuickConfig"));
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        QString name = TaxDeferralAccountName(a);
        FShowActions[a] = menu->addAction(QStringLiteral("Show ") + name.replace(QLatin1Char('&'), QStringLiteral("&&")));
        FShowActions[a]->setCheckable(true);
        connect(FShowActions[a], &QAction::triggered, this, [this] { ShowAccountsChanged(); });
    }
    FView3D = menu->addAction(QStringLiteral("View Charts in 3D"));
    FView3D->setCheckable(true);
    connect(FView3D, &QAction::triggered, this, [this](bool aOn) {
        FSetup.View3D = aOn;
        ApplyView3D();
    });
    menu->addSection(QStringLiteral("Deposit Value in Grid"));
    FAnnualDeposits = menu->addAction(QStringLiteral("Annual Deposits"));
    FAccumDeposits = menu->addAction(QStringLiteral("Accumulated Deposits"));
    auto* kinds = new QActionGroup(menu);
    for (QAction* a : {FAnnualDeposits, FAccumDeposits}) {
        a->setCheckable(true);
        kinds->addAction(a);
    }
    connect(FAnnualDeposits, &QAction::triggered, this, [this] {
        FSetup.DepositType = TTaxDeferralShowDepositType::tdsdtAnnualDep;
        ApplyDepositCaptions();
    });
    connect(FAccumDeposits, &QAction::triggered, this, [this] {
        FSetup.DepositType = TTaxDeferralShowDepositType::tdsdtAccumDep;
        ApplyDepositCaptions();
    });
    connect(menu, &QMenu::aboutToShow, this, [this] { PrepareQuickConfig(); });
    aButton->setMenu(menu);
}

QWidget* TfrmChildTaxDeferral::BuildResults(QWidget* aParent)
{
    auto* panel = new QWidget(aParent);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 0, 0, 0);
    FTabs = new QTabWidget(panel);
    FTabs->setObjectName(QStringLiteral("tabResults"));

    auto* calcs = new QWidget(FTabs);
    auto* cv = new QVBoxLayout(calcs);
    auto* heading = new QLabel(QStringLiteral("Hypothetical  Account Values After Taxation"), calcs);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    cv->addWidget(heading);
    auto* finals = new QHBoxLayout;
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        FFinalGroups[a] = new QGroupBox(calcs);
        auto* g = new QVBoxLayout(FFinalGroups[a]);
        auto* caption = new QLabel(QString::fromLatin1(FinalCaptions[a]), FFinalGroups[a]);
        caption->setWordWrap(true);
        caption->setAlignment(Qt::AlignCenter);
        FFinalValues[a] = new QLabel(FFinalGroups[a]);
        FFinalValues[a]->setObjectName(QStringLiteral("lblFinalValue%1").arg(a + 1));
        FFinalValues[a]->setAlignment(Qt::AlignCenter);
        FFinalValues[a]->setFont(bold);
        g->addWidget(caption);
        g->addWidget(FFinalValues[a]);
        finals->addWidget(FFinalGroups[a]);
    }
    cv->addLayout(finals);
    auto* growth = new QLabel(QStringLiteral("Growth of the Accounts"), calcs);
    growth->setFont(bold);
    cv->addWidget(growth);
    FGrid = new QTableView(calcs);
    FGrid->setObjectName(QStringLiteral("grdYears"));
    FGrid->setModel(FYearsData);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FGrid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    FGrid->horizontalHeader()->resizeSection(0, 40);
    cv->addWidget(FGrid, 1);
    FTabs->addTab(calcs, QStringLiteral("Calculations"));

    FAreaChart = new QCustomPlot(FTabs);
    FAreaChart->setObjectName(QStringLiteral("chrtAccumulation"));
    TChartConfig::ConfigChart(*FAreaChart);
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        FAreas[a] = new TDepthGraph(FAreaChart->xAxis, FAreaChart->yAxis);
        FAreas[a]->setName(TaxDeferralAccountName(a));
        FAreas[a]->setPen(Qt::NoPen);
        FAreas[a]->setBrush(AreaColours[a]);
    }
    FAreaChart->xAxis->setLabel(QStringLiteral("Years Accumulated"));
    QSharedPointer<QCPAxisTickerFixed> wholeYears(new QCPAxisTickerFixed);
    wholeYears->setTickStep(1);
    wholeYears->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    FAreaChart->xAxis->setTicker(wholeYears);
    FAreaChart->yAxis->setLabel(QStringLiteral("Hypothetical Value"));
    FAreaChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FAreaChart->legend->setVisible(true);
    FAreaChart->axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    FTabs->addTab(FAreaChart, QStringLiteral("Accumlation Chart"));

    FBarChart = new QCustomPlot(FTabs);
    FBarChart->setObjectName(QStringLiteral("chrtPayouts"));
    TChartConfig::ConfigChart(*FBarChart);
    FBarChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FBarChart->legend->setVisible(false);
    FTabs->addTab(FBarChart, QStringLiteral("Hypothetical Future Value Ater-Taxation"));
    v->addWidget(FTabs, 1);

    auto* footer = new QGroupBox(panel);
    auto* f = new QHBoxLayout(footer);
    auto* note = new QLabel(QStringLiteral(
        "DISCLAIMER: This illustration shows the general advantage of tax deferral. No reference to any specific "
        "product is intended. Tax deferred account balances are before tax. Tax treatment of withdrawals differs by "
        "product and a 10% federal tax penalty may apply to distributions before age 59\u00BD."), footer);
    note->setObjectName(QStringLiteral("lblDisclaimer"));
    note->setWordWrap(true);
    f->addWidget(note, 1);
    FFullPage = new QCheckBox(QStringLiteral("Full Page"), footer);
    FFullPage->setObjectName(QStringLiteral("chkFullPage"));
    connect(FFullPage, &QCheckBox::toggled, this, [this](bool aOn) { FSplitter->widget(0)->setVisible(!aOn); });
    f->addWidget(FFullPage);
    v->addWidget(footer);
    return panel;
}

void TfrmChildTaxDeferral::UpdateDepositVisibility()
{
    const int type = FDepositType->currentIndex();
    FPaycheckGroup->setVisible(type == 3);
    FDepositGroup->setVisible(type != 3);
    for (QWidget* w : FPercentIncRow)
        w->setVisible(type == 1);
    for (QWidget* w : FDollarIncRow)
        w->setVisible(type == 2);
}

void TfrmChildTaxDeferral::ShowRow()
{
    ++FLoading;
    const TCalcClientRow& row = FdmTaxDefer->Row();
    const int type = row.Integer(QStringLiteral("DEPOSITTYPE_ID"));
    FDepositType->setCurrentIndex(type >= 0 && type <= 3 ? type : 0);
    FYears->setValue(static_cast<int>(row.Float(QStringLiteral("NUMBER_OF_YEARS"))));
    FInterestRate->setValue(row.Float(QStringLiteral("INTEREST_RATE")));
    FDepositsPerYear->setValue(row.Integer(QStringLiteral("DEPOSITS_PER_YEAR")));
    FDepositAmount->setValue(row.Float(QStringLiteral("DEPOSIT_AMOUNT")));
    FPercentInc->setValue(row.Float(QStringLiteral("PERCENT_INC")));
    FDollarInc->setValue(row.Float(QStringLiteral("DOLLAR_INC")));
    FIncome->setValue(row.Float(QStringLiteral("INCOME")));
    FPayPerYear->setValue(row.Integer(QStringLiteral("PAYPERYEAR")));
    FPercentOfIncome->setValue(row.Float(QStringLiteral("PERCENT_OF_INCOME")));
    FRaises->setValue(row.Float(QStringLiteral("RAISES")));
    FAccumRate->setValue(row.Float(QStringLiteral("MARGINAL_TAX_RATE")));
    FDistRate->setValue(row.Float(QStringLiteral("DISTTAXRATE")));
    UpdateDepositVisibility();
    --FLoading;
}

void TfrmChildTaxDeferral::StoreRow()
{
    TCalcClientRow& row = FdmTaxDefer->Row();
    if (row.RowID() < 0)
        return;
    row.SetValue(QStringLiteral("DEPOSITTYPE_ID"), FDepositType->currentIndex());
    row.SetValue(QStringLiteral("NUMBER_OF_YEARS"), FYears->value());
    row.SetValue(QStringLiteral("INTEREST_RATE"), FInterestRate->value());
    row.SetValue(QStringLiteral("DEPOSITS_PER_YEAR"), FDepositsPerYear->value());
    row.SetValue(QStringLiteral("DEPOSIT_AMOUNT"), FDepositAmount->value());
    row.SetValue(QStringLiteral("PERCENT_INC"), FPercentInc->value());
    row.SetValue(QStringLiteral("DOLLAR_INC"), FDollarInc->value());
    row.SetValue(QStringLiteral("INCOME"), FIncome->value());
    row.SetValue(QStringLiteral("PAYPERYEAR"), FPayPerYear->value());
    row.SetValue(QStringLiteral("PERCENT_OF_INCOME"), FPercentOfIncome->value());
    row.SetValue(QStringLiteral("RAISES"), FRaises->value());
    row.SetValue(QStringLiteral("MARGINAL_TAX_RATE"), FAccumRate->value());
    row.SetValue(QStringLiteral("DISTTAXRATE"), FDistRate->value());
}

void TfrmChildTaxDeferral::Recalc()
{
    StoreRow();
    TTaxProductComparison& c = FComparison;
    const int type = FDepositType->currentIndex();
    c.SetDepositConfig(static_cast<TTaxProductDepositsOccur>(type >= 0 && type <= 3 ? type : 0));
    c.SetNumYears(FYears->value());
    c.SetDepValue(FDepositAmount->value());
    c.SetDepositsOccur(TDepositPeriod::dpEndOfPeriod);
    if (type == 3) {
        c.SetDepPerYear(FPayPerYear->value());
        c.SetDepIncPercent(FRaises->value());
    } else {
        c.SetDepPerYear(FDepositsPerYear->value());
        c.SetDepIncPercent(FPercentInc->value());
        c.SetDepIncDollar(FDollarInc->value());
    }
    c.SetIncomePerPaycheck(FIncome->value());
    c.SetPercentOfIncome(FPercentOfIncome->value());
    c.SetAccumTaxRate(FAccumRate->value());
    c.SetDistTaxRate(FDistRate->value());
    c.SetInterestRate(FInterestRate->value());
    FYearsData->DataChanged();
    FillAreaChart();
    FillBarChart();
    const TTaxProductFinalYearValues& finals = c.FinalYear();
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        FFinalValues[a]->setText(Money(TaxDeferralFinalValue(finals, a)));
}

void TfrmChildTaxDeferral::FillAreaChart()
{
    const auto& years = FComparison.Years();
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        FAreas[a]->data()->clear();
        for (int y = 0; y < static_cast<int>(years.size()); ++y)
            FAreas[a]->addData(y + 1, TaxDeferralAct(years[std::size_t(y)], a).Balance);
    }
    // The larger account is drawn first, so a smaller one stays in view in front of it.
    if (!years.empty()) {
        std::vector<QCPGraph*> order(std::begin(FAreas), std::end(FAreas));
        std::stable_sort(order.begin(), order.end(), [](QCPGraph* l, QCPGraph* r) {
            return (l->data()->end() - 1)->value > (r->data()->end() - 1)->value;
        });
        for (QCPGraph* g : order) {
            g->setLayer(QStringLiteral("background"));
            g->setLayer(QStringLiteral("main"));
        }
    }
    FAreaChart->rescaleAxes();
    FAreaChart->yAxis->setRangeLower(0);
    FAreaChart->replot();
}

void TfrmChildTaxDeferral::FillBarChart()
{
    FBarChart->clearPlottables();
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    const TTaxProductFinalYearValues& finals = FComparison.FinalYear();
    int bar = 0;
    double top = 1;
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        if (!TaxDeferralAccountShown(FSetup, a))
            continue;
        const double value = TaxDeferralFinalValue(finals, a);
        auto* bars = new TDepthBars(FBarChart->xAxis, FBarChart->yAxis);
        bars->setName(QStringLiteral("After-Tax Payout Values"));
        bars->setWidth(0.9);
        bars->setBrush(AreaColours[a]);
        bars->setPen(Qt::NoPen);
        bars->addData(++bar, value);
        ticker->addTick(bar, QStringLiteral("%1\n%2").arg(QString::fromLatin1(BandCaptions[a]), Money(value)));
        top = std::max(top, value);
    }
    FBarChart->xAxis->setTicker(ticker);
    FBarChart->xAxis->setRange(0.5, bar + 0.5);
    FBarChart->yAxis->setRange(0, top * 1.1);
    SetChartView3D(*FBarChart, ChartDepth() > 0, ChartDepthPixels);
    FBarChart->replot();
}

void TfrmChildTaxDeferral::PrepareQuickConfig()
{
    bool any = false;
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        any = any || TaxDeferralAccountShown(FSetup, a);
    if (!any)
        FSetup.ShowAfterTaxAct = true;
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        FShowActions[a]->setChecked(TaxDeferralAccountShown(FSetup, a));
    FView3D->setChecked(FSetup.View3D);
    (FSetup.DepositType == TTaxDeferralShowDepositType::tdsdtAccumDep ? FAccumDeposits : FAnnualDeposits)->setChecked(true);
    ApplyAccountVisibility();
}

void TfrmChildTaxDeferral::ShowAccountsChanged()
{
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        SetTaxDeferralAccountShown(FSetup, a, FShowActions[a]->isChecked());
    ApplyAccountVisibility();
    FillBarChart();
}

void TfrmChildTaxDeferral::ApplyAccountVisibility()
{
    int shown = 0;
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        shown += TaxDeferralAccountShown(FSetup, a) ? 1 : 0;
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        const bool on = TaxDeferralAccountShown(FSetup, a);
        // The last account shown cannot be cleared.
        FShowActions[a]->setEnabled(!(shown == 1 && on));
        FGrid->setColumnHidden(1 + 2 * a, !on);
        FGrid->setColumnHidden(2 + 2 * a, !on);
        FFinalGroups[a]->setVisible(on);
        FAreas[a]->setVisible(on);
        FAreas[a]->removeFromLegend();
        if (on)
            FAreas[a]->addToLegend();
    }
    FAreaChart->replot();
}

void TfrmChildTaxDeferral::ApplyDepositCaptions()
{
    const bool accum = FSetup.DepositType == TTaxDeferralShowDepositType::tdsdtAccumDep;
    QStringList captions{QStringLiteral("Year")};
    for (int a = 0; a < TaxDeferralAccountCount; ++a) {
        const QString band = QString::fromLatin1(BandCaptions[a]);
        const QString kind = a < 3 ? QStringLiteral("After-Tax") : QStringLiteral("Pre-Tax");
        // The deposit caption breaks before "Deposits" so the columns stay narrow.
        captions << band + QLatin1Char('\n') +
                        (accum ? QStringLiteral("Accumulated %1\nDeposits") : QStringLiteral("Annual %1\nDeposits")).arg(kind)
                 << band + QStringLiteral("\nBalance");
    }
    FYearsData->SetCaptions(captions);
    FYearsData->DataChanged();
}

bool TfrmChildTaxDeferral::LoadClient()
{
    ++FLoading;
    FdmTaxDefer->LoadClient();
    ShowRow();
    --FLoading;
    ApplyAccountVisibility();
    Recalc();
    FView3D->setChecked(FSetup.View3D);
    ApplyView3D();
    ApplyDepositCaptions();
    return true;
}

int TfrmChildTaxDeferral::ChartDepth() const { return FSetup.View3D ? ChartDepthPixels : 0; }

void TfrmChildTaxDeferral::ApplyView3D()
{
    SetChartView3D(*FAreaChart, ChartDepth() > 0, ChartDepthPixels);
    SetChartView3D(*FBarChart, ChartDepth() > 0, ChartDepthPixels);
    FAreaChart->replot();
    FBarChart->replot();
}

bool TfrmChildTaxDeferral::SaveClient()
{
    StoreRow();
    FdmTaxDefer->SaveClient();
    return true;
}

bool TfrmChildTaxDeferral::GetDataChanged() const { return FdmTaxDefer->DataChanged(); }

void TfrmChildTaxDeferral::ClearDataChangeFlag() { FdmTaxDefer->ClearChanged(); }

void TfrmChildTaxDeferral::CancelDataChanges()
{
    FdmTaxDefer->CancelChanges();
    ShowRow();
    Recalc();
}

void TfrmChildTaxDeferral::SkinChanged()
{
    for (QCustomPlot* chart : {FAreaChart, FBarChart}) {
        TChartConfig::ConfigureChartColors(cctDisplay, *chart);
        chart->replot();
    }
}

void TfrmChildTaxDeferral::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Tax Deferral"));
}

TZARQReportEnabled TfrmChildTaxDeferral::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                         const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treUnassigned;
}

bool TfrmChildTaxDeferral::PreparePrint()
{
    Recalc();
    if (!FdmPrint)
        FdmPrint = std::make_unique<TdmTaxDeferralPrint>(FComparison, FSetup);
    FdmPrint->PreparePrint();
    return true;
}

void TfrmChildTaxDeferral::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmTaxDefer->AddPipelines(aPipelines);
    if (!FdmPrint)
        return;
    FdmPrint->AddPipelines(aPipelines);
    const TdmTaxDeferralPrint* print = FdmPrint.get();
    aHooks.Components.insert(QStringLiteral("TDPrompt"), [print](TComponentPrint& aPrint) {
        const auto& prompts = print->Prompts();
        aPrint.Font.Bold = aPrint.Record >= 0 && aPrint.Record < static_cast<int>(prompts.size()) &&
                           prompts[std::size_t(aPrint.Record)].IsSubHeader;
    });
}

void TfrmChildTaxDeferral::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    DrawReportCharts(aGraphics, {{QStringLiteral("imgTaxDeferralBarChart"), FBarChart},
                                 {QStringLiteral("imgTaxDeferralYearsChart"), FAreaChart}});
}

void TfrmChildTaxDeferral::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Tax Deferral")}); }

void RegisterTaxDeferralCalculator()
{
    RegisterTaxDeferralSetup();
    CalcFormClassList().AddOnce(&TfrmChildTaxDeferral::ClassInfo());
}
