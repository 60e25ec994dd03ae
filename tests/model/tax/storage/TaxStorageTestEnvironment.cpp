#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Employer files validate their state tables against the shipped tax tables.
class TTaxStorageEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const TaxStorageEnvironment =
    ::testing::AddGlobalTestEnvironment(new TTaxStorageEnvironment);

} // namespace
