#include "GapWindowFixture.h"

#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "gap/input/FedRetireIncomes.h"
#include "gap/input/GapSpecialExpenses.h"
#include "gap/input/RetireBudgetGrid.h"
#include "model/needs/RetireIncomeBudgetModel.h"
#include "model/needs/RetireCustomExpenses.h"
#include "foundation/types/Clock.h"
#include "gap/input/FedSetup.h"
#include "gap/settings/RetireIncomeLevels.h"
#include "model/federal/storage/FedPenDataDM.h"
#include "model/needs/RetireIncomeDollarModel.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "platform/firebird/FBDataSet.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>

namespace {

const char* const AllGroups[] = {"lgTaxNeutralIncomeMethod", "lgCashBalance",   "lgIncomeCalcMethod",
                                 "lgFlatRateWithSpouse",     "lgTieredPercent", "lgAfterTaxIncome",
                                 "lgBudget"};

QStringList ShownGroups(const TframeFedRetireIncomes& aPage)
{
    QStringList shown;
    for (const char* g : AllGroups)
        if (aPage.GroupShown(g))
            shown << QLatin1String(g);
    return shown;
}

void Type(QDoubleSpinBox* aEditor, double aValue)
{
    aEditor->setValue(aValue);
    emit aEditor->editingFinished();
}

} // namespace

class RetireIncomePageTest : public GapWindowTest
{
protected:
    TframeFedRetireIncomes& Page(TfrmGapAnalysis& aWindow)
    {
        auto* page = dynamic_cast<TframeFedRetireIncomes*>(aWindow.PageOf(QStringLiteral("TframeFedRetireIncomes")));
        EXPECT_NE(page, nullptr);
        return *page;
    }
    void UseTeacher()
    {
        Client = AddClient("Lane", "Kim");
        StoreSingleTeacher(DB(), Client);
        dmMaster().LoadFile(Client);
        dmMaster().UpdatePensionPlanList();
    }
    // Writes stored values into the client's pension row, as an earlier session left them.
    void StorePension(std::initializer_list<std::pair<const char*, TFBValue>> aValues)
    {
        TdmFedPenData data(DB(), true);
        data.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        TFBDataSet& row = data.Pension();
        row.Edit();
        for (const auto& [field, value] : aValues)
            row.FieldByName(QLatin1String(field)).SetValue(value);
        row.Post();
        data.SaveClient();
    }
    static const TRetireValuesTimePeriod& Month(TRetireCalcs& aCalcs, int aYear, int aMonth)
    {
        TRetireValuesMonthlyMonies& months = aCalcs.RetireValues().MonthlyValues();
        for (int i = 0; i < months.Count(); ++i)
            if (months[i].Year() == aYear && months[i].Month() == aMonth)
                return months[i];
        ADD_FAILURE() << "no row for " << aYear << "-" << aMonth;
        return months[0];
    }
    static TRetireIncomeModels& Models(TfrmGapAnalysis& aWindow)
    {
        return aWindow.RetireCalcs().RetireValues().IncomeModels();
    }
};

// The teacher needs 5,000 a month after a flat 10 % tax (the projection
// tests' hand-worked household): the 403(b) of 60,000 pays 1,955.56 a month
// until it runs out in August 2029 (1,542.52 short), then 1,630.40 is short a
// month; 8,064.12 short in all.
TEST_F(RetireIncomePageTest, TheTeachersStoredNeedGivesTheHandWorkedShortfallAndAnEditSurvivesSaveAndReopen)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    EXPECT_TRUE(page.MethodButton(ritnmDollar)->isChecked());
    EXPECT_EQ(page.MonthlyField(0), QStringLiteral("NEEDDOLLARCLIENT"));
    EXPECT_EQ(page.MonthlyEditor(0)->value(), 5000);
    EXPECT_EQ(Models(w).IncomeMethod(), ritnmDollar);
    EXPECT_EQ(Models(w).DollarModel().ClientIncome(), Currency(5000));
    EXPECT_EQ(Month(w.RetireCalcs(), 2027, 1).TotalNeed(), Currency(5000));
    EXPECT_EQ(Month(w.RetireCalcs(), 2029, 8).Shortfall(), Currency(1542.52));
    EXPECT_EQ(Month(w.RetireCalcs(), 2029, 9).Shortfall(), Currency(1630.40));
    EXPECT_EQ(w.RetireCalcs().RetireValues().Totals().Shortfall(), Currency(8064.12));

    Type(page.MonthlyEditor(0), 6000);
    EXPECT_TRUE(w.GetDataChanged());
    EXPECT_EQ(Models(w).DollarModel().ClientIncome(), Currency(6000));
    EXPECT_EQ(Month(w.RetireCalcs(), 2027, 1).TotalNeed(), Currency(6000));
    EXPECT_GT(w.RetireCalcs().RetireValues().Totals().Shortfall(), Currency(8064.12));
    SaveThroughMainWindow();

    TfrmGapAnalysis& again = Open();
    EXPECT_EQ(Page(again).MonthlyEditor(0)->value(), 6000);
    EXPECT_EQ(Models(again).DollarModel().ClientIncome(), Currency(6000));
    EXPECT_EQ(Month(again.RetireCalcs(), 2027, 1).TotalNeed(), Currency(6000));
}

