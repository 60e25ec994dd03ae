#include "gap/projection/GAIncomeAllocDM.h"

#include "engine/projection/analysis/RetireAllocActs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/buckets/RetireAllocAct.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTransfers.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QLocale>
#include <algorithm>

namespace IncomeAllocPrintText {

using F = TPipelineFieldType;

QString Money0(Currency aValue) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency(aValue.Round()))}); }
QString Rate4(double aValue) { return TrimmedPercent(aValue, 4); }
QString Pct2(double aValue) { return TrimmedPercent(aValue, 2); }

QString FundingOccursCaption(TRetireAllocActFundingOccurs aValue)
{
    switch (aValue) {
    case raafoToday:
        return QStringLiteral("Today");
    case raafoClientRetire:
        return QStringLiteral("Client's Retirement");
    case raafoSpouseRetire:
        return QStringLiteral("Spouse's Retirement");
    default:
        return QStringLiteral("None");
    }
}

QString AccumProductCaption(TRetireAllocAccumProductType aValue)
{
    switch (aValue) {
    case raaatIndexed:
        return QStringLiteral("Fixed-Indexed");
    case raaatVariable:
        return QStringLiteral("Variable");
    default:
        return QStringLiteral("Fixed");
    }
}

QString DistProductCaption(TRetireAllocDistProductType aValue)
{
    switch (aValue) {
    case radatIndexed:
        return QStringLiteral("Indexed");
    case radatFlexAct:
        return QStringLiteral("CD");
    default:
        return QStringLiteral("Fixed");
    }
}

QString OccursCaption(TTxTiming aTiming)
{
    return aTiming == ttToday ? QStringLiteral("Today") : QStringLiteral("Owner's Retirement");
}

} // namespace IncomeAllocPrintText

using namespace IncomeAllocPrintText;

void ForEachBucketTransfer(TRetireAllocActs& aAllocs,
                           const std::function<void(ITxWithdrawalAct& aSource, const TTxWithdrawal& aTransfer,
                                                    TRetireAccount* aFunded)>& aVisit)
{
    TAllocWithdrawalActs& sources = aAllocs.FundingActs();
    std::vector<ITxWithdrawalAct*> seen;
    for (int s = 0; s < sources.Count(); ++s) {
        ITxWithdrawalAct* source = sources.Items(s).Account;
        if (!source || std::find(seen.begin(), seen.end(), source) != seen.end())
            continue;
        seen.push_back(source);
        TTxWithdrawals& w = source->GetWithdrawals();
        for (int t = 0; t < w.Count(); ++t) {
            const TTxWithdrawal& tx = w.Items(t);
            aVisit(*source, tx, tx.Target ? tx.Target->GetAccount() : nullptr);
        }
    }
}

QString AllocDistDateRange(TRetireAllocAct& aBucket, const QString& aPattern, const QString& aJoin)
{
    const QLocale en(QLocale::English);
    const TDateTime first = DateTime::EndOfTheMonth(DateTime::IncMonth(aBucket.GetDistStartDate(), 1));
    return aJoin.arg(en.toString(DateTime::ToQDate(first), aPattern), en.toString(DateTime::ToQDate(aBucket.DistEndDate()), aPattern));
}

int AllocPayingMonths(const TRetireAllocAct& aBucket) { return std::max(aBucket.GetDistMonths() - 1, 0); }

