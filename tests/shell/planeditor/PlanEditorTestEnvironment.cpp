// The shell tests run windows on embedded client databases: one application
// object, the settings classes, the shipped limit tables, and the client
// database fixtures of the database tests (compiled here, as the shell's test
// target lists no sources of other folders).

#include "../../ui/UiTestEnvironment.h"

#include "model/tax/tables/TaxLibrary.h"

#include "../../database/access/ClientDBFixture.cpp"
#include "../../database/lists/FreshClientDB.cpp"

namespace {

class TShellTestEnvironment : public TUiTestEnvironment
{
public:
    TShellTestEnvironment() : TUiTestEnvironment("zarq_shell_tests") {}
    void SetUp() override
    {
        TUiTestEnvironment::SetUp();
        RegisterTaxLibrary();
    }
};

[[maybe_unused]] ::testing::Environment* const ShellTestEnvironment =
    ::testing::AddGlobalTestEnvironment(new TShellTestEnvironment);

} // namespace
