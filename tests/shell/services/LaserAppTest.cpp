#include "../ShellTestEnvironment.h"

#include "foundation/model/ZARQConsts.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "platform/laserapp/LASQData.h"
#include "platform/registry/INIFileConfig.h"
#include "shell/services/LaserApp.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QString LaserAppRecord(const QStringList& aElements)
{
    return "<?xml version=\"1.0\"?>\r\n<CLIENTRECORD>\r\n" + aElements.join("\r\n") + "\r\n</CLIENTRECORD>";
}

} // namespace

TEST(LaserAppConverterTest, ARecordRoundTripsWithItsCitizenshipAndOddCharacters)
{
    TZARQFullClient client;
    client.Client.ClientId = 12;
    client.Client.Lastname = "O'Neil & <Sons>";
    client.Client.Firstname = "Ann";
    client.Client.MaritalStatus = msMarried;
    client.Client.SpouseName = "Bo";
    client.Client.SpouseLastname = "O'Neil";
    client.Person.Citizenship = "Canada";
    client.Person.Dob = QDate(1961, 2, 28);
    client.Person.GenderId = 0;
    client.Spouse = std::make_unique<TLAPerson>();
    client.Spouse->GenderId = 1;
    client.Spouse->Dob = QDate(1959, 12, 1);
    client.Spouse->Citizenship = "USA";

    TTypeConverter conv;
    const QString xml = conv.ConvertToXML(client);
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\"?>\r\n<CLIENTRECORD>\r\n<AssignedRep></AssignedRep>\r\n<CLIENT_ID>12</CLIENT_ID>"));
    EXPECT_TRUE(xml.endsWith("\r\n</CLIENTRECORD>"));
    EXPECT_TRUE(xml.contains("<ClientCitizenShip>Canada</ClientCitizenShip>"));
    EXPECT_TRUE(xml.contains("<ClientLastName>O&apos;Neil &amp; &lt;Sons&gt;</ClientLastName>"));
    EXPECT_TRUE(xml.contains("<ClientMaritalStatus>M</ClientMaritalStatus>"));
    EXPECT_TRUE(xml.contains("<ClientDOB>1961-02-28</ClientDOB>"));

    const auto back = conv.ConvertToObj(xml);
    EXPECT_EQ(back->Client.Lastname, client.Client.Lastname);
    EXPECT_EQ(back->Person.Citizenship, "Canada");
    EXPECT_EQ(back->Person.Dob, QDate(1961, 2, 28));
    EXPECT_EQ(back->Person.GenderId, 0);
    EXPECT_EQ(back->Client.MaritalStatus, msMarried);
    ASSERT_NE(back->Spouse, nullptr);
    EXPECT_EQ(back->Spouse->PersonTypeId, 1);
    EXPECT_EQ(back->Spouse->GenderId, 1);
    EXPECT_EQ(back->Spouse->Citizenship, "USA");
    EXPECT_EQ(back->Spouse->Dob, QDate(1959, 12, 1));
}

TEST(LaserAppConverterTest, UnknownValuesStayUnknown)
{
    struct Case
    {
        QString Sex;
        QString Marital;
        int GenderId;
        int MaritalStatus;
    };
    const Case cases[] = {{"Male", "S", 1, msSingle},
                          {"Female", "M", 0, msMarried},
                          {"", "", TLAClient::Unknown, TLAClient::Unknown},
                          {"X", "D", TLAClient::Unknown, TLAClient::Unknown}};
    TTypeConverter conv;
    for (const Case& c : cases) {
        const auto r = conv.ConvertToObj(LaserAppRecord({"<ClientLastName>Lee</ClientLastName>", "<ClientSex>" + c.Sex + "</ClientSex>",
                                                         "<ClientMaritalStatus>" + c.Marital + "</ClientMaritalStatus>",
                                                         "<SpouseFirstName>Bo</SpouseFirstName>"}));
        EXPECT_EQ(r->Person.GenderId, c.GenderId) << c.Sex.toStdString();
        EXPECT_EQ(r->Client.MaritalStatus, c.MaritalStatus) << c.Marital.toStdString();
        EXPECT_EQ(r->Spouse, nullptr);  // a spouse needs both names
    }
    // Written back, an unknown value is written empty, not as a guess.
    const QString xml = conv.ConvertToXML(*conv.ConvertToObj(LaserAppRecord({"<ClientLastName>Lee</ClientLastName>"})));
    EXPECT_TRUE(xml.contains("<ClientSex></ClientSex>"));
    EXPECT_TRUE(xml.contains("<ClientMaritalStatus></ClientMaritalStatus>"));
    EXPECT_THROW(conv.ConvertToObj(LaserAppRecord({"<ClientDOB>02/28/1961</ClientDOB>"})), ELaserAppError);
    EXPECT_THROW(conv.ConvertToObj("<OTHER/>"), ELaserAppError);
}

