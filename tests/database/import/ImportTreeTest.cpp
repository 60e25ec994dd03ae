#include "database/import/ImportDefaults.h"
#include "database/import/ImportZARQDBClass.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"

#include <QDate>
#include <gtest/gtest.h>
#include <map>

namespace {

// A client table, people below it, paychecks below them (with a plain
// reference to employers), a membership list owned by clients and groups.
void Describe(TImportCatalogue& aCat)
{
    aCat.AddTable("CLIENTINFO", {"CLIENT_ID", "LASTNAME"}, "CLIENT_ID");
    aCat.AddTable("PERSONINFO", {"PERSON_ID", "CLIENT_ID"}, "PERSON_ID");
    aCat.AddTable("PAYCHECKINFO", {"PAYCHECK_ID", "PERSON_ID", "EMPLOYER_ID"}, "PAYCHECK_ID");
    aCat.AddTable("EMPLOYERINFO", {"EMPLOYER_ID", "EMPLOYER_NAME"}, "EMPLOYER_ID");
    aCat.AddTable("GROUPINFO", {"GROUP_ID"}, "GROUP_ID");
    aCat.AddTable("CLIENTGROUPLIST", {"CLIENT_ID", "GROUP_ID"});
    aCat.AddTable("ACTINFO", {"ACT_ID", "CLIENT_ID"}, "ACT_ID");
    aCat.AddTable("TWOOWNERS", {"TWO_ID", "CLIENT_ID", "PERSON_ID"}, "TWO_ID");
    aCat.AddForeignKey({"PERSONINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", true});
    aCat.AddForeignKey({"PAYCHECKINFO", "PERSON_ID", "PERSONINFO", "PERSON_ID", true});
    aCat.AddForeignKey({"PAYCHECKINFO", "EMPLOYER_ID", "EMPLOYERINFO", "EMPLOYER_ID", false});
    aCat.AddForeignKey({"CLIENTGROUPLIST", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", true});
    aCat.AddForeignKey({"CLIENTGROUPLIST", "GROUP_ID", "GROUPINFO", "GROUP_ID", true});
    aCat.AddForeignKey({"TWOOWNERS", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", true});
    aCat.AddForeignKey({"TWOOWNERS", "PERSON_ID", "PERSONINFO", "PERSON_ID", true});
}

} // namespace

TEST(ImportTableTree, OwnedTablesFollowCascadingKeysOfEitherDatabase)
{
    TImportCatalogue source, dest;
    Describe(source);
    Describe(dest);
    // An older source without the key of ACTINFO; the destination declares it.
    dest.AddForeignKey({"ACTINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", true});
    // A table only the destination has cannot be read from the source.
    dest.AddTable("NEWINFO", {"NEW_ID", "CLIENT_ID"}, "NEW_ID");
    dest.AddForeignKey({"NEWINFO", "CLIENT_ID", "CLIENTINFO", "CLIENT_ID", true});

    TImportTableTree tree;
    tree.Build(source, dest, "ClientInfo");
    ASSERT_NE(tree.Root(), nullptr);
    EXPECT_EQ(tree.Root()->TableName, "CLIENTINFO");

    struct TCase
    {
        const char* Table;
        const char* Master;
        const char* Field;
        int Depth;
    };
    const TCase cases[] = {
        {"PERSONINFO", "CLIENTINFO", "CLIENT_ID", 1},
        {"ACTINFO", "CLIENTINFO", "CLIENT_ID", 1},
        {"PAYCHECKINFO", "PERSONINFO", "PERSON_ID", 2},
        // Owned by the client and by one of its people: copied below the person.
        {"TWOOWNERS", "PERSONINFO", "PERSON_ID", 2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Table);
        const TTableInfo* info = tree.Find(c.Table);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->MasterTableName, c.Master);
        EXPECT_EQ(info->MasterFieldName, c.Field);
        EXPECT_EQ(info->Depth, c.Depth);
    }
    for (const char* notOwned : {"EMPLOYERINFO", "GROUPINFO", "CLIENTGROUPLIST", "NEWINFO"})
        EXPECT_FALSE(tree.Contains(notOwned)) << notOwned;
    EXPECT_EQ(tree.LinkTables(), QStringList{"CLIENTGROUPLIST"});

    // Masters come before their details.
    const auto ordered = tree.Ordered();
    auto pos = [&](const char* aTable) {
        for (size_t i = 0; i < ordered.size(); ++i)
            if (ordered[i]->TableName == aTable)
                return int(i);
        return -1;
    };
    EXPECT_EQ(pos("CLIENTINFO"), 0);
    EXPECT_LT(pos("PERSONINFO"), pos("PAYCHECKINFO"));
    EXPECT_LT(pos("PERSONINFO"), pos("TWOOWNERS"));
    EXPECT_EQ(int(ordered.size()), 5);
}

TEST(ImportTableTree, NoRootWithoutClientTableInBothDatabases)
{
    TImportCatalogue source, dest;
    Describe(dest);
    TImportTableTree tree;
    tree.Build(source, dest, "CLIENTINFO");
    EXPECT_EQ(tree.Root(), nullptr);
    EXPECT_TRUE(tree.Ordered().empty());
}

TEST(ImportNames, NumberedNameKeepsThirtyCharacters)
{
    const QString name25 = QString(25, u'E');
    struct TCase
    {
        QString Text;
        int Number;
        QString Expected;
    };
    const TCase cases[] = {
        {"ACME_Imported", -1, "ACME_Imported"},
        {"ACME_Imported", 1, "ACME_Imported1"},
        {"ACME_Imported1", 2, "ACME_Imported12"},
        {name25 + "_Imported", -1, name25 + "_Impo"},
        {name25 + "_Impo", 1, name25 + "_Imp1"},
        {name25 + "_Imp1", 12, name25 + "_Im12"},
        {"", 0, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        EXPECT_EQ(NumberedName(c.Text, c.Number), c.Expected);
        EXPECT_LE(NumberedName(c.Text, c.Number).size(), 30);
    }
}

TEST(ImportIDChanges, FirstEntryOfAnOldKeyWins)
{
    TIDChangeList list;
    list.Add(7, 101);
    list.Add(9, 102);
    list.Add(7, 103);
    EXPECT_EQ(list.IndexByOldID(7), 0);
    EXPECT_EQ(list.GetNewIDByOldID(7), 101);
    EXPECT_EQ(list.GetNewIDByOldID(9), 102);
    EXPECT_EQ(list.IndexByOldID(8), -1);
    EXPECT_EQ(list.GetNewIDByOldID(8), -1);
    EXPECT_EQ(list.Count(), 3);
}

TEST(ImportDefaults, ValuesForColumnsAnOlderSourceLacks)
{
    const TDateTime now = DateTime::EncodeDate(2026, 3, 4) + 0.5;
    Clock::TFixedClock clock(now);
    std::map<QString, TFBValue> row;
    const ImportDefaults::TSourceValue source = [&](const QString& aField) {
        const auto it = row.find(aField);
        return it == row.end() ? TFBValue() : it->second;
    };

    row["ANNUALINCOME"] = TFBValue::FromDouble(60000);
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("PersonInfo", "PaycheckValue", source).AsCurrency(),
              Currency::FromRaw(50000000));
    row["ANNUALINCOME"] = TFBValue::FromDouble(1000.01);  // 83.334 a month, cut to cents
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("PERSONINFO", "PAYCHECKVALUE", source).AsCurrency(),
              Currency::FromRaw(833300));
    row.clear();
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("PersonInfo", "PaycheckValue", source).AsCurrency(), Currency());

    struct TAllow
    {
        double StAllow;
        int StateAllow;
        int StateAddAllow;
    };
    for (const TAllow& c : {TAllow{2.5, 2, 4}, TAllow{3.0, 2, 9}, TAllow{0.0, 0, 0}, TAllow{4.7, 4, 6}}) {
        SCOPED_TRACE(c.StAllow);
        row["STALLOW"] = TFBValue::FromDouble(c.StAllow);
        EXPECT_EQ(ImportDefaults::DefaultFieldValue("PaycheckInfo", "StateAllow", source).AsInteger(), c.StateAllow);
        EXPECT_EQ(ImportDefaults::DefaultFieldValue("AltPaycheckInfo", "StateAddAllow", source).AsInteger(),
                  c.StateAddAllow);
    }

    row.clear();
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Marital_Status", source).AsInteger(), 1);
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Encrypted", source).AsString(), "F");
    EXPECT_DOUBLE_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Created_DateTime", source).AsDateTime(), now);
    EXPECT_DOUBLE_EQ(ImportDefaults::DefaultFieldValue("PensionInfo", "StateTaxRate", source).AsDouble(), 10.0);
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("EmployerInfo", "PensionPlanPrompt", source).AsString(), "Pension");
    // "from X, else V": the old column first, the default without it.
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Spouse_LastName", source).AsString(), "");
    EXPECT_TRUE(ImportDefaults::DefaultFieldValue("ClientInfo", "Spouse_LastName", source).GetKind() ==
                TFBValue::Kind::Text);
    EXPECT_TRUE(ImportDefaults::DefaultFieldValue("ClientInfo", "Contact_Type", source).IsNull());
    row["LASTNAME"] = TFBValue::FromString("Okafor");
    row["CONTACTTYPE"] = TFBValue::FromString("Referral");
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Spouse_LastName", source).AsString(), "Okafor");
    EXPECT_EQ(ImportDefaults::DefaultFieldValue("ClientInfo", "Contact_Type", source).AsString(), "Referral");
    // No item, or an item of another table.
    EXPECT_TRUE(ImportDefaults::DefaultFieldValue("ClientInfo", "LastName", source).IsNull());
    EXPECT_TRUE(ImportDefaults::DefaultFieldValue("GroupInfo", "Marital_Status", source).IsNull());
}
