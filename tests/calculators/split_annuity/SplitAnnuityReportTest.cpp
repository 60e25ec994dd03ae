#include "calculators/split_annuity/NTierCalcsdm.h"

#include "SplitAnnuityTestCases.h"
#include "foundation/types/Clock.h"
#include "platform/report/ReportPipeline.h"

#include "foundation/routines/FormatRoutines.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

using SplitAnnuityCases::TwoTiers;

// Three allocations: an immediate SPIA, a fixed-indexed deferral that is then
// paid out by a fixed annuity, and a variable final allocation.
std::unique_ptr<TNTierCalcClass> ThreeProducts()
{
    auto calc = TwoTiers();
    calc->SetTierCount(3);
    calc->Tier(0).SetPayoutAnnuityType(TNTierDistAnnuityType::ntdatCD);
    calc->Tier(1).SetDistYears(5);
    calc->Tier(1).SetAccumAnnuityType(TNTierAccumAnnuityType::ntaatIndexed);
    calc->FinalTier().SetAccumAnnuityType(TNTierAccumAnnuityType::ntaatVariable);
    calc->UpdateCalc();
    return calc;
}

TEST(SplitAnnuityReportTest, SurrenderSentence)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    EXPECT_EQ(NTierSurrenderSentence({7, 6, 5}, 0),
              QStringLiteral("If the client withdraws any funds in the first 3 years, a surrender fee will be charged, "
                             "equal to 7% in the first year, 6% in the second year,  and 5% in the third year. Actual "
                             "deductions for fees and charges may be less."));
    EXPECT_EQ(NTierSurrenderSentence({7.5}, 10),
              QStringLiteral("The client may withdraw up to 10% of the investment per year without incurring surrender "
                             "charges. If the annual withdrawal amount from the investment exceeds 10% per year a "
                             "surrender fee will be charged, equal to 7.5% of the amount withdrawn that exceeds the "
                             "allowed 10% in the first year. Actual deductions for fees and charges may be less."));
    EXPECT_EQ(NTierSurrenderSentence({3, 2}, 0),
              QStringLiteral("If the client withdraws any funds in the first 2 years, a surrender fee will be charged, "
                             "equal to 3% in the first year, 2% in the second year. Actual deductions for fees and "
                             "charges may be less."));
}

TEST(SplitAnnuityReportTest, TwoTierNarratives)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = TwoTiers();
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    const QString& notation = dm.TierNotationTags();
    EXPECT_TRUE(notation.contains(QStringLiteral(
        "a. Invest $25,274 in a <Underline>fixed annuity</Underline> with a 5-year maturity earning a 6% rate of return "
        "and withdraw $487 monthly from this investment, with the first withdrawal occurring at the end of the first "
        "month of the investment. ")))
        << notation.toStdString();
    EXPECT_TRUE(notation.contains(QStringLiteral(
        "b. Invest $74,726 in a <Underline>fixed annuity</Underline> with a 5 year maturity earning 6% simple interest. ")));

    const QString& header = dm.HeaderTextTags();
    EXPECT_TRUE(header.startsWith(QStringLiteral(
        "In this <Underline>annuity</Underline><Sup>i</Sup> investment strategy, a client will invest $100,000. This "
        "money will be invested in these accounts: (a) <Underline>fixed annuity</Underline><Sup>ii</Sup> with a "
        "5-year maturity ($25,274); (b) <Underline>fixed annuity</Underline><Sup>ii</Sup> with a 5-year maturity "
        "($74,726); ")))
        << header.toStdString();
    // One income, no joining word; then the final balance.
    EXPECT_TRUE(header.endsWith(QStringLiteral(
        "Based on the assumptions made below the investor will receive $487 per month for the first 5 years of the "
        "investment. At the end of the 5-year period, the investor will have a cash balance of $100,000.")))
        << header.toStdString();
    EXPECT_EQ(dm.Footnotes().Count(), 2);
    // A fixed payout after the first allocation counts as a second annuity.
    EXPECT_EQ(dm.HeaderText2Tags(),
              QStringLiteral("<BoldUnderline>Notes</BoldUnderline>\r\n1) By moving the balance from one annuity "
                             "account to a new annuity account there will be new surrender charges (early withdrawal "
                             "penalties) and changes to expenses and available investment options and features."));
    EXPECT_TRUE(dm.HeaderText().startsWith(QStringLiteral("{\\rtf")));
}

