#include "database/master/dmMaster.h"

#include "database/access/DBAccess.h"
#include "database/master/AgentPassword.h"
#include "database/master/ClientHousekeeping.h"
#include "foundation/routines/FileRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/StubSetups.h"
#include "foundation/settings/SystemSetup.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/laserapp/LASQForm2.h"
#include "platform/report/PipelineFieldTable.h"

#include <QImage>
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QBuffer>

namespace {

const QString AgentTable = QStringLiteral("AgentInfo");

// An earlier version kept the password plain or scrambled.
bool LegacyMatches(const QString& aStored, const QString& aTyped)
{
    return aStored == aTyped || aStored == TextRoutines::ScrambleText(aTyped);
}

bool PasswordMatches(const QString& aStored, const QString& aTyped)
{
    if (aStored.isEmpty() || AgentPassword::IsHashed(aStored))
        return AgentPassword::Matches(aStored, aTyped);
    return LegacyMatches(aStored, aTyped);
}

} // namespace

TdmMaster::TdmMaster(TDBAccess& aDBAccess, TConfig& aConfig)
    : FDB(aDBAccess), FConfig(aConfig)
{
    Trace::TraceMethod(QStringLiteral("TdmMaster.Create"));
    FSystemSetup = &aConfig.Get<TSystemSetup>();
    FPensionSetup = &aConfig.Get<TPensionConfig>();
    FReportSetup = &aConfig.Get<TReportsSetup>();
    FpicReportLogo = std::make_unique<QImage>();
    FReportDef = std::make_unique<TReportDef>();
    CreateObjectDatasets();
    FAgent = &aConfig.Get<TAgentSetup>();
    FHousekeeping = std::make_unique<TClientHousekeeping>(aDBAccess);
    FHousekeeping->SetOpenClientIDSource([this] { return FClientID; });
    FHousekeeping->SetAgentIDSource([this] { return FAgentID; });
    FHousekeeping->OnConfirm = [this](const QString& aText, const QString& aCaption, THousekeepingAsk aKind) {
        return aKind == THousekeepingAsk::Warning ? ConfirmWarningBox(aText, aCaption) : ConfirmBox(aText, aCaption);
    };
    FHousekeeping->OnErrorBox = [this](const QString& aText, const QString& aCaption) { ErrorBox(aText, aCaption); };
}

TdmMaster::~TdmMaster()
{
    Trace::TraceMethod(QStringLiteral("TdmMaster.Destroy"));
    FDatasets.clear();
    FfrmLaserApps.reset();
    Trace::TraceMsg(QStringLiteral("Calling inherited Destroy"));
    // Details first: they listen to the master.
    FSpouse.reset();
    FClient.reset();
    FMaster.reset();
}

namespace {
std::unique_ptr<TdmMaster> GDmMaster;
} // namespace

TdmMaster& dmMaster()
{
    if (!GDmMaster) {
        GDmMaster = std::make_unique<TdmMaster>(DBAccess(), Config());
        // Its data sets live on that object's connection: they go before it does.
        SetDBAccessGoingHook([](TDBAccess&) { GDmMaster.reset(); });
    }
    return *GDmMaster;
}

bool dmMasterAssigned()
{
    return GDmMaster != nullptr;
}

void FreeDmMaster()
{
    GDmMaster.reset();
}

int TdmMaster::AgentCount()
{
    return FDB.GetRecordCount(nullptr, AgentTable);
}

bool TdmMaster::LoginAgent(bool aLoginRequired, bool aRequiresPassword, const QString& aUserName,
                           const QString& aPassword)
{
    auto tx = FDB.CreateTransaction(false);
    if (!aLoginRequired && FDB.GetRecordCount(tx.get(), AgentTable) == 0) {
        auto ins = FDB.CreateDSQL(tx.get(), TDBAccess::BuildInsert(AgentTable, QStringLiteral("LoginName,LoginPassword,AdminRights")));
        ins->ParamByName(QStringLiteral("LoginName")).SetString(QStringLiteral("Default"));
        ins->ParamByName(QStringLiteral("LoginPassword")).SetString(QString());
        ins->ParamByName(QStringLiteral("AdminRights")).SetString(QStringLiteral("T"));
        ins->Execute();
    }
    int found = 0;
    QString stored;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Agent_Id,LoginName,LoginPassword from Agentinfo order by Agent_Id"));
        q->Open();
        for (; !q->Eof(); q->Next()) {
            const bool match = !aLoginRequired
                || (q->FieldByName(QStringLiteral("LoginName")).AsString().compare(aUserName, Qt::CaseInsensitive) == 0
                    && (!aRequiresPassword || PasswordMatches(q->FieldByName(QStringLiteral("LoginPassword")).AsString(), aPassword)));
            if (match) {
                found = q->FieldByName(QStringLiteral("Agent_Id")).AsInteger();
                stored = q->FieldByName(QStringLiteral("LoginPassword")).AsString();
                break;
            }
        }
    }
    if (found == 0)
        return false;
    // The typed password was checked against an older form or fewer rounds:
    // store it hashed as new passwords are.
    if (aLoginRequired && aRequiresPassword && AgentPassword::NeedsRehash(stored)) {
        auto up = FDB.CreateDSQL(tx.get(), QStringLiteral("update AgentInfo set LoginPassword=:LoginPassword where Agent_Id=:Agent_Id"));
        up->ParamByName(QStringLiteral("LoginPassword")).SetString(AgentPassword::Hash(aPassword));
        up->ParamByName(QStringLiteral("Agent_Id")).SetInteger(found);
        up->Execute();
    }
    tx->Commit();
    FAgentID = found;
    LoadConfig();
    FAgent->SetAgentID(FAgentID);
    return true;
}

