#pragma once

// The paycheck comparison of a participant's Contribution Analysis: one
// column per contribution level, one row per paycheck line, with the
// footnotes that explain them and the two header blocks beside the name.

#include "batch/engine/ContribColumns.h"

#include <QString>
#include <vector>

class TBPClient;
class TPaycheck;

// What the paycheck table takes from outside its layout: the printing
// settings and the payout section.
struct TBPPaycheckTableOptions
{
    // "%m" with pennies, else whole dollars.
    bool ShowPaycheckPennies = false;
    // The payout section's inflation, quoted in the Quick Max footnote.
    double PayoutInflationRate = 3;
    // The payout section is printed: the header shows the life expectancy.
    bool IncludePayout = false;
};

class TBPPaycheckAnalysis
{
public:
    TBPPaycheckAnalysis(const TBPPaycheckOptions& aOptions, const TBPPaycheckTableOptions& aTable);

    // The figures the columns start from, read from the paycheck. Raises
    // EContribColumns for a percent layout when the pay per check is 0.
    TContribColumnInputs ColumnInputs(TPaycheck& aPaycheck, const TBPClient& aClient) const;
    // Builds the columns, the headers and the paycheck rows; the paycheck's
    // contributions are put back afterwards.
    void Run(TBPClient& aClient, TPaycheck& aPaycheck) const;

private:
    void AddHeaders(TBPClient& aClient, TPaycheck& aPaycheck) const;
    // Sets the warning when a higher contribution would earn a larger match;
    // the paycheck's contributions are put back.
    void UpdateSubMatchingWarning(TBPClient& aClient, TPaycheck& aPaycheck) const;
    QString Money(Currency aValue) const;

    const TBPPaycheckOptions& FOptions;
    const TBPPaycheckTableOptions& FTable;
};
