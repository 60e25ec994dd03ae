#include "FBTestDatabase.h"

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBValue.h"

#include <gtest/gtest.h>

#include <optional>

// Reading values as another type, as stored data and its readers expect.
TEST(FBValueTest, ReadersConvertBetweenTypes)
{
    struct TCase
    {
        TFBValue Value;
        QString Text;
        std::optional<double> Number;  // none: not a number, reading raises
        bool Flag;
    };
    const TCase cases[] = {
        {TFBValue(), "", 0.0, false},
        {TFBValue::FromInteger(-7), "-7", -7.0, true},
        {TFBValue::FromScaled(-123450, -4), "-12.345", -12.345, true},
        {TFBValue::FromScaled(5, -2), "0.05", 0.05, true},
        {TFBValue::FromDouble(0.1), "0.1", 0.1, true},
        {TFBValue::FromString(" 2.5 "), " 2.5 ", 2.5, false},
        {TFBValue::FromString("T"), "T", std::nullopt, true},
        {TFBValue::FromString("y"), "y", std::nullopt, true},
        {TFBValue::FromString("F"), "F", std::nullopt, false},
        {TFBValue::FromBoolean(true), "True", 1.0, true},
        {TFBValue::FromDateTime(DateTime::EncodeDate(2024, 5, 1)), "2024-05-01", 45413.0, true},
        {TFBValue::FromDateTime(DateTime::EncodeDateTime(2024, 5, 1, 14, 30, 0)), "2024-05-01 14:30:00",
         45413.6041666667, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(c.Value.AsString(), c.Text);
        if (c.Number)
            EXPECT_NEAR(c.Value.AsDouble(), *c.Number, 1e-9);
        else
            EXPECT_THROW(c.Value.AsDouble(), EConvertError);
        EXPECT_EQ(c.Value.AsBoolean(), c.Flag);
    }
    // Money is exact from scaled values and rounds from doubles.
    EXPECT_EQ(TFBValue::FromScaled(123456789012345678, -4).AsCurrency(), Currency::FromRaw(123456789012345678));
    EXPECT_EQ(TFBValue::FromDouble(1234.56789).AsCurrency(), Currency::FromRaw(12345679));
    EXPECT_EQ(TFBValue::FromString("19.99").AsCurrency(), Currency::FromRaw(199900));
    EXPECT_THROW(TFBValue::FromString("abc").AsInteger(), EConvertError);
    EXPECT_THROW(TFBValue::FromInteger(int64_t(1) << 40).AsInteger(), ERangeError);
    EXPECT_EQ(TFBValue().AsInteger(), 0);

    // Same content regardless of how the number is kept.
    EXPECT_TRUE(TFBValue::FromInteger(3).SameAs(TFBValue::FromScaled(30000, -4)));
    EXPECT_TRUE(TFBValue::FromInteger(3).SameAs(TFBValue::FromDouble(3.0)));
    EXPECT_FALSE(TFBValue::FromInteger(3).SameAs(TFBValue()));
    EXPECT_TRUE(TFBValue().SameAs(TFBValue()));
    EXPECT_FALSE(TFBValue::FromString("a").SameAs(TFBValue::FromString("A")));
}
