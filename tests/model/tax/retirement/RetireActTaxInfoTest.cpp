#include "model/tax/retirement/RetireActTaxInfo.h"

#include <gtest/gtest.h>

namespace {

Currency M(double aDollars)
{
    return Currency(aDollars);
}

class TNamedAct final : public TRetireBaseAct, public IRetireActName
{
public:
    explicit TNamedAct(QString aName) : FName(std::move(aName)) {}
    QString ActName() const override { return FName; }

private:
    QString FName;
};

class TUnnamedAct final : public TRetireBaseAct
{
};

// Pre-tax, taxable, taxable after tax, non-taxable of one kind.
struct TIncome { TRetireAccountRequestType kind; double pre, taxable, after, non; };

TRetireActTaxInfos Fill(std::initializer_list<TIncome> aIncomes)
{
    TRetireActTaxInfos infos;
    for (const TIncome& i : aIncomes)
        infos.Add(i.kind, M(i.pre), M(i.taxable), M(i.after), M(i.non));
    return infos;
}

} // namespace

TEST(RetireActTaxInfos, AmountsOfOneKindAddUpInOneItem)
{
    TRetireActTaxInfos infos = Fill({{rartRequired, 100, 80, 60, 20},
                                     {rartTransfer, 50, 0, 0, 50},
                                     {rartRequired, 10, 8, 6, 2}});
    ASSERT_EQ(infos.Count(), 2);
    const TRetireActTaxInfo* required = infos.ItemByType(rartRequired);
    ASSERT_EQ(required, &infos[0]);
    EXPECT_EQ(required->PreTaxIncome(), M(110));
    EXPECT_EQ(required->TaxableIncome(), M(88));
    EXPECT_EQ(required->TaxableAfterTaxIncome(), M(66));
    EXPECT_EQ(required->NonTaxableIncome(), M(22));
    EXPECT_EQ(required->TotalAfterTaxIncome(), M(88));
    EXPECT_EQ(infos.ItemByType(rartEOYRMD), nullptr);

    // The kind-only Add always appends; the first item of the kind stays the one found.
    TRetireActTaxInfo& first = infos.Add(rartFinalDist);
    TRetireActTaxInfo& second = infos.Add(rartFinalDist);
    EXPECT_EQ(infos.Count(), 4);
    EXPECT_NE(&first, &second);
    EXPECT_EQ(infos.ItemByType(rartFinalDist), &first);
    EXPECT_EQ(first.PreTaxIncome(), Currency());

    second.AddIncomes(*required);
    TRetireActTaxInfo copy(rartGuaranteedAdj);
    copy.Assign(second);
    EXPECT_EQ(copy.RequestType(), rartFinalDist);
    EXPECT_EQ(copy.PreTaxIncome(), M(110));
    EXPECT_EQ(copy.NonTaxableIncome(), M(22));
}

