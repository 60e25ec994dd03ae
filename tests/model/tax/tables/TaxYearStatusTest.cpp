#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <gtest/gtest.h>

namespace {

// A table with years of the given IDs; each year has the statuses M, H and S
// with one open bracket at 10 percent and the year ID as standard deduction.
std::unique_ptr<TTaxTable> TableWithYears(int aID, const std::vector<int>& aYears)
{
    auto table = std::make_unique<TTaxTable>(aID);
    table->SetTableName(QStringLiteral("Table %1").arg(aID));
    for (int y : aYears) {
        TTaxYear& year = table->Years().Add(y, QString::number(y));
        const std::pair<const char*, const char*> statuses[] = {
            {"M", "Married, Joint"}, {"H", "Head of Household"}, {"S", "Single"}};
        int id = 1;
        for (const auto& [abbr, name] : statuses) {
            TTaxStatus& s = year.Statuses().Add(id++);
            s.SetStatusAbbr(QString::fromLatin1(abbr));
            s.SetStatusName(QString::fromLatin1(name));
            s.SetDeduction(Currency(y));
            s.TaxBrackets().Add(0, Currency(), Currency(-1), Currency(), 10, Currency());
        }
    }
    return table;
}

} // namespace

TEST(TaxYears, DefaultAndActiveYear)
{
    TTaxTable empty(1);
    EXPECT_EQ(empty.Years().DefaultYearIdx(), -1);
    EXPECT_EQ(empty.Years().ActiveYearID(), -1);
    EXPECT_EQ(empty.Years().ActiveYear(), nullptr);

    // Without a default set, the greatest ID (the first of equal ones) is the default.
    auto table = TableWithYears(2, {2022, 2025, 2019, 2025});
    TTaxYears& years = table->Years();
    EXPECT_EQ(years.DefaultYearIdx(), 1);
    EXPECT_EQ(years.DefaultYearID(), 2025);
    EXPECT_EQ(years.ActiveYearIdx(), 1);
    years.SetActiveYearID(2019);
    EXPECT_EQ(years.ActiveYear()->TaxYearID(), 2019);
    EXPECT_FALSE(table->UsingDefaultYear());
    years.SetActiveYearID(1999); // no such year: back to the default
    EXPECT_EQ(years.ActiveYearID(), 2025);
    EXPECT_TRUE(table->UsingDefaultYear());

    years.SetDefaultYearID(2022);
    EXPECT_EQ(years.DefaultYearIdx(), 0);
    years.SortByYear();
    std::vector<int> order;
    for (int i = 0; i < years.Count(); ++i)
        order.push_back(years[i].TaxYearID());
    EXPECT_EQ(order, (std::vector<int>{2022, 2025, 2025, 2019}));
    // A default naming no year is cleared and worked out again.
    years.SetDefaultYearID(1800);
    EXPECT_EQ(years.DefaultYearID(), 2025);
}

TEST(TaxYears, RequestedYearTheTableLacksUsesTheDefaultYear)
{
    TTaxTables tables(TTaxTables::TLoader{});
    auto table = TableWithYears(500, {2023, 2024, 2026});
    table->Years().SetDefaultYearID(2024);
    tables.Add(std::move(table));
    TTaxedPaycheck tax(tables);
    tax.SetTaxYearID(2030);
    tax.SetTaxTableID(500);
    EXPECT_EQ(tax.TaxYearID(), 2024);
    tax.SetStatusAbbr(QStringLiteral("S"));
    tax.SetIncome(Currency(10000));
    // 10,000 less the 2024 deduction of 2,024, at 10 percent.
    EXPECT_EQ(tax.TaxDue(), Currency(797.6));
    tax.SetTaxYearID(2026);
    EXPECT_EQ(tax.TaxDue(), Currency(797.4));
}

