#include "ui/report/print/ZARQPrint.h"

#include "ui/report/archive/PrintFilesDir.h"

#include "database/access/DBAccess.h"
#include "foundation/model/PensionRoutines.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "reports/CombinedReport.h"
#include "reports/CustomReports.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportPrinterSettings.h"
#include "ui/report/archive/ZARQCallouts.h"
#include "ui/report/print/PrintSideDialogs.h"
#include "ui/framework/ZARQPrintableForm.h"
#include "ui/report/ReportPreview.h"
#include "ui/report/ReportPrinter.h"
#include "ui/report/ZARQCancelDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBoxLayout>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QPageSize>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWidgetAction>

#include <algorithm>
#include <set>

namespace {

bool PrintSameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QVariant PrintCell(const QTreeWidgetItem* aRow, int aColumn)
{
    return aRow ? aRow->data(aColumn, Qt::UserRole) : QVariant();
}

bool PrintFlag(const QTreeWidgetItem* aRow, int aColumn)
{
    return PrintCell(aRow, aColumn).toBool();
}

// The printer settings of every report and the main printer, kept for the
// whole process across print windows.
TReportPrinterSettingsList& PrintPrinterSettingsList()
{
    static TReportPrinterSettingsList list;
    return list;
}

QString& PrintMainPrinterName()
{
    static QString name;
    return name;
}

QString& PrintMainPrinterSettings()
{
    static QString settings;
    return settings;
}

// The device settings of a form-encoded settings text; none when it is not one.
QByteArray PrintDecodedDeviceSettings(const QString& aSettings)
{
    try {
        return TextRoutines::URLDecodeText(aSettings).toUtf8();
    } catch (const std::exception&) {
        return {};
    }
}

TDateTime PrintNow()
{
    return Clock::Now();
}

} // namespace

// ---------------------------------------------------------------- count log

void TZARQCalculatorREportCountLog::Add(const QString& aReportType, const QString& aCoverID, const QString& aReportID)
{
    auto pair = std::find_if(FCounts.begin(), FCounts.end(), [&](const TPair& p) {
        return PrintSameText(p.ReportType, aReportType) && PrintSameText(p.CoverID, aCoverID);
    });
    if (pair == FCounts.end()) {
        FCounts.push_back({aReportType, aCoverID, {}});
        pair = FCounts.end() - 1;
    }
    for (auto& r : pair->Reports)
        if (PrintSameText(r.first, aReportID)) {
            ++r.second;
            return;
        }
    pair->Reports.append({aReportID, 1});
}

void TZARQCalculatorREportCountLog::AddLog(const TZARQCalculatorREportCountLog& aOther)
{
    for (const TPair& p : aOther.FCounts)
        for (const auto& r : p.Reports)
            for (int i = 0; i < r.second; ++i)
                Add(p.ReportType, p.CoverID, r.first);
}

// ---------------------------------------------------------------- construction

TfrmZARQPrint::TfrmZARQPrint(QWidget* aOwner, TdmZARQPrint& aCatalogue, TDBAccess* aDB)
    : TZARQBaseForm(aOwner),
      FdmZARQPrint(aCatalogue),
      FDB(aDB),
      FReportSetup(Config().Get<TReportsSetup>()),
      FAgent(Config().Get<TAgentSetup>())
{
    FLoading = 1;
    setObjectName(QStringLiteral("frmZARQPrint"));
    BuildWindow();
    lcbTableOfContents->setChecked(FReportSetup.TableOfContentsChecked);
    FAfterPDF[std::min<int>(FReportSetup.AfterCreatePDFAction, 2)]->setChecked(true);

    // The printer persistence flags and the remembered main printer.
    TMemIniFile& ini = Config().INIFile();
    bool rememberMain = ini.ReadBool(QStringLiteral("Printer"), QStringLiteral("PersistMainPrinter"), false);
    if (ini.ValueExists(QStringLiteral("Printer"), QStringLiteral("RememberMainPrinter"))) {
        rememberMain = ini.ReadBool(QStringLiteral("Printer"), QStringLiteral("RememberMainPrinter"), false);
        ini.DeleteKey(QStringLiteral("Printer"), QStringLiteral("RememberMainPrinter"));
    }
    const bool rememberEach = ini.ReadBool(QStringLiteral("Printer"), QStringLiteral("PersistReportSeetings"), true);
    dxbbRememberMain->setChecked(rememberMain);
    dxbbRememberEach->setChecked(rememberEach);
    static bool loaded = false;
    if (!loaded && (rememberMain || rememberEach)) {
        loaded = true;
        PrintPrinterSettingsList().LoadSettings(rememberMain, rememberEach);
        PrintMainPrinterName() = PrintPrinterSettingsList().DefaultPrinterName;
        PrintMainPrinterSettings() = PrintPrinterSettingsList().DefaultPrinterSettings;
    }
    FfrmPreview = new TfrmReportPreview(this);
    Prompts.Ask = [this](const QString& aText, const QString& aCaption) {
        return QMessageBox::question(this, aCaption, aText, QMessageBox::Yes | QMessageBox::No);
    };
    Prompts.Error = [this](const QString& aText, const QString& aCaption) { QMessageBox::critical(this, aCaption, aText); };
    Prompts.SavePDFFileName = [this](const QString& aFolder, const QString& aProposed) {
        return QFileDialog::getSaveFileName(this, QStringLiteral("Save Report to PDF"),
                                            QDir(aFolder).filePath(aProposed), QStringLiteral("PDF Files (*.pdf)"));
    };
    Prompts.SelectPrintDirectory = [this](const QString& aFolder) {
        TfrmPrintFilesDir dlg(this);
        dlg.IncludeFileTypes = true;
        dlg.SetFilter(QStringLiteral("PDF File|*.pdf|"));
        dlg.SetFilterIndex(0);
        dlg.SetDirectory(aFolder);
        return dlg.exec() == QDialog::Accepted ? dlg.Directory() : QString();
    };
    Prompts.SetupPrinter = [this](QPrinter& aPrinter, QString& aPrinterName) {
        QPrintDialog dlg(&aPrinter, this);
        if (dlg.exec() != QDialog::Accepted)
            return false;
        aPrinterName = aPrinter.printerName();
        return true;
    };
    Prompts.SaveSettingsName = [this](const std::function<void(const QString&, bool&, bool&)>& aCheck) {
        TfrmSaveCustomSettings dlg(this);
        dlg.SetCheckForUniqueName(aCheck);
        return dlg.exec() == QDialog::Accepted ? dlg.SettingsName() : QString();
    };
    Prompts.DeleteSettingsNames = [this](const QStringList& aNames) {
        TfrmDeleteCustomSettings dlg(this);
        for (const QString& n : aNames)
            dlg.AddItem(n);
        return dlg.exec() == QDialog::Accepted ? dlg.DeleteNames : QStringList();
    };
    FLoading = 0;
}

TfrmZARQPrint::~TfrmZARQPrint()
{
    try {
        FReportSetup.AfterCreatePDFAction = FAfterPDF[acpaOpenFolder]->isChecked() ? acpaOpenFolder
                                            : FAfterPDF[acpaOpenFile]->isChecked() ? acpaOpenFile
                                                                                   : acpaNone;
        if (icbLanguages->currentIndex() >= 0)
            FReportSetup.LanguageID = icbLanguages->currentData().toInt();
    } catch (...) {
        // Settings gone at shutdown: nothing to keep.
    }
}

void TfrmZARQPrint::AfterCreate()
{
    TZARQBaseForm::AfterCreate();
}

void TfrmZARQPrint::BuildWindow()
{
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(6, 6, 6, 6);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    outer->addWidget(splitter);

    // Left pane: reports, cover, output and options.
    FSplitter = splitter;
    auto* leftScroll = new QScrollArea(splitter);
    FSettingsPane = leftScroll;
    leftScroll->setWidgetResizable(true);
    leftScroll->setFrameShape(QFrame::NoFrame);
    lgConfig = new QWidget(leftScroll);
    lgConfig->setObjectName(QStringLiteral("lgConfig"));
    leftScroll->setWidget(lgConfig);
    auto* left = new QVBoxLayout(lgConfig);

    auto* reportsGroup = new QGroupBox(QStringLiteral("Reports"), lgConfig);
    auto* reportsLayout = new QVBoxLayout(reportsGroup);
    treReports = new QTreeWidget(reportsGroup);
    treReports->setObjectName(QStringLiteral("treReports"));
    treReports->setColumnCount(PrintTreeColumnCount);
    treReports->setHeaderHidden(true);
    for (int c = 0; c < PrintTreeColumnCount; ++c)
        treReports->setColumnHidden(c, c != treReportsSeleced && c != treReportsReportName);
    treReports->header()->setSectionResizeMode(treReportsSeleced, QHeaderView::ResizeToContents);
    treReports->header()->setStretchLastSection(false);
    treReports->header()->setSectionResizeMode(treReportsReportName, QHeaderView::Stretch);
    // The id column is hidden: the tree's lines and indents go in the selection column.
    treReports->setTreePosition(treReportsSeleced);
    treReports->setRootIsDecorated(true);
    treReports->setMouseTracking(true);
    treReports->viewport()->installEventFilter(this);
    treReports->installEventFilter(this);
    treReports->setMinimumHeight(220);
    connect(treReports, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aRow, int aColumn) {
        if (aColumn == treReportsSeleced || (aColumn == treReportsReportName && IsReportRow(aRow)))
            if (!IsCalculatorRow(aRow))
                ClickRow(aRow);
    });
    reportsLayout->addWidget(treReports);
    auto* selectRow = new QHBoxLayout;
    btnSelectAllRpts = new QPushButton(QStringLiteral("Select All"), reportsGroup);
    btnClearAll = new QPushButton(QStringLiteral("Clear All"), reportsGroup);
    btnConfigReports = new QToolButton(reportsGroup);
    btnConfigReports->setText(QStringLiteral("Configure"));
    btnConfigReports->setPopupMode(QToolButton::InstantPopup);
    selectRow->addWidget(btnSelectAllRpts);
    selectRow->addWidget(btnClearAll);
    selectRow->addStretch();
    selectRow->addWidget(btnConfigReports);
    reportsLayout->addLayout(selectRow);
    connect(btnSelectAllRpts, &QPushButton::clicked, this, &TfrmZARQPrint::SelectAllReports);
    connect(btnClearAll, &QPushButton::clicked, this, &TfrmZARQPrint::ClearAllSelectedReports);
    left->addWidget(reportsGroup);

    auto* coverGroup = new QGroupBox(QStringLiteral("Cover Page"), lgConfig);
    auto* coverLayout = new QHBoxLayout(coverGroup);
    lcbPrintCover = new QCheckBox(QStringLiteral("Cover Page"), coverGroup);
    btnSelectCover = new QToolButton(coverGroup);
    btnSelectCover->setText(QStringLiteral("Select Cover..."));
    btnSelectCover->setPopupMode(QToolButton::MenuButtonPopup);
    // The arrow beside it: the cover's orientation.
    pumCoverPageConfig = new QMenu(btnSelectCover);
    auto* layouts = new QActionGroup(pumCoverPageConfig);
    const std::pair<const char*, TReportCoverPageLayout> coverLayouts[] = {
        {"&Automatic", rcplAuto}, {"&Landscape", rcplLandscape}, {"&Portrait", rcplPortrait}};
    for (const auto& [caption, layout] : coverLayouts) {
        QAction* a = pumCoverPageConfig->addAction(QLatin1String(caption));
        a->setCheckable(true);
        a->setData(int(layout));
        layouts->addAction(a);
        connect(a, &QAction::triggered, this, [this, layout] {
            if (FReportSetup.CoverPageLayout == layout)
                return;
            CancelPrint();
            ResetPreview();
            SetCoverPageLayout(layout);
        });
    }
    connect(pumCoverPageConfig, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : pumCoverPageConfig->actions())
            a->setChecked(a->data().toInt() == int(FReportSetup.CoverPageLayout));
    });
    btnSelectCover->setMenu(pumCoverPageConfig);
    lcbTableOfContents = new QCheckBox(QStringLiteral("Table of Contents"), coverGroup);
    coverLayout->addWidget(lcbPrintCover);
    coverLayout->addWidget(btnSelectCover);
    coverLayout->addStretch();
    coverLayout->addWidget(lcbTableOfContents);
    auto boxChanged = [this] {
        if (FLoading > 0)
            return;
        CancelPrint();
        ResetPreview();
    };
    connect(lcbPrintCover, &QCheckBox::toggled, this, boxChanged);
    connect(lcbTableOfContents, &QCheckBox::toggled, this, boxChanged);
    connect(btnSelectCover, &QToolButton::clicked, this, &TfrmZARQPrint::SelectReportCover);
    left->addWidget(coverGroup);

    auto* outputGroup = new QGroupBox(QStringLiteral("Output"), lgConfig);
    auto* outputLayout = new QHBoxLayout(outputGroup);
    // The button and its output choice stand at the top; beside them the
    // printer's or the PDF's settings, whichever the output shows.
    auto* outputButtons = new QVBoxLayout;
    auto* outputSettings = new QVBoxLayout;
    outputLayout->addLayout(outputButtons);
    outputLayout->addLayout(outputSettings, 1);
    outputLayout->setAlignment(outputButtons, Qt::AlignTop);
    outputLayout->setAlignment(outputSettings, Qt::AlignTop);
    btnPrint = new QPushButton(QStringLiteral("Preview"), outputGroup);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnPrint->setMinimumHeight(48);
    connect(btnPrint, &QPushButton::clicked, this, &TfrmZARQPrint::btnPrintClick);
    btnSelectOutput = new QToolButton(outputGroup);
    btnSelectOutput->setPopupMode(QToolButton::InstantPopup);
    btnSelectOutput->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto* outputMenu = new QMenu(btnSelectOutput);
    const std::pair<const char*, TZARQReportOutputOption> outputs[] = {{"Preview", trooPreview}, {"Print", trooPrinter}, {"PDF", trooPDF}};
    for (const auto& [caption, option] : outputs) {
        QAction* a = outputMenu->addAction(QLatin1String(caption));
        connect(a, &QAction::triggered, this, [this, option] {
            UpdateSelectedOutput(option);
            UpdateControls(true);
        });
    }
    btnSelectOutput->setMenu(outputMenu);
    outputButtons->addWidget(btnPrint);
    outputButtons->addWidget(btnSelectOutput);
    lgPrinter = new QWidget(outputGroup);
    auto* printerLayout = new QFormLayout(lgPrinter);
    spnNumCopies = new QSpinBox(lgPrinter);
    spnNumCopies->setRange(1, 99);
    spnNumCopies->setValue(1);
    printerLayout->addRow(QStringLiteral("Number of Copies"), spnNumCopies);
    btnSetupPrinter = new QPushButton(QStringLiteral("Setup Printer..."), lgPrinter);
    printerLayout->addRow(btnSetupPrinter);
    outputSettings->addWidget(lgPrinter);
    lgAfterPDF = new QGroupBox(QStringLiteral("After Creating PDF..."), outputGroup);
    auto* afterLayout = new QVBoxLayout(lgAfterPDF);
    const char* afterCaptions[] = {"Take No Action", "Open PDF", "Open Folder"};
    for (int i = 0; i < 3; ++i) {
        FAfterPDF[i] = new QRadioButton(QLatin1String(afterCaptions[i]), lgAfterPDF);
        afterLayout->addWidget(FAfterPDF[i]);
    }
    outputSettings->addWidget(lgAfterPDF);
    left->addWidget(outputGroup);

    lgOptions = new QGroupBox(QStringLiteral("Configuration Options"), lgConfig);
    auto* optionsLayout = new QFormLayout(lgOptions);
    icbColorThemes = new QComboBox(lgOptions);
    icbLanguages = new QComboBox(lgOptions);
    optionsLayout->addRow(QStringLiteral("Color Scheme"), icbColorThemes);
    optionsLayout->addRow(QStringLiteral("Language"), icbLanguages);
    connect(icbColorThemes, &QComboBox::activated, this, [this] {
        if (icbColorThemes->isVisible() && icbColorThemes->currentIndex() >= 0) {
            FReportSetup.ReportDefs.SetActiveReportType(TReportDefType(icbColorThemes->currentData().toInt()));
            CancelPrint();
            ResetPreview();
        }
    });
    lgAppConfig = new QWidget(lgOptions);
    lgAppConfig->setObjectName(QStringLiteral("lgAppConfig"));
    auto* appConfigLayout = new QVBoxLayout(lgAppConfig);
    appConfigLayout->setContentsMargins(0, 0, 0, 0);
    optionsLayout->addRow(QStringLiteral("App Config"), lgAppConfig);
    lgAppConfig->hide();
    left->addWidget(lgOptions);

    lgDebug = new QGroupBox(QStringLiteral("Debug"), lgConfig);
    auto* debugLayout = new QFormLayout(lgDebug);
    auto* footerContinue = new QCheckBox(QStringLiteral("Show \"Continue...\" in Footer"), lgDebug);
    auto* footerLocation = new QComboBox(lgDebug);
    footerLocation->addItem(QStringLiteral("Left of Branding"), 0);
    footerLocation->addItem(QStringLiteral("Right of Branding"), 1);
    footerContinue->setChecked(FReportSetup.FooterShowContinue);
    footerLocation->setCurrentIndex(FReportSetup.FooterContinueLocation == rfcpRight ? 1 : 0);
    footerLocation->setEnabled(footerContinue->isChecked());
    auto storeFooter = [this, footerContinue, footerLocation] {
        if (FLoading > 0)
            return;
        FReportSetup.FooterShowContinue = footerContinue->isChecked();
        FReportSetup.FooterContinueLocation = footerLocation->currentIndex() == 1 ? rfcpRight : rfcpLeft;
        footerLocation->setEnabled(footerContinue->isChecked());
    };
    connect(footerContinue, &QCheckBox::toggled, this, storeFooter);
    connect(footerLocation, &QComboBox::currentIndexChanged, this, storeFooter);
    debugLayout->addRow(footerContinue);
    debugLayout->addRow(QStringLiteral("Footer \"Continue...\" Location"), footerLocation);
    auto* debugWindow = new QPushButton(QStringLiteral("Show Debug Window..."), lgDebug);
    debugWindow->setObjectName(QStringLiteral("btnShowDebugWindow"));
    connect(debugWindow, &QPushButton::clicked, this, [this] { ShowDebugWindow(); });
    debugLayout->addRow(debugWindow);
    FStreamStatus = new QLabel(lgDebug);
    debugLayout->addRow(QStringLiteral("Raw Report Stream Status"), FStreamStatus);
    lgDebug->hide();
    left->addWidget(lgDebug);

    lgReportInfo = new QGroupBox(QStringLiteral("Report Information"), lgConfig);
    lgReportInfo->setObjectName(QStringLiteral("lgReportInfo"));
    auto* infoLayout = new QFormLayout(lgReportInfo);
    FPrintableHeight = new QLabel(lgReportInfo);
    FPrintableWidth = new QLabel(lgReportInfo);
    infoLayout->addRow(QStringLiteral("Printable Height"), FPrintableHeight);
    infoLayout->addRow(QStringLiteral("Printable Width"), FPrintableWidth);
    lgReportInfo->hide();
    left->addWidget(lgReportInfo);
    left->addStretch();
    lgConfig->installEventFilter(this);
    tmrPDFStreamStatus = new QTimer(this);
    tmrPDFStreamStatus->setInterval(500);
    connect(tmrPDFStreamStatus, &QTimer::timeout, this, [this] {
        if (lgReportInfo->isVisible())
            FStreamStatus->setText(StreamStatusText());
    });
    tmrShowNoSelectReportsHint = new QTimer(this);
    tmrShowNoSelectReportsHint->setSingleShot(true);
    tmrShowNoSelectReportsHint->setInterval(100);
    connect(tmrShowNoSelectReportsHint, &QTimer::timeout, this, &TfrmZARQPrint::ShowNoSelectReportsHint);

    // Right pane: the preview options and the preview.
    auto* right = new QWidget(splitter);
    right->setObjectName(QStringLiteral("lgRight"));
    auto* rightLayout = new QVBoxLayout(right);
    lgPreviewOptions = new QWidget(right);
    auto* po = new QVBoxLayout(lgPreviewOptions);
    btnGeneratePreview = new QPushButton(QStringLiteral("Generate\nPreview"), lgPreviewOptions);
    btnGeneratePreview->setMinimumSize(120, 64);
    connect(btnGeneratePreview, &QPushButton::clicked, this, &TfrmZARQPrint::GeneratePreview);
    chkPreviewWhenCreating = new QCheckBox(QStringLiteral("Generate Preview when Creating Report"), lgPreviewOptions);
    auto* note = new QLabel(QStringLiteral("<b>Note</b><br>Generating a preview for large reports may significantly slow performance."),
                            lgPreviewOptions);
    note->setWordWrap(true);
    po->addStretch();
    po->addWidget(btnGeneratePreview, 0, Qt::AlignHCenter);
    po->addWidget(chkPreviewWhenCreating, 0, Qt::AlignHCenter);
    po->addWidget(note);
    po->addStretch();
    rightLayout->addWidget(lgPreviewOptions);
    lgPreview = new QWidget(right);
    auto* pv = new QVBoxLayout(lgPreview);
    pv->setContentsMargins(0, 0, 0, 0);
    btnPreviewSize = new QPushButton(QStringLiteral("Toggle Preview Size"), lgPreview);
    connect(btnPreviewSize, &QPushButton::clicked, this, [leftScroll] { leftScroll->setVisible(!leftScroll->isVisible()); });
    pv->addWidget(btnPreviewSize, 0, Qt::AlignLeft);
    FPreview = new TReportPreview(lgPreview);
    FPreview->SetFitWidth(true);
    FPreview->SetOutlineVisible(FReportSetup.OutlineVisible);
    pv->addWidget(FPreview, 1);
    lgPreview->hide();
    rightLayout->addWidget(lgPreview, 1);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({460, 900});

    BuildConfigMenu();
    tmrAutoPreview = new QTimer(this);
    tmrAutoPreview->setSingleShot(true);
    tmrAutoPreview->setInterval(100);
    connect(tmrAutoPreview, &QTimer::timeout, this, [this] {
        // Shift held while the list opens keeps it from generating.
        if (!(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier) && !FGenerating)
            GeneratePreview();
    });
    BuildReportPrinterSetupMenu();
    tmrPreviewReport = new QTimer(this);
    tmrPreviewReport->setSingleShot(true);
    connect(tmrPreviewReport, &QTimer::timeout, this, [this] {
        if (FHoverRow)
            ShowReportPreview(FHoverRow);
    });
    UpdateSelectedOutput(trooPreview);
    resize(1280, 800);
}

