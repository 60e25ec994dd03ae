#include "engine/distribution/RetireActDistMgr.h"

#include "../../model/accountbase/AccountBaseFixtures.h"
#include "model/accountbase/RetireActDistOptions.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/retirement/RetireTaxBrackets.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// An account with the distribution options the test gives it.
class TDistTestAccount : public TTestAccount, public IRetireActDistOptions
{
public:
    TDistTestAccount(TRetireActMgr* aMgr, int aID, TRetireAccountType aType, QString aClass = QStringLiteral("TSavingsAct"))
        : TTestAccount(aMgr, nullptr), FClass(std::move(aClass))
    {
        SetActID(aID);
        Type = aType;
    }
    QString GetClassName() const override { return FClass; }
    void SetClass(QString aClass) { FClass = std::move(aClass); }
    Currency GetRetireActBalance() override
    {
        ++BalanceReads;
        return Balance;
    }
    bool GetHasRetireROR() const override { return HasROR; }
    double GetRetireROR() const override { return ROR; }
    TRetireAccount* GetAccount() override { return this; }
    TRetirePayoutMethod GetPayoutMethod() const override { return Payout; }
    bool GetHasPayoutMethod() const override { return HasPayout; }
    int GetActID() const override { return ActID(); }
    TRetireSavingsTaxBasis GetTaxBasis() const override { return Basis; }
    bool IsIncomeAllocAccount() const override { return Bucket; }
    void SetDistStart(TDateTime aDate) { SetCalculated(aDate, aDate); }

    Currency Balance;
    bool HasROR = true;
    double ROR = 5;
    TRetirePayoutMethod Payout = rpmInterest;
    bool HasPayout = true;
    TRetireSavingsTaxBasis Basis = rstbFullyTaxable;
    bool Bucket = false;
    int BalanceReads = 0;

private:
    QString FClass;
};

class RetireActDistMgrTest : public ::testing::Test
{
protected:
    TRetireActMgr Mgr;
    TRetireActDistMgr Dist;
    TRetireAccounts List;
    std::vector<std::unique_ptr<TDistTestAccount>> Owned;
    int Changes = 0;

    void SetUp() override { Dist.OnChanged = [this](TRetireActDistMgr*) { ++Changes; }; }

    TDistTestAccount& Add(TRetireAccountType aType = ratSavings, QString aClass = QStringLiteral("TSavingsAct"))
    {
        Owned.push_back(std::make_unique<TDistTestAccount>(&Mgr, static_cast<int>(Owned.size()) + 1, aType, aClass));
        List.Add(Owned.back().get());
        return *Owned.back();
    }
    QStringList Order() const
    {
        QStringList names;
        for (TRetireAccount* a : List)
            names << a->InternalName();
        return names;
    }
    static QString Name(const TRetireAccount& aAct) { return aAct.InternalName(); }
};

} // namespace

// ---- the set-up lists

TEST(RetireActDistSetup, DefaultOrdersAndCompletion)
{
    TTaxWiseDistPriorities above;
    RetireActDistSetup::AssignDefaultItems(above, twdpmAboveValue);
    EXPECT_EQ(above.CommaText(), QStringLiteral("rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable,rtwdpFullyTaxable"));
    TTaxWiseDistPriorities ignore;
    RetireActDistSetup::AssignDefaultItems(ignore, twdpmIgnoreBrackets);
    EXPECT_EQ(ignore.CommaText(), QStringLiteral("rtwdpFullyTaxable,rtwdpPartiallyTaxable,rtwdpCapGains,rtwdpNonTaxable"));

    TTaxWiseDistPriorities one;
    one.Add(rtwdpCapGains);
    TTaxWiseDistPriorities copy;
    RetireActDistSetup::Assign(copy, one, true);
    EXPECT_EQ(copy.CommaText(), QStringLiteral("rtwdpCapGains,rtwdpFullyTaxable,rtwdpNonTaxable,rtwdpPartiallyTaxable"));
    RetireActDistSetup::Assign(copy, one, false);
    EXPECT_EQ(copy.CommaText(), QStringLiteral("rtwdpCapGains"));
    EXPECT_EQ(TTaxWiseDistPriorities().CommaText(), QString());

    TTaxNeutralDistPriroties neutral;
    neutral.Add(rtndpSideFund);
    neutral.Add(rtndpSideFund);
    EXPECT_EQ(neutral.Count(), 1);

    TTaxNeutralDistSetup setup;
    EXPECT_EQ(setup.Priorities().Count(), 0);
    EXPECT_EQ(setup.PayoutMethodPriority().CommaText(),
              QStringLiteral("rpmInterest,rpmAsNeeded,rpmAmortizeNoInflation,rpmAmortizeWithInflation,rpmPercentOfAct,"
                             "rpmOnlyRMD,rpmDollarFlat,rpmDollarCOLA"));
    TTaxWiseActTypeDistSetup typeSetup;
    for (int m = 0; m < 3; ++m) {
        const auto method = static_cast<TTaxWiseDistPrioirtyMethod>(m);
        EXPECT_EQ(typeSetup.GetAllowDist(method).Count(), 4);
        EXPECT_EQ(typeSetup.GetPriority(method), typeSetup.GetAllowDist(method));
    }
    EXPECT_EQ(RetireTaxNeutralDistPriorityText[rtndpDBCashAct], QStringLiteral("DB Cash Account"));
}

