#include "engine/script/libraries/ZARQScriptLibraries.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Every test scripter sees the program's libraries, as at start-up.
class TScriptLibrariesEnvironment : public ::testing::Environment
{
public:
    // Plans read the shipped limit tables and the pension settings.
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        RegisterZARQScriptLibraries();
    }
};

[[maybe_unused]] ::testing::Environment* const ScriptLibrariesEnv =
    ::testing::AddGlobalTestEnvironment(new TScriptLibrariesEnvironment);

} // namespace
