#include "batch/window/BatchProcessing.h"

#include "batch/calc/ParticipantCalc.h"
#include "batch/engine/BPClass.h"
#include "batch/engine/BPReportLayout.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/print/BPPrinting.h"
#include "batch/print/charts/BPGapSumCharts.h"
#include "batch/engine/OldLayoutLists.h"
#include "batch/window/BPReportLayoutEditor.h"
#include "ui/framework/ZARQRibbon.h"
#include "batch/window/BatchGapLayoutEditor.h"
#include "batch/window/BatchGroupGroupEdit.h"
#include "batch/window/BatchPrintTarget.h"
#include "batch/window/BPProgressDlg.h"
#include "batch/window/BatchIcons.h"
#include "batch/window/FilterForm.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "database/texts/Multilingual.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/BatchSettings.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/ReportPipeline.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/ModalRoutines.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/report/print/ZARQPrint.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <QAction>
#include <QLocale>
#include <set>

namespace {


void ReadRows(TDBAccess& aDB, const QString& aSql, const std::function<void(const TFBStatement&)>& aRow)
{
    auto tx = aDB.CreateTransaction(true);
    {
        auto q = aDB.CreateCursor(tx.get(), aSql);
        for (q->Open(); !q->Eof(); q->Next())
            aRow(*q);
        q->Close();
    }
    tx->Commit();
}

QString Text(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QString::fromLatin1(aName));
    return v.IsNull() ? QString() : v.AsString();
}

int Int(const TFBStatement& q, const char* aName)
{
    const TFBValue& v = q.FieldByName(QString::fromLatin1(aName));
    return v.IsNull() ? 0 : v.AsInteger();
}

// The last four digits are hidden, as every client list shows an SSN; an
// encrypted row has no readable number to show.
QString MaskedSSN(const QString& aSSN, bool aEncrypted)
{
    return aEncrypted ? QString() : TextRoutines::MaskLastFourDigits(aSSN.trimmed());
}

QToolButton* GlyphButton(QWidget* aParent, const char* aGlyph, const char* aHint)
{
    auto* b = new QToolButton(aParent);
    b->setIcon(LoadGlyphFromResource(QString::fromLatin1(aGlyph)));
    b->setToolTip(QString::fromLatin1(aHint));
    if (b->icon().isNull())
        b->setText(QStringLiteral("..."));
    return b;
}

// The header row of a group that collapses: the arrow button and the caption.
QToolButton* CollapseHeader(QGroupBox* aGroup, QVBoxLayout* aLayout, const QString& aCaption)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* b = new QToolButton(aGroup);
    b->setArrowType(Qt::DownArrow);
    b->setAutoRaise(true);
    b->setCheckable(true);
    b->setToolTip(QStringLiteral("Collapse"));
    auto* caption = new QLabel(aCaption, aGroup);
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    row->addWidget(b);
    row->addWidget(caption);
    row->addStretch(1);
    aLayout->addLayout(row);
    return b;
}

} // namespace

TfrmChildBatchPaycheck::TfrmChildBatchPaycheck(QWidget* aOwner, TDBAccess* aDB, TBPLayoutConfig* aConfig)
    : TCalculateForm(&ClassInfo(), aOwner), FDB(aDB ? *aDB : DBAccess()),
      FBPConfig(aConfig ? *aConfig : Config().Get<TBPLayoutConfig>(QStringLiteral("BP_LAYOUT"))), FConfigs(FDB)
{
    setObjectName(QStringLiteral("TfrmChildBatchPaycheck"));
    setWindowTitle(ClassInfo().Name);
    Prompts = TBatchPrompts::Boxes(this);
    FdmBatchPaycheck = std::make_unique<TdmBatchPaycheck>(FDB);
    FPrinting = std::make_unique<TdmBPPrinting>();
    FGapSumPrint = std::make_unique<TdmBPGapSumPrint>(BatchGapLayout);
    FCountTimer = new QTimer(this);
    FCountTimer->setSingleShot(true);
    FCountTimer->setInterval(0);
    connect(FCountTimer, &QTimer::timeout, this, [this] {
        FCountQueued = false;
        UpdateReportCount();
    });
    // The window works on no client, so the client header stays hidden.
    if (auto* header = findChild<QFrame*>(QStringLiteral("lctrlBaseFormHeader")))
        header->hide();
    BuildWindow();
    BuildCoverFields();
    ShowReportLog(false);
    FFilterList.SetOnGetValueId([this](const QString& aName, QVariant& aValue) { return ResolveValueId(aName, aValue); });
    FillLookups();
    LoadGroupList();
    LoadLayoutLists();
    FLoading = 0;
    LoadSettings();
    UpdateControls();
    resize(1000, 760);
}

TfrmChildBatchPaycheck::~TfrmChildBatchPaycheck()
{
    if (FCountTimer)
        FCountTimer->stop();
    SaveSettings();
}

const TCalculateFormClassInfo& TfrmChildBatchPaycheck::ClassInfo()
{
    static const TCalculateFormClassInfo info = [] {
        TCalculateFormClassInfo c;
        c.ClassName = QStringLiteral("TfrmChildBatchPaycheck");
        c.Name = QStringLiteral("Batch Processing");
        c.ShortName = c.Name;
        c.KeyTip = QStringLiteral("B");
        c.ResourceName = QStringLiteral("BATCHPROC");
        c.Description = QStringLiteral("Provide paycheck and gap analysis illustrations for a group of clients "
                                       "(typically associated with a plan sponsor).");
        c.HelpText = QStringLiteral(
            "Choose the batch process and its report layout, then the participants: every paycheck, the paychecks "
            "of one employer file, those of one or more client groups, or one client, narrowed by the options and "
            "a named filter. The window counts the reports a run makes and lists the employer files whose raise "
            "is not set up. \"Print...\" starts the run through the print window; Cancel in the progress window "
            "stops it at the next participant.");
        c.CalculatorOrder = 2100;
        c.CalcType = tctBatchProc;
        c.CalcGroup = tcgGroup;
        c.Exclusive = true;
        c.UsesClientID = false;
        c.ShowAsToolBtn = false;
        c.Create = [](QWidget* aOwner) -> TCalculateForm* { return new TfrmChildBatchPaycheck(aOwner); };
        return c;
    }();
    return info;
}

// ---------------------------------------------------------------- the window

void TfrmChildBatchPaycheck::BuildRibbon(QVBoxLayout* aLayout)
{
    // One tab with the two layout editors; key tips B, then P and G.
    RegisterBatchIcons();
    Ribbon = new TZARQRibbon(Body());
    Ribbon->setObjectName(QStringLiteral("rbnBatchProcessing"));
    const QString tab = QStringLiteral("Batch Processing");
    TZARQRibbonGroup* config = Ribbon->AddGroup(tab, QStringLiteral("Configuration"));
    Ribbon->setTabToolTip(0, QStringLiteral("B"));
    const auto action = [this](const char* aName, const QString& aText, const char* aIcon, const char* aKeyTip) {
        auto* a = new QAction(aText, this);
        a->setObjectName(QLatin1String(aName));
        const QIcon icon = LoadGlyphFromResource(QLatin1String(aIcon));
        if (!icon.isNull())
            a->setIcon(icon);
        a->setToolTip(QStringLiteral("%1 (%2)").arg(aText, QLatin1String(aKeyTip)));
        return a;
    };
    atContribAnalysisConfig = action("atContribAnalysisConfig", QStringLiteral("Contribution Analysis Config"),
                                     "BATCH_PAY_CONFIG_32", "P");
    atBatchGapConfig = action("atBatchGapConfig", QStringLiteral("Participant Gap Config"), "BATCH_GAP_CONFIG_32", "G");
    connect(atContribAnalysisConfig, &QAction::triggered, this, &TfrmChildBatchPaycheck::EditContribAnalysisLayout);
    connect(atBatchGapConfig, &QAction::triggered, this, &TfrmChildBatchPaycheck::EditBatchGapLayout);
    config->AddAction(atContribAnalysisConfig);
    config->AddAction(atBatchGapConfig);
    aLayout->addWidget(Ribbon);
}

void TfrmChildBatchPaycheck::BuildWindow()
{
    auto* body = new QVBoxLayout(Body());
    BuildRibbon(body);
    body->setContentsMargins(4, 4, 4, 4);
    lgRoot = new QTabWidget(Body());
    body->addWidget(lgRoot);
    lgMain = new QWidget(lgRoot);
    auto* main = new QHBoxLayout(lgMain);
    auto* left = new QWidget(lgMain);
    left->setMaximumWidth(760);
    auto* column = new QVBoxLayout(left);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(BuildProcessGroup());
    column->addWidget(BuildHistoryGroup());
    column->addWidget(BuildClientListGroup());
    btnPrint = new QPushButton(LoadGlyphFromResource(QStringLiteral("PRINT_REPORT_32")), QStringLiteral("Print..."), lgMain);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    column->addWidget(btnPrint, 0, Qt::AlignLeft);
    column->addStretch(1);
    // On a short screen the column scrolls: squeezed below its height the
    // option rows would be drawn over one another.
    auto* leftScroll = new QScrollArea(lgMain);
    leftScroll->setObjectName(QStringLiteral("sbxMainColumn"));
    leftScroll->setFrameShape(QFrame::NoFrame);
    leftScroll->setWidgetResizable(true);
    leftScroll->setMaximumWidth(left->maximumWidth());
    leftScroll->setWidget(left);
    leftScroll->setMinimumWidth(std::min(left->maximumWidth(), left->minimumSizeHint().width() +
                                                                   leftScroll->verticalScrollBar()->sizeHint().width()));
    main->addWidget(leftScroll, 3);

    lgERProblems = new QGroupBox(QStringLiteral("Error(s) in Employer Files"), lgMain);
    auto* er = new QVBoxLayout(lgERProblems);
    lliERProblem1 = new QLabel(
        QStringLiteral("The data from Employer File(s) listed below will be used in the report(s) that are going to be "
                       "created.  The file(s) do not have a properly configured raise (either the raise check number "
                       "or raise value is zero)."),
        lgERProblems);
    lliERProblem1->setWordWrap(true);
    er->addWidget(lliERProblem1);
    lbxERFiles = new QListWidget(lgERProblems);
    er->addWidget(lbxERFiles, 1);
    auto* see = new QLabel(QStringLiteral("See the Miscellaneous tab in the Employer File Editor to configure this option."),
                           lgERProblems);
    see->setWordWrap(true);
    er->addWidget(see);
    main->addWidget(lgERProblems, 2);
    main->addStretch(0);
    lgRoot->addTab(lgMain, QStringLiteral("Main"));

    lgReportLog = new QWidget(lgRoot);
    auto* log = new QVBoxLayout(lgReportLog);
    log->addWidget(new QLabel(QStringLiteral("The following log was generated when creating the reports."), lgReportLog));
    memReportGenLog = new QPlainTextEdit(lgReportLog);
    memReportGenLog->setReadOnly(true);
    log->addWidget(memReportGenLog, 1);
    btnCopyToClipboard = new QPushButton(LoadGlyphFromResource(QStringLiteral("CLIPBOARD_32")),
                                         QStringLiteral("Copy to Clipboard"), lgReportLog);
    log->addWidget(btnCopyToClipboard, 0, Qt::AlignLeft);

    connect(btnPrint, &QPushButton::clicked, this, [this] { RequestPrintDlg(); });
    connect(btnCopyToClipboard, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(memReportGenLog->toPlainText()); });
    connect(lbxERFiles, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* aItem) { DoEditEmployer(aItem->data(Qt::UserRole).toInt()); });
}

