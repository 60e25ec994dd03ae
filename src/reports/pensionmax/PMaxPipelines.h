#pragma once

// The just-in-time pipelines a pension maximization report data module owns,
// found by name, and the linked views their detail pipelines print through.

#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// A detail pipeline as one master record sees it: only the records whose key
// equals the master's current key, so a print of client and spouse lists on
// each person's pages that person's rows only. The key is read again on every
// call, so a master record that moved on is never served stale rows.
class TPMaxLinkedPipeline : public TDataPipeline
{
public:
    using TKeyOfRecord = std::function<QVariant(int aRecord)>;
    TPMaxLinkedPipeline(const TDataPipeline& aDetail, std::function<QVariant()> aMasterKey, TKeyOfRecord aDetailKey);
    QString Name() const override { return FDetail.Name(); }
    int RecordCount() const override;
    QVariant Value(int aRecord, const QString& aField) const override;
    QList<TReportPipelineField> Fields() const override { return FDetail.Fields(); }
    bool IsJustInTime() const override { return FDetail.IsJustInTime(); }
    // The record of the whole detail list behind a linked record; -1 outside.
    int DetailRecord(int aRecord) const;

private:
    void Refresh() const;

    const TDataPipeline& FDetail;
    std::function<QVariant()> FMasterKey;
    TKeyOfRecord FDetailKey;
    mutable QVariant FBuiltKey;
    mutable int FBuiltCount = -1;
    mutable std::vector<int> FRecords;
};

class TPMaxPipelines
{
public:
    // A pipeline declared and answered by its field table; raises when the table is not sound.
    TJITPipeline& Add(const TPipelineFieldTable& aTable);
    // Null for a name no pipeline has.
    const TJITPipeline* Find(const QString& aName) const;
    void SetCount(const QString& aName, int aCount);
    void SetAllCounts(int aCount);
    void AddTo(TPipelineSet& aPipelines) const;
    // As AddTo, the named details served through their links instead.
    struct TLinkedDetail
    {
        QString Detail;
        std::function<QVariant()> MasterKey;
        TPMaxLinkedPipeline::TKeyOfRecord DetailKey;
    };
    void AddTo(TPipelineSet& aPipelines, const std::vector<TLinkedDetail>& aLinks) const;

private:
    std::vector<std::shared_ptr<TJITPipeline>> FPipes;
};
