// The monthly values grid over the single teacher's projection: the column
// objects, the data source that feeds the grid, and the window's columns,
// options and export.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireSideFundAct.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/PensionMonthlyValuesDS.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "engine/income/LumpSumAct.h"
#include "engine/projection/calcs/AnnualTaxationItems.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"
#include "model/needs/RetireCustomExpenses.h"
#include "gap/projection/PensionMonthlyValuesPrintDM.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeView>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <map>

namespace {

class MonthlyValuesGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        TfrmDBCalcBaseFrame::SetSettingsIni(&Ini);
    }
    void TearDown() override { TfrmDBCalcBaseFrame::SetSettingsIni(nullptr); }
    TRetireValuesMonthlyMonies& Months() { return H->Calcs->RetireValues().MonthlyValues(); }
    int MonthIdx(int aYear, int aMonth)
    {
        for (int i = 0; i < Months().Count(); ++i)
            if (Months()[i].Year() == aYear && Months()[i].Month() == aMonth)
                return i;
        return -1;
    }
    // The column of the grid whose band and caption match.
    static int Column(TfrmPensionMonthlyValues& aWindow, const QString& aBand, const QString& aCaption)
    {
        TBandedGridView* g = aWindow.Grid();
        for (int c = 0; c < aWindow.Columns().Count(); ++c)
            if (g->BandCaption(g->ColumnBand(c)) == aBand && aWindow.DataSource()->Captions.value(c) == aCaption)
                return c;
        return -1;
    }

    std::unique_ptr<TSampleHousehold> H;
    TMemIniFile Ini;
};

} // namespace

TEST_F(MonthlyValuesGridTest, ColumnsAnswerMoneyOfZeroAsEmptyAndKeepYearsDatesAndPercentTaxed)
{
    TRetireGridBaseColumns cols;
    TRetireValuesMonthlyMonies& m = Months();
    auto& dc = cols.Add(TRetireGridValueBase::Make<TRetireGridActIncome>(&m, H->Teacher403b));
    auto& shortfall = cols.Add(TRetireGridValueBase::Make<TRetireGridShortfall>(&m));
    auto& taxed = cols.Add(TRetireGridValueBase::Make<TRetireGridPercentTaxed>(&m));
    auto& year = cols.Add(TRetireGridValueBase::Make<TRetireGridHeaderYear>(&m));
    cols.Init1();
    EXPECT_EQ(shortfall.Index(), 1);
    const int jan27 = MonthIdx(2027, 1);
    const int sep29 = MonthIdx(2029, 9);
    // After tax by default: 1,955.56 less its 10 %.
    EXPECT_EQ(dc.GetValue(jan27).value<Currency>(), Currency(1760.0));
    EXPECT_TRUE(dc.GetValue(sep29).isNull());
    EXPECT_TRUE(shortfall.GetValue(jan27).isNull());
    EXPECT_EQ(shortfall.GetValue(sep29).value<Currency>(), Currency(1630.40));
    // December 2026 pays nothing and is taxed 0 %, which still shows.
    EXPECT_FALSE(taxed.GetValue(0).isNull());
    EXPECT_EQ(taxed.GetValue(0).toDouble(), 0.0);
    EXPECT_EQ(year.GetValue(jan27).toInt(), 2027);
    // A row outside the table names the column.
    EXPECT_EQ(shortfall.GetValue(m.Count()).toString(), QStringLiteral("Shortfall [index: %1]").arg(m.Count()));
    dc.TaxType = rittPreTax;
    EXPECT_EQ(dc.GetValue(jan27).value<Currency>(), Currency(1955.56));
    EXPECT_EQ(cols.Values(), &m);
    TRetireGridBaseColumns none;
    EXPECT_EQ(none.Values(), nullptr);
}

TEST_F(MonthlyValuesGridTest, AgesAreTruncatedAndDashedOutsideALife)
{
    struct TCase
    {
        int Digits;
        double Age, Max;
        const char* Text;
    } cases[] = {
        {0, 64.99, 90, "64"},
        {1, 67.58, 90, "67.5"},
        {0, 0, 90, "--"},
        {0, 91, 90, "--"},
        {0, 91, 0, "91"},
    };
    TRetireValuesMonthlyMonies& m = Months();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Age);
        auto col = TRetireGridValueBase::Make<TRetireGridHeaderClientAge>(&m, nullptr, [] { return 0.0; }, c.Digits);
        EXPECT_EQ(col->AgeText(c.Age, c.Max), QLatin1String(c.Text));
    }
    // The life expectancy is read once, when the list is set up.
    int reads = 0;
    TRetireGridBaseColumns cols;
    auto& age = cols.Add(TRetireGridValueBase::Make<TRetireGridHeaderClientAge>(
        &m, [] { return 0.0; }, [&reads] { ++reads; return 66.0; }, 0));
    cols.Init1();
    cols.Init1();
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(age.MaxClientAge(), 66.0);
    EXPECT_EQ(age.GetValue(MonthIdx(2027, 1)).toString(), QStringLiteral("64"));
}

// The life-expectancy month is the last the client lives in: its age, past
// the life-expectancy age by the days the month runs on, still shows; a month
// she does not live in shows "--".
TEST_F(MonthlyValuesGridTest, TheLifeExpectancyMonthShowsTheAge)
{
    TRetirePerson& client = H->Calcs->Client();
    TRetireGridBaseColumns cols;
    auto& age = cols.Add(TRetireGridValueBase::Make<TRetireGridHeaderClientAge>(
        &Months(), [] { return 0.0; }, [&client] { return client.RetireLifeExpectAgeCalc(); }, 1));
    cols.Init1();
    const QDate end = DateTime::ToQDate(client.RetireLifeExpectDate());
    const int last = MonthIdx(end.year(), end.month());
    ASSERT_GE(last, 0);
    const TRetireValuesTimePeriod& month = Months()[last];
    ASSERT_TRUE(month.Alive(csClient));
    ASSERT_GT(month.Age(csClient), age.MaxClientAge()) << "the month's age is past the life-expectancy age";
    EXPECT_EQ(age.GetValue(last).toString(), QString::number(std::trunc(month.Age(csClient) * 10) / 10, 'f', 1));
    EXPECT_EQ(age.AgeText(month.Age(csClient) + 1.0 / 12, age.MaxClientAge(), false), QStringLiteral("--"));
}

TEST_F(MonthlyValuesGridTest, IncomeTypesSetTheRequestTypesAndCustomLeavesThem)
{
    TRetireValuesMonthlyMonies& m = Months();
    auto col = TRetireGridValueBase::Make<TRetireGridActIncome>(&m, H->Teacher403b);
    EXPECT_EQ(col->IncomeType(), gaitIncome);
    col->SetIncomeType(gaitTxOnly);
    EXPECT_EQ(col->IncludeTypes, TRetireAccountRequestTypeSet{rartTransfer});
    col->SetIncomeType(gaitCustom);
    EXPECT_EQ(col->IncomeType(), gaitTxOnly);
    col->ExcludeTypes = TRetireAccountRequestTypeSet{rartRequired};
    EXPECT_EQ(col->IncomeType(), gaitCustom);
    // The fixed income column's own defaults come from the set-up after construction.
    auto fixed = TRetireGridValueBase::Make<TRetireGridActRequestIncome>(&m, H->Teacher403b);
    EXPECT_EQ(fixed->IncludeTypes, TRetireAccountRequestTypeSet{rartRequired});
    EXPECT_TRUE(fixed->IncludeExcessIncome);
}

