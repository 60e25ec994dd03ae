#include "foundation/settings/BaseConfig.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QStringList>

namespace {

// Stands in for the registry until the platform installs it.
class TMemoryConfigRegistry final : public TConfigRegistry
{
public:
    explicit TMemoryConfigRegistry(TMemIniFile& aStore) : FStore(aStore) {}
    bool SectionExists(const QString& aSection) const override { return FStore.SectionExists(aSection); }
    bool ValueExists(const QString& aSection, const QString& aIdent) const override
    {
        return FStore.ValueExists(aSection, aIdent);
    }
    QString ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const override
    {
        return FStore.ReadString(aSection, aIdent, aDefault);
    }
    int ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const override
    {
        return FStore.ReadInteger(aSection, aIdent, aDefault);
    }
    void WriteString(const QString& aSection, const QString& aIdent, const QString& aValue) override
    {
        FStore.WriteString(aSection, aIdent, aValue);
    }
    void WriteInteger(const QString& aSection, const QString& aIdent, int aValue) override
    {
        FStore.WriteInteger(aSection, aIdent, aValue);
    }
    void DeleteKey(const QString& aSection, const QString& aIdent) override { FStore.DeleteKey(aSection, aIdent); }

private:
    TMemIniFile& FStore;
};

TMemIniFile& MemoryRegistryStore()
{
    static TMemIniFile store;
    return store;
}

TConfigRegistryFactory& RegistryFactory()
{
    static TConfigRegistryFactory factory;
    return factory;
}

TProgramINIFileFunction& ProgramINIFileFunction()
{
    static TProgramINIFileFunction function;
    return function;
}

TConfigClasses& ProcessConfigClasses()
{
    static TConfigClasses list;
    return list;
}

std::unique_ptr<TConfig>& ProcessConfig()
{
    static std::unique_ptr<TConfig> holder;
    return holder;
}

TConfigMessageHandler& MessageHandler()
{
    static TConfigMessageHandler handler;
    return handler;
}

} // namespace

void SetConfigMessageHandler(TConfigMessageHandler aHandler) { MessageHandler() = std::move(aHandler); }

void ShowConfigMessage(const QString& aMessage)
{
    if (const auto& h = MessageHandler())
        h(aMessage);
    else
        Trace::TraceMsg(aMessage);
}

void SetConfigRegistryFactory(TConfigRegistryFactory aFactory) { RegistryFactory() = std::move(aFactory); }
void ClearMemoryConfigRegistry() { MemoryRegistryStore().Clear(); }
void SetProgramINIFileFunction(TProgramINIFileFunction aFunction) { ProgramINIFileFunction() = std::move(aFunction); }

TMemIniFile* ProgramINIFile()
{
    const auto& f = ProgramINIFileFunction();
    return f ? f() : nullptr;
}

// TBaseConfig

TBaseConfig::TBaseConfig(TMemIniFile*) {}
TBaseConfig::~TBaseConfig() = default;
void TBaseConfig::LoadSettings(TMemIniFile&) {}
void TBaseConfig::SaveSettings(TMemIniFile&) {}

void TBaseConfig::AttachINIFiles(TMemIniFile* aDBINIFile, TMemIniFile* aFileINIFile)
{
    FDBINIFile = aDBINIFile;
    FFileINIFile = aFileINIFile;
}

std::unique_ptr<TConfigRegistry> TBaseConfig::OpenRegistry()
{
    if (const auto& f = RegistryFactory())
        return f();
    return std::make_unique<TMemoryConfigRegistry>(MemoryRegistryStore());
}

void TBaseConfig::WriteJPEG(TMemIniFile& aINIFile, const QByteArray& aImage, const QString& aKey, const QString& aSection)
{
    aINIFile.WriteBinaryStream(aSection, aKey, aImage);
}

