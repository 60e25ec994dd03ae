#include "SSWindowHost.h"

#include "calculators/socialsecurity/SSReportGrids.h"
#include "calculators/socialsecurity/SSReporting.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportTemplate.h"

#include "calculators/socialsecurity/SSFormat.h"
#include "calculators/socialsecurity/SSReportTexts.h"
#include "foundation/routines/RtfReader.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QFileInfo>
#include <QRegularExpression>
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
    TReportHooks hooks;
    report.AddHooks(hooks);
    ASSERT_NE(pipelines.Find(QStringLiteral("plSSSData")), nullptr);
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plSSSData"))->Value(999, QStringLiteral("Prompt")).isValid());
    EXPECT_FALSE(pipelines.Find(QStringLiteral("plSSSData"))->Value(0, QStringLiteral("NoSuchField")).isValid());
    EXPECT_EQ(pipelines.Find(QStringLiteral("plssincomegridrows"))->RecordCount(), report.IncomeGrid().Count());
    // The printed list names the generated scenario by its method; stored ones keep their own names.
    const TDataPipeline* scenarios = pipelines.Find(QStringLiteral("plSSScenarios"));
    ASSERT_NE(scenarios, nullptr);
    EXPECT_EQ(scenarios->Value(0, QStringLiteral("Name")).toString(), "Highest Total Cash Flow Scenario");
    EXPECT_EQ(scenarios->Value(1, QStringLiteral("Name")).toString(), report.Scenario(1).TagName);

    QTemporaryDir dir;
    QStringList texts;
    for (const char* file : {"SSData1386.rpt", "SSScenarios1387.rpt", "SSCompare1392.rpt", "SSUnderstanding1389.rpt", "SSTaxation1388.rpt",
                             "SSIncomeGrid1400.rpt", "SSAccumGrid1401.rpt", "SSDisclosure1391.rpt", "SSGlossary1394.rpt"}) {
        const TReportDefinition def = SSReportTemplate(file);
        TReportGenerator generator(pipelines, hooks);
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
                                 "This is a estimated projection based on data entered",
                                 // Understanding Social Security: both persons' full retirement ages, the method used.
                                 "Deciding on a Social Security Strategy", "(FRA, age Pat's FRA is 67y; Sam's FRA is 67y)",
                                 "This analysis uses Highest Lifetime Income to estimate the highest benefit",
                                 "Other factors may be relevant to your specific situation.",
                                 // Taxation with this year's published earnings-test limits (SSA, 2026: $24,480 and $65,160).
                                 "Pre-Retirement Deduction", "For 2026 that limit is $24,480", "($65,160 for 2026)",
                                 "Combined Income is defined as your adjusted gross income",
                                 // The grids: two stored scenarios, their lifetime totals.
                                 "Accumulated Totals:",
                                 // The glossary and its footer.
                                 "Cost of Living Adjustment (COLA)", "Base Years", "See Full Retirement Age.",
                                 "Definitions are from the Social Security Adminsitration website.", "website at www.ssa.gov."})
        EXPECT_TRUE(all.contains(QString::fromUtf8(expected))) << expected;
    for (int i = 0; i < body.Calcs().SavedScenarios().Count(); ++i)
        EXPECT_TRUE(all.contains(body.Calcs().SavedScenarios().Items(i).TagName)) << "the grids' headers name the stored scenarios";
    EXPECT_FALSE(all.contains(QRegularExpression(QStringLiteral("%[A-Za-z_]+%")))) << "every placeholder was filled";
}

