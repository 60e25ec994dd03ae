#include "QuickGapRowFixture.h"
#include "StoredClaimingScenarios.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/types/Clock.h"
#include "gap/quickgap/QGPersonDataFields.h"
#include "gap/quickgap/CalcEmploymentHistory.h"
#include "gap/quickgap/QGClientData.h"
#include "ui/plans/CustomGUIPrompts.h"
#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "ui/framework/ZARQBaseFrame.h"
#include "gap/quickgap/QGRaiseCheckNo.h"
#include "gap/quickgap/QGSSCalcMethod.h"
#include "engine/SocialSecurityAct.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityDM.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/accounts/accumulation/ContribConfig.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/accumulation/PensionAccount.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/prompts/CustomPromptDefs.h"
#include "gap/quickgap/QGLayoutItem.h"
#include "platform/firebird/FBStatement.h"

#include <QAction>
#include <QDir>
#include <QCheckBox>
#include <QKeyEvent>
#include <QMenu>
#include <QToolButton>
#include <QComboBox>
#include <QScopeGuard>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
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
        column.SetPlans({{426, QStringLiteral("401(k) sample plan")},
                         {630, QStringLiteral("403(b) sample plan")},
                         {633, QStringLiteral("401(a) sample plan")}});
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
    column.DOBEditor()->setText("1 Jan 2027"); // after today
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

TEST_F(QGPersonScenarioTest, TheScenariosAreReadWithTheAnalysisRetirementPayAndLifeExpectancy)
{
    const QList<int> ids = StoreScenarios(1);
    StoreSS({{"SSStartMethod", 4}, {"SSModelID", ids[0]}});
    Calcs.SetHasSpouse(true);
    TQGPersonDataFields& spouse = Column(1);
    TQGPersonDataFields& column = Column(0);
    column.SetAnalysis(&Calcs);
    Type(column.RetireAgeEditor(), "67");
    Type(column.PaycheckEditor(), "9500");
    Type(spouse.RetireAgeEditor(), "64");
    // After the calculation the list is read again from the analysis's figures.
    column.AfterCalcUpdateControls();
    ASSERT_NE(column.SSData(), nullptr);
    const TSocialSecurityData& data = column.SSData()->Data();
    EXPECT_EQ(data.Client().RetireAge(), 67);
    EXPECT_EQ(data.Client().RetireMonth(), 12);
    EXPECT_EQ(data.Client().Income().Income(), Currency(9500));
    EXPECT_EQ(data.Client().Income().PayPerYear(), 12);
    EXPECT_EQ(data.Client().LifeExpectAge(), Calcs.Client().RetireLifeExpectAgeCalc());
    EXPECT_EQ(data.Spouse().RetireAge(), 64);
    EXPECT_EQ(data.Client().SpouseLifeExpectDate(), Calcs.Spouse().RetireLifeExpectDate());
    EXPECT_EQ(column.SSModelsBox()->currentData().toInt(), ids[0]);
}

TEST_F(QGPersonSocialSecurityTest, TheValueMethodOpensOnDownOrEnter)
{
    StoreSS({{"SSStartMethod", int(sssmRetireAge)}});
    TQGPersonDataFields& column = Column(0);
    for (int key : {int(Qt::Key_Down), int(Qt::Key_Return)}) {
        SCOPED_TRACE(key);
        column.SSValueMethodForm().hide();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(column.SSValueMethodEdit(), &press);
        EXPECT_TRUE(column.SSValueMethodForm().isVisible());
    }
    column.SSValueMethodForm().hide();
}

// The retirement plan section of a person column: the defined-contribution
// accounts with their contribution menu, the payout, and life expectancy.
class QGPersonPlanFieldsTest : public QGPersonDataFieldsTest
{
protected:
    void Store(int aType, std::initializer_list<std::pair<const char*, QVariant>> aValues)
    {
        TFBDataSet& ds = *Persons[aType];
        ds.Edit();
        for (const auto& [column, value] : aValues) {
            TFBField& f = ds.FieldByName(QString::fromLatin1(column));
            if (value.typeId() == QMetaType::Bool)
                f.SetAsBoolean(value.toBool());
            else
                f.SetAsVariant(value);
        }
        ds.Post();
    }
    TQGPersonDataFields& Reopen(int aType)
    {
        Persons[aType]->Close();
        Persons[aType]->Open();
        return Column(aType);
    }
    static void Click(QAction* aItem) { aItem->trigger(); }
    TDCAccount& DC(int aType) { return *Calcs.Persons(aType).DCAct(); }
};

TEST_F(QGPersonPlanFieldsTest, TheDCCaptionsFollowTheRothAccountAndSeparateAccounts)
{
    struct TCase
    {
        int Plan;
        int PreTaxIncrease;
        bool Roth;
        const char *PreTaxTitle, *RothTitle, *Balance, *Elective, *RothBalance, *RothElective;
    };
    const TCase cases[] = {
        // A 401(a) plan has no Roth account: the pre-tax captions carry their prefix.
        {633, 0, false, "", "", "Pre-Tax Account Balance", "Pre-Tax Elective Contribution", "", ""},
        {426, 0, true, "", "", "Pre-Tax Account Balance", "Pre-Tax Elective Contribution", "Roth Account Balance",
         "Roth Contribution"},
        // A yearly increase separates the accounts: each gets its border and loses the prefix.
        {426, 1, true, "Pre-Tax Account", "Roth Account", "Account Balance", "Elective Contribution",
         "Account Balance", "Roth Contribution"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Plan * 10 + c.PreTaxIncrease);
        Store(0, {{"PensionPlan_ID", c.Plan}, {"DCEEContribIncMethod_ID", c.PreTaxIncrease}});
        TQGPersonDataFields& column = Reopen(0);
        const TQGDCContribEditors& pre = column.DCPreTax();
        const TQGDCContribEditors& roth = column.DCRoth();
        EXPECT_TRUE(column.DCPlanGroup()->isVisibleTo(column.DCPlanGroup()->parentWidget()));
        EXPECT_EQ(roth.Group()->isVisibleTo(column.DCPlanGroup()), c.Roth);
        EXPECT_EQ(pre.Group()->title(), c.PreTaxTitle);
        EXPECT_EQ(pre.liActBalance->CaptionText(), c.Balance);
        EXPECT_EQ(pre.liElectivePercent->CaptionText(), c.Elective);
        EXPECT_TRUE(pre.liElectivePercent->Shown());
        EXPECT_FALSE(pre.liElectiveDollar->Shown());
        if (c.Roth) {
            EXPECT_EQ(roth.Group()->title(), c.RothTitle);
            EXPECT_EQ(roth.liActBalance->CaptionText(), c.RothBalance);
            EXPECT_EQ(roth.liElectivePercent->CaptionText(), c.RothElective);
        }
        EXPECT_EQ(pre.lliMandatoryContrib->Shown(), c.Plan == 633);
        if (c.Plan == 633) {
            EXPECT_EQ(pre.lliMandatoryContrib->CaptionText(),
                      "Note: Participant makes a mandatory contribution of 5% of gross pay.");
        }
    }
}

TEST_F(QGPersonPlanFieldsTest, TheContributionMenuEditsTheContributionItWasOpenedFor)
{
    TQGPersonDataFields& column = Column(0);
    TQGDCContribEditors& pre = column.DCPreTax();
    const auto& m = column.ContribMenuItems();
    QWidget* under = nullptr;
    column.OnPopupMenu = [&under](QMenu*, QWidget* aUnder) { under = aUnder; };
    // Down in today's percent editor opens the menu for today's pre-tax contribution.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(pre.curElectivePercent, &down);
    EXPECT_EQ(under, pre.curElectivePercent);
    EXPECT_EQ(column.ContribMenuTime(), dcctToday);
    EXPECT_EQ(column.ContribMenuAct(), dcatPreTax);
    EXPECT_EQ(m.ContribMethod->text(), "Current Contribution Method");
    EXPECT_TRUE(m.PercentOfIncome->isChecked());
    EXPECT_TRUE(m.ChangeFutureContrib->isVisible());
    EXPECT_TRUE(m.IncNone->isEnabled());
    EXPECT_FALSE(m.IncTermNumYears->isEnabled()); // no increase yet

    Click(m.IncValue);
    EXPECT_EQ(pre.IncMethod, sadimIncContribValue);
    EXPECT_TRUE(m.IncTermNumYears->isEnabled());
    EXPECT_TRUE(pre.liContribIncPercent->Shown());
    EXPECT_EQ(Calcs.Client().DCAct()->IncInfo().Method(), sadimIncContribValue);

    // A future change: today's increase items are disabled, the future's enabled.
    Click(m.ChangeFutureContrib);
    EXPECT_TRUE(pre.ChangeFutureContrib);
    EXPECT_FALSE(m.IncNone->isEnabled());
    EXPECT_EQ(pre.liElectivePercent->CaptionText(), "Current Elective Contribution");
    EXPECT_TRUE(pre.liNewElectivePercent->Shown());
    column.OpenContribMenu(dcctFuture, dcatPreTax, pre.curNewElectivePercent);
    EXPECT_EQ(m.ContribMethod->text(), "Future Contribution Method");
    EXPECT_FALSE(m.ChangeFutureContrib->isVisible());
    EXPECT_TRUE(m.IncNone->isEnabled());

    // The maximum hides every increase item and the increase group.
    Click(m.MaxContrib);
    EXPECT_EQ(pre.NewContribMethod, radmMaximum);
    EXPECT_EQ(pre.ContribMethod, radmPercentOfPay);
    column.OpenContribMenu(dcctFuture, dcatPreTax, pre.btnNewMaxContrib);
    for (QAction* item : {m.IncMethod, m.IncNone, m.IncValue, m.IncPercent, m.IncTerm, m.HasMaxContrib})
        EXPECT_FALSE(item->isVisible());
    EXPECT_TRUE(pre.lgNewMaxContrib->Shown());
    EXPECT_FALSE(pre.lgContribIncrease->isVisibleTo(pre.Group()));
    ASSERT_EQ(DC(0).CustomContribChanges().Events().Count(), 1);
    EXPECT_EQ(DC(0).CustomContribChanges().Events().Items(0).ContribMethod(), radmMaximum);
    EXPECT_EQ(DC(0).CustomContribChanges().Events().Items(0).IncInfo().Method(), sadimNone);

    // The spouse's menu is the spouse's own: the client's choice stays.
    TQGPersonDataFields& spouse = Column(1);
    spouse.OpenContribMenu(dcctToday, dcatPreTax, spouse.DCPreTax().curElectivePercent);
    Click(spouse.ContribMenuItems().DollarValue);
    EXPECT_EQ(spouse.DCPreTax().ContribMethod, radmDollar);
    EXPECT_EQ(pre.ContribMethod, radmPercentOfPay);
}

