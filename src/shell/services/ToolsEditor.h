#pragma once

// "Tool Options": the editor of the documents and tools tree (programs,
// system folders and folders grouping them). It edits a copy; OK writes the
// copy back into the "Tools" settings, Cancel leaves them as they were.

#include "foundation/settings/ToolsSetup.h"
#include "ui/framework/ZARQBaseForm.h"

#include <QMessageBox>
#include <functional>
#include <memory>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;

// The values a property dialog edits.
struct TToolItemValues
{
    QString Title;
    QString ProgramName; // programs
    QString WorkingDir;  // programs
    QString SysDir;      // system folders
};

class TfrmToolItemProperties : public TZARQBaseForm
{
    Q_OBJECT
public:
    TfrmToolItemProperties(TToolsItemType aKind, QWidget* aOwner = nullptr);
    void SetValues(const TToolItemValues& aValues);
    TToolItemValues Values() const;

private:
    QLineEdit* FTitle;
    QLineEdit* FProgram = nullptr;
    QLineEdit* FWorkingDir = nullptr;
    QLineEdit* FSysDir = nullptr;
};

class TfrmToolsEditor : public TZARQBaseForm
{
    Q_OBJECT
public:
    explicit TfrmToolsEditor(QWidget* aOwner = nullptr);
    ~TfrmToolsEditor() override;

    void LoadTools();
    // Writes the working copy into the "Tools" settings.
    void SaveTools();

    void AddProgram();
    void AddFolder();
    void AddSysDir();
    void EditFocused();
    void DeleteFocused();
    void MoveUp();
    void MoveDown();
    void RemoveUnusedTools();
    int UnusedCount() const;

    // The property dialog: false when cancelled (tests answer it).
    std::function<bool(TToolsItemType aKind, TToolItemValues& aValues)> EditValues;
    std::function<QMessageBox::StandardButton(const QString& aText, const QString& aCaption)> Ask;

    QTreeWidget* Tree() const { return FTree; }
    TToolFolder& WorkingCopy() { return *FToolFolder; }
    TToolItem* FocusedItem() const;
    void FocusItem(const TToolItem* aItem);
    QPushButton* Button(const QString& aObjectName) const;

private:
    void BuildTree(TToolFolder& aFolder, QTreeWidgetItem* aParent);
    QTreeWidgetItem* AddNode(TToolItem& aItem, QTreeWidgetItem* aParent);
    void Rebuild(const TToolItem* aFocus);
    void UpdateNodeImage(QTreeWidgetItem* aNode);
    void UpdateButtons();
    TToolFolder& TargetFolder(bool aIntoFocusedFolder) const;
    TToolItem* FindUnused(TToolFolder& aFolder) const;

    std::unique_ptr<TToolFolder> FToolFolder;
    TToolsSetup& FToolsSetup;
    QTreeWidget* FTree;
};