void TfrmZARQPrint::BuildConfigMenu()
{
    FConfigMenu = new QMenu(btnConfigReports);
    FConfigMenu->addSection(QStringLiteral("Selected Reports"));
    FConfigMenu->addAction(QStringLiteral("Set Current &Selected Reports as Default Selection"), this,
                           [this] { SaveDefaultReportList(FReportSetup.DefaultConfigs); });
    dxbbApplyDefault = FConfigMenu->addAction(QStringLiteral("Select &Default Reports"), this,
                                              [this] { SelectDefaultReports(FReportSetup.DefaultConfigs); });
    FConfigMenu->addSection(QStringLiteral("Report Order"));
    FConfigMenu->addAction(QStringLiteral("&Re-Order Reports..."), this, &TfrmZARQPrint::EditDefaultSortOrder);
    dxbbClearSort = FConfigMenu->addAction(QStringLiteral("&Clear Customized Sort Order"), this,
                                           &TfrmZARQPrint::ClearSuCustomizedSortOrder);
    FConfigMenu->addSection(QStringLiteral("Custom Report Settings"));
    dxbliCustomSettings = FConfigMenu->addMenu(QStringLiteral("C&ustom Report Settings"));
    dxbbDeleteCustom = FConfigMenu->addAction(QStringLiteral("Dele&te Custom Report Settings..."), this,
                                              qOverload<>(&TfrmZARQPrint::DeleteCustomReportSettings));
    FConfigMenu->addAction(QStringLiteral("Sa&ve Report Settings..."), this,
                           qOverload<>(&TfrmZARQPrint::SaveCustomReportSettings));
    dxbbPrintDirectly = FConfigMenu->addAction(QStringLiteral("Print Directly to Printer"));
    dxbbPrintDirectly->setCheckable(true);
    connect(dxbbPrintDirectly, &QAction::triggered, this, [this](bool aDown) {
        FReportSetup.PrintDirectlyToPrinter = aDown;
        // The next print replays the archive or generates again.
        FstmPDF.clear();
    });
    FConfigMenu->addSection(QStringLiteral("Printer Settings"));
    dxbbRememberMain = FConfigMenu->addAction(QStringLiteral("Remember &Main Printer Settings"));
    dxbbRememberMain->setCheckable(true);
    dxbbRememberEach = FConfigMenu->addAction(QStringLiteral("Remember &Individual Report Settings"));
    dxbbRememberEach->setCheckable(true);
    dxbbClearAllPrinter = FConfigMenu->addAction(QStringLiteral("Clear &All Custom Printer Settings"), this,
                                                 &TfrmZARQPrint::ClearAllCustomPrinterSettings);
    FConfigMenu->addSection(QStringLiteral("Miscellaneous"));
    dxbbAutoGenPreview = FConfigMenu->addAction(QStringLiteral("Auto-&Generate Preview on Open"));
    dxbbAutoGenPreview->setCheckable(true);
    connect(dxbbAutoGenPreview, &QAction::triggered, this, [this](bool aDown) { FReportSetup.AutoGeneratePreview = aDown; });
    dxbbSaveToArchive = FConfigMenu->addAction(QStringLiteral("Save Re&port to Archive"));
    dxbbSaveToArchive->setCheckable(true);
    dxbbShowReportPreview = FConfigMenu->addAction(QStringLiteral("Show Report Previe&w"));
    dxbbShowReportPreview->setCheckable(true);
    connect(dxbbShowReportPreview, &QAction::triggered, this, [this](bool aDown) { FReportSetup.ShowReportPreview = aDown; });
    dxbbAlwaysSelectCover = FConfigMenu->addAction(QStringLiteral("Alwa&ys Select Cover Report on Open"));
    dxbbAlwaysSelectCover->setCheckable(true);
    connect(dxbbAlwaysSelectCover, &QAction::triggered, this, [this](bool aDown) { FReportSetup.AlwaysSelectCoverPage = aDown; });
    connect(FConfigMenu, &QMenu::aboutToShow, this, &TfrmZARQPrint::UpdateConfigMenu);
    btnConfigReports->setMenu(FConfigMenu);

    connect(btnSetupPrinter, &QPushButton::clicked, this, &TfrmZARQPrint::EditMainPrinterSettings);
}

void TfrmZARQPrint::BuildReportPrinterSetupMenu()
{
    pumReportPrinterSetup = new QMenu(this);
    pumReportPrinterSetup->setObjectName(QStringLiteral("pumReportPrinterSetup"));
    pumReportPrinterSetup->addSection(QStringLiteral("Printer Settings"));
    dxblbCustomizePageSize = pumReportPrinterSetup->addAction(QStringLiteral("Customize Print Settings"));
    dxblbCustomizePageSize->setCheckable(true);
    FPageSizeSection = pumReportPrinterSetup->addSection(QStringLiteral("Page Size"));
    auto addList = [this](const QString& aCaption, const QString& aName, QComboBox*& aList) {
        auto* host = new QWidget(pumReportPrinterSetup);
        auto* row = new QHBoxLayout(host);
        row->setContentsMargins(24, 2, 8, 2);
        auto* label = new QLabel(aCaption, host);
        label->setMinimumWidth(64);
        aList = new QComboBox(host);
        aList->setObjectName(aName);
        aList->setMinimumWidth(200);
        row->addWidget(label);
        row->addWidget(aList, 1);
        auto* item = new QWidgetAction(pumReportPrinterSetup);
        item->setText(aCaption);
        item->setDefaultWidget(host);
        pumReportPrinterSetup->addAction(item);
        return item;
    };
    FPrinterListItem = addList(QStringLiteral("Printer"), QStringLiteral("dxbeiCustomPrinter"), dxbeiCustomPrinter);
    FPageSizeListItem = addList(QStringLiteral("Page Size"), QStringLiteral("dxbeiCustomPageSize"), dxbeiCustomPageSize);
    FOrientationSection = pumReportPrinterSetup->addSection(QStringLiteral("Orientation"));
    auto* orientations = new QActionGroup(pumReportPrinterSetup);
    dxblbCustomOrientPortrait = pumReportPrinterSetup->addAction(QStringLiteral("Portrait"));
    dxblbCustomOrientLandscape = pumReportPrinterSetup->addAction(QStringLiteral("Landscape"));
    for (QAction* a : {dxblbCustomOrientPortrait, dxblbCustomOrientLandscape}) {
        a->setCheckable(true);
        orientations->addAction(a);
    }
    pumReportPrinterSetup->addSeparator();
    dxblbClearCustomPrinterSettings = pumReportPrinterSetup->addAction(QStringLiteral("Clear Custom Printer Settings"));

    auto storeAndRefresh = [this] {
        StoreCustomPrinterSettings();
        RefreshReportPrinterSetupMenu();
    };
    connect(dxblbCustomizePageSize, &QAction::triggered, this, storeAndRefresh);
    connect(dxblbCustomOrientPortrait, &QAction::triggered, this, storeAndRefresh);
    connect(dxblbCustomOrientLandscape, &QAction::triggered, this, storeAndRefresh);
    connect(dxbeiCustomPrinter, &QComboBox::activated, this, [this] { ReportPrinterListChanged(true); });
    connect(dxbeiCustomPageSize, &QComboBox::activated, this, [this] { ReportPrinterListChanged(false); });
    connect(dxblbClearCustomPrinterSettings, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem* row = PrinterMenuRow()) {
            dxblbCustomizePageSize->setChecked(false);
            SetReportPrinterSettings(row, false, {});
        }
    });
    connect(pumReportPrinterSetup, &QMenu::aboutToHide, this, [this] {
        if (!FReopenPrinterMenu)
            FPrinterMenuPos = QPoint();
    });
    treReports->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(treReports, &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        PopupReportPrinterSetupMenu(treReports->itemAt(aAt), treReports->viewport()->mapToGlobal(aAt));
    });
}

void TfrmZARQPrint::UpdateConfigMenu()
{
    bool anySelection = false;
    bool anyOrder = false;
    for (int i = 0; i < FReports.Count(); ++i) {
        const TZARQCalculatorReport& cat = FReports.Items(i);
        for (int k = 0; k < cat.Categories.Count(); ++k) {
            QString type = cat.ReportType;
            QString name = cat.Categories.At(k).Name;
            FindConfigAlias(type, name);
            if (const TCalculatorReportConfig* cfg = FReportSetup.DefaultConfigs.GetByTypeAndCat(type, name)) {
                anySelection = anySelection || cfg->HasSelectedReports();
                anyOrder = anyOrder || cfg->OrderSet();
            }
        }
    }
    dxbbApplyDefault->setEnabled(anySelection);
    dxbbClearSort->setEnabled(anyOrder);
    dxbliCustomSettings->clear();
    const QStringList names = GetCustomReportSettingNames(false);
    for (const QString& n : names)
        dxbliCustomSettings->addAction(n, this, [this, n] { LoadCustomReportSettings(n); });
    dxbliCustomSettings->setEnabled(!names.isEmpty());
    dxbbDeleteCustom->setEnabled(!GetCustomReportSettingNames(true).isEmpty());
    dxbbPrintDirectly->setChecked(FReportSetup.PrintDirectlyToPrinter);
    dxbbAutoGenPreview->setChecked(FReportSetup.AutoGeneratePreview);
    dxbbAutoGenPreview->setEnabled(SupportsAutoGenPreview(CollectPrintables(true)));
    dxbbAlwaysSelectCover->setChecked(FReportSetup.AlwaysSelectCoverPage);
    dxbbShowReportPreview->setChecked(FReportSetup.ShowReportPreview);
    const bool mainPrinter = !MainPrinterName().isEmpty() || !MainPrinterSettings().isEmpty();
    dxbbRememberMain->setEnabled(mainPrinter);
    bool anyCustom = false;
    for (QTreeWidgetItem* row : AllRows())
        anyCustom = anyCustom || PrintFlag(row, treReportsCustomPrinterCfg);
    dxbbRememberEach->setEnabled(anyCustom);
    dxbbClearAllPrinter->setEnabled(anyCustom || mainPrinter);
}