TEST_F(QGPersonPlanFieldsTest, StoredContributionsReachTheAccountAndEditsAreSavedAndReadBack)
{
    Store(0, {{"DCEEContribMethod_ID", 1}, {"DCEEElectiveDollar", 250}, {"DCPreTaxChangeContrib", true},
              {"DCPreTaxChangeContribYears", 5}, {"DCPreTaxNewContribMethod", 0}, {"DCPreTaxNewContribPercent", 8},
              {"DCEEContribIncMethod_ID", 1}, {"DCEEContribIncPercent", 0.5}, {"DCEEContribIncTermMethod_ID", 0},
              {"DCEEContribIncTerm", 10}, {"DCEEContribIncHasMaxContrib", true}, {"DCEEContribIncMaxPercent", 15},
              {"DCRate", 6}, {"DCPayoutMethod_ID", int(rpmAsNeeded)}});
    TQGPersonDataFields& column = Reopen(0);
    const TDCAccount& act = DC(0);
    EXPECT_EQ(act.ContribMethod(), radmDollar);
    EXPECT_EQ(act.ElectiveDollar(), Currency(250));
    EXPECT_EQ(act.AccumROR(), 6);
    EXPECT_EQ(act.Payout().PayoutMethod(), rpmAsNeeded);
    EXPECT_EQ(act.IncInfo().Method(), sadimCustomize);
    ASSERT_EQ(act.CustomContribChanges().Events().Count(), 1);
    const TContribChangeEvent& e = act.CustomContribChanges().Events().Items(0);
    EXPECT_EQ(e.Years(), 5);
    EXPECT_EQ(e.ContribMethod(), radmPercentOfPay);
    EXPECT_EQ(e.PercentContrib(), 8);
    // The increase follows the future contribution, a percent of pay.
    EXPECT_EQ(e.IncInfo().Method(), sadimIncContribValue);
    EXPECT_EQ(e.IncInfo().IncPercent(), 0.5);
    EXPECT_EQ(e.IncInfo().IncYears(), 10);
    EXPECT_TRUE(e.IncInfo().HasMaxContrib());
    EXPECT_EQ(e.IncInfo().MaxContrib(), 15);
    EXPECT_TRUE(column.DCPreTax().liContribIncMaxPercent->Shown());

    Type(column.DCPreTax().curElectiveDollar, "300");
    Type(column.DCPreRetireROREditor(), "5.5");
    column.OpenContribMenu(dcctToday, dcatPreTax, column.DCPreTax().curElectiveDollar);
    Click(column.ContribMenuItems().ChangeFutureContrib); // no change any more
    EXPECT_EQ(DC(0).CustomContribChanges().Events().Count(), 0);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCEEElectiveDollar").AsInteger(), 300);
    EXPECT_EQ(Persons[0]->FieldByName("DCRate").AsFloat(), 5.5);
    EXPECT_FALSE(Persons[0]->FieldByName("DCPreTaxChangeContrib").AsBoolean());
    EXPECT_EQ(Persons[0]->FieldByName("DCPreTaxNewContribPercent").AsFloat(), 8);
    TQGPersonDataFields& again = Reopen(0);
    EXPECT_EQ(again.DCPreTax().curElectiveDollar->Value(), 300);
    EXPECT_FALSE(again.DCPreTax().ChangeFutureContrib);
    EXPECT_EQ(again.DCPreRetireROREditor()->Value(), 5.5);
}

TEST_F(QGPersonPlanFieldsTest, TheRothColumnsAreWrittenOnlyWhileTheRothAccountShows)
{
    Store(0, {{"PensionPlan_ID", 633}, {"DCRothBalance", 1234}});
    TQGPersonDataFields& column = Reopen(0);
    ASSERT_TRUE(column.DCRoth().Group()->isHidden());
    column.DCRoth().curActBalance->SetValue(999);
    Type(column.DCPreTax().curActBalance, "95000");
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCRothBalance").AsFloat(), 1234);
    EXPECT_EQ(Persons[0]->FieldByName("DCBalance").AsFloat(), 95000);

    Store(0, {{"PensionPlan_ID", 426}});
    TQGPersonDataFields& withRoth = Reopen(0);
    Type(withRoth.DCRoth().curActBalance, "2500");
    EXPECT_EQ(DC(0).RothAct().ActBalance(), Currency(2500));
    withRoth.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCRothBalance").AsFloat(), 2500);
}

TEST_F(QGPersonPlanFieldsTest, TheAccountsTakeTheIncreaseOfTheMethodInForce)
{
    // Pre-tax at the maximum: no increase, whatever the increase editors hold.
    Store(0, {{"DCEEContribMethod_ID", 2}, {"DCEEContribIncMethod_ID", 1}, {"DCEEContribIncPercent", 1}});
    // The Roth contribution by percent while the pre-tax one is in dollars:
    // the Roth increase, its largest step and its cap come from the percent editors.
    Store(1, {{"DCEEContribMethod_ID", 1}, {"DCEERothContribMethod_ID", 0}, {"DCEERothElective", 6},
              {"DCEERothContribIncMethod_ID", 1}, {"DCEERothContribIncPercent", 1}, {"DCEERothContribIncDollar", 50},
              {"DCEERothContribIncTermMethod_ID", 1}, {"DCEERothContribIncMaxIncPercent", 10},
              {"DCEERothContribIncMaxIncDollar", 500}, {"DCEERothContribIncHasMaxContrib", true},
              {"DCEERothContribIncMaxPercent", 12}, {"DCEERothContribIncMaxDollar", 900}});
    Column(0);
    EXPECT_EQ(DC(0).ContribMethod(), radmMaximum);
    EXPECT_EQ(DC(0).IncInfo().Method(), sadimNone);
    Column(1);
    const TDCRothAccount& roth = DC(1).RothAct();
    EXPECT_EQ(roth.ContribMethod(), radmPercentOfPay);
    EXPECT_EQ(roth.ElectivePercent(), 6);
    EXPECT_EQ(roth.IncInfo().Method(), sadimIncContribValue);
    EXPECT_EQ(roth.IncInfo().IncPercent(), 1);
    EXPECT_EQ(roth.IncInfo().IncLimitMethod(), saditMaxIncrease);
    EXPECT_EQ(roth.IncInfo().MaxIncValue(), 10);
    EXPECT_EQ(roth.IncInfo().MaxContrib(), 12);
}

TEST_F(QGPersonPlanFieldsTest, AFutureChangeReplacesTwoStoredChangesByOne)
{
    TQGPersonDataFields& column = Column(0);
    TContribChangeEvents& events = DC(0).CustomContribChanges().Events();
    events.Add().SetYears(2);
    events.Add().SetYears(4);
    column.OpenContribMenu(dcctToday, dcatPreTax, column.DCPreTax().curElectivePercent);
    Click(column.ContribMenuItems().ChangeFutureContrib);
    Type(column.DCPreTax().curYearsBeforeChange, "3");
    ASSERT_EQ(events.Count(), 1);
    EXPECT_EQ(events.Items(0).Years(), 3);
    EXPECT_EQ(DC(0).CustomContribChanges().ChangeEventType(), ccetYears);
}

TEST_F(QGPersonPlanFieldsTest, AnIncreaseLimitOfZeroCarriesTheErrorLook)
{
    Store(0, {{"DCEEContribIncMethod_ID", 1}, {"DCEEContribIncTermMethod_ID", 1}, {"DCEEContribIncMaxIncPercent", 0}});
    TQGPersonDataFields& column = Reopen(0);
    TQGItem* item = column.DCPreTax().liContribIncMaxIncPercent;
    ASSERT_TRUE(item->Shown());
    EXPECT_TRUE(item->ErrorLook());
    EXPECT_EQ(item->CaptionWidth(), 55);
    Type(column.DCPreTax().curContribIncMaxIncPercent, "2");
    EXPECT_FALSE(item->ErrorLook());
    EXPECT_EQ(item->CaptionWidth(), 45);
    EXPECT_EQ(DC(0).IncInfo().MaxIncValue(), 2);
}

TEST_F(QGPersonPlanFieldsTest, LifeExpectancyIsShownToTheCentAndOnlyAnEditIsStored)
{
    Store(0, {{"LifeExpectMethod", int(lemAge)}, {"LifeExpectAge", 87.456}, {"LifeExpectOffset", 3.333}});
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_EQ(column.LifeExpectMethodBox()->currentText(), "Specified Age");
    EXPECT_EQ(column.LifeExpectAgeEditor()->Value(), 87.46);
    EXPECT_FALSE(column.LifeExpectAgeEditor()->isHidden());
    EXPECT_TRUE(column.LifeExpectAddYearsEditor()->isHidden());
    EXPECT_EQ(Calcs.Client().RetireLifeExpectMethod(), lemAge);
    EXPECT_DOUBLE_EQ(Calcs.Client().RetireLifeExpectAgeData(), 87.46);
    column.SaveData();
    EXPECT_DOUBLE_EQ(Persons[0]->FieldByName("LifeExpectAge").AsFloat(), 87.456);
    Type(column.LifeExpectAgeEditor(), "90.125");
    column.SaveData();
    EXPECT_DOUBLE_EQ(Persons[0]->FieldByName("LifeExpectAge").AsFloat(), 90.13);
    EXPECT_DOUBLE_EQ(Persons[0]->FieldByName("LifeExpectOffset").AsFloat(), 3.333);
    column.LifeExpectMethodBox()->setCurrentIndex(column.LifeExpectMethodBox()->findData(int(lemPercentile)));
    emit column.LifeExpectMethodBox()->activated(column.LifeExpectMethodBox()->currentIndex());
    EXPECT_FALSE(column.LifeExpectProbEditor()->isHidden());
    EXPECT_EQ(Calcs.Client().RetireLifeExpectMethod(), lemPercentile);
}

