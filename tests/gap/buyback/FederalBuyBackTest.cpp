// Buying service under FERS: the federal couple of the sample households
// (the client born 10 December 1964, hired 1 January 1997, retiring at 62 at
// the end of December 2026, paid 10,000 a month without raises, so a high-3
// of 120,000, drawing the basic annuity to 65). FERS service is counted by
// dates, and the purchase goes into the account's own added service.
//
// FERS basic annuity, 5 U.S.C. 8415(a) and (g): 1 % of the high-3 a year of
// service, 1.1 % when separating at 62 or later with at least 20 years; CSRS,
// 5 U.S.C. 8339(a) (reference/fers_csrs/fers_csrs_rules.csv).

#include "../../engine/projection/households/SampleHouseholds.h"
#include "../GapReportPages.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "database/access/DBAccess.h"
#include "foundation/routines/FormatRoutines.h"
#include "gap/buyback/DBYOSCostData.h"
#include "gap/buyback/PensionDBYOSRate.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/PensionPlanData.h"

#include "platform/report/ReportMeasure.h"

#include <gtest/gtest.h>

namespace {

class FederalBuyBackTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeFederalCouple();
        ASSERT_NE(H->FERS, nullptr);
        Calc.SetPerson(&H->Calcs->Client());
        Calc.PaymentMethod = bbpmLumpSum;
        Calc.LumpSumValue = Currency(10000);
        Calc.LumpSumDateMethod = bblsdmToday;
    }
    std::unique_ptr<TSampleHousehold> H;
    TPensionDBYOSRate Calc;
};

} // namespace

TEST_F(FederalBuyBackTest, BoughtYearsRaiseTheBasicAnnuityByTheStatutoryFactor)
{
    struct TCase
    {
        int PlanID;
        int HiredYear;
        double Bought;
        int Without, With; // the monthly annuity at retirement, worked by hand
    };
    // FERS, 30 years: 1.1 % x 30 x 120,000 / 12 = 3,300; with 2 more, 1.1 % x 32 = 3,520.
    // FERS, 18 years: 1 % x 18 x 120,000 / 12 = 1,800; 2 more make 20 at 62, so
    //   1.1 % x 20 x 120,000 / 12 = 2,200.
    // FERS, 25 years buying 1 1/2: 1.1 % x 26.5 x 120,000 / 12 = 2,915 against 2,750.
    // CSRS (5 U.S.C. 8339(a): 1.5 % for the first 5 years, 1.75 % for the next
    //   5, 2 % above 10), 30 years: 7.5 + 8.75 + 40 = 56.25 % of 120,000 / 12 =
    //   5,625; 32 years: 60.25 %, 6,025.
    const TCase cases[] = {{FERS_ID, 1997, 2, 3300, 3520}, {FERS_ID, 2009, 2, 1800, 2200},
                           {FERS_ID, 2002, 1.5, 2750, 2915}, {CSRS_ID, 1997, 2, 5625, 6025}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.PlanID << " hired " << c.HiredYear);
        TRetirePerson& client = H->Calcs->Client();
        if (client.PlanID() != c.PlanID)
            client.SetPlanID(c.PlanID);
        auto* fed = dynamic_cast<TFederalAccount*>(client.DBAct());
        ASSERT_NE(fed, nullptr);
        client.SetDOE(SampleDate(c.HiredYear, 1, 1));
        Calc.YOS = c.Bought;
        Calc.Calculate();
        ASSERT_TRUE(Calc.AbleToCalculate) << Calc.ErrorMsgs.join('\n').toStdString();
        EXPECT_EQ(Calc.Current.WithoutAddYOS.MonthlyIncomeAtRetirement, Currency(c.Without));
        EXPECT_EQ(Calc.Current.WithAddYOS.MonthlyIncomeAtRetirement, Currency(c.With));
        // The annuity from January 2027 through December 2029: 36 months, no COLA in this household.
        EXPECT_EQ(Calc.Current.WithoutAddYOS.TotalLifetimeIncome, Currency(36 * c.Without));
        EXPECT_EQ(Calc.Current.TotalAddIncome, Currency(36 * (c.With - c.Without)));
        // The account's own added service is put back; the crediting years of other plans are never touched.
        EXPECT_DOUBLE_EQ(fed->AnalysisAddYOS(), 0);
        EXPECT_DOUBLE_EQ(fed->AddCreditingYOS(), 0);
    }
}

