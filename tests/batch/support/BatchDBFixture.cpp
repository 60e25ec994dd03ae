#include "BatchDBFixture.h"

#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDate>
#include <QUuid>

void BatchDBTest::SetUp()
{
    const QString path = CopyPristineClientDB(QStringLiteral("batch/%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128)));
    FDB = std::make_unique<TDBAccess>();
    FDB->SetConnectParams(TestDBParams(path));
    FDB->Connect();
    ASSERT_TRUE(FDB->Connected()) << FDB->Error().toStdString();
}

void BatchDBTest::TearDown() { FDB.reset(); }

int BatchDBTest::AddEmployer(const QString& aName, int aRaiseCheckNo, double aRaisePercent)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into EMPLOYERINFO (EMPLOYER_NAME, RAISECHECKNU, RAISEPERCENT, PAYPERYEAR) "
                                       "values (:Name, :CheckNo, :Pct, 26) returning EMPLOYER_ID"));
    q.ParamByName(QStringLiteral("Name")).SetString(aName);
    q.ParamByName(QStringLiteral("CheckNo")).SetInteger(aRaiseCheckNo);
    q.ParamByName(QStringLiteral("Pct")).SetDouble(aRaisePercent);
    q.Execute();
    const int id = q.FieldByName(QStringLiteral("EMPLOYER_ID")).AsInteger();
    tx->Commit();
    return id;
}

namespace {

int InsertPerson(TFBTransaction& aTx, int aClientId, int aType, TDateTime aDOB, int aRetireAge, int aRetireMonth)
{
    TFBStatement p(aTx, QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, DOB, RETIREAGE, RETIREMONTH, "
                                       "PAYCHECKVALUE, PAYPERYEAR) values (:Client, :Type, :DOB, :Age, :Month, 2000, 26) "
                                       "returning PERSON_ID"));
    p.ParamByName(QStringLiteral("Client")).SetInteger(aClientId);
    p.ParamByName(QStringLiteral("Type")).SetInteger(aType);
    p.ParamByName(QStringLiteral("DOB")).SetDateTime(aDOB);
    p.ParamByName(QStringLiteral("Age")).SetInteger(aRetireAge);
    p.ParamByName(QStringLiteral("Month")).SetInteger(aRetireMonth);
    p.Execute();
    return p.FieldByName(QStringLiteral("PERSON_ID")).AsInteger();
}

} // namespace

BatchDBTest::Person BatchDBTest::AddClient(const QString& aFirst, const QString& aLast, TDateTime aDOB, int aRetireAge,
                                           int aRetireMonth, const QString& aState)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement c(*tx, QStringLiteral("insert into CLIENTINFO (FIRSTNAME, LASTNAME, STATE) values (:First, :Last, :State) "
                                       "returning CLIENT_ID"));
    c.ParamByName(QStringLiteral("First")).SetString(aFirst);
    c.ParamByName(QStringLiteral("Last")).SetString(aLast);
    c.ParamByName(QStringLiteral("State")).SetString(aState);
    c.Execute();
    Person p;
    p.ClientId = c.FieldByName(QStringLiteral("CLIENT_ID")).AsInteger();
    p.PersonId = InsertPerson(*tx, p.ClientId, 0, aDOB, aRetireAge, aRetireMonth);
    tx->Commit();
    return p;
}

BatchDBTest::Person BatchDBTest::AddSpouse(int aClientId, TDateTime aDOB, int aRetireAge, int aRetireMonth)
{
    auto tx = FDB->CreateTransaction(false);
    Person p;
    p.ClientId = aClientId;
    p.PersonId = InsertPerson(*tx, aClientId, 1, aDOB, aRetireAge, aRetireMonth);
    tx->Commit();
    return p;
}

int BatchDBTest::AddPaycheck(int aPersonId, int aEmployerId, double aIncome)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into PAYCHECKINFO (PERSON_ID, EMPLOYER_ID, INCOME) values (:Person, :Employer, "
                                       ":Income) returning PAYCHECK_ID"));
    q.ParamByName(QStringLiteral("Person")).SetInteger(aPersonId);
    q.ParamByName(QStringLiteral("Employer")).SetInteger(aEmployerId);
    q.ParamByName(QStringLiteral("Income")).SetDouble(aIncome);
    q.Execute();
    const int id = q.FieldByName(QStringLiteral("PAYCHECK_ID")).AsInteger();
    tx->Commit();
    return id;
}

int BatchDBTest::AddGroup(const QString& aName)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into GROUPINFO (GROUP_NAME) values (:Name) returning GROUP_ID"));
    q.ParamByName(QStringLiteral("Name")).SetString(aName);
    q.Execute();
    const int id = q.FieldByName(QStringLiteral("GROUP_ID")).AsInteger();
    tx->Commit();
    return id;
}

void BatchDBTest::AddToGroup(int aClientId, int aGroupId)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into CLIENTGROUPLIST (CLIENT_ID, GROUP_ID) values (:Client, :Group)"));
    q.ParamByName(QStringLiteral("Client")).SetInteger(aClientId);
    q.ParamByName(QStringLiteral("Group")).SetInteger(aGroupId);
    q.Execute();
    tx->Commit();
}

void BatchDBTest::AddSavings(int aClientId)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into SAVINGSINFO (CLIENT_ID, BALANCE) values (:Client, 1000)"));
    q.ParamByName(QStringLiteral("Client")).SetInteger(aClientId);
    q.Execute();
    tx->Commit();
}

void BatchDBTest::LogReport(int aClientId, TDateTime aWhen, const QString& aType)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("insert into REPORTLOGINFO (CLIENT_ID, REPORT_TIMESTAMP, REPORTTYPE) values "
                                       "(:Client, :At, :Type)"));
    q.ParamByName(QStringLiteral("Client")).SetInteger(aClientId);
    q.ParamByName(QStringLiteral("At")).SetDateTime(aWhen);
    q.ParamByName(QStringLiteral("Type")).SetString(aType);
    q.Execute();
    tx->Commit();
}

void BatchDBTest::Set(const QString& aTable, const QString& aKey, int aId, const QString& aColumn, const QVariant& aValue)
{
    auto tx = FDB->CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("update %1 set %2 = :v where %3 = :id").arg(aTable, aColumn, aKey));
    TFBParam& v = q.ParamByName(QStringLiteral("v"));
    if (aValue.isNull())
        v.SetNull();
    else if (aValue.typeId() == QMetaType::QDate)
        v.SetDateTime(DateTime::FromQDate(aValue.toDate()));
    else if (aValue.typeId() == QMetaType::Double)
        v.SetDouble(aValue.toDouble());
    else if (aValue.typeId() == QMetaType::Int)
        v.SetInteger(aValue.toInt());
    else
        v.SetString(aValue.toString());
    q.ParamByName(QStringLiteral("id")).SetInteger(aId);
    q.Execute();
    tx->Commit();
}
