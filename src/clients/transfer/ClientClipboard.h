#pragma once

#include <QByteArray>
#include <QString>

// Client records pasted from another session travel on the clipboard under
// one MIME type of our own; the clipboard is only read.
namespace ClientClipboard {
// The MIME type standing for the "ZARQ Client" clipboard format.
QString ClientClipboardFormat();
bool ClipboardHasClientData();
// Appends the clipboard's client data to aStream; leaves it unchanged when
// the clipboard holds none. Needs the GUI application.
void CopyStreamFromClipboard(QByteArray& aStream);
} // namespace ClientClipboard
