#include "MasterFixture.h"

#include "foundation/model/EmployerAddressInfo.h"
#include "foundation/types/DateTime.h"
#include "platform/laserapp/LASQForm2.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>

namespace {

class LaserAppExportTest : public MasterTest
{
protected:
    void SetUp() override
    {
        MasterTest::SetUp();
        ASSERT_TRUE(FDir.isValid());
        FExchange = FDir.filePath("exchange");
        ASSERT_TRUE(QDir().mkpath(FExchange));
        TLASQForm2::SetExchangeFolder(FExchange);
        M().OnShowBox = [this](TMasterBoxKind, const QString& aText, const QString&) {
            FMessages << aText;
            return false;
        };
    }
    void TearDown() override
    {
        TLASQForm2::SetExchangeFolder(QString());
        MasterTest::TearDown();
    }
    // The fields of the last export by name.
    QHash<QString, QString> Sent() const
    {
        QHash<QString, QString> fields;
        for (const auto& [name, value] : FMaster->LaserAppForm()->Fields())
            fields.insert(name, value);
        return fields;
    }
    int LoadCouple()
    {
        const int id = InsertClient("John", "Doe", "Jane", "Smith");
        Run(QStringLiteral("update CLIENTINFO set SSN='123456789', SPOUSE_SSN='987-65-4321', MARITAL_STATUS=1, "
                           "ADDRESS='1 Main St' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Apt 4' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Rear', "
                           "CITY='Dayton', STATE='OH', ZIP='45402', CLIENT_NUMBER='C-7', REPRESENTATIVE='Rep' where CLIENT_ID=%1")
                .arg(id));
        Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, GENDER_ID, DOB, MIDDLE_INITIAL, EMAIL, CELLPHONE) "
                           "values (%1, 0, 1, '1961-04-02', 'Q', 'john@example.com', '555-0100')")
                .arg(id));
        Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, GENDER_ID, DOB, WORKPHONE) values (%1, 1, 0, '1963-09-30', '555-0199')").arg(id));
        M().LoadFile(id);
        return id;
    }

    QTemporaryDir FDir;
    QString FExchange;
    QStringList FMessages;
};

TEST_F(LaserAppExportTest, SendsTheOpenClientAndSpouseInOrderWithRealNumbers)
{
    LoadCouple();
    AddEmployerWithPaycheck(M().GetPersonID(csClient), "Acme Tools", "100 Industrial Way\nBuilding C\nDock 2");
    M().CopyClientToLaserApps();
    ASSERT_TRUE(FMessages.isEmpty()) << FMessages.join('|').toStdString();
    ASSERT_NE(M().LaserAppForm(), nullptr);
    const auto& fields = M().LaserAppForm()->Fields();
    ASSERT_EQ(fields.size(), 49);
    EXPECT_EQ(fields.first().first, "DataPersistence");
    EXPECT_EQ(fields.at(1).first, "client_id");
    EXPECT_EQ(fields.last().first, "SpouseSalutation");
    EXPECT_EQ(M().LaserAppForm()->HostName, "The Zarq Planning Suite");

    const auto sent = Sent();
    const struct
    {
        const char* Name;
        QString Value;
    } expected[] = {
        {"DataPersistence", "1"},
        {"client_id", QString::number(M().ClientID())},
        {"AssignedRep", "Rep"},
        {"ClientSex", "M"},
        {"MarStat", "S"},
        {"ClientFirstName", "John"},
        {"ClientMi", "Q"},
        {"ClientSSN", "123456789"},
        {"SpouseSSN", "987-65-4321"},
        {"ClientDOB", QLocale().toString(QDate(1961, 4, 2), QLocale::ShortFormat)},
        {"SpouseDOB", QLocale().toString(QDate(1963, 9, 30), QLocale::ShortFormat)},
        {"ClientAddress", "1 Main St"},
        {"ClientApt", "Apt 4"},
        {"ClientNumber", "C-7"},
        {"ClientEmail", "john@example.com"},
        {"ClientCellPhone", "555-0100"},
        {"ClientEmployerName", "Acme Tools"},
        {"ClientEmployerAddress", "100 Industrial Way"},
        {"ClientEmployerSuite", "Building C"},
        {"ClientEmployerCity", "Dayton"},
        {"ClientEmployerZip", "45402"},
        {"SpouseFirstName", "Jane"},
        {"SpouseLastName", "Smith"},
        {"SpouseSex", "F"},
        {"SpouseEmployerPhone", "555-0199"},
        {"SpouseEmployerName", ""},
        {"SpouseEmployerAddress", ""},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.Name);
        ASSERT_TRUE(sent.contains(e.Name));
        EXPECT_EQ(sent.value(e.Name), e.Value);
    }
    // The record went to the exchange folder.
    EXPECT_TRUE(QFileInfo::exists(M().LaserAppForm()->RecordFileName()));
    EXPECT_EQ(QDir(FExchange).entryList(QDir::Files).size(), 1);
}

