#include "model/plans/definitions/CustomPensionCalcs.h"

#include "platform/script/ScripterLibrary.h"

#include "foundation/model/PensionRoutines.h"
#include "model/plans/definitions/PensionPlan.h"
#include "platform/script/ScriptLog.h"
#include "platform/script/ScriptBinder.h"
#include "platform/script/ScripterLibrary.h"

#include <algorithm>

QString CustomPensionCalcRoutine(TCustomPensionCalcTypes aType)
{
    return CustomPensionCalcFunction[aType];
}

QString CustomPensionCalcName(TCustomPensionCalcTypes aType)
{
    return CustomPensionCalcCaption[aType];
}

QStringList CustomPensionCalcRequiredGlobals(TCustomPensionCalcTypes aType)
{
    QStringList names;
    for (const QString& n : CustomPensionCalcVariables[aType].split(QLatin1Char(','), Qt::SkipEmptyParts))
        names << n.trimmed();
    return names;
}

bool IsSharedScriptVariable(const QString& aName)
{
    return aName.startsWith(QLatin1String("gv_"), Qt::CaseInsensitive);
}

void DefinePlanScriptClasses(TScripter& aScripter)
{
    ScriptLog::AddScriptLogRoutines(aScripter);
    TScriptBinder<TPensionPlan>(aScripter, QStringLiteral("TPensionPlan"))
        .Field(QStringLiteral("PlanID"), &TPensionPlan::PlanID, true)
        .Field(QStringLiteral("PlanName"), &TPensionPlan::PlanName)
        .Field(QStringLiteral("StateID"), &TPensionPlan::StateID, true)
        .Field(QStringLiteral("PlanWarning"), &TPensionPlan::PlanWarning)
        .Field(QStringLiteral("ScriptsYOSEndDate"), &TPensionPlan::ScriptsYOSEndDate)
        .Field(QStringLiteral("HasRetireActBalance"), &TPensionPlan::HasRetireActBalance)
        .Method(QStringLiteral("GetVariable"), &TPensionPlan::GetVariable, QStringLiteral("aName: string"))
        .Method(QStringLiteral("SetVariable"), &TPensionPlan::SetVariable, QStringLiteral("aName: string; aValue: variant"));
    TScriptBinder<TCustomPensionCalc>(aScripter, QStringLiteral("TCustomPensionCalc"))
        .Prop(QStringLiteral("Name"), &TCustomPensionCalc::Name)
        .Field(QStringLiteral("Active"), &TCustomPensionCalc::Active)
        .Field(QStringLiteral("CalcType"), &TCustomPensionCalc::CalcType, true)
        .Method(QStringLiteral("LookupValue"), &TCustomPensionCalc::LookupValue,
                QStringLiteral("aTable: string; aX: double; aY: double"));
    TScriptBinder<TCustomPensionInflationCalc>(aScripter, QStringLiteral("TCustomPensionInflationCalc"),
                                               QStringLiteral("TCustomPensionCalc"))
        .Field(QStringLiteral("Years"), &TCustomPensionInflationCalc::Years)
        .Field(QStringLiteral("InitialValue"), &TCustomPensionInflationCalc::InitialValue)
        .Field(QStringLiteral("COLARate"), &TCustomPensionInflationCalc::COLARate)
        .Field(QStringLiteral("Value"), &TCustomPensionInflationCalc::Value)
        .Field(QStringLiteral("PreviousValue"), &TCustomPensionInflationCalc::PreviousValue)
        .Field(QStringLiteral("CalendarYear"), &TCustomPensionInflationCalc::CalendarYear)
        .Field(QStringLiteral("COLAEventCount"), &TCustomPensionInflationCalc::COLAEventCount)
        .Field(QStringLiteral("Date"), &TCustomPensionInflationCalc::Date, false, TScriptKind::Date)
        .Field(QStringLiteral("Age"), &TCustomPensionInflationCalc::Age);
}

namespace {

QString PlanScriptEngineMessage(const QString& aMessage)
{
    QString msg = aMessage;
    qsizetype at = msg.indexOf(QLatin1String("Source position"));
    if (at < 0)
        at = msg.indexOf(QLatin1String("Position"));
    if (at >= 0)
        return msg.left(at).trimmed();
    msg = msg.trimmed();
    if (!msg.endsWith(QLatin1Char('.')))
        msg += QLatin1Char('.');
    return msg;
}

} // namespace

TCustomPensionCalc::TCustomPensionCalc(TCustomPensionCalcMgr* aMgr, TCustomPensionCalcTypes aCalcType, bool aActive,
                                       QString aSource)
    : Active(aActive), CalcType(aCalcType), FMgr(aMgr), FSource(std::move(aSource))
{
}

