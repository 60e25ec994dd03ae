#pragma once

// The "DB Option Cost Analysis" result page: two payment options of a
// person's defined-benefit plan compared year by year, and every visible
// option at retirement and after 5 to 20 years; printed as "Gap_DBOptionCost".

#include "gap/pension/DBCalcDBTotalCostOfOptionDM.h"
#include "gap/pension/PensionDBCostAnalysisClass.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <array>
#include <functional>
#include <memory>

class QCheckBox;
class TDBActBaseOption;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;
class QStandardItemModel;
class TBandedGridView;
class QWidget;

class TframeDBCompareOptions : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TframeDBCompareOptions(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                           TRetireCalcs& aCalcs);
    ~TframeDBCompareOptions() override;

    static QString ClassName() { return QStringLiteral("TframeDBCompareOptions"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_DBOptionCost"); }
    static bool ShowPageFor(TClientSpouse aCS, const TRetireCalcs& aCalcs);

    void SetWorkingWith(TClientSpouse aValue) override;
    void UpdateDisplay(TPensionActionState aState) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void LoadData() override;
    void SaveData() override;
    void SaveSettings() override;
    void LoadSettings() override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList) override;

    QComboBox* PrimaryCombo() const { return FcomPrimaryOption; }
    QComboBox* SecondaryCombo() const { return FcomSecondaryOption; }
    TBandedGridView* DetailGrid() const { return FDetailGrid; }
    TBandedGridView* OverviewGrid() const { return FOverviewGrid; }
    TdmCostOfDBOptionPrint& PrintData() { return *FdmPrint; }
    const TDBCostAnalysisCalc& DetailCalcs() const { return *FDetailCalcs; }

private:
    void Refresh();
    void FillPrimaryOptions();
    void FillSecondaryOptions();
    // The visible options aTake accepts; the wanted name (typed, else stored under aKey) is selected and stored.
    void FillOptionList(QComboBox* aCombo, int aKey, const std::function<bool(TDBActBaseOption&)>& aTake);
    void UpdateDetail();
    void UpdateOverviewCalcs();
    int Slot() const { return WorkingWith() == csSpouse ? 1 : 0; }

    std::unique_ptr<TDBCostAnalysisOverview> FOverviewCalcs;
    std::unique_ptr<TDBCostAnalysisCalc> FDetailCalcs;
    std::unique_ptr<TdmCostOfDBOptionPrint> FdmPrint;
    std::array<std::array<QString, 2>, 2> FSettings;
    bool FDataChanged = false;
    int FInitializing = 0;
    int FLoading = 0;

    QComboBox* FcomPrimaryOption = nullptr;
    QComboBox* FcomSecondaryOption = nullptr;
    QDoubleSpinBox* FcurROR = nullptr;
    QWidget* FRORGroup = nullptr;
    TBandedGridView* FDetailGrid = nullptr;
    QStandardItemModel* FDetailModel = nullptr;
    TBandedGridView* FOverviewGrid = nullptr;
    QStandardItemModel* FOverviewModel = nullptr;
    QRadioButton* FrbMonthly = nullptr;
    QRadioButton* FrbAnnual = nullptr;
    QCheckBox* FcbIncludeROR = nullptr;
};

void RegisterOptionCostPage();
