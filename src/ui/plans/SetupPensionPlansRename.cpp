#include "ui/plans/SetupPensionPlansRename.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/library/PensionManager.h"
#include "ui/foundation/WaitCursor.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

constexpr int RenamePlanIDRole = Qt::UserRole + 1;

// The "Plan Name" cell: a drop-down list of every US library plan.
class TRenamePlanDelegate : public QStyledItemDelegate
{
public:
    TRenamePlanDelegate(const TPlanNameItems& aChoices, QObject* aParent)
        : QStyledItemDelegate(aParent), FChoices(aChoices)
    {
    }
    QWidget* createEditor(QWidget* aParent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* combo = new QComboBox(aParent);
        for (const TPlanNameItem& p : FChoices)
            combo->addItem(p.Name, p.PlanID);
        // Immediate post: the choice is the cell's value at once.
        connect(combo, &QComboBox::activated, combo, [this, combo] {
            auto* self = const_cast<TRenamePlanDelegate*>(this);
            emit self->commitData(combo);
        });
        return combo;
    }
    void setEditorData(QWidget* aEditor, const QModelIndex& aIndex) const override
    {
        auto* combo = static_cast<QComboBox*>(aEditor);
        combo->setCurrentIndex(combo->findData(aIndex.data(RenamePlanIDRole)));
    }
    void setModelData(QWidget* aEditor, QAbstractItemModel* aModel, const QModelIndex& aIndex) const override
    {
        auto* combo = static_cast<QComboBox*>(aEditor);
        if (combo->currentIndex() < 0)
            return;
        aModel->setData(aIndex, combo->currentData(), RenamePlanIDRole);
        aModel->setData(aIndex, combo->currentText(), Qt::DisplayRole);
    }

private:
    const TPlanNameItems& FChoices;
};

} // namespace

