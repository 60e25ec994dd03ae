// The Retirement Solutions comparisons on the projection's sample households:
// each bar is the engine's own figure for the analysis with that one input
// changed, and the analysis is as before after every comparison.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../TeacherClaims.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SystemSetup.h"
#include "gap/savings/DBCalcSAdm.h"
#include "gap/savings/SavingsSolutionCalc.h"
#include "gap/savings/SavingsSolutionTexts.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "reports/ReportClasses.h"
#include "foundation/routines/DateRoutines.h"
#include "model/tax/rmd/LifeExpectancy.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

QStringList Labels(const TSavingsSolutionChart& aChart)
{
    QStringList list;
    for (const TSavingsSolutionBar& b : aChart.Bars)
        list << QString(b.Label).replace(QLatin1Char('\r'), QLatin1Char('|'));
    return list;
}

class SavingsSolutionsTest : public ::testing::Test
{
protected:
    void Use(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        H = std::move(aHousehold);
        Calc = std::make_unique<TRetireSolutionsCalc>(*H->Calcs, true);
    }
    TRetireCalcs& Calcs() { return *H->Calcs; }
    Currency PreTaxNow() { return Calcs().RetireValues().CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, -1); }

    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TRetireSolutionsCalc> Calc;
};

} // namespace

// The single teacher retires two weeks after today: saving can only start
// today, and the lump sum at retirement is the analysis' savings needed
// (8,960.15 before and 8,064.12 after the 10 % flat tax, worked by hand in the
// projection's tests).
TEST_F(SavingsSolutionsTest, TheTeacherCanOnlyStartTodayAndNeedsTheHandWorkedLumpSum)
{
    Use(MakeSingleTeacher());
    const TSavingsSolutionChart waiting = Calc->Chart(cvWaiting, csClient, false);
    EXPECT_EQ(Labels(waiting), QStringList{QStringLiteral("Start Today")});
    EXPECT_TRUE(waiting.TwoSeries);
    EXPECT_FALSE(waiting.Clickable);

    const TSavingsSolutionChart lump = Calc->Chart(cvLumpSum, csClient, false);
    ASSERT_EQ(Labels(lump), (QStringList{QStringLiteral("Today"), QStringLiteral("At Retirement")}));
    EXPECT_EQ(lump.Bars.back().PreTax, Currency(8960.15));
    EXPECT_EQ(lump.Bars.back().AfterTax, Currency(8064.12));
    EXPECT_EQ(lump.Bars.back().MainValue, 1000);
}

