#include "ui/report/archive/ArchiveViewer.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/types/DateTime.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"
#include "ui/report/archive/ReportViewerFrame.h"
#include "ui/foundation/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>

#include <algorithm>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

enum ArchiveViewerRole { ArchiveIDRole = Qt::UserRole + 1, ArchiveClientRole, ArchiveTypeRole, ArchiveDateRole, ArchiveNameRole,
                         ArchiveCalcRole };

} // namespace

TfrmDeleteAllArchive::TfrmDeleteAllArchive(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Delete All Archives"));
    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(this);
    lblMessage->setWordWrap(true);
    layout->addWidget(lblMessage);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Confirm Delete"), this));
    edtText = new QLineEdit(this);
    edtText->setObjectName(QStringLiteral("edtText"));
    row->addWidget(edtText);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(this);
    btnOK = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    btnCancel = buttons->addButton(QStringLiteral("&Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edtText, &QLineEdit::textChanged, this, &TfrmDeleteAllArchive::edtTextPropertiesChange);
    SetRecordCount(0);
    edtTextPropertiesChange();
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmDeleteAllArchive::SetRecordCount(int aCount)
{
    FRecordCount = aCount;
    lblMessage->setText(QStringLiteral("To delete all %1 archive reports displayed, type \"yes\" (case insensitive) in the "
                                       "editor below and press the \"Ok\" button,").arg(aCount));
}

void TfrmDeleteAllArchive::edtTextPropertiesChange()
{
    btnOK->setEnabled(edtText->text().compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
}

TfrmArchiveViewer::TfrmArchiveViewer(TDBAccess& aDB, std::function<int()> aClientID, QWidget* aOwner)
    : TZARQBaseForm(aOwner), FDB(aDB), FClientID(std::move(aClientID))
{
    setWindowTitle(QStringLiteral("Print Archive Viewer"));
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);
    auto* left = new QWidget(splitter);
    FLeftPanel = left;
    FSplitter = splitter;
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    chkViewTime = new QCheckBox(QStringLiteral("View Time in Date/Time"), left);
    top->addWidget(chkViewTime);
    top->addStretch();
    btnDeleteArchive = new QToolButton(left);
    btnDeleteArchive->setText(QStringLiteral("&Delete Archive"));
    btnDeleteArchive->setPopupMode(QToolButton::MenuButtonPopup);
    btnDeleteArchive->setToolButtonStyle(Qt::ToolButtonTextOnly);
    dxpumDeleteBtn = new QMenu(btnDeleteArchive);
    dxbbDeleteListed = dxpumDeleteBtn->addAction(QStringLiteral("Delete Archives in List"));
    dxbbDeleteAll = dxpumDeleteBtn->addAction(QStringLiteral("Delete All Archives"));
    btnDeleteArchive->setMenu(dxpumDeleteBtn);
    top->addWidget(btnDeleteArchive);
    leftLayout->addLayout(top);
    grdReports = new QTreeWidget(left);
    grdReports->setObjectName(QStringLiteral("grdReports"));
    grdReports->setHeaderLabels({QStringLiteral("Date Printed")});
    grdReports->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdReports->setUniformRowHeights(true);
    leftLayout->addWidget(grdReports, 1);
    chkShowOnlyActiveClientArchives = new QCheckBox(QStringLiteral("Show Archives only for Active Client "), left);
    leftLayout->addWidget(chkShowOnlyActiveClientArchives);
    lliCounts = new QLabel(left);
    leftLayout->addWidget(lliCounts);
    FframeViewer = new TframeReportViewer(splitter);
    splitter->addWidget(left);
    splitter->addWidget(FframeViewer);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({280, 700});

    tmrFocusReport = new QTimer(this);
    tmrFocusReport->setSingleShot(true);
    tmrFocusReport->setInterval(100);
    tmrInternalLoadArchiveList = new QTimer(this);
    tmrInternalLoadArchiveList->setSingleShot(true);
    tmrInternalLoadArchiveList->setInterval(25);
    tmrAfterLoad = new QTimer(this);
    tmrAfterLoad->setSingleShot(true);
    tmrAfterLoad->setInterval(10);
    connect(tmrAfterLoad, &QTimer::timeout, this, &TfrmArchiveViewer::tmrAfterLoadTimer);
    connect(tmrFocusReport, &QTimer::timeout, this, &TfrmArchiveViewer::tmrFocusReportTimer);
    connect(tmrInternalLoadArchiveList, &QTimer::timeout, this, &TfrmArchiveViewer::InternalLoadArchiveList);
    connect(chkViewTime, &QCheckBox::toggled, this, &TfrmArchiveViewer::UpdateDateTexts);
    connect(chkShowOnlyActiveClientArchives, &QCheckBox::toggled, this, &TfrmArchiveViewer::LoadArchiveList);
    connect(grdReports, &QTreeWidget::currentItemChanged, this, &TfrmArchiveViewer::tblvwReportsFocusedRecordChanged);
    connect(btnDeleteArchive, &QToolButton::clicked, this, &TfrmArchiveViewer::btnDeleteArchiveClick);
    connect(dxpumDeleteBtn, &QMenu::aboutToShow, this, [this] {
        const bool any = !DataRows().isEmpty();
        dxbbDeleteListed->setEnabled(any);
        dxbbDeleteAll->setEnabled(any);
    });
    connect(dxbbDeleteListed, &QAction::triggered, this, &TfrmArchiveViewer::dxbbDeleteListedClick);
    connect(dxbbDeleteAll, &QAction::triggered, this, &TfrmArchiveViewer::dxbbDeleteAllClick);

    Prompts.Confirm = [this](const QString& aText) {
        return QMessageBox::question(this, windowTitle(), aText) == QMessageBox::Yes;
    };
    Prompts.ConfirmDeleteAll = [this](int aCount) {
        TfrmDeleteAllArchive dialog(this);
        dialog.SetRecordCount(aCount);
        return dialog.exec() == QDialog::Accepted;
    };
    Prompts.Error = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText); };
    UpdateDeleteButton();
    tmrFocusReport->start();
    tmrAfterLoad->start();
}

void TfrmArchiveViewer::tmrAfterLoadTimer()
{
    // The list is as wide as its longest row, with room for a vertical scroll bar.
    grdReports->resizeColumnToContents(0);
    const int list = grdReports->columnWidth(0) + grdReports->indentation() * 3
                     + grdReports->verticalScrollBar()->sizeHint().width() + 2 * grdReports->frameWidth();
    const int width = std::max(list, FLeftPanel->minimumSizeHint().width());
    QList<int> sizes = FSplitter->sizes();
    if (sizes.size() == 2) {
        const int total = sizes[0] + sizes[1];
        sizes[0] = std::min(width, std::max(total - 100, 0));
        sizes[1] = total - sizes[0];
        FSplitter->setSizes(sizes);
    }
}

int TfrmArchiveViewer::RowArchiveID(const QTreeWidgetItem* aItem)
{
    return aItem ? aItem->data(0, ArchiveIDRole).toInt() : 0;
}

QList<QTreeWidgetItem*> TfrmArchiveViewer::DataRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(grdReports); *it; ++it)
        if (RowArchiveID(*it) > 0)
            rows << *it;
    return rows;
}

