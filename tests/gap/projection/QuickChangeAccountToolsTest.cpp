// The account tools of the quick-change dock on the sample households: a
// person's retirement plan (a defined-benefit plan's option and cash
// account, a federal plan's TSP, a 401(k)), the retirement investment
// accounts and the default rates, each bar moving the projection and back.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/GAQuickChangeTools.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/needs/GlidePaths.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QSlider>
#include <gtest/gtest.h>

namespace {

class QuickChangeAccountToolsTest : public ::testing::Test
{
protected:
    TRetireCalcs& Calcs() { return *H->Calcs; }
    void Watch(TframeGAQuickChangeBase& aTool)
    {
        aTool.OnDataChanged = [this](QObject*, TGapQuickChangeDataSet aData, int aIndex) { Fired.push_back({aData, aIndex}); };
    }
    // The private couple with a 401(k) of the library as each person's own
    // plan, set up as the household's other accounts: 90,000 and 40,000,
    // no growth, drawn as needed.
    void PrivateCoupleWith401kPlans()
    {
        H = MakePrivateCouple();
        const double balances[] = {90000, 40000};
        for (int cs = 0; cs < 2; ++cs) {
            TRetirePerson& p = Calcs().Persons(cs);
            p.SetPlanID(Sample401kPlanID);
            TDCAccount* dc = p.DCAct();
            ASSERT_NE(dc, nullptr);
            dc->SetActBalance(Currency(balances[cs]));
            dc->SetAccumROR(0);
            dc->SetContribMethod(radmPercentOfPay);
            dc->SetElectivePercent(0);
            dc->SetAllowRothAct(false);
            dc->Payout().SetPayoutMethod(rpmAsNeeded);
            dc->Payout().SetPayoutROR(0);
        }
    }
    // Every month's shortfall and balance of aAct, in dollars.
    std::vector<double> Figures(const TRetireAccount* aAct)
    {
        std::vector<double> out;
        TRetireValuesMonthlyMonies& months = Calcs().RetireValues().MonthlyValues();
        for (int i = 0; i < months.Count(); ++i) {
            out.push_back(months[i].Shortfall().ToDouble());
            out.push_back(months[i].BalanceByAccount(aAct).ToDouble());
        }
        return out;
    }
    std::unique_ptr<TSampleHousehold> H;
    std::vector<std::pair<TGapQuickChangeDataSet, int>> Fired;
};

} // namespace

// 2026 limits of IRS Notice 2025-67: 24,500 elective deferral, 8,000 catch-up
// from 50, 11,250 instead for ages 60 to 63.
TEST_F(QuickChangeAccountToolsTest, PlanContributionBarsFollowThisYearsLimitByAge)
{
    PrivateCoupleWith401kPlans();
    struct Case
    {
        TClientSpouse CS;
        TRetireActDepMethod Method;
        double MaxValue;   // percent of pay or dollars per paycheck
        double Step;
        int Maximum;
    };
    // The client turns 65 in 2026 and is paid 108,000; the spouse turns 63 and is paid 60,000.
    const Case cases[] = {
        {csClient, radmPercentOfPay, 32500.0 / 108000 * 100, 0.1, 301},
        {csSpouse, radmPercentOfPay, 35750.0 / 60000 * 100, 0.1, 596},
        {csClient, radmDollar, 32500.0 / 12, 20, 136},
        {csSpouse, radmDollar, 35750.0 / 12, 20, 149},
    };
    for (const Case& c : cases) {
        Calcs().Persons(c.CS).DCAct()->SetContribMethod(c.Method);
        TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs(), c.CS);
        tool.Init();
        tool.UpdateControls();
        SCOPED_TRACE(testing::Message() << "person " << int(c.CS) << " method " << int(c.Method));
        EXPECT_TRUE(tool.BarShown(tool.ContribBar()));
        EXPECT_NEAR(tool.ContribRange().MaxValue, c.MaxValue, 0.005);
        EXPECT_NEAR(tool.ContribRange().Step, c.Step, 1e-9);
        EXPECT_EQ(tool.ContribBar()->maximum(), c.Maximum);
    }
}

