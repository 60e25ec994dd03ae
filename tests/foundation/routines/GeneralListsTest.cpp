#include "foundation/routines/GeneralLists.h"

#include "foundation/routines/FormatRoutines.h"

#include "../../TestPrinters.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace DateTime;

namespace {

std::vector<int32_t> Values(const TIntegerList& aList) { return aList.ToAnArray(); }

std::vector<double> Values(const TDoubleList& aList)
{
    std::vector<double> out;
    for (int i = 0; i < aList.Count(); ++i)
        out.push_back(aList.Values(i));
    return out;
}

std::vector<TDateTime> Dates(const TDateTimeList& aList)
{
    std::vector<TDateTime> out;
    for (int i = 0; i < aList.Count(); ++i)
        out.push_back(aList.Dates(i));
    return out;
}

TDateTime D(int y, int m, int d) { return EncodeDate(y, m, d); }

QString DateText(TDateTime aDate) { return aDate < 0 ? QStringLiteral("-1") : ToQDate(aDate).toString(Qt::ISODate); }

} // namespace

TEST(CommaText, SplitsAtCommasAndBlanksWithQuotesGrouping)
{
    const std::pair<const char*, QStringList> cases[] = {
        {"a,b,c", {"a", "b", "c"}},
        {"1.5, 2 0.25", {"1.5", "2", "0.25"}},
        {"  a  ,  b  ", {"a", "b"}},
        {"\"x y\",z", {"x y", "z"}},
        {"\"say \"\"hi\"\"\",next", {"say \"hi\"", "next"}},
        {"a,,b", {"a", "", "b"}},
        {"a,", {"a", ""}},
        {"", {}},
        {"   ", {}},
    };
    for (const auto& [text, pieces] : cases)
        EXPECT_EQ(SplitCommaText(QString::fromLatin1(text)), pieces) << text;
}

TEST(CommaText, EndsAtANulCharacter)
{
    const QChar nul(u'\0');
    EXPECT_EQ(SplitCommaText(QStringLiteral("a,b") + nul + QStringLiteral("c,d")), (QStringList{"a", "b"}));
    EXPECT_EQ(SplitCommaText(QString(nul) + QStringLiteral("a")), QStringList());
    EXPECT_EQ(SplitCommaText(QStringLiteral("\"x") + nul + QStringLiteral("y\",z")), QStringList{"x"});
}

TEST(IntegerList, AddHonoursDuplicatesAndAnswersTheAppendIndex)
{
    TIntegerList list;
    list.AssignFromArray({3, 5});
    EXPECT_EQ(list.Add(5), 1);
    EXPECT_EQ(list.Count(), 2);

    TIntegerList sorted(true);
    sorted.AssignFromArray({5, 3});
    EXPECT_EQ(sorted.Add(1), 2);
    EXPECT_EQ(Values(sorted), (std::vector<int32_t>{1, 3, 5}));
    sorted.Insert(0, 9);
    EXPECT_EQ(Values(sorted), (std::vector<int32_t>{1, 3, 5, 9}));

    TIntegerList dups;
    dups.SetAllowDuplicates(true);
    dups.AssignFromArray({2, 1, 2, 3, 1});
    EXPECT_EQ(dups.Count(), 5);
    dups.SetAllowDuplicates(false);
    EXPECT_EQ(Values(dups), (std::vector<int32_t>{2, 1, 3}));
    dups.Insert(1, 3); // Insert ignores the duplicates rule
    EXPECT_EQ(Values(dups), (std::vector<int32_t>{2, 3, 1, 3}));

    EXPECT_THROW(dups.Items(4), EArgumentOutOfRangeException);
    EXPECT_THROW(dups.Items(-1), EArgumentOutOfRangeException);
    EXPECT_THROW(dups.Insert(6, 1), EArgumentOutOfRangeException);
}