void TBaseConfig::ReadJPEG(const TMemIniFile& aINIFile, QByteArray& aImage, const QString& aKey, const QString& aSection)
{
    Trace::TraceMethod(QStringLiteral("ReadJPEG"));
    QByteArray bytes;
    if (aINIFile.ReadBinaryStream(aSection, aKey, bytes) > 0) {
        Trace::TraceValue(QStringLiteral("lMS.Size"), QString::number(bytes.size()));
        aImage = bytes;
    }
}

// TConfigClass

TConfigClass::TConfigClass(QString aName, TMemIniFile* aIF, TBaseConfigClass aClass)
    : FName(std::move(aName)), FConfigClass(aClass), FDBINIFile(aIF)
{
}

TConfigClass::~TConfigClass() = default;

TBaseConfig& TConfigClass::Config()
{
    if (!FConfig) {
        FConfig = FConfigClass->Create(FDBINIFile);
        FConfig->AttachINIFiles(FDBINIFile, ProgramINIFile());
    }
    return *FConfig;
}

void TConfigClass::SetConfigClass(TBaseConfigClass aClass)
{
    if (aClass == FConfigClass)
        return;
    FConfigClass = aClass;
    FConfig.reset();
}

// TConfigClasses

int TConfigClasses::Add(const QString& aName, TBaseConfigClass aConfigClass)
{
    FItems.push_back(std::make_unique<TConfigClass>(aName, nullptr, aConfigClass));
    return Count() - 1;
}

bool TConfigClasses::Replace(const QString& aName, TBaseConfigClass aConfigClass)
{
    TConfigClass* item = FindByName(aName);
    if (!item)
        return false;
    item->SetConfigClass(aConfigClass);
    return true;
}

void TConfigClasses::Assign(const TConfigClasses& aConfigs)
{
    FItems.clear();
    for (const auto& item : aConfigs.FItems)
        Add(item->Name(), item->ConfigClass());
}

TConfigClass* TConfigClasses::FindByName(const QString& aName) const
{
    for (const auto& item : FItems)
        if (QString::compare(item->Name(), aName, Qt::CaseInsensitive) == 0)
            return item.get();
    return nullptr;
}

TConfigClass* TConfigClasses::FindByClass(TBaseConfigClass aClass) const
{
    for (const auto& item : FItems)
        if (item->ConfigClass() == aClass)
            return item.get();
    return nullptr;
}

void TConfigClasses::LoadSettings(TMemIniFile& aINIFile, bool aFirstTimeLoadingConfig)
{
    for (const auto& item : FItems) {
        TBaseConfig& config = item->Config();
        config.AttachINIFiles(&aINIFile, ProgramINIFile());
        config.SetFirstTimeLoadingConfig(aFirstTimeLoadingConfig);
        try {
            config.LoadSettings(aINIFile);
        } catch (const std::exception& e) {
            Trace::TraceValue(QStringLiteral("Error loading ") + item->ConfigClass()->ClassName, QString::fromUtf8(e.what()));
            throw;
        }
    }
}

void TConfigClasses::SaveSettings(TMemIniFile& aINIFile)
{
    for (const auto& item : FItems) {
        if (!item->Initialized())
            continue;
        Trace::TraceMsg(QStringLiteral("Saving settings for ") + item->ConfigClass()->ClassName);
        item->Config().SaveSettings(aINIFile);
    }
}

void TConfigClasses::SetDBINIFile(TMemIniFile* aIF)
{
    for (const auto& item : FItems)
        item->SetDBINIFile(aIF);
}

void TConfigClasses::SetFileINIFile(TMemIniFile* aIF)
{
    for (const auto& item : FItems)
        item->SetFileINIFile(aIF);
}

// TConfig

TConfig::TConfig() : FDBINIFIle(std::make_unique<TMemIniFile>()), FConfigs(std::make_unique<TConfigClasses>())
{
    FConfigs->SetDBINIFile(FDBINIFIle.get());
    FConfigs->Assign(ProcessConfigClasses());
}