TEST_F(QuickChangeAccountToolsTest, WithoutPayThePlanOffersNoContributionBar)
{
    PrivateCoupleWith401kPlans();
    Calcs().Client().SetPayrollIncome(Currency());
    for (TRetireActDepMethod method : {radmPercentOfPay, radmDollar}) {
        Calcs().Client().DCAct()->SetContribMethod(method);
        TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
        tool.Init();
        tool.UpdateControls();
        EXPECT_FALSE(tool.BarShown(tool.ContribBar())) << int(method);
        EXPECT_EQ(tool.ContribRange().Maximum, 0);
        // The accumulation rate is still offered.
        EXPECT_TRUE(tool.BarShown(tool.AccumRORBar()));
    }
}

TEST_F(QuickChangeAccountToolsTest, ThePlanToolShowsWhatEachKindOfPlanOffers)
{
    struct Case
    {
        const char* Name;
        std::unique_ptr<TSampleHousehold> (*Make)();
        QString CashTitle;
        bool Option, Contrib, Accum, Annuity, PayoutROR;
    };
    const Case cases[] = {
        // A teachers' plan: its option and the annuity rate of its cash account.
        {"teacher", MakeSingleTeacher, QString(), true, false, false, true, false},
        // FERS with the TSP drawn as needed.
        {"federal", MakeFederalCouple, QStringLiteral("TSP Account"), true, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        H = c.Make();
        ASSERT_TRUE(TframeGAQuickChangeClientRetireAct::ClassInfo()->IsVisible(Calcs()));
        TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
        tool.Init();
        tool.UpdateControls();
        EXPECT_EQ(tool.DBOptionShown(), c.Option);
        EXPECT_EQ(tool.CashActGroup()->title(), c.CashTitle);
        EXPECT_EQ(tool.BarShown(tool.ContribBar()), c.Contrib);
        EXPECT_EQ(tool.BarShown(tool.AccumRORBar()), c.Accum);
        EXPECT_EQ(tool.BarShown(tool.AnnuityRateBar()), c.Annuity);
        EXPECT_EQ(tool.BarShown(tool.PayoutRORBar()), c.PayoutROR);
        EXPECT_FALSE(tool.BarShown(tool.PayoutPercentBar()));
        EXPECT_FALSE(tool.RothShown());
        TDBAccount* db = Calcs().Client().DBAct();
        ASSERT_NE(db, nullptr);
        EXPECT_EQ(tool.DBOptionCombo()->count(), db->Options().Count());
        EXPECT_EQ(tool.DBOptionCombo()->currentData().toInt(), db->ActiveOptionID());
    }
    // Without a spouse, or with plans only beside the person's own, the tools stay hidden.
    H = MakeSingleTeacher();
    EXPECT_FALSE(TframeGAQuickChangeSpouseRetireAct::ClassInfo()->IsVisible(Calcs()));
    H = MakePrivateCouple();
    EXPECT_FALSE(TframeGAQuickChangeClientRetireAct::ClassInfo()->IsVisible(Calcs()));
}

TEST_F(QuickChangeAccountToolsTest, APlanRateMoveChangesTheProjectionAndMovesBack)
{
    PrivateCoupleWith401kPlans();
    TDCAccount* dc = Calcs().Client().DCAct();
    const std::vector<double> before = Figures(dc);
    TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    ASSERT_TRUE(tool.BarShown(tool.PayoutRORBar()));
    EXPECT_EQ(tool.PayoutRORBar()->value(), 0);
    EXPECT_EQ(tool.Caption(tool.PayoutRORBar()), QStringLiteral("Payout Rate of Return: 0%"));

    // A move that comes back before it rests writes nothing.
    tool.PayoutRORBar()->setValue(10);
    tool.PayoutRORBar()->setValue(0);
    tool.ApplyChanges();
    EXPECT_TRUE(Fired.empty());

    tool.PayoutRORBar()->setValue(60);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdDCPayoutROR});
    EXPECT_EQ(Fired[0].second, 0);
    EXPECT_DOUBLE_EQ(dc->Payout().PayoutROR(), 6.0);
    EXPECT_NE(Figures(dc), before);

    tool.UpdateControls();
    tool.PayoutRORBar()->setValue(0);
    tool.ApplyChanges();
    EXPECT_EQ(Fired.size(), 2u);
    EXPECT_EQ(Figures(dc), before);

    // A contribution of 10 % of pay before retirement.
    tool.ContribBar()->setValue(100);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 3u);
    EXPECT_EQ(Fired[2].first, TGapQuickChangeDataSet{gqcdDCContrib});
    EXPECT_NEAR(dc->ElectivePercent(), 10.0, 1e-9);
}

