#include "batch/engine/ParticipantSelection.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"

using DateTime::EncodeDate;

namespace {

QStringList Names(const TParticipantList& aList)
{
    QStringList out;
    for (const auto& p : aList)
        out << QStringLiteral("%1/%2").arg(p->Client.Lastname).arg(p->Person.PersonTypeId);
    return out;
}

} // namespace

class ParticipantSelectionTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        const TDateTime dob = EncodeDate(1970, 3, 1);
        ErA = AddEmployer(QStringLiteral("Acme"));
        ErB = AddEmployer(QStringLiteral("Bolt"), 0, 3);   // no raise check: a problem file
        // Adams and spouse: client paid by Acme, spouse by Bolt.
        Adams = AddClient(QStringLiteral("Ann"), QStringLiteral("Adams"), dob, 65, 1, QStringLiteral("AL"));
        AdamsSpouse = AddSpouse(Adams.ClientId, dob);
        AddPaycheck(Adams.PersonId, ErA);
        AddPaycheck(AdamsSpouse.PersonId, ErB);
        // Baker: married, the spouse without a paycheck.
        Baker = AddClient(QStringLiteral("Bob"), QStringLiteral("Baker"), dob, 65, 1, QStringLiteral("TX"));
        AddSpouse(Baker.ClientId, dob);
        AddPaycheck(Baker.PersonId, ErA);
        // Clark: single, a savings account, pay 0.
        Clark = AddClient(QStringLiteral("Cy"), QStringLiteral("Clark"), dob, 65, 1, QStringLiteral("TX"));
        AddPaycheck(Clark.PersonId, ErB, 0);
        AddSavings(Clark.ClientId);
        // Dodd: single, no paycheck at all.
        Dodd = AddClient(QStringLiteral("Di"), QStringLiteral("Dodd"), dob);
        Group1 = AddGroup(QStringLiteral("One"));
        Group2 = AddGroup(QStringLiteral("Two"));
        AddToGroup(Baker.ClientId, Group1);
        AddToGroup(Baker.ClientId, Group2);
        AddToGroup(Clark.ClientId, Group2);
    }

    int ErA = 0, ErB = 0, Group1 = 0, Group2 = 0;
    Person Adams, AdamsSpouse, Baker, Clark, Dodd;
};

TEST_F(ParticipantSelectionTest, ListTypesAndExclusions)
{
    struct Case
    {
        const char* Name;
        TBatchParameters Params;
        QStringList Expected;
    };
    auto params = [](TBatchImportListType aType, std::vector<int> aIds, bool aSpouse) {
        TBatchParameters p;
        p.BatchListType = aType;
        p.IDs = std::move(aIds);
        p.IncludeSpouse = aSpouse;
        return p;
    };
    std::vector<Case> cases{
        {"all, clients only", params(biltAll, {}, false), {"Adams/0", "Baker/0", "Clark/0"}},
        {"all with spouses", params(biltAll, {}, true), {"Adams/0", "Adams/1", "Baker/0", "Clark/0"}},
        {"employer Acme: the spouse paid by Bolt stays out", params(biltEmployer, {ErA}, true), {"Adams/0", "Baker/0"}},
        {"employer Bolt", params(biltEmployer, {ErB}, true), {"Adams/1", "Clark/0"}},
        {"two groups hold Baker once", params(biltClientGroup, {Group1, Group2}, true), {"Baker/0", "Clark/0"}},
        {"one client", params(biltClient, {Clark.ClientId}, true), {"Clark/0"}},
    };
    TBatchParameters noSpouses = params(biltAll, {}, true);
    noSpouses.ExcludeClientWithSpouse = true;
    cases.push_back({"married clients excluded, even without a spouse paycheck", noSpouses, {"Clark/0"}});
    TBatchParameters noAccounts = params(biltAll, {}, false);
    noAccounts.ExcludeClientWithAccount = true;
    cases.push_back({"clients with a savings account excluded", noAccounts, {"Adams/0", "Baker/0"}});
    TBatchParameters noZero = params(biltAll, {}, false);
    noZero.ExcludeZeroIncome = true;
    cases.push_back({"zero pay excluded", noZero, {"Adams/0", "Baker/0"}});

    TParticipantSelection sel(DB());
    for (const Case& c : cases) {
        QStringList names = Names(sel.Select(c.Params, {}));
        names.sort();   // the client query has no order of its own
        EXPECT_EQ(names, c.Expected) << c.Name;
    }
}

TEST_F(ParticipantSelectionTest, RecentGapReportsExcludeByMonths)
{
    Clock::TFixedClock clock(EncodeDate(2025, 6, 15));
    LogReport(Adams.ClientId, EncodeDate(2025, 4, 15), TParticipantSelection::ParticipantGapReportType());
    LogReport(Baker.ClientId, EncodeDate(2025, 2, 15), TParticipantSelection::ParticipantGapReportType());
    // Another kind of report last week does not count.
    LogReport(Clark.ClientId, EncodeDate(2025, 6, 8), QStringLiteral("PAYCHECK"));
    TBatchParameters p;
    p.ExcludeClientWithGapReportsMonths = 3;
    TParticipantSelection sel(DB());
    QStringList names = Names(sel.Select(p, {}));
    names.sort();   // the client query has no order of its own
    EXPECT_EQ(names, (QStringList{"Baker/0", "Clark/0"}));
}

