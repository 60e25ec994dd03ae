#pragma once

// The stored Participant Gap layouts: a list with New, Rename and Delete,
// and the chosen layout's main values in the vertical property grid. OK
// stores the shown layout; New, Rename and Delete change the store at once.

#include "batch/engine/ZARQConfigs.h"
#include "batch/gap/BatchGapLayout.h"
#include "batch/window/BatchPrompts.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class TZARQPropertyGrid;

class TfrmBatchGapReportLayoutEditor : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmBatchGapReportLayoutEditor(TDBAccess& aDB, QWidget* aOwner = nullptr);

    int LayoutID() const { return FLayout.ID; }
    void SetLayoutID(int aID);
    const TBatchGapReportLayout& Layout() const { return FLayout; }

    void btnNewClick();
    void btnRenameClick();
    void btnDeleteClick();
    // Stores the values shown into the layout's row.
    void StoreLayout();

    std::function<void(int aConfigID, const QString& aNewName)> OnRenameLayout;
    TBatchPrompts Prompts;

    QListWidget* lbxLayouts = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnRename = nullptr;
    QPushButton* btnDelete = nullptr;
    TZARQPropertyGrid* grdLayout = nullptr;
    QDoubleSpinBox* speRetireIncomePercent = nullptr;
    QDoubleSpinBox* speRetireInflation = nullptr;
    QDoubleSpinBox* spePreRetireReturn = nullptr;
    QDoubleSpinBox* speRetireROR = nullptr;
    QComboBox* cbLifeExpectMethod = nullptr;
    QDoubleSpinBox* speLifeExpectAge = nullptr;
    QDoubleSpinBox* speLifeExpectYears = nullptr;
    QSpinBox* speCustomRetireAge = nullptr;
    QCheckBox* chkIncludeSocialSecurity = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void FillList();
    void ShowLayout(int aID);
    void ReadControls();
    bool NameFree(const QString& aName, int aExceptID) const;

    TdmZARQConfigs FStore;
    TZARQConfigItems FItems{tcitBatchGap};
    TBatchGapReportLayout FLayout;
    int FLoading = 0;
};
