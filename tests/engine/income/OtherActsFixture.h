#pragma once

// An analysis with a client (and, when asked, a spouse) whose dates the test
// fixes, and a clock fixed on 15 January 2025.

#include "../../model/accountbase/AccountBaseFixtures.h"
#include "foundation/types/Clock.h"

#include <gtest/gtest.h>

class OtherActsTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{D(2025, 1, 15)};
    TRetireActMgr Mgr;
    TTestPerson Client{&Mgr, csClient};
    TTestPerson Spouse{&Mgr, csSpouse};

    void SetUp() override
    {
        Client.SetDOB(D(1965, 3, 10));
        Client.SetRetireDate(D(2030, 3, 31));
        Client.SetLifeExpectDate(D(2055, 3, 31));
        Spouse.SetDOB(D(1967, 8, 20));
        Spouse.SetRetireDate(D(2032, 8, 31));
        Spouse.SetLifeExpectDate(D(2060, 8, 31));
    }
    void Marry()
    {
        Client.SetHasSpouse(true);
        Client.SetSpouse(&Spouse);
        Spouse.SetHasSpouse(true);
        Spouse.SetSpouse(&Client);
    }
    static TRetireActRequestContext Month(TDateTime aDate, TRetireLivingStatus aStatus = rlsBothAlive)
    {
        TRetireActRequestContext c;
        c.Date = aDate;
        c.LivingStatus = aStatus;
        return c;
    }
    static bool HasMessage(const TRetireAccount& aAct, const QString& aText);
};

#include "model/accounts/RetireActMsgs.h"

inline bool OtherActsTest::HasMessage(const TRetireAccount& aAct, const QString& aText)
{
    for (int i = 0; i < aAct.Errors().Count(); ++i)
        if (aAct.Errors().Items(i).Text == aText)
            return true;
    return false;
}
