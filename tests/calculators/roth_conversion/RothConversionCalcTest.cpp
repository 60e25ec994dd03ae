// The Roth conversion analysis against hand-worked cases. Brackets: the 2026
// single schedule of IRS Rev. Proc. 2025-32 (reference file
// federal_tax/irs_1040_brackets.csv: 22% to 105,700, 24% to 201,775).
// RMD divisors: the Uniform Lifetime table of IRS Publication 590-B (Treas.
// Reg. 1.401(a)(9)-9(c)): 73 -> 26.5, 75 -> 24.6, 77 -> 22.9; start age by
// date of birth (SECURE 2.0 Act section 107: 73 for 1951-1959, 75 from 1960).
// The 10% additional tax before 59 1/2: IRC 72(t)(1).

#include "calculators/roth_conversion/RothConversionCalc.h"
#include "calculators/roth_conversion/RothTaxTables.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

Currency Money(double a) { return Currency(a); }

class RothCalc : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{EncodeDate(2026, 6, 15)};
    TRothAnlaysisCalc C;

    void SetUp() override
    {
        C.SetDOB(EncodeDate(1970, 9, 1));
        C.SetIRABalance(Money(100000));
        C.GrowthYears = 10;
        C.IRAROR = 0;
        C.RothROR = 0;
        C.AfterTaxROR = 0;
        C.TaxMethod = ratmAvgTaxRate;
        C.ConversionTaxBracket = 25;
        C.PayoutTaxRate = 25;
    }

    // The conversions of the months, by "mmm-yyyy".
    std::vector<std::pair<QString, Currency>> Conversions()
    {
        std::vector<std::pair<QString, Currency>> r;
        for (int i = 0; i < C.Months().Count(); ++i)
            if (C.Months()[i].Convert().FIRAConverted > Currency())
                r.emplace_back(C.Months()[i].Caption(), C.Months()[i].Convert().FIRAConverted);
        return r;
    }

    const TRothAnalysisTime* Month(const QString& aCaption)
    {
        for (int i = 0; i < C.Months().Count(); ++i)
            if (C.Months()[i].Caption() == aCaption)
                return &C.Months()[i];
        return nullptr;
    }
};

TEST_F(RothCalc, PenaltyGrossUpWhenTheConvertedMoneyPaysTheTax)
{
    C.SetIRABalance(Money(10000));
    C.TaxesPaidBy = rctpbIRADist;
    // Born in September 1967: 59 at the end of 2026, not yet 59 1/2.
    C.SetDOB(EncodeDate(1967, 9, 1));
    struct Case { bool Waived; double Tax; double Roth; } cases[] = {
        {false, 2777.78, 7222.22}, // 2,500 / 0.9
        {true, 2500.00, 7500.00},
    };
    for (const Case& k : cases) {
        C.NoTaxDistPenalty = k.Waived;
        C.Calculate();
        ASSERT_TRUE(C.Errors().isEmpty());
        EXPECT_EQ(C.ConvertedTaxesToday(), Money(k.Tax)) << k.Waived;
        EXPECT_EQ(C.ConvertedRoth(), Money(k.Roth)) << k.Waived;
        EXPECT_EQ(C.ConvertedIRA(), Currency());
        EXPECT_EQ(C.YearsToConvert(), 1);
    }
    // The additional tax falls on a distribution made before the day the owner
    // attains 59 1/2 (IRC 72(t)(2)(A)(i)), not on the age at the year's end.
    C.NoTaxDistPenalty = false;
    struct Age { const char* Name; TDateTime DOB; double Tax; } ages[] = {
        {"59 1/2 on 2026-03-01, before today", EncodeDate(1966, 9, 1), 2500.00},
        {"59 1/2 on today's date", EncodeDate(1966, 12, 15), 2500.00},
        {"59 1/2 on 2026-09-01, after today; 59.8 at the year's end", EncodeDate(1967, 3, 1), 2777.78},
    };
    for (const Age& a : ages) {
        C.SetDOB(a.DOB);
        C.Calculate();
        EXPECT_EQ(C.ConvertedTaxesToday(), Money(a.Tax)) << a.Name;
    }
}

