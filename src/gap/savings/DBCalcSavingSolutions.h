#pragma once

// The "Retirement Solutions" result page: one bar chart at a time of the
// additional savings needed when one factor of the analysis is varied
// around its current value, or the lump sum needed at various times. A
// click on a bar applies its value; the print makes one chart per chosen
// comparison and person.

#include "gap/savings/DBCalcSAdm.h"
#include "gap/savings/SavingsSolutionCalc.h"
#include "ui/framework/CaptureList.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QStringList>
#include <array>
#include <functional>

class TdmSocialSecData;
class QAction;
class QCheckBox;
class QComboBox;
class QCustomPlot;
class QLabel;
class QSpinBox;
class QWidget;
class TPipelineSet;

class TfrmDBCalcSavingsAnalysis : public TfrmDBCalcBaseFrame
{
    Q_OBJECT
public:
    TfrmDBCalcSavingsAnalysis(TDBCalcFrameClass aClass, QWidget* aOwner, bool aAdvanced, TdmFedPenData* aPenData,
                              TRetireCalcs& aCalcs);
    ~TfrmDBCalcSavingsAnalysis() override;

    static QString ClassName() { return QStringLiteral("TfrmDBCalcSavingsAnalysis"); }
    static TDBCalcFrameClass ClassInfo();
    static QString CalcReportPageName() { return QStringLiteral("Gap_SavingsAnalysis"); }
    // The screen captures the page offers for the client's paper trail.
    bool HasCapture() const { return true; }
    void GetCapture(TCaptureList& aList);

    void UpdateDisplay(TPensionActionState aState) override;
    void SkinChanged() override;
    void LoadSettings() override;
    TRetireSavingsSolutionSet GetConfigurableControls(bool aControls) override;

    TRetireSavingsSolution GetActiveComparison();
    void SetActiveComparison(TRetireSavingsSolution aKind);
    // The kinds the comparison list offers, in kind order.
    QList<TRetireSavingsSolution> ComparisonItems() const;
    const TSavingsSolutionChart& CurrentChart() const { return FChart; }
    // What a click on the bar at aPosition does.
    void SavingsBarClick(int aPosition);
    void UpdateSavingsChart(bool aPrinting);

    // The print: one chart per chosen comparison and person, in print order;
    // false when the adviser cancelled.
    bool BuildPrintCharts(const std::function<bool()>& aCancelled = {});
    TdmDBCalcSavingsAnalysis& ReportModule() { return FdmCalcSA; }
    // The one-chart report prints only where the pension settings allow it.
    static bool ShowReport(const QStringList& aProperties);
    bool ReportEnabled(const QStringList& aProperties) override { return ShowReport(aProperties); }
    void AddReportPipelines(TPipelineSet& aPipelines, TReportHooks& /*aHooks*/) override
    {
        FdmCalcSA.AddPipelines(aPipelines);
    }

    QCustomPlot* Chart() const { return FChartView; }
    QComboBox* ComparisonCombo() const { return FicbComparison; }
    QLabel* AddSavingsNote() const { return FlliAddSavingsNote; }
    QCheckBox* PrintCheckBox(TRetireSavingsSolution aKind) const { return FPrintItems[aKind]; }
    QSpinBox* DBMaxOptions() const { return FspnDBMaxOptions; }
    QAction* View3DAction() const { return FactView3D; }

    static const std::array<TRetireSavingsSolution, 12>& PrintOrder();
    static TRetireSavingsSolutionSet HouseholdKinds();

private:
    void FillComparisonList();
    void UpdatePrintItems();
    void PrintItemClick(TRetireSavingsSolution aKind, bool aChecked);
    void DrawChart(QCustomPlot& aChart, const TSavingsSolutionChart& aData, bool aPrinting);
    QImage RenderChart(const TSavingsSolutionChart& aData, const QSize& aSize);
    TClientSpouse GetWorkingCS() const { return FPrinting ? FcsPrinting : WorkingWith(); }

    TRetireSolutionsCalc FCalc;
    // Holds the data the stored claiming scenarios read while they are compared.
    std::unique_ptr<TdmSocialSecData> FdmSSData;
    TdmDBCalcSavingsAnalysis FdmCalcSA;
    TSavingsSolutionChart FChart;
    bool FPrinting = false;
    TClientSpouse FcsPrinting = csClient;
    bool FColorEachBarDifferently = false;
    int FLoading = 0;

    QComboBox* FicbComparison = nullptr;
    QCustomPlot* FChartView = nullptr;
    QLabel* FlliAddSavingsNote = nullptr;
    QCheckBox* FlcbView3D = nullptr;
    QAction* FactView3D = nullptr;
    QCheckBox* FlcbViewEachDifferentColor = nullptr;
    QSpinBox* FspnDBMaxOptions = nullptr;
    QWidget* FlgDBOptions = nullptr;
    std::array<QCheckBox*, 12> FPrintItems{};
};

void RegisterSavingsPages();
