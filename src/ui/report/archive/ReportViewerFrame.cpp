#include "ui/report/archive/ReportViewerFrame.h"

#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/ReportsSetup.h"

#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* ReportViewerButton(QWidget* aParent, QHBoxLayout* aBar, const QString& aText, const QString& aHint,
                                const char* aName)
{
    auto* b = new QToolButton(aParent);
    b->setText(aText);
    b->setToolTip(aHint);
    b->setObjectName(QString::fromLatin1(aName));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    aBar->addWidget(b);
    return b;
}

} // namespace

TframeReportViewer::TframeReportViewer(QWidget* aOwner) : TZARQBaseFrame(aOwner)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QHBoxLayout;
    btnSave = ReportViewerButton(this, bar, QStringLiteral("Open"), QStringLiteral("Open a PDF file"), "btnSave");
    btnPrint = ReportViewerButton(this, bar, QStringLiteral("Print"), QStringLiteral("Print the report"), "btnPrint");
    btnZoomIn = ReportViewerButton(this, bar, QStringLiteral("Zoom In"), QStringLiteral("Zoom in"), "btnZoomIn");
    btnZoomOut = ReportViewerButton(this, bar, QStringLiteral("Zoom Out"), QStringLiteral("Zoom out"), "btnZoomOut");
    btnFirst = ReportViewerButton(this, bar, QStringLiteral("First"), QStringLiteral("First page"), "btnFirst");
    btnPrev = ReportViewerButton(this, bar, QStringLiteral("Previous"), QStringLiteral("Previous page"), "btnPrev");
    btnNext = ReportViewerButton(this, bar, QStringLiteral("Next"), QStringLiteral("Next page"), "btnNext");
    btnLast = ReportViewerButton(this, bar, QStringLiteral("Last"), QStringLiteral("Last page"), "btnLast");
    bar->addStretch();
    layout->addLayout(bar);
    FDocument = new QPdfDocument(this);
    dxPDFViewer1 = new QPdfView(this);
    dxPDFViewer1->setObjectName(QStringLiteral("dxPDFViewer1"));
    dxPDFViewer1->setDocument(FDocument);
    dxPDFViewer1->setPageMode(QPdfView::PageMode::MultiPage);
    dxPDFViewer1->setZoomMode(QPdfView::ZoomMode::FitToWidth);
    layout->addWidget(dxPDFViewer1, 1);
    FMessage = new QLabel(this);
    FMessage->setWordWrap(true);
    FMessage->setVisible(false);
    layout->addWidget(FMessage);

    connect(btnSave, &QToolButton::clicked, this, &TframeReportViewer::SaveClicked);
    connect(btnPrint, &QToolButton::clicked, this, &TframeReportViewer::PrintClicked);
    connect(btnZoomIn, &QToolButton::clicked, this, [this] {
        dxPDFViewer1->setZoomMode(QPdfView::ZoomMode::Custom);
        dxPDFViewer1->setZoomFactor(std::min(5.0, dxPDFViewer1->zoomFactor() * 1.25));
    });
    connect(btnZoomOut, &QToolButton::clicked, this, [this] {
        dxPDFViewer1->setZoomMode(QPdfView::ZoomMode::Custom);
        dxPDFViewer1->setZoomFactor(std::max(0.1, dxPDFViewer1->zoomFactor() / 1.25));
    });
    connect(btnFirst, &QToolButton::clicked, this, [this] { GoToPage(0); });
    connect(btnPrev, &QToolButton::clicked, this, [this] { GoToPage(dxPDFViewer1->pageNavigator()->currentPage() - 1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { GoToPage(dxPDFViewer1->pageNavigator()->currentPage() + 1); });
    connect(btnLast, &QToolButton::clicked, this, [this] { GoToPage(PageCount() - 1); });
    UpdateControls();
}

TframeReportViewer::~TframeReportViewer()
{
    FDocument->close();
}

void TframeReportViewer::GoToPage(int aPage)
{
    if (PageCount() == 0)
        return;
    dxPDFViewer1->pageNavigator()->jump(std::clamp(aPage, 0, PageCount() - 1), {}, dxPDFViewer1->pageNavigator()->currentZoom());
}

void TframeReportViewer::Clear()
{
    FDocument->close();
    FBuffer.close();
    FstmPDF.clear();
    FMessage->clear();
    FMessage->setVisible(false);
    UpdateControls();
}

bool TframeReportViewer::HasDocument() const
{
    return FDocument->status() == QPdfDocument::Status::Ready && FDocument->pageCount() > 0;
}

int TframeReportViewer::PageCount() const
{
    return HasDocument() ? FDocument->pageCount() : 0;
}

QString TframeReportViewer::Message() const
{
    return FMessage->text();
}

void TframeReportViewer::UpdateControls()
{
    const bool has = HasDocument();
    for (QToolButton* b : {btnSave, btnPrint, btnZoomIn, btnZoomOut, btnFirst, btnPrev, btnNext, btnLast})
        b->setEnabled(has);
}

void TframeReportViewer::LoadFromStream(const QByteArray& aStream)
{
    LoadFromStream(0, {}, aStream, ratPDF, {}, {});
}

void TframeReportViewer::LoadFromStream(int, const QString& aClientName, const QByteArray& aStream,
                                        TReportArchiveType aType, const QString& aDescription, const QString& aCategory)
{
    FClientName = aClientName;
    FCategoryName = aCategory;
    FDescription = aDescription;
    Clear();
    if (aStream.isEmpty())
        return;
    if (aType != ratPDF) {
        FMessage->setText(QStringLiteral("This archived report was stored in an older format and cannot be shown."));
        FMessage->setVisible(true);
        return;
    }
    FstmPDF = aStream;
    FBuffer.setBuffer(&FstmPDF);
    FBuffer.open(QIODevice::ReadOnly);
    FDocument->load(&FBuffer);
    if (!HasDocument()) {
        FMessage->setText(QStringLiteral("The document could not be read."));
        FMessage->setVisible(true);
    }
    UpdateControls();
}

bool TframeReportViewer::PrintTo(QPrinter& aPrinter)
{
    if (!HasDocument())
        return false;
    QPainter painter;
    if (!painter.begin(&aPrinter))
        return false;
    for (int i = 0; i < FDocument->pageCount(); ++i) {
        if (i > 0)
            aPrinter.newPage();
        const QRect target = painter.viewport();
        const QSize fit = FDocument->pagePointSize(i).scaled(target.size(), Qt::KeepAspectRatio).toSize();
        // Rendered at no more than 300 dots an inch: a page at the printer's
        // full resolution would take hundreds of megabytes.
        const double scale = std::min(1.0, 300.0 / std::max(1, aPrinter.resolution()));
        const QImage page = FDocument->render(i, (QSizeF(fit) * scale).toSize());
        painter.drawImage(QRect(target.topLeft(), fit), page);
    }
    painter.end();
    return true;
}

QString TframeReportViewer::PDFFileName(const QString& aFileName)
{
    // An extension typed as ".pdf" in any case is kept as typed; anything
    // else gets ".PDF".
    const QFileInfo info(aFileName);
    if (info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0)
        return aFileName;
    return QDir(info.path()).filePath(info.completeBaseName() + QStringLiteral(".PDF"));
}

bool TframeReportViewer::SaveTo(const QString& aFileName)
{
    if (FstmPDF.isEmpty() || aFileName.isEmpty())
        return false;
    QSaveFile f(PDFFileName(aFileName));
    if (!f.open(QIODevice::WriteOnly) || f.write(FstmPDF) != FstmPDF.size())
        return false;
    return f.commit();
}

void TframeReportViewer::SaveClicked()
{
    TReportsSetup& setup = Config().Get<TReportsSetup>(QStringLiteral("Reports"));
    const QString folder = setup.ActiveReportPath();
    const QString name = OnAskSaveFileName
        ? OnAskSaveFileName(folder)
        : QFileDialog::getSaveFileName(this, QStringLiteral("Save Report"), folder,
                                       QStringLiteral("PDF File (*.pdf)"), nullptr,
                                       QFileDialog::DontConfirmOverwrite);
    if (name.isEmpty())
        return;
    const QString file = PDFFileName(name);
    if (QFileInfo::exists(file)) {
        const QString ask = QStringLiteral("The file %1 already exists.  Do you want to replace it?")
                                .arg(QDir::toNativeSeparators(file));
        const bool replace = Prompts.Confirm ? Prompts.Confirm(ask)
                                             : QMessageBox::question(this, QStringLiteral("Save Report"), ask) ==
                                                   QMessageBox::Yes;
        if (!replace)
            return;
    }
    setup.LastReportPath = QFileInfo(file).absolutePath() + QLatin1Char('/');
    if (!SaveTo(file)) {
        const QString text = QStringLiteral("Unable to save the report to %1.").arg(QDir::toNativeSeparators(file));
        if (Prompts.Error)
            Prompts.Error(text);
        else
            QMessageBox::warning(this, QStringLiteral("Save Report"), text);
    }
}

void TframeReportViewer::PrintClicked()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(FDescription.isEmpty() ? FCategoryName : FDescription);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        PrintTo(printer);
}
