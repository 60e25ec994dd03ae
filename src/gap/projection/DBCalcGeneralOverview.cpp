#include "gap/projection/DBCalcGeneralOverview.h"

#include "gap/projection/GapPagePictures.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "gap/projection/ChartPercentOfIncome.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/trace/TraceLogger.h"
#include "ui/foundation/ColorRoutines.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

QLabel* GOLabel(const QString& aText, bool aBold, Qt::Alignment aAlign = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(aText);
    l->setAlignment(aAlign);
    if (aBold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

} // namespace

TDBCalcFrameClass TfrmDBCalcGeneralOverview::ClassInfo()
{
    static const TDBCalcFrameClassInfo info = [] {
        TDBCalcFrameClassInfo c;
        c.ClassName = ClassName();
        c.PageName = QStringLiteral("General Overview");
        c.Descrip = QStringLiteral("Provides a general overview of the potential income needed the first year of retirement "
                                   "and the average income needed for all of retirement.");
        c.PageOrder = 20;
        c.ImageBase = QStringLiteral("THERMOMETER");
        c.Create = [](QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData, TRetireCalcs& aCalcs) -> TfrmDBCalcBaseFrame* {
            return new TfrmDBCalcGeneralOverview(ClassInfo(), aOwner, aAdvanced, aPenData, aCalcs);
        };
        return c;
    }();
    return &info;
}

TfrmDBCalcGeneralOverview::TfrmDBCalcGeneralOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced,
                                                     TdmFedPenData* aPenData, TRetireCalcs& aCalcs)
    : TfrmDBCalcBaseFrame(aClass, aOwner, aAdvanced, aPenData, aCalcs)
{
    setObjectName(ClassName());
    FLoading = true;
    QWidget* options = CreateDockPanel(QStringLiteral("dpnlDisplayOptions"), QStringLiteral("Shortfall Config"));
    auto* ol = new QVBoxLayout(options);
    ol->addWidget(new QLabel(QStringLiteral("Shortfall Value in Chart")));
    FicbShortfallValue = new QComboBox(options);
    FicbShortfallValue->setObjectName(QStringLiteral("icbShortfallValue"));
    FicbShortfallValue->addItem(QStringLiteral("Percent Funded"), int(gscmPercentFunded));
    FicbShortfallValue->addItem(QStringLiteral("Funding Available"), int(gscmFundingAvailable));
    ol->addWidget(FicbShortfallValue);
    auto* explain = new QLabel(QStringLiteral("<b>Percent Funded</b> is the total income provided in retirement divided by "
                                              "the total income needed.<br><br><b>Funding Available</b> is the percent of "
                                              "the income needed that the current scenario would provide."),
                               options);
    explain->setWordWrap(true);
    ol->addWidget(explain);
    ol->addStretch();
    for (int i = 0; i < SidePanels()->PanelCount(); ++i)
        SidePanels()->SetPanelAutoHide(SidePanels()->Panel(i), true);
    const int stored = Config().Get<TPensionConfig>().ShortfallCalcMethod;
    FicbShortfallValue->setCurrentIndex(stored == gscmFundingAvailable ? 1 : 0);
    connect(FicbShortfallValue, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        if (FLoading)
            return;
        Config().Get<TPensionConfig>().ShortfallCalcMethod = aIndex == 1 ? gscmFundingAvailable : gscmPercentFunded;
        UpdatePercentChart();
    });

    QWidget* client = SidePanels()->Client();
    auto* cl = new QHBoxLayout(client);
    auto* scroll = new QScrollArea(client);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    FValuesWidget = new QWidget;
    FValuesWidget->setObjectName(QStringLiteral("lcValues"));
    FGrid = new QGridLayout(FValuesWidget);
    FGrid->setHorizontalSpacing(16);
    scroll->setWidget(FValuesWidget);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cl->addWidget(scroll, 3);

    auto* right = new QWidget(client);
    auto* rl = new QVBoxLayout(right);
    rl->setContentsMargins(0, 0, 0, 0);
    FIncomeShortfall = new TChartPercentOfIncome(right);
    FIncomeShortfall->setObjectName(QStringLiteral("FIncomeShortfall"));
    FIncomeShortfall->SetShowBarBorder(false);
    FIncomeShortfall->SetFooterPosition(cfpBottomRight);
    FChartError = new QLabel(right);
    FChartError->setObjectName(QStringLiteral("lblChartError"));
    FChartError->setWordWrap(true);
    FChartError->setAlignment(Qt::AlignCenter);
    QFont big = FChartError->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    FChartError->setFont(big);
    FChartError->hide();
    rl->addWidget(FIncomeShortfall, 1);
    rl->addWidget(FChartError, 1);
    cl->addWidget(right, 2);
    FLoading = false;
}

