#include "platform/report/ReportPipeline.h"

#include <algorithm>

#include "foundation/types/Exceptions.h"

TMemTablePipeline::TMemTablePipeline(QString aName, QList<TReportPipelineField> aFields)
    : FName(std::move(aName)), FFields(std::move(aFields))
{
}

void TMemTablePipeline::AddField(const QString& aName, TPipelineFieldType aType)
{
    TReportPipelineField f;
    f.Name = aName;
    f.Type = aType;
    FFields.append(f);
    for (QVariantList& row : FRows)
        row.append(QVariant());
}

int TMemTablePipeline::FieldIndex(const QString& aField) const
{
    for (int i = 0; i < FFields.size(); ++i)
        if (FFields.at(i).Name.compare(aField, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TMemTablePipeline::AppendRow(const QVariantList& aValues)
{
    if (aValues.size() > FFields.size())
        throw Exception(QStringLiteral("Pipeline %1 has %2 fields; a row of %3 values does not fit")
                            .arg(FName)
                            .arg(FFields.size())
                            .arg(aValues.size()));
    QVariantList row = aValues;
    while (row.size() < FFields.size())
        row.append(QVariant());
    FRows.append(row);
}

QVariant TMemTablePipeline::Value(int aRecord, const QString& aField) const
{
    const int column = FieldIndex(aField);
    if (column < 0 || aRecord < 0 || aRecord >= FRows.size())
        return {};
    return FRows.at(aRecord).at(column);
}

TJITPipeline::TJITPipeline(const TReportPipeline& aDeclaration, TGetFieldValue aGetter)
    : FDeclaration(aDeclaration), FGetter(std::move(aGetter))
{
}

QVariant TJITPipeline::Value(int aRecord, const QString& aField) const
{
    if (!FGetter || aRecord < 0 || (FDeclaration.RecordCount > 0 && aRecord >= FDeclaration.RecordCount))
        return {};
    return FGetter(aRecord, aField);
}

void TPipelineSet::Add(const TDataPipeline* aPipeline)
{
    if (aPipeline)
        FByName.insert(aPipeline->Name().toLower(), aPipeline);
}

void TPipelineSet::Add(std::shared_ptr<const TDataPipeline> aPipeline)
{
    if (!aPipeline)
        return;
    Add(aPipeline.get());
    FOwned.append(std::move(aPipeline));
}

void TPipelineSet::Remove(const QString& aName)
{
    FByName.remove(aName.toLower());
}

const TDataPipeline* TPipelineSet::Find(const QString& aName) const
{
    return FByName.value(aName.toLower(), nullptr);
}

QList<const TDataPipeline*> TPipelineSet::All() const
{
    QList<const TDataPipeline*> all = FByName.values();
    std::sort(all.begin(), all.end(), [](const TDataPipeline* a, const TDataPipeline* b) {
        return a->Name().compare(b->Name(), Qt::CaseInsensitive) < 0;
    });
    return all;
}
