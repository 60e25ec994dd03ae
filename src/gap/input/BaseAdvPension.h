#pragma once

// The base of every page of the Gap Analysis window: class-level answers the
// window reads before a page exists, a loading counter so that what loading
// does is not taken for an edit, the data-changed flag, the page's list of
// warnings and errors (an error disables the pages after it), and the events
// through which a page reaches its window. Pages share the analysis and the
// federal pension data handed to them; they never talk to each other.

#include "foundation/model/BadDataMsgs.h"
#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/ZQTypes.h"
#include "ui/framework/ZARQBaseFrame.h"

#include <QKeySequence>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QVBoxLayout;

class QPushButton;
class TRetireCalcs;
class TdmFedPenData;
class TframeBaseAdvPension;
class TPensionConfig;
class TSystemSetup;

// The class-level answers of one input page class.
struct TAdvPensionClassInfo
{
    QString ClassName;
    std::function<QString()> Caption;
    int Order = 0;
    // Empty: always.
    std::function<bool(const TRetireCalcs&)> PageAvailable;
    std::function<bool(const TRetireCalcs&)> PageVisible;
    // Empty: the window gives the page a default.
    QString TabShortcut;
    bool IsCalcPage = false;
    std::function<TframeBaseAdvPension*(QWidget* aOwner, TRetireCalcs& aCalcs, TdmFedPenData* aData)> Create;

    QString GetCaption() const { return Caption ? Caption() : QString(); }
    bool Available(const TRetireCalcs& aCalcs) const { return !PageAvailable || PageAvailable(aCalcs); }
    bool Visible(const TRetireCalcs& aCalcs) const { return !PageVisible || PageVisible(aCalcs); }
    // Alt+1 ... Alt+9 and Alt+0 by position, none beyond: keys a keyboard has.
    QKeySequence Shortcut(int aPosition) const;
};
using TframeBaseAdvPensionClass = const TAdvPensionClassInfo*;

// Page classes by order; equal orders keep their registration order.
class TframeBaseAdvPensionClasses
{
public:
    void Add(TframeBaseAdvPensionClass aClass);
    void Remove(TframeBaseAdvPensionClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TframeBaseAdvPensionClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOf(TframeBaseAdvPensionClass aClass) const;
    TframeBaseAdvPensionClass ByClassName(const QString& aClassName) const;

private:
    std::vector<TframeBaseAdvPensionClass> FItems;
};

void RegisterFederalFrame(TframeBaseAdvPensionClass aClass);
class TDBAccess;
class TRetireCalcs;
class TSSScenarios;
class TdmSocialSecData;
// Whether aTable (a table name of the program, never outside text) holds a row of the client.
bool ClientRowStored(TDBAccess& aDB, const char* aTable, int aClientID);
struct TFedPenPerson;
class TdmFedPenAnalysisData;
// Loads the client's federal pension data. A first opening adds the client's
// pension row inside the module's transaction, which would then hold the
// person rows that other modules save in transactions of their own: the new
// row is committed at once. The module's new plan-history rows end on the
// analysis's retirement dates as they stand.
void LoadFedPenClient(TDBAccess& aDB, TdmFedPenAnalysisData& aData, int aClientID, const TFedPenPerson& aClient,
                      const TFedPenPerson& aSpouse);
// The open client's stored claiming scenarios (none without the client's own
// Social Security row), the persons' dates taken from the analysis. The
// scenarios read the module's data: the caller keeps aModule (made here when
// empty) while it uses them.
void LoadClientSSScenarios(TDBAccess& aDB, const TRetireCalcs& aCalcs, std::unique_ptr<TdmSocialSecData>& aModule,
                           TSSScenarios& aList);
TframeBaseAdvPensionClasses& GetFederalFrameClasses();

using TDataChangedEvent = std::function<void(TframeBaseAdvPension* aSender, bool aDataChanged)>;
using TPageNotifyEvent = std::function<void(TframeBaseAdvPension* aSender)>;

class TframeBaseAdvPension : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TframeBaseAdvPension(TframeBaseAdvPensionClass aClass, QWidget* aOwner, TRetireCalcs& aCalcs,
                         TdmFedPenData* aData);
    ~TframeBaseAdvPension() override;

