#include "engine/income/dmOtherActs.h"

#include "database/access/DBAccess.h"
#include "engine/RetireActMgr.h"
#include "engine/income/AnnuityIncomeAct.h"
#include "engine/income/KnownIncomeAct.h"
#include "engine/income/LifeInsAct.h"
#include "engine/income/LumpSumAct.h"
#include "foundation/types/MemIniFile.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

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

// A name that does not fit its column is refused, not cut.
QString OtherActsDMName(const QString& aName, int aLength)
{
    if (aName.size() > aLength)
        throw EDatabaseError(QStringLiteral("The account name \"%1\" is longer than %2 characters.").arg(aName).arg(aLength));
    return aName;
}

// Brackets a load so the accounts announce no change while they are filled.
class TOtherActsDMUpdate
{
public:
    explicit TOtherActsDMUpdate(TRetireActMgr* aMgr) : FMgr(aMgr)
    {
        if (FMgr)
            FMgr->BeginUpdate();
    }
    ~TOtherActsDMUpdate()
    {
        if (FMgr)
            FMgr->EndUpdate();
    }

private:
    TRetireActMgr* FMgr;
};

// A new key from the generator for an account that has none yet.
int OtherActsDMKey(TDBAccess& aDB, TRetireAccount& aAct, const QString& aGenerator)
{
    if (aAct.ActID() <= 0)
        aAct.SetActID(static_cast<int>(aDB.GeneratorValue(aGenerator, 1)));
    return aAct.ActID();
}

void OtherActsDMDelete(TFBTransaction& aTx, const QString& aSql, int aClientID)
{
    TFBStatement q(aTx, aSql);
    q.ParamByName("ClientID").SetInteger(aClientID);
    q.Execute();
}

} // namespace

void TdmOtherActs::LoadKnownIncome(int aClientID, TKnownIncomeActs& aActs)
{
    TOtherActsDMUpdate update(aActs.Owner());
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral(
        "Select KnownIncome_Id, Knownsavigns_Name, ActOwner_Id, PayValue, PayPerYear, GrowthPreRetire, GrowthPostRetire,\r"
        "CompoundGrowth, Starting_Id, Starting_Value, Ending_Id, Ending_Value, PreRetireIncome_Id, SavePercent,\r"
        "ReduceEvent_ID, ReducePercent, TaxMethod_Id, TaxCostBasis, TaxModel_Id, TaxTierPriorityMethod_Id\r"
        "from KnownIncomeInfo where Client_Id = :ClientID order by KnownIncome_Id"));
    q.ParamByName("ClientID").SetInteger(aClientID);
    aActs.Clear();
    const bool hasSpouse = aActs.Owner() && aActs.Owner()->HasSpouse();
    for (q.Open(); !q.Eof(); q.Next()) {
        TKnownIncomeAct* act = aActs.AddDefaultAct(q.Field(0).AsInteger());
        act->SetName(q.Field(1).AsString());
        act->SetActOwner(hasSpouse ? OtherActsDMEnum<TRetireActOwner>(q.Field(2)) : raoClient);
        act->SetPayValue(Currency(OtherActsDMFloat(q.Field(3))));
        act->SetPayPerYear(q.Field(4).IsNull() ? 12 : q.Field(4).AsInteger());
        act->SetGrowthPreRetire(OtherActsDMFloat(q.Field(5)));
        act->SetGrowthPostRetire(OtherActsDMFloat(q.Field(6)));
        act->SetCompoundGrowth(q.Field(7).IsNull() || q.Field(7).AsString() != QLatin1String("F"));
        act->SetStartingMethod(OtherActsDMEnum<TKnownIncomeStarting>(q.Field(8)));
        act->SetStartingValue(OtherActsDMFloat(q.Field(9)));
        act->SetEndingMethod(OtherActsDMEnum<TKnownIncomeEnding>(q.Field(10)));
        act->SetEndingValue(OtherActsDMFloat(q.Field(11)));
        act->SetPreRetireIncome(OtherActsDMChoice(q.Field(12), 1));
        act->SetSavePercent(q.Field(13).IsNull() ? 100 : q.Field(13).AsDouble());
        act->SetReduceEvent(OtherActsDMEnum<TKnownIncomeReduceEvent>(q.Field(14)));
        act->SetReducePercent(OtherActsDMFloat(q.Field(15)));
        act->SetTaxMethod(OtherActsDMEnum<TKnownIncomeTaxBasis>(q.Field(16)));
        act->SetTaxCostBasis(OtherActsDMFloat(q.Field(17)));
        act->SetTaxModel(OtherActsDMEnum<TAccountIncomeTaxedMethod>(q.Field(18)));
        act->SetTaxTierPriorityMethod(OtherActsDMEnum<TDistTaxTierPriority>(q.Field(19)));
    }
    aActs.SortByName();
    tx->Commit();
}

