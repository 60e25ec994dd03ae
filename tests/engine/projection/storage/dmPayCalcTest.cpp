#include "../../../database/access/ClientDBFixture.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <map>

#include <functional>

namespace {

// The client's person rows as the client data module would hold them.
class TTestPersons : public IPayCalcPersons
{
public:
    TTestPersons(TDBAccess& aDB, int aClientID) : FDB(aDB), FClientID(aClientID) {}
    int ClientID() const override { return FClientID; }
    bool HasSpouse() const override { return PersonID(csSpouse) > 0; }
    void AddSpouse() override
    {
        auto tx = FDB.CreateTransaction(false);
        TFBStatement p(*tx, "insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID) values (:Client, 1)");
        p.ParamByName("Client").SetInteger(FClientID);
        p.Execute();
        tx->Commit();
    }
    // Each read asks the database, as the client data module's does.
    mutable int IDReads = 0;
    int PersonID(TClientSpouse aCS) const override
    {
        ++IDReads;
        if (aCS == csSpouse && BrokenSpouseID)
            return BrokenSpouseID;
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, "select PERSON_ID from PERSONINFO where CLIENT_ID=:c and PERSON_TYPE_ID=:t");
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Open();
        const int id = q.Eof() ? 0 : q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return id;
    }
    TPaycheckFields ReadPaycheckFields(TClientSpouse aCS) const override
    {
        ++Reads;
        auto it = Fields.find(aCS);
        return it == Fields.end() ? TPaycheckFields{} : it->second;
    }
    void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool aWritePayPerYear) override
    {
        TPaycheckFields& f = Fields[aCS];
        const int payPerYear = f.PayPerYear;
        f = aFields;
        if (!aWritePayPerYear)
            f.PayPerYear = payPerYear;
    }

    std::map<int, TPaycheckFields> Fields;
    mutable int Reads = 0;
    // A spouse key no person row has: saving the spouse then fails.
    int BrokenSpouseID = 0;

private:
    TDBAccess& FDB;
    int FClientID;
};

class dmPayCalcTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Payer"));
        Persons = std::make_unique<TTestPersons>(DB(), ClientID);
        Employers = std::make_unique<TdmEmployer>(DB());
        std::vector<TNamedID> states;
        TaxTables().GetTaxTableNames(true, true, states);
        ASSERT_FALSE(states.empty());
        StateID = states.front().ID;
        EmployerID = AddEmployer(QStringLiteral("Lakeside Schools"), 26, StateID);
    }
    std::unique_ptr<TdmPayCalc> Module() { return std::make_unique<TdmPayCalc>(DB(), *Employers, *Persons); }
    int AddEmployer(const QString& aName, int aPayPerYear, int aStateID)
    {
        const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
        q.ParamByName("id").SetInteger(id);
        q.ParamByName("name").SetString(aName);
        q.Execute();
        tx->Commit();
        TEmployer er;
        Employers->LoadEmployer(id, er);
        er.EmployerID = id;
        er.EmployerName = aName;
        er.SetPayPerYear(aPayPerYear);
        er.SetStateTaxTableID(aStateID);
        Employers->SaveEmployer(er);
        return id;
    }
    QVariant PaycheckColumn(TClientSpouse aCS, const QString& aColumn)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from PaycheckInfo where Person_Id=:p").arg(aColumn));
        q.ParamByName("p").SetInteger(Persons->PersonID(aCS));
        q.Open();
        return q.Eof() ? QVariant() : q.Field(0).AsVariant();
    }
    int Rows(const QString& aTable, const QString& aWhere)
    {
        return Count(QStringLiteral("select count(*) from %1 where %2").arg(aTable, aWhere));
    }
    int PaycheckRows(TClientSpouse aCS)
    {
        return Rows(QStringLiteral("PaycheckInfo"), QStringLiteral("Person_Id=%1").arg(Persons->PersonID(aCS)));
    }

    // What a paycheck keeps of a status text: the table's own code.
    static QString FedStatusCode(const QString& aText)
    {
        TPaycheck p;
        p.SetFedStatus(aText);
        return p.FedStatus();
    }

    int ClientID = 0;
    int EmployerID = 0;
    int StateID = 0;
    std::unique_ptr<TTestPersons> Persons;
    std::unique_ptr<TdmEmployer> Employers;
};

} // namespace

