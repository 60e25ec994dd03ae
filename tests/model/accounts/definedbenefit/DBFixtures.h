#pragma once

// A person with full-time service from the hire date, a frozen clock, and
// defined-benefit accounts over the library's plans or small plan texts.

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/EmploymentHistory.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/DBPlan.h"

#include <gtest/gtest.h>

inline TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }
inline Currency C(double aValue) { return Currency(aValue); }

class TDBTestPerson : public TRetirePersonBase
{
public:
    TDBTestPerson(TRetireActMgr* aMgr, TClientSpouse aCS = csClient) : TRetirePersonBase(aMgr, aCS) { FDatesDirty = false; }

    void SetDOBOnly(TDateTime aDate) { StoreDOB(aDate); FDatesDirty = false; }
    // The age and month are kept in step, so that a later recomputation of the dates finds the same one.
    void SetRetireDateOnly(TDateTime aDate)
    {
        FRetireDate = aDate;
        FRetireYear = DateTime::YearOf(aDate);
        FRetireAgeDbl = CalcRetireAge(FDOB, aDate);
        FRetireMonth = DateTime::MonthOf(aDate);
        FRetireAgeInt = FRetireYear - DateTime::YearOf(FDOB) - (FRetireMonth < DateTime::MonthOf(FDOB) ? 1 : 0);
        FDatesDirty = false;
    }
    // As an age, stepped to the month end asked for.
    void SetLifeExpectDateOnly(TDateTime aDate)
    {
        SetRetireLifeExpectMethod(lemAge);
        FRetireLifeExpectAgeData = RoundToDecimals(CalculateAge(aDate, FDOB), 2);
        FDatesDirty = false;
        FRetireLifeExpectDate = aDate;
        FRetireMonths = MonthDiff(FRetireDate, aDate);
    }
    void SetRetireCOLAOnly(double aValue) { FRetireCOLA = aValue; FRetireEffectiveCOLA = 1 + aValue / 100; }
    void SetHireDate(TDateTime aDate)
    {
        const TDateTime retire = FRetireDate;
        SetDOE(aDate);
        PlanHistory().Clear();
        if (aDate > 0)
            PlanHistory().AddTier(aDate, -1, 100);
        PlanHistory().SetStartDate(aDate);
        SetRetireDateOnly(retire);
        Changed();
    }

    double RetireYOS() const override { return PlanHistory().YOSThrough(FRetireDate); }
    double CurrentYOS() const override { return PlanHistory().YOSThrough(Clock::Today()); }
    double RetireYOSAdjust() const override { return 0; }
    bool RunningScript() const override { return false; }
    double YOSThrough(TDateTime aEndDate) override { return PlanHistory().YOSThrough(aEndDate); }
    double YOSBetween(TDateTime aStartDate, TDateTime aEndDate) override
    {
        return PlanHistory().YOSBetween(aStartDate, aEndDate);
    }
    TDateTime DateForQualifyingYOS(double aYOS, double aQualifyingYOS) override
    {
        return PlanHistory().DateForQualifyingYOS(DOE(), aYOS, aQualifyingYOS > 0 ? aQualifyingYOS : 100);
    }
    // The first month end on which age plus service reach the points.
    TDateTime DateForAgePlusQualifyingYOS(double aAgePlusYOS, double) override
    {
        TDateTime date = LastDayOfMonth(Clock::Today());
        for (int i = 0; i < 1200; ++i) {
            if (CalculateAge(date, DOB()) + PlanHistory().YOSThrough(date) >= aAgePlusYOS - 1e-9)
                return date;
            date = LastDayOfMonth(DateTime::IncMonth(DateTime::StartOfTheMonth(date), 1));
        }
        return TEmploymentHistory::NeverDate();
    }
};

// Today is 1 January 2026.
class DBTest : public ::testing::Test
{
protected:
    Clock::TFixedClock Today{D(2026, 1, 1)};
    TRetireActMgr Mgr;
    TDBTestPerson Person{&Mgr};
    TDBAccount Act{&Mgr, &Person};

    // A participant born aDOB, hired aDOE, retiring aRetire, paid aMonthly a month.
    void SetUpPerson(TDateTime aDOB, TDateTime aDOE, TDateTime aRetire, double aMonthly = 5000)
    {
        Person.SetDOBOnly(aDOB);
        Person.SetRetireDateOnly(aRetire);
        Person.SetHireDate(aDOE);
        Person.SetPayPerYear(12);
        Person.SetPayrollIncome(C(aMonthly));
        Person.SetLifeExpectDateOnly(D(2050, 12, 31));
    }

    void UseLibraryPlan(int aPlanID)
    {
        std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePensionPlan(aPlanID);
        ASSERT_TRUE(plan) << aPlanID;
        Act.SetPlan(std::move(plan));
        Act.Initialize();
    }

    // A plan from its text (the library's INI form).
    void UsePlanText(const QString& aText, int aPlanID = 9001)
    {
        TMemIniFile ini;
        ini.SetStrings(aText.split(QLatin1Char('\n')));
        std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePlanWithData(aPlanID, ini);
        ASSERT_TRUE(plan);
        plan->PlanID = aPlanID;
        Act.SetPlan(std::move(plan));
        Act.Initialize();
    }

    void SetSpouse(TDateTime aDOB) { Person.SetSpousesDOB(aDOB); }
};
