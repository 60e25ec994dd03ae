#include "gap/scenarios/GapScenarioList.h"

#include "foundation/routines/TextRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString kSection = QStringLiteral("GapScenario");

QString ScenarioSection(int aN) { return kSection + QLatin1Char('_') + QString::number(aN); }
QString DefaultName(int aN) { return QStringLiteral("Scenario #") + QString::number(aN); }

bool SameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

} // namespace

TGapScenarioList::TGapScenarioList() : FDefaultData(QString::fromLatin1(kCurrentScenarioName)) {}

QString TGapScenarioList::Name(int aIndex) const
{
    return aIndex == 0 ? QString::fromLatin1(kCurrentScenarioName) : Entry(aIndex).Data->Name;
}

TScenarioDataItems& TGapScenarioList::Data(int aIndex) const
{
    return aIndex == 0 ? const_cast<TScenarioDataItems&>(FDefaultData) : *Entry(aIndex).Data;
}

int TGapScenarioList::IndexOfID(int aID) const
{
    if (aID == 0)
        return 0;
    for (std::size_t i = 0; i < FEntries.size(); ++i)
        if (FEntries[i].ID == aID)
            return static_cast<int>(i) + 1;
    return -1;
}

void TGapScenarioList::LoadData(const TMemIniFile& aIF, const TItemApplies& aApplies)
{
    IncludeAccumROR = aIF.ReadBool(kSection, QStringLiteral("IncludeAccumROR"), true);
    IncludeDistOptions = aIF.ReadBool(kSection, QStringLiteral("IncludeDistOptions"), true);
    DisableNonRelevantEditors = aIF.ReadBool(kSection, QStringLiteral("DisableNonRelevantEditors"), true);
    FEntries.clear();
    FKept.clear();
    FWarnings.clear();

    // A forged count past the stored sections reads only what is there.
    const int count = std::max(0, aIF.ReadInteger(kSection, QStringLiteral("Count"), 0));
    for (int n = 1; n <= count; ++n) {
        const QString section = ScenarioSection(n);
        if (!aIF.SectionExists(section))
            continue;
        const QString name = TextRoutines::TrimBlanks(aIF.ReadString(section, QStringLiteral("Name"), DefaultName(n)));
        if (name.isEmpty() || ScenarioNameExists(name))
            continue;
        const QString stored = aIF.ReadString(section, QStringLiteral("Data"), QString());
        if (stored.isEmpty())
            continue;
        auto data = std::make_unique<TScenarioDataItems>(name, &FDefaultData);
        try {
            data->LoadFromStr(stored);
        } catch (const EScenarioDataError& e) {
            FKept.push_back({name, stored});
            FWarnings << QStringLiteral("Scenario \"%1\" could not be read and is kept unchanged: %2")
                             .arg(name, e.Message());
            continue;
        }
        if (!data->SkippedLines().empty())
            FWarnings << QStringLiteral("Scenario \"%1\": %2 stored value(s) could not be read and were left out.")
                             .arg(name)
                             .arg(data->SkippedLines().size());
        if (aApplies)
            for (int i = data->Count() - 1; i >= 0; --i)
                if (!aApplies(*data->Items(i)))
                    data->Delete(i);
        if (data->Count() == 0)
            continue;
        FEntries.push_back({n, std::move(data)});
    }
}

void TGapScenarioList::SaveData(TMemIniFile& aIF) const
{
    aIF.WriteBool(kSection, QStringLiteral("IncludeAccumROR"), IncludeAccumROR);
    aIF.WriteBool(kSection, QStringLiteral("IncludeDistOptions"), IncludeDistOptions);
    aIF.WriteBool(kSection, QStringLiteral("DisableNonRelevantEditors"), DisableNonRelevantEditors);
    const int count = static_cast<int>(FEntries.size() + FKept.size());
    aIF.WriteInteger(kSection, QStringLiteral("Count"), count);
    int n = 0;
    for (const TEntry& e : FEntries) {
        const QString section = ScenarioSection(++n);
        aIF.EraseSection(section);
        aIF.WriteString(section, QStringLiteral("Name"), e.Data->Name);
        aIF.WriteString(section, QStringLiteral("Data"), e.Data->SaveToStr());
    }
    for (const TKeptSection& k : FKept) {
        const QString section = ScenarioSection(++n);
        aIF.EraseSection(section);
        aIF.WriteString(section, QStringLiteral("Name"), k.Name);
        aIF.WriteString(section, QStringLiteral("Data"), k.Data);
    }
    // Sections an earlier, longer list left behind.
    for (int i = count + 1; aIF.SectionExists(ScenarioSection(i)); ++i)
        aIF.EraseSection(ScenarioSection(i));
}

