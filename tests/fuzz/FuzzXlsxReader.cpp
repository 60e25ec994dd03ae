// Any bytes as a workbook: as they are when they start like a ZIP, else as
// the parts of a workbook (sheet, shared texts, styles, split at a line
// "--part--") packed around the standard parts. Every sheet reads or raises
// EXlsxReadError; crashes, sanitizer reports, a cell past the bounds and a
// sheet holding more cells than they allow are the faults looked for.

#include "platform/report/XlsxReader.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QTemporaryFile>
#include <zip.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

QByteArray Workbook(const QByteArray& aInput)
{
    QList<QByteArray> parts = aInput.split('\n');
    QByteArray sheet, shared, styles;
    QByteArray* into = &sheet;
    int part = 0;
    for (const QByteArray& line : parts) {
        if (line == "--part--") {
            into = ++part == 1 ? &shared : &styles;
            continue;
        }
        *into += line + '\n';
    }
    const QList<QPair<const char*, QByteArray>> files = {
        {"[Content_Types].xml", "<Types/>"},
        {"xl/workbook.xml", "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                            "<sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/></Relationships>"},
        {"xl/worksheets/sheet1.xml", "<worksheet><sheetData>" + sheet + "</sheetData></worksheet>"},
        {"xl/sharedStrings.xml", "<sst>" + shared + "</sst>"},
        {"xl/styles.xml", "<styleSheet>" + styles + "</styleSheet>"},
    };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* zip = source ? zip_open_from_source(source, ZIP_TRUNCATE, &error) : nullptr;
    if (!zip)
        std::abort();
    zip_source_keep(source);
    for (const auto& [name, content] : files) {
        zip_source_t* s = zip_source_buffer(zip, content.constData(), zip_uint64_t(content.size()), 0);
        if (!s || zip_file_add(zip, name, s, ZIP_FL_OVERWRITE) < 0)
            std::abort();
    }
    if (zip_close(zip) < 0)
        std::abort();
    QByteArray bytes;
    if (zip_source_open(source) == 0) {
        char buffer[65536];
        zip_int64_t n = 0;
        while ((n = zip_source_read(source, buffer, sizeof buffer)) > 0)
            bytes.append(buffer, qsizetype(n));
        zip_source_close(source);
    }
    zip_source_free(source);
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize)
{
    const QByteArray input(reinterpret_cast<const char*>(aData), static_cast<qsizetype>(aSize));
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/zarq_fuzz_XXXXXX.xlsx"));
    if (!file.open())
        std::abort();
    file.write(input.startsWith("PK") ? input : Workbook(input));
    file.close();
    TXlsxLimits limits;
    limits.MaxRows = 5000;
    limits.MaxColumns = 64;
    limits.MaxCells = 20000;
    limits.MaxPartSize = 4 << 20;
    try {
        const TXlsxReader reader(file.fileName(), limits);
        for (int i = 0; i < reader.SheetNames().size(); ++i) {
            const TXlsxSheet sheet = reader.ReadSheet(i);
            if (sheet.Rows.size() > limits.MaxRows)
                std::abort();
            qsizetype cells = 0;
            for (const auto& row : sheet.Rows) {
                if (row.size() > limits.MaxColumns)
                    std::abort();
                cells += row.size();
            }
            if (cells > limits.MaxCells)
                std::abort();
        }
    } catch (const EXlsxReadError&) {
    }
    return 0;
}
