#include "batch/engine/BPClass.h"
#include "batch/engine/BatchProcDM.h"
#include "batch/engine/ContribColumns.h"
#include "foundation/types/Clock.h"
#include "support/BatchDBFixture.h"
#include "support/FakePrintTarget.h"

using DateTime::EncodeDate;

class BatchRunTest : public BatchDBTest
{
protected:
    void SetUp() override
    {
        BatchDBTest::SetUp();
        if (HasFatalFailure())
            return;
        Er = AddEmployer(QStringLiteral("Acme"));
    }
    int Add(const char* aFirst, const char* aLast, TDateTime aDOB, int aAge = 65, int aMonth = 1)
    {
        const Person p = AddClient(QString::fromUtf8(aFirst), QString::fromUtf8(aLast), aDOB, aAge, aMonth);
        AddPaycheck(p.PersonId, Er);
        return p.ClientId;
    }
    int Er = 0;
    Clock::TFixedClock FClock{EncodeDate(2025, 6, 15)};
};

TEST_F(BatchRunTest, SortsByLastNameIgnoringCaseThenFirstName)
{
    const TDateTime dob = EncodeDate(1970, 1, 1);
    Add("Bob", "Smith", dob);
    Add("Ann", "smith", dob);
    Add("Cy", "Adams", dob);
    TdmBatchPaycheck engine(DB());
    engine.SortOrder = bpsoLastFirstName;
    TFakePrintTarget print;
    engine.PreparePrint(print);
    EXPECT_EQ(print.Titles, (QStringList{"ZARQ Participant  Gap report for Cy Adams",
                                         "ZARQ Participant  Gap report for Ann smith",
                                         "ZARQ Participant  Gap report for Bob Smith"}));
}

TEST_F(BatchRunTest, RetirementRulesRemoveAndPush)
{
    // Retired in January 2025 at 65; retiring next month; retiring in 2035.
    Add("Old", "Timer", EncodeDate(1960, 1, 10), 65, 1);
    Add("Soon", "Gone", EncodeDate(1960, 7, 10), 65, 7);
    Add("Far", "Off", EncodeDate(1970, 1, 10), 65, 1);
    TdmBatchPaycheck engine(DB());
    engine.SortOrder = bpsoID;
    engine.GapRetireAge.SkipRetiredClients = true;
    engine.GapRetireAge.CloseToRetireAction = bgcraPush1Year;
    std::vector<TDateTime> retireDates;
    engine.OnCalculateParticipant = [&](TBPClient& c) { retireDates.push_back(c.RetireDate()); };
    TFakePrintTarget print;
    engine.PreparePrint(print);
    EXPECT_EQ(engine.RecordCount(), 2);
    ASSERT_EQ(retireDates.size(), 2u);
    EXPECT_EQ(retireDates[0], EncodeDate(2026, 6, 30)) << "pushed to the month end a year ahead";
    EXPECT_EQ(retireDates[1], EncodeDate(2035, 1, 31));
    ASSERT_EQ(engine.GenerationLog().size(), 2);
    EXPECT_TRUE(engine.GenerationLog()[0].startsWith("Old Timer [ID: "));
    EXPECT_TRUE(engine.GenerationLog()[0].endsWith(": Removed because they are already retired (retire date: 1/31/2025)."));
    EXPECT_TRUE(engine.GenerationLog()[1].endsWith(
        ": Retirement date before minimum date. Changed from 7/31/2025 to 6/30/2026"));
}

TEST_F(BatchRunTest, RetireAgeMethods)
{
    struct Case { TBGRetireAgeMethod Method; TDateTime Expected; };
    // Born 1960-11-20: full Social Security age 67, so November 2027.
    const Case cases[] = {{bgramClientData, EncodeDate(2022, 1, 31) + 0},
                          {bgramSSNormal, EncodeDate(2027, 11, 30)},
                          {bgramCustomAge, EncodeDate(2030, 11, 30)}};
    Add("Ann", "Lee", EncodeDate(1960, 11, 20), 61, 1);
    for (const Case& c : cases) {
        TdmBatchPaycheck engine(DB());
        engine.GapRetireAge.RetireAgeMethod = c.Method;
        engine.GapRetireAge.CustomRetireAge = 70;
        TBPPersonRec person;
        person.DOB = EncodeDate(1960, 11, 20);
        person.RetireAge = 61;
        person.RetireMonth = 1;
        TDateTime date = 0;
        EXPECT_TRUE(engine.ApplyRetireAgeRules(person, date));
        EXPECT_EQ(date, c.Expected) << c.Method;
    }
}

TEST_F(BatchRunTest, ASkippedParticipantDoesNotStopTheRunOrLoseAFile)
{
    const TDateTime dob = EncodeDate(1970, 1, 1);
    for (const char* name : {"A", "B", "C", "D", "E"})
        Add("P", name, dob);
    TdmBatchPaycheck engine(DB());
    engine.SortOrder = bpsoID;
    engine.ReportsPerFile = 2;
    // C's load fails; E's layout cannot build its columns.
    engine.OnLoadParticipant = [](TdmBatchPaycheck& aEngine, const TClientPersonPay& p, TBPClient& c) {
        c.FirstName = p.Client.Firstname;
        c.LastName = p.Client.Lastname;
        c.SetDOB(p.Person.DOB);
        if (p.Client.Lastname == "C") {
            aEngine.AddToGenerationLog(QStringLiteral("C: Removed"));
            return false;
        }
        return true;
    };
    engine.OnCalculateParticipant = [](TBPClient& c) {
        if (c.LastName == "E")
            throw EContribColumns(QStringLiteral("no columns"));
    };
    TFakePrintTarget print;
    engine.PreparePrint(print);
    EXPECT_EQ(engine.RecordNumber(), 5);
    ASSERT_EQ(print.Files.size(), 2u);
    EXPECT_EQ(print.Files[0].Name, QStringLiteral("/out/Batch.pdf"));
    EXPECT_EQ(print.Files[0].Reports.size(), 2);
    EXPECT_EQ(print.Files[1].Name, QStringLiteral("/out/Batch_2"));
    EXPECT_EQ(print.Files[1].Reports, QStringList{"ZARQ Participant  Gap report for P D"});
    EXPECT_FALSE(print.JobOpen());
    EXPECT_TRUE(engine.GenerationLog().last().contains("Removed: no columns"));
}

