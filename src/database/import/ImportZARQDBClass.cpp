#include "database/import/ImportZARQDBClass.h"

#include "platform/firebird/FBSqlText.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QSet>
#include <algorithm>
#include <functional>

// ---------------------------------------------------------------- key changes

void TIDChangeList::Add(int64_t aOldID, int64_t aNewID)
{
    if (!FIndex.contains(aOldID))
        FIndex.insert(aOldID, int(FItems.size()));
    FItems.push_back({aOldID, aNewID});
}

int TIDChangeList::IndexByOldID(int64_t aOldID) const
{
    return FIndex.value(aOldID, -1);
}

int64_t TIDChangeList::GetNewIDByOldID(int64_t aOldID) const
{
    const int i = IndexByOldID(aOldID);
    return i < 0 ? -1 : FItems[size_t(i)].NewID;
}

void TIDChangeList::Clear()
{
    FItems.clear();
    FIndex.clear();
}

void TImportClientList::Add(bool aSelected, int aClientID, const QString& aLastName, const QString& aFirstName)
{
    FItems.push_back({aSelected, aClientID, aFirstName, aLastName});
}

// ---------------------------------------------------------------- catalogue

namespace {

QString Name(const TFBValue& aValue)
{
    return aValue.AsString().trimmed().toUpper();
}

} // namespace

