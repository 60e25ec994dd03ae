// A life insurance policy beside a hypothetical Roth IRA: the comparison by
// a table of policies, the page's choice of policy, its rates and chart, and
// the report data.

#include "../../../database/lists/FreshClientDB.h"
#include "../../../engine/projection/households/SampleHouseholds.h"

#include "engine/income/LifeInsAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "gap/savings/lifeins/DBCalcLifeInsCompare.h"
#include "gap/savings/lifeins/DBCalcLifeInsuranceDM.h"
#include "gap/savings/lifeins/LifeInsCompareClass.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireNeedBase.h"
#include "ui/framework/Skins.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>

#include <gtest/gtest.h>
#include <qcustomplot.h>

namespace {

struct TPolicyRow
{
    double Premium;
    double Distribution;
};

// The client, born December 1964, lives to 85; a policy bought at 60 has
// one year a row of the given premiums and distributions.
template <class TBase>
class LifeInsFixture : public TBase
{
protected:
    void SetUp() override
    {
        TBase::SetUp();
        RegisterIncomeNeedModels();
        Household = MakeFederalCouple();
        SampleSetUpPerson(Calcs().Client(), SampleDate(1964, 12, 10), SampleDate(1997, 1, 1), 62, 85, 10000);
    }
    TRetireCalcs& Calcs() { return *Household->Calcs; }
    TLifeInsAct& AddPolicy(int aID, const QString& aName, const std::vector<TPolicyRow>& aRows, int aScenario = 0)
    {
        TLifeInsAct& p = *Calcs().LifeInsActs().AddAccount(aID);
        p.SetName(aName);
        p.SetOwner(0);
        p.SetStartEvent(lisOwnersAge);
        p.SetStartAge(60);
        p.SetActiveScenario(aScenario);
        p.PolicyYears().Clear();
        int year = 0;
        for (const TPolicyRow& r : aRows) {
            TPolicyYear& y = p.PolicyYears().Add();
            y.FPolicyYear = ++year;
            y.FPremium = Currency(r.Premium);
            y.FDistribution = Currency(r.Distribution);
            y.FDeathBenefitG = Currency(100000);
            y.FDeathBenefitNG = Currency(150000);
            y.FAccumValueNG = Currency(1000 * year);
        }
        p.Calculate();
        return p;
    }
    static std::vector<TPolicyRow> Years(int aCount, double aPremium, double aDistribution)
    {
        return std::vector<TPolicyRow>(static_cast<std::size_t>(aCount), TPolicyRow{aPremium, aDistribution});
    }
    std::unique_ptr<TSampleHousehold> Household;
};

using LifeInsCompareCalcTest = LifeInsFixture<::testing::Test>;

} // namespace

TEST_F(LifeInsCompareCalcTest, TheRothSideYearByYear)
{
    TLifeInsCompareClass c;
    c.SetRothROR(6);
    c.SetRothFees(1);
    EXPECT_DOUBLE_EQ(c.YearlyFactor(), 1.06 * 0.99);
    c.Calculate();
    EXPECT_TRUE(c.ComparisonYears().empty()) << "no policy";
    EXPECT_EQ(c.CalcTotalRothWithdrawals(), Currency());

    struct TCase
    {
        const char* Name;
        std::vector<TPolicyRow> Rows;
        int Row;
        double Withdrawal;
        double Balance;
    };
    // The factor is 1.06 x 0.99 = 1.0494.
    const TCase cases[] = {
        // A premium and a distribution in the first year: it pays 500 of the 1,000 paid in.
        {"premium and distribution", {{1000, 500}}, 0, 500, 524.70},
        // 1,000 grows to 1,049.40; a 5,000 distribution the next year takes all of it.
        {"distribution above the balance", {{1000, 0}, {0, 5000}}, 1, 1049.40, 0},
        {"balance grows", {{1000, 0}, {1000, 0}}, 1, 0, (1049.40 + 1000) * 1.0494},
    };
    for (const TCase& k : cases) {
        TLifeInsAct& p = AddPolicy(10 + static_cast<int>(&k - cases), QLatin1String(k.Name), k.Rows);
        c.SetLifeInsPolicy(&p);
        EXPECT_TRUE(c.Dirty());
        c.Calculate();
        EXPECT_FALSE(c.Dirty());
        ASSERT_EQ(c.ComparisonYears().size(), k.Rows.size()) << k.Name << ": a policy ending before 85 lists every year";
        const TLifeInsCompareYear& y = c.ComparisonYears().at(static_cast<std::size_t>(k.Row));
        EXPECT_EQ(y.RothWithdrawal, Currency(k.Withdrawal)) << k.Name;
        EXPECT_EQ(y.RothBalance, Currency(k.Balance)) << k.Name;
        EXPECT_EQ(y.RothContribution, y.LifeInsPremium) << k.Name;
        EXPECT_EQ(c.RothBalanceAtLifeExpectancy(), c.ComparisonYears().back().RothBalance) << k.Name;
    }
}

