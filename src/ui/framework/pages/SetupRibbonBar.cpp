#include "ui/framework/pages/SetupRibbonBar.h"

#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/QualifiedPlansSetup.h"
#include "foundation/settings/RibbonBarSetup.h"
#include "foundation/settings/SystemSetup.h"
#include "ui/framework/CalcForm.h"

#include <QCheckBox>
#include <QDropEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

TfrmSetupRibbonBar::TfrmSetupRibbonBar(QWidget* aOwner)
    : TfrmSetupBase(aOwner), FConfig(Config().Get<TSystemSetup>(QStringLiteral("System"))),
      FSetupRibbonBar(Config().Get<TRibbonBarSetup>(QStringLiteral("Ribbonbar"))),
      FMRUSetup(Config().Get<TMRUClientsSetup>(QStringLiteral("MRU")))
{
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QGroupBox(QStringLiteral("Client Tools"), this);
    auto* toolsLayout = new QVBoxLayout(tools);
    lcbUseCustomOrder = new QCheckBox(QStringLiteral("Customize Individual Tools Button Order and/or Visibility"), tools);
    lcbUseCustomOrder->setObjectName(QStringLiteral("lcbUseCustomOrder"));
    toolsLayout->addWidget(lcbUseCustomOrder);
    auto* gridRow = new QHBoxLayout;
    tbvwPrograms = new QTableWidget(0, 3, tools);
    tbvwPrograms->setObjectName(QStringLiteral("tbvwPrograms"));
    tbvwPrograms->setHorizontalHeaderLabels({QStringLiteral("Class"), QStringLiteral("Visible"), QStringLiteral("Program")});
    tbvwPrograms->setColumnHidden(colClassName, true);
    tbvwPrograms->verticalHeader()->hide();
    tbvwPrograms->horizontalHeader()->setSectionResizeMode(colVisible, QHeaderView::ResizeToContents);
    tbvwPrograms->horizontalHeader()->setStretchLastSection(true);
    tbvwPrograms->setSelectionBehavior(QAbstractItemView::SelectRows);
    tbvwPrograms->setSelectionMode(QAbstractItemView::SingleSelection);
    tbvwPrograms->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tbvwPrograms->setDragDropMode(QAbstractItemView::DragDrop);
    tbvwPrograms->setDragEnabled(true);
    tbvwPrograms->viewport()->installEventFilter(this);
    gridRow->addWidget(tbvwPrograms, 1);
    auto* buttons = new QVBoxLayout;
    btnMoveUp = new QPushButton(style()->standardIcon(QStyle::SP_ArrowUp), QString(), tools);
    btnMoveUp->setToolTip(QStringLiteral("Move selected item up the list"));
    btnMoveDown = new QPushButton(style()->standardIcon(QStyle::SP_ArrowDown), QString(), tools);
    btnMoveDown->setToolTip(QStringLiteral("Move selected item down the list"));
    btnResetOrder = new QPushButton(style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Reset Order"), tools);
    buttons->addWidget(btnMoveUp);
    buttons->addWidget(btnMoveDown);
    buttons->addWidget(btnResetOrder);
    buttons->addStretch();
    gridRow->addLayout(buttons);
    toolsLayout->addLayout(gridRow, 1);
    auto* iconsRow = new QFormLayout;
    iconsRow->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    seLargeIconCount = new QSpinBox(tools);
    seLargeIconCount->setRange(0, 99);
    iconsRow->addRow(QStringLiteral("Number of Programs Using Large Icons"), seLargeIconCount);
    toolsLayout->addLayout(iconsRow);
    layout->addWidget(tools, 1);

    auto* other = new QGroupBox(QStringLiteral("Other Features"), this);
    auto* otherLayout = new QVBoxLayout(other);
    lcbShowStatusBar = new QCheckBox(QStringLiteral("Show Status Bar"), other);
    lcbShowQuickAccessToolbar = new QCheckBox(QStringLiteral("Show Quick Access Toolbar"), other);
    otherLayout->addWidget(lcbShowStatusBar);
    otherLayout->addWidget(lcbShowQuickAccessToolbar);
    layout->addWidget(other);

    auto* mru = new QGroupBox(QStringLiteral("Most-Recent-Client List"), this);
    auto* mruLayout = new QFormLayout(mru);
    mruLayout->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    lcbShowMRU = new QCheckBox(QStringLiteral("Show Most-Recent-Client List"), mru);
    mruLayout->addRow(lcbShowMRU);
    seMRUCount = new QSpinBox(mru);
    // The list keeps at most this many clients; a larger choice would be cut on saving.
    seMRUCount->setRange(1, TMRUClientsSetup::MaxIDs);
    mruLayout->addRow(QStringLiteral("Number of Clients in List"), seMRUCount);
    layout->addWidget(mru);

    connect(btnMoveUp, &QPushButton::clicked, this, [this] {
        const int row = tbvwPrograms->currentRow();
        if (row > 0)
            MoveRecord(row, row - 1);
    });
    connect(btnMoveDown, &QPushButton::clicked, this, [this] {
        const int row = tbvwPrograms->currentRow();
        if (row >= 0 && row + 1 < tbvwPrograms->rowCount())
            MoveRecord(row, row + 1);
    });
    connect(btnResetOrder, &QPushButton::clicked, this, [this] { ResetOrder(); });
    connect(tbvwPrograms, &QTableWidget::currentCellChanged, this, [this] { UpdateControls(); });
    connect(lcbUseCustomOrder, &QCheckBox::toggled, this, [this] { UpdateControls(); });
    connect(lcbShowMRU, &QCheckBox::toggled, this, [this] {
        if (FLoading == 0)
            UpdateControls();
    });
}

void TfrmSetupRibbonBar::FillGrid(const QStringList& aClassNames)
{
    tbvwPrograms->setRowCount(0);
    for (const QString& name : aClassNames) {
        const int row = tbvwPrograms->rowCount();
        tbvwPrograms->insertRow(row);
        tbvwPrograms->setItem(row, colClassName, new QTableWidgetItem(name));
        auto* visible = new QTableWidgetItem;
        visible->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled);
        visible->setCheckState(FSetupRibbonBar.GetVisibleOnRibbon(name) ? Qt::Checked : Qt::Unchecked);
        tbvwPrograms->setItem(row, colVisible, visible);
        TCalculateFormClass c = CalcFormClassList().ByName(name);
        auto* program = new QTableWidgetItem(c ? c->Name : name);
        program->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        tbvwPrograms->setItem(row, colProgram, program);
    }
}

