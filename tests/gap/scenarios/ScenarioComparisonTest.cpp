// The scenario comparison report's data over the sample couple: rows in
// report order under their headers, one column per scenario, column groups
// of five, the contribution shown in each scenario's own method, and the
// calculated results of each scenario equal to a direct recalculation.

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <gtest/gtest.h>

#include <deque>

namespace {

QString Money0(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {aValue.ToDouble()});
}

class ScenarioComparisonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        H = MakePrivateCouple();
        Applier = std::make_unique<TGapScenarioApplier>(*H->Calcs);
        Applier->ReadCurrent(Current);
        Cfg = std::make_unique<TGapScenarioConfig>(*H->Calcs);
        Module = std::make_unique<TdmFedPrintScenarios>(*H->Calcs, *Cfg);
        Module->OnAssignScenario = [this](const QString& aName) {
            Assigned << aName;
            for (int i = 0; i < List.Count(); ++i)
                if (List.Items(i)->Name == aName)
                    Applier->Apply(*List.Items(i));
        };
        List.Add(&Current);
    }
    TScenarioDataItems& Named(const QString& aName)
    {
        Store.emplace_back(aName, &Current);
        List.Add(&Store.back());
        return Store.back();
    }
    const TGapScenarioItem* Row(const QString& aCaption) const
    {
        for (int r = 0; r < Module->RowCount(); ++r)
            if (Module->Rows().Items(r)->Caption() == aCaption)
                return Module->Rows().Items(r);
        return nullptr;
    }
    int IndexOfRow(const QString& aCaption) const
    {
        for (int r = 0; r < Module->RowCount(); ++r)
            if (Module->Rows().Items(r)->Caption() == aCaption)
                return r;
        return -1;
    }
    QVariant Field(const char* aPipe, int aRecord, const char* aField) const
    {
        return Module->FieldValue(QLatin1String(aPipe), aRecord, QLatin1String(aField));
    }

    std::unique_ptr<TSampleHousehold> H;
    std::unique_ptr<TGapScenarioApplier> Applier;
    std::unique_ptr<TGapScenarioConfig> Cfg;
    std::unique_ptr<TdmFedPrintScenarios> Module;
    TScenarioDataItems Current{QStringLiteral("Current Scenario")};
    std::deque<TScenarioDataItems> Store;
    TGapRetireScenarios List;
    QStringList Assigned;
};

TEST_F(ScenarioComparisonTest, WithoutTheApplyEventNothingIsPrepared)
{
    Module->OnAssignScenario = nullptr;
    Named(QStringLiteral("A")).Add(rsdtInflationRetire, 4.0);
    try {
        Module->PreparePrint(List);
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Unable to prepare scenarios for print: OnAssignScenario not assigned.");
    }
}

TEST_F(ScenarioComparisonTest, NamedScenariosWithoutChangesGiveNoRecords)
{
    Module->PreparePrint(List);
    Named(QStringLiteral("Empty"));
    Module->PreparePrint(List);
    for (const char* p : {"plGapScenarioHeaders", "plGapScenarioGroups", "plGapScenarioRows", "plGapScenarioRowValues"})
        EXPECT_EQ(Module->RecordCount(QLatin1String(p)), 0) << p;
    EXPECT_TRUE(Assigned.isEmpty());
}

