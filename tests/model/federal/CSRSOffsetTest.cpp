#include "model/federal/CSRSOffset.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"

#include "FedFixtures.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(CSRSOffsetTest, TheSmallerOfTheTwoMethods)
{
    const TFormatLocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
    TRetireActMgr mgr;
    TFedTestPerson person(&mgr);
    person.SetBirth(D(1962, 5, 1));
    person.SetRetirement(D(2020, 5, 31)); // 58
    person.Between = [](TDateTime aStart, TDateTime aEnd) { return CalculateAge(aStart, aEnd); };
    TFedTestAccount account(&person);
    account.PlanID = CSRS_OFFSET_ID;

    TCSRSOffset offset(&account);
    offset.OffsetDate = D(1995, 11, 1); // 24 years 7 months of offset service: 25 whole years
    offset.SSAge62 = Currency(2000);
    offset.OffsetSSAge62 = Currency(1100);
    EXPECT_EQ(offset.OffsetSSYears(), 25);
    EXPECT_EQ(offset.Method1Result(), Currency(900));
    EXPECT_EQ(offset.Method2Result(), Currency(1250));
    EXPECT_EQ(offset.OffsetValue(), Currency(900));
    EXPECT_EQ(offset.Descrip(), QStringLiteral("Starting at age 62 the CSRS annuity will be reduced by $900 per month."));

    // Fewer years make the second method the smaller.
    offset.OffsetDate = D(2010, 6, 1);
    EXPECT_EQ(offset.OffsetValue(), Currency(500));
    // No difference at 62: nothing to offset.
    offset.OffsetSSAge62 = Currency(2500);
    EXPECT_EQ(offset.OffsetValue(), Currency());
    EXPECT_EQ(offset.Descrip(), QStringLiteral("No offset was calculated for this illustration."));
    account.PlanID = CSRS_ID;
    EXPECT_EQ(offset.Descrip(), QStringLiteral("Not applicable."));

    TCSRSOffset copy(&account);
    copy.Assign(offset);
    EXPECT_EQ(copy.OffsetSSAge62, Currency(2500));
    EXPECT_EQ(copy.OffsetDate, D(2010, 6, 1));
}
