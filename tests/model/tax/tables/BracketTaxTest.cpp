#include "model/tax/tables/BuiltInTaxLibrary.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include "foundation/routines/NumberRoutines.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

Currency BracketTaxMoney(const char* aText)
{
    Currency c;
    EXPECT_TRUE(Currency::TryParse(QString::fromLatin1(aText), c)) << aText;
    return c;
}

// A status of a withholding-style table with the given brackets (upper bound, rate; -1 open).
std::unique_ptr<TTaxTable> WithholdingTable(const std::vector<std::pair<int, double>>& aBrackets, int aDeduction = 0,
                                            double aAllowance = 0, double aAddAllow = 0)
{
    auto table = std::make_unique<TTaxTable>(500);
    table->SetTableName(QStringLiteral("Test State"));
    TTaxYear& year = table->Years().Add(2024, QStringLiteral("2024"));
    year.SetAddAllow(aAddAllow > 0);
    TTaxStatus& s = year.Statuses().Add(1);
    s.SetStatusAbbr(QStringLiteral("S"));
    s.SetStatusName(QStringLiteral("Single"));
    s.SetDeduction(Currency(aDeduction));
    s.SetAllowance(aAllowance);
    s.SetAddAllow(aAddAllow);
    Currency low;
    Currency base;
    for (const auto& [high, rate] : aBrackets) {
        s.TaxBrackets().Add(0, low, Currency(high), low, rate, base);
        if (high >= 0) {
            base += (Currency(high) - low) * (rate / 100);
            low = Currency(high);
        }
    }
    return table;
}

struct TSchedule
{
    int Year;
    QString Status;
    std::vector<std::tuple<Currency, Currency, double>> Brackets; // lower, upper (-1 open), rate
};

// The shipped rate schedules, read from the text the library is built from.
std::vector<TSchedule> ShippedSchedules()
{
    EXPECT_TRUE(BuiltInTaxLibraryAvailable());
    QFile file(QStringLiteral(":/TAXTABLE_DATA/federal_1040.csv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    std::vector<TSchedule> result;
    bool header = true;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (header) {
            header = false;
            continue;
        }
        const QStringList f = line.split(QLatin1Char(','));
        if (f[2] != QLatin1String("bracket"))
            continue;
        const int year = f[0].toInt();
        if (result.empty() || result.back().Year != year || result.back().Status != f[1])
            result.push_back({year, f[1], {}});
        result.back().Brackets.emplace_back(BracketTaxMoney(f[3].toLatin1()),
                                            f[4].isEmpty() ? Currency(-1) : BracketTaxMoney(f[4].toLatin1()), f[5].toDouble());
    }
    return result;
}

// Tax on a taxable income summed bracket by bracket, rounded once to cents.
Currency ReferenceTax(const TSchedule& aSchedule, Currency aIncome)
{
    long double tax = 0;
    for (const auto& [low, high, rate] : aSchedule.Brackets) {
        if (aIncome <= low)
            break;
        const Currency top = (high < Currency() || aIncome < high) ? aIncome : high;
        tax += (top - low).ToExtended() * rate / 100;
    }
    return Currency(RoundMoneyExt(tax));
}

} // namespace

TEST(BracketTax, ShippedFederal1040AtAndAroundEveryBound)
{
    const std::vector<TSchedule> schedules = ShippedSchedules();
    ASSERT_EQ(schedules.size(), 9u * 4u); // 2018-2026, four statuses
    TTaxTables tables;
    TTaxedPaycheck tax(tables);
    tax.SetTaxTableID(89);
    const Currency cent = BracketTaxMoney("0.01");
    for (const TSchedule& s : schedules) {
        tax.SetTaxYearID(s.Year);
        tax.SetStatusAbbr(s.Status);
        ASSERT_EQ(tax.TaxYear()->TaxYearID(), s.Year);
        for (std::size_t i = 0; i + 1 < s.Brackets.size(); ++i) {
            const Currency bound = std::get<1>(s.Brackets[i]);
            for (const Currency income : {bound - cent, bound, bound + cent}) {
                tax.SetIncome(income);
                EXPECT_EQ(tax.TaxDue(), ReferenceTax(s, income))
                    << s.Year << " " << s.Status.toStdString() << " at " << income.ToString().toStdString();
                // An income on a bound fills that bracket and falls into the next.
                const int expected = income < bound ? static_cast<int>(i) : static_cast<int>(i) + 1;
                EXPECT_EQ(tax.Brackets().BracketIndex(), expected);
                EXPECT_DOUBLE_EQ(tax.TaxBracket(), std::get<2>(s.Brackets[static_cast<std::size_t>(expected)]));
            }
        }
        // The 1040 table takes no deduction off: the income is already taxable income.
        tax.SetIncome(Currency(1000));
        EXPECT_EQ(tax.TaxableIncome(), Currency(1000));
        EXPECT_FALSE(tax.Notations().join(QLatin1Char('\n')).contains(QStringLiteral("Taxable Income")));
    }
}

