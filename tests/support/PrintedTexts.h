#pragma once

// The texts of printed pages, and those wider than the box they print in.

#include "platform/report/PageArchive.h"
#include "platform/report/ReportMeasure.h"

#include <QStringList>

namespace PrintedTexts {

struct TRead
{
    QStringList All;
    QStringList Clipped;
};

inline void ReadPage(const TArchivePage& aPage, TRead& aRead)
{
    for (const TArchiveItem& item : aPage.Items) {
        if (item.Kind != TArchiveItemKind::Text)
            continue;
        aRead.All << item.Text;
        if (ReportMeasure::TextWidth(item.Font, item.Text) > item.Rect.width() + 1e-6)
            aRead.Clipped << item.Text;
    }
}

} // namespace PrintedTexts
