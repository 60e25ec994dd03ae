#include "../../../database/access/ClientDBFixture.h"

#include "database/access/FieldSetters.h"
#include "engine/distribution/RetireActDistMgr.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/storage/FedPenAnalysisDM.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <memory>

namespace {

TDateTime FPD(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

class FedPenAnalysisDMTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        ClientID = AddClient(QStringLiteral("Federal"));
        Client.PersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(ClientID));
        Client.SCD = FPD(1998, 4, 6);
        Client.RetireDate = FPD(2030, 12, 31);
        Run(QStringLiteral("update CLIENTINFO set UPDATED_DATETIME = null where CLIENT_ID = %1").arg(ClientID));
    }
    // An analysis whose client has a library plan with survivor options.
    std::unique_ptr<TRetireCalcs> Analysis()
    {
        auto calcs = std::make_unique<TRetireCalcs>(false);
        TRetirePerson& p = calcs->Client();
        p.SetDOB(FPD(1968, 2, 10));
        p.SetDOE(Client.SCD);
        p.SetRetireDate(Client.RetireDate);
        p.SetPlanID(156);
        return calcs;
    }
    std::unique_ptr<TdmFedPenAnalysisData> Load(TRetireCalcs& aCalcs)
    {
        auto dm = std::make_unique<TdmFedPenAnalysisData>(DB(), false, aCalcs);
        dm->LoadClient(ClientID, Client, TFedPenPerson{});
        return dm;
    }
    QVariant PersonValue(const char* aColumn)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from PERSONINFO where PERSON_ID = :id").arg(QLatin1String(aColumn)));
        q.ParamByName(QStringLiteral("id")).SetInteger(Client.PersonID);
        q.Open();
        const QVariant v = q.Field(0).IsNull() ? QVariant() : q.Field(0).AsVariant();
        q.Close();
        tx->Commit();
        return v;
    }
    int HistoryRows()
    {
        return Count(QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                    "HISTORYKIND_ID = 1").arg(Client.PersonID));
    }
    // The keys of the client's plan-history rows: a rewrite gives new ones.
    QList<int> HistoryKeys()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select EMPLOYMENTHISTORY_ID from EMPLOYMENTHISTORYINFO where PERSON_ID = "
                                           ":id and HISTORYKIND_ID = 1 order by EMPLOYMENTHISTORY_ID"));
        q.ParamByName(QStringLiteral("id")).SetInteger(Client.PersonID);
        QList<int> keys;
        for (q.Open(); !q.Eof(); q.Next())
            keys << q.Field(0).AsInteger();
        q.Close();
        tx->Commit();
        return keys;
    }
    QString CustomValues()
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select CUSTOMVALUES from PENSIONINFO where CLIENT_ID = :id"));
        q.ParamByName(QStringLiteral("id")).SetInteger(ClientID);
        q.Open();
        const QString v = q.Eof() || q.Field(0).IsNull() ? QString() : q.Field(0).AsString();
        q.Close();
        tx->Commit();
        return v;
    }
    void SetCustomValues(const QString& aText)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, QStringLiteral("update PENSIONINFO set CUSTOMVALUES = :text where CLIENT_ID = :id"));
        q.ParamByName(QStringLiteral("text")).SetString(aText);
        q.ParamByName(QStringLiteral("id")).SetInteger(ClientID);
        q.Execute();
        tx->Commit();
    }
    static QStringList Sections(const QString& aText)
    {
        TMemIniFile ini;
        ini.SetStrings(aText.split(QLatin1Char('\n')));
        QStringList sections;
        ini.ReadSections(sections);
        return sections;
    }
    bool Stamped()
    {
        return Count(QStringLiteral("select count(*) from CLIENTINFO where CLIENT_ID = %1 and UPDATED_DATETIME is "
                                    "not null").arg(ClientID)) == 1;
    }
    // The last visible option that is not the one in force.
    static int OtherOption(TDBAccount& aAct)
    {
        for (int i = aAct.Options().Count() - 1; i >= 0; --i)
            if (i != aAct.ActiveOptionIdx() && aAct.Options().Items(i).Visible())
                return i;
        return -1;
    }

    Clock::TFixedClock Today{FPD(2026, 12, 15)};
    int ClientID = 0;
    TFedPenPerson Client;
};

} // namespace