TEST_F(MonthlyValuesGridTest, TheDataSourcePushesItsSettingsAndRefreshesOnlyOnAChange)
{
    TRetireGridBaseColumns cols;
    TMonthlyValueDataSource ds(cols);
    EXPECT_EQ(ds.rowCount(), 0);
    auto& fixed = cols.Add(TRetireGridValueBase::Make<TRetireGridActRequestIncome>(&Months(), H->TeacherDB));
    auto& plain = cols.Add(TRetireGridValueBase::Make<TRetireGridActIncome>(&Months(), H->TeacherDB));
    auto& total = cols.Add(TRetireGridValueBase::Make<TRetireGridTotalIncome>(&Months()));
    EXPECT_EQ(total.TaxType, rittPreTax);
    ds.DataChanged();
    EXPECT_EQ(ds.rowCount(), Months().Count());
    EXPECT_EQ(total.TaxType, rittAfterTax);
    EXPECT_TRUE(total.IncludeExcessIncome);
    const int before = ds.Refreshes();
    ds.SetTaxType(rittAfterTax);
    EXPECT_EQ(ds.Refreshes(), before);
    ds.SetColumnData(&H->Calcs->RetireValues().AnnualValues());
    EXPECT_EQ(ds.Refreshes(), before + 1);
    ds.SetIncomeTypes(gaitTxOnly);
    EXPECT_EQ(plain.IncomeType(), gaitTxOnly);
    EXPECT_EQ(fixed.IncludeTypes, TRetireAccountRequestTypeSet{rartRequired});
}

TEST_F(MonthlyValuesGridTest, TheWindowShowsTheYearsAndMonthsOfTheProjection)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    const QString plan = H->TeacherDB->ActName(false);
    const QString dc = H->Teacher403b->ActName(false);
    const int planIncome = Column(w, plan, QStringLiteral("Income"));
    const int dcIncome = Column(w, dc, QStringLiteral("Income"));
    const int dcBalance = Column(w, dc, QStringLiteral("Balance"));
    const int taxes = Column(w, QStringLiteral("Totals"), QStringLiteral("Taxes Paid"));
    const int shortfall = Column(w, QStringLiteral("Totals"), QStringLiteral("Shortfall"));
    for (int c : {planIncome, dcIncome, dcBalance, taxes, shortfall})
        ASSERT_GE(c, 0);
    // The defined-benefit plan keeps no balance: income only.
    EXPECT_LT(Column(w, plan, QStringLiteral("Balance")), 0);
    TMonthlyValueDataSource& ds = *w.DataSource();
    ds.ShowPennies = true;
    w.PreTaxRadio()->click();
    const int jan27 = MonthIdx(2027, 1);
    EXPECT_EQ(ds.CellText(jan27, planIncome), QStringLiteral("$3,600.00"));
    EXPECT_EQ(ds.CellText(jan27, dcIncome), QStringLiteral("$1,955.56"));
    EXPECT_EQ(ds.CellText(jan27, taxes), QStringLiteral("$555.56"));
    EXPECT_EQ(ds.CellText(jan27, shortfall), QString());
    EXPECT_EQ(ds.CellText(MonthIdx(2028, 9), planIncome), QStringLiteral("$3,672.00"));
    EXPECT_EQ(ds.CellText(MonthIdx(2029, 8), dcIncome), QStringLiteral("$169.64"));
    EXPECT_EQ(ds.CellText(MonthIdx(2029, 8), shortfall), QStringLiteral("$1,542.52"));
    EXPECT_EQ(ds.CellText(MonthIdx(2029, 9), shortfall), QStringLiteral("$1,630.40"));

    // Income only hides the balances; nothing is rebuilt for it.
    const int rebuilds = w.ColumnRebuilds();
    w.ColumnRadio(1)->click();
    EXPECT_FALSE(w.Grid()->ColumnVisible(dcBalance));
    EXPECT_TRUE(w.Grid()->ColumnVisible(dcIncome));
    EXPECT_EQ(w.ColumnRebuilds(), rebuilds);
    EXPECT_FALSE(w.GetRecreateColumns());
    // A new row header does need new columns.
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const bool showDate = cfg.RetireYearsGridShowDate;
    cfg.RetireYearsGridShowDate = !showDate;
    EXPECT_TRUE(w.GetRecreateColumns());
    cfg.RetireYearsGridShowDate = showDate;

    // The year rows: 2029 short by 8,064.12 in all.
    w.SetDisplayValues(rgdvAnnual);
    TRetireValuesTimePeriods& years = H->Calcs->RetireValues().AnnualValues();
    for (int i = 0; i < years.Count(); ++i)
        if (years[i].Year() == 2029) {
            EXPECT_EQ(ds.CellText(i, shortfall), QStringLiteral("$8,064.12"));
        }
}

TEST_F(MonthlyValuesGridTest, TheGridOptionsShowTheirCaptionsAndStayInPlace)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayActive(true);
    // No footer row while "Show Footer Row" is off.
    w.ShowFooterRow()->setChecked(false);
    EXPECT_FALSE(w.Grid()->FooterVisible());
    w.ShowFooterRow()->setChecked(true);
    EXPECT_TRUE(w.Grid()->FooterVisible());
    w.ShowFooterRow()->setChecked(false);
    EXPECT_FALSE(w.Grid()->FooterVisible());

    // The ampersand shows as itself: it makes no mnemonic of the blank after it.
    QRadioButton* both = w.ColumnRadio(0);
    EXPECT_TRUE(both->shortcut().isEmpty()) << both->shortcut().toString().toStdString();

    // Hiding the monthly warning moves no option under the pointer.
    QWidget* panel = w.lctrlConfig();
    panel->resize(300, 900);
    panel->show();
    w.DisplayRadio(rgdvMonthly)->click();
    QApplication::processEvents();
    const QPoint before = both->mapTo(panel, QPoint());
    w.DisplayRadio(rgdvAnnual)->click();
    QApplication::processEvents();
    EXPECT_EQ(both->mapTo(panel, QPoint()), before);
    panel->hide();
}

TEST_F(MonthlyValuesGridTest, FiguresAndDatesShowWholeInEveryView)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.resize(1280, 700);
    w.show();
    w.SetDisplayActive(true);
    TMonthlyValueDataSource& ds = *w.DataSource();
    QHeaderView* header = w.Grid()->View()->header();
    const QFontMetrics fm(w.Grid()->View()->font());
    for (TRetireGridDisplayValues view : {rgdvMonthly, rgdvAnnual, rgdvMonthlyAvgs}) {
        w.SetDisplayValues(view);
        QApplication::processEvents();
        for (int c = 0; c < w.Columns().Count(); ++c) {
            if (header->isSectionHidden(c))
                continue;
            for (int r = 0; r < std::min(ds.rowCount(), 40); ++r) {
                const QString text = ds.CellText(r, c);
                EXPECT_GE(header->sectionSize(c), fm.horizontalAdvance(text)) << view << " " << text.toStdString();
            }
        }
    }
}