QWidget* TfrmChildBatchPaycheck::BuildProcessGroup()
{
    lgBatchProcessType = new QGroupBox(QStringLiteral("Batch Process Type"), lgMain);
    auto* grid = new QGridLayout(lgBatchProcessType);
    lrbContribAnalysis = new QRadioButton(QStringLiteral("Contribution Analysis"), lgBatchProcessType);
    lrbGapAnalysis = new QRadioButton(QStringLiteral("Participant Gap"), lgBatchProcessType);
    lrbParticipantBM = new QRadioButton(QStringLiteral("Participant Benchmarks"), lgBatchProcessType);
    lcbIncludeContribAnalysisWithGap =
        new QCheckBox(QStringLiteral("Include \"%1\"").arg(QStringLiteral("Contribution Analysis")), lgBatchProcessType);
    lblContribAnalysisConfig = new QLabel(QStringLiteral("Report Configuration:"), lgBatchProcessType);
    icbContribAnalysisConfig = new QComboBox(lgBatchProcessType);
    lblBatchGapConfig = new QLabel(QStringLiteral("Report Configuration"), lgBatchProcessType);
    icbBatchGapConfigs = new QComboBox(lgBatchProcessType);
    icbBatchGapConfigs->setMinimumWidth(160);
    icbBatchGapConfigs->installEventFilter(this);
    btnEditBatchGapLayout = GlyphButton(lgBatchProcessType, "EDIT_16", "Edit the Participant Gap layouts (Ctrl+Enter)");
    connect(btnEditBatchGapLayout, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::EditBatchGapLayout);
    icbContribAnalysisConfig->installEventFilter(this);
    btnEditContribAnalysisLayout =
        GlyphButton(lgBatchProcessType, "EDIT_16", "Edit the Contribution Analysis layouts (Ctrl+Enter)");
    connect(btnEditContribAnalysisLayout, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::EditContribAnalysisLayout);
    grid->addWidget(lrbContribAnalysis, 0, 0);
    grid->addWidget(lrbGapAnalysis, 1, 0);
    grid->addWidget(lcbIncludeContribAnalysisWithGap, 2, 0);
    grid->addWidget(lrbParticipantBM, 3, 0);
    grid->setColumnStretch(4, 1);
    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{lrbContribAnalysis, lrbGapAnalysis, lrbParticipantBM,
                                                                      lcbIncludeContribAnalysisWithGap})
        connect(b, &QAbstractButton::clicked, this, &TfrmChildBatchPaycheck::ControlChanged);
    return lgBatchProcessType;
}

QWidget* TfrmChildBatchPaycheck::BuildHistoryGroup()
{
    lgHistory = new QGroupBox(QStringLiteral("Participant Benchmark Historical Data"), lgMain);
    auto* h = new QHBoxLayout(lgHistory);
    // The set in use is the box's first item: advisers do not choose sets.
    icbGroupSet = new QComboBox(lgHistory);
    icbGroupSet->setVisible(false);
    h->addWidget(new QLabel(QStringLiteral("Historical Data"), lgHistory));
    icbHistoricalData = new QComboBox(lgHistory);
    icbHistoricalData->setMinimumWidth(200);
    h->addWidget(icbHistoricalData);
    btnDeleteHistoryData = GlyphButton(lgHistory, "DB_DELETE_16", "Delete the chosen history data");
    h->addWidget(btnDeleteHistoryData);
    h->addStretch(1);
    connect(icbHistoricalData, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { icbHistoricalDataPropertiesChange(); });
    connect(icbGroupSet, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
        if (FLoading > 0)
            return;
        UpdateControls();
        LoadHistoricalData();
    });
    connect(btnDeleteHistoryData, &QToolButton::clicked, this, [this] {
        const QVariant value = icbHistoricalData->currentData();
        if (icbHistoricalData->currentIndex() > 0 && value.isValid())
            DeleteHistoryData(value.toDouble());
    });
    lgHistory->setVisible(false);
    return lgHistory;
}

QWidget* TfrmChildBatchPaycheck::BuildClientListGroup()
{
    lgClientList = new QGroupBox(QStringLiteral("Client List"), lgMain);
    auto* v = new QVBoxLayout(lgClientList);
    auto* grid = new QGridLayout;
    lrbAllPaychecks = new QRadioButton(QStringLiteral("All Paychecks"), lgClientList);
    lrbEmployer = new QRadioButton(QStringLiteral("Select Employer"), lgClientList);
    lrbGroup = new QRadioButton(QStringLiteral("Select Client Group"), lgClientList);
    lrbClient = new QRadioButton(QStringLiteral("Select Single Client"), lgClientList);
    lcbEmployer = new QComboBox(lgClientList);
    lcbEmployer->setObjectName(QStringLiteral("lcbEmployer"));
    lcbEmployer->setMinimumWidth(260);
    liGroup = new QWidget(lgClientList);
    auto* g = new QHBoxLayout(liGroup);
    g->setContentsMargins(0, 0, 0, 0);
    lcbGroup = new QComboBox(liGroup);
    lcbGroup->setObjectName(QStringLiteral("lcbGroup"));
    lcbGroup->setMinimumWidth(260);
    lcbGroup->installEventFilter(this);
    FGroupDeleteBtn = GlyphButton(liGroup, "DB_DELETE_16", "Delete the combined groups");
    FlcbGroupEditBtn = GlyphButton(liGroup, "EDIT_16", "Choose client groups (Ctrl+Enter)");
    g->addWidget(lcbGroup, 1);
    g->addWidget(FGroupDeleteBtn);
    g->addWidget(FlcbGroupEditBtn);
    liClient = new QWidget(lgClientList);
    auto* c = new QHBoxLayout(liClient);
    c->setContentsMargins(0, 0, 0, 0);
    pueClients = new QLineEdit(liClient);
    pueClients->setReadOnly(true);
    pueClients->setMinimumWidth(260);
    pueClients->installEventFilter(this);
    btnClientsDropDown = new QToolButton(liClient);
    btnClientsDropDown->setArrowType(Qt::DownArrow);
    c->addWidget(pueClients, 1);
    c->addWidget(btnClientsDropDown);
    grid->addWidget(lrbAllPaychecks, 0, 0);
    grid->addWidget(lrbEmployer, 1, 0);
    grid->addWidget(lcbEmployer, 1, 1);
    grid->addWidget(lrbGroup, 2, 0);
    grid->addWidget(liGroup, 2, 1);
    grid->addWidget(lrbClient, 3, 0);
    grid->addWidget(liClient, 3, 1);
    grid->setColumnStretch(2, 1);
    v->addLayout(grid);

    // The single-client pop-up: two name edits over the client grid.
    lctrlClientList = new QFrame(this, Qt::Popup);
    lctrlClientList->setFrameShape(QFrame::StyledPanel);
    auto* pop = new QVBoxLayout(lctrlClientList);
    auto* names = new QHBoxLayout;
    names->addWidget(new QLabel(QStringLiteral("First Name"), lctrlClientList));
    edtFirstName = new QLineEdit(lctrlClientList);
    names->addWidget(edtFirstName);
    names->addWidget(new QLabel(QStringLiteral("Last Name"), lctrlClientList));
    edtLastName = new QLineEdit(lctrlClientList);
    names->addWidget(edtLastName);
    pop->addLayout(names);
    grdClients = new QTableWidget(0, 5, lctrlClientList);
    grdClients->setHorizontalHeaderLabels({QStringLiteral("ZARQ ID"), QStringLiteral("First Name"),
                                           QStringLiteral("Last Name"), QStringLiteral("Spouse Name"),
                                           QStringLiteral("SSN")});
    grdClients->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdClients->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdClients->setSelectionMode(QAbstractItemView::SingleSelection);
    grdClients->verticalHeader()->hide();
    grdClients->horizontalHeader()->setStretchLastSection(true);
    grdClients->setSortingEnabled(true);
    grdClients->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    grdClients->setMinimumSize(560, 300);
    pop->addWidget(grdClients, 1);
    edtFirstName->installEventFilter(this);
    edtLastName->installEventFilter(this);

    // Filter
    lgFilter = new QGroupBox(lgClientList);
    lgFilter->setObjectName(QStringLiteral("lgFilter"));
    auto* fl = new QVBoxLayout(lgFilter);
    lgFilterCollapse = CollapseHeader(lgFilter, fl, QStringLiteral("Filter"));
    lgFilterBody = new QWidget(lgFilter);
    auto* fg = new QGridLayout(lgFilterBody);
    fg->setContentsMargins(0, 0, 0, 0);
    lcbUseFilter = new QCheckBox(QStringLiteral("Use Filter"), lgFilterBody);
    comActiveFilter = new QComboBox(lgFilterBody);
    comActiveFilter->setMinimumWidth(200);
    comActiveFilter->installEventFilter(this);
    btnEditFilter = GlyphButton(lgFilterBody, "EDIT_16", "Edit the filters (Ctrl+Enter)");
    fg->addWidget(lcbUseFilter, 0, 0);
    fg->addWidget(comActiveFilter, 0, 1);
    fg->addWidget(btnEditFilter, 0, 2);
    liFiltering = new QWidget(lgFilterBody);
    auto* fr = new QHBoxLayout(liFiltering);
    fr->setContentsMargins(0, 0, 0, 0);
    fr->addWidget(new QLabel(QStringLiteral("Filtering:"), liFiltering));
    lliFilterText = new QLabel(QStringLiteral("Not Assigned"), liFiltering);
    lliFilterText->setWordWrap(true);
    fr->addWidget(lliFilterText, 1);
    fg->addWidget(liFiltering, 1, 0, 1, 3);
    fg->setColumnStretch(3, 1);
    fl->addWidget(lgFilterBody);
    v->addWidget(lgFilter);

    // Options
    lgOptions = new QGroupBox(lgClientList);
    lgOptions->setObjectName(QStringLiteral("lgOptions"));
    auto* ol = new QVBoxLayout(lgOptions);
    lgOptionsCollapse = CollapseHeader(lgOptions, ol, QStringLiteral("Options"));
    lgOptionsBody = new QWidget(lgOptions);
    auto* of = new QVBoxLayout(lgOptionsBody);
    of->setContentsMargins(0, 0, 0, 0);
    auto* sort = new QHBoxLayout;
    sort->addWidget(new QLabel(QStringLiteral("Sort Order"), lgOptionsBody));
    icbSortOrder = new QComboBox(lgOptionsBody);
    icbSortOrder->addItems({QStringLiteral("None"), QStringLiteral("Last Name, First Name"), QStringLiteral("Client ID")});
    sort->addWidget(icbSortOrder);
    sort->addStretch(1);
    of->addLayout(sort);
    lcbIncludeSpouse = new QCheckBox(QStringLiteral("Include Spouse Report if Data is Available"), lgOptionsBody);
    lcbExcludeClientWithSpouse = new QCheckBox(QStringLiteral("Exclude Client if They Have a Spouse"), lgOptionsBody);
    lcbExcludeClientWithAccount = new QCheckBox(
        QStringLiteral("Exclude Client if They Have Other Accounts (Savings, Known Income, Lump Sum)"), lgOptionsBody);
    liExcludeGapReports = new QWidget(lgOptionsBody);
    auto* gr = new QHBoxLayout(liExcludeGapReports);
    gr->setContentsMargins(0, 0, 0, 0);
    lcbExcludeClientWithGapReport = new QCheckBox(QStringLiteral("Exclude Client if They Have Gap Reports within"),
                                                  liExcludeGapReports);
    speMonths = new QSpinBox(liExcludeGapReports);
    speMonths->setRange(0, 9999);
    gr->addWidget(lcbExcludeClientWithGapReport);
    gr->addWidget(speMonths);
    gr->addWidget(new QLabel(QStringLiteral("Months"), liExcludeGapReports));
    gr->addStretch(1);
    lcbIncludeNoIncome = new QCheckBox(QStringLiteral("Include Reports That Do Not Have Income"), lgOptionsBody);
    of->addWidget(lcbIncludeSpouse);
    of->addWidget(lcbExcludeClientWithSpouse);
    of->addWidget(lcbExcludeClientWithAccount);
    of->addWidget(liExcludeGapReports);
    of->addWidget(lcbIncludeNoIncome);
    ol->addWidget(lgOptionsBody);
    v->addWidget(lgOptions);

    auto* count = new QHBoxLayout;
    count->addWidget(new QLabel(QStringLiteral("Report Count"), lgClientList));
    lliReportCount = new QLabel(QStringLiteral("0"), lgClientList);
    lliReportCount->setObjectName(QStringLiteral("lliReportCount"));
    QFont bold = lliReportCount->font();
    bold.setBold(true);
    lliReportCount->setFont(bold);
    count->addWidget(lliReportCount);
    count->addStretch(1);
    v->addLayout(count);

    for (QAbstractButton* b : std::initializer_list<QAbstractButton*>{
             lrbAllPaychecks, lrbEmployer, lrbGroup, lrbClient, lcbUseFilter, lcbIncludeSpouse,
             lcbExcludeClientWithSpouse, lcbExcludeClientWithAccount, lcbExcludeClientWithGapReport, lcbIncludeNoIncome})
        connect(b, &QAbstractButton::clicked, this, &TfrmChildBatchPaycheck::ControlChanged);
    connect(lcbEmployer, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this] { EmployerOrGroupChanged(lcbEmployer); });
    connect(lcbGroup, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { EmployerOrGroupChanged(lcbGroup); });
    connect(speMonths, qOverload<int>(&QSpinBox::valueChanged), this, [this] { EmployerOrGroupChanged(speMonths); });
    connect(icbSortOrder, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { ControlChanged(); });
    connect(FlcbGroupEditBtn, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::EditGroups);
    connect(FGroupDeleteBtn, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::DeleteGroupedItem);
    connect(btnClientsDropDown, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::ShowClientPopup);
    connect(edtFirstName, &QLineEdit::textChanged, this, &TfrmChildBatchPaycheck::FilterClientList);
    connect(edtLastName, &QLineEdit::textChanged, this, &TfrmChildBatchPaycheck::FilterClientList);
    connect(grdClients, &QTableWidget::currentCellChanged, this, [this] { ClientRowChanged(); });
    connect(grdClients, &QTableWidget::cellDoubleClicked, lctrlClientList, &QWidget::hide);
    connect(comActiveFilter, &QComboBox::currentTextChanged, this, [this](const QString& aText) {
        if (FLoading > 0)
            return;
        FActiveFilterName = aText;
        UpdateControls();
    });
    connect(btnEditFilter, &QToolButton::clicked, this, &TfrmChildBatchPaycheck::EditFilters);
    connect(lgOptionsCollapse, &QToolButton::toggled, this,
            [this](bool aOn) { SetOptionsCollapsed(lgOptions, lgOptionsBody, lgOptionsCollapse, aOn); });
    connect(lgFilterCollapse, &QToolButton::toggled, this,
            [this](bool aOn) { SetOptionsCollapsed(lgFilter, lgFilterBody, lgFilterCollapse, aOn); });
    return lgClientList;
}

