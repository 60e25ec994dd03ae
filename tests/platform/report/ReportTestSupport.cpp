#include "ReportTestSupport.h"

#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>


namespace ReportTestSupport {

bool HavePdfToText()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

QStringList PdfPageTexts(const QString& aPdfFile)
{
    if (!HavePdfToText())
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aPdfFile, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString PageText(const TArchivePage& aPage)
{
    return aPage.Texts().join(QLatin1Char('\n'));
}

} // namespace ReportTestSupport