TEST_F(QuickChangeAccountToolsTest, ADefinedBenefitPlansAnnuityRateIsItsCashAccountsPayoutRate)
{
    H = MakeSingleTeacher();
    TDBAccount* db = Calcs().Client().DBAct();
    db->CashAct().SetPayoutROR(4);
    TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    EXPECT_EQ(tool.AnnuityRateBar()->value(), 40);
    EXPECT_EQ(tool.Caption(tool.AnnuityRateBar()), QStringLiteral("Annuity Rate: 4"));
    tool.AnnuityRateBar()->setValue(55);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdDCAnnuityRate});
    EXPECT_DOUBLE_EQ(db->CashAct().PayoutROR(), 5.5);
}

TEST_F(QuickChangeAccountToolsTest, ADefinedBenefitOptionChoiceIsWrittenOnce)
{
    H = MakeSingleTeacher();
    TDBAccount* db = Calcs().Client().DBAct();
    if (db->Options().Count() < 2)
        GTEST_SKIP() << "the teachers' plan offers a single option";
    TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    const int active = db->ActiveOptionID();
    const int other = tool.DBOptionCombo()->currentIndex() == 0 ? 1 : 0;
    tool.DBOptionCombo()->setCurrentIndex(other);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdDBOption});
    EXPECT_EQ(db->ActiveOptionID(), tool.DBOptionCombo()->itemData(other).toInt());
    EXPECT_NE(db->ActiveOptionID(), active);
    // Nothing pending: nothing more.
    tool.ApplyChanges();
    EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(QuickChangeAccountToolsTest, TheInvestmentsToolWorksOnTheChosenAccount)
{
    H = MakePrivateCouple();
    ASSERT_TRUE(TframeGAQuickChangeSavingsAct::ClassInfo()->IsVisible(Calcs()));
    TframeGAQuickChangeSavingsAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    EXPECT_TRUE(tool.AccountListShown());
    EXPECT_EQ(tool.SingleAccountName(), QString());
    ASSERT_EQ(tool.AccountCombo()->count(), 2);
    tool.AccountCombo()->setCurrentIndex(tool.AccountCombo()->findText(QStringLiteral("Spouse IRA")));
    EXPECT_EQ(tool.Account(), H->SpouseIRA);
    EXPECT_EQ(tool.ActIndex(), H->SpouseIRA->ActID());

    const std::vector<double> before = Figures(H->SpouseIRA);
    ASSERT_TRUE(tool.BarShown(tool.PayoutRORBar()));
    tool.PayoutRORBar()->setValue(45);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdSavingsPayoutROR});
    EXPECT_EQ(Fired[0].second, H->SpouseIRA->ActID());
    EXPECT_DOUBLE_EQ(H->SpouseIRA->PayoutROR(), 4.5);
    EXPECT_DOUBLE_EQ(H->ClientIRA->PayoutROR(), 0.0);
    EXPECT_NE(Figures(H->SpouseIRA), before);
    tool.UpdateControls();
    tool.PayoutRORBar()->setValue(0);
    tool.ApplyChanges();
    EXPECT_EQ(Figures(H->SpouseIRA), before);

    // A pre-retirement rate of 7.3 % sits at 73 and writing 73 back reports nothing.
    H->SpouseIRA->SetPreRetireInt(7.3);
    tool.UpdateControls();
    EXPECT_EQ(tool.AccumRORBar()->value(), 73);
    Fired.clear();
    tool.AccumRORBar()->setValue(72);
    tool.AccumRORBar()->setValue(73);
    tool.ApplyChanges();
    EXPECT_TRUE(Fired.empty());
}