// 10,000 paid at the end of this month for 220 more a month from January 2027:
// dying at 60, before the annuity starts, nothing comes back (no rate); at 65
// the extra 7,920 returns less than was paid (a negative rate); at 70, 96
// months or 21,120, more (a positive one).
TEST_F(FederalBuyBackTest, TheRateFollowsHowLongTheBoughtAnnuityIsPaid)
{
    Calc.YOS = 2;
    Calc.Calculate();
    ASSERT_TRUE(Calc.AbleToCalculate);
    EXPECT_EQ(Calc.MinusOffset.TotalAddIncome, Currency());
    EXPECT_FALSE(Calc.MinusOffset.CalcedRateOfReturn);
    EXPECT_EQ(Calc.Current.TotalAddIncome, Currency(7920));
    ASSERT_TRUE(Calc.Current.CalcedRateOfReturn);
    EXPECT_LT(Calc.Current.RateOfReturn, 0);
    EXPECT_EQ(Calc.PlusOffset.TotalAddIncome, Currency(96 * 220));
    ASSERT_TRUE(Calc.PlusOffset.CalcedRateOfReturn);
    EXPECT_GT(Calc.PlusOffset.RateOfReturn, 0);
    EXPECT_DOUBLE_EQ(H->FERS->AnalysisAddYOS(), 0);
}

// Whole dollars as the program's money format writes them (the locale's symbol).
QString Money(int aDollars)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aDollars))});
}

// The report of a couple: the client's purchase under FERS, the spouse's
// under the state teachers' plan (hired 1 January 2000, retiring at 64 at
// the end of December 2028, so monthly payments can run to then).
// The client's rows carry GroupID 0 and the spouse's GroupID 1; with only the
// spouse's purchase calculable, every row is hers.
class BuyBackCoupleReportTest : public FederalBuyBackTest
{
protected:
    void SetUp() override
    {
        FederalBuyBackTest::SetUp();
        TRetirePerson& spouse = H->Calcs->Spouse();
        SampleSetUpPerson(spouse, SampleDate(1964, 12, 5), SampleDate(2000, 1, 1), 64, 67, 6000);
        spouse.SetPlanID(SampleTeacherPlanID);
        ASSERT_EQ(spouse.PensionActType(), pptDB);
        Data = std::make_unique<TdmDBCalcDBYOSCost>(NoDatabase, std::array<TPensionDBYOSRate*, 2>{&Calc, &SpouseCalc},
                                                    *H->Calcs);
        Data->OnGetPersonName = [](TClientSpouse aCS) { return aCS == csClient ? QStringLiteral("Jo") : QStringLiteral("Sam"); };
        Data->LoadData();
    }
    // A person's stored choice, as the page leaves it, calculated.
    void Choose(TClientSpouse aCS, double aYOS, TBuyBackPaymentMethod aMethod, int aWhen)
    {
        TDBYOSCostRow& row = Data->Row(aCS);
        row.YOSToPurchase = aYOS;
        row.PaymentMethod = aMethod;
        row.LumpSumDateMethod = aMethod == bbpmLumpSum ? aWhen : 0;
        row.MonthlyDateMehtod = aMethod == bbpmMonthly ? aWhen : 0;
        row.NumMonths = 24;
        row.MonthlyPayment = 500;
        Data->SetClientSpouse(aCS);
        (aCS == csClient ? Calc : SpouseCalc).Calculate();
    }
    // The client buying 2 years in a lump sum today and the spouse 3 years
    // monthly from today, printed.
    TPageArchive PrintBoth()
    {
        Choose(csClient, 2, bbpmLumpSum, bblsdmToday);
        Choose(csSpouse, 3, bbpmMonthly, bbmdmStartToday);
        Data->PreparePrint();
        TPipelineSet pipes;
        TReportHooks hooks;
        Data->AddPipelines(pipes, hooks);
        return GapReportPages(2020, pipes, hooks);
    }
    QString Field(int aRecord, const char* aField) const
    {
        return Data->plDBBuybackItemsGetFieldValue(aRecord, QLatin1String(aField)).toString();
    }
    // The value of the first two-column row of that caption from aFrom on.
    QString Value(const char* aCaption, int aFrom) const
    {
        for (int i = aFrom; i < Data->PrintItems().Count(); ++i)
            if (Field(i, "Caption") == QLatin1String(aCaption))
                return Field(i, "Value1");
        return QStringLiteral("(none)");
    }

    // No client database: the rows hold what the test chooses.
    TDBAccess NoDatabase;
    TPensionDBYOSRate SpouseCalc;
    std::unique_ptr<TdmDBCalcDBYOSCost> Data;
};

