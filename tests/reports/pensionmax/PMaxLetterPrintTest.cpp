// The letter set printed from the federal couple's calculation: every
// template reads its pipelines, and the PDF's text holds the letter's words.

#include "reports/pensionmax/PMaxCalcsDM.h"
#include "reports/pensionmax/PMaxPrintingDM.h"

#include "PMaxCoupleCase.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportTemplate.h"
#include "reports/ReportCatalogue.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "ui/framework/ZARQPrintableForm.h"
#include "ui/report/print/PrintPipelines.h"
#include "ui/report/print/ZARQPrint.h"

#include <QDir>
#include "../../ui/UiTestEnvironment.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTreeWidgetItem>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

std::shared_ptr<TPMaxTestNames> LetterNames()
{
    auto names = std::make_shared<TPMaxTestNames>();
    names->Pronoun = QStringLiteral("she");
    return names;
}

// The print window needs one application for the run, gone when the run ends
// rather than among the program's statics at exit.
class TPMaxLetterEnvironment : public TUiTestEnvironment
{
public:
    TPMaxLetterEnvironment() : TUiTestEnvironment("zarq_pensionmax_reports_tests") {}
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        TUiTestEnvironment::SetUp();
    }
};

[[maybe_unused]] ::testing::Environment* const PMaxLetterEnvironment =
    ::testing::AddGlobalTestEnvironment(new TPMaxLetterEnvironment);

QString PdfText(const QString& aPdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {aPdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    // The PDF's fonts set "fi", "ff" and "fl" as ligatures.
    return QString::fromUtf8(p.readAllStandardOutput())
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB00), QStringLiteral("ff"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
}

// The client's calculation with both report data modules over it.
struct PMaxLetterPrint : ::testing::Test
{
    void SetUp() override
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext is not installed";
        Couple = MakePMaxCoupleCase();
        ASSERT_TRUE(Couple.Act);
        Letter = std::make_unique<TdmPMaxPrinting>(*Couple.Calcs, &Config, LetterNames());
        Pages = std::make_unique<TdmPMaxCalcs>(*Couple.Calcs, &Config);
        Pages->OnGetPersonName = [](TClientSpouse) { return QStringLiteral("Pat Federal"); };
    }
    TFormatLocaleScope Locale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TPensionMaxConfig Config;
    TPMaxCoupleCase Couple;
    std::unique_ptr<TdmPMaxPrinting> Letter;
    std::unique_ptr<TdmPMaxCalcs> Pages;
};

TEST_F(PMaxLetterPrint, TheSetPrintsToPdfWithItsTexts)
{
    Letter->PreparePrint(TClientSpouseSet{csClient});
    Pages->PreparePrint(TClientSpouseSet{csClient});
    TPipelineSet pipelines;
    Letter->AddPipelines(pipelines);
    Pages->AddPipelines(pipelines);

    const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    QTemporaryDir tmp;
    const QDir out(keep.isEmpty() ? tmp.path() : keep);
    // Template, then words its PDF must hold.
    const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
        {"PMaxLetter1185.rpt", {"Dear Mr. Federal,", "Congratulations on your upcoming retirement!", "1 Main St"}},
        {"PMaxRationale1191.rpt", {"Rationale for Selecting a Retirement Strategy", "Maximize cost-of-living increases",
                                   "Have cash available for unforeseen circumstances"}},
        {"PMaxComparison1192.rpt", {"Comparison of Two Retirement Strategies", "$3,300", "5% payout per year"}},
        {"PMaxEvaluating1193.rpt", {"Evaluating the Survivor Benefit Option Against Private Life Insurance",
                                    "Ensure Monthly Income for Sam", "Your health and insurability"}},
        {"PMaxAdvantages1194.rpt", {"Advantages, Disadvantages, and Risks", "Beneficiary Changes", "Taxes"}},
        {"PMaxCostOfOption1195.rpt", {"The Cumulative Costs of the Survivor Benefit Option", "Monthly Cost", "$330"}},
        {"PMaxCashFlowAnnuity1197.rpt", {"Understanding the Projected Cash Flow", "Annuity", "Exclusion Ratio"}},
        {"PMaxFinal1199.rpt", {"Final Considerations", "The decision is yours."}},
        {"PMaxCostSummary1224.rpt", {"Cost Analysis Summary", "Net Increase in Insurnace", "Varies by Plan"}},
        {"PMaxDisclaimer1331.rpt", {"Disclaimer"}},
        {"PMaxOptions1369.rpt", {"Pension Maximization Options", "Partial Survivor Annuity (25%)"}},
    };
    for (const auto& [file, words] : cases) {
        SCOPED_TRACE(file);
        const TReportDefinition def =
            ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(file));
        const TPageArchive archive = TReportGenerator(pipelines).Generate(def);
        ASSERT_FALSE(archive.Pages.isEmpty());
        const QString pdf = out.filePath(QString::fromLatin1(file) + QStringLiteral(".pdf"));
        ReportDevices::WritePdfFile(archive, pdf);
        const QString text = PdfText(pdf).simplified();
        for (const char* word : words)
            EXPECT_TRUE(text.contains(QString::fromUtf8(word))) << word << "\n" << text.left(2000).toStdString();
        // No variable is left unreplaced and no tag shows as text.
        EXPECT_FALSE(text.contains(QStringLiteral("%Option"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("<bold>"), Qt::CaseInsensitive));
        EXPECT_FALSE(text.contains(QStringLiteral("<Font"), Qt::CaseInsensitive));
    }
}

