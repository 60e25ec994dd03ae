#include "ui/framework/ZARQBackstageView.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <QStackedWidget>

TZARQBackstageView::TZARQBackstageView(QWidget* aParent) : QWidget(aParent)
{
    auto* layout = new QHBoxLayout(this);
    FTabs = new QListWidget(this);
    FTabs->setFrameShape(QFrame::NoFrame);
    FTabs->setBackgroundRole(QPalette::Highlight);
    FTabs->setForegroundRole(QPalette::HighlightedText);
    FTabs->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    FTabs->setFixedWidth(fontMetrics().averageCharWidth() * 22);
    FPages = new QStackedWidget(this);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(FTabs, 1);
    FButtons = new QVBoxLayout;
    column->addLayout(FButtons);
    layout->addLayout(column);
    layout->addWidget(FPages, 1);
    connect(FTabs, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (aRow >= 0) {
            FPages->setCurrentIndex(aRow);
            emit PageChanged(aRow);
        }
    });
}

int TZARQBackstageView::AddPage(const QString& aCaption, QWidget* aPage)
{
    FTabs->addItem(aCaption);
    const int index = FPages->addWidget(aPage);
    if (FTabs->currentRow() < 0)
        FTabs->setCurrentRow(0);
    return index;
}

void TZARQBackstageView::SetCurrentPage(int aIndex) { FTabs->setCurrentRow(aIndex); }
int TZARQBackstageView::CurrentPage() const { return FPages->currentIndex(); }
int TZARQBackstageView::PageCount() const { return FPages->count(); }
QWidget* TZARQBackstageView::Page(int aIndex) const { return FPages->widget(aIndex); }

QPushButton* TZARQBackstageView::AddButton(const QString& aCaption)
{
    auto* button = new QPushButton(aCaption, this);
    button->setFlat(true);
    FButtons->addWidget(button);
    return button;
}

int TZARQBackstageView::ReservePage(const QString& aCaption)
{
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("ReservedPage"));
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    return AddPage(aCaption, holder);
}

int TZARQBackstageView::FillPage(const QString& aCaption, QWidget* aPage)
{
    for (int i = 0; i < FTabs->count(); ++i) {
        QWidget* holder = FPages->widget(i);
        if (FTabs->item(i)->text() == aCaption && holder->objectName() == QLatin1String("ReservedPage") && holder->layout()->isEmpty()) {
            holder->layout()->addWidget(aPage);
            return i;
        }
    }
    return AddPage(aCaption, aPage);
}

// Escape leaves the view from wherever the focus is in it, or in the window
// around it (the ribbon, whose File tab opened it, keeps the focus a click
// gives it). The key is taken as it passes up from the focused widget, once
// nothing below has used it (an open editor still closes first), and before a
// window docked in a tab would close itself on it and leave its tab blank.
// Watching the key itself, not a shortcut, also works while the desktop names
// no active window.
void TZARQBackstageView::showEvent(QShowEvent* aEvent)
{
    QWidget::showEvent(aEvent);
    qApp->installEventFilter(this);
}

void TZARQBackstageView::hideEvent(QHideEvent* aEvent)
{
    qApp->removeEventFilter(this);
    QWidget::hideEvent(aEvent);
}

bool TZARQBackstageView::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aEvent->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(aEvent)->matches(QKeySequence::Cancel)) {
        auto* widget = qobject_cast<QWidget*>(aWatched);
        const bool docked = widget && qobject_cast<QDialog*>(widget) && !widget->isWindow() && isAncestorOf(widget);
        if (widget == this || (widget && widget == window()) || docked) {
            emit CloseRequested();
            return true;
        }
    }
    return QWidget::eventFilter(aWatched, aEvent);
}
