#include "batch/engine/BPClass.h"
#include "batch/gap/BatchGapValues.h"
#include "foundation/routines/FormatRoutines.h"

#include "support/ShippedBooks.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(GapIncomes, CommaTextListsTypesWithIncomeInWholeDollars)
{
    TBGRetireActIncomesList list;
    TBGRetireActIncomes& first = list.Add();
    first.Add(bgatDCPreTax, 100.4);
    TBGRetireActIncomes& second = list.Add();
    second.Add(bgatSS, 1500.75);
    second.Add(bgatDCPreTax, 200.6);
    EXPECT_EQ(list.CommaText(), QStringLiteral("bgatSS,0,1500\rbgatDCPreTax,100,200\r"));
    EXPECT_EQ(first.IncomeByActType(bgatSS), Currency());
    EXPECT_EQ(second.IncomeByActType(bgatSS), Currency(1500.75));
    EXPECT_FALSE(first.HasActType(bgatSS));
}

TEST(GapIncomes, FirstShortfallAndActiveAccounts)
{
    TBatchGapReportLayout layout;
    TBatchGapValues values(layout, {});
    EXPECT_TRUE(values.FullyFunded());
    // The table's period 0 is the retirement month itself.
    const std::pair<int, double> cases[] = {{-1, -1}, {0, 0}, {1, 0}, {13, 1}, {25, 2}};
    for (const auto& [idx, years] : cases) {
        values.SetFirstShortfallIdx(idx);
        EXPECT_DOUBLE_EQ(values.InitialShortfallYears, years) << idx;
        EXPECT_EQ(values.FullyFunded(), idx < 0) << idx;
    }
    values.AvgMonthlyValues.Add().Add(bgatDCPreTax, 10);
    values.AvgMonthlyValues.Add().Add(bgatShortfall, 5);
    values.UpdateActiveActs();
    EXPECT_TRUE(values.ActiveActs(bgatDCPreTax));
    EXPECT_TRUE(values.ActiveActs(bgatShortfall));
    EXPECT_FALSE(values.ActiveActs(bgatSS));
}

TEST(GapDataChanges, ChangesKeepTheirOriginalAndCleanWhenBackToIt)
{
    TBatchGapClientDataChanges changes;
    changes.Add(bgoctOverFunded, bgffcSocialSecurity, 90, 100);
    changes.Add(bgoctOverFunded, bgffcSocialSecurity, 80, 90);
    changes.Add(bgoctUnderFunded, bgffcRetireAge, 67, 66);
    ASSERT_EQ(changes.Count(), 2);
    EXPECT_DOUBLE_EQ(changes.Item(0).OriginalValue, 100);
    EXPECT_DOUBLE_EQ(changes.Item(0).PrevValue, 90);
    EXPECT_EQ(changes.GetLastChangeType(bgoctUnderFunded)->ChangeField, bgffcRetireAge);
    changes.GetLastChangeType(bgoctUnderFunded)->RestorePrevValue();
    changes.CleanList();
    ASSERT_EQ(changes.Count(), 1);
    EXPECT_TRUE(changes.ChangeInList(bgffcSocialSecurity));
    EXPECT_FALSE(changes.ChangeInList(bgffcRetireAge));
    EXPECT_EQ(changes.Notation(ShippedBookTexts()),
              QStringLiteral("* The Social Security benefit used was changed from 100% to 80% of the estimate."));
}

namespace {

class GapAssumptionsTest : public ::testing::Test
{
protected:
    GapAssumptionsTest() : Values(Layout, ShippedBookTexts()) {}