// ---------------------------------------------------------------- rows

QList<QTreeWidgetItem*> TfrmZARQPrint::AllRows() const
{
    QList<QTreeWidgetItem*> rows;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* aRow) {
        rows.append(aRow);
        for (int i = 0; i < aRow->childCount(); ++i)
            walk(aRow->child(i));
    };
    for (int i = 0; i < treReports->topLevelItemCount(); ++i)
        walk(treReports->topLevelItem(i));
    return rows;
}

QTreeWidgetItem* TfrmZARQPrint::FindNodeByReportID(const QString& aReportID) const
{
    const QString id = CurrentReportID(aReportID);
    for (QTreeWidgetItem* row : AllRows())
        if (PrintSameText(PrintCell(row, treReportsReportID).toString(), id))
            return row;
    return nullptr;
}

bool TfrmZARQPrint::IsCalculatorRow(const QTreeWidgetItem* aRow) const
{
    return aRow && PrintCell(aRow, treReportsSource).toInt() == int(TZARQReportSource::trsReportCalculator);
}

bool TfrmZARQPrint::IsGroupRow(const QTreeWidgetItem* aRow) const
{
    return aRow && PrintCell(aRow, treReportsSource).toInt() == int(TZARQReportSource::trsReportGroup);
}

bool TfrmZARQPrint::IsReportRow(const QTreeWidgetItem* aRow) const
{
    return aRow && PrintCell(aRow, treReportsSource).toInt() >= int(TZARQReportSource::trsDBReport);
}

bool TfrmZARQPrint::IsNodeSelected(const QTreeWidgetItem* aRow) const
{
    return PrintCell(aRow, treReportsSeleced).toString().startsWith(QLatin1Char('T'), Qt::CaseInsensitive);
}

QString TfrmZARQPrint::GetReportCategoryName(const QTreeWidgetItem* aRow, bool aDefaultGeneral) const
{
    QString name;
    if (IsGroupRow(aRow))
        name = PrintCell(aRow, treReportsCategory).toString();
    else if (IsReportRow(aRow))
        name = PrintCell(aRow, treReportsCategory).toString();
    else
        name = QStringLiteral("none");
    if (name.isEmpty() && aDefaultGeneral)
        name = QStringLiteral("General Reports");
    return name;
}

TCalculatorReport* TfrmZARQPrint::GetNodeReport(const QTreeWidgetItem* aRow)
{
    TCalculatorReport* r = FReports.FindReportByID(PrintCell(aRow, treReportsReportID).toString());
    if (r) {
        r->CustomPrinterCfg = PrintFlag(aRow, treReportsCustomPrinterCfg);
        const QString settings = PrintCell(aRow, treReportsPrinterSettings).toString();
        if (!settings.isEmpty())
            r->CustomReportSettings = settings;
    }
    return r;
}

TfrmZARQPrintable* TfrmZARQPrint::GetPrintableForReportID(const QString& aReportID) const
{
    for (int i = 0; i < FReports.Count(); ++i)
        if (FReports.Items(i).GetReportByID(aReportID))
            return FReports.Calculator(i);
    return nullptr;
}

TfrmZARQPrintable* TfrmZARQPrint::GetActivePrintable() const
{
    if (OnGetActivePrintable)
        return OnGetActivePrintable();
    return FReports.Count() > 0 ? FReports.Calculator(0) : nullptr;
}

int TfrmZARQPrint::GetSelectedCount() const
{
    int n = 0;
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row) && row->childCount() == 0 && IsNodeSelected(row))
            ++n;
    return n;
}

QStringList TfrmZARQPrint::GetSelectedReportIDs() const
{
    QStringList ids;
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row) && row->childCount() == 0 && IsNodeSelected(row))
            ids.append(PrintCell(row, treReportsReportID).toString());
    return ids;
}

QList<TfrmZARQPrintable*> TfrmZARQPrint::CollectPrintables(bool aAll) const
{
    QList<TfrmZARQPrintable*> list;
    for (QTreeWidgetItem* row : AllRows()) {
        if (!IsReportRow(row) || (!aAll && !IsNodeSelected(row)))
            continue;
        TfrmZARQPrintable* p = GetPrintableForReportID(PrintCell(row, treReportsReportID).toString());
        if (p && !list.contains(p))
            list.append(p);
    }
    return list;
}

void TfrmZARQPrint::SetSelected(QTreeWidgetItem* aRow, const QString& aValue)
{
    ++FLoading;
    aRow->setData(treReportsSeleced, Qt::UserRole, aValue);
    aRow->setData(treReportsSeleced, Qt::CheckStateRole,
                  aValue == QLatin1String("Gray") ? Qt::PartiallyChecked
                  : aValue.startsWith(QLatin1Char('T'), Qt::CaseInsensitive) ? Qt::Checked
                                                                             : Qt::Unchecked);
    --FLoading;
}

void TfrmZARQPrint::UpdateGroupSelection(QTreeWidgetItem* aGroup)
{
    if (!IsGroupRow(aGroup) || aGroup->childCount() == 0)
        return;
    const bool first = IsNodeSelected(aGroup->child(0));
    bool same = true;
    for (int i = 1; i < aGroup->childCount(); ++i)
        same = same && IsNodeSelected(aGroup->child(i)) == first;
    if (same)
        SetSelected(aGroup, first);
    else
        SetSelected(aGroup, QStringLiteral("Gray"));
}

void TfrmZARQPrint::FindConfigAlias(QString& aReportType, QString& aCategory) const
{
    if (TfrmZARQPrintable* p = GetActivePrintable())
        p->FindConfigAlias(aReportType, aCategory);
}

// ---------------------------------------------------------------- the request

void TfrmZARQPrint::PrepareDisplay()
{
    FHasArchive = false;
    RestoreSelectedOutput();
    FPrintCancelled = false;
    ResetPreview();
    lgDebug->setVisible(DebugMode());
    if (auto* debugWindow = lgDebug->findChild<QPushButton*>(QStringLiteral("btnShowDebugWindow")))
        debugWindow->setVisible(OnIsAdministrator && OnIsAdministrator());
    dxbbShowReportPreview->setChecked(FReportSetup.ShowReportPreview);
    setWindowTitle(FReports.Count() == 1 ? FReports.Items(0).Description : QStringLiteral("ZARQ Print"));
    FstmPDF.clear();
    UpdateConfigOptions();
    LoadReportsToDisplay();
    if (treReports->topLevelItemCount() > 0 && treReports->topLevelItem(0)->childCount() > 0)
        treReports->setCurrentItem(treReports->topLevelItem(0)->child(0));
    if (!SomeNonRequiredSelected())
        tmrShowNoSelectReportsHint->start();
}

void TfrmZARQPrint::UpdateConfigOptions()
{
    QLayout* layout = lgAppConfig->layout();
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    bool any = false;
    for (int i = 0; i < FReports.Count(); ++i) {
        TfrmZARQPrintable* window = FReports.Calculator(i);
        if (!window || !window->GetHasPrintConfig())
            continue;
        auto* group = new QGroupBox(FReports.Items(i).Description + QStringLiteral(" Options"), lgAppConfig);
        auto* form = new QFormLayout(group);
        window->ConfigPrintOptions(form);
        const bool filled = form->rowCount() > 0;
        group->setVisible(filled);
        any = any || filled;
        layout->addWidget(group);
    }
    lgAppConfig->setVisible(any);
    if (auto* form = qobject_cast<QFormLayout*>(lgOptions->layout()))
        form->setRowVisible(lgAppConfig, any);
    FitSettingsPane();
}

void TfrmZARQPrint::FitSettingsPane()
{
    if (!FSettingsPane || !FSplitter)
        return;
    const int wanted = lgConfig->sizeHint().width() + FSettingsPane->verticalScrollBar()->sizeHint().width()
                       + 2 * FSettingsPane->frameWidth();
    const int room = std::max(0, FSplitter->width() - FSplitter->handleWidth() - MinPreviewWidth);
    const int pane = std::min(wanted, room);
    // Sizes, not a minimum: a minimum would hold the window itself wider.
    const QList<int> sizes = FSplitter->sizes();
    if (sizes.size() == 2 && (sizes[0] < pane || sizes[0] > room) && FSettingsPane->isVisible())
        FSplitter->setSizes({pane, sizes[0] + sizes[1] - pane});
}

void TfrmZARQPrint::resizeEvent(QResizeEvent* aEvent)
{
    TZARQBaseForm::resizeEvent(aEvent);
    FitSettingsPane();
}

void TfrmZARQPrint::ShowNoSelectReportsHint()
{
    tmrShowNoSelectReportsHint->stop();
    if (!SomeNonRequiredSelected() && isVisible())
        GetCalloutsWindow().ShowCallout(this, treReports, cmtSelectReport);
}

QString TfrmZARQPrint::StreamStatusText() const
{
    return FHasArchive ? QStringLiteral("Has Data [%1]").arg(FstmPDF.size()) : QStringLiteral("Assigned, Empty");
}

QString TfrmZARQPrint::PrintableHeightText() const
{
    return QString::asprintf("%.2f\"", CurrentPrinters()->DefaultPageLayout().paintRect(QPageLayout::Inch).height());
}

QString TfrmZARQPrint::PrintableWidthText() const
{
    return QString::asprintf("%.2f\"", CurrentPrinters()->DefaultPageLayout().paintRect(QPageLayout::Inch).width());
}

void TfrmZARQPrint::ToggleReportInformation()
{
    const bool show = lgReportInfo->isHidden();
    lgReportInfo->setVisible(show);
    if (show) {
        FPrintableHeight->setText(PrintableHeightText());
        FPrintableWidth->setText(PrintableWidthText());
        FStreamStatus->setText(StreamStatusText());
        tmrPDFStreamStatus->start();
    } else
        tmrPDFStreamStatus->stop();
}

TfrmDebugWindow* TfrmZARQPrint::ShowDebugWindow()
{
    // The window shows client data: an administrator in debug mode only.
    if (!DebugMode() || !OnIsAdministrator || !OnIsAdministrator())
        return nullptr;
    if (!FDebugWindow) {
        FDebugWindow = new TfrmDebugWindow(this);
        FDebugWindow->setAttribute(Qt::WA_DeleteOnClose);
    }
    auto sets = std::make_shared<TPipelineSet>();
    TReportHooks hooks;
    CollectPipelines(*sets, hooks);
    FDebugWindow->SetDataSets(sets);
    FDebugWindow->show();
    return FDebugWindow;
}

void TfrmZARQPrint::CollectPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (OnGetPipelines)
        OnGetPipelines(aPipelines, aHooks);
    // The windows' own report data after the client's.
    for (TfrmZARQPrintable* p : FfrmPrintables)
        p->GetReportPipelines(aPipelines, aHooks);
}

void TfrmZARQPrint::AddReportRow(QTreeWidgetItem* aParent, const TZARQCalculatorReport& aCatalogue,
                                 const TCalculatorReport& aReport, const QString& aCategory)
{
    auto* row = new QTreeWidgetItem(aParent);
    bool active = false;
    const QString settings = PrinterSettingsOf(aReport.ReportID(), active);
    const QVariant values[PrintTreeColumnCount] = {
        aReport.ReportID(), QVariant(), aReport.Caption(), int(aReport.ReportSource()), QVariant(),
        aCatalogue.ReportType, aReport.Visible(), aReport.RadioGroup(), aReport.Required(), active, settings,
        aReport.ClearParentMargins(), aCategory, QVariant(), aReport.RevisedDate(), int(aReport.Orientation)};
    for (int c = 0; c < PrintTreeColumnCount; ++c)
        row->setData(c, Qt::UserRole, values[c]);
    row->setText(treReportsReportName, aReport.Caption());
    SetSelected(row, aReport.Required());
    if (aReport.Required()) {
        QFont f = row->font(treReportsReportName);
        f.setItalic(true);
        row->setFont(treReportsReportName, f);
    }
}

void TfrmZARQPrint::LoadReportsToDisplay()
{
    ++FLoading;
    FCoverRequired = Config().Get<TSystemSetup>().Compliance().CoverRequired();
    FThumbnails.clear();
    treReports->clear();
    FCalculatorsSupportOpenPDF = true;
    FCalculatorsSupportColorScheme = true;
    int runningID = -1000;
    for (int i = 0; i < FReports.Count(); ++i) {
        TZARQCalculatorReport& cat = FReports.Items(i);
        TfrmZARQPrintable* window = FReports.Calculator(i);
        cat.Categories.Clear();
        FCalculatorsSupportOpenPDF = FCalculatorsSupportOpenPDF && window && window->GetSupportsOpenPDFReport();
        FCalculatorsSupportColorScheme = FCalculatorsSupportColorScheme && window && window->GetSupportsReportColorScheme();
        if (window) {
            FCoverRequired = FCoverRequired || window->GetCoverRequired();
            FLanguageIDs = window->GetLanguageIDs();
            cat.EnableReport = [window](const QString& aType, const QString& aCategory, QString& aName,
                                        const QStringList& aProperties) {
                return window->GetEnableReport(aType, aCategory, aName, aProperties) != treFalse;
            };
        } else
            FLanguageIDs.clear();
        FdmZARQPrint.LoadDBReports(cat, cat.ReportType, false, DebugMode());
        TZARQCustomReports::LoadCustomReportList(cat);
        SortCalculatorReports(i);
        if (FReportSetup.DisclaimerPageInclusion == dpoDoNotShow)
            FLoadedDislclaimerID.clear();
        else {
            const TReportOrientation o = cat.PrimaryOrientation();
            FdmZARQPrint.LoadCustomDisclaimer(cat, o, FReportSetup.DisclaimerPageInclusion,
                                              FReportSetup.DisclaimerPageLocation == dplFirst);
            FLoadedDislclaimerID = QString::number(o == TReportOrientation::poLandscape ? LandscapeDisclaimerID
                                                                                        : PortraitDisclaimerID);
        }
        if (!cat.HasReports())
            continue;
        auto* calcRow = new QTreeWidgetItem(treReports);
        const QVariant calcValues[] = {runningID--, QString(), cat.Description, 0,
                                       QVariant::fromValue(static_cast<void*>(window)), cat.ReportType, true};
        for (int c = 0; c < 7; ++c)
            calcRow->setData(c, Qt::UserRole, calcValues[c]);
        calcRow->setText(treReportsReportName, cat.Description.isEmpty() ? QStringLiteral("General Reports") : cat.Description);
        QFont bold = calcRow->font(treReportsReportName);
        bold.setBold(true);
        calcRow->setFont(treReportsReportName, bold);
        calcRow->setFlags(calcRow->flags() & ~Qt::ItemIsSelectable);
        if (cat.Categories.Count() < 2) {
            treReports->setRootIsDecorated(false);
            if (cat.Categories.Count() == 1)
                for (int k = 0; k < cat.Categories.At(0).Reports.Count(); ++k)
                    AddReportRow(calcRow, cat, cat.Categories.At(0).Reports.At(k), cat.Categories.At(0).Name);
            continue;
        }
        treReports->setRootIsDecorated(true);
        for (int g = 0; g < cat.Categories.Count(); ++g) {
            const TZARQReportCategory& category = cat.Categories.At(g);
            if (category.OnlyRequiedReports())
                continue;
            auto* groupRow = new QTreeWidgetItem(calcRow);
            const QVariant groupValues[] = {runningID--, QStringLiteral("False"),
                                            category.Name.isEmpty() ? QStringLiteral("General Reports") : category.Name,
                                            1, 0, cat.ReportType, true};
            for (int c = 0; c < 7; ++c)
                groupRow->setData(c, Qt::UserRole, groupValues[c]);
            groupRow->setData(treReportsCategory, Qt::UserRole, category.Name);
            groupRow->setText(treReportsReportName, groupValues[2].toString());
            SetSelected(groupRow, false);
            for (int k = 0; k < category.Reports.Count(); ++k)
                AddReportRow(groupRow, cat, category.Reports.At(k), category.Name);
        }
    }
    lcbPrintCover->setEnabled(!FCoverRequired);
    if (FCoverRequired || FReportSetup.AlwaysSelectCoverPage)
        lcbPrintCover->setChecked(true);
    --FLoading;
    SelectDefaultReports(FReportSetup.DefaultConfigs);
    LoadCoverRptProperties();
    treReports->expandAll();
    UpdateSelectButtons();
    UpdateControls(true);
}

