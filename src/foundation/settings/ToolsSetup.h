#pragma once

#include "foundation/settings/BaseConfig.h"

#include <functional>
#include <memory>
#include <vector>

enum TToolsItemType : std::uint8_t { titProgram = 0, titToolsDir = 1, titSysDir = 2 };

class TToolFolder;

// An entry of the Tools menu.
class TToolItem
{
public:
    TToolItem(TToolFolder* aParent, QString aTitle, TToolsItemType aItemType);
    virtual ~TToolItem();
    TToolItem(const TToolItem&) = delete;
    TToolItem& operator=(const TToolItem&) = delete;

    virtual void Assign(const TToolItem& aItem) { FTitle = aItem.FTitle; }

    const QString& Title() const { return FTitle; }
    void SetTitle(const QString& aValue) { FTitle = aValue; }
    TToolFolder* Parent() const { return FToolParent; }
    TToolsItemType ItemType() const { return FItemType; }

private:
    friend class TToolFolder;
    QString FTitle;
    TToolFolder* FToolParent;
    TToolsItemType FItemType;
};

// Starts an outside program.
class TToolProgram : public TToolItem
{
public:
    TToolProgram(TToolFolder* aParent, QString aWorkingDir, QString aProgram, QString aTitle);
    void Assign(const TToolItem& aItem) override;

    QString WorkingDir;
    QString ProgramName;
    // False while the program file cannot be found (a drive briefly away):
    // the entry stays in the menu, disabled, and is saved as it was.
    bool Available() const;
};

// Opens a folder.
class TToolSysDir : public TToolItem
{
public:
    TToolSysDir(TToolFolder* aParent, QString aSysDir, QString aTitle);
    void Assign(const TToolItem& aItem) override;
    QString SysDir;
};

// A sub-menu; owns its items.
class TToolFolder : public TToolItem
{
public:
    TToolFolder(TToolFolder* aParent, QString aTitle);
    ~TToolFolder() override;
    // Copies the whole sub-tree when aItem is a folder.
    void Assign(const TToolItem& aItem) override;

    int Count() const { return static_cast<int>(FItems.size()); }
    TToolItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    TToolFolder& AddFolder(const QString& aTitle);
    TToolProgram& AddProgram(const QString& aTitle, const QString& aProgram, const QString& aWorkingDir);
    TToolSysDir& AddSysDir(const QString& aTitle, const QString& aSysDir);
    void AddItem(std::unique_ptr<TToolItem> aItem);
    void RemoveItem(TToolItem* aItem);
    std::unique_ptr<TToolItem> ExtractItem(TToolItem* aItem);
    void Delete(int aIdx);
    void Clear();
    void MoveUp(TToolItem* aTI);
    void MoveDown(TToolItem* aTI);
    int IndexOf(const TToolItem* aItem) const;

    // Titles and paths compare ignoring case.
    TToolFolder* ByName(const QString& aName) const;
    bool FolderExists(const QString& aName) const { return ByName(aName) != nullptr; }
    int ProgramIndex(const QString& aName) const;
    int SysDirIndex(const QString& aName) const;

private:
    std::vector<std::unique_ptr<TToolItem>> FItems;
};

// "Tools": the adviser's Tools menu. An installation adds and removes entries
// for every adviser with the macro file "ToolsMacro.INI" in the program's
// common data folder; the next load merges it and deletes it.
class TToolsSetup : public TBaseConfig
{
public:
    explicit TToolsSetup(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TToolsSetup"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    TToolFolder& Tools() { return FToolsFolder; }
    bool ShowToolsMenu() const { return FShowToolsMenu; }
    void SetShowToolsMenu(bool aValue);
    std::function<void(TToolsSetup& aSender)> OnShowToolsMenuChanged;

    // The macro file; tests point it elsewhere (empty restores the default).
    static QString MacroFileName();
    static void SetMacroFileName(const QString& aFileName);
    // Replaces %APPDIR%, %DOCSDIR% and %SAMPLEDIR% (first occurrence each, any case).
    static QString ExpandMacros(const QString& aText);

    // Starts the program directly (no shell) in its working folder; false with
    // aError when it is missing or cannot start.
    static bool StartProgram(const TToolProgram& aTool, QString* aError = nullptr);
    static bool OpenSysDir(const TToolSysDir& aTool);

private:
    struct TSectionNumbers;
    void LoadFolder(const TMemIniFile& aINIFile, const TSectionNumbers& aNumbers, const QString& aPrefix,
                    TToolFolder& aFolder, int aCount);
    void SaveFolder(TMemIniFile& aINIFile, const QString& aPrefix, const TToolFolder& aFolder) const;
    void ApplyRemoveTools(const TMemIniFile& aINIFile, const QString& aPrefix, TToolFolder& aFolder, int aCount);
    void MergeMacroFile();

    TToolFolder FToolsFolder;
    bool FShowToolsMenu = false;
};
