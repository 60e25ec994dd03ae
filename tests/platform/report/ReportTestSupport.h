#pragma once

#include "../../TestPrinters.h"
#include "platform/report/PageArchive.h"

#include <QString>
#include <QStringList>

#include <ostream>

namespace ReportTestSupport {

// The text of each page of a PDF, read back with pdftotext; empty when the
// tool is missing (the caller skips).
QStringList PdfPageTexts(const QString& aPdfFile);
bool HavePdfToText();
// All texts of an archive page joined by line breaks.
QString PageText(const TArchivePage& aPage);

} // namespace ReportTestSupport
