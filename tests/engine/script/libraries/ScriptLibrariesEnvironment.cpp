#include "engine/script/libraries/ZARQScriptLibraries.h"

#include <gtest/gtest.h>

namespace {

// Every test scripter sees the program's libraries, as at start-up.
class TScriptLibrariesEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { RegisterZARQScriptLibraries(); }
};

[[maybe_unused]] ::testing::Environment* const ScriptLibrariesEnv =
    ::testing::AddGlobalTestEnvironment(new TScriptLibrariesEnvironment);

} // namespace
