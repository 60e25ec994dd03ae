#include "foundation/settings/PaySetup.h"
#include "foundation/types/MemIniFile.h"

#include <gtest/gtest.h>

namespace {
std::unique_ptr<TPaySetup> Loaded(const char* aText)
{
    TMemIniFile f;
    f.LoadFromBytes(QByteArray(aText));
    auto setup = std::make_unique<TPaySetup>();
    setup->LoadSettings(f);
    return setup;
}
} // namespace

TEST(PaySetupTest, DefaultsAndRangesOnLoading)
{
    struct Case
    {
        const char* text;
        int checks;
        T1040InitialIll ill;
        TCostToWaitDisplayData ctw;
        TFICAMedicareMethod fica;
    } cases[] = {
        {"", 1, tfiiWholeYear, ctwddActValueChangeDollar, fmvShowSeparately},
        {"[Paycheck]\r\nGroupPieSlices=0\r\n", 3, tfiiWholeYear, ctwddActValueChangeDollar, fmvShowSeparately},
        {"[Paycheck]\r\nInitialCheckCount=7\r\nInit1040Ill=9\r\nCostToWait=6\r\nFICAMedicareValue=5\r\n", 3,
            tfiiWholeYear, ctwddActValue, fmvShowSeparately},
        {"[Paycheck]\r\nInitialCheckCount=2\r\nInit1040Ill=3\r\nCostToWait=5\r\nFICAMedicareValue=0\r\n", 2,
            tfiiProposed1, ctwddAvgPayoutChangePercent, fmvOneValue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto s = Loaded(c.text);
        EXPECT_EQ(s->InitialCheckCount, c.checks);
        EXPECT_EQ(s->Initial1040Ill, c.ill);
        EXPECT_EQ(s->CostToWaitDisplay, c.ctw);
        EXPECT_EQ(s->FICAMedicareMethod, c.fica);
    }
    auto s = Loaded("[Paycheck]\r\nShow State 1040=1\r\nPayGraphType=3\r\nGroupPieSlicePercent=12\r\n");
    EXPECT_FALSE(s->PaycheckShowState1040);
    EXPECT_EQ(s->GraphType, pctPie);
    EXPECT_EQ(s->GroupPieSlicePercent, 12);
    EXPECT_TRUE(s->PayProjShowAsOneChart);
    EXPECT_TRUE(s->PrintShowItemizationTotal);
}

TEST(PaySetupTest, FundTypeNamesOfThePlanLines)
{
    EXPECT_EQ(Loaded("[Paycheck]\r\nX=1\r\n")->TSA1TypeID(), 0);
    auto s = Loaded("[Paycheck]\r\nTSAType=401(k)\r\nTSAType2=Nothing\r\n");
    EXPECT_EQ(s->TSA1TypeID(), 1);
    EXPECT_EQ(s->TSA2TypeID(), 2); // no match gives the 457 type
    EXPECT_EQ(Loaded("[Paycheck]\r\nTSAType=Unknown\r\n")->TSA1TypeID(), 4);
}

TEST(PaySetupTest, NameListsRoundTripEncoded)
{
    auto s = Loaded("[Paycheck]\r\nDefault125Items=\r\n");
    EXPECT_EQ(s->Default125Items(), TPaySetup::BuiltIn125Items());
    EXPECT_EQ(s->Default125Items().size(), 10);
    EXPECT_EQ(s->DefaultAfterTaxItems().size(), 13);
    s->Default125Items() = QStringList{QStringLiteral("Dental = 50%"), QStringLiteral("Vision; [family]")};
    s->GraphType = pctBarHorz;
    s->Projection().UseDefaultCustomColors = false;
    s->Projection().SetOtherActCount(3);
    s->Projection().SetOtherActClrs(0, RGBColor(1, 2, 3));
    s->Projection().SetOtherActClrs(2, RGBColor(7, 8, 9));
    s->Projection().SetOtherActClrs(3, 5); // beyond the list: ignored
    TMemIniFile f;
    s->SaveSettings(f);
    EXPECT_FALSE(f.ValueExists(QStringLiteral("Paycheck"), QStringLiteral("TSAType")));
    TMemIniFile reread;
    reread.LoadFromBytes(f.SaveToBytes());
    TPaySetup back;
    back.LoadSettings(reread);
    EXPECT_EQ(back.Default125Items(), s->Default125Items());
    EXPECT_EQ(back.GraphType, pctBarHorz);
    EXPECT_EQ(back.InitialCheckCount, 3);
    const TPayProjSetup& p = back.Projection();
    EXPECT_FALSE(p.UseDefaultCustomColors);
    ASSERT_EQ(p.OtherActCount(), 3);
    EXPECT_EQ(p.GetOtherActClrs(0), RGBColor(1, 2, 3));
    EXPECT_EQ(p.GetOtherActClrs(1), RGBColor(255, 148, 50));
    EXPECT_EQ(p.GetOtherActClrs(2), RGBColor(7, 8, 9));
    EXPECT_EQ(p.GetOtherActClrs(3), 0);
}

TEST(PayProjSetupTest, BuiltInColoursAndDefaults)
{
    TPayProjSetup p;
    TMemIniFile empty;
    p.LoadSettings(empty);
    EXPECT_TRUE(p.UseDefaultCustomColors);
    EXPECT_EQ(p.OtherActCount(), 9);
    EXPECT_EQ(p.GetOtherActClrs(9), RGBColor(75, 116, 58));
    EXPECT_EQ(p.GetOtherActClrs(10), 0);
    EXPECT_EQ(p.PrimaryClr(), RGBColor(118, 188, 89));
    EXPECT_EQ(p.ColorArrayLo, RGBColor(0, 0, 85));
    EXPECT_EQ(p.ColorArrayHi, RGBColor(0, 0, 255));
    EXPECT_EQ(p.HighlightOption, pphoPrimaryAct);
    EXPECT_EQ(p.CTWColor(), RGBColor(36, 63, 143));
    p.UseCustomCTWColor = true;
    p.CTWCustomColor = 12345;
    EXPECT_EQ(p.CTWColor(), 12345);

    TPayProjSetup::SetReportColorArraysSource([] {
        TReportColorArrays a;
        a.Secondary = {10, 20, 30};
        return a;
    });
    p.AssignDefaultArrayColors();
    TPayProjSetup::SetReportColorArraysSource({});
    EXPECT_EQ(p.ColorArrayLo, 10);
    EXPECT_EQ(p.ColorArrayHi, 30);

    TMemIniFile forged;
    forged.LoadFromBytes("[PayProj]\r\nOtherActCount=2000000000\r\nUseDefaultCustomColors=0\r\n");
    p.LoadSettings(forged);
    EXPECT_EQ(p.OtherActCount(), TPayProjSetup::MaxOtherActColors);
    EXPECT_EQ(p.GetOtherActClrs(10), RGBColor(254, 173, 40));
}
