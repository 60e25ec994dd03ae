#include "ui/framework/ZARQSidePanels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

TZARQSidePanel::TZARQSidePanel(const QString& aName, const QString& aCaption, QWidget* aParent) : QFrame(aParent)
{
    setObjectName(aName);
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    auto* header = new QHBoxLayout;
    FCaption = new QLabel(aCaption, this);
    QFont bold = FCaption->font();
    bold.setBold(true);
    FCaption->setFont(bold);
    FPin = new QToolButton(this);
    FPin->setObjectName(QStringLiteral("btnPin"));
    FPin->setCheckable(true);
    FPin->setAutoRaise(true);
    FPin->setText(QStringLiteral("Auto Hide"));
    FPin->setToolTip(QStringLiteral("Auto Hide"));
    FClose = new QToolButton(this);
    FClose->setObjectName(QStringLiteral("btnClose"));
    FClose->setAutoRaise(true);
    FClose->setText(QStringLiteral("×"));
    FClose->setToolTip(QStringLiteral("Hide"));
    header->addWidget(FCaption, 1);
    header->addWidget(FPin);
    header->addWidget(FClose);
    layout->addLayout(header);
    FContent = new QWidget(this);
    layout->addWidget(FContent, 1);
    connect(FPin, &QToolButton::clicked, this, [this] {
        if (OnPinClicked)
            OnPinClicked();
    });
    connect(FClose, &QToolButton::clicked, this, [this] {
        if (OnCloseClicked)
            OnCloseClicked();
    });
}

QString TZARQSidePanel::Caption() const { return FCaption->text(); }

void TZARQSidePanel::leaveEvent(QEvent* aEvent)
{
    QFrame::leaveEvent(aEvent);
    if (OnMouseLeft)
        OnMouseLeft();
}

TZARQSidePanels::TZARQSidePanels(QWidget* aParent) : QWidget(aParent)
{
    FLayout = new QHBoxLayout(this);
    FLayout->setContentsMargins(0, 0, 0, 0);
    FLayout->setSpacing(2);
    FClient = new QWidget(this);
    FClient->setObjectName(QStringLiteral("SidePanelsClient"));
    FDocked = new QWidget(this);
    FDockedLayout = new QVBoxLayout(FDocked);
    FDockedLayout->setContentsMargins(0, 0, 0, 0);
    FStrip = new QWidget(this);
    FStripLayout = new QVBoxLayout(FStrip);
    FStripLayout->setContentsMargins(0, 0, 0, 0);
    FStripLayout->addStretch(1);
    FLayout->addWidget(FClient, 1);
    FLayout->addWidget(FDocked);
    FLayout->addWidget(FStrip);
    Relayout();
}

TZARQSidePanel* TZARQSidePanels::AddPanel(const QString& aName, const QString& aCaption)
{
    auto* panel = new TZARQSidePanel(aName, aCaption, this);
    panel->setMinimumWidth(200);
    auto* tab = new QToolButton(FStrip);
    tab->setObjectName(QStringLiteral("tab") + aName);
    tab->setText(aCaption);
    tab->setCheckable(true);
    FStripLayout->insertWidget(FStripLayout->count() - 1, tab);
    FPanels.push_back({panel, tab, true, false});
    panel->OnPinClicked = [this, panel] { SetPanelAutoHide(panel, !PanelAutoHide(panel)); };
    // The x puts the panel away behind its tab: the tab stays to bring it back.
    panel->OnCloseClicked = [this, panel] {
        if (TEntry* e = EntryOf(panel)) {
            e->AutoHide = true;
            if (FSlidOut == panel)
                FSlidOut = nullptr;
            Relayout();
        }
    };
    // Leaving the panel slides it back in a moment later, unless the mouse came back.
    panel->OnMouseLeft = [this, panel] {
        QTimer::singleShot(300, this, [this, panel] {
            if (FSlidOut == panel && !panel->underMouse())
                SlideIn();
        });
    };
    connect(tab, &QToolButton::clicked, this, [this, panel] {
        if (FSlidOut == panel)
            SlideIn();
        else
            SlideOut(panel);
    });
    Relayout();
    return panel;
}

