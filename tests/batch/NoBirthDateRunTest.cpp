#include "batch/calc/ParticipantCalc.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ContribColumns.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/filters/FilterConditions.h"
#include "batch/gap/BatchGapValues.h"
#include "batch/print/BPPdfTarget.h"
#include "batch/print/BPPrinting.h"
#include "platform/report/ReportTemplate.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"
#include "support/PdfText.h"
#include "support/ShippedBooks.h"

#include <QTemporaryDir>
#include <QVariant>

using DateTime::EncodeDate;

namespace {

// The run's log names the participant calculated on the fallback day, and nothing else.
void ExpectOnlyTheFallbackNote(const QStringList& aLog)
{
    ASSERT_EQ(aLog.size(), 1) << aLog.join('\n').toStdString();
    EXPECT_TRUE(aLog[0].startsWith(QLatin1String("Dee Nodate [ID: "))) << aLog[0].toStdString();
    EXPECT_TRUE(aLog[0].endsWith(QLatin1String("]: No date of birth on file; calculated as born on 1/1/1980.")))
        << aLog[0].toStdString();
}

// One employee of a 401(k) employer whose record has no date of birth, to
// retire at 65 in March. The run calculates the employee as born on the
// fallback day, 1 January 1980, as the analysis person is: 46 today, retiring
// on 31 March 2045, neither retired nor past any age limit.
class NoBirthDateRunTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        const int employer = AddEmployer(QStringLiteral("Acme"));
        Set("EMPLOYERINFO", "EMPLOYER_ID", employer, "PRIMARYTSATYPE", 1);
        Group = AddGroup(QStringLiteral("Plan members"));
        const Person person = AddClient(QStringLiteral("Dee"), QStringLiteral("Nodate"), EncodeDate(1970, 5, 5), 65, 3);
        Set("PERSONINFO", "PERSON_ID", person.PersonId, "DOB", QVariant());
        Set("PERSONINFO", "PERSON_ID", person.PersonId, "DCBALANCE", 20000.0);
        AddPaycheck(person.PersonId, employer, 2000);
        AddToGroup(person.ClientId, Group);
    }
    static QString Header(const TBPReportHeaders& aHeaders, const QString& aCaption)
    {
        for (int i = 0; i < aHeaders.Count(); ++i)
            if (aHeaders.Item(i).Clm1 == aCaption)
                return aHeaders.Item(i).Clm2;
        return QStringLiteral("<missing>");
    }
    // A Contribution Analysis run of the group through aFilter into aTarget,
    // as the window starts it; aPrepare sees each participant the run prepares.
    void RunContributionAnalysis(const TParticipantFilterFn& aFilter, const std::function<void(TBPClient&)>& aPrepare,
                                 IBatchPrintTarget& aTarget, TBookTextSource aTexts = {})
    {
        TdmBatchPaycheck engine(DB());
        engine.ProcessType = bptPaycheck;
        engine.ListType = biltClientGroup;
        engine.ID = {Group};
        engine.ActiveFilter = aFilter;
        TBPParticipantLoader loader(DB(), engine);
        loader.Install();
        TBPReportLayout pay;
        TBPPaycheckOptions columns;
        columns.ContribValues = {0, 2};
        TBatchGapReportLayout gap;
        gap.SocialSecurity.Include = false;
        TBPParticipantCalc calc(bptPaycheck, gap, std::move(aTexts));
        calc.PayProjections = &pay;
        calc.PayLayout = &columns;
        calc.Install(engine);
        int prepared = 0;
        engine.OnPrepareClientData = [&](TBPClient& c) {
            ++prepared;
            aPrepare(c);
        };
        engine.PreparePrint(aTarget);
        // A participant the filter leaves out is never loaded, so it has no note.
        if (prepared > 0)
            ExpectOnlyTheFallbackNote(engine.GenerationLog());
        else
            EXPECT_TRUE(engine.GenerationLog().isEmpty()) << engine.GenerationLog().join('\n').toStdString();
    }
    // The same run with nothing printed; aCheck sees each participant. The count of them.
    int RunContributionAnalysis(const TParticipantFilterFn& aFilter, const std::function<void(TBPClient&)>& aCheck = {})
    {
        int prepared = 0;
        TFakePrintTarget print;
        RunContributionAnalysis(
            aFilter,
            [&](TBPClient& c) {
                ++prepared;
                if (aCheck)
                    aCheck(c);
            },
            print);
        return prepared;
    }
    int Group = 0;
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 15)};
};

} // namespace

