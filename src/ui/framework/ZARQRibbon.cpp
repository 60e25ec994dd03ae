#include "ui/framework/ZARQRibbon.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <QResizeEvent>
#include <QShowEvent>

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

QToolButton* TZARQRibbonGroup::AddCaptionButton(QAction* aAction)
{
    auto* button = new QToolButton(this);
    button->setObjectName(QStringLiteral("RibbonGroupCaptionButton"));
    button->setDefaultAction(aAction);
    button->setAutoRaise(true);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    const int side = fontMetrics().height();
    button->setIconSize(QSize(side * 2 / 3, side * 2 / 3));
    auto* column = static_cast<QVBoxLayout*>(layout());
    auto* caption = findChild<QLabel*>(QStringLiteral("RibbonGroupCaption"), Qt::FindDirectChildrenOnly);
    auto* row = new QHBoxLayout;
    row->setSpacing(2);
    row->addWidget(caption, 1);
    row->addWidget(button, 0, Qt::AlignBottom);
    column->addLayout(row);
    return button;
}

void TZARQRibbonGroup::AddWidget(QWidget* aWidget)
{
    aWidget->setParent(this);
    FWidgets.push_back(aWidget);
    Relayout();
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

QToolButton* TZARQRibbonGroup::AddAction(QAction* aAction, bool aLarge, const QString& aShortText)
{
    auto* button = new QToolButton(this);
    button->setDefaultAction(aAction);
    button->setAutoRaise(true);
    FEntries.push_back({button, aAction, aLarge, aLarge && !aShortText.isEmpty(), aShortText});
    connect(aAction, &QAction::changed, button, [this, button] {
        for (const TEntry& e : FEntries)
            if (e.Button == button)
                ShowCaption(e, button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon);
    });
    Relayout();
    return button;
}

void TZARQRibbonGroup::ShowCaption(const TEntry& aEntry, bool aLarge)
{
    // A caption shows whole: a large button's on two lines, and no button is
    // squeezed below the size its caption needs.
    // The command's own caption, its "..." included, unless an icon text of its own was given.
    QString caption = aEntry.Action->text();
    QString plain = caption;
    plain.remove(QLatin1String("..."));
    plain.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    if (aEntry.Action->iconText() != plain.trimmed())
        caption = aEntry.Action->iconText();
    QString text = aLarge || !aEntry.Shrinkable ? caption : aEntry.ShortText;
    text.replace(QLatin1String("&&"), QLatin1String("\x01")).remove(QLatin1Char('&')).replace(QLatin1Char('\x01'), QLatin1Char('&'));
    aEntry.Button->setText(aLarge ? RibbonTwoLineText(text) : text);
    aEntry.Button->setMinimumSize(0, 0);
    aEntry.Button->setMinimumSize(aEntry.Button->sizeHint());
}

void TZARQRibbonGroup::ClearLayout()
{
    while (QLayoutItem* item = FButtons->takeAt(0)) {
        if (QLayout* column = item->layout())
            while (QLayoutItem* inner = column->takeAt(0))
                delete inner;
        delete item;
    }
    FColumn = nullptr;
}

void TZARQRibbonGroup::Relayout()
{
    ClearLayout();
    int large = 0;
    for (const TEntry& e : FEntries) {
        const bool isLarge = e.Large && (!e.Shrinkable || large++ < FLargeLimit);
        e.Button->setToolButtonStyle(isLarge ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonTextBesideIcon);
        const int size = fontMetrics().height() * (isLarge ? 2 : 1);
        e.Button->setIconSize(QSize(size, size));
        ShowCaption(e, isLarge);
        if (isLarge) {
            FButtons->addWidget(e.Button, 0, Qt::AlignTop);
            FColumn = nullptr;
            continue;
        }
        // Small buttons stack three to a column.
        if (!FColumn || FColumn->count() >= 3) {
            FColumn = new QVBoxLayout;
            FColumn->setSpacing(0);
            FColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            FButtons->addLayout(FColumn);
        }
        FColumn->addWidget(e.Button, 0, Qt::AlignLeft);
    }
    for (QWidget* w : FWidgets) {
        if (!FColumn || FColumn->count() >= 3) {
            FColumn = new QVBoxLayout;
            FColumn->setSpacing(0);
            FColumn->setAlignment(Qt::AlignTop | Qt::AlignLeft);
            FButtons->addLayout(FColumn);
        }
        FColumn->addWidget(w, 0, Qt::AlignLeft);
    }
}

void TZARQRibbonGroup::SetLargeLimit(int aLimit)
{
    if (aLimit == FLargeLimit)
        return;
    FLargeLimit = aLimit;
    Relayout();
}

int TZARQRibbonGroup::ShrinkableCount() const
{
    return int(std::count_if(FEntries.begin(), FEntries.end(), [](const TEntry& e) { return e.Shrinkable; }));
}

void TZARQRibbonGroup::Clear()
{
    ClearLayout();
    for (const TEntry& e : FEntries)
        delete e.Button;
    FEntries.clear();
    Relayout();
}

int TZARQRibbonGroup::ButtonCount() const
{
    return int(FEntries.size());
}

TZARQRibbon::TZARQRibbon(QWidget* aParent) : QTabWidget(aParent)
{
    setDocumentMode(true);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // A minimised ribbon comes back when the adviser picks a tab: its
    // groups, the command to minimise it included, are out of reach else.
    connect(tabBar(), &QTabBar::tabBarClicked, this, [this] {
        if (FMinimized) {
            SetMinimized(false);
            emit MinimizedChanged(false);
        }
    });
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
    if (FMinimized)
        return {QTabWidget::sizeHint().width(), tabBar()->sizeHint().height()};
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

void TZARQRibbon::resizeEvent(QResizeEvent* aEvent)
{
    QTabWidget::resizeEvent(aEvent);
    FitGroups();
}

void TZARQRibbon::showEvent(QShowEvent* aEvent)
{
    QTabWidget::showEvent(aEvent);
    FitGroups();
}

void TZARQRibbon::FitGroups()
{
    // Fitted to the width it is shown at; a hidden ribbon has none yet.
    if (FFitting || !isVisible())
        return;
    FFitting = true;
    const int room = width() - 4;
    for (int i = 0; i < count(); ++i) {
        QWidget* content = TabContent(widget(i));
        if (!content)
            continue;
        const auto groups = content->findChildren<TZARQRibbonGroup*>(Qt::FindDirectChildrenOnly);
        for (TZARQRibbonGroup* g : groups)
            g->SetLargeLimit(INT_MAX);
        const auto needed = [content] {
            content->layout()->invalidate();
            return content->layout()->sizeHint().width();
        };
        for (int k = int(groups.size()) - 1; k >= 0 && needed() > room; --k) {
            TZARQRibbonGroup* g = groups[k];
            for (int limit = g->ShrinkableCount() - 1; limit >= 0 && needed() > room; --limit)
                g->SetLargeLimit(limit);
        }
    }
    FFitting = false;
}

void TZARQRibbon::SetMinimized(bool aValue)
{
    if (FMinimized == aValue)
        return;
    FMinimized = aValue;
    if (auto* pages = findChild<QStackedWidget*>(QStringLiteral("qt_tabwidget_stackedwidget"), Qt::FindDirectChildrenOnly))
        pages->setVisible(!aValue);
    setMaximumHeight(aValue ? tabBar()->sizeHint().height() : QWIDGETSIZE_MAX);
    updateGeometry();
}

void TZARQRibbon::SetRibbonStyle(int aStyle)
{
    FRibbonStyle = aStyle;
    setDocumentMode(aStyle > 1);
}

void TZARQRibbon::SetShowTabGroups(bool aValue)
{
    FShowTabGroups = aValue;
    for (auto* caption : findChildren<QLabel*>(QStringLiteral("RibbonGroupCaption")))
        caption->setVisible(aValue);
}
