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

bool SupportsAutoGenPreview(const QList<TfrmZARQPrintable*>& aPrintables)
{
    return std::all_of(aPrintables.begin(), aPrintables.end(),
        [](const TfrmZARQPrintable* p) { return p->ClassSupportsAutoGenPreview(); });
}
