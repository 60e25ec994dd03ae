#include "batch/gap/BatchGapPaychecks.h"

#include "support/ShippedBooks.h"
#include "database/texts/CustomBooks.h"
#include "database/texts/LanguagesDM.h"
#include "database/texts/Multilingual.h"
#include "foundation/routines/FormatRoutines.h"

#include "../database/access/ClientDBFixture.h"

#include <QDir>
#include <QTemporaryDir>

#include <QLocale>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

namespace {

TBatchGapPaycheckInc YearlyInc(double aPercent, int aYears)
{
    TBatchGapPaycheckInc inc;
    inc.Method = sadimIncContribValue;
    inc.LimitMethod = saditYears;
    inc.IncPercent = aPercent;
    inc.IncYears = aYears;
    return inc;
}

struct TIncCase
{
    const char* Name;
    TBatchGapPaycheckInc Inc;
    double CurrPercent;
    bool Expected;
};

} // namespace

TEST(GapPaycheckInc, HasAutoIncFollowsMethodLimitAndMaximum)
{
    TBatchGapPaycheckInc atMax = YearlyInc(1, 3);
    atMax.HasMaxContrib = true;
    atMax.MaxContrib = 10;
    TBatchGapPaycheckInc initialOnly;
    initialOnly.InitialInc = 2;
    TBatchGapPaycheckInc byMaxIncrease = YearlyInc(1, 0);
    byMaxIncrease.LimitMethod = saditMaxIncrease;
    byMaxIncrease.MaxIncValue = 5;
    TBatchGapPaycheckInc percentMethod = YearlyInc(1, 3);
    percentMethod.Method = sadimIncContribPercent;
    const TIncCase cases[] = {
        {"yearly for three years", YearlyInc(1, 3), 4, true},
        {"no years", YearlyInc(1, 0), 4, false},
        {"no increase percent", YearlyInc(0, 3), 4, false},
        {"current at the maximum", atMax, 10, false},
        {"current below the maximum", atMax, 9.99, true},
        {"immediate increase only", initialOnly, 4, true},
        {"limited by the total increase", byMaxIncrease, 4, true},
        {"a percentage increase is not a gap increase", percentMethod, 4, false},
    };
    for (const TIncCase& c : cases)
        EXPECT_EQ(c.Inc.HasAutoInc(c.CurrPercent), c.Expected) << c.Name;
}

TEST(GapPaycheckInc, MatchesComparesOnlyTheFieldsItsLimitUses)
{
    const TBatchGapPaycheckInc a = YearlyInc(1, 3);
    TBatchGapPaycheckInc b = a;
    EXPECT_TRUE(a.Matches(b));
    b.IncYears = 4;
    EXPECT_FALSE(a.Matches(b));
    // Years mean nothing when the increase is limited by its total.
    TBatchGapPaycheckInc c = a, d = a;
    c.LimitMethod = d.LimitMethod = saditMaxIncrease;
    c.MaxIncValue = d.MaxIncValue = 5;
    d.IncYears = 9;
    EXPECT_TRUE(c.Matches(d));
    d.MaxIncValue = 5.001;
    EXPECT_FALSE(c.Matches(d));
    // A maximum that is not switched on is not compared.
    TBatchGapPaycheckInc e = a, f = a;
    f.MaxContrib = 12;
    EXPECT_TRUE(e.Matches(f));
    e.HasMaxContrib = f.HasMaxContrib = true;
    EXPECT_FALSE(e.Matches(f));
    b = a;
    b.IncPercent = 1.00005;
    EXPECT_TRUE(a.Matches(b));
}

class GapPaychecksTest : public ::testing::Test
{
protected:
    GapPaychecksTest() : Checks(Layout, ShippedBookTexts()) {}