TEST(IntegerList, CommaTextReadsDecimalPiecesAndSkipsTheRest)
{
    const std::pair<const char*, std::vector<int32_t>> cases[] = {
        {"1, x,3", {1, 3}},
        {"1,,2", {1, 2}},
        {",1,2", {1, 2}},
        {" 7, -3,+4", {7, -3, 4}},
        {"1 ,2", {2}},        // a trailing blank does not convert
        {"1.5,2", {2}},
        {"-999999999,4", {4}}, // the sentinel counts as not converted
        {"2,2,3", {2, 3}},
        {"99999999999,5", {5}},
        {"", {}},
    };
    for (const auto& [text, values] : cases) {
        TIntegerList list;
        list.AssignFromArray({42});
        list.SetCommaText(QString::fromLatin1(text));
        EXPECT_EQ(Values(list), values) << text;
    }

    TIntegerList list;
    EXPECT_EQ(list.CommaText(), QString());
    list.AssignFromArray({1, 2, 3});
    EXPECT_EQ(list.CommaText(), QStringLiteral("1, 2, 3"));
    TIntegerList back;
    back.SetCommaText(list.IDList());
    EXPECT_EQ(Values(back), Values(list));
}

TEST(IntegerList, SumsExtremesAndHeldSorting)
{
    TIntegerList list;
    EXPECT_EQ(list.Min(), 0);
    EXPECT_EQ(list.Max(), 0);
    list.AssignFromArray({1, 2, 3});
    EXPECT_EQ(list.AddItemValues(-5, 100), 6);
    EXPECT_EQ(list.AddItemValues(2, 1), 0);
    EXPECT_EQ(list.AddItemValues(1, 1), 2);

    TIntegerList sorted(true);
    sorted.BeginUpdate();
    sorted.BeginUpdate();
    for (int v : {30, 10, 20})
        sorted.Add(v);
    sorted.EndUpdate();
    EXPECT_EQ(Values(sorted), (std::vector<int32_t>{30, 10, 20}));
    sorted.EndUpdate();
    EXPECT_EQ(Values(sorted), (std::vector<int32_t>{10, 20, 30}));
    sorted.EndUpdate(); // one too many does no harm
    EXPECT_EQ(sorted.Add(5), 3);
    EXPECT_EQ(sorted.Min(), 5);
    EXPECT_EQ(sorted.Max(), 30);

    TIntegerList target(false);
    target.SetAllowDuplicates(true);
    TIntegerList source(true);
    source.AssignFromArray({4, 4, 1});
    target.Assign(source);
    EXPECT_FALSE(target.Sorted());
    EXPECT_EQ(Values(target), (std::vector<int32_t>{1, 4}));
}

