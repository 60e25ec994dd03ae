#include "shell/services/BugReportsForm.h"

#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "platform/crash/BugReportSender.h"
#include "platform/crash/BugReports.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

TfrmBugReports::TfrmBugReports(QWidget* aOwner) : TZARQBaseForm(aOwner)
{
    setObjectName(QStringLiteral("frmBugReports"));
    setWindowTitle(QStringLiteral("ZARQ Bug Reports"));
    resize(900, 620);
    Ask = [this](const QString& aText, const QString& aCaption) {
        return QMessageBox::question(this, aCaption, aText, QMessageBox::Ok | QMessageBox::Cancel);
    };

    auto* layout = new QVBoxLayout(this);
    FGrid = new QTableWidget(0, 4, this);
    FGrid->setObjectName(QStringLiteral("grdBugReports"));
    FGrid->setHorizontalHeaderLabels({QStringLiteral("Date/Time"), QStringLiteral("Sent"), QStringLiteral("Sending Exception"), QString()});
    FGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrid->verticalHeader()->hide();
    FGrid->horizontalHeader()->setStretchLastSection(true);
    FGrid->setColumnHidden(colFileName, true);
    FGrid->setMinimumHeight(140);
    layout->addWidget(FGrid, 2);

    FTabs = new QTabWidget(this);
    FTabs->setObjectName(QStringLiteral("lgBugReport"));
    auto* reportPage = new QWidget(FTabs);
    auto* reportLayout = new QVBoxLayout(reportPage);
    auto* nameRow = new QFormLayout;
    FFileName = new QLabel(reportPage);
    FFileName->setObjectName(QStringLiteral("lliFileName"));
    FFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    nameRow->addRow(QStringLiteral("Report File Name"), FFileName);
    reportLayout->addLayout(nameRow);
    FReport = new QPlainTextEdit(reportPage);
    FReport->setObjectName(QStringLiteral("memReport"));
    FReport->setReadOnly(true);
    FReport->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    FReport->setLineWrapMode(QPlainTextEdit::NoWrap);
    reportLayout->addWidget(FReport, 1);
    FTextNotFound = new QLabel(QStringLiteral("File not Found for the Bug Report"), reportPage);
    FTextNotFound->setAlignment(Qt::AlignCenter);
    FTextNotFound->setAutoFillBackground(true);
    FTextNotFound->setBackgroundRole(QPalette::AlternateBase);
    reportLayout->addWidget(FTextNotFound, 1);
    FTabs->addTab(reportPage, QStringLiteral("Report"));

    auto* imagePage = new QWidget(FTabs);
    auto* imageLayout = new QVBoxLayout(imagePage);
    auto* imageRow = new QFormLayout;
    FImageFileName = new QLabel(imagePage);
    FImageFileName->setObjectName(QStringLiteral("lliImageFileName"));
    FImageFileName->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FImageFileName->setWordWrap(true);
    imageRow->addRow(QStringLiteral("Image File Name"), FImageFileName);
    imageLayout->addLayout(imageRow);
    FImageArea = new QScrollArea(imagePage);
    FImage = new QLabel(FImageArea);
    FImage->setObjectName(QStringLiteral("imgReport"));
    FImageArea->setWidget(FImage);
    FImageArea->setWidgetResizable(false);
    imageLayout->addWidget(FImageArea, 1);
    FImageNotFound = new QLabel(QStringLiteral("Image File not Found for the Bug Report"), imagePage);
    FImageNotFound->setAlignment(Qt::AlignCenter);
    FImageNotFound->setWordWrap(true);
    FImageNotFound->setAutoFillBackground(true);
    FImageNotFound->setBackgroundRole(QPalette::AlternateBase);
    imageLayout->addWidget(FImageNotFound, 1);
    FTabs->addTab(imagePage, QStringLiteral("Screen Image"));
    layout->addWidget(FTabs, 3);

    auto* buttons = new QHBoxLayout;
    FSend = new QPushButton(QStringLiteral("&Send Report"), this);
    FSend->setObjectName(QStringLiteral("btnSendReport1"));
    FDelete = new QPushButton(QStringLiteral("&Delete Report"), this);
    FDelete->setObjectName(QStringLiteral("btnDeleteFile"));
    FDeleteAll = new QPushButton(QStringLiteral("Delete All"), this);
    FDeleteAll->setObjectName(QStringLiteral("btnDeleteAll1"));
    FClose = new QPushButton(QStringLiteral("Cl&ose"), this);
    FClose->setObjectName(QStringLiteral("btnClose1"));
    buttons->addWidget(FSend);
    buttons->addWidget(FDelete);
    buttons->addWidget(FDeleteAll);
    buttons->addStretch();
    buttons->addWidget(FClose);
    layout->addLayout(buttons);

    FActions = new QMenu(this);
    FActions->setObjectName(QStringLiteral("pumActions"));
    QAction* openFolder = FActions->addAction(QStringLiteral("Open Bug Reports directory"));
    FLoadReport = FActions->addAction(QStringLiteral("Load Bug Report"));
    FLoadImage = FActions->addAction(QStringLiteral("Load Screen Image"));
    FShowFileName = FActions->addAction(QStringLiteral("Show File Name in Grid"));
    FShowFileName->setCheckable(true);
    FShowFileName->setVisible(false);
    FGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(FGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& aPos) {
        const QString base = FocusedReport();
        const bool exists = !base.isEmpty() && QFileInfo::exists(base + QStringLiteral(".TXT"));
        FLoadReport->setEnabled(exists);
        FLoadImage->setEnabled(exists);
        FActions->popup(FGrid->viewport()->mapToGlobal(aPos));
    });
    connect(openFolder, &QAction::triggered, this, [] { ShellOpen(TZARQExceptionsHandler::GeBugRptPath()); });
    connect(FLoadReport, &QAction::triggered, this, [this] { ShellOpen(FocusedReport() + QStringLiteral(".TXT")); });
    connect(FLoadImage, &QAction::triggered, this, [this] { ShellOpen(FocusedReport() + QStringLiteral(".PNG")); });
    connect(FShowFileName, &QAction::toggled, this, [this](bool aOn) { FGrid->setColumnHidden(colFileName, !aOn); });

    connect(FGrid, &QTableWidget::currentCellChanged, this, [this] { ShowDetails(); });
    connect(FSend, &QPushButton::clicked, this, &TfrmBugReports::SendReport);
    connect(FDelete, &QPushButton::clicked, this, &TfrmBugReports::DeleteReport);
    connect(FDeleteAll, &QPushButton::clicked, this, &TfrmBugReports::DeleteAll);
    connect(FClose, &QPushButton::clicked, this, &QDialog::reject);
    FTabs->setCurrentIndex(0);
    ShowDetails();
    UpdateButtons();
}

