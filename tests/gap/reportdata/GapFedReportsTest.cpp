// The federal report data on the engine's federal couple: who counts as a
// federal person, the annuity and its survivor options, the TSP and FEGLI
// rows and the summary grid, checked against the projection tests'
// hand-worked figures.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/reportdata/GAdmFedReports.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "platform/report/ReportPipeline.h"
#include "model/federal/CSRSOffset.h"
#include "model/plans/definitions/PensionPlan.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

QString Text(const QVariant& aValue)
{
    return aValue.metaType() == QMetaType::fromType<Currency>() ? aValue.value<Currency>().ToString() : aValue.toString();
}

class GapFedReportsTest : public ::testing::Test
{
protected:
    void TearDown() override { DropSampleTaxSchedule(); }
    TdmGapFedReports& Over(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        H = std::move(aHousehold);
        Data = std::make_unique<TdmGapFedReports>(*H->Calcs);
        Data->OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Jo") : QStringLiteral("Sam"); };
        Data->OnGetAddress = [] { return QStringLiteral("1 Elm St, Springfield"); };
        H->Calcs->RetireValues();
        Data->PreparePrint();
        return *Data;
    }
    QString Field(const char* aPipeline, int aRecord, const char* aField) const
    {
        return Text(Data->Pipeline(QLatin1String(aPipeline))->Value(aRecord, QLatin1String(aField)));
    }
    int Count(const char* aPipeline) const { return Data->Pipeline(QLatin1String(aPipeline))->RecordCount(); }
    // The summary rows as "type|caption|v1|v2|v3|v4".
    QStringList SummaryRows() const
    {
        QStringList rows;
        const TGrid4ColumnItems& s = Data->Summary();
        for (int i = 0; i < s.Count(); ++i) {
            const TGrid4ColumnItem& r = s.Items(i);
            rows << QStringLiteral("%1|%2|%3|%4|%5|%6").arg(int(r.RecType())).arg(r.Caption, r.Value1, r.Value2, r.Value3, r.Value4);
        }
        return rows;
    }
    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TdmGapFedReports> Data;
};

// The couple's FERS annuity: 1.1 % x 30 years x 120,000 = 39,600 a year,
// 3,300 a month. The full survivor annuity costs 10 % of it and pays the
// survivor half the unreduced annuity; the partial one costs 5 % for a
// quarter (5 U.S.C. 8419 and 8442): 2,970 with 1,650, 3,135 with 825.
TEST_F(GapFedReportsTest, TheFederalCouplesAnnuityOptionsTSPAndFEGLIRows)
{
    Over(MakeFederalCouple());
    // Only the client is on a federal plan.
    ASSERT_EQ(Count("plFedRptClientSpouse"), 1);
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "CS_ID"), "0");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "Name"), "Jo");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "EmployCurrAnnualIncome"), "$120,000");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "TSPRetireActBalance"), "300100");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "TSPPreTaxCurrBalance"), "300000");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "TSPRothActive"), "false");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "TSPActName"), "Federal Savings Plan");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "IsCSRSOffset"), "false");
    EXPECT_TRUE(Field("plFedRptClientSpouse", 1, "Name").isEmpty());

    ASSERT_EQ(Count("plFedRptOptions"), 3);
    const struct { const char* Monthly; const char* Survivor; const char* Cost; const char* Annual; } options[] = {
        {"$3,300", "$0", "N/A", "N/A"}, {"$2,970", "$1,650", "$330", "$3,960"}, {"$3,135", "$825", "$165", "$1,980"}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Field("plFedRptOptions", i, "MonthlyIncome"), options[i].Monthly);
        EXPECT_EQ(Field("plFedRptOptions", i, "SpouseIncome"), options[i].Survivor);
        EXPECT_EQ(Field("plFedRptOptions", i, "InitialMonthlyCost"), options[i].Cost);
        EXPECT_EQ(Field("plFedRptOptions", i, "InitialAnnualCost"), options[i].Annual);
    }
    EXPECT_TRUE(Data->Pipeline("plFedRptOptions")->Value(0, "FedRptOptionsppField7").isNull());

    // No FEGLI entered: every amount "N/A".
    ASSERT_EQ(Count("plFedRptFEGLI"), 1);
    EXPECT_EQ(Field("plFedRptFEGLI", 0, "ShowValues"), "false");
    for (const char* f : {"InsToday", "InsAtRetire", "InsAt70", "CostToday", "CostAtRetire", "CostAt70", "AccumToday",
                          "AccumAtRetire", "AccumAt70"})
        EXPECT_EQ(Field("plFedRptFEGLI", 0, f), "N/A") << f;

    // Retirement facts: 62 with 30 years on 31 December 2026, no offset row.
    QStringList facts;
    for (int i = 0; i < Count("plFedRptRetire"); ++i)
        facts << Field("plFedRptRetire", i, "Prompt") + "=" + Field("plFedRptRetire", i, "Data");
    EXPECT_EQ(facts.mid(0, 6), (QStringList{"Age=62 Years", "Retirement Type=Regular", "Expected Retirement Date=12/31/2026",
                                            "Annual Income=$120,000  ($10,000 monthly)", "High Average 3 Years=$120,000",
                                            "Years of Service=30 Years"}));
    EXPECT_EQ(facts.size(), 8);
    // Summary mode: no TSP detail rows.
    EXPECT_EQ(Count("plFedTSPRates"), 0);
    EXPECT_EQ(Count("plFedTSPAssetAlloc"), 0);
    EXPECT_EQ(Count("plFedRptTSPLifeCycle"), 0);
}