TEST_F(FedPenAnalysisDMTest, TheAnalysisValuesRoundTripWithTheRows)
{
    int option = -1;
    {
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        calcs->RetireValues().DistMgr().TaxNeutral().SetOrder(2031, {QStringLiteral("TSP_0"), QStringLiteral("SS_0")});
        TDBAccount* db = calcs->Client().DBAct();
        ASSERT_NE(db, nullptr);
        option = OtherOption(*db);
        ASSERT_GE(option, 0);
        db->SetActiveOptionIdx(option);
        TEmploymentHistory& history = calcs->Client().PlanHistory();
        history.AddTier(FPD(2010, 1, 1), FPD(2030, 12, 31), 100);
        history.AddTier(Client.SCD, FPD(2004, 6, 30), 50);
        dm->Settings().WriteString(QStringLiteral("Gap"), QStringLiteral("Page"), QStringLiteral("TSP"));
        dm->SaveClient();
        EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), option);
        EXPECT_EQ(PersonValue("PM_CUSTOMPLANVALUES").toString(), QString::fromUtf8(db->SaveCustomValuesToStream()));
        EXPECT_TRUE(Stamped());
        // The plan-history rows show what the save wrote.
        EXPECT_EQ(dm->PlanHistory(0).RecordCount(), 2);
    }
    EXPECT_EQ(HistoryRows(), 2);

    auto calcs = Analysis();
    auto dm = Load(*calcs);
    const TRetireDateActPriorties& years = calcs->RetireValues().DistMgr().TaxNeutral().Years();
    ASSERT_EQ(years.Count(), 1);
    EXPECT_EQ(years.Items(0).Year(), 2031);
    EXPECT_EQ(years.Items(0).Acts(), QStringList({QStringLiteral("TSP_0"), QStringLiteral("SS_0")}));
    // The plan history comes back in date order.
    const TEmploymentHistory& history = calcs->Client().PlanHistory();
    ASSERT_EQ(history.Count(), 2);
    EXPECT_EQ(history.GetTier(0).StartDate(), Client.SCD);
    EXPECT_EQ(history.GetTier(1).StartDate(), FPD(2010, 1, 1));
    EXPECT_EQ(dm->Settings().ReadString(QStringLiteral("Gap"), QStringLiteral("Page"), {}), QStringLiteral("TSP"));
    EXPECT_EQ(calcs->Client().DBAct()->ActiveOptionIdx(), option);

    // Saving again unchanged writes the same values and keeps the history.
    dm->SaveClient();
    EXPECT_EQ(HistoryRows(), 2);
    EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), option);
}

