#include "clients/transfer/ClientClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ClientClipboard {

QString ClientClipboardFormat()
{
    return QStringLiteral("application/x-zarq-client");
}

bool ClipboardHasClientData()
{
    const QClipboard* clipboard = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                                      ? QGuiApplication::clipboard()
                                      : nullptr;
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(ClientClipboardFormat());
}

void CopyStreamFromClipboard(QByteArray& aStream)
{
    if (!ClipboardHasClientData())
        return;
    aStream.append(QGuiApplication::clipboard()->mimeData()->data(ClientClipboardFormat()));
}

} // namespace ClientClipboard