TEST_F(RetireIncomePageTest, ATaxWiseCoupleSeesTheAfterTaxPhasesWhateverMethodIsStored)
{
    StorePension({{"TaxNeutralIncomeNeedsMethod_ID", TFBValue::FromInteger(ritnmBudget)},
                  {"NEEDDOLLARFIRST", TFBValue::FromDouble(1234)}});
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    ASSERT_EQ(w.RetireCalcs().Settings().TaxMethod(), rtmTaxWise);
    page.UpdateControls();
    // The stored budget method hides the cash balance, tax-wise or not.
    EXPECT_EQ(ShownGroups(page), QStringList{"lgAfterTaxIncome"}) << ShownGroups(page).join(",").toStdString();
    EXPECT_EQ(page.Group("lgAfterTaxIncome")->title(), QStringLiteral(" Retirement After-Tax Monthly Income "));
    EXPECT_EQ(page.MonthlyField(1), QStringLiteral("NeedAfterTaxFirst"));
    EXPECT_EQ(page.MonthlyEditor(1)->value(), 7000) << "the after-tax column, not today's dollars";
    EXPECT_TRUE(page.MonthlyEditor(0)->isHidden());
    EXPECT_FALSE(page.MonthlyEditor(2)->isHidden());
    TRetireIncomeDollarModel& dollar = Models(w).DollarModel();
    EXPECT_EQ(Models(w).IncomeMethod(), ritnmDollar);
    EXPECT_EQ(dollar.FirstRetireIncome(), Currency(7000));
    EXPECT_EQ(dollar.SurvivorIncome(), Currency(7000));
    // Switching the analysis away from tax-wise rebinds the editors once.
    w.SetupPage()->IncomeModelButton(rtmNone)->click();
    w.SetupPage()->AssignCalcValues();
    page.UpdateControls();
    EXPECT_EQ(ShownGroups(page), QStringList{"lgTaxNeutralIncomeMethod"} << "lgBudget");
    page.MethodButton(ritnmDollar)->click();
    EXPECT_EQ(page.MonthlyField(1), QStringLiteral("NEEDDOLLARFIRST"));
    EXPECT_EQ(page.Group("lgAfterTaxIncome")->title(), QStringLiteral(" Retirement Monthly Income "));
    EXPECT_EQ(page.MonthlyEditor(1)->value(), 1234);
    EXPECT_EQ(Models(w).DollarModel().FirstRetireIncome(), Currency(1234));
    w.CancelDataChanges();
}

// Which sections a single and a married client see for each method, not tax-wise.
TEST_F(RetireIncomePageTest, EachMethodShowsItsSections)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    struct
    {
        TRetireIncomeTaxNeutralMethod Method;
        TRetirePercentIncomeMethod Variant;
        QStringList Shown;
    } cases[] = {
        {ritnmPercent, rpimPercent, {"lgTaxNeutralIncomeMethod", "lgCashBalance", "lgIncomeCalcMethod"}},
        {ritnmPercent, rpimModel, {"lgTaxNeutralIncomeMethod", "lgCashBalance", "lgIncomeCalcMethod"}},
        {ritnmPercent, rpimCustom,
         {"lgTaxNeutralIncomeMethod", "lgCashBalance", "lgIncomeCalcMethod", "lgTieredPercent"}},
        {ritnmDollar, rpimPercent, {"lgTaxNeutralIncomeMethod", "lgCashBalance", "lgAfterTaxIncome"}},
        {ritnmBudget, rpimPercent, {"lgTaxNeutralIncomeMethod", "lgBudget"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Method) * 10 + int(c.Variant));
        page.MethodButton(c.Method)->click();
        page.PercentMethodButton(c.Variant)->click();
        EXPECT_EQ(ShownGroups(page), c.Shown) << ShownGroups(page).join(",").toStdString();
        EXPECT_EQ(Models(w).StoredIncomeMethod(), c.Method);
    }
    page.MethodButton(ritnmPercent)->click();
    page.PercentMethodButton(rpimPercent)->click();
    EXPECT_FALSE(page.ClientNeedEditor()->isHidden()) << "a single client's own percent";
    // The custom model got its First Retirement tier.
    ASSERT_EQ(page.TierModel().rowCount(), 1);
    EXPECT_EQ(page.TierModel().Value(0, QStringLiteral("RETIREEVENT_ID")).toInt(), int(rieFirstRetire));
    w.CancelDataChanges();
}

