#pragma once

// The print window over the paycheck calculator's reports, printing the
// chosen catalogue reports to a PDF whose text the tests read back.

#include "../../support/PdfWords.h"
#include "calculators/paycheck/window/PayCalculator.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

class TPayReportPrint
{
public:
    explicit TPayReportPrint(TfrmZARQPrintable& aWindow) : FCatalogue(TReportTemplatesDB::BuiltIn()), FPrint(nullptr, FCatalogue, nullptr)
    {
        FPrint.Prompts.Error = [this](const QString& aText, const QString& aCaption) { Errors << aCaption + ": " + aText; };
        FPrint.Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
        FPrint.Prompts.SavePDFFileName = [this](const QString&, const QString&) { return Pdf(); };
        FPrint.OnGetActivePrintable = [&aWindow] { return &aWindow; };
        FPrint.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
            AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
        };
        FPrint.Reports().Clear();
        aWindow.GetReportInfo(FPrint.Reports());
        FPrint.PrepareDisplay();
    }
    // Whether the window offers the catalogue report.
    bool Offered(const char* aID) { return FPrint.FindNodeByReportID(QLatin1String(aID)) != nullptr; }
    // Leaves the reports out of the print (the window selects some by default).
    void Deselect(std::initializer_list<const char*> aIDs)
    {
        for (const char* id : aIDs)
            if (QTreeWidgetItem* row = FPrint.FindNodeByReportID(QLatin1String(id)); row && FPrint.IsNodeSelected(row))
                FPrint.ClickRow(row);
    }
    // Prints the reports to the PDF and answers its text; aCopyName keeps a
    // copy in ZARQ_SCREENSHOT_DIR when that names a folder.
    QString PrintText(std::initializer_list<const char*> aIDs, const QString& aCopyName)
    {
        for (const char* id : aIDs) {
            QTreeWidgetItem* row = FPrint.FindNodeByReportID(QLatin1String(id));
            EXPECT_NE(row, nullptr) << id;
            if (row && !FPrint.IsNodeSelected(row))
                FPrint.ClickRow(row);
        }
        FPrint.UpdateSelectedOutput(trooPDF);
        FPrint.btnPrintClick();
        if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty()) {
            QFile::remove(QDir(shots).filePath(aCopyName));
            QFile::copy(Pdf(), QDir(shots).filePath(aCopyName));
        }
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf(), QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // A printed word with its box in points (pdftotext -bbox).
    using TWord = TPdfWord;
    // The words of the PDF last printed, page by page.
    std::vector<std::vector<TWord>> Words() const { return PdfWords(Pdf()); }
    QStringList Errors;

private:
    QString Pdf() const { return FOut.filePath(QStringLiteral("Paycheck.pdf")); }
    QTemporaryDir FOut;
    TdmZARQPrint FCatalogue;
    TfrmZARQPrint FPrint;
};
