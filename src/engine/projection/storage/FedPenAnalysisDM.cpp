#include "engine/projection/storage/FedPenAnalysisDM.h"

#include "database/access/DBAccess.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

TdmFedPenAnalysisData::TdmFedPenAnalysisData(TDBAccess& aDB, bool aAdvanced, TRetireCalcs& aRetireCalcs,
                                             const TDefaultSetup* aDefaults)
    : TdmFedPenData(aDB, aAdvanced, aDefaults), FRetireCalcs(aRetireCalcs)
{
}

void TdmFedPenAnalysisData::LoadCustomValues(const TMemIniFile& aIni) { FRetireCalcs.LoadDistPriority(aIni); }

void TdmFedPenAnalysisData::SaveCustomValues(TMemIniFile& aIni) { FRetireCalcs.SaveDistPriority(aIni); }

void TdmFedPenAnalysisData::LoadPersons()
{
    for (TStoredPlanHistory& stored : FStoredPlanHistory) {
        stored.PersonID = 0;
        stored.Periods.Clear();
    }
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
        stored.PersonID = id;
        stored.Periods.AssignTiers(person.PlanHistory());
        // The plan's stored choices, so that a save writes back what was read.
        auto* db = dynamic_cast<TDBAccount*>(person.PlanAccount());
        if (!db)
            continue;
        if (!tx)
            tx = DB().CreateTransaction(true);
        auto read = DB().CreateCursor(
            tx.get(), QStringLiteral("select DB_Selected_Option, PM_CustomPlanValues from PersonInfo where Person_ID=:Person_ID"));
        read->ParamByName(QStringLiteral("Person_ID")).SetInteger(id);
        read->Open();
        if (!read->Eof()) {
            db->LoadCustomValuesFromStream(read->Field(1).IsNull() ? QByteArray() : read->Field(1).AsString().toUtf8());
            if (person.PensionActType() == pptDB && !read->Field(0).IsNull())
                db->SetActiveOptionIdx(read->Field(0).AsInteger());
        }
        read->Close();
    }
    if (tx)
        tx->Commit();
}

bool TdmFedPenAnalysisData::PlanHistoryChanged(int aCS, int aPersonID) const
{
    const TStoredPlanHistory& stored = FStoredPlanHistory[aCS];
    const TEmploymentHistory& current = FRetireCalcs.Persons(aCS).PlanHistory();
    if (stored.PersonID != aPersonID || stored.Periods.Count() != current.Count())
        return true;
    // Exact values: any change of what the rows hold is written.
    for (int i = 0; i < current.Count(); ++i) {
        const TEmploymentHistoryItem& a = stored.Periods.GetTier(i);
        const TEmploymentHistoryItem& b = current.GetTier(i);
        if (a.StartDate() != b.StartDate() || a.EndDate() != b.EndDate() || a.Percent() != b.Percent())
            return true;
    }
    return false;
}

void TdmFedPenAnalysisData::SavePersons(TFBTransaction& aTx)
{
    // The database's change triggers stamp the client's update time. A person's
    // plan history is written only when it changed since it was read or
    // written: rewriting the same periods would only give them new keys.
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

        auto read = DB().CreateCursor(
            &aTx, QStringLiteral("select DB_Selected_Option, PM_CustomPlanValues from PersonInfo where Person_ID=:Person_ID"));
        read->ParamByName(QStringLiteral("Person_ID")).SetInteger(id);
        read->Open();
        if (read->Eof())
            continue;
        const TFBValue& storedOption = read->Field(0);
        const bool optionKnown = !storedOption.IsNull();
        const int option = optionKnown ? storedOption.AsInteger() : 0;
        const QString storedCustom = read->Field(1).IsNull() ? QString() : read->Field(1).AsString();
        read->Close();

        const bool writeOption = db && person.PensionActType() == pptDB && (!optionKnown || option != db->ActiveOptionIdx());
        const QString custom = db ? QString::fromUtf8(db->SaveCustomValuesToStream()) : QString();
        // An account without customised options writes nothing over an empty column.
        const bool onlyDefaults = db && db->ActiveOptionIdx() == 0 && !custom.contains(QLatin1String("OPTION_"));
        const bool writeCustom = custom != storedCustom && !(storedCustom.isEmpty() && onlyDefaults);
        if (writeOption || writeCustom) {
            QStringList sets;
            if (writeOption)
                sets << QStringLiteral("DB_Selected_Option=:Option");
            if (writeCustom)
                sets << QStringLiteral("PM_CustomPlanValues=:Custom");
            auto update = DB().CreateDSQL(&aTx, QStringLiteral("update PersonInfo set ") + sets.join(u',') +
                                                    QStringLiteral(" where Person_ID=:Person_ID"));
            if (writeOption)
                update->ParamByName(QStringLiteral("Option")).SetInteger(db->ActiveOptionIdx());
            if (writeCustom)
                update->ParamByName(QStringLiteral("Custom")).SetString(custom);
            update->ParamByName(QStringLiteral("Person_ID")).SetInteger(id);
            update->Execute();
        }
        if (PlanHistoryChanged(cs, id)) {
            history.SetHistory(aTx, id, htPlan, person.PlanHistory());
            // A failed save reloads the module, which reads this again.
            FStoredPlanHistory[cs].PersonID = id;
            FStoredPlanHistory[cs].Periods.AssignTiers(person.PlanHistory());
        }
    }
}
