#include "calculators/roth_conversion/RothConversionForm.h"

#include "calculators/roth_conversion/RothGridData.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/ZARQSidePanels.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStyle>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/roth_conversion/RothCalcsDM.h"
#include "calculators/roth_conversion/RothConversionCalc.h"
#include "calculators/roth_conversion/RothConversionData.h"
#include "calculators/roth_conversion/RothOverviewReport.h"
#include "calculators/roth_conversion/RothTaxTables.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/report/ReportGraphics.h"
#include "platform/report/ReportPipeline.h"
#include "ui/foundation/ChartRoutines.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ReportCatalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <qcustomplot.h>

#include <cmath>

namespace {

constexpr int ChangeDelayMs = 25;
constexpr int SliderDelayMs = 100;


// A caption over a slider with its percent box beside it.
QWidget* SliderGroup(QWidget* aParent, const QString& aCaption, const char* aName, int aMax, QSlider*& aSlider,
                     QDoubleSpinBox*& aBox)
{
    auto* w = new QWidget(aParent);
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(0, 2, 0, 2);
    v->addWidget(new QLabel(aCaption, w));
    auto* h = new QHBoxLayout;
    aSlider = new QSlider(Qt::Horizontal, w);
    aSlider->setObjectName(QStringLiteral("tb%1").arg(QLatin1String(aName)));
    aSlider->setRange(0, aMax);
    aSlider->setTickPosition(QSlider::NoTicks);
    aSlider->setFocusPolicy(Qt::NoFocus);
    aBox = CalcNumberEditor(w, QStringLiteral("edt%1").arg(QLatin1String(aName)).toLatin1().constData(), aMax, 2,
                            QStringLiteral(" %"));
    aBox->setMaximumWidth(90);
    h->addWidget(aSlider, 1);
    h->addWidget(aBox);
    v->addLayout(h);
    return w;
}

// A wrapped caption that asks its form for no height-for-width: a form with
// such a row and hidden rows lays out from stale row slots, so a row shown
// again could get no height. Its hint is sized for its own wrap width, and
// the label column is at least that wide, so the lines still fit.
class TRowCaption : public QLabel
{
public:
    using QLabel::QLabel;
    bool hasHeightForWidth() const override { return false; }
};

QWidget* Row(QFormLayout* aForm, QWidget* aParent, const QString& aCaption, QWidget* aEditor)
{
    auto* label = new TRowCaption(aCaption, aParent);
    label->setMinimumWidth(150);
    label->setWordWrap(true);
    aForm->addRow(label, aEditor);
    // The editor's row hides with its label.
    aEditor->setProperty("rowLabel", QVariant::fromValue<QObject*>(label));
    return aEditor;
}

void ShowRow(QWidget* aEditor, bool aVisible)
{
    aEditor->setVisible(aVisible);
    if (auto* label = qobject_cast<QWidget*>(aEditor->property("rowLabel").value<QObject*>()))
        label->setVisible(aVisible);
}

// The text broken into lines that fit aWidth pixels in aFont; the tree's
// rows grow with their lines.
QString WrapText(const QString& aText, const QFont& aFont, int aWidth)
{
    const QFontMetrics fm(aFont);
    QStringList lines;
    QString line;
    for (const QString& word : aText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString next = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (!line.isEmpty() && fm.horizontalAdvance(next) > aWidth) {
            lines << line;
            line = word;
        } else
            line = next;
    }
    if (!line.isEmpty())
        lines << line;
    return lines.join(QLatin1Char('\n'));
}

// Columns as wide as their contents and captions, each band wide enough for its own caption.
void FitBandWidths(TBandedGridView& aGrid)
{
    QHeaderView* h = aGrid.View()->header();
    h->setSectionResizeMode(QHeaderView::Interactive);
    QFont bold = h->font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    const QAbstractItemModel* m = aGrid.Model();
    for (int c = 0; c < m->columnCount(); ++c)
        h->resizeSection(c, std::max(static_cast<QAbstractItemView*>(aGrid.View())->sizeHintForColumn(c),
                                     fm.horizontalAdvance(m->headerData(c, Qt::Horizontal).toString())) + 16);
    for (int b = 0; b < aGrid.BandCount(); ++b) {
        QList<int> columns;
        int width = 0;
        for (int c : aGrid.VisibleColumns())
            if (aGrid.ColumnInBand(c, b)) {
                columns << c;
                width += h->sectionSize(c);
            }
        const int need = fm.horizontalAdvance(aGrid.BandCaption(b)) + 20;
        if (columns.isEmpty() || width >= need)
            continue;
        const int extra = (need - width + columns.size() - 1) / int(columns.size());
        for (int c : columns)
            h->resizeSection(c, h->sectionSize(c) + extra);
    }
}

} // namespace

// The pictures and icons live in this library's resources, which a static
// library must register before first use.
static void InitRothResources()
{
    static bool done = false;
    if (!done) {
        Q_INIT_RESOURCE(roth_conversion);
        done = true;
    }
}

TfrmRothConversion::TfrmRothConversion(QWidget* aOwner)
    : QWidget(aOwner), FCalcs(std::make_unique<TRothAnlaysisCalc>()), FStoryBoard(std::make_unique<TRothOverviewReport>()),
      FConfig(RothConversionSetup())
{
    InitRothResources();
    setObjectName(QStringLiteral("TfrmRothConversion"));
    FdmCalcs = std::make_unique<TdmRothCalcs>(*FCalcs, FConfig);
    FdsGrid = std::make_unique<TConvertGridData>();
    FOverviewDS = std::make_unique<TRothOverviewData>(*FCalcs);
    FStoryBoard->Images.IraPig = QImage(QStringLiteral(":/roth_conversion/ROTHCONV_PIGGOLD.png"));
    FStoryBoard->Images.RothPig = QImage(QStringLiteral(":/roth_conversion/ROTHCONV_PIGGREEN.png"));
    FStoryBoard->Images.MoneyBag = QImage(QStringLiteral(":/roth_conversion/ROTHCONV_MONEYBAG.png"));
    FStoryBoard->Font = font();

    // Single-shot timers: a burst of changes leads to one recalculation.
    FChangeTimer = new QTimer(this);
    FChangeTimer->setSingleShot(true);
    FChangeTimer->setInterval(ChangeDelayMs);
    connect(FChangeTimer, &QTimer::timeout, this, [this] { Recalculate(); });
    FSliderTimer = new QTimer(this);
    FSliderTimer->setSingleShot(true);
    FSliderTimer->setInterval(SliderDelayMs);
    connect(FSliderTimer, &QTimer::timeout, this, [this] {
        FDataChanged = true;
        Recalculate();
    });
    BuildLayout();
    FillQuestions();
}

TfrmRothConversion::~TfrmRothConversion() = default;

