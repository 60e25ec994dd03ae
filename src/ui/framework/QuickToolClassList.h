#pragma once

// The quick tools: small single-purpose windows the main window offers on
// its "Quick Tools" tab, grouped by category. Each class registers its
// category, caption and key tip with a factory; a tool window is shown
// modeless.

#include <QString>
#include <functional>
#include <vector>

class QWidget;

struct TQuickToolClassInfo
{
    QString ClassName;
    QString Category;
    QString Caption;
    QString KeyTip;
    std::function<QWidget*(QWidget* aOwner)> Create;
    int SortOrder = 0;
};
using TQuickToolClass = const TQuickToolClassInfo*;

// The process-wide registry (not owning; classes live as long as the program).
class TQuickToolClassList
{
public:
    void Add(TQuickToolClass aClass);
    void Remove(TQuickToolClass aClass);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TQuickToolClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<TQuickToolClass>& List() const { return FItems; }
    // By sort order, then category, then caption (letter case ignored), stably.
    void Sort();

private:
    std::vector<TQuickToolClass> FItems;
};

TQuickToolClassList& QuickToolClassList();
