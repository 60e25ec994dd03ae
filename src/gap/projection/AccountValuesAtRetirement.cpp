#include "gap/projection/AccountValuesAtRetirement.h"

#include "gap/projection/GapPagePictures.h"
#include "gap/projection/GapChartItems.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/projection/AverageValuesData.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>
#include <qcustomplot.h>

namespace {

const QString AVRSection = QStringLiteral("TfrmAccountValuesAtRetirement");

QRadioButton* AVRRadio(QLayout* aLayout, const char* aName, const QString& aCaption)
{
    auto* r = new QRadioButton(aCaption);
    r->setObjectName(QLatin1String(aName));
    aLayout->addWidget(r);
    return r;
}

} // namespace

TDBCalcFrameClass TfrmAccountValuesAtRetirement::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("Accounts at Retirement");
        c.Descrip = QStringLiteral("View the retirement account values at retirement.");
        c.PageOrder = 90;
        c.ImageBase = QStringLiteral("OVERVIEW");
        c.GetShowPage = [](TClientSpouse, TPensionActionState, const TRetireCalcs& aCalcs) {
            return AccountValuesShowPage(aCalcs);
        };
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmAccountValuesAtRetirement(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmAccountValuesAtRetirement::TfrmAccountValuesAtRetirement(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                             TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs), FValues(std::make_unique<TAccountValuesChart>())
{
    setObjectName(ClassName());
    FLoading = true;
    QWidget* panel = CreateDockPanel(QStringLiteral("dpnlGridOptions"), QStringLiteral("Chart Options"));
    auto* pl = new QVBoxLayout(panel);
    auto* type = new QGroupBox(QStringLiteral("Chart Type"), panel);
    auto* tl = new QVBoxLayout(type);
    FrbBar = AVRRadio(tl, "rbBarChart", QStringLiteral("Bar Chart"));
    FrbPie = AVRRadio(tl, "rbPieChart", QStringLiteral("Pie Chart"));
    pl->addWidget(type);
    auto* opts = new QGroupBox(QStringLiteral("Chart Options"), panel);
    auto* ol = new QVBoxLayout(opts);
    FchkView3D = new QCheckBox(QStringLiteral("View 3-D"), opts);
    FchkView3D->setObjectName(QStringLiteral("chkView3D"));
    FchkEachDiffColor = new QCheckBox(QStringLiteral("View Each Bar a Different Color"), opts);
    FchkEachDiffColor->setObjectName(QStringLiteral("chkEachDiffColor"));
    ol->addWidget(FchkView3D);
    ol->addWidget(FchkEachDiffColor);
    pl->addWidget(opts);
    auto* legend = new QGroupBox(QStringLiteral("Legend Location"), panel);
    auto* ll = new QVBoxLayout(legend);
    // Stored as 0 left, 1 right, 2 top, 3 bottom; shown top first.
    FrbLegend[2] = AVRRadio(ll, "rbLegendTop", QStringLiteral("Top"));
    FrbLegend[0] = AVRRadio(ll, "rbLegendLeft", QStringLiteral("Left"));
    FrbLegend[1] = AVRRadio(ll, "rbLegendRight", QStringLiteral("Right"));
    FrbLegend[3] = AVRRadio(ll, "rbLegendBottom", QStringLiteral("Bottom"));
    pl->addWidget(legend);
    pl->addStretch();
    SidePanels()->SetPanelAutoHide(SidePanels()->Panel(0), true);

    auto* cl = new QVBoxLayout(SidePanels()->Client());
    cl->setContentsMargins(0, 0, 0, 0);
    FChart = new QCustomPlot(SidePanels()->Client());
    FChart->setObjectName(QStringLiteral("chrtAccountValues"));
    cl->addWidget(FChart);
    TChartConfig::ConfigChart(*FChart);
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);

    TMemIniFile& ini = SettingsIni();
    (ini.ReadInteger(AVRSection, QStringLiteral("ChartType"), 0) == 1 ? FrbBar : FrbPie)->setChecked(true);
    FchkView3D->setChecked(ini.ReadBool(AVRSection, QStringLiteral("View3D"), false));
    FchkEachDiffColor->setChecked(ini.ReadBool(AVRSection, QStringLiteral("EachDiffColor"), false));
    FLegendAlign = std::clamp(ini.ReadInteger(AVRSection, QStringLiteral("LegendAlign"), 3), 0, 3);
    FrbLegend[FLegendAlign]->setChecked(true);
    for (QRadioButton* r : {FrbBar, FrbPie})
        connect(r, &QRadioButton::toggled, this, [this](bool aOn) {
            if (aOn && !FLoading && !IsLoadingSettings())
                UpdateDisplay(pasDisplay);
        });
    connect(FchkEachDiffColor, &QCheckBox::toggled, this, [this] {
        if (!FLoading && !IsLoadingSettings())
            UpdateDisplay(pasDisplay);
    });
    for (int i = 0; i < 4; ++i)
        connect(FrbLegend[i], &QRadioButton::toggled, this, [this, i](bool aOn) {
            if (!aOn || FLoading || IsLoadingSettings())
                return;
            FLegendAlign = i;
            ApplyChartOptions();
        });
    ControlArray() = {FchkView3D, FchkEachDiffColor};
    FLoading = false;
}

