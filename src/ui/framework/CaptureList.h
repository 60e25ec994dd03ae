#pragma once

// The captures a calculator window offers for the client's paper trail.

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

struct TCaptureInfo
{
    QPointer<QWidget> Handle;
    QString Description;
};
using TCaptureList = QList<TCaptureInfo>;

// The window as it is on screen now, 32 bits per pixel; a null image for a
// window that is gone or has no size.
QImage GrabWindowBitmap(QWidget* aHandle);
