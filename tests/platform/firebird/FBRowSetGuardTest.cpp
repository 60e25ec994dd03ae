#include "FBTestDatabase.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Periods of two persons; the guard holds person 1's, their BEGAN and NOTE.
class FBRowSetGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FDB.Run("create table PERIODS (PERIOD_ID integer not null primary key, PERSON_ID integer, BEGAN integer, "
                "NOTE blob sub_type text, SEEN integer)");
        Refill();
    }
    void Refill()
    {
        FDB.Run("delete from PERIODS");
        FDB.Run("insert into PERIODS values (1, 1, 2000, 'first', 0)");
        FDB.Run("insert into PERIODS values (2, 1, 2005, 'second', 0)");
        FDB.Run("insert into PERIODS values (3, 2, 2001, 'other', 0)");
    }
    TFBRowSetGuard Guard(TFBRowSetGuard::TRemoved aRemoved = TFBRowSetGuard::TRemoved::Changed) const
    {
        return TFBRowSetGuard(QStringLiteral("PERIODS"), QStringLiteral("PERIOD_ID"), {QStringLiteral("BEGAN"), QStringLiteral("NOTE")},
                              QStringLiteral("PERSON_ID = :P"), aRemoved);
    }
    static TFBRowSetGuard::TBind Person(int aID)
    {
        return [aID](TFBStatement& q) { q.ParamByName(QStringLiteral("P")).SetInteger(aID); };
    }
    void Read(TFBRowSetGuard& aGuard, int aPerson)
    {
        TFBTransaction tx(FDB.Conn(), true);
        aGuard.Read(tx, aPerson, Person(aPerson));
        tx.Commit();
    }
    // The check in a transaction of its own, as a save makes it.
    void Check(const TFBRowSetGuard& aGuard, int aPerson)
    {
        TFBTransaction tx(FDB.Conn());
        tx.SetLockTimeout(1);
        aGuard.Check(tx, aPerson, Person(aPerson));
        tx.Commit();
    }
    TFBTestDatabase FDB;
};

} // namespace

