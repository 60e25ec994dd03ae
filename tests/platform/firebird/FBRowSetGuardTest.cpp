#include "FBTestDatabase.h"

#include "platform/firebird/FBError.h"
#include "platform/firebird/FBRowGuard.h"
#include "platform/firebird/FBRowSetGuard.h"
#include "platform/firebird/FBStatement.h"
#include "platform/firebird/FBTransaction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

enum class TRaised { Nothing, Changed, Gone };

// What a check raised; aGone takes the text of a row gone.
TRaised RaisedBy(const std::function<void()>& aCheck, QString* aGone = nullptr)
{
    try {
        aCheck();
        return TRaised::Nothing;
    } catch (const ERecordChanged&) {
        return TRaised::Changed;
    } catch (const EDatabaseError& e) {
        if (aGone)
            *aGone = QString::fromUtf8(e.what());
        return TRaised::Gone;
    }
}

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
        QString gone;
        EXPECT_EQ(RaisedBy([&] { Check(guard, 1); }, &gone), c.Raised);
        if (c.Raised == TRaised::Gone) {
            EXPECT_EQ(gone, QStringLiteral("The row of PERIODS was not found; another user may have deleted it"));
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

// A save of a whole list: the rows the session wrote on its own since the
// read, and the rows it deleted itself, are its own doing, not another's.
TEST_F(FBRowSetGuardTest, AListSaveFindsTheSessionsOwnWritesAndDeletesAsItsOwn)
{
    const auto row = [](int aKey, int aBegan, const char* aNote) {
        auto guard = std::make_shared<TFBRowGuard>(QStringLiteral("PERIODS"), QStringLiteral("PERIOD_ID"),
                                                   QStringList{QStringLiteral("BEGAN"), QStringLiteral("NOTE")});
        guard->Take(aKey, {TFBValue::FromInteger(aBegan), TFBValue::FromString(QLatin1String(aNote))});
        return guard;
    };
    const auto second = row(2, 2006, "second");
    const auto added = row(4, 2010, "added");
    const auto ofAnotherKey = row(1, 2006, "second");
    using TListed = TFBRowSetGuard::TListed;
    const struct {
        const char* Case;
        const char* Meanwhile;   // committed between the read and the save
        std::vector<TListed> List;
        TRaised Raised;
    } cases[] = {
        {"the list as read", nullptr, {{1}, {2}}, TRaised::Nothing},
        {"a new account without a key yet", nullptr, {{1}, {2}, {0}}, TRaised::Nothing},
        {"a row the session wrote since", "update PERIODS set BEGAN = 2006 where PERIOD_ID = 2", {{1}, {2, second.get()}},
         TRaised::Nothing},
        {"the same change by another", "update PERIODS set BEGAN = 2006 where PERIOD_ID = 2", {{1}, {2}}, TRaised::Changed},
        {"a row written under another key", "update PERIODS set BEGAN = 2006 where PERIOD_ID = 2",
         {{1}, {2, ofAnotherKey.get()}}, TRaised::Changed},
        {"an account the session added", "insert into PERIODS values (4, 1, 2010, 'added', 0)", {{1}, {2}, {4, added.get()}},
         TRaised::Nothing},
        {"a row another added", "insert into PERIODS values (4, 1, 2010, 'added', 0)", {{1}, {2}}, TRaised::Changed},
        {"a row the list dropped and the session deleted", "delete from PERIODS where PERIOD_ID = 2", {{1}}, TRaised::Nothing},
        {"a row the list dropped, still there", nullptr, {{1}}, TRaised::Nothing},
        {"a row the list dropped, changed by another", "update PERIODS set NOTE = 'changed' where PERIOD_ID = 2", {{1}},
         TRaised::Changed},
        {"a row the list keeps, deleted by another", "delete from PERIODS where PERIOD_ID = 2", {{1}, {2}}, TRaised::Gone},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        Refill();
        TFBRowSetGuard guard = Guard(TFBRowSetGuard::TRemoved::NotFound);
        Read(guard, 1);
        if (c.Meanwhile)
            FDB.Run(QLatin1String(c.Meanwhile));
        TFBTransaction tx(FDB.Conn());
        EXPECT_EQ(RaisedBy([&] { guard.CheckList(tx, 1, Person(1), c.List); }), c.Raised);
        tx.Rollback();
    }
    // Nothing read of the person: the rows written count for nothing, the set
    // must be empty as it was found.
    Refill();
    TFBRowSetGuard guard = Guard();
    Read(guard, 2);
    TFBTransaction tx(FDB.Conn());
    EXPECT_THROW(guard.CheckList(tx, 1, Person(1), {{1}, {2, second.get()}}), ERecordChanged);
    EXPECT_NO_THROW(guard.CheckList(tx, 3, Person(3), {{4, added.get()}}));
    tx.Rollback();
}

// A save that fails puts back what the session remembered of its rows,
// a row guard read anew in place included; one stored keeps its changes.
TEST_F(FBRowSetGuardTest, ARowRememberedByAFailedSaveIsPutBack)
{
    struct THolder
    {
        const std::shared_ptr<TFBRowGuard>& StoredRow() const { return Row; }
        void SetStoredRow(std::shared_ptr<TFBRowGuard> aRow) const { Row = std::move(aRow); }
        mutable std::shared_ptr<TFBRowGuard> Row;
    };
    const auto began = [](const THolder& aHolder) {
        return aHolder.Row ? aHolder.Row->Value(QStringLiteral("BEGAN")).AsInteger() : -1;
    };
    THolder inPlace, replaced, none;
    for (THolder* h : {&inPlace, &replaced}) {
        h->Row = std::make_shared<TFBRowGuard>(QStringLiteral("PERIODS"), QStringLiteral("PERIOD_ID"),
                                               QStringList{QStringLiteral("BEGAN"), QStringLiteral("NOTE")});
        TFBTransaction tx(FDB.Conn(), true);
        h->Row->Read(tx, 1);
        tx.Commit();
    }
    int putBack = 0;
    const auto save = [&](bool aStored) {
        TFBRowsUntilStored kept;
        for (const THolder* h : {&inPlace, &replaced, &none})
            kept.Keep(*h);
        kept.OnFailure([&] { ++putBack; });
        FDB.Run("update PERIODS set BEGAN = 1990 where PERIOD_ID = 1");
        TFBTransaction tx(FDB.Conn(), true);
        inPlace.Row->Reread(tx, 1, {QStringLiteral("BEGAN")});
        replaced.SetStoredRow(nullptr);
        none.SetStoredRow(std::make_shared<TFBRowGuard>(*inPlace.Row));
        tx.Commit();
        if (aStored)
            kept.Stored();
    };
    save(false);
    EXPECT_EQ(began(inPlace), 2000);
    EXPECT_EQ(began(replaced), 2000);
    EXPECT_EQ(began(none), -1);
    EXPECT_EQ(putBack, 1);
    save(true);
    EXPECT_EQ(began(inPlace), 1990);
    EXPECT_EQ(began(replaced), -1);
    EXPECT_EQ(began(none), 1990);
    EXPECT_EQ(putBack, 1);
}
