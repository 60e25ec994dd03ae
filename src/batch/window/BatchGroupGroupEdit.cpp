#include "batch/window/BatchGroupGroupEdit.h"

#include "batch/window/BatchPrompts.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/foundation/ImageRoutines.h"

#include <QDropEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int GroupIdRole = Qt::UserRole;

QListWidget* GroupList(QWidget* aParent)
{
    auto* l = new QListWidget(aParent);
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setDragEnabled(true);
    l->setAcceptDrops(true);
    l->setDragDropMode(QAbstractItemView::DragDrop);
    l->setDefaultDropAction(Qt::MoveAction);
    l->setMinimumSize(220, 260);
    return l;
}

void AddItem(QListWidget* aList, const QString& aName, int aId)
{
    auto* item = new QListWidgetItem(aName, aList);
    item->setData(GroupIdRole, aId);
}

} // namespace

TfrmBatchGroupGroup::TfrmBatchGroupGroup(TDBAccess& aDB, QWidget* aOwner) : TZARQBaseForm(aOwner), FDB(aDB)
{
    setObjectName(QStringLiteral("TfrmBatchGroupGroup"));
    setWindowTitle(QStringLiteral("Group Set Editor"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("<b>Unselected Groups</b>"), this), 0, 0);
    auto* filterRow = new QHBoxLayout;
    filterRow->addWidget(new QLabel(QStringLiteral("Contains Filter"), this));
    edtFilter = new QLineEdit(this);
    filterRow->addWidget(edtFilter, 1);
    btnClearFilter = new QPushButton(QStringLiteral("Clear"), this);
    filterRow->addWidget(btnClearFilter);
    grid->addLayout(filterRow, 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("<b>Selected Groups</b>"), this), 1, 2);
    lbxUnselected = GroupList(this);
    lbxSelected = GroupList(this);
    grid->addWidget(lbxUnselected, 2, 0);
    auto* buttons = new QVBoxLayout;
    // Without the program's glyph the desktop style's arrow stands in.
    const auto moveButton = [this](const char* aHint, const char* aGlyph, QStyle::StandardPixmap aFallback) {
        QIcon icon = LoadGlyphFromResource(QString::fromLatin1(aGlyph));
        if (icon.isNull())
            icon = style()->standardIcon(aFallback);
        auto* b = new QPushButton(icon, QString(), this);
        b->setToolTip(QString::fromLatin1(aHint));
        b->setIconSize(QSize(24, 24));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    btnMoveRight = moveButton("Move Group Right", "MOVE_RIGHT_32", QStyle::SP_ArrowRight);
    btnMoveLeft = moveButton("Move Group Left", "MOVE_LEFT_32", QStyle::SP_ArrowLeft);
    btnClearRight = moveButton("Move All Left", "MOVE_ALL_LEFT_32", QStyle::SP_MediaSeekBackward);
    buttons->addStretch(1);
    for (QPushButton* b : {btnMoveRight, btnMoveLeft, btnClearRight})
        buttons->addWidget(b);
    buttons->addStretch(1);
    grid->addLayout(buttons, 2, 1);
    grid->addWidget(lbxSelected, 2, 2);
    grid->addLayout(OkCancelFooter(this, btnOK, btnCancel), 3, 0, 1, 3);

    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnMoveRight, &QPushButton::clicked, this, [this] {
        MoveSelectedItems(lbxUnselected, lbxSelected);
        AfterMove();
    });
    connect(btnMoveLeft, &QPushButton::clicked, this, [this] {
        MoveSelectedItems(lbxSelected, lbxUnselected);
        AfterMove();
    });
    connect(btnClearRight, &QPushButton::clicked, this, [this] {
        MoveAllItems(lbxSelected, lbxUnselected);
        AfterMove();
    });
    connect(lbxUnselected, &QListWidget::itemDoubleClicked, this, [this] {
        MoveSelectedItems(lbxUnselected, lbxSelected);
        AfterMove();
    });
    connect(lbxSelected, &QListWidget::itemDoubleClicked, this, [this] {
        MoveSelectedItems(lbxSelected, lbxUnselected);
        AfterMove();
    });
    connect(edtFilter, &QLineEdit::textEdited, this, [this] {
        FillUnselected();
        UpdateButtons();
    });
    connect(btnClearFilter, &QPushButton::clicked, this, [this] {
        ClearFilter();
        edtFilter->setFocus();
        UpdateButtons();
    });
    connect(lbxSelected, &QListWidget::itemSelectionChanged, this, &TfrmBatchGroupGroup::UpdateButtons);
    connect(lbxUnselected, &QListWidget::itemSelectionChanged, this, &TfrmBatchGroupGroup::UpdateButtons);
    // Drops move the dragged groups as the buttons do; a list refuses its own.
    lbxSelected->viewport()->installEventFilter(this);
    lbxUnselected->viewport()->installEventFilter(this);
    UpdateButtons();
}

