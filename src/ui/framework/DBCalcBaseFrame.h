#pragma once

// The base of every Gap Analysis result page and the registry of page
// classes. A page reads the analysis and the federal plan data it is given,
// redraws from them when shown while dirty, and keeps the display options
// of its controls in the adviser's settings under "Gap Analysis: <page name>".

#include "foundation/routines/ZQTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/model/ZARQConsts.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/ZARQBaseFrame.h"
#include "ui/framework/ZARQPrintableForm.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class QDockWidget;
class QMainWindow;
class TMemIniFile;
class TPipelineSet;
struct TReportHooks;
class TRetireCalcs;
class TRetirePerson;
class TZARQReportGraphic;
class TdmFedPenData;
class TfrmDBCalcBaseFrame;
class IGapFedReports;
class IGapPrintConfig;
class IGapScenarioEditor;

enum TPensionActionState { pasDisplay, pasPrinting };
enum TCalcImageSize { cis16x16, cis32x32, cis48x48, cis128x128 };

// What the report data of the Gap Analysis offers a page; made by the report
// data issue's factory, absent until then.
class IGapReportData
{
public:
    virtual ~IGapReportData() = default;
};

// The class-level answers of one result page class.
struct TDBCalcFrameClassInfo
{
    QString ClassName;
    // The display name is the part after the first "|", else the whole name.
    QString PageName;
    QString Descrip;
    int PageOrder = 0;
    bool PageVisible = true;
    bool Required = false;
    bool AdvancedOnly = false;
    bool DebugPage = false;
    QString ImageBase;
    // The report property that names this page's reports (empty: none of its own).
    QString ReportPageName;
    std::function<bool(TClientSpouse aCS, TPensionActionState aAction, const TRetireCalcs& aCalcs)> GetShowPage;
    std::function<TfrmDBCalcBaseFrame*(QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                                       TRetireCalcs& aCalcs)> Create;

    QString PageDisplayName() const;
    QString ImageName(TCalcImageSize aSize) const;
    bool ShowPage(TClientSpouse aCS, TPensionActionState aAction, const TRetireCalcs& aCalcs) const
    {
        return !GetShowPage || GetShowPage(aCS, aAction, aCalcs);
    }
};
using TDBCalcFrameClass = const TDBCalcFrameClassInfo*;

// Page classes in page order; equal orders keep their registration order.
class TfrmDBCalcBaseFrameClasses
{
public:
    void Add(TDBCalcFrameClass aClass);
    void Remove(TDBCalcFrameClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBCalcFrameClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TDBCalcFrameClass GetByClassName(const QString& aClassName) const;
    TDBCalcFrameClass GetByPageName(const QString& aPageName) const;
    int IndexByClass(TDBCalcFrameClass aClass) const;
    int IndexByClassName(const QString& aClassName, int aFrom = 0) const;
    void Move(int aFrom, int aTo);
    // Puts the named classes first, in the names' order; a name matching no
    // class is skipped, the others keep their place after them.
    void ApplySavedOrder(const QStringList& aClassNames);

private:
    std::vector<TDBCalcFrameClass> FItems;
};

// The process-wide registry.
TfrmDBCalcBaseFrameClasses& DBCalcFormClasses();
// Adds the class and tells the settings about it.
void RegisterDBCalcForm(TDBCalcFrameClass aClass);

class TfrmDBCalcBaseFrame : public TZARQBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcBaseFrame(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                        TRetireCalcs& aCalcs);
    ~TfrmDBCalcBaseFrame() override;

    TDBCalcFrameClass PageClass() const { return FClass; }
    TRetireCalcs& RetireCalcs() const { return FRetireCalcs; }
    TdmFedPenData* PenData() const { return FPenData; }
    bool Advanced() const { return FAdvanced; }

    bool Dirty() const { return FDirty; }
    virtual void SetDirty(bool aValue) { FDirty = aValue; }
    TClientSpouse WorkingWith() const { return FClientSpouse; }
    virtual void SetWorkingWith(TClientSpouse aValue);
    TRetirePerson& GetWorkingPerson() const;
    virtual bool GetDataChanged() const { return false; }
    virtual bool GetAllowCS() const { return true; }
    bool Configured() const { return FConfigured; }
    void SetConfigured(bool aValue) { FConfigured = aValue; }

