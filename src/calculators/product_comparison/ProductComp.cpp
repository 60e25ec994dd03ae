#include "calculators/product_comparison/ProductComp.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/product_comparison/ProductCompdm.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/ReportCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

const char* const ProductRowCaptions[] = {"Product Type", "Initial Value",      "Ongoing Deposits",
                                          "Interest Rate", "Bonus Type",        "Bonus Value",
                                          "Bonus Term",    "Annual Percent Fee", "Annual Dollar Fee"};

QByteArray ProductEditorName(const char* aBase, int aProduct)
{
    return QByteArray(aBase) + QByteArray::number(aProduct + 1);
}

// Whole dollars, losses with a minus before the sign.
QString ProductMoney(Currency aValue)
{
    const double v = aValue.ToDouble();
    const QString text = Format(QStringLiteral("%.0m"), {std::abs(v)});
    return v < 0 ? QStringLiteral("-") + text : text;
}

} // namespace

TfrmChildProductComp::TfrmChildProductComp(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FdmProduct(std::make_unique<TdmProduct>(FSource))
{
    setObjectName(QStringLiteral("TfrmChildProductComp"));
    setWindowTitle(ClassInfo().Name);
    ++FLoading;
    auto* row = new QHBoxLayout;
    row->addWidget(BuildInputs(Body()));
    row->addWidget(BuildResults(Body()), 1);
    CalcBodyLayout(Body())->addLayout(row, 1);
    FTabs->setCurrentIndex(0);
    --FLoading;
    resize(1150, 660);
}

TfrmChildProductComp::~TfrmChildProductComp() = default;

const TCalculateFormClassInfo& TfrmChildProductComp::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildProductComp");
        c.Name = QStringLiteral("Product Comparison");
        c.ShortName = QStringLiteral("ProdComp");
        c.KeyTip = QStringLiteral("PC");
        c.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_U);
        c.Description = QStringLiteral(
            "Compare the accumulation of different types of products based on taxation");
        c.HelpText = QStringLiteral(
            "Enter the years, the deposits per year, the tax rate and when deposits are made, then both products. "
            "Changing product #1's amounts, either type or the tax rate fills in product #2's amounts of the same "
            "tax standing. The grid and the charts show both products year by year; the footer gives each "
            "product's value after taxation.");
        c.ResourceName = QStringLiteral("PRODUCTCOMPARE");
        c.CalculatorOrder = 1300;
        c.CalcType = tctProductCompare;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildProductComp(aOwner); };
        return c;
    }();
    return info;
}

