#include "ui/framework/ZARQBackstageView.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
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
    // Escape leaves the view from wherever the focus is in it. Taken here, it
    // never reaches a window docked in a tab, which would close itself and
    // leave its tab blank; an open editor's own Escape still comes first.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, &TZARQBackstageView::CloseRequested);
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