    void SetUp() override
    {
        SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Client.SetDOB(DateTime::EncodeDate(1975, 3, 10));
        Client.SetRetireAgeInt(65);
        Client.ERFundType = QStringLiteral("403(b)");
        Client.AnnualIncome = Currency(65000);
        Client.PayPerYear = 26;
        Client.Raises = 2.5;
        Client.SocialSecurityPercent = 100;
        Values.RetireIncomePercent = 80;
        Values.RetireIncomeNeed = 4321.5;
        Values.RetireInflation = 2.5;
        Values.PreRetireRate = 6;
        Values.PostRetireRate = 5;
        Values.SSInflation = 2;
        Values.InitialSS = Currency(2400);
        Values.CurrentPreTaxBalance = Currency(40000);
        Values.RetirePreTaxBalance = Currency(310000);
        Values.SetFirstShortfallIdx(30);
        Values.Paychecks.Proposed.PreTaxPercent = 8;
        Values.Paychecks.WaitOneYear.PreTaxPercent = 9.5;
        Values.Paychecks.WaitOneYear.NetPay = Currency(1800);
        Values.Paychecks.RetireYearLater.PreTaxPercent = 6;
        Values.Paychecks.RetireYearLater.NetPay = Currency(1900);
        Values.Paychecks.RetireYearLater.GrossPay = Currency(2500);
        Values.LumpSumToday = Currency(25000);
        Values.LumpSumAtRetirement = Currency(90000);
    }
    void TearDown() override { ResetFormatLocale(); }

    QStringList Group(int aGroup) const
    {
        QStringList lines;
        for (int i = 0; const TGapAssumption* l = Values.Assumptions.ByGroupAndIdx(aGroup, i); ++i)
            lines << (l->Header + l->Caption + l->Indent + l->Text + l->IndentText + QLatin1Char('=') + l->Value
                      + l->FootnoteNumber);
        return lines;
    }

    TBatchGapReportLayout Layout;
    TBPClient Client;
    TBatchGapValues Values;
};

} // namespace

TEST_F(GapAssumptionsTest, CurrentAndRetirementBlocks)
{
    Values.AssignBGReportAssumptions(Client);
    const QStringList current = Group(1);
    ASSERT_EQ(current.size(), 6);
    EXPECT_EQ(current[0], QStringLiteral("Current Values="));
    EXPECT_EQ(current[2], QStringLiteral("Account Balance=$40,000"));
    EXPECT_EQ(current[3], QStringLiteral("Income per Paycheck=$2,500"));
    EXPECT_EQ(current[5], QStringLiteral("Annual Raises=2.5%"));
    const QStringList retire = Group(2);
    EXPECT_EQ(retire[1], QStringLiteral("Income Replacement Ratio=80%"));
    EXPECT_EQ(retire[2], QStringLiteral("Initial Monthly Need=$4,322"));
    EXPECT_EQ(retire[3], QStringLiteral("Age=65"));
    EXPECT_EQ(retire.last(), QStringLiteral("Account Balance=$310,000"));
    // A share of 100 % that is the layout's own needs no line.
    EXPECT_FALSE(Group(3).join(QLatin1Char('|')).contains(QStringLiteral("Percent of Estimated Benefit")));
    EXPECT_TRUE(Group(3).contains(QStringLiteral("Before Retirement=6%")));
}

TEST_F(GapAssumptionsTest, SocialSecurityLinesAndTheirNotation)
{
    Values.InitialSS = Currency();
    Values.AssignBGReportAssumptions(Client);
    EXPECT_EQ(Group(3).first(),
              QStringLiteral("Social Security benefits are not included in this illustration.="));

    Values.InitialSS = Currency(2400);
    Client.SocialSecurityPercent = 80;
    Values.DataChanges.Add(bgoctOverFunded, bgffcSocialSecurity, 80, 100);
    Values.AssignBGReportAssumptions(Client);
    const QStringList ss = Group(3);
    EXPECT_EQ(ss[0], QStringLiteral("Social Security="));
    EXPECT_EQ(ss[3], QStringLiteral("Percent of Estimated Benefit=80%*"));
    const QStringList notes = Group(-1);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(Values.Assumptions.ByGroupAndIdx(-1, 0)->SmallFont);
    EXPECT_EQ(Values.Assumptions.Footnote,
              QStringLiteral("* The Social Security benefit used was changed from 100% to 80% of the estimate."));
}

