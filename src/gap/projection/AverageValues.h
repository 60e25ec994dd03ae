#pragma once

// The "Average Values" result page: the average monthly income each account
// provides over all of retirement with the shortfall and the need, as bars
// or a pie, or the split into fixed and flexible income; which accounts are
// fixed is automatic or chosen per account and kept with the client.

#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <memory>

struct TAvgValuesChart;
class TRetireAccount;
class QCheckBox;
class QComboBox;
class QCustomPlot;
class QGroupBox;
class QPicture;
class QRadioButton;
class QTableWidget;

class TfrmDBCalcAverageValues : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcAverageValues(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                            TRetireCalcs& aCalcs);
    ~TfrmDBCalcAverageValues() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcAverageValues"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_AvgValues"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    bool GetDataChanged() const override { return FDataChanged; }
    void LoadData() override;
    void SaveData() override;
    void SkinChanged() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;
    bool GetReportGraphic(const QString& aName, const QSize& aSize, QPicture& aPicture);
    // The page's report pictures (and lines) for a print run.
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override;

    QCustomPlot* Chart() const { return FChart; }
    const TAvgValuesChart& ChartValues() const { return *FValues; }
    QRadioButton* PieChart() const { return FrbPie; }
    QComboBox* PieData() const { return FcbPieData; }
    QComboBox* FixedMethod() const { return FcbFixedMethod; }
    QCheckBox* IncludeShortfall() const { return FchkIncludeShortfall; }
    QTableWidget* FixedGrid() const { return FgrdFixed; }
    // Manual choice of an account (by unique name) in the grid.
    void SetAccountFixed(const QString& aUniqueName, bool aFixed);

private:
    void RefreshGrid();
    void Changed();
    void DataChanged();
    bool ManualFixed(const TRetireAccount& aAct, bool aAutomatic) const;

    QCustomPlot* FChart = nullptr;
    std::unique_ptr<TAvgValuesChart> FValues;
    bool FIncludeValueInName = true;
    bool FDataChanged = false;
    int FLoading = 0;
    QCheckBox* FchkIncludeExcess = nullptr;
    QRadioButton* FrbBar = nullptr;
    QRadioButton* FrbPie = nullptr;
    QComboBox* FcbLegend = nullptr;
    QComboBox* FcbPieData = nullptr;
    QCheckBox* FchkShowTypeInFooter = nullptr;
    QCheckBox* FchkIncludeShortfall = nullptr;
    QCheckBox* FchkView3D = nullptr;
    QGroupBox* FgrpFixed = nullptr;
    QComboBox* FcbFixedMethod = nullptr;
    QTableWidget* FgrdFixed = nullptr;
    std::unique_ptr<class TGapPagePictures> FPictures;
};