TEST_F(FedPenAnalysisDMTest, AFailedSaveKeepsTheStoredAnalysisValuesAndHistory)
{
    {
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        calcs->Client().PlanHistory().AddTier(FPD(2000, 1, 1), FPD(2030, 12, 31), 100);
        dm->SaveClient();
    }
    ASSERT_EQ(HistoryRows(), 1);
    const QVariant option = PersonValue("DB_SELECTED_OPTION");
    Run(QStringLiteral("update CLIENTINFO set UPDATED_DATETIME = null where CLIENT_ID = %1").arg(ClientID));

    auto calcs = Analysis();
    auto dm = Load(*calcs);
    calcs->RetireValues().DistMgr().TaxNeutral().SetOrder(2040, {QStringLiteral("Lost")});
    TDBAccount* db = calcs->Client().DBAct();
    ASSERT_NE(db, nullptr);
    db->SetActiveOptionIdx(OtherOption(*db));
    TEmploymentHistory& history = calcs->Client().PlanHistory();
    history.Clear();
    history.AddTier(FPD(2001, 1, 1), FPD(2005, 1, 1), 100);
    // A date beyond what the database holds makes the last history insert fail.
    history.AddTier(FPD(2006, 1, 1), 1.0e8, 100);
    EXPECT_ANY_THROW(dm->SaveClient());

    EXPECT_EQ(HistoryRows(), 1);
    EXPECT_EQ(PersonValue("DB_SELECTED_OPTION"), option);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from PENSIONINFO where CLIENT_ID = %1 and CUSTOMVALUES "
                                   "containing 'Lost'").arg(ClientID)),
              0);
    EXPECT_FALSE(Stamped());
    // The module read back what is stored: the analysis has the stored history again.
    ASSERT_EQ(calcs->Client().PlanHistory().Count(), 1);
    EXPECT_EQ(calcs->Client().PlanHistory().GetTier(0).StartDate(), FPD(2000, 1, 1));
}

TEST_F(FedPenAnalysisDMTest, ThePlanHistoryIsReadOnceAndWrittenOnlyWhenItChanged)
{
    {
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        TEmploymentHistory& history = calcs->Client().PlanHistory();
        history.AddTier(Client.SCD, FPD(2004, 6, 30), 50);
        history.AddTier(FPD(2010, 1, 1), FPD(2030, 12, 31), 100);
        dm->SaveClient();
    }
    const QList<int> keys = HistoryKeys();
    ASSERT_EQ(keys.size(), 2);
    const QString historyWrites = QStringLiteral("^(insert into|update|delete from) EmploymentHistoryInfo\\b");

    auto calcs = Analysis();
    std::unique_ptr<TdmFedPenAnalysisData> dm;
    const QStringList load = StatementsRunBy([&] { dm = Load(*calcs); });
    // One read per plan-history data set (client and spouse); the analysis
    // takes its copy from the client's.
    EXPECT_EQ(Matching(load, "^select .* from EmploymentHistoryInfo\\b"), 2) << load.join('\n').toStdString();
    ASSERT_EQ(calcs->Client().PlanHistory().Count(), 2);
    EXPECT_EQ(calcs->Client().PlanHistory().GetTier(0).Percent(), 50);

    // Unchanged: no history row is written, the rows keep their keys.
    const QStringList unchanged = StatementsRunBy([&] { dm->SaveClient(); });
    EXPECT_EQ(Matching(unchanged, historyWrites), 0) << unchanged.join('\n').toStdString();
    EXPECT_EQ(HistoryKeys(), keys);

    // A changed period is written, once.
    TEmploymentHistory& history = calcs->Client().PlanHistory();
    history.Clear();
    history.AddTier(Client.SCD, FPD(2004, 6, 30), 60);
    history.AddTier(FPD(2010, 1, 1), FPD(2030, 12, 31), 100);
    dm->SaveClient();
    const QList<int> rewritten = HistoryKeys();
    ASSERT_EQ(rewritten.size(), 2);
    EXPECT_NE(rewritten, keys);
    const QStringList again = StatementsRunBy([&] { dm->SaveClient(); });
    EXPECT_EQ(Matching(again, historyWrites), 0) << "the written history is what is stored now";
    EXPECT_EQ(HistoryKeys(), rewritten);

    // Emptied: the rows go.
    history.Clear();
    dm->SaveClient();
    EXPECT_EQ(HistoryRows(), 0);

    auto reloadedCalcs = Analysis();
    auto reloaded = Load(*reloadedCalcs);
    EXPECT_EQ(reloadedCalcs->Client().PlanHistory().Count(), 0);
}

