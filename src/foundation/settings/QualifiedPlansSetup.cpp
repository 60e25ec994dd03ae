#include "foundation/settings/QualifiedPlansSetup.h"

#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Exceptions.h"
#include "foundation/types/MemIniFile.h"

#include <algorithm>

namespace {

const QString QualifedPlans = QStringLiteral("QualifedPlans");
const QString MRUClients = QStringLiteral("MRUClients");
const QString MRUClient = QStringLiteral("MRUClient");

// The highest n of a key "ITEM" followed by n in the section, 0 when none.
// The stored count is cut to it: a damaged count of two billion must not
// keep the load looking up keys that are not there.
int QualifiedPlansHighestItem(const TMemIniFile& aINIFile)
{
    QStringList keys;
    aINIFile.ReadSection(QualifedPlans, keys);
    int highest = 0;
    for (const QString& key : keys) {
        const QString name = key.trimmed();
        if (name.size() <= 4 || !name.startsWith(QStringLiteral("ITEM"), Qt::CaseInsensitive) || !name.at(4).isDigit())
            continue;
        bool ok = false;
        const int n = QStringView(name).mid(4).toInt(&ok);
        if (ok)
            highest = std::max(highest, n);
    }
    return highest;
}

} // namespace

QList<int> TQualifiedPlansSetup::SelectablePlanIDs()
{
    QList<int> ids;
    const TRetireFundTypeClasses& types = RetireFundTypeClasses();
    for (int i = 0; i < types.Count(); ++i) {
        const auto type = types.Items(i);
        if (!type->Custom() && type->AllowedAsERAct())
            ids.append(type->ID());
    }
    return ids;
}

void TQualifiedPlansSetup::AddHiddenPlanID(int aID)
{
    if (!FHiddenPlanIds.contains(aID))
        FHiddenPlanIds.append(aID);
}

int TQualifiedPlansSetup::DefaultPlanID() const
{
    for (int id : SelectablePlanIDs())
        if (!IsHidden(id))
            return id;
    return -1;
}

void TQualifiedPlansSetup::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TracedCall(QStringLiteral("TQualifiedPlansSetup.LoadSettings"), [&] {
        FHiddenPlanIds.clear();
        const int n = std::min(aINIFile.ReadInteger(QualifedPlans, QStringLiteral("HIDDEN_COUNT"), 0),
                               QualifiedPlansHighestItem(aINIFile));
        for (int i = 1; i <= n; ++i) {
            const int id = aINIFile.ReadInteger(QualifedPlans, QStringLiteral("ITEM%1").arg(i), -1);
            if (id >= 0)
                AddHiddenPlanID(id);
        }
    });
}

void TQualifiedPlansSetup::SaveSettings(TMemIniFile& aINIFile)
{
    // Higher ITEM keys of a longer list stay; HIDDEN_COUNT keeps them unread.
    aINIFile.WriteInteger(QualifedPlans, QStringLiteral("HIDDEN_COUNT"), static_cast<int>(FHiddenPlanIds.size()));
    for (qsizetype i = 0; i < FHiddenPlanIds.size(); ++i)
        aINIFile.WriteInteger(QualifedPlans, QStringLiteral("ITEM%1").arg(i + 1), FHiddenPlanIds[i]);
}

void TMRUClientsSetup::Cut()
{
    while (FIDList.size() > MaxIDs)
        FIDList.removeLast();
}

void TMRUClientsSetup::AddMRUID(int aID)
{
    if (aID > 0) {
        const qsizetype at = FIDList.indexOf(aID);
        if (at > 0)
            FIDList.move(at, 0);
        else if (at < 0)
            FIDList.prepend(aID);
    }
    Cut();
}

int TMRUClientsSetup::GetClientID(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return FIDList[aIndex];
}

void TMRUClientsSetup::SetSaveCount(int aValue)
{
    FSaveCount = aValue > MaxIDs ? MaxIDs : aValue;
    Cut();
}

void TMRUClientsSetup::LoadSettings(TMemIniFile& aINIFile)
{
    Trace::TracedCall(QStringLiteral("TMRUClientsSetup.LoadSettings"), [&] {
        FIDList.clear();
        FSaveCount = aINIFile.ReadInteger(MRUClients, QStringLiteral("SaveCount"), FSaveCount);
        Enabled = aINIFile.ReadBool(MRUClients, QStringLiteral("Enabled"), true);
        const int n = std::min(aINIFile.ReadInteger(MRUClients, QStringLiteral("Count"), 0), MaxIDs);
        for (int i = 1; i <= n; ++i) {
            const int id = aINIFile.ReadInteger(MRUClient, QStringLiteral("ClientID%1").arg(i), -1);
            if (id > 0)
                FIDList.append(id);
        }
    });
}

void TMRUClientsSetup::SaveSettings(TMemIniFile& aINIFile)
{
    aINIFile.WriteInteger(MRUClients, QStringLiteral("SaveCount"), FSaveCount);
    aINIFile.WriteInteger(MRUClients, QStringLiteral("Count"), Count());
    aINIFile.WriteBool(MRUClients, QStringLiteral("Enabled"), Enabled);
    aINIFile.EraseSection(MRUClient);
    for (int i = 0; i < Count() && i < MaxIDs; ++i)
        aINIFile.WriteInteger(MRUClient, QStringLiteral("ClientID%1").arg(i + 1), FIDList[i]);
}
