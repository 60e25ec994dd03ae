#include "engine/projection/person/FederalPlanAccount.h"

#include "model/accounts/definedbenefit/DBAccount.h"

std::unique_ptr<TDBAccount> CreateFederalPlanAccount(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson,
                                                     int /*aPlanID*/)
{
    return std::make_unique<TDBAccount>(aActMgr, aPerson);
}
