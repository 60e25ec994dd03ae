// The stored text of a defined-benefit account's option overrides.

#include "DBFixtures.h"

namespace {

class DBCustomValues : public DBTest
{
protected:
    void SetUp() override
    {
        UseLibraryPlan(156);
        SetUpPerson(D(1966, 6, 15), D(1996, 7, 1), D(2026, 6, 30));
        SetSpouse(D(1971, 3, 1));
    }
};

TEST_F(DBCustomValues, AnUncustomizedAccountWritesTwoLines)
{
    Act.Calculate();
    EXPECT_EQ(Act.SaveCustomValuesToStream(), QByteArray("VERSION=1\r\nActiveOptionID=0\r\n"));
}

TEST_F(DBCustomValues, OverridesSurviveARoundTripWithFullPrecision)
{
    Act.Calculate();
    TDBActBaseOption* js50 = Act.Options().ByID(2);
    ASSERT_TRUE(js50 && js50->Visible());
    js50->SetPercentOfPrimary(88.123456);
    Act.PrimaryOption()->SetMonthlyValue(C(1234.56));
    Act.SetActiveOptionID(2);
    const QByteArray text = Act.SaveCustomValuesToStream();
    EXPECT_TRUE(text.contains("OPTION_0=2,0.000000,1234.560000,")) << text.toStdString();
    EXPECT_TRUE(text.contains("OPTION_2=1,0.881235,")) << text.toStdString();

    TDBAccount copy(&Mgr, &Person);
    copy.SetPlan(PensionPlanData().CreatePensionPlan(156));
    copy.Initialize();
    copy.LoadCustomValuesFromStream(text);
    EXPECT_FALSE(copy.Loading());
    EXPECT_EQ(copy.PrimaryOption()->MonthlyValue(), C(1234.56));
    EXPECT_FALSE(copy.PrimaryOption()->MonthlyAuto);
    EXPECT_NEAR(copy.Options().ByID(2)->PercentOfPrimary(), 88.1235, 1e-9);
    EXPECT_EQ(copy.ActiveOptionID(), 2);
}

TEST_F(DBCustomValues, MalformedLinesAreIgnored)
{
    Act.Calculate();
    struct TCase
    {
        const char* Text;
        bool MonthlyAuto;
    };
    const TCase cases[] = {
        {"VERSION=1\r\nOPTION_0=2,0,1234.56,0,0,0\r\n", true},        // six fields
        {"VERSION=1\r\nOPTION_0=2,0,1234.56,0,0,0,0,0\r\n", true},    // eight fields
        {"OPTION_0=2,0,1234.56,0,0,0,0\r\n", true},                   // no version
        {"VERSION=1\r\nOPTION_0=2,0,1234.56,0,0,0,0\r\n", false},
    };
    for (const TCase& c : cases) {
        Act.LoadCustomValuesFromStream(QByteArray(c.Text));
        EXPECT_EQ(Act.PrimaryOption()->MonthlyAuto, c.MonthlyAuto) << c.Text;
    }
    // The primary option's percent is never taken from the text.
    Act.LoadCustomValuesFromStream("VERSION=1\r\nOPTION_0=1,0.5,0,0,0,0,0\r\n");
    EXPECT_TRUE(Act.PrimaryOption()->PercentAuto);
    // An elected ID that names no option elects the default.
    Act.LoadCustomValuesFromStream("VERSION=1\r\nActiveOptionID=77\r\n");
    EXPECT_EQ(Act.ActiveOptionID(), 0);
}

} // namespace

namespace {

TEST_F(DBCustomValues, AssignCopiesTheOverridesAndTheElection)
{
    Act.Calculate();
    Act.PrimaryOption()->SetMonthlyValue(C(2500));
    Act.SetActiveOptionID(1);
    Act.SetDivorceReduceMethod(2);
    Act.SetDivorceReduceDollar(C(100));
    TDBAccount copy(&Mgr, &Person);
    copy.Assign(Act);
    ASSERT_EQ(copy.Options().Count(), Act.Options().Count());
    EXPECT_EQ(copy.ActiveOptionID(), 1);
    EXPECT_EQ(copy.DivorceReduceDollar(), C(100));
    EXPECT_EQ(copy.PrimaryOption()->MonthlyValue(), C(2500));
    EXPECT_EQ(copy.Options().ByID(1)->MonthlyValue(), Act.Options().ByID(1)->MonthlyValue());
    // The copy has its own plan.
    EXPECT_NE(copy.DBPlan(), Act.DBPlan());
}

} // namespace