// A Contribution Analysis run that skips retired clients, a gap run by the
// client data and one by the full Social Security age (67 for one born in
// 1980): the participant's dates and ages, the report headers and the
// analysis person's retirement age all come from the fallback day.
TEST_F(NoBirthDateRunTest, TheRunCalculatesAndReportsTheParticipantAsBornOnTheFallbackDay)
{
    struct Case
    {
        TBatchProcessType Process;
        TBGRetireAgeMethod Method;
        bool SkipRetired;
        int RetireAge;
        TDateTime RetireDate;
        double YearsUntil;
    };
    const Case cases[] = {
        {bptPaycheck, bgramClientData, true, 65, EncodeDate(2045, 3, 31), 19.04},   // 19 years 16 days
        {bptGap, bgramClientData, false, 65, EncodeDate(2045, 3, 31), 19.04},
        {bptGap, bgramSSNormal, true, 67, EncodeDate(2047, 1, 31), 20.88},          // 20 years 10 months 16 days
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.Process << " " << k.Method);
        TdmBatchPaycheck engine(DB());
        engine.ProcessType = k.Process;
        engine.ListType = biltClientGroup;
        engine.ID = {Group};
        TBPParticipantLoader loader(DB(), engine);
        loader.Install();
        TBPReportLayout pay;
        pay.RetireAge.RetireAgeMethod = k.Method;
        pay.RetireAge.SkipRetiredClients = k.SkipRetired;
        TBPPaycheckOptions columns;
        columns.ContribValues = {0, 2};
        TBatchGapReportLayout gap;
        gap.SocialSecurity.Include = false;
        gap.RetireIncomePercent = 40;
        gap.RetireAge = pay.RetireAge;
        TBPParticipantCalc calc(k.Process, gap);
        calc.PayProjections = &pay;
        calc.PayLayout = &columns;
        calc.Install(engine);
        int checked = 0;
        engine.OnPrepareClientData = [&](TBPClient& c) {
            ++checked;
            EXPECT_EQ(c.DOB(), EncodeDate(1980, 1, 1));
            EXPECT_EQ(c.RetireAgeInt(), k.RetireAge);
            EXPECT_EQ(c.RetireDate(), k.RetireDate);
            EXPECT_NEAR(c.Age(), 46 + 74 / 360.0, 1e-9) << "46 years, 2 months and 14 days";
            EXPECT_DOUBLE_EQ(c.YearsUntilRetirement(), k.YearsUntil);
            if (k.Process == bptPaycheck) {
                EXPECT_EQ(Header(c.HeadersLeft, QStringLiteral("Date of Birth")), QStringLiteral("1/1/1980"));
                EXPECT_EQ(Header(c.HeadersRight, QStringLiteral("Retirement Date")), QStringLiteral("3/31/2045"));
            } else {
                ASSERT_TRUE(c.GapValues);
                ASSERT_GT(c.GapValues->AvgMonthlyValues.Count(), 0);
                EXPECT_EQ(c.GapValues->AvgMonthlyValues.Item(0).Age, k.RetireAge) << "the analysis person's age";
            }
        };
        TFakePrintTarget print;
        engine.PreparePrint(print);
        EXPECT_EQ(checked, 1) << engine.GenerationLog().join('\n').toStdString();
        ExpectOnlyTheFallbackNote(engine.GenerationLog());
    }
}

// The printed Contribution Analysis shows the fallback day and the dates
// that follow from it, nothing of 1899.
TEST_F(NoBirthDateRunTest, TheContributionAnalysisPrintsTheFallbackDaysDates)
{
    TdmBPPrinting printing;
    printing.ProcessType = bptPaycheck;
    TPipelineSet pipelines;
    printing.AddPipelines(pipelines);
    QTemporaryDir out;
    TBPPdfTarget target(ReportTemplate::ReadFile(QStringLiteral(ZARQ_TEMPLATE_DIR "BatchPay1267.rpt")), pipelines,
                        out.path());
    RunContributionAnalysis(
        {}, [&](TBPClient& aClient) { printing.PrepareClientData(aClient); }, target, ShippedBookTexts());
    ASSERT_EQ(target.Written.size(), 1);
    const QString text = PdfText(target.Written[0]);
    for (const char* expected : {"Dee Nodate", "1/1/1980", "46 Years, 2 Months", "3/31/2045", "65 Years, 2 Months"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.left(1500).toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("1899"))) << text.left(1500).toStdString();
}

// An age filter measures the participant as the run calculates: 46 years, 2
// months and 14 days old, not 126 years from day 0. The count the window
// shows and the run keep and drop the participant alike.
TEST_F(NoBirthDateRunTest, TheAgeFilterMeasuresTheAgeTheRunCalculatesWith)
{
    struct Case
    {
        int Age;
        int Above;
        int Kept;
    };
    const Case cases[] = {{50, 0, 1}, {46, 1, 1}, {47, 1, 0}, {100, 1, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << (k.Above ? "Age > " : "Age < ") << k.Age);
        TFilterManager filter;
        auto leaf = std::make_unique<TAgeFilter>();
        leaf->SetValue(k.Age);
        leaf->SetValueId(k.Above);
        filter.AddFilter(std::move(leaf), nullptr);
        const TParticipantFilterFn byAge = [&filter](const TClientPersonPay& p) { return filter.Result(p); };
        TdmBatchPaycheck window(DB());
        TBatchParameters params;
        params.BatchListType = biltClientGroup;
        params.IDs = {Group};
        EXPECT_EQ(window.Selection().GetPaycheckCount(params, byAge), k.Kept) << "the window's report count";
        EXPECT_EQ(RunContributionAnalysis(byAge), k.Kept) << "the run";
    }
}

// In 2030 the participant born on the fallback day is 50 at the year's end:
// the maximum contribution adds the catch-up, 2026's 8,000 (the last year
// published) over 26 checks. Per check 32,500 / 26 = 1,250.00 with it and
// 24,500 / 26 = 942.30 without, so 307.70 more, not a catch-up of nothing.
TEST_F(NoBirthDateRunTest, FromTheYearOfFiftyTheMaximumContributionAddsTheCatchUp)
{
    const Clock::TFixedClock in2030(EncodeDate(2030, 3, 15));
    const int prepared = RunContributionAnalysis({}, [](TBPClient& c) {
        EXPECT_EQ(static_cast<int>(c.EOYAge()), 50);
        EXPECT_EQ(Header(c.HeadersLeft, QStringLiteral("Maximum Contribution.")),
                  QStringLiteral("942.30 plus 307.70 Catchup"));
    });
    EXPECT_EQ(prepared, 1);
}
