#pragma once

// What a rich-text memo shows: its text as HTML, whether it came as HTML, as
// rich text (RTF, from a template, a data field or a stored setting) or as
// plain text.

#include <QString>
#include <QVariant>

namespace ReportRichText {

// aValue: a data field's value (rich text may come as bytes); aText: the text otherwise.
// Raises EReportError when rich text cannot be read.
QString MemoHtml(const QVariant& aValue, const QString& aText);

} // namespace ReportRichText
