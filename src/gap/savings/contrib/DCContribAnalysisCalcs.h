#pragma once

// The rows the Contribution Comparison compares (date, contribution and
// balance of each strategy per account) and the report data that serves
// them: one table per account under band headers naming the strategies and
// their descriptions, with global indexes running over the accounts.

#include "gap/reportdata/GapPipelineList.h"
#include "foundation/model/EnumTypes.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TRetireAccount;
struct TReportHooks;

ZARQ_ENUM(TContribCompareDisplayValues, ccdvAnnual, ccdvPerDeposit)

struct TActCompareYear
{
    TActCompareYear(double aBalance1, double aEEContrib1, TDateTime aDate)
        : FDate(aDate), FContrib1(aEEContrib1), FBalance1(aBalance1) {}
    void AssignAct2(double aBalance, double aContrib) { FBalance2 = aBalance; FContrib2 = aContrib; }
    void AssignAct3(double aBalance, double aContrib) { FBalance3 = aBalance; FContrib3 = aContrib; }

    TDateTime FDate = 0;
    double FContrib2 = 0, FContrib3 = 0, FContrib1 = 0;
    double FBalance2 = 0, FBalance3 = 0, FBalance1 = 0;
};

struct TActCompareYears
{
    QString FContribDescrip2, FContribDescrip3, FContribDescrip1;
    std::vector<TActCompareYear> Rows;
};

class TCompareRetireActContb
{
public:
    explicit TCompareRetireActContb(QString aActUniqueName) : FActUniqueName(std::move(aActUniqueName)) {}
    // Rebuilds the rows from the current account and the shown alternatives
    // (null: not shown). An alternative with fewer rows than the current one
    // leaves its missing rows at 0.
    void AddContrib(TContribCompareDisplayValues aDisplay, TRetireAccount& aAct1, TRetireAccount* aAct2,
                    TRetireAccount* aAct3, const QString& aDescrip1, const QString& aDescrip2,
                    const QString& aDescrip3);

    QString FActName;
    QString FActUniqueName;
    TActCompareYears FYears;
    bool FShow2nd = false;
    bool FShow3rd = false;

    int ColumnCount() const { return 1 + 2 + (FShow2nd ? 2 : 0) + (FShow3rd ? 2 : 0); }
    int BandCount() const { return FShow3rd ? 4 : FShow2nd ? 3 : 2; }
    int RowCount() const { return static_cast<int>(FYears.Rows.size()); }
    // The column count of band aBand (0 the date band).
    int BandColumnCount(int aBand) const;
};

class TCompareRetireActs
{
public:
    TCompareRetireActContb& Add(const QString& aActUniqueName);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TCompareRetireActContb& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    // Null when no comparison has that unique name.
    TCompareRetireActContb* Find(const QString& aActUniqueName) const;

private:
    std::vector<std::unique_ptr<TCompareRetireActContb>> FItems;
};

class TdmDCContribAnalysisCalcs
{
public:
    TdmDCContribAnalysisCalcs();

    TCompareRetireActs& Acts() { return FActs; }
    // Record counts of every pipeline and the band and column captions.
    void PreparePrint();
    const TGapPipelineList& Pipelines() const { return FPipelines; }
    void AddPipelines(TPipelineSet& aPipelines) const { FPipelines.AddTo(aPipelines); }
    // The printed table's texts by row record: the account's name, band and
    // column captions in its group header, the cells in each row; a column of
    // a strategy not compared prints nothing.
    void AddHooks(TReportHooks& aHooks) const;
    // The text of column aColumn (0 date ... 6) of global row aRow; empty for none.
    QString RowCellText(int aRow, int aColumn) const;

    const QStringList& BandHeaders() const { return FBandHeaders; }
    const QStringList& Band2Headers() const { return FBand2Headers; }

private:
    struct TLocated
    {
        int Act = -1;
        int Index = -1; // within the comparison
    };
    // The comparison of a global index over counts of aCount; Act -1 past the last.
    template <class F>
    TLocated Locate(int aRecord, F aCount) const;

    TCompareRetireActs FActs;
    QStringList FBandHeaders;
    QStringList FBand2Headers;
    std::vector<int> FBandActs;
    std::vector<QStringList> FClmHeaders;
    TGapPipelineList FPipelines;
};
