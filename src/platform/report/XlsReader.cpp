#include "platform/report/XlsReader.h"

#include <QDate>
#include <QFileInfo>
#include <QTime>

#include <freexl.h>

namespace {

[[noreturn]] void XlsFail(const QString& aFile, const QString& aWhy)
{
    throw EXlsxReadError(QStringLiteral("The spreadsheet \"%1\" cannot be read: %2.")
                             .arg(QFileInfo(aFile).fileName(), aWhy));
}

// Days from the workbook's epoch, as the newer format stores them; in the
// 1900 system serial 60 is a day that never was, so days from 1 March 1900
// on count one more.
double XlsDateSerial(const QDate& aDate, const QTime& aTime, bool aDate1904)
{
    double days = 0;
    if (aDate.isValid()) {
        if (aDate1904)
            days = double(QDate(1904, 1, 1).daysTo(aDate));
        else {
            days = double(QDate(1899, 12, 31).daysTo(aDate));
            if (aDate >= QDate(1900, 3, 1))
                days += 1;
        }
    }
    if (aTime.isValid())
        days += aTime.msecsSinceStartOfDay() / 86400000.0;
    return days;
}

QString XlsNumberText(double aValue)
{
    return QString::number(aValue, 'g', 15);
}

} // namespace

TXlsReader::TXlsReader(const QString& aFileName, const TXlsxLimits& aLimits) : FFileName(aFileName), FLimits(aLimits)
{
    const QFileInfo info(aFileName);
    if (!info.exists() || !info.isFile())
        XlsFail(aFileName, QStringLiteral("the file does not exist"));
    if (info.size() > aLimits.MaxFileSize)
        XlsFail(aFileName, QStringLiteral("it is larger than the %1 MB an import reads").arg(aLimits.MaxFileSize >> 20));
    const QByteArray path = QFile::encodeName(aFileName);
    const int opened = freexl_open(path.constData(), &FHandle);
    if (opened != FREEXL_OK) {
        freexl_close(FHandle);
        FHandle = nullptr;
        XlsFail(aFileName, QStringLiteral("it is not an Excel 97-2003 workbook (.xls), or it is damaged"));
    }
    unsigned int value = 0;
    if (freexl_get_info(FHandle, FREEXL_BIFF_PASSWORD, &value) == FREEXL_OK && value == FREEXL_BIFF_OBFUSCATED) {
        freexl_close(FHandle);
        FHandle = nullptr;
        XlsFail(aFileName, QStringLiteral("it is protected with a password"));
    }
    if (freexl_get_info(FHandle, FREEXL_BIFF_DATEMODE, &value) == FREEXL_OK)
        FDate1904 = value == FREEXL_BIFF_DATEMODE_1904;
    unsigned int sheets = 0;
    if (freexl_get_info(FHandle, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
        sheets = 0;
    for (unsigned int i = 0; i < sheets && i < 0xFFFF; ++i) {
        const char* name = nullptr;
        if (freexl_get_worksheet_name(FHandle, static_cast<unsigned short>(i), &name) != FREEXL_OK || !name)
            FSheetNames << QString();
        else
            FSheetNames << QString::fromUtf8(name);
    }
}

TXlsReader::~TXlsReader()
{
    if (FHandle)
        freexl_close(FHandle);
}

TXlsxSheet TXlsReader::ReadSheet(int aIndex) const
{
    if (aIndex < 0 || aIndex >= FSheetNames.size())
        XlsFail(FFileName, QStringLiteral("it has no sheet %1").arg(aIndex + 1));
    if (freexl_select_active_worksheet(FHandle, static_cast<unsigned short>(aIndex)) != FREEXL_OK)
        XlsFail(FFileName, QStringLiteral("sheet %1 does not open").arg(aIndex + 1));
    unsigned int lastRow = 0;
    unsigned short lastColumn = 0;
    if (freexl_worksheet_dimensions(FHandle, &lastRow, &lastColumn) != FREEXL_OK)
        XlsFail(FFileName, QStringLiteral("sheet %1 has no size").arg(aIndex + 1));
    // The sheet's size counts rows and columns, not the last index.
    const int64_t rows = lastRow, columns = lastColumn;
    if (rows > FLimits.MaxRows)
        XlsFail(FFileName, QStringLiteral("sheet %1 has more than %2 rows").arg(aIndex + 1).arg(FLimits.MaxRows));
    if (columns > FLimits.MaxColumns)
        XlsFail(FFileName, QStringLiteral("sheet %1 has more than %2 columns").arg(aIndex + 1).arg(FLimits.MaxColumns));

    TXlsxSheet sheet;
    sheet.Name = FSheetNames[aIndex];
    int64_t cells = 0;
    for (int64_t r = 0; r < rows; ++r) {
        QList<TXlsxCell> line;
        for (int64_t c = 0; c < columns; ++c) {
            FreeXL_CellValue v{};
            TXlsxCell cell;
            if (freexl_get_cell_value(FHandle, static_cast<unsigned int>(r), static_cast<unsigned short>(c), &v) !=
                FREEXL_OK)
                XlsFail(FFileName, QStringLiteral("a cell of sheet %1 is damaged").arg(aIndex + 1));
            switch (v.type) {
            case FREEXL_CELL_INT:
                cell.Type = TXlsxCellType::Number;
                cell.Number = v.value.int_value;
                cell.Text = QString::number(v.value.int_value);
                break;
            case FREEXL_CELL_DOUBLE:
                cell.Type = TXlsxCellType::Number;
                cell.Number = v.value.double_value;
                cell.Text = XlsNumberText(cell.Number);
                break;
            case FREEXL_CELL_TEXT:
            case FREEXL_CELL_SST_TEXT:
                cell.Type = TXlsxCellType::Text;
                cell.Text = QString::fromUtf8(v.value.text_value ? v.value.text_value : "");
                if (cell.Text.size() > FLimits.MaxCellLength)
                    XlsFail(FFileName, QStringLiteral("a cell of sheet %1 is longer than %2 characters")
                                        .arg(aIndex + 1)
                                        .arg(FLimits.MaxCellLength));
                break;
            case FREEXL_CELL_DATE:
            case FREEXL_CELL_DATETIME:
            case FREEXL_CELL_TIME: {
                // The library gives "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS".
                const QString text = QString::fromLatin1(v.value.text_value ? v.value.text_value : "");
                const QDate date = v.type == FREEXL_CELL_TIME ? QDate() : QDate::fromString(text.left(10), Qt::ISODate);
                const QTime time = v.type == FREEXL_CELL_DATE ? QTime()
                                   : QTime::fromString(text.right(8), QStringLiteral("HH:mm:ss"));
                if ((v.type != FREEXL_CELL_TIME && !date.isValid()) || (v.type != FREEXL_CELL_DATE && !time.isValid()))
                    XlsFail(FFileName, QStringLiteral("a date of sheet %1 is none: \"%2\"").arg(aIndex + 1).arg(text));
                cell.Type = TXlsxCellType::Number;
                cell.IsDate = true;
                cell.Number = XlsDateSerial(date, time, FDate1904);
                cell.Text = XlsNumberText(cell.Number);
                break;
            }
            default:
                break;
            }
            line << cell;
        }
        while (!line.isEmpty() && line.last().Type == TXlsxCellType::Empty)
            line.removeLast();
        cells += line.size();
        if (cells > FLimits.MaxCells)
            XlsFail(FFileName, QStringLiteral("sheet %1 has more than %2 cells").arg(aIndex + 1).arg(FLimits.MaxCells));
        sheet.Rows << line;
    }
    while (!sheet.Rows.isEmpty() && sheet.Rows.last().isEmpty())
        sheet.Rows.removeLast();
    return sheet;
}

namespace {

template <class TReader>
TXlsxSheet ReadSheetOf(const TReader& aReader, int aIndex, bool& aDate1904, QStringList* aSheetNames)
{
    aDate1904 = aReader.Date1904();
    if (aSheetNames)
        *aSheetNames = aReader.SheetNames();
    return aReader.ReadSheet(aIndex);
}

} // namespace

TXlsxSheet ReadWorkbookSheet(const QString& aFileName, int aIndex, const TXlsxLimits& aLimits, bool& aDate1904,
                             QStringList* aSheetNames)
{
    if (QFileInfo(aFileName).suffix().compare(QLatin1String("xls"), Qt::CaseInsensitive) == 0)
        return ReadSheetOf(TXlsReader(aFileName, aLimits), aIndex, aDate1904, aSheetNames);
    return ReadSheetOf(TXlsxReader(aFileName, aLimits), aIndex, aDate1904, aSheetNames);
}
