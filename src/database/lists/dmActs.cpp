#include "database/lists/dmActs.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QRegularExpression>

namespace {

// "and Client_ID is null" for the shared definitions, else the client's.
QString ClientCondition(int aClientID)
{
    return aClientID < 1 ? QStringLiteral("\rand Client_ID is null") : QStringLiteral("\rand Client_ID = :ClientID");
}

void SetClient(TFBStatement& aQuery, int aClientID)
{
    if (aClientID >= 1)
        aQuery.ParamByName("ClientID").SetInteger(aClientID);
}

// The one row a change expects, else the message with the count.
void ExpectOneRow(const TFBStatement& aQuery, const QString& aMessage)
{
    if (aQuery.RowsAffected() != 1)
        throw EActInfoError(aMessage.arg(aQuery.RowsAffected()));
}

} // namespace

TAct& TActs::Add(int aActID, int aClientID, int aActTypeID, const QString& aActName)
{
    FItems.push_back(std::make_unique<TAct>(aActID, aClientID, aActTypeID, aActName));
    return *FItems.back();
}

TAct& TActs::Items(int aIndex) const
{
    if (aIndex < 0 || aIndex >= Count())
        throw ERangeError(QStringLiteral("List index out of bounds (%1)").arg(aIndex));
    return *FItems[size_t(aIndex)];
}

TdmActs::TdmActs() = default;

TdmActs::TdmActs(TDBAccess& aDB) : FDB(&aDB) {}

TDBAccess& TdmActs::DB() const
{
    return FDB ? *FDB : DBAccess();
}

QString TdmActs::LinesToText(const QStringList& aLines)
{
    QString text;
    for (const QString& line : aLines)
        text += line + QStringLiteral("\r\n");
    return text;
}

QStringList TdmActs::TextToLines(const QString& aText)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    QStringList lines = aText.split(breaks);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

int TdmActs::CreateNewAct(int aClientID, int aActTypeID, const QString& aName, const QStringList* aData)
{
    if (ActNameExists(aClientID, aActTypeID, aName))
        throw EActInfoError(QStringLiteral("Account name already in use. Unable to add account."));
    TDBAccess& db = DB();
    auto tx = db.CreateTransaction(false);
    const int id = int(db.GeneratorValue(QStringLiteral("GEN_ACT_ID"), 1));
    TFBStatement q(*tx, QStringLiteral("Insert into ActInfo (Act_ID, Client_ID, ActType_ID, ActName, Data)\r"
                                       "values (:ActID, :ClientID, :ActTypeID, :ActName, :Data);"));
    q.ParamByName("ActID").SetInteger(id);
    if (aClientID >= 1)
        q.ParamByName("ClientID").SetInteger(aClientID);
    else
        q.ParamByName("ClientID").SetNull();
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    q.ParamByName("ActName").SetString(aName);
    if (aData)
        q.ParamByName("Data").SetString(LinesToText(*aData));
    else
        q.ParamByName("Data").SetNull();
    q.Execute();
    tx->Commit();
    return id;
}

bool TdmActs::ActNameExists(int aClientID, int aActTypeID, const QString& aName)
{
    return ActIDByName(aClientID, aActTypeID, aName) != -1;
}

int TdmActs::ActIDByName(int aClientID, int aActTypeID, const QString& aName)
{
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select first 1 Act_ID\rfrom ActInfo\rwhere ActType_ID = :ActTypeID\r"
                                       "and Upper(ActName) = :ActName") + ClientCondition(aClientID));
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    q.ParamByName("ActName").SetString(aName.toUpper());
    SetClient(q, aClientID);
    q.Open();
    const int id = q.Eof() ? -1 : q.Field(0).AsInteger();
    q.Close();
    tx->Commit();
    return id;
}

QString TdmActs::ActName(int aClientID, int aActTypeID, int aActID)
{
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select first 1 ActName\rfrom ActInfo\rwhere ActType_ID = :ActTypeID\r"
                                       "and Act_ID = :ActID") + ClientCondition(aClientID));
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    q.ParamByName("ActID").SetInteger(aActID);
    SetClient(q, aClientID);
    q.Open();
    if (q.Eof())
        throw EActInfoError(QStringLiteral("Unable to location data in account info table."));
    const QString name = q.Field(0).AsString();
    q.Close();
    tx->Commit();
    return name;
}

