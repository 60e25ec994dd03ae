#pragma once

// The named configurations of the batch runs (report layouts), rows of table
// ConfigInfo: a name, a kind and the layout's INI text.

#include "foundation/types/Exceptions.h"

#include <QString>
#include <vector>

class TDBAccess;
class TMemIniFile;

// A named configuration that is not in the store ("Unable to load ZARQ Config #7").
ZARQ_DECLARE_EXCEPTION(EZARQConfigError, Exception)

// The kinds of stored configuration; the value is ConfigInfo's CONFIG_TYPE_ID.
enum TZARQConfigItemType : int { tcitContribAnalysis = 1, tcitBatchGap = 2 };

struct TZARQConfigItem
{
    int ConfigID = 0;
    QString Name;
};

// The stored configurations of one kind, by id and name.
class TZARQConfigItems
{
public:
    explicit TZARQConfigItems(TZARQConfigItemType aKind) : FKind(aKind) {}
    TZARQConfigItemType Kind() const { return FKind; }
    void Add(int aID, const QString& aName) { FItems.push_back({aID, aName}); }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TZARQConfigItem& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    // An id no item has, counting down from the kind's base, for a layout the store has not numbered yet.
    int GetNewID() const;

private:
    TZARQConfigItemType FKind;
    std::vector<TZARQConfigItem> FItems;
};

class TdmZARQConfigs
{
public:
    explicit TdmZARQConfigs(TDBAccess& aDB) : FDB(aDB) {}

    // The rows of the list's kind, in id order.
    void LoadConfigList(TZARQConfigItems& aItems);
    // The INI text of row aID into aIni; raises EZARQConfigError when the row is missing.
    void LoadConfig(int aID, TMemIniFile& aIni);
    // Updates row aID, or inserts a new row when there is none; answers the row's id.
    int SaveConfig(TZARQConfigItemType aKind, int aID, const QString& aName, const TMemIniFile& aIni);
    void DeleteConfig(int aID);

    // The layouts' INI texts keep their values under this section.
    static QString LayoutSection() { return QStringLiteral("Main"); }

private:
    TDBAccess& FDB;
};
