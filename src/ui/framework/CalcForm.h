#pragma once

// The calculator classes as the main window reads them without creating a
// window (name, key tip, icon, order, group...), and their registry.

#include "foundation/model/ZARQConsts.h"
#include "foundation/routines/ZQTypes.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QColor>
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
    // Names the class was stored under before (ribbon orders, settings); they
    // still find it.
    QStringList FormerClassNames;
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

    // A few lines on what the window is for and how to work it, shown by F1.
    QString HelpText;

    // "CALC_<resource>_<size>", or else the icon the program draws for the
    // resource name; null only without a resource name.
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
    // Adds the class unless it is listed already (registrations may run twice).
    void AddOnce(TCalculateFormClass aClass)
    {
        if (IndexOf(aClass) < 0)
            Add(aClass);
    }
    void Move(int aFrom, int aTo);

    // By calculator order, stably.
    void Sort();
    // By position in aOrder; classes missing there go first.
    void CustomSort(const TCalculateFormClassList& aOrder);
    // Named classes first, in the order of the names (matched by exact case);
    // the rest in calculator order. A short name list simply ends the naming.
    void CustomSort(const QStringList& aOrder);
    // Names ignore letter case; a former class name finds its class.
    TCalculateFormClass ByName(const QString& aClassName) const;
    int IndexOfClassName(const QString& aClassName) const;

private:
    std::vector<TCalculateFormClass> FItems;
};

// The process-wide registry, filled at start-up.
TCalculateFormClassList& CalcFormClassList();

// Events a calculator raises for the main window to answer.
using TEditAccountEvent = std::function<void(QObject* aSender, int aActID)>;
using TOnFileChanged = std::function<void(QObject* aSender, int aEmployer_ID)>;

class QFrame;
class QLabel;
class QMessageBox;
class QTimer;
class QVBoxLayout;

// The base of every calculator window: the client header on top, the
// calculator's own controls in Body().
class TCalculateForm : public TfrmZARQPrintable
{
    Q_OBJECT
public:
    explicit TCalculateForm(TCalculateFormClass aClass, QWidget* aOwner = nullptr);
    ~TCalculateForm() override;

    TCalculateFormClass CalcClass() const { return FClass; }

    virtual void DoRenameClient();
    virtual int GetActiveEmployerFileID() const { return 0; }
    virtual void SetShowDebug(bool aValue) { FShowDebug = aValue; }
    bool ShowDebug() const { return FShowDebug; }
    virtual bool GetDataChanged() const { return false; }
    // The editor being typed in is left, so that what it holds reaches the
    // window's data before the window asks whether it changed.
    void CommitPendingEdit();
    virtual bool GetShowHeader() const { return true; }
    virtual bool GetHeaderCanMinimize() const { return true; }
    virtual QString GetDefaultSetup() const { return {}; }
    virtual bool GetIgnoreDataChanges() const { return false; }
    // The retirement plan the window works on (-1: none).
    virtual int PensionPlanID() const { return -1; }
    virtual QColor GetContextColor() const { return QColor(0, 128, 0); }
    virtual void DoViewChange(QObject* aSender);
    // One timer tick after the first show: printing becomes available.
    virtual void AfterShowDelayed();
    virtual QString GetReportCaption() const { return {}; }
    // The client data module's report caption becomes the window's.
    void BeforePrint(QObject* aSender, const TPrintSetStatus& aSetStatus, const TPrintGetCancel& aGetPrintCancelled,
                     const TZARQReportInfoProc& aGetReportInfo) override;
    virtual void EmployerFileChanged(int aEmployer_ID) {}
    // Load the client into the window; false: the window is not shown.
    virtual bool LoadClient() = 0;
    virtual void BeforeSave() {}
    virtual void AfterSave() {}
    // False: something of the window was not stored (the window has told the
    // adviser why); an exception: the store failed.
    virtual bool SaveClient() { return true; }
    virtual void CancelDataChanges() {}
    // The adviser's custom plans changed.
    virtual void CustomPlansChanged() {}
    virtual void SetupDataChanged(TSetupChangedDataSet aDataChanged) {}
    virtual void PensionPlanListChanged() {}
    virtual void ClearDataChangeFlag() {}
    virtual void SkinChanged() {}
    // Whether the window offers pictures for the paper trail, and which:
    // by default the whole window, described by its caption.
    virtual bool HasCapture() const { return true; }
    virtual void GetCapture(TCaptureList& aList);

    int ActiveEmployerFileID() const { return GetActiveEmployerFileID(); }
    bool DataChanged() const { return GetDataChanged(); }
    bool IgnoreDataChanges() const { return GetIgnoreDataChanges(); }
    QColor ContextColor() const { return GetContextColor(); }

    bool MinimizedHeader() const { return FMinimizeHeader; }
    void SetMinimizedHeader(bool aValue);
    bool HeaderVisible() const { return FHeaderVisible; }
    // The header's height follows its contents.
    void FitHeaderHeight();
    // F1: the class's help text (its description when it has none), in a box
    // that stays open beside the window.
    void ShowHelp();
    // The client and spouse names shown in the header.
    QString HeaderClientName() const;
    // The header takes the names the client data module holds now, for a
    // window kept open while the client is modified.
    void RefreshHeaderClientName();
    // Where a calculator puts its own controls.
    QWidget* Body() const { return FBody; }
    // A control of the calculator at the right end of the header.
    void AddHeaderControl(QWidget* aControl);

    std::function<void(QObject* aSender)> OnRenameClient;
    std::function<void(QObject* aSender, const QString& aSetupName, const QString& aInitDetails)> OnEditSetup;
    std::function<void(QObject* aSender)> OnRequestPrintDlg;
    std::function<void(QObject* aSender)> OnViewChange;
    TEditAccountEvent OnEditAnnuityProduct;
    TEditAccountEvent OnEditCustomRetirePlan;
    TNotifySetupChanged OnNotifySetupChanged;
    TOnFileChanged OnEmployerFileChanged;

    void DoEditSetup(const QString& aSetupName, const QString& aInitDetails);
    void RequestPrintDlg();
    void NotifySetupChanged(TSetupChangedDataSet aDataChanged);
    // Handlers a calculator gives its own pages and frames, so that their
    // requests reach the main window with the calculator as sender.
    void EditSetupHandler(QObject* aSender, const QString& aSetupName, const QString& aInitDetails);
    void EditAnnuityProductHandler(QObject* aSender, int aActID);
    void EditCustomRetirePlanHandler(QObject* aSender, int aActID);
    void EditEmployerHandler(QObject* aSender, int aEmployerID);
    // Descendants attach it to a client-name control.
    void dbtClientAndSpouseNameClick() { DoRenameClient(); }

protected:
    void AfterCreate() override;
    void AfterShow() override;
    void showEvent(QShowEvent* aEvent) override;
    // Escape never dismisses a calculator: it is the work area's page, not a
    // dialog, and hiding it would leave an empty window whose edits are lost.
    void keyPressEvent(QKeyEvent* aEvent) override;
    // Descendants that change settings values themselves set this while they do.
    bool FSettingCalcValues = false;

private:
    TCalculateFormClass FClass;
    bool FShowDebug = false;
    bool FMinimizeHeader = false;
    bool FHeaderVisible = true;
    QFrame* FHeader = nullptr;
    QLabel* FClientNameCaption = nullptr;
    QLabel* FClientName = nullptr;
    QLabel* FClientID = nullptr;
    QWidget* FBody = nullptr;
    QTimer* FAfterShowTimer = nullptr;
    QMessageBox* FHelpBox = nullptr;
};
