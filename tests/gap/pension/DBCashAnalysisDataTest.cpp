// The cash-balance analysis of the teacher's plan with a cash election of
// 25 %: the pension of 3,600 a month becomes 2,700, so 900 a month is lost
// (more once the 2 % COLA of each September after a year retired applies to
// the larger benefit); the 250,000 the election pays is projected at each
// rate by the day. Worked by hand where the figures allow it; the analysis is
// as before afterwards.

#include "CashElectionFixture.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "gap/pension/DBCashBalanceMath.h"
#include "gap/pension/DBPlanCashAnalysisDM.h"
#include "platform/report/ReportGenerator.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class DBCashAnalysisDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakeSingleTeacher();
        Calcs = H->Calcs.get();
        Act = InstallCashElection(Calcs->Client(), 25);
        ASSERT_NE(Act, nullptr);
        Saved = Calcs->RetireValues().SavingsNeededPreTax();
        Module = std::make_unique<TdmDBCashAnalysis>(*Calcs, &Setup);
    }
    // The analysis of the cash election for the client.
    void Analyse(const QString& aPrompt = CashElectionName) { Module->UpdateCalcs(csClient, aPrompt); }
    QVariant Field(const char* aPipeline, int aRecord, const char* aField) const
    {
        const TJITPipeline* p = Module->Pipeline(QLatin1String(aPipeline));
        return p ? p->Value(aRecord, QLatin1String(aField)) : QVariant(QStringLiteral("<no pipeline>"));
    }

    std::unique_ptr<TSampleHousehold> H;
    TRetireCalcs* Calcs = nullptr;
    TCashElectionDBAccount* Act = nullptr;
    Currency Saved;
    TDBAnalysisSetup Setup;
    std::unique_ptr<TdmDBCashAnalysis> Module;
};

} // namespace

TEST_F(DBCashAnalysisDataTest, TheElectionCostsAQuarterOfThePension)
{
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    const TDBPlanAnalysisIncomes& m = Module->Monthly();
    // 20 years of months after the retirement month.
    ASSERT_EQ(m.Count(), 241);
    EXPECT_EQ(m.Items(0).Days(), 0);
    EXPECT_EQ(m.Items(1).Date(), SampleDate(2027, 1, 31));
    EXPECT_EQ(m.Items(1).Days(), 31);
    EXPECT_EQ(m.Items(2).Days(), 28);
    EXPECT_EQ(m.Items(1).Age(), 64);
    EXPECT_EQ(m.Items(1).OrigIncome(), Currency(3600));
    EXPECT_EQ(m.Items(1).NewIncome(), Currency(2700));
    EXPECT_EQ(m.Items(1).DiffIncome(), Currency(900));
    EXPECT_EQ(Module->ReportTitle(), QStringLiteral("Cash Distribution Analysis"));

    // Money in whole units of the program's money format.
    struct
    {
        const char* Name;
        QString Value;
    } const values[] = {
        {"PrimaryOriginalMonthly", WholeMoney(3600.0)}, {"PrimaryOriginalAnnual", WholeMoney(43200.0)},
        {"PrimaryNewMonthly", WholeMoney(2700.0)},      {"PrimaryNewAnnual", WholeMoney(32400.0)},
        {"ActiveReductionMonthly", WholeMoney(900.0)},  {"ActiveReductionAnnual", WholeMoney(10800.0)},
        {"PromptOrigValue", QStringLiteral("0")},       {"AccountBalance", WholeMoney(250000.0)},
        {"RatesOfReturn", QStringLiteral("4%, 6%, or 8%")}, {"RORYears", QStringLiteral("20")},
    };
    for (const auto& v : values)
        EXPECT_EQ(Module->Variable(QLatin1String(v.Name)), v.Value) << v.Name;
    EXPECT_TRUE(WholeMoney(3600.0).endsWith(QLatin1String("3,600")));

    // Twelve months of 2027 lose 10,800; the year's average is 900.
    ASSERT_GE(Module->Annual().Count(), 2);
    EXPECT_EQ(Module->Annual().Items(1).Year(), 2027);
    EXPECT_EQ(Module->Annual().Items(1).DiffIncome(), Currency(10800));
    EXPECT_EQ(Module->AvgMonthly().Items(1).DiffIncome(), Currency(900));
    // The default rows are the monthly averages.
    EXPECT_EQ(&Module->GridData(), &Module->AvgMonthly());

    // The analysis, the election and the person's life expectancy are as before.
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);
    EXPECT_EQ(Act->Custom().Prompts.GetByName(CashElectionName)->Value().toDouble(), 25.0);
    EXPECT_EQ(Calcs->Client().RetireLifeExpectAgeData(), 67.0);
    EXPECT_EQ(Act->PrimaryOption()->MonthlyValue(), Currency(2700));
}

