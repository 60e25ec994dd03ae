#pragma once

// "System:Miscellaneous": display and dialog options of the "System"
// settings, the compliance company and the archived calculators.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class TSystemSetup;

class TfrmSetupSystem : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupSystem(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupSystem"); }
    static QString ClassCalculatorName() { return QStringLiteral("System:Miscellaneous"); }
    static bool ClassRequiresDB() { return false; }

    void LoadSettings() override;
    void SaveSettings() override;

    QCheckBox *lcbSowSSN, *lcbAllowGenderPronouns, *lcbNumLocks, *lcbPrintPieChartsIn2D, *lcbShowFracMonths,
        *lcbDisableDateEditorAnnimation, *lcbShowStartupDlgOnStartup, *lcbDimBackgroundForModals, *lcbUseXPTheme,
        *lcbSetPopupMode, *lcbShowStatusBar, *lcbShowDateInStatusBar, *lcbShowTimeInStatusBar, *lcbShowArchivedCalculators;
    QComboBox* icbComplianceCompanies;
    QListWidget* lbxArchivedCalculators;
    QGroupBox* lgArchivedCalculators;

private:
    void UpdateStatusBarItems();
    TSystemSetup& FSystem;
    bool FLoading = false;
};
