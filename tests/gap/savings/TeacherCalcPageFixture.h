#pragma once

// The single teacher of the sample households stored as a client, the Gap
// Analysis opened on it and one result page chosen on its Calculations page;
// and the window's reports printed through the print window to PDF.

#include "../windows/GapWindowFixture.h"

#include "gap/windows/FederalCalcs.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

class TeacherCalcPageTest : public GapWindowTest
{
protected:
    void SetUp() override
    {
        GapWindowTest::SetUp();
        Teacher = AddClient("Reed", "Tess", "");
        StoreSingleTeacher(DBAccess(), Teacher);
        dmMaster().LoadFile(Teacher);
    }
    // The page of that caption, or null.
    template <class TPage>
    TPage* OpenCalcPage(const QString& aCaption)
    {
        TfrmGapAnalysis& w = Open();
        // The window does not load a stored need model yet: the teacher's
        // 5,000 a month is entered as the need page would.
        SampleDollarNeed(w.RetireCalcs(), 5000);
        w.SetActiveTab(w.CalcPages().IndexOf(w.PageOf(QStringLiteral("TframeFederalCalcs"))));
        auto* calcs = dynamic_cast<TframeFederalCalcs*>(w.ActivePage());
        if (!calcs)
            return nullptr;
        calcs->SelectCalcPageLink(aCaption);
        QApplication::processEvents();
        return dynamic_cast<TPage*>(calcs->ActiveCalculator());
    }
    // The chosen reports of the open window printed to one PDF; its text.
    QString PrintToPdf(const QStringList& aIDs, const QString& aName)
    {
        TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
        TfrmZARQPrint print(nullptr, catalogue, nullptr);
        QStringList errors;
        print.Prompts.Error = [&errors](const QString& aText, const QString& aCaption) { errors << aCaption + ": " + aText; };
        print.Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
        const QString file = Out.filePath(aName + QStringLiteral(".pdf"));
        print.Prompts.SavePDFFileName = [&file](const QString&, const QString&) { return file; };
        print.OnGetActivePrintable = [this] { return Window.get(); };
        print.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
            AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
        };
        print.Reports().Clear();
        Window->GetReportInfo(print.Reports());
        print.PrepareDisplay();
        for (const QString& id : aIDs) {
            QTreeWidgetItem* row = print.FindNodeByReportID(id);
            EXPECT_NE(row, nullptr) << id.toStdString();
            if (row && !print.IsNodeSelected(row))
                print.ClickRow(row);
        }
        print.UpdateSelectedOutput(trooPDF);
        print.btnPrintClick();
        EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
        if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
            QFile::copy(file, QDir(shots).filePath(aName + QStringLiteral(".pdf")));
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        EXPECT_TRUE(p.waitForFinished(30000));
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    static bool HavePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

    int Teacher = 0;
    QTemporaryDir Out;
};
