#include "../../database/access/ClientDBFixture.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "gap/scenarios/GapScenarioList.h"
#include "model/federal/storage/FedPenDataDM.h"

#include <gtest/gtest.h>

namespace {

QString Stored(const QString& aPlain) { return TextRoutines::URLEncodeText(aPlain); }

void WriteSection(TMemIniFile& aIF, int aN, const QString& aName, const QString& aData)
{
    const QString s = QStringLiteral("GapScenario_%1").arg(aN);
    aIF.WriteString(s, QStringLiteral("Name"), aName);
    aIF.WriteString(s, QStringLiteral("Data"), aData);
}

QStringList Names(const TGapScenarioList& aList)
{
    QStringList names;
    for (int i = 0; i < aList.Count(); ++i)
        names << QStringLiteral("%1:%2").arg(aList.ID(i)).arg(aList.Name(i));
    return names;
}

const QString kAge62 = Stored(QStringLiteral("Version=2\r\n5=62\r\n"));

TEST(GapScenarioListTest, NoStoredScenariosGiveTheCurrentScenarioAndTheDefaultSwitches)
{
    TMemIniFile ini;
    TGapScenarioList list;
    list.IncludeAccumROR = false;
    list.LoadData(ini, {});
    EXPECT_EQ(Names(list), QStringList{QStringLiteral("0:Current Scenario")});
    EXPECT_FALSE(list.HasScenarios());
    EXPECT_TRUE(list.IncludeAccumROR);
    EXPECT_TRUE(list.IncludeDistOptions);
    EXPECT_TRUE(list.DisableNonRelevantEditors);
    EXPECT_TRUE(list.Warnings().isEmpty());
}

TEST(GapScenarioListTest, LoadingSkipsEmptyDuplicateAndReservedSectionsAndSavingRenumbers)
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 6);
    WriteSection(ini, 1, QStringLiteral("Plan A"), kAge62);
    WriteSection(ini, 2, QStringLiteral("Empty"), QString());
    WriteSection(ini, 3, QStringLiteral("Later"), Stored(QStringLiteral("Version=2\r\n5=67\r\n")));
    WriteSection(ini, 4, QStringLiteral("plan a"), kAge62);
    WriteSection(ini, 5, QStringLiteral("current scenario"), kAge62);
    ini.WriteString(QStringLiteral("GapScenario_6"), QStringLiteral("Data"), kAge62);   // no name
    WriteSection(ini, 9, QStringLiteral("Stale"), kAge62);   // past Count

    TGapScenarioList list;
    list.LoadData(ini, {});
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("1:Plan A"),
                                        QStringLiteral("3:Later"), QStringLiteral("6:Scenario #6")}));
    EXPECT_EQ(list.Data(list.IndexOfID(3)).ByType(rsdtClientRetireAge, false)->Value.toInt(), 67);
    EXPECT_EQ(list.Data(1).Defaults, &list.DefaultData());

    ini.WriteString(QStringLiteral("GapScenario_7"), QStringLiteral("Name"), QStringLiteral("Left over"));
    list.SaveData(ini);
    EXPECT_EQ(ini.ReadInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 0), 3);
    for (int n : {4, 5, 6, 7})
        EXPECT_FALSE(ini.SectionExists(QStringLiteral("GapScenario_%1").arg(n))) << n;

    TGapScenarioList again;
    again.LoadData(ini, {});
    EXPECT_EQ(Names(again), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("1:Plan A"),
                                         QStringLiteral("2:Later"), QStringLiteral("3:Scenario #6")}));
}

TEST(GapScenarioListTest, ItemsThatNoLongerApplyAreDroppedAndAnEmptiedScenarioDisappears)
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 2);
    WriteSection(ini, 1, QStringLiteral("Old account"), Stored(QStringLiteral("Version=2\r\n29=44,100\r\n31=44,6\r\n")));
    WriteSection(ini, 2, QStringLiteral("Mixed"), Stored(QStringLiteral("Version=2\r\n29=44,100\r\n29=7,50\r\n")));
    TGapScenarioList list;
    // Account 44 was deleted; 7 is still there.
    list.LoadData(ini, [](const TScenarioDataItem& aItem) { return aItem.ActID != 44; });
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("2:Mixed")}));
    EXPECT_EQ(list.Data(1).Count(), 1);
    EXPECT_EQ(list.Data(1).Items(0)->ActID, 7);
}

