#include "ui/report/ReportPreview.h"

#include "platform/report/ReportDevices.h"

#include <QActionGroup>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidget>

#include <algorithm>
#include <cmath>

namespace {

constexpr double PreviewMinZoom = 10;
constexpr double PreviewMaxZoom = 500;
constexpr qsizetype PreviewMaxViews = 50;

QToolButton* PreviewButton(QWidget* aParent, const QString& aText)
{
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

} // namespace

const QList<int>& TReportPreview::ZoomLevels()
{
    static const QList<int> levels{10, 25, 50, 75, 100, 125, 150, 200, 400, 500};
    return levels;
}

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

    // Navigation: the menu, the page buttons and the page number.
    FNavigationMenu = new QMenu(this);
    FFirstItem = FNavigationMenu->addAction(QStringLiteral("&First Page"), this, [this] { FirstPage(); });
    FPriorItem = FNavigationMenu->addAction(QStringLiteral("&Previous Page"), this, [this] { PriorPage(); });
    FNextItem = FNavigationMenu->addAction(QStringLiteral("&Next Page"), this, [this] { NextPage(); });
    FLastItem = FNavigationMenu->addAction(QStringLiteral("&Last Page"), this, [this] { LastPage(); });
    FNavigationMenu->addSeparator();
    FPriorViewItem = FNavigationMenu->addAction(QStringLiteral("P&revious View"), this, [this] { PriorView(); });
    FNextViewItem = FNavigationMenu->addAction(QStringLiteral("Next &View"), this, [this] { NextView(); });
    FNavigationButton = PreviewButton(this, QStringLiteral("Navigate"));
    FNavigationButton->setMenu(FNavigationMenu);
    FNavigationButton->setPopupMode(QToolButton::InstantPopup);
    auto* prior = PreviewButton(this, QStringLiteral("Previous Page"));
    auto* next = PreviewButton(this, QStringLiteral("Next Page"));
    connect(prior, &QToolButton::clicked, this, [this] { PriorPage(); });
    connect(next, &QToolButton::clicked, this, [this] { NextPage(); });
    FPageNumber = new QSpinBox(this);
    FPageNumber->setRange(0, 0);
    FPageNumber->setKeyboardTracking(false);
    FPageNumber->setAccelerated(true);
    connect(FPageNumber, &QSpinBox::valueChanged, this, [this](int aPage) {
        if (aPage > 0)
            ShowPage(aPage);
    });
    FPageTotal = new QLabel(this);

    // Zoom: out, in and the menu of levels, actual size, whole page and page width.
    FZoomMenu = new QMenu(this);
    auto* levels = new QActionGroup(FZoomMenu);
    for (int level : ZoomLevels()) {
        QAction* a = FZoomMenu->addAction(QStringLiteral("%1%").arg(level), this, [this, level] { SetZoom(level); });
        a->setCheckable(true);
        a->setData(level);
        levels->addAction(a);
        FZoomItems.append(a);
    }
    FZoomMenu->addSeparator();
    FZoomMenu->addAction(QStringLiteral("&Actual Size"), this, [this] { SetZoom(100); });
    FWholePageItem = FZoomMenu->addAction(QStringLiteral("&Zoom to Page Level"), this, [this] { SetWholePage(true); });
    FFitWidthItem = FZoomMenu->addAction(QStringLiteral("&Fit Width"), this, [this] { SetFitWidth(true); });
    for (QAction* a : {FWholePageItem, FFitWidthItem}) {
        a->setCheckable(true);
        levels->addAction(a);
    }
    auto* zoomOut = PreviewButton(this, QStringLiteral("Zoom Out"));
    auto* zoomIn = PreviewButton(this, QStringLiteral("Zoom In"));
    connect(zoomIn, &QToolButton::clicked, this, [this] { ZoomIn(); });
    connect(zoomOut, &QToolButton::clicked, this, [this] { ZoomOut(); });
    FZoomButton = PreviewButton(this, QStringLiteral("100%"));
    FZoomButton->setObjectName(QStringLiteral("btnZoom"));
    FZoomButton->setMenu(FZoomMenu);
    FZoomButton->setPopupMode(QToolButton::InstantPopup);
    FZoomButton->setMinimumWidth(72);

    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{FNavigationButton, prior, next, new QLabel(QStringLiteral("Page"), this),
                                                      FPageNumber, FPageTotal})
        buttons->addWidget(w);
    buttons->addSpacing(16);
    for (QWidget* w : std::initializer_list<QWidget*>{zoomOut, zoomIn, FZoomButton})
        buttons->addWidget(w);
    buttons->addStretch();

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
    connect(FOutline, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* aItem, int) {
        if (const int page = aItem ? aItem->data(0, Qt::UserRole).toInt() : 0; page > 0)
            ShowPage(page);
    });
    connect(FThumbnails, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (aRow >= 0)
            ShowPage(aRow + 1);
    });
    UpdateControls();
}

void TReportPreview::SetArchive(TPageArchive aArchive)
{
    FArchive = std::move(aArchive);
    {
        const QSignalBlocker block(FThumbnails);
        FThumbnails->clear();
        for (int i = 0; i < FArchive.PageCount(); ++i) {
            const QImage thumb = ReportDevices::RenderThumbnail(FArchive.Pages.at(i), 120);
            FThumbnails->addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(thumb)), QString::number(i + 1)));
        }
    }
    FillOutline();
    // A new report starts its views afresh.
    FViews.clear();
    FViewAt = -1;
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
        UpdateControls();
        return;
    }
    aPage = std::clamp(aPage, 1, FArchive.PageCount());
    const bool changed = aPage != FPage;
    FPage = aPage;
    if (changed && FThumbnails->currentRow() != FPage - 1) {
        const QSignalBlocker block(FThumbnails);
        FThumbnails->setCurrentRow(FPage - 1);
    }
    Render();
    RecordView();
}