void TfrmZARQPrint::CancelPrint()
{
    FPrintCancelled = true;
}

void TfrmZARQPrint::ResetPreview()
{
    FstmPDF.clear();
    FHasArchive = false;
    if (lgPreview->isVisible() || !lgPreview->isHidden()) {
        FPreview->SetArchive({});
        lgPreview->hide();
        FPreviewLog.Clear();
        UpdateControls(true);
    }
}

void TfrmZARQPrint::ClosePrint()
{
    if (FGenerating)
        CancelPrint();
    SavePrintEventLog();
    FfrmPreview->HidePreview();
}

void TfrmZARQPrint::BeginClose()
{
    tmrShowNoSelectReportsHint->stop();
    GetCalloutsWindow().HideCallout();
    SavePrintEventLog();
}

void TfrmZARQPrint::RequestClose()
{
    if (OnRequestClose)
        OnRequestClose();
}

void TfrmZARQPrint::SaveSettings()
{
    SaveAllCustomReportPrinterSettings();
    if (!FCoverRequired)
        FReportSetup.PrintCoverPage = lcbPrintCover->isChecked();
    FReportSetup.TableOfContentsChecked = lcbTableOfContents->isChecked();
    TMemIniFile& ini = Config().INIFile();
    ini.WriteBool(QStringLiteral("Printer"), QStringLiteral("PersistMainPrinter"), dxbbRememberMain->isChecked());
    ini.WriteBool(QStringLiteral("Printer"), QStringLiteral("PersistReportSeetings"), dxbbRememberEach->isChecked());
    // The main printer reaches the registry only while it is to be remembered.
    TReportPrinterSettingsList& list = PrintPrinterSettingsList();
    list.DefaultPrinterName = dxbbRememberMain->isChecked() ? MainPrinterName() : QString();
    list.DefaultPrinterSettings = dxbbRememberMain->isChecked() ? MainPrinterSettings() : QString();
    list.SaveSettings(dxbbRememberMain->isChecked(), dxbbRememberEach->isChecked());
}

// ---------------------------------------------------------------- selection

void TfrmZARQPrint::ClickRow(QTreeWidgetItem* aRow)
{
    if (!aRow || IsCalculatorRow(aRow))
        return;
    CancelPrint();
    ResetPreview();
    TogglePrintReport(aRow);
    SelectedReportChanged(aRow);
}

void TfrmZARQPrint::TogglePrintReport(QTreeWidgetItem* aRow)
{
    bool now = false;
    if (IsReportRow(aRow))
        now = IsNodeSelected(aRow) ? PrintFlag(aRow, treReportsRequired) : true;
    else if (IsGroupRow(aRow))
        now = !IsNodeSelected(aRow);
    else
        return;
    SetSelected(aRow, now);
    for (int i = 0; i < aRow->childCount(); ++i) {
        QTreeWidgetItem* child = aRow->child(i);
        SetSelected(child, now || PrintFlag(child, treReportsRequired));
    }
    UpdateGroupSelection(aRow->parent());
    UpdateSelectionButtons(true);
}

void TfrmZARQPrint::SelectedReportChanged(QTreeWidgetItem* aRow)
{
    const QString group = PrintCell(aRow, treReportsRadioGroup).toString();
    if (!group.isEmpty() && IsNodeSelected(aRow) && aRow->parent()) {
        QTreeWidgetItem* parent = aRow->parent();
        for (int i = 0; i < parent->childCount(); ++i) {
            QTreeWidgetItem* sibling = parent->child(i);
            if (sibling != aRow && PrintSameText(PrintCell(sibling, treReportsRadioGroup).toString(), group))
                SetSelected(sibling, false);
        }
        UpdateGroupSelection(parent);
    }
    CheckSelectedReports(aRow);
    UpdateControls(true);
}

void TfrmZARQPrint::CheckSelectedReports(QTreeWidgetItem* aRow)
{
    if (!aRow || treReports->topLevelItemCount() == 0)
        return;
    auto* window = static_cast<TfrmZARQPrintable*>(PrintCell(treReports->topLevelItem(0), treReportsPrintableForm).value<void*>());
    if (!window)
        return;
    const TSelectedReport changed(PrintCell(aRow, treReportsReportID), IsNodeSelected(aRow));
    TSelectedReports list;
    window->CheckSelectedReports(this, QString(), changed, list);
    for (int i = 0; i < list.Count(); ++i) {
        QTreeWidgetItem* row = FindNodeByReportID(list.Items(i).ReportID().toString());
        if (!row || IsCalculatorRow(row))
            continue;
        // A required row stays chosen whatever the window asks.
        SetSelected(row, list.Items(i).Selected || PrintFlag(row, treReportsRequired));
        UpdateGroupSelection(row->parent());
    }
    if (list.Count() > 0)
        window->SelectedReportsChanged(list);
}

void TfrmZARQPrint::SelectAllReports()
{
    CancelPrint();
    ResetPreview();
    for (QTreeWidgetItem* row : AllRows())
        if (!IsCalculatorRow(row))
            SetSelected(row, true);
    UpdateControls(true);
}

void TfrmZARQPrint::ClearAllSelectedReports()
{
    CancelPrint();
    ResetPreview();
    for (QTreeWidgetItem* row : AllRows())
        if ((IsReportRow(row) && !PrintFlag(row, treReportsRequired)) || IsGroupRow(row))
            SetSelected(row, false);
    UpdateControls(true);
}

bool TfrmZARQPrint::GetPrintRequiredReport(const QTreeWidgetItem* aRow) const
{
    const QTreeWidgetItem* parent = aRow ? aRow->parent() : nullptr;
    if (!parent)
        return false;
    for (int i = 0; i < parent->childCount(); ++i) {
        const QTreeWidgetItem* sibling = parent->child(i);
        if (sibling != aRow && IsNodeSelected(sibling) && !PrintFlag(sibling, treReportsRequired))
            return true;
    }
    return false;
}

void TfrmZARQPrint::SelectDefaultReports(const TCalculatorReportConfigs& aConfigs)
{
    bool first = true;
    QString lastType;
    QString lastCat;
    const TCalculatorReportConfig* cfg = nullptr;
    TCalculatorReportConfig fromWindow;
    // Each report row with the type and category its stored choice is kept under.
    struct TLeaf
    {
        QTreeWidgetItem* Row;
        bool Required;
        QString Type;
        QString Cat;
        QString Key;
    };
    QList<TLeaf> leaves;
    // The ids each type and category offers, so that a stored choice naming
    // none of them (reports since renumbered) is no choice at all.
    QHash<QString, QSet<QString>> offered;
    for (QTreeWidgetItem* row : AllRows()) {
        if (!IsReportRow(row) || row->childCount() > 0)
            continue;
        TLeaf leaf{row, PrintFlag(row, treReportsRequired), {}, {}, {}};
        if (!leaf.Required) {
            leaf.Type = PrintCell(row, treReportsReportType).toString();
            leaf.Cat = GetReportCategoryName(row, false);
            FindConfigAlias(leaf.Type, leaf.Cat);
            leaf.Key = leaf.Type.toUpper() + QLatin1Char('\n') + leaf.Cat.toUpper();
            offered[leaf.Key].insert(PrintCell(row, treReportsReportID).toString().toUpper());
        }
        leaves.append(std::move(leaf));
    }
    const auto namesNone = [](const TCalculatorReportConfig& aConfig, const QSet<QString>& aOffered) {
        for (const QString& id : aConfig.CheckedReportIDs)
            if (aOffered.contains(id.trimmed().toUpper()))
                return false;
        return !aConfig.CheckedReportIDs.isEmpty();
    };
    for (const TLeaf& leaf : std::as_const(leaves)) {
        QTreeWidgetItem* row = leaf.Row;
        if (leaf.Required) {
            SetSelected(row, true);
            continue;
        }
        const QString& type = leaf.Type;
        const QString& cat = leaf.Cat;
        if (first || !PrintSameText(type, lastType) || !PrintSameText(cat, lastCat)) {
            first = false;
            lastType = type;
            lastCat = cat;
            cfg = aConfigs.GetByTypeAndCat(type, cat);
            if (cfg && namesNone(*cfg, offered.value(leaf.Key)))
                cfg = nullptr;
            if (!cfg && FReportSetup.AutoSelectDefaultReports)
                if (TfrmZARQPrintable* p = GetActivePrintable(); p && !p->DefaultReportIds().isEmpty()) {
                    fromWindow.CheckedReportIDs.clear();
                    for (const QString& id : p->DefaultReportIds().split(QLatin1Char(',')))
                        fromWindow.CheckedReportIDs.append(id.trimmed());
                    cfg = &fromWindow;
                }
        }
        SetSelected(row, cfg && cfg->CheckedReportIDs.contains(PrintCell(row, treReportsReportID).toString(), Qt::CaseInsensitive));
    }
    for (QTreeWidgetItem* row : AllRows())
        UpdateGroupSelection(row);
    UpdateControls(true);
    if (FReportSetup.AutoGeneratePreview && SupportsAutoGenPreview(CollectPrintables(true)) && SomeNonRequiredSelected())
        tmrAutoPreview->start();
}

void TfrmZARQPrint::SaveDefaultReportList(TCalculatorReportConfigs& aConfigs)
{
    // A pair met again later (two categories under one alias) keeps what the
    // earlier rows wrote.
    std::set<std::pair<QString, QString>> touched;
    for (QTreeWidgetItem* row : AllRows()) {
        if (!IsReportRow(row) || row->childCount() > 0 || PrintFlag(row, treReportsRequired))
            continue;
        QString type = PrintCell(row, treReportsReportType).toString();
        QString cat = GetReportCategoryName(row, false);
        FindConfigAlias(type, cat);
        TCalculatorReportConfig& cfg = aConfigs.Add(type, cat);
        if (touched.insert({type.toUpper(), cat.toUpper()}).second)
            cfg.CheckedReportIDs.clear();
        if (IsNodeSelected(row))
            cfg.CheckedReportIDs.append(PrintCell(row, treReportsReportID).toString());
    }
}

void TfrmZARQPrint::UpdateSelectButtons()
{
    btnSelectAllRpts->setEnabled(!FReports.HasRadioGroups());
}

void TfrmZARQPrint::UpdateSelectionButtons(bool aEnabled)
{
    bool someUnselected = false;
    for (QTreeWidgetItem* row : AllRows())
        if (!IsCalculatorRow(row) && row->childCount() == 0 && !IsNodeSelected(row))
            someUnselected = true;
    btnSelectAllRpts->setEnabled(aEnabled && someUnselected && !FReports.HasRadioGroups());
    btnClearAll->setEnabled(aEnabled && SomeNonRequiredSelected());
    btnConfigReports->setEnabled(aEnabled);
}

bool TfrmZARQPrint::SomeNonRequiredSelected() const
{
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row) && IsNodeSelected(row) && !PrintFlag(row, treReportsRequired))
            return true;
    return false;
}

bool TfrmZARQPrint::HasPrinters() const
{
    return CurrentPrinters()->HasPrinters();
}

std::shared_ptr<const TPrinterSnapshot> TfrmZARQPrint::CurrentPrinters() const
{
    return FRunPrinters ? FRunPrinters : std::make_shared<const TPrinterSnapshot>(Printers);
}

TOutermostHold<std::shared_ptr<const TPrinterSnapshot>> TfrmZARQPrint::HoldRunPrinters()
{
    return TOutermostHold<std::shared_ptr<const TPrinterSnapshot>>(
        FRunPrinters, [this] { return std::make_shared<const TPrinterSnapshot>(Printers); });
}

void TfrmZARQPrint::UpdateControls(bool aEnabled)
{
    FillColorThemes();
    FillLanguages();
    TfrmZARQPrintable* active = GetActivePrintable();
    const bool tocShown = active && active->GetSupportsReportTOC() && FReportSetup.IncludeTableOfContents == tciSelect;
    lcbTableOfContents->setVisible(tocShown);
    if (tocShown) {
        bool allow = true;
        for (QTreeWidgetItem* row : AllRows())
            if (IsReportRow(row) && IsNodeSelected(row))
                if (const TCalculatorReport* r = FReports.FindReportByID(PrintCell(row, treReportsReportID).toString()))
                    allow = allow && r->AllowTOC();
        lcbTableOfContents->setEnabled(allow);
        if (!allow) {
            ++FLoading;
            lcbTableOfContents->setChecked(false);
            --FLoading;
        }
    }
    if (auto* form = qobject_cast<QFormLayout*>(lgOptions->layout()))
        form->setRowVisible(icbColorThemes, FCalculatorsSupportColorScheme);
    const bool printers = HasPrinters();
    const TZARQReportOutputOptions opts = GetReportOutputOptions();
    lgPrinter->setVisible(opts.Contains(trooPrinter));
    lgAfterPDF->setVisible(opts.Contains(trooPDF) && FCalculatorsSupportOpenPDF);
    btnSetupPrinter->setText(printers ? QStringLiteral("Setup Printer...") : QStringLiteral("No Printers Available"));
    const bool someSelected = SomeNonRequiredSelected();
    lgPreviewOptions->setVisible(lgPreview->isHidden());
    lgPreviewOptions->setEnabled(someSelected && aEnabled);
    btnSelectOutput->setEnabled(aEnabled);
    lgOptions->setEnabled(aEnabled);
    treReports->setEnabled(aEnabled);
    if (aEnabled) {
        lcbPrintCover->setEnabled(!FCoverRequired);
        // Preview and PDF need no printer here; only the printer output does.
        const bool outputReady = someSelected && (printers || FSelectedOutput != trooPrinter);
        btnPrint->setEnabled(outputReady);
        btnSetupPrinter->setEnabled(printers && someSelected);
        spnNumCopies->setEnabled(printers && someSelected);
        lgAfterPDF->setEnabled(someSelected);
        lgOptions->setEnabled(someSelected);
    } else {
        btnPrint->setEnabled(false);
        lcbPrintCover->setEnabled(false);
    }
    UpdateSelectionButtons(aEnabled);
    if (FStreamStatus)
        FStreamStatus->setText(StreamStatusText());
}

void TfrmZARQPrint::FillColorThemes()
{
    ++FLoading;
    icbColorThemes->clear();
    const TReportDefType types[] = {rdtGreen, rdtOrange, rdtCustom1, rdtBlue, rdbDeepBlue};
    for (TReportDefType t : types)
        if (t != rdtCustom1 || FReportSetup.ReportDefs.CustomReportDefActive)
            icbColorThemes->addItem(ReportDefTypeText(t), int(t));
    int at = icbColorThemes->findData(int(FReportSetup.ReportDefs.ActiveReportType()));
    if (at < 0)
        at = icbColorThemes->findData(int(TReportDefs::DefaultReportType()));
    icbColorThemes->setCurrentIndex(at);
    --FLoading;
}