void TfrmSetupRibbonBar::UpdateControls()
{
    const bool custom = lcbUseCustomOrder->isChecked();
    const int row = tbvwPrograms->currentRow();
    tbvwPrograms->setEnabled(custom);
    btnResetOrder->setEnabled(custom);
    btnMoveUp->setEnabled(custom && row > 0);
    btnMoveDown->setEnabled(custom && row >= 0 && row + 1 < tbvwPrograms->rowCount());
    seMRUCount->setEnabled(lcbShowMRU->isChecked());
}

void TfrmSetupRibbonBar::LoadSettings()
{
    ++FLoading;
    struct Reset { int& Count; ~Reset() { --Count; } } reset{FLoading};
    lcbShowStatusBar->setChecked(FConfig.StatusVisible);
    lcbShowQuickAccessToolbar->setChecked(FConfig.ShowQuickAccessToolbar);
    seLargeIconCount->setValue(FConfig.LargeIconCount());
    lcbUseCustomOrder->setChecked(FSetupRibbonBar.CustomizePrograms);
    lcbShowMRU->setChecked(FMRUSetup.Enabled);
    seMRUCount->setValue(FMRUSetup.SaveCount());
    FillGrid(FSetupRibbonBar.ToolOrderList());
    UpdateControls();
}

void TfrmSetupRibbonBar::ResetOrder()
{
    TCalculateFormClassList list;
    for (TCalculateFormClass c : CalcFormClassList().List())
        if (c->CalcGroup == tcgIndividual)
            list.Add(c);
    list.Sort();
    QStringList names;
    for (TCalculateFormClass c : list.List())
        names << c->ClassName;
    FillGrid(names);
    UpdateControls();
}