// Waits, rates and inflation by table: the labels and, for every bar, the
// engine's figure for the analysis set to that bar's input directly.
TEST_F(SavingsSolutionsTest, BarsFollowTheVariedInputAndEqualADirectRecalculation)
{
    struct TCase
    {
        const char* Name;
        TRetireSavingsSolution Kind;
        std::function<void(TRetireCalcs&)> Setup;
        QStringList Labels;
        // Sets the analysis to the n-th bar's input.
        std::function<void(TRetireCalcs&, int)> Direct;
    };
    const std::vector<TCase> cases = {
        {"eight years to retirement", cvWaiting,
         [](TRetireCalcs& c) { c.Client().SetRetireAgeInt(72); },
         {"Start Today", "Waiting 0 Year, 6 Months", "Waiting 1 Year", "Waiting 1 Year, 6 Months", "Waiting 2 Years"},
         {}},
        {"inflation of 0.5 %", cvInflation,
         [](TRetireCalcs& c) {
             c.SetPreRetireInflation(0.5);
             c.SetRetireInflation(0.5);
         },
         {"0%", "0.5%|(Current)", "1%", "1.5%", "2%"},
         [](TRetireCalcs& c, int i) {
             c.SetPreRetireInflation(i * 0.5);
             c.SetRetireInflation(i * 0.5);
         }},
        {"additional savings at 11 %", cvAddSavingsPreRetireROR,
         [](TRetireCalcs& c) {
             c.Client().SetRetireAgeInt(70);
             c.RetireValues().SetPreRetireROR(11);
         },
         {"10%", "10.5%", "11%|(Current)", "11.5%", "12%"},
         [](TRetireCalcs& c, int i) { c.RetireValues().SetPreRetireROR(10 + i * 0.5); }},
        {"a 403(b) plan earning 11.5 %", cvDCAccumROR,
         [](TRetireCalcs& c) {
             c.Client().SetRetireAgeInt(70);
             c.Client().SetPlanID(Sample403bPlanID);
             // Its Roth side at the same rate: the captions are the rates themselves.
             c.Client().DCAct()->SetAccumROR(11.5);
             c.Client().DCAct()->RothAct().SetAccumROR(11.5);
         },
         {"10.5%", "11%", "11.5%", "12%"},
         [](TRetireCalcs& c, int i) {
             c.Client().DCAct()->SetAccumROR(10.5 + i * 0.5);
             c.Client().DCAct()->RothAct().SetAccumROR(10.5 + i * 0.5);
         }},
        {"twenty years to retirement", cvLumpSum,
         [](TRetireCalcs& c) { c.Client().SetRetireAgeInt(84); },
         {"Today", "In 5 Years", "In 10 Years", "In 15 Years", "At Retirement"},
         {}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.Name);
        Use(MakeSingleTeacher());
        t.Setup(Calcs());
        const double inflation = Calcs().PreRetireInflation();
        const double ror = Calcs().RetireValues().PreRetireROR();
        const int age = Calcs().Client().RetireAgeInt();
        const Currency before = PreTaxNow();
        const TSavingsSolutionChart chart = Calc->Chart(t.Kind, csClient, false);
        QStringList expected;
        for (const QString& s : t.Labels)
            expected << s;
        EXPECT_EQ(Labels(chart), expected);
        // The analysis is as it was.
        EXPECT_DOUBLE_EQ(Calcs().PreRetireInflation(), inflation);
        EXPECT_DOUBLE_EQ(Calcs().RetireValues().PreRetireROR(), ror);
        EXPECT_EQ(Calcs().Client().RetireAgeInt(), age);
        EXPECT_EQ(PreTaxNow(), before);
        if (!t.Direct)
            continue;
        for (int i = 0; i < static_cast<int>(chart.Bars.size()); ++i) {
            SCOPED_TRACE(i);
            Use(MakeSingleTeacher());
            t.Setup(Calcs());
            t.Direct(Calcs(), i);
            EXPECT_EQ(chart.Bars[static_cast<std::size_t>(i)].PreTax, PreTaxNow());
        }
    }
}

// A wait of 0.3 years leaves only saving today.
TEST_F(SavingsSolutionsTest, UnderHalfAYearToRetirementOffersOnlyStartToday)
{
    Use(MakeSingleTeacher());
    ASSERT_LT(Calcs().RetireValues().YearsUntilRetire(), 0.5);
    EXPECT_EQ(Calc->Chart(cvWaiting, csClient, true).Bars.size(), 1u);
}

TEST_F(SavingsSolutionsTest, RetirementAgesAroundTheCurrentOneOnlyAfterToday)
{
    Use(MakeSingleTeacher());
    // Retiring at 64 at the end of this month: 62 and 63 lie in the past.
    const TSavingsSolutionChart chart = Calc->Chart(cvRetireAge, csClient, false);
    EXPECT_EQ(Labels(chart), (QStringList{"64y|(Current)", "65y", "66y"}));
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), 64);
    // A click on 66 retires the teacher at 66 in December.
    ASSERT_TRUE(Calc->ApplyBar(chart, 2, csClient));
    EXPECT_EQ(Calcs().Client().RetireAgeInt(), 66);
    EXPECT_EQ(Calcs().Client().RetireMonth(), 12);
    // The bar of the age in force changes nothing.
    EXPECT_FALSE(Calc->ApplyBar(Calc->Chart(cvRetireAge, csClient, false), 2, csClient));
}

TEST_F(SavingsSolutionsTest, SocialSecurityStartAgesStopAtSeventyAndIncludeItOnce)
{
    struct TCase
    {
        int RetireAge;
        int RetireMonth;
        QStringList Labels;
    };
    // Born in December 1969: retiring in June 2032 is at 62 and a half.
    const std::vector<TCase> cases = {
        {62, 6, {"Retirement", "Age 64", "Age 66", "Age 68", "Age 70"}},
        {67, 12, {"Retirement", "Age 68", "Age 69", "Age 70"}},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.RetireAge);
        Use(MakeSingleTeacher());
        TRetirePerson& client = Calcs().Client();
        client.SetDOB(SampleDate(1969, 12, 10));
        client.SetRetireAgeInt(t.RetireAge);
        client.SetRetireMonth(t.RetireMonth);
        client.SocialSecurity().SetStartMethod(sssmRetireAge);
        const TSavingsSolutionChart chart = Calc->Chart(cvSS, csClient, false);
        EXPECT_EQ(Labels(chart), t.Labels);
        EXPECT_EQ(client.SocialSecurity().StartMethod(), sssmRetireAge);
    }
}

