#pragma once

// "System:Bug Reporting": keep reports, for how long, and what to do when one
// occurs; opens the report viewer.

#include "ui/framework/SetupBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class TINIFileConfig;
class TfrmBugReports;

class TfrmSetupSystemBugReporting : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupSystemBugReporting(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupSystemBugReporting"); }
    static QString ClassCalculatorName() { return QStringLiteral("System:Bug Reporting"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;
    void ViewBugReportLog();
    // How the viewer is shown (tests replace it).
    std::function<void(TfrmBugReports& aViewer)> ShowViewer;

    QCheckBox* SaveCheck() const { return FSave; }
    QSpinBox* DaysSpin() const { return FDays; }
    QComboBox* ActionCombo() const { return FAction; }
    QCheckBox* ClientDataCheck() const { return FClientData; }

private:
    void UpdateControls();

    TINIFileConfig& FConfig;
    QCheckBox* FSave;
    QLabel* FDaysLabel;
    QSpinBox* FDays;
    QComboBox* FAction;
    QCheckBox* FClientData;
    QPushButton* FView;
};

void RegisterServicesSetupForms();
