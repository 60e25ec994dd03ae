#include "gap/windows/FederalCalcs.h"

#include "gap/windows/MarketHitButton.h"

#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/storage/dmSavingsActs.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "platform/trace/TraceLogger.h"
#include "ui/framework/GapCalcServices.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accountbase/RetireActMgr.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/foundation/WaitCursor.h"
#include "ui/framework/ZARQBaseForm.h"
#include "ui/framework/ZARQNavBar.h"

#include <QApplication>
#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The group's list takes the height the column has, not only its own.
void StretchGroup(TZARQNavBar* aBar, TZARQNavBarGroup* aGroup)
{
    auto* box = qobject_cast<QBoxLayout*>(aBar->layout());
    if (!box)
        return;
    box->setStretchFactor(aGroup, 1);
    for (int i = 0; i < box->count(); ++i)
        if (box->itemAt(i)->spacerItem())
            box->setStretch(i, 0);
}

} // namespace

TframeFederalCalcs::TframeFederalCalcs(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)
    : TframeBaseAdvPension(ClassInfo(), aOwner, aCalcs, aData)
{
    BeginLoad();
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    FLeft = new QWidget(this);
    FLeft->setObjectName(QStringLiteral("lctrlData"));
    FLeft->setFixedWidth(ScaleValue(250));
    auto* leftLayout = new QVBoxLayout(FLeft);
    leftLayout->setContentsMargins(4, 4, 4, 4);
    FNavBar = new TZARQNavBar(FLeft);
    FNavBar->setObjectName(QStringLiteral("dxNavBar1"));
    FLinks = new QListWidget(FNavBar);
    FLinks->setObjectName(QStringLiteral("nvgrpCalcPagesLinks"));
    FLinks->setDragDropMode(QAbstractItemView::InternalMove);
    FLinks->setIconSize(QSize(32, 32));
    FCalcGroup = FNavBar->AddGroup(QStringLiteral("Calculation Pages"), FLinks, false);
    FCalcGroup->setObjectName(QStringLiteral("nvgrpCalcPages"));
    FCalcGroup->SetExpanded(true);
    StretchGroup(FNavBar, FCalcGroup);
    leftLayout->addWidget(FNavBar, 1);

    FShowValuesFor = new QFrame(FLeft);
    FShowValuesFor->setObjectName(QStringLiteral("lgShowValuesFor"));
    auto* showLayout = new QHBoxLayout(FShowValuesFor);
    showLayout->setContentsMargins(0, 0, 0, 0);
    showLayout->addWidget(new QLabel(QStringLiteral("Show Values For:"), FShowValuesFor));
    FbtnClient = new QToolButton(FShowValuesFor);
    FbtnClient->setObjectName(QStringLiteral("btnViewClient"));
    FbtnSpouse = new QToolButton(FShowValuesFor);
    FbtnSpouse->setObjectName(QStringLiteral("btnViewSpouse"));
    auto* group = new QButtonGroup(FShowValuesFor);
    for (QToolButton* b : {FbtnClient, FbtnSpouse}) {
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        group->addButton(b);
        showLayout->addWidget(b, 1);
    }
    FbtnClient->setChecked(true);
    connect(FbtnClient, &QToolButton::clicked, this, [this] { SetWorkingWith(csClient); UpdateControls(); });
    connect(FbtnSpouse, &QToolButton::clicked, this, [this] { SetWorkingWith(csSpouse); UpdateControls(); });
    leftLayout->addWidget(FShowValuesFor);
    layout->addWidget(FLeft);

    auto* right = new QWidget(this);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    FHeader = new QFrame(right);
    FHeader->setObjectName(QStringLiteral("lctrlCalcHeader"));
    auto* headerLayout = new QHBoxLayout(FHeader);
    FchkMarketHit = new QCheckBox(FHeader);
    FchkMarketHit->setObjectName(QStringLiteral("chkMarketHit"));
    FimgDelete = NewRemoveMarketHitButton(FHeader);
    headerLayout->addWidget(FchkMarketHit, 1);
    headerLayout->addWidget(FimgDelete);
    FHeader->setVisible(false);
    connect(FchkMarketHit, &QCheckBox::clicked, this, [this] { MarketHitClicked(false); });
    connect(FimgDelete, &QToolButton::clicked, this, [this] { MarketHitClicked(true); });
    rightLayout->addWidget(FHeader);
    // Where the quick-tool dock goes once its library provides one.
    FPageArea = new QWidget(right);
    FPageArea->setObjectName(QStringLiteral("CalcPageArea"));
    auto* pageLayout = new QVBoxLayout(FPageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    FNoPage = new QLabel(QStringLiteral("There is no calculation page to show."), FPageArea);
    FNoPage->setObjectName(QStringLiteral("lblNoCalcPage"));
    FNoPage->setAlignment(Qt::AlignCenter);
    FNoPage->setEnabled(false);
    pageLayout->addWidget(FNoPage);
    rightLayout->addWidget(FPageArea, 1);
    layout->addWidget(right, 1);

    connect(FLinks, &QListWidget::currentItemChanged, this, [this] { LinkChanged(); });
    FNavBar->OnActiveGroupChanged = [this](TZARQNavBarGroup*) { ActiveGroupChanged(); };
    const TGapCalcServiceFactories& services = GapCalcServices();
    if (services.ReportData)
        FdmPenCalcs = services.ReportData(aCalcs);
    if (services.FedReports)
        FdmFedReports = services.FedReports(aCalcs);
    if (services.PrintConfig)
        FPrintCfg = services.PrintConfig();
    SetAllowViewErrorMsgs(false);
    EndLoad();
}

TframeFederalCalcs::~TframeFederalCalcs()
{
    ClearCalcPages();
    FNavBar->OnActiveGroupChanged = nullptr;
}

TframeBaseAdvPensionClass TframeFederalCalcs::ClassInfo()
{
    static const TAdvPensionClassInfo info = [] {
        TAdvPensionClassInfo i;
        i.ClassName = QStringLiteral("TframeFederalCalcs");
        i.Caption = [] { return QStringLiteral("Calculations"); };
        i.Order = 100;
        i.TabShortcut = QStringLiteral("Ctrl+F10");
        i.IsCalcPage = true;
        i.Create = [](QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData) -> TframeBaseAdvPension* {
            return new TframeFederalCalcs(aOwner, aCalcs, aData);
        };
        return i;
    }();
    return &info;
}

void TframeFederalCalcs::AfterShow()
{
    if (FRanAfterShow)
        return;
    FRanAfterShow = true;
    TframeBaseAdvPension::AfterShow();
    LoadCalcPageList();
    FQuickDataChanged = false;
    CreateQuickToolDock();
    CreateScenarioEditor();
    UpdateLeftWidth();
}

void TframeFederalCalcs::CreateQuickToolDock()
{
    const auto& factory = GapCalcServices().QuickToolDock;
    if (!factory || FfrmGAQuickToolPage)
        return;
    FfrmGAQuickToolPage = factory(FPageArea, PenData(), RetireCalcs());
    if (!FfrmGAQuickToolPage)
        return;
    FfrmGAQuickToolPage->OnDataChanged = [this](TGapQuickChangeDataSet aData, int aActID) {
        QuickToolDataChanged(aData, aActID);
    };
    FPageArea->layout()->addWidget(FfrmGAQuickToolPage->Widget());
    FfrmGAQuickToolPage->Widget()->show();
}

void TframeFederalCalcs::CreateScenarioEditor()
{
    const auto& factory = GapCalcServices().ScenarioEditor;
    if (!factory || FfrmScenarios)
        return;
    FfrmScenarios = factory(FNavBar, RetireCalcs(), PenData());
    if (!FfrmScenarios)
        return;
    FfrmScenarios->OnScenarioChanged = [this](bool aDataChanged) { ScenarioChanged(aDataChanged); };
    FfrmScenarios->OnCalcPageChanged = [this] {
        if (TDBCalcFrameClass c = FfrmScenarios->ActiveCalcPage())
            SelectCalcPageLink(c->PageDisplayName());
    };
    FfrmScenarios->OnWidthChanged = [this] { UpdateLeftWidth(); };
    FfrmScenarios->OnUpdateCurrScenario = [this] {
        if (OnUpdateCurrScenario)
            OnUpdateCurrScenario(this);
    };
    FfrmScenarios->OnUpdateActiveAnalysisCtrls = [this] {
        if (FActiveCalculator)
            FfrmScenarios->UpdateActiveAnalysisControls(FActiveCalculator->GetConfigurableControls(true));
    };
    FScenarioGroup = FNavBar->AddGroup(QStringLiteral("Scenario Editor"), FfrmScenarios->Widget(), false);
    FScenarioGroup->setObjectName(QStringLiteral("nvgrpScenarioEditor"));
    StretchGroup(FNavBar, FScenarioGroup);
    const QPixmap image = LoadPngResource(QStringLiteral("IMAGE_32"));
    if (!image.isNull())
        FScenarioGroup->Header()->setIcon(image);
    // The editor shows only under its opened group: in the page list's narrow
    // column its values would show cut.
    FfrmScenarios->Widget()->setVisible(FScenarioGroup->Expanded());
    // One of the two is open at a time: the editor's values take the column's
    // height (its "Show:" list names the page), the page list takes it back.
    connect(FScenarioGroup->Header(), &QToolButton::clicked, this, [this] {
        if (FScenarioGroup->Expanded())
            FCalcGroup->SetExpanded(false);
    });
    connect(FCalcGroup->Header(), &QToolButton::clicked, this, [this] {
        if (FCalcGroup->Expanded())
            FScenarioGroup->SetExpanded(false);
    });
}

QWidget* TframeFederalCalcs::CalcPageParent() const
{
    QWidget* dock = FfrmGAQuickToolPage ? FfrmGAQuickToolPage->CalcPageParent() : nullptr;
    return dock ? dock : FPageArea;
}

void TframeFederalCalcs::UpdateLeftWidth()
{
    const bool editing = FScenarioGroup && FNavBar->ActiveGroup() == FScenarioGroup && FfrmScenarios;
    if (editing) {
        FLeft->setFixedWidth(ScaleValue(25) + FfrmScenarios->RequiredWidth());
        return;
    }
    // The page list's column, wider where a page's name needs it to show whole;
    // hidden pages count too, so that showing the spouse's values keeps the width.
    int names = 0;
    for (int i = 0; i < FLinks->count(); ++i)
        names = std::max(names, FLinks->sizeHintForIndex(FLinks->model()->index(i, 0)).width());
    // The margins of the column, the bar and its group around the list: a
    // fixed allowance, never the laid-out widths, which would feed back.
    const int around = ScaleValue(24);
    const int list = names + 2 * FLinks->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    FLeft->setFixedWidth(std::max(ScaleValue(250), list + around));
}

void TframeFederalCalcs::ActiveGroupChanged()
{
    if (FUpdatingLinks > 0)
        return;
    if (FScenarioGroup && FNavBar->ActiveGroup() == FScenarioGroup && FfrmScenarios)
        FfrmScenarios->ActivatePage();
    else if (FActiveCalculator)
        FActiveCalculator->setFocus();
    DoViewChange(this);
    UpdateLeftWidth();
}

void TframeFederalCalcs::QuickToolDataChanged(TGapQuickChangeDataSet aDataChanged, int aActID)
{
    if (FfrmScenarios)
        FfrmScenarios->UpdateDisplayValues();
    FQuickDataChanged = true;
    const TGapQuickChangeDataSet savings{gqcdSavingsContrib, gqcdSavingsAccumROR, gqcdSavingsPayoutAnnuityRate,
                                         gqcdSavingsPayoutROR, gqcdSavingsPayoutPercent};
    if (!(aDataChanged * savings).IsEmpty())
        if (TSavingsAct* act = RetireCalcs().SavingsActs().ByID(aActID)) {
            try {
                // The row's deposit and rates are what the tool moved.
                TdmSavingsActs(DBAccess()).UpdateLiteSavingsAct(*act, true);
            } catch (const std::exception& e) {
                // The analysis keeps the change; the save of the window stores it.
                TraceLogger().Send(QStringLiteral("QuickToolDataChanged"), QString::fromUtf8(e.what()));
            }
        }
    FCalcPages.DirtyPages();
    if (FActiveCalculator)
        FActiveCalculator->UpdateDisplay(pasDisplay);
}

void TframeFederalCalcs::Activate()
{
    TframeBaseAdvPension::Activate();
    AfterShow();
    if (FfrmScenarios) {
        FfrmScenarios->InitDefaultValues();
        if (FAllowLoadScenario && PenData())
            FfrmScenarios->LoadData(PenData()->Settings());
        if (FScenarioGroup && FNavBar->ActiveGroup() == FScenarioGroup)
            FfrmScenarios->ActivatePage();
    }
    if (FfrmGAQuickToolPage)
        FfrmGAQuickToolPage->UpdateQuickToolList();
}

void TframeFederalCalcs::Deactivate()
{
    TframeBaseAdvPension::Deactivate();
    if (FfrmScenarios && PenData())
        FfrmScenarios->SaveData(PenData()->Settings(), false);
    if (FActiveCalculator)
        FActiveCalculator->DeactivateCalcs();
    FLastPageUpdated = -1;
}

void TframeFederalCalcs::BeforeLeavePage()
{
    TframeBaseAdvPension::BeforeLeavePage();
    if (FfrmScenarios)
        FfrmScenarios->SetActiveScenarioID(0);
}

void TframeFederalCalcs::BeforeSave()
{
    if (FfrmScenarios)
        FfrmScenarios->BeforeSave();
}

void TframeFederalCalcs::AfterSave()
{
    if (FfrmScenarios)
        FfrmScenarios->AfterSave();
}

void TframeFederalCalcs::PreparePrint()
{
    // The report data are prepared once per print, after the pages' print pass (PrepareReportData).
    if (FfrmScenarios)
        FfrmScenarios->PreparePrint();
}

void TframeFederalCalcs::PrepareReportData(const std::function<void(const QString&)>& aSetStatus,
                                           const std::function<bool()>& aGetCancelled)
{
    TWaitCursor wait;
    if (FdmPenCalcs) {
        FdmPenCalcs->SetProgress(aSetStatus, aGetCancelled);
        FdmPenCalcs->PreparePrint();
        FdmPenCalcs->SetProgress({}, {});
        if (aGetCancelled && aGetCancelled())
            return;
    }
    if (FdmFedReports)
        FdmFedReports->PreparePrint();
}

void TframeFederalCalcs::AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    if (FdmPenCalcs)
        FdmPenCalcs->AddPipelines(aPipelines, aHooks);
    if (FdmFedReports)
        FdmFedReports->AddPipelines(aPipelines, aHooks);
    if (FfrmScenarios)
        FfrmScenarios->AddPipelines(aPipelines, aHooks);
    // Pages with report data of their own serve it beside the shared module.
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->AddReportPipelines(aPipelines, aHooks);
}

