#pragma once

// Small calculation routines and constant tables of the pension model:
// day-count growth factors of a rate, per-account offsets, monthly account
// values, the Social Security full retirement age, raise and distribution date
// rules, script-procedure tables, chart texts, report IDs and words.

#include "foundation/model/PensionTypes.h"

#include <memory>
#include <vector>

// The growth factors of one annual rate of return (percent).
class TROREquivalent
{
public:
    explicit TROREquivalent(double aROR);

    double ROR() const { return FROR; }
    const TDailyRORs& Daily() const { return FDailyRORs; }
    const TMonthlyRORs& Monthly() const { return FMonthlyRORs; }
    // The factor over aDays days of a common or a leap year; any count is accepted.
    double Rate(int aDays, bool aLeapYear) const;

private:
    double FROR;
    TDailyRORs FDailyRORs{};
    TMonthlyRORs FMonthlyRORs;
};

class TROREquivalents
{
public:
    // The item of the rate (equal within 0.0000999999999), added when there is none.
    const TROREquivalent& GetRates(double aROR);
    double GetRates(double aROR, int aDays, bool aLeapYear);
    const TROREquivalent& Add(double aROR);

    int Count() const { return static_cast<int>(FItems.size()); }
    const TROREquivalent& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TROREquivalent>> FItems;
};

// An offset kept for one account.
class TRetireActOffset
{
public:
    TRetireActOffset(const TRetireBaseAct* aAct, double aOffset) : FAct(aAct), FOffset(aOffset) {}
    const TRetireBaseAct* Act() const { return FAct; }
    double Offset() const { return FOffset; }
    void SetOffset(double aOffset) { FOffset = aOffset; }

private:
    const TRetireBaseAct* FAct;
    double FOffset;
};

// At most one offset per account; accounts are compared by identity.
class TRetireActOffsets
{
public:
    TRetireActOffset& AddByAct(const TRetireBaseAct* aAct, double aOffset);
    // 0 when the account has no offset.
    double OffsetByAct(const TRetireBaseAct* aAct) const;
    int Count() const { return static_cast<int>(FItems.size()); }

private:
    TRetireActOffset* Find(const TRetireBaseAct* aAct) const;
    std::vector<std::unique_ptr<TRetireActOffset>> FItems;
};

// One month's value of an account.
class TMonthlyActValue
{
public:
    TMonthlyActValue() = default;
    TMonthlyActValue(double aBalance, double aDistribution) : FBalance(aBalance), FDistribution(aDistribution) {}
    double Balance() const { return FBalance; }
    double Distribution() const { return FDistribution; }
    void Assign(const TMonthlyActValue& aMAV)
    {
        FBalance = aMAV.FBalance;
        FDistribution = aMAV.FDistribution;
    }

private:
    double FBalance = 0;
    double FDistribution = 0;
};

// The year from which the next raise counts: this year + 2 (every other year)
// or + 3 (every third year), one less when no raise happened this year; 0 for
// the other methods.
quint16 GetRaiseOffsetYear(TPreRetireRaiseMethod aRaiseMethod, bool aHadRaiseThisYear);
// Today to December 31 fifty years after the retirement year.
void GetRestrictDistDateRange(quint16 aRetireYear, TDateTime& aMinDate, TDateTime& aMaxDate);
int GetAnnualIncMethodCount(TSavingsActDepIncMethodSet aIncMethodSet);
// The lowest member; sadimNone for an empty set.
TSavingsActDepIncMethod GetAnnualIncMethodFromSet(TSavingsActDepIncMethodSet aIncMethodSet);
// The set of the method with that ordinal; {sadimNone} for any other number.
TSavingsActDepIncMethodSet GetAnnualIncMethodsFromID(int aID);
// Social Security full retirement age of a birth year.
void GetFullRetirementAge(int aBirthYear, int& aYears, int& aMonths);

// Extra months of the full retirement age for the birth years 1938 to 1959.
inline constexpr int FullRetireAgeFirstYear = 1938;
inline constexpr int FullRetireAgeLastYear = 1959;
inline constexpr std::array<int, FullRetireAgeLastYear - FullRetireAgeFirstYear + 1> FullRetireAgeMonths{
    2, 4, 6, 8, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2, 4, 6, 8, 10};

// The procedures of a defined-benefit option calculation.
class TDBOptionCalcProcTable
{
public:
    const TDBOptionCalcInfo& operator[](TDBOptionScriptCalc aCalc) const;
};
inline constexpr TDBOptionCalcProcTable DBOptionCalcProcs{};