TEST_F(LifeInsCompareCalcTest, RowsEndAtTheOwnersLifeExpectancyAge)
{
    TLifeInsAct& p = AddPolicy(1, QStringLiteral("Whole Life"), Years(40, 2000, 1000), 1);
    TLifeInsCompareClass c;
    c.SetLifeInsPolicy(&p);
    c.Calculate();
    ASSERT_EQ(c.ComparisonYears().size(), 26u) << "ages 60 to 85";
    EXPECT_EQ(c.ComparisonYears().front().Age, 60);
    EXPECT_EQ(c.ComparisonYears().back().Age, 85);
    EXPECT_EQ(c.ComparisonYears().back().AccumulatedDistributions, Currency(26000));
    EXPECT_EQ(c.ComparisonYears().back().DeathBenefit, Currency(150000)) << "the non-guaranteed illustration";
    EXPECT_EQ(c.CalcTotalRothWithdrawals(), Currency(26000)) << "the balance always covers 1,000 of 2,000 paid in";
}

// The page keeps rates with a client's plan data, on a fresh client database.
class LifeInsComparePageTest : public LifeInsFixture<FreshClientDBTest>
{
protected:
    void SetUp() override
    {
        LifeInsFixture<FreshClientDBTest>::SetUp();
        TDefaultSetup& d = Config().Get<TDefaultSetup>(QStringLiteral("Default"));
        SavedDefaults = {d.LifeInsRothROR, d.LifeInsRothFee};
        d.LifeInsRothROR = 6;
        d.LifeInsRothFee = 1;
        PenData = std::make_unique<TdmFedPenData>(DB(), true);
        TfrmDBCalcBaseFrame::SetSettingsIni(&PageIni);
    }
    void TearDown() override
    {
        Page.reset();
        TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
        TDefaultSetup& d = Config().Get<TDefaultSetup>(QStringLiteral("Default"));
        d.LifeInsRothROR = SavedDefaults.first;
        d.LifeInsRothFee = SavedDefaults.second;
        PenData.reset();
        LifeInsFixture<FreshClientDBTest>::TearDown();
    }
    TfrmLifeInsCalcPage& OpenPage()
    {
        Page.reset(dynamic_cast<TfrmLifeInsCalcPage*>(
            TfrmLifeInsCalcPage::ClassInfo()->Create(nullptr, false, PenData.get(), Calcs())));
        Page->LoadSettings();
        Page->UpdateDisplay(pasDisplay);
        return *Page;
    }
    std::pair<double, double> SavedDefaults;
    TMemIniFile PageIni;
    std::unique_ptr<TdmFedPenData> PenData;
    std::unique_ptr<TfrmLifeInsCalcPage> Page;
};

