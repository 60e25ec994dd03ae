#include "gap/windows/GapAnalysisPrinting.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/reportdata/GAdmCalcs.h"
#include "ui/framework/GapCalcServices.h"
#include "gap/windows/DBPlanReport.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "ui/report/print/ZARQPrint.h"
#include "model/plans/PensionPlanData.h"
#include "ui/foundation/WaitCursor.h"
#include "platform/report/ReportGraphics.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QScopeGuard>
#include <QVBoxLayout>

TfrmCreatingCalcPages::TfrmCreatingCalcPages(QWidget* aOwner)
    : QDialog(aOwner), FMessage(new QLabel)
{
    setObjectName(QStringLiteral("frmCreatingCalcPages"));
    setWindowTitle(QStringLiteral("Preparing Reports"));
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    FMessage->setMinimumWidth(260);
    FMessage->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FMessage);
}

void TfrmCreatingCalcPages::SetMessage(const QString& aText)
{
    FMessage->setText(aText);
    FMessage->repaint();
}

QString TfrmCreatingCalcPages::Message() const
{
    return FMessage->text();
}

TGapAnalysisPrinting::TGapAnalysisPrinting(TfrmGapAnalysis& aWindow)
    : FWindow(aWindow)
{
}

TGapAnalysisPrinting::~TGapAnalysisPrinting() = default;

QString TGapAnalysisPrinting::ReportCaption()
{
    const int caption = int(Config().Get<TPensionConfig>().ReportCaption);
    return PensionReportCaptionText[static_cast<TPensionReportCaption>(caption >= 0 && caption <= 4 ? caption : 0)];
}

TframeFederalCalcs* TGapAnalysisPrinting::CalcsPage() const
{
    return qobject_cast<TframeFederalCalcs*>(FWindow.ActivePage());
}

TframeFederalCalcs* TGapAnalysisPrinting::CalcsHost() const
{
    return qobject_cast<TframeFederalCalcs*>(FWindow.PageOf(QStringLiteral("TframeFederalCalcs")));
}

TdmDBCalcs* TGapAnalysisPrinting::ReportData() const
{
    TframeFederalCalcs* page = CalcsHost();
    return page ? dynamic_cast<TdmDBCalcs*>(page->ReportData()) : nullptr;
}

IGapPrintConfig* TGapAnalysisPrinting::PrintConfig() const
{
    TframeFederalCalcs* page = CalcsHost();
    return page ? page->PrintConfig() : nullptr;
}

TZARQReportEnabled TGapAnalysisPrinting::EnableReport(const QString& aReportType, const QStringList& aProperties)
{
    if (aReportType.compare(QLatin1String("PENSION"), Qt::CaseInsensitive) != 0 || !CalcsPage())
        return treUnassigned;
    TRetireCalcs& calcs = FWindow.RetireCalcs();
    QList<int> planTypes{int(calcs.Client().PensionActType())};
    if (calcs.HasSpouse())
        planTypes << int(calcs.Spouse().PensionActType());
    const auto has = [&aProperties](const char* aName) {
        return aProperties.contains(QLatin1String(aName), Qt::CaseInsensitive);
    };
    const char* const planNames[] = {"None", "DB", "DC"};
    for (int t = 0; t < 3; ++t)
        if (has(planNames[t]))
            return planTypes.contains(t) ? treTrue : treFalse;
    if (has("DBPlanReport"))
        return FWindow.OfferDBPlanReport() ? treTrue : treFalse;
    if (has("OtherAccounts"))
        return calcs.SavingsActs().Count() > 0 ? treTrue : treFalse;
    if (aProperties.join(QString()).trimmed().isEmpty())
        return treTrue;
    if (has("TaxWise"))
        return calcs.Settings().TaxMethod() == rtmTaxWise ? treTrue : treFalse;
    // The Calculations page's own cases.
    if (has("RiskProfile"))
        return treFalse;
    if (has("Federal")) {
        bool federal = GetIsFederalPlan(calcs.Client().PlanID());
        if (calcs.HasSpouse())
            federal = federal || GetIsFederalPlan(calcs.Spouse().PlanID());
        if (federal && has("TSP"))
            federal = has("TSPANNUITIES") || calcs.Settings().TSPUseDetailMode;
        return federal ? treTrue : treFalse;
    }
    // Pages with reports of their own (and the scenario editor) enable them.
    if (TframeFederalCalcs* host = CalcsHost()) {
        if (IGapScenarioEditor* editor = host->ScenarioEditor(); editor && editor->IsPageReport(aProperties))
            return editor->ShowPageReport(aProperties) ? treTrue : treFalse;
        const TfrmDBCalcBaseFrames& pages = host->CalcPages();
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Items(i)->IsPageReport(aProperties))
                return pages.Items(i)->ShowPageReport(aProperties) ? treTrue : treFalse;
    }
    // A result page's own report: the first created page that names it decides.
    const TfrmDBCalcBaseFrames& pages = CalcsPage()->CalcPages();
    for (int i = 0; i < pages.Count(); ++i) {
        TfrmDBCalcBaseFrame* page = pages.Items(i);
        const QString name = page->PageClass()->ReportPageName;
        if (name.isEmpty() || !aProperties.contains(name, Qt::CaseInsensitive))
            continue;
        TDBCalcFrameClass c = page->PageClass();
        const bool shown = c->ShowPage(csClient, pasPrinting, calcs) ||
                           (calcs.HasSpouse() && c->ShowPage(csSpouse, pasPrinting, calcs));
        return shown && page->ReportEnabled(aProperties) ? treTrue : treFalse;
    }
    return treFalse;
}

