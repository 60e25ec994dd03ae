#include "batch/window/BatchLayoutEditor.h"

#include "foundation/types/MemIniFile.h"
#include "ui/foundation/ImageRoutines.h"
#include "ui/framework/ZARQPropertyGrid.h"

#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum TTierColumn { tcLimit, tcFunding, tcSplit };
}

QStringList ListEntries(const QString& aText)
{
    QStringList entries;
    for (const QString& part : aText.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (const QString entry = part.trimmed(); !entry.isEmpty())
            entries << entry;
    return entries;
}

TLayoutTierTable::TLayoutTierTable(const QStringList& aFundingChoices, const QStringList& aSplitChoices, QWidget* aParent)
    : QWidget(aParent), FFundingChoices(aFundingChoices), FSplitChoices(aSplitChoices)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    tblTiers = new QTableWidget(0, 3, this);
    tblTiers->setHorizontalHeaderLabels({QStringLiteral("Up To"), QStringLiteral("Increases Go To"), QStringLiteral("Split")});
    tblTiers->verticalHeader()->hide();
    // The funding choice takes the room the limit and the split leave.
    // The cells hold editors, so the limit and the split get widths that fit
    // "99,999,999" and "All Pre-Tax"; the funding choice takes the rest.
    tblTiers->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    tblTiers->horizontalHeader()->setSectionResizeMode(tcFunding, QHeaderView::Stretch);
    tblTiers->setColumnWidth(tcLimit, 100);
    tblTiers->setColumnWidth(tcSplit, 105);
    tblTiers->setMinimumHeight(110);
    auto* buttons = new QHBoxLayout;
    btnAddTier = new QPushButton(QStringLiteral("Add Tier"), this);
    btnDeleteTier = new QPushButton(QStringLiteral("Delete Tier"), this);
    buttons->addWidget(btnAddTier);
    buttons->addWidget(btnDeleteTier);
    buttons->addStretch(1);
    layout->addWidget(tblTiers);
    layout->addLayout(buttons);
    connect(btnAddTier, &QPushButton::clicked, this, [this] { AddRow({}); });
    connect(btnDeleteTier, &QPushButton::clicked, this, [this] {
        if (tblTiers->currentRow() >= 0)
            tblTiers->removeRow(tblTiers->currentRow());
    });
}

void TLayoutTierTable::AddRow(const TRow& aRow)
{
    const int row = tblTiers->rowCount();
    tblTiers->insertRow(row);
    auto* limit = new QDoubleSpinBox(tblTiers);
    limit->setRange(0, 99999999);
    limit->setDecimals(0);
    limit->setGroupSeparatorShown(true);
    limit->setValue(aRow.Limit);
    auto* funding = LayoutChoice(tblTiers, FFundingChoices);
    funding->setCurrentIndex(aRow.Funding);
    auto* split = LayoutChoice(tblTiers, FSplitChoices);
    split->setCurrentIndex(aRow.Split);
    tblTiers->setCellWidget(row, tcLimit, limit);
    tblTiers->setCellWidget(row, tcFunding, funding);
    tblTiers->setCellWidget(row, tcSplit, split);
}

void TLayoutTierTable::SetRows(const std::vector<TRow>& aRows)
{
    tblTiers->setRowCount(0);
    for (const TRow& r : aRows)
        AddRow(r);
}

std::vector<TLayoutTierTable::TRow> TLayoutTierTable::Rows() const
{
    std::vector<TRow> rows;
    for (int row = 0; row < tblTiers->rowCount(); ++row) {
        TRow r;
        r.Limit = static_cast<QDoubleSpinBox*>(tblTiers->cellWidget(row, tcLimit))->value();
        r.Funding = std::max(0, static_cast<QComboBox*>(tblTiers->cellWidget(row, tcFunding))->currentIndex());
        r.Split = std::max(0, static_cast<QComboBox*>(tblTiers->cellWidget(row, tcSplit))->currentIndex());
        rows.push_back(r);
    }
    std::stable_sort(rows.begin(), rows.end(), [](const TRow& a, const TRow& b) { return a.Limit < b.Limit; });
    return rows;
}

QComboBox* LayoutChoice(QWidget* aParent, const QStringList& aItems)
{
    auto* e = new QComboBox(aParent);
    e->addItems(aItems);
    return e;
}

TBatchLayoutEditor::TBatchLayoutEditor(TDBAccess& aDB, TZARQConfigItemType aKind, const QString& aTitle,
                                       QWidget* aOwner)
    : TZARQBaseForm(aOwner), FKind(aKind), FStore(aDB), FItems(aKind)
{
    setWindowTitle(aTitle);
    Prompts = TBatchPrompts::Boxes(this);
    lbxLayouts = new QListWidget(this);
    lbxLayouts->setMinimumWidth(200);
    btnNew = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_ADD_24")), QStringLiteral("New"), this);
    btnRename = new QPushButton(LoadGlyphFromResource(QStringLiteral("RENAME_24")), QStringLiteral("Rename"), this);
    btnDelete = new QPushButton(LoadGlyphFromResource(QStringLiteral("DB_DELETE_24")), QStringLiteral("Delete"), this);
    grdLayout = new TZARQPropertyGrid(this);
    grdLayout->setMinimumSize(460, 320);
}

