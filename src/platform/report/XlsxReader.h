#pragma once

#include "foundation/types/Exceptions.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

// A workbook that cannot be read: not a ZIP, broken XML, or past a bound.
ZARQ_DECLARE_EXCEPTION(EXlsxReadError, Exception)

// Bounds on one workbook; a reader stops at the first one passed, before
// memory grows past it.
struct TXlsxLimits
{
    int64_t MaxFileSize = 64LL * 1024 * 1024;
    // Uncompressed bytes of any one part (sheet, shared strings, styles).
    int64_t MaxPartSize = 128LL * 1024 * 1024;
    int MaxSharedStrings = 1000000;
    // Characters of all shared strings together.
    int64_t MaxSharedChars = 32LL * 1024 * 1024;
    int MaxRows = 200000;
    int MaxColumns = 512;
    // Cells a sheet holds, the empty ones before each row's last cell
    // included: rows of one far cell cost as much as full rows.
    int64_t MaxCells = 1000000;
    int MaxCellLength = 32767; // the most a spreadsheet cell holds
};

enum class TXlsxCellType { Empty, Number, Text, Boolean, Error };

struct TXlsxCell
{
    TXlsxCellType Type = TXlsxCellType::Empty;
    // Text, the error text ("#DIV/0!") or the number's own text as stored.
    QString Text;
    double Number = 0;
    // A number under a date or time format: days since the workbook's epoch.
    bool IsDate = false;
};

struct TXlsxSheet
{
    QString Name;
    // Row 1 first; rows and cells up to the last one that holds anything.
    QList<QList<TXlsxCell>> Rows;
};

// Reads the sheets of an Office Open XML workbook (.xlsx) over libzip and
// QXmlStreamReader: shared and inline strings, numbers, Booleans, error cells,
// and dates (by the cell's number format), in both date systems.
class TXlsxReader
{
public:
    // Opens the workbook and reads its sheet list and shared strings.
    explicit TXlsxReader(const QString& aFileName, const TXlsxLimits& aLimits = {});
    ~TXlsxReader();
    TXlsxReader(const TXlsxReader&) = delete;
    TXlsxReader& operator=(const TXlsxReader&) = delete;

    QStringList SheetNames() const;
    int SheetIndex(const QString& aName) const; // ignoring case; -1 when none
    TXlsxSheet ReadSheet(int aIndex) const;
    bool Date1904() const { return FDate1904; }

    // The calendar date and time of a serial in the given date system;
    // invalid for a serial out of range. Serial 60 of the 1900 system is a
    // day that never was: it reads as 1900-02-28.
    static QDateTime SerialToDateTime(double aSerial, bool aDate1904 = false);
    // Excel column letters to a 1-based column ("A" 1, "AA" 27); 0 when none.
    static int ColumnNumber(QStringView aReference);

private:
    QByteArray ReadPart(const QString& aPartName, bool aRequired) const;

    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
    TXlsxLimits FLimits;
    bool FDate1904 = false;
};