TEST_F(DBCashAnalysisDataTest, BalancesAtEachRateWorkedByHand)
{
    // Custom rates 0, 2 and 4 %.
    Setup.UseCustomRORs = true;
    Setup.InitROR = 0;
    Setup.RORInc = 2;
    Setup.RORCount = 3;
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    ASSERT_EQ(Module->Rates(), (std::vector<double>{0, 2, 4}));
    const TDBPlanAnalysisIncomes& m = Module->Monthly();
    // At 0 %: twelve withdrawals of 900 in 2027, none of them grown.
    EXPECT_EQ(m.Items(0).BalanceWithDist(0), Currency(250000));
    EXPECT_EQ(m.Items(12).BalanceWithDist(0), Currency(239200));
    EXPECT_EQ(m.Items(12).BalanceNoDist(0), Currency(250000));
    // At 4 %: 365 days of 2027 grow the untouched 250,000 to 260,000 (to the cents that monthly rounding moves).
    EXPECT_NEAR(m.Items(12).BalanceNoDist(2).ToDouble(), 260000, 0.10);
    // January at 4 %: 31 days of growth, then the 900 withdrawn.
    const double january = std::round(250000 * std::pow(1.04, 31.0 / 365) * 100) / 100 - 900;
    EXPECT_NEAR(m.Items(1).BalanceWithDist(2).ToDouble(), january, 0.005);
    // More than 250,000 is lost over 20 years with the COLAs, so the break-even rate is above 0 and under 2 %.
    ASSERT_TRUE(Module->RORCalculated());
    EXPECT_GT(Module->CalcedROR(), 0);
    EXPECT_LT(Module->CalcedROR(), 2);
    EXPECT_EQ(m.Items(240).BalanceWithDist(0), Currency());
    EXPECT_GT(m.Items(240).BalanceWithDist(1), Currency());
    EXPECT_EQ(Module->Variable(QStringLiteral("CalcedROR")), TrimmedPercent(Module->CalcedROR(), 2));
}

TEST_F(DBCashAnalysisDataTest, AnExhaustedBalanceStaysEmptyAndNoRateReplacesTheIncome)
{
    Act->Cash = Currency(30000);
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    const TDBPlanAnalysisIncomes& m = Module->Monthly();
    // At 4 % the 30,000 pays about 33 months of 900.
    int empty = -1;
    for (int p = 1; p < m.Count(); ++p) {
        ASSERT_GE(m.Items(p).BalanceWithDist(0), Currency()) << p;
        if (empty < 0 && m.Items(p).BalanceWithDist(0) == Currency())
            empty = p;
        if (empty > 0) {
            EXPECT_EQ(m.Items(p).BalanceWithDist(0), Currency()) << p;
        }
    }
    EXPECT_GT(empty, 30);
    EXPECT_LT(empty, 36);
    // Over 40 % a year would pay the 10,800 or so a year lost.
    ASSERT_TRUE(Module->RORCalculated());
    EXPECT_GT(Module->CalcedROR(), 40);
    EXPECT_LT(Module->CalcedROR(), 50);

    // Printed, an exhausted balance's cell is empty; the untouched one is not.
    Setup.RowData = pagdMonthly;
    Module->PreparePrint();
    ASSERT_EQ(Module->ValuesPerRow(), 6);
    EXPECT_TRUE(Field("plDBCashAnalysisGridValues", 6 * 60 + 0, "Value").isNull());
    EXPECT_FALSE(Field("plDBCashAnalysisGridValues", 6 * 60 + 1, "Value").isNull());
    EXPECT_EQ(Field("plDBCashAnalysisGridValues", 6 * 60 + 1, "RowID").toInt(), 60);

    // 5,000 doubled in a year still pays less than the 900 lost each month: no rate does it.
    Act->Cash = Currency(5000);
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    EXPECT_FALSE(Module->RORCalculated());
    EXPECT_EQ(Module->Variable(QStringLiteral("CalcedROR")), QStringLiteral("N/A"));
    EXPECT_EQ(Module->Variable(QStringLiteral("RORYears")), QStringLiteral("N/A"));
}

