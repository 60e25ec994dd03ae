#pragma once

#include "platform/report/ArchiveStream.h"
#include "platform/report/PageArchive.h"

#include <QImage>
#include <QIODevice>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <functional>

// Devices that replay a page archive. The printer and the preview (with the
// windows) draw through PaintArchivePage as well.
namespace ReportDevices {

// Draws one page on a painter whose origin is the paper's top left, at
// aDotsPerInch device pixels an inch.
void PaintArchivePage(QPainter& aPainter, const TArchivePage& aPage, double aDotsPerInch);

// PDF pages, each of its own paper size. Raises EReportError when the device
// cannot be written. aProgress is told of every page written (from 1).
void WritePdf(const TPageArchive& aArchive, QIODevice& aDevice, const QString& aTitle = {},
              const std::function<void(int)>& aProgress = {});
// The same from an archive stream, one page at a time.
void WritePdf(const TArchiveStream& aArchive, QIODevice& aDevice, const QString& aTitle = {},
              const std::function<void(int)>& aProgress = {});
void WritePdfFile(const TPageArchive& aArchive, const QString& aFileName, const QString& aTitle = {});

// A page as a white image at aDotsPerInch.
QImage RenderPage(const TArchivePage& aPage, double aDotsPerInch);
// A small picture of a page, aWidth pixels wide, for the preview's thumbnails.
QImage RenderThumbnail(const TArchivePage& aPage, int aWidth);
// Writes aBaseName-1.png, aBaseName-2.png ... into aFolder; answers the file
// names. Raises EReportError when a file cannot be written.
QStringList WritePngPages(const TPageArchive& aArchive, const QString& aFolder, const QString& aBaseName,
                          double aDotsPerInch = 150);

} // namespace ReportDevices
