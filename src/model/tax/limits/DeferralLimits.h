#pragma once

// The yearly dollar limits of the 403(b) and 457(b) maximum-contribution
// worksheets: elective deferral, 457(b) deferral and catch-up limits by
// calendar year. Years in the tables give the published figure; years after
// the last published one carry it forward indexed (TContribLimits::Indexed),
// so a limit never falls from one year to the next.

#include "model/tax/limits/ContribLimitTables.h"

// Published limits of the years before the yearly contribution limit table
// begins: 402(g) and 414(v) from 2002, 457 for 1997 to 2001.
class TEarlyDeferralLimits
{
public:
    // Raises ELimitTableError on a malformed text.
    static TEarlyDeferralLimits FromText(const QByteArray& aText);
    static TEarlyDeferralLimits FromResource();

    const TLimitTable& ElectiveDeferralLimits() const { return FElectiveDeferral; }
    const TLimitTable& CatchUpLimits() const { return FCatchUp; }
    const TLimitTable& Section457Limits() const { return FSection457; }

private:
    TLimitTable FElectiveDeferral;
    TLimitTable FCatchUp;
    TLimitTable FSection457;
};

// The process-wide early limits, loaded on first use.
const TEarlyDeferralLimits& EarlyDeferralLimits();

// 402(g)(1) limit of aYear. Raises ERangeError for a year before the first
// published one (2002).
Currency ElectiveDeferralLimit(int aYear);
// The same in whole ten-thousandths, which every limit already is.
Currency ElectiveDeferralLimitWhole(int aYear);
// 457(b) limit: the 457(e)(15) figure of 1997 to 2001, else ElectiveDeferralLimit.
Currency Section457Limit(int aYear);
// 414(v) catch-up from the year a person turns 50; 0 before catch-ups began (2002).
Currency CatchUpLimit(int aYear);
// The higher catch-up of the years a person turns 60 to 63; 0 before it began
// (2025). Past the published years: the greater of the minimum (10,000,
// indexed from the first year) and 150 percent of the first year's catch-up,
// never less than the last published figure.
Currency CatchUpLimitAge60To63(int aYear);
// The catch-up of a person who turns aAge in aYear: none below 50, the higher
// one from 60 to 63 where it exists, the regular one otherwise.
Currency CatchUpLimitForAge(int aYear, int aAge);