void TGapAnalysisPrinting::LoadAllCalcScreens()
{
    TframeFederalCalcs* page = CalcsPage();
    if (!page)
        return;
    const QStringList captions = page->LinkCaptions();
    bool allMade = true;
    for (const QString& c : captions)
        allMade = allMade && page->CalcPages().ByCaption(c);
    std::unique_ptr<TfrmCreatingCalcPages> progress;
    if (!allMade) {
        progress = std::make_unique<TfrmCreatingCalcPages>(&FWindow);
        progress->show();
    }
    TWaitCursor wait;
    TRetireCalcs& calcs = FWindow.RetireCalcs();
    TframeFederalCalcs* calcsPage = page;
    for (int k = 0; k < captions.size(); ++k) {
        const QString message = QStringLiteral("Creating %1 of %2").arg(k + 1).arg(captions.size());
        if (progress)
            progress->SetMessage(message);
        if (OnCreatingPage)
            OnCreatingPage(message);
        TDBCalcFrameClass c = DBCalcFormClasses().GetByPageName(captions[k]);
        if (!c)
            continue;
        // Without a spouse no page is skipped; with one, only a page shown for neither.
        if (calcs.HasSpouse() && !c->ShowPage(csClient, pasPrinting, calcs) && !c->ShowPage(csSpouse, pasPrinting, calcs))
            continue;
        TfrmDBCalcBaseFrame* made = calcsPage->GetCalcPageByCaption(captions[k]);
        if (made && made != calcsPage->ActiveCalculator())
            made->setVisible(false);
    }
    FLoadedAllCalcScreens = true;
}

bool TGapAnalysisPrinting::PreparePrint()
{
    if (!FWindow.PrintAvailable())
        return false;
    // Printing from another page opens the Calculations page first, as its
    // result pages and report data print.
    if (!CalcsPage()) {
        if (TframeFederalCalcs* host = CalcsHost())
            FWindow.SetActiveTab(FWindow.CalcPages().IndexOf(host));
        if (!CalcsPage())
            return false;
    }
    // The report data are prepared in BeforePrint, once the pages have drawn for the print.
    if (CalcsPage()) {
        TWaitCursor wait;
        LoadAllCalcScreens();
    }
    return true;
}

void TGapAnalysisPrinting::BeforePrint(const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                                       const TZARQReportInfoProc& aGetReportInfo)
{
    TframeFederalCalcs* page = CalcsPage();
    if (!page)
        return;
    TWaitCursor wait;
    // The scenario comparison recalculates under every scenario and puts the
    // one in force back: it runs first, so the pages prepare from that state.
    page->PreparePrint();
    TRetireCalcs& calcs = FWindow.RetireCalcs();
    const auto takesPart = [&calcs](TfrmDBCalcBaseFrame* aPage) {
        TDBCalcFrameClass c = aPage->PageClass();
        return c->ShowPage(csClient, pasPrinting, calcs) || (calcs.HasSpouse() && c->ShowPage(csSpouse, pasPrinting, calcs));
    };
    const TfrmDBCalcBaseFrames& pages = page->CalcPages();
    for (int i = 0; i < pages.Count(); ++i) {
        TfrmDBCalcBaseFrame* p = pages.Items(i);
        if (aSetStatus)
            aSetStatus(QStringLiteral("Updating Calculations: ") + p->PageClass()->PageDisplayName());
        if (takesPart(p))
            p->UpdateDisplay(pasPrinting);
    }
    if (IGapPrintConfig* cfg = page->PrintConfig())
        cfg->UpdateControls();
    for (int i = 0; i < pages.Count(); ++i) {
        TfrmDBCalcBaseFrame* p = pages.Items(i);
        if (aSetStatus)
            aSetStatus(QStringLiteral("Updating Data: ") + p->PageClass()->PageDisplayName());
        if (aGetPrintCancelled && aGetPrintCancelled())
            return;
    }
    for (int i = 0; i < pages.Count(); ++i)
        if (takesPart(pages.Items(i)))
            pages.Items(i)->BeforePrint(aGetReportInfo);
    if (TDBPlanReport* report = FWindow.DBPlanReport(); report && report->AccountCount() > 0) {
        if (aSetStatus)
            aSetStatus(QStringLiteral("Updating Data: DB Plan Report"));
        report->Prepare();
    }
    // The report data are taken after the pages, so what they print matches the pages.
    if (aSetStatus)
        aSetStatus(QStringLiteral("Updating Data: Report Data"));
    page->PrepareReportData(aSetStatus, aGetPrintCancelled);
}

