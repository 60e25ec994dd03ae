#include "engine/script/TaxScriptEngine.h"

#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "platform/script/ScriptLog.h"
#include "platform/script/ScriptBinder.h"
#include "platform/script/ScripterLibrary.h"

namespace {

const QString TaxesName = QStringLiteral("Taxes");
const QString TablesName = QStringLiteral("TaxTables");

// A read-only object property over a getter that hands back a reference.
template <class T, class R>
void RefProp(TScripter& aScripter, const QString& aClass, const QString& aName, R& (*aGet)(T&))
{
    TScriptClass& c = *aScripter.FindClass(aClass);
    c.DefineProp(aName, TScriptKind::Object, [aGet](TScriptMachine& m) {
        T* self = static_cast<T*>(m.CurrentObject());
        if (!self)
            throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
        m.ReturnOutputArg(ScriptBind::TConv<R*>::To(m.Scripter(), &aGet(*self)));
    });
}

class TEngineTaxScript final : public ITaxScript
{
public:
    TEngineTaxScript(const QStringList& aSource, std::shared_ptr<const TScriptLimits> aLimits)
        : FLimits(std::move(aLimits))
    {
        BindTaxScriptClasses(FScripter);
        // Named objects are known before compiling; their objects are set per run.
        FScripter.AddObject(TaxesName, nullptr, FScripter.FindClass(QStringLiteral("TTaxedPaycheck")));
        FScripter.AddObject(TablesName, nullptr, FScripter.FindClass(QStringLiteral("TTaxTables")));
        AddScripterLibraries(FScripter, slkTaxTable);
        FScripter.SetLimits(*FLimits);
        FScripter.SetSourceCode(aSource.join(QLatin1Char('\n')));
    }

    bool Compile(TTaxScriptFault& aFault) override
    {
        try {
            if (FScripter.Compile())
                return true;
            aFault = {0, 0, QStringLiteral("The script did not compile")};
        } catch (const EScriptError& e) {
            aFault = {e.Row(), e.Col(), e.Message()};
        } catch (const Exception& e) {
            aFault = {0, 0, e.Message()};
        }
        return false;
    }

    bool HasRoutine(const QString& aName) const override { return FScripter.RoutineExists(aName); }
    bool HasGlobal(const QString& aName) const override { return FScripter.HasGlobal(aName); }
    void SetGlobalBool(const QString& aName, bool aValue) override { FScripter.SetGlobal(aName, TScriptValue(aValue)); }
    bool GlobalBool(const QString& aName) const override { return FScripter.GetGlobal(aName).ToBool(); }

    // Another script's object, known here by name from now on. Only a tracked
    // object may cross: this scripter then sees its end by itself.
    void AddObject(const QString& aName, void* aObject, const QString& aClassName, const std::shared_ptr<bool>& aAlive) override
    {
        TScriptClass* cls = FScripter.FindClass(aClassName);
        if (!cls) cls = FScripter.FindClass(QStringLiteral("TObject"));
        FScripter.AddObject(aName, aObject, cls, aAlive);
    }

    bool Call(const QString& aRoutine, const TTaxScriptContext& aContext, TTaxScriptFault& aFault) override
    {
        // A script that calculates a paycheck of its own runs this script
        // again inside the call: the outer call gets its objects back after.
        FContexts.push_back(aContext);
        SetContext(aContext);
        FScripter.SetLimits(*FLimits);
        bool ok = false;
        try {
            FScripter.ExecuteSubroutine(aRoutine);
            ok = true;
        } catch (const EScriptError& e) {
            aFault = {e.Row(), e.Col(), e.Message()};
        } catch (const Exception& e) {
            aFault = {0, 0, e.Message()};
        } catch (const std::exception& e) {
            aFault = {0, 0, QString::fromLocal8Bit(e.what())};
        }
        FContexts.pop_back();
        Release(aContext);
        SetContext(FContexts.empty() ? TTaxScriptContext{} : FContexts.back());
        return ok;
    }

private:
    void SetContext(const TTaxScriptContext& aContext)
    {
        // Both objects are tracked: the engine sees them go even if a handle outlives the run.
        FScripter.AddObject(TaxesName, aContext.Taxes, FScripter.FindClass(QStringLiteral("TTaxedPaycheck")));
        FScripter.AddObject(TablesName, aContext.Tables, FScripter.FindClass(QStringLiteral("TTaxTables")));
    }

