#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Engine accounts read the shipped contribution-limit tables; plans read the pension settings.
class TFedTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const FedEnvironment =
    ::testing::AddGlobalTestEnvironment(new TFedTestEnvironment);

} // namespace
