#include "clients/online/ServerCommClass.h"

#include "clients/online/OnlineServiceSettings.h"
#include "foundation/routines/CmdLineRoutines.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceLog.h"
#include "foundation/types/MemIniFile.h"
#include "platform/service/ROChannel.h"
#include "platform/service/ROMessage.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace {

const QString Section = QStringLiteral("ServerComm");
std::atomic<bool> GPersist{true};

// Stands in for a channel that could not be set up, so that the reason
// reaches the caller from its first call, as every transport failure does.
class TUnavailableChannel final : public TROTransportChannel
{
public:
    explicit TUnavailableChannel(QString aReason) : TROTransportChannel({}), FReason(std::move(aReason)) {}
    QByteArray Dispatch(const QByteArray&) override { throw EROTransportError(FReason); }
    QString TargetText() const override { return {}; }

private:
    QString FReason;
};

} // namespace

bool PersistServerCommSettings() { return GPersist; }
void SetPersistServerCommSettings(bool aValue) { GPersist = aValue; }

QString ServerCommIniFileName()
{
    return GetCommonDataDir() + QFileInfo(GetAppFileName()).completeBaseName() + QStringLiteral(".INI");
}

void LoadServerCommSettings(const QString& aIniFileName)
{
    TOnlineServiceTarget target = OnlineServiceTargetCopy();
    {
        const TMemIniFile ini(aIniFileName);
        target.UseTCPIP = ini.ReadBool(Section, QStringLiteral("UseTCPIP"), target.UseTCPIP);
        target.TCPIPAddress = ini.ReadString(Section, QStringLiteral("TCPIPAddress"), target.TCPIPAddress);
        target.TCPIPPort = ini.ReadInteger(Section, QStringLiteral("TCPIPPort"), target.TCPIPPort);
    }
    if (!target.UseTCPIP && CmdLine::HasCmdLineSwitch(QString::fromLatin1(CmdLine::SwitchUseTCPIP))) {
        target.UseTCPIP = true;
        GPersist = false;
    }
    const QString address = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchTCPIPAddress));
    if (!address.isEmpty()) {
        target.TCPIPAddress = address;
        GPersist = false;
    }
    const QString portText = CmdLine::GetCmdLineSwitchValue(QString::fromLatin1(CmdLine::SwitchTCPIPPort));
    if (!portText.isEmpty()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        if ((ok ? port : -1) > 0) {
            target.TCPIPPort = port;
            GPersist = false;
        }
    }
    if (target.TargetURL.isEmpty())
        target.TargetURL = OnlineServiceSettings().TargetURL;
    SetOnlineServiceTarget(target);
}

void SaveServerCommSettings(const QString& aIniFileName)
{
    if (!GPersist)
        return;
    if (!QFileInfo(aIniFileName).absoluteDir().exists())
        return;
    try {
        const TOnlineServiceTarget target = OnlineServiceTargetCopy();
        TMemIniFile ini(aIniFileName);
        ini.WriteString(Section, QStringLiteral("UseTCPIP"), target.UseTCPIP ? QStringLiteral("1") : QStringLiteral("0"));
        ini.WriteString(Section, QStringLiteral("TCPIPAddress"), target.TCPIPAddress);
        ini.WriteInteger(Section, QStringLiteral("TCPIPPort"), target.TCPIPPort);
        ini.UpdateFile();
    } catch (const std::exception&) {
        // The settings are a convenience; failing to keep them is not an error to show.
    }
}

TMWServerComm::TMWServerComm() { Build(OnlineServiceTargetCopy(), OnlineServiceSettings()); }

TMWServerComm::TMWServerComm(const TOnlineServiceTarget& aTarget, const TOnlineServiceSettings& aSettings)
{
    Build(aTarget, aSettings);
}

TMWServerComm::~TMWServerComm()
{
    FROMessage.reset();
    FROChannel.reset();
}

void TMWServerComm::Build(const TOnlineServiceTarget& aTarget, const TOnlineServiceSettings& aSettings)
{
    if (CmdLine::LogData())
        TraceLogger().Send(QStringLiteral("UseTCPIP"), aTarget.UseTCPIP ? QStringLiteral("True") : QStringLiteral("False"));
    FUseTCPIP = aTarget.UseTCPIP;
    TROTlsSettings tls;
    tls.ConnectTimeoutMs = aSettings.ConnectTimeoutMs;
    tls.ReadTimeoutMs = aSettings.ReadTimeoutMs;
    try {
        tls.CaCertificates = aSettings.CACertificates();
        if (aTarget.UseTCPIP)
            FROChannel = std::make_unique<TROIndyTCPChannel>(aTarget.TCPIPAddress, aTarget.TCPIPPort, tls);
        else
            FROChannel = std::make_unique<TROIndyHTTPChannel>(aTarget.TargetURL, tls);
    } catch (const EROException& e) {
        FROChannel = std::make_unique<TUnavailableChannel>(e.Message());
    }
    FROChannel->OnReceiveStream = [this](qint64 aSize) { DoReceiveStream(aSize); };
    FROMessage = std::make_unique<TROBinMessage>();
}

void TMWServerComm::DoReceiveStream(qint64 aSize)
{
    if (CmdLine::LogData())
        TraceLogger().Send(QStringLiteral("Recieved Stream Size"), QString::number(aSize));
}
