#pragma once

// The settings page "Gap Analysis:Special Expenses": the adviser's default
// special expenses, edited with the same editor as a client's, without
// Medicare items.

#include "ui/framework/SetupBaseForm.h"

class TGapSpecialExpensesEditor;
class TSpecialExpensesConfig;

class TfrmGapSpecialExpenses : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmGapSpecialExpenses(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmGapSpecialExpenses"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Special Expenses"); }

    void LoadSettings() override;
    void SaveSettings() override;
    void SetInitDetails(const QString& aValue) override;

    TGapSpecialExpensesEditor& Editor() const { return *FEditor; }

private:
    TSpecialExpensesConfig& FConfig;
    TGapSpecialExpensesEditor* FEditor = nullptr;
};