TEST_F(RetireActDistMgrTest, DefaultsComeFromTheAdvisersSetUp)
{
    TRetireActDistPriority defaults;
    defaults.FTaxWise.FActTypeConfig.GetPriority(twdpmAboveValue).Clear();
    defaults.FTaxWise.FActTypeConfig.GetPriority(twdpmAboveValue).Add(rtwdpCapGains);
    defaults.FTaxWise.FActTypeConfig.GetAllowDist(twdpmAboveValue).Clear();
    Dist.AssignDefaultsDist(defaults);
    EXPECT_EQ(Dist.TaxNeutral().DefaultDist().Priorities().Count(), 3);
    EXPECT_EQ(Dist.TaxWise().ActType().DefaultDist().GetPriority(twdpmAboveValue).Count(), 4);
    EXPECT_EQ(Dist.TaxWise().ActType().DefaultDist().GetAllowDist(twdpmAboveValue).Count(), 0);
    EXPECT_EQ(Changes, 0);
}

TEST_F(RetireActDistMgrTest, TheGapAnalysisSettingsGiveTheDefaults)
{
    TPensionConfig config;
    TMemIniFile empty;
    config.LoadSettings(empty);
    config.ActDist().FTaxNeutral.FPriorities.Clear();
    config.ActDist().FTaxNeutral.FPriorities.Add(rtndpHigherRetireBalance);
    Dist.AssignDefaultsDist(config.ActDist());
    TDistTestAccount& small = Add();
    small.Balance = C(10);
    TDistTestAccount& large = Add();
    large.Balance = C(20);
    Dist.TaxNeutral().SortRetireActs(List);
    EXPECT_EQ(Order(), (QStringList{Name(large), Name(small)}));
    EXPECT_EQ(Dist.TaxWise().ActType().DefaultDist().GetPriority(twdpmAboveValue).Count(), 4);
}

// ---- the default comparison

TEST_F(RetireActDistMgrTest, WithoutCriteriaTheSideFundComesFirstThenNamesThenPaycheckKind)
{
    TDistTestAccount& b = Add(ratSavings, QStringLiteral("B"));
    TDistTestAccount& side = Add(ratSideFund, QStringLiteral("TRetireSideFundAct"));
    TDistTestAccount& a1 = Add(ratSavings, QStringLiteral("A"));
    TDistTestAccount& a2 = Add(ratSavings, QStringLiteral("A"));
    a1.SetActID(5);
    a2.SetActID(5);
    a1.SetPaycheckActType(2);
    a2.SetPaycheckActType(1);
    Dist.TaxNeutral().SortRetireActs(List);
    EXPECT_EQ(List[0], &side);
    EXPECT_EQ(List[1], &a2);
    EXPECT_EQ(List[2], &a1);
    EXPECT_EQ(List[3], &b);
}

