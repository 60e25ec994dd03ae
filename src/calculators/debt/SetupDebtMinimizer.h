#pragma once

// "Debt Minimizer": which kind of qualified plan's loans the Debt Analyzer
// illustrates.

#include "ui/framework/SetupBaseForm.h"

class QComboBox;

class TTSetupDebtMinimizer : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TTSetupDebtMinimizer(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TTSetupDebtMinimizer"); }
    static QString ClassCalculatorName() { return QStringLiteral("Debt Minimizer"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QComboBox* cmbPlanType = nullptr;
};
