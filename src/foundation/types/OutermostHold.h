#pragma once

#include <utility>

// Fills a slot for as long as the outermost of nested scopes lasts: the first
// hold makes the value, holds inside it find the slot full and leave it, and
// the outer one empties it again. The slot is anything that tests empty and is
// emptied by assigning T{} (std::optional, std::shared_ptr).
template <class T>
class TOutermostHold
{
public:
    template <class F>
    TOutermostHold(T& aSlot, F&& aMake) : FSlot(aSlot), FOuter(!aSlot)
    {
        if (FOuter)
            FSlot = std::forward<F>(aMake)();
    }
    ~TOutermostHold()
    {
        if (FOuter)
            FSlot = T{};
    }
    TOutermostHold(const TOutermostHold&) = delete;
    TOutermostHold& operator=(const TOutermostHold&) = delete;

private:
    T& FSlot;
    bool FOuter;
};