TEST(RetireActTaxInfos, TotalIncomeOverIncludedAndExcludedKinds)
{
    const TRetireActTaxInfos infos = Fill({{rartRequired, 1000, 800, 600, 200},
                                           {rartRestrictedNeed, 100, 100, 75, 0},
                                           {rartTransfer, 10, 10, 7, 1},
                                           {rartEOYRMD, 1, 1, 1, 0}});
    struct Case { TRetireAccountRequestTypeSet include, exclude; TRetireIncomeTaxType type; double total; };
    const Case cases[] = {
        {{}, {}, rittPreTax, 1111},
        {{}, {}, rittAfterTax, 884},
        {{}, {rartTransfer}, rittPreTax, 1101},
        {{}, {rartTransfer}, rittAfterTax, 876},
        {{rartRequired, rartTransfer}, {}, rittPreTax, 1010},
        {{rartRequired, rartTransfer}, {rartTransfer}, rittAfterTax, 800},
        {{rartUnrestrictedNeed}, {}, rittPreTax, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(infos.GetTotalIncome(c.include, c.exclude, c.type), M(c.total))
            << c.include.Bits() << " " << c.exclude.Bits() << " " << int(c.type);
}

TEST(RetireActTaxInfos, AveragingRoundsEachAmountToCents)
{
    TRetireActTaxInfo info(rartRequired, M(1000), M(500.06), M(100), M(100));
    info.AverageValues(1.0 / 12);
    EXPECT_EQ(info.PreTaxIncome(), M(83.33));
    EXPECT_EQ(info.TaxableIncome(), M(41.67));
    EXPECT_EQ(info.TaxableAfterTaxIncome(), M(8.33));
    EXPECT_EQ(info.NonTaxableIncome(), M(8.33));
    // 200 / 12 = 16.67, but the parts were rounded one by one.
    EXPECT_EQ(info.TotalAfterTaxIncome(), M(16.66));
}

TEST(RetireActTaxes, OneEntryPerAccountAndBracket)
{
    const TNamedAct ira(QStringLiteral("IRA (Ann)"));
    const TNamedAct k401(QStringLiteral("401(k) (Ann)"));
    TRetireActTaxes taxes;
    taxes.Add(&ira, M(1000), M(1000), M(780), M(220), M(0), 22);
    taxes.Add(&ira, M(100), M(100), M(78), M(22), M(5), 22.00005); // the same bracket within 0.0001
    taxes.Add(&ira, M(500), M(500), M(380), M(120), M(0), 24);
    taxes.Add(&k401, M(200), M(200), M(156), M(44), M(0), 22);
    ASSERT_EQ(taxes.Count(), 3);

    const TRetireActTaxPaid& first = taxes[0];
    EXPECT_EQ(first.Act(), &ira);
    EXPECT_EQ(first.TaxBracket(), 22);
    EXPECT_EQ(first.PreTax1(), M(1100));
    EXPECT_EQ(first.Taxable(), M(1100));
    EXPECT_EQ(first.TaxableAfterTax(), M(858));
    EXPECT_EQ(first.TaxesPaid(), M(242));
    EXPECT_EQ(first.NonTaxable(), M(5));
    EXPECT_EQ(first.TotalAfterTaxIncome(), M(863));
    EXPECT_EQ(taxes[1].TaxBracket(), 24);
    EXPECT_EQ(taxes[2].ActName(), QStringLiteral("401(k) (Ann)"));
    EXPECT_EQ(taxes.TaxesPaid(), M(406));

    const TUnnamedAct other;
    EXPECT_EQ(TRetireActTaxPaid(&other, M(1), M(1), M(1), M(0), M(0), 10).ActName(), QString());
}

// Entries appended past the room a list starts with keep their amounts, and a
// cleared list fills again from its first entry.
TEST(RetireActTaxes, AListGrowsPastItsFirstRoomAndFillsAgainAfterAClear)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    const TNamedAct roth(QStringLiteral("Roth IRA"));
    const double brackets[] = {10, 12, 22, 24, 32, 35, 37, 0, 15};
    TRetireActTaxes taxes;
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        taxes.Clear();
        for (const double bracket : brackets)
            taxes.Add(&ira, M(100), M(100), M(80), M(20), M(0), bracket);
        taxes.Add(&roth, M(7), M(0), M(0), M(0), M(7), 0);
        taxes.Add(&ira, M(1), M(1), M(0.5), M(0.5), M(0), 37);
        ASSERT_EQ(taxes.Count(), 10);
        for (int i = 0; i < 9; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(taxes[i].Act(), &ira);
            EXPECT_EQ(taxes[i].TaxBracket(), brackets[i]);
            EXPECT_EQ(taxes[i].PreTax1(), M(brackets[i] == 37 ? 101 : 100));
        }
        EXPECT_EQ(taxes[9].Act(), &roth);
        EXPECT_EQ(taxes[9].NonTaxable(), M(7));
        EXPECT_EQ(taxes.TaxesPaid(), M(180.5));
    }
}

