#include "calculators/annuity/Rollover.h"

#include "calculators/annuity/AnnuityComp.h"
#include "calculators/annuity/Rolloverdm.h"
#include "calculators/common/CalcEditors.h"
#include "foundation/routines/FormatRoutines.h"
#include "platform/report/ReportGraphics.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ChartConfig.h"
#include "ui/framework/ReportCatalogue.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

namespace {

const char* const RolloverRowCaptions[] = {"Account Name",      "Initial Value",      "Interest Rate", "Bonus Type",
                                           "Bonus Value",       "Term of Bonus",      "Annual Dollar Fee",
                                           "Annual Percent Fee", "% Surrender Fee",   "$ Surrender Fee"};

QString EditorName(const char* aBase, int aAccount)
{
    return QString::fromLatin1(aBase) + QString::number(aAccount + 1);
}

QDoubleSpinBox* PercentEditor(QWidget* aParent, const QString& aName, double aMax)
{
    return CalcNumberEditor(aParent, aName.toLatin1().constData(), aMax, 2, QStringLiteral("%"));
}

// Dollars with cents, losses with a minus.
QString RolloverMoney(Currency aValue) { return Format(QStringLiteral("%m"), {aValue.ToDouble()}); }

// Whole dollars, losses in parentheses.
QString RolloverWholeMoney(Currency aValue)
{
    const double v = aValue.ToDouble();
    const QString text = Format(QStringLiteral("%.0m"), {std::abs(v)});
    return v < 0 ? QStringLiteral("(%1)").arg(text) : text;
}

} // namespace

TfrmChildRollover::TfrmChildRollover(QWidget* aOwner, const TCalcClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TCalcClientSource::OpenClient()),
      FdmRollover(std::make_unique<TdmRollover>(FSource))
{
    setObjectName(QStringLiteral("TfrmChildRollover"));
    setWindowTitle(ClassInfo().Name);
    ++FLoading;
    auto* row = new QHBoxLayout;
    row->addWidget(BuildDataEntry(Body()));
    row->addWidget(BuildResults(Body()), 1);
    CalcBodyLayout(Body())->addLayout(row, 1);
    FTabs->setCurrentIndex(0);
    --FLoading;
    resize(1100, 640);
}

TfrmChildRollover::~TfrmChildRollover() = default;

const TCalculateFormClassInfo& TfrmChildRollover::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildRollover");
        c.Name = QStringLiteral("Lump Sum Transfer");
        c.ShortName = QStringLiteral("Lump Sum Trans");
        c.KeyTip = QStringLiteral("LS");
        c.ShortCut = QKeySequence(Qt::CTRL | Qt::Key_R);
        c.Description = QStringLiteral(
            "Illustrate the effects of rolling a balance from one account to different account.");
        c.HelpText = QStringLiteral(
            "Enter the years, the deposits per year and their amount, then both accounts: account #1 holds the "
            "balance today, account #2 receives it less account #1's surrender fees. Each grows at its own rate, "
            "bonus and annual fees. The grid and the chart show both values year by year; the first year account "
            "#2 is ahead is yellow. The Annuity Comparison can copy the final values.");
        c.ResourceName = QStringLiteral("ROLLOVER");
        c.CalculatorOrder = 800;
        c.CalcType = tctProdCompare;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildRollover(aOwner); };
        return c;
    }();
    return info;
}