    // The calculation's objects die with it: handles a script kept in its
    // globals turn stale instead of pointing at freed memory. The paycheck,
    // its tiers, the tables, years and statuses are tracked; the lists inside the calculation's copy of the tables and their brackets
    // are forgotten here, unless an outer call still works on the same tables.
    void Release(const TTaxScriptContext& aContext)
    {
        for (const TTaxScriptContext& outer : FContexts)
            if (outer.Tables == aContext.Tables) return;
        if (TTaxTables* tables = aContext.Tables) {
            for (int t = 0; t < tables->Count(); ++t) {
                TTaxTable& table = (*tables)[t];
                FScripter.ForgetObject(&table.Years());
                for (int y = 0; y < table.Years().Count(); ++y) {
                    TTaxYear& year = table.Years()[y];
                    FScripter.ForgetObject(&year.Statuses());
                    for (int s = 0; s < year.Statuses().Count(); ++s) {
                        TTaxStatus& status = year.Statuses()[s];
                        FScripter.ForgetObject(&status.TaxBrackets());
                        for (int b = 0; b < status.TaxBrackets().Count(); ++b)
                            FScripter.ForgetObject(&status.TaxBrackets()[b]);
                    }
                }
            }
        }
    }

    std::shared_ptr<const TScriptLimits> FLimits;
    std::vector<TTaxScriptContext> FContexts;
    mutable TScripter FScripter;
};

TTaxStatuses& StatusesOf(TTaxYear& y) { return y.Statuses(); }
TTaxYears& YearsOf(TTaxTable& t) { return t.Years(); }
TTaxBrackets& BracketsOf(TTaxStatus& s) { return s.TaxBrackets(); }
TTaxedPaycheckTiers& TiersOf(TTaxedPaycheck& p) { return p.Brackets(); }
TCustomPromptDatas& PromptsOf(TTaxedPaycheck& p) { return p.Prompts(); }

} // namespace

