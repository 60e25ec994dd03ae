#include "model/plans/definitions/PlanScriptSupport.h"

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <cmath>

TVariantValue& TVariantValues::AddVariable(const QString& aName, const QVariant& aValue)
{
    if (TVariantValue* v = GetByName(aName)) {
        v->Value = aValue;
        return *v;
    }
    FItems.push_back(std::make_unique<TVariantValue>(aName, aValue));
    return *FItems.back();
}

QVariant TVariantValues::GetVariable(const QString& aName) const
{
    const TVariantValue* v = GetByName(aName);
    return v ? v->Value : QVariant();
}

TVariantValue* TVariantValues::GetByName(const QString& aName) const
{
    for (const auto& v : FItems)
        if (v->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return v.get();
    return nullptr;
}

void TVariantValues::Assign(const TVariantValues& aItem)
{
    if (&aItem == this)
        return;
    for (const auto& v : aItem.FItems)
        AddVariable(v->Name, v->Value);
}

TScriptLineAdj& TScriptLineAdjs::Add(const QString& aIncludeName, TScriptPos aStartPos, TScriptPos aEndPos)
{
    FItems.emplace_back(aIncludeName, aStartPos, aEndPos);
    return FItems.back();
}

TScriptPos TScriptLineAdjs::GetPosAdj(TScriptPos aPos, QString& aIncludeName) const
{
    aIncludeName.clear();
    TScriptPos p = aPos;
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it) {
        const TScriptLineAdj& e = *it;
        if (e.StartPos == e.EndPos)
            continue;
        const int l = e.LineCount();
        if (p.Line > e.EndPos.Line) {
            p.Line -= l - 1;
        } else if (p.Line == e.EndPos.Line && p.Col > e.EndPos.Col) {
            p.Col = e.StartPos.Col + e.IncludeLength() + (p.Col - e.EndPos.Col - 1);
            p.Line -= l - 1;
        } else if (p.Line > e.StartPos.Line || (p.Line == e.StartPos.Line && p.Col >= e.StartPos.Col)) {
            aIncludeName = e.IncludeName;
            TScriptPos inner;
            inner.Line = p.Line - e.StartPos.Line + 1;
            inner.Col = p.Line == e.StartPos.Line ? p.Col - e.StartPos.Col + 1 : p.Col;
            return inner;
        }
    }
    return p;
}

void TCustomCalctIncludces::LoadFromINIFile(const TMemIniFile& aIF)
{
    FItems.clear();
    const int count = aIF.ReadInteger(FSection, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const QString section = FSection + QStringLiteral("_%1").arg(i);
        const QString name = aIF.ReadString(section, QStringLiteral("Name"), QString());
        if (name.isEmpty())
            continue;
        Add(name, TextRoutines::URLDecodeText(aIF.ReadString(section, QStringLiteral("Script"), QString())));
    }
    FHasIncludes = !FItems.empty();
}

TCustomCalctIncludce& TCustomCalctIncludces::Add(const QString& aName, const QString& aScript)
{
    if (TCustomCalctIncludce* inc = ByName(aName)) {
        inc->Script = aScript.trimmed();
        return *inc;
    }
    auto inc = std::make_unique<TCustomCalctIncludce>();
    inc->Name = aName;
    inc->Script = aScript.trimmed();
    FItems.push_back(std::move(inc));
    return *FItems.back();
}

TCustomCalctIncludce* TCustomCalctIncludces::ByName(const QString& aName) const
{
    for (const auto& inc : FItems)
        if (inc->Name.compare(aName, Qt::CaseInsensitive) == 0)
            return inc.get();
    return nullptr;
}

namespace {

TScriptPos IncludesPosOf(const QString& aText, qsizetype aIndex)
{
    TScriptPos p;
    p.Line = static_cast<int>(aText.left(aIndex).count(QLatin1Char('\r'))) + 1;
    qsizetype back = aIndex;
    while (back > 0 && aText.at(back - 1).unicode() >= 32)
        --back;
    p.Col = static_cast<int>(aIndex - back) + 1;
    return p;
}

// More splices than this means includes that include themselves.
constexpr int IncludesMaxSplices = 1000;

} // namespace

bool TCustomCalctIncludces::ParseScript(QString& aScript, TScriptLineAdjs* aAdjs) const
{
    if (aAdjs)
        aAdjs->Clear();
    bool met = false;
    int splices = 0;
    qsizetype p = aScript.indexOf(QLatin1String("{#"));
    while (p >= 0) {
        const TScriptPos start = IncludesPosOf(aScript, p);
        const qsizetype close = aScript.indexOf(QLatin1Char('}'), p + 2);
        if (close < 0)
            break;
        const QString name = aScript.mid(p + 2, close - p - 2);
        const TCustomCalctIncludce* inc = ByName(name);
        TScriptPos end = start;
        qsizetype next;
        if (inc) {
            if (++splices > IncludesMaxSplices)
                throw ERetirePlanException(
                    QStringLiteral("The script include \"%1\" includes itself, directly or through other includes.").arg(name));
            aScript.replace(p, close - p + 1, inc->Script);
            const qsizetype last = p + std::max<qsizetype>(inc->Script.size() - 1, 0);
            end.Line = start.Line + static_cast<int>(inc->Script.count(QLatin1Char('\r')));
            end.Col = IncludesPosOf(aScript, last).Col;
            next = p;
        } else {
            next = p + 2;
        }
        if (aAdjs)
            aAdjs->Add(name, start, end);
        met = true;
        p = aScript.indexOf(QLatin1String("{#"), next);
    }
    return met;
}

