#include "batch/engine/ZARQConfigs.h"

#include "database/access/DBAccess.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <algorithm>

int TZARQConfigItems::GetNewID() const
{
    int id = FKind == tcitContribAnalysis ? -1000 : -2000;
    while (std::any_of(FItems.begin(), FItems.end(), [id](const TZARQConfigItem& i) { return i.ConfigID == id; }))
        --id;
    return id;
}

void TdmZARQConfigs::LoadConfigList(TZARQConfigItems& aItems)
{
    aItems.Clear();
    auto tx = FDB.CreateTransaction(true);
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Config_Id,Config_Name from ConfigInfo where "
                                                            "Config_Type_Id=:Kind order by Config_Id"));
        q->ParamByName(QStringLiteral("Kind")).SetInteger(aItems.Kind());
        for (q->Open(); !q->Eof(); q->Next())
            aItems.Add(q->FieldByName(QStringLiteral("CONFIG_ID")).AsInteger(),
                       q->FieldByName(QStringLiteral("CONFIG_NAME")).AsString());
        q->Close();
    }
    tx->Commit();
}

void TdmZARQConfigs::LoadConfig(int aID, TMemIniFile& aIni)
{
    bool found = false;
    QString text;
    auto tx = FDB.CreateTransaction(true);
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Data from ConfigInfo where Config_Id=:Id"));
        q->ParamByName(QStringLiteral("Id")).SetInteger(aID);
        q->Open();
        if (!q->Eof()) {
            found = true;
            const TFBValue& v = q->FieldByName(QStringLiteral("DATA"));
            text = v.IsNull() ? QString() : v.AsString();
        }
        q->Close();
    }
    tx->Commit();
    if (!found)
        throw EZARQConfigError(QStringLiteral("Unable to load ZARQ Config #%1").arg(aID));
    aIni.SetStrings(text.split(QLatin1Char('\n')));
}

int TdmZARQConfigs::SaveConfig(TZARQConfigItemType aKind, int aID, const QString& aName, const TMemIniFile& aIni)
{
    QStringList lines;
    aIni.GetStrings(lines);
    const QString text = lines.join(QLatin1Char('\n'));
    auto tx = FDB.CreateTransaction(false);
    bool exists = false;
    if (aID > 0) {
        TFBStatement q(*tx, QStringLiteral("select Config_Id from ConfigInfo where Config_Id=:Id"));
        q.ParamByName(QStringLiteral("Id")).SetInteger(aID);
        q.Open();
        exists = !q.Eof();
        q.Close();
    }
    int id = aID;
    if (exists) {
        TFBStatement q(*tx, QStringLiteral("update ConfigInfo set Config_Name=:Name, Data=:Data where Config_Id=:Id"));
        q.ParamByName(QStringLiteral("Name")).SetString(aName);
        q.ParamByName(QStringLiteral("Data")).SetString(text);
        q.ParamByName(QStringLiteral("Id")).SetInteger(aID);
        q.Execute();
    } else {
        TFBStatement q(*tx, QStringLiteral("insert into ConfigInfo (Config_Name, Config_Type_Id, Data) values "
                                           "(:Name, :Kind, :Data) returning Config_Id"));
        q.ParamByName(QStringLiteral("Name")).SetString(aName);
        q.ParamByName(QStringLiteral("Kind")).SetInteger(aKind);
        q.ParamByName(QStringLiteral("Data")).SetString(text);
        q.Execute();
        id = q.FieldByName(QStringLiteral("CONFIG_ID")).AsInteger();
    }
    tx->Commit();
    return id;
}

void TdmZARQConfigs::DeleteConfig(int aID)
{
    auto tx = FDB.CreateTransaction(false);
    TFBStatement q(*tx, QStringLiteral("delete from ConfigInfo where Config_Id=:Id"));
    q.ParamByName(QStringLiteral("Id")).SetInteger(aID);
    q.Execute();
    tx->Commit();
}
