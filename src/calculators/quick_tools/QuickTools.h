#pragma once

// The money quick tools (one window class, configured per tool) and the IRS
// life expectancy table; RegisterQuickTools puts them on the ribbon's tab.

#include "calculators/quick_tools/QuickToolBase.h"
#include "calculators/quick_tools/QuickToolMath.h"

#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QSpinBox;
class QTableWidget;

enum class TQuickToolInput { PresentValue, PerYear, Amount, Timing, Rate, Years, FinalValue };

struct TQuickToolDef
{
    const char* ClassName;
    const char* Group;
    const char* ToolName;
    const char* KeyTip;
    int SortOrder;
    TQuickToolKind Kind;
    std::vector<TQuickToolInput> Inputs;
    const char* ResultCaption;
    int ClearedPerYear;
};

class TfrmQTMoneyTool : public TQuickToolBase
{
    Q_OBJECT
public:
    TfrmQTMoneyTool(QWidget* aOwner, const TQuickToolDef& aDef);

    QString ClassToolName() const override;
    void ClearValues() override;
    void FillLists() override;
    void Calculate() override;
    TQuickToolInputs Inputs() const;

    QDoubleSpinBox* PresentValueEditor() const { return FPresentValue; }
    QSpinBox* PerYearEditor() const { return FPerYear; }
    QDoubleSpinBox* AmountEditor() const { return FAmount; }
    QComboBox* TimingEditor() const { return FTiming; }
    QDoubleSpinBox* RateEditor() const { return FRate; }
    QSpinBox* YearsEditor() const { return FYears; }
    QDoubleSpinBox* FinalValueEditor() const { return FFinalValue; }

private:
    const TQuickToolDef& FDef;
    QDoubleSpinBox* FPresentValue = nullptr;
    QSpinBox* FPerYear = nullptr;
    QDoubleSpinBox* FAmount = nullptr;
    QComboBox* FTiming = nullptr;
    QDoubleSpinBox* FRate = nullptr;
    QSpinBox* FYears = nullptr;
    QDoubleSpinBox* FFinalValue = nullptr;
};

class TfrmQTIRSLifeExpect : public TQuickToolBase
{
    Q_OBJECT
public:
    explicit TfrmQTIRSLifeExpect(QWidget* aOwner);
    QString ClassToolName() const override { return QStringLiteral("IRS"); }
    void ClearValues() override {}
    void Calculate() override {}
    bool AllowClear() const override { return false; }
    bool AllowPrint() const override { return false; }
    QTableWidget* Grid() const { return FGrid; }

private:
    QTableWidget* FGrid = nullptr;
};

// Years as "84y 7m" (months rounded, twelve rolling into a year).
QString ShortYearsDescription(double aYears);

const std::vector<TQuickToolDef>& MoneyQuickToolDefs();
void RegisterQuickTools();
