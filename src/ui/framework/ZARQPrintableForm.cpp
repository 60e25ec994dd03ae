#include "ui/framework/ZARQPrintableForm.h"

TfrmZARQPrintable::TfrmZARQPrintable(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
}

TfrmZARQPrintable::~TfrmZARQPrintable()
{
    if (OnResetPrinter)
        OnResetPrinter(this, true);
}

void TfrmZARQPrintable::DoPrint()
{
    if (OnPrint)
        OnPrint(this);
}

void TfrmZARQPrintable::DoPrintStatusChanged()
{
    if (OnPrintStatusChanged)
        OnPrintStatusChanged(this);
}

void TfrmZARQPrintable::DoCancelPrint()
{
    if (OnCancelPrint)
        OnCancelPrint(this);
}

QStringList ReportCalcMethodNames(TReportClacMetodTypeSet aSet)
{
    static const char* const names[] = {"Taxes", "MarginalTaxes", "CTW", "Exclusion", "ROR"};
    QStringList result;
    for (int i = TEnumTraits<TReportClacMetodTypes>::Low; i <= TEnumTraits<TReportClacMetodTypes>::High; ++i)
        if (aSet.Contains(TReportClacMetodTypes(i)))
            result.append(QLatin1String(names[i]));
    return result;
}

bool SupportsAutoGenPreview(const TfrmZARQPrintables& aPrintables)
{
    return std::all_of(aPrintables.begin(), aPrintables.end(),
        [](const TfrmZARQPrintable* p) { return p->ClassSupportsAutoGenPreview(); });
}