bool TGapScenarioList::ScenarioNameExists(const QString& aName, int aExceptIndex) const
{
    if (SameName(aName, QString::fromLatin1(kCurrentScenarioName)))
        return true;
    for (int i = 1; i < Count(); ++i)
        if (i != aExceptIndex && SameName(Name(i), aName))
            return true;
    return std::any_of(FKept.begin(), FKept.end(), [&](const TKeptSection& k) { return SameName(k.Name, aName); });
}

QString TGapScenarioList::NewScenarioName() const
{
    int n = 2;
    while (ScenarioNameExists(DefaultName(n)))
        ++n;
    return DefaultName(n);
}

TGapScenarioList::TNameCheck TGapScenarioList::CheckNewName(const QString& aName) const
{
    const QString name = TextRoutines::TrimBlanks(aName);
    if (name.isEmpty())
        return TNameCheck::Blank;
    return ScenarioNameExists(name) ? TNameCheck::Exists : TNameCheck::Ok;
}

int TGapScenarioList::AddScenario(const QString& aName)
{
    if (CheckNewName(aName) != TNameCheck::Ok)
        return -1;
    int id = 0;
    for (const TEntry& e : FEntries)
        id = std::max(id, e.ID);
    FEntries.push_back({id + 1, std::make_unique<TScenarioDataItems>(TextRoutines::TrimBlanks(aName), &FDefaultData)});
    return Count() - 1;
}

bool TGapScenarioList::RenameScenario(int aIndex, const QString& aName)
{
    const QString name = TextRoutines::TrimBlanks(aName);
    if (aIndex < 1 || aIndex >= Count() || name.isEmpty() || ScenarioNameExists(name, aIndex))
        return false;
    // Its own name in other case: kept as it was.
    if (!ScenarioNameExists(name))
        FEntries[static_cast<std::size_t>(aIndex - 1)].Data->Name = name;
    return true;
}

void TGapScenarioList::DeleteScenario(int aIndex)
{
    if (aIndex >= 1 && aIndex < Count())
        FEntries.erase(FEntries.begin() + (aIndex - 1));
}

void TGapScenarioList::ChangeActID(TRetireScenarioDataType aType, int aOldID, int aNewID)
{
    for (int m = 0; m < Count(); ++m) {
        TScenarioDataItems& data = Data(m);
        for (int i = 0; i < data.Count(); ++i) {
            TScenarioDataItem* item = data.Items(i);
            if (item->ItemType() == sitAccount && item->DataType() == aType && item->ActID == aOldID)
                item->ActID = aNewID;
        }
    }
}

TRetireScenarioDataTypes TGapScenarioList::SavingsActTypes()
{
    return TRetireScenarioDataTypes::Range(rsdtSavingsContribDollar, rsdtSavingsDistPercent) +
           TRetireScenarioDataTypes::Range(rsdtSavingsActive, rsdtSavingsContribMethod);
}

void TGapScenarioList::ChangeSavingsActID(int aOldID, int aNewID)
{
    const TRetireScenarioDataTypes types = SavingsActTypes();
    for (int t = 0; t < kScenarioDataTypeCount; ++t)
        if (types.Contains(static_cast<TRetireScenarioDataType>(t)))
            ChangeActID(static_cast<TRetireScenarioDataType>(t), aOldID, aNewID);
}

bool TGapScenarioList::ChangeSavingsActID(TMemIniFile& aIF, int aOldID, int aNewID)
{
    // Read without dropping anything, so that what is written back is what was stored.
    TGapScenarioList list;
    list.LoadData(aIF, nullptr);
    bool named = false;
    const TRetireScenarioDataTypes types = SavingsActTypes();
    for (int m = 1; m < list.Count() && !named; ++m) {
        const TScenarioDataItems& data = list.Data(m);
        for (int i = 0; i < data.Count() && !named; ++i) {
            const TScenarioDataItem* item = data.Items(i);
            named = item->ItemType() == sitAccount && types.Contains(item->DataType()) && item->ActID == aOldID;
        }
    }
    if (!named)
        return false;
    list.ChangeSavingsActID(aOldID, aNewID);
    list.SaveData(aIF);
    return true;
}
