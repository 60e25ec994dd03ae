#pragma once

// The settings page "Gap Analysis:Chart Colors": the colours of the Gap
// Analysis and Quick Gap charts ("PensionSeriesClrs"), as a colour array or
// as colours per account, each from a theme or the adviser's own. The shared
// settings change only when the page saves.

#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "ui/framework/SetupBaseForm.h"

#include <QPushButton>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// A button showing a colour; a click picks another.
class TGapColorButton : public QPushButton
{
    Q_OBJECT
public:
    explicit TGapColorButton(QWidget* aParent = nullptr);
    TColor ColorValue() const { return FValue; }
    void SetColorValue(TColor aValue);
    std::function<void()> OnChanged;

private:
    TColor FValue = clNone;
};

class TfrmPensionSeriesColors : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmPensionSeriesColors(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmPensionSeriesColors"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Chart Colors"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QComboBox* ColorMethod() const { return FicbColorMethod; }
    QComboBox* ColorArrayTheme() const { return FicbColorArrayTheme; }
    QComboBox* ActColorTheme() const { return FicbActColorTheme; }
    QSpinBox* ColorArrayCount() const { return FspnColorArrayCount; }
    QSpinBox* ActColorArrayCount() const { return FspnActColorArrayCount; }
    QSpinBox* ColorsPerArray() const { return FspnColorsPerArray; }
    QCheckBox* UsesOffsets() const { return FchkColorArrayUseOffsets; }
    QTabWidget* Tabs() const { return FTabs; }
    TGapColorButton* SeriesButton(TGapSeriesKind aKind) const { return FSeries[aKind]; }
    TGapColorButton* TSPButton(TGapTSPFund aFund) const { return FTSP[aFund]; }
    // The colour array grid's colours, in order.
    TColorList ArrayColors() const;
    // Copies a theme's colours into the editors, as the "Assign Colors from Theme" menus do.
    void AssignArrayTheme(TRetireActArrayColorTheme aTheme);
    void AssignActTheme(TRetireActColorTheme aTheme);

private:
    void FillArrayControls(const TGapChartConfig& aConfig);
    void FillActControls(const TGapChartConfig& aConfig);
    void SetArrayRows(int aCount);
    void SetActRows(int aCount);
    void UpdateLayout();
    void Changed();

    TGapChartConfig& FChartConfig;
    bool FLoaded = false;
    QComboBox* FicbColorMethod = nullptr;
    QComboBox* FicbColorArrayTheme = nullptr;
    QComboBox* FicbActColorTheme = nullptr;
    QWidget* FArrayThemeRow = nullptr;
    QWidget* FActThemeRow = nullptr;
    QPushButton* FbtnAssigArrayColors = nullptr;
    QPushButton* FbtnAssignActThemeColors = nullptr;
    QTabWidget* FTabs = nullptr;
    QWidget* FtabArray = nullptr;
    QWidget* FtabStandard = nullptr;
    QWidget* FtabAccounts = nullptr;
    QWidget* FtabTSP = nullptr;
    // The colour array tab's own need, grouped income and shortfall colours.
    TGapColorButton* FArrayNeed = nullptr;
    TGapColorButton* FArrayGrouped = nullptr;
    TGapColorButton* FArrayShortfall = nullptr;
    QSpinBox* FspnArrayTransparency = nullptr;
    QSpinBox* FspnColorArrayCount = nullptr;
    QCheckBox* FchkColorArrayUseOffsets = nullptr;
    QTableWidget* FgrdArrayColors = nullptr;
    TGapColorButton* FSeries[TEnumTraits<TGapSeriesKind>::Count] = {};
    QSpinBox* FspnActTransparency = nullptr;
    QSpinBox* FspnActColorArrayCount = nullptr;
    QSpinBox* FspnColorsPerArray = nullptr;
    QTableWidget* FgrdActColors = nullptr;
    TGapColorButton* FTSP[TEnumTraits<TGapTSPFund>::Count] = {};
};
