// The DB Buyback Comparison page over the single teacher of the sample
// households (a defined-benefit pension of 3,600 a month from 31 December
// 2026), stored as a client on a fresh embedded database.

#include "../../database/lists/FreshClientDB.h"
#include "../../engine/projection/households/SampleHouseholds.h"
#include "../../engine/projection/households/StoredHouseholds.h"
#include "../../support/DefaultLocaleScope.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/types/Clock.h"
#include "gap/buyback/DBCalcDBYOSCost.h"
#include "gap/buyback/DBYOSCostData.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "ui/foundation/DrawnIcons.h"
#include "ui/foundation/ImageRoutines.h"
#include "platform/firebird/FBError.h"
#include "ui/framework/Editors.h"

#include <QApplication>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>

#include <array>

namespace {

class DBYOSCostPageTest : public FreshClientDBTest
{
protected:
    void SetUp() override
    {
        FreshClientDBTest::SetUp();
        DBAccess().SetConnectParams(DB().ConnectParams());
        DBAccess().Connect();
        ASSERT_TRUE(DBAccess().Connected());
        Client = AddClient("Lee", "Jo", "");
        StoreSingleTeacher(DB(), Client);
        dmMaster().LoadFile(Client);
        H = MakeSingleTeacher();
    }
    void TearDown() override
    {
        Page.reset();
        H.reset();
        FreeDmMaster();
        DBAccess().Disconnect();
        FreshClientDBTest::TearDown();
    }
    TfrmDBCalcDBYOSCost& Open()
    {
        Page = std::make_unique<TfrmDBCalcDBYOSCost>(TfrmDBCalcDBYOSCost::ClassInfo(), nullptr, false, nullptr, *H->Calcs);
        Page->SetWorkingWith(csClient);
        Page->UpdateDisplay(pasDisplay);
        return *Page;
    }
    int StoredRows() { return DB().GetRecordCount(nullptr, QStringLiteral("DBYOSCOSTINFO")); }

    Clock::TFixedClock Today{SampleDate(2026, 12, 15)};
    int Client = 0;
    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TfrmDBCalcDBYOSCost> Page;
};

} // namespace

TEST_F(DBYOSCostPageTest, TheFirstDisplayShowsTheNewRowValuesAndStoresNothing)
{
    EXPECT_TRUE(TfrmDBCalcDBYOSCost::ClassInfo()->ShowPage(csClient, pasDisplay, *H->Calcs));
    TfrmDBCalcDBYOSCost& page = Open();
    EXPECT_EQ(page.YOSEditor()->Value(), 5);
    EXPECT_EQ(page.LumpSumEditor()->Value(), 10000);
    EXPECT_EQ(page.NumPaymentsEditor()->Value(), 60);
    EXPECT_EQ(page.MonthlyEditor()->Value(), 1000);
    EXPECT_FALSE(page.LumpSumButton()->isChecked());
    EXPECT_FALSE(page.OverviewShown());
    EXPECT_EQ(page.UnableText(), "Enter a method for purchasing years-of-service (lump sum or monthly).");
    page.SaveData();
    EXPECT_EQ(StoredRows(), 0) << "an untouched page writes no row";
}