// The plan page's grid posts its periods into the module's rows, which the
// save writes too; the save ends with the person's history stored, whatever
// the grid left: with the breaks turned off again the person has no periods.
TEST_F(FedPenAnalysisDMTest, ASaveStoresThePersonsHistoryOverRowsTheGridPosted)
{
    const QString historyWrites = QStringLiteral("^(insert into|update|delete from) EmploymentHistoryInfo\\b");
    for (const bool personHasThem : {false, true}) {
        SCOPED_TRACE(personHasThem ? "the person's history holds the periods" : "the person has no periods");
        Run(QStringLiteral("delete from EMPLOYMENTHISTORYINFO where PERSON_ID = %1").arg(Client.PersonID));
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        ASSERT_EQ(calcs->Client().PlanHistory().Count(), 0);
        TFBDataSet& rows = dm->PlanHistory(0);
        const TDateTime periods[2][2]{{Client.SCD, FPD(2004, 6, 30)}, {FPD(2010, 1, 1), FPD(2030, 12, 31)}};
        for (const auto& period : periods) {
            rows.Append();
            rows.FieldByName(QStringLiteral("STARTINGDATE")).SetAsDateTime(period[0]);
            rows.FieldByName(QStringLiteral("ENDINGDATE")).SetAsDateTime(period[1]);
            rows.Post();
            if (personHasThem)
                calcs->Client().PlanHistory().AddTier(period[0], period[1], 100);
        }
        dm->SaveClient();

        TEmploymentHistory stored;
        TdmEmploymentHistory(DB()).GetPlanHistory(Client.PersonID, stored);
        ASSERT_EQ(stored.Count(), personHasThem ? 2 : 0);
        if (personHasThem) {
            EXPECT_EQ(stored.GetTier(0).EndDate(), FPD(2004, 6, 30));
            EXPECT_EQ(stored.GetTier(1).StartDate(), FPD(2010, 1, 1));
        }
        EXPECT_EQ(rows.RecordCount(), stored.Count()) << "the module shows the stored rows";
        // What this save wrote is what the next one finds: nothing to write, no conflict.
        const QStringList again = StatementsRunBy([&] { EXPECT_NO_THROW(dm->SaveClient()); });
        EXPECT_EQ(Matching(again, historyWrites), 0) << again.join('\n').toStdString();
        calcs->Client().PlanHistory().AddTier(FPD(1990, 1, 1), FPD(1995, 1, 1), 50);
        EXPECT_NO_THROW(dm->SaveClient());
        EXPECT_EQ(HistoryRows(), stored.Count() + 1);
    }
}

TEST_F(FedPenAnalysisDMTest, TheStoredOptionIsInForceOnAnAnalysisThatGetsItsPlanFromTheCaller)
{
    int option = -1;
    {
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        TDBAccount* db = calcs->Client().DBAct();
        ASSERT_NE(db, nullptr);
        option = OtherOption(*db);
        ASSERT_GT(option, 0);
        db->SetActiveOptionIdx(option);
        dm->SaveClient();
    }
    // A window's analysis has no plan yet when its rows are read: the caller names it.
    Client.PlanID = 156;
    auto calcs = std::make_unique<TRetireCalcs>(false);
    auto dm = Load(*calcs);
    EXPECT_EQ(calcs->Client().PlanID(), 156);
    TDBAccount* db = calcs->Client().DBAct();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->ActiveOptionIdx(), option);
    // The pages then assign the same plan, which keeps the account and its choice.
    calcs->Client().SetPlanID(156);
    EXPECT_EQ(calcs->Client().DBAct(), db);
    EXPECT_EQ(db->ActiveOptionIdx(), option);
    dm->SaveClient();
    EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), option);
}

TEST_F(FedPenAnalysisDMTest, AFailedSaveKeepsThePlanChosenSinceTheLoad)
{
    Client.PlanID = 156;
    auto calcs = std::make_unique<TRetireCalcs>(false);
    auto dm = Load(*calcs);
    ASSERT_EQ(calcs->Client().PlanID(), 156);
    calcs->Client().SetPlanID(426);
    // A date beyond what the database holds makes the history insert fail.
    calcs->Client().PlanHistory().AddTier(FPD(2006, 1, 1), 1.0e8, 100);
    EXPECT_ANY_THROW(dm->SaveClient());
    // The rows are read again; the adviser's plan stays the one in force.
    EXPECT_EQ(calcs->Client().PlanID(), 426);
    EXPECT_NE(calcs->Client().DCAct(), nullptr);
}