TIncomeAllocConfigItem& TIncomeAllocConfigItems::Add(TIncomeAllocGridRowType aRowType, const QString& aCaption,
                                                     TIncomeAllocGridRowDataType aDataType, const QString& aValue)
{
    auto item = std::make_unique<TIncomeAllocConfigItem>();
    item->RowType = aRowType;
    item->Caption = aCaption;
    item->DataType = aDataType;
    item->Value = aValue;
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TIncomeAllocGridColumn& TIncomeAllocGridColumns::Add(const QString& aCaption)
{
    FItems.push_back({aCaption, QString()});
    return FItems.back();
}

void TIncomeAllocGridColumns::AddBlankColumns(int aCount)
{
    for (int i = 0; i < aCount; ++i)
        AddBlank();
}

TIncomeAllocGridRow& TIncomeAllocGridRows::Add(TIncomeAllocGridRowType aRowType, const QString& aCaption,
                                               TIncomeAllocGridRowDataType aDataType)
{
    auto row = std::make_unique<TIncomeAllocGridRow>();
    row->RowType = aRowType;
    row->Caption = aCaption;
    row->DataType = aDataType;
    FItems.push_back(std::move(row));
    return *FItems.back();
}

int TIncomeAllocGridRows::ColumnValueCount() const
{
    int n = 0;
    for (const auto& r : FItems)
        n += r->Columns.Count();
    return n;
}

int TIncomeAllocGridRows::IndexOf(const QString& aCaption, int aFrom) const
{
    for (int i = std::max(aFrom, 0); i < Count(); ++i)
        if (Items(i).Caption == aCaption)
            return i;
    return -1;
}

void TGridData::Clear()
{
    ConfigData.Clear();
    AllocData.Clear();
    Footnotes.clear();
    AllocActCount = 0;
}

int TGridData::ColumnCount(int aGroup) const
{
    if (aGroup < 0 || aGroup >= GroupCount())
        return 0;
    return aGroup < GroupCount() - 1 ? 4 : ((AllocActCount - 1) % 4) + 1;
}

TIncomeAllocTransfer& TIncomeAllocTransfers::Add(const QString& aSourceAct, const QString& aRequested,
                                                 const QString& aFundedAct, const QString& aOccurs, Currency aGranted,
                                                 int aSortOrder)
{
    TIncomeAllocTransfer t;
    t.SourceAct = aSourceAct;
    t.Requested = aRequested;
    t.FundedAct = aFundedAct;
    t.Occurs = aOccurs;
    t.Granted = aGranted;
    t.SortOrder = aSortOrder;
    FItems.push_back(t);
    return FItems.back();
}

void TIncomeAllocTransfers::Sort()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const TIncomeAllocTransfer& a, const TIncomeAllocTransfer& b) {
        if (a.SortOrder != b.SortOrder)
            return a.SortOrder < b.SortOrder;
        const int c = a.SourceAct.compare(b.SourceAct, Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return a.Granted < b.Granted;
    });
}

