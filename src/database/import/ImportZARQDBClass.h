#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <vector>

class TFBTransaction;

// One old key and the key its copy got in the destination.
struct TIDChange
{
    int64_t OldID = 0;
    int64_t NewID = 0;
};

// Key changes of one table, in the order the rows were copied.
class TIDChangeList
{
public:
    void Add(int64_t aOldID, int64_t aNewID);
    int IndexByOldID(int64_t aOldID) const;        // -1 when absent
    int64_t GetNewIDByOldID(int64_t aOldID) const; // -1 when absent
    bool Contains(int64_t aOldID) const { return FIndex.contains(aOldID); }
    int Count() const { return int(FItems.size()); }
    const TIDChange& operator[](int aIndex) const { return FItems.at(size_t(aIndex)); }
    const std::vector<TIDChange>& Items() const { return FItems; }
    void Clear();

private:
    std::vector<TIDChange> FItems;
    QHash<int64_t, int> FIndex;
};

// A client of the source as the import window lists it.
struct TImportClient
{
    bool Selected = true;
    int ClientID = 0;
    QString FirstName;
    QString LastName;
};

class TImportClientList
{
public:
    void Add(bool aSelected, int aClientID, const QString& aLastName, const QString& aFirstName);
    int Count() const { return int(FItems.size()); }
    TImportClient& operator[](int aIndex) { return FItems.at(size_t(aIndex)); }
    const TImportClient& operator[](int aIndex) const { return FItems.at(size_t(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TImportClient> FItems;
};

// A single-column foreign key as the catalogue holds it.
struct TCatalogueFK
{
    QString Table;
    QString Field;
    QString MasterTable;
    QString MasterField;
    bool Cascade = false;  // ON DELETE CASCADE
};

// What one database's catalogue says about its user tables: writable columns
// in position order, single-column primary keys, foreign keys and generators.
// Only plain identifiers are kept (upper-cased), so every name it answers may
// be spliced into SQL.
class TImportCatalogue
{
public:
    void Load(TFBTransaction& aTx);

    bool HasTable(const QString& aTable) const { return FFields.contains(aTable.trimmed().toUpper()); }
    QStringList Tables() const { return FFields.keys(); }
    // Empty for an unknown table.
    QStringList Fields(const QString& aTable) const { return FFields.value(aTable.trimmed().toUpper()); }
    bool HasField(const QString& aTable, const QString& aField) const;
    // The key column when the primary key has exactly one column, else empty.
    QString PrimaryKey(const QString& aTable) const { return FPrimaryKeys.value(aTable.trimmed().toUpper()); }
    const std::vector<TCatalogueFK>& ForeignKeys() const { return FForeignKeys; }
    bool HasGenerator(const QString& aName) const { return FGenerators.contains(aName.trimmed().toUpper()); }
    // Whether a foreign key of aTable.aField to aMaster cascades deletes.
    bool CascadeFK(const QString& aTable, const QString& aField, const QString& aMaster) const;

    // For tests that describe a catalogue by hand.
    void AddTable(const QString& aTable, const QStringList& aFields, const QString& aPrimaryKey = {});
    void AddForeignKey(const TCatalogueFK& aFK);

private:
    QHash<QString, QStringList> FFields;
    QHash<QString, QString> FPrimaryKeys;
    std::vector<TCatalogueFK> FForeignKeys;
    QStringList FGenerators;
};

// One client-owned table: the rows of TableName that belong to one row of
// MasterTableName through MasterFieldName.
struct TTableInfo
{
    QString TableName;
    QString PK;               // single key column, empty without one
    QString MasterTableName;  // empty for the root
    QString MasterFieldName;
    int Depth = 0;
    std::vector<TTableInfo*> Details;  // in name order
};

// The tables a client owns, derived from the foreign keys of the source and
// the destination: every table with a cascading foreign key to an owned table
// is owned itself. A table that is also owned by a table outside the tree
// (a membership list such as ClientGroupList) is a link table instead.
// Only tables and columns both databases have take part.
class TImportTableTree
{
public:
    void Build(const TImportCatalogue& aSource, const TImportCatalogue& aDest, const QString& aRoot);

    const TTableInfo* Root() const { return FRoot; }
    const TTableInfo* Find(const QString& aTable) const;
    bool Contains(const QString& aTable) const { return Find(aTable) != nullptr; }
    // Every owned table, masters before their details (depth first).
    std::vector<const TTableInfo*> Ordered() const;
    const QStringList& LinkTables() const { return FLinkTables; }
    // Foreign keys of both catalogues whose tables and columns both databases
    // have, one per table, column and master.
    const std::vector<TCatalogueFK>& Links() const { return FLinks; }
    // The links from aTable.
    std::vector<TCatalogueFK> LinksOf(const QString& aTable) const;

private:
    std::vector<std::unique_ptr<TTableInfo>> FTables;
    TTableInfo* FRoot = nullptr;
    QStringList FLinkTables;
    std::vector<TCatalogueFK> FLinks;
};

// The text cut to 30 characters (n <= 0), or cut so that n in decimal fits
// after it within 30 characters.
QString NumberedName(const QString& aText, int aNumber);
