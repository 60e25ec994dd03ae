// Contribution strategies on the projection's sample households: which
// accounts are offered, strategies applied to copies that share nothing with
// the live analysis, stored only where they differ, adopted and removed; the
// comparison rows and their report records.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/contrib/ContribStrategies.h"
#include "gap/savings/contrib/DCContribAnalysisCalcs.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/plans/definitions/DCPlan.h"

#include <gtest/gtest.h>

namespace {

QStringList Names(const TRetireAccounts& aActs)
{
    QStringList list;
    for (TRetireAccount* a : aActs)
        list << a->UniqueName();
    return list;
}

// The private couple with the client working five more years (to December
// 2031, living to 90) on 9,000 a month, 12 paychecks, nothing growing: the client's IRA
// takes 6 % of pay, 540.00 a paycheck.
class ContribStrategiesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakePrivateCouple();
        Calcs().Client().SetRetireAgeInt(70);
        Calcs().Client().SetRetireLifeExpectAgeData(90);
        H->ClientIRA->SetDepType(radmPercentOfPay);
        H->ClientIRA->SetDepPercent(6);
        Strategies = std::make_unique<TContribStrategies>(Calcs(), Ini);
        Strategies->CopyAnalyses();
        Strategies->SetSelectedAccount(H->ClientIRA->UniqueName());
    }
    TRetireCalcs& Calcs() { return *H->Calcs; }
    TSavingsAct* IRA(int aStrategy) { return dynamic_cast<TSavingsAct*>(Strategies->Selected(aStrategy)); }
    QString Section(int aStrategy) const
    {
        return TContribStrategies::StrategySectionName(H->ClientIRA->UniqueName(), aStrategy);
    }
    TCashActContribValues Current() { return GetCashActContribValues(*H->ClientIRA); }

    std::unique_ptr<TSampleHousehold> H;
    TMemIniFile Ini;
    std::unique_ptr<TContribStrategies> Strategies;
};

} // namespace

TEST_F(ContribStrategiesTest, OffersCashAccountsButNeverTheTSPOrAnEmployerCashBalance)
{
    TRetireAccounts acts;
    GetContribActs(Calcs(), acts);
    const QStringList offered = Names(acts);
    EXPECT_TRUE(offered.contains(H->ClientIRA->UniqueName()));
    EXPECT_TRUE(offered.contains(H->SpouseIRA->UniqueName()));

    // A savings account of the employer cash-balance fund type is not offered.
    TBaseRetireFundTypeClass cashBalance = nullptr;
    for (int id = 0; id < 200 && !cashBalance; ++id)
        if (TBaseRetireFundTypeClass f = RetireFundTypeClasses().GetByID(id); f && f->FundType() == dcftCashBalanceER)
            cashBalance = f;
    if (cashBalance) {
        H->SpouseIRA->ContribInfo().SetFundClass(cashBalance);
        GetContribActs(Calcs(), acts);
        EXPECT_FALSE(Names(acts).contains(H->SpouseIRA->UniqueName()));
    }

    // The federal couple's only cash account is its TSP.
    auto federal = MakeFederalCouple();
    GetContribActs(*federal->Calcs, acts);
    EXPECT_TRUE(acts.IsEmpty()) << Names(acts).join(',').toStdString();
}

TEST_F(ContribStrategiesTest, NothingStoredGivesOneAlternativeEqualToTheCurrent)
{
    EXPECT_EQ(Strategies->GetMaxScenario(H->ClientIRA->UniqueName()), 1);
    EXPECT_EQ(Strategies->GetMaxScenario(H->ClientIRA->UniqueName(), true), 0);
    Strategies->LoadStrategies();
    EXPECT_NE(IRA(1), H->ClientIRA);
    EXPECT_DOUBLE_EQ(IRA(1)->ContribPercent(), 6);
    EXPECT_EQ(IRA(1)->RetireBalance(), H->ClientIRA->RetireBalance());
    EXPECT_EQ(Ini.SectionCount(), 0);
    const TContribCompareValues a = Strategies->CompareValues(0, 0);
    const TContribCompareValues b = Strategies->CompareValues(1, 0);
    EXPECT_EQ(a.AddMonthlySavings, b.AddMonthlySavings);
    EXPECT_DOUBLE_EQ(a.PercentFunded, b.PercentFunded);
    EXPECT_EQ(a.AllBalancesAtLifeExpect, b.AllBalancesAtLifeExpect);
    EXPECT_EQ(a.BalanceAtLifeExpect, b.BalanceAtLifeExpect);
    EXPECT_EQ(b.ChangeInRetireBalance, Currency());
    // Saving a strategy equal to the current one stores an empty section.
    Strategies->SaveStrategy(1);
    EXPECT_EQ(Ini.KeyCount(Section(1)), 0);
    EXPECT_EQ(Ini.ReadString(ContribCompareSection, QStringLiteral("ActiveAct"), {}), H->ClientIRA->UniqueName());
}

