#include "ui/report/print/PrintPipelines.h"

#include "database/master/ReportHeaderData.h"
#include "platform/report/ReportPipeline.h"

void AddReportHeaderPipelines(TPipelineSet& aPipelines,
                              const std::function<QVariant(const QString& aPipeline, const QString& aField)>& aValue)
{
    for (const TReportPipeline& decl : ReportHeaderPipelines()) {
        const QString name = decl.Name;
        aPipelines.Add(std::make_shared<TJITPipeline>(
            decl, [name, aValue](int, const QString& aField) { return aValue ? aValue(name, aField) : QVariant(); }));
    }
}
