#pragma once

// The just-in-time pipelines a report data module owns: declared once with
// their fields, found by name (letter case ignored), counted before a print
// and handed to a print run.

#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <memory>
#include <vector>

// The record of a print list (Count, Items) at an index, or none outside it.
template <class TList> auto GapRecordAt(TList& aList)
{
    return [&aList](int aRecord) -> decltype(&aList.Items(0)) {
        return aRecord >= 0 && aRecord < aList.Count() ? &aList.Items(aRecord) : nullptr;
    };
}

class TGapPipelineList
{
public:
    void Declare(const QString& aName, int aCount, const QStringList& aFields, TJITPipeline::TGetFieldValue aGetter)
    {
        TReportPipeline d{aName, {}, aCount, {}};
        for (const QString& f : aFields)
            d.Fields.append({f});
        FItems.push_back(std::make_shared<TJITPipeline>(d, std::move(aGetter)));
    }
    void Declare(const char* aName, int aCount, std::initializer_list<const char*> aFields,
                 TJITPipeline::TGetFieldValue aGetter)
    {
        QStringList fields;
        for (const char* f : aFields)
            fields << QLatin1String(f);
        Declare(QLatin1String(aName), aCount, fields, std::move(aGetter));
    }
    // A pipeline whose declaration and answers are one table; raises when the table is not sound.
    void Declare(const TPipelineFieldTable& aTable, int aCount = 0)
    {
        FItems.push_back(aTable.MakePipeline(aCount));
    }
    // The same, with aOtherField answering the names the table does not hold.
    void Declare(const TPipelineFieldTable& aTable, int aCount, TPipelineFieldTable::TAnswer aOtherField)
    {
        aTable.Check();
        auto table = std::make_shared<TPipelineFieldTable>(aTable);
        FItems.push_back(std::make_shared<TJITPipeline>(
            TReportPipeline{aTable.Pipeline(), {}, aCount, aTable.Declared()},
            [table, other = std::move(aOtherField)](int aRecord, const QString& aField) {
                return table->Answers(aField) ? table->Value(aRecord, aField) : other(aRecord);
            }));
    }
    TJITPipeline* Find(const QString& aName) const
    {
        for (const auto& p : FItems)
            if (p->Name().compare(aName, Qt::CaseInsensitive) == 0)
                return p.get();
        return nullptr;
    }
    QStringList Names() const
    {
        QStringList names;
        for (const auto& p : FItems)
            names << p->Name();
        return names;
    }
    void SetCount(const QString& aName, int aCount)
    {
        if (TJITPipeline* p = Find(aName))
            p->SetRecordCount(aCount);
    }
    void AddTo(TPipelineSet& aPipelines) const
    {
        for (const auto& p : FItems)
            aPipelines.Add(std::shared_ptr<const TDataPipeline>(p));
    }

private:
    std::vector<std::shared_ptr<TJITPipeline>> FItems;
};
