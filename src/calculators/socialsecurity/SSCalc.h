#pragma once

// The body of the Social Security calculator window: one tab per registered
// page over the client's input and one background calculation, the save
// 100 ms after the last change, and the disclosure page.

#include "calculators/socialsecurity/SSBaseForm.h"
#ifndef Q_MOC_RUN // the parser of Qt's meta-object compiler cannot read these
#include "model/socialsecurity/SocialSecurityDM.h"
#endif
#include "ui/framework/ZARQPrintableForm.h"

#include <functional>
#include <memory>

class QTabWidget;
class QTimer;
class TDBAccess;
class TdmSSReporting;

// Where the body reads the open client from.
struct TSSClientSources
{
    TDBAccess* DB = nullptr;
    std::function<TSSClientRecord()> ClientRecord;
    ISSPersonRecords* Persons = nullptr;
};

class TfrmSocialSecurityCalc : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmSocialSecurityCalc(QWidget* aOwner, const TSSClientSources& aSources);
    ~TfrmSocialSecurityCalc() override;

    void LoadClient();
    // Stores the inputs, the picked scenarios and the earnings; false when the
    // database refused (the message went to OnError).
    bool SaveClient();
    void SetupDataChanged();
    void SkinChanged();
    bool PreparePrint();
    void BeforePrint(const TZARQReportInfoProc& aGetReportInfo);
    bool GetHasDataChanged() const;
    void ClearDataChanged() { FInputChanged = false; }
    bool AllowPrinting() const;
    bool HasCapture() const;
    void GetCapture(TCaptureList& aCap);

    TSSCalcsAsync& Calcs() const { return *FCalcs; }
    TSocialSecurityData& Data() const { return *FData; }
    TdmSocialSecData& Module() const { return *FModule; }
    TdmSSReporting* Reporting() const { return FdmSSReporting.get(); }
    const TBaseSSForms& Pages() const { return FCalcPages; }
    QTabWidget* Tabs() const { return pgctrlPages; }
    QTimer* SaveTimer() const { return tmrSaveData; }
    int SaveCount() const { return FSaveCount; }
    // Shows the page of that class.
    void ShowPage(TSSPageClass aClass);

    std::function<void()> OnPrintStatusChanged;
    std::function<void()> OnViewChange;
    // Errors and notes for the adviser; a message box unless replaced.
    std::function<void(const QString& aText)> OnError;
    std::function<void(const QString& aText)> OnNote;

private:
    void BuildPages();
    void InputChanged(bool aUserChange);
    void SavedScenariosChanged();
    void RefreshPages(bool aFlagCalc);
    void PageChanged();
    void ActivateCurrentPage();
    void RetitleTabs();

    TSSClientSources FSources;
    std::unique_ptr<TdmSocialSecData> FModule;
    TSocialSecurityData* FData;
    std::unique_ptr<TSSCalcsAsync> FCalcs;
    std::unique_ptr<TdmSSReporting> FdmSSReporting;
    TBaseSSForms FCalcPages;
    TfrmBaseSS* FframeLastCalcPage = nullptr;
    bool FLastAllowPrinting = false;
    bool FInputChanged = false;
    int FSaveCount = 0;
    QTabWidget* pgctrlPages = nullptr;
    QTimer* tmrSaveData = nullptr;
};

class TfrmSSDisclosure : public TfrmBaseSS
{
    Q_OBJECT
public:
    TfrmSSDisclosure(QWidget* aOwner, const TSSPageContext& aContext);
    static const TSSPageClassInfo& Class();
    static QString DisclosureText();
};

// The product and maker names the window's titles and disclosure carry.
QString SSProductName();
QString SSMakerName();
