#pragma once

// The quick access toolbar above the ribbon: links to ribbon commands the
// adviser picked (a ribbon button's context menu adds one), each shown or
// hidden from the bar's own menu, kept per adviser in the settings text,
// section "QuickAccessToolbar".

#include <QObject>
#include <QPointer>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;
class TMemIniFile;

class TMasterQuickAccess : public QObject
{
    Q_OBJECT
public:
    // aFindItem answers the ribbon command of a component name, or null;
    // aRibbon is watched for the context menu of its buttons.
    TMasterQuickAccess(QWidget* aParent, QWidget* aRibbon, std::function<QAction*(const QString& aName)> aFindItem);

    QToolBar* Bar() const { return FBar; }

    void AddLink(QAction* aItem, bool aVisible = true);
    void RemoveLink(int aIndex);
    void ClearLinks();
    int LinkCount() const { return static_cast<int>(FLinks.size()); }
    QAction* LinkItem(int aIndex) const;
    bool LinkVisible(int aIndex) const;
    void SetLinkVisible(int aIndex, bool aVisible);
    bool HasLink(const QAction* aItem) const;

    // The toolbar follows the "Show Quick Access Toolbar" setting.
    void SetShown(bool aShown);
    bool Shown() const { return FShown; }
    // Written only while the bar is shown; links whose item is gone are skipped at loading.
    void SaveQuickAccessToolbar(TMemIniFile& aINIFile) const;
    void LoadQuickAccessToolbar(const TMemIniFile& aINIFile, bool aShown);

    // The menu a ribbon button's context menu shows (tests drive it).
    QMenu* ItemMenu(QAction* aItem, QWidget* aParent);

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    struct TLink
    {
        QPointer<QAction> Item;
        bool Visible = true;
    };
    void RebuildBar();
    void FillCustomizeMenu();

    QToolBar* FBar;
    QWidget* FRibbon;
    QToolButton* FCustomize;
    QAction* FCustomizeAction;  // the bar's one action holding FCustomize
    QMenu* FCustomizeMenu;
    std::function<QAction*(const QString&)> FFindItem;
    std::vector<TLink> FLinks;
    bool FShown = false;
};