bool TdmActs::ActTypeExists(int aClientID, int aActTypeID)
{
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select first 1 Act_ID\rfrom ActInfo\rwhere ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID));
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    q.Open();
    const bool found = !q.Eof();
    q.Close();
    tx->Commit();
    return found;
}

void TdmActs::LoadActList(int aClientID, int aActTypeID, std::vector<TActListItem>& aActs)
{
    aActs.clear();
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select Act_ID, ActName\rfrom ActInfo\rwhere ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID) + QStringLiteral("\rorder by ActName"));
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    for (q.Open(); !q.Eof(); q.Next())
        aActs.push_back({q.Field(1).AsString(), q.Field(0).AsInteger()});
    q.Close();
    tx->Commit();
}

void TdmActs::LoadActs(int aClientID, int aActTypeID, TActs& aActs)
{
    if (aClientID < 1 && aActTypeID < 1)
        throw EActInfoError(QStringLiteral("For loading accounts, Client ID or Act Type must be assigned but neither are"));
    aActs.Clear();
    QString sql = QStringLiteral("Select Act_ID, ActType_ID, Client_ID, ActName, Data\rfrom ActInfo\rwhere ");
    sql += aClientID < 1 ? QStringLiteral("Client_ID is null") : QStringLiteral("Client_ID = :ClientID");
    if (aActTypeID >= 1)
        sql += QStringLiteral("\rand ActType_ID = :ActTypeID");
    sql += QStringLiteral("\rorder by ActName");
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, sql);
    SetClient(q, aClientID);
    if (aActTypeID >= 1)
        q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    for (q.Open(); !q.Eof(); q.Next()) {
        TAct& act = aActs.Add(q.Field(0).AsInteger(), q.Field(2).AsInteger(), q.Field(1).AsInteger(), q.Field(3).AsString());
        act.Data() = TextToLines(q.Field(4).AsString());
    }
    q.Close();
    tx->Commit();
}

void TdmActs::LoadActData(int aClientID, int aActTypeID, int aActID, QStringList& aData)
{
    aData.clear();
    auto tx = DB().CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select Data\rfrom ActInfo\rwhere Act_ID = :ActID\rand ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID));
    q.ParamByName("ActID").SetInteger(aActID);
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    q.Open();
    if (!q.Eof())
        aData = TextToLines(q.Field(0).AsString());
    q.Close();
    tx->Commit();
}

void TdmActs::SaveActData(int aClientID, int aActTypeID, int aActID, const QStringList& aData)
{
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("Update ActInfo\r  set Data=:Data\rwhere Act_ID = :ActID\rand ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID));
    q.ParamByName("Data").SetString(LinesToText(aData));
    q.ParamByName("ActID").SetInteger(aActID);
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    q.Execute();
    ExpectOneRow(q, QStringLiteral("Expected to update 1 record when saving account data and %1 records were going to be affected."));
    tx->Commit();
}

void TdmActs::RenameAct(int aClientID, int aActTypeID, int aActID, const QString& aNewName)
{
    // The definition itself may keep its name in another letter case.
    const int holder = ActIDByName(aClientID, aActTypeID, aNewName);
    if (holder != -1 && holder != aActID)
        throw EActInfoError(QStringLiteral("Account name already in use. Unable to rename account."));
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("Update ActInfo set ActName=:NewName\rwhere Act_ID = :ActID and ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID));
    q.ParamByName("NewName").SetString(aNewName);
    q.ParamByName("ActID").SetInteger(aActID);
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    q.Execute();
    ExpectOneRow(q, QStringLiteral("Unable to rename account. Expected 1 row to be affected but %1 rows were going to be. Rename calcelled."));
    tx->Commit();
}

bool TdmActs::DeleteAct(int aClientID, int aActTypeID, int aActID)
{
    auto tx = DB().CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("Delete from ActInfo\rwhere Act_ID =:ActID\rand ActType_ID = :ActTypeID") +
                            ClientCondition(aClientID));
    q.ParamByName("ActID").SetInteger(aActID);
    q.ParamByName("ActTypeID").SetInteger(aActTypeID);
    SetClient(q, aClientID);
    q.Execute();
    if (q.RowsAffected() > 1)
        throw EActInfoError(QStringLiteral("Unable to delete account. Expected 1 row to be delete but %1 would have been. Delete calcelled.")
                                .arg(q.RowsAffected()));
    tx->Commit();
    return q.RowsAffected() == 1;
}

TdmActs& dmActs()
{
    static TdmActs acts;
    return acts;
}
