#pragma once

// "Gap Analysis:Retirement Plans": which library plans the plan choosers
// offer, the default retirement plan, whether plan names carry their id and
// whether the plan grid shows a category column.

#include "model/plans/library/PensionPlanAbstract.h"
#include "ui/framework/SetupBaseForm.h"

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QStandardItem;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class QToolButton;
class TPensionConfig;

class TfrmSetupPensionPlans : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionPlans(QWidget* aOwner = nullptr);
    ~TfrmSetupPensionPlans() override;
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionPlans"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Retirement Plans"); }
    static int HelpContext() { return 37900; }

    void LoadSettings() override;
    void SaveSettings() override;

    // A rule over every plan row: the plan and its current check give the new check.
    using TPlanSelectRule = std::function<bool(const TPensionPlanAbstract& aPlan, bool aVisible)>;
    void SelectPlans(const TPlanSelectRule& aRule);
    // The "Specific Plan IDs:" rule over a comma list.
    void SelectSpecificPlanIDs(const QString& aText);
    void LoadDefaultPlanList();
    int DefaultPensionPlanID() const { return FDefaultPensionPlanID; }
    // Rows shown after the state filter whose "Visible" is checked.
    int VisibleFooterCount() const;
    void SetStateFilter(int aStateID); // -1: every state

    QCheckBox* chkShowAll;
    QToolButton* btnConfig;
    QAction* actCopyPlanList;
    QAction* actShowCategoryColumn;
    QComboBox* cbDefaultPlan;
    QGroupBox* grpSelectPlans;
    QCheckBox* chkShowPrivate;
    QCheckBox* chkShowGeneric;
    QCheckBox* chkShowFederal;
    QTabWidget* tabGrids;
    QTableView* grdPlans;
    QTableView* grdStates;
    QStandardItemModel* FPlanModel;
    QStandardItemModel* FStateModel;
    QComboBox* cbStateFilter;
    QLabel* lblVisibleCount;
    QPushButton* btnSelectAll;
    QPushButton* btnInvert;
    QPushButton* btnClearAll;
    QToolButton* btnSelectPlans;
    QMenu* FPlanSelectMenu;
    QAction* actDBPlans;
    QLineEdit* edtSpecificPlanIDs;
    QCheckBox* chkAppendPlanID;
    QLabel* lblStatus;

    // Plan grid columns.
    enum { colVisible, colState, colPlanName, colCategory };

private:
    void LoadPlanGrid();
    bool PlanStateShown(int aStateID) const;
    void UpdateEnabledState();
    void PlanOrStateEdited(QStandardItem* aItem);
    void CopyPlanList();
    QString PlanCaption(const TPensionPlanAbstract& aPlan) const;
    QList<int> CheckedPlanIDs() const;
    QList<int> CheckedStateIDs() const;

    int FLoading = 1;
    TPensionConfig& FPensionConfig;
    int FDefaultPensionPlanID = -1;
    TPensionPlanAbstracts FPensionAbstracts;
    QString FHoldPlanIDs;
    QSortFilterProxyModel* FPlanFilter;
    bool FDefaultListQueued = false;
};
