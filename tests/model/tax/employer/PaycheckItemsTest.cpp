#include "EmployerFixture.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/IniNames.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"

namespace {
TNotifyEvent Counter(int& aCount)
{
    TNotifyEvent e;
    e.Call = [&aCount](void*) { ++aCount; };
    return e;
}
} // namespace

// Deduction items

TEST(PaycheckDeductItemsTest, TextRoundTripAndDamagedLines)
{
    TPaycheckDeductItems items;
    items.Add(QStringLiteral("Dental, family"), Currency(12.5));
    items.Add(QStringLiteral("Vision"), Currency(3));
    TPaycheckDeductItems copy;
    copy.LoadFromBytes(items.SaveToBytes());
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(0).Name(), QStringLiteral("Dental, family"));
    EXPECT_EQ(copy.Items(0).Value(), Currency(12.5));
    EXPECT_EQ(copy.TotalValue(), Currency(15.5));

    copy.LoadFromBytes("no comma\r\n,7.25\r\nBad,abc\r\nComma,1,5\r\n");
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_EQ(copy.Items(0).Name(), QString());
    EXPECT_EQ(copy.Items(0).Value(), Currency(7.25));
    EXPECT_EQ(copy.Items(1).Value(), Currency());
    // A comma decimal separator of another locale reads the same.
    EXPECT_EQ(copy.Items(2).Value(), Currency(1.5));
}

TEST(PaycheckDeductItemsTest, AddingItemsAndValues)
{
    TPaycheckDeductItems a;
    a.Add(QStringLiteral("Dental"), Currency(10));
    TPaycheckDeductItems b;
    b.Add(QStringLiteral("DENTAL"), Currency(12));
    b.Add(QStringLiteral("Vision"), Currency());
    b.Add(QStringLiteral("Child Care"), Currency(5));
    a.AddItemsAndValues(b);
    ASSERT_EQ(a.Count(), 2);
    EXPECT_EQ(a.Items(0).Value(), Currency(22));
    EXPECT_EQ(a.Items(1).Name(), QStringLiteral("Child Care"));

    TPaycheckDeductItems target;
    target.Add(QStringLiteral("child care"), Currency(1));
    a.AddItemsWithValues(target);
    ASSERT_EQ(target.Count(), 2);
    EXPECT_EQ(target.Items(1).Name(), QStringLiteral("Dental"));

    a.LoadDefaultItems({QStringLiteral("X"), QStringLiteral("Y")});
    EXPECT_EQ(a.Count(), 2);
    EXPECT_EQ(a.TotalValue(), Currency());
}

TEST(PaycheckYTDValuesTest, ChangesAndDerivedValues)
{
    int changes = 0;
    TPaycheckYTDValues ytd(Counter(changes));
    ytd.SetIncome(Currency(1000));
    ytd.SetAddIncome(Currency(100));
    ytd.SetSec125(Currency(50));
    ytd.SetTSA(Currency(75.5));
    ytd.SetIncome(Currency(1000.005));
    EXPECT_EQ(changes, 4);
    EXPECT_FALSE(ytd.HasYTDData());
    ytd.SetCheckNo(3);
    EXPECT_TRUE(ytd.HasYTDData());
    EXPECT_EQ(ytd.NetIncome(), Currency(974.5));
    TPaycheckYTDValues copy;
    copy.Assign(ytd);
    EXPECT_EQ(copy.CheckNo(), 3);
    EXPECT_EQ(copy.TSA(), Currency(75.5));
}

TEST(PaycheckLocalTaxTest, ValueToleranceAndReadsBringTheOwnerUpToDate)
{
    int changes = 0, checks = 0;
    TPaycheckLocalTax tax(QStringLiteral("City"), Counter(changes), Counter(checks));
    tax.SetValue(1.5);
    tax.SetValue(1.50001);
    EXPECT_EQ(changes, 1);
    tax.SetTax(Currency(3));
    EXPECT_EQ(tax.Tax(), Currency(3));
    EXPECT_EQ(checks, 1);
}

// The paycheck's local-tax list

class PaycheckLocalTaxesFixture : public EmployerFixture
{
protected:
    TEmployerLocalTax& AddEmployerTax(const QString& aName, TLocalTaxMethod aMethod, double aValue, bool aPrompt)
    {
        TEmployerLocalTax& t = Employer->LocalTaxes().Add();
        t.SetTaxName(aName);
        t.SetTaxMethod(aMethod);
        t.SetValue(aValue);
        t.SetPromptUser(aPrompt);
        return t;
    }
};