TCustomPensionCalc::~TCustomPensionCalc() = default;

void TCustomPensionCalc::Assign(const TCustomPensionCalc& aCalc)
{
    Active = aCalc.Active;
    CalcType = aCalc.CalcType;
}

void TCustomPensionInflationCalc::Assign(const TCustomPensionCalc& aCalc)
{
    TCustomPensionCalc::Assign(aCalc);
    if (const auto* c = dynamic_cast<const TCustomPensionInflationCalc*>(&aCalc)) {
        Years = c->Years;
        InitialValue = c->InitialValue;
        COLARate = c->COLARate;
        Value = c->Value;
        PreviousValue = c->PreviousValue;
        CalendarYear = c->CalendarYear;
        COLAEventCount = c->COLAEventCount;
        Date = c->Date;
        Age = c->Age;
    }
}

TScripter& TCustomPensionCalc::Scripter()
{
    if (!FScripter) {
        FScripter = std::make_unique<TScripter>();
        DefinePlanScriptClasses(*FScripter);
        AddScripterLibraries(*FScripter, slkCustomCalc);
        TScriptClass* own = FScripter->ClassOfType(typeid(*this));
        FScripter->AddObject(QStringLiteral("CustomCalc"), this, own);
        FScripter->AddObject(QStringLiteral("Plan"), FMgr ? FMgr->Plan() : nullptr,
                             FScripter->FindClass(QStringLiteral("TPensionPlan")));
        AddScripterLibraries(*FScripter, slkCustomCalc);
        FScripter->SetCompileErrorHandler([this](TScriptErrorInfo& aInfo) {
            if (FMgr)
                FMgr->ReportError(*this, aInfo, true);
        });
        FScripter->SetRuntimeErrorHandler([this](TScriptErrorInfo& aInfo) {
            if (FMgr)
                FMgr->ReportError(*this, aInfo, false);
        });
        FScripter->SetSourceCode(FSource);
    }
    return *FScripter;
}

void TCustomPensionCalc::AddObjectToScript(const QString& aName, void* aObject, TScriptClass* aClass)
{
    Scripter().AddObject(aName, aObject, aClass);
}

void TCustomPensionCalc::EnsureCompiled()
{
    TScripter& s = Scripter();
    if (!s.IsCompiled())
        s.Compile();
    if (!FGVCollected && s.IsCompiled()) {
        for (const TScriptGlobalInfo& g : s.Globals())
            if (!g.IsConstant && IsSharedScriptVariable(g.Name))
                FGVNames << g.Name;
        FGVCollected = true;
    }
}

double TCustomPensionCalc::LookupValue(const QString& aTable, double aX, double aY) const
{
    const TCustomCalcLookupTable* t = FMgr ? FMgr->LookupTables().ByName(aTable) : nullptr;
    return t ? t->GetTableByValue(aX, aY) : -1;
}

TCustomPensionCalcMgr::TCustomPensionCalcMgr(TPensionPlan* aPlan) : FPlan(aPlan) {}

TCustomPensionCalcMgr::~TCustomPensionCalcMgr() = default;

void TCustomPensionCalcMgr::Clear()
{
    FItems.clear();
    FGlobals.Clear();
    FCurrent = nullptr;
}

void TCustomPensionCalcMgr::Assign(const TCustomPensionCalcMgr& aCalcMgr)
{
    // A copy is not inside a run, whatever its source is doing.
    FRunCount = 0;
    FFailed = false;
    FLookupTables.Assign(aCalcMgr.FLookupTables);
}

void TCustomPensionCalcMgr::AssignCalcs(const TCustomPensionCalcMgr& aCalcMgr)
{
    if (&aCalcMgr == this)
        return;
    FItems.clear();
    FCurrent = nullptr;
    for (const auto& c : aCalcMgr.FItems) {
        TCustomPensionCalc* copy = AddCalc(c->CalcType, c->Active, c->Source());
        copy->Assign(*c);
        copy->ScriptLineAdjs.Assign(c->ScriptLineAdjs);
    }
}

TCustomPensionCalc* TCustomPensionCalcMgr::AddCalc(int aCalcType, bool aActive, const QString& aScript)
{
    if (aCalcType < 0 || aCalcType > TEnumTraits<TCustomPensionCalcTypes>::High)
        return nullptr;
    const auto kind = static_cast<TCustomPensionCalcTypes>(aCalcType);
    std::unique_ptr<TCustomPensionCalc> calc;
    if (kind == cpcOverrideInflation)
        calc = std::make_unique<TCustomPensionInflationCalc>(this, kind, aActive, aScript);
    else
        calc = std::make_unique<TCustomPensionCalc>(this, kind, aActive, aScript);
    FCurrent = calc.get();
    FItems.push_back(std::move(calc));
    return FItems.back().get();
}

