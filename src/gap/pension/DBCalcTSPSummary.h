#pragma once

// The "TSP Account Summary" result page: a federal employee's TSP
// contributions and balances by fund, and the TSP annuity options of either
// account with the adviser's purchase choices.

#include "ui/framework/DBCalcBaseFrame.h"

class QTabWidget;
class QTableWidget;
class QRadioButton;
class TframeTSPAnnuityOptions;

class TfrmTSPOverview : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmTSPOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                    TRetireCalcs& aCalcs);

    static QString ClassName() { return QStringLiteral("TfrmTSPOverview"); }
    static TDBCalcFrameClass ClassInfo();
    static bool ShowFor(TClientSpouse aCS, const TRetireCalcs& aCalcs);

    void SetWorkingWith(TClientSpouse aValue) override;
    bool GetDataChanged() const override;
    bool GetAllowCS() const override;
    void UpdateDisplay(TPensionActionState aState) override;
    void LoadData() override;
    void SaveData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    void PreparePrintData() override;
    // The fund summary prints in the TSP detail mode only, as the page shows it.
    bool ReportEnabled(const QStringList& aProperties) override;

    QTabWidget* Tabs() const { return FTabs; }
    QTableWidget* FundGrid() const { return FGrid; }
    TframeTSPAnnuityOptions& AnnuityFrame() const { return *FAnnuityFrame; }
    int AnnuityTab() const { return FAnnuityTab; }

private:
    void ShowContributions();

    int FLoading = 0;
    QTabWidget* FTabs = nullptr;
    QTableWidget* FGrid = nullptr;
    QRadioButton* FPreTax = nullptr;
    QRadioButton* FRoth = nullptr;
    QWidget* FAccountRow = nullptr;
    TframeTSPAnnuityOptions* FAnnuityFrame = nullptr;
    int FAnnuityTab = -1;
};

void RegisterTSPSummaryPage();