TEST_F(PaycheckLocalTaxesFixture, DescriptionJoinsActiveTaxes)
{
    const TFormatLocaleScope us(QLocale(QLocale::English, QLocale::UnitedStates));
    TPaycheckLocalTaxes list(nullptr, {}, {});
    struct Case
    {
        std::vector<double> taxes;
        bool pennies;
        const char* expected;
    } cases[] = {
        {{}, true, ""},
        {{12.6}, false, "A of $13"},
        {{10, 5, 0}, true, "A of $10.00 and B of $5.00."},
        {{10, 5, 2.5}, true, "A of $10.00; B of $5.00; and C of $2.50."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        list.Clear();
        char name = 'A';
        for (double t : c.taxes)
            list.Add(QString(QChar(name++))).SetTax(Currency(t));
        EXPECT_EQ(list.GetDescription(c.pennies), QString::fromLatin1(c.expected));
    }
    list.Items(0).SetActive(false);
    EXPECT_EQ(list.GetDescription(true), QStringLiteral("B of $5.00 and C of $2.50."));
    EXPECT_EQ(list.TaxTotal(), Currency(17.5));
    EXPECT_THROW(list.Items(3), ERangeError);
}

TEST_F(PaycheckLocalTaxesFixture, LookupsAndValueCopies)
{
    int changes = 0;
    TPaycheckLocalTaxes three(nullptr, {}, Counter(changes));
    for (const char* n : {"City", "County", "School"})
        three.Add(QString::fromLatin1(n)).SetValue(1);
    EXPECT_EQ(changes, 3);
    TPaycheckLocalTaxes two(nullptr, {}, {});
    two.Add(QStringLiteral("x")).SetValue(2);
    two.Add(QStringLiteral("y")).SetValue(3);
    three.AssignTaxValues(two);
    EXPECT_EQ(three.Items(0).Value(), 2);
    EXPECT_EQ(three.Items(1).Value(), 3);
    EXPECT_EQ(three.Items(2).Value(), 1);
    EXPECT_EQ(three.GetByName(QStringLiteral("SCHOOL")), &three.Items(2));
    EXPECT_EQ(three.GetValueByName(QStringLiteral("county")), Currency(3));
    EXPECT_EQ(three.GetValueByName(QStringLiteral("none")), Currency());
}

TEST_F(PaycheckLocalTaxesFixture, EnteredValuesRoundTripUnderAnyName)
{
    const QString awkward = QStringLiteral("City=1 [old]; 5% tax\r\nline two");
    AddEmployerTax(awkward, ltmPercentOfGross, 1.0, true);
    AddEmployerTax(QStringLiteral("Flat"), ltmDollar, 4.0, true);
    AddEmployerTax(QStringLiteral("NoPrompt"), ltmPercentOfGross, 2.0, false);

    TPaycheckLocalTaxes list(nullptr, {}, {});
    list.SetEmployerSource([this] { return Employer.get(); });
    for (int i = 0; i < Employer->LocalTaxes().Count(); ++i)
        list.Add(Employer->LocalTaxes().Items(i).TaxName());
    list.Items(0).SetValue(1.75);
    list.Items(1).SetValue(6.5);
    list.Items(2).SetValue(9);

    TMemIniFile f;
    list.SaveToINIFile(f);
    QStringList keys;
    f.ReadSection(QStringLiteral("LocalTax"), keys);
    EXPECT_EQ(keys.size(), 2);

    // The text survives as bytes and reads back to the same values.
    TMemIniFile reread;
    reread.LoadFromBytes(f.SaveToBytes());
    QStringList sections;
    reread.ReadSections(sections);
    EXPECT_EQ(sections, QStringList{QStringLiteral("LocalTax")});
    TPaycheckLocalTaxes loaded(nullptr, {}, {});
    loaded.SetEmployerSource([this] { return Employer.get(); });
    for (int i = 0; i < 3; ++i)
        loaded.Add(Employer->LocalTaxes().Items(i).TaxName());
    loaded.LoadFromINIFile(reread);
    EXPECT_DOUBLE_EQ(loaded.Items(0).Value(), 1.75);
    EXPECT_DOUBLE_EQ(loaded.Items(1).Value(), 6.5);
    EXPECT_DOUBLE_EQ(loaded.Items(2).Value(), 0); // not stored, not read

    // A missing key takes the employer's value.
    TMemIniFile empty;
    loaded.LoadFromINIFile(empty);
    EXPECT_DOUBLE_EQ(loaded.Items(0).Value(), 1.0);
    EXPECT_DOUBLE_EQ(loaded.Items(1).Value(), 4.0);

    TPaycheckLocalTaxes orphan(nullptr, {}, {});
    EXPECT_THROW(orphan.SaveToINIFile(f), EArgumentError);
}

TEST(IniNamesTest, EncodingIsReversibleAndLeavesPlainNames)
{
    const QString names[] = {QStringLiteral("City Tax"), QStringLiteral("a=b"), QStringLiteral("[x];y"),
        QStringLiteral("50%3D off"), QStringLiteral("two\r\nlines"), QStringLiteral("%")};
    for (const QString& n : names) {
        const QString key = EncodeIniName(n);
        EXPECT_FALSE(key.contains(QLatin1Char('=')) || key.contains(QLatin1Char('[')) || key.contains(QLatin1Char(';'))
            || key.contains(QLatin1Char('\n')))
            << key.toStdString();
        EXPECT_EQ(DecodeIniName(key), n);
    }
    EXPECT_EQ(EncodeIniName(QStringLiteral("City Tax")), QStringLiteral("City Tax"));
}

// Income log and contribution changes

TEST(PayIncomeEventsTest, AssignCopiesInOrder)
{
    TPayIncomeEvents log;
    log.Add(QStringLiteral("YTD Income"), Currency(100));
    log.Add(QStringLiteral("Check #4"), Currency(25));
    TPayIncomeEvents copy;
    copy.Add(QStringLiteral("old"), Currency(1));
    copy.Assign(log);
    ASSERT_EQ(copy.Count(), 2);
    EXPECT_EQ(copy.Items(1).Descrip(), QStringLiteral("Check #4"));
    EXPECT_EQ(copy.Items(1).Value(), Currency(25));
}

TEST(PayActContribChangeTest, DefaultsWriteNothingAndReadBack)
{
    TPayActContribChange change;
    TMemIniFile f;
    change.SaveToINIFile(QStringLiteral("S"), f, radmPercentOfPay);
    EXPECT_FALSE(f.SectionExists(QStringLiteral("S")));
    TPayActContribChange read;
    read.SetIncLimitYears(9);
    read.LoadFromINIFile(QStringLiteral("S"), f, radmDollar);
    EXPECT_EQ(read.FutureContribMethod(), radmDollar);
    EXPECT_EQ(read.IncLimitYears(), 3);
    EXPECT_DOUBLE_EQ(read.ChangeContribYears(), 1.0);

    f.WriteInteger(QStringLiteral("S"), QStringLiteral("FutureContribMethod"), 7);
    f.WriteInteger(QStringLiteral("S"), QStringLiteral("IncContrib"), 4);
    f.WriteInteger(QStringLiteral("S"), QStringLiteral("IncLimitMethod"), 2);
    read.LoadFromINIFile(QStringLiteral("S"), f, radmPercentOfPay);
    EXPECT_EQ(read.FutureContribMethod(), radmPercentOfPay);
    EXPECT_EQ(read.IncContribMethod(), sadimNone);
    EXPECT_EQ(read.IncLimitMethod(), saditYears);
}

TEST(PayActContribChangeTest, SettingsRoundTripThroughTheFourSections)
{
    int changes = 0;
    TPayActsContribChanges all(Counter(changes));
    TPayActContribChange& roth = all.GetChanges(pra457Roth);
    roth.SetFutureContribMethod(radmDollar);
    roth.SetChangeContribYears(2.5);
    roth.SetFutureContribDollar(150);
    roth.SetFutureContribPercent(4.123456);
    roth.SetIncContribMethod(sadimIncContribPercent);
    roth.SetIncPercent(0.5);
    roth.SetIncLimitMethod(saditMaxIncrease);
    roth.SetIncLimitMaxIncDollar(Currency(500));
    roth.SetIncLimitMaxIncPercent(3);
    roth.SetHasMaxContrib(true);
    roth.SetMaxContribDollar(Currency(9000));
    roth.SetMaxContribPercent(10);
    roth.SetIncLimitYears(5);
    EXPECT_EQ(changes, 13);
    EXPECT_DOUBLE_EQ(roth.FutureContribPercent(), 4.1235);
    EXPECT_DOUBLE_EQ(roth.FutureContribValue(), 150);

    TMemIniFile f;
    all.SaveToINIFile(f, radmPercentOfPay);
    EXPECT_TRUE(f.SectionExists(QStringLiteral("ActChanges_3")));
    EXPECT_FALSE(f.SectionExists(QStringLiteral("ActChanges_0")));
    TPayActsContribChanges back;
    back.LoadFromIniFile(f, radmPercentOfPay);
    const TPayActContribChange& r = back.GetChanges(pra457Roth);
    EXPECT_EQ(r.FutureContribMethod(), radmDollar);
    EXPECT_DOUBLE_EQ(r.ChangeContribYears(), 2.5);
    EXPECT_DOUBLE_EQ(r.FutureContribPercent(), 4.1235);
    EXPECT_EQ(r.IncContribMethod(), sadimIncContribPercent);
    EXPECT_EQ(r.IncLimitMethod(), saditMaxIncrease);
    EXPECT_EQ(r.IncLimitMaxIncDollar(), Currency(500));
    EXPECT_DOUBLE_EQ(r.IncLimitMaxIncPercent(), 3);
    EXPECT_TRUE(r.HasMaxContrib());
    EXPECT_EQ(r.MaxContribDollar(), Currency(9000));
    EXPECT_EQ(r.IncLimitYears(), 5);

    TPayActsContribChanges copy;
    copy.Assign(all);
    EXPECT_EQ(copy.GetChanges(pra457Roth).IncLimitMethod(), saditMaxIncrease);

    // Switching a change on clears the increase rule; a maximum has no value.
    roth.SetChangeContrib(true);
    EXPECT_EQ(roth.IncContribMethod(), sadimNone);
    roth.SetFutureContribMethod(radmMaximum);
    EXPECT_EQ(roth.FutureContribValue(), 0);
    roth.SetIncDollar(0.005);
    roth.SetIncPercent(0.50005);
    EXPECT_EQ(changes, 15);
}