TEST_F(QGPersonPlanFieldsTest, ASavingsSolutionIsShownInTheEditors)
{
    TQGPersonDataFields& column = Column(0);
    DC(0).SetAccumROR(6.5);
    DC(0).Payout().SetPayoutROR(4);
    DC(0).SetContribMethod(radmDollar);
    DC(0).SetElectiveDollar(Currency(410));
    column.AssignToEditors(false, {cvDCAccumROR});
    EXPECT_EQ(column.DCPreRetireROREditor()->Value(), 6.5);
    EXPECT_EQ(column.DCPreTax().ContribMethod, radmDollar);
    EXPECT_EQ(column.DCPreTax().curElectiveDollar->Value(), 410);
    EXPECT_TRUE(column.DCPreTax().liElectiveDollar->Shown());
    EXPECT_NE(column.PayoutROREditor()->Value(), 4);
    column.AssignToEditors(false, {cvDCPayoutROR});
    EXPECT_EQ(column.PayoutROREditor()->Value(), 4);
    // Another account's solution leaves these contributions alone.
    DC(0).SetAccumROR(3);
    column.AssignToEditors(false, {cvDCAccumROR}, QStringLiteral("another account"));
    EXPECT_EQ(column.DCPreRetireROREditor()->Value(), 6.5);
}

// The defined-benefit prompts of a person column on the library's state
// teachers' plan (deferred benefits allowed, a penalised early retirement).
class QGPersonDBFieldsTest : public QGPersonPlanFieldsTest
{
protected:
    void SetUp() override
    {
        QGPersonPlanFieldsTest::SetUp();
        Config().Get<TPensionConfig>().SaveSettings(SavedConfig);
        Store(0, {{"PensionPlan_ID", 156}});
    }
    void TearDown() override
    {
        Config().Get<TPensionConfig>().LoadSettings(SavedConfig);
        QGPersonPlanFieldsTest::TearDown();
    }
    static void Choose(QComboBox* aBox, int aValue)
    {
        aBox->setCurrentIndex(aBox->findData(aValue));
        emit aBox->activated(aBox->currentIndex());
    }
    TDBAccount& DB(int aType) { return *Calcs.Persons(aType).DBAct(); }
    TMemIniFile SavedConfig;
};

TEST_F(QGPersonDBFieldsTest, TheDBPromptsFollowThePlanTheMenuAndTheSettings)
{
    TQGPersonDataFields& column = Reopen(0);
    ASSERT_EQ(Calcs.Client().PensionActType(), pptDB);
    EXPECT_FALSE(column.DBPlanGroup()->isHidden());
    EXPECT_TRUE(column.DCPlanGroup()->isHidden());
    EXPECT_TRUE(column.ActPayoutGroup()->isHidden());
    // A column without a spouse beside it asks for the spouse's birth date.
    EXPECT_TRUE(column.DBSpousesDOBItem()->Shown());
    EXPECT_FALSE(column.RetirePlanConfigButton()->isHidden());
    for (TQGItem* item : {column.DBAddFundsItem(), column.DBAddYOSCreditingItem(), column.DBAddYOSQualifyingItem()})
        EXPECT_FALSE(item->Shown());
    column.RetirePlanConfigPopup();
    EXPECT_TRUE(column.DBShowAddFundsItem()->isVisible());
    EXPECT_FALSE(column.ShowActStartPayoutItem()->isVisible());
    column.DBShowAddFundsItem()->trigger();
    EXPECT_TRUE(column.DBAddFundsItem()->Shown());
    EXPECT_FALSE(column.DBAddYOSCreditingItem()->Shown());
    Type(column.DBAddFundsEditor(), "25000");
    EXPECT_EQ(DB(0).AddFunds(), Currency(25000));
    // Hidden again, the funds no longer count.
    column.DBShowAddFundsItem()->trigger();
    EXPECT_EQ(DB(0).AddFunds(), Currency());
    // The setting shows all three whatever the menu says.
    Config().Get<TPensionConfig>().QuickGapDBAlwaysShowAddFundsYOSPrompts = true;
    column.UpdateControls();
    for (TQGItem* item : {column.DBAddFundsItem(), column.DBAddYOSCreditingItem(), column.DBAddYOSQualifyingItem()})
        EXPECT_TRUE(item->Shown());
    EXPECT_TRUE(column.RetirePlanConfigButton()->isHidden());
    // With the spouse included the spouse's column has the birth date.
    column.SetHasSpouse(true);
    column.UpdateControls();
    EXPECT_FALSE(column.DBSpousesDOBItem()->Shown());
}

TEST_F(QGPersonDBFieldsTest, ASeparationBeforeRetirementStartsFromTheRetirementAgeAndStaysWithinRange)
{
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_FALSE(column.DBDeferredRetireGroup()->isHidden());
    EXPECT_EQ(column.DBDeferredElectionItem()->CaptionText(), "Deferred Benefit Election");
    // Three start times: the plan reduces an early start.
    EXPECT_EQ(column.DBBenefitStartTimeBox()->count(), 3);
    Choose(column.DBDeferredElectionBox(), 1);
    EXPECT_EQ(column.DBDeferredElectionItem()->CaptionText(), "Election");
    EXPECT_EQ(column.DBDeferredRetireGroup()->title(), "Deferred Benefit");
    EXPECT_TRUE(column.DBSeparationAgeItem()->Shown());
    EXPECT_EQ(column.DBSeparationAgeEditor()->Value(), 65);
    EXPECT_EQ(column.DBSeparationMonthBox()->currentData().toInt(), 12);
    const TDBActDeferredRetireData& data = DB(0).DeferredRetire().Data();
    EXPECT_EQ(data.Election(), 1);
    EXPECT_EQ(data.SeparationStartAge(), 65);
    EXPECT_EQ(data.SeparationStartMonth(), 12);
    // Born December 1961, the client is 65 on 1 January 2027: no separation before that.
    struct TCase
    {
        const char* Typed;
        int Age;
    };
    for (const TCase& c : {TCase{"64", 65}, TCase{"84", 84}, TCase{"90", 85}}) {
        SCOPED_TRACE(c.Typed);
        column.DBSeparationAgeEditor()->SetRange(0, 99);
        Type(column.DBSeparationAgeEditor(), c.Typed);
        EXPECT_EQ(data.SeparationStartAge(), c.Age);
        EXPECT_EQ(column.DBSeparationAgeEditor()->Value(), c.Age);
    }
    // A second choice keeps the adviser's values.
    Choose(column.DBDeferredElectionBox(), 0);
    Choose(column.DBDeferredElectionBox(), 1);
    EXPECT_EQ(column.DBSeparationAgeEditor()->Value(), 85);

    // By date: the separation falls on the last day of its month.
    QWidget* under = nullptr;
    column.OnPopupMenu = [&under](QMenu*, QWidget* aUnder) { under = aUnder; };
    column.DBDeferredDateItem()->trigger();
    EXPECT_EQ(column.DBDeferredRetireMethod(), dbdrmDate);
    EXPECT_TRUE(column.DBSeparationDateItem()->Shown());
    EXPECT_FALSE(column.DBSeparationAgeItem()->Shown());
    EXPECT_EQ(column.DBSeparationDateEditor()->Date(), QDate(2026, 12, 31));
    column.DBSeparationDateEditor()->SetDate(QDate(2026, 6, 10));
    emit column.DBSeparationDateEditor()->DateChanged();
    EXPECT_EQ(column.DBSeparationDateEditor()->Date(), QDate(2026, 6, 30));
    EXPECT_EQ(data.SeparationStartDate(), DateTime::EncodeDate(2026, 6, 30));
    // The spouse's column keeps its own method.
    TQGPersonDataFields& spouse = Column(1);
    EXPECT_EQ(spouse.DBDeferredRetireMethod(), dbdrmAge);
}

TEST_F(QGPersonDBFieldsTest, StoredDBValuesLoadAsTheAnalysisTakesThemAndOnlyEditsAreStored)
{
    Store(0, {{"DBDeferredRetire_ID", 1}, {"DBDeferredMethod_ID", 0}, {"DBSeparationAge", 90},
              {"DBSeparationMonth", 6}, {"DBSeparationStartTime_ID", 2}, {"DBAddYOS", 2.5},
              {"DBShowAddYOS", true}, {"SpouseDOB", QDate(1963, 12, 5)}});
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_EQ(column.DBSeparationAgeEditor()->Value(), 85);
    EXPECT_EQ(DB(0).DeferredRetire().Data().SeparationStartAge(), 85);
    EXPECT_EQ(DB(0).DeferredRetire().Data().SeparationStartMonth(), 6);
    EXPECT_EQ(DB(0).AddCreditingYOS(), 2.5);
    EXPECT_EQ(Calcs.Client().SpousesDOB(), DateTime::EncodeDate(1963, 12, 5));
    EXPECT_EQ(column.DBBenefitStartTimeBox()->currentIndex(), 2);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DBSeparationAge").AsInteger(), 90);
    Type(column.DBSeparationAgeEditor(), "80");
    column.DBShowAddYOSCreditingItem()->trigger();
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DBSeparationAge").AsInteger(), 80);
    EXPECT_FALSE(Persons[0]->FieldByName("DBShowAddYOS").AsBoolean());
    TQGPersonDataFields& again = Reopen(0);
    EXPECT_EQ(again.DBSeparationAgeEditor()->Value(), 80);
    EXPECT_EQ(DB(0).AddCreditingYOS(), 0);

    // Without the setting for deferred benefits the group hides and the election counts as none.
    Config().Get<TPensionConfig>().QuickGapAllowDBDeferredRetire = false;
    TQGPersonDataFields& off = Reopen(0);
    EXPECT_TRUE(off.DBDeferredRetireGroup()->isHidden());
    EXPECT_EQ(DB(0).DeferredRetire().Data().Election(), 0);
}

