#include "../../../database/access/ClientDBFixture.h"

#include "model/accounts/EmploymentHistory.h"
#include "model/federal/storage/EmploymentHistoryDM.h"
#include "platform/firebird/FBDataSet.h"
#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <functional>

namespace {

TDateTime EHDate(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

class EmploymentHistoryDMTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClientID = AddClient(QStringLiteral("Hale"));
        FPersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(FClientID));
    }
    int Rows(THistoryType aType)
    {
        return Count(QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                    "HISTORYKIND_ID = %2")
                         .arg(FPersonID)
                         .arg(aType));
    }
    int FClientID = 0;
    int FPersonID = 0;
};

void EHFill(TEmploymentHistory& aHistory, std::initializer_list<std::tuple<TDateTime, TDateTime, double>> aTiers)
{
    aHistory.Clear();
    for (const auto& [start, end, percent] : aTiers)
        aHistory.AddTier(start, end, percent);
}

} // namespace

TEST_F(EmploymentHistoryDMTest, PlanHistoryRoundTripsInDateOrder)
{
    TdmEmploymentHistory dm(DB());
    TEmploymentHistory saved;
    // Entered out of order: reading gives them by starting date.
    EHFill(saved, {{EHDate(2012, 1, 1), EHDate(2026, 12, 31), 80},
                   {EHDate(1995, 6, 1), EHDate(2004, 5, 31), 100},
                   {EHDate(2004, 6, 1), EHDate(2011, 12, 31), 50}});
    dm.SetPlanHistory(FPersonID, saved);
    EXPECT_TRUE(dm.GetPlanHistoryExists(FPersonID));
    EXPECT_FALSE(dm.GetEmploymentHistoryExists(FPersonID));
    EXPECT_EQ(Count(QStringLiteral("select count(*) from EMPLOYMENTHISTORYINFO where PERSON_ID = %1 and "
                                   "TEMPORARYSVC = 'F'").arg(FPersonID)),
              3);

    TEmploymentHistory loaded;
    loaded.AddTier(EHDate(1990, 1, 1), EHDate(1991, 1, 1), 10);
    dm.GetPlanHistory(FPersonID, loaded);
    ASSERT_EQ(loaded.Count(), 3);
    const double percents[] = {100, 50, 80};
    const TDateTime starts[] = {EHDate(1995, 6, 1), EHDate(2004, 6, 1), EHDate(2012, 1, 1)};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.GetTier(i).StartDate(), starts[i]) << i;
        EXPECT_DOUBLE_EQ(loaded.GetTier(i).Percent(), percents[i]) << i;
    }
    EXPECT_EQ(loaded.GetTier(2).EndDate(), EHDate(2026, 12, 31));
}

TEST_F(EmploymentHistoryDMTest, EachKindIsKeptApart)
{
    TdmEmploymentHistory dm(DB());
    TEmploymentHistory work, plan;
    EHFill(work, {{EHDate(2000, 1, 1), EHDate(2010, 1, 1), 100}, {EHDate(2010, 1, 2), EHDate(2020, 1, 1), 60}});
    EHFill(plan, {{EHDate(2001, 1, 1), EHDate(2020, 1, 1), 100}});
    dm.SetEmploymentHistory(FPersonID, work);
    dm.SetPlanHistory(FPersonID, plan);
    EXPECT_EQ(Rows(htEmployment), 2);
    EXPECT_EQ(Rows(htPlan), 1);

    // Saving an empty plan history removes only the plan rows.
    TEmploymentHistory none;
    dm.SetPlanHistory(FPersonID, none);
    EXPECT_EQ(Rows(htPlan), 0);
    EXPECT_EQ(Rows(htEmployment), 2);
    TEmploymentHistory loaded;
    dm.GetPlanHistory(FPersonID, loaded);
    EXPECT_EQ(loaded.Count(), 0);

    dm.ClearEmploymentHistory(FPersonID);
    EXPECT_FALSE(dm.GetEmploymentHistoryExists(FPersonID));
}

TEST_F(EmploymentHistoryDMTest, AFailedSaveKeepsTheStoredHistory)
{
    TdmEmploymentHistory dm(DB());
    TEmploymentHistory stored;
    EHFill(stored, {{EHDate(2000, 1, 1), EHDate(2010, 1, 1), 100}, {EHDate(2010, 1, 2), EHDate(2020, 1, 1), 60}});
    dm.SetPlanHistory(FPersonID, stored);

    // The second period's date is beyond what the database can hold, so its insert fails.
    TEmploymentHistory broken;
    EHFill(broken, {{EHDate(2005, 1, 1), EHDate(2006, 1, 1), 100}, {EHDate(2007, 1, 1), 1.0e8, 100}});
    EXPECT_ANY_THROW(dm.SetPlanHistory(FPersonID, broken));

    TEmploymentHistory loaded;
    dm.GetPlanHistory(FPersonID, loaded);
    ASSERT_EQ(loaded.Count(), 2);
    EXPECT_EQ(loaded.GetTier(0).StartDate(), EHDate(2000, 1, 1));
    EXPECT_DOUBLE_EQ(loaded.GetTier(1).Percent(), 60);
}

