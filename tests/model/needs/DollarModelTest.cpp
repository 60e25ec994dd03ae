#include "NeedsFixtures.h"

#include "model/needs/RetireIncomeDollarModel.h"
#include "model/tax/retirement/RetireTaxBrackets.h"
#include "model/tax/tables/TaxTableTiers.h"

#include "foundation/routines/FormatRoutines.h"

#include <QLocale>
#include <QStringList>
#include <cmath>
#include <functional>

namespace {

class DollarModelTest : public NeedsTest
{
protected:
    DollarModelTest() : FModel(&FMgr, {}) {}
    // A couple's needs: 5,000 a month with one retired, 6,000 with both,
    // 4,000 for the survivor, raised 2 % each January.
    void SetCoupleNeeds()
    {
        FModel.SetHasSpouse(true);
        FModel.SetFirstRetireIncome(Money(5000));
        FModel.SetBothRetiredIncome(Money(6000));
        FModel.SetSurvivorIncome(Money(4000));
        FModel.SetRetireCOLA(2);
    }
    TRetireIncomeDollarModel FModel;
};

TEST_F(DollarModelTest, SingleNeedGrowsFromTodayToTheFirstPeriod)
{
    FMgr.MakeSingle();
    FMgr.Client.FRetireDate = D(2031, 6, 30);
    FModel.SetClientIncome(Money(4000));
    FModel.SetPreRetireCOLA(3);
    FModel.UpdateDataAndIncomes(FTable);
    // 4000 x 1.03^5, to the cent; the retirement date itself carries nothing.
    EXPECT_EQ(FTable.Items(0).Need(csClient), Money(0));
    EXPECT_EQ(At(D(2031, 7, 31)).Need(csClient), Money(4637.10));
    EXPECT_EQ(At(D(2031, 12, 31)).Need(csClient), Money(4637.10));
    EXPECT_EQ(At(D(2031, 12, 31)).Need(csSpouse), Money(0));
}

TEST_F(DollarModelTest, CoupleNeedByIncomeStatusRaisedEachJanuary)
{
    SetCoupleNeeds();
    FModel.UpdateDataAndIncomes(FTable);
    struct TCase
    {
        TDateTime Date;
        double Need;
    };
    const TCase cases[] = {
        {D(2030, 12, 31), 5000},    // first retired
        {D(2031, 1, 31), 5100},     // January raise
        {D(2032, 3, 31), 5202},     // still first retired on her retirement date
        {D(2032, 4, 30), 6242.40},  // both retired: 6000 x 1.02 x 1.02
        {D(2033, 1, 31), 6367.25},  // to the cent each year
};
    for (const TCase& c : cases)
        EXPECT_EQ(At(c.Date).Need(csClient), Money(c.Need)) << DateTime::YearOf(c.Date) << "-" << DateTime::MonthOf(c.Date);
    // The survivor's amount has been raised every January from 2031 to 2055, to the cent each time.
    Currency survivor = Money(4000);
    for (int year = 2031; year <= 2055; ++year)
        survivor = Currency(std::rint(survivor.ToDouble() * 1.02 * 100) / 100);
    EXPECT_EQ(At(D(2055, 7, 31)).Need(csClient), survivor);
    // The household need sits in the client's entry.
    EXPECT_EQ(At(D(2040, 1, 31)).Need(csSpouse), Money(0));
}

TEST_F(DollarModelTest, LevelChangesApplyAfterTheirDateAndNeverBelowZero)
{
    FMgr.MakeSingle();
    FModel.SetClientIncome(Money(4000));
    auto& changes = FModel.IncomeLevelChanges();
    changes.Add(riceDate, ricmDollar, 100, D(2030, 6, 30));  // on the first period: never applied
    changes.Add(riceDate, ricmPercent, 10, D(2030, 7, 1));   // the day after: second period
    changes.Add(riceDate, ricmDollar, -10000, D(2035, 1, 15));
    changes.Add(riceDate, ricmPercent, 10, D(2036, 1, 15));
    FModel.UpdateDataAndIncomes(FTable);
    const TFormatLocaleScope english(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(At(D(2030, 7, 31)).Need(csClient), Money(4400));
    EXPECT_EQ(At(D(2034, 12, 31)).Need(csClient), Money(4400));
    EXPECT_EQ(At(D(2035, 1, 31)).Need(csClient), Money(0));
    EXPECT_EQ(At(D(2036, 2, 29)).Need(csClient), Money(0));
    EXPECT_TRUE(changes.Sorted());
    EXPECT_EQ(changes[2].Description(), QStringLiteral("On Jan, 2035 income decreases by $10,000"));
}

TEST_F(DollarModelTest, ChangesByAgeAndYearsAfterRetirementGetTheirDates)
{
    TRetireIncomeLevelChanges changes;
    changes.Add(riceYearsAfterRetire, ricmPercent, 5, 2);
    changes.Add(riceAge, ricmDollar, 200, 70);
    changes.Add(riceAge, ricmPercent, -5, 70);
    changes.Calculate(FMgr.Client);
    EXPECT_EQ(changes[0].EventDate, D(2032, 6, 30));
    // The same day: the percent change first.
    EXPECT_EQ(changes[1].EventDate, D(2035, 5, 15));
    EXPECT_EQ(changes[1].ChangeMethod, ricmPercent);
    std::vector<const TRetireIncomeLevelChange*> found;
    EXPECT_TRUE(changes.GetChangeBetweenDates(found, D(2035, 5, 1), D(2035, 5, 31)));
    EXPECT_EQ(found.size(), 2u);
    EXPECT_TRUE(changes.GetChangeBetweenDates(found, D(2040, 1, 1), D(2040, 1, 31)));
    EXPECT_TRUE(found.empty());
}

TEST_F(DollarModelTest, ChangeIncomeLevelRoundsToWholeDollars)
{
    FModel.SetClientIncome(Money(3333));
    FModel.ChangeIncomeLevel(5);
    EXPECT_EQ(FModel.ClientIncome(), Money(3500));
    FModel.SetClientIncome(Money(1234.56));
    FModel.ChangeIncomeLevel(0);
    EXPECT_EQ(FModel.ClientIncome(), Money(1235));
}

TEST_F(DollarModelTest, CapitalGainsRateWithTheTaxFactor)
{
    FModel.SetCapitalGainsRate(16);
    EXPECT_DOUBLE_EQ(FModel.EffectiveCapitalGainsRate(), 0.16);
    FModel.SetTaxFactorRate(rtfr130);
    EXPECT_DOUBLE_EQ(FModel.EffectiveCapitalGainsRate(), 0.21);
    EXPECT_DOUBLE_EQ(FModel.TaxFactorRatePercent(), 1.3);
    EXPECT_NEAR(FModel.TaxFactorRatePercentInverse(), 1 / 1.3, 1e-12);
    TTaxBracketTiers tiers;
    EXPECT_EQ(FModel.CalcIncomeAfterCapGainsTax(tiers, 22, Money(1000)), Money(790));
    ASSERT_EQ(tiers.Count(), 1);
    EXPECT_EQ(tiers[0].TaxesPaid(), Money(210));
}

// Custom tax tables for the bracket tests, installed as the settings would.
class DollarModelBracketsTest : public DollarModelTest
{
protected:
    void SetUp() override
    {
        TCustomTaxTableModel& fed = FFederal.Add();
        fed.SetID(7);
        fed.SetYear(2024);
        fed.AddTier(20000, 10);
        fed.AddTier(-1, 20);
        fed.TaxTableTiers().Configure();
        TCustomTaxTableModel& state = FState.Add();
        state.SetID(9);
        state.SetYear(2020);
        state.AddTier(10000, 2);
        state.AddTier(-1, 5);
        state.TaxTableTiers().Configure();
        SetRetireCustomTaxModels([this](TTaxTableType aType) { return aType == tttFederal ? &FFederal : &FState; });
        FModel.SetFedTaxMethod(ftmCustomModel);
        FModel.SetFedTaxModelID(7);
    }
    void TearDown() override { SetRetireCustomTaxModels({}); }

    static QStringList Bounds(const TTaxTableTiers& aTiers)
    {
        QStringList out;
        for (int i = 0; i < aTiers.Count(); ++i)
            out << QStringLiteral("%1@%2").arg(aTiers[i].Unbounded() || aTiers[i].High() >= RetireTaxNoBound
                                                   ? QStringLiteral("top")
                                                   : QString::number(aTiers[i].High().ToDouble()))
                       .arg(aTiers[i].Percent());
        return out;
    }

    TCustomTaxTableModels FFederal;
    TCustomTaxTableModels FState;
};

TEST_F(DollarModelBracketsTest, StateBracketsGrowFromTheStateTablesOwnYear)
{
    FModel.SetStateTaxMethod(stmCustomModel);
    FModel.SetStateTaxModelID(9);
    TTaxTableTiers tiers;
    // The federal table is of 2024 (no growth); the state table of 2020 grows four years.
    FModel.GetEffectiveTaxBrackets(2024, tiers, 3);
    EXPECT_EQ(Bounds(tiers), (QStringList{QStringLiteral("11255@12"), QStringLiteral("20000@15"),
                                          QStringLiteral("top@25")}));
    FModel.GetEffectiveTaxBrackets(0, tiers, 3);
    EXPECT_EQ(Bounds(tiers), (QStringList{QStringLiteral("10000@12"), QStringLiteral("20000@15"),
                                          QStringLiteral("top@25")}));
    EXPECT_EQ(FModel.EffectiveBracketCount(), 3);
}

TEST_F(DollarModelBracketsTest, FlatStateTaxAboveItsDeduction)
{
    FModel.SetStateTaxMethod(stmFlatTax);
    FModel.SetStateTaxPercent(5);
    FModel.SetStateDeduct(Money(10000));
    TTaxTableTiers tiers;
    FModel.GetEffectiveTaxBrackets(2024, tiers, 0);
    EXPECT_EQ(Bounds(tiers), (QStringList{QStringLiteral("10000@10"), QStringLiteral("20000@15"),
                                          QStringLiteral("top@25")}));
    // No federal table found: the state part alone.
    FModel.SetFedTaxModelID(99);
    FModel.GetEffectiveTaxBrackets(2024, tiers, 0);
    EXPECT_EQ(Bounds(tiers), (QStringList{QStringLiteral("10000@0"), QStringLiteral("top@5")}));
}

TEST_F(DollarModelBracketsTest, FederalTableGrowsWithItsDeduction)
{
    FModel.SetFedDeduct(Money(5000));
    TTaxTableTiers tiers;
    FModel.GetEffectiveTaxBrackets(2026, tiers, 2);
    // 5000 and 25000 grown two years at 2 %.
    EXPECT_EQ(Bounds(tiers), (QStringList{QStringLiteral("5202@0"), QStringLiteral("26010@10"),
                                          QStringLiteral("top@20")}));
}

TEST_F(DollarModelTest, AssignCopiesIncomesChangesAndTaxSettings)
{
    FModel.SetClientIncome(Money(4100));
    FModel.IncomeLevelChanges().Add(riceAge, ricmPercent, 10, 70);
    FModel.SetStateTaxMethod(stmFlatTax);
    FModel.SetStateTaxPercent(4.5);
    FModel.SetTaxFactorYear(3);
    FModel.FedTaxModelName = QStringLiteral("2024 Joint");
    TRetireIncomeDollarModel copy(&FMgr, {});
    copy.Assign(FModel);
    EXPECT_EQ(copy.ClientIncome(), Money(4100));
    ASSERT_EQ(copy.IncomeLevelChanges().Count(), 1);
    EXPECT_EQ(copy.StateTaxMethod(), stmFlatTax);
    EXPECT_DOUBLE_EQ(copy.StateTaxPercent(), 4.5);
    EXPECT_EQ(copy.TaxFactorYear(), 3);
    EXPECT_EQ(copy.FedTaxModelName, QStringLiteral("2024 Joint"));
}

// A fill of the same periods from the same amounts writes again what the last
// wrote; after any edit the refill has to show it. From 4000 a month, no
// growth before retirement, 2 % each January after it: 4080 in January 2032.
// A couple's needs follow the statuses of the fill they are written into:
// the spouse retiring a year later turns April 2032 to March 2033 from both
// retired (6,000 a month, raised 2 % each January) to first retired (5,000),
// over as many periods, in a table refilled and in a second table the same
// model fills for the first time.
TEST_F(DollarModelTest, ARefillKeepsNoNeedsOfAnotherFillsStatuses)
{
    SetCoupleNeeds();
    TRetireIncomeNeeds second(rmtMonthly, nullptr, &FMgr);
    struct TStep
    {
        const char* Name;
        TDateTime SpouseRetire;
        TRetireIncomeNeeds* Table;
        double April2032;
        double April2033;
    };
    const TStep steps[] = {
        {"the first fill", D(2032, 3, 31), &FTable, 6242.40, 6367.25},
        {"the same fill again", D(2032, 3, 31), &FTable, 6242.40, 6367.25},
        {"the second table, the spouse retiring a year later", D(2033, 3, 31), &second, 5202, 6367.25},
        {"the first table after the edit", D(2033, 3, 31), &FTable, 5202, 6367.25},
        {"and again", D(2033, 3, 31), &FTable, 5202, 6367.25},
        {"the second table, the edit undone", D(2032, 3, 31), &second, 6242.40, 6367.25},
        {"the first table after the undo", D(2032, 3, 31), &FTable, 6242.40, 6367.25},
    };
    int count = 0;
    for (const TStep& step : steps) {
        SCOPED_TRACE(step.Name);
        FMgr.Spouse.FRetireDate = step.SpouseRetire;
        TRetireIncomeNeeds& table = *step.Table;
        table.Clear();
        FModel.UpdateDataAndIncomes(table);
        if (count == 0)
            count = table.Count();
        EXPECT_EQ(table.Count(), count);
        const TRetireIncomeNeed* april2032 = table.ByDate(D(2032, 4, 30));
        const TRetireIncomeNeed* april2033 = table.ByDate(D(2033, 4, 30));
        ASSERT_TRUE(april2032 && april2033);
        EXPECT_EQ(april2032->Need(csClient), Money(step.April2032));
        EXPECT_EQ(april2033->Need(csClient), Money(step.April2033));
    }
}

TEST_F(DollarModelTest, ARefillAfterAnEditShowsTheEdit)
{
    struct TCase
    {
        const char* Edit;
        std::function<void(TRetireIncomeDollarModel&, TFakeNeedsMgr&)> Apply;
        TDateTime Date;
        double Need;
    };
    const TCase cases[] = {
        {"nothing", [](TRetireIncomeDollarModel&, TFakeNeedsMgr&) {}, D(2032, 1, 31), 4080},
        {"the income", [](TRetireIncomeDollarModel& m, TFakeNeedsMgr&) { m.SetClientIncome(Money(5000)); },
         D(2032, 1, 31), 5100},
        // 4000 x 1.03^5 = 4637.10 at retirement, then 2 %.
        {"the growth before retirement", [](TRetireIncomeDollarModel& m, TFakeNeedsMgr&) { m.SetPreRetireCOLA(3); },
         D(2032, 1, 31), 4729.84},
        {"the growth after retirement", [](TRetireIncomeDollarModel& m, TFakeNeedsMgr&) { m.SetRetireCOLA(3); },
         D(2032, 1, 31), 4120},
        // As many periods, each year's Januaries at other places.
        {"both dates three months earlier",
         [](TRetireIncomeDollarModel&, TFakeNeedsMgr& aMgr) {
             aMgr.Client.FRetireDate = D(2031, 3, 31);
             aMgr.Client.FLifeExpectDate = D(2055, 3, 31);
         },
         D(2031, 12, 31), 4000},
        {"a level change",
         [](TRetireIncomeDollarModel& m, TFakeNeedsMgr&) {
             m.IncomeLevelChanges().Add(riceDate, ricmDollar, 100, D(2031, 8, 15));
         },
         D(2031, 8, 31), 4100},
    };
    for (const TCase& c : cases) {
        FMgr.MakeSingle();
        FMgr.Client.FRetireDate = D(2031, 6, 30);
        FModel.IncomeLevelChanges().Clear();
        FModel.SetClientIncome(Money(4000));
        FModel.SetPreRetireCOLA(0);
        FModel.SetRetireCOLA(2);
        FTable.Clear();
        FModel.UpdateDataAndIncomes(FTable);
        EXPECT_EQ(At(D(2032, 1, 31)).Need(csClient), Money(4080)) << c.Edit;
        c.Apply(FModel, FMgr);
        FTable.Clear();
        FModel.UpdateDataAndIncomes(FTable);
        EXPECT_EQ(At(c.Date).Need(csClient), Money(c.Need)) << c.Edit;
    }
}

} // namespace