// The plan's configuration questions in the plan configuration menu: a check
// item and a submenu, added to the teacher's plan as its plan text would.
TEST_F(QGPersonDBFieldsTest, TheAnswersKeepOnlyThisPlansSectionsAndOnlyAnswersOffTheirDefault)
{
    Store(0, {{"PensionCustomData", QStringLiteral("[PensionQuestions_156]\r\n7=1\r\n9=abc\r\n"
                                                   "[PensionQuestions_426]\r\n5=2\r\n[ESOPPage]\r\nShares=10\r\n")}});
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_FALSE(column.CustomPromptsGroup()->isHidden()); // the teacher's plan has prompts of its own
    TPensionAccount* act = Calcs.Client().PlanAccount();
    ASSERT_TRUE(act && act->Plan() && act->Plan()->Custom);
    TPromptConfigQuestionDefs& questions = act->Plan()->Custom->Questions;
    questions.Active = true;
    TPromptConfigQuestionDef& check = questions.Add();
    check.QuestionID = 7;
    check.ZARQMenuCaption = QStringLiteral("Purchased service credit");
    check.ZARQMenuType = tmtCheckItem;
    check.Answers.Add(0, QStringLiteral("No"), {}, {}, false);
    check.Answers.Add(1, QStringLiteral("Yes"), {}, {}, true);
    check.Answers.SetDefaultAnswerID(0);
    TPromptConfigQuestionDef& tier = questions.Add();
    tier.QuestionID = 9;
    tier.ZARQMenuCaption = QStringLiteral("Benefit tier");
    tier.ZARQMenuType = tmtSubmenu;
    for (int id : {1, 2, 3})
        tier.Answers.Add(id, QStringLiteral("Tier %1").arg(id), {}, {}, false);
    tier.Answers.SetDefaultAnswerID(1);
    act->Custom().Answers.Clear();
    column.ConfigCustomRetirePlanPrompts();
    column.UpdateControls();

    ASSERT_EQ(column.QuestionItems().size(), 2u);
    EXPECT_FALSE(column.RetirePlanConfigButton()->isHidden());
    // The questions follow "Show Additional Qualifying YOS".
    const QList<QAction*> items = column.RetirePlanConfigMenu()->actions();
    const auto at = items.indexOf(column.DBShowAddYOSQualifyingItem());
    ASSERT_GE(at, 0);
    EXPECT_EQ(items.at(at + 1), column.QuestionItems()[0]);
    EXPECT_EQ(items.at(at + 2), column.QuestionItems()[1]);
    const TCustomQuestionAnswerValues& answers = act->Custom().Answers;
    ASSERT_NE(answers.GetByQuestionID(7), nullptr);
    EXPECT_EQ(answers.GetByQuestionID(7)->AnswerID(), 1);
    ASSERT_NE(answers.GetByQuestionID(9), nullptr);
    EXPECT_EQ(answers.GetByQuestionID(9)->AnswerID(), 1); // "abc" is no answer: the default
    column.RetirePlanConfigPopup();
    EXPECT_TRUE(column.QuestionItems()[0]->isChecked());

    QMenu* sub = column.QuestionItems()[1]->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 3);
    const int before = Changes;
    sub->actions().at(2)->trigger();
    EXPECT_EQ(answers.GetByQuestionID(9)->AnswerID(), 3);
    EXPECT_EQ(Changes, before + 1);
    // Back to "No": the default, so no line for 7.
    column.QuestionItems()[0]->trigger();
    EXPECT_EQ(answers.GetByQuestionID(7)->AnswerID(), 0);
    column.SaveData();
    TMemIniFile ini;
    ini.SetStrings(Persons[0]->FieldByName("PensionCustomData").AsString().split(QStringLiteral("\r\n")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_156"), QStringLiteral("9"), {}), QStringLiteral("3"));
    EXPECT_FALSE(ini.ValueExists(QStringLiteral("PensionQuestions_156"), QStringLiteral("7")));
    // Another plan's answers and another window's section stay.
    EXPECT_EQ(ini.ReadString(QStringLiteral("PensionQuestions_426"), QStringLiteral("5"), {}), QStringLiteral("2"));
    EXPECT_EQ(ini.ReadString(QStringLiteral("ESOPPage"), QStringLiteral("Shares"), {}), QStringLiteral("10"));
}

TEST_F(QGPersonDBFieldsTest, TheDefaultAnswerOfAnUnansweredQuestionChangesNothing)
{
    const QString stored = QStringLiteral("[ESOPPage]\r\nShares=10");
    Store(0, {{"PensionCustomData", stored}});
    TQGPersonDataFields& column = Reopen(0);
    TPensionAccount* act = Calcs.Client().PlanAccount();
    TPromptConfigQuestionDef& tier = act->Plan()->Custom->Questions.Add();
    act->Plan()->Custom->Questions.Active = true;
    tier.QuestionID = 9;
    tier.ZARQMenuCaption = QStringLiteral("Benefit tier");
    tier.ZARQMenuType = tmtSubmenu;
    for (int id : {1, 2})
        tier.Answers.Add(id, QStringLiteral("Tier %1").arg(id), {}, {}, false);
    tier.Answers.SetDefaultAnswerID(1);
    act->Custom().Answers.Clear();
    column.ConfigCustomRetirePlanPrompts();
    ASSERT_EQ(column.QuestionItems().size(), 1u);
    const int before = Changes;
    column.QuestionItems()[0]->menu()->actions().at(0)->trigger();
    EXPECT_EQ(Changes, before);
    EXPECT_EQ(act->Custom().Answers.GetByQuestionID(9), nullptr);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("PensionCustomData").AsString(), stored);
}

TEST_F(QGPersonDBFieldsTest, YearsOfServiceCountByADateWhenThePlanAllowsIt)
{
    Store(0, {{"PlanYOSMethod_ID", 1}, {"PlanYOSThroughDate", 12.5}, {"PlanYOSDate", QDate(2024, 6, 30)}});
    TQGPersonDataFields& column = Reopen(0);
    ASSERT_TRUE(column.PlanCountsYOS()) << "the teacher's plan counts service";
    EXPECT_TRUE(column.YOSByDate());
    EXPECT_FALSE(column.YOSForDateGroup()->isHidden());
    EXPECT_EQ(Calcs.Client().YOSMethod(), rymDateYOS);
    EXPECT_EQ(Calcs.Client().YOSThroughDate(), 12.5);
    EXPECT_EQ(Calcs.Client().YOSDate(), DateTime::EncodeDate(2024, 6, 30));
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("PlanYOSMethod_ID").AsInteger(), 1);

    // Back to the date of employment from the menu.
    const int before = Changes;
    column.YOSMethodDOEItem()->trigger();
    EXPECT_EQ(Changes, before + 1);
    EXPECT_EQ(Calcs.Client().YOSMethod(), rymDOE);
    EXPECT_TRUE(column.YOSForDateGroup()->isHidden());
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("PlanYOSMethod_ID").AsInteger(), 0);

    // The no-pension plan counts no service: the menu falls back to the date of employment.
    column.YOSMethodDateYOSItem()->setChecked(true);
    Store(0, {{"PensionPlan_ID", 212}, {"PlanYOSMethod_ID", 1}});
    TQGPersonDataFields& none = Reopen(0);
    EXPECT_FALSE(none.PlanCountsYOS());
    none.YOSMethodDateYOSItem()->setChecked(true);
    none.DOEMenuPopup();
    EXPECT_FALSE(none.YOSMethodDateYOSItem()->isEnabled());
    EXPECT_TRUE(none.YOSMethodDOEItem()->isChecked());
}

TEST_F(QGPersonPlanFieldsTest, AGlidePathTheSettingsForbidIsKeptButLeftOutOfTheCalculation)
{
    Store(0, {{"DCUsesGlidePath", true}});
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_TRUE(column.DCUsesGlidePath());
    EXPECT_FALSE(DC(0).UseGlidePath());
    EXPECT_TRUE(column.DCPreRetireRORItem()->Shown());
    EXPECT_FALSE(column.DCGlidePathItem()->Shown());
    column.SaveData();
    EXPECT_TRUE(Persons[0]->FieldByName("DCUsesGlidePath").AsBoolean());

    // Allowed, the column's own glide path takes the place of the rate; the menu turns it off again.
    bool allowed = true;
    column.OnGetAllowsGlidePath = [&allowed] { return allowed; };
    Type(column.DCPreRetireROREditor(), "5");
    EXPECT_TRUE(DC(0).UseGlidePath());
    EXPECT_FALSE(column.DCPreRetireRORItem()->Shown());
    EXPECT_TRUE(column.DCGlidePathItem()->Shown());
    QWidget* under = nullptr;
    column.OnPopupMenu = [&under](QMenu*, QWidget* aUnder) { under = aUnder; };
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(column.DCGlidePathBox(), &down);
    EXPECT_EQ(under, column.DCGlidePathBox());
    EXPECT_TRUE(column.DCUsesGlidePathItem()->isChecked());
    column.DCUsesGlidePathItem()->trigger();
    EXPECT_FALSE(column.DCUsesGlidePath());
    EXPECT_FALSE(DC(0).UseGlidePath());
    EXPECT_TRUE(column.DCPreRetireRORItem()->Shown());
    column.SaveData();
    EXPECT_FALSE(Persons[0]->FieldByName("DCUsesGlidePath").AsBoolean());
}

