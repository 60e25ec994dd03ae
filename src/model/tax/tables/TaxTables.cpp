#include "model/tax/tables/TaxTables.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/MemIniFile.h"
#include "model/tax/tables/TaxScriptHost.h"
#include "model/tax/tables/TaxTableManager.h"
#include "model/tax/tables/TaxedPaycheck.h"

#include <QRegularExpression>
#include <QVariant>

#include <algorithm>

namespace {

Currency ToCents(long double aValue)
{
    return Currency(RoundMoneyExt(aValue));
}

} // namespace

// --- brackets -------------------------------------------------------------

TTaxBracket::TTaxBracket(int aID, Currency aLow, Currency aHigh, Currency aSubtract, double aPercent, Currency aAdd)
    : FTaxBracketID(aID), FHigh(aHigh), FSubtract(aSubtract), FPercent(aPercent), FPercentUse(aPercent * 0.01),
      FAdd(aAdd)
{
    FBracketTaxable = aHigh < Currency() ? -1.0 : (aHigh - aLow).ToDouble();
    FBracketTax = ToCents(static_cast<long double>(FBracketTaxable) * FPercentUse);
}

void TTaxBrackets::Add(std::unique_ptr<TTaxBracket> aItem)
{
    FItems.push_back(std::move(aItem));
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) {
        const bool aOpen = a->High() < Currency();
        const bool bOpen = b->High() < Currency();
        if (aOpen != bOpen)
            return bOpen;
        return a->High() < b->High();
    });
}

TTaxBracket& TTaxBrackets::Add(int aID, Currency aLow, Currency aHigh, Currency aSubtract, double aPercent,
                               Currency aAdd)
{
    auto item = std::make_unique<TTaxBracket>(aID, aLow, aHigh, aSubtract, aPercent, aAdd);
    TTaxBracket& ref = *item;
    Add(std::move(item));
    return ref;
}

TTaxBracket* TTaxBrackets::TaxBracketByID(int aID) const
{
    for (const auto& b : FItems)
        if (b->TaxBracketID() == aID)
            return b.get();
    return nullptr;
}

QString TTaxBrackets::HighCommaText() const
{
    QString text;
    for (const auto& b : FItems)
        text += b->High().ToString() + QLatin1Char('\n');
    return text;
}

void TTaxBrackets::Assign(const TTaxBrackets& aOther)
{
    FItems.clear();
    for (const auto& b : aOther.FItems)
        FItems.push_back(std::make_unique<TTaxBracket>(*b));
}

// --- statuses -------------------------------------------------------------

TTaxStatus::TTaxStatus(int aStatusID) : FStatusID(aStatusID)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
}

TTaxStatus::~TTaxStatus() = default;

const QStringList& TTaxStatus::TMSScript() const
{
    return FScript.Source->Lines();
}

void TTaxStatus::SetTMSScript(const QStringList& aLines)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
    FScript.Source->SetLines(aLines);
}

void TTaxStatus::SetTMSScriptText(const QString& aText)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
    FScript.Source->SetText(aText);
}

bool TTaxStatus::HasScripting()
{
    TTaxScriptSource& source = *FScript.Source;
    if (source.Lines().isEmpty())
        return false;
    const bool compiled = source.EnsureCompiled([this](const TTaxScriptFault& aFault) {
        TTaxTable* table = FTaxYear ? FTaxYear->TaxTable() : nullptr;
        const QString msg =
            QStringLiteral("A compiler exception occurred in the Tax Table \"%1\", Year \"%2\", Status \"%3\" script in the "
                           "\"%4\" method (Tax Table ID: %5; Status: %6). Line %7, Character %8: %9")
                .arg(table ? table->TableName() : QString(), FTaxYear ? FTaxYear->Description() : QString(),
                     FStatusName, FScript.ScriptMethod)
                .arg(FStatusID)
                .arg(FStatusAbbr)
                .arg(aFault.Line)
                .arg(aFault.Column)
                .arg(aFault.Message);
        FScript.ScriptErrorMsg = msg;
        FScript.ScriptError = true;
        ReportTaxScriptError(QStringLiteral("Compiler Exception in TMS Status script"), msg);
        throw ETaxScriptError(msg);
    });
    return compiled && (source.HasBefore() || source.HasAfter());
}