// SSA counts an age as attained the day before the birthday (20 CFR 404.102),
// and reduces a claim by the months from its first month to the month full
// retirement age is attained: so a claim's age is full retirement age less
// those months. Pat (15 Jun 1964) reaches 67 in June 2031, Sam (10 Sep 1965)
// in September 2032; a claim on 1 January 2028 is Sam's at 62 and 4 months
// (56 months early), although Sam is only 62 and 3 months on that day.
TEST_F(SSWindowTest, EveryPrintedStartAgeIsTheClaimsAgeAsSSACountsIt)
{
    StoreInputs();
    TfrmSocialSecurityCalc& body = Open();
    auto& page = RunScenarios();
    for (int i = 0, picked = 0; i < body.Calcs().GeneratedScenarios().Count() && picked < 4; i += 3)
        if (page.SetCompare(i, true))
            ++picked;
    ASSERT_TRUE(body.PreparePrint());
    const TdmSSReporting& report = *body.Reporting();
    ASSERT_GE(report.ScenarioCount(), 3);
    const auto ssaAge = [](TDateTime aClaim, int aFRAYear, int aFRAMonth) {
        const int early = (aFRAYear - DateTime::YearOf(aClaim)) * 12 + aFRAMonth - DateTime::MonthOf(aClaim);
        const int months = 67 * 12 - early;
        return months % 12 == 0 ? QString::number(months / 12)
                                : QStringLiteral("%1 and %2 month%3").arg(months / 12).arg(months % 12).arg(months % 12 > 1 ? "s" : "");
    };
    int checked = 0;
    for (int i = 0; i < report.ScenarioCount(); ++i) {
        const QString descrip = report.ScenarioDescrips().value(i);
        const QStringList starts = descrip.split(QStringLiteral("starts at age ")).mid(1);
        ASSERT_EQ(starts.size(), 2) << descrip.toStdString();
        for (TClientSpouse cs : {csClient, csSpouse}) {
            const TSSActions& actions = report.Scenario(i).GetPerson(cs).Actions();
            if (actions.Count() == 0)
                continue;
            const QString age = cs == csClient ? ssaAge(actions.Items(0).Date(), 2031, 6) : ssaAge(actions.Items(0).Date(), 2032, 9);
            EXPECT_TRUE(starts[cs == csClient ? 0 : 1].startsWith(age + QStringLiteral(" ("))) << descrip.toStdString() << "\nexpected " << age.toStdString();
            // The scenario's first step says the same age.
            for (const TScenaroActionDescrip& step : report.ActionDescrips()) {
                if (step.ScenarioID == i && step.CS == cs && step.Number == 1) {
                    EXPECT_TRUE(step.Action.startsWith(QStringLiteral("At ") + age + QStringLiteral(" ("))) << step.Action.toStdString();
                }
            }
            ++checked;
        }
    }
    EXPECT_GE(checked, 4);
}

