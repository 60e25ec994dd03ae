// The detail rows of the printed Gap Analysis's input sections: the TSP's
// loan, fund rates, funds and allocations, its rate of return and annuity
// notes, an inherited account's distributions, and Social Security claimed by
// a stored claiming scenario, as the pipelines answer them and as the
// personal data prints them from stored clients.

#include "GapSectionsFixture.h"
#include "../StoredClaimingScenarios.h"
#include "../TSPSingleFunds.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/GlidePaths.h"

namespace {

class GapDetailRowsTest : public GapSectionsTest
{
protected:
    // Every row of the list as "sub-heading|kind: cells", the cells of a column row joined by "|".
    QStringList Cells() const
    {
        const TDataPipeline& p = *Data->Pipeline("plGapPersonInfo");
        QStringList rows;
        for (int r = 0; r < p.RecordCount(); ++r) {
            QStringList cells;
            for (const char* f : {"Prompt", "Column1", "Column2", "Column3", "Data", "Data1", "Data2", "Notation", "TertiaryHeader"})
                if (const QString v = p.Value(r, f).toString(); !v.isEmpty())
                    cells << v;
            rows << p.Value(r, "SubHeader").toString() + QStringLiteral(": ") + cells.join('|');
        }
        return rows;
    }
    static const TBaseTSPLifeCycleFund* Fund(int aID) { return TSPLifeCycleFunds().ByID(aID); }
};

} // namespace