TEST(IntArraysDiffer, ComparesAsSets)
{
    struct Case
    {
        TIntegerArray A, B;
        bool Differ;
    };
    const Case cases[] = {
        {{3, 1, 2}, {1, 2, 3}, false},
        {{1, 2}, {1, 2, 3}, true},
        {{1, 1, 2}, {1, 2, 2}, true},
        {{}, {}, false},
        {{5}, {6}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IntArraysDiffer(c.A, c.B), c.Differ);
}

TEST(DoubleList, LookUpWithAndWithoutTolerance)
{
    TDoubleList list;
    list.Add({2.0, 1.005, 1.0});
    EXPECT_EQ(list.IndexOf(1.0, 0.01), 1);
    int index = -1;
    EXPECT_TRUE(list.Find(1.0, index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(list.Find(1.001, index));
    EXPECT_EQ(index, -1);
    EXPECT_DOUBLE_EQ(list.Sum(), 4.005);
    list.Items(0).Add(0.5);
    EXPECT_DOUBLE_EQ(list.Total(), 4.505);
}

TEST(DoubleList, DuplicatesRule)
{
    TDoubleList list;
    list.SetDuplicates(dupError);
    list.Add(2.5);
    try {
        list.Add(2.5);
        FAIL() << "no error";
    } catch (const Exception& e) {
        TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        EXPECT_EQ(e.Message(), QStringLiteral("Value already exists in list (2.50)"));
    }
    EXPECT_EQ(list.Count(), 1);

    list.SetDuplicates(dupIgnore);
    list.Add(0.0);
    EXPECT_EQ(list.Add(2.5), 0);
    EXPECT_EQ(list.Count(), 2);
    TDoubleClass* zero = list.Add();
    EXPECT_EQ(zero, &list.Items(1));
    EXPECT_EQ(list.Count(), 2);

    list.SetDuplicates(dupAccept);
    TDoubleClass* added = list.Add();
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(added, &list.Items(2));
}

TEST(DoubleList, CommaTextsAreTheSameUnderEveryLocale)
{
    for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        TFormatLocaleScope scope(locale);
        SCOPED_TRACE(locale.name().toStdString());
        TDoubleList list;
        list.Add({1.5, 2, 0.25});
        EXPECT_EQ(list.GetCommaText(), QStringLiteral("1.5,2,0.25"));
        EXPECT_EQ(list.GetCommaText(QStringLiteral("%.2f")), QStringLiteral("1.50,2.00,0.25"));
        EXPECT_EQ(list.TrimmedCommaText(1), QStringLiteral("1.5,2,0.3"));
        list.Add(1234567.125);
        EXPECT_EQ(list.GetCommaText(QStringLiteral("%n")), QStringLiteral("1.50,2.00,0.25,1234567.13"));

        TDoubleList back;
        back.SetCommaText(list.GetCommaText());
        EXPECT_EQ(Values(back), (std::vector<double>{1.5, 2, 0.25, 1234567.125}));
    }
}

TEST(DoubleList, SetCommaTextReadsBlankSeparatedAndQuotedPieces)
{
    struct Case
    {
        const char* Text;
        std::vector<double> Values;
        bool Raises;
    };
    const Case cases[] = {
        {"1.5, 2 0.25", {1.5, 2, 0.25}, false},
        {"\"1,5\",2", {1.5, 2}, false},
        {"-3,1e2", {-3, 100}, false},
        {"", {}, false},
        {"1.5,abc,3", {1.5}, true},
        {"1,,2", {1}, true},
        {"7,", {7}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        TDoubleList list(true);
        list.Add(99.0);
        if (c.Raises)
            EXPECT_THROW(list.SetCommaText(QString::fromLatin1(c.Text)), EConvertError);
        else
            list.SetCommaText(QString::fromLatin1(c.Text));
        std::vector<double> want = c.Values;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Values(list), want);
    }
}

TEST(DateTimeList, AddRecordsTheGapAndDuplicates)
{
    TDateTimeList list;
    list.Add(D(2024, 1, 1));
    list.Add(D(2024, 1, 31) + 0.75);
    list.Add(D(2024, 1, 15));
    EXPECT_EQ(list.Items(0).Days(), 0);
    EXPECT_EQ(list.Items(1).Days(), 30);
    EXPECT_EQ(list.Items(2).Days(), -16);
    EXPECT_TRUE(list.Items(1).LeapYear());
    EXPECT_EQ(list.Items(1).Month(), 1);

    list.Add(D(2024, 1, 1));
    list.Add(D(2024, 1, 15));
    list.RemoveDuplicates();
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2024, 1, 1), D(2024, 1, 31) + 0.75, D(2024, 1, 15)}));

    list.SetDuplicates(dupError);
    EXPECT_THROW(list.Add(D(2024, 1, 15)), Exception);
    EXPECT_EQ(list.Count(), 3);
    list.SetDuplicates(dupIgnore);
    EXPECT_EQ(list.Add(D(2024, 1, 15)), 2);
    EXPECT_EQ(list.IndexOf(D(2024, 1, 14), 1), 2);
    EXPECT_EQ(list.IndexOf(D(2024, 1, 14), 0), -1);

    TDateTimeClass leapDay(D(2024, 2, 29));
    EXPECT_EQ(leapDay.DateForYear(2023), D(2023, 2, 28));
    EXPECT_EQ(leapDay.DateForYear(2028), D(2028, 2, 29));
}

