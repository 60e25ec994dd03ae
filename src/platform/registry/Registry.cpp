#include "platform/registry/Registry.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <cstring>

namespace {

constexpr const char* StorageName = "registry.ini";
constexpr const char* MachineStorageName = "machine-registry.ini";

QString& StorageFolder()
{
    static QString folder;
    return folder;
}

QStringList Segments(const QString& aKey)
{
    QString key = aKey;
    key.replace(u'/', u'\\');
    QStringList parts = key.split(u'\\', Qt::SkipEmptyParts);
    for (QString& p : parts)
        p = p.trimmed();
    parts.removeAll(QString());
    return parts;
}

QString Join(const QString& aGroup, const QString& aName)
{
    return aGroup.isEmpty() ? aName : aGroup + u'/' + aName;
}

QString Matching(const QStringList& aNames, const QString& aName)
{
    for (const QString& n : aNames)
        if (QString::compare(n, aName, Qt::CaseInsensitive) == 0)
            return n;
    return QString();
}

QStringList ChildGroups(QSettings& aSettings, const QString& aGroup)
{
    aSettings.beginGroup(aGroup);
    QStringList out = aSettings.childGroups();
    aSettings.endGroup();
    return out;
}

QStringList ChildKeys(QSettings& aSettings, const QString& aGroup)
{
    aSettings.beginGroup(aGroup);
    QStringList out = aSettings.childKeys();
    aSettings.endGroup();
    return out;
}

QByteArray DoubleBytes(double aValue)
{
    QByteArray bytes(sizeof aValue, Qt::Uninitialized);
    std::memcpy(bytes.data(), &aValue, sizeof aValue);
    return bytes;
}

} // namespace

void TRegistry::SetStorageFolder(const QString& aFolder)
{
    StorageFolder() = aFolder;
}

QString TRegistry::StorageFileName(TRegRootKey aRootKey)
{
    const QString company = QStringLiteral("/Marrowind/");
    if (!StorageFolder().isEmpty()) {
        const QString folder = QDir::cleanPath(StorageFolder()) + u'/';
        return folder + QString::fromLatin1(aRootKey == TRegRootKey::HKEY_CURRENT_USER ? StorageName : MachineStorageName);
    }
    if (aRootKey == TRegRootKey::HKEY_CURRENT_USER)
        return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + company +
               QString::fromLatin1(StorageName);
    // The machine's settings: the first system configuration folder that has them.
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    if (!folders.isEmpty())
        folders.removeFirst();
    for (const QString& folder : folders) {
        const QString name = folder + company + QString::fromLatin1(StorageName);
        if (QFileInfo::exists(name))
            return name;
    }
    return QStringLiteral("/etc/xdg") + company + QString::fromLatin1(StorageName);
}

TRegistry::TRegistry(TRegRootKey aRootKey, bool aReadOnly)
    : FRootKey(aRootKey),
      FReadOnly(aReadOnly || aRootKey == TRegRootKey::HKEY_LOCAL_MACHINE),
      FSettings(std::make_unique<QSettings>(StorageFileName(aRootKey), QSettings::IniFormat))
{
    FKeyReadOnly = FReadOnly;
}

TRegistry::~TRegistry()
{
    if (!FReadOnly)
        FSettings->sync();
}

QString TRegistry::CurrentPath() const
{
    QString path = FCurrentGroup;
    return path.replace(u'/', u'\\');
}

QString TRegistry::ResolveKey(const QString& aKey, bool& aFound) const
{
    QString group = aKey.startsWith(u'\\') || aKey.startsWith(u'/') ? QString() : FCurrentGroup;
    aFound = true;
    for (const QString& segment : Segments(aKey)) {
        QString stored = aFound ? Matching(ChildGroups(*FSettings, group), segment) : QString();
        if (stored.isEmpty()) {
            aFound = false;
            stored = segment;
        }
        group = Join(group, stored);
    }
    return group;
}

QString TRegistry::ResolveValue(const QString& aName) const
{
    const QString stored = Matching(ChildKeys(*FSettings, FCurrentGroup), aName);
    return Join(FCurrentGroup, stored.isEmpty() ? aName : stored);
}