    void SetUp() override
    {
        // Money cells use the adviser's locale; these cases are worked in US dollars.
        SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        Layout.ContribPercentDecimalCount = 1;
        for (TBatchGapPaycheck* c : {&Checks.Current, &Checks.Proposed, &Checks.AutoInc})
            c->GrossPay = Currency(2500);
        Checks.Current.PreTaxPercent = 4.125;
        Checks.Current.PreTaxDollar = Currency(103.13);
        Checks.Current.Taxes = Currency(400);
        Checks.Current.NetPay = Currency(1996.87);
        Checks.Current.ERContrib = Currency(50);
        Checks.Proposed.PreTaxPercent = 9;
        Checks.Proposed.PreTaxDollar = Currency(225);
        Checks.Proposed.Taxes = Currency(370.50);
        Checks.Proposed.NetPay = Currency(1904.50);
        Checks.Proposed.ERContrib = Currency(62.50);
        Checks.AutoInc.PreTaxPercent = 5;
        Checks.AutoInc.PreTaxDollar = Currency(125);
        Checks.AutoInc.Taxes = Currency(394);
        Checks.AutoInc.NetPay = Currency(1981);
        Checks.AutoInc.ERContrib = Currency(50.50);
    }

    void TearDown() override { ResetFormatLocale(); }

    QStringList Captions() const
    {
        QStringList list;
        for (int i = 0; i < Checks.Values.Count(); ++i)
            list << Checks.Values.Item(i).Caption;
        return list;
    }

    TBatchGapReportLayout Layout;
    TBatchGapPaychecks Checks;
    TBGPaycheckRowContext Context{QStringLiteral("403(b)"), false, true};
};

TEST_F(GapPaychecksTest, ComparisonRowsInOrderWithAlternateShading)
{
    Checks.AssignBGPaycheckReportValues(false, Context);
    EXPECT_EQ(Captions(), (QStringList{"Gross Pay", "403(b) Contribution", "Employer Contribution",
                                        "Additional Employer Match", "Withholding Taxes", "Net Pay",
                                        "Change in Take-Home Pay", "Tax Savings"}));
    for (int i = 0; i < Checks.Values.Count(); ++i)
        EXPECT_EQ(Checks.Values.Item(i).Highlight, i % 2 == 0) << i;
    const TGapPaycheckValue& contrib = Checks.Values.Item(1);
    // The current paycheck keeps four decimals, the proposals the layout's one.
    EXPECT_EQ(contrib.Current, QStringLiteral("4.125% / $103"));
    EXPECT_EQ(contrib.Proposed, QStringLiteral("9% / $225"));
    const TGapPaycheckValue& match = Checks.Values.Item(3);
    EXPECT_TRUE(match.Current.isEmpty());
    EXPECT_EQ(match.Proposed, QStringLiteral("$13"));
    const TGapPaycheckValue& net = Checks.Values.Item(5);
    EXPECT_TRUE(net.Bold);
    const TGapPaycheckValue& change = Checks.Values.Item(6);
    EXPECT_TRUE(change.IsDiffField);
    EXPECT_EQ(change.Proposed, QStringLiteral("($92)"));
    EXPECT_EQ(Checks.Values.Item(7).Proposed, QStringLiteral("$30"));
    EXPECT_EQ(Checks.Values.NonDiffCount(), 6);
    EXPECT_EQ(Checks.Values.GetNonDiff(5)->Caption, QStringLiteral("Net Pay"));
    EXPECT_EQ(Checks.Values.GetNonDiff(6), nullptr);
}

TEST_F(GapPaychecksTest, RowsFollowRothFundingAndAdditionalPay)
{
    // Fully funded: no differences to show; Roth adds its row; an employer
    // match that grows by only 0.50 shows no additional match.
    Checks.Proposed.ERContrib = Currency(50.50);
    Checks.Current.AddIncome = Currency(300);
    Context.FullyFunded = true;
    Context.ShowAutoInc = false;
    Checks.AssignBGPaycheckReportValues(true, Context);
    EXPECT_EQ(Captions(), (QStringList{"Gross Pay", "Additional Pay", "403(b) Contribution", "Employer Contribution",
                                        "Withholding Taxes", "Roth Contribution", "Net Pay"}));
    // The additional pay row is never shaded and the shading starts again after it.
    EXPECT_FALSE(Checks.Values.Item(1).Highlight);
    EXPECT_TRUE(Checks.Values.Item(2).Highlight);
    EXPECT_EQ(Checks.Values.Item(1).AutoInc, QStringLiteral("$300"));
}

