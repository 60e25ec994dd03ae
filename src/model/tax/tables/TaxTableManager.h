#pragma once

// The one way to the tax-table library: chooses its source (the library built
// into the program or a library file), keeps one open reader, and answers what
// the rest of the program asks of the library.

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QString>

#include <memory>
#include <mutex>
#include <vector>

class TTaxTable;
class TTaxTableStreamReader;
class TTaxTableItem;
struct TNamedID;

// No library could be opened, or the one named is missing or damaged.
ZARQ_DECLARE_EXCEPTION(ETaxTableSourceError, Exception)

enum TTaxTableSource { ttsNone, ttsAuto, ttsRes, ttsFile };

class TTaxTableManager
{
public:
    TTaxTableManager();
    ~TTaxTableManager();
    TTaxTableManager(const TTaxTableManager&) = delete;
    TTaxTableManager& operator=(const TTaxTableManager&) = delete;

    static const QString DefaultFileName;

    void Disconnect() { CloseReader(); }

    TTaxTableSource TaxTableSource() const { return FTaxTableSource; }
    void SetTaxTableSource(TTaxTableSource aValue);
    const QString& TaxTableFile() const { return FFilename; }
    // An empty name gives "TaxTables.dat".
    void SetTaxTableFile(const QString& aValue);
    // The folder a relative file name is taken from: the program's folder
    // unless set. Never the current folder.
    QString DataFolder() const;
    void SetDataFolder(const QString& aFolder);
    // The file a relative or absolute TaxTableFile names.
    QString ResolvedFileName() const;

    // Opens the library now; raises ETaxTableSourceError with the reason when
    // it cannot (the shell shows it at start-up).
    void Connect() { GetReader(); }

    // Fills a table of the ID it carries; leaves it untouched when the library lacks it.
    void GetTaxTable(TTaxTable& aTS);
    void GetTaxTableNames(bool aOnlyStates, bool aOnlyVisible, std::vector<TNamedID>& aStrs);
    int IDFromStateId(int aStateID);
    // Whether the library holds a table with this ID.
    bool GetStateIDValid(int aStateID);
    bool StateIDValid(int aStateID) { return GetStateIDValid(aStateID); }
    // The standard deduction, in dollars, of a status of table 89's default year; 0 when absent.
    double GetFederalDeduction(const QString& aStatusAbbr);
    double FederalDeduction(const QString& aStatusAbbr) { return GetFederalDeduction(aStatusAbbr); }
    // The allowance of the first status of table 89's default year; 0 when absent.
    double FederalAllowance();
    int TaxYear();
    QString TaxYearStr() { return QString::number(TaxYear()); }
    TDateTime LastUpdated();

private:
    void OpenReader();
    TTaxTableStreamReader& GetReader();
    void CloseReader();
    // Table 89's default year as the federal answers take it: the year of
    // DefaultYearID searched from the last, else the last year.
    const class TTaxYearItem* FederalYear(const TTaxTableItem& aItem) const;

    // One reader for every calculation thread: each question takes it in turn.
    mutable std::recursive_mutex FLock;
    std::unique_ptr<TTaxTableStreamReader> FReader;
    TTaxTableSource FTaxTableSource = ttsAuto;
    QString FFilename;
    QString FDataFolder;
};

// The process-wide manager, created on first call.
TTaxTableManager& TaxTableManager();
