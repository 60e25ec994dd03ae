// The Medicare premium window: CMS's 2026 premiums from the program's
// tables, the Active switch, the stored section with its checks, and its
// place on the desktop.

#include "../../../TestPrinters.h"

#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/paycheck/RetireMedicareCosts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class MedicareCostsDialogTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 12, 15)};
    TfrmMedicareCosts Dialog;
};

} // namespace

// CMS 2026: Part B standard premium 202.90, Part A 565 a month for under 30
// quarters (reference medicare/medicare_yearly.csv, PE-IRMAA citing the CMS
// 2026 fact sheet); the top tier 689.90 (medicare_part_b.csv).
TEST_F(MedicareCostsDialogTest, PremiumsAreCMSs2026Figures)
{
    EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Medicare Costs for 2026"));
    EXPECT_EQ(Dialog.PartACostClient(), Currency());
    EXPECT_EQ(Dialog.PartBCostClient(), Currency(202.90));
    Dialog.PartEditor(csClient, mpC)->setValue(40);
    Dialog.PartEditor(csClient, mpD)->setValue(35.5);
    EXPECT_EQ(Dialog.TotalCost(), Currency(278.40));
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("MedicareConfig"), QStringLiteral("PartA_Client"), 1);
    ini.WriteInteger(QStringLiteral("MedicareConfig"), QStringLiteral("PartB"), 5);
    Dialog.LoadFromINIFile(ini);
    EXPECT_EQ(Dialog.PartACostClient(), Currency(565));
    EXPECT_EQ(Dialog.PartBCostClient(), Currency(689.90));
    EXPECT_EQ(Dialog.TotalCost(), Currency(565 + 689.90));
    // The spouse counts only when shown.
    Dialog.SetShowSpouse(true);
    EXPECT_EQ(Dialog.TotalCost(), Dialog.TotalCostClient() + Dialog.TotalCostSpouse());
    EXPECT_EQ(Dialog.TotalCostSpouse(), Currency(689.90));
    EXPECT_EQ(Dialog.GetMedicareCost(csSpouse, mpB), Currency(689.90));
}

TEST_F(MedicareCostsDialogTest, InactiveCostsAreZeroAndTheTypedPremiumsAreKept)
{
    Dialog.PartEditor(csClient, mpC)->setValue(120);
    Dialog.PartEditor(csClient, mpD)->setValue(30);
    int changes = 0;
    Dialog.OnDataChanged = [&changes] { ++changes; };
    Dialog.ActiveBox()->click();
    EXPECT_FALSE(Dialog.Active());
    EXPECT_EQ(changes, 1);
    for (TMedicarePart part : {mpA, mpB, mpC, mpD, mpTotal})
        EXPECT_EQ(Dialog.GetMedicareCost(csClient, part), Currency()) << int(part);
    EXPECT_EQ(Dialog.TotalCost(), Currency());
    EXPECT_FALSE(Dialog.PartEditor(csClient, mpC)->isEnabled());
    TMemIniFile ini;
    Dialog.SaveToINIFile(ini);
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("MedicareConfig"), QStringLiteral("Active"), true));
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("MedicareConfig"), QStringLiteral("PartCClient"), 0), 120);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("MedicareConfig"), QStringLiteral("PartDClient"), 0), 30);
}

TEST_F(MedicareCostsDialogTest, StoredValuesOutOfRangeReadAsTheFirstChoices)
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("MedicareConfig"), QStringLiteral("PartB"), 9);
    ini.WriteInteger(QStringLiteral("MedicareConfig"), QStringLiteral("PartA_Client"), 5);
    ini.WriteInteger(QStringLiteral("MedicareConfig"), QStringLiteral("PartA_Spouse"), -3);
    Dialog.LoadFromINIFile(ini);
    EXPECT_EQ(Dialog.SelectedTier(), 0);
    EXPECT_EQ(Dialog.PartAStatus(csClient), 0);
    EXPECT_EQ(Dialog.PartAStatus(csSpouse), 0);
    EXPECT_TRUE(Dialog.Active()) << "Active defaults on";
}

TEST_F(MedicareCostsDialogTest, APartCPremiumAbove2999IsRefused)
{
    QDoubleSpinBox* c = Dialog.PartEditor(csClient, mpC);
    c->selectAll();
    QTest::keyClicks(c, QStringLiteral("3000"));
    c->interpretText();
    EXPECT_LE(c->value(), 2999);
    EXPECT_NE(c->value(), 3000);
}

TEST_F(MedicareCostsDialogTest, SwitchingTheSpouseKeepsTheTierAndUsesTheJointThresholds)
{
    Dialog.TierButton(3)->click();
    EXPECT_EQ(Dialog.TierCaption(1), FormatMedicareTierRange(Dialog.Costs(), 1, false));
    Dialog.SetShowSpouse(true);
    EXPECT_EQ(Dialog.SelectedTier(), 3);
    for (int tier = 0; tier < MedicareTierCount; ++tier)
        EXPECT_EQ(Dialog.TierCaption(tier), FormatMedicareTierRange(Dialog.Costs(), tier, true)) << tier;
    // The 2026 joint bound of the first tier (medicare_part_b.csv: 218,000).
    EXPECT_TRUE(Dialog.TierCaption(0).contains(QStringLiteral("218,000"))) << Dialog.TierCaption(0).toStdString();
    Dialog.SetShowSpouse(false);
    EXPECT_EQ(Dialog.SelectedTier(), 3);
    EXPECT_TRUE(Dialog.TierCaption(0).contains(QStringLiteral("109,000")));
}

TEST_F(MedicareCostsDialogTest, NearAScreenEdgeTheWindowStaysOnTheDesktop)
{
    struct Case { QPoint At; QPoint Expected; };
    const QRect desktop(0, 0, 1600, 1000);
    const QSize size(400, 300);
    const Case cases[] = {
        {{100, 100}, {100, 100}},
        {{1500, 100}, {1200, 100}},
        {{100, 900}, {100, 700}},
        {{1590, 990}, {1200, 700}},
        {{-50, -20}, {0, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TfrmMedicareCosts::PlaceOnDesktop(c.At, size, desktop), c.Expected) << c.At.x() << "," << c.At.y();
}
