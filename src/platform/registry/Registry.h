#pragma once

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

class QSettings;

ZARQ_DECLARE_EXCEPTION(ERegistryException, Exception)

// A registry of keys and named values kept in INI files: the user's settings
// under the user's configuration folder, the machine's (read only) under the
// system configuration folder. Key paths are written as in the registry
// ("\Software\Marrowind, Inc.\Database"); names of keys and values are matched
// ignoring case and stored as first written. A key exists while it holds a
// value or a key.

enum class TRegRootKey { HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE };
enum class TRegDataType { rdUnknown, rdString, rdInteger, rdBinary };

class TRegistry
{
public:
    // Keys under HKEY_LOCAL_MACHINE are always opened read only.
    explicit TRegistry(TRegRootKey aRootKey = TRegRootKey::HKEY_CURRENT_USER, bool aReadOnly = false);
    virtual ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    // The files behind the two roots. By default the desktop's configuration
    // folders; SetStorageFolder puts both below one folder (tests, portable use),
    // an empty folder restores the default.
    static void SetStorageFolder(const QString& aFolder);
    static QString StorageFileName(TRegRootKey aRootKey);

    TRegRootKey RootKey() const { return FRootKey; }
    bool ReadOnly() const { return FReadOnly; }
    // The open key, "Software\Marrowind, Inc.\Database"; empty at the root.
    QString CurrentPath() const;

    // A path with a leading "\" starts at the root, else at the open key.
    bool OpenKey(const QString& aKey, bool aCanCreate);
    bool OpenKeyReadOnly(const QString& aKey);
    void CloseKey();

    bool KeyExists(const QString& aKey) const;
    bool DeleteKey(const QString& aKey);
    bool HasSubKeys() const;
    QStringList GetKeyNames() const;
    QStringList GetValueNames() const;

    bool ValueExists(const QString& aName) const;
    bool DeleteValue(const QString& aName);
    TRegDataType GetDataType(const QString& aName) const;

    // A missing value reads as the empty text; a binary one as its bytes.
    QString ReadString(const QString& aName) const;
    // Raise ERegistryException when the value is missing or of another kind.
    int ReadInteger(const QString& aName) const;
    bool ReadBool(const QString& aName) const;
    double ReadFloat(const QString& aName) const;
    TDateTime ReadDateTime(const QString& aName) const;
    QByteArray ReadBinaryData(const QString& aName) const;
    bool TryReadInteger(const QString& aName, int& aValue) const;

    // Raise ERegistryException on a read-only key or when no key is open.
    void WriteString(const QString& aName, const QString& aValue);
    void WriteInteger(const QString& aName, int aValue);
    void WriteBool(const QString& aName, bool aValue);
    void WriteFloat(const QString& aName, double aValue);
    void WriteDateTime(const QString& aName, TDateTime aValue);
    void WriteBinaryData(const QString& aName, const QByteArray& aValue);

    // Writes pending changes to the file.
    void Flush();

protected:
    // Group path of a key given relative to the open one, resolved against the
    // names already stored; empty optional-like flag through aFound.
    QString ResolveKey(const QString& aKey, bool& aFound) const;
    QString ResolveValue(const QString& aName) const;
    QSettings& Settings() const { return *FSettings; }
    void CheckWritable(const QString& aName) const;

private:
    TRegRootKey FRootKey;
    bool FReadOnly;
    bool FKeyReadOnly = false;
    QString FCurrentGroup; // "Software/Marrowind, Inc./Database"
    std::unique_ptr<QSettings> FSettings;
};

// Sections are keys below the open key; all values are written as text
// (integers in decimal, Booleans "1" or "0"), as the program's settings keep them.
class TRegIniFile : public TRegistry
{
public:
    // Opens aFileName (a key path) below the root, creating it unless read only.
    TRegIniFile(TRegRootKey aRootKey, const QString& aFileName, bool aReadOnly);

    QString ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const;
    int ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const;
    bool ReadBool(const QString& aSection, const QString& aIdent, bool aDefault) const;
    void WriteString(const QString& aSection, const QString& aIdent, const QString& aValue);
    void WriteInteger(const QString& aSection, const QString& aIdent, int aValue);
    void WriteBool(const QString& aSection, const QString& aIdent, bool aValue);

    bool SectionExists(const QString& aSection) const;
    bool ValueExists(const QString& aSection, const QString& aIdent) const;
    QStringList ReadSection(const QString& aSection) const;
    QStringList ReadSections() const;
    // "name=value" lines of a section.
    QStringList ReadSectionValues(const QString& aSection) const;
    void EraseSection(const QString& aSection);
    void DeleteKey(const QString& aSection, const QString& aIdent);

    using TRegistry::DeleteKey;
    using TRegistry::ReadBool;
    using TRegistry::ReadInteger;
    using TRegistry::ReadString;
    using TRegistry::ValueExists;
    using TRegistry::WriteBool;
    using TRegistry::WriteInteger;
    using TRegistry::WriteString;

private:
    QString SectionGroup(const QString& aSection, bool& aFound) const;
};
