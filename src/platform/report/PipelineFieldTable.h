#pragma once

// One table per pipeline: each field's name, type and size next to the
// function that answers it for a record. The declaration the templates see
// and the answers both come from this table, so they cannot drift apart.

#include "foundation/types/Currency.h"
#include "platform/report/ReportPipeline.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>

// A money answer: the amount itself, so the template's display format prints it.
inline QVariant FieldMoney(Currency aValue)
{
    return QVariant::fromValue(aValue);
}

// The answer of a pipeline of one record: aAnswer() for the first, null for any other.
template <class TValue> auto FirstRecord(TValue aAnswer)
{
    return [aAnswer](int aRecord) -> QVariant { return aRecord == 0 ? QVariant(aAnswer()) : QVariant(); };
}

class TPipelineFieldTable
{
public:
    using TAnswer = std::function<QVariant(int aRecord)>;

    explicit TPipelineFieldTable(QString aPipeline) : FPipeline(std::move(aPipeline)) {}

    const QString& Pipeline() const { return FPipeline; }
    // A declared field and its answer.
    TPipelineFieldTable& Field(const QString& aName, TPipelineFieldType aType, int aSize, TAnswer aAnswer);
    TPipelineFieldTable& Field(const QString& aName, TPipelineFieldType aType, TAnswer aAnswer)
    {
        return Field(aName, aType, 0, std::move(aAnswer));
    }
    // A field answered for older templates but kept out of the declaration.
    TPipelineFieldTable& Undeclared(const QString& aName, TPipelineFieldType aType, TAnswer aAnswer);
    // A field that may answer null for every record (a spouse's row for a single client).
    TPipelineFieldTable& MayBeEmpty(const QString& aName);

    // What is wrong with the table: a field without an answer, a name given
    // twice (letter case ignored), an empty name. Empty when it is sound.
    QStringList Faults() const;
    // Raises with every fault when there is one.
    void Check() const;

    // The declared fields, in table order.
    QList<TReportPipelineField> Declared() const;
    bool Answers(const QString& aField) const { return FIndex.contains(aField.toLower()); }
    bool IsMayBeEmpty(const QString& aField) const;
    // Null for a field the table does not hold.
    QVariant Value(int aRecord, const QString& aField) const;

    // A just-in-time pipeline over this table; checks it first.
    std::shared_ptr<TJITPipeline> MakePipeline(int aRecordCount = 0) const;

private:
    struct TEntry
    {
        TReportPipelineField Field;
        TAnswer Answer;
        bool Declared = true;
        bool MayBeEmpty = false;
    };
    TPipelineFieldTable& Add(const QString& aName, TPipelineFieldType aType, int aSize, TAnswer aAnswer, bool aDeclared);

    QString FPipeline;
    QList<TEntry> FEntries;
    QHash<QString, int> FIndex;
    QStringList FDuplicates;
};

// A table whose answers read one record of a list: the record getter gives
// null outside the list, and every field then answers null.
template <class TRecord> class TRecordFieldTable
{
public:
    using TRecordAt = std::function<const TRecord*(int aRecord)>;
    using TRecordAnswer = std::function<QVariant(const TRecord& aRecord)>;

    TRecordFieldTable(QString aPipeline, TRecordAt aRecordAt) : FTable(std::move(aPipeline)), FRecordAt(std::move(aRecordAt)) {}

    TRecordFieldTable& Field(const QString& aName, TPipelineFieldType aType, TRecordAnswer aAnswer, int aSize = 0)
    {
        FTable.Field(aName, aType, aSize, Wrap(std::move(aAnswer)));
        return *this;
    }
    // A field that answers one member of the record, or what one of its const
    // getters returns; money as FieldMoney gives it.
    template <class TMember>
        requires std::is_member_pointer_v<TMember>
    TRecordFieldTable& Field(const QString& aName, TPipelineFieldType aType, TMember aMember, int aSize = 0)
    {
        return Field(aName, aType, [aMember](const TRecord& r) -> QVariant {
            if constexpr (std::is_same_v<std::decay_t<std::invoke_result_t<TMember, const TRecord&>>, Currency>)
                return FieldMoney(std::invoke(aMember, r));
            else
                return std::invoke(aMember, r);
        }, aSize);
    }
    TRecordFieldTable& Undeclared(const QString& aName, TPipelineFieldType aType, TRecordAnswer aAnswer)
    {
        FTable.Undeclared(aName, aType, Wrap(std::move(aAnswer)));
        return *this;
    }
    TRecordFieldTable& MayBeEmpty(const QString& aName)
    {
        FTable.MayBeEmpty(aName);
        return *this;
    }
    const TPipelineFieldTable& Table() const { return FTable; }
    TPipelineFieldTable& Table() { return FTable; }

private:
    TPipelineFieldTable::TAnswer Wrap(TRecordAnswer aAnswer) const
    {
        if (!aAnswer)
            return {};
        return [at = FRecordAt, answer = std::move(aAnswer)](int aRecord) -> QVariant {
            const TRecord* r = at ? at(aRecord) : nullptr;
            return r ? answer(*r) : QVariant();
        };
    }

    TPipelineFieldTable FTable;
    TRecordAt FRecordAt;
};