// The calculation leaves a fully funded participant's proposal empty: nothing
// has to change, so the proposal prints the paycheck of today, gross pay first.
TEST_F(GapPaychecksTest, FullyFundedProposalIsTheCurrentPaycheck)
{
    Checks.Proposed.Clear();
    Context.FullyFunded = true;
    Checks.AssignBGPaycheckReportValues(true, Context);
    ASSERT_EQ(Captions(), (QStringList{"Gross Pay", "403(b) Contribution", "Employer Contribution", "Withholding Taxes",
                                        "Roth Contribution", "Net Pay"}));
    for (int i = 0; i < Checks.Values.Count(); ++i)
        EXPECT_EQ(Checks.Values.Item(i).Proposed, Checks.Values.Item(i).Current) << Captions().value(i).toStdString();
    EXPECT_EQ(Checks.Values.Item(0).Proposed, QStringLiteral("$2,500"));
    EXPECT_EQ(Checks.Values.Item(1).Proposed, QStringLiteral("4.125% / $103"));
    EXPECT_EQ(Checks.Values.Item(5).Proposed, QStringLiteral("$1,997"));
}

// Gross pay is the current paycheck's in every column, also where a
// proposal was left without one.
TEST_F(GapPaychecksTest, GrossPayIsTodaysInEveryColumn)
{
    Checks.AutoInc.Clear();
    Checks.Proposed.GrossPay = Currency();
    Checks.AssignBGPaycheckReportValues(false, Context);
    const TGapPaycheckValue& gross = Checks.Values.Item(0);
    EXPECT_EQ(gross.Current, QStringLiteral("$2,500"));
    EXPECT_EQ(gross.Proposed, gross.Current);
    EXPECT_EQ(gross.AutoInc, gross.Current);
}

TEST_F(GapPaychecksTest, IncreaseSentences)
{
    const QString prefix = QStringLiteral("your pre-tax contribution");
    EXPECT_EQ(Checks.IncreaseText(YearlyInc(1, 1), prefix),
              QStringLiteral("Beginning one year from now, increase your pre-tax contribution by 1% each year for 1 year."));
    EXPECT_EQ(Checks.IncreaseText(YearlyInc(1.5, 3), prefix),
              QStringLiteral("Beginning one year from now, increase your pre-tax contribution by 1.5% each year for 3 years."));
    TBatchGapPaycheckInc initial;
    initial.InitialInc = 2;
    EXPECT_EQ(Checks.IncreaseText(initial, prefix), QStringLiteral("Increase your pre-tax contribution immediately by 2%."));
    TBatchGapPaycheckInc full = YearlyInc(1, 3);
    full.InitialInc = 2;
    full.HasMaxContrib = true;
    full.MaxContrib = 10;
    EXPECT_EQ(Checks.IncreaseText(full, prefix),
              QStringLiteral("Increase your pre-tax contribution immediately by 2%, then one year from now increase by 1% "
                             "each year for 3 years and stop at a contribution of 10%."));
    EXPECT_TRUE(Checks.IncreaseText(YearlyInc(0, 3), prefix).isEmpty());
}