TEST_F(RetireIncomePageTest, StoredChoicesOutsideTheirListsLoadAsThePercentMethod)
{
    UseTeacher();
    StorePension({{"TaxNeutralIncomeNeedsMethod_ID", TFBValue::FromInteger(3)},
                  {"RetireIncomeMethod_ID", TFBValue::FromInteger(rpimModel)}});
    RetireIncomeLevels().Clear();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    EXPECT_EQ(page.GetIncomeNeedsMethod(), ritnmPercent);
    EXPECT_EQ(page.GetPercentIncomeMethod(), rpimPercent) << "no model to choose";
    EXPECT_FALSE(page.PercentMethodButton(rpimModel)->isEnabled());
    TRetirencomeLevels::AddDefaultModel(RetireIncomeLevels().IncomeModels());
}

// The percent need in each variant, and the data check's texts.
TEST_F(RetireIncomePageTest, ThePercentModelTakesWhatTheVariantShowsAndTheChecksNameTheFaults)
{
    UseTeacher();
    StorePension({{"TaxNeutralIncomeNeedsMethod_ID", TFBValue::FromInteger(ritnmPercent)},
                  {"CLIENT_NEED", TFBValue::FromDouble(9)}});
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    TRetireIncomePercentModel& need = Models(w).PercentModel();
    EXPECT_EQ(need.PercentMethod(), rpimPercent);
    EXPECT_EQ(need.FirstRetired(), 9);
    page.UpdateControls();
    ASSERT_EQ(page.ErrorMsgs().Count(), 1);
    EXPECT_EQ(page.ErrorMsgs().Items(0).Text, QStringLiteral("Retirement income percent out of normal data range. (10% to 500%)"));
    EXPECT_FALSE(page.ErrorMsgs().HasErrors());

    page.PercentMethodButton(rpimModel)->click();
    EXPECT_EQ(page.ErrorMsgs().Count(), 0) << "the single percent is not in force";
    EXPECT_EQ(need.PercentMethod(), rpimModel);
    ASSERT_EQ(need.Model().Events().Count(), 3) << "the default model";
    EXPECT_EQ(need.Model().Events()[1].Age, 70);
    EXPECT_EQ(need.Model().Events()[1].Percent, 80);
    page.ModelCombo()->setCurrentIndex(-1);
    page.UpdateControls();
    ASSERT_TRUE(page.ErrorMsgs().HasErrors());
    EXPECT_EQ(page.ErrorMsgs().Items(0).Text, QStringLiteral("Retirement income model is not valid."));

    page.PercentMethodButton(rpimCustom)->click();
    TNeedRowsModel& tiers = page.TierModel();
    ASSERT_EQ(tiers.rowCount(), 1);
    const int age = tiers.AppendRow();
    tiers.setData(tiers.index(age, tiers.ColumnOf("RETIREEVENT_ID")), int(rieClientAge), Qt::EditRole);
    tiers.setData(tiers.index(age, tiers.ColumnOf("CLIENTAGE")), 75.0, Qt::EditRole);
    tiers.setData(tiers.index(age, tiers.ColumnOf("INCOMEPERCENT")), 60.0, Qt::EditRole);
    // The age shows only for a Client's Age tier, the years only for the "years after" ones.
    EXPECT_EQ(tiers.index(age, tiers.ColumnOf("CLIENTAGE")).data().toString(), QLocale().toString(75.0, 'f', 2));
    EXPECT_EQ(tiers.index(age, tiers.ColumnOf("YEARSAFTERRETIRE")).data().toString(), QStringLiteral("N/A"));
    EXPECT_EQ(tiers.index(0, tiers.ColumnOf("CLIENTAGE")).data().toString(), QStringLiteral("N/A"));
    ASSERT_EQ(need.Model().Events().Count(), 2);
    EXPECT_EQ(need.Model().Events()[1].EventType, rieClientAge);
    EXPECT_EQ(need.Model().Events()[1].Age, 75);
    EXPECT_EQ(need.Model().Events()[1].Percent, 60);
    EXPECT_EQ(need.Model().Events()[0].Years, 5) << "a hidden number still reaches the model";
    EXPECT_FALSE(page.ErrorMsgs().HasErrors());
    // A tier list that loses its first retirement gets one back.
    tiers.setData(tiers.index(0, tiers.ColumnOf("RETIREEVENT_ID")), int(rieBothRetired), Qt::EditRole);
    ASSERT_EQ(tiers.rowCount(), 3);
    EXPECT_EQ(tiers.Value(2, QStringLiteral("RETIREEVENT_ID")).toInt(), int(rieFirstRetire));
    EXPECT_FALSE(page.ErrorMsgs().HasErrors());
    EXPECT_EQ(need.Model().Events().Count(), 3);
    w.CancelDataChanges();
}