void TfrmChildBatchPaycheck::SetOptionsCollapsed(QGroupBox*, QWidget* aBody, QToolButton* aButton, bool aCollapsed)
{
    aBody->setVisible(!aCollapsed);
    aButton->setArrowType(aCollapsed ? Qt::RightArrow : Qt::DownArrow);
    aButton->setToolTip(aCollapsed ? QStringLiteral("Expand") : QStringLiteral("Collapse"));
}

bool TfrmChildBatchPaycheck::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() != QEvent::KeyPress)
        return TCalculateForm::eventFilter(aWatched, aEvent);
    auto* key = static_cast<QKeyEvent*>(aEvent);
    const bool ctrlEnter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                           key->modifiers().testFlag(Qt::ControlModifier);
    if (aWatched == lcbGroup && ctrlEnter) {
        EditGroups();
        return true;
    }
    if (aWatched == icbBatchGapConfigs && ctrlEnter) {
        EditBatchGapLayout();
        return true;
    }
    if (aWatched == icbContribAnalysisConfig && ctrlEnter) {
        EditContribAnalysisLayout();
        return true;
    }
    if (aWatched == comActiveFilter && ctrlEnter) {
        EditFilters();
        return true;
    }
    if (aWatched == pueClients && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        ShowClientPopup();
        return true;
    }
    if (aWatched == edtFirstName || aWatched == edtLastName) {
        const int row = grdClients->currentRow();
        int next = row;
        const int page = std::max(1, grdClients->viewport()->height() / std::max(1, grdClients->verticalHeader()->defaultSectionSize()));
        switch (key->key()) {
        case Qt::Key_Down: next = row + 1; break;
        case Qt::Key_Up: next = row - 1; break;
        case Qt::Key_PageDown: next = row + page; break;
        case Qt::Key_PageUp: next = row - page; break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape: lctrlClientList->hide(); return true;
        default: return TCalculateForm::eventFilter(aWatched, aEvent);
        }
        // Only rows the name filter shows are stepped through.
        const int step = next >= row ? 1 : -1;
        while (next >= 0 && next < grdClients->rowCount() && grdClients->isRowHidden(next))
            next += step;
        if (next >= 0 && next < grdClients->rowCount())
            FocusClientRow(next);
        return true;
    }
    return TCalculateForm::eventFilter(aWatched, aEvent);
}

// ---------------------------------------------------------------- lookups

void TfrmChildBatchPaycheck::FillLookups()
{
    ++FLoading;
    lcbEmployer->clear();
    std::vector<std::pair<QString, int>> employers;
    ReadRows(FDB, QStringLiteral("select Employer_Id,Employer_Name from EmployerInfo order by Employer_Id"),
             [&employers](const TFBStatement& q) { employers.emplace_back(Text(q, "EMPLOYER_NAME"), Int(q, "EMPLOYER_ID")); });
    // The list column's sort order: none keeps the files in the order they were made.
    if (EmployerSortOrder != 0)
        std::stable_sort(employers.begin(), employers.end(), [this](const auto& a, const auto& b) {
            const int c = a.first.compare(b.first, Qt::CaseInsensitive);
            return EmployerSortOrder == 1 ? c < 0 : c > 0;
        });
    for (const auto& [name, id] : employers)
        lcbEmployer->addItem(name, id);
    FillClientGrid();
    --FLoading;
}

void TfrmChildBatchPaycheck::FillClientGrid()
{
    // Rows go in whole, then the grid sorts by the column the adviser chose.
    grdClients->setSortingEnabled(false);
    const auto sorted = qScopeGuard([this] { grdClients->setSortingEnabled(true); });
    grdClients->setRowCount(0);
    ReadRows(FDB,
             QStringLiteral("select Client_Id,Firstname,Lastname,Spousename,SSN,Encrypted from ClientInfo "
                            "order by Lastname,Firstname"),
             [this](const TFBStatement& q) {
                 const int row = grdClients->rowCount();
                 grdClients->insertRow(row);
                 const bool encrypted = Text(q, "ENCRYPTED").startsWith(QLatin1Char('T'), Qt::CaseInsensitive);
                 const QString cells[] = {QString::number(Int(q, "CLIENT_ID")), Text(q, "FIRSTNAME").trimmed(),
                                          Text(q, "LASTNAME").trimmed(), Text(q, "SPOUSENAME").trimmed(),
                                          MaskedSSN(Text(q, "SSN"), encrypted)};
                 for (int c = 0; c < 5; ++c)
                     grdClients->setItem(row, c, new QTableWidgetItem(cells[c]));
                 grdClients->item(row, 0)->setData(Qt::UserRole, Int(q, "CLIENT_ID"));
             });
    if (!FViewRestored)
        grdClients->resizeColumnsToContents();
}

void TfrmChildBatchPaycheck::ShowClientPopup()
{
    const QPoint at = pueClients->mapToGlobal(QPoint(0, pueClients->height()));
    lctrlClientList->move(at);
    lctrlClientList->show();
    edtLastName->setFocus();
}

void TfrmChildBatchPaycheck::FilterClientList()
{
    const QString last = edtLastName->text().trimmed();
    const QString first = edtFirstName->text().trimmed();
    for (int r = 0; r < grdClients->rowCount(); ++r) {
        const bool keep = grdClients->item(r, 2)->text().startsWith(last, Qt::CaseInsensitive) &&
                          grdClients->item(r, 1)->text().startsWith(first, Qt::CaseInsensitive);
        grdClients->setRowHidden(r, !keep);
    }
}

void TfrmChildBatchPaycheck::FocusClientRow(int aRow)
{
    grdClients->setCurrentCell(aRow, 2);
    ClientRowChanged();
}

void TfrmChildBatchPaycheck::ClientRowChanged()
{
    const int row = grdClients->currentRow();
    if (row >= 0 && grdClients->item(row, 0)) {
        FClientID = grdClients->item(row, 0)->data(Qt::UserRole).toInt();
        QString text = grdClients->item(row, 2)->text();
        if (!grdClients->item(row, 1)->text().isEmpty())
            text += QStringLiteral(", ") + grdClients->item(row, 1)->text();
        pueClients->setText(text);
    } else {
        FClientID = 0;
        pueClients->clear();
    }
    if (GetClientListType() == biltClient && FLoading == 0)
        QueueReportCount();
}

bool TfrmChildBatchPaycheck::LoadClient()
{
    // The window does not work on the loaded client; it only focuses it in the client list.
    return true;
}

int TfrmChildBatchPaycheck::GetActiveEmployerFileID() const
{
    return lcbEmployer->isEnabled() && lcbEmployer->currentIndex() >= 0 ? lcbEmployer->currentData().toInt() : -1;
}

void TfrmChildBatchPaycheck::EmployerFileChanged(int)
{
    const int id = lcbEmployer->currentData().toInt();
    FillLookups();
    ++FLoading;
    lcbEmployer->setCurrentIndex(lcbEmployer->findData(id));
    --FLoading;
    QueueReportCount();
}

