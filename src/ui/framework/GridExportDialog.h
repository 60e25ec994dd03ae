#pragma once

// The export of a grid to a file the adviser names: the file type (Excel
// workbook, comma-separated text, web page), the file, and after writing a
// check that the file is there and holds the rows.

#include "ui/framework/GridExport.h"

#include <QDialog>
#include <functional>

class QComboBox;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;
class TZARQGridView;

class TfrmGridExport : public QDialog
{
    Q_OBJECT
public:
    // Writes the file in place of the grid's own export (a window that adds titles or totals).
    using TExportHandler = std::function<void(const QString& aFileName, TGridExportFormat aFormat)>;
    using TErrorHandler = std::function<void(const QString& aTitle, const QString& aText)>;
    using TConfirmHandler = std::function<bool(const QString& aText)>;

    TfrmGridExport(const QString& aTitle, TZARQGridView& aGrid, QWidget* aParent = nullptr);

    TExportHandler OnExport;
    // Runs after the file is chosen, before it is written.
    std::function<void()> OnBeforeExport;
    // A message box unless set (tests).
    TErrorHandler OnError;
    TConfirmHandler OnConfirmOverwrite;

    TGridExportFormat Format() const;
    void SetFormat(TGridExportFormat aFormat);
    // The name with the extension of the chosen type.
    QString FileName() const;
    void SetFileName(const QString& aFileName);
    // Writes and checks the file; false (after the error message) when it failed or was not confirmed.
    bool Save();

    QComboBox* TypeCombo() const { return FType; }
    QLineEdit* FileEdit() const { return FFile; }
    QPushButton* BrowseButton() const { return FBrowse; }
    QDialogButtonBox* Buttons() const { return FButtons; }

    static QString Extension(TGridExportFormat aFormat);

private:
    void Browse();
    void ShowError(const QString& aText);

    TZARQGridView& FGrid;
    QString FTitle;
    QComboBox* FType;
    QLineEdit* FFile;
    QPushButton* FBrowse;
    QDialogButtonBox* FButtons;
};

// Shows the export dialog for the grid; true when a file was written, its name in aOutFileName.
bool ExportGridToFile(const QString& aTitle, TZARQGridView& aGrid, TfrmGridExport::TExportHandler aExportHandler,
    QString& aOutFileName, std::function<void()> aBeforeExport = {});