TDBCalcFrameClass TframeFederalCalcs::ClassOfItem(const QListWidgetItem* aItem) const
{
    return aItem ? DBCalcFormClasses().GetByClassName(aItem->data(Qt::UserRole).toString()) : nullptr;
}

QStringList TframeFederalCalcs::LinkCaptions() const
{
    QStringList list;
    for (int i = 0; i < FLinks->count(); ++i)
        list << FLinks->item(i)->text();
    return list;
}

QStringList TframeFederalCalcs::VisibleLinkCaptions() const
{
    QStringList list;
    for (int i = 0; i < FLinks->count(); ++i)
        if (!FLinks->item(i)->isHidden())
            list << FLinks->item(i)->text();
    return list;
}

void TframeFederalCalcs::LoadCalcPageList()
{
    ++FUpdatingLinks;
    ClearCalcPages();
    FLinks->clear();
    TfrmDBCalcBaseFrameClasses& classes = DBCalcFormClasses();
    classes.ApplySavedOrder(PensionConfig().GAPageOrder);
    const bool debug = TZARQBaseForm::DebugMode();
    const bool large = PensionConfig().GapAnalysisUseLargeCalcIcons;
    FLinks->setIconSize(large ? QSize(48, 48) : QSize(32, 32));
    for (int i = 0; i < classes.Count(); ++i) {
        TDBCalcFrameClass c = classes.Items(i);
        if (!c->PageVisible || (c->DebugPage && !debug))
            continue;
        auto* item = new QListWidgetItem(c->PageDisplayName(), FLinks);
        item->setData(Qt::UserRole, c->ClassName);
        item->setToolTip(c->Descrip);
        // A page without a picture of its own shows its drawn pictograph.
        const QIcon icon = LoadGlyphFromResource(c->ImageName(large ? cis48x48 : cis32x32));
        if (!icon.isNull())
            item->setIcon(icon);
    }
    FLinksLoaded = true;
    --FUpdatingLinks;
}

