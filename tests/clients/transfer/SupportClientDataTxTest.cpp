#include "clients/online/OnlineServiceSettings.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "clients/transfer/ShareClientData.h"
#include "clients/transfer/SupportClientDataTx.h"
#include "clients/transfer/SupportLogin.h"
#include "clients/transfer/TransferStream.h"
#include "platform/crypto/EncryptService.h"
#include "../../support/OnlineTestServer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const TTestCertificates& Certificates()
{
    static const TTestCertificates certificates;
    return certificates;
}

// A record of two clients, as the export writes one.
QByteArray TwoClientRecord()
{
    TTransferWriter w;
    w.WriteHeader();
    w.BeginSection(QStringLiteral("ClientInfo"));
    int key = 1;
    for (const char* last : {"Smith", "Jones"}) {
        std::vector<TTableField> fields;
        fields.push_back({QStringLiteral("Client_Id"), false, TransferFormat::ftInt32, key++});
        fields.push_back({QStringLiteral("FirstName"), false, TransferFormat::ftText, QStringLiteral("Ann")});
        fields.push_back({QStringLiteral("LastName"), false, TransferFormat::ftText, QString::fromLatin1(last)});
        w.AddRow(TTransferWriter::BuildRow(QUuid::createUuid().toString(), QStringLiteral("Client_Id"), fields));
    }
    w.EndSection();
    w.Finish();
    return w.Bytes();
}

class SupportClientDataTxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FServer = std::make_unique<TOnlineTestServer>(FService, Certificates());
        ASSERT_TRUE(FServer->IsListening());
        QFile ca(FDir.filePath(QStringLiteral("ca.pem")));
        ca.open(QIODevice::WriteOnly);
        ca.write(FServer->CaPem());
        ca.close();
        TOnlineServiceTarget target;
        target.TargetURL = FServer->TargetURL();
        SetOnlineServiceTarget(target);
        TOnlineServiceSettings settings;
        settings.CACertificateFile = ca.fileName();
        settings.ApplicationID = FService.ApplicationID;
        settings.SupportLoginHashText = FService.LoginHashText;
        SetOnlineServiceSettings(settings);
        TEncryptDefaults defaults;
        defaults.PassPhrase = FService.PassPhrase;
        SetEncryptDefaults(defaults);
        EncryptService().SetPassword(FService.PassPhrase);
    }
    void TearDown() override
    {
        SetOnlineServiceTarget(TOnlineServiceTarget());
        SetOnlineServiceSettings(TOnlineServiceSettings());
        SetEncryptDefaults(TEncryptDefaults());
        EncryptService().SetPassword(QString());
    }

    TOnlineTestService FService;
    std::unique_ptr<TOnlineTestServer> FServer;
    QTemporaryDir FDir;
};

TEST_F(SupportClientDataTxTest, ARefusedLoginLeavesItLoggedOut)
{
    TSupportClientDataTx tx;
    QString header, message;
    tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("wrong"), header, message);
    EXPECT_EQ(header, QStringLiteral("Exception Returned from Server"));
    EXPECT_EQ(message, QStringLiteral("The support login or password is not valid."));
    EXPECT_FALSE(tx.LoggedIn());
    // The password travelled enciphered, as long as it is.
    std::lock_guard<std::mutex> lock(FService.Lock());
    EXPECT_EQ(FService.LastPassword.size(), 5);
    EXPECT_NE(FService.LastPassword, QByteArray("wrong"));
}

TEST_F(SupportClientDataTxTest, NoServerAndNoConfigurationAreReportedNotRaised)
{
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost, 0);
    const quint16 port = closed.serverPort();
    closed.close();
    TOnlineServiceTarget target;
    target.TargetURL = QStringLiteral("https://127.0.0.1:%1/Bin").arg(port);
    SetOnlineServiceTarget(target);
    {
        TSupportClientDataTx tx;
        QString header, message;
        tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("s3cret"), header, message);
        EXPECT_EQ(header, QStringLiteral("Exception Occurred Accessing Server"));
        EXPECT_TRUE(message.endsWith(QStringLiteral(" [EROTransportError]"))) << message.toStdString();
        EXPECT_FALSE(tx.LoggedIn());
        QStringList names;
        tx.GetSupportNames(names, header, message);
        EXPECT_EQ(header, QStringLiteral("Exception Occurred Accessing Server"));
        EXPECT_TRUE(names.isEmpty());
    }
    SetOnlineServiceSettings(TOnlineServiceSettings());
    TSupportClientDataTx tx;
    QString header, message;
    tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("s3cret"), header, message);
    EXPECT_EQ(header, QStringLiteral("Exception Occurred Accessing Server"));
    EXPECT_TRUE(message.contains(QStringLiteral("not configured"))) << message.toStdString();
}

