#pragma once

#include "platform/report/ReportPipeline.h"

#include <QList>
#include <QString>

// The data pipelines every report template can name for its header data:
// three over the open client's rows and five whose values the client master
// data module answers field by field.

// plMaster, plClient, plSpouse, plAgent, plZARQConfig, plReportConfig,
// plClientCover, plReportDef.
const QList<TReportPipeline>& ReportHeaderPipelines();
const TReportPipeline* FindReportPipeline(const QString& aName);

// The built-in disclaimer page, in the rich-text preparer's markup with its macros.
QString DefaultPageDisclaimerText();
// The copyright line of the report footers.
QString ReportCopyrightNotice();
