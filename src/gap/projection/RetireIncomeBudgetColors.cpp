#include "gap/projection/RetireIncomeBudgetColors.h"

TRetireBudgetPriorityColor& TRetireBudgetPriorityColors::Add(TRetireBudgetPriority aPriority, TColor aColor)
{
    TRetireBudgetPriorityColor c;
    c.Priority = aPriority;
    c.Color = aColor;
    return FItems.emplace_back(c);
}

const TRetireBudgetPriorityColor* TRetireBudgetPriorityColors::Find(TRetireBudgetPriority aPriority) const
{
    for (const TRetireBudgetPriorityColor& c : FItems)
        if (c.Priority == aPriority)
            return &c;
    return nullptr;
}

TColor TRetireBudgetPriorityColors::Color(TRetireBudgetPriority aPriority) const
{
    const TRetireBudgetPriorityColor* c = Find(aPriority);
    return c ? c->Color : clBlack;
}

TRetireBudgetCategoryColor& TRetireBudgetCategoryColors::Add(TRetireBudgetPriority aPriority,
                                                             TRetireBudgetCategory aCategory, TColor aColor)
{
    TRetireBudgetCategoryColor c;
    c.Priority = aPriority;
    c.Category = aCategory;
    c.Color = aColor;
    return FItems.emplace_back(c);
}

const TRetireBudgetCategoryColor* TRetireBudgetCategoryColors::Find(TRetireBudgetPriority aPriority,
                                                                    TRetireBudgetCategory aCategory) const
{
    for (const TRetireBudgetCategoryColor& c : FItems)
        if (c.Priority == aPriority && c.Category == aCategory)
            return &c;
    return nullptr;
}

TColor TRetireBudgetCategoryColors::Color(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory) const
{
    const TRetireBudgetCategoryColor* c = Find(aPriority, aCategory);
    return c ? c->Color : clBlack;
}

TRetireBudgetItemColor& TRetireBudgetItemColors::Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                                     TRetireBudgetDescrip aItem, TColor aColor)
{
    TRetireBudgetItemColor c;
    c.Priority = aPriority;
    c.Category = aCategory;
    c.Item = aItem;
    c.Color = aColor;
    return FItems.emplace_back(c);
}

const TRetireBudgetItemColor* TRetireBudgetItemColors::Find(TRetireBudgetPriority aPriority,
                                                            TRetireBudgetCategory aCategory,
                                                            TRetireBudgetDescrip aItem) const
{
    for (const TRetireBudgetItemColor& c : FItems)
        if (c.Priority == aPriority && c.Category == aCategory && c.Item == aItem)
            return &c;
    return nullptr;
}

TColor TRetireBudgetItemColors::Color(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                      TRetireBudgetDescrip aItem) const
{
    const TRetireBudgetItemColor* c = Find(aPriority, aCategory, aItem);
    return c ? c->Color : clBlack;
}
