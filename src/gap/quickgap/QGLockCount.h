#pragma once

// Raises a lock count for a scope; lowered on every way out, exceptions
// included, so a failed load or assignment never leaves the editors locked.
class TQGLockCount
{
public:
    explicit TQGLockCount(int& aCount) : FCount(aCount) { ++FCount; }
    ~TQGLockCount() { --FCount; }
    TQGLockCount(const TQGLockCount&) = delete;
    TQGLockCount& operator=(const TQGLockCount&) = delete;

private:
    int& FCount;
};