void TframeFederalCalcs::ClearCalcPages()
{
    FActiveCalculator = nullptr;
    FCalcPages.Shutdown();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        delete FCalcPages.Items(i);
    FCalcPages.Clear();
}

TfrmDBCalcBaseFrame* TframeFederalCalcs::GetCalcPageByCaption(const QString& aCaption)
{
    TWaitCursor wait;
    if (TfrmDBCalcBaseFrame* page = FCalcPages.ByCaption(aCaption))
        return page;
    TDBCalcFrameClass c = DBCalcFormClasses().GetByPageName(aCaption);
    if (!c || !c->Create)
        return nullptr;
    QWidget* parent = CalcPageParent();
    TfrmDBCalcBaseFrame* page = c->Create(parent, true, PenData(), RetireCalcs());
    if (!page)
        return nullptr;
    page->setVisible(false);
    if (!parent->layout()) {
        auto* l = new QVBoxLayout(parent);
        l->setContentsMargins(0, 0, 0, 0);
    }
    parent->layout()->addWidget(page);
    page->ReportData = FdmPenCalcs.get();
    page->FedReports = FdmFedReports.get();
    page->ScenarioEditor = FfrmScenarios;
    page->PrintCfg = FPrintCfg.get();
    page->ConfigureMenus();
    page->LoadSettings();
    page->OnCalcValueChanged = [this](TfrmDBCalcBaseFrame* aPage) { CalcValueChanged(aPage); };
    page->OnRequestCalcPage = [this](TfrmDBCalcBaseFrame* aSender, TDBCalcFrameClass aClass) {
        return RequestCalcPage(aSender, aClass);
    };
    page->OnEditAnnuityProduct = [this](QObject*, int aActID) {
        if (OnEditAnnuityProduct)
            OnEditAnnuityProduct(this, aActID);
    };
    page->OnEditEmployer = [this](QObject*, int aEmployerID) {
        if (OnEditEmployerFile)
            OnEditEmployerFile(this, aEmployerID);
    };
    page->SetWorkingWith(FWorkingWith);
    page->LoadData();
    page->SetConfigured(true);
    FCalcPages.Add(page);
    return page;
}