// Pictures of a person column with a DC plan with and without a Roth account,
// at scale 1.0 and 1.5, for a look by eye; skipped unless ZARQ_SCREENSHOT_DIR names a folder.
TEST_F(QGPersonPlanFieldsTest, Screenshots)
{
    const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "ZARQ_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    struct TShot
    {
        const char* Name;
        int Plan;
        int Increase;
        bool Change;
    };
    const TShot shots[] = {{"qg-person-dc-roth", 426, 1, true},
                           {"qg-person-dc-no-roth", 633, 0, false},
                           {"qg-person-db", 156, 0, false},
                           {"qg-person-db-cash", 620, 0, false},
                           {"qg-person-db-closed", 501, 0, false},
                           {"qg-person-no-plan", 212, 0, false}};
    for (const TShot& shot : shots)
        for (double scale : {1.0, 1.5}) {
            Store(0, {{"PensionPlan_ID", shot.Plan}, {"DCEEContribIncMethod_ID", shot.Increase},
                      {"DCPreTaxChangeContrib", shot.Change}, {"LifeExpectMethod", int(lemAge)}, {"LifeExpectAge", 90},
                      {"DBDeferredRetire_ID", 1}, {"DBShowAddFunds", true}, {"DCShowPayouStartMethod", true},
                      {"DCDISTSTARTMETHOD_ID", int(sdsmOwnersAge)}, {"DCDISTSTARTVALUE", 70},
                      {"DOE", shot.Plan == 501 ? QDate(2012, 3, 1) : QDate(2000, 1, 1)}});
            Persons[0]->Close();
            Persons[0]->Open();
            Groups.push_back(std::make_unique<QWidget>());
            Columns.push_back(std::make_unique<TQGPersonDataFields>(Groups.back().get(), *Persons[0], Calcs.Client(), scale));
            Columns.back()->SetPlans({{426, QStringLiteral("401(k) sample plan")}, {633, QStringLiteral("401(a) sample plan")}});
            Columns.back()->LoadData();
            Columns.back()->SetHasSpouse(true);
            Columns.back()->AssignFromEditors();
            Columns.back()->UpdateControls();
            if (TDBAccount* db = shot.Plan == 620 ? Calcs.Client().DBAct() : nullptr) {
                db->CashAct().Accum().ERContrib().Balance = Currency(85000);
                db->CashAct().Invalidate();
            }
            Columns.back()->AfterCalcUpdateControls();
            QWidget& w = *Groups.back();
            w.show();
            // The balance rows' layout requests climb one group a turn: sized once they have.
            for (int turn = 0; turn < 5; ++turn)
                QApplication::processEvents();
            w.adjustSize();
            // A wrapped note is as tall as its width makes it.
            if (w.layout()->hasHeightForWidth())
                w.resize(w.width(), w.layout()->totalHeightForWidth(w.width()));
            QApplication::processEvents();
            EXPECT_TRUE(w.grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, QLatin1String(shot.Name)).arg(scale, 0, 'f', 1)));
            // The menus of the plan, as they open.
            TQGPersonDataFields& c = *Columns.back();
            QMenu* menu = nullptr;
            if (shot.Plan == 426) {
                c.ConfigureContribMenu(dcctToday, dcatPreTax);
                menu = c.ContribMenu();
            } else if (shot.Plan == 156) {
                c.RetirePlanConfigPopup();
                menu = c.RetirePlanConfigMenu();
                c.DOEMenuPopup();
                c.DOEMenu()->adjustSize();
                EXPECT_TRUE(c.DOEMenu()->grab().save(
                    QStringLiteral("%1/%2-doe-menu-%3.png").arg(dir, QLatin1String(shot.Name)).arg(scale, 0, 'f', 1)));
                // The plan history window as "&Plan History..." opens it, with a half-time period.
                const QString file = QStringLiteral("%1/%2-plan-history-%3.png").arg(dir, QLatin1String(shot.Name)).arg(scale, 0, 'f', 1);
                TQGPersonDataFields::PlanHistoryDialogHook() = [&file](QDialog& aDialog) {
                    auto& editor = static_cast<TfrmCalcYears&>(aDialog);
                    editor.show();
                    editor.AppendButton()->click();
                    editor.SetCell(0, 1, EditorDateText(QDate(2010, 12, 31)));
                    editor.SetCell(1, 0, EditorDateText(QDate(2011, 1, 1)));
                    editor.SetCell(1, 2, QStringLiteral("50"));
                    QApplication::processEvents();
                    EXPECT_TRUE(editor.grab().save(file));
                    return int(QDialog::Rejected);
                };
                c.PlanHistoryItem()->trigger();
                TQGPersonDataFields::PlanHistoryDialogHook() = nullptr;
            }
            if (menu) {
                menu->adjustSize();
                EXPECT_TRUE(menu->grab().save(
                    QStringLiteral("%1/%2-menu-%3.png").arg(dir, QLatin1String(shot.Name)).arg(scale, 0, 'f', 1)));
            }
            w.hide();
        }
}

// The plan history window opened from the years-of-service menu, answered by
// the test: the periods typed, OK or Cancel.
class QGPersonPlanHistoryTest : public QGPersonDBFieldsTest
{
protected:
    struct TPeriod
    {
        QDate End;         // invalid: the last period, ending at retirement
        const char* Percent;
    };
    void TearDown() override
    {
        TQGPersonDataFields::PlanHistoryDialogHook() = nullptr;
        QGPersonDBFieldsTest::TearDown();
    }
    // The window's rows become aPeriods, each starting the day after the one before.
    void Answer(std::vector<TPeriod> aPeriods, bool aOK)
    {
        TQGPersonDataFields::PlanHistoryDialogHook() = [this, aPeriods, aOK](QDialog& aDialog) {
            auto& editor = static_cast<TfrmCalcYears&>(aDialog);
            ++Opened;
            ShownDOE = editor.DOE();
            ShownEnd = editor.EndDate();
            editor.show();
            for (std::size_t i = 1; i < aPeriods.size(); ++i)
                editor.AppendButton()->click();
            for (std::size_t i = 0; i < aPeriods.size(); ++i) {
                const int row = static_cast<int>(i);
                if (aPeriods[i].End.isValid()) {
                    editor.SetCell(row, 1, EditorDateText(aPeriods[i].End));
                    editor.SetCell(row + 1, 0, EditorDateText(aPeriods[i].End.addDays(1)));
                }
                editor.SetCell(row, 2, QLatin1String(aPeriods[i].Percent));
            }
            if (!aOK)
                return int(QDialog::Rejected);
            editor.OKButton()->click();
            return editor.result();
        };
    }
    int Opened = 0;
    TDateTime ShownDOE = 0;
    TDateTime ShownEnd = 0;
};

TEST_F(QGPersonPlanHistoryTest, ThePlanHistoryWindowHandsItsPeriodsToThePerson)
{
    // Hired 1 January 2000, retiring at the end of December 2026: 27 years of service at full time.
    struct TCase
    {
        const char* Name;
        std::vector<TPeriod> Periods;
        bool OK;
        int Tiers;
        double YOS;
    };
    const TCase cases[] = {
        // 11 years full time, then 16 at half time: 11 + 8.
        {"full then half", {{QDate(2010, 12, 31), "100"}, {QDate(), "50"}}, true, 2, 19},
        // Cancel leaves the person as it was.
        {"cancelled", {{QDate(2010, 12, 31), "100"}, {QDate(), "50"}}, false, 0, 27},
        // One period at full time is no history at all.
        {"one full-time period", {{QDate(), "100"}}, true, 0, 27},
        {"one half-time period", {{QDate(), "50"}}, true, 1, 13.5},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Calcs.Client().PlanHistory().Clear();
        TQGPersonDataFields& column = Reopen(0);
        Answer(c.Periods, c.OK);
        const int before = Changes;
        column.PlanHistoryItem()->trigger();
        EXPECT_EQ(Opened, 1);
        Opened = 0;
        EXPECT_EQ(ShownDOE, DateTime::EncodeDate(2000, 1, 1));
        EXPECT_EQ(ShownEnd, DateTime::EncodeDate(2026, 12, 31));
        EXPECT_EQ(Calcs.Client().PlanHistory().Count(), c.Tiers);
        EXPECT_EQ(Changes, before + (c.OK ? 1 : 0));
        EXPECT_NEAR(Calcs.Client().YOSThrough(DateTime::EncodeDate(2026, 12, 31)), c.YOS, 0.01);
    }
}

