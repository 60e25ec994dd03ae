#include "shell/print/MasterPrint.h"

#include "database/master/dmMaster.h"
#include "database/texts/Multilingual.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportArchiveSetup.h"
#include "foundation/types/Exceptions.h"
#include "platform/report/ReportGenerator.h"
#include "foundation/routines/TraceLog.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"
#include "shell/SetupDatabaseConfig.h"
#include "ui/framework/ZARQBackstageView.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QListWidget>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

TMasterPrint::TMasterPrint(TZARQBackstageView& aBackstage, std::function<TfrmZARQPrintable*()> aActivePrintable,
                           std::function<void(bool)> aShowBackstage, std::function<TDBAccess*()> aDB, QObject* aParent)
    : QObject(aParent),
      FBackstage(aBackstage),
      FActivePrintable(std::move(aActivePrintable)),
      FShowBackstage(std::move(aShowBackstage)),
      FDB(std::move(aDB))
{
    FPrintPage = new QWidget(&FBackstage);
    FPrintPage->setObjectName(QStringLiteral("bsgvtabPrint"));
    auto* layout = new QVBoxLayout(FPrintPage);
    layout->setContentsMargins(0, 0, 0, 0);
    FPrintTab = FBackstage.AddPage(QStringLiteral("Print"), FPrintPage);
    FLastTab = FBackstage.CurrentPage();
    connect(&FBackstage, &TZARQBackstageView::PageChanged, this, &TMasterPrint::TabChanged);
    UpdatePrintTabEnabled();
}

TMasterPrint::~TMasterPrint() = default;

bool TMasterPrint::GeneratingReport() const
{
    return FPrintWindow && FPrintWindow->GeneratingReport();
}

bool TMasterPrint::UpdatePrintTabEnabled()
{
    TfrmZARQPrintable* active = FActivePrintable ? FActivePrintable() : nullptr;
    const bool enabled = active && active->PrintAvailable();
    if (QListWidgetItem* tab = FBackstage.Tabs()->item(FPrintTab))
        tab->setFlags(enabled ? tab->flags() | Qt::ItemIsEnabled | Qt::ItemIsSelectable
                              : tab->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    return enabled;
}

void TMasterPrint::PostRequestPrint()
{
    QTimer::singleShot(0, this, &TMasterPrint::RequestPrint);
}

void TMasterPrint::RequestPrint()
{
    TraceLogger().Send(QStringLiteral("RequestPrint"));
    if (!UpdatePrintTabEnabled())
        return;
    FPrintRequested = true;
    FShowBackstage(true);
    FPrintRequested = false;
}

int TMasterPrint::Opening(int aDefaultTab)
{
    // Every opening refreshes the tab: a window's print availability may
    // have changed without telling.
    const bool enabled = UpdatePrintTabEnabled();
    const bool toPrint = FPrintRequested && enabled;
    const int tab = toPrint ? FPrintTab : aDefaultTab;
    FOpening = true;
    FBackstage.SetCurrentPage(tab);
    FOpening = false;
    FLastTab = tab;
    if (toPrint)
        PrintReports();
    return tab;
}

void TMasterPrint::TabChanged(int aIndex)
{
    if (FOpening)
        return;
    if (FLastTab == FPrintTab && aIndex != FPrintTab && FPrintWindow) {
        // The print job closes before the other tab is filled.
        FPrintWindow->ClosePrint();
        FPrintWindow->BeginClose();
    }
    FLastTab = aIndex;
    if (aIndex == FPrintTab && FBackstage.isVisible())
        PrintReports();
}

void TMasterPrint::Closing()
{
    if (FPrintWindow && FBackstage.CurrentPage() == FPrintTab)
        FPrintWindow->BeginClose();
}

void TMasterPrint::Closed()
{
    if (FPrintWindow && FBackstage.CurrentPage() == FPrintTab) {
        FPrintWindow->ClosePrint();
        FPrintWindow->SaveSettings();
    }
}

void TMasterPrint::CreatePrintWindow()
{
    if (!FCatalogue)
        FCatalogue = std::make_unique<TdmZARQPrint>();
    auto* window = new TfrmZARQPrint(FPrintPage, *FCatalogue, FDB ? FDB() : nullptr);
    window->setWindowFlags(Qt::Widget);
    FPrintPage->layout()->addWidget(window);
    window->OnRequestClose = [this] { FShowBackstage(false); };
    window->OnGetActivePrintable = FActivePrintable;
    // The archive choice starts from the "ReportArchives" settings.
    const auto& archives = Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives"));
    window->SaveToArchiveItem()->setChecked(archives.AlwaysPrintToArchive);
    window->ArchivePreviewedReports = archives.ArchivePreviewedReports;
    window->OnGetClientInfo = [] {
        TPrintClientInfo info;
        if (!dmMasterAssigned())
            return info;
        TdmMaster& dm = dmMaster();
        info.ClientID = dm.ClientID();
        info.ClientName = dm.ClientName();
        if (info.ClientID > 0) {
            info.FirstName = dm.GetPersonsFirstName(csClient);
            info.LastName = dm.GetPersonsLastName(csClient);
        }
        return info;
    };
    window->OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
        if (!dmMasterAssigned())
            return;
        TdmMaster& dm = dmMaster();
        AddReportHeaderPipelines(aPipelines, [&dm](const QString& aPipeline, const QString& aField) {
            return dm.ReportPipelineValue(aPipeline, aField);
        });
    };
    // Before the windows fill their data: their BeforePrint may set what this clears.
    window->OnBeforePrint = [this, window] {
        try {
            // The calculators' pending rows may hold the client's row (their
            // triggers stamp it): they are stored before the person rows post.
            if (OnSaveClient && !OnSaveClient()) {
                window->CancelPrint();
                return;
            }
            if (dmMasterAssigned())
                dmMaster().BeforePrint();
        } catch (const std::exception& e) {
            window->CancelPrint();
            TraceLogger().Send(QStringLiteral("BeforePrint"), ExceptionMessage(e));
            if (window->Prompts.Error)
                window->Prompts.Error(ExceptionMessage(e), QStringLiteral("Unable to Generate Report"));
        }
    };
    window->OnIsAdministrator = [] { return AdviserIsAdministrator(); };
    // The language books need their database: without it the print window
    // names the languages itself and reports keep the default texts.
    window->OnGetLanguageName = [](int aID) {
        try {
            return GetMultilingual().GetLanguageName(aID);
        } catch (const std::exception&) {
            return QString();
        }
    };
    window->OnSetReportLanguage = [](int aID) {
        try {
            GetMultilingual().SetActiveLanguage(aID);
        } catch (const std::exception&) {
        }
    };
    window->Prompts.OpenPath = [](const QString& aPath) { QDesktopServices::openUrl(QUrl::fromLocalFile(aPath)); };
    FPrintWindow = window;
    connect(window, &QObject::destroyed, this, [this] { FPrintWindow = nullptr; });
}

