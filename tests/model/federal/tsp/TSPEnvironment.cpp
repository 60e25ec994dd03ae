#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// Contribution-limit records read the shipped limit tables.
class TTSPEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterTaxLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const TSPEnvironmentInstance =
    ::testing::AddGlobalTestEnvironment(new TTSPEnvironment);

} // namespace
