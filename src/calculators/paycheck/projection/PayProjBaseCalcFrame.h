#pragma once

// The result pages of the paycheck projections: one base class, a registry
// of page classes in the order the tabs show them (charts, grids, cost of
// waiting), and the window's list of the pages made so far.

#include "calculators/paycheck/projection/PayProjBase.h"

#include <QString>

#include <functional>
#include <vector>

class QToolButton;
class TdmPayProjPrint;
class TPaySetup;
class TZARQReportGraphic;

class TframePayProjBaseCalc : public TframePayProjBase
{
    Q_OBJECT
public:
    TframePayProjBaseCalc(QWidget* aOwner, TdmPayProjPrint* admPayProjPrint, TdmPayCalc* aDMPayCalc);

    bool IsCTW() const { return GetIsCTW(); }
    bool Dirty() const { return FDirty; }
    // The window tells a page that is not shown; it refreshes when it is shown.
    void DataChanged() { FDirty = true; }
    virtual void ShowConfigMenu() {}
    virtual void PreparePrint() {}
    // True when the page drew the named picture.
    virtual bool GetGraphic(TZARQReportGraphic&) { return false; }
    virtual void UpdateDisplay() = 0;
    virtual void SkinChanged() {}

    TPaycheck& GetPaycheck(TPaycheckIllustrationType aIndex) const;
    TdmPayProjPrint& ProjData() const { return *FdmProjData; }

    std::function<void(QObject*)> OnDataChanged;
    QToolButton* btnConfig = nullptr;

protected:
    virtual bool GetIsCTW() const { return false; }
    // The menu drops from the button's bottom-right corner, right-aligned with it.
    void PopupConfigMenu(class QMenu& aMenu);

    bool FDirty = false;
    TPaySetup& FPayConfig;
    TdmPayProjPrint* FdmProjData;
};

using TPayProjCalcFactory =
    std::function<TframePayProjBaseCalc*(QWidget* aOwner, TdmPayProjPrint* aPrint, TdmPayCalc* aPayCalc)>;

struct TPayProjCalcClass
{
    QString PageTitle;
    int DefaultDisplayOrder = 0;
    TPayProjCalcFactory Create;
};

class TframePayProjBaseCalcClassList
{
public:
    void Add(TPayProjCalcClass aClass) { FItems.push_back(std::move(aClass)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPayProjCalcClass& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // The first class of that title, any letter case; null when none.
    const TPayProjCalcClass* ByTitle(const QString& aTitle) const;

private:
    std::vector<TPayProjCalcClass> FItems;
};

// The process-wide registry, filled once with the three pages.
TframePayProjBaseCalcClassList& PayProjCalcClasses();
void RegisterPayProjCalcFrame(TPayProjCalcClass aClass);
// The charts, the grids and the cost of waiting, in this order; later calls do nothing.
void RegisterPayProjCalcFrames();

using TframePayProjBaseCalcList = std::vector<TframePayProjBaseCalc*>;
