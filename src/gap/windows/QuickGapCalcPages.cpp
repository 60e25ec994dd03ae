// The Quick Gap's result-page tabs and what it answers the print window.

#include "gap/windows/QuickGap.h"

#include "platform/report/ReportGraphics.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "gap/quickgap/QGClientData.h"
#include "gap/windows/DBPlanReport.h"
#include "gap/quickgap/QGLockCount.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "platform/trace/TraceLogger.h"
#include "reports/ReportCatalogue.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/GapCalcServices.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr const char* QuickGapPageProperty = "CalcPage";

// Holds a counter up for a scope, as the tab handlers read it.
using TQGConfiguring = TQGLockCount;

QIcon QuickGapTabImage(TDBCalcFrameClass aClass)
{
    const QPixmap png = LoadPngResource(aClass->ImageName(cis16x16));
    return png.isNull() ? QIcon() : QIcon(png);
}

bool QuickGapSelectable(TDBCalcFrameClass aClass)
{
    return aClass && aClass->PageVisible && !aClass->AdvancedOnly && (!aClass->DebugPage || TZARQBaseForm::DebugMode());
}

} // namespace

TDBCalcFrameClass TfrmQuickGap::ClassOfTab(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FpgcCalcPages->count())
        return nullptr;
    return DBCalcFormClasses().GetByPageName(FpgcCalcPages->tabText(aIndex));
}

TfrmDBCalcBaseFrame* TfrmQuickGap::PageOfTab(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FpgcCalcPages->count())
        return nullptr;
    return qvariant_cast<TfrmDBCalcBaseFrame*>(FpgcCalcPages->widget(aIndex)->property(QuickGapPageProperty));
}

int TfrmQuickGap::FindTabOfPage(const TfrmDBCalcBaseFrame* aPage) const
{
    for (int i = 0; i < FpgcCalcPages->count(); ++i)
        if (PageOfTab(i) == aPage)
            return i;
    return -1;
}

