// A census of 5,000 rows: loaded into the import record, and written into a
// client database in one run.
#include "clients/import/ImportFieldAvailability.h"
#include "clients/import/ImportLoader.h"
#include "clients/import/ImportRecord.h"
#include "clients/import/SMImportClass.h"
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