TEST_F(SupportClientDataTxTest, LoginNamesUploadAndLogout)
{
    TSupportClientDataTx tx;
    QString header, message;
    QStringList names;
    tx.GetSupportNames(names, header, message);
    EXPECT_TRUE(header.isEmpty());
    EXPECT_EQ(names, (QStringList{QStringLiteral("Pat Support"), QStringLiteral("Lee Helpdesk")}));

    tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("s3cret"), header, message);
    ASSERT_TRUE(header.isEmpty()) << message.toStdString();
    EXPECT_TRUE(tx.LoggedIn());

    const QByteArray record = TwoClientRecord();
    tx.UploadData(QStringLiteral("Ann Smith"), QStringLiteral("R-17"), QStringLiteral("Lee Helpdesk"), record, header, message);
    EXPECT_TRUE(header.isEmpty());
    EXPECT_TRUE(message.isEmpty());
    tx.UploadData(QStringLiteral("Ann Smith"), QStringLiteral("R-18"), QStringLiteral("Nobody"), record, header, message);
    EXPECT_EQ(header, QStringLiteral("Exception Returned from Server"));
    EXPECT_EQ(message, QStringLiteral("No support person named \"Nobody\"."));
    {
        std::lock_guard<std::mutex> lock(FService.Lock());
        ASSERT_EQ(FService.Uploads.size(), 1u);
        EXPECT_EQ(FService.Uploads[0].Data, record);
        EXPECT_EQ(FService.Uploads[0].CompanyName, QStringLiteral("(None)"));
        EXPECT_EQ(FService.Uploads[0].RefNo, QStringLiteral("R-17"));
    }
    tx.SupportLogout();
    EXPECT_FALSE(tx.LoggedIn());
    EXPECT_FALSE(FService.AnyLoggedIn());
    // Logged out, the service refuses uploads.
    tx.UploadData(QStringLiteral("Ann Smith"), QStringLiteral("R-19"), QStringLiteral("Lee Helpdesk"), record, header, message);
    EXPECT_EQ(header, QStringLiteral("Exception Occurred Accessing Server"));
    EXPECT_TRUE(message.endsWith(QStringLiteral("[ZARQRegLib::ENotLoggedIn]"))) << message.toStdString();
}

TEST_F(SupportClientDataTxTest, APushedRecordIsLoadedOnlyAfterConsent)
{
    TSupportClientDataTx tx;
    tx.PollInterval = 50;
    QStringList questions, warnings;
    bool answer = false;
    tx.AskToLoad = [&](const QString& aCaption, const QString& aText) {
        questions << aCaption + QLatin1Char('|') + aText;
        return answer;
    };
    tx.ShowWarning = [&](const QString&, const QString& aText) { warnings << aText; };
    QList<QByteArray> loaded;
    tx.SetDownload([&](const QByteArray& aData) { loaded << aData; });
    QString header, message;
    tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("s3cret"), header, message);
    ASSERT_TRUE(tx.LoggedIn()) << message.toStdString();

    const QByteArray record = TwoClientRecord();
    FService.Push(QStringLiteral("Support Desk"), QStringLiteral("Pat Support"), 46000, record);
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !questions.isEmpty(); }, 10000));
    EXPECT_TRUE(questions[0].startsWith(QStringLiteral(
        "Client Data Received via Instant Transfer|Client data has been received from Pat Support. Do you wish to load the data?")));
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Support Desk")));
    EXPECT_TRUE(questions[0].contains(QStringLiteral("Ann Smith, Ann Jones")));
    EXPECT_TRUE(loaded.isEmpty());

    answer = true;
    FService.Push(QStringLiteral("Support Desk"), QStringLiteral("Pat Support"), 46000, record);
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !loaded.isEmpty(); }, 10000));
    EXPECT_EQ(loaded[0], record);

    // A record this program cannot read is refused without the question.
    FService.Push(QStringLiteral("Support Desk"), QStringLiteral("Pat Support"), 46000, QByteArray("not a record"));
    ASSERT_TRUE(TLoopbackHttpsServer::WaitFor([&] { return !warnings.isEmpty(); }, 10000));
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(loaded.size(), 1);

    // Without a download procedure a pushed record is dropped unasked.
    tx.SetDownload(nullptr);
    tx.DownloadData(QStringLiteral("Support Desk"), QStringLiteral("Pat"), 46000, record);
    EXPECT_EQ(questions.size(), 2);
    tx.SupportLogout();
}

