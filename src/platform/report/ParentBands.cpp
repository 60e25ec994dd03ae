#include "platform/report/ParentBands.h"

namespace {
TReportComponent ParentBandsSection(const std::shared_ptr<TReportDefinition>& aReport)
{
    TReportComponent c;
    c.Kind = TComponentKind::SubReport;
    c.Name = aReport->Name;
    c.SubReportStyle = TSubReportStyle::Section;
    c.SubReport = aReport;
    return c;
}
} // namespace

TParentBandSubReport& TParentBandSubReports::Add(const QString& aID, std::shared_ptr<TReportDefinition> aSubReport)
{
    const int i = IndexOfID(aID);
    if (i >= 0)
        return FItems[size_t(i)];
    FItems.push_back({aID, std::move(aSubReport)});
    return FItems.back();
}

std::shared_ptr<TReportDefinition> TParentBandSubReports::ByID(const QString& aID) const
{
    const int i = IndexOfID(aID);
    return i >= 0 ? FItems[size_t(i)].SubReport : nullptr;
}

int TParentBandSubReports::IndexOfID(const QString& aID) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].ID.compare(aID, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TParentBandReport::TParentBandReport(const QString& aName, TParentTemplate aParentTemplate)
    : FParentTemplate(std::move(aParentTemplate))
{
    FReport.Name = aName;
    TReportBand holder;
    holder.Height = 0;
    FReport.Bands.append(holder);
}

std::shared_ptr<TReportDefinition> TParentBandReport::ParentBand(const QString& aParentID)
{
    if (auto known = FParents.ByID(aParentID))
        return known;
    const std::shared_ptr<const TReportDefinition> parent = FParentTemplate ? FParentTemplate(aParentID) : nullptr;
    if (!parent)
        return nullptr;
    auto band = std::make_shared<TReportDefinition>(*parent);
    band->Name = ParentBandName(aParentID);
    // The parent frames its reports; they, not it, are listed in the contents.
    band->InTableOfContents = false;
    band->InOutline = false;
    FParents.Add(aParentID, band);
    FReport.Bands[0].Components.append(ParentBandsSection(band));
    return band;
}

void TParentBandReport::AddReport(std::shared_ptr<TReportDefinition> aReport, const QString& aParentID)
{
    if (!aReport)
        return;
    TReportBand* target = &FReport.Bands[0];
    if (!aParentID.isEmpty())
        if (const std::shared_ptr<TReportDefinition> parent = ParentBand(aParentID)) {
            // Without a detail band the parent only prints before its reports.
            if (TReportBand* detail = parent->FindBand(TBandKind::Detail))
                target = detail;
        }
    target->Components.append(ParentBandsSection(aReport));
}
