#include "ui/framework/QuickToolClassList.h"

#include <algorithm>

void TQuickToolClassList::Add(TQuickToolClass aClass)
{
    if (aClass && std::find(FItems.begin(), FItems.end(), aClass) == FItems.end())
        FItems.push_back(aClass);
}

void TQuickToolClassList::Remove(TQuickToolClass aClass)
{
    FItems.erase(std::remove(FItems.begin(), FItems.end(), aClass), FItems.end());
}

void TQuickToolClassList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](TQuickToolClass a, TQuickToolClass b) {
        if (a->SortOrder != b->SortOrder)
            return a->SortOrder < b->SortOrder;
        if (const int c = a->Category.compare(b->Category, Qt::CaseInsensitive); c != 0)
            return c < 0;
        return a->Caption.compare(b->Caption, Qt::CaseInsensitive) < 0;
    });
}

TQuickToolClassList& QuickToolClassList()
{
    static TQuickToolClassList list;
    return list;
}
