#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/types/MemIniFile.h"
#include "ui/framework/Editors.h"
#include "ui/framework/pages/SetupDefaults.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <gtest/gtest.h>

namespace {

class SetupDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override { ClearMemoryConfigRegistry(); }
    void TearDown() override
    {
        TfrmSetupDefaults::SetFederalStatusProvider({});
        FreeConfig();
        ClearMemoryConfigRegistry();
    }
    TDefaultSetup& Defaults() { return Config().Get<TDefaultSetup>(QStringLiteral("Default")); }
    static QStringList SectionOf(TDefaultSetup& aSetup)
    {
        TMemIniFile ini;
        aSetup.SaveSettings(ini);
        QStringList lines;
        ini.ReadSectionValues(QStringLiteral("Default"), lines);
        return lines;
    }
};

// Showing the values and saving them at once changes nothing: every field
// the page shows goes back as it was read, away from every default.
TEST_F(SetupDefaultsTest, SavingWhatIsShownKeepsEveryValue)
{
    TfrmSetupDefaults::SetFederalStatusProvider([] { return QStringList{QStringLiteral("Single"), QStringLiteral("Married")}; });
    TMemIniFile ini;
    const QString s = QStringLiteral("Default");
    const std::pair<const char*, const char*> keys[] = {{"UseNullDOB", "0"}, {"DOB", "1961-03-14"}, {"Inflation", "2.75"},
        {"RetireAge", "62"}, {"RetireMonth", "11"}, {"ChildDOB", "2010-07-04"}, {"Gender", "1"}, {"FedMultipleJobs", "0"},
        {"FedUSePre2020W4", "0"}, {"FedStatus", "Single"}, {"LifeExpectMethod", "3"}, {"LifeExpectAge", "91"},
        {"LifeExpectAddYears", "7"}, {"LifeExpectPercent", "75"}, {"PayPerYear", "26"}, {"Raises", "2.5"},
        {"PercentOfIncome", "90"}, {"Fed1040Deduct", "1234.5"}, {"SSStartMethod", "3"}, {"SSStartAge", "68.5"},
        {"SSValueMethod", "2"}, {"SSPercentOfCalc", "75"}, {"SSUseHistoricalMinRaises", "0"}, {"SSHistoricalMinRaises", "1.5"},
        {"GapPayoutMethod", "5"}, {"DBFASMethod", "1"}, {"QuickGapUsesFlatTax", "1"}, {"GapFlatTax", "22"},
        {"GapAnalysisTaxMethod", "2"}, {"AnnualIncAddSavigns", "0"}, {"PreRetireRate", "7.125"}, {"AfterRetireRate", "3.5"},
        {"PayoutPercent", "4.5"}, {"LifeInsRothROR", "5.5"}, {"LifeInsRothFee", "0.75"}, {"TSPContributionMethod", "2"},
        {"UseDefaultAccumROR", "1"}, {"DefaultAccumROR", "-2.5"}, {"UseSlushFund", "1"}, {"SlushFundThreshhold ", "3"},
        {"SlushFundROR ", "1.25"}, {"TaxWiseBracketTreshold", "24"}, {"ESOPROR", "8"}, {"ESOPTxInitial", "10"},
        {"ESOPTxContrib", "20"}, {"ESOPTxFinal", "40"}, {"ESOPREtirePayoutMethod", "2"}, {"ESOPRetire", "5"}};
    for (const auto& [key, value] : keys)
        ini.WriteString(s, QString::fromLatin1(key), QString::fromLatin1(value));
    Defaults().LoadSettings(ini);
    const QStringList before = SectionOf(Defaults());

    TfrmSetupDefaults page;
    page.LoadSettings();
    page.ActivatePage();
    EXPECT_EQ(page.cbxRetireMonth->currentText(), QStringLiteral("November"));
    EXPECT_EQ(page.cbxFedStatus->currentText(), QStringLiteral("Single"));
    EXPECT_EQ(page.cbxGapPayoutMethod->currentData().toInt(), static_cast<int>(rpmPercentOfAct));
    page.SaveSettings();
    EXPECT_EQ(SectionOf(Defaults()), before);

    page.seRetireAge->SetValue(67);
    page.cbxRetireMonth->setCurrentIndex(0);
    page.deDOB->SetDate(std::nullopt);
    page.cbxFedStatus->setCurrentIndex(1);
    page.SaveSettings();
    EXPECT_EQ(Defaults().RetireAge, 67);
    EXPECT_EQ(Defaults().RetireMonth, 1);
    EXPECT_TRUE(Defaults().UseNullDOB);
    EXPECT_EQ(Defaults().DOB, 0);
    EXPECT_EQ(Defaults().FedStatus, QStringLiteral("Married"));
}

TEST_F(SetupDefaultsTest, WithoutStatusNamesTheStoredStatusIsKept)
{
    Defaults().FedStatus = QStringLiteral("Head of Household");
    TfrmSetupDefaults page;
    page.LoadSettings();
    EXPECT_FALSE(page.cbxFedStatus->isEnabled());
    page.SaveSettings();
    EXPECT_EQ(Defaults().FedStatus, QStringLiteral("Head of Household"));
}

TEST_F(SetupDefaultsTest, OnlyTheEditorOfTheLifeExpectancyMethodShows)
{
    TfrmSetupDefaults page;
    page.LoadSettings();
    page.show();
    struct Case { TLifeExpectMethod Method; bool Years, Age, Percent; };
    for (const Case& c : {Case{lemIRSTables, false, false, false}, Case{lemIRSTablesPlusYears, true, false, false},
             Case{lemAge, false, true, false}, Case{lemPercentile, false, false, true}}) {
        page.cbxLifeExpectMethod->setCurrentIndex(c.Method);
        EXPECT_EQ(page.seLifeExpectAddYears->isVisible(), c.Years) << c.Method;
        EXPECT_EQ(page.seLifeExpectAge->isVisible(), c.Age) << c.Method;
        EXPECT_EQ(page.seLifeExpectPercent->isVisible(), c.Percent) << c.Method;
    }
}

TEST_F(SetupDefaultsTest, PayoutChoiceOffersOnlyActiveMethods)
{
    auto& pension = Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG"));
    Defaults().SetGapPayoutMethod({}, rpmDollarFlat);
    TfrmSetupDefaults page;
    page.LoadSettings();
    pension.ActivePayoutMethods = TRetirePayoutMethodSet{rpmInterest, rpmOnlyRMD};
    page.ActivatePage();
    ASSERT_EQ(page.cbxGapPayoutMethod->count(), 2);
    EXPECT_EQ(page.cbxGapPayoutMethod->currentData().toInt(), static_cast<int>(rpmInterest));
    page.cbxGapPayoutMethod->setCurrentIndex(1);
    page.SaveSettings();
    EXPECT_EQ(Defaults().GapPayoutMethod(), rpmOnlyRMD);
}

TEST_F(SetupDefaultsTest, EditorRangesFollowTheFields)
{
    TfrmSetupDefaults page;
    EXPECT_EQ(page.deDOB->MinDate(), QDate(1920, 1, 1));
    EXPECT_EQ(page.deDOB->MaxDate(), QDate(2007, 1, 1));
    EXPECT_EQ(page.deChildDOB->MaxDate(), QDate(2023, 12, 31));
    EXPECT_EQ(page.sePercentOfIncome->Range().MinValue, 10);
    EXPECT_EQ(page.sePercentOfIncome->Range().MaxValue, 500);
    EXPECT_EQ(page.seESOPTxFinal->Range().MaxValue, 50);
}

} // namespace
