#include "MasterFixture.h"

#include "database/master/PensionPlanChoices.h"
#include "foundation/settings/StubSetups.h"

namespace {

TPlanChoiceAbstract Plan(int aID, const char* aName, TPensionPlanType aType, TPensionPlanCategory aCategory)
{
    TPlanChoiceAbstract p;
    p.PlanID = aID;
    p.Name = QString::fromLatin1(aName);
    p.PlanType = aType;
    p.Category = aCategory;
    return p;
}

QList<int> Ids(const QList<TPlanChoiceItem>& aItems)
{
    QList<int> ids;
    for (const auto& i : aItems)
        ids << i.PlanID;
    return ids;
}

const QList<TPlanChoiceAbstract> LibraryPlans{
    Plan(212, "Ohio PERS", pptDB, ppcState),
    Plan(100, "FERS", pptDB, pccFederal),
    Plan(101, "TSP", pptDC, pccFederal),
    Plan(300, "Acme 401(k)", pptDC, ppcPrivate),
};
const QList<TPlanChoiceAbstract> CustomPlans{Plan(10000005, "Brown Custom", pptDC, ppcPrivate)};

TEST(PensionPlanChoiceListsTest, PlansGoToTheirListsSortedByName)
{
    TPensionPlanChoiceLists lists;
    lists.Fill(LibraryPlans, CustomPlans, false);
    EXPECT_EQ(Ids(lists.rptitmPensionPlansWithFed()), QList<int>({300, 10000005, 100, 212, 101}));
    EXPECT_EQ(Ids(lists.rptitmPensionPlansNoFed()), QList<int>({300, 10000005, 212}));
    EXPECT_EQ(Ids(lists.rptitmDBPlansWithFed()), QList<int>({100, 212}));
    EXPECT_EQ(Ids(lists.rptitmDBPlansNoFed()), QList<int>({212}));
    EXPECT_EQ(lists.rptitmDBPlansNoFed().first().Description, "Ohio PERS");

    lists.Clear();
    EXPECT_TRUE(lists.rptitmPensionPlansWithFed().isEmpty());
}

TEST(PensionPlanChoiceListsTest, LibraryPlansAloneGetTheirIdAppended)
{
    TPensionPlanChoiceLists lists;
    lists.Fill(LibraryPlans, CustomPlans, true);
    const auto& all = lists.rptitmPensionPlansWithFed();
    EXPECT_TRUE(all.contains(TPlanChoiceItem{212, "Ohio PERS [212]"}));
    EXPECT_TRUE(all.contains(TPlanChoiceItem{10000005, "Brown Custom"}));
    EXPECT_EQ(TPensionPlanChoiceLists::DisplayName(Plan(9999999, "Edge", pptDB, ppcState), true), "Edge [9999999]");
}

TEST(PensionPlanChoiceListsTest, TheExtraButtonEditsACustomPlanOrOpensThePlanSettings)
{
    using A = TPlanButtonAction;
    const struct
    {
        TPlanChoiceListKind Kind;
        int Button;
        QVariant Value;
        A Action;
    } cases[] = {
        {pclPensionPlansNoFed, 1, QVariant(10000005), A::pbaEditCustomPlan},
        {pclPensionPlansWithFed, 1, QVariant(99999999), A::pbaEditCustomPlan},
        {pclPensionPlansWithFed, 1, QVariant(100000000), A::pbaShowPlanSettings},
        {pclPensionPlansWithFed, 1, QVariant(212), A::pbaShowPlanSettings},
        {pclDBPlansNoFed, 1, QVariant(10000005), A::pbaShowPlanSettings},
        {pclDBPlansWithFed, 1, QVariant(10000005), A::pbaShowPlanSettings},
        {pclPensionPlansNoFed, 1, QVariant(), A::pbaShowPlanSettings},
        {pclPensionPlansNoFed, 1, QVariant(QStringLiteral("10000005")), A::pbaShowPlanSettings},
        {pclPensionPlansNoFed, 0, QVariant(10000005), A::pbaNone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value.toString().toStdString());
        EXPECT_EQ(PlanListButtonAction(c.Kind, c.Button, c.Value), c.Action);
    }
}

TEST_F(MasterTest, UpdatePensionPlanListReadsTheSettingsLibraryAndVisibleCustomPlans)
{
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME, VISIBLE) values (10000001, 'Zed Custom', 'T')");
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME, VISIBLE) values (10000002, 'Hidden Custom', 'F')");
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME) values (10000003, 'Aardvark Custom')");
    auto& pension = FConfig->Get<TPensionConfig>();
    pension.ShowAllPlans = true;
    pension.ShowStateIDs = {36};
    pension.AppendPlanNameWithID = true;
    bool asked = false;
    MasterServices().GetPensionPlans = [&](bool aShowAll, const QList<int>& aStates, const QList<int>&) {
        asked = aShowAll && aStates == QList<int>({36});
        return LibraryPlans;
    };
    int changed = 0;
    M().OnPensionPlanListChanged = [&] { ++changed; };
    M().UpdatePensionPlanList();
    EXPECT_TRUE(asked);
    EXPECT_EQ(changed, 1);
    const auto& all = M().PlanChoiceLists().rptitmPensionPlansWithFed();
    EXPECT_EQ(Ids(all), QList<int>({10000003, 300, 100, 212, 101, 10000001}));
    EXPECT_EQ(all.first().Description, "Aardvark Custom");
    EXPECT_EQ(Ids(M().PlanChoiceLists().rptitmDBPlansNoFed()), QList<int>({212}));

    EXPECT_EQ(M().CustomPlanName(10000002), "Hidden Custom");
    EXPECT_EQ(M().CustomPlanName(10000009), "(No Plan)");
}

