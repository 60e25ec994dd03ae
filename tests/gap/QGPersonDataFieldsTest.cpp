#include "QuickGapRowFixture.h"
#include "StoredClaimingScenarios.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "engine/SocialSecurityAct.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "platform/firebird/FBStatement.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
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
        if (ScenarioClient.ClientID > 0)
            column.SetScenarioSource(&DB(), [this] { return ScenarioClient; });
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
    // The client whose stored scenarios the client column offers.
    TSSClientRecord ScenarioClient;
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

// The Social Security group of a person column: start method, start age, the
// value method popup and the monthly value, stored in the person's row.
class QGPersonSocialSecurityTest : public QGPersonDataFieldsTest
{
protected:
    void StoreSS(std::initializer_list<std::pair<const char*, QVariant>> aValues)
    {
        TFBDataSet& ds = *Persons[0];
        ds.Edit();
        for (const auto& [column, value] : aValues)
            ds.FieldByName(QString::fromLatin1(column)).SetAsVariant(value);
        ds.Post();
    }
    static void ChooseStart(TQGPersonDataFields& aColumn, TSocialSecurityStartMethod aMethod)
    {
        QComboBox* box = aColumn.SSStartMethodBox();
        box->setCurrentIndex(box->findData(int(aMethod)));
        emit box->activated(box->currentIndex());
    }
    static bool Shown(TQGPersonDataFields& aColumn, QWidget* aWidget)
    {
        return aWidget->isVisibleTo(aColumn.SocialSecurityGroup()->parentWidget());
    }
};

TEST_F(QGPersonSocialSecurityTest, StoredChoicesReachTheAnalysisAndEditsAreSavedAndReadBack)
{
    StoreSS({{"SSStartMethod", 3}, {"SSAge", 67.5}, {"SSVALUEMETHOD", 2}, {"SSKnownValue", 2500},
             {"SSIncludeSurvivor", "T"}, {"SSHasMaxRetireCOLA", "T"}, {"SSMaxRetireCOLA", 2.5},
             {"SSPercentTaxable", 50}, {"SSIncomeYears", 30}});
    TQGPersonDataFields& column = Column(0);
    const TSocialSecurityAct& ss = Calcs.Client().SocialSecurity();
    EXPECT_EQ(ss.StartMethod(), sssmManualAge);
    EXPECT_DOUBLE_EQ(ss.ManualStartAge(), 67.5);
    EXPECT_EQ(ss.ValueMethod(), ssvmManualToday);
    EXPECT_EQ(ss.ManualValue(), Currency(2500));
    EXPECT_TRUE(ss.IncludeSurvivorBenefits());
    EXPECT_TRUE(ss.HasMaxRetireCOLA());
    EXPECT_DOUBLE_EQ(ss.MaxRetireCOLA(), 2.5);
    EXPECT_DOUBLE_EQ(ss.PercentTaxable(), 50);
    EXPECT_EQ(column.SSValueMethodEdit()->text(), QStringLiteral("Enter in Today's Value"));

    // Calculated from the earnings: the calculation's options now count.
    TfrmQGSSCalcMethod& popup = column.SSValueMethodForm();
    popup.MethodButton(ssvmCalculate)->click();
    EXPECT_EQ(column.SSValueMethodEdit()->text(), QStringLiteral("Calculate"));
    EXPECT_EQ(ss.ValueMethod(), ssvmCalculate);
    EXPECT_EQ(ss.NumIncomeYears(), 30);
    popup.WEPBox()->click();
    EXPECT_TRUE(ss.SubjectToWEP());
    ChooseStart(column, sssmNoPenalty);
    EXPECT_EQ(ss.StartMethod(), sssmNoPenalty);
    EXPECT_GE(Changes, 3);

    column.SaveData();
    TFBDataSet& ds = *Persons[0];
    EXPECT_EQ(ds.FieldByName("SSStartMethod").AsInteger(), int(sssmNoPenalty));
    EXPECT_EQ(ds.FieldByName("SSVALUEMETHOD").AsInteger(), int(ssvmCalculate));
    EXPECT_TRUE(ds.FieldByName("SSWEP").AsBoolean());
    EXPECT_EQ(ds.FieldByName("SSIncomeYears").AsInteger(), 30);
    EXPECT_DOUBLE_EQ(ds.FieldByName("SSKnownValue").AsFloat(), 2500);
    ds.Close();
    ds.Open();
    TQGPersonDataFields& again = Column(0);
    EXPECT_EQ(again.SocialSecurityStartMethod(), sssmNoPenalty);
    EXPECT_EQ(again.SSValueMethodForm().ValueMethod(), ssvmCalculate);
    EXPECT_TRUE(again.SSValueMethodForm().SubjectToWEP());
    EXPECT_EQ(again.SSValueMethodEdit()->text(), QStringLiteral("Calculate"));
}