TEST(TaxStatuses, LookupByAbbreviationAndName)
{
    auto table = TableWithYears(500, {2024});
    const TTaxStatuses& st = table->Years()[0].Statuses();
    struct TCase
    {
        const char* Text;
        const char* Found; // abbreviation, or nullptr
    };
    const TCase cases[] = {
        {"M", "M"}, {"h", "H"}, {"single", "S"}, {"Head of Household", "H"}, {"X", nullptr}, {"Widow", nullptr},
    };
    for (const TCase& c : cases) {
        const TTaxStatus* s = st.StatusByAbbr(QString::fromLatin1(c.Text));
        if (c.Found)
            EXPECT_EQ(s ? s->StatusAbbr() : QString(), QString::fromLatin1(c.Found)) << c.Text;
        else
            EXPECT_EQ(s, nullptr) << c.Text;
    }

    // The full name of a status text: name, leading abbreviation, part of a name, first letter.
    TTaxTables tables(TTaxTables::TLoader{});
    tables.Add(TableWithYears(500, {2024}));
    const std::pair<const char*, const char*> names[] = {
        {"single", "Single"},       {"M", "Married, Joint"},  {"Married filing", "Married, Joint"},
        {"household", "Head of Household"}, {"Samuel", "Single"}, {"Widow", "Widow"},
    };
    for (const auto& [text, name] : names)
        EXPECT_EQ(tables.GetStatusName(500, QString::fromLatin1(text)), QString::fromLatin1(name)) << text;
}

