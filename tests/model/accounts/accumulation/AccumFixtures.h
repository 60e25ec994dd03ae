#pragma once

// A person, an account and a frozen clock for the accumulation tests.

#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/accumulation/CashCalcRetireBalance.h"

#include <gtest/gtest.h>

inline TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }
inline Currency C(double aValue) { return Currency(aValue); }

class TAccumTestPerson : public TRetirePersonBase
{
public:
    TAccumTestPerson(TRetireActMgr* aMgr, TClientSpouse aCS = csClient) : TRetirePersonBase(aMgr, aCS) { FDatesDirty = false; }
    void SetDOBOnly(TDateTime aDate) { StoreDOB(aDate); FDatesDirty = false; }
    // Service from the employment history (hire date and part-time periods).
    double YOSThrough(TDateTime aEndDate) override { return PlanHistory().YOSThrough(aEndDate); }
    // A new hire date without moving the retirement date.
    void SetDOEOnly(TDateTime aDate)
    {
        const TDateTime retire = FRetireDate;
        SetDOE(aDate);
        SetRetireDateOnly(retire);
    }
    void SetLifeExpectDateOnly(TDateTime aDate) { FRetireLifeExpectDate = aDate; }
    void SetRetireCOLAOnly(double aValue) { FRetireCOLA = aValue; FRetireEffectiveCOLA = 1 + aValue / 100; }
    void SetRetireDateOnly(TDateTime aDate)
    {
        FRetireDate = aDate;
        FRetireYear = DateTime::YearOf(aDate);
        FRetireAgeDbl = CalcRetireAge(FDOB, aDate);
        FDatesDirty = false;
    }
};

class TAccumTestAccount : public TRetireAccount
{
public:
    using TRetireAccount::TRetireAccount;
    static QString ClassName() { return QStringLiteral("TAccumTestAccount"); }
    QString GetClassName() const override { return ClassName(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return true; }
    bool HasRetireBalance() const override { return true; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    QString UniqueName() const override { return Name(); }
    TRetireAccountType RetireAccountType() const override { return ratSavings; }
    Currency RequestFunds(TRetireActRequestContext&, double& aPercentTaxable) override { return {}; }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return {};
    }
};

// Today is 1 January 2026, so the default balance date is 31 December 2025.
class AccumTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{DateTime::EncodeDate(2026, 1, 1)};
    TRetireActMgr Mgr;
    TAccumTestPerson Person{&Mgr};
    TAccumTestAccount Act{&Mgr, &Person};
    TAccumTestAccount Act2{&Mgr, &Person};
    TAnnualContribInfo Limits;

    void SetUp() override
    {
        Person.SetDOBOnly(D(1980, 6, 15));
        Person.SetDOE(D(2010, 1, 1));
        Person.SetPayPerYear(12);
        Person.SetPayrollIncome(C(5000));
        Person.SetRetireDateOnly(D(2026, 12, 31));
        Act.SetName(QStringLiteral("Pre-tax"));
        Act2.SetName(QStringLiteral("Other"));
    }

    TPreRetireBalances& Rows(TRetireAccount& aAct) { return aAct.PreRetireValues().ItemizedValues(); }
};
