#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// The accounts' contribution-limit records read the shipped limit tables;
// plans read the pension settings.
class TProjectionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
    }
};

[[maybe_unused]] ::testing::Environment* const ProjectionEnvironment =
    ::testing::AddGlobalTestEnvironment(new TProjectionEnvironment);

} // namespace