TEST_F(LaserAppExportTest, AClientWithoutSpouseOrCodesSendsDefaults)
{
    const int id = InsertClient("Ann", "Able");
    Run(QStringLiteral("update CLIENTINFO set MARITAL_STATUS=7 where CLIENT_ID=%1").arg(id));
    Run(QStringLiteral("insert into PERSONINFO (CLIENT_ID, PERSON_TYPE_ID, GENDER_ID) values (%1, 0, 5)").arg(id));
    M().LoadFile(id);
    M().CopyClientToLaserApps();
    const auto sent = Sent();
    EXPECT_EQ(sent.value("ClientSex"), "F");
    EXPECT_EQ(sent.value("MarStat"), "M");
    EXPECT_EQ(sent.value("SpouseSex"), "F");
    EXPECT_EQ(sent.value("SpouseDOB"), "");
    EXPECT_EQ(sent.value("ClientApt"), "");
    EXPECT_EQ(sent.value("ClientEmployerName"), "");
}

TEST_F(LaserAppExportTest, TheFormObjectIsReusedAndMadeAnewAfterAFailedStart)
{
    // A form object whose data initialisation fails once.
    struct TFailingForm : TLASQForm2
    {
        explicit TFailingForm(bool& aFail) : FFail(aFail) {}
        void InitializeData() override
        {
            if (FFail) {
                FFail = false;
                throw ELaserAppError("no forms today");
            }
            TLASQForm2::InitializeData();
        }
        bool& FFail;
    };
    bool fail = true;
    int created = 0;
    M().OnCreateLaserAppForm = [&] {
        ++created;
        return std::make_unique<TFailingForm>(fail);
    };
    LoadCouple();
    M().CopyClientToLaserApps();
    EXPECT_EQ(FMessages, QStringList({"Exception occurred initializing data: no forms today"}));
    EXPECT_EQ(M().LaserAppForm(), nullptr);
    EXPECT_TRUE(QDir(FExchange).entryList(QDir::Files).isEmpty());

    M().CopyClientToLaserApps();
    TLASQForm2* first = M().LaserAppForm();
    ASSERT_NE(first, nullptr);
    M().CopyClientToLaserApps();
    EXPECT_EQ(M().LaserAppForm(), first);
    EXPECT_EQ(created, 2);
    EXPECT_EQ(FMessages.size(), 1);
    EXPECT_EQ(QDir(FExchange).entryList(QDir::Files).size(), 2);
}

TEST_F(LaserAppExportTest, FailuresOfTheExchangeAreReported)
{
    LoadCouple();
    TLASQForm2::SetExchangeFolder(QString());
    EXPECT_THROW(M().CopyClientToLaserApps(), ELaserAppError); // no folder: the connect fails

    struct TBrokenForm : TLASQForm2
    {
        void Execute() override { throw ELaserAppError("disk full"); }
    };
    TLASQForm2::SetExchangeFolder(FExchange);
    // The form object made for the failed connect stays; a new module makes its own.
    FMaster = Reopened();
    M().OnCreateLaserAppForm = [] { return std::make_unique<TBrokenForm>(); };
    M().OnShowBox = [this](TMasterBoxKind, const QString& aText, const QString&) {
        FMessages << aText;
        return false;
    };
    M().LoadFile(0);
    M().CopyClientToLaserApps();
    EXPECT_EQ(FMessages, QStringList({"There was an error executing Laser App connection: disk full"}));
}

TEST(EmployerAddressInfoTest, AddressLinesAreTheFirstTwoLines)
{
    TEmployerAddressInfo info;
    info.Address = "1 Main\r\nSuite 2\r\nBack";
    EXPECT_EQ(info.AddressLine1(), "1 Main");
    EXPECT_EQ(info.AddressLine2(), "Suite 2");
    info.Address = "Only";
    EXPECT_EQ(info.AddressLine2(), "");
    info.Clear();
    EXPECT_EQ(info.AddressLine1(), "");
}

} // namespace