void BindTaxScriptClasses(TScripter& s)
{
    ScriptLog::AddScriptLogRoutines(s);
    TScriptBinder<TTaxBracket>(s, QStringLiteral("TTaxBracket"))
        .Prop(QStringLiteral("TaxBracketID"), &TTaxBracket::TaxBracketID)
        .Prop(QStringLiteral("High"), &TTaxBracket::High)
        .Prop(QStringLiteral("Subtract"), &TTaxBracket::Subtract)
        .Prop(QStringLiteral("Percent"), &TTaxBracket::Percent)
        .Prop(QStringLiteral("PercentUse"), &TTaxBracket::PercentUse)
        .Prop(QStringLiteral("Add"), &TTaxBracket::Add)
        .Prop(QStringLiteral("BracketTaxable"), &TTaxBracket::BracketTaxable)
        .Prop(QStringLiteral("BracketTax"), &TTaxBracket::BracketTax);
    TScriptBinder<TTaxBrackets>(s, QStringLiteral("TTaxBrackets"))
        .Prop(QStringLiteral("Count"), &TTaxBrackets::Count)
        .IndexedProp(QStringLiteral("TaxBracketByID"), &TTaxBrackets::TaxBracketByID);

    TScriptBinder<TTaxedPaycheckTier>(s, QStringLiteral("TTaxedPaycheckTier"))
        .Prop(QStringLiteral("High"), &TTaxedPaycheckTier::High)
        .Prop(QStringLiteral("Rate"), &TTaxedPaycheckTier::Rate)
        .Prop(QStringLiteral("TotalTierTaxable"), &TTaxedPaycheckTier::TotalTierTaxable)
        .Prop(QStringLiteral("PercentOfIncome"), &TTaxedPaycheckTier::PercentOfIncome)
        .Prop(QStringLiteral("PercentOfTaxation"), &TTaxedPaycheckTier::PercentOfTaxation)
        .Prop(QStringLiteral("Taxed"), &TTaxedPaycheckTier::Taxed)
        .Prop(QStringLiteral("Taxes"), &TTaxedPaycheckTier::Taxes);
    using TAddTier = int (TTaxedPaycheckTiers::*)(Currency, double, Currency, Currency, Currency);
    TScriptBinder<TTaxedPaycheckTiers>(s, QStringLiteral("TTaxedPaycheckTiers"))
        .Method(QStringLiteral("Add"), static_cast<TAddTier>(&TTaxedPaycheckTiers::Add),
                QStringLiteral("aHigh: currency; aRate: double; aTotalTierTaxable: currency; aTaxed: currency; aTaxes: currency"))
        .Method(QStringLiteral("Clear"), &TTaxedPaycheckTiers::Clear)
        .Prop(QStringLiteral("Count"), &TTaxedPaycheckTiers::Count)
        .Prop(QStringLiteral("BracketIndex"), &TTaxedPaycheckTiers::BracketIndex, &TTaxedPaycheckTiers::SetBracketIndex)
        .Prop(QStringLiteral("TaxBracket"), &TTaxedPaycheckTiers::TaxBracket)
        .Prop(QStringLiteral("TopIncomeBracket"), &TTaxedPaycheckTiers::TopIncomeBracket)
        .Prop(QStringLiteral("TotalIncome"), &TTaxedPaycheckTiers::TotalIncome)
        .Prop(QStringLiteral("TotalTaxation"), &TTaxedPaycheckTiers::TotalTaxation);

    TScriptBinder<TTaxStatus>(s, QStringLiteral("TTaxStatus"))
        .Prop(QStringLiteral("StatusID"), &TTaxStatus::StatusID)
        .Prop(QStringLiteral("StatusName"), &TTaxStatus::StatusName, &TTaxStatus::SetStatusName)
        .Prop(QStringLiteral("StatusAbbr"), &TTaxStatus::StatusAbbr, &TTaxStatus::SetStatusAbbr)
        .Prop(QStringLiteral("Visible"), &TTaxStatus::Visible, &TTaxStatus::SetVisible)
        .Prop(QStringLiteral("Deduction"), &TTaxStatus::Deduction, &TTaxStatus::SetDeduction)
        .Prop(QStringLiteral("Allowance"), &TTaxStatus::Allowance, &TTaxStatus::SetAllowance)
        .Prop(QStringLiteral("AddAllow"), &TTaxStatus::AddAllow, &TTaxStatus::SetAddAllow)
        .Prop(QStringLiteral("TaxableIncome"), &TTaxStatus::TaxableIncome)
        .Prop(QStringLiteral("RunningScript"), &TTaxStatus::RunningScript)
        .Prop(QStringLiteral("TaxYear"), &TTaxStatus::TaxYear);
    RefProp(s, QStringLiteral("TTaxStatus"), QStringLiteral("TaxBrackets"), &BracketsOf);

    TScriptBinder<TTaxStatuses>(s, QStringLiteral("TTaxStatuses"))
        .Method(QStringLiteral("FindStatusByName"), &TTaxStatuses::FindStatusByName, QStringLiteral("aName: string"))
        .Prop(QStringLiteral("Count"), &TTaxStatuses::Count)
        .IndexedProp(QStringLiteral("StatusByName"), &TTaxStatuses::StatusByName)
        .IndexedProp(QStringLiteral("StatusByAbbr"), &TTaxStatuses::StatusByAbbr)
        .Prop(QStringLiteral("DefaultStatus"), &TTaxStatuses::DefaultStatus);

    TScriptBinder<TTaxYear>(s, QStringLiteral("TTaxYear"))
        .Prop(QStringLiteral("TaxYearID"), &TTaxYear::TaxYearID)
        .Prop(QStringLiteral("Description"), &TTaxYear::Description)
        .Prop(QStringLiteral("AfterDeduction"), &TTaxYear::AfterDeduction, &TTaxYear::SetAfterDeduction)
        .Prop(QStringLiteral("AfterCredit"), &TTaxYear::AfterCredit, &TTaxYear::SetAfterCredit)
        .Prop(QStringLiteral("AddAllow"), &TTaxYear::AddAllow, &TTaxYear::SetAddAllow)
        .Prop(QStringLiteral("StatusPrompt"), &TTaxYear::StatusPrompt, &TTaxYear::SetStatusPrompt)
        .Prop(QStringLiteral("StatusHeader"), &TTaxYear::StatusHeader, &TTaxYear::SetStatusHeader)
        .Prop(QStringLiteral("StatusAllowPrompt"), &TTaxYear::StatusAllowPrompt, &TTaxYear::SetStatusAllowPrompt)
        .Prop(QStringLiteral("AllowPrompt"), &TTaxYear::AllowPrompt, &TTaxYear::SetAllowPrompt)
        .Prop(QStringLiteral("AddAllowPrompt"), &TTaxYear::AddAllowPrompt, &TTaxYear::SetAddAllowPrompt)
        .Prop(QStringLiteral("LastModified"), &TTaxYear::LastModified, &TTaxYear::SetLastModified, TScriptKind::Date)
        .Prop(QStringLiteral("HasCalcs"), &TTaxYear::HasCalcs, &TTaxYear::SetHasCalcs)
        .Prop(QStringLiteral("ShowStatusPrompt"), &TTaxYear::ShowStatusPrompt, &TTaxYear::SetShowStatusPrompt)
        .Prop(QStringLiteral("ShowAllowPrompt"), &TTaxYear::ShowAllowPrompt, &TTaxYear::SetShowAllowPrompt)
        .Prop(QStringLiteral("CustomPromptsActive"), &TTaxYear::CustomPromptsActive, &TTaxYear::SetCustomPromptsActive)
        .Prop(QStringLiteral("RunningScript"), &TTaxYear::RunningScript);
    RefProp(s, QStringLiteral("TTaxYear"), QStringLiteral("Statuses"), &StatusesOf);

    TScriptBinder<TTaxYears>(s, QStringLiteral("TTaxYears"))
        .Prop(QStringLiteral("Count"), &TTaxYears::Count)
        .IndexedProp(QStringLiteral("YearByID"), &TTaxYears::YearByID)
        .Prop(QStringLiteral("ActiveYear"), &TTaxYears::ActiveYear)
        .Prop(QStringLiteral("DefaultYear"), &TTaxYears::DefaultYear, &TTaxYears::SetDefaultYear)
        .Prop(QStringLiteral("DefaultYearIdx"), &TTaxYears::DefaultYearIdx, &TTaxYears::SetDefaultYearIdx)
        .Prop(QStringLiteral("DefaultYearID"), &TTaxYears::DefaultYearID, &TTaxYears::SetDefaultYearID)
        .Prop(QStringLiteral("ActiveYearIdx"), &TTaxYears::ActiveYearIdx, &TTaxYears::SetActiveYearIdx)
        .Prop(QStringLiteral("ActiveYearID"), &TTaxYears::ActiveYearID, &TTaxYears::SetActiveYearID);

    TScriptBinder<TTaxTable>(s, QStringLiteral("TTaxTable"))
        .Prop(QStringLiteral("TaxTableID"), &TTaxTable::TaxTableID)
        .Prop(QStringLiteral("TableName"), &TTaxTable::TableName, &TTaxTable::SetTableName)
        .Prop(QStringLiteral("TableAbbr"), &TTaxTable::TableAbbr, &TTaxTable::SetTableAbbr)
        .Prop(QStringLiteral("IsState"), &TTaxTable::IsState, &TTaxTable::SetIsState)
        .Prop(QStringLiteral("StateID"), &TTaxTable::StateID, &TTaxTable::SetStateID)
        .Prop(QStringLiteral("Visible"), &TTaxTable::Visible, &TTaxTable::SetVisible)
        .Prop(QStringLiteral("RedirectID"), &TTaxTable::RedirectID, &TTaxTable::SetRedirectID)
        // The name scripts have always used for the redirect.
        .Prop(QStringLiteral("RetirectID"), &TTaxTable::RedirectID, &TTaxTable::SetRedirectID)
        .Prop(QStringLiteral("DefaultYearID"), &TTaxTable::DefaultYearID, &TTaxTable::SetDefaultYearID)
        .Prop(QStringLiteral("ActiveYear"), &TTaxTable::ActiveYear)
        .Prop(QStringLiteral("DefaultYear"), &TTaxTable::DefaultYear)
        .Prop(QStringLiteral("UsingDefaultYear"), &TTaxTable::UsingDefaultYear);
    RefProp(s, QStringLiteral("TTaxTable"), QStringLiteral("Years"), &YearsOf);

    TScriptBinder<TTaxTables>(s, QStringLiteral("TTaxTables"))
        .Method(QStringLiteral("ValidTaxTableID"), &TTaxTables::ValidTaxTableID, QStringLiteral("aTaxTableID: integer"))
        .Method(QStringLiteral("StateIDValid"), &TTaxTables::StateIDValid, QStringLiteral("aStateID: integer"))
        .Method(QStringLiteral("GetStatusName"), &TTaxTables::GetStatusName,
                QStringLiteral("aTaxTableID: integer; aStatus: string"))
        .Prop(QStringLiteral("Count"), &TTaxTables::Count)
        .Const(QStringLiteral("clState"), TScriptValue(static_cast<int>(clState)))
        .Const(QStringLiteral("clStatus"), TScriptValue(static_cast<int>(clStatus)));
    s.FindClass(QStringLiteral("TTaxTables"))
        ->DefineMethod(QStringLiteral("GetTaxTableByID"), 1, TScriptKind::Object, s.FindClass(QStringLiteral("TTaxTable")),
                       [](TScriptMachine& m) {
                           auto* self = static_cast<TTaxTables*>(m.CurrentObject());
                           if (!self)
                               throw EScriptError(QStringLiteral("This member needs an object"), 0, 0, false);
                           TTaxTable& t = self->TaxTableByID(static_cast<int>(m.GetInputArg(0).ToInteger()));
                           m.ReturnOutputArg(ScriptBind::TConv<TTaxTable*>::To(m.Scripter(), &t));
                       },
                       false, 0, QStringLiteral("aID: integer"));

    TScriptBinder<TCustomPromptData>(s, QStringLiteral("TCustomPromptData"))
        .Prop(QStringLiteral("Name"), &TCustomPromptData::PromptName)
        .Prop(QStringLiteral("Value"), &TCustomPromptData::Value, &TCustomPromptData::SetValue)
        .Method(QStringLiteral("DisplayValue"), &TCustomPromptData::DisplayValue);
    TScriptBinder<TCustomPromptDatas>(s, QStringLiteral("TCustomPromptDatas"))
        .Prop(QStringLiteral("Count"), &TCustomPromptDatas::Count)
        .IndexedProp(QStringLiteral("GetByName"), &TCustomPromptDatas::GetByName)
        .Method(QStringLiteral("GetPromptExists"), &TCustomPromptDatas::GetPromptExists, QStringLiteral("aName: string"));

    TScriptBinder<TTaxedPaycheck>(s, QStringLiteral("TTaxedPaycheck"))
        .Method(QStringLiteral("Invalidate"), &TTaxedPaycheck::Invalidate)
        .Prop(QStringLiteral("TaxTableID"), &TTaxedPaycheck::TaxTableID, &TTaxedPaycheck::SetTaxTableID)
        .Prop(QStringLiteral("TaxYearID"), &TTaxedPaycheck::TaxYearID, &TTaxedPaycheck::SetTaxYearID)
        .Prop(QStringLiteral("Income"), &TTaxedPaycheck::Income, &TTaxedPaycheck::SetIncome)
        .Prop(QStringLiteral("StatusAbbr"), &TTaxedPaycheck::StatusAbbr, &TTaxedPaycheck::SetStatusAbbr)
        .Prop(QStringLiteral("FedUsePre2020W4"), &TTaxedPaycheck::FedUsePre2020W4, &TTaxedPaycheck::SetFedUsePre2020W4)
        .Prop(QStringLiteral("FedMultipleJobs"), &TTaxedPaycheck::FedMultipleJobs, &TTaxedPaycheck::SetFedMultipleJobs)
        .Prop(QStringLiteral("FedTaxes"), &TTaxedPaycheck::FedTaxes, &TTaxedPaycheck::SetFedTaxes)
        .Prop(QStringLiteral("FedBracket"), &TTaxedPaycheck::FedBracket, &TTaxedPaycheck::SetFedBracket)
        .Prop(QStringLiteral("Allow"), &TTaxedPaycheck::Allow, &TTaxedPaycheck::SetAllow)
        .Prop(QStringLiteral("AddAllow"), &TTaxedPaycheck::AddAllow, &TTaxedPaycheck::SetAddAllow)
        .Prop(QStringLiteral("FICA"), &TTaxedPaycheck::FICA, &TTaxedPaycheck::SetFICA)
        .Prop(QStringLiteral("NumPay"), &TTaxedPaycheck::NumPay, &TTaxedPaycheck::SetNumPay)
        .Prop(QStringLiteral("TaxDue"), &TTaxedPaycheck::TaxDue, &TTaxedPaycheck::SetTaxDue)
        .Prop(QStringLiteral("TaxableIncome"), &TTaxedPaycheck::TaxableIncome, &TTaxedPaycheck::SetTaxableIncome)
        .Prop(QStringLiteral("TaxBracket"), &TTaxedPaycheck::TaxBracket, &TTaxedPaycheck::SetTaxBracket)
        .Prop(QStringLiteral("TaxBracketTaxes"), &TTaxedPaycheck::TaxBracketTaxes, &TTaxedPaycheck::SetTaxBracketTaxes)
        .Prop(QStringLiteral("TaxedIncome"), &TTaxedPaycheck::TaxedIncome, &TTaxedPaycheck::SetTaxedIncome)
        .Prop(QStringLiteral("TaxSubtract"), &TTaxedPaycheck::TaxSubtract, &TTaxedPaycheck::SetTaxSubtract)
        .Prop(QStringLiteral("TaxAdd"), &TTaxedPaycheck::TaxAdd, &TTaxedPaycheck::SetTaxAdd)
        .Prop(QStringLiteral("TaxYear"), &TTaxedPaycheck::TaxYear)
        .Prop(QStringLiteral("TaxTable"), &TTaxedPaycheck::TaxTable)
        .Prop(QStringLiteral("TableName"), &TTaxedPaycheck::TableName)
        .Prop(QStringLiteral("ErrorMsg"), &TTaxedPaycheck::ErrorMsg)
        .Prop(QStringLiteral("ScriptError"), &TTaxedPaycheck::ScriptError)
        .Prop(QStringLiteral("Error"), &TTaxedPaycheck::Error)
        .Prop(QStringLiteral("HasCalcs"), &TTaxedPaycheck::HasCalcs)
        .Prop(QStringLiteral("ShowStatus"), &TTaxedPaycheck::ShowStatus)
        .Prop(QStringLiteral("ShowAllow"), &TTaxedPaycheck::ShowAllow)
        .Prop(QStringLiteral("HasAddAllow"), &TTaxedPaycheck::HasAddAllow);
    RefProp(s, QStringLiteral("TTaxedPaycheck"), QStringLiteral("Brackets"), &TiersOf);
    RefProp(s, QStringLiteral("TTaxedPaycheck"), QStringLiteral("Prompts"), &PromptsOf);
}

TScriptLimits TTaxScriptEngine::DefaultLimits()
{
    TScriptLimits limits;
    limits.InstructionBudget = DefaultInstructionBudget;
    return limits;
}

TTaxScriptEngine::TTaxScriptEngine(const TScriptLimits& aLimits) : FLimits(std::make_shared<TScriptLimits>(aLimits)) {}

std::unique_ptr<ITaxScript> TTaxScriptEngine::CreateScript(const QStringList& aSource)
{
    return std::make_unique<TEngineTaxScript>(aSource, FLimits);
}

void InstallTaxScriptEngine(const TScriptLimits& aLimits)
{
    static TTaxScriptEngine engine(aLimits);
    engine.SetLimits(aLimits);
    SetTaxScriptEngine(&engine);
}