TEST_F(QGPersonPlanHistoryTest, TheServiceEditorsOpenTheHistoryByKeyAndTheMenuByButton)
{
    TQGPersonDataFields& column = Reopen(0);
    Answer({{QDate(), "50"}}, false);
    QWidget* under = nullptr;
    column.OnPopupMenu = [&under](QMenu*, QWidget* aUnder) { under = aUnder; };
    QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
    QApplication::sendEvent(column.DOEEditor(), &ctrlEnter);
    EXPECT_EQ(Opened, 1);
    QKeyEvent ctrlDown(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    QApplication::sendEvent(column.DOEEditor(), &ctrlDown);
    EXPECT_EQ(under, column.DOEEditor());
    // The teacher's plan counts service: its button opens the menu.
    under = nullptr;
    column.DOEButton()->click();
    EXPECT_EQ(under, column.DOEEditor());
    EXPECT_EQ(Opened, 1);
    // A plan that counts no service goes straight to the history.
    Store(0, {{"PensionPlan_ID", 212}});
    TQGPersonDataFields& none = Reopen(0);
    none.OnPopupMenu = [&under](QMenu*, QWidget* aUnder) { under = aUnder; };
    under = nullptr;
    none.DOEButton()->click();
    EXPECT_EQ(under, nullptr);
    EXPECT_EQ(Opened, 2);
}

// The frame reads the persons' periods from the window's data module, whose
// save writes them back with the client.
TEST_F(QGPersonPlanHistoryTest, APlanHistoryIsSavedWithTheClientAndReadBack)
{
    const int client = Persons[0]->FieldByName("PERSON_ID").AsInteger();
    TdmEmploymentHistory store(FreshClientDBTest::DB());
    {
        // A stored single full-time period loads as no history.
        TEmploymentHistory one;
        one.AddTier(DateTime::EncodeDate(2000, 1, 1), DateTime::EncodeDate(2026, 12, 31), 100);
        store.SetPlanHistory(client, one);
    }
    auto open = [&](std::unique_ptr<TdmFedPenAnalysisData>& aData, std::unique_ptr<TframeQGClientData>& aFrame) {
        aFrame.reset();
        aData = std::make_unique<TdmFedPenAnalysisData>(FreshClientDBTest::DB(), false, Calcs);
        aData->LoadClient(Client, TFedPenPerson{client, 0, 0, 156}, TFedPenPerson{});
        aFrame = std::make_unique<TframeQGClientData>(nullptr, Calcs, *aData,
                                                      TQGSpouseRows{[] { return false; }, [] {}});
        aFrame->CreatePersonColumns(*Persons[0], *Persons[1], {{156, QStringLiteral("Teachers")}});
        aFrame->OnDataChanged = [&aFrame](QObject*, bool) { aFrame->AssignFromEditors(); };
        aFrame->LoadData();
    };
    std::unique_ptr<TdmFedPenAnalysisData> data;
    std::unique_ptr<TframeQGClientData> frame;
    open(data, frame);
    EXPECT_EQ(Calcs.Client().PlanHistory().Count(), 0);

    Answer({{QDate(2010, 12, 31), "100"}, {QDate(), "50"}}, true);
    frame->PersonColumn(csClient)->PlanHistoryItem()->trigger();
    ASSERT_EQ(Calcs.Client().PlanHistory().Count(), 2);
    frame->SaveData();
    data->SaveClient();
    TEmploymentHistory stored;
    store.GetPlanHistory(client, stored);
    ASSERT_EQ(stored.Count(), 2);
    EXPECT_EQ(stored.GetTier(1).Percent(), 50);
    EXPECT_EQ(stored.GetTier(1).StartDate(), DateTime::EncodeDate(2011, 1, 1));

    Calcs.Client().PlanHistory().Clear();
    open(data, frame);
    ASSERT_EQ(Calcs.Client().PlanHistory().Count(), 2);
    EXPECT_NEAR(Calcs.Client().YOSThrough(DateTime::EncodeDate(2026, 12, 31)), 19, 0.01);
    frame.reset();
}

TEST_F(QGPersonDBFieldsTest, TheDateOfEmploymentStaysWithinItsRange)
{
    // Employment from age 15 to the earliest of retirement, age 90 and a year from today.
    struct TCase
    {
        TDateTime Today;
        QDate DOB;
        int Month;
        QDate Earliest, Latest;
    };
    const TCase cases[] = {
        // March comes before the June birthday: retirement falls in the year after the 65th birthday's year.
        {DateTime::EncodeDate(2050, 1, 1), QDate(1980, 6, 15), 3, QDate(1995, 6, 15), QDate(2046, 3, 31)},
        {DateTime::EncodeDate(2050, 1, 1), QDate(1980, 6, 15), 9, QDate(1995, 6, 15), QDate(2045, 9, 30)},
        // Today's date plus a year is the nearer bound.
        {DateTime::EncodeDate(2026, 12, 15), QDate(1980, 6, 15), 3, QDate(1995, 6, 15), QDate(2027, 12, 15)},
    };
    for (const TCase& c : cases) {
        Clock::TFixedClock today(c.Today);
        TQGPersonDataFields& column = Reopen(0);
        column.RetireMonthBox()->setCurrentIndex(column.RetireMonthBox()->findData(c.Month));
        emit column.RetireMonthBox()->activated(column.RetireMonthBox()->currentIndex());
        column.DOBEditor()->SetDate(c.DOB);
        emit column.DOBEditor()->DateChanged();
        TDateTime lo = 0;
        TDateTime hi = 0;
        ASSERT_TRUE(column.DOERange(lo, hi));
        EXPECT_EQ(DateTime::ToQDate(lo), c.Earliest);
        EXPECT_EQ(DateTime::ToQDate(hi), c.Latest);
        EXPECT_EQ(column.DOEEditor()->MaxDate(), c.Latest);
        // A date after the latest is set to it, with a message; one before the earliest quietly to the earliest.
        Messages.clear();
        column.DOEEditor()->SetDate(c.Latest.addDays(40));
        column.CheckDOERange();
        EXPECT_EQ(column.DOEEditor()->Date(), c.Latest);
        ASSERT_EQ(Messages.size(), 1);
        EXPECT_TRUE(Messages[0].startsWith("The Client's Date of Employment (")) << Messages[0].toStdString();
        column.DOEEditor()->SetDate(QDate(1990, 1, 1));
        column.CheckDOERange();
        EXPECT_EQ(column.DOEEditor()->Date(), c.Earliest);
        EXPECT_EQ(Messages.size(), 1);
    }
}

TEST_F(QGPersonDBFieldsTest, ThePlansWarningsShowWithTheirText)
{
    // The cash balance plan's own warning, set by its plan script.
    Store(0, {{"PensionPlan_ID", 620}});
    TQGPersonDataFields& cash = Reopen(0);
    EXPECT_FALSE(cash.PlanWarningGroup()->isHidden());
    EXPECT_EQ(cash.PlanWarningNote()->text(), "The lump sum is the account balance at separation.");
    EXPECT_TRUE(cash.DOEPlanWarning()->isHidden());
    // Tier 1 of the county plan closed on 30 June 2010: a later hire is warned.
    struct TCase
    {
        QDate Hired;
        bool Warned;
    };
    for (const TCase& c : {TCase{QDate(2000, 1, 1), false}, TCase{QDate(2012, 3, 1), true}}) {
        Store(0, {{"PensionPlan_ID", 501}, {"DOE", c.Hired}});
        TQGPersonDataFields& closed = Reopen(0);
        EXPECT_TRUE(closed.PlanWarningGroup()->isHidden());
        EXPECT_EQ(!closed.DOEPlanWarning()->isHidden(), c.Warned);
        if (c.Warned) {
            EXPECT_TRUE(closed.DOEPlanWarning()->text().startsWith(
                "Warning: Retirement plan expects a date of employment before "));
        }
    }
    // Counted by years through a date, the hire date is not the plan's concern.
    Store(0, {{"PlanYOSMethod_ID", 1}});
    TQGPersonDataFields& byDate = Reopen(0);
    EXPECT_TRUE(byDate.DOEPlanWarning()->isHidden());
}

TEST_F(QGPersonPlanFieldsTest, CtrlEnterOnThePlanOpensItsEditorOrThePlanSettings)
{
    struct TCase
    {
        int Plan;
        int CustomPlan;
        QString Setup;
    };
    const TCase cases[] = {{426, 0, QStringLiteral("Gap Analysis:Retirement Plans")}, {10000001, 10000001, QString()}};
    for (const TCase& c : cases) {
        TQGPersonDataFields& column = Reopen(0);
        column.SetPlans({{426, QStringLiteral("401(k) sample plan")}, {10000001, QStringLiteral("Employer's own plan")}});
        column.RetirePlanBox()->setCurrentIndex(column.RetirePlanBox()->findData(c.Plan));
        int custom = 0;
        QString setup;
        column.OnEditCustomRetirePlan = [&custom](int aID) { custom = aID; };
        column.OnEditSetup = [&setup](const QString& aName, const QString&) { setup = aName; };
        QKeyEvent ctrlEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ControlModifier);
        QApplication::sendEvent(column.RetirePlanBox(), &ctrlEnter);
        EXPECT_EQ(custom, c.CustomPlan);
        EXPECT_EQ(setup, c.Setup);
    }
}