int TCustomPensionCalcMgr::Count() const
{
    return static_cast<int>(std::count_if(FItems.begin(), FItems.end(), [](const auto& c) { return c->Active; }));
}

bool TCustomPensionCalcMgr::HasRetirementScripting() const
{
    if (!HasCustomCalcs())
        return false;
    for (TCustomPensionCalcTypes k : {cpcAfterRequestFunds, cpcAfterReRequestFunds, cpcOverrideInflation,
                                      cpcDCOverrideERContrib, cpcDBCashActAdjContrib})
        if (Active(k))
            return true;
    return false;
}

void TCustomPensionCalcMgr::EnableAll()
{
    for (auto& c : FItems)
        c->Active = true;
}

void TCustomPensionCalcMgr::AddObjectToScript(const QString& aName, void* aObject, TScriptClass* aClass)
{
    for (auto& c : FItems)
        c->AddObjectToScript(aName, aObject, aClass);
}

TEnumSet<TCustomPensionCalcTypes> TCustomPensionCalcMgr::ScriptContains(const QString& aText) const
{
    TEnumSet<TCustomPensionCalcTypes> kinds;
    for (const auto& c : FItems)
        if (c->ScriptContains(aText))
            kinds.Include(c->CalcType);
    return kinds;
}

void TCustomPensionCalcMgr::LoadGlobals(TCustomPensionCalc& aCalc)
{
    for (const QString& name : aCalc.GVNames()) {
        const QVariant v = FGlobals.GetVariable(name);
        aCalc.Scripter().SetGlobal(name, v.isValid() ? TScriptValue::FromVariant(v) : TScriptValue::Null());
    }
}

void TCustomPensionCalcMgr::StoreGlobals(TCustomPensionCalc& aCalc)
{
    for (const QString& name : aCalc.GVNames())
        FGlobals.SetVariable(name, aCalc.Scripter().GetGlobal(name).ToVariant());
}

void TCustomPensionCalcMgr::RunScript(TCustomPensionCalc& aCalc)
{
    ++FRunCount;
    FRunningKinds.insert(aCalc.CalcType);
    TCustomPensionCalc* previous = FCurrent;
    FCurrent = &aCalc;
    FFailed = false;
    struct TRestore
    {
        TCustomPensionCalcMgr& M;
        TCustomPensionCalc* Previous;
        int Kind;
        ~TRestore()
        {
            M.FCurrent = Previous;
            --M.FRunCount;
            const auto it = M.FRunningKinds.find(Kind);
            if (it != M.FRunningKinds.end())
                M.FRunningKinds.erase(it);
        }
    } restore{*this, previous, aCalc.CalcType};
    aCalc.EnsureCompiled();
    if (!aCalc.Scripter().IsCompiled())
        return;
    LoadGlobals(aCalc);
    aCalc.Scripter().ExecuteSubroutine(CustomPensionCalcRoutine(aCalc.CalcType));
    StoreGlobals(aCalc);
}

void TCustomPensionCalcMgr::RunCalc(TCustomPensionCalcTypes aCalcType, const TPensionScriptErrorEvent& aOnError,
                                    void* aAccount)
{
    TScriptedVariables none;
    RunCalc(aCalcType, none, aOnError, aAccount);
}