void TTaxStatus::Assign(const TTaxStatus& aOther)
{
    FStatusID = aOther.FStatusID;
    FStatusName = aOther.FStatusName;
    FStatusAbbr = aOther.FStatusAbbr;
    FVisible = aOther.FVisible;
    FDeduction = aOther.FDeduction;
    FAllowance = aOther.FAllowance;
    FAddAllow = aOther.FAddAllow;
    FTaxBrackets.Assign(aOther.FTaxBrackets);
    FTaxableIncome = aOther.FTaxableIncome;
    FScript = aOther.FScript;
    FScript.RunningScript = 0;
}

Currency TTaxStatus::GetTaxDue(TTaxedPaycheckTiers& aBrackets, bool aIs1040, Currency aIncome, int aAllow,
                               int aAddAllow, QStringList* aNotations, Currency* aTaxable)
{
    const bool yearAddAllow = FTaxYear && FTaxYear->AddAllow();
    Currency taxable = aIncome;
    if (!aIs1040 && (FDeduction > Currency() || FAllowance > 0 || (yearAddAllow && FAddAllow > 0))) {
        const long double reduced = aIncome.ToExtended() -
                                    (static_cast<long double>(aAllow) * FAllowance + FDeduction.ToExtended());
        taxable = Currency(std::max<long double>(0, reduced));
        if (yearAddAllow)
            taxable = Currency(taxable.ToExtended() - static_cast<long double>(aAddAllow) * FAddAllow);
        if (aNotations)
            aNotations->append(Format(QStringLiteral("Taxable Income (%m) = Income (%m) - (Deduction (%m)+ (Allowances "
                                                     "(%d) * Value (%m)))"),
                                      {QVariant::fromValue(taxable), QVariant::fromValue(aIncome),
                                       QVariant::fromValue(FDeduction), aAllow, FAllowance}));
    }
    if (aTaxable)
        *aTaxable = taxable;
    else
        FTaxableIncome = taxable;

    Currency result;
    bool found = false;
    for (int i = 0; i < FTaxBrackets.Count(); ++i) {
        const TTaxBracket& b = FTaxBrackets[i];
        const Currency width = Currency(b.BracketTaxable());
        if (found) {
            aBrackets.Add(b.High(), b.Percent(), width, Currency(), Currency());
            break;
        }
        if (b.High() > taxable || b.High() < Currency()) {
            const Currency over = std::max(Currency(), taxable - b.Subtract());
            result = ToCents(over.ToExtended() * b.PercentUse() + b.Add().ToExtended());
            if (aNotations)
                aNotations->append(Format(QStringLiteral("Taxes %m = (Income (%m) - Bracket Base (%m)) * Bracet "
                                                         "(%.4f%%) + Baes Tax (%m)"),
                                          {QVariant::fromValue(result), QVariant::fromValue(taxable),
                                           QVariant::fromValue(b.Subtract()), b.Percent(), QVariant::fromValue(b.Add())}));
            const int index = aBrackets.Add(b.High(), b.Percent(), width, over,
                                            ToCents(over.ToExtended() * b.PercentUse()));
            aBrackets.SetBracketIndex(index);
            found = true;
        } else {
            aBrackets.Add(b.High(), b.Percent(), width, width, b.BracketTax());
        }
    }
    return result;
}

TTaxStatus& TTaxStatuses::Add(std::unique_ptr<TTaxStatus> aStatus)
{
    aStatus->FTaxYear = FTaxYear;
    FItems.push_back(std::move(aStatus));
    return *FItems.back();
}

TTaxStatus& TTaxStatuses::Add(int aID)
{
    return Add(std::make_unique<TTaxStatus>(aID));
}

TTaxStatus* TTaxStatuses::StatusByName(const QString& aName) const
{
    for (const auto& s : FItems)
        if (s->StatusName().compare(aName, Qt::CaseInsensitive) == 0)
            return s.get();
    return nullptr;
}

TTaxStatus* TTaxStatuses::StatusByAbbr(const QString& aAbbr) const
{
    for (const auto& s : FItems)
        if (s->StatusAbbr().compare(aAbbr, Qt::CaseInsensitive) == 0)
            return s.get();
    return aAbbr.size() >= 2 ? StatusByName(aAbbr) : nullptr;
}