TEST_F(ParticipantSelectionTest, FilterCountsAndWindowQueries)
{
    TParticipantSelection sel(DB());
    TBatchParameters all;
    all.IncludeSpouse = true;
    EXPECT_EQ(sel.GetPaycheckCount(all, {}), 4);
    EXPECT_EQ(sel.GetPaycheckCount(all, [](const TClientPersonPay&) { return false; }), 0);
    EXPECT_EQ(sel.GetPaycheckCount(all, [](const TClientPersonPay& p) { return p.Client.State == "TX"; }), 2);

    TNamedIds problems;
    sel.GetERsWithProblems(all, problems);
    ASSERT_EQ(problems.size(), 1u) << "Bolt is listed once for its two paychecks";
    EXPECT_EQ(problems[0].first, QStringLiteral("Bolt"));
    sel.GetERsWithProblems(all, problems);
    EXPECT_EQ(problems.size(), 1u) << "a second call adds no duplicate";

    TNamedIds states;
    sel.GetActiveStates(states);
    ASSERT_EQ(states.size(), 2u) << "the states of the clients the last selection reached";
    EXPECT_EQ(states[0].first, QStringLiteral("Alabama"));
    EXPECT_EQ(states[1].first, QStringLiteral("Texas"));

    TNamedIds employers;
    sel.GetActiveEmployers(employers);
    EXPECT_EQ(employers.size(), 2u);
    EXPECT_EQ(sel.GetEmployerName(ErA), QStringLiteral("Acme"));
    EXPECT_EQ(sel.GetEmployerName(-5), QString());
}

namespace {

// Every field of a record, so two records compare as one text.
QString RecordText(const TClientPersonPay& p)
{
    const TBPClientRec& c = p.Client;
    const TBPPersonRec& s = p.Person;
    return QStringList{QString::number(c.ClientId), c.State, c.Firstname, c.Lastname, c.Address, c.City, c.Zip,
                       c.HomePhone, QString::number(s.PersonId), QString::number(s.ClientId),
                       QString::number(s.PersonTypeId), s.Email, QString::number(s.DOB), QString::number(s.RetireAge),
                       QString::number(s.RetireMonth), s.PaycheckValue.ToString(), QString::number(s.PayPerYear),
                       s.DCBalance.ToString(), s.DCRothBalance.ToString(), QString::number(p.Paycheck.PaycheckId),
                       QString::number(p.Paycheck.PersonId), QString::number(p.Paycheck.EmployerId)}
        .join(u'|');
}

} // namespace

TEST_F(ParticipantSelectionTest, ARunReadsEachRecordAgainAsTheSelectionReadIt)
{
    Set(QStringLiteral("CLIENTINFO"), QStringLiteral("CLIENT_ID"), Baker.ClientId, QStringLiteral("ADDRESS"),
        QStringLiteral("1 Elm St"));
    Set(QStringLiteral("CLIENTINFO"), QStringLiteral("CLIENT_ID"), Baker.ClientId, QStringLiteral("HOMEPHONE"),
        QStringLiteral("555-0100"));
    Set(QStringLiteral("PERSONINFO"), QStringLiteral("PERSON_ID"), AdamsSpouse.PersonId, QStringLiteral("EMAIL"),
        QStringLiteral("spouse@example.com"));
    Set(QStringLiteral("PERSONINFO"), QStringLiteral("PERSON_ID"), AdamsSpouse.PersonId, QStringLiteral("DCBALANCE"),
        1234.56);
    struct Case
    {
        const char* Name;
        TBatchImportListType List;
        std::vector<int> IDs;
    };
    for (const Case& c : {Case{"everyone", biltAll, {}}, Case{"an employer", biltEmployer, {ErB}},
                          Case{"client groups", biltClientGroup, {Group1, Group2}},
                          Case{"clients", biltClient, {Adams.ClientId, Clark.ClientId}}}) {
        TParticipantSelection sel(DB());
        TBatchParameters params;
        params.BatchListType = c.List;
        params.IDs = c.IDs;
        params.IncludeSpouse = true;
        const TParticipantList records = sel.Select(params, {});
        const TRunParticipants run = sel.SelectForRun(params, {});
        ASSERT_EQ(run.size(), records.size()) << c.Name;
        ASSERT_FALSE(run.empty()) << c.Name;
        for (size_t i = 0; i < run.size(); ++i) {
            TClientPersonPay read;
            ASSERT_TRUE(sel.ReadParticipant(run[i], read)) << c.Name;
            EXPECT_EQ(RecordText(read), RecordText(*records[i])) << c.Name << " participant " << i;
        }
    }
    // A group's client is read with the address and phone the cover prints.
    TParticipantSelection sel(DB());
    TBatchParameters group;
    group.BatchListType = biltClientGroup;
    group.IDs = {Group1};
    TRunParticipants run = sel.SelectForRun(group, {});
    ASSERT_EQ(run.size(), 1u);
    // The retirement the run's rules gave it, not the stored one.
    run[0].RetireAge = 67;
    run[0].RetireMonth = 9;
    TClientPersonPay read;
    ASSERT_TRUE(sel.ReadParticipant(run[0], read));
    EXPECT_EQ(read.Client.Address, QStringLiteral("1 Elm St"));
    EXPECT_EQ(read.Client.HomePhone, QStringLiteral("555-0100"));
    EXPECT_EQ(read.Person.RetireAge, 67);
    EXPECT_EQ(read.Person.RetireMonth, 9);
    // A participant no longer stored reads as gone.
    run[0].PersonId = -1;
    EXPECT_FALSE(sel.ReadParticipant(run[0], read));
}