TEST(TaxStatuses, UnknownStatusFallsBackToTheFirstWithANote)
{
    TTaxTables tables(TTaxTables::TLoader{});
    tables.Add(TableWithYears(500, {2024}));
    auto noStatus = std::make_unique<TTaxTable>(501);
    noStatus->SetTableName(QStringLiteral("Bare"));
    noStatus->Years().Add(2024, QStringLiteral("2024")).SetHasCalcs(true);
    tables.Add(std::move(noStatus));

    TTaxedPaycheck tax(tables);
    tax.SetValues(500, Currency(5000), QStringLiteral("Q"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency(297.6)); // first status, M
    EXPECT_TRUE(tax.Notations().contains(QStringLiteral("Note: Tax Status not found for \"Q\". Default status Selected")));
    EXPECT_FALSE(tax.Error());

    tax.SetTaxTableID(501);
    EXPECT_EQ(tax.TaxDue(), Currency());
    EXPECT_EQ(tax.ErrorMsg(), QStringLiteral("Status Abbreviation \"Q\" not found in tax table \"Bare\" (Tax Year: \"2024\")"));
}

TEST(TaxTables, YearlessTableGivesAnErrorAndNoTax)
{
    // An ID the library lacks yields a table without years.
    TTaxTables tables(TTaxTables::TLoader{});
    TTaxedPaycheck tax(tables);
    tax.SetValues(777, Currency(50000), QStringLiteral("S"), false, false, {}, {}, {}, 1, 0, 12);
    EXPECT_EQ(tax.TaxDue(), Currency());
    EXPECT_TRUE(tax.Error());
    EXPECT_TRUE(tax.ErrorMsg().contains(QStringLiteral("no table for that year"), Qt::CaseInsensitive));
    EXPECT_TRUE(tax.Notations().last().startsWith(QStringLiteral("Tax Due: ")));
    EXPECT_FALSE(tax.Dirty());
    EXPECT_EQ(tables.Count(), 1); // the empty table stays listed
}

TEST(TaxTables, HiddenTableIsReplacedByItsRedirect)
{
    TTaxTables tables(TTaxTables::TLoader{});
    tables.Add(TableWithYears(116, {2024}));
    auto hidden = TableWithYears(142, {2024});
    hidden->SetVisible(false);
    hidden->SetRedirectID(116);
    tables.Add(std::move(hidden));
    auto orphan = std::make_unique<TTaxTable>(143);
    orphan->SetVisible(false);
    orphan->SetRedirectID(0);
    tables.Add(std::move(orphan));
    EXPECT_EQ(tables.ValidTaxTableID(142), 116);
    EXPECT_EQ(tables.ValidTaxTableID(143), -1);
    EXPECT_EQ(tables.ValidTaxTableID(116), 116);

    TTaxedPaycheck tax(tables);
    tax.SetTaxTableID(142);
    EXPECT_EQ(tax.TaxTableID(), 116);
    EXPECT_EQ(tables.RemoveByID(142), 1);
    EXPECT_EQ(tables.RemoveByID(142), -1);
}

TEST(TaxedPaycheck, RecalculatesOnlyWhenAnInputChanges)
{
    TTaxTables tables(TTaxTables::TLoader{});
    tables.Add(TableWithYears(500, {2024}));
    TTaxedPaycheck tax(tables);
    EXPECT_FALSE(tax.Dirty());
    tax.SetValues(500, Currency(10000), QStringLiteral("S"), false, false, {}, {}, {}, 0, 0, 12);
    EXPECT_TRUE(tax.Dirty());
    EXPECT_EQ(tax.TaxDue(), Currency(797.6));
    EXPECT_FALSE(tax.Dirty());

    tax.SetIncome(Currency(10000.009)); // under a cent
    EXPECT_FALSE(tax.Dirty());
    tax.SetIncome(Currency(-5)); // negative income is 0
    EXPECT_EQ(tax.Income(), Currency());
    EXPECT_TRUE(tax.Dirty());
    EXPECT_EQ(tax.TaxDue(), Currency());
    tax.SetFedBracket(0.005);
    EXPECT_FALSE(tax.Dirty());
    tax.Invalidate();
    EXPECT_TRUE(tax.Dirty());

    // Only a running calculation or script may set results.
    EXPECT_THROW(tax.SetTaxDue(Currency(5)), ETaxError);
    EXPECT_THROW(tax.SetTaxableIncome(Currency(5)), ETaxError);
}

// A scripted calculation works on a copy of its table: the copy's years keep
// their custom prompts, groups and prompt script, each prompt in the copy's own list.
TEST(TaxTables, ACopiedTableKeepsItsYearsCustomPrompts)
{
    auto table = TableWithYears(116, {2025, 2026});
    TTaxYear& year = table->Years()[1];
    year.SetCustomPromptsActive(true);
    year.SetCustomPromptsData(QStringLiteral("[CustomForm]\nPromptsInGroup=0\nTMSScript=begin\\r\\nend.\n"
                                             "[CustomGroups]\nCount=1\n[CustomGroups0]\nGroupID=7\nName=Local\n"
                                             "[CustomPrompts]\nCount=2\n"
                                             "[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=4\nGroupID=7\n"
                                             "[CustomPrompts1]\nName=Resident\nPromptType=1\nDefaultValue=True\n"));
    const TCustomPromptDefMgr& from = year.CustomPrompts();
    ASSERT_EQ(from.PromptDefs.Count(), 2);

    const std::unique_ptr<TTaxTable> copy = table->Clone();
    const TTaxYear& copied = copy->Years()[1];
    EXPECT_TRUE(copied.HasCustomPrompts());
    EXPECT_EQ(copied.CustomPromptsData(), year.CustomPromptsData());
    const TCustomPromptDefMgr& to = copied.CustomPrompts();
    EXPECT_NE(&to, &from);
    EXPECT_EQ(to.ShowGroupCaption, from.ShowGroupCaption);
    EXPECT_EQ(to.GUIScript, from.GUIScript);
    ASSERT_EQ(to.Groups.Count(), 1);
    EXPECT_EQ(to.Groups.GetGroupCaption(7), QStringLiteral("Local"));
    ASSERT_EQ(to.PromptDefs.Count(), 2);
    for (int i = 0; i < 2; ++i) {
        const TCustomPromptDef& a = from.PromptDefs.Items(i);
        const TCustomPromptDef& b = to.PromptDefs.Items(i);
        EXPECT_EQ(b.Name, a.Name);
        EXPECT_EQ(b.PromptType, a.PromptType);
        EXPECT_EQ(b.DefaultValue(), a.DefaultValue());
        EXPECT_EQ(b.GroupID, a.GroupID);
        EXPECT_EQ(b.Prompts, &to.PromptDefs) << "a prompt of the copy belongs to the copy";
    }
    EXPECT_FALSE(copy->Years()[0].HasCustomPrompts());
    EXPECT_EQ(copy->Years()[0].CustomPrompts().PromptDefs.Count(), 0);
}
