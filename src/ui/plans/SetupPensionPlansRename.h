#pragma once

// "Gap Analysis:Rename Plans": the adviser's own names for library plans, as
// pairs of a plan id and a name.

#include "model/plans/library/PensionPlanAbstract.h"
#include "ui/framework/SetupBaseForm.h"

class QLabel;
class QPushButton;
class QTableWidget;
class TPensionConfig;

class TfrmSetupPensionPlansRename : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionPlansRename(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionPlansRename"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Rename Plans"); }
    static int HelpContext() { return 62400; }
    static constexpr int NewRowPlanID = 100;

    void LoadSettings() override;
    void SaveSettings() override;

    // Appends a row for plan 100 with no name, as the navigator's insert does.
    int InsertRow();
    void DeleteRow(int aRow);
    // The plan id a row's "Plan Name" cell holds; 0 for none.
    int RowPlanID(int aRow) const;
    void SetRowPlanID(int aRow, int aPlanID);
    const TPlanNameItems& PlanNameChoices() const { return FPlanChoices; }
    bool DataChanged() const { return FDataChanged; }

    QLabel* lblExplain;
    QTableWidget* grdPlans;
    QPushButton* btnInsert;
    QPushButton* btnDelete;
    QLabel* lblRowCount;

private:
    void LoadPlanNameChoices();
    QString PlanNameOf(int aPlanID) const;
    void UpdateFooter();

    bool FLoading = false;
    TPensionConfig& FPensionConfig;
    bool FDataChanged = false;
    TPlanNameItems FPlanChoices;
};
