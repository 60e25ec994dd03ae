#include "reports/pensionmax/PMaxPipelines.h"

QList<TReportPipelineField> PMaxPipelineFields(std::initializer_list<std::pair<const char*, TPipelineFieldType>> aFields)
{
    QList<TReportPipelineField> fields;
    for (const auto& [name, type] : aFields) {
        TReportPipelineField f;
        f.Name = QString::fromLatin1(name);
        f.Type = type;
        fields << f;
    }
    return fields;
}

TJITPipeline& TPMaxPipelines::Add(const QString& aName, QList<TReportPipelineField> aFields,
                                  TJITPipeline::TGetFieldValue aGetter)
{
    TReportPipeline declaration;
    declaration.Name = aName;
    declaration.Fields = std::move(aFields);
    FPipes.push_back(std::make_shared<TJITPipeline>(declaration, std::move(aGetter)));
    return *FPipes.back();
}

const TJITPipeline* TPMaxPipelines::Find(const QString& aName) const
{
    for (const auto& pipe : FPipes)
        if (pipe->Name().compare(aName, Qt::CaseInsensitive) == 0)
            return pipe.get();
    return nullptr;
}

void TPMaxPipelines::SetCount(const QString& aName, int aCount)
{
    for (const auto& pipe : FPipes)
        if (pipe->Name().compare(aName, Qt::CaseInsensitive) == 0)
            pipe->SetRecordCount(aCount);
}

void TPMaxPipelines::SetAllCounts(int aCount)
{
    for (const auto& pipe : FPipes)
        pipe->SetRecordCount(aCount);
}

void TPMaxPipelines::AddTo(TPipelineSet& aPipelines) const
{
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe.get());
}