TEST_F(RetireActDistMgrTest, CriteriaOrderTheAccounts)
{
    TDistTestAccount& low = Add();
    low.ROR = 3;
    low.Balance = C(900);
    TDistTestAccount& high = Add();
    high.ROR = 7;
    high.Balance = C(100);
    TDistTestAccount& none = Add();
    none.HasROR = false;
    none.Balance = C(500);
    TDistTestAccount& annuity = Add(ratIncomeAnnuity, QStringLiteral("TRetireAnnuityIncomeAct"));
    annuity.HasROR = false;
    annuity.Balance = C(50);

    TTaxNeutralDistPriroties& c = Dist.TaxNeutral().DefaultDist().Priorities();
    c.Add(rtndpLowerRetireROR);
    Dist.TaxNeutral().SortRetireActs(List);
    // Accounts without a rate follow; between them the later criteria and the names decide.
    EXPECT_EQ(Order(), (QStringList{Name(low), Name(high), Name(annuity), Name(none)}));

    c.Clear();
    c.Add(rtndpHigherRetireROR);
    c.Add(rtndpLowerRetireBalance);
    Dist.TaxNeutral().SortRetireActs(List);
    EXPECT_EQ(Order(), (QStringList{Name(high), Name(low), Name(annuity), Name(none)}));

    c.Clear();
    c.Add(rtndpIncomeAnnuity);
    c.Add(rtndpHigherRetireBalance);
    Dist.TaxNeutral().SortRetireActs(List);
    EXPECT_EQ(Order(), (QStringList{Name(annuity), Name(low), Name(none), Name(high)}));
}

TEST_F(RetireActDistMgrTest, PayoutMethodsByTheirOrderAMissingOneAfterTheFirst)
{
    TDistTestAccount& second = Add();
    second.Payout = rpmAsNeeded;
    TDistTestAccount& missing = Add();
    missing.Payout = rpmAnnuitize;
    TDistTestAccount& first = Add();
    first.Payout = rpmInterest;
    TDistTestAccount& without = Add();
    without.HasPayout = false;
    Dist.TaxNeutral().DefaultDist().Priorities().Add(rtndpPayoutMethod);
    Dist.TaxNeutral().SortRetireActs(List);
    EXPECT_EQ(Order(), (QStringList{Name(first), Name(missing), Name(second), Name(without)}));
}

TEST_F(RetireActDistMgrTest, TheComparisonIsATotalOrder)
{
    // Accounts that tie on some criteria and lack values on others.
    const TRetireAccountType types[] = {ratSavings, ratSideFund, ratIncomeAnnuity, ratRolloverTSP};
    for (int i = 0; i < 12; ++i) {
        TDistTestAccount& a = Add(types[i % 4], i % 5 == 0 ? QStringLiteral("TDBCashAccount") : QStringLiteral("X"));
        a.HasROR = i % 3 != 0;
        a.ROR = i % 2 ? 4 : 6;
        a.Balance = C((i % 4) * 100);
        a.HasPayout = i % 4 != 1;
        a.Payout = static_cast<TRetirePayoutMethod>(i % 11);
        a.SetPaycheckActType(static_cast<quint8>(i % 2));
    }
    const std::vector<std::vector<TRetireTaxNeutralDistPriority>> lists = {
        {},
        {rtndpSideFund, rtndpLowerRetireROR, rtndpLowerRetireBalance},
        {rtndpRetireActs, rtndpPayoutMethod, rtndpHigherRetireROR, rtndpDBCashAct, rtndpIncomeAnnuity},
        {rtndpHigherRetireBalance, rtndpSavingsActs, rtndpPayoutMethod},
    };
    for (const auto& criteria : lists) {
        TTaxNeutralDistSetup setup;
        for (auto c : criteria)
            setup.Priorities().Add(c);
        auto cmp = [&](TRetireAccount* x, TRetireAccount* y) { return TTaxNeutralCompareActs::CompareActSortOrder(setup, x, y); };
        for (TRetireAccount* x : List) {
            EXPECT_EQ(cmp(x, x), 0);
            for (TRetireAccount* y : List) {
                if (x != y) {
                    EXPECT_NE(cmp(x, y), 0);
                    EXPECT_EQ(cmp(x, y), -cmp(y, x));
                }
                for (TRetireAccount* z : List) {
                    if (cmp(x, y) < 0 && cmp(y, z) < 0) {
                        EXPECT_LT(cmp(x, z), 0);
                    }
                }
            }
        }
        // The order does not depend on where the accounts started.
        Dist.TaxNeutral().DefaultDist().Assign(setup);
        Dist.TaxNeutral().SortRetireActs(List);
        const QStringList sorted = Order();
        std::vector<TRetireAccount*> shuffled(List.begin(), List.end());
        std::reverse(shuffled.begin(), shuffled.end());
        TRetireAccounts other;
        for (TRetireAccount* a : shuffled)
            other.Add(a);
        Dist.TaxNeutral().SortRetireActs(other);
        QStringList again;
        for (TRetireAccount* a : other)
            again << a->InternalName();
        EXPECT_EQ(again, sorted);
    }
}

