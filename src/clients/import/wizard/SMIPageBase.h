#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QFormLayout;
class QKeyEvent;
class QVBoxLayout;
class TImportFieldAvailability;
class TMemIniFile;
class TSMImportSettings;
class TdmImportZARQData;

// The wizard's pages in their order.
enum TSMIImportPageType {
    ipWelcome, ipFileType, ipFileName, ipTextFileSettings, ipDataFormat, ipEmployer, ipFixedWidthColumnDef,
    ipColumnAsso, ipDataConversion, ipDefaultValues, ipAutoInc, ipPreview, ipNameGroup, ipImportAction,
    ipMergeFields, ipFinished
};
QString SMIPageTitle(TSMIImportPageType aType);
QString SMIPageDescrip(TSMIImportPageType aType);
// The short help the Help button shows for a page.
QString SMIPageHelp(TSMIImportPageType aType);

// The wizard's pictures, drawn here so that they need no image files.
enum class TSMIPicture { StartFlag, CheckeredFlag, DatabaseImport };
class QPixmap;
QPixmap SMIPicture(TSMIPicture aKind, int aSize);

// One page of the import wizard. A page keeps its choices in its controls and
// hands them to the shared settings only in SaveSettings (Back or Next); each
// page owns its sections of the settings INI text. Pages hold no import
// logic: they call the loader, the field rules and the writer.
class TframeSMIBasePage : public QWidget
{
public:
    TframeSMIBasePage(QWidget* aOwner, TSMImportSettings& aSettings, TdmImportZARQData& aImportData);
    ~TframeSMIBasePage() override;

    virtual TSMIImportPageType ImportPageType() const = 0;
    virtual bool PageOkay() const { return true; }
    virtual bool PageVisible() const { return true; }
    // Once, after construction.
    virtual void InitializePage() {}
    virtual void UpdatePage() {}
    virtual void LoadFromINIFile(const TMemIniFile& aIF) = 0;
    virtual void SaveToINIFile(TMemIniFile& aIF) const = 0;
    // Next was pressed on this page; clear aAllow to stay.
    virtual void BeforeLoadNextPage(bool& aAllow) { (void)aAllow; }
    virtual void SaveSettings() = 0;
    virtual void FocusPage() {}
    // A key pressed on the wizard; true when the page used it.
    virtual bool EvaluateKeyPress(QKeyEvent* aEvent) { (void)aEvent; return false; }

    std::function<void()> OnDataChanged;
    std::function<void(int aEmployerID)> OnEditEmployerFile;
    std::function<void(const QString& aIniText)> OnLoadSettings;
    // True when stored; without a handler the answer is failure.
    std::function<bool(const QString& aName, bool aOverwrite)> OnSaveSettingsToDB;
    std::function<void()> OnRequestClose;

protected:
    void DoDataChanged();
    bool DoSaveSettingsToDB(const QString& aName, bool aOverwrite);
    // The field rules over the current settings.
    TImportFieldAvailability& Fields() const { return *FFields; }
    bool HasAdditionalAccountFields() const;
    // The first lines of the text file of the settings, decoded; empty on error.
    QStringList ReadTextFileSample(int aMaxLines, QString* aError = nullptr) const;
    // Loads the source file into the import record with progress; false with
    // the message when it could not be read.
    bool LoadImportData(QString& aError);

    // A labelled group box in the page's column, and its form.
    QFormLayout* AddGroup(const QString& aTitle);

    TSMImportSettings& FSettings;
    TdmImportZARQData& FdmImportZARQData;
    QVBoxLayout* FLayout;
    int FLoading = 0;

private:
    std::unique_ptr<TImportFieldAvailability> FFields;
};

// The page factories, created in page order by the wizard.
using TSMIPageFactory = std::function<TframeSMIBasePage*(QWidget*, TSMImportSettings&, TdmImportZARQData&)>;
std::vector<TSMIPageFactory> SMIPageFactories();
