#pragma once

// The accumulation tables of a participant's Contribution Analysis: the
// plan account projected at every contribution level and rate of return.

#include "batch/engine/BPReportLayout.h"

#include <vector>

class TBPClient;
class TDCAccount;

// Fills aClient's accumulation groups from aDC, whose projection the
// participant calculation set up; the account's contribution and rate are put
// back afterwards. aAccumYears gets the projection years of the participant.
void RunProjectionsForClient(const TBPReportLayout& aLayout, TBPClient& aClient, TDCAccount& aDC,
                             std::vector<double>& aAccumYears);