void TfrmChildBatchPaycheck::SetupDataChanged(TSetupChangedDataSet aDataChanged)
{
    if (aDataChanged.Contains(sdcClientGroup))
        LoadGroupList();
}

void TfrmChildBatchPaycheck::AfterShowDelayed()
{
    TCalculateForm::AfterShowDelayed();
    UpdateReportCount();
}

// ---------------------------------------------------------------- process and controls

TBatchProcessType TfrmChildBatchPaycheck::GetBatchProcessType() const
{
    if (lrbParticipantBM->isChecked())
        return bptGapSummary;
    if (lrbGapAnalysis->isChecked())
        return lcbIncludeContribAnalysisWithGap->isChecked() ? bptGapWithPay : bptGap;
    return bptPaycheck;
}

void TfrmChildBatchPaycheck::SetBatchProcessType(TBatchProcessType aValue)
{
    if (aValue == bptGapSummary)
        lrbParticipantBM->setChecked(true);
    else if (aValue == bptGap || aValue == bptGapWithPay)
        lrbGapAnalysis->setChecked(true);
    else
        lrbContribAnalysis->setChecked(true);
}

TBatchImportListType TfrmChildBatchPaycheck::GetClientListType() const
{
    if (lrbEmployer->isChecked())
        return biltEmployer;
    if (lrbGroup->isChecked())
        return biltClientGroup;
    if (lrbClient->isChecked())
        return biltClient;
    return biltAll;
}

void TfrmChildBatchPaycheck::SetClientListType(TBatchImportListType aValue)
{
    switch (aValue) {
    case biltEmployer: lrbEmployer->setChecked(true); break;
    case biltClientGroup: lrbGroup->setChecked(true); break;
    case biltClient: lrbClient->setChecked(true); break;
    default: lrbAllPaychecks->setChecked(true); break;
    }
}

void TfrmChildBatchPaycheck::ControlChanged()
{
    if (FLoading == 0)
        UpdateControls();
}

void TfrmChildBatchPaycheck::EmployerOrGroupChanged(QObject* aSender)
{
    if (FLoading > 0)
        return;
    if (aSender == lcbGroup)
        ReadGroupSelection();
    QueueReportCount();
    UpdateControls();
}

bool TfrmChildBatchPaycheck::OptionsAtDefaults() const
{
    return !lcbIncludeSpouse->isChecked() && !lcbExcludeClientWithSpouse->isChecked() &&
           !lcbExcludeClientWithAccount->isChecked() && !lcbExcludeClientWithGapReport->isChecked() &&
           !lcbIncludeNoIncome->isChecked();
}

void TfrmChildBatchPaycheck::UpdateControls()
{
    if (FLoading > 0)
        return;
    ++FLoading;
    const auto done = qScopeGuard([this] { --FLoading; });
    const TBatchImportListType list = GetClientListType();
    // Benchmark history: the sets are read for the summary, and once for any process.
    const bool summaryRun = GetBatchProcessType() == bptGapSummary;
    if (summaryRun || icbGroupSet->count() == 0)
        LoadGroupSets();
    if (summaryRun && icbGroupSet->currentIndex() < 0 && icbGroupSet->count() > 0)
        icbGroupSet->setCurrentIndex(0);
    lgHistory->setVisible(summaryRun);
    btnDeleteHistoryData->setEnabled(icbHistoricalData->count() > 1);
    lcbEmployer->setVisible(list == biltEmployer);
    liGroup->setVisible(list == biltClientGroup);
    liClient->setVisible(list == biltClient);
    for (QWidget* w : {static_cast<QWidget*>(lcbIncludeNoIncome), static_cast<QWidget*>(lcbExcludeClientWithSpouse),
                       static_cast<QWidget*>(lcbExcludeClientWithAccount), liExcludeGapReports})
        w->setVisible(list != biltClient);
    speMonths->setEnabled(lcbExcludeClientWithGapReport->isChecked());

    // The two layout items move to the row of the process they belong to.
    const TBatchProcessType p = GetBatchProcessType();
    auto* grid = static_cast<QGridLayout*>(lgBatchProcessType->layout());
    const auto place = [grid](QWidget* aLabel, QWidget* aBox, int aRow) {
        grid->addWidget(aLabel, aRow, 1);
        grid->addWidget(aBox, aRow, 2, Qt::AlignLeft);
    };
    const bool contribVisible = p != bptGapSummary;
    lblContribAnalysisConfig->setVisible(contribVisible);
    icbContribAnalysisConfig->setVisible(contribVisible);
    const bool contribEnabled = p == bptPaycheck || lcbIncludeContribAnalysisWithGap->isChecked();
    lblContribAnalysisConfig->setEnabled(contribEnabled);
    icbContribAnalysisConfig->setEnabled(contribEnabled);
    btnEditContribAnalysisLayout->setEnabled(contribEnabled);
    atContribAnalysisConfig->setEnabled(p == bptPaycheck || p == bptGapWithPay);
    atBatchGapConfig->setEnabled(p != bptPaycheck);
    // A window opened on Participant Gap alone shows the box, disabled, in the
    // Contribution Analysis row too; outside the grid it would cover the group's title.
    if (contribVisible) {
        const int contribRow = p == bptGapWithPay ? 2 : 0;
        place(lblContribAnalysisConfig, icbContribAnalysisConfig, contribRow);
        grid->addWidget(btnEditContribAnalysisLayout, contribRow, 3, Qt::AlignLeft);
    }
    btnEditContribAnalysisLayout->setVisible(contribVisible && (p == bptPaycheck || p == bptGapWithPay));
    const bool gapVisible = p != bptPaycheck;
    lblBatchGapConfig->setVisible(gapVisible);
    icbBatchGapConfigs->setVisible(gapVisible);
    const int gapRow = p == bptGapSummary ? 3 : 1;
    if (gapVisible) {
        place(lblBatchGapConfig, icbBatchGapConfigs, gapRow);
        grid->addWidget(btnEditBatchGapLayout, gapRow, 3, Qt::AlignLeft);
    }
    btnEditBatchGapLayout->setVisible(gapVisible);
    lcbIncludeContribAnalysisWithGap->setEnabled(p == bptGap || p == bptGapWithPay);

    // A group keeps its collapse button only while nothing in it is changed.
    const bool defaults = OptionsAtDefaults();
    lgOptionsCollapse->setVisible(defaults);
    if (!defaults && lgOptionsCollapse->isChecked())
        lgOptionsCollapse->setChecked(false);

    // Filter controls
    comActiveFilter->setEnabled(lcbUseFilter->isChecked());
    lgFilter->setEnabled(list != biltClient);
    comActiveFilter->clear();
    comActiveFilter->addItems(FFilterList.Names());
    comActiveFilter->setCurrentText(FActiveFilterName);
    FActiveFilter = FFilterList.FilterByName(FActiveFilterName);
    liFiltering->setVisible(lcbUseFilter->isChecked() || FFiltersUnreadable);
    lliFilterText->setText(FFiltersUnreadable
                               ? FFiltersError + QStringLiteral(" They are kept as stored until the filters are edited.")
                           : FActiveFilter ? FActiveFilter->FilterText()
                                           : QStringLiteral("None"));
    lgFilterCollapse->setVisible(!lcbUseFilter->isChecked());
    if (lcbUseFilter->isChecked() && lgFilterCollapse->isChecked())
        lgFilterCollapse->setChecked(false);

    FActiveEmployers.clear();
    FActiveEmployersRead = false;
    update();
    QueueReportCount();
}

void TfrmChildBatchPaycheck::QueueReportCount()
{
    if (FCountQueued)
        return;
    FCountQueued = true;
    FCountTimer->start();
}

TBatchParameters TfrmChildBatchPaycheck::BuildParameters() const
{
    TBatchParameters p;
    p.BatchListType = GetClientListType();
    const bool notClient = p.BatchListType != biltClient;
    p.IncludeSpouse = lcbIncludeSpouse->isChecked();
    p.ExcludeZeroIncome = notClient && !lcbIncludeNoIncome->isChecked();
    p.ExcludeClientWithSpouse = notClient && lcbExcludeClientWithSpouse->isChecked();
    p.ExcludeClientWithAccount = notClient && lcbExcludeClientWithAccount->isChecked();
    p.ExcludeClientWithGapReportsMonths = notClient && lcbExcludeClientWithGapReport->isChecked() ? speMonths->value() : 0;
    p.IDs = const_cast<TfrmChildBatchPaycheck*>(this)->GetListIDs();
    p.UseFilter = lcbUseFilter->isChecked();
    return p;
}

void TfrmChildBatchPaycheck::UpdateReportCount()
{
    FCountTimer->stop();
    FCountQueued = false;
    const TBatchParameters params = BuildParameters();
    TFilterManager* filter = GetActiveFilter();
    FdmBatchPaycheck->ActiveFilter = filter ? TParticipantFilterFn([filter](const TClientPersonPay& c) { return filter->Result(c); })
                                            : TParticipantFilterFn();
    FPaycheckCount = FdmBatchPaycheck->Selection().GetPaycheckCount(params, FdmBatchPaycheck->ActiveFilter);
    lliReportCount->setText(Format(QStringLiteral("%.0n"), {double(FPaycheckCount)}));
    lbxERFiles->clear();
    TNamedIds problems;
    FdmBatchPaycheck->Selection().GetERsWithProblems(params, problems);
    for (const auto& [name, id] : problems) {
        auto* item = new QListWidgetItem(name, lbxERFiles);
        item->setData(Qt::UserRole, id);
    }
    lgERProblems->setVisible(!problems.empty());
    if (!problems.empty())
        lliERProblem1->setText(
            (problems.size() == 1
                 ? QStringLiteral("The data in the Employer File below will be used in the report(s) that are going to "
                                  "be created.  The file does not")
                 : QStringLiteral("The data in the Employer Files listed below will be used in the report(s) that are "
                                  "going to be created.  The files do not")) +
            QStringLiteral(" have a properly configured raise (either the raise check number ") +
            QStringLiteral("or raise value is zero)."));
    const bool available = GetPrintAvailable();
    btnPrint->setEnabled(available);
    SetPrintAvailable(available);
    DoPrintStatusChanged();
}

void TfrmChildBatchPaycheck::ShowReportLog(bool aValue)
{
    const int idx = lgRoot->indexOf(lgReportLog);
    if (aValue && idx < 0)
        lgRoot->addTab(lgReportLog, QStringLiteral("Report Generation Log"));
    else if (!aValue && idx >= 0)
        lgRoot->removeTab(idx);
    lgReportLog->setVisible(aValue);
    lgRoot->tabBar()->setVisible(aValue);
    lgRoot->setDocumentMode(!aValue);
}

// ---------------------------------------------------------------- participant selection

std::vector<int> TfrmChildBatchPaycheck::GetListIDs()
{
    switch (GetClientListType()) {
    case biltEmployer: return {lcbEmployer->currentIndex() >= 0 ? lcbEmployer->currentData().toInt() : 0};
    case biltClientGroup: return GetSelectedGroupIDs();
    case biltClient: return {FClientID};
    default: return {};
    }
}