TEST_F(QuickChangeAccountToolsTest, OneInvestmentAccountIsNamedAndNoneHidesTheTool)
{
    H = MakeSingleTeacher();
    EXPECT_FALSE(TframeGAQuickChangeSavingsAct::ClassInfo()->IsVisible(Calcs()));
    SampleAddIRA(Calcs(), 7, csClient, QStringLiteral("Rainy Day"), 1000);
    EXPECT_TRUE(TframeGAQuickChangeSavingsAct::ClassInfo()->IsVisible(Calcs()));
    TframeGAQuickChangeSavingsAct tool(nullptr, nullptr, Calcs());
    tool.Init();
    tool.UpdateControls();
    EXPECT_FALSE(tool.AccountListShown());
    EXPECT_EQ(tool.SingleAccountName(), QStringLiteral("Rainy Day"));
    // The account goes: the tool holds nothing of it and writes nothing.
    Calcs().SavingsActs().Delete(7);
    EXPECT_FALSE(TframeGAQuickChangeSavingsAct::ClassInfo()->IsVisible(Calcs()));
    tool.AccumRORBar()->setValue(50);
    tool.ApplyChanges();
    EXPECT_EQ(tool.Account(), nullptr);
    tool.UpdateControls();
    EXPECT_EQ(tool.SingleAccountName(), QString());
    EXPECT_FALSE(tool.AccountListShown());
    EXPECT_TRUE(tool.CashActGroup()->isHidden());
}

TEST_F(QuickChangeAccountToolsTest, DefaultPayoutRatesMoveTheBarsToTheDefaultsTool)
{
    PrivateCoupleWith401kPlans();
    TRetireCalcSettings& s = Calcs().Settings();
    s.UseDefaultPayoutMethod = true;
    s.SetUseDefaultPayoutROR(true);
    s.DefaultPayoutMethod = rpmPercentOfAct;
    s.DefaultPayoutROR = 4;
    s.DefaultPayoutPercent = 5.25;
    TframeGAQuickChangeClientRetireAct plan(nullptr, nullptr, Calcs());
    TframeGAQuickChangeSavingsAct savings(nullptr, nullptr, Calcs());
    TframeGAQuickChangeDefaultValues defaults(nullptr, nullptr, Calcs());
    for (TframeGAQuickChangeBaseCashAct* t : std::initializer_list<TframeGAQuickChangeBaseCashAct*>{&plan, &savings, &defaults}) {
        t->Init();
        t->UpdateControls();
    }
    for (TframeGAQuickChangeBaseCashAct* t : std::initializer_list<TframeGAQuickChangeBaseCashAct*>{&plan, &savings})
        for (QSlider* bar : {t->AnnuityRateBar(), t->PayoutRORBar(), t->PayoutPercentBar()})
            EXPECT_FALSE(t->BarShown(bar)) << t->metaObject()->className();
    EXPECT_TRUE(TframeGAQuickChangeDefaultValues::ClassInfo()->IsVisible(Calcs()));
    EXPECT_FALSE(defaults.BarShown(defaults.AnnuityRateBar()));
    EXPECT_TRUE(defaults.BarShown(defaults.PayoutRORBar()));
    EXPECT_TRUE(defaults.BarShown(defaults.PayoutPercentBar()));
    // With the percent beside it the rate is a plain rate of return.
    EXPECT_EQ(defaults.Caption(defaults.PayoutRORBar()), QStringLiteral("Rate of Return: 4%"));
    EXPECT_EQ(defaults.PayoutPercentBar()->value(), 21);
    EXPECT_EQ(defaults.Caption(defaults.PayoutPercentBar()), QStringLiteral("Payout Percent: 5.25%"));
    // The defaults tool has no contribution to report.
    EXPECT_THROW(defaults.DataKindFor(qcsadtContrib), Exception);
}

