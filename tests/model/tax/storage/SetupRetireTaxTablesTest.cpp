#include "../../../database/access/ClientDBFixture.h"
#include "RetireTaxTableRows.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/retirement/RetireTaxTableModels.h"
#include "model/tax/storage/SetupRetireTaxTables.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

class SetupRetireTaxTablesTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        Run(QStringLiteral("delete from RetireTaxTableInfo"));
        RegisterSettingsClasses();
        RegisterRetireTaxTablesSetup();
        FreeConfig();
    }
    void TearDown() override
    {
        FreeConfig();
        ClientDBTest::TearDown();
    }
    void AddRow(int aType, const QString& aName, const QString& aData) { AddRetireTaxTableRow(DB(), aType, aName, aData); }
    static QStringList Names(const TCustomTaxTableModels& aList)
    {
        QStringList names;
        for (int i = 0; i < aList.Count(); ++i)
            names << aList[i].Name();
        return names;
    }
    int Rows() { return Count(QStringLiteral("select count(*) from RetireTaxTableInfo")); }
};

const QString OneTier = QStringLiteral("[Main]\nYear=2024\nCount=1\n[Tier1]\nHigh=-1\nPercent=12\n");

} // namespace

TEST_F(SetupRetireTaxTablesTest, TheSettingsNameKeepsItsPlaceAndGivesTheSchedulesObject)
{
    const TConfigClasses& list = RegisteredConfigClasses();
    int at = -1;
    for (int i = 0; i < list.Count(); ++i)
        if (list.Items(i).Name() == QStringLiteral("RetireTaxTables"))
            at = at < 0 ? i : -2;
    ASSERT_GE(at, 0) << "registered exactly once";
    EXPECT_EQ(list.Items(at - 1).Name(), QStringLiteral("TSPAnnuity"));
    EXPECT_EQ(list.Items(at + 1).Name(), QStringLiteral("AssetAlloc"));
    EXPECT_NE(dynamic_cast<TSetupRetireTaxTables*>(&Config().GetBaseConfig(QStringLiteral("retiretaxtables"))), nullptr);
}

TEST_F(SetupRetireTaxTablesTest, EverySettingsLoadRereadsTheTableIntoBothLists)
{
    AddRow(0, QStringLiteral("Federal A"), OneTier);
    AddRow(2, QStringLiteral("Type two"), OneTier); // any type but 1 is federal
    AddRow(1, QStringLiteral("State B"), OneTier);
    Config().LoadSettings();
    TSetupRetireTaxTables& setup = RetireTaxTablesSetup();
    EXPECT_EQ(Names(setup.FedTables()), (QStringList{"Federal A", "Type two"}));
    EXPECT_EQ(Names(setup.StateTables()), QStringList{"State B"});
    EXPECT_EQ(setup.StateTables()[0].Year(), 2024);

    // A row added behind the program's back shows at the next load, and the
    // lists are not doubled by it.
    AddRow(1, QStringLiteral("State C"), OneTier);
    Config().LoadSettings();
    EXPECT_EQ(Names(setup.FedTables()).size(), 2);
    EXPECT_EQ(Names(setup.StateTables()), (QStringList{"State B", "State C"}));

    // The settings text holds nothing of the schedules.
    Config().SaveSettings();
    EXPECT_FALSE(Config().INIFile().SectionExists(QStringLiteral("RetireTaxTables")));
}

TEST_F(SetupRetireTaxTablesTest, EditedListsAreWrittenOnlyBySaveSettingsToDB)
{
    AddRow(0, QStringLiteral("Old federal"), OneTier);
    AddRow(1, QStringLiteral("Kept state"), OneTier);
    Config().LoadSettings();
    TSetupRetireTaxTables& setup = RetireTaxTablesSetup();
    setup.FedTables().Delete(0);
    TCustomTaxTableModel& added = setup.FedTables().Add();
    added.SetName(QStringLiteral("New federal"));
    added.SetYear(2026);
    added.AddTier(50000, 10);
    added.AddTier(-1, 24);
    added.TaxTableTiers().Configure();

    // The ordinary settings save leaves the table alone.
    Config().SaveSettings();
    EXPECT_EQ(Count(QStringLiteral("select count(*) from RetireTaxTableInfo where TableName='Old federal'")), 1);

    setup.SaveSettingsToDB();
    const int newID = added.ID();
    EXPECT_GT(newID, 0);
    EXPECT_EQ(Rows(), 2);

    FreeConfig();
    Config().LoadSettings();
    TSetupRetireTaxTables& again = RetireTaxTablesSetup();
    ASSERT_EQ(Names(again.FedTables()), QStringList{"New federal"});
    EXPECT_EQ(again.FedTables()[0].ID(), newID);
    EXPECT_EQ(again.FedTables()[0].TaxTableTiers().Count(), 2);
    EXPECT_EQ(Names(again.StateTables()), QStringList{"Kept state"});
}