TEST_F(MonthlyValuesGridTest, UnderMonthlyAveragesTheFooterIsTheProjectionsAverage)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthlyAvgs);
    w.SetDisplayActive(true);
    const int shortfall = Column(w, QStringLiteral("Totals"), QStringLiteral("Shortfall"));
    ASSERT_GE(shortfall, 0);
    const Currency avg = H->Calcs->RetireValues().Averages().Shortfall();
    EXPECT_GT(avg, Currency());
    EXPECT_EQ(w.FooterText(shortfall), FormatFloat(QStringLiteral("$#,##0;($#,##0)"), avg.ToDouble()));
    // The footer row the adviser sees shows the same.
    EXPECT_EQ(w.Grid()->FooterText(shortfall), w.FooterText(shortfall));
    // Other displays keep the sum of their rows.
    w.SetDisplayValues(rgdvAnnual);
    EXPECT_EQ(w.Grid()->FooterText(shortfall), QStringLiteral("$8,064"));
}

TEST_F(MonthlyValuesGridTest, TheGridExportsToEachFormatAndReadsBack)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    QTemporaryDir dir;
    for (const char* ext : {"csv", "html", "xlsx"}) {
        SCOPED_TRACE(ext);
        const QString path = dir.filePath(QStringLiteral("grid.") + QLatin1String(ext));
        w.ExportGrid(path);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_GT(bytes.size(), 100);
        if (QLatin1String(ext) != QLatin1String("xlsx")) {
            EXPECT_TRUE(bytes.contains("Shortfall"));
            EXPECT_TRUE(bytes.contains("8,064") || bytes.contains("8064"));
        } else {
            EXPECT_TRUE(bytes.startsWith("PK"));
        }
    }
}

TEST_F(MonthlyValuesGridTest, ThePercentTaxedReadsAsAPercent)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    const int taxed = Column(w, QStringLiteral("Totals"), QStringLiteral("Percent Taxed"));
    ASSERT_GE(taxed, 0);
    // 555.56 of 5,555.56 before tax.
    EXPECT_EQ(w.DataSource()->CellText(MonthIdx(2027, 1), taxed), QStringLiteral("10.00%"));
}

// The grid reads the analysis' tables, which a recalculation empties and
// fills again: after the analysis changes, every view shows the new rows,
// whether the grid was on screen or hidden at the time.
TEST_F(MonthlyValuesGridTest, TheGridFollowsARecalculationInEveryView)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    TMonthlyValueDataSource& ds = *w.DataSource();
    ds.ShowPennies = true;
    w.SetDisplayActive(true);
    w.PreTaxRadio()->click();
    TRetirePerson& client = H->Calcs->Client();
    const int age = client.RetireAgeInt();
    const auto shownShortfalls = [&](TRetireGridDisplayValues aView) {
        w.SetDisplayValues(aView);
        const int shortfall = Column(w, QStringLiteral("Totals"), QStringLiteral("Shortfall"));
        QStringList cells;
        for (int i = 0; i < ds.rowCount({}); ++i)
            cells << ds.CellText(i, shortfall);
        return cells;
    };
    const auto tableShortfalls = [&](TRetireGridDisplayValues aView) {
        TRetireSavingValues& v = H->Calcs->RetireValues();
        TRetireValuesTimePeriods& t = aView == rgdvMonthly ? v.MonthlyValues() : aView == rgdvAnnual ? v.AnnualValues() : v.MonthlyAvgs();
        QStringList cells;
        for (int i = 0; i < t.Count(); ++i)
            cells << (t[i].Shortfall() == Currency() ? QString()
                                                     : FormatCurr(QStringLiteral("$#,##0.00;($#,##0.00)"), t[i].Shortfall()));
        return cells;
    };
    const TRetireGridDisplayValues views[] = {rgdvMonthly, rgdvAnnual, rgdvMonthlyAvgs};
    std::map<int, QStringList> before;
    for (TRetireGridDisplayValues view : views)
        before[view] = shownShortfalls(view);
    EXPECT_TRUE(before[rgdvMonthly].contains(QStringLiteral("$1,542.52")));

    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "on screen" : "hidden");
        w.SetDisplayValues(rgdvMonthly);
        w.SetDisplayActive(shown);
        // A year later: the 403(b) lasts into the fourth year.
        client.SetRetireAgeInt(age + 1);
        w.DataChanged();
        w.SetDisplayActive(true);
        for (TRetireGridDisplayValues view : views) {
            const QStringList now = shownShortfalls(view);
            EXPECT_EQ(now, tableShortfalls(view)) << int(view);
            EXPECT_NE(now, before[view]) << int(view);
        }
        client.SetRetireAgeInt(age);
        w.DataChanged();
        for (TRetireGridDisplayValues view : views)
            EXPECT_EQ(shownShortfalls(view), before[view]) << int(view);
    }
}

// ---- Detail tabs

namespace {

// The teacher with a budget: a 1,000 mortgage (essential) throughout and 200
// of groceries (important) until June 2028.
class MonthlyValuesBudgetTest : public MonthlyValuesGridTest
{
protected:
    void SetUp() override
    {
        MonthlyValuesGridTest::SetUp();
        RegisterIncomeNeedModels();
        TRetireSavingValues& values = H->Calcs->RetireValues();
        values.IncomeModels().SetIncomeMethod(ritnmBudget);
        TRetireBudgetItems& items = values.IncomeModels().BudgetMethod().Items();
        items.Add(rbpImportant, rbcMeals, Currency(200), QStringLiteral("Groceries"), rbdGroceries);
        items[0].Duration.CustomEnd = true;
        items[0].Duration.EndDate = SampleDate(2028, 6, 30);
        items.Add(rbpEssential, rbcHousing, Currency(1000), QStringLiteral("Mortgage"), rbdMortage);
        values.IncomeModels().Invalidate();
        values.Invalidate();
    }
    int YearRow(int aYear)
    {
        TRetireValuesTimePeriods& years = H->Calcs->RetireValues().AnnualValues();
        for (int i = 0; i < years.Count(); ++i)
            if (years[i].Year() == aYear)
                return i;
        return -1;
    }
    // The source's rows as "cell|cell|..." lines, sorted.
    static QStringList Rows(const TMonthlyDetailDataSource& aSource)
    {
        QStringList rows;
        for (int r = 0; r < aSource.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < aSource.columnCount(); ++c)
                cells << aSource.CellText(r, c);
            rows << cells.join(QLatin1Char('|'));
        }
        rows.sort();
        return rows;
    }
};

// The federal couple under the tax-wise pass: 12 % to 20,000, 22 % to
// 50,000, 32 % above, 26,694.12 of taxes a year.
class MonthlyValuesTaxWiseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        UseSampleTaxSchedule();
        H = MakeFederalCouple();
        TfrmDBCalcBaseFrame::SetSettingsIni(&Ini);
        ASSERT_EQ(H->Calcs->Settings().TaxMethod(), rtmTaxWise);
    }
    void TearDown() override
    {
        TfrmDBCalcBaseFrame::SetSettingsIni(nullptr);
        DropSampleTaxSchedule();
    }
    TRetireSavingValues& Values() { return H->Calcs->RetireValues(); }
    int YearRow(int aYear)
    {
        TRetireValuesTimePeriods& years = Values().AnnualValues();
        for (int i = 0; i < years.Count(); ++i)
            if (years[i].Year() == aYear)
                return i;
        return -1;
    }

    std::unique_ptr<TSampleHousehold> H;
    TMemIniFile Ini;
};

} // namespace

