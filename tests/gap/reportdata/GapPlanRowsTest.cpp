// The plan rows of the printed Gap Analysis that only some plans have:
// separation and delayed start, the cash balance, custom prompts, a DC plan's
// employee class, employer and limit notations and ESOP, loans, the account
// type that limits deposits, and the transfers between accounts.

#include "GapSectionsFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "model/accountbase/RetireActTransfers.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/ESOPAct.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActDeferredRetire.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/plans/definitions/DBEarlyRetire.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <algorithm>
#include <iterator>

namespace {

class GapPlanRowsTest : public GapSectionsTest
{
};

// A fund type whose limit is a highest cash balance, as an employer's cash-balance account has.
class TTestCashBalanceFund final : public TBaseRetireFundType
{
public:
    int ID() const override { return 991; }
    QString FundName() const override { return QStringLiteral("Cash Balance"); }
    TDCFundType FundType() const override { return dcftCashBalanceER; }
};

// The teacher retiring at 67, at the end of December 2029, so that service can end before it.
std::unique_ptr<TSampleHousehold> TeacherAt67()
{
    auto h = MakeSingleTeacher();
    h->Calcs->Client().SetRetireAgeInt(67);
    h->TeacherDB->DBPlan()->DeferredRetire->PlanAllows = true;
    return h;
}

// The private couple with the client in the 401(k) plan of aBalance.
std::unique_ptr<TSampleHousehold> PrivateIn401k(double aBalance)
{
    auto h = MakePrivateCouple();
    h->Calcs->Client().SetPlanID(Sample401kPlanID);
    h->Calcs->Client().DCAct()->SetActBalance(Currency(aBalance));
    return h;
}

TESOPAct& ActivateESOP(TDCAccount& aAct, TESOPDistOption aOption)
{
    aAct.DCPlan()->ESOP.Active = true;
    aAct.DCPlan()->ESOP.ContribValue = 0;
    TESOPAct& esop = aAct.ESOPAct();
    esop.Data().SetActActive(true);
    esop.Data().SetCurrentBalance(Currency(50000));
    esop.Data().SetAccumROR(0);
    esop.Data().SetRetireDistOption(aOption);
    return esop;
}

// aMoney from the account named aSource into aTarget today.
void RequestTransfer(TSavingsAct& aTarget, const QString& aSource, double aMoney)
{
    TRetireActTxRequest& r = aTarget.GetRetireTransfer();
    r.SetMethod(txwmDollar);
    r.SetDollar(Currency(aMoney));
    r.SetTiming(ttToday);
    r.SourceNames() << aSource;
    r.Changed();
}

} // namespace

// Service that ends before retirement, and benefits that start after it,
// print as the adviser gave them: an age and a month, or a date (the end of
// its month, when the plan takes it).
TEST_F(GapPlanRowsTest, SeparationAndADelayedStartPrintAsAgeAndMonthOrAsADate)
{
    struct Case
    {
        const char* What;
        int Election;
        TDBDeferredRetireMethod Method;
        QStringList Expected;
        QStringList Absent;
    };
    const Case cases[] = {
        {"separation at 65 in June 2028", 1, dbdrmAge,
         {"|Separation from Service", "Separation Age|65", "Separation Month|June"},
         {"Separation Date|", "|Delayed Pension Benefits"}},
        {"separation on 15 March 2028", 1, dbdrmDate,
         {"|Separation from Service", "Separation Date|3/31/2028"}, {"Separation Age|", "|Delayed Pension Benefits"}},
        {"benefits from 68 in March 2031", 2, dbdrmAge,
         {"|Delayed Pension Benefits", "Start Age|68", "Start Month|March"}, {"Start Date|", "|Separation from Service"}},
        {"benefits from 10 May 2031", 2, dbdrmDate, {"|Delayed Pension Benefits", "Start Date|5/31/2031"},
         {"Start Age|", "|Separation from Service"}},
        {"no election", 0, dbdrmAge, {}, {"|Separation from Service", "|Delayed Pension Benefits"}},
    };
    for (const Case& c : cases) {
        auto h = TeacherAt67();
        TDBActDeferredRetireData& d = h->TeacherDB->DeferredRetire().Data();
        d.SetMethod(c.Method);
        d.SetSeparationStartAge(65);
        d.SetSeparationStartMonth(6);
        d.SetSeparationStartDate(SampleDate(2028, 3, 15));
        d.SetDelayStartAge(68);
        d.SetDelayStartMonth(3);
        d.SetDelayStartDate(SampleDate(2031, 5, 10));
        d.SetElection(c.Election);
        Over(std::move(h));
        const QStringList rows = Rows().InGroup(gdgClient);
        const QString head = QStringLiteral("Jo's Data|Retirement Plan Data|");
        for (const QString& e : c.Expected)
            EXPECT_TRUE(rows.contains(head + e)) << c.What << ": " << e.toStdString() << "\n" << rows.join('\n').toStdString();
        for (const QString& a : c.Absent)
            EXPECT_TRUE(rows.filter(head + a).isEmpty()) << c.What << ": " << a.toStdString();
    }
}

