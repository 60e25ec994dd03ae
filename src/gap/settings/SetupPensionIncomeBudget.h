#pragma once

// The settings page "Gap Analysis:Retirement Budget": the budget part of the
// calculator settings (default start and end method of custom expenses,
// renaming every item, the default priority columns and the chart colours).

#include "ui/framework/SetupBaseForm.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;
class QTableWidget;
class TPMaxColorBox;
class TRetireBudgetSetup;

class TfrmSetupPensionIncomeBudget : public TfrmSetupBase
{
    Q_OBJECT
public:
    explicit TfrmSetupPensionIncomeBudget(QWidget* aOwner = nullptr);
    static QString ClassName() { return QStringLiteral("TfrmSetupPensionIncomeBudget"); }
    static QString ClassCalculatorName() { return QStringLiteral("Gap Analysis:Retirement Budget"); }

    void LoadSettings() override;
    void SaveSettings() override;

    QComboBox* EventMethod() const { return FicbBudgetEvents; }
    QCheckBox* RenameAll() const { return FchkAllowEditingAllItems; }
    QCheckBox* IncludeImportant() const { return FchkIncludeImportantPriority; }
    QCheckBox* IncludeDiscretionary() const { return FchkIncludeDiscretionaryPriority; }
    QCheckBox* UseDefaultColors() const { return FchkUseDefaultColorArray; }
    QSpinBox* ColorCount() const { return FspnColorCount; }
    QPushButton* AssignDefaultColors() const { return FbtnAssignDefaultColors; }
    QTableWidget* ColorGrid() const { return FgrdBudgetColors; }
    // The colours of the grid, in row order.
    QList<int> GridColors() const;

private:
    void UpdateColorControls();
    void SetRowCount(int aCount);
    void SetRowColor(int aRow, int aColor);
    void GridChanged();

    TRetireBudgetSetup& FBudgetCfg;
    bool FLoading = true;
    QComboBox* FicbBudgetEvents = nullptr;
    QCheckBox* FchkAllowEditingAllItems = nullptr;
    QCheckBox* FchkIncludeImportantPriority = nullptr;
    QCheckBox* FchkIncludeDiscretionaryPriority = nullptr;
    QCheckBox* FchkUseDefaultColorArray = nullptr;
    QSpinBox* FspnColorCount = nullptr;
    QTableWidget* FgrdBudgetColors = nullptr;
    QPushButton* FbtnAssignDefaultColors = nullptr;
};