TEST_F(MonthlyValuesBudgetTest, BudgetItemsOfAYearAMonthAndNoRow)
{
    TRetireGridBaseColumns cols;
    TMonthlyValueDataSource master(cols);
    cols.Add(TRetireGridValueBase::Make<TRetireGridShortfall>(&H->Calcs->RetireValues().AnnualValues()));
    TMonthlyBudgetDataSource budget(master);
    struct TCase
    {
        const char* Name;
        TRetireValuesTimePeriods* Table;
        int Row;
        QStringList Rows;
    };
    TRetireSavingValues& v = H->Calcs->RetireValues();
    const TCase cases[] = {
        {"2027", &v.AnnualValues(), YearRow(2027), {"Housing|Mortgage|$12,000||", "Meals|Groceries||$2,400|"}},
        // Groceries end with June 2028.
        {"2028", &v.AnnualValues(), YearRow(2028), {"Housing|Mortgage|$12,000||", "Meals|Groceries||$1,200|"}},
        {"January 2027", &Months(), MonthIdx(2027, 1), {"Housing|Mortgage|$1,000||", "Meals|Groceries||$200|"}},
        {"2028's averages", &v.MonthlyAvgs(), YearRow(2028), {"Housing|Mortgage|$1,000||", "Meals|Groceries||$100|"}},
        {"past the table", &v.AnnualValues(), 99, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        master.SetColumnData(c.Table);
        budget.SetMasterRow(c.Row);
        EXPECT_EQ(Rows(budget), c.Rows);
    }
    // A priority without a value is empty, not 0.
    master.SetColumnData(&v.AnnualValues());
    budget.SetMasterRow(YearRow(2027));
    for (int r = 0; r < budget.rowCount(); ++r)
        EXPECT_TRUE(budget.GetValue(r, 4).isNull());
    EXPECT_TRUE(budget.GetValue(0, 7).isNull());
}

TEST_F(MonthlyValuesTaxWiseTest, TaxBracketLinesOfTheMasterRowsYear)
{
    TRetireGridBaseColumns cols;
    TMonthlyValueDataSource master(cols);
    cols.Add(TRetireGridValueBase::Make<TRetireGridShortfall>(&Values().AnnualValues()));
    master.SetColumnData(&Values().AnnualValues());
    TTaxBracketDataSource brackets(master, Values().AnnualTaxationItems());
    // Each year's lines add up to that year's taxes.
    for (int year : {2027, 2028, 2029}) {
        brackets.SetMasterRow(YearRow(year));
        Currency taxes;
        for (int r = 0; r < brackets.rowCount(); ++r)
            taxes += brackets.GetValue(r, 6).value<Currency>();
        EXPECT_NEAR(taxes.ToDouble(), 26694.12, 1.00) << year;
    }
    brackets.SetMasterRow(YearRow(2027));
    ASSERT_GT(brackets.rowCount(), 0);
    int twelve = -1, nonTaxable = -1;
    for (int r = 0; r < brackets.rowCount(); ++r) {
        const int kind = brackets.GetValue(r, 0).toInt();
        if (kind == tbicBracketIncome && brackets.GetValue(r, 4).toDouble() == 12)
            twelve = r;
        if (kind == tbicNonTaxable)
            nonTaxable = r;
    }
    ASSERT_GE(twelve, 0);
    const QStringList line12 = {brackets.CellText(twelve, 1), brackets.CellText(twelve, 2), brackets.CellText(twelve, 3),
                                brackets.CellText(twelve, 4), brackets.CellText(twelve, 5), brackets.CellText(twelve, 6)};
    EXPECT_EQ(line12, (QStringList{"12%", "$0", "$20,000", "12.00%", "$20,000", "$2,400"}));
    // The untaxed part of the benefits: only its after-tax amount shows.
    ASSERT_GE(nonTaxable, 0);
    EXPECT_EQ(brackets.CellText(nonTaxable, 1), QStringLiteral("Non Taxable"));
    for (int item : {2, 3, 4, 5, 6})
        EXPECT_EQ(brackets.CellText(nonTaxable, item), QStringLiteral("N/A")) << item;
    EXPECT_GT(brackets.GetValue(nonTaxable, 7).value<Currency>(), Currency());
    EXPECT_NE(brackets.CellText(nonTaxable, 7), QStringLiteral("N/A"));
    // A row whose year has no taxation row, and a row past the table, show none.
    TAnnualTaxationItems none;
    TTaxBracketDataSource empty(master, none);
    empty.SetMasterRow(YearRow(2027));
    EXPECT_EQ(empty.rowCount(), 0);
    brackets.SetMasterRow(Values().AnnualValues().Count());
    EXPECT_EQ(brackets.rowCount(), 0);
}

TEST(MonthlyValuesTaxBracketText, EachKindOfLineIsDescribed)
{
    struct TCase
    {
        TTaxBracetIncomeType Kind;
        double Rate;
        const char* Text;
    } cases[] = {
        {tbicNonTaxable, 0, "Non Taxable"},
        {tbicCapGains, 15, "Cap-Gains: 15%"},
        {tbicCapGains, 3.8125, "Cap-Gains: 3.8125%"},
        {tbicSalaryClient, 22, "Client Salary"},
        {tbicSalarySpouse, 22, "Spouse Salary"},
        {tbicBracketIncome, 24, "24%"},
        {tbicBracketIncome, 12.5, "12.5%"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TTaxBracketDataSource::Description(TRetireTaxBracketIncome(c.Kind, c.Rate)), QLatin1String(c.Text));
}

TEST_F(MonthlyValuesTaxWiseTest, TaxationByAccountOfAYearAddsUpToItsTaxes)
{
    TRetireGridBaseColumns cols;
    TMonthlyValueDataSource master(cols);
    cols.Add(TRetireGridValueBase::Make<TRetireGridShortfall>(&Values().AnnualValues()));
    master.SetColumnData(&Values().AnnualValues());
    TActTaxesDataSource taxes(master);
    taxes.SetMasterRow(YearRow(2028));
    ASSERT_GT(taxes.rowCount(), 0);
    Currency paid;
    QStringList accounts;
    for (int r = 0; r < taxes.rowCount(); ++r) {
        paid += taxes.GetValue(r, 3).value<Currency>();
        accounts << taxes.CellText(r, 1);
        // Pre-tax less taxes is what the account left after tax.
        EXPECT_EQ(taxes.GetValue(r, 2).value<Currency>() - taxes.GetValue(r, 3).value<Currency>(),
                  taxes.GetValue(r, 4).value<Currency>())
            << r;
        EXPECT_TRUE(taxes.CellText(r, 0).endsWith(QLatin1Char('%')));
    }
    EXPECT_NEAR(paid.ToDouble(), 26694.12, 1.00);
    EXPECT_TRUE(accounts.contains(H->TSP->ActName(false))) << accounts.join(", ").toStdString();
    EXPECT_TRUE(accounts.contains(H->FERS->ActName(false)));
    taxes.SetMasterRow(-1);
    EXPECT_EQ(taxes.rowCount(), 0);
}

TEST_F(MonthlyValuesGridTest, TransfersOfAPeriodShowTheirDescriptionAndAmount)
{
    const int jan27 = MonthIdx(2027, 1);
    TRetireValuesTimePeriod& month = Months()[jan27];
    month.Accounts().Transfers().AddWithdrawal(H->Teacher403b, H->TeacherDB, 0, Currency(250), month.Date());
    month.Accounts().Transfers().AddDeposit(H->TeacherDB, H->Teacher403b, 0, Currency(75.5), month.Date());
    TRetireGridBaseColumns cols;
    TMonthlyValueDataSource master(cols);
    cols.Add(TRetireGridValueBase::Make<TRetireGridShortfall>(&Months()));
    master.SetColumnData(&Months());
    master.ShowPennies = true;
    TActTransferDS txs(master);
    txs.SetMasterRow(jan27);
    ASSERT_EQ(txs.rowCount(), 2);
    EXPECT_EQ(txs.CellText(0, 1), QStringLiteral("Withdrawal from ") + H->Teacher403b->Name());
    EXPECT_EQ(txs.CellText(0, 2), QStringLiteral("$250.00"));
    EXPECT_EQ(txs.CellText(1, 1), QStringLiteral("Deposit to ") + H->Teacher403b->Name());
    EXPECT_EQ(txs.CellText(1, 2), QStringLiteral("$75.50"));
    EXPECT_EQ(txs.GetValue(0, 0).toDouble(), static_cast<double>(month.Date()));
    txs.SetMasterRow(jan27 + 1);
    EXPECT_EQ(txs.rowCount(), 0);
    txs.SetMasterRow(Months().Count());
    EXPECT_EQ(txs.rowCount(), 0);
}

TEST_F(MonthlyValuesBudgetTest, TheWindowOffersTheTabsOfTheMethodsInUse)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    EXPECT_EQ(w.DetailCaptions(YearRow(2027)), QStringList{"Budget Items"});
    EXPECT_TRUE(w.Grid()->HasDetails(YearRow(2027)));
    EXPECT_TRUE(w.DetailMenuAttached());
    // The retirement month has no budget yet: no expand button.
    w.SetDisplayValues(rgdvMonthly);
    EXPECT_FALSE(w.Grid()->HasDetails(0));
    EXPECT_EQ(w.DetailCaptions(MonthIdx(2027, 1)), QStringList{"Budget Items"});

    // Without the budget there is nothing under a row, and no menu.
    H->Calcs->RetireValues().IncomeModels().SetIncomeMethod(ritnmDollar);
    w.DataChanged();
    w.UpdateDisplay();
    EXPECT_TRUE(w.DetailCaptions(MonthIdx(2027, 1)).isEmpty());
    EXPECT_FALSE(w.DetailMenuAttached());
}

TEST_F(MonthlyValuesGridTest, ATransferOfTheProjectionAddsTheTransfersTab)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    const int jan27 = MonthIdx(2027, 1);
    EXPECT_TRUE(w.DetailCaptions(jan27).isEmpty());
    TRetireValuesTimePeriod& month = Months()[jan27];
    month.Accounts().Transfers().AddWithdrawal(H->Teacher403b, H->TeacherDB, 0, Currency(250), month.Date());
    H->Calcs->RetireValues().Totals().Accounts().Transfers().AddWithdrawal(H->Teacher403b, H->TeacherDB, 0, Currency(250),
                                                                          month.Date());
    w.UpdateMonthlyIncomeGrid();
    EXPECT_EQ(w.DetailCaptions(jan27), QStringList{"Transfers"});
    EXPECT_TRUE(w.DetailCaptions(jan27 + 1).isEmpty());
    // Transfers alone do not bring the expand menu.
    EXPECT_FALSE(w.DetailMenuAttached());
}