TEST_F(RetireIncomePageTest, OnceOnlyTierEventsAreOfferedOnlyOnTheirOwnRowAndCopyModelLeavesTheModelsRows)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    page.MethodButton(ritnmPercent)->click();
    page.PercentMethodButton(rpimCustom)->click();
    TNeedRowsModel& tiers = page.TierModel();
    tiers.AppendRow();
    tiers.AppendRow();
    tiers.setData(tiers.index(1, 0), int(rieYearsAfterFirstRetire), Qt::EditRole);
    tiers.setData(tiers.index(2, 0), int(rieBothRetired), Qt::EditRole);
    auto offered = [&](int aRow) {
        QList<int> events;
        for (const auto& c : tiers.RowChoices(aRow, 0))
            events << c.first;
        return events;
    };
    EXPECT_EQ(offered(0), (QList<int>{rieFirstRetire, rieYearsAfterFirstRetire, rieYearsAfterBothRetired, rieClientAge,
                                      rieFirstDeceased}));
    EXPECT_EQ(offered(1), (QList<int>{rieYearsAfterFirstRetire, rieYearsAfterBothRetired, rieClientAge, rieFirstDeceased}));
    EXPECT_EQ(offered(2), (QList<int>{rieYearsAfterFirstRetire, rieBothRetired, rieYearsAfterBothRetired, rieClientAge,
                                      rieFirstDeceased}));

    page.CopyModel(1);
    ASSERT_EQ(tiers.rowCount(), 3);
    EXPECT_EQ(tiers.Value(0, QStringLiteral("INCOMEPERCENT")).toDouble(), 90);
    EXPECT_EQ(tiers.Value(2, QStringLiteral("CLIENTAGE")).toDouble(), 80);
    EXPECT_EQ(Models(w).PercentModel().Model().Events().Count(), 3);
    w.CancelDataChanges();
}

TEST_F(RetireIncomePageTest, ChangeRowsReachTheDollarModelByTheirMethod)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    TNeedRowsModel& changes = page.ChangeModel();
    auto set = [&](int aRow, const char* aField, const QVariant& aValue) {
        changes.setData(changes.index(aRow, changes.ColumnOf(QLatin1String(aField))), aValue, Qt::EditRole);
    };
    // A dollar row with a percent filled in, a percent row with a dollar amount, a row of 0.
    const int dollar = changes.AppendRow();
    set(dollar, "CHANGE_METHOD_ID", int(ricmDollar));
    set(dollar, "CHANGE_DOLLAR", -500.0);
    const int percent = changes.AppendRow();
    set(percent, "CHANGE_DOLLAR", 700.0);
    set(percent, "EVENT_ID", int(riceYearsAfterRetire));
    set(percent, "EVENTVALUE", 2.0);
    const int zero = changes.AppendRow();
    set(zero, "CHANGE_PERCENT", 0.0);
    EXPECT_EQ(changes.index(dollar, changes.ColumnOf("CHANGE_PERCENT")).data().toString(), QStringLiteral("N/A"));
    EXPECT_EQ(changes.index(percent, changes.ColumnOf("CHANGE_DOLLAR")).data().toString(), QStringLiteral("N/A"));

    const TRetireIncomeLevelChanges& list = Models(w).DollarModel().IncomeLevelChanges();
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list[0].ChangeMethod, ricmDollar);
    EXPECT_EQ(list[0].ChangeValue, -500);
    EXPECT_EQ(list[1].ChangeMethod, ricmPercent);
    EXPECT_EQ(list[1].ChangeValue, -10);
    EXPECT_EQ(list[1].EventType, riceYearsAfterRetire);
    EXPECT_EQ(list[1].EventValue, 2);

    // Deleting every row still invalidates the need (it had changes before).
    for (int r = changes.rowCount() - 1; r >= 0; --r)
        changes.DeleteRow(r);
    Models(w).DollarModel().ClearDirty();
    page.AssignCalcValues();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_FALSE(Models(w).DollarModel().Dirty()) << "an empty list that stays empty";
    w.CancelDataChanges();
}

