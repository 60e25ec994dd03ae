#include "shell/services/ToolsEditor.h"

#include "foundation/settings/BaseConfig.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int ToolsItemRole = Qt::UserRole + 1;

TToolItem* ToolsNodeItem(const QTreeWidgetItem* aNode)
{
    return aNode ? static_cast<TToolItem*>(aNode->data(0, ToolsItemRole).value<void*>()) : nullptr;
}

} // namespace

// ---------------------------------------------------------------- dialogs

TfrmToolItemProperties::TfrmToolItemProperties(TToolsItemType aKind, QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setWindowTitle(aKind == titProgram ? QStringLiteral("Tool Program Properties")
                   : aKind == titSysDir ? QStringLiteral("System Folder Properties")
                                        : QStringLiteral("Folder Item Properties"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    FTitle = new QLineEdit(this);
    FTitle->setObjectName(aKind == titProgram ? QStringLiteral("dxeTitle") : QStringLiteral("edtTitle"));
    form->addRow(aKind == titSysDir ? QStringLiteral("Caption") : QStringLiteral("Title"), FTitle);
    auto pathRow = [this, form](const QString& aCaption, QLineEdit*& aEdit, bool aFolder) {
        aEdit = new QLineEdit(this);
        aEdit->setMinimumWidth(320);
        auto* row = new QHBoxLayout;
        row->addWidget(aEdit, 1);
        auto* pick = new QToolButton(this);
        pick->setText(QStringLiteral("..."));
        row->addWidget(pick);
        form->addRow(aCaption, row);
        QLineEdit* edit = aEdit;
        connect(pick, &QToolButton::clicked, this, [this, edit, aFolder] {
            const QString chosen = aFolder ? QFileDialog::getExistingDirectory(this, QString(), edit->text())
                                           : QFileDialog::getOpenFileName(this, QString(), edit->text(), QStringLiteral("All Files (*)"));
            if (chosen.isEmpty())
                return;
            edit->setText(chosen);
            if (!aFolder && FWorkingDir)
                FWorkingDir->setText(QFileInfo(chosen).absolutePath());
        });
    };
    if (aKind == titProgram) {
        pathRow(QStringLiteral("Program"), FProgram, false);
        FProgram->setObjectName(QStringLiteral("dxeProgram"));
        pathRow(QStringLiteral("Working Folder"), FWorkingDir, true);
        FWorkingDir->setObjectName(QStringLiteral("dxeWorkingDir"));
    } else if (aKind == titSysDir) {
        pathRow(QStringLiteral("System Directory"), FSysDir, true);
        FSysDir->setObjectName(QStringLiteral("bceSysDir"));
    }
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

void TfrmToolItemProperties::SetValues(const TToolItemValues& aValues)
{
    FTitle->setText(aValues.Title);
    if (FProgram) {
        FProgram->setText(aValues.ProgramName);
        FWorkingDir->setText(aValues.WorkingDir);
    }
    if (FSysDir)
        FSysDir->setText(aValues.SysDir);
}

TToolItemValues TfrmToolItemProperties::Values() const
{
    TToolItemValues v;
    v.Title = FTitle->text().trimmed();
    if (FProgram) {
        v.ProgramName = FProgram->text().trimmed();
        v.WorkingDir = FWorkingDir->text().trimmed();
    }
    if (FSysDir)
        v.SysDir = FSysDir->text().trimmed();
    return v;
}

// ---------------------------------------------------------------- editor

TfrmToolsEditor::TfrmToolsEditor(QWidget* aOwner)
    : TZARQBaseForm(aOwner), FToolFolder(std::make_unique<TToolFolder>(nullptr, QString())),
      FToolsSetup(Config().Get<TToolsSetup>(QStringLiteral("Tools")))
{
    setObjectName(QStringLiteral("frmToolsEditor"));
    setWindowTitle(QStringLiteral("Tool Options"));
    EditValues = [this](TToolsItemType aKind, TToolItemValues& aValues) {
        TfrmToolItemProperties dialog(aKind, this);
        dialog.SetValues(aValues);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        aValues = dialog.Values();
        return true;
    };
    Ask = [this](const QString& aText, const QString& aCaption) {
        return QMessageBox::question(this, aCaption, aText, QMessageBox::Yes | QMessageBox::No);
    };

    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    FTree = new QTreeWidget(this);
    FTree->setObjectName(QStringLiteral("treTools"));
    FTree->setHeaderLabels({QStringLiteral("Tools")});
    FTree->setMinimumSize(300, 320);
    left->addWidget(FTree, 1);
    auto* moves = new QHBoxLayout;
    auto button = [this](const QString& aName, const QString& aCaption, QBoxLayout* aInto) {
        auto* b = new QPushButton(aCaption, this);
        b->setObjectName(aName);
        aInto->addWidget(b);
        return b;
    };
    QPushButton* up = button(QStringLiteral("btnMoveUp"), QStringLiteral("Move Up"), moves);
    QPushButton* down = button(QStringLiteral("btnMoveDown"), QStringLiteral("Move Down"), moves);
    left->addLayout(moves);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto group = [this, right](const QString& aCaption) {
        auto* g = new QGroupBox(aCaption, this);
        auto* l = new QVBoxLayout(g);
        right->addWidget(g);
        return l;
    };
    QVBoxLayout* folders = group(QStringLiteral("Tool Folders"));
    QPushButton* addFolder = button(QStringLiteral("btnAddFolder"), QStringLiteral("Add &Folder..."), folders);
    QPushButton* delFolder = button(QStringLiteral("btnDeleteFolder"), QStringLiteral("De&lete Folder"), folders);
    QPushButton* editFolder = button(QStringLiteral("btnEditFolder"), QStringLiteral("Edit F&older"), folders);
    QVBoxLayout* programs = group(QStringLiteral("Programs"));
    QPushButton* addProgram = button(QStringLiteral("btnAddProgram"), QStringLiteral("&Add Program..."), programs);
    QPushButton* delProgram = button(QStringLiteral("btnDeleteProgram"), QStringLiteral("&Delete Program"), programs);
    QPushButton* editProgram = button(QStringLiteral("btnEditProgram"), QStringLiteral("&Edit Program..."), programs);
    QVBoxLayout* sysDirs = group(QStringLiteral("System Folders"));
    QPushButton* addSysDir = button(QStringLiteral("btnAddSysDir"), QStringLiteral("Add &Folder..."), sysDirs);
    QPushButton* delSysDir = button(QStringLiteral("btnDeleteSysDir"), QStringLiteral("De&lete Folder"), sysDirs);
    QPushButton* editSysDir = button(QStringLiteral("btnEditSysDir"), QStringLiteral("Edit F&older"), sysDirs);
    QPushButton* unused = button(QStringLiteral("btnRemoveUnused"), QStringLiteral("Remove Unused Tools"), right);
    right->addStretch();
    auto* okCancel = new QHBoxLayout;
    QPushButton* ok = button(QStringLiteral("btnOK"), QStringLiteral("&OK"), okCancel);
    QPushButton* cancel = button(QStringLiteral("btnCancel"), QStringLiteral("&Cancel"), okCancel);
    right->addLayout(okCancel);
    layout->addLayout(right);

    connect(addFolder, &QPushButton::clicked, this, &TfrmToolsEditor::AddFolder);
    connect(addProgram, &QPushButton::clicked, this, &TfrmToolsEditor::AddProgram);
    connect(addSysDir, &QPushButton::clicked, this, &TfrmToolsEditor::AddSysDir);
    for (QPushButton* b : {editFolder, editProgram, editSysDir})
        connect(b, &QPushButton::clicked, this, &TfrmToolsEditor::EditFocused);
    for (QPushButton* b : {delFolder, delProgram, delSysDir})
        connect(b, &QPushButton::clicked, this, &TfrmToolsEditor::DeleteFocused);
    connect(up, &QPushButton::clicked, this, &TfrmToolsEditor::MoveUp);
    connect(down, &QPushButton::clicked, this, &TfrmToolsEditor::MoveDown);
    connect(unused, &QPushButton::clicked, this, &TfrmToolsEditor::RemoveUnusedTools);
    connect(ok, &QPushButton::clicked, this, [this] {
        SaveTools();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FTree, &QTreeWidget::currentItemChanged, this, [this] { UpdateButtons(); });
    connect(FTree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* aNode) { UpdateNodeImage(aNode); });
    connect(FTree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* aNode) { UpdateNodeImage(aNode); });
    UpdateButtons();
}

TfrmToolsEditor::~TfrmToolsEditor() = default;

QPushButton* TfrmToolsEditor::Button(const QString& aObjectName) const
{
    return findChild<QPushButton*>(aObjectName);
}

void TfrmToolsEditor::LoadTools()
{
    FToolFolder->Assign(FToolsSetup.Tools());
    Rebuild(FToolFolder->Count() > 0 ? &FToolFolder->Items(0) : nullptr);
    FTree->setFocus();
}

void TfrmToolsEditor::SaveTools()
{
    FToolsSetup.Tools().Assign(*FToolFolder);
}

void TfrmToolsEditor::BuildTree(TToolFolder& aFolder, QTreeWidgetItem* aParent)
{
    for (int i = 0; i < aFolder.Count(); ++i) {
        TToolItem& item = aFolder.Items(i);
        QTreeWidgetItem* node = AddNode(item, aParent);
        if (item.ItemType() == titToolsDir)
            BuildTree(static_cast<TToolFolder&>(item), node);
    }
}

QTreeWidgetItem* TfrmToolsEditor::AddNode(TToolItem& aItem, QTreeWidgetItem* aParent)
{
    auto* node = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(FTree);
    node->setText(0, aItem.Title());
    node->setData(0, ToolsItemRole, QVariant::fromValue(static_cast<void*>(&aItem)));
    UpdateNodeImage(node);
    return node;
}

void TfrmToolsEditor::UpdateNodeImage(QTreeWidgetItem* aNode)
{
    const TToolItem* item = ToolsNodeItem(aNode);
    if (!item)
        return;
    QStyle::StandardPixmap icon = QStyle::SP_FileIcon;
    if (item->ItemType() == titProgram)
        icon = static_cast<const TToolProgram*>(item)->Available() ? QStyle::SP_FileIcon : QStyle::SP_MessageBoxWarning;
    else if (item->ItemType() == titToolsDir)
        icon = aNode->isExpanded() ? QStyle::SP_DirOpenIcon : QStyle::SP_DirClosedIcon;
    else
        icon = QStyle::SP_DirIcon;
    aNode->setIcon(0, style()->standardIcon(icon));
}

void TfrmToolsEditor::Rebuild(const TToolItem* aFocus)
{
    FTree->clear();
    BuildTree(*FToolFolder, nullptr);
    FTree->expandAll();
    FocusItem(aFocus);
    UpdateButtons();
}

TToolItem* TfrmToolsEditor::FocusedItem() const
{
    return ToolsNodeItem(FTree->currentItem());
}

void TfrmToolsEditor::FocusItem(const TToolItem* aItem)
{
    for (QTreeWidgetItemIterator it(FTree); *it; ++it)
        if (ToolsNodeItem(*it) == aItem) {
            FTree->setCurrentItem(*it);
            return;
        }
}

TToolFolder& TfrmToolsEditor::TargetFolder(bool aIntoFocusedFolder) const
{
    TToolItem* focused = FocusedItem();
    if (!focused)
        return *FToolFolder;
    if (aIntoFocusedFolder && focused->ItemType() == titToolsDir)
        return static_cast<TToolFolder&>(*focused);
    return focused->Parent() ? *focused->Parent() : *FToolFolder;
}

void TfrmToolsEditor::AddProgram()
{
    TToolItemValues v;
    if (!EditValues(titProgram, v))
        return;
    TToolProgram& item = TargetFolder(true).AddProgram(v.Title, v.ProgramName, v.WorkingDir);
    Rebuild(&item);
}

void TfrmToolsEditor::AddFolder()
{
    TToolItemValues v;
    if (!EditValues(titToolsDir, v))
        return;
    TToolFolder& item = TargetFolder(false).AddFolder(v.Title);
    Rebuild(&item);
}

void TfrmToolsEditor::AddSysDir()
{
    TToolItemValues v;
    if (!EditValues(titSysDir, v))
        return;
    TToolSysDir& item = TargetFolder(false).AddSysDir(v.Title, v.SysDir);
    Rebuild(&item);
}

void TfrmToolsEditor::EditFocused()
{
    TToolItem* item = FocusedItem();
    if (!item)
        return;
    TToolItemValues v;
    v.Title = item->Title();
    if (item->ItemType() == titProgram) {
        v.ProgramName = static_cast<TToolProgram*>(item)->ProgramName;
        v.WorkingDir = static_cast<TToolProgram*>(item)->WorkingDir;
    } else if (item->ItemType() == titSysDir) {
        v.SysDir = static_cast<TToolSysDir*>(item)->SysDir;
    }
    if (!EditValues(item->ItemType(), v))
        return;
    item->SetTitle(v.Title);
    if (item->ItemType() == titProgram) {
        static_cast<TToolProgram*>(item)->ProgramName = v.ProgramName;
        static_cast<TToolProgram*>(item)->WorkingDir = v.WorkingDir;
    } else if (item->ItemType() == titSysDir) {
        static_cast<TToolSysDir*>(item)->SysDir = v.SysDir;
    }
    FTree->currentItem()->setText(0, v.Title);
    UpdateNodeImage(FTree->currentItem());
    UpdateButtons();
}

void TfrmToolsEditor::DeleteFocused()
{
    TToolItem* item = FocusedItem();
    if (!item)
        return;
    if (item->ItemType() == titToolsDir && static_cast<TToolFolder*>(item)->Count() > 0
        && Ask(QStringLiteral("This will clear the selected folder and all items underneath it. Do you wish to continue?"),
               QStringLiteral("Clear Folder and Sub-Items"))
               != QMessageBox::Yes)
        return;
    TToolFolder& parent = item->Parent() ? *item->Parent() : *FToolFolder;
    const int index = parent.IndexOf(item);
    parent.RemoveItem(item);
    const TToolItem* next = parent.Count() == 0 ? nullptr : &parent.Items(std::min(index, parent.Count() - 1));
    Rebuild(next);
}

void TfrmToolsEditor::MoveUp()
{
    if (TToolItem* item = FocusedItem()) {
        (item->Parent() ? *item->Parent() : *FToolFolder).MoveUp(item);
        Rebuild(item);
    }
}

void TfrmToolsEditor::MoveDown()
{
    if (TToolItem* item = FocusedItem()) {
        (item->Parent() ? *item->Parent() : *FToolFolder).MoveDown(item);
        Rebuild(item);
    }
}

TToolItem* TfrmToolsEditor::FindUnused(TToolFolder& aFolder) const
{
    for (int i = 0; i < aFolder.Count(); ++i) {
        TToolItem& item = aFolder.Items(i);
        if (item.ItemType() == titProgram && !static_cast<TToolProgram&>(item).Available())
            return &item;
        if (item.ItemType() == titToolsDir)
            if (TToolItem* found = FindUnused(static_cast<TToolFolder&>(item)))
                return found;
    }
    return nullptr;
}

int TfrmToolsEditor::UnusedCount() const
{
    int count = 0;
    std::function<void(const TToolFolder&)> walk = [&](const TToolFolder& aFolder) {
        for (int i = 0; i < aFolder.Count(); ++i) {
            const TToolItem& item = aFolder.Items(i);
            if (item.ItemType() == titProgram && !static_cast<const TToolProgram&>(item).Available())
                ++count;
            else if (item.ItemType() == titToolsDir)
                walk(static_cast<const TToolFolder&>(item));
        }
    };
    walk(*FToolFolder);
    return count;
}

void TfrmToolsEditor::RemoveUnusedTools()
{
    const int count = UnusedCount();
    if (count == 0)
        return;
    const QString text = count == 1 ? QStringLiteral("This will delete the ununsed tool. Continue?")
                                    : QStringLiteral("This will delete all %1 unused tools. Continue?").arg(count);
    if (Ask(text, QStringLiteral("Delete All Unused Tools")) != QMessageBox::Yes)
        return;
    while (TToolItem* item = FindUnused(*FToolFolder))
        (item->Parent() ? *item->Parent() : *FToolFolder).RemoveItem(item);
    Rebuild(FToolFolder->Count() > 0 ? &FToolFolder->Items(0) : nullptr);
}

void TfrmToolsEditor::UpdateButtons()
{
    const TToolItem* item = FocusedItem();
    const TToolsItemType kind = item ? item->ItemType() : titProgram;
    Button(QStringLiteral("btnDeleteFolder"))->setEnabled(item && kind == titToolsDir);
    Button(QStringLiteral("btnEditFolder"))->setEnabled(item && kind == titToolsDir);
    Button(QStringLiteral("btnDeleteProgram"))->setEnabled(item && kind == titProgram);
    Button(QStringLiteral("btnEditProgram"))->setEnabled(item && kind == titProgram);
    Button(QStringLiteral("btnDeleteSysDir"))->setEnabled(item && kind == titSysDir);
    Button(QStringLiteral("btnEditSysDir"))->setEnabled(item && kind == titSysDir);
    const QTreeWidgetItem* node = FTree->currentItem();
    const QTreeWidgetItem* parent = node ? node->parent() : nullptr;
    const int index = !node ? -1 : parent ? parent->indexOfChild(const_cast<QTreeWidgetItem*>(node)) : FTree->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(node));
    const int siblings = !node ? 0 : parent ? parent->childCount() : FTree->topLevelItemCount();
    Button(QStringLiteral("btnMoveUp"))->setEnabled(node && index > 0);
    Button(QStringLiteral("btnMoveDown"))->setEnabled(node && index < siblings - 1);
    Button(QStringLiteral("btnRemoveUnused"))->setEnabled(UnusedCount() > 0);
}
