#pragma once

// The ribbon: tabs of tool-button groups, each button an action (text under
// its icon, large or small), with key tips shown as tool tips.

#include <QTabWidget>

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
    QToolButton* AddAction(QAction* aAction, bool aLarge = true);
    QString Caption() const { return FCaption; }
    int ButtonCount() const;
    // Removes every button.
    void Clear();

private:
    QString FCaption;
    QHBoxLayout* FButtons;
    QVBoxLayout* FColumn = nullptr; // the column small buttons are stacking in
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

private:
    bool FShowTabGroups = true;
};