void TTaxStatuses::GetStatusList(std::vector<TNamedID>& aStrs, bool aIncludeNonVisible) const
{
    aStrs.clear();
    for (const auto& s : FItems)
        if (aIncludeNonVisible || s->Visible())
            aStrs.push_back({s->StatusName(), s->StatusID()});
}

void TTaxStatuses::GetStatusAbbrList(std::vector<TNamedID>& aStrs, bool aIncludeNonVisible) const
{
    aStrs.clear();
    for (const auto& s : FItems)
        if (aIncludeNonVisible || s->Visible())
            aStrs.push_back({s->StatusAbbr(), s->StatusID()});
}

// --- years ----------------------------------------------------------------

TTaxYear::TTaxYear(int aTaxYearID, const QString& aDescription)
    : FTaxYearID(aTaxYearID), FDescription(aDescription), FStatuses(this)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
}

TTaxYear::~TTaxYear() = default;

const QStringList& TTaxYear::TMSScript() const
{
    return FScript.Source->Lines();
}

void TTaxYear::SetTMSScript(const QStringList& aLines)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
    FScript.Source->SetLines(aLines);
}

void TTaxYear::SetTMSScriptText(const QString& aText)
{
    FScript.Source = std::make_shared<TTaxScriptSource>();
    FScript.Source->SetText(aText);
}

bool TTaxYear::HasScripting()
{
    TTaxScriptSource& source = *FScript.Source;
    if (source.Lines().size() <= 1)
        return false;
    const bool compiled = source.EnsureCompiled([this](const TTaxScriptFault& aFault) {
        const QString msg = QStringLiteral("A compiler exception occurred in the Tax Year script in the %1 method (ID: %2; "
                                           "Description: %3). Line %4, Character %5: %6")
                                .arg(FScript.ScriptMethod)
                                .arg(FTaxYearID)
                                .arg(FDescription)
                                .arg(aFault.Line)
                                .arg(aFault.Column)
                                .arg(aFault.Message);
        FScript.ScriptErrorMsg = msg;
        FScript.ScriptError = true;
        ReportTaxScriptError(QStringLiteral("Compiler Exception in TMS Tax Year"), msg);
        throw ETaxScriptError(aFault.Message);
    });
    return compiled && (source.HasBefore() || source.HasAfter());
}

void TTaxYear::SetCustomPromptsData(const QString& aValue)
{
    FCustomPromptsData = aValue;
    TMemIniFile ini;
    ini.SetStrings(aValue.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))));
    FCustomPrompts->LoadFromINIFile(ini);
}

void TTaxYear::Assign(const TTaxYear& aOther)
{
    FTaxYearID = aOther.FTaxYearID;
    FDescription = aOther.FDescription;
    FAddAllow = aOther.FAddAllow;
    FAfterDeduct = aOther.FAfterDeduct;
    FAfterCredit = aOther.FAfterCredit;
    FStatusPrompt = aOther.FStatusPrompt;
    FAllowPrompt = aOther.FAllowPrompt;
    FStatusHeader = aOther.FStatusHeader;
    FStatuAllowPrompt = aOther.FStatuAllowPrompt;
    FAddallowPrompt = aOther.FAddallowPrompt;
    FShowAllowPrompt = aOther.FShowAllowPrompt;
    FShowStatusPrompt = aOther.FShowStatusPrompt;
    FHasCalcs = aOther.FHasCalcs;
    FLastModified = aOther.FLastModified;
    FCustomPromptsActive = aOther.FCustomPromptsActive;
    // The prompts are copied as read, not read from their text again: each
    // scripted tax calculation copies its table, and reading took most of that.
    FCustomPromptsData = aOther.FCustomPromptsData;
    FCustomPrompts->Assign(*aOther.FCustomPrompts);
    FScript = aOther.FScript;
    FScript.RunningScript = 0;
    FStatuses.Clear();
    for (int i = 0; i < aOther.FStatuses.Count(); ++i) {
        auto status = std::make_unique<TTaxStatus>(0);
        status->Assign(aOther.FStatuses[i]);
        FStatuses.Add(std::move(status));
    }
}

TTaxYear& TTaxYears::Add(std::unique_ptr<TTaxYear> aItem)
{
    aItem->FTaxTable = FTaxTable;
    FItems.push_back(std::move(aItem));
    return *FItems.back();
}

TTaxYear& TTaxYears::Add(int aTaxYearID, const QString& aDescription)
{
    return Add(std::make_unique<TTaxYear>(aTaxYearID, aDescription));
}