TEST_F(DBYOSCostPageTest, ALumpSumTodayIsCalculatedSavedAndReadBack)
{
    TfrmDBCalcDBYOSCost& page = Open();
    page.LumpSumButton()->click();
    EXPECT_FALSE(page.LumpSumDateEditor()->isEnabled());
    EXPECT_FALSE(page.LumpSumEditor()->isEnabled());
    EXPECT_EQ(page.UnableText(), "Select a method for determining when the lump sum payment is made.");
    page.LumpSumOccurBox()->setCurrentIndex(bblsdmToday);
    ASSERT_TRUE(page.OverviewShown()) << page.UnableText().toStdString();
    EXPECT_TRUE(page.LumpSumEditor()->isEnabled());
    const TPensionDBYOSRate& calc = page.Calc(csClient);
    ASSERT_TRUE(calc.AbleToCalculate);
    // Five more years of service raise the pension: more income at each life expectancy.
    EXPECT_GT(calc.Current.WithAddYOS.MonthlyIncomeAtRetirement, calc.Current.WithoutAddYOS.MonthlyIncomeAtRetirement);
    EXPECT_GT(calc.PlusOffset.TotalAddIncome, calc.Current.TotalAddIncome);
    EXPECT_EQ(page.OverviewText(2, 1), WholeMoney(calc.Current.TotalAddIncome));
    EXPECT_EQ(page.OverviewText(3, 1), calc.Current.CalcedRateOfReturn ? TrimmedPercent(calc.Current.RateOfReturn, 4)
                                                                      : QStringLiteral("(Can not calculate)"));
    EXPECT_EQ(page.DetailText(2, 2), WholeMoney(calc.Current.WithAddYOS.TotalLifetimeIncome -
                                                calc.Current.WithoutAddYOS.TotalLifetimeIncome));
    EXPECT_TRUE(page.GetDataChanged());
    page.SaveData();
    EXPECT_EQ(StoredRows(), 1);
    EXPECT_FALSE(page.GetDataChanged());

    // Opened again: the stored choice.
    TfrmDBCalcDBYOSCost& again = Open();
    EXPECT_TRUE(again.LumpSumButton()->isChecked());
    EXPECT_EQ(again.LumpSumOccurBox()->currentIndex(), int(bblsdmToday));
    EXPECT_TRUE(again.OverviewShown());

    // Its report rows: all the client's, with the memo first and the data rows after the header.
    again.PreparePrintData();
    const TdmDBCalcDBYOSCost& data = again.Data();
    ASSERT_GT(data.PrintItems().Count(), 10);
    EXPECT_EQ(data.ClientGroupIdxEnd(), data.PrintItems().Count() - 1);
    EXPECT_EQ(data.plDBBuybackItemsGetFieldValue(0, "RecType").toInt(), int(bbrtMemo));
    EXPECT_EQ(data.plDBBuybackItemsGetFieldValue(1, "Caption").toString(), "Data");
    EXPECT_EQ(data.plDBBuybackItemsGetFieldValue(2, "Caption").toString(), "Person");
    EXPECT_EQ(data.plDBBuybackItemsGetFieldValue(5, "Value1").toString(), "5 Years");
    for (int i = 0; i < data.PrintItems().Count(); ++i)
        EXPECT_EQ(data.plDBBuybackItemsGetFieldValue(i, "GroupID").toInt(), 0);
    EXPECT_TRUE(data.plDBBuybackItemsGetFieldValue(data.PrintItems().Count(), "Caption").isNull());
    EXPECT_TRUE(again.ReportEnabled({"Gap_DBBuyBack"}));
}

TEST_F(DBYOSCostPageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR is not set";
    TfrmDBCalcDBYOSCost& page = Open();
    page.resize(1000, 700);
    page.show();
    QApplication::processEvents();
    page.grab().save(dir + "/buyback-unable.png");
    page.MonthlyButton()->click();
    page.MonthlyOccurBox()->setCurrentIndex(bbmdmStartToday);
    page.NumPaymentsEditor()->SetValue(24);
    emit page.NumPaymentsEditor()->editingFinished();
    QApplication::processEvents();
    page.grab().save(dir + "/buyback-monthly.png");
    page.LumpSumButton()->click();
    page.LumpSumOccurBox()->setCurrentIndex(bblsdmToday);
    page.LumpSumEditor()->SetValue(900000);
    emit page.LumpSumEditor()->editingFinished();
    QApplication::processEvents();
    page.grab().save(dir + "/buyback-lumpsum.png");
    page.hide();
    QApplication::processEvents();
}

