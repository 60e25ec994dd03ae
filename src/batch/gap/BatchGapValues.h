#pragma once

// What a participant's gap report shows beside the participant's own data:
// the results of the solve, the gap paychecks, the funding changes made and
// the average monthly incomes by account type for the income chart.

#include "batch/gap/BatchGapAssumptions.h"
#include "batch/gap/BatchGapLayout.h"
#include "batch/gap/BatchGapPaychecks.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

enum TBatchGapActType : int { bgatSS, bgatDBAct, bgatDCPreTax, bgatDCRoth, bgatESOP, bgatShortfall };
inline constexpr int BatchGapActTypeCount = 6;
QString BatchGapActTypeName(TBatchGapActType aType);

struct TBGRetireActIncome
{
    TBatchGapActType ActType = bgatDCPreTax;
    double Income = 0;
};

// The incomes of one period of the monthly averages.
class TBGRetireActIncomes
{
public:
    Currency Need;
    int Age = 0;

    void Add(TBatchGapActType aActType, double aIncome);
    bool HasActType(TBatchGapActType aActType) const { return (FActTypes & (1u << aActType)) != 0; }
    // The first entry's income of that type, rounded to money; 0 when none.
    Currency IncomeByActType(TBatchGapActType aActType) const;
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    std::vector<TBGRetireActIncome> FItems;
    unsigned FActTypes = 0;
};

class TBGRetireActIncomesList
{
public:
    TBGRetireActIncomes& Add();
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBGRetireActIncomes& Item(int aIdx) const { return *FItems.at(static_cast<size_t>(aIdx)); }
    void Clear() { FItems.clear(); }
    // A line per account type with income in some period: its name, then
    // ",whole dollars" per period, then a carriage return.
    QString CommaText() const;

private:
    std::vector<std::unique_ptr<TBGRetireActIncomes>> FItems;
};

class TBPClient;

// The rate description of a glide path over the years until retirement; empty when there is none.
using TGlidePathRORDescrip = std::function<QString(int aGlidePathID, double aPostRetireRate, double aYears)>;

class TBatchGapValues
{
public:
    TBatchGapValues(const TBatchGapReportLayout& aLayout, TBookTextSource aTexts);

    const TBatchGapReportLayout& BGConfig() const { return FLayout; }

    TBGRetireActIncomesList AvgMonthlyValues;
    TBatchGapPaychecks Paychecks;
    TBatchGapClientDataChanges DataChanges;
    QStringList Errors;
    TRetireShortfallErrorType ErrorType = rsetNone;
    TGapAssumptions Assumptions;
    TGapAssumDescrips AssumptionDescrips;
    QStringList OtherOptions;
    QStringList FormattedAltOptions;
    double RetireIncomePercent = 0;
    double RetireIncomeNeed = 0;
    Currency InitialSS;
    QString OverviewNote;
    double RetireInflation = 0;
    double PreRetireRate = 0;
    double PostRetireRate = 0;
    double SSInflation = 0;
    Currency TotalSavingsNeeded;
    Currency LumpSumAtRetirement;
    Currency LumpSumToday;
    double InitialShortfallYears = -1;
    bool HasRothAct = false;
    bool ShowAutoInc = false;
    Currency CurrentPreTaxBalance;
    Currency CurrentRothBalance;
    Currency RetirePreTaxBalance;
    Currency RetireRothBalance;

    bool FullyFunded() const { return InitialShortfallYears < 0; }
    bool ActiveActs(TBatchGapActType aType) const { return FActiveActs[static_cast<size_t>(aType)]; }
    void UpdateActiveActs();
    // From the index of the first month whose shortfall is above 0.10 (-1 for none).
    void SetFirstShortfallIdx(int aIdx);
    // The assumption lines, the alternative solutions and the paycheck rows.
    void AssignBGReportAssumptions(TBPClient& aClient, const TGlidePathRORDescrip& aGlidePath = {});
    // Texts that did not fit their values, for the run's log.
    QStringList TextLog;

private:
    QString Text(const QString& aBook, const QString& aKey) const { return FTexts ? FTexts(aBook, aKey) : QString(); }
    QString Formatted(const QString& aKey, const QVariantList& aArgs);

    const TBatchGapReportLayout& FLayout;
    TBookTextSource FTexts;
    std::array<bool, BatchGapActTypeCount> FActiveActs{};
};
