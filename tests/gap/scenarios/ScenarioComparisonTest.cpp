// The scenario comparison report's data over the sample couple: rows in
// report order under their headers, one column per scenario, column groups
// of five, the contribution shown in each scenario's own method, and the
// calculated results of each scenario equal to a direct recalculation.

#include "../../TestPrinters.h"

#include "../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/projection/GeneralOverviewData.h"
#include "gap/scenarios/FedPrintScenarios.h"
#include "gap/scenarios/GapScenarioApply.h"
#include "gap/scenarios/GapScenarioConfig.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/needs/RetireCustomExpenses.h"
#include "model/needs/RetireNeedBase.h"
#include "model/tax/retirement/RetireTaxTableModels.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

#include <QRegularExpression>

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
        Use(MakePrivateCouple());
        List.Add(&Current);
    }
    // The comparison over aHousehold, before any scenario is added.
    void Use(std::unique_ptr<TSampleHousehold> aHousehold)
    {
        Module.reset();
        Cfg.reset();
        Applier.reset();
        H = std::move(aHousehold);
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
    // The couple's flat tax: the first lump sum row is in pre-tax money.
    const Currency lumpBefore = H->Calcs->RetireValues().GetLumpSumSavingsNeeded(rtsmPreTaxMoney, false, 0);
    Module->PreparePrint(List);
    EXPECT_EQ(Assigned, QStringList({"Current Scenario", "Retire Later"}));

    auto direct = MakePrivateCouple();
    direct->Calcs->Client().SetRetireAgeInt(age + 2);
    TRetireSavingValues& v = direct->Calcs->RetireValues();
    const TGapScenarioItem* lump = Row(QStringLiteral("Additional Lump Sum Today"));
    ASSERT_NE(lump, nullptr);
    EXPECT_EQ(lump->Values.at(0), Money0(lumpBefore));
    EXPECT_EQ(lump->Values.at(1), Money0(v.GetLumpSumSavingsNeeded(rtsmPreTaxMoney, false, 0)));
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

// The savings rows beside the General Overview, which prints the same
// analysis's additional savings: under a tax method in pre-tax and in
// after-tax money, each under its heading, without one tax-neutral.
struct TSavingsCase
{
    const char* Name;
    std::unique_ptr<TSampleHousehold> (*Make)();
    TRetireTaxMethod TaxMethod;
};

const TSavingsCase kSavingsCases[] = {
    {"no tax method", MakePrivateCouple, rtmNone},
    {"flat tax", MakePrivateCouple, rtmFlatTax},
    {"tax-wise", MakeFederalCouple, rtmTaxWise},
};

// The household of a case, short of money; both retire aYearsLater years later.
std::unique_ptr<TSampleHousehold> SavingsHousehold(const TSavingsCase& aCase, int aYearsLater)
{
    std::unique_ptr<TSampleHousehold> h = aCase.Make();
    h->Calcs->Settings().SetTaxMethod(aCase.TaxMethod);
    SampleDollarNeed(*h->Calcs, 15000);
    if (aYearsLater != 0) {
        h->Calcs->Client().SetRetireAgeInt(h->Calcs->Client().RetireAgeInt() + aYearsLater);
        h->Calcs->Spouse().SetRetireAgeInt(h->Calcs->Spouse().RetireAgeInt() + aYearsLater);
    }
    return h;
}

QString Amount(const QString& aMoney)
{
    return QString(aMoney).remove(QLatin1Char('$'));
}

// By heading ("" without a tax method): the monthly savings starting today
// and the two lump sums as the General Overview prints them for the client.
// Under a tax method the monthly figure is the analysis's own for no bracket:
// the overview's line asks for the savings of the 0 % bracket alone, which
// the tax-wise pass leaves at nothing.
std::map<QString, QStringList> ExpectedSavings(TRetireCalcs& aCalcs)
{
    const TGeneralOverviewValues v =
        BuildGeneralOverview(aCalcs, csClient, 12, [](TClientSpouse) { return QStringLiteral("Pat"); }, nullptr);
    std::map<QString, QStringList> out;
    QString heading;
    int line = 0;
    for (const TGeneralOverviewRow& r : v.Solutions) {
        if (r.Heading) {
            heading = r.Caption;
            line = 0;
            continue;
        }
        if (line == 0 && !heading.isEmpty()) {
            const TRetireTaxSavingsMethod method = heading == "Pre-Tax Savings" ? rtsmPreTaxMoney : rtsmAfterTaxMoney;
            out[heading] << Amount(GapMoneyText(RoundCurrencyToCents(aCalcs.RetireValues().CalcMonthlySavingsNeeded(0, method, 0, -1))));
        } else if (line != 1) { // the delayed start has no row in the comparison
            out[heading] << Amount(r.Value2);
        }
        ++line;
    }
    return out;
}

QStringList CalcRowKeys(const TdmFedPrintScenarios& aModule)
{
    QStringList keys;
    for (int r = 0; r < aModule.RowCount(); ++r) {
        const TGapScenarioItem* row = aModule.Rows().Items(r);
        if (row->Info.IsCalcRow)
            keys << row->Header(1) + QLatin1Char('|') + row->Header(2) + QLatin1Char('|') + row->Caption();
    }
    return keys;
}

TEST_F(ScenarioComparisonTest, SavingsRowsShowTheAnalysisFiguresOfEachScenarioInItsTaxMethod)
{
    for (const TSavingsCase& c : kSavingsCases) {
        SCOPED_TRACE(c.Name);
        Use(SavingsHousehold(c, 0));
        Store.clear();
        List.Clear();
        List.Add(&Current);
        TScenarioDataItems& later = Named(QStringLiteral("Retire Later"));
        later.Add(rsdtClientRetireAge, H->Calcs->Client().RetireAgeInt() + 1);
        later.Add(rsdtSpouseRetireAge, H->Calcs->Spouse().RetireAgeInt() + 1);
        Module->PreparePrint(List);

        const bool taxed = c.TaxMethod != rtmNone;
        const QStringList headings = taxed ? QStringList{"Pre-Tax Savings", "After-Tax Savings"} : QStringList{QString()};
        QStringList keys;
        for (const QString& heading : headings)
            for (const char* caption : {" Monthly Savings", "Additional Lump Sum Today", "Additional Lump at Retirement"})
                keys << QStringLiteral("Additional Savings|") + heading + QLatin1Char('|') + QLatin1String(caption);
        keys << "||First Shortfall Date" << "||Balance at Life Expectancy";
        EXPECT_EQ(CalcRowKeys(*Module), keys);

        for (int m = 0; m < 2; ++m) {
            auto direct = SavingsHousehold(c, m);
            const std::map<QString, QStringList> expected = ExpectedSavings(*direct->Calcs);
            bool someNeeded = false;
            for (const QString& heading : headings) {
                ASSERT_EQ(expected.count(heading), 1u) << heading.toStdString();
                const QStringList& want = expected.at(heading);
                ASSERT_EQ(want.size(), 3);
                QStringList got;
                for (int r = 0; r < Module->RowCount(); ++r) {
                    const TGapScenarioItem* row = Module->Rows().Items(r);
                    if (row->Info.IsCalcRow && row->Header(1) == "Additional Savings" && row->Header(2) == heading)
                        got << Amount(row->Values.value(m));
                }
                EXPECT_EQ(got, want) << "scenario " << m << " " << heading.toStdString();
                someNeeded = someNeeded || want.join(QString()).contains(QRegularExpression(QStringLiteral("[1-9]")));
            }
            EXPECT_TRUE(someNeeded) << "scenario " << m << ": the household needs savings";
        }
    }
}

TEST_F(ScenarioComparisonTest, UnderATaxMethodTheSavingsSwitchesChooseTheRowsOfBothHeadings)
{
    TPensionConfig& pc = Config().Get<TPensionConfig>();
    struct TCase
    {
        bool Monthly, Today, Retire;
        QStringList Captions;
    };
    const TCase cases[] = {
        {false, true, true,
         {"Pre-Tax Savings|Additional Lump Sum Today", "Pre-Tax Savings|Additional Lump at Retirement",
          "After-Tax Savings|Additional Lump Sum Today", "After-Tax Savings|Additional Lump at Retirement"}},
        {true, false, false, {"Pre-Tax Savings| Monthly Savings", "After-Tax Savings| Monthly Savings"}},
        {false, false, false, {}},
    };
    Named(QStringLiteral("A")).Add(rsdtInflationRetire, 4.0);
    ASSERT_EQ(H->Calcs->Settings().TaxMethod(), rtmFlatTax);
    for (const TCase& c : cases) {
        pc.ScenarioCalcAddMonthlySavings = c.Monthly;
        pc.ScenarioCalcAddLumpSumToday = c.Today;
        pc.ScenarioCalcAddLumpSumRetire = c.Retire;
        Module->PreparePrint(List);
        pc.ScenarioCalcAddMonthlySavings = pc.ScenarioCalcAddLumpSumToday = pc.ScenarioCalcAddLumpSumRetire = true;
        QStringList captions;
        for (int r = 0; r < Module->RowCount(); ++r) {
            const TGapScenarioItem* row = Module->Rows().Items(r);
            if (row->Info.IsCalcRow && !row->Header(2).isEmpty())
                captions << row->Header(2) + QLatin1Char('|') + row->Caption();
        }
        EXPECT_EQ(captions, c.Captions);
        const int last = Module->RowCount() - 1;
        EXPECT_EQ(Field("plGapScenarioRows", last, "Caption"), "Balance at Life Expectancy");
        EXPECT_EQ(Field("plGapScenarioRows", last, "HasHeader2"), false);
    }
}

} // namespace
