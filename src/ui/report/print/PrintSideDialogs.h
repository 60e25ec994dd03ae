#pragma once

// The small windows around a print job: the thumbnail pop-up, the cover
// chooser, the report order editor and the name dialogs of the named print
// configurations.

#include "foundation/settings/ReportsSetup.h"
#include "reports/ReportClasses.h"
#include "ui/framework/ReportCatalogue.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QGraphicsOpacityEffect;
class QFileSystemModel;
class QTableWidget;
class QTreeView;
class TDataPipeline;
class TPipelineSet;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

// A borderless pop-up that fades in a report's thumbnail beside the list. It
// is a child of the print window, laid over its contents and faded by its own
// painting, so it fades on every desktop, with or without a compositor.
class TfrmReportPreview : public QWidget
{
public:
    explicit TfrmReportPreview(QWidget* aPrintWindow);
    // Screen coordinates, as the list reports them.
    int MinTop = 0;
    // Nothing for empty bytes; the top is aVertMid less a fifth of the
    // picture's height, never above MinTop; then kept inside the print window.
    void ShowImage(int aLeft, int aVertMid, const QByteArray& aIconStream);
    void HidePreview();
    QLabel* Picture() const { return picPreview; }
    double Opacity() const { return FOpacity; }
    bool Fading() const;

private:
    void SetOpacity(double aValue);
    QLabel* picPreview;
    QTimer* tmrShow;
    QGraphicsOpacityEffect* FEffect;
    double FOpacity = 1;
};

// "Custom Report Settings": the name of a configuration to save.
class TfrmSaveCustomSettings : public TZARQBaseForm
{
    Q_OBJECT
public:
    using TCheckUniqueNameEvent = std::function<void(const QString& aName, bool& aNameExists, bool& aAllowOverwrite)>;
    explicit TfrmSaveCustomSettings(QWidget* aOwner = nullptr);
    void SetCheckForUniqueName(TCheckUniqueNameEvent aEvent);
    QString SettingsName() const;
    QLineEdit* NameEdit() const { return edtName; }
    QPushButton* OKButton() const { return btnOK; }
    QLabel* Notation() const { return lliNotation; }

private:
    void UpdateState();
    TCheckUniqueNameEvent FOnCheckForUniqueName;
    QLineEdit* edtName;
    QLabel* lliNotation;
    QPushButton* btnOK;
};

// "Delete Print Configurations": a choice of names.
class TfrmDeleteCustomSettings : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmDeleteCustomSettings(QWidget* aOwner = nullptr);
    // A repeated name is listed once.
    void AddItem(const QString& aName);
    QStringList DeleteNames;
    QListWidget* Items() const { return lbxItems; }
    QPushButton* OKButton() const { return btnOK; }
    // The warning shown when the list is empty (tests replace it).
    std::function<void(const QString& aText, const QString& aCaption)> OnWarning;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    void UpdateState();
    QListWidget* lbxItems;
    QPushButton* btnOK;
};

// The cover chooser: one row per cover of an orientation, with its picture.
class TfrmCoverPagePreview : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCoverPagePreview(QWidget* aOwner = nullptr);
    void UpdateCoverIcons(const TZARQReportIcons& aReportIcons);
    QString SelectedCoverID() const;
    void SetSelectedCoverID(const QString& aID);
    TReportOrientation SelectedOrientation() const;
    QListWidget* Covers() const { return tvwImages; }
    std::function<void(const QString& aCoverID)> OnCoverSelected;

private:
    QListWidget* tvwImages;
    int FLoading = 0;
};

// "Edit Report Sort Order": the order of the reports of each calculator and
// category, stored in Configs as the user moves them.
class TfrmZARQPrintSort : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmZARQPrintSort(QWidget* aOwner = nullptr);
    // Filled by the caller before Start.
    std::vector<std::unique_ptr<TZARQCalculatorReport>> Reports;
    TCalculatorReportConfigs Configs;
    // Fills the calculator choice; closes the window with no catalogue.
    void Start();
    void ChooseCalculator(int aIndex);
    void ChooseCategory(int aIndex);
    void MoveFocused(int aDelta);
    // The ids in display order, joined by ", ".
    QString ReportOrderIds() const;
    QComboBox* Calculators() const { return comCalculators; }
    QComboBox* Categories() const { return comCategories; }
    QListWidget* List() const { return tblvwReports; }
    QPushButton* UpButton() const { return sbtnUp; }
    QPushButton* DownButton() const { return sbtnDown; }

private:
    void UpdateButtons();
    void StoreOrder();
    QComboBox* comCalculators;
    QLabel* lblCalculator;
    QComboBox* comCategories;
    QListWidget* tblvwReports;
    QPushButton* sbtnUp;
    QPushButton* sbtnDown;
    QList<TCalculatorReport> FShown;
};

// The developer's view of the data the reports read: one entry per data set,
// its rows in the grid, "Save to File" writes the selected one.
class TfrmDebugWindow : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmDebugWindow(QWidget* aOwner = nullptr);
    // Lists the data sets (the window keeps them); the first is shown.
    void SetDataSets(std::shared_ptr<TPipelineSet> aDataSets);
    void ShowDataSet(int aIndex);
    // Writes the shown data set as a stream file; false when it cannot.
    bool SaveDataSet(const QString& aFileName) const;
    QListWidget* DataSetList() const { return lbxDataSets; }
    QTableWidget* Grid() const { return FGrid; }
    // The file to save to; empty when cancelled (tests replace it).
    std::function<QString()> OnGetSaveFileName;

private:
    QListWidget* lbxDataSets;
    QTableWidget* FGrid;
    std::shared_ptr<TPipelineSet> FDataSets;
    QList<const TDataPipeline*> FList;
};

// Reads a file written by TfrmDebugWindow::SaveDataSet: the field names, then
// the rows; false for a file that is not one.
bool ReadDebugDataSetFile(const QString& aFileName, QStringList& aFields, QList<QStringList>& aRows);

// A per-report printer settings text: "printer,paper,orientation" with the
// names form-encoded.
QString FormatReportPrinterSettings(const QString& aPrinter, const QString& aPaper, int aOrientation);
// False (and aPrinter empty, aOrientation 1) when the text is malformed or
// names a printer not in aPrinters.
bool ParseReportPrinterSettings(const QString& aText, const QStringList& aPrinters, int& aOrientation,
                                QString& aPaper, QString& aPrinter);
