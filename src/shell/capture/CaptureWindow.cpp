#include "shell/capture/CaptureWindow.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTextEdit>
#include <QVBoxLayout>

TCaptureWindow::TCaptureWindow(QWidget* aOwner) : QDialog(aOwner)
{
    setWindowTitle(QStringLiteral("Capture Window"));
    setWindowFlag(Qt::Tool);
    setMinimumSize(500, 300);
    resize(640, 420);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* listColumn = new QVBoxLayout;
    lblCaptures = new QLabel(QStringLiteral("Available Captures"), this);
    listColumn->addWidget(lblCaptures);
    lbCaptures = new QListWidget(this);
    lbCaptures->setObjectName(QStringLiteral("lbCaptures"));
    lblCaptures->setBuddy(lbCaptures);
    listColumn->addWidget(lbCaptures, 1);
    top->addLayout(listColumn, 1);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(QStringLiteral("Preview"), this));
    imgPreview = new QLabel(this);
    imgPreview->setObjectName(QStringLiteral("imgPreview"));
    imgPreview->setMinimumSize(160, 100);
    // The drawn picture must not drive the label's size.
    imgPreview->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    previewColumn->addWidget(imgPreview, 1);
    top->addLayout(previewColumn, 2);
    layout->addLayout(top, 3);
    layout->addWidget(new QLabel(QStringLiteral("Notes"), this));
    redNotes = new QTextEdit(this);
    redNotes->setObjectName(QStringLiteral("redNotes"));
    redNotes->setAcceptRichText(false);
    layout->addWidget(redNotes, 2);
    auto* buttons = new QDialogButtonBox(this);
    btnSave = buttons->addButton(QStringLiteral("Save"), QDialogButtonBox::AcceptRole);
    btnSave->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    btnCancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    btnCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(lbCaptures, &QListWidget::currentRowChanged, this, &TCaptureWindow::SelectCapture);
}

QString TCaptureWindow::Notes() const
{
    return redNotes->toPlainText();
}

void TCaptureWindow::showEvent(QShowEvent* aEvent)
{
    QDialog::showEvent(aEvent);
    if (lbCaptures->count() == 0)
        LoadCaptures();
}

void TCaptureWindow::resizeEvent(QResizeEvent* aEvent)
{
    QDialog::resizeEvent(aEvent);
    DrawPreview();
}

void TCaptureWindow::LoadCaptures()
{
    {
        const QSignalBlocker block(lbCaptures);
        lbCaptures->clear();
        if (CaptureList)
            for (int i = 0; i < CaptureList->size(); ++i) {
                auto* item = new QListWidgetItem((*CaptureList)[i].Description, lbCaptures);
                item->setData(Qt::UserRole, i);
            }
        lbCaptures->setCurrentRow(0);
    }
    const bool many = lbCaptures->count() > 1;
    lbCaptures->setVisible(many);
    lblCaptures->setVisible(many);
    setMinimumWidth(many ? 500 : 400);
    SelectCapture(lbCaptures->currentRow());
}

void TCaptureWindow::SelectCapture(int aRow)
{
    const QListWidgetItem* item = lbCaptures->item(aRow);
    if (!item || !CaptureList)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= CaptureList->size())
        return;
    const TCaptureInfo& capture = (*CaptureList)[index];
    FDescription = capture.Description;
    FImage = GrabWindowBitmap(capture.Handle);
    DrawPreview();
}

QRect TCaptureWindow::PreviewRect(const QSize& aPicture, const QSize& aPreview)
{
    // A picture or preview without area draws nothing (no division by 0).
    if (aPicture.width() <= 0 || aPicture.height() <= 0 || aPreview.width() <= 0 || aPreview.height() <= 1)
        return {};
    // A wide picture fills the width unless that would overflow the height.
    if (aPicture.width() > aPicture.height()) {
        const int h = aPreview.width() * aPicture.height() / aPicture.width();
        if (h <= aPreview.height() - 1)
            return QRect(0, 0, aPreview.width(), h);
    }
    const int h = aPreview.height() - 1;
    return QRect(0, 0, h * aPicture.width() / aPicture.height(), h);
}

void TCaptureWindow::DrawPreview()
{
    const QSize size = imgPreview->size();
    if (size.isEmpty())
        return;
    QPixmap canvas(size);
    canvas.fill(palette().color(QPalette::Window));
    const QRect r = PreviewRect(FImage.size(), size);
    if (!r.isEmpty()) {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(r, FImage);
        p.setPen(Qt::black);
        p.drawRect(r.adjusted(0, 0, -1, -1));
    }
    imgPreview->setPixmap(canvas);
}
