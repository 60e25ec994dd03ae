#pragma once

// "Social Security Timing": the page of the settings window that edits the
// adviser's claiming-analysis defaults (how scenarios are compared, how often
// claiming dates are tried, and the cost of living adjustment).

#include "foundation/model/SocialSecurityEnums.h"
#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QWidget;

class TfrmSetupSS : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupSS(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupSS"); }
    static QString ClassCalculatorName() { return QStringLiteral("Social Security Timing"); }

    void LoadSettings() override;
    void SaveSettings() override;

    // The average rate of a COLA method as the claiming analysis uses it, in
    // percent; 0 for a method that is no average.
    static double CalculatedCOLA(TSSCOLAMethod aMethod);

    QRadioButton* rbNoAnalysis = nullptr;
    QRadioButton* rbTimeValue = nullptr;
    QRadioButton* rbLumpSum = nullptr;
    QDoubleSpinBox* edtRetireCOLA = nullptr;
    QDoubleSpinBox* edtRetireROR = nullptr;
    QSpinBox* edtTimeValueAge = nullptr;
    QSpinBox* edtLumpSumAge = nullptr;
    QCheckBox* chkAlwaysReportHighIncome = nullptr;
    QComboBox* cmbScenarioFrequency = nullptr;
    QComboBox* cmbCOLAMethod = nullptr;
    QDoubleSpinBox* edtCustomCOLA = nullptr;
    QLabel* lblCalculatedCOLA = nullptr;
    // The labelled rows whose visibility follows the choices.
    QWidget* RetireCOLARow = nullptr;
    QWidget* RetireRORRow = nullptr;
    QWidget* CustomCOLARow = nullptr;
    QWidget* CalculatedCOLARow = nullptr;

private:
    void UpdateVisibility();

    int FLoading = 0;
};