// A yearly conversion is made on the last day of January, so an owner who
// attains 59 1/2 later that year still pays the additional tax on it.
TEST_F(RothCalc, PenaltyFollowsTheDateOfEachConversion)
{
    C.TaxesPaidBy = rctpbIRADist;
    C.ConvertTimePeriod = rctpNumYears;
    C.ConvertYears = 2;
    C.SetDOB(EncodeDate(1968, 2, 1)); // 59 1/2 on 2027-08-01
    C.Calculate();
    ASSERT_TRUE(C.Errors().isEmpty());
    // 50,000 today and the other 50,000 on 31 January 2027, each taxed 12,500.
    const TRothAnalysisTime* jan = Month(QStringLiteral("Jan-2027"));
    ASSERT_NE(jan, nullptr);
    EXPECT_EQ(jan->Convert().FIRAConverted, Money(50000));
    EXPECT_EQ(jan->Convert().FIRAConvertTaxation, Money(13888.89)); // 12,500 / 0.9
    EXPECT_EQ(C.ConvertedTaxesToday(), Money(13888.89));
}

// Form 1040: the conversion is taxed on taxable income, the AGI less the
// year's standard deduction (2026: 16,100 single, 32,200 joint, IRS Rev. Proc.
// 2025-32 as amended), on the 2026 brackets, plus the flat state rate.
TEST_F(RothCalc, BracketTaxOverTheTaxableIncomePlusTheStateRate)
{
    const auto table = [](const char* aDescrip) -> const TRothFedTaxTable* {
        for (const auto& t : RothFedTaxTables().Items())
            if (t.Descrip == QLatin1String(aDescrip))
                return &t;
        return nullptr;
    };
    struct Case { const char* Table; double AGI; double Tax; };
    const Case cases[] = {
        // 100,000 - 16,100 = 83,900: the 20,000 all in the 22 % bracket (to 105,700): 4,400.
        {"2026 Single", 100000, 4400 + 1000},
        // 100,000 - 32,200 = 67,800: all in the 12 % bracket (to 100,800): 2,400.
        {"2026 Joint", 100000, 2400 + 1000},
        // 10,000 is below the deduction: 20,000 + 10,000 - 16,100 = 13,900 taxable,
        // 12,400 x 10 % + 1,500 x 12 % = 1,420.
        {"2026 Single", 10000, 1420 + 1000},
    };
    C.SetIRABalance(Money(20000));
    C.TaxMethod = ratmAGI;
    C.StateTxBracket = 5;
    C.FedTaxTierCOLA = 3; // year 0: no increase yet
    C.AGICOLA = 4;
    for (const Case& c : cases) {
        const TRothFedTaxTable* t = table(c.Table);
        ASSERT_NE(t, nullptr) << c.Table;
        C.FedTaxTblID = t->ID;
        C.AGI = Currency(c.AGI);
        C.Calculate();
        ASSERT_TRUE(C.Errors().isEmpty()) << C.Errors().join('\n').toStdString();
        EXPECT_EQ(C.ConvertedTaxesToday(), Currency(c.Tax)) << c.Table << " " << c.AGI;
        EXPECT_EQ(C.ConversionTax(Money(20000), 0), Currency(c.Tax)) << c.Table << " " << c.AGI;
    }

    C.FedTaxTblID = 999999;
    C.Calculate();
    ASSERT_EQ(C.Errors().size(), 1);
    EXPECT_EQ(C.Errors()[0], QStringLiteral("Unable to locate federal tax table for calculating taxation"));
    EXPECT_TRUE(C.Months().IsEmpty());
}