TfrmSetupPensionPlansRename::TfrmSetupPensionPlansRename(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FPensionConfig(Config().Get<TPensionConfig>(QStringLiteral("PENSION_CONFIG")))
{
    setObjectName(ClassName());
    auto* layout = new QVBoxLayout(this);
    lblExplain = new QLabel(QStringLiteral(
        "The grid below allows renaming retirement plans. Select the 'Default Name' in the left hand column and enter a "
        "new name in the 'Custom Name'. Note that plans added without unique names will automatically be removed from "
        "the custom plan name list."), this);
    lblExplain->setWordWrap(true);
    layout->addWidget(lblExplain);

    grdPlans = new QTableWidget(0, 2, this);
    grdPlans->setAccessibleName(QStringLiteral("Retirement Plans"));
    grdPlans->setHorizontalHeaderLabels({QStringLiteral("Plan Name"), QStringLiteral("Custom Name")});
    grdPlans->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grdPlans->verticalHeader()->hide();
    grdPlans->setEditTriggers(QAbstractItemView::AllEditTriggers);
    layout->addWidget(grdPlans, 1);

    auto* nav = new QHBoxLayout();
    btnInsert = new QPushButton(QStringLiteral("&Insert"), this);
    btnDelete = new QPushButton(QStringLiteral("&Delete"), this);
    nav->addWidget(btnInsert);
    nav->addWidget(btnDelete);
    nav->addStretch(1);
    lblRowCount = new QLabel(this);
    nav->addWidget(lblRowCount);
    layout->addLayout(nav);
    setMinimumSize(ScaleByPPI(400), ScaleByPPI(300));

    LoadPlanNameChoices();
    grdPlans->setItemDelegateForColumn(0, new TRenamePlanDelegate(FPlanChoices, this));
    connect(btnInsert, &QPushButton::clicked, this, [this] {
        const int row = InsertRow();
        grdPlans->setCurrentCell(row, 0);
        grdPlans->editItem(grdPlans->item(row, 0));
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteRow(grdPlans->currentRow()); });
    connect(grdPlans, &QTableWidget::itemChanged, this, [this] {
        if (!FLoading)
            FDataChanged = true;
    });
    UpdateFooter();
}

void TfrmSetupPensionPlansRename::LoadPlanNameChoices()
{
    const TWaitCursor wait;
    FPlanChoices.clear();
    GetPensionManager().GetPensionPlanNames(FPlanChoices, TPensionPlanCountrySet{ppcUS}, true, false, {}, {});
    std::stable_sort(FPlanChoices.begin(), FPlanChoices.end(),
                     [](const TPlanNameItem& a, const TPlanNameItem& b) { return a.Name.localeAwareCompare(b.Name) < 0; });
}

QString TfrmSetupPensionPlansRename::PlanNameOf(int aPlanID) const
{
    for (const TPlanNameItem& p : FPlanChoices)
        if (p.PlanID == aPlanID)
            return p.Name;
    return QString::number(aPlanID);
}

void TfrmSetupPensionPlansRename::UpdateFooter()
{
    lblRowCount->setText(QStringLiteral("Count: %1").arg(grdPlans->rowCount()));
}

int TfrmSetupPensionPlansRename::InsertRow()
{
    const int row = grdPlans->rowCount();
    grdPlans->insertRow(row);
    SetRowPlanID(row, NewRowPlanID);
    if (!FLoading)
        FDataChanged = true;
    UpdateFooter();
    return row;
}

void TfrmSetupPensionPlansRename::DeleteRow(int aRow)
{
    if (aRow < 0 || aRow >= grdPlans->rowCount())
        return;
    grdPlans->removeRow(aRow);
    if (!FLoading)
        FDataChanged = true;
    UpdateFooter();
}

int TfrmSetupPensionPlansRename::RowPlanID(int aRow) const
{
    const QTableWidgetItem* item = grdPlans->item(aRow, 0);
    return item ? item->data(RenamePlanIDRole).toInt() : 0;
}

void TfrmSetupPensionPlansRename::SetRowPlanID(int aRow, int aPlanID)
{
    auto* item = new QTableWidgetItem(PlanNameOf(aPlanID));
    item->setData(RenamePlanIDRole, aPlanID);
    grdPlans->setItem(aRow, 0, item);
}

void TfrmSetupPensionPlansRename::LoadSettings()
{
    const TWaitCursor wait;
    FLoading = true;
    grdPlans->setRowCount(0);
    const TRenamedPensionPlans& names = FPensionConfig.RenamedPlans();
    for (int i = 0; i < names.Count(); ++i) {
        const int row = grdPlans->rowCount();
        grdPlans->insertRow(row);
        SetRowPlanID(row, names[i].PlanID);
        grdPlans->setItem(row, 1, new QTableWidgetItem(names[i].NickName));
    }
    UpdateFooter();
    FLoading = false;
    FDataChanged = false;
}

void TfrmSetupPensionPlansRename::SaveSettings()
{
    const TWaitCursor wait;
    // A cell still being edited is committed first.
    {
        QWidget* editor = QApplication::focusWidget();
        while (editor && editor->parentWidget() != grdPlans->viewport())
            editor = editor->parentWidget();
        if (editor) {
            QMetaObject::invokeMethod(grdPlans, "commitData", Q_ARG(QWidget*, editor));
            QMetaObject::invokeMethod(grdPlans, "closeEditor", Q_ARG(QWidget*, editor),
                                      Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
        }
    }
    TRenamedPensionPlans& names = FPensionConfig.RenamedPlans();
    names.Clear();
    for (int r = 0; r < grdPlans->rowCount(); ++r) {
        const QTableWidgetItem* name = grdPlans->item(r, 1);
        const int id = RowPlanID(r);
        if (id != 0 && name && !name->text().isEmpty())
            names.Add(id, name->text());
    }
    if (FDataChanged)
        DoSetupDataChanged(scdPensionPlanList);
}