// The plan's own prompts: the teacher's plan groups them under captions; a
// notation's text before a "|" is its bold title; prompts of a hidden group
// and prompts kept off reports do not print; an empty date prints empty.
TEST_F(GapPlanRowsTest, CustomPromptsPrintUnderTheirGroupsAndSkipWhatReportsLeaveOut)
{
    auto h = MakeSingleTeacher();
    TCustomPromptDefMgr& defs = *h->TeacherDB->DBPlan()->Custom;
    defs.Groups.Add(901, QStringLiteral("Notes"), QStringLiteral("Adviser Notes"));
    defs.Groups.Add(902, QStringLiteral("Hidden"), QStringLiteral("Hidden Group")).Visible = false;
    const auto define = [&](TCustomEditorType aType, const QString& aCaption, int aGroup) -> TCustomPromptDef& {
        TCustomPromptDef& d = defs.PromptDefs.Add();
        d.PromptType = aType;
        d.Name = aCaption.left(8);
        d.Caption = aCaption;
        d.GroupID = aGroup;
        return d;
    };
    TCustomPromptDef& note = define(cetNotation, QStringLiteral("Buy-back|Service may be bought back before retirement."), 901);
    TCustomPromptDef& years = define(cetInteger, QStringLiteral("Years bought back"), 901);
    TCustomPromptDef& hidden = define(cetInteger, QStringLiteral("Hidden years"), 902);
    TCustomPromptDef& offReports = define(cetInteger, QStringLiteral("Screen only"), 901);
    offReports.IncludeInReports = false;
    TCustomPromptDatas& values = h->TeacherDB->Custom().Prompts;
    values.Add(&note);
    values.Add(&years).SetValue(3);
    values.Add(&hidden).SetValue(4);
    values.Add(&offReports).SetValue(5);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    const QString head = QStringLiteral("Jo's Data|Retirement Plan Data|");
    for (const char* e : {"|Member Record", "|Membership", "Membership date|", "|Adviser Notes", "|Buy-back",
                          "|Service may be bought back before retirement.", "Years bought back|3"})
        EXPECT_TRUE(rows.Has(head + e)) << e << "\n" << rows.Text();
    const int title = int(rows.Lines.indexOf(head + "|Buy-back"));
    ASSERT_GE(title, 0);
    EXPECT_TRUE(Data->Pipeline("plGapPersonInfo")->Value(title, "NotationBold").toBool());
    EXPECT_EQ(rows.Lines.value(title + 1), head + "|Service may be bought back before retirement.");
    for (const char* a : {"Hidden Group", "Hidden years", "Screen only"})
        EXPECT_TRUE(rows.Lines.filter(a).isEmpty()) << a;
}