std::vector<int> TfrmChildBatchPaycheck::GetSelectedGroupIDs()
{
    const int v = lcbGroup->currentIndex() >= 0 ? lcbGroup->currentData().toInt() : 0;
    if (v < FirstGroupedItemID) {
        FGroupIDs = {v};
        return FGroupIDs;
    }
    for (const TGroupedItem& item : FGroupList)
        if (item.ID.toInt() == v && !SameGroupIds(item.GroupIds, FGroupIDs))
            FGroupIDs = item.GroupIds;
    return FGroupIDs;
}

void TfrmChildBatchPaycheck::ReadGroupSelection()
{
    const int v = lcbGroup->currentIndex() >= 0 ? lcbGroup->currentData().toInt() : 0;
    FGroupDeleteBtn->setVisible(v >= FirstGroupedItemID);
    FGroupIDs.clear();
    if (v >= FirstGroupedItemID) {
        for (const TGroupedItem& item : FGroupList)
            if (item.ID.toInt() == v)
                FGroupIDs = item.GroupIds;
    } else {
        FGroupIDs.push_back(v);
    }
    if (FGroupIDs.empty() && !FGroupList.empty())
        FGroupIDs = FGroupList.front().GroupIds;
}

void TfrmChildBatchPaycheck::ShowSelectedGroups()
{
    ++FLoading;
    const int idx = IndexOfGroupedItem(FGroupIDs);
    if (idx >= 0)
        lcbGroup->setCurrentIndex(lcbGroup->findData(FGroupList[static_cast<size_t>(idx)].ID.toInt()));
    else if (FGroupIDs.empty())
        lcbGroup->setCurrentIndex(-1);
    else
        lcbGroup->setCurrentIndex(lcbGroup->findData(FGroupIDs.front()));
    FGroupDeleteBtn->setVisible(lcbGroup->currentData().toInt() >= FirstGroupedItemID);
    --FLoading;
}

bool TfrmChildBatchPaycheck::SameGroupIds(const std::vector<int>& aA, const std::vector<int>& aB)
{
    if (aA.empty() || aB.empty())
        return false;
    return std::set<int>(aA.begin(), aA.end()) == std::set<int>(aB.begin(), aB.end());
}

int TfrmChildBatchPaycheck::IndexOfGroupedItem(const std::vector<int>& aIds) const
{
    for (size_t i = 0; i < FGroupList.size(); ++i)
        if (SameGroupIds(FGroupList[i].GroupIds, aIds))
            return static_cast<int>(i);
    return -1;
}

QString TfrmChildBatchPaycheck::GroupNames(const std::vector<int>& aIds)
{
    QStringList names;
    ReadRows(FDB, QStringLiteral("select Group_Id,Group_Name From GroupInfo"), [&](const TFBStatement& q) {
        if (std::find(aIds.begin(), aIds.end(), Int(q, "GROUP_ID")) != aIds.end())
            names << Text(q, "GROUP_NAME");
    });
    return names.join(QStringLiteral(", "));
}

void TfrmChildBatchPaycheck::AddGroupedItem(const std::vector<int>& aIds)
{
    if (aIds.size() < 2 || IndexOfGroupedItem(aIds) >= 0)
        return;
    int id = FirstGroupedItemID + static_cast<int>(FGroupList.size());
    const auto used = [this](int aId) {
        return std::any_of(FGroupList.begin(), FGroupList.end(), [aId](const TGroupedItem& i) { return i.ID.toInt() == aId; });
    };
    while (used(id))
        ++id;
    FGroupList.push_back({QString::number(id), GroupNames(aIds), aIds});
}

void TfrmChildBatchPaycheck::LoadGroupList()
{
    ++FLoading;
    const QVariant current = lcbGroup->currentData();
    lcbGroup->clear();
    struct TGroupRow { QString Name; TDateTime Date; int ID; };
    std::vector<TGroupRow> groups;
    ReadRows(FDB, QStringLiteral("select Group_Id,Group_Name,Group_Date from GroupInfo order by Group_Id"),
             [&groups](const TFBStatement& q) {
                 const TFBValue& date = q.FieldByName(QStringLiteral("GROUP_DATE"));
                 groups.push_back({Text(q, "GROUP_NAME"), date.IsNull() ? 0 : date.AsDateTime(), Int(q, "GROUP_ID")});
             });
    // The name column's order first, then the date column's.
    std::stable_sort(groups.begin(), groups.end(), [this](const TGroupRow& a, const TGroupRow& b) {
        if (GroupNameSortOrder != 0) {
            const int c = a.Name.compare(b.Name, Qt::CaseInsensitive);
            if (c != 0)
                return GroupNameSortOrder == 1 ? c < 0 : c > 0;
        }
        if (GroupDateSortOrder != 0 && a.Date != b.Date)
            return GroupDateSortOrder == 1 ? a.Date < b.Date : a.Date > b.Date;
        return false;
    });
    for (const TGroupRow& g : groups) {
        const QString when = g.Date == 0 ? QString() : DateTime::ToQDateTime(g.Date).toString(QStringLiteral("MM/dd/yyyy"));
        lcbGroup->addItem(when.isEmpty() ? g.Name : QStringLiteral("%1  (%2)").arg(g.Name, when), g.ID);
    }
    for (const TGroupedItem& item : FGroupList)
        lcbGroup->addItem(item.Name, item.ID.toInt());
    lcbGroup->setCurrentIndex(current.isValid() ? lcbGroup->findData(current) : -1);
    --FLoading;
}

void TfrmChildBatchPaycheck::EditGroups()
{
    TfrmBatchGroupGroup chooser(FDB, this);
    chooser.SetSelected(GetSelectedGroupIDs());
    if (ShowModalWithBackground(chooser) == QDialog::Accepted && !chooser.Selected().empty()) {
        FGroupIDs = chooser.Selected();
        AddGroupedItem(FGroupIDs);
        LoadGroupList();
        ShowSelectedGroups();
        UpdateReportCount();
    }
}

void TfrmChildBatchPaycheck::DeleteGroupedItem()
{
    const int v = lcbGroup->currentData().toInt();
    if (v < FirstGroupedItemID)
        return;
    const auto it = std::find_if(FGroupList.begin(), FGroupList.end(), [v](const TGroupedItem& i) { return i.ID.toInt() == v; });
    if (it == FGroupList.end())
        return;
    const int first = it->GroupIds.empty() ? 0 : it->GroupIds.front();
    FGroupList.erase(it);
    LoadGroupList();
    lcbGroup->setCurrentIndex(lcbGroup->findData(first));
}

TFilterManager* TfrmChildBatchPaycheck::GetActiveFilter() const
{
    return lcbUseFilter->isChecked() ? FFilterList.FilterByName(FActiveFilterName) : nullptr;
}

int TfrmChildBatchPaycheck::ResolveValueId(const QString& aName, const QVariant& aValue)
{
    if (aName != QLatin1String("Employer"))
        return 0;
    if (!FActiveEmployersRead) {
        FdmBatchPaycheck->Selection().GetActiveEmployers(FActiveEmployers);
        FActiveEmployersRead = true;
    }
    for (const auto& [name, id] : FActiveEmployers)
        if (name == aValue.toString())
            return id;
    return 0;
}

void TfrmChildBatchPaycheck::EditFilters()
{
    TFilterForm dlg(FFilterList, this);
    TNamedIds employers;
    FdmBatchPaycheck->Selection().GetActiveEmployers(employers);
    QStringList names;
    for (const auto& e : employers)
        names << e.first;
    dlg.SetEmployers(names);
    TNamedIds states;
    FdmBatchPaycheck->Selection().GetActiveStates(states);
    QStringList stateNames;
    for (const auto& s : states)
        stateNames << s.first;
    dlg.SetStates(stateNames);
    dlg.SetActiveFilter(comActiveFilter->currentText().isEmpty() ? FActiveFilterName : comActiveFilter->currentText());
    if (ShowModalWithBackground(dlg) == QDialog::Accepted) {
        FActiveFilterName = dlg.ActiveFilter();
        FActiveFilter = FFilterList.FilterByName(FActiveFilterName);
        FFiltersUnreadable = false;
    }
    UpdateControls();
}

// ---------------------------------------------------------------- settings

namespace {

const QString ViewSection = QStringLiteral("TfrmChildBatchPaycheck");

int SortOrderKey(const TMemIniFile& aIni, const char* aKey, int aDefault)
{
    if (!aIni.ValueExists(ViewSection, QLatin1String(aKey)))
        return aDefault;
    const int v = aIni.ReadInteger(ViewSection, QLatin1String(aKey), 0);
    return v >= 0 && v <= 2 ? v : 0;
}

} // namespace

void TfrmChildBatchPaycheck::LoadViewSettings()
{
    TMemIniFile* ini = FBPConfig.DBINIFile();
    if (!ini)
        return;
    EmployerSortOrder = SortOrderKey(*ini, "lcbEmployer_ClmSortOrder_0", 0);
    GroupNameSortOrder = SortOrderKey(*ini, "lcbGroup_ClmSortOrder_0", 0);
    GroupDateSortOrder = SortOrderKey(*ini, "lcbGroup_ClmSortOrder_1", 2);
    const QByteArray view = QByteArray::fromHex(ini->ReadString(ViewSection, QStringLiteral("ClientViewSettings"), QString()).toLatin1());
    // A view that does not fit the grid is left out; the grid keeps its own.
    if (!view.isEmpty())
        FViewRestored = grdClients->horizontalHeader()->restoreState(view);
}

void TfrmChildBatchPaycheck::SaveViewSettings()
{
    TMemIniFile* ini = FBPConfig.DBINIFile();
    if (!ini)
        return;
    ini->WriteString(ViewSection, QStringLiteral("ClientViewSettings"),
                     QString::fromLatin1(grdClients->horizontalHeader()->saveState().toHex()));
    ini->WriteInteger(ViewSection, QStringLiteral("lcbEmployer_ClmSortOrder_0"), EmployerSortOrder);
    ini->WriteInteger(ViewSection, QStringLiteral("lcbGroup_ClmSortOrder_0"), GroupNameSortOrder);
    ini->WriteInteger(ViewSection, QStringLiteral("lcbGroup_ClmSortOrder_1"), GroupDateSortOrder);
}

