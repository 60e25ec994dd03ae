#include "QuickGapRowFixture.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "platform/firebird/FBStatement.h"

#include <QComboBox>
#include <QWidget>

namespace {

using DateTime::EncodeDate;

// The private-sector couple of the sample households stored in the persons' rows.
class QGPersonDataFieldsTest : public QuickGapRowTest
{
protected:
    void SetUp() override
    {
        QuickGapRowTest::SetUp();
        Run("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:P1, 1)", {Client});
        for (int type : {0, 1}) {
            auto& ds = Persons[type];
            ds = std::make_unique<TFBDataSet>(DB().IBConn(), nullptr,
                QStringLiteral("select * from PERSONINFO where CLIENT_ID = :CLIENT_ID and PERSON_TYPE_ID = %1").arg(type));
            ds->ParamByName(QStringLiteral("CLIENT_ID")).SetInteger(Client);
            ds->Open();
        }
        StorePerson(0, EncodeDate(1961, 12, 10), EncodeDate(2000, 1, 1), 9000, 65, 90000);
        StorePerson(1, EncodeDate(1963, 12, 5), EncodeDate(2005, 1, 1), 5000, 63, 40000);
    }
    void TearDown() override
    {
        Columns.clear();
        for (auto& ds : Persons)
            ds.reset();
        QuickGapRowTest::TearDown();
    }
    void StorePerson(int aType, TDateTime aDOB, TDateTime aDOE, double aPay, int aAge, double aBalance)
    {
        TFBDataSet& ds = *Persons[aType];
        ds.Edit();
        ds.FieldByName("DOB").SetAsDateTime(aDOB);
        ds.FieldByName("DOE").SetAsDateTime(aDOE);
        ds.FieldByName("PayPerYear").SetAsInteger(12);
        ds.FieldByName("PaycheckValue").SetAsFloat(aPay);
        ds.FieldByName("Raises").SetAsFloat(0);
        ds.FieldByName("RaiseCheckNo").SetAsInteger(1);
        ds.FieldByName("RetireAge").SetAsInteger(aAge);
        ds.FieldByName("RetireMonth").SetAsInteger(12);
        ds.FieldByName("PensionPlan_ID").SetAsInteger(426);
        ds.FieldByName("DCBalance").SetAsFloat(aBalance);
        ds.Post();
    }
    TQGPersonDataFields& Column(int aType)
    {
        Groups.push_back(std::make_unique<QWidget>());
        Columns.push_back(std::make_unique<TQGPersonDataFields>(Groups.back().get(), *Persons[aType], Calcs.Persons(aType)));
        TQGPersonDataFields& column = *Columns.back();
        column.SetPlans({{426, QStringLiteral("401(k) sample plan")}, {630, QStringLiteral("403(b) sample plan")}});
        column.OnDataChanged = [this, &column](QObject*, bool) {
            ++Changes;
            column.AssignFromEditors();
        };
        column.LoadData();
        column.AssignFromEditors();
        return column;
    }

    Clock::TFixedClock Today{EncodeDate(2026, 12, 15)};
    TRetireCalcs Calcs{true};
    std::unique_ptr<TFBDataSet> Persons[2];
    std::vector<std::unique_ptr<QWidget>> Groups;
    std::vector<std::unique_ptr<TQGPersonDataFields>> Columns;
    int Changes = 0;
};

TEST_F(QGPersonDataFieldsTest, TheStoredCoupleReachesTheAnalysis)
{
    Calcs.SetHasSpouse(true);
    struct TCase
    {
        int Type;
        TDateTime DOB, DOE;
        double Pay;
        int Age;
        double Balance;
    };
    const TCase cases[] = {{0, EncodeDate(1961, 12, 10), EncodeDate(2000, 1, 1), 9000, 65, 90000},
                           {1, EncodeDate(1963, 12, 5), EncodeDate(2005, 1, 1), 5000, 63, 40000}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Type);
        Column(c.Type);
        const TRetirePerson& person = Calcs.Persons(c.Type);
        EXPECT_EQ(person.DOB(), c.DOB);
        EXPECT_EQ(person.DOE(), c.DOE);
        EXPECT_EQ(person.PayPerYear(), 12);
        EXPECT_EQ(person.PayrollIncome(), Currency(c.Pay));
        EXPECT_EQ(person.RetireAgeInt(), c.Age);
        EXPECT_EQ(person.RetireMonth(), 12);
        EXPECT_EQ(person.RetireDate(), EncodeDate(2026, 12, 31)); // both retire at the end of 2026
        EXPECT_EQ(person.PlanID(), 426);
        ASSERT_NE(person.DCAct(), nullptr);
        EXPECT_EQ(person.DCAct()->ActBalance(), Currency(c.Balance));
    }
}

TEST_F(QGPersonDataFieldsTest, APayEditIsSavedInWholeDollarsAndReadBack)
{
    TQGPersonDataFields& column = Column(0);
    Type(column.PaycheckEditor(), "9500.75");
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Calcs.Client().PayrollIncome(), Currency(9500.75));
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("PaycheckValue").AsFloat(), 9500);
    Persons[0]->Close();
    Persons[0]->Open();
    EXPECT_EQ(Column(0).PaycheckEditor()->Value(), 9500);
}

TEST_F(QGPersonDataFieldsTest, AnUntouchedSaveKeepsTheCentsAndEveryColumn)
{
    TFBDataSet& ds = *Persons[0];
    ds.Edit();
    ds.FieldByName("PaycheckValue").SetAsFloat(9000.55);
    ds.FieldByName("RaiseCheckNo").SetAsInteger(26);
    ds.Post();
    QVariantList before;
    for (int i = 0; i < ds.FieldCount(); ++i)
        before << ds.Field(i).AsVariant();
    TQGPersonDataFields& column = Column(0);
    EXPECT_EQ(Calcs.Client().PayrollIncome(), Currency(9000.55));
    column.SaveData();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    for (int i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(ds.Field(i).AsVariant(), before[i]) << ds.Field(i).FieldName().toStdString();
}

TEST_F(QGPersonDataFieldsTest, TheRaiseCheckCannotPassTheChecksOfAYear)
{
    TFBDataSet& ds = *Persons[0];
    ds.Edit();
    ds.FieldByName("PayPerYear").SetAsInteger(26);
    ds.FieldByName("RaiseCheckNo").SetAsInteger(26);
    ds.Post();
    TQGPersonDataFields& column = Column(0);
    EXPECT_EQ(Calcs.Client().RaiseCheckNo(), 26);
    Type(column.PaychecksPerYearEditor(), "24");
    EXPECT_EQ(column.RaiseCheckNoForm().RaiseCheckNo(), 24);
    EXPECT_EQ(Calcs.Client().RaiseCheckNo(), 24);
    EXPECT_EQ(Calcs.Client().PayPerYear(), 24);
}

TEST_F(QGPersonDataFieldsTest, BadEntriesAreRefusedWithAMessage)
{
    TQGPersonDataFields& column = Column(0);
    QApplication::processEvents();
    Messages.clear();
    Type(column.PaychecksPerYearEditor(), "60");
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Calcs.Client().PayPerYear(), 12);
    Messages.clear();
    column.DOBEditor()->setText("1 Jan 2010");
    emit column.DOBEditor()->editingFinished();
    EXPECT_EQ(Messages.size(), 1);
    EXPECT_EQ(Calcs.Client().DOB(), EncodeDate(1961, 12, 10));
}

} // namespace
