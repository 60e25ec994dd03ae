#pragma once

// Prints the chosen reports of a printable through the print window to one
// PDF, as an adviser does, and answers the text of its pages (pdftotext).
// A copy goes to ZARQ_SCREENSHOT_DIR when that is set.

#include "../../support/PdfWords.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <vector>

inline bool GapHavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// With aErrors the print window's error messages are answered there instead of failing the test.
inline QStringList GapPrintToPdf(TfrmZARQPrintable& aPrintable, const QStringList& aIDs, const QString& aFile,
                                 QStringList* aErrors = nullptr)
{
    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, nullptr);
    QStringList errors;
    print.Prompts.Error = [&errors](const QString& aText, const QString& aCaption) { errors << aCaption + ": " + aText; };
    print.Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
    print.Prompts.SavePDFFileName = [&aFile](const QString&, const QString&) { return aFile; };
    print.OnGetActivePrintable = [&aPrintable] { return &aPrintable; };
    print.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
        AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
    };
    print.Reports().Clear();
    aPrintable.GetReportInfo(print.Reports());
    print.PrepareDisplay();
    for (const QString& id : aIDs) {
        QTreeWidgetItem* row = print.FindNodeByReportID(id);
        EXPECT_NE(row, nullptr) << id.toStdString();
        if (row && !print.IsNodeSelected(row))
            print.ClickRow(row);
    }
    print.UpdateSelectedOutput(trooPDF);
    print.btnPrintClick();
    if (aErrors) {
        *aErrors = errors;
        if (!errors.isEmpty())
            return {};
    } else {
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    }
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
        const QString copy = QDir(shots).filePath(QFileInfo(aFile).fileName());
        QFile::remove(copy);
        QFile::copy(aFile, copy);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), aFile, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'));
}

// How many bitmap images a PDF holds (pdfimages, beside pdftotext); -1 when
// the tool cannot be run.
inline int GapPdfImageCount(const QString& aFile)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), aFile});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return -1;
    // Two header lines, then an image a line.
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return std::max(0, static_cast<int>(lines.size()) - 2);
}

// A word of a PDF page with its box in points, for finding texts printed
// over each other.
using TGapPdfWord = TPdfWord;

// The words of a PDF, page by page.
inline std::vector<std::vector<TGapPdfWord>> GapPdfWords(const QString& aFile) { return PdfWords(aFile); }
