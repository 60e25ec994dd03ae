#include "gap/buckets/RIABaseFrame.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "gap/buckets/RIAPages.h"

#include <algorithm>

void TframeRIABaseFrameClasses::Add(TframeRIABaseFrameClass aClass)
{
    if (std::find(FItems.begin(), FItems.end(), aClass) == FItems.end())
        FItems.push_back(aClass);
}

TframeRIABaseFrameClass TframeRIABaseFrameClasses::ByPageName(const QString& aName) const
{
    for (TframeRIABaseFrameClass c : FItems)
        if (c->PageName.compare(aName, Qt::CaseInsensitive) == 0)
            return c;
    return nullptr;
}

std::vector<TframeRIABaseFrameClass> TframeRIABaseFrameClasses::Sorted() const
{
    std::vector<TframeRIABaseFrameClass> sorted = FItems;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](TframeRIABaseFrameClass a, TframeRIABaseFrameClass b) { return a->PageOrder < b->PageOrder; });
    return sorted;
}

TframeRIABaseFrameClasses& RIAFrameClasses()
{
    static TframeRIABaseFrameClasses classes;
    return classes;
}

void RegisterRIAFrame(TframeRIABaseFrameClass aClass) { RIAFrameClasses().Add(aClass); }

void RegisterRIAFrames()
{
    for (TframeRIABaseFrameClass c : {TframeRIAOverview::ClassInfo(), TframeRIACalcsGrid::ClassInfo(),
                                      TframeRIACalcsCashFlow::ClassInfo(), TframeRIACalcFundingActs::ClassInfo(),
                                      TframeRIACalcsRetireMonthlyValuesGrid::ClassInfo()})
        RegisterRIAFrame(c);
}

TframeRIABaseFrame::TframeRIABaseFrame(TframeRIABaseFrameClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs)
    : TZARQBaseFrame(aOwner), FRetireCalcs(aCalcs), FAllocs(aCalcs.IncomeAllocActs()), FClass(aClass)
{
    setObjectName(aClass->ClassName);
}
