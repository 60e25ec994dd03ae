#include "reports/pensionmax/PMaxPipelines.h"

#include <algorithm>

TJITPipeline& TPMaxPipelines::Add(const TPipelineFieldTable& aTable)
{
    FPipes.push_back(aTable.MakePipeline());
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

void TPMaxPipelines::AddTo(TPipelineSet& aPipelines, const std::vector<TLinkedDetail>& aLinks) const
{
    for (const auto& pipe : FPipes) {
        const auto link = std::find_if(aLinks.begin(), aLinks.end(), [&pipe](const TLinkedDetail& aLink) {
            return aLink.Detail.compare(pipe->Name(), Qt::CaseInsensitive) == 0;
        });
        if (link == aLinks.end())
            aPipelines.Add(pipe.get());
        else
            aPipelines.Add(std::make_shared<TPMaxLinkedPipeline>(*pipe, link->MasterKey, link->DetailKey));
    }
}

TPMaxLinkedPipeline::TPMaxLinkedPipeline(const TDataPipeline& aDetail, std::function<QVariant()> aMasterKey,
                                         TKeyOfRecord aDetailKey)
    : FDetail(aDetail), FMasterKey(std::move(aMasterKey)), FDetailKey(std::move(aDetailKey))
{
}

void TPMaxLinkedPipeline::Refresh() const
{
    const QVariant key = FMasterKey();
    const int count = FDetail.RecordCount();
    if (count == FBuiltCount && key == FBuiltKey)
        return;
    FBuiltKey = key;
    FBuiltCount = count;
    FRecords.clear();
    for (int r = 0; r < count; ++r)
        if (key.isValid() && FDetailKey(r) == key)
            FRecords.push_back(r);
}

int TPMaxLinkedPipeline::RecordCount() const
{
    Refresh();
    return int(FRecords.size());
}

int TPMaxLinkedPipeline::DetailRecord(int aRecord) const
{
    Refresh();
    return aRecord >= 0 && aRecord < int(FRecords.size()) ? FRecords[size_t(aRecord)] : -1;
}

QVariant TPMaxLinkedPipeline::Value(int aRecord, const QString& aField) const
{
    const int r = DetailRecord(aRecord);
    return r < 0 ? QVariant() : FDetail.Value(r, aField);
}
