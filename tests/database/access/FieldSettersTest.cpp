#include "ClientDBFixture.h"

#include "database/access/FieldSetters.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBDataSet.h"

#include <functional>

namespace {

class FieldSettersTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        if (!DB().TableExists("SETTERTEST"))
            DB().ExecuteSQL("create table SETTERTEST (ID integer not null primary key, S varchar(20), I integer, "
                            "F double precision, D timestamp, B char(1))",
                            true);
    }

    // One row: either every column null, or S 'Smith', I 5, F 1.0, D 2024-05-01, B 'T'.
    std::unique_ptr<TFBDataSet> Row(bool aNulls)
    {
        static int next = 0;
        const int id = ++next;
        if (aNulls)
            Run(QStringLiteral("insert into SETTERTEST (ID) values (%1)").arg(id));
        else
            Run(QStringLiteral("insert into SETTERTEST values (%1, 'Smith', 5, 1.0, '2024-05-01', 'T')").arg(id));
        auto ds = DB().CreateDataset(nullptr, "SETTERTEST", QStringLiteral("ID = %1").arg(id));
        ds->Open();
        return ds;
    }
};

} // namespace

TEST_F(FieldSettersTest, WriteOnlyWhenTheValueChanges)
{
    const TDateTime may1 = DateTime::EncodeDate(2024, 5, 1);
    const TDateTime may1Afternoon = may1 + DateTime::EncodeTime(14, 30, 0);
    struct Case
    {
        const char* Name;
        bool Nulls;
        std::function<void(TFBDataSet&)> Set;
        bool Edits;
        std::function<bool(TFBDataSet&)> Holds;
    };
    auto f = [](TFBDataSet& d, const char* n) -> TFBField& { return d.FieldByName(n); };
    const Case cases[] = {
        {"same text", false, [&](TFBDataSet& d) { SetFieldString(f(d, "S"), "Smith"); }, false,
         [&](TFBDataSet& d) { return f(d, "S").AsString() == "Smith"; }},
        {"text differing in case", false, [&](TFBDataSet& d) { SetFieldString(f(d, "S"), "SMITH"); }, true,
         [&](TFBDataSet& d) { return f(d, "S").AsString() == "SMITH"; }},
        {"empty text into null", true, [&](TFBDataSet& d) { SetFieldString(f(d, "S"), ""); }, true,
         [&](TFBDataSet& d) { return !f(d, "S").IsNull(); }},
        {"same integer", false, [&](TFBDataSet& d) { SetFieldInteger(f(d, "I"), 5); }, false,
         [&](TFBDataSet& d) { return f(d, "I").AsInteger() == 5; }},
        {"zero into null", true, [&](TFBDataSet& d) { SetFieldInteger(f(d, "I"), 0); }, true,
         [&](TFBDataSet& d) { return !f(d, "I").IsNull() && f(d, "I").AsInteger() == 0; }},
        {"float within tolerance", false, [&](TFBDataSet& d) { SetFieldFloat(f(d, "F"), 1.00005); }, false,
         [&](TFBDataSet& d) { return f(d, "F").AsFloat() == 1.0; }},
        {"float beyond tolerance", false, [&](TFBDataSet& d) { SetFieldFloat(f(d, "F"), 1.0002); }, true,
         [&](TFBDataSet& d) { return f(d, "F").AsFloat() == 1.0002; }},
        {"same day later time", false, [&](TFBDataSet& d) { SetFieldDate(f(d, "D"), may1Afternoon); }, false,
         [&](TFBDataSet& d) { return f(d, "D").AsDateTime() == may1; }},
        {"date into null drops the time", true, [&](TFBDataSet& d) { SetFieldDate(f(d, "D"), may1Afternoon); }, true,
         [&](TFBDataSet& d) { return f(d, "D").AsDateTime() == may1; }},
        {"same Boolean", false, [&](TFBDataSet& d) { SetFieldBoolean(f(d, "B"), true); }, false,
         [&](TFBDataSet& d) { return f(d, "B").AsBoolean(); }},
        {"other Boolean", false, [&](TFBDataSet& d) { SetFieldBoolean(f(d, "B"), false); }, true,
         [&](TFBDataSet& d) { return !f(d, "B").AsBoolean(); }},
        {"clear a null field", true, [&](TFBDataSet& d) { ClearFieldValue(f(d, "S")); }, false,
         [&](TFBDataSet& d) { return f(d, "S").IsNull(); }},
        {"clear a value", false, [&](TFBDataSet& d) { ClearFieldValueAlt(f(d, "I")); }, true,
         [&](TFBDataSet& d) { return f(d, "I").IsNull(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto ds = Row(c.Nulls);
        c.Set(*ds);
        EXPECT_EQ(ds->State(), c.Edits ? TDataSetState::dsEdit : TDataSetState::dsBrowse);
        EXPECT_EQ(ds->Modified(), c.Edits);
        EXPECT_TRUE(c.Holds(*ds));
        // What was written is what is stored.
        PostIfEditing(*ds);
        EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
        ds->Refresh();
        EXPECT_TRUE(c.Holds(*ds));
    }
}

TEST_F(FieldSettersTest, AnInsertedRowStaysInInsertAndPostIfEditingPostsIt)
{
    auto ds = Row(false);
    PostIfEditing(*ds);  // browsing: nothing
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);

    ds->Insert();
    ds->FieldByName("ID").SetAsInteger(100000);
    SetFieldString(ds->FieldByName("S"), "New");
    EXPECT_EQ(ds->State(), TDataSetState::dsInsert);
    PostIfEditing(*ds);
    EXPECT_EQ(ds->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(DB().GetRecordCount(nullptr, "SETTERTEST", "ID = 100000 and S = 'New'"), 1);
}

TEST_F(FieldSettersTest, ClearNumericDisplayFormatsLeavesOtherFields)
{
    auto ds = Row(false);
    for (const char* name : {"ID", "I", "F", "S", "D"})
        ds->FieldByName(name).SetDisplayFormat("#,##0.00");
    ClearNumericDisplayFormats(*ds);
    for (const char* name : {"ID", "I", "F"})
        EXPECT_EQ(ds->FieldByName(name).DisplayFormat(), "") << name;
    EXPECT_EQ(ds->FieldByName("S").DisplayFormat(), "#,##0.00");
    EXPECT_EQ(ds->FieldByName("D").DisplayFormat(), "#,##0.00");
}
