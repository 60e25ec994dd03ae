#pragma once

#include "platform/report/ReportDefinition.h"
#include "platform/report/ReportPipeline.h"

#include <QString>

// A table report as a spreadsheet: one column per data field of the detail
// band (left to right), headed by the column header's label above it, one
// row per record. Numbers and money stay numbers, in the field's format.
namespace ReportXlsx {

// Raises EReportError when the report has no detail fields, names a pipeline
// no data module fills, or the file cannot be written.
void WriteTable(const TReportDefinition& aReport, const TPipelineSet& aPipelines, const QString& aFileName,
                const QString& aSheetName = QStringLiteral("Report"));

} // namespace ReportXlsx
