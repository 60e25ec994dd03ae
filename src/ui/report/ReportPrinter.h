#pragma once

#include "platform/report/ArchiveStream.h"
#include "platform/report/PageArchive.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// Prints a page archive: each page on paper of its own size, aFromPage to
// aToPage (from 1; 0 for all). Raises EReportError when the printer cannot
// be opened. aProgress is told of every page sent (from 1).
void PrintArchive(const TPageArchive& aArchive, QPrinter& aPrinter, int aFromPage = 0, int aToPage = 0,
                  const std::function<void(int)>& aProgress = {});
// The same from an archive stream, one page at a time.
void PrintArchive(const TArchiveStream& aArchive, QPrinter& aPrinter, int aFromPage = 0, int aToPage = 0,
                  const std::function<void(int)>& aProgress = {});

// Where the printers of the print system and the papers each offers are
// asked; tests hand their own.
struct TPrinterCatalogue
{
    std::function<QStringList()> PrinterNames;
    // Empty when the system names none.
    std::function<QString()> DefaultPrinterName;
    std::function<QList<QPageSize>(const QString& aPrinter)> PaperSizes;
    // The paper the printer is set to now.
    std::function<QPageSize(const QString& aPrinter)> CurrentPaper;
    // The page set-up a new report takes on the default printer: its paper
    // and margins.
    std::function<QPageLayout()> DefaultPageLayout;

    // The installed printers; one that reports no papers offers the common ones.
    static TPrinterCatalogue Installed();
};

// The catalogue's answers at one moment, each asked at most once. Taken for
// one menu build or one print run and then dropped, so that a printer added
// or a paper changed in the printer set-up shows at the next one.
class TPrinterSnapshot
{
public:
    explicit TPrinterSnapshot(const TPrinterCatalogue& aCatalogue);

    const QStringList& PrinterNames() const;
    bool HasPrinters() const { return !PrinterNames().isEmpty(); }
    // The default printer, else the first one; empty without printers.
    QString DefaultPrinter() const;
    // The name when that printer is installed, else the default printer.
    QString ValidPrinterName(const QString& aName) const;
    // The printer's paper names, sorted.
    QStringList PaperNames(const QString& aPrinter) const;
    // The paper when the printer offers it (letter case ignored), else the
    // printer's current paper.
    QString ValidPaperName(const QString& aPrinter, const QString& aPaper) const;
    // The size of a paper the printer offers; none for one it does not.
    std::optional<QPageSize> PaperSize(const QString& aPrinter, const QString& aPaper) const;
    QPageSize CurrentPaper(const QString& aPrinter) const;
    QPageLayout DefaultPageLayout() const;

private:
    const QList<QPageSize>& PaperSizes(const QString& aPrinter) const;

    const TPrinterCatalogue& FCatalogue;
    mutable std::optional<QStringList> FPrinterNames;
    mutable std::optional<QString> FDefaultPrinterName;
    mutable std::optional<QPageLayout> FDefaultPageLayout;
    mutable QHash<QString, QList<QPageSize>> FPaperSizes;
    mutable QHash<QString, QPageSize> FCurrentPapers;
};

// A standard paper named by its key ("Letter", "A4").
QPageSize KeyedPaperSize(QPageSize::PageSizeId aID);

// What the printer set-up dialog chose besides the printer itself (paper,
// orientation, duplex, colour, paper source, collation), as text lines
// "Key=Value".
QByteArray PrinterDeviceSettings(const QPrinter& aPrinter);
// Applies settings PrinterDeviceSettings wrote; unknown keys and values out
// of range are skipped.
void LoadPrinterDeviceSettings(QPrinter& aPrinter, const QByteArray& aSettings);
// A printer for the set-up dialog: that printer with those settings, or, with
// no settings, the given orientation on the default printer.
std::unique_ptr<QPrinter> CreatePrinterSettings(const QString& aPrinterName, const QByteArray& aDeviceSettings,
                                                QPageLayout::Orientation aOrientation);
