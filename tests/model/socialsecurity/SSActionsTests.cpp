#include "model/socialsecurity/SSActions.h"
#include "model/socialsecurity/SSDescriptions.h"
#include "model/socialsecurity/SSPersons.h"

#include "SSClaimingSupport.h"

namespace {

class SSActionsTest : public SSClockTest
{
protected:
    SSActionsTest() { FPerson.SetDOB(SSDate(1964, 6, 15)); }
    TSSAction* Add(TSSActionType aType, TDateTime aDate, double aIncome = 1000)
    {
        auto a = std::make_unique<TSSAction>(aType, aDate, aIncome, 0);
        TSSAction* raw = a.get();
        FActions.Add(std::move(a));
        return raw;
    }
    TSSPerson FPerson{csClient};
    TSSActions FActions{&FPerson};
};

} // namespace

TEST_F(SSActionsTest, DatesAgesAndOrder)
{
    TSSAction* a = Add(ssaSpousal, SSDate(2031, 7, 19));
    EXPECT_EQ(a->Date(), SSDate(2031, 7, 1));
    EXPECT_EQ(a->Years, 67);
    EXPECT_EQ(a->Months, 1);
    EXPECT_TRUE(a->SubjectToGPO);
    TSSAction* f = Add(ssaFile, SSDate(2031, 7, 1));
    EXPECT_FALSE(f->SubjectToGPO);
    // The own filing sorts before the spousal claim of the same day.
    EXPECT_EQ(&FActions.Items(0), f);
    EXPECT_EQ(&FActions.Items(1), a);
    EXPECT_EQ(FActions.Add(nullptr), -1);
    EXPECT_EQ(TSSAction(ssaNote, 0, 0, 0).Date(), 0);
}

TEST_F(SSActionsTest, ActionsInEffect)
{
    Add(ssaFile, SSDate(2030, 1, 1));
    Add(ssaSpousal, SSDate(2032, 1, 1));
    Add(ssaSurvivor, SSDate(2040, 1, 1));
    Add(ssaNote, SSDate(2031, 1, 1), 0);
    std::vector<TSSAction*> inEffect;
    TDateTime next = 0;

    struct Case
    {
        TDateTime At;
        std::vector<TSSActionType> Types;
        TDateTime Next;
    };
    const Case cases[] = {
        {SSDate(2029, 5, 1), {}, SSDate(2030, 1, 1)},
        {SSDate(2031, 5, 1), {ssaFile}, SSDate(2032, 1, 1)},
        // With two in effect the next date follows the earliest visited.
        {SSDate(2033, 5, 1), {ssaFile, ssaSpousal}, SSDate(2032, 1, 1)},
        // A survivor benefit cuts off everything claimed before it.
        {SSDate(2041, 5, 1), {ssaSurvivor}, SSNoNextActionDate},
    };
    for (const Case& c : cases) {
        FActions.GetActionsForDate(c.At, inEffect, next);
        std::vector<TSSActionType> types;
        for (const TSSAction* a : inEffect)
            types.push_back(a->ActionType);
        EXPECT_EQ(types, c.Types) << DateTime::ToQDate(c.At).toString().toStdString();
        EXPECT_EQ(next, c.Next);
    }
}

TEST_F(SSActionsTest, EarningsTestAdjustmentActions)
{
    TSSAction* file = Add(ssaFile, SSDate(2027, 1, 1));
    TSSAction* spousal = Add(ssaSpousal, SSDate(2027, 2, 1));
    const TDateTime fra = SSDate(2031, 6, 1);
    TSSAction* adj = FActions.AddEarnedIncomeAdj(fra);
    EXPECT_EQ(FActions.AddEarnedIncomeAdj(fra), adj);
    ASSERT_NE(dynamic_cast<TSSPIAAdjAction*>(adj), nullptr);
    EXPECT_EQ(static_cast<TSSPIAAdjAction*>(adj)->EarnedIncomeAdjMonths, 2);
    EXPECT_EQ(adj->Date(), fra);
    EXPECT_EQ(adj->Income, 1.0);
    TSSAction* spousalAdj = FActions.AddEarnedIncomeSpousalAdj(fra);
    EXPECT_EQ(FActions.Count(), 4);
    // The recalculations refer back to the claims they replace.
    EXPECT_EQ(FActions.GetPrevAction(adj), file);
    EXPECT_EQ(FActions.GetPrevAction(spousalAdj), spousal);
    EXPECT_EQ(FActions.GetPrevAction(file), nullptr);

    // From FRA the own recalculation replaces the first claim, and of a spousal
    // claim and its recalculation only the later counts.
    std::vector<TSSAction*> inEffect;
    TDateTime next = 0;
    FActions.GetActionsForDate(SSDate(2031, 8, 1), inEffect, next);
    std::vector<TSSActionType> types;
    for (const TSSAction* a : inEffect)
        types.push_back(a->ActionType);
    EXPECT_EQ(types, (std::vector<TSSActionType>{ssaEaringIncomePIAAdj, ssaEarnedIncomePIASpousalAdj}));

    FActions.ResetEarnedIncomeAdj();
    EXPECT_EQ(static_cast<TSSPIAAdjAction*>(adj)->EarnedIncomeAdjMonths, 0);
    EXPECT_EQ(FActions.Count(), 4);

    // A copy keeps the adjustment class and its counter.
    FActions.AddEarnedIncomeAdj(fra);
    TSSActions copy(&FPerson);
    copy.Assign(FActions);
    auto* copied = dynamic_cast<TSSPIAAdjAction*>(copy.GetActionByType(ssaEaringIncomePIAAdj));
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->EarnedIncomeAdjMonths, 1);
}

