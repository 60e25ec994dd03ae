#include "SSWindowHost.h"

#include "calculators/socialsecurity/SSReportGrids.h"
#include "calculators/socialsecurity/SSReporting.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include "calculators/socialsecurity/SSFormat.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Two calculated scenarios of the couple, named, as the stored list holds them.
void SSReportTwoScenarios(TSocialSecurityData& aData, TSocialSecurityCalcs& aCalcs, TSSScenarios& aList)
{
    aCalcs.Calculate();
    for (int i : {0, aCalcs.GeneratedScenarios().Count() - 1}) {
        auto copy = aCalcs.NewScenario(0, 0);
        copy->Assign(aCalcs.GeneratedScenarios().Items(i));
        copy->TagName = QStringLiteral("Scenario %1").arg(aList.Count() + 1);
        copy->ID = aList.Count() + 1;
        aList.Add(std::move(copy));
    }
}

TReportDefinition SSReportTemplate(const char* aFile)
{
    // The print window names the colours of the report style; the templates use only these.
    const QStringList styleColours{"TitleFontColor", "TitleLineColor", "HeaderFontColor", "FooterFontColor", "FooterLineColor"};
    return ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR) + QString::fromLatin1(aFile), [styleColours](const QString& aName) {
        return styleColours.contains(aName) ? QColor(0x1f3a5f) : QColor();
    });
}

} // namespace

TEST(SSReportGrids, TwoScenariosWithSpouseAndAges)
{
    Clock::TFixedClock clock{SSWDate(2026, 12, 15)};
    TSocialSecurityData data;
    SSWCouple(data);
    TSocialSecurityCalcs calcs(&data);
    TSSScenarios list;
    SSReportTwoScenarios(data, calcs, list);
    TSSIncomeGridReportRecords income;
    TSSAccumGridReportRecords accum;
    SSPrepareIncomeGrids(list, data, {false, true, 9.5}, income, accum);
    ASSERT_GT(income.Count(), 0);
    EXPECT_EQ(income.Rows.front().Incomes.size(), 7U) << "period, two ages, two per scenario";
    EXPECT_EQ(income.Headers, (QStringList{"Year", "Ages", "Scenario 1", "Scenario 2"}));
    EXPECT_EQ(income.SubHeaders.size(), 7U);
    ASSERT_EQ(income.Footers.size(), 3U);
    EXPECT_EQ(income.Footers[0].Caption, "Accumulated Totals:");
    EXPECT_EQ(income.Footers[1].Caption, SSFormat::Money0m(list.Items(0).LifetimeIncome()));
    EXPECT_EQ(accum.Rows.front().Incomes.size(), 5U);
    EXPECT_EQ(accum.Headers.size(), 5);
    for (const QString& text : {income.ColumnWidthsCommaText, income.HeaderColumnWidthsCommaText, income.FooterColumnWidthsCommaText,
                                accum.ColumnWidthsCommaText})
        EXPECT_TRUE(text.endsWith(QStringLiteral(",9.5"))) << text.toStdString() << ": the last edge is the printable width";
    EXPECT_EQ(income.Columns.size(), static_cast<std::size_t>(income.Count()) * 7);
    // Month by month, the running totals end at each scenario's lifetime income.
    SSPrepareIncomeGrids(list, data, {true, true, 9.5}, income, accum);
    ASSERT_GT(accum.Count(), 0);
    for (int i : {0, 1})
        EXPECT_EQ(accum.Rows.back().Incomes[3 + i].Caption, SSFormat::Money0m(list.Items(i).LifetimeIncome())) << i;
}

TEST(SSReportGrids, AnnualRowsRunOnTheFirstOfDecemberWhileNotAfterTheEnd)
{
    Clock::TFixedClock clock{SSWDate(2026, 12, 15)};
    TSocialSecurityData data;
    SSWCouple(data);
    data.SetIncludeSpouse(false);
    TSSScenarios list;
    auto s = std::make_unique<TSSScenario>(&data, 0, 0);
    for (TDateTime d = SSWDate(2030, 3, 1); d <= SSWDate(2060, 6, 1); d = FirstDayOfNextMonth(d))
        s->Client().RawIncomes().Add(d, ssaFile, 100);
    s->TagName = QStringLiteral("Only");
    list.Add(std::move(s));
    TSSIncomeGridReportRecords income;
    TSSAccumGridReportRecords accum;
    SSPrepareIncomeGrids(list, data, {false, false, 0.9}, income, accum);
    ASSERT_EQ(income.Count(), 30) << "1 December 2030 through 2059";
    EXPECT_EQ(income.Rows.front().Incomes[0].Caption, "2030");
    EXPECT_EQ(income.Rows.back().Incomes[0].Caption, "2059");
    EXPECT_EQ(income.Rows.front().Incomes.size(), 2U) << "no ages, one column for a single client";
    EXPECT_EQ(income.ColumnWidthsCommaText, "0,0.24,0.9") << "widths totalling more than 1 are scaled: 0.4 + 1.1 to 0.9";
    QList<double> small{0.25, 0.5};
    EXPECT_EQ(SSScaleToWidth(small, 9.5), (QList<double>{0, 0.25, 0.75})) << "a total of 1 or less is not scaled";
}

