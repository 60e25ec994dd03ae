#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TZARQRibbonGroup::TZARQRibbonGroup(const QString& aCaption, QWidget* aParent) : QWidget(aParent), FCaption(aCaption)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setSpacing(2);
    FButtons = new QHBoxLayout;
    FButtons->setSpacing(2);
    layout->addLayout(FButtons, 1);
    auto* caption = new QLabel(aCaption, this);
    caption->setObjectName(QStringLiteral("RibbonGroupCaption"));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setForegroundRole(QPalette::PlaceholderText);
    layout->addWidget(caption);
}

QToolButton* TZARQRibbonGroup::AddAction(QAction* aAction, bool aLarge)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(aAction);
    button->setAutoRaise(true);
    button->setToolButtonStyle(aLarge ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    const int size = fontMetrics().height() * (aLarge ? 2 : 1);
    button->setIconSize(QSize(size, size));
    FButtons->addWidget(button, 0, Qt::AlignTop);
    return button;
}

int TZARQRibbonGroup::ButtonCount() const
{
    return FButtons->count();
}

TZARQRibbon::TZARQRibbon(QWidget* aParent) : QTabWidget(aParent)
{
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QWidget* TZARQRibbon::Tab(const QString& aCaption)
{
    for (int i = 0; i < count(); ++i)
        if (tabText(i) == aCaption)
            return widget(i);
    auto* page = new QWidget(this);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addStretch();
    addTab(page, aCaption);
    return page;
}

TZARQRibbonGroup* TZARQRibbon::AddGroup(const QString& aTab, const QString& aCaption)
{
    QWidget* page = Tab(aTab);
    auto* layout = static_cast<QHBoxLayout*>(page->layout());
    auto* group = new TZARQRibbonGroup(aCaption, page);
    const int at = layout->count() - 1; // before the stretch
    if (at > 0) {
        auto* line = new QFrame(page);
        line->setFrameShape(QFrame::VLine);
        line->setFrameShadow(QFrame::Sunken);
        layout->insertWidget(at, line);
    }
    layout->insertWidget(layout->count() - 1, group);
    group->findChild<QLabel*>(QStringLiteral("RibbonGroupCaption"))->setVisible(FShowTabGroups);
    return group;
}

void TZARQRibbon::SetShowTabGroups(bool aValue)
{
    FShowTabGroups = aValue;
    for (auto* caption : findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption")))
        caption->setVisible(aValue);
}
