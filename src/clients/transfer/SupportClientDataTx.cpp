#include "clients/transfer/SupportClientDataTx.h"

#include "clients/online/OnlineServiceSettings.h"
#include "clients/online/ServerCommClass.h"
#include "clients/online/ZARQRegLib_Intf.h"
#include "clients/transfer/TransferStream.h"
#include "foundation/routines/CodePage1252.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/SystemInfoRoutines.h"
#include "foundation/types/DateTime.h"
#include "platform/crypto/EncryptService.h"
#include "platform/service/ROEventReceiver.h"

#include <QBuffer>
#include <QMessageBox>
#include <QTimer>

namespace {
const QString ReturnedHeader = QStringLiteral("Exception Returned from Server");
const QString OccurredHeader = QStringLiteral("Exception Occurred Accessing Server");
const QString CompanyName = QStringLiteral("(None)");
} // namespace

struct TSupportClientDataTx::TSink final : ZARQRegLib::IAquireClientData
{
    explicit TSink(TSupportClientDataTx& aOwner) : Owner(aOwner) {}
    void DownloadData(const QString& aCompanyName, const QString& aClientName, double aEXEDateTime,
                      const std::optional<QByteArray>& aClientData) override
    {
        Owner.DownloadData(aCompanyName, aClientName, aEXEDateTime, aClientData);
    }
    TSupportClientDataTx& Owner;
};

