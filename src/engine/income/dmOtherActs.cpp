#include "engine/income/dmOtherActs.h"

#include "database/access/DBAccess.h"
#include "database/lists/dmActs.h"
#include "model/accountbase/RetireActMgr.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/LumpSumAct.h"
#include "foundation/types/MemIniFile.h"
#include "foundation/types/UpdateHold.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowGuard.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QVariant>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace {

using TOtherActsRow = std::vector<TFBValue>;

// Stored choices outside their range read as the first value.
template <class E>
E OtherActsDMEnum(const TFBValue& aValue)
{
    return EnumOrLow<E>(aValue.IsNull() ? 0 : aValue.AsInteger());
}

int OtherActsDMChoice(const TFBValue& aValue, int aHigh)
{
    const int v = aValue.IsNull() ? 0 : aValue.AsInteger();
    return v < 0 || v > aHigh ? 0 : v;
}

double OtherActsDMFloat(const TFBValue& aValue) { return aValue.IsNull() ? 0 : aValue.AsDouble(); }
QString OtherActsDMText(const TFBValue& aValue) { return aValue.IsNull() ? QString() : aValue.AsString(); }
QString OtherActsDMFlag(bool aValue) { return aValue ? QStringLiteral("T") : QStringLiteral("F"); }

// A name that does not fit its column is refused, not cut.
QString OtherActsDMName(const QString& aName, int aLength)
{
    if (aName.size() > aLength)
        throw EDatabaseError(QStringLiteral("The account name \"%1\" is longer than %2 characters.").arg(aName).arg(aLength));
    return aName;
}

// Where a kind's rows live: the table, its key and generator, the columns an
// account fills in order, a condition that keeps to the kind's rows, and the
// fixed values a new row takes besides its key and client.
struct TOtherActsTable
{
    QString Table;
    QString Key;
    QString Generator;
    QStringList Columns;
    QString KindCondition;
    QString NewRowColumns;
    QString NewRowValues;
    int NameLength = 50;
};

QString OtherActsDMParam(int aIndex) { return QStringLiteral("P%1").arg(aIndex); }

void OtherActsDMBind(TFBStatement& aQuery, const std::vector<QVariant>& aValues)
{
    for (std::size_t i = 0; i < aValues.size(); ++i)
        aQuery.ParamByName(OtherActsDMParam(static_cast<int>(i))).SetVariant(aValues[i]);
}

TOtherActsRow OtherActsDMReadRow(const TFBStatement& aQuery, int aFirst, int aCount)
{
    TOtherActsRow row;
    row.reserve(static_cast<std::size_t>(aCount));
    for (int i = 0; i < aCount; ++i)
        row.push_back(aQuery.Field(aFirst + i));
    return row;
}

// The stored rows of a client: key, then the account's columns.
std::map<int, TOtherActsRow> OtherActsDMStoredRows(TFBTransaction& aTx, const TOtherActsTable& aTable, int aClientID)
{
    TFBStatement q(aTx, QStringLiteral("Select %1, %2 from %3 where Client_Id = :ClientID%4 order by %1")
                            .arg(aTable.Key, aTable.Columns.join(QStringLiteral(", ")), aTable.Table,
                                 aTable.KindCondition));
    q.ParamByName(QStringLiteral("ClientID")).SetInteger(aClientID);
    std::map<int, TOtherActsRow> rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows[q.Field(0).AsInteger()] = OtherActsDMReadRow(q, 1, static_cast<int>(aTable.Columns.size()));
    return rows;
}

// The row of one key; a missing row reads as an empty one.
TOtherActsRow OtherActsDMStoredRow(TFBTransaction& aTx, const TOtherActsTable& aTable, int aActID)
{
    TFBStatement q(aTx, QStringLiteral("Select %1 from %2 where %3 = :ID%4")
                            .arg(aTable.Columns.join(QStringLiteral(", ")), aTable.Table, aTable.Key,
                                 aTable.KindCondition));
    q.ParamByName(QStringLiteral("ID")).SetInteger(aActID);
    q.Open();
    if (q.Eof())
        return TOtherActsRow(static_cast<std::size_t>(aTable.Columns.size()));
    return OtherActsDMReadRow(q, 0, static_cast<int>(aTable.Columns.size()));
}