TEST_F(ContribStrategiesTest, OnlyDifferencesAreStoredAndReadBack)
{
    struct
    {
        double Delay;
        bool Written;
    } cases[] = {{0.004, false}, {0.02, true}};
    for (const auto& c : cases) {
        TCashActContribValues v = Current();
        v.DelayYears = c.Delay;
        Strategies->SetStrategyValues(1, v);
        EXPECT_EQ(Ini.ValueExists(Section(1), QStringLiteral("DelayYears")), c.Written) << c.Delay;
        EXPECT_EQ(Ini.KeyCount(Section(1)), c.Written ? 1 : 0);
    }
    TCashActContribValues v = Current();
    v.ContribMethod = radmDollar;
    v.ContribDollar = Currency(250.5);
    Strategies->SetStrategyValues(1, v);
    EXPECT_EQ(Ini.ReadInteger(Section(1), QStringLiteral("ContribMethod"), -1), 1);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat(Section(1), QStringLiteral("ContributionDollar"), 0), 250.5);
    // The live analysis is untouched.
    EXPECT_EQ(H->ClientIRA->ContribMethod(), radmPercentOfPay);

    // A fresh page on the same settings text reads it back; bad enumerations read as 0.
    Ini.WriteInteger(Section(1), QStringLiteral("IncLimitMethod"), 7);
    TContribStrategies again(Calcs(), Ini);
    again.CopyAnalyses();
    again.SetSelectedAccount(H->ClientIRA->UniqueName());
    again.LoadStrategies();
    auto* ira = dynamic_cast<TSavingsAct*>(again.Selected(1));
    ASSERT_NE(ira, nullptr);
    EXPECT_EQ(ira->ContribMethod(), radmDollar);
    EXPECT_EQ(ira->ContribDollar(), Currency(250.5));
    EXPECT_EQ(ira->IncInfo().IncLimitMethod(), saditYears);
}

TEST_F(ContribStrategiesTest, ADelayKeepsTodaysContributionUntilItsOneChange)
{
    TCashActContribValues v = Current();
    v.DelayYears = 2;
    v.ContribPercent = 10;
    Strategies->SetStrategyValues(1, v);
    TSavingsAct* ira = IRA(1);
    ASSERT_EQ(ira->CustomContribChanges().Events().Count(), 1);
    const TContribChangeEvent& event = ira->CustomContribChanges().Events().Items(0);
    EXPECT_DOUBLE_EQ(event.Years(), 2);
    EXPECT_DOUBLE_EQ(event.PercentContrib(), 10);
    EXPECT_EQ(ira->IncInfo().Method(), sadimCustomize);
    EXPECT_DOUBLE_EQ(ira->ContribPercent(), 6);
    // Read back the way it was written: the change in two years.
    const TCashActContribValues back = GetCashActContribValues(*ira);
    EXPECT_DOUBLE_EQ(back.DelayYears, 2);
    EXPECT_DOUBLE_EQ(back.ContribPercent, 10);
}