TSupportClientDataTx::TSupportClientDataTx(QObject* aOwner)
    : QObject(aOwner), FComm(std::make_unique<TMWServerComm>()),
      FSvc(ZARQRegLib::CoClientSupport::Create(&FComm->ROMessage(), &FComm->ROChannel())), FSink(std::make_unique<TSink>(*this))
{
    AskToLoad = [](const QString& aCaption, const QString& aText) {
        return QMessageBox::question(nullptr, aCaption, aText, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
    };
    ShowWarning = [](const QString& aCaption, const QString& aText) { QMessageBox::warning(nullptr, aCaption, aText); };
}

TSupportClientDataTx::~TSupportClientDataTx()
{
    FDownloadFunc = nullptr;
    FROEventReceiver.reset();
    FSvc.reset();
    FComm.reset();
}

template <typename F>
void TSupportClientDataTx::Guarded(QString& aErrorHeader, QString& aErrorMsg, F aCall)
{
    aErrorHeader.clear();
    aErrorMsg.clear();
    try {
        aCall();
    } catch (const std::exception& e) {
        aErrorHeader = OccurredHeader;
        aErrorMsg = QStringLiteral("%1 [%2]").arg(ExceptionMessage(e), ExceptionClassName(e));
    }
}

void TSupportClientDataTx::GetSupportNames(QStringList& aNames, QString& aErrorHeader, QString& aErrorMsg)
{
    aNames.clear();
    Guarded(aErrorHeader, aErrorMsg, [&] {
        ZARQRegLib::StringArray names;
        QString error;
        FSvc->GetSupportNames(OnlineServiceSettings().ApplicationID, CompanyName, names, error);
        if (!error.isEmpty()) {
            aErrorHeader = ReturnedHeader;
            aErrorMsg = error;
        }
        for (const QString& n : names)
            aNames << n;
    });
}

void TSupportClientDataTx::SupportLogin(const QString& aName, const QString& aPassword, QString& aErrorHeader, QString& aErrorMsg)
{
    Guarded(aErrorHeader, aErrorMsg, [&] {
        const TOnlineServiceSettings settings = OnlineServiceSettings();
        if (settings.ApplicationID.isEmpty() || settings.SupportLoginHashText.isEmpty() || !EncryptDefaults().Configured())
            throw Exception(QStringLiteral("The support service is not configured for this installation."));
        // The password's cipher is what the service expects; the verified TLS
        // channel is what keeps it from others.
        QByteArray plain = ToCp1252(aPassword);
        QBuffer in(&plain);
        in.open(QIODevice::ReadOnly);
        QByteArray cipher;
        QBuffer out(&cipher);
        out.open(QIODevice::WriteOnly);
        EncryptService().EncryptStream(in, out, settings.SupportLoginHashText);
        plain.fill('\0');
        QString error;
        const bool ok = FSvc->SupportLogin(settings.ApplicationID, GetComputerNameText(), GetWindowsUserName(), aName, cipher, error);
        if (!ok) {
            aErrorHeader = ReturnedHeader;
            aErrorMsg = error;
            return;
        }
        if (!FROEventReceiver) {
            FROEventReceiver = std::make_unique<TROEventReceiver>(FComm->ROChannel(), FComm->ROMessage(), QStringLiteral("ClientSupport"));
            FROEventReceiver->SetInterval(PollInterval);
            ZARQRegLib::TAquireClientData_Invoker::Register(*FROEventReceiver, *FSink);
            FROEventReceiver->Activate();
            FtmrPing = new QTimer(this);
            FtmrPing->setInterval(PingIntervalMs);
            connect(FtmrPing, &QTimer::timeout, this, [this] {
                QString header, message;
                Guarded(header, message, [this] { FSvc->Ping(); });
            });
            FtmrPing->start();
        }
        FLoggedIn = true;
    });
}

void TSupportClientDataTx::SupportLogout()
{
    QString header, message;
    Guarded(header, message, [this] { FSvc->SupportLogout(); });
    FROEventReceiver.reset();
    delete FtmrPing;
    FtmrPing = nullptr;
    FLoggedIn = false;
}

void TSupportClientDataTx::UploadData(const QString& aUserName, const QString& aRefNo, const QString& aSupportName,
                                      const QByteArray& aData, QString& aErrorHeader, QString& aErrorMsg)
{
    Guarded(aErrorHeader, aErrorMsg, [&] {
        QString error;
        FSvc->UploadData(OnlineServiceSettings().ApplicationID, aSupportName, CompanyName, aUserName, aRefNo, GetAppFileDate(), aData, error);
        if (!error.isEmpty()) {
            aErrorHeader = ReturnedHeader;
            aErrorMsg = error;
        }
    });
}

QStringList TSupportClientDataTx::ClientNamesInRecord(const QByteArray& aData, QString& aError)
{
    aError.clear();
    QStringList names;
    try {
        TTransferReader reader(aData);
        aError = reader.CheckHeader();
        if (!aError.isEmpty())
            return {};
        reader.ReadDirectory();
        if (!reader.HasSection(QStringLiteral("ClientInfo"))) {
            aError = QStringLiteral("The record holds no client.");
            return {};
        }
        int rows = 0;
        reader.OpenSection(QStringLiteral("ClientInfo"), rows);
        for (int i = 0; i < rows; ++i) {
            QString guid;
            TTableRecord record;
            reader.ReadRow(guid, record);
            names << QStringLiteral("%1 %2")
                         .arg(record.GetValue(QStringLiteral("FirstName")).toString(), record.GetValue(QStringLiteral("LastName")).toString())
                         .trimmed();
        }
    } catch (const std::exception& e) {
        aError = ExceptionMessage(e);
        return {};
    }
    if (names.isEmpty())
        aError = QStringLiteral("The record holds no client.");
    return names;
}

void TSupportClientDataTx::DownloadData(const QString& aCompanyName, const QString& aClientName, double aEXEDateTime,
                                        const std::optional<QByteArray>& aClientData)
{
    if (!FDownloadFunc)
        return;
    const QString caption = QStringLiteral("Client Data Received via Instant Transfer");
    const QByteArray data = aClientData.value_or(QByteArray());
    QString error;
    const QStringList clients = ClientNamesInRecord(data, error);
    if (!error.isEmpty()) {
        ShowWarning(caption, QStringLiteral("Client data received from %1 could not be read and was not loaded: %2").arg(aClientName, error));
        return;
    }
    const QString text = QStringLiteral("Client data has been received from %1. Do you wish to load the data?").arg(aClientName)
        + QStringLiteral("\n\nSent through the support service by: %1 (program of %2)\nClients in the record: %3\n\n"
                         "They will be added as new clients.")
              .arg(aCompanyName.isEmpty() ? QStringLiteral("(unknown)") : aCompanyName,
                   DateTime::ToQDate(aEXEDateTime).toString(QStringLiteral("MM/dd/yyyy")), clients.join(QStringLiteral(", ")));
    if (AskToLoad(caption, text))
        FDownloadFunc(data);
}