// The teacher claiming by its first stored scenario: the comparison has one
// bar per stored scenario, each the analysis' own figure under that scenario,
// and the first is the client's scenario again afterwards. One stored
// scenario alone offers no comparison.
TEST_F(SavingsSolutionsTest, AClientClaimingByAStoredScenarioComparesTheStoredScenarios)
{
    TTeacherClaims claims;
    // Retiring at 70 and living to 85, needing more than the plan pays:
    // there are months to save in and a shortfall to save for.
    const auto teacher = [&claims](int aClaim) {
        auto h = TeacherClaiming(&claims.List.Items(aClaim));
        h->Calcs->Client().SetRetireAgeInt(70);
        h->Calcs->Client().SetRetireLifeExpectAgeData(85);
        SampleDollarNeed(*h->Calcs, 9000);
        return h;
    };
    Use(teacher(0));
    int stored = claims.List.Count();
    Calc->OnLoadStoredScenarios = [&claims, &stored](TSSScenarios& aList) {
        for (int i = 0; i < stored; ++i) {
            auto s = std::make_unique<TSSScenario>(&claims.Data, 0, 0);
            s->Assign(claims.List.Items(i));
            aList.Add(std::move(s));
        }
    };
    TSocialSecurityAct& ss = Calcs().Client().SocialSecurity();
    const Currency initial = ss.InitialValue();
    EXPECT_TRUE(Calc->GetConfigurableControls(vsfComparison, csClient).Contains(cvSS));
    const TSavingsSolutionChart chart = Calc->Chart(cvSS, csClient, false);
    EXPECT_EQ(Labels(chart), (QStringList{claims.List.Items(0).GetDescription(ssdtShort), claims.List.Items(1).GetDescription(ssdtShort)}));
    ASSERT_EQ(chart.Bars.size(), 2u);
    EXPECT_EQ(ss.Scenario()->ID, 1) << "the client's scenario is back";
    EXPECT_EQ(ss.InitialValue(), initial);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto direct = teacher(i);
        TRetireSolutionsCalc directCalc(*direct->Calcs, true);
        EXPECT_EQ(chart.Bars[static_cast<std::size_t>(i)].PreTax, directCalc.BarValue(false, 0, csClient, rtsmPreTaxMoney));
        EXPECT_EQ(chart.Bars[static_cast<std::size_t>(i)].AfterTax, directCalc.BarValue(false, 0, csClient, rtsmAfterTaxMoney));
    }
    EXPECT_GT(chart.Bars[0].PreTax, Currency());
    EXPECT_NE(chart.Bars[0].PreTax, chart.Bars[1].PreTax);

    stored = 1;
    EXPECT_FALSE(Calc->GetConfigurableControls(vsfComparison, csClient).Contains(cvSS));
    Calc->OnLoadStoredScenarios = [](TSSScenarios&) { throw std::runtime_error("database gone"); };
    EXPECT_FALSE(Calc->GetConfigurableControls(vsfComparison, csClient).Contains(cvSS)) << "a failed read offers nothing";
}

// An engine error in mid-comparison leaves every input as it was.
TEST_F(SavingsSolutionsTest, AThrowInMidComparisonPutsTheInputBack)
{
    Use(MakeSingleTeacher());
    TRetireSavingValues& values = Calcs().RetireValues();
    values.SetPreRetireROR(4);
    int changes = 0;
    const auto wired = values.OnChanged;
    values.OnChanged = [&](void* aSender) {
        if (wired)
            wired(aSender);
        if (++changes == 3)
            throw std::runtime_error("engine fault");
    };
    EXPECT_THROW(Calc->Chart(cvAddSavingsPreRetireROR, csClient, false), std::runtime_error);
    values.OnChanged = wired;
    EXPECT_DOUBLE_EQ(values.PreRetireROR(), 4);
}

