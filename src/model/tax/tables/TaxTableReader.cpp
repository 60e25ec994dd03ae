#include "model/tax/tables/TaxTableReader.h"

#include "model/tax/tables/BuiltInTaxLibrary.h"
#include "model/tax/tables/LibraryStream.h"
#include "model/tax/tables/TaxTableItems.h"
#include "model/tax/tables/TaxTables.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <set>

namespace {

constexpr qint64 MaxLibraryFile = 256LL * 1024 * 1024;
constexpr int DirEntryBytes = 8;

} // namespace

TTaxTableStreamReader::TTaxTableStreamReader() = default;
TTaxTableStreamReader::~TTaxTableStreamReader() = default;

void TTaxTableStreamReader::OpenStream() {}

void TTaxTableStreamReader::SetBytes(QByteArray aBytes)
{
    FStream = std::move(aBytes);
    FHasBytes = true;
}

void TTaxTableStreamReader::ReadDirectory(TByteReader& aReader)
{
    FIntDir.reset();
    FDirectory.clear();
    const int count = aReader.ReadCount(DirEntryBytes);
    for (int i = 0; i < count; ++i) {
        TDirEntry entry;
        entry.Id = aReader.ReadInt32();
        entry.Location = aReader.ReadUInt32();
        FDirectory.push_back(entry);
    }
    FEndOfDirectory = aReader.Position();
}

qint64 TTaxTableStreamReader::GetDataLocation() const
{
    for (const TDirEntry& e : FDirectory)
        if (e.Id == 0)
            return static_cast<qint64>(e.Location) + FEndOfDirectory;
    return 0;
}

void TTaxTableStreamReader::EnsureHeader(TByteReader& aReader)
{
    if (FDirectory.empty() && aReader.Remaining() >= 4) {
        if (aReader.ReadBytes(4) == "TDir")
            ReadDirectory(aReader);
    }
    if (!FData && !FDirectory.empty()) {
        const qint64 at = GetDataLocation();
        if (at > 0) {
            aReader.Seek(at);
            if (aReader.ReadBytes(4) == "TDta") {
                auto data = std::make_unique<TTaxDataItem>();
                data->LoadFromStream(aReader);
                FData = std::move(data);
            }
        }
    }
}

std::unique_ptr<TTaxTableItem> TTaxTableStreamReader::ReadTaxTable(int aId)
{
    OpenStream();
    TByteReader reader(FStream, What());
    EnsureHeader(reader);
    if (aId < 1)
        return nullptr;
    for (const TDirEntry& e : FDirectory)
        if (e.Id == aId) {
            reader.Seek(FEndOfDirectory + static_cast<qint64>(e.Location));
            return ReadTableRecord(reader);
        }
    return nullptr;
}

std::unique_ptr<TTaxTableItem> TTaxTableStreamReader::ReadTableRecord(TByteReader& aReader)
{
    FEncode = ReadRecordEncoding(aReader);
    const qint64 length = aReader.ReadInt64();
    const qint64 after = aReader.Position();
    const QByteArray payload = aReader.ReadBytes(length);
    const QByteArray decoded = DecodeRecordStream(payload, FEncode, FKey);
    TByteReader items(decoded, What());
    auto item = std::make_unique<TTaxTableItem>();
    item->LoadFromStream(items);
    aReader.Seek(after + length);
    return item;
}

TTaxTableItemList TTaxTableStreamReader::ReadTaxTables()
{
    OpenStream();
    TByteReader reader(FStream, What());
    TTaxTableItemList result;
    while (reader.Remaining() >= 4) {
        const QByteArray magic = reader.ReadBytes(4);
        if (magic == "TDir") {
            ReadDirectory(reader);
        } else if (magic == "TTbl") {
            const int count = reader.ReadCount(8);
            for (int i = 0; i < count; ++i)
                result.push_back(ReadTableRecord(reader));
        } else if (magic == "TDta") {
            auto data = std::make_unique<TTaxDataItem>();
            data->LoadFromStream(reader);
            FData = std::move(data);
        } else {
            break;
        }
    }
    return result;
}

const std::vector<int>& TTaxTableStreamReader::Directory()
{
    if (FDirectory.empty())
        ReadTaxTable(0);
    if (!FIntDir) {
        std::vector<int> ids;
        for (const TDirEntry& e : FDirectory)
            if (e.Id != 0)
                ids.push_back(e.Id);
        FIntDir = std::move(ids);
    }
    return *FIntDir;
}

