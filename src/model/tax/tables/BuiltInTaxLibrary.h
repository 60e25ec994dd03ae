#pragma once

// The tax-table library built into the program. Its contents are kept as
// readable text (the catalogue of tables, their statuses, and one file of
// figures per table, each figure with its source); at first use the text is
// turned into a library of the stored layout, which the resource reader then
// reads like any library file.

// ETaxDataError: the text of the built-in tables is malformed; the message
// names file and line.
#include "model/tax/tables/TaxDataText.h"

#include <QByteArray>
#include <QString>

// Whether the program holds the tax-table texts.
bool BuiltInTaxLibraryAvailable();
// The built-in library, built once from the texts.
QByteArray BuiltInTaxLibrary();
// Builds a library from the texts in a folder ("tax_library.ini",
// "tax_tables.csv", "tax_statuses.csv" and the data files they name);
// raises ETaxDataError on malformed text.
QByteArray BuildTaxTableLibrary(const QString& aFolder);
