#include "reports/DataSetPipeline.h"

#include "platform/firebird/FBDataSet.h"

namespace {

TPipelineFieldType PipelineType(TFieldType aType)
{
    switch (aType) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
        return TPipelineFieldType::pftInteger;
    case TFieldType::ftFloat:
        return TPipelineFieldType::pftFloat;
    case TFieldType::ftBCD:
        return TPipelineFieldType::pftCurrency;
    case TFieldType::ftDate:
    case TFieldType::ftTime:
    case TFieldType::ftDateTime:
        return TPipelineFieldType::pftDate;
    case TFieldType::ftBoolean:
        return TPipelineFieldType::pftBoolean;
    case TFieldType::ftMemo:
        return TPipelineFieldType::pftMemo;
    case TFieldType::ftBlob:
        return TPipelineFieldType::pftPicture;
    default:
        return TPipelineFieldType::pftString;
    }
}

} // namespace

TDataSetPipeline::TDataSetPipeline(QString aName, TFBDataSet& aDataSet) : FName(std::move(aName)), FDataSet(aDataSet) {}

int TDataSetPipeline::RecordCount() const { return FDataSet.Active() ? FDataSet.RecordCount() : 0; }

QVariant TDataSetPipeline::Value(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= RecordCount())
        return {};
    const TFBField* field = FDataSet.FindField(aField);
    if (!field)
        return {};
    for (int i = 0; i < FDataSet.FieldCount(); ++i)
        if (&FDataSet.Field(i) == field)
            return FDataSet.RowValue(aRecord, i).AsVariant();
    return {};
}

QList<TReportPipelineField> TDataSetPipeline::Fields() const
{
    QList<TReportPipelineField> fields;
    for (int i = 0; i < FDataSet.FieldCount(); ++i) {
        const TFBField& f = FDataSet.Field(i);
        TReportPipelineField p;
        p.Name = f.FieldName();
        p.Type = PipelineType(f.DataType());
        p.Size = f.Size();
        fields.append(p);
    }
    return fields;
}
