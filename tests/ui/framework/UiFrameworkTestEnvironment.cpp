#include "foundation/settings/SettingsRegistration.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Window tests need one application object for the whole run.
class TUiFrameworkEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zarq_ui_framework_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        RegisterSettingsClasses();
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const UiFrameworkEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiFrameworkEnvironment);

} // namespace