TEST(DateTimeList, FixedSchedulesOfTheGenericYears)
{
    struct Case
    {
        int PerYear;
        bool Leap;
        std::vector<TDateTime> Expected;
    };
    const Case cases[] = {
        {1, false, {D(1900, 12, 31)}},
        {2, true, {D(2000, 6, 30), D(2000, 12, 31)}},
        {3, false, {D(1900, 4, 30), D(1900, 8, 31), D(1900, 12, 31)}},
        {4, false, {D(1900, 3, 31), D(1900, 6, 30), D(1900, 9, 30), D(1900, 12, 31)}},
        {6, false, {D(1900, 2, 28), D(1900, 4, 30), D(1900, 6, 30), D(1900, 8, 31), D(1900, 10, 31), D(1900, 12, 31)}},
        {6, true, {D(2000, 2, 29), D(2000, 4, 30), D(2000, 6, 30), D(2000, 8, 31), D(2000, 10, 31), D(2000, 12, 31)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PerYear);
        TDateTimeList list;
        list.CreateGenericYearSchedule(c.PerYear, c.Leap);
        EXPECT_TRUE(list.GenericYear());
        EXPECT_EQ(Dates(list), c.Expected);
        EXPECT_EQ(list.Items(0).NumInYear(), 0);
    }

    for (const bool leap : {false, true}) {
        const int year = leap ? 2000 : 1900;
        TDateTimeList monthly, semi;
        monthly.CreateGenericYearSchedule(12, leap);
        semi.CreateGenericYearSchedule(24, leap);
        ASSERT_EQ(monthly.Count(), 12);
        ASSERT_EQ(semi.Count(), 24);
        EXPECT_EQ(monthly.Dates(1), D(year, 2, leap ? 29 : 28));
        EXPECT_EQ(semi.Dates(0), D(year, 1, 15));
        EXPECT_EQ(semi.Dates(3), D(year, 2, leap ? 29 : 28));
        EXPECT_EQ(semi.Dates(23), D(year, 12, 31));
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(monthly.Dates(i), EndOfTheMonth(D(year, i + 1, 1)));
    }

    TDateTimeList none;
    none.CreateGenericYearSchedule(12, false);
    none.CreateGenericYearSchedule(0, false);
    EXPECT_EQ(none.Count(), 0);
    EXPECT_FALSE(none.GenericYear());
    EXPECT_EQ(none.GenericYearPerYear(), 12);
}

TEST(DateTimeList, EvenlySpacedSchedulesEndOnDecember31)
{
    struct Case
    {
        int PerYear;
        bool Leap;
        TDateTime First, Second;
    };
    const Case cases[] = {
        {52, false, D(1900, 1, 7), D(1900, 1, 14)},
        {26, false, D(1900, 1, 14), D(1900, 1, 28)},
        {365, false, D(1900, 1, 1), D(1900, 1, 2)},
        {5, false, D(1900, 3, 14), D(1900, 5, 26)},
        {52, true, D(2000, 1, 7), D(2000, 1, 14)},
        {26, true, D(2000, 1, 14), D(2000, 1, 28)},
        {366, true, D(2000, 1, 1), D(2000, 1, 2)},
        {13, true, D(2000, 1, 28), D(2000, 2, 25)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.PerYear << (c.Leap ? " leap" : " common"));
        const int year = c.Leap ? 2000 : 1900;
        TDateTimeList list;
        list.CreateGenericYearSchedule(c.PerYear, c.Leap);
        ASSERT_EQ(list.Count(), c.PerYear);
        EXPECT_EQ(DateText(list.Dates(0)), DateText(c.First));
        EXPECT_EQ(DateText(list.Dates(1)), DateText(c.Second));
        EXPECT_EQ(DateText(list.Dates(c.PerYear - 1)), DateText(D(year, 12, 31)));
        for (int i = 0; i < list.Count(); ++i) {
            EXPECT_EQ(list.Items(i).NumInYear(), i + 1);
            EXPECT_EQ(list.Items(i).Year(), year);
            if (i > 0) {
                EXPECT_GT(list.Dates(i), list.Dates(i - 1));
            }
        }
    }
}

TEST(DateTimeList, NextAndPriorDatesOfTheMonthlySchedule)
{
    TDateTimeList monthly;
    monthly.CreateGenericYearSchedule(12, false);
    const std::pair<TDateTime, TDateTime> next[] = {
        {D(2024, 2, 10), D(2024, 2, 29)},
        {D(2023, 2, 10), D(2023, 2, 28)},
        {D(2024, 12, 31), D(2025, 1, 31)},
        {D(2023, 12, 31), D(2024, 1, 31)},
        // A leap year's February 29 is not passed over from February 28.
        {D(2024, 2, 28), D(2024, 2, 29)},
        {D(2024, 2, 29), D(2024, 3, 31)},
        {D(2024, 1, 31) - 0.5, D(2024, 1, 31)},
    };
    for (const auto& [from, want] : next)
        EXPECT_EQ(DateText(monthly.GetNextDate(from)), DateText(want)) << DateText(from).toStdString();

    const std::pair<TDateTime, TDateTime> prior[] = {
        {D(2024, 1, 15), D(2023, 12, 31)},
        {D(2024, 3, 1), D(2024, 2, 29)},
        {D(2024, 2, 29), D(2024, 1, 31)},
        {D(2023, 3, 1), D(2023, 2, 28)},
        {D(2024, 1, 31), D(2023, 12, 31)},
    };
    for (const auto& [from, want] : prior)
        EXPECT_EQ(DateText(monthly.GetPriorDate(from)), DateText(want)) << DateText(from).toStdString();

    // Only the 6 and 12 a year schedules move a February month end.
    TDateTimeList semi;
    semi.CreateGenericYearSchedule(24, false);
    EXPECT_EQ(DateText(semi.GetNextDate(D(2024, 2, 15))), DateText(D(2024, 2, 28)));
    TDateTimeList weekly;
    weekly.CreateGenericYearSchedule(52, false);
    EXPECT_EQ(DateText(weekly.GetNextDate(D(2024, 12, 30))), DateText(D(2024, 12, 31)));
    EXPECT_EQ(DateText(weekly.GetNextDate(D(2024, 12, 31))), DateText(D(2025, 1, 7)));

    TDateTimeList empty;
    EXPECT_EQ(empty.GetNextDate(D(2024, 1, 1)), -1);
    EXPECT_EQ(empty.GetPriorDate(D(2024, 1, 1)), -1);

    TDateTimeList plain;
    plain.AssignFromArray({10.0, 20.0, 30.0});
    EXPECT_EQ(plain.GetNextDate(20), 30);
    EXPECT_EQ(plain.GetNextDate(30), -1);
    EXPECT_EQ(plain.GetPriorDate(20), 10);
    EXPECT_EQ(plain.GetPriorDate(10), -1);
}

TEST(DateTimeList, GenerateDateListRunsFromTheStartThroughTheEnd)
{
    TDateTimeList list(true);
    list.GenerateDateList(12, D(2024, 1, 15), D(2024, 4, 30), false);
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2024, 1, 15), D(2024, 1, 31), D(2024, 2, 29), D(2024, 3, 31), D(2024, 4, 30)}));
    std::vector<int> days;
    for (int i = 0; i < list.Count(); ++i)
        days.push_back(list.Items(i).Days());
    EXPECT_EQ(days, (std::vector<int>{0, 16, 29, 31, 30}));

    // Biweekly across a year end, numbered within each year.
    list.GenerateDateList(26, D(2023, 12, 20), D(2024, 1, 28), true);
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2023, 12, 20), D(2023, 12, 31), D(2024, 1, 14), D(2024, 1, 28)}));
    std::vector<int> numbers;
    for (int i = 0; i < list.Count(); ++i)
        numbers.push_back(list.Items(i).NumInYear());
    EXPECT_EQ(numbers, (std::vector<int>{0, 26, 1, 2}));

    list.GenerateDateList(12, D(2024, 2, 28), D(2024, 3, 31), false);
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2024, 2, 28), D(2024, 2, 29), D(2024, 3, 31)}));

    // From a month end (at noon, too) the next is the following month's; a
    // common year's February ends on the 28th; numbered by month across a year end.
    list.GenerateDateList(12, D(2023, 1, 31) + 0.5, D(2023, 3, 30), false);
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2023, 1, 31) + 0.5, D(2023, 2, 28)}));
    list.GenerateDateList(12, D(2023, 11, 30), D(2024, 1, 31), true);
    EXPECT_EQ(Dates(list), (std::vector<TDateTime>{D(2023, 11, 30), D(2023, 12, 31), D(2024, 1, 31)}));
    numbers.clear();
    for (int i = 0; i < list.Count(); ++i)
        numbers.push_back(list.Items(i).NumInYear());
    EXPECT_EQ(numbers, (std::vector<int>{0, 12, 1}));

    list.GenerateDateList(0, D(2024, 1, 1), D(2030, 1, 1), false);
    EXPECT_EQ(Dates(list), std::vector<TDateTime>{D(2024, 1, 1)});
    list.GenerateDateList(12, D(2024, 5, 1), D(2024, 4, 1), false);
    EXPECT_EQ(Dates(list), std::vector<TDateTime>{D(2024, 5, 1)});

    list.GenerateDateList(365, D(2020, 1, 1), D(2029, 12, 31), false);
    EXPECT_EQ(list.Count(), static_cast<int>(D(2029, 12, 31) - D(2020, 1, 1)) + 1 - 3); // no February 29
}