QWidget* TfrmChildProductComp::BuildInputs(QWidget* aParent)
{
    FInputs = new QGroupBox(QStringLiteral("Data Entry"), aParent);
    FInputs->setObjectName(QStringLiteral("lgInputs"));
    auto* v = new QVBoxLayout(FInputs);
    auto* top = new QGridLayout;
    FYears = CalcWholeEditor(FInputs, "edtNumberOfYears", 1, 99);
    FDepositsYear = CalcWholeEditor(FInputs, "edtDepositsYear", 1, 99);
    FTaxRate = CalcNumberEditor(FInputs, "edtTaxRate", 99, 2, QStringLiteral("%"));
    FDepositPeriod = new QComboBox(FInputs);
    FDepositPeriod->setObjectName(QStringLiteral("cbDepositPeriod"));
    for (int t = 0; t <= 1; ++t)
        FDepositPeriod->addItem(TdmProduct::DepositPeriodName(t), t);
    const std::pair<const char*, QWidget*> shared[] = {{"Number of Years", FYears},
                                                       {"Number of Deposits per Year", FDepositsYear},
                                                       {"Tax Rate", FTaxRate},
                                                       {"Deposits At", FDepositPeriod}};
    for (int r = 0; r < 4; ++r) {
        top->addWidget(new QLabel(QString::fromLatin1(shared[r].first), FInputs), r, 0);
        top->addWidget(shared[r].second, r, 1);
    }
    v->addLayout(top);

    auto* products = new QGroupBox(QStringLiteral("Products"), FInputs);
    auto* grid = new QGridLayout(products);
    for (int r = 0; r < 9; ++r)
        grid->addWidget(new QLabel(QString::fromLatin1(ProductRowCaptions[r]), products), r + 1, 0);
    const auto fundTypes = TdmProduct::FundTypeList();
    for (int k = 0; k < 2; ++k) {
        TProductEditors& p = FProducts[k];
        auto* header = new QLabel(QStringLiteral("Product #%1").arg(k + 1), products);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, k + 1);
        p.FundType = new QComboBox(products);
        p.FundType->setObjectName(QString::fromLatin1(ProductEditorName("cbFundType", k)));
        for (const auto& [name, id] : fundTypes)
            p.FundType->addItem(name, id);
        p.InitialValue = CalcMoneyEditor(products, ProductEditorName("edtInitialValue", k), 999999999, 0);
        p.OngoingDeposits = CalcMoneyEditor(products, ProductEditorName("edtOngoingDeposits", k), 999999.99, 2);
        p.InterestRate = CalcNumberEditor(products, ProductEditorName("edtInterestRate", k), 12, 4, QStringLiteral("%"));
        p.BonusType = new QComboBox(products);
        p.BonusType->setObjectName(QString::fromLatin1(ProductEditorName("cbBonusType", k)));
        for (int t = 0; t <= 3; ++t)
            p.BonusType->addItem(TdmProduct::BonusTypeName(static_cast<TProductBonusType>(t)), t);
        p.BonusValue = CalcNumberEditor(products, ProductEditorName("edtBonusValue", k), 100, 4, QStringLiteral("%"));
        p.BonusTerm = CalcWholeEditor(products, ProductEditorName("edtTermOfBonus", k), 1, 99);
        p.PercentFee = CalcNumberEditor(products, ProductEditorName("edtAnnualPercentFee", k), 12, 4,
                                        QStringLiteral("%"));
        p.DollarFee = CalcMoneyEditor(products, ProductEditorName("edtAnnualDollarFee", k), 999999.99, 2);
        QWidget* column[] = {p.FundType,  p.InitialValue, p.OngoingDeposits, p.InterestRate, p.BonusType,
                             p.BonusValue, p.BonusTerm,   p.PercentFee,      p.DollarFee};
        for (int r = 0; r < 9; ++r)
            grid->addWidget(column[r], r + 1, k + 1);
        for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{
                 p.InitialValue, p.OngoingDeposits, p.InterestRate, p.BonusValue, p.BonusTerm, p.PercentFee,
                 p.DollarFee})
            connect(e, &QAbstractSpinBox::editingFinished, this, [this] { EditorLeft(); });
        connect(p.FundType, &QComboBox::activated, this, [this] { EditorLeft(); });
        connect(p.BonusType, &QComboBox::activated, this, [this, k] {
            if (FLoading)
                return;
            UpdateBonusControls(k);
            EditorLeft();
        });
    }
    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{FYears, FDepositsYear, FTaxRate})
        connect(e, &QAbstractSpinBox::editingFinished, this, [this] { EditorLeft(); });
    connect(FDepositPeriod, &QComboBox::activated, this, [this] { EditorLeft(); });
    v->addWidget(products);
    v->addStretch(1);
    return FInputs;
}

