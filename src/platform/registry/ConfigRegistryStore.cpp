#include "platform/registry/ConfigRegistryStore.h"

#include "foundation/settings/BaseConfig.h"
#include "platform/registry/INIFileConfig.h"
#include "platform/registry/RegRoutines.h"

namespace {

class TRegConfigRegistry final : public TConfigRegistry
{
public:
    TRegConfigRegistry() : FReg(OpenRegIniFile(TRegRootKey::HKEY_CURRENT_USER, false)) {}
    ~TRegConfigRegistry() override { FReg->Flush(); }

    bool SectionExists(const QString& aSection) const override { return FReg->SectionExists(aSection); }
    bool ValueExists(const QString& aSection, const QString& aIdent) const override
    {
        return FReg->ValueExists(aSection, aIdent);
    }
    QString ReadString(const QString& aSection, const QString& aIdent, const QString& aDefault) const override
    {
        return FReg->ReadString(aSection, aIdent, aDefault);
    }
    int ReadInteger(const QString& aSection, const QString& aIdent, int aDefault) const override
    {
        return FReg->ReadInteger(aSection, aIdent, aDefault);
    }
    void WriteString(const QString& aSection, const QString& aIdent, const QString& aValue) override
    {
        FReg->WriteString(aSection, aIdent, aValue);
    }
    void WriteInteger(const QString& aSection, const QString& aIdent, int aValue) override
    {
        FReg->WriteInteger(aSection, aIdent, aValue);
    }
    void DeleteKey(const QString& aSection, const QString& aIdent) override { FReg->DeleteKey(aSection, aIdent); }

private:
    std::unique_ptr<TRegIniFile> FReg;
};

} // namespace

void RegisterSettingsRegistry()
{
    SetConfigRegistryFactory([] { return std::make_unique<TRegConfigRegistry>(); });
    SetProgramINIFileFunction([] { return &INIFileConfig().INIFile1(); });
}