void TfrmRothConversion::BuildLayout()
{
    // A docking site fills the page; the option panels sit at its right edge.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    dsRothConversion = new TZARQSidePanels(this);
    dsRothConversion->setObjectName(QStringLiteral("dsRothConversion"));
    page->addWidget(dsRothConversion);
    auto* root = new QHBoxLayout(dsRothConversion->Client());
    root->setContentsMargins(4, 4, 4, 4);

    auto* scroll = new QScrollArea(dsRothConversion->Client());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inputs = new QWidget(scroll);
    inputs->setObjectName(QStringLiteral("lgDataEntry"));
    auto* iv = new QVBoxLayout(inputs);
    scroll->setWidget(inputs);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setMinimumWidth(440);
    scroll->setMaximumWidth(460);

    auto group = [&](const QString& aCaption) {
        auto* g = new QGroupBox(aCaption, inputs);
        iv->addWidget(g);
        auto* f = new QFormLayout(g);
        f->setRowWrapPolicy(QFormLayout::DontWrapRows);
        return std::pair{g, f};
    };

    auto [gPersonal, fPersonal] = group(QStringLiteral("Personal"));
    edtDOB = CalcDateEditor(gPersonal, "edtDOB", 110, 0);
    Row(fPersonal, gPersonal, QStringLiteral("Client's Date of Birth"), edtDOB);

    auto [gAccount, fAccount] = group(QStringLiteral("Account Information"));
    edtActValue = CalcMoneyEditor(gAccount, "edtActValue", 9999999, 0);
    Row(fAccount, gAccount, QStringLiteral("Amount for Roth Conversion"), edtActValue);
    edtNonDeduct = CalcMoneyEditor(gAccount, "edtNonDeduct", 9999999, 0);
    Row(fAccount, gAccount, QStringLiteral("Non-Deductible IRA balance"), edtNonDeduct);
    edtGrowthYears = CalcWholeEditor(gAccount, "edtGrowthYears", 1, 99);
    Row(fAccount, gAccount, QStringLiteral("Number of Years Until Distribution"), edtGrowthYears);
    edtRothBonus = CalcNumberEditor(gAccount, "edtRothBonus", 50, 1, QStringLiteral(" %"));
    FRowBonus = Row(fAccount, gAccount, QStringLiteral("Roth Conversion Bonus"), edtRothBonus);
    cbPeriod = new QComboBox(gAccount);
    cbPeriod->setObjectName(QStringLiteral("cbPeriod"));
    for (int i = rctpSingle; i <= rctpAnnualAmt; ++i)
        cbPeriod->addItem(RothConversionTimePeriodCaption(static_cast<TRothConversionTimePeriod>(i)), i);
    Row(fAccount, gAccount, QStringLiteral("Conversion Time Period"), cbPeriod);
    edtConvertYears = CalcWholeEditor(gAccount, "edtConvertYears", 1, 99);
    FRowConvertYears = Row(fAccount, gAccount, QStringLiteral("Number of Years to Convert"), edtConvertYears);
    edtConvertValue = CalcMoneyEditor(gAccount, "edtConvertValue", 999999, 0);
    FRowConvertValue = Row(fAccount, gAccount, QStringLiteral("Annual Amount to Convert"), edtConvertValue);

    auto [gTax, fTax] = group(QStringLiteral("Federal and State Marginal Tax Bracket"));
    cbTaxesPaidBy = new QComboBox(gTax);
    cbTaxesPaidBy->setObjectName(QStringLiteral("cbTaxesPaidBy"));
    for (int i = rctpbNonQualified; i <= rctpbIRADist; ++i)
        cbTaxesPaidBy->addItem(RothConversionTaxesPaidByCaption(static_cast<TRothConversionTaxesPaidBy>(i)), i);
    FRowTaxesPaidBy = Row(fTax, gTax, QStringLiteral("Taxes Paid By"), cbTaxesPaidBy);
    chkNoPenalty = CalcCheckBox(gTax, "chkNoPenalty",
                                QStringLiteral("Account Owner is at Least 59\u00BD at Conversion and\nis not Subject to "
                                               "a 10% Penalty."));
    fTax->addRow(chkNoPenalty);
    chkKnownAGI = CalcCheckBox(gTax, "chkKnownAGI",
                               QStringLiteral("Client's Federal Adjusted Gross Income (AGI)\nfor Tax Year is Known"));
    fTax->addRow(chkKnownAGI);
    cbFedTaxTable = new QComboBox(gTax);
    cbFedTaxTable->setObjectName(QStringLiteral("cbFedTaxTable"));
    for (const TRothFedTaxTable* t : RothFedTaxTables().SortedNewestFirst())
        cbFedTaxTable->addItem(t->Descrip, t->ID);
    FRowFedTable = Row(fTax, gTax, QStringLiteral("Federal Tax Table"), cbFedTaxTable);
    edtTierCOLA = CalcNumberEditor(gTax, "edtTierCOLA", 12, 2, QStringLiteral(" %"));
    FRowTierCOLA = Row(fTax, gTax, QStringLiteral("Annual Increase in Tax Table"), edtTierCOLA);
    edtAGI = CalcMoneyEditor(gTax, "edtAGI", 9999999, 2);
    FRowAGI = Row(fTax, gTax, QStringLiteral("Current Calendar Years Adjusted Gross Income (AGI)"), edtAGI);
    edtAGICOLA = CalcNumberEditor(gTax, "edtAGICOLA", 12, 2, QStringLiteral(" %"));
    FRowAGICOLA = Row(fTax, gTax, QStringLiteral("Annual Increase in AGI"), edtAGICOLA);
    FRowState = SliderGroup(gTax, QStringLiteral("Marginal State Tax Bracket"), "State", 45, tbState, edtState);
    fTax->addRow(FRowState);
    FRowConversion = SliderGroup(gTax, QStringLiteral("Federal and State Tax Bracket for Conversion"), "Conversion", 90,
                                 tbConversion, edtConversion);
    fTax->addRow(FRowConversion);
    fTax->addRow(SliderGroup(gTax, QStringLiteral("Marginal Federal and State Tax Bracket for Distribution"), "Payout",
                             90, tbPayout, edtPayout));

    auto [gROR, fROR] = group(QStringLiteral("Rates of Return"));
    edtIRAROR = CalcNumberEditor(gROR, "edtIRAROR", 12, 2, QStringLiteral(" %"));
    Row(fROR, gROR, QStringLiteral("Qualified Plan Rate of Return"), edtIRAROR);
    edtRothROR = CalcNumberEditor(gROR, "edtRothROR", 12, 2, QStringLiteral(" %"));
    Row(fROR, gROR, QStringLiteral("Roth IRA Rate of Return"), edtRothROR);
    edtNonQualROR = CalcNumberEditor(gROR, "edtNonQualROR", 12, 2, QStringLiteral(" %"));
    FRowNonQualROR = Row(fROR, gROR, QStringLiteral("Non-Qualified After-Tax Rate of Return"), edtNonQualROR);
    iv->addStretch(1);
    root->addWidget(scroll);
    FInputArea = scroll;

    // Results.
    auto* results = new QWidget(dsRothConversion->Client());
    auto* rv = new QVBoxLayout(results);
    rv->setContentsMargins(0, 0, 0, 0);
    lgError = new QGroupBox(results);
    lgError->setObjectName(QStringLiteral("lgError"));
    auto* ev = new QVBoxLayout(lgError);
    auto* errHead = new QLabel(QStringLiteral("Data Entry Error"), lgError);
    QFont hf = errHead->font();
    hf.setBold(true);
    hf.setPointSizeF(hf.pointSizeF() * 1.3);
    errHead->setFont(hf);
    errHead->setAlignment(Qt::AlignCenter);
    lblError = new QLabel(lgError);
    lblError->setObjectName(QStringLiteral("lblError"));
    lblError->setAlignment(Qt::AlignCenter);
    lblError->setWordWrap(true);
    ev->addWidget(errHead);
    ev->addWidget(lblError);
    lgError->hide();
    rv->addWidget(lgError);

    lgCalcs = new QTabWidget(results);
    lgCalcs->setObjectName(QStringLiteral("lgCalcs"));
    auto* compare = new QWidget(lgCalcs);
    auto* cv = new QVBoxLayout(compare);
    chrtCompare = new QCustomPlot(compare);
    chrtCompare->setObjectName(QStringLiteral("chrtCompare"));
    chrtCompare->setMinimumHeight(300);
    cv->addWidget(chrtCompare, 3);
    FOverviewArea = new QWidget(compare);
    auto* ov0 = new QVBoxLayout(FOverviewArea);
    ov0->setContentsMargins(0, 0, 0, 0);
    auto* cmpTitle = new QLabel(QStringLiteral("Comparison of Values"), FOverviewArea);
    cmpTitle->setAlignment(Qt::AlignCenter);
    QFont tf = cmpTitle->font();
    tf.setBold(true);
    cmpTitle->setFont(tf);
    ov0->addWidget(cmpTitle);
    btvOverivewValues = new TBandedGridView(FOverviewArea);
    btvOverivewValues->setObjectName(QStringLiteral("btvOverivewValues"));
    btvOverivewValues->SetModel(FOverviewDS.get());
    btvOverivewValues->AddBand(QString());
    btvOverivewValues->AddBand(QStringLiteral("Current Values"));
    btvOverivewValues->AddBand(QStringLiteral("Future Values"));
    for (int c = 0; c < 5; ++c)
        btvOverivewValues->SetColumnBand(c, c == 0 ? 0 : c <= 2 ? 1 : 2);
    // The footer carries the model's totals of each value column.
    for (int c = 1; c < 5; ++c)
        btvOverivewValues->SetFooterSum(c, [this, c](double) { return FOverviewDS->TotalText(c, FLoading > 0); });
    btvOverivewValues->SetFooterSum(0, [](double) { return QStringLiteral("Total"); });
    btvOverivewValues->View()->header()->setSectionResizeMode(QHeaderView::Stretch);
    btvOverivewValues->View()->setRootIsDecorated(false);
    ov0->addWidget(btvOverivewValues);
    cv->addWidget(FOverviewArea, 0);
    lgCalcs->addTab(compare, QStringLiteral("Comparison"));

    auto* story = new QWidget(lgCalcs);
    auto* sv = new QVBoxLayout(story);
    imgStoryBoard = new QLabel(story);
    imgStoryBoard->setObjectName(QStringLiteral("imgStoryBoard"));
    imgStoryBoard->setAlignment(Qt::AlignCenter);
    imgStoryBoard->setMinimumSize(1, 1);
    imgStoryBoard->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    sv->addWidget(imgStoryBoard, 1);
    lgImageProblem = new QGroupBox(QStringLiteral("Image Cannot be Displayed"), story);
    lgImageProblem->setObjectName(QStringLiteral("lgImageProblem"));
    auto* pv = new QVBoxLayout(lgImageProblem);
    lblNoteHeader = new QLabel(QStringLiteral("Note:"), lgImageProblem);
    lblNoteConvert = new QLabel(
        QStringLiteral("To display the Storyboard the IRA must be fully converted before the distribution occurs."),
        lgImageProblem);
    lblNoteSize = new QLabel(lgImageProblem);
    lblNoteSize->setWordWrap(true);
    lblNoteConvert->setWordWrap(true);
    pv->addWidget(lblNoteHeader);
    pv->addWidget(lblNoteConvert);
    pv->addWidget(lblNoteSize);
    pv->addStretch(1);
    lgImageProblem->hide();
    sv->addWidget(lgImageProblem);
    lgCalcs->addTab(story, QStringLiteral("Story Board"));

    btvYears = new TBandedGridView(lgCalcs);
    btvYears->setObjectName(QStringLiteral("btvYears"));
    btvYears->SetModel(FdsGrid.get());
    // Which future, then which account, over each value.
    const int dateBand = btvYears->AddBand(QString());
    const int nonConverted = btvYears->AddBand(QStringLiteral("Non-Converted Values"));
    const int nonConvIRA = btvYears->AddBand(QStringLiteral("IRA"), nonConverted);
    const int nonConvNQ = btvYears->AddBand(QStringLiteral("Non-Qualified"), nonConverted);
    const int converted = btvYears->AddBand(QStringLiteral("Converted Values"));
    const int convIRA = btvYears->AddBand(QStringLiteral("IRA"), converted);
    const int convOther = btvYears->AddBand(QString(), converted);
    const int bands[TConvertGridData::gcColumnCount] = {dateBand, nonConvIRA, nonConvIRA, nonConvNQ, convIRA,
                                                        convIRA,  convIRA,    convIRA,    convOther, convOther};
    for (int c = 0; c < TConvertGridData::gcColumnCount; ++c)
        btvYears->SetColumnBand(c, bands[c]);
    for (int c : {int(TConvertGridData::gcNonConvIRARMD), int(TConvertGridData::gcConverted),
                  int(TConvertGridData::gcConvTaxation), int(TConvertGridData::gcConvIRARMD)})
        btvYears->SetFooterSum(c, [this](double aSum) {
            return FLoading > 0 ? RothNA : FdsGrid->Money(aSum);
        });
    btvYears->SetFooterSum(TConvertGridData::gcDate, [](double) { return QStringLiteral("Total"); });
    btvYears->View()->setRootIsDecorated(false);
    lgCalcs->addTab(btvYears, QStringLiteral("Grid"));

    trlstQnA = new QTreeWidget(lgCalcs);
    trlstQnA->setObjectName(QStringLiteral("trlstQnA"));
    trlstQnA->setColumnCount(2);
    trlstQnA->setHeaderHidden(true);
    trlstQnA->setWordWrap(true);
    trlstQnA->setColumnWidth(0, 70);
    trlstQnA->setRootIsDecorated(false);
    lgCalcs->addTab(trlstQnA, QStringLiteral("Q&&A"));
    rv->addWidget(lgCalcs, 1);
    root->addWidget(results, 1);

    // The option panels: auto-hidden tabs at the right edge that slide out.
    auto calcContent = [](TZARQSidePanel* aPanel) {
        auto* v = new QVBoxLayout(aPanel->Content());
        v->setContentsMargins(6, 6, 6, 6);
        // Only the hide button: the panels stay at this edge.
        aPanel->CloseButton()->hide();
        return v;
    };
    dpnlCalcOptions = dsRothConversion->AddPanel(QStringLiteral("dpnlCalcOptions"), QStringLiteral("Calculation Options"));
    auto* cov = calcContent(dpnlCalcOptions);
    QWidget* calcOptions = dpnlCalcOptions->Content();
    lcbAllowTaxesPaidByRoth = CalcCheckBox(calcOptions, "lcbAllowTaxesPaidByRoth",
                                           QStringLiteral("Allow Taxes to be Paid IRA Conversion"));
    lcbShowRothConvBonus = CalcCheckBox(calcOptions, "lcbShowRothConvBonus", QStringLiteral("Show Roth Conversion Bonus"));
    lcbAllowFedAGITaxation =
        CalcCheckBox(calcOptions, "lcbAllowFedAGITaxation", QStringLiteral("Allow Federal Taxation using AGI"));
    cov->addWidget(lcbAllowTaxesPaidByRoth);
    cov->addWidget(lcbShowRothConvBonus);
    cov->addWidget(lcbAllowFedAGITaxation);
    cov->addStretch(1);
    dpnlGridOptions = dsRothConversion->AddPanel(QStringLiteral("dpnlGridOptions"), QStringLiteral("Grid Options"));
    auto* gov = calcContent(dpnlGridOptions);
    QWidget* gridOptions = dpnlGridOptions->Content();
    auto* values = new QGroupBox(QStringLiteral("Grid Values"), gridOptions);
    auto* vv = new QVBoxLayout(values);
    rbAnnual = new QRadioButton(QStringLiteral("Annual Values"), values);
    rbMonthly = new QRadioButton(QStringLiteral("Monthly Values"), values);
    rbAnnual->setChecked(true);
    vv->addWidget(rbAnnual);
    vv->addWidget(rbMonthly);
    gov->addWidget(values);
    chkShowFooters = CalcCheckBox(gridOptions, "chkShowFooters", QStringLiteral("Show Footers"));
    chkShowPennies = CalcCheckBox(gridOptions, "chkShowPennies", QStringLiteral("Show Pennies"));
    btnExportGrid = new QPushButton(QStringLiteral("Export Grid"), gridOptions);
    btnExportGrid->setObjectName(QStringLiteral("btnExportGrid"));
    btnCopyGrid = new QPushButton(QStringLiteral("Copy Grid to Clipboard"), gridOptions);
    btnCopyGrid->setObjectName(QStringLiteral("btnCopyGrid"));
    gov->addWidget(chkShowFooters);
    gov->addWidget(chkShowPennies);
    gov->addWidget(btnExportGrid);
    gov->addWidget(btnCopyGrid);
    gov->addStretch(1);
    // Pennies, monthly rows and the grid's files are for checking the figures.
    const bool debug = CmdLine::LogData();
    for (QWidget* w : std::initializer_list<QWidget*>{chkShowPennies, btnExportGrid, btnCopyGrid, rbMonthly})
        w->setVisible(debug);
    for (TZARQSidePanel* panel : {dpnlCalcOptions, dpnlGridOptions}) {
        panel->setMinimumWidth(panel->Content()->sizeHint().width() + 12);
        dsRothConversion->SetPanelAutoHide(panel, true);
    }

    btnFullView = new QToolButton(this);
    btnFullView->setObjectName(QStringLiteral("btnFullView"));
    btnFullView->setAutoRaise(true);
    btnFullView->setFocusPolicy(Qt::NoFocus);
    btnFullView->setIconSize(QSize(28, 28));
    btnFullView->hide();
    connect(btnFullView, &QToolButton::clicked, this, [this] { SetFullView(!FFullView); });

    // Change handling.
    for (QDoubleSpinBox* e : {edtActValue, edtNonDeduct, edtRothBonus, edtConvertValue, edtTierCOLA, edtAGI, edtAGICOLA,
                              edtIRAROR, edtRothROR, edtNonQualROR})
        connect(e, &QDoubleSpinBox::valueChanged, this, [this] { FlagDataChange(); });
    connect(edtConvertYears, &QSpinBox::valueChanged, this, [this] { FlagDataChange(); });
    connect(edtDOB, &QDateEdit::dateChanged, this, [this] {
        if (FLoading > 0)
            return;
        if (OnDOBChanged)
            OnDOBChanged();
        FlagDataChange();
    });
    connect(edtGrowthYears, &QSpinBox::valueChanged, this, [this] {
        if (FLoading > 0)
            return;
        UpdateVisibility();
        FlagDataChange();
    });
    for (QComboBox* c : {cbPeriod, cbTaxesPaidBy, cbFedTaxTable})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (FLoading > 0)
                return;
            UpdateVisibility();
            FlagDataChange();
        });
    for (QCheckBox* c : {chkNoPenalty, chkKnownAGI})
        connect(c, &QCheckBox::clicked, this, [this] {
            if (FLoading > 0)
                return;
            UpdateVisibility();
            FlagDataChange();
        });
    for (auto [slider, box] : {std::pair{tbState, edtState}, std::pair{tbConversion, edtConversion},
                               std::pair{tbPayout, edtPayout}}) {
        connect(slider, &QSlider::valueChanged, this, [this, s = slider, b = box] { SliderMoved(s, b); });
        connect(box, &QDoubleSpinBox::valueChanged, this, [this, s = slider, b = box] { BoxLeft(s, b); });
    }
    for (QCheckBox* c : {lcbAllowTaxesPaidByRoth, lcbShowRothConvBonus, lcbAllowFedAGITaxation})
        connect(c, &QCheckBox::toggled, this, [this] { OptionsChanged(); });
    connect(rbMonthly, &QRadioButton::toggled, this, [this] {
        if (FLoading == 0)
            UpdateGrid();
    });
    for (QCheckBox* c : {chkShowFooters, chkShowPennies})
        connect(c, &QCheckBox::toggled, this, [this] {
            if (FLoading == 0)
                UpdateGrid();
        });
    connect(btnExportGrid, &QPushButton::clicked, this, [this] { ExportGrid(); });
    connect(btnCopyGrid, &QPushButton::clicked, this, [this] { CopyGridToClipboard(); });
    connect(lgCalcs, &QTabWidget::currentChanged, this, [this](int aIndex) {
        if (aIndex == 1)
            RefreshStoryBoard();
    });
}