TTaxYear* TTaxYears::YearByID(int aID) const
{
    for (const auto& y : FItems)
        if (y->TaxYearID() == aID)
            return y.get();
    return nullptr;
}

bool TTaxYears::YearExists(const TTaxYear* aTaxYear) const
{
    return IndexOf(aTaxYear) >= 0;
}

int TTaxYears::IndexOf(const TTaxYear* aTaxYear) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == aTaxYear)
            return static_cast<int>(i);
    return -1;
}

void TTaxYears::SortByYear()
{
    TTaxYear* def = FDefaultYear;
    std::stable_sort(FItems.begin(), FItems.end(), [def](const auto& a, const auto& b) {
        if ((a.get() == def) != (b.get() == def))
            return a.get() == def;
        return a->TaxYearID() > b->TaxYearID();
    });
}

void TTaxYears::SortByLastModified()
{
    TTaxYear* def = FDefaultYear;
    std::stable_sort(FItems.begin(), FItems.end(), [def](const auto& a, const auto& b) {
        if ((a.get() == def) != (b.get() == def))
            return a.get() == def;
        return a->LastModified() > b->LastModified();
    });
}

void TTaxYears::Clear()
{
    FItems.clear();
    FDefaultYear = nullptr;
    FActiveYearIdx = -1;
}

void TTaxYears::SetDefaultYear(TTaxYear* aYear)
{
    FDefaultYear = YearExists(aYear) ? aYear : nullptr;
}

int TTaxYears::DefaultYearIdx()
{
    if (!FDefaultYear) {
        if (FItems.empty())
            return -1;
        TTaxYear* best = FItems.front().get();
        for (const auto& y : FItems)
            if (y->TaxYearID() > best->TaxYearID())
                best = y.get();
        FDefaultYear = best;
    }
    return IndexOf(FDefaultYear);
}

void TTaxYears::SetDefaultYearIdx(int aIndex)
{
    FDefaultYear = aIndex >= 0 && aIndex < Count() ? FItems[static_cast<std::size_t>(aIndex)].get() : nullptr;
}

int TTaxYears::DefaultYearID()
{
    const int idx = DefaultYearIdx();
    return idx < 0 ? -1 : FItems[static_cast<std::size_t>(idx)]->TaxYearID();
}

void TTaxYears::SetDefaultYearID(int aID)
{
    FDefaultYear = YearByID(aID);
}

int TTaxYears::ActiveYearIdx()
{
    if (FActiveYearIdx >= 0 && FActiveYearIdx < Count())
        return FActiveYearIdx;
    return DefaultYearIdx();
}

TTaxYear* TTaxYears::ActiveYear()
{
    if (FActiveYearIdx < 0 || FActiveYearIdx >= Count())
        FActiveYearIdx = DefaultYearIdx();
    return FActiveYearIdx < 0 ? nullptr : FItems[static_cast<std::size_t>(FActiveYearIdx)].get();
}

int TTaxYears::ActiveYearID()
{
    const TTaxYear* year = ActiveYear();
    return year ? year->TaxYearID() : -1;
}

void TTaxYears::SetActiveYearID(int aID)
{
    FActiveYearIdx = IndexOf(YearByID(aID));
}

// --- tables ---------------------------------------------------------------

TTaxTable::TTaxTable(int aTaxTableID) : FTaxTableID(aTaxTableID), FYears(this) {}

TTaxTable::~TTaxTable() = default;

bool TTaxTable::UsingDefaultYear()
{
    return FYears.Count() > 0 && FYears.ActiveYearID() == FYears.DefaultYearID();
}

std::unique_ptr<TTaxTable> TTaxTable::Clone() const
{
    auto copy = std::make_unique<TTaxTable>(FTaxTableID);
    copy->FIsState = FIsState;
    copy->FTableName = FTableName;
    copy->FTableAbbr = FTableAbbr;
    copy->FStateID = FStateID;
    copy->FVisible = FVisible;
    copy->FRedirectID = FRedirectID;
    copy->FDefaultYearID = FDefaultYearID;
    TTaxYears& from = const_cast<TTaxYears&>(FYears);
    for (int i = 0; i < from.Count(); ++i) {
        auto year = std::make_unique<TTaxYear>(0, QString());
        year->Assign(from[i]);
        TTaxYear& added = copy->FYears.Add(std::move(year));
        if (&from[i] == from.DefaultYear())
            copy->FYears.SetDefaultYear(&added);
    }
    copy->FYears.SetActiveYearIdx(from.ActiveYearIdx());
    return copy;
}