void TfrmChildBatchPaycheck::LoadSettings()
{
    ++FLoading;
    const auto done = qScopeGuard([this] { --FLoading; });
    LoadViewSettings();
    FillLookups();
    LoadGroupList();
    FGroupList.clear();
    for (const std::vector<int>& ids : FBPConfig.FGroups.Items)
        AddGroupedItem(ids);
    FGroupIDs = FBPConfig.FGroupIDs;
    AddGroupedItem(FGroupIDs);
    SetBatchProcessType(FBPConfig.FBatchProcess);
    lcbIncludeContribAnalysisWithGap->setChecked(FBPConfig.FIncludeContribAnalysisReport);
    SetClientListType(FBPConfig.FClientListType);
    lcbEmployer->setCurrentIndex(lcbEmployer->findData(FBPConfig.FEmployerID));
    icbSortOrder->setCurrentIndex(std::clamp(int(FBPConfig.FSortOrder), 0, 2));
    lcbIncludeSpouse->setChecked(FBPConfig.FIncludeSpouse);
    lcbIncludeNoIncome->setChecked(!FBPConfig.FRemoveNoIncomeChecks);
    lcbExcludeClientWithSpouse->setChecked(FBPConfig.FExcludeClientWithSpouse);
    lcbExcludeClientWithAccount->setChecked(FBPConfig.FExcludeClientWithAccount);
    lcbExcludeClientWithGapReport->setChecked(FBPConfig.FExcludeClientWithGapReport);
    speMonths->setValue(FBPConfig.FExcludeClientWithGapReportMonths);
    lgOptionsCollapse->setChecked(OptionsAtDefaults());
    for (const auto& [box, id] : {std::pair{icbContribAnalysisConfig, FBPConfig.FBatchPayReportLayoutID},
                                  std::pair{icbBatchGapConfigs, FBPConfig.FBatchGapReportLayoutID}}) {
        const int idx = box->findData(id);
        box->setCurrentIndex(idx >= 0 ? idx : 0);
    }
    PrintConfig.ClientsPerFileMethod = FBPConfig.FClientsPerFileMethod;
    PrintConfig.ReportsPerFile = FBPConfig.FMaxClientsPerFile;
    PrintConfig.IncludeBatchGapBackground = FBPConfig.FIncludeBatchGapBackground;
    LoadGroupList();
    lcbGroup->setCurrentIndex(lcbGroup->findData(FBPConfig.FGroupID));
    lcbUseFilter->setChecked(FBPConfig.FBatchFilter.FUseFilter);
    FFiltersError.clear();
    FFiltersUnreadable = !TFrameFilterHelper::LoadFiltersFromString(FFilterList, FBPConfig.FBatchFilter.FFilters, &FFiltersError);
    if (FFilterList.Count() == 0)
        FFilterList.AddFilter(QStringLiteral("Default"));
    FActiveFilterName = FBPConfig.FBatchFilter.FActiveFilterName;
    comActiveFilter->setEnabled(lcbUseFilter->isEnabled() && lcbUseFilter->isChecked());
    ShowSelectedGroups();
}

void TfrmChildBatchPaycheck::SaveSettings()
{
    SaveViewSettings();
    FBPConfig.FBatchProcess = GetBatchProcessType() == bptGapWithPay ? bptGap : GetBatchProcessType();
    FBPConfig.FIncludeContribAnalysisReport = lcbIncludeContribAnalysisWithGap->isChecked();
    FBPConfig.FClientListType = GetClientListType();
    FBPConfig.FEmployerID = GetActiveEmployerFileID();
    FBPConfig.FGroupID = lcbGroup->currentIndex() >= 0 ? lcbGroup->currentData().toInt() : 0;
    FBPConfig.FGroupIDs = GetClientListType() == biltClientGroup ? GetSelectedGroupIDs() : FGroupIDs;
    FBPConfig.FClientID = FClientID;
    FBPConfig.FSortOrder = static_cast<TBPSortOrder>(std::max(0, icbSortOrder->currentIndex()));
    FBPConfig.FIncludeSpouse = lcbIncludeSpouse->isChecked();
    FBPConfig.FRemoveNoIncomeChecks = !lcbIncludeNoIncome->isChecked();
    FBPConfig.FExcludeClientWithSpouse = lcbExcludeClientWithSpouse->isChecked();
    FBPConfig.FExcludeClientWithAccount = lcbExcludeClientWithAccount->isChecked();
    FBPConfig.FExcludeClientWithGapReport = lcbExcludeClientWithGapReport->isChecked();
    FBPConfig.FExcludeClientWithGapReportMonths = speMonths->value();
    FBPConfig.FBatchPayReportLayoutID = icbContribAnalysisConfig->currentData().toInt();
    FBPConfig.FBatchGapReportLayoutID = icbBatchGapConfigs->currentData().toInt();
    FBPConfig.FClientsPerFileMethod = PrintConfig.ClientsPerFileMethod;
    FBPConfig.FMaxClientsPerFile = PrintConfig.ReportsPerFile;
    FBPConfig.FIncludeBatchGapBackground = PrintConfig.IncludeBatchGapBackground;
    FBPConfig.FGroups.Items.clear();
    for (const TGroupedItem& item : FGroupList)
        FBPConfig.FGroups.AddGroup(item.GroupIds);
    FBPConfig.FBatchFilter.FUseFilter = lcbUseFilter->isChecked();
    FBPConfig.FBatchFilter.FActiveFilterName = FActiveFilterName;
    // A stored list that could not be read is kept rather than overwritten by what is left of it.
    if (!FFiltersUnreadable)
        FBPConfig.FBatchFilter.FFilters = TFrameFilterHelper::SaveFiltersToString(FFilterList);
}

void TfrmChildBatchPaycheck::LoadLayoutLists()
{
    const auto save = [this](TZARQConfigItemType aKind, const QString& aName, const auto& aLayout, TZARQConfigItems& aList) {
        TMemIniFile ini;
        aLayout.SaveSettings(ini, TdmZARQConfigs::LayoutSection());
        aList.Add(FConfigs.SaveConfig(aKind, -1, aName, ini), aName);
    };
    // Layouts of an older settings text move into an empty store once; true
    // when some did.
    TMemIniFile* settingsText = FBPConfig.DBINIFile();
    const auto moveOld = [&](auto& aOld, TZARQConfigItemType aKind, TZARQConfigItems& aList) {
        if (aList.Count() == 0 && settingsText)
            aOld.LoadSettings(*settingsText);
        if (aOld.Items.empty())
            return false;
        for (const auto& layout : aOld.Items)
            save(aKind, layout.Name, layout, aList);
        aOld.RemoveFromINIFile(*settingsText);
        SettingsTextChanged = true;
        return true;
    };
    FConfigs.LoadConfigList(FContribAnalysisGapConfigs);
    TBPReportLayouts oldPay(olkContribAnalysis);
    if (!moveOld(oldPay, tcitContribAnalysis, FContribAnalysisGapConfigs) && FContribAnalysisGapConfigs.Count() == 0) {
        const std::pair<const char*, TBPReportDefaultType> defaults[] = {
            {"Default", rdtNormal}, {"Simple", rdtSimple}, {"No Graphics", rdtNoGraphics}, {"Graphical", rdtGraphical},
            {"Short", rdtShort}};
        for (const auto& [name, type] : defaults) {
            TBPReportLayout layout(-1, QString::fromLatin1(name));
            TMemIniFile empty;
            layout.LoadSettings(empty, TdmZARQConfigs::LayoutSection(), type);
            save(tcitContribAnalysis, layout.Name, layout, FContribAnalysisGapConfigs);
        }
    }
    FillLayoutBox(FContribAnalysisGapConfigs, icbContribAnalysisConfig);
    FConfigs.LoadConfigList(FBatchGapConfigs);
    TBatchGapReportLayouts oldGap(olkBatchGap);
    if (!moveOld(oldGap, tcitBatchGap, FBatchGapConfigs) && FBatchGapConfigs.Count() == 0) {
        TBatchGapReportLayout layout(-1, QStringLiteral("Default"));
        TMemIniFile empty;
        layout.LoadSettings(empty, TdmZARQConfigs::LayoutSection());
        save(tcitBatchGap, layout.Name, layout, FBatchGapConfigs);
    }
    FillLayoutBox(FBatchGapConfigs, icbBatchGapConfigs);
    // The moved layouts are in the store already; the text without them is
    // stored now, so a failure later cannot bring them back for a second move.
    if (SettingsTextChanged && !FSettingsTextStored) {
        try {
            if (StoreSettingsText)
                StoreSettingsText();
            else if (dmMasterAssigned())
                dmMaster().SaveConfig();
            FSettingsTextStored = true;
        } catch (const Exception& e) {
            // Said once the window is up: this runs while it is being built.
            const QString text = QStringLiteral("The settings could not be saved: %1").arg(e.Message());
            QTimer::singleShot(0, this, [this, text] { Prompts.Error(text, windowTitle()); });
        }
    }
}

void TfrmChildBatchPaycheck::FillLayoutBox(const TZARQConfigItems& aList, QComboBox* aBox)
{
    const QVariant current = aBox->currentData();
    const QSignalBlocker block(aBox);
    aBox->clear();
    std::vector<TZARQConfigItem> items;
    for (int i = 0; i < aList.Count(); ++i)
        items.push_back(aList.Item(i));
    std::stable_sort(items.begin(), items.end(), [](const TZARQConfigItem& a, const TZARQConfigItem& b) {
        return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
    });
    for (const TZARQConfigItem& item : items)
        aBox->addItem(item.Name, item.ConfigID);
    const int idx = current.isValid() ? aBox->findData(current) : -1;
    aBox->setCurrentIndex(idx >= 0 ? idx : (aBox->count() > 0 ? 0 : -1));
}

void TfrmChildBatchPaycheck::EditLayouts(TBatchLayoutEditor& aEditor, QComboBox* aBox, const std::function<void()>& aShow)
{
    if (aBox->currentIndex() >= 0)
        aEditor.SetLayoutID(aBox->currentData().toInt());
    aEditor.OnRenameLayout = [aBox](int aID, const QString& aName) {
        const int idx = aBox->findData(aID);
        if (idx >= 0)
            aBox->setItemText(idx, aName);
    };
    if (aShow)
        aShow();
    else
        ShowModalWithBackground(aEditor);
    const int chosen = aEditor.LayoutID();
    LoadLayoutLists();
    // The layout last shown in the editor becomes the choice.
    if (const int idx = aBox->findData(chosen); idx >= 0)
        aBox->setCurrentIndex(idx);
}

void TfrmChildBatchPaycheck::EditBatchGapLayout()
{
    TfrmBatchGapReportLayoutEditor editor(FDB, this);
    EditLayouts(editor, icbBatchGapConfigs,
                OnShowLayoutEditor ? std::function<void()>([&] { OnShowLayoutEditor(editor); }) : nullptr);
    BatchGapLayout = TBatchGapReportLayout();
}

void TfrmChildBatchPaycheck::EditContribAnalysisLayout()
{
    TfrmBPReportLayoutEditor editor(FDB, this);
    EditLayouts(editor, icbContribAnalysisConfig,
                OnShowContribLayoutEditor ? std::function<void()>([&] { OnShowContribLayoutEditor(editor); })
                                          : nullptr);
}

TBPReportLayout TfrmChildBatchPaycheck::LoadContribAnalysisLayout()
{
    TBPReportLayout layout(icbContribAnalysisConfig->currentData().toInt(), icbContribAnalysisConfig->currentText());
    TMemIniFile ini;
    FConfigs.LoadConfig(layout.ID, ini);
    layout.LoadSettings(ini, TdmZARQConfigs::LayoutSection());
    return layout;
}

TBatchGapReportLayout TfrmChildBatchPaycheck::LoadBatchGapLayout()
{
    TBatchGapReportLayout layout(icbBatchGapConfigs->currentData().toInt(), icbBatchGapConfigs->currentText());
    TMemIniFile ini;
    FConfigs.LoadConfig(layout.ID, ini);
    layout.LoadSettings(ini, TdmZARQConfigs::LayoutSection());
    return layout;
}

// ---------------------------------------------------------------- printing

