#include "ImportWriterFixture.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/storage/dmEmployer.h"
#include "model/tax/employer/Employer.h"
#include "platform/firebird/FBStatement.h"
#include "model/tax/tables/TaxTables.h"
#include "platform/firebird/FBTransaction.h"

namespace {

// The person rows of one stored client, read as the client data module reads them.
class TStoredPersons : public IPayCalcPersons
{
public:
    TStoredPersons(TDBAccess& aDB, int aClientID) : FDB(aDB), FClientID(aClientID) {}
    int ClientID() const override { return FClientID; }
    bool HasSpouse() const override { return PersonID(csSpouse) > 0; }
    void AddSpouse() override {}
    int PersonID(TClientSpouse aCS) const override
    {
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, "select Person_Id from PersonInfo where Client_Id=:c and Person_Type_Id=:t");
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Open();
        const int id = q.Eof() ? 0 : q.Field(0).AsInteger();
        tx->Commit();
        return id;
    }
    TPaycheckFields ReadPaycheckFields(TClientSpouse aCS) const override
    {
        TPaycheckFields f;
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, "select PaycheckValue, DOB, PayPerYear from PersonInfo where Client_Id=:c and Person_Type_Id=:t");
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Open();
        if (!q.Eof()) {
            f.PaycheckValue = q.Field(0).AsCurrency();
            f.DOB = q.Field(1).IsNull() ? 0 : q.Field(1).AsDateTime();
            f.PayPerYear = q.Field(2).IsNull() ? 0 : q.Field(2).AsInteger();
        }
        tx->Commit();
        return f;
    }
    void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool) override
    {
        auto tx = FDB.CreateTransaction(false);
        TFBStatement q(*tx, "update PersonInfo set PaycheckValue=:v, DOB=:d, PayPerYear=:p where Client_Id=:c and Person_Type_Id=:t");
        q.ParamByName("v").SetCurrency(aFields.PaycheckValue);
        q.ParamByName("d").SetDateTime(aFields.DOB);
        q.ParamByName("p").SetInteger(aFields.PayPerYear);
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Execute();
        tx->Commit();
    }

private:
    TDBAccess& FDB;
    int FClientID;
};

// What a paycheck withholds and pays, as the paycheck window shows it.
struct TWithheld
{
    QString FedStatus, StateStatus;
    Currency Fed, State, FICA, Medicare, Local, TSA, THP;
    bool operator==(const TWithheld&) const = default;
};

std::ostream& operator<<(std::ostream& aOut, const TWithheld& w)
{
    return aOut << "status " << w.FedStatus.toStdString() << "/" << w.StateStatus.toStdString() << ", fed " << w.Fed.ToDouble() << ", state " << w.State.ToDouble() << ", FICA " << w.FICA.ToDouble()
                << ", Medicare " << w.Medicare.ToDouble() << ", local " << w.Local.ToDouble() << ", TSA " << w.TSA.ToDouble()
                << ", take-home " << w.THP.ToDouble();
}

} // namespace

class ImportedPaycheckTest : public ImportWriterTest
{
protected:
    TWithheld Withheld(int aClientID)
    {
        TdmEmployer employers(DB());
        TStoredPersons persons(DB(), aClientID);
        TdmPayCalc dm(DB(), employers, persons);
        dm.LoadClient();
        TPaycheck& p = dm.Paycheck(csClient, pitCurrent);
        return {p.FedStatus(), p.StateStatus(), p.FedTaxCalc(), p.StateTaxCalc(), p.FICACalc(), p.MedicareCalc(), p.LocalTaxTotal(), p.TSADollarCalc(), p.THP()};
    }
};