void TfrmBugReports::AfterShow()
{
    if (!FLoadedOnce) {
        FLoadedOnce = true;
        LoadList();
    }
}

QString TfrmBugReports::DateText(TDateTime aDate)
{
    if (aDate == 0)
        return {};
    return QLocale().toString(DateTime::ToQDateTime(aDate), QLocale::ShortFormat);
}

void TfrmBugReports::LoadList()
{
    FGrid->setRowCount(0);
    const QString folder = TZARQExceptionsHandler::GeBugRptPath();
    TZARQExceptionsHandler::TLogLines log;
    {
        std::lock_guard<std::mutex> lock(TZARQExceptionsHandler::LogLock());
        log = TZARQExceptionsHandler::LoadLog();
    }
    for (const auto& [name, value] : log) {
        if (name.compare(QLatin1String("Index"), Qt::CaseInsensitive) == 0)
            continue;
        bool sent = false;
        TDateTime date = 0;
        QString msg;
        TZARQExceptionsHandler::GetValuesFromLogFileRecord(value, sent, date, msg);
        const int row = FGrid->rowCount();
        FGrid->insertRow(row);
        auto* dateItem = new QTableWidgetItem(DateText(date));
        dateItem->setData(Qt::UserRole, date);
        FGrid->setItem(row, colDateTime, dateItem);
        auto* sentItem = new QTableWidgetItem;
        sentItem->setCheckState(sent ? Qt::Checked : Qt::Unchecked);
        sentItem->setFlags(sentItem->flags() & ~Qt::ItemIsUserCheckable);
        FGrid->setItem(row, colSent, sentItem);
        FGrid->setItem(row, colException, new QTableWidgetItem(TextRoutines::URLDecodeText(msg)));
        FGrid->setItem(row, colFileName, new QTableWidgetItem(folder + name));
    }
    FGrid->resizeColumnToContents(colDateTime);
    if (FGrid->rowCount() == 0)
        ShowDetails();
    else
        FGrid->setCurrentCell(0, colDateTime);
    UpdateButtons();
}

QString TfrmBugReports::FocusedReport() const
{
    const int row = FGrid->currentRow();
    if (row < 0 || row >= FGrid->rowCount() || !FGrid->item(row, colFileName))
        return {};
    return FGrid->item(row, colFileName)->text();
}

