// The special-expense editor's Medicare item priced part by part, its menu of
// the adviser's default items, and the settings object and page that hold
// those defaults. Premiums are the published 2026 figures
// (../shared/reference/medicare/medicare_part_b.csv and medicare_yearly.csv,
// CMS 2026 fact sheet): Part B standard 202.90, the second tier 284.10
// (single above 109,000 to 137,000, joint above 218,000 to 274,000), Part A
// 565 a month without premium-free coverage.

#include "../../TestPrinters.h"

#include "gap/input/GapSpecialExpenses.h"
#include "gap/settings/GapSpecialExpensesSetup.h"
#include "gap/settings/SpecialExpensesConfig.h"

#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

class SpecialExpensesEditorTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 12, 15)};
    TGapSpecialExpensesEditor Editor{nullptr};
    QList<int> AskedYears;
    void SetUp() override
    {
        Editor.OnGetAnnualIncome = [this](int aYear) {
            AskedYears << aYear;
            return Currency(Income);
        };
    }
    double Income = 0;
};

QStringList Names(const TSpecialExpenseItems& aItems)
{
    QStringList n;
    for (int i = 0; i < aItems.Count(); ++i)
        n << aItems[i].Name;
    return n;
}

} // namespace

TEST_F(SpecialExpensesEditorTest, AMedicareItemIsPricedPartByPartAtTheCurrentTable)
{
    ASSERT_EQ(Editor.MedicareCosts().TableYear, 2026);
    TSpecialExpenseItem& item = Editor.AddItem(sekMedicare);
    EXPECT_EQ(item.Name, QStringLiteral("Medicare"));
    EXPECT_TRUE(Editor.MedicareShown());
    struct TCase
    {
        const char* Name;
        bool Spouse;
        double Income;
        int Level;
        bool ClientQualified;
        std::array<double, 5> Amounts; // A, B, C, D, total
    };
    // Part C 50 and 40, Part D 30 and 20 a month for client and spouse.
    const TCase cases[] = {
        {"single, standard income", false, 100000, MedicarePartBFromIncome, true, {0, 202.90, 50, 30, 282.90}},
        {"single, second tier", false, 120000, MedicarePartBFromIncome, true, {0, 284.10, 50, 30, 364.10}},
        {"couple, joint second tier, client without 40 quarters", true, 250000, MedicarePartBFromIncome, false,
         {565, 568.20, 90, 50, 1273.20}},
        {"couple, tier chosen", true, 0, 0, true, {0, 405.80, 90, 50, 545.80}},
    };
    for (const TCase& c : cases) {
        Editor.SetHasSpouse(c.Spouse);
        Income = c.Income;
        AskedYears.clear();
        item.PartBIncome = c.Level;
        item.SetPartA40Quarters(csClient, c.ClientQualified ? mpaQualified : mpaNonQualified);
        item.SetPartA40Quarters(csSpouse, mpaQualified);
        item.SetPartCPremium(csClient, Currency(50));
        item.SetPartCPremium(csSpouse, Currency(40));
        item.SetPartDPremium(csClient, Currency(30));
        item.SetPartDPremium(csSpouse, Currency(20));
        const std::array<Currency, 5> a = Editor.MedicareAmounts(item);
        for (std::size_t p = 0; p < a.size(); ++p)
            EXPECT_EQ(a[p], Currency(c.Amounts[p])) << c.Name << " part " << p;
        // The premium of 2026 follows the income of 2024.
        if (c.Level == MedicarePartBFromIncome) {
            EXPECT_EQ(AskedYears, QList<int>{2024}) << c.Name;
        }
    }
}

TEST_F(SpecialExpensesEditorTest, TheMedicareEditorsShowTheItemAndWriteItBack)
{
    Editor.SetHasSpouse(true);
    Income = 100000;
    TSpecialExpenseItem& item = Editor.AddItem(sekMedicare);
    Editor.LoadActiveItem();
    // The spouse's inputs and the tier inflation show for a couple with an automatic level.
    EXPECT_FALSE(Editor.PartAQualified(csSpouse)->isHidden());
    EXPECT_FALSE(Editor.PartBTierInflation()->isHidden());
    EXPECT_EQ(Editor.MedicareAmountText(1), QStringLiteral("$406"));
    ASSERT_EQ(Editor.PartBIncomeLevel()->count(), 7);
    EXPECT_EQ(Editor.PartBIncomeLevel()->itemText(0), QStringLiteral("Automatic"));

    int changes = 0;
    Editor.OnDataChanged = [&changes] { ++changes; };
    Editor.PartAQualified(csClient)->click();
    EXPECT_EQ(item.PartA40Quarters(csClient), mpaNonQualified);
    Editor.PartCPremium(csSpouse)->setValue(75);
    emit Editor.PartCPremium(csSpouse)->editingFinished();
    EXPECT_EQ(item.PartCPremium(csSpouse), Currency(75));
    Editor.PartBIncomeLevel()->setCurrentIndex(3);
    emit Editor.PartBIncomeLevel()->activated(3);
    EXPECT_EQ(item.PartBIncome, 2);
    EXPECT_TRUE(Editor.PartBTierInflation()->isHidden());
    EXPECT_EQ(changes, 3);

    Editor.SetHasSpouse(false);
    EXPECT_TRUE(Editor.PartAQualified(csSpouse)->isHidden());
    EXPECT_TRUE(Editor.PartDPremium(csSpouse)->isHidden());
}