TEST_F(RetireActDistMgrTest, AccountsThatTieOnEverythingGoInTheOrderTheyWereMadeWhereverTheySitInMemory)
{
    // Two accounts of one plan and person: one class, id and name. Made in
    // both orders into two places, so that the first made sits once at the
    // lower address and once at the higher.
    for (int firstPlace : {0, 1}) {
        SCOPED_TRACE(firstPlace);
        TRetireActMgr mgr;
        std::array<std::optional<TDistTestAccount>, 2> places;
        TDistTestAccount& made1 = places[std::size_t(firstPlace)].emplace(&mgr, 426, ratPension, QStringLiteral("TDCAccount"));
        TDistTestAccount& made2 = places[std::size_t(1 - firstPlace)].emplace(&mgr, 426, ratPension, QStringLiteral("TDCAccount"));
        ASSERT_EQ(made1.InternalName(), made2.InternalName());
        for (bool madeFirstListedFirst : {true, false}) {
            TRetireAccounts list;
            list.Add(madeFirstListedFirst ? &made1 : &made2);
            list.Add(madeFirstListedFirst ? &made2 : &made1);
            Dist.TaxNeutral().SortRetireActs(list);
            EXPECT_EQ(list.Items(0), &made1) << madeFirstListedFirst;
            TTaxNeutralDistSetup setup;
            EXPECT_LT(TTaxNeutralCompareActs::CompareActSortOrder(setup, &made1, &made2), 0);
        }
    }
}

// ---- tax-neutral rows by year

TEST_F(RetireActDistMgrTest, ACustomOrderAppliesFromItsYearAndNewAccountsComeFirst)
{
    TDistTestAccount& a = Add();
    TDistTestAccount& b = Add();
    TDistTestAccount& c = Add();
    Dist.TaxNeutral().SetOrder(2030, {Name(c), Name(a)});
    EXPECT_EQ(Changes, 1);
    Dist.TaxNeutral().SortRetireActs(2029, List);
    EXPECT_EQ(Order(), (QStringList{Name(a), Name(b), Name(c)}));
    Dist.TaxNeutral().SortRetireActs(2031, List);
    EXPECT_EQ(Order(), (QStringList{Name(b), Name(c), Name(a)}));
    Dist.TaxNeutral().SetOrder(2031, {Name(a), Name(b), Name(c)});
    Dist.TaxNeutral().SortRetireActs(2031, List);
    EXPECT_EQ(Order(), (QStringList{Name(a), Name(b), Name(c)}));
    EXPECT_TRUE(Dist.TaxNeutral().GetHasPostRetirementSortOrder(2030));
    EXPECT_FALSE(Dist.TaxNeutral().GetHasPostRetirementSortOrder(2031));
}

TEST_F(RetireActDistMgrTest, BucketsComeFirstByTheirStart)
{
    TDistTestAccount& plain = Add();
    TDistTestAccount& late = Add();
    late.Bucket = true;
    late.SetDistStart(D(2032, 1, 31) + 0.5);
    TDistTestAccount& early = Add();
    early.Bucket = true;
    early.SetDistStart(D(2031, 1, 31));
    Dist.TaxNeutral().SetOrder(2000, {Name(plain), Name(late), Name(early)});
    Dist.TaxNeutral().SortRetireActs(2031, List);
    EXPECT_EQ(Order(), (QStringList{Name(early), Name(late), Name(plain)}));
}

// ---- tax-wise by account type

