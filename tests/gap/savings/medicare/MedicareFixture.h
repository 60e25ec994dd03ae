#pragma once

// The federal couple of the sample households living to 85, the spouse born
// in March 1968 so that she is covered by Medicare from March 2033, the
// client from December 2029; the income need holds one Medicare expense at
// the standard Part B premium without growth.

// moc, reading the page test that includes this, cannot parse the standard
// headers the printers bring.
#ifndef Q_MOC_RUN
#include "../../../TestPrinters.h"
#endif

#include "../../../engine/projection/households/SampleHouseholds.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/needs/RetireNeedBase.h"
#include "model/needs/RetireCustomExpenses.h"

#include <gtest/gtest.h>

class MedicareCoupleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterIncomeNeedModels();
        Household = MakeFederalCouple();
        TRetireCalcs& calcs = *Household->Calcs;
        SampleSetUpPerson(calcs.Client(), SampleDate(1964, 12, 10), SampleDate(1997, 1, 1), 62, 85, 10000);
        SampleSetUpPerson(calcs.Spouse(), SampleDate(1968, 3, 5), 0, 62, 85, 0);
    }
    TRetireCalcs& Calcs() { return *Household->Calcs; }
    TRetireCustomExpenses& Expenses() { return Calcs().RetireValues().IncomeModels().ActiveModel()->CustomExpenses(); }
    TRetireCustomExpense& AddMedicare(int aID = 1)
    {
        TRetireCustomExpense& e = Expenses().Add(rceMedicare, aID);
        e.SetName(QStringLiteral("Medicare"));
        e.SetExpenseCOLA(0);
        e.Medicare()->SetPartBIncome(0);
        Calcs().RetireValues().Invalidate();
        return e;
    }
    // The row of a calendar year in a list; null when none.
    static const TRetireMedicareExpense* YearRow(const TRetireMedicareExpenses& aRows, int aYear)
    {
        for (int i = 0; i < aRows.Count(); ++i)
            if (aRows[i].Year() == aYear)
                return &aRows[i];
        return nullptr;
    }

    std::unique_ptr<TSampleHousehold> Household;
};
