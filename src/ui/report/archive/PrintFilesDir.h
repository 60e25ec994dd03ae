#pragma once

// Asks for the folder (and file type) the print window writes several
// reports into.

#include "ui/framework/ZARQBaseForm.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QPushButton;
class QTreeView;

class TfrmPrintFilesDir : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmPrintFilesDir(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmPrintFilesDir"); }

    // Whether the file type shows; applied when the dialog shows.
    bool IncludeFileTypes = false;
    // A file-dialog filter ("Desc|*.ext|Desc|*.ext|"): the descriptions
    // become the file types, sorted, the first chosen.
    void SetFilter(const QString& aFilter);
    int FilterIndex() const;
    void SetFilterIndex(int aIndex);
    // The folder chosen in the tree, absolute.
    QString Directory() const;
    void SetDirectory(const QString& aDirectory);

    QTreeView* cxShellTreeView1;
    QLabel* lblFileTypes;
    QComboBox* comFileTypes;
    QPushButton *btnOK, *btnCancel;

protected:
    void showEvent(QShowEvent* aEvent) override;

private:
    QFileSystemModel* FModel;
};
