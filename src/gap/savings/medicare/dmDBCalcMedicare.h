#pragma once

// The report data of the Medicare Details page: the display's settings and
// totals, the overview of each part and the rows of the display, every money
// value already written in whole dollars. Nothing is computed here; the
// figures are the Medicare expense's.

#include "gap/reportdata/GapPipelineList.h"
#include "gap/savings/medicare/RetireMedicareTypes.h"

class TdmDBCalcMedicare
{
public:
    TdmDBCalcMedicare();

    const TRetireCustomExpense* MedicareExpense = nullptr;
    TRetireMedicareDisplayType DisplayValues = rmdtAvgMonthly;
    bool HasSpouse = false;

    void PreparePrint();
    const TGapPipelineList& Pipelines() const { return FPipelines; }

    QVariant ConfigValue(const QString& aField) const;
    QVariant OverviewValue(int aRecord, const QString& aField) const;
    QVariant RowValue(int aRecord, const QString& aField) const;

private:
    const TRetireMedicareValues* Values() const;
    QString Money(Currency aValue) const;

    const TRetireMedicareExpenses* FData = nullptr;
    QString FDollarFormat = QStringLiteral("%.0m");
    int FAnnualFactor = 1;
    TGapPipelineList FPipelines;
};
