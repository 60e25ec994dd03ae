#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableReader.h"
#include "model/tax/tables/TaxTables.h"

#include "foundation/types/DateTime.h"

#include <gtest/gtest.h>

namespace {

TTaxBracketItem Bracket(double aHigh, double aSubtract, double aPercent, double aBase)
{
    TTaxBracketItem b;
    b.FHighIncome = Currency(aHigh);
    b.FSubtractIncome = Currency(aSubtract);
    b.FPercent = aPercent;
    b.FBaseTax = Currency(aBase);
    return b;
}

// A table item that uses every field the writers carry.
TTaxTableItem SampleTable(int aID)
{
    TTaxTableItem t;
    t.FTableId = aID;
    t.FTableName = QStringLiteral("Sample %1 – ü").arg(aID);
    t.FTableAbbr = QStringLiteral("SM");
    t.FIsState = true;
    t.FStateId = 39;
    t.FVisible = false;
    t.FRedirectID = 116;
    t.FDefaultYearID = 2024;
    for (int y : {2023, 2024}) {
        TTaxYearItem& year = t.FYears.Add(y);
        year.FDescription = y == 2024 ? QStringLiteral("Current") : QStringLiteral("2023 Revised");
        year.FLastModified = DateTime::EncodeDateTime(y, 1, 5, 11, 32, 0);
        year.FTaxTableId = aID;
        year.FStatusPrompt = QStringLiteral("Filing status");
        year.FAllowPrompt = QStringLiteral("Allowances");
        year.FAddAllowPrompt = QStringLiteral("Extra = allowances [2]");
        year.FStatusAllowPrompt = QStringLiteral("Status and allowances");
        year.FStatusHeader = QStringLiteral("Header");
        year.FAfterTaxDeduction = Currency(12.5);
        year.FAfterTaxCredit = Currency(40);
        year.FScript = QStringLiteral("procedure BeforeCalculate;\r\nbegin\r\n  Taxes.Income := Taxes.Income * 0.5; // 50%\r\nend;");
        year.FHasCalcs = true;
        year.FShowStatusPrompt = false;
        year.FHasAddAllow = true;
        year.FShowAllowPrompt = true;
        year.FCustomPromptsActive = true;
        year.FCustomPromptsData = QStringLiteral("[Prompt_0]\r\nName=Dependents");
        TTaxStatusItem& m = year.FStatuses.Add();
        m.FAbbr = QStringLiteral("M");
        m.FName = QStringLiteral("Married");
        m.FDeduction = Currency(29200);
        m.FAllowance = 4300;
        m.FAddAllow = 1550.25;
        m.FTaxBrackets = {Bracket(16300, 0, 0, 0), Bracket(-1, 747500, 37, 183647.25), Bracket(39500, 16300, 10, 0)};
        TTaxStatusItem& s = year.FStatuses.Add();
        s.FAbbr = QStringLiteral("S1");
        s.FName = QStringLiteral("Single1");
        s.FVisible = false;
        s.FScript = QStringLiteral("procedure AfterCalculate; begin end;");
        s.FUseOtherBracket = true;
        s.FOtherBracket = QStringLiteral("married");
    }
    return t;
}

QByteArray Library(const std::vector<const TTaxTableItem*>& aTables, int aEncoding = reZlib)
{
    TTaxDataItem data;
    data.FTaxYear = 2024;
    data.FLastUpdated = DateTime::EncodeDateTime(2024, 1, 5, 11, 32, 0);
    return WriteTaxTableLibrary(aTables, data, aEncoding);
}

void ExpectSameYear(const TTaxYearItem& a, const TTaxYearItem& b)
{
    EXPECT_EQ(a.FYearId, b.FYearId);
    EXPECT_EQ(a.FDescription, b.FDescription);
    EXPECT_EQ(a.FLastModified, b.FLastModified);
    EXPECT_EQ(a.FTaxTableId, b.FTaxTableId);
    EXPECT_EQ(a.FStatusPrompt, b.FStatusPrompt);
    EXPECT_EQ(a.FAllowPrompt, b.FAllowPrompt);
    EXPECT_EQ(a.FAddAllowPrompt, b.FAddAllowPrompt);
    EXPECT_EQ(a.FStatusAllowPrompt, b.FStatusAllowPrompt);
    EXPECT_EQ(a.FStatusHeader, b.FStatusHeader);
    EXPECT_EQ(a.FAfterTaxDeduction, b.FAfterTaxDeduction);
    EXPECT_EQ(a.FAfterTaxCredit, b.FAfterTaxCredit);
    EXPECT_EQ(a.FScript, b.FScript);
    EXPECT_EQ(a.FHasCalcs, b.FHasCalcs);
    EXPECT_EQ(a.FShowStatusPrompt, b.FShowStatusPrompt);
    EXPECT_EQ(a.FHasAddAllow, b.FHasAddAllow);
    EXPECT_EQ(a.FShowAllowPrompt, b.FShowAllowPrompt);
    EXPECT_EQ(a.FCustomPromptsActive, b.FCustomPromptsActive);
    EXPECT_EQ(a.FCustomPromptsData, b.FCustomPromptsData);
    ASSERT_EQ(a.FStatuses.size(), b.FStatuses.size());
    for (std::size_t i = 0; i < a.FStatuses.size(); ++i) {
        const TTaxStatusItem& x = a.FStatuses[i];
        const TTaxStatusItem& y = b.FStatuses[i];
        EXPECT_EQ(x.FAbbr, y.FAbbr);
        EXPECT_EQ(x.FName, y.FName);
        EXPECT_EQ(x.FDeduction, y.FDeduction);
        EXPECT_DOUBLE_EQ(x.FAllowance, y.FAllowance);
        EXPECT_DOUBLE_EQ(x.FAddAllow, y.FAddAllow);
        EXPECT_EQ(x.FVisible, y.FVisible);
        EXPECT_EQ(x.FScript, y.FScript);
        EXPECT_EQ(x.FUseOtherBracket, y.FUseOtherBracket);
        EXPECT_EQ(x.FOtherBracket, y.FOtherBracket);
        ASSERT_EQ(x.FTaxBrackets.size(), y.FTaxBrackets.size());
        for (std::size_t j = 0; j < x.FTaxBrackets.size(); ++j) {
            EXPECT_EQ(x.FTaxBrackets[j].FHighIncome, y.FTaxBrackets[j].FHighIncome);
            EXPECT_EQ(x.FTaxBrackets[j].FSubtractIncome, y.FTaxBrackets[j].FSubtractIncome);
            EXPECT_DOUBLE_EQ(x.FTaxBrackets[j].FPercent, y.FTaxBrackets[j].FPercent);
            EXPECT_EQ(x.FTaxBrackets[j].FBaseTax, y.FTaxBrackets[j].FBaseTax);
        }
    }
}

} // namespace