// A cash-balance plan's account of 10,000 that neither grows nor takes credits
// holds 10,000 at retirement and pays out as the adviser chose.
TEST_F(GapPlanRowsTest, ACashBalancePlanStatesItsBalanceAndPayout)
{
    auto h = MakeSingleTeacher();
    h->Calcs->Client().SetPlanID(620);
    TDBAccount* db = h->Calcs->Client().DBAct();
    ASSERT_NE(db, nullptr);
    TDBCashAccount& cash = db->CashAct();
    cash.Accum().ERContrib().Balance = Currency(10000);
    cash.Accum().ERContrib().SetDollar(Currency());
    cash.Accum().SetROR(0);
    cash.SetPayoutMethod(rpmPercentOfAct);
    cash.SetPayoutPercent(4);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    const QString head = QStringLiteral("Jo's Data|Retirement Plan Data|");
    for (const char* e : {"Balance at Retirement|$10,000", "Cash Balance Used for Retirement Income|Yes",
                          "Payout Method|Percent of Account", "Payout Percent|4%"})
        EXPECT_TRUE(rows.Has(head + e)) << e << "\n" << rows.Text();
    // The teacher's own plan keeps no cash balance.
    Over(MakeSingleTeacher());
    EXPECT_EQ(Rows().Value("Cash Balance Used for Retirement Income"), "<none>");
}

// A 401(k) plan: the employee class the profit sharing pays by, the
// employer's contribution and the plan's limits, which for 2026 are 24,500,
// 8,000 more from 50, and 72,000 in all (IRS Notice 2025-67; 26 U.S.C.
// 402(g), 414(v), 415(c)).
TEST_F(GapPlanRowsTest, ADCPlanStatesTheEmployeeClassTheEmployerAndTheLimits)
{
    auto h = PrivateIn401k(80000);
    TDCAccount& dc = *h->Calcs->Client().DCAct();
    TDCERContrib& er = *dc.DCPlan()->ERContrib;
    er.ProfitSharing.Method = epsmEmployeeClass;
    er.ProfitSharing.EmployeeClasses().Add(QStringLiteral("Managers"), 5);
    er.ProfitSharing.EmployeeClasses().Add(QStringLiteral("Staff"), 3);
    dc.SetProfitSharingClass(QStringLiteral("Staff"));
    Over(std::move(h));
    const TSectionRows rows = Rows();
    EXPECT_EQ(rows.Value("Employee Class", gdgClient), "Staff") << rows.Text();
    const QStringList employer = rows.Lines.filter("||Employer: ");
    ASSERT_EQ(employer.size(), 1) << rows.Text();
    EXPECT_TRUE(employer[0].contains("3%")) << employer[0].toStdString();
    EXPECT_TRUE(rows.Has("Jo's Data|Retirement Plan Data||Participant contributions are limited to 24,500 with an "
                         "additional 8,000 of contribution allowed when the participant is age 50 or over. The total "
                         "combined employee and employer contributions may not exceed 72,000. Base year for limits is "
                         "2026."))
        << rows.Text();
    // Without classes or an employer contribution neither row prints; the limits still do.
    Over(PrivateIn401k(80000));
    const TSectionRows plain = Rows();
    EXPECT_EQ(plain.Value("Employee Class"), "<none>");
    EXPECT_TRUE(plain.Lines.filter("||Employer: ").isEmpty());
    EXPECT_EQ(plain.Lines.filter("Base year for limits is 2026.").size(), 1);
}

