#pragma once

// The stored records of the tax-table library: a table, its years, a year's
// filing statuses and a status's brackets, as the library streams and the
// year settings text hold them, and their conversion to the calculation
// objects of the tax tables.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

#include <vector>

class TByteReader;
class TByteWriter;
class TMemIniFile;
class TTaxTable;
class TTaxYear;
class TTaxStatus;

class TTaxBracketItem
{
public:
    // Stream tags: 1 ID, 2 high, 3 subtract, 4 percent, 5 base tax, 6 status ID.
    void LoadFromStream(TByteReader& aStream);
    void LoadFromINIFile(const TMemIniFile& aIni, int aStatusIdx, int aBracketIdx);
    void SaveToINIFile(TMemIniFile& aIni, int aStatusIdx, int aBracketIdx) const;

    int FBracketID = 0;
    int FStatusId = 0;
    Currency FHighIncome;     // below 0: no upper bound
    Currency FSubtractIncome;
    double FPercent = 0;
    Currency FBaseTax;
};
using TTaxBracketItems = std::vector<TTaxBracketItem>;

// Each bracket's upper bound as a plain number followed by CR LF.
QString HighCommaText(const TTaxBracketItems& aBrackets);

class TTaxStatusItem
{
public:
    void LoadFromStream(TByteReader& aStream);
    void LoadFromINIFile(const TMemIniFile& aIni, int aStatusIdx);
    void SaveToINIFile(TMemIniFile& aIni, int aStatusIdx) const;

    int FStatusId = 0;
    QString FAbbr;
    QString FScript;
    Currency FDeduction;
    QString FName;
    double FAllowance = 0;
    double FAddAllow = 0;
    TTaxBracketItems FTaxBrackets;
    int FTaxYearId = 0;
    bool FVisible = true;
    bool FUseOtherBracket = false;
    QString FOtherBracket;
};

class TStatusItems : public std::vector<TTaxStatusItem>
{
public:
    TTaxStatusItem& Add();
    // First match ignoring case; -1 or nil when none.
    int IndexByAbbr(const QString& aAbbr) const;
    const TTaxStatusItem* ByAbbr(const QString& aAbbr) const;
    bool AbbrExists(const QString& aAbbr) const { return IndexByAbbr(aAbbr) >= 0; }
    int IndexByName(const QString& aName) const;
    const TTaxStatusItem* ByName(const QString& aName) const;
};

class TTaxYearItem
{
public:
    TTaxYearItem();

    // Reads tags 1 to 19; tag 19 is the settings text, which replaces the
    // prompts, amounts, flags, script and the whole status list.
    void LoadFromStream(TByteReader& aStream);
    // Writes tags 1, 2, 8, 18 and 19; the rest travels in the settings text.
    void SaveToStream(TByteWriter& aStream) const;
    void LoadFromINIFile(const TMemIniFile& aIni);
    void SaveToINIFile(TMemIniFile& aIni) const;
    // The settings text as stored: CR LF lines.
    QString SettingsText() const;
    void SetSettingsText(const QString& aText);

    TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(TDateTime aValue) { FLastModified = aValue; }

    int FYearId = 0;
    QString FDescription;
    bool FIsDefault = false;
    QString FStatusPrompt;
    Currency FAfterTaxDeduction;
    QString FAllowPrompt;
    TDateTime FLastModified;
    QString FAddAllowPrompt;
    Currency FAfterTaxCredit;
    QString FScript;
    QString FStatusAllowPrompt;
    bool FHasCalcs = false;
    bool FShowStatusPrompt = false;
    bool FHasAddAllow = false;
    bool FShowAllowPrompt = false;
    QString FStatusHeader;
    bool FCustomPromptsActive = false;
    QString FCustomPromptsData;
    TStatusItems FStatuses;
    int FTaxTableId = 0;
};

class TTaxYearItems : public std::vector<TTaxYearItem>
{
public:
    TTaxYearItem& Add(int aID);
    const TTaxYearItem* ByID(int aID) const;
    int IndexOfID(int aID) const;
};

class TTaxTableItem
{
public:
    void LoadFromStream(TByteReader& aStream);
    // Tags in the order 1, 2, 3, 4, 5, 7, 8, 9, 6, 0.
    void SaveToStream(TByteWriter& aStream) const;
    void Clear();
    // The year named by DefaultYearID, else the one described "Current", else the last.
    const TTaxYearItem* GetDefaultYear() const;

    int FTableId = 0;
    QString FTableName;
    QString FTableAbbr;
    bool FIsState = false;
    int FStateId = 0;
    TTaxYearItems FYears;
    bool FVisible = true;
    int FRedirectID = -1;
    int FDefaultYearID = 0;
};

class TTaxDataItem
{
public:
    void LoadFromStream(TByteReader& aStream);
    void SaveToStream(TByteWriter& aStream) const;

    int FTaxYear = 0;
    TDateTime FLastUpdated = 0;
};

// Conversion of stored items into the calculation objects.
struct TTaxTableItemHelper
{
    // Fills a table whose ID the caller has set.
    static void AssignTo(const TTaxTableItem& aItem, TTaxTable& aTable);
};
struct TTaxYearItemHelper
{
    static void AssignTo(const TTaxYearItem& aItem, TTaxYear& aYear);
};
struct TTaxStatusItemHelper
{
    static void AssignTo(const TTaxStatusItem& aItem, TTaxStatus& aStatus, const TTaxBracketItems& aBrackets);
};
