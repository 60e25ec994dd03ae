// A calculator's row of one client, open in two sessions at once: a save
// writes only the columns it changed, and refuses one another session saved
// meanwhile or a row that is gone, never overwriting unseen.

#include "../../database/access/ClientDBFixture.h"

#include "calculators/common/CalcClientRow.h"
#include "platform/firebird/FBError.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

class CalcClientRowTest : public ClientDBTest
{
protected:
    int FClient = 0;

    void SetUp() override
    {
        ClientDBTest::SetUp();
        FClient = AddClient(QStringLiteral("Row"));
    }
    TCalcClientRow Loaded(const char* aTable, const char* aKey)
    {
        TCalcClientRow row(DB(), QString::fromLatin1(aTable), QString::fromLatin1(aKey));
        row.LoadClient(FClient, {});
        return row;
    }
    int Stored(const QString& aCondition)
    {
        return Count(QStringLiteral("select count(*) from SEVENTY2TINFO where CLIENT_ID = %1 and %2")
                         .arg(FClient)
                         .arg(aCondition));
    }
};

TEST_F(CalcClientRowTest, AColumnAnotherSessionSavedIsRefusedTheOthersAreWritten)
{
    TCalcClientRow first = Loaded("SEVENTY2TINFO", "SEVENTY2T_ID");
    TCalcClientRow second = Loaded("SEVENTY2TINFO", "SEVENTY2T_ID");
    ASSERT_EQ(first.RowID(), second.RowID());

    // Null to a value and a text column: both compared as read.
    second.SetValue(QStringLiteral("ActValue"), 400000.0);
    second.SetValue(QStringLiteral("GUID"), QStringLiteral("second"));
    ASSERT_NO_THROW(second.SaveClient());
    first.SetValue(QStringLiteral("IntRate"), 5.0);
    ASSERT_NO_THROW(first.SaveClient());
    EXPECT_EQ(Stored(QStringLiteral("ACTVALUE = 400000 and INTRATE = 5 and GUID = 'second'")), 1);

    const struct
    {
        const char* Column;
        QVariant Value;
    } stale[] = {{"ActValue", 1.0}, {"GUID", QStringLiteral("first")}};
    for (const auto& c : stale) {
        SCOPED_TRACE(c.Column);
        TCalcClientRow copy = first;
        copy.SetValue(QString::fromLatin1(c.Column), c.Value);
        EXPECT_THROW(copy.SaveClient(), ERecordChanged);
        EXPECT_TRUE(copy.Changed());
        EXPECT_EQ(Stored(QStringLiteral("ACTVALUE = 400000 and GUID = 'second'")), 1);
    }
    // Its own saves are no conflict, again and again.
    first.SetValue(QStringLiteral("IntRate"), 6.0);
    ASSERT_NO_THROW(first.SaveClient());
    EXPECT_FALSE(first.Changed());
    EXPECT_EQ(Stored(QStringLiteral("INTRATE = 6")), 1);
}

TEST_F(CalcClientRowTest, TheNextSaveChecksWhatTheRowHoldsNotWhatWasGiven)
{
    // A whole-number column stores 2.6 as 3; the next save of it checks 3.
    TCalcClientRow row = Loaded("SEVENTY2TINFO", "SEVENTY2T_ID");
    row.SetValue(QStringLiteral("CalcMethod_ID"), 2.6);
    ASSERT_NO_THROW(row.SaveClient());
    EXPECT_EQ(Stored(QStringLiteral("CALCMETHOD_ID = 3")), 1);
    row.SetValue(QStringLiteral("CalcMethod_ID"), 1);
    EXPECT_NO_THROW(row.SaveClient());
    EXPECT_EQ(Stored(QStringLiteral("CALCMETHOD_ID = 1")), 1);
}

TEST_F(CalcClientRowTest, ARowAnotherSessionDeletedIsNotFound)
{
    TCalcClientRow row = Loaded("SEVENTY2TINFO", "SEVENTY2T_ID");
    Run(QStringLiteral("delete from SEVENTY2TINFO where CLIENT_ID = %1").arg(FClient));
    row.SetValue(QStringLiteral("IntRate"), 5.0);
    try {
        row.SaveClient();
        ADD_FAILURE() << "saved a deleted row";
    } catch (const ERecordChanged& e) {
        ADD_FAILURE() << e.Message().toStdString();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("The row of SEVENTY2TINFO was not found; another user may have deleted it"));
    }
    EXPECT_TRUE(row.Changed());
    EXPECT_EQ(Count(QStringLiteral("select count(*) from SEVENTY2TINFO where CLIENT_ID = %1").arg(FClient)), 0);
}

TEST_F(CalcClientRowTest, TimesOfWritingAreLastWriteWins)
{
    // Every update stamps UPDATED_DATETIME: a save of the stamp alone, after
    // another session's save restamped it, still goes through.
    TCalcClientRow first = Loaded("ASSETALLOCINFO", "ASSETALLOC_ID");
    TCalcClientRow second = Loaded("ASSETALLOCINFO", "ASSETALLOC_ID");
    second.SetValue(QStringLiteral("Questionnaire_ID"), 4);
    ASSERT_NO_THROW(second.SaveClient());
    first.SetValue(QStringLiteral("Updated_DateTime"), QDateTime(QDate(2030, 1, 2), QTime(3, 4)));
    EXPECT_NO_THROW(first.SaveClient());
    first.SetValue(QStringLiteral("Questionnaire_ID"), 5);
    EXPECT_THROW(first.SaveClient(), ERecordChanged);
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ASSETALLOCINFO where CLIENT_ID = %1 and QUESTIONNAIRE_ID = 4")
                        .arg(FClient)),
              1);
}

} // namespace