// An ESOP of 50,000 that does not grow: its rows, and its column of the
// value table, whose payout is "N/A" unless it pays out of itself.
TEST_F(GapPlanRowsTest, AnESOPPrintsItsRowsAndItsColumnOfTheValueTable)
{
    struct Case
    {
        const char* What;
        TESOPDistOption Option;
        QStringList Expected;
        QString Payout;
    };
    const Case cases[] = {
        {"five yearly installments", edo5Years, {"Rate of Return in Retirement|3%"}, "N/A"},
        {"payouts of its own", edoFromESOP, {"Retirement Rate of Return*|3%"}, ""},
    };
    for (const Case& c : cases) {
        auto h = PrivateIn401k(80000);
        TESOPAct& esop = ActivateESOP(*h->Calcs->Client().DCAct(), c.Option);
        esop.SetPayoutMethod(rpmAsNeeded);
        esop.SetPayoutROR(3);
        Over(std::move(h));
        const TSectionRows rows = Rows();
        const QString head = QStringLiteral("Jo's Data|Client's ESOP|");
        for (const QString& e : QStringList{"Current Balance|$50,000", "Pre-Retire Rate of Growth|0%"} + c.Expected)
            EXPECT_TRUE(rows.Has(head + e)) << c.What << ": " << e.toStdString() << "\n" << rows.Text();
        for (const char* prefix : {"|Employer Contributions: ", "|Pre-Retirement Transfers: ", "|Retirement Distribution: "})
            EXPECT_EQ(rows.Lines.filter(head + prefix).size(), 1) << c.What << ": " << prefix;
        const QStringList values = DCValues();
        ASSERT_GE(values.size(), 4) << values.join('\n').toStdString();
        EXPECT_TRUE(values[0].endsWith("|Pre-Tax|ESOP|Roth")) << values[0].toStdString();
        EXPECT_EQ(values[1].section('|', 2, 2), "$50,000") << c.What << ": " << values[1].toStdString();
        const QString payout = values[2].section('|', 2, 2);
        if (!c.Payout.isEmpty())
            EXPECT_EQ(payout, c.Payout) << c.What;
        else
            EXPECT_NE(payout, "N/A") << c.What;
    }
    // Without an ESOP the table has no such column.
    Over(PrivateIn401k(80000));
    EXPECT_TRUE(DCValues().value(0).endsWith("|Pre-Tax|Roth")) << DCValues().value(0).toStdString();
    EXPECT_TRUE(Rows().Lines.filter("Client's ESOP").isEmpty());
}

// A loan of the 401(k) prints before its contributions while payments remain.
TEST_F(GapPlanRowsTest, ALoanPrintsWhilePaymentsRemain)
{
    struct Case
    {
        int Payments;
        double Payment;
        bool Printed;
    };
    for (const Case& c : {Case{24, 250.5, true}, Case{0, 250.5, false}, Case{24, 0, false}}) {
        auto h = PrivateIn401k(80000);
        TDCAccount& dc = *h->Calcs->Client().DCAct();
        dc.SetHasLoan(true);
        dc.SetLoanNumPayments(c.Payments);
        dc.SetLoanPayment(Currency::FromDouble(c.Payment));
        Over(std::move(h));
        const TSectionRows rows = Rows();
        const int payments = int(rows.Lines.indexOf("Jo's Data|Retirement Plan Data|Number of Payments Remaining|24"));
        EXPECT_EQ(payments >= 0, c.Printed) << c.Payments << " " << c.Payment << "\n" << rows.Text();
        if (c.Printed) {
            EXPECT_EQ(rows.Lines.value(payments + 1), "Jo's Data|Retirement Plan Data|Loan Payment|$250.50");
            EXPECT_EQ(rows.Lines.value(payments + 2), "Jo's Data|Retirement Plan Data||Contributions");
        }
    }
}

