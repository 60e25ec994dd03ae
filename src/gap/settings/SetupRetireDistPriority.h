#pragma once

// The settings page "Gap Analysis:Distribution Priority": the default order
// in which the engine draws on accounts when income falls short. The
// tax-neutral order of account kinds (and of payout methods within "Payout
// Method"), and for each of three tax-bracket sensitivities the tax types
// that may be drawn from, in order, with the default bracket threshold.

#include "foundation/model/RetireActDistPriority.h"
#include "ui/framework/SetupBaseForm.h"

class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class TDefaultSetup;
class TPensionConfig;

class TfrmSetupRetireDistPriority : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupRetireDistPriority(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupRetireDistPriority"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Distribution Priority"); }

    void LoadSettings() override;
    QString ValidateSettings() override;
    void SaveSettings() override;

    QListWidget* Unselected() const { return FUnselected; }
    QListWidget* Selected() const { return FSelected; }
    QListWidget* PayoutMethods() const { return FPayoutMethods; }
    QListWidget* TaxWiseList() const { return FTaxWise; }
    QComboBox* Sensitivity() const { return FSensitivity; }
    QDoubleSpinBox* Threshold() const { return FThreshold; }
    QPushButton* Button(const QString& aName) const;
    bool DataChanged() const { return FDataChanged; }

private:
    void UpdateControls();
    void MoveListItem(QListWidget* aFrom, QListWidget* aTo, int aTargetIndex);
    void MoveAll(QListWidget* aFrom, QListWidget* aTo);
    void MoveSelectedItems(QListWidget* aList, bool aDown);
    void ShowTaxWiseMethod();
    void StoreTaxWiseMethod();
    void SetDataChanged();

    TPensionConfig& FConfig;
    TDefaultSetup& FDefaultSetup;
    TTaxWiseBaseActTypeDistOrder FTaxWiseConfig;
    int FLastTaxWiseMethod = 0;
    bool FLoading = false;
    bool FDataChanged = false;
    QListWidget* FUnselected;
    QListWidget* FSelected;
    QListWidget* FPayoutMethods;
    QComboBox* FSensitivity;
    QDoubleSpinBox* FThreshold;
    QListWidget* FTaxWise;
};