// The same employee's paycheck, once imported from a census row and once
// typed into the paycheck window, withholds and pays the same to the cent.
TEST_F(ImportedPaycheckTest, AnImportedPaycheckWithholdsWhatTheSamePaycheckEnteredByHandWithholds)
{
    const struct
    {
        TSMFedW4Option W4;
        const char* FedStatus;
        const char* StateStatus;
        bool MultipleJobs;
    } cases[] = {
        {smf4oAfter2019, "Single", "Single", true},
        {smf4oAfter2019, "Married", "Married", false},
        {smf4oPre2020, "Married", "Single", false},
    };
    // Virginia: a state income tax with single and married statuses.
    constexpr int Virginia = 128;
    // The paycheck window offers a table's statuses by name and keeps the status's code.
    const auto statusCode = [](int aTable, const char* aName) {
        TTaxTable& table = TaxTables().TaxTableByID(aTable);
        const TTaxStatus* status = table.Years()[table.Years().DefaultYearIdx()].Statuses().StatusByName(QString::fromLatin1(aName));
        return status ? status->StatusAbbr() : QString();
    };
    S.EmployerID = MakeEmployer([&](TEmployer& er) {
        er.SetStateTaxTableID(Virginia);
        TEmployerLocalTax& t = er.LocalTaxes().Add();
        t.SetTaxName(QStringLiteral("City Wage Tax"));
        t.SetTaxMethod(ltmDollar);
        t.SetPromptUser(true);
    });
    DM->UpdateLocalTaxFields(S.EmployerID);
    int n = 0;
    for (const auto& c : cases) {
        const QString last = QStringLiteral("Imported%1").arg(n++);
        SCOPED_TRACE(last.toStdString());
        S.FedW4Method = c.W4;
        DM->ImportData().Reset();
        AddRow({{"FirstName", "Ann"}, {"LastName", last}, {"DOB", QDate(1975, 3, 14)}, {"Income", 3010.0}, {"Pay Per Year", 26},
                {"FederalStatus", c.FedStatus}, {"FederalAllow", 2}, {"AddFederalTax", 12.34}, {"FedAddDeduct", 100.0},
                {"FedMultipleJobsSpouseWorks", c.MultipleJobs}, {"StateStatus", c.StateStatus}, {"StateAllow", 1},
                {"AddStateTax", 5.0}, {"Sec125", 80.0}, {"QualifiedPlan_1_Dollar", 150.50}, {"City Wage Tax [Local Tax]", 7.25}});
        Write();
        const int imported = ClientOf(last);
        ASSERT_GT(imported, 0);

        // The same employee typed in by hand.
        const int typed = AddClient(QStringLiteral("Typed%1").arg(n));
        {
            TdmEmployer employers(DB());
            TStoredPersons persons(DB(), typed);
            TdmPayCalc dm(DB(), employers, persons);
            dm.LoadClient();
            dm.AssignNewEmployerFile(csClient, S.EmployerID);
            TPaycheck& p = dm.Paycheck(csClient, pitCurrent);
            p.SetDOB(DateTime::EncodeDate(1975, 3, 14));
            p.SetIncome(Currency(3010.0));
            p.SetFedUsePre2020W4(c.W4 == smf4oPre2020);
            p.SetFedMultipleJobs(c.MultipleJobs && c.W4 != smf4oPre2020);
            p.SetFedStatus(statusCode(88, c.FedStatus));
            p.SetFedAllow(2);
            p.SetFedAddTx(Currency(12.34));
            p.SetFedAddDeduct(Currency(100.0));
            p.SetStateStatus(statusCode(Virginia, c.StateStatus));
            p.SetStateAllow(1);
            p.SetStateAddTx(Currency(5.0));
            p.SetSec125(Currency(80.0));
            p.SetTSAContribConfig(pccDollar);
            p.SetTSADollar(Currency(150.50));
            ASSERT_EQ(p.LocalTaxes().Count(), 1);
            p.LocalTaxes().Items(0).SetValue(7.25);
            dm.SaveClient();
        }
        const TWithheld fromCensus = Withheld(imported);
        const TWithheld byHand = Withheld(typed);
        EXPECT_GT(byHand.Fed, Currency());
        EXPECT_GT(byHand.State, Currency(5.0)) << "more than the additional tax";
        EXPECT_EQ(byHand.FedStatus, statusCode(88, c.FedStatus));
        EXPECT_EQ(byHand.StateStatus, statusCode(Virginia, c.StateStatus));
        EXPECT_EQ(byHand.Local, Currency(7.25));
        EXPECT_EQ(fromCensus, byHand);
    }
}