void TMasterPrint::FreePrintWindow()
{
    if (!FPrintWindow)
        return;
    FPrintWindow->ClosePrint();
    FPrintWindow->SaveSettings();
    delete FPrintWindow;
}

void TMasterPrint::PrintReports()
{
    TraceLogger().Send(QStringLiteral("PrintReports"));
    TfrmZARQPrintable* active = FActivePrintable ? FActivePrintable() : nullptr;
    if (!active)
        return;
    if (FPrintWindow)
        FPrintWindow->ResetPreview();
    else
        CreatePrintWindow();
    if (dmMasterAssigned())
        dmMaster().OnGetCoverPageFieldValue = nullptr;
    FPrintWindow->Reports().Clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (dmMasterAssigned())
        dmMaster().PreparePrint();
    if (!active->PreparePrint()) {
        QTimer::singleShot(0, this, [this] { FShowBackstage(false); });
        QApplication::restoreOverrideCursor();
        return;
    }
    active->GetReportInfo(FPrintWindow->Reports());
    if (active->ClassOverrideClientCoverInfo() && dmMasterAssigned())
        dmMaster().OnGetCoverPageFieldValue = [active](const QString& aField) { return active->GetClientCoverFieldValue(aField); };
    QApplication::restoreOverrideCursor();
    // Every request starts from the "ReportArchives" choice, whatever the last one ticked.
    FPrintWindow->SaveToArchiveItem()->setChecked(
        Config().Get<TReportArchiveSetup>(QStringLiteral("ReportArchives")).AlwaysPrintToArchive);
    FPrintWindow->PrepareDisplay();
    FPrintWindow->show();
    active->AfterPrintPrepared();
}

void TMasterPrint::WirePrintable(TfrmZARQPrintable& aWindow)
{
    aWindow.OnPrint = [this](TfrmZARQPrintable*) { PostRequestPrint(); };
    aWindow.OnCancelPrint = [this](TfrmZARQPrintable*) {
        if (FPrintWindow)
            FPrintWindow->CancelPrint();
    };
    aWindow.OnPrintStatusChanged = [this](TfrmZARQPrintable*) { UpdatePrintTabEnabled(); };
}
