#pragma once

// A stored client with employer files and paychecks on the embedded test
// database, loaded through the paycheck data module as the calculator
// window does.

#include "../../database/access/ClientDBFixture.h"

#include "engine/projection/storage/dmPayCalc.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PaySetup.h"
#include "ui/framework/Editors.h"

#include <functional>
#include <map>
#include <memory>

class TTestPayPersons : public IPayCalcPersons
{
public:
    TTestPayPersons(TDBAccess& aDB, int aClientID) : FDB(aDB), FClientID(aClientID) {}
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
    int PersonID(TClientSpouse aCS) const override
    {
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
        auto it = Fields.find(aCS);
        return it == Fields.end() ? TPaycheckFields{} : it->second;
    }
    void WritePaycheckFields(TClientSpouse aCS, const TPaycheckFields& aFields, bool) override
    {
        Fields[aCS] = aFields;
    }
    // The projection's columns go to the stored row itself, as the client save would post them.
    bool ReadProjectionFields(TClientSpouse aCS, TProjectionFields& aFields) const override
    {
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, "select DOB, RAISES, PAYPROJCOLA, RETIREAGE, RETIREMONTH, LIFEEXPECTMETHOD, "
                            "LIFEEXPECTAGE, LIFEEXPECTOFFSET, DCBALANCE, PAYPROJACCUMROR, DCUSESGLIDEPATH, "
                            "DCGLIDEPATH_ID, PAYPROJPAYOUTROR, DCROTHBALANCE, PAYPROJ457BALANCE, "
                            "PAYPROJ457ROTHBALANCE, LIFEEXPECTPERCENTILE from PERSONINFO where CLIENT_ID=:c and PERSON_TYPE_ID=:t");
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Open();
        const bool found = !q.Eof();
        if (found) {
            const auto d = [&q](int i) { return q.Field(i).IsNull() ? 0.0 : q.Field(i).AsDouble(); };
            const auto n = [&q](int i) { return q.Field(i).IsNull() ? 0 : q.Field(i).AsInteger(); };
            if (!q.Field(0).IsNull())
                aFields.DOB = q.Field(0).AsDateTime();
            aFields.Raises = d(1);
            aFields.PayProjCOLA = d(2);
            aFields.RetireAge = n(3);
            aFields.RetireMonth = n(4);
            aFields.LifeExpectMethod = n(5);
            aFields.LifeExpectAge = d(6);
            aFields.LifeExpectOffset = d(7);
            aFields.DCBalance = d(8);
            aFields.PayProjAccumROR = d(9);
            aFields.DCUsesGlidePath = !q.Field(10).IsNull() && q.Field(10).AsString() == QLatin1String("T");
            aFields.DCGlidePathID = n(11);
            aFields.PayProjPayoutROR = d(12);
            aFields.DCRothBalance = d(13);
            aFields.PayProj457Balance = d(14);
            aFields.PayProj457RothBalance = d(15);
            aFields.LifeExpectPercentile = d(16);
        }
        q.Close();
        tx->Commit();
        return found;
    }
    void WriteProjectionFields(TClientSpouse aCS, const TProjectionFields& aFields, bool aWriteRoth, bool aWrite457,
                               bool aWrite457Roth) override
    {
        ++ProjectionWrites;
        QString sql = QStringLiteral(
            "update PERSONINFO set RAISES=:Raises, PAYPROJCOLA=:COLA, RETIREAGE=:Age, LIFEEXPECTMETHOD=:Method, "
            "LIFEEXPECTAGE=:LEAge, LIFEEXPECTOFFSET=:LEOffset, DCBALANCE=:Bal, PAYPROJACCUMROR=:AccumROR, "
            "DCUSESGLIDEPATH=:Glide, DCGLIDEPATH_ID=:GlideID, PAYPROJPAYOUTROR=:PayoutROR");
        if (aFields.RetireMonth >= 1 && aFields.RetireMonth <= 12)
            sql += QStringLiteral(", RETIREMONTH=:Month");
        if (aWriteRoth)
            sql += QStringLiteral(", DCROTHBALANCE=:Roth");
        if (aWrite457)
            sql += QStringLiteral(", PAYPROJ457BALANCE=:F457");
        if (aWrite457Roth)
            sql += QStringLiteral(", PAYPROJ457ROTHBALANCE=:F457Roth");
        if (aFields.LifeExpectPercentile > 0)
            sql += QStringLiteral(", LIFEEXPECTPERCENTILE=:Percentile");
        sql += QStringLiteral(" where CLIENT_ID=:c and PERSON_TYPE_ID=:t");
        auto tx = FDB.CreateTransaction(false);
        TFBStatement q(*tx, sql);
        q.ParamByName("Raises").SetDouble(aFields.Raises);
        q.ParamByName("COLA").SetDouble(aFields.PayProjCOLA);
        q.ParamByName("Age").SetInteger(aFields.RetireAge);
        q.ParamByName("Method").SetInteger(aFields.LifeExpectMethod);
        q.ParamByName("LEAge").SetDouble(aFields.LifeExpectAge);
        q.ParamByName("LEOffset").SetDouble(aFields.LifeExpectOffset);
        q.ParamByName("Bal").SetDouble(aFields.DCBalance);
        q.ParamByName("AccumROR").SetDouble(aFields.PayProjAccumROR);
        q.ParamByName("Glide").SetString(aFields.DCUsesGlidePath ? QStringLiteral("T") : QStringLiteral("F"));
        q.ParamByName("GlideID").SetInteger(aFields.DCGlidePathID);
        q.ParamByName("PayoutROR").SetDouble(aFields.PayProjPayoutROR);
        if (aFields.RetireMonth >= 1 && aFields.RetireMonth <= 12)
            q.ParamByName("Month").SetInteger(aFields.RetireMonth);
        if (aWriteRoth)
            q.ParamByName("Roth").SetDouble(aFields.DCRothBalance);
        if (aWrite457)
            q.ParamByName("F457").SetDouble(aFields.PayProj457Balance);
        if (aWrite457Roth)
            q.ParamByName("F457Roth").SetDouble(aFields.PayProj457RothBalance);
        if (aFields.LifeExpectPercentile > 0)
            q.ParamByName("Percentile").SetDouble(aFields.LifeExpectPercentile);
        q.ParamByName("c").SetInteger(FClientID);
        q.ParamByName("t").SetInteger(aCS);
        q.Execute();
        tx->Commit();
    }
    std::map<int, TPaycheckFields> Fields;
    int ProjectionWrites = 0;

