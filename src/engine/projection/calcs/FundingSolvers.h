#pragma once

// What-if searches over the projection: each changes one input, lets the
// lazy projection recalculate, asks whether the analysis is fully funded and
// bisects for the value where it just is; the input is put back afterwards,
// also when a recalculation raises. Every search has a bound on its rounds.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <vector>

// Percent of income funded. The need is scaled by 100 + offset percent.
class TPercentFundedModel
{
public:
    virtual ~TPercentFundedModel() = default;
    virtual double PercentOffset() const = 0;
    virtual void SetPercentOffset(double aValue) = 0;
    // Recalculates when needed; true when no savings are needed.
    virtual bool FullyFunded() = 0;
};

inline constexpr double PercentNotFunded = -1;       // short even at a need 90 % lower
inline constexpr double PercentOverFunded = -2;      // funded even at a need of 300 %
inline constexpr int PercentFundedMaxRounds = 200;

double GetPercentOfIncomeFunded(TPercentFundedModel& aModel, int aPrecision);

// Fully funded retirement date.
class TRetireDateModel
{
public:
    virtual ~TRetireDateModel() = default;
    // 1 or 2 (client, spouse).
    virtual int PersonCount() const = 0;
    virtual TDateTime RetireDate(int aPerson) const = 0;
    virtual void SetRetireDate(int aPerson, TDateTime aDate) = 0;
    virtual TDateTime BirthDate(int aPerson) const = 0;
    virtual double CurrentAge(int aPerson) const = 0;
    virtual bool FullyFunded() = 0;
    // Other inputs a date change moves (the active pension option): kept
    // before the search and put back after it.
    virtual void SaveSearchState() {}
    virtual void RestoreSearchState() {}
};

inline constexpr TDateTime RetireDateNotComputed = -1.0;
inline constexpr TDateTime RetireDateNotFound = -2.0;
inline constexpr int RetireDateMaxRounds = 64;

// aToday is the current date; the search starts at the end of its month.
void FullyFundedRetireDate(TRetireDateModel& aModel, TDateTime aToday, TDateTime& aClientDate, TDateTime& aSpouseDate);

// Contribution increase needed. One cash account of the client as the search
// changes it.
class TContribSolverAccount
{
public:
    virtual ~TContribSolverAccount() = default;
    virtual bool IsRoth() const = 0;
    virtual bool IsPreTax() const = 0;
    virtual TRetireActDepMethod ContribMethod() const = 0;
    virtual void SetContribMethod(TRetireActDepMethod aValue) = 0;
    virtual double ContribPercent() const = 0;
    virtual void SetContribPercent(double aValue) = 0;
    virtual Currency ContribDollar() const = 0;
    // Dated changes: one event at aDate replaces the percent from then on.
    virtual bool UsesContribChangeEvents() const = 0;
    virtual void SetUsesContribChangeEvents(bool aValue) = 0;
    virtual void AddContribChangeEvent(TDateTime aDate, double aPercent) = 0;
    virtual void SetContribChangeEventPercent(double aPercent) = 0;
    virtual void ClearContribChangeEvents() = 0;
    virtual Currency ProjectedRetireBalance() = 0;
    // 0 or less: no limit.
    virtual Currency MaxAnnualContrib(bool aCatchUp, bool aExtraCatchUp, double aInflation) = 0;
};

struct TContribIncreaseInput
{
    std::vector<TContribSolverAccount*> Accounts;
    TBGShortfallIncFundingOption FundingOption = rsifoBothProportionally;
    Currency PayPerCheck;
    Currency AnnualPay;
    int ChecksUntilRetire = 0;
    double ClientAge = 0;
    double PreRetireInflation = 0;
    // 0: the change applies now.
    TDateTime ChangeDate = 0;
};

class TContribNeedModel
{
public:
    virtual ~TContribNeedModel() = default;
    // The lump sum needed at retirement without taxes, recalculated when needed.
    virtual Currency LumpSumNeeded() = 0;
};

inline constexpr quint8 ContribIncreaseSolved = 0;
inline constexpr quint8 ContribIncreaseInsufficient = 2;
inline constexpr int ContribIncreaseMaxRounds = 200;

// The date the change takes effect: 0 when aYearsUntilChange < 1, else today
// moved by that many years (kept at a month end when today is one).
TDateTime ContribChangeDate(TDateTime aToday, int aYearsUntilChange);

quint8 GetContribIncreaseNeeded(const TContribIncreaseInput& aInput, TContribNeedModel& aModel, QString& aMessage,
                                double& aPercent);

inline const QString ContribInsufficientTimeText =
    QStringLiteral("Insufficient time for additional savings. Unable to resolve shortfall.");