void TfrmRothConversion::FillQuestions()
{
    trlstQnA->clear();
    const auto qa = RothQuestions(FCalcs->RMDStartAge());
    QFont bold(QStringLiteral("Tahoma"));
    bold.setPixelSize(15);
    bold.setBold(true);
    QFont plain(QStringLiteral("Tahoma"));
    plain.setPixelSize(13);
    for (std::size_t i = 0; i < qa.size(); ++i) {
        auto* q = new QTreeWidgetItem(trlstQnA, {QStringLiteral("#%1").arg(i + 1), qa[i].Question});
        q->setFont(0, bold);
        q->setFont(1, bold);
        auto* a = new QTreeWidgetItem(q, {QString(), WrapText(qa[i].Answer, plain, 640)});
        a->setFont(1, plain);
        q->setExpanded(true);
    }
    trlstQnA->setColumnWidth(1, 503);
}

void TfrmRothConversion::AfterCreate()
{
    FLoading = 0;
    lcbAllowTaxesPaidByRoth->blockSignals(true);
    lcbShowRothConvBonus->blockSignals(true);
    lcbAllowFedAGITaxation->blockSignals(true);
    lcbAllowTaxesPaidByRoth->setChecked(FConfig.ShowTaxesPaidBy);
    lcbShowRothConvBonus->setChecked(FConfig.ShowConvertBonus);
    lcbAllowFedAGITaxation->setChecked(FConfig.AllowFedAGITaxation);
    lcbAllowTaxesPaidByRoth->blockSignals(false);
    lcbShowRothConvBonus->blockSignals(false);
    lcbAllowFedAGITaxation->blockSignals(false);
    UpdateVisibility();
    Recalculate();
}