void OtherActsDMInsert(TFBTransaction& aTx, const TOtherActsTable& aTable, int aActID, int aClientID,
                       const std::vector<QVariant>& aValues)
{
    QStringList params;
    for (int i = 0; i < aTable.Columns.size(); ++i)
        params << QLatin1Char(':') + OtherActsDMParam(i);
    TFBStatement q(aTx, QStringLiteral("Insert into %1 (%2, Client_Id, %3%4) values (:ID, :ClientID, %5%6)")
                            .arg(aTable.Table, aTable.Key, aTable.Columns.join(QStringLiteral(", ")),
                                 aTable.NewRowColumns, params.join(QStringLiteral(", ")), aTable.NewRowValues));
    q.ParamByName(QStringLiteral("ID")).SetInteger(aActID);
    q.ParamByName(QStringLiteral("ClientID")).SetInteger(aClientID);
    OtherActsDMBind(q, aValues);
    q.Execute();
}

// False when the account has no row.
bool OtherActsDMUpdateRow(TFBTransaction& aTx, const TOtherActsTable& aTable, int aActID,
                          const std::vector<QVariant>& aValues)
{
    QStringList sets;
    for (int i = 0; i < aTable.Columns.size(); ++i)
        sets << QStringLiteral("%1 = :%2").arg(aTable.Columns[i], OtherActsDMParam(i));
    TFBStatement q(aTx, QStringLiteral("Update %1 set %2 where %3 = :ID%4")
                            .arg(aTable.Table, sets.join(QStringLiteral(", ")), aTable.Key, aTable.KindCondition));
    q.ParamByName(QStringLiteral("ID")).SetInteger(aActID);
    OtherActsDMBind(q, aValues);
    q.Execute();
    return q.RowsAffected() > 0;
}

void OtherActsDMDeleteRow(TFBTransaction& aTx, const TOtherActsTable& aTable, int aActID)
{
    TFBStatement q(aTx, QStringLiteral("Delete from %1 where %2 = :ID%3").arg(aTable.Table, aTable.Key, aTable.KindCondition));
    q.ParamByName(QStringLiteral("ID")).SetInteger(aActID);
    q.Execute();
}

bool OtherActsDMSameValue(const TFBValue& aStored, const QVariant& aValue)
{
    switch (aValue.typeId()) {
    case QMetaType::Double:
        return !aStored.IsNull() && std::fabs(aStored.AsDouble() - aValue.toDouble()) <=
                                        1e-9 * std::max(1.0, std::fabs(aValue.toDouble()));
    case QMetaType::Int:
    case QMetaType::LongLong:
        return !aStored.IsNull() && aStored.AsInteger() == aValue.toInt();
    default:
        return OtherActsDMText(aStored) == aValue.toString();
    }
}

bool OtherActsDMSameRow(const TOtherActsRow& aStored, const std::vector<QVariant>& aValues)
{
    if (aStored.size() != aValues.size())
        return false;
    for (std::size_t i = 0; i < aValues.size(); ++i)
        if (!OtherActsDMSameValue(aStored[i], aValues[i]))
            return false;
    return true;
}

// The row the account was loaded from (or last wrote), which its next save
// checks before it writes.
void OtherActsDMRemember(const TOtherActsTable& aTable, const TRetireAccount& aAct, TOtherActsRow aRow)
{
    auto guard = std::make_shared<TFBRowGuard>(aTable.Table, aTable.Key, aTable.Columns);
    guard->Take(aAct.ActID(), std::move(aRow));
    aAct.SetStoredRow(std::move(guard));
}

