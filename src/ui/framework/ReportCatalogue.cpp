#include "ui/framework/ReportCatalogue.h"

TCalculatorReport& TZARQReports::Add()
{
    FItems.push_back(std::make_unique<TCalculatorReport>());
    return *FItems.back();
}

int TZARQReports::GetReportIdxByID(const QString& aID) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->ReportID.compare(aID, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TCalculatorReport* TZARQReports::GetReportByID(const QString& aID) const
{
    const int i = GetReportIdxByID(aID);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

bool TZARQReports::RemoveByID(const QString& aID)
{
    const int i = GetReportIdxByID(aID);
    if (i < 0)
        return false;
    FItems.erase(FItems.begin() + i);
    return true;
}

bool TZARQReports::GetHasStandaloneReports() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& r) { return r->PrintStandalone; });
}

void TZARQReports::SortReportList(const QStringList& aReportIDs)
{
    int next = 0;
    for (const QString& id : aReportIDs) {
        const int i = GetReportIdxByID(id);
        if (i < next)
            continue; // missing, or already placed
        auto item = std::move(FItems[static_cast<std::size_t>(i)]);
        FItems.erase(FItems.begin() + i);
        FItems.insert(FItems.begin() + next, std::move(item));
        ++next;
    }
}

bool TZARQReportCategory::OnlyRequiedReports() const
{
    for (int i = 0; i < FReports.Count(); ++i)
        if (!FReports.Items(i).Required)
            return false;
    return true;
}

void TZARQReportCategory::GetRadioGroupNames(QStringList& aStrs) const
{
    for (int i = 0; i < FReports.Count(); ++i)
        if (!FReports.Items(i).RadioGroup.isEmpty())
            aStrs.append(FReports.Items(i).RadioGroup);
}

TZARQReportCategory& TZARQReportCategories::Add(const QString& aName)
{
    if (TZARQReportCategory* found = ByName(aName))
        return *found;
    FItems.push_back(std::make_unique<TZARQReportCategory>(aName));
    return *FItems.back();
}

TZARQReportCategory& TZARQReportCategories::Insert(int aIdx, const QString& aName)
{
    aIdx = std::clamp(aIdx, 0, Count());
    auto it = FItems.insert(FItems.begin() + aIdx, std::make_unique<TZARQReportCategory>(aName));
    return **it;
}

int TZARQReportCategories::IndexByName(const QString& aName) const
{
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)]->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TZARQReportCategory* TZARQReportCategories::ByName(const QString& aName) const
{
    const int i = IndexByName(aName);
    return i < 0 ? nullptr : FItems[static_cast<std::size_t>(i)].get();
}

TCalculatorReport* TZARQCalculatorReport::GetReportByID(const QString& aReportID) const
{
    for (int i = 0; i < FCategories.Count(); ++i)
        if (TCalculatorReport* r = FCategories.Items(i).Reports().GetReportByID(aReportID))
            return r;
    return nullptr;
}

bool TZARQCalculatorReport::RemoveReportByID(const QString& aReportID)
{
    for (int i = 0; i < FCategories.Count(); ++i)
        if (FCategories.Items(i).Reports().RemoveByID(aReportID))
            return true;
    return false;
}

bool TZARQCalculatorReport::HasReports() const
{
    return ReportCount() > 0;
}

int TZARQCalculatorReport::ReportCount() const
{
    int count = 0;
    for (int i = 0; i < FCategories.Count(); ++i)
        count += FCategories.Items(i).Reports().Count();
    return count;
}

int TZARQCalculatorReport::RadioGroupCount() const
{
    QStringList names;
    for (int i = 0; i < FCategories.Count(); ++i)
        FCategories.Items(i).GetRadioGroupNames(names);
    return static_cast<int>(names.size());
}

TReportOrientation TZARQCalculatorReport::PrimaryOrientation() const
{
    int landscape = 0;
    int portrait = 0;
    for (int i = 0; i < FCategories.Count(); ++i) {
        const TZARQReports& reports = FCategories.Items(i).Reports();
        for (int k = 0; k < reports.Count(); ++k)
            (reports.Items(k).Orientation == TReportOrientation::Landscape ? landscape : portrait)++;
    }
    return landscape >= portrait ? TReportOrientation::Landscape : TReportOrientation::Portrait;
}

TZARQCalculatorReport& TZARQCalculatorReports::Add(TfrmZARQPrintable* aCalculator, const QString& aReportType,
    const QString& aDescription)
{
    FItems.push_back(std::make_unique<TZARQCalculatorReport>(aCalculator, aDescription, aReportType));
    return *FItems.back();
}

TCalculatorReport* TZARQCalculatorReports::FindReportByID(const QString& aReportID) const
{
    for (const auto& c : FItems)
        if (TCalculatorReport* r = c->GetReportByID(aReportID))
            return r;
    return nullptr;
}

TZARQCalculatorReport* TZARQCalculatorReports::GetCalculatorByID(const QString& aReportID) const
{
    for (const auto& c : FItems)
        if (c->GetReportByID(aReportID))
            return c.get();
    return nullptr;
}

TZARQReportCategory* TZARQCalculatorReports::GetRptCategoryByID(const QString& aReportID) const
{
    for (const auto& c : FItems)
        for (int i = 0; i < c->Categories().Count(); ++i)
            if (c->Categories().Items(i).Reports().GetReportByID(aReportID))
                return &c->Categories().Items(i);
    return nullptr;
}

bool TZARQCalculatorReports::HasRadioGroups() const
{
    return std::any_of(FItems.begin(), FItems.end(), [](const auto& c) { return c->RadioGroupCount() > 0; });
}

bool TSelectedReport::SameReportID(const QVariant& aReportID) const
{
    if (aReportID.isNull() || !aReportID.isValid())
        return FReportID.isNull() || !FReportID.isValid();
    if (FReportID.isNull() || !FReportID.isValid())
        return false;
    return FReportID.toString().compare(aReportID.toString(), Qt::CaseInsensitive) == 0;
}