QListWidgetItem* TframeFederalCalcs::SelectedLink() const { return FLinks->currentItem(); }

void TframeFederalCalcs::LinkChanged()
{
    if (FUpdatingLinks == 0 && GetIsActivePage())
        ShowCalcPage(true);
}

void TframeFederalCalcs::ShowCalcPage(bool aUpdateAll)
{
    if (FLinks->count() == 0)
        return;
    QListWidgetItem* item = SelectedLink();
    if (!item || item->isHidden()) {
        for (int i = 0; i < FLinks->count(); ++i)
            if (!FLinks->item(i)->isHidden()) {
                ++FUpdatingLinks;
                FLinks->setCurrentItem(FLinks->item(i));
                --FUpdatingLinks;
                item = FLinks->item(i);
                break;
            }
        if (!item || item->isHidden())
            return;
    }
    FLastPageUpdated = FLinks->row(item);
    TfrmDBCalcBaseFrame* page = GetCalcPageByCaption(item->text());
    if (!page)
        return;
    page->Display();
    if (FfrmScenarios)
        FfrmScenarios->SetActiveCalcPage(page->PageClass());
    if (FActiveCalculator && FActiveCalculator != page) {
        FActiveCalculator->DeactivatePage();
        FActiveCalculator->setVisible(false);
    }
    FActiveCalculator = page;
    FNoPage->setVisible(false);
    page->setVisible(true);
    page->SetWorkingWith(FWorkingWith);
    if (aUpdateAll)
        UpdateControls();
    if (page->Dirty())
        page->UpdateDisplay(pasDisplay);
    page->Display();
    DoViewChange(this);
}

