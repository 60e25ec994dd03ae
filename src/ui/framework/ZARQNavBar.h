#pragma once

// A navigation bar of collapsible groups, each a caption over one content
// widget. The user drags a group by its caption to another position; groups
// marked fixed cannot be dragged and keep their place. The order is read
// back through Group(i).

#include <QFrame>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QToolButton;
class QVBoxLayout;

class TZARQNavBarGroup : public QFrame
{
    Q_OBJECT
public:
    TZARQNavBarGroup(const QString& aCaption, QWidget* aContent, bool aDraggable, QWidget* aParent);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString& aCaption);
    bool Expanded() const { return FExpanded; }
    void SetExpanded(bool aValue);
    bool Draggable() const { return FDraggable; }
    void SetShowCaption(bool aValue);
    QWidget* Content() const { return FContent; }
    QToolButton* Header() const { return FHeader; }
    void* Tag = nullptr;

private:
    QString FCaption;
    QWidget* FContent;
    QToolButton* FHeader;
    bool FDraggable;
    bool FExpanded = false;
};

// Explorer view: any number of groups open at once. Pane view: only the
// active group is open; opening another closes it.
enum TNavBarView { nbvExplorerBar, nbvNavigationPane };

class TZARQNavBar : public QFrame
{
    Q_OBJECT
public:
    explicit TZARQNavBar(QWidget* aParent = nullptr);

    TNavBarView View() const { return FView; }
    void SetView(TNavBarView aValue);

    TZARQNavBarGroup* AddGroup(const QString& aCaption, QWidget* aContent, bool aDraggable = true);
    void Clear();
    int GroupCount() const { return static_cast<int>(FGroups.size()); }
    // In the order shown, from the top.
    TZARQNavBarGroup* Group(int aIndex) const { return FGroups.at(static_cast<std::size_t>(aIndex)); }
    int IndexOfGroup(const TZARQNavBarGroup* aGroup) const;
    // Moves a draggable group; false when either position is out of range or
    // the group is fixed.
    bool MoveGroup(int aFrom, int aTo);
    TZARQNavBarGroup* ActiveGroup() const { return FActiveGroup; }
    void SetActiveGroup(TZARQNavBarGroup* aGroup);

    std::function<void(TZARQNavBarGroup*)> OnActiveGroupChanged;
    std::function<void()> OnOrderChanged;

protected:
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;
    void dragEnterEvent(QDragEnterEvent* aEvent) override;
    void dragMoveEvent(QDragMoveEvent* aEvent) override;
    void dropEvent(QDropEvent* aEvent) override;

private:
    int DropIndexAt(int aY) const;
    void Relayout();
    // In the pane view: aGroup open, every other group closed.
    void OpenOnly(TZARQNavBarGroup* aGroup);

    TNavBarView FView = nbvExplorerBar;

    QVBoxLayout* FLayout;
    std::vector<TZARQNavBarGroup*> FGroups;
    QPointer<TZARQNavBarGroup> FActiveGroup;
    QPointer<TZARQNavBarGroup> FDragged;
    QPoint FPressPos;
};
