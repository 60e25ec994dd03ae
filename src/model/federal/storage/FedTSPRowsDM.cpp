#include "model/federal/storage/FedTSPRowsDM.h"

#include "database/access/DBAccess.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/SetupTSPData.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <map>
#include <set>

namespace {

struct TTSPRowsSums
{
    double Balance = 0, Allocation = 0, RothBalance = 0, RothAllocation = 0;
    bool Any() const { return Balance > 0 || Allocation > 0 || RothBalance > 0 || RothAllocation > 0; }
};

} // namespace

void TdmFedTSPRows::CheckTSPGFCSIAlloc(int aPersonID, const TDefaultSetup& aDefaults)
{
    auto tx = FDB.CreateTransaction(false);
    std::set<int> present;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select TSPTYPE_ID from TSPAllocInfo where Person_ID = :Person_Id"));
        q->ParamByName(QStringLiteral("Person_Id")).SetInteger(aPersonID);
        for (q->Open(); !q->Eof(); q->Next())
            present.insert(q->Field(0).AsInteger());
        q->Close();
    }
    auto ins = FDB.CreateDSQL(
        tx.get(), TDBAccess::BuildInsert(QStringLiteral("TSPAllocInfo"),
                                         QStringLiteral("PERSON_ID,TSPTYPE_ID,RATE,ALLOCATION,BALANCE,CONTRIBDOLLAR,"
                                                        "CONTRIBPERCENT,ROTHALLOCATION,ROTHBALANCE,ROTHCONTRIBDOLLAR,"
                                                        "ROTHCONTRIBPERCENT")));
    for (int type = tspG; type <= tspI; ++type) {
        if (present.count(type))
            continue;
        ins->ParamByName(QStringLiteral("PERSON_ID")).SetInteger(aPersonID);
        ins->ParamByName(QStringLiteral("TSPTYPE_ID")).SetInteger(type);
        ins->ParamByName(QStringLiteral("RATE")).SetDouble(aDefaults.GetDefaultTSPFund(type));
        for (const char* zero : {"ALLOCATION", "BALANCE", "CONTRIBDOLLAR", "CONTRIBPERCENT", "ROTHALLOCATION",
                                 "ROTHBALANCE", "ROTHCONTRIBDOLLAR", "ROTHCONTRIBPERCENT"})
            ins->ParamByName(QString::fromLatin1(zero)).SetDouble(0);
        ins->Execute();
    }
    tx->Commit();
}

void TdmFedTSPRows::CheckTSPCustomAlloc(int aPersonID)
{
    auto tx = FDB.CreateTransaction(false);
    std::set<int> present;
    {
        auto q = FDB.CreateCursor(tx.get(),
                                  QStringLiteral("select LIFECYCLE_ID from TSPCustomAllocInfo where Person_ID = :PersonID"));
        q->ParamByName(QStringLiteral("PersonID")).SetInteger(aPersonID);
        for (q->Open(); !q->Eof(); q->Next())
            if (!q->Field(0).IsNull())
                present.insert(q->Field(0).AsInteger());
        q->Close();
    }
    auto ins = FDB.CreateDSQL(
        tx.get(), TDBAccess::BuildInsert(QStringLiteral("TSPCustomAllocInfo"),
                                         QStringLiteral("PERSON_ID,LIFECYCLE_ID,BALANCE,CONTRIBPERCENT,CONTRIBDOLLAR,"
                                                        "ROTHBALANCE,ROTHCONTRIBDOLLAR,ROTHCONTRIBPERCENT,ALLOCATION,"
                                                        "ROTHALLOCATION")));
    const TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
    for (int i = 0; i < funds.Count(); ++i) {
        const TBaseTSPLifeCycleFund& f = funds.Items(i);
        if (f.IsCustom() || f.IsMixed() || f.HasExpired() || present.count(f.ID()))
            continue;
        ins->ParamByName(QStringLiteral("PERSON_ID")).SetInteger(aPersonID);
        ins->ParamByName(QStringLiteral("LIFECYCLE_ID")).SetInteger(f.ID());
        for (const char* zero : {"BALANCE", "CONTRIBPERCENT", "CONTRIBDOLLAR", "ROTHBALANCE", "ROTHCONTRIBDOLLAR",
                                 "ROTHCONTRIBPERCENT", "ALLOCATION", "ROTHALLOCATION"})
            ins->ParamByName(QString::fromLatin1(zero)).SetDouble(0);
        ins->Execute();
    }
    tx->Commit();
}