// The detail mode: the loan, the choice of funds, the five fund rates and the
// account's funds under its choice: a lifecycle fund, a custom mix of single
// funds, and a mix of single and lifecycle funds.
TEST_F(GapDetailRowsTest, TheTSPDetailModeListsTheLoanRatesAndFundsOfTheChoice)
{
    struct Case
    {
        const char* What;
        int FundID;
        bool Roth;
        QStringList Shown;
        QStringList Absent;
    };
    const QString note = "TSP: Note that Life Cycle Fund(s) are reallocated quarterly per TSP models.";
    const Case cases[] = {
        {"a lifecycle fund", 2030, false,
         {"TSP: Allocation Method|L 2030", note, "TSP: Current Balance|$300,000", "Retirement Plan Data: TSP-Loan",
          "Retirement Plan Data: Number of Payments Remaining|24", "Retirement Plan Data: Loan Payment|$250"},
         {"Retirement Plan Data: Percent of Lean from Roth Account|25%", "TSP: Total Current Balance|$301,000"}},
        {"single funds in custom shares", TTSPCustom::FundID, false,
         {"TSP: Allocation Method|Custom GFCSI", "TSP: Custom Allocation", "TSP: Fund|Current Balance|Percent of Contrib.",
          "TSP: G|$100,000|60%", "TSP: C|$200,000|40%"},
         {note, "TSP: Current Balance|$300,000", "Life Cycle Funds Allocation: L 2050|$1,000|0%"}},
        {"single and lifecycle funds, with a Roth account", TTSPMixed::FundID, true,
         {"TSP: Allocation Method|Mixed", note, "TSP: Custom Allocation", "TSP: G|$100,000|15%", "TSP: C|$200,000|10%",
          "Life Cycle Funds Allocation: Fund|Current Balance|Percent of Contrib.", "Life Cycle Funds Allocation: L 2050|$1,000|75%",
          // 100,000 + 200,000 in single funds and 1,000 in L 2050.
          "Life Cycle Funds Allocation: Total Current Balance|$301,000", "Retirement Plan Data: Percent of Lean from Roth Account|25%",
          "TSP: Percent of Maximum to Pre-Tax Account (Remainder Deposited to Roth)|80%", "TSP: TSP-Roth"},
         {"TSP: Current Balance|$300,000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto h = MakeFederalCouple();
        h->Calcs->Settings().TSPUseDetailMode = true;
        TTSPAccount& tsp = *h->TSP;
        const double rates[] = {2.5, 3, 7.25, 8, 6.5};
        const TGFCSIFundType funds[] = {tspG, tspF, tspC, tspS, tspI};
        for (int i = 0; i < 5; ++i)
            tsp.TSPRates().Add(funds[i], rates[i]);
        tsp.SetFund(Fund(c.FundID));
        // The shares of each deposit: 60 % and 40 % of single funds, or 15 %, 10 % and 75 % in L 2050.
        const bool mixed = c.FundID == TTSPMixed::FundID;
        if (c.FundID != 2030) {
            tsp.GFCSIFunds().Add(tspG, Currency(100000), mixed ? 15 : 60);
            tsp.GFCSIFunds().Add(tspC, Currency(200000), mixed ? 10 : 40);
        }
        if (mixed)
            tsp.MixedAllocs().Add(Fund(2050), Currency(75), Currency(1000));
        tsp.SetHasLoan(true);
        tsp.SetLoanNumPayments(24);
        tsp.SetLoanPayment(Currency(250));
        tsp.SetLoanRothPercent(25);
        tsp.SetMaxContribPercentPreTax(80);
        TTSPRothAccount& roth = *h->FERS->TSPRothAct();
        roth.SetUseRothAct(c.Roth);
        if (c.Roth)
            roth.GFCSIFunds().Add(tspG, Currency(5000), 0);
        // The TSP page weighs the deposit shares as it takes them.
        tsp.UpdateAllocations();
        Over(std::move(h));
        const QStringList rows = Cells();
        for (const QString& line : c.Shown)
            EXPECT_TRUE(rows.contains(line)) << line.toStdString() << "\n" << rows.join('\n').toStdString();
        for (const QString& line : c.Absent)
            EXPECT_FALSE(rows.contains(line)) << line.toStdString();
        // The five rates under their captions, as entered.
        const int captions = int(rows.indexOf("TSP: G Fund|F Fund|C Fund|S Fund|I Fund"));
        ASSERT_GE(captions, 0) << rows.join('\n').toStdString();
        EXPECT_EQ(rows.value(captions + 1), "TSP: 2.5%|3%|7.25%|8%|6.5%");
        // The fund rates stand for the rate of return: no single rate is printed.
        EXPECT_TRUE(rows.filter(QRegularExpression(": Rate of Return\\*")).isEmpty());
    }
}

// Outside the detail mode the account states its rate of return as its
// method gives it: the default rate, its own, or its glide path, by name when
// the glide path notes list it, else described beside the account.
TEST_F(GapDetailRowsTest, ATSPStatesTheRateOfReturnOfItsMethod)
{
    struct Case
    {
        const char* What;
        int Method;
        bool Master;
        QStringList Expected;
    };
    const Case cases[] = {
        {"the default rate", 1, false, {"Rate of Return*|6%"}},
        {"its own rate", 2, false, {"Rate of Return*|4.5%"}},
        {"the master glide path", 0, true, {}},
        {"its own glide path", 3, false, {"Glide Path|Moderate"}},
        {"its own glide path beside a master one", 3, true, {"The TSP Account account use the following Glide Path."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto h = MakeFederalCouple();
        TRetireCalcSettings& settings = h->Calcs->Settings();
        settings.UseDefaultAccumROR = true;
        settings.DefaultAccumROR = 6;
        h->Calcs->GlidePaths().Add(11, "Moderate", nullptr);
        h->Calcs->GlidePaths().Add(12, "Cautious", nullptr);
        settings.SetUsesMasterGlidePath(c.Master);
        settings.SetMasterGlidePathID(12);
        h->TSP->SetAccumROR(4.5);
        h->TSP->SetGlidePathMethod(quint8(c.Method));
        h->TSP->SetGlidePathID(c.Method == 3 ? 11 : -1);
        const QString account = h->TSP->Name();
        Over(std::move(h));
        const QStringList rows = Cells().filter(QRegularExpression("^Retirement Plan Data: |^TSP: "));
        const QStringList rates =
            rows.filter(QRegularExpression(": (Rate of Return\\*|Glide Path\\|)|use the following Glide Path"));
        QStringList expected;
        for (QString e : c.Expected)
            expected << QStringLiteral("Retirement Plan Data: ") + e.replace(QLatin1String("TSP Account"), account);
        EXPECT_EQ(rates, expected) << rows.join('\n').toStdString();
        // A glide path beside the master one is described under its notation.
        if (c.Method == 3 && c.Master) {
            const int at = int(rows.indexOf(expected.value(0)));
            EXPECT_TRUE(rows.value(at + 1).startsWith(QLatin1String("Retirement Plan Data: "))) << rows.value(at + 1).toStdString();
            EXPECT_NE(rows.value(at + 1), expected.value(0));
        }
    }
}

// A TSP annuity paying half to a survivor says who that survivor is.
TEST_F(GapDetailRowsTest, AHalfJointTSPAnnuityNotesItsBeneficiary)
{
    struct Case
    {
        TFedTSPAnnuityOption Option;
        bool Spouse;
        QString Expected;
    };
    const Case cases[] = {
        {tao5B, true, "Calculation assumes non-spouse beneficiary lives at least as long as Jo."},
        {tao5D, false, "Calculation assumes non-spouse beneficiary lives at least as long as Jo."},
        // A spouse outside the analysis: the annuity runs to the spouse's life expectancy.
        {tao3B, false, "Spouse Life Expecancy"},
        {tao3B, true, ""},
        {tao3A, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(FedTSPAnnuityOptionText[c.Option].toStdString() + (c.Spouse ? " with a spouse" : " alone"));
        auto h = MakeFederalCouple();
        h->TSP->SetPayoutMethod(rpmTSPAnnuity);
        h->TSP->SetAnnuityOption(c.Option);
        h->Calcs->SetHasSpouse(c.Spouse);
        Over(std::move(h));
        const QStringList rows = Cells();
        const int at = int(rows.indexOf("Retirement Plan Data: TSP Annuity|" + FedTSPAnnuityOptionText[c.Option]));
        ASSERT_GE(at, 0) << rows.join('\n').toStdString();
        const QString next = rows.value(at + 1);
        if (c.Expected.isEmpty())
            EXPECT_FALSE(next.contains("beneficiary") || next.contains("Spouse Life Expecancy")) << next.toStdString();
        else
            EXPECT_TRUE(next.startsWith("Retirement Plan Data: " + c.Expected)) << next.toStdString();
    }
}

// An inherited account takes no deposits; inherited after 2019 it empties
// within ten years (SECURE Act section 401), by its own method.
TEST_F(GapDetailRowsTest, AnInheritedAccountStatesItsDistributions)
{
    struct Case
    {
        const char* What;
        int Year;
        TRetireActRMDSecureActDistMethod Method;
        QList<int> Shares;
        QStringList Shown;
        QStringList Absent;
    };
    const QString custom = "Distributions start next year and are a percent of the balance at the end of the prior calendar year.";
    const Case cases[] = {
        {"before the ten-year rule", 2018, rsadCustom, {1, 1, 2}, {"Year Inherited|2018"}, {"Distribution Method|Custom"}},
        {"divided by the years", 2022, rsadDivide, {},
         {"Year Inherited|2022", "Distribution Start Method|Retirement", "Distribution Method|Divide by Years"}, {custom}},
        // Shares 1, 1 and 2 of 4: a quarter, a quarter and a half.
        {"custom shares", 2022, rsadCustom, {1, 1, 2},
         {"Distribution Method|Custom", "Distribution Per Year|25%; 25%; 50%", custom}, {"Custom Distribution|All at End of 10 Years"}},
        {"custom shares of nothing", 2022, rsadCustom, {0, 0}, {"Custom Distribution|All at End of 10 Years"},
         {"Distribution Per Year|0%; 0%", custom}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        auto h = MakePrivateCouple();
        TSavingsAct& ira = *h->ClientIRA;
        ira.SetRMDMethod(2);
        ira.SetRMDYearInherited(c.Year);
        ira.SetSecureActDistStartMethod(rsasRetire);
        ira.SetSecureActDistMethod(c.Method);
        ira.SecureActDistYears().Clear();
        for (int share : c.Shares)
            ira.SecureActDistYears().Add(share);
        Over(std::move(h));
        const QStringList rows = Cells().filter(QRegularExpression("^Client IRA: "));
        for (const QString& line : c.Shown)
            EXPECT_TRUE(rows.contains("Client IRA: " + line)) << line.toStdString() << "\n" << rows.join('\n').toStdString();
        for (const QString& line : c.Absent)
            EXPECT_FALSE(rows.contains("Client IRA: " + line)) << line.toStdString();
        EXPECT_TRUE(rows.filter("Contributions").isEmpty()) << "an inherited account takes no deposits";
    }
}

namespace {

// The stored federal couple claiming Social Security by one of its stored claiming scenarios.
class GapStoredClaimingTest : public GapStoredSectionsTest
{
protected:
    void ClaimByStoredScenario()
    {
        TSSClientRecord r;
        r.ClientID = Client;
        r.HasSpouse = true;
        r.ClientDOB = SampleDate(1964, 12, 10);
        r.SpouseDOB = SampleDate(1964, 12, 5);
        const QList<int> ids = StoreGeneratedClaimingScenarios(DB(), r, 1);
        Run("update PersonInfo set SSStartMethod = 4, SSModelID = :P2 where Client_ID = :P1 and Person_Type_ID = 0",
            {Client, ids[0]});
        FreeDmMaster();
        dmMaster().LoadFile(Client);
    }
};

} // namespace

// Each person's full-retirement-age benefit and claims of the scenario print
// in place of the start and value rows of a calculated benefit.
TEST_F(GapStoredClaimingTest, ThePersonalDataStatesEachPersonsBenefitAndClaimsOfTheScenario)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    ClaimByStoredScenario();
    TfrmGapAnalysis& w = OpenStored(hhFederal);
    ASSERT_EQ(w.RetireCalcs().Client().SocialSecurity().StartMethod(), sssmScenario);
    const QString text = Print(w, {"1612"}, "federal-claiming").simplified();
    // The benefits at full retirement age the scenarios were searched with: 2,400 and 1,500.
    const qsizetype client = text.indexOf(QLatin1String("Social Security Full Retirement Age Annuity $2,400"));
    const qsizetype spouse = text.indexOf(QLatin1String("Social Security Full Retirement Age Annuity $1,500"));
    ASSERT_GE(client, 0) << text.toStdString();
    EXPECT_GT(spouse, client) << text.toStdString();
    // Each section states the person's claim: a standard application at an age.
    const QString claim = QStringLiteral("file a standard application resulting in a benefit of");
    EXPECT_GT(text.indexOf(claim, client), client) << text.toStdString();
    EXPECT_GT(text.indexOf(claim, spouse), spouse) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Payments Start At"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Social Security not included in calculation")));
}

// The federal couple's TSP in detail mode prints its loan, fund rates and
// funds on the personal data, and the federal employee data its fund mix:
// the person's own balances over the single funds beside each lifecycle
// fund's mix of this quarter.
TEST_F(GapStoredSectionsTest, TheFederalCouplesTSPDetailRowsAndFundMixPrint)
{
    if (!GapHavePdfToText())
        GTEST_SKIP() << "pdftotext is missing";
    TfrmGapAnalysis& w = OpenStored(hhFederal);
    UseTSPDetailMode(w);
    TTSPAccount* tsp = ClientTSPInSingleFunds(w.RetireCalcs());
    ASSERT_NE(tsp, nullptr);
    tsp->SetHasLoan(true);
    tsp->SetLoanNumPayments(36);
    tsp->SetLoanPayment(Currency(410));
    const QString text = Print(w, {"1612"}, "federal-tsp-detail").simplified();
    for (const char* expected : {"TSP-Loan", "Number of Payments Remaining 36", "Loan Payment $410", "Allocation Method Custom GFCSI",
                                 "Rates of Return G Fund F Fund C Fund S Fund I Fund", "Custom Allocation",
                                 "Fund Current Balance Percent of Contrib.", "G $120,000 30%", "C $180,000 70%"})
        EXPECT_TRUE(text.contains(QLatin1String(expected))) << expected << "\n" << text.toStdString();

    const QStringList lines = Print(w, {"2063"}, "federal-allocation").split('\n');
    const int title = int(lines.indexOf(QRegularExpression("^\\s*TSP Fund Mix Today \\(%\\)\\s*$")));
    ASSERT_GE(title, 0) << lines.join('\n').toStdString();
    // 120,000 and 180,000 of 300,000: 40 % and 60 %; no Roth account. Each row has the eleven lifecycle funds' shares.
    struct Case { const char* Fund; const char* Own; };
    for (const Case& c : {Case{"G Fund", "40.0 0.0"}, Case{"F Fund", "0.0 0.0"}, Case{"C Fund", "60.0 0.0"}}) {
        QString row;
        for (int i = title; i < std::min(int(lines.size()), title + 12) && row.isEmpty(); ++i)
            if (lines[i].simplified().startsWith(QLatin1String(c.Fund)))
                row = lines[i].simplified();
        EXPECT_TRUE(row.startsWith(QStringLiteral("%1 %2 ").arg(c.Fund, c.Own))) << row.toStdString();
        EXPECT_EQ(row.split(' ').size(), 2 + 2 + 11) << row.toStdString();
    }
}

// The loan a TSP repays is stated again ahead of its contributions at the
// maximum, with how much of it the pre-tax account lent.
TEST_F(GapDetailRowsTest, ATSPLoanPrecedesItsContributionsAtTheMaximum)
{
    auto h = MakeFederalCouple();
    h->TSP->SetTSPContribMethod(TSPContribMaximum);
    h->TSP->SetHasLoan(true);
    h->TSP->SetLoanNumPayments(48);
    h->TSP->SetLoanPayment(Currency(125));
    h->TSP->SetLoanRothPercent(25);
    h->FERS->TSPRothAct()->SetUseRothAct(true);
    Over(std::move(h));
    const QStringList rows = Cells();
    const int contributions = int(rows.indexOf(QRegularExpression(".*: Contributions")));
    ASSERT_GE(contributions, 0) << rows.join('\n').toStdString();
    // A quarter of the loan from the Roth account: three quarters from the pre-tax one.
    const QStringList loan{"Number of Payments Remaining|48", "Loan Payment|$125", "Percent of Loan from Pre-Tax Account|75%"};
    for (int i = 0; i < loan.size(); ++i)
        EXPECT_TRUE(rows.value(contributions - loan.size() + i).endsWith(": " + loan[i]))
            << loan[i].toStdString() << "\n" << rows.join('\n').toStdString();
}
