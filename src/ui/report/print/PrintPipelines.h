#pragma once

#include <QString>
#include <QVariant>

#include <functional>

class TPipelineSet;

// The header and footer pipelines every report reads (adviser, client,
// report settings and colours), answered field by field by aValue (the
// client data module's ReportPipelineValue).
void AddReportHeaderPipelines(TPipelineSet& aPipelines,
                              const std::function<QVariant(const QString& aPipeline, const QString& aField)>& aValue);
