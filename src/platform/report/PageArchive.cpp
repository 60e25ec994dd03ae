#include "platform/report/PageArchive.h"

#include "platform/report/ReportMeasure.h"

#include <QTextDocument>

#include <algorithm>

QStringList TArchivePage::Texts() const
{
    QList<const TArchiveItem*> texts;
    for (const TArchiveItem& item : Items)
        if (item.Kind == TArchiveItemKind::Text || item.Kind == TArchiveItemKind::RichText)
            texts.append(&item);
    std::stable_sort(texts.begin(), texts.end(), [](const TArchiveItem* a, const TArchiveItem* b) {
        if (qAbs(a->Rect.top() - b->Rect.top()) > 0.01)
            return a->Rect.top() < b->Rect.top();
        return a->Rect.left() < b->Rect.left();
    });
    QStringList list;
    for (const TArchiveItem* item : texts) {
        if (item->Kind == TArchiveItemKind::RichText &&
            (item->ClipTop > 0 ||
             item->Rect.height() < ReportMeasure::RichTextHeight(item->Text, item->Font, item->Rect.width()) - 1e-6)) {
            // A piece of a text broken across pages: the lines it shows.
            QStringList lines;
            for (const ReportMeasure::TRichTextLine& line :
                 ReportMeasure::RichTextLines(item->Text, item->Font, item->Rect.width()))
                if (line.Top >= item->ClipTop - 1e-6 && line.Bottom <= item->ClipTop + item->Rect.height() + 1e-6)
                    lines.append(line.Text);
            list.append(lines.join(QLatin1Char('\n')));
        } else if (item->Kind == TArchiveItemKind::RichText) {
            QTextDocument doc;
            doc.setHtml(item->Text);
            list.append(doc.toPlainText());
        } else {
            list.append(item->Text);
        }
    }
    return list;
}

QString TTocEntry::PageDescrip() const
{
    if (Page < 1)
        return QStringLiteral("pending");
    if (Page >= EndPage)
        return QString::number(Page);
    return QStringLiteral("%1 - %2").arg(Page).arg(EndPage);
}

void TPageArchive::Append(const TPageArchive& aJob)
{
    AppendMarks(aJob, PageCount());
    Pages.append(aJob.Pages);
}

void TPageArchive::AppendMarks(const TPageArchive& aJob, int aOffset)
{
    for (TTocEntry e : aJob.Contents) {
        if (e.Page > 0)
            e.Page += aOffset;
        if (e.EndPage > 0)
            e.EndPage += aOffset;
        Contents.append(e);
    }
    for (TOutlineNode node : aJob.Outline) {
        node.Page += aOffset;
        Outline.append(node);
    }
}
