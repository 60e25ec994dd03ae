#include "gap/projection/AverageValues.h"

#include "gap/projection/GapPagePictures.h"
#include "gap/projection/GapChartItems.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/projection/AverageValuesData.h"
#include "foundation/types/MemIniFile.h"
#include "model/accountbase/RetireAccount.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace {

const QString AVSection = QStringLiteral("TfrmDBCalcAverageValues");

QCheckBox* AVCheck(QLayout* aLayout, const char* aName, const QString& aCaption)
{
    auto* c = new QCheckBox(aCaption);
    c->setObjectName(QLatin1String(aName));
    aLayout->addWidget(c);
    return c;
}

QComboBox* AVCombo(QLayout* aLayout, const char* aName, const QString& aCaption, const QStringList& aItems)
{
    aLayout->addWidget(new QLabel(aCaption));
    auto* c = new QComboBox;
    c->setObjectName(QLatin1String(aName));
    c->addItems(aItems);
    aLayout->addWidget(c);
    return c;
}

} // namespace

TDBCalcFrameClass TfrmDBCalcAverageValues::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Average Values");
        c.Descrip = QStringLiteral("View the average income from the various accounts during retirement.");
        c.PageOrder = 70;
        c.ImageBase = QStringLiteral("HORZ_BAR_CHART");
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcAverageValues(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcAverageValues::TfrmDBCalcAverageValues(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                 TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FValues(std::make_unique<TAvgValuesChart>())
{
    setObjectName(ClassName());
    ++FLoading;
    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlChartOptions"), QStringLiteral("Chart Options"));
    auto* pl = new QVBoxLayout(panel);
    FchkIncludeExcess = AVCheck(pl, "chkIncludeExcessIncome", QStringLiteral("Include Income from Accounts Above the Client's Need"));
    auto* type = new QGroupBox(QStringLiteral("Chart Type"), panel);
    auto* tl = new QVBoxLayout(type);
    FrbBar = new QRadioButton(QStringLiteral("Bar Chart"), type);
    FrbBar->setObjectName(QStringLiteral("rbBarChart"));
    FrbPie = new QRadioButton(QStringLiteral("Pie Chart"), type);
    FrbPie->setObjectName(QStringLiteral("rbPieChart"));
    tl->addWidget(FrbBar);
    tl->addWidget(FrbPie);
    pl->addWidget(type);
    FcbLegend = AVCombo(pl, "cbLegendAlign", QStringLiteral("Pie Chart Legend Location"),
                        {QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Top"), QStringLiteral("Bottom")});
    FcbPieData = AVCombo(pl, "cbPieData", QStringLiteral("Pie Chart Data"),
                         {QStringLiteral("Income by Account"), QStringLiteral("By Income Type")});
    FchkShowTypeInFooter = AVCheck(pl, "chkShowIncomeTypeInFooter", QStringLiteral("Show Income by Type in Chart's Subfooter"));
    FchkIncludeShortfall = AVCheck(pl, "chkIncludeShortfallIncome", QStringLiteral("Include Shortfall Income as Income Type"));
    FchkView3D = AVCheck(pl, "chkView3D", QStringLiteral("View 3-D"));
    FgrpFixed = new QGroupBox(QStringLiteral("Fixed Income Accounts"), panel);
    auto* fl = new QVBoxLayout(FgrpFixed);
    FcbFixedMethod = AVCombo(fl, "cbFixedIncomeActMethod", QStringLiteral("Fixed Income Account Method"),
                             {QStringLiteral("Automatic"), QStringLiteral("Manual")});
    FgrdFixed = new QTableWidget(0, 3, FgrpFixed);
    FgrdFixed->setObjectName(QStringLiteral("grdFixedIncomeAccounts"));
    FgrdFixed->setHorizontalHeaderLabels({QStringLiteral("Fixed"), QStringLiteral("Name"), QString()});
    FgrdFixed->setColumnHidden(2, true);
    FgrdFixed->verticalHeader()->hide();
    FgrdFixed->horizontalHeader()->setStretchLastSection(false);
    FgrdFixed->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    fl->addWidget(FgrdFixed);
    pl->addWidget(FgrpFixed, 1);
    SidePanels()->SetPanelAutoHide(SidePanels()->Panel(0), true);

    auto* cl = new QVBoxLayout(SidePanels()->Client());
    cl->setContentsMargins(0, 0, 0, 0);
    FChart = new QCustomPlot(SidePanels()->Client());
    FChart->setObjectName(QStringLiteral("chrtAvgValues"));
    cl->addWidget(FChart);
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);

    TMemIniFile& ini = SettingsIni();
    (ini.ReadInteger(AVSection, QStringLiteral("ChartType"), 0) == 1 ? FrbPie : FrbBar)->setChecked(true);
    FchkIncludeShortfall->setChecked(ini.ReadBool(AVSection, QStringLiteral("IncludeShortfallIncome"), false));
    FchkView3D->setChecked(ini.ReadBool(AVSection, QStringLiteral("View3D"), false));
    FcbLegend->setCurrentIndex(std::clamp(ini.ReadInteger(AVSection, QStringLiteral("LegendAlign"), 3), 0, 3));
    FcbPieData->setCurrentIndex(std::clamp(ini.ReadInteger(AVSection, QStringLiteral("PieChartData"), 0), 0, 1));
    FchkShowTypeInFooter->setChecked(ini.ReadBool(AVSection, QStringLiteral("ShowIncomeTypeInFooter"), true));

    const auto update = [this] { Changed(); };
    connect(FrbBar, &QRadioButton::toggled, this, update);
    connect(FchkIncludeExcess, &QCheckBox::toggled, this, update);
    connect(FcbPieData, &QComboBox::currentIndexChanged, this, update);
    connect(FcbLegend, &QComboBox::currentIndexChanged, this, update);
    connect(FchkShowTypeInFooter, &QCheckBox::toggled, this, update);
    connect(FchkIncludeShortfall, &QCheckBox::toggled, this, update);
    connect(FcbFixedMethod, &QComboBox::currentIndexChanged, this, [this] { DataChanged(); });
    connect(FgrdFixed, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* aItem) {
        if (aItem->column() == 0)
            DataChanged();
    });
    ControlArray() = {FchkIncludeExcess, FchkView3D};
    LoadData();
    --FLoading;
}

TfrmDBCalcAverageValues::~TfrmDBCalcAverageValues()
{
    TMemIniFile& ini = SettingsIni();
    ini.WriteInteger(AVSection, QStringLiteral("ChartType"), FrbPie->isChecked() ? 1 : 0);
    ini.WriteBool(AVSection, QStringLiteral("IncludeShortfallIncome"), FchkIncludeShortfall->isChecked());
    ini.WriteBool(AVSection, QStringLiteral("View3D"), FchkView3D->isChecked());
    ini.WriteInteger(AVSection, QStringLiteral("LegendAlign"), FcbLegend->currentIndex());
    ini.WriteInteger(AVSection, QStringLiteral("PieChartData"), FcbPieData->currentIndex());
    ini.WriteBool(AVSection, QStringLiteral("ShowIncomeTypeInFooter"), FchkShowTypeInFooter->isChecked());
}

TRetireSavingsSolutionSet TfrmDBCalcAverageValues::GetConfigurableControls(bool)
{
    return {cvDBOption, cvDCAccumROR, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect, cvInflation};
}

void TfrmDBCalcAverageValues::Changed()
{
    if (FLoading == 0)
        UpdateDisplay(pasDisplay);
}

void TfrmDBCalcAverageValues::DataChanged()
{
    if (FLoading > 0)
        return;
    FDataChanged = true;
    QTimer::singleShot(0, this, [this] { UpdateDisplay(pasDisplay); });
}

void TfrmDBCalcAverageValues::LoadData()
{
    ++FLoading;
    if (PenData()) {
        const int method = PenData()->Settings().ReadInteger(AVSection, QStringLiteral("FixedIncomeActMethod"), 0);
        FcbFixedMethod->setCurrentIndex(method == 1 ? 1 : 0);
    }
    FgrdFixed->setRowCount(0);
    FDataChanged = false;
    --FLoading;
}

void TfrmDBCalcAverageValues::SaveData()
{
    if (!PenData())
        return;
    TMemIniFile& s = PenData()->Settings();
    s.WriteInteger(AVSection, QStringLiteral("FixedIncomeActMethod"), FcbFixedMethod->currentIndex());
    for (int r = 0; r < FgrdFixed->rowCount(); ++r)
        s.WriteBool(AVSection, FgrdFixed->item(r, 2)->text() + QStringLiteral("_FixedIncome"),
                    FgrdFixed->item(r, 0)->checkState() == Qt::Checked);
    FDataChanged = false;
}

bool TfrmDBCalcAverageValues::ManualFixed(const TRetireAccount& aAct, bool aAutomatic) const
{
    if (FcbFixedMethod->currentIndex() != 1)
        return aAutomatic;
    for (int r = 0; r < FgrdFixed->rowCount(); ++r)
        if (FgrdFixed->item(r, 2)->text().compare(aAct.UniqueName(), Qt::CaseInsensitive) == 0)
            return FgrdFixed->item(r, 0)->checkState() == Qt::Checked;
    return aAutomatic;
}

void TfrmDBCalcAverageValues::SetAccountFixed(const QString& aUniqueName, bool aFixed)
{
    for (int r = 0; r < FgrdFixed->rowCount(); ++r)
        if (FgrdFixed->item(r, 2)->text().compare(aUniqueName, Qt::CaseInsensitive) == 0)
            FgrdFixed->item(r, 0)->setCheckState(aFixed ? Qt::Checked : Qt::Unchecked);
}

void TfrmDBCalcAverageValues::RefreshGrid()
{
    ++FLoading;
    for (int r = FgrdFixed->rowCount() - 1; r >= 0; --r) {
        const QString name = FgrdFixed->item(r, 2)->text();
        const bool kept = std::any_of(FValues->Accounts.begin(), FValues->Accounts.end(), [&](const auto& a) {
            return a.UniqueName.compare(name, Qt::CaseInsensitive) == 0;
        });
        if (!kept)
            FgrdFixed->removeRow(r);
    }
    for (const TAvgValuesChart::TAccountRow& a : FValues->Accounts) {
        bool found = false;
        for (int r = 0; r < FgrdFixed->rowCount() && !found; ++r)
            found = FgrdFixed->item(r, 2)->text().compare(a.UniqueName, Qt::CaseInsensitive) == 0;
        if (found)
            continue;
        const int r = FgrdFixed->rowCount();
        FgrdFixed->insertRow(r);
        auto* fixed = new QTableWidgetItem;
        fixed->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        const bool stored = PenData() ? PenData()->Settings().ReadBool(AVSection, a.UniqueName + QStringLiteral("_FixedIncome"),
                                                                       a.Automatic)
                                      : a.Automatic;
        fixed->setCheckState(stored ? Qt::Checked : Qt::Unchecked);
        FgrdFixed->setItem(r, 0, fixed);
        auto* name = new QTableWidgetItem(a.Name);
        name->setFlags(Qt::ItemIsEnabled);
        FgrdFixed->setItem(r, 1, name);
        FgrdFixed->setItem(r, 2, new QTableWidgetItem(a.UniqueName));
    }
    FgrdFixed->sortItems(1);
    --FLoading;
}

void TfrmDBCalcAverageValues::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    TAvgValuesOptions o;
    o.Pie = FrbPie->isChecked();
    o.PieByIncomeType = FcbPieData->currentIndex() == 1;
    o.IncludeExcessIncome = FchkIncludeExcess->isChecked();
    o.IncludeShortfallAsType = FchkIncludeShortfall->isChecked();
    o.ShowIncomeTypeInFooter = FchkShowTypeInFooter->isChecked();
    o.IncludeValueInName = FIncludeValueInName;
    // The grid is refreshed from the first build's account list, then the split is taken from the grid.
    o.IsFixed = [this](const TRetireAccount& aAct, bool aAutomatic) { return ManualFixed(aAct, aAutomatic); };
    *FValues = BuildAverageValues(RetireCalcs(), o);
    RefreshGrid();
    *FValues = BuildAverageValues(RetireCalcs(), o);

    const bool typeSplit = (o.Pie && o.PieByIncomeType) || o.ShowIncomeTypeInFooter;
    FgrpFixed->setEnabled(typeSplit);
    FgrdFixed->setEnabled(typeSplit && FcbFixedMethod->currentIndex() == 1);
    FchkShowTypeInFooter->setEnabled(!(o.Pie && o.PieByIncomeType));
    FchkIncludeShortfall->setEnabled(o.Pie || o.PieByIncomeType || o.ShowIncomeTypeInFooter);
    FcbLegend->setEnabled(o.Pie);

    FChart->clearPlottables();
    FChart->clearItems();
    GapChartTitles(*FChart, QStringLiteral("Monthly Average Incomes During Retirement"), QString(),
                   o.ShowIncomeTypeInFooter && !(o.Pie && o.PieByIncomeType) ? FValues->SubFooter : QString());
    if (o.Pie) {
        GapChartPie(*FChart, FValues->Points, true);
        GapChartLegendAlign(*FChart, FcbLegend->currentIndex());
    } else {
        GapChartBars(*FChart, FValues->Points, true);
        FChart->xAxis->setLabel(QStringLiteral("Monthly Value"));
    }
    FChart->replot();
    SetDirty(false);
}

void TfrmDBCalcAverageValues::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

bool TfrmDBCalcAverageValues::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    if (aName.compare(CalcReportPageName(), Qt::CaseInsensitive) != 0)
        return false;
    UpdateDisplay(pasPrinting);
    // A crowded bar chart prints the names on the axis and the values in the marks.
    if (!FrbPie->isChecked() && FValues->Points.size() > 5) {
        FIncludeValueInName = false;
        UpdateDisplay(pasPrinting);
    }
    struct TRestore
    {
        TfrmDBCalcAverageValues* Page;
        ~TRestore()
        {
            Page->FIncludeValueInName = true;
            Page->UpdateDisplay(pasDisplay);
        }
    } restore{this};
    GapChartToPicture(*FChart, aSize, aPicture);
    return true;
}

void TfrmDBCalcAverageValues::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    GapAddPagePictures(FPictures, QStringLiteral("plGapAvgValues"), QStringList{CalcReportPageName()}, QSize(672, 403), [this](const QString& aName, const QSize& aSize, QPicture& aPicture) { return GetReportGraphic(aName, aSize, aPicture); }, aPipelines);
}

void TfrmDBCalcAverageValues::GetCapture(TCaptureList& aList)
{
    aList.append({FChart, QStringLiteral("Average Values")});
}
