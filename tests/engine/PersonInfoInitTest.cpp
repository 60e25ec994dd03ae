#include "engine/PersonInfoInit.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/DateTime.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

QMap<QString, QVariant> AsMap(const QList<QPair<QString, QVariant>>& aValues)
{
    QMap<QString, QVariant> map;
    for (const auto& [k, v] : aValues)
        map.insert(k, v);
    return map;
}

TEST(PersonInfoInitTest, ANewPersonStartsFromTheDefaultClientValues)
{
    TDefaultSetup defaults;
    defaults.UseNullDOB = false;
    defaults.DOB = DateTime::EncodeDate(1970, 3, 4);
    defaults.RetireAge = 62;
    defaults.RetireMonth = 9;
    defaults.Gender = geMale;
    defaults.Raises = 2.5;
    defaults.PercentOfIncome = 75;
    const auto values = AsMap(TPersonInfoInit::DefaultValues(defaults));
    EXPECT_EQ(values.value("DOB").toDouble(), DateTime::EncodeDate(1970, 3, 4));
    EXPECT_EQ(values.value("RetireAge").toInt(), 62);
    EXPECT_EQ(values.value("RetireMonth").toInt(), 9);
    EXPECT_EQ(values.value("Gender_Id").toInt(), 1);
    EXPECT_DOUBLE_EQ(values.value("Raises").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(values.value("PercentOfIncome").toDouble(), 75.0);
}

TEST(PersonInfoInitTest, NoDateOfBirthOrMonthOutOfRangeIsLeftUnset)
{
    TDefaultSetup defaults;
    defaults.UseNullDOB = true;
    defaults.RetireMonth = 0; // the column accepts 1 to 12 only
    const auto values = AsMap(TPersonInfoInit::DefaultValues(defaults));
    EXPECT_FALSE(values.contains("DOB"));
    EXPECT_FALSE(values.contains("RetireMonth"));
    EXPECT_TRUE(values.contains("RetireAge"));
}

} // namespace