QWidget* TfrmChildProductComp::BuildResults(QWidget* aParent)
{
    FResults = new QWidget(aParent);
    auto* v = new QVBoxLayout(FResults);
    v->setContentsMargins(0, 0, 0, 0);
    FFullScreen = new QCheckBox(QStringLiteral("F&ull Screen"), FResults);
    FFullScreen->setObjectName(QStringLiteral("btnFullScreen"));
    connect(FFullScreen, &QCheckBox::toggled, this, [this](bool aOn) { FInputs->setVisible(!aOn); });
    v->addWidget(FFullScreen, 0, Qt::AlignRight);
    FNoData = new QLabel(QStringLiteral("Calculations will be available after data has been entered"), FResults);
    FNoData->setObjectName(QStringLiteral("lblNoCalculations"));
    FNoData->setAlignment(Qt::AlignCenter);
    v->addWidget(FNoData, 1);

    FTabs = new QTabWidget(FResults);
    FTabs->setObjectName(QStringLiteral("tabResults"));
    FGrid = new QTableWidget(0, 5, FTabs);
    FGrid->setObjectName(QStringLiteral("grdYears"));
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FTabs->addTab(FGrid, QStringLiteral("Grid"));

    FFinalChart = new QCustomPlot(FTabs);
    FFinalChart->setObjectName(QStringLiteral("chrtFinalValue"));
    TChartConfig::ConfigChart(*FFinalChart);
    FFinalBars = new QCPBars(FFinalChart->xAxis, FFinalChart->yAxis);
    FFinalBars->setWidth(0.5);
    FFinalBars->setBrush(QColor(0, 102, 204));
    FFinalChart->xAxis->setLabel(QStringLiteral("Products"));
    FFinalChart->yAxis->setLabel(QStringLiteral("Hypothetical Value"));
    FFinalChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FTabs->addTab(FFinalChart, QStringLiteral("Chart: Projected Value"));

    FGrowthChart = new QCustomPlot(FTabs);
    FGrowthChart->setObjectName(QStringLiteral("chrtAccumulation"));
    TChartConfig::ConfigChart(*FGrowthChart);
    const QColor colours[] = {QColor(0, 102, 204), QColor(0, 153, 0)};
    for (int k = 0; k < 2; ++k) {
        FProducts[k].Series = FGrowthChart->addGraph();
        FProducts[k].Series->setPen(QPen(colours[k], 2));
    }
    FGrowthChart->xAxis->setLabel(QStringLiteral("Accumulation Years"));
    // Whole years only.
    QSharedPointer<QCPAxisTickerFixed> years(new QCPAxisTickerFixed);
    years->setTickStep(1);
    years->setScaleStrategy(QCPAxisTickerFixed::ssMultiples);
    FGrowthChart->xAxis->setTicker(years);
    FGrowthChart->yAxis->setLabel(QStringLiteral("Hypothetical Value"));
    FGrowthChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FGrowthChart->legend->setVisible(true);
    FTabs->addTab(FGrowthChart, QStringLiteral("Chart: Accumulation"));
    v->addWidget(FTabs, 1);

    auto* footer = new QGroupBox(QStringLiteral("Hypothetical Product Value After Taxation"), FResults);
    footer->setObjectName(QStringLiteral("lgFooter"));
    auto* f = new QGridLayout(footer);
    for (int k = 0; k < 2; ++k) {
        FProducts[k].FooterName = new QLabel(footer);
        FProducts[k].FooterValue = new QLabel(footer);
        FProducts[k].FooterValue->setObjectName(QString::fromLatin1(ProductEditorName("lblFinalValue", k)));
        FProducts[k].FooterValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        f->addWidget(FProducts[k].FooterName, 0, 3 * k);
        f->addWidget(FProducts[k].FooterValue, 0, 3 * k + 1);
        f->setColumnStretch(3 * k + 2, 1);
    }
    v->addWidget(footer);
    return FResults;
}

void TfrmChildProductComp::UpdateBonusControls(int aProduct)
{
    TProductEditors& p = FProducts[aProduct];
    const auto type = static_cast<TProductBonusType>(p.BonusType->currentData().toInt());
    ++FLoading;
    const double value = p.BonusValue->value();
    const auto percent = [&p](double aMax) {
        p.BonusValue->setPrefix({});
        p.BonusValue->setSuffix(QStringLiteral("%"));
        p.BonusValue->setDecimals(4);
        p.BonusValue->setMaximum(aMax);
    };
    p.BonusValue->setEnabled(type != TProductBonusType::NoBonus);
    p.BonusTerm->setEnabled(type == TProductBonusType::Premium || type == TProductBonusType::Interest);
    switch (type) {
    case TProductBonusType::Premium: percent(100); break;
    case TProductBonusType::Interest: percent(12); break;
    case TProductBonusType::Dollar:
        p.BonusValue->setPrefix(QStringLiteral("$"));
        p.BonusValue->setSuffix({});
        p.BonusValue->setDecimals(2);
        p.BonusValue->setMaximum(999999.99);
        break;
    case TProductBonusType::NoBonus: break;
    }
    // A value the new editor cannot hold starts again from 0; the term never
    // falls below its editor's minimum.
    p.BonusValue->setValue(value > p.BonusValue->maximum() ? 0 : value);
    if (p.BonusTerm->value() < p.BonusTerm->minimum())
        p.BonusTerm->setValue(p.BonusTerm->minimum());
    --FLoading;
}

