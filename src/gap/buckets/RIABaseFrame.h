#pragma once

// The result pages of a bucket strategy: small pages that plug into the Gap
// Analysis "Bucket Strategy" page and, with the debug switch, into the bucket
// window's tabs. Each page class registers itself once at start-up.

#include "ui/framework/ZARQBaseFrame.h"

#include <QString>
#include <functional>
#include <vector>

class TRetireAllocActs;
class TRetireCalcs;
class TZARQReportGraphic;
class TframeRIABaseFrame;

enum TAllocCalcState { rcsPreAllocs, rcsFullCalc };

struct TRIAFrameClassInfo
{
    QString ClassName;
    QString PageName;
    int PageOrder = 0;
    bool IsDebug = false;
    std::function<TframeRIABaseFrame*(QWidget* aOwner, TRetireCalcs& aCalcs)> Create;
};
using TframeRIABaseFrameClass = const TRIAFrameClassInfo*;

class TframeRIABaseFrameClasses
{
public:
    void Add(TframeRIABaseFrameClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TframeRIABaseFrameClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // The first class of that page name, letter case ignored; null when none.
    TframeRIABaseFrameClass ByPageName(const QString& aName) const;
    // By page order, equal orders in registration order.
    std::vector<TframeRIABaseFrameClass> Sorted() const;

private:
    std::vector<TframeRIABaseFrameClass> FItems;
};

TframeRIABaseFrameClasses& RIAFrameClasses();
void RegisterRIAFrame(TframeRIABaseFrameClass aClass);
// The five pages of the strategy.
void RegisterRIAFrames();

class TframeRIABaseFrame : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeRIABaseFrame(TframeRIABaseFrameClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs);

    TframeRIABaseFrameClass PageClass() const { return FClass; }
    virtual int ActiveAllocID() const { return -1; }
    virtual void SetActiveAllocID(int) {}
    virtual void UpdateCalcs(TAllocCalcState aCalcState) = 0;
    virtual bool GetReportGraphic(TZARQReportGraphic&) { return false; }

protected:
    TRetireCalcs& FRetireCalcs;
    TRetireAllocActs& FAllocs;

private:
    TframeRIABaseFrameClass FClass;
};

using TframeRIABaseFrames = std::vector<TframeRIABaseFrame*>;
