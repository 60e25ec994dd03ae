#pragma once

// Inputs the Social Security window tests share: couples and single clients
// as the model takes them, and a run waited for as the pages poll it.

#include "calculators/socialsecurity/SSCalcAsync.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPersons.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <gtest/gtest.h>

inline TDateTime SSWDate(int aYear, int aMonth, int aDay) { return DateTime::EncodeDate(aYear, aMonth, aDay); }

inline void SSWSetPerson(TSSPerson& aPerson, TDateTime aDOB, int aPIA, double aLifeExpect)
{
    aPerson.SetDOB(aDOB);
    aPerson.SetLifeExpectAge(aLifeExpect);
    aPerson.SetBenefitMethod(ssbmProjectedValue);
    aPerson.SetSSIncomeFRA(Currency(aPIA));
    aPerson.SetRetireAge(62);
    aPerson.SetRetireMonth(1);
}

// A couple on 15 December 2026 (client born 1964-06-15 with a PIA of $2,000,
// spouse born 1965-09-10 with $800), no cost-of-living increase.
inline void SSWCouple(TSocialSecurityData& aData, TScenarioFrequency aFrequency = sfAnnual)
{
    aData.SetCOLAMethod(ssimZero);
    SSWSetPerson(aData.Client(), SSWDate(1964, 6, 15), 2000, 90);
    SSWSetPerson(aData.Spouse(), SSWDate(1965, 9, 10), 800, 92);
    aData.SetIncludeSpouse(true);
    aData.ScenarioFreq = aFrequency;
    aData.CalcPersons();
}

// Polls as the scenarios page does (every few milliseconds) until the run ends.
inline bool SSWWaitForRun(TSSCalcsAsync& aCalcs, int aTimeoutMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (aCalcs.Calculating()) {
        if (timer.elapsed() > aTimeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class SSWindowClockTest : public ::testing::Test
{
protected:
    Clock::TFixedClock FClock{SSWDate(2026, 12, 15)};
    TFormatLocaleScope FLocale{QLocale(QLocale::English, QLocale::UnitedStates)};
};