void TdmOtherActs::SaveKnownIncome(int aClientID, const TKnownIncomeActs& aActs)
{
    auto tx = FDB.CreateTransaction(false);
    OtherActsDMDelete(*tx, QStringLiteral("Delete from KnownIncomeInfo where Client_Id = :ClientID"), aClientID);
    TFBStatement q(*tx, QStringLiteral(
        "Insert into KnownIncomeInfo (KnownIncome_Id, Client_Id, Knownsavigns_Name, ActOwner_Id, PayValue, PayPerYear,\r"
        "GrowthPreRetire, GrowthPostRetire, CompoundGrowth, Starting_Id, Starting_Value, Ending_Id, Ending_Value,\r"
        "PreRetireIncome_Id, SavePercent, ReduceEvent_ID, ReducePercent, TaxMethod_Id, TaxCostBasis, TaxModel_Id,\r"
        "TaxTierPriorityMethod_Id) values (:ID, :ClientID, :Name, :Owner, :PayValue, :PayPerYear, :GrowthPre, :GrowthPost,\r"
        ":Compound, :Starting, :StartingValue, :Ending, :EndingValue, :PreRetire, :SavePercent, :ReduceEvent,\r"
        ":ReducePercent, :TaxMethod, :TaxCostBasis, :TaxModel, :TaxTier)"));
    for (TKnownIncomeAct* act : aActs) {
        q.ParamByName("ID").SetInteger(OtherActsDMKey(FDB, *act, QStringLiteral("GEN_KNOWNINCOME_ID")));
        q.ParamByName("ClientID").SetInteger(aClientID);
        q.ParamByName("Name").SetString(OtherActsDMName(act->Name(), 50));
        q.ParamByName("Owner").SetInteger(static_cast<int>(act->ActOwner()));
        q.ParamByName("PayValue").SetDouble(act->PayValue().ToDouble());
        q.ParamByName("PayPerYear").SetInteger(act->PayPerYear());
        q.ParamByName("GrowthPre").SetDouble(act->GrowthPreRetire());
        q.ParamByName("GrowthPost").SetDouble(act->GrowthPostRetire());
        q.ParamByName("Compound").SetString(act->CompoundGrowth() ? QStringLiteral("T") : QStringLiteral("F"));
        q.ParamByName("Starting").SetInteger(static_cast<int>(act->StartingMethod()));
        q.ParamByName("StartingValue").SetDouble(act->StartingValue());
        q.ParamByName("Ending").SetInteger(static_cast<int>(act->EndingMethod()));
        q.ParamByName("EndingValue").SetDouble(act->EndingValue());
        q.ParamByName("PreRetire").SetInteger(act->PreRetireIncome());
        q.ParamByName("SavePercent").SetDouble(act->SavePercent());
        q.ParamByName("ReduceEvent").SetInteger(static_cast<int>(act->ReduceEvent()));
        q.ParamByName("ReducePercent").SetDouble(act->ReducePercent());
        q.ParamByName("TaxMethod").SetInteger(static_cast<int>(act->TaxMethod()));
        q.ParamByName("TaxCostBasis").SetDouble(act->TaxCostBasis());
        q.ParamByName("TaxModel").SetInteger(static_cast<int>(act->TaxModel()));
        q.ParamByName("TaxTier").SetInteger(static_cast<int>(act->TaxTierPriorityMethod()));
        q.Execute();
    }
    tx->Commit();
}