TEST_F(SupportClientDataTxTest, TheShareWindowOffersSupportOnlyWhenLoggedIn)
{
    TSupportClientDataTx tx;
    {
        TfrmShareClientData window;
        window.SetTxDataTools(&tx);
        window.show();
        EXPECT_FALSE(window.SendToSupportButton()->isVisible());
        EXPECT_FALSE(window.SupportPersonsBox()->isVisible());
    }
    QString header, message;
    tx.SupportLogin(QStringLiteral("adviser"), QStringLiteral("s3cret"), header, message);
    ASSERT_TRUE(tx.LoggedIn());
    TfrmShareClientData window;
    window.SetTxDataTools(&tx);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.SendToSupportButton()->isVisible());
    EXPECT_EQ(window.SupportPersonsBox()->count(), 2);
    window.SupportPersonsBox()->setCurrentIndex(1);
    EXPECT_EQ(window.SupportPerson(), QStringLiteral("Lee Helpdesk"));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        window.grab().save(dir + QStringLiteral("/share-send-to-support.png"));
    window.SendToSupportButton()->click();
    EXPECT_EQ(window.result(), TfrmShareClientData::SendToSupportResult);
    tx.SupportLogout();
}

TEST_F(SupportClientDataTxTest, TheLoginWindowKeepsNoPasswordAndReportsTheServersAnswer)
{
    TSupportClientDataTx tx;
    TfrmSupportLogin login(tx);
    login.show();
    EXPECT_EQ(login.windowTitle(), QStringLiteral("Support Login"));
    // Both the name and the password are needed.
    EXPECT_FALSE(login.LoginButton()->isEnabled());
    login.LoginNameEdit()->setText(QStringLiteral("adviser"));
    EXPECT_FALSE(login.LoginButton()->isEnabled());
    EXPECT_EQ(login.PasswordEdit()->echoMode(), QLineEdit::Password);
    const auto passwordLeft = [&login](const QString& aPassword) {
        for (const QLineEdit* e : login.findChildren<QLineEdit*>())
            if (e->text().contains(aPassword))
                return true;
        for (const QLabel* l : login.findChildren<QLabel*>())
            if (l->text().contains(aPassword))
                return true;
        return false;
    };

    // Refused: the service's answer is shown, nothing of the password stays.
    login.PasswordEdit()->setText(QStringLiteral("wrong"));
    EXPECT_FALSE(login.LoginClicked());
    EXPECT_FALSE(tx.LoggedIn());
    EXPECT_EQ(login.ErrorText(),
              QStringLiteral("Exception Returned from Server\nThe support login or password is not valid."));
    EXPECT_TRUE(login.PasswordEdit()->text().isEmpty());
    EXPECT_FALSE(passwordLeft(QStringLiteral("wrong")));
    EXPECT_NE(login.result(), int(QDialog::Accepted));
    EXPECT_FALSE(login.LoginButton()->isEnabled());

    // Taken: the window closes with OK, logged in, the password wiped.
    login.PasswordEdit()->setText(QStringLiteral("s3cret"));
    EXPECT_TRUE(login.LoginClicked());
    EXPECT_TRUE(tx.LoggedIn());
    EXPECT_EQ(login.result(), int(QDialog::Accepted));
    EXPECT_TRUE(login.ErrorText().isEmpty());
    EXPECT_FALSE(passwordLeft(QStringLiteral("s3cret")));
    {
        std::lock_guard<std::mutex> lock(FService.Lock());
        EXPECT_EQ(FService.LastPassword.size(), 6);
        EXPECT_NE(FService.LastPassword, QByteArray("s3cret"));
    }
    tx.SupportLogout();
}

TEST_F(SupportClientDataTxTest, TheShareWindowLogsInThroughTheLoginWindowAndThenOffersTheSend)
{
    TSupportClientDataTx tx;
    TfrmShareClientData window;
    int asked = 0;
    QString typedPassword = QStringLiteral("wrong");
    window.RunSupportLogin = [&](TSupportClientDataTx& aTransfer) {
        ++asked;
        TfrmSupportLogin login(aTransfer, &window);
        login.LoginNameEdit()->setText(QStringLiteral("adviser"));
        login.PasswordEdit()->setText(typedPassword);
        return login.LoginClicked();
    };
    window.SetTxDataTools(&tx);
    window.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.SupportLoginButton()->isVisible());
    EXPECT_FALSE(window.SendToSupportButton()->isVisible());
    // A refused login leaves the window as it was.
    window.SupportLoginButton()->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(window.SupportLoginButton()->isVisible());
    EXPECT_FALSE(window.SendToSupportButton()->isVisible());
    typedPassword = QStringLiteral("s3cret");
    window.SupportLoginButton()->click();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(tx.LoggedIn());
    EXPECT_FALSE(window.SupportLoginButton()->isVisible());
    EXPECT_TRUE(window.SendToSupportButton()->isVisible());
    EXPECT_EQ(window.SupportPersonsBox()->count(), 2);
    window.SupportPersonsBox()->setCurrentIndex(0);
    EXPECT_EQ(window.SupportPerson(), QStringLiteral("Pat Support"));
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty())
        window.grab().save(dir + QStringLiteral("/share-after-support-login.png"));
    window.SendToSupportButton()->click();
    EXPECT_EQ(window.result(), TfrmShareClientData::SendToSupportResult);
    tx.SupportLogout();
}

} // namespace