QWidget* TfrmChildRollover::BuildDataEntry(QWidget* aParent)
{
    auto* group = new QGroupBox(QStringLiteral("Data Entry"), aParent);
    auto* v = new QVBoxLayout(group);
    auto* top = new QGridLayout;
    FYears = CalcWholeEditor(group, "edtNumberOfYears", 1, 99);
    FDepPerYear = CalcWholeEditor(group, "edtDepPerYear", 1, 52);
    FDepAmount = CalcMoneyEditor(group, "edtDepAmount", 99999999, 2);
    top->addWidget(new QLabel(QStringLiteral("Number of Years"), group), 0, 0);
    top->addWidget(FYears, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("Number of Deposits per Year"), group), 1, 0);
    top->addWidget(FDepPerYear, 1, 1);
    top->addWidget(new QLabel(QStringLiteral("Deposit Amount"), group), 2, 0);
    top->addWidget(FDepAmount, 2, 1);
    v->addLayout(top);

    auto* accounts = new QGroupBox(QStringLiteral("Accounts"), group);
    auto* grid = new QGridLayout(accounts);
    for (int r = 0; r < 10; ++r)
        grid->addWidget(new QLabel(QString::fromLatin1(RolloverRowCaptions[r]), accounts), r + 1, 0);
    for (int k = 0; k < 2; ++k) {
        TAccountEditors& a = FAccounts[k];
        auto* header = new QLabel(QStringLiteral("Account #%1").arg(k + 1), accounts);
        QFont bold = header->font();
        bold.setBold(true);
        header->setFont(bold);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, k + 1);
        a.Name = new QLineEdit(accounts);
        a.Name->setObjectName(EditorName("edtName", k));
        a.Name->setMaxLength(30);
        a.InitialValue = CalcMoneyEditor(accounts, EditorName("edtInitialValue", k).toLatin1().constData(), 99999999, 2);
        a.InterestRate = PercentEditor(accounts, EditorName("edtInterestRate", k), 12);
        a.BonusType = new QComboBox(accounts);
        a.BonusType->setObjectName(EditorName("cbBonusType", k));
        for (int t = 0; t <= 3; ++t)
            a.BonusType->addItem(RolloverBonusTypeName(static_cast<TRolloverBonusType>(t)), t);
        a.BonusValue = CalcNumberEditor(accounts, EditorName("edtBonusValue", k).toLatin1().constData(), 100, 4);
        a.BonusTerm = CalcWholeEditor(accounts, EditorName("edtBonusTerm", k).toLatin1().constData(), 0, 99);
        a.DollarFee = CalcMoneyEditor(accounts, EditorName("edtAnnualDollarFee", k).toLatin1().constData(), 99999999, 2);
        a.PercentFee = PercentEditor(accounts, EditorName("edtAnnualPercentFee", k), 100);
        QWidget* column[] = {a.Name, a.InitialValue, a.InterestRate, a.BonusType, a.BonusValue, a.BonusTerm,
                             a.DollarFee, a.PercentFee};
        for (int r = 0; r < 8; ++r)
            grid->addWidget(column[r], r + 1, k + 1);
        connect(a.Name, &QLineEdit::editingFinished, this, [this, k] { EditorLeft(FAccounts[k].Name); });
        for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{a.InitialValue, a.InterestRate,
                                                                           a.BonusValue, a.BonusTerm, a.DollarFee,
                                                                           a.PercentFee})
            connect(e, &QAbstractSpinBox::editingFinished, this, [this, e] { EditorLeft(e); });
        connect(a.BonusType, &QComboBox::activated, this, [this, k] {
            if (FLoading)
                return;
            UpdateBonusControls(k);
            StoreRow();
            CalcProjection();
        });
    }
    // Only account #1 is surrendered.
    TAccountEditors& first = FAccounts[0];
    first.SurrenderPercent = PercentEditor(accounts, QStringLiteral("edtSurrenderPercent1"), 100);
    first.SurrenderDollar = CalcMoneyEditor(accounts, "edtSurrenderDollar1", 99999999, 2);
    grid->addWidget(first.SurrenderPercent, 9, 1);
    grid->addWidget(first.SurrenderDollar, 10, 1);
    for (QAbstractSpinBox* e : std::initializer_list<QAbstractSpinBox*>{first.SurrenderPercent, first.SurrenderDollar,
                                                                       FYears, FDepPerYear, FDepAmount})
        connect(e, &QAbstractSpinBox::editingFinished, this, [this, e] { EditorLeft(e); });
    v->addWidget(accounts);
    v->addStretch(1);
    return group;
}

