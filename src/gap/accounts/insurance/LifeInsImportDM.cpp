#include "gap/accounts/insurance/LifeInsImportDM.h"

#include "clients/import/ImportText.h"
#include "engine/income/LifeInsAct.h"
#include "platform/report/XlsReader.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>

namespace {

// An illustration is a few hundred rows; these bounds keep a hostile file small.
TImportLimits LifeInsTextLimits()
{
    TImportLimits limits;
    limits.MaxFileSize = 8LL * 1024 * 1024;
    limits.MaxRows = 5000;
    limits.MaxColumns = 256;
    limits.MaxLineLength = 16 * 1024;
    limits.MaxCellLength = 1024;
    return limits;
}

TXlsxLimits LifeInsXlsxLimits()
{
    TXlsxLimits limits;
    limits.MaxFileSize = 16LL * 1024 * 1024;
    limits.MaxPartSize = 32LL * 1024 * 1024;
    limits.MaxSharedStrings = 100000;
    limits.MaxSharedChars = 4LL * 1024 * 1024;
    limits.MaxRows = 5000;
    limits.MaxColumns = 256;
    limits.MaxCellLength = 1024;
    return limits;
}

QString DecodeText(const QByteArray& aBytes)
{
    if (aBytes.contains('\0'))
        throw Exception(QStringLiteral("The file is not a comma-separated text file."));
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(aBytes);
    // Text saved by older programs is in the Windows character set.
    if (utf8.hasError())
        text = DecodeCharacterSet(aBytes, csANSIWindows);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QList<QStringList> ReadCsvCells(const QString& aFileName)
{
    const TImportLimits limits = LifeInsTextLimits();
    QString text = DecodeText(ReadImportFile(aFileName, limits));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    TDelimitedTextOptions options;
    options.RecordSeparator = QStringLiteral("\n");
    return ReadDelimitedText(text, options, limits);
}

QList<QStringList> ReadWorkbookCells(const QString& aFileName)
{
    bool date1904 = false;
    const TXlsxSheet sheet = ReadWorkbookSheet(aFileName, 0, LifeInsXlsxLimits(), date1904);
    QList<QStringList> cells;
    for (const QList<TXlsxCell>& row : sheet.Rows) {
        QStringList line;
        for (const TXlsxCell& cell : row)
            line << (cell.Type == TXlsxCellType::Empty ? QString() : cell.Text);
        cells << line;
    }
    return cells;
}

QString CellAt(const QStringList& aRow, int aColumn)
{
    return aColumn >= 0 && aColumn < aRow.size() ? aRow[aColumn].trimmed() : QString();
}

// "5,000", "$5,000.00", "-8000" and "(8,000)" read; an empty cell is 0.
double CellNumber(const QString& aText, const QString& aTitle, int aLine)
{
    QString t = aText;
    if (t.isEmpty())
        return 0;
    bool negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    t.remove(QLatin1Char('$'));
    t.remove(QLatin1Char(','));
    t = t.trimmed();
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v) || std::fabs(v) >= 1e12)
        throw Exception(QStringLiteral("Row %1: \"%2\" in the column \"%3\" is not an amount.")
                            .arg(aLine)
                            .arg(aText.left(40), aTitle));
    return negative ? -v : v;
}

int CellWhole(const QString& aText, const QString& aTitle, int aLine, int aMin, int aMax)
{
    const double v = CellNumber(aText, aTitle, aLine);
    if (v != std::floor(v) || v < aMin || v > aMax)
        throw Exception(QStringLiteral("Row %1: \"%2\" in the column \"%3\" is not a whole number from %4 to %5.")
                            .arg(aLine)
                            .arg(aText.left(40), aTitle)
                            .arg(aMin)
                            .arg(aMax));
    return static_cast<int>(v);
}

} // namespace

const QStringList& TdmLifeInsImport::FieldNames()
{
    static const QStringList names = {
        QStringLiteral("Policy Year"),          QStringLiteral("BOY Age"),
        QStringLiteral("Net Outlay"),           QStringLiteral("Guar Surrender Value"),
        QStringLiteral("Guar Death Benefit"),   QStringLiteral("Non-Guar Surrender Value"),
        QStringLiteral("Non-Guar Death Benefit"), QStringLiteral("Non-Guar Accumulation Value")};
    return names;
}

QList<TLifeInsImportRow> TdmLifeInsImport::ReadRows(const QString& aFileName)
{
    const QString ext = QStringLiteral(".") + QFileInfo(aFileName).suffix();
    if (ext.compare(QStringLiteral(".xlsx"), Qt::CaseInsensitive) == 0 ||
        ext.compare(QStringLiteral(".xls"), Qt::CaseInsensitive) == 0)
        return RowsFromCells(ReadWorkbookCells(aFileName));
    if (ext.compare(QStringLiteral(".csv"), Qt::CaseInsensitive) == 0)
        return RowsFromCells(ReadCsvCells(aFileName));
    throw Exception(QStringLiteral("Unable to import file with the extension %1").arg(ext));
}