namespace {

// A summary run prints nothing per participant.
class TNoReportsTarget : public IBatchPrintTarget
{
public:
    bool PrintingToFile() const override { return false; }
    QString PrintDirectory() const override { return {}; }
    QString ReportFileName() const override { return {}; }
    void SetReportFileName(const QString&) override {}
    void SetStartPrintJob(bool) override {}
    void SetEndPrintJob(bool) override {}
    void SetClientID(int) override {}
    void PrintReport(const QString&, bool&) override {}
    void EndOpenPrintJob() override {}
    void AbandonOpenPrintJob() override {}
};

} // namespace

QString TfrmChildBatchPaycheck::GetReportType() const
{
    return GetBatchProcessType() == bptGapSummary ? QStringLiteral("BatchGapSum") : QStringLiteral("BatchProc");
}

QString TfrmChildBatchPaycheck::GetCoverTitle() const
{
    switch (GetBatchProcessType()) {
    case bptPaycheck: return QStringLiteral("Contribution Analysis Report");
    case bptGap: return QStringLiteral("Retirement Gap Analysis Report");
    case bptGapWithPay: return QStringLiteral("Retirement Gap Analysis Report with Contribution Analysis");
    default: return QStringLiteral("Participant Benchmark Report");
    }
}

void TfrmChildBatchPaycheck::GetReportInfo(TZARQCalculatorReports& aReports)
{
    QString description;
    switch (GetBatchProcessType()) {
    case bptPaycheck: description = QStringLiteral("Contribution Analysis Reports"); break;
    case bptGapSummary: description = QStringLiteral("Participant Gap Summary Report"); break;
    default: description = QStringLiteral("Participant Gap Reports"); break;
    }
    aReports.Add(this, GetReportType(), description);
}

void TfrmChildBatchPaycheck::ConfigPrintOptions(QFormLayout* aGroup)
{
    PrintConfig.BatchProcess = GetBatchProcessType();
    PrintConfig.OnEditContribAnalysisReportConfig = [this] { EditContribAnalysisLayout(); };
    PrintConfig.OnEditBatchGapReportConfig = [this] { EditBatchGapLayout(); };
    PrintConfig.PrepareLayout(aGroup);
}

bool TfrmChildBatchPaycheck::GetSupportsOpenPDFReport() const
{
    return GetBatchProcessType() == bptGapSummary || FPaycheckCount == 1;
}

bool TfrmChildBatchPaycheck::GetUseFileStreamForCreatingReports() const
{
    if (PrintConfig.ClientsPerFileMethod == bprocOnePerFile)
        return false;
    return FBPConfig.FAlwaysUseFileStream || FBPConfig.FMemoryStreamReportMaxThreshold < PrintConfig.ReportsPerFile;
}

bool TfrmChildBatchPaycheck::GetPrintMultipleFiles() const
{
    return GetBatchProcessType() != bptGapSummary && PrintConfig.ClientsPerFileMethod == bprocOnePerFile;
}

QList<int> TfrmChildBatchPaycheck::GetLanguageIDs() const
{
    QList<int> ids = TCalculateForm::GetLanguageIDs();
    if (GetBatchProcessType() == bptGap)
        ids << 13;
    return ids;
}

TZARQReportEnabled TfrmChildBatchPaycheck::GetEnableReport(const QString& aReportType, const QString&, QString&,
                                                           const QStringList& aProperties)
{
    const TBatchProcessType p = GetBatchProcessType();
    if (p == bptGapSummary)
        return treTrue;
    if (aReportType.compare(GetReportType(), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    if (aProperties.isEmpty())
        return treTrue;
    if (aProperties.contains(QStringLiteral("BatchPay"), Qt::CaseInsensitive))
        return p == bptPaycheck || p == bptGapWithPay ? treTrue : treFalse;
    if (!aProperties.contains(QStringLiteral("BatchGap"), Qt::CaseInsensitive))
        return treFalse;
    if (p != bptGap && p != bptGapWithPay)
        return treFalse;
    // The print window asks before the run loads its layout: the answer
    // follows the layout chosen now.
    if (icbBatchGapConfigs->currentIndex() >= 0 && BatchGapLayout.ID != icbBatchGapConfigs->currentData().toInt()) {
        try {
            BatchGapLayout = LoadBatchGapLayout();
        } catch (const Exception&) {
            // A layout gone from the store is reported when the run starts.
        }
    }
    if (BatchGapLayout.ESOP.Active)
        return aProperties.contains(QStringLiteral("ESOP"), Qt::CaseInsensitive) ? treTrue : treFalse;
    return treTrue;
}

void TfrmChildBatchPaycheck::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    // The summary's charts, or the income chart of the participant being printed.
    if (GetBatchProcessType() == bptGapSummary)
        GetGapSummaryGraphics(*FGapSumPrint, aGraphics);
    else
        GetParticipantGapGraphics(*FPrinting, aGraphics);
}

QVariant TfrmChildBatchPaycheck::GetClientCoverFieldValue(const QString& aFieldName)
{
    // The summary covers the whole run: its sponsor, never the client loaded in the shell.
    if (GetBatchProcessType() == bptGapSummary)
        return FGapSumPrint->CoverFieldValue(aFieldName);
    return FCoverFields.Value(0, aFieldName);
}

void TfrmChildBatchPaycheck::BuildCoverFields()
{
    using F = TPipelineFieldType;
    // The participant being printed; none before the first and after the last.
    const auto active = [this](auto aAnswer) {
        return FirstRecord([this, aAnswer] {
            const TClientPersonPay* p = FdmBatchPaycheck->ActiveClient();
            return p && FHasActiveCover ? QVariant(aAnswer(*p)) : QVariant();
        });
    };
    using P = TClientPersonPay;
    // A spouse's report names the spouse, not the client.
    FCoverFields
        .Field(QStringLiteral("ClientAndSpouseName"), F::pftString,
               active([this](const P&) { return QStringLiteral("%1 %2").arg(FCoverFirstName, FCoverLastName); }))
        .Field(QStringLiteral("FullAddress"), F::pftString, active([](const P& p) {
                   return TextRoutines::AddressText(p.Client.Address, p.Client.City, p.Client.State, p.Client.Zip);
               }))
        .Field(QStringLiteral("EMail"), F::pftString, active([](const P& p) { return p.Person.Email; }))
        .Field(QStringLiteral("HomePhone"), F::pftString, active([](const P& p) { return p.Client.HomePhone; }))
        .Field(QStringLiteral("ClientEmployer"), F::pftString, active([this](const P&) { return FCoverEmployer; }));
}

void TfrmChildBatchPaycheck::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (!aHooks.ReportGraphics)
        aHooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) { GetReportGraphics(aGraphics); };
    FPrinting->AddPipelines(aPipelines);
    FPrinting->AddHooks(aHooks);
    FGapSumPrint->AddPipelines(aPipelines);
}

bool TfrmChildBatchPaycheck::GetPrintAvailable() const
{
    if (GetBatchProcessType() == bptGapSummary && icbGroupSet->count() == 0)
        return false;
    return FPaycheckCount >= 1 && lbxERFiles->count() == 0 && !FRunning;
}

bool TfrmChildBatchPaycheck::PreparePrint()
{
    if (FPaycheckCount == 0) {
        Prompts.Error(QStringLiteral("There are no paychecks in the selected criteria and therefore they can not be printed."),
                      QStringLiteral("No Paychecks to Process"));
        return false;
    }
    if (icbBatchGapConfigs->currentIndex() < 0) {
        Prompts.Error(QStringLiteral("Select a \"Report Layout\" for printing."), QStringLiteral("No Report Layout Selected"));
        if (icbBatchGapConfigs->isEnabled())
            icbBatchGapConfigs->setFocus();
        return false;
    }
    const TBatchProcessType process = GetBatchProcessType();
    if ((process == bptPaycheck || process == bptGapWithPay) && icbContribAnalysisConfig->currentIndex() < 0) {
        Prompts.Error(QStringLiteral("Select a \"Report Layout\" for printing."), QStringLiteral("No Report Layout Selected"));
        return false;
    }
    // A layout whose row has left the store raises here, before anything prints.
    BatchGapLayout = LoadBatchGapLayout();
    if (process == bptPaycheck || process == bptGapWithPay)
        ContribAnalysisLayout = LoadContribAnalysisLayout();
    return true;
}

void TfrmChildBatchPaycheck::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                                         const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    ShowReportLog(false);
    FdmBatchPaycheck->ProcessType = GetBatchProcessType();
    // The summary prints as one ordinary report: the run computes it first.
    if (GetBatchProcessType() == bptGapSummary) {
        if (aSetStatus)
            aSetStatus(QStringLiteral("Loading Data"));
        TNoReportsTarget target;
        bool cancel = false;
        RunBatch(target, false, cancel);
    }
}

int TfrmChildBatchPaycheck::ChosenHistorySet() const
{
    const int idx = icbGroupSet->currentIndex() >= 0 ? icbGroupSet->currentIndex() : 0;
    return idx < icbGroupSet->count() ? icbGroupSet->itemData(idx).toInt() : 0;
}

QString TfrmChildBatchPaycheck::HistoryDateText(TDateTime aDate)
{
    return QLocale::c().toString(DateTime::ToQDateTime(aDate), QStringLiteral("MM/dd/yyyy hh:mm:ss AP")).toLower();
}

void TfrmChildBatchPaycheck::LoadGroupSets()
{
    const QVariant current = icbGroupSet->currentData();
    ++FLoading;
    const auto done = qScopeGuard([this] { --FLoading; });
    auto tx = FDB.CreateTransaction(false);
    const auto read = [&] {
        std::vector<std::pair<int, QString>> rows;
        TFBStatement q(*tx, QStringLiteral("select GroupHist_Id,Description from GroupHist"));
        for (q.Open(); !q.Eof(); q.Next())
            rows.emplace_back(q.FieldByName(QStringLiteral("GROUPHIST_ID")).AsInteger(),
                              q.FieldByName(QStringLiteral("DESCRIPTION")).AsString());
        q.Close();
        return rows;
    };
    auto rows = read();
    if (rows.empty()) {
        TFBStatement insert(*tx, QStringLiteral("insert into GroupHist (GroupHist_Id,Description) values (:Id,:Description)"));
        insert.ParamByName(QStringLiteral("Id"))
            .SetInteger(static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_GROUPHIST_ID"), 1)));
        insert.ParamByName(QStringLiteral("Description")).SetString(QStringLiteral("Default"));
        insert.Execute();
        rows = read();
    }
    for (const auto& [id, description] : rows) {
        bool known = false;
        for (int i = 0; i < icbGroupSet->count(); ++i)
            known = known || icbGroupSet->itemText(i).compare(description, Qt::CaseInsensitive) == 0;
        if (!known)
            icbGroupSet->addItem(description, id);
    }
    if (current.isValid())
        icbGroupSet->setCurrentIndex(icbGroupSet->findData(current));
    tx->Commit();
    LoadHistoricalData();
}

void TfrmChildBatchPaycheck::LoadHistoricalData()
{
    const int set = ChosenHistorySet();
    const QVariant current = icbHistoricalData->currentIndex() >= 0 ? icbHistoricalData->currentData() : QVariant();
    ++FLoading;
    const auto done = qScopeGuard([this] { --FLoading; });
    icbHistoricalData->clear();
    icbHistoricalData->addItem(QStringLiteral("Current"), QString());
    TBPGapSummary stored;
    LoadGroupHistory(FDB, set, stored);
    std::vector<TBPGapSummaryHistorical> snapshots = stored.Historical;
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const TBPGapSummaryHistorical& a, const TBPGapSummaryHistorical& b) { return a.Date > b.Date; });
    for (const TBPGapSummaryHistorical& h : snapshots)
        icbHistoricalData->addItem(HistoryDateText(h.Date), h.Date);
    int idx = 0;
    if (current.isValid() && current.typeId() == QMetaType::Double)
        for (int i = 1; i < icbHistoricalData->count(); ++i)
            if (icbHistoricalData->itemData(i).toDouble() == current.toDouble())
                idx = i;
    icbHistoricalData->setCurrentIndex(idx);
    btnDeleteHistoryData->setEnabled(icbHistoricalData->count() > 1);
}