TZARQSidePanel* TZARQSidePanels::PanelByName(const QString& aName) const
{
    for (const TEntry& e : FPanels)
        if (e.Panel->Name() == aName)
            return e.Panel;
    return nullptr;
}

TZARQSidePanels::TEntry* TZARQSidePanels::EntryOf(const TZARQSidePanel* aPanel)
{
    for (TEntry& e : FPanels)
        if (e.Panel == aPanel)
            return &e;
    return nullptr;
}

const TZARQSidePanels::TEntry* TZARQSidePanels::EntryOf(const TZARQSidePanel* aPanel) const
{
    return const_cast<TZARQSidePanels*>(this)->EntryOf(aPanel);
}

bool TZARQSidePanels::PanelVisible(const TZARQSidePanel* aPanel) const
{
    const TEntry* e = EntryOf(aPanel);
    return e && e->Visible;
}

void TZARQSidePanels::SetPanelVisible(TZARQSidePanel* aPanel, bool aValue)
{
    if (TEntry* e = EntryOf(aPanel)) {
        e->Visible = aValue;
        if (!aValue && FSlidOut == aPanel)
            FSlidOut = nullptr;
        Relayout();
    }
}

bool TZARQSidePanels::PanelAutoHide(const TZARQSidePanel* aPanel) const
{
    const TEntry* e = EntryOf(aPanel);
    return e && e->AutoHide;
}

void TZARQSidePanels::SetPanelAutoHide(TZARQSidePanel* aPanel, bool aValue)
{
    if (TEntry* e = EntryOf(aPanel)) {
        e->AutoHide = aValue;
        if (FSlidOut == aPanel)
            FSlidOut = nullptr;
        Relayout();
    }
}

bool TZARQSidePanels::PanelSlidOut(const TZARQSidePanel* aPanel) const { return aPanel && FSlidOut == aPanel; }

QToolButton* TZARQSidePanels::TabOf(const TZARQSidePanel* aPanel) const
{
    const TEntry* e = EntryOf(aPanel);
    return e ? e->Tab : nullptr;
}

void TZARQSidePanels::SlideOut(TZARQSidePanel* aPanel)
{
    const TEntry* e = EntryOf(aPanel);
    if (!e || !e->Visible || !e->AutoHide)
        return;
    if (aPanel->OnActivated)
        aPanel->OnActivated();
    FSlidOut = aPanel;
    Relayout();
}

void TZARQSidePanels::SlideIn()
{
    if (!FSlidOut)
        return;
    FSlidOut = nullptr;
    Relayout();
}

void TZARQSidePanels::Relayout()
{
    bool anyDocked = false;
    bool anyTab = false;
    for (TEntry& e : FPanels) {
        const bool docked = e.Visible && !e.AutoHide;
        if (docked) {
            if (e.Panel->parentWidget() != FDocked)
                e.Panel->setParent(FDocked);
            FDockedLayout->addWidget(e.Panel);
        } else {
            FDockedLayout->removeWidget(e.Panel);
            if (e.Panel->parentWidget() != this)
                e.Panel->setParent(this);
        }
        e.Panel->PinButton()->setChecked(e.AutoHide);
        e.Panel->setVisible(docked || (e.Panel == FSlidOut));
        e.Tab->setVisible(e.Visible && e.AutoHide);
        e.Tab->setChecked(e.Panel == FSlidOut);
        anyDocked = anyDocked || docked;
        anyTab = anyTab || (e.Visible && e.AutoHide);
    }
    FDocked->setVisible(anyDocked);
    FStrip->setVisible(anyTab);
    PlaceSlidOut();
}

void TZARQSidePanels::PlaceSlidOut()
{
    if (!FSlidOut)
        return;
    const int stripWidth = FStrip->isVisible() ? FStrip->sizeHint().width() + FLayout->spacing() : 0;
    const int w = std::min(std::max(FSlidOut->minimumWidth(), FSlidOut->sizeHint().width()), width());
    FSlidOut->setGeometry(width() - stripWidth - w, 0, w, height());
    FSlidOut->raise();
}

void TZARQSidePanels::resizeEvent(QResizeEvent* aEvent)
{
    QWidget::resizeEvent(aEvent);
    PlaceSlidOut();
}