TdmGapIncomeAllocPrint::TdmGapIncomeAllocPrint(TRetireCalcs& aCalcs) : FRetireCalcs(aCalcs)
{
    using C = TIncomeAllocConfigItem;
    TRecordFieldTable<C> config(QStringLiteral("plIncomeAllocGridConfig"), [this](int aRecord) -> const C* {
        return aRecord >= 0 && aRecord < FGridData.ConfigData.Count() ? &FGridData.ConfigData.Items(aRecord) : nullptr;
    });
    config.Field("RowType", F::pftInteger, [](const C& c) -> QVariant { return static_cast<int>(c.RowType); })
        .Field("Caption", F::pftString, [](const C& c) -> QVariant { return c.Caption; })
        .Field("Value", F::pftString, [](const C& c) -> QVariant { return c.Value; })
        .Field("DataType", F::pftInteger, [](const C& c) -> QVariant { return static_cast<int>(c.DataType); });
    FConfig = config.Table().MakePipeline();

    const auto group = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord >= 0 && aRecord < FGridData.GroupCount() ? QVariant(aAnswer(aRecord)) : QVariant();
        };
    };
    TPipelineFieldTable groups(QStringLiteral("plIncomeAllocGridRowGroups"));
    groups.Field("GridRowGroupID", F::pftInteger, group([](int aRecord) { return aRecord; }))
        .Field("ColumnCount", F::pftInteger, group([this](int aRecord) { return FGridData.ColumnCount(aRecord); }));
    FRowGroups = groups.MakePipeline();

    // A row of a row group: every group repeats the grid's rows.
    using R = TIncomeAllocGridRow;
    const auto groupRow = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const int r = FGridData.AllocData.Count();
            if (r == 0 || aRecord < 0 || aRecord >= FGridData.GroupCount() * r)
                return {};
            return aAnswer(FGridData.AllocData.Items(aRecord % r), aRecord / r, aRecord);
        };
    };
    TPipelineFieldTable rows(QStringLiteral("plIncomeAllocGridRows"));
    rows.Field("GridRowGroupID", F::pftInteger, groupRow([](const R&, int aGroup, int) -> QVariant { return aGroup; }))
        .Field("RowNu", F::pftInteger, groupRow([](const R&, int, int aRecord) -> QVariant { return aRecord; }))
        .Field("RowType", F::pftInteger, groupRow([](const R& r, int, int) -> QVariant { return static_cast<int>(r.RowType); }))
        .Field("Caption", F::pftString, groupRow([](const R& r, int, int) -> QVariant { return r.Caption; }))
        .Field("DataType", F::pftInteger, groupRow([](const R& r, int, int) -> QVariant { return static_cast<int>(r.DataType); }));
    FRows = rows.MakePipeline();

    // A cell of the grid: the buckets of a group, four to a group, row by row.
    struct TCell
    {
        const R& Row;
        int RowNu;
        int Bucket;
    };
    const auto cell = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const int r = FGridData.AllocData.Count();
            if (r == 0 || FAllocActCount == 0 || aRecord < 0 || aRecord >= r * FAllocActCount)
                return {};
            const int g = aRecord / (4 * r);
            const int w = aRecord - 4 * r * g;
            const int c = FGridData.ColumnCount(g);
            const int row = w / c;
            return aAnswer(TCell{FGridData.AllocData.Items(row), g * r + row, 4 * g + (w % c)});
        };
    };
    TPipelineFieldTable values(QStringLiteral("plIncomeAllocGridValues"));
    values.Field("RowNu", F::pftInteger, cell([](const TCell& c) -> QVariant { return c.RowNu; }))
        .Field("Caption", F::pftString, cell([](const TCell& c) -> QVariant {
                   return c.Bucket < c.Row.Columns.Count() ? QVariant(c.Row.Columns.Items(c.Bucket).Caption) : QVariant();
               }))
        .Field("FootNoteNu", F::pftString, cell([](const TCell& c) -> QVariant {
                   return c.Bucket < c.Row.Columns.Count() ? QVariant(c.Row.Columns.Items(c.Bucket).FootnoteNum) : QVariant();
               }));
    FValues = values.MakePipeline();

    const auto footnote = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord >= 0 && aRecord < FGridData.Footnotes.size() ? QVariant(aAnswer(aRecord)) : QVariant();
        };
    };
    TPipelineFieldTable footnotes(QStringLiteral("plIncomeAllocGridFootnotes"));
    footnotes.Field("Number", F::pftInteger, footnote([](int aRecord) { return aRecord + 1; }))
        .Field("Note", F::pftMemo, footnote([this](int aRecord) { return FGridData.Footnotes.at(aRecord); }));
    FFootnotes = footnotes.MakePipeline();

    using X = TIncomeAllocTransfer;
    TRecordFieldTable<X> transfers(QStringLiteral("plIncomeAllocTransfers"), [this](int aRecord) -> const X* {
        return aRecord >= 0 && aRecord < FTransfers.Count() ? &FTransfers.Items(aRecord) : nullptr;
    });
    transfers.Field("FundedAct", F::pftString, [](const X& t) -> QVariant { return t.FundedAct; })
        .Field("AmtRequested", F::pftString, [](const X& t) -> QVariant { return t.Requested; })
        .Field("SourceAct", F::pftString, [](const X& t) -> QVariant { return t.SourceAct; })
        .Field("AmtTrans", F::pftCurrency, [](const X& t) -> QVariant { return FieldMoney(t.Granted); })
        .Field("Occurs", F::pftString, [](const X& t) -> QVariant { return t.Occurs; });
    FTransfersPipe = transfers.Table().MakePipeline();

    TPipelineFieldTable blocks(QStringLiteral("plIncomeAllocGridBlockRows"));
    blocks.Field("GridRowGroupID", F::pftInteger, groupRow([](const R&, int aGroup, int) -> QVariant { return aGroup; }))
        .Field("RowType", F::pftInteger, groupRow([](const R& r, int, int) -> QVariant { return static_cast<int>(r.RowType); }))
        .Field("Caption", F::pftString, groupRow([](const R& r, int, int) -> QVariant { return r.Caption; }));
    // The group's bucket k of the row; an empty text past the group's columns.
    const auto bucket = [this, groupRow](int aColumn, bool aFootnote) {
        return groupRow([this, aColumn, aFootnote](const R& r, int aGroup, int) -> QVariant {
            const int b = 4 * aGroup + aColumn;
            if (aColumn >= FGridData.ColumnCount(aGroup) || b >= r.Columns.Count())
                return QString();
            return aFootnote ? r.Columns.Items(b).FootnoteNum : r.Columns.Items(b).Caption;
        });
    };
    for (int k = 0; k < 4; ++k)
        blocks.Field(QStringLiteral("Cell%1").arg(k + 1), F::pftString, bucket(k, false));
    for (int k = 0; k < 4; ++k)
        blocks.Field(QStringLiteral("Foot%1").arg(k + 1), F::pftString, bucket(k, true));
    FBlockRows = blocks.MakePipeline();
}

