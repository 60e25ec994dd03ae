#pragma once

// The client's TSP of a stored or sample federal household moved into a
// custom mix of single funds, as the TSP page takes it: 120,000 in the G fund
// and 180,000 in the C fund, deposits split 30 % and 70 %.

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"

// Null when the client has no federal plan with a TSP.
inline TTSPAccount* ClientTSPInSingleFunds(TRetireCalcs& aCalcs)
{
    auto* act = dynamic_cast<TFederalAccount*>(aCalcs.Client().DBAct());
    TTSPAccount* tsp = act ? act->TSPAct() : nullptr;
    if (!tsp)
        return nullptr;
    tsp->SetFund(TSPLifeCycleFunds().ByID(TTSPCustom::FundID));
    tsp->GFCSIFunds().Clear();
    tsp->GFCSIFunds().Add(tspG, Currency(120000), 30);
    tsp->GFCSIFunds().Add(tspC, Currency(180000), 70);
    // The TSP page weighs the deposit shares as it takes them.
    tsp->UpdateAllocations();
    return tsp;
}