TEST_F(ScenarioComparisonTest, TwoScenariosListRowsInReportOrderWithDashesWhereNothingChanged)
{
    const int age = H->Calcs->Client().RetireAgeInt();
    TScenarioDataItems& later = Named(QStringLiteral("Retire Later"));
    later.Add(rsdtClientRetireAge, age + 2);
    later.Add(rsdtInflationBeforeReitre, 3.25);
    later.Add(rsdtAdjIncome, -20.0);
    Module->PreparePrint(List);

    EXPECT_TRUE(Module->PageHeader().startsWith("The data below shows the changes between the two retirement scenarios."));
    EXPECT_TRUE(Module->PageHeader().contains("the other column shows the data that was changed"));
    // Inflation comes before the client's rows, the income adjustment between them.
    const int inflation = IndexOfRow(QStringLiteral("Pre-Retirement"));
    const int adj = IndexOfRow(QStringLiteral("Adjustment to Income"));
    const int retire = IndexOfRow(QStringLiteral("Retirement Age"));
    ASSERT_GE(inflation, 0);
    EXPECT_LT(inflation, adj);
    EXPECT_LT(adj, retire);
    EXPECT_EQ(IndexOfRow(QStringLiteral("During Retirement")), -1) << "an unchanged row is not listed";

    const TGapScenarioItem* r = Module->Rows().Items(retire);
    EXPECT_EQ(r->Header(1), H->Calcs->Client().FirstName());
    EXPECT_EQ(r->Values, QStringList({QString::number(age), QString::number(age + 2)}));
    EXPECT_EQ(Module->Rows().Items(inflation)->Values.at(1), "3.25%");
    EXPECT_EQ(Module->Rows().Items(inflation)->Header(1), "Projected Inflation");
    // The adjustment is a whole-percent offset.
    EXPECT_EQ(Module->Rows().Items(adj)->Values.at(1), "-20%");

    EXPECT_EQ(Module->RecordCount("plGapScenarioGroups"), 1);
    EXPECT_EQ(Module->RecordCount("plGapScenarioHeaders"), 2);
    EXPECT_EQ(Field("plGapScenarioHeaders", 1, "Caption"), "Retire Later");
    EXPECT_EQ(Field("plGapScenarioRows", retire, "SectionHeader"), "Scenario Data");
    EXPECT_EQ(Field("plGapScenarioRows", retire, "HasHeader2"), false);
    EXPECT_EQ(Field("plGapScenarioRows", Module->RowCount() - 1, "SectionHeader"), "Calculations");
    EXPECT_TRUE(Field("plGapScenarioRows", 0, "NoSuchField").isNull());
    EXPECT_TRUE(Field("plGapScenarioRows", Module->RowCount(), "Caption").isNull());
}

TEST_F(ScenarioComparisonTest, EachScenariosResultsEqualADirectRecalculation)
{
    const int age = H->Calcs->Client().RetireAgeInt();
    Named(QStringLiteral("Retire Later")).Add(rsdtClientRetireAge, age + 2);
    const Currency lumpBefore = H->Calcs->RetireValues().GetLumpSumSavingsNeeded(rtsmNoTaxes, false, 0);
    Module->PreparePrint(List);
    EXPECT_EQ(Assigned, QStringList({"Current Scenario", "Retire Later"}));

    auto direct = MakePrivateCouple();
    direct->Calcs->Client().SetRetireAgeInt(age + 2);
    TRetireSavingValues& v = direct->Calcs->RetireValues();
    const TGapScenarioItem* lump = Row(QStringLiteral("Additional Lump Sum Today"));
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(lump->Values.at(0), Money0(lumpBefore));
    EXPECT_EQ(lump->Values.at(1), Money0(v.GetLumpSumSavingsNeeded(rtsmNoTaxes, false, 0)));
    const TGapScenarioItem* balance = Row(QStringLiteral("Balance at Life Expectancy"));
    ASSERT_NE(balance, nullptr);
    EXPECT_EQ(balance->Values.at(1), Money0(v.BalanceAtEnd()));
    ASSERT_NE(Row(QStringLiteral(" Monthly Savings")), nullptr);
    ASSERT_NE(Row(QStringLiteral("First Shortfall Date")), nullptr);
}