TTaxTables::TTaxTables()
    : FLoader([](int aID) {
          auto table = std::make_unique<TTaxTable>(aID);
          TaxTableManager().GetTaxTable(*table);
          return table;
      })
{
}

TTaxTables::TTaxTables(TLoader aLoader) : FLoader(std::move(aLoader)) {}

TTaxTables::~TTaxTables() = default;

std::unique_ptr<TTaxTables> TTaxTables::ScratchCopyOf(TTaxTables& aSource)
{
    return std::make_unique<TTaxTables>([&aSource](int aID) { return aSource.TaxTableByID(aID).Clone(); });
}

TTaxTable& TTaxTables::Add(std::unique_ptr<TTaxTable> aTable)
{
    const std::lock_guard lock(FLock);
    FItems.push_back(std::move(aTable));
    return *FItems.back();
}

TTaxTable& TTaxTables::TaxTableByID(int aID)
{
    const std::lock_guard lock(FLock);
    for (const auto& t : FItems)
        if (t->TaxTableID() == aID)
            return *t;
    return LoadTaxTable(aID);
}

TTaxTable& TTaxTables::LoadTaxTable(int aID)
{
    std::unique_ptr<TTaxTable> table = FLoader ? FLoader(aID) : nullptr;
    if (!table)
        table = std::make_unique<TTaxTable>(aID);
    return Add(std::move(table));
}

int TTaxTables::ValidTaxTableID(int aTaxTableID)
{
    TTaxTable& table = TaxTableByID(aTaxTableID);
    if (table.Visible())
        return table.TaxTableID();
    return table.RedirectID() > 0 ? table.RedirectID() : -1;
}

int TTaxTables::RemoveByID(int aID)
{
    const std::lock_guard lock(FLock);
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->TaxTableID() == aID) {
            FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(i));
            return static_cast<int>(i);
        }
    return -1;
}

bool TTaxTables::TaxTableExists(const TTaxTable* aTaxTable) const
{
    const std::lock_guard lock(FLock);
    return std::any_of(FItems.begin(), FItems.end(), [aTaxTable](const auto& t) { return t.get() == aTaxTable; });
}

void TTaxTables::GetTaxTableNames(bool aOnlyStates, bool aOnlyVisible, std::vector<TNamedID>& aStrs) const
{
    TaxTableManager().GetTaxTableNames(aOnlyStates, aOnlyVisible, aStrs);
}

bool TTaxTables::StateIDValid(int aStateID) const
{
    return TaxTableManager().GetStateIDValid(aStateID);
}

QString TTaxTables::GetStatusName(int aTaxTableID, const QString& aStatus)
{
    TTaxTable& table = TaxTableByID(aTaxTableID);
    const int idx = table.Years().DefaultYearIdx();
    if (idx < 0)
        return aStatus;
    const TTaxStatuses& statuses = table.Years()[idx].Statuses();
    const auto pass = [&](auto aMatch) -> const TTaxStatus* {
        for (int i = 0; i < statuses.Count(); ++i)
            if (aMatch(statuses[i]))
                return &statuses[i];
        return nullptr;
    };
    const TTaxStatus* found = pass([&](const TTaxStatus& s) { return s.StatusName().compare(aStatus, Qt::CaseInsensitive) == 0; });
    if (!found)
        found = pass([&](const TTaxStatus& s) {
            return !s.StatusAbbr().isEmpty() &&
                   aStatus.left(s.StatusAbbr().size()).compare(s.StatusAbbr(), Qt::CaseInsensitive) == 0;
        });
    if (!found && !aStatus.isEmpty())
        found = pass([&](const TTaxStatus& s) { return s.StatusName().contains(aStatus, Qt::CaseInsensitive); });
    if (!found && !aStatus.isEmpty())
        found = pass([&](const TTaxStatus& s) {
            return !s.StatusName().isEmpty() && s.StatusName().left(1).compare(aStatus.left(1), Qt::CaseInsensitive) == 0;
        });
    return found ? found->StatusName() : aStatus;
}

TTaxTables& TaxTables()
{
    static TTaxTables tables;
    return tables;
}
