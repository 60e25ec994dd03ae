#pragma once

// This year's income need of a tax-wise analysis spread over the year's
// brackets: the after-tax income and taxes of each tier, the top tiers the
// report speaks of, and the closing explanation as rich text. Two pipelines
// read it: plTaxBracketsThisYear (a record per tier) and plTaxValuesThisYear
// (one record of totals, none without tiers).

#include "foundation/types/Currency.h"
#include "model/tax/retirement/AfterTaxIncomeTiers.h"

#include <QString>
#include <QVariant>

class TPipelineFieldTable;
class TRTFTextPreparrer;
class TTaxTableTiers;

class TGapTaxWiseTiers
{
public:
    // Spreads the yearly after-tax need over the configured brackets: each
    // bracket filled whole while the need exceeds its after-tax income, the
    // last one scaled to what is left (cents, halves to even). The open top
    // bracket takes whatever is left, grossed up at its rate.
    void Update(Currency aAnnualNeed, const TTaxTableTiers& aBrackets, double aTopTierMinPercentIncome,
                TRTFTextPreparrer& aFormatter, int aTeriaryFontColor, int aTaxYear);
    // A print under another tax method prints no tiers.
    void Clear();

    const TAfterTaxIncomeTiers& Tiers() const { return FTiers; }
    int TopTierCount() const { return FTopTierCount; }
    const QString& UnderstandingClosing() const { return FUnderstandingClosing; }
    int BracketRecordCount() const { return FTiers.Count(); }
    int ValuesRecordCount() const { return FTiers.Count() > 0 ? 1 : 0; }

    // The two pipelines' fields and answers, read from aTiers, which outlives the table.
    static TPipelineFieldTable BracketsTable(const TGapTaxWiseTiers& aTiers);
    static TPipelineFieldTable ValuesTable(const TGapTaxWiseTiers& aTiers);
    // One field without a pipeline.
    QVariant plTaxBracketsThisYearGetFieldValue(int aRecord, const QString& aField) const;
    QVariant plTaxValuesThisYearGetFieldValue(int aRecord, const QString& aField) const;

    static QString LowerTaxTierText(double aFirstTierRate);
    static QString ClosingTemplate();

private:
    TAfterTaxIncomeTiers FTiers;
    int FTopTierCount = 1;
    int FTaxYear = 0;
    QString FUnderstandingClosing;
};
