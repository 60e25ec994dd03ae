#include "ui/framework/ReportCatalogue.h"

#include <algorithm>

TZARQCalculatorReport& TZARQCalculatorReports::Add(TfrmZARQPrintable* aCalculator, const QString& aReportType,
    const QString& aDescription)
{
    FItems.push_back({aCalculator, std::make_unique<TZARQCalculatorReport>(aReportType, aDescription)});
    return *FItems.back().Report;
}

TCalculatorReport* TZARQCalculatorReports::FindReportByID(const QString& aReportID) const
{
    for (const TEntry& c : FItems)
        if (TCalculatorReport* r = c.Report->GetReportByID(aReportID))
            return r;
    return nullptr;
}

TZARQCalculatorReport* TZARQCalculatorReports::GetCalculatorByID(const QString& aReportID) const
{
    for (const TEntry& c : FItems)
        if (c.Report->GetReportByID(aReportID))
            return c.Report.get();
    return nullptr;
}

TZARQReportCategory* TZARQCalculatorReports::GetRptCategoryByID(const QString& aReportID) const
{
    for (const TEntry& c : FItems)
        for (int i = 0; i < c.Report->Categories.Count(); ++i)
            if (c.Report->Categories.At(i).Reports.GetReportByID(aReportID))
                return &c.Report->Categories.At(i);
    return nullptr;
}

bool TZARQCalculatorReports::HasRadioGroups() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const TEntry& c) { return c.Report->RadioGroupCount() > 0; });
}

bool TSelectedReport::SameReportID(const QVariant& aReportID) const
{
    if (aReportID.isNull() || !aReportID.isValid())
        return FReportID.isNull() || !FReportID.isValid();
    if (FReportID.isNull() || !FReportID.isValid())
        return false;
    return FReportID.toString().compare(aReportID.toString(), Qt::CaseInsensitive) == 0;
}
