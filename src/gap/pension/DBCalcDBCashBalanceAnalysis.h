#pragma once

// The "DB Cash Balance Analysis" result page: what a cash election of the
// person's defined-benefit plan is worth against the pension it lowers,
// with the display options of the analysis; printed as
// "DBCashBalanceAnalysis".

#include "gap/pension/DBPlanCashAnalysis.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;

class TfrmDBPlanAnalysis : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBPlanAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                       TRetireCalcs& aCalcs);
    ~TfrmDBPlanAnalysis() override;

    static QString ClassName() { return QStringLiteral("TfrmDBPlanAnalysis"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("DBCashBalanceAnalysis"); }
    // The person has a defined-benefit plan with analysis prompts.
    static bool ShowPageFor(TClientSpouse aCS, const TRetireCalcs& aCalcs);

    void SetWorkingWith(TClientSpouse aValue) override;
    void UpdateDisplay(TPensionActionState aState) override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList) override;

    TfrmDBPlanPromptAnalysis& Analysis() const { return *FfrmAnalysis; }
    TDBAnalysisSetup& Settings() const { return *FConfig; }
    bool MonthlyWarningShown() const;
    bool RateGroupEnabled() const;
    // Puts the settings into the display options.
    void LoadControls();

private:
    void StoreControls();
    void OptionClicked();

    TfrmDBPlanPromptAnalysis* FfrmAnalysis = nullptr;
    QWidget* FdpnlConfig = nullptr;
    TDBAnalysisSetup* FConfig = nullptr;
    int FLoading = 0;

    QSpinBox* FseNumYears = nullptr;
    QRadioButton* FrbAvgMonthly = nullptr;
    QRadioButton* FrbAnnual = nullptr;
    QRadioButton* FrbMonthly = nullptr;
    QLabel* FlblMonthlyWarning = nullptr;
    QRadioButton* FrbAll = nullptr;
    QRadioButton* FrbWithDist = nullptr;
    QRadioButton* FrbNoDist = nullptr;
    QCheckBox* FcbCustomRORs = nullptr;
    QWidget* FlgRORs = nullptr;
    QSpinBox* FseRORCount = nullptr;
    QDoubleSpinBox* FcurInitROR = nullptr;
    QDoubleSpinBox* FcurRORInc = nullptr;
    QCheckBox* FcbSurvivorGrid = nullptr;
};

void RegisterCashAnalysisPage();
