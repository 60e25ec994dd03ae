// FEGLI elections on an embedded client database: nothing is written by a
// load, the first save makes the row with the defaults, the dependents are
// kept in their number and order, Cancel drops the edits, and the rows leave
// with their person.

#include "../../database/lists/FreshClientDB.h"

#include "gap/pension/FEGLIData.h"
#include "platform/firebird/FBError.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

class FEGLIDataTest : public FreshClientDBTest
{
protected:
    int NewPerson()
    {
        const int client = AddClient(QStringLiteral("Rowe"));
        return Value(QStringLiteral("select Person_ID from PersonInfo where Client_ID=:P1"), {client}).toInt();
    }
    int Rows(int aPerson)
    {
        return Count(QStringLiteral("select count(*) from FEGLIInfo where Person_ID=:P1"), {aPerson});
    }
    int Dependents(int aPerson)
    {
        return Count(QStringLiteral("select count(*) from FEGLIDependentInfo d join FEGLIInfo f on f.FEGLI_ID=d.FEGLI_ID "
                                    "where f.Person_ID=:P1"),
                     {aPerson});
    }
};

} // namespace

TEST_F(FEGLIDataTest, TheFirstSaveMakesTheRowWithTheDefaults)
{
    const int person = NewPerson();
    TdmFEGLIData data(DB());
    data.LoadData(person);
    EXPECT_EQ(Rows(person), 0) << "a load writes nothing";
    EXPECT_EQ(data.Election(), TFEGLIElection());
    EXPECT_FALSE(data.DataChanged());
    data.SaveData();
    EXPECT_EQ(Rows(person), 0) << "nothing changed, nothing written";

    data.Election().BasicCoverage = true;
    data.SaveData();
    ASSERT_EQ(Rows(person), 1);
    EXPECT_EQ(Value(QStringLiteral("select Years||BasicCoverage||PostalEE||BasicReduction||OptionA||OptionB||"
                                   "OptionBMultiplier||OptionBAge65ReduceMethod||OptionBAge65MultiReduce||OptionC||"
                                   "OptionCSpouse||OptionCMultiplier||OptionCAge65ReduceMethod||OptionCAge65MultiReduce "
                                   "from FEGLIInfo where Person_ID=:P1"),
                    {person})
                  .toString(),
              QStringLiteral("30TF0FF101FT101"));
    // Saved again after a change: the same row is updated.
    data.Election().OptionB = true;
    data.Election().OptionBMultiplier = 3;
    data.SaveData();
    EXPECT_EQ(Rows(person), 1);
    TdmFEGLIData again(DB());
    again.LoadData(person);
    EXPECT_TRUE(again.HasStoredRow(person));
    EXPECT_TRUE(again.Election().OptionB);
    EXPECT_EQ(again.Election().OptionBMultiplier, 3);
}

TEST_F(FEGLIDataTest, DependentsKeepTheirNumberAndOrder)
{
    const int person = NewPerson();
    TdmFEGLIData data(DB());
    data.LoadData(person);
    data.AddDependent().Name = QStringLiteral("Ann");
    data.AddDependent().Name = QStringLiteral("Ben");
    TFEGLIDependentRow& third = data.AddDependent();
    EXPECT_EQ(third.Name, QStringLiteral("Dependent"));
    EXPECT_EQ(third.DOB, DateTime::EncodeDate(1980, 1, 1));
    EXPECT_FALSE(third.Continue22);
    data.SaveData();
    EXPECT_EQ(Dependents(person), 3);
    data.SetDependentCount(1);
    data.SaveData();
    EXPECT_EQ(Dependents(person), 1);
    TdmFEGLIData again(DB());
    again.LoadData(person);
    ASSERT_EQ(again.Election().Dependents.size(), 1u);
    EXPECT_EQ(again.Election().Dependents[0].Name, QStringLiteral("Ann"));
}

TEST_F(FEGLIDataTest, CancelDropsTheEditsOfEveryPerson)
{
    const int client = NewPerson();
    const int spouse = NewPerson();
    TdmFEGLIData data(DB());
    data.LoadData(client);
    data.Election().OptionA = true;
    data.LoadData(spouse);   // switching keeps the client's edit for the save
    data.Election().OptionC = true;
    EXPECT_TRUE(data.DataChanged());
    data.CancelData();
    EXPECT_FALSE(data.DataChanged());
    EXPECT_FALSE(data.Election().OptionC);
    data.SaveData();
    EXPECT_EQ(Rows(client) + Rows(spouse), 0);
    // Kept edits of both persons go in with one save.
    data.Election().OptionC = true;
    data.LoadData(client);
    data.Election().OptionA = true;
    data.SaveData();
    EXPECT_EQ(Rows(client), 1);
    EXPECT_EQ(Rows(spouse), 1);
}