TEST_F(FBRowSetGuardTest, AnyRowOfTheSetChangedAddedOrRemovedSinceTheReadIsAConflict)
{
    const struct {
        const char* Case;
        const char* Meanwhile;   // what another session commits between read and check
        bool Conflict;
    } cases[] = {
        {"nothing", nullptr, false},
        {"a guarded column", "update PERIODS set BEGAN = 2006 where PERIOD_ID = 2", true},
        {"the text column", "update PERIODS set NOTE = 'changed' where PERIOD_ID = 1", true},
        {"a column the save does not write", "update PERIODS set SEEN = 1 where PERIOD_ID = 1", false},
        {"the same value written again", "update PERIODS set BEGAN = 2000 where PERIOD_ID = 1", false},
        {"a row added", "insert into PERIODS values (4, 1, 2010, null, 0)", true},
        {"a row removed", "delete from PERIODS where PERIOD_ID = 2", true},
        {"a row moved in from another set", "update PERIODS set PERSON_ID = 1 where PERIOD_ID = 3", true},
        {"another person's row", "update PERIODS set BEGAN = 1999 where PERIOD_ID = 3", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Refill();
        TFBRowSetGuard guard = Guard();
        Read(guard, 1);
        if (c.Meanwhile)
            FDB.Run(QLatin1String(c.Meanwhile));
        if (c.Conflict)
            EXPECT_THROW(Check(guard, 1), ERecordChanged);
        else
            EXPECT_NO_THROW(Check(guard, 1));
    }
}

// A save that tells a row gone from a row changed: only rows removed, the
// others as read, is the row gone; anything else changed with it is a change.
TEST_F(FBRowSetGuardTest, ASetThatOnlyLostRowsIsARowGoneWhenTheSaveAsks)
{
    enum class TRaised { Nothing, Changed, Gone };
    const struct {
        const char* Case;
        const char* Meanwhile;
        TRaised Raised;
    } cases[] = {
        {"nothing", nullptr, TRaised::Nothing},
        {"a row removed", "delete from PERIODS where PERIOD_ID = 2", TRaised::Gone},
        {"every row removed", "delete from PERIODS where PERSON_ID = 1", TRaised::Gone},
        {"a row moved out to another set", "update PERIODS set PERSON_ID = 2 where PERIOD_ID = 1", TRaised::Gone},
        {"a row removed, the other changed",
         "execute block as begin delete from PERIODS where PERIOD_ID = 2; "
         "update PERIODS set NOTE = 'changed' where PERIOD_ID = 1; end",
         TRaised::Changed},
        {"a row removed, another added",
         "execute block as begin delete from PERIODS where PERIOD_ID = 2; "
         "insert into PERIODS values (4, 1, 2010, null, 0); end",
         TRaised::Changed},
        {"a row changed", "update PERIODS set BEGAN = 2006 where PERIOD_ID = 2", TRaised::Changed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Refill();
        TFBRowSetGuard guard = Guard(TFBRowSetGuard::TRemoved::NotFound);
        Read(guard, 1);
        if (c.Meanwhile)
            FDB.Run(QLatin1String(c.Meanwhile));
        try {
            Check(guard, 1);
            EXPECT_EQ(c.Raised, TRaised::Nothing);
        } catch (const ERecordChanged&) {
            EXPECT_EQ(c.Raised, TRaised::Changed);
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(c.Raised, TRaised::Gone) << e.what();
            EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("The row of PERIODS was not found; another user may have deleted it"));
        }
    }
    // Never read, a row there is another session's, not one gone.
    Refill();
    EXPECT_THROW(Check(Guard(TFBRowSetGuard::TRemoved::NotFound), 1), ERecordChanged);
}

TEST_F(FBRowSetGuardTest, NothingReadOfASetExpectsItEmpty)
{
    TFBRowSetGuard guard = Guard();
    EXPECT_THROW(Check(guard, 1), ERecordChanged);       // never read
    Read(guard, 2);
    EXPECT_THROW(Check(guard, 1), ERecordChanged);       // another person read
    EXPECT_NO_THROW(Check(guard, 3));                    // a person without rows, as before
    Read(guard, 3);
    EXPECT_NO_THROW(Check(guard, 3));
    FDB.Run("insert into PERIODS values (5, 3, 2020, null, 0)");
    EXPECT_THROW(Check(guard, 3), ERecordChanged);       // the first row, made by another session
}

TEST_F(FBRowSetGuardTest, ARowAnotherSessionIsWritingIsAConflictAndTheCheckLocksTheSet)
{
    TFBRowSetGuard guard = Guard();
    Read(guard, 1);
    {
        TFBTransaction other(FDB.Conn());
        TFBStatement q(other, QStringLiteral("update PERIODS set SEEN = 2 where PERIOD_ID = 2"));
        q.Execute();
        EXPECT_THROW(Check(guard, 1), ERecordChanged);
        other.Rollback();
    }
    TFBTransaction save(FDB.Conn());
    guard.Check(save, 1, Person(1));
    // Held by the check until the save ends: another writer waits its turn.
    TFBTransaction other(FDB.Conn());
    other.SetLockTimeout(1);
    TFBStatement q(other, QStringLiteral("update PERIODS set BEGAN = 1 where PERIOD_ID = 1"));
    EXPECT_THROW(q.Execute(), EFBLockError);
    other.Rollback();
    save.Commit();
}

TEST_F(FBRowSetGuardTest, RowsTakenFromTheCallersSelectAreCheckedAsRead)
{
    TFBRowSetGuard guard = Guard();
    guard.Take(1, {{1, {TFBValue::FromInteger(2000), TFBValue::FromString(QStringLiteral("first"))}},
                   {2, {TFBValue::FromInteger(2005), TFBValue::FromString(QStringLiteral("second"))}}});
    EXPECT_NO_THROW(Check(guard, 1));
    EXPECT_EQ(guard.Keys(), (std::vector<int64_t>{1, 2}));
    guard.Take(1, {{1, {TFBValue::FromInteger(2000), TFBValue::FromString(QStringLiteral("first"))}}});
    EXPECT_THROW(Check(guard, 1), ERecordChanged);
    guard.Forget();
    EXPECT_FALSE(guard.HasRead(1));
    EXPECT_TRUE(guard.Keys().empty());
}
