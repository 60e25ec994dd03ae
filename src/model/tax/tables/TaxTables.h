#pragma once

// The income-tax tables in memory: a table per tax authority, its tax years,
// the filing statuses of a year and the brackets of a status. The
// process-wide list loads a table from the tax-table library the first time
// its ID is used and keeps it for the life of the process.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/Lifetime.h"
#include "model/tax/prompts/CustomPromptDefs.h"

#include <mutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TTaxScriptSource;
class TTaxTable;
class TTaxYear;
class TTaxStatus;
class TTaxedPaycheckTiers;

ZARQ_DECLARE_EXCEPTION(ETaxError, Exception)

// A name offered for selection with the ID it stands for.
struct TNamedID
{
    QString Name;
    int ID = 0;
    bool operator==(const TNamedID&) const = default;
};

// Scripts see these constants with the tables.
enum TTaxConstant : int { clState = 0, clStatus = 1 };

class TTaxBracket
{
public:
    // aHigh below 0: the bracket has no upper bound.
    TTaxBracket(int aID, Currency aLow, Currency aHigh, Currency aSubtract, double aPercent, Currency aAdd);

    int TaxBracketID() const { return FTaxBracketID; }
    Currency High() const { return FHigh; }
    Currency Subtract() const { return FSubtract; }
    double Percent() const { return FPercent; }
    double PercentUse() const { return FPercentUse; }
    Currency Add() const { return FAdd; }
    // Width of the bracket in dollars; -1 without an upper bound.
    double BracketTaxable() const { return FBracketTaxable; }
    Currency BracketTax() const { return FBracketTax; }

private:
    int FTaxBracketID;
    Currency FHigh;
    Currency FSubtract;
    double FPercent;
    double FPercentUse;
    Currency FAdd;
    double FBracketTaxable;
    Currency FBracketTax;
};

// Kept in ascending order of the upper bound, the unbounded bracket last.
class TTaxBrackets
{
public:
    void Add(std::unique_ptr<TTaxBracket> aItem);
    TTaxBracket& Add(int aID, Currency aLow, Currency aHigh, Currency aSubtract, double aPercent, Currency aAdd);
    TTaxBracket* TaxBracketByID(int aID) const;
    // Each upper bound as a plain number, one a line.
    QString HighCommaText() const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTaxBracket& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    void Assign(const TTaxBrackets& aOther);

private:
    std::vector<std::unique_ptr<TTaxBracket>> FItems;
};

// The script bookkeeping a year and a status share.
struct TTaxScriptState
{
    std::shared_ptr<TTaxScriptSource> Source;
    QString ScriptMethod;
    bool ScriptError = false;
    QString ScriptErrorMsg;
    int RunningScript = 0;
};

// Tracked: whoever keeps a status, year or table (a paycheck, a script) sees it go.
class TTaxStatus : public TLifetimeTracked
{
public:
    explicit TTaxStatus(int aStatusID);
    ~TTaxStatus();

    // The bracket tax on an income; see the tax calculation for the steps.
    // The tax on aIncome. The taxable income goes to aTaxable when given and
    // is kept by the status (for its scripts) when not: a status of the
    // shared tables is read by paychecks on several threads at once.
    Currency GetTaxDue(TTaxedPaycheckTiers& aBrackets, bool aIs1040, Currency aIncome, int aAllow, int aAddAllow,
                       QStringList* aNotations, Currency* aTaxable = nullptr);

    int StatusID() const { return FStatusID; }
    const QString& StatusName() const { return FStatusName; }
    void SetStatusName(const QString& aValue) { FStatusName = aValue; }
    const QString& StatusAbbr() const { return FStatusAbbr; }
    void SetStatusAbbr(const QString& aValue) { FStatusAbbr = aValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool aValue) { FVisible = aValue; }
    Currency Deduction() const { return FDeduction; }
    void SetDeduction(Currency aValue) { FDeduction = aValue; }
    double Allowance() const { return FAllowance; }
    void SetAllowance(double aValue) { FAllowance = aValue; }
    double AddAllow() const { return FAddAllow; }
    void SetAddAllow(double aValue) { FAddAllow = aValue; }
    TTaxBrackets& TaxBrackets() { return FTaxBrackets; }
    const TTaxBrackets& TaxBrackets() const { return FTaxBrackets; }
    Currency TaxableIncome() const { return FTaxableIncome; }
    TTaxYear* TaxYear() const { return FTaxYear; }