TEST_F(LifeInsComparePageTest, OnlyPoliciesWithPremiumsAndDistributionsAreCompared)
{
    AddPolicy(1, QStringLiteral("A Term"), Years(20, 0, 0));
    EXPECT_TRUE(TfrmLifeInsCalcPage::ClassInfo()->ShowPage(csClient, pasDisplay, Calcs()));
    TfrmLifeInsCalcPage& page = OpenPage();
    EXPECT_EQ(page.SelectedPolicy(), nullptr);
    EXPECT_FALSE(page.ErrorGroup()->isHidden());
    EXPECT_TRUE(page.ErrorLabel()->text().startsWith(QStringLiteral("No valid policies are available for selection.")));
    EXPECT_FALSE(page.ReportEnabled({QStringLiteral("Gap_LifeInsuranceCompare")}));

    TLifeInsAct& paid = AddPolicy(2, QStringLiteral("B Paid Up"), Years(10, 0, 3000));
    TLifeInsAct& universal = AddPolicy(3, QStringLiteral("C Universal"), Years(30, 2500, 1200));
    (void)paid;
    page.UpdateDisplay(pasDisplay);
    ASSERT_EQ(page.SelectedPolicy(), &universal) << "the policy without premiums is passed over";
    EXPECT_TRUE(page.ErrorGroup()->isHidden());
    EXPECT_TRUE(page.PolicyBox()->isHidden()) << "one policy: its name, no choice";
    EXPECT_EQ(page.PolicyLabel()->text(), QStringLiteral("C Universal"));
    EXPECT_TRUE(page.ReportEnabled({QStringLiteral("Gap_LifeInsuranceCompare")}));
    // 2,500 a year from 60 through 85.
    EXPECT_EQ(page.OverviewValue(QStringLiteral("Total Premium Payout")), Format(QStringLiteral("%.0m"), {65000.0}));

    AddPolicy(4, QStringLiteral("D Variable"), Years(30, 1000, 500));
    page.UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page.PolicyBox()->isHidden());
    EXPECT_EQ(page.PolicyBox()->count(), 2);
    EXPECT_EQ(page.SelectedPolicy(), &universal) << "the choice stays";
}

TEST_F(LifeInsComparePageTest, RateAndFeeAreKeptPerPolicyWithTheDefaultsForANewOne)
{
    AddPolicy(3, QStringLiteral("C Universal"), Years(30, 2500, 1200));
    AddPolicy(4, QStringLiteral("D Variable"), Years(30, 1000, 500));
    TfrmLifeInsCalcPage& page = OpenPage();
    EXPECT_EQ(page.RateEdit()->value(), 6);
    EXPECT_EQ(page.FeeEdit()->value(), 1);
    page.RateEdit()->setValue(6.5);
    const TMemIniFile& ini = PenData->Settings();
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("LifeInsurance"), QStringLiteral("3ROR"), -1), 6.5);
    EXPECT_EQ(ini.ReadFloat(QStringLiteral("LifeInsurance"), QStringLiteral("3Fee"), -1), 1);
    EXPECT_EQ(page.Comparison().RothROR(), 6.5);

    // A stored -1 counts as no rate of the policy's own.
    PenData->Settings().WriteFloat(QStringLiteral("LifeInsurance"), QStringLiteral("4ROR"), -1);
    page.PolicyBox()->setCurrentIndex(page.PolicyBox()->findData(4));
    EXPECT_EQ(page.RateEdit()->value(), 6) << "the other policy has no rate of its own";
    page.PolicyBox()->setCurrentIndex(page.PolicyBox()->findData(3));
    EXPECT_EQ(page.RateEdit()->value(), 6.5);

    page.PreparePrintData();
    const TReportRecords& r = page.ReportModule().CompareRecords();
    QString rate;
    for (int i = 0; i < r.Count(); ++i)
        if (r[i].PrimaryText == QStringLiteral("Rate of Return"))
            rate = r[i].SecondaryText;
    EXPECT_EQ(rate, QStringLiteral("6.5%"));
}

TEST_F(LifeInsComparePageTest, TheAccumulationValueBelongsToTheNonGuaranteedIllustration)
{
    TLifeInsAct& policy = AddPolicy(3, QStringLiteral("C Universal"), Years(30, 2500, 1200), 1);
    TfrmLifeInsCalcPage& page = OpenPage();
    page.SeriesBox(TfrmLifeInsCalcPage::lsAccum)->click();
    EXPECT_TRUE(page.SeriesShown(TfrmLifeInsCalcPage::lsAccum));
    EXPECT_TRUE(page.SeriesShown(TfrmLifeInsCalcPage::lsDeathBenefit));

    policy.SetActiveScenario(0);
    page.UpdateDisplay(pasDisplay);
    EXPECT_FALSE(page.SeriesShown(TfrmLifeInsCalcPage::lsAccum));
    EXPECT_FALSE(page.SeriesInLegend(TfrmLifeInsCalcPage::lsAccum));

    policy.SetActiveScenario(1);
    page.UpdateDisplay(pasDisplay);
    EXPECT_TRUE(page.SeriesInLegend(TfrmLifeInsCalcPage::lsAccum));
    EXPECT_TRUE(page.SeriesShown(TfrmLifeInsCalcPage::lsAccum)) << "as the adviser left it";
    page.SaveSettings();
    EXPECT_TRUE(PageIni.ReadBool(page.SettingsSection(), QStringLiteral("SeriesAccum"), false));
}

