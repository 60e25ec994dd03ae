#include "calculators/socialsecurity/SSBaseForm.h"

#include "ui/framework/ZARQSidePanels.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/MemIniFile.h"
#include "model/socialsecurity/SSPersons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

void TfrmBaseSSClasses::Add(TSSPageClass aClass)
{
    FItems.push_back(aClass);
    std::stable_sort(FItems.begin(), FItems.end(), [](TSSPageClass a, TSSPageClass b) { return a->PageOrder < b->PageOrder; });
}

TSSPageClass TfrmBaseSSClasses::GetByPageName(const QString& aPageName, const TSocialSecurityData& aData) const
{
    for (TSSPageClass c : FItems)
        if (c->PageTitle(aData).compare(aPageName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

TfrmBaseSSClasses& SSPageClasses()
{
    static TfrmBaseSSClasses classes;
    return classes;
}

void RegisterSSPageClass(TSSPageClass aClass)
{
    TfrmBaseSSClasses& classes = SSPageClasses();
    for (int i = 0; i < classes.Count(); ++i)
        if (classes.Items(i) == aClass)
            return;
    classes.Add(aClass);
}

TfrmBaseSS* TBaseSSForms::GetByClass(TSSPageClass aClass) const
{
    for (const auto& p : FItems)
        if (p->PageClass() == aClass)
            return p.get();
    return nullptr;
}

TSSSidePanel::TSSSidePanel(TZARQSidePanel* aDock) : QWidget(aDock->Content()), FDock(aDock)
{
    setObjectName(aDock->objectName() + QStringLiteral("Content"));
    auto* holder = new QVBoxLayout(aDock->Content());
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(this);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    // A panel taller than the page scrolls rather than squeezing its rows.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(scroll);
    FContent = new QVBoxLayout(inner);
    FContent->setContentsMargins(0, 0, 0, 0);
    FContent->setAlignment(Qt::AlignTop);
    scroll->setWidget(inner);
    v->addWidget(scroll, 1);
}

TfrmBaseSS::TfrmBaseSS(TSSPageClass aClass, QWidget* aOwner, const TSSPageContext& aContext)
    : TZARQBaseForm(aOwner, Qt::Widget), FContext(aContext), FCalcs(aContext.Calcs), FData(aContext.Data),
      FConfig(Config().Get<TSetupSocialSecurity>(QStringLiteral("Social Security Timing"))), FClass(aClass)
{
    setWindowFlags(Qt::Widget);
    setObjectName(aClass ? aClass->ClassName : QStringLiteral("TfrmBaseSS"));
    FRow = new QHBoxLayout(this);
    FRow->setContentsMargins(0, 0, 0, 0);
    FMain = new QWidget(this);
    FMain->setObjectName(QStringLiteral("dpnlMain"));
    FRow->addWidget(FMain, 1);
}

TfrmBaseSS::~TfrmBaseSS() { SaveDockPanelSettings(); }

void TfrmBaseSS::DoDataChanged()
{
    if (OnDataChanged)
        OnDataChanged(this);
}

void TfrmBaseSS::DoSavedScenariosChanged()
{
    if (OnSavedScenariosChanged)
        OnSavedScenariosChanged(this);
}

QString TfrmBaseSS::AxisTitle(TBottomAxisType aType, const TSocialSecurityData& aData)
{
    switch (aType) {
    case batAges: {
        QString title = QStringLiteral("%1's Age").arg(aData.Client().FirstName());
        if (aData.IncludeSpouse())
            title = QStringLiteral("%1/%2's Age").arg(title, aData.Spouse().FirstName());
        return title;
    }
    case batCalendarYear: return QStringLiteral("Calendar Year");
    }
    return QStringLiteral("Unknown Axis Type");
}

QString TfrmBaseSS::GetAxisTitle(TBottomAxisType aType) const { return AxisTitle(aType, *FData); }

QString TfrmBaseSS::PanelSection(const QString& aPanelName) const { return objectName() + QLatin1Char('_') + aPanelName; }

TSSSidePanel* TfrmBaseSS::CreateDockPanel(const QString& aName, const QString& aCaption)
{
    if (!FSidePanels) {
        // The page's own controls go into the panels' client area.
        FSidePanels = new TZARQSidePanels(this);
        FSidePanels->setObjectName(QStringLiteral("dstMain"));
        FRow->removeWidget(FMain);
        FRow->addWidget(FSidePanels, 1);
        auto* client = new QVBoxLayout(FSidePanels->Client());
        client->setContentsMargins(0, 0, 0, 0);
        FMain->setParent(FSidePanels->Client());
        client->addWidget(FMain);
    }
    auto* panel = new TSSSidePanel(FSidePanels->AddPanel(aName, aCaption));
    FPanels.push_back(panel);
    return panel;
}

void TfrmBaseSS::SetDockPanelVisible(TSSSidePanel* aPanel, bool aValue)
{
    if (FSidePanels && aPanel)
        FSidePanels->SetPanelVisible(aPanel->Dock(), aValue);
}

bool TfrmBaseSS::DockPanelVisible(const TSSSidePanel* aPanel) const
{
    return FSidePanels && aPanel && FSidePanels->PanelVisible(aPanel->Dock());
}

void TfrmBaseSS::LoadDockPanelSettings()
{
    if (!UsesDockSite() || !FSidePanels)
        return;
    const TMemIniFile& ini = Config().INIFile();
    for (TSSSidePanel* p : FPanels) {
        const QString section = PanelSection(p->Dock()->objectName());
        FSidePanels->SetPanelVisible(p->Dock(), ini.ReadBool(section, QStringLiteral("Visible"), FSidePanels->PanelVisible(p->Dock())));
        FSidePanels->SetPanelAutoHide(p->Dock(), ini.ReadBool(section, QStringLiteral("AutoHide"), FSidePanels->PanelAutoHide(p->Dock())));
    }
}

void TfrmBaseSS::SaveDockPanelSettings()
{
    // Called from the destructor too, where UsesDockSite no longer reaches the page's answer: a page with panels has a dock site.
    if (!FSidePanels || FSettingsSaved || !FPageAlreadyShown)
        return;
    FSettingsSaved = true;
    TMemIniFile& ini = Config().INIFile();
    for (TSSSidePanel* p : FPanels) {
        const QString section = PanelSection(p->Dock()->objectName());
        ini.WriteBool(section, QStringLiteral("Visible"), FSidePanels->PanelVisible(p->Dock()));
        ini.WriteBool(section, QStringLiteral("AutoHide"), FSidePanels->PanelAutoHide(p->Dock()));
    }
}

void TfrmBaseSS::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (!FPageAlreadyShown && UsesDockSite())
        LoadDockPanelSettings();
    FPageAlreadyShown = true;
}
