// The calculators' one reader of a stored date of birth: whatever form the
// record holds it in, a missing date reads as no date, never as a day.

#include "calculators/common/CalcFields.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <gtest/gtest.h>

namespace {

using DateTime::EncodeDate;

TEST(CalcFieldsBirthDate, StoredValuesReadAsADayOrNoDate)
{
    const struct
    {
        const char* Case;
        QVariant Stored;
        TDateTime Expected;
    } cases[] = {
        {"no value", QVariant(), NoBirthDate},
        {"a null date", QVariant(QMetaType(QMetaType::QDate)), NoBirthDate},
        {"a null time stamp", QVariant(QMetaType(QMetaType::QDateTime)), NoBirthDate},
        {"an invalid date", QVariant(QDate()), NoBirthDate},
        {"day 0", QVariant(0.0), NoBirthDate},
        {"a day before day 0", QVariant(-5.0), NoBirthDate},
        {"a date before day 0", QVariant(QDate(1850, 6, 1)), NoBirthDate},
        {"text", QVariant(QStringLiteral("soon")), NoBirthDate},
        {"a date", QVariant(QDate(1958, 4, 2)), EncodeDate(1958, 4, 2)},
        {"a time stamp, its time dropped", QVariant(QDateTime(QDate(1951, 3, 10), QTime(18, 30))), EncodeDate(1951, 3, 10)},
        {"a day number with a time", QVariant(EncodeDate(1962, 5, 1) + 0.75), EncodeDate(1962, 5, 1)},
        {"a whole day number", QVariant(int(EncodeDate(1960, 1, 1))), EncodeDate(1960, 1, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const TDateTime dob = BirthDateOf(c.Stored);
        EXPECT_DOUBLE_EQ(dob, c.Expected);
        EXPECT_EQ(HasBirthDate(dob), c.Expected != NoBirthDate);
    }
}

TEST(CalcFieldsBirthDate, ADefaultStandsInOnlyForNoDate)
{
    const TDateTime fallback = EncodeDate(1960, 1, 1);
    EXPECT_DOUBLE_EQ(BirthDateOr(NoBirthDate, fallback), fallback);
    EXPECT_DOUBLE_EQ(BirthDateOr(-1, fallback), fallback);
    EXPECT_DOUBLE_EQ(BirthDateOr(EncodeDate(1958, 4, 2), fallback), EncodeDate(1958, 4, 2));
}

} // namespace