// A savings account names the account type its deposits are limited by: an
// IRA's 2026 limit is 7,500 with 1,100 more from 50 (IRS Notice 2025-67;
// 26 U.S.C. 219(b)(5)); a cash-balance type adds the COLA on its highest balance.
TEST_F(GapPlanRowsTest, ASavingsAccountNamesTheAccountTypeOfItsLimits)
{
    static const TTestCashBalanceFund cashBalance;
    auto h = MakePrivateCouple();
    h->ClientIRA->SetContribLimitClassID(9);
    h->SpouseIRA->ContribInfo().SetFundClass(&cashBalance);
    h->SpouseIRA->SetMaxActBalanceCOLA(2.5);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    const QString client = QStringLiteral("Retirement Investments|Client IRA|");
    EXPECT_TRUE(rows.Has(client + "Account Type for Contribution Limits|IRA")) << rows.Text();
    const QStringList ira = rows.Lines.filter(client + "|Participant contributions are limited to 7,500 with an "
                                                       "additional 1,100");
    ASSERT_EQ(ira.size(), 1) << rows.Text();
    EXPECT_TRUE(ira[0].contains("No employer contributions are allowed.")) << ira[0].toStdString();
    const QString spouse = QStringLiteral("Retirement Investments|Spouse IRA|");
    EXPECT_TRUE(rows.Has(spouse + "Account Type for Contribution Limits|Cash Balance")) << rows.Text();
    EXPECT_TRUE(rows.Has(spouse + "COLA on Maximum Cash Balance|2.5%"));
    EXPECT_TRUE(rows.Lines.filter(client + "COLA on Maximum").isEmpty());
    // An account without a type says so.
    Over(MakePrivateCouple());
    EXPECT_TRUE(Rows().Has(client + "Account Type for Contribution Limits|None"));
}