TEST_F(SSWindowTest, TheReportSetPrintsTheClientsDataScenariosAndDisclosure)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& page = RunScenarios();
    const TSSScenario* highest = body.Calcs().GeneratedScenarios().HighestIncome();
    ASSERT_NE(highest, nullptr);
    int picked = 0;
    for (int i = 0; i < body.Calcs().GeneratedScenarios().Count() && picked < 2; ++i)
        if (&body.Calcs().GeneratedScenarios().Items(i) != highest && page.SetCompare(i, true))
            ++picked;
    const QString liveName = highest->TagName;
    const int liveID = highest->ID;

    ASSERT_TRUE(body.PreparePrint());
    body.BeforePrint([](const QString& aID) {
        TZARQReportInfo info;
        info.Found = info.Selected = aID == QLatin1String("1400");
        info.PrintableWidth = 9.5;
        return info;
    });
    TdmSSReporting& report = *body.Reporting();
    ASSERT_EQ(report.ScenarioCount(), 3) << "the highest-income scenario goes first";
    EXPECT_EQ(report.Scenario(0).TagName, "Highest Lifetime Income");
    EXPECT_EQ(body.Calcs().SavedScenarios().ByID(report.Scenario(0).ID), nullptr) << "its printed id is no stored one";
    EXPECT_EQ(highest->TagName, liveName) << "the live scenario keeps its name";
    EXPECT_EQ(highest->ID, liveID);
    EXPECT_TRUE(report.ScenarioDescrips()[0].startsWith(QStringLiteral("The client's Social Security income starts at age ")));
    EXPECT_TRUE(report.ScenarioDescrips()[0].contains(QStringLiteral(".  The spouse's income starts at age ")));
    EXPECT_EQ(report.IncomeGrid().Rows.front().Incomes.size(), 3U + 2U * 2U) << "two stored scenarios";

    TPipelineSet pipelines;
    report.AddPipelines(pipelines);
    ASSERT_NE(pipelines.Find(QStringLiteral("plSSSData")), nullptr);
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plSSSData"))->Value(999, QStringLiteral("Prompt")).isValid());
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plSSSData"))->Value(0, QStringLiteral("NoSuchField")).isValid());
    EXPECT_EQ(pipelines.Find(QStringLiteral("plssincomegridrows"))->RecordCount(), report.IncomeGrid().Count());

    QTemporaryDir dir;
    QStringList texts;
    for (const char* file : {"SSData1386.rpt", "SSScenarios1387.rpt", "SSCompare1392.rpt", "SSDisclosure1391.rpt"}) {
        const TReportDefinition def = SSReportTemplate(file);
        TReportGenerator generator(pipelines);
        const TPageArchive archive = generator.Generate(def);
        ASSERT_FALSE(archive.Pages.isEmpty()) << file;
        // ZARQ_SCREENSHOT_DIR keeps the pages to look at.
        const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
        const QString pdf = (keep.isEmpty() ? dir.path() : keep) + QLatin1Char('/') + QString::fromLatin1(file) + QStringLiteral(".pdf");
        ReportDevices::WritePdfFile(archive, pdf);
        EXPECT_GT(QFileInfo(pdf).size(), 0) << file;
        for (const TArchivePage& p : archive.Pages)
            texts << p.Texts();
    }
    const QString all = texts.join(QLatin1Char('\n')).simplified();
    for (const char* expected : {"Date of Birth", "Pat", "Sam", "Full Retirement Age (FRA)", "At Age 62", "$1,400",
                                 "Highest Lifetime Income", "The client's Social Security income starts at age",
                                 "This is a estimated projection based on data entered"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
}
