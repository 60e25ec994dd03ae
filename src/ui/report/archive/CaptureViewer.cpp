#include "ui/report/archive/CaptureViewer.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"
#include "foundation/settings/SetupCapture.h"
#include "foundation/types/DateTime.h"
#include "platform/report/ReportDates.h"
#include "platform/report/ReportDevices.h"
#include "platform/report/ReportGenerator.h"
#include "reports/ReportCatalogue.h"
#include "ui/report/archive/ReportViewerFrame.h"
#include "ui/foundation/WaitCursor.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

enum CaptureViewerRole { CaptureIDRole = Qt::UserRole + 1 };
enum CaptureViewerColumn { colDate = 0, colTime = 0, colDescription = 1 };

// The picture box of the paper-trail report, in inches.
constexpr double PrintBoxWidth = 7.25, PrintBoxHeight = 4.0;
constexpr double ScreenDotsPerInch = 96.0;

QDoubleSpinBox* CaptureSizeEditor(QWidget* aParent, const char* aName, double aMin, double aMax, double aValue)
{
    auto* e = new QDoubleSpinBox(aParent);
    e->setObjectName(QString::fromLatin1(aName));
    e->setDecimals(2);
    e->setSingleStep(0.25);
    e->setRange(aMin, aMax);
    e->setValue(aValue);
    return e;
}

// The capture at no more than the largest print size, on a canvas of the
// report's picture box so the box keeps it at that size.
QImage PrintPicture(const QImage& aPicture, int aMaxWidth, int aMaxHeight)
{
    if (aPicture.isNull() || aPicture.width() <= 0 || aPicture.height() <= 0)
        return {};
    QSizeF size(aPicture.width(), aPicture.height());
    if (size.width() > aMaxWidth || size.height() > aMaxHeight)
        size.scale(std::max(1, aMaxWidth), std::max(1, aMaxHeight), Qt::KeepAspectRatio);
    const double boxW = PrintBoxWidth * ScreenDotsPerInch, boxH = PrintBoxHeight * ScreenDotsPerInch;
    if (size.width() > boxW || size.height() > boxH)
        size.scale(boxW, boxH, Qt::KeepAspectRatio);
    // Drawn at the picture's own resolution where it is shrunk.
    const double k = std::max(1.0, aPicture.width() / size.width());
    QImage canvas(QSize(int(std::lround(boxW * k)), int(std::lround(boxH * k))), QImage::Format_ARGB32);
    canvas.fill(Qt::white);
    QPainter p(&canvas);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF drawn = size * k;
    p.drawImage(QRectF(QPointF((canvas.width() - drawn.width()) / 2, 0), drawn), aPicture);
    return canvas;
}

} // namespace

