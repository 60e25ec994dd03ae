#include "TSPTestSupport.h"

#include "model/federal/tsp/FedTSPAnnuities.h"

namespace {

class TSPAnnuitiesTest : public TSPTest
{
protected:
    TTSPAnnuities Annuities{&Person};
    // A person born on aDOB buying with 100,000.00 at 5 % on 1 January 2030.
    void Buy(TDateTime aDOB, double aRate = 5)
    {
        Person.SetDOBOnly(aDOB);
        Annuities.SetAnnuityDate(TSPDate(2030, 1, 1));
        Annuities.SetBalance(Currency(100000));
        Annuities.SetAnnuityInterestRate(aRate);
        Annuities.SetRetireCOLA(2);
        Annuities.Reset();
    }
};

} // namespace

TEST_F(TSPAnnuitiesTest, TellingFactorsAtFivePercent)
{
    const std::pair<int, std::pair<double, double>> cases[] = {
        {25, {483, 268}}, {55, {607, 415}}, {62, {683, 494}}, {65, {728, 540}}, {70, {827, 640}}, {94, {2338, 2141}},
    };
    for (const auto& [age, pay] : cases) {
        Buy(TSPDate(2030 - age, 1, 1));
        EXPECT_EQ(Annuities.MonthlyPayout(tao1A), Currency(pay.first)) << age;
        EXPECT_EQ(Annuities.MonthlyPayout(tao2A), Currency(pay.second)) << age;
        EXPECT_TRUE(Annuities.PayoutErrorMsg().isEmpty());
    }
}

TEST_F(TSPAnnuitiesTest, JointOptionsNeedASpouseInRange)
{
    Buy(TSPDate(1968, 1, 1));
    EXPECT_EQ(Annuities.MonthlyPayout(tao3A), Currency(-1));
    Person.SetSpousesDOB(TSPDate(1970, 1, 1));
    Annuities.Reset();
    EXPECT_EQ(Annuities.MonthlyPayout(tao3A), Currency(590));
    EXPECT_EQ(Annuities.MonthlyPayout(tao3B), Currency(672));
    EXPECT_EQ(Annuities.MonthlyPayout(tao4A), Currency(407));
    EXPECT_EQ(Annuities.MonthlyPayout(tao4B), Currency(483));
    // Other-annuitant options use the same factors with the other person's age.
    EXPECT_EQ(Annuities.MonthlyPayout(tao5A), Currency(-1));
    Annuities.SetOtherDOB(TSPDate(1970, 1, 1));
    EXPECT_EQ(Annuities.MonthlyPayout(tao5A), Currency(590));
    Annuities.SetOtherDOB(TSPDate(1919, 12, 31));
    EXPECT_EQ(Annuities.MonthlyPayout(tao5A), Currency(-1));
    EXPECT_EQ(Annuities.MonthlyPayout(tao3A), Currency(590));
}

TEST_F(TSPAnnuitiesTest, TheRateMovesThePaymentByTheAdjustment)
{
    Buy(TSPDate(1968, 1, 1), 2);
    // 683.00 + 683.00 x (2 - 5) x 0.100
    EXPECT_EQ(Annuities.MonthlyPayout(tao1A), Currency(478.10));
    Annuities.SetAnnuityInterestRate(6);
    EXPECT_EQ(Annuities.MonthlyPayout(tao1A), Currency(751.30));
}

