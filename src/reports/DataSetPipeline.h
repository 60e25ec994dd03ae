#pragma once

// A report pipeline over an open data set: one record a row, the data set's
// fields (calculated ones too) as its fields. The data set must outlive it.

#include "platform/report/ReportPipeline.h"

class TFBDataSet;

class TDataSetPipeline : public TDataPipeline
{
public:
    TDataSetPipeline(QString aName, TFBDataSet& aDataSet);
    QString Name() const override { return FName; }
    int RecordCount() const override;
    QVariant Value(int aRecord, const QString& aField) const override;
    QList<TReportPipelineField> Fields() const override;

private:
    QString FName;
    TFBDataSet& FDataSet;
};
