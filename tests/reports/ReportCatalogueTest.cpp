#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "reports/ReportCatalogue.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The pipelines the shipped templates read, filled as the data modules would.
struct TShippedFixture
{
    TMemTablePipeline ClientCover{"plClientCover"};
    TMemTablePipeline Agent{"plAgent"};
    TMemTablePipeline ReportConfig{"plReportConfig"};
    TMemTablePipeline ReportDef{"plReportDef"};
    TMemTablePipeline Archive{"plArchiveData"};
    TMemTablePipeline Methods{"plCalcMethods"};
    TMemTablePipeline Rows{"plRows"};
    TdmZARQPrint Print;
    TPipelineSet Pipelines;

    TShippedFixture()
    {
        ClientCover.AddField("ClientAndSpouseName");
        ClientCover.AddField("FullAddress");
        ClientCover.AppendRow({"Pat and Lee Example", "12 Main Street\nSpringfield, IL 62701"});
        Agent.AddField("NameAndContactInfo");
        Agent.AppendRow({"Jordan Adviser\nRivera Planning\n(555) 010-0100"});
        ReportConfig.AddField("PageDisclaimerHeader");
        ReportConfig.AddField("PageDisclaimer");
        QStringList paragraphs;
        for (int i = 1; i <= 9; ++i)
            paragraphs.append(QStringLiteral("Disclosure paragraph %1. ").arg(i) +
                              QString("The figures in this report are hypothetical and rest on assumptions. ").repeated(6));
        ReportConfig.AppendRow({"Important Disclosures", paragraphs.join("\n\n")});
        ReportDef.AddField("Copyright");
        ReportDef.AppendRow({"Copyright notice of the program"});
        Archive.AddField("Date");
        Archive.AddField("Time");
        Archive.AddField("Description");
        Archive.AddField("Image", TPipelineFieldType::pftPicture);
        Archive.AddField("Notes", TPipelineFieldType::pftMemo);
        QImage capture(640, 400, QImage::Format_RGB32);
        capture.fill(QColor(70, 130, 180));
        Archive.AppendRow({"3/1/2026", "10:15 AM", "Income gap", capture, "Discussed the income gap at 67."});
        Methods.AddField("Heading");
        Methods.AddField("Text");
        Methods.AppendRow({"Taxation", "Taxes are estimated each year from the projected taxable income."});
        Rows.AddField("Name");
        for (int i = 0; i < 3; ++i)
            Rows.AppendRow({QStringLiteral("Row %1").arg(i + 1)});
        for (const TDataPipeline* p : std::initializer_list<const TDataPipeline*>{
                 &ClientCover, &Agent, &ReportConfig, &ReportDef, &Archive, &Methods, &Rows})
            Pipelines.Add(p);
        Print.CoverTitle = "Retirement Income Plan";
        Print.CoverSubTitle = "Prepared March 2026";
        Pipelines.Add(std::shared_ptr<const TDataPipeline>(Print.ReportCoverPipeline()));
        Pipelines.Add(std::shared_ptr<const TDataPipeline>(Print.CalcMethodConfigPipeline()));
    }

    std::shared_ptr<TReportDefinition> Load(int aID, const TReportDef& aScheme = TReportDefs::DefaultDef())
    {
        return std::make_shared<TReportDefinition>(Print.LoadDefinition(QString::number(aID), aScheme));
    }

    std::shared_ptr<TReportDefinition> Section(const QString& aCaption)
    {
        return std::make_shared<TReportDefinition>(ReportTemplate::Parse(
            QStringLiteral("report name=R caption=\"%1\" pipeline=plRows\n band detail height=0.3\n"
                           "  field field=Name width=3 height=0.3\n end\nend\n")
                .arg(aCaption)));
    }
};

