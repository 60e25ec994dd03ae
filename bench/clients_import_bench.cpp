// A census of 5,000 rows: loaded into the import record, and written into a
// client database in one run.
#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportLoader.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
#include "clients/import/WorkbookEncryption.h"
#include "clients/import/dmImportZARQData.h"
#include "database/access/DBAccess.h"
#include "foundation/settings/SettingsRegistration.h"
#include "model/tax/tables/TaxLibrary.h"
#include "platform/firebird/FBEnvironment.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const char* const KFields[] = {"LastName", "FirstName", "SSN", "DOB", "Income", "Pay Per Year", "Zip", "Gender"};

void MakeCensus(TSMImportSettings& s, const QString& aFile)
{
    s.FileType = teText;
    s.FileName = aFile;
    QFile f(s.FileName);
    if (f.open(QIODevice::WriteOnly)) {
        f.write("Last,First,SSN,DOB,Income,Pay Per Year,Zip,Gender\r\n");
        for (int i = 0; i < 5000; ++i)
            f.write(QStringLiteral("\"Smith%1, Jr.\",John,123-45-%2,01/15/1962,\"$52,000.00\",26,12345,M\r\n")
                        .arg(i)
                        .arg(i % 10000, 4, 10, QLatin1Char('0'))
                        .toLatin1());
    }
    s.TextFileSettings().FieldDelimiter = QLatin1Char(',');
    s.TextFileSettings().TextQualifierType = smtqDoubleQuote;
    s.DataConfig().FirstDataRow = 2;
    s.DataConfig().FieldNameRow = 1;
    s.DataConfig().ThousandsSeparator = QLatin1Char(',');
    s.DataConfig().DecimalSeparator = QLatin1Char('.');
    s.DataConfig().CurrencySymbol = QStringLiteral("$");
    s.DataConfig().DateDelimiter = QLatin1Char('/');
    s.DataConversion().IncomeConvertMethod = icmPayPerYear;
    for (int i = 0; i < 8; ++i)
        s.FieldConfigs().Add(QStringLiteral("Field %1").arg(i + 1), QString::fromLatin1(KFields[i]));
}

} // namespace

static void BM_LoadCensus5000(benchmark::State& state)
{
    RegisterSettingsClasses();
    QTemporaryDir dir;
    TSMImportSettings s;
    MakeCensus(s, dir.filePath("census.csv"));
    TImportRecord record(false);
    TImportFieldAvailability available(s, record, {});
    TImportLoader loader(s, record, available, 26);
    for (auto _ : state) {
        QString error;
        if (!loader.LoadImportData(error))
            state.SkipWithError(error.toStdString().c_str());
        benchmark::DoNotOptimize(record.RowCount());
    }
}
BENCHMARK(BM_LoadCensus5000)->Unit(benchmark::kMillisecond);

