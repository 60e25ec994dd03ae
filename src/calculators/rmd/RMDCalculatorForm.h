#pragma once

// "Required Minimum Distribution": this year's RMD of one account for the
// loaded client and its schedule for the rest of the owner's (and the
// beneficiary's) life expectancy, beside a proposed stream when comparing.

#include "calculators/common/EnteredDate.h"
#include "calculators/common/SharedClientDOB.h"
#include "ui/framework/CalcForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QCustomPlot;
class QDateEdit;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QStandardItemModel;
class TBandedGridView;
class TDBAccess;
class TRMDAccount;
class TRMDSetup;
class TdmRMD;

// Where the window reads and writes the client's own records.
struct TRMDClientSource
{
    TDBAccess* DB = nullptr;
    std::function<int()> ClientID;
    std::function<double()> ReadDOB;
    std::function<void(double)> WriteDOB;
    std::function<int()> RetireAge;
    // The spouse's date of birth, the first beneficiary.
    std::function<double()> SpouseDOB;
};

class TfrmRMDCalculator : public TCalculateForm
{
    Q_OBJECT
public:
    explicit TfrmRMDCalculator(QWidget* aOwner = nullptr, const TRMDClientSource* aSource = nullptr);
    ~TfrmRMDCalculator() override;
    static const TCalculateFormClassInfo& ClassInfo();

    static constexpr int HelpContext = 1141;

    QString GetReportType() const override { return QStringLiteral("RMD"); }
    QString GetCoverTitle() const override { return QStringLiteral("Required Minimum Distribution Report"); }
    QString GetReportCaption() const override { return QStringLiteral("Required Minimum Distribution"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override;
    void GetReportInfo(TZARQCalculatorReports& aReports) override;
    TZARQReportEnabled GetEnableReport(const QString& aReportType, const QString&, QString&,
                                       const QStringList&) override;
    bool PreparePrint() override;
    QString DefaultReportIds() const override { return QStringLiteral("1300, 1301"); }
    void GetReportGraphics(TZARQReportGraphics& aGraphics) override;
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool GetDataChanged() const override;
    bool LoadClient() override;
    bool SaveClient() override;
    void CancelDataChanges() override;
    void ClearDataChangeFlag() override;

    TRMDAccount& Account() { return *FRMDAccount; }
    TdmRMD& DataModule() { return *FdmRMD; }
    void Recalculate();

private:
    void BuildLayout();
    void EditorLeft();
    void AssignCalcValues();
    void UpdateControlStates();
    void UpdateDisplay();
    void UpdateSummary();
    void ConfigureChartLines();
    QString Money0(double aValue) const;

    TRMDClientSource FSource;
    TSharedClientDOB FClientDOB;
    TRMDSetup& FRMDConfig;
    std::unique_ptr<TRMDAccount> FRMDAccount;
    std::unique_ptr<TdmRMD> FdmRMD;
    int FLoading = 1;
    TEnteredDate FDOBEntered;

    QGroupBox* FBeneGroup = nullptr;
    QGroupBox* FCompareGroup = nullptr;
    QGroupBox* FTargetErrorGroup = nullptr;
    QDateEdit* FDOB = nullptr;
    QDoubleSpinBox* FLifeExpect = nullptr;
    QSpinBox* FRetireAge = nullptr;
    QCheckBox* FHasBene = nullptr;
    QDateEdit* FBenesDOB = nullptr;
    QCheckBox* FBeneIsSpouse = nullptr;
    QCheckBox* FShowBeneDist = nullptr;
    QDoubleSpinBox* FBeneLifeExpect = nullptr;
    QCheckBox* FIs403b = nullptr;
    QDoubleSpinBox* FDec1986 = nullptr;
    QLabel* FActValueLabel = nullptr;
    QDoubleSpinBox* FActValue = nullptr;
    QDoubleSpinBox* FYTD = nullptr;
    QSpinBox* FDepPerYear = nullptr;
    QDoubleSpinBox* FDepValue = nullptr;
    QDoubleSpinBox* FPreRate = nullptr;
    QDoubleSpinBox* FPostRate = nullptr;
    QComboBox* FIncMethod = nullptr;
    QDoubleSpinBox* FIncValue = nullptr;
    QRadioButton* FTargetMatch = nullptr;
    QRadioButton* FCustomDist = nullptr;
    QSpinBox* FTargetStart = nullptr;
    QSpinBox* FTargetAge = nullptr;
    QSpinBox* FCustomStart = nullptr;
    QSpinBox* FCustomEnd = nullptr;
    QDoubleSpinBox* FCustomValue = nullptr;
    QDoubleSpinBox* FCOLA = nullptr;
    QRadioButton* FTraditional = nullptr;
    QRadioButton* FCompare = nullptr;
    QRadioButton* FCalendarYears = nullptr;
    QRadioButton* FSequentialYears = nullptr;
    QCheckBox* FFractionalAges = nullptr;
    QLabel* FClientAge = nullptr;
    QLabel* FClientLifeAge = nullptr;
    QLabel* FBeneAge = nullptr;
    QLabel* FBeneLifeAge = nullptr;
    QLabel* FBeneRowLabel = nullptr;
    QLabel* FRMDLabel = nullptr;
    QLabel* FRMDValue = nullptr;
    QLabel* FRemainingLabel = nullptr;
    QLabel* FRemainingValue = nullptr;
    QLabel* FTargetError = nullptr;
    TBandedGridView* FGrid = nullptr;
    QStandardItemModel* FGridModel = nullptr;
    int FValuesBand = -1;
    QCustomPlot* FChart = nullptr;
    QRadioButton* FShowBalance = nullptr;
    QRadioButton* FShowDist = nullptr;
    QRadioButton* FShowBoth = nullptr;
};

void RegisterRMDCalculator();
