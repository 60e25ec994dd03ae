// Printing every scenario as an adviser does it: the federal couple stored as
// a client, two named scenarios made in the Gap Analysis' scenario editor,
// "Print All Scenarios" ticked in the print window and the summary printed
// to PDF, once per scenario to numbered files; a preview shows only the
// current scenario; a cancel during the second scenario stops there. The
// scenario chosen before the print is in force again after each of them.

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../platform/report/ReportTestSupport.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "gap/reportdata/GapAnalysisPrintConfig.h"
#include "gap/scenarios/FedCalcScenarios.h"
#include "gap/scenarios/ScenarioEditors.h"
#include "gap/windows/FederalCalcs.h"
#include "gap/windows/GapAnalysis.h"
#include "gap/windows/GapAnalysisPrinting.h"
#include "platform/report/PageArchive.h"
#include "shell/MainForm.h"
#include "shell/print/MasterPrint.h"
#include "ui/framework/ZARQNavBar.h"
#include "ui/report/ZARQCancelDialog.h"
#include "ui/report/print/ZARQPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ScenarioPrintShellTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ShellForgetLogin();
        const int client = ShellStoreFederalCouple(QStringLiteral("gapscenarios/ZARQClientScenarioPrint.FDB"));
        FMaster = std::make_unique<TfrmMaster>();
        FMaster->Prompts.Error = [this](const QString& aText, const QString&) { FErrors << aText; };
        FMaster->Prompts.Ask = [](const QString&, const QString&, QMessageBox::StandardButtons) { return QMessageBox::No; };
        FMaster->Prompts.EndProgram = [](int) {};
        ASSERT_TRUE(FMaster->ConnectAndLogin(true, client));
        FGap = ShellOpenFromRibbon<TfrmGapAnalysis>(*FMaster, "TfrmGapAnalysis");
        ASSERT_NE(FGap, nullptr);
        FGap->SetActiveTab(FGap->CalcPages().IndexOf(FGap->PageOf(QStringLiteral("TframeFederalCalcs"))));
        ShellSpin(100);
        FCalcs = dynamic_cast<TframeFederalCalcs*>(FGap->ActivePage());
        ASSERT_NE(FCalcs, nullptr);
        FCalcs->NavBar()->SetActiveGroup(FCalcs->ScenarioGroup());
        ShellSpin(100);
        FEditor = dynamic_cast<TfrmGapScenarios*>(FCalcs->ScenarioEditor());
        ASSERT_NE(FEditor, nullptr);
        FAge = FGap->RetireCalcs().Client().RetireAgeInt();
        ASSERT_TRUE(FEditor->AddScenario(QStringLiteral("Retire Later")));
        SetSpin(FEditor->Editor(rsdtClientRetireAge), FAge + 2);
        ASSERT_TRUE(FEditor->AddScenario(QStringLiteral("Spend Less")));
        SetSpin(FEditor->Editor(rsdtAdjIncome), -10);
        FEditor->GetScenarios(FNames, FIDs);
        ASSERT_EQ(FNames, QStringList({"Current Scenario", "Retire Later", "Spend Less"}));
        // The adviser works on the second scenario when printing.
        FEditor->SetActiveScenarioID(FIDs[1]);
        ASSERT_EQ(FGap->RetireCalcs().Client().RetireAgeInt(), FAge + 2);
    }

    static void SetSpin(QWidget* aEditor, int aValue)
    {
        auto* spin = qobject_cast<QSpinBox*>(aEditor);
        ASSERT_NE(spin, nullptr);
        spin->setValue(aValue);
    }

    // The print window on the summary, the cover on and every scenario asked for.
    TfrmZARQPrint* OpenPrint(bool aAllScenarios)
    {
        ShellSpin(300);
        FMaster->Print()->RequestPrint();
        TfrmZARQPrint* print = FMaster->Print()->PrintWindow();
        if (!print)
            return nullptr;
        auto* node = print->FindNodeByReportID(QStringLiteral("1610"));
        if (!node)
            return nullptr;
        if (!print->IsNodeSelected(node))
            print->ClickRow(node);
        print->CoverPageBox()->setChecked(true);
        auto* cfg = dynamic_cast<TGapAnalysisPrintConfig*>(FCalcs->PrintConfig());
        if (!cfg || !cfg->PrintAllScenariosBox())
            return nullptr;
        EXPECT_FALSE(cfg->PrintAllScenariosBox()->isHidden()) << "offered while there are scenarios";
        cfg->PrintAllScenariosBox()->setChecked(aAllScenarios);
        print->Prompts.OpenPath = [](const QString&) {};
        return print;
    }

    // Prints every scenario to PDF files in aOut, the first named summary.pdf;
    // false when the print window or its options are missing.
    bool PrintEveryScenarioTo(const QTemporaryDir& aOut)
    {
        TfrmZARQPrint* print = OpenPrint(true);
        if (!print || !FGap->GetCustomHandlePrinting())
            return false;
        const QString first = aOut.filePath(QStringLiteral("summary.pdf"));
        print->Prompts.SavePDFFileName = [first](const QString&, const QString&) { return first; };
        print->UpdateSelectedOutput(trooPDF);
        print->btnPrintClick();
        return true;
    }

    // The figure printed after a caption of the summary (the first number after it).
    static QString FigureAfter(const QString& aText, const QString& aCaption)
    {
        const int at = aText.indexOf(aCaption);
        if (at < 0)
            return {};
        const QRegularExpression number(QStringLiteral("[$]?[0-9][0-9,.]*"));
        const QRegularExpressionMatch m = number.match(aText, at + aCaption.size());
        return m.hasMatch() ? m.captured() : QString();
    }

    void ExpectRestored()
    {
        EXPECT_EQ(FEditor->ActiveScenarioID(), FIDs[1]);
        EXPECT_EQ(FGap->RetireCalcs().Client().RetireAgeInt(), FAge + 2);
        EXPECT_FALSE(FGap->Printing().PrintingScenarios());
        EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
    }

    Clock::TFixedClock FToday{SampleDate(2026, 12, 15)};
    std::unique_ptr<TfrmMaster> FMaster;
    QStringList FErrors;
    TfrmGapAnalysis* FGap = nullptr;
    TframeFederalCalcs* FCalcs = nullptr;
    TfrmGapScenarios* FEditor = nullptr;
    QStringList FNames;
    QList<int> FIDs;
    int FAge = 0;
};

