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
    const std::unique_lock lock(FLock);
    FLines = aLines;
    FScripts.clear();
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

namespace {
// Lives as long as the calling thread.
const std::shared_ptr<const int>& ThreadToken()
{
    thread_local const std::shared_ptr<const int> token = std::make_shared<const int>(0);
    return token;
}
} // namespace

TTaxScriptSource::TThreadScript* TTaxScriptSource::Mine() const
{
    const auto it = FScripts.find(std::this_thread::get_id());
    if (it == FScripts.end() || it->second.Thread.lock() != ThreadToken())
        return nullptr;
    return &it->second;
}

TTaxScriptSource::TThreadScript& TTaxScriptSource::NewEntry() const
{
    // The pool's threads end with each batch run: their scripts go with them.
    std::erase_if(FScripts, [](const auto& aEntry) { return aEntry.second.Thread.expired(); });
    TThreadScript& entry = FScripts[std::this_thread::get_id()];
    entry = TThreadScript{};
    entry.Thread = ThreadToken();
    return entry;
}

std::unique_ptr<ITaxScript> TTaxScriptSource::MakeScript(ITaxScriptEngine& aEngine) const
{
    std::unique_ptr<ITaxScript> script = aEngine.CreateScript(FLines);
    if (script)
        for (const TNamedObject& o : FObjects)
            script->AddObject(o.Name, o.Object, o.ClassName, o.Alive);
    return script;
}

bool TTaxScriptSource::EnsureCompiled(const std::function<void(const TTaxScriptFault&)>& aOnError)
{
    if (FCompiled)
        return true;
    ITaxScriptEngine* engine = TaxScriptEngine();
    if (!engine)
        return false;
    TTaxScriptFault fault;
    {
        const std::unique_lock lock(FLock);
        if (FCompiled)
            return true;
        TThreadScript* entry = Mine();
        if (!entry || !entry->Script) {
            entry = &NewEntry();
            entry->Script = MakeScript(*engine);
            entry->Version = FObjectsVersion;
        }
        ITaxScript* const mine = entry->Script.get();
        if (!mine)
            return false;
        if (mine->Compile(fault)) {
            FHasBefore = mine->HasRoutine(QStringLiteral("BeforeCalculate"));
            FHasAfter = mine->HasRoutine(QStringLiteral("AfterCalculate"));
            FCompiled = true;
            return true;
        }
    }
    // The handler may show the fault: no lock held while it does.
    aOnError(fault);
    return false; // not reached: the handler raises
}

ITaxScript* TTaxScriptSource::Script() const
{
    if (!FCompiled)
        return nullptr;
    {
        const std::shared_lock lock(FLock);
        const TThreadScript* entry = Mine();
        if (entry && entry->Script && entry->Version == FObjectsVersion)
            return entry->Script.get();
    }
    {
        // Objects named since this thread's script was made reach it here, on
        // its own thread, never while another thread runs it.
        const std::unique_lock lock(FLock);
        if (TThreadScript* entry = Mine(); entry && entry->Script) {
            for (const TNamedObject& o : FObjects)
                entry->Script->AddObject(o.Name, o.Object, o.ClassName, o.Alive);
            entry->Version = FObjectsVersion;
            return entry->Script.get();
        }
    }
    ITaxScriptEngine* engine = TaxScriptEngine();
    if (!engine)
        return nullptr;
    // This thread's first run: its own copy of the text compiled, outside the
    // lock so that other threads keep running theirs.
    std::unique_ptr<ITaxScript> script;
    int version = 0;
    {
        const std::shared_lock lock(FLock);
        script = MakeScript(*engine);
        version = FObjectsVersion;
    }
    TTaxScriptFault fault;
    if (!script || !script->Compile(fault))
        throw ETaxScriptError(fault.Message.isEmpty() ? QStringLiteral("The script did not compile") : fault.Message);
    const std::unique_lock lock(FLock);
    TThreadScript& slot = NewEntry();
    slot.Script = std::move(script);
    slot.Version = version;
    if (version != FObjectsVersion)
        for (const TNamedObject& o : FObjects)
            slot.Script->AddObject(o.Name, o.Object, o.ClassName, o.Alive);
    slot.Version = FObjectsVersion;
    return slot.Script.get();
}

void TTaxScriptSource::AddObject(const QString& aName, void* aObject, const QString& aClassName, const std::shared_ptr<bool>& aAlive)
{
    const std::unique_lock lock(FLock);
    const auto same = [&](const TNamedObject& o) { return o.Name.compare(aName, Qt::CaseInsensitive) == 0; };
    std::erase_if(FObjects, same);
    FObjects.push_back({aName, aObject, aClassName, aAlive});
    ++FObjectsVersion;
    // The calling thread's script learns the name at once; the others when they next run.
    if (TThreadScript* entry = Mine(); entry && entry->Script) {
        entry->Script->AddObject(aName, aObject, aClassName, aAlive);
        entry->Version = FObjectsVersion;
    }
}
