#pragma once

#include "batch/engine/BatchTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/Exceptions.h"

#include <QString>
#include <vector>

class TBPClient;

// One tier of the Roth change rules: up to Limit (income in dollars, or age as
// money-scaled years) the tier's funding option applies.
struct TBaseContribTier
{
    Currency Limit;
    TBPRothActIncFundOption IncFundOption = bpraicoAddValue;
    TBPProportionalIncOption ProportionalIncOption = bppioEven;
};

class TBaseContribTiers
{
public:
    std::vector<TBaseContribTier> Items;
    // The first tier whose limit is at or above aValue, or null.
    const TBaseContribTier* FindTier(Currency aValue) const;
};

enum TBPRothChangeBasis : int { bprcbAll, bprcbIncome, bprcbAge };
// How a contribution shows in the paycheck table: percent line then dollar
// line, dollar then percent, or one of them alone.
enum TBPValuesToDisplay : int { bpvtdPercentDollar, bpvtdDollarPercent, bpvtdPercent, bpvtdDollar };

struct TBPRothActOptions
{
    bool Include = false;
    TBPRothChangeBasis ChangeBasis = bprcbAll;
    TBPRothActIncFundOption IncFundOption = bpraicoAddValue;
    TBPProportionalIncOption ProportionalIncOption = bppioEven;
    TBaseContribTiers IncomeTiers;
    TBaseContribTiers AgeTiers;
    // The Roth lines of the paycheck table, in the arrangements of the pre-tax lines.
    TBPValuesToDisplay DisplayValues = bpvtdPercentDollar;

    // The option that applies to a participant; past the last tier the flat option.
    TBaseContribTier GetInfFundOption(Currency aAnnualIncome, double aCurrAge) const;
};

enum TBPTaxDisplayMethod : int { bgtdmDetails, bgtdmTotal, bgtdmNone };

// The paycheck options of a Contribution Analysis layout: its columns and the
// lines of its paycheck table.
struct TBPPaycheckOptions
{
    bool ShowCurrentContrib = true;
    bool ShowMaxContrib = false;
    bool HideZeroValueFields = true;
    bool ShowFICAMedicareOnOneLine = true;
    TEEContribMethod ContribMethod = ecmPercent;
    std::vector<double> ContribValues{0, 2.5, 5, 7.5, 10, 12.5, 15};
    TBPContribValueType StoredContribValueType = bpcvtOffset;
    TBPContribValueAction ContribValueAction = bpcvaLeave;
    bool HideLowerValuePaychecks = false;
    bool HideContribsAboveQuickMax = false;
    bool ShowCurrentContribEvenIfAboveQuickMax = false;
    bool ShowAnnualIncrease = false;
    double ImmediateInc = 0;
    TBPAutoIncAct AutoIncAct = bpaiaBoth;
    bool AutoIncPreTaxActIfNoRoth = false;
    TBPRothActOptions RothAct;
    TBPTaxDisplayMethod TaxDisplayMethod = bgtdmDetails;
    bool PrintTaxSavings = true;
    bool PrintTaxBracket = false;
    TBPValuesToDisplay PreTaxValuesToDisplay = bpvtdPercentDollar;
    bool ShowSubMatchingWarning = true;
    // The increase column's yearly step, in percent of pay.
    double AnnualIncPercent = 1;
    bool IncContribForYears = false;
    int NumYearsIncContrib = 5;
    bool AllowAutoIncOnCurrContrib = true;
    bool AutoIncHasMaxContrib = false;
    double AutoIncMaxContrib = 10;
    bool ShowNativeTHPinRed = true;
    bool IncludeTHPFields = true;

    // Offset only when the current contribution is shown.
    TBPContribValueType ContribValueType() const
    {
        return ShowCurrentContrib && StoredContribValueType == bpcvtOffset ? bpcvtOffset : bpcvtAbsolute;
    }
    // "%m" for dollars, "%.2f%%" for percent.
    QString FormatValue(double aValue) const;
    // The note of the increase column.
    QString GetIncreaseDescrip(bool aRothIncluded) const;
};

// The paycheck figures the columns start from, in the layout's unit.
struct TContribColumnInputs
{
    double TSAPercentCalc = 0;
    double RothTSAPercentCalc = 0;
    Currency TSADollarCalc;
    Currency RothTSADollarCalc;
    Currency GrossPerCheck;
    // The maximum allowable contribution, and the increase that reaches it.
    double QuickMax = 0;
    double QuickMaxIncrease = 0;
};

// The pre-tax and the Roth share of an added amount.
struct TIncreaseSplit
{
    double PreTax = 1;
    double Roth = 0;
};
TIncreaseSplit GetIncreaseSplit(const TBPRothActOptions& aRothAct, const TBPClient& aClient, double aPreTax,
                                double aRoth);

// Raised when a layout cannot build a participant's columns; the run skips the
// participant with a log line.
ZARQ_DECLARE_EXCEPTION(EContribColumns, Exception)

// Whether a layout can build columns at all for a participant with or without
// a Roth illustration; empty when it can, else the reason.
QString CheckContribLayout(const TBPPaycheckOptions& aOptions, bool aRothIncluded);

void BuildContribColumns(const TBPPaycheckOptions& aOptions, const TContribColumnInputs& aInputs, TBPClient& aClient);

// Whether the automatic increase applies to the pre-tax (Roth) contribution in
// a Contribution Analysis layout.
bool UsePreTaxAutoInc(const TBPPaycheckOptions& aOptions, const TBPClient& aClient);
bool UseRothAutoInc(const TBPPaycheckOptions& aOptions, const TBPClient& aClient);
