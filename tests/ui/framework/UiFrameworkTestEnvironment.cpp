#include "../UiTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const UiFrameworkEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_framework_tests"));

} // namespace
