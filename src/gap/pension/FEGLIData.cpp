#include "gap/pension/FEGLIData.h"

#include "database/access/DBAccess.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <stdexcept>

namespace {

const char* const ElectionColumns =
    "YEARS,BASICCOVERAGE,POSTALEE,BASICREDUCTION,OPTIONA,OPTIONB,OPTIONBMULTIPLIER,OPTIONBAGE65REDUCEMETHOD,"
    "OPTIONBAGE65MULTIREDUCE,OPTIONC,OPTIONCSPOUSE,OPTIONCMULTIPLIER,OPTIONCAGE65REDUCEMETHOD,OPTIONCAGE65MULTIREDUCE";

QString TF(bool aValue) { return aValue ? QStringLiteral("T") : QStringLiteral("F"); }
bool IsT(const TFBValue& aValue) { return !aValue.IsNull() && aValue.AsString().trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; }
int Int(const TFBValue& aValue, int aDefault) { return aValue.IsNull() ? aDefault : aValue.AsInteger(); }

void SetElectionParams(TFBStatement& aStatement, const TFEGLIElection& e)
{
    const auto i = [&aStatement](const char* aName, int aValue) { aStatement.ParamByName(QLatin1String(aName)).SetInteger(aValue); };
    const auto b = [&aStatement](const char* aName, bool aValue) { aStatement.ParamByName(QLatin1String(aName)).SetString(TF(aValue)); };
    i("YEARS", e.Years);
    b("BASICCOVERAGE", e.BasicCoverage);
    b("POSTALEE", e.PostalEE);
    i("BASICREDUCTION", e.BasicReduction);
    b("OPTIONA", e.OptionA);
    b("OPTIONB", e.OptionB);
    i("OPTIONBMULTIPLIER", e.OptionBMultiplier);
    i("OPTIONBAGE65REDUCEMETHOD", e.OptionBAge65ReduceMethod);
    i("OPTIONBAGE65MULTIREDUCE", e.OptionBAge65MultiReduce);
    b("OPTIONC", e.OptionC);
    b("OPTIONCSPOUSE", e.OptionCSpouse);
    i("OPTIONCMULTIPLIER", e.OptionCMultiplier);
    i("OPTIONCAGE65REDUCEMETHOD", e.OptionCAge65ReduceMethod);
    i("OPTIONCAGE65MULTIREDUCE", e.OptionCAge65MultiReduce);
}

// The column's width.
constexpr int DependentNameLength = 20;

TFBRowSetGuard::TBind OfPerson(int aPersonID)
{
    return [aPersonID](TFBStatement& q) { q.ParamByName(QStringLiteral("PERSON_ID")).SetInteger(aPersonID); };
}

TFBRowSetGuard::TBind OfRow(int aFEGLIID)
{
    return [aFEGLIID](TFBStatement& q) { q.ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(aFEGLIID); };
}

} // namespace

TdmFEGLIData::TdmFEGLIData(TDBAccess& aDB) : FDB(aDB) {}

TFBRowSetGuard TdmFEGLIData::ElectionsGuard()
{
    return TFBRowSetGuard(QStringLiteral("FEGLIInfo"), QStringLiteral("FEGLI_ID"),
                          QString::fromLatin1(ElectionColumns).split(u','), QStringLiteral("PERSON_ID=:PERSON_ID"));
}

TFBRowSetGuard TdmFEGLIData::DependentsGuard()
{
    return TFBRowSetGuard(QStringLiteral("FEGLIDependentInfo"), QStringLiteral("FEGLIDEPENDENT_ID"),
                          {QStringLiteral("NAME"), QStringLiteral("DOB"), QStringLiteral("CONTINUE_22")},
                          QStringLiteral("FEGLI_ID=:FEGLI_ID"));
}

