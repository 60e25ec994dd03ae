#pragma once

#include "foundation/types/Exceptions.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QByteArray;
class QIODevice;
class TMemIniFile;
class TBaseConfig;

ZARQ_DECLARE_EXCEPTION(EConfigError, Exception)

// The program's own registry key ("\Software\Marrowind, Inc." of the current
// user) as the settings objects see it: sections are its subkeys. Foundation
// code only talks to this interface; the registry layer installs the real one
// at start-up. Until then an in-memory store answers, so the objects can be
// used (and tested) without the platform.
class TConfigRegistry
{
public:
    virtual ~TConfigRegistry() = default;
    virtual bool SectionExists(const QString& aSection) const = 0;
    virtual bool ValueExists(const QString& aSection, const QString& aIdent) const = 0;
    virtual QString ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const = 0;
    // A missing value or one that is no integer gives the default.
    virtual int ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const = 0;
    virtual void WriteString(const QString& aSection, const QString& aIdent, const QString& aValue) = 0;
    virtual void WriteInteger(const QString& aSection, const QString& aIdent, int aValue) = 0;
    virtual void DeleteKey(const QString& aSection, const QString& aIdent) = 0;
};

using TConfigRegistryFactory = std::function<std::unique_ptr<TConfigRegistry>()>;
// Installs the registry behind TBaseConfig::OpenRegistry; an empty function
// restores the in-memory store.
void SetConfigRegistryFactory(TConfigRegistryFactory aFactory);
// Empties the in-memory store (tests).
void ClearMemoryConfigRegistry();

// The program INI file that every settings object gets as FileINIFile; the
// registry-backed program settings install it. Null until then.
using TProgramINIFileFunction = std::function<TMemIniFile*()>;
void SetProgramINIFileFunction(TProgramINIFileFunction aFunction);
TMemIniFile* ProgramINIFile();

// Messages of settings objects for the user (a failed registry write). The
// window layer installs a handler that shows them; until then they go to the
// trace log.
using TConfigMessageHandler = std::function<void(const QString&)>;
void SetConfigMessageHandler(TConfigMessageHandler aHandler);
void ShowConfigMessage(const QString& aMessage);

// A settings class as registrations hold it: its name and its factory, which
// constructs the object and then runs its AfterConstruction.
struct TBaseConfigClassInfo
{
    QString ClassName;
    std::function<std::unique_ptr<TBaseConfig>(TMemIniFile*)> Create;
};
using TBaseConfigClass = const TBaseConfigClassInfo*;

// The one class descriptor of T (T has a static ClassName()).
template <class T>
TBaseConfigClass ConfigClassOf();

// Base of every settings object: reads its values from an INI text and writes
// them back. Every read has a default, so an empty text gives the defaults.
class TBaseConfig
{
public:
    explicit TBaseConfig(TMemIniFile* aINIFile = nullptr);
    virtual ~TBaseConfig();
    TBaseConfig(const TBaseConfig&) = delete;
    TBaseConfig& operator=(const TBaseConfig&) = delete;

    virtual void LoadSettings(TMemIniFile& aINIFile);
    virtual void SaveSettings(TMemIniFile& aINIFile);
    // Whether the object keeps its values outside the settings text.
    virtual bool UseFile() const { return false; }
    // Runs once, right after construction, where the object may call its own
    // virtual operations.
    virtual void AfterConstruction() {}

    TMemIniFile* FileINIFile() const { return FFileINIFile; }
    TMemIniFile* DBINIFile() const { return FDBINIFile; }
    void AttachINIFiles(TMemIniFile* aDBINIFile, TMemIniFile* aFileINIFile);
    // The holder's FirstTimeLoadingConfig, handed over before each load.
    bool FirstTimeLoadingConfig() const { return FFirstTimeLoadingConfig; }
    void SetFirstTimeLoadingConfig(bool aValue) { FFirstTimeLoadingConfig = aValue; }

    // The program's registry key, read and write.
    static std::unique_ptr<TConfigRegistry> OpenRegistry();
    // An image kept as its encoded bytes in a binary value.
    static void WriteJPEG(TMemIniFile& aINIFile, const QByteArray& aImage, const QString& aKey, const QString& aSection);
    // An empty or missing value leaves aImage untouched.
    static void ReadJPEG(const TMemIniFile& aINIFile, QByteArray& aImage, const QString& aKey, const QString& aSection);

protected:
    TMemIniFile* FFileINIFile = nullptr;
    TMemIniFile* FDBINIFile = nullptr;
    bool FInitializing = false;

private:
    bool FFirstTimeLoadingConfig = false;
};

// One registration: a name, a class and (once asked for) the object.
class TConfigClass
{
public:
    TConfigClass(QString aName, TMemIniFile* aIF, TBaseConfigClass aClass);
    ~TConfigClass();

