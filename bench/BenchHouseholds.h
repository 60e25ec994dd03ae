#pragma once

// What the Gap Analysis result-page benchmarks share: the offscreen
// application, the sample households' tax schedule and an in-memory store
// for the pages' settings, set up once.

#include "BenchApp.h"

#include "foundation/types/MemIniFile.h"
#include "ui/framework/DBCalcBaseFrame.h"

#include "../tests/engine/projection/households/SampleHouseholds.h"

inline void BenchGapPagesApp()
{
    static TMemIniFile ini;
    static const bool done = [] {
        BenchApp();
        UseSampleTaxSchedule();
        TfrmDBCalcBaseFrame::SetSettingsIni(&ini);
        return true;
    }();
    (void)done;
}