TEST_F(QGPersonPlanFieldsTest, TheDistributionEditorsFollowThePayoutMethod)
{
    struct TCase
    {
        TRetirePayoutMethod Method;
        bool Spouse;
        const char* Rate;          // caption, or null when hidden
        bool Reduction;
        bool Percent;
        bool Dollars;
        bool Market;
    };
    const TCase cases[] = {
        {rpmAnnuitize, true, "Annuity Rate", true, false, false, false},
        // A single person's annuity has no survivor to reduce for.
        {rpmAnnuitize, false, "Annuity Rate", false, false, false, false},
        {rpmPercentOfAct, true, "Rate of Return", false, true, false, false},
        {rpmDollarFlat, true, "Rate of Return", false, false, true, false},
        {rpmDollarCOLA, false, "Rate of Return", false, false, true, false},
        {rpmAsNeeded, true, "Rate of Return", false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(int(c.Method));
        Store(0, {{"DCPayoutMethod_ID", int(c.Method)}, {"DCPreTaxAnnuityReduceMethod", 1}});
        TQGPersonDataFields& column = Reopen(0);
        ASSERT_EQ(column.PayoutMethodBox()->currentData().toInt(), int(c.Method)) << "the method is offered";
        column.SetHasSpouse(c.Spouse);
        column.UpdateControls();
        EXPECT_FALSE(column.ActPayoutGroup()->isHidden());
        EXPECT_EQ(column.PayoutRORItem()->CaptionText(), c.Rate);
        EXPECT_EQ(column.AnnuityReduceMethodItem()->Shown(), c.Reduction);
        EXPECT_EQ(column.AnnuityReduceValueItem()->Shown(), c.Reduction);
        if (c.Reduction) {
            EXPECT_EQ(column.AnnuityReduceValueItem()->CaptionText(), "Reduction on First Death");
        }
        EXPECT_EQ(column.PayoutPercentItem()->Shown(), c.Percent);
        EXPECT_EQ(column.PayoutAssetAllocItem()->Shown(), c.Market);
        EXPECT_EQ(column.PayoutTimeHorzItem()->Shown(), c.Market);
        // The 401(k) has a Roth account: its own monthly value beside the pre-tax one.
        EXPECT_EQ(column.PreTaxPayoutDollarItem()->Shown(), c.Dollars);
        EXPECT_EQ(column.RothPayoutDollarItem()->Shown(), c.Dollars);
        if (c.Dollars) {
            EXPECT_EQ(column.PreTaxPayoutDollarItem()->CaptionText(), "Pre-Tax Monthly Distribution Value");
        }
    }
    // Without a Roth account one dollar value, under the plain caption.
    Store(0, {{"PensionPlan_ID", 633}, {"DCPayoutMethod_ID", int(rpmDollarFlat)}});
    TQGPersonDataFields& noRoth = Reopen(0);
    EXPECT_TRUE(noRoth.PreTaxPayoutDollarItem()->Shown());
    EXPECT_FALSE(noRoth.RothPayoutDollarItem()->Shown());
    EXPECT_EQ(noRoth.PreTaxPayoutDollarItem()->CaptionText(), "Monthly Distribution Value");
}

TEST_F(QGPersonPlanFieldsTest, ThePayoutReachesBothAccountsAndOnlyEditsAreStored)
{
    Store(0, {{"DCPayoutMethod_ID", int(rpmAnnuitize)}, {"DCPayoutRate", 4.5}, {"DCPreTaxAnnuityReduceMethod", 2},
              {"DCPreTaxAnnuityReduceValue", 50}, {"DCDISTSTARTMETHOD_ID", int(sdsmYearsAfterRetirement)},
              {"DCDISTSTARTVALUE", 5}, {"DCShowPayouStartMethod", true}, {"DCPreTaxAssetAlloc_ID", 7},
              {"DCPreTaxTimeHorizon_ID", 3}});
    TQGPersonDataFields& column = Reopen(0);
    column.SetHasSpouse(true);
    column.UpdateControls();
    EXPECT_TRUE(column.PayoutStartMethodItem()->Shown());
    EXPECT_TRUE(column.PayoutStartValueItem()->Shown());
    EXPECT_FALSE(column.PayoutStartDateItem()->Shown());
    EXPECT_EQ(column.AnnuityReduceValueItem()->CaptionText(), "Reduction on Owner's Death");
    for (TCashValueAccount* act : {static_cast<TCashValueAccount*>(&DC(0).Payout()),
                                   static_cast<TCashValueAccount*>(&DC(0).RothAct())}) {
        EXPECT_EQ(act->PayoutMethod(), rpmAnnuitize);
        EXPECT_EQ(act->PayoutROR(), 4.5);
        EXPECT_EQ(act->AnnuityReduceMethod(), asrmOwnerDemise);
        EXPECT_EQ(act->AnnuityReduceValue(), 50);
        EXPECT_EQ(act->DistStartMethod(), sdsmYearsAfterRetirement);
        EXPECT_EQ(act->DistStartValue(), 5);
        // Ids the one-valued enumerations do not hold count as their value.
        EXPECT_EQ(act->PayoutAssetAlloc(), rpaaNone);
    }
    const QString stored = Persons[0]->FieldByName("DCDISTSTARTVALUE").AsString();
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCPreTaxAssetAlloc_ID").AsInteger(), 7);
    EXPECT_EQ(Persons[0]->FieldByName("DCPreTaxTimeHorizon_ID").AsInteger(), 3);
    EXPECT_EQ(Persons[0]->FieldByName("DCDISTSTARTVALUE").AsString(), stored);

    // A start date: stored as the date, and the accounts start then.
    column.PayoutStartMethodBox()->setCurrentIndex(column.PayoutStartMethodBox()->findData(int(sdsmDate)));
    emit column.PayoutStartMethodBox()->activated(column.PayoutStartMethodBox()->currentIndex());
    EXPECT_TRUE(column.PayoutStartDateItem()->Shown());
    // Shown from today at the earliest.
    EXPECT_EQ(column.PayoutStartDateEditor()->Date(), QDate(2026, 12, 15));
    EXPECT_EQ(column.PayoutStartDateEditor()->MaxDate(), QDate(2076, 12, 31));
    column.PayoutStartDateEditor()->SetDate(QDate(2028, 1, 31));
    emit column.PayoutStartDateEditor()->DateChanged();
    EXPECT_EQ(DC(0).Payout().DistStartValue(), DateTime::EncodeDate(2028, 1, 31));
    EXPECT_EQ(DC(0).RothAct().DistStartMethod(), sdsmDate);
    column.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCDISTSTARTMETHOD_ID").AsInteger(), int(sdsmDate));
    EXPECT_EQ(Persons[0]->FieldByName("DCDISTSTARTVALUE").AsFloat(), DateTime::EncodeDate(2028, 1, 31));
    TQGPersonDataFields& again = Reopen(0);
    EXPECT_EQ(again.PayoutStartDateEditor()->Date(), QDate(2028, 1, 31));

    // Hidden by the plan menu, the start method counts as at retirement and stays stored.
    again.ShowActStartPayoutItem()->trigger();
    EXPECT_FALSE(again.PayoutStartMethodItem()->Shown());
    EXPECT_EQ(DC(0).Payout().DistStartMethod(), sdsmAtRetirement);
    again.SaveData();
    EXPECT_EQ(Persons[0]->FieldByName("DCDISTSTARTMETHOD_ID").AsInteger(), int(sdsmDate));
    EXPECT_FALSE(Persons[0]->FieldByName("DCShowPayouStartMethod").AsBoolean());
}

// The cash balance plan pays its account out as the adviser chooses; its
// distributions group follows the accounts that hold money once calculated.
TEST_F(QGPersonDBFieldsTest, ADBCashAccountPaysOutAndShowsItsProjectedBalances)
{
    Store(0, {{"PensionPlan_ID", 620}, {"DCPayoutMethod_ID", int(rpmPercentOfAct)}, {"DCPayoutPercent", 4},
              {"DCShowPayouStartMethod", true}, {"DCDISTSTARTMETHOD_ID", int(sdsmOwnersAge)},
              {"DCDISTSTARTVALUE", 70}});
    TQGPersonDataFields& column = Reopen(0);
    ASSERT_EQ(Calcs.Client().PensionActType(), pptDB);
    TDBCashAccount& cash = DB(0).CashAct();
    EXPECT_EQ(cash.PayoutMethod(), rpmPercentOfAct);
    EXPECT_EQ(cash.PayoutPercent(), 4);
    EXPECT_EQ(cash.DistStartMethod(), sdsmOwnersAge);
    EXPECT_EQ(cash.DistStartValue(), 70);
    EXPECT_TRUE(cash.UseForRetireIncome());
    // An account without money pays nothing: no distributions.
    column.AfterCalcUpdateControls();
    EXPECT_TRUE(column.ActPayoutGroup()->isHidden());

    cash.Accum().ERContrib().Balance = Currency(10000);
    cash.Invalidate();
    column.AfterCalcUpdateControls();
    ASSERT_FALSE(column.ActPayoutGroup()->isHidden());
    EXPECT_EQ(column.RetireBalancesCaption()->text(), "Projected Balance at Retirement");
    ASSERT_EQ(column.RetireBalances().size(), 1u);
    EXPECT_EQ(column.RetireBalances()[0]->Caption()->text(), "Cash Balance Account");
    EXPECT_EQ(column.RetireBalances()[0]->Value()->text(),
              QStringLiteral("$") + QLocale().toString(std::round(cash.RetireBalance().ToDouble()), 'f', 0));
    EXPECT_TRUE(column.DBUseForRetireIncomeBox()->isVisibleTo(column.ActPayoutGroup()));
    EXPECT_TRUE(column.PayoutStartValueItem()->Shown());

    // A second account with money: two rows.
    TDBCashAccount& second = DB(0).CashActs().Add(2, QStringLiteral("Supplemental Account"));
    // As a plan script makes it: an account of its own that accumulates.
    second.UseDBPlanDef = false;
    second.ActHasAccumFlag = true;
    second.Accum().ERContrib().Balance = Currency(12000);
    second.Invalidate();
    column.AfterCalcUpdateControls();
    EXPECT_EQ(column.RetireBalancesCaption()->text(), "Projected Balances at Retirement");
    ASSERT_EQ(column.RetireBalances().size(), 2u);
    EXPECT_EQ(column.RetireBalances()[1]->Caption()->text(), "Supplemental Account");
    EXPECT_EQ(column.RetireBalances()[1]->Value()->text(), QStringLiteral("$") + QLocale().toString(12000.0, 'f', 0));

    // Not used for income: no payout editors, and the accounts are told so.
    column.DBUseForRetireIncomeBox()->click();
    EXPECT_FALSE(cash.UseForRetireIncome());
    EXPECT_FALSE(column.PayoutMethodItem()->Shown());
    EXPECT_FALSE(column.PayoutStartMethodItem()->Shown());
    column.SaveData();
    EXPECT_FALSE(Persons[0]->FieldByName("DBCashActAsIncome").AsBoolean());

    // The teacher's plan has no cash account: no distributions.
    Store(0, {{"PensionPlan_ID", 156}});
    TQGPersonDataFields& teacher = Reopen(0);
    teacher.AfterCalcUpdateControls();
    EXPECT_TRUE(teacher.ActPayoutGroup()->isHidden());
}

TEST_F(QGPersonPlanFieldsTest, ACustomPlanIsReadAnewWhenTheCustomPlansChange)
{
    TQGPersonDataFields& column = Reopen(0);
    int planChanges = 0;
    column.OnRetirePlanChanged = [&planChanges] { ++planChanges; };
    // A library plan is not the adviser's: nothing happens.
    int before = Changes;
    EXPECT_FALSE(column.ResetCustomPlan());
    EXPECT_EQ(Changes, before);
    EXPECT_EQ(planChanges, 0);
    // The plan in force stands for a custom one: it is read again and the analysis told.
    TPensionAccount* act = Calcs.Client().PlanAccount();
    ASSERT_NE(act, nullptr);
    act->Plan()->PlanID = 10000001;
    ASSERT_TRUE(act->IsCustomPlan());
    before = Changes;
    EXPECT_TRUE(column.ResetCustomPlan());
    EXPECT_EQ(planChanges, 1);
    EXPECT_EQ(Changes, before + 1);
    ASSERT_NE(Calcs.Client().PlanAccount(), nullptr);
    EXPECT_EQ(Calcs.Client().PlanAccount()->Plan()->PlanID, 426);
    // The read plan takes the column's values again.
    EXPECT_EQ(DC(0).ActBalance(), Currency(90000));
}

// The plan's form script runs on the column's person, which it knows as "Person".
TEST_F(QGPersonDBFieldsTest, ThePlansFormScriptRunsOnTheColumnsPerson)
{
    RegisterZARQScriptLibraries();
    QStringList messages;
    TfrmCustomPromptBaseForm::SetMessageHandler([&messages](const QString& aText) { messages << aText; });
    TQGPersonDataFields& column = Reopen(0);
    TDBAccount& db = DB(0);
    ASSERT_TRUE(db.Plan() && db.Plan()->Custom);
    db.Plan()->Custom->GUIScript = {QStringLiteral("begin"),
                                    QStringLiteral("  Person.DBAct.CreditingNote := 'Form script ' + IntToStr(Person.PlanID);"),
                                    QStringLiteral("end.")};
    column.ConfigCustomRetirePlanPrompts();
    ASSERT_NE(column.CustomPrompts(), nullptr);
    ASSERT_TRUE(column.CustomPrompts()->HasScript());
    // After a calculation.
    column.AfterCalcUpdateControls();
    EXPECT_EQ(db.CreditingNote(), QStringLiteral("Form script 156"));
    // While a prompt is being typed in.
    db.SetCreditingNote(QString());
    auto* editor = column.CustomPromptsGroup()->findChild<TZARQNumberEdit*>();
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("3"));
    emit editor->textEdited(editor->text());
    EXPECT_EQ(db.CreditingNote(), QStringLiteral("Form script 156"));
    TfrmCustomPromptBaseForm::SetMessageHandler({});
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// Values the column shows brought into range stay as stored until the adviser edits them.
TEST_F(QGPersonDBFieldsTest, StoredValuesShownInRangeAreKeptByAnUntouchedSave)
{
    struct TCase
    {
        const char* Name;
        int Plan;
        QDate DOE;
        QDate ShownDOE;
        QDate StartDate;     // stored distribution start date
        QDate ShownStart;
    };
    const TCase cases[] = {
        // A start date already past shows as today.
        {"past start date", 620, QDate(2000, 1, 1), QDate(2000, 1, 1), QDate(2020, 1, 31), QDate(2026, 12, 15)},
        // A hire date after the latest allowed (a year from today) shows as the latest.
        {"late hire date", 501, QDate(2030, 5, 1), QDate(2026, 12, 31), QDate(2030, 1, 31), QDate(2030, 1, 31)},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Store(0, {{"PensionPlan_ID", c.Plan}, {"DOE", c.DOE}, {"DCShowPayouStartMethod", true},
                  {"DCDISTSTARTMETHOD_ID", int(sdsmDate)}, {"DCDISTSTARTVALUE", DateTime::FromQDate(c.StartDate)}});
        TFBDataSet& ds = *Persons[0];
        QVariantList before;
        for (int i = 0; i < ds.FieldCount(); ++i)
            before << ds.Field(i).AsVariant();
        Messages.clear();
        TQGPersonDataFields& column = Reopen(0);
        if (c.Plan == 620) {
            DB(0).CashAct().Accum().ERContrib().Balance = Currency(10000);
            DB(0).CashAct().Invalidate();
        }
        column.AfterCalcUpdateControls();
        EXPECT_EQ(column.DOEEditor()->Date(), c.ShownDOE);
        EXPECT_EQ(column.PayoutStartDateItem()->Shown(), c.Plan == 620);
        if (c.ShownDOE != c.DOE) {
            EXPECT_EQ(Messages.size(), 1);
        }
        if (column.PayoutStartDateItem()->Shown()) {
            EXPECT_EQ(column.PayoutStartDateEditor()->Date(), c.ShownStart);
        }
        column.SaveData();
        EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
        for (int i = 0; i < ds.FieldCount(); ++i)
            EXPECT_EQ(ds.Field(i).AsVariant(), before[i]) << ds.Field(i).FieldName().toStdString();
    }
}

// The payout methods the settings offer: a method no longer offered falls back to the adviser's default.
TEST_F(QGPersonDBFieldsTest, APayoutMethodTheSettingsNoLongerOfferFallsBackToTheDefault)
{
    TDefaultSetup& defaults = Config().Get<TDefaultSetup>(QStringLiteral("Default"));
    const TRetirePayoutMethod savedDefault = defaults.GapPayoutMethod();
    const auto restore = qScopeGuard([&] { defaults.SetGapPayoutMethod({}, savedDefault); });
    defaults.SetGapPayoutMethod({}, rpmAsNeeded);
    Store(0, {{"PensionPlan_ID", 426}, {"DCPayoutMethod_ID", int(rpmPercentOfAct)}});
    TQGPersonDataFields& column = Reopen(0);
    EXPECT_FALSE(column.UpdatePayoutMethods());
    EXPECT_EQ(DC(0).Payout().PayoutMethod(), rpmPercentOfAct);
    Config().Get<TPensionConfig>().ActivePayoutMethods = {rpmAnnuitize, rpmAsNeeded};
    EXPECT_TRUE(column.UpdatePayoutMethods());
    EXPECT_EQ(column.PayoutMethodBox()->count(), 2);
    EXPECT_EQ(column.PayoutMethodBox()->currentData().toInt(), int(rpmAsNeeded));
    column.AssignFromEditors();
    EXPECT_EQ(DC(0).Payout().PayoutMethod(), rpmAsNeeded);
    // Offered again, the column keeps what it shows.
    Config().Get<TPensionConfig>().ActivePayoutMethods = TRetirePayoutMethodSet::All();
    EXPECT_FALSE(column.UpdatePayoutMethods());
    EXPECT_EQ(column.PayoutMethodBox()->currentData().toInt(), int(rpmAsNeeded));
}

} // namespace

