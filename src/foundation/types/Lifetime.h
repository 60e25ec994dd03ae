#pragma once

#include <memory>

// Base for objects whose end others must be able to see: whoever keeps a
// reference to such an object (a script's handle, say) keeps its alive flag
// and checks the flag before every use, so an object freed by its owner is
// refused instead of read after it is gone. A copy is a new object with its
// own flag.
class TLifetimeTracked
{
public:
    TLifetimeTracked() : FAlive(std::make_shared<bool>(true)) {}
    TLifetimeTracked(const TLifetimeTracked&) : FAlive(std::make_shared<bool>(true)) {}
    TLifetimeTracked& operator=(const TLifetimeTracked&) { return *this; }
    virtual ~TLifetimeTracked() { *FAlive = false; }

    const std::shared_ptr<bool>& AliveFlag() const { return FAlive; }

private:
    std::shared_ptr<bool> FAlive;
};

// A reference to a tracked object held by one that does not own it: it reads
// as null once the object is gone, so a freed object is never read.
template <class T>
class TTrackedPtr
{
public:
    TTrackedPtr(T* aObject = nullptr) : FObject(aObject), FAlive(aObject ? aObject->AliveFlag() : nullptr) {}

    T* get() const { return FAlive && *FAlive ? FObject : nullptr; }
    operator T*() const { return get(); }
    T* operator->() const { return get(); }

private:
    T* FObject;
    std::shared_ptr<bool> FAlive;
};