QWidget* TfrmChildRollover::BuildResults(QWidget* aParent)
{
    FTabs = new QTabWidget(aParent);
    FTabs->setObjectName(QStringLiteral("tabResults"));
    FGrid = new QTableWidget(0, 5, FTabs);
    FGrid->setObjectName(QStringLiteral("grdYears"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Year"), QStringLiteral("Total Deposit"),
                                      QStringLiteral("Fund 1 Value"), QStringLiteral("Fund 2 Value"),
                                      QStringLiteral("Fund 2 Over Fund 1")});
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(false);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    FTabs->addTab(FGrid, QStringLiteral("Grid"));
    FChart = new QCustomPlot(FTabs);
    FChart->setObjectName(QStringLiteral("chrtRollover"));
    TChartConfig::ConfigChart(*FChart);
    const QColor colours[] = {QColor(0, 102, 204), QColor(0, 153, 0)};
    for (int k = 0; k < 2; ++k) {
        FAccounts[k].Series = FChart->addGraph();
        FAccounts[k].Series->setPen(QPen(colours[k], 2));
    }
    FChart->xAxis->setLabel(QStringLiteral("Years"));
    FChart->yAxis->setLabel(QStringLiteral("Dollar Value"));
    FChart->yAxis->setNumberFormat(QStringLiteral("gbc"));
    FChart->legend->setVisible(true);
    FTabs->addTab(FChart, QStringLiteral("Chart"));
    return FTabs;
}

void TfrmChildRollover::UpdateBonusControls(int aAccount)
{
    TAccountEditors& a = FAccounts[aAccount];
    const auto type = static_cast<TRolloverBonusType>(a.BonusType->currentData().toInt());
    ++FLoading;
    const double value = a.BonusValue->value();
    switch (type) {
    case TRolloverBonusType::Premium:
    case TRolloverBonusType::Interest:
        a.BonusValue->setEnabled(true);
        a.BonusTerm->setEnabled(true);
        a.BonusValue->setPrefix({});
        a.BonusValue->setSuffix(QStringLiteral("%"));
        a.BonusValue->setDecimals(4);
        a.BonusValue->setMaximum(type == TRolloverBonusType::Premium ? 100 : 12);
        break;
    case TRolloverBonusType::Dollar:
        a.BonusValue->setEnabled(true);
        a.BonusTerm->setEnabled(false);
        a.BonusTerm->setValue(0);
        a.BonusValue->setPrefix(QStringLiteral("$"));
        a.BonusValue->setSuffix({});
        a.BonusValue->setDecimals(2);
        a.BonusValue->setMaximum(999999.99);
        break;
    case TRolloverBonusType::NoBonus:
        a.BonusValue->setEnabled(false);
        a.BonusTerm->setEnabled(false);
        a.BonusValue->setMaximum(100);
        a.BonusValue->setValue(0);
        a.BonusTerm->setValue(0);
        break;
    }
    // A value above the new maximum is cut to it.
    if (type != TRolloverBonusType::NoBonus)
        a.BonusValue->setValue(std::min(value, a.BonusValue->maximum()));
    --FLoading;
}

void TfrmChildRollover::ShowRow()
{
    ++FLoading;
    const TCalcClientRow& row = FdmRollover->Row();
    FYears->setValue(row.Integer(QStringLiteral("NUMBEROFYEARS")));
    FDepPerYear->setValue(row.Integer(QStringLiteral("DEPPERYEAR")));
    FDepAmount->setValue(row.Float(QStringLiteral("DEPAMOUNT")));
    for (int k = 0; k < 2; ++k) {
        TAccountEditors& a = FAccounts[k];
        a.Name->setText(row.Text(TdmRollover::Column("NAME", k)));
        a.InitialValue->setValue(row.Float(TdmRollover::Column("INITIALVALUE", k)));
        a.InterestRate->setValue(row.Float(TdmRollover::Column("INTERESTRATE", k)));
        a.BonusType->setCurrentIndex(static_cast<int>(FdmRollover->BonusType(k)));
        // The stored bonus sets its editors up before its value is shown.
        UpdateBonusControls(k);
        a.BonusValue->setValue(row.Float(TdmRollover::Column("BONUSVALUE", k)));
        a.BonusTerm->setValue(row.Integer(TdmRollover::Column("BONUSTERM", k)));
        a.DollarFee->setValue(row.Float(TdmRollover::Column("ANNUALDOLLARFEE", k)));
        a.PercentFee->setValue(row.Float(TdmRollover::Column("ANNUALPERCENTFEE", k)));
    }
    FAccounts[0].SurrenderPercent->setValue(row.Float(QStringLiteral("SURRENDERPERCENT1")));
    FAccounts[0].SurrenderDollar->setValue(row.Float(QStringLiteral("SURRENDERDOLLAR1")));
    --FLoading;
}

