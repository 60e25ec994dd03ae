#pragma once

#include "foundation/types/Exceptions.h"
#include "platform/report/ReportDefinition.h"

#include <QColor>
#include <QString>

#include <functional>
#include <memory>

ZARQ_DECLARE_EXCEPTION(EReportTemplateError, Exception)

// Report templates are texts of our own: one element a line, blocks closed by
// "end", "#" starts a comment.
//
//   report name=Cover caption="Cover" paper=letter orientation=portrait
//          margins="0.5 0.5 0.5 0.5" pipeline=plClientCover toc=no
//     band title height=9.5
//       label left=0.5 top=1 width=7.5 height=0.5 text="Retirement" size=24 bold align=center
//       field pipeline=plClient field=FullName left=0.5 top=2 width=7.5 height=0.3
//     end
//   end
//
// Elements: report, band (title, pageheader, columnheader, groupheader, detail,
// groupfooter, summary, pagefooter), label, field, memo, richtext, image,
// chart, line, shape, region (holds components), subreport (holds bands).
// Lengths are inches; colours "#RRGGBB" or "@Name", a colour the reader's
// caller names (the active colour scheme's). A template is data only: it names
// hooks the program has, never code.
namespace ReportTemplate {

using TNamedColor = std::function<QColor(const QString& aName)>;

// Raises EReportTemplateError with the line of the first fault.
TReportDefinition Parse(const QString& aText, const TNamedColor& aNamedColor = {});
// A template file; raises EReportTemplateError when it cannot be read.
TReportDefinition ReadFile(const QString& aFileName, const TNamedColor& aNamedColor = {});

} // namespace ReportTemplate