// The page's entry in the calculation pages has its pictograph like every
// other page, at every size, instead of a bare name out of line with theirs.
// The dates of life expectancy show and print with their whole year, the page
// and its print alike, whatever the adviser's short date (a US one has a
// two-digit year).
TEST_F(DBYOSCostPageTest, TheDatesOfLifeExpectancyHaveTheirWholeYearOnThePageAndInPrint)
{
    const TDefaultLocaleScope usLocale;
    TfrmDBCalcDBYOSCost& page = Open();
    page.LumpSumButton()->click();
    page.LumpSumOccurBox()->setCurrentIndex(bblsdmToday);
    ASSERT_TRUE(page.OverviewShown()) << page.UnableText().toStdString();
    page.PreparePrintData();
    const TdmDBCalcDBYOSCost& data = page.Data();
    int row = -1;
    for (int i = 0; i < data.PrintItems().Count() && row < 0; ++i)
        if (data.plDBBuybackItemsGetFieldValue(i, "Caption").toString() == QStringLiteral("Date of Life Expectancy"))
            row = i;
    ASSERT_GE(row, 0);
    const TPensionDBYOSRate& calc = page.Calc(csClient);
    const std::array<TDateTime, 3> dates{calc.MinusOffset.LifeExpectDate, calc.Current.LifeExpectDate,
                                         calc.PlusOffset.LifeExpectDate};
    const QRegularExpression wholeYear(QStringLiteral("^\\d{1,2}/\\d{1,2}/\\d{4}$"));
    for (int c = 0; c < 3; ++c) {
        const QDate date = DateTime::ToQDate(dates[std::size_t(c)]);
        const QString printed = data.plDBBuybackItemsGetFieldValue(row, QStringLiteral("Value%1").arg(c + 1)).toString();
        EXPECT_TRUE(wholeYear.match(printed).hasMatch()) << printed.toStdString();
        EXPECT_EQ(QDate::fromString(printed, QStringLiteral("M/d/yyyy")), date) << printed.toStdString();
        EXPECT_EQ(page.OverviewText(1, c), printed);
    }
}

TEST(DBYOSCostIconTest, ThePageHasItsDrawnIconAtEverySize)
{
    RegisterBuyBackPage();
    EXPECT_TRUE(HasDrawnIcon(TfrmDBCalcDBYOSCost::ClassInfo()->ImageBase));
    for (TCalcImageSize size : {cis16x16, cis32x32, cis48x48, cis128x128})
        EXPECT_FALSE(LoadGlyphFromResource(TfrmDBCalcDBYOSCost::ClassInfo()->ImageName(size)).isNull()) << int(size);
}

// Two advisers with the page open on the same client.
TEST_F(DBYOSCostPageTest, ASaveNeverOverwritesWhatAnotherSessionSavedMeanwhile)
{
    const auto make = [this] { return std::make_unique<TdmDBCalcDBYOSCost>(DBAccess(), std::array<TPensionDBYOSRate*, 2>{}, *H->Calcs); };
    const auto edit = [](TdmDBCalcDBYOSCost& aData, double aYears) {
        aData.Row(csClient).YOSToPurchase = aYears;
        aData.Row(csClient).Changed = true;
    };
    const struct {
        const char* Case;
        bool StoredFirst;
        bool DeleteMeanwhile;   // else the other adviser saves a change
    } cases[] = {
        {"the first row", false, false},
        {"a stored row changed", true, false},
        {"a stored row deleted", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Run(QStringLiteral("delete from DBYOSCOSTINFO"));
        if (c.StoredFirst) {
            auto setup = make();
            setup->LoadData();
            edit(*setup, 3);
            setup->SaveData();
        }
        auto first = make();
        auto second = make();
        first->LoadData();
        second->LoadData();
        if (c.DeleteMeanwhile) {
            Run(QStringLiteral("delete from DBYOSCOSTINFO"));
        } else {
            edit(*first, 7);
            first->SaveData();
        }
        const int rows = StoredRows();
        edit(*second, 9);
        EXPECT_THROW(second->SaveData(), ERecordChanged);
        EXPECT_TRUE(second->DataChanged()) << "the edits stay for another try";
        EXPECT_EQ(second->Row(csClient).YOSToPurchase, 9);
        EXPECT_THROW(second->SaveData(), ERecordChanged);
        EXPECT_EQ(StoredRows(), rows);
        if (!c.DeleteMeanwhile) {
            auto stored = make();
            stored->LoadData();
            EXPECT_EQ(stored->Row(csClient).YOSToPurchase, 7);
            // The earlier page's own saves are no conflict for its next ones.
            edit(*first, 11);
            EXPECT_NO_THROW(first->SaveData());
            edit(*first, 12);
            EXPECT_NO_THROW(first->SaveData());
            stored->LoadData();
            EXPECT_EQ(stored->Row(csClient).YOSToPurchase, 12);
            EXPECT_EQ(StoredRows(), 1);
        }
    }
}