void TdmFEGLIData::Read(int aPersonID, TPerson& aPerson)
{
    aPerson = TPerson();
    auto tx = FDB.CreateTransaction(true);
    {
        // The newest row, should an older database hold two for a person.
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select FEGLI_ID,%1 from FEGLIInfo where Person_ID=:Person_ID "
                                                           "order by FEGLI_ID desc")
                                                .arg(QLatin1String(ElectionColumns)));
        q->ParamByName(QStringLiteral("Person_ID")).SetInteger(aPersonID);
        q->Open();
        if (!q->Eof()) {
            TFEGLIElection& e = aPerson.Stored;
            aPerson.Rows.FEGLIID = q->Field(0).AsInteger();
            e.Years = Int(q->Field(1), e.Years);
            e.BasicCoverage = IsT(q->Field(2));
            e.PostalEE = IsT(q->Field(3));
            e.BasicReduction = Int(q->Field(4), e.BasicReduction);
            e.OptionA = IsT(q->Field(5));
            e.OptionB = IsT(q->Field(6));
            e.OptionBMultiplier = Int(q->Field(7), e.OptionBMultiplier);
            e.OptionBAge65ReduceMethod = Int(q->Field(8), e.OptionBAge65ReduceMethod);
            e.OptionBAge65MultiReduce = Int(q->Field(9), e.OptionBAge65MultiReduce);
            e.OptionC = IsT(q->Field(10));
            e.OptionCSpouse = IsT(q->Field(11));
            e.OptionCMultiplier = Int(q->Field(12), e.OptionCMultiplier);
            e.OptionCAge65ReduceMethod = Int(q->Field(13), e.OptionCAge65ReduceMethod);
            e.OptionCAge65MultiReduce = Int(q->Field(14), e.OptionCAge65MultiReduce);
        }
        q->Close();
    }
    // What a save checks the rows against: all of the person's, as read.
    aPerson.Rows.Elections.Read(*tx, aPersonID, OfPerson(aPersonID));
    if (aPerson.Rows.FEGLIID > 0) {
        auto d = FDB.CreateCursor(tx.get(), QStringLiteral("select NAME,DOB,CONTINUE_22 from FEGLIDependentInfo "
                                                           "where FEGLI_ID=:FEGLI_ID order by FEGLIDEPENDENT_ID"));
        d->ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(aPerson.Rows.FEGLIID);
        d->Open();
        while (!d->Eof()) {
            TFEGLIDependentRow r;
            r.Name = d->Field(0).IsNull() ? QString() : d->Field(0).AsString();
            r.DOB = d->Field(1).IsNull() ? TDateTime(0) : d->Field(1).AsDateTime();
            r.Continue22 = IsT(d->Field(2));
            aPerson.Stored.Dependents.push_back(r);
            d->Next();
        }
        d->Close();
        aPerson.Rows.Dependents.Read(*tx, aPerson.Rows.FEGLIID, OfRow(aPerson.Rows.FEGLIID));
    }
    tx->Commit();
    aPerson.Current = aPerson.Stored;
}

void TdmFEGLIData::LoadData(int aPersonID)
{
    if (aPersonID == FLastPersonID)
        return;
    FLastPersonID = aPersonID;
    if (FPersons.find(aPersonID) == FPersons.end())
        Read(aPersonID, FPersons[aPersonID]);
}

TFEGLIElection& TdmFEGLIData::Election()
{
    const auto it = FPersons.find(FLastPersonID);
    if (it == FPersons.end())
        throw std::logic_error("FEGLI elections used before a person was loaded");
    return it->second.Current;
}

bool TdmFEGLIData::HasStoredRow(int aPersonID) const
{
    const auto it = FPersons.find(aPersonID);
    return it != FPersons.end() && it->second.Rows.FEGLIID > 0;
}

TFEGLIDependentRow& TdmFEGLIData::AddDependent()
{
    return Election().Dependents.emplace_back();
}

void TdmFEGLIData::SetDependentCount(int aCount)
{
    Election().Dependents.resize(static_cast<std::size_t>(std::max(0, aCount)));
}

bool TdmFEGLIData::DataChanged() const
{
    for (const auto& [id, p] : FPersons)
        if (!(p.Current == p.Stored))
            return true;
    return false;
}

void TdmFEGLIData::SaveData(TFBTransaction& aTx)
{
    FPending.clear();
    try {
        WriteChanged(aTx);
    } catch (const EFBLockError& e) {
        // Another session is saving the same rows.
        if (e.Kind() != TFBErrorKind::LockConflict)
            throw;
        throw ERecordChanged(RecordChangedText(QStringLiteral("FEGLIInfo")));
    }
}

