#pragma once

// "Group Set Editor": the client groups a batch run takes, chosen from the
// groups of the client database by buttons, double clicks or dragging, the
// groups not chosen narrowed by a text filter.

#include "ui/framework/ZARQBaseForm.h"

#include <utility>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;
class TDBAccess;

class TfrmBatchGroupGroup : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmBatchGroupGroup(TDBAccess& aDB, QWidget* aOwner = nullptr);

    const std::vector<int>& Selected() const { return FSelectedIds; }
    void SetSelected(const std::vector<int>& aIds);

    void FillSelected();
    void FillUnselected();
    void UpdateButtons();
    void MoveSelectedItems(QListWidget* aFrom, QListWidget* aTo);
    void MoveAllItems(QListWidget* aFrom, QListWidget* aTo);
    void ClearFilter();
    void StoreSelectedIds();

    QLineEdit* edtFilter = nullptr;
    QPushButton* btnClearFilter = nullptr;
    QListWidget* lbxUnselected = nullptr;
    QListWidget* lbxSelected = nullptr;
    QPushButton* btnMoveRight = nullptr;
    QPushButton* btnMoveLeft = nullptr;
    QPushButton* btnClearRight = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void done(int aResult) override;
    bool eventFilter(QObject* aWatched, QEvent* aEvent) override;

private:
    std::vector<std::pair<int, QString>> ReadGroups() const;
    void AfterMove();

    TDBAccess& FDB;
    std::vector<int> FSelectedIds;
};
