#include "calculators/product_comparison/ProductCompCalc.h"

#include <gtest/gtest.h>

namespace {

enum { CD = 0, SPDA = 7, IRA = 2, MuniBond = 4, RothIRA = 10 };

TProductCompInputs Pair(int aType1, double aValue1, int aType2, double aValue2, double aRate, int aYears)
{
    TProductCompInputs in;
    in.NumberOfYears = aYears;
    in.DepositsYear = 1;
    in.TaxRate = 25;
    in.Products[0].TypeId = aType1;
    in.Products[0].InitialValue = Currency(aValue1);
    in.Products[0].InterestRate = aRate;
    in.Products[1].TypeId = aType2;
    in.Products[1].InitialValue = Currency(aValue2);
    in.Products[1].InterestRate = aRate;
    return in;
}

TEST(ProductCompCalcTest, CDAgainstItsTaxEquivalentInAnIRA)
{
    TProductCompInputs in = Pair(CD, 7500, IRA, 0, 5, 1);
    in.Products[0].OngoingDeposits = Currency(300);
    Currency initial2;
    Currency deposits2;
    TProductCompCalc::TaxEquivalent(in, initial2, deposits2);
    EXPECT_EQ(initial2, Currency(10000));
    EXPECT_EQ(deposits2, Currency(400));
    in.Products[0].OngoingDeposits = Currency();
    in.Products[1].InitialValue = initial2;
    const TProductCompResult r = TProductCompCalc::Calculate(in);
    ASSERT_EQ(r.Years.size(), 1u);
    // The CD grows to 7,875.00 and pays 93.75 on its 375.00 gain.
    EXPECT_EQ(r.Years[0].Act[0].Value, Currency(7781.25));
    EXPECT_EQ(r.Years[0].Act[0].AftTaxValue, Currency(7781.25));
    EXPECT_EQ(r.Years[0].Act[0].Gain, Currency(281.25));
    // The IRA grows to 10,500.00, worth 7,875.00 after tax.
    EXPECT_EQ(r.Years[0].Act[1].Value, Currency(10500));
    EXPECT_EQ(r.Years[0].Act[1].AftTaxValue, Currency(7875));
    // The other way round the IRA's 10,000 is 7,500 after tax.
    TProductCompInputs back = Pair(IRA, 10000, CD, 0, 5, 1);
    TProductCompCalc::TaxEquivalent(back, initial2, deposits2);
    EXPECT_EQ(initial2, Currency(7500));
    // Same contribution treatment, or no tax: one for one.
    TProductCompInputs same = Pair(CD, 1234.56, SPDA, 0, 5, 1);
    TProductCompCalc::TaxEquivalent(same, initial2, deposits2);
    EXPECT_EQ(initial2, Currency(1234.56));
}

TEST(ProductCompCalcTest, MuniBondFundAndRothIRAAreEqualBeforeAndAfterTax)
{
    TProductCompInputs in = Pair(MuniBond, 10000, RothIRA, 10000, 6, 5);
    in.DepositsYear = 12;
    in.Products[0].OngoingDeposits = Currency(100);
    in.Products[1].OngoingDeposits = Currency(100);
    const TProductCompResult r = TProductCompCalc::Calculate(in);
    for (const TProductCompYear& y : r.Years) {
        EXPECT_EQ(y.Act[0].Value, y.Act[1].Value) << y.Year;
        EXPECT_EQ(y.Act[0].AftTaxValue, y.Act[0].Value) << y.Year;
        EXPECT_EQ(y.Act[1].AftTaxValue, y.Act[1].Value) << y.Year;
    }
}

TEST(ProductCompCalcTest, SPDATaxesOnlyTheGainOverItsBasis)
{
    // 10,000 plus 1,000 at each year end at 10 %: 12,000 after year 1, 14,200 after
    // year 2; the basis is 12,000, so the after-tax value is 14,200 - 2,200 x 25 %.
    TProductCompInputs in = Pair(SPDA, 10000, CD, 0, 10, 2);
    in.Products[0].OngoingDeposits = Currency(1000);
    const TProductCompResult r = TProductCompCalc::Calculate(in);
    EXPECT_TRUE(r.Calculated[0]);
    EXPECT_FALSE(r.Calculated[1]);
    EXPECT_EQ(r.Years[1].Act[0].Value, Currency(14200));
    EXPECT_EQ(r.Years[1].Act[0].AftTaxValue, Currency(13650));
    EXPECT_EQ(r.Years[1].Act[0].Gain, Currency(2200));
}

TEST(ProductCompCalcTest, Bonuses)
{
    // Premium 10 % for 1 year at 0 %: start 11,000, year 1 deposit 1,100, then 1,000.
    TProductCompInputs in = Pair(SPDA, 10000, SPDA, 10000, 0, 2);
    in.Products[0].OngoingDeposits = Currency(1000);
    in.Products[0].BonusType = TProductBonusType::Premium;
    in.Products[0].BonusValue = 10;
    in.Products[0].TermOfBonus = 1;
    // Dollar bonus of 500: added to the value.
    in.Products[1].BonusType = TProductBonusType::Dollar;
    in.Products[1].BonusValue = 500;
    TProductCompResult r = TProductCompCalc::Calculate(in);
    EXPECT_EQ(r.Years[0].Act[0].Value, Currency(12100));
    EXPECT_EQ(r.Years[1].Act[0].Value, Currency(13100));
    // The gain is the value over the money paid in: 12,100 - 11,000 after year 1
    // (the bonus on the year's deposit is gain from the year it is credited),
    // 13,100 - 12,000 after year 2; the after-tax value is taxed on that gain.
    EXPECT_EQ(r.Years[0].Act[0].Gain, Currency(1100));
    EXPECT_EQ(r.Years[0].Act[0].AftTaxValue, Currency(11825));
    EXPECT_EQ(r.Years[1].Act[0].Gain, Currency(1100));
    EXPECT_EQ(r.Years[1].Act[1].Value, Currency(10500));
    // A bonus the insurer credits is not part of the investment in the contract,
    // the premiums paid (IRC 72(c)(1), 26 CFR 1.72-6(a)), so it is taxed as gain
    // when withdrawn: 13,100 - 1,100 x 25 % over the 12,000 paid, and
    // 10,500 - 500 x 25 % over the 10,000 paid.
    EXPECT_EQ(r.Years[1].Act[0].AftTaxValue, Currency(12825));
    EXPECT_EQ(r.Years[1].Act[1].AftTaxValue, Currency(10375));
    // A premium bonus with no term changes nothing.
    in.Products[0].TermOfBonus = 0;
    r = TProductCompCalc::Calculate(in);
    EXPECT_EQ(r.Years[1].Act[0].Value, Currency(12000));
    // Interest bonus of 1 % for 1 year on a 4 % SPDA: 5 % then 4 %.
    TProductCompInputs i = Pair(SPDA, 10000, SPDA, 0, 4, 2);
    i.Products[0].BonusType = TProductBonusType::Interest;
    i.Products[0].BonusValue = 1;
    i.Products[0].TermOfBonus = 1;
    r = TProductCompCalc::Calculate(i);
    EXPECT_EQ(r.Years[0].Act[0].Value, Currency(10500));
    EXPECT_EQ(r.Years[1].Act[0].Value, Currency(10920));
}

TEST(ProductCompCalcTest, LossesRoundLikeGains)
{
    // A 10 % fee on 10 at 0 % with a 1.005 dollar fee: 9 - 1.005 = 7.995 -> 8.00;
    // a value driven below 0 by the same amounts rounds to -8.00, not -7.99.
    TProductCompInputs in = Pair(MuniBond, 10, MuniBond, 10, 0, 1);
    in.Products[0].AnnualPercentFee = 10;
    in.Products[0].AnnualDollarFee = Currency(1.005);
    in.Products[1].AnnualPercentFee = 10;
    in.Products[1].AnnualDollarFee = Currency(16.995);
    const TProductCompResult r = TProductCompCalc::Calculate(in);
    EXPECT_EQ(r.Years[0].Act[0].Value, Currency(8));
    EXPECT_EQ(r.Years[0].Act[1].Value, Currency(-8));
}

} // namespace