void TfrmRothConversion::LoadValues(const TMemIniFile& aIF)
{
    ++FLoading;
    const int firstTable = cbFedTaxTable->count() > 0 ? cbFedTaxTable->itemData(0).toInt() : 0;
    TRothConversionInputs in;
    in.LoadValues(aIF, TRothConversionInputs::Defaults(firstTable));
    edtActValue->setValue(in.ActValue);
    edtNonDeduct->setValue(in.NonDeduct);
    edtGrowthYears->setValue(in.GrowthYears);
    edtRothBonus->setValue(in.RothBonus);
    cbPeriod->setCurrentIndex(std::max(0, cbPeriod->findData(in.Method)));
    edtConvertYears->setValue(in.NumYears);
    edtConvertValue->setValue(in.AnnualAmount);
    edtIRAROR->setValue(in.IRAROR);
    edtRothROR->setValue(in.RothROR);
    edtNonQualROR->setValue(in.NonQualROR);
    cbTaxesPaidBy->setCurrentIndex(std::max(0, cbTaxesPaidBy->findData(in.PayTaxWithDist)));
    chkNoPenalty->setChecked(in.NoPenalty);
    chkKnownAGI->setChecked(in.KnownAGI);
    cbFedTaxTable->setCurrentIndex(std::max(0, cbFedTaxTable->findData(in.FedTaxTableID)));
    edtTierCOLA->setValue(in.TierCOLA);
    edtAGI->setValue(in.AGI);
    edtAGICOLA->setValue(in.AGICOLA);
    tbState->setValue(in.StateTaxBracket);
    tbConversion->setValue(in.ConversionBracket);
    tbPayout->setValue(in.PayoutTaxRate);
    edtState->setValue(in.StateTaxBracket);
    edtConversion->setValue(in.ConversionBracket);
    edtPayout->setValue(in.PayoutTaxRate);
    FSliderTimer->stop();
    FChangeTimer->stop();
    --FLoading;
    FDataChanged = false;
    lgCalcs->setCurrentIndex(0);
    UpdateVisibility();
    Recalculate();
}