void TfrmArchiveViewer::FocusRow(QTreeWidgetItem* aItem)
{
    grdReports->setCurrentItem(aItem);
}

void TfrmArchiveViewer::AfterShow()
{
    tmrFocusReport->start();
}

void TfrmArchiveViewer::LoadArchiveList()
{
    grdReports->clear();
    tmrInternalLoadArchiveList->start();
}

void TfrmArchiveViewer::InternalLoadArchiveList()
{
    tmrInternalLoadArchiveList->stop();
    grdReports->parentWidget()->setEnabled(false);
    const bool onlyClient = chkShowOnlyActiveClientArchives->isChecked();
    const int client = FClientID ? FClientID() : 0;
    ++FLoading;  // the rebuilt list must not load documents row by row
    grdReports->clear();
    int listed = 0;
    int total = 0;
    try {
        auto tx = FDB.CreateTransaction(true);
        QString sql = QStringLiteral("select ra.ReportArchive_id, ra.Client_id, ra.calculator, ra.print_dateTime, "
                                     "ci.Firstname, ci.Lastname, ra.ArchiveType_ID\n"
                                     "from ReportArchive ra left outer join ClientInfo ci\n"
                                     "on ci.Client_Id=ra.Client_Id\n"
                                     "where ArchiveErased=:erased");
        if (onlyClient)
            sql += QStringLiteral(" and ra.Client_id=:clientid");
        TFBStatement q(*tx, sql);
        q.ParamByName(QStringLiteral("erased")).SetString(QStringLiteral("F"));
        if (onlyClient)
            q.ParamByName(QStringLiteral("clientid")).SetInteger(client);
        // Groups: last name, first name, calculator (calculator only for one client).
        std::map<QString, QTreeWidgetItem*> groups;
        auto group = [&](QTreeWidgetItem* aParent, const QString& aKey, const QString& aText) {
            auto found = groups.find(aKey);
            if (found != groups.end())
                return found->second;
            auto* item = aParent ? new QTreeWidgetItem(aParent) : new QTreeWidgetItem(grdReports);
            item->setText(0, aText);
            QFont f = item->font(0);
            f.setBold(true);
            item->setFont(0, f);
            groups.emplace(aKey, item);
            return item;
        };
        for (q.Open(); !q.Eof(); q.Next()) {
            const int id = q.Field(0).AsInteger();
            const QString calc = q.Field(2).AsString();
            const QString first = q.Field(4).IsNull() ? QString() : q.Field(4).AsString();
            const QString last = q.Field(5).IsNull() ? QString() : q.Field(5).AsString();
            QTreeWidgetItem* parent = nullptr;
            QString key;
            if (!onlyClient) {
                key = last + QChar(1);
                parent = group(nullptr, key, last.isEmpty() ? QStringLiteral("(no name)") : last);
                key += first + QChar(1);
                parent = group(parent, key, first.isEmpty() ? QStringLiteral("(no name)") : first);
            }
            key += calc + QChar(2);
            parent = group(parent, key, calc);
            auto* row = new QTreeWidgetItem(parent);
            row->setData(0, ArchiveIDRole, id);
            row->setData(0, ArchiveClientRole, q.Field(1).AsInteger());
            row->setData(0, ArchiveTypeRole, q.Field(6).IsNull() ? 0 : q.Field(6).AsInteger());
            row->setData(0, ArchiveDateRole, q.Field(3).AsDateTime());
            row->setData(0, ArchiveNameRole, (first + QLatin1Char(' ') + last).trimmed());
            row->setData(0, ArchiveCalcRole, calc);
            ++listed;
        }
        q.Close();
        TFBStatement count(*tx, QStringLiteral("Select Count(*) from ReportArchive"));
        count.Open();
        total = count.Field(0).AsInteger();
        count.Close();
        tx->Commit();
    } catch (const std::exception& e) {
        ShowError(QStringLiteral("accessing"), e);
    }
    grdReports->sortItems(0, Qt::AscendingOrder);
    UpdateDateTexts();
    // Sorting by text put data rows in text order; order them by date.
    for (QTreeWidgetItemIterator it(grdReports); *it; ++it) {
        QTreeWidgetItem* g = *it;
        if (g->childCount() && RowArchiveID(g->child(0)) > 0)
            g->sortChildren(0, Qt::AscendingOrder);
    }
    grdReports->expandAll();
    --FLoading;
    lliCounts->setText(QStringLiteral("Listed Reports: %1; Total Reports: %2").arg(listed).arg(total));
    grdReports->parentWidget()->setEnabled(true);
    UpdateDeleteButton();
    tmrFocusReport->start();
}