// A host printing the set as the calculator does: the client only, its own pipelines.
class TPMaxPrintable : public TfrmZARQPrintable
{
public:
    TPMaxPrintable(TdmPMaxPrinting& aLetter, TdmPMaxCalcs& aPages)
        : TfrmZARQPrintable(nullptr), FLetter(aLetter), FPages(aPages) {}
    QString GetReportType() const override { return QStringLiteral("PENSION"); }
    QString GetCoverTitle() const override { return QStringLiteral("Pension Maximization Report"); }
    TReportClacMetodTypeSet GetReportCalcMethods(const QStringList&) override { return {}; }
    void GetReportInfo(TZARQCalculatorReports& aReports) override
    {
        TdmZARQPrint().LoadDBReports(aReports.Add(this, GetReportType(), QStringLiteral("Pension Maximization")),
                                      GetReportType(), false, false);
    }
    TZARQReportEnabled GetEnableReport(const QString&, const QString&, QString&, const QStringList& aProperties) override
    {
        return aProperties.contains(QStringLiteral("PENSIONMAX"), Qt::CaseInsensitive) ? treTrue : treFalse;
    }
    bool PreparePrint() override
    {
        FLetter.PreparePrint(TClientSpouseSet{csClient});
        FPages.PreparePrint(TClientSpouseSet{csClient});
        return true;
    }
    void BeforePrint(QObject*, const TPrintSetStatus&, const TPrintGetCancel&, const TZARQReportInfoProc&) override
    {
        PreparePrint();
    }
    void GetReportPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) override
    {
        FLetter.AddPipelines(aPipelines);
        FLetter.AddReportHooks(aHooks);
        FPages.AddPipelines(aPipelines);
    }

private:
    TdmPMaxPrinting& FLetter;
    TdmPMaxCalcs& FPages;
};

TEST_F(PMaxLetterPrint, TheSetPrintsThroughThePrintWindow)
{
    TPMaxPrintable host(*Letter, *Pages);

    TdmZARQPrint catalogue(TReportTemplatesDB::BuiltIn());
    TfrmZARQPrint print(nullptr, catalogue, nullptr);
    QStringList errors;
    print.Prompts.Error = [&errors](const QString& aText, const QString& aCaption) { errors << aCaption + ": " + aText; };
    print.Prompts.Ask = [](const QString&, const QString&) { return QMessageBox::Yes; };
    QTemporaryDir tmp;
    const QString file = QDir(tmp.path()).filePath(QStringLiteral("pension-max-set.pdf"));
    print.Prompts.SavePDFFileName = [&file](const QString&, const QString&) { return file; };
    print.OnGetActivePrintable = [&host] { return &host; };
    print.OnGetPipelines = [](TPipelineSet& aPipelines, TReportHooks&) {
        AddReportHeaderPipelines(aPipelines, [](const QString&, const QString&) { return QVariant(); });
    };
    print.Reports().Clear();
    host.GetReportInfo(print.Reports());
    print.PrepareDisplay();
    for (const char* id : {"1185", "1191", "1192", "1193", "1194", "1195", "1197", "1199", "1224", "1331", "1369"}) {
        QTreeWidgetItem* row = print.FindNodeByReportID(QLatin1String(id));
        ASSERT_NE(row, nullptr) << id;
        if (!print.IsNodeSelected(row))
            print.ClickRow(row);
    }
    print.UpdateSelectedOutput(trooPDF);
    print.btnPrintClick();
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
        QFile::copy(file, QDir(keep).filePath(QStringLiteral("pension-max-set.pdf")));
    const QString text = PdfText(file).simplified();
    // In catalogue order, the letter first and the disclaimer after the cost summary.
    const char* const inOrder[] = {"Dear Mr. Federal,", "Rationale for Selecting a Retirement Strategy",
                                   "Comparison of Two Retirement Strategies",
                                   "Evaluating the Survivor Benefit Option Against Private Life Insurance",
                                   "Advantages, Disadvantages, and Risks",
                                   "The Cumulative Costs of the Survivor Benefit Option",
                                   "Understanding the Projected Cash Flow", "Final Considerations",
                                   "Cost Analysis Summary", "Pension Maximization Options"};
    qsizetype at = 0;
    for (const char* words : inOrder) {
        const qsizetype found = text.indexOf(QString::fromUtf8(words), at);
        EXPECT_GE(found, 0) << words << "\n" << text.toStdString();
        if (found >= 0)
            at = found;
    }
}

} // namespace