void TfrmRothConversion::SaveValues(TMemIniFile& aIF)
{
    TRothConversionInputs in;
    in.ActValue = edtActValue->value();
    in.NonDeduct = edtNonDeduct->value();
    in.GrowthYears = edtGrowthYears->value();
    in.RothBonus = edtRothBonus->value();
    in.Method = cbPeriod->currentData().toInt();
    in.NumYears = edtConvertYears->value();
    in.AnnualAmount = edtConvertValue->value();
    in.IRAROR = edtIRAROR->value();
    in.RothROR = edtRothROR->value();
    in.NonQualROR = edtNonQualROR->value();
    in.PayTaxWithDist = cbTaxesPaidBy->currentData().toInt();
    in.NoPenalty = chkNoPenalty->isChecked();
    in.KnownAGI = chkKnownAGI->isChecked();
    in.FedTaxTableID = cbFedTaxTable->currentData().toInt();
    in.TierCOLA = edtTierCOLA->value();
    in.SetAGI(edtAGI->value());
    in.AGICOLA = edtAGICOLA->value();
    in.StateTaxBracket = tbState->value();
    in.ConversionBracket = tbConversion->value();
    in.PayoutTaxRate = tbPayout->value();
    in.SaveValues(aIF);
    FDataChanged = false;
}

TDateTime TfrmRothConversion::DOB() const
{
    if (!edtDOB->date().isValid())
        edtDOB->setDate(QDate(1980, 1, 1));
    return DateTime::FromQDate(edtDOB->date());
}

void TfrmRothConversion::SetDOB(TDateTime aValue)
{
    if (std::trunc(aValue) == std::trunc(DOB()))
        return;
    ++FLoading;
    edtDOB->setDate(DateTime::ToQDate(aValue));
    --FLoading;
    Recalculate();
}

void TfrmRothConversion::FlagDataChange()
{
    if (FLoading > 0)
        return;
    FDataChanged = true;
    FChangeTimer->start();
}

void TfrmRothConversion::SliderMoved(QSlider* aSlider, QDoubleSpinBox* aBox)
{
    if (std::abs(aBox->value() - aSlider->value()) >= 0.01) {
        const QSignalBlocker block(aBox);
        aBox->setValue(aSlider->value());
    }
    if (FLoading == 0)
        FSliderTimer->start();
}

void TfrmRothConversion::BoxLeft(QSlider* aSlider, QDoubleSpinBox* aBox)
{
    if (std::abs(aBox->value() - aSlider->value()) >= 0.01)
        aSlider->setValue(static_cast<int>(RoundHalfEven(aBox->value())));
    if (FLoading == 0) {
        FDataChanged = true;
        FSliderTimer->stop();
        Recalculate();
    }
}

void TfrmRothConversion::OptionsChanged()
{
    if (FLoading > 0)
        return;
    if (lcbAllowTaxesPaidByRoth->isChecked() == FConfig.ShowTaxesPaidBy &&
        lcbShowRothConvBonus->isChecked() == FConfig.ShowConvertBonus &&
        lcbAllowFedAGITaxation->isChecked() == FConfig.AllowFedAGITaxation)
        return;
    FConfig.ShowTaxesPaidBy = lcbAllowTaxesPaidByRoth->isChecked();
    FConfig.ShowConvertBonus = lcbShowRothConvBonus->isChecked();
    FConfig.AllowFedAGITaxation = lcbAllowFedAGITaxation->isChecked();
    UpdateVisibility();
    Recalculate();
}

int TfrmRothConversion::TaxesPaidBy() const
{
    return FConfig.ShowTaxesPaidBy ? cbTaxesPaidBy->currentData().toInt() : rctpbNonQualified;
}

int TfrmRothConversion::TaxMethod() const
{
    return FConfig.AllowFedAGITaxation && chkKnownAGI->isChecked() ? ratmAGI : ratmAvgTaxRate;
}

void TfrmRothConversion::UpdateVisibility()
{
    ShowRow(FRowBonus, FConfig.ShowConvertBonus);
    const int period = cbPeriod->currentData().toInt();
    ShowRow(FRowConvertYears, period == rctpNumYears);
    ShowRow(FRowConvertValue, period == rctpAnnualAmt);
    ShowRow(FRowTaxesPaidBy, FConfig.ShowTaxesPaidBy);
    chkKnownAGI->setVisible(FConfig.AllowFedAGITaxation);
    const bool agi = TaxMethod() == ratmAGI;
    for (QWidget* w : {FRowFedTable, FRowTierCOLA, FRowAGI, FRowAGICOLA})
        ShowRow(w, agi);
    FRowState->setVisible(agi);
    FRowConversion->setVisible(!agi);
    ShowRow(FRowNonQualROR, TaxesPaidBy() == rctpbNonQualified);
    chkNoPenalty->setVisible(TaxesPaidBy() == rctpbIRADist);
}

