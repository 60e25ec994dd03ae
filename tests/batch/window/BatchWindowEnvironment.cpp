#include "../../ui/UiTestEnvironment.h"
#include "model/tax/tables/TaxLibrary.h"

namespace {

// Paychecks read the shipped tax tables; the windows need an application.
class TBatchWindowEnvironment : public TUiTestEnvironment
{
public:
    TBatchWindowEnvironment() : TUiTestEnvironment("zarq_batch_window_tests") {}
    void SetUp() override
    {
        TUiTestEnvironment::SetUp();
        RegisterTaxLibrary();
    }
};

[[maybe_unused]] ::testing::Environment* const BatchWindowEnvironment =
    ::testing::AddGlobalTestEnvironment(new TBatchWindowEnvironment);

} // namespace