    TframeBaseAdvPensionClass PageClass() const { return FClass; }
    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }
    TdmFedPenData* PenData() const { return FdmPenData; }

    // The window's order of calls.
    virtual void LoadData() { FDataChecked = false; }
    virtual void SaveData() = 0;
    virtual void SaveSettings() {}
    // Copies the page's values into the analysis.
    virtual void AssignCalcValues() = 0;
    virtual void UpdateControls() {}
    virtual void SetupChanged(TSetupChangedDataSet) {}
    virtual bool AllowPrinting() const { return false; }
    virtual void Activate() { FPageActive = true; }
    virtual void Deactivate() { FPageActive = false; }
    virtual void AfterShow() {}
    virtual void EmployerFileChanged(int) {}
    virtual void SkinChanged() {}
    virtual void RetirePlanChanged() {}
    // The custom plan editor saved: a page holding a custom plan reads it again.
    virtual void CustomPlansChanged() {}
    virtual void BeforeLeavePage() {}
    virtual void UpdateCurrScenario() {}
    // A special expense saved for the first time took aNewID in place of aOldID.
    virtual void SpecialExpenseIDChanged(int, int) {}
    // A savings account stored in a new row took aNewID in place of aOldID.
    virtual void SavingsActIDChanged(int, int) {}
    virtual bool GetHasPensionPlan() const { return false; }
    virtual int GetPensionPlanID() const { return -1; }
    virtual bool GetCalcsExpanded() const { return false; }
    virtual void SetCalcsExpanded(bool) {}
    virtual bool GetDataChanged() const { return FDataChanged; }
    virtual void BeforeSave() {}
    virtual void AfterSave() {}

    void BeginLoad() { ++FLoading; }
    void EndLoad();
    bool Loading() const;
    bool DataChanged() const { return GetDataChanged(); }
    void ClearDataChangedFlag() { FDataChanged = false; }
    bool PageActive() const { return FPageActive; }
    // Validates first when not validated since the last load; warnings do not count.
    bool DataOkay();
    const TBadDataMsgs& ErrorMsgs() const { return FErrorMsgs; }
    QPushButton* ErrorButton() const { return FbtnErrors; }
    int FrameControlCount() const { return FFrameControls.Count(); }
    TcxFrameControl* FrameControl(int aIndex) const { return FFrameControls.Items(aIndex); }
    bool GetIsActivePage() const;
    void SetAllowViewErrorMsgs(bool aValue);

    // The person's first name, "Client" or "Spouse" without one.
    static QString GetPersonCaption(TClientSpouse aCS);
    bool TaxWiseAllowed() const;
    int ScaleValue(int aValue) const;

    TDataChangedEvent OnDataChanged;
    TPageNotifyEvent OnLoadPensionPlan;
    TPageNotifyEvent OnUpdateErrorMsgs;
    std::function<bool(TframeBaseAdvPension*)> OnGetIsActivePage;
    std::function<bool(TframeBaseAdvPension*)> OnCheckDataLoading;
    TPageNotifyEvent OnUpdateCurrScenario;
    std::function<void(TframeBaseAdvPension*, int aOldID, int aNewID)> OnSpecialExpenseIDChanged;
    std::function<void(TframeBaseAdvPension*, int aOldID, int aNewID)> OnSavingsActIDChanged;
    std::function<void(QObject*, const QString&, const QString&)> OnEditSetup;
    std::function<void(QObject*, int)> OnEditAnnuityProduct;
    std::function<void(QObject*, int)> OnEditCustomRetirePlan;
    std::function<void(QObject*, int)> OnEditEmployerFile;
    std::function<void(QObject*)> OnViewChange;
    TNotifySetupChanged OnNotifySetupChanged;

    // Ordinary edits pass false; a change that can alter which pages are offered, true.
    void DoDataChanged(bool aDataChanged);
    void DoEditSetup(const QString& aSetupName, const QString& aInitDetails = {});
    void DoViewChange(QObject* aSender);
    void DoNotifySetupChanged(TSetupChangedDataSet aDataChanged);

protected:
    // Shows or hides the form row holding aField (nothing when it is not a row of aForm).
    static void SetRowShown(QFormLayout* aForm, QWidget* aField, bool aShown);
    // The page's scrolled body (returned) of two columns, side by side.
    QWidget* BuildColumns(QVBoxLayout*& aLeft, QVBoxLayout*& aRight);
    // The base empties the messages first; pages add theirs after.
    virtual void CheckData();
    virtual void AfterLoad() {}
    void AddErrorMsg(QWidget* aControl, TBadDataType aType, const QString& aDescription);
    void ShowErrorMsgs();
    void resizeEvent(QResizeEvent* aEvent) override;
    TPensionConfig& PensionConfig() const { return *FPensionConfig; }
    TSystemSetup& SystemSetup() const { return *FSystemSetup; }

private:
    TframeBaseAdvPensionClass FClass;
    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FdmPenData;
    QPushButton* FbtnErrors;
    bool FAllowViewErrorMsgs = true;
    bool FDataChecked = false;
    bool FDataChanged = false;
    bool FPageActive = false;
    int FLoading = 0;
    TcxFrameControlList FFrameControls;
    TBadDataMsgs FErrorMsgs;
    TPensionConfig* FPensionConfig;
    TSystemSetup* FSystemSetup;
};

// The created pages of a window, in tab order (not owned).
class TframeBaseAdvPensions
{
public:
    void Add(TframeBaseAdvPension* aPage) { FItems.push_back(aPage); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TframeBaseAdvPension* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    int IndexOf(const TframeBaseAdvPension* aPage) const;
    const std::vector<TframeBaseAdvPension*>& List() const { return FItems; }
    bool DataChanged() const;
    void SaveSettings();
    void SkinChange();

private:
    std::vector<TframeBaseAdvPension*> FItems;
};
