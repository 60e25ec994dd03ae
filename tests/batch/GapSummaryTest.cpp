#include "batch/calc/GapSummary.h"
#include "batch/print/BPGapSumPrint.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include "support/BatchDBFixture.h"

#include <gtest/gtest.h>

using DateTime::EncodeDate;

namespace {

void AddRow(TBPGapSummary& aSummary, double aAge, double aIncome, double aContrib, double aProposed, double aReplace)
{
    TBPGapSumClient& c = aSummary.AddClient();
    c.Age = aAge;
    c.Income = aIncome;
    c.CurrContribPercent = aContrib;
    c.PropContribPercent = aProposed;
    c.RetireIncomePercent = aReplace;
    c.YearsOfService = aAge - 25;
}

} // namespace

TEST(BPGapSummary, HistoryReadsBackExactlyAndRefusesWhatItCannotRead)
{
    TBPGapSummary s;
    // A snapshot taken at 10:17:03.5 on 2026-12-19: its date has a long fraction.
    TBPGapSummaryHistorical a;
    a.Date = EncodeDate(2026, 12, 19) + (10 * 3600 + 17 * 60 + 3.5) / 86400.0;
    a.Participants = 12;
    a.Age = 45.123456789012345;
    a.Income = 61234.56;
    a.PropContribPercent = 7.1;
    TBPGapSummaryHistorical b = a;
    b.Date = EncodeDate(2025, 6, 30);
    b.Participants = 3;
    s.Historical = {b, a};
    const QByteArray xml = s.SaveHistoricalXML();
    EXPECT_TRUE(xml.contains("version=\"1\"")) << xml.toStdString();

    TBPGapSummary read;
    read.LoadHistoricalXML(xml);
    ASSERT_EQ(read.Historical.size(), 2u);
    EXPECT_EQ(read.Historical[1], a) << "the window matches snapshots by their date";
    EXPECT_EQ(read.Historical[0], b);

    // A later version or a damaged text leaves the history as it was.
    struct Case { QByteArray Text; QString Start; };
    const Case bad[] = {
        {"<GapSummaryHistory version=\"2\"/>", QStringLiteral("The benchmark history was written by a later version")},
        {"<Other/>", QStringLiteral("The benchmark history is not in a form")},
        {"<GapSummaryHistory version=\"1\"><Snapshot date=\"x\"/></GapSummaryHistory>",
         QStringLiteral("The benchmark history holds a value that is no number")},
        {"<GapSummaryHistory version=\"1\"><Snapshot date=\"1\"", QStringLiteral("The benchmark history is damaged")},
    };
    for (const Case& c : bad) {
        try {
            read.LoadHistoricalXML(c.Text);
            ADD_FAILURE() << c.Text.toStdString();
        } catch (const EBPGapSummaryError& e) {
            EXPECT_TRUE(e.Message().startsWith(c.Start)) << e.Message().toStdString();
        }
        EXPECT_EQ(read.Historical.size(), 2u);
    }

    read.AddSelectedHistorical(1);
    read.AddSelectedHistorical(1);
    read.AddSelectedHistorical(5);
    EXPECT_EQ(read.SelectedHistorical(), (std::vector<int>{1}));
    read.AddClient();
    read.Clear();
    EXPECT_EQ(read.Count(), 0);
    EXPECT_EQ(read.Historical.size(), 2u) << "clearing the rows keeps the history";
}

