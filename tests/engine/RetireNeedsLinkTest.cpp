#include "../model/accountbase/AccountBaseFixtures.h"

#include "engine/RetireNeedsLink.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomeNeeds.h"

#include <gtest/gtest.h>

namespace {

// The income needs read the analysis's own persons and settings through the link.
TEST(RetireNeedsLink, DollarNeedOfACoupleFromTheAccountManager)
{
    RegisterIncomeNeedModels();
    TRetireActMgr mgr;
    TTestPerson client(&mgr, csClient);
    TTestPerson spouse(&mgr, csSpouse);
    client.SetDOB(D(1965, 5, 15));
    client.SetRetireDate(D(2030, 6, 30));
    client.SetLifeExpectDate(D(2055, 6, 30));
    spouse.SetDOB(D(1967, 3, 10));
    spouse.SetRetireDate(D(2032, 3, 31));
    spouse.SetLifeExpectDate(D(2060, 3, 31));
    client.SetHasSpouse(true);
    client.SetSpouse(&spouse);
    mgr.Settings().SetTaxMethod(rtmTaxWise);

    TRetireNeedsActMgrLink link(mgr);
    ASSERT_TRUE(link.HasSpouse());
    EXPECT_EQ(link.RetireStatusAt(D(2031, 1, 31)), TClientSpouseSet{csClient});
    TRetireIncomeModels models(&link);
    TRetireNeedBase* active = models.ActiveModel();
    ASSERT_NE(active, nullptr);
    ASSERT_EQ(active->ModelClass(), TRetireIncomeDollarModel::Class());
    auto& dollar = static_cast<TRetireIncomeDollarModel&>(*active);
    dollar.SetHasSpouse(true);
    dollar.SetFirstRetireIncome(Currency(5000));
    dollar.SetBothRetiredIncome(Currency(7000));
    dollar.SetSurvivorIncome(Currency(4500));

    TRetireIncomeNeeds table(rmtMonthly, nullptr, &link);
    dollar.UpdateDataAndIncomes(table);
    ASSERT_GT(table.Count(), 2);
    EXPECT_EQ(table.Items(0).Date(), D(2030, 6, 30));
    EXPECT_EQ(table.Last().Date(), D(2060, 3, 31));
    EXPECT_EQ(table.ByDate(D(2031, 1, 31))->Need(csClient), Currency(5000));
    EXPECT_EQ(table.ByDate(D(2040, 1, 31))->Need(csClient), Currency(7000));
    EXPECT_EQ(table.ByDate(D(2057, 1, 31))->Need(csClient), Currency(4500));
    EXPECT_EQ(link.IncomeForYear(2030), Currency(-1));
}

} // namespace
