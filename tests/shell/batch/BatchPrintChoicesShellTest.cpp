// The batch window's print as the adviser reaches it: the ribbon on a loaded
// client, each process chosen, File > Print showing the reports that process
// checks by default, and the Participant Gap printed to PDF with and without
// "Include Background", its check box clicked in the print window's options.

#include "BatchShellStart.h"
#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../../batch/support/ParticipantGenerator.h"
#include "../../batch/support/PdfText.h"
#include "batch/window/BatchProcessing.h"
#include "database/access/DBAccess.h"
#include "shell/MainForm.h"
#include "ui/report/print/ZARQPrint.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

void ShotOfScreen(TfrmMaster& aMaster, const QString& aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aMaster.grab().save(QDir(dir).filePath(aName));
    }
}

// The fill of the gap report's title band and section headings.
const QColor HeadingBand(0xDC, 0xE6, 0xF2);

} // namespace

TEST(BatchPrintChoicesShellTest, EachProcessChecksItsReportsAndTheGapPrintsWithAndWithoutItsBackground)
{
    QStringList errors;
    auto master = StartBatchShell(QStringLiteral("batch/ZARQClientData.FDB"), errors);
    ASSERT_TRUE(master->AfterShowDone());
    TParticipantGenerator gen(11);
    gen.Employers = 3;
    const TParticipantGenerator::TResult made = gen.Write(DBAccess(), 12);

    auto* w = ShellOpenFromRibbon<TfrmChildBatchPaycheck>(*master, "TfrmChildBatchPaycheck");
    ASSERT_NE(w, nullptr);
    w->lrbEmployer->click();
    w->lcbEmployer->setCurrentIndex(w->lcbEmployer->findData(made.EmployerIds[0]));

    const struct
    {
        const char* Name;
        QRadioButton* Process;
        bool WithPay;
        QStringList Checked;
        QStringList Unchecked;
    } cases[] = {
        {"contribution", w->lrbContribAnalysis, false, {"1267"}, {}},
        {"gap", w->lrbGapAnalysis, false, {"1414"}, {"1971"}},
        {"gap-with-contribution", w->lrbGapAnalysis, true, {"1267", "1414"}, {"1971"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        QTest::mouseClick(c.Process, Qt::LeftButton);
        if (w->lcbIncludeContribAnalysisWithGap->isChecked() != c.WithPay)
            QTest::mouseClick(w->lcbIncludeContribAnalysisWithGap, Qt::LeftButton);
        w->UpdateReportCount();
        ASSERT_TRUE(w->PrintAvailable()) << w->PaycheckCount();
        TfrmZARQPrint* print = ShellOpenPrintTab(*master);
        ASSERT_NE(print, nullptr);
        for (const QString& id : c.Checked) {
            ASSERT_NE(print->FindNodeByReportID(id), nullptr) << id.toStdString();
            EXPECT_TRUE(print->IsNodeSelected(print->FindNodeByReportID(id))) << id.toStdString();
        }
        for (const QString& id : c.Unchecked) {
            if (QTreeWidgetItem* row = print->FindNodeByReportID(id)) {
                EXPECT_FALSE(print->IsNodeSelected(row)) << id.toStdString();
            }
        }
        ShotOfScreen(*master, QStringLiteral("shell-batch-print-%1.png").arg(QLatin1String(c.Name)));
        master->ShowBackstage(false);
        ShellSpin(100);
    }

    // The Participant Gap alone, printed twice: the background ticked (the
    // default), then unticked in the print window's options.
    QTest::mouseClick(w->lcbIncludeContribAnalysisWithGap, Qt::LeftButton);
    ASSERT_FALSE(w->lcbIncludeContribAnalysisWithGap->isChecked());
    w->UpdateReportCount();
    QTemporaryDir out;
    QString texts[2];
    int pixels[2] = {};
    for (const bool background : {true, false}) {
        SCOPED_TRACE(background ? "with background" : "without background");
        TfrmZARQPrint* print = ShellOpenPrintTab(*master);
        ASSERT_NE(print, nullptr);
        QCheckBox* box = w->PrintConfig.chkIncludeBackground;
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible()) << "shown for the Participant Gap";
        // On its indicator: the box spans the option row, its middle is blank.
        if (box->isChecked() != background)
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_EQ(w->PrintConfig.IncludeBatchGapBackground, background);
        ShotOfScreen(*master, QStringLiteral("shell-batch-print-background-%1.png").arg(background ? "on" : "off"));
        master->ShowBackstage(false);
        const QString pdf = out.filePath(background ? QStringLiteral("with.pdf") : QStringLiteral("without.pdf"));
        ShellPrintToPdf(*master, "1414", pdf);
        ASSERT_TRUE(QFileInfo::exists(pdf));
        texts[background] = PdfText(pdf);
        pixels[background] = PdfPixelsOfColour(pdf, HeadingBand);
    }
    EXPECT_GT(pixels[true], 500) << "the shaded title band and headings print";
    EXPECT_EQ(pixels[false], 0);
    EXPECT_TRUE(texts[true].contains(QStringLiteral("Participant Gap Analysis")));
    EXPECT_EQ(texts[true], texts[false]) << "the same texts either way";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    master->Action("dxbbCloseAll")->trigger();
    ShellSpin(200);
    master.reset();
}