// Military years whose deposit is unpaid are not creditable service (5 U.S.C.
// 8411(c)): with 3 of the 30 years unpaid the annuity is worked from 27 years,
// and the retirement facts say 27 years too, in decimal years and by dates.
TEST_F(GapFedReportsTest, TheYearsOfServiceAreThoseTheAnnuityCredits)
{
    auto h = MakeFederalCouple();
    TFederalAccount& fers = *h->FERS;
    Over(std::move(h));
    const auto service = [this] {
        for (int i = 0; i < Count("plFedRptRetire"); ++i)
            if (Field("plFedRptRetire", i, "Prompt") == "Years of Service")
                return Field("plFedRptRetire", i, "Data");
        return QStringLiteral("<none>");
    };
    for (const int method : {0, 1}) {
        SCOPED_TRACE(method);
        fers.Plan()->YOSMethod = method;
        fers.SetMilitarySvcUnpurchased(0);
        fers.Changed();
        Data->PreparePrint();
        EXPECT_EQ(service(), "30 Years");
        const Currency annuity30 = fers.PrimaryOption()->MonthlyValue();

        fers.SetMilitarySvcUnpurchased(3);
        Data->PreparePrint();
        ASSERT_EQ(fers.PrimaryOption()->MonthlyValue(), annuity30 * 27 / 30);
        EXPECT_EQ(service(), "27 Years");
    }
}

TEST_F(GapFedReportsTest, TheSummaryGridGroupsTheClientsRows)
{
    Over(MakeFederalCouple());
    const QStringList rows = SummaryRows();
    ASSERT_EQ(Count("plFedSummary"), rows.size());
    EXPECT_EQ(Data->ClientRange().StartIdx, 0);
    EXPECT_EQ(Data->ClientRange().EndIdx, rows.size() - 1);
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(Field("plFedSummary", i, "CS_ID"), "0") << i;
    for (const char* row : {"0|Personal||||", "5|Address|1 Elm St, Springfield|||", "5|Date of Birth|12/10/1964|||",
                            "5|Current Income per Paycheck|$10,000|||", "5|Years of Service|30 Years, 0 Months, 0 Days|||",
                            "5|Sick Leave|None|||",
                            "2|Name|Monthly Income|Survivor Income|Initial Monthly Cost|Initial Annual Cost",
                            "3|Basic Annuity (Self Only)|$3,300|$0|N/A|N/A", "0|Federal Savings Account||||",
                            "9|Pre-Tax Account||||", "5|Contribution|0% of Income|||", "5|Current Balance|$300,000|||",
                            "9|Projected Balance at Retirement||||", "5|Pre-Tax Account|$300,100|||",
                            "8|Unable to Access FEGLI Values.||||"})
        EXPECT_TRUE(rows.contains(QLatin1String(row))) << row << "\n" << rows.join('\n').toStdString();
    // The last row of a group still belongs to it; the next caption opens the next.
    const int employment = int(rows.indexOf("0|Employment||||"));
    ASSERT_GT(employment, 0);
    EXPECT_EQ(Field("plFedSummary", employment - 1, "GroupIdx"), "0");
    EXPECT_EQ(Field("plFedSummary", employment, "GroupIdx"), "1");
    EXPECT_EQ(Field("plFedSummary", 0, "PersonName"), "Jo");
    EXPECT_TRUE(Field("plFedSummary", int(rows.size()), "Caption").isEmpty());

    // A second print gives the same rows, not appended ones; an empty address drops its row.
    Data->OnGetAddress = [] { return QString(); };
    Data->PreparePrint();
    QStringList again = SummaryRows();
    EXPECT_FALSE(again.contains(QLatin1String("5|Address|1 Elm St, Springfield|||")));
    again.insert(1, QStringLiteral("5|Address|1 Elm St, Springfield|||"));
    EXPECT_EQ(again, rows);
}

