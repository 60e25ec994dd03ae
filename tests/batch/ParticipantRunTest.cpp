#include "batch/calc/ParticipantCalc.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ParticipantLoad.h"
#include "batch/gap/BatchGapValues.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"

using DateTime::EncodeDate;

// A stored group of three participants of a 401(k) employer; one of them fails
// in its calculation. The run calculates the two, logs the third and goes on.
class ParticipantRunTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        const int good = AddEmployer(QStringLiteral("Acme"));
        Set("EMPLOYERINFO", "EMPLOYER_ID", good, "PRIMARYTSATYPE", 1);
        Group = AddGroup(QStringLiteral("Plan members"));
        const struct { const char* First; const char* Last; int Employer; double Balance; } people[] = {
            {"Ann", "Able", good, 20000}, {"Bob", "Broke", good, 20000}, {"Cy", "Cole", good, 400000}};
        for (const auto& p : people) {
            const Person person = AddClient(QString::fromUtf8(p.First), QString::fromUtf8(p.Last),
                                            EncodeDate(1980, 3, 10), 65, 3);
            AddPaycheck(person.PersonId, p.Employer, 2000);
            Set("PERSONINFO", "PERSON_ID", person.PersonId, "DCBALANCE", p.Balance);
            AddToGroup(person.ClientId, Group);
        }
        AddClient(QStringLiteral("Out"), QStringLiteral("Side"), EncodeDate(1980, 3, 10));
    }
    int Group = 0;
    Clock::TFixedClock FClock{EncodeDate(2026, 3, 15)};
};

TEST_F(ParticipantRunTest, GroupRunProjectsEachParticipantAndSkipsTheOneThatFails)
{
    TdmBatchPaycheck engine(DB());
    engine.ListType = biltClientGroup;
    engine.ID = {Group};
    engine.SortOrder = bpsoLastFirstName;
    TBPParticipantLoader loader(DB(), engine);
    loader.Install();
    TBatchGapReportLayout layout;
    layout.SocialSecurity.Include = false;
    layout.RetireIncomePercent = 40;
    TBPParticipantCalc calc(bptGap, layout);
    TBPGapSummary summary;
    calc.GapSummary = &summary;
    calc.Install(engine, loader.Paycheck());
    const auto step = engine.OnCalculateParticipant;
    engine.OnCalculateParticipant = [&step](TBPClient& c) {
        if (c.LastName == QStringLiteral("Broke"))
            throw EBatchCalcError(QStringLiteral("The plan of the employer has no defined-contribution account."));
        step(c);
    };
    std::vector<std::pair<QString, TRetireShortfallErrorType>> results;
    std::vector<bool> funded;
    engine.OnPrepareClientData = [&](TBPClient& c) {
        ASSERT_TRUE(c.GapValues);
        results.emplace_back(c.LastName, c.GapValues->ErrorType);
        funded.push_back(c.GapValues->FullyFunded());
    };
    TFakePrintTarget print;
    engine.PreparePrint(print);

    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].first, QStringLiteral("Able"));
    EXPECT_EQ(results[1].first, QStringLiteral("Cole"));
    EXPECT_EQ(results[0].second, rsetNone);
    EXPECT_FALSE(funded[0]) << "20,000 and 4 % of 2,000 fall short of 40 % of pay";
    EXPECT_EQ(print.Titles.size(), 2);
    ASSERT_EQ(summary.Count(), 2);
    EXPECT_GT(summary.Item(0).PropContribPercent, summary.Item(0).CurrContribPercent);
    EXPECT_GT(summary.Item(1).AccountBalance, summary.Item(0).AccountBalance);
    bool logged = false;
    for (const QString& line : engine.GenerationLog())
        logged = logged || (line.startsWith(QStringLiteral("Bob Broke")) && line.contains(QStringLiteral("Removed: ")));
    EXPECT_TRUE(logged) << engine.GenerationLog().join('\n').toStdString();
}
