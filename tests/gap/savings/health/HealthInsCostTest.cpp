// The health insurance cost projection, its frame's inputs and the report
// data of the Health Insurance page.

#include "../../../TestPrinters.h"

#include "../../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/health/DBCalcFedHealthInsCost.h"
#include "gap/savings/health/FedHealthInsPrintDM.h"
#include "gap/savings/health/RetireHealthInsCost.h"
#include "gap/savings/health/RetireHealthInsCostClass.h"
#include "model/needs/RetireNeedBase.h"

#include <QComboBox>
#include <QDoubleSpinBox>

#include <gtest/gtest.h>

namespace {

TRetireHealthInsCalcs Projection(double aPremium, TRetireHealthInsFreq aFreq, double aIncrease, int aYears,
                                 int aClientAge = 67, int aSpouseAge = -1)
{
    TRetireHealthInsCalcs c;
    c.Active = true;
    c.Premium = Currency(aPremium);
    c.PremiumFreq = aFreq;
    c.AnnualIncrease = aIncrease;
    c.YearCount = aYears;
    c.ClientAge = aClientAge;
    c.SpouseAge = aSpouseAge;
    c.UpdateCalcs();
    return c;
}

} // namespace

TEST(HealthInsProjectionTest, AMonthlyPremiumWithoutIncrease)
{
    const TRetireHealthInsCalcs c = Projection(600, rhifMonthly, 0, 4);
    ASSERT_EQ(c.Years().Count(), 4);
    for (int i = 0; i < c.Years().Count(); ++i) {
        const TRetireHealthInsYear& y = c.Years()[i];
        // 600 x 12 / 26 = 276.923...
        EXPECT_EQ(y.BiWeeklyPremium(), Currency(276.9231)) << i;
        EXPECT_EQ(y.MonthlyPremium(), Currency(600)) << i;
        EXPECT_EQ(y.AnnualPremium(), Currency(7200)) << i;
        EXPECT_EQ(y.AccumPremium(), Currency(7200 * (i + 1))) << i;
        EXPECT_EQ(y.AnnualPremiumChange(), Currency()) << i;
    }
    TRetireHealthInsCalcs off = Projection(600, rhifMonthly, 0, 4);
    off.Active = false;
    off.UpdateCalcs();
    EXPECT_EQ(off.Years().Count(), 0) << "an inactive projection has no rows";
}

TEST(HealthInsProjectionTest, AYearlyIncreaseAndTheAges)
{
    // Bi-weekly 300 a payment is 7,800 a year; 6 % more is 8,268 the next.
    const TRetireHealthInsCalcs c = Projection(300, rhifBiWeekly, 6, 3, 67, 64);
    ASSERT_EQ(c.Years().Count(), 3);
    EXPECT_EQ(c.Years()[0].AnnualPremium(), Currency(7800));
    EXPECT_EQ(c.Years()[1].AnnualPremium(), Currency(8268));
    EXPECT_EQ(c.Years()[1].AnnualPremiumChange(), Currency(468)) << "6 % of the first year's premium";
    EXPECT_EQ(c.Years()[1].AccumPremium(), Currency(7800 + 8268));
    EXPECT_EQ(c.Years()[0].AgeDescrip(), QStringLiteral("67/64"));
    EXPECT_EQ(c.Years()[2].AgeDescrip(), QStringLiteral("69/66"));
    EXPECT_EQ(Projection(300, rhifBiWeekly, 6, 1, 67, -1).Years()[0].AgeDescrip(), QStringLiteral("67"));
}

class HealthInsFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIncomeNeedModels();
        Household = MakeFederalCouple();
        Frame.RetireCalcs = Household->Calcs.get();
    }
    std::unique_ptr<TSampleHousehold> Household;
    TfrmRetireHealthInsCost Frame;
};