TEST_F(SpecialExpensesEditorTest, DefaultItemsAreCopiedUnderUniqueNamesWithFreshIds)
{
    TSpecialExpenseItems defaults;
    defaults.AddDefaultItems();
    Editor.DefaultItems = [&defaults] { return &defaults; };
    int changes = 0;
    Editor.OnDataChanged = [&changes] { ++changes; };
    const int ltci = defaults.IndexOfName(QStringLiteral("LTCI"));
    ASSERT_GE(ltci, 0);
    Editor.AddDefaultItem(ltci);
    Editor.AddDefaultItem(ltci);
    EXPECT_EQ(Names(Editor.Items()), (QStringList{"LTCI", "LTCI #1"}));
    EXPECT_NE(Editor.Items()[0].ID(), Editor.Items()[1].ID());
    EXPECT_LT(Editor.Items()[1].ID(), 0);
    EXPECT_EQ(Editor.Items()[1].Value, Currency(250));
    EXPECT_EQ(changes, 2);
    Editor.AddAllDefaultItems();
    EXPECT_EQ(Names(Editor.Items()),
              (QStringList{"LTCI", "LTCI #1", "Nursing Home", "LTCI #2", "Nursing Home-90 days"}));
    EXPECT_EQ(Editor.ActiveItemName(), QStringLiteral("Nursing Home-90 days"));

    // The menu offers Medicare only while the list has none.
    QMenu* menu = Editor.ConfigMenu();
    auto action = [menu](const char* aName) { return menu->findChild<QAction*>(QLatin1String(aName)); };
    emit menu->aboutToShow();
    EXPECT_TRUE(action("miAddMedicare")->isVisible());
    EXPECT_TRUE(action("miAddAllDefaults")->isEnabled());
    EXPECT_FALSE(action("miEditDefaults")->isEnabled());
    Editor.AddItem(sekMedicare);
    emit menu->aboutToShow();
    EXPECT_FALSE(action("miAddMedicare")->isVisible());
    defaults.Clear();
    emit menu->aboutToShow();
    EXPECT_FALSE(action("miAddAllDefaults")->isEnabled());
}