TEST_F(dmPayCalcTest, ANewClientGetsTheDefaultRowsOnLoading)
{
    auto dm = Module();
    dm->LoadClient();
    ASSERT_EQ(PaycheckRows(csClient), 1);
    EXPECT_EQ(PaycheckColumn(csClient, "FEDSTATUS").toString(), "Married");
    EXPECT_EQ(PaycheckColumn(csClient, "STSTATUS").toString(), "Married");
    EXPECT_EQ(PaycheckColumn(csClient, "SP_NUMCHECKS").toInt(), 3);
    EXPECT_EQ(PaycheckColumn(csClient, "SP_AFTERCHECK").toInt(), 6);
    for (const char* flag : {"SP_ADDINCOMESUBJECT", "SP_AFTERFICA", "SP_AFTERTAXES", "SP_AFTERLOCALTAXES",
                             "SP_AFTER125", "SP_AFTERTSA", "SP_AFTER457", "SP_AFTERPRETAXRET", "SP_AFTERAFTERTAX",
                             "SP_WITHHOLD125", "SP_WITHHOLDTSA", "SP_WITHHOLDPRETAXRET", "SP_WITHHOLD457"})
        EXPECT_EQ(PaycheckColumn(csClient, flag).toString(), "T") << flag;
    EXPECT_EQ(PaycheckColumn(csClient, "YTD_MANUAL").toString(), "F");

    const TPaycheck& p = dm->Paycheck(csClient, pitCurrent);
    EXPECT_EQ(p.FedStatus(), FedStatusCode(QStringLiteral("Married")));
    EXPECT_EQ(p.SummerPay().NumberOfChecks(), 3);
    EXPECT_EQ(p.SummerPay().AfterCheckNo(), 6);
    EXPECT_GT(p.PaycheckID(), 0);
    // Every variant starts as a copy of the primary paycheck.
    EXPECT_EQ(dm->Paycheck(csClient, pitProposed2).FedStatus(), p.FedStatus());
    EXPECT_TRUE(dm->Paycheck(csClient, pitMaximum).AlwaysMaxTSA());
    EXPECT_FALSE(dm->HasSpousePaycheck());
    EXPECT_EQ(Rows("PaycheckFederalInfo", QStringLiteral("Client_Id=%1").arg(ClientID)), 1);
    EXPECT_EQ(dm->Federal().FedStatusAbbr(), "S");

    // Loading twice does nothing more.
    dm->LoadClient();
    EXPECT_EQ(PaycheckRows(csClient), 1);
}

