#include "foundation/model/PensionTypes.h"

#include <gtest/gtest.h>

using DateTime::EncodeDate;

TEST(AccumDate, AssignDatesDerivesCalendarFieldsAndYearEnd)
{
    struct Case { TDateTime date, next; int quarter, nextQuarter; bool leap, lastInYear; };
    const Case cases[] = {
        {EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 15), 4, 1, true, true},
        {EncodeDate(2025, 3, 31), EncodeDate(2025, 4, 15), 1, 2, false, false},
        {EncodeDate(2025, 7, 1), EncodeDate(2025, 9, 30), 3, 3, false, false},
    };
    for (const Case& c : cases) {
        TAccumDate a;
        a.Days = 14; // left as it is
        a.AssignDates(c.date, c.next);
        EXPECT_EQ(a.Quarter, c.quarter);
        EXPECT_EQ(a.NextQuarter, c.nextQuarter);
        EXPECT_EQ(a.IsLeapYear, c.leap);
        EXPECT_EQ(a.LastInYear, c.lastInYear);
        EXPECT_EQ(a.Year, DateTime::YearOf(c.date));
        EXPECT_EQ(a.DayOfMonth, DateTime::DayOf(c.date));
        EXPECT_EQ(a.NextMonth, DateTime::MonthOf(c.next));
        EXPECT_EQ(a.Days, 14);
    }
}

TEST(AccumDate, CommaTextMatchesTheHeaderColumns)
{
    TAccumDate a;
    a.FNumber = 3;
    a.PaycheckNo = 2;
    a.Salary = Currency::FromRaw(12345); // 1.2345 -> 1.23
    a.YTDSalary = Currency::FromRaw(-2125); // -0.2125 -> -0.21
    a.MTDSalary = Currency::FromRaw(1250050); // 125.005 -> 125.01, halves away from zero
    a.AssignDates(EncodeDate(2024, 12, 31), EncodeDate(2025, 1, 15));
    a.HasDeposit = true;
    const QStringList fields = a.CommaText().split(QLatin1Char('\t'));
    const QStringList header = TAccumDate::LogHeader().split(QLatin1Char('\t'));
    ASSERT_EQ(fields.size(), header.size());
    EXPECT_EQ(fields, (QStringList{"3", "12/31/2024", "2", "1.23", "-0.21", "125.01", "2024", "1", "0", "1", "0",
                                   "1", "0", "1/15/2025", "2025"}));
    EXPECT_EQ(header.first(), QStringLiteral("Number"));
    EXPECT_EQ(header.last(), QStringLiteral("NextYear"));
}

TEST(DBOptionCalcInfo, VariablesAndProcedureText)
{
    const TDBOptionCalcInfo info{QStringLiteral("LastRequest"), 1200, QStringLiteral("aTotalDist,aCurrDist"),
                                 QStringLiteral("Last distribution from the account, may be survivor benefit request.")};
    EXPECT_EQ(info.VariCount(), 2);
    EXPECT_EQ(info.VariName(1), QStringLiteral("aCurrDist"));
    EXPECT_EQ(info.VariName(2), QString());
    EXPECT_THROW(info.VariName(-1), ERangeError);
    EXPECT_EQ(info.ProcText(),
              QStringLiteral("var\r  aTotalDist;\r  aCurrDist;\rprocedure LastRequest;\rbegin\r"
                             "  // Last distribution from the account, may be survivor benefit request.\r\rend;"));

    const TDBOptionCalcInfo bare{QStringLiteral("CalcMonthlyDollar"), 200, QString(), QString()};
    EXPECT_EQ(bare.VariCount(), 0);
    EXPECT_EQ(bare.VariName(0), QString());
    EXPECT_EQ(bare.ProcText(), QStringLiteral("procedure CalcMonthlyDollar;\rbegin\r\rend;"));
}

namespace {
class TTestAct : public TRetireBaseAct
{
public:
    static QString ClassName() { return QStringLiteral("TTestAct"); }
    QString GetClassName() const override { return ClassName(); }
    void Assign(const TRetireBaseAct& aSource) override
    {
        if (auto* other = dynamic_cast<const TTestAct*>(&aSource))
            Value = other->Value;
        else
            TRetireBaseAct::Assign(aSource);
    }
    int Value = 0;
};
} // namespace

TEST(RetireBaseAct, AssignCopiesKnownAccountsAndRefusesOthers)
{
    TTestAct a, b;
    b.Value = 7;
    a.Assign(b);
    EXPECT_EQ(a.Value, 7);
    TRetireBaseAct plain;
    try {
        a.Assign(plain);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot assign a TRetireBaseAct to a TTestAct"));
    }
}
