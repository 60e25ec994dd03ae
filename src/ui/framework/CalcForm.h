#pragma once

// The calculator classes as the main window reads them without creating a
// window (name, key tip, icon, order, group...), and their registry.

#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QKeySequence>
#include <QPixmap>
#include <QStringList>
#include <functional>
#include <vector>

enum TZARQCalculatorGroup { tcgIndividual = 0, tcgGroup = 1 };


class TCalculateForm;

// The class-level answers of one calculator class.
struct TCalculateFormClassInfo
{
    QString ClassName;
    QString Name;
    QString ShortName;
    QString KeyTip;
    QString Description;
    QString ResourceName;
    int CalculatorOrder = 0;
    TZARQCalcType CalcType = tctAnnCalc;
    TZARQCalculatorGroup CalcGroup = tcgIndividual;
    QKeySequence ShortCut;
    bool UsesClientID = true;
    bool Exclusive = false;
    bool RefreshDataAfterClose = false;
    int GroupID = 0;
    bool ShowAsToolBtn = true;
    bool Archived = false;
    bool VisibleOnRibbon = true;
    std::function<TCalculateForm*(QWidget* aOwner)> Create;

    // "CALC_<resource>_<size>"; a null pixmap when the program holds none.
    QPixmap GetPNG(int aSize) const;
};
using TCalculateFormClass = const TCalculateFormClassInfo*;

// Calculator classes in an order of their own (not owned).
class TCalculateFormClassList
{
public:
    void Add(TCalculateFormClass aClass) { FItems.push_back(aClass); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCalculateFormClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const std::vector<TCalculateFormClass>& List() const { return FItems; }
    void Clear() { FItems.clear(); }
    int IndexOf(TCalculateFormClass aClass) const;
    void Move(int aFrom, int aTo);

    // By calculator order, stably.
    void Sort();
    // By position in aOrder; classes missing there go first.
    void CustomSort(const TCalculateFormClassList& aOrder);
    // Named classes first, in the order of the names (matched by exact case);
    // the rest in calculator order. A short name list simply ends the naming.
    void CustomSort(const QStringList& aOrder);
    // Names ignore letter case.
    TCalculateFormClass ByName(const QString& aClassName) const;
    int IndexOfClassName(const QString& aClassName) const;

private:
    std::vector<TCalculateFormClass> FItems;
};

// The process-wide registry, filled at start-up.
TCalculateFormClassList& CalcFormClassList();

// The base of every calculator window.
class TCalculateForm : public TfrmZARQPrintable
{
    Q_OBJECT
public:
    explicit TCalculateForm(TCalculateFormClass aClass, QWidget* aOwner = nullptr);

    TCalculateFormClass CalcClass() const { return FClass; }

    virtual bool GetDataChanged() const { return false; }
    virtual bool GetShowHeader() const { return true; }
    virtual bool GetHeaderCanMinimize() const { return true; }
    virtual QString GetDefaultSetup() const { return {}; }
    virtual QString GetReportCaption() const { return {}; }
    // Load the client into the window; false: the window is not shown.
    virtual bool LoadClient() = 0;
    virtual void SaveClient() {}
    virtual void CancelDataChanges() {}
    virtual void SetupDataChanged(TSetupChangedDataSet aDataChanged) {}
    virtual void SkinChanged() {}
    // The retirement plan the window works on (-1: none), and the notice that
    // the adviser's custom plans changed.
    virtual int PensionPlanID() const { return -1; }
    virtual void CustomPlansChanged() {}

    bool MinimizedHeader() const { return FMinimizeHeader; }
    void SetMinimizedHeader(bool aValue);
    bool HeaderVisible() const { return FHeaderVisible; }

    std::function<void(QObject* aSender, const QString& aSetupName, const QString& aInitDetails)> OnEditSetup;
    std::function<void(QObject* aSender)> OnRequestPrintDlg;
    TNotifySetupChanged OnNotifySetupChanged;
    void DoEditSetup(const QString& aSetupName, const QString& aInitDetails);
    void RequestPrintDlg();
    void NotifySetupChanged(TSetupChangedDataSet aDataChanged);

protected:
    void AfterCreate() override;
    void AfterShow() override;

private:
    TCalculateFormClass FClass;
    bool FMinimizeHeader = false;
    bool FHeaderVisible = true;
};