void TfrmChildProductComp::ShowRow()
{
    ++FLoading;
    const TCalcClientRow& row = FdmProduct->Row();
    FYears->setValue(row.Integer(QStringLiteral("NUMBEROFYEARS")));
    FDepositsYear->setValue(row.Integer(QStringLiteral("DEPOSITSYEAR")));
    FTaxRate->setValue(row.Float(QStringLiteral("TAXRATE")));
    FDepositPeriod->setCurrentIndex(row.Integer(QStringLiteral("DEPOSITPERIOD_ID")) == 1 ? 1 : 0);
    for (int k = 0; k < 2; ++k) {
        TProductEditors& p = FProducts[k];
        p.FundType->setCurrentIndex(std::max(0, p.FundType->findData(ProductTypeIdByName(FdmProduct->FundTypePic(k)))));
        p.BonusType->setCurrentIndex(static_cast<int>(ProductBonusTypeFromId(row.Integer(TdmProduct::Column("BONUSTYPE", k)))));
        // The stored bonus sets its editors up before its value is shown.
        UpdateBonusControls(k);
        p.InitialValue->setValue(row.Float(TdmProduct::Column("INITIALVALUE", k)));
        p.OngoingDeposits->setValue(row.Float(TdmProduct::Column("ONGOINGDEPOSITS", k)));
        p.InterestRate->setValue(row.Float(TdmProduct::Column("INTERESTRATE", k)));
        p.BonusValue->setValue(row.Float(TdmProduct::Column("BONUSVALUE", k)));
        p.BonusTerm->setValue(row.Integer(TdmProduct::Column("TERMOFBONUS", k)));
        p.PercentFee->setValue(row.Float(TdmProduct::Column("ANNUALPERCENTFEE", k)));
        p.DollarFee->setValue(row.Float(TdmProduct::Column("ANNUALDOLLARFEE", k)));
    }
    --FLoading;
}

bool TfrmChildProductComp::StoreRow()
{
    TCalcClientRow& row = FdmProduct->Row();
    if (row.RowID() < 0)
        return false;
    bool taxInputs = false;
    const auto set = [&row](const QString& aColumn, const QVariant& aValue) { return row.SetValue(aColumn, aValue); };
    set(QStringLiteral("NUMBEROFYEARS"), FYears->value());
    set(QStringLiteral("DEPOSITSYEAR"), FDepositsYear->value());
    taxInputs |= set(QStringLiteral("TAXRATE"), FTaxRate->value());
    taxInputs |= set(QStringLiteral("DEPOSITPERIOD_ID"), FDepositPeriod->currentData().toInt());
    for (int k = 0; k < 2; ++k) {
        const TProductEditors& p = FProducts[k];
        taxInputs |= set(TdmProduct::Column("FUNDTYPE", k), p.FundType->currentData().toInt());
        const bool initial = set(TdmProduct::Column("INITIALVALUE", k), p.InitialValue->value());
        const bool deposits = set(TdmProduct::Column("ONGOINGDEPOSITS", k), p.OngoingDeposits->value());
        if (k == 0)
            taxInputs |= initial || deposits;
        set(TdmProduct::Column("INTERESTRATE", k), p.InterestRate->value());
        set(TdmProduct::Column("BONUSTYPE", k), p.BonusType->currentData().toInt());
        set(TdmProduct::Column("BONUSVALUE", k), p.BonusValue->value());
        set(TdmProduct::Column("TERMOFBONUS", k), p.BonusTerm->value());
        set(TdmProduct::Column("ANNUALPERCENTFEE", k), p.PercentFee->value());
        set(TdmProduct::Column("ANNUALDOLLARFEE", k), p.DollarFee->value());
    }
    return taxInputs;
}

void TfrmChildProductComp::ApplyTaxEquivalent()
{
    Currency initial2;
    Currency deposits2;
    TProductCompCalc::TaxEquivalent(FdmProduct->Inputs(), initial2, deposits2);
    ++FLoading;
    FProducts[1].InitialValue->setValue(initial2.ToDouble());
    FProducts[1].OngoingDeposits->setValue(deposits2.ToDouble());
    --FLoading;
    StoreRow();
}

void TfrmChildProductComp::EditorLeft()
{
    if (FLoading)
        return;
    if (StoreRow())
        ApplyTaxEquivalent();
    CalcData();
}

void TfrmChildProductComp::CalcData()
{
    FdmProduct->CalcData();
    const bool any = FdmProduct->AnyCalculated();
    FNoData->setVisible(!any);
    FTabs->setVisible(any);
    for (int k = 0; k < 2; ++k) {
        FProducts[k].FooterName->setText(FdmProduct->FundTypePic(k) + QLatin1Char(':'));
        FProducts[k].FooterValue->setText(ProductMoney(FdmProduct->FinalValue(k)));
    }
    FillGrid();
    FillCharts();
}