TEST_F(dmPayCalcTest, EveryInputSavedComesBackAndASecondSaveUpdatesTheSameRows)
{
    QString StateStatus;
    {
        auto dm = Module();
        dm->LoadClient();
        dm->AssignNewEmployerFile(csClient, EmployerID);
        TPaycheck& p = dm->Paycheck(csClient, pitCurrent);
        p.SetIncome(Currency(2450.55));
        p.SetAddIncome(Currency(125.0));
        p.SetFedStatus(QStringLiteral("Single"));
        p.SetFedAllow(2);
        p.SetFedAddTx(Currency(15.25));
        p.SetFedAddDeduct(Currency(300.0));
        p.SetFedUsePre2020W4(true);
        p.SetStateMethod(smUseCustomState);
        p.SetStateTaxTableID(StateID);
        p.SetStateStatus(QStringLiteral("Single"));
        p.SetStateAllow(1);
        p.SetStateAddAllow(3);
        p.SetStateAddTx(Currency(4.5));
        p.SetSec125(Currency(80.0));
        p.Sec125Items().Add(QStringLiteral("Dental"), Currency(30.0));
        p.Sec125Items().Add(QStringLiteral("Vision, family"), Currency(50.0));
        p.SetTSAContribConfig(pccDollar);
        p.SetTSADollar(Currency(200.0));
        p.SetRothTSAContribConfig(pccDollar);
        p.SetRothTSADollar(Currency(50.0));
        p.SetPensionPercent(7.5);
        p.SetAfterTaxValue(Currency(12.0));
        p.SetFICAMethod(fmUseCustomValues);
        p.SetFICARate(6.2);
        p.SetMedicareRate(1.45);
        p.SetDOB(TDateTime(24000));
        p.SetDOE(TDateTime(40000));
        p.ProfitSharingClassTSA = QStringLiteral("A");
        dm->ResetCalcedPaychecks(csClient);
        dm->Paycheck(csClient, pitMaximum).SetMaxTSAIncOption(pqmiccRothOnly);
        TPaycheck& proposed = dm->Paycheck(csClient, pitProposed1);
        proposed.SetIncome(Currency(2600.0));
        proposed.SetFedAllow(4);
        proposed.SetTSADollar(Currency(350.0));
        dm->Paycheck(csClient, pitPartialYear).SetAfterTaxValue(Currency(99.0));
        dm->Federal().SetFedStatusAbbr(QStringLiteral("MFJ"));
        dm->Federal().ScheduleA().SetMortgage(Currency(9100.0));
        dm->Federal().AddIncome().SetDividend(Currency(310.4));
        dm->Federal().ClientAnnual().SetInclude(true);
        dm->Federal().ClientAnnual().SetIncome(Currency(61000.0));
        dm->Federal().SetIncludeSpousePaycheck(true);
        dm->Federal().GetYTDValues(csClient).SetCheckNo(7);
        dm->Federal().GetYTDValues(csClient).SetIncome(Currency(17153.85));
        dm->GetStateCustomPromptData(csClient).WriteString(QStringLiteral("StateCustomPrompts_7"),
                                                           QStringLiteral("Dependents"), QStringLiteral("2"));
        StateStatus = p.StateStatus();
        dm->SaveClient();
        dm->SaveClient();
    }
    EXPECT_EQ(PaycheckRows(csClient), 1);
    EXPECT_EQ(Rows("AltPaycheckInfo",
                   QStringLiteral("Paycheck_Id in (select Paycheck_Id from PaycheckInfo where Person_Id=%1)")
                       .arg(Persons->PersonID(csClient))), 4);
    EXPECT_EQ(Rows("PaycheckFederalInfo", QStringLiteral("Client_Id=%1").arg(ClientID)), 1);
    EXPECT_EQ(Persons->Fields[csClient].PaycheckValue, Currency(2450.55));
    EXPECT_EQ(Persons->Fields[csClient].ProfitSharingClassTSA, "A");

    auto dm = Module();
    dm->LoadClient();
    const TPaycheck& p = dm->Paycheck(csClient, pitCurrent);
    ASSERT_NE(p.Employer(), nullptr);
    EXPECT_EQ(p.Employer()->EmployerID, EmployerID);
    EXPECT_EQ(p.PayPerYear(), 26);
    EXPECT_EQ(p.Income(), Currency(2450.55));
    EXPECT_EQ(p.AddIncome(), Currency(125.0));
    EXPECT_EQ(p.FedStatus(), FedStatusCode(QStringLiteral("Single")));
    EXPECT_EQ(p.FedAllow(), 2);
    EXPECT_EQ(p.FedAddTx(), Currency(15.25));
    EXPECT_EQ(p.FedAddDeduct(), Currency(300.0));
    EXPECT_TRUE(p.FedUsePre2020W4());
    EXPECT_FALSE(StateStatus.isEmpty());
    EXPECT_EQ(p.StateStatus(), StateStatus);
    EXPECT_EQ(p.StateAllow(), 1);
    EXPECT_EQ(p.StateAddAllow(), 3);
    EXPECT_EQ(p.StateAddTx(), Currency(4.5));
    EXPECT_EQ(p.Sec125(), Currency(80.0));
    ASSERT_EQ(p.Sec125Items().Count(), 2);
    EXPECT_EQ(p.Sec125Items().Items(1).Name(), "Vision, family");
    EXPECT_EQ(p.TSADollar(), Currency(200.0));
    EXPECT_EQ(p.RothTSADollar(), Currency(50.0));
    EXPECT_DOUBLE_EQ(p.PensionPercent(), 7.5);
    EXPECT_EQ(p.AfterTaxValue(), Currency(12.0));
    EXPECT_EQ(p.FICAMethod(), fmUseCustomValues);
    EXPECT_DOUBLE_EQ(p.FICARate(), 6.2);
    EXPECT_EQ(p.StateMethod(), smUseCustomState);
    EXPECT_EQ(p.StateTaxTableID(), StateID);
    EXPECT_EQ(p.DOE(), TDateTime(40000));
    EXPECT_EQ(dm->Paycheck(csClient, pitMaximum).MaxTSAIncOption(), pqmiccRothOnly);
    const TPaycheck& proposed = dm->Paycheck(csClient, pitProposed1);
    EXPECT_EQ(proposed.Income(), Currency(2600.0));
    EXPECT_EQ(proposed.FedAllow(), 4);
    EXPECT_EQ(proposed.TSADollar(), Currency(350.0));
    EXPECT_EQ(proposed.Employer(), p.Employer());
    EXPECT_EQ(dm->Paycheck(csClient, pitPartialYear).AfterTaxValue(), Currency(99.0));
    EXPECT_EQ(dm->Paycheck(csClient, pitWholeYear).AfterTaxValue(), Currency(12.0));
    TFed1040Calcs& f = dm->Federal();
    EXPECT_EQ(f.FedStatusAbbr(), "MFJ");
    EXPECT_EQ(f.ScheduleA().Mortgage(), Currency(9100.0));
    EXPECT_EQ(f.AddIncome().Dividend(), Currency(310.4));
    EXPECT_TRUE(f.ClientAnnual().Include());
    EXPECT_EQ(f.ClientAnnual().Income(), Currency(61000.0));
    EXPECT_TRUE(f.IncludeSpousePaycheck());
    EXPECT_EQ(f.GetYTDValues(csClient).CheckNo(), 7);
    EXPECT_EQ(f.GetYTDValues(csClient).Income(), Currency(17153.85));
    EXPECT_EQ(dm->GetStateCustomPromptData(csClient)
                  .ReadString(QStringLiteral("StateCustomPrompts_7"), QStringLiteral("Dependents"), {}),
              "2");
}

