#include "clients/import/wizard/SMImportLog.h"

#include "clients/import/SMIConsts.h"
#include "clients/import/SMImportClass.h"
#include "ui/framework/GridExport.h"

#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTreeWidget>
#include <QVBoxLayout>

TfrmSMIImportLog::TfrmSMIImportLog(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("TfrmSMIImportLog"));
    setWindowTitle(QStringLiteral("Data Import Log"));
    auto* layout = new QVBoxLayout(this);
    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("lblMessage"));
    FMessage->setWordWrap(true);
    layout->addWidget(FMessage);
    FLogGroup = new QWidget(this);
    auto* log = new QVBoxLayout(FLogGroup);
    log->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    FView = new QComboBox(FLogGroup);
    FView->addItem(QStringLiteral("Complete Log"), 0);
    FView->addItem(QStringLiteral("Only records with messages"), 1);
    FView->setCurrentIndex(1);
    auto* expand = new QPushButton(QStringLiteral("Expand All"), FLogGroup);
    auto* collapse = new QPushButton(QStringLiteral("Collapse All"), FLogGroup);
    bar->addWidget(new QLabel(QStringLiteral("Current View"), FLogGroup));
    bar->addWidget(FView);
    bar->addStretch();
    bar->addWidget(expand);
    bar->addWidget(collapse);
    log->addLayout(bar);
    FClients = new QTreeWidget(FLogGroup);
    FClients->setHeaderLabels({QStringLiteral("ZARQ ID"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                               QStringLiteral("Client"), QStringLiteral("Person"), QStringLiteral("Pension"),
                               QStringLiteral("Paycheck"), QStringLiteral("Other Accounts")});
    FClients->header()->setDefaultAlignment(Qt::AlignCenter);
    FClients->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    FClients->setWordWrap(true);
    FClients->setContextMenuPolicy(Qt::CustomContextMenu);
    log->addWidget(FClients, 1);
    layout->addWidget(FLogGroup, 1);
    FLogGroup->setVisible(false);
    auto* buttons = new QHBoxLayout;
    FShowHide = new QPushButton(QStringLiteral("Show Import &Log"), this);
    auto* ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setDefault(true);
    buttons->addWidget(FShowHide);
    buttons->addStretch();
    buttons->addWidget(ok);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(FShowHide, &QPushButton::clicked, this, [this] { ToggleLog(); });
    connect(FView, &QComboBox::currentIndexChanged, this, [this] {
        if (FLoading == 0)
            FillGrid();
    });
    connect(expand, &QPushButton::clicked, FClients, &QTreeWidget::expandAll);
    connect(collapse, &QPushButton::clicked, FClients, &QTreeWidget::collapseAll);
    connect(FClients, &QWidget::customContextMenuRequested, this, [this](const QPoint& aAt) {
        QMenu menu(this);
        QAction* save = menu.addAction(QStringLiteral("Save to File..."));
        if (menu.exec(FClients->viewport()->mapToGlobal(aAt)) != save)
            return;
        const QString f = QFileDialog::getSaveFileName(this, QStringLiteral("Save Import Log to File"), QString(),
                                                       QStringLiteral("Excel Workbook (*.xlsx);;Text (*.txt);;HTML (*.html)"));
        if (!f.isEmpty())
            SaveToFile(f);
    });
}

void TfrmSMIImportLog::SetImportLog(const TImportClientsNotes* aLog)
{
    FImportLog = aLog;
    FDataLoaded = false;
    const int n = aLog ? aLog->MsgCount() : 0;
    FMessage->setText(QStringLiteral("Data imported into database.  There are %1 messages from importing data.")
                          .arg(n < 1 ? QStringLiteral("no") : QString::number(n)));
}

void TfrmSMIImportLog::ToggleLog()
{
    const bool show = !FLogGroup->isVisible();
    FLogGroup->setVisible(show);
    FShowHide->setText(show ? QStringLiteral("Hide Import &Log") : QStringLiteral("Show Import &Log"));
    if (show) {
        if (!FDataLoaded)
            FillGrid();
        resize(std::max(width(), 760), 500);
    } else
        adjustSize();
}

void TfrmSMIImportLog::FillGrid()
{
    FClients->clear();
    if (!FImportLog)
        return;
    const bool all = FView->currentData().toInt() == 0;
    const QStringList actions = SMIConsts::RecordActionTexts();
    for (int i = 0; i < FImportLog->Count(); ++i) {
        const TImportClientNotes& e = FImportLog->Items(i);
        if (!all && e.Notes().Count() == 0)
            continue;
        auto* item = new QTreeWidgetItem(FClients, {QString::number(e.ZARQID), e.FirstName, e.LastName,
                                                    actions.value(e.ClientRecordAction), actions.value(e.PersonRecordAction),
                                                    actions.value(e.PensionRecordAction),
                                                    actions.value(e.PaycheckRecordAction),
                                                    QString::number(e.OtherActsImported())});
        for (int n = 0; n < e.Notes().Count(); ++n) {
            auto* note = new QTreeWidgetItem(item, {QStringLiteral("#%1").arg(n + 1)});
            note->setText(1, e.Notes().Items(n).Note());
            note->setFirstColumnSpanned(false);
            note->setToolTip(1, e.Notes().Items(n).Note());
        }
    }
    FDataLoaded = true;
}

void TfrmSMIImportLog::SaveToFile(const QString& aFileName) const
{
    QStandardItemModel m;
    m.setHorizontalHeaderLabels({QStringLiteral("ZARQ ID"), QStringLiteral("First Name"), QStringLiteral("Last Name"),
                                 QStringLiteral("Client"), QStringLiteral("Person"), QStringLiteral("Pension"),
                                 QStringLiteral("Paycheck"), QStringLiteral("Other Accounts"), QStringLiteral("#"),
                                 QStringLiteral("Note")});
    for (int i = 0; i < FClients->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* c = FClients->topLevelItem(i);
        const auto row = [&](const QString& aNo, const QString& aNote) {
            QList<QStandardItem*> cells;
            for (int k = 0; k < 8; ++k)
                cells << new QStandardItem(c->text(k));
            cells << new QStandardItem(aNo) << new QStandardItem(aNote);
            m.appendRow(cells);
        };
        if (c->childCount() == 0)
            row(QString(), QString());
        for (int n = 0; n < c->childCount(); ++n)
            row(QString::number(n + 1), c->child(n)->text(1));
    }
    ExportGridModel(m, aFileName, GridExportFormatOf(aFileName), QStringLiteral("Data Import Log"));
}