TdmGapIncomeAllocPrint::~TdmGapIncomeAllocPrint() = default;

void TdmGapIncomeAllocPrint::AddPipelines(TPipelineSet& aPipelines) const
{
    for (const auto& p : {FConfig, FRowGroups, FRows, FValues, FFootnotes, FTransfersPipe, FBlockRows})
        aPipelines.Add(std::static_pointer_cast<const TDataPipeline>(p));
}

void TdmGapIncomeAllocPrint::PreparePrint()
{
    FGridData.Clear();
    FTransfers.Clear();
    FAllocActCount = 0;
    for (const auto& p : {FConfig, FRowGroups, FRows, FValues, FFootnotes, FTransfersPipe, FBlockRows})
        p->SetRecordCount(0);
    if (!FRetireCalcs.ActMgr().Transfers().GetHasTransfers())
        return;
    FAllocActCount = FRetireCalcs.IncomeAllocActs().Count();
    if (FAllocActCount == 0)
        return;
    PrepareGridData();
    PrepareTransfers();
    const int groups = FGridData.GroupCount();
    const int rows = FGridData.AllocData.Count();
    FConfig->SetRecordCount(FGridData.ConfigData.Count());
    FRowGroups->SetRecordCount(groups);
    FRows->SetRecordCount(groups * rows);
    FValues->SetRecordCount(rows * FAllocActCount);
    FFootnotes->SetRecordCount(static_cast<int>(FGridData.Footnotes.size()));
    FTransfersPipe->SetRecordCount(FTransfers.Count());
    FBlockRows->SetRecordCount(groups * rows);
}