void TBatchLayoutEditor::FinishLayout()
{
    auto* root = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(lbxLayouts, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {btnNew, btnRename, btnDelete})
        buttons->addWidget(b);
    left->addLayout(buttons);
    body->addLayout(left);
    grdLayout->expandAll();
    body->addWidget(grdLayout, 1);
    root->addLayout(body, 1);
    root->addLayout(OkCancelFooter(this, btnOK, btnCancel));

    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (StoreLayout())
            accept();
    });
    connect(btnNew, &QPushButton::clicked, this, &TBatchLayoutEditor::btnNewClick);
    connect(btnRename, &QPushButton::clicked, this, &TBatchLayoutEditor::btnRenameClick);
    connect(btnDelete, &QPushButton::clicked, this, &TBatchLayoutEditor::btnDeleteClick);
    connect(lbxLayouts, &QListWidget::currentRowChanged, this, [this](int aRow) {
        if (FLoading > 0 || aRow < 0)
            return;
        // Choosing another layout keeps the edits of the one shown before;
        // a value refused keeps the adviser on the layout to mend it.
        if (!StoreLayout()) {
            ++FLoading;
            FillList();
            --FLoading;
            return;
        }
        ShowLayout(lbxLayouts->item(aRow)->data(Qt::UserRole).toInt());
    });
    FillList();
}

void TBatchLayoutEditor::FillList()
{
    ++FLoading;
    FStore.LoadConfigList(FItems);
    lbxLayouts->clear();
    for (int i = 0; i < FItems.Count(); ++i) {
        auto* item = new QListWidgetItem(FItems.Item(i).Name, lbxLayouts);
        item->setData(Qt::UserRole, FItems.Item(i).ConfigID);
    }
    lbxLayouts->sortItems();
    for (int i = 0; i < lbxLayouts->count(); ++i)
        if (lbxLayouts->item(i)->data(Qt::UserRole).toInt() == FID)
            lbxLayouts->setCurrentRow(i);
    --FLoading;
    btnRename->setEnabled(FItems.Count() > 0);
    btnDelete->setEnabled(FItems.Count() > 0);
    grdLayout->setEnabled(FItems.Count() > 0);
}

void TBatchLayoutEditor::SetLayoutID(int aID)
{
    ShowLayout(aID);
    FillList();
}

void TBatchLayoutEditor::ShowLayout(int aID)
{
    QString name;
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Item(i).ConfigID == aID)
            name = FItems.Item(i).Name;
    FID = aID;
    FName = name;
    TMemIniFile ini;
    FStore.LoadConfig(aID, ini);
    ++FLoading;
    ShowValues(aID, name, ini);
    --FLoading;
}

bool TBatchLayoutEditor::StoreLayout()
{
    if (FID <= 0)
        return true;
    if (!ReadValues())
        return false;
    TMemIniFile ini;
    WriteValues(FName, ini);
    FStore.SaveConfig(FKind, FID, FName, ini);
    return true;
}

bool TBatchLayoutEditor::NameFree(const QString& aName, int aExceptID) const
{
    if (aName.trimmed().isEmpty()) {
        Prompts.Error(QStringLiteral("A layout needs a name."), windowTitle());
        return false;
    }
    for (int i = 0; i < FItems.Count(); ++i)
        if (FItems.Item(i).ConfigID != aExceptID && FItems.Item(i).Name.compare(aName.trimmed(), Qt::CaseInsensitive) == 0) {
            Prompts.Error(QStringLiteral("A layout named %1 exists already.").arg(aName.trimmed()), windowTitle());
            return false;
        }
    return true;
}

void TBatchLayoutEditor::btnNewClick()
{
    QString name = QStringLiteral("New Layout");
    if (!Prompts.InputName(windowTitle(), QStringLiteral("Enter the name of the new layout"), name) || !NameFree(name, 0))
        return;
    if (!StoreLayout())
        return;
    TMemIniFile ini;
    WriteDefaults(name.trimmed(), ini);
    const int id = FStore.SaveConfig(FKind, -1, name.trimmed(), ini);
    FStore.LoadConfigList(FItems);
    SetLayoutID(id);
}

void TBatchLayoutEditor::btnRenameClick()
{
    if (FID <= 0)
        return;
    QString name = FName;
    if (!Prompts.InputName(windowTitle(), QStringLiteral("Enter the new name of the layout"), name) ||
        !NameFree(name, FID))
        return;
    const QString before = FName;
    FName = name.trimmed();
    if (!StoreLayout()) {
        FName = before;
        return;
    }
    if (OnRenameLayout)
        OnRenameLayout(FID, FName);
    FillList();
}

void TBatchLayoutEditor::btnDeleteClick()
{
    if (FID <= 0 || !Prompts.Ask(QStringLiteral("Are you sure you want to delete %1?").arg(FName), windowTitle()))
        return;
    FStore.DeleteConfig(FID);
    FStore.LoadConfigList(FItems);
    FID = -1;
    FName.clear();
    if (FItems.Count() > 0)
        SetLayoutID(FItems.Item(0).ConfigID);
    else
        FillList();
}

QDoubleSpinBox* LayoutNumber(QWidget* aParent, double aMin, double aMax, int aDecimals, const QString& aSuffix)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setRange(aMin, aMax);
    e->setDecimals(aDecimals);
    e->setSuffix(aSuffix);
    return e;
}

QSpinBox* LayoutWhole(QWidget* aParent, int aMin, int aMax)
{
    auto* e = new QSpinBox(aParent);
    e->setRange(aMin, aMax);
    return e;
}