    const QStringList& TMSScript() const;
    void SetTMSScript(const QStringList& aLines);
    void SetTMSScriptText(const QString& aText);
    // Whether the compiled script defines BeforeCalculate or AfterCalculate;
    // false while no script engine is installed.
    bool HasScripting();
    bool RunningScript() const { return FScript.RunningScript > 0; }
    TTaxScriptState& ScriptState() { return FScript; }

    // A copy for one calculation; the compiled script is shared.
    void Assign(const TTaxStatus& aOther);

private:
    friend class TTaxStatuses;
    int FStatusID;
    QString FStatusName;
    QString FStatusAbbr;
    bool FVisible = true;
    Currency FDeduction;
    double FAllowance = 0;
    double FAddAllow = 0;
    TTaxBrackets FTaxBrackets;
    Currency FTaxableIncome;
    TTrackedPtr<TTaxYear> FTaxYear;
    TTaxScriptState FScript;
};

class TTaxStatuses
{
public:
    explicit TTaxStatuses(TTaxYear* aTaxYear) : FTaxYear(aTaxYear) {}

    TTaxStatus& Add(std::unique_ptr<TTaxStatus> aStatus);
    TTaxStatus& Add(int aID);
    TTaxStatus* StatusByName(const QString& aName) const;
    // Abbreviation first, ignoring case; a text of two or more characters
    // that no abbreviation matches is tried as a name.
    TTaxStatus* StatusByAbbr(const QString& aAbbr) const;
    TTaxStatus* DefaultStatus() const { return FItems.empty() ? nullptr : FItems.front().get(); }
    bool FindStatusByName(const QString& aName) const { return StatusByName(aName) != nullptr; }
    void GetStatusList(std::vector<TNamedID>& aStrs, bool aIncludeNonVisible = false) const;
    void GetStatusAbbrList(std::vector<TNamedID>& aStrs, bool aIncludeNonVisible = false) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTaxStatus& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    void Clear() { FItems.clear(); }

private:
    TTrackedPtr<TTaxYear> FTaxYear;
    std::vector<std::unique_ptr<TTaxStatus>> FItems;
};

class TTaxYear : public TLifetimeTracked
{
public:
    TTaxYear(int aTaxYearID, const QString& aDescription);
    ~TTaxYear();

