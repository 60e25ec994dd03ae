#include "PaycheckHostFixture.h"
#include "../../TestPrinters.h"

#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/tax/paycheck/Paycheck.h"

namespace {

using DateTime::EncodeDate;

Currency Money(const char* aText)
{
    Currency c;
    Currency::TryParse(QString::fromLatin1(aText), c);
    return c;
}

// A stored client paid 5,000 every two weeks by a school district, read back
// through the paycheck data module as the calculator opens it.
class PaycheckBirthDateTest : public PaycheckSettingsTest
{
protected:
    void SetUp() override
    {
        PaycheckSettingsTest::SetUp();
        EmployerID = AddEmployer(QStringLiteral("Harbor Schools"));
        TdmPayCalc& pc = LoadPayCalc();
        pc.AssignNewEmployerFile(csClient, EmployerID);
        pc.Paycheck(csClient, pitCurrent).SetIncome(Currency(5000));
        pc.ResetCalcedPaychecks(csClient);
        pc.SaveClient();
        PayCalc.reset();
    }
    // The maximum pre-tax deposit per check, with the catch-up the person's age allows.
    static Currency MaxPerCheck(TPaycheck& aPaycheck)
    {
        return aPaycheck.GetMACDollars(eptTSA, Currency(), false, true, 0);
    }
};

// The published limits (IRS, "COLA increases for dollar limitations on
// benefits and contributions", 2026; IRS Notice 2025-67): elective deferrals
// 24,500, the age-50 catch-up 8,000, the age 60-63 catch-up 11,250. Later
// years keep the last published figures. Over 26 checks, truncated to the
// cent: 24,500 / 26 = 942.30; 32,500 / 26 = 1,250.00; 35,750 / 26 = 1,375.00.
// A person without a date of birth is born on 1 January 1980, as the
// calculator's projection person is: 49 at the end of 2029, 50 in 2030, 60
// in 2040 and 64 in 2044. The date itself stays none.
TEST_F(PaycheckBirthDateTest, WithoutADateTheCatchUpsAreThoseOfTheFallbackDaysAge)
{
    const struct
    {
        const char* Case;
        int Year;
        TDateTime DOB;
        const char* MaxPerCheck;
        bool Over50;
    } cases[] = {
        {"no date, 49", 2029, 0, "942.30", false},
        {"no date, 50", 2030, 0, "1250", true},
        {"no date, 60", 2040, 0, "1375", true},
        {"no date, 64", 2044, 0, "1250", true},
        {"born 1985, 45", 2030, EncodeDate(1985, 6, 1), "942.30", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const Clock::TFixedClock clock(EncodeDate(c.Year, 3, 15));
        Persons->Fields[csClient].DOB = c.DOB;
        TdmPayCalc& pc = LoadPayCalc();
        for (TPaycheckIllustrationType type : {pitCurrent, pitMaximum}) {
            TPaycheck& p = pc.Paycheck(csClient, type);
            EXPECT_EQ(p.DOB(), c.DOB) << type;
            EXPECT_EQ(p.EndOfYearOver50(), c.Over50) << type;
            EXPECT_EQ(MaxPerCheck(p), Money(c.MaxPerCheck)) << type;
        }
        // What is stored is what was entered: none stays none.
        pc.SaveClient();
        EXPECT_EQ(Persons->ReadPaycheckFields(csClient).DOB, c.DOB);
        PayCalc.reset();
    }
}

} // namespace