TEST_F(MonthlyValuesTaxWiseTest, TheTaxBracketTabIsNotOfferedForMonths)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    const QStringList both{"Taxation by Account", "Income Needed Tax Brackets"};
    EXPECT_EQ(w.DetailCaptions(YearRow(2027)), both);
    w.SetDisplayValues(rgdvMonthlyAvgs);
    EXPECT_EQ(w.DetailCaptions(YearRow(2027)), both);
    w.SetDisplayValues(rgdvMonthly);
    EXPECT_EQ(w.DetailCaptions(1), QStringList{"Taxation by Account"});
    EXPECT_TRUE(w.DetailMenuAttached());
    // Expanding every row opens the rows with details only.
    w.SetDisplayValues(rgdvAnnual);
    w.ExpandAll();
    QTreeView* view = w.Grid()->View();
    const int row = YearRow(2027);
    EXPECT_TRUE(view->isExpanded(view->model()->index(row, 0)));
    // The open tabs sum their money columns under their rows: 2027's taxes.
    const auto footerTexts = [&] {
        QStringList texts;
        const QModelIndex master = view->model()->index(row, 0);
        QWidget* detail = view->indexWidget(view->model()->index(0, 0, master));
        if (!detail)
            return texts;
        for (QTreeView* f : detail->findChildren<QTreeView*>(QStringLiteral("detailFooter"))) {
            QStringList cells;
            for (int c = 0; c < f->model()->columnCount(); ++c)
                cells << f->model()->index(0, c).data().toString();
            texts << cells.join(QLatin1Char('|'));
        }
        return texts;
    };
    w.CollapseAll();
    EXPECT_FALSE(view->isExpanded(view->model()->index(row, 0)));
    w.Grid()->ExpandRow(row);
    const QStringList footers = footerTexts();
    ASSERT_EQ(footers.size(), 2) << footers.join(" / ").toStdString();
    for (const QString& f : footers)
        EXPECT_TRUE(f.contains(QStringLiteral("$26,694"))) << f.toStdString();
    // The brackets' hidden kind takes no room: the description starts the rows.
    const QModelIndex master = view->model()->index(row, 0);
    QWidget* detail = view->indexWidget(view->model()->index(0, 0, master));
    ASSERT_NE(detail, nullptr);
    bool seen = false;
    for (QTreeView* v : detail->findChildren<QTreeView*>())
        if (v->objectName() != QLatin1String("detailFooter") && v->model()->columnCount() == 8) {
            seen = true;
            EXPECT_TRUE(v->isColumnHidden(0));
            EXPECT_EQ(v->header()->sectionPosition(1), 0);
        }
    EXPECT_TRUE(seen);
}

