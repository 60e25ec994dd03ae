#pragma once

// Reading the tables the tax library ships as text: CSV with a header line,
// '#' comment lines and quoted fields, built into the program as resources.

#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

class Currency;

ZARQ_DECLARE_EXCEPTION(ETaxDataError, Exception)

// Links the library's resources in; safe to call from any thread, any number of times.
void InitTaxResources();

// The text of resource ":/tax/<aName>"; raises ETaxDataError when it is missing
// or larger than aMaxSize.
QByteArray ReadTaxResource(const QString& aName, qsizetype aMaxSize);

// The text of the resource at aPath (":/<prefix>/<name>"), with the same checks;
// the messages name the part of the path after its last slash.
QByteArray ReadDataResource(const QString& aPath, qsizetype aMaxSize);

// One CSV line: fields split at commas outside double quotes; "" inside quotes is
// a quote. False when a quoted field is not closed.
bool SplitCsv(const QString& aLine, QStringList& aFields);

// A parsed table: the header and its data rows, every row as wide as the header.
// Cell readers check the text and raise ETaxDataError naming the table and line.
class TTaxDataCsv
{
public:
    struct TRow
    {
        int Line = 0;
        QStringList Fields;
    };

    // aTitle names the table in messages. Raises ETaxDataError on a text larger
    // than aMaxSize, an unclosed quote, no header or a row of the wrong width.
    static TTaxDataCsv Parse(const QByteArray& aText, const QString& aTitle, qsizetype aMaxSize);

    const QString& Title() const { return FTitle; }
    const std::vector<TRow>& Rows() const { return FRows; }
    // Index of a header column; raises when the column is missing.
    int Column(const QString& aName) const;

    // The trimmed cell.
    QString Text(const TRow& aRow, int aColumn) const;
    bool IsEmpty(const TRow& aRow, int aColumn) const { return Text(aRow, aColumn).isEmpty(); }
    // A whole number within aMin..aMax.
    int Integer(const TRow& aRow, int aColumn, int aMin, int aMax) const;
    // A plain decimal number (no exponent) within aMin..aMax.
    double Number(const TRow& aRow, int aColumn, double aMin, double aMax) const;
    // A non-negative amount with at most two decimals.
    Currency Money(const TRow& aRow, int aColumn) const;
    // An ISO date (yyyy-mm-dd) as days since 1899-12-30.
    double Date(const TRow& aRow, int aColumn) const;

    [[noreturn]] void Fail(const TRow& aRow, const QString& aWhat) const;
    [[noreturn]] void Fail(const QString& aWhat) const;

private:
    QString FTitle;
    QStringList FHeader;
    std::vector<TRow> FRows;
};