TEST_F(FedPenAnalysisDMTest, ASaveNeverOverwritesWhatAnotherSessionSavedMeanwhile)
{
    const struct {
        const char* Case;
        bool OptionHere;    // the analysis chose another option too
        bool HistoryHere;   // the analysis changed the plan history too
        bool Refused;
    } cases[] = {
        {"the option, left alone here", false, false, false},
        {"the option, chosen here too", true, false, true},
        {"the plan history, changed here", false, true, true},
    };
    {
        // The rows a first load adds are stored.
        auto calcs = Analysis();
        Load(*calcs)->SaveClient();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        TEmploymentHistory start;
        start.AddTier(FPD(2000, 1, 1), FPD(2030, 12, 31), 100);
        TdmEmploymentHistory(DB()).SetPlanHistory(Client.PersonID, start);
        Run(QStringLiteral("update PERSONINFO set DB_SELECTED_OPTION = 0 where PERSON_ID = %1").arg(Client.PersonID));
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        TDBAccount* db = calcs->Client().DBAct();
        ASSERT_NE(db, nullptr);
        const int chosen = OtherOption(*db);
        ASSERT_GT(chosen, 0);

        // Another session stores an option and a history meanwhile.
        Run(QStringLiteral("update PERSONINFO set DB_SELECTED_OPTION = %1 where PERSON_ID = %2").arg(chosen).arg(Client.PersonID));
        TEmploymentHistory other;
        other.AddTier(FPD(2001, 1, 1), FPD(2030, 12, 31), 80);
        TdmEmploymentHistory(DB()).SetPlanHistory(Client.PersonID, other);
        const QList<int> keys = HistoryKeys();

        if (c.OptionHere)
            db->SetActiveOptionIdx(OtherOption(*db));
        if (c.HistoryHere)
            calcs->Client().PlanHistory().AddTier(FPD(1990, 1, 1), FPD(1995, 1, 1), 50);
        const int option = db->ActiveOptionIdx();
        if (c.Refused) {
            EXPECT_THROW(dm->SaveClient(), ERecordChanged);
            // The edits stay, and so does what they were made over: saving
            // again is refused again.
            EXPECT_EQ(db->ActiveOptionIdx(), option);
            EXPECT_EQ(calcs->Client().PlanHistory().Count(), c.HistoryHere ? 2 : 1);
            EXPECT_THROW(dm->SaveClient(), ERecordChanged);
            EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), chosen);
        } else {
            EXPECT_NO_THROW(dm->SaveClient());
            EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), chosen);
        }
        EXPECT_EQ(HistoryKeys(), keys);
    }
}

TEST_F(FedPenAnalysisDMTest, TheSessionsOwnSavesAreNoConflictForItsNextOnes)
{
    auto calcs = Analysis();
    auto dm = Load(*calcs);
    TDBAccount* db = calcs->Client().DBAct();
    ASSERT_NE(db, nullptr);
    const int chosen = OtherOption(*db);
    TEmploymentHistory& history = calcs->Client().PlanHistory();
    db->SetActiveOptionIdx(chosen);
    history.AddTier(FPD(2000, 1, 1), FPD(2030, 12, 31), 100);
    dm->SaveClient();
    db->SetActiveOptionIdx(0);
    history.AddTier(FPD(1985, 1, 1), FPD(1986, 1, 1), 10);
    EXPECT_NO_THROW(dm->SaveClient());
    db->SetActiveOptionIdx(chosen);
    history.AddTier(FPD(1980, 1, 1), FPD(1981, 1, 1), 10);
    EXPECT_NO_THROW(dm->SaveClient());
    EXPECT_EQ(PersonValue("DB_SELECTED_OPTION").toInt(), chosen);
    EXPECT_EQ(HistoryRows(), 3);
}