TEST(DateTimeList, DateNoInYear)
{
    TDateTimeList monthly;
    monthly.CreateGenericYearSchedule(12, false);
    const std::pair<TDateTime, int> cases[] = {
        {D(2024, 3, 31), 3}, {D(2024, 3, 30), 2}, {D(2024, 1, 1), 0}, {D(2024, 2, 29), 2}, {D(2023, 12, 31), 12},
    };
    for (const auto& [date, number] : cases)
        EXPECT_EQ(monthly.DateNoInYear(date), number) << DateText(date).toStdString();

    TDateTimeList leapWeekly;
    leapWeekly.CreateGenericYearSchedule(52, true);
    EXPECT_EQ(leapWeekly.DateNoInYear(D(2024, 1, 14)), 2);
    EXPECT_EQ(leapWeekly.DateNoInYear(D(2024, 12, 31)), 52);

    TDateTimeList plain;
    plain.AssignFromArray({D(2023, 12, 31), D(2024, 1, 31), D(2024, 2, 29), D(2024, 3, 31)});
    EXPECT_EQ(plain.DateNoInYear(D(2024, 2, 1)), 1);
    EXPECT_EQ(plain.DateNoInYear(D(2024, 12, 1)), 3);
}

TEST(DateTimeList, AssignCopiesTheScheduleButNotTheSortedFlag)
{
    TDateTimeList schedule(true);
    schedule.CreateGenericYearSchedule(26, false);
    schedule.SetDuplicates(dupIgnore);
    TDateTimeList copy(false);
    copy.Assign(schedule);
    EXPECT_TRUE(copy.GenericYear());
    EXPECT_EQ(copy.GenericYearPerYear(), 26);
    EXPECT_EQ(copy.Duplicates(), dupIgnore);
    EXPECT_FALSE(copy.Sorted());
    EXPECT_EQ(Dates(copy), Dates(schedule));
    EXPECT_EQ(copy.Items(3).NumInYear(), 0);
    EXPECT_EQ(copy.Items(1).Days(), 14);

    copy.Clear();
    EXPECT_FALSE(copy.GenericYear());
    EXPECT_EQ(copy.GenericYearPerYear(), 26);

    TIntegerList serials;
    serials.AssignFromArray({45000, 44000});
    TDateTimeList fromInts(true);
    fromInts.Assign(serials);
    EXPECT_EQ(Dates(fromInts), (std::vector<TDateTime>{44000, 45000}));
}

