#include "../UiTestEnvironment.h"

namespace {

[[maybe_unused]] ::testing::Environment* const UiFoundationEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiTestEnvironment("zarq_ui_foundation_tests"));

} // namespace
