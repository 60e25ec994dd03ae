#pragma once

// What the option-values-at-ages page prints: one table per person with a
// defined-benefit plan (a column per retirement age, a row per option and
// value kind, the notes under it), served through six pipelines.

#include "foundation/routines/ZQTypes.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TNamedTruncatedNamesList;
class TPipelineSet;

struct TDBOVClmHeader
{
    TClientSpouse CS = csClient;
    QString Caption;
    bool IsCurrent = false;
};

struct TDBOVRecord
{
    int RecordID = 0;
    TClientSpouse CS = csClient;
    QString Categroy;
    QString RecordHeader;
};

struct TDBOVColumnValue
{
    int RecordID = 0;
    QString Value;
    bool IsCurrent = false;
};

class TDBOVClmHeaders
{
public:
    TDBOVClmHeader& Add(TClientSpouse aCS, const QString& aCaption, bool aIsCurrent);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBOVClmHeader& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TDBOVClmHeader> FItems;
};

class TDBOVRecords
{
public:
    // Ids grow by one with every row added and are never reused.
    TDBOVRecord& Add(TClientSpouse aCS, const QString& aCategory, const QString& aHeader);
    int IndexByHeader(const QString& aHeader) const;
    int Count() const { return static_cast<int>(FItems.size()); }
    const TDBOVRecord& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TDBOVRecord> FItems;
    int FNextRecID = 0;
};

class TDBOVColumnValues
{
public:
    TDBOVColumnValue& Add(int aRecordID, const QString& aValue);
    int Count() const { return static_cast<int>(FItems.size()); }
    TDBOVColumnValue& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }
    const TDBOVColumnValue& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<TDBOVColumnValue> FItems;
};

class TdmDBOptionAtAges
{
public:
    // A table has at most this many date columns.
    static constexpr int GridColumns = 9;
    // The planned date and at least one year after it.
    static constexpr int AlwaysShownColumns = 2;

    TdmDBOptionAtAges();

    void Reset();
    void AddPerson(TClientSpouse aCS);
    void AddFootnotes(TClientSpouse aCS, const QStringList& aLines);
    int ColumnCount(TClientSpouse aCS) const { return FColumnCount[Slot(aCS)]; }
    void SetColumnCount(TClientSpouse aCS, int aValue) { FColumnCount[Slot(aCS)] = aValue; }
    bool ShowDeferredElectionNote(TClientSpouse aCS) const { return FShowDeferredElectionNote[Slot(aCS)]; }
    void SetShowDeferredElectionNote(TClientSpouse aCS, bool aValue) { FShowDeferredElectionNote[Slot(aCS)] = aValue; }
    TDBOVClmHeaders& ColumnHeaders() { return FColumnHeaders; }
    TDBOVRecords& RecordValues() { return FRecordValues; }
    TDBOVColumnValues& ColumnValues() { return FColumnValues; }
    // Counts the pipelines' records and rebuilds the abbreviation text.
    void PreparePrint();

    // Where the report engine records the row headers it shortened; none: no abbreviation text.
    void SetTruncatedNames(TNamedTruncatedNamesList* aList) { FTruncatedNamesList = aList; }
    // The "TruncatedNames" field: the shortened row headers of these tables, as rich text.
    QString TruncatedNames();
    // A person's first name; the master data's by default.
    std::function<QString(TClientSpouse aCS)> OnGetPersonName;

    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    const TJITPipeline* Pipeline(const QString& aName) const { return FPipelines.Find(aName); }

private:
    static std::size_t Slot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
    QString PersonName(TClientSpouse aCS) const;
    int FootnoteCount(TClientSpouse aCS) const;

    std::vector<TClientSpouse> FPersons;
    TDBOVClmHeaders FColumnHeaders;
    TDBOVRecords FRecordValues;
    TDBOVColumnValues FColumnValues;
    std::array<int, 2> FColumnCount{};
    std::array<bool, 2> FShowDeferredElectionNote{};
    std::vector<std::pair<TClientSpouse, QString>> FFootnotes;
    QString FTrucatedNames;
    int FLastTruncNameCount = 0;
    TNamedTruncatedNamesList* FTruncatedNamesList = nullptr;
    TGapPipelineList FPipelines;
};