TfrmDBCalcGeneralOverview::~TfrmDBCalcGeneralOverview() = default;

TRetireSavingsSolutionSet TfrmDBCalcGeneralOverview::GetConfigurableControls(bool)
{
    return {cvDBOption, cvDCAccumROR, cvDCPayoutROR, cvRetireAge, cvRetireIncomeNeeded, cvLifeExpect,
            cvInflation, cvAddSavingsPreRetireROR, cvAddSavingsRetireROR};
}

int TfrmDBCalcGeneralOverview::MonthsToWait() const
{
    return PenData() ? PenData()->MonthsToWait() : 0;
}

void TfrmDBCalcGeneralOverview::AddHeading(const QString& aText)
{
    FGrid->addWidget(GOLabel(aText, true), FRow++, 0, 1, 3);
}

void TfrmDBCalcGeneralOverview::AddRow(const TGeneralOverviewRow& aRow, int aColumns)
{
    if (aRow.Heading) {
        QLabel* h = GOLabel(aRow.Caption, true);
        h->setWordWrap(true);
        FGrid->addWidget(h, FRow++, 0, 1, 3);
        return;
    }
    QLabel* caption = GOLabel((aRow.Indent ? QStringLiteral("    ") : QString()) + aRow.Caption, aRow.Bold);
    caption->setObjectName(QStringLiteral("caption"));
    caption->setWordWrap(true);
    FGrid->addWidget(caption, FRow, 0);
    const QString plus = aRow.Plus ? QStringLiteral("+ ") : QString();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    if (aColumns == 2) {
        QLabel* v1 = GOLabel(plus + aRow.Value1, aRow.Bold, right);
        v1->setObjectName(QStringLiteral("value1"));
        FGrid->addWidget(v1, FRow, 1);
    }
    QLabel* v2 = GOLabel((aColumns == 2 ? plus : QString()) + aRow.Value2, aRow.Bold, right);
    v2->setObjectName(QStringLiteral("value2"));
    FGrid->addWidget(v2, FRow, 2);
    ++FRow;
    if (aRow.Plus && aColumns == 2) {
        for (int c = 1; c <= 2; ++c) {
            auto* line = new QFrame;
            line->setFrameShape(QFrame::HLine);
            line->setFixedWidth(60);
            FGrid->addWidget(line, FRow, c, Qt::AlignRight);
        }
        ++FRow;
    }
}