// A month's entries in another order than the sum's, one of them within
// 0.0001 of a summed bracket: each goes to the first entry it matches, new
// ones are appended in the month's order.
TEST(RetireActTaxes, SummingAListInAnotherOrderFindsEachEntrysFirstMatch)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    const TNamedAct k401(QStringLiteral("401(k)"));
    const TNamedAct roth(QStringLiteral("Roth IRA"));
    TRetireActTaxes year;
    year.Add(&ira, M(100), M(100), M(88), M(12), M(0), 12);
    year.Add(&k401, M(200), M(200), M(156), M(44), M(0), 22);

    TRetireActTaxes month;
    month.Add(&k401, M(20), M(20), M(15.6), M(4.4), M(0), 22);
    month.Add(&ira, M(10), M(10), M(8.8), M(1.2), M(0), 12.00005);
    month.Add(&ira, M(30), M(30), M(22.8), M(7.2), M(0), 24);
    month.Add(&roth, M(5), M(0), M(0), M(0), M(5), 12);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        year.AddValues(month);
        ASSERT_EQ(year.Count(), 4);
        const struct
        {
            const TNamedAct* Act;
            double Bracket;
            double PreTax;
        } expected[] = {{&ira, 12, 100 + 10.0 * pass}, {&k401, 22, 200 + 20.0 * pass}, {&ira, 24, 30.0 * pass},
                        {&roth, 12, 5.0 * pass}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(year[i].Act(), expected[i].Act);
            EXPECT_EQ(year[i].TaxBracket(), expected[i].Bracket);
            EXPECT_EQ(year[i].PreTax1(), M(expected[i].PreTax));
        }
    }
    EXPECT_EQ(year.TaxesPaid(), M(12 + 44 + 2 * (4.4 + 1.2 + 7.2)));
}

// The sum learns where a month's entries went; once it is cleared and filled
// in another order, what it learnt names other entries or none at all.
TEST(RetireActTaxes, SummingAfterTheSumIsRefilledInAnotherOrder)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    const TNamedAct k401(QStringLiteral("401(k)"));
    TRetireActTaxes month;
    month.Add(&ira, M(30), M(30), M(22.8), M(7.2), M(0), 24);
    month.Add(&k401, M(20), M(20), M(15.6), M(4.4), M(0), 22);
    month.Add(&ira, M(10), M(10), M(8.8), M(1.2), M(0), 12);

    TRetireActTaxes sum;
    sum.Add(&ira, M(100), M(100), M(88), M(12), M(0), 12);
    sum.Add(&k401, M(200), M(200), M(156), M(44), M(0), 22);
    sum.Add(&ira, M(300), M(300), M(228), M(72), M(0), 24);
    sum.AddValues(month);
    sum.AddValues(month);
    EXPECT_EQ(sum[0].PreTax1(), M(120));
    EXPECT_EQ(sum[1].PreTax1(), M(240));
    EXPECT_EQ(sum[2].PreTax1(), M(360));

    sum.Clear();
    sum.Add(&k401, M(1000), M(1000), M(780), M(220), M(0), 22);
    sum.Add(&ira, M(2000), M(2000), M(1760), M(240), M(0), 12);
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        sum.AddValues(month);
        ASSERT_EQ(sum.Count(), 3);
        EXPECT_EQ(sum[0].Act(), &k401);
        EXPECT_EQ(sum[0].PreTax1(), M(1000 + 20.0 * pass));
        EXPECT_EQ(sum[1].Act(), &ira);
        EXPECT_EQ(sum[1].TaxBracket(), 12);
        EXPECT_EQ(sum[1].PreTax1(), M(2000 + 10.0 * pass));
        EXPECT_EQ(sum[2].Act(), &ira);
        EXPECT_EQ(sum[2].TaxBracket(), 24);
        EXPECT_EQ(sum[2].PreTax1(), M(30.0 * pass));
    }
}