TEST_F(RetireActDistMgrTest, TaxWiseOrderByTaxationOnEitherSideOfTheThreshold)
{
    TDistTestAccount& full = Add();
    TDistTestAccount& free = Add();
    free.Basis = rstbNoTaxes;
    TDistTestAccount& gains = Add();
    gains.SetTaxModel(aitmCapitalGains);
    TDistTestAccount& part = Add();
    part.Basis = rstbAboveCostsAndDep;
    EXPECT_EQ(ActTaxWisePriority(&part), rtwdpPartiallyTaxable);

    TTaxWiseActTypeDistConfig& type = Dist.TaxWise().ActType();
    type.SetBracketThreshold(22);
    EXPECT_EQ(Changes, 1);
    type.SortRetireActs(2030, List, 22);
    EXPECT_EQ(Order(), (QStringList{Name(full), Name(part), Name(gains), Name(free)}));
    type.SortRetireActs(2030, List, 24);
    EXPECT_EQ(Order(), (QStringList{Name(free), Name(gains), Name(part), Name(full)}));

    EXPECT_TRUE(type.SetAllowDistForYearMethod(2025, twdpmAboveValue, false, rtwdpFullyTaxable));
    EXPECT_FALSE(type.GetAllowsDist(2030, &full, 24));
    EXPECT_TRUE(type.GetAllowsDist(2024, &full, 24));
    EXPECT_TRUE(type.GetAllowsDist(2030, &full, 22));
    // Asked again for a later year, the row in force changes; no row is added.
    EXPECT_TRUE(type.SetAllowDistForYearMethod(2028, twdpmAboveValue, true, rtwdpFullyTaxable));
    EXPECT_EQ(type.Years().Count(), 1);
    EXPECT_FALSE(type.SetAllowDistForYearMethod(2028, twdpmAboveValue, true, rtwdpFullyTaxable));
    EXPECT_TRUE(type.GetAllowsDist(2030, &full, 24));

    Dist.SetBracketSensative(false);
    type.SetAllowDistForYearMethod(2025, twdpmAboveValue, false, rtwdpNonTaxable);
    EXPECT_TRUE(type.GetAllowsDist(2030, &free, 35));
    type.SortRetireActs(2030, List, 35);
    EXPECT_EQ(Order(), (QStringList{Name(full), Name(part), Name(gains), Name(free)}));
}

// One edit after a sort the next sort may answer from what it kept: of the
// accounts or the list, of the analysis's orders, or the bracket asked.
struct TKeptSortEdit
{
    const char* What;
    std::function<void(std::vector<TDistTestAccount*>&, TRetireAccounts&)> Accounts;
    std::function<void(TRetireActDistMgr&)> Orders;
    double Bracket = 20;
};

