#include "model/tax/tables/TaxTableManager.h"

#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTableReader.h"
#include "model/tax/tables/TaxTables.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

const QString TTaxTableManager::DefaultFileName = QStringLiteral("TaxTables.dat");

TTaxTableManager::TTaxTableManager() : FFilename(DefaultFileName) {}

TTaxTableManager::~TTaxTableManager() = default;

void TTaxTableManager::SetTaxTableSource(TTaxTableSource aValue)
{
    const std::lock_guard lock(FLock);
    if (aValue == FTaxTableSource)
        return;
    CloseReader();
    FTaxTableSource = aValue;
}

void TTaxTableManager::SetTaxTableFile(const QString& aValue)
{
    const std::lock_guard lock(FLock);
    if (aValue == FFilename)
        return;
    if (FTaxTableSource == ttsFile)
        CloseReader();
    FFilename = aValue.isEmpty() ? DefaultFileName : aValue;
}

QString TTaxTableManager::DataFolder() const
{
    if (!FDataFolder.isEmpty())
        return FDataFolder;
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

void TTaxTableManager::SetDataFolder(const QString& aFolder)
{
    const std::lock_guard lock(FLock);
    if (aFolder == FDataFolder)
        return;
    if (FTaxTableSource == ttsFile)
        CloseReader();
    FDataFolder = aFolder;
}

QString TTaxTableManager::ResolvedFileName() const
{
    if (QFileInfo(FFilename).isAbsolute())
        return QDir::cleanPath(FFilename);
    return QDir::cleanPath(QDir(DataFolder()).absoluteFilePath(FFilename));
}

void TTaxTableManager::CloseReader()
{
    const std::lock_guard lock(FLock);
    FReader.reset();
}

void TTaxTableManager::OpenReader()
{
    CloseReader();
    std::unique_ptr<TTaxTableStreamReader> reader;
    TTaxTableSource used = ttsNone;
    const bool useResource = (FTaxTableSource == ttsAuto || FTaxTableSource == ttsRes) && TTaxTableResReader::HasResource();
    if (useResource) {
        reader = std::make_unique<TTaxTableResReader>();
        used = ttsRes;
    } else if (FTaxTableSource == ttsAuto || FTaxTableSource == ttsFile) {
        const QString path = ResolvedFileName();
        if (QFileInfo(path).isFile()) {
            reader = std::make_unique<TTaxTableFileReader>(path);
            used = ttsFile;
        } else if (FTaxTableSource == ttsFile) {
            // A file asked for by name is never quietly replaced by the built-in tables.
            throw ETaxTableSourceError(
                QStringLiteral("The tax-table file \"%1\" does not exist.").arg(QDir::toNativeSeparators(path)));
        }
    }
    if (!reader)
        throw ETaxTableSourceError(QStringLiteral("Unable to Find Tax Table Resource"));
    try {
        reader->Validate();
    } catch (const Exception& e) {
        throw ETaxTableSourceError(e.Message());
    }
    FReader = std::move(reader);
    FTaxTableSource = used;
}

TTaxTableStreamReader& TTaxTableManager::GetReader()
{
    const std::lock_guard lock(FLock);
    if (!FReader)
        OpenReader();
    return *FReader;
}

void TTaxTableManager::GetTaxTable(TTaxTable& aTS)
{
    const std::lock_guard lock(FLock);
    if (auto item = GetReader().ReadTaxTable(aTS.TaxTableID()))
        TTaxTableItemHelper::AssignTo(*item, aTS);
}

void TTaxTableManager::GetTaxTableNames(bool aOnlyStates, bool aOnlyVisible, std::vector<TNamedID>& aStrs)
{
    const std::lock_guard lock(FLock);
    aStrs.clear();
    TTaxTableStreamReader& reader = GetReader();
    for (int id : reader.Directory()) {
        const auto item = reader.ReadTaxTable(id);
        if (!item || (aOnlyStates && !item->FIsState) || (aOnlyVisible && !item->FVisible))
            continue;
        aStrs.push_back({item->FTableName, item->FTableId});
    }
}

int TTaxTableManager::IDFromStateId(int aStateID)
{
    const std::lock_guard lock(FLock);
    TTaxTableStreamReader& reader = GetReader();
    for (int id : reader.Directory()) {
        const auto item = reader.ReadTaxTable(id);
        if (item && item->FStateId == aStateID)
            return item->FTableId;
    }
    return 0;
}

bool TTaxTableManager::GetStateIDValid(int aStateID)
{
    const std::lock_guard lock(FLock);
    const std::vector<int>& ids = GetReader().Directory();
    return std::find(ids.begin(), ids.end(), aStateID) != ids.end();
}

const TTaxYearItem* TTaxTableManager::FederalYear(const TTaxTableItem& aItem) const
{
    for (auto it = aItem.FYears.rbegin(); it != aItem.FYears.rend(); ++it)
        if (it->FYearId == aItem.FDefaultYearID)
            return &*it;
    return aItem.FYears.empty() ? nullptr : &aItem.FYears.back();
}

double TTaxTableManager::GetFederalDeduction(const QString& aStatusAbbr)
{
    const std::lock_guard lock(FLock);
    const auto item = GetReader().ReadTaxTable(89);
    const TTaxYearItem* year = item ? FederalYear(*item) : nullptr;
    const TTaxStatusItem* status = year ? year->FStatuses.ByAbbr(aStatusAbbr) : nullptr;
    return status ? status->FDeduction.ToDouble() : 0.0;
}

double TTaxTableManager::FederalAllowance()
{
    const std::lock_guard lock(FLock);
    const auto item = GetReader().ReadTaxTable(89);
    const TTaxYearItem* year = item ? FederalYear(*item) : nullptr;
    return year && !year->FStatuses.empty() ? year->FStatuses.front().FAllowance : 0.0;
}

int TTaxTableManager::TaxYear()
{
    const std::lock_guard lock(FLock);
    const TTaxDataItem* data = GetReader().TaxData();
    return data ? data->FTaxYear : 0;
}

TDateTime TTaxTableManager::LastUpdated()
{
    const std::lock_guard lock(FLock);
    const TTaxDataItem* data = GetReader().TaxData();
    return data ? data->FLastUpdated : 0;
}

TTaxTableManager& TaxTableManager()
{
    static TTaxTableManager manager;
    return manager;
}
