// The monthly values grid over the single teacher's projection: the column
// objects, the data source that feeds the grid, and the window's columns,
// options and export.

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/MemIniFile.h"
#include "gap/projection/PensionMonthlyValues.h"
#include "gap/projection/PensionMonthlyValuesDS.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "ui/framework/BandedGridView.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include <QFile>
#include <QHeaderView>
#include <QRadioButton>
#include <QTreeView>
#include <QTemporaryDir>
#include <QApplication>
#include <QCheckBox>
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
    const QString plan = H->TeacherDB->Name();
    const QString dc = H->Teacher403b->Name();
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
        if (years[i].Year() == 2029)
            EXPECT_EQ(ds.CellText(i, shortfall), QStringLiteral("$8,064.12"));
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