TEST_F(EmploymentHistoryDMTest, RowsADataSetHoldsGiveWhatTheTableGives)
{
    TdmEmploymentHistory dm(DB());
    TEmploymentHistory saved;
    // Out of order, two periods on one day (told apart by key) and a time of day.
    EHFill(saved, {{EHDate(2012, 1, 1) + 0.75, EHDate(2026, 12, 31) + 0.5, 80},
                   {EHDate(1995, 6, 1), EHDate(2004, 5, 31), 100},
                   {EHDate(2004, 6, 1), EHDate(2008, 12, 31), 30},
                   {EHDate(2004, 6, 1), EHDate(2011, 12, 31), 50}});
    dm.SetPlanHistory(FPersonID, saved);
    TEmploymentHistory fromTable;
    dm.GetPlanHistory(FPersonID, fromTable);

    auto tx = DB().CreateTransaction(true);
    auto rows = DB().CreateDataset(tx.get(), QStringLiteral("EmploymentHistoryInfo"),
                                   QStringLiteral("Person_ID = :Person_Id and HistoryKind_ID = 1"));
    rows->ParamByName(QStringLiteral("Person_Id")).SetInteger(FPersonID);
    rows->Open();
    TEmploymentHistory fromRows;
    fromRows.AddTier(EHDate(1990, 1, 1), EHDate(1991, 1, 1), 10);
    TdmEmploymentHistory::GetHistory(*rows, fromRows);
    rows->Close();
    tx->Commit();

    ASSERT_EQ(fromRows.Count(), 4);
    ASSERT_EQ(fromTable.Count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fromRows.GetTier(i).StartDate(), fromTable.GetTier(i).StartDate()) << i;
        EXPECT_EQ(fromRows.GetTier(i).EndDate(), fromTable.GetTier(i).EndDate()) << i;
        EXPECT_EQ(fromRows.GetTier(i).Percent(), fromTable.GetTier(i).Percent()) << i;
    }
    EXPECT_EQ(fromRows.GetTier(1).Percent(), 30);
    EXPECT_EQ(fromRows.GetTier(3).StartDate(), EHDate(2012, 1, 1));
    EXPECT_EQ(fromRows.GetTier(3).EndDate(), EHDate(2026, 12, 31));
}

TEST_F(EmploymentHistoryDMTest, AGuardedSaveNeverReplacesPeriodsAnotherSessionStoredMeanwhile)
{
    // One period of five years from aYear.
    const auto period = [](int aYear) -> const TEmploymentHistory& {
        static TEmploymentHistory h;
        EHFill(h, {{EHDate(aYear, 1, 1), EHDate(aYear + 4, 12, 31), 100}});
        return h;
    };
    const struct {
        const char* Case;
        std::function<void(TdmEmploymentHistory&, int)> Meanwhile;
        bool OverStored, OverNone;   // a conflict when periods were read, when none were
    } cases[] = {
        {"nothing", [](TdmEmploymentHistory&, int) {}, false, false},
        {"the periods replaced", [&](TdmEmploymentHistory& d, int p) { d.SetPlanHistory(p, period(1995)); }, true, true},
        {"the periods removed", [](TdmEmploymentHistory& d, int p) { d.ClearPlanHistory(p); }, true, false},
        {"the other kind changed", [&](TdmEmploymentHistory& d, int p) { d.SetEmploymentHistory(p, period(1995)); },
         false, false},
    };
    TdmEmploymentHistory dm(DB());
    for (const bool storedFirst : {true, false})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.Case) + (storedFirst ? ", over stored periods" : ", over none"));
            dm.ClearPlanHistory(FPersonID);
            dm.ClearEmploymentHistory(FPersonID);
            if (storedFirst)
                dm.SetPlanHistory(FPersonID, period(1990));
            TFBRowSetGuard stored = TdmEmploymentHistory::Guard();
            TEmploymentHistory read;
            dm.GetHistory(FPersonID, htPlan, read, &stored);
            c.Meanwhile(dm, FPersonID);
            TEmploymentHistory before;
            dm.GetPlanHistory(FPersonID, before);
            if (storedFirst ? c.OverStored : c.OverNone) {
                EXPECT_THROW(dm.SetHistory(FPersonID, htPlan, period(2000), &stored), ERecordChanged);
                TEmploymentHistory after;
                dm.GetPlanHistory(FPersonID, after);
                ASSERT_EQ(after.Count(), before.Count());
                if (after.Count() > 0) {
                    EXPECT_EQ(after.GetTier(0).StartDate(), before.GetTier(0).StartDate());
                }
                continue;
            }
            EXPECT_NO_THROW(dm.SetHistory(FPersonID, htPlan, period(2000), &stored));
            // Its own save is no conflict for its next one.
            EXPECT_NO_THROW(dm.SetHistory(FPersonID, htPlan, period(2005), &stored));
            TEmploymentHistory after;
            dm.GetPlanHistory(FPersonID, after);
            ASSERT_EQ(after.Count(), 1);
            EXPECT_EQ(after.GetTier(0).StartDate(), EHDate(2005, 1, 1));
        }
}

TEST_F(EmploymentHistoryDMTest, ARefusedSaveInTheCallersTransactionWritesNothing)
{
    TdmEmploymentHistory dm(DB());
    TEmploymentHistory h;
    EHFill(h, {{EHDate(1990, 1, 1), EHDate(1999, 12, 31), 100}});
    dm.SetPlanHistory(FPersonID, h);
    TFBRowSetGuard stored = TdmEmploymentHistory::Guard();
    dm.GetHistory(FPersonID, htPlan, h, &stored);
    EHFill(h, {{EHDate(1991, 1, 1), EHDate(1999, 12, 31), 50}});
    dm.SetPlanHistory(FPersonID, h);   // another session
    auto tx = DB().CreateTransaction(false);
    EHFill(h, {{EHDate(2001, 1, 1), EHDate(2009, 12, 31), 100}, {EHDate(2010, 1, 1), EHDate(2012, 12, 31), 100}});
    EXPECT_THROW(dm.SetHistory(*tx, FPersonID, htPlan, h, &stored), ERecordChanged);
    tx->Rollback();
    EXPECT_EQ(Rows(htPlan), 1);
}
