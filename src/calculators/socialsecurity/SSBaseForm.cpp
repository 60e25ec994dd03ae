#include "calculators/socialsecurity/SSBaseForm.h"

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

TSSSidePanel::TSSSidePanel(const QString& aName, const QString& aCaption, QWidget* aParent) : QWidget(aParent)
{
    setObjectName(aName);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(4, 4, 4, 4);
    auto* head = new QHBoxLayout;
    auto* caption = new QLabel(aCaption, this);
    QFont f = caption->font();
    f.setBold(true);
    caption->setFont(f);
    auto* hide = new QToolButton(this);
    hide->setObjectName(QStringLiteral("btnHide"));
    hide->setText(QStringLiteral("×"));
    hide->setAutoRaise(true);
    hide->setToolTip(QStringLiteral("Hide"));
    connect(hide, &QToolButton::clicked, this, &QWidget::hide);
    head->addWidget(caption, 1);
    head->addWidget(hide);
    v->addLayout(head);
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
    if (!FPanelColumn) {
        FPanelColumn = new QWidget(this);
        FPanelColumn->setObjectName(QStringLiteral("dstMain"));
        auto* v = new QVBoxLayout(FPanelColumn);
        v->setContentsMargins(0, 0, 0, 0);
        FRow->addWidget(FPanelColumn);
    }
    auto* panel = new TSSSidePanel(aName, aCaption, FPanelColumn);
    static_cast<QVBoxLayout*>(FPanelColumn->layout())->addWidget(panel);
    FPanels.push_back(panel);
    return panel;
}

void TfrmBaseSS::LoadDockPanelSettings()
{
    if (!UsesDockSite())
        return;
    const TMemIniFile& ini = Config().INIFile();
    for (TSSSidePanel* p : FPanels) {
        const QString section = PanelSection(p->objectName());
        p->setVisible(ini.ReadBool(section, QStringLiteral("Visible"), !p->isHidden()));
        p->AutoHide = ini.ReadBool(section, QStringLiteral("AutoHide"), p->AutoHide);
    }
}

void TfrmBaseSS::SaveDockPanelSettings()
{
    if (!UsesDockSite() || FSettingsSaved || !FPageAlreadyShown)
        return;
    FSettingsSaved = true;
    TMemIniFile& ini = Config().INIFile();
    for (TSSSidePanel* p : FPanels) {
        const QString section = PanelSection(p->objectName());
        ini.WriteBool(section, QStringLiteral("Visible"), !p->isHidden());
        ini.WriteBool(section, QStringLiteral("AutoHide"), p->AutoHide);
    }
}

void TfrmBaseSS::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    if (!FPageAlreadyShown && UsesDockSite())
        LoadDockPanelSettings();
    FPageAlreadyShown = true;
}