TEST_F(GapPlanRowsTest, ATransferNoticeNamesEachTransferTheLastAfterAnd)
{
    struct Case
    {
        QStringList Transfers;
        const char* Timing;
        const char* Expected;
    };
    const Case cases[] = {
        {{"5,000 from Client 401(k)"}, "today", "A transfer of 5,000 from Client 401(k) occurs today."},
        {{"5,000 from A", "2,000 from B"}, "at retirement", "A transfer of 5,000 from A, and 2,000 from B occurs at retirement."},
        {{"1 from A", "2 from B", "3 from C"}, "today", "A transfer of 1 from A, 2 from B, and 3 from C occurs today."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TdmDBCalcs::FormatTransferNotice(c.Transfers, c.Timing), c.Expected);
}

// Money moved today from the TSP into rollover IRAs: each IRA's projected
// value names its transfer, the TSP's rows say what it sends, and the notice
// takes the plural from two transfers on.
TEST_F(GapPlanRowsTest, TransfersIntoASavingsAccountPrintWithTheirNotice)
{
    struct Case
    {
        const char* What;
        bool Second;
        QStringList Expected;
    };
    const QString calcs = QStringLiteral("Projected Retirement Balances|");
    const Case cases[] = {
        {"one transfer", false,
         {"Retirement Investments||A transfer of $5,000 from Federal Savings Plan (Client) occurs today.",
          "Notice Regarding Transfer||Illustrated transfer may not be permissible and/or may have tax consequences not "
          "illustrated in the presentation."}},
        {"two transfers", true,
         {"Retirement Investments||A transfer of $5,000 from Federal Savings Plan (Client) occurs today.",
          "Retirement Investments||A transfer of $2,000 from Federal Savings Plan (Client) occurs today.",
          "Notice Regarding Transfers||Illustrated transfers may not be permissible and/or may have tax consequences "
          "not illustrated in the presentation."}},
    };
    for (const Case& c : cases) {
        auto h = MakeFederalCouple();
        h->Calcs->Settings().SetTaxMethod(rtmNone);
        TSavingsAct* rollover = SampleAddIRA(*h->Calcs, 5, csClient, QStringLiteral("Rollover IRA"), 0);
        rollover->SetTaxMethod(rstbAboveCost);
        RequestTransfer(*rollover, h->TSP->UniqueName(), 5000);
        if (c.Second) {
            TSavingsAct* second = SampleAddIRA(*h->Calcs, 6, csClient, QStringLiteral("Second IRA"), 0);
            second->SetTaxMethod(rstbAboveCost);
            RequestTransfer(*second, h->TSP->UniqueName(), 2000);
        }
        Over(std::move(h));
        const TSectionRows rows = Rows();
        for (const QString& e : c.Expected)
            EXPECT_TRUE(rows.Has(calcs + e)) << c.What << ": " << e.toStdString() << "\n" << rows.Text();
        EXPECT_TRUE(rows.Has(calcs + "Retirement Investments|Potential Retirement Value|$5,000")) << c.What;
        // The TSP's own rows and its projected balance each state what it sends.
        EXPECT_EQ(rows.Lines.filter(QRegularExpression("\\|For Federal Savings Plan \\(Client\\): today transfer .*5,000 to "
                                                       "Rollover IRA"))
                      .size(),
                  2)
            << c.What << "\n" << rows.Text();
    }
    // Without transfers: no notice and no notation of the TSP's.
    Over(MakeFederalCouple());
    EXPECT_TRUE(Rows().Lines.filter("Notice Regarding Transfer").isEmpty());
    EXPECT_TRUE(Rows().Lines.filter("|For Federal Savings Plan").isEmpty());
}

// A distribution that starts at the owner's age gives its date under the projected value.
TEST_F(GapPlanRowsTest, ADistributionStartByAgeStatesItsDate)
{
    auto h = MakePrivateCouple();
    h->ClientIRA->SetDistStartMethod(sdsmOwnersAge);
    h->ClientIRA->SetDistStartValue(67);
    Over(std::move(h));
    const TSectionRows rows = Rows();
    const QStringList start = rows.Lines.filter("Projected Retirement Balances|Retirement Investments|Distribution Start Date|");
    ASSERT_EQ(start.size(), 1) << rows.Text();
    // Born 10 December 1961, 67 in December 2028.
    EXPECT_TRUE(start[0].endsWith("/2028")) << start[0].toStdString();
    EXPECT_TRUE(rows.Lines.filter("Spouse IRA|Distribution Start Date").isEmpty());
}

namespace {

class GapStoredPlanRowsTest : public GapStoredSectionsTest
{
};

} // namespace

// The three households as stored clients, printed through the print window
// with the rows their plans and accounts were given here: the teacher's plan
// prompts and her benefits delayed to 66; the private couple's IRA limits and
// a transfer into a new IRA; the federal couple's TSP sending money to a
// rollover IRA.
TEST_F(GapStoredPlanRowsTest, TheTeachersReportStatesHerPlanPromptsAndDelayedBenefits)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhTeacher);
    TDBAccount* db = w.RetireCalcs().Client().DBAct();
    ASSERT_TRUE(db && db->DBPlan());
    db->DBPlan()->DeferredRetire->PlanAllows = true;
    TDBActDeferredRetireData& d = db->DeferredRetire().Data();
    d.SetMethod(dbdrmAge);
    d.SetDelayStartAge(66);
    d.SetDelayStartMonth(3);
    d.SetElection(2);
    const QString text = Print(w, {"1612"}, "teacher-plan-rows").simplified();
    for (const char* e : {"Member Record", "Benefit tier Tier 1", "Delayed Pension Benefits", "Start Age 66",
                          "Start Month March"})
        EXPECT_TRUE(text.contains(QLatin1String(e))) << e << "\n" << text.toStdString();
}