TEST_F(QGPersonSocialSecurityTest, TheGroupShowsWhatTheStartAndValueMethodsNeed)
{
    TQGPersonDataFields& column = Column(0);
    const struct
    {
        TSocialSecurityStartMethod Start;
        TSocialSecurityValueMethod Value;
        bool ValueRow, Age, Monthly;
    } cases[] = {
        {sssmNone, ssvmManualToday, false, false, false},
        {sssmRetireAge, ssvmCalculate, true, false, false},
        {sssmRetireAge, ssvmManualRetirement, true, false, true},
        {sssmNoPenalty, ssvmManualToday, true, false, true},
        {sssmManualAge, ssvmCalculate, true, true, false},
        {sssmManualAge, ssvmManualToday, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Start) * 10 + int(c.Value));
        column.SSValueMethodForm().MethodButton(c.Value)->click();
        ChooseStart(column, c.Start);
        EXPECT_EQ(Shown(column, column.SSValueMethodEdit()), c.ValueRow);
        EXPECT_EQ(Shown(column, column.SSStartAgeEditor()), c.Age);
        EXPECT_EQ(Shown(column, column.SSMonthlyValueEditor()), c.Monthly);
        EXPECT_EQ(Calcs.Client().SocialSecurity().StartMethod(), c.Start);
    }
    // A spouse whose client claims by the models has no group of its own.
    column.SetAllowSocialSecurity(false);
    EXPECT_FALSE(Shown(column, column.SocialSecurityGroup()));
}

TEST_F(QGPersonSocialSecurityTest, OutOfRangeStoredValuesAreClampedOnScreenOnlyAndKept)
{
    // A share taxable above the legal 85 % (IRC section 86), a fraction of a percent
    // and a claiming scenario this column does not offer.
    StoreSS({{"SSStartMethod", 4}, {"SSPERCENT", 99.5}, {"SSPercentTaxable", 100}, {"SSWEP", QVariant()},
             {"SSIncludeSurvivor", QVariant()}});
    TFBDataSet& ds = *Persons[0];
    QVariantList before;
    for (int i = 0; i < ds.FieldCount(); ++i)
        before << ds.Field(i).AsVariant();
    TQGPersonDataFields& column = Column(0);
    const TSocialSecurityAct& ss = Calcs.Client().SocialSecurity();
    EXPECT_EQ(column.SocialSecurityStartMethod(), sssmRetireAge);
    EXPECT_EQ(ss.StartMethod(), sssmRetireAge);
    EXPECT_DOUBLE_EQ(ss.PercentTaxable(), 85);
    EXPECT_DOUBLE_EQ(ss.PercentOfCalcValue(), 99);
    column.SaveData();
    EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
    for (int i = 0; i < ds.FieldCount(); ++i)
        EXPECT_EQ(ds.Field(i).AsVariant(), before[i]) << ds.Field(i).FieldName().toStdString();
    // An edit of the share writes it, within the legal range.
    Type(column.SSValueMethodForm().PercentTaxableEditor(), "60");
    column.SaveData();
    EXPECT_DOUBLE_EQ(ds.FieldByName("SSPercentTaxable").AsFloat(), 60);
    EXPECT_DOUBLE_EQ(ss.PercentTaxable(), 60);
}

// The client's stored claiming scenarios of the Social Security models.
class QGPersonScenarioTest : public QGPersonSocialSecurityTest
{
protected:
    // Saves the first aCount generated scenarios of the couple; answers their ids.
    QList<int> StoreScenarios(int aCount)
    {
        ScenarioClient.ClientID = Client;
        ScenarioClient.HasSpouse = true;
        ScenarioClient.ClientDOB = EncodeDate(1961, 12, 10);
        ScenarioClient.SpouseDOB = EncodeDate(1963, 12, 5);
        return StoreGeneratedClaimingScenarios(DB(), ScenarioClient, aCount);
    }
};

TEST_F(QGPersonScenarioTest, TheClientColumnOffersTheStoredScenariosAndPaysFromTheChosenOne)
{
    const QList<int> ids = StoreScenarios(2);
    StoreSS({{"SSStartMethod", 4}, {"SSModelID", ids[1]}});
    TQGPersonDataFields& column = Column(0);
    QComboBox* models = column.SSModelsBox();
    ASSERT_EQ(models->count(), 3);
    EXPECT_EQ(models->itemText(0), QStringLiteral("None"));
    EXPECT_EQ(models->itemData(1).toInt(), ids[0]);
    EXPECT_EQ(models->currentData().toInt(), ids[1]);
    EXPECT_EQ(column.SocialSecurityStartMethod(), sssmScenario);
    EXPECT_TRUE(Shown(column, models));
    EXPECT_FALSE(Shown(column, column.SSValueMethodEdit()));
    TSocialSecurityAct& ss = Calcs.Client().SocialSecurity();
    ASSERT_NE(ss.Scenario(), nullptr);
    EXPECT_EQ(ss.Scenario()->ID, ids[1]);

    // "None" leaves nothing to pay from; the choice is stored.
    models->setCurrentIndex(0);
    emit models->activated(0);
    EXPECT_EQ(ss.Scenario()->ID, -1);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("SSModelID").AsInteger(), -1);

    // The spouse's column never offers the models.
    TQGPersonDataFields& spouse = Column(1);
    EXPECT_EQ(spouse.SSStartMethodBox()->findData(int(sssmScenario)), -1);
}

TEST_F(QGPersonScenarioTest, AScenarioNoLongerStoredShowsNoneAndTheRowKeepsItsId)
{
    const QList<int> ids = StoreScenarios(1);
    StoreSS({{"SSStartMethod", 4}, {"SSModelID", ids[0] + 40}});
    TQGPersonDataFields& column = Column(0);
    EXPECT_EQ(column.SSModelsBox()->currentData().toInt(), -1);
    EXPECT_EQ(Calcs.Client().SocialSecurity().Scenario()->ID, -1);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("SSModelID").AsInteger(), ids[0] + 40);
    EXPECT_EQ(Persons[0]->State(), TDataSetState::dsBrowse);
}

} // namespace
