#pragma once

// Holds off an object's change notices while it lasts: BeginUpdate now,
// EndUpdate at its end, when an exception leaves the scope too. A null
// object is none to hold.
template <class T>
class TUpdateHold
{
public:
    explicit TUpdateHold(T* aTarget) : FTarget(aTarget)
    {
        if (FTarget)
            FTarget->BeginUpdate();
    }
    ~TUpdateHold()
    {
        if (FTarget)
            FTarget->EndUpdate();
    }
    TUpdateHold(const TUpdateHold&) = delete;
    TUpdateHold& operator=(const TUpdateHold&) = delete;

private:
    T* FTarget;
};