TEST_F(dmPayCalcTest, ALoadAndASaveReadEachPersonRowIdOnce)
{
    Persons->AddSpouse();
    auto dm = Module();
    Persons->IDReads = 0;
    dm->LoadClient();
    // Both ids once for the load; whether there is a spouse asks once more.
    EXPECT_LE(Persons->IDReads, 3);
    dm->SetHasSpousePaycheck(true);
    Persons->IDReads = 0;
    dm->SaveClient();
    EXPECT_EQ(Persons->IDReads, 2);
    EXPECT_EQ(PaycheckRows(csSpouse), 1);
}

TEST_F(dmPayCalcTest, TheSpousePaycheckGoesOnlyWhenTheClientIsSaved)
{
    auto dm = Module();
    dm->LoadClient();
    dm->SetHasSpousePaycheck(true);
    ASSERT_TRUE(Persons->HasSpouse());
    ASSERT_EQ(PaycheckRows(csSpouse), 1);
    dm->Paycheck(csSpouse, pitCurrent).SetFedAllow(5);
    dm->SaveClient();
    ASSERT_EQ(PaycheckColumn(csSpouse, "FEDALLOW").toInt(), 5);

    dm->SetHasSpousePaycheck(false);
    EXPECT_EQ(PaycheckRows(csSpouse), 1) << "deleted before the save";
    // On again before saving: the spouse starts from the default row.
    dm->SetHasSpousePaycheck(true);
    EXPECT_EQ(dm->Paycheck(csSpouse, pitCurrent).FedAllow(), 0);
    EXPECT_EQ(PaycheckRows(csSpouse), 1);

    dm->SetHasSpousePaycheck(false);
    dm->SaveClient();
    EXPECT_EQ(PaycheckRows(csSpouse), 0);
    EXPECT_EQ(PaycheckRows(csClient), 1);
    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_FALSE(reloaded->HasSpousePaycheck());
}