void TfrmArchiveViewer::UpdateDateTexts()
{
    const bool withTime = chkViewTime->isChecked();
    for (QTreeWidgetItemIterator it(grdReports); *it; ++it) {
        if (RowArchiveID(*it) <= 0)
            continue;
        const QDateTime at = DateTime::ToQDateTime((*it)->data(0, ArchiveDateRole).toDouble());
        // ISO-like text sorts by date and reads the same in every locale.
        (*it)->setText(0, withTime ? at.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")) : at.toString(QStringLiteral("yyyy-MM-dd")));
    }
}

void TfrmArchiveViewer::tmrFocusReportTimer()
{
    const int client = FClientID ? FClientID() : 0;
    QTreeWidgetItem* best = nullptr;
    double bestAt = 0;
    for (QTreeWidgetItem* row : DataRows()) {
        if (row->data(0, ArchiveClientRole).toInt() != client)
            continue;
        const double at = row->data(0, ArchiveDateRole).toDouble();
        if (!best || at > bestAt) {
            best = row;
            bestAt = at;
        }
    }
    if (best)
        FocusRow(best);
}

void TfrmArchiveViewer::UpdateDeleteButton()
{
    btnDeleteArchive->setEnabled(RowArchiveID(grdReports->currentItem()) > 0 || !DataRows().isEmpty());
    // The button itself deletes the focused row; its menu works on the list.
}

void TfrmArchiveViewer::ShowError(const QString& aStage, const std::exception& aError)
{
    if (Prompts.Error)
        Prompts.Error(QStringLiteral("An exception occurred %1 the the archive report.  Unable to create preview. [%2, Exception Class: %3]")
                          .arg(aStage, ExceptionMessage(aError), ExceptionClassName(aError)));
}

void TfrmArchiveViewer::tblvwReportsFocusedRecordChanged()
{
    if (FLoading > 0)
        return;
    QTreeWidgetItem* row = grdReports->currentItem();
    const int id = RowArchiveID(row);
    UpdateDeleteButton();
    if (id <= 0) {
        FframeViewer->Clear();
        FPrintedArchiveID = 0;
        return;
    }
    if (id == FPrintedArchiveID)
        return;
    ++FLoading;
    grdReports->setEnabled(false);
    TWaitCursor cursor;
    QString stage = QStringLiteral("accessing");
    try {
        auto tx = FDB.CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select ReportArchive_ID, Print_DateTime, ArchiveType_ID, Print_Archive, Compressed "
                                           "from ReportArchive where ReportArchive_Id=:id"));
        q.ParamByName(QStringLiteral("id")).SetInteger(id);
        q.Open();
        stage = QStringLiteral("loading");
        QByteArray doc;
        if (!q.Eof()) {
            doc = q.Field(3).IsNull() ? QByteArray() : q.Field(3).AsBytes();
            if (!doc.isEmpty() && q.Field(4).AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0)
                doc = DecompressBytes(doc);
        }
        q.Close();
        tx->Commit();
        stage = QStringLiteral("viewing");
        ++FDocumentLoads;
        FframeViewer->LoadFromStream(id, row->data(0, ArchiveNameRole).toString(), doc,
                                     row->data(0, ArchiveTypeRole).toInt() == ratPDF ? ratPDF : ratArchive, QString(),
                                     row->data(0, ArchiveCalcRole).toString());
    } catch (const std::exception& e) {
        ShowError(stage, e);
    }
    FPrintedArchiveID = id;
    grdReports->setEnabled(true);
    --FLoading;
}