TEST_F(RetireActDistMgrTest, ATaxWiseSortAgainAnswersEveryEditOfWhatItReadsAsAFreshSortDoes)
{
    // Criteria that read every value an account gives the order.
    const auto configure = [](TRetireActDistMgr& aDist) {
        TTaxNeutralDistPriroties& c = aDist.TaxNeutral().DefaultDist().Priorities();
        c.Clear();
        c.Add(rtndpRetireActs);
        c.Add(rtndpLowerRetireROR);
        c.Add(rtndpLowerRetireBalance);
        c.Add(rtndpPayoutMethod);
        aDist.TaxWise().ActType().SetBracketThreshold(22);
    };
    using TActs = std::vector<TDistTestAccount*>;
    const std::vector<TKeptSortEdit> edits = {
        {"a rate of return", [](TActs& a, TRetireAccounts&) { a[1]->ROR = 4; }, {}},
        {"a rate of return no longer given", [](TActs& a, TRetireAccounts&) { a[3]->HasROR = false; }, {}},
        {"a balance", [](TActs& a, TRetireAccounts&) { a[1]->Balance = C(50); }, {}},
        {"a payout method", [](TActs& a, TRetireAccounts&) { a[1]->Payout = rpmInterest; }, {}},
        {"a payout method no longer given", [](TActs& a, TRetireAccounts&) { a[0]->HasPayout = false; }, {}},
        {"a taxation", [](TActs& a, TRetireAccounts&) { a[0]->Basis = rstbAboveCost; }, {}},
        {"taxed as capital gains", [](TActs& a, TRetireAccounts&) { a[0]->SetTaxModel(aitmCapitalGains); }, {}},
        {"a class", [](TActs& a, TRetireAccounts&) { a[3]->SetClass(QStringLiteral("TDCAccount")); }, {}},
        {"an account kind", [](TActs& a, TRetireAccounts&) { a[4]->Type = ratRolloverTSP; }, {}},
        {"a side fund", [](TActs& a, TRetireAccounts&) { a[4]->Type = ratSideFund; }, {}},
        {"an id", [](TActs& a, TRetireAccounts&) { a[0]->SetActID(9); }, {}},
        {"a paycheck kind", [](TActs& a, TRetireAccounts&) { a[3]->SetPaycheckActType(3); }, {}},
        {"an account added",
         [](TActs& a, TRetireAccounts& aList) {
             a[5]->Balance = C(10);
             aList.Add(a[5]);
         },
         {}},
        {"an account taken out", [](TActs& a, TRetireAccounts& aList) { aList.Remove(a[0]); }, {}},
        {"an account to calculate again",
         [](TActs& a, TRetireAccounts&) {
             a[1]->Invalidate();
             a[1]->Balance = C(50);
         },
         {}},
        {"the criteria", {},
         [](TRetireActDistMgr& aDist) {
             TTaxNeutralDistPriroties& c = aDist.TaxNeutral().DefaultDist().Priorities();
             c.Clear();
             c.Add(rtndpHigherRetireBalance);
         }},
        {"the payout methods' order", {},
         [](TRetireActDistMgr& aDist) {
             TPayoutMethodPriority& p = aDist.TaxNeutral().DefaultDist().PayoutMethodPriority();
             p.Move(p.IndexOf(rpmAsNeeded), 0);
         }},
        {"the taxation order", {},
         [](TRetireActDistMgr& aDist) {
             TTaxWiseDistPriorities order;
             order.Add(rtwdpNonTaxable);
             aDist.TaxWise().ActType().SetOrder(2025, twdpmAtOrBelowValue, order);
         }},
        {"a bracket above the threshold", {}, {}, 24},
    };
    for (const TKeptSortEdit& edit : edits) {
        SCOPED_TRACE(edit.What);
        TRetireActMgr mgr;
        std::vector<std::unique_ptr<TDistTestAccount>> owned;
        TActs acts;
        for (int id : {1, 2, 3, 4, 4, 6}) {
            owned.push_back(std::make_unique<TDistTestAccount>(&mgr, id, ratSavings));
            acts.push_back(owned.back().get());
            acts.back()->Balance = C(300);
        }
        // Ties broken at every step: the balance, the payout, the name, the paycheck kind, the order made.
        acts[1]->Payout = rpmAsNeeded;
        acts[2]->Balance = C(100);
        acts[2]->Basis = rstbNoTaxes;
        TRetireActDistMgr dist;
        configure(dist);
        TRetireAccounts list;
        for (std::size_t i = 0; i < 5; ++i)
            list.Add(acts[i]);
        const auto namesOf = [](const TRetireAccounts& aList) {
            QStringList names;
            for (const TRetireAccount* a : aList)
                names << a->InternalName() + QString::number(a->PaycheckActType());
            return names;
        };
        TTaxWiseActTypeDistConfig& type = dist.TaxWise().ActType();
        // The first sort compares names; the next is kept.
        type.SortRetireActs(2030, list, 20);
        type.SortRetireActs(2030, list, 20);
        int reads = 0;
        for (const TDistTestAccount* a : acts)
            reads -= a->BalanceReads;
        type.SortRetireActs(2030, list, 20);
        for (const TDistTestAccount* a : acts)
            reads += a->BalanceReads;
        // Asked again with nothing changed, the sort compares nothing: each balance is read once, for the check.
        EXPECT_EQ(reads, 5);
        const QStringList before = namesOf(list);

        if (edit.Accounts)
            edit.Accounts(acts, list);
        if (edit.Orders)
            edit.Orders(dist);
        TRetireAccounts freshList;
        for (TRetireAccount* a : list)
            freshList.Add(a);
        type.SortRetireActs(2030, list, edit.Bracket);

        TRetireActDistMgr fresh;
        configure(fresh);
        if (edit.Orders)
            edit.Orders(fresh);
        fresh.TaxWise().ActType().SortRetireActs(2030, freshList, edit.Bracket);
        EXPECT_NE(namesOf(freshList), before);
        EXPECT_EQ(namesOf(list), namesOf(freshList));
    }
}

TEST_F(RetireActDistMgrTest, ThresholdChangesOnlyBeyondItsTolerance)
{
    TTaxWiseActTypeDistConfig& type = Dist.TaxWise().ActType();
    type.SetBracketThreshold(22);
    type.SetBracketThreshold(22.00005);
    EXPECT_EQ(type.BracketThreshold(), 22);
    EXPECT_EQ(Changes, 1);
    type.SetBracketThreshold(22.001);
    EXPECT_EQ(Changes, 2);
    Dist.SetAllowAccessToRestricedDistFunds(true);
    Dist.SetAllowAccessToRestricedDistFunds(true);
    EXPECT_EQ(Changes, 3);
    EXPECT_EQ(Dist.HighRequestType(), rartUnrestrictedNeed);
}