TEST_F(dmPayCalcTest, AFailedSaveLeavesEveryRowAsItWas)
{
    auto dm = Module();
    dm->LoadClient();
    dm->SetHasSpousePaycheck(true);
    dm->Paycheck(csClient, pitCurrent).SetFedAllow(3);
    dm->SaveClient();

    dm->Paycheck(csClient, pitCurrent).SetFedAllow(9);
    dm->Federal().SetQuarterlyPayments(Currency(500.0));
    Persons->BrokenSpouseID = 999999;
    EXPECT_ANY_THROW(dm->SaveClient());
    Persons->BrokenSpouseID = 0;
    EXPECT_EQ(PaycheckColumn(csClient, "FEDALLOW").toInt(), 3);
    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_EQ(reloaded->Federal().QuarterlyPayments(), Currency());
}

TEST_F(dmPayCalcTest, AlternativeRowsGoToTheirOwnVariants)
{
    auto dm = Module();
    dm->LoadClient();
    dm->SaveClient();
    const int paycheckID = dm->Paycheck(csClient, pitCurrent).PaycheckID();
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, "update AltPaycheckInfo set FedAllow=:a where Paycheck_Id=:p and Scenario_Id=:s");
    q.ParamByName("p").SetInteger(paycheckID);
    for (auto [scenario, allow] : {std::pair{1, 11}, std::pair{4, 44}}) {
        q.ParamByName("s").SetInteger(scenario);
        q.ParamByName("a").SetInteger(allow);
        q.Execute();
    }
    tx->Commit();

    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_EQ(reloaded->Paycheck(csClient, pitProposed1).FedAllow(), 11);
    EXPECT_EQ(reloaded->Paycheck(csClient, pitPartialYear).FedAllow(), 44);
    EXPECT_EQ(reloaded->Paycheck(csClient, pitProposed2).FedAllow(), 0);
    EXPECT_EQ(reloaded->Paycheck(csClient, pitMaximum).FedAllow(), 0) << "the maximum variant has no row";
}

TEST_F(dmPayCalcTest, AnEmployerThatHidesThe457LineKeepsThePrimaryValuesInEveryVariant)
{
    TEmployer er;
    Employers->LoadEmployer(EmployerID, er);
    er.HiddenFields().SetHide457(true);
    Employers->SaveEmployer(er);
    {
        auto dm = Module();
        dm->LoadClient();
        dm->AssignNewEmployerFile(csClient, EmployerID);
        dm->Paycheck(csClient, pitCurrent).SetFour57Dollar(Currency(40.0));
        dm->ResetCalcedPaychecks(csClient);
        dm->Paycheck(csClient, pitProposed2).SetFour57Dollar(Currency(400.0));
        dm->SaveClient();
    }
    auto dm = Module();
    dm->LoadClient();
    EXPECT_EQ(dm->Paycheck(csClient, pitProposed2).Four57Dollar(), Currency(40.0));
}

TEST_F(dmPayCalcTest, AStateTableNothingKnowsBecomesTheFallbackTable)
{
    {
        auto dm = Module();
        dm->LoadClient();
    }
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, "update PaycheckInfo set Alt_State_Id=123456, Employer_Id=null where Person_Id=:p");
    q.ParamByName("p").SetInteger(Persons->PersonID(csClient));
    q.Execute();
    tx->Commit();
    auto dm = Module();
    dm->LoadClient();
    EXPECT_EQ(dm->Paycheck(csClient, pitCurrent).StateTaxTableID(), TdmPayCalc::FallbackStateTableID);
}