void TfrmChildRollover::StoreRow()
{
    TCalcClientRow& row = FdmRollover->Row();
    if (row.RowID() < 0)
        return;
    row.SetValue(QStringLiteral("NUMBEROFYEARS"), FYears->value());
    row.SetValue(QStringLiteral("DEPPERYEAR"), FDepPerYear->value());
    row.SetValue(QStringLiteral("DEPAMOUNT"), FDepAmount->value());
    for (int k = 0; k < 2; ++k) {
        const TAccountEditors& a = FAccounts[k];
        row.SetValue(TdmRollover::Column("NAME", k), a.Name->text());
        row.SetValue(TdmRollover::Column("INITIALVALUE", k), a.InitialValue->value());
        row.SetValue(TdmRollover::Column("INTERESTRATE", k), a.InterestRate->value());
        row.SetValue(TdmRollover::Column("BONUSTYPE", k), a.BonusType->currentData().toInt());
        row.SetValue(TdmRollover::Column("BONUSVALUE", k), a.BonusValue->value());
        row.SetValue(TdmRollover::Column("BONUSTERM", k), a.BonusTerm->value());
        row.SetValue(TdmRollover::Column("ANNUALDOLLARFEE", k), a.DollarFee->value());
        row.SetValue(TdmRollover::Column("ANNUALPERCENTFEE", k), a.PercentFee->value());
    }
    row.SetValue(QStringLiteral("SURRENDERPERCENT1"), FAccounts[0].SurrenderPercent->value());
    row.SetValue(QStringLiteral("SURRENDERDOLLAR1"), FAccounts[0].SurrenderDollar->value());
}

void TfrmChildRollover::EditorLeft(QWidget* aEditor)
{
    if (FLoading)
        return;
    const TAccountEditors& first = FAccounts[0];
    if (aEditor == first.InitialValue || aEditor == first.SurrenderPercent || aEditor == first.SurrenderDollar) {
        const Currency transfer = TRolloverCalc::TransferValue(Currency(first.InitialValue->value()),
                                                               first.SurrenderPercent->value(),
                                                               Currency(first.SurrenderDollar->value()));
        ++FLoading;
        FAccounts[1].InitialValue->setValue(transfer.ToDouble());
        --FLoading;
    }
    StoreRow();
    CalcProjection();
}

void TfrmChildRollover::CalcProjection()
{
    FGrid->setEnabled(false);
    FdmRollover->CalcProjection();
    FillGrid();
    FillChart();
    FGrid->setEnabled(true);
    if (FdmRollover->Inputs().NumberOfYears > 0)
        PublishValues();
}

void TfrmChildRollover::FillGrid()
{
    const std::vector<TRolloverYear>& years = FdmRollover->Years();
    FGrid->setRowCount(static_cast<int>(years.size()));
    for (int r = 0; r < static_cast<int>(years.size()); ++r) {
        const TRolloverYear& y = years[static_cast<std::size_t>(r)];
        const QString texts[] = {QString::number(y.Year), RolloverWholeMoney(y.TotalDeposit),
                                 RolloverMoney(y.Fund1Value), RolloverMoney(y.Fund2Value),
                                 RolloverWholeMoney(y.Fund2Gain)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (y.Highlight)
                item->setBackground(QColor(Qt::yellow));
            if (c == 4 && y.Fund2Gain < Currency())
                item->setForeground(QColor(Qt::red));
            FGrid->setItem(r, c, item);
        }
    }
}