TEST_F(QuickChangeAccountToolsTest, ContributionHintsNameTheValueOfThePosition)
{
    TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    PrivateCoupleWith401kPlans();
    struct Case
    {
        TRetireActDepMethod Method;
        int Position;
        QString Text;
    };
    const Case cases[] = {
        {radmPercentOfPay, 125, QStringLiteral("Percent of Income: 12.5%")},
        {radmDollar, 10, QStringLiteral("Deposit: $200\rContributions per Year: 12")},
        // The last position is capped at the most a paycheck may defer.
        {radmDollar, 136, QStringLiteral("Deposit: $2,708.33\rContributions per Year: 12")},
    };
    for (const Case& c : cases) {
        Calcs().Client().DCAct()->SetContribMethod(c.Method);
        TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
        tool.Init();
        tool.UpdateControls();
        tool.ContribBar()->setSliderPosition(c.Position);
        QString caption, text;
        ASSERT_TRUE(tool.PositionHint(tool.ContribBar(), caption, text));
        EXPECT_EQ(caption, QStringLiteral("Contribution Value"));
        EXPECT_EQ(text, c.Text);
    }
}

TEST_F(QuickChangeAccountToolsTest, ARothSideHasBarsOfItsOwnUnderThePlansLimit)
{
    PrivateCoupleWith401kPlans();
    TDCAccount* dc = Calcs().Client().DCAct();
    dc->SetAllowRothAct(true);
    if (!dc->RothAct().Active())
        GTEST_SKIP() << "the library's 401(k) offers no Roth account";
    TDCRothAccount& roth = dc->RothAct();
    roth.SetContribMethod(radmPercentOfPay);
    roth.SetPayoutMethod(rpmAsNeeded);
    roth.SetPayoutROR(0);
    TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    ASSERT_TRUE(tool.RothShown());
    EXPECT_EQ(tool.CashActGroup()->title(), QStringLiteral("Pre-Tax Account"));
    EXPECT_FALSE(tool.CashActGroup()->isFlat());
    EXPECT_EQ(tool.RothGroup()->title(), QStringLiteral("Roth Account"));
    // The Roth side shares the pre-tax side's limit of 32,500 on 108,000 of pay.
    EXPECT_EQ(tool.RothBar(qcsadtContrib)->maximum(), 301);
    QSlider* rate = tool.RothBar(qcsadtRetireROR);
    ASSERT_TRUE(tool.BarShown(rate));
    rate->setValue(35);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdDCPayoutROR});
    EXPECT_DOUBLE_EQ(roth.PayoutROR(), 3.5);
    EXPECT_DOUBLE_EQ(dc->Payout().PayoutROR(), 0.0);
    QString caption, text;
    rate->setSliderPosition(42);
    ASSERT_TRUE(tool.PositionHint(rate, caption, text));
    EXPECT_EQ(text, QStringLiteral("Rate of Return: 4.2%"));
}


