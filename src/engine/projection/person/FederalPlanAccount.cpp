#include "engine/projection/person/FederalPlanAccount.h"

#include "model/federal/FederalAccount.h"

std::unique_ptr<TDBAccount> CreateFederalPlanAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson,
                                                     int /*aPlanID*/)
{
    return std::make_unique<TFederalAccount>(aActMgr, aPerson);
}