// Refuses the write when another session changed the row since this one read
// it; a row of a kind (one table, several kinds) is checked by its columns.
void OtherActsDMCheck(TFBTransaction& aTx, const TRetireAccount& aAct)
{
    if (const std::shared_ptr<TFBRowGuard>& guard = aAct.StoredRow(); guard && guard->HasRead(aAct.ActID()))
        guard->Check(aTx, aAct.ActID());
}

using TOtherActsSet = std::map<int64_t, std::vector<TFBValue>>;

// A kind's rows of a client, as one set; a row read and now gone is named so.
TFBRowSetGuard OtherActsDMSetGuard(const TOtherActsTable& aTable)
{
    return TFBRowSetGuard(aTable.Table, aTable.Key, aTable.Columns,
                          QStringLiteral("Client_Id = :ClientID") + aTable.KindCondition,
                          TFBRowSetGuard::TRemoved::NotFound);
}

TFBRowSetGuard::TBind OtherActsDMOfClient(int aClientID)
{
    return [aClientID](TFBStatement& q) { q.ParamByName(QStringLiteral("ClientID")).SetInteger(aClientID); };
}

// A whole list in one transaction: stored rows of accounts not in the list go,
// accounts without a row are added (a new key when they have none), and an
// account is written only when its values differ from its row. A list read or
// written before first finds the client's rows as it knows them, or writes
// nothing: a row another session added, changed or deleted meanwhile is never
// deleted, overwritten or brought back unseen. A list never read (one built
// whole, as for a new household) replaces the client's rows.
template <class TAct, class TList, class TValuesFn>
void OtherActsDMSaveList(TDBAccess& aDB, const TOtherActsTable& aTable, int aClientID, const TList& aActs,
                         const TValuesFn& aValues)
{
    auto tx = aDB.CreateTransaction(false);
    std::set<int> kept;
    for (TAct* act : aActs)
        if (act->ActID() > 0)
            kept.insert(act->ActID());
    if (const std::shared_ptr<TFBRowSetGuard>& read = aActs.StoredRows()) {
        std::vector<TFBRowSetGuard::TListed> listed;
        for (const TAct* act : aActs)
            listed.push_back({act->ActID(), act->StoredRow().get()});
        read->CheckList(*tx, aClientID, OtherActsDMOfClient(aClientID), listed);
    }
    const std::map<int, TOtherActsRow> stored = OtherActsDMStoredRows(*tx, aTable, aClientID);
    for (const auto& [id, row] : stored)
        if (!kept.count(id))
            OtherActsDMDeleteRow(*tx, aTable, id);
    // The accounts' rows as written, kept only once the whole list is stored.
    TFBRowsUntilStored remembered;
    for (TAct* act : aActs) {
        const std::vector<QVariant> values = aValues(*act);
        if (act->ActID() <= 0)
            act->SetActID(static_cast<int>(aDB.GeneratorValue(aTable.Generator, 1)));
        const auto row = stored.find(act->ActID());
        if (row == stored.end()) {
            OtherActsDMInsert(*tx, aTable, act->ActID(), aClientID, values);
        } else if (!OtherActsDMSameRow(row->second, values)) {
            OtherActsDMCheck(*tx, *act);
            OtherActsDMUpdateRow(*tx, aTable, act->ActID(), values);
        } else {
            continue;
        }
        remembered.Keep(*act);
        OtherActsDMRemember(aTable, *act, OtherActsDMStoredRow(*tx, aTable, act->ActID()));
    }
    // This session's own save is no conflict for its next one.
    auto rows = std::make_shared<TFBRowSetGuard>(OtherActsDMSetGuard(aTable));
    rows->Read(*tx, aClientID, OtherActsDMOfClient(aClientID));
    tx->Commit();
    remembered.Stored();
    aActs.SetStoredRows(std::move(rows));
}