TEST_F(DBCashAnalysisDataTest, NotesAreFilledAndNumberedInRuns)
{
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    const TDBCashAnalysisNotes& notes = Module->Notes();
    ASSERT_EQ(notes.Count(), 6);
    struct
    {
        TDBCashAssumKind Kind;
        int Number;
        QString Text;
    } const expected[] = {
        {cakBullet, 0,
         QStringLiteral("Taking 25 percent in cash lowers the Unmodified Service Retirement from %1 to %2 a month.")
             .arg(WholeMoney(3600.0), WholeMoney(2700.0))},
        {cakNumbered, 1, QStringLiteral("The cash account pays %1.").arg(WholeMoney(250000.0))},
        {cakNumbered, 2, QStringLiteral("It is invested at 4%, 6%, or 8%.")},
        {cakNumbered, 3, QStringLiteral("The income lost is %1 a year.").arg(WholeMoney(10800.0))},
        {cakNote, 0, QString()},
        {cakNumbered, 1, QStringLiteral("Numbering starts again.")},
    };
    for (int i = 0; i < notes.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes.Items(i).Kind(), expected[i].Kind);
        EXPECT_EQ(notes.Items(i).Number(), expected[i].Number);
        if (!expected[i].Text.isEmpty()) {
            EXPECT_EQ(notes.Items(i).Note(), expected[i].Text);
        }
    }
    EXPECT_TRUE(notes.Items(4).Note().endsWith(QLatin1String(" the cash replaces the income for 20 years.")))
        << notes.Items(4).Note().toStdString();
    ASSERT_EQ(Module->Footnotes().Count(), 1);
    EXPECT_EQ(Module->Footnotes().Items(0).Note(), QStringLiteral("Balances grow by the day."));
}

TEST_F(DBCashAnalysisDataTest, EveryVisibleOptionWithAndWithoutTheWithdrawal)
{
    std::vector<Currency> before;
    for (int v = 0; v < Act->Options().VisibleCount(); ++v)
        before.push_back(Act->Options().VisibleOptions(v)->MonthlyValue());
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    const TDBSurvivorBenefitComparison& c = Module->OptionCompare();
    ASSERT_EQ(c.Count(), Act->Options().VisibleCount());
    ASSERT_GE(c.Count(), 2);
    EXPECT_EQ(c.Items(0).NoWithMonthly(), Currency(3600));
    EXPECT_EQ(c.Items(0).WithMonthly(), Currency(2700));
    EXPECT_EQ(c.Items(0).NoWithAnnual(), Currency(43200));
    EXPECT_EQ(c.Items(0).WithAnnual(), Currency(32400));
    for (int i = 0; i < c.Count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.Items(i).Name(), Act->Options().VisibleOptions(i)->Name());
        // The options without the election are the plan's options before the election was made.
        EXPECT_NEAR(c.Items(i).NoWithMonthly().ToDouble() * 0.75, c.Items(i).WithMonthly().ToDouble(), 0.02);
        EXPECT_LT(c.Items(i).WithMonthly(), before[static_cast<std::size_t>(i)] + Currency(0.01));
    }
}

