#pragma once

// The report data of the Health Insurance page: the inputs and one record
// per projected year, shading every third row.

#include "gap/reportdata/GapPipelineList.h"

class TRetireHealthInsCalcs;

class TdmFedHealthInsPrint
{
public:
    TdmFedHealthInsPrint();

    const TRetireHealthInsCalcs* Calcs = nullptr;
    // Record counts: both pipelines are empty until the projection is active.
    void BeforePrint();
    const TGapPipelineList& Pipelines() const { return FPipelines; }

    QVariant DataValue(int aRecord, const QString& aField) const;
    QVariant YearValue(int aRecord, const QString& aField) const;

private:
    bool Active() const;
    TGapPipelineList FPipelines;
};
