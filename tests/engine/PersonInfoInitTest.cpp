#include "database/access/DBAccess.h"
#include "engine/PersonInfoInit.h"
#include "foundation/types/Clock.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/DateTime.h"

#include <QDate>
#include <QMap>
#include <QRegularExpression>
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
    RegisterSettingsClasses();
    const auto values = AsMap(TPersonInfoInit::DefaultValues(defaults));
    EXPECT_EQ(values.value("DOB").toDouble(), DateTime::EncodeDate(1970, 3, 4));
    EXPECT_EQ(values.value("SpouseDOB").toDate(), QDate(1970, 3, 4));
    EXPECT_EQ(values.value("RetireAge").toInt(), 62);
    EXPECT_EQ(values.value("RetireMonth").toInt(), 9);
    EXPECT_EQ(values.value("Gender_ID").toInt(), 1);
    EXPECT_DOUBLE_EQ(values.value("Raises").toDouble(), 2.5);
    EXPECT_DOUBLE_EQ(values.value("PercentOfIncome").toDouble(), 75.0);
}

TEST(PersonInfoInitTest, NoDateOfBirthOrMonthOutOfRangeIsLeftUnset)
{
    TDefaultSetup defaults;
    defaults.UseNullDOB = true;
    defaults.DOB = DateTime::EncodeDate(1980, 1, 1); // the settings' own default day
    defaults.RetireMonth = 0; // the column accepts 1 to 12 only
    RegisterSettingsClasses();
    const auto values = AsMap(TPersonInfoInit::DefaultValues(defaults));
    EXPECT_FALSE(values.contains("DOB"));
    EXPECT_FALSE(values.contains("SpouseDOB")) << "a single person's spouse was born on no day anybody entered";
    EXPECT_FALSE(values.contains("RetireMonth"));
    EXPECT_TRUE(values.contains("RetireAge"));
}

TEST(PersonInfoInitTest, EveryColumnOfANewPersonGetsItsStartingValue)
{
    TDefaultSetup defaults;
    defaults.PayPerYear = 0;
    defaults.RetireRate = 4.5;
    RegisterSettingsClasses();
    const auto values = AsMap(TPersonInfoInit::DefaultValues(defaults));
    const struct { const char* Column; QVariant Value; } cases[] = {
        {"CITIZENSHIP", QStringLiteral("U.S. Citizen")},
        {"COUNTRY_OF_RES", QStringLiteral("United States")},
        {"FEDTSPMODEL_ID", 2020},
        {"SSReductionYear", -1},
        {"SSPERCENTTAXABLE", 85},
        {"PM_FinalBalance", 100000},
        {"CSRSOFFSETSSINFLATION", 2.5},
        {"TSPLoanNumPayments", 1},
        {"HasTSPLoan", QStringLiteral("F")},
        {"Ssincludesurvivor", QStringLiteral("T")},
        {"EMAIL", QString()},
        {"PayPerYear", 1},  // at least one pay a year
        {"DCPAYOUTSPOUSERATE", 4.5},
        {"PensionPlan_ID", 212},  // no plan library installed
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(values.contains(c.Column)) << c.Column;
        EXPECT_EQ(values.value(c.Column), c.Value) << c.Column;
    }
    EXPECT_EQ(values.value("PLANYOSDATE").toDate(), DateTime::ToQDate(Clock::Now()));
    EXPECT_EQ(values.value("MILITARYSTARTDATE").toDate(), QDate(2000, 1, 1));
}

TEST(PersonInfoInitTest, EveryColumnItWritesIsAColumnOfTheTable)
{
    const QString script = ClientDB::CreationScript();
    const int start = script.indexOf(QStringLiteral("CREATE TABLE PERSONINFO"));
    ASSERT_GE(start, 0);
    const QString table = script.mid(start, script.indexOf(QStringLiteral(");"), start) - start);
    QStringList columns;
    const QRegularExpression column(QStringLiteral("^\\s+([A-Z0-9_]+)\\s"), QRegularExpression::MultilineOption);
    for (auto it = column.globalMatch(table); it.hasNext();)
        columns.append(it.next().captured(1));
    RegisterSettingsClasses();
    QStringList written;
    for (const auto& [name, value] : TPersonInfoInit::DefaultValues(TDefaultSetup())) {
        EXPECT_TRUE(columns.contains(name.toUpper())) << name.toStdString();
        EXPECT_FALSE(written.contains(name.toUpper())) << "named twice: " << name.toStdString();
        written.append(name.toUpper());
    }
}

} // namespace
