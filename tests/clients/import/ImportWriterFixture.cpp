#include "ImportWriterFixture.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/storage/dmEmployer.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {
int NextAgent = 7000;
}

void ImportWriterTest::SetUp()
{
    ClientDBTest::SetUp();
    RegisterSettingsClasses();
    RegisterTaxLibrary();
    // The adviser's defaults that new persons take.
    TDefaultSetup& d = Config().Get<TDefaultSetup>();
    d.RetireAge = 65;
    d.DOB = DateTime::EncodeDate(1965, 1, 1);
    d.PercentOfIncome = 80;
    Agent = ++NextAgent;
    DM = std::make_unique<TdmImportZARQData>(DB(), &S);
    DM->AgentID = Agent;
    DM->SetFederalImport(true);
    S.EmployerID = MakeEmployer();
}

void ImportWriterTest::TearDown()
{
    DM.reset();
    ClientDBTest::TearDown();
}

int ImportWriterTest::MakeEmployer(const std::function<void(TEmployer&)>& aSetUp)
{
    const int id = static_cast<int>(DB().GeneratorValue("GEN_EMPLOYER_ID", 1));
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "insert into EmployerInfo (Employer_Id, Employer_Name) values (:id, :name)");
        q.ParamByName("id").SetInteger(id);
        q.ParamByName("name").SetString(QStringLiteral("Census employer %1").arg(id));
        q.Execute();
        tx->Commit();
    }
    TdmEmployer dm(DB());
    TEmployer er;
    dm.LoadEmployer(id, er);
    er.SetPayPerYear(26);
    er.SetStateTaxTableID(78);
    if (aSetUp)
        aSetUp(er);
    dm.SaveEmployer(er);
    return id;
}

void ImportWriterTest::Import(const QString& aField)
{
    if (!S.ImportedFields().contains(aField, Qt::CaseInsensitive))
        S.ImportedFields() << aField;
}

int ImportWriterTest::AddRow(const TCells& aCells)
{
    TImportRecord& r = DM->ImportData();
    const int row = r.AppendRow();
    for (const auto& [name, value] : aCells) {
        const int f = r.FieldIndex(QString::fromUtf8(name));
        EXPECT_GE(f, 0) << name;
        if (f < 0)
            continue;
        r.SetValue(row, f, value);
        Import(r.Field(f).Name);
    }
    return row;
}

void ImportWriterTest::Write(TSMIImportActionType aIAT, TSMIImportRecordExists aIRE, bool aCaseSensitive)
{
    DM->LoadDataSetToDatabase(aIAT, aIRE, aCaseSensitive);
}

QVariant ImportWriterTest::One(const QString& aSql, const QVariantMap& aParams)
{
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, aSql);
    for (auto it = aParams.begin(); it != aParams.end(); ++it)
        q.ParamByName(it.key()).SetVariant(it.value());
    q.Open();
    const QVariant v = q.Eof() ? QVariant() : q.Field(0).AsVariant();
    q.Close();
    tx->Commit();
    return v;
}

int ImportWriterTest::ClientOf(const QString& aLastName)
{
    return One("select Client_Id from ClientInfo where Agent_Id=:a and Lastname=:l", {{"a", Agent}, {"l", aLastName}})
        .toInt();
}

QVariant ImportWriterTest::Person(const char* aColumn, const QString& aLastName)
{
    return One(QStringLiteral("select p.%1 from PersonInfo p join ClientInfo c on c.Client_Id=p.Client_Id "
                              "where c.Agent_Id=:a and c.Lastname=:l")
                   .arg(QLatin1String(aColumn)),
               {{"a", Agent}, {"l", aLastName}});
}

QVariant ImportWriterTest::Paycheck(const char* aColumn, const QString& aLastName)
{
    return One(QStringLiteral("select y.%1 from PaycheckInfo y join PersonInfo p on p.Person_Id=y.Person_Id "
                              "join ClientInfo c on c.Client_Id=p.Client_Id where c.Agent_Id=:a and c.Lastname=:l")
                   .arg(QLatin1String(aColumn)),
               {{"a", Agent}, {"l", aLastName}});
}

QStringList ImportWriterTest::Notes(int aEntry) const
{
    QStringList l;
    const TImportClientNotes& e = DM->ImportLog().Items(aEntry);
    for (int i = 0; i < e.Notes().Count(); ++i)
        l << e.Notes().Items(i).Note();
    return l;
}
