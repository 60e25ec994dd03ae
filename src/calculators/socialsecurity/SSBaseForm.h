#pragma once

// The pages of the Social Security window: each shares the window's input
// data and background calculation, reports input changes to the window and
// never calls a sibling. Page classes register at start-up; the window makes
// one page per class in page order.

#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read these
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/socialsecurity/SocialSecurityTypes.h"
#include "foundation/model/SocialSecurityEnums.h"
#endif
#include "ui/framework/CaptureList.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QGroupBox;
class QHBoxLayout;
class QVBoxLayout;
class TMemIniFile;
class TSetupSocialSecurity;
class TSSCalcsAsync;
class TSocialSecurityData;
class TSSScenarios;
class TdmSocialSecData;
class QPicture;
class QSize;

// What the person pages edit of the client records shared with the other
// calculators (birth date, pay, retirement age).
struct TSSPersonRecord
{
    bool Exists = false;
    TDateTime DOB = 0;
    int PayPerYear = 12;
    Currency PaycheckValue;
    double Raises = 0;
    int RetireAge = 65;
    int RetireMonth = 1;
};

class ISSPersonRecords
{
public:
    virtual ~ISSPersonRecords() = default;
    virtual TSSPersonRecord ReadPerson(TClientSpouse aCS) = 0;
    // The record is posted with the client's other data by the main window's save.
    virtual void WritePerson(TClientSpouse aCS, const TSSPersonRecord& aRecord) = 0;
};

// What every page is handed by the window.
struct TSSPageContext
{
    TSSCalcsAsync* Calcs = nullptr;
    TSocialSecurityData* Data = nullptr;
    TdmSocialSecData* Module = nullptr;
    ISSPersonRecords* Persons = nullptr;
};

class TfrmBaseSS;

struct TSSPageClassInfo
{
    QString ClassName;
    int PageOrder = 0;
    std::function<QString(const TSocialSecurityData& aData)> PageTitle;
    std::function<TfrmBaseSS*(QWidget* aOwner, const TSSPageContext& aContext)> Create;
};
using TSSPageClass = const TSSPageClassInfo*;

class TfrmBaseSSClasses
{
public:
    // Appends and keeps the list sorted by page order.
    void Add(TSSPageClass aClass);
    int Count() const { return static_cast<int>(FItems.size()); }
    TSSPageClass Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // The class titled aPageName (any letter case) over aData; null when none.
    TSSPageClass GetByPageName(const QString& aPageName, const TSocialSecurityData& aData) const;

private:
    std::vector<TSSPageClass> FItems;
};

TfrmBaseSSClasses& SSPageClasses();
void RegisterSSPageClass(TSSPageClass aClass);

// A side panel of a page: a captioned column at the page's right edge whose
// visibility is kept in the adviser's settings.
class TSSSidePanel;
class TZARQSidePanel;
class TZARQSidePanels;

class TfrmBaseSS : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmBaseSS(TSSPageClass aClass, QWidget* aOwner, const TSSPageContext& aContext);
    ~TfrmBaseSS() override;

    TSSPageClass PageClass() const { return FClass; }
    virtual bool GetHasDataChanged() const { return false; }
    virtual bool UsesDockSite() const { return false; }
    virtual bool GetPageEnabled() const { return true; }
    // Draws a report picture by name; false when the page draws none of that name.
    virtual bool GetGraphic(const QString& aImageName, const QSize& aSize, QPicture& aPicture, const TSSScenarios* aScenarios, int aIndex)
    {
        return false;
    }
    virtual void UpdateControls() {}
    virtual void LoadClient(TMemIniFile& aIF) {}
    virtual void SaveClient(TMemIniFile& aIF) {}
    virtual void ActivatePage() {}
    virtual void DeactivatePage() {}
    virtual void FlagCalcChanged() {}
    virtual void FlagSavedScenariosChanged() {}
    virtual void AssignDataToCalcs() {}
    virtual bool HasCapture() const { return false; }
    virtual void GetCapture(TCaptureList& aCap) {}
    virtual void SkinChanged() {}

    std::function<void(TfrmBaseSS* aSender)> OnDataChanged;
    std::function<void(TfrmBaseSS* aSender)> OnSavedScenariosChanged;

    // "X's Age", "X's Age/Y's Age" or "Calendar Year".
    static QString AxisTitle(TBottomAxisType aType, const TSocialSecurityData& aData);
    QString GetAxisTitle(TBottomAxisType aType) const;
    // The settings section of a side panel: class name, "_", panel name.
    QString PanelSection(const QString& aPanelName) const;

protected:
    void DoDataChanged();
    void DoSavedScenariosChanged();
    // The page's main area (left of the side panels).
    QWidget* MainArea() const { return FMain; }
    // A side panel at the page's right edge, pinned or auto-hidden (TZARQSidePanels).
    TSSSidePanel* CreateDockPanel(const QString& aName, const QString& aCaption);
    void SetDockPanelVisible(TSSSidePanel* aPanel, bool aValue);
    bool DockPanelVisible(const TSSSidePanel* aPanel) const;
    void LoadDockPanelSettings();
    void SaveDockPanelSettings();
    void showEvent(QShowEvent* aEvent) override;

    TSSPageContext FContext;
    TSSCalcsAsync* FCalcs;
    TSocialSecurityData* FData;
    TSetupSocialSecurity& FConfig;
    bool FPageAlreadyShown = false;

private:
    TSSPageClass FClass;
    QWidget* FMain = nullptr;
    QHBoxLayout* FRow = nullptr;
    TZARQSidePanels* FSidePanels = nullptr;
    std::vector<TSSSidePanel*> FPanels;
    bool FSettingsSaved = false;
};

// What a page puts into one of its side panels: a scrolled column.
class TSSSidePanel : public QWidget
{
    Q_OBJECT
public:
    explicit TSSSidePanel(TZARQSidePanel* aDock);
    QVBoxLayout* Content() const { return FContent; }
    TZARQSidePanel* Dock() const { return FDock; }

private:
    QVBoxLayout* FContent;
    TZARQSidePanel* FDock;
};

// The owning list of a window's pages.
class TBaseSSForms
{
public:
    void Add(std::unique_ptr<TfrmBaseSS> aPage) { FItems.push_back(std::move(aPage)); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TfrmBaseSS* Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)).get(); }
    void Clear() { FItems.clear(); }
    TfrmBaseSS* GetByClass(TSSPageClass aClass) const;
    template <class T>
    T* Get() const
    {
        for (const auto& p : FItems)
            if (auto* t = dynamic_cast<T*>(p.get()))
                return t;
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<TfrmBaseSS>> FItems;
};
