#include "platform/report/PipelineFieldTable.h"

#include "foundation/types/Exceptions.h"

TPipelineFieldTable& TPipelineFieldTable::Add(const QString& aName, TPipelineFieldType aType, int aSize, TAnswer aAnswer,
                                              bool aDeclared)
{
    TEntry e;
    e.Field.Name = aName;
    e.Field.Type = aType;
    e.Field.Size = aSize;
    e.Answer = std::move(aAnswer);
    e.Declared = aDeclared;
    const QString key = aName.toLower();
    if (FIndex.contains(key))
        FDuplicates << aName;
    else
        FIndex.insert(key, int(FEntries.size()));
    FEntries.append(std::move(e));
    return *this;
}

TPipelineFieldTable& TPipelineFieldTable::Field(const QString& aName, TPipelineFieldType aType, int aSize, TAnswer aAnswer)
{
    return Add(aName, aType, aSize, std::move(aAnswer), true);
}

TPipelineFieldTable& TPipelineFieldTable::Undeclared(const QString& aName, TPipelineFieldType aType, TAnswer aAnswer)
{
    return Add(aName, aType, 0, std::move(aAnswer), false);
}

TPipelineFieldTable& TPipelineFieldTable::MayBeEmpty(const QString& aName)
{
    const auto it = FIndex.constFind(aName.toLower());
    if (it == FIndex.constEnd())
        FDuplicates << QStringLiteral("%1 (marked may-be-empty, not in the table)").arg(aName);
    else
        FEntries[*it].MayBeEmpty = true;
    return *this;
}

QStringList TPipelineFieldTable::Faults() const
{
    QStringList faults;
    for (const TEntry& e : FEntries) {
        if (e.Field.Name.trimmed().isEmpty())
            faults << QStringLiteral("%1: a field without a name").arg(FPipeline);
        else if (!e.Answer)
            faults << QStringLiteral("%1.%2: declared without an answer").arg(FPipeline, e.Field.Name);
    }
    for (const QString& d : FDuplicates)
        faults << QStringLiteral("%1.%2: given twice").arg(FPipeline, d);
    return faults;
}

void TPipelineFieldTable::Check() const
{
    const QStringList faults = Faults();
    if (!faults.isEmpty())
        throw Exception(QStringLiteral("The fields of pipeline %1 are not sound: %2").arg(FPipeline, faults.join(QLatin1String("; "))));
}

QList<TReportPipelineField> TPipelineFieldTable::Declared() const
{
    QList<TReportPipelineField> fields;
    for (const TEntry& e : FEntries)
        if (e.Declared) {
            fields.append(e.Field);
            fields.last().MayBeEmpty = e.MayBeEmpty;
        }
    return fields;
}

bool TPipelineFieldTable::IsMayBeEmpty(const QString& aField) const
{
    const auto it = FIndex.constFind(aField.toLower());
    return it != FIndex.constEnd() && FEntries.at(*it).MayBeEmpty;
}

QVariant TPipelineFieldTable::Value(int aRecord, const QString& aField) const
{
    const auto it = FIndex.constFind(aField.toLower());
    if (it == FIndex.constEnd())
        return {};
    const TEntry& e = FEntries.at(*it);
    return e.Answer ? e.Answer(aRecord) : QVariant();
}

std::shared_ptr<TJITPipeline> TPipelineFieldTable::MakePipeline(int aRecordCount) const
{
    Check();
    TReportPipeline declaration{FPipeline, {}, aRecordCount, Declared()};
    // The pipeline keeps its own copy of the table, so it outlives the builder.
    auto table = std::make_shared<TPipelineFieldTable>(*this);
    return std::make_shared<TJITPipeline>(declaration, [table](int aRecord, const QString& aField) {
        return table->Value(aRecord, aField);
    });
}