template <class TAct, class TList, class TApplyFn>
void OtherActsDMLoadList(TDBAccess& aDB, const TOtherActsTable& aTable, int aClientID, TList& aActs,
                         const TApplyFn& aApply)
{
    // The accounts announce no change while they are filled.
    const TUpdateHold<TRetireActMgr> update(aActs.Owner());
    auto tx = aDB.CreateTransaction(true);
    const std::map<int, TOtherActsRow> stored = OtherActsDMStoredRows(*tx, aTable, aClientID);
    aActs.Clear();
    TOtherActsSet read;
    for (const auto& [id, row] : stored) {
        TAct& act = *aActs.NewAccount(id);
        aApply(act, row);
        OtherActsDMRemember(aTable, act, row);
        read[id] = row;
    }
    tx->Commit();
    auto rows = std::make_shared<TFBRowSetGuard>(OtherActsDMSetGuard(aTable));
    rows->Take(aClientID, std::move(read));
    aActs.SetStoredRows(std::move(rows));
}

template <class TAct, class TApplyFn>
void OtherActsDMLoadOne(TDBAccess& aDB, const TOtherActsTable& aTable, int aActID, TAct& aAct, const TApplyFn& aApply)
{
    // The accounts announce no change while they are filled.
    const TUpdateHold<TRetireActMgr> update(aAct.ActMgr());
    auto tx = aDB.CreateTransaction(true);
    const TOtherActsRow row = OtherActsDMStoredRow(*tx, aTable, aActID);
    aApply(aAct, row);
    OtherActsDMRemember(aTable, aAct, row);
    tx->Commit();
}

// Refuses an account whose row is gone rather than writing nothing silently.
void OtherActsDMUpdateOne(TDBAccess& aDB, const TOtherActsTable& aTable, const TRetireAccount& aAct,
                          const std::vector<QVariant>& aValues)
{
    // Taken as read only once stored: after a failed commit the row is still
    // the one read before, which the next save must find.
    TFBRowsUntilStored remembered;
    remembered.Keep(aAct);
    auto tx = aDB.CreateTransaction(false);
    OtherActsDMCheck(*tx, aAct);
    if (!OtherActsDMUpdateRow(*tx, aTable, aAct.ActID(), aValues))
        throw EDatabaseError(QStringLiteral("The account %1 has no row in %2 to update.").arg(aAct.ActID()).arg(aTable.Table));
    OtherActsDMRemember(aTable, aAct, OtherActsDMStoredRow(*tx, aTable, aAct.ActID()));
    tx->Commit();
    remembered.Stored();
}

template <class TAct, class TList, class TValuesFn>
TAct* OtherActsDMAddOne(TDBAccess& aDB, const TOtherActsTable& aTable, int aClientID, TList& aActs,
                        const QString& aActName, const TValuesFn& aValues)
{
    const int id = static_cast<int>(aDB.GeneratorValue(aTable.Generator, 1));
    TAct* act = aActs.NewAccount(id);
    act->SetName(aActName);
    try {
        auto tx = aDB.CreateTransaction(false);
        OtherActsDMInsert(*tx, aTable, id, aClientID, aValues(*act));
        OtherActsDMRemember(aTable, *act, OtherActsDMStoredRow(*tx, aTable, id));
        tx->Commit();
    } catch (...) {
        aActs.Delete(id);
        throw;
    }
    return act;
}

void OtherActsDMDeleteOne(TDBAccess& aDB, const TOtherActsTable& aTable, int aActID)
{
    auto tx = aDB.CreateTransaction(false);
    OtherActsDMDeleteRow(*tx, aTable, aActID);
    tx->Commit();
}

// ---- the kinds

const TOtherActsTable& KnownIncomeTable()
{
    static const TOtherActsTable table{
        QStringLiteral("KnownIncomeInfo"), QStringLiteral("KnownIncome_Id"), QStringLiteral("GEN_KNOWNINCOME_ID"),
        {QStringLiteral("Knownsavigns_Name"), QStringLiteral("ActOwner_Id"), QStringLiteral("PayValue"),
         QStringLiteral("PayPerYear"), QStringLiteral("GrowthPreRetire"), QStringLiteral("GrowthPostRetire"),
         QStringLiteral("CompoundGrowth"), QStringLiteral("Starting_Id"), QStringLiteral("Starting_Value"),
         QStringLiteral("Ending_Id"), QStringLiteral("Ending_Value"), QStringLiteral("PreRetireIncome_Id"),
         QStringLiteral("SavePercent"), QStringLiteral("ReduceEvent_ID"), QStringLiteral("ReducePercent"),
         QStringLiteral("TaxMethod_Id"), QStringLiteral("TaxCostBasis"), QStringLiteral("TaxModel_Id"),
         QStringLiteral("TaxTierPriorityMethod_Id")},
        QString(), QString(), QString(), 50};
    return table;
}

