#pragma once

// The "DB Buyback Comparison" result page: buying years of service in a
// defined-benefit plan, paid as a lump sum or monthly, compared at life
// expectancy less 5 years, at it and plus 5 years, with the pension with and
// without the bought years.

#include "ui/framework/DBCalcBaseFrame.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QRadioButton;
class QTabWidget;
class TdmDBCalcDBYOSCost;
class TPensionDBYOSRate;
class TZARQDateEdit;
class TZARQNumberEdit;

class TfrmDBCalcDBYOSCost : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcDBYOSCost(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                        TRetireCalcs& aCalcs);
    ~TfrmDBCalcDBYOSCost() override;
    static TDBCalcFrameClass ClassInfo();

    void UpdateDisplay(TPensionActionState aState) override;
    void SetWorkingWith(TClientSpouse aValue) override;
    void LoadData() override;
    void SaveData() override;
    bool GetDataChanged() const override;
    bool ReportEnabled(const QStringList& aProperties) override;
    void PreparePrintData() override;
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    TPensionDBYOSRate& Calc(TClientSpouse aCS) { return *FBuyBackCalc[aCS == csSpouse ? 1 : 0]; }
    TdmDBCalcDBYOSCost& Data() { return *FData; }
    // The shown text of a result cell: row 0..3 of the overview, column 0..2.
    QString OverviewText(int aRow, int aColumn) const;
    QString DetailText(int aRow, int aColumn) const;
    QString UnableText() const;
    bool OverviewShown() const;
    QRadioButton* LumpSumButton() const { return FrbLumpSum; }
    QRadioButton* MonthlyButton() const { return FrbMonthly; }
    QComboBox* LumpSumOccurBox() const { return FicbLumpSumOccur; }
    QComboBox* MonthlyOccurBox() const { return FicbMonthlyOccur; }
    TZARQNumberEdit* YOSEditor() const { return FcurYOS; }
    TZARQNumberEdit* LumpSumEditor() const { return FcurLumpSum; }
    TZARQNumberEdit* NumPaymentsEditor() const { return FspnNumPayments; }
    TZARQNumberEdit* MonthlyEditor() const { return FcurMonthly; }
    TZARQDateEdit* LumpSumDateEditor() const { return FdteLumpSum; }

private:
    void Changed();
    void ShowRow();
    void StoreRow();
    void UpdateCalcs();
    void ShowResults();

    std::array<std::unique_ptr<TPensionDBYOSRate>, 2> FBuyBackCalc;
    std::unique_ptr<TdmDBCalcDBYOSCost> FData;
    int FClientID = -1;
    TClientSpouse FLastWorkingWith = csClient;
    bool FDataLoaded = false;
    int FLoading = 0;

    TZARQNumberEdit* FcurYOS;
    TZARQNumberEdit* FspnAddLifeExpect;
    QRadioButton* FrbLumpSum;
    QRadioButton* FrbMonthly;
    QWidget* FlgLumpSum;
    QComboBox* FicbLumpSumOccur;
    TZARQDateEdit* FdteLumpSum;
    TZARQNumberEdit* FcurLumpSum;
    QWidget* FlgMonthly;
    QComboBox* FicbMonthlyOccur;
    TZARQDateEdit* FdteMonthly;
    TZARQNumberEdit* FspnNumPayments;
    TZARQNumberEdit* FcurMonthly;
    QTabWidget* FtabCalcs;
    QWidget* FtsOverview;
    QWidget* FtsDetail;
    QWidget* FtsUnable;
    QLabel* FlblUnable;
    std::array<std::array<QLabel*, 3>, 4> FOverview{};
    std::array<std::array<QLabel*, 3>, 3> FDetail{};
};

void RegisterBuyBackPage();