// --- the settings object of the income models

TEST(RetireIncomeLevels, AnEmptyTextGivesTheDefaultModelAndABadEventIsDropped)
{
    TMemIniFile empty;
    TRetirencomeLevels levels;
    levels.LoadSettings(empty);
    ASSERT_EQ(levels.IncomeModels().Count(), 1);
    const TPercentIncomeModel& m = levels.IncomeModels()[0];
    EXPECT_EQ(m.ID, 1);
    EXPECT_EQ(m.Name, QStringLiteral("Retire at 90%; Age 70, 80%; Age 80+, 70%"));
    ASSERT_EQ(m.Events().Count(), 3);
    EXPECT_EQ(m.Events()[0].EventType, rieFirstRetire);
    EXPECT_EQ(m.Events()[0].Percent, 90);
    EXPECT_EQ(m.Events()[2].EventType, rieClientAge);
    EXPECT_EQ(m.Events()[2].Age, 80);
    EXPECT_EQ(m.Events()[2].Percent, 70);

    TMemIniFile text;
    text.WriteInteger(QStringLiteral("IncomeModels"), QStringLiteral("Count"), 1);
    text.WriteInteger(QStringLiteral("IncomeModel1"), QStringLiteral("ID"), 4);
    text.WriteString(QStringLiteral("IncomeModel1"), QStringLiteral("Name"), QStringLiteral("Mine"));
    text.WriteInteger(QStringLiteral("IncomeModel1"), QStringLiteral("Count"), 3);
    for (int k = 1; k <= 3; ++k)
        text.WriteFloat(QStringLiteral("IncomeModel1"), QStringLiteral("Percent%1").arg(k), 10.0 * k);
    text.WriteInteger(QStringLiteral("IncomeModel1"), QStringLiteral("Event1"), rieFirstRetire);
    text.WriteInteger(QStringLiteral("IncomeModel1"), QStringLiteral("Event2"), 9);
    text.WriteInteger(QStringLiteral("IncomeModel1"), QStringLiteral("Event3"), rieFirstDeceased);
    levels.LoadSettings(text);
    ASSERT_EQ(levels.IncomeModels().Count(), 1);
    const TPercentIncomeModel& mine = levels.IncomeModels()[0];
    ASSERT_EQ(mine.Events().Count(), 2);
    EXPECT_EQ(mine.Events()[1].EventType, rieFirstDeceased);
    EXPECT_EQ(mine.Events()[1].Percent, 30);

    TMemIniFile saved;
    levels.SaveSettings(saved);
    TRetirencomeLevels back;
    back.LoadSettings(saved);
    ASSERT_EQ(back.IncomeModels().Count(), 1);
    EXPECT_EQ(back.IncomeModels()[0].Name, QStringLiteral("Mine"));
    EXPECT_EQ(back.IncomeModels()[0].ID, 4);
    EXPECT_EQ(back.IncomeModels()[0].Events().Count(), 2);
}

