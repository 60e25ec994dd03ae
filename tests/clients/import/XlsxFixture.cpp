#include "../../TestPrinters.h"
#include "XlsxFixture.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <zip.h>

void WriteZipParts(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aParts)
{
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(aFileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    ASSERT_NE(z, nullptr);
    QList<QByteArray> keep; // libzip reads the buffers at close
    for (const auto& [name, data] : aParts) {
        keep.append(data);
        zip_source_t* s = zip_source_buffer(z, keep.last().constData(), keep.last().size(), 0);
        ASSERT_GE(zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE), 0);
    }
    ASSERT_EQ(zip_close(z), 0);
}

void WriteXlsx(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aSheets,
               const QByteArray& aSharedStrings, bool aDate1904)
{
    QByteArray wb = "<?xml version=\"1.0\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";
    wb += aDate1904 ? "<workbookPr date1904=\"1\"/>" : "<workbookPr/>";
    wb += "<sheets>";
    QByteArray rels = "<?xml version=\"1.0\"?><Relationships "
                      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    QList<QPair<QString, QByteArray>> parts;
    for (int i = 0; i < aSheets.size(); ++i) {
        const QByteArray n = QByteArray::number(i + 1);
        wb += "<sheet name=\"" + aSheets[i].first.toUtf8() + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"worksheet\" Target=\"worksheets/sheet" + n + ".xml\"/>";
        parts.append(QPair<QString, QByteArray>("xl/worksheets/sheet" + QString::number(i + 1) + ".xml",
                      QByteArray("<?xml version=\"1.0\"?><worksheet "
                                 "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>") +
                          aSheets[i].second + "</sheetData></worksheet>"));
    }
    wb += "</sheets></workbook>";
    rels += "</Relationships>";
    parts.append({"xl/workbook.xml", wb});
    parts.append({"xl/_rels/workbook.xml.rels", rels});
    // Style 0 general, 1 a built-in date, 2 a custom date and time, 3 a coloured number.
    parts.append(QPair<QString, QByteArray>("xl/styles.xml",
                  "<?xml version=\"1.0\"?><styleSheet><numFmts count=\"2\">"
                  "<numFmt numFmtId=\"164\" formatCode=\"yyyy\\-mm\\-dd hh:mm\"/>"
                  "<numFmt numFmtId=\"165\" formatCode=\"[Red]0.00\"/></numFmts>"
                  "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                  "<xf numFmtId=\"165\"/></cellXfs></styleSheet>"));
    if (!aSharedStrings.isEmpty())
        parts.append(QPair<QString, QByteArray>("xl/sharedStrings.xml", "<?xml version=\"1.0\"?><sst>" + aSharedStrings + "</sst>"));
    WriteZipParts(aFileName, parts);
}

namespace {

void PutU16(QByteArray& a, int at, quint16 v)
{
    a[at] = char(v & 0xFF);
    a[at + 1] = char(v >> 8);
}
void PutU32(QByteArray& a, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a[at + i] = char((v >> (8 * i)) & 0xFF);
}
QByteArray Record(quint16 aType, const QByteArray& aData)
{
    QByteArray r(4, '\0');
    PutU16(r, 0, aType);
    PutU16(r, 2, quint16(aData.size()));
    return r + aData;
}

} // namespace

