#pragma once

// The settings page "Gap Analysis:Pension Max": the chart series colours, the
// custom disclaimer and what the calculation and its fund are called.

#include "ui/framework/SetupBaseForm.h"

#include <QComboBox>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTextEdit;
class TPensionMaxConfig;

// A choice of the named colours with a swatch each, and a custom colour.
// Colours are 0x00BBGGRR as the settings keep them.
class TPMaxColorBox : public QComboBox
{
    Q_OBJECT
public:
    explicit TPMaxColorBox(QWidget* aOwner = nullptr);
    int ColorValue() const { return FValue; }
    void SetColorValue(int aValue);

signals:
    void ColorChanged();

private:
    void Picked(int aIndex);
    int FValue = 0;
    int FCustomIndex = 0;
};

class TfrmSetupPensionMax : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionMax(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionMax"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Pension Max"); }

    void LoadSettings() override;
    void SaveSettings() override;

    // The ten colour boxes in the order of the chart colours.
    TPMaxColorBox* ColorBox(int aIndex) const { return FColors.at(size_t(aIndex)); }
    QTabWidget* Tabs() const { return FTabs; }
    QCheckBox* UseCustomDisclaimer() const { return FchkUseCustomDisclaimer; }
    QLineEdit* DisclaimerHeader() const { return FedtHeader; }
    QTextEdit* Disclaimer() const { return FredDisclaimer; }
    QPushButton* AssignDefaultDisclaimer() const { return FbtnDefaultDisclaimer; }
    QPushButton* AssignDefaultColors() const { return FbtnDefaultColors; }
    QComboBox* PensionMaxName() const { return FcbPensionMaxName; }
    QComboBox* SideFundName() const { return FcbSideFundName; }
    QComboBox* GridDisplayValues() const { return FcbGridDisplay; }
    QCheckBox* AlwaysAllowReports() const { return FchkAlwaysAllowReports; }
    bool DataChanged() const { return FDataChanged; }

private:
    void Changed();
    void EnableDisclaimer();

    TPensionMaxConfig& FPMConfig;
    int FLoading = 0;
    bool FDataChanged = false;
    QTabWidget* FTabs;
    std::array<TPMaxColorBox*, 10> FColors{};
    QPushButton* FbtnDefaultColors;
    QCheckBox* FchkUseCustomDisclaimer;
    QLineEdit* FedtHeader;
    QTextEdit* FredDisclaimer;
    QPushButton* FbtnDefaultDisclaimer;
    QComboBox* FcbPensionMaxName;
    QComboBox* FcbSideFundName;
    QComboBox* FcbGridDisplay;
    QCheckBox* FchkAlwaysAllowReports;
};