TEST(SplitAnnuityReportTest, FootnotesInOrderOfFirstMention)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = ThreeProducts();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    const Currency income = calc->Tier(0).PayoutDollar();
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    const TSplitAnnuityFootnotes& notes = dm.Footnotes();
    ASSERT_EQ(notes.Count(), 5);
    const char* names[] = {"annuity", "spia", "indexed", "variable", "fixed"};
    const char* ids[] = {"i", "ii", "iii", "iv", "v"};
    for (int k = 0; k < 5; ++k) {
        ASSERT_NE(notes.Get(QString::fromLatin1(names[k])), nullptr) << names[k];
        EXPECT_EQ(notes.Get(QString::fromLatin1(names[k]))->Id, QString::fromLatin1(ids[k])) << names[k];
    }
    EXPECT_TRUE(notes.Text().startsWith(QStringLiteral("i. An \"annuity\" is a series")));

    // The deferral paid out later gets its own paragraphs, its product no new label.
    EXPECT_TRUE(dm.TierNotationTags().contains(QStringLiteral("<Bold>At the Beginning of Year 6:</Bold>")));
    EXPECT_TRUE(dm.HeaderTextTags().contains(QStringLiteral(
        "At the beginning of year 6, the accumulation value of the (b) fixed-indexed annuity with a 5-year maturity")));
    EXPECT_TRUE(dm.HeaderTextTags().contains(QStringLiteral("will be reinvested in (d) a fixed annuity<Sup>v</Sup>")));
    EXPECT_TRUE(dm.HeaderTextTags().contains(QStringLiteral(", and ")));

    // The notes: the 0% view of the variable allocation and the second annuity.
    const QString& notes2 = dm.HeaderText2Tags();
    EXPECT_TRUE(notes2.startsWith(QStringLiteral("<BoldUnderline>Notes</BoldUnderline>\r\n1) If the variable annuity "
                                                 "listed in (c) above yielded a 0% return (no return) then the result "
                                                 "would be different:  The projected cash value in 10 years would be ")))
        << notes2.toStdString();
    EXPECT_TRUE(notes2.contains(QStringLiteral("2) By moving the balance from one annuity account")));
    // Printing leaves the case as it was.
    EXPECT_EQ(calc->Tier(0).PayoutDollar(), income);
    EXPECT_DOUBLE_EQ(calc->FinalTier().AccumROR(), 0.06);
}

TEST(SplitAnnuityReportTest, QualifiedNotes)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = ThreeProducts();
    calc->SetPrincipalType(TNTierPrincipalType::ntptQualified);
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    const QString& notes = dm.HeaderText2Tags();
    const int spia = notes.indexOf(QStringLiteral("When a qualified annuity\u2019s account balance"));
    const int exchange = notes.indexOf(QStringLiteral("In this annuity example, a 1035 Exchange"));
    const int twice = notes.indexOf(QStringLiteral("By moving the balance"));
    const int rollover = notes.indexOf(QStringLiteral("In a qualified retirement account like an IRA"));
    EXPECT_GT(spia, 0);
    EXPECT_GT(exchange, spia);
    EXPECT_GT(twice, exchange);
    EXPECT_GT(rollover, twice);
    EXPECT_TRUE(notes.contains(QStringLiteral("5) In a qualified")));
}

TEST(SplitAnnuityReportTest, YearGridAndItsZeroReturnPass)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = ThreeProducts();
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    const TNTierTierReportRows& rows = dm.YearRows();
    // Two passes of a header, a sub-header and years 1 to 10.
    ASSERT_EQ(rows.Count(), 2 * (2 + 10));
    EXPECT_EQ(rows[0].GroupID, 0);
    EXPECT_EQ(rows[12].GroupID, 1);
    EXPECT_TRUE(rows[0].IsHeader);
    EXPECT_EQ(rows[1].Caption, QStringLiteral("Year"));
    const TNTierTierReportRow& year1 = rows[2];
    const TNTierTierReportRow& year2 = rows[3];
    EXPECT_EQ(year1.Caption, QStringLiteral("1"));
    EXPECT_TRUE(year1.Values[0].Value.startsWith(QLatin1Char('$')));
    EXPECT_FALSE(year2.Values[0].Value.contains(QLatin1Char('$')));
    EXPECT_FALSE(year2.Values[0].Value.isEmpty());
    EXPECT_TRUE(year1.Values.back().ShowRightLine);
    EXPECT_TRUE(year1.Values[0].ShowLeftLine);
    for (int r = 2; r < 12; ++r)
        EXPECT_EQ(rows[r].IsTeriaryHeader, (r - 1) % 5 == 0) << r;
    EXPECT_EQ(static_cast<int>(year1.Values.size()), dm.YearGridClmCount());
    EXPECT_EQ(dm.DetailChartCount(), 2);

    TPipelineSet set;
    dm.AddPipelines(set);
    const TDataPipeline* charts = set.Find(QStringLiteral("plNTierDetailCharts"));
    ASSERT_NE(charts, nullptr);
    EXPECT_EQ(charts->RecordCount(), 2);
    EXPECT_EQ(charts->Value(1, QStringLiteral("header")).toString(), NTierReportTexts::ChartIntros[1]);
    EXPECT_FALSE(charts->Value(2, QStringLiteral("Header")).isValid());
    const TDataPipeline* years = set.Find(QStringLiteral("plNTierYearRows"));
    EXPECT_EQ(years->Value(12, QStringLiteral("Header")).toString(), NTierReportTexts::GridIntros[1]);
    const TDataPipeline* values = set.Find(QStringLiteral("plNTierYearRowValues"));
    EXPECT_EQ(values->RecordCount(), rows.DetailValueCount());
    EXPECT_EQ(values->Value(0, QStringLiteral("RowID")).toInt(), 0);
    EXPECT_FALSE(values->Value(rows.DetailValueCount(), QStringLiteral("Value")).isValid());
}