TEST_F(HealthInsFrameTest, StoredInputsComeBackAndABadFrequencyReadsAsBiWeekly)
{
    TMemIniFile ini;
    ini.WriteFloat(QStringLiteral("HealthIns"), QStringLiteral("Premium"), 600);
    ini.WriteInteger(QStringLiteral("HealthIns"), QStringLiteral("PremiumFreq"), 3);
    Frame.LoadData(ini);
    EXPECT_EQ(Frame.Calcs().PremiumFreq, rhifBiWeekly);
    EXPECT_EQ(Frame.Calcs().AnnualIncrease, 6) << "the default increase";
    EXPECT_EQ(Frame.Calcs().Premium, Currency(600));

    Frame.FrequencyBox()->setCurrentIndex(rhifMonthly);
    Frame.IncreaseEdit()->setValue(4.25);
    TMemIniFile saved;
    Frame.SaveData(saved);
    QStringList lines;
    saved.GetStrings(lines);
    lines.removeAll(QString());
    EXPECT_EQ(lines, (QStringList{QStringLiteral("[HealthIns]"), QStringLiteral("AnnualInc=4.25"),
                                  QStringLiteral("Premium=600"), QStringLiteral("PremiumFreq=1")}));
    TfrmRetireHealthInsCost again;
    again.LoadData(saved);
    EXPECT_EQ(again.Calcs().PremiumFreq, rhifMonthly);
    EXPECT_EQ(again.Calcs().AnnualIncrease, 4.25);
}

TEST_F(HealthInsFrameTest, OneRowAYearFromTodayThroughTheEndOfTheAnalysis)
{
    TRetireCalcs& calcs = *Household->Calcs;
    Frame.UpdateDisplay();
    // Today is 15 December 2026; the couple's analysis ends in December 2029 (life to 65).
    EXPECT_EQ(DateTime::YearOf(calcs.RetireEndDate()), 2029);
    EXPECT_EQ(Frame.Calcs().YearCount, 4);
    EXPECT_EQ(Frame.Calcs().Years()[0].AgeDescrip(), QStringLiteral("62/62"));
    EXPECT_EQ(Frame.DataSource().rowCount(), 4);

    // An analysis that ends later this year: this year's row alone.
    Clock::TFixedClock june(SampleDate(2026, 6, 15));
    calcs.SetHasSpouse(false);
    calcs.Client().SetRetireLifeExpectAgeData(62);
    calcs.Invalidate();
    ASSERT_EQ(DateTime::YearOf(calcs.RetireEndDate()), 2026);
    ASSERT_GT(calcs.RetireEndDate(), Clock::Today());
    Frame.UpdateDisplay();
    EXPECT_EQ(Frame.Calcs().Years().Count(), 1);
    EXPECT_EQ(Frame.Calcs().Years()[0].AgeDescrip(), QStringLiteral("61"));
}

TEST(HealthInsReportTest, PipelinesFollowTheProjection)
{
    TdmFedHealthInsPrint dm;
    TRetireHealthInsCalcs c;
    dm.Calcs = &c;
    dm.BeforePrint();
    EXPECT_EQ(dm.Pipelines().Find(QStringLiteral("plRetireHealthInsData"))->RecordCount(), 0) << "never refreshed";
    EXPECT_EQ(dm.Pipelines().Find(QStringLiteral("plRetireHealthInsYears"))->RecordCount(), 0);

    c = Projection(600, rhifMonthly, 6.5, 12);
    dm.BeforePrint();
    EXPECT_EQ(dm.Pipelines().Find(QStringLiteral("plRetireHealthInsData"))->RecordCount(), 1);
    ASSERT_EQ(dm.Pipelines().Find(QStringLiteral("plRetireHealthInsYears"))->RecordCount(), 12);
    EXPECT_EQ(dm.DataValue(0, QStringLiteral("currentpremium")).toDouble(), 600) << "as entered, monthly";
    EXPECT_EQ(dm.DataValue(0, QStringLiteral("PremiumFrequency")).toString(), QStringLiteral("Monthly"));
    EXPECT_EQ(dm.DataValue(0, QStringLiteral("AnnualIncrease")).toString(), QStringLiteral("6.5%"));
    EXPECT_FALSE(dm.DataValue(1, QStringLiteral("CurrentPremium")).isValid());
    QList<int> shaded, last;
    for (int r = 0; r < 12; ++r) {
        if (dm.YearValue(r, QStringLiteral("ShadeBackground")).toBool())
            shaded << r + 1;
        if (dm.YearValue(r, QStringLiteral("IsLast")).toBool())
            last << r + 1;
    }
    EXPECT_EQ(shaded, (QList<int>{3, 6, 9, 12}));
    EXPECT_EQ(last, QList<int>{12});
    EXPECT_EQ(dm.YearValue(0, QStringLiteral("PremiumAnnual")).toDouble(), 7200);
    EXPECT_EQ(dm.YearValue(0, QStringLiteral("Ages")).toString(), QStringLiteral("67"));
    EXPECT_FALSE(dm.YearValue(12, QStringLiteral("Ages")).isValid());
    EXPECT_FALSE(dm.YearValue(0, QStringLiteral("Nothing")).isValid());
}