TEST(LaserAppWindowTest, ExchangesClientsBothWays)
{
    QTemporaryDir exchange;
    TLASQForm2::SetExchangeFolder(exchange.path());
    const QString clients = TLASQData::ClientsFolder();
    ASSERT_TRUE(QDir().mkpath(clients));
    auto put = [&](const char* aName, const QStringList& aElements) {
        QFile f(QDir(clients).filePath(aName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(LaserAppRecord(aElements).toUtf8());
    };
    put("a.xml", {"<ClientLastName>Lee</ClientLastName>", "<ClientFirstName>Ann</ClientFirstName>", "<ClientDOB>1960-05-01</ClientDOB>",
                  "<ClientCitizenship>Canada</ClientCitizenship>", "<SpouseFirstName>Bo</SpouseFirstName>",
                  "<SpouseLastName>Lee</SpouseLastName>", "<SpouseSex>Male</SpouseSex>"});
    put("b.xml", {"<ClientLastName>Bad</ClientLastName>", "<ClientFirstName>Date</ClientFirstName>", "<ClientDOB>1960/05/01</ClientDOB>"});
    put("c.xml", {"<ClientLastName>NoFirstName</ClientLastName>"});
    put("d.xml", {"<ClientLastName>SMITH</ClientLastName>", "<ClientFirstName>jo</ClientFirstName>"});

    ShellUseClientDB(ShellCopyClientDB("laserapp/ZARQClientData.FDB"));
    TDBAccess db;
    db.SetConnectParams([] {
        TFBConnectParams p = ClientDB::DefaultParams();
        p.Database = INIFileConfig().ConnSettings().DBLocal().ClientDB();
        return p;
    }());
    db.Connect();
    ASSERT_TRUE(db.Connected()) << db.Error().toStdString();
    {
        auto tx = db.CreateTransaction(false);
        TFBStatement add(*tx, "insert into ClientInfo (Client_Id, Lastname, Firstname, Encrypted) values (gen_id(GEN_CLIENT_ID, 1), 'Smith', 'Jo', 'F')");
        add.Execute();
        tx->Commit();
    }

    {
        TfrmLaserApp window;
        QStringList shown;
        window.ShowMessage = [&](const QString& aText) { shown << aText; };
        const int zarqRows = window.ZARQClients().rowCount();
        window.LoadLaserAppClients();
        ASSERT_EQ(window.LaserAppClients()->rowCount(), 2);  // no first name: not listed
        EXPECT_EQ(window.LaserAppClients()->item(0, 1)->text(), "Lee");
        ASSERT_EQ(shown.size(), 1);  // the bad date is named, the load goes on
        EXPECT_TRUE(shown[0].contains("1960/05/01"));
        EXPECT_FALSE(window.AddToZARQButton()->isEnabled());

        window.ToggleLaserAppClient(0);
        window.ToggleLaserAppClient(1);
        EXPECT_EQ(window.AddToZARQButton()->text(), "Add selected clients (2) to ZARQ");
        ASSERT_TRUE(window.SkipMatchingCheck()->isChecked());
        window.btnAddToZARQClick();
        EXPECT_EQ(shown.last(), "Added 1 client(s) to the ZARQ database");  // SMITH, jo matched Smith, Jo
        EXPECT_EQ(window.AddToZARQButton()->text(), "Select clients to add to ZARQ");
        ASSERT_EQ(window.ZARQClients().rowCount(), zarqRows + 1);
        const TLAClient& added = window.ZARQClients().GetClient(zarqRows);
        EXPECT_EQ(added.Lastname, "Lee");
        {
            auto tx = db.CreateTransaction(true);
            TFBStatement q(*tx, "select Person_Type_Id, Citizenship, Gender_Id from PersonInfo where Client_Id=:id order by Person_Type_Id");
            q.ParamByName("id").SetInteger(added.ClientId);
            q.Open();
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.Field(1).AsString(), "Canada");
            q.Next();
            ASSERT_FALSE(q.Eof());
            EXPECT_EQ(q.Field(0).AsInteger(), 1);
            EXPECT_EQ(q.Field(2).AsInteger(), 1);
            q.Close();
            tx->Commit();
        }

        // Back to the forms program: a new record first, an update the second time.
        for (int pass = 0; pass < 2; ++pass) {
            window.ToggleZARQClient(zarqRows);
            EXPECT_EQ(window.AddToLaserAppButton()->text(), "Add selected clients (1) to Laser App");
            window.btnAddToLaserAppClick();
            EXPECT_FALSE(window.ZARQClients().GetChecked(zarqRows));
        }
        EXPECT_EQ(shown[shown.size() - 2], "Added 1 client(s) to Laser App");
        EXPECT_EQ(shown.last(), "Added 0 client(s) to Laser App; updated 1 client(s) Laser App already had");
        EXPECT_EQ(window.LaserAppClients()->rowCount(), 3);
        QFile sent(QDir(clients).filePath(QString("ZARQ%1.xml").arg(added.ClientId)));
        ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(sent.readAll());
        EXPECT_TRUE(text.contains("<ClientCitizenShip>Canada</ClientCitizenShip>"));
        EXPECT_TRUE(text.contains("<SpouseSex>Male</SpouseSex>"));
    }
    db.Disconnect();
    TLASQForm2::SetExchangeFolder(QString());
}