TEST_F(ScenarioComparisonTest, CalculationRowsFollowTheirSwitches)
{
    TPensionConfig& pc = Config().Get<TPensionConfig>();
    bool* switches[] = {&pc.ScenarioCalcAddMonthlySavings, &pc.ScenarioCalcAddLumpSumToday, &pc.ScenarioCalcAddLumpSumRetire,
                        &pc.ScenarioCalcFirstShortfallDate, &pc.ScenarioCalcCashAvailableAtLifeExpect};
    for (bool* s : switches)
        *s = false;
    Named(QStringLiteral("A")).Add(rsdtInflationRetire, 4.0);
    Module->PreparePrint(List);
    for (bool* s : switches)
        *s = true;
    EXPECT_EQ(Module->RowCount(), 1);
    EXPECT_FALSE(Module->Rows().Items(0)->Info.IsCalcRow);
    EXPECT_TRUE(Assigned.isEmpty()) << "no scenario is applied without calculation rows";
}

TEST_F(ScenarioComparisonTest, SixScenariosPrintInColumnGroupsOfFiveAndOne)
{
    for (int k = 1; k <= 5; ++k)
        Named(QStringLiteral("S%1").arg(k)).Add(rsdtInflationRetire, 2.0 + k);
    Module->PreparePrint(List);
    EXPECT_TRUE(Module->PageHeader().contains("between the six retirement scenarios"));
    EXPECT_TRUE(Module->PageHeader().contains("the other columns show"));
    const int rows = Module->RowCount();
    ASSERT_GT(rows, 1);
    EXPECT_EQ(Module->GroupCount(), 2);
    EXPECT_EQ(Module->RecordCount("plGapScenarioRows"), rows * 2);
    EXPECT_EQ(Module->RecordCount("plGapScenarioRowValues"), rows * 6);
    EXPECT_EQ(Field("plGapScenarioHeaders", 5, "GroupID"), 1);
    EXPECT_EQ(Field("plGapScenarioRows", rows, "GroupID"), 1);
    EXPECT_EQ(Field("plGapScenarioRows", rows, "ColumnCount"), 1);
    EXPECT_EQ(Field("plGapScenarioRows", 0, "ColumnCount"), 5);
    // Values group by group: the first group's five columns of every row, then the sixth column.
    EXPECT_EQ(Field("plGapScenarioRowValues", 4, "Value").toString(), "6%");
    EXPECT_EQ(Field("plGapScenarioRowValues", 4, "RecID"), 0);
    EXPECT_EQ(Field("plGapScenarioRowValues", 5, "RecID"), 1);
    EXPECT_EQ(Field("plGapScenarioRowValues", rows * 5, "RecID"), rows);
    EXPECT_EQ(Field("plGapScenarioRowValues", rows * 5, "Value").toString(), "7%");
    EXPECT_EQ(Field("plGapScenarioRowValues", rows * 6 - 1, "RecID"), rows * 2 - 1);
}

