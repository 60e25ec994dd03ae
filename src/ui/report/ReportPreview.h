#pragma once

#include "platform/report/PageArchive.h"

#include <QList>
#include <QWidget>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QScrollArea;
class QSpinBox;
class QToolButton;
class QTreeWidget;

// The screen preview of a generated report: the outline of its reports as
// bookmarks and page thumbnails beside the page, moving between pages (and
// back to earlier views) and zooming.
class TReportPreview : public QWidget
{
public:
    // The zoom menu's levels, in percent of the paper's actual size.
    static const QList<int>& ZoomLevels();

    explicit TReportPreview(QWidget* aParent = nullptr);
    void SetArchive(TPageArchive aArchive);
    const TPageArchive& Archive() const { return FArchive; }
    int PageCount() const { return FArchive.PageCount(); }
    int CurrentPage() const { return FPage; }   // from 1; 0 without pages
    void ShowPage(int aPage);
    void NextPage() { ShowPage(FPage + 1); }
    void PriorPage() { ShowPage(FPage - 1); }
    void FirstPage() { ShowPage(1); }
    void LastPage() { ShowPage(PageCount()); }
    // Back to the page and zoom shown before the last move, and forward again.
    void PriorView();
    void NextView();
    bool HasPriorView() const { return FViewAt > 0; }
    bool HasNextView() const { return FViewAt + 1 < FViews.size(); }

    // Percent of the paper's actual size on the screen, held to 10..500.
    void SetZoom(double aPercent);
    double Zoom() const { return FZoom; }
    // The next level of the zoom menu above or below the zoom.
    void ZoomIn();
    void ZoomOut();
    // Screen pixels an inch of paper takes at the zoom.
    double DotsPerInch() const;
    // While on, each page is zoomed to the width of the view (a chosen zoom
    // turns it off).
    void SetFitWidth(bool aValue);
    bool FitWidth() const { return FMode == TZoomMode::FitWidth; }
    // While on, each page is zoomed to show whole.
    void SetWholePage(bool aValue);
    bool WholePage() const { return FMode == TZoomMode::WholePage; }

    int ThumbnailCount() const;
    // The outline shows while it is wanted and the report has bookmarks.
    void SetOutlineVisible(bool aVisible);
    bool OutlineShown() const;
    QTreeWidget* Outline() const { return FOutline; }
    QMenu* ZoomMenu() const { return FZoomMenu; }
    QMenu* NavigationMenu() const { return FNavigationMenu; }
    QToolButton* ZoomButton() const { return FZoomButton; }
    QSpinBox* PageNumber() const { return FPageNumber; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    enum class TZoomMode { Percent, FitWidth, WholePage };
    struct TView
    {
        int Page = 0;
        TZoomMode Mode = TZoomMode::Percent;
        double Zoom = 100;
        bool operator==(const TView&) const = default;
    };
    void SetMode(TZoomMode aMode, double aZoom);
    void Render();
    void FillOutline();
    void RecordView();
    void ApplyView(const TView& aView);
    void UpdateControls();
    double ScreenDotsPerInch() const;

    TPageArchive FArchive;
    int FPage = 0;
    double FZoom = 100;
    TZoomMode FMode = TZoomMode::Percent;
    QList<TView> FViews;
    qsizetype FViewAt = -1;
    bool FApplyingView = false;
    bool FOutlineWanted = true;
    QTreeWidget* FOutline = nullptr;
    QListWidget* FThumbnails = nullptr;
    QScrollArea* FScroll = nullptr;
    QLabel* FPageView = nullptr;
    QSpinBox* FPageNumber = nullptr;
    QLabel* FPageTotal = nullptr;
    QToolButton* FZoomButton = nullptr;
    QToolButton* FNavigationButton = nullptr;
    QMenu* FZoomMenu = nullptr;
    QMenu* FNavigationMenu = nullptr;
    QList<QAction*> FZoomItems;
    QAction* FFitWidthItem = nullptr;
    QAction* FWholePageItem = nullptr;
    QAction* FFirstItem = nullptr;
    QAction* FPriorItem = nullptr;
    QAction* FNextItem = nullptr;
    QAction* FLastItem = nullptr;
    QAction* FPriorViewItem = nullptr;
    QAction* FNextViewItem = nullptr;
};