TEST(ReportCatalogueTest, EveryShippedTemplateReadsInEveryScheme)
{
    const TReportTemplatesDB& db = TReportTemplatesDB::BuiltIn();
    ASSERT_GE(db.Rows().size(), 7);
    TdmZARQPrint print;
    for (TReportDefType type : {rdtGreen, rdtOrange, rdtBlue, rdbDeepBlue})
        for (const TReportTemplateRow& row : db.Rows())
            EXPECT_NO_THROW(print.LoadDefinition(QString::number(row.ReportID), TReportDefs::GetReportDef(type)))
                << row.ReportID;
    EXPECT_TRUE(db.LastUpdated().isValid());
    EXPECT_TRUE(print.ReportIDExists("1465"));
    EXPECT_FALSE(print.ReportIDExists("99"));
    EXPECT_THROW(print.ReportIDExists("abc"), EConvertError);
    try {
        print.LoadDBReport("1000000");
        FAIL() << "no template 1000000";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to load database report. Report_ID not found [1000000, 0]");
    }
    TZARQReportIcons covers;
    print.GetCoverPageInfo(covers);
    ASSERT_TRUE(covers.GetHasReportID("1443"));
    EXPECT_EQ(covers.GetByID("1183")->Orientation, TReportOrientation::poLandscape);
}

TEST(ReportCatalogueTest, TemplatesTakeTheColoursOfTheScheme)
{
    TShippedFixture f;
    const auto green = f.Load(1443, TReportDefs::GetReportDef(rdtGreen));
    const auto blue = f.Load(1443, TReportDefs::GetReportDef(rdtBlue));
    EXPECT_EQ(green->FindComponent("lblCoverTitle")->Font.Color, QColor(0x5F, 0xBB, 0x46));
    EXPECT_EQ(blue->FindComponent("lblCoverTitle")->Font.Color, QColor(0x00, 0x57, 0xAE));
}

TEST(ReportCatalogueTest, CatalogueRowsAndTheDisclaimerPage)
{
    const QByteArray index = "[10]\nTypeOfReport=RETIRECALC\nCategory=Summary\nReportName=Summary {S}\nReportOrder=2\n"
                             "Orientation=2\nFile=a.rpt\n"
                             "[11]\nTypeOfReport=RETIRECALC\nCategory=Summary\nReportName=Hidden\nVisible=F\nReportOrder=3\nFile=a.rpt\n"
                             "[12]\nTypeOfReport=RETIRECALC\nCategory=Summary\nReportName=Frame\nIsParentReport=T\nFile=a.rpt\n"
                             "[13]\nTypeOfReport=RETIRECALC\nCategory=Alone\nReportName=Alone\nStandalone=T\nFile=a.rpt\n"
                             "[14]\nTypeOfReport=RETIRECALC\nCategory=Summary\nReportName=First\nReportOrder=1\n"
                             "ParentReport_ID=0\nFile=a.rpt\n"
                             "[1450]\nTypeOfReport=DISCLAIMER\nReportName=Disclaimer\nFile=a.rpt\n";
    const TReportTemplatesDB db(index, [](const QString&) { return QByteArray("report name=a\nend\n"); });
    TdmZARQPrint print(db);
    TZARQCalculatorReport cat("RetireCalc", "Retirement");
    print.LoadDBReports(cat, "RetireCalc", false);
    TZARQReports& summary = cat.Categories.ByName("Summary")->Reports;
    ASSERT_EQ(summary.Count(), 2);
    EXPECT_EQ(summary.At(0).Caption(), "First");
    EXPECT_TRUE(summary.At(0).ParentReportID.isEmpty());
    EXPECT_EQ(summary.At(1).Caption(), "Summary");
    EXPECT_EQ(summary.At(1).Orientation, TReportOrientation::poPortrait);
    EXPECT_EQ(summary.At(1).ReportSource(), TZARQReportSource::trsDBReport);

    TZARQCalculatorReport debug("RetireCalc", "Retirement");
    print.LoadDBReports(debug, "RETIRECALC", false, true);
    EXPECT_EQ(debug.ReportCount(), 4);

    print.LoadCustomDisclaimer(cat, TReportOrientation::poPortrait, dpoRequired, true);
    ASSERT_EQ(summary.Count(), 3);
    EXPECT_EQ(summary.At(0).ReportID(), "1450");
    EXPECT_TRUE(summary.At(0).Required());
    EXPECT_EQ(cat.Categories.ByName("Alone")->Reports.Count(), 1);

    TZARQCalculatorReport none("RetireCalc", "Retirement");
    print.LoadDBReports(none, "RetireCalc", false);
    print.LoadCustomDisclaimer(none, TReportOrientation::poPortrait, dpoDoNotShow, false);
    EXPECT_EQ(none.ReportCount(), 3);
}

