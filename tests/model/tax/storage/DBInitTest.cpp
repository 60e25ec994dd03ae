#include "../../../database/access/ClientDBFixture.h"

#include "database/access/DBAccess.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/EmployerSetup.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/IniNames.h"
#include "model/tax/storage/DBInit.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

class DBInitTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Inits"));
        PersonID = Count(QStringLiteral("select max(Person_Id) from PersonInfo where Client_Id = %1").arg(ClientID));
        Saved = {ER.UseDefaultER, ER.DefaultEmployer, ER.UseDefaultFICAMedicareRates, ER.DefaultFICARate};
    }
    void TearDown() override
    {
        ER.UseDefaultER = Saved.UseDefaultER;
        ER.DefaultEmployer = Saved.DefaultEmployer;
        ER.UseDefaultFICAMedicareRates = Saved.UseDefaultRates;
        ER.DefaultFICARate = Saved.FICA;
        ClientDBTest::TearDown();
    }
    // A new paycheck row of the client's person through the initializer; answers its key.
    int InsertPaycheck()
    {
        const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_PAYCHECK_ID"), 1));
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("PaycheckInfo"),
                                                   TPaycheckInfoInit::Fields() + QStringLiteral(",Person_Id,Paycheck_Id")));
        TPaycheckInfoInit::Initialize(q);
        q.ParamByName("Person_Id").SetInteger(PersonID);
        q.ParamByName("Paycheck_Id").SetInteger(id);
        q.Execute();
        tx->Commit();
        return id;
    }
    QVariant Value(const QString& aSql)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, aSql);
        q.Open();
        return q.Eof() ? QVariant() : q.Field(0).AsVariant();
    }

    TEmployerSetup& ER = Config().Get<TEmployerSetup>();
    struct
    {
        bool UseDefaultER;
        int DefaultEmployer;
        bool UseDefaultRates;
        double FICA;
    } Saved{};
    int ClientID = 0;
    int PersonID = 0;
};

} // namespace

TEST_F(DBInitTest, NewFederalRowIsSingleWithFlagsOffAndAmountsZero)
{
    const int id = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_PAYCHECKFEDERAL_ID"), 1));
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, TDBAccess::BuildInsert(QStringLiteral("PaycheckFederalInfo"),
                                                   TPaycheckFederalInfoInit::Fields() + QStringLiteral(",Client_Id,PaycheckFederal_Id")));
        TPaycheckFederalInfoInit::Initialize(q);
        q.ParamByName("Client_Id").SetInteger(ClientID);
        q.ParamByName("PaycheckFederal_Id").SetInteger(id);
        q.Execute();
        tx->Commit();
    }
    const QString row = QStringLiteral(" from PaycheckFederalInfo where PaycheckFederal_Id = %1").arg(id);
    EXPECT_EQ(Value(QStringLiteral("select FedStatusAbbr") + row).toString(), QStringLiteral("S"));
    for (const char* flag : {"IncludeSpouseAnnual", "IncludeClientAnnual", "UseYTDValues"})
        EXPECT_EQ(Value(QStringLiteral("select %1").arg(QLatin1String(flag)) + row).toString(), QStringLiteral("F")) << flag;
    for (const char* amount : {"TaxCredit", "Scha_StateTax", "AddInc_Rents", "ClientAnnualStateTaxes"})
        EXPECT_DOUBLE_EQ(Value(QStringLiteral("select %1").arg(QLatin1String(amount)) + row).toDouble(), 0) << amount;
}

