#include "clients/online/OnlineServiceSettings.h"

#include "platform/registry/Registry.h"
#include "platform/service/ROMessage.h"

#include <QFile>
#include <mutex>
#include <optional>

namespace {
std::mutex GLock;
std::optional<TOnlineServiceSettings> GSettings;
constexpr qint64 MaxCertificateFile = 1024 * 1024;
} // namespace

QList<QSslCertificate> TOnlineServiceSettings::CACertificates() const
{
    if (CACertificateFile.isEmpty())
        return {};
    QFile file(CACertificateFile);
    if (file.size() > MaxCertificateFile || !file.open(QIODevice::ReadOnly))
        throw EROException(QStringLiteral("The certificate file \"%1\" of the online services could not be read.").arg(CACertificateFile));
    const QList<QSslCertificate> certificates = QSslCertificate::fromData(file.readAll(), QSsl::Pem);
    if (certificates.isEmpty())
        throw EROException(QStringLiteral("The certificate file \"%1\" of the online services holds no certificate.").arg(CACertificateFile));
    return certificates;
}

TOnlineServiceSettings LoadOnlineServiceSettings()
{
    TOnlineServiceSettings s;
    TRegistry reg(TRegRootKey::HKEY_LOCAL_MACHINE, true);
    if (reg.OpenKeyReadOnly(QStringLiteral("\\Software\\Marrowind, Inc.\\Online Services"))) {
        s.TargetURL = reg.ReadString(QStringLiteral("TargetURL"));
        s.CACertificateFile = reg.ReadString(QStringLiteral("CACertificateFile"));
        s.ApplicationID = reg.ReadString(QStringLiteral("ApplicationID"));
        s.SupportLoginHashText = reg.ReadString(QStringLiteral("SupportLoginHashText"));
    }
    return s;
}

TOnlineServiceSettings OnlineServiceSettings()
{
    std::lock_guard<std::mutex> lock(GLock);
    if (!GSettings)
        GSettings = LoadOnlineServiceSettings();
    return *GSettings;
}

void SetOnlineServiceSettings(const TOnlineServiceSettings& aValue)
{
    std::lock_guard<std::mutex> lock(GLock);
    GSettings = aValue;
}