TEST_F(ContribStrategiesTest, AdoptingAndRemovingStrategies)
{
    Strategies->SetAltCount(2);
    const auto set = [this](int aStrategy, double aPercent) {
        TCashActContribValues v = Current();
        v.ContribPercent = aPercent;
        v.HasMaxContrib = aStrategy == 2;
        v.MaxContrib = aStrategy == 2 ? 12 : 0;
        Strategies->SetStrategyValues(aStrategy, v);
    };
    set(1, 8);
    set(2, 10);

    // Removing the second of three keeps the third's values, its cap included.
    Strategies->RemoveStrategy(1);
    EXPECT_EQ(Strategies->AltCount(), 1);
    EXPECT_DOUBLE_EQ(IRA(1)->ContribPercent(), 10);
    EXPECT_TRUE(IRA(1)->IncInfo().HasMaxContrib());
    EXPECT_DOUBLE_EQ(Ini.ReadFloat(Section(1), QStringLiteral("ContributionPercent"), 0), 10);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat(Section(1), QStringLiteral("MaxContrib"), 0), 12);
    EXPECT_FALSE(Ini.SectionExists(Section(2)));
    EXPECT_EQ(Ini.ReadInteger(TContribStrategies::AccountSection(H->ClientIRA->UniqueName()),
                              QStringLiteral("MaxScenario"), -1), 1);

    // Adopting the third makes it current and removes it.
    Strategies->SetAltCount(2);
    set(2, 7);
    QStringList told;
    Strategies->OnAdopted = [&told](const QString& aName) { told << aName; };
    Strategies->AdoptStrategy(2);
    EXPECT_DOUBLE_EQ(H->ClientIRA->ContribPercent(), 7);
    EXPECT_EQ(told, QStringList{H->ClientIRA->UniqueName()});
    EXPECT_EQ(Strategies->AltCount(), 1);
    // Adopting the second leaves it in place.
    Strategies->AdoptStrategy(1);
    EXPECT_DOUBLE_EQ(H->ClientIRA->ContribPercent(), 10);
    EXPECT_EQ(Strategies->AltCount(), 1);
}

TEST_F(ContribStrategiesTest, ARothShareLivesInTheOwningDCSection)
{
    TDCAccount* dc = H->Client401k;
    ASSERT_NE(dc, nullptr);
    dc->SetAllowRothAct(true);
    if (!dc->DCPlan() || !dc->DCPlan()->HasRothAct() || !dc->RothAct().Active())
        GTEST_SKIP() << "the sample 401(k) has no Roth account";
    Strategies->CopyAnalyses();
    TDCRothAccount& roth = dc->RothAct();
    Strategies->SetSelectedAccount(roth.UniqueName());
    TCashActContribValues v = GetCashActContribValues(roth);
    ASSERT_TRUE(v.PlanHasRoth);
    v.PreTaxPercentOfMax = 40;
    Strategies->SetStrategyValues(1, v);
    const QString dcSection = TContribStrategies::StrategySectionName(dc->UniqueName(), 1);
    EXPECT_DOUBLE_EQ(Ini.ReadFloat(dcSection, QStringLiteral("MaxContribPercent"), 0), 40);
    EXPECT_FALSE(Ini.ValueExists(TContribStrategies::StrategySectionName(roth.UniqueName(), 1),
                                 QStringLiteral("MaxContribPercent")));
    // Back to the current share: the key goes.
    v.PreTaxPercentOfMax = dc->PreTaxPercentOfMax();
    Strategies->SetStrategyValues(1, v);
    EXPECT_FALSE(Ini.ValueExists(dcSection, QStringLiteral("MaxContribPercent")));
}

// A flat 6 % of 9,000 a month, nothing growing: 540.00 for every paycheck from
// the one at the end of this month (today is 15 December 2026) to the last at
// retirement, 31 December 2031: 61 paychecks, 32,940.00 on top of the 30,000.00
// held. No contribution leaves the balance where it is.
TEST_F(ContribStrategiesTest, TheSevenValuesOfAFlatSixPercentByHand)
{
    TCashActContribValues none = Current();
    none.ContribPercent = 0;
    Strategies->SetStrategyValues(1, none);
    const TContribCompareValues current = Strategies->CompareValues(0, 0);
    const TContribCompareValues alt = Strategies->CompareValues(1, 0);

    const TPreRetireBalances& rows = H->ClientIRA->PreRetireValues().ItemizedValues();
    int deposits = 0;
    for (int i = 0; i < rows.Count(); ++i)
        deposits += rows.Items(i).EEContrib > Currency();
    EXPECT_EQ(deposits, 61);
    EXPECT_EQ(current.RetireBalance, Currency(30000 + 61 * 540.0));
    EXPECT_EQ(alt.RetireBalance, Currency(30000));
    EXPECT_EQ(alt.ChangeInRetireBalance, Currency(-61 * 540.0));
    EXPECT_EQ(current.ChangeInRetireBalance, Currency());
    EXPECT_EQ(current.Description, QStringLiteral("Contributes 6% of gross pay."));
    EXPECT_EQ(alt.Description, QStringLiteral("No contributions are made."));
    // The other values are the engine's own for each analysis, the savings before
    // the couple's 20 % flat tax (the untaxed figure is never worked out under a tax).
    for (int s = 0; s <= 1; ++s) {
        TRetireSavingValues& values = Strategies->Analysis(s).RetireValues();
        const TContribCompareValues& v = s == 0 ? current : alt;
        EXPECT_EQ(v.AddMonthlySavings, values.CalcMonthlySavingsNeeded(0, rtsmPreTaxMoney, 0, -1));
        EXPECT_EQ(v.AllBalancesAtLifeExpect, values.BalanceAtEnd());
    }
    // Less saved: more needed, less funded, less left.
    EXPECT_GT(alt.AddMonthlySavings, current.AddMonthlySavings);
    EXPECT_LE(alt.PercentFunded, current.PercentFunded);
    EXPECT_LE(alt.AllBalancesAtLifeExpect, current.AllBalancesAtLifeExpect);
}