TEST_F(ScenarioComparisonTest, AContributionSwitchedToDollarsShowsOneRowInEachScenariosMethod)
{
    TSavingsAct* ira = H->ClientIRA;
    const int id = ira->ActID();
    ira->SetDepType(radmPercentOfPay);
    ira->SetDepPercent(6);
    Applier->ReadCurrent(Current);
    Current.Add(rsdtSavingsContribMethod, id, int(radmPercentOfPay));
    TScenarioDataItems& dollars = Named(QStringLiteral("Dollars"));
    dollars.Add(rsdtSavingsContribMethod, id, int(radmDollar));
    dollars.Add(rsdtSavingsContribDollar, id, 450.0);
    TScenarioDataItems& more = Named(QStringLiteral("More Percent"));
    more.Add(rsdtSavingsContribPercent, id, 8.0);
    Module->PreparePrint(List);

    int contributions = 0;
    for (int r = 0; r < Module->RowCount(); ++r)
        if (Module->Rows().Items(r)->Caption() == "Contribution") {
            ++contributions;
            EXPECT_EQ(Module->Rows().Items(r)->ScenarioType(), rsdtSavingsContribDollar);
        }
    EXPECT_EQ(contributions, 1) << "the percent row is not shown";
    const TGapScenarioItem* c = Row(QStringLiteral("Contribution"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Header(1), "Retirement Investment");
    EXPECT_EQ(c->Header(2), ira->ActName(true));
    EXPECT_EQ(c->Values, QStringList({"6%", "$450", "8%"}));
    const TGapScenarioItem* method = Row(QStringLiteral("Contrib. Method"));
    ASSERT_NE(method, nullptr);
    EXPECT_EQ(method->Values, QStringList({"Percent of Pay", "Dollars per Deposit", "--"}));
}

// The tax factor prints as its percent, not as its place in the table; a
// special expense not saved yet (its id below 0) still has its row, by name.
TEST_F(ScenarioComparisonTest, TheTaxFactorPrintsItsPercentAndAnUnsavedSpecialExpenseItsRow)
{
    H->Calcs->Settings().SetTaxMethod(rtmTaxWise);
    TRetireNeedBase* need = H->Calcs->RetireValues().IncomeModels().ActiveModel();
    ASSERT_NE(need, nullptr);
    for (const auto& [id, name] : {std::pair{-1, "Nursing Home"}, std::pair{41, "World trip"}}) {
        TRetireCustomExpense& e = need->CustomExpenses().Add(rceNormal, id);
        e.SetName(QLatin1String(name));
        e.SetActive(true);
    }
    Applier->ReadCurrent(Current);
    TScenarioDataItems& s = Named(QStringLiteral("Higher Taxes"));
    s.Add(radtTaxFactorRate, static_cast<int>(rtfr130));
    s.Add(radtSpecialExpenseActive, -1, false);
    s.Add(radtSpecialExpenseActive, 41, false);
    Module->PreparePrint(List);

    const TGapScenarioItem* factor = Row(QStringLiteral("Tax Factor Rate"));
    ASSERT_NE(factor, nullptr);
    EXPECT_EQ(factor->Header(2), QStringLiteral("Tax Factor Rate"));
    EXPECT_EQ(factor->Values, QStringList({QStringLiteral("100%"), QStringLiteral("130%")}));
    EXPECT_EQ(Row(QStringLiteral("Start Year")), nullptr) << "unchanged";

    QStringList expenses;
    for (int r = 0; r < Module->RowCount(); ++r) {
        const TGapScenarioItem* row = Module->Rows().Items(r);
        if (row->ScenarioType() == radtSpecialExpenseActive)
            expenses << row->Header(2) + QLatin1Char('|') + row->Caption() + QLatin1Char('|') + row->Values.join(QLatin1Char('|'));
    }
    EXPECT_EQ(expenses, QStringList({QStringLiteral("Nursing Home|Active|Yes|No"), QStringLiteral("World trip|Active|Yes|No")}));
}

TEST_F(ScenarioComparisonTest, SpouseItemsPrintNoRowForASingleClient)
{
    H = MakeSingleTeacher();
    Applier = std::make_unique<TGapScenarioApplier>(*H->Calcs);
    Applier->ReadCurrent(Current);
    Cfg = std::make_unique<TGapScenarioConfig>(*H->Calcs);
    Module = std::make_unique<TdmFedPrintScenarios>(*H->Calcs, *Cfg);
    Module->OnAssignScenario = [](const QString&) {};
    TScenarioDataItems& s = Named(QStringLiteral("Stored with a spouse"));
    s.Add(rsdtSpouseRetireAge, 60);
    s.Add(rsdtInflationRetire, 4.0);
    Module->PreparePrint(List);
    for (int r = 0; r < Module->RowCount(); ++r)
        EXPECT_FALSE(IsSpouseScenarioDataType(Module->Rows().Items(r)->ScenarioType()));
    EXPECT_NE(Row(QStringLiteral("During Retirement")), nullptr);
}

} // namespace
