#include "batch/paycheck/PaycheckAnalysis.h"

#include "batch/engine/BPClass.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"

#include "support/BiweeklyPaycheck.h"

#include <QLocale>
#include <gtest/gtest.h>

using DateTime::EncodeDate;

namespace {

// The biweekly paycheck of 2,000 with 4 % pre-tax; the layout offers today's
// 4 %, 2.5 and 5 points more, in percent of pay.
class PaycheckAnalysisTest : public ::testing::Test
{
protected:
    PaycheckAnalysisTest() : FClock(EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        SetFormatLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        SetUpBiweeklyPaycheck(ER, P);
        Client.FirstName = QStringLiteral("Ann");
        Client.LastName = QStringLiteral("Lee");
        Client.SetDOB(EncodeDate(1970, 6, 10));
        Client.SetRetireAgeInt(65);
        Client.SetRetireMonth(5);
        Client.AnnualIncome = Currency(52000);
        Client.CurrTSABalance = Currency(50000);
        Client.PayPerYear = 26;
        Client.Raises = 3;
        Client.RaiseCheckNo = 14;
        Client.StateName = QStringLiteral("Ohio");
        Options.ContribValues = {0, 2.5, 5};
        Options.HideZeroValueFields = false;
    }
    ~PaycheckAnalysisTest() override { ResetFormatLocale(); }