// A strategy whose account has fewer rows than the current one is compared
// without a range error: its missing rows read 0.
TEST_F(ContribStrategiesTest, ACopyWithFewerRowsIsComparedWithoutARangeError)
{
    auto early = MakePrivateCouple(); // the client retires this month
    early->ClientIRA->SetDepType(radmPercentOfPay);
    early->ClientIRA->SetDepPercent(6);
    H->ClientIRA->RetireBalance();
    early->ClientIRA->RetireBalance();
    const int longRows = H->ClientIRA->PreRetireValues().AnnualValues().Count();
    const int shortRows = early->ClientIRA->PreRetireValues().AnnualValues().Count();
    ASSERT_GT(longRows, shortRows);
    TCompareRetireActContb c(H->ClientIRA->UniqueName());
    ASSERT_NO_THROW(c.AddContrib(ccdvAnnual, *H->ClientIRA, early->ClientIRA, nullptr, "a", "b", "c"));
    ASSERT_EQ(c.RowCount(), longRows);
    EXPECT_TRUE(c.FShow2nd);
    EXPECT_FALSE(c.FShow3rd);
    EXPECT_EQ(c.FYears.FContribDescrip3, QString());
    EXPECT_DOUBLE_EQ(c.FYears.Rows.back().FBalance2, 0);
    EXPECT_DOUBLE_EQ(c.FYears.Rows.back().FBalance1, (30000 + 61 * 540.0));
}

TEST(ContribReportDataTest, RecordsOverTwoAccounts)
{
    // 10 rows of 5 columns (one alternative) and 12 rows of 7 (two).
    TdmDCContribAnalysisCalcs dm;
    TCompareRetireActContb& a = dm.Acts().Add(QStringLiteral("A"));
    a.FShow2nd = true;
    for (int i = 0; i < 10; ++i)
        a.FYears.Rows.emplace_back(1000.0 * i, 100, SampleDate(2027 + i, 12, 31));
    TCompareRetireActContb& b = dm.Acts().Add(QStringLiteral("B"));
    b.FShow2nd = b.FShow3rd = true;
    for (int i = 0; i < 12; ++i) {
        TActCompareYear& y = b.FYears.Rows.emplace_back(2000.0 * i, 200, SampleDate(2027 + i, 12, 31));
        y.AssignAct2(3000.0 * i, 300);
        y.AssignAct3(4000.0 * i, 400);
    }
    dm.PreparePrint();
    const TGapPipelineList& p = dm.Pipelines();
    EXPECT_EQ(p.Find(QStringLiteral("plContribAnalysisActRecords"))->RecordCount(), 22);
    const TDataPipeline* cells = p.Find(QStringLiteral("plContribAnalysisActRecClms"));
    EXPECT_EQ(cells->RecordCount(), 134);
    // The second account's first row starts at cell 50.
    EXPECT_EQ(cells->Value(50, QStringLiteral("ActRec_ID")).toInt(), 10);
    EXPECT_TRUE(cells->Value(50, QStringLiteral("LineLeft")).toBool());
    EXPECT_EQ(cells->Value(51, QStringLiteral("Value")).toString(), QStringLiteral("200"));
    EXPECT_EQ(cells->Value(53, QStringLiteral("Value")).toString(), QStringLiteral("300"));
    EXPECT_EQ(cells->Value(55, QStringLiteral("Value")).toString(), QStringLiteral("400"));
    EXPECT_EQ(cells->Value(50 + 7 + 6, QStringLiteral("Value")).toString(), QStringLiteral("4,000"));
    EXPECT_TRUE(cells->Value(49, QStringLiteral("IsLastLine")).toBool());
    EXPECT_FALSE(cells->Value(50, QStringLiteral("IsLastLine")).toBool());
    EXPECT_TRUE(cells->Value(134, QStringLiteral("Value")).isNull());

    const TDataPipeline* bands = p.Find(QStringLiteral("plContribAnalysisActsBandHeaders"));
    ASSERT_EQ(bands->RecordCount(), 3 + 4);
    EXPECT_EQ(bands->Value(4, QStringLiteral("Caption")).toString(), QStringLiteral("Current Strategy"));
    EXPECT_EQ(bands->Value(6, QStringLiteral("Caption")).toString(), QStringLiteral("Third Strategy"));
    EXPECT_EQ(bands->Value(3, QStringLiteral("ColumnCount")).toInt(), 1);
    EXPECT_EQ(bands->Value(6, QStringLiteral("Act_ID")).toInt(), 1);
    // A band past the captions answers Null.
    EXPECT_TRUE(bands->Value(7, QStringLiteral("Caption")).isNull());
    const TDataPipeline* descr = p.Find(QStringLiteral("plContribAnalysisDescriptionBandHeaders"));
    EXPECT_TRUE(descr->Value(3, QStringLiteral("LeftLine")).toBool());
    EXPECT_FALSE(descr->Value(4, QStringLiteral("LeftLine")).toBool());
    const TDataPipeline* columns = p.Find(QStringLiteral("plContribAnalysisActsClmHeader"));
    EXPECT_EQ(columns->RecordCount(), 12);
    EXPECT_EQ(columns->Value(5, QStringLiteral("Caption")).toString(), QStringLiteral("Date"));
    EXPECT_FALSE(columns->Value(5, QStringLiteral("HeavyLeftLine")).toBool());
    EXPECT_TRUE(columns->Value(6, QStringLiteral("HeavyLeftLine")).toBool());

    // The older pipelines read the first account only, and answer empty past its rows.
    const TDataPipeline* years = p.Find(QStringLiteral("plContribCompareYears"));
    EXPECT_EQ(years->RecordCount(), 22);
    EXPECT_DOUBLE_EQ(years->Value(9, QStringLiteral("CurrBalance")).toDouble(), 9000);
    EXPECT_TRUE(years->Value(10, QStringLiteral("CurrBalance")).isNull());
    EXPECT_TRUE(years->Value(21, QStringLiteral("ActName")).isNull());
}

