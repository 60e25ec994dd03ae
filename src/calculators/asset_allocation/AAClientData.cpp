#include "calculators/asset_allocation/AAClientData.h"

#include "calculators/asset_allocation/AAIni.h"
#include "database/access/DBAccess.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

void TdmAAClientData::LoadClient(int aClientID, int& aQuestionnaireID, QStringList& aAnswers)
{
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("select AssetAlloc_Id,Client_Id,Questionnaire_Id,Question_Data from AssetAllocInfo "
                                       "where Client_Id=:Client_Id"));
    q.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    FAssetAllocID = 0;
    aAnswers.clear();
    // A later row wins, as the save then updates it.
    for (q.Open(); !q.Eof(); q.Next()) {
        FAssetAllocID = static_cast<int>(q.Field(0).AsInteger());
        aQuestionnaireID = q.Field(2).IsNull() ? aQuestionnaireID : static_cast<int>(q.Field(2).AsInteger());
        aAnswers = AAIni::SplitLines(q.Field(3).IsNull() ? QString() : q.Field(3).AsString());
    }
    q.Close();
    tx->Commit();
}

void TdmAAClientData::SaveClient(int aClientID, int aQuestionnaireID, const QStringList& aAnswers)
{
    auto tx = FDB.CreateTransaction(false);
    const bool insert = FAssetAllocID == 0;
    TFBStatement st(*tx, insert ? TDBAccess::BuildInsert(QStringLiteral("AssetAllocInfo"),
                                                         QStringLiteral("Client_Id,Questionnaire_Id,Question_Data,AssetAlloc_Id"))
                                : TDBAccess::BuildUpdate(QStringLiteral("AssetAllocInfo"),
                                                         QStringLiteral("Client_Id,Questionnaire_Id,Question_Data"),
                                                         QStringLiteral("AssetAlloc_Id=:AssetAlloc_Id")));
    const int id = insert ? static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_ASSETALLOC_ID"), 1)) : FAssetAllocID;
    st.ParamByName(QStringLiteral("AssetAlloc_Id")).SetInteger(id);
    st.ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    st.ParamByName(QStringLiteral("Questionnaire_Id")).SetInteger(aQuestionnaireID);
    st.ParamByName(QStringLiteral("Question_Data")).SetString(aAnswers.join(QStringLiteral("\r\n")));
    st.Execute();
    tx->Commit();
    FAssetAllocID = id;
}