QString Joined(const QStringList& aPages)
{
    return aPages.join(QLatin1Char('\n')).simplified();
}

} // namespace

TEST_F(ScenarioPrintShellTest, EveryScenarioPrintsToAFileOfItsOwnWithItsNameOnTheCover)
{
    if (!ReportTestSupport::HavePdfToText())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir out;
    ASSERT_TRUE(PrintEveryScenarioTo(out));
    const QString first = out.filePath(QStringLiteral("summary.pdf"));

    const QString files[] = {first, out.filePath(QStringLiteral("summary_1.pdf")), out.filePath(QStringLiteral("summary_2.pdf"))};
    QString texts[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(QFile::exists(files[i])) << files[i].toStdString();
        texts[i] = Joined(ReportTestSupport::PdfPageTexts(files[i]));
        const QStringList pages = ReportTestSupport::PdfPageTexts(files[i]);
        ASSERT_FALSE(pages.isEmpty());
        // The cover page carries the scenario's name as its subtitle.
        EXPECT_TRUE(pages.first().contains(FNames[i])) << i << "\n" << pages.first().toStdString();
        for (int j = 0; j < 3; ++j)
            if (j != i) {
                EXPECT_FALSE(pages.first().contains(FNames[j])) << i << " names " << FNames[j].toStdString();
            }
        EXPECT_TRUE(texts[i].contains(QLatin1String("Savings Needed"))) << texts[i].toStdString();
    }
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("summary_3.pdf"))));
    if (const QString shots = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !shots.isEmpty())
        for (const QString& f : files)
            QFile::copy(f, QDir(shots).filePath(QFileInfo(f).fileName()));

    // Each file prints its own scenario's figures.
    const QString age = QStringLiteral("Retirement Age");
    EXPECT_EQ(FigureAfter(texts[0], age), QString::number(FAge)) << texts[0].toStdString();
    EXPECT_EQ(FigureAfter(texts[1], age), QString::number(FAge + 2)) << texts[1].toStdString();
    EXPECT_EQ(FigureAfter(texts[2], age), QString::number(FAge));
    EXPECT_NE(texts[2], texts[0]) << "the lower income need prints other figures";
    ExpectRestored();
}