void TfrmZARQPrint::FillLanguages()
{
    if (!FLanguageIDs.isEmpty()) {
        ++FLoading;
        icbLanguages->clear();
        for (int id : FLanguageIDs)
        {
            QString name = OnGetLanguageName ? OnGetLanguageName(id) : QString();
            if (name.isEmpty())
                name = id == 16 ? QStringLiteral("English") : QStringLiteral("Language %1").arg(id);
            icbLanguages->addItem(name, id);
        }
        FLanguageIDs.clear();
        int chosen = 0;
        for (int i = 0; i < icbLanguages->count(); ++i)
            if (icbLanguages->itemData(i).toInt() == FReportSetup.LanguageID)
                chosen = i;
        icbLanguages->setCurrentIndex(icbLanguages->count() > 0 ? chosen : -1);
        --FLoading;
    }
    if (auto* form = qobject_cast<QFormLayout*>(lgOptions->layout()))
        form->setRowVisible(icbLanguages, icbLanguages->count() > 1);
}

// ---------------------------------------------------------------- cover, contents and order

TReportOrientation TfrmZARQPrint::GetCoverOrientation() const
{
    if (FReportSetup.CoverPageLayout == rcplLandscape)
        return TReportOrientation::poLandscape;
    if (FReportSetup.CoverPageLayout == rcplPortrait)
        return TReportOrientation::poPortrait;
    int landscape = 0;
    int portrait = 0;
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row))
            ++(PrintCell(row, treReportsOrientation).toInt() == 1 ? landscape : portrait);
    return landscape >= portrait ? TReportOrientation::poLandscape : TReportOrientation::poPortrait;
}

void TfrmZARQPrint::LoadCoverRptProperties()
{
    const TReportOrientation o = GetCoverOrientation();
    FCoverRptProperties.reset();
    const QString saved = FReportSetup.GetSelectedCoverID(int(o));
    bool ok = false;
    const int number = saved.toInt(&ok);
    const QString id = ok && number >= 0 && FdmZARQPrint.ReportIDExists(saved)
                           ? saved
                           : DefaultCoverReportID[int(o)];
    FCoverRptProperties = CreateCoverPageRptProperties(id, o);
}

std::unique_ptr<TCalculatorReport> TfrmZARQPrint::CreateCoverPageRptProperties(const QString& aCoverID,
                                                                              TReportOrientation aOrientation)
{
    QString id = aCoverID;
    const QString saved = FReportSetup.GetSelectedCoverID(int(aOrientation));
    if (!saved.isEmpty()) {
        TZARQReportIcons covers;
        FdmZARQPrint.GetCoverPageInfo(covers);
        if (const TZARQReportIcon* c = covers.GetByID(saved); c && c->Orientation == aOrientation)
            id = saved;
    }
    FReportSetup.SetSelectedCoverID(int(aOrientation), id);
    bool ok = false;
    const qlonglong number = id.toLongLong(&ok);
    auto cover = std::make_unique<TCalculatorReport>();
    cover->SetValues(id, QStringLiteral("COVER"), QStringLiteral("Cover Page"), {}, 0, false, false, {},
                     !ok || number > 999999 ? TZARQReportSource::trsFileReport : TZARQReportSource::trsDBReport, true,
                     false, false, {}, true, aOrientation, true);
    cover->IncludeInTOC = false;
    return cover;
}

void TfrmZARQPrint::CoverSelected(const QString& aCoverID)
{
    const TReportOrientation o = GetCoverOrientation();
    // A choice of the cover already in use changes nothing; any other choice
    // takes effect even when the settings already name it.
    if (FCoverRptProperties && PrintSameText(FCoverRptProperties->ReportID(), aCoverID))
        return;
    FReportSetup.SetSelectedCoverID(int(o), aCoverID);
    CancelPrint();
    ResetPreview();
    LoadCoverRptProperties();
    ++FLoading;
    lcbPrintCover->setChecked(true);
    --FLoading;
}

void TfrmZARQPrint::SetCoverPageLayout(TReportCoverPageLayout aLayout)
{
    if (FReportSetup.CoverPageLayout == aLayout)
        return;
    FReportSetup.CoverPageLayout = aLayout;
    LoadCoverRptProperties();
}

void TfrmZARQPrint::SelectReportCover()
{
    auto* chooser = new TfrmCoverPagePreview(this);
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    const TReportOrientation o = GetCoverOrientation();
    TZARQReportIcons all;
    FdmZARQPrint.GetCoverPageInfo(all);
    TZARQReportIcons covers;
    TPipelineSet pipelines;
    TReportHooks hooks;
    CollectPipelines(pipelines, hooks);
    pipelines.Add(FdmZARQPrint.ReportCoverPipeline());
    for (int i = 0; i < all.Count(); ++i) {
        const TZARQReportIcon& c = all.At(i);
        if (c.Orientation != o)
            continue;
        QByteArray png;
        try {
            TReportGenerator gen(pipelines, hooks);
            const TPageArchive pages = gen.Generate(FdmZARQPrint.LoadDefinition(c.ReportID, FReportSetup.ReportDefs.ActiveDef()));
            if (pages.PageCount() > 0) {
                QBuffer buf(&png);
                buf.open(QIODevice::WriteOnly);
                ReportDevices::RenderThumbnail(pages.Pages.first(), 150).save(&buf, "PNG");
            }
        } catch (const std::exception&) {
            png.clear();  // a cover that cannot be drawn is listed without its picture
        }
        covers.Add(c.ReportID, png.isEmpty() ? nullptr : &png, c.Orientation);
    }
    chooser->UpdateCoverIcons(covers);
    chooser->SetSelectedCoverID(FReportSetup.GetSelectedCoverID(int(o)));
    chooser->OnCoverSelected = [this](const QString& aID) { CoverSelected(aID); };
    const QPoint at = btnSelectCover->mapToGlobal(QPoint(btnSelectCover->width(), btnSelectCover->height() - 50));
    chooser->move(at);
    chooser->show();
}

bool TfrmZARQPrint::IncludeTableOfContents() const
{
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row) && row->childCount() == 0 && IsNodeSelected(row))
            if (const TCalculatorReport* r = FReports.FindReportByID(PrintCell(row, treReportsReportID).toString());
                r && !r->AllowTOC())
                return false;
    TfrmZARQPrintable* active = GetActivePrintable();
    if (!active || !active->GetSupportsReportTOC())
        return false;
    switch (FReportSetup.IncludeTableOfContents) {
    case tciNumReportsSelected: {
        // The reports the adviser chose; the required pages beside them do not count.
        int chosen = 0;
        for (QTreeWidgetItem* row : AllRows())
            if (IsReportRow(row) && row->childCount() == 0 && IsNodeSelected(row) && !PrintFlag(row, treReportsRequired))
                ++chosen;
        return chosen >= FReportSetup.TableOfContentsMinReports;
    }
    case tciSelect:
        return lcbTableOfContents->isChecked();
    case tciAlways:
        return true;
    case tciNever:
        break;
    }
    return false;
}

void TfrmZARQPrint::SortCalculatorReports(int aCatalogue)
{
    TZARQCalculatorReport& cat = FReports.Items(aCatalogue);
    for (int k = 0; k < cat.Categories.Count(); ++k) {
        QString type = cat.ReportType;
        QString name = cat.Categories.At(k).Name;
        FindConfigAlias(type, name);
        if (const TCalculatorReportConfig* cfg = FReportSetup.DefaultConfigs.GetByTypeAndCat(type, name); cfg && cfg->OrderSet())
            cat.Categories.At(k).SortReportList(cfg->ReportIdOrder);
    }
}

void TfrmZARQPrint::ReorderReportTree(const QString& aReportType, const QString& aCategory, const QStringList& aOrder)
{
    Q_UNUSED(aReportType);
    QTreeWidgetItem* top = treReports->topLevelItem(0);
    if (!top)
        return;
    const QString category = aCategory.isEmpty() ? QStringLiteral("General Reports") : aCategory;
    QTreeWidgetItem* target = top;
    if (top->childCount() > 0 && IsGroupRow(top->child(0))) {
        target = nullptr;
        for (int i = 0; i < top->childCount() && !target; ++i)
            if (PrintSameText(GetReportCategoryName(top->child(i), true), category))
                target = top->child(i);
        if (!target)
            return;
    }
    int at = 0;
    for (const QString& id : aOrder) {
        for (int k = at; k < target->childCount(); ++k)
            if (PrintSameText(PrintCell(target->child(k), treReportsReportID).toString(), id.trimmed())) {
                if (k != at)
                    target->insertChild(at, target->takeChild(k));
                ++at;
                break;
            }
    }
    if (FReportSetup.DisclaimerPageInclusion != dpoDoNotShow && !FLoadedDislclaimerID.isEmpty())
        for (int k = 0; k < target->childCount(); ++k)
            if (PrintSameText(PrintCell(target->child(k), treReportsReportID).toString(), FLoadedDislclaimerID)) {
                const int to = FReportSetup.DisclaimerPageLocation == dplLast ? target->childCount() - 1 : 0;
                if (k != to)
                    target->insertChild(to, target->takeChild(k));
                break;
            }
}

QStringList TfrmZARQPrint::GetCurrentReportOrder(const QString& aReportType, const QString& aCategory) const
{
    QStringList ids;
    for (QTreeWidgetItem* row : AllRows())
        if (IsReportRow(row) && PrintSameText(PrintCell(row, treReportsReportType).toString(), aReportType) &&
            PrintSameText(GetReportCategoryName(row, false), aCategory))
            ids.append(PrintCell(row, treReportsReportID).toString());
    return ids;
}

void TfrmZARQPrint::ClearSuCustomizedSortOrder()
{
    if (!Prompts.Ask || Prompts.Ask(QStringLiteral("Do you wish to clear the customized sort order?"),
                                    QStringLiteral("Clear Customized Sort Order?")) != QMessageBox::Yes)
        return;
    bool cleared = false;
    for (int i = 0; i < FReports.Count(); ++i) {
        const TZARQCalculatorReport& cat = FReports.Items(i);
        for (int k = 0; k < cat.Categories.Count(); ++k) {
            QString type = cat.ReportType;
            QString name = cat.Categories.At(k).Name;
            FindConfigAlias(type, name);
            if (TCalculatorReportConfig* cfg = FReportSetup.DefaultConfigs.GetByTypeAndCat(type, name); cfg && cfg->OrderSet()) {
                cfg->ReportIdOrder.clear();
                cleared = true;
            }
        }
    }
    if (cleared)
        LoadReportsToDisplay();
}

void TfrmZARQPrint::EditDefaultSortOrder()
{
    TfrmZARQPrintSort dlg(this);
    for (int i = 0; i < FReports.Count(); ++i) {
        const TZARQCalculatorReport& own = FReports.Items(i);
        auto cat = std::make_unique<TZARQCalculatorReport>(own.ReportType, own.Description);
        FdmZARQPrint.LoadDBReports(*cat, own.ReportType, true, DebugMode());
        TZARQCustomReports::LoadCustomReportList(*cat);
        for (int k = cat->Categories.Count() - 1; k >= 0; --k)
            if (!own.Categories.CategoryExists(cat->Categories.At(k).Name)) {
                TZARQReportCategories kept;
                for (int m = 0; m < cat->Categories.Count(); ++m)
                    if (m != k)
                        kept.Add(cat->Categories.At(m).Name).Reports = cat->Categories.At(m).Reports;
                cat->Categories = kept;
            }
        for (int k = 0; k < cat->Categories.Count(); ++k) {
            QString type = cat->ReportType;
            QString name = cat->Categories.At(k).Name;
            FindConfigAlias(type, name);
            if (const TCalculatorReportConfig* cfg = FReportSetup.DefaultConfigs.GetByTypeAndCat(type, name); cfg && cfg->OrderSet()) {
                cat->Categories.At(k).SortReportList(cfg->ReportIdOrder);
                dlg.Configs.Add(cat->ReportType, cat->Categories.At(k).Name).ReportIdOrder = cfg->ReportIdOrder;
            }
        }
        dlg.Reports.push_back(std::move(cat));
    }
    dlg.Start();
    if (dlg.exec() != QDialog::Accepted)
        return;
    ResetPreview();
    for (int i = 0; i < dlg.Configs.Count(); ++i) {
        const TCalculatorReportConfig& c = dlg.Configs.Items(i);
        QString type = c.ReportType;
        QString name = c.Category;
        FindConfigAlias(type, name);
        FReportSetup.DefaultConfigs.Add(type, name).ReportIdOrder = c.ReportIdOrder;
        ReorderReportTree(c.ReportType, c.Category, c.ReportIdOrder);
    }
}

// ---------------------------------------------------------------- named configurations

QStringList TfrmZARQPrint::GetCustomReportSettingNames(bool aOnlyEditable) const
{
    QStringList names;
    for (int i = 0; i < FReports.Count(); ++i)
        if (const TCalculatorNamedReportConfigs* named = FReportSetup.CustomConfigs.GetByCalcType(FReports.Items(i).ReportType))
            for (int k = 0; k < named->Configs.Count(); ++k)
                if (!aOnlyEditable || named->Configs.Items(k).CanModify)
                    names.append(named->Configs.Items(k).Name);
    names.sort();
    return names;
}

void TfrmZARQPrint::CustomPrinterSettingsUniqueName(const QString& aName, bool& aExists, bool& aCanOverwrite) const
{
    aExists = false;
    aCanOverwrite = true;
    for (int i = 0; i < FReports.Count(); ++i)
        if (const TCalculatorNamedReportConfigs* named = FReportSetup.CustomConfigs.GetByCalcType(FReports.Items(i).ReportType))
            if (const TNamedCalculatorReportConfig* c = named->Configs.GetByName(aName)) {
                aExists = true;
                aCanOverwrite = c->CanModify;
                return;
            }
}

void TfrmZARQPrint::SaveCustomReportSettings()
{
    if (FReports.Count() == 0 || !Prompts.SaveSettingsName)
        return;
    const QString name = Prompts.SaveSettingsName(
        [this](const QString& aName, bool& aExists, bool& aCanOverwrite) { CustomPrinterSettingsUniqueName(aName, aExists, aCanOverwrite); });
    if (name.isEmpty())
        return;
    try {
        SaveCustomReportSettings(name);
    } catch (const std::exception& e) {
        if (Prompts.Error)
            Prompts.Error(ExceptionMessage(e), QStringLiteral("Custom Report Settings"));
    }
}

void TfrmZARQPrint::SaveCustomReportSettings(const QString& aName)
{
    if (FReports.Count() == 0)
        return;
    // Every calculator is checked before any is written, so a refusal leaves
    // no calculator half saved.
    for (int i = 0; i < FReports.Count(); ++i)
        if (const TCalculatorNamedReportConfigs* named = FReportSetup.CustomConfigs.GetByCalcType(FReports.Items(i).ReportType))
            if (const TNamedCalculatorReportConfig* c = named->Configs.GetByName(aName); c && !c->CanModify)
                throw Exception(QStringLiteral("Unable to overwrite existing settings."));
    for (int i = 0; i < FReports.Count(); ++i) {
        const TZARQCalculatorReport& cat = FReports.Items(i);
        TCalculatorNamedReportConfigs& named = FReportSetup.CustomConfigs.Add(cat.ReportType);
        TNamedCalculatorReportConfig* c = named.Configs.GetByName(aName);
        if (!c)
            c = &named.Configs.CreateNew(aName, true);
        SaveDefaultReportList(c->Configs);
        for (int k = 0; k < cat.Categories.Count(); ++k) {
            QString type = cat.ReportType;
            QString catName = cat.Categories.At(k).Name;
            FindConfigAlias(type, catName);
            if (const TCalculatorReportConfig* def = FReportSetup.DefaultConfigs.GetByTypeAndCat(type, catName); def && def->OrderSet())
                c->Configs.Add(cat.ReportType, cat.Categories.At(k).Name).ReportIdOrder =
                    GetCurrentReportOrder(cat.ReportType, cat.Categories.At(k).Name);
        }
    }
}