TEST_F(GapStoredPlanRowsTest, ThePrivateCouplesReportStatesTheIRALimitsAndATransfer)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhPrivate);
    TSavingsAct* from = nullptr;
    for (TSavingsAct* act : w.RetireCalcs().SavingsActs())
        from = !from && act->Owner() == csClient ? act : from;
    ASSERT_NE(from, nullptr);
    from->SetContribLimitClassID(9);
    TSavingsAct* rollover = SampleAddIRA(w.RetireCalcs(), 7, csClient, QStringLiteral("Rollover IRA"), 0);
    rollover->SetTaxMethod(rstbAboveCost);
    RequestTransfer(*rollover, from->UniqueName(), 5000);
    const QString text = Print(w, {"1612"}, "private-plan-rows").simplified();
    for (const QString& e : {QStringLiteral("Account Type for Contribution Limits IRA"),
                             QStringLiteral("Participant contributions are limited to 7,500"),
                             QStringLiteral("A transfer of $5,000 from %1 occurs today.").arg(from->Name()),
                             QStringLiteral("Notice Regarding Transfer Illustrated transfer may not be permissible")})
        EXPECT_TRUE(text.contains(e)) << e.toStdString() << "\n" << text.toStdString();
}

TEST_F(GapStoredPlanRowsTest, TheFederalCouplesReportStatesWhatTheTSPSends)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhFederal);
    TRetireCalcs& calcs = w.RetireCalcs();
    auto* fers = dynamic_cast<TFederalAccount*>(calcs.Client().DBAct());
    ASSERT_TRUE(fers && fers->TSPAct());
    calcs.Settings().SetTaxMethod(rtmNone);
    TSavingsAct* rollover = SampleAddIRA(calcs, 5, csClient, QStringLiteral("Rollover IRA"), 0);
    rollover->SetTaxMethod(rstbAboveCost);
    RequestTransfer(*rollover, fers->TSPAct()->UniqueName(), 5000);
    const QString text = Print(w, {"1612"}, "federal-plan-rows").simplified();
    for (const char* e : {"today transfer 5,000 to Rollover IRA", "Account Type for Contribution Limits None",
                          "occurs today.", "Notice Regarding Transfer"})
        EXPECT_TRUE(text.contains(QLatin1String(e))) << e << "\n" << text.toStdString();
}

// The defined-contribution value tables under a tax method: their headings
// ("Estimated "..." Account Values", "Estimated Additional Savings Required
// to Solve the Retirement Shortfall") are longer than the space before the
// value columns; they wrap there and never run under "Pre-Tax" or "After Tax".
TEST_F(GapStoredPlanRowsTest, TheValueTablesHeadingsWrapBeforeTheirColumnCaptions)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhPrivate);
    ASSERT_NE(w.RetireCalcs().Settings().TaxMethod(), rtmNone);
    const QString file = Out.filePath(QStringLiteral("private-value-tables.pdf"));
    const QString text = GapPrintToPdf(w, {"1612"}, file).join('\n');
    ASSERT_TRUE(text.contains(QLatin1String("After Tax"))) << text.toStdString();

    QStringList headingWords;
    for (const std::vector<TGapPdfWord>& page : GapPdfWords(file)) {
        const auto first = std::find_if(page.begin(), page.end(), [](const TGapPdfWord& aWord) { return aWord.Text == "Estimated"; });
        if (first == page.end())
            continue;
        // The tables, from the first heading down.
        std::vector<TGapPdfWord> words;
        std::copy_if(page.begin(), page.end(), std::back_inserter(words),
                     [top = first->Box.top()](const TGapPdfWord& aWord) { return aWord.Box.top() >= top - 0.5; });
        for (const TGapPdfWord& word : words)
            headingWords << word.Text;
        for (std::size_t i = 0; i < words.size(); ++i)
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const QRectF both = words[i].Box.intersected(words[j].Box);
                EXPECT_FALSE(both.width() > 0.5 && both.height() > 1.0)
                    << "\"" << words[i].Text.toStdString() << "\" over \"" << words[j].Text.toStdString() << "\"";
            }
    }
    for (const char* word : {"Estimated", "Required", "Retirement", "Shortfall", "Account", "Values", "Pre-Tax", "After"})
        EXPECT_TRUE(headingWords.contains(QLatin1String(word))) << word << "\n" << text.toStdString();
}