// With no scenario chosen, the analysis holds what it held then ("Retire
// Later"); after printing every scenario none is chosen again over those values.
TEST_F(ScenarioPrintShellTest, APrintStartedWithNoScenarioChosenLeavesNoneChosen)
{
    auto* selector = FEditor->findChild<QComboBox*>(QStringLiteral("icbScenario"));
    ASSERT_NE(selector, nullptr);
    selector->setCurrentIndex(-1);
    ASSERT_EQ(FEditor->ActiveScenarioID(), -1);
    ASSERT_EQ(FGap->RetireCalcs().Client().RetireAgeInt(), FAge + 2);
    QTemporaryDir out;
    ASSERT_TRUE(PrintEveryScenarioTo(out));
    EXPECT_TRUE(QFile::exists(out.filePath(QStringLiteral("summary_2.pdf")))) << "every scenario printed";
    EXPECT_EQ(FEditor->ActiveScenarioID(), -1);
    EXPECT_EQ(selector->currentIndex(), -1);
    EXPECT_EQ(FGap->RetireCalcs().Client().RetireAgeInt(), FAge + 2);
    EXPECT_FALSE(FGap->Printing().PrintingScenarios());
    EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
}

TEST_F(ScenarioPrintShellTest, APreviewShowsOnlyTheCurrentScenario)
{
    TfrmZARQPrint* print = OpenPrint(true);
    ASSERT_NE(print, nullptr);
    const int before = print->GenerationCount();
    print->GeneratePreview();
    EXPECT_EQ(print->GenerationCount(), before + 1) << "one generation, for the first scenario";
    ASSERT_TRUE(print->HasArchive());
    ASSERT_FALSE(print->Archive().Pages.isEmpty());
    const QString cover = print->Archive().Pages.first().Texts().join(QLatin1Char('\n'));
    EXPECT_TRUE(cover.contains(QLatin1String("Current Scenario"))) << cover.toStdString();
    EXPECT_FALSE(cover.contains(QLatin1String("Retire Later")));
    ExpectRestored();
}

TEST_F(ScenarioPrintShellTest, ACancelDuringTheSecondScenarioStopsThereAndPutsTheScenarioBack)
{
    TfrmZARQPrint* print = OpenPrint(true);
    ASSERT_NE(print, nullptr);
    // The adviser presses Cancel once the second scenario is applied for its print.
    const auto applied = FEditor->OnScenarioChanged;
    FEditor->OnScenarioChanged = [&](bool aDataChanged) {
        if (applied)
            applied(aDataChanged);
        if (print->GeneratingReport() && print->GenerationCount() > 0 && FEditor->ActiveScenarioID() == FIDs[1])
            if (auto* dlg = print->findChild<TppZARQCancelDialog*>())
                dlg->CancelButton()->click();
    };
    QTemporaryDir out;
    const QString first = out.filePath(QStringLiteral("summary.pdf"));
    print->Prompts.SavePDFFileName = [first](const QString&, const QString&) { return first; };
    print->UpdateSelectedOutput(trooPDF);
    const int before = print->GenerationCount();
    print->btnPrintClick();
    FEditor->OnScenarioChanged = applied;
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("summary_1.pdf")))) << "cancelled in the second scenario";
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("summary_2.pdf"))));
    EXPECT_EQ(print->GenerationCount(), before + 1);
    ExpectRestored();
}

TEST_F(ScenarioPrintShellTest, WithoutPrintAllScenariosTheScenarioInForcePrintsOnce)
{
    TfrmZARQPrint* print = OpenPrint(false);
    ASSERT_NE(print, nullptr);
    EXPECT_FALSE(FGap->GetCustomHandlePrinting());
    QTemporaryDir out;
    const QString first = out.filePath(QStringLiteral("summary.pdf"));
    print->Prompts.SavePDFFileName = [first](const QString&, const QString&) { return first; };
    print->UpdateSelectedOutput(trooPDF);
    print->btnPrintClick();
    EXPECT_TRUE(QFile::exists(first));
    EXPECT_FALSE(QFile::exists(out.filePath(QStringLiteral("summary_1.pdf"))));
    ASSERT_TRUE(print->HasArchive());
    const QString cover = print->Archive().Pages.first().Texts().join(QLatin1Char('\n'));
    EXPECT_FALSE(cover.contains(QLatin1String("Retire Later"))) << "no scenario name outside the scenario prints";
    ExpectRestored();
}