TEST_F(MonthlyValuesTaxWiseTest, TheExportWritesTheChosenDetailUnderEachRow)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    QTemporaryDir dir;
    const auto exported = [&](int aChoice) {
        w.SetDetailChoice(aChoice);
        const QString path = dir.filePath(QStringLiteral("grid%1.csv").arg(aChoice));
        EXPECT_TRUE(w.ExportGridTo(path));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll());
    };
    const QString none = exported(0);
    EXPECT_FALSE(none.contains(QStringLiteral("Non Taxable")));
    EXPECT_FALSE(none.contains(H->TSP->ActName(false)));
    const QString brackets = exported(2);
    // One untaxed line under each of the three years, its hidden kind left out.
    EXPECT_EQ(brackets.count(QStringLiteral("Non Taxable")), 3);
    EXPECT_EQ(brackets.count(QStringLiteral("\r\nNon Taxable,N/A")), 3);
    EXPECT_TRUE(brackets.contains(QStringLiteral("\"$20,000\"")) || brackets.contains(QStringLiteral("$20,000")));
    EXPECT_FALSE(brackets.contains(H->TSP->ActName(false)));
    const QString accounts = exported(3);
    EXPECT_TRUE(accounts.contains(H->TSP->ActName(false)));
    EXPECT_FALSE(accounts.contains(QStringLiteral("Non Taxable")));
    // The screen keeps both tabs after an export.
    EXPECT_EQ(w.DetailCaptions(YearRow(2027)).size(), 2);
    // Months never offer the tax brackets, so none are exported.
    w.SetDisplayValues(rgdvMonthly);
    EXPECT_FALSE(exported(2).contains(QStringLiteral("Non Taxable")));
}

TEST_F(MonthlyValuesBudgetTest, TheExportOfBudgetDetailsAndTheFallBackToNone)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    // No tax-wise pass: the tax choices are not taken.
    w.SetDetailChoice(3);
    EXPECT_EQ(w.DetailChoice(), 0);
    w.SetDetailChoice(1);
    EXPECT_EQ(w.DetailChoice(), 1);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("budget.csv"));
    ASSERT_TRUE(w.ExportGridTo(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    // The mortgage under each of the three years.
    EXPECT_EQ(text.count(QStringLiteral("Mortgage")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("\"$12,000\"")));
    // Once the budget goes, its choice falls back to "None".
    H->Calcs->RetireValues().IncomeModels().SetIncomeMethod(ritnmDollar);
    w.UpdateDetailLevels(false);
    EXPECT_EQ(w.DetailChoice(), 0);
    EXPECT_TRUE(w.DetailRadio(0)->isChecked());
}

// ---- Options

TEST_F(MonthlyValuesTaxWiseTest, TheAgeOptionsPickTheAgeColumns)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const TRetireYearsGridRowHeaderAgeConfig saved = cfg.RetireYearsGridAgeOption;
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvAnnual);
    w.SetDisplayActive(true);
    const QString client = H->Calcs->Client().FirstName();
    const QString spouse = H->Calcs->Spouse().FirstName();
    ASSERT_FALSE(client.isEmpty());
    ASSERT_NE(client, spouse);
    const auto ageCaptions = [&] {
        QStringList captions;
        for (int c = 0; c < w.Columns().Count(); ++c)
            if (w.DataSource()->Captions.value(c).endsWith(QLatin1String("Age")))
                captions << w.DataSource()->Captions.value(c);
        return captions;
    };
    struct TCase
    {
        TRetireYearsGridRowHeaderAgeConfig Option;
        QStringList Captions;
    } cases[] = {
        {ryghacNoAgeClm, {}},
        {ryghacClientOnly, {client + "'s Age"}},
        {ryghacClientSpouseOneClm, {client + "/" + spouse + " Age"}},
        {ryghacClientSpouseTwoClms, {client + "'s Age", spouse + "'s Age"}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Option));
        w.AgeRadio(c.Option)->click();
        EXPECT_EQ(cfg.RetireYearsGridAgeOption, c.Option);
        EXPECT_EQ(ageCaptions(), c.Captions);
    }
    // The spouse's age reads the spouse's life, not the client's.
    const int spouseAge = w.ColumnOf(QStringLiteral("SpouseAge"));
    ASSERT_GE(spouseAge, 0);
    EXPECT_FALSE(w.DataSource()->CellText(0, spouseAge).isEmpty());
    // Without a spouse one column falls back to the client's age.
    w.AgeRadio(ryghacClientSpouseOneClm)->click();
    H->Calcs->SetHasSpouse(false);
    w.DataChanged();
    EXPECT_EQ(ageCaptions(), QStringList{client + "'s Age"});
    cfg.RetireYearsGridAgeOption = saved;
}

TEST_F(MonthlyValuesGridTest, TheNeedShowsByPersonOrInOneColumn)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const bool savedOne = cfg.ShowIncomeInOneColumn;
    const TShowSpecialExpenses savedSpecial = cfg.ShowSpecialExpenses;
    cfg.ShowIncomeInOneColumn = false;
    cfg.ShowSpecialExpenses = sseInIneed;
    // 70 % of the teacher's 6,000 a month.
    TRetireIncomeModels& models = H->Calcs->RetireValues().IncomeModels();
    models.SetIncomeMethod(ritnmPercent);
    models.PercentModel().SetFirstRetired(70);
    models.PercentModel().SetBothRetired(70);
    models.PercentModel().SetSurvivor(70);
    ASSERT_FALSE(models.UseDollarModel());
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    const QString client = H->Calcs->Client().FirstName();
    EXPECT_TRUE(w.ShowIncomeNeedInOneColumn()->isEnabled());
    // By person: the teacher's own need, without "Include with Need" to choose.
    const int own = Column(w, w.Grid()->BandCaption(w.IncomeNeededBand()), client);
    ASSERT_GE(own, 0);
    EXPECT_LT(w.ColumnOf(QStringLiteral("Need")), 0);
    EXPECT_EQ(w.SpecialExpenses()->findData(int(sseInIneed)), -1);
    EXPECT_EQ(w.SpecialExpenses()->currentData().toInt(), int(sseSingleColumn));
    const int jan27 = MonthIdx(2027, 1);
    EXPECT_EQ(w.DataSource()->CellText(jan27, own), QStringLiteral("$4,200"));

    w.ShowIncomeNeedInOneColumn()->click();
    EXPECT_TRUE(cfg.ShowIncomeInOneColumn);
    const int one = Column(w, w.Grid()->BandCaption(w.IncomeNeededBand()), QStringLiteral("After-Tax"));
    ASSERT_GE(one, 0);
    EXPECT_LT(Column(w, w.Grid()->BandCaption(w.IncomeNeededBand()), client), 0);
    EXPECT_EQ(w.DataSource()->CellText(jan27, one), QStringLiteral("$4,200"));
    EXPECT_EQ(w.SpecialExpenses()->count(), 3);
    EXPECT_EQ(w.SpecialExpenses()->itemText(0), QStringLiteral("Include with Need"));
    // The dollar model has one need only: the box is off.
    models.SetIncomeMethod(ritnmDollar);
    w.DataChanged();
    w.UpdateDisplay();
    EXPECT_FALSE(w.ShowIncomeNeedInOneColumn()->isEnabled());
    cfg.ShowIncomeInOneColumn = savedOne;
    cfg.ShowSpecialExpenses = savedSpecial;
}

