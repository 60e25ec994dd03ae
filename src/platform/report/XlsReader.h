#pragma once

// Reads the sheets of a workbook in the binary format before Office Open XML
// (.xls, BIFF 2 to 8) over libfreexl, into the same cells as TXlsxReader.

#include "platform/report/XlsxReader.h"

#include <memory>

class TXlsReader
{
public:
    // Opens the workbook whole; raises EXlsxReadError for a missing, oversized,
    // damaged or password-protected file.
    explicit TXlsReader(const QString& aFileName, const TXlsxLimits& aLimits = {});
    ~TXlsReader();
    TXlsReader(const TXlsReader&) = delete;
    TXlsReader& operator=(const TXlsReader&) = delete;

    QStringList SheetNames() const { return FSheetNames; }
    TXlsxSheet ReadSheet(int aIndex) const;
    bool Date1904() const { return FDate1904; }

private:
    QString FFileName;
    TXlsxLimits FLimits;
    const void* FHandle = nullptr;
    QStringList FSheetNames;
    bool FDate1904 = false;
};

// The sheet of that index of an .xls or .xlsx workbook, by the file's suffix
// (any other suffix reads as .xlsx); aDate1904 tells its date system and
// aSheetNames, when given, receives the names of all its sheets.
TXlsxSheet ReadWorkbookSheet(const QString& aFileName, int aIndex, const TXlsxLimits& aLimits, bool& aDate1904,
                             QStringList* aSheetNames = nullptr);