TEST(BracketTax, PublishedBaseTaxesAtTheThresholds)
{
    // Pub 15-T annual STANDARD schedules list the tax at each rate threshold;
    // the 1040 threshold is the 15-T bound less its zero bracket (2024 single
    // 6,000; 2026 married filing jointly 19,300). Source: reference file
    // irs_15t_annual_percentage.csv (SUBURBAN-2024, HALFPRICE-2024, SUBURBAN-2026).
    struct TCase
    {
        int Year;
        const char* Status;
        const char* Income;
        const char* Tax;
    };
    const TCase cases[] = {
        {2024, "S", "11600", "1160"},      {2024, "S", "47150", "5426"},       {2024, "S", "100525", "17168.50"},
        {2024, "S", "191950", "39110.50"}, {2024, "S", "243725", "55678.50"},  {2024, "S", "609350", "183647.25"},
        {2026, "M", "24800", "2480"},      {2026, "M", "100800", "11600"},     {2026, "M", "211400", "35932"},
        {2026, "M", "403550", "82048"},    {2026, "M", "512450", "116896"},    {2026, "M", "768700", "206583.50"},
        {2026, "m", "0", "0"},
    };
    TTaxTables tables;
    TTaxedPaycheck tax(tables);
    tax.SetTaxTableID(89);
    for (const TCase& c : cases) {
        tax.SetTaxYearID(c.Year);
        tax.SetStatusAbbr(QString::fromLatin1(c.Status));
        tax.SetIncome(BracketTaxMoney(c.Income));
        EXPECT_EQ(tax.TaxDue(), BracketTaxMoney(c.Tax)) << c.Year << " " << c.Status << " " << c.Income;
        EXPECT_TRUE(tax.ErrorMsg().isEmpty());
    }
}

TEST(BracketTax, TiersAndTheEdgesOfTheBracketList)
{
    struct TCase
    {
        const char* Name;
        std::vector<std::pair<int, double>> Brackets;
        int Deduction;
        double AddAllowValue;
        int AddAllow;
        int Income;
        const char* Tax;
        int BracketIndex;
        int TierCount;
    };
    const TCase cases[] = {
        // Full tiers below, the income's tier, one empty tier after it.
        {"middle", {{10000, 10}, {20000, 20}, {30000, 30}, {-1, 40}}, 0, 0, 0, 15000, "2000", 1, 3},
        {"on a bound", {{10000, 10}, {20000, 20}, {-1, 40}}, 0, 0, 0, 10000, "1000", 1, 3},
        {"top bracket", {{10000, 10}, {-1, 40}}, 0, 0, 0, 20000, "5000", 1, 2},
        // No bracket without an upper bound: an income above all is taxed nothing.
        {"above every bound", {{10000, 10}, {20000, 20}}, 0, 0, 0, 25000, "0", -1, 2},
        {"no brackets", {}, 0, 0, 0, 25000, "0", -1, 0},
        // Standard deduction taken off before the brackets.
        {"deduction", {{10000, 10}, {-1, 20}}, 5000, 0, 0, 20000, "2000", 1, 2},
        // Additional allowances may take the taxable income below 0: the first bracket's base tax.
        {"below zero", {{10000, 10}, {-1, 20}}, 1000, 500, 10, 3000, "0", 0, 2},
    };
    for (const TCase& c : cases) {
        TTaxTables tables(TTaxTables::TLoader{});
        tables.Add(WithholdingTable(c.Brackets, c.Deduction, 0, c.AddAllowValue));
        TTaxedPaycheck tax(tables);
        tax.SetValues(500, Currency(c.Income), QStringLiteral("S"), false, false, {}, {}, {}, 0, c.AddAllow, 12);
        EXPECT_EQ(tax.TaxDue(), BracketTaxMoney(c.Tax)) << c.Name;
        EXPECT_EQ(tax.Brackets().BracketIndex(), c.BracketIndex) << c.Name;
        EXPECT_EQ(tax.Brackets().Count(), c.TierCount) << c.Name;
        if (c.BracketIndex < 0) {
            EXPECT_EQ(tax.TaxBracket(), 0) << c.Name;
            EXPECT_EQ(tax.TaxBracketTaxes(), Currency()) << c.Name;
        }
        // The tiers add up to the bracket tax (no base tax in these tables' first bracket).
        if (c.BracketIndex >= 0) {
            EXPECT_EQ(tax.Brackets().TotalTaxation(), tax.TaxDue()) << c.Name;
        }
    }
}

TEST(BracketTax, AllowancesAndCreditsNeverMakeTheTaxNegative)
{
    auto table = WithholdingTable({{10000, 10}, {-1, 20}}, 0, 1000);
    TTaxYear& year = table->Years()[0];
    year.SetAfterDeduction(Currency(300));
    year.SetAfterCredit(Currency(50));
    TTaxTables tables(TTaxTables::TLoader{});
    tables.Add(std::move(table));
    TTaxedPaycheck tax(tables);
    tax.SetTaxTableID(500);
    tax.SetStatusAbbr(QStringLiteral("S"));
    tax.SetAllow(2);
    tax.SetIncome(Currency(12000));
    // (12,000 - 2 x 1,000) = 10,000 taxable: 1,000 tax, less 300, less 2 x 50.
    EXPECT_EQ(tax.TaxDue(), Currency(600));
    EXPECT_EQ(tax.TaxableIncome(), Currency(10000));
    EXPECT_TRUE(tax.Notations().join(QLatin1Char('\n')).contains(QStringLiteral("Credits calculated")));
    tax.SetIncome(Currency(4000));
    EXPECT_EQ(tax.TaxDue(), Currency());
}