// Script procedures of custom pension calculations: caption, function and variables.
inline constexpr auto CustomPensionCalcCaption = MakeEnumTexts<TCustomPensionCalcTypes>({
    "Override Crediting Calculation (Override)", // cpcOverrideCrediting
    "After Crediting", // cpcAfterCrediting
    "Calculate Penalty (Override)", // cpcCalculatePenalty
    "After Calculate Penalty", // cpcAfterCalculatePenalty
    "After Calculate Value", // cpcAfterCalculateValue
    "After Request Funds", // cpcAfterRequestFunds
    "After Re-Request Funds", // cpcAfterReRequestFunds
    "On Values Changed", // cpcValuesChanged
    "Override Calculate SSIL", // cpcDBCalcSSIL
    "Override Inflation", // cpcOverrideInflation
    "After FAS", // cpcAfterFAS
    "After Calc Years Early", // cpcAfterCalcYearsEarly
    "After SSIL", // cpcDBAfterSSIL
    "Initialize Pension Plan", // cpcInitPensionPlan
    "Before Calculate Value", // cpcBeforeCalculateValue
    "Begin Calculate", // cpcBeginCalculate
    "Override FAS", // cpcDBCalcFAS
    "Override Employer Contribution", // cpcDCOverrideERContrib
    "After Calc Alt. Options", // cpcDBAfterCalcOptions
    "Override Contrib", // cpcOverrideContrib
    "Initialize Account", // cpcInitPensionAct
    "Cash Act Adj Contrib", // cpcDBCashActAdjContrib
    "Config Prompts", // cpcConfigPrompts
    "Earliest Separation", // cpcCalcEarliestSeparation
});
inline constexpr auto CustomPensionCalcFunction = MakeEnumTexts<TCustomPensionCalcTypes>({
    "Calculate", // cpcOverrideCrediting
    "Calculate", // cpcAfterCrediting
    "Calculate", // cpcCalculatePenalty
    "Calculate", // cpcAfterCalculatePenalty
    "Calculate", // cpcAfterCalculateValue
    "Calculate", // cpcAfterRequestFunds
    "Calculate", // cpcAfterReRequestFunds
    "Calculate", // cpcValuesChanged
    "Calculate", // cpcDBCalcSSIL
    "Calculate", // cpcOverrideInflation
    "Calculate", // cpcAfterFAS
    "Calculate", // cpcAfterCalcYearsEarly
    "Calculate", // cpcDBAfterSSIL
    "InitializePlan", // cpcInitPensionPlan
    "Calculate", // cpcBeforeCalculateValue
    "Calculate", // cpcBeginCalculate
    "Calculate", // cpcDBCalcFAS
    "Calculate", // cpcDCOverrideERContrib
    "Calculate", // cpcDBAfterCalcOptions
    "Calculate", // cpcOverrideContrib
    "InitializeAccount", // cpcInitPensionAct
    "Calculate", // cpcDBCashActAdjContrib
    "ConfigAct", // cpcConfigPrompts
    "Calcualte", // cpcCalcEarliestSeparation
});
inline constexpr auto CustomPensionCalcVariables = MakeEnumTexts<TCustomPensionCalcTypes>({
    "aMonthsAdj", // cpcOverrideCrediting
    "", // cpcAfterCrediting
    "", // cpcCalculatePenalty
    "", // cpcAfterCalculatePenalty
    "", // cpcAfterCalculateValue
    "Date, Requested, Granted, Balance, Status, YearsRetired, aCurrAge", // cpcAfterRequestFunds
    "Date, Requested, Granted, Balance", // cpcAfterReRequestFunds
    "", // cpcValuesChanged
    "", // cpcDBCalcSSIL
    "", // cpcOverrideInflation
    "", // cpcAfterFAS
    "", // cpcAfterCalcYearsEarly
    "", // cpcDBAfterSSIL
    "", // cpcInitPensionPlan
    "", // cpcBeforeCalculateValue
    "", // cpcBeginCalculate
    "", // cpcDBCalcFAS
    "aDate, aYOS, aAge, aEEContrib, aEROutsideContrib, aPaycheckSalary, aYTDSalary, aERDeposit", // cpcDCOverrideERContrib
    "", // cpcDBAfterCalcOptions
    "aAnnualComp, aDOE, aDOB, aCurrYOS, aContrib", // cpcOverrideContrib
    "", // cpcInitPensionAct
    "", // cpcDBCashActAdjContrib
    "", // cpcConfigPrompts
    "aPenaltyLeaveDate,aPenaltyStartDate,aPenaltySameLeaveAndBenefitDate,aPenaltyCurrentLeaveAndBenefitDate,aNormalLeaveDate,aNormalStartDate,aNormalSameLeaveAndBenefitDate,aNormalCurrentLeaveAndBenefitDate", // cpcCalcEarliestSeparation
});
inline constexpr auto RetireSolutionChartTitle = MakeEnumTexts<TRetireSavingsSolution>({
    "<SavingsFreq> Required\nfor Waiting Before Starting Savings", // cvWaiting
    "<SavingsFreq> Required\nfor Various Options", // cvDBOption
    // cvDCAccumROR
    "<SavingsFreq> Required\nfor Various Pre-Retire Rates of Return for the Retirement "
    "Account",
    "<SavingsFreq> Required\nfor Various Retirement Rates for the Retirement Account", // cvDCPayoutROR
    "<SavingsFreq> Required\nfor Various Retirement Ages", // cvRetireAge
    "<SavingsFreq> Required\nfor Changes to the Income Needed in Retirement", // cvRetireIncomeNeeded
    "<SavingsFreq> Required\nfor Various Life Expectancies", // cvLifeExpect
    "<SavingsFreq> Required\nfor Various Rates of Inflation", // cvInflation
    // cvAddSavingsPreRetireROR
    "<SavingsFreq> Required\nfor Various Pre-Retirement Rates of Return for Additional "
    "Savings",
    // cvAddSavingsRetireROR
    "<SavingsFreq> Required\nfor Various Rates of Return During Retirement for "
    "Additional Savings",
    "<SavingsFreq> Required\nfor Various Starting Ages for Social Security", // cvSS
    "Additional Lump Sum Needed at Various Times", // cvLumpSum
});
inline constexpr auto RetireSolutionExplanation = MakeEnumTexts<TRetireSavingsSolution>({
    // cvWaiting
    "This calculation estimates that an additional %RetireNeed% is needed at retirement to "
    "fund any potential shortfall. The chart %Position% illustrates the additional "
    "<SavingsFreq> needed (earning %PreROR% rate of return until retirement) starting "
    "today, and the effect of waiting before increasing savings.",
    // cvDBOption
    "%PlanName% pension plan provides various options for a participant. The selected "
    "option may affect the additional <SavingsFreq> needed (earning %PreROR%) in "
    "retirement. The estimated additional <SavingsFreq> required by each option is shown "
    "in the chart %Position%.",
    // cvDCAccumROR
    "The date entered for %Person<’s>% retirement plan included a %DCPreROR% rate of "
    "return prior to retirement, with an estimated balance at retirement of "
    "%DCRetireBalance%. If the pre-retire rate of return on this account is lower or "
    "higher, the additional <SavingsFreq>  at retirement may be affected. The chart "
    "%Position% illustrates how the various rates of return for %GenderHisHer%’s plan "
    "affects the estimated additional <SavingsFreq> needed.",
    // cvDCPayoutROR
    "The calculation estimated %Person% needs an additional %RetireNeed% at retirement. "
    "The entered rate of return for the %Person%’s retirement plan during retirement is "
    "%DCRetireROR%. If the rate of return during retirement for the account is lower or "
    "higher, the additional monthly income at retirement may be affected. The chart "
    "%Position% illustrates how the various rates of return for the %Person<’s>% plan "
    "affects the estimated additional <SavingsFreq> needed.",
    // cvRetireAge
    "This illustration estimates that %Person% needed an additional %RetireNeed% at "
    "%GenderHisHer% retirement age (%RetireAge%). This additional <SavingsFreq> may change "
    "if %GenderHeShe% retires earlier or later. The chart %Position% illustrates the "
    "estimated change for various ages for %GenderHimHer%.",
    // cvRetireIncomeNeeded
    "Changing the amount of income (as shown in the \"General Information\" section in the "
    "\"%Title%: Client Data and Calculation Overview\" report page) may have a significant "
    "change in %Person<’s>% need for additional savings for retirement. The chart "
    "%position% shows the potential affects of the estimated additional <SavingsFreq> "
    "needed for funding the retirement shortfall with different levels of income.",
    // cvLifeExpect
    "These calculations assumed %Person% lived to age %LifeExpectAge% (%LifeExpectDate%). "
    "A different life expectancy may affect the amount of additional <SavingsFreq> needed "
    "by the client. The chart %position% illustrates the affects of various life "
    "expectancies on additional <SavingsFreq>.",
    // cvInflation
    "The inflation rate both before and during retirement may have an important impact on "
    "the amount of savings needed at retirement. The chart %position% illustrates the "
    "affects that various inflation rates potentially have on additional <SavingsFreq> "
    "needed prior to retirement.",
    // cvAddSavingsPreRetireROR
    "This calculation includes the estimated additional monthly savings needed to fund a "
    "potential retirement shortfall. The chart %position% compares how various "
    "pre-retirement rates of return impact the additional <SavingsFreq> needed.",
    // cvAddSavingsRetireROR
    "This calculation includes the estimated additional <SavingsFreq> needed to fund a "
    "potential retirement shortfall. The chart %position% compares how various rates of "
    "return during retirement impact the additional <SavingsFreq> needed.",
    // cvSS
    "This chart estimates the additional <SavingsFreq> needed to fund a potential "
    "retirement shortfall. The chart %position% compares how various starting ages (at and "
    "after retirement) for Social Security impact the additional <SavingsFreq> needed.",
    // cvLumpSum
    "An additional lump sum may also be used to fund a retirement shortfall. The chart "
    "compares how estimated additional funds may be needed, between now and retirement, to "
    "fund the potential retirement shortfall.",
});