namespace {

// Birth dates run through today and service dates through the latest
// retirement the column allows, both from the program's clock.
TEST_F(QGPersonPlanFieldsTest, BirthAndServiceDatesAreBoundedFromToday)
{
    for (const QDate today : {QDate(2026, 12, 15), QDate(2031, 3, 1)}) {
        SCOPED_TRACE(today.toString(Qt::ISODate).toStdString());
        Clock::TFixedClock clock(DateTime::FromQDate(today));
        TQGPersonDataFields& column = Reopen(0);
        EXPECT_EQ(column.DOBEditor()->MaxDate(), today);
        EXPECT_EQ(column.DOEEditor()->MaxDate(), QDate(today.year() + 85, 12, 31));
        EXPECT_EQ(column.DBSpousesDOBEditor()->MaxDate(), today);
        // A client born in 2010 can be entered.
        column.DOBEditor()->SetDate(QDate(2010, 5, 1));
        EXPECT_EQ(column.DOBEditor()->Date(), QDate(2010, 5, 1));
    }
}

// A 401(k) whose contributions do not depend on service asks for no date of
// employment; one with an ESOP (participation counts from employment) and a
// teachers' plan do.
TEST_F(QGPersonPlanFieldsTest, TheDateOfEmploymentIsAskedOnlyWhereThePlanNeedsIt)
{
    TQGPersonDataFields& dc = Reopen(0);
    EXPECT_FALSE(dc.DOEVisible());
    EXPECT_FALSE(dc.DOEEditor()->isVisibleTo(Groups.back().get()));
    DC(0).DCPlan()->ESOP.Active = true;
    dc.UpdateControls();
    EXPECT_TRUE(dc.DOEVisible());
    EXPECT_TRUE(dc.DOEEditor()->isVisibleTo(Groups.back().get()));

    Store(0, {{"PensionPlan_ID", 156}});
    EXPECT_TRUE(Reopen(0).DOEVisible());
    Store(0, {{"PensionPlan_ID", 212}});
    EXPECT_FALSE(Reopen(0).DOEVisible());
}

} // namespace

namespace {

// The yearly increase goes with the contribution in force after a change: a
// future maximum has no increase, a maximum that ends at the change does not
// stop one, for the Roth account as for the pre-tax one.
TEST(QGDCContribEditorsTest, TheIncreaseFollowsTheFutureMethodForBothAccounts)
{
    struct
    {
        TDCActType Act;
        bool Change;
        TRetireActDepMethod Today;
        TRetireActDepMethod Future;
        bool Shown;
    } cases[] = {
        {dcatPreTax, true, radmMaximum, radmPercentOfPay, true}, {dcatPreTax, true, radmPercentOfPay, radmMaximum, false},
        {dcatRoth, true, radmMaximum, radmPercentOfPay, true},   {dcatRoth, true, radmPercentOfPay, radmMaximum, false},
        {dcatRoth, false, radmDollar, radmMaximum, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.Act == dcatRoth ? "Roth" : "pre-tax") << " change " << c.Change
                                        << " today " << int(c.Today) << " future " << int(c.Future));
        QWidget parent;
        TQGDCContribEditors editors(&parent, c.Act, QStringLiteral("Client"), [](int v) { return v; }, {});
        editors.ChangeFutureContrib = c.Change;
        editors.ContribMethod = c.Today;
        editors.NewContribMethod = c.Future;
        editors.IncMethod = sadimIncContribValue;
        TQGDCContribRuleInputs in;
        in.ElectiveAllowed = true;
        editors.UpdateRules(in);
        EXPECT_EQ(editors.lgContribIncrease->isVisibleTo(&parent), c.Shown);
    }
}

} // namespace