std::vector<QVariant> KnownIncomeValues(const TKnownIncomeAct& aAct)
{
    return {OtherActsDMName(aAct.Name(), KnownIncomeTable().NameLength),
            static_cast<int>(aAct.ActOwner()),
            aAct.PayValue().ToDouble(),
            aAct.PayPerYear(),
            aAct.GrowthPreRetire(),
            aAct.GrowthPostRetire(),
            OtherActsDMFlag(aAct.CompoundGrowth()),
            static_cast<int>(aAct.StartingMethod()),
            aAct.StartingValue(),
            static_cast<int>(aAct.EndingMethod()),
            aAct.EndingValue(),
            aAct.PreRetireIncome(),
            aAct.SavePercent(),
            static_cast<int>(aAct.ReduceEvent()),
            aAct.ReducePercent(),
            static_cast<int>(aAct.TaxMethod()),
            aAct.TaxCostBasis(),
            static_cast<int>(aAct.TaxModel()),
            static_cast<int>(aAct.TaxTierPriorityMethod())};
}

void KnownIncomeApply(TKnownIncomeAct& aAct, const TOtherActsRow& aRow, bool aHasSpouse)
{
    aAct.SetName(OtherActsDMText(aRow[0]));
    aAct.SetActOwner(aHasSpouse ? OtherActsDMEnum<TRetireActOwner>(aRow[1]) : raoClient);
    aAct.SetPayValue(Currency(OtherActsDMFloat(aRow[2])));
    aAct.SetPayPerYear(aRow[3].IsNull() ? 12 : aRow[3].AsInteger());
    aAct.SetGrowthPreRetire(OtherActsDMFloat(aRow[4]));
    aAct.SetGrowthPostRetire(OtherActsDMFloat(aRow[5]));
    aAct.SetCompoundGrowth(aRow[6].IsNull() || aRow[6].AsString() != QLatin1String("F"));
    aAct.SetStartingMethod(OtherActsDMEnum<TKnownIncomeStarting>(aRow[7]));
    aAct.SetStartingValue(OtherActsDMFloat(aRow[8]));
    aAct.SetEndingMethod(OtherActsDMEnum<TKnownIncomeEnding>(aRow[9]));
    aAct.SetEndingValue(OtherActsDMFloat(aRow[10]));
    aAct.SetPreRetireIncome(OtherActsDMChoice(aRow[11], 1));
    aAct.SetSavePercent(aRow[12].IsNull() ? 100 : aRow[12].AsDouble());
    aAct.SetReduceEvent(OtherActsDMEnum<TKnownIncomeReduceEvent>(aRow[13]));
    aAct.SetReducePercent(OtherActsDMFloat(aRow[14]));
    aAct.SetTaxMethod(OtherActsDMEnum<TKnownIncomeTaxBasis>(aRow[15]));
    aAct.SetTaxCostBasis(OtherActsDMFloat(aRow[16]));
    aAct.SetTaxModel(OtherActsDMEnum<TAccountIncomeTaxedMethod>(aRow[17]));
    aAct.SetTaxTierPriorityMethod(OtherActsDMEnum<TDistTaxTierPriority>(aRow[18]));
}

