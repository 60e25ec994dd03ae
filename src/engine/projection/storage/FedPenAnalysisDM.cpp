#include "engine/projection/storage/FedPenAnalysisDM.h"

#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {
const QString FPAOptionColumn = QStringLiteral("DB_SELECTED_OPTION");
const QString FPACustomColumn = QStringLiteral("PM_CUSTOMPLANVALUES");

TFBRowGuard FPAPersonGuard() { return TFBRowGuard(QStringLiteral("PERSONINFO"), QStringLiteral("PERSON_ID"), {FPAOptionColumn, FPACustomColumn}); }
} // namespace

TdmFedPenAnalysisData::TdmFedPenAnalysisData(TDBAccess& aDB, bool aAdvanced, TRetireCalcs& aRetireCalcs,
                                             const TDefaultSetup* aDefaults)
    : TdmFedPenData(aDB, aAdvanced, aDefaults), FRetireCalcs(aRetireCalcs),
      FStoredPerson{FPAPersonGuard(), FPAPersonGuard()},
      FStoredRows{TdmEmploymentHistory::Guard(), TdmEmploymentHistory::Guard()}
{
}

void TdmFedPenAnalysisData::LoadCustomValues(const TMemIniFile& aIni) { FRetireCalcs.LoadDistPriority(aIni); }

void TdmFedPenAnalysisData::SaveCustomValues(TMemIniFile& aIni) { FRetireCalcs.SaveDistPriority(aIni); }

void TdmFedPenAnalysisData::LoadPersons()
{
    FKeepStored = false;
    for (TStoredPlanHistory& stored : FStoredPlanHistory) {
        stored.PersonID = 0;
        stored.Periods.Clear();
    }
    for (TFBRowGuard& g : FStoredPerson)
        g.Forget();
    for (TFBRowSetGuard& g : FStoredRows)
        g.Forget();
    std::unique_ptr<TFBTransaction> tx;
    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        TStoredPlanHistory& stored = FStoredPlanHistory[cs];
        const int id = Person(cs).PersonID;
        if (id <= 0)
            continue;
        TRetirePerson& person = FRetireCalcs.Persons(cs);
        // The stored choices belong to the account of the person's plan: it is
        // made now, so that they are not lost when the pages assign the plan.
        if (Person(cs).PlanID > 0 && Person(cs).PlanID != person.PlanID())
            person.SetPlanID(Person(cs).PlanID);
        // The module's plan-history rows are the person's stored periods: they
        // are not read a second time.
        TdmEmploymentHistory::GetHistory(PlanHistory(cs), person.PlanHistory());
        TdmEmploymentHistory::TakeRows(PlanHistory(cs), id, htPlan, FStoredRows[cs]);
        stored.PersonID = id;
        stored.Periods.AssignTiers(person.PlanHistory());
        // The plan's stored choices, so that a save writes back what was read.
        if (!tx)
            tx = DB().CreateTransaction(true);
        TFBRowGuard& row = FStoredPerson[cs];
        auto* db = dynamic_cast<TDBAccount*>(person.PlanAccount());
        if (!row.Read(*tx, id) || !db)
            continue;
        const TFBValue& option = row.Value(FPAOptionColumn);
        const TFBValue& custom = row.Value(FPACustomColumn);
        db->LoadCustomValuesFromStream(custom.IsNull() ? QByteArray() : custom.AsString().toUtf8());
        if (person.PensionActType() == pptDB && !option.IsNull())
            db->SetActiveOptionIdx(option.AsInteger());
    }
    if (tx)
        tx->Commit();
}

namespace {
// Exact values: any change of what the rows hold is written.
bool FPASamePeriods(const TEmploymentHistory& aA, const TEmploymentHistory& aB)
{
    if (aA.Count() != aB.Count())
        return false;
    for (int i = 0; i < aA.Count(); ++i) {
        const TEmploymentHistoryItem& a = aA.GetTier(i);
        const TEmploymentHistoryItem& b = aB.GetTier(i);
        if (a.StartDate() != b.StartDate() || a.EndDate() != b.EndDate() || a.Percent() != b.Percent())
            return false;
    }
    return true;
}
} // namespace

bool TdmFedPenAnalysisData::PlanHistoryChanged(int aCS, int aPersonID) const
{
    const TStoredPlanHistory& stored = FStoredPlanHistory[aCS];
    const TEmploymentHistory& current = FRetireCalcs.Persons(aCS).PlanHistory();
    if (stored.PersonID != aPersonID || !FPASamePeriods(stored.Periods, current))
        return true;
    // The plan page's grid edits the module's rows, and the save writes them
    // before the persons: rows the person's history does not hold (periods
    // entered and then left out with the breaks turned off) are replaced too.
    TEmploymentHistory rows;
    TdmEmploymentHistory::GetHistory(PlanHistory(aCS), rows);
    return !FPASamePeriods(rows, current);
}