void TfrmRothConversion::Recalculate()
{
    if (FLoading > 0)
        return;
    FChangeTimer->stop();
    ++FRecalcCount;
    TRothAnlaysisCalc& c = *FCalcs;
    c.SetDOB(DOB());
    c.SetIRABalance(Currency(edtActValue->value()));
    c.SetNonDeductibleBalance(Currency(edtNonDeduct->value()));
    c.GrowthYears = edtGrowthYears->value();
    c.ShowConvertBonus = FConfig.ShowConvertBonus;
    c.RothBonus = edtRothBonus->value();
    c.IRAROR = edtIRAROR->value();
    c.RothROR = edtRothROR->value();
    c.AfterTaxROR = edtNonQualROR->value();
    c.ConvertTimePeriod = static_cast<TRothConversionTimePeriod>(std::max(0, cbPeriod->currentData().toInt()));
    c.ConvertYears = edtConvertYears->value();
    c.ConvertValue = Currency(edtConvertValue->value());
    c.TaxesPaidBy = static_cast<TRothConversionTaxesPaidBy>(TaxesPaidBy());
    c.NoTaxDistPenalty = chkNoPenalty->isChecked();
    c.TaxMethod = static_cast<TRothConversionTaxMethod>(TaxMethod());
    c.FedTaxTblID = cbFedTaxTable->currentData().toInt();
    c.FedTaxTierCOLA = edtTierCOLA->value();
    c.AGI = Currency(edtAGI->value());
    c.AGICOLA = edtAGICOLA->value();
    c.StateTxBracket = edtState->value();
    c.ConversionTaxBracket = edtConversion->value();
    c.PayoutTaxRate = edtPayout->value();
    c.Calculate();

    if (!c.Errors().isEmpty()) {
        lblError->setText(c.Errors().first());
        lgError->show();
        lgCalcs->hide();
        return;
    }
    lgError->hide();
    lgCalcs->show();
    UpdateChart();

    TRothDataPoints& d = FStoryBoard->DataPoints;
    const bool byIRA = c.TaxesPaidBy == rctpbIRADist;
    d.PretaxIRA = c.IRABalance();
    // Paid from the IRA: the taxation of every conversion year, as the side account is sized for them all.
    d.AfterTaxSavings = byIRA ? c.TotalConvertTaxation() : c.CurrentNonQualBalance();
    d.RothAfterConversoin = c.RothAfterConversion();
    d.Years = Currency(c.GrowthYears);
    d.PretaxIRAFuture = c.FutureNonConvertIRA();
    d.TaxAtDistribution = Currency::FromRaw(std::abs(c.FutureNonConvertTaxes().Raw()));
    d.AfterTaxIncome = c.FutureNonConvertIRAAfterTax();
    d.AfterTaxSavingsFuture = c.FutureNonConvertNonQual();
    d.AfterTaxValueIRA = c.FutureNonConvertIRAAfterTax() + c.FutureNonConvertNonQual();
    d.RothAccountFuture = c.FutureConvertRoth();
    d.AfterTaxValueRoth = c.FutureConvertRoth();
    d.YearsToConvert = c.YearsToConvert();
    if (c.TotalIRARMD() > Currency()) {
        FStoryBoard->OptionalTextTop = RothMoneyText(c.TotalIRARMD()) + QStringLiteral("\nin RMDs\n(pre-tax)");
        FStoryBoard->OptionalTextBottom = c.TotalCOnvertedRMD() > Currency()
                                              ? RothMoneyText(c.TotalCOnvertedRMD()) + QStringLiteral("\nin RMDs\n(pre-tax)")
                                              : QStringLiteral("RMDs not\nrequired");
    } else {
        FStoryBoard->OptionalTextTop.clear();
        FStoryBoard->OptionalTextBottom.clear();
    }
    FStoryBoard->TaxesPaidByNonQualifiedAccount = !byIRA;
    // The additional tax is told only where a conversion before 59 1/2 carried it.
    FStoryBoard->NoTaxDistPenalty = !c.PenaltyCharged();
    RefreshStoryBoard();
    UpdateGrid();
    FillQuestions();
}

void TfrmRothConversion::UpdateChart()
{
    const TRothAnlaysisCalc& c = *FCalcs;
    QCustomPlot& p = *chrtCompare;
    p.clearPlottables();
    const bool nonQual = c.TaxesPaidBy != rctpbIRADist;
    auto bars = [&](const QString& aName, QColor aColor) {
        auto* b = new QCPBars(p.xAxis, p.yAxis);
        b->setName(aName);
        b->setBrush(aColor);
        b->setPen(QPen(aColor.darker(130)));
        b->setWidth(0.6);
        return b;
    };
    QCPBars* qualified = bars(QStringLiteral("Qualified"), QColor(244, 193, 100));
    QCPBars* nonQualified = bars(QStringLiteral("Non-Qualified"), QColor(252, 228, 146));
    QCPBars* roth = bars(QStringLiteral("Roth IRA"), QColor(113, 204, 138));
    nonQualified->moveAbove(qualified);
    roth->moveAbove(nonQualified);
    qualified->setData({1, 3}, {c.IRABalance().ToDouble(), c.FutureNonConvertIRAAfterTax().ToDouble()});
    if (nonQual)
        nonQualified->setData({1, 3}, {c.CurrentNonQualBalance().ToDouble(), c.FutureNonConvertNonQual().ToDouble()});
    else
        nonQualified->setVisible(false);
    roth->setData({2, 4}, {c.ConvertedRoth().ToDouble(), c.FutureConvertRoth().ToDouble()});
    auto ticker = QSharedPointer<QCPAxisTickerText>::create();
    ticker->addTick(1, QStringLiteral("Today\nPrior to Conversion"));
    ticker->addTick(2, QStringLiteral("Today\nAfter Conversion"));
    ticker->addTick(3, QStringLiteral("%1 Years\nWithout Conversion\nAfter Tax").arg(c.GrowthYears));
    ticker->addTick(4, QStringLiteral("%1 Years\nWith Conversion\nAfter Tax").arg(c.GrowthYears));
    p.xAxis->setTicker(ticker);
    p.xAxis->setRange(0.4, 4.6);
    p.yAxis->setLabel(QStringLiteral("Account Balance"));
    p.yAxis->setNumberFormat(QStringLiteral("f"));
    p.yAxis->setNumberPrecision(0);
    p.legend->setVisible(true);
    p.axisRect()->insetLayout()->setInsetAlignment(0, Qt::AlignTop | Qt::AlignLeft);
    p.rescaleAxes();
    p.xAxis->setRange(0.4, 4.6);
    p.yAxis->setRangeLower(0);
    p.yAxis->setRangeUpper(p.yAxis->range().upper * 1.1);
    p.replot();
}