void TCustomCalcLookupTable::InitTable()
{
    FValues.assign(XValues.size(), std::vector<double>(YValues.size(), 0.0));
    FValids.assign(XValues.size(), std::vector<bool>(YValues.size(), false));
}

double TCustomCalcLookupTable::GetValueByIndex(int aX, int aY) const
{
    return FValues.at(static_cast<std::size_t>(aX)).at(static_cast<std::size_t>(aY));
}

bool TCustomCalcLookupTable::GetValidByIndex(int aX, int aY) const
{
    return FValids.at(static_cast<std::size_t>(aX)).at(static_cast<std::size_t>(aY));
}

void TCustomCalcLookupTable::SetValueByIndex(int aX, int aY, double aValue)
{
    FValues.at(static_cast<std::size_t>(aX)).at(static_cast<std::size_t>(aY)) = aValue;
    FValids.at(static_cast<std::size_t>(aX)).at(static_cast<std::size_t>(aY)) = true;
}

namespace {

// The pair of neighbouring keys around a value and the fraction between
// them; false when the value lies outside and the table does not extrapolate.
bool LookupBracket(const std::vector<int>& aKeys, double aValue, bool aInterpolate, bool aExtrapolate, int& aLow,
                   int& aHigh, double& aFrac)
{
    const int n = static_cast<int>(aKeys.size());
    if (n == 0)
        return false;
    for (int i = 0; i < n; ++i)
        if (std::fabs(aKeys[static_cast<std::size_t>(i)] - aValue) < 1e-9) {
            aLow = aHigh = i;
            aFrac = 0;
            return true;
        }
    if (!aInterpolate || n < 2)
        return false;
    if (aValue < aKeys.front() || aValue > aKeys.back()) {
        if (!aExtrapolate)
            return false;
        aLow = aValue < aKeys.front() ? 0 : n - 2;
    } else {
        aLow = 0;
        while (aLow < n - 2 && aKeys[static_cast<std::size_t>(aLow + 1)] < aValue)
            ++aLow;
    }
    aHigh = aLow + 1;
    aFrac = (aValue - aKeys[static_cast<std::size_t>(aLow)])
            / (aKeys[static_cast<std::size_t>(aHigh)] - aKeys[static_cast<std::size_t>(aLow)]);
    return true;
}

} // namespace

double TCustomCalcLookupTable::GetTableByValue(double aXValue, double aYValue) const
{
    int x0, x1, y0, y1;
    double fx, fy;
    if (!LookupBracket(XValues, aXValue, Interpolate, Extrapolate, x0, x1, fx)
        || !LookupBracket(YValues, aYValue, Interpolate, Extrapolate, y0, y1, fy))
        return -1;
    for (int x : {x0, x1})
        for (int y : {y0, y1})
            if (!GetValidByIndex(x, y))
                return -1;
    const double low = GetValueByIndex(x0, y0) + (GetValueByIndex(x1, y0) - GetValueByIndex(x0, y0)) * fx;
    const double high = GetValueByIndex(x0, y1) + (GetValueByIndex(x1, y1) - GetValueByIndex(x0, y1)) * fx;
    return low + (high - low) * fy;
}

TCustomCalcLookupTable& TCustomCalcLookupTables::Add(const QString& aName)
{
    FItems.push_back(std::make_unique<TCustomCalcLookupTable>());
    FItems.back()->Name = aName;
    return *FItems.back();
}

void TCustomCalcLookupTables::Assign(const TCustomCalcLookupTables& aTables)
{
    if (&aTables == this)
        return;
    FItems.clear();
    for (const auto& t : aTables.FItems)
        FItems.push_back(std::make_unique<TCustomCalcLookupTable>(*t));
}

TCustomCalcLookupTable* TCustomCalcLookupTables::ByName(const QString& aName) const
{
    for (const auto& t : FItems)
        if (t->Name.compare(aName, Qt::CaseInsensitive) == 0 || (t->HasShortName() && t->ShortName.compare(aName, Qt::CaseInsensitive) == 0))
            return t.get();
    return nullptr;
}

void TCustomPromptDefMgr::Clear()
{
    Prompts.clear();
    PromptGroups.clear();
    GroupCaption.clear();
    FormScript.clear();
}

void TCustomPromptDefMgr::Assign(const TCustomPromptDefMgr& aSource)
{
    Prompts = aSource.Prompts;
    PromptGroups = aSource.PromptGroups;
    GroupCaption = aSource.GroupCaption;
    ShowGroupCaption = aSource.ShowGroupCaption;
    FormScript = aSource.FormScript;
}

void TCustomPromptDefMgr::LoadFromINIFile(const TMemIniFile& aIF)
{
    Clear();
    const int count = aIF.ReadInteger(QStringLiteral("CustomPrompts"), QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i) {
        const QString section = QStringLiteral("CustomPrompts%1").arg(i);
        Prompts << aIF.ReadString(section, QStringLiteral("Name"), QString());
        PromptGroups << aIF.ReadString(section, QStringLiteral("Group"), QString());
    }
    FormScript = TextRoutines::URLDecodeText(aIF.ReadString(FSection, QStringLiteral("TMSScript"), QString()));
}

bool TCustomPromptDefMgr::AllPromptsHaveGroup() const
{
    for (const QString& g : PromptGroups)
        if (g.isEmpty())
            return false;
    return true;
}