// Report template IDs of the cover page and the disclaimer, [0] portrait, [1] landscape.
inline constexpr TTextList<int, 0, 2> DefaultCoverReportID({"1443", "1183"});
inline constexpr TTextList<int, 0, 2> DefaultDisclaimerReportID({"1450", "1393"});

// "first" to "fifty-second".
inline constexpr TTextList<int, 0, 52> OrdinalWords({
    "first", "second", "third", "fourth", "fifth", "sixth", "seventh", "eighth", "ninth", "tenth",
    "eleventh", "twelfth", "thirteenth", "fourteenth", "fifteenth", "sixteenth", "seventeenth",
    "eighteenth", "nineteenth", "twentieth", "twenty-first", "twenty-second", "twenty-third",
    "twenty-fourth", "twenty-fifth", "twenty-sixth", "twenty-seventh", "twenty-eighth",
    "twenty-ninth", "thirtieth", "thirty-first", "thirty-second", "thirty-third", "thirty-fourth",
    "thirty-fifth", "thirty-sixth", "thirty-seventh", "thirty-eighth", "thirty-ninth", "fortieth",
    "forty-first", "forty-second", "forty-third", "forty-fourth", "forty-fifth", "forty-sixth",
    "forty-seventh", "forty-eighth", "forty-ninth", "fiftieth", "fifty-first", "fifty-second"});
