#pragma once

// What a drop means in the advanced filter editor: a condition dropped on a
// group joins it; dropped on a condition it joins that condition's group
// when the group is of the wanted kind ("Or" for two conditions of one kind,
// "And" otherwise) and not negated, or else both go into a new group in the
// target's place. A drop on the empty work area makes the root. A drop on a
// row's edge puts the node beside that row in its group.

#include "batch/filters/FilterModel.h"

#include <memory>

namespace FilterDropRules {

// Takes aSource out of its group (or off the root); it stays owned by aManager.
void Detach(TFilterManager& aManager, TBaseFilter* aSource);
// Drops aSource (a node of aManager, placed or detached) on aTarget; a null
// target is the work area. A drop on itself or into its own group's
// members changes nothing; answers whether the tree changed.
bool Drop(TFilterManager& aManager, TBaseFilter* aSource, TBaseFilter* aTarget);
// A new condition of aClassName from the palette, dropped on aTarget.
TBaseFilter* DropNew(TFilterManager& aManager, const QString& aClassName, TBaseFilter* aTarget);
// Puts aSource beside aNeighbour in aNeighbour's And/Or group, after it with
// aAfter; false, changing nothing, when aNeighbour is in no such group or
// aSource would go into itself.
bool DropBeside(TFilterManager& aManager, TBaseFilter* aSource, TBaseFilter* aNeighbour, bool aAfter);
// A new condition of aClassName from the palette, put beside aNeighbour.
TBaseFilter* DropNewBeside(TFilterManager& aManager, const QString& aClassName, TBaseFilter* aNeighbour, bool aAfter);
// A node dragged out of the work area (onto the palette) is deleted.
void Remove(TFilterManager& aManager, TBaseFilter* aSource);

} // namespace FilterDropRules
