#pragma once

// The accumulation, cost-to-wait and payout tables of a participant's
// Contribution Analysis: the plan account (and its Roth side) projected at
// every contribution level and rate of return.

#include "batch/engine/BPReportLayout.h"

#include <vector>

class TBPClient;
class TRetireCalcs;

// Fills aClient's accumulation groups from the person's plan account in
// aCalcs, which the participant calculation set up. The accounts'
// contribution methods, rates and payout settings are put back afterwards,
// their increases and contribution changes left cleared. aAccumYears gets the
// projection years of the participant.
void RunProjectionsForClient(const TBPReportLayout& aLayout, TBPClient& aClient, TRetireCalcs& aCalcs,
                             std::vector<double>& aAccumYears);