void TdmGapIncomeAllocPrint::PrepareGridData()
{
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    TIncomeAllocSetup& setup = allocs.Setup();
    const int n = allocs.Count();
    const int funding = setup.FundingOccurs();
    const bool todayRows = funding == 1 || funding == 3;
    const bool retireRows = funding == 2 || funding == 3;
    const bool sameRetire = !FRetireCalcs.HasSpouse() || FRetireCalcs.SameRetireDate();
    const bool jointRows = retireRows && sameRetire;
    const bool separateRows = retireRows && !sameRetire;
    const bool fixedUsed = setup.DistAllowFixedAct() && allocs.UsesFixedIncomeAct();
    TRetireAllocAct* first = allocs.Bucket(0);
    const bool firstAccumulates = funding == 1 || (funding == 3 && first && first->Accum().GetFundingOccurs() == raafoToday);

    TIncomeAllocConfigItems& config = FGridData.ConfigData;
    config.Add(icgrtTitle, QStringLiteral("Data"), iagrdtText, QString());
    config.Add(icgrtData, QStringLiteral("Distribution Years Method"), iagrdtText,
               setup.YearsMethod() == 2 ? QStringLiteral("Calendar Years") : QStringLiteral("12 Months"));
    config.Add(icgrtData, QStringLiteral("Uses Fixed Accounts in Distribution"), iagrdtBool,
               setup.DistAllowFixedAct() ? QStringLiteral("T") : QStringLiteral("F"));
    config.Add(icgrtData, QStringLiteral("Flex Account Rate of Return Method"), iagrdtText,
               setup.FlexActRORMethod() == rafarmDiffs ? QStringLiteral("Customize Each") : QStringLiteral("Same for All"));
    // As on the Grid page: the one flexible return when every bucket shares it.
    if (setup.FlexActRORMethod() == rafarmSameForAll)
        config.Add(icgrtData, QStringLiteral("Flex Account Rate of Return"), iagrdtText, Pct2(setup.FlexActROR()));

    TIncomeAllocGridRows& rows = FGridData.AllocData;
    auto inUse = [](TRetireAllocAct* b) { return b && b->Active(); };
    auto blank = [&](TIncomeAllocGridRowType aType, const QString& aCaption) {
        rows.Add(aType, aCaption).Columns.AddBlankColumns(n);
    };
    // A row of one cell per bucket: the value of a bucket in use, else "-".
    auto valueRow = [&](TIncomeAllocGridRowType aType, const QString& aCaption, auto aValue,
                        TIncomeAllocGridRowDataType aData = iagrdtText, bool aAccumRow = false) {
        TIncomeAllocGridRow& row = rows.Add(aType, aCaption, aData);
        for (int i = 0; i < n; ++i) {
            TRetireAllocAct* b = allocs.Bucket(i);
            const bool shows = inUse(b) && !(aAccumRow && i == 0 && !firstAccumulates);
            row.Columns.Add(shows ? aValue(*b) : QStringLiteral("-"));
        }
        return &row;
    };

    blank(icgrtSubTitle, QStringLiteral("Allocation Data"));
    {
        TIncomeAllocGridRow& row = rows.Add(icgrtData, QStringLiteral("Allocation #"));
        for (int i = 0; i < n; ++i)
            row.Columns.Add(QStringLiteral("#%1").arg(i + 1));
    }
    {
        TIncomeAllocGridRow& row = rows.Add(icgrtData, QStringLiteral("Active"), iagrdtBool);
        for (int i = 0; i < n; ++i)
            row.Columns.Add(inUse(allocs.Bucket(i)) ? QStringLiteral("T") : QStringLiteral("F"));
    }
    if (setup.ActTaxTypeConfig() == racattMixed)
        valueRow(icgrtData, QStringLiteral("Tax Type"), [](TRetireAllocAct& b) {
            return b.AllocType() == 1 ? QStringLiteral("Non-Qualified") : QStringLiteral("Qualified");
        });
    blank(icgrtSubHeader, QStringLiteral("Accumulation"));
    if (funding == 3)
        valueRow(icgrtSubData, QStringLiteral("Funding Occurs"),
                 [](TRetireAllocAct& b) { return FundingOccursCaption(b.Accum().GetFundingOccurs()); }, iagrdtText, true);
    {
        valueRow(icgrtSubData, QStringLiteral("Product Type"),
                 [](TRetireAllocAct& b) { return AccumProductCaption(b.Accum().ProductType()); }, iagrdtText, true);
        valueRow(icgrtSubData, QStringLiteral("Rate of Return"), [](TRetireAllocAct& b) { return Rate4(b.Accum().ROR()); },
                 iagrdtText, true);
        valueRow(icgrtSubData, QStringLiteral("Annual Fee"), [](TRetireAllocAct& b) { return Rate4(b.Accum().AnnualFee()); },
                 iagrdtText, true);
    }
    {
        TIncomeAllocGridRow& row = rows.Add(icgrtSubData, QStringLiteral("Surrender Fee"));
        for (int i = 0; i < n; ++i) {
            TRetireAllocAct* b = allocs.Bucket(i);
            const bool shows = inUse(b) && !(i == 0 && !firstAccumulates);
            if (!shows) {
                row.Columns.Add(QStringLiteral("-"));
                continue;
            }
            TRetireAllocAccumSurrederFee& fee = b->Accum().SurrenderFee();
            if (fee.Method() == rasfmNoFee) {
                row.Columns.Add(QStringLiteral("None"));
                continue;
            }
            FGridData.Footnotes << fee.GetDescrip();
            row.Columns.Add(QStringLiteral("Yes")).FootnoteNum = QString::number(FGridData.Footnotes.size());
        }
    }
    blank(icgrtSubHeader, QStringLiteral("Distribution"));
    valueRow(icgrtSubData, QStringLiteral("Number of Years"), [](TRetireAllocAct& b) { return QString::number(b.Dist().NumYears()); });
    if (fixedUsed)
        valueRow(icgrtSubData, QStringLiteral("Use Fixed Account"),
                 [](TRetireAllocAct& b) { return b.Dist().GetCalcUsesFixedIncomeAct() ? QStringLiteral("T") : QStringLiteral("F"); },
                 iagrdtBool);
    // The fixed-account rows follow the Grid page: only when a bucket uses one.
    if (fixedUsed) {
        valueRow(icgrtSubData, QStringLiteral("Fixed Account Product Type"),
                 [](TRetireAllocAct& b) { return DistProductCaption(b.Dist().ProductType()); });
        valueRow(icgrtSubData, QStringLiteral("Fixed Account Rate of Return"),
                 [](TRetireAllocAct& b) { return Rate4(b.Dist().FixedActROR()); });
        valueRow(icgrtSubData, QStringLiteral("Fixed Account Annual Fee"),
                 [](TRetireAllocAct& b) { return Rate4(b.Dist().AnnualFee()); });
    }
    if (setup.FlexActRORMethod() == rafarmDiffs)
        valueRow(icgrtSubData, QStringLiteral("Flex Account Rate of Return"),
                 [](TRetireAllocAct& b) { return Rate4(b.Dist().GetUsedFlexActROR()); });
    blank(icgrtSubTitle, QStringLiteral("Calculations"));
    valueRow(icgrtData, QStringLiteral("Accumulation Years"), [](TRetireAllocAct& b) {
        const int m = b.GetAccumMonths();
        return m < 1 ? QStringLiteral("None") : MonthsToYearsMonthsText2(m);
    });
    valueRow(icgrtData, QStringLiteral("Distribution Years"),
             [](TRetireAllocAct& b) { return MonthsToYearsMonthsText2(AllocPayingMonths(b)); });
    valueRow(icgrtData, QStringLiteral("Distribution Date Range"), [](TRetireAllocAct& b) {
        return AllocDistDateRange(b, QStringLiteral("MMM yyyy"), QStringLiteral("%1\u2014%2"));
    });
    valueRow(icgrtData, QStringLiteral("Total Shortfall"), [](TRetireAllocAct& b) { return Money0(b.GetTotalShortfall()); });
    valueRow(icgrtData, QStringLiteral("Average Monthly Shortfall"),
             [](TRetireAllocAct& b) { return Money0(b.GetAvgMonthlyShortfall()); });
    blank(icgrtSubHeader, QStringLiteral("Capital Neeeded"));
    if (todayRows)
        valueRow(icgrtSubData, QStringLiteral("Today"), [](TRetireAllocAct& b) { return Money0(b.GetFundsNeededToday()); });
    if (jointRows)
        valueRow(icgrtSubData, QStringLiteral("At Retirement"),
                 [](TRetireAllocAct& b) { return Money0(b.GetFundsNeededClientRetire()); });
    if (separateRows) {
        valueRow(icgrtSubData, QStringLiteral("Client's Retirement"),
                 [](TRetireAllocAct& b) { return Money0(b.GetFundsNeededClientRetire()); });
        valueRow(icgrtSubData, QStringLiteral("Spouse's Retirement"),
                 [](TRetireAllocAct& b) { return Money0(b.GetFundsNeededSpouseRetire()); });
    }
    blank(icgrtSubHeader, QStringLiteral("Captial Provided"));
    if (todayRows)
        valueRow(icgrtSubData, QStringLiteral("Today"), [](TRetireAllocAct& b) { return Money0(b.GetTodayDeposits()); });
    if (jointRows)
        valueRow(icgrtSubData, QStringLiteral("Retirement"), [](TRetireAllocAct& b) { return Money0(b.GetAtRetireDeposits()); });
    if (separateRows) {
        valueRow(icgrtSubData, QStringLiteral("Client's Retirement"),
                 [](TRetireAllocAct& b) { return Money0(b.GetRetireDeposits(csClient)); });
        valueRow(icgrtSubData, QStringLiteral("Spouse's Retirement"),
                 [](TRetireAllocAct& b) { return Money0(b.GetRetireDeposits(csSpouse)); });
    }
    blank(icgrtSubHeader, QStringLiteral("Income Needed"));
    if (fixedUsed)
        valueRow(icgrtSubData, QStringLiteral("Fixed Account Income"),
                 [](TRetireAllocAct& b) { return Money0(b.GetFixedIncomeNeeded()); });
    valueRow(icgrtSubData, QStringLiteral("Average Flex Account Income"),
             [](TRetireAllocAct& b) { return Money0(b.GetFlexAvgIncomeNeeded()); });
    if (fixedUsed)
        valueRow(icgrtSubData, QStringLiteral("Total Average Income"),
                 [](TRetireAllocAct& b) { return Money0(b.GetTotalAvgIncomeNeeded()); });
    blank(icgrtSubHeader, QStringLiteral("Percent of Capital Provided"));
    if (fixedUsed)
        valueRow(icgrtSubData, QStringLiteral("Fixed Income Capital"), [](TRetireAllocAct& b) { return Pct2(b.GetFixedPctFunded()); });
    valueRow(icgrtSubData, QStringLiteral("Flex Income Capital"), [](TRetireAllocAct& b) { return Pct2(b.GetFlexPctFunded()); });
    if (fixedUsed)
        valueRow(icgrtSubData, QStringLiteral("Total Capital"), [](TRetireAllocAct& b) { return Pct2(b.GetTotalPctFunded()); });
    FGridData.AllocActCount = n;
}

void TdmGapIncomeAllocPrint::PrepareTransfers()
{
    FTransfers.Clear();
    TRetireAllocActs& allocs = FRetireCalcs.IncomeAllocActs();
    const bool hasSpouse = FRetireCalcs.HasSpouse();
    ForEachBucketTransfer(allocs, [&](ITxWithdrawalAct& aSource, const TTxWithdrawal& aTx, TRetireAccount* aFunded) {
        int order = -1;
        for (int i = 0; i < allocs.Count(); ++i)
            if (allocs.Bucket(i) == aFunded)
                order = i;
        FTransfers.Add(aSource.GetActName(hasSpouse), aTx.GetMethodText(), aFunded ? aFunded->ActName(hasSpouse) : QString(),
                       OccursCaption(aTx.Timing), aTx.Amount, order);
    });
    FTransfers.Sort();
}
