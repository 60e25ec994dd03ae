#include "engine/projection/storage/dmSavingsActs.h"

#include "database/access/DBAccess.h"
#include "database/master/dmMaster.h"
#include "model/accountbase/RetireActMgr.h"
#include "engine/projection/storage/DBInitActs.h"
#include "foundation/types/Clock.h"
#include "foundation/types/UpdateHold.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "platform/firebird/FBRowGuard.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <QRegularExpression>
#include <map>
#include <vector>

namespace {

// Column values of one statement, in the order written.
class TSavingsDMRow
{
public:
    void Int(const char* aName, int aValue) { Add(aName, TFBValue::FromInteger(aValue)); }
    void Float(const char* aName, double aValue) { Add(aName, TFBValue::FromDouble(aValue)); }
    void Money(const char* aName, Currency aValue) { Add(aName, TFBValue::FromDouble(aValue.ToDouble())); }
    void Text(const char* aName, const QString& aValue) { Add(aName, TFBValue::FromString(aValue)); }
    void Flag(const char* aName, bool aValue) { Text(aName, aValue ? QStringLiteral("T") : QStringLiteral("F")); }

    QString Columns() const { return FNames.join(QLatin1Char(',')); }
    void Bind(TFBStatement& aStatement) const
    {
        for (int i = 0; i < FNames.size(); ++i)
            aStatement.ParamByName(FNames[i]).Set(FValues[static_cast<std::size_t>(i)]);
    }
    // An update of these columns of the account's row. The row must still hold
    // what this session read of them: another session's change is refused,
    // never overwritten.
    void Update(TFBTransaction& aTx, TSavingsAct& aAct) const;

private:
    void Add(const char* aName, const TFBValue& aValue)
    {
        FNames.append(QLatin1String(aName));
        FValues.push_back(aValue);
    }
    QStringList FNames;
    std::vector<TFBValue> FValues;
};

template <class E>
E SavingsDMEnum(const TFBValue& aValue)
{
    return EnumOrLow<E>(aValue.IsNull() ? 0 : aValue.AsInteger());
}

int SavingsDMInt(const TFBValue& aValue) { return aValue.IsNull() ? 0 : aValue.AsInteger(); }
double SavingsDMFloat(const TFBValue& aValue) { return aValue.IsNull() ? 0 : aValue.AsDouble(); }
Currency SavingsDMMoney(const TFBValue& aValue) { return Currency(SavingsDMFloat(aValue)); }
QString SavingsDMText(const TFBValue& aValue) { return aValue.IsNull() ? QString() : aValue.AsString(); }
TClientSpouse SavingsDMOwner(const TFBValue& aValue) { return SavingsDMInt(aValue) == 1 ? csSpouse : csClient; }
bool SavingsDMFlag(const TFBValue& aValue) { return SavingsDMText(aValue) == QLatin1String("T"); }

// A deposit amount is dollars for every method but percent of pay.
bool SavingsDMDollarDeposit(TRetireActDepMethod aMethod) { return aMethod != radmPercentOfPay; }

std::vector<int> SavingsDMIDs(TFBTransaction& aTx, const QString& aSql, const std::function<void(TFBStatement&)>& aParams)
{
    std::vector<int> ids;
    TFBStatement q(aTx, aSql);
    aParams(q);
    for (q.Open(); !q.Eof(); q.Next())
        ids.push_back(q.Field(0).AsInteger());
    return ids;
}

std::shared_ptr<TFBRowGuard> SavingsDMGuard()
{
    return std::make_shared<TFBRowGuard>(QStringLiteral("SAVINGSINFO"), QStringLiteral("SAVINGS_ID"),
                                         TSavingsInfoInit::Fields().split(QLatin1Char(',')));
}

// The account's row as it now stands in aTx becomes what its next save checks.
void SavingsDMRemember(TFBTransaction& aTx, TSavingsAct& aAct)
{
    auto guard = SavingsDMGuard();
    guard->Read(aTx, aAct.ActID());
    aAct.SetStoredRow(std::move(guard));
}

// A person's accounts as one set, which a save of the person's whole list
// checks; a row read and now gone is named so.
TFBRowSetGuard SavingsDMPersonRows()
{
    return TFBRowSetGuard(QStringLiteral("SAVINGSINFO"), QStringLiteral("SAVINGS_ID"),
                          TSavingsInfoInit::Fields().split(QLatin1Char(',')),
                          QStringLiteral("Client_Id=:Client_Id and ClientSpouse_Id=:ClientSpouse_Id"),
                          TFBRowSetGuard::TRemoved::NotFound);
}

int64_t SavingsDMPersonScope(int aClientID, TClientSpouse aCS) { return int64_t(aClientID) * 16 + int(aCS); }

TFBRowSetGuard::TBind SavingsDMOfPerson(int aClientID, TClientSpouse aCS)
{
    return [aClientID, aCS](TFBStatement& q) {
        q.ParamByName("Client_Id").SetInteger(aClientID);
        q.ParamByName("ClientSpouse_Id").SetInteger(static_cast<int>(aCS));
    };
}

// The person's list as its save checks it: each account's key, and the row
// it wrote on its own since the read when that row is of the person's set
// (read in it, or the person's by its owner).
std::vector<TFBRowSetGuard::TListed> SavingsDMListed(const TFBRowSetGuard& aRead, TClientSpouse aCS, const TSavingsActs& aActs)
{
    std::vector<TFBRowSetGuard::TListed> listed;
    for (const TSavingsAct* act : aActs) {
        const TFBRowGuard* row = act->StoredRow().get();
        if (row && !aRead.Rows().count(act->ActID())) {
            const TFBValue& owner = row->Value(QStringLiteral("CLIENTSPOUSE_ID"));
            if (owner.IsNull() || owner.AsInteger() != static_cast<int>(aCS))
                row = nullptr;
        }
        listed.push_back({act->ActID(), row});
    }
    return listed;
}

// The account's key and remembered row, put back when its save fails.
void SavingsDMKeep(TFBRowsUntilStored& aKept, TSavingsAct& aAct)
{
    aKept.Keep(aAct);
    aKept.OnFailure([&aAct, id = aAct.ActID()] { aAct.SetActID(id); });
}

void TSavingsDMRow::Update(TFBTransaction& aTx, TSavingsAct& aAct) const
{
    QStringList columns;
    for (const QString& name : FNames)
        columns.append(name.toUpper());
    const std::shared_ptr<TFBRowGuard>& guard = aAct.StoredRow();
    if (guard)
        guard->Check(aTx, aAct.ActID(), columns);
    TFBStatement q(aTx, TDBAccess::BuildUpdate(QStringLiteral("SavingsInfo"), Columns(),
                                                QStringLiteral("Savings_Id=:Savings_Id")));
    Bind(q);
    q.ParamByName("Savings_Id").SetInteger(aAct.ActID());
    q.Execute();
    if (guard)
        guard->Reread(aTx, aAct.ActID(), columns);
    else
        SavingsDMRemember(aTx, aAct);
}

} // namespace