TEST_F(GapAssumptionsTest, EmployerContributionLineOrHeading)
{
    Client.ERContribDescrip = QStringLiteral("50% of 6%");   // 9 characters
    Values.AssignBGReportAssumptions(Client);
    EXPECT_EQ(Group(-1), QStringList{QStringLiteral("Employer Contribution=50% of 6%")});
    Client.ERContribDescrip = QStringLiteral("100% of 3%");
    Values.AssignBGReportAssumptions(Client);
    EXPECT_EQ(Group(-1), (QStringList{QStringLiteral("Employer Contribution="), QStringLiteral("100% of 3%=")}));
    ASSERT_EQ(Values.AssumptionDescrips.Count(), 1);
    EXPECT_EQ(Values.AssumptionDescrips.Item(0).Descip, QStringLiteral("100% of 3%"));
}

TEST_F(GapAssumptionsTest, AlternativeSolutionsWithTheirLetters)
{
    Values.AssignBGReportAssumptions(Client);
    ASSERT_EQ(Values.OtherOptions.size(), 4);
    EXPECT_EQ(Values.OtherOptions[0],
              QStringLiteral("Wait one year: contribute to your 403(b) account 9.5% of pay; your net pay would be $1,800."));
    EXPECT_EQ(Values.OtherOptions[1],
              QStringLiteral("Retire one year later: contribute 6% to your 403(b) account; your net pay would be $1,900."));
    EXPECT_EQ(Values.OtherOptions[3], QStringLiteral("Have a lump sum of $90,000 more at retirement."));
    ASSERT_EQ(Values.FormattedAltOptions.size(), 4);
    EXPECT_TRUE(Values.FormattedAltOptions[0].contains(QStringLiteral("{\\b\\cf1 A.}")));
    EXPECT_TRUE(Values.FormattedAltOptions[1].contains(QStringLiteral("{\\b\\cf1 B.}")));
    EXPECT_TRUE(Values.FormattedAltOptions[0].contains(QStringLiteral("\\red27\\green176\\blue234")));
    EXPECT_TRUE(Values.FormattedAltOptions[0].contains(QStringLiteral("Segoe UI")));
    // The paycheck rows come last, from the same values.
    EXPECT_GT(Values.Paychecks.Values.Count(), 0);

    // Waiting a year that costs no more is no solution; fully funded lists the risks.
    Values.Paychecks.WaitOneYear.PreTaxPercent = 8;
    Values.AssignBGReportAssumptions(Client);
    EXPECT_EQ(Values.OtherOptions.size(), 3);
    Values.SetFirstShortfallIdx(-1);
    Values.InitialSS = Currency();
    Values.AssignBGReportAssumptions(Client);
    EXPECT_EQ(Values.OtherOptions.size(), 3);
    EXPECT_FALSE(Values.OtherOptions.contains(QStringLiteral("Social Security benefits may be lower than estimated.")));
}

TEST_F(GapAssumptionsTest, ESOPDescription)
{
    Layout.ESOP.AccumROR = 7;
    Layout.ESOP.RetireDistOption = edoFullBalance;
    Client.ESOP.Active = true;
    Client.ESOP.CurrBalance = Currency(12000);
    Client.ESOP.ERContrib = 3;
    Client.ESOP.ContribChangeYear = 2030;
    Client.ESOP.NewERContrib = 4.5;
    Client.ESOP.RetireBalance = Currency(150000);
    Values.AssignBGReportAssumptions(Client);
    ASSERT_EQ(Values.AssumptionDescrips.Count(), 1);
    EXPECT_EQ(Values.AssumptionDescrips.Item(0).Caption, QStringLiteral("ESOP Account"));
    EXPECT_EQ(Values.AssumptionDescrips.Item(0).Descip,
              QStringLiteral("Your ESOP balance of $12,000 is assumed to grow at 7% with employer contributions of 3% of "
                             "pay. In 2030 the employer contribution increases to 4.5%. Your projected ESOP balance at "
                             "retirement is $150,000. The ESOP balance is paid out in one sum at retirement."));
    EXPECT_TRUE(Values.TextLog.isEmpty());
}

TEST_F(GapAssumptionsTest, UnsolvedLaterRetirementIsNotOffered)
{
    Values.Paychecks.RetireYearLater.Clear();
    Values.AssignBGReportAssumptions(Client);
    ASSERT_EQ(Values.OtherOptions.size(), 3);
    for (const QString& option : Values.OtherOptions)
        EXPECT_FALSE(option.startsWith(QStringLiteral("Retire one year later"))) << option.toStdString();
}