void WriteCompoundFile(const QString& aFileName, const QList<QPair<QString, QByteArray>>& aStreams)
{
    constexpr quint32 End = 0xFFFFFFFEu, Free = 0xFFFFFFFFu, FatSect = 0xFFFFFFFDu;
    constexpr int Sector = 512, Mini = 64, Cutoff = 4096;
    // Sector 0 the FAT, 1 the directory, 2 the mini FAT; the data after them.
    QList<QByteArray> sectors{QByteArray(Sector, '\xFF'), QByteArray(Sector, '\0'), QByteArray(Sector, '\xFF')};
    QList<quint32> fat{FatSect, End, End};
    const auto chain = [&](const QByteArray& aData) -> quint32 {
        if (aData.isEmpty())
            return End;
        const quint32 first = quint32(sectors.size());
        for (int at = 0; at < aData.size(); at += Sector) {
            QByteArray s = aData.mid(at, Sector);
            s.resize(Sector, '\0');
            sectors << s;
            fat << quint32(sectors.size());
        }
        fat.last() = End;
        return first;
    };
    QByteArray miniStream;
    QList<quint32> miniFat;
    QList<QPair<quint32, quint32>> placed; // start, size
    for (const auto& [name, data] : aStreams) {
        if (data.size() >= Cutoff) {
            placed.append({chain(data), quint32(data.size())});
            continue;
        }
        const quint32 first = quint32(miniStream.size() / Mini);
        QByteArray d = data;
        d.resize(((d.size() + Mini - 1) / Mini) * Mini, '\0');
        miniStream += d;
        for (int i = 0; i < d.size() / Mini; ++i)
            miniFat << first + quint32(i) + 1;
        if (!d.isEmpty())
            miniFat.last() = End;
        placed.append({d.isEmpty() ? End : first, quint32(data.size())});
    }
    const quint32 miniStart = chain(miniStream);
    for (int i = 0; i < miniFat.size(); ++i)
        PutU32(sectors[2], 4 * i, miniFat[i]);
    ASSERT_LE(fat.size(), Sector / 4);
    ASSERT_LE(aStreams.size(), 3);
    for (int i = 0; i < fat.size(); ++i)
        PutU32(sectors[0], 4 * i, fat[i]);
    for (int i = fat.size(); i < Sector / 4; ++i)
        PutU32(sectors[0], 4 * i, Free);
    // Root, then the streams as a chain of right siblings under it.
    const auto entry = [&](int aIndex, const QString& aName, int aType, quint32 aStart, quint32 aSize, quint32 aRight,
                           quint32 aChild) {
        QByteArray& d = sectors[1];
        const int at = aIndex * 128;
        for (int i = 0; i < aName.size(); ++i)
            PutU16(d, at + 2 * i, aName.at(i).unicode());
        PutU16(d, at + 64, quint16(2 * (aName.size() + 1)));
        d[at + 66] = char(aType);
        d[at + 67] = 1;
        PutU32(d, at + 68, Free);
        PutU32(d, at + 72, aRight);
        PutU32(d, at + 76, aChild);
        PutU32(d, at + 116, aStart);
        PutU32(d, at + 120, aSize);
    };
    entry(0, QStringLiteral("Root Entry"), 5, miniStart, quint32(miniStream.size()), Free, aStreams.isEmpty() ? Free : 1);
    for (int i = 0; i < aStreams.size(); ++i)
        entry(i + 1, aStreams[i].first, 2, placed[i].first, placed[i].second, i + 2 < aStreams.size() + 1 ? quint32(i + 2) : Free,
              Free);
    QByteArray header(Sector, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    PutU16(header, 0x18, 0x3E);
    PutU16(header, 0x1A, 3);
    PutU16(header, 0x1C, 0xFFFE);
    PutU16(header, 0x1E, 9);
    PutU16(header, 0x20, 6);
    PutU32(header, 0x2C, 1);
    PutU32(header, 0x30, 1);
    PutU32(header, 0x38, Cutoff);
    PutU32(header, 0x3C, miniFat.isEmpty() ? End : 2);
    PutU32(header, 0x40, miniFat.isEmpty() ? 0 : 1);
    PutU32(header, 0x44, End);
    PutU32(header, 0x4C, 0);
    for (int i = 1; i < 109; ++i)
        PutU32(header, 0x4C + 4 * i, Free);
    QFile f(aFileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(header);
    for (const QByteArray& s : sectors)
        f.write(s);
}

QByteArray XlsWorkbookStream(bool aPassword, int aSize)
{
    QByteArray bof(16, '\0');
    PutU16(bof, 0, 0x0600); // BIFF8
    PutU16(bof, 2, 0x0005); // the workbook globals
    QByteArray s = Record(0x0809, bof);
    if (aPassword)
        s += Record(0x002F, QByteArray(54, '\x11')); // RC4 CryptoAPI header, contents immaterial here
    s += Record(0x0085, QByteArray(8, '\0'));
    while (s.size() + 4 < aSize)
        s += Record(0x0201, QByteArray(std::min<int>(aSize - s.size() - 4, 1000), '\0'));
    return s;
}