TEST(ContribReportDataTest, NoAlternativeGivesThreeColumnsAndTwoBands)
{
    TdmDCContribAnalysisCalcs dm;
    TCompareRetireActContb& a = dm.Acts().Add(QStringLiteral("A"));
    a.FYears.Rows.emplace_back(10, 1, SampleDate(2027, 12, 31));
    dm.PreparePrint();
    EXPECT_EQ(dm.BandHeaders(), (QStringList{QString(), QStringLiteral("Current Strategy")}));
    const TDataPipeline* columns = dm.Pipelines().Find(QStringLiteral("plContribAnalysisActsClmHeader"));
    ASSERT_EQ(columns->RecordCount(), 3);
    EXPECT_EQ(columns->Value(2, QStringLiteral("Caption")).toString(), QStringLiteral("Balance"));
    EXPECT_EQ(dm.Pipelines().Find(QStringLiteral("plContribAnalysisActs"))->Value(0, QStringLiteral("ColumnCount")).toInt(), 3);
}

// The teacher's copy takes its DB plan with the options of the plan it holds.
TEST(ContribCopiesTest, ACopyOfAnAnalysisWithADBPlanHasItsOwnOptions)
{
    auto h = MakeSingleTeacher();
    ASSERT_NE(h->TeacherDB, nullptr);
    TMemIniFile ini;
    TContribStrategies strategies(*h->Calcs, ini);
    ASSERT_NO_THROW(strategies.CopyAnalyses());
    TDBAccount* copy = strategies.Analysis(1).Client().DBAct();
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, h->TeacherDB);
    EXPECT_EQ(copy->Options().Count(), h->TeacherDB->Options().Count());
    TDCAccount* dc = dynamic_cast<TDCAccount*>(strategies.FindAccount(1, h->Teacher403b->UniqueName()));
    EXPECT_EQ(strategies.Analysis(1).Client().Accounts().Count(), h->Calcs->Client().Accounts().Count());
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->ActBalance(), Currency(60000));
    EXPECT_EQ(dc->GetRetireActBalance(), Currency(60000));
    EXPECT_EQ(dc->GetPayoutMethod(), h->Teacher403b->GetPayoutMethod());
    EXPECT_EQ(strategies.Analysis(1).RetireValues().SavingsNeededPreTax(), h->Calcs->RetireValues().SavingsNeededPreTax());
}