void TdmFedPenAnalysisData::SavePersons(TFBTransaction& aTx)
{
    // The database's change triggers stamp the client's update time. A person's
    // plan history is written only when it changed since it was read or
    // written: rewriting the same periods would only give them new keys.
    // Both persons are checked before anything is written, so that a refusal
    // leaves what was read as it was.
    struct TWrite
    {
        int PersonID = 0;
        QStringList Columns;
        bool History = false;
    };
    std::array<TWrite, 2> writes;
    TdmEmploymentHistory history(DB());
    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        const int id = Person(cs).PersonID;
        TRetirePerson& person = FRetireCalcs.Persons(cs);
        TPensionAccount* account = person.PlanAccount();
        if (id > 0)
            SetPersonPlanID(cs, person.PlanID());
        if (id <= 0 || !account)
            continue;
        auto* db = dynamic_cast<TDBAccount*>(account);

        // What the analysis changed is measured against what it read, not
        // against what another session stored since.
        TFBRowGuard& row = FStoredPerson[cs];
        if (!row.HasRead(id) && !row.Read(aTx, id))
            continue;
        TWrite& w = writes[cs];
        w.PersonID = id;
        const TFBValue& storedOption = row.Value(FPAOptionColumn);
        const bool optionKnown = !storedOption.IsNull();
        const int option = optionKnown ? storedOption.AsInteger() : 0;
        const TFBValue& storedCustomValue = row.Value(FPACustomColumn);
        const QString storedCustom = storedCustomValue.IsNull() ? QString() : storedCustomValue.AsString();

        const bool writeOption = db && person.PensionActType() == pptDB && (!optionKnown || option != db->ActiveOptionIdx());
        const QString custom = db ? QString::fromUtf8(db->SaveCustomValuesToStream()) : QString();
        // An account without customised options writes nothing over an empty column.
        const bool onlyDefaults = db && db->ActiveOptionIdx() == 0 && !custom.contains(QLatin1String("OPTION_"));
        const bool writeCustom = custom != storedCustom && !(storedCustom.isEmpty() && onlyDefaults);
        if (writeOption)
            w.Columns << FPAOptionColumn;
        if (writeCustom)
            w.Columns << FPACustomColumn;
        w.History = PlanHistoryChanged(cs, id);
        // The module's plan-history rows hold what was read with this
        // session's own edits; after a refusal what the edits were made over
        // counts.
        if (w.History && !FKeepStored)
            TdmEmploymentHistory::TakeRows(PlanHistory(cs), id, htPlan, FStoredRows[cs]);
        try {
            if (!w.Columns.isEmpty())
                row.Check(aTx, id, w.Columns);
            if (w.History)
                history.CheckHistory(aTx, id, htPlan, FStoredRows[cs]);
        } catch (const ERecordChanged&) {
            FKeepStored = true;
            throw;
        }
    }
    for (int cs = 0; cs <= FRetireCalcs.HighCS(); ++cs) {
        const TWrite& w = writes[cs];
        if (w.PersonID <= 0)
            continue;
        TRetirePerson& person = FRetireCalcs.Persons(cs);
        auto* db = dynamic_cast<TDBAccount*>(person.PlanAccount());
        if (!w.Columns.isEmpty()) {
            QStringList sets;
            for (const QString& c : w.Columns)
                sets << c + QStringLiteral("=:") + c;
            auto update = DB().CreateDSQL(&aTx, QStringLiteral("update PersonInfo set ") + sets.join(u',') +
                                                    QStringLiteral(" where Person_ID=:Person_ID"));
            if (w.Columns.contains(FPAOptionColumn))
                update->ParamByName(FPAOptionColumn).SetInteger(db->ActiveOptionIdx());
            if (w.Columns.contains(FPACustomColumn))
                update->ParamByName(FPACustomColumn).SetString(QString::fromUtf8(db->SaveCustomValuesToStream()));
            update->ParamByName(QStringLiteral("Person_ID")).SetInteger(w.PersonID);
            update->Execute();
            // The session's own save is no conflict for its next one. A save
            // that fails otherwise reloads the module, which reads this again.
            FStoredPerson[cs].Reread(aTx, w.PersonID, w.Columns);
        }
        if (w.History) {
            history.SetHistory(aTx, w.PersonID, htPlan, person.PlanHistory(), &FStoredRows[cs]);
            FStoredPlanHistory[cs].PersonID = w.PersonID;
            FStoredPlanHistory[cs].Periods.AssignTiers(person.PlanHistory());
        }
    }
    FKeepStored = false;
}
