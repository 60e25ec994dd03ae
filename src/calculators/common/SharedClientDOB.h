#pragma once

// The client's date of birth as a calculator that edits it on the client's own
// record keeps track of it: the day it had when the window loaded, so that
// closing the window asks about a change and "No" puts the day back.

#include <cmath>
#include <functional>

class TSharedClientDOB
{
public:
    TSharedClientDOB(std::function<double()> aRead, std::function<void(double)> aWrite)
        : FRead(std::move(aRead)), FWrite(std::move(aWrite))
    {
    }
    // The day now on the record becomes the one to compare with.
    void Remember() { FLoaded = Current(); }
    bool Changed() const { return FRead && Current() != FLoaded; }
    // Puts the remembered day back when it was changed.
    void Restore()
    {
        if (Changed() && FWrite)
            FWrite(FLoaded);
    }

private:
    double Current() const { return FRead ? std::trunc(FRead()) : 0; }

    std::function<double()> FRead;
    std::function<void(double)> FWrite;
    double FLoaded = 0;
};