TEST(TaxLibraryFormat, WrittenLibraryReadsBackUnchanged)
{
    const TTaxTableItem a = SampleTable(74);
    const TTaxTableItem b = SampleTable(89);
    for (int encoding : {reNone, reZlib}) {
        TTaxTableBytesReader reader(Library({&a, &b}, encoding));
        ASSERT_NO_THROW(reader.Validate());
        EXPECT_EQ(reader.Directory(), (std::vector<int>{74, 89}));
        ASSERT_NE(reader.TaxData(), nullptr);
        EXPECT_EQ(reader.TaxData()->FTaxYear, 2024);
        EXPECT_EQ(reader.TaxData()->FLastUpdated, DateTime::EncodeDateTime(2024, 1, 5, 11, 32, 0));
        EXPECT_EQ(reader.ReadTaxTable(75), nullptr);
        const auto item = reader.ReadTaxTable(89);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(reader.Encoding(), encoding);
        EXPECT_EQ(item->FTableId, 89);
        EXPECT_EQ(item->FTableName, b.FTableName);
        EXPECT_EQ(item->FTableAbbr, b.FTableAbbr);
        EXPECT_EQ(item->FIsState, b.FIsState);
        EXPECT_EQ(item->FStateId, b.FStateId);
        EXPECT_EQ(item->FVisible, b.FVisible);
        EXPECT_EQ(item->FRedirectID, b.FRedirectID);
        EXPECT_EQ(item->FDefaultYearID, b.FDefaultYearID);
        ASSERT_EQ(item->FYears.size(), 2u);
        for (std::size_t i = 0; i < 2; ++i)
            ExpectSameYear(item->FYears[i], b.FYears[i]);

        // Read sequentially, the same tables come back in file order.
        const TTaxTableItemList all = reader.ReadTaxTables();
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(all[0]->FTableId, 74);
        std::vector<TNamedID> names;
        reader.ReadTaxTableNames(names);
        EXPECT_EQ(names, (std::vector<TNamedID>{{a.FTableName, 74}, {b.FTableName, 89}}));
    }
}

TEST(TaxLibraryFormat, RecordWithoutHeaderIsPlain)
{
    TTaxTableItem t = SampleTable(89);
    TByteWriter item;
    t.SaveToStream(item);
    TByteWriter record;
    WriteRecord(record, item.Bytes(), reNone, false);
    EXPECT_NE(record.Bytes().left(2), QByteArray("ev"));
    TByteReader r(record.Bytes());
    EXPECT_EQ(ReadRecordEncoding(r), 0);
    EXPECT_EQ(r.Position(), 0);
    EXPECT_EQ(r.ReadInt64(), item.Bytes().size());
}