void TfrmZARQPrint::LoadCustomReportSettings(const QString& aName)
{
    for (int i = 0; i < FReports.Count(); ++i) {
        const TZARQCalculatorReport& cat = FReports.Items(i);
        const TCalculatorNamedReportConfigs* named = FReportSetup.CustomConfigs.GetByCalcType(cat.ReportType);
        const TNamedCalculatorReportConfig* c = named ? named->Configs.GetByName(aName) : nullptr;
        if (!c)
            continue;
        SelectDefaultReports(c->Configs);
        for (int k = 0; k < cat.Categories.Count(); ++k) {
            QString type = cat.ReportType;
            QString catName = cat.Categories.At(k).Name;
            FindConfigAlias(type, catName);
            if (const TCalculatorReportConfig* e = c->Configs.GetByTypeAndCat(type, catName); e && e->OrderSet())
                ReorderReportTree(cat.ReportType, cat.Categories.At(k).Name, e->ReportIdOrder);
        }
    }
}

void TfrmZARQPrint::DeleteCustomReportSettings()
{
    if (!Prompts.DeleteSettingsNames)
        return;
    const QStringList names = Prompts.DeleteSettingsNames(GetCustomReportSettingNames(true));
    if (!names.isEmpty())
        DeleteCustomReportSettings(names);
}

void TfrmZARQPrint::DeleteCustomReportSettings(const QStringList& aNames)
{
    for (int i = 0; i < FReports.Count(); ++i)
        if (TCalculatorNamedReportConfigs* named = FReportSetup.CustomConfigs.GetByCalcType(FReports.Items(i).ReportType))
            for (const QString& n : aNames)
                // Settings of the shared read-only file stay.
                if (const TNamedCalculatorReportConfig* c = named->Configs.GetByName(n); c && c->CanModify)
                    named->Configs.DeleteByName(n);
}

// ---------------------------------------------------------------- output

bool TfrmZARQPrint::PreviewingReport() const
{
    const TZARQReportOutputOptions o = GetReportOutputOptions();
    return o.IsEmpty() || o == TZARQReportOutputOptions{trooPreview};
}

bool TfrmZARQPrint::PrintingToFile() const
{
    return GetReportOutputOptions().Contains(trooPDF);
}

void TfrmZARQPrint::UpdateSelectedOutput(TZARQReportOutputOption aOption)
{
    FSelectedOutput = aOption == trooPrinter || aOption == trooPDF || aOption == trooQXFServer ? aOption : trooPreview;
    const QString caption = FSelectedOutput == trooPrinter ? QStringLiteral("Print")
                            : FSelectedOutput == trooPDF   ? QStringLiteral("PDF")
                                                           : QStringLiteral("Preview");
    btnPrint->setText(caption);
    btnSelectOutput->setText(QStringLiteral("Output: ") + caption);
}

void TfrmZARQPrint::RestoreSelectedOutput()
{
    const int stored = Config().INIFile().ReadInteger(QStringLiteral("Printing"), QStringLiteral("Output"), -1);
    UpdateSelectedOutput(stored == trooPrinter ? trooPrinter : stored == trooPDF ? trooPDF : trooPreview);
}

TZARQReportOutputOptions TfrmZARQPrint::GetReportOutputOptions() const
{
    if (FPreviewOnly)
        return {trooPreview};
    TZARQReportOutputOptions o{FSelectedOutput};
    if (chkPreviewWhenCreating->isChecked())
        o.Include(trooPreview);
    if (dxbbSaveToArchive->isChecked() && (ArchivePreviewedReports || !(o == TZARQReportOutputOptions{trooPreview})))
        o.Include(trooArchive);
    return o;
}

TZARQReportOutputOptions TfrmZARQPrint::GetArchiveOutputOption(bool aCheck) const
{
    if (!dxbbSaveToArchive->isChecked())
        return {};
    if (aCheck && FArchiveReportIDs.contains(FReportGenIdx))
        return {};
    return {trooArchive};
}

void TfrmZARQPrint::btnPrintClick()
{
    const auto printers = HoldRunPrinters();
    Config().INIFile().WriteInteger(QStringLiteral("Printing"), QStringLiteral("Output"), int(FSelectedOutput));
    if (FSelectedOutput == trooPrinter)
        atPrintReportExecute();
    else if (FSelectedOutput == trooPDF)
        atSaveAsPDFExecute();
    else
        LoadReports();
}

TfrmZARQPrintable* TfrmZARQPrint::SingleCalculatorWindow() const
{
    return treReports->topLevelItemCount() == 1
        ? static_cast<TfrmZARQPrintable*>(PrintCell(treReports->topLevelItem(0), treReportsPrintableForm).value<void*>())
        : nullptr;
}

bool TfrmZARQPrint::UsesCustomHandlePrinting() const
{
    TfrmZARQPrintable* single = SingleCalculatorWindow();
    return single && single->GetCustomHandlePrinting();
}

namespace {

TZARQReportOutputOptions PrintWith(TZARQReportOutputOption aOption, TZARQReportOutputOptions aMore)
{
    aMore.Include(aOption);
    return aMore;
}

} // namespace

void TfrmZARQPrint::atPrintReportExecute()
{
    const auto printers = HoldRunPrinters();
    FPrintCancelled = false;
    const bool custom = UsesCustomHandlePrinting();
    if (!custom && !FReportSetup.PrintDirectlyToPrinter && !FstmPDF.isEmpty())
        PublishPDFStream(PrintWith(trooPrinter, GetArchiveOutputOption(true)));
    else if (!custom && FReportSetup.PrintDirectlyToPrinter && FHasArchive)
        PublishArchiveToOutputs(PrintWith(trooPrinter, GetArchiveOutputOption(true)));
    else
        LoadReports();
}

void TfrmZARQPrint::atSaveAsPDFExecute()
{
    const auto printers = HoldRunPrinters();
    TfrmZARQPrintable* single = SingleCalculatorWindow();
    if (single && single->GetPrintMultipleFiles())
        PrintToMultipleFiles();
    else
        PrintToFile();
}

void TfrmZARQPrint::PrintToFile()
{
    const QString proposed = FReportSetup.AutoNameReports ? GetDefaultReportFileName() : QString();
    const QString chosen = Prompts.SavePDFFileName ? Prompts.SavePDFFileName(FReportSetup.ActiveReportPath(), proposed) : QString();
    if (chosen.isEmpty())
        return;
    QFileInfo info(chosen);
    FReportFileName = QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    FReportSetup.LastReportPath = info.absolutePath();
    FPrintCancelled = false;
    const bool custom = UsesCustomHandlePrinting();
    if (!custom && !FstmPDF.isEmpty())
        PublishPDFStream(PrintWith(trooPDF, GetArchiveOutputOption(true)));
    else if (custom || !FHasArchive)
        LoadReports();
    else
        PublishArchiveToOutputs(PrintWith(trooPDF, GetArchiveOutputOption(true)));
}

void TfrmZARQPrint::PrintToMultipleFiles()
{
    const QString folder = Prompts.SelectPrintDirectory ? Prompts.SelectPrintDirectory(FReportSetup.ActiveReportPath()) : QString();
    if (folder.isEmpty() || !QDir(folder).exists())
        return;
    const QString path = QDir(folder).absolutePath();
    FPrintDirectory = path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
    FReportSetup.LastReportPath = path;
    // The window names each file under PrintDirectory as it prints.
    FPrintingMultipleFiles = true;
    const auto done = qScopeGuard([this] { FPrintingMultipleFiles = false; });
    LoadReports();
}

void TfrmZARQPrint::GeneratePreview()
{
    // The cancel question lets events through while reports generate.
    if (FGenerating)
        return;
    const auto printers = HoldRunPrinters();
    FPreviewOnly = true;
    FPrintCancelled = false;
    try {
        LoadReports();
    } catch (...) {
        FPreviewOnly = false;
        UpdateControls(true);
        throw;
    }
    FPreviewOnly = false;
    UpdateControls(true);
}

QString TfrmZARQPrint::PrinterSettingsOf(const QString& aReportID, bool& aActive) const
{
    const TReportPrinterSettings* s = PrintPrinterSettingsList().ByID(aReportID);
    aActive = s && s->Active;
    return s ? s->PrinterSettings1 : QString();
}

QString TfrmZARQPrint::GetReportDescription() const
{
    const QString calc = FReports.Count() == 1 ? FReports.Items(0).Description + QLatin1Char(' ') : QString();
    const QString client = OnGetClientInfo ? OnGetClientInfo().ClientName : QString();
    return QStringLiteral("%1 %2report for %3").arg(QStringLiteral("ZARQ"), calc, client);
}

bool TfrmZARQPrint::RowPrints(const QTreeWidgetItem* aRow) const
{
    return IsReportRow(aRow) && aRow->childCount() == 0 && IsNodeSelected(aRow) &&
           (!PrintFlag(aRow, treReportsRequired) || GetPrintRequiredReport(aRow));
}

QString TfrmZARQPrint::GetCalculatorName(const QTreeWidgetItem* aRow) const
{
    TfrmZARQPrintable* window = nullptr;
    if (IsReportRow(aRow))
        window = GetPrintableForReportID(PrintCell(aRow, treReportsReportID).toString());
    else if (IsCalculatorRow(aRow))
        window = static_cast<TfrmZARQPrintable*>(PrintCell(aRow, treReportsPrintableForm).value<void*>());
    return window ? window->GetCoverTitle() : QStringLiteral("Unassigned Calculator");
}

QStringList TfrmZARQPrint::SelectedCalculatorNames() const
{
    QStringList names;
    for (QTreeWidgetItem* row : AllRows())
        if (RowPrints(row)) {
            const QString name = GetCalculatorName(row);
            if (!names.contains(name))
                names.append(name);
        }
    return names;
}

void TfrmZARQPrint::GetSelectedReportNames(QStringList& aCalculators, QStringList& aReports) const
{
    aCalculators = SelectedCalculatorNames();
    aReports = SelectedReportCaptions();
}

QStringList TfrmZARQPrint::SelectedReportCaptions() const
{
    QStringList captions;
    for (QTreeWidgetItem* row : AllRows())
        if (RowPrints(row))
            captions.append(row->text(treReportsReportName));
    return captions;
}

TCombinedReportRequest TfrmZARQPrint::BuildRequest()
{
    TCombinedReportRequest request;
    request.Name = GetReportDescription();
    if (FCoverRptProperties && lcbPrintCover->isChecked())
        request.Cover = *FCoverRptProperties;
    request.IncludeTableOfContents = FIncludeTableOfContents;
    request.AgentName = FAgent.FullName();
    const std::shared_ptr<const TPrinterSnapshot> printers = CurrentPrinters();
    QStringList added;
    for (QTreeWidgetItem* row : AllRows()) {
        if (!IsReportRow(row) || row->childCount() > 0 || !IsNodeSelected(row))
            continue;
        const QString id = PrintCell(row, treReportsReportID).toString();
        if (added.contains(id, Qt::CaseInsensitive))
            continue;
        if (PrintFlag(row, treReportsRequired) && !GetPrintRequiredReport(row))
            continue;
        const TCalculatorReport* entry = GetNodeReport(row);
        if (!entry)
            continue;
        added.append(id);
        TCombinedReportItem item{*entry, entry->IncludeInTOC ? GetReportCategoryName(row, false) : QString(), {}};
        int orientation = 1;
        QString paper;
        QString printer;
        if (entry->CustomPrinterCfg &&
            ParseReportPrinterSettings(entry->CustomReportSettings, printers->PrinterNames(), orientation, paper, printer)) {
            item.Orientation = ReportOrientationOf(orientation);
            if (const std::optional<QPageSize> size = printers->PaperSize(printer, paper)) {
                const QSizeF inches = size->size(QPageSize::Inch);
                item.PaperSize = inches.width() > inches.height() ? inches.transposed() : inches;
            }
        }
        request.Reports.append(item);
    }
    // Each report prints on its own page set-up. Once a report of the
    // combined report clears the combined report's margins (those of a new
    // report on the default printer), they move onto its other reports.
    for (const TCombinedReportItem& item : request.Reports)
        if (!item.Entry.PrintStandalone() && item.Entry.ClearParentMargins()) {
            request.ParentMargins = printers->DefaultPageLayout().margins(QPageLayout::Inch);
            break;
        }
    return request;
}

void TfrmZARQPrint::UpdateCalcMethodSet()
{
    // Each window is asked with the categories of the chosen rows met so far.
    TReportClacMetodTypeSet set;
    QStringList categories;
    TfrmZARQPrintable* collected = nullptr;
    auto ask = [&] {
        if (collected)
            set = set + collected->GetReportCalcMethods(categories);
    };
    for (QTreeWidgetItem* row : AllRows()) {
        if (IsCalculatorRow(row)) {
            ask();
            collected = static_cast<TfrmZARQPrintable*>(PrintCell(row, treReportsPrintableForm).value<void*>());
        } else if (IsReportRow(row) && row->childCount() == 0 && IsNodeSelected(row)) {
            const QString category = GetReportCategoryName(row, false);
            if (!categories.contains(category, Qt::CaseInsensitive))
                categories.append(category);
        }
    }
    ask();
    FCalcMethodSet = set;
    FdmZARQPrint.CalcMethods = ReportCalcMethodNames(set);
}

TZARQReportInfo TfrmZARQPrint::GetReportInfo(const QString& aReportID) const
{
    TZARQReportInfo info;
    const QTreeWidgetItem* row = FindNodeByReportID(aReportID);
    info.Found = row != nullptr;
    info.Selected = row && IsNodeSelected(row);
    if (!FRequest)
        return info;
    for (const TCombinedReportItem& item : FRequest->Reports) {
        if (!PrintSameText(item.Entry.ReportID(), aReportID))
            continue;
        try {
            TCombinedReportBuilder builder(FdmZARQPrint, FReportSetup.ReportDefs.ActiveDef());
            const TReportDefinition def = builder.LoadItem(*FRequest, item);
            info.PrintableWidth = def.PrintableWidth();
            info.PrintableHeight = def.PageSize().height() - def.Margins.top() - def.Margins.bottom();
        } catch (const std::exception&) {
            // No template: the report has no child report in this generation.
        }
        break;
    }
    return info;
}

int TfrmZARQPrint::ReportLanguage() const
{
    return icbLanguages->currentIndex() >= 0 ? icbLanguages->currentData().toInt() : 16;
}

void TfrmZARQPrint::BeforePrintPrintables()
{
    if (OnBeforePrint)
        OnBeforePrint();
    const TPrintSetStatus setStatus = [this](const QString& aStatus) {
        if (FfrmCancelDlg)
            FfrmCancelDlg->SetStatus(aStatus);
    };
    const TPrintGetCancel getCancel = [this] {
        if (FfrmCancelDlg && FfrmCancelDlg->isVisible())
            QCoreApplication::processEvents();
        return FPrintCancelled;
    };
    const TZARQReportInfoProc getInfo = [this](const QString& aReportID) { return GetReportInfo(aReportID); };
    if (OnSetReportLanguage)
        OnSetReportLanguage(ReportLanguage());
    for (TfrmZARQPrintable* p : FfrmPrintables)
        p->BeforePrint(this, setStatus, getCancel, getInfo);
}

void TfrmZARQPrint::AfterPrintPrintables()
{
    for (TfrmZARQPrintable* p : FfrmPrintables)
        p->AfterPrint();
    if (OnSetReportLanguage)
        OnSetReportLanguage(16);
}