TEST_F(SavingsSolutionsTest, ClickingARateBarAppliesItsOffset)
{
    Use(MakeSingleTeacher());
    Calcs().RetireValues().SetPreRetireROR(5);
    const TSavingsSolutionChart chart = Calc->Chart(cvAddSavingsPreRetireROR, csClient, false);
    ASSERT_TRUE(chart.Clickable);
    ASSERT_TRUE(Calc->ApplyBar(chart, 4, csClient));
    EXPECT_DOUBLE_EQ(Calcs().RetireValues().PreRetireROR(), 6);
    // Waiting and the lump sum are shown, never applied.
    EXPECT_FALSE(Calc->ApplyBar(Calc->Chart(cvLumpSum, csClient, false), 0, csClient));
}

TEST_F(SavingsSolutionsTest, TheTeachersComparisonsFollowItsPlan)
{
    Use(MakeSingleTeacher());
    const TRetireSavingsSolutionSet kinds = Calc->GetConfigurableControls(vsfComparison, csClient);
    // A defined-benefit plan: its options are compared, the DC rates are not.
    EXPECT_EQ(kinds.Contains(cvDBOption), Calcs().Client().PensionActType() == pptDB);
    EXPECT_FALSE(kinds.Contains(cvDCAccumROR));
    EXPECT_TRUE(kinds.Contains(cvLumpSum));
    EXPECT_EQ(Calc->ValidComparison(cvDCAccumROR, csClient), cvWaiting);
}

// Rates the compliance settings bar are neither offered nor kept as the active comparison.
TEST_F(SavingsSolutionsTest, BarredKindsAreNotOffered)
{
    Use(MakeSingleTeacher());
    TSystemCompliance& compliance = Config().Get<TSystemSetup>().Compliance();
    const TComplianceCompany saved = compliance.Company();
    EXPECT_TRUE(Calc->GetConfigurableControls(vsfComparison, csClient).Contains(cvAddSavingsPreRetireROR));
    compliance.SetCompany(ccKDV);
    const TRetireSavingsSolutionSet kinds = Calc->GetConfigurableControls(vsfComparison, csClient);
    const TRetireSavingsSolution active = Calc->ValidComparison(cvAddSavingsRetireROR, csClient);
    compliance.SetCompany(saved);
    EXPECT_FALSE(kinds.Contains(cvAddSavingsPreRetireROR));
    EXPECT_FALSE(kinds.Contains(cvAddSavingsRetireROR));
    EXPECT_TRUE(kinds.Contains(cvInflation));
    EXPECT_EQ(active, cvWaiting);
}

// ---- Texts

