#pragma once

#include "platform/report/PageArchive.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QScrollArea;
class QTreeWidget;

// The screen preview of a generated report: the outline of its reports as
// bookmarks and page thumbnails beside the page, moving between pages and
// zooming.
class TReportPreview : public QWidget
{
public:
    explicit TReportPreview(QWidget* aParent = nullptr);
    void SetArchive(TPageArchive aArchive);
    const TPageArchive& Archive() const { return FArchive; }
    int PageCount() const { return FArchive.PageCount(); }
    int CurrentPage() const { return FPage; }   // from 1; 0 without pages
    void ShowPage(int aPage);
    void NextPage() { ShowPage(FPage + 1); }
    void PriorPage() { ShowPage(FPage - 1); }
    // Screen pixels an inch of paper; held to 24..400.
    void SetZoom(double aDotsPerInch);
    double Zoom() const { return FZoom; }
    // While on, each page is zoomed to the width of the view (zooming in or
    // out turns it off).
    void SetFitWidth(bool aValue);
    bool FitWidth() const { return FFitWidth; }
    int ThumbnailCount() const;
    // The outline shows while it is wanted and the report has bookmarks.
    void SetOutlineVisible(bool aVisible);
    bool OutlineShown() const;
    QTreeWidget* Outline() const { return FOutline; }

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    void Render();
    void FillOutline();

    TPageArchive FArchive;
    int FPage = 0;
    double FZoom = 96;
    bool FOutlineWanted = true;
    QTreeWidget* FOutline = nullptr;
    bool FFitWidth = false;
    QListWidget* FThumbnails = nullptr;
    QScrollArea* FScroll = nullptr;
    QLabel* FPageView = nullptr;
    QLabel* FStatus = nullptr;
};
