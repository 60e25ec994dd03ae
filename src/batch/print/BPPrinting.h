#pragma once

// The data of one participant's Participant Gap report: the participant, the
// assumption block, the paycheck comparison and the alternative solutions as
// in-memory pipelines, refilled for each participant before its report prints.

#include "platform/report/ReportPipeline.h"

#include <memory>

class TBPClient;

class TdmBPPrinting
{
public:
    TdmBPPrinting();

    // Refills the pipelines from aClient's gap values (their report texts are made here).
    void PrepareClientData(TBPClient& aClient);
    void AddPipelines(TPipelineSet& aPipelines) const;

    const TMemTablePipeline& Client() const { return *FClient; }
    const TMemTablePipeline& Assumptions() const { return *FAssumptions; }
    const TMemTablePipeline& Paychecks() const { return *FPaychecks; }
    const TMemTablePipeline& AltOptions() const { return *FAltOptions; }

private:
    std::shared_ptr<TMemTablePipeline> FClient;
    std::shared_ptr<TMemTablePipeline> FAssumptions;
    std::shared_ptr<TMemTablePipeline> FPaychecks;
    std::shared_ptr<TMemTablePipeline> FAltOptions;
};
