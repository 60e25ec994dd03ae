#include "calculators/lifeins/LifeInsNeedDM.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

QString TLifeInsNeedDM::LoadData(int aClientID)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select Data from LifeInsNeedInfo where Client_Id=:Client_Id"));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    q.Open();
    const QString text = q.Eof() ? QString() : q.Field(0).AsString();
    q.Close();
    tx->Commit();
    return text;
}

void TLifeInsNeedDM::SaveData(int aClientID, const QString& aText)
{
    auto tx = FDB.CreateTransaction(false);
    {
        TFBStatement del(*tx, QStringLiteral("delete from LifeInsNeedInfo where Client_Id=:Client_Id"));
        del.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
        del.Execute();
    }
    TFBStatement ins(*tx, TDBAccess::BuildInsert(QStringLiteral("LifeInsNeedInfo"), QStringLiteral("Data,Client_Id,LifeInsNeed_Id")));
    ins.ParamByName(QStringLiteral("Data")).SetString(aText);
    ins.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    ins.ParamByName(QStringLiteral("LifeInsNeed_Id")).SetInteger(FDB.GeneratorValue(QStringLiteral("GEN_LIFEINSNEED_ID"), 1));
    ins.Execute();
    tx->Commit();
}