void TdmMaster::LoadConfig()
{
    if (FConfig.Loaded())
        FConfig.LoadFromStream(nullptr);
    if (OnConfirmLoseConfigData && OnConfirmLoseConfigData()) {
        FConfig.LoadFromStream(nullptr);
        return;
    }
    QByteArray blob;
    bool haveRow = false;
    {
        auto tx = FDB.CreateTransaction(true);
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Settings from AgentInfo where Agent_Id=:agentid"));
        q->ParamByName(QStringLiteral("agentid")).SetInteger(FAgentID);
        q->Open();
        if (!q->Eof()) {
            haveRow = true;
            blob = q->Field(0).AsBytes();
        }
        q->Close();
        tx->Commit();
    }
    FFirstTime = !haveRow || blob.isEmpty();
    FConfig.SetFirstTimeLoadingConfig(FFirstTime);
    QBuffer source(&blob);
    source.open(QIODevice::ReadOnly);
    QByteArray text;
    QBuffer dest(&text);
    dest.open(QIODevice::WriteOnly);
    if (!blob.isEmpty())
        DecompressStream(source, dest);
    dest.close();
    dest.open(QIODevice::ReadOnly);
    FConfig.LoadFromStream(&dest);
}

void TdmMaster::SaveConfig()
{
    if (FAgentID <= 0)
        throw EDatabaseError(QStringLiteral("The settings cannot be saved: no adviser is logged in."));
    QByteArray packed;
    if (!FClearDBConfigOnExit) {
        QByteArray text;
        QBuffer plain(&text);
        plain.open(QIODevice::WriteOnly);
        FConfig.SaveToStream(plain);
        plain.close();
        plain.open(QIODevice::ReadOnly);
        QBuffer out(&packed);
        out.open(QIODevice::WriteOnly);
        CompressStream(plain, out);
    }
    auto tx = FDB.CreateTransaction(false);
    bool exists = false;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select Agent_Id from AgentInfo where Agent_Id=:agentid"));
        q->ParamByName(QStringLiteral("agentid")).SetInteger(FAgentID);
        q->Open();
        exists = !q->Eof();
        q->Close();
    }
    std::unique_ptr<TFBStatement> st;
    if (exists) {
        st = FDB.CreateDSQL(tx.get(), QStringLiteral("update AgentInfo Set Settings=:Settings where Agent_Id=:Agent_Id"));
    } else {
        // The row went away meanwhile: insert a whole one, which nobody can
        // log in to by password until one is set for it.
        st = FDB.CreateDSQL(tx.get(), TDBAccess::BuildInsert(AgentTable, QStringLiteral("Agent_Id,LoginName,LoginPassword,AdminRights,Settings")));
        st->ParamByName(QStringLiteral("LoginName")).SetString(QStringLiteral("Adviser %1").arg(FAgentID));
        st->ParamByName(QStringLiteral("LoginPassword")).SetString(AgentPassword::Locked());
        st->ParamByName(QStringLiteral("AdminRights")).SetString(QStringLiteral("F"));
    }
    st->ParamByName(QStringLiteral("Settings")).SetBytes(packed);
    st->ParamByName(QStringLiteral("Agent_Id")).SetInteger(FAgentID);
    st->Execute();
    st.reset();
    tx->Commit();
}

void TdmMaster::SetAgentPassword(int aAgentID, const QString& aPassword)
{
    auto tx = FDB.CreateTransaction(false);
    auto st = FDB.CreateDSQL(tx.get(), QStringLiteral("update AgentInfo set LoginPassword=:LoginPassword where Agent_Id=:Agent_Id"));
    st->ParamByName(QStringLiteral("LoginPassword")).SetString(AgentPassword::Hash(aPassword));
    st->ParamByName(QStringLiteral("Agent_Id")).SetInteger(aAgentID);
    st->Execute();
    if (st->RowsAffected() == 0)
        throw EDatabaseError(QStringLiteral("There is no adviser with the id %1.").arg(aAgentID));
    st.reset();
    tx->Commit();
}

void TdmMaster::LogProgramEvent(int aEventType, int aCalculatorID, int aClientID, const QString& aDetails)
{
    auto tx = FDB.CreateTransaction(false);
    auto st = FDB.CreateDSQL(tx.get(), TDBAccess::BuildInsert(QStringLiteral("CalculatorUseLog"), QStringLiteral("EventType_Id,Calcualtor_Id,Client_Id,Details")));
    st->ParamByName(QStringLiteral("EventType_Id")).SetInteger(aEventType);
    st->ParamByName(QStringLiteral("Calcualtor_Id")).SetInteger(aCalculatorID);
    st->ParamByName(QStringLiteral("Client_Id")).SetInteger(aClientID);
    if (aDetails.isEmpty())
        st->ParamByName(QStringLiteral("Details")).SetNull();
    else
        st->ParamByName(QStringLiteral("Details")).SetString(aDetails);
    st->Execute();
    st.reset();
    tx->Commit();
}
