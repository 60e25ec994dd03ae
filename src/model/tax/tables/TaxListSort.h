#pragma once

// The sort the tax lists share: they hold a few items each and are sorted
// every recalculation, so a stable insertion sort that needs no buffer.

#include <cstddef>
#include <vector>

template <typename T, typename Less>
void TaxListStableSort(std::vector<T>& aItems, Less aLess)
{
    for (std::size_t i = 1; i < aItems.size(); ++i) {
        if (!aLess(aItems[i], aItems[i - 1]))
            continue;
        const T item = aItems[i];
        std::size_t j = i;
        for (; j > 0 && aLess(item, aItems[j - 1]); --j)
            aItems[j] = aItems[j - 1];
        aItems[j] = item;
    }
}