TfrmCaptureViewer::TfrmCaptureViewer(TDBAccess& aDB, std::function<int()> aClientID,
                                     std::function<QString()> aClientName, QWidget* aOwner)
    : TZARQBaseForm(aOwner), FDB(aDB), FCap(aDB), FClientID(std::move(aClientID)),
      FClientName(std::move(aClientName)), FSetupCapture(Config().Get<TSetupCapture>(QStringLiteral("Capture")))
{
    setWindowTitle(QStringLiteral("Paper Trail"));
    auto* layout = new QHBoxLayout(this);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(splitter);

    lgData = new QTabWidget(splitter);
    lgData->setObjectName(QStringLiteral("lgData"));
    lgData->setTabPosition(QTabWidget::South);
    auto* data = new QWidget(lgData);
    auto* dataLayout = new QVBoxLayout(data);
    grdCaptures = new QTreeWidget(data);
    grdCaptures->setObjectName(QStringLiteral("grdCaptures"));
    grdCaptures->setHeaderLabels({QStringLiteral("Time"), QStringLiteral("Description")});
    grdCaptures->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdCaptures->setUniformRowHeights(true);
    grdCaptures->header()->setSectionResizeMode(colTime, QHeaderView::ResizeToContents);
    dataLayout->addWidget(grdCaptures, 1);
    btnDelete = new QPushButton(QStringLiteral("Delete"), data);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnDelete);
    dataLayout->addLayout(buttons);
    lgData->addTab(data, QStringLiteral("Data"));

    auto* configure = new QWidget(lgData);
    auto* configureLayout = new QVBoxLayout(configure);
    auto* sizes = new QGroupBox(QStringLiteral("Maximum Image Size (Inches)"), configure);
    auto* sizesLayout = new QFormLayout(sizes);
    curMaxImageHeight = CaptureSizeEditor(sizes, "curMaxImageHeight", TSetupCapture::MinHeight, TSetupCapture::MaxHeight,
                                          FSetupCapture.ImageMaxHeight);
    curMaxImageWidth = CaptureSizeEditor(sizes, "curMaxImageWidth", TSetupCapture::MinWidth, TSetupCapture::MaxWidth,
                                         FSetupCapture.ImageMaxWidth);
    sizesLayout->addRow(QStringLiteral("Height"), curMaxImageHeight);
    sizesLayout->addRow(QStringLiteral("Width"), curMaxImageWidth);
    configureLayout->addWidget(sizes);
    configureLayout->addStretch();
    lgData->addTab(configure, QStringLiteral("Configure Printing"));

    lgTabs = new QTabWidget(splitter);
    lgTabs->setObjectName(QStringLiteral("lgTabs"));
    auto* preview = new QWidget(lgTabs);
    auto* previewLayout = new QVBoxLayout(preview);
    FScroll = new QScrollArea(preview);
    Image1 = new QLabel(FScroll);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FScroll->setWidget(Image1);
    FScroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    previewLayout->addWidget(FScroll, 3);
    previewLayout->addWidget(new QLabel(QStringLiteral("Notes"), preview));
    reNote = new QTextEdit(preview);
    reNote->setObjectName(QStringLiteral("reNote"));
    reNote->setReadOnly(true);
    previewLayout->addWidget(reNote, 1);
    lgTabs->addTab(preview, QStringLiteral("Note Preview"));
    auto* print = new QWidget(lgTabs);
    auto* printLayout = new QVBoxLayout(print);
    printLayout->setContentsMargins(0, 0, 0, 0);
    lgTabs->addTab(print, QStringLiteral("Print"));
    splitter->addWidget(lgData);
    splitter->addWidget(lgTabs);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({320, 680});

    connect(grdCaptures, &QTreeWidget::currentItemChanged, this, &TfrmCaptureViewer::tblvwCapturesFocusedRecordChanged);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmCaptureViewer::btnDeleteClick);
    connect(lgTabs, &QTabWidget::currentChanged, this, &TfrmCaptureViewer::lgTabsTabChanged);
    for (QDoubleSpinBox* e : {curMaxImageHeight, curMaxImageWidth})
        connect(e, &QDoubleSpinBox::editingFinished, this, &TfrmCaptureViewer::curMaxImageHeightExit);

    Prompts.Confirm = [this](const QString& aText) {
        return QMessageBox::question(this, windowTitle(), aText) == QMessageBox::Yes;
    };
    Prompts.Error = [this](const QString& aText) { QMessageBox::warning(this, windowTitle(), aText); };
    lgData->setCurrentIndex(0);
    lgTabs->setCurrentIndex(0);
    UpdateDeleteButton();
    FCreated = true;
}

TfrmCaptureViewer::~TfrmCaptureViewer() = default;

int TfrmCaptureViewer::RowCaptureID(const QTreeWidgetItem* aItem)
{
    return aItem ? aItem->data(0, CaptureIDRole).toInt() : 0;
}

QList<QTreeWidgetItem*> TfrmCaptureViewer::DataRows() const
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator it(grdCaptures); *it; ++it)
        if (RowCaptureID(*it) > 0)
            rows << *it;
    return rows;
}

void TfrmCaptureViewer::FocusRow(QTreeWidgetItem* aItem)
{
    grdCaptures->setCurrentItem(aItem);
}

void TfrmCaptureViewer::LoadCaptureList()
{
    const QSignalBlocker block(grdCaptures);
    grdCaptures->clear();
    FRecordIdxs.clear();
    TCaptureItems items;
    const int client = FClientID ? FClientID() : 0;
    if (client > 0)
        FCap.GetCaptureList(client, items);
    FListedClientID = client;
    QTreeWidgetItem* group = nullptr;
    for (const TCaptureItem& c : items) {
        const QDateTime when = DateTime::ToQDateTime(c.CreatedDatetime);
        const QString date = ReportDateText(when.date());
        if (!group || group->text(colDate) != date) {
            group = new QTreeWidgetItem(grdCaptures, {date});
            group->setFirstColumnSpanned(true);
            group->setExpanded(true);
        }
        auto* row = new QTreeWidgetItem(group, {when.time().toString(QStringLiteral("h:mm:ss ap")), c.Description});
        row->setData(0, CaptureIDRole, c.Id);
        row->setData(colDescription, Qt::UserRole, date);
    }
    grdCaptures->expandAll();
    tblvwCapturesFocusedRecordChanged();
}

TCaptureItemContent& TfrmCaptureViewer::Content(int aID)
{
    if (TCaptureItemContent* c = FContents.ByID(aID))
        return *c;
    TCaptureItemContent& c = FContents.Add(aID);
    FCap.LoadCaptureItem(aID, c);
    return c;
}