const TOtherActsTable& LumpSumTable()
{
    static const TOtherActsTable table{
        QStringLiteral("CashInfusionInfo"), QStringLiteral("CashInfusion_Id"), QStringLiteral("GEN_CASHINFUSION_ID"),
        {QStringLiteral("Fund_Name"), QStringLiteral("Trigger_Id"), QStringLiteral("Trigger_Value"),
         QStringLiteral("Growth"), QStringLiteral("DistValue"), QStringLiteral("DistMethod_Id"),
         QStringLiteral("TaxMethod_Id"), QStringLiteral("TaxModel_Id"), QStringLiteral("TaxCostBasis"),
         QStringLiteral("TaxTierPriorityMethod_Id"), QStringLiteral("MovePreRetireEventToStart"),
         QStringLiteral("DistActUniqueName")},
        QString(), QStringLiteral(", DistAssetType_Id"), QStringLiteral(", 0"), 50};
    return table;
}

std::vector<QVariant> LumpSumValues(const TLumpSumAct& aAct)
{
    const QString target = aAct.GetDistActUniqueName();
    return {OtherActsDMName(aAct.Name(), LumpSumTable().NameLength),
            aAct.Trigger(),
            aAct.TriggerValue(),
            aAct.Growth(),
            aAct.DistValue().ToDouble(),
            aAct.DistMethod(),
            aAct.TaxMethod(),
            static_cast<int>(aAct.TaxModel()),
            aAct.TaxCostBasis().ToDouble(),
            static_cast<int>(aAct.TaxTierPriorityMethod()),
            OtherActsDMFlag(aAct.MovePreRetireEventToStart()),
            OtherActsDMName(target.isEmpty() ? aAct.DistActUniqueName() : target, 50)};
}

void LumpSumApply(TLumpSumAct& aAct, const TOtherActsRow& aRow)
{
    aAct.SetName(OtherActsDMText(aRow[0]));
    aAct.SetTrigger(OtherActsDMChoice(aRow[1], 4));
    aAct.SetTriggerValue(OtherActsDMFloat(aRow[2]));
    aAct.SetGrowth(OtherActsDMFloat(aRow[3]));
    aAct.SetDistValue(Currency(OtherActsDMFloat(aRow[4])));
    aAct.SetDistMethod(OtherActsDMChoice(aRow[5], 1));
    aAct.SetTaxMethod(OtherActsDMChoice(aRow[6], 2));
    aAct.SetTaxModel(OtherActsDMEnum<TAccountIncomeTaxedMethod>(aRow[7]));
    aAct.SetTaxCostBasis(Currency(OtherActsDMFloat(aRow[8])));
    aAct.SetTaxTierPriorityMethod(OtherActsDMEnum<TDistTaxTierPriority>(aRow[9]));
    aAct.SetMovePreRetireEventToStart(!aRow[10].IsNull() && aRow[10].AsString() == QLatin1String("T"));
    aAct.SetDistActUniqueName(OtherActsDMText(aRow[11]));
}

// Annuity income: the name and the account's settings text.
const TOtherActsTable& AnnuityTable()
{
    static const TOtherActsTable table{QStringLiteral("AnnuityActInfo"),
                                       QStringLiteral("AnnuityAct_Id"),
                                       QStringLiteral("GEN_ANNUITYACT_ID"),
                                       {QStringLiteral("Name"), QStringLiteral("Data")},
                                       QString(),
                                       QStringLiteral(", ActType_Id"),
                                       QStringLiteral(", 0"),
                                       30};
    return table;
}

// Life insurance: the generic account store, kind 3.
const TOtherActsTable& LifeInsTable()
{
    static const TOtherActsTable table{QStringLiteral("ActInfo"),
                                       QStringLiteral("Act_ID"),
                                       QStringLiteral("GEN_ACT_ID"),
                                       {QStringLiteral("ActName"), QStringLiteral("Data")},
                                       QStringLiteral(" and ActType_ID = %1").arg(LifeInsActType),
                                       QStringLiteral(", ActType_ID"),
                                       QStringLiteral(", %1").arg(LifeInsActType),
                                       30};
    return table;
}

template <class TAct>
std::vector<QVariant> SettingsTextValues(const TAct& aAct, int aNameLength)
{
    TMemIniFile ini;
    aAct.SaveToINI(ini);
    QStringList lines;
    ini.GetStrings(lines);
    return {OtherActsDMName(aAct.Name(), aNameLength), TdmActs::LinesToText(lines)};
}