namespace {

struct TListener
{
    QStringList* Log = nullptr;
    QString Name;
    void Changed(void*) { Log->append(Name); }
    void Other(void*) { Log->append(Name + QStringLiteral("!")); }
};

} // namespace

TEST(NotifyEventMgr, HeldNotificationsArriveOnceAtTheLastEndUpdate)
{
    QStringList log;
    TListener a{&log, QStringLiteral("a")}, b{&log, QStringLiteral("b")};
    TNotifyEventMgr mgr;
    mgr.RegisterMethod(NotifyEvent(&a, &TListener::Changed));
    mgr.RegisterMethod(NotifyEvent(&a, &TListener::Changed));
    mgr.RegisterMethod(NotifyEvent(&b, &TListener::Changed));
    EXPECT_EQ(mgr.Count(), 2);

    mgr.BeginUpdate();
    mgr.BeginUpdate();
    for (int i = 0; i < 3; ++i)
        mgr.CallEvent(nullptr);
    mgr.EndUpdate(nullptr);
    EXPECT_TRUE(log.isEmpty());
    mgr.EndUpdate(nullptr);
    EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    log.clear();
    mgr.BeginUpdate();
    mgr.CallEvent(nullptr);
    mgr.ClearChange();
    mgr.EndUpdate(nullptr);
    mgr.EndUpdate(nullptr); // not below 0
    EXPECT_TRUE(log.isEmpty());
    mgr.CallEvent(nullptr);
    EXPECT_EQ(log.size(), 2);
}

