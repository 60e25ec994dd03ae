#pragma once

#include <utility>

// Stores a value in a field only when it differs from what is there, and says
// whether it did: a setter tells its listeners of real changes only.
template <class T, class U>
bool SetIfDiffers(T& aField, U&& aValue)
{
    if (aField == aValue)
        return false;
    aField = std::forward<U>(aValue);
    return true;
}
