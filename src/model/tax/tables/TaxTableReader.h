#pragma once

// Readers of the tax-table library: a directory ("TDir"), a block of table
// records ("TTbl") and a data block ("TDta"), over a file, the library built
// into the program, or any bytes. A writer of the same layout authors a library.

#include "foundation/types/DateTime.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class TByteReader;
class TTaxTableItem;
class TTaxDataItem;
struct TNamedID;

// One directory entry: ID 0 locates the data block, any other a table record;
// the location counts from the end of the directory.
struct TDirEntry
{
    int Id = 0;
    quint32 Location = 0;
};

using TTaxTableItemList = std::vector<std::unique_ptr<TTaxTableItem>>;

class TTaxTableStreamReader
{
public:
    TTaxTableStreamReader();
    virtual ~TTaxTableStreamReader();
    TTaxTableStreamReader(const TTaxTableStreamReader&) = delete;
    TTaxTableStreamReader& operator=(const TTaxTableStreamReader&) = delete;

    // The table item of an ID, or nil; 0 only reads directory and data block.
    std::unique_ptr<TTaxTableItem> ReadTaxTable(int aId);
    // Every table item, read in file order.
    TTaxTableItemList ReadTaxTables();
    void ReadTaxTableNames(std::vector<TNamedID>& aNames);
    // The table IDs of the directory, in directory order.
    const std::vector<int>& Directory();
    // The data block; nil when the library has none.
    const TTaxDataItem* TaxData();
    int Encoding() const { return FEncode; }

    // Reads every part of the library once, so that a damaged or forged
    // library is refused as a whole before anything is taken from it.
    // Raises ELibraryFormatError.
    void Validate();

protected:
    // Makes the bytes available and rewinds; raises when they cannot be had.
    virtual void OpenStream();
    void SetBytes(QByteArray aBytes);
    bool HasBytes() const { return FHasBytes; }
    virtual QString What() const { return QStringLiteral("tax-table library"); }

private:
    void ReadDirectory(TByteReader& aReader);
    qint64 GetDataLocation() const;
    std::unique_ptr<TTaxTableItem> ReadTableRecord(TByteReader& aReader);
    void EnsureHeader(TByteReader& aReader);

    std::unique_ptr<TTaxDataItem> FData;
    int FEncode = 0;
    std::vector<TDirEntry> FDirectory;
    std::optional<std::vector<int>> FIntDir;
    qint64 FEndOfDirectory = 0;
    QByteArray FKey;
    QByteArray FStream;
    bool FHasBytes = false;
};

// A library held in memory (a test's, or one built at start-up).
class TTaxTableBytesReader : public TTaxTableStreamReader
{
public:
    explicit TTaxTableBytesReader(QByteArray aBytes);
};

class TTaxTableFileReader : public TTaxTableStreamReader
{
public:
    explicit TTaxTableFileReader(const QString& aFilePath);
    const QString& Filename() const { return FFilename; }
    const QString& Path() const { return FPath; }

protected:
    // Reads the whole file once; raises EFileError when it cannot be read.
    void OpenStream() override;
    QString What() const override;

private:
    QString FFilename;
    QString FPath;
};

// The library built into the program ("TAXTABLE_DATA").
class TTaxTableResReader : public TTaxTableStreamReader
{
public:
    TTaxTableResReader();
    static bool HasResource();

protected:
    void OpenStream() override;
    QString What() const override { return QStringLiteral("built-in tax-table library"); }
};

// Writes a library: the directory (data block entry first, then the tables in
// list order), the table records in the given encoding, the data block.
QByteArray WriteTaxTableLibrary(const std::vector<const TTaxTableItem*>& aTables, const TTaxDataItem& aData,
                                int aEncoding = 1);