TEST_F(SavingsSolutionsTest, TextVariables)
{
    Use(MakeSingleTeacher());
    Calcs().RetireValues().SetPreRetireROR(6.5);
    const TSavingsSolutionTexts texts(Calcs());
    struct TCase
    {
        const char* Text;
        const char* Expected;
    };
    const TCase cases[] = {
        // The value's own % never opens a variable.
        {"earning %PreROR% until %Position%.", "earning 6.5% until below."},
        {"100% sure", ""},
        {"a %Pre ROR% b", "Invalid Variable: Pre ROR"},
        {"%Nonsense%", "Unknown Tag<Nonsense>"},
        {"needs %RetireNeed%", "needs 8,960 pre-tax savings or 8,064 after tax savings"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(texts.ReplaceTextVariables(QString::fromUtf8(c.Text), csClient, true), QString::fromUtf8(c.Expected))
            << c.Text;
}

// The person tags name the person; one known only as "Client" or "Spouse",
// by the analysis or by the pronoun the record answers without pronouns,
// reads "the client" or "the spouse" in the sentence.
TEST_F(SavingsSolutionsTest, PersonTagsNameThePersonOrSayTheClient)
{
    Use(MakeFederalCouple());
    TSavingsSolutionTexts texts(Calcs());
    texts.Pronoun = [](const QString&, TClientSpouse aCS) { return QString::fromLatin1(ClientSpouseNames[aCS]); };
    const struct
    {
        TClientSpouse CS;
        const char* Name;
        const char* Expected;
    } cases[] = {
        {csClient, "", "that the client needed, for the client"},
        {csSpouse, "", "that the spouse needed, for the spouse"},
        {csClient, " Pat ", "that Pat needed, for the client"},
        {csSpouse, "Sam", "that Sam needed, for the spouse"},
    };
    for (const auto& c : cases) {
        Calcs().Persons(c.CS).SetFirstName(QLatin1String(c.Name));
        EXPECT_EQ(texts.ReplaceTextVariables(QStringLiteral("that %Person% needed, for %GenderHimHer%"), c.CS, false),
                  QString::fromLatin1(c.Expected))
            << c.CS << " '" << c.Name << "'";
    }
}

TEST_F(SavingsSolutionsTest, SavingsFrequencyMarkers)
{
    Use(MakeSingleTeacher());
    EXPECT_EQ(Calc->ReplaceSavingsFreq(QStringLiteral("<SavingsFreq> Required<lf>for"), true, false, csClient),
              QStringLiteral("monthly savings Required for"));
    EXPECT_EQ(Calc->ReplaceSavingsFreq(QStringLiteral("<SavingsFreq><lf>x"), false, true, csClient),
              QStringLiteral("Monthly Savings\rx"));
}

// ---- Report data

TEST_F(SavingsSolutionsTest, ReportVariablesAreReplacedOnceAndMissingOnesReadNA)
{
    TZARQReportVariables& vars = GetZARQReportVariables();
    vars.Clear();
    vars.GetByName(QStringLiteral("Self")) = QStringLiteral("<!Self!>");
    vars.GetByName(QStringLiteral("Rate")) = QStringLiteral("5%");
    EXPECT_EQ(TdmDBCalcSavingsAnalysis::ReplaceReportVariables(QStringLiteral("a <!Self!> b <!rate!>")),
              QStringLiteral("a <!Self!> b 5%"));
    EXPECT_EQ(TdmDBCalcSavingsAnalysis::ReplaceReportVariables(QStringLiteral("x <!Missing!> y")),
              QStringLiteral("x N/A y"));
    EXPECT_EQ(TdmDBCalcSavingsAnalysis::ReplaceReportVariables(QStringLiteral("open <!Rate and more")),
              QStringLiteral("open <!Rate and more"));
    vars.Clear();
}

TEST_F(SavingsSolutionsTest, ReportRecordsPerChartAndPerson)
{
    Use(MakePrivateCouple());
    TdmDBCalcSavingsAnalysis dm(Calcs());
    // Nothing printed: no chart records, the header still answers, every one-chart field is null.
    dm.BeforePrint();
    const TDataPipeline* charts = dm.Pipelines().Find(QStringLiteral("plSavingsAnalysis"));
    const TDataPipeline* one = dm.Pipelines().Find(QStringLiteral("plSavingsAnalysis_OneChart"));
    const TDataPipeline* current = dm.Pipelines().Find(QStringLiteral("plGASavingsAnalysisCurrent"));
    ASSERT_TRUE(charts && one && current);
    EXPECT_EQ(charts->RecordCount(), 0);
    EXPECT_TRUE(charts->Value(0, QStringLiteral("PageHeader")).toString().endsWith(
        QLatin1String(" Additional savings occurs until the first retirement.")));
    EXPECT_EQ(one->Fields().size(), 24);
    for (const TReportPipelineField& f : one->Fields())
        EXPECT_TRUE(one->Value(0, f.Name).isNull()) << f.Name.toStdString();

    dm.PrintingOptions().Add(csClient, cvRetireAge, QStringLiteral("ages"), QStringLiteral("Retirement Ages"));
    dm.PrintingOptions().Add(csClient, cvLumpSum, QStringLiteral("lump"), QStringLiteral("Additional Lump Sum"));
    TRetirementScenario& spouse =
        dm.PrintingOptions().Add(csSpouse, cvRetireAge, QStringLiteral("spouse ages"), QStringLiteral("Retirement Ages"));
    spouse.Scenarios.Add(QStringLiteral("63y"), 0, 100);
    spouse.Scenarios.Add(QStringLiteral("64y"), 0, 90);
    dm.SetCurrDescrip(csClient, QStringLiteral("client text"));
    dm.BeforePrint();
    EXPECT_EQ(charts->RecordCount(), 3);
    EXPECT_EQ(current->RecordCount(), 1);
    EXPECT_FALSE(charts->Value(0, QStringLiteral("IsLastGroup")).toBool());
    EXPECT_TRUE(charts->Value(2, QStringLiteral("IsLastGroup")).toBool());
    EXPECT_EQ(charts->Value(2, QStringLiteral("CS_ID")).toInt(), 1);
    EXPECT_TRUE(charts->Value(3, QStringLiteral("Title")).isNull());
    EXPECT_EQ(one->Value(0, QStringLiteral("title_retireage")).toString(), QStringLiteral("Retirement Ages"));
    EXPECT_EQ(one->Value(0, QStringLiteral("Descrip_RetireAge")).toString(), QStringLiteral("ages"));
    EXPECT_TRUE(one->Value(0, QStringLiteral("Title_SS")).isNull());
    EXPECT_EQ(dm.PrintingOptions().ScenarioCount(), 2);
    EXPECT_EQ(dm.PrintingOptions().GetScanrioByIdx(1)->ScenarioNo, 2);
    EXPECT_EQ(dm.PrintingOptions().GetScanrioByIdx(2), nullptr);
    EXPECT_EQ(current->Value(0, QStringLiteral("Description")).toString(), QStringLiteral("client text"));
}

namespace {

// Under the percentile method a life-expectancy bar sets the probability that
// gives the bar's age; the person keeps no offset.
TEST_F(SavingsSolutionsTest, APercentileLifeExpectancyBarSetsTheProbability)
{
    Use(MakeSingleTeacher());
    TRetirePerson& client = Calcs().Client();
    if (!TLifeExpectancyValues::HasMortalityTable())
        GTEST_SKIP() << "no mortality table";
    client.SetRetireLifeExpectMethod(lemPercentile);
    client.SetRetireLifeExpectProb(50);
    const double before = client.RetireLifeExpectAgeCalc();
    const TSavingsSolutionChart chart = Calc->Chart(cvLifeExpect, csClient, false);
    ASSERT_TRUE(chart.Clickable);
    int bar = -1;
    for (int i = 0; i < static_cast<int>(chart.Bars.size()); ++i)
        if (chart.Bars[static_cast<std::size_t>(i)].MainValue > 0.5)
            bar = i;
    ASSERT_GE(bar, 0);
    const double years = chart.Bars[static_cast<std::size_t>(bar)].MainValue;
    ASSERT_TRUE(Calc->ApplyBar(chart, bar, csClient));
    EXPECT_EQ(client.RetireLifeExpectMethod(), lemPercentile);
    EXPECT_DOUBLE_EQ(client.RetireLifeExpectOffset(), 0);
    EXPECT_GT(client.RetireLifeExpectProb(), 50);
    EXPECT_NEAR(client.RetireLifeExpectAgeCalc(), before + years, 0.01);
}

// The printed texts take the pronoun the client's record gives, the life
// expectancy as its month and year and its age in years and months.
TEST_F(SavingsSolutionsTest, TheTextsTakeThePersonsPronounsAndTheLongDateForms)
{
    Use(MakeSingleTeacher());
    TSavingsSolutionTexts texts(Calcs());
    EXPECT_EQ(texts.ReplaceTextVariables(QStringLiteral("%GenderHisHer% plan"), csClient, false), "his/her plan");
    texts.Pronoun = [](const QString& aTag, TClientSpouse) {
        return aTag.compare(QLatin1String("GenderHeShe"), Qt::CaseInsensitive) == 0 ? QStringLiteral("she")
               : aTag.compare(QLatin1String("GenderHimHer"), Qt::CaseInsensitive) == 0 ? QStringLiteral("her")
                                                                                         : QStringLiteral("her");
    };
    EXPECT_EQ(texts.ReplaceTextVariables(QStringLiteral("%GenderHisHer% age, if %GenderHeShe% asks %GenderHimHer%"),
                                         csClient, false),
              "her age, if she asks her");
    const QDate date = DateTime::ToQDate(Calcs().Client().RetireLifeExpectDate());
    EXPECT_EQ(texts.ReplaceTextVariables(QStringLiteral("(%LifeExpectDate%)"), csClient, false),
              QStringLiteral("(%1, %2)").arg(QLocale(QLocale::English).monthName(date.month())).arg(date.year()));
    EXPECT_EQ(texts.ReplaceTextVariables(QStringLiteral("age %LifeExpectAge%"), csClient, false),
              QStringLiteral("age ") + GetYearsDescription(Calcs().Client().RetireLifeExpectAgeCalc(), false, false, true));
}

} // namespace