void TframeFederalCalcs::ShowFirstAvailablePage()
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        if (FCalcPages.Items(i)->PageClass()->ShowPage(FWorkingWith, pasDisplay, RetireCalcs())) {
            SelectCalcPageLink(FCalcPages.Items(i)->PageClass()->PageDisplayName());
            return;
        }
    for (int i = 0; i < DBCalcFormClasses().Count(); ++i) {
        TDBCalcFrameClass c = DBCalcFormClasses().Items(i);
        if (c->PageVisible && c->ShowPage(FWorkingWith, pasDisplay, RetireCalcs())) {
            SelectCalcPageLink(c->PageDisplayName());
            return;
        }
    }
}

void TframeFederalCalcs::SelectCalcPageLink(const QString& aPageName)
{
    for (int i = 0; i < FLinks->count(); ++i)
        if (FLinks->item(i)->text().compare(aPageName, Qt::CaseInsensitive) == 0) {
            FLinks->setCurrentItem(FLinks->item(i));
            return;
        }
}

void TframeFederalCalcs::SetWorkingWith(TClientSpouse aValue)
{
    if (aValue != FWorkingWith) {
        FWorkingWith = aValue;
        if (FActiveCalculator)
            FActiveCalculator->SetWorkingWith(aValue);
    }
    FbtnClient->setChecked(FWorkingWith == csClient);
    FbtnSpouse->setChecked(FWorkingWith == csSpouse);
}