TEST_F(RetireIncomePageTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    w.resize(1500, 950);
    w.show();
    TframeFedRetireIncomes& page = Page(w);
    auto* tabs = w.findChild<QTabWidget*>(QStringLiteral("pgCtrl"));
    ASSERT_NE(tabs, nullptr);
    tabs->setCurrentWidget(&page);
    QApplication::processEvents();
    TNeedRowsModel& changes = page.ChangeModel();
    changes.AppendRow();
    const int dated = changes.AppendRow();
    changes.setData(changes.index(dated, changes.ColumnOf("EVENT_ID")), int(riceDate), Qt::EditRole);
    changes.setData(changes.index(dated, changes.ColumnOf("EVENTVALUE")), double(SampleDate(2032, 1, 1)), Qt::EditRole);
    changes.setData(changes.index(dated, changes.ColumnOf("CHANGE_METHOD_ID")), int(ricmDollar), Qt::EditRole);
    changes.setData(changes.index(dated, changes.ColumnOf("CHANGE_DOLLAR")), -400.0, Qt::EditRole);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Dollar.png")));
    page.MethodButton(ritnmPercent)->click();
    page.PercentMethodButton(rpimCustom)->click();
    page.CopyModel(1);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Custom.png")));
    page.PercentMethodButton(rpimModel)->click();
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Model.png")));
    page.SpecialExpenseEditor().AddItem();
    page.SpecialExpenseEditor().AddItem(sekMedicare);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Medicare.png")));
    page.SpecialExpenseEditor().SetActiveIndex(0);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Expense.png")));
    page.MethodButton(ritnmBudget)->click();
    TRetireBudgetGrid& budget = page.Budget();
    budget.setData(budget.index(budget.RowOfID(1), TRetireBudgetGrid::bcEssential), 3000.0, Qt::EditRole);
    budget.setData(budget.index(budget.RowOfID(21), TRetireBudgetGrid::bcEssential), 1000.0, Qt::EditRole);
    budget.setData(budget.index(budget.RowOfID(41), TRetireBudgetGrid::bcDiscretionary), 500.0, Qt::EditRole);
    QApplication::processEvents();
    EXPECT_TRUE(w.grab().save(dir + QStringLiteral("/RetireIncome-Budget.png")));
    w.CancelDataChanges();
}

// --- the special expenses

class SpecialExpensesTest : public RetireIncomePageTest
{
protected:
    // Rows of RetireDistInfo as an earlier session left them.
    void StoreExpense(const QString& aName, double aValue, double aEndAge = 85)
    {
        TdmFedPenData data(DB(), true);
        data.LoadClient(Client, TFedPenPerson{}, TFedPenPerson{});
        TFBDataSet& ds = data.RetireDistInfo();
        ds.Append();
        ds.FieldByName(QStringLiteral("RetireDistName")).SetAsString(aName);
        ds.FieldByName(QStringLiteral("DistType_ID")).SetAsInteger(sefMonthly);
        ds.FieldByName(QStringLiteral("EventType_ID")).SetAsInteger(resmAge);
        ds.FieldByName(QStringLiteral("StartAge")).SetAsFloat(75);
        ds.FieldByName(QStringLiteral("EndMethod_ID")).SetAsInteger(seemAge);
        ds.FieldByName(QStringLiteral("EndAge")).SetAsFloat(aEndAge);
        ds.FieldByName(QStringLiteral("DistValue")).SetAsFloat(aValue);
        ds.FieldByName(QStringLiteral("IS_ACTIVE")).SetAsString(QStringLiteral("T"));
        ds.Post();
        data.SaveClient();
    }
    int StoredRows() { return Rows("RetireDistInfo", "Client_ID = :id").size(); }
    static TRetireCustomExpenses& Custom(TfrmGapAnalysis& aWindow)
    {
        return Models(aWindow).ActiveModel()->CustomExpenses();
    }
};

TEST_F(SpecialExpensesTest, StoredNamesAreMadeUniqueWithinTheStoredLength)
{
    UseTeacher();
    StoreExpense(QStringLiteral("LTCI"), 300);
    StoreExpense(QStringLiteral("LTCI"), 200);
    StoreExpense(QStringLiteral("Twenty characters!!"), 100);
    StoreExpense(QStringLiteral("Twenty characters!!"), 100);
    TfrmGapAnalysis& w = Open();
    const TSpecialExpenseItems& items = Page(w).SpecialExpenseEditor().Items();
    ASSERT_EQ(items.Count(), 4);
    EXPECT_EQ(items[0].Name, QStringLiteral("LTCI"));
    EXPECT_EQ(items[1].Name, QStringLiteral("LTCI #1"));
    EXPECT_EQ(items[2].Name, QStringLiteral("Twenty characters!!"));
    EXPECT_EQ(items[3].Name, QStringLiteral("Twenty characters #1"));
    TGapSpecialExpensesEditor& editor = Page(w).SpecialExpenseEditor();
    EXPECT_EQ(editor.AddItem().Name, QStringLiteral("Special Expense #1"));
    EXPECT_EQ(editor.AddItem(sekMedicare).Name, QStringLiteral("Medicare"));
    EXPECT_EQ(editor.AddItem(sekMedicare).Name, QStringLiteral("Medicare #1"));
    w.CancelDataChanges();
}