QStringList CataloguePdfPages(const QString& aFile)
{
    QProcess p;
    p.start("pdftotext", {"-layout", aFile, "-"});
    if (!p.waitForFinished(30000))
        return {};
    QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TEST(ReportCatalogueTest, ShippedPagesMakeOneReport)
{
    TShippedFixture f;
    const TReportDefinition combined = CombinedReport(
        "Plan", {f.Load(1443), f.Load(TableOfContentsID), f.Section("Income Summary"), f.Section("Account Balances"),
                 f.Load(CalculationMethodID), f.Load(PaperTrailID), f.Load(PortraitDisclaimerID)});
    TReportGenerator generator(f.Pipelines);
    generator.SetPrintDate(QDate(2026, 3, 1));
    const TPageArchive archive = generator.Generate(combined);
    ASSERT_EQ(archive.PageCount(), 7);
    // The contents count the five listed reports only: no blank rows.
    ASSERT_EQ(archive.Contents.size(), 5);
    EXPECT_EQ(archive.Contents.at(0).Caption, "Income Summary");
    EXPECT_EQ(archive.Contents.at(0).Page, 3);
    EXPECT_EQ(archive.Contents.at(4).Caption, "Disclaimer");
    EXPECT_EQ(archive.Contents.at(4).Page, 7);
    EXPECT_EQ(archive.Pages.at(1).PaperSize, QSizeF(11, 8.5));

    const QStringList cover = archive.Pages.at(0).Texts();
    for (const char* t : {"Retirement Income Plan", "Prepared March 2026", "Pat and Lee Example", "Jordan Adviser",
                          "March 1, 2026"})
        EXPECT_TRUE(cover.contains(t)) << t;
    const QStringList toc = archive.Pages.at(1).Texts();
    EXPECT_EQ(toc.count("Page 2 of 7"), 1);
    EXPECT_TRUE(toc.contains("Account Balances"));
    EXPECT_EQ(archive.Pages.at(6).Texts().first(), "Important Disclosures");

    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    QTemporaryDir dir;
    const QString pdf = dir.filePath("plan.pdf");
    ReportDevices::WritePdfFile(archive, pdf, "Plan");
    const QStringList pages = CataloguePdfPages(pdf);
    ASSERT_EQ(pages.size(), 7);
    EXPECT_TRUE(pages.at(0).contains("Retirement Income Plan"));
    EXPECT_TRUE(QRegularExpression("Income Summary\\s+3\\b").match(pages.at(1)).hasMatch()) << pages.at(1).toStdString();
    EXPECT_TRUE(QRegularExpression("Disclaimer\\s+7\\b").match(pages.at(1)).hasMatch());
    EXPECT_TRUE(pages.at(4).contains("Taxation"));
    EXPECT_TRUE(pages.at(5).contains("Discussed the income gap at 67."));
    EXPECT_TRUE(pages.at(6).contains("Disclosure paragraph 9."));
    EXPECT_TRUE(pages.at(6).contains("Page 7 of 7"));
    if (qEnvironmentVariableIsSet("ZARQ_REPORT_PNG_DIR"))
        ReportDevices::WritePngPages(archive, qEnvironmentVariable("ZARQ_REPORT_PNG_DIR"), "shipped", 100);
}

} // namespace