TEST_F(RetireActDistMgrTest, SetOrderKeepsTheAllowedKindsInForce)
{
    TTaxWiseActTypeDistConfig& type = Dist.TaxWise().ActType();
    type.SetAllowDistForYearMethod(2025, twdpmAtOrBelowValue, false, rtwdpCapGains);
    TTaxWiseDistPriorities order;
    order.Add(rtwdpNonTaxable);
    type.SetOrder(2030, twdpmAtOrBelowValue, order);
    ASSERT_TRUE(type.HasCustomizationForYear(2030, twdpmAtOrBelowValue));
    EXPECT_EQ(type.GetSortOrderForYearMethod(2031, twdpmAtOrBelowValue).CommaText(),
              QStringLiteral("rtwdpNonTaxable,rtwdpFullyTaxable,rtwdpCapGains,rtwdpPartiallyTaxable"));
    EXPECT_EQ(type.GetAllowDistForYearMethod(2031, twdpmAtOrBelowValue).IndexOf(rtwdpCapGains), -1);
    EXPECT_EQ(type.GetSortOrderForYearMethod(2031, twdpmAboveValue).CommaText(),
              QStringLiteral("rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable,rtwdpFullyTaxable"));
    EXPECT_TRUE(type.GetHasPostRetirementSortOrder(2029));
    Dist.ClearCustomOrderingForYear(radmTaxWiseActType, 2030);
    EXPECT_FALSE(type.HasCustomizationForYear(2030, twdpmAtOrBelowValue));
    EXPECT_TRUE(Dist.GetHasCustomizationForYear(radmTaxWiseActType, 2025));
}

// ---- tax-wise by bracket

TEST_F(RetireActDistMgrTest, BracketRowsOfTheYearOrEarlier)
{
    TTaxWiseTaxBracketYears& rows = Dist.TaxWise().ActBracket().Years();
    rows.Add(2025, 22, nullptr);
    rows.Add(2026, 32, nullptr);
    rows.Add(2040, 24, nullptr);
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2030, 24)->Bracket(), 22);
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2030, 30)->Bracket(), 32);
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2030, -1)->Bracket(), 22);
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2041, 24)->Year(), 2040);
    // A later year's order does not apply yet.
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2024, 24), nullptr);
    rows.Add(2030, 22, nullptr);
    EXPECT_EQ(rows.GetSortOrderForYearBracket(2031, 22)->Year(), 2030);
}

TEST_F(RetireActDistMgrTest, BracketSortPutsUnlistedAccountsFirst)
{
    TDistTestAccount& a = Add();
    TDistTestAccount& b = Add();
    TDistTestAccount& c = Add();
    Dist.TaxWise().ActBracket().SetOrder(2030, {Name(b), Name(a)}, 24);
    EXPECT_EQ(Changes, 1);
    Dist.TaxWise().ActBracket().SortRetireActs(2030, List, 24);
    EXPECT_EQ(Order(), (QStringList{Name(c), Name(b), Name(a)}));
    Dist.TaxWise().ActBracket().SortRetireActs(2029, List, 24);
    EXPECT_EQ(Order(), (QStringList{Name(a), Name(b), Name(c)}));
}

TEST_F(RetireActDistMgrTest, DefaultBracketOrderFollowsTheTaxableShare)
{
    TDistTestAccount& full = Add();
    full.Fraction = 1;
    TDistTestAccount& free = Add();
    free.Fraction = 0;
    TRetireIncomeTaxTiers tiers;
    tiers.Add(10, C(20000));
    tiers.Add(22, C(50000));
    tiers.Update();
    Dist.TaxWise().ActBracket().DefineDefaultActDist(List, tiers, 15);
    // At the highest tier the tax-free account is drawn first.
    EXPECT_EQ(Order(), (QStringList{Name(free), Name(full)}));
}

// ---- the settings text

