#pragma once

// A built-in report laid out into pages from the pipelines a page or module
// adds, with the page header's and footer's own pipelines of a print run.

#include "../TestPrinters.h"

#include "foundation/settings/ReportsSetup.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportCatalogue.h"

#include <memory>

inline TPageArchive GapReportPages(int aReportID, TPipelineSet& aPipes, TReportHooks& aHooks)
{
    auto config = std::make_shared<TMemTablePipeline>(QStringLiteral("plGapConfig"),
                                                      QList<TReportPipelineField>{{QStringLiteral("ReportTitle")}});
    config->AppendRow({QStringLiteral("Gap Analysis")});
    auto def = std::make_shared<TMemTablePipeline>(QStringLiteral("plReportDef"),
                                                   QList<TReportPipelineField>{{QStringLiteral("Copyright")}});
    def->AppendRow({QString()});
    aPipes.Add(config);
    aPipes.Add(def);
    const TReportDefinition report =
        ReportTemplate::Parse(TReportTemplatesDB::BuiltIn().TemplateText(aReportID), ReportSchemeColors(TReportDef()));
    TReportGenerator generator(aPipes, aHooks);
    return generator.Generate(report);
}