TConfig::~TConfig() = default;

void TConfig::RegisterConfigClass(const QString& aName, TBaseConfigClass aSetupClass)
{
    FConfigs->Add(aName, aSetupClass);
}

bool TConfig::ReplaceConfigClass(const QString& aName, TBaseConfigClass aSetupClass)
{
    return FConfigs->Replace(aName, aSetupClass);
}

TBaseConfig& TConfig::GetBaseConfig(const QString& aName)
{
    TConfigClass* item = FConfigs->FindByName(aName);
    if (!item)
        throw EConfigError(QStringLiteral("No settings object is registered as \"%1\".").arg(aName));
    return item->Config();
}

TBaseConfig& TConfig::GetBaseConfigByClass(TBaseConfigClass aBaseConfigClass)
{
    TConfigClass* item = FConfigs->FindByClass(aBaseConfigClass);
    if (!item)
        throw EConfigError(QStringLiteral("No settings object of class %1 is registered.").arg(aBaseConfigClass->ClassName));
    return item->Config();
}

void TConfig::LoadSettings()
{
    Trace::TraceMethod(QStringLiteral("LoadSettings"));
    Trace::TraceValue(QStringLiteral("Config Count"), QString::number(FConfigs->Count()));
    FConfigs->LoadSettings(*FDBINIFIle, FFirstTimeLoadingConfig);
    FLoaded = true;
}

void TConfig::SaveSettings() { FConfigs->SaveSettings(*FDBINIFIle); }

void TConfig::LoadFromStream(QIODevice* aStream)
{
    Trace::TraceMethod(QStringLiteral("LoadFromStream"));
    QByteArray bytes;
    if (aStream) {
        bytes = aStream->readAll();
        Trace::TraceValue(QStringLiteral("Stream Size"), QString::number(aStream->size()));
    }
    FDBINIFIle->Clear();
    FDBINIFIle->LoadFromBytes(bytes);
    if (aStream)
        Trace::LogIniText(QStringLiteral("Loading from Stream"), *FDBINIFIle);
    LoadSettings();
}

void TConfig::SaveToStream(QIODevice& aStream)
{
    SaveSettings();
    Trace::LogIniText(QStringLiteral("Saving to Stream"), *FDBINIFIle);
    const QByteArray bytes = FDBINIFIle->SaveToBytes();
    if (aStream.write(bytes) != bytes.size())
        throw EConfigError(QStringLiteral("The settings text could not be written."));
}

// Process-wide

void RegisterConfigClass(const QString& aName, TBaseConfigClass aConfigClass)
{
    Trace::TraceValue(QStringLiteral("Registering Setup Class"), aConfigClass->ClassName);
    ProcessConfigClasses().Add(aName, aConfigClass);
    if (auto& holder = ProcessConfig())
        holder->RegisterConfigClass(aName, aConfigClass);
}

void ReplaceConfigClass(const QString& aName, TBaseConfigClass aConfigClass)
{
    if (!ProcessConfigClasses().Replace(aName, aConfigClass))
        throw EConfigError(QStringLiteral("No settings object is registered as \"%1\".").arg(aName));
    if (auto& holder = ProcessConfig())
        holder->ReplaceConfigClass(aName, aConfigClass);
}

void InstallConfigClass(const QString& aName, TBaseConfigClass aConfigClass)
{
    if (ProcessConfigClasses().FindByClass(aConfigClass))
        return;
    if (ProcessConfigClasses().FindByName(aName))
        ReplaceConfigClass(aName, aConfigClass);
    else
        RegisterConfigClass(aName, aConfigClass);
}

const TConfigClasses& RegisteredConfigClasses() { return ProcessConfigClasses(); }

TConfig& Config()
{
    auto& holder = ProcessConfig();
    if (!holder)
        holder = std::make_unique<TConfig>();
    return *holder;
}

void FreeConfig() { ProcessConfig().reset(); }
