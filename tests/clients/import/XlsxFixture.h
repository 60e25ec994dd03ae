#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes a ZIP of the given parts (name, content): small workbooks made to
// show one behaviour or one fault each.
void WriteZipParts(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aParts);

// A workbook with the given sheets (name, sheetData XML), shared strings and
// the standard parts around them.
void WriteXlsx(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aSheets,
               const QByteArray& aSharedStrings, bool aDate1904 = false);

// Writes an OLE compound file (512-byte sectors) holding the given streams
// (name, content): those under 4096 bytes in the mini stream, the others in
// sectors of their own, as office programs lay them out.
void WriteCompoundFile(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aStreams);

// The opening records of a 97-2003 workbook stream: BOF, then FILEPASS when
// aPassword, then a sheet record; padded with a blank record to aSize bytes.
QByteArray XlsWorkbookStream(bool aPassword, int aSize);
