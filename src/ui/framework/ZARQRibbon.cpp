#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdlib>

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

QString RibbonTwoLineText(const QString& aText)
{
    // A caption of several words breaks at the space nearest its middle.
    if (aText.contains(QLatin1Char('\n')))
        return aText;
    int best = -1;
    for (int i = 0; i < aText.size(); ++i)
        if (aText[i] == QLatin1Char(' ') && (best < 0 || std::abs(i - int(aText.size()) / 2) < std::abs(best - int(aText.size()) / 2)))
            best = i;
    if (best <= 0)
        return aText;
    QString text = aText;
    text[best] = QLatin1Char('\n');
    return text;
}

QToolButton* TZARQRibbonGroup::AddAction(QAction* aAction, bool aLarge)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(aAction);
    button->setAutoRaise(true);
    button->setToolButtonStyle(aLarge ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
    const int size = fontMetrics().height() * (aLarge ? 2 : 1);
    button->setIconSize(QSize(size, size));
    // A caption shows whole: a large button's on two lines, and no button is
    // squeezed below the size its caption needs.
    const auto showCaption = [button, aAction, aLarge] {
        QString text = aAction->iconText();
        text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
        button->setText(aLarge ? RibbonTwoLineText(text) : text);
        button->setMinimumSize(button->sizeHint());
    };
    showCaption();
    connect(aAction, &QAction::changed, button, showCaption);
    if (aLarge) {
        FButtons->addWidget(button, 0, Qt::AlignTop);
        FColumn = nullptr;
        return button;
    }
    // Small buttons stack three to a column.
    if (!FColumn || FColumn->count() >= 3) {
        FColumn = new QVBoxLayout;
        FColumn->setSpacing(0);
        FColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        FButtons->addLayout(FColumn);
    }
    FColumn->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

void TZARQRibbonGroup::Clear()
{
    for (QToolButton* b : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        delete b;
    while (QLayoutItem* item = FButtons->takeAt(0))
        delete item;
    FColumn = nullptr;
}

int TZARQRibbonGroup::ButtonCount() const
{
    return int(findChildren<QToolButton*>(Qt::FindDirectChildrenOnly).size());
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
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // On a narrow screen the groups scroll sideways: they are never squeezed
    // into cut captions, and the ribbon never makes the window wider than the screen.
    auto* scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("RibbonTabScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* content = new QWidget(scroll);
    content->setObjectName(QStringLiteral("RibbonTabContent"));
    auto* layout = new QHBoxLayout(content);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);
    layout->addStretch();
    scroll->setWidget(content);
    pageLayout->addWidget(scroll);
    addTab(page, aCaption);
    return page;
}

QWidget* TZARQRibbon::TabContent(QWidget* aTab)
{
    return aTab ? aTab->findChild<QWidget*>(QStringLiteral("RibbonTabContent")) : nullptr;
}

QSize TZARQRibbon::sizeHint() const
{
    // As high as the tallest page's groups plus a scroll bar.
    QSize s = QTabWidget::sizeHint();
    int content = 0;
    for (int i = 0; i < count(); ++i)
        if (QWidget* c = TabContent(widget(i)))
            content = std::max(content, c->sizeHint().height());
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    s.setHeight(std::max(s.height(), tabBar()->sizeHint().height() + content + bar + 4));
    return s;
}

QSize TZARQRibbon::minimumSizeHint() const
{
    return {tabBar()->minimumSizeHint().width(), sizeHint().height()};
}

TZARQRibbonGroup* TZARQRibbon::AddGroup(const QString& aTab, const QString& aCaption)
{
    QWidget* page = TabContent(Tab(aTab));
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
