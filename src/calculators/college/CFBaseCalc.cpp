#include "calculators/college/CFBaseCalc.h"

#include "calculators/college/CollegeFundingClass.h"

#include <algorithm>

TframeBaseCollegeFundingCalc::TframeBaseCollegeFundingCalc(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)
    : TZARQBaseFrame(aOwner), FCalcs(aCalcs), FCollegeSetup(aCalcs.Config())
{
}

void TframeBaseCollegeFundingCalc::AfterCreate()
{
    TZARQBaseFrame::AfterCreate();
    SkinChanged();
}

void TframeCollegeFundingCalcClassList::Add(const TframeCollegeFundingCalcClass* aClass) { FItems.push_back(aClass); }

int TframeCollegeFundingCalcClassList::IndexOf(const TframeCollegeFundingCalcClass* aClass) const
{
    const auto it = std::find(FItems.begin(), FItems.end(), aClass);
    return it == FItems.end() ? -1 : static_cast<int>(it - FItems.begin());
}

void TframeCollegeFundingCalcClassList::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(),
                     [](const auto* a, const auto* b) { return a->PageOrder < b->PageOrder; });
}

TframeCollegeFundingCalcClassList& CollegeFundingCalcClassList()
{
    static TframeCollegeFundingCalcClassList list;
    return list;
}

void RegisterCollegeFundingCalc(const TframeCollegeFundingCalcClass* aClass)
{
    if (CollegeFundingCalcClassList().IndexOf(aClass) < 0)
        CollegeFundingCalcClassList().Add(aClass);
}