TEST(TaxLibraryFormat, TaggedStreamRules)
{
    // A year stream that ends right after its ID keeps its other fields as created.
    TByteWriter w;
    w.WriteByte(1);
    w.WriteInt32(2019);
    w.WriteByte(0);
    TTaxYearItem year;
    const TDateTime created = year.FLastModified;
    TByteReader r(w.Bytes());
    year.LoadFromStream(r);
    EXPECT_EQ(year.FYearId, 2019);
    EXPECT_EQ(year.FLastModified, created);
    EXPECT_FALSE(year.FHasCalcs);
    EXPECT_TRUE(year.FStatuses.empty());

    // A table whose year carries the default flag takes that year as default.
    TByteWriter t;
    t.WriteByte(9);
    t.WriteInt32(1);
    t.WriteByte(6);
    t.WriteInt32(1);
    t.WriteByte(1);
    t.WriteInt32(2020);
    t.WriteByte(3);
    t.WriteBool(true);
    t.WriteByte(0);
    t.WriteByte(0);
    TTaxTableItem table;
    TByteReader tr(t.Bytes());
    table.LoadFromStream(tr);
    EXPECT_EQ(table.FDefaultYearID, 2020);

    // Settings keys: "AllAllowPrompt" is the only key for the additional-allowance prompt.
    TTaxYearItem text;
    text.SetSettingsText(QStringLiteral("[Main]\r\nAddAllowPrompt=wrong\r\nStatusCount=0"));
    EXPECT_TRUE(text.FAddAllowPrompt.isEmpty());
    EXPECT_TRUE(text.FHasCalcs); // missing keys take their defaults
    EXPECT_TRUE(text.FShowStatusPrompt);
    text.SetSettingsText(QStringLiteral("[Main]\r\nAllAllowPrompt=right"));
    EXPECT_EQ(text.FAddAllowPrompt, QStringLiteral("right"));
}

TEST(TaxLibraryFormat, DefaultYearOfATableItem)
{
    TTaxTableItem t;
    EXPECT_EQ(t.GetDefaultYear(), nullptr);
    t.FYears.Add(2022).FDescription = QStringLiteral("2022");
    t.FYears.Add(2023).FDescription = QStringLiteral("current");
    t.FYears.Add(2021).FDescription = QStringLiteral("2021");
    t.FDefaultYearID = 2021;
    EXPECT_EQ(t.GetDefaultYear()->FYearId, 2021);
    t.FDefaultYearID = 5;
    EXPECT_EQ(t.GetDefaultYear()->FYearId, 2023);
    t.FYears[1].FDescription = QStringLiteral("2023");
    EXPECT_EQ(t.GetDefaultYear()->FYearId, 2021); // the last
}

TEST(TaxLibraryFormat, ConversionSortsBracketsAndYears)
{
    TTaxTableItem item;
    item.FTableId = 88;
    item.FTableName = QStringLiteral("Federal Withholding");
    item.FDefaultYearID = 2023;
    for (int y : {2022, 2023, 2024}) {
        TTaxYearItem& year = item.FYears.Add(y);
        year.FDescription = QString::number(y);
        year.FLastModified = DateTime::EncodeDate(y, 1, 1);
        year.FScript = QStringLiteral("  ");
        TTaxStatusItem& m = year.FStatuses.Add();
        m.FAbbr = QStringLiteral("M");
        m.FName = QStringLiteral("Married");
        for (double high : {16300.0, 39500.0, 110600.0, 747500.0, 217350.0, -1.0, 400200.0, 503750.0})
            m.FTaxBrackets.push_back(Bracket(high, 0, 10, 0));
        TTaxStatusItem& other = year.FStatuses.Add();
        other.FAbbr = QStringLiteral("M1");
        other.FName = QStringLiteral("Married1");
        other.FUseOtherBracket = true;
        other.FOtherBracket = QStringLiteral("MARRIED");
        other.FTaxBrackets.push_back(Bracket(5, 0, 99, 0));
        TTaxStatusItem& own = year.FStatuses.Add();
        own.FAbbr = QStringLiteral("X");
        own.FUseOtherBracket = true;
        own.FOtherBracket = QStringLiteral("nobody");
        own.FTaxBrackets.push_back(Bracket(5, 0, 99, 0));
    }
    TTaxTable table(88);
    TTaxTableItemHelper::AssignTo(item, table);
    EXPECT_EQ(table.TableName(), item.FTableName);
    // The default year first, the others by last change, latest first.
    std::vector<int> years;
    for (int i = 0; i < table.Years().Count(); ++i)
        years.push_back(table.Years()[i].TaxYearID());
    EXPECT_EQ(years, (std::vector<int>{2023, 2024, 2022}));
    EXPECT_EQ(table.Years().DefaultYearID(), 2023);
    EXPECT_TRUE(table.Years()[0].TMSScript().isEmpty()); // a blank script is none

    const TTaxStatuses& st = table.Years()[0].Statuses();
    const double highs[] = {16300, 39500, 110600, 217350, 400200, 503750, 747500, -1};
    const double lows[] = {0, 16300, 39500, 110600, 217350, 400200, 503750, 747500};
    for (int s = 0; s < 2; ++s) {
        const TTaxBrackets& b = st[s].TaxBrackets();
        ASSERT_EQ(b.Count(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(b[i].High(), Currency(highs[i]));
            if (i < 7) {
                EXPECT_DOUBLE_EQ(b[i].BracketTaxable(), highs[i] - lows[i]);
            }
        }
        EXPECT_DOUBLE_EQ(b[7].BracketTaxable(), -1);
    }
    // An other-bracket name that matches no status keeps the status's own brackets.
    EXPECT_EQ(st[2].TaxBrackets().Count(), 1);
}