void TframeFederalCalcs::UpdateControls()
{
    if (Loading())
        return;
    TWaitCursor wait;
    AfterShow();
    FCalcPages.DirtyPages();
    if (FWorkingWith == csSpouse && !RetireCalcs().HasSpouse())
        SetWorkingWith(csClient);
    if (!FActiveCalculator || FLinks->currentRow() != FLastPageUpdated)
        ShowCalcPage(false);
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SetWorkingWith(FWorkingWith);
    ++FUpdatingLinks;
    for (int i = 0; i < FLinks->count(); ++i) {
        TDBCalcFrameClass c = ClassOfItem(FLinks->item(i));
        FLinks->item(i)->setHidden(!c || !c->ShowPage(FWorkingWith, pasDisplay, RetireCalcs()));
    }
    --FUpdatingLinks;
    if (QListWidgetItem* item = SelectedLink(); !item || item->isHidden()) {
        ShowFirstAvailablePage();
        if (SelectedLink() && !SelectedLink()->isHidden() && !GetIsActivePage())
            ShowCalcPage(false);
    }
    const bool spouse = RetireCalcs().HasSpouse();
    FShowValuesFor->setVisible(spouse);
    if (spouse) {
        FbtnClient->setText(GetPersonCaption(csClient));
        FbtnSpouse->setText(GetPersonCaption(csSpouse));
        FbtnClient->setChecked(FWorkingWith == csClient);
        FbtnSpouse->setChecked(FWorkingWith == csSpouse);
    }
    UpdateMarketHit();
    if (FActiveCalculator) {
        FActiveCalculator->SetWorkingWith(FWorkingWith);
        if (FActiveCalculator->Dirty())
            FActiveCalculator->UpdateDisplay(pasDisplay);
        if (FfrmScenarios)
            FfrmScenarios->UpdateActiveAnalysisControls(FActiveCalculator->GetConfigurableControls(true));
        if (spouse) {
            FbtnClient->setEnabled(FActiveCalculator->GetAllowCS());
            FbtnSpouse->setEnabled(FActiveCalculator->GetAllowCS());
        }
    }
    FNoPage->setVisible(!FActiveCalculator);
    UpdateScenarioCalcPages();
}