// Each run adds the 5,000 clients again, with person and paycheck rows.
static void BM_WriteCensus5000(benchmark::State& state)
{
    RegisterSettingsClasses();
    RegisterTaxLibrary();
    // The engine keeps the lock folder it started with for the whole process:
    // one folder for every repetition, the database a new one each time.
    static QTemporaryDir engineDir;
    static const bool prepared = [] {
        FBEnvironment::Prepare(QDir(engineDir.path()).filePath("work"));
        return true;
    }();
    (void)prepared;
    QTemporaryDir dir;
    TDBAccess db;
    TFBConnectParams p = ClientDB::DefaultParams();
    p.Database = QDir(dir.path()).filePath("census.fdb");
    db.SetConnectParams(p);
    db.CreateClientDatabase();
    db.Connect();
    TSMImportSettings s;
    MakeCensus(s, dir.filePath("census.csv"));
    TdmImportZARQData dm(db, &s);
    dm.AgentID = 1;
    TImportFieldAvailability available(s, dm.ImportData(), {});
    TImportLoader loader(s, dm.ImportData(), available, 26);
    QString error;
    if (!loader.LoadImportData(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    s.ImportedFields() = available.GetUsedFields(true, true);
    for (auto _ : state) {
        dm.LoadDataSetToDatabase(iatAlwaysAdd, ireUnassigned, false);
        benchmark::DoNotOptimize(dm.ImportLog().Count());
    }
}
BENCHMARK(BM_WriteCensus5000)->Unit(benchmark::kMillisecond)->Iterations(2);

namespace {

void PutU32(QByteArray& a, int at, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        a[at + i] = char((v >> (8 * i)) & 0xFF);
}

// A compound file whose "EncryptionInfo" stream follows aPackageSectors sectors
// of package, as a locked workbook of that size is laid out.
void WriteLockedWorkbook(const QString& aFile, int aPackageSectors)
{
    constexpr int S = 512;
    // Every sector has its entry in the allocation table; the header names up to 109 of its sectors.
    const int fatSectors = (aPackageSectors + 2) / (S / 4 - 1) + 1;
    QByteArray header(S, '\0');
    header.replace(0, 8, QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8));
    header[0x1A] = 3;
    header[0x1C] = char(0xFE);
    header[0x1D] = char(0xFF);
    header[0x1E] = 9;
    header[0x20] = 6;
    PutU32(header, 0x2C, quint32(fatSectors));
    const quint32 dir = quint32(fatSectors), package = dir + 1, info = package + quint32(aPackageSectors);
    PutU32(header, 0x30, dir);
    PutU32(header, 0x38, 4096);
    PutU32(header, 0x3C, 0xFFFFFFFE);
    PutU32(header, 0x44, 0xFFFFFFFE);
    for (int i = 0; i < 109; ++i)
        PutU32(header, 0x4C + 4 * i, i < fatSectors ? quint32(i) : 0xFFFFFFFF);
    QByteArray fat(fatSectors * S, '\xFF');
    for (int i = 0; i < fatSectors; ++i)
        PutU32(fat, 4 * i, 0xFFFFFFFD);
    PutU32(fat, 4 * int(dir), 0xFFFFFFFE);
    for (quint32 s = package; s < info; ++s)
        PutU32(fat, 4 * int(s), s + 1 < info ? s + 1 : 0xFFFFFFFE);
    PutU32(fat, 4 * int(info), 0xFFFFFFFE);
    QByteArray entries(S, '\0');
    const auto entry = [&entries](int aIndex, const QString& aName, int aType, quint32 aStart, quint32 aSize) {
        const int at = aIndex * 128;
        for (int i = 0; i < aName.size(); ++i)
            entries[at + 2 * i] = char(aName.at(i).unicode());
        entries[at + 64] = char(2 * (aName.size() + 1));
        entries[at + 66] = char(aType);
        PutU32(entries, at + 116, aStart);
        PutU32(entries, at + 120, aSize);
    };
    entry(0, QStringLiteral("Root Entry"), 5, 0xFFFFFFFE, 0);
    entry(1, QStringLiteral("EncryptedPackage"), 2, package, quint32(aPackageSectors * S));
    entry(2, QStringLiteral("EncryptionInfo"), 2, info, 4096);
    QFile f(aFile);
    if (!f.open(QIODevice::WriteOnly))
        return;
    f.write(header);
    f.write(fat);
    f.write(entries);
    const QByteArray sector(S, 'x');
    for (int i = 0; i <= aPackageSectors; ++i)
        f.write(sector);
}

} // namespace

// The check each visit of the association page makes before the workbook is
// read: a locked workbook of 6.6 MB, read from the file system each time.
static void BM_CheckLockedWorkbook(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("locked.xlsx");
    WriteLockedWorkbook(file, 13000);
    for (auto _ : state)
        if (!IsEncryptedWorkbook(file))
            state.SkipWithError("the locked workbook was not told");
}
BENCHMARK(BM_CheckLockedWorkbook)->Unit(benchmark::kMicrosecond);