void TdmFEGLIData::WriteChanged(TFBTransaction& aTx)
{
    for (auto& [personID, p] : FPersons) {
        if (p.Current == p.Stored)
            continue;
        // What another session saved since this one read the person is never
        // overwritten unseen: the rows must still hold what was read.
        p.Rows.Elections.Check(aTx, personID, OfPerson(personID));
        if (p.Rows.FEGLIID > 0)
            p.Rows.Dependents.Check(aTx, p.Rows.FEGLIID, OfRow(p.Rows.FEGLIID));
        const QString columns = QLatin1String(ElectionColumns);
        int rowID = p.Rows.FEGLIID;
        if (rowID <= 0) {
            const int id = static_cast<int>(FDB.GeneratorValue(QStringLiteral("GEN_FEGLI_ID"), 1));
            auto ins = FDB.CreateDSQL(&aTx, TDBAccess::BuildInsert(QStringLiteral("FEGLIInfo"),
                                                                   QStringLiteral("FEGLI_ID,PERSON_ID,") + columns));
            ins->ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(id);
            ins->ParamByName(QStringLiteral("PERSON_ID")).SetInteger(personID);
            SetElectionParams(*ins, p.Current);
            ins->Execute();
            rowID = id;
        } else {
            auto upd = FDB.CreateDSQL(&aTx, TDBAccess::BuildUpdate(QStringLiteral("FEGLIInfo"), columns,
                                                                   QStringLiteral("FEGLI_ID=:FEGLI_ID")));
            upd->ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(rowID);
            SetElectionParams(*upd, p.Current);
            upd->Execute();
        }
        if (p.Current.Dependents != p.Stored.Dependents) {
            // The dependents are few; they are written anew in their order.
            auto del = FDB.CreateDSQL(&aTx, QStringLiteral("delete from FEGLIDependentInfo where FEGLI_ID=:FEGLI_ID"));
            del->ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(rowID);
            del->Execute();
            for (const TFEGLIDependentRow& r : p.Current.Dependents) {
                auto ins = FDB.CreateDSQL(&aTx, TDBAccess::BuildInsert(QStringLiteral("FEGLIDependentInfo"),
                                                                       QStringLiteral("FEGLI_ID,NAME,DOB,CONTINUE_22")));
                ins->ParamByName(QStringLiteral("FEGLI_ID")).SetInteger(rowID);
                ins->ParamByName(QStringLiteral("NAME")).SetString(r.Name.left(DependentNameLength));
                if (r.DOB > 0)
                    ins->ParamByName(QStringLiteral("DOB")).SetDateTime(r.DOB);
                else
                    ins->ParamByName(QStringLiteral("DOB")).SetNull();
                ins->ParamByName(QStringLiteral("CONTINUE_22")).SetString(TF(r.Continue22));
                ins->Execute();
            }
        }
        // What the rows hold now, as the database gives it back, is what the
        // next save checks, once this one is committed.
        TRows& written = FPending[personID];
        written.FEGLIID = rowID;
        written.Elections.Read(aTx, personID, OfPerson(personID));
        written.Dependents.Read(aTx, rowID, OfRow(rowID));
    }
}

void TdmFEGLIData::SaveCommitted()
{
    for (auto& [id, p] : FPersons) {
        if (const auto it = FPending.find(id); it != FPending.end())
            p.Rows = std::move(it->second);
        p.Stored = p.Current;
    }
    FPending.clear();
}

void TdmFEGLIData::SaveData()
{
    if (!DataChanged())
        return;
    auto tx = FDB.CreateTransaction(false);
    try {
        SaveData(*tx);
        tx->Commit();
    } catch (...) {
        // Nothing was written: the edits stay for another try.
        FPending.clear();
        tx->Rollback();
        throw;
    }
    SaveCommitted();
}

void TdmFEGLIData::CancelData()
{
    for (auto& [id, p] : FPersons)
        p.Current = p.Stored;
}