TEST(NotifyEventMgr, UnregisteringByMethodAndByObject)
{
    QStringList log;
    TListener a{&log, QStringLiteral("a")}, b{&log, QStringLiteral("b")};
    TNotifyEventMgr mgr;
    mgr.RegisterMethod(NotifyEvent(&a, &TListener::Changed));
    mgr.RegisterMethod(NotifyEvent(&a, &TListener::Other));
    mgr.RegisterMethod(NotifyEvent(&b, &TListener::Changed));
    mgr.UnregisterMethod(NotifyEvent(&a, &TListener::Other));
    mgr.CallEvent(nullptr);
    EXPECT_EQ(log, (QStringList{QStringLiteral("a"), QStringLiteral("b")}));

    log.clear();
    mgr.RegisterMethod(NotifyEvent(&a, &TListener::Other));
    mgr.UnregisterObj(&a);
    mgr.CallEvent(nullptr);
    EXPECT_EQ(log, QStringList{QStringLiteral("b")});
}

TEST(NotifyEventMgr, HandlersMayChangeTheSubscriptionsDuringAWalk)
{
    QStringList log;
    TListener late{&log, QStringLiteral("late")}, victim{&log, QStringLiteral("victim")};
    TNotifyEventMgr mgr;
    int nested = 0;
    TNotifyEvent first;
    first.Data = &mgr;
    first.Code = "first";
    first.Call = [&](void* aSender) {
        log.append(QStringLiteral("first"));
        mgr.UnregisterObj(&victim);
        mgr.RegisterMethod(NotifyEvent(&late, &TListener::Changed));
        if (nested++ == 0)
            mgr.CallEvent(aSender);
    };
    mgr.RegisterMethod(first);
    mgr.RegisterMethod(NotifyEvent(&victim, &TListener::Changed));
    mgr.CallEvent(nullptr);
    // The nested walk already sees the late subscriber; the outer one does not.
    EXPECT_EQ(log, (QStringList{QStringLiteral("first"), QStringLiteral("first"), QStringLiteral("late")}));
    EXPECT_EQ(mgr.Count(), 2);
}

TEST(ZARQGroups, SortByNameFoldsAsciiCaseAndKeepsEqualNamesInOrder)
{
    TZARQGroups groups;
    groups.Add(1, 0, QStringLiteral("beta"));
    groups.Add(2, 0, QStringLiteral("Alpha"));
    groups.Add(3, 0, QStringLiteral("alpha"));
    groups.Add(4, 45000.5, QStringLiteral("Gamma"));
    groups.Add(5, 0, QStringLiteral("_under"));
    groups.SortByName();
    std::vector<int> ids;
    for (int i = 0; i < groups.Count(); ++i)
        ids.push_back(groups[i].ID());
    // "_" sorts after the letters once they are folded to upper case.
    EXPECT_EQ(ids, (std::vector<int>{2, 3, 1, 4, 5}));
    EXPECT_EQ(groups[3].DateTime(), 45000.5);
    EXPECT_THROW(groups.Items(5), EArgumentOutOfRangeException);
}
