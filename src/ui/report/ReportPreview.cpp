#include "ui/report/ReportPreview.h"

#include "platform/report/ReportDevices.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

TReportPreview::TReportPreview(QWidget* aParent) : QWidget(aParent)
{
    FThumbnails = new QListWidget(this);
    FThumbnails->setViewMode(QListView::IconMode);
    FThumbnails->setFlow(QListView::TopToBottom);
    FThumbnails->setWrapping(false);
    FThumbnails->setIconSize(QSize(120, 155));
    FThumbnails->setFixedWidth(160);
    FThumbnails->setMovement(QListView::Static);
    FPageView = new QLabel(this);
    FPageView->setAlignment(Qt::AlignCenter);
    FScroll = new QScrollArea(this);
    FScroll->setWidget(FPageView);
    FScroll->setWidgetResizable(false);
    FScroll->setAlignment(Qt::AlignCenter);
    FScroll->installEventFilter(this);
    FStatus = new QLabel(this);
    auto* prior = new QPushButton(QStringLiteral("Previous Page"), this);
    auto* next = new QPushButton(QStringLiteral("Next Page"), this);
    auto* zoomIn = new QPushButton(QStringLiteral("Zoom In"), this);
    auto* zoomOut = new QPushButton(QStringLiteral("Zoom Out"), this);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{prior, next, zoomOut, zoomIn})
        buttons->addWidget(w);
    buttons->addStretch();
    buttons->addWidget(FStatus);
    FOutline = new QTreeWidget(this);
    FOutline->setHeaderHidden(true);
    FOutline->setColumnCount(1);
    FOutline->setFixedWidth(160);
    FOutline->setVisible(false);
    auto* side = new QVBoxLayout;
    side->addWidget(FOutline, 1);
    side->addWidget(FThumbnails, 2);
    auto* body = new QHBoxLayout;
    body->addLayout(side);
    body->addWidget(FScroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(body, 1);
    connect(prior, &QPushButton::clicked, this, [this] { PriorPage(); });
    connect(next, &QPushButton::clicked, this, [this] { NextPage(); });
    auto* fitWidth = new QPushButton(QStringLiteral("Fit Width"), this);
    buttons->insertWidget(4, fitWidth);
    connect(zoomIn, &QPushButton::clicked, this, [this] { FFitWidth = false; SetZoom(FZoom * 1.25); });
    connect(zoomOut, &QPushButton::clicked, this, [this] { FFitWidth = false; SetZoom(FZoom / 1.25); });
    connect(fitWidth, &QPushButton::clicked, this, [this] { SetFitWidth(true); });
    connect(FOutline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int) {
        if (const int page = aItem ? aItem->data(0, Qt::UserRole).toInt() : 0; page > 0)
            ShowPage(page);
    });
    connect(FThumbnails, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (aRow >= 0)
            ShowPage(aRow + 1);
    });
}

void TReportPreview::SetArchive(TPageArchive aArchive)
{
    FArchive = std::move(aArchive);
    FThumbnails->clear();
    for (int i = 0; i < FArchive.PageCount(); ++i) {
        const QImage thumb = ReportDevices::RenderThumbnail(FArchive.Pages.at(i), 120);
        FThumbnails->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1)));
    }
    FillOutline();
    FPage = 0;
    ShowPage(1);
}

void TReportPreview::FillOutline()
{
    FOutline->clear();
    if (!FArchive.Outline.isEmpty()) {
        auto* root = new QTreeWidgetItem(FOutline, {QStringLiteral("Report")});
        root->setData(0, Qt::UserRole, 1);
        for (const TOutlineNode& node : FArchive.Outline) {
            auto* item = new QTreeWidgetItem(root, {node.Caption});
            item->setData(0, Qt::UserRole, node.Page);
            item->setToolTip(0, QStringLiteral("Page %1").arg(node.Page));
        }
        root->setExpanded(true);
    }
    FOutline->setVisible(FOutlineWanted && !FArchive.Outline.isEmpty());
}

void TReportPreview::SetOutlineVisible(bool aVisible)
{
    FOutlineWanted = aVisible;
    FOutline->setVisible(FOutlineWanted && !FArchive.Outline.isEmpty());
}

bool TReportPreview::OutlineShown() const
{
    return !FOutline->isHidden();
}

void TReportPreview::ShowPage(int aPage)
{
    if (FArchive.PageCount() == 0) {
        FPage = 0;
        FPageView->clear();
        FStatus->setText(QStringLiteral("No pages"));
        return;
    }
    aPage = std::clamp(aPage, 1, FArchive.PageCount());
    const bool changed = aPage != FPage;
    FPage = aPage;
    if (changed && FThumbnails->currentRow() != FPage - 1)
        FThumbnails->setCurrentRow(FPage - 1);
    Render();
}

void TReportPreview::SetZoom(double aDotsPerInch)
{
    FZoom = std::clamp(aDotsPerInch, 24.0, 400.0);
    Render();
}

void TReportPreview::SetFitWidth(bool aValue)
{
    FFitWidth = aValue;
    Render();
}

bool TReportPreview::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The page area's own size: the preview's arrives before its children's.
    if (aWatched == FScroll && aEvent->type() == QEvent::Resize && FFitWidth)
        Render();
    return QWidget::eventFilter(aWatched, aEvent);
}

int TReportPreview::ThumbnailCount() const
{
    return FThumbnails->count();
}

void TReportPreview::Render()
{
    if (FPage < 1)
        return;
    if (FFitWidth) {
        // The page's width fills the view less room for a vertical scroll bar.
        const double inches = FArchive.Pages.at(FPage - 1).PaperSize.width();
        // Room for a vertical scroll bar whether shown or not, so that showing
        // it does not change the zoom again.
        const int room = FScroll->width() - 2 * FScroll->frameWidth() - FScroll->verticalScrollBar()->sizeHint().width() - 4;
        if (inches > 0 && room > 0)
            FZoom = std::clamp(room / inches, 24.0, 400.0);
    }
    const QImage page = ReportDevices::RenderPage(FArchive.Pages.at(FPage - 1), FZoom);
    FPageView->setPixmap(QPixmap::fromImage(page));
    FPageView->resize(page.size());
    FStatus->setText(QStringLiteral("Page %1 of %2").arg(FPage).arg(FArchive.PageCount()));
}
