#include "foundation/settings/ToolsSetup.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString ToolsSection = QStringLiteral("ZARQ_Tools");
const QString ToolPrefix = QStringLiteral("ZARQ_Tool");
const QString RemoveTools = QStringLiteral("RemoveTools");

QString& MacroFileOverride()
{
    static QString name;
    return name;
}

QString ReplaceFirst(const QString& aText, const QString& aMacro, const QString& aValue)
{
    const qsizetype at = aText.indexOf(aMacro, 0, Qt::CaseInsensitive);
    if (at < 0)
        return aText;
    QString out = aText;
    out.replace(at, aMacro.size(), aValue);
    return out;
}

// Moves a path below the program's old documents folder to the new one.
QString ReplaceDocsPrefix(const QString& aValue, const QString& aOldDocs, const QString& aNewDocs)
{
    if (aOldDocs.isEmpty() || QString::compare(aOldDocs, aNewDocs, Qt::CaseInsensitive) == 0)
        return aValue;
    if (!aValue.contains(aOldDocs, Qt::CaseInsensitive))
        return aValue;
    return aNewDocs + aValue.mid(aOldDocs.size());
}

QString FullPath(const QString& aPath)
{
    if (aPath.trimmed().isEmpty())
        return QString();
    return QDir::cleanPath(QFileInfo(aPath).absoluteFilePath());
}

// A macro file that another user could have written is not ours to run programs from.
bool TrustedMacroFile(const QString& aFileName)
{
    struct stat st{};
    const QByteArray path = QFile::encodeName(aFileName);
    if (::lstat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    if (st.st_uid != 0 && st.st_uid != ::getuid())
        return false;
    return (st.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

} // namespace

// For each section name that ends in a number, the highest such number after
// that name's prefix (case folded). A count read from the text is cut to it:
// the sections past it are not there to read, and a damaged count of two
// billion must not keep the load turning over nothing.
struct TToolsSetup::TSectionNumbers
{
    explicit TSectionNumbers(const TMemIniFile& aINIFile)
    {
        QStringList sections;
        aINIFile.ReadSections(sections);
        for (const QString& name : sections) {
            qsizetype digits = name.size();
            while (digits > 0 && name.at(digits - 1).isDigit())
                --digits;
            if (digits == name.size())
                continue;
            // A number beyond the int range is never asked for.
            bool ok = false;
            const int n = QStringView(name).mid(digits).toInt(&ok);
            if (!ok)
                continue;
            const QString prefix = name.left(digits).toCaseFolded();
            Highest[prefix] = std::max(Highest.value(prefix, -1), n);
        }
    }
    // The highest number after aPrefix, -1 when no section has one.
    int HighestAfter(const QString& aPrefix) const { return Highest.value(aPrefix.toCaseFolded(), -1); }

    QHash<QString, int> Highest;
};

namespace {

void RemoveMatchingItems(TToolFolder& aFolder, const QString& aValue, bool aExact)
{
    for (int i = aFolder.Count() - 1; i >= 0; --i) {
        TToolItem& item = aFolder.Items(i);
        const bool match = aExact ? QString::compare(item.Title(), aValue, Qt::CaseInsensitive) == 0
                                  : item.Title().contains(aValue, Qt::CaseInsensitive);
        if (match)
            aFolder.Delete(i);
        else if (item.ItemType() == titToolsDir)
            RemoveMatchingItems(static_cast<TToolFolder&>(item), aValue, aExact);
    }
}

} // namespace

// Items

TToolItem::TToolItem(TToolFolder* aParent, QString aTitle, TToolsItemType aItemType)
    : FTitle(std::move(aTitle)), FToolParent(aParent), FItemType(aItemType)
{
}

TToolItem::~TToolItem() = default;

TToolProgram::TToolProgram(TToolFolder* aParent, QString aWorkingDir, QString aProgram, QString aTitle)
    : TToolItem(aParent, std::move(aTitle), titProgram), WorkingDir(std::move(aWorkingDir)), ProgramName(std::move(aProgram))
{
}

void TToolProgram::Assign(const TToolItem& aItem)
{
    TToolItem::Assign(aItem);
    if (const auto* p = dynamic_cast<const TToolProgram*>(&aItem)) {
        WorkingDir = p->WorkingDir;
        ProgramName = p->ProgramName;
    }
}

bool TToolProgram::Available() const { return !ProgramName.isEmpty() && QFileInfo(ProgramName).isFile(); }

TToolSysDir::TToolSysDir(TToolFolder* aParent, QString aSysDir, QString aTitle)
    : TToolItem(aParent, std::move(aTitle), titSysDir), SysDir(std::move(aSysDir))
{
}

void TToolSysDir::Assign(const TToolItem& aItem)
{
    TToolItem::Assign(aItem);
    if (const auto* s = dynamic_cast<const TToolSysDir*>(&aItem))
        SysDir = s->SysDir;
}

TToolFolder::TToolFolder(TToolFolder* aParent, QString aTitle) : TToolItem(aParent, std::move(aTitle), titToolsDir) {}
TToolFolder::~TToolFolder() = default;

void TToolFolder::Assign(const TToolItem& aItem)
{
    TToolItem::Assign(aItem);
    const auto* source = dynamic_cast<const TToolFolder*>(&aItem);
    if (!source || source == this)
        return;
    Clear();
    for (const auto& item : source->FItems) {
        std::unique_ptr<TToolItem> copy;
        switch (item->ItemType()) {
        case titProgram: copy = std::make_unique<TToolProgram>(this, QString(), QString(), QString()); break;
        case titSysDir: copy = std::make_unique<TToolSysDir>(this, QString(), QString()); break;
        case titToolsDir: copy = std::make_unique<TToolFolder>(this, QString()); break;
        }
        copy->Assign(*item);
        AddItem(std::move(copy));
    }
}

TToolFolder& TToolFolder::AddFolder(const QString& aTitle)
{
    auto item = std::make_unique<TToolFolder>(this, aTitle);
    auto& ref = *item;
    FItems.push_back(std::move(item));
    return ref;
}

TToolProgram& TToolFolder::AddProgram(const QString& aTitle, const QString& aProgram, const QString& aWorkingDir)
{
    auto item = std::make_unique<TToolProgram>(this, aWorkingDir, aProgram, aTitle);
    auto& ref = *item;
    FItems.push_back(std::move(item));
    return ref;
}

TToolSysDir& TToolFolder::AddSysDir(const QString& aTitle, const QString& aSysDir)
{
    auto item = std::make_unique<TToolSysDir>(this, aSysDir, aTitle);
    auto& ref = *item;
    FItems.push_back(std::move(item));
    return ref;
}

void TToolFolder::AddItem(std::unique_ptr<TToolItem> aItem)
{
    aItem->FToolParent = this;
    FItems.push_back(std::move(aItem));
}

int TToolFolder::IndexOf(const TToolItem* aItem) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == aItem)
            return static_cast<int>(i);
    return -1;
}

