#pragma once

// The back-stage view: a column of page captions on the left, the chosen
// page on the right (recent clients, options, about...).

#include <QWidget>

class QListWidget;
class QPushButton;
class QVBoxLayout;
class QStackedWidget;

class TZARQBackstageView : public QWidget
{
    Q_OBJECT
public:
    explicit TZARQBackstageView(QWidget* aParent = nullptr);
    // The view takes over aPage; answers its index.
    int AddPage(const QString& aCaption, QWidget* aPage);
    void SetCurrentPage(int aIndex);
    int CurrentPage() const;
    int PageCount() const;
    QWidget* Page(int aIndex) const;
    // A page kept empty, in its place among the tabs, for a widget that comes later.
    int ReservePage(const QString& aCaption);
    // Puts aPage into the reserved page of that caption, or adds it at the end.
    int FillPage(const QString& aCaption, QWidget* aPage);
    QListWidget* Tabs() const { return FTabs; }
    // A command button below the page captions ("Exit").
    QPushButton* AddButton(const QString& aCaption);

    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

signals:
    void PageChanged(int aIndex);
    // Escape anywhere in the view or the window around it: leave it, as the File tab does.
    void CloseRequested();

protected:
    void showEvent(QShowEvent* aEvent) override;
    void hideEvent(QHideEvent* aEvent) override;

private:
    QListWidget* FTabs;
    QStackedWidget* FPages;
    QVBoxLayout* FButtons;
};