TEST_F(BuyBackCoupleReportTest, EachPersonsRowsCarryTheirOwnGroupAndValues)
{
    Choose(csClient, 2, bbpmLumpSum, bblsdmToday);
    Choose(csSpouse, 3, bbpmMonthly, bbmdmStartToday);
    ASSERT_TRUE(Calc.AbleToCalculate);
    ASSERT_TRUE(SpouseCalc.AbleToCalculate) << SpouseCalc.ErrorMsgs.join('\n').toStdString();
    Data->PreparePrint();
    const int count = Data->PrintItems().Count();
    const int clientEnd = Data->ClientGroupIdxEnd();
    // The same rows for each person: the client's half, then the spouse's.
    ASSERT_EQ(count, 2 * (clientEnd + 1));
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(Data->plDBBuybackItemsGetFieldValue(i, QStringLiteral("GroupID")).toInt(), i <= clientEnd ? 0 : 1) << i;
    const int spouseStart = clientEnd + 1;
    EXPECT_EQ(Field(spouseStart, "RecType").toInt(), int(bbrtMemo));
    EXPECT_EQ(Value("Person", 0), QStringLiteral("Jo"));
    EXPECT_EQ(Value("Person", spouseStart), QStringLiteral("Sam"));
    EXPECT_EQ(Value("Retirement Plan", 0), PensionPlanName(H->Calcs->Client().PlanID()));
    EXPECT_EQ(Value("Retirement Plan", spouseStart), PensionPlanName(SampleTeacherPlanID));
    EXPECT_EQ(Value("Years of Service (YOS) to Purchase", 0), QStringLiteral("2 Years"));
    EXPECT_EQ(Value("Years of Service (YOS) to Purchase", spouseStart), QStringLiteral("3 Years"));
    EXPECT_EQ(Value("Payment for Purchasing YOS", 0), QStringLiteral("One Lump Sum Payment of %1 today (December, 2026).").arg(Money(10000)));
    // Starting today: the first payment at the end of next month, the 24th 23 months later.
    EXPECT_EQ(Value("Payment for Purchasing YOS", spouseStart),
              QStringLiteral("24 Monthly Payments of %1 Starting on January, 2027 and Finishing December, 2028.").arg(Money(500)));
    // The client's comparison: 3,300 and 3,520 a month (see above), 220 more.
    int monthly = -1;
    for (int i = 0; i <= clientEnd; ++i)
        if (Field(i, "Caption") == QLatin1String("Monthly Income at Retirement"))
            monthly = i;
    ASSERT_GE(monthly, 0);
    EXPECT_EQ(Field(monthly, "Value1"), Money(3300));
    EXPECT_EQ(Field(monthly, "Value2"), Money(3520));
    EXPECT_EQ(Field(monthly, "Value3"), Money(220));
}

// Printed, the client's rows fill the first page and the spouse's start the next.
TEST_F(BuyBackCoupleReportTest, TheSpousesRowsStartANewPage)
{
    const TPageArchive archive = PrintBoth();
    ASSERT_EQ(archive.Pages.size(), 2);
    const auto names = [](const TArchivePage& aPage) {
        QStringList found;
        for (const TArchiveItem& item : aPage.Items)
            if (item.Kind == TArchiveItemKind::Text && (item.Text == QLatin1String("Jo") || item.Text == QLatin1String("Sam")))
                found << item.Text;
        return found;
    };
    EXPECT_EQ(names(archive.Pages[0]), QStringList{"Jo"});
    EXPECT_EQ(names(archive.Pages[1]), QStringList{"Sam"});
}

// Every printed text fits its box: the comparison's column titles, "Without
// Additional YOS" wider than its column, wrap instead of running into the next.
TEST_F(BuyBackCoupleReportTest, EveryPrintedTextFitsItsColumn)
{
    const TPageArchive archive = PrintBoth();
    QStringList titleWords;
    for (const TArchivePage& page : archive.Pages)
        for (const TArchiveItem& item : page.Items) {
            if (item.Kind != TArchiveItemKind::Text || item.Text.isEmpty())
                continue;
            EXPECT_LE(ReportMeasure::TextWidth(item.Font, item.Text), item.Rect.width() + 0.01) << item.Text.toStdString();
            if (item.Text.contains(QLatin1String("Additional YOS")) || item.Text == QLatin1String("YOS"))
                titleWords << item.Text;
        }
    // Both titles whole, on each person's page.
    EXPECT_EQ(titleWords.join(' ').count(QLatin1String("YOS")), 4) << titleWords.join('|').toStdString();
}

TEST_F(BuyBackCoupleReportTest, OnlyTheSpousesPurchaseGivesOnlySpouseRowsAndNonePrintsNothing)
{
    Choose(csClient, 2, bbpmNone, 0);
    Choose(csSpouse, 3, bbpmLumpSum, bblsmRetirement);
    ASSERT_FALSE(Calc.AbleToCalculate);
    ASSERT_TRUE(SpouseCalc.AbleToCalculate);
    Data->PreparePrint();
    EXPECT_EQ(Data->ClientGroupIdxEnd(), -1);
    ASSERT_GT(Data->PrintItems().Count(), 0);
    for (int i = 0; i < Data->PrintItems().Count(); ++i)
        EXPECT_EQ(Data->plDBBuybackItemsGetFieldValue(i, QStringLiteral("GroupID")).toInt(), 1) << i;
    EXPECT_EQ(Value("Person", 0), QStringLiteral("Sam"));
    EXPECT_FALSE(Calc.Active);
    EXPECT_TRUE(SpouseCalc.Active);

    // A spouse left out of the analysis prints nothing, whatever her row says.
    H->Calcs->SetHasSpouse(false);
    Data->PreparePrint();
    EXPECT_EQ(Data->PrintItems().Count(), 0);
    EXPECT_TRUE(Data->plDBBuybackItemsGetFieldValue(0, QStringLiteral("Caption")).isNull());
}