void TfrmArchiveViewer::btnDeleteArchiveClick()
{
    QTreeWidgetItem* row = grdReports->currentItem();
    const int id = RowArchiveID(row);
    if (id <= 0)
        return;
    // One archived report cannot be brought back: ask first.
    const QString text = QStringLiteral("Delete the archived report of %1 printed %2?")
                             .arg(row->data(0, ArchiveNameRole).toString(), row->text(0));
    if (!Prompts.Confirm || !Prompts.Confirm(text))
        return;
    try {
        FDB.DeleteRecord(nullptr, QStringLiteral("ReportArchive"), QStringLiteral("ReportArchive_Id"), id);
    } catch (const std::exception& e) {
        if (Prompts.Error)
            Prompts.Error(ExceptionMessage(e));
        return;
    }
    QTreeWidgetItem* parent = row->parent();
    delete row;
    // Drop groups left empty.
    while (parent && parent->childCount() == 0) {
        QTreeWidgetItem* up = parent->parent();
        delete parent;
        parent = up;
    }
    if (FPrintedArchiveID == id) {
        FframeViewer->Clear();
        FPrintedArchiveID = 0;
    }
    UpdateDeleteButton();
}

void TfrmArchiveViewer::dxbbDeleteListedClick()
{
    TWaitCursor cursor;
    std::vector<int> ids;
    for (QTreeWidgetItem* row : DataRows())
        ids.push_back(RowArchiveID(row));
    if (!ids.empty() && Prompts.ConfirmDeleteAll && Prompts.ConfirmDeleteAll(int(ids.size()))) {
        try {
            FDB.DeleteRecords(nullptr, QStringLiteral("ReportArchive"), QStringLiteral("ReportArchive_Id"), ids);
        } catch (const std::exception& e) {
            if (Prompts.Error)
                Prompts.Error(ExceptionMessage(e));
        }
    }
    LoadArchiveList();
}

void TfrmArchiveViewer::dxbbDeleteAllClick()
{
    TWaitCursor cursor;
    try {
        const int count = FDB.GetRecordCount(nullptr, QStringLiteral("ReportArchive"));
        if (Prompts.ConfirmDeleteAll && Prompts.ConfirmDeleteAll(count)) {
            auto tx = FDB.CreateTransaction(false);
            TFBStatement q(*tx, QStringLiteral("delete from ReportArchive"));
            q.Execute();
            tx->Commit();
        }
    } catch (const std::exception& e) {
        if (Prompts.Error)
            Prompts.Error(ExceptionMessage(e));
    }
    LoadArchiveList();
}