// A text another part of the program keeps in the column too, in the order an
// earlier save left it, with the account list in an encoding of its own.
TEST_F(FedPenAnalysisDMTest, AnUnchangedDistributionOrderLeavesTheStoredTextAsItWas)
{
    {
        auto calcs = Analysis();
        Load(*calcs)->SaveClient();
    }
    const QString stored = QStringLiteral(
        "[Notes]\nText=kept\n\n"
        "[ActPriority-ByDate]\nCount=1\n\n"
        "[ActPriority-ByDate_1]\nYear=2031\nAccounts=TSP_0%0d%0aSS_0%0d%0a\n\n"
        "[ActPriorityByBracket]\nCount=1\n\n"
        "[ActPriorityByBracket_1]\nYear=2032\nBracket=22\nAccounts=TSP_0%0d%0a\n\n"
        "[TaxWiseActTypeConfig]\nCount=0\n");
    SetCustomValues(stored);

    auto calcs = Analysis();
    auto dm = Load(*calcs);
    auto otherCalcs = Analysis();
    auto other = Load(*otherCalcs);
    // The older text reads.
    const TRetireDateActPriorties& years = calcs->RetireValues().DistMgr().TaxNeutral().Years();
    ASSERT_EQ(years.Count(), 1);
    EXPECT_EQ(years.Items(0).Acts(), QStringList({QStringLiteral("TSP_0"), QStringLiteral("SS_0")}));

    dm->SaveClient();
    EXPECT_EQ(CustomValues(), stored) << "an unchanged save writes the text back as it was read";

    // Another session's change of the order is no conflict for this
    // session's save, which changed nothing there.
    otherCalcs->RetireValues().DistMgr().TaxNeutral().SetOrder(2035, {QStringLiteral("SS_0")});
    other->SaveClient();
    const QString changed = CustomValues();
    EXPECT_NE(changed, stored);
    EXPECT_EQ(Sections(changed), Sections(stored) << QStringLiteral("ActPriority-ByDate_2"))
        << "the sections keep the order they were read in, a new one after them";
    EXPECT_NO_THROW(dm->SaveClient());
    EXPECT_EQ(CustomValues(), changed);
    EXPECT_NO_THROW(other->SaveClient());
    EXPECT_EQ(CustomValues(), changed) << "nor is the session's own save for its next one";
}

TEST_F(FedPenAnalysisDMTest, ARefusedSaveKeepsTheEditsAndIsRefusedAgainUntilTheRowsAreReadAnew)
{
    {
        auto calcs = Analysis();
        Load(*calcs)->SaveClient();
    }
    auto calcs = Analysis();
    auto dm = Load(*calcs);
    // Another session stores an order and a waiting time meanwhile.
    {
        auto otherCalcs = Analysis();
        auto other = Load(*otherCalcs);
        otherCalcs->RetireValues().DistMgr().TaxNeutral().SetOrder(2030, {QStringLiteral("Theirs")});
        SetFieldInteger(other->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 7);
        other->SaveClient();
    }
    const QString theirs = CustomValues();
    TRetireActDistMgr& order = calcs->RetireValues().DistMgr();
    order.TaxNeutral().SetOrder(2040, {QStringLiteral("Mine")});
    SetFieldInteger(dm->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 3);
    dm->Settings().WriteString(QStringLiteral("Gap"), QStringLiteral("Page"), QStringLiteral("TSP"));

    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE(attempt);
        EXPECT_THROW(dm->SaveClient(), ERecordChanged);
        ASSERT_EQ(order.TaxNeutral().Years().Count(), 1);
        EXPECT_EQ(order.TaxNeutral().Years().Items(0).Acts(), QStringList({QStringLiteral("Mine")}));
        EXPECT_EQ(dm->MonthsToWait(), 3);
        EXPECT_EQ(dm->Settings().ReadString(QStringLiteral("Gap"), QStringLiteral("Page"), {}), QStringLiteral("TSP"));
        EXPECT_TRUE(dm->DataChanged());
        EXPECT_EQ(CustomValues(), theirs);
        EXPECT_EQ(Count(QStringLiteral("select MONTHSTOWAIT from PENSIONINFO where CLIENT_ID = %1").arg(ClientID)), 7);
    }

    // Read anew, the stored values show and are the module's to write over.
    dm->CancelChanges();
    EXPECT_EQ(dm->MonthsToWait(), 7);
    EXPECT_EQ(order.TaxNeutral().Years().Items(0).Acts(), QStringList({QStringLiteral("Theirs")}));
    SetFieldInteger(dm->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 3);
    EXPECT_NO_THROW(dm->SaveClient());
    EXPECT_EQ(Count(QStringLiteral("select MONTHSTOWAIT from PENSIONINFO where CLIENT_ID = %1").arg(ClientID)), 3);
}

