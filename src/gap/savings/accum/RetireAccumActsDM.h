#pragma once

// The report data of the Account Accumulation page: per account with
// accumulation its pre-retirement rows under band headers (date,
// contributions, distributions when it has an RMD, balances) with their
// column captions and cells. Captions, counts and cells of the balance group
// follow one set of flags, the balance flags, so they always line up.

#include "foundation/model/PensionTypes.h"
#include "gap/reportdata/GapPipelineList.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

class TPreRetireBalance;
class TPreRetireBalances;
class TPreRetireValues;
class TRetireAccount;
struct TReportHooks;

enum TAccumColumnKind {
    ackDate, ackLoanPayment, ackEEContrib, ackERContrib, ackContrib, ackTotalContrib, ackRMD,
    ackEEBalance, ackERBalance, ackContribBalance, ackBalanceAccum, ackFinal
};

struct TAccumReportColumn
{
    TAccumColumnKind Kind = ackDate;
    QString Caption;
    bool HeavyLeftLine = false;
};

struct TActAccumBandHeader
{
    QString Caption;
    bool LeftLine = false;
    bool RightLine = false;
    int ColumnCount = 0;
};

// One account as the report sees it.
struct TAccumReportAct
{
    QString Name;
    QString Footnote;
    const TPreRetireValues* Values = nullptr;
};

class TdmRetireAccumActs
{
public:
    TdmRetireAccumActs();

    void SetShowDetailAccum(bool aValue) { FShowDetailAccum = aValue; }
    void SetValueType(TAccumPreRetireValueType aValue) { FValueType = aValue; }
    void Clear() { FActs.clear(); }
    void Add(const TRetireAccount& aAct);
    void Add(const TAccumReportAct& aAct) { FActs.push_back(aAct); }
    int ActCount() const { return static_cast<int>(FActs.size()); }

    // The layout of one account.
    const TPreRetireBalances& Rows(int aAct) const;
    std::vector<TAccumReportColumn> Columns(int aAct) const;
    std::vector<TActAccumBandHeader> Bands(int aAct) const;
    int DepClmCount(int aAct) const;
    int RMDClmCount(int aAct) const;
    int BalanceClmCount(int aAct) const;
    QString CellText(const TPreRetireBalance& aRow, TAccumColumnKind aKind) const;

    // Record counts of every pipeline.
    void PreparePrint();
    const TGapPipelineList& Pipelines() const { return FPipelines; }
    // The printed tables' texts by row record: the account's name and column
    // captions in its group header, up to PrintedColumns cells in each row.
    void AddHooks(TReportHooks& aHooks) const;
    static constexpr int PrintedColumns = 12;
    // The account and row of a global row record; account -1 past the last.
    std::pair<int, int> RowOf(int aRecord) const;

private:
    int CountOf(TAccumColumnKind aFrom, TAccumColumnKind aTo, const std::vector<TAccumReportColumn>& aColumns) const;

    std::vector<TAccumReportAct> FActs;
    bool FShowDetailAccum = false;
    TAccumPreRetireValueType FValueType = aprvtAnnualized;
    TGapPipelineList FPipelines;
};