TClientRetireactInfo& TClientRetireActInfoList::Add(TRetireClientActType aActType, int aID, const QString& aName)
{
    auto item = std::make_unique<TClientRetireactInfo>();
    item->ActType = aActType;
    item->ID = aID;
    item->Name = aName;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TdmSavingsActs::TdmSavingsActs(TDBAccess& aDB, TFBTransaction* aTx, bool aAdvanced)
    : CurrentClientID([] { return dmMaster().ClientID(); }), FDB(aDB), FTx(aTx), FAdvanced(aAdvanced)
{
}

TdmSavingsActs::~TdmSavingsActs() = default;

void TdmSavingsActs::InTransaction(bool aReadOnly, const std::function<void(TFBTransaction&)>& aWork)
{
    if (FTx) {
        aWork(*FTx);
        return;
    }
    // Freed without commit when aWork raises, which rolls it back.
    auto tx = FDB.CreateTransaction(aReadOnly);
    aWork(*tx);
    tx->Commit();
}

void TdmSavingsActs::WriteAccount(TSavingsAct& aAct, const std::function<void(TFBTransaction&)>& aWork)
{
    // What was not stored, its commit failing included, is never taken as
    // the account's row: its key and remembered row go back as they were.
    TFBRowsUntilStored remembered;
    SavingsDMKeep(remembered, aAct);
    InTransaction(false, aWork);
    remembered.Stored();
}

int TdmSavingsActs::ClientOr(int aClientID) const { return aClientID != 0 ? aClientID : CurrentClientID(); }

bool TdmSavingsActs::RowExists(TFBTransaction& aTx, int aActID)
{
    TFBStatement q(aTx, QStringLiteral("select Savings_Id from SavingsInfo where Savings_Id=:Savings_Id"));
    q.ParamByName("Savings_Id").SetInteger(aActID);
    q.Open();
    return !q.Eof();
}

void TdmSavingsActs::LoadFullSavingsActs(int aClientID, TSavingsActs& aAccounts)
{
    const int client = ClientOr(aClientID);
    const TUpdateHold<TRetireActMgr> update(aAccounts.Owner());
    InTransaction(true, [&](TFBTransaction& tx) {
        const auto ids = SavingsDMIDs(tx, QStringLiteral("select Savings_Id from SavingsInfo where Client_Id=:Client_Id order by Savings_Id"),
                                      [client](TFBStatement& q) { q.ParamByName("Client_Id").SetInteger(client); });
        for (int id : ids)
            LoadFullSavingsAct(tx, id, *aAccounts.AddNew(id));
    });
}

void TdmSavingsActs::LoadFullSavingsAct(TFBTransaction& aTx, int aActID, TSavingsAct& aAct)
{
    TFBStatement q(aTx, QStringLiteral("select ") + TSavingsInfoInit::Fields() +
                            QStringLiteral(" from SavingsInfo where Savings_Id=:Savings_Id"));
    q.ParamByName("Savings_Id").SetInteger(aActID);
    q.Open();
    if (q.Eof())
        return;
    auto f = [&q](const char* aName) -> const TFBValue& { return q.FieldByName(QLatin1String(aName)); };
    aAct.SetName(SavingsDMText(f("Fund_Name")));
    aAct.SetOwner(SavingsDMOwner(f("ClientSpouse_Id")));
    aAct.SetActActive(FAdvanced ? SavingsDMFlag(f("ActActive")) : true);
    const auto depType = SavingsDMEnum<TRetireActDepMethod>(f("DepType"));
    aAct.SetDepType(depType);
    aAct.SetDepPerYear(SavingsDMInt(f("DepPerYear")));
    aAct.SetBalance(SavingsDMMoney(f("Balance")));
    if (SavingsDMDollarDeposit(depType))
        aAct.SetDepDollar(SavingsDMMoney(f("DepValue")));
    else
        aAct.SetDepPercent(SavingsDMFloat(f("DepValue")));
    aAct.SetMaxActBalanceCOLA(SavingsDMFloat(f("MaxActBalanceCOLA")));
    TCashContribDepositInc& inc = aAct.IncInfo();
    inc.SetMethod(SavingsDMEnum<TSavingsActDepIncMethod>(f("DepIncMethod_Id")));
    inc.SetIncPercent(SavingsDMFloat(f("DepIncPercent")));
    inc.SetIncDollar(SavingsDMMoney(f("DepIncDollar")));
    inc.SetIncLimitMethod(SavingsDMEnum<TSavingsActIncLimiitMethod>(f("ContribIncTermMethod_ID")));
    inc.SetIncYears(static_cast<int>(SavingsDMFloat(f("DepIncTerm"))));
    inc.SetMaxIncValue(SavingsDMFloat(f("ContribIncMaxInc")));
    inc.SetIncPercentage(SavingsDMFloat(f("DepIncPercentage")));
    inc.SetHasMaxContrib(SavingsDMFlag(f("ContribIncHasMaxContrib")));
    inc.SetMaxContrib(SavingsDMFloat(f("ContribIncMax")));
    aAct.SetPreRetireInt(SavingsDMFloat(f("PreRetireInt")));
    aAct.SetPayoutROR(SavingsDMFloat(f("PostRetireInt")));
    aAct.SetPayoutMethod(SavingsDMEnum<TRetirePayoutMethod>(f("DistMethod_Id")));
    aAct.SetAnnuityReduceMethod(SavingsDMEnum<TAnnuitySurvivorReduceMethod>(f("AnnuityReduceMethod")));
    aAct.SetAnnuityReduceValue(SavingsDMFloat(f("AnnuityReduceValue")));
    aAct.SetDistStartMethod(SavingsDMEnum<TSavingsDistStartMethods>(f("DistStartMethod_Id")));
    aAct.SetDistStartValue(SavingsDMFloat(f("DistStartValue")));
    aAct.SetPayoutPercent(SavingsDMFloat(f("PayoutPercent")));
    aAct.SetPayoutDollar(SavingsDMMoney(f("PayoutDollar")));
    aAct.SetTaxMethod(SavingsDMEnum<TRetireSavingsTaxBasis>(f("TaxMethod_Id")));
    aAct.SetTaxCostBasis(SavingsDMMoney(f("TaxCostBasis")));
    aAct.SetTaxModel(SavingsDMEnum<TAccountIncomeTaxedMethod>(f("TaxModel_Id")));
    aAct.SetTaxDistModel(SavingsDMEnum<TRetireTaxTierInclusion>(f("TaxDistModel_Id")));
    aAct.SetTaxDistValue(SavingsDMFloat(f("TaxDistValue")));
    aAct.SetTaxTierPriorityMethod(SavingsDMEnum<TDistTaxTierPriority>(f("TaxTierPriorityMethod_Id")));
    aAct.SetRMDMethod(SavingsDMInt(f("RMDMethod_Id")));
    const int inherited = SavingsDMInt(f("YearInherited"));
    aAct.SetRMDYearInherited(inherited == 0 ? Clock::CurrentYear() : inherited);
    aAct.SetSecureActDistStartMethod(SavingsDMEnum<TRetireActRMDSecureActDistStartMethod>(f("SecureActDistStartMethod_ID")));
    aAct.SetSecureActDistMethod(SavingsDMEnum<TRetireActRMDSecureActDistMethod>(f("SecureActDistMethod_ID")));
    TIntegerList& years = aAct.SecureActDistYears();
    years.Clear();
    for (const QString& line : SavingsDMText(f("SecureActDistYears")).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        bool ok = false;
        const int year = line.trimmed().toInt(&ok);
        if (ok && year >= 0)
            years.Add(year);
    }
    aAct.SetSecureActOwnerPastRBD(SavingsDMFlag(f("SecureActOwnerPastRBD")));
    aAct.SetHasTaxTransfer(SavingsDMFlag(f("HasTransfer")));
    aAct.SetTaxTransferStartAge(SavingsDMInt(f("TransferStartAge")));
    aAct.SetTaxTransferYears(SavingsDMInt(f("TransferYears")));
    aAct.SetTaxTransferMethod(static_cast<quint8>(SavingsDMInt(f("TransferMethod_Id"))));
    aAct.SetTaxTransferDollar(SavingsDMMoney(f("TransferDollar")));
    aAct.SetTaxTransferBracket(SavingsDMFloat(f("TransferBracket")));
    aAct.SetTaxTransferPreTransIncrease(SavingsDMFloat(f("TransferPreTransInc")));
    aAct.SetTaxTransferTransIncrease(SavingsDMFloat(f("TransferDuringInc")));
    aAct.SetTaxTransferTargetInternalName(SavingsDMText(f("TargetAct")));
    aAct.SetChangeContrib(SavingsDMFlag(f("ChangeContrib")));
    aAct.SetContribLimitClassID(SavingsDMInt(f("LimitClass_Id")));
    TCustomContribConfig& changes = aAct.CustomContribChanges();
    changes.SetChangeMethodID(SavingsDMInt(f("DetailCustomize_Id")));
    changes.Events().LoadFromString(depType, changes.ChangeEventType(), SavingsDMText(f("DetailCustomizeData")));
    TRetireActTxRequest& transfer = aAct.GetRetireTransfer();
    transfer.SetMethod(static_cast<quint8>(SavingsDMInt(f("RetireTransfer_Id"))));
    transfer.SourceNames() = SplitCommaText(SavingsDMText(f("RetireTransSourceUniqueName")));
    transfer.SetDollar(SavingsDMMoney(f("RetireTransferDollar")));
    transfer.SetPercent(SavingsDMFloat(f("RetireTransferPercent")));
    transfer.SetTiming(SavingsDMEnum<TTxTiming>(f("RetireTransferOccurs_Id")));
    transfer.Changed();
    aAct.SetUsesGlidePath(SavingsDMFlag(f("UsesGlidePath")));
    aAct.SetGlidePathID(SavingsDMInt(f("GlidePath_ID")));
    // The guard takes the row just read: its columns are the ones selected.
    auto guard = SavingsDMGuard();
    guard->Take(aActID, q.Row());
    aAct.SetStoredRow(std::move(guard));
    q.Close();
}

void TdmSavingsActs::LoadLiteSavingsActs(int aClientID, TClientSpouse aCS, TSavingsActs& aAccounts)
{
    const int client = ClientOr(aClientID);
    const TUpdateHold<TRetireActMgr> update(aAccounts.Owner());
    // What a save of the person's whole list checks the rows against.
    auto rows = std::make_shared<TFBRowSetGuard>(SavingsDMPersonRows());
    // Only a transaction of the module's own is committed here.
    InTransaction(true, [&](TFBTransaction& tx) {
        TFBStatement q(tx, QStringLiteral("select Savings_Id,Fund_Name,ClientSpouse_Id,Balance from SavingsInfo "
                                          "where Client_Id=:Client_Id and ClientSpouse_Id=:ClientSpouse_Id"));
        q.ParamByName("Client_Id").SetInteger(client);
        q.ParamByName("ClientSpouse_Id").SetInteger(static_cast<int>(aCS));
        std::vector<TSavingsAct*> loaded;
        for (q.Open(); !q.Eof(); q.Next()) {
            TSavingsAct* act = aAccounts.AddNew(q.Field(0).AsInteger());
            act->SetName(SavingsDMText(q.Field(1)));
            act->SetOwner(SavingsDMOwner(q.Field(2)));
            act->SetBalance(SavingsDMMoney(q.Field(3)));
            loaded.push_back(act);
        }
        q.Close();
        for (TSavingsAct* act : loaded)
            SavingsDMRemember(tx, *act);
        rows->Read(tx, SavingsDMPersonScope(client, aCS), SavingsDMOfPerson(client, aCS));
    });
    aAccounts.SetStoredRows(std::move(rows));
}

void TdmSavingsActs::InsertDefaultRow(TFBTransaction& aTx, int aActID, int aClientID)
{
    TFBStatement q(aTx, TDBAccess::BuildInsert(QStringLiteral("SavingsInfo"),
                                               TSavingsInfoInit::Fields() + QStringLiteral(",Savings_Id,Client_Id")));
    TSavingsInfoInit::Initialize(q);
    q.ParamByName("Savings_Id").SetInteger(aActID);
    q.ParamByName("Client_Id").SetInteger(aClientID);
    q.Execute();
}

void TdmSavingsActs::WriteFull(TFBTransaction& aTx, TSavingsAct& aAct)
{
    // Only the columns an account holds: the legacy columns of the row keep
    // whatever they have.
    TSavingsDMRow r;
    r.Int("ClientSpouse_Id", static_cast<int>(aAct.Owner()));
    r.Text("Fund_Name", aAct.Name());
    if (FAdvanced)
        r.Flag("ActActive", aAct.Active());
    r.Int("DepType", static_cast<int>(aAct.DepType()));
    r.Int("DepPerYear", aAct.DepPerYear());
    r.Money("Balance", aAct.Balance());
    if (SavingsDMDollarDeposit(aAct.DepType()))
        r.Money("DepValue", aAct.DepDollar());
    else
        r.Float("DepValue", aAct.DepPercent());
    r.Float("MaxActBalanceCOLA", aAct.MaxActBalanceCOLA());
    const TCashContribDepositInc& inc = aAct.IncInfo();
    r.Int("DepIncMethod_Id", static_cast<int>(inc.Method()));
    r.Float("DepIncPercent", inc.IncPercent());
    r.Money("DepIncDollar", inc.IncDollar());
    r.Int("ContribIncTermMethod_ID", static_cast<int>(inc.IncLimitMethod()));
    r.Float("DepIncTerm", inc.IncYears());
    r.Float("ContribIncMaxInc", inc.MaxIncValue());
    r.Float("DepIncPercentage", inc.IncPercentage());
    r.Flag("ContribIncHasMaxContrib", inc.HasMaxContrib());
    r.Float("ContribIncMax", inc.MaxContrib());
    r.Float("PreRetireInt", aAct.PreRetireInt());
    r.Float("PostRetireInt", aAct.PayoutROR());
    r.Int("DistMethod_Id", static_cast<int>(aAct.PayoutMethod()));
    r.Int("AnnuityReduceMethod", static_cast<int>(aAct.AnnuityReduceMethod()));
    r.Float("AnnuityReduceValue", aAct.AnnuityReduceValue());
    r.Int("DistStartMethod_Id", static_cast<int>(aAct.DistStartMethod()));
    r.Float("DistStartValue", aAct.DistStartValue());
    r.Float("PayoutPercent", aAct.PayoutPercent());
    r.Money("PayoutDollar", aAct.PayoutDollar());
    r.Int("TaxMethod_Id", static_cast<int>(aAct.TaxMethod()));
    r.Money("TaxCostBasis", aAct.TaxCostBasis());
    r.Int("TaxModel_Id", static_cast<int>(aAct.TaxModel()));
    r.Int("TaxDistModel_Id", static_cast<int>(aAct.TaxDistModel()));
    r.Float("TaxDistValue", aAct.TaxDistValue());
    r.Int("TaxTierPriorityMethod_Id", static_cast<int>(aAct.TaxTierPriorityMethod()));
    r.Int("RMDMethod_Id", aAct.RMDMethod());
    r.Int("YearInherited", aAct.RMDYearInherited());
    r.Int("SecureActDistStartMethod_ID", static_cast<int>(aAct.SecureActDistStartMethod()));
    r.Int("SecureActDistMethod_ID", static_cast<int>(aAct.SecureActDistMethod()));
    QStringList years;
    for (int i = 0; i < aAct.SecureActDistYears().Count(); ++i)
        years.append(QString::number(aAct.SecureActDistYears()[i]));
    r.Text("SecureActDistYears", years.join(QStringLiteral("\r\n")));
    r.Flag("SecureActOwnerPastRBD", aAct.SecureActOwnerPastRBD());
    r.Flag("HasTransfer", aAct.HasTaxTransfer());
    r.Int("TransferStartAge", aAct.TaxTransferStartAge());
    r.Int("TransferYears", aAct.TaxTransferYears());
    r.Int("TransferMethod_Id", aAct.TaxTransferMethod());
    r.Money("TransferDollar", aAct.TaxTransferDollar());
    r.Float("TransferBracket", aAct.TaxTransferBracket());
    r.Float("TransferPreTransInc", aAct.TaxTransferPreTransIncrease());
    r.Float("TransferDuringInc", aAct.TaxTransferTransIncrease());
    r.Text("TargetAct", aAct.TaxTransferTargetInternalName());
    r.Flag("ChangeContrib", aAct.ChangeContrib());
    r.Int("LimitClass_Id", aAct.ContribLimitClassID());
    const TCustomContribConfig& changes = aAct.CustomContribChanges();
    r.Int("DetailCustomize_Id", static_cast<int>(changes.ChangeEventType()));
    QString events;
    changes.Events().SaveToString(changes.ChangeEventType(), events);
    r.Text("DetailCustomizeData", events);
    TRetireActTxRequest& transfer = aAct.GetRetireTransfer();
    r.Int("RetireTransfer_Id", transfer.Method());
    r.Text("RetireTransSourceUniqueName", transfer.SourceNames().join(QLatin1Char(',')));
    r.Money("RetireTransferDollar", transfer.Dollar());
    r.Float("RetireTransferPercent", transfer.Percent());
    r.Int("RetireTransferOccurs_Id", static_cast<int>(transfer.Timing()));
    r.Flag("UsesGlidePath", aAct.UsesGlidePath());
    r.Int("GlidePath_ID", aAct.GlidePathID());
    r.Update(aTx, aAct);
}

void TdmSavingsActs::UpdateFullSavingsAct(TSavingsAct& aAct)
{
    WriteAccount(aAct, [&](TFBTransaction& tx) {
        if (!RowExists(tx, aAct.ActID())) {
            // The account takes the new key, so the next save updates this row
            // instead of inserting another.
            const int newID = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_SAVINGS_ID"), 1));
            InsertDefaultRow(tx, newID, CurrentClientID());
            aAct.SetActID(newID);
        }
        WriteFull(tx, aAct);
    });
}

TSavingsAct* TdmSavingsActs::AddSavingsAct(int aClientID, TSavingsActs& aAccounts, const QString& aActName, int& aActID)
{
    const int client = ClientOr(aClientID);
    TSavingsAct* act = nullptr;
    const int id = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_SAVINGS_ID"), 1));
    try {
        InTransaction(false, [&](TFBTransaction& tx) {
            InsertDefaultRow(tx, id, client);
            act = aAccounts.AddNew(id);
            act->SetName(aActName);
            WriteFull(tx, *act);
        });
    } catch (...) {
        // Its commit failing too: no account of a row that was never stored.
        if (act)
            aAccounts.Delete(id);
        throw;
    }
    aActID = id;
    return act;
}

void TdmSavingsActs::InsertLite(TFBTransaction& aTx, int aClientID, TSavingsAct& aAct, bool aIncludeDepAndInt)
{
    const int newID = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_SAVINGS_ID"), 1));
    TFBStatement q(aTx, TDBAccess::BuildInsert(QStringLiteral("SavingsInfo"),
                                               TSavingsInfoInit::Fields() + QStringLiteral(",Savings_Id,Client_Id")));
    TSavingsInfoInit::Initialize(q);
    q.ParamByName("Savings_Id").SetInteger(newID);
    q.ParamByName("Client_Id").SetInteger(aClientID);
    q.ParamByName("Fund_Name").SetString(aAct.Name());
    q.ParamByName("Balance").SetDouble(aAct.Balance().ToDouble());
    q.ParamByName("ClientSpouse_Id").SetInteger(static_cast<int>(aAct.Owner()));
    if (aIncludeDepAndInt) {
        q.ParamByName("DepValue").SetDouble(SavingsDMDollarDeposit(aAct.DepType()) ? aAct.DepDollar().ToDouble() : aAct.DepPercent());
        q.ParamByName("PreRetireInt").SetDouble(aAct.PreRetireInt());
        q.ParamByName("PostRetireInt").SetDouble(aAct.PayoutROR());
        q.ParamByName("PayoutPercent").SetDouble(aAct.PayoutPercent());
    }
    q.Execute();
    aAct.SetActID(newID);
    SavingsDMRemember(aTx, aAct);
}

void TdmSavingsActs::AddLiteSavingsAct(TSavingsAct& aAct, bool aIncludeDepAndInt)
{
    WriteAccount(aAct, [&](TFBTransaction& tx) { InsertLite(tx, CurrentClientID(), aAct, aIncludeDepAndInt); });
}

void TdmSavingsActs::UpdateLite(TFBTransaction& aTx, TSavingsAct& aAct, bool aIncludeDepAndInt)
{
    TSavingsDMRow r;
    r.Text("Fund_Name", aAct.Name());
    r.Money("Balance", aAct.Balance());
    if (aIncludeDepAndInt) {
        if (SavingsDMDollarDeposit(aAct.DepType()))
            r.Money("DepValue", aAct.DepDollar());
        else
            r.Float("DepValue", aAct.DepPercent());
        r.Float("PreRetireInt", aAct.PreRetireInt());
        r.Float("PostRetireInt", aAct.PayoutROR());
        r.Float("PayoutPercent", aAct.PayoutPercent());
    }
    r.Update(aTx, aAct);
}

void TdmSavingsActs::UpdateLiteSavingsAct(TSavingsAct& aAct, bool aIncludeDepAndInt)
{
    WriteAccount(aAct, [&](TFBTransaction& tx) { UpdateLite(tx, aAct, aIncludeDepAndInt); });
}

void TdmSavingsActs::UpdateContribValues(TSavingsAct& aAct)
{
    WriteAccount(aAct, [&](TFBTransaction& tx) {
        TSavingsDMRow r;
        r.Int("DepType", static_cast<int>(aAct.DepType()));
        if (SavingsDMDollarDeposit(aAct.DepType()))
            r.Money("DepValue", aAct.DepDollar());
        else
            r.Float("DepValue", aAct.DepPercent());
        r.Int("DepIncMethod_Id", static_cast<int>(aAct.IncInfo().Method()));
        r.Money("DepIncDollar", aAct.IncInfo().IncDollar());
        r.Float("DepIncPercent", aAct.IncInfo().IncPercent());
        const TCustomContribConfig& changes = aAct.CustomContribChanges();
        r.Int("DetailCustomize_Id", static_cast<int>(changes.ChangeEventType()));
        QString events;
        changes.Events().SaveToString(changes.ChangeEventType(), events);
        r.Text("DetailCustomizeData", events);
        r.Update(tx, aAct);
    });
}

void TdmSavingsActs::SavingsActScenarioUpdate(TSavingsAct& aAct)
{
    WriteAccount(aAct, [&](TFBTransaction& tx) {
        TSavingsDMRow r;
        if (FAdvanced)
            r.Flag("ActActive", aAct.Active());
        r.Int("DepType", static_cast<int>(aAct.DepType()));
        r.Float("PreRetireInt", aAct.PreRetireInt());
        r.Int("DistMethod_Id", static_cast<int>(aAct.PayoutMethod()));
        r.Float("PostRetireInt", aAct.PayoutROR());
        r.Float("PayoutPercent", aAct.PayoutPercent());
        r.Money("PayoutDollar", aAct.PayoutDollar());
        r.Int("AnnuityReduceMethod", static_cast<int>(aAct.AnnuityReduceMethod()));
        r.Float("AnnuityReduceValue", aAct.AnnuityReduceValue());
        // The maximum has no amount of its own to store.
        if (aAct.DepType() != radmMaximum) {
            if (SavingsDMDollarDeposit(aAct.DepType()))
                r.Money("DepValue", aAct.DepDollar());
            else
                r.Float("DepValue", aAct.DepPercent());
        }
        r.Update(tx, aAct);
    });
}

void TdmSavingsActs::LiteUpdateDeleteSavingsActs(int aClientID, TClientSpouse aCS, TSavingsActs& aActs)
{
    const int client = ClientOr(aClientID);
    const int64_t scope = SavingsDMPersonScope(client, aCS);
    auto rows = std::make_shared<TFBRowSetGuard>(SavingsDMPersonRows());
    // A failed save leaves the accounts their keys and rows as last stored,
    // so a retry checks and inserts as this one did.
    TFBRowsUntilStored remembered;
    for (TSavingsAct* act : aActs)
        SavingsDMKeep(remembered, *act);
    InTransaction(false, [&](TFBTransaction& tx) {
        // A list read or written before first finds the person's rows as it
        // knows them, or writes nothing: a row another session added, changed
        // or deleted meanwhile is never deleted, overwritten or brought back
        // unseen. A list never read replaces the person's rows.
        if (const std::shared_ptr<TFBRowSetGuard>& read = aActs.StoredRows())
            read->CheckList(tx, scope, SavingsDMOfPerson(client, aCS), SavingsDMListed(*read, aCS, aActs));
        const auto ids = SavingsDMIDs(
            tx, QStringLiteral("select Savings_Id from SavingsInfo where Client_Id=:Client_Id and ClientSpouse_Id=:ClientSpouse_Id"),
            [&](TFBStatement& q) {
                q.ParamByName("Client_Id").SetInteger(client);
                q.ParamByName("ClientSpouse_Id").SetInteger(static_cast<int>(aCS));
            });
        for (int id : ids)
            if (aActs.IndexOfID(id) < 0)
                FDB.DeleteRecord(&tx, QStringLiteral("SavingsInfo"), QStringLiteral("Savings_Id"), id);
        for (TSavingsAct* act : aActs) {
            if (RowExists(tx, act->ActID()))
                UpdateLite(tx, *act, false);
            else
                InsertLite(tx, client, *act, false);
        }
        // This session's own save is no conflict for its next one.
        rows->Read(tx, scope, SavingsDMOfPerson(client, aCS));
    });
    remembered.Stored();
    aActs.SetStoredRows(std::move(rows));
}

void TdmSavingsActs::DeleteSavingsAct(int aActID)
{
    InTransaction(false, [&](TFBTransaction& tx) {
        FDB.DeleteRecord(&tx, QStringLiteral("SavingsInfo"), QStringLiteral("Savings_Id"), aActID);
    });
}

void TdmSavingsActs::GetClientActNames(TClientRetireActInfoList& aActs, const TRetireClientActTypeSet& aTypes)
{
    const int client = CurrentClientID();
    struct TKind
    {
        TRetireClientActType Type;
        const char* Sql;
    };
    static const TKind kinds[] = {
        {rcatSavings, "select Savings_Id,Fund_Name from SavingsInfo where Client_Id=:Client_Id order by Savings_Id"},
        {rcatKnownIncome, "select KnownIncome_Id,Knownsavigns_Name from KnownIncomeInfo where Client_Id=:Client_Id order by KnownIncome_Id"},
        {rcatLumpSum, "select CashInfusion_Id,Fund_Name from CashInfusionInfo where Client_Id=:Client_Id order by CashInfusion_Id"},
    };
    InTransaction(true, [&](TFBTransaction& tx) {
        for (const TKind& kind : kinds) {
            if (!aTypes.IsEmpty() && !aTypes.Contains(kind.Type))
                continue;
            TFBStatement q(tx, QLatin1String(kind.Sql));
            q.ParamByName("Client_Id").SetInteger(client);
            for (q.Open(); !q.Eof(); q.Next())
                aActs.Add(kind.Type, q.Field(0).AsInteger(), SavingsDMText(q.Field(1)));
        }
    });
}