// What a refused save wrote, and what the analysis posted at once before it,
// must not keep another session from saving the client while the adviser
// reads the message or goes on looking at the window.
TEST_F(FedPenAnalysisDMTest, ARefusedSaveHoldsNoRowAnotherSessionSaves)
{
    const struct {
        const char* Case;
        bool History;   // refused over the plan history, after the pension row was written
        bool Posted;    // an income row posted at once before the save
    } cases[] = {
        {"refused over the plan history", true, false},
        {"refused over the pension row, an income row posted before", false, true},
    };
    {
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        calcs->Client().PlanHistory().AddTier(FPD(2000, 1, 1), FPD(2030, 12, 31), 100);
        dm->SaveClient();
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        auto calcs = Analysis();
        auto dm = Load(*calcs);
        // Another session saves meanwhile.
        if (c.History) {
            TEmploymentHistory theirs;
            theirs.AddTier(FPD(2001, 1, 1), FPD(2030, 12, 31), 80);
            TdmEmploymentHistory(DB()).SetPlanHistory(Client.PersonID, theirs);
            calcs->Client().PlanHistory().AddTier(FPD(1990, 1, 1), FPD(1995, 1, 1), 50);
        } else {
            Run(QStringLiteral("update PENSIONINFO set MONTHSTOWAIT = 7 where CLIENT_ID = %1").arg(ClientID));
        }
        if (c.Posted) {
            ASSERT_TRUE(dm->RetireIncomes().IsEmpty());
            dm->CheckCustomIncomeModel();
        }
        SetFieldInteger(dm->Pension().FieldByName(QStringLiteral("MONTHSTOWAIT")), 3);
        EXPECT_THROW(dm->SaveClient(), ERecordChanged);

        TFBTransaction other(DB().IBConn());
        other.SetLockTimeout(1);
        for (const QString& sql : {QStringLiteral("update PENSIONINFO set MONTHSTOWAIT = 9 where CLIENT_ID = %1"),
                                   QStringLiteral("update CLIENTINFO set LASTNAME = 'Theirs' where CLIENT_ID = %1")}) {
            TFBStatement q(other, sql.arg(ClientID));
            EXPECT_NO_THROW(q.Execute()) << sql.toStdString();
        }
        other.Commit();
        // The edits are still the window's, and still refused.
        EXPECT_EQ(dm->MonthsToWait(), 3);
        EXPECT_TRUE(dm->DataChanged());
        EXPECT_THROW(dm->SaveClient(), ERecordChanged);
        EXPECT_EQ(Count(QStringLiteral("select MONTHSTOWAIT from PENSIONINFO where CLIENT_ID = %1").arg(ClientID)), 9);
        dm->CancelChanges();
        EXPECT_EQ(dm->MonthsToWait(), 9);
    }
}