// Savings account 44 was stored in row 45: the stored savings items of 44
// name 45; a special expense numbered 44 and account 7 are other records.
TEST(GapScenarioListTest, ASavingsAccountsNewRowIsNamedInTheStoredScenarios)
{
    TMemIniFile ini;
    {
        TGapScenarioList list;
        list.AddScenario(QStringLiteral("Without it"));
        list.Data(1).Add(rsdtSavingsActive, 44, false);
        list.Data(1).Add(rsdtSavingsAccumROR, 44, 3.0);
        list.Data(1).Add(rsdtSavingsContribMethod, 44, 1);
        list.Data(1).Add(radtSpecialExpenseActive, 44, true);
        list.AddScenario(QStringLiteral("Other account"));
        list.Data(2).Add(rsdtSavingsActive, 7, false);
        list.SaveData(ini);
    }
    QStringList before;
    ini.GetStrings(before);
    EXPECT_FALSE(TGapScenarioList::ChangeSavingsActID(ini, 99, 100)) << "no scenario names account 99";
    QStringList unchanged;
    ini.GetStrings(unchanged);
    EXPECT_EQ(unchanged, before);

    ASSERT_TRUE(TGapScenarioList::ChangeSavingsActID(ini, 44, 45));
    TGapScenarioList list;
    list.LoadData(ini, {});
    ASSERT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("1:Without it"),
                                        QStringLiteral("2:Other account")}));
    const TScenarioDataItems& moved = list.Data(1);
    for (TRetireScenarioDataType t : {rsdtSavingsActive, rsdtSavingsAccumROR, rsdtSavingsContribMethod}) {
        EXPECT_TRUE(moved.TypeExists(t, 45)) << int(t);
        EXPECT_FALSE(moved.TypeExists(t, 44)) << int(t);
    }
    EXPECT_DOUBLE_EQ(moved.ByType(rsdtSavingsAccumROR, 45, false)->Value.toDouble(), 3.0);
    EXPECT_TRUE(moved.TypeExists(radtSpecialExpenseActive, 44)) << "an expense's number is not an account's";
    EXPECT_TRUE(list.Data(2).TypeExists(rsdtSavingsActive, 7));
}

TEST(GapScenarioListTest, AnUnreadableSectionIsKeptForTheNextSaveWhileTheOthersLoad)
{
    TMemIniFile ini;
    const QString future = Stored(QStringLiteral("Version=7\r\n5=62\r\n"));
    const QString broken = QStringLiteral("Version%3D2%0D%0A5%3D6%2");
    ini.WriteInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 3);
    WriteSection(ini, 1, QStringLiteral("From a later release"), future);
    WriteSection(ini, 2, QStringLiteral("Readable"), Stored(QStringLiteral("Version=2\r\n5=62\r\nx=1\r\n")));
    WriteSection(ini, 3, QStringLiteral("Damaged"), broken);

    TGapScenarioList list;
    list.LoadData(ini, {});
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("2:Readable")}));
    ASSERT_EQ(list.Warnings().size(), 3);
    EXPECT_TRUE(list.Warnings()[0].contains(QStringLiteral("Scenario verison data number not supported: 7 [7].")));
    EXPECT_TRUE(list.Warnings()[1].contains(QStringLiteral("1 stored value(s)")));
    // A kept name stays taken.
    EXPECT_EQ(list.CheckNewName(QStringLiteral("damaged")), TGapScenarioList::TNameCheck::Exists);

    TMemIniFile out;
    list.SaveData(out);
    EXPECT_EQ(out.ReadInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 0), 3);
    EXPECT_EQ(out.ReadString(QStringLiteral("GapScenario_1"), QStringLiteral("Name"), {}), QStringLiteral("Readable"));
    EXPECT_EQ(out.ReadString(QStringLiteral("GapScenario_2"), QStringLiteral("Data"), {}), future);
    EXPECT_EQ(out.ReadString(QStringLiteral("GapScenario_3"), QStringLiteral("Data"), {}), broken);
}

