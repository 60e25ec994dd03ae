#pragma once

// The colours of one budget drawing, keyed by priority, by category within a
// priority, and by item within a category, so a key keeps its colour between
// the bar and the pie charts.

#include "foundation/routines/ColorValues.h"
#include "model/needs/NeedsTypes.h"

#include <vector>

struct TRetireBudgetPriorityColor
{
    TRetireBudgetPriority Priority = rbpEssential;
    TColor Color = clBlack;
};

struct TRetireBudgetCategoryColor : TRetireBudgetPriorityColor
{
    TRetireBudgetCategory Category = rbcHousing;
};

struct TRetireBudgetItemColor : TRetireBudgetCategoryColor
{
    TRetireBudgetDescrip Item = rbdMortage;
};

class TRetireBudgetPriorityColors
{
public:
    TRetireBudgetPriorityColor& Add(TRetireBudgetPriority aPriority, TColor aColor);
    const TRetireBudgetPriorityColor* Find(TRetireBudgetPriority aPriority) const;
    // Black for a key without an entry.
    TColor Color(TRetireBudgetPriority aPriority) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TRetireBudgetPriorityColor> FItems;
};

class TRetireBudgetCategoryColors
{
public:
    TRetireBudgetCategoryColor& Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory, TColor aColor);
    const TRetireBudgetCategoryColor* Find(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory) const;
    TColor Color(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TRetireBudgetCategoryColor> FItems;
};

class TRetireBudgetItemColors
{
public:
    TRetireBudgetItemColor& Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                TRetireBudgetDescrip aItem, TColor aColor);
    const TRetireBudgetItemColor* Find(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                       TRetireBudgetDescrip aItem) const;
    TColor Color(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory, TRetireBudgetDescrip aItem) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TRetireBudgetItemColor> FItems;
};