void TCustomPensionCalcMgr::RunCalc(TCustomPensionCalcTypes aCalcType, TScriptedVariables& aScriptedVariables,
                                    const TPensionScriptErrorEvent& aOnError, void* aAccount)
{
    const TPensionScriptErrorEvent previousEvent = FOnError;
    void* previousAccount = FErrorAccount;
    FOnError = aOnError;
    FErrorAccount = aAccount;
    ++FRunCount;
    TCustomPensionCalc* previous = FCurrent;
    FFailed = false;
    struct TRestore
    {
        TCustomPensionCalcMgr& M;
        TCustomPensionCalc* Previous;
        TPensionScriptErrorEvent Event;
        void* Account;
        ~TRestore()
        {
            M.FCurrent = Previous;
            M.FOnError = Event;
            M.FErrorAccount = Account;
            --M.FRunCount;
        }
    } restore{*this, previous, previousEvent, previousAccount};

    TCustomPensionCalc* calc = ByType(aCalcType, true);
    if (!calc)
        return;
    FCurrent = calc;
    calc->EnsureCompiled();
    if (!calc->Scripter().IsCompiled())
        return;
    TScripter& s = calc->Scripter();
    QStringList required = CustomPensionCalcRequiredGlobals(aCalcType);
    if (!required.isEmpty()) {
        if (!FGlobalsChecked[aCalcType]) {
            FGlobalsChecked[aCalcType] = true;
            int nonConst = 0;
            for (const TScriptGlobalInfo& g : s.Globals())
                if (!g.IsConstant)
                    ++nonConst;
            if (nonConst != static_cast<int>(aScriptedVariables.size())) {
                for (const TScriptGlobalInfo& g : s.Globals())
                    if (!g.IsConstant)
                        required.removeIf([&g](const QString& n) { return n.compare(g.Name, Qt::CaseInsensitive) == 0; });
                for (const TScriptedVariable& v : aScriptedVariables)
                    if (v.Optional)
                        required.removeIf([&v](const QString& n) { return n.compare(v.Name, Qt::CaseInsensitive) == 0; });
                if (!required.isEmpty() && FOnError) {
                    const QString msg = QStringLiteral("Error in %1 [%2] script: %3 [%4]:  Script missing %5 required global variables. ")
                                            .arg(FPlan ? FPlan->PlanName : QString())
                                            .arg(FPlan ? FPlan->PlanID : -1)
                                            .arg(EnumName(aCalcType), calc->Name())
                                            .arg(required.size());
                    bool raise = true;
                    FOnError(FErrorAccount, msg, raise);
                    if (raise)
                        throw ERetirePlanException(msg);
                }
            }
        }
    }
    for (const TScriptedVariable& v : aScriptedVariables)
        if (s.HasGlobal(v.Name))
            s.SetGlobal(v.Name, TScriptValue::FromVariant(v.Value));
    RunScript(*calc);
    for (TScriptedVariable& v : aScriptedVariables)
        if (v.Output && s.HasGlobal(v.Name))
            v.Value = s.GetGlobal(v.Name).ToVariant();
}

void TCustomPensionCalcMgr::RunInitializePlan()
{
    TCustomPensionCalc* calc = ByType(cpcInitPensionPlan, true);
    if (!calc)
        return;
    TCustomPensionCalc* previous = FCurrent;
    FCurrent = calc;
    struct TRestore
    {
        TCustomPensionCalcMgr& M;
        TCustomPensionCalc* Previous;
        ~TRestore() { M.FCurrent = Previous; }
    } restore{*this, previous};
    calc->AddObjectToScript(QStringLiteral("Plan"), FPlan, calc->Scripter().FindClass(QStringLiteral("TPensionPlan")));
    calc->EnsureCompiled();
    if (!calc->Scripter().IsCompiled())
        return;
    LoadGlobals(*calc);
    calc->Scripter().ExecuteSubroutine(CustomPensionCalcRoutine(cpcInitPensionPlan));
    StoreGlobals(*calc);
}

void TCustomPensionCalcMgr::ReportError(TCustomPensionCalc& aCalc, TScriptErrorInfo& aInfo, bool aCompile)
{
    QString include;
    const TScriptPos pos = aCalc.ScriptLineAdjs.GetPosAdj({aInfo.Row, aInfo.Col}, include);
    const QString B = QStringLiteral("[B]"), EB = QStringLiteral("[/B]");
    const QString location = include.isEmpty()
                                 ? QStringLiteral("%1%2%3 script").arg(B, aCalc.Name(), EB)
                                 : QStringLiteral("%1%2%3\" include file (used in %4%5%6)").arg(B, include, EB, B, aCalc.Name(), EB);
    const QString header = QStringLiteral("A %1 Exception in pension script %2%3%4 [%5%6%7] in %8. ")
                               .arg(aCompile ? QStringLiteral("Compile Time") : QStringLiteral("Runtime"), B,
                                    FPlan ? FPlan->PlanName : QString(), EB, B,
                                    QString::number(FPlan ? FPlan->PlanID : -1), EB, location);
    const QString text = QStringLiteral("%1 Exception: %2 Calculation cancelled.\r%3Line %4, column %5.%6")
                             .arg(header, PlanScriptEngineMessage(aInfo.Message), B, QString::number(pos.Line),
                                  QString::number(pos.Col), EB);
    FFailed = true;
    aInfo.Message = text;
    aInfo.RaiseException = true;
    if (FOnError) {
        QString plain = text;
        plain.replace(B, QStringLiteral("\"")).replace(EB, QStringLiteral("\""));
        bool raise = true;
        FOnError(FErrorAccount, plain, raise);
        aInfo.RaiseException = raise;
    }
}
