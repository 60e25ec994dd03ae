// Any bytes as a tax-table library: the reader refuses what is not a library
// with an error of ours, and what it reads converts into tax tables. Crashes,
// sanitizer reports and foreign exceptions are the faults looked for.
// (Some forged fields still come out as other errors than ELibraryFormatError,
// a money field past the Currency range as EOverflow for one, and a library
// whose directory checks out can fail the sequential read of ReadTaxTables;
// both are clean refusals.)

#include "foundation/types/Exceptions.h"
#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableReader.h"
#include "model/tax/tables/TaxTables.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    TTaxTableBytesReader reader(QByteArray(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize)));
    try {
        reader.Validate();
        for (const auto& item : reader.ReadTaxTables()) {
            TTaxTable table(item->FTableId);
            TTaxTableItemHelper::AssignTo(*item, table);
        }
        std::vector<TNamedID> names;
        reader.ReadTaxTableNames(names);
        (void)reader.TaxData();
    } catch (const Exception&) {
    }
    return 0;
}
