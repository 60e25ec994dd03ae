#pragma once

#include "../access/ClientDBFixture.h"

#include "database/master/MasterServices.h"
#include "database/master/dmMaster.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SettingsRegistration.h"
#include "foundation/settings/SystemSetup.h"
#include "foundation/types/Clock.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <memory>

// The master data module over an emptied client table, with one adviser
// logged in, the clock fixed and no outside services installed.
class MasterTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        RegisterSettingsClasses();
        Run("delete from CLIENTINFO");
        Run("delete from EMPLOYERINFO");
        Run("delete from CUSTOMPLANINFO");
        Run("delete from AGENTINFO");
        MasterServices() = TMasterServices();
        Clock::SetFixed(DateTime::EncodeDateTime(2026, 6, 15, 9, 30, 0));
        FConfig = std::make_unique<TConfig>();
        FMaster = std::make_unique<TdmMaster>(DB(), *FConfig);
        ASSERT_TRUE(FMaster->LoginAgent(false, false, QString(), QString()));
    }
    void TearDown() override
    {
        FMaster.reset();
        FConfig.reset();
        MasterServices() = TMasterServices();
        Clock::Reset();
        ClientDBTest::TearDown();
    }

    TdmMaster& M() { return *FMaster; }
    TSystemSetup& System() { return FConfig->Get<TSystemSetup>(); }

    // A module of its own over the same database, as after a restart.
    std::unique_ptr<TdmMaster> Reopened() { return std::make_unique<TdmMaster>(DB(), *FConfig); }

    // Inserts a client row with the given names; answers its key.
    int InsertClient(const QString& aFirst, const QString& aLast, const QString& aSpouse = {},
                     const QString& aSpouseLast = {})
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "insert into CLIENTINFO (FIRSTNAME, LASTNAME, SPOUSENAME, SPOUSE_LASTNAME) values (:F, :L, :S, :SL) returning CLIENT_ID");
        q.ParamByName("F").SetString(aFirst);
        q.ParamByName("L").SetString(aLast);
        q.ParamByName("S").SetString(aSpouse);
        q.ParamByName("SL").SetString(aSpouseLast);
        q.Execute();
        const int id = q.FieldByName("CLIENT_ID").AsInteger();
        tx->Commit();
        return id;
    }
    // Adds an employer and a paycheck of that person; answers the employer's key.
    int AddEmployerWithPaycheck(int aPersonID, const QString& aName, const QString& aAddress)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement e(*tx, "insert into EMPLOYERINFO (EMPLOYER_NAME, ADDRESS, CITY, STATE, ZIPCODE) values (:N, :A, 'Dayton', 'OH', '45402') returning EMPLOYER_ID");
        e.ParamByName("N").SetString(aName);
        e.ParamByName("A").SetString(aAddress);
        e.Execute();
        const int employer = e.FieldByName("EMPLOYER_ID").AsInteger();
        TFBStatement p(*tx, "insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, INCOME) values (:P, :E, 52000)");
        p.ParamByName("P").SetInteger(aPersonID);
        p.ParamByName("E").SetInteger(employer);
        p.Execute();
        tx->Commit();
        return employer;
    }
    QString Text(const QString& aSql)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        q.Open();
        const QString s = q.Eof() ? QStringLiteral("<no row>") : q.Field(0).IsNull() ? QStringLiteral("<null>") : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return s;
    }

    std::unique_ptr<TConfig> FConfig;
    std::unique_ptr<TdmMaster> FMaster;
};