void TfrmSetupRibbonBar::MoveRecord(int aCurrPos, int aNewPos)
{
    if (aCurrPos < 0 || aCurrPos >= tbvwPrograms->rowCount() || aNewPos < 0 || aNewPos >= tbvwPrograms->rowCount()
        || aCurrPos == aNewPos)
        return;
    Trace::TraceMsg(QStringLiteral("%1, %2").arg(aCurrPos).arg(aNewPos));
    const int insertAt = aNewPos < aCurrPos ? aNewPos : aNewPos + 1;
    tbvwPrograms->insertRow(insertAt);
    const int source = aCurrPos >= aNewPos ? aCurrPos + 1 : aCurrPos;
    for (int col = 0; col < tbvwPrograms->columnCount(); ++col)
        tbvwPrograms->setItem(insertAt, col, tbvwPrograms->takeItem(source, col));
    tbvwPrograms->removeRow(source);
    tbvwPrograms->setCurrentCell(aNewPos, colProgram);
    UpdateControls();
}

bool TfrmSetupRibbonBar::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == tbvwPrograms->viewport()) {
        if (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove) {
            auto* drag = static_cast<QDropEvent*>(aEvent);
            // Only rows of this grid can be dropped here.
            if (drag->source() != tbvwPrograms) {
                drag->ignore();
                return true;
            }
            if (aEvent->type() == QEvent::DragEnter && FDragRecord < 0) {
                FDragRecord = tbvwPrograms->currentRow();
                Trace::TraceMsg(QStringLiteral("tbvwProgramsStartDrag - FDragRecord %1").arg(FDragRecord));
            }
            drag->acceptProposedAction();
            return true;
        }
        if (aEvent->type() == QEvent::Drop) {
            auto* drop = static_cast<QDropEvent*>(aEvent);
            const int target = tbvwPrograms->rowAt(drop->position().toPoint().y());
            if (drop->source() == tbvwPrograms && FDragRecord >= 0 && target >= 0 && target != FDragRecord)
                MoveRecord(FDragRecord, target);
            FDragRecord = -1;
            // The grid's own drop would copy the items; the move is done.
            drop->setDropAction(Qt::IgnoreAction);
            drop->accept();
            return true;
        }
        if (aEvent->type() == QEvent::DragLeave)
            FDragRecord = -1;
    }
    return TfrmSetupBase::eventFilter(aWatched, aEvent);
}

void TfrmSetupRibbonBar::SaveSettings()
{
    bool changed = lcbShowStatusBar->isChecked() != FConfig.StatusVisible
                   || lcbUseCustomOrder->isChecked() != FSetupRibbonBar.CustomizePrograms
                   || seLargeIconCount->value() != FConfig.LargeIconCount();
    FConfig.StatusVisible = lcbShowStatusBar->isChecked();
    FConfig.ShowQuickAccessToolbar = lcbShowQuickAccessToolbar->isChecked();
    FConfig.SetLargeIconCount(seLargeIconCount->value());
    FSetupRibbonBar.CustomizePrograms = lcbUseCustomOrder->isChecked();
    for (int i = 0; i < tbvwPrograms->rowCount(); ++i) {
        const QString name = tbvwPrograms->item(i, colClassName)->text();
        const bool visible = tbvwPrograms->item(i, colVisible)->checkState() == Qt::Checked;
        if (FSetupRibbonBar.GetVisibleOnRibbon(name) != visible) {
            FSetupRibbonBar.SetVisibleOnRibbon(name, visible);
            changed = true;
        }
        if (FSetupRibbonBar.IndexOfTool(name) != i && FSetupRibbonBar.MoveTool(name, i))
            changed = true;
    }
    FMRUSetup.Enabled = lcbShowMRU->isChecked();
    FMRUSetup.SetSaveCount(seMRUCount->value());
    if (changed)
        DoSetupDataChanged(scdToolbarConfig);
}
