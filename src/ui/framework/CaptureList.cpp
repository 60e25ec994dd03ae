#include "ui/framework/CaptureList.h"

#include <QPixmap>

QImage GrabWindowBitmap(QWidget* aHandle)
{
    if (!aHandle || aHandle->width() <= 0 || aHandle->height() <= 0)
        return {};
    return aHandle->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}