TEST_F(BatchRunTest, CancelStopsAtTheNextParticipantAndDropsTheOpenFile)
{
    const TDateTime dob = EncodeDate(1970, 1, 1);
    for (const char* name : {"A", "B", "C", "D", "E"})
        Add("P", name, dob);
    struct Case { const char* Name; int CancelAtProgress; int CancelAtPrint; size_t Files; int Printed; };
    // Cancel from the progress dialog before participant 4, or from the print window during report 3.
    for (const Case& c : {Case{"progress", 4, 0, 1, 3}, Case{"print window", 0, 3, 1, 2}}) {
        TdmBatchPaycheck engine(DB());
        engine.SortOrder = bpsoID;
        engine.ReportsPerFile = 2;
        std::vector<int> seen;
        engine.OnCalcProgress = [&](int n, int count, const QString&, bool& cancel) {
            seen.push_back(n);
            EXPECT_EQ(count, 5);
            cancel = n == c.CancelAtProgress;
        };
        TFakePrintTarget print;
        print.CancelAtReport = c.CancelAtPrint;
        engine.PreparePrint(print);
        EXPECT_TRUE(engine.CancelPrinting()) << c.Name;
        EXPECT_EQ(print.Files.size(), c.Files) << c.Name << ": only whole files remain";
        EXPECT_EQ(print.Files[0].Reports.size(), 2) << c.Name;
        EXPECT_EQ(print.Abandoned, 1) << c.Name;
        EXPECT_EQ(engine.PrintedCount(), c.Printed) << c.Name;
        EXPECT_EQ(engine.ActiveClient(), nullptr);
    }
}

TEST_F(BatchRunTest, PreviewAndSummaryRuns)
{
    const TDateTime dob = EncodeDate(1970, 1, 1);
    Add("P", "A", dob);
    Add("P", "B", dob);
    {
        TdmBatchPaycheck engine(DB());
        engine.PreviewingReports = true;
        TFakePrintTarget print;
        print.ToFile = false;
        engine.PreparePrint(print);
        EXPECT_EQ(print.Titles.size(), 1) << "a preview shows the first participant";
    }
    struct Case { const char* Name; int CancelAt; bool Finished; int Calculated; };
    for (const Case& c : {Case{"whole run", 0, true, 2}, Case{"cancelled", 2, false, 1}}) {
        TdmBatchPaycheck engine(DB());
        engine.ProcessType = bptGapSummary;
        engine.PreviewingReports = true;   // a summary preview still takes everyone
        int calculated = 0;
        bool finished = false;
        engine.OnCalculateParticipant = [&](TBPClient&) { ++calculated; };
        engine.OnFinishSummary = [&] { finished = true; };
        engine.OnCalcProgress = [&](int n, int, const QString&, bool& cancel) { cancel = n == c.CancelAt; };
        TFakePrintTarget print;
        engine.PreparePrint(print);
        EXPECT_TRUE(print.Titles.isEmpty()) << c.Name;
        EXPECT_EQ(calculated, c.Calculated) << c.Name;
        EXPECT_EQ(finished, c.Finished) << c.Name;
    }
}

TEST_F(BatchRunTest, AMissingDefaultStateTableStopsBeforeSelecting)
{
    TdmBatchPaycheck engine(DB());
    engine.HasStateTable = [](int aID) { return aID != 78; };
    TFakePrintTarget print;
    try {
        engine.PreparePrint(print);
        FAIL() << "the run started";
    } catch (const EBatchRunError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Default State not found: 78"));
    }
}

// Running out of memory while a report prints stops the run with its message,
// keeps the whole files written before and drops the open one.
TEST_F(BatchRunTest, OutOfMemoryWhilePrintingStopsTheRunWithItsMessage)
{
    const TDateTime dob = EncodeDate(1970, 1, 1);
    for (const char* name : {"A", "B", "C", "D", "E"})
        Add("P", name, dob);
    struct TNoMemoryAt3 : TFakePrintTarget
    {
        void PrintReport(const QString& aDocName, bool& aCancelled) override
        {
            if (Titles.size() == 2)
                throw std::bad_alloc();
            TFakePrintTarget::PrintReport(aDocName, aCancelled);
        }
    } print;
    TdmBatchPaycheck engine(DB());
    engine.SortOrder = bpsoID;
    engine.ReportsPerFile = 2;
    QStringList told;
    engine.OnOutOfMemory = [&told](const QString& aMessage) { told << aMessage; };
    engine.PreparePrint(print);
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], QStringLiteral("Unable to create the reports: ZARQ ran out of memory creating the reports. "
                                      "(Report file(s) that were created may have not been deleted)."));
    EXPECT_TRUE(engine.CancelPrinting());
    EXPECT_EQ(print.Titles.size(), 2) << "nothing printed after it";
    EXPECT_EQ(print.Files.size(), 1u);
    EXPECT_EQ(print.Abandoned, 1);
}
