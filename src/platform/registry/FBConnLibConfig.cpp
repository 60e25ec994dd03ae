#include "platform/registry/FBConnLibConfig.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "platform/registry/RegRoutines.h"

#include <QFileInfo>
#include <memory>

namespace {

const QString DatabaseKey = QString::fromLatin1(ProgramRegKey) + QStringLiteral("\\Database");
const QString ClientValue = QStringLiteral("ClientDBLibType");
const QString SupportValue = QStringLiteral("SupportDBLibType");

TFBLibFileType StoredType(const TRegistry& aReg, const QString& aName)
{
    int value = -1;
    if (aReg.ValueExists(aName) && aReg.TryReadInteger(aName, value) && (value == flft10 || value == flft12))
        return static_cast<TFBLibFileType>(value);
    return flft12;
}

} // namespace

const char* FBLibFileTypeName(TFBLibFileType aType)
{
    return aType == flft10 ? "flft10" : "flft12";
}

TFBConnLibConfig::TFBConnLibConfig()
{
    FAllowSave = true;
    Load();
}

void TFBConnLibConfig::Load()
{
    Trace::TraceMethod(QStringLiteral("Load"));
    FClientDBLibFileType = flft12;
    FSupportDBLibFileType = flft12;
    TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, true);
    if (reg.OpenKeyReadOnly(DatabaseKey)) {
        FClientDBLibFileType = StoredType(reg, ClientValue);
        FSupportDBLibFileType = StoredType(reg, SupportValue);
    }
    Trace::TraceValue(QStringLiteral("ClientDBLibFileType"), QString::fromLatin1(FBLibFileTypeName(FClientDBLibFileType)));
    Trace::TraceValue(QStringLiteral("SupportDBLibFileType"), QString::fromLatin1(FBLibFileTypeName(FSupportDBLibFileType)));
}

void TFBConnLibConfig::Save()
{
    if (!FAllowSave)
        return;
    try {
        TRegistry reg(TRegRootKey::HKEY_CURRENT_USER, false);
        if (FClientDBLibFileType == flft10) {
            if (reg.OpenKey(DatabaseKey, true))
                reg.WriteInteger(ClientValue, flft10);
        } else if (reg.OpenKey(DatabaseKey, false) && reg.ValueExists(ClientValue)) {
            // The default stands for flft12.
            reg.DeleteValue(ClientValue);
        }
    } catch (const ERegistryException&) {
        // The choice still holds for this run.
    }
}

void TFBConnLibConfig::SetClientDBLibFileType(TFBLibFileType aValue)
{
    if (aValue == FClientDBLibFileType)
        return;
    FClientDBLibFileType = aValue;
    Save();
}

void TFBConnLibConfig::SwitchClientDBLibFileType()
{
    SetClientDBLibFileType(FClientDBLibFileType == flft10 ? flft12 : flft10);
}

QString TFBConnLibConfig::LibFileName(TFBLibFileType aLibFileType)
{
    return QString::fromLatin1(FBLibFileNames[aLibFileType == flft10 ? 0 : 1]);
}

QString TFBConnLibConfig::LibraryFileFor(TFBLibFileType aLibFileType)
{
    const QString carried = GetAppFolder() + LibFileName(aLibFileType);
    if (aLibFileType == flft12 && !QFileInfo::exists(carried))
        return QString::fromLatin1(SystemFBClientLibrary);
    return carried;
}

QString TFBConnLibConfig::ClientDBLibFileName() const { return LibraryFileFor(FClientDBLibFileType); }

QString TFBConnLibConfig::SupportDLibBFileName() const { return LibraryFileFor(FSupportDBLibFileType); }

QString TFBConnLibConfig::LatestODSVersion() { return QString::fromLatin1(FBLibODSVersions[flft12]); }

bool TFBConnLibConfig::ValidODSVersion(const QString& aODSVersion)
{
    for (const char* version : FBLibODSVersions)
        if (QString::compare(aODSVersion, QString::fromLatin1(version), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

TFBConnLibConfig& FBConnLibConfig()
{
    static std::unique_ptr<TFBConnLibConfig> config;
    if (!config)
        config = std::make_unique<TFBConnLibConfig>();
    return *config;
}
