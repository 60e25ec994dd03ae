#include "SettingsFixture.h"

#include "foundation/settings/QualifiedPlansSetup.h"

namespace {

using QualifiedPlansAndRecentClientsTest = SettingsTest;

QList<int> IDs(const TMRUClientsSetup& aMRU)
{
    QList<int> ids;
    for (int i = 0; i < aMRU.Count(); ++i)
        ids.append(aMRU.GetClientID(i));
    return ids;
}

} // namespace

TEST_F(QualifiedPlansAndRecentClientsTest, HiddenFundTypesAndTheDefaultPlan)
{
    EXPECT_EQ(TQualifiedPlansSetup::SelectablePlanIDs().size(), 10);
    struct Case
    {
        const char* Text;
        QList<int> Hidden;
        int DefaultPlan;
    };
    const Case cases[] = {
        {"", {}, 10},
        {"[QualifedPlans]\r\nHIDDEN_COUNT=2\r\nITEM1=10\r\nITEM2=-1\r\n", {10}, 1},
        {"[QualifedPlans]\r\nHIDDEN_COUNT=3\r\nITEM1=10\r\nITEM2=10\r\nITEM3=1\r\n", {10, 1}, 4},
        {"[QualifedPlans]\r\nHIDDEN_COUNT=1\r\nITEM1=10\r\nITEM2=1\r\n", {10}, 1},
        // A damaged count is bound by the keys present (it would take hours otherwise).
        {"[QualifedPlans]\r\nHIDDEN_COUNT=2000000000\r\nITEM1=10\r\nITEM3=1\r\nITEM99999999999=4\r\n", {10, 1}, 4},
    };
    for (const Case& c : cases) {
        TQualifiedPlansSetup q;
        TMemIniFile ini = Ini(c.Text);
        q.LoadSettings(ini);
        q.LoadSettings(ini); // twice: still no duplicates
        EXPECT_EQ(q.HiddenPlanIDs(), c.Hidden) << c.Text;
        EXPECT_EQ(q.DefaultPlanID(), c.DefaultPlan) << c.Text;
    }
    TQualifiedPlansSetup all;
    for (int id : TQualifiedPlansSetup::SelectablePlanIDs())
        all.AddHiddenPlanID(id);
    EXPECT_EQ(all.DefaultPlanID(), -1);

    // Fewer hidden types than before: the old higher ITEM keys stay and are never read.
    TMemIniFile ini = Ini("[QualifedPlans]\r\nHIDDEN_COUNT=3\r\nITEM1=1\r\nITEM2=2\r\nITEM3=3\r\n");
    TQualifiedPlansSetup q;
    q.LoadSettings(ini);
    q.HiddenPlanIDs() = {8};
    q.SaveSettings(ini);
    EXPECT_TRUE(ini.ValueExists(QStringLiteral("QualifedPlans"), QStringLiteral("ITEM3")));
    q.LoadSettings(ini);
    EXPECT_EQ(q.HiddenPlanIDs(), QList<int>{8});
}

TEST_F(QualifiedPlansAndRecentClientsTest, RecentClientsListRules)
{
    struct Case
    {
        QList<int> Start;
        int Add;
        QList<int> Want;
    };
    const Case cases[] = {
        {{3, 5, 8}, 5, {5, 3, 8}},
        {{3, 5, 8}, 3, {3, 5, 8}},
        {{3, 5, 8}, 9, {9, 3, 5, 8}},
        {{3, 5, 8}, 0, {3, 5, 8}},
        {{3, 5, 8}, -2, {3, 5, 8}},
        {{1, 2, 3, 4, 6, 7, 8, 9, 10, 11}, 5, {5, 1, 2, 3, 4, 6, 7, 8, 9, 10}},
    };
    for (const Case& c : cases) {
        TMRUClientsSetup m;
        for (auto it = c.Start.rbegin(); it != c.Start.rend(); ++it)
            m.AddMRUID(*it);
        ASSERT_EQ(IDs(m), c.Start);
        m.AddMRUID(c.Add);
        EXPECT_EQ(IDs(m), c.Want) << c.Add;
    }
    TMRUClientsSetup m;
    EXPECT_THROW(m.GetClientID(0), ERangeError);
    m.SetSaveCount(25);
    EXPECT_EQ(m.SaveCount(), 10);
}

TEST_F(QualifiedPlansAndRecentClientsTest, RecentClientsLoadAndSave)
{
    TMRUClientsSetup m;
    TMemIniFile empty;
    m.LoadSettings(empty);
    EXPECT_EQ(m.Count(), 0);
    EXPECT_EQ(m.SaveCount(), 5);
    EXPECT_TRUE(m.Enabled);

    TMemIniFile ini = Ini("[MRUClients]\r\nSaveCount=25\r\nCount=3\r\nEnabled=0\r\n\r\n"
                          "[MRUClient]\r\nClientID1=7\r\nClientID2=0\r\nClientID3=9\r\nClientID4=11\r\n");
    m.LoadSettings(ini);
    m.LoadSettings(ini);
    EXPECT_EQ(IDs(m), (QList<int>{7, 9}));
    EXPECT_EQ(m.SaveCount(), 25) << "stored without the setter's limit";
    EXPECT_FALSE(m.Enabled);
    m.SaveSettings(ini);
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("MRUClient"), QStringLiteral("ClientID3")));
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("MRUClients"), QStringLiteral("Count"), 0), 2);

    TMemIniFile many = Ini("[MRUClients]\r\nCount=12\r\n\r\n[MRUClient]\r\nClientID1=1\r\nClientID2=2\r\nClientID3=3\r\n"
                           "ClientID4=4\r\nClientID5=5\r\nClientID6=6\r\nClientID7=7\r\nClientID8=8\r\nClientID9=9\r\n"
                           "ClientID10=10\r\nClientID11=11\r\nClientID12=12\r\n");
    m.LoadSettings(many);
    EXPECT_EQ(m.Count(), 10);
    EXPECT_EQ(m.GetClientID(9), 10);
}