TEST(BPGapSummary, SnapshotAveragesAndTheBandsOfEachRange)
{
    TBPGapSummary s;
    AddRow(s, 30, 40000, 2, 8, 60);
    AddRow(s, 40, 50000, 4, 10, 70);
    // Not solved: no proposal, counted everywhere else.
    AddRow(s, 50, 90000, 6, -1, 100);
    const TBPGapSummaryHistorical h = s.Snapshot(EncodeDate(2026, 12, 19));
    EXPECT_EQ(h.Participants, 3);
    EXPECT_DOUBLE_EQ(h.Age, 40);
    EXPECT_DOUBLE_EQ(h.Income, 60000);
    EXPECT_DOUBLE_EQ(h.CurrContribPercent, 4);
    EXPECT_DOUBLE_EQ(h.PropContribPercent, 9);
    EXPECT_NEAR(h.RetireIncomePercent, 230.0 / 3, 1e-12);

    TBatchGapReportLayout layout;
    TBGSummaryRange three{QStringLiteral("Age"), true, {{7, 0, 40, QStringLiteral("Under 40")},
                                                       {8, 40, 50, QStringLiteral("40 to 49")},
                                                       {9, 50, 150, QStringLiteral("50 and over")}}};
    layout.SummaryOptions.Ranges[0] = three;
    TdmBPGapSumPrint print(layout);
    print.GapSummary = &s;
    print.FillData();
    const TMemTablePipeline& age = print.RangeTable(QStringLiteral("Age"));
    ASSERT_EQ(age.RecordCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(age.Value(i, QStringLiteral("Order")).toInt(), i);
        EXPECT_EQ(age.Value(i, QStringLiteral("Range_id")).toInt(), 7 + i);
        // 40 and 50 sit on a band's minimum, which holds them.
        EXPECT_EQ(age.Value(i, QStringLiteral("Count")).toInt(), 1) << i;
        EXPECT_TRUE(age.Value(i, QStringLiteral("EqualMin")).toBool());
    }
    // With the maximum holding the boundary, 40 falls in the first band and 50 in the second.
    layout.SummaryOptions.Ranges[0].EqualMin = false;
    print.FillData();
    EXPECT_EQ(age.Value(0, QStringLiteral("Count")).toInt(), 2);
    EXPECT_EQ(age.Value(1, QStringLiteral("Count")).toInt(), 1);
    EXPECT_EQ(age.Value(2, QStringLiteral("Count")).toInt(), 0);
    // The default replacement bands: 60 and 70 below 90, 100 in the last.
    const TMemTablePipeline& replace = print.RangeTable(QStringLiteral("Replace"));
    EXPECT_EQ(replace.Value(4, QStringLiteral("Count")).toInt(), 1);
    EXPECT_EQ(replace.Value(4, QStringLiteral("Desc")).toString(), QStringLiteral("100% and over"));
}

class GapSummaryFinishTest : public BatchDBTest
{
protected:
    QByteArray StoredXML(int aSet)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select Data from GroupHist where GroupHist_Id=:Id"));
        q.ParamByName(QStringLiteral("Id")).SetInteger(aSet);
        q.Open();
        const QByteArray data = q.Eof() ? QByteArray() : DecompressBytes(q.FieldByName(QStringLiteral("DATA")).AsBytes());
        q.Close();
        tx->Commit();
        return data;
    }
    int HistoryRows() { return DB().GetRecordCount(nullptr, QStringLiteral("GroupHist")); }

    Clock::TFixedClock FClock{EncodeDate(2026, 12, 19) + 0.25};
    TBatchGapReportLayout Layout;
    TBPGapSummary Summary;
};

TEST_F(GapSummaryFinishTest, TextsOfTheLayoutAndTheEmployers)
{
    struct Case { TBPLifeExpectMethod Method; double Years; double Age; int Employers; QString Life; bool NoMatch; };
    const Case cases[] = {
        {bplemSpecifyYears, 25.7, 90, 2,
         QStringLiteral("The life expectancy for each participant is 25 years after their respective retirement."), true},
        {bplemSpecifyAge, 25, 92.9, 1, QStringLiteral("The life expectancy for each participant is 92 years of age."),
         false},
        {bplemIRSTables, 25, 90, 0,
         QStringLiteral("The life expectancy for each participant is the IRS tables at their respective retirement age."),
         false},
    };
    for (const Case& c : cases) {
        Layout.LifeExpectMethod = c.Method;
        Layout.LifeExpectYears = c.Years;
        Layout.LifeExpectAge = c.Age;
        Layout.TierCOLA = 2.5;
        Layout.RetireIncomeTierYear = 2026;
        Layout.RetireIncomeTiers = {{40000, 90}, {1e9, 80}};
        Summary.Clear();
        for (int e = 1; e <= c.Employers; ++e)
            Summary.AddEmployer(e);
        Summary.EmployerMatchText = QStringLiteral("50% of the first 6%");
        TdmBPGapSumPrint print(Layout);
        FinishGapSummary(DB(), Layout, Summary, print);
        EXPECT_EQ(print.LifeExpectancyText, c.Life);
        if (c.NoMatch) {
            EXPECT_EQ(print.EmployerMatchText,
                      QStringLiteral("Employer matching is unavailable. This report summarizes various employers which "
                                     "may represent different employer matching contributions."));
        } else {
            EXPECT_EQ(print.EmployerMatchText, c.Employers == 1 ? QStringLiteral("50% of the first 6%") : QString());
        }
        EXPECT_EQ(print.RetireIncomeReplacement().Value(0, QStringLiteral("TierCOLA")).toString(), QStringLiteral("2.5%"));
        EXPECT_EQ(print.RetireIncomeTiers().RecordCount(), 2);
        EXPECT_DOUBLE_EQ(print.RetireNeedPercent, Layout.RetireIncomePercent) << "the need is the layout's";
    }
    EXPECT_EQ(HistoryRows(), 0) << "no history set: nothing stored";
}