int TfrmQuickGap::FindCalcTab(const QString& aCaption) const
{
    for (int i = 0; i < FpgcCalcPages->count(); ++i)
        if (FpgcCalcPages->tabText(i).compare(aCaption, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TfrmQuickGap::GetCalcTabIndex(TDBCalcFrameClass aClass) const
{
    return aClass ? FindCalcTab(aClass->PageDisplayName()) : -1;
}

void TfrmQuickGap::SetTabEnabledFor(int aIndex, TDBCalcFrameClass aClass)
{
    if (aIndex >= 0 && aClass)
        FpgcCalcPages->setTabEnabled(aIndex, aClass->ShowPage(GetCSShowing(), pasDisplay, *FRetireCalcs));
}

void TfrmQuickGap::ConfigureCalcPages()
{
    const TQGConfiguring configuring(FConfiguringCalcPages);
    while (FpgcCalcPages->count() > 0) {
        QWidget* sheet = FpgcCalcPages->widget(0);
        FpgcCalcPages->removeTab(0);
        delete sheet;
    }
    TPensionAnalysisWindows list;
    list.Assign(FPensionConfig.AnalysisWindows());
    list.UpdateOrder();
    for (int i = 0; i < list.Count(); ++i) {
        TDBCalcFrameClass c = DBCalcFormClasses().GetByClassName(list[i].ClassPageName);
        // One tab a class, however often the list names it.
        if (QuickGapSelectable(c) && (c->Required || list[i].ShowInQuickGap) && GetCalcTabIndex(c) < 0)
            AddCalcPage(c);
    }
    // The menus: ordinary pages before diagnostic ones, each group by name.
    std::vector<TDBCalcFrameClass> classes;
    for (int i = 0; i < list.Count(); ++i)
        if (TDBCalcFrameClass c = DBCalcFormClasses().GetByClassName(list[i].ClassPageName);
            QuickGapSelectable(c) && std::find(classes.begin(), classes.end(), c) == classes.end())
            classes.push_back(c);
    std::stable_sort(classes.begin(), classes.end(), [](TDBCalcFrameClass a, TDBCalcFrameClass b) {
        if (a->DebugPage != b->DebugPage)
            return !a->DebugPage;
        return a->PageName < b->PageName;
    });
    if (!FCalcPagesMenu) {
        FCalcPagesMenu = new QMenu(this);
        FCalcPagesMenu->setObjectName(QStringLiteral("dxbpumCalcPages"));
        FpgcCalcPages->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(FpgcCalcPages->tabBar(), &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
            RefreshShowHideMenu();
            FCalcPagesMenu->popup(FpgcCalcPages->tabBar()->mapToGlobal(aAt));
        });
        connect(FpgcCalcPages, &QTabWidget::currentChanged, this, [this](int aIndex) { CalcPagesChanged(aIndex); });
        connect(FpgcCalcPages, &QTabWidget::tabCloseRequested, this, [this](int aIndex) { CalcTabCloseRequested(aIndex); });
        connect(FpgcCalcPages->tabBar(), &QTabBar::tabMoved, this, [this](int aFrom, int aTo) { CalcTabMoved(aFrom, aTo); });
    }
    FCalcPagesMenu->clear();
    FCalcPagesMenu->addSection(QStringLiteral("Show Calculation Page"));
    QMenu goTo(QString(), this);
    FShowHideMenu = new QMenu(QStringLiteral("Show/Hide Calculation Page"), FCalcPagesMenu);
    FShowHideMenu->setObjectName(QStringLiteral("dxbsiShowHideCalcPage"));
    connect(FShowHideMenu, &QMenu::aboutToShow, this, [this] { RefreshShowHideMenu(); });
    bool debugGroup = false;
    for (TDBCalcFrameClass c : classes) {
        if (c->DebugPage && !debugGroup) {
            debugGroup = true;
            FCalcPagesMenu->addSeparator();
            FShowHideMenu->addSeparator();
        }
        QAction* go = FCalcPagesMenu->addAction(QuickGapTabImage(c), c->PageName);
        go->setData(c->ClassName);
        connect(go, &QAction::triggered, this, [this, c] { GoToCalcPage(c); });
        if (!c->Required) {
            QAction* toggle = FShowHideMenu->addAction(QuickGapTabImage(c), c->PageName);
            toggle->setCheckable(true);
            toggle->setData(c->ClassName);
            connect(toggle, &QAction::triggered, this, [this, c](bool aDown) {
                if (c->AdvancedOnly)
                    return;
                if (aDown)
                    ShowCalcTab(c);
                else
                    FreeCalcTab(c, true);
            });
        }
    }
    FCalcPagesMenu->addMenu(FShowHideMenu);
    if (FpgcCalcPages->count() > 0)
        FpgcCalcPages->setCurrentIndex(0);
    UpdateCalcPageControl();
    FtmrCreateActiveCalcPage->start();
}

void TfrmQuickGap::RefreshShowHideMenu()
{
    for (QAction* a : FShowHideMenu->actions())
        if (a->isCheckable())
            a->setChecked(FindCalcTab(a->text()) >= 0);
}

int TfrmQuickGap::AddCalcPage(TDBCalcFrameClass aClass)
{
    const TQGConfiguring configuring(FConfiguringCalcPages);
    auto* sheet = new QWidget;
    sheet->setObjectName(QStringLiteral("ts") + aClass->ClassName);
    auto* layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    sheet->setProperty(QuickGapPageProperty, QVariant::fromValue<TfrmDBCalcBaseFrame*>(nullptr));
    const int index = FpgcCalcPages->addTab(sheet, QuickGapTabImage(aClass), aClass->PageDisplayName());
    SetTabEnabledFor(index, aClass);
    if (aClass->Required && index != 0)
        FpgcCalcPages->tabBar()->moveTab(index, 0);
    return index;
}

TfrmDBCalcBaseFrame* TfrmQuickGap::CreateCalcPage(TDBCalcFrameClass aClass)
{
    if (!aClass || aClass->AdvancedOnly || !aClass->Create)
        return nullptr;
    if (TfrmDBCalcBaseFrame* page = FCalcPages.GetByClass(aClass))
        return page;
    TfrmDBCalcBaseFrame* page = aClass->Create(this, false, FdmPensionData.get(), *FRetireCalcs);
    if (!page)
        return nullptr;
    page->hide();
    FCalcPages.Add(page);
    page->ReportData = FdmDBCalcs.get();
    page->PrintCfg = FPrintCfg.get();
    page->OnCalcValueChanged = [this](TfrmDBCalcBaseFrame* aPage) { CalcValueChanged(aPage); };
    page->OnRequestCalcPage = [this](TfrmDBCalcBaseFrame*, TDBCalcFrameClass aClass) { return CreateCalcPage(aClass); };
    page->OnEditAnnuityProduct = [this](QObject* aSender, int aID) { EditAnnuityProductHandler(aSender, aID); };
    page->OnEditEmployer = [this](QObject* aSender, int aID) { EditEmployerHandler(aSender, aID); };
    page->ConfigureMenus();
    page->LoadSettings();
    page->SetWorkingWith(GetCSShowing());
    const int tab = GetCalcTabIndex(aClass);
    if (tab >= 0)
        FpgcCalcPages->widget(tab)->layout()->addWidget(page);
    else
        page->setParent(nullptr);
    page->LoadData();
    page->SetConfigured(true);
    return page;
}

void TfrmQuickGap::ActivateCalcTab(int aIndex)
{
    if (aIndex < 0 || aIndex >= FpgcCalcPages->count())
        return;
    TfrmDBCalcBaseFrame* page = PageOfTab(aIndex);
    bool created = false;
    if (page) {
        FframeLastCalcPage = page;
    } else {
        TDBCalcFrameClass c = ClassOfTab(aIndex);
        if (!c || !c->ShowPage(GetCSShowing(), pasDisplay, *FRetireCalcs))
            return;
        TWaitCursor wait;
        const TQGConfiguring configuring(FConfiguringCalcPages);
        QWidget* sheet = FpgcCalcPages->widget(aIndex);
        sheet->setUpdatesEnabled(false);
        struct TUnlock
        {
            QWidget* W;
            ~TUnlock() { W->setUpdatesEnabled(true); }
        } unlock{sheet};
        page = CreateCalcPage(c);
        if (!page)
            return;
        created = true;
        FframeLastCalcPage = page;
        if (page->parentWidget() != sheet)
            sheet->layout()->addWidget(page);
        page->show();
        sheet->setWhatsThis(page->whatsThis());
        sheet->setProperty(QuickGapPageProperty, QVariant::fromValue(page));
    }
    TDBCalcFrameClass c = page->PageClass();
    SetTabEnabledFor(aIndex, c);
    {
        const TQGConfiguring configuring(FConfiguringCalcPages);
        if (FpgcCalcPages->isTabEnabled(aIndex)) {
            FpgcCalcPages->setCurrentIndex(aIndex);
        } else {
            for (int i = aIndex - 1; i >= 0; --i)
                if (FpgcCalcPages->isTabEnabled(i)) {
                    FpgcCalcPages->setCurrentIndex(i);
                    break;
                }
        }
    }
    if (FDataLoaded && (created || page->Dirty()) && !FframeDataEntry->GetDataErrors(nullptr))
        page->UpdateDisplay(pasDisplay);
    page->Display();
    UpdateCalcPageControl();
}

void TfrmQuickGap::ShowActiveCalcPage()
{
    TfrmDBCalcBaseFrame* page = PageOfTab(FpgcCalcPages->currentIndex());
    if (!page)
        return;
    FframeLastCalcPage = page;
    if (page->Dirty())
        UpdateCalcPage(page);
    page->Display();
}

void TfrmQuickGap::CalcPagesChanged(int aIndex)
{
    if (FConfiguringCalcPages != 0)
        return;
    if (FframeLastCalcPage)
        FframeLastCalcPage->DeactivatePage();
    if (aIndex >= 0) {
        if (PageOfTab(aIndex))
            ShowActiveCalcPage();
        else
            ActivateCalcTab(aIndex);
        FpgcCalcPages->setWhatsThis(FpgcCalcPages->widget(aIndex)->whatsThis());
    }
    UpdateCalcPageControl();
    DoViewChange(this);
}

void TfrmQuickGap::UpdateCalcPageControl()
{
    QTabBar* bar = FpgcCalcPages->tabBar();
    bar->setMovable(FpgcCalcPages->count() >= 3);
    TfrmDBCalcBaseFrame* active = PageOfTab(FpgcCalcPages->currentIndex());
    const bool closable = active && !active->PageClass()->Required;
    if (FpgcCalcPages->tabsClosable() != closable)
        FpgcCalcPages->setTabsClosable(closable);
    if (!closable)
        return;
    // Only the active tab offers its close button.
    for (int i = 0; i < FpgcCalcPages->count(); ++i)
        for (QTabBar::ButtonPosition side : {QTabBar::LeftSide, QTabBar::RightSide})
            if (QWidget* b = bar->tabButton(i, side))
                b->setVisible(i == FpgcCalcPages->currentIndex());
}

void TfrmQuickGap::UpdateCalcPages()
{
    if (FpgcCalcPages->count() == 0 || FLoading > 0)
        return;
    TWaitCursor wait;
    const bool retireInfo = FpgcMain->currentIndex() == 0;
    const TClientSpouse person = GetCSShowing();
    FCalcPages.DirtyPages();
    const int activeIndex = FpgcCalcPages->currentIndex();
    TfrmDBCalcBaseFrame* active = PageOfTab(activeIndex);
    {
        // The tab bar would move off a disabled tab to its neighbour; the window chooses instead.
        const TQGConfiguring configuring(FConfiguringCalcPages);
        for (int i = 0; i < FCalcPages.Count(); ++i) {
            TfrmDBCalcBaseFrame* page = FCalcPages.Items(i);
            page->SetWorkingWith(person);
            if (retireInfo && page == active)
                UpdateCalcPage(page);
            else
                SetTabEnabledFor(FindTabOfPage(page), page->PageClass());
        }
        for (int i = 0; i < FpgcCalcPages->count(); ++i)
            if (!PageOfTab(i))
                SetTabEnabledFor(i, ClassOfTab(i));
        FpgcCalcPages->setCurrentIndex(activeIndex);
    }
    if (!FpgcCalcPages->isTabEnabled(activeIndex))
        for (int i = 0; i < FpgcCalcPages->count(); ++i)
            if (FpgcCalcPages->isTabEnabled(i)) {
                if (i == FpgcCalcPages->currentIndex())
                    CalcPagesChanged(i);
                else
                    FpgcCalcPages->setCurrentIndex(i);
                break;
            }
}

void TfrmQuickGap::UpdateCalcPage(TfrmDBCalcBaseFrame* aPage)
{
    if (!aPage || FframeDataEntry->GetDataErrors(nullptr))
        return;
    QPointer<QWidget> focus = QApplication::focusWidget();
    aPage->setUpdatesEnabled(false);
    struct TUnlock
    {
        QWidget* W;
        QPointer<QWidget>& Focus;
        ~TUnlock()
        {
            W->setUpdatesEnabled(true);
            if (Focus)
                Focus->setFocus();
        }
    } unlock{aPage, focus};
    aPage->SetWorkingWith(GetCSShowing());
    aPage->UpdateDisplay(pasDisplay);
    SetTabEnabledFor(FindTabOfPage(aPage), aPage->PageClass());
}

void TfrmQuickGap::CalcTabMoved(int aFrom, int aTo)
{
    if (FConfiguringCalcPages != 0)
        return;
    const TQGConfiguring configuring(FConfiguringCalcPages);
    QTabBar* bar = FpgcCalcPages->tabBar();
    // A required page stays first, and nothing goes before it.
    TDBCalcFrameClass moved = ClassOfTab(aTo);
    TDBCalcFrameClass first = ClassOfTab(aTo == 0 ? 1 : 0);
    if ((moved && moved->Required) || (aTo == 0 && first && first->Required) || aTo == 0) {
        bar->moveTab(aTo, aFrom);
        return;
    }
    TPensionAnalysisWindows& windows = FPensionConfig.AnalysisWindows();
    for (int i = 0; i < FpgcCalcPages->count(); ++i)
        if (TPensionAnalysisWindow* w = windows.ByName(FpgcCalcPages->tabText(i)))
            w->SortOrder = i;
    windows.UpdateOrder();
}

void TfrmQuickGap::CalcTabCloseRequested(int aIndex)
{
    TfrmDBCalcBaseFrame* page = PageOfTab(aIndex);
    TDBCalcFrameClass c = page ? page->PageClass() : ClassOfTab(aIndex);
    if (!c || c->Required)
        return;
    FreeCalcTab(c, true);
}

void TfrmQuickGap::FreeCalcTab(TDBCalcFrameClass aClass, bool aFreeSheet)
{
    const int index = GetCalcTabIndex(aClass);
    if (index < 0)
        return;
    if (TPensionAnalysisWindow* w = FPensionConfig.AnalysisWindows().ByClassName(aClass->ClassName))
        w->ShowInQuickGap = false;
    if (TfrmDBCalcBaseFrame* page = PageOfTab(index)) {
        page->hide();
        page->setParent(nullptr);
        if (FframeLastCalcPage == page)
            FframeLastCalcPage = nullptr;
    }
    if (aFreeSheet) {
        QWidget* sheet = FpgcCalcPages->widget(index);
        FpgcCalcPages->removeTab(index);
        delete sheet;
    }
    UpdateCalcPageControl();
}

void TfrmQuickGap::ShowCalcTab(TDBCalcFrameClass aClass)
{
    if (!aClass || GetCalcTabIndex(aClass) >= 0)
        return;
    TPensionAnalysisWindows& windows = FPensionConfig.AnalysisWindows();
    TPensionAnalysisWindow* w = windows.ByClassName(aClass->ClassName);
    if (w)
        w->ShowInQuickGap = true;
    const int active = FpgcCalcPages->currentIndex();
    int position = 0;
    {
        const TQGConfiguring configuring(FConfiguringCalcPages);
        const int index = AddCalcPage(aClass);
        position = std::min(active + 1, FpgcCalcPages->count() - 1);
        if (aClass->Required)
            position = 0;
        FpgcCalcPages->tabBar()->moveTab(aClass->Required ? 0 : index, position);
        // A page made for a print earlier comes back onto its sheet.
        if (TfrmDBCalcBaseFrame* page = FCalcPages.GetByClass(aClass)) {
            QWidget* sheet = FpgcCalcPages->widget(position);
            sheet->layout()->addWidget(page);
            sheet->setProperty(QuickGapPageProperty, QVariant::fromValue(page));
            page->show();
        }
    }
    if (w) {
        w->SortOrder = position;
        windows.UpdateOrder();
    }
    ActivateCalcTab(position);
}

void TfrmQuickGap::GoToCalcPage(TDBCalcFrameClass aClass)
{
    const int index = GetCalcTabIndex(aClass);
    if (index >= 0) {
        if (index != FpgcCalcPages->currentIndex())
            FpgcCalcPages->setCurrentIndex(index);
        return;
    }
    ShowCalcTab(aClass);
}

bool TfrmQuickGap::CalcPageAvailable(TDBCalcFrameClass aClass, TPensionActionState aAction) const
{
    if (!aClass || aClass->AdvancedOnly)
        return false;
    return aClass->ShowPage(csClient, aAction, *FRetireCalcs) ||
           (FRetireCalcs->HasSpouse() && aClass->ShowPage(csSpouse, aAction, *FRetireCalcs));
}

bool TfrmQuickGap::AllCalcPagesCreated(TPensionActionState aAction) const
{
    const TfrmDBCalcBaseFrameClasses& classes = DBCalcFormClasses();
    for (int i = 0; i < classes.Count(); ++i)
        if (CalcPageAvailable(classes.Items(i), aAction) && !FCalcPages.GetByClass(classes.Items(i)))
            return false;
    return true;
}

void TfrmQuickGap::CreateAllCalcPages(TPensionActionState aAction)
{
    if (AllCalcPagesCreated(aAction))
        return;
    auto* progress = new TfrmCreatingCalcPages(this);
    progress->setAttribute(Qt::WA_DeleteOnClose);
    FfrmCreateCalcPages = progress;
    // The pages are made inside the progress window's modal loop, so it shows while they are built.
    QTimer::singleShot(0, progress, [this, progress, aAction] {
        struct TClose
        {
            TfrmQuickGap& W;
            TfrmCreatingCalcPages* P;
            ~TClose()
            {
                P->accept();
                W.FfrmCreateCalcPages = nullptr;
            }
        } close{*this, progress};
        const TPensionAnalysisWindows& windows = FPensionConfig.AnalysisWindows();
        std::vector<TDBCalcFrameClass> available;
        for (int i = 0; i < windows.Count(); ++i)
            if (TDBCalcFrameClass c = DBCalcFormClasses().GetByClassName(windows[i].ClassPageName);
                CalcPageAvailable(c, aAction) && std::find(available.begin(), available.end(), c) == available.end())
                available.push_back(c);
        const int n = static_cast<int>(available.size());
        for (int k = 0; k < n; ++k) {
            const QString text = QStringLiteral("Creating %1 of %2").arg(k + 1).arg(n);
            progress->SetMessage(text);
            if (OnCreatingPage)
                OnCreatingPage(text);
            CreateCalcPage(available[std::size_t(k)]);
        }
    });
    progress->exec();
}

// Printing.

TReportClacMetodTypeSet TfrmQuickGap::GetReportCalcMethods(const QStringList& aReportCatagories)
{
    TReportClacMetodTypeSet methods{rcmtCTW, rcmtROR};
    if (aReportCatagories.contains(QLatin1String("PENSIONMAX"), Qt::CaseInsensitive))
        methods.Include(rcmtExclusion);
    return methods;
}

void TfrmQuickGap::GetReportInfo(TZARQCalculatorReports& aReports)
{
    TZARQCalculatorReport& report = aReports.Add(this, GetReportType(), QStringLiteral("Retirement Gap"));
    TdmZARQPrint().LoadDBReports(report, GetReportType(), false, TZARQBaseForm::DebugMode());
}

TZARQReportEnabled TfrmQuickGap::GetEnableReport(const QString& aReportType, const QString&, QString& aReportName,
                                                 const QStringList& aProperties)
{
    TraceLogger().Send(QStringLiteral("GetEnableReport"),
                       aReportName + QStringLiteral(" ") + aReportType + QStringLiteral(" ") + aProperties.join(u'|'));
    if (aReportType.compare(QLatin1String("PENSION"), Qt::CaseInsensitive) != 0)
        return treUnassigned;
    const auto has = [&aProperties](const char* aName) {
        return aProperties.contains(QLatin1String(aName), Qt::CaseInsensitive);
    };
    for (const char* federal : {"FEGLI", "CSRS", "FERS", "Federal"})
        if (has(federal))
            return treFalse;
    TRetireCalcs& calcs = *FRetireCalcs;
    const auto planType = [&calcs](int aType) {
        return int(calcs.Client().PensionActType()) == aType ||
               (calcs.HasSpouse() && int(calcs.Spouse().PensionActType()) == aType);
    };
    const char* const planNames[] = {"None", "DB", "DC"};
    for (int t = 0; t < 3; ++t)
        if (has(planNames[t]))
            return planType(t) ? treTrue : treFalse;
    // The persons' defined-benefit plans of the library (not federal ones) that print a description.
    if (has("DBPlanReport"))
        return TDBPlanReport::Offer(FdmDBReporting, calcs) ? treTrue : treFalse;
    if (has("OtherAccounts"))
        return calcs.SavingsActs().Count() > 0 ? treTrue : treFalse;
    if (has("RiskProfile"))
        return treFalse;
    if (aProperties.join(QString()).trimmed().isEmpty())
        return treTrue;
    for (int i = 0; i < FCalcPages.Count(); ++i) {
        TfrmDBCalcBaseFrame* page = FCalcPages.Items(i);
        const QString name = page->PageClass()->ReportPageName;
        if (name.isEmpty() || !aProperties.contains(name, Qt::CaseInsensitive))
            continue;
        return CalcPageAvailable(page->PageClass(), pasPrinting) && page->ReportEnabled(aProperties) ? treTrue : treFalse;
    }
    return treFalse;
}

void TfrmQuickGap::ConfigPrintOptions(QFormLayout* aGroup)
{
    if (!FPrintCfg) {
        const TGapCalcServiceFactories& services = GapCalcServices();
        if (services.PrintConfig)
            FPrintCfg = services.PrintConfig();
    }
    if (!FPrintCfg || !aGroup)
        return;
    FPrintCfg->PrepareLayout(aGroup);
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->PrintCfg = FPrintCfg.get();
    FPrintCfg->SetAllowPrintScenarios(false);
    FPrintCfg->UpdateControls();
}

void TfrmQuickGap::AfterPrintPrepared()
{
    if (FPrintCfg)
        FPrintCfg->UpdateControls();
}

bool TfrmQuickGap::PreparePrint()
{
    if (!FDataLoaded || FframeDataEntry->GetDataErrors(nullptr))
        return false;
    TWaitCursor wait;
    CreateAllCalcPages(pasPrinting);
    return true;
}

void TfrmQuickGap::BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus,
                               const TPrintGetCancel& aGetPrintCancelled, const TZARQReportInfoProc& aGetReportInfo)
{
    TCalculateForm::BeforePrint(aSender, aSetStatus, aGetPrintCancelled, aGetReportInfo);
    TWaitCursor wait;
    if (FdmDBReporting && FdmDBReporting->AccountCount() > 0) {
        if (aSetStatus)
            aSetStatus(QStringLiteral("Updating Data: DB Plan Report"));
        FdmDBReporting->Prepare();
    }
    const TClientSpouse shown = GetCSShowing();
    for (int i = 0; i < FCalcPages.Count(); ++i) {
        TfrmDBCalcBaseFrame* page = FCalcPages.Items(i);
        if (!CalcPageAvailable(page->PageClass(), pasPrinting))
            continue;
        if (aSetStatus)
            aSetStatus(QStringLiteral("Updating Data: ") + page->PageClass()->PageName);
        page->SetWorkingWith(shown);
        page->UpdateDisplay(pasPrinting);
        page->PreparePrintData();
        if (aGetPrintCancelled && aGetPrintCancelled())
            return;
    }
    if (aSetStatus)
        aSetStatus(QStringLiteral("Updating Data: Report Data"));
    if (FdmDBCalcs)
        FdmDBCalcs->PreparePrint();
}

void TfrmQuickGap::AfterPrint()
{
    TCalculateForm::AfterPrint();
    // Each page that printed for the person shown puts back what it changed for the print.
    const TClientSpouse shown = GetCSShowing();
    for (int i = 0; i < FCalcPages.Count(); ++i) {
        TfrmDBCalcBaseFrame* page = FCalcPages.Items(i);
        if (page->PageClass()->ShowPage(shown, pasDisplay, *FRetireCalcs))
            page->AfterPrint();
    }
    // What printed drew for the print; the shown page draws for the screen again.
    FCalcPages.DirtyPages();
    if (FframeLastCalcPage && FpgcMain->currentIndex() == 0)
        UpdateCalcPage(FframeLastCalcPage);
}

void TfrmQuickGap::GetReportGraphics(TZARQReportGraphics& aGraphics)
{
    // Each picture from the first created page that draws it.
    for (int g = 0; g < aGraphics.Count(); ++g)
        for (int i = 0; i < FCalcPages.Count(); ++i)
            if (FCalcPages.Items(i)->GetLiveReportGraphic(aGraphics.At(g)))
                break;
}

void TfrmQuickGap::GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (FdmDBCalcs)
        FdmDBCalcs->AddPipelines(aPipelines, aHooks);
    if (FdmDBReporting)
        FdmDBReporting->AddPipelines(aPipelines, aHooks);
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->AddReportPipelines(aPipelines, aHooks);
}
