#pragma once

#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSPersons.h"

#include "SSTestSupport.h"

#include <QLocale>
#include "foundation/routines/FormatRoutines.h"

// A couple on 15 March 2026: the client born 1964-06-15 with a PIA of $2,000,
// the spouse born 1965-09-10 with $800, no cost-of-living increase; the
// spouse outlives the client (90 and 92).
class SSClaimingTest : public SSClockTest
{
protected:
    void SetUp() override
    {
        FData.SetCOLAMethod(ssimZero);
        SetPerson(FData.Client(), SSDate(1964, 6, 15), 2000, 90);
        SetPerson(FData.Spouse(), SSDate(1965, 9, 10), 800, 92);
        FData.SetIncludeSpouse(true);
        FData.ScenarioFreq = sfAnnual;
        FData.CalcPersons();
    }
    static void SetPerson(TSSPerson& aPerson, TDateTime aDOB, int aPIA, double aLifeExpect)
    {
        aPerson.SetDOB(aDOB);
        aPerson.SetLifeExpectAge(aLifeExpect);
        aPerson.SetBenefitMethod(ssbmProjectedValue);
        aPerson.SetSSIncomeFRA(Currency(aPIA));
        aPerson.SetRetireAge(62);
        aPerson.SetRetireMonth(1);
    }
    static const TSSAction* FirstOf(const TSSPersonScenario& aPerson, TSSActionType aType)
    {
        for (int i = 0; i < aPerson.Actions().Count(); ++i)
            if (aPerson.Actions().Items(i).ActionType == aType)
                return &aPerson.Actions().Items(i);
        return nullptr;
    }
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
    TSocialSecurityData FData;
};