QList<TLifeInsImportRow> TdmLifeInsImport::RowsFromCells(const QList<QStringList>& aCells)
{
    const QStringList& names = FieldNames();
    QList<int> columns(names.size(), -1);
    if (aCells.size() >= TitleRow) {
        const QStringList& titles = aCells[TitleRow - 1];
        for (int f = 0; f < names.size(); ++f)
            for (int c = 0; c < titles.size() && columns[f] < 0; ++c)
                if (titles[c].trimmed().compare(names[f], Qt::CaseInsensitive) == 0)
                    columns[f] = c;
    }
    // The year, the age and the outlay make a policy year; a missing value column reads as 0.
    QStringList missing;
    for (int f = 0; f < 3; ++f)
        if (columns[f] < 0)
            missing << QStringLiteral("\"%1\"").arg(names[f]);
    if (!missing.isEmpty())
        throw Exception(QStringLiteral("Row %1 of the file holds no column titled %2.")
                            .arg(TitleRow)
                            .arg(missing.join(QStringLiteral(", "))));

    QList<TLifeInsImportRow> rows;
    for (int r = FirstValueRow - 1; r < aCells.size(); ++r) {
        const QStringList& line = aCells[r];
        bool empty = true;
        for (const QString& cell : line)
            empty = empty && cell.trimmed().isEmpty();
        if (empty)
            continue;
        if (rows.size() == MaxPolicyYears)
            throw Exception(QStringLiteral("The file holds more than %1 policy years.").arg(MaxPolicyYears));
        const int lineNo = r + 1;
        auto money = [&](int f) { return Currency(CellNumber(CellAt(line, columns[f]), names[f], lineNo)); };
        TLifeInsImportRow row;
        row.Line = lineNo;
        row.PolicyYear = CellWhole(CellAt(line, columns[0]), names[0], lineNo, 1, MaxPolicyYears);
        row.Age = CellWhole(CellAt(line, columns[1]), names[1], lineNo, 0, 130);
        row.NetOutlay = money(2);
        row.SurrenderValueG = money(3);
        row.DeathBenefitG = money(4);
        row.SurrenderValueNG = money(5);
        row.DeathBenefitNG = money(6);
        row.AccumValueNG = money(7);
        rows << row;
    }
    return rows;
}

void TdmLifeInsImport::ApplyRows(const QList<TLifeInsImportRow>& aRows, TLifeInsAct& aPolicy)
{
    int firstYearWithoutPremium = -1, firstYearWithDist = -1;
    Currency firstPremium(-1), firstDist(-1);
    TPolicyYears years;
    for (const TLifeInsImportRow& row : aRows) {
        TPolicyYear& y = years.Add();
        y.FPolicyYear = row.PolicyYear;
        y.FAge = row.Age;
        const Currency d = row.NetOutlay;
        if (d > Currency()) {
            y.FPremium = d;
            if (firstPremium < Currency())
                firstPremium = d;
        } else {
            if (d < Currency()) {
                y.FDistribution = -d;
                if (firstDist < Currency())
                    firstDist = -d;
                if (firstYearWithDist < 0)
                    firstYearWithDist = row.PolicyYear;
            }
            if (firstYearWithoutPremium < 0)
                firstYearWithoutPremium = row.PolicyYear;
        }
        y.FSurrenderValueG = row.SurrenderValueG;
        y.FDeathBenefitG = row.DeathBenefitG;
        y.FSurrenderValueNG = row.SurrenderValueNG;
        y.FDeathBenefitNG = row.DeathBenefitNG;
        y.FAccumValueNG = row.AccumValueNG;
    }
    aPolicy.PolicyYears().AssignFrom(years);
    aPolicy.Changed();
    // Premiums in every year: every row pays.
    aPolicy.SetPremiumYears(firstYearWithoutPremium < 0 ? static_cast<int>(aRows.size()) : firstYearWithoutPremium - 1);
    aPolicy.SetPolicyYearToDistrib(firstYearWithDist < 1 ? 0 : firstYearWithDist);
    aPolicy.SetAnnualPremium(firstPremium > Currency() ? firstPremium : Currency());
    aPolicy.SetAnnualDistribution(firstDist > Currency() ? firstDist : Currency());
    aPolicy.SetFromImport(true);
    aPolicy.SetActiveScenario(0);
    aPolicy.SetStartEvent(lisOwnersAge);
    aPolicy.SetStartAge(aRows.first().Age);
    aPolicy.SetSurrenderValue(aRows.last().SurrenderValueG);
    aPolicy.SetDeathBenefit(aRows.last().DeathBenefitG);
}

bool TdmLifeInsImport::LoadPolicyFromFile(const QString& aFileName, TLifeInsAct& aPolicy, QString& aErrorMsg)
{
    aErrorMsg.clear();
    if (!QFileInfo(aFileName).isFile()) {
        aErrorMsg = QStringLiteral("The file ") + aFileName + QStringLiteral(" could not be found.");
        return false;
    }
    QList<TLifeInsImportRow> rows;
    try {
        rows = ReadRows(aFileName);
    } catch (const std::exception& e) {
        aErrorMsg = ExceptionMessage(e);
        return false;
    }
    if (rows.isEmpty()) {
        aErrorMsg = QStringLiteral("Unable to find annual values in selected file");
        return false;
    }
    ApplyRows(rows, aPolicy);
    return true;
}