void TfrmRothConversion::UpdateComparison()
{
    FOverviewDS->Refresh();
    btvOverivewValues->Refresh();
    // Four rows: the grid is as tall as they are, the chart takes the rest.
    QAbstractItemView* view = btvOverivewValues->View();
    const int rows = FOverviewDS->rowCount() * std::max(view->sizeHintForRow(0), view->fontMetrics().height() + 4);
    const int height = btvOverivewValues->Header()->sizeHint().height() + rows + view->fontMetrics().height() + 24;
    btvOverivewValues->setFixedHeight(height);
}

void TfrmRothConversion::UpdateGrid()
{
    UpdateComparison();
    const bool debug = CmdLine::LogData();
    const bool monthly = debug && rbMonthly->isChecked();
    FConfig.GridShowMonthlyValues = monthly;
    FdsGrid->SetShowPennies(debug && chkShowPennies->isChecked());
    FdsGrid->SetData(monthly ? &FCalcs->Months() : &FCalcs->Years());
    btvYears->SetFooterVisible(chkShowFooters->isChecked());
    const bool nonQual = TaxesPaidBy() == rctpbNonQualified;
    btvYears->SetColumnVisible(TConvertGridData::gcNonConvNonQualBalance, nonQual);
    btvYears->SetColumnVisible(TConvertGridData::gcConvNonQualBalance, nonQual);
    btvYears->Refresh();
    FitBandWidths(*btvYears);
}

void TfrmRothConversion::SetFullView(bool aValue)
{
    FFullView = aValue;
    FInputArea->setVisible(!aValue);
    FOverviewArea->setVisible(!aValue);
    const QString glyph = aValue ? QStringLiteral("WINDOW_MINIMIZE_28") : QStringLiteral("WINDOW_FULL_28");
    const QPixmap png = LoadPngResource(glyph);
    btnFullView->setIcon(!png.isNull() ? QIcon(png)
                                       : style()->standardIcon(aValue ? QStyle::SP_TitleBarNormalButton
                                                                      : QStyle::SP_TitleBarMaxButton));
    btnFullView->setToolTip(aValue ? QStringLiteral("Show the Inputs") : QStringLiteral("Full Screen"));
    RefreshStoryBoard();
}

TfrmRothConversion::TFileNameHook& TfrmRothConversion::FileNameHook()
{
    static TFileNameHook hook = [](const QString& aTitle) {
        return QFileDialog::getSaveFileName(nullptr, aTitle, QString(),
                                            QStringLiteral("Excel Workbook (*.xlsx);;Comma Separated (*.csv);;Web Page (*.html)"));
    };
    return hook;
}

TfrmRothConversion::TOpenFolderHook& TfrmRothConversion::OpenFolderHook()
{
    static TOpenFolderHook hook = [](const QString& aFolder) { QDesktopServices::openUrl(QUrl::fromLocalFile(aFolder)); };
    return hook;
}

bool TfrmRothConversion::ExportGrid()
{
    const QString title = QStringLiteral("Export RMD Conversion Values");
    const QString name = FileNameHook()(title);
    if (name.isEmpty())
        return false;
    try {
        btvYears->ExportToFile(name, title);
    } catch (const Exception& e) {
        QMessageBox::warning(this, title, e.Message());
        return false;
    }
    const QFileInfo file(name);
    if (!file.exists())
        return false;
    OpenFolderHook()(file.absolutePath());
    return true;
}

void TfrmRothConversion::CopyGridToClipboard()
{
    QStringList lines;
    QStringList head;
    for (int c = 0; c < FOverviewDS->columnCount(); ++c)
        head << FOverviewDS->headerData(c, Qt::Horizontal).toString();
    lines << head.join(QLatin1Char('\t'));
    for (int r = 0; r < FOverviewDS->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < FOverviewDS->columnCount(); ++c)
            cells << FOverviewDS->data(FOverviewDS->index(r, c)).toString();
        lines << cells.join(QLatin1Char('\t'));
    }
    QStringList totals{QStringLiteral("Total")};
    for (int c = 1; c < FOverviewDS->columnCount(); ++c)
        totals << FOverviewDS->TotalText(c, FLoading > 0);
    lines << totals.join(QLatin1Char('\t'));
    QGuiApplication::clipboard()->setText(lines.join(QLatin1Char('\n')));
}

void TfrmRothConversion::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    if (FHeaderControlAdded)
        return;
    FHeaderControlAdded = true;
    SetFullView(FFullView);
    if (OnAddControlToHeader)
        OnAddControlToHeader(btnFullView);
}

void TfrmRothConversion::RefreshStoryBoard()
{
    const bool converted = FCalcs->FullyConverted();
    const QSize size = imgStoryBoard->size();
    const bool bigEnough = size.width() >= RothStoryboardMinWidth && size.height() >= RothStoryboardMinHeight;
    lblNoteConvert->setVisible(!converted);
    lblNoteSize->setVisible(!bigEnough);
    lblNoteSize->setText(QStringLiteral("Image size must be at least %1 x %2. (The current size is %3 x %4). Clicking "
                                        "the \"Full Screen\" Icon at the Top/Right May Resolve the Issue")
                             .arg(RothStoryboardMinWidth)
                             .arg(RothStoryboardMinHeight)
                             .arg(size.width())
                             .arg(size.height()));
    lblNoteHeader->setText(!converted && !bigEnough ? QStringLiteral("Notes:") : QStringLiteral("Note:"));
    if (converted && bigEnough) {
        lgImageProblem->hide();
        imgStoryBoard->setPixmap(QPixmap::fromImage(FStoryBoard->CaptureToBitmap(size.width(), size.height())));
    } else {
        imgStoryBoard->clear();
        lgImageProblem->setVisible(!converted || lgCalcs->currentIndex() == 1);
    }
}

void TfrmRothConversion::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    if (FLoading == 0)
        RefreshStoryBoard();
}

void TfrmRothConversion::PreparePrint() { FdmCalcs->PreparePrint(); }

bool TfrmRothConversion::GetEnableReport(const QStringList& aProperties) const
{
    for (const QString& p : aProperties)
        if (p.trimmed().compare(QLatin1String("Storyboard"), Qt::CaseInsensitive) == 0)
            return FCalcs->FullyConverted();
    return true;
}

void TfrmRothConversion::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    for (int i = 0; i < aGraphics.Count(); ++i) {
        TZARQReportGraphic& g = aGraphics.At(i);
        if (g.ChartName().compare(QLatin1String("RothConversion"), Qt::CaseInsensitive) == 0) {
            const QSize size = g.Rect.size().isEmpty() ? QSize(900, 500) : g.Rect.size();
            DrawChartToPicture(*chrtCompare, size, g.Metafile);
        } else if (g.ChartName().compare(QLatin1String("RothOverview"), Qt::CaseInsensitive) == 0) {
            // Print without the screen margins, with the finest text.
            const TPaintMargins margins = FStoryBoard->PaintMargins;
            const TTextAntialiasMode mode = FStoryBoard->TextAntialiasMode;
            FStoryBoard->PaintMargins.SetMargins(0, 0, 0, 0);
            FStoryBoard->TextAntialiasMode = taSuperSample16;
            const int w = g.Rect.right() > 0 ? g.Rect.right() : 900;
            const int h = g.Rect.bottom() > 0 ? g.Rect.bottom() : 600;
            g.Metafile = FStoryBoard->CaptureToPicture(w, h);
            FStoryBoard->PaintMargins = margins;
            FStoryBoard->TextAntialiasMode = mode;
        }
    }
}