void TfrmCaptureViewer::tblvwCapturesFocusedRecordChanged()
{
    const int id = RowCaptureID(grdCaptures->currentItem());
    if (id <= 0) {
        FShownPicture = QImage();
        Image1->clear();
        Image1->adjustSize();
        reNote->clear();
        reNote->setVisible(false);
    } else {
        try {
            const TCaptureItemContent& c = Content(id);
            FShownPicture = c.Picture;
            Image1->setPixmap(QPixmap::fromImage(c.Picture));
            Image1->adjustSize();
            reNote->setPlainText(c.Notes);
            reNote->setVisible(true);
        } catch (const std::exception& e) {
            Prompts.Error(ExceptionMessage(e));
        }
    }
    UpdateDeleteButton();
}

void TfrmCaptureViewer::UpdateDeleteButton()
{
    btnDelete->setEnabled(RowCaptureID(grdCaptures->currentItem()) > 0);
}

void TfrmCaptureViewer::btnDeleteClick()
{
    QTreeWidgetItem* row = grdCaptures->currentItem();
    const int id = RowCaptureID(row);
    if (id <= 0)
        return;
    const QString text = QStringLiteral("Delete the screen capture \"%1\" of %2 %3?")
                             .arg(row->text(colDescription), row->data(colDescription, Qt::UserRole).toString(),
                                  row->text(colTime));
    if (!Prompts.Confirm(text))
        return;
    try {
        FCap.DeleteCaptureItem(id);
    } catch (const std::exception& e) {
        Prompts.Error(ExceptionMessage(e));
    }
    LoadCaptureList();
}

void TfrmCaptureViewer::curMaxImageHeightExit()
{
    FSetupCapture.ImageMaxWidth = curMaxImageWidth->value();
    FSetupCapture.ImageMaxHeight = curMaxImageHeight->value();
}

void TfrmCaptureViewer::lgTabsTabChanged(int aIndex)
{
    if (!FCreated || aIndex != 1)
        return;
    try {
        PrintCaptures();
    } catch (const std::exception& e) {
        Prompts.Error(ExceptionMessage(e));
    }
}

QVariant TfrmCaptureViewer::plArchiveDataGetFieldValue(int aRecord, const QString& aField)
{
    auto is = [&aField](const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; };
    if (is("spMaxImageHeight"))
        return FMaxImageHeight;
    if (is("spMaxImageWidth"))
        return FMaxImageWidth;
    if (aRecord < 0 || aRecord >= FRecordIdxs.size())
        return {};
    const QTreeWidgetItem* row = FRecordIdxs[aRecord];
    const int id = RowCaptureID(row);
    if (is("ArchiveID"))
        return id;
    if (is("Date"))
        return row->data(colDescription, Qt::UserRole).toString();
    if (is("Time"))
        return row->text(colTime);
    if (is("Description"))
        return row->text(colDescription);
    if (is("Notes"))
        return Content(id).Notes;
    if (is("Image"))
        return PrintPicture(Content(id).Picture, FMaxImageWidth, FMaxImageHeight);
    return {};
}

QByteArray TfrmCaptureViewer::PrintCaptures()
{
    TWaitCursor cursor;
    if (!FframePDFViewer) {
        FframePDFViewer = new TframeReportViewer(lgTabs->widget(1));
        lgTabs->widget(1)->layout()->addWidget(FframePDFViewer);
    }
    TReportsSetup& reports = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    const TReportDefinition report = TdmZARQPrint().LoadDefinition(QString::number(PaperTrailID),
                                                                   reports.ReportDefs.ActiveDef());
    FRecordIdxs = DataRows();
    // Every capture printed, read at once rather than row by row as the report asks.
    QList<int> ids;
    for (const QTreeWidgetItem* row : FRecordIdxs)
        ids.append(RowCaptureID(row));
    FCap.LoadCaptureItems(FListedClientID, ids, FContents);
    FMaxImageWidth = int(std::lround(FSetupCapture.ImageMaxWidth * ScreenDotsPerInch));
    FMaxImageHeight = int(std::lround(FSetupCapture.ImageMaxHeight * ScreenDotsPerInch));
    TReportPipeline decl{QStringLiteral("plArchiveData"), {}, int(FRecordIdxs.size()), {}};
    for (const char* name : {"ArchiveID", "Date", "Time", "Description", "Notes", "spMaxImageHeight", "spMaxImageWidth"})
        decl.Fields.append({QLatin1String(name)});
    decl.Fields.append({QStringLiteral("Image"), TPipelineFieldType::pftPicture});
    TJITPipeline pipeline(decl, [this](int aRecord, const QString& aField) {
        return plArchiveDataGetFieldValue(aRecord, aField);
    });
    TPipelineSet pipelines;
    pipelines.Add(&pipeline);
    TReportGenerator generator(pipelines);
    const TPageArchive pages = generator.Generate(report);
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    const QString name = FClientName ? FClientName() : QString();
    ReportDevices::WritePdf(pages, buffer, QStringLiteral("Notes for ") + name);
    buffer.close();
    FframePDFViewer->LoadFromStream(0, name, pdf, ratPDF, QStringLiteral("Paper Trail"), {});
    return pdf;
}