TEST_F(RothCalc, ProRataBasis)
{
    C.ConvertTimePeriod = rctpAnnualAmt;
    C.ConvertValue = Money(50000);
    C.SetNonDeductibleBalance(Money(20000));
    C.Calculate();
    ASSERT_TRUE(C.Errors().isEmpty());
    // 50,000 x (1 - 20,000 / 100,000) = 40,000 taxable; the basis left is 10,000,
    // so next January's 50,000 of 50,000 is taxable at 40,000 again.
    EXPECT_EQ(C.ConvertedTaxesToday(), Money(10000));
    const TRothAnalysisTime* jan = Month(QStringLiteral("Jan-2027"));
    ASSERT_NE(jan, nullptr);
    EXPECT_EQ(jan->Convert().FIRAConverted, Money(50000));
    EXPECT_EQ(jan->Convert().FIRAConvertTaxation, Money(10000));

    C.ConvertTimePeriod = rctpSingle;
    C.SetNonDeductibleBalance(Money(100000));
    C.Calculate();
    EXPECT_EQ(C.ConvertedTaxesToday(), Currency());
    EXPECT_EQ(C.ConvertedRoth(), Money(100000));
    // Distributing the rest is taxed only above the basis.
    EXPECT_EQ(C.FutureNonConvertTaxes(), Currency());
}

TEST_F(RothCalc, ConversionPlans)
{
    struct Case
    {
        const char* Name;
        TRothConversionTimePeriod Period;
        int Years;
        double Amount;
        std::vector<std::pair<const char*, double>> Expected;
    } cases[] = {
        {"single", rctpSingle, 0, 0, {{"Today, After Convert", 100000}}},
        {"one of N years", rctpNumYears, 1, 0, {{"Today, After Convert", 100000}}},
        {"four years", rctpNumYears, 4, 0,
         {{"Today, After Convert", 25000}, {"Jan-2027", 25000}, {"Jan-2028", 25000}, {"Jan-2029", 25000}}},
        {"three years", rctpNumYears, 3, 0,
         {{"Today, After Convert", 33333.33}, {"Jan-2027", 33333.34}, {"Jan-2028", 33333.33}}},
        {"annual amount", rctpAnnualAmt, 0, 30000,
         {{"Today, After Convert", 30000}, {"Jan-2027", 30000}, {"Jan-2028", 30000}, {"Jan-2029", 10000}}},
    };
    for (const Case& k : cases) {
        C.ConvertTimePeriod = k.Period;
        C.ConvertYears = k.Years;
        C.ConvertValue = Money(k.Amount);
        C.Calculate();
        ASSERT_TRUE(C.Errors().isEmpty()) << k.Name;
        const auto got = Conversions();
        ASSERT_EQ(got.size(), k.Expected.size()) << k.Name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].first, QString::fromLatin1(k.Expected[i].first)) << k.Name;
            EXPECT_EQ(got[i].second, Money(k.Expected[i].second)) << k.Name << " " << i;
        }
        EXPECT_TRUE(C.FullyConverted()) << k.Name;
        EXPECT_EQ(C.YearsToConvert(), static_cast<int>(k.Expected.size())) << k.Name;
    }

    // With growth the last of N conversions takes what is left.
    C.IRAROR = 7;
    C.ConvertTimePeriod = rctpNumYears;
    C.ConvertYears = 3;
    C.Calculate();
    const TRothAnalysisTime* last = Month(QStringLiteral("Jan-2028"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Convert().FIRABalance, Currency());
    EXPECT_GT(last->Convert().FIRAConverted, Money(33333.33));
}

