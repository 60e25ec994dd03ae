#include "../UiTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const UiPlansEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_plans_tests"));

} // namespace