TEST_F(SpecialExpensesTest, ExpensesReachTheNeedAtOnceButTheRowsOnlyThroughTheSave)
{
    UseTeacher();
    StoreExpense(QStringLiteral("Car"), 400);
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    ASSERT_EQ(Custom(w).Count(), 1);
    // 5,000 plus the car's 400 from age 75 (the teacher is 75 in December 2037: after the horizon).
    EXPECT_EQ(Month(w.RetireCalcs(), 2027, 1).TotalNeed(), Currency(5000));

    TGapSpecialExpensesEditor& editor = page.SpecialExpenseEditor();
    TSpecialExpenseItem& added = editor.AddItem();
    added.StartMethod = resmRetirement;
    added.EndMethod = seemmMonths;
    added.EndMonths = 1000; // out of range: reported, stored as entered
    added.Value = Currency(250);
    editor.OnDataChanged();
    EXPECT_LT(added.ID(), 0);
    ASSERT_EQ(Custom(w).Count(), 2);
    EXPECT_EQ(StoredRows(), 1) << "a recalculation writes no rows";
    bool reported = false;
    for (int i = 0; i < page.ErrorMsgs().Count(); ++i)
        reported = reported || page.ErrorMsgs().Items(i).Text.contains(QStringLiteral("# of Months (1000)"));
    EXPECT_TRUE(reported);

    editor.SetActiveIndex(0);
    editor.DeleteActiveItem();
    EXPECT_EQ(StoredRows(), 1) << "a deletion reaches the table with the save only";
    SaveThroughMainWindow();
    const QStringList rows = Rows("RetireDistInfo", "Client_ID = :id");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows[0].contains(QStringLiteral("Special Expense #1")));
    EXPECT_GT(added.ID(), 0) << "the saved item carries its row's id";

    TfrmGapAnalysis& again = Open();
    const TSpecialExpenseItems& items = Page(again).SpecialExpenseEditor().Items();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0].Name, QStringLiteral("Special Expense #1"));
    EXPECT_EQ(items[0].EndMonths, 1000);
    EXPECT_EQ(items[0].Value, Currency(250));
    EXPECT_EQ(items[0].StartMethod, resmRetirement);
    // 5,000 plus 250 from retirement.
    EXPECT_EQ(Month(again.RetireCalcs(), 2027, 1).TotalNeed(), Currency(5250));
}

TEST_F(SpecialExpensesTest, TheBudgetMethodCarriesNoSpecialExpense)
{
    UseTeacher();
    StoreExpense(QStringLiteral("Car"), 400, 30);
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    EXPECT_TRUE(page.GroupShown("lgSpecialExpense"));
    EXPECT_TRUE(page.ErrorMsgs().HasErrors());
    page.MethodButton(ritnmBudget)->click();
    EXPECT_FALSE(page.GroupShown("lgSpecialExpense"));
    EXPECT_EQ(Custom(w).Count(), 0);
    EXPECT_EQ(page.ErrorMsgs().Count(), 0);
    w.CancelDataChanges();
}

// The stored Medicare settings are a memo: a second save compares them as text.
TEST_F(SpecialExpensesTest, AMedicareExpenseIsSavedAgainWithItsSettings)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TGapSpecialExpensesEditor& editor = Page(w).SpecialExpenseEditor();
    editor.AddItem(sekMedicare);
    editor.OnDataChanged();
    SaveThroughMainWindow();
    TSpecialExpenseItem& stored = Page(w).SpecialExpenseEditor().Items()[0];
    stored.SetPartCPremium(csClient, Currency(45));
    editor.OnDataChanged();
    EXPECT_NO_THROW(SaveThroughMainWindow());
    TfrmGapAnalysis& again = Open();
    const TSpecialExpenseItems& items = Page(again).SpecialExpenseEditor().Items();
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(items[0].Kind, sekMedicare);
    EXPECT_EQ(items[0].PartCPremium(csClient), Currency(45));
    again.CancelDataChanges();
}

// A client with 60,000 and a spouse with 40,000, both with 3 % raises: next
// year's household income is 61,800 + 41,200.
TEST_F(SpecialExpensesTest, TheHouseholdIncomeCarriesBothPaysForwardWithTheirRaises)
{
    TfrmGapAnalysis& w = Open();
    TRetireCalcs& calcs = w.RetireCalcs();
    ASSERT_TRUE(calcs.HasSpouse());
    for (auto [cs, pay] : {std::pair{csClient, 60000}, std::pair{csSpouse, 40000}}) {
        calcs.Persons(cs).SetPayPerYear(1);
        calcs.Persons(cs).SetPayrollIncome(Currency(pay));
        calcs.Persons(cs).SetRaises(3);
    }
    const int year = DateTime::YearOf(Clock::Today());
    EXPECT_EQ(Page(w).GetAnnualIncome(year), Currency(100000));
    EXPECT_EQ(Page(w).GetAnnualIncome(year + 1), Currency(103000));
    EXPECT_EQ(Page(w).GetAnnualIncome(year + 2), Currency(106090));
    w.CancelDataChanges();
}