void TfrmChildRollover::FillChart()
{
    const TRolloverInputs in = FdmRollover->Inputs();
    const std::vector<TRolloverYear>& years = FdmRollover->Years();
    for (int k = 0; k < 2; ++k) {
        QCPGraph* s = FAccounts[k].Series;
        s->data()->clear();
        s->setName(in.Accounts[k].Name);
        if (years.empty())
            continue;
        // The first point is the value as entered, before any bonus.
        s->addData(0, in.Accounts[k].InitialValue.ToDouble());
        for (const TRolloverYear& y : years)
            s->addData(y.Year, (k == 0 ? y.Fund1Value : y.Fund2Value).ToDouble());
    }
    FChart->rescaleAxes();
    FChart->replot();
}

void TfrmChildRollover::PublishValues()
{
    TRolloverValues& values = TRolloverValues::Instance();
    const std::vector<TRolloverYear>& years = FdmRollover->Years();
    if (years.empty()) {
        values.SetROActive(false);
        return;
    }
    const TRolloverInputs in = FdmRollover->Inputs();
    values.SetROActive(true);
    values.UpdateValues(in.Accounts[0].Name, years.back().Fund1Value.ToDouble(), in.Accounts[1].Name,
                        years.back().Fund2Value.ToDouble());
}

bool TfrmChildRollover::LoadClient()
{
    FdmRollover->LoadClient();
    ShowRow();
    CalcProjection();
    return true;
}

bool TfrmChildRollover::SaveClient()
{
    StoreRow();
    FdmRollover->SaveClient();
    return true;
}

bool TfrmChildRollover::GetDataChanged() const { return FdmRollover->Changed(); }

void TfrmChildRollover::ClearDataChangeFlag() { FdmRollover->ClearChanged(); }

void TfrmChildRollover::CancelDataChanges()
{
    FdmRollover->CancelChanges();
    ShowRow();
    CalcProjection();
}

void TfrmChildRollover::SkinChanged()
{
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

void TfrmChildRollover::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), QStringLiteral("Lump Sum Transfer"));
}

TZARQReportEnabled TfrmChildRollover::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                      const QStringList&)
{
    return aReportType.compare(GetReportType(), Qt::CaseInsensitive) == 0 ? treTrue : treFalse;
}

bool TfrmChildRollover::PreparePrint()
{
    StoreRow();
    CalcProjection();
    FdmRollover->PreparePrint();
    return true;
}

void TfrmChildRollover::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FdmRollover->AddPipelines(aPipelines);
    const TdmRollover* dm = FdmRollover.get();
    const auto recType = [dm](const TComponentPrint& aPrint) {
        return aPrint.Record >= 0 && aPrint.Record < dm->Prompts().Count()
                   ? int(dm->Prompts().Items(aPrint.Record).RecType())
                   : -1;
    };
    // The two account captions print bold over their columns.
    aHooks.Components.insert(QStringLiteral("RolloverValue"), [recType](TComponentPrint& aPrint) {
        aPrint.Font.Bold = recType(aPrint) == prtSubHeader;
    });
    aHooks.Components.insert(QStringLiteral("RolloverHighlight"), [dm](TComponentPrint& aPrint) {
        const auto& years = dm->Years();
        const bool yellow = aPrint.Record >= 0 && aPrint.Record < static_cast<int>(years.size()) &&
                            years[static_cast<std::size_t>(aPrint.Record)].Highlight;
        aPrint.Visible = yellow;
    });
}

void TfrmChildRollover::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    DrawReportCharts(aGraphics, {{QStringLiteral("RolloverImage"), FChart}});
}

void TfrmChildRollover::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Lump Sum Transfer")}); }

void RegisterLumpSumTransfer()
{
    CalcFormClassList().AddOnce(&TfrmChildRollover::ClassInfo());
}