void TfrmDBCalcGeneralOverview::FillRows(const TGeneralOverviewValues& aValues)
{
    while (QLayoutItem* item = FGrid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    FRow = 0;
    // The column heads wrap so both value columns stay in view beside the captions.
    for (int c = 1; c <= 2; ++c) {
        QLabel* head = GOLabel(c == 1 ? QStringLiteral("First Calendar Year of Retirement")
                                      : QStringLiteral("Average for All of Retirement"),
                               true, Qt::AlignRight | Qt::AlignBottom);
        head->setWordWrap(true);
        head->setFixedWidth(130);
        FGrid->addWidget(head, FRow, c);
    }
    ++FRow;
    AddHeading(QStringLiteral("Estimated Monthly Income Needs"));
    for (const TGeneralOverviewRow& r : aValues.Needs)
        AddRow(r, 2);
    AddHeading(QStringLiteral("Sources of Income"));
    for (const TGeneralOverviewRow& r : aValues.Incomes)
        AddRow(r, 2);
    AddRow({QStringLiteral("Average Monthly Shortfall"), aValues.ShortfallFirstYear, aValues.ShortfallAllYears, false, false, true}, 2);
    AddHeading(QStringLiteral("Shortfall Solutions"));
    for (const TGeneralOverviewRow& r : aValues.Solutions)
        AddRow(r, 1);
    for (const TGeneralOverviewRow& r : aValues.FullyFunded)
        AddRow(r, 1);
    if (!aValues.Notes.isEmpty()) {
        FGrid->addWidget(GOLabel(aValues.Notes.size() == 1 ? QStringLiteral("Note:") : QStringLiteral("Notes:"), true), FRow, 0,
                         Qt::AlignTop);
        QLabel* notes = GOLabel(aValues.Notes.join(QLatin1Char('\n')), false);
        notes->setObjectName(QStringLiteral("lblNotes"));
        notes->setWordWrap(true);
        FGrid->addWidget(notes, FRow++, 1, 1, 2);
    }
    FGrid->setRowStretch(FRow, 1);
    FGrid->setColumnStretch(0, 1);
}

void TfrmDBCalcGeneralOverview::UpdateDisplay(TPensionActionState aState)
{
    TraceLogger().Send(ClassName() + QStringLiteral(".UpdateDisplay"), QString());
    TfrmDBCalcBaseFrame::UpdateDisplay(aState);
    FdmGeneralOverview.Clear();
    const bool report = aState == pasPrinting;
    const auto name = [this](TClientSpouse aCS) { return GetPersonFirstName(aCS); };
    // The report uses the client's solutions whoever the screen works with.
    TGeneralOverviewValues v = BuildGeneralOverview(RetireCalcs(), report ? csClient : WorkingWith(), MonthsToWait(), name,
                                                    &FdmGeneralOverview);
    // A print leaves the rows on screen as they are; only the screen's own update rebuilds them.
    if (!report || FValues.Needs.empty()) {
        FValues = v;
        FillRows(FValues);
    }
    if (report)
        FdmGeneralOverview.BeforePrint();
    SetDirty(false);
    UpdatePercentChart();
}

void TfrmDBCalcGeneralOverview::UpdatePercentChart()
{
    const TGeneralOverviewPercent p = GeneralOverviewPercent(RetireCalcs(), Config().Get<TPensionConfig>().ShortfallCalcMethod);
    if (p.Error) {
        FIncomeShortfall->hide();
        FChartError->setText(p.ErrorText);
        FChartError->show();
        return;
    }
    FChartError->hide();
    FIncomeShortfall->show();
    TGapChartConfig& colors = GetGapChartConfig();
    FIncomeShortfall->SetIncomeColor(ToQColor(colors.SeriesColor(gskGroupedIncome)));
    FIncomeShortfall->SetShortfallColor(ToQColor(colors.SeriesColor(gskShortfall)));
    FIncomeShortfall->SetHeader(p.Header);
    FIncomeShortfall->SetFooter(p.Footer);
    FIncomeShortfall->SetTargetCaption(p.TargetCaption);
    FIncomeShortfall->SetPercent(p.Percent);
}

void TfrmDBCalcGeneralOverview::SkinChanged()
{
    TfrmDBCalcBaseFrame::SkinChanged();
    FIncomeShortfall->update();
}

bool TfrmDBCalcGeneralOverview::GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture)
{
    if (aName.compare(CalcReportPageName(), Qt::CaseInsensitive) != 0)
        return false;
    // Printed at its own size, then the screen's scaling again.
    FIncomeShortfall->SetAllowScaling(false);
    FIncomeShortfall->CreateMetafile(QRect(QPoint(0, 0), aSize), aPicture);
    FIncomeShortfall->SetAllowScaling(true);
    FIncomeShortfall->SetShowTopLine(false);
    FIncomeShortfall->SetShowBottomLine(false);
    FIncomeShortfall->update();
    return true;
}

QString TfrmDBCalcGeneralOverview::CellText(const QString& aCaption, int aColumn) const
{
    for (int r = 0; r < FGrid->rowCount(); ++r) {
        QLayoutItem* c = FGrid->itemAtPosition(r, 0);
        auto* l = c ? qobject_cast<QLabel*>(c->widget()) : nullptr;
        if (!l || l->text().trimmed() != aCaption)
            continue;
        QLayoutItem* v = FGrid->itemAtPosition(r, aColumn);
        auto* vl = v ? qobject_cast<QLabel*>(v->widget()) : nullptr;
        return vl ? vl->text() : QString();
    }
    return {};
}

void TfrmDBCalcGeneralOverview::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks&)
{
    FdmGeneralOverview.BeforePrint();
    FdmGeneralOverview.AddPipelines(aPipelines);
    GapAddPagePictures(FPictures, QStringLiteral("plGapGeneralValues"), QStringList{CalcReportPageName()}, QSize(250, 400),
                       [this](const QString& aName, const QSize& aSize, QPicture& aPicture) { return GetReportGraphic(aName, aSize, aPicture); }, aPipelines);
}

void TfrmDBCalcGeneralOverview::GetCapture(TCaptureList& aList)
{
    aList.append({this, QStringLiteral("General Overview")});
}
