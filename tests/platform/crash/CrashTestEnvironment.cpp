#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The network clients need an event loop's application object.
class TCrashTestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "zarq_crash_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QCoreApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QCoreApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const GCrashEnvironment =
    ::testing::AddGlobalTestEnvironment(new TCrashTestEnvironment);

} // namespace
