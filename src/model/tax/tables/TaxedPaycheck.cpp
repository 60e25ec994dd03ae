#include "model/tax/tables/TaxedPaycheck.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "model/tax/tables/TaxScriptHost.h"
#include "model/tax/tables/TaxTables.h"

#include <mutex>
#include <QElapsedTimer>
#include <QVariant>

#include <algorithm>
#include <atomic>
#include <functional>

namespace {

QVariant Money(Currency aValue)
{
    return QVariant::fromValue(aValue);
}

const QString BeforeCalculate = QStringLiteral("BeforeCalculate");
const QString AfterCalculate = QStringLiteral("AfterCalculate");
const QString FinishedFlag = QStringLiteral("aFinished");

} // namespace

// --- tiers ----------------------------------------------------------------

double TTaxedPaycheckTier::PercentOfIncome() const
{
    if (!FTiers)
        return 0.0;
    const Currency total = FTiers->TotalIncome();
    return total > Currency() ? static_cast<double>(FTaxed / total * 100) : 0.0;
}

double TTaxedPaycheckTier::PercentOfTaxation() const
{
    if (!FTiers)
        return 0.0;
    const Currency total = FTiers->TotalTaxation();
    return total > Currency() ? static_cast<double>(FTaxes / total * 100) : 0.0;
}

int TTaxedPaycheckTiers::Add(Currency aHigh, double aRate, Currency aTotalTierTaxable, Currency aTaxed, Currency aTaxes)
{
    TTaxedPaycheckTier& tier = Add();
    tier.FHigh = aHigh;
    tier.FRate = aRate;
    tier.FTotalTierTaxable = aTotalTierTaxable;
    tier.FTaxed = aTaxed;
    tier.FTaxes = aTaxes;
    return Count() - 1;
}

TTaxedPaycheckTier& TTaxedPaycheckTiers::Add()
{
    FItems.push_back(std::make_unique<TTaxedPaycheckTier>(this));
    return *FItems.back();
}

void TTaxedPaycheckTiers::Assign(const TTaxedPaycheckTiers& aTiers)
{
    FItems.clear();
    for (const auto& t : aTiers.FItems)
        Add(t->High(), t->Rate(), t->TotalTierTaxable(), t->Taxed(), t->Taxes());
}

void TTaxedPaycheckTiers::Clear()
{
    FItems.clear();
    FBracketIndex = -1;
}

const TTaxedPaycheckTier* TTaxedPaycheckTiers::TaxBracket() const
{
    return FBracketIndex >= 0 && FBracketIndex < Count() ? FItems[static_cast<std::size_t>(FBracketIndex)].get()
                                                         : nullptr;
}

const TTaxedPaycheckTier* TTaxedPaycheckTiers::TopIncomeBracket() const
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if ((*it)->Taxed() > Currency())
            return it->get();
    return nullptr;
}

Currency TTaxedPaycheckTiers::TotalIncome() const
{
    Currency sum;
    for (const auto& t : FItems)
        sum += t->Taxed();
    return sum;
}

Currency TTaxedPaycheckTiers::TotalTaxation() const
{
    Currency sum;
    for (const auto& t : FItems)
        sum += t->Taxes();
    return sum;
}

// --- paycheck -------------------------------------------------------------

namespace {
std::atomic<int> RunningCalculations{0};
} // namespace

TTaxedPaycheck::TTaxedPaycheck(TTaxTables& aTaxTables) : FTaxTables(&aTaxTables) {}

int TTaxedPaycheck::CalculationsRunning()
{
    return RunningCalculations.load();
}

TTaxTables& TTaxedPaycheck::Tables() const
{
    if (!FTaxTables)
        throw ETaxError(QStringLiteral("The tax tables this paycheck was made over are gone."));
    return *FTaxTables;
}

TTaxedPaycheck::~TTaxedPaycheck() = default;