TEST_F(TSPAnnuitiesTest, RateAdjustmentBands)
{
    struct Case { TFedTSPAnnuityOption Option; int Client; int Spouse; double K; };
    const Case cases[] = {
        {tao1A, 44, -1, 0.150}, {tao1B, 45, -1, 0.125}, {tao1C, 59, -1, 0.111}, {tao2C, 64, -1, 0.120},
        {tao2A, 99, -1, 0.105}, {tao1A, 100, -1, 0},     {tao3A, 62, 56, 0.103}, {tao3A, 62, 57, 0.115},
        {tao3A, 62, 72, 0.115}, {tao3A, 62, 73, 0.142},  {tao5D, 70, 50, 0.078}, {tao4D, 50, 70, 0.198},
        {tao4C, 40, 40, 0.237},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(TSPAnnuityRateAdjustment(c.Option, c.Client, c.Spouse), c.K)
            << EnumName(c.Option).toStdString() << " " << c.Client << "/" << c.Spouse;
}

TEST_F(TSPAnnuitiesTest, AgesOutsideTheTableGiveTheErrorText)
{
    Buy(TSPDate(2030 - 94, 1, 1));
    EXPECT_GT(Annuities.MonthlyPayout(tao1A), Currency());
    Buy(TSPDate(2030 - 95, 1, 1));
    Annuities.Reset();
    EXPECT_EQ(Annuities.MonthlyPayout(tao1A), Currency(-1));
    EXPECT_EQ(Annuities.PayoutErrorMsg(), "The client's age at retirement (95) must be between 25 and 94.");
    EXPECT_TRUE(Annuities.TSPDirty());
}

TEST_F(TSPAnnuitiesTest, ABalanceOfZeroPaysNothingAndNeverBreaksEven)
{
    Buy(TSPDate(1968, 1, 1));
    Annuities.SetBalance(Currency());
    EXPECT_EQ(Annuities.MonthlyPayout(tao1A), Currency());
    EXPECT_EQ(Annuities.BreakevenMonths(tao1A), -1);
}

TEST_F(TSPAnnuitiesTest, BreakEvenMonths)
{
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao1A, 2, Currency(500), Currency(100000)), 200);
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao1A, 2, Currency(499.99), Currency(100000)), 201);
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao1A, 2, Currency(), Currency(100000)), -1);
    // Increasing: 12 x 100 = 1,200, then 103.00 a month (the COLA is capped at 3 %).
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao2A, 5, Currency(100), Currency(1200)), 12);
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao2A, 5, Currency(100), Currency(1300)), 13);
    EXPECT_EQ(TSPAnnuityBreakEvenMonths(tao2A, 5, Currency(100), Currency(1304)), 14);
}

TEST_F(TSPAnnuitiesTest, AnnuityDateRange)
{
    Person.SetDOBOnly(TSPDate(2001, 3, 10));
    // The 25th birthday has passed: tomorrow is the earliest date.
    EXPECT_EQ(Annuities.MinAnnuityDate(), TSPDate(2026, 12, 16));
    EXPECT_EQ(Annuities.MaxAnnuityDate(), TSPDate(2096, 3, 9));
    Person.SetDOBOnly(TSPDate(2005, 3, 10));
    EXPECT_EQ(Annuities.MinAnnuityDate(), TSPDate(2030, 3, 10));
    Annuities.SetAnnuityDate(TSPDate(2030, 3, 9));
    EXPECT_FALSE(Annuities.AnnuityDateInRange());
    Annuities.SetAnnuityDate(TSPDate(2030, 3, 10) + 0.75);
    EXPECT_EQ(Annuities.AnnuityDate(), TSPDate(2030, 3, 10));
    EXPECT_TRUE(Annuities.AnnuityDateInRange());
}

TEST(TSPAnnuityFactorTableTest, AMalformedTableIsRefused)
{
    const QString header = QStringLiteral("option,client_age,other_age,factor,source\n");
    const QString bad[] = {
        QStringLiteral("1A,62,,6.83,X\n"),              // no header
        header + QStringLiteral("1A,62,6.83,X\n"),      // 4 columns
        header + QStringLiteral("9Z,62,,6.83,X\n"),     // unknown option
        header + QStringLiteral("1A,24,,6.83,X\n"),     // age below 25
        header + QStringLiteral("3A,62,,5.9,X\n"),      // joint without other age
        header + QStringLiteral("1A,62,60,5.9,X\n"),    // single life with other age
        header + QStringLiteral("1A,62,,abc,X\n"),      // not a number
    };
    for (const QString& text : bad)
        EXPECT_THROW(TTSPAnnuityFactors::FromText(text), ETSPAnnuityTableError) << text.toStdString();
    const TTSPAnnuityFactors t = TTSPAnnuityFactors::FromText(header + QStringLiteral("1A,60,,6,X\n1A,64,,8,X\n"));
    EXPECT_DOUBLE_EQ(t.Factor(tao1A, 62, -1), 7);
    EXPECT_DOUBLE_EQ(t.Factor(tao1A, 65, -1), 0);
    EXPECT_DOUBLE_EQ(t.Factor(tao1B, 62, -1), 0);
}
