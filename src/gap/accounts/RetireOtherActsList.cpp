#include "gap/accounts/RetireOtherActsList.h"

#include "model/accountbase/RetireAccounts.h"
#include "foundation/routines/TraceLog.h"
#include "gap/accounts/OtherActsListView.h"

#include <QActionGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Names sort without regard to case, as the adviser reads them.
class TActNameItem : public QListWidgetItem
{
public:
    using QListWidgetItem::QListWidgetItem;
    bool operator<(const QListWidgetItem& aOther) const override
    {
        return QString::localeAwareCompare(text().toLower(), aOther.text().toLower()) < 0;
    }
};

} // namespace

QString TframeRetireActList::EmptyText()
{
    return QStringLiteral("There are no accounts.\r\rTo add an account,\rclick the \"Add\" button.");
}

TframeRetireActList::TframeRetireActList(QWidget* aOwner, TOtherActsListView& aActs)
    : TZARQBaseFrame(aOwner), FActs(aActs)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    FGrid = new QListWidget(this);
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->setSortingEnabled(true);
    FGrid->installEventFilter(this);
    FEmpty = new QLabel(QString(EmptyText()).replace(QChar(13), QChar(10)), this);
    FEmpty->setAlignment(Qt::AlignCenter);
    FEmpty->setWordWrap(true);
    layout->addWidget(FGrid, 1);
    layout->addWidget(FEmpty, 1);

    auto* buttons = new QHBoxLayout;
    FAdd = new QPushButton(QStringLiteral("Add"), this);
    FDelete = new QPushButton(QStringLiteral("Delete"), this);
    FConfig = new QToolButton(this);
    FConfig->setText(QStringLiteral("..."));
    FConfig->setPopupMode(QToolButton::InstantPopup);
    FConfig->setAutoRaise(true);
    FMenu = new QMenu(FConfig);
    FConfig->setMenu(FMenu);
    buttons->addWidget(FAdd);
    buttons->addWidget(FDelete);
    buttons->addStretch(1);
    buttons->addWidget(FConfig);
    layout->addLayout(buttons);

    FFooter = new QWidget(this);
    FFooterLayout = new QGridLayout(FFooter);
    FFooterLayout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(FFooter);
    FFooter->hide();
    FConfig->hide();
    FEmpty->hide();

    connect(FAdd, &QPushButton::clicked, this, [this] {
        if (OnAddAccount)
            OnAddAccount(this);
    });
    connect(FDelete, &QPushButton::clicked, this, &TframeRetireActList::DeleteClicked);
    connect(FGrid, &QListWidget::currentItemChanged, this, [this] { FocusChanged(); });
}

int TframeRetireActList::LoadAccounts(int aFocusedActID)
{
    TraceLogger().Send(QStringLiteral("LoadAccounts"));
    FLoading = true;
    const int previous = FGrid->count() > 0 ? FocusedActID() : 0;
    {
        const QSignalBlocker block(FGrid);
        FGrid->clear();
        FLoadOrder.clear();
        for (int i = 0; i < FActs.Count(); ++i) {
            auto* item = new TActNameItem(FActs.Name(i));
            item->setData(Qt::UserRole, FActs.ActID(i));
            FGrid->addItem(item);
            FLoadOrder.push_back(FActs.ActID(i));
        }
        FGrid->sortItems(Qt::AscendingOrder);
        FGrid->setCurrentItem(nullptr);
    }
    // The list is as wide as its longest name.
    int widest = 0;
    for (int i = 0; i < FGrid->count(); ++i)
        widest = std::max(widest, FGrid->fontMetrics().horizontalAdvance(FGrid->item(i)->text()));
    FGrid->setMinimumWidth(widest + 2 * FGrid->frameWidth() + FGrid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12);
    FLoading = false;
    FGrid->setVisible(FGrid->count() > 0);
    FEmpty->setVisible(FGrid->count() == 0);
    if (aFocusedActID != 0)
        SetFocusedActID(aFocusedActID);
    if (FocusedActID() == 0 && previous != 0) {
        const QSignalBlocker block(FGrid);
        SetFocusedActID(previous);
    }
    if (FocusedActID() != 0 || FGrid->count() == 0)
        FocusChanged();
    else
        FGrid->setCurrentRow(0);
    Refresh();
    return FocusedActID();
}

void TframeRetireActList::RenameAccount(int aActID, const QString& aNewName)
{
    for (int i = 0; i < FGrid->count(); ++i)
        if (FGrid->item(i)->data(Qt::UserRole).toInt() == aActID) {
            FGrid->item(i)->setText(aNewName);
            FGrid->sortItems(Qt::AscendingOrder);
            return;
        }
}

int TframeRetireActList::FocusedActID() const
{
    const QListWidgetItem* item = FGrid->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : 0;
}

void TframeRetireActList::SetFocusedActID(int aActID)
{
    if (FGrid->count() == 0)
        return;
    for (int i = 0; i < FGrid->count(); ++i)
        if (FGrid->item(i)->data(Qt::UserRole).toInt() == aActID) {
            FGrid->setCurrentRow(i);
            return;
        }
    FGrid->setCurrentItem(nullptr);
}