void TTaxedPaycheck::SetValues(int aTaxTableID, Currency aIncome, const QString& aStatusAbbr, bool aFedUsePre2020W4,
                               bool aFedMultipleJobs, Currency aFedTax, Currency aFedBracket, Currency aFICAMedicare,
                               int aAllow, int aAddAllow, int aNumPay, const TCustomPromptDatas* aPrompts)
{
    SetTaxTableID(aTaxTableID);
    SetIncome(aIncome);
    SetStatusAbbr(aStatusAbbr);
    SetFedUsePre2020W4(aFedUsePre2020W4);
    SetFedMultipleJobs(aFedMultipleJobs);
    SetFedTaxes(aFedTax);
    SetFedBracket(aFedBracket.ToDouble());
    SetFICA(aFICAMedicare);
    SetAllow(aAllow);
    SetAddAllow(aAddAllow);
    SetNumPay(aNumPay);
    FPrompts.Clear();
    if (aPrompts && aPrompts->Count() > 0) {
        for (int i = 0; i < aPrompts->Count(); ++i)
            if (const TCustomPromptDef* def = aPrompts->Items(i).PromptDef)
                FPrompts.Add(def);
        if (FPrompts.AssignValues(*aPrompts))
            FDirty = true;
    }
}

void TTaxedPaycheck::SetTaxTableID(int aValue)
{
    const int valid = Tables().ValidTaxTableID(aValue);
    if (valid == FTaxTableID)
        return;
    FTaxTableID = valid;
    ResolveTaxYear();
    FDirty = true;
}

void TTaxedPaycheck::SetTaxYearID(int aValue)
{
    if (aValue == FTaxYearID1)
        return;
    FTaxYearID1 = aValue;
    ResolveTaxYear();
    FDirty = true;
}

