#pragma once

// The data of the bucket-strategy report: a small table of strategy
// settings, a grid of rows by buckets printed four buckets to a block, the
// grid's footnotes and the transfers from the funding accounts into the buckets.

#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TJITPipeline;
class TRetireAllocAct;
class TPipelineSet;
class TRetireCalcs;
class ITxWithdrawalAct;
class TRetireAccount;
class TRetireAllocActs;
class TTxWithdrawal;

// A bucket's paying months, first to last, each in aPattern ("MMM yyyy"),
// joined by aJoin ("%1\u2014%2"). The engine's start date is the month
// before the first payment.
QString AllocDistDateRange(TRetireAllocAct& aBucket, const QString& aPattern, const QString& aJoin);
// Each transfer of each funding account of the strategy, in the funding list's
// order; an account listed twice (today and at retirement) gives its transfers once.
void ForEachBucketTransfer(TRetireAllocActs& aAllocs,
                           const std::function<void(ITxWithdrawalAct& aSource, const TTxWithdrawal& aTransfer,
                                                    TRetireAccount* aFunded)>& aVisit);

// The months a bucket pays: its distribution months less the opening month
// the engine counts with them.
int AllocPayingMonths(const TRetireAllocAct& aBucket);

enum TIncomeAllocGridRowType { icgrtTitle, icgrtSubTitle, icgrtData, icgrtSubHeader, icgrtSubData };
enum TIncomeAllocGridRowDataType { iagrdtText, iagrdtBool };

class TIncomeAllocBaseDataItem
{
public:
    TIncomeAllocGridRowType RowType = icgrtData;
    QString Caption;
    TIncomeAllocGridRowDataType DataType = iagrdtText;
};

class TIncomeAllocConfigItem : public TIncomeAllocBaseDataItem
{
public:
    QString Value;
};

class TIncomeAllocConfigItems
{
public:
    TIncomeAllocConfigItem& Add(TIncomeAllocGridRowType aRowType, const QString& aCaption,
                                TIncomeAllocGridRowDataType aDataType, const QString& aValue);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TIncomeAllocConfigItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }

private:
    std::vector<std::unique_ptr<TIncomeAllocConfigItem>> FItems;
};

class TIncomeAllocGridColumn
{
public:
    QString Caption;
    QString FootnoteNum;
};

class TIncomeAllocGridColumns
{
public:
    TIncomeAllocGridColumn& Add(const QString& aCaption);
    void AddBlank() { Add(QString()); }
    void AddBlankColumns(int aCount);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TIncomeAllocGridColumn& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    TIncomeAllocGridColumn& Items(int aIndex) { return FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<TIncomeAllocGridColumn> FItems;
};

class TIncomeAllocGridRow : public TIncomeAllocBaseDataItem
{
public:
    TIncomeAllocGridColumns Columns;
};

class TIncomeAllocGridRows
{
public:
    TIncomeAllocGridRow& Add(TIncomeAllocGridRowType aRowType, const QString& aCaption,
                             TIncomeAllocGridRowDataType aDataType = iagrdtText);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TIncomeAllocGridRow& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    int ColumnValueCount() const;
    void Clear() { FItems.clear(); }
    // The row with this caption after aFrom; -1 when none.
    int IndexOf(const QString& aCaption, int aFrom = 0) const;

private:
    std::vector<std::unique_ptr<TIncomeAllocGridRow>> FItems;
};

class TGridData
{
public:
    TIncomeAllocConfigItems ConfigData;
    TIncomeAllocGridRows AllocData;
    QStringList Footnotes;
    int AllocActCount = 0;
    void Clear();
    int GroupCount() const { return (AllocActCount + 3) / 4; }
    // The buckets in block aGroup: 4, or what the last block holds.
    int ColumnCount(int aGroup) const;
};

class TIncomeAllocTransfer
{
public:
    QString SourceAct;
    QString Requested;
    Currency Granted;
    QString FundedAct;
    QString Occurs;
    int SortOrder = -1;
};

class TIncomeAllocTransfers
{
public:
    TIncomeAllocTransfer& Add(const QString& aSourceAct, const QString& aRequested, const QString& aFundedAct,
                              const QString& aOccurs, Currency aGranted, int aSortOrder);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TIncomeAllocTransfer& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    // By the funded bucket's place, then source name (letter case ignored), then amount.
    void Sort();

private:
    std::vector<TIncomeAllocTransfer> FItems;
};

class TdmGapIncomeAllocPrint
{
public:
    explicit TdmGapIncomeAllocPrint(TRetireCalcs& aCalcs);
    ~TdmGapIncomeAllocPrint();

    void PreparePrint();
    void AddPipelines(TPipelineSet& aPipelines) const;

    const TGridData& GridData() const { return FGridData; }
    const TIncomeAllocTransfers& Transfers() const { return FTransfers; }
    int AllocActCount() const { return FAllocActCount; }

    const TJITPipeline& plIncomeAllocGridConfig() const { return *FConfig; }
    const TJITPipeline& plIncomeAllocGridRowGroups() const { return *FRowGroups; }
    const TJITPipeline& plIncomeAllocGridRows() const { return *FRows; }
    const TJITPipeline& plIncomeAllocGridValues() const { return *FValues; }
    const TJITPipeline& plIncomeAllocGridFootnotes() const { return *FFootnotes; }
    const TJITPipeline& plIncomeAllocTransfers() const { return *FTransfersPipe; }
    // Our template's flat view of the grid: one record a row of a block, with
    // the block's four cells beside the caption.
    const TJITPipeline& plIncomeAllocGridBlockRows() const { return *FBlockRows; }

private:
    void PrepareGridData();
    void PrepareTransfers();

    TRetireCalcs& FRetireCalcs;
    TGridData FGridData;
    TIncomeAllocTransfers FTransfers;
    int FAllocActCount = 0;
    std::shared_ptr<TJITPipeline> FConfig;
    std::shared_ptr<TJITPipeline> FRowGroups;
    std::shared_ptr<TJITPipeline> FRows;
    std::shared_ptr<TJITPipeline> FValues;
    std::shared_ptr<TJITPipeline> FFootnotes;
    std::shared_ptr<TJITPipeline> FTransfersPipe;
    std::shared_ptr<TJITPipeline> FBlockRows;
};