void TfrmChildBatchPaycheck::icbHistoricalDataPropertiesChange()
{
    if (FLoading > 0)
        return;
    FGapSummary.ClearSelectedHistorical();
    if (icbHistoricalData->currentIndex() <= 0)
        return;
    const double date = icbHistoricalData->currentData().toDouble();
    TBPGapSummary stored;
    LoadGroupHistory(FDB, ChosenHistorySet(), stored);
    for (size_t i = 0; i < stored.Historical.size(); ++i)
        if (stored.Historical[i].Date == date) {
            FGapSummary.Historical = stored.Historical;
            FGapSummary.AddSelectedHistorical(static_cast<int>(i));
            FGapSummary.CurrentHistorical = true;
            break;
        }
}

void TfrmChildBatchPaycheck::DeleteHistoryData(TDateTime aDate)
{
    if (!Prompts.Ask(QStringLiteral("Are you sure you want to delete active History Data (%1)?").arg(HistoryDateText(aDate)),
                     QStringLiteral("Delete History Data")))
        return;
    const int set = ChosenHistorySet();
    if (set <= 0)
        return;
    TBPGapSummary stored;
    LoadGroupHistory(FDB, set, stored);
    for (auto it = stored.Historical.begin(); it != stored.Historical.end(); ++it)
        if (it->Date == aDate) {
            stored.Historical.erase(it);
            break;
        }
    SaveGroupHistory(FDB, set, stored);
    FGapSummary.ClearSelectedHistorical();
    LoadHistoricalData();
}

void TfrmChildBatchPaycheck::RunGapSummary(bool& aCancel)
{
    TNoReportsTarget target;
    RunBatch(target, false, aCancel);
}

TBPPrintingValues TfrmChildBatchPaycheck::PrintingSettings() const
{
    if (OnGetPrintingSettings)
        return OnGetPrintingSettings();
    return Config().Get<TBPPrintingConfig>(QStringLiteral("BP_PRINTING"));
}

void TfrmChildBatchPaycheck::HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel)
{
    TBPPrintWindowTarget target(*aSender);
    const TBatchProcessType type = GetBatchProcessType();
    if (type == bptGap || type == bptGapWithPay)
        target.LogReportType = TParticipantSelection::ParticipantGapReportType();
    target.ArchiveParticipantReports = PrintingSettings().ArchiveParticipantReports;
    RunBatch(target, aPreview, aCancel);
}

void TfrmChildBatchPaycheck::RunBatch(IBatchPrintTarget& aTarget, bool aPreview, bool& aCancel)
{
    // A click let through by the progress window cannot start a second run.
    if (FRunning)
        return;
    FRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TdmBatchPaycheck& engine = *FdmBatchPaycheck;
    const auto cleanUp = qScopeGuard([this] {
        delete FfrmBPProgressDlg;
        FfrmBPProgressDlg = nullptr;
        FHasActiveCover = false;
        FRunning = false;
        QApplication::restoreOverrideCursor();
        btnPrint->setEnabled(GetPrintAvailable());
    });
    btnPrint->setEnabled(false);
    engine.ClientsPerFileMethod = PrintConfig.ClientsPerFileMethod;
    engine.ReportsPerFile = std::max(1, PrintConfig.ReportsPerFile);
    // File names, prefixes, archiving and pennies: the adviser's printing settings.
    engine.PrintConfig = PrintingSettings();
    engine.SetCancelPrinting(false);
    if (!aPreview) {
        FfrmBPProgressDlg = new TfrmBPProgressDlg(this);
        // While the run lets events through, nothing else of the program takes a click.
        FfrmBPProgressDlg->setWindowModality(Qt::ApplicationModal);
        if (OnProgressDlgCreated)
            OnProgressDlgCreated(*FfrmBPProgressDlg);
        FfrmBPProgressDlg->show();
    }
    const TBatchParameters params = BuildParameters();
    engine.ListType = params.BatchListType;
    engine.ID = params.IDs;
    engine.ShowSpouse = params.IncludeSpouse;
    engine.ExcludeZeroValue = params.ExcludeZeroIncome;
    engine.ExcludeClientsWithSpouse = params.ExcludeClientWithSpouse;
    engine.ExcludeClientsWithAccounts = params.ExcludeClientWithAccount;
    engine.ExcludeClientsWithGapReportMonths = params.ExcludeClientWithGapReportsMonths;
    engine.PreviewingReports = aPreview;
    engine.Threads = TdmBatchPaycheck::DefaultThreads();
    engine.SortOrder = static_cast<TBPSortOrder>(std::max(0, icbSortOrder->currentIndex()));
    engine.ProcessType = GetBatchProcessType();
    TFilterManager* filter = GetActiveFilter();
    engine.ActiveFilter = filter ? TParticipantFilterFn([filter](const TClientPersonPay& c) { return filter->Result(c); })
                                 : TParticipantFilterFn();

    BatchGapLayout = LoadBatchGapLayout();
    TBPParticipantLoader loader(FDB, engine);
    loader.Install();
    const TBookTextSource texts = BookTexts ? BookTexts : TBookTextSource([](const QString& aBook, const QString& aKey) {
        return GetMultilingual().GetValueInBook(aBook, aKey);
    });
    TBPParticipantCalc calc(engine.ProcessType, BatchGapLayout, texts);
    FGapSummary.Clear();
    const bool summary = engine.ProcessType == bptGapSummary;
    if (summary) {
        calc.GapSummary = &FGapSummary;
        // The chosen set's history; -1 for none, so the run neither loads nor stores one.
        FGapSumPrint->HistoricalSet = ChosenHistorySet() > 0 ? ChosenHistorySet() : -1;
        engine.OnFinishSummary = [this] { FinishGapSummary(FDB, BatchGapLayout, FGapSummary, *FGapSumPrint); };
    }
    const bool contribAnalysis = engine.ProcessType == bptPaycheck || engine.ProcessType == bptGapWithPay;
    if (contribAnalysis) {
        ContribAnalysisLayout = LoadContribAnalysisLayout();
        calc.PayLayout = &ContribAnalysisLayout.Paycheck;
        calc.PayProjections = &ContribAnalysisLayout;
        calc.PayLayoutRothInclude = ContribAnalysisLayout.Paycheck.RothAct.Include;
        calc.PayLayoutRothAct = ContribAnalysisLayout.Paycheck.RothAct;
        calc.PayLayoutHideZeroValueFields = ContribAnalysisLayout.Paycheck.HideZeroValueFields;
        calc.PayTable.ShowPaycheckPennies = engine.PrintConfig.ShowPaycheckPennies;
        calc.PayTable.PayoutInflationRate = ContribAnalysisLayout.Payout.InflationRate;
        calc.PayTable.IncludePayout = ContribAnalysisLayout.Payout.GetIncludePayout(ContribAnalysisLayout.Projections);
    }
    FPrinting->ProcessType = engine.ProcessType;
    FPrinting->IncludeBatchGapBackground = PrintConfig.IncludeBatchGapBackground;
    calc.Install(engine);
    engine.OnPrepareClientData = [this, &engine](TBPClient& aClient) {
        FPrinting->PrepareClientData(aClient);
        FCoverFirstName = aClient.FirstName;
        FCoverLastName = aClient.LastName;
        const TClientPersonPay* active = engine.ActiveClient();
        FCoverEmployer = active ? engine.Selection().GetEmployerName(active->Paycheck.EmployerId) : QString();
        FHasActiveCover = true;
    };
    engine.OnCalcProgress = [this](int aNumber, int aCount, const QString& aName, bool& aCancelled) {
        CalcProgress(aNumber, aCount, aName, aCancelled);
    };
    engine.OnOutOfMemory = [this](const QString& aMessage) {
        if (Prompts.Error)
            Prompts.Error(aMessage, QStringLiteral("Out of Memory"));
    };
    const auto unhook = qScopeGuard([&engine] {
        engine.OnCalcProgress = {};
        engine.OnPrepareClientData = {};
        engine.OnLoadParticipant = {};
        engine.OnCalculateParticipant = {};
        engine.OnFinishSummary = {};
        engine.OnOutOfMemory = {};
    });
    engine.PreparePrint(aTarget);
    if (FfrmBPProgressDlg)
        aCancel = FfrmBPProgressDlg->Cancel();
    // The run's own snapshot now heads the history box; the choice stays.
    if (summary && !aCancel && !engine.CancelPrinting())
        LoadHistoricalData();
    if (aCancel || engine.CancelPrinting()) {
        aCancel = true;
        engine.SetCancelPrinting(true);
        DoCancelPrint();
    }
}

void TfrmChildBatchPaycheck::CalcProgress(int aCheckNumber, int aCheckCount, const QString& aName, bool& aCancel)
{
    if (!FfrmBPProgressDlg)
        return;
    FfrmBPProgressDlg->StartUpdate();
    FfrmBPProgressDlg->SetClientName(aName);
    FfrmBPProgressDlg->SetCount(aCheckCount);
    FfrmBPProgressDlg->SetPosition(aCheckNumber);
    FfrmBPProgressDlg->SetProgress(QStringLiteral("Calculating Paycheck %1 of %2").arg(aCheckNumber).arg(aCheckCount), aCancel);
}

void TfrmChildBatchPaycheck::AfterPrint()
{
    TCalculateForm::AfterPrint();
    FPrinting->AfterPrint();
    const QStringList lines = FdmBatchPaycheck->GenerationLog();
    memReportGenLog->setPlainText(lines.join(QLatin1Char('\n')));
    ShowReportLog(!lines.isEmpty());
    if (lines.size() == 1)
        Prompts.Information(QStringLiteral("The following log item was noted when generating the report(s):\r\r    ") +
                                lines.first(),
                            QStringLiteral("Report Generation Log"));
    else if (lines.size() > 1)
        Prompts.Information(QStringLiteral("A log was generated during report generation. The log can be viewed in "
                                           "\"%1\" tab located in the %2 calculator.")
                                .arg(QStringLiteral("Report Generation Log"), ClassInfo().Name),
                            QStringLiteral("Report Generation Log"));
}

void RegisterBatchProcessingWindow()
{
    CalcFormClassList().AddOnce(&TfrmChildBatchPaycheck::ClassInfo());
}
