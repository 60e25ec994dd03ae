#pragma once

#include "ui/framework/ZARQBaseForm.h"

class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;
class TImportClientsNotes;

// The log of an import run: the message count, and on request every client
// with what was done to its rows and its notes.
class TfrmSMIImportLog : public TZARQBaseForm
{
public:
    explicit TfrmSMIImportLog(QWidget* aOwner);
    void SetImportLog(const TImportClientsNotes* aLog);

    QLabel* MessageLine() const { return FMessage; }
    QPushButton* ShowHideLog() const { return FShowHide; }
    QComboBox* CurrentView() const { return FView; }
    QTreeWidget* Clients() const { return FClients; }
    void ToggleLog();
    // The listed rows, one line per note (or per client without notes).
    void SaveToFile(const QString& aFileName) const;

private:
    void FillGrid();
    const TImportClientsNotes* FImportLog = nullptr;
    bool FDataLoaded = false;
    int FLoading = 0;
    QLabel* FMessage;
    QPushButton* FShowHide;
    QWidget* FLogGroup;
    QComboBox* FView;
    QTreeWidget* FClients;
};