// The person row's pay per year is read only under the override; the paycheck
// writes its own beside its pay, so that the calculators sharing the pay
// read the same year's pay.
TEST_F(dmPayCalcTest, PaysPerYearOfThePersonRowAreReadOnlyUnderTheOverrideAndWrittenWithThePay)
{
    Persons->Fields[csClient].PayPerYear = 12;
    {
        auto dm = Module();
        dm->LoadClient();
        dm->AssignNewEmployerFile(csClient, EmployerID);
        EXPECT_EQ(dm->Paycheck(csClient, pitCurrent).PayPerYear(), 26);
        dm->SaveClient();
    }
    EXPECT_EQ(Persons->Fields[csClient].PayPerYear, 26) << "the periods the pay is per";
    {
        auto dm = Module();
        dm->LoadClient();
        EXPECT_EQ(dm->Paycheck(csClient, pitCurrent).PayPerYear(), 26);
        dm->Paycheck(csClient, pitCurrent).SetOverrideERPayPerYear(true);
        dm->Paycheck(csClient, pitCurrent).SetPayPerYear(24);
        dm->SaveClient();
    }
    EXPECT_EQ(Persons->Fields[csClient].PayPerYear, 24);
    auto dm = Module();
    dm->LoadClient();
    EXPECT_EQ(dm->Paycheck(csClient, pitCurrent).PayPerYear(), 24);
}

// Without the default employer setting a blank choice means no employer: the
// paychecks drop the old file and the stored row keeps none.
TEST_F(dmPayCalcTest, ABlankEmployerChoiceLeavesThePaycheckWithoutAnEmployer)
{
    TEmployerSetup& setup = Config().Get<TEmployerSetup>();
    const bool useDefault = setup.UseDefaultER;
    setup.UseDefaultER = false;
    struct TRestore
    {
        TEmployerSetup& Setup;
        bool Value;
        ~TRestore() { Setup.UseDefaultER = Value; }
    } restore{setup, useDefault};
    {
        auto dm = Module();
        dm->LoadClient();
        dm->AssignNewEmployerFile(csClient, EmployerID);
        ASSERT_NE(dm->Paycheck(csClient, pitCurrent).Employer(), nullptr);
        dm->SaveClient();
    }
    auto dm = Module();
    dm->LoadClient();
    ASSERT_NE(dm->Paycheck(csClient, pitCurrent).Employer(), nullptr);
    dm->AssignNewEmployerFile(csClient, 0);
    for (int it = 0; it < PaycheckIllustrationTypeCount; ++it)
        EXPECT_EQ(dm->Paycheck(csClient, static_cast<TPaycheckIllustrationType>(it)).Employer(), nullptr) << it;
    dm->SaveClient();
    auto again = Module();
    again->LoadClient();
    EXPECT_EQ(again->Paycheck(csClient, pitCurrent).Employer(), nullptr);
}

TEST_F(dmPayCalcTest, StatePromptSectionsKeepOnlyLinesWithANameAndAValue)
{
    {
        auto dm = Module();
        dm->LoadClient();
    }
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, "update PaycheckInfo set Data=:d where Person_Id=:p");
    q.ParamByName("d").SetString(QStringLiteral("[StateCustomPrompts_7]\r\nDependents=2\r\nBlank=\r\n"
                                                "[StateCustomPromptsEmpty_]\r\nNothing=\r\n"
                                                "[Other]\r\nKept=1\r\n"));
    q.ParamByName("p").SetInteger(Persons->PersonID(csClient));
    q.Execute();
    tx->Commit();
    auto dm = Module();
    dm->LoadClient();
    QStringList sections;
    dm->GetStateCustomPromptData(csClient).ReadSections(sections);
    EXPECT_EQ(sections, QStringList{QStringLiteral("StateCustomPrompts_7")});
    EXPECT_EQ(TdmPayCalc::GetStateCustomPromptSectionName(csClient, QStringLiteral("Local"), 7),
              "StateCustomPromptsLocal_7");
    EXPECT_EQ(TdmPayCalc::GetStateCustomPromptSectionName(csClient, {}, 0), "StateCustomPrompts_");
}

