#include "model/tax/tables/TaxLibrary.h"

#include <gtest/gtest.h>

namespace {

// The accounts' contribution-limit records read the shipped limit tables.
class TEngineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterTaxLibrary(); }
};

[[maybe_unused]] ::testing::Environment* const Environment =
    ::testing::AddGlobalTestEnvironment(new TEngineEnvironment);

} // namespace