void TframeFederalCalcs::UpdateScenarioCalcPages()
{
    if (!FfrmScenarios)
        return;
    std::vector<TDBCalcFrameClass> classes;
    for (int i = 0; i < FLinks->count(); ++i)
        if (!FLinks->item(i)->isHidden())
            if (TDBCalcFrameClass c = ClassOfItem(FLinks->item(i)))
                classes.push_back(c);
    FfrmScenarios->UpdateCalcPages(classes);
}

void TframeFederalCalcs::UpdateMarketHit()
{
    TRetireCalcSettings& s = RetireCalcs().Settings();
    const bool visible = PensionConfig().MarketHitAllowed && (!FHeader->isHidden() || s.MarketHitActive());
    FHeader->setVisible(visible);
    if (!visible)
        return;
    BeginLoad();
    {
        QSignalBlocker block(FchkMarketHit);
        FchkMarketHit->setChecked(s.MarketHitActive());
    }
    QString text;
    RetireCalcs().ActMgr().GetMarketHitDescrip(QStringLiteral("No Market Hit Event Occurs"), text);
    FchkMarketHit->setText(text.isEmpty() ? QStringLiteral("No Market Hit Event Occurs") : text);
    EndLoad();
    QTimer::singleShot(0, this, [this] { FHeader->setFixedHeight(FHeader->sizeHint().height()); });
}

void TframeFederalCalcs::MarketHitClicked(bool aRemove)
{
    if (Loading())
        return;
    if (aRemove) {
        FHeader->setVisible(false);
        QSignalBlocker block(FchkMarketHit);
        FchkMarketHit->setChecked(false);
    }
    RetireCalcs().Settings().SetMarketHitActive(FchkMarketHit->isChecked());
    DoDataChanged(false);
    UpdateControls();
}

void TframeFederalCalcs::ScenarioChanged(bool aDataChanged)
{
    FCalcPages.DirtyPages();
    if (FfrmGAQuickToolPage)
        FfrmGAQuickToolPage->UpdateActiveQuickTool();
    if (aDataChanged)
        DoDataChanged(false);
    if (FActiveCalculator) {
        if (FActiveCalculator->PageClass()->ShowPage(FWorkingWith, pasDisplay, RetireCalcs()))
            FActiveCalculator->UpdateDisplay(pasDisplay);
        else
            ShowFirstAvailablePage();
    }
}

void TframeFederalCalcs::RefreshResults(bool aRedraw)
{
    FCalcPages.DirtyPages();
    if (aRedraw && FActiveCalculator)
        FActiveCalculator->UpdateDisplay(pasDisplay);
}

