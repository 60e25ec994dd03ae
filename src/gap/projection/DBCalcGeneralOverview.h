#pragma once

// The "General Overview" result page: the need, the sources of income and
// the shortfall for the first calendar year and on average, the shortfall
// solutions and the earliest fully funded date on the left; the
// percent-of-income thermometer on the right; which percent it shows in the
// "Shortfall Config" side panel.

#include "gap/projection/GeneralOverviewData.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPicture;
class TChartPercentOfIncome;

class TfrmDBCalcGeneralOverview : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcGeneralOverview(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfrmDBCalcGeneralOverview() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcGeneralOverview"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_GeneralValues"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;

    void UpdatePercentChart();
    // The thermometer for the report; false for any other name.
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // The page's report pictures (and lines) for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    TdmRetireGeneralOverview& ReportLines() { return FdmGeneralOverview; }
    const TGeneralOverviewValues& Values() const { return FValues; }
    TChartPercentOfIncome* PercentChart() const { return FIncomeShortfall; }
    QLabel* ChartError() const { return FChartError; }
    QComboBox* ShortfallValue() const { return FicbShortfallValue; }
    // The text of a value cell: row caption, column 1 or 2; empty when absent.
    QString CellText(const QString& aCaption, int aColumn) const;

private:
    void FillRows(const TGeneralOverviewValues& aValues);
    void AddRow(const TGeneralOverviewRow& aRow, int aColumns);
    void AddHeading(const QString& aText);
    int MonthsToWait() const;

    TGeneralOverviewValues FValues;
    TdmRetireGeneralOverview FdmGeneralOverview;
    std::unique_ptr<class TGapPagePictures> FPictures;
    TChartPercentOfIncome* FIncomeShortfall = nullptr;
    QLabel* FChartError = nullptr;
    QWidget* FValuesWidget = nullptr;
    QGridLayout* FGrid = nullptr;
    int FRow = 0;
    QComboBox* FicbShortfallValue = nullptr;
    bool FLoading = false;
};
