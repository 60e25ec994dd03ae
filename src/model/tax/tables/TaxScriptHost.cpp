#include "model/tax/tables/TaxScriptHost.h"

namespace {

ITaxScriptEngine* GEngine = nullptr;
TTaxScriptErrorHandler GErrorHandler;

} // namespace

void SetTaxScriptEngine(ITaxScriptEngine* aEngine)
{
    GEngine = aEngine;
}

ITaxScriptEngine* TaxScriptEngine()
{
    return GEngine;
}

void SetTaxScriptErrorHandler(TTaxScriptErrorHandler aHandler)
{
    GErrorHandler = std::move(aHandler);
}

void ReportTaxScriptError(const QString& aCaption, const QString& aMessage)
{
    if (GErrorHandler)
        GErrorHandler(aCaption, aMessage);
}

void TTaxScriptSource::SetLines(const QStringList& aLines)
{
    FLines = aLines;
    FScript.reset();
    FCompiled = false;
    FHasBefore = false;
    FHasAfter = false;
}

void TTaxScriptSource::SetText(const QString& aText)
{
    QString text = aText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    SetLines(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')));
}

bool TTaxScriptSource::EnsureCompiled(const std::function<void(const TTaxScriptFault&)>& aOnError)
{
    if (FCompiled)
        return true;
    ITaxScriptEngine* engine = TaxScriptEngine();
    if (!engine)
        return false;
    if (!FScript) {
        FScript = engine->CreateScript(FLines);
        if (FScript)
            for (const TNamedObject& o : FObjects)
                FScript->AddObject(o.Name, o.Object, o.ClassName, o.Alive);
    }
    if (!FScript)
        return false;
    TTaxScriptFault fault;
    if (!FScript->Compile(fault)) {
        aOnError(fault);
        return false; // not reached: the handler raises
    }
    FCompiled = true;
    FHasBefore = FScript->HasRoutine(QStringLiteral("BeforeCalculate"));
    FHasAfter = FScript->HasRoutine(QStringLiteral("AfterCalculate"));
    return true;
}

void TTaxScriptSource::AddObject(const QString& aName, void* aObject, const QString& aClassName, const std::shared_ptr<bool>& aAlive)
{
    const auto same = [&](const TNamedObject& o) { return o.Name.compare(aName, Qt::CaseInsensitive) == 0; };
    std::erase_if(FObjects, same);
    FObjects.push_back({aName, aObject, aClassName, aAlive});
    if (FScript)
        FScript->AddObject(aName, aObject, aClassName, aAlive);
}