bool TframeRetireActList::HasActs() const
{
    return FGrid->count() > 0;
}

QStringList TframeRetireActList::ShownNames() const
{
    QStringList names;
    for (int i = 0; i < FGrid->count(); ++i)
        names << FGrid->item(i)->text();
    return names;
}

void TframeRetireActList::FocusFirstAct()
{
    if (!FLoadOrder.empty())
        SetFocusedActID(FLoadOrder.front());
}

void TframeRetireActList::FocusChanged()
{
    Refresh();
    if (!FLoading && OnFocusedAccountChanged)
        OnFocusedAccountChanged(this);
}

void TframeRetireActList::Refresh()
{
    FDelete->setEnabled(FocusedActID() != 0);
    TActsPopupMenuItems entries;
    FActs.AddPopupMenuItems(entries);
    const QString text = entries.ToString();
    if (QString::compare(text, FLastConfigMenu, Qt::CaseInsensitive) != 0 || FMenu->actions().isEmpty() != (entries.Count() == 0)) {
        FLastConfigMenu = text;
        FMenu->clear();
        std::map<int, QActionGroup*> groups;
        for (int i = 0; i < entries.Count(); ++i) {
            const TActsPopupMenuItem& e = entries.Items(i);
            if (e.Kind == 1) {
                FMenu->addSection(e.Caption);
                continue;
            }
            QAction* action = FMenu->addAction(e.Caption);
            action->setObjectName(QStringLiteral("dxbbButton%1").arg(e.ID));
            if (e.Kind == 2 || e.Kind == 3) {
                action->setCheckable(true);
                action->setChecked(e.Checked);
            }
            if (e.Kind == 3) {
                QActionGroup*& g = groups[e.GroupIndex];
                if (!g) {
                    g = new QActionGroup(FMenu);
                    g->setExclusive(true);
                }
                g->addAction(action);
            }
            const int tag = e.ID;
            connect(action, &QAction::triggered, this, [this, tag](bool pressed) { MenuClicked(tag, pressed); });
        }
    }
    FConfigVisible = entries.Count() > 0;
    FConfig->setVisible(FConfigVisible);
}

void TframeRetireActList::MenuClicked(int aTag, bool aPressed)
{
    FActs.PopupMenuItemClicked(aTag, aPressed ? 1 : 0);
    UpdateFooter();
}

void TframeRetireActList::UpdateFooter()
{
    FFooterVisible = FActs.HasFooter();
    FFooter->setVisible(FFooterVisible);
    if (!FFooterVisible)
        return;
    const QStringList lines = FActs.GetFooter().split(QChar(13));
    while (QLayoutItem* item = FFooterLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    int indent = 0;
    for (int row = 0; row < lines.size(); ++row) {
        const QString& line = lines[row];
        const int tab = line.indexOf(QChar(9));
        auto* left = new QLabel(FFooter);
        auto* right = new QLabel(FFooter);
        right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (tab < 0) {
            left->setText(line);
            QFont f = left->font();
            f.setBold(true);
            left->setFont(f);
            indent = 10;
        } else {
            left->setText(line.left(tab));
            left->setIndent(indent);
            right->setText(line.mid(tab + 1));
        }
        FFooterLayout->addWidget(left, row, 0);
        FFooterLayout->addWidget(right, row, 1);
    }
}

QStringList TframeRetireActList::FooterRows() const
{
    QStringList rows;
    for (int r = 0; r < FFooterLayout->rowCount(); ++r) {
        auto* l = FFooterLayout->itemAtPosition(r, 0);
        auto* v = FFooterLayout->itemAtPosition(r, 1);
        if (!l || !v)
            continue;
        auto* left = qobject_cast<QLabel*>(l->widget());
        auto* right = qobject_cast<QLabel*>(v->widget());
        const bool heading = left->font().bold();
        rows << (heading ? left->text()
                         : QString(left->indent() > 0 ? QStringLiteral("  ") : QString()) + left->text() +
                               QStringLiteral("|") + right->text());
    }
    return rows;
}

void TframeRetireActList::LoadConfig(TMemIniFile& aIF)
{
    FActs.LoadListSettings(aIF);
}

void TframeRetireActList::SaveConfig(TMemIniFile& aIF)
{
    FActs.SaveListSettings(aIF);
}

void TframeRetireActList::DeleteClicked()
{
    const QListWidgetItem* item = FGrid->currentItem();
    if (!item)
        return;
    const QString title = QStringLiteral("Delete Account?");
    const QString text = QStringLiteral("Do you want to delete \"%1\"?").arg(item->text());
    const bool ok = OnConfirm ? OnConfirm(title, text)
                              : QMessageBox::question(this, title, text, QMessageBox::Ok | QMessageBox::Cancel) ==
                                    QMessageBox::Ok;
    if (ok && OnDeleteAccount)
        OnDeleteAccount(this);
}

bool TframeRetireActList::eventFilter(QObject* aWatched, QEvent* aEvent)
{
    if (aWatched == FGrid && aEvent->type() == QEvent::FocusIn) {
        if (OnActivate)
            OnActivate(this);
        FocusChanged();
    }
    return TZARQBaseFrame::eventFilter(aWatched, aEvent);
}