bool TRegistry::OpenKey(const QString& aKey, bool aCanCreate)
{
    bool found = false;
    const QString group = ResolveKey(aKey, found);
    if (!found && (!aCanCreate || FReadOnly))
        return false;
    FCurrentGroup = group;
    FKeyReadOnly = FReadOnly;
    return true;
}

bool TRegistry::OpenKeyReadOnly(const QString& aKey)
{
    bool found = false;
    const QString group = ResolveKey(aKey, found);
    if (!found)
        return false;
    FCurrentGroup = group;
    FKeyReadOnly = true;
    return true;
}

void TRegistry::CloseKey()
{
    Flush();
    FCurrentGroup.clear();
    FKeyReadOnly = FReadOnly;
}

bool TRegistry::KeyExists(const QString& aKey) const
{
    bool found = false;
    const QString group = ResolveKey(aKey, found);
    return found && (group.isEmpty() || !ChildKeys(*FSettings, group).isEmpty() ||
                     !ChildGroups(*FSettings, group).isEmpty());
}

bool TRegistry::DeleteKey(const QString& aKey)
{
    if (FReadOnly)
        return false;
    bool found = false;
    const QString group = ResolveKey(aKey, found);
    if (!found || group.isEmpty())
        return false;
    FSettings->remove(group);
    return true;
}

bool TRegistry::HasSubKeys() const { return !GetKeyNames().isEmpty(); }

QStringList TRegistry::GetKeyNames() const { return ChildGroups(*FSettings, FCurrentGroup); }

QStringList TRegistry::GetValueNames() const { return ChildKeys(*FSettings, FCurrentGroup); }

bool TRegistry::ValueExists(const QString& aName) const
{
    return !Matching(ChildKeys(*FSettings, FCurrentGroup), aName).isEmpty();
}

bool TRegistry::DeleteValue(const QString& aName)
{
    if (FKeyReadOnly || !ValueExists(aName))
        return false;
    FSettings->remove(ResolveValue(aName));
    return true;
}

TRegDataType TRegistry::GetDataType(const QString& aName) const
{
    if (!ValueExists(aName))
        return TRegDataType::rdUnknown;
    const QVariant v = FSettings->value(ResolveValue(aName));
    return v.typeId() == QMetaType::QByteArray ? TRegDataType::rdBinary : TRegDataType::rdString;
}

QString TRegistry::ReadString(const QString& aName) const
{
    if (!ValueExists(aName))
        return QString();
    const QVariant v = FSettings->value(ResolveValue(aName));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray());
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(u',');
    return v.toString();
}

bool TRegistry::TryReadInteger(const QString& aName, int& aValue) const
{
    if (GetDataType(aName) != TRegDataType::rdString)
        return false;
    bool ok = false;
    const int value = ReadString(aName).trimmed().toInt(&ok);
    if (ok)
        aValue = value;
    return ok;
}

int TRegistry::ReadInteger(const QString& aName) const
{
    int value = 0;
    if (!TryReadInteger(aName, value))
        throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(aName));
    return value;
}

bool TRegistry::ReadBool(const QString& aName) const { return ReadInteger(aName) != 0; }

double TRegistry::ReadFloat(const QString& aName) const
{
    const TRegDataType type = GetDataType(aName);
    if (type == TRegDataType::rdBinary) {
        const QByteArray bytes = ReadBinaryData(aName);
        if (bytes.size() == sizeof(double)) {
            double value = 0;
            std::memcpy(&value, bytes.constData(), sizeof value);
            return value;
        }
    } else if (type == TRegDataType::rdString) {
        bool ok = false;
        const double value = ReadString(aName).trimmed().toDouble(&ok);
        if (ok)
            return value;
    }
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(aName));
}

TDateTime TRegistry::ReadDateTime(const QString& aName) const { return ReadFloat(aName); }

QByteArray TRegistry::ReadBinaryData(const QString& aName) const
{
    if (!ValueExists(aName))
        return QByteArray();
    const QVariant v = FSettings->value(ResolveValue(aName));
    return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toLatin1();
}

void TRegistry::CheckWritable(const QString& aName) const
{
    if (FKeyReadOnly)
        throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(aName));
}

void TRegistry::WriteString(const QString& aName, const QString& aValue)
{
    CheckWritable(aName);
    FSettings->setValue(ResolveValue(aName), aValue);
}

