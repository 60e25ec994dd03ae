// A paycheck's answers to the custom prompts of its state table's tax year.

#include "model/tax/paycheck/Paycheck.h"

#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/Clock.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/prompts/CustomPromptData.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include "../TaxTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The first state table of the shipped library, its year given a prompt for
// the test and put back after it.
class StatePromptsTest : public ::testing::Test
{
protected:
    StatePromptsTest() : FClock(DateTime::EncodeDate(2026, 3, 15)), ER(&Setup)
    {
        RegisterTaxLibrary();
        std::vector<TNamedID> states;
        TaxTables().GetTaxTableNames(true, true, states);
        if (states.empty())
            return;
        StateID = states.front().ID;
        Year = TaxTables().TaxTableByID(StateID).ActiveYear();
        if (!Year)
            return;
        FOldActive = Year->CustomPromptsActive();
        FOldData = Year->CustomPromptsData();
        Year->SetCustomPromptsActive(true);
        Year->SetCustomPromptsData(QStringLiteral("[CustomPrompts]\nCount=1\n"
                                                  "[CustomPrompts0]\nName=County\nPromptType=3\nDefaultValue=1.5\n"));
        ER.SetPayPerYear(26);
        P.SetEmployer(&ER);
        P.EmployerChanged();
        P.SetIncome(Money("2000"));
        P.SetStateMethod(smUseCustomState);
        P.SetStateTaxTableID(StateID);
    }
    ~StatePromptsTest() override
    {
        if (Year) {
            Year->SetCustomPromptsActive(FOldActive);
            Year->SetCustomPromptsData(FOldData);
        }
    }

    Clock::TFixedClock FClock;
    TEmployerSetup Setup;
    TEmployer ER;
    TPaycheck P;
    int StateID = 0;
    TTaxYear* Year = nullptr;

private:
    bool FOldActive = false;
    QString FOldData;
};

} // namespace

TEST_F(StatePromptsTest, AnswersAreMadeForTheStateTableAndReachItsCalculation)
{
    ASSERT_TRUE(Year) << "the library has a state table with a year";
    int loads = 0;
    P.OnLoadStateCustomPromptData1 = [&loads](TPaycheck& aPaycheck) {
        ++loads;
        aPaycheck.StatePrompts().Prompts.GetByName(QStringLiteral("County"))->SetValue(2.5);
    };
    (void)P.StateTaxCalc();
    EXPECT_EQ(loads, 1);
    ASSERT_EQ(P.StatePrompts().Prompts.Count(), 1);
    const TCustomPromptData* seen = P.StateWithholding().Prompts().GetByName(QStringLiteral("county"));
    ASSERT_TRUE(seen);
    EXPECT_DOUBLE_EQ(seen->Value().toDouble(), 2.5);

    // Another calculation on the same table keeps the answers.
    P.SetIncome(Money("2100"));
    (void)P.StateTaxCalc();
    EXPECT_EQ(loads, 1);
    EXPECT_DOUBLE_EQ(P.StatePrompts().Prompts.GetByName(QStringLiteral("County"))->Value().toDouble(), 2.5);

    TPaycheck copy;
    copy.Assign(P);
    EXPECT_DOUBLE_EQ(copy.StatePrompts().Prompts.GetByName(QStringLiteral("County"))->Value().toDouble(), 2.5);
}

TEST_F(StatePromptsTest, WithoutActivePromptsTheEventStaysQuiet)
{
    ASSERT_TRUE(Year);
    Year->SetCustomPromptsActive(false);
    int loads = 0;
    P.OnLoadStateCustomPromptData1 = [&loads](TPaycheck&) { ++loads; };
    (void)P.StateTaxCalc();
    EXPECT_EQ(loads, 0);
    EXPECT_DOUBLE_EQ(P.StatePrompts().Prompts.GetByName(QStringLiteral("County"))->Value().toDouble(), 1.5);
}