void TGapAnalysisPrinting::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (TframeFederalCalcs* page = CalcsHost())
        page->AddReportPipelines(aPipelines, aHooks);
}

void TGapAnalysisPrinting::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    TframeFederalCalcs* host = CalcsHost();
    if (!host)
        return;
    const TfrmDBCalcBaseFrames& pages = host->CalcPages();
    for (int g = 0; g < aGraphics.Count(); ++g)
        for (int i = 0; i < pages.Count(); ++i)
            if (pages.Items(i)->GetLiveReportGraphic(aGraphics.At(g)))
                break;
}

bool TGapAnalysisPrinting::HasPrintConfig() const
{
    return CalcsPage() && CalcsPage()->PrintConfig();
}

void TGapAnalysisPrinting::ConfigPrintOptions(QFormLayout* aGroup)
{
    TframeFederalCalcs* page = CalcsPage();
    IGapPrintConfig* cfg = page ? page->PrintConfig() : nullptr;
    if (!cfg || !aGroup)
        return;
    cfg->PrepareLayout(aGroup);
    cfg->SetAllowPrintScenarios(page->ScenarioEditor() && page->ScenarioEditor()->HasScenarios());
    cfg->UpdateControls();
}

void TGapAnalysisPrinting::AfterPrint()
{
    TframeFederalCalcs* host = CalcsHost();
    if (!host)
        return;
    TRetireCalcs& calcs = FWindow.RetireCalcs();
    const TfrmDBCalcBaseFrames& pages = host->CalcPages();
    for (int i = 0; i < pages.Count(); ++i) {
        TfrmDBCalcBaseFrame* p = pages.Items(i);
        TDBCalcFrameClass c = p->PageClass();
        if (c->ShowPage(csClient, pasPrinting, calcs) || (calcs.HasSpouse() && c->ShowPage(csSpouse, pasPrinting, calcs)))
            p->AfterPrint();
    }
}

void TGapAnalysisPrinting::AfterPrintPrepared()
{
    if (IGapPrintConfig* cfg = PrintConfig())
        cfg->UpdateControls();
}

QString TGapAnalysisPrinting::ScenarioFileName(const QString& aReportFile, int aFirstNumber)
{
    const QFileInfo info(aReportFile);
    const QString folder = info.path() == QLatin1String(".") && !aReportFile.startsWith(QLatin1String("./"))
                               ? QString()
                               : info.path() + QLatin1Char('/');
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = std::max(aFirstNumber, 1);; ++n) {
        const QString name = QStringLiteral("%1%2_%3%4").arg(folder, info.completeBaseName()).arg(n).arg(suffix);
        if (!QFileInfo::exists(name))
            return name;
    }
}

bool TGapAnalysisPrinting::GetCustomHandlePrinting() const
{
    TframeFederalCalcs* page = CalcsPage();
    if (!page || !page->ScenarioEditor() || !page->PrintConfig())
        return false;
    return page->ScenarioEditor()->HasScenarios() && page->PrintConfig()->PrintAllScenarios();
}

void TGapAnalysisPrinting::HandleCustomPrinting(TfrmZARQPrint* aSender, bool aPreview, bool& aCancel)
{
    TframeFederalCalcs* page = CalcsPage();
    IGapScenarioEditor* editor = page ? page->ScenarioEditor() : nullptr;
    if (!aSender || !editor)
        return;
    FPrintingScenarios = true;
    const int remembered = editor->ActiveScenarioID();
    const QString reportFile = aSender->ReportFileName();
    const auto restore = qScopeGuard([&] {
        editor->SetActiveScenarioID(remembered);
        aSender->SetReportFileName(reportFile);
        FPrintingScenarios = false;
    });
    const bool toFile = aSender->PrintingToFile();
    QStringList names;
    QList<int> ids;
    editor->GetScenarios(names, ids);
    for (int i = 0; i < ids.size(); ++i) {
        editor->SetActiveScenarioID(ids.at(i));
        FWindow.PreparePrint();
        FWindow.BeforePrint(page, {}, {}, [aSender](const QString& aID) { return aSender->GetReportInfo(aID); });
        // The first scenario keeps the chosen file; each later one the next free number.
        if (toFile && i > 0)
            aSender->SetReportFileName(ScenarioFileName(reportFile));
        bool cancelled = false;
        aSender->PrintReport(aSender->GetReportDescription(), true, cancelled);
        if (cancelled) {
            aCancel = true;
            break;
        }
        if (aPreview)
            break;
    }
}

QString TGapAnalysisPrinting::CoverSubTitle() const
{
    if (!FPrintingScenarios)
        return {};
    TframeFederalCalcs* page = CalcsHost();
    return page && page->ScenarioEditor() ? page->ScenarioEditor()->ActiveScenarioName() : QString();
}