void TToolFolder::RemoveItem(TToolItem* aItem) { ExtractItem(aItem).reset(); }

std::unique_ptr<TToolItem> TToolFolder::ExtractItem(TToolItem* aItem)
{
    const int i = IndexOf(aItem);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TToolItem> item = std::move(FItems[static_cast<std::size_t>(i)]);
    FItems.erase(FItems.begin() + i);
    item->FToolParent = nullptr;
    return item;
}

void TToolFolder::Delete(int aIdx)
{
    if (aIdx >= 0 && aIdx < Count())
        FItems.erase(FItems.begin() + aIdx);
}

void TToolFolder::Clear() { FItems.clear(); }

void TToolFolder::MoveUp(TToolItem* aTI)
{
    const int i = IndexOf(aTI);
    if (i > 0)
        std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(i - 1)]);
}

void TToolFolder::MoveDown(TToolItem* aTI)
{
    const int i = IndexOf(aTI);
    if (i >= 0 && i + 1 < Count())
        std::swap(FItems[static_cast<std::size_t>(i)], FItems[static_cast<std::size_t>(i + 1)]);
}

TToolFolder* TToolFolder::ByName(const QString& aName) const
{
    for (const auto& item : FItems)
        if (item->ItemType() == titToolsDir && QString::compare(item->Title(), aName, Qt::CaseInsensitive) == 0)
            return static_cast<TToolFolder*>(item.get());
    return nullptr;
}

