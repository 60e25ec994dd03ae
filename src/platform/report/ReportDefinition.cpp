#include "platform/report/ReportDefinition.h"

TReportBand* TReportDefinition::FindBand(TBandKind aKind, const QString& aGroupField)
{
    for (TReportBand& b : Bands)
        if (b.Kind == aKind && (aGroupField.isEmpty() || b.GroupField.compare(aGroupField, Qt::CaseInsensitive) == 0))
            return &b;
    return nullptr;
}

const TReportBand* TReportDefinition::FindBand(TBandKind aKind, const QString& aGroupField) const
{
    return const_cast<TReportDefinition*>(this)->FindBand(aKind, aGroupField);
}

QList<const TReportBand*> TReportDefinition::BandsOf(TBandKind aKind) const
{
    QList<const TReportBand*> list;
    for (const TReportBand& b : Bands)
        if (b.Kind == aKind)
            list.append(&b);
    return list;
}

namespace {

TReportComponent* ReportDefinitionFindIn(QList<TReportComponent>& aList, const QString& aName, bool aSubReportsOnly)
{
    for (TReportComponent& c : aList) {
        const bool kindOk = !aSubReportsOnly || c.Kind == TComponentKind::SubReport;
        if (kindOk && c.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &c;
        if (TReportComponent* found = ReportDefinitionFindIn(c.Children, aName, aSubReportsOnly))
            return found;
        if (c.SubReport)
            if (TReportComponent* found = aSubReportsOnly ? c.SubReport->FindSubReport(aName)
                                                          : c.SubReport->FindComponent(aName))
                return found;
    }
    return nullptr;
}

} // namespace

TReportComponent* TReportDefinition::FindComponent(const QString& aName)
{
    for (TReportBand& b : Bands)
        if (TReportComponent* c = ReportDefinitionFindIn(b.Components, aName, false))
            return c;
    return nullptr;
}

TReportComponent* TReportDefinition::FindSubReport(const QString& aName)
{
    for (TReportBand& b : Bands)
        if (TReportComponent* c = ReportDefinitionFindIn(b.Components, aName, true))
            return c;
    return nullptr;
}