TEST_F(LifeInsComparePageTest, PolicyYearsOfEveryPolicyFollowOneAnother)
{
    // Bought at 76 and at 66: 10 and 20 years up to 85.
    TLifeInsAct& first = AddPolicy(7, QStringLiteral("A Ten"), Years(25, 1000, 0));
    first.SetStartAge(76);
    first.Calculate();
    TLifeInsAct& second = AddPolicy(8, QStringLiteral("B Twenty"), Years(25, 1000, 100));
    second.SetStartAge(66);
    second.SetStartEvent(lisDate);
    second.SetPolicyStartDate(SampleDate(2031, 1, 1));
    second.Calculate();
    TfrmLifeInsCalcPage& page = OpenPage();
    page.PreparePrintData();
    TdmDBLifeInsurance& dm = page.ReportModule();
    ASSERT_EQ(dm.Pipelines().Find(QStringLiteral("plLifeInsPolicyYears"))->RecordCount(), 30);
    for (int r : {0, 9})
        EXPECT_EQ(dm.PolicyYearValue(r, QStringLiteral("ActId")).toInt(), 0) << r;
    for (int r : {10, 29})
        EXPECT_EQ(dm.PolicyYearValue(r, QStringLiteral("ActId")).toInt(), 1) << r;
    EXPECT_EQ(dm.PolicyYearValue(10, QStringLiteral("PolicyYear")).toInt(), 1);
    EXPECT_EQ(dm.PolicyYearValue(29, QStringLiteral("Age")).toInt(), 85);
    EXPECT_FALSE(dm.PolicyYearValue(30, QStringLiteral("ActId")).isValid());

    QStringList labels[2];
    for (int i = 0; i < dm.PolicyRecords().Count(); ++i)
        labels[dm.PolicyRecords()[i].ActID] << dm.PolicyRecords()[i].PrimaryText;
    EXPECT_TRUE(labels[0].contains(QStringLiteral("Start Age")));
    EXPECT_FALSE(labels[1].contains(QStringLiteral("Start Age")));
    EXPECT_TRUE(labels[1].contains(QStringLiteral("Start Date")));
    EXPECT_EQ(dm.PolicyDataValue(1, QStringLiteral("Scenario")).toString(), QStringLiteral("Guaranteed Values"));
    EXPECT_EQ(dm.CompareYearValue(0, QStringLiteral("ActId")).toInt(), 123);
    EXPECT_EQ(dm.CompareDataValue(QStringLiteral("PolicyName")).toString(), QStringLiteral("B Twenty"));
}

// The page offers itself for the paper trail, and its chart takes a new
// skin's colours as soon as the skin changes.
TEST_F(LifeInsComparePageTest, KeepsItsCaptureAndFollowsTheSkin)
{
    AddPolicy(1, QStringLiteral("Universal"), Years(30, 2500, 1200));
    TfrmLifeInsCalcPage& page = OpenPage();
    EXPECT_TRUE(page.HasCapture());
    TCaptureList captures;
    page.GetCapture(captures);
    ASSERT_EQ(captures.size(), 1);
    EXPECT_EQ(captures[0].Handle.data(), &page);
    EXPECT_EQ(captures[0].Description, QStringLiteral("Life Insurance Comparison"));

    struct TRestore
    {
        ~TRestore() { GetSkinColorMgr().SetSkinName(QStringLiteral("Office2013White")); }
    } restore;
    GetSkinColorMgr().SetUseSkins(true);
    for (const char* skin : {"Office2013DarkGray", "Office2013White"}) {
        SCOPED_TRACE(skin);
        GetSkinColorMgr().SetSkinName(QLatin1String(skin));
        page.SkinChanged();
        EXPECT_EQ(page.Chart().xAxis->tickLabelColor(), GetSkinColorMgr().ContentTextColor);
        EXPECT_EQ(page.Chart().legend->textColor(), GetSkinColorMgr().ContentTextColor);
    }
}
