#pragma once

// The result pages of the college funding window: each a frame class that
// registers itself with its caption and order; the window makes one of each,
// in page order, and refreshes them after every calculation.

#include "ui/framework/ZARQBaseFrame.h"

#include <QString>

#include <functional>
#include <vector>

class TCollegeFundingCalc;
class TCollegeFundingReport;
class TCollegeSetup;
class TZARQReportGraphics;

class TframeBaseCollegeFundingCalc : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeBaseCollegeFundingCalc(QWidget* aOwner, const TCollegeFundingCalc& aCalcs);

    // One-time set-up of the page's controls; the window calls it once the
    // page is made.
    virtual void InitControls() = 0;
    // Shows the calculation anew.
    virtual void UpdateControls() {}
    virtual void GetReportGraphic(TZARQReportGraphics&) {}
    virtual void SkinChanged() {}
    virtual void PreparePrint(TCollegeFundingReport&) {}

protected:
    void AfterCreate() override;

    const TCollegeFundingCalc& FCalcs;
    TCollegeSetup& FCollegeSetup;
    int FLoading = 0;
};

// A page class as the list holds it.
struct TframeCollegeFundingCalcClass
{
    QString PageName;
    int PageOrder = 0;
    // Shown only while the calculation has messages.
    bool AllowErrors = false;
    std::function<TframeBaseCollegeFundingCalc*(QWidget* aOwner, const TCollegeFundingCalc& aCalcs)> Create;
};

class TframeCollegeFundingCalcClassList
{
public:
    void Add(const TframeCollegeFundingCalcClass* aClass);
    int IndexOf(const TframeCollegeFundingCalcClass* aClass) const;
    // By ascending page order.
    void Sort();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TframeCollegeFundingCalcClass& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<const TframeCollegeFundingCalcClass*> FItems;
};

TframeCollegeFundingCalcClassList& CollegeFundingCalcClassList();
// Adds the page class once.
void RegisterCollegeFundingCalc(const TframeCollegeFundingCalcClass* aClass);
