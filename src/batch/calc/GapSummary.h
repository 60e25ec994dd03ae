#pragma once

// What a Participant Gap Summary run keeps: one small row per participant
// (never the analyses), the employers the run reached, and the history of
// earlier runs of the same group set as snapshots of their averages. The
// history is our own XML with a version attribute; numbers and dates are
// written so that they read back to the same value.

#include "foundation/types/DateTime.h"
#include "foundation/types/Exceptions.h"

#include <QByteArray>
#include <QString>
#include <map>
#include <set>
#include <vector>

// A stored history that cannot be read.
ZARQ_DECLARE_EXCEPTION(EBPGapSummaryError, Exception)

// One participant's row of the run's Participant Gap Summary.
struct TBPGapSumClient
{
    QString FirstName;
    QString LastName;
    double Age = 0;
    double Income = 0;
    double AccountBalance = 0;
    double CurrContribPercent = 0;
    // -1 when the participant could not be solved.
    double PropContribPercent = 0;
    double ShortFallPercent = 0;
    double RetireIncomePercent = 0;
    double YearsOfService = 0;
    double ContribAmount = 0;
    double LifeExpect = 0;
    double QualifyYos = 0;
    double SSIncomePercent = 0;
    double AccountIncomePercent = 0;
    double PercentFunded1 = 0;
    double PercentFundedNoSS = 0;
    double YearsUntilRetire = 0;
    double ERMatchPercent = 0;
};

// A participant's row and the employer it came from, made where the
// participant is calculated and added to the summary in participant order.
struct TBPGapSumPending
{
    TBPGapSumClient Row;
    int EmployerID = 0;
    QString EmployerName;
    QString EmployerMatchText;
    bool HasEmployer = false;
};

// One earlier run: its date and the averages over its participants.
struct TBPGapSummaryHistorical
{
    TDateTime Date = 0;
    int Participants = 0;
    double Age = 0;
    double Income = 0;
    double AccountBalance = 0;
    double CurrContribPercent = 0;
    double PropContribPercent = 0;
    double RetireIncomePercent = 0;
    double PercentFunded1 = 0;
    double PercentFundedNoSS = 0;
    double YearsUntilRetire = 0;

    bool operator==(const TBPGapSummaryHistorical&) const = default;
};

class TBPGapSummary
{
public:
    TBPGapSumClient& AddClient();
    // Adds a row made on a calculation thread, with its employer.
    void Add(const TBPGapSumPending& aPending);
    int Count() const { return static_cast<int>(FItems.size()); }
    const TBPGapSumClient& Item(int aIdx) const { return FItems.at(static_cast<size_t>(aIdx)); }
    // Removes the participant rows and the run's employers; the history stays.
    void Clear();

    void AddEmployer(int aEmployerID, const QString& aName = {}) { FEmployers[aEmployerID] = aName.trimmed(); }
    int EmployerCount() const { return static_cast<int>(FEmployers.size()); }
    // Whom the run's summary is for: the employer of its participants, or
    // the names of its employers in alphabetical order; empty without any.
    QString SponsorName() const;
    // The employer-contribution description of the last participant's plan;
    // empty when that employer has no plan.
    QString EmployerMatchText;

    // This run goes into the history when the summary is stored.
    bool CurrentHistorical = true;
    std::vector<TBPGapSummaryHistorical> Historical;
    // The averages of the rows as a snapshot dated aDate; a participant that
    // could not be solved counts in every average but the proposal's.
    TBPGapSummaryHistorical Snapshot(TDateTime aDate) const;

    // Replaces the history (the chosen snapshots stay while their indexes
    // exist); raises EBPGapSummaryError for a text that is not a history of a
    // version this program reads, leaving the history as it was.
    void LoadHistoricalXML(const QByteArray& aXML);
    QByteArray SaveHistoricalXML() const;

    // The earlier runs the report compares with, as indexes into Historical.
    void ClearSelectedHistorical() { FSelected.clear(); }
    void AddSelectedHistorical(int aIdx);
    const std::vector<int>& SelectedHistorical() const { return FSelected; }

private:
    std::vector<TBPGapSumClient> FItems;
    std::map<int, QString> FEmployers;
    std::vector<int> FSelected;
};
