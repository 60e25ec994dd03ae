#pragma once

// Picks one of the pictures the active calculator window offers, with notes,
// for the client's paper trail.

#include "ui/framework/CaptureList.h"

#include <QDialog>
#include <QImage>

class QLabel;
class QListWidget;
class QPushButton;
class QTextEdit;

class TCaptureWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TCaptureWindow(QWidget* aOwner = nullptr);

    // Not owned; set before the window shows.
    TCaptureList* CaptureList = nullptr;
    const QImage& Image() const { return FImage; }
    QString Notes() const;
    const QString& Description() const { return FDescription; }

    // The list filled and the first capture taken (what showing does).
    void LoadCaptures();
    void SelectCapture(int aRow);
    // The rectangle the picture fills in a preview of aPreview.
    static QRect PreviewRect(const QSize& aPicture, const QSize& aPreview);

    QListWidget* lbCaptures;
    QLabel* lblCaptures;
    QLabel* imgPreview;
    QTextEdit* redNotes;
    QPushButton *btnSave, *btnCancel;

protected:
    void showEvent(QShowEvent* aEvent) override;
    void resizeEvent(QResizeEvent* aEvent) override;

private:
    void DrawPreview();

    QImage FImage;
    QString FDescription;
};