// A name typed over the chosen item: an empty one or another item's (any
// case) is refused with its message and the old name comes back; any other
// name is taken by the item and its line and reported as a change.
TEST_F(SpecialExpensesEditorTest, ARenameIsRefusedWhenEmptyOrTakenAndTheOldNameComesBack)
{
    Editor.AddItem().Name = QStringLiteral("LTCI");
    Editor.AddItem();
    Editor.Load();
    QStringList titles, texts;
    Editor.OnError = [&](const QString& aTitle, const QString& aText) {
        titles << aTitle;
        texts << aText;
    };
    int changes = 0;
    Editor.OnDataChanged = [&] { ++changes; };
    const struct
    {
        const char* Typed;
        const char* Kept;
        const char* Title;
        const char* Text;
    } cases[] = {
        {"", "Special Expense #1", "Enter Special Expense Name", "Data must be entered for the Special Expense name."},
        {"   ", "Special Expense #1", "Enter Special Expense Name", "Data must be entered for the Special Expense name."},
        {"ltci", "Special Expense #1", "Name Already in Use",
         "Special Expense name already in use. Name reset to prior name."},
        {"Boat", "Boat", nullptr, nullptr},
        // Its own name in another case is no clash.
        {"BOAT", "BOAT", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        Editor.SetActiveIndex(1);
        titles.clear();
        texts.clear();
        changes = 0;
        Editor.NameEditor()->setText(QString::fromLatin1(c.Typed));
        Editor.RenameActiveItem();
        EXPECT_EQ(Editor.Items()[1].Name, QString::fromLatin1(c.Kept));
        EXPECT_EQ(Editor.NameEditor()->text(), QString::fromLatin1(c.Kept));
        EXPECT_EQ(Editor.List()->item(1)->text(), QString::fromLatin1(c.Kept));
        EXPECT_EQ(Editor.Items()[0].Name, QStringLiteral("LTCI"));
        if (c.Title) {
            EXPECT_EQ(titles, QStringList{QString::fromLatin1(c.Title)});
            EXPECT_EQ(texts, QStringList{QString::fromLatin1(c.Text)});
            EXPECT_EQ(changes, 0);
        } else {
            EXPECT_TRUE(titles.isEmpty());
            EXPECT_EQ(changes, 1);
        }
    }
}

TEST(SpecialExpensesConfigTest, ANewAdviserGetsTheThreeDefaultsAndAnEmptiedListStaysEmpty)
{
    TSpecialExpensesConfig config;
    TMemIniFile empty;
    config.LoadSettings(empty);
    ASSERT_EQ(Names(config.Items()), (QStringList{"Nursing Home", "LTCI", "Nursing Home-90 days"}));
    const TSpecialExpenseItem& home = config.Items()[0];
    EXPECT_FALSE(home.Active);
    EXPECT_EQ(home.StartMethod, resmAge);
    EXPECT_EQ(home.StartAge, 75);
    EXPECT_EQ(home.EndMethod, seemmMonths);
    EXPECT_EQ(home.EndMonths, 42);
    EXPECT_EQ(home.Value, Currency(6000));
    EXPECT_EQ(home.COLA, 6);
    EXPECT_EQ(config.Items()[1].StartMethod, resmRetirement);
    EXPECT_EQ(config.Items()[1].EndMethod, seemOwnersLife);
    EXPECT_EQ(config.Items()[1].COLA, 2.5);
    EXPECT_EQ(config.Items()[2].EndMonths, 3);

    config.Items().Delete(1);
    TMemIniFile saved;
    config.SaveSettings(saved);
    EXPECT_TRUE(saved.ReadBool(QStringLiteral("DefaultSpecialExpeses"), QStringLiteral("Initialized"), false));
    TSpecialExpensesConfig again;
    again.LoadSettings(saved);
    EXPECT_EQ(Names(again.Items()), (QStringList{"Nursing Home", "Nursing Home-90 days"}));
    while (again.Items().Count() > 0)
        again.Items().Delete(0);
    TMemIniFile none;
    again.SaveSettings(none);
    TSpecialExpensesConfig last;
    last.LoadSettings(none);
    EXPECT_EQ(last.Items().Count(), 0);
}

TEST_F(SpecialExpensesEditorTest, TheSettingsPageEditsACopyOfTheDefaultsWithoutMedicare)
{
    TSpecialExpensesConfig& config = SpecialExpensesConfig();
    TMemIniFile empty;
    config.LoadSettings(empty);
    TfrmGapSpecialExpenses page;
    page.LoadSettings();
    TGapSpecialExpensesEditor& e = page.Editor();
    EXPECT_FALSE(e.AllowMedicare());
    // No menu here: "Add" only adds a blank item. The client's editor drops the menu down from it.
    EXPECT_EQ(e.AddButton()->menu(), nullptr);
    EXPECT_EQ(Editor.AddButton()->menu(), Editor.ConfigMenu());
    EXPECT_EQ(Names(e.Items()), Names(config.Items()));
    page.SetInitDetails(QStringLiteral("ltci"));
    EXPECT_EQ(e.ActiveItemName(), QStringLiteral("LTCI"));
    e.AddItem();
    EXPECT_EQ(config.Items().Count(), 3);
    page.SaveSettings();
    EXPECT_EQ(Names(config.Items()), (QStringList{"Nursing Home", "LTCI", "Nursing Home-90 days", "Special Expense #1"}));
    config.LoadSettings(empty);
}

TEST_F(SpecialExpensesEditorTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    Editor.SetHasSpouse(true);
    Income = 250000;
    Editor.AddItem(sekMedicare);
    Editor.resize(760, 560);
    Editor.show();
    QApplication::processEvents();
    EXPECT_TRUE(Editor.grab().save(dir + QStringLiteral("/SpecialExpenses-Medicare.png")));
    TMemIniFile empty;
    SpecialExpensesConfig().LoadSettings(empty);
    TfrmGapSpecialExpenses page;
    page.LoadSettings();
    page.resize(760, 480);
    page.show();
    QApplication::processEvents();
    EXPECT_TRUE(page.grab().save(dir + QStringLiteral("/SpecialExpenses-Settings.png")));
}