    const QString& Name() const { return FName; }
    TBaseConfigClass ConfigClass() const { return FConfigClass; }
    // Created on the first call; no load is made then.
    TBaseConfig& Config();
    bool Initialized() const { return FConfig != nullptr; }

    void SetDBINIFile(TMemIniFile* aIF) { FDBINIFile = aIF; }
    void SetFileINIFile(TMemIniFile* aIF) { FFileINIFile = aIF; }
    // A new class for the registration; an object made of the old one goes.
    void SetConfigClass(TBaseConfigClass aClass);

private:
    QString FName;
    TBaseConfigClass FConfigClass;
    TMemIniFile* FDBINIFile;
    TMemIniFile* FFileINIFile = nullptr;
    std::unique_ptr<TBaseConfig> FConfig;
};

// Registrations in registration order.
class TConfigClasses
{
public:
    int Add(const QString& aName, TBaseConfigClass aConfigClass);
    // False when no registration has the name.
    bool Replace(const QString& aName, TBaseConfigClass aConfigClass);
    // Empties the list, then copies name and class of every registration.
    void Assign(const TConfigClasses& aConfigs);
    int Count() const { return static_cast<int>(FItems.size()); }
    TConfigClass& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // First match; names ignore letter case. Null when none.
    TConfigClass* FindByName(const QString& aName) const;
    // The exact class only.
    TConfigClass* FindByClass(TBaseConfigClass aClass) const;
    void LoadSettings(TMemIniFile& aINIFile, bool aFirstTimeLoadingConfig = false);
    void SaveSettings(TMemIniFile& aINIFile);
    void SetDBINIFile(TMemIniFile* aIF);
    void SetFileINIFile(TMemIniFile* aIF);

private:
    std::vector<std::unique_ptr<TConfigClass>> FItems;
};

// The holder: creates settings objects on demand and loads and saves all of
// them from one settings text.
class TConfig
{
public:
    // Takes over every registration made so far, in order.
    TConfig();
    ~TConfig();
    TConfig(const TConfig&) = delete;
    TConfig& operator=(const TConfig&) = delete;

    void RegisterConfigClass(const QString& aName, TBaseConfigClass aSetupClass);
    bool ReplaceConfigClass(const QString& aName, TBaseConfigClass aSetupClass);

    // Raise EConfigError for a name or class never registered.
    TBaseConfig& GetBaseConfig(const QString& aName);
    TBaseConfig& GetBaseConfigByClass(TBaseConfigClass aBaseConfigClass);
    template <class T>
    T& Get(const QString& aName) { return dynamic_cast<T&>(GetBaseConfig(aName)); }
    template <class T>
    T& Get() { return static_cast<T&>(GetBaseConfigByClass(ConfigClassOf<T>())); }

    void LoadSettings();
    void SaveSettings();
    // Null: an empty text, so every object goes back to its defaults.
    void LoadFromStream(QIODevice* aStream);
    void SaveToStream(QIODevice& aStream);

    TMemIniFile& INIFile() const { return *FDBINIFIle; }
    const TConfigClasses& Configs() const { return *FConfigs; }
    bool Loaded() const { return FLoaded; }
    bool FirstTimeLoadingConfig() const { return FFirstTimeLoadingConfig; }
    void SetFirstTimeLoadingConfig(bool aValue) { FFirstTimeLoadingConfig = aValue; }
    bool SaveOnExit() const { return FSaveOnExit; }
    void SetSaveOnExit(bool aValue) { FSaveOnExit = aValue; }

private:
    bool FSaveOnExit = false;
    std::unique_ptr<TMemIniFile> FDBINIFIle;
    std::unique_ptr<TConfigClasses> FConfigs;
    bool FLoaded = false;
    bool FFirstTimeLoadingConfig = false;
};

// Appends to the process-wide registrations (and to the holder's, once it exists).
void RegisterConfigClass(const QString& aName, TBaseConfigClass aConfigClass);
// A layer above the settings supplies the class of a registration made here,
// which keeps its place in the order of loading and saving. Raises EConfigError
// for a name never registered.
void ReplaceConfigClass(const QString& aName, TBaseConfigClass aConfigClass);
// Puts a layer's own class in the registration of aName (keeping its place),
// or registers it when nothing holds the name yet; once is enough.
void InstallConfigClass(const QString& aName, TBaseConfigClass aConfigClass);
const TConfigClasses& RegisteredConfigClasses();
// The process-wide holder, created on the first call.
TConfig& Config();
// Frees the holder and its objects (program end, tests); the next call of
// Config creates a new one.
void FreeConfig();

template <class T>
TBaseConfigClass ConfigClassOf()
{
    static const TBaseConfigClassInfo info{T::ClassName(), [](TMemIniFile* aIF) -> std::unique_ptr<TBaseConfig> {
                                               auto p = std::make_unique<T>(aIF);
                                               p->AfterConstruction();
                                               return p;
                                           }};
    return &info;
}