TEST_F(dmPayCalcTest, ALoadAndASaveOfStoredRowsReadAndWriteEachRowOnce)
{
    {
        auto dm = Module();
        dm->LoadClient();
        dm->SetHasSpousePaycheck(true);
        dm->SaveClient();
    }
    auto dm = Module();
    const QStringList load = StatementsRunBy([&] { dm->LoadClient(); });
    // Each set of rows once for the module and once as what a save checks.
    EXPECT_EQ(Matching(load, "^select .* from PaycheckInfo\\b"), 4) << load.join('\n').toStdString();
    EXPECT_EQ(Matching(load, "^select .* from AltPaycheckInfo\\b"), 4);
    EXPECT_EQ(Matching(load, "^select .* from PaycheckFederalInfo\\b"), 2);
    EXPECT_EQ(Matching(load, "^(insert|update|delete)"), 0);
    ASSERT_TRUE(dm->HasSpousePaycheck());

    dm->Paycheck(csClient, pitCurrent).SetFedAllow(6);
    dm->Paycheck(csSpouse, pitWholeYear).SetFedAllow(2);
    const QStringList save = StatementsRunBy([&] { dm->SaveClient(); });
    // The module holds every key from the load: no row is looked up again.
    // Each set is locked and checked once, and read back once as written.
    EXPECT_EQ(Matching(save, "^select first 1 "), 0) << save.join('\n').toStdString();
    EXPECT_EQ(Matching(save, "^select .* from (Paycheck|AltPaycheck|PaycheckFederal)Info\\b.* with lock$"), 5);
    EXPECT_EQ(Matching(save, "^select .* from (Paycheck|AltPaycheck|PaycheckFederal)Info\\b"), 10);
    EXPECT_EQ(Matching(save, "^update PaycheckInfo\\b"), 2);
    EXPECT_EQ(Matching(save, "^update AltPaycheckInfo\\b"), 8);
    EXPECT_EQ(Matching(save, "^update PaycheckFederalInfo\\b"), 1);
    EXPECT_EQ(Matching(save, "^(insert|delete)"), 0);

    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_EQ(reloaded->Paycheck(csClient, pitCurrent).FedAllow(), 6);
    EXPECT_EQ(reloaded->Paycheck(csSpouse, pitWholeYear).FedAllow(), 2);
}

