#include "batch/filters/FilterDropRules.h"

#include <algorithm>

namespace FilterDropRules {

namespace {

int IndexIn(const TFilterCollection& aGroup, const TBaseFilter* aNode)
{
    const auto it = std::find(aGroup.Filters.begin(), aGroup.Filters.end(), aNode);
    return it == aGroup.Filters.end() ? -1 : static_cast<int>(it - aGroup.Filters.begin());
}

void InsertAt(TFilterCollection& aGroup, TBaseFilter* aNode, int aIndex)
{
    const auto at = aIndex < 0 || aIndex > static_cast<int>(aGroup.Filters.size()) ? aGroup.Filters.end()
                                                                                    : aGroup.Filters.begin() + aIndex;
    aGroup.Filters.insert(at, aNode);
}

// A new node of aClassName, owned by aManager and placed nowhere yet.
TBaseFilter* NewNode(TFilterManager& aManager, const QString& aClassName)
{
    return aClassName == TAndOrFilter::StaticClassName()
               ? aManager.CreateAndOrFilter(ftAnd)
               : aManager.OwnFilter(TFilterRegistry::Instance().CreateChecked(aClassName));
}

} // namespace

void Detach(TFilterManager& aManager, TBaseFilter* aSource)
{
    if (!aSource)
        return;
    if (TFilterCollection* parent = aManager.FindParentFilter(aSource))
        parent->RemoveFilter(aSource);
    if (aManager.RootFilter == aSource)
        aManager.RootFilter = nullptr;
}

bool Drop(TFilterManager& aManager, TBaseFilter* aSource, TBaseFilter* aTarget)
{
    if (!aSource)
        return false;
    if (!aTarget) {
        if (!aManager.RootFilter) {
            Detach(aManager, aSource);
            aManager.RootFilter = aSource;
            return true;
        }
        aTarget = aManager.RootFilter;
    }
    if (aSource == aTarget || TFilterManager::Contains(aSource, aTarget))
        return false;
    if (auto* group = dynamic_cast<TAndOrFilter*>(aTarget)) {
        Detach(aManager, aSource);
        group->AddFilter(aSource);
        return true;
    }
    const TFuncType wanted = aSource->ClassName() == aTarget->ClassName() ? ftOr : ftAnd;
    Detach(aManager, aSource);
    auto* parent = dynamic_cast<TAndOrFilter*>(aManager.FindParentFilter(aTarget));
    if (parent && parent->FuncType == wanted && !parent->Negate()) {
        InsertAt(*parent, aSource, IndexIn(*parent, aTarget));
        return true;
    }
    TAndOrFilter* made = aManager.CreateAndOrFilter(wanted);
    if (parent) {
        const int at = IndexIn(*parent, aTarget);
        parent->RemoveFilter(aTarget);
        InsertAt(*parent, made, at);
    } else {
        aManager.RootFilter = made;
    }
    made->AddFilter(aTarget);
    made->AddFilter(aSource);
    return true;
}

TBaseFilter* DropNew(TFilterManager& aManager, const QString& aClassName, TBaseFilter* aTarget)
{
    TBaseFilter* node = NewNode(aManager, aClassName);
    if (!Drop(aManager, node, aTarget) && node != aManager.RootFilter)
        aManager.DeleteFilter(node);
    return node;
}

bool DropBeside(TFilterManager& aManager, TBaseFilter* aSource, TBaseFilter* aNeighbour, bool aAfter)
{
    auto* group = dynamic_cast<TAndOrFilter*>(aManager.FindParentFilter(aNeighbour));
    // Beside the root, or into the dragged node itself, there is no place.
    if (!aSource || !group || aSource == aNeighbour || aSource == group || TFilterManager::Contains(aSource, group))
        return false;
    Detach(aManager, aSource);
    InsertAt(*group, aSource, IndexIn(*group, aNeighbour) + (aAfter ? 1 : 0));
    return true;
}

TBaseFilter* DropNewBeside(TFilterManager& aManager, const QString& aClassName, TBaseFilter* aNeighbour, bool aAfter)
{
    TBaseFilter* node = NewNode(aManager, aClassName);
    if (!DropBeside(aManager, node, aNeighbour, aAfter)) {
        aManager.DeleteFilter(node);
        return nullptr;
    }
    return node;
}

void Remove(TFilterManager& aManager, TBaseFilter* aSource)
{
    aManager.DeleteFilter(aSource);
}

} // namespace FilterDropRules
