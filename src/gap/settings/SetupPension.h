#pragma once

// The settings page "Gap Analysis:Calculator": glide paths, Roth RMDs,
// indexed contribution limits, the Quick Gap entry options, the payout
// methods offered for cash balance accounts, the tax-wise maximum rate, the
// market hit and the scenario report's calculations. Saving raises each
// change notice only when its value changed.

#include "foundation/model/PensionTypes.h"
#include "ui/framework/SetupBaseForm.h"

class QCheckBox;
class QDoubleSpinBox;
class QListWidget;
class QWidget;
class TPensionConfig;

class TfrmSetupPension : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPension(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPension"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Calculator"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QListWidget* PayoutMethods() const { return FPayoutMethods; }
    QWidget* PayoutMethodWarning() const { return FPayoutWarning; }
    QDoubleSpinBox* TaxWiseMaxTaxRate() const { return FTaxWiseMaxRate; }
    QCheckBox* Box(const QString& aName) const;

private:
    void UpdateControls();
    TRetirePayoutMethodSet GetRetirePayoutMethods() const;

    TPensionConfig& FConfig;
    bool FLoading = false;
    QListWidget* FPayoutMethods;
    QWidget* FPayoutWarning;
    QDoubleSpinBox* FTaxWiseMaxRate;
};
