#pragma once

// "Paycheck:Projection's Chart Options": how the projection charts colour
// their accounts (an array of colours or one colour per account kind),
// whether the income percent shows in the chart, and the colour of the
// cost-of-waiting bars.

#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;
class QWidget;
class TPaySetup;
class TPMaxColorBox;

class TfrmSetupPayProj : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPayProj(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPayProj"); }
    static QString ClassCalculatorName() { return QStringLiteral("Paycheck:Projection's Chart Options"); }
    static int HelpContext() { return 67800; }
    static constexpr int MinOtherColors = 3;
    static constexpr int MaxOtherColors = 29;

    void LoadSettings() override;
    void SaveSettings() override;
    void UpdateControls();
    // The grid follows the count: rows added at the end take the built-in colour of their place.
    void ResizeOtherColorRows();
    // The "Account" text of a colour row.
    static QString AccountText(int aRow);
    int ColorRowCount() const;
    int RowColor(int aRow) const;
    void SetRowColor(int aRow, int aColor);

    QCheckBox* lcbProjectRetirePercent = nullptr;
    QRadioButton *lrbUseColorArray = nullptr, *lrbCustomizeColors = nullptr;
    QGroupBox *lgColorArray = nullptr, *lgCustomColors = nullptr;
    TPMaxColorBox *ccbColorArrayLo = nullptr, *ccbColorArrayHi = nullptr, *ccbColorArrayHighlight = nullptr;
    QComboBox* icbHighlightOption = nullptr;
    QPushButton *btnAssignArrayDefaults = nullptr, *btnAssignCustomDefaults = nullptr;
    QCheckBox* lcbUseDefaultCustomColors = nullptr;
    QSpinBox* spnOtherActColorCount = nullptr;
    QTableWidget* grdCustomColors = nullptr;
    QCheckBox* lcbUseCustomCTWColor = nullptr;
    TPMaxColorBox* ccbCTWSeries = nullptr;

private:
    void ShowColorArray();
    void ShowCustomColors();
    void SetRowCount(int aRows);

    TPaySetup& FPaycheckSetup;
    int FLoading = 1;
};