TEST_F(dmPayCalcTest, ASaveNeverOverwritesWhatAnotherSessionSavedMeanwhile)
{
    const QString clientRows = QStringLiteral("Person_Id=%1").arg(Persons->PersonID(csClient));
    const QString clientFederal = QStringLiteral("Client_Id=%1").arg(ClientID);
    const struct {
        const char* Case;
        std::function<void(int aPaycheckID)> Meanwhile;   // another session's change
    } cases[] = {
        {"the rows started afresh under new keys", [&](int) {
             Run(QStringLiteral("delete from PaycheckInfo where %1").arg(clientRows));
             Run(QStringLiteral("delete from PaycheckFederalInfo where %1").arg(clientFederal));
             Module()->LoadClient();
         }},
        {"the rows deleted", [&](int) {
             Run(QStringLiteral("delete from PaycheckInfo where %1").arg(clientRows));
             Run(QStringLiteral("delete from PaycheckFederalInfo where %1").arg(clientFederal));
         }},
        {"the primary row changed", [&](int) { Run(QStringLiteral("update PaycheckInfo set FedAllow = 5 where %1").arg(clientRows)); }},
        {"a scenario row changed", [&](int aID) {
             Run(QStringLiteral("update AltPaycheckInfo set FedAllow = 5 where Paycheck_Id = %1 and Scenario_Id = 2").arg(aID));
         }},
        {"the 1040 row changed", [&](int) {
             Run(QStringLiteral("update PaycheckFederalInfo set QuarterlyPayments = 99 where %1").arg(clientFederal));
         }},
    };
    const auto stored = [&] {
        return QStringLiteral("%1 %2 %3")
            .arg(Rows("PaycheckInfo", clientRows))
            .arg(Rows("AltPaycheckInfo", QStringLiteral("Paycheck_Id in (select Paycheck_Id from PaycheckInfo where %1)").arg(clientRows)))
            .arg(Count(QStringLiteral("select coalesce(sum(FedAllow), -1) from PaycheckInfo where %1").arg(clientRows)))
            .toStdString();
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        {
            auto setup = Module();
            setup->LoadClient();
            setup->SaveClient();
        }
        auto dm = Module();
        dm->LoadClient();
        c.Meanwhile(dm->Paycheck(csClient, pitCurrent).PaycheckID());
        const std::string before = stored();

        dm->Paycheck(csClient, pitCurrent).SetFedAllow(7);
        dm->Paycheck(csClient, pitProposed1).SetFedAllow(8);
        dm->Federal().SetQuarterlyPayments(Currency(250.0));
        EXPECT_THROW(dm->SaveClient(), ERecordChanged);
        EXPECT_EQ(stored(), before);
        EXPECT_EQ(dm->Paycheck(csClient, pitCurrent).FedAllow(), 7) << "the edits stay";
        EXPECT_THROW(dm->SaveClient(), ERecordChanged);
        EXPECT_EQ(stored(), before);
    }
    // Read anew, the rows are the module's to write.
    auto dm = Module();
    dm->LoadClient();
    dm->Paycheck(csClient, pitCurrent).SetFedAllow(7);
    dm->Paycheck(csClient, pitProposed1).SetFedAllow(8);
    EXPECT_NO_THROW(dm->SaveClient());
    dm->Paycheck(csClient, pitCurrent).SetFedAllow(9);
    EXPECT_NO_THROW(dm->SaveClient()) << "its own save is no conflict for its next one";
    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_EQ(reloaded->Paycheck(csClient, pitCurrent).FedAllow(), 9);
    EXPECT_EQ(reloaded->Paycheck(csClient, pitProposed1).FedAllow(), 8);
}

TEST_F(dmPayCalcTest, AFailedFirstSaveKeepsNoRowAndTheNextSaveWritesThemAll)
{
    auto dm = Module();
    dm->LoadClient();
    dm->SetHasSpousePaycheck(true);
    dm->Paycheck(csClient, pitCurrent).SetFedAllow(3);
    dm->Paycheck(csClient, pitProposed2).SetFedAllow(4);
    const QString clientAlt = QStringLiteral("Paycheck_Id=%1").arg(dm->Paycheck(csClient, pitCurrent).PaycheckID());
    // The client's alternative rows are inserted, then the spouse's row fails.
    Persons->BrokenSpouseID = 999999;
    EXPECT_ANY_THROW(dm->SaveClient());
    Persons->BrokenSpouseID = 0;
    EXPECT_EQ(Rows("AltPaycheckInfo", clientAlt), 0);
    EXPECT_EQ(PaycheckColumn(csClient, "FEDALLOW").toInt(), 0);

    dm->SaveClient();
    EXPECT_EQ(Rows("AltPaycheckInfo", clientAlt), 4);
    EXPECT_EQ(PaycheckRows(csSpouse), 1);
    auto reloaded = Module();
    reloaded->LoadClient();
    EXPECT_EQ(reloaded->Paycheck(csClient, pitCurrent).FedAllow(), 3);
    EXPECT_EQ(reloaded->Paycheck(csClient, pitProposed2).FedAllow(), 4);
    EXPECT_TRUE(reloaded->HasSpousePaycheck());
}
