#pragma once

// The retirement budget as a spreadsheet form for the client: only the
// amounts, the notes and the texts of the "Other" items can be edited. The
// layout of the sheet is the contract between the export and the import;
// both check a sheet against it before they trust it.

#include "foundation/types/Exceptions.h"
#include "platform/report/XlsxReader.h"

#include <QString>

class TRetireBudgetGrid;

ZARQ_DECLARE_EXCEPTION(EBudgetSheetError, Exception)

// The budget sheet as exported: row 1 the version, row 2 the instruction,
// row 3 the headers, then a category row before each category's items.
// The Important and Discretionary columns follow the grid's flags.
TXlsxSheet BuildBudgetSheet(const TRetireBudgetGrid& aGrid, bool aNotes);

// The first problem of a sheet against the layout; empty when it is valid.
QString VerifyBudgetSheet(const TXlsxSheet& aSheet);

// Writes the budget sheet as a protected XLSX workbook. Raises
// EBudgetSheetError when the sheet fails its own check or the file cannot be
// written.
void WriteBudgetSheet(const TRetireBudgetGrid& aGrid, bool aNotes, const QString& aFileName);

// Reads a checked sheet into the grid: amounts above zero, the "Other"
// texts and the notes; with aResetOptions every item's options are cleared
// first. Raises EBudgetSheetError, before any row is touched, when the sheet
// fails the check.
void LoadBudgetFromSheet(TRetireBudgetGrid& aGrid, const TXlsxSheet& aSheet, bool aResetOptions);

// The first sheet of the workbook, through the bounded XLSX reader; a file
// that is no readable workbook raises EBudgetSheetError with the reason.
TXlsxSheet ReadBudgetWorkbook(const QString& aFileName);