TEST_F(DBCashAnalysisDataTest, TheReasonsThereIsNoAnalysis)
{
    Analyse(QStringLiteral("NoSuchPrompt"));
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("Unable to located definition for analysis (Searching for \"NoSuchPrompt\")"));
    EXPECT_FALSE(Module->AllowReport());

    // A definition the account holds no value for.
    TCustomPromptDef& orphan = Act->Plan()->Custom->PromptDefs.Add();
    orphan.Name = QStringLiteral("Orphan");
    orphan.AnalysisActive = true;
    Analyse(QStringLiteral("Orphan"));
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("Unable to located prompt for analysis (Searching for \"Orphan\")"));

    Act->Custom().Prompts.GetByName(CashElectionName)->AssignDefaultValue();
    Analyse();
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("The value for \"Cash Distribution Percent\" must be different than the "
                                                 "default value (0) to generate an analysis"));

    // An election that leaves the benefit as it was, with the primary option and with a survivor option elected.
    Act->Custom().Prompts.GetByName(CashNoEffectName)->SetValue(10.0);
    Analyse(CashNoEffectName);
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("The monthly distribution for primary option (\"Unmodified Service "
                                                 "Retirement\") did not change. Unable to generate an analysis."));
    const QString survivor = Act->Options().VisibleOptions(1)->Name();
    Act->SetActiveOptionIdx(Act->Options().GetIndexByName(survivor, true));
    ASSERT_GE(Act->ActiveOptionIdx(), 1);
    Analyse(CashNoEffectName);
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("The monthly distribution for selected survivor benefit option (\"%1\") "
                                                 "did not change. Unable to generate an analysis.")
                                      .arg(survivor));
    EXPECT_EQ(Module->Variable(QStringLiteral("PrimaryName")), QString());
    Module->PreparePrint();
    EXPECT_FALSE(Module->AllowReport());
    EXPECT_EQ(Module->Pipeline(QStringLiteral("plDBCashAnalysisGridRows"))->RecordCount(), 0);

    // A plan without analysis prompts.
    auto plain = MakeSingleTeacher();
    TdmDBCashAnalysis other(*plain->Calcs, &Setup);
    other.UpdateCalcs(csClient, CashElectionName);
    EXPECT_EQ(other.ErrorMsg(), QStringLiteral("No analysis is available for \"%1\". [156]")
                                    .arg(plain->TeacherDB->Plan()->PlanName));
    // No spouse at all.
    other.UpdateCalcs(csSpouse, CashElectionName);
    EXPECT_TRUE(other.HasError());
}

