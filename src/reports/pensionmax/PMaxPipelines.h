#pragma once

// The just-in-time pipelines a pension maximization report data module owns,
// found by name, and the helpers their declarations and handlers share.

#include "platform/report/ReportPipeline.h"

#include <QString>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A handler's field name, letter case ignored.
inline bool PMaxFieldIs(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QList<TReportPipelineField> PMaxPipelineFields(std::initializer_list<std::pair<const char*, TPipelineFieldType>> aFields);

class TPMaxPipelines
{
public:
    TJITPipeline& Add(const QString& aName, QList<TReportPipelineField> aFields, TJITPipeline::TGetFieldValue aGetter);
    // Null for a name no pipeline has.
    const TJITPipeline* Find(const QString& aName) const;
    void SetCount(const QString& aName, int aCount);
    void SetAllCounts(int aCount);
    void AddTo(TPipelineSet& aPipelines) const;

private:
    std::vector<std::shared_ptr<TJITPipeline>> FPipes;
};