template <class TAct>
void SettingsTextApply(TAct& aAct, const TOtherActsRow& aRow)
{
    TMemIniFile ini;
    ini.SetStrings(TdmActs::TextToLines(OtherActsDMText(aRow[1])));
    aAct.LoadFromINI(ini);
    aAct.SetName(OtherActsDMText(aRow[0]));
}

} // namespace

// ---- known income

void TdmOtherActs::LoadKnownIncome(int aClientID, TKnownIncomeActs& aActs)
{
    const bool hasSpouse = aActs.Owner() && aActs.Owner()->HasSpouse();
    OtherActsDMLoadList<TKnownIncomeAct>(FDB, KnownIncomeTable(), aClientID, aActs,
                                         [hasSpouse](TKnownIncomeAct& aAct, const TOtherActsRow& aRow) {
                                             KnownIncomeApply(aAct, aRow, hasSpouse);
                                         });
    aActs.SortByName();
}

void TdmOtherActs::LoadKnownIncomeAct(int aActID, TKnownIncomeAct& aAct, bool aHasSpouse)
{
    OtherActsDMLoadOne(FDB, KnownIncomeTable(), aActID, aAct, [aHasSpouse](TKnownIncomeAct& aA, const TOtherActsRow& aRow) {
        KnownIncomeApply(aA, aRow, aHasSpouse);
    });
}

void TdmOtherActs::UpdateKnownIncomeAct(const TKnownIncomeAct& aAct)
{
    OtherActsDMUpdateOne(FDB, KnownIncomeTable(), aAct, KnownIncomeValues(aAct));
}

TKnownIncomeAct* TdmOtherActs::AddKnownIncomeAct(int aClientID, TKnownIncomeActs& aActs, const QString& aActName)
{
    return OtherActsDMAddOne<TKnownIncomeAct>(FDB, KnownIncomeTable(), aClientID, aActs, aActName, KnownIncomeValues);
}

void TdmOtherActs::DeleteKnownIncomeAct(int aActID) { OtherActsDMDeleteOne(FDB, KnownIncomeTable(), aActID); }

void TdmOtherActs::SaveKnownIncome(int aClientID, const TKnownIncomeActs& aActs)
{
    OtherActsDMSaveList<TKnownIncomeAct>(FDB, KnownIncomeTable(), aClientID, aActs, KnownIncomeValues);
}

// ---- lump sums

void TdmOtherActs::LoadLumpSums(int aClientID, TLumpSumActs& aActs)
{
    OtherActsDMLoadList<TLumpSumAct>(FDB, LumpSumTable(), aClientID, aActs, LumpSumApply);
}

void TdmOtherActs::LoadLumpSumAct(int aActID, TLumpSumAct& aAct)
{
    OtherActsDMLoadOne(FDB, LumpSumTable(), aActID, aAct, LumpSumApply);
}

void TdmOtherActs::UpdateLumpSumAct(const TLumpSumAct& aAct)
{
    OtherActsDMUpdateOne(FDB, LumpSumTable(), aAct, LumpSumValues(aAct));
}

TLumpSumAct* TdmOtherActs::AddLumpSumAct(int aClientID, TLumpSumActs& aActs, const QString& aActName)
{
    return OtherActsDMAddOne<TLumpSumAct>(FDB, LumpSumTable(), aClientID, aActs, aActName, LumpSumValues);
}

void TdmOtherActs::DeleteLumpSumAct(int aActID) { OtherActsDMDeleteOne(FDB, LumpSumTable(), aActID); }

void TdmOtherActs::SaveLumpSums(int aClientID, const TLumpSumActs& aActs)
{
    OtherActsDMSaveList<TLumpSumAct>(FDB, LumpSumTable(), aClientID, aActs, LumpSumValues);
}

// ---- annuity income

