#include "gap/buckets/BucketStrategyStore.h"

#include "database/lists/dmActs.h"
#include "foundation/types/MemIniFile.h"

bool TBucketStrategyStore::Exists() { return FActs.ActTypeExists(ActType); }

std::vector<TActListItem> TBucketStrategyStore::List()
{
    std::vector<TActListItem> items;
    FActs.LoadActList(ActType, items);
    return items;
}

QString TBucketStrategyStore::Name(int aID) { return FActs.ActName(ActType, aID); }

int TBucketStrategyStore::IDByName(const QString& aName) { return FActs.ActIDByName(ActType, aName); }

QString TBucketStrategyStore::ProposedName(int aCurrentID)
{
    if (aCurrentID >= 0) {
        const QString name = Name(aCurrentID);
        if (!name.isEmpty())
            return name;
    }
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("Bucket Strategy #%1").arg(n);
        if (!FActs.ActNameExists(ActType, name))
            return name;
    }
}

TBucketStrategyStore::TNameCheck TBucketStrategyStore::CheckSaveAsName(const QString& aName)
{
    const QString name = CutName(aName);
    if (name.size() < MinNameLength)
        return ncTooShort;
    return FActs.ActNameExists(ActType, name) ? ncExists : ncOk;
}

bool TBucketStrategyStore::RenameRefused(int aID, const QString& aName)
{
    const QString name = CutName(aName);
    if (name.compare(Name(aID), Qt::CaseInsensitive) == 0)
        return true;
    return FActs.ActNameExists(ActType, name);
}

QStringList TBucketStrategyStore::WithOwner(const QStringList& aLines) const
{
    TMemIniFile ini;
    ini.SetStrings(aLines);
    ini.EraseSection(OwnerSection);
    ini.WriteInteger(OwnerSection, QStringLiteral("AgentID"), FAgentID);
    QStringList lines;
    ini.GetStrings(lines);
    return lines;
}

int TBucketStrategyStore::SaveAsNew(const QString& aName, const QStringList& aLines)
{
    const QStringList lines = WithOwner(aLines);
    return FActs.CreateNewAct(ActType, CutName(aName), &lines);
}

bool TBucketStrategyStore::Save(int aID, const QStringList& aLines)
{
    if (!MayChange(aID))
        return false;
    FActs.SaveActData(ActType, aID, WithOwner(aLines));
    return true;
}

QStringList TBucketStrategyStore::Load(int aID)
{
    QStringList lines;
    FActs.LoadActData(ActType, aID, lines);
    return lines;
}

int TBucketStrategyStore::OwnerOf(int aID)
{
    TMemIniFile ini;
    ini.SetStrings(Load(aID));
    return ini.ReadInteger(OwnerSection, QStringLiteral("AgentID"), 0);
}

bool TBucketStrategyStore::MayChange(int aID)
{
    const int owner = OwnerOf(aID);
    return owner == 0 || owner == FAgentID;
}

bool TBucketStrategyStore::Rename(int aID, const QString& aName)
{
    if (!MayChange(aID) || RenameRefused(aID, aName))
        return false;
    FActs.RenameAct(ActType, aID, CutName(aName));
    return true;
}

int TBucketStrategyStore::Delete(const std::vector<int>& aIDs)
{
    int deleted = 0;
    for (int id : aIDs)
        if (MayChange(id) && FActs.DeleteAct(ActType, id))
            ++deleted;
    return deleted;
}

std::pair<QString, QString> TBucketStrategyStore::DeleteQuestion(const QStringList& aTickedNames)
{
    if (aTickedNames.size() == 1)
        return {QStringLiteral("Do you want to delete the \"%1\" strategy?").arg(aTickedNames.first()),
                QStringLiteral("Deleting Bucket Strategy")};
    return {QStringLiteral("Do you want to delete %1 strategies?").arg(aTickedNames.size()),
            QStringLiteral("Deleting Bucket Strategies")};
}
