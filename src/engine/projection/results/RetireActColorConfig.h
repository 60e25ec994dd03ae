#pragma once

// The chart colour of each account of an analysis, the same on every page
// and after every recalculation: dealt from the palette, or by the account's
// kind and owner, as the Gap Analysis chart settings choose.

#include "foundation/routines/ColorValues.h"

#include <vector>

class TGapChartConfig;
class TRetireAccount;
class TRetireActColorMgr;
class TRetireCalcs;

class TRetireActColorConfig
{
public:
    // Without arguments: "PensionSeriesClrs" (looked up at each call, since the
    // settings object can be replaced) and the shared colour dealer.
    TRetireActColorConfig() = default;
    TRetireActColorConfig(TGapChartConfig& aGapChartConfig, TRetireActColorMgr& aColorMgr);

    // With the palette method, deals the palette over the accounts a page
    // draws (an account keeps its colour while it stays); nothing otherwise.
    void InitActColors(const std::vector<const TRetireAccount*>& aActs);
    // Raises EPensionException for a kind that has no chart colour.
    TColor GetActChartColor(const TRetireCalcs& aRetireCalcs, const TRetireAccount& aAct) const;

private:
    TGapChartConfig& GapChartConfig() const;
    TRetireActColorMgr& ColorMgr() const;

    TGapChartConfig* FGapChartConfig = nullptr;
    TRetireActColorMgr* FColorMgr = nullptr;
};

// The process-wide one.
TRetireActColorConfig& GetRetireActColorConfig();