void TfrmZARQPrint::LoadReports()
{
    if (FGenerating)
        return;
    const auto printers = HoldRunPrinters();
    tmrAutoPreview->stop();
    FIncludeTableOfContents = IncludeTableOfContents();
    CancelPrint();
    FPrintCancelled = false;
    ResetPreview();
    // A new generation: the old archive, and its file, go.
    FstmArchive.Clear();
    const bool custom = UsesCustomHandlePrinting();
    TppZARQCancelDialog dlg(this);
    dlg.SetOutputOptions(GetReportOutputOptions());
    dlg.OnCancel = [this] { CancelPrint(); };
    dlg.SetStatus(QStringLiteral("Loading Reports"));
    if (!custom && isVisible())
        dlg.show();
    FfrmCancelDlg = &dlg;
    FGenerating = true;
    UpdateControls(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);

    FRequest = std::make_unique<TCombinedReportRequest>(BuildRequest());
    UpdateCalcMethodSet();
    FfrmPrintables = CollectPrintables(false);
    FCacheReportInFileStream = std::any_of(FfrmPrintables.cbegin(), FfrmPrintables.cend(), [](const TfrmZARQPrintable* p) {
        return p->GetUseFileStreamForCreatingReports();
    });
    FdmZARQPrint.CoverTitle = FfrmPrintables.isEmpty() ? QString() : FfrmPrintables.first()->GetCoverTitle();
    FdmZARQPrint.ShowClientInfoOnCover = FfrmPrintables.isEmpty() || FfrmPrintables.first()->GetShowClientInfoOnCover();
    FdmZARQPrint.ShowReportTitleOnCover = FReportSetup.ShowReportTitleOnCover;
    dlg.SetStatus(QStringLiteral("Preparing Data"));
    for (TfrmZARQPrintable* p : FfrmPrintables)
        p->PrepareToPrint();
    FClientID = OnGetClientInfo ? OnGetClientInfo().ClientID : 0;

    // The combined report prints the stand-alone reports as jobs of their
    // own; a window printing by itself is handed each of them first.
    QList<TCombinedReportRequest> jobs;
    if (custom)
        jobs = SplitStandaloneJobs(*FRequest);
    else if (!FRequest->Reports.isEmpty())
        jobs.append(*FRequest);
    bool cancelled = false;
    bool ran = false;
    QString failure;
    FJoinEarlierJobs = false;
    for (int i = 0; i < jobs.size() && !cancelled; ++i) {
        *FRequest = jobs.at(i);
        FStartPrintJob = true;
        FEndPrintJob = true;
        // The jobs of one generation reach the outputs together, unless each
        // run writes a file of its own.
        FCollectJobs = i + 1 < jobs.size() && !FPrintingMultipleFiles;
        FPrintCancelled = false;
        // A window failing to ready its data ends the generation as a failed
        // report does: reported, and the print window usable again.
        try {
            BeforePrintPrintables();
            cancelled = FPrintCancelled;
            if (!cancelled) {
                ran = true;
                if (custom)
                    SingleCalculatorWindow()->HandleCustomPrinting(this, PreviewingReport(), cancelled);
                else
                    PrintReport(GetReportDescription(), true, cancelled);
            }
        } catch (const std::exception& e) {
            failure = ExceptionMessage(e);
            cancelled = true;
        }
        AfterPrintPrintables();
        FJoinEarlierJobs = FCollectJobs && FHasArchive;
    }
    FCollectJobs = false;
    FJoinEarlierJobs = false;
    QApplication::restoreOverrideCursor();
    FGenerating = false;
    dlg.SetStatus(QStringLiteral("Wrapping Up..."));
    dlg.hide();
    FfrmCancelDlg = nullptr;
    if (ran && !cancelled && FHasArchive)
        SaveReportLog();
    if (!ran || cancelled) {
        FstmArchive.Clear();
        FHasArchive = false;
        FstmPDF.clear();
    }
    FRequest.reset();
    FfrmPrintables.clear();
    UpdateControls(true);
    if (!failure.isEmpty() && Prompts.Error)
        Prompts.Error(failure, QStringLiteral("Unable to Generate Report"));
}

void TfrmZARQPrint::PrintReport(const QString& aDocName, bool aShowCancelDialog, bool& aCancelled)
{
    const auto printers = HoldRunPrinters();
    FPrintCancelled = false;
    FdmZARQPrint.CoverSubTitle = FfrmPrintables.isEmpty() ? QString() : FfrmPrintables.first()->GetCoverSubTitle();
    // Called outside a request (a window printing by itself on its own): the
    // current choice makes the request.
    const bool ownRequest = !FRequest;
    if (ownRequest) {
        FIncludeTableOfContents = IncludeTableOfContents();
        FRequest = std::make_unique<TCombinedReportRequest>(BuildRequest());
        FClientID = OnGetClientInfo ? OnGetClientInfo().ClientID : 0;
    }
    TCombinedReportRequest request = *FRequest;
    if (ownRequest)
        FRequest.reset();
    if (!aDocName.isEmpty())
        request.Name = aDocName;
    TPipelineSet pipelines;
    TReportHooks hooks;
    if (FfrmCancelDlg) {
        FfrmCancelDlg->AttachTo(hooks);
        if (aShowCancelDialog && isVisible())
            FfrmCancelDlg->show();
    }
    CollectPipelines(pipelines, hooks);
    pipelines.Add(FdmZARQPrint.ReportCoverPipeline());
    pipelines.Add(FdmZARQPrint.CalcMethodConfigPipeline());
    auto dialogCancelled = hooks.Cancelled;
    hooks.Cancelled = [this, dialogCancelled] { return (dialogCancelled && dialogCancelled()) || FPrintCancelled; };
    if (FReportSetup.WaterMarkVisible())
        hooks.Watermark = QImage::fromData(FReportSetup.WaterMarkImage);
    // The windows fill the pictures their reports name.
    hooks.ReportGraphics = [this](TZARQReportGraphics& aGraphics) {
        for (TfrmZARQPrintable* p : FfrmPrintables)
            p->GetReportGraphics(aGraphics);
    };
    // A live image is drawn as it prints, by the windows that draw them.
    hooks.LiveImage = [this](TZARQReportGraphic& aGraphic) {
        TZARQReportGraphics one;
        auto live = std::make_shared<TZARQReportGraphic>(aGraphic);
        one.Add(live);
        for (TfrmZARQPrintable* p : FfrmPrintables)
            if (p->GetHasLiveImages())
                p->GetReportGraphics(one);
        aGraphic = *live;
    };

    bool generated = false;
    TPageArchive archive;
    if (!request.Reports.isEmpty()) {
        try {
            TCombinedReportBuilder builder(FdmZARQPrint, FReportSetup.ReportDefs.ActiveDef());
            if (OnGenerating)
                OnGenerating(request, builder, pipelines);
            archive = builder.Generate(request, pipelines, hooks);
            generated = !FPrintCancelled;
        } catch (const EReportCancelled&) {
            FPrintCancelled = true;
        }
    }
    if (generated) {
        // Runs after the first of one job add their pages to it, and so does
        // the first run after a job whose publication waited for it.
        if ((FStartPrintJob && !FJoinEarlierJobs) || !FHasArchive)
            FstmArchive.Recreate(FCacheReportInFileStream);
        FstmArchive.Append(std::move(archive));
        FJoinEarlierJobs = false;
        FHasArchive = true;
        ++FGenerationCount;
        if (FEndPrintJob && !FCollectJobs)
            PublishArchiveToOutputs(GetReportOutputOptions());
        QStringList printed;
        for (const TCombinedReportItem& item : request.Reports)
            printed.append(item.Entry.ReportID());
        UpdateReportCountLog(PreviewingReport(), printed);
    } else if (FPrintCancelled) {
        FstmArchive.Clear();
        FHasArchive = false;
        FstmPDF.clear();
    }
    aCancelled = FPrintCancelled;
}

const TPageArchive& TfrmZARQPrint::Archive() const
{
    if (!FstmArchive.FileBacked())
        return FstmArchive.Memory();
    FArchiveCopy = FstmArchive.Load();
    return FArchiveCopy;
}

void TfrmZARQPrint::WritePDF()
{
    FstmPDF.clear();
    QBuffer buffer(&FstmPDF);
    buffer.open(QIODevice::WriteOnly);
    ReportDevices::WritePdf(FstmArchive, buffer, GetReportDescription());
}

void TfrmZARQPrint::PublishArchiveToOutputs(TZARQReportOutputOptions aOptions)
{
    FstmPDF.clear();
    TZARQReportOutputOptions rest;
    for (TZARQReportOutputOption o : {trooPreview, trooPrinter, trooPDF, trooArchive, trooQXFServer, trooReportIcons})
        if (aOptions.Contains(o) && !(o == trooPrinter && FReportSetup.PrintDirectlyToPrinter))
            rest.Include(o);
    if (aOptions.Contains(trooPrinter) && FReportSetup.PrintDirectlyToPrinter)
        SendPDFStreamToPrinter();
    const QString cmdFolder = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchPDF));
    const bool makePDF = rest.Contains(trooPreview) || rest.Contains(trooPDF) || rest.Contains(trooArchive) ||
                         rest.Contains(trooPrinter) || (cmdFolder.size() >= 1 && QDir(cmdFolder).exists());
    if (FPrintCancelled)
        return;
    if (makePDF) {
        try {
            WritePDF();
        } catch (const std::exception& e) {
            FstmPDF.clear();
            if (Prompts.Error)
                Prompts.Error(ExceptionMessage(e), QStringLiteral("Unable to Generate Report"));
        }
    }
    ++FReportGenIdx;
    if (makePDF && !FPrintCancelled)
        PublishPDFStream(rest);
}

void TfrmZARQPrint::PublishPDFStream(TZARQReportOutputOptions aOptions)
{
    if (FstmPDF.isEmpty())
        return;
    FPrintLog.AddLog(FPreviewLog);
    FPreviewLog.Clear();
    if (aOptions.Contains(trooPreview))
        SendPDFStreamToPreview(true);
    if (aOptions.Contains(trooPrinter) && !FReportSetup.PrintDirectlyToPrinter)
        SendPDFStreamToPrinter();
    if (aOptions.Contains(trooPDF))
        SendPDFStreamToFile();
    if (aOptions.Contains(trooArchive) && FClientID > 0)
        SendPDFStreamToArchive();
    SaveReportToPDFCmdLineOption();
    UpdateControls(true);
}

void TfrmZARQPrint::SendPDFStreamToPreview(bool aShow)
{
    // The preview keeps its own pages: a file-backed archive is read into them
    // alone, with no second copy left here.
    FPreview->SetArchive(FstmArchive.Load());
    FPreview->setProperty("ReportGenIdx", FReportGenIdx);
    if (aShow) {
        lgPreview->show();
        lgPreviewOptions->hide();
    }
}

void TfrmZARQPrint::SendPDFStreamToPrinter()
{
    std::unique_ptr<QPrinter> printer = OnCreatePrinter ? OnCreatePrinter() : std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The main printer when it is installed, with the device settings chosen for it.
    if (!OnCreatePrinter && !MainPrinterName().isEmpty() && CurrentPrinters()->PrinterNames().contains(MainPrinterName()))
        printer->setPrinterName(MainPrinterName());
    if (!MainPrinterSettings().isEmpty())
        LoadPrinterDeviceSettings(*printer, PrintDecodedDeviceSettings(MainPrinterSettings()));
    printer->setDocName(GetReportDescription());
    printer->setCopyCount(std::max(1, spnNumCopies->value()));
    if (!printer->supportsMultipleCopies() && spnNumCopies->value() > 1)
        printer->setCopyCount(1);
    try {
        const int copies = printer->supportsMultipleCopies() ? 1 : std::max(1, spnNumCopies->value());
        for (int i = 0; i < copies; ++i)
            PrintArchive(FstmArchive, *printer);
    } catch (const std::exception& e) {
        if (Prompts.Error)
            Prompts.Error(ExceptionMessage(e), QStringLiteral("Unable to Print Report"));
    }
}

bool TfrmZARQPrint::SendPDFStreamToFile()
{
    QFileInfo info(FReportFileName);
    const QString path = QDir(info.absolutePath()).filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    QFile f(path);
    if (FReportFileName.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(FstmPDF) != FstmPDF.size()) {
        if (Prompts.Error)
            Prompts.Error(FReportFileName.isEmpty() ? QStringLiteral("No file name was given.") : f.errorString(),
                          QStringLiteral("Unable to Save Report to PDF"));
        return false;
    }
    f.close();
    if (FCalculatorsSupportOpenPDF && Prompts.OpenPath) {
        if (FAfterPDF[acpaOpenFile]->isChecked())
            Prompts.OpenPath(path);
        else if (FAfterPDF[acpaOpenFolder]->isChecked())
            Prompts.OpenPath(QFileInfo(path).absolutePath());
    }
    return true;
}

void TfrmZARQPrint::SendPDFStreamToArchive()
{
    if (!FDB)
        return;
    FArchiveReportIDs.append(FReportGenIdx);
    FCategoryName = SelectedCalculatorNames().join(QStringLiteral(", "));
    QByteArray compressed;
    {
        QBuffer in(&FstmPDF);
        in.open(QIODevice::ReadOnly);
        QBuffer out(&compressed);
        out.open(QIODevice::WriteOnly);
        CompressStream(in, out);
    }
    auto tx = FDB->CreateTransaction(false);
    TFBStatement id(*tx, QStringLiteral("select gen_id(GEN_REPORTARCHIVE_ID, 1) from RDB$DATABASE"));
    id.Open();
    const qint64 archiveID = id.Field(0).AsInt64();
    id.Close();
    TFBStatement q(*tx, QStringLiteral("insert into REPORTARCHIVE (REPORTARCHIVE_ID, CLIENT_ID, PRINT_DATETIME, PRINT_ARCHIVE, "
                                       "CALCULATOR, PRINTED_REPORTS, ENCRYPTED, COMPRESSED, ARCHIVEERASED, ARCHIVETYPE_ID) "
                                       "values (:ID, :CLIENT, :AT, :ARCHIVE, :CALC, :REPORTS, 'F', 'T', 'F', 1)"));
    q.ParamByName(QStringLiteral("ID")).SetInteger(archiveID);
    q.ParamByName(QStringLiteral("CLIENT")).SetInteger(FClientID);
    q.ParamByName(QStringLiteral("AT")).SetDateTime(PrintNow());
    q.ParamByName(QStringLiteral("ARCHIVE")).SetBytes(compressed);
    q.ParamByName(QStringLiteral("CALC")).SetString(FCategoryName);
    q.ParamByName(QStringLiteral("REPORTS")).SetString(SelectedReportCaptions().join(QLatin1Char('\n')));
    q.Execute();
    tx->Commit();
}

void TfrmZARQPrint::SaveReportToPDFCmdLineOption()
{
    QString folder = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchPDF));
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    if (folder.size() < 2 || !QDir(folder).exists() || !IsDirectoryWritable(folder))
        return;
    QFile f(GetUniqueFileName(folder + QStringLiteral("ZARQ Report%d.PDF")));
    if (f.open(QIODevice::WriteOnly))
        f.write(FstmPDF);
}

QString TfrmZARQPrint::GetDefaultReportFileName() const
{
    const TPrintClientInfo c = OnGetClientInfo ? OnGetClientInfo() : TPrintClientInfo();
    const QString id = FReportSetup.DefaultNameUseImportID && !c.ImportID.isEmpty() ? c.ImportID : QString::number(c.ClientID);
    QString name;
    switch (FReportSetup.DefaultFileNameMethod) {
    case rdfnFirstLast:
        name = c.ClientName;
        break;
    case rdfnLastFirstID:
        name = QStringLiteral("%1 %2 %3").arg(c.LastName, c.FirstName, id);
        break;
    case rdfnFirstLastID:
        name = QStringLiteral("%1 %2 %3").arg(c.FirstName, c.LastName, id);
        break;
    case rdfnIDLastFirst:
        name = QStringLiteral("%1 %2 %3").arg(id, c.LastName, c.FirstName);
        break;
    }
    return TextRoutines::CleanFileName(name.trimmed());
}

// ---------------------------------------------------------------- logs

