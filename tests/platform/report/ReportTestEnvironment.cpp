// The report tests' application object, kept apart from the helpers in
// ReportTestSupport.cpp, so that other test programs with an application
// of their own can share the helpers.

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fonts and painting need a running application object.
class TReportTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarq_report_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QGuiApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const ReportTestEnv =
    ::testing::AddGlobalTestEnvironment(new TReportTestEnvironment);

} // namespace
