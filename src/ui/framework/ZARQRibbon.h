#pragma once

// The ribbon: tabs of tool-button groups, each button an action (text under
// its icon, large or small), with key tips shown as tool tips.

#include <QTabWidget>

#include <climits>
#include <vector>

class QAction;
class QHBoxLayout;
class QToolButton;
class QVBoxLayout;

// A caption broken at the space nearest its middle (large ribbon buttons).
QString RibbonTwoLineText(const QString& aText);

class TZARQRibbonGroup : public QWidget
{
    Q_OBJECT
public:
    TZARQRibbonGroup(const QString& aCaption, QWidget* aParent = nullptr);
    // aShortText, when given, makes a large button one that turns small
    // (showing that text) when the ribbon is short of room.
    QToolButton* AddAction(QAction* aAction, bool aLarge = true, const QString& aShortText = QString());
    QString Caption() const { return FCaption; }
    // A small button beside the group's caption (its own settings, say).
    QToolButton* AddCaptionButton(QAction* aAction);
    // A control (a chooser, an edit) stacked like a small button, after the buttons.
    void AddWidget(QWidget* aWidget);
    int ButtonCount() const;
    // Removes every button.
    void Clear();
    // How many of the large buttons that can turn small stay large.
    void SetLargeLimit(int aLimit);
    int LargeLimit() const { return FLargeLimit; }
    int ShrinkableCount() const;

private:
    struct TEntry
    {
        QToolButton* Button;
        QAction* Action;
        bool Large;
        bool Shrinkable;
        QString ShortText;
    };
    void Relayout();
    void ClearLayout();
    void ShowCaption(const TEntry& aEntry, bool aLarge);

    QString FCaption;
    QHBoxLayout* FButtons;
    QVBoxLayout* FColumn = nullptr; // the column small buttons are stacking in
    std::vector<TEntry> FEntries;
    std::vector<QWidget*> FWidgets;
    int FLargeLimit = INT_MAX;
};

class TZARQRibbon : public QTabWidget
{
    Q_OBJECT
public:
    explicit TZARQRibbon(QWidget* aParent = nullptr);
    // The tab of that caption, created when missing.
    QWidget* Tab(const QString& aCaption);
    // The widget inside a tab that holds its groups (they scroll sideways).
    static QWidget* TabContent(QWidget* aTab);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    TZARQRibbonGroup* AddGroup(const QString& aTab, const QString& aCaption);
    // Whether group captions are shown under the groups.
    void SetShowTabGroups(bool aValue);
    bool ShowTabGroups() const { return FShowTabGroups; }
    // A minimised ribbon shows its tabs alone, without their groups.
    void SetMinimized(bool aValue);
    bool Minimized() const { return FMinimized; }
    // The ribbon style's ordinal (2007 ... 2019): the two oldest draw their
    // tabs framed, the later ones flat.
    void SetRibbonStyle(int aStyle);
    int RibbonStyle() const { return FRibbonStyle; }
    // Turns large buttons small, the last first, until every tab fits across.
    void FitGroups();

signals:
    // The adviser restored a minimised ribbon by picking a tab.
    void MinimizedChanged(bool aMinimized);

protected:
    void resizeEvent(QResizeEvent* aEvent) override;
    void showEvent(QShowEvent* aEvent) override;

private:
    bool FShowTabGroups = true;
    bool FFitting = false;
    bool FMinimized = false;
    int FRibbonStyle = 5;
};