// "one" to "one hundred" (index 0 is "one").
inline constexpr TTextList<int, 0, 100> NumberWords({
    "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven",
    "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen",
    "twenty", "twenty one", "twenty two", "twenty three", "twenty four", "twenty five",
    "twenty six", "twenty seven", "twenty eight", "twenty nine", "thirty", "thirty one",
    "thirty two", "thirty three", "thirty four", "thirty five", "thirty six", "thirty seven",
    "thirty eight", "thirty nine", "forty", "forty one", "forty two", "forty three", "forty four",
    "forty five", "forty six", "forty seven", "forty eight", "forty nine", "fifty", "fifty one",
    "fifty two", "fifty three", "fifty four", "fifty five", "fifty six", "fifty seven",
    "fifty eight", "fifty nine", "sixty", "sixty one", "sixty two", "sixty three", "sixty four",
    "sixty five", "sixty six", "sixty seven", "sixty eight", "sixty nine", "seventy",
    "seventy one", "seventy two", "seventy three", "seventy four", "seventy five", "seventy six",
    "seventy seven", "seventy eight", "seventy nine", "eighty", "eighty one", "eighty two",
    "eighty three", "eighty four", "eighty five", "eighty six", "eighty seven", "eighty eight",
    "eighty nine", "ninty", "ninty one", "ninty two", "ninty three", "ninty four", "ninty five",
    "ninty six", "ninty seven", "ninty eight", "ninty nine", "one hundred"});
inline constexpr TBoolTexts NoYesText({"No", "Yes"});
inline constexpr TBoolTexts FalseTrueText({"False", "True"});
inline constexpr TBoolTexts PromptFalseTrueText({"False", "True"});
inline constexpr TBoolTexts BoolFlagText({"F", "T"});

// December 31, 2050.
TDateTime FarFutureDate();