TEST_F(GapFedReportsTest, WhoCountsAsAFederalPerson)
{
    // The teacher's state plan: nothing federal to print.
    Over(MakeSingleTeacher());
    for (const QString& name : Data->PipelineNames())
        EXPECT_EQ(Data->Pipeline(name)->RecordCount(), 0) << name.toStdString();
    EXPECT_EQ(Data->ClientRange().StartIdx, -1);
    EXPECT_EQ(Data->ClientRange().EndIdx, -1);

    // Only the spouse on FERS: one person record for the spouse, every summary row the spouse's.
    auto h = MakeFederalCouple();
    h->Calcs->Client().SetPlanID(0);
    h->Calcs->Spouse().SetPlanID(FERS_ID);
    Over(std::move(h));
    ASSERT_EQ(Count("plFedRptClientSpouse"), 1);
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "CS_ID"), "1");
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "Name"), "Sam");
    EXPECT_EQ(Field("plFedRptOptions", 0, "CS_ID"), "1");
    EXPECT_EQ(Data->ClientRange().StartIdx, -1);
    EXPECT_EQ(Data->ClientRange().EndIdx, -1);
    ASSERT_GT(Count("plFedSummary"), 0);
    for (int i = 0; i < Count("plFedSummary"); ++i)
        EXPECT_EQ(Field("plFedSummary", i, "CS_ID"), "1") << i;
    EXPECT_EQ(Field("plFedSummary", 0, "PersonName"), "Sam");
    EXPECT_TRUE(Data->PersonIsFocused());
    EXPECT_EQ(Data->FocusedPerson(), csSpouse);
}

TEST_F(GapFedReportsTest, AMaximumContributionSplitBetweenRothAndPreTax)
{
    auto h = MakeFederalCouple();
    h->TSP->SetTSPContribMethod(2);
    h->TSP->SetMaxContribPercentPreTax(60);
    h->FERS->TSPRothAct()->SetUseRothAct(true);
    Over(std::move(h));
    const QStringList rows = SummaryRows();
    const int roth = int(rows.indexOf("9|Roth Account||||"));
    const int preTax = int(rows.indexOf("9|Pre-Tax Account||||"));
    ASSERT_GE(roth, 0) << rows.join('\n').toStdString();
    ASSERT_GT(preTax, roth);
    EXPECT_EQ(rows[roth + 1], "5|Contribution|40% of Maximum|||");
    EXPECT_EQ(rows[preTax + 1], "5|Contribution|60% of Maximum|||");
    EXPECT_TRUE(rows.contains(QLatin1String("9|Projected Balances at Retirement||||")));
}

// CSRS Offset from 62: the lesser of Social Security at 62 less the same
// without the offset service (1,500 - 1,000 = 500) and that benefit times the
// offset years out of 40 (1,500 x 37 / 40 = 1,387.50).
TEST_F(GapFedReportsTest, ACSRSOffsetMemberRetiringAt60)
{
    auto h = MakeFederalCouple();
    TRetirePerson& client = h->Calcs->Client();
    SampleSetUpPerson(client, SampleDate(1966, 12, 10), SampleDate(1990, 1, 1), 60, 85, 10000);
    client.SetPlanID(CSRS_OFFSET_ID);
    auto* act = dynamic_cast<TFederalAccount*>(client.PlanAccount());
    ASSERT_NE(act, nullptr);
    act->CSRSOffset().SSAge62 = Currency(1500);
    act->CSRSOffset().OffsetSSAge62 = Currency(1000);
    act->CSRSOffset().OffsetDate = SampleDate(1990, 1, 1);
    Over(std::move(h));
    ASSERT_EQ(Count("plFedRptClientSpouse"), 1);
    EXPECT_EQ(Field("plFedRptClientSpouse", 0, "IsCSRSOffset"), "true");
    EXPECT_TRUE(SummaryRows().contains(QLatin1String("5|CSRS Offset|$500, Starting At Age 62|||")))
        << SummaryRows().join('\n').toStdString();
    const int last = Count("plFedRptRetire") - 1;
    EXPECT_EQ(Field("plFedRptRetire", last, "Prompt"), "CSRS Offset");
    EXPECT_EQ(Field("plFedRptRetire", last, "Data"), "$500, Starting At Age 62");
}

TEST(GapFedReportTexts, ContributionsAndPaycheckOrdinals)
{
    EXPECT_EQ(TdmGapFedReports::ContribText(2.5, Currency(250), 0), "2.5% of income");
    EXPECT_EQ(TdmGapFedReports::ContribText(2.5, Currency(250), 1), "$250 per paycheck");
    EXPECT_EQ(TdmGapFedReports::OrdinalWord(1), "first");
    EXPECT_EQ(TdmGapFedReports::OrdinalWord(26), "twenty-sixth");
    EXPECT_EQ(TdmGapFedReports::OrdinalWord(27), "27");
}

// The federal couple's printed retirement facts under a C locale: the
// client's pay at retirement, 10,000 a month, and its high-3 average.
TEST_F(GapFedReportsTest, TheRetirementFactsCarryTheDollarSignUnderACLocale)
{
    TFormatLocaleScope scope{QLocale::c()};
    Over(MakeFederalCouple());
    const TDataPipeline& facts = *Data->Pipeline(QStringLiteral("plFedRptRetire"));
    QStringList rows;
    for (int r = 0; r < facts.RecordCount(); ++r)
        rows << facts.Value(r, QStringLiteral("Prompt")).toString() + '=' + facts.Value(r, QStringLiteral("Data")).toString();
    EXPECT_TRUE(rows.contains(QStringLiteral("Annual Income=$120,000  ($10,000 monthly)"))) << rows.join('\n').toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("High Average 3 Years=$120,000"))) << rows.join('\n').toStdString();
}

} // namespace