void TTaxedPaycheck::SetIncome(Currency aValue)
{
    aValue = std::max(aValue, Currency());
    if (CurrencyDiffers(aValue, FIncome)) {
        FIncome = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetStatusAbbr(const QString& aValue)
{
    if (aValue != FStatusAbbr) {
        FStatusAbbr = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetFedUsePre2020W4(bool aValue)
{
    if (aValue != FFedUsePre2020W4) {
        FFedUsePre2020W4 = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetFedMultipleJobs(bool aValue)
{
    if (aValue != FFedMultipleJobs) {
        FFedMultipleJobs = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetFedTaxes(Currency aValue)
{
    if (CurrencyDiffers(aValue, FFedTaxes)) {
        FFedTaxes = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetFedBracket(double aValue)
{
    if (CurrencyDiffers(Currency(aValue), Currency(FFedBracket))) {
        FFedBracket = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetAllow(int aValue)
{
    if (aValue != FAllow) {
        FAllow = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetAddAllow(int aValue)
{
    if (aValue != FAddAllow) {
        FAddAllow = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetFICA(Currency aValue)
{
    if (CurrencyDiffers(aValue, FFICA)) {
        FFICA = aValue;
        FDirty = true;
    }
}

void TTaxedPaycheck::SetNumPay(int aValue)
{
    if (aValue != FNumPay) {
        FNumPay = aValue;
        FDirty = true;
    }
}

Currency TTaxedPaycheck::TaxDue()
{
    if (FDirty && FCalculating == 0)
        Calculate();
    return FTaxDue;
}

Currency TTaxedPaycheck::TaxableIncome()
{
    if (FDirty && FCalculating == 0)
        Calculate();
    return FTaxableIncome;
}

double TTaxedPaycheck::TaxBracket()
{
    if (FDirty && FCalculating == 0)
        Calculate();
    return FTaxBracket;
}

Currency TTaxedPaycheck::TaxBracketTaxes()
{
    if (FDirty && FCalculating == 0)
        Calculate();
    return FTaxBracketTaxes;
}

const QString& TTaxedPaycheck::TableName()
{
    if (FDirty && FCalculating == 0)
        Calculate();
    return FTableName;
}

void TTaxedPaycheck::SetTaxDue(Currency aValue)
{
    if (FCalculating == 0)
        throw ETaxError(QStringLiteral("Not allowed to assign tax bracket. For internal use only"));
    FTaxDue = std::max(RoundCurrencyToCents(aValue), Currency());
}

void TTaxedPaycheck::SetTaxableIncome(Currency aValue)
{
    const bool running = (FTaxYear1 && FTaxYear1->RunningScript()) || (FActiveStatus && FActiveStatus->RunningScript());
    if (!running)
        throw ETaxError(QStringLiteral("Unable to set taxable income for paycheck. This can only be done via script."));
    FTaxableIncome = aValue;
}

TTaxTable* TTaxedPaycheck::TaxTable()
{
    ResolveTaxYear();
    return FTaxTable1;
}

bool TTaxedPaycheck::HasCalcs() const
{
    return FTaxYear1 && FTaxYear1->HasCalcs();
}

bool TTaxedPaycheck::ShowStatus() const
{
    return FTaxYear1 && FTaxYear1->ShowStatusPrompt();
}

bool TTaxedPaycheck::ShowAllow() const
{
    return FTaxYear1 && FTaxYear1->ShowAllowPrompt();
}

bool TTaxedPaycheck::HasAddAllow() const
{
    return FTaxYear1 && FTaxYear1->AddAllow();
}

void TTaxedPaycheck::ResolveTaxYear()
{
    if (!FTaxTable1 || FTaxTable1->TaxTableID() != FTaxTableID) {
        FTaxTable1 = &Tables().TaxTableByID(FTaxTableID);
        if (FTaxTable1->Years().YearByID(FTaxYearID1))
            FTaxTable1->Years().SetActiveYearID(FTaxYearID1);
        else
            FTaxYearID1 = FTaxTable1->Years().DefaultYearID();
    }
    FTableName = FTaxTable1->TableName();
    FTaxYear1 = FTaxTable1->Years().YearByID(FTaxYearID1);
    if (!FTaxYear1)
        FTaxYear1 = FTaxTable1->ActiveYear();
}

bool TTaxedPaycheck::RunScriptMethod(TTaxScriptState& aState, bool aHasRoutine, const QString& aRoutine,
                                     TTaxTables* aTables, bool aIsYear)
{
    ITaxScript* script = aState.Source ? aState.Source->Script() : nullptr;
    if (!aHasRoutine || !script)
        return false;
    aState.ScriptError = false;
    aState.ScriptMethod = aRoutine;
    const bool hasFinished = script->HasGlobal(FinishedFlag);
    if (hasFinished)
        script->SetGlobalBool(FinishedFlag, false);

    // The script may move the calculation to another table or year; its
    // error names the year and status whose script ran.
    TTaxTable* const table = FTaxTable1;
    TTaxYear* const year = FTaxYear1;
    TTaxStatus* const status = FActiveStatus;
    TTaxScriptFault fault;
    bool ok;
    {
        struct TCount
        {
            int& C;
            ~TCount() { --C; }
        } count{++aState.RunningScript};
        ok = script->Call(aRoutine, TTaxScriptContext{this, aTables}, fault);
    }
    if (!ok) {
        QString msg;
        if (aIsYear) {
            msg = QStringLiteral("An runtime exception occurred in the Tax Year script in the %1 method (ID: %2; "
                                 "Description: %3). Line %4, Character %5: %6")
                      .arg(aRoutine)
                      .arg(year->TaxYearID())
                      .arg(year->Description())
                      .arg(fault.Line)
                      .arg(fault.Column)
                      .arg(fault.Message);
        } else {
            msg = QStringLiteral("An runtime exception occurred in the Tax Table \"%1\", Year \"%2\", Status \"%3\" script "
                                 "in the \"%4\" method (Tax Status ID: %5; Status: %6). Line %7, Character %8: %9")
                      .arg(table->TableName(), year->Description(), status->StatusName(), aRoutine)
                      .arg(status->StatusID())
                      .arg(status->StatusAbbr())
                      .arg(fault.Line)
                      .arg(fault.Column)
                      .arg(fault.Message);
        }
        aState.ScriptErrorMsg = msg;
        aState.ScriptError = true;
        // The year's error keeps the engine's own text, the status's carries the full message.
        throw ETaxScriptError(aIsYear ? fault.Message : msg);
    }
    return hasFinished && script->GlobalBool(FinishedFlag);
}

void TTaxedPaycheck::Calculate()
{
    FBrackets.Clear();
    ResolveTaxYear();
    FScriptError = false;
    FErrorMsg.clear();
    FDirty = true;
    ++FCalculating;
    ++RunningCalculations;

    TTaxTables* const shared = FTaxTables;
    std::unique_ptr<TTaxTables> scratch;
    const bool tracing = Trace::TraceLoggingOn();
    QElapsedTimer traceTimer;
    if (tracing) {
        traceTimer.start();
        const bool named = FTaxTable1 && FTaxYear1;
        Trace::TraceMethod(QStringLiteral("Calculate: Tax Table \"") + (named ? FTaxTable1->TableName() : QStringLiteral("--no assigned--"))
                           + QStringLiteral("\" [") + QString::number(named ? FTaxTableID : 0) + QStringLiteral("]/Tax Year \"")
                           + (named ? FTaxYear1->Description() : QStringLiteral("--no assigned--")) + QStringLiteral("\" [")
                           + QString::number(named ? FTaxYear1->TaxYearID() : 0) + QStringLiteral("]"));
    }
    const auto finish = [&] {
        FNotations.append(Format(QStringLiteral("Tax Due: %m"), {Money(FTaxDue)}));
        if (tracing) {
            Trace::LogIniText(QStringLiteral("Taxation for ") + FTableName, FNotations);
            Trace::TraceValue(QStringLiteral("Calculate ms"), QString::number(traceTimer.elapsed()));
        }
        FCalculating = std::max(0, FCalculating - 1);
        --RunningCalculations;
        FDirty = false;
        if (scratch) {
            // Back to the shared tables: whatever a script changed stays in the copy.
            FTaxTables = shared;
            FTaxTable1 = nullptr;
            FTaxYear1 = nullptr;
            FActiveStatus = nullptr;
            scratch.reset();
        }
    };
    try {
        FNotations.clear();
        FTaxDue = Currency();
        FTaxBracket = 0;
        FTaxBracketTaxes = Currency();
        FTaxableIncome = Currency();
        bool scripted = false;
        if (FTaxYear1) {
            scripted = FTaxYear1->HasScripting();
            for (int i = 0; !scripted && i < FTaxYear1->Statuses().Count(); ++i)
                scripted = FTaxYear1->Statuses()[i].HasScripting();
        }
        if (scripted) {
            scratch = TTaxTables::ScratchCopyOf(*shared);
            FTaxTables = scratch.get();
            FTaxTable1 = nullptr;
            ResolveTaxYear();
        }
        DoCalculate(scratch.get());
    } catch (...) {
        finish();
        if (!FTaxTable1) {
            try {
                ResolveTaxYear();
            } catch (...) {
            }
        }
        throw;
    }
    finish();
    if (!FTaxTable1)
        ResolveTaxYear();
}

void TTaxedPaycheck::DoCalculate(TTaxTables* aScratch)
{
    TTaxYear* year = FTaxYear1;
    FNotations.append(QStringLiteral("Calculating Tax for: %1; Year: %2")
                          .arg(FTableName, year ? year->Description() : QStringLiteral("--no assigned--")));
    FNotations.append(Format(QStringLiteral("Income: %m; Status: %s; Allowances: %d; Add Allowances: %d"),
                             {Money(FIncome), FStatusAbbr, FAllow, FAddAllow}));
    // A table without years (an ID the library lacks, or a year it has no
    // figures for): no tax, and the calculation says so.
    const auto noYear = [this] {
        FErrorMsg = QStringLiteral("No table for that year: tax table \"%1\" (ID %2) holds no tax years.")
                        .arg(FTableName)
                        .arg(FTaxTableID);
        FNotations.append(QStringLiteral("Error: ") + FErrorMsg);
        FTaxDue = Currency();
        FActiveStatus = nullptr;
    };
    if (!year) {
        noYear();
        return;
    }

    if (!year->HasCalcs() && year->Statuses().Count() == 0) {
        // A year the library keeps without figures: nothing was published for it.
        FErrorMsg = QStringLiteral("No table for that year: tax table \"%1\" (ID %2) has no figures for tax year \"%3\".")
                        .arg(FTableName)
                        .arg(FTaxTableID)
                        .arg(year->Description());
        FNotations.append(QStringLiteral("Error: ") + FErrorMsg);
        return;
    }

    const bool yearScripted = aScratch && year->HasScripting();
    if (yearScripted) {
        FNotations.append(QStringLiteral("<TAX YEAR SCRIPTING>"));
        FNotations.append(year->TMSScript().join(QStringLiteral("\r\n")));
        FNotations.append(QStringLiteral("</TAX YEAR SCRIPTING>"));
    }
    // A script may move the calculation to another table or year, even to a
    // table without years: every step after a script checks for that.
    const auto runYear = [&](const QString& aRoutine, bool aHas) {
        return yearScripted && RunScriptMethod(FTaxYear1->ScriptState(), aHas, aRoutine, aScratch, true);
    };
    const auto yearGone = [&] {
        if (FTaxYear1)
            return false;
        noYear();
        return true;
    };
    if (runYear(BeforeCalculate, year->ScriptState().Source->HasBefore())) {
        FNotations.append(QStringLiteral("Tax calculation completed in Tax Year script \"BeforeCalculate\""));
        return;
    }
    if (yearGone())
        return;
    year = FTaxYear1;

    FActiveStatus = year->Statuses().StatusByAbbr(FStatusAbbr);
    if (!FActiveStatus) {
        FNotations.append(QStringLiteral("Note: Tax Status not found for \"%1\". Default status Selected").arg(FStatusAbbr));
        FActiveStatus = year->Statuses().DefaultStatus();
        if (!FActiveStatus) {
            FNotations.append(QStringLiteral("Error: Default tax status not found."));
            FErrorMsg = QStringLiteral("Status Abbreviation \"%1\" not found in tax table \"%2\" (Tax Year: \"%3\")")
                            .arg(FStatusAbbr, FTableName, year->Description());
            return;
        }
    }

    TTaxStatus* status = FActiveStatus;
    const bool statusScripted = aScratch && status->HasScripting();
    if (statusScripted) {
        FNotations.append(QStringLiteral("<TAX YEAR SCRIPTING>"));
        FNotations.append(status->TMSScript().join(QStringLiteral("\r\n")));
        FNotations.append(QStringLiteral("</TAX YEAR SCRIPTING>"));
    }
    const auto runStatus = [&](const QString& aRoutine, bool aHas) {
        return statusScripted && FActiveStatus &&
               RunScriptMethod(FActiveStatus->ScriptState(), aHas, aRoutine, aScratch, false);
    };
    if (runStatus(BeforeCalculate, status->ScriptState().Source->HasBefore())) {
        FNotations.append(QStringLiteral("Tax calculation completed in Status script \"BeforeCalculate\""));
        FActiveStatus = nullptr;
        return;
    }
    if (yearGone())
        return;

    // A scripted calculation works on its own copy of the tables, whose status its scripts read.
    if (aScratch) {
        FTaxDue = status->GetTaxDue(FBrackets, FTaxTable1->TaxTableID() == 89, FIncome, FAllow, FAddAllow, &FNotations);
        FTaxableIncome = status->TaxableIncome();
    } else {
        FTaxDue = status->GetTaxDue(FBrackets, FTaxTable1->TaxTableID() == 89, FIncome, FAllow, FAddAllow, &FNotations,
                                    &FTaxableIncome);
    }
    if (const TTaxedPaycheckTier* tier = FBrackets.TaxBracket()) {
        FTaxBracket = tier->Rate();
        FTaxBracketTaxes = tier->Taxes();
    }

    if (runStatus(AfterCalculate, status->ScriptState().Source->HasAfter())) {
        FNotations.append(QStringLiteral("Tax calculation completed in Status script \"AfterCalculate\""));
        FActiveStatus = nullptr;
        return;
    }
    if (yearGone())
        return;
    if (runYear(AfterCalculate, FTaxYear1->ScriptState().Source->HasAfter())) {
        FNotations.append(QStringLiteral("Tax calculation completed in Tax Year script \"AfterCalculate\""));
        FActiveStatus = nullptr;
        return;
    }
    if (yearGone())
        return;

    year = FTaxYear1;
    if (year->AfterDeduction() > Currency() || year->AfterCredit() > Currency()) {
        const Currency before = FTaxDue;
        const long double after = FTaxDue.ToExtended() - year->AfterDeduction().ToExtended() -
                                  static_cast<long double>(FAllow) * year->AfterCredit().ToExtended();
        FTaxDue = Currency(std::max<long double>(0, after));
        FNotations.append(Format(QStringLiteral("Credits calculated: Tax Due (%m) = Tax Due(%m) - Deductions (%m) - "
                                                "(Credit (%m) * Allow (%d))"),
                                 {Money(FTaxDue), Money(before), Money(year->AfterDeduction()),
                                  Money(year->AfterCredit()), FAllow}));
    }
    FActiveStatus = nullptr;
}