TEST(GapScenarioListTest, NamesIdsAddRenameAndDelete)
{
    TMemIniFile ini;
    ini.WriteInteger(QStringLiteral("GapScenario"), QStringLiteral("Count"), 3);
    WriteSection(ini, 1, QStringLiteral("Scenario #2"), kAge62);
    WriteSection(ini, 3, QStringLiteral("Plan B"), kAge62);
    TGapScenarioList list;
    list.LoadData(ini, {});

    EXPECT_EQ(list.NewScenarioName(), QStringLiteral("Scenario #3"));
    EXPECT_EQ(list.CheckNewName(QStringLiteral("  ")), TGapScenarioList::TNameCheck::Blank);
    EXPECT_EQ(list.CheckNewName(QStringLiteral("PLAN b")), TGapScenarioList::TNameCheck::Exists);
    EXPECT_EQ(list.CheckNewName(QStringLiteral("current SCENARIO")), TGapScenarioList::TNameCheck::Exists);
    EXPECT_EQ(list.AddScenario(QStringLiteral("plan b")), -1);
    const int added = list.AddScenario(QStringLiteral("Retire at 67"));
    ASSERT_EQ(added, 3);
    EXPECT_EQ(list.ID(added), 4);    // ids 1 and 3 were taken

    EXPECT_FALSE(list.RenameScenario(added, QStringLiteral("plan B")));
    EXPECT_TRUE(list.RenameScenario(2, QStringLiteral("PLAN B")));   // its own name: unchanged
    EXPECT_EQ(list.Name(2), QStringLiteral("Plan B"));
    EXPECT_TRUE(list.RenameScenario(2, QStringLiteral("Plan C")));
    EXPECT_EQ(list.Name(2), QStringLiteral("Plan C"));
    EXPECT_FALSE(list.RenameScenario(0, QStringLiteral("Anything")));

    list.DeleteScenario(1);
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("3:Plan C"),
                                        QStringLiteral("4:Retire at 67")}));
    EXPECT_EQ(list.NewScenarioName(), QStringLiteral("Scenario #2"));
}

// The scenarios live in the client's Gap Analysis settings text of the database.
class GapScenarioStorageTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClientID = AddClient(QStringLiteral("Vance"));
        FClient.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(FClientID));
        FClient.RetireDate = DateTime::EncodeDate(2031, 6, 30);
    }
    std::unique_ptr<TdmFedPenData> Load()
    {
        auto dm = std::make_unique<TdmFedPenData>(DB(), false);
        dm->LoadClient(FClientID, FClient, TFedPenPerson{});
        return dm;
    }
    Clock::TFixedClock FToday{DateTime::EncodeDate(2026, 12, 15)};
    int FClientID = 0;
    TFedPenPerson FClient;
};

TEST_F(GapScenarioStorageTest, ScenariosSavedWithTheClientComeBackAfterReopening)
{
    {
        auto dm = Load();
        TGapScenarioList list;
        list.LoadData(dm->Settings(), {});
        const int a = list.AddScenario(QStringLiteral("Need 90%, A+B"));
        list.Data(a).Add(rsdtAdjIncome, -10.0);
        list.Data(a).Add(rsdtClientDBCustomField, 12, QStringLiteral("Hours, sick"), QStringLiteral("1,040"));
        const int b = list.AddScenario(QStringLiteral("Later"));
        list.Data(b).Add(rsdtClientRetireAge, 67);
        list.IncludeDistOptions = false;
        list.SaveData(dm->Settings());
        dm->SaveClient();
    }
    auto dm = Load();
    TGapScenarioList list;
    list.LoadData(dm->Settings(), {});
    EXPECT_EQ(Names(list), (QStringList{QStringLiteral("0:Current Scenario"), QStringLiteral("1:Need 90%, A+B"),
                                        QStringLiteral("2:Later")}));
    EXPECT_FALSE(list.IncludeDistOptions);
    EXPECT_DOUBLE_EQ(list.Data(1).ByType(rsdtAdjIncome, false)->Value.toDouble(), -10.0);
    EXPECT_EQ(list.Data(1).ByType(rsdtClientDBCustomField, 12, QStringLiteral("hours, SICK"), false)->Value.toString(),
              QStringLiteral("1,040"));
    EXPECT_EQ(list.Data(2).ByType(rsdtClientRetireAge, false)->Value.toInt(), 67);
}

} // namespace