void TframeFederalCalcs::CalcValueChanged(TfrmDBCalcBaseFrame*)
{
    TWaitCursor wait;
    // A page's own change must not bring the stored scenarios back over it.
    const bool allowLoad = FAllowLoadScenario;
    FAllowLoadScenario = false;
    if (FfrmScenarios)
        FfrmScenarios->UpdateDisplayValues();
    FCalcPages.DirtyPages();
    UpdateMarketHit();
    DoDataChanged(false);
    if (FActiveCalculator)
        FActiveCalculator->UpdateDisplay(pasDisplay);
    FAllowLoadScenario = allowLoad;
}

TfrmDBCalcBaseFrame* TframeFederalCalcs::RequestCalcPage(TfrmDBCalcBaseFrame*, TDBCalcFrameClass aClass)
{
    if (!aClass)
        return nullptr;
    const bool shows = aClass->ShowPage(csClient, pasDisplay, RetireCalcs()) ||
                       (RetireCalcs().HasSpouse() && aClass->ShowPage(csSpouse, pasDisplay, RetireCalcs()));
    if (!shows)
        return nullptr;
    if (TfrmDBCalcBaseFrame* page = FCalcPages.GetByClass(aClass))
        return page;
    return GetCalcPageByCaption(aClass->PageDisplayName());
}

void TframeFederalCalcs::LoadData()
{
    TframeBaseAdvPension::LoadData();
    if (!FAllowLoadScenario)
        return;
    BeginLoad();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->LoadData();
    EndLoad();
}

void TframeFederalCalcs::SaveData()
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SaveData();
    FQuickDataChanged = false;
    if (FfrmScenarios && PenData())
        FfrmScenarios->SaveData(PenData()->Settings(), true);
}

bool TframeFederalCalcs::GetDataChanged() const
{
    return TframeBaseAdvPension::GetDataChanged() || FCalcPages.DataChanged() || FQuickDataChanged ||
           (FfrmScenarios && FfrmScenarios->DataHasChanged());
}

void TframeFederalCalcs::AssignCalcValues()
{
    RetireCalcs().Settings().AddSavingsFreq = PensionConfig().AddSavingsFreq;
}

void TframeFederalCalcs::SaveSettings()
{
    FCalcPages.SaveSettings();
    if (!FLinksLoaded)
        return;
    // The links' order as the adviser left it, then the pages go.
    QStringList order;
    for (int i = 0; i < FLinks->count(); ++i)
        order << FLinks->item(i)->data(Qt::UserRole).toString();
    PensionConfig().GAPageOrder = order;
    ClearCalcPages();
}

void TframeFederalCalcs::SetupChanged(TSetupChangedDataSet aDataChanged)
{
    if (GetIsActivePage()) {
        RetireCalcs().Invalidate();
        ScenarioChanged(false);
    }
    if (FfrmScenarios && aDataChanged.Contains(scdRetirePayoutMethods))
        FfrmScenarios->UpdateRetirePayoutMethods();
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SetupDataChanged(aDataChanged);
}

void TframeFederalCalcs::EmployerFileChanged(int aEmployerID)
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->EmployerFileChanged(aEmployerID);
}

void TframeFederalCalcs::SkinChanged()
{
    for (int i = 0; i < FCalcPages.Count(); ++i)
        FCalcPages.Items(i)->SkinChanged();
}

bool TframeFederalCalcs::GetCalcsExpanded() const { return FLeft->isHidden(); }

void TframeFederalCalcs::SetCalcsExpanded(bool aValue) { FLeft->setVisible(!aValue); }

void TframeFederalCalcs::SpecialExpenseIDChanged(int aOldID, int aNewID)
{
    if (FfrmScenarios)
        FfrmScenarios->SpecialExpenseIDChanged(aOldID, aNewID);
}

void TframeFederalCalcs::SavingsActIDChanged(int aOldID, int aNewID)
{
    if (FfrmScenarios)
        FfrmScenarios->SavingsActIDChanged(aOldID, aNewID);
}