void TfrmBugReports::ShowDetails()
{
    const QString base = FocusedReport();
    const QString text = base.isEmpty() ? QString() : base + QStringLiteral(".TXT");
    const bool hasText = !text.isEmpty() && QFileInfo::exists(text);
    FReport->setVisible(hasText);
    FFileName->setVisible(hasText);
    FTextNotFound->setVisible(!hasText);
    if (hasText) {
        FFileName->setText(QFileInfo(text).fileName());
        QFile file(text);
        // A report is a few pages; a huge file is shown cut rather than freezing the window.
        FReport->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(4 << 20)) : QString());
    } else {
        FReport->clear();
        FFileName->clear();
    }

    const QString picture = base.isEmpty() ? QString() : base + QStringLiteral(".PNG");
    FImageFileName->setText(picture);
    bool hasImage = !picture.isEmpty() && QFileInfo::exists(picture);
    FImageNotFound->setText(QStringLiteral("Image File not Found for the Bug Report"));
    if (hasImage) {
        QImageReader reader(picture, "PNG");
        const QImage image = reader.read();
        if (image.isNull()) {
            hasImage = false;
            FImageNotFound->setText(QStringLiteral("Unble to Looad Bug Report Image (Exception: %1 [%2])")
                                        .arg(reader.errorString(), QStringLiteral("EInvalidGraphic")));
        } else {
            FImage->setPixmap(QPixmap::fromImage(image));
            FImage->adjustSize();
        }
    }
    if (!hasImage)
        FImage->clear();
    FImageArea->setVisible(hasImage);
    FImageNotFound->setVisible(!hasImage);
    UpdateButtons();
}

void TfrmBugReports::UpdateButtons()
{
    const bool focused = FGrid->currentRow() >= 0 && FGrid->rowCount() > 0;
    FDelete->setEnabled(focused);
    FSend->setEnabled(focused);
    FDeleteAll->setEnabled(focused);
}

void TfrmBugReports::SendReport()
{
    const QString base = FocusedReport();
    if (base.isEmpty())
        return;
    QPointer<TfrmBugReports> self(this);
    (new TSendBugReports(base + QStringLiteral(".TXT"), false, KeepClientData,
                         [self](const QString& aFileName, bool aSent, TDateTime aDate, const QString& aError) {
                             if (self)
                                 self->ReportSent(aFileName, aSent, aDate, aError);
                         }))
        ->Start();
}

void TfrmBugReports::ReportSent(const QString& aFileName, bool aSent, TDateTime aSentDateTime, const QString& aErrorMsg)
{
    for (int row = 0; row < FGrid->rowCount(); ++row) {
        if (FGrid->item(row, colFileName)->text().compare(aFileName, Qt::CaseInsensitive) != 0)
            continue;
        FGrid->item(row, colDateTime)->setText(DateText(aSentDateTime));
        FGrid->item(row, colDateTime)->setData(Qt::UserRole, aSentDateTime);
        FGrid->item(row, colSent)->setCheckState(aSent ? Qt::Checked : Qt::Unchecked);
        FGrid->item(row, colException)->setText(aErrorMsg);
    }
}

void TfrmBugReports::DeleteReport()
{
    const int row = FGrid->currentRow();
    const QString base = FocusedReport();
    if (base.isEmpty())
        return;
    TZARQExceptionsHandler::DeleteBugReport(base + QStringLiteral(".TXT"));
    FGrid->removeRow(row);
    if (FGrid->rowCount() > 0)
        FGrid->setCurrentCell(std::min(row, FGrid->rowCount() - 1), colDateTime);
    else
        ShowDetails();
    UpdateButtons();
}

void TfrmBugReports::DeleteAll()
{
    if (Ask(QStringLiteral("Confirm to delete all bug reports."), QStringLiteral("Delete All")) != QMessageBox::Ok)
        return;
    // Only the reports' own files: the folder may hold the user's other texts and pictures.
    const QDir dir(TZARQExceptionsHandler::GeBugRptPath());
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files))
        if (TZARQExceptionsHandler::IsBugReportFile(info.fileName()))
            TZARQExceptionsHandler::DeleteBugReport(info.filePath());
    {
        // The log goes too, so the next report is numbered 1 again.
        std::lock_guard<std::mutex> lock(TZARQExceptionsHandler::LogLock());
        QFile::remove(TZARQExceptionsHandler::GetBugRptLogFileName());
    }
    LoadList();
}
