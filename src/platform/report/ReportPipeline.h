#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

// Data pipelines: what a report reads its data fields from. A report data
// module fills in-memory tables or answers fields itself; the report layer
// only walks records and asks for values.

enum class TPipelineFieldType { pftInteger, pftString, pftMemo, pftBoolean, pftFloat, pftCurrency, pftPicture, pftDate };

struct TReportPipelineField
{
    QString Name;
    TPipelineFieldType Type = TPipelineFieldType::pftString;
    int Size = 0;          // text fields
    int Tag = 0;           // free for the data module that declares the field
    bool Visible = true;
    bool RightAligned = false;
    bool MayBeEmpty = false;   // may answer null for every record (a spouse's row of a single client)
};

// The declaration of a pipeline: its fields, and either the data source it
// reads (current row only) or the record count it answers itself.
struct TReportPipeline
{
    QString Name;
    QString DataSource;
    int RecordCount = 0;
    QList<TReportPipelineField> Fields;
};

// A pipeline as the report walks it.
class TDataPipeline
{
public:
    virtual ~TDataPipeline() = default;
    virtual QString Name() const = 0;
    virtual int RecordCount() const = 0;
    // The value of a field (letter case ignored) in one record; null when the
    // field or the record does not exist.
    virtual QVariant Value(int aRecord, const QString& aField) const = 0;
    virtual QList<TReportPipelineField> Fields() const = 0;
    // Database pipelines read a data set; answered pipelines answer values.
    virtual bool IsJustInTime() const { return false; }
};

// An in-memory table: columns, then rows of values in column order.
class TMemTablePipeline : public TDataPipeline
{
public:
    explicit TMemTablePipeline(QString aName, QList<TReportPipelineField> aFields = {});
    QString Name() const override { return FName; }
    int RecordCount() const override { return int(FRows.size()); }
    QVariant Value(int aRecord, const QString& aField) const override;
    QList<TReportPipelineField> Fields() const override { return FFields; }

    void AddField(const QString& aName, TPipelineFieldType aType = TPipelineFieldType::pftString);
    // A row shorter than the columns leaves the rest null; a longer one raises.
    void AppendRow(const QVariantList& aValues);
    void Clear() { FRows.clear(); }
    int FieldIndex(const QString& aField) const;

private:
    QString FName;
    QList<TReportPipelineField> FFields;
    QList<QVariantList> FRows;
};

// A pipeline whose data module answers each value when asked.
class TJITPipeline : public TDataPipeline
{
public:
    using TGetFieldValue = std::function<QVariant(int aRecord, const QString& aField)>;
    TJITPipeline(const TReportPipeline& aDeclaration, TGetFieldValue aGetter);
    QString Name() const override { return FDeclaration.Name; }
    int RecordCount() const override { return FDeclaration.RecordCount; }
    void SetRecordCount(int aCount) { FDeclaration.RecordCount = aCount; }
    QVariant Value(int aRecord, const QString& aField) const override;
    QList<TReportPipelineField> Fields() const override { return FDeclaration.Fields; }
    bool IsJustInTime() const override { return true; }

private:
    TReportPipeline FDeclaration;
    TGetFieldValue FGetter;
};

// The pipelines a report generation can name, by name (letter case ignored).
// Holds no ownership unless given a shared pointer.
class TPipelineSet
{
public:
    void Add(const TDataPipeline* aPipeline);
    void Add(std::shared_ptr<const TDataPipeline> aPipeline);
    void Remove(const QString& aName);
    const TDataPipeline* Find(const QString& aName) const;
    // Every pipeline, by name.
    QList<const TDataPipeline*> All() const;

private:
    QHash<QString, const TDataPipeline*> FByName;
    QList<std::shared_ptr<const TDataPipeline>> FOwned;
};