    int TaxYearID() const { return FTaxYearID; }
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& aValue) { FDescription = aValue; }
    TTaxTable* TaxTable() const { return FTaxTable; }
    TTaxStatuses& Statuses() { return FStatuses; }
    const TTaxStatuses& Statuses() const { return FStatuses; }

    bool AddAllow() const { return FAddAllow; }
    void SetAddAllow(bool aValue) { FAddAllow = aValue; }
    Currency AfterDeduction() const { return FAfterDeduct; }
    void SetAfterDeduction(Currency aValue) { FAfterDeduct = aValue; }
    Currency AfterCredit() const { return FAfterCredit; }
    void SetAfterCredit(Currency aValue) { FAfterCredit = aValue; }

    // Prompt texts, trimmed of surrounding blanks when set.
    const QString& StatusPrompt() const { return FStatusPrompt; }
    void SetStatusPrompt(const QString& aValue) { FStatusPrompt = aValue.trimmed(); }
    const QString& AllowPrompt() const { return FAllowPrompt; }
    void SetAllowPrompt(const QString& aValue) { FAllowPrompt = aValue.trimmed(); }
    const QString& StatusHeader() const { return FStatusHeader; }
    void SetStatusHeader(const QString& aValue) { FStatusHeader = aValue.trimmed(); }
    const QString& StatusAllowPrompt() const { return FStatuAllowPrompt; }
    void SetStatusAllowPrompt(const QString& aValue) { FStatuAllowPrompt = aValue.trimmed(); }
    const QString& AddAllowPrompt() const { return FAddallowPrompt; }
    void SetAddAllowPrompt(const QString& aValue) { FAddallowPrompt = aValue.trimmed(); }

    bool ShowAllowPrompt() const { return FShowAllowPrompt; }
    void SetShowAllowPrompt(bool aValue) { FShowAllowPrompt = aValue; }
    bool ShowStatusPrompt() const { return FShowStatusPrompt; }
    void SetShowStatusPrompt(bool aValue) { FShowStatusPrompt = aValue; }
    bool HasCalcs() const { return FHasCalcs; }
    void SetHasCalcs(bool aValue) { FHasCalcs = aValue; }
    TDateTime LastModified() const { return FLastModified; }
    void SetLastModified(TDateTime aValue) { FLastModified = aValue; }

    // The custom prompt definitions as their INI text and as read from it.
    bool CustomPromptsActive() const { return FCustomPromptsActive; }
    void SetCustomPromptsActive(bool aValue) { FCustomPromptsActive = aValue; }
    const QString& CustomPromptsData() const { return FCustomPromptsData; }
    void SetCustomPromptsData(const QString& aValue);
    const TCustomPromptDefMgr& CustomPrompts() const { return *FCustomPrompts; }
    bool HasCustomPrompts() const { return FCustomPromptsActive && !FCustomPromptsData.trimmed().isEmpty(); }

    const QStringList& TMSScript() const;
    void SetTMSScript(const QStringList& aLines);
    void SetTMSScriptText(const QString& aText);
    // A script of one line or none counts as no script.
    bool HasScripting();
    bool RunningScript() const { return FScript.RunningScript > 0; }
    TTaxScriptState& ScriptState() { return FScript; }

    void Assign(const TTaxYear& aOther);

private:
    friend class TTaxYears;
    int FTaxYearID;
    QString FDescription;
    TTrackedPtr<TTaxTable> FTaxTable;
    TTaxStatuses FStatuses;
    bool FAddAllow = false;
    Currency FAfterDeduct;
    Currency FAfterCredit;
    QString FStatusPrompt;
    QString FAllowPrompt;
    QString FStatusHeader;
    QString FStatuAllowPrompt;
    QString FAddallowPrompt;
    bool FShowAllowPrompt = false;
    bool FShowStatusPrompt = false;
    bool FHasCalcs = false;
    TDateTime FLastModified = 0;
    bool FCustomPromptsActive = false;
    QString FCustomPromptsData;
    std::unique_ptr<TCustomPromptDefMgr> FCustomPrompts = std::make_unique<TCustomPromptDefMgr>();
    TTaxScriptState FScript;
};

class TTaxYears
{
public:
    explicit TTaxYears(TTaxTable* aTaxTable) : FTaxTable(aTaxTable) {}

    TTaxYear& Add(std::unique_ptr<TTaxYear> aItem);
    TTaxYear& Add(int aTaxYearID, const QString& aDescription);
    TTaxYear* YearByID(int aID) const;
    bool YearExists(const TTaxYear* aTaxYear) const;
    int IndexOf(const TTaxYear* aTaxYear) const;
    // The default year first, then the others by descending ID.
    void SortByYear();
    // The default year first, then the others by the last change, latest first.
    void SortByLastModified();
    int Count() const { return static_cast<int>(FItems.size()); }
    TTaxYear& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    void Clear();

    // The stored default year; nil until set or worked out by DefaultYearIdx.
    TTaxYear* DefaultYear() const { return FDefaultYear; }
    void SetDefaultYear(TTaxYear* aYear);
    // With no default set: the only year, else the greatest ID (the first on ties).
    int DefaultYearIdx();
    void SetDefaultYearIdx(int aIndex);
    int DefaultYearID();
    void SetDefaultYearID(int aID);
    TTaxYear* ActiveYear();
    int ActiveYearIdx();
    void SetActiveYearIdx(int aIndex) { FActiveYearIdx = aIndex; }
    // -1 when there is no year.
    int ActiveYearID();
    void SetActiveYearID(int aID);

private:
    TTrackedPtr<TTaxTable> FTaxTable;
    std::vector<std::unique_ptr<TTaxYear>> FItems;
    int FActiveYearIdx = -1;
    TTaxYear* FDefaultYear = nullptr;
};