void TdmOtherActs::LoadLumpSums(int aClientID, TLumpSumActs& aActs)
{
    TOtherActsDMUpdate update(aActs.Owner());
    auto tx = FDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral(
        "Select CashInfusion_Id, Fund_Name, Trigger_Id, Trigger_Value, Growth, DistValue, DistMethod_Id, TaxMethod_Id,\r"
        "TaxModel_Id, TaxCostBasis, TaxTierPriorityMethod_Id, MovePreRetireEventToStart, DistActUniqueName\r"
        "from CashInfusionInfo where Client_Id = :ClientID order by CashInfusion_Id"));
    q.ParamByName("ClientID").SetInteger(aClientID);
    aActs.Clear();
    for (q.Open(); !q.Eof(); q.Next()) {
        TLumpSumAct* act = aActs.AddDefaultAct(q.Field(0).AsInteger());
        act->SetName(q.Field(1).AsString());
        act->SetTrigger(OtherActsDMChoice(q.Field(2), 4));
        act->SetTriggerValue(OtherActsDMFloat(q.Field(3)));
        act->SetGrowth(OtherActsDMFloat(q.Field(4)));
        act->SetDistValue(Currency(OtherActsDMFloat(q.Field(5))));
        act->SetDistMethod(OtherActsDMChoice(q.Field(6), 1));
        act->SetTaxMethod(OtherActsDMChoice(q.Field(7), 2));
        act->SetTaxModel(OtherActsDMEnum<TAccountIncomeTaxedMethod>(q.Field(8)));
        act->SetTaxCostBasis(Currency(OtherActsDMFloat(q.Field(9))));
        act->SetTaxTierPriorityMethod(OtherActsDMEnum<TDistTaxTierPriority>(q.Field(10)));
        act->SetMovePreRetireEventToStart(!q.Field(11).IsNull() && q.Field(11).AsString() == QLatin1String("T"));
        act->SetDistActUniqueName(q.Field(12).IsNull() ? QString() : q.Field(12).AsString());
    }
    tx->Commit();
}

void TdmOtherActs::SaveLumpSums(int aClientID, const TLumpSumActs& aActs)
{
    auto tx = FDB.CreateTransaction(false);
    OtherActsDMDelete(*tx, QStringLiteral("Delete from CashInfusionInfo where Client_Id = :ClientID"), aClientID);
    TFBStatement q(*tx, QStringLiteral(
        "Insert into CashInfusionInfo (CashInfusion_Id, Client_Id, Fund_Name, Trigger_Id, Trigger_Value, Growth,\r"
        "DistValue, DistMethod_Id, TaxMethod_Id, TaxModel_Id, TaxCostBasis, TaxTierPriorityMethod_Id,\r"
        "MovePreRetireEventToStart, DistActUniqueName) values (:ID, :ClientID, :Name, :Trigger, :TriggerValue, :Growth,\r"
        ":DistValue, :DistMethod, :TaxMethod, :TaxModel, :TaxCostBasis, :TaxTier, :MoveToStart, :Target)"));
    for (TLumpSumAct* act : aActs) {
        q.ParamByName("ID").SetInteger(OtherActsDMKey(FDB, *act, QStringLiteral("GEN_CASHINFUSION_ID")));
        q.ParamByName("ClientID").SetInteger(aClientID);
        q.ParamByName("Name").SetString(OtherActsDMName(act->Name(), 50));
        q.ParamByName("Trigger").SetInteger(act->Trigger());
        q.ParamByName("TriggerValue").SetDouble(act->TriggerValue());
        q.ParamByName("Growth").SetDouble(act->Growth());
        q.ParamByName("DistValue").SetDouble(act->DistValue().ToDouble());
        q.ParamByName("DistMethod").SetInteger(act->DistMethod());
        q.ParamByName("TaxMethod").SetInteger(act->TaxMethod());
        q.ParamByName("TaxModel").SetInteger(static_cast<int>(act->TaxModel()));
        q.ParamByName("TaxCostBasis").SetDouble(act->TaxCostBasis().ToDouble());
        q.ParamByName("TaxTier").SetInteger(static_cast<int>(act->TaxTierPriorityMethod()));
        q.ParamByName("MoveToStart").SetString(act->MovePreRetireEventToStart() ? QStringLiteral("T") : QStringLiteral("F"));
        const QString target = act->GetDistActUniqueName();
        q.ParamByName("Target").SetString(OtherActsDMName(target.isEmpty() ? act->DistActUniqueName() : target, 50));
        q.Execute();
    }
    tx->Commit();
}