// The worked case with a surrender schedule of 7, 6 and 5% on the final
// allocation: its 74,725.82 grows 6% a year to 79,209.37, 83,961.93,
// 88,999.65 and 94,339.63; a full withdrawal in year 1 is charged
// 0.07 x 79,209.37 = 5,544.66 and leaves 73,664.71, in year 3 it is charged
// 4,449.98 and leaves 84,549.67, and from year 4 nothing is charged.
TEST(SplitAnnuityReportTest, SurrenderGridOfTheFinalAllocation)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    auto calc = TwoTiers();
    calc->UpdateCalc();
    EXPECT_FALSE(calc->HasSurrenderFees());
    TNTierSurrender& fees = calc->FinalTier().AccumSurrender();
    fees.Method = TNTierSurrenderFeeMethod::ntsfmCommaText;
    fees.NumberOfYears = 3;
    fees.CSVs = {"7", "6", "5"};
    calc->UpdateCalc();
    ASSERT_FALSE(calc->CalcError()) << calc->ErrorMsg().toStdString();
    EXPECT_TRUE(calc->HasSurrenderFees());
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    const TNTierTierReportRows& rows = dm.SurrenderRows();
    // A header, a sub-header and years 1 to 5, one pass only.
    ASSERT_EQ(rows.Count(), 2 + 5);
    for (int r = 0; r < rows.Count(); ++r) {
        EXPECT_EQ(rows[r].GroupID, 0);
        EXPECT_EQ(static_cast<int>(rows[r].Values.size()), dm.SurrenderGridClmCount()) << r;
    }
    const auto values = [&](int aRow) {
        QStringList list;
        for (const TNTierRowValue& v : rows[aRow].Values)
            list << v.Value;
        return list;
    };
    const int n = dm.SurrenderGridClmCount();
    ASSERT_GE(n, 3);
    EXPECT_EQ(values(0).mid(n - 3), (QStringList{QStringLiteral("Final Allocation"), QString(), QString()}));
    EXPECT_EQ(values(1).mid(n - 3),
              (QStringList{QStringLiteral("Balance"), QStringLiteral("Fee"), QStringLiteral("Cash Value")}));
    EXPECT_FALSE(values(1).contains(QStringLiteral("After-Tax"))) << "no income in the surrender grid";
    EXPECT_EQ(values(2).mid(n - 3),
              (QStringList{QStringLiteral("$79,209"), QStringLiteral("$5,545"), QStringLiteral("$73,665")}));
    EXPECT_EQ(values(4).mid(n - 3),
              (QStringList{QStringLiteral("89,000"), QStringLiteral("4,450"), QStringLiteral("84,550")}));
    EXPECT_EQ(values(5).mid(n - 3), (QStringList{QStringLiteral("94,340"), QString(), QStringLiteral("94,340")}));
    EXPECT_TRUE(rows[2].Values[static_cast<size_t>(n - 3)].ShowLeftLine);
    EXPECT_TRUE(rows[2].Values.back().ShowRightLine);

    TPipelineSet set;
    dm.AddPipelines(set);
    const TDataPipeline* pipeRows = set.Find(QStringLiteral("plNTierSurrenderFeeRows"));
    const TDataPipeline* pipeValues = set.Find(QStringLiteral("plNTierSurrenderFeeValues"));
    ASSERT_NE(pipeRows, nullptr);
    ASSERT_NE(pipeValues, nullptr);
    EXPECT_EQ(pipeRows->RecordCount(), rows.Count());
    EXPECT_EQ(pipeRows->Value(2, QStringLiteral("columncount")).toInt(), n);
    EXPECT_EQ(pipeRows->Value(2, QStringLiteral("Caption")).toString(), QStringLiteral("1"));
    EXPECT_EQ(pipeValues->RecordCount(), rows.DetailValueCount());
    EXPECT_EQ(pipeValues->Value(pipeValues->RecordCount() - 1, QStringLiteral("RowID")).toInt(), rows.Count() - 1);
    EXPECT_FALSE(pipeRows->Value(rows.Count(), QStringLiteral("Caption")).isValid());
}

