#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Plans read the shipped limit tables and the pension settings.
class TRetirementLibrariesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const RetirementLibrariesEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new TRetirementLibrariesEnvironment);

} // namespace