class TTaxTable : public TLifetimeTracked
{
public:
    explicit TTaxTable(int aTaxTableID);
    ~TTaxTable();

    int TaxTableID() const { return FTaxTableID; }
    const QString& TableName() const { return FTableName; }
    void SetTableName(const QString& aValue) { FTableName = aValue; }
    const QString& TableAbbr() const { return FTableAbbr; }
    void SetTableAbbr(const QString& aValue) { FTableAbbr = aValue; }
    bool IsState() const { return FIsState; }
    void SetIsState(bool aValue) { FIsState = aValue; }
    int StateID() const { return FStateID; }
    void SetStateID(int aValue) { FStateID = aValue; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool aValue) { FVisible = aValue; }
    int RedirectID() const { return FRedirectID; }
    void SetRedirectID(int aValue) { FRedirectID = aValue; }
    // The year the library names as default.
    int DefaultYearID() const { return FDefaultYearID; }
    void SetDefaultYearID(int aValue) { FDefaultYearID = aValue; }

    TTaxYears& Years() { return FYears; }
    const TTaxYears& Years() const { return FYears; }
    TTaxYear* ActiveYear() { return FYears.ActiveYear(); }
    TTaxYear* DefaultYear() { return FYears.DefaultYear(); }
    bool UsingDefaultYear();
    void Clear() { FYears.Clear(); }

    // A deep copy (the compiled scripts shared) for one calculation.
    std::unique_ptr<TTaxTable> Clone() const;

private:
    int FTaxTableID;
    TTaxYears FYears;
    bool FIsState = false;
    QString FTableName;
    QString FTableAbbr;
    int FStateID = 0;
    bool FVisible = true;
    int FRedirectID = -1;
    int FDefaultYearID = 0;
};

class TTaxTables : public TLifetimeTracked
{
public:
    // Makes the table of an ID from its source; the process-wide list asks
    // the tax-table manager.
    using TLoader = std::function<std::unique_ptr<TTaxTable>(int aID)>;

    TTaxTables();
    explicit TTaxTables(TLoader aLoader);
    ~TTaxTables();
    TTaxTables(const TTaxTables&) = delete;
    TTaxTables& operator=(const TTaxTables&) = delete;

    // A list over copies of another list's tables, made as they are asked
    // for: what a script changes in it never reaches the other list.
    static std::unique_ptr<TTaxTables> ScratchCopyOf(TTaxTables& aSource);

    // Never nil: an ID the library lacks gives an empty table that stays listed.
    TTaxTable& TaxTableByID(int aID);
    TTaxTable& GetTaxTableByID(int aID) { return TaxTableByID(aID); }
    TTaxTable& FederalTable() { return TaxTableByID(88); }
    TTaxTable& Add(std::unique_ptr<TTaxTable> aTable);
    // The table's own ID when visible, else its redirect (-1 without one).
    int ValidTaxTableID(int aTaxTableID);
    int RemoveByID(int aID);
    bool TaxTableExists(const TTaxTable* aTaxTable) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    TTaxTable& operator[](int aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    void Clear()
    {
        const std::lock_guard lock(FLock);
        FItems.clear();
    }

    void GetTaxTableNames(bool aOnlyStates, bool aOnlyVisible, std::vector<TNamedID>& aStrs) const;
    bool StateIDValid(int aStateID) const;
    // The full name of a status text, matched against the default year of the table.
    QString GetStatusName(int aTaxTableID, const QString& aStatus);

private:
    TTaxTable& LoadTaxTable(int aID);

    TLoader FLoader;
    // Tables load on first use from any calculation thread; a loaded table
    // stays where it is until removed.
    mutable std::recursive_mutex FLock;
    std::vector<std::unique_ptr<TTaxTable>> FItems;
};

// The process-wide tables, created on first call.
TTaxTables& TaxTables();