// An expense not yet saved has the id -1 until the save; it keeps its own name
// and amount beside the balance wanted at life expectancy, in the grid and
// in the printed columns.
TEST_F(MonthlyValuesGridTest, AnUnsavedSpecialExpenseKeepsItsOwnColumnBesideTheLifeExpectancyBalance)
{
    TPensionConfig& cfg = Config().Get<TPensionConfig>();
    const TShowSpecialExpenses saved = cfg.ShowSpecialExpenses;
    cfg.ShowSpecialExpenses = sseColumnPerExpense;
    TRetireNeedBase* need = H->Calcs->RetireValues().IncomeModels().ActiveModel();
    ASSERT_NE(need, nullptr);
    need->SetDesireLifeExpectBalance(100000);
    TRetireCustomExpense& boat = need->CustomExpenses().Add(rceNormal, -1);
    boat.SetName(QStringLiteral("Boat"));
    boat.SetExpense(Currency(250));
    boat.SetActive(true);
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    const QString band = w.Grid()->BandCaption(w.IncomeNeededBand());
    const int own = Column(w, band, QStringLiteral("Boat"));
    const int balance = Column(w, band, QStringLiteral("Life Expect. Balance"));
    ASSERT_GE(own, 0) << w.DataSource()->Captions.join('|').toStdString();
    ASSERT_GE(balance, 0);
    EXPECT_LT(own, balance) << "the balance comes last";
    // The expense every month, the balance only in the last.
    TMonthlyValueDataSource& ds = *w.DataSource();
    const int last = ds.rowCount({}) - 1;
    ASSERT_GT(last, 0);
    EXPECT_EQ(ds.CellText(last, balance), QStringLiteral("$100,000"));
    EXPECT_TRUE(ds.CellText(last - 1, balance).isEmpty()) << ds.CellText(last - 1, balance).toStdString();
    EXPECT_EQ(ds.CellText(last, own), ds.CellText(last - 1, own));
    EXPECT_FALSE(ds.CellText(last, own).isEmpty());

    w.PreparePrint([](const QString& aID) {
        TZARQReportInfo info;
        info.Found = true;
        info.Selected = aID == QLatin1String("1364");
        info.PrintableWidth = 9.5;
        return info;
    });
    QStringList printed;
    for (const TRetireReportColumn& c : w.PrintData().RecordDescripColumns())
        if (c.Header3 == QLatin1String("Boat") || c.Header3 == QLatin1String("Life Expect. Balance"))
            printed << c.Header3;
    EXPECT_EQ(printed, QStringList({QStringLiteral("Boat"), QStringLiteral("Life Expect. Balance")}));
    cfg.ShowSpecialExpenses = saved;
}

TEST_F(MonthlyValuesTaxWiseTest, CashFlowTypesChooseWhatTheAccountColumnsCount)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayActive(true);
    const struct
    {
        TGridActIncomeType Radio;
        TGridActIncomeType Shown;
    } cases[] = {{gaitIncome, gaitIncome}, {gaitTxOnly, gaitTxOnly}, {gaitIncomeAndTx, gaitIncomeAndTx}};
    for (const auto& c : cases) {
        w.CashFlowRadio(c.Radio)->click();
        EXPECT_EQ(w.DataSource()->IncomeTypes(), c.Shown) << int(c.Radio);
    }
    // Transfers only leave the TSP's column empty: it pays no transfer.
    w.CashFlowRadio(gaitTxOnly)->click();
    const int tsp = w.ColumnOf(QStringLiteral("Income"));
    ASSERT_GE(tsp, 0);
    for (int r = 0; r < w.DataSource()->rowCount(); ++r)
        EXPECT_EQ(w.DataSource()->CellText(r, tsp), QString()) << r;
    // The group goes with the balances-only mode.
    w.ColumnRadio(2)->click();
    EXPECT_TRUE(w.CashFlowGroup()->isHidden());
    w.ColumnRadio(0)->click();
    EXPECT_FALSE(w.CashFlowGroup()->isHidden());
    // Without the tax-wise pass incomes and transfers both count.
    H->Calcs->Settings().SetTaxMethod(rtmFlatTax);
    w.UpdateDisplay();
    EXPECT_EQ(w.CashFlowType(), gaitIncomeAndTx);
    EXPECT_EQ(w.DataSource()->IncomeTypes(), gaitIncomeAndTx);
}

TEST_F(MonthlyValuesGridTest, TheFooterFontFollowsItsOptions)
{
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayActive(true);
    w.ShowFooterRow()->setChecked(true);
    const QFont grid = w.Grid()->View()->font();
    w.FooterFontBold()->setChecked(true);
    w.FooterFont()->setCurrentIndex(0);
    EXPECT_FALSE(w.FooterFontOffset()->isEnabled());
    EXPECT_EQ(w.Grid()->FooterFont().pointSizeF(), grid.pointSizeF());
    EXPECT_EQ(w.Grid()->FooterFont().bold(), grid.bold());
    w.FooterFont()->setCurrentIndex(1);
    w.FooterFontOffset()->setValue(2);
    EXPECT_TRUE(w.FooterFontOffset()->isEnabled());
    EXPECT_EQ(w.Grid()->FooterFont().pointSizeF(), grid.pointSizeF() + 2);
    EXPECT_TRUE(w.Grid()->FooterFont().bold());
    // On mouse over: different only while the pointer is over the footer.
    w.FooterFont()->setCurrentIndex(2);
    EXPECT_EQ(w.Grid()->FooterFont().pointSizeF(), grid.pointSizeF());
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(w.Grid()->FooterWidget(), &enter);
    EXPECT_EQ(w.Grid()->FooterFont().pointSizeF(), grid.pointSizeF() + 2);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w.Grid()->FooterWidget(), &leave);
    EXPECT_EQ(w.Grid()->FooterFont().pointSizeF(), grid.pointSizeF());
    // Without the footer row the font list is off.
    w.ShowFooterRow()->setChecked(false);
    EXPECT_FALSE(w.FooterFont()->isEnabled());
}

TEST_F(MonthlyValuesGridTest, TheWindowSettingsAreReadBack)
{
    {
        TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
        w.FooterFont()->setCurrentIndex(2);
        w.FooterFontOffset()->setValue(1);
        w.FooterFontBold()->setChecked(false);
        w.IgnoredIncomeColumn()->setChecked(false);
    }
    const QString s = TfrmPensionMonthlyValues::ClassName();
    EXPECT_EQ(Ini.ReadInteger(s, QStringLiteral("FooterFontOption"), -1), 2);
    EXPECT_EQ(Ini.ReadInteger(s, QStringLiteral("FooterFontOffset"), -1), 1);
    EXPECT_FALSE(Ini.ReadBool(s, QStringLiteral("FooterFontBold"), true));
    EXPECT_FALSE(Ini.ReadBool(s, QStringLiteral("IgnoredIncomeCollumn"), true));
    // The teacher has a flat tax: the export's detail choice was offered.
    EXPECT_EQ(Ini.ReadInteger(s, QStringLiteral("DetailViewType"), -1), 0);
    {
        TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
        EXPECT_EQ(w.FooterFont()->currentIndex(), 2);
        EXPECT_EQ(w.FooterFontOffset()->value(), 1);
        EXPECT_FALSE(w.FooterFontBold()->isChecked());
        EXPECT_FALSE(w.IgnoredIncomeColumn()->isChecked());
    }
    // Values out of range read as their defaults.
    Ini.WriteInteger(s, QStringLiteral("DisplayValues"), 7);
    Ini.WriteInteger(s, QStringLiteral("DetailViewType"), 9);
    Ini.WriteInteger(s, QStringLiteral("FooterFontOption"), -1);
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    EXPECT_EQ(w.DisplayValues(), rgdvMonthlyAvgs);
    EXPECT_TRUE(w.DetailRadio(0)->isChecked());
    EXPECT_EQ(w.FooterFont()->currentIndex(), 0);
}