// A raise of one decimal carries a pay to exact half cents, which go to the
// even cent: each of the two pays of 50,000.60 grows 2.5 % to 51,250.615,
// 50,008.00 grows twice to 52,539.66 (52,539.655) and 50,150.00 at 3 % to
// 53,204.14 (53,204.135).
TEST_F(SpecialExpensesTest, TheHouseholdIncomeOfAnExactHalfCentGoesToTheEvenCent)
{
    TfrmGapAnalysis& w = Open();
    TRetireCalcs& calcs = w.RetireCalcs();
    ASSERT_TRUE(calcs.HasSpouse());
    const struct
    {
        double Pay, Raise;
        int Years;
        double Household;
    } cases[] = {
        {50000.60, 2.5, 1, 102501.24},
        {50008.00, 2.5, 2, 105079.32},
        {50150.00, 3, 2, 106408.28},
    };
    const int year = DateTime::YearOf(Clock::Today());
    for (const auto& c : cases) {
        for (TClientSpouse cs : {csClient, csSpouse}) {
            calcs.Persons(cs).SetPayPerYear(1);
            calcs.Persons(cs).SetPayrollIncome(Currency(c.Pay));
            calcs.Persons(cs).SetRaises(c.Raise);
        }
        EXPECT_EQ(Page(w).GetAnnualIncome(year + c.Years), Currency(c.Household)) << c.Pay;
    }
    w.CancelDataChanges();
}

// The teacher's need as a budget of 3,000 rent, 1,000 groceries and 500 of
// discretionary clothing a month, paid monthly in today's money: 4,500 a
// month from the first month of retirement, and the 403(b) runs short sooner.
TEST_F(RetireIncomePageTest, TheBudgetGridGivesTheBudgetNeedAndSurvivesSaveAndReopen)
{
    UseTeacher();
    TfrmGapAnalysis& w = Open();
    TframeFedRetireIncomes& page = Page(w);
    const Currency dollarShort = w.RetireCalcs().RetireValues().Totals().Shortfall();
    page.MethodButton(ritnmBudget)->click();
    QApplication::processEvents();
    EXPECT_TRUE(page.GroupShown("lgBudget"));
    EXPECT_FALSE(page.GroupShown("lgAfterTaxIncome"));
    TRetireBudgetGrid& budget = page.Budget();
    ASSERT_EQ(page.BudgetGrid()->model()->rowCount(), 49);
    auto type = [&budget](int aID, int aColumn, double aValue) {
        ASSERT_TRUE(budget.setData(budget.index(budget.RowOfID(aID), aColumn), aValue, Qt::EditRole));
    };
    type(1, TRetireBudgetGrid::bcEssential, 3000);
    type(21, TRetireBudgetGrid::bcEssential, 1000);
    type(41, TRetireBudgetGrid::bcDiscretionary, 500);
    EXPECT_TRUE(w.GetDataChanged());
    page.AssignCalcValues();
    w.RetireCalcs().Calculate();
    EXPECT_EQ(Models(w).IncomeMethod(), ritnmBudget);
    EXPECT_EQ(Models(w).BudgetMethod().Items().Count(), 3);
    EXPECT_EQ(Month(w.RetireCalcs(), 2027, 1).TotalNeed(), Currency(4500));
    EXPECT_NE(w.RetireCalcs().RetireValues().Totals().Shortfall(), dollarShort);
    SaveThroughMainWindow();

    TfrmGapAnalysis& again = Open();
    TframeFedRetireIncomes& reopened = Page(again);
    EXPECT_TRUE(reopened.MethodButton(ritnmBudget)->isChecked());
    const TRetireBudgetGrid& back = reopened.Budget();
    EXPECT_EQ(back.Row(back.RowOfID(1)).Amounts[rbpEssential], 3000.0);
    EXPECT_EQ(back.Row(back.RowOfID(41)).Amounts[rbpDiscretionary], 500.0);
    EXPECT_EQ(Month(again.RetireCalcs(), 2027, 1).TotalNeed(), Currency(4500));
    // An untouched reopen and save leaves the stored budget as it was.
    const QStringList before = Rows("PensionInfo", "Client_ID = :id");
    SaveThroughMainWindow();
    EXPECT_EQ(Rows("PensionInfo", "Client_ID = :id"), before);
}
