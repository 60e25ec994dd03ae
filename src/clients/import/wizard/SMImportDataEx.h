#pragma once

#include "clients/import/wizard/SMIPageBase.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QMessageBox;
class QPushButton;
class QStackedWidget;
class TDBAccess;
class TdmImportZARQData;
class TSMImportSettings;

// The census import wizard: pages in the order of their type, Back and Next
// by the pages' visibility and input rules, and the settings of every page as
// one INI text in the database, a file or on the clipboard.
class TfrmSMIImportEx : public TZARQBaseForm
{
public:
    explicit TfrmSMIImportEx(TDBAccess& aDB, QWidget* aOwner = nullptr);
    ~TfrmSMIImportEx() override;

    // A page asks to edit an employer file.
    std::function<void(int aEmployerID)> OnEditEmployerFile;
    // Asks before the wizard is cancelled; a question box unless replaced.
    std::function<bool()> ConfirmCancel;
    // Tells that settings of that name exist; a message box unless replaced.
    std::function<void(const QString& aText)> ShowSettingsExist;

    TSMImportSettings& Settings() const { return *FSettings; }
    TdmImportZARQData& ImportData() const { return *FdmImport; }
    int PageCount() const { return static_cast<int>(FPages.size()); }
    TframeSMIBasePage* Page(TSMIImportPageType aType) const;
    template <class T> T* PageOf(TSMIImportPageType aType) const { return dynamic_cast<T*>(Page(aType)); }
    TframeSMIBasePage* ActivePage() const;
    QPushButton* BackButton() const { return FBack; }
    QPushButton* NextButton() const { return FNext; }
    QPushButton* CancelButton() const { return FCancel; }
    QLabel* TitleLabel() const { return FTitle; }
    QPushButton* HelpButton() const { return FHelp; }
    // The help of the active page, in a window that stays open beside the wizard.
    void ShowHelp();

    void Next();
    void Back();
    void Cancel();
    void UpdateButtons();

    QString SaveSettingsToText() const;
    void LoadSettingsFromText(const QString& aText);
    bool SaveSettingsToDB(const QString& aName, bool aOverwrite);
    void CopySettingsToClipboard() const;
    void LoadSettingsFromClipboard();
    void SaveSettingsToFile(const QString& aFileName) const;
    // Raises when the file is missing or too large to be settings.
    void LoadSettingsFromFile(const QString& aFileName);

protected:
    void contextMenuEvent(QContextMenuEvent* aEvent) override;
    // A key the focused control leaves goes to the page shown.
    void keyPressEvent(QKeyEvent* aEvent) override;

private:
    void Activate(int aIndex);
    void UpdatePageVisibility();

    std::unique_ptr<TSMImportSettings> FSettings;
    std::unique_ptr<TdmImportZARQData> FdmImport;
    std::vector<TframeSMIBasePage*> FPages;
    std::vector<bool> FVisible;
    int FLoading = 0;
    int FActive = 0;
    QLabel* FTitle;
    QLabel* FDescrip;
    QStackedWidget* FStack;
    QPushButton* FBack;
    QPushButton* FNext;
    QPushButton* FCancel;
    QPushButton* FHelp;
    QMessageBox* FHelpBox = nullptr;
};