TEST_F(MonthlyValuesGridTest, TheIgnoredIncomeColumnNeverShowsWhenExcessGoesToTheSideFund)
{
    H->Calcs->Settings().SetHandleExcessIncome(rheiDepositSideFund);
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayActive(true);
    w.IgnoredIncomeColumn()->setChecked(true);
    EXPECT_TRUE(w.IgnoredIncomeColumn()->isHidden());
    EXPECT_LT(w.ColumnOf(QStringLiteral("Ignored")), 0);
    // The debug box makes no column and leaves the columns standing.
    const int rebuilds = w.ColumnRebuilds();
    w.ShowSideFundDeposits()->setChecked(true);
    w.UpdateDisplay();
    EXPECT_FALSE(w.GetRecreateColumns());
    EXPECT_EQ(w.ColumnRebuilds(), rebuilds);
}

TEST_F(MonthlyValuesGridTest, TheIncomesBandGroupsTheAccountsByOwnerAndKind)
{
    H = MakePrivateCouple();
    TfrmPensionMonthlyValues w(nullptr, *H->Calcs);
    w.SetDisplayValues(rgdvMonthly);
    w.SetDisplayActive(true);
    TBandedGridView& g = *w.Grid();
    // The bands above an account's income column, innermost first.
    const auto chain = [&](const TRetireAccount* aAct) {
        QStringList captions;
        for (int c = 0; c < w.Columns().Count(); ++c) {
            const auto* income = dynamic_cast<const TRetireGridActIncome*>(&w.Columns().Items(c));
            if (!income || income->Act() != aAct)
                continue;
            for (int b = g.ColumnBand(c); b >= 0; b = g.BandParent(b))
                captions << g.BandCaption(b);
        }
        return captions;
    };
    const QString incomes = QStringLiteral("After-Tax Monthly Income from Various Sources");
    const QString client = H->Calcs->Client().FirstName();
    const QString spouse = H->Calcs->Spouse().FirstName();
    EXPECT_EQ(chain(H->Client401k), (QStringList{H->Client401k->ActName(false), client, incomes}));
    EXPECT_EQ(chain(H->Spouse401k), (QStringList{H->Spouse401k->ActName(false), spouse, incomes}));
    EXPECT_EQ(chain(H->ClientIRA), (QStringList{H->ClientIRA->ActName(false), QStringLiteral("Savings Accounts"), incomes}));
    EXPECT_EQ(chain(H->LumpSum).mid(0, 1), QStringList{QStringLiteral("Lump Sums")});
    EXPECT_EQ(g.BandCaption(w.IncomeNeededBand()), QStringLiteral("After-Tax Monthly Need"));
    // The captions follow the display and the income type.
    w.PreTaxRadio()->click();
    w.SetDisplayValues(rgdvAnnual);
    EXPECT_EQ(g.BandCaption(w.IncomesBand()), QStringLiteral("Pre-Tax Annual Income from Various Sources"));
    EXPECT_EQ(g.BandCaption(w.IncomeNeededBand()), QStringLiteral("After-Tax Annual Need"));
    H->Calcs->Settings().SetTaxMethod(rtmNone);
    w.SetDisplayValues(rgdvMonthlyAvgs);
    EXPECT_EQ(g.BandCaption(w.IncomesBand()), QStringLiteral("Average Monthly Income from Various Sources"));
}

// ---- The grid off screen

TEST_F(MonthlyValuesGridTest, APlanChangedWhileTheGridIsOffScreenLeavesItNoFreedAccountToRead)
{
    // The grid on its page, as the Retirement Years page holds it.
    QWidget page;
    auto* w = new TfrmPensionMonthlyValues(&page, *H->Calcs);
    (new QVBoxLayout(&page))->addWidget(w);
    page.resize(1200, 700);
    page.show();
    w->SetDisplayValues(rgdvMonthly);
    w->SetDisplayActive(true);
    TRetirePerson& client = H->Calcs->Client();
    TMonthlyValueDataSource& ds = *w->DataSource();
    // The accounts the built columns name; only compared, never read.
    const auto named = [w] {
        std::vector<const TRetireAccount*> acts;
        for (int c = 0; c < w->Columns().Count(); ++c)
            if (const auto* a = dynamic_cast<const TRetireGridActBase*>(&w->Columns().Items(c)))
                acts.push_back(a->Act());
        return acts;
    };
    const auto current = [this](const TRetireAccount* aAct) {
        return H->Calcs->ActMgr().IsValidAct(aAct) || aAct == &H->Calcs->RetireValues().SideFundAct();
    };
    const void* oldPlan = client.PlanAccount();
    ASSERT_NE(oldPlan, nullptr);
    const std::vector<const TRetireAccount*> before = named();
    ASSERT_EQ(std::count(before.begin(), before.end(), oldPlan), 1);

    // Another page changes the plan to a defined-contribution plan (the old
    // plan's account is freed) and the retirement age; the grid hears of it
    // only once it shows again.
    page.hide();
    H->TeacherDB = nullptr;
    client.SetPlanID(Sample401kPlanID);
    client.SetRetireAgeInt(63);
    ASSERT_NE(static_cast<const void*>(client.PlanAccount()), nullptr);
    for (const TRetireAccount* a : named()) {
        EXPECT_NE(static_cast<const void*>(a), oldPlan);
        EXPECT_TRUE(current(a));
    }
    EXPECT_EQ(w->Grid()->View()->model()->rowCount(), 0);
    // Told while off screen, it still builds nothing for the view to read.
    w->DataChanged();
    EXPECT_EQ(w->Columns().Count(), 0);
    EXPECT_EQ(w->Grid()->View()->model()->rowCount(), 0);

    // Back on screen the view sizes its rows at once, over columns built for the new plan.
    page.show();
    QApplication::processEvents();
    const std::vector<const TRetireAccount*> now = named();
    ASSERT_FALSE(now.empty());
    for (const TRetireAccount* a : now)
        EXPECT_TRUE(current(a));
    EXPECT_EQ(std::count(now.begin(), now.end(), client.PlanAccount()), 1);
    ASSERT_EQ(ds.rowCount(), Months().Count());
    EXPECT_EQ(w->Grid()->View()->model()->rowCount(), Months().Count());
    int filled = 0;
    for (int r = 0; r < ds.rowCount(); ++r)
        for (int c = 0; c < ds.columnCount(); ++c)
            filled += ds.CellText(r, c).isEmpty() ? 0 : 1;
    EXPECT_GT(filled, 0);
    // The page's own notice after it shows keeps the new columns.
    const int rebuilds = w->ColumnRebuilds();
    w->DataChanged();
    EXPECT_EQ(w->ColumnRebuilds(), rebuilds);
}
