#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The Windows-1252 code page, in which older files and the 8-bit key
// material of the online services are written.
QString DecodeCp1252(QByteArrayView aBytes);
// False when a character has no byte in the code page.
bool EncodeCp1252(const QString& aText, QByteArray& aOut);
// The bytes with "?" for a character the code page lacks, as the 8-bit
// conversion of the desktop gives them.
QByteArray ToCp1252(const QString& aText);
