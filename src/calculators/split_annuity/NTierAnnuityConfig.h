#pragma once

// The split annuity's display options: one panel in two modes, editing the
// program's defaults on the settings page or the loaded client's options
// (kept in the calculator's data text) in the calculator window.

#include "ui/framework/SetupBaseForm.h"
#include "ui/framework/ZARQBaseForm.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class TMemIniFile;
class TNTierAnnuitySetup;
enum class TNTierPayoutMethod;
enum class TNTierInflationMethod;

class TfrmNTierAnnuityConfig : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmNTierAnnuityConfig(QWidget* aOwner, bool aSetupPage);

    bool AllowAnnuityPaymentDelay() const;
    bool AllowPayoutPremiumBonus() const;
    bool EditTiersName() const;
    TNTierPayoutMethod PayoutMethod() const;
    TNTierInflationMethod InflationMethod() const;
    bool ShowStartEndYears() const;
    bool ShowStartEndAge() const;
    bool ShowExclusionRatio() const;
    bool ShowFutureBalance() const;
    bool ShowMonthlyIncome() const;
    int RequiredWidth() const;
    std::function<void()> OnConfigChanged;

    void LoadConfig(const TNTierAnnuitySetup& aConfig);
    void SaveConfig(TNTierAnnuitySetup& aConfig) const;
    void LoadConfig(TMemIniFile& aIF);
    void SaveConfig(TMemIniFile& aIF) const;

    QComboBox* icbTierDistMethod = nullptr;
    QCheckBox* chkAllowAnnuityPaymentDeplay = nullptr;
    QCheckBox* chkAllowEditTierName = nullptr;
    QCheckBox* chkPremiumBonus = nullptr;
    QCheckBox* chkInflationPerTier = nullptr;
    QCheckBox* chkShowStartEndYears = nullptr;
    QCheckBox* chkShowStartEndAge = nullptr;
    QCheckBox* chkShowExclusionRatio = nullptr;
    QCheckBox* chkShowFutureBalance = nullptr;
    QCheckBox* chkShowMonthlyIncome = nullptr;
    QCheckBox* chkChartImageInLastTier = nullptr;
    QComboBox* icbCalcName = nullptr;
    QPushButton* btnSetAsDefault = nullptr;
    QGroupBox* grpSetup = nullptr;
    QGroupBox* grpDebug = nullptr;

private:
    void Changed();

    int FLoading = 0;
    bool FSetupPage = false;
};

// The calculator's page of the settings window.
class TfrmNTierConfig : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmNTierConfig(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmNTierConfig"); }
    static QString ClassCalculatorName() { return QStringLiteral("Multi-tier Split Annuity"); }
    void LoadSettings() override;
    void SaveSettings() override;
    TfrmNTierAnnuityConfig& Panel() { return *FfrmConfig; }

private:
    TfrmNTierAnnuityConfig* FfrmConfig = nullptr;
};