    // Redraws from the analysis; the base clears the dirty mark.
    virtual void UpdateDisplay(TPensionActionState aState);
    virtual void Display() {}
    virtual void DeactivatePage() {}
    virtual void DeactivateCalcs() {}
    virtual void SetupDataChanged(TSetupChangedDataSet) {}
    virtual void LoadData() {}
    virtual void SaveData() {}
    virtual void Shutdown() {}
    virtual void ConfigureMenus() {}
    virtual void SkinChanged() {}
    virtual void EmployerFileChanged(int) {}
    // The scenario inputs this page's results answer to: with aControls the
    // ones whose scenario editors stay enabled while the page is on display.
    virtual TRetireSavingsSolutionSet GetConfigurableControls(bool /*aControls*/) { return {}; }
    // A page with report data of its own hands its pipelines to a print run.
    virtual void AddReportPipelines(TPipelineSet& /*aPipelines*/, TReportHooks& /*aHooks*/) {}
    // Whether a report naming this page's report property prints (the page has something to print).
    virtual bool ReportEnabled(const QStringList& /*aProperties*/) { return true; }
    // Readies the page's report data once the page has drawn for a print.
    virtual void PreparePrintData() {}
    // The print pass: aGetReportInfo answers which reports the adviser chose,
    // so a page may leave its data alone when none of its reports prints.
    virtual void BeforePrint(const TZARQReportInfoProc& /*aGetReportInfo*/) { PreparePrintData(); }
    // A page with reports of its own: whether a catalogue report with these
    // properties is one of them, and whether the page has it to print.
    virtual bool IsPageReport(const QStringList& /*aProperties*/) const { return false; }
    virtual bool ShowPageReport(const QStringList& /*aProperties*/) { return false; }
    // After a print of the window: puts back what the page changed for it.
    virtual void AfterPrint() {}
    // Draws a live picture its reports name; false when it draws none by that name.
    virtual bool GetLiveReportGraphic(TZARQReportGraphic& /*aGraphic*/) { return false; }
    // The parts of the page the capture window offers: the whole page by its name unless the page says otherwise.
    virtual void GetCapture(TCaptureList& aList);

    // The controls whose state SaveSettings keeps.
    std::vector<QWidget*>& ControlArray() { return FControlArray; }
    QString SettingsSection() const;
    // Rewrites the page's section only once every value is read.
    virtual void SaveSettings();
    virtual void LoadSettings();
    bool IsLoadingSettings() const { return FLoadingSettings > 0; }

    // Side panels sliding out from the right edge, kept per panel under
    // "<class name>_<panel name>": "Visible" and "AutoHide".
    QWidget* CreateDockPanel(const QString& aName, const QString& aCaption);
    void LoadDockPanels();
    void SaveDockPanels();

    // The settings text the page keeps its options in (the adviser's by default).
    static void SetSettingsIni(TMemIniFile* aIni);
    static TMemIniFile& SettingsIni();

    QString GetPersonFirstName(TClientSpouse aCS) const;

    // aReason: what changed, as the Gap window passes it on.
    std::function<void(TfrmDBCalcBaseFrame* aSender)> OnCalcValueChanged;
    std::function<TfrmDBCalcBaseFrame*(TfrmDBCalcBaseFrame* aSender, TDBCalcFrameClass aClass)> OnRequestCalcPage;
    std::function<void(QObject* aSender, int aActID)> OnEditAnnuityProduct;
    std::function<void(QObject* aSender, int aEmployerID)> OnEditEmployer;
    // What the host hands every page; null while their library is absent.
    IGapReportData* ReportData = nullptr;
    IGapFedReports* FedReports = nullptr;
    IGapScenarioEditor* ScenarioEditor = nullptr;
    IGapPrintConfig* PrintCfg = nullptr;

protected:
    void DoCalcValueChanged();
    TfrmDBCalcBaseFrame* DoRequestCalcPage(TDBCalcFrameClass aClass);
    class TZARQSidePanels* SidePanels() const { return FSidePanels; }

private:
    TDBCalcFrameClass FClass;
    TRetireCalcs& FRetireCalcs;
    TdmFedPenData* FPenData;
    bool FAdvanced;
    bool FDirty = true;
    bool FConfigured = false;
    TClientSpouse FClientSpouse = csClient;
    int FLoadingSettings = 0;
    std::vector<QWidget*> FControlArray;
    class TZARQSidePanels* FSidePanels = nullptr;
};

// Created pages, not owned (they are the host's children).
class TfrmDBCalcBaseFrames
{
public:
    void Add(TfrmDBCalcBaseFrame* aPage) { FItems.push_back(aPage); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TfrmDBCalcBaseFrame* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TfrmDBCalcBaseFrame* ByCaption(const QString& aCaption) const;
    TfrmDBCalcBaseFrame* GetByClass(TDBCalcFrameClass aClass) const;
    TfrmDBCalcBaseFrame* GetByClassName(const QString& aClassName) const;
    int IndexByClass(TDBCalcFrameClass aClass) const;
    void DirtyPages();
    void SaveSettings();
    void Shutdown();
    bool DataChanged() const;

private:
    std::vector<TfrmDBCalcBaseFrame*> FItems;
};