void TfrmZARQPrint::UpdateReportCountLog(bool aPreview, const QStringList& aReportIDs)
{
    TZARQCalculatorREportCountLog& log = aPreview ? FPreviewLog : FPrintLog;
    const QString cover = FCoverRptProperties && lcbPrintCover->isChecked() ? FCoverRptProperties->ReportID() : QString();
    // Only what the run printed counts: a required page beside nothing
    // chosen did not, nor the reports of the generation's other jobs.
    for (const QString& id : aReportIDs) {
        const TZARQCalculatorReport* cat = FReports.GetCalculatorByID(id);
        if (cat && !cat->ReportType.isEmpty())
            log.Add(cat->ReportType, cover, id);
    }
}

void TfrmZARQPrint::SaveReportLog()
{
    if (PreviewingReport() || FClientID == 0 || !FDB)
        return;
    QStringList types;
    for (QTreeWidgetItem* row : AllRows())
        if (RowPrints(row))
            if (const TZARQCalculatorReport* cat = FReports.GetCalculatorByID(PrintCell(row, treReportsReportID).toString());
                cat && !types.contains(cat->ReportType))
                types.append(cat->ReportType);
    for (const QString& type : types)
        LogPrintedReport(FClientID, type);
}

void TfrmZARQPrint::LogPrintedReport(int aClientID, const QString& aType)
{
    if (!FDB || aClientID <= 0)
        return;
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into REPORTLOGINFO (REPORTLOG_ID, CLIENT_ID, REPORT_TIMESTAMP, REPORTTYPE) "
                                       "values (gen_id(GEN_REPORTLOG_ID, 1), :CLIENT, :AT, :TYPE)"));
    q.ParamByName(QStringLiteral("CLIENT")).SetInteger(aClientID);
    q.ParamByName(QStringLiteral("AT")).SetDateTime(PrintNow());
    q.ParamByName(QStringLiteral("TYPE")).SetString(aType.left(30));
    q.Execute();
    tx->Commit();
}

void TfrmZARQPrint::SavePrintEventLog()
{
    if (FPrintLog.IsEmpty() || !FDB)
        return;
    auto tx = FDB->CreateTransaction(false);
    for (const auto& pair : FPrintLog.Pairs()) {
        TFBStatement id(*tx, QStringLiteral("select gen_id(GEN_PRINTEVENT_ID, 1) from RDB$DATABASE"));
        id.Open();
        const qint64 eventID = id.Field(0).AsInt64();
        id.Close();
        TFBStatement ev(*tx, QStringLiteral("insert into PRINTEVENTLOG (PRINTEVENT_ID, REPORTTYPE, COVERID, VERSION_ID) "
                                            "values (:ID, :TYPE, :COVER, 1)"));
        ev.ParamByName(QStringLiteral("ID")).SetInteger(eventID);
        ev.ParamByName(QStringLiteral("TYPE")).SetString(pair.ReportType.left(30));
        ev.ParamByName(QStringLiteral("COVER")).SetString(pair.CoverID.left(30));
        ev.Execute();
        for (const auto& r : pair.Reports) {
            TFBStatement rep(*tx, QStringLiteral("insert into PRINTEVENTLOGREPORTS (PRINTEVENT_ID, REPORT_ID, PRINTCOUNT) "
                                                 "values (:ID, :REPORT, :N)"));
            rep.ParamByName(QStringLiteral("ID")).SetInteger(eventID);
            rep.ParamByName(QStringLiteral("REPORT")).SetString(r.first.left(50));
            rep.ParamByName(QStringLiteral("N")).SetInteger(r.second);
            rep.Execute();
        }
    }
    tx->Commit();
    FPrintLog.Clear();
}

// ---------------------------------------------------------------- printer settings

void TfrmZARQPrint::SetReportPrinterSettings(QTreeWidgetItem* aRow, bool aActive, const QString& aSettings)
{
    if (!IsReportRow(aRow))
        return;
    aRow->setData(treReportsCustomPrinterCfg, Qt::UserRole, aActive);
    aRow->setData(treReportsPrinterSettings, Qt::UserRole, aSettings);
    CancelPrint();
    ResetPreview();
}

void TfrmZARQPrint::SaveAllCustomReportPrinterSettings()
{
    TReportPrinterSettingsList& list = PrintPrinterSettingsList();
    for (QTreeWidgetItem* row : AllRows()) {
        if (!IsReportRow(row))
            continue;
        const QString id = PrintCell(row, treReportsReportID).toString();
        const QString text = PrintCell(row, treReportsPrinterSettings).toString();
        if (text.isEmpty())
            list.RemoveByID(id);
        else
            list.Add(id, PrintFlag(row, treReportsCustomPrinterCfg), text);
    }
}

const QString& TfrmZARQPrint::MainPrinterName() const
{
    return PrintMainPrinterName();
}

const QString& TfrmZARQPrint::MainPrinterSettings() const
{
    return PrintMainPrinterSettings();
}

void TfrmZARQPrint::SetMainPrinter(const QString& aName, const QString& aSettings)
{
    PrintMainPrinterName() = aName;
    PrintMainPrinterSettings() = aSettings;
}

void TfrmZARQPrint::EditMainPrinterSettings()
{
    CancelPrint();
    ResetPreview();
    QByteArray settings;
    QString name;
    if (!EditPrinterSettings(MainPrinterName(), PrintDecodedDeviceSettings(MainPrinterSettings()), settings, name))
        return;
    // What was generated for the former printer is made again.
    FstmArchive.Clear();
    FHasArchive = false;
    FstmPDF.clear();
    SetMainPrinter(name, TextRoutines::URLEncodeText(QString::fromUtf8(settings)));
}

bool TfrmZARQPrint::EditPrinterSettings(const QString& aName, const QByteArray& aSettings, QByteArray& aNewSettings,
                                        QString& aNewName)
{
    const TfrmZARQPrintable* active = GetActivePrintable();
    const QPageLayout::Orientation orientation =
        !active || active->DefaultOrientation() == TReportOrientation::poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    const std::unique_ptr<QPrinter> printer = CreatePrinterSettings(aName, aSettings, orientation);
    QString chosen = aName;
    if (!Prompts.SetupPrinter || !Prompts.SetupPrinter(*printer, chosen))
        return false;
    aNewName = chosen;
    aNewSettings = PrinterDeviceSettings(*printer);
    return true;
}

// ---------------------------------------------------------------- thumbnails and keys

void TfrmZARQPrint::ShowReportPreview(QTreeWidgetItem* aRow)
{
    if (!IsReportRow(aRow))
        return;
    const QString id = PrintCell(aRow, treReportsReportID).toString();
    if (!FThumbnails.contains(id)) {
        QByteArray png;
        try {
            TPipelineSet pipelines;
            TReportHooks hooks;
            CollectPipelines(pipelines, hooks);
            pipelines.Add(FdmZARQPrint.ReportCoverPipeline());
            TReportGenerator gen(pipelines, hooks);
            const TCalculatorReport* entry = FReports.FindReportByID(id);
            if (entry) {
                TCombinedReportBuilder builder(FdmZARQPrint, FReportSetup.ReportDefs.ActiveDef());
                const TPageArchive pages = gen.Generate(builder.LoadEntry(*entry));
                if (pages.PageCount() > 0) {
                    QBuffer buf(&png);
                    buf.open(QIODevice::WriteOnly);
                    ReportDevices::RenderThumbnail(pages.Pages.first(), 200).save(&buf, "PNG");
                }
            }
        } catch (const std::exception&) {
            png.clear();  // a report that cannot be drawn alone shows no thumbnail
        }
        FThumbnails.insert(id, png);
    }
    const QRect rowRect = treReports->visualItemRect(aRow);
    const QPoint right = treReports->mapToGlobal(QPoint(treReports->width() + 10, rowRect.center().y()));
    FfrmPreview->MinTop = treReports->mapToGlobal(QPoint(0, 0)).y();
    FfrmPreview->ShowImage(right.x(), right.y(), FThumbnails.value(id));
}

bool TfrmZARQPrint::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == treReports->viewport()) {
        if (aEvent->type() == QEvent::MouseMove && FReportSetup.ShowReportPreview) {
            QTreeWidgetItem* row = treReports->itemAt(static_cast<QMouseEvent*>(aEvent)->position().toPoint());
            if (IsReportRow(row)) {
                const QString id = PrintCell(row, treReportsReportID).toString();
                if (id != FPreviewReportID) {
                    FPreviewReportID = id;
                    FHoverRow = row;
                    FfrmPreview->HidePreview();
                    tmrPreviewReport->start(ReportPreviewDelayMs(FReportSetup.PreviewTime));
                }
            } else {
                FPreviewReportID.clear();
                FHoverRow = nullptr;
                tmrPreviewReport->stop();
                FfrmPreview->HidePreview();
            }
        } else if (aEvent->type() == QEvent::Leave) {
            tmrPreviewReport->stop();
            FPreviewReportID.clear();
            FHoverRow = nullptr;
            FfrmPreview->HidePreview();
        }
    } else if (aWatched == treReports && aEvent->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(aEvent)->key() == Qt::Key_Space) {
        if (QTreeWidgetItem* row = treReports->currentItem(); row && !IsCalculatorRow(row)) {
            ClickRow(row);
            return true;
        }
    } else if (aWatched == lgConfig && aEvent->type() == QEvent::MouseButtonDblClick) {
        ToggleReportInformation();
        return true;
    } else if (aWatched == lgConfig && aEvent->type() == QEvent::LayoutRequest) {
        // Options shown or hidden change what the pane needs.
        QMetaObject::invokeMethod(this, &TfrmZARQPrint::FitSettingsPane, Qt::QueuedConnection);
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

QTreeWidgetItem* TfrmZARQPrint::PrinterMenuRow() const
{
    return FPrinterMenuReportID.isEmpty() ? nullptr : FindNodeByReportID(FPrinterMenuReportID);
}

QMenu* TfrmZARQPrint::ReportPrinterSetupMenu(QTreeWidgetItem* aRow)
{
    FPrinterMenuReportID = IsReportRow(aRow) ? PrintCell(aRow, treReportsReportID).toString() : QString();
    dxblbCustomizePageSize->setChecked(PrintFlag(aRow, treReportsCustomPrinterCfg));
    return RefreshReportPrinterSetupMenu() ? pumReportPrinterSetup : nullptr;
}

void TfrmZARQPrint::PopupReportPrinterSetupMenu(QTreeWidgetItem* aRow, const QPoint& aGlobalPos)
{
    if (!ReportPrinterSetupMenu(aRow))
        return;
    FPrinterMenuPos = aGlobalPos;
    pumReportPrinterSetup->popup(aGlobalPos);
}

bool TfrmZARQPrint::RefreshReportPrinterSetupMenu()
{
    return RefreshReportPrinterSetupMenu(TPrinterSnapshot(Printers));
}

bool TfrmZARQPrint::RefreshReportPrinterSetupMenu(const TPrinterSnapshot& aPrinters)
{
    // No menu on calculator and group rows, nor on reports of fixed orientation.
    QTreeWidgetItem* row = PrinterMenuRow();
    const TCalculatorReport* report = IsReportRow(row) ? FReports.FindReportByID(FPrinterMenuReportID) : nullptr;
    if (!report || report->FixedOrientation)
        return false;
    const QString text = PrintCell(row, treReportsPrinterSettings).toString();
    dxblbClearCustomPrinterSettings->setVisible(!text.isEmpty());
    const QStringList& printers = aPrinters.PrinterNames();
    if (!FPrinterListFilled) {
        const QSignalBlocker block(dxbeiCustomPrinter);
        QStringList sorted = printers;
        sorted.sort(Qt::CaseInsensitive);
        dxbeiCustomPrinter->addItems(sorted);
        FPrinterListFilled = true;
    }
    // A text naming a printer no longer installed gives the default printer,
    // its current paper and landscape.
    int orientation = 1;
    QString paper;
    QString printer;
    if (!ParseReportPrinterSettings(text, printers, orientation, paper, printer))
        orientation = 1;
    printer = aPrinters.ValidPrinterName(printer);
    {
        const QSignalBlocker block(dxbeiCustomPrinter);
        dxbeiCustomPrinter->setCurrentIndex(dxbeiCustomPrinter->findText(printer));
    }
    FillPaperSizes(aPrinters, printer);
    paper = aPrinters.ValidPaperName(printer, paper);
    {
        const QSignalBlocker block(dxbeiCustomPageSize);
        dxbeiCustomPageSize->setCurrentIndex(dxbeiCustomPageSize->findText(paper, Qt::MatchFixedString));
    }
    dxblbCustomOrientLandscape->setChecked(true);
    if (orientation == 0)
        dxblbCustomOrientPortrait->setChecked(true);
    const bool custom = dxblbCustomizePageSize->isChecked();
    for (QAction* a : {FPageSizeSection, FPrinterListItem, FPageSizeListItem, FOrientationSection, dxblbCustomOrientPortrait,
                       dxblbCustomOrientLandscape})
        a->setEnabled(custom);
    const QString defaultPrinter = aPrinters.DefaultPrinter();
    dxblbClearCustomPrinterSettings->setEnabled(
        orientation == 0 || !PrintSameText(printer, defaultPrinter) ||
        !PrintSameText(paper, defaultPrinter.isEmpty() ? QString() : aPrinters.CurrentPaper(defaultPrinter).name()));
    return true;
}

void TfrmZARQPrint::FillPaperSizes(const TPrinterSnapshot& aPrinters, const QString& aPrinter)
{
    if (PrintSameText(aPrinter, FPaperSizesPrinter) && dxbeiCustomPageSize->count() > 0)
        return;
    FPaperSizesPrinter = aPrinter;
    const QSignalBlocker block(dxbeiCustomPageSize);
    dxbeiCustomPageSize->clear();
    if (aPrinter.isEmpty())
        return;
    dxbeiCustomPageSize->addItems(aPrinters.PaperNames(aPrinter));
    dxbeiCustomPageSize->setCurrentIndex(dxbeiCustomPageSize->findText(aPrinters.CurrentPaper(aPrinter).name(), Qt::MatchFixedString));
}

void TfrmZARQPrint::StoreCustomPrinterSettings()
{
    QTreeWidgetItem* row = PrinterMenuRow();
    if (!IsReportRow(row))
        return;
    SetReportPrinterSettings(row, dxblbCustomizePageSize->isChecked(),
                             FormatReportPrinterSettings(dxbeiCustomPrinter->currentText(), dxbeiCustomPageSize->currentText(),
                                                         dxblbCustomOrientPortrait->isChecked() ? 0 : 1));
}

void TfrmZARQPrint::ReportPrinterListChanged(bool aPrinterChanged)
{
    FReopenPrinterMenu = true;
    StoreCustomPrinterSettings();
    QTimer::singleShot(0, this, [this, aPrinterChanged] {
        // Another printer offers other papers; one it lacks gives way to its current paper.
        const TPrinterSnapshot printers(Printers);
        if (aPrinterChanged)
            FillPaperSizes(printers, dxbeiCustomPrinter->currentText());
        if (RefreshReportPrinterSetupMenu(printers) && aPrinterChanged)
            StoreCustomPrinterSettings();
        if (FPrinterMenuPos != QPoint() && !pumReportPrinterSetup->isVisible())
            pumReportPrinterSetup->popup(FPrinterMenuPos);
        FReopenPrinterMenu = false;
    });
}

void TfrmZARQPrint::ClearAllCustomPrinterSettings()
{
    if (!Prompts.Ask || Prompts.Ask(QStringLiteral("Do you wish to clear all custom printer settings?"),
                                    QStringLiteral("Clear Custom Printer Settings")) != QMessageBox::Yes)
        return;
    for (QTreeWidgetItem* row : AllRows())
        if (!PrintCell(row, treReportsPrinterSettings).toString().isEmpty()) {
            row->setData(treReportsCustomPrinterCfg, Qt::UserRole, false);
            row->setData(treReportsPrinterSettings, Qt::UserRole, QString());
        }
    SetMainPrinter({}, {});
    PrintPrinterSettingsList().Clear();
    PrintPrinterSettingsList().DefaultPrinterName.clear();
    PrintPrinterSettingsList().DefaultPrinterSettings.clear();
}