void TRegistry::WriteInteger(const QString& aName, int aValue) { WriteString(aName, QString::number(aValue)); }

void TRegistry::WriteBool(const QString& aName, bool aValue) { WriteInteger(aName, aValue ? 1 : 0); }

void TRegistry::WriteFloat(const QString& aName, double aValue) { WriteBinaryData(aName, DoubleBytes(aValue)); }

void TRegistry::WriteDateTime(const QString& aName, TDateTime aValue) { WriteFloat(aName, aValue); }

void TRegistry::WriteBinaryData(const QString& aName, const QByteArray& aValue)
{
    CheckWritable(aName);
    FSettings->setValue(ResolveValue(aName), aValue);
}

void TRegistry::Flush()
{
    if (!FReadOnly)
        FSettings->sync();
}

// ---------------------------------------------------------------------------

TRegIniFile::TRegIniFile(TRegRootKey aRootKey, const QString& aFileName, bool aReadOnly)
    : TRegistry(aRootKey, aReadOnly)
{
    const QString key = aFileName.startsWith(u'\\') ? aFileName : u'\\' + aFileName;
    if (ReadOnly())
        OpenKeyReadOnly(key);
    else
        OpenKey(key, true);
}

QString TRegIniFile::SectionGroup(const QString& aSection, bool& aFound) const
{
    return ResolveKey(aSection, aFound);
}

QString TRegIniFile::ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const
{
    bool found = false;
    const QString group = SectionGroup(aSection, found);
    if (!found)
        return aDefault;
    const QString name = Matching(ChildKeys(Settings(), group), aIdent);
    if (name.isEmpty())
        return aDefault;
    const QVariant v = Settings().value(Join(group, name));
    return v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray()) : v.toString();
}

int TRegIniFile::ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const
{
    bool ok = false;
    const int value = ReadString(aSection, aIdent, QString()).trimmed().toInt(&ok);
    return ok ? value : aDefault;
}

bool TRegIniFile::ReadBool(const QString& aSection, const QString& aIdent, bool aDefault) const
{
    return ReadInteger(aSection, aIdent, aDefault ? 1 : 0) != 0;
}

void TRegIniFile::WriteString(const QString& aSection, const QString& aIdent, const QString& aValue)
{
    CheckWritable(aIdent);
    bool found = false;
    const QString group = SectionGroup(aSection, found);
    const QString name = found ? Matching(ChildKeys(Settings(), group), aIdent) : QString();
    Settings().setValue(Join(group, name.isEmpty() ? aIdent : name), aValue);
}

void TRegIniFile::WriteInteger(const QString& aSection, const QString& aIdent, int aValue)
{
    WriteString(aSection, aIdent, QString::number(aValue));
}

void TRegIniFile::WriteBool(const QString& aSection, const QString& aIdent, bool aValue)
{
    WriteInteger(aSection, aIdent, aValue ? 1 : 0);
}

bool TRegIniFile::SectionExists(const QString& aSection) const { return KeyExists(aSection); }

bool TRegIniFile::ValueExists(const QString& aSection, const QString& aIdent) const
{
    bool found = false;
    const QString group = SectionGroup(aSection, found);
    return found && !Matching(ChildKeys(Settings(), group), aIdent).isEmpty();
}

QStringList TRegIniFile::ReadSection(const QString& aSection) const
{
    bool found = false;
    const QString group = SectionGroup(aSection, found);
    return found ? ChildKeys(Settings(), group) : QStringList();
}

QStringList TRegIniFile::ReadSections() const { return GetKeyNames(); }

QStringList TRegIniFile::ReadSectionValues(const QString& aSection) const
{
    QStringList out;
    for (const QString& name : ReadSection(aSection))
        out.append(name + u'=' + ReadString(aSection, name, QString()));
    return out;
}

void TRegIniFile::EraseSection(const QString& aSection)
{
    CheckWritable(aSection);
    TRegistry::DeleteKey(aSection);
}

void TRegIniFile::DeleteKey(const QString& aSection, const QString& aIdent)
{
    CheckWritable(aIdent);
    bool found = false;
    const QString group = SectionGroup(aSection, found);
    if (!found)
        return;
    const QString name = Matching(ChildKeys(Settings(), group), aIdent);
    if (!name.isEmpty())
        Settings().remove(Join(group, name));
}