TEST_F(GapSummaryFinishTest, HistoryOfASetGrowsByEachRunOrGoesBackUnchanged)
{
    AddRow(Summary, 40, 50000, 4, 10, 70);
    TdmBPGapSumPrint print(Layout);
    print.HistoricalSet = 77;
    FinishGapSummary(DB(), Layout, Summary, print);
    ASSERT_EQ(HistoryRows(), 1) << "a set without a row gets one";
    {
        TBPGapSummary first;
        first.LoadHistoricalXML(StoredXML(static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_GROUPHIST_ID"), 0))));
        ASSERT_EQ(first.Historical.size(), 1u);
    }
    // The row stored under the generator's key is the set from now on.
    print.HistoricalSet = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_GROUPHIST_ID"), 0));
    const int set = print.HistoricalSet;
    Clock::SetFixed(EncodeDate(2027, 1, 19));
    Summary.Historical.clear();
    FinishGapSummary(DB(), Layout, Summary, print);
    const QByteArray two = StoredXML(set);
    TBPGapSummary read;
    read.LoadHistoricalXML(two);
    ASSERT_EQ(read.Historical.size(), 2u);
    EXPECT_EQ(read.Historical[1].Date, EncodeDate(2027, 1, 19));
    EXPECT_EQ(read.Historical[1].Participants, 1);

    // Not stored as history: the same XML goes back.
    Summary.Historical.clear();
    Summary.CurrentHistorical = false;
    FinishGapSummary(DB(), Layout, Summary, print);
    EXPECT_EQ(StoredXML(set), two);
    EXPECT_EQ(HistoryRows(), 1);
    // This run heads the report's comparison even when it is not stored.
    EXPECT_EQ(print.History().Value(0, QStringLiteral("Date")).toString(), QStringLiteral("This run"));
}

// The summary's cover names the run's sponsor and nothing of any one client,
// so the client loaded in the shell never shows on it.
TEST(BPGapSummary, CoverNamesTheSponsorOfTheRun)
{
    struct Case
    {
        std::vector<std::pair<int, const char*>> Employers;
        QString Name;
    };
    const Case cases[] = {
        {{}, QString()},
        {{{4, "Acme Schools"}, {4, "Acme Schools"}}, QStringLiteral("Acme Schools")},
        {{{9, "Zenith Unified"}, {4, "acme schools"}, {5, "Acme Schools"}}, QStringLiteral("acme schools, Zenith Unified")},
    };
    const TBatchGapReportLayout layout;
    for (const Case& c : cases) {
        TBPGapSummary summary;
        for (const auto& [id, name] : c.Employers)
            summary.AddEmployer(id, QString::fromUtf8(name));
        TdmBPGapSumPrint print(layout);
        print.GapSummary = &summary;
        for (const char* field : {"ClientAndSpouseName", "clientemployer"}) {
            const QVariant v = print.CoverFieldValue(QLatin1String(field));
            EXPECT_FALSE(v.isNull()) << field;
            EXPECT_EQ(v.toString(), c.Name) << field;
        }
        for (const char* field : {"FullAddress", "EMail", "HomePhone"}) {
            const QVariant v = print.CoverFieldValue(QLatin1String(field));
            EXPECT_TRUE(v.isValid() && !v.isNull() && v.toString().isEmpty()) << field;
        }
        EXPECT_FALSE(print.CoverFieldValue(QStringLiteral("ClientDOB")).isValid());
    }
}
