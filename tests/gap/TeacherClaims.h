#pragma once

// The single teacher of the sample households claiming Social Security by a
// stored scenario, and two stored claiming scenarios of its own.

#include "../engine/projection/households/SampleHouseholds.h"

#include "engine/SocialSecurityAct.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/socialsecurity/SSActions.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SSPersons.h"
#include "model/socialsecurity/SSScenarios.h"

#include <memory>

// The teacher's stored claiming scenarios: filing at 64 and a half, or at 66.
struct TTeacherClaims
{
    TTeacherClaims()
    {
        Data.Client().SetDOB(SampleDate(1962, 12, 10));
        Data.Client().SetLifeExpectAge(90);
        Data.Client().SetSSIncomeFRA(Currency(2000));
        Data.SetCOLAMethod(ssimZero);
        Data.CalcPersons();
        Add(1, SampleDate(2027, 6, 1), 1600);
        Add(2, SampleDate(2029, 1, 1), 2000);
    }
    void Add(int aID, TDateTime aFile, double aMonthly)
    {
        auto s = std::make_unique<TSSScenario>(&Data, 0, 0);
        s->ID = aID;
        s->TagName = QStringLiteral("Claim %1").arg(aID);
        s->Client().AddAction(std::make_unique<TSSAction>(ssaFile, aFile, aMonthly, 0));
        List.Add(std::move(s));
    }
    TSocialSecurityData Data;
    TSSScenarios List;
};

// The teacher's start taken from a claiming scenario, as the person's page sets it.
inline std::unique_ptr<TSampleHousehold> TeacherClaiming(const TSSScenario* aScenario)
{
    auto h = MakeSingleTeacher();
    TSocialSecurityAct& ss = h->Calcs->Client().SocialSecurity();
    ss.SetStartMethod(sssmScenario);
    ss.Scenario()->Clear();
    if (aScenario)
        ss.Scenario()->Assign(*aScenario);
    ss.Scenario()->Invalidate();
    return h;
}