bool TfrmBatchGroupGroup::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    const bool onSelected = aWatched == lbxSelected->viewport();
    const bool onUnselected = aWatched == lbxUnselected->viewport();
    if ((onSelected || onUnselected) &&
        (aEvent->type() == QEvent::DragEnter || aEvent->type() == QEvent::DragMove || aEvent->type() == QEvent::Drop)) {
        auto* drag = static_cast<QDropEvent*>(aEvent);
        QListWidget* target = onSelected ? lbxSelected : lbxUnselected;
        QListWidget* source = onSelected ? lbxUnselected : lbxSelected;
        if (drag->source() != source) {
            drag->ignore();
            return true;
        }
        if (aEvent->type() == QEvent::Drop) {
            MoveSelectedItems(source, target);
            AfterMove();
            drag->setDropAction(Qt::IgnoreAction);
            drag->accept();
            return true;
        }
        drag->acceptProposedAction();
        return true;
    }
    return TZARQBaseForm::eventFilter(aWatched, aEvent);
}

void TfrmBatchGroupGroup::SetSelected(const std::vector<int>& aIds)
{
    FSelectedIds = aIds;
    UpdateButtons();
}

std::vector<std::pair<int, QString>> TfrmBatchGroupGroup::ReadGroups() const
{
    std::vector<std::pair<int, QString>> rows;
    auto tx = FDB.CreateTransaction(true);
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Group_Id,Group_Name from GroupInfo"));
        for (q->Open(); !q->Eof(); q->Next())
            rows.emplace_back(q->FieldByName(QStringLiteral("GROUP_ID")).AsInteger(),
                              q->FieldByName(QStringLiteral("GROUP_NAME")).AsString());
        q->Close();
    }
    tx->Commit();
    return rows;
}

void TfrmBatchGroupGroup::showEvent(QShowEvent* aEvent)
{
    TZARQBaseForm::showEvent(aEvent);
    FillSelected();
    ClearFilter();
    UpdateButtons();
}

void TfrmBatchGroupGroup::done(int aResult)
{
    StoreSelectedIds();
    lbxSelected->clear();
    lbxUnselected->clear();
    TZARQBaseForm::done(aResult);
}

void TfrmBatchGroupGroup::FillSelected()
{
    lbxSelected->clear();
    for (const auto& [id, name] : ReadGroups())
        if (std::find(FSelectedIds.begin(), FSelectedIds.end(), id) != FSelectedIds.end())
            AddItem(lbxSelected, name, id);
}

void TfrmBatchGroupGroup::FillUnselected()
{
    lbxUnselected->clear();
    const QString f = edtFilter->text().toLower();
    QSet<int> chosen;
    for (int i = 0; i < lbxSelected->count(); ++i)
        chosen.insert(lbxSelected->item(i)->data(GroupIdRole).toInt());
    for (const auto& [id, name] : ReadGroups()) {
        if (chosen.contains(id))
            continue;
        if (!f.isEmpty() && !name.toLower().contains(f))
            continue;
        AddItem(lbxUnselected, name, id);
    }
}

void TfrmBatchGroupGroup::UpdateButtons()
{
    btnMoveRight->setEnabled(lbxUnselected->count() > 0 && !lbxUnselected->selectedItems().isEmpty());
    btnMoveLeft->setEnabled(lbxSelected->count() > 0 && !lbxSelected->selectedItems().isEmpty());
    btnClearRight->setEnabled(lbxSelected->count() > 0);
}

void TfrmBatchGroupGroup::MoveSelectedItems(QListWidget* aFrom, QListWidget* aTo)
{
    QList<QListWidgetItem*> moving;
    for (int i = 0; i < aFrom->count(); ++i)
        if (aFrom->item(i)->isSelected())
            moving << aFrom->item(i);
    for (QListWidgetItem* item : moving)
        AddItem(aTo, item->text(), item->data(GroupIdRole).toInt());
    qDeleteAll(moving);
}

void TfrmBatchGroupGroup::MoveAllItems(QListWidget* aFrom, QListWidget* aTo)
{
    for (int i = 0; i < aFrom->count(); ++i)
        AddItem(aTo, aFrom->item(i)->text(), aFrom->item(i)->data(GroupIdRole).toInt());
    aFrom->clear();
}

void TfrmBatchGroupGroup::AfterMove()
{
    FillUnselected();
    UpdateButtons();
}

void TfrmBatchGroupGroup::ClearFilter()
{
    edtFilter->clear();
    FillUnselected();
    UpdateButtons();
}

void TfrmBatchGroupGroup::StoreSelectedIds()
{
    FSelectedIds.clear();
    for (int i = 0; i < lbxSelected->count(); ++i)
        FSelectedIds.push_back(lbxSelected->item(i)->data(GroupIdRole).toInt());
}