TEST_F(RothCalc, SideAccountIsUsedUpByTheLastConversion)
{
    C.AfterTaxROR = 5;
    C.IRAROR = 7;
    C.RothROR = 7;
    C.ConvertTimePeriod = rctpNumYears;
    C.ConvertYears = 3;
    C.Calculate();
    ASSERT_TRUE(C.Errors().isEmpty());
    const TRothAnalysisTimes& m = C.Months();
    int lastConversion = -1;
    for (int i = 0; i < m.Count(); ++i)
        if (m[i].Convert().FIRAConverted > Currency())
            lastConversion = i;
    ASSERT_GT(lastConversion, 2);
    EXPECT_EQ(m[lastConversion].Convert().FNonQualBalance, Currency());
    EXPECT_EQ(m.Last().Convert().FNonQualBalance, Currency());
    // Both futures start with the same savings, and today's tax leaves row 1.
    EXPECT_EQ(m[0].NonConvert().FNonQualBalance, m[0].Convert().FNonQualBalance);
    EXPECT_EQ(m[0].Convert().FNonQualBalance - m[1].Convert().FIRAConvertTaxation, m[1].Convert().FNonQualBalance);
    EXPECT_EQ(C.CurrentNonQualBalance(), m[0].NonConvert().FNonQualBalance);
    // The savings keep growing at 5% on the side that does not convert.
    EXPECT_GT(C.FutureNonConvertNonQual(), C.CurrentNonQualBalance() * 1.6);
    // Without a conversion nothing is saved: the plan is never sized.
    C.SetIRABalance(Currency());
    C.Calculate();
    EXPECT_EQ(C.CurrentNonQualBalance(), Currency());
}

TEST_F(RothCalc, RMDsStartAtTheStartAgeOfTheDateOfBirth)
{
    // Leave nothing converted to watch the non-converted future only.
    C.ConvertTimePeriod = rctpAnnualAmt;
    C.ConvertValue = Money(0.01);
    C.GrowthYears = 15;
    struct Case { const char* Name; TDateTime DOB; const char* NoneIn; const char* FirstIn; double First; } cases[] = {
        // Born 1955: 73 in 2028, Uniform 26.5 on the December 2027 balance.
        {"born 1955", EncodeDate(1955, 5, 1), "Dec-2027", "Dec-2028", 3773.58},
        // Born 1961: 75 in 2036, Uniform 24.6.
        {"born 1961", EncodeDate(1961, 2, 1), "Dec-2035", "Dec-2036", 4065.04},
    };
    for (const Case& k : cases) {
        C.SetDOB(k.DOB);
        C.Calculate();
        ASSERT_TRUE(C.Errors().isEmpty()) << k.Name;
        const TRothAnalysisTime* none = Month(QString::fromLatin1(k.NoneIn));
        const TRothAnalysisTime* first = Month(QString::fromLatin1(k.FirstIn));
        ASSERT_NE(none, nullptr);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(none->NonConvert().FIRARMD, Currency()) << k.Name;
        EXPECT_EQ(first->NonConvert().FIRARMD, Money(k.First)) << k.Name;
    }
    EXPECT_DOUBLE_EQ(C.RMDStartAge(), 75);
}

TEST_F(RothCalc, RMDsOfTheConvertedFutureCountTheYearsConversions)
{
    // 76 at the end of 2027 and 30,000 converted each January: above the RMD.
    C.SetDOB(EncodeDate(1951, 3, 1));
    C.ConvertTimePeriod = rctpAnnualAmt;
    C.ConvertValue = Money(30000);
    C.Calculate();
    const TRothAnalysisTime* dec = Month(QStringLiteral("Dec-2027"));
    ASSERT_NE(dec, nullptr);
    EXPECT_EQ(dec->Convert().FIRARMD, Currency());
    EXPECT_GT(dec->NonConvert().FIRARMD, Currency());
    EXPECT_EQ(C.TotalCOnvertedRMD(), Currency());
    EXPECT_EQ(C.TotalIRARMD(), C.Years().TotalValue([](const TRothAnalysisTime& r) { return r.NonConvert().FIRARMD; }));
}