TEST(SSReportTexts, PlaceholdersAreFilledOnceIgnoringCase)
{
    SSReportTexts::TPlaceholderValues v;
    v.Heading = QColor(1, 2, 3);
    v.HighestIncomeMethod = QStringLiteral("Highest Present Value");
    v.FullRetireAge = QStringLiteral("%PresentValueROR%'s FRA is 67y");   // a name that looks like a placeholder
    v.PresentValueCOLA = 3;
    v.PresentValueROR = 5.125;
    v.LimitYear = 2024;
    v.LimitBeforeFRA = Currency(22320);
    v.LimitFRAYear = Currency(59520);
    struct TCase
    {
        const char* Text;
        const char* Expected;
    };
    const TCase cases[] = {
        {"%HEADING_R%,%heading_g%,%Heading_B%", "1,2,3"},
        {"uses %HightestIncomeMethod%.", "uses Highest Present Value."},
        {"(FRA, age %FullRetireAge%)", "(FRA, age %PresentValueROR%'s FRA is 67y)"},
        {"%PresentValueCOLA% and %PRESENTVALUEROR%", "3% and 5.125%"},
        // SSA's 2024 earnings-test exempt amounts.
        {"%SSAnnualLimitYear%: %SSAnnualLimit% / %SSFRAYearAnnualLimit%", "2024: $22,320 / $59,520"},
        {"%NotOurs% stays", "%NotOurs% stays"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(SSReportTexts::ApplyReportPlaceholders(QString::fromLatin1(c.Text), v), QString::fromLatin1(c.Expected)) << c.Text;
    // The taxation text's own placeholders, from the year's published limits.
    Clock::TFixedClock clock{SSWDate(2024, 6, 1)};
    const int year = SSReportTexts::EarningsTestYear();
    ASSERT_EQ(year, 2024);
    const QString tax = SSReportTexts::TaxationText(year, TSSEarningsTest::LoEarningsTest(year), TSSEarningsTest::HiEarningsTest(year));
    EXPECT_TRUE(tax.contains(QStringLiteral("For 2024 that limit is $22,320"))) << tax.toStdString();
    EXPECT_TRUE(tax.contains(QStringLiteral("($59,520 for 2024)")));
    // A name breaks no rich text: braces and backslashes escaped, accents as Unicode.
    const QString name = QStringLiteral("Zo") + QChar(0xeb) + QStringLiteral(" {Ann} \\ }");
    const QString rtf = QStringLiteral("{\\rtf1\\ansi %1}").arg(SSReportTexts::RtfEscape(name));
    const Rtf::TRtfDocument doc = Rtf::Parse(rtf.toLatin1());
    ASSERT_FALSE(doc.Paragraphs.isEmpty());
    EXPECT_EQ(doc.Paragraphs.front().PlainText(), name);
}

TEST(SSReportTexts, TheGlossaryHasItsTwentyEightTermsInOrder)
{
    const auto& g = SSReportTexts::Glossary();
    ASSERT_EQ(g.size(), 28U);
    EXPECT_EQ(g[0].SSWord, "Average Indexed Monthly Earnings");
    EXPECT_EQ(g[0].SSAbbr, "AIME");
    EXPECT_EQ(g[8].SSAbbr, "FICA Tax");
    EXPECT_EQ(g[14].SSDef, "See Full Retirement Age.");
    EXPECT_EQ(g[27].SSWord, "Widow");
    for (int twoParagraphs : {6, 12})
        EXPECT_EQ(g[static_cast<std::size_t>(twoParagraphs)].SSDef.count(QStringLiteral("\r\r")), 1) << twoParagraphs;
    for (const TSocialSecurityDef& d : g)
        EXPECT_FALSE(d.SSDef.isEmpty()) << d.SSWord.toStdString();
}

TEST_F(SSWindowTest, HistoricalEarningsPrintFiveYearsARowUnderTheirMethodRow)
{
    // Entered 1980 above that year's maximum taxable earnings ($25,900, SSA) and 1981 below it; the rest projected.
    StoreInputs(QStringLiteral("[SSInput]\nClientEarningsStartYear=1980\nClientEarningsEndYear=2024\nClientEarningsInc=3\n"
                               "[Client_EEEarnings]\n1980=30000\n1981=20000\n"));
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update SOCIALSECURITYINFO set CLIENTBENEFITSTATUS_ID = 1 where CLIENT_ID = :C"));
        q.ParamByName(QStringLiteral("C")).SetInteger(ClientID);
        q.Execute();
        tx->Commit();
    }
    TfrmSocialSecurityCalc& body = Open();
    ASSERT_EQ(body.Data().Client().BenefitMethod(), ssbmHistoricalIncome);
    ASSERT_TRUE(body.PreparePrint());
    body.BeforePrint({});
    const TdmSSReporting& report = *body.Reporting();
    const auto& rows = report.HistoricalIncomeRows();
    ASSERT_EQ(rows.size(), 9U) << "45 years, five to a row";
    EXPECT_EQ(std::vector<int>(std::begin(rows[0].FYears), std::end(rows[0].FYears)), (std::vector<int>{1980, 1989, 1998, 2007, 2016}));
    EXPECT_EQ(std::vector<int>(std::begin(rows[8].FYears), std::end(rows[8].FYears)), (std::vector<int>{1988, 1997, 2006, 2015, 2024}));
    EXPECT_EQ(rows[0].FFootnotes[0], sshinHighEarnings);
    EXPECT_FALSE(rows[0].FProjectedEarnings[0]);
    EXPECT_EQ(rows[1].FFootnotes[0], sshinNone) << "1981";
    EXPECT_TRUE(rows[2].FProjectedEarnings[0]) << "1982 was not entered";
    const int parent = rows[0].FParentRecID;
    ASSERT_GE(parent, 0);
    EXPECT_EQ(report.DataRows()[static_cast<std::size_t>(parent)].Prompt, "Social Security Benefit Method");
    EXPECT_EQ(report.DataRows()[static_cast<std::size_t>(parent) - 1].Prompt, "Pat's Social Security Benefit Projection Method")
        << "methods differ: one section per person";
    EXPECT_EQ(report.HistoricalIncomeNotes(),
              (QStringList{"Earned income values in italics are projected values.",
                           QString(QChar(0x2020)) + " Income is above the Maximum Earnings. Social Security does not consider income "
                                                    "above the Maximum Earnings value."}));

    // Printed: the history under its row, projected years in italics.
    TPipelineSet pipelines;
    body.Reporting()->AddPipelines(pipelines);
    TReportHooks hooks;
    body.Reporting()->AddHooks(hooks);
    TReportGenerator generator(pipelines, hooks);
    const TPageArchive archive = generator.Generate(SSReportTemplate("SSData1386.rpt"));
    if (const QString keep = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !keep.isEmpty())
        ReportDevices::WritePdfFile(archive, keep + QStringLiteral("/SSData1386-history.pdf"));
    QStringList texts;
    bool italic1982 = false, upright1981 = false;
    for (const TArchivePage& p : archive.Pages) {
        texts << p.Texts();
        for (const TArchiveItem& item : p.Items) {
            if (item.Text == QStringLiteral("$20,000"))
                upright1981 = !item.Font.Italic;
            if (item.Font.Italic && item.Text.startsWith(QLatin1Char('$')))
                italic1982 = true;
        }
    }
    const QString all = texts.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("$30,000") + QChar(0x2020))) << all.toStdString();
    for (const char* year : {"1980", "1989", "2016", "2024"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(year))) << year;
    EXPECT_TRUE(all.contains(QStringLiteral("Earned income values in italics are projected values.")));
    EXPECT_TRUE(upright1981);
    EXPECT_TRUE(italic1982);
    EXPECT_EQ(all.count(QStringLiteral("$30,000")), 1) << "the history prints once, under the client's row only";
}