TEST_F(DBInitTest, NewPaycheckWithoutDefaultEmployerHasNoEmployerStateOrLocalTaxes)
{
    ER.UseDefaultER = false;
    ER.UseDefaultFICAMedicareRates = false;
    ER.DefaultFICARate = 6.0;
    QString& status = Config().Get<TDefaultSetup>().FedStatus;
    const QString oldStatus = status;
    status = QStringLiteral("Single");
    const int id = InsertPaycheck();
    status = oldStatus;
    const QString row = QStringLiteral(" from PaycheckInfo where Paycheck_Id = %1").arg(id);
    EXPECT_TRUE(Value(QStringLiteral("select Employer_Id") + row).isNull());
    EXPECT_EQ(Value(QStringLiteral("select Alt_State_Id") + row).toInt(), 0);
    EXPECT_EQ(Value(QStringLiteral("select Data") + row).toString(), QString());
    EXPECT_EQ(Value(QStringLiteral("select StStatus") + row).toString(), QStringLiteral("Married"));
    EXPECT_EQ(Value(QStringLiteral("select FedStatus") + row).toString(), QStringLiteral("Single"));
    EXPECT_EQ(Value(QStringLiteral("select Sp_NumChecks") + row).toInt(), 3);
    EXPECT_EQ(Value(QStringLiteral("select Sp_AfterCheck") + row).toInt(), 6);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select Alt_FICARate") + row).toDouble(), 6.0);
    for (const char* flag : {"Sp_AddIncomeSubject", "Sp_Withhold457", "Sp_AfterAfterTax"})
        EXPECT_EQ(Value(QStringLiteral("select %1").arg(QLatin1String(flag)) + row).toString(), QStringLiteral("T")) << flag;
    EXPECT_EQ(Value(QStringLiteral("select YTD_Manual") + row).toString(), QStringLiteral("F"));
}

TEST_F(DBInitTest, NewPaycheckTakesTheDefaultEmployersStateAndPromptedLocalTaxes)
{
    const int erID = static_cast<int>(DB().GeneratorValue(QStringLiteral("GEN_EMPLOYER_ID"), 1));
    Run(QStringLiteral("insert into EmployerInfo (Employer_Id, Employer_Name) values (%1, 'Default file')").arg(erID));
    TEmployer er;
    dmEmployer().LoadEmployer(erID, er);
    er.SetStateTaxTableID(116);
    TEmployerLocalTax& prompted = er.LocalTaxes().Add();
    prompted.SetTaxName(QStringLiteral("School district"));
    prompted.SetTaxMethod(ltmPercentOfGross);
    prompted.SetPromptUser(true);
    prompted.SetValue(1.5);
    TEmployerLocalTax& fixed = er.LocalTaxes().Add();
    fixed.SetTaxName(QStringLiteral("County"));
    fixed.SetValue(0.5);
    dmEmployer().SaveEmployer(er);
    ER.UseDefaultER = true;
    ER.DefaultEmployer = erID;

    const int id = InsertPaycheck();
    const QString row = QStringLiteral(" from PaycheckInfo where Paycheck_Id = %1").arg(id);
    EXPECT_EQ(Value(QStringLiteral("select Employer_Id") + row).toInt(), erID);
    EXPECT_EQ(Value(QStringLiteral("select Alt_State_Id") + row).toInt(), 116);
    const QString data = Value(QStringLiteral("select Data") + row).toString();
    EXPECT_TRUE(data.contains(QStringLiteral("[LocalTax]")));
    EXPECT_TRUE(data.contains(QStringLiteral("School district=1.5")));
    EXPECT_FALSE(data.contains(QStringLiteral("County")));
}

TEST(LocalTaxesDefaultStr, ANameWithIniMarksStaysOneKeyThePaycheckFinds)
{
    TEmployerLocalTaxes taxes;
    TEmployerLocalTax& tax = taxes.Add();
    tax.SetTaxName(QStringLiteral("City [wage]=tax"));
    tax.SetTaxMethod(ltmPercentOfGross);
    tax.SetPromptUser(true);
    tax.SetValue(1.25);
    TMemIniFile ini;
    ini.LoadFromBytes(GetLocalTaxesDefaultStr(taxes).toUtf8());
    QStringList keys;
    ini.ReadSection(QStringLiteral("LocalTax"), keys);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(DecodeIniName(keys.first()), tax.TaxName());
    EXPECT_DOUBLE_EQ(ini.ReadFloat(QStringLiteral("LocalTax"), EncodeIniName(tax.TaxName()), 0), 1.25);
}

TEST_F(DBInitTest, ReceiverWithSomeOfTheColumnsGetsOnlyThose)
{
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("update PaycheckFederalInfo set FedStatusAbbr=:FedStatusAbbr, "
                                       "UseYTDValues=:UseYTDValues where Client_Id=:Client_Id"));
    TPaycheckFederalInfoInit::Initialize(q);
    EXPECT_EQ(q.ParamByName("FedStatusAbbr").Value().AsString(), QStringLiteral("S"));
    EXPECT_EQ(q.ParamByName("UseYTDValues").Value().AsString(), QStringLiteral("F"));
    EXPECT_TRUE(q.ParamByName("Client_Id").IsNull());
}
