#pragma once

// The TSP values the online services publish: the monthly fund history
// ("TSPHistory") and the current interest rate of the TSP annuity
// ("TSPAnnuityInterestSvc"), over the verified connection of the online
// client. A call counts only with Result true and an empty error text, and
// its answer is checked before anything stored changes.

#include "foundation/settings/SetupTSPData.h"

#include <QString>

class QThread;

// The history service as the settings' TSP history asks for it.
class TOnlineTSPHistorySource : public ITSPHistorySource
{
public:
    bool GetTSPRateList(TDateTime aStartDate, std::vector<::TSPHistoricalInfo>& aRates, QString& aError) override;
};

// Fetches the current TSP annuity interest rate; on any failure (no
// connection, a refusal, an implausible rate) aSuccess is false, aDate and
// aRate are 0 and aErrorMsg says why. Nothing is raised.
class TTSPAnnuityInterestRateUpdater
{
public:
    static void UpdateAnnuityRate(TDateTime& aDate, double& aRate, bool& aSuccess, QString& aErrorMsg);

    // Asks on a worker thread and, on success only, stores the rate in
    // aSetup on the thread that owns the application object. The thread
    // frees itself when done; the answer is there for a test to wait on.
    static QThread* Start(TTSPAnnuityInterestRateConfig& aSetup);
    // The start-up check: starts only when the settings ask for a new rate
    // and the online services are configured; nullptr otherwise.
    static QThread* StartIfDue(TTSPAnnuityInterestRateConfig& aSetup);

    // A rate the settings may take: above 0 and below 25 %, dated, not in the future.
    static bool RatePlausible(TDateTime aDate, double aRate, QString& aError);
};