private:
    TDBAccess& FDB;
    int FClientID;
};

class PaycheckHostTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Paycheck Host"));
        Persons = std::make_unique<TTestPayPersons>(DB(), ClientID);
        Employers = std::make_unique<TdmEmployer>(DB());
    }
    void TearDown() override
    {
        PayCalc.reset();
        ClientDBTest::TearDown();
    }
    // An employer file in the advanced editor mode; aEdit sets what the test needs before it is stored.
    int AddEmployer(const QString& aName, const std::function<void(TEmployer&)>& aEdit = {})
    {
        const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
        {
            auto tx = DB().CreateTransaction(false);
            TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
            q.ParamByName("id").SetInteger(id);
            q.ParamByName("name").SetString(aName);
            q.Execute();
            tx->Commit();
        }
        TEmployer er;
        Employers->LoadEmployer(id, er);
        er.EmployerID = id;
        er.EmployerName = aName;
        er.SetPayPerYear(26);
        er.EditorMode = eemAdvanced;  // the simple editor hides the rows under test
        if (aEdit)
            aEdit(er);
        Employers->SaveEmployer(er);
        return id;
    }
    TdmPayCalc& LoadPayCalc()
    {
        PayCalc = std::make_unique<TdmPayCalc>(DB(), *Employers, *Persons);
        PayCalc->LoadClient();
        return *PayCalc;
    }
    QList<QPair<int, QString>> EmployerNames() { return Employers->GetEmployerNames(false); }

    int ClientID = 0;
    std::unique_ptr<TTestPayPersons> Persons;
    std::unique_ptr<TdmEmployer> Employers;
    std::unique_ptr<TdmPayCalc> PayCalc;
};

// The comparison's start-up settings are process-wide: a test sets them and
// gets them back as they were; validation messages are swallowed meanwhile.
// A derived fixture frees its frames before it calls TearDown.
class PaycheckSettingsTest : public PaycheckHostTest
{
protected:
    void SetUp() override
    {
        PaycheckHostTest::SetUp();
        Pay = &Config().Get<TPaySetup>();
        SavedCount = Pay->InitialCheckCount;
        SavedInitial = Pay->InitialCalc;
        SetValidationMessageHandler([](QWidget*, const QString&) {});
    }
    void TearDown() override
    {
        Pay->InitialCheckCount = SavedCount;
        Pay->InitialCalc = SavedInitial;
        SetValidationMessageHandler({});
        PaycheckHostTest::TearDown();
    }

    TPaySetup* Pay = nullptr;
    int SavedCount = 1;
    TProposed1Options SavedInitial = pp1MaxContrib;
    int EmployerID = 0;
};
