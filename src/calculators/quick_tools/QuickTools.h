#pragma once

// The money quick tools (one window class, configured per tool), the IRS
// life expectancy table and the two survival tools; RegisterQuickTools puts
// them on the ribbon's tab.

#include "calculators/quick_tools/QuickToolBase.h"
#include "calculators/quick_tools/QuickToolMath.h"

#include <memory>
#include <vector>

class TLifeTables;

class QAbstractSpinBox;
class QComboBox;
class QDateEdit;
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

// The two survival tools: a date of birth gives the current age (30/360
// years to today), and the mortality table answers one question about it.
class TfrmQTLifeProbabilityBase : public TQuickToolBase
{
    Q_OBJECT
public:
    ~TfrmQTLifeProbabilityBase() override;
    void Calculate() override;
    bool AllowClear() const override { return false; }
    bool AllowPrint() const override { return false; }
    QDateEdit* BirthDateEditor() const { return FBirthDate; }
    QString SecondValueCaption() const;
    QString SecondValueText() const;

protected:
    // aTables null reads the program's tables; given ones must outlive the tool.
    TfrmQTLifeProbabilityBase(QWidget* aOwner, const TLifeTables* aTables);
    void AddBirthDate();
    // An input that recalculates when it is left after a change.
    void AddRecalcInput(const QString& aCaption, QAbstractSpinBox* aEditor);
    // The second result line's caption and text for the current age.
    virtual QString SecondCaption() const = 0;
    virtual QString SecondValue(double aCurrentAge) const = 0;
    const TLifeTables& FTables;

private:
    QDateEdit* FBirthDate = nullptr;
    QLabel* FSecondCaption = nullptr;
    QLabel* FSecondValue = nullptr;
};

class TfrmQTLifeProbaility : public TfrmQTLifeProbabilityBase
{
    Q_OBJECT
public:
    explicit TfrmQTLifeProbaility(QWidget* aOwner, const TLifeTables* aTables = nullptr);
    QString ClassToolName() const override { return QStringLiteral("Age at Probability"); }
    void ClearValues() override;
    QSpinBox* PercentileEditor() const { return FPercentile; }

protected:
    QString SecondCaption() const override { return QStringLiteral("Life Expectancy Age"); }
    QString SecondValue(double aCurrentAge) const override;

private:
    QSpinBox* FPercentile = nullptr;
};

class TfrmQTLifeProbaility2 : public TfrmQTLifeProbabilityBase
{
    Q_OBJECT
public:
    explicit TfrmQTLifeProbaility2(QWidget* aOwner, const TLifeTables* aTables = nullptr);
    QString ClassToolName() const override { return QStringLiteral("Probability of Age"); }
    void ClearValues() override;
    QDoubleSpinBox* LifeExpectAgeEditor() const { return FLifeExpectAge; }

protected:
    QString SecondCaption() const override { return QStringLiteral("Life Expectancy Percentile"); }
    QString SecondValue(double aCurrentAge) const override;

private:
    QDoubleSpinBox* FLifeExpectAge = nullptr;
};

// Years as "84y 7m" (months rounded, twelve rolling into a year).
QString ShortYearsDescription(double aYears);

const std::vector<TQuickToolDef>& MoneyQuickToolDefs();
void RegisterQuickTools();
