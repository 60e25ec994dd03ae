#include "engine/script/TaxScriptEngine.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/accounts/ERContribDescription.h"
#include "model/tax/tables/TaxLibrary.h"

#include <QGuiApplication>

#include <gtest/gtest.h>
#include <memory>

namespace {

// Paychecks read the paycheck settings and the shipped tax tables; the
// reports' fonts and painting need a running application object.
class TBatchEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        RegisterTaxLibrary();
        RegisterSettingsClasses();
        // The employer-contribution descriptions and the tax tables' scripts,
        // as the program registers them.
        RegisterAccountsServices();
        InstallTaxScriptEngine();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "zarq_batch_tests";
        static char* argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { FApp.reset(); }

private:
    std::unique_ptr<QGuiApplication> FApp;
};

[[maybe_unused]] ::testing::Environment* const BatchEnvironment =
    ::testing::AddGlobalTestEnvironment(new TBatchEnvironment);

} // namespace
