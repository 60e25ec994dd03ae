#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// The sample households' accounts read the shipped limit tables and the
// pension settings.
class TPMaxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const PMaxEnvironment =
    ::testing::AddGlobalTestEnvironment(new TPMaxEnvironment);

} // namespace