void TReportPreview::SetMode(TZoomMode aMode, double aZoom)
{
    FMode = aMode;
    FZoom = std::clamp(aZoom, PreviewMinZoom, PreviewMaxZoom);
    Render();
    RecordView();
}

void TReportPreview::SetZoom(double aPercent)
{
    SetMode(TZoomMode::Percent, aPercent);
}

void TReportPreview::ZoomIn()
{
    const QList<int>& levels = ZoomLevels();
    const auto above = std::find_if(levels.begin(), levels.end(), [this](int aLevel) { return aLevel > FZoom + 0.5; });
    SetZoom(above == levels.end() ? PreviewMaxZoom : *above);
}

void TReportPreview::ZoomOut()
{
    const QList<int>& levels = ZoomLevels();
    const auto below = std::find_if(levels.rbegin(), levels.rend(), [this](int aLevel) { return aLevel < FZoom - 0.5; });
    SetZoom(below == levels.rend() ? PreviewMinZoom : *below);
}

void TReportPreview::SetFitWidth(bool aValue)
{
    SetMode(aValue ? TZoomMode::FitWidth : TZoomMode::Percent, FZoom);
}

void TReportPreview::SetWholePage(bool aValue)
{
    SetMode(aValue ? TZoomMode::WholePage : TZoomMode::Percent, FZoom);
}

double TReportPreview::ScreenDotsPerInch() const
{
    const int dpi = logicalDpiX();
    return dpi > 0 ? dpi : 96;
}

double TReportPreview::DotsPerInch() const
{
    return FZoom / 100.0 * ScreenDotsPerInch();
}

void TReportPreview::RecordView()
{
    if (FApplyingView || FPage < 1)
        return;
    const TView now{FPage, FMode, FZoom};
    if (FViewAt >= 0) {
        const TView& shown = FViews.at(FViewAt);
        // A fitted page changes its zoom with the view's size: the same view.
        if (shown.Page == now.Page && shown.Mode == now.Mode && (now.Mode != TZoomMode::Percent || shown.Zoom == now.Zoom))
            return;
    }
    FViews.resize(FViewAt + 1);
    FViews.append(now);
    if (FViews.size() > PreviewMaxViews)
        FViews.removeFirst();
    FViewAt = FViews.size() - 1;
    UpdateControls();
}

void TReportPreview::ApplyView(const TView& aView)
{
    FApplyingView = true;
    FMode = aView.Mode;
    FZoom = aView.Zoom;
    FPage = 0;
    ShowPage(aView.Page);
    FApplyingView = false;
    UpdateControls();
}

void TReportPreview::PriorView()
{
    if (HasPriorView())
        ApplyView(FViews.at(--FViewAt));
}

void TReportPreview::NextView()
{
    if (HasNextView())
        ApplyView(FViews.at(++FViewAt));
}

bool TReportPreview::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    // The page area's own size: the preview's arrives before its children's.
    if (aWatched == FScroll && aEvent->type() == QEvent::Resize && FMode != TZoomMode::Percent)
        Render();
    return QWidget::eventFilter(aWatched, aEvent);
}

int TReportPreview::ThumbnailCount() const
{
    return FThumbnails->count();
}

void TReportPreview::UpdateControls()
{
    const int pages = FArchive.PageCount();
    {
        const QSignalBlocker block(FPageNumber);
        FPageNumber->setRange(pages > 0 ? 1 : 0, pages);
        FPageNumber->setValue(FPage);
    }
    FPageNumber->setEnabled(pages > 1);
    FPageTotal->setText(pages > 0 ? QStringLiteral("of %1").arg(pages) : QStringLiteral("No pages"));
    FFirstItem->setEnabled(FPage > 1);
    FPriorItem->setEnabled(FPage > 1);
    FNextItem->setEnabled(FPage < pages);
    FLastItem->setEnabled(FPage < pages);
    FPriorViewItem->setEnabled(HasPriorView());
    FNextViewItem->setEnabled(HasNextView());
    FZoomButton->setText(QStringLiteral("%1%").arg(std::lround(FZoom)));
    FFitWidthItem->setChecked(FMode == TZoomMode::FitWidth);
    FWholePageItem->setChecked(FMode == TZoomMode::WholePage);
    for (QAction* a : FZoomItems)
        a->setChecked(FMode == TZoomMode::Percent && std::abs(a->data().toInt() - FZoom) < 0.5);
}

void TReportPreview::Render()
{
    if (FPage < 1) {
        UpdateControls();
        return;
    }
    const QSizeF paper = FArchive.Pages.at(FPage - 1).PaperSize;
    if (FMode != TZoomMode::Percent && paper.width() > 0 && paper.height() > 0) {
        // Room for a vertical scroll bar whether shown or not, so that showing
        // it does not change the zoom again.
        const int roomWide = FScroll->width() - 2 * FScroll->frameWidth() - FScroll->verticalScrollBar()->sizeHint().width() - 4;
        const int roomHigh = FScroll->height() - 2 * FScroll->frameWidth() - 4;
        double dpi = roomWide / paper.width();
        if (FMode == TZoomMode::WholePage)
            dpi = std::min(dpi, roomHigh / paper.height());
        if (roomWide > 0 && roomHigh > 0)
            FZoom = std::clamp(dpi / ScreenDotsPerInch() * 100.0, PreviewMinZoom, PreviewMaxZoom);
    }
    const QImage page = ReportDevices::RenderPage(FArchive.Pages.at(FPage - 1), DotsPerInch());
    FPageView->setPixmap(QPixmap::fromImage(page));
    FPageView->resize(page.size());
    UpdateControls();
}