void TfrmRothConversion::SkinChanged() { chrtCompare->replot(); }

// ---------------------------------------------------------------------------

TRothClientSource TRothClientSource::OpenClient()
{
    TRothClientSource s;
    static_cast<TCalcClientSource&>(s) = TCalcClientSource::OpenClient();
    // Without a date of birth the window shows the fallback day, and only a
    // date the adviser enters, that day too, goes into the client's record.
    s.ReadDOB = [] { return ClientBirthDateOrFallback(csClient); };
    s.ReadStoredDOB = [] { return ClientBirthDate(csClient); };
    s.WriteDOB = [](double aDOB) { SetClientBirthDate(aDOB); };
    return s;
}

TfrmCalcRothConversion::TfrmCalcRothConversion(QWidget* aOwner, const TRothClientSource* aSource)
    : TCalculateForm(&ClassInfo(), aOwner), FSource(aSource ? *aSource : TRothClientSource::OpenClient())
{
    setObjectName(QStringLiteral("TfrmCalcRothConversion"));
    setWindowTitle(ClassInfo().Name);
    FdmData = std::make_unique<TRothConversionData>(*FSource.DB);
    FfrmRothConvert = new TfrmRothConversion(Body());
    FfrmRothConvert->OnDOBChanged = [this] { DOBChanged(); };
    // The editor tells only of another date; one typed in as it stood counts when the editor is left.
    FDOBEntered.Watch(*FfrmRothConvert->edtDOB);
    connect(FfrmRothConvert->edtDOB, &QAbstractSpinBox::editingFinished, this, [this] { DOBChanged(); });
    FfrmRothConvert->OnAddControlToHeader = [this](QWidget* aControl) { AddHeaderControl(aControl); };
    CalcBodyLayout(Body())->addWidget(FfrmRothConvert, 1);
    if (FSource.ReadDOB)
        FfrmRothConvert->edtDOB->setDate(DateTime::ToQDate(std::trunc(FSource.ReadDOB())));
    FfrmRothConvert->AfterCreate();
    resize(1500, 900);
}

TfrmCalcRothConversion::~TfrmCalcRothConversion() = default;

const TCalculateFormClassInfo& TfrmCalcRothConversion::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmCalcRothConversion");
        c.Name = QStringLiteral("Roth Conversion");
        c.ShortName = QStringLiteral("Roth Convert");
        c.KeyTip = QStringLiteral("RC");
        c.Description =
            QStringLiteral("Illustrate the hypothetical effects of a conversion from a pre-tax account to a Roth account.");
        c.HelpText = QStringLiteral(
            "Enter the pre-tax balance to convert, its non-deductible basis, the years until the money is "
            "distributed and how the conversion is spread (at once, over a number of years or by an annual "
            "amount). The tax on each conversion is a flat rate or, with the client's AGI known, the federal "
            "brackets of the chosen table on top of the AGI plus a state rate.\n\nThe Comparison tab sets the two "
            "futures side by side; the Story Board shows them in one picture once the account is fully converted; "
            "the Grid lists every year with its RMDs, which start at the owner's required beginning age. The inputs "
            "are saved with the client and the reports print from the ribbon.");
        c.ResourceName = QStringLiteral("ROTH_CONVERSION");
        c.CalculatorOrder = 475;
        c.CalcType = tctRothConvert;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmCalcRothConversion(aOwner); };
        return c;
    }();
    return info;
}

void TfrmCalcRothConversion::GetReportInfo(TZARQCalculatorReports& aReports)
{
    aReports.Add(this, GetReportType(), ClassInfo().Name);
}

TZARQReportEnabled TfrmCalcRothConversion::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                           const QStringList& aProperties)
{
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    return FfrmRothConvert->GetEnableReport(aProperties) ? treTrue : treFalse;
}

bool TfrmCalcRothConversion::PreparePrint()
{
    FfrmRothConvert->PreparePrint();
    return true;
}

void TfrmCalcRothConversion::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    FfrmRothConvert->GetReportGraphics(aGraphics);
}

void TfrmCalcRothConversion::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FfrmRothConvert->ReportData().AddPipelines(aPipelines);
    FfrmRothConvert->ReportData().AddHooks(aHooks);
}

void TfrmCalcRothConversion::GetCapture(TCaptureList& aList) { aList.append({this, QStringLiteral("Roth Conversion")}); }

bool TfrmCalcRothConversion::GetDataChanged() const { return FfrmRothConvert->DataChanged(); }

bool TfrmCalcRothConversion::LoadClient()
{
    TMemIniFile ini;
    ini.SetStrings(FdmData->LoadData(FSource.Client()).split(QLatin1Char('\n')));
    FfrmRothConvert->LoadValues(ini);
    return true;
}

bool TfrmCalcRothConversion::SaveClient()
{
    TCalculateForm::SaveClient();
    const bool changed = FfrmRothConvert->DataChanged();
    TMemIniFile ini;
    FfrmRothConvert->SaveValues(ini);
    QStringList lines;
    ini.GetStrings(lines);
    try {
        FdmData->SaveData(FSource.Client(), lines.join(QLatin1Char('\n')));
    } catch (...) {
        // Refused or failed: the edits are still the window's to save.
        FfrmRothConvert->SetDataChanged(changed);
        throw;
    }
    return true;
}

void TfrmCalcRothConversion::ClearDataChangeFlag() { FfrmRothConvert->SetDataChanged(false); }

void TfrmCalcRothConversion::SkinChanged()
{
    TCalculateForm::SkinChanged();
    FfrmRothConvert->SkinChanged();
}

void TfrmCalcRothConversion::Activate()
{
    if (FSource.ReadDOB)
        FfrmRothConvert->SetDOB(std::trunc(FSource.ReadDOB()));
    FDOBEntered.Forget();
}

bool TfrmCalcRothConversion::event(QEvent* aEvent)
{
    if (aEvent->type() == QEvent::WindowActivate)
        Activate();
    return TCalculateForm::event(aEvent);
}

void TfrmCalcRothConversion::DOBChanged()
{
    if (!FSource.ReadDOB || !FSource.WriteDOB)
        return;
    const TDateTime dob = std::trunc(FfrmRothConvert->DOB());
    const TDateTime shown = std::trunc(FSource.ReadDOB());
    const TDateTime stored = FSource.ReadStoredDOB ? std::trunc(FSource.ReadStoredDOB()) : shown;
    if (BirthDateToStore(dob, stored, shown, FDOBEntered.Entered()))
        FSource.WriteDOB(dob);
}

void RegisterRothConversionCalculator()
{
    InitRothResources();
    RegisterRothConversionSetup();
    CalcFormClassList().AddOnce(&TfrmCalcRothConversion::ClassInfo());
}