int TToolFolder::ProgramIndex(const QString& aName) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->ItemType() == titProgram
            && QString::compare(static_cast<const TToolProgram&>(*FItems[i]).ProgramName, aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TToolFolder::SysDirIndex(const QString& aName) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->ItemType() == titSysDir && QString::compare(FItems[i]->Title(), aName, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

// TToolsSetup

TToolsSetup::TToolsSetup(TMemIniFile* aINIFile) : TBaseConfig(aINIFile), FToolsFolder(nullptr, QStringLiteral("Root")) {}

void TToolsSetup::SetShowToolsMenu(bool aValue)
{
    if (aValue == FShowToolsMenu)
        return;
    FShowToolsMenu = aValue;
    if (OnShowToolsMenuChanged)
        OnShowToolsMenuChanged(*this);
}

QString TToolsSetup::MacroFileName()
{
    const QString& o = MacroFileOverride();
    return o.isEmpty() ? GetCommonAppDataCompanyDir() + QStringLiteral("ToolsMacro.INI") : o;
}

void TToolsSetup::SetMacroFileName(const QString& aFileName) { MacroFileOverride() = aFileName; }

QString TToolsSetup::ExpandMacros(const QString& aText)
{
    QString out = aText;
    if (out.contains(QStringLiteral("%APPDIR%"), Qt::CaseInsensitive))
        out = ReplaceFirst(out, QStringLiteral("%APPDIR%"), RemoveTrailingBackslash(GetAppFolder()));
    if (out.contains(QStringLiteral("%DOCSDIR%"), Qt::CaseInsensitive))
        out = ReplaceFirst(out, QStringLiteral("%DOCSDIR%"), RemoveTrailingBackslash(GetCommonDocumentsDir()));
    if (out.contains(QStringLiteral("%SAMPLEDIR%"), Qt::CaseInsensitive))
        out = ReplaceFirst(out, QStringLiteral("%SAMPLEDIR%"), RemoveTrailingBackslash(GetSampleImportDataDir()));
    return out;
}

bool TToolsSetup::StartProgram(const TToolProgram& aTool, QString* aError)
{
    if (!aTool.Available()) {
        if (aError)
            *aError = QStringLiteral("The program \"%1\" cannot be found.").arg(aTool.ProgramName);
        return false;
    }
    QProcess process;
    process.setProgram(aTool.ProgramName);
    process.setArguments({});
    if (!aTool.WorkingDir.trimmed().isEmpty() && QFileInfo(aTool.WorkingDir).isDir())
        process.setWorkingDirectory(aTool.WorkingDir);
    if (process.startDetached())
        return true;
    if (aError)
        *aError = QStringLiteral("The program \"%1\" could not be started.").arg(aTool.ProgramName);
    return false;
}

bool TToolsSetup::OpenSysDir(const TToolSysDir& aTool) { return ShellOpen(aTool.SysDir); }

void TToolsSetup::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TraceMethod(QStringLiteral("LoadSettings"));
    try {
        FShowToolsMenu = aINIFile.ReadBool(ToolsSection, QStringLiteral("Visible"), true);
        const int count = aINIFile.ReadInteger(ToolsSection, QStringLiteral("Count"), -1);
        Trace::TraceValue(QStringLiteral("lCount"), QString::number(count));
        if (count > 0)
            LoadFolder(aINIFile, TSectionNumbers(aINIFile), ToolPrefix, FToolsFolder, count);
        MergeMacroFile();
    } catch (const std::exception& e) {
        Trace::TraceValue(QStringLiteral("TToolsSetup.LoadSettings"), QString::fromUtf8(e.what()));
        throw;
    }
}

void TToolsSetup::MergeMacroFile()
{
    const QString fileName = MacroFileName();
    if (!QFileInfo::exists(fileName))
        return;
    if (!TrustedMacroFile(fileName)) {
        Trace::TraceValue(QStringLiteral("Macro file ignored: others may write it"), fileName);
        return;
    }
    {
        TMemIniFile macros;
        macros.LoadFromFile(fileName);
        const TSectionNumbers numbers(macros);
        // Rules are numbered from 0.
        const int removeCount = std::min(macros.ReadInteger(RemoveTools, QStringLiteral("Count"), 0),
                                         numbers.HighestAfter(RemoveTools) + 1);
        if (removeCount > 0)
            ApplyRemoveTools(macros, RemoveTools, FToolsFolder, removeCount);
        const int count = macros.ReadInteger(ToolsSection, QStringLiteral("Count"), 0);
        if (count > 0)
            LoadFolder(macros, numbers, ToolPrefix, FToolsFolder, count);
    }
    QFile::remove(fileName);
}

void TToolsSetup::LoadFolder(const TMemIniFile& aINIFile, const TSectionNumbers& aNumbers, const QString& aPrefix,
                             TToolFolder& aFolder, int aCount)
{
    Trace::TraceMethod(QStringLiteral("LoadFolder, Section: ") + aPrefix);
    // Items are numbered from 1.
    aCount = std::min(aCount, aNumbers.HighestAfter(aPrefix));
    QString oldDocs = GetAppFolder() + QStringLiteral("Documents");
    QString newDocs = RemoveTrailingBackslash(GetCommonDocumentsDir());
    if (!QFileInfo(newDocs).isDir()) {
        oldDocs.clear();
        newDocs.clear();
    }
    for (int n = 1; n <= aCount; ++n) {
        const QString section = aPrefix + QString::number(n);
        const QString title = aINIFile.ReadString(section, QStringLiteral("Title"), QString());
        if (title.trimmed().isEmpty())
            continue;
        const int type = aINIFile.ReadInteger(section, QStringLiteral("Type"), 0);
        if (type == titToolsDir) {
            TToolFolder* folder = aFolder.ByName(title);
            if (!folder)
                folder = &aFolder.AddFolder(title);
            const int count = aINIFile.ReadInteger(section, QStringLiteral("Count"), 0);
            LoadFolder(aINIFile, aNumbers, section + u'.', *folder, count);
        } else if (type == titSysDir) {
            const QString sysDir = ExpandMacros(aINIFile.ReadString(section, QStringLiteral("SysDir"), QString()));
            if (aFolder.SysDirIndex(title) < 0)
                aFolder.AddSysDir(title, sysDir);
        } else if (type == titProgram) {
            QString program = ReplaceDocsPrefix(aINIFile.ReadString(section, QStringLiteral("Program"), QString()), oldDocs, newDocs);
            QString workingDir = ReplaceDocsPrefix(aINIFile.ReadString(section, QStringLiteral("WorkingDir"), QString()), oldDocs, newDocs);
            for (const QString& doubled : {QStringLiteral("\\\\Documents"), QStringLiteral("//Documents")}) {
                const qsizetype at = workingDir.indexOf(doubled, 0, Qt::CaseInsensitive);
                if (at >= 0 && !QFileInfo::exists(workingDir))
                    workingDir.remove(at, doubled.size());
            }
            program = FullPath(ExpandMacros(program));
            if (program.isEmpty())
                continue;
            if (!workingDir.isEmpty())
                workingDir = ExpandMacros(workingDir);
            Trace::TraceValue(QStringLiteral("lProgram"), program);
            // A program whose file is missing now is kept (and shown disabled):
            // dropping it would lose it at the next save.
            const int at = aFolder.ProgramIndex(program);
            if (at >= 0) {
                auto& existing = static_cast<TToolProgram&>(aFolder.Items(at));
                existing.SetTitle(title);
                existing.WorkingDir = workingDir;
            } else {
                aFolder.AddProgram(title, program, workingDir);
            }
        }
    }
}

void TToolsSetup::ApplyRemoveTools(const TMemIniFile& aINIFile, const QString& aPrefix, TToolFolder& aFolder, int aCount)
{
    for (int i = 0; i < aCount; ++i) {
        const QString section = aPrefix + QString::number(i);
        const int type = aINIFile.ReadInteger(section, QStringLiteral("Type"), -1);
        const QString value = aINIFile.ReadString(section, QStringLiteral("Value"), QString()).trimmed();
        if ((type == 0 || type == 1) && !value.isEmpty())
            RemoveMatchingItems(aFolder, value, type == 1);
    }
}

void TToolsSetup::SaveSettings(TMemIniFile& aINIFile)
{
    Trace::TraceMethod(QStringLiteral("SaveSettings"));
    QStringList sections;
    aINIFile.ReadSections(sections);
    Trace::TraceValue(QStringLiteral("Sections to check to delete"), QString::number(sections.size()));
    for (const QString& s : sections)
        if (s.left(9).compare(ToolPrefix, Qt::CaseInsensitive) == 0)
            aINIFile.EraseSection(s);
    aINIFile.ReadSections(sections);
    Trace::TraceValue(QStringLiteral("# of Sections after deleting "), QString::number(sections.size()));
    aINIFile.WriteBool(ToolsSection, QStringLiteral("Visible"), FShowToolsMenu);
    aINIFile.WriteInteger(ToolsSection, QStringLiteral("Count"), FToolsFolder.Count());
    SaveFolder(aINIFile, ToolPrefix, FToolsFolder);
}

void TToolsSetup::SaveFolder(TMemIniFile& aINIFile, const QString& aPrefix, const TToolFolder& aFolder) const
{
    Trace::TraceMsg(QStringLiteral("SaveFolder  Count: ") + QString::number(aFolder.Count()));
    for (int i = 0; i < aFolder.Count(); ++i) {
        const QString section = aPrefix + QString::number(i + 1);
        const TToolItem& item = aFolder.Items(i);
        aINIFile.WriteString(section, QStringLiteral("Title"), item.Title());
        aINIFile.WriteInteger(section, QStringLiteral("Type"), item.ItemType());
        switch (item.ItemType()) {
        case titProgram: {
            const auto& p = static_cast<const TToolProgram&>(item);
            aINIFile.WriteString(section, QStringLiteral("Program"), p.ProgramName);
            aINIFile.WriteString(section, QStringLiteral("WorkingDir"), p.WorkingDir);
            break;
        }
        case titToolsDir: {
            const auto& f = static_cast<const TToolFolder&>(item);
            aINIFile.WriteInteger(section, QStringLiteral("Count"), f.Count());
            SaveFolder(aINIFile, section + u'.', f);
            break;
        }
        case titSysDir:
            aINIFile.WriteString(section, QStringLiteral("SysDir"), static_cast<const TToolSysDir&>(item).SysDir);
            break;
        }
    }
}