void TfrmChildProductComp::FillGrid()
{
    // A band per product, captioned with the product's type.
    QStringList captions{QStringLiteral("Year")};
    for (int k = 0; k < 2; ++k)
        captions << FdmProduct->FundTypePic(k) + QStringLiteral("\nValue")
                 << FdmProduct->FundTypePic(k) + QStringLiteral("\nGain");
    FGrid->setHorizontalHeaderLabels(captions);
    const auto& years = FdmProduct->Result().Years;
    FGrid->setRowCount(static_cast<int>(years.size()));
    for (int r = 0; r < static_cast<int>(years.size()); ++r) {
        const TProductCompYear& y = years[static_cast<std::size_t>(r)];
        const QString texts[] = {QString::number(y.Year), ProductMoney(y.Act[0].Value), ProductMoney(y.Act[0].Gain),
                                 ProductMoney(y.Act[1].Value), ProductMoney(y.Act[1].Gain)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FGrid->setItem(r, c, item);
        }
    }
}

void TfrmChildProductComp::FillCharts()
{
    const auto& years = FdmProduct->Result().Years;
    QVector<double> keys;
    QVector<double> values;
    QSharedPointer<QCPAxisTickerText> ticker(new QCPAxisTickerText);
    for (int k = 0; k < 2; ++k) {
        QCPGraph* s = FProducts[k].Series;
        s->data()->clear();
        s->setName(FdmProduct->FundTypePic(k));
        // The line starts at the value as entered, so one year still draws one.
        if (!years.empty())
            s->addData(0, FdmProduct->Inputs().Products[k].InitialValue.ToDouble());
        for (const TProductCompYear& y : years)
            s->addData(y.Year, y.Act[k].Value.ToDouble());
        keys << k + 1;
        values << FdmProduct->FinalValue(k).ToDouble();
        ticker->addTick(k + 1, FdmProduct->FundTypePic(k));
    }
    FGrowthChart->rescaleAxes();
    FGrowthChart->replot();
    FFinalBars->setData(keys, values);
    FFinalChart->xAxis->setTicker(ticker);
    FFinalChart->xAxis->setRange(0.4, 2.6);
    FFinalChart->yAxis->setRange(0, std::max({values[0], values[1], 1.0}) * 1.1);
    FFinalChart->replot();
}

bool TfrmChildProductComp::LoadClient()
{
    FdmProduct->LoadClient();
    ShowRow();
    CalcData();
    return true;
}

bool TfrmChildProductComp::SaveClient()
{
    StoreRow();
    FdmProduct->SaveClient();
    return true;
}

bool TfrmChildProductComp::GetDataChanged() const { return FdmProduct->Changed(); }

void TfrmChildProductComp::ClearDataChangeFlag() { FdmProduct->ClearChanged(); }

void TfrmChildProductComp::CancelDataChanges()
{
    FdmProduct->CancelChanges();
    ShowRow();
    CalcData();
}

void TfrmChildProductComp::SkinChanged()
{
    for (QCustomPlot* chart : {FGrowthChart, FFinalChart}) {
        TChartConfig::ConfigureChartColors(cctDisplay, *chart);
        chart->replot();
    }
}

void TfrmChildProductComp::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Product Comparison"));
}

TZARQReportEnabled TfrmChildProductComp::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                         const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmChildProductComp::PreparePrint()
{
    StoreRow();
    CalcData();
    FdmProduct->PreparePrint();
    return true;
}

void TfrmChildProductComp::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmProduct->AddPipelines(aPipelines);
    const TdmProduct* dm = FdmProduct.get();
    // Headers and the two product captions print bold.
    aHooks.Components.insert(QStringLiteral("ProdCompValue"), [dm](TComponentPrint& aPrint) {
        const bool inside = aPrint.Record >= 0 && aPrint.Record < dm->Prompts().Count();
        const TPromptRecType type = inside ? dm->Prompts().Items(aPrint.Record).RecType() : prtPrompt;
        aPrint.Font.Bold = type == prtHeader || type == prtSubHeader;
    });
}

void TfrmChildProductComp::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    DrawReportCharts(aGraphics, {{QStringLiteral("imgProdCompareGrowth"), FGrowthChart},
                                 {QStringLiteral("imgProdCompareFinalValue"), FFinalChart}});
}

void TfrmChildProductComp::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Product Compare")}); }

void RegisterProductComparison()
{
    CalcFormClassList().AddOnce(&TfrmChildProductComp::ClassInfo());
}