TEST_F(GapPaychecksTest, FootnotesNumberTheIncreasesThatApply)
{
    int next = 0;
    const auto number = [&next] { return QString::number(++next); };
    Checks.Current.IncPreTax = YearlyInc(1, 3);
    Checks.Current.IncRoth = YearlyInc(1, 3);
    Checks.Current.RothPercent = 2;
    Checks.AutoInc.IncPreTax = YearlyInc(2, 5);
    Checks.AssignBGPaycheckFootnotes(true, false, number);
    ASSERT_EQ(Checks.Footnotes.Count(), 2);
    EXPECT_EQ(Checks.Current.FootnoteNumber, QStringLiteral("1"));
    EXPECT_TRUE(Checks.Footnotes.Item(0).Note.contains(QStringLiteral("your pre-tax and Roth contributions")));
    EXPECT_EQ(Checks.AutoInc.FootnoteNumber, QStringLiteral("2"));
    EXPECT_TRUE(Checks.Footnotes.Item(1).Note.contains(QStringLiteral("for 5 years.")));

    // Fully funded: only the current paycheck is explained; at its maximum it has no note.
    next = 0;
    Checks.Current.IncPreTax.HasMaxContrib = true;
    Checks.Current.IncPreTax.MaxContrib = 4;
    Checks.Current.IncRoth.Clear();
    Checks.AssignBGPaycheckFootnotes(true, true, number);
    EXPECT_EQ(Checks.Footnotes.Count(), 0);
    EXPECT_FALSE(Checks.Current.HasFootnote());
    EXPECT_FALSE(Checks.AutoInc.HasFootnote());
}

TEST(GapPaychecks, StoredTextThatDoesNotFitPrintsAsStoredAndIsLogged)
{
    TBatchGapReportLayout layout;
    TBatchGapPaychecks checks(layout, [](const QString&, const QString& aKey) {
        return aKey == QLatin1String("PreTaxContrib") ? QStringLiteral("%d Contribution") : aKey;
    });
    checks.AssignBGPaycheckReportValues(false, {QStringLiteral("401(k)"), true, false});
    EXPECT_EQ(checks.Values.Item(1).Caption, QStringLiteral("%d Contribution"));
    ASSERT_EQ(checks.TextLog.size(), 1);
    EXPECT_TRUE(checks.TextLog.first().contains(QStringLiteral("PreTaxContrib")));
}

TEST(GapBooks, SpanishBooksHoldEveryEnglishKeyWithTheSamePlaceholders)
{
    for (const char* book : {"BatchGapReport", "General"}) {
        const auto en = ReadShippedBook(QLatin1String(book), QStringLiteral("en"));
        const auto es = ReadShippedBook(QLatin1String(book), QStringLiteral("es"));
        ASSERT_FALSE(en.isEmpty()) << book;
        EXPECT_EQ(QSet<QString>(en.keyBegin(), en.keyEnd()), QSet<QString>(es.keyBegin(), es.keyEnd())) << book;
        static const QRegularExpression placeholder(QStringLiteral("%[sd%]"));
        for (auto it = en.cbegin(); it != en.cend(); ++it) {
            QStringList a, b;
            for (auto m = placeholder.globalMatch(it.value()); m.hasNext();)
                a << m.next().captured();
            for (auto m = placeholder.globalMatch(es.value(it.key())); m.hasNext();)
                b << m.next().captured();
            EXPECT_EQ(a, b) << book << " " << it.key().toStdString();
        }
    }
}

TEST(GapBooks, ShippedBooksLoadThroughTheTextStoreInBothLanguages)
{
    // The support database is built from the shipped books as at start-up;
    // one bad line would leave the program without any book.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TdmLanguages dm;
    dm.SetConnectParams(EmbeddedParams(QDir(dir.path()).filePath(QString::fromLatin1(LanguagesDBFileName))));
    TCustomBooks noCustomBooks;
    TMultilingual texts(dm, &noCustomBooks);
    EXPECT_EQ(texts.GetValueInBook(QStringLiteral("BatchGapReport"), QStringLiteral("GrossPay")), QStringLiteral("Gross Pay"));
    EXPECT_EQ(texts.GetValueInBook(QStringLiteral("General"), QStringLiteral("EmployerContrib")),
              QStringLiteral("Employer Contribution"));
    EXPECT_FALSE(texts.GetValueInBook(QStringLiteral("GlidePaths"), QStringLiteral("NotFound")).isEmpty());
    texts.SetActiveLanguage(SpanishLanguageID);
    EXPECT_EQ(texts.GetValueInBook(QStringLiteral("BatchGapReport"), QStringLiteral("NetPay")), QStringLiteral("Pago neto"));
}