namespace {

// Rows of AnnuityActInfo of one kind, each a settings text.
template <class TList, class TAct>
void OtherActsDMLoadTexts(TDBAccess& aDB, int aClientID, int aActType, TList& aActs,
                          const std::function<TAct*(int)>& aAdd, const std::function<void(TAct&, int)>& aOwner)
{
    TOtherActsDMUpdate update(aActs.Owner());
    auto tx = aDB.CreateTransaction(true);
    TFBStatement q(*tx, QStringLiteral("Select AnnuityAct_Id, Name, Owner_Id, Data from AnnuityActInfo\r"
                                       "where Client_Id = :ClientID and ActType_Id = :ActType order by AnnuityAct_Id"));
    q.ParamByName("ClientID").SetInteger(aClientID);
    q.ParamByName("ActType").SetInteger(aActType);
    aActs.Clear();
    for (q.Open(); !q.Eof(); q.Next()) {
        TAct* act = aAdd(q.Field(0).AsInteger());
        TMemIniFile ini;
        ini.LoadFromBytes(q.Field(3).IsNull() ? QByteArray() : q.Field(3).AsString().toUtf8());
        act->LoadFromINI(ini);
        act->SetName(q.Field(1).AsString());
        aOwner(*act, OtherActsDMChoice(q.Field(2), 1));
    }
    tx->Commit();
}

template <class TList, class TAct>
void OtherActsDMSaveTexts(TDBAccess& aDB, int aClientID, int aActType, const TList& aActs,
                          const std::function<int(TAct*)>& aOwner)
{
    auto tx = aDB.CreateTransaction(false);
    TFBStatement del(*tx, QStringLiteral("Delete from AnnuityActInfo where Client_Id = :ClientID and ActType_Id = :ActType"));
    del.ParamByName("ClientID").SetInteger(aClientID);
    del.ParamByName("ActType").SetInteger(aActType);
    del.Execute();
    TFBStatement q(*tx, QStringLiteral("Insert into AnnuityActInfo (AnnuityAct_Id, Name, Client_Id, Owner_Id, Data, ActType_Id)\r"
                                       "values (:ID, :Name, :ClientID, :Owner, :Data, :ActType)"));
    for (TAct* act : aActs) {
        TMemIniFile ini;
        act->SaveToINI(ini);
        q.ParamByName("ID").SetInteger(OtherActsDMKey(aDB, *act, QStringLiteral("GEN_ANNUITYACT_ID")));
        q.ParamByName("Name").SetString(OtherActsDMName(act->Name(), 30));
        q.ParamByName("ClientID").SetInteger(aClientID);
        q.ParamByName("Owner").SetInteger(aOwner(act));
        q.ParamByName("Data").SetString(QString::fromUtf8(ini.SaveToBytes()));
        q.ParamByName("ActType").SetInteger(aActType);
        q.Execute();
    }
    tx->Commit();
}

} // namespace

void TdmOtherActs::LoadAnnuities(int aClientID, TRetireAnnuityIncomeActs& aActs)
{
    OtherActsDMLoadTexts<TRetireAnnuityIncomeActs, TRetireAnnuityIncomeAct>(
        FDB, aClientID, ratIncomeAnnuity, aActs, [&aActs](int aID) { return aActs.AddAccount(aID); },
        [](TRetireAnnuityIncomeAct&, int) {});
}

void TdmOtherActs::SaveAnnuities(int aClientID, const TRetireAnnuityIncomeActs& aActs)
{
    OtherActsDMSaveTexts<TRetireAnnuityIncomeActs, TRetireAnnuityIncomeAct>(
        FDB, aClientID, ratIncomeAnnuity, aActs, [](TRetireAnnuityIncomeAct* a) { return a->AnuityOwner(); });
}

void TdmOtherActs::LoadLifeIns(int aClientID, TLifeInsActs& aActs)
{
    OtherActsDMLoadTexts<TLifeInsActs, TLifeInsAct>(
        FDB, aClientID, ratLifeIns, aActs, [&aActs](int aID) { return aActs.AddAccount(aID); },
        [](TLifeInsAct&, int) {});
    aActs.SortByName();
}

void TdmOtherActs::SaveLifeIns(int aClientID, const TLifeInsActs& aActs)
{
    OtherActsDMSaveTexts<TLifeInsActs, TLifeInsAct>(FDB, aClientID, ratLifeIns, aActs,
                                                    [](TLifeInsAct* a) { return a->Owner(); });
}