// With no plan visible the lists stay empty: the windows that list the plans
// on each refill must not read the database each time, only after the plans
// change.
TEST_F(MasterTest, TheFilledPlanListsAreReadOnceUntilThePlansChange)
{
    int reads = 0;
    QList<TPlanChoiceAbstract> library;
    MasterServices().GetPensionPlans = [&](bool, const QList<int>&, const QList<int>&) {
        ++reads;
        return library;
    };
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(M().FilledPlanChoiceLists().rptitmPensionPlansWithFed().isEmpty());
    EXPECT_EQ(reads, 1);

    library = LibraryPlans;
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME, VISIBLE) values (10000001, 'Zed Custom', 'T')");
    M().UpdatePensionPlanList();
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(Ids(M().FilledPlanChoiceLists().rptitmPensionPlansNoFed()), QList<int>({300, 212, 10000001}));
    EXPECT_EQ(reads, 2);
}

TEST_F(MasterTest, ThePlanNameOfAPersonComesFromTheCustomPlansOrTheLibrary)
{
    Run("insert into CUSTOMPLANINFO (CUSTOMPLAN_ID, CUSTOMPLANNAME) values (10000001, 'Our Plan ')");
    const int id = InsertClient("Ann", "Able", "Al");
    Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) values (%1, 0, 10000001)").arg(id));
    Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, PENSIONPLAN_ID) values (%1, 1, 212)").arg(id));
    MasterServices().PensionPlanName = [](int aID) { return aID == 212 ? QStringLiteral(" Ohio PERS ") : QString(); };
    M().LoadFile(id);
    EXPECT_EQ(M().GetRetirePlanName(csClient), "Our Plan");
    EXPECT_EQ(M().GetRetirePlanName(csSpouse), "Ohio PERS");
}

TEST_F(MasterTest, PlanListButtonAsksTheHost)
{
    QString setup = "none";
    int edited = 0;
    M().OnShowSetup = [&](const QString& aName, const QString& aDetails) { setup = aName + "|" + aDetails; };
    M().OnEditCustomRetirePlan = [&](int aID) { edited = aID; };
    M().PlanListButtonClick(pclPensionPlansNoFed, 1, QVariant(10000007));
    EXPECT_EQ(edited, 10000007);
    EXPECT_EQ(setup, "none");
    M().PlanListButtonClick(pclDBPlansWithFed, 1, QVariant(10000007));
    EXPECT_EQ(setup, "Gap Analysis:Retirement Plans|");
}

} // namespace
