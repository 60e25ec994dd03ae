#pragma once

// Claiming scenarios stored as the Social Security window saves them: the
// first aCount the search generates for a couple with benefits of 2,400 and
// 1,500 at full retirement age, searched year by year.

#include "database/access/DBAccess.h"
#include "foundation/settings/SetupSocialSecurity.h"
#include "foundation/types/Currency.h"
#include "model/socialsecurity/SSCalcClass.h"
#include "model/socialsecurity/SocialSecurityDM.h"

#include <QList>

inline QList<int> StoreGeneratedClaimingScenarios(TDBAccess& aDB, const TSSClientRecord& aClient, int aCount)
{
    TSetupSocialSecurity settings;
    settings.ScenarioFrequency = sfAnnual;
    TdmSocialSecData dm(aDB, &settings);
    dm.LoadClient(aClient);
    TSocialSecurityData& data = dm.Data();
    data.Client().SetSSIncomeFRA(Currency(2400));
    data.Spouse().SetSSIncomeFRA(Currency(1500));
    data.CalcPersons();
    TSocialSecurityCalcs calcs(&data);
    calcs.Calculate();
    QList<int> ids;
    for (int i = 0; i < aCount; ++i) {
        calcs.GeneratedScenarios().Items(i).ID = dm.NextSaveID();
        ids << calcs.GeneratedScenarios().Items(i).ID;
    }
    calcs.SaveGeneratedScenarios();
    dm.SaveScenarios(calcs.SavedScenarios());
    return ids;
}