TfrmAccountValuesAtRetirement::~TfrmAccountValuesAtRetirement()
{
    TMemIniFile& ini = SettingsIni();
    ini.WriteInteger(AVRSection, QStringLiteral("ChartType"), FrbBar->isChecked() ? 1 : 0);
    ini.WriteBool(AVRSection, QStringLiteral("View3D"), FchkView3D->isChecked());
    ini.WriteBool(AVRSection, QStringLiteral("EachDiffColor"), FchkEachDiffColor->isChecked());
    ini.WriteInteger(AVRSection, QStringLiteral("LegendAlign"), FLegendAlign);
}

TRetireSavingsSolutionSet TfrmAccountValuesAtRetirement::GetConfigurableControls(bool)
{
    return {cvRetireAge};
}

void TfrmAccountValuesAtRetirement::ApplyChartOptions()
{
    GapChartLegendAlign(*FChart, FLegendAlign);
    FChart->replot();
}

void TfrmAccountValuesAtRetirement::UpdateDisplay(TPensionActionState aState)
{
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FchkEachDiffColor->setEnabled(FrbBar->isChecked());
    const bool bars = FrbBar->isChecked();
    *FValues = BuildAccountValuesAtRetirement(RetireCalcs(), !bars || FchkEachDiffColor->isChecked());
    FChart->clearPlottables();
    FChart->clearItems();
    GapChartTitles(*FChart, FValues->Title, FValues->SubTitle, QString());
    if (bars)
        GapChartBars(*FChart, FValues->Points, false);
    else
        GapChartPie(*FChart, FValues->Points, true);
    ApplyChartOptions();
    SetDirty(false);
}

void TfrmAccountValuesAtRetirement::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    TChartConfig::ConfigureChartColors(cctDisplay, *FChart);
    FChart->replot();
}

bool TfrmAccountValuesAtRetirement::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    if (aName.compare(CalcReportPageName(), Qt::CaseInsensitive) != 0)
        return false;
    UpdateDisplay(pasPrinting);
    GapChartToPicture(*FChart, aSize, aPicture);
    return true;
}

void TfrmAccountValuesAtRetirement::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    GapAddPagePictures(FPictures, QStringLiteral("plGapAccountValues"), QStringList{CalcReportPageName()}, QSize(672, 403), [this](const QString& aName, const QSize& aSize, QPicture& aPicture) { return GetReportGraphic(aName, aSize, aPicture); }, aPipelines);
}

void TfrmAccountValuesAtRetirement::GetCapture(TCaptureList& aList)
{
    aList.append({FChart, QStringLiteral("Accounts at Retirement")});
}
