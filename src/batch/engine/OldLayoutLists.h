#pragma once

// The layouts as older settings texts kept them, before the layout store:
// in section "BatchPaycheck" (Contribution Analysis) or "BatchGap"
// (Participant Gap) a key LayoutCount, and each layout's keys in sections
// named after its section and its position ("BatchPaycheckLayout0", with the
// parts of the layout in sections below it). The window moves them into the
// store once and removes them from the settings text.

#include "batch/engine/BPReportLayout.h"
#include "batch/gap/BatchGapLayout.h"

#include <vector>

class TMemIniFile;

enum TOldLayoutKind : int { olkContribAnalysis, olkBatchGap };

template <class TLayout>
class TOldLayoutList
{
public:
    explicit TOldLayoutList(TOldLayoutKind aKind) : FKind(aKind) {}

    // Reads the layouts of the settings text; none when there are none.
    void LoadSettings(TMemIniFile& aIni);
    // Writes them in the old form (tests make old settings texts with it).
    void SaveSettings(TMemIniFile& aIni) const;
    // Removes the count and every layout's sections.
    void RemoveFromINIFile(TMemIniFile& aIni) const;

    std::vector<TLayout> Items;

private:
    QString Section() const;
    QString LayoutSection(int aIdx) const;
    TOldLayoutKind FKind;
};

using TBPReportLayouts = TOldLayoutList<TBPReportLayout>;
using TBatchGapReportLayouts = TOldLayoutList<TBatchGapReportLayout>;
