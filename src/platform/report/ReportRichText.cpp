#include "platform/report/ReportRichText.h"

#include "foundation/routines/RtfReader.h"
#include "platform/report/ReportGenerator.h"

namespace ReportRichText {

QString MemoHtml(const QVariant& aValue, const QString& aText)
{
    QByteArray rtf;
    if (aValue.metaType().id() == QMetaType::QByteArray && Rtf::IsRtf(aValue.toByteArray()))
        rtf = aValue.toByteArray();
    else if (Rtf::IsRtf(aText))
        rtf = aText.toLatin1();  // rich text is 7-bit; wider characters come as escapes
    if (rtf.isEmpty())
        return aText;
    try {
        return Rtf::ToHtml(Rtf::Parse(rtf));
    } catch (const ERtfError& e) {
        throw EReportError(QStringLiteral("The rich text of a memo cannot be read: %1").arg(ExceptionMessage(e)));
    }
}

} // namespace ReportRichText
