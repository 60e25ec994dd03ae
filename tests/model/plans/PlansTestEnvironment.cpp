#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Defined-contribution plans read the shipped contribution-limit tables and
// the pension settings.
class TPlansEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new TPlansEnvironment);

} // namespace