void TTaxTableStreamReader::ReadTaxTableNames(std::vector<TNamedID>& aNames)
{
    aNames.clear();
    for (int id : Directory())
        if (id > 0)
            if (auto item = ReadTaxTable(id))
                aNames.push_back({item->FTableName, item->FTableId});
}

const TTaxDataItem* TTaxTableStreamReader::TaxData()
{
    if (!FData)
        ReadTaxTable(0);
    return FData.get();
}

void TTaxTableStreamReader::Validate()
{
    OpenStream();
    TByteReader reader(FStream, What());
    if (reader.Remaining() < 4 || reader.ReadBytes(4) != "TDir")
        reader.Fail(QStringLiteral("it does not start with a tax-table directory"));
    FDirectory.clear();
    FData.reset();
    reader.Seek(0);
    EnsureHeader(reader);
    if (FDirectory.empty())
        reader.Fail(QStringLiteral("its directory is empty"));
    if (!FData)
        reader.Fail(QStringLiteral("it has no data block"));
    std::set<int> seen;
    for (const TDirEntry& e : FDirectory) {
        if (!seen.insert(e.Id).second)
            reader.Fail(QStringLiteral("table %1 is listed twice").arg(e.Id));
        if (e.Id == 0)
            continue;
        reader.Seek(FEndOfDirectory + static_cast<qint64>(e.Location));
        const auto item = ReadTableRecord(reader);
        if (item->FTableId != e.Id)
            reader.Fail(QStringLiteral("the record listed as table %1 holds table %2").arg(e.Id).arg(item->FTableId));
    }
    FIntDir.reset();
}

TTaxTableBytesReader::TTaxTableBytesReader(QByteArray aBytes)
{
    SetBytes(std::move(aBytes));
}

TTaxTableFileReader::TTaxTableFileReader(const QString& aFilePath)
{
    const QFileInfo info(aFilePath);
    FPath = info.path() + QDir::separator();
    FFilename = info.fileName();
}

QString TTaxTableFileReader::What() const
{
    return QStringLiteral("tax-table file \"%1\"").arg(QDir::toNativeSeparators(FPath + FFilename));
}

void TTaxTableFileReader::OpenStream()
{
    if (HasBytes())
        return;
    QFile file(FPath + FFilename);
    if (!file.open(QIODevice::ReadOnly))
        throw EFileError(QStringLiteral("Unable to open the tax-table file \"%1\": %2")
                             .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    if (file.size() > MaxLibraryFile)
        throw ELibraryFormatError(QStringLiteral("The tax-table file \"%1\" is too large to be a tax-table library.")
                                      .arg(QDir::toNativeSeparators(file.fileName())));
    SetBytes(file.readAll());
}

TTaxTableResReader::TTaxTableResReader() = default;

bool TTaxTableResReader::HasResource()
{
    return BuiltInTaxLibraryAvailable();
}

void TTaxTableResReader::OpenStream()
{
    if (!HasBytes())
        SetBytes(BuiltInTaxLibrary());
}

QByteArray WriteTaxTableLibrary(const std::vector<const TTaxTableItem*>& aTables, const TTaxDataItem& aData,
                                int aEncoding)
{
    TByteWriter w;
    w.WriteBytes("TDir");
    const int entries = static_cast<int>(aTables.size()) + 1;
    w.WriteInt32(entries);
    const qint64 firstEntry = w.Position();
    for (int i = 0; i < entries; ++i) {
        w.WriteInt32(i == 0 ? 0 : aTables[static_cast<std::size_t>(i - 1)]->FTableId);
        w.WriteUInt32(0);
    }
    const qint64 endOfDirectory = w.Position();
    w.WriteBytes("TTbl");
    w.WriteInt32(static_cast<qint32>(aTables.size()));
    for (std::size_t i = 0; i < aTables.size(); ++i) {
        w.PatchUInt32(firstEntry + static_cast<qint64>(i + 1) * DirEntryBytes + 4,
                      static_cast<quint32>(w.Position() - endOfDirectory));
        TByteWriter item;
        aTables[i]->SaveToStream(item);
        WriteRecord(w, item.Bytes(), aEncoding);
    }
    w.PatchUInt32(firstEntry + 4, static_cast<quint32>(w.Position() - endOfDirectory));
    w.WriteBytes("TDta");
    aData.SaveToStream(w);
    return w.Bytes();
}