void TImportCatalogue::Load(TFBTransaction& aTx)
{
    FFields.clear();
    FPrimaryKeys.clear();
    FForeignKeys.clear();
    FGenerators.clear();

    // Tables, not views; computed columns cannot be written and are left out.
    TFBStatement cols(aTx, "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, "
                           "case when F.RDB$COMPUTED_BLR is null then 0 else 1 end "
                           "from RDB$RELATION_FIELDS RF "
                           "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                           "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
                           "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
                           "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION");
    for (cols.Open(); !cols.Eof(); cols.Next()) {
        const QString table = Name(cols.Field(0));
        const QString field = Name(cols.Field(1));
        if (!FBSqlText::IsIdentifier(table))
            continue;
        QStringList& list = FFields[table];
        if (cols.Field(2).AsInteger() == 0 && FBSqlText::IsIdentifier(field))
            list << field;
    }
    cols.Close();

    TFBStatement pks(aTx, "select RC.RDB$RELATION_NAME, S.RDB$FIELD_NAME "
                          "from RDB$RELATION_CONSTRAINTS RC "
                          "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                          "where RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'");
    QHash<QString, QStringList> keys;
    for (pks.Open(); !pks.Eof(); pks.Next())
        keys[Name(pks.Field(0))] << Name(pks.Field(1));
    pks.Close();
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        if (it.value().size() == 1 && HasField(it.key(), it.value().front()))
            FPrimaryKeys.insert(it.key(), it.value().front());

    TFBStatement fks(aTx, "select RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, S.RDB$FIELD_NAME, "
                          "PK.RDB$RELATION_NAME, PS.RDB$FIELD_NAME, REF.RDB$DELETE_RULE "
                          "from RDB$RELATION_CONSTRAINTS RC "
                          "join RDB$REF_CONSTRAINTS REF on REF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
                          "join RDB$RELATION_CONSTRAINTS PK on PK.RDB$CONSTRAINT_NAME = REF.RDB$CONST_NAME_UQ "
                          "join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                          "join RDB$INDEX_SEGMENTS PS on PS.RDB$INDEX_NAME = PK.RDB$INDEX_NAME "
                          "and PS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
                          "where RC.RDB$CONSTRAINT_TYPE = 'FOREIGN KEY'");
    QHash<QString, std::vector<TCatalogueFK>> byConstraint;
    for (fks.Open(); !fks.Eof(); fks.Next()) {
        TCatalogueFK fk{Name(fks.Field(1)), Name(fks.Field(2)), Name(fks.Field(3)), Name(fks.Field(4)),
                        Name(fks.Field(5)) == QLatin1String("CASCADE")};
        byConstraint[Name(fks.Field(0))].push_back(fk);
    }
    fks.Close();
    // Keys over several columns tie no single row to a master; they are left out.
    QStringList names = byConstraint.keys();
    names.sort();
    for (const QString& n : names) {
        const auto& parts = byConstraint[n];
        if (parts.size() == 1 && HasField(parts.front().Table, parts.front().Field) &&
            HasField(parts.front().MasterTable, parts.front().MasterField))
            FForeignKeys.push_back(parts.front());
    }

    TFBStatement gens(aTx, "select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0");
    for (gens.Open(); !gens.Eof(); gens.Next()) {
        const QString g = Name(gens.Field(0));
        if (FBSqlText::IsIdentifier(g))
            FGenerators << g;
    }
    gens.Close();
}

bool TImportCatalogue::HasField(const QString& aTable, const QString& aField) const
{
    const auto it = FFields.constFind(aTable.trimmed().toUpper());
    return it != FFields.cend() && it->contains(aField.trimmed().toUpper());
}

bool TImportCatalogue::CascadeFK(const QString& aTable, const QString& aField, const QString& aMaster) const
{
    const QString t = aTable.toUpper(), f = aField.toUpper(), m = aMaster.toUpper();
    return std::any_of(FForeignKeys.begin(), FForeignKeys.end(), [&](const TCatalogueFK& k) {
        return k.Cascade && k.Table == t && k.Field == f && k.MasterTable == m;
    });
}

void TImportCatalogue::AddTable(const QString& aTable, const QStringList& aFields, const QString& aPrimaryKey)
{
    QStringList upper;
    for (const QString& f : aFields)
        upper << f.toUpper();
    FFields.insert(aTable.toUpper(), upper);
    if (!aPrimaryKey.isEmpty())
        FPrimaryKeys.insert(aTable.toUpper(), aPrimaryKey.toUpper());
}

void TImportCatalogue::AddForeignKey(const TCatalogueFK& aFK)
{
    FForeignKeys.push_back({aFK.Table.toUpper(), aFK.Field.toUpper(), aFK.MasterTable.toUpper(),
                            aFK.MasterField.toUpper(), aFK.Cascade});
}

// ---------------------------------------------------------------- table tree

void TImportTableTree::Build(const TImportCatalogue& aSource, const TImportCatalogue& aDest, const QString& aRoot)
{
    FTables.clear();
    FRoot = nullptr;
    FLinkTables.clear();
    FLinks.clear();

    auto usable = [&](const TCatalogueFK& k) {
        return aSource.HasField(k.Table, k.Field) && aDest.HasField(k.Table, k.Field) &&
               aSource.HasTable(k.MasterTable) && aDest.HasTable(k.MasterTable) &&
               aDest.PrimaryKey(k.MasterTable) == k.MasterField;
    };
    // An older source may lack keys the destination declares and the other
    // way round; either one names the owner.
    for (const TImportCatalogue* cat : {&aSource, &aDest})
        for (const TCatalogueFK& k : cat->ForeignKeys()) {
            if (!usable(k))
                continue;
            auto same = std::find_if(FLinks.begin(), FLinks.end(), [&](const TCatalogueFK& l) {
                return l.Table == k.Table && l.Field == k.Field && l.MasterTable == k.MasterTable;
            });
            if (same == FLinks.end())
                FLinks.push_back(k);
            else
                same->Cascade = same->Cascade || k.Cascade;
        }

    const QString root = aRoot.trimmed().toUpper();
    if (!aSource.HasTable(root) || !aDest.HasTable(root))
        return;

    // Owned tables: a fixed point over the cascading keys, then the link tables
    // (owned from outside as well) taken out again until nothing changes.
    QSet<QString> owned{root};
    QSet<QString> links;
    for (int round = 0; round < 1000; ++round) {
        bool changed = false;
        for (const TCatalogueFK& k : FLinks)
            if (k.Cascade && k.Table != k.MasterTable && owned.contains(k.MasterTable) && !owned.contains(k.Table) &&
                !links.contains(k.Table)) {
                owned.insert(k.Table);
                changed = true;
            }
        for (const TCatalogueFK& k : FLinks)
            if (k.Cascade && k.Table != root && k.Table != k.MasterTable && owned.contains(k.Table) &&
                !owned.contains(k.MasterTable)) {
                owned.remove(k.Table);
                links.insert(k.Table);
                changed = true;
            }
        if (!changed)
            break;
    }
    // Tables that only a link table owned are no longer reachable.
    for (int round = 0; round < 1000; ++round) {
        bool changed = false;
        for (const QString& t : QSet<QString>(owned)) {
            if (t == root)
                continue;
            const bool reached = std::any_of(FLinks.begin(), FLinks.end(), [&](const TCatalogueFK& k) {
                return k.Cascade && k.Table == t && k.MasterTable != t && owned.contains(k.MasterTable);
            });
            if (!reached) {
                owned.remove(t);
                changed = true;
            }
        }
        if (!changed)
            break;
    }

    // Depth: one below the deepest owner, so every owner row is copied first.
    QHash<QString, int> depth{{root, 0}};
    for (int round = 0; round < 1000; ++round) {
        bool changed = false;
        for (const TCatalogueFK& k : FLinks) {
            if (!k.Cascade || k.Table == root || k.Table == k.MasterTable || !owned.contains(k.Table) ||
                !depth.contains(k.MasterTable))
                continue;
            const int d = depth.value(k.MasterTable) + 1;
            if (d > depth.value(k.Table, -1) && d < 1000) {
                depth[k.Table] = d;
                changed = true;
            }
        }
        if (!changed)
            break;
    }

    QStringList names(owned.begin(), owned.end());
    names.sort();
    for (const QString& t : names) {
        auto info = std::make_unique<TTableInfo>();
        info->TableName = t;
        info->PK = aDest.PrimaryKey(t);
        info->Depth = depth.value(t, 0);
        if (t == root)
            FRoot = info.get();
        FTables.push_back(std::move(info));
    }
    for (auto& info : FTables) {
        if (info.get() == FRoot)
            continue;
        const TCatalogueFK* best = nullptr;
        for (const TCatalogueFK& k : FLinks)
            if (k.Cascade && k.Table == info->TableName && k.MasterTable != k.Table && owned.contains(k.MasterTable) &&
                (!best || depth.value(k.MasterTable) > depth.value(best->MasterTable)))
                best = &k;
        info->MasterTableName = best->MasterTable;
        info->MasterFieldName = best->Field;
        const_cast<TTableInfo*>(Find(best->MasterTable))->Details.push_back(info.get());
    }
    FLinkTables = QStringList(links.begin(), links.end());
    FLinkTables.sort();
}

const TTableInfo* TImportTableTree::Find(const QString& aTable) const
{
    const QString t = aTable.trimmed().toUpper();
    for (const auto& info : FTables)
        if (info->TableName == t)
            return info.get();
    return nullptr;
}

std::vector<const TTableInfo*> TImportTableTree::Ordered() const
{
    std::vector<const TTableInfo*> list;
    std::function<void(const TTableInfo*)> walk = [&](const TTableInfo* aInfo) {
        list.push_back(aInfo);
        for (const TTableInfo* d : aInfo->Details)
            walk(d);
    };
    if (FRoot)
        walk(FRoot);
    return list;
}

std::vector<TCatalogueFK> TImportTableTree::LinksOf(const QString& aTable) const
{
    const QString t = aTable.trimmed().toUpper();
    std::vector<TCatalogueFK> list;
    for (const TCatalogueFK& k : FLinks)
        if (k.Table == t)
            list.push_back(k);
    return list;
}

// ---------------------------------------------------------------- names

QString NumberedName(const QString& aText, int aNumber)
{
    constexpr int MaxLength = 30;
    if (aNumber <= 0)
        return aText.left(MaxLength);
    const QString digits = QString::number(aNumber);
    return aText.left(std::min<int>(int(aText.size()), MaxLength - int(digits.size()))) + digits;
}