TEST_F(FEGLIDataTest, TheRowsLeaveWithTheirPerson)
{
    const int person = NewPerson();
    TdmFEGLIData data(DB());
    data.LoadData(person);
    data.AddDependent();
    data.SaveData();
    ASSERT_EQ(Dependents(person), 1);
    const int fegli = Value(QStringLiteral("select FEGLI_ID from FEGLIInfo where Person_ID=:P1"), {person}).toInt();
    Run(QStringLiteral("delete from PersonInfo where Person_ID=:P1"), {person});
    EXPECT_EQ(Rows(person), 0);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from FEGLIDependentInfo where FEGLI_ID=:P1"), {fegli}), 0);
}

// The database keeps one row a person (upgrading removes the older duplicates),
// so a second row is refused and the first stays the one read and written.
TEST_F(FEGLIDataTest, APersonHasOneRow)
{
    const int person = NewPerson();
    Run(QStringLiteral("insert into FEGLIInfo (FEGLI_ID, Person_ID, Years) values (9001, :P1, 10)"), {person});
    EXPECT_ANY_THROW(Run(QStringLiteral("insert into FEGLIInfo (FEGLI_ID, Person_ID, Years) values (9002, :P1, 20)"), {person}));
    TdmFEGLIData data(DB());
    data.LoadData(person);
    EXPECT_EQ(data.Election().Years, 10);
    data.Election().Years = 25;
    data.SaveData();
    EXPECT_EQ(Value(QStringLiteral("select Years from FEGLIInfo where FEGLI_ID=9001")).toInt(), 25);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from FEGLIInfo where Person_ID=:P1"), {person}).toInt(), 1);
}

// Two advisers with one person open: the later save of a changed person is
// refused while the rows no longer hold what it read, and what the earlier
// save wrote stays; the refused edit is still pending.
TEST_F(FEGLIDataTest, ASaveNeverOverwritesWhatAnotherSessionSavedMeanwhile)
{
    const struct {
        const char* Case;
        bool StoredFirst;                                   // the person has a row before both load
        std::function<void(TdmFEGLIData&)> EarlierEdit;
    } cases[] = {
        {"an election", true, [](TdmFEGLIData& d) { d.Election().Years = 12; }},
        {"the dependents only", true, [](TdmFEGLIData& d) { d.AddDependent().Name = QStringLiteral("Ann"); }},
        {"the first row", false, [](TdmFEGLIData& d) { d.Election().Years = 12; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        const int person = NewPerson();
        if (c.StoredFirst) {
            TdmFEGLIData setup(DB());
            setup.LoadData(person);
            setup.Election().OptionA = true;
            setup.SaveData();
        }
        TdmFEGLIData first(DB()), second(DB());
        first.LoadData(person);
        second.LoadData(person);
        c.EarlierEdit(first);
        first.SaveData();

        second.Election().OptionC = true;
        second.AddDependent().Name = QStringLiteral("Ben");
        EXPECT_THROW(second.SaveData(), ERecordChanged);
        EXPECT_TRUE(second.DataChanged());
        EXPECT_EQ(Rows(person), 1);
        TdmFEGLIData stored(DB());
        stored.LoadData(person);
        // Years, option C and the dependents' names, as the earlier save left them.
        const auto shown = [](const TFEGLIElection& e) {
            QStringList names;
            for (const TFEGLIDependentRow& r : e.Dependents)
                names << r.Name;
            return QStringLiteral("%1 %2 [%3]").arg(e.Years).arg(e.OptionC).arg(names.join(u',')).toStdString();
        };
        EXPECT_EQ(shown(stored.Election()), shown(first.Election()));
    }
}

// A session's own saves are never taken for another's: a name longer than the
// column and a birth date left out are saved, then edited and saved again.
TEST_F(FEGLIDataTest, ItsOwnEarlierSavesAreNoConflict)
{
    const int person = NewPerson();
    TdmFEGLIData data(DB());
    data.LoadData(person);
    TFEGLIDependentRow& d = data.AddDependent();
    d.Name = QStringLiteral("Alexandria Montgomery-Smith");
    d.DOB = 0;
    data.SaveData();
    EXPECT_EQ(Value(QStringLiteral("select NAME from FEGLIDependentInfo d join FEGLIInfo f on f.FEGLI_ID=d.FEGLI_ID "
                                   "where f.Person_ID=:P1"),
                    {person})
                  .toString(),
              QStringLiteral("Alexandria Montgomer"));
    data.Election().Years = 5;
    EXPECT_NO_THROW(data.SaveData());
    data.Election().Dependents[0].Continue22 = true;
    EXPECT_NO_THROW(data.SaveData());
    EXPECT_FALSE(data.DataChanged());
    EXPECT_EQ(Value(QStringLiteral("select Years from FEGLIInfo where Person_ID=:P1"), {person}).toInt(), 5);
    EXPECT_EQ(Dependents(person), 1);
}
