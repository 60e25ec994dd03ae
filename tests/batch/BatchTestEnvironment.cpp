#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Paychecks read the paycheck settings and the shipped tax tables.
class TBatchEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const BatchEnvironment =
    ::testing::AddGlobalTestEnvironment(new TBatchEnvironment);

} // namespace
