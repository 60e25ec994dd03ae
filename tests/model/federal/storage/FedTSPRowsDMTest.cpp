#include "../../../database/access/ClientDBFixture.h"

#include "foundation/settings/DefaultSetup.h"
#include "foundation/settings/SetupTSPData.h"
#include "foundation/types/Clock.h"
#include "model/federal/storage/FedTSPRowsDM.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

namespace {

class FedTSPRowsDMTest : public ClientDBTest
{
protected:
    void SetUp() override
    {
        ClientDBTest::SetUp();
        const int client = AddClient(QStringLiteral("Moss"));
        FPersonID = Count(QStringLiteral("select max(PERSON_ID) from PERSONINFO where CLIENT_ID = %1").arg(client));
    }
    void AddCustomRow(int aFundID, double aBalance, double aAllocation, double aRothBalance, double aRothAllocation)
    {
        auto tx = DB().CreateTransaction(false);
        TFBStatement q(*tx, "insert into TSPCUSTOMALLOCINFO (PERSON_ID, LIFECYCLE_ID, BALANCE, ALLOCATION, ROTHBALANCE, "
                            "ROTHALLOCATION) values (:P, :L, :B, :A, :RB, :RA)");
        q.ParamByName("P").SetInteger(FPersonID);
        q.ParamByName("L").SetInteger(aFundID);
        q.ParamByName("B").SetDouble(aBalance);
        q.ParamByName("A").SetDouble(aAllocation);
        q.ParamByName("RB").SetDouble(aRothBalance);
        q.ParamByName("RA").SetDouble(aRothAllocation);
        q.Execute();
        tx->Commit();
    }
    double Value(const QString& aColumn, int aFundID)
    {
        auto tx = DB().CreateTransaction(true);
        TFBStatement q(*tx, QStringLiteral("select %1 from TSPCUSTOMALLOCINFO where PERSON_ID = :P and LIFECYCLE_ID = :L")
                                .arg(aColumn));
        q.ParamByName("P").SetInteger(FPersonID);
        q.ParamByName("L").SetInteger(aFundID);
        q.Open();
        return q.Eof() ? -1 : q.Field(0).AsDouble();
    }
    int CustomRows() { return Count(QStringLiteral("select count(*) from TSPCUSTOMALLOCINFO where PERSON_ID = %1").arg(FPersonID)); }
    Clock::TFixedClock FToday{DateTime::EncodeDate(2026, 12, 15)};
    int FPersonID = 0;
};

} // namespace

TEST_F(FedTSPRowsDMTest, SingleFundRowsAreAddedOnceWithTheirDefaultRates)
{
    TDefaultSetup defaults;
    TdmFedTSPRows dm(DB());
    dm.CheckTSPGFCSIAlloc(FPersonID, defaults);
    dm.CheckTSPGFCSIAlloc(FPersonID, defaults);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from TSPALLOCINFO where PERSON_ID = %1").arg(FPersonID)), 5);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct TSPTYPE_ID) from TSPALLOCINFO where PERSON_ID = %1").arg(FPersonID)), 5);

    TTSPHistoricalData history;
    std::vector<TSPHistoricalInfo> months;
    for (int m = 1; m <= 12; ++m) {
        TSPHistoricalInfo r;
        r.RateDate = DateTime::EncodeDate(2025, m, 1);
        r.GRate = 1;
        months.push_back(r);
    }
    QString error;
    ASSERT_TRUE(history.ReplaceMonthlyData(months, error));
    dm.AssignHistoricalAverageROR(FPersonID, history, 1);
    EXPECT_EQ(Count(QStringLiteral("select round(RATE * 100) from TSPALLOCINFO where PERSON_ID = %1 and TSPTYPE_ID = 0")
                        .arg(FPersonID)),
              qRound(history.GetHistoricalAverage(tspG, 1) * 100));
}

TEST_F(FedTSPRowsDMTest, OnlyFundsOnOfferGetRows)
{
    TdmFedTSPRows dm(DB());
    AddCustomRow(2030, 10, 0, 0, 0);
    dm.CheckTSPCustomAlloc(FPersonID);
    // L Income and L 2030 to L 2075; not the expired funds nor the pseudo-funds.
    EXPECT_EQ(CustomRows(), 11);
    EXPECT_DOUBLE_EQ(Value("BALANCE", 2030), 10);
    EXPECT_EQ(Value("BALANCE", 2025), -1);
}

TEST_F(FedTSPRowsDMTest, ExpiredFundsMoveIntoLIncome)
{
    TdmFedTSPRows dm(DB());
    AddCustomRow(TTSPIncome::FundID, 100, 5, 0, 0);
    AddCustomRow(2020, 1000, 10, 50, 2);
    AddCustomRow(2025, 500, 20, 25, 3);
    AddCustomRow(2040, 70, 30, 0, 0);
    EXPECT_TRUE(dm.MoveExpiredLCF(FPersonID));
    EXPECT_EQ(CustomRows(), 2);
    EXPECT_DOUBLE_EQ(Value("BALANCE", TTSPIncome::FundID), 1600);
    EXPECT_DOUBLE_EQ(Value("ALLOCATION", TTSPIncome::FundID), 35);
    EXPECT_DOUBLE_EQ(Value("ROTHBALANCE", TTSPIncome::FundID), 75);
    EXPECT_DOUBLE_EQ(Value("ROTHALLOCATION", TTSPIncome::FundID), 5);
    EXPECT_DOUBLE_EQ(Value("BALANCE", 2040), 70);
    EXPECT_FALSE(dm.MoveExpiredLCF(FPersonID));
}

TEST_F(FedTSPRowsDMTest, WithoutAnLIncomeRowTheBalancesAreNotLost)
{
    TdmFedTSPRows dm(DB());
    AddCustomRow(2025, 500, 20, 25, 3);
    EXPECT_TRUE(dm.MoveExpiredLCF(FPersonID));
    EXPECT_EQ(CustomRows(), 1);
    EXPECT_DOUBLE_EQ(Value("BALANCE", TTSPIncome::FundID), 500);
    EXPECT_DOUBLE_EQ(Value("ROTHALLOCATION", TTSPIncome::FundID), 3);
}