// A sum knows whether it joined an entry to one whose bracket only lies within
// 0.0001 of its own; a sum that matched exactly or appended does not, and
// neither does a list filled by Add. A copy takes it over, a clear forgets it.
TEST(RetireActTaxes, ASumTellsWhetherItJoinedANearBracket)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    TRetireActTaxes month;
    month.Add(&ira, M(10), M(10), M(8), M(2), M(0), 12);
    month.Add(&ira, M(10), M(10), M(8), M(2), M(0), 12.00005);
    EXPECT_FALSE(month.MergedNearBracket());

    TRetireActTaxes year;
    year.Add(&ira, M(10), M(10), M(8), M(2), M(0), 22);
    year.AddValues(month);
    year.AddValues(month);
    EXPECT_FALSE(year.MergedNearBracket());
    EXPECT_EQ(year.IndexOf(&ira, 12), 1);
    EXPECT_EQ(year.IndexOf(&ira, 12.00005), -1);

    TRetireActTaxes nearMonth;
    nearMonth.Add(&ira, M(1), M(1), M(1), M(0), M(0), 22.00003);
    year.AddValues(nearMonth);
    EXPECT_TRUE(year.MergedNearBracket());
    EXPECT_EQ(year.Count(), 2);
    EXPECT_EQ(year[0].PreTax1(), M(11));

    TRetireActTaxes copy;
    copy.Assign(year);
    EXPECT_TRUE(copy.MergedNearBracket());
    copy.Clear();
    EXPECT_FALSE(copy.MergedNearBracket());
    copy.Assign(month);
    EXPECT_FALSE(copy.MergedNearBracket());
    EXPECT_TRUE(copy.SameKeys(month));
    EXPECT_FALSE(copy.SameKeys(year));
}

// A flat-tax average rounds each entry's taxes to cents, a half cent to the
// even cent: 0.125 and 0.375 lie exactly on the half.
TEST(RetireActTaxes, AveragedTaxesRoundHalfCentsToEven)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    const struct
    {
        double taxes, factor, averaged;
    } cases[] = {
        {0.25, 0.5, 0.12},
        {0.75, 0.5, 0.38},
        {-0.25, 0.5, -0.12},
        {325, 1.0 / 12, 27.08},
        {1000, 1.0 / 3, 333.33},
    };
    for (const auto& c : cases) {
        TRetireActTaxes taxes;
        taxes.Add(&ira, M(10), M(10), M(10), M(c.taxes), M(0), 22);
        taxes.AvgTaxes(c.factor);
        EXPECT_EQ(taxes[0].TaxesPaid(), M(c.averaged)) << c.taxes << " x " << c.factor;
        EXPECT_EQ(taxes[0].PreTax1(), M(10));
    }
}

TEST(RetireActTaxes, SumsAveragesAndCopies)
{
    const TNamedAct ira(QStringLiteral("IRA"));
    const TNamedAct roth(QStringLiteral("Roth IRA"));
    TRetireActTaxes year;
    year.Add(&ira, M(1200), M(1200), M(900), M(300), M(0), 22);

    TRetireActTaxes month;
    month.Add(&ira, M(100), M(100), M(75), M(25), M(0), 22);
    month.Add(&roth, M(50), M(0), M(0), M(0), M(50), 0);
    year.AddValues(month);
    ASSERT_EQ(year.Count(), 2);
    EXPECT_EQ(year[0].PreTax1(), M(1300));
    EXPECT_EQ(year[0].TaxesPaid(), M(325));
    EXPECT_EQ(year[1].NonTaxable(), M(50));

    // Only the taxes are averaged, each entry rounded to cents.
    year.AvgTaxes(1.0 / 12);
    EXPECT_EQ(year[0].TaxesPaid(), M(27.08));
    EXPECT_EQ(year[0].PreTax1(), M(1300));
    EXPECT_EQ(year.TaxesPaid(), M(27.08));

    TRetireActTaxes copy;
    copy.Add(&roth, M(9), M(9), M(9), M(9), M(9), 12);
    copy.Assign(year);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[0].Act(), &ira);
    EXPECT_EQ(copy[1].PreTax1(), M(50));

    copy.Assign(copy); // keeps its entries instead of clearing them away
    EXPECT_EQ(copy.Count(), 2);
    copy.AddValues(copy);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy[0].PreTax1(), M(2600));
}