TEST(RothCalcDecember, TodaysRowsServeAsThePriorYearEnd)
{
    Clock::TFixedClock clock(EncodeDate(2026, 12, 15));
    TRothAnlaysisCalc c;
    c.SetDOB(EncodeDate(1950, 3, 1)); // 77 at the end of 2027
    c.SetIRABalance(Currency(100000));
    c.IRAROR = 7;
    c.GrowthYears = 3;
    c.TaxMethod = ratmAvgTaxRate;
    c.ConvertTimePeriod = rctpAnnualAmt;
    c.ConvertValue = Currency(0.01);
    c.Calculate();
    ASSERT_TRUE(c.Errors().isEmpty());
    ASSERT_EQ(c.Months()[2].Caption(), QStringLiteral("Jan-2027"));
    // 100,000 / 22.9 on today's balance.
    EXPECT_EQ(c.Months()[13].Caption(), QStringLiteral("Dec-2027"));
    EXPECT_EQ(c.Months()[13].NonConvert().FIRARMD, Currency(4366.81));
}

TEST_F(RothCalc, YearlyRowsHoldYearEndBalancesAndTheYearsFlows)
{
    C.IRAROR = 6;
    C.RothROR = 6;
    C.ConvertTimePeriod = rctpNumYears;
    C.ConvertYears = 2;
    C.GrowthYears = 2;
    C.Calculate();
    const TRothAnalysisTimes& y = C.Years();
    // Today before and after, then 2026 (Jul-Dec), 2027 and 2028.
    ASSERT_EQ(y.Count(), 5);
    EXPECT_EQ(y[2].Caption(), QStringLiteral("Dec-2026"));
    EXPECT_EQ(y[3].Caption(), QStringLiteral("Dec-2027"));
    EXPECT_EQ(y.Last().Convert().FRothBalance, C.FutureConvertRoth());
    Currency interest2027;
    for (int i = 0; i < C.Months().Count(); ++i)
        if (C.Months()[i].Year() == 2027)
            interest2027 += C.Months()[i].NonConvert().FIRAInterest;
    EXPECT_EQ(y[3].NonConvert().FIRAInterest, interest2027);
    EXPECT_EQ(y[3].Convert().FIRAConverted, Conversions()[1].second);
    EXPECT_EQ(y.TotalValue([](const TRothAnalysisTime& r) { return r.Convert().FIRAConverted; }),
              C.IRABalance() + C.Months().TotalValue([](const TRothAnalysisTime& r) { return r.Convert().FIRAInterest; }));
}

TEST_F(RothCalc, InputErrors)
{
    C.GrowthYears = 0;
    C.SetNonDeductibleBalance(Money(200000));
    C.ConvertTimePeriod = rctpNumYears;
    C.ConvertYears = 0;
    C.Calculate();
    EXPECT_EQ(C.Errors(), QStringList({
        QStringLiteral("\"Number of Years until Distribution\" must be greater than zero."),
        QStringLiteral("The non-deductible balance of the IRA cannot be greater than the balance of the IRA."),
        QStringLiteral("The value for \"Number of Years to Convert\" must be greather than zero.")}));
    EXPECT_TRUE(C.Months().IsEmpty());
    EXPECT_EQ(C.TotalCurrent(), Currency());

    C.GrowthYears = 5;
    C.SetNonDeductibleBalance(Currency());
    C.ConvertYears = 6;
    C.Calculate();
    ASSERT_EQ(C.Errors().size(), 1);
    EXPECT_TRUE(C.Errors()[0].startsWith(QStringLiteral("The value for \"Number of Years to Convert\" cannot be")));

    C.ConvertTimePeriod = rctpAnnualAmt;
    C.ConvertValue = Currency();
    C.Calculate();
    EXPECT_EQ(C.Errors(), QStringList(QStringLiteral("The value for \"Annual Amount to Convert\" must be greather than zero.")));

    // Negative years pass but give no rows.
    C.ConvertTimePeriod = rctpSingle;
    C.GrowthYears = -1;
    C.Calculate();
    EXPECT_TRUE(C.Errors().isEmpty());
    EXPECT_TRUE(C.Months().IsEmpty());
    EXPECT_EQ(C.TotalFutureConverted(), Currency());
}

} // namespace