TEST_F(RetireActDistMgrTest, SettingsTextRoundTrip)
{
    Dist.TaxNeutral().SetOrder(2030, {QStringLiteral("IRA 1"), QStringLiteral("401(k)")});
    Dist.TaxNeutral().SetOrder(2035, {QStringLiteral("B")});
    Dist.TaxWise().ActBracket().SetOrder(2031, {QStringLiteral("C")}, 22);
    TTaxWiseDistPriorities order;
    order.Add(rtwdpCapGains);
    Dist.TaxWise().ActType().SetOrder(2032, twdpmAboveValue, order);
    Dist.TaxWise().ActType().SetAllowDistForYearMethod(2032, twdpmAboveValue, false, rtwdpNonTaxable);
    TMemIniFile ini;
    Dist.SaveToINIFile(ini);
    EXPECT_EQ(ini.ReadString(QStringLiteral("ActPriority-ByDate_1"), QStringLiteral("Accounts"), QString()),
              QStringLiteral("IRA+1%0D%0A401%28k%29%0D%0A"));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("TaxWiseActTypeConfig_0"), QStringLiteral("Method"), -1), 2);

    TRetireActDistMgr back;
    back.LoadFromINIFile(ini);
    back.LoadFromINIFile(ini);
    TMemIniFile again;
    back.SaveToINIFile(again);
    EXPECT_EQ(again.SaveToBytes(), ini.SaveToBytes());
    EXPECT_EQ(back.TaxNeutral().Years().Count(), 2);
    EXPECT_EQ(back.TaxNeutral().Years().Items(0).Acts(), (QStringList{QStringLiteral("IRA 1"), QStringLiteral("401(k)")}));

    // Fewer rows leave no sections of the longer list behind.
    back.ClearCustomOrderingForYear(radmTaxNuetral, 2035);
    TMemIniFile shrunk;
    shrunk.LoadFromBytes(ini.SaveToBytes());
    back.SaveToINIFile(shrunk);
    EXPECT_FALSE(shrunk.SectionExists(QStringLiteral("ActPriority-ByDate_2")));
    EXPECT_TRUE(shrunk.SectionExists(QStringLiteral("ActPriority-ByDate_1")));

    TRetireActDistMgr copy;
    copy.Assign(back);
    EXPECT_EQ(copy.TaxWise().ActType().Years().Items(0).AllowDists().IndexOf(rtwdpNonTaxable), -1);
    EXPECT_TRUE(copy.GetHasCustomOrdering(radmTaxWiseBracket));
    copy.ClearCustomOrdering(radmTaxWiseBracket);
    EXPECT_FALSE(copy.GetHasCustomOrdering(radmTaxWiseBracket));
}

TEST_F(RetireActDistMgrTest, StoredValuesOutsideTheirRangeAndMissingKeys)
{
    TMemIniFile ini;
    ini.LoadFromBytes(QByteArrayLiteral("[ActPriority-ByDate_1]\r\nYear=2030\r\nAccounts=A%0D%0A\r\n"
                                        "[ActPriorityByBracket]\r\nCount=2\r\n"
                                        "[ActPriorityByBracket_1]\r\nYear=2030\r\nBracket=22\r\nAccounts=A%0D%0A\r\n"
                                        "[ActPriorityByBracket_2]\r\nYear=2030\r\nBracket=22.00005\r\nAccounts=B%0D%0A\r\n"
                                        "[TaxWiseActTypeConfig]\r\nCount=1\r\n"
                                        "[TaxWiseActTypeConfig_0]\r\nYear=2030\r\nMethod=7\r\nActTypePriorityCount=2\r\n"
                                        "ActTypePriority_0=9\r\nActTypePriority_1=3\r\n"
                                        "AllowedDistActType_0=0\r\nAllowedDistActType_1=1\r\n"));
    TRetireActDistMgr dist;
    dist.LoadFromINIFile(ini);
    // Without a count there are no tax-neutral rows.
    EXPECT_EQ(dist.TaxNeutral().Years().Count(), 0);
    ASSERT_EQ(dist.TaxWise().ActBracket().Years().Count(), 1);
    EXPECT_EQ(dist.TaxWise().ActBracket().Years().Items(0).Acts(), QStringList{QStringLiteral("A")});
    ASSERT_EQ(dist.TaxWise().ActType().Years().Count(), 1);
    const TTaxWiseActTypeDistYear& row = dist.TaxWise().ActType().Years().Items(0);
    EXPECT_EQ(row.Method(), twdpmAtOrBelowValue);
    EXPECT_EQ(row.Priorities().CommaText(),
              QStringLiteral("rtwdpFullyTaxable,rtwdpPartiallyTaxable,rtwdpCapGains,rtwdpNonTaxable"));
    EXPECT_EQ(row.AllowDists().CommaText(), QStringLiteral("rtwdpNonTaxable,rtwdpCapGains,rtwdpPartiallyTaxable"));
}
