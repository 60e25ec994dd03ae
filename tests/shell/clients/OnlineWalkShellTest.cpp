// The walk an adviser takes with client records and the online services:
// the loaded client saved to a password-protected record file, the program
// started on a second database, the record loaded there through the load
// window and opened, and the 72(t) window's current rate fetched from the
// rate service (a test server on 127.0.0.1 with its own authority).

#include "../ShellCalculatorSteps.h"
#include "../ShellTestEnvironment.h"
#include "../../support/OnlineTestServer.h"

#include "calculators/seventy_two_t/Seventy2RateService.h"
#include "calculators/seventy_two_t/Seventy2Rates.h"
#include "calculators/seventy_two_t/Seventy2tForm.h"
#include "clients/online/OnlineServiceSettings.h"
#include "foundation/routines/OnlineServiceTarget.h"
#include "clients/transfer/ClientRecordFile.h"
#include "clients/transfer/RestoreClientFromZIP.h"
#include "clients/transfer/ShareClientData.h"
#include "clients/transfer/SupportClientDataTx.h"
#include "platform/crypto/EncryptService.h"
#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "platform/firebird/FBStatement.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "gap/settings/SetupFederal.h"
#include "shell/MainForm.h"
#include "shell/clients/MasterClients.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

namespace {

void AnswerRecordWindows(TMasterClients& aClients, const QString& aFile, const QString& aPassword)
{
    aClients.ShowSavedFile = [](const QString&) {};
    aClients.ShowModal = [aFile, aPassword](QDialog& aDialog) {
        if (auto* save = dynamic_cast<TfrmShareClientData*>(&aDialog)) {
            save->FileNameBox()->setEditText(aFile);
            save->PasswordProtectCheck()->setChecked(true);
            save->Password1Edit()->setText(aPassword);
            save->Password2Edit()->setText(aPassword);
            save->SaveClicked();
            return save->result();
        }
        if (auto* load = dynamic_cast<TfrmRestoreClientRecFromZIP*>(&aDialog)) {
            load->FileNameBox()->setEditText(aFile);
            load->PasswordEdit()->setText(aPassword);
            return load->LoadButton()->isEnabled() ? int(QDialog::Accepted) : int(QDialog::Rejected);
        }
        return int(QDialog::Rejected);
    };
}

int FDBCount(const QString& aSql)
{
    auto tx = DBAccess().CreateTransaction(true);
    TFBStatement q(*tx, aSql);
    q.Open();
    const int n = int(q.Field(0).AsInteger());
    tx->Commit();
    return n;
}

void Shot(TfrmMaster& aMaster, const char* aName)
{
    if (const QString dir = qEnvironmentVariable("ZARQ_SCREENSHOT_DIR"); !dir.isEmpty()) {
        ShellSpin(300);
        aMaster.grab().save(dir + QLatin1Char('/') + QString::fromLatin1(aName));
    }
}

} // namespace

// The main window makes the support transfer the record window logs in
// through, but only once the installation has set the services' address.
TEST(OnlineWalkShellTest, TheSupportTransferIsMadeOnlyForConfiguredServices)
{
    QStringList errors;
    const TOnlineServiceTarget saved = OnlineServiceTargetCopy();
    SetOnlineServiceTarget({});
    {
        auto master = ShellNewMaster(errors);
        EXPECT_EQ(master->Clients()->SupportTransfer(), nullptr);
    }
    TOnlineServiceTarget target;
    target.TargetURL = QStringLiteral("https://127.0.0.1:9/");
    SetOnlineServiceTarget(target);
    {
        auto master = ShellNewMaster(errors);
        ASSERT_NE(master->Clients()->SupportTransfer(), nullptr);
        EXPECT_FALSE(master->Clients()->SupportTransfer()->LoggedIn());
    }
    SetOnlineServiceTarget(saved);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
}