TEST_F(DBCashAnalysisDataTest, PrintedCellsFollowTheVisibleColumns)
{
    Analyse();
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    struct
    {
        TDBPlanAnalysisColumnVisible Columns;
        int Cells;
        const char* Header2;
        const char* Positions1;
        const char* Positions2;
        double TotalWidth;
    } const cases[] = {
        {pacvAll, 6, "Replace Income|No Distributions|Replace Income|No Distributions|Replace Income|No Distributions",
         "0,1.8,3.6", "0,0.9,1.8,2.7,3.6,4.5", 5.4},
        {pacvWithDist, 3, "Replace Income|Replace Income|Replace Income", "0,1.6,3.2", "0,1.6,3.2", 4.8},
        {pacvNoDist, 3, "No Distributions|No Distributions|No Distributions", "0,1.6,3.2", "0,1.6,3.2", 4.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Header2);
        Setup.ColumnsVisible = c.Columns;
        Module->PreparePrint();
        EXPECT_TRUE(Module->AllowReport());
        EXPECT_EQ(Module->ValuesPerRow(), c.Cells);
        EXPECT_EQ(Module->GridHeaders2().join(QLatin1Char('|')), QLatin1String(c.Header2));
        EXPECT_EQ(Module->GridHeaders1(),
                  (QStringList{QStringLiteral("Balance Earning 4%"), QStringLiteral("Balance Earning 6%"),
                               QStringLiteral("Balance Earning 8%")}));
        EXPECT_EQ(Field("plDBCashAnalysisConfig", 0, "GridHeader1ColumnWidths").toString(), QLatin1String(c.Positions1));
        EXPECT_EQ(Field("plDBCashAnalysisConfig", 0, "GridColumnWidths").toString(), QLatin1String(c.Positions2));
        EXPECT_DOUBLE_EQ(Field("plDBCashAnalysisConfig", 0, "ColumnsTotalWidth").toDouble(), c.TotalWidth);
        const int rows = Module->GridData().Count();
        EXPECT_EQ(Module->Pipeline(QStringLiteral("plDBCashAnalysisGridRows"))->RecordCount(), rows);
        EXPECT_EQ(Module->Pipeline(QStringLiteral("plDBCashAnalysisGridValues"))->RecordCount(), rows * c.Cells);
        // Row 1's first cell: the with-distribution balance unless only the untouched ones show.
        const Currency first = c.Columns == pacvNoDist ? Module->GridData().Items(1).BalanceNoDist(0)
                                                       : Module->GridData().Items(1).BalanceWithDist(0);
        EXPECT_DOUBLE_EQ(Field("plDBCashAnalysisGridValues", c.Cells, "Value").toDouble(), first.ToDouble());
    }
    // The first row is the starting month: no income lost printed; the last row says so.
    EXPECT_TRUE(Field("plDBCashAnalysisGridRows", 0, "IncomeLoss").isNull());
    EXPECT_DOUBLE_EQ(Field("plDBCashAnalysisGridRows", 1, "IncomeLoss").toDouble(), 900);
    const int last = Module->GridData().Count() - 1;
    EXPECT_TRUE(Field("plDBCashAnalysisGridRows", last, "LastRow").toBool());
    EXPECT_FALSE(Field("plDBCashAnalysisGridRows", 0, "LastRow").toBool());
    EXPECT_EQ(Field("plDBCashAnalysisNotes", 1, "Number").toString(), QStringLiteral("1."));
    EXPECT_EQ(Field("plDBCashAnalysisNotes", 0, "Kind").toInt(), static_cast<int>(cakBullet));
    EXPECT_EQ(Field("plDBCashAnalysisOptions", 0, "WithMonthly").toDouble(), 2700);

    const char* headers[] = {"Average Monthly Income Lost", "Annual Lost Income", "Monthly Income Lost"};
    for (TDBPlanAnalysisRowData r : {pagdAvgMonthly, pagdAnnual, pagdMonthly}) {
        Setup.RowData = r;
        Module->PreparePrint();
        EXPECT_EQ(Field("plDBCashAnalysisConfig", 0, "IncomeLostHeader").toString(), QLatin1String(headers[r]));
    }
    // One rate: one band and its cells.
    Setup.UseCustomRORs = true;
    Setup.InitROR = 5;
    Setup.RORCount = 1;
    Analyse();
    Setup.ColumnsVisible = pacvAll;
    Module->PreparePrint();
    EXPECT_EQ(Module->GridHeaders1(), QStringList{QStringLiteral("Balance Earning 5%")});
    EXPECT_EQ(Module->ValuesPerRow(), 2);
    EXPECT_EQ(Field("plDBCashAnalysisConfig", 0, "ShowSurvivorBenefitGrid").toBool(), true);
}

TEST_F(DBCashAnalysisDataTest, FiftyYearsOfMonths)
{
    Setup.NumYears = 50;
    Analyse();
    // The life expectancy moved past the period makes the projection long enough.
    ASSERT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
    EXPECT_EQ(Module->Monthly().Count(), 50 * 12 + 1);
    EXPECT_EQ(Module->Monthly().Items(600).Date(), SampleDate(2076, 12, 31));
    EXPECT_EQ(Calcs->Client().RetireLifeExpectAgeData(), 67.0);
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);
}

TEST_F(DBCashAnalysisDataTest, AFailingProjectionPutsTheAnalysisBack)
{
    // The projection with the election fails: the reason is shown, and the
    // election, the life expectancy and the figures come back.
    Act->ThrowWhenElected = true;
    Analyse();
    EXPECT_EQ(Module->ErrorMsg(), QStringLiteral("The plan cannot be projected with the election."));
    EXPECT_FALSE(Module->AllowReport());
    Act->ThrowWhenElected = false;
    EXPECT_EQ(Act->Custom().Prompts.GetByName(CashElectionName)->Value().toDouble(), 25.0);
    EXPECT_EQ(Calcs->Client().RetireLifeExpectAgeData(), 67.0);
    Calcs->RetireValues().Invalidate();
    EXPECT_EQ(Calcs->RetireValues().SavingsNeededPreTax(), Saved);
    // And the next analysis works.
    Analyse();
    EXPECT_FALSE(Module->HasError()) << Module->ErrorMsg().toStdString();
}