// A machine whose locale names no currency still prints dollars.
TEST(SplitAnnuityReportTest, MoneyTextsAreDollarsWhateverTheLocale)
{
    const TFormatLocaleScope plain{QLocale::c()};
    ASSERT_FALSE(Format(QStringLiteral("%.0m"), {100000.0}).contains(QLatin1Char('$')));
    EXPECT_EQ(NTierMoney0(100000), QStringLiteral("$100,000"));
    EXPECT_EQ(NTierMoney0(-486.76), QStringLiteral("-$487"));
    EXPECT_EQ(NTierTrimmedDollar(25), QStringLiteral("$25"));
    EXPECT_EQ(NTierTrimmedDollar(5.5), QStringLiteral("$5.50"));
    auto calc = TwoTiers();
    TdmNTierCalcs dm(*calc);
    dm.PreparePrint();
    EXPECT_TRUE(dm.TierNotationTags().contains(QStringLiteral("a. Invest $25,274 in a ")))
        << dm.TierNotationTags().toStdString();
    EXPECT_TRUE(dm.TierNotationTags().contains(QStringLiteral("withdraw $487 monthly")));
    EXPECT_TRUE(dm.HeaderTextTags().contains(QStringLiteral("a client will invest $100,000.")));
    bool principal = false;
    const TNTierDataRows& data = dm.DataColumn();
    for (std::size_t i = 0; i < data.size(); ++i)
        principal = principal || data[i].Value == QStringLiteral("$100,000");
    EXPECT_TRUE(principal);
}

TEST(SplitAnnuityReportTest, DataColumnAndTierTable)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 6, 1));
    auto calc = TwoTiers();
    calc->SetDOB(DateTime::EncodeDate(1961, 3, 1));
    calc->UpdateCalc();
    TdmNTierCalcs dm(*calc);
    dm.ShowTierYears = true;
    dm.ShowTierAges = true;
    dm.PreparePrint();
    const TNTierDataRows& data = dm.DataColumn();
    ASSERT_GE(data.size(), 8u);
    EXPECT_EQ(data[0].RowType, TNTierDataRowType::ntdrtHeader);
    EXPECT_EQ(data[1].Value, QStringLiteral("03/01/1961"));
    EXPECT_EQ(data[4].Value, QStringLiteral("$100,000"));

    const TNTierTierReportRows& tiers = dm.TierRows();
    const auto find = [&](const QString& aCaption) -> const TNTierTierReportRow* {
        for (int i = 0; i < tiers.Count(); ++i)
            if (tiers[i].Caption == aCaption)
                return &tiers[i];
        return nullptr;
    };
    const TNTierTierReportRow* span = find(QStringLiteral("Start-End Year/Ages"));
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(span->Values[0].Value, QStringLiteral("1-5/65-70"));
    EXPECT_EQ(find(QStringLiteral("Initial Principal Allocated"))->Values[1].Value, QStringLiteral("$74,726"));
    EXPECT_EQ(find(QStringLiteral("Number of Years"))->Values[1].Value, QStringLiteral("N/A"));
    EXPECT_EQ(find(QStringLiteral("Monthly Income"))->Values[0].Value, QStringLiteral("$487"));
    // The first allocation does not accumulate.
    EXPECT_EQ(tiers[2].Values[0].Value, QStringLiteral("N/A"));
    EXPECT_EQ(tiers[2].Values[1].Value, QStringLiteral("Fixed"));
}

TEST(SplitAnnuityReportTest, TypedTextPrintsAsTyped)
{
    const TFormatLocaleScope us{QLocale(QLocale::English, QLocale::UnitedStates)};
    const QString typed = QStringLiteral("<Bold>{x}\\");
    const QString rich = NTierReportTexts::TaggedToRichText(QStringLiteral("<Underline>") + NTierReportTexts::EscapeTagText(typed)
                                                            + QStringLiteral("</Underline>"));
    EXPECT_TRUE(rich.startsWith(QStringLiteral("{\\rtf")));
    EXPECT_TRUE(rich.contains(QStringLiteral("<Bold>\\{x\\}\\\\"))) << rich.toStdString();
    EXPECT_FALSE(rich.contains(QStringLiteral("\\b ")));
}

} // namespace