    const TBPPaycheckRecord* Row(const QString& aCaption) const
    {
        for (const auto& row : Client.PaycheckFields)
            if (row->LeftText == aCaption || row->IndentText == aCaption)
                return row.get();
        return nullptr;
    }
    QStringList Cells(const QString& aCaption) const
    {
        QStringList out;
        if (const TBPPaycheckRecord* row = Row(aCaption))
            for (const auto& cell : row->Values)
                out << cell->Text;
        return out;
    }
    QString Header(const TBPReportHeaders& aHeaders, const QString& aCaption) const
    {
        for (int i = 0; i < aHeaders.Count(); ++i)
            if (aHeaders.Item(i).Clm1 == aCaption)
                return aHeaders.Item(i).Clm2;
        return QStringLiteral("<missing>");
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
    TBPClient Client;
    TBPPaycheckOptions Options;
    TBPPaycheckTableOptions Table;
};

} // namespace

TEST_F(PaycheckAnalysisTest, OneColumnPerLevelOverTheParticipantsPaycheck)
{
    TBPPaycheckAnalysis(Options, Table).Run(Client, P);
    const TBPPaycheckRecord& header = *Client.PaycheckFields.begin()->get();
    EXPECT_EQ(header.RecordType, prtColumnHeader);
    QStringList captions;
    for (const auto& cell : header.Values)
        captions << cell->Text;
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Current"), QStringLiteral("+2.50%"), QStringLiteral("+5.00%")}));
    EXPECT_EQ(Cells(QStringLiteral("Gross Income")),
              (QStringList{QStringLiteral("$2,000"), QStringLiteral("$2,000"), QStringLiteral("$2,000")}));
    const QString fund = ER.TSA().FundName();
    EXPECT_EQ(Cells(fund), (QStringList{QStringLiteral("4.00%"), QStringLiteral("6.50%"), QStringLiteral("9.00%")}));
    // Without an additional income nothing is indented under "Incomes".
    EXPECT_EQ(Row(QStringLiteral("Incomes")), nullptr);
    EXPECT_EQ(Row(QStringLiteral("Gross Income"))->LeftText, QStringLiteral("Gross Income"));
    EXPECT_EQ(Cells(QStringLiteral("Tax Savings")).value(0), QStringLiteral("N/A"));
    EXPECT_EQ(Cells(QStringLiteral("Change in Pay")).value(0), QStringLiteral("N/A"));
    // The participant's own contribution is put back.
    EXPECT_DOUBLE_EQ(P.TSAPercent(), 4);
}

TEST_F(PaycheckAnalysisTest, ChangeInPayIsTheDeferralLessTheTaxSaved)
{
    Table.ShowPaycheckPennies = true;
    TBPPaycheckAnalysis(Options, Table).Run(Client, P);
    const TBPPaycheckRecord& change = *Row(QStringLiteral("Change in Pay"));
    const QStringList savings = Cells(QStringLiteral("Tax Savings"));
    const QStringList net = Cells(QStringLiteral("Take Home Pay"));
    ASSERT_EQ(savings.size(), 3);
    const auto money = [](const QString& aText) {
        QString t;
        for (QChar ch : aText)
            if (ch.isDigit() || ch == QLatin1Char('.'))
                t += ch;
        const bool negative = aText.contains(QLatin1Char('-')) || aText.contains(QLatin1Char('('));
        return negative ? -t.toDouble() : t.toDouble();
    };
    for (int c = 1; c < 3; ++c) {
        // 2.5 points of 2,000 a check is 50 dollars more deferred per step;
        // the deferral escapes income tax but not FICA, so the pay falls by
        // the deferral less the income tax it saves.
        const double deferred = 50.0 * c;
        EXPECT_GT(money(savings[c]), 0) << c;
        EXPECT_NEAR(money(net[c]) - money(net[0]), -(deferred - money(savings[c])), 0.011) << c;
        EXPECT_NEAR(money(change.Values.Item(c).Text), -(deferred - money(savings[c])), 0.011) << change.Values.Item(c).Text.toStdString();
        EXPECT_EQ(change.Values.Item(c).FontColor, 255);
    }
}

TEST_F(PaycheckAnalysisTest, HeaderBlocksBesideTheName)
{
    TBPPaycheckAnalysis(Options, Table).Run(Client, P);
    EXPECT_EQ(Header(Client.HeadersLeft, QStringLiteral("Annual Raises")), QStringLiteral("3%, Fourteenth Check of Year"));
    EXPECT_EQ(Header(Client.HeadersLeft, QStringLiteral("Annual Income")), QStringLiteral("$52,000"));
    EXPECT_EQ(Header(Client.HeadersLeft, QStringLiteral("Account Balance")), QStringLiteral("$50,000"));
    // 55 at the end of 2026: the catch-up line follows the base maximum.
    EXPECT_TRUE(Header(Client.HeadersLeft, QStringLiteral("Maximum Contribution.")).contains(QStringLiteral(" Catchup")));
    EXPECT_EQ(Header(Client.HeadersRight, QStringLiteral("Retirement Age")), QStringLiteral("65 Years"));
}

TEST_F(PaycheckAnalysisTest, TaxLinesByDisplayMethod)
{
    struct Case { TBPTaxDisplayMethod Method; bool OneLine; QStringList Present; QStringList Absent; };
    const std::vector<Case> cases{
        {bgtdmDetails, true, {"Federal Tax", "FICA & Medicare"}, {"FICA", "Total Taxation"}},
        {bgtdmDetails, false, {"Federal Tax", "FICA", "Medicare"}, {"FICA & Medicare"}},
        {bgtdmTotal, true, {"Total Taxation"}, {"Federal Tax", "FICA & Medicare"}},
        {bgtdmNone, true, {}, {"Federal Tax", "Total Taxation", "FICA & Medicare"}},
    };
    for (const Case& c : cases) {
        TBPClient client;
        client.SetDOB(Client.DOB());
        Options.TaxDisplayMethod = c.Method;
        Options.ShowFICAMedicareOnOneLine = c.OneLine;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        const auto has = [&](const QString& aCaption) {
            for (const auto& row : client.PaycheckFields)
                if (row->IndentText == aCaption)
                    return true;
            return false;
        };
        for (const QString& caption : c.Present)
            EXPECT_TRUE(has(caption)) << caption.toStdString() << " " << c.Method;
        for (const QString& caption : c.Absent)
            EXPECT_FALSE(has(caption)) << caption.toStdString() << " " << c.Method;
    }
}

TEST_F(PaycheckAnalysisTest, APercentLayoutRefusesAPayOfZero)
{
    P.SetIncome(Currency(0));
    EXPECT_THROW(TBPPaycheckAnalysis(Options, Table).Run(Client, P), EContribColumns);
}

TEST_F(PaycheckAnalysisTest, QuickMaxColumnCarriesItsFootnote)
{
    Options.ShowMaxContrib = true;
    Table.PayoutInflationRate = 2.5;
    TBPPaycheckAnalysis(Options, Table).Run(Client, P);
    const TPaycheckContribColumn* max = nullptr;
    for (int i = 0; i < Client.Columns.Count(); ++i)
        if (Client.Columns.Item(i).CheckType == bpptMax)
            max = &Client.Columns.Item(i);
    ASSERT_NE(max, nullptr);
    // 24,500 a year over 26 checks is 942.30 a check, 47.1 % of 2,000; the
    // catch-up of a participant past 50 raises it.
    EXPECT_GE(max->PreTaxValue, 47.1);
    ASSERT_NE(max->Footnote, nullptr);
    EXPECT_TRUE(max->Footnote->Text.startsWith(
        QStringLiteral("\"Quick Max\" is the maximum allowable contribution per calendar year. ")));
    EXPECT_TRUE(max->Footnote->Text.endsWith(QStringLiteral(" limits are indexed at 2.5% per year in $500 increments.")))
        << max->Footnote->Text.toStdString();
    // The note is numbered in the order the footnotes were added.
    EXPECT_EQ(max->Footnote->Number, QStringLiteral("1"));
}

TEST_F(PaycheckAnalysisTest, TheParticipantsOwnIncreaseIsNotedOnTheCurrentColumn)
{
    struct Case { bool HasMax; double Max; QString Note; };
    const std::vector<Case> cases{
        {false, 0, QStringLiteral("The pre-tax contributions increase by 1% with each raise for 3 years.")},
        {true, 10, QStringLiteral("The pre-tax contributions increase by 1% with each raise for 3 years. The maximum "
                                  "contribution is 10%.")},
        // Today's 4 % already reaches a maximum of 4 %: nothing rises.
        {true, 4, QString()},
    };
    for (const Case& c : cases) {
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.CurrTSAPercent = 4;
        client.PreTaxAutoInc.SetMethodID(sadimIncContribValue);
        client.PreTaxAutoInc.IncPercent1 = 1;
        client.PreTaxAutoInc.IncYears = 3;
        client.PreTaxAutoInc.HasMaxContrib = c.HasMax;
        client.PreTaxAutoInc.MaxContribPercent = c.Max;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        const TPaycheckContribColumn* current = client.Columns.CurrentContrib();
        ASSERT_NE(current, nullptr);
        EXPECT_EQ(current->Footnote ? current->Footnote->Text : QString(), c.Note) << c.Max;
    }
}

TEST_F(PaycheckAnalysisTest, PreTaxWithdrawalsShowBySection125AndPensionMethod)
{
    struct Case { TContribMethod Pension; int PlanID; double Sec125; bool Section; bool Sec125Row; bool PensionRow; };
    const std::vector<Case> cases{
        {cmNone, 0, 0, false, false, false},
        {cmNone, 0, 100, true, true, false},
        {cmPercent, 0, 0, true, false, true},
        {cmPensionPlan, 300, 0, true, false, true},
        // Pension plan 212 takes nothing from the pay.
        {cmPensionPlan, 212, 0, false, false, false},
    };
    Options.HideZeroValueFields = true;
    for (const Case& c : cases) {
        ER.SetPensionContribMethod(c.Pension);
        ER.SetPensionPlan_ID(c.PlanID);
        P.SetPensionPercent(c.Pension == cmPercent ? 5 : 0);
        P.SetSec125(Currency(c.Sec125));
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.CurrTSAPercent = 4;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        const auto has = [&](const QString& aCaption) {
            for (const auto& row : client.PaycheckFields)
                if (row->LeftText == aCaption || row->IndentText == aCaption)
                    return true;
            return false;
        };
        EXPECT_EQ(has(QStringLiteral("Pre - Tax Withdrawals")), c.Section) << c.Pension << " " << c.PlanID;
        EXPECT_EQ(has(QStringLiteral("Pre - Tax 125")), c.Sec125Row) << c.Pension;
        EXPECT_EQ(has(QStringLiteral("Pension Plan")), c.PensionRow) << c.Pension << " " << c.PlanID;
    }
}

TEST_F(PaycheckAnalysisTest, AdditionalIncomeOnEvenChecksIsIndentedUnderIncomes)
{
    QString schedule;
    for (int check = 1; check <= 26; ++check)
        schedule += check % 2 == 0 ? QLatin1Char('T') : QLatin1Char('F');
    ER.SetScheduleAddIncome(schedule);
    P.SetAddIncome(Currency(150));
    TBPPaycheckAnalysis(Options, Table).Run(Client, P);
    ASSERT_NE(Row(QStringLiteral("Incomes")), nullptr);
    EXPECT_EQ(Row(QStringLiteral("Incomes"))->RecordType, prtSectionHeader);
    EXPECT_EQ(Row(QStringLiteral("Gross Income"))->IndentText, QStringLiteral("Gross Income"));
    const TBPPaycheckRecord* add = Row(QStringLiteral("Add Income"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Values.Item(0).Text, QStringLiteral("$150"));
    ASSERT_NE(add->Footnote, nullptr);
    EXPECT_EQ(add->Footnote->Text,
              QStringLiteral("Additional Income is paid only in the even paychecks during a calendar year."));
}

TEST_F(PaycheckAnalysisTest, SubMatchingWarningWhenMoreWouldEarnAMatchOfMoreThanADollar)
{
    // The employer matches half of the pay deferred up to 6 %: at 4 % of 2,000
    // it adds 40 a check, at 6 % 60.
    ER.TSA().SetMatchingPercent(50);
    ER.TSA().SetMaxMatchPercent(6);
    struct Case { bool Show; double Current; QString Start; };
    const std::vector<Case> cases{
        {true, 4,
         QStringLiteral("You may not be taking full advantage of your employer match. Increasing your pre-tax "
                        "contribution to 6% ($120) would increase your employer's contribution from $40 to $60 (an "
                        "increase of $20) per paycheck. Your net-take home pay would be reduced to $")},
        // 5.95 % already earns 59.50: half a dollar more is no reason to warn.
        {true, 5.95, QString()},
        {true, 6, QString()},
        {false, 4, QString()},
    };
    for (const Case& c : cases) {
        P.SetTSAPercent(c.Current);
        Options.ShowSubMatchingWarning = c.Show;
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.CurrTSAPercent = c.Current;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        if (c.Start.isEmpty()) {
            EXPECT_EQ(client.SubMatchingWarning, QString()) << c.Current;
        } else {
            EXPECT_TRUE(client.SubMatchingWarning.startsWith(c.Start)) << client.SubMatchingWarning.toStdString();
        }
        EXPECT_DOUBLE_EQ(P.TSAPercent(), c.Current) << "the contribution is put back";
    }
}

TEST_F(PaycheckAnalysisTest, SummerPayAnd457LinesFollowTheEmployer)
{
    ER.Four57().SetFundTypeID(2);
    ER.Four57().SetPreTaxContribMethod(ecmPercent);
    ER.SummerPay().SetActive(true);
    ER.SummerPay().SetMethod(spsmDollar);
    ER.SummerPay().SetSubtractValue(100);
    Options.HideZeroValueFields = true;
    struct Case { bool HideSummer; TSummerPayMethod Method; double Four57; bool Hide457; bool SummerRow; bool Four57Rows; };
    const std::vector<Case> cases{
        {false, spmERValues, 3, false, true, true},
        {true, spmERValues, 3, false, false, true},
        {false, spmInactive, 0, false, false, false},
        {false, spmInactive, 3, true, false, false},
    };
    for (const Case& c : cases) {
        ER.HiddenFields().SetHideSummerPay(c.HideSummer);
        ER.HiddenFields().SetHide457(c.Hide457);
        P.SetSummerPayMethod(c.Method);
        P.SetFour57ContribConfig(pccPercent);
        P.SetFour57Percent(c.Four57);
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.CurrTSAPercent = 4;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        const auto row = [&](const QString& aStdText) -> const TBPPaycheckRecord* {
            for (const auto& r : client.PaycheckFields)
                if (r->LeftText == aStdText || r->StdText == aStdText)
                    return r.get();
            return nullptr;
        };
        const TBPPaycheckRecord* summer = row(QStringLiteral("Summer Pay"));
        EXPECT_EQ(summer != nullptr, c.SummerRow) << c.HideSummer << " " << c.Method;
        if (summer) {
            EXPECT_EQ(summer->Values.Item(0).Text, QStringLiteral("$100"));
        }
        const QString name = ER.Four57().FundName();
        const TBPPaycheckRecord* dollar = row(name + QStringLiteral(" Dollar"));
        const TBPPaycheckRecord* percent = row(name + QStringLiteral(" Percent"));
        EXPECT_EQ(dollar != nullptr, c.Four57Rows) << c.Four57 << " " << c.Hide457;
        EXPECT_EQ(percent != nullptr, c.Four57Rows);
        if (dollar && percent) {
            // 3 % of 2,000 in every column: the 457 deferral does not change with the levels.
            EXPECT_EQ(dollar->Values.Item(2).Text, QStringLiteral("$60"));
            EXPECT_EQ(percent->Values.Item(0).Text, QStringLiteral("3.00%"));
            EXPECT_EQ(dollar->IndentText, name);
            EXPECT_NE(row(QStringLiteral("Pre - Tax Withdrawals")), nullptr);
        }
    }
}

TEST_F(PaycheckAnalysisTest, IncreaseColumnNoteAndLifeExpectancyLine)
{
    Options.ShowAnnualIncrease = true;
    Options.ImmediateInc = 1;
    Options.AnnualIncPercent = 1;
    Options.IncContribForYears = true;
    Options.NumYearsIncContrib = 5;
    for (bool payout : {false, true}) {
        Table.IncludePayout = payout;
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.SetRetireAgeInt(65);
        client.SetRetireMonth(5);
        client.SetLifeExpectMethod(bplemSpecifyAge);
        client.SetLifeExpectAge(90);
        client.CurrTSAPercent = 4;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        const TPaycheckContribColumn* increase = nullptr;
        for (int i = 0; i < client.Columns.Count(); ++i)
            if (client.Columns.Item(i).CheckType == bpptIncrease)
                increase = &client.Columns.Item(i);
        ASSERT_NE(increase, nullptr);
        ASSERT_NE(increase->Footnote, nullptr);
        EXPECT_EQ(increase->Footnote->Text,
                  QStringLiteral("The pre-tax contribution increases by 1% of pay each year for 5 years."));
        // 90 on 10 June 2060, before the 15th: life ends with May, at 89 years and 11 months.
        EXPECT_EQ(Header(client.HeadersRight, QStringLiteral("Life Expectancy")),
                  payout ? QStringLiteral("89 Years, 11 Months") : QStringLiteral("<missing>"));
    }
}

// The Roth lines take the Roth options' arrangement; the pre-tax lines keep theirs.
TEST_F(PaycheckAnalysisTest, RothLinesFollowTheRothArrangement)
{
    struct Case
    {
        TBPValuesToDisplay Arrangement;
        QString First;
        QString Second;   // empty: a single line
    };
    // 3 % Roth of 2,000 a check is 60 dollars.
    const std::vector<Case> cases{
        {bpvtdPercentDollar, QStringLiteral("3.00%"), QStringLiteral("$60")},
        {bpvtdDollarPercent, QStringLiteral("$60"), QStringLiteral("3.00%")},
        {bpvtdPercent, QStringLiteral("3.00%"), {}},
        {bpvtdDollar, QStringLiteral("$60"), {}},
    };
    const QString fund = ER.TSA().FundName();
    const QString rothText = fund + QStringLiteral(" Roth");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Arrangement));
        TBPClient client;
        client.SetDOB(Client.DOB());
        client.RothIncludeProj = true;
        P.SetRothTSAContribConfig(pccPercent);
        P.SetRothTSAPercent(3);
        Options.PreTaxValuesToDisplay = bpvtdPercentDollar;
        Options.RothAct.DisplayValues = c.Arrangement;
        TBPPaycheckAnalysis(Options, Table).Run(client, P);
        std::vector<const TBPPaycheckRecord*> rows;
        for (const auto& row : client.PaycheckFields)
            rows.push_back(row.get());
        size_t at = 0;
        while (at < rows.size() && rows[at]->LeftText != rothText)
            ++at;
        ASSERT_LT(at, rows.size()) << "no Roth line";
        EXPECT_EQ(rows[at]->StdText, rothText);
        EXPECT_EQ(rows[at]->Values.Item(0).Text, c.First);
        ASSERT_LT(at + 1, rows.size());
        const TBPPaycheckRecord& next = *rows[at + 1];
        if (c.Second.isEmpty()) {
            EXPECT_FALSE(next.LeftText.isEmpty() && next.IndentText.isEmpty()) << "a second Roth line";
        } else {
            EXPECT_TRUE(next.LeftText.isEmpty() && next.StdText.isEmpty());
            EXPECT_EQ(next.Values.Item(0).Text, c.Second);
        }
        // The pre-tax lines keep their own arrangement: percent, then dollars.
        const TBPPaycheckRecord* preTax = nullptr;
        for (size_t i = 0; i + 1 < rows.size(); ++i)
            if (rows[i]->IndentText == fund)
                preTax = rows[i];
        ASSERT_NE(preTax, nullptr);
        EXPECT_EQ(preTax->Values.Item(0).Text, QStringLiteral("4.00%"));
    }
}
