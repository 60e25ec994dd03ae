#include "foundation/settings/RibbonBarSetup.h"

#include "foundation/types/MemIniFile.h"

namespace {

const QString RibbonToolbarSection = QStringLiteral("ProgramToolbar");
const QString RibbonVisibleSection = QStringLiteral("ProgramToolbarVisible");

std::function<TRibbonProgramList()>& RibbonProgramProvider()
{
    static std::function<TRibbonProgramList()> provider;
    return provider;
}

QStringList RibbonProgramNames()
{
    QStringList names;
    for (const TRibbonProgram& p : TRibbonBarSetup::RegisteredPrograms())
        names << p.ClassName;
    return names;
}

} // namespace

TRibbonBarSetup::TRibbonBarSetup(TMemIniFile* aINIFile) : TBaseConfig(aINIFile), FToolOrderList(RibbonProgramNames()) {}

void TRibbonBarSetup::SetProgramProvider(std::function<TRibbonProgramList()> aProvider)
{
    RibbonProgramProvider() = std::move(aProvider);
}

TRibbonProgramList TRibbonBarSetup::RegisteredPrograms()
{
    return RibbonProgramProvider() ? RibbonProgramProvider()() : TRibbonProgramList();
}

bool TRibbonBarSetup::ClassVisibleOnRibbon(const QString& aClassName)
{
    for (const TRibbonProgram& p : RegisteredPrograms())
        if (p.ClassName.compare(aClassName, Qt::CaseInsensitive) == 0)
            return p.VisibleOnRibbon;
    return true;
}

QString TRibbonBarSetup::CurrentClassName(const QString& aStoredName)
{
    for (const TRibbonProgram& p : RegisteredPrograms())
        if (p.FormerClassNames.contains(aStoredName, Qt::CaseInsensitive))
            return p.ClassName;
    return aStoredName;
}

int TRibbonBarSetup::IndexOfTool(const QString& aClassName) const
{
    for (int i = 0; i < FToolOrderList.size(); ++i)
        if (FToolOrderList[i].compare(aClassName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool TRibbonBarSetup::MoveTool(const QString& aClassName, int aIndex)
{
    const int from = IndexOfTool(aClassName);
    if (from < 0 || aIndex < 0 || aIndex >= FToolOrderList.size())
        return false;
    FToolOrderList.move(from, aIndex);
    return true;
}

void TRibbonBarSetup::SetVisibleOnRibbon(const QString& aClassName, bool aVisible)
{
    FVisibleOnRibbon.insert(aClassName.toLower(), aVisible);
}

bool TRibbonBarSetup::GetVisibleOnRibbon(const QString& aClassName) const
{
    if (CustomizePrograms) {
        const auto it = FVisibleOnRibbon.constFind(aClassName.toLower());
        if (it != FVisibleOnRibbon.constEnd())
            return *it;
    }
    return ClassVisibleOnRibbon(aClassName);
}

void TRibbonBarSetup::LoadSettings(TMemIniFile& aINIFile)
{
    // Start from the classes registered now: one the text does not name
    // keeps its place after the named ones.
    FToolOrderList = RibbonProgramNames();
    FVisibleOnRibbon.clear();
    CustomizePrograms = aINIFile.ReadBool(RibbonToolbarSection, QStringLiteral("CustomOrder"), false);
    const int count = aINIFile.ReadInteger(RibbonToolbarSection, QStringLiteral("Count"), 0);
    int place = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = aINIFile.ReadString(RibbonToolbarSection, QStringLiteral("Program_%1").arg(i), QString());
        int at = IndexOfTool(name);
        if (!name.isEmpty() && at < 0)
            at = IndexOfTool(CurrentClassName(name));
        if (name.isEmpty() || at < 0)
            continue;
        const QString registered = FToolOrderList[at];
        // The visibility may still be stored under the name the order gave.
        const QString key = aINIFile.ValueExists(RibbonVisibleSection, registered) ? registered : name;
        if (aINIFile.ValueExists(RibbonVisibleSection, key))
            SetVisibleOnRibbon(registered, aINIFile.ReadBool(RibbonVisibleSection, key, ClassVisibleOnRibbon(registered)));
        FToolOrderList.move(at, place++);
    }
}

void TRibbonBarSetup::SaveSettings(TMemIniFile& aINIFile)
{
    // With customising off the adviser's choices are dropped, so turning it
    // on again starts from the classes' own visibility.
    if (!CustomizePrograms)
        FVisibleOnRibbon.clear();
    aINIFile.EraseSection(RibbonToolbarSection);
    aINIFile.EraseSection(RibbonVisibleSection);
    aINIFile.WriteBool(RibbonToolbarSection, QStringLiteral("CustomOrder"), CustomizePrograms);
    aINIFile.WriteInteger(RibbonToolbarSection, QStringLiteral("Count"), static_cast<int>(FToolOrderList.size()));
    for (int i = 0; i < FToolOrderList.size(); ++i)
        aINIFile.WriteString(RibbonToolbarSection, QStringLiteral("Program_%1").arg(i), FToolOrderList[i]);
    for (const QString& name : FToolOrderList)
        if (GetVisibleOnRibbon(name) != ClassVisibleOnRibbon(name))
            aINIFile.WriteBool(RibbonVisibleSection, name, GetVisibleOnRibbon(name));
}