// ---------------------------------------------------------------- descriptions

namespace {

class SSDescriptionsTest : public SSActionsTest
{
protected:
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TSSPerson FSpousePerson{csSpouse};
    TSSActions FSpouse{&FSpousePerson};
};

} // namespace

TEST_F(SSDescriptionsTest, TextsWordForWord)
{
    FSpousePerson.SetDOB(SSDate(1966, 5, 20));
    TSSAction* file = Add(ssaFile, SSDate(2026, 7, 1));
    file->IncomeFV = 1416.67;
    file->Notes << QStringLiteral("(The benefit was reduced from $2,000 to $1,417 for filing before reaching FRA.)");
    Add(ssaEarnedIncomeFRAAdj, SSDate(2027, 1, 1));
    Add(ssaEaringIncomePIAAdj, SSDate(2031, 6, 1));
    auto spousal = std::make_unique<TSSAction>(ssaSpousal, SSDate(2026, 7, 1), 900, 0);
    spousal->IncomeFV = 900;
    spousal->DisplayIncome = 812.40;
    FSpouse.Add(std::move(spousal));
    auto survivor = std::make_unique<TSSAction>(ssaSurvivor, SSDate(2054, 7, 1), 2000, 0);
    survivor->IncomeFV = 2000;
    FSpouse.Add(std::move(survivor));

    EXPECT_EQ(GetScenarioDescription(ssdtCSSeparate, &FActions, "Pat", "Lee", &FSpouse),
              "Pat\r\n"
              "At 62 and 1 month (Jul 2026) file a standard application resulting in a benefit of $1,417. (The benefit "
              "was reduced from $2,000 to $1,417 for filing before reaching FRA.)\r\n\r\n"
              "Lee\r\n"
              "At 60 and 2 months (Jul 2026) file for spousal benefits of $812.\r\n"
              "At 88 and 2 months (Jul 2054) file for a survivor benefit of $2,000.");
    EXPECT_EQ(GetScenarioDescription(ssdtCSTogether, &FActions, "Pat", "Lee", &FSpouse),
              "Lee files for spousal benefits of $812 at age 60y 2m.\r\n"
              "Pat files a standard application resulting in a benefit of $1,417 at age 62y 1m. (The benefit was "
              "reduced from $2,000 to $1,417 for filing before reaching FRA.)\r\n"
              "Lee files for a survivor benefit of $2,000 at age 88y 2m.");
    EXPECT_EQ(GetScenarioDescription(ssdtShort, &FActions, "Pat", "Lee", &FSpouse),
              "Pat 62y 1m file; Lee 60y 2m spousal, 88y 2m survivor");
    // Without spouse actions only the client's text.
    EXPECT_EQ(GetScenarioDescription(ssdtShort, &FActions, "Pat", "Lee", nullptr), "62y 1m file");

    EXPECT_EQ(TSSDescriptionCSSeparate::GetAgeDescription(67, 0), "67");
    EXPECT_EQ(TSSDescriptionCSSeparate::GetAgeDescription(62, 1), "62 and 1 month");
    EXPECT_EQ(TSSDescriptionCSSeparate::GetAgeDescription(62, 5), "62 and 5 months");
    TSSAction current(ssaCurrBenefits, SSDate(2026, 4, 1), 1500, 0);
    current.IncomeFV = 1500;
    EXPECT_EQ(TSSDescriptionCSSeparate::GetActionDescription(current), "Receive current monthly benefits of $1,500.");
    TSSAction note(ssaNote, SSDate(2026, 4, 1), 0, 0);
    note.Notes << "GPO would reduce the spousal benefit from $900 to $0. No action needed.";
    EXPECT_EQ(TSSDescriptionCSSeparate::GetActionDescription(note),
              "GPO would reduce the spousal benefit from $900 to $0. No action needed.");
}
