#pragma once

#include <QList>
#include <QString>

// The data pipelines every report template can name for its header data:
// three over the open client's rows and five whose values the client master
// data module answers field by field.

enum class TPipelineFieldType { pftInteger, pftString, pftMemo, pftBoolean, pftFloat, pftCurrency, pftPicture };

struct TReportPipelineField
{
    QString Name;
    TPipelineFieldType Type = TPipelineFieldType::pftString;
    int Size = 0;          // text fields
    int Tag = 0;           // plClientCover: 1 = from the client's person row
    bool Visible = true;
    bool RightAligned = false;
};

struct TReportPipeline
{
    QString Name;
    // Over a data source (current row only) rather than answered by the module.
    QString DataSource;
    int RecordCount = 0;   // answered pipelines
    QList<TReportPipelineField> Fields;
};

// plMaster, plClient, plSpouse, plAgent, plZARQConfig, plReportConfig,
// plClientCover, plReportDef.
const QList<TReportPipeline>& ReportHeaderPipelines();
const TReportPipeline* FindReportPipeline(const QString& aName);

// The built-in disclaimer page, in the rich-text preparer's markup with its macros.
QString DefaultPageDisclaimerText();
// The copyright line of the report footers.
QString ReportCopyrightNotice();