TEST(OnlineWalkShellTest, ARecordMovesToASecondDatabaseAndThe72tRatesComeFromTheService)
{
    ShellForgetLogin();
    Register72tCalculator();
    QStringList errors;
    const QString folder = ShellTestFolder() + QStringLiteral("/online");
    QDir().mkpath(folder);
    const QString record = folder + QStringLiteral("/walk.zip");
    QFile::remove(record);

    // Database A: the loaded client goes to a password-protected record file.
    const int stored = ShellStoreFederalCouple(QStringLiteral("online/A.FDB"));
    QString clientName;
    {
        auto master = ShellStartOnLoadedClient(errors);
        ASSERT_TRUE(master->AfterShowDone());
        ASSERT_TRUE(master->Clients()->LoadClientByID(stored));
        ASSERT_EQ(dmMaster().ClientID(), stored);
        clientName = dmMaster().MasterFullName();
        AnswerRecordWindows(*master->Clients(), record, QStringLiteral("walk-secret"));
        ASSERT_TRUE(master->Clients()->SaveClientToFile()) << errors.join(QLatin1Char('\n')).toStdString();
        master->close();
    }
    ASSERT_TRUE(QFile::exists(record));
    EXPECT_THROW(ClientRecordFile::Load(record, QStringLiteral("wrong")), EClientRecordFile);

    // Database B: the record is loaded through the load window and opened.
    ShellClientDBWithAdministrator(QStringLiteral("online/B.FDB"));
    auto master = ShellStartOnLoadedClient(errors);
    ASSERT_TRUE(master->AfterShowDone());
    const int before = dmMaster().ClientID();
    AnswerRecordWindows(*master->Clients(), record, QStringLiteral("walk-secret"));
    master->Clients()->Inform = [](const QString&) {};
    ASSERT_TRUE(master->Clients()->LoadClientRecordFile()) << errors.join(QLatin1Char('\n')).toStdString();
    const int imported = dmMaster().ClientID();
    EXPECT_NE(imported, before);
    EXPECT_EQ(dmMaster().MasterFullName(), clientName);
    ASSERT_TRUE(master->Clients()->LoadClientByID(before));
    ASSERT_TRUE(master->Clients()->LoadClientByID(imported));
    EXPECT_EQ(dmMaster().ClientID(), imported);

    // The rate service: a test server with its own authority, trusted through the settings.
    T72Rates::ShippedRates();
    QFile shipped(QStringLiteral(":/calculators/afr_72t_rates.csv"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    TOnlineTestService service;
    // The shipped months and two made-up later ones.
    service.RatesCsv = shipped.readAll() + "\n2026-04,5.48\n2026-05,5.60\n";
    static const TTestCertificates certificates;
    TOnlineTestServer server(service, certificates);
    ASSERT_TRUE(server.IsListening());
    QFile ca(folder + QStringLiteral("/ca.pem"));
    ASSERT_TRUE(ca.open(QIODevice::WriteOnly));
    ca.write(server.CaPem());
    ca.close();
    TOnlineServiceTarget target;
    target.TargetURL = server.TargetURL();
    SetOnlineServiceTarget(target);
    TOnlineServiceSettings settings;
    settings.CACertificateFile = ca.fileName();
    SetOnlineServiceSettings(settings);
    TfrmChild72t::RateDownloader() = DownloadSeventy2Rates;
    QStringList messages;
    TfrmChild72t::MessageHook() = [&messages](const QString& aCaption, const QString& aText) { messages << aCaption + ": " + aText; };

    // The support service: the open client sent to a support person, then a
    // record pushed back arrives through the poll and loads as a new client
    // once the adviser agrees.
    settings.ApplicationID = service.ApplicationID;
    settings.SupportLoginHashText = service.LoginHashText;
    SetOnlineServiceSettings(settings);
    TEncryptDefaults defaults;
    defaults.PassPhrase = service.PassPhrase;
    SetEncryptDefaults(defaults);
    EncryptService().SetPassword(service.PassPhrase);
    {
        TSupportClientDataTx support;
        support.PollInterval = 50;
        QStringList questions;
        support.AskToLoad = [&questions](const QString&, const QString& aText) {
            questions << aText;
            return true;
        };
        QString header, message;
        support.SupportLogin(service.LoginName, service.Password, header, message);
        ASSERT_TRUE(support.LoggedIn()) << message.toStdString();
        master->Clients()->SetSupportTransfer(&support);
        master->Clients()->ShowModal = [](QDialog& aDialog) {
            auto* save = dynamic_cast<TfrmShareClientData*>(&aDialog);
            if (!save || save->SendToSupportButton()->isHidden())
                return int(QDialog::Rejected);
            save->SupportPersonsBox()->setCurrentIndex(0);
            save->SendToSupportClicked();
            return save->result();
        };
        ASSERT_TRUE(master->Clients()->SaveClientToFile()) << errors.join(QLatin1Char('\n')).toStdString();
        QByteArray sent;
        {
            std::lock_guard<std::mutex> lock(service.Lock());
            ASSERT_EQ(service.Uploads.size(), 1u);
            EXPECT_EQ(service.Uploads[0].SupportName, QStringLiteral("Pat Support"));
            EXPECT_EQ(service.Uploads[0].ClientName, clientName);
            sent = service.Uploads[0].Data;
        }
        const int clients = FDBCount(QStringLiteral("select count(*) from CLIENTINFO"));
        service.Push(QStringLiteral("Support Desk"), QStringLiteral("Pat Support"), 46000, sent);
        ShellSpin(10000, [&questions] { return !questions.isEmpty(); });
        ShellSpin(300);
        ASSERT_EQ(questions.size(), 1);
        EXPECT_TRUE(questions[0].contains(clientName)) << questions[0].toStdString();
        EXPECT_EQ(FDBCount(QStringLiteral("select count(*) from CLIENTINFO")), clients + 1);
        EXPECT_NE(dmMaster().ClientID(), imported);
        EXPECT_EQ(dmMaster().MasterFullName(), clientName);
        master->Clients()->SetSupportTransfer(nullptr);
        support.SupportLogout();
    }

    Clock::TFixedClock clock(DateTime::EncodeDate(2026, 6, 15));
    auto* window = ShellOpenFromRibbon<TfrmChild72t>(*master, "TfrmChild72t");
    ASSERT_NE(window, nullptr);
    window->findChild<QPushButton*>(QStringLiteral("btnGetRate"))->click();
    window->UpdateDisplay();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_DOUBLE_EQ(window->findChild<QDoubleSpinBox*>(QStringLiteral("edtIntRate"))->value(), 5.60);
    EXPECT_TRUE(window->findChild<QTabWidget*>(QStringLiteral("pc72t"))->isTabEnabled(1));
    {
        std::lock_guard<std::mutex> lock(service.Lock());
        EXPECT_TRUE(service.Calls.contains(QStringLiteral("SeventTDSvcs.GetRateList")));
    }
    Shot(*master, "online-72t-rates.png");

    // The main window's start-up check asks for this month's TSP annuity rate
    // and stores it in the settings.
    {
        std::lock_guard<std::mutex> lock(service.Lock());
        service.AnnuityRate.RateID = 12;
        service.AnnuityRate.RateDate = DateTime::EncodeDate(2026, 6, 1);
        service.AnnuityRate.ROR = 4.375;
    }
    TTSPAnnuityInterestRateConfig& annuity = Config().Get<TTSPAnnuityInterestRateConfig>(QStringLiteral("TSPAnnuity"));
    ASSERT_TRUE(annuity.AutoCheckForUpdate());
    ShellSpin(20000, [&annuity] { return annuity.AnnuityRate == 4.375; });
    EXPECT_DOUBLE_EQ(annuity.AnnuityRate, 4.375);
    EXPECT_EQ(annuity.AnnuityRateDate, DateTime::EncodeDate(2026, 6, 1));
    EXPECT_EQ(annuity.DataType, tartAutomatic);
    EXPECT_FALSE(annuity.AutoCheckForUpdate());

    // The federal settings page's "Update now" and the TSP page's history
    // update reach the same services.
    {
        std::lock_guard<std::mutex> lock(service.Lock());
        service.AnnuityRate.ROR = 4.5;
        ZARQRegLib::TSPHistoricalInfo& month = service.TSPRates.Add();
        month.RateDate = DateTime::EncodeDate(2026, 5, 1);
        month.GRate = 0.36;
        month.CRate = 1.25;
    }
    TDateTime fetchedDate = 0;
    double fetchedRate = 0;
    bool fetched = false;
    QString fetchError;
    TTSPAnnuityRateFetch::UpdateAnnuityRate(fetchedDate, fetchedRate, fetched, fetchError);
    EXPECT_TRUE(fetched) << fetchError.toStdString();
    EXPECT_DOUBLE_EQ(fetchedRate, 4.5);
    std::unique_ptr<ITSPHistorySource> history = MakeTSPHistorySource();
    ASSERT_NE(history, nullptr);
    std::vector<::TSPHistoricalInfo> months;
    EXPECT_TRUE(history->GetTSPRateList(-1, months, fetchError)) << fetchError.toStdString();
    ASSERT_FALSE(months.empty());
    EXPECT_EQ(months.back().RateDate, DateTime::EncodeDate(2026, 5, 1));
    EXPECT_DOUBLE_EQ(months.back().CRate, 1.25);

    TfrmChild72t::MessageHook() = nullptr;
    TfrmChild72t::RateDownloader() = nullptr;
    SetOnlineServiceTarget(TOnlineServiceTarget());
    SetOnlineServiceSettings(TOnlineServiceSettings());
    SetEncryptDefaults(TEncryptDefaults());
    EncryptService().SetPassword(QString());
}
