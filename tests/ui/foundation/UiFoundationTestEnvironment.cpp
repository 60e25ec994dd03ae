#include "foundation/settings/SettingsRegistration.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// Window tests need one application object for the whole run.
class TUiFoundationEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zarq_ui_foundation_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        RegisterSettingsClasses();
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const UiFoundationEnvironment =
    ::testing::AddGlobalTestEnvironment(new TUiFoundationEnvironment);

} // namespace
