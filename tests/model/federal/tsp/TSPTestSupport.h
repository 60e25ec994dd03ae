#pragma once

// A person with a TSP account pair, an account manager and a frozen clock
// (15 December 2026) for the TSP tests.

#include "../../../TestPrinters.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/federal/tsp/FedTSPAccount.h"

#include <gtest/gtest.h>

inline TDateTime TSPDate(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

class TTSPTestPerson : public TRetirePersonBase
{
public:
    explicit TTSPTestPerson(TRetireActMgr* aMgr, TClientSpouse aCS = csClient) : TRetirePersonBase(aMgr, aCS)
    {
        FDatesDirty = false;
    }
    void SetDOBOnly(TDateTime aDate)
    {
        StoreDOB(aDate);
        FDatesDirty = false;
    }
    void SetRetireDateOnly(TDateTime aDate)
    {
        FRetireDate = aDate;
        FRetireYear = DateTime::YearOf(aDate);
        FRetireAgeDbl = CalcRetireAge(FDOB, aDate);
        FDatesDirty = false;
    }
    void SetLifeExpectDateOnly(TDateTime aDate) { FRetireLifeExpectDate = aDate; }
    void SetRetireCOLAOnly(double aValue) { FRetireCOLA = aValue; }
};

class TSPTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{TSPDate(2026, 12, 15)};
    TRetireActMgr Mgr;
    TTSPTestPerson Person{&Mgr};
    TTSPRothAccount Roth{&Person};
    TTSPAccount Act{&Person, &Roth};

    void SetUp() override
    {
        Roth.PreTaxAccount = &Act;
        Person.SetDOBOnly(TSPDate(1975, 6, 15));
        Person.SetPayPerYear(26);
        Person.SetPayrollIncome(Currency(2000));
        Person.SetRetireDateOnly(TSPDate(2027, 12, 31));
        Act.SetAccumROR(0);
        Roth.SetAccumROR(0);
    }
    TPreRetireBalances& Rows(TTSPBaseAccount& aAct) { return aAct.PreRetireValues().ItemizedValues(); }
};
