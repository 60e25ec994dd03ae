#pragma once

// A small analysis for the income-need tests: a client and, optionally, a
// spouse with dates set directly, the tax method, the income of each year and
// a clock fixed on 1 March 2026 (the 2026 Medicare tables apply).

#include "../../TestPrinters.h"
#include "foundation/types/Clock.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireIncomeNeeds.h"

#include <QString>
#include <gtest/gtest.h>

#include <map>
#include <ostream>

inline TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }
inline Currency Money(double aDollars) { return Currency(aDollars); }

class TFakeNeedsPerson : public IRetireNeedsPerson
{
public:
    TDateTime DOB() const override { return FDOB; }
    int BirthYear() const override { return DateTime::YearOf(FDOB); }
    TDateTime RetireDate() const override { return FRetireDate; }
    TDateTime RetireLifeExpectDate() const override { return FLifeExpectDate; }
    QString FirstName() const override { return FName; }
    bool HasSpouse() const override { return FPartner != nullptr; }
    IRetireNeedsPerson* Partner() const override { return FPartner; }
    // The monthly income, raised by the COLA once per whole year after retirement.
    Currency RetireMonthlyIncomeForDate(TDateTime aDate) override
    {
        Currency v = FMonthlyIncome;
        for (int y = 1; DateTime::IncYear(FRetireDate, y) <= aDate + 1; ++y)
            v = Currency(static_cast<double>(std::rint(v.ToDouble() * (1 + FCOLA / 100) * 100) / 100));
        return v;
    }

    TDateTime FDOB = 0;
    TDateTime FRetireDate = 0;
    TDateTime FLifeExpectDate = 0;
    QString FName;
    IRetireNeedsPerson* FPartner = nullptr;
    Currency FMonthlyIncome;
    double FCOLA = 0;
};

class TFakeNeedsMgr : public IRetireNeedsActMgr
{
public:
    bool HasSpouse() const override { return FHasSpouse; }
    IRetireNeedsPerson* GetPerson(int aIndex) const override
    {
        if (aIndex == 0)
            return const_cast<TFakeNeedsPerson*>(&Client);
        return FHasSpouse ? const_cast<TFakeNeedsPerson*>(&Spouse) : nullptr;
    }
    TRetireTaxMethod TaxMethod() const override { return FTaxMethod; }
    bool IsUpdating() const override { return FUpdating; }
    TClientSpouseSet RetireStatusAt(TDateTime aDate) const override
    {
        if (!FHasSpouse)
            return TClientSpouseSet{csClient};
        TClientSpouseSet s;
        if (aDate >= Client.FRetireDate)
            s.Include(csClient);
        if (aDate >= Spouse.FRetireDate)
            s.Include(csSpouse);
        return s;
    }
    Currency IncomeForYear(int aYear) override
    {
        ++IncomeAsked;
        const auto it = Incomes.find(aYear);
        return it == Incomes.end() ? Currency(-1) : it->second;
    }

    // Client born 15 May 1965, retires 30 June 2030, dies 30 June 2055; with
    // a spouse born 10 March 1967, retiring 31 March 2032, dying 31 March 2060.
    void MakeCouple()
    {
        MakeSingle();
        FHasSpouse = true;
        Spouse.FDOB = D(1967, 3, 10);
        Spouse.FRetireDate = D(2032, 3, 31);
        Spouse.FLifeExpectDate = D(2060, 3, 31);
        Spouse.FName = QStringLiteral("Maria");
        Client.FPartner = &Spouse;
        Spouse.FPartner = &Client;
    }
    void MakeSingle()
    {
        FHasSpouse = false;
        Client.FDOB = D(1965, 5, 15);
        Client.FRetireDate = D(2030, 6, 30);
        Client.FLifeExpectDate = D(2055, 6, 30);
        Client.FName = QStringLiteral("John");
        Client.FPartner = nullptr;
    }

    TFakeNeedsPerson Client;
    TFakeNeedsPerson Spouse;
    bool FHasSpouse = false;
    TRetireTaxMethod FTaxMethod = rtmNone;
    bool FUpdating = false;
    std::map<int, Currency> Incomes;
    int IncomeAsked = 0;
};

class NeedsTest : public ::testing::Test
{
protected:
    NeedsTest() : FClock(D(2026, 3, 1)), FTable(rmtMonthly, nullptr, &FMgr) { FMgr.MakeCouple(); }

    // The period of a date in the filled table; fails the test when none.
    TRetireIncomeNeed& At(TDateTime aDate)
    {
        TRetireIncomeNeed* p = FTable.ByDate(aDate);
        EXPECT_NE(p, nullptr) << "no period on " << DateTime::YearOf(aDate) << "-" << DateTime::MonthOf(aDate);
        return p ? *p : FTable.Items(0);
    }

    Clock::TFixedClock FClock;
    TFakeNeedsMgr FMgr;
    TRetireIncomeNeeds FTable;
};