bool TdmFedTSPRows::MoveExpiredLCF(int aPersonID)
{
    const TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
    auto tx = FDB.CreateTransaction(false);
    TTSPRowsSums sums;
    std::vector<int> expired;
    int incomeRow = -1;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select TSPCUSTOMALLOC_ID, LIFECYCLE_ID, BALANCE, ALLOCATION, "
                                                           "ROTHBALANCE, ROTHALLOCATION from TSPCustomAllocInfo "
                                                           "where Person_ID = :PersonID order by TSPCUSTOMALLOC_ID"));
        q->ParamByName(QStringLiteral("PersonID")).SetInteger(aPersonID);
        for (q->Open(); !q->Eof(); q->Next()) {
            const int id = q->Field(0).AsInteger();
            const int fundID = q->Field(1).IsNull() ? -1 : q->Field(1).AsInteger();
            if (fundID == TTSPIncome::FundID && incomeRow < 0)
                incomeRow = id;
            const TBaseTSPLifeCycleFund* f = funds.ByID(fundID);
            if (!f || !f->HasExpired())
                continue;
            sums.Balance += q->Field(2).IsNull() ? 0 : q->Field(2).AsDouble();
            sums.Allocation += q->Field(3).IsNull() ? 0 : q->Field(3).AsDouble();
            sums.RothBalance += q->Field(4).IsNull() ? 0 : q->Field(4).AsDouble();
            sums.RothAllocation += q->Field(5).IsNull() ? 0 : q->Field(5).AsDouble();
            expired.push_back(id);
        }
        q->Close();
    }
    if (expired.empty())
        return false;
    if (sums.Any()) {
        if (incomeRow < 0) {
            auto ins = FDB.CreateDSQL(tx.get(), QStringLiteral("insert into TSPCustomAllocInfo (PERSON_ID, LIFECYCLE_ID, "
                                                               "BALANCE, ALLOCATION, ROTHBALANCE, ROTHALLOCATION, "
                                                               "CONTRIBPERCENT, CONTRIBDOLLAR, ROTHCONTRIBDOLLAR, "
                                                               "ROTHCONTRIBPERCENT) values (:P, :L, 0, 0, 0, 0, 0, 0, 0, 0) "
                                                               "returning TSPCUSTOMALLOC_ID"));
            ins->ParamByName(QStringLiteral("P")).SetInteger(aPersonID);
            ins->ParamByName(QStringLiteral("L")).SetInteger(TTSPIncome::FundID);
            ins->Execute();
            incomeRow = ins->Field(0).AsInteger();
        }
        auto upd = FDB.CreateDSQL(tx.get(), QStringLiteral("update TSPCustomAllocInfo set "
                                                           "BALANCE = coalesce(BALANCE, 0) + :B, "
                                                           "ALLOCATION = coalesce(ALLOCATION, 0) + :A, "
                                                           "ROTHBALANCE = coalesce(ROTHBALANCE, 0) + :RB, "
                                                           "ROTHALLOCATION = coalesce(ROTHALLOCATION, 0) + :RA "
                                                           "where TSPCUSTOMALLOC_ID = :ID"));
        upd->ParamByName(QStringLiteral("B")).SetDouble(sums.Balance);
        upd->ParamByName(QStringLiteral("A")).SetDouble(sums.Allocation);
        upd->ParamByName(QStringLiteral("RB")).SetDouble(sums.RothBalance);
        upd->ParamByName(QStringLiteral("RA")).SetDouble(sums.RothAllocation);
        upd->ParamByName(QStringLiteral("ID")).SetInteger(incomeRow);
        upd->Execute();
    }
    auto del = FDB.CreateDSQL(tx.get(), QStringLiteral("delete from TSPCustomAllocInfo where TSPCUSTOMALLOC_ID = :ID"));
    for (int id : expired) {
        del->ParamByName(QStringLiteral("ID")).SetInteger(id);
        del->Execute();
    }
    tx->Commit();
    return true;
}

void TdmFedTSPRows::AssignRates(int aPersonID, const std::function<double(int aType)>& aRate)
{
    auto tx = FDB.CreateTransaction(false);
    std::map<int, double> current;
    {
        auto q = FDB.CreateCursor(tx.get(), QStringLiteral("select TSPALLOC_ID, TSPTYPE_ID, RATE from TSPAllocInfo "
                                                           "where Person_ID = :Person_Id"));
        q->ParamByName(QStringLiteral("Person_Id")).SetInteger(aPersonID);
        std::map<int, int> types;
        for (q->Open(); !q->Eof(); q->Next())
            if (const int type = q->Field(1).AsInteger(); type >= tspG && type <= tspI) {
                current[q->Field(0).AsInteger()] = q->Field(2).IsNull() ? 0 : q->Field(2).AsDouble();
                types[q->Field(0).AsInteger()] = type;
            }
        q->Close();
        auto upd = FDB.CreateDSQL(tx.get(), QStringLiteral("update TSPAllocInfo set RATE = :R where TSPALLOC_ID = :ID"));
        for (const auto& [id, rate] : current) {
            const double wanted = aRate(types[id]);
            if (!FloatDiffers(rate, wanted))
                continue;
            upd->ParamByName(QStringLiteral("R")).SetDouble(wanted);
            upd->ParamByName(QStringLiteral("ID")).SetInteger(id);
            upd->Execute();
        }
    }
    tx->Commit();
}

void TdmFedTSPRows::AssignDefaultTSPROR(int aPersonID, const TDefaultSetup& aDefaults)
{
    AssignRates(aPersonID, [&aDefaults](int aType) { return aDefaults.GetDefaultTSPFund(aType); });
}

void TdmFedTSPRows::AssignHistoricalAverageROR(int aPersonID, const TTSPHistoricalData& aData, int aYears)
{
    AssignRates(aPersonID, [&aData, aYears](int aType) { return aData.GetHistoricalAverage(aType, aYears); });
}
