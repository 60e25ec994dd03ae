#pragma once

// The combined report of a print request, built one report at a time. Each
// report is a section of its own; a report that names a parent report goes
// inside that parent's band: a section holding the parent template, whose
// detail band receives every report naming the same parent, in the order
// they are added.

#include "platform/report/ReportDefinition.h"

#include <functional>
#include <memory>
#include <vector>

struct TParentBandSubReport
{
    QString ID;
    std::shared_ptr<TReportDefinition> SubReport;
};

// Parent bands by parent report ID (letter case ignored).
class TParentBandSubReports
{
public:
    // The entry of the ID, or a new one holding aSubReport.
    TParentBandSubReport& Add(const QString& aID, std::shared_ptr<TReportDefinition> aSubReport);
    std::shared_ptr<TReportDefinition> ByID(const QString& aID) const;
    int IndexOfID(const QString& aID) const;
    int Count() const { return int(FItems.size()); }
    const TParentBandSubReport& operator[](int aIndex) const { return FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TParentBandSubReport> FItems;
};

class TParentBandReport
{
public:
    // The parent template of an ID; null when there is none (the report is then a section of its own).
    using TParentTemplate = std::function<std::shared_ptr<const TReportDefinition>(const QString& aParentID)>;

    explicit TParentBandReport(const QString& aName, TParentTemplate aParentTemplate = {});

    // Adds a report as a section: in its parent's band when aParentID names a parent.
    void AddReport(std::shared_ptr<TReportDefinition> aReport, const QString& aParentID = QString());

    static QString ParentBandName(const QString& aParentID) { return QStringLiteral("ppParentBand_") + aParentID; }

    const TReportDefinition& Report() const { return FReport; }
    const TParentBandSubReports& ParentBands() const { return FParents; }

private:
    std::shared_ptr<TReportDefinition> ParentBand(const QString& aParentID);

    TReportDefinition FReport;
    TParentTemplate FParentTemplate;
    TParentBandSubReports FParents;
};