TEST_F(QuickChangeAccountToolsTest, ThePlanToolFollowsAnotherPlanChosenForThePerson)
{
    H = MakeSingleTeacher();
    TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
    Watch(tool);
    tool.Init();
    tool.UpdateControls();
    ASSERT_TRUE(tool.DBOptionShown());
    tool.AnnuityRateBar()->setValue(20);
    // The teacher moves to a 401(k): the bar moved belonged to the plan that went.
    Calcs().Client().SetPlanID(Sample401kPlanID);
    tool.ApplyChanges();
    EXPECT_TRUE(Fired.empty());
    tool.UpdateControls();
    EXPECT_FALSE(tool.DBOptionShown());
    EXPECT_TRUE(tool.BarShown(tool.AccumRORBar()));
    tool.AccumRORBar()->setValue(65);
    tool.ApplyChanges();
    ASSERT_EQ(Fired.size(), 1u);
    EXPECT_EQ(Fired[0].first, TGapQuickChangeDataSet{gqcdDCAccumROR});
    EXPECT_DOUBLE_EQ(Calcs().Client().DCAct()->AccumROR(), 6.5);
}

TEST_F(QuickChangeAccountToolsTest, AGlidePathTakesTheRatesItGovernsOffThePlanTool)
{
    struct Case
    {
        const char* Name;
        bool Master, OwnPath, RetireRate;
        bool Accum, PayoutROR;
    };
    const Case cases[] = {
        {"no glide path", false, false, false, true, true},
        {"the master's, before retirement only", true, false, false, false, true},
        {"the master's, after retirement too", true, false, true, false, false},
        {"the 401(k)'s own, after retirement too", false, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PrivateCoupleWith401kPlans();
        TRetireCalcSettings& s = Calcs().Settings();
        TGlidePath& path = Calcs().GlidePaths().Add(77, QStringLiteral("Balanced"), nullptr);
        path.SetIncludesRetireROR(c.RetireRate);
        s.SetGlidePathsAllowed(c.Master || c.OwnPath);
        s.SetUsesMasterGlidePath(c.Master);
        s.SetMasterGlidePathID(77);
        TDCAccount* dc = Calcs().Client().DCAct();
        dc->SetUseGlidePath(c.OwnPath);
        dc->SetGlidePathID(77);
        TframeGAQuickChangeClientRetireAct tool(nullptr, nullptr, Calcs());
        tool.Init();
        tool.UpdateControls();
        EXPECT_EQ(tool.BarShown(tool.AccumRORBar()), c.Accum);
        EXPECT_EQ(tool.BarShown(tool.PayoutRORBar()), c.PayoutROR);
    }
    // A federal plan's TSP follows the master glide path only.
    H = MakeFederalCouple();
    TGlidePath& path = Calcs().GlidePaths().Add(78, QStringLiteral("Growth"), nullptr);
    path.SetIncludesRetireROR(true);
    Calcs().Settings().SetGlidePathsAllowed(true);
    Calcs().Settings().SetUsesMasterGlidePath(true);
    Calcs().Settings().SetMasterGlidePathID(78);
    TframeGAQuickChangeClientRetireAct tsp(nullptr, nullptr, Calcs());
    tsp.Init();
    tsp.UpdateControls();
    EXPECT_FALSE(tsp.BarShown(tsp.AccumRORBar()));
    EXPECT_FALSE(tsp.BarShown(tsp.PayoutRORBar()));
}

// The tools on their own, for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(QuickChangeAccountToolsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    PrivateCoupleWith401kPlans();
    TDCAccount* dc = Calcs().Client().DCAct();
    dc->SetAllowRothAct(true);
    dc->RothAct().SetPayoutMethod(rpmPercentOfAct);
    TframeGAQuickChangeClientRetireAct plan(nullptr, nullptr, Calcs());
    TframeGAQuickChangeSavingsAct savings(nullptr, nullptr, Calcs());
    for (TframeGAQuickChangeBase* t : std::initializer_list<TframeGAQuickChangeBase*>{&plan, &savings}) {
        t->Init();
        t->UpdateControls();
        t->resize(1200, t->HeightNeeded());
        t->show();
        QApplication::processEvents();
        EXPECT_TRUE(t->grab().save(dir + QStringLiteral("/%1.png").arg(QLatin1String(t->metaObject()->className()))));
    }
}
