#include "platform/firebird/FBEnvironment.h"

#include "foundation/types/Exceptions.h"
#include "platform/firebird/FBInternal.h"

#include <ibase.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <mutex>

namespace FBEnvironment {
namespace {

std::mutex GMutex;
bool GPrepared = false;
QString GLock;
QString GTemp;

QString DefaultBase()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty())
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/zarq-") + qEnvironmentVariable("USER");
    return base + QStringLiteral("/zarq-firebird");
}

QString MakeOwnerFolder(const QString& aPath)
{
    QDir dir;
    if (!dir.mkpath(aPath))
        throw EFileError(QStringLiteral("Unable to create the database work folder %1").arg(aPath));
    QFile::setPermissions(aPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return QDir(aPath).absolutePath();
}

} // namespace

void Prepare(const QString& aBaseFolder)
{
    std::lock_guard lock(GMutex);
    if (GPrepared)
        return;
    const QString base = aBaseFolder.isEmpty() ? DefaultBase() : aBaseFolder;
    MakeOwnerFolder(base);
    GLock = MakeOwnerFolder(base + QStringLiteral("/lock"));
    GTemp = MakeOwnerFolder(base + QStringLiteral("/tmp"));
    qputenv("FIREBIRD_LOCK", QFile::encodeName(GLock));
    qputenv("FIREBIRD_TMP", QFile::encodeName(GTemp));
    GPrepared = true;
}

void EnsurePrepared()
{
    Prepare();
}

bool Prepared()
{
    std::lock_guard lock(GMutex);
    return GPrepared;
}

void ShutdownEngine()
{
    {
        std::lock_guard lock(GMutex);
        static bool done = false;
        if (!GPrepared || done)
            return;
        done = true;
    }
    Firebird::IProvider* provider = FBInternal::Master()->getDispatcher();
    Firebird::IStatus* status = FBInternal::Master()->getStatus();
    Firebird::CheckStatusWrapper wrapper(status);
    // Ten seconds for running statements and services to end.
    provider->shutdown(&wrapper, 10000, fb_shutrsn_app_stopped);
    status->dispose();
    provider->release();
}

QString LockFolder()
{
    std::lock_guard lock(GMutex);
    return GLock;
}

QString TempFolder()
{
    std::lock_guard lock(GMutex);
    return GTemp;
}

bool EmbeddedEngineAvailable(QString* aProblem)
{
    // Debian's client library looks for its plugins below its own root.
    const QStringList candidates{
        QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0/plugins/libEngine12.so"),
        QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0/plugins/libEngine12.so"),
        QStringLiteral("/usr/lib/firebird/3.0/plugins/libEngine12.so"),
        QStringLiteral("/opt/firebird/plugins/libEngine12.so"),
    };
    QStringList roots;
    const QString env = qEnvironmentVariable("FIREBIRD");
    if (!env.isEmpty())
        roots << env + QStringLiteral("/plugins/libEngine12.so");
    roots << candidates;
    for (const QString& path : roots)
        if (QFileInfo::exists(path))
            return true;
    if (aProblem)
        *aProblem = QStringLiteral("The embedded database engine (libEngine12.so, Debian package "
                                   "firebird3.0-server-core) is not installed.");
    return false;
}

} // namespace FBEnvironment