namespace {

std::vector<QVariant> AnnuityValues(const TRetireAnnuityIncomeAct& aAct)
{
    return SettingsTextValues(aAct, AnnuityTable().NameLength);
}

std::vector<QVariant> LifeInsValues(const TLifeInsAct& aAct) { return SettingsTextValues(aAct, LifeInsTable().NameLength); }

} // namespace

void TdmOtherActs::LoadAnnuities(int aClientID, TRetireAnnuityIncomeActs& aActs)
{
    OtherActsDMLoadList<TRetireAnnuityIncomeAct>(FDB, AnnuityTable(), aClientID, aActs,
                                                 SettingsTextApply<TRetireAnnuityIncomeAct>);
}

void TdmOtherActs::LoadAnnuityAct(int aActID, TRetireAnnuityIncomeAct& aAct)
{
    OtherActsDMLoadOne(FDB, AnnuityTable(), aActID, aAct, SettingsTextApply<TRetireAnnuityIncomeAct>);
}

void TdmOtherActs::UpdateAnnuityAct(const TRetireAnnuityIncomeAct& aAct)
{
    OtherActsDMUpdateOne(FDB, AnnuityTable(), aAct, AnnuityValues(aAct));
}

TRetireAnnuityIncomeAct* TdmOtherActs::AddAnnuityAct(int aClientID, TRetireAnnuityIncomeActs& aActs,
                                                     const QString& aActName)
{
    return OtherActsDMAddOne<TRetireAnnuityIncomeAct>(FDB, AnnuityTable(), aClientID, aActs, aActName, AnnuityValues);
}

void TdmOtherActs::DeleteAnnuityAct(int aActID) { OtherActsDMDeleteOne(FDB, AnnuityTable(), aActID); }

void TdmOtherActs::SaveAnnuities(int aClientID, const TRetireAnnuityIncomeActs& aActs)
{
    OtherActsDMSaveList<TRetireAnnuityIncomeAct>(FDB, AnnuityTable(), aClientID, aActs, AnnuityValues);
}

// ---- life insurance

void TdmOtherActs::LoadLifeIns(int aClientID, TLifeInsActs& aActs)
{
    OtherActsDMLoadList<TLifeInsAct>(FDB, LifeInsTable(), aClientID, aActs, SettingsTextApply<TLifeInsAct>);
    aActs.SortByName();
}

void TdmOtherActs::LoadLifeInsAct(int aActID, TLifeInsAct& aAct)
{
    OtherActsDMLoadOne(FDB, LifeInsTable(), aActID, aAct, SettingsTextApply<TLifeInsAct>);
}

void TdmOtherActs::UpdateLifeInsAct(const TLifeInsAct& aAct)
{
    OtherActsDMUpdateOne(FDB, LifeInsTable(), aAct, LifeInsValues(aAct));
}

TLifeInsAct* TdmOtherActs::AddLifeInsAct(int aClientID, TLifeInsActs& aActs, const QString& aActName)
{
    return OtherActsDMAddOne<TLifeInsAct>(FDB, LifeInsTable(), aClientID, aActs, aActName, LifeInsValues);
}

void TdmOtherActs::RenameLifeInsAct(int aActID, const QString& aNewName)
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("Update ActInfo set ActName = :Name where Act_ID = :ID") + LifeInsTable().KindCondition);
    q.ParamByName(QStringLiteral("Name")).SetString(OtherActsDMName(aNewName, LifeInsTable().NameLength));
    q.ParamByName(QStringLiteral("ID")).SetInteger(aActID);
    q.Execute();
    if (q.RowsAffected() != 1)
        throw EDatabaseError(QStringLiteral("The life insurance account %1 has no row to rename.").arg(aActID));
    tx->Commit();
}

void TdmOtherActs::DeleteLifeInsAct(int aActID) { OtherActsDMDeleteOne(FDB, LifeInsTable(), aActID); }

void TdmOtherActs::SaveLifeIns(int aClientID, const TLifeInsActs& aActs)
{
    OtherActsDMSaveList<TLifeInsAct>(FDB, LifeInsTable(), aClientID, aActs, LifeInsValues);
}
