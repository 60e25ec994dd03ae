#pragma once

// The fixed vocabulary of income needs: the enumerations of budgets, special
// expenses, income-level changes and state tax with their display texts, the
// table of budget expenses (ids are stored with budget items), the budget
// values one projection period carries, and the texts of income changes.

#include "foundation/model/EnumTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QVariant>

#include <array>
#include <memory>
#include <vector>

ZARQ_ENUM(TRetireBudgetOwner, rboBoth, rboClient, rboSpouse)
inline constexpr auto RetireBudgetOwnerText = MakeEnumTexts<TRetireBudgetOwner>({"Both", "Client", "Spouse"});

ZARQ_ENUM(TRetireBudgetOccurs, rboAlive, rboRetired)
inline constexpr auto RetireBudgetOccursText = MakeEnumTexts<TRetireBudgetOccurs>({"Alive", "Retired"});

ZARQ_ENUM(TRetireBudgetItemFrequency,
    rbifMonthly, rbifBiMonthly, rbifQuarterly, rbifSemiAnnually, rbifAnnually, rbifCustomized, rbifOneTime)
inline constexpr auto RetireBudgetItemFrequencyText = MakeEnumTexts<TRetireBudgetItemFrequency>({
    "Monthly", "Bi-Monthly", "Quarterly", "Semi-Annually", "Annually", "Customized", "One Time"});

ZARQ_ENUM(TRetireBudgetAnnualSchedule,
    rbasAtRetirement, rbasJan, rbasFeb, rbasMar, rbasApr, rbasMay, rbasJun, rbasJul, rbasAug, rbasSep,
    rbasOct, rbasNov, rbasDec)
inline constexpr auto RetireBudgetAnnualScheduleText = MakeEnumTexts<TRetireBudgetAnnualSchedule>({
    "At Retirement", "January", "February", "March", "April", "May", "June", "July", "August", "September",
    "October", "November", "December"});

ZARQ_ENUM(TRetireBudgetBiMonthlySchedule, rbbmsRetirement, rbbmsJMMJSN, rbbmsFAJAOD)
inline constexpr auto RetireBudgetBiMonthlyScheduleText = MakeEnumTexts<TRetireBudgetBiMonthlySchedule>({
    "At Retirement", "Jan/Mar/May/July/Sep/Nov", "Fed/Apr/June/Aug/Oct/Dec"});

ZARQ_ENUM(TRetireBudgetSemiAnnuallySchedule,
    rbsasAtRetirement, rbsasJanJul, rbsasFebAug, rbsasMarSep, rbsasAprOct, rbsasMayNov, rbsasJunDec)
inline constexpr auto RetireBudgetSemiAnnuallyScheduleText = MakeEnumTexts<TRetireBudgetSemiAnnuallySchedule>({
    "At Retirement", "Jan/July", "Feb/Aug", "Mar/Sep", "Apr/Oct", "May/Nov", "June/Dec"});

ZARQ_ENUM(TRetireBudgetQrtrlySchedule, rbqsAtRetirement, rbqsJanAprJulOct, rbqsFebMayAugNov, rbqsMarJuneSepDec)
inline constexpr auto RetireBudgetQrtrlyScheduleText = MakeEnumTexts<TRetireBudgetQrtrlySchedule>({
    "At Retirement", "Jan/Apr/July/Oct", "Feb/May/Aug/Nov", "Mar/June/Sep/Dec"});

ZARQ_ENUM(TRetireBudgetPriority, rbpEssential, rbpImportant, rbpDiscretionary)
inline constexpr auto RetireBudgetPriorityText = MakeEnumTexts<TRetireBudgetPriority>({
    "Essential", "Important", "Discretionary"});

ZARQ_ENUM(TRetireBudgetCategory,
    rbcHousing, rbcMeals, rbcPersonal, rbcHealthCare, rbcFamilyCare, rbcTransport, rbcTaxes, rbcLeisure, rbcMisc)
inline constexpr auto RetireBudgetCategoryText = MakeEnumTexts<TRetireBudgetCategory>({
    "Housing", "Meals", "Personal", "Heath Care", "Familty Care", "Transport", "Taxes", "Leisure", "Miscellaneous"});

ZARQ_ENUM(TRetireBudgetDescrip,
    rbdMortage, rbdMaintenance, rbdUtilities, rbdHomeIns, rbdPropertyTax, rbdGroceries, rbdBeverages,
    rbdDiningOut, rbdEntertaining, rbdVacation, rbdHobbies, rbdClothing, rbdProducts, rbdFamilyCare,
    rbdEducation, rbdCharity, rbdGifts, rbdClubs, rbdHealthIns, rbdMedicareIns, rbdOutOfPocket, rbdLTCI,
    rbdLifeIns, rbdCarPayment, rbdAutoIns, rbdFuel, rbdFedStateTaxes, rbdOtherTaxes, rbdOther1, rbdOther2,
    rbdOther3, rbdHOA, rbdRegistration, rbdPublicTransport, rbdDental, rbdVision, rbdHearing, rbdMovies,
    rbdSportingEvents, rbdTheater)
inline constexpr auto RetireBudgetDescripText = MakeEnumTexts<TRetireBudgetDescrip>({
    "Mortgage/Rent", "Repairs/Maintenance", "Utilities", "Homeowners Insurance", "Property Taxes",
    "Food/Groceries", "Beverages", "Dining Out", "Entertaining", "Vacation", "Hobbies", "Clothing",
    "Personal Products", "Family Care", "Education", "Charity", "Gifts", "Clubs", "Health Insurance",
    "Medicare Insurance", "Out of Pocket", "Long Term Care Insurance", "Life Insurance", "Car Payment",
    "Auto Insurance", "Fuel", "Federal and State Taxes", "Other Taxes", "Other", "Other", "Other",
    "Homeowners Association", "Registration", "Public Transportation", "Dental", "Vision", "Hearing",
    "Movies", "Sporting Events", "Theater"});

ZARQ_ENUM(TRetireIncomeChangeMethod, ricmPercent, ricmDollar)
inline constexpr auto RetireIncomeChangeMethodText = MakeEnumTexts<TRetireIncomeChangeMethod>({"Percent", "Dollar"});

ZARQ_ENUM(TRetireIncomeChangeEvent, riceAge, riceDate, riceYearsAfterRetire)
inline constexpr auto RetireIncomeChangeEventText = MakeEnumTexts<TRetireIncomeChangeEvent>({
    "Age", "Date", "Years After Client Retirement"});

ZARQ_ENUM(TSpecialExpenseFreq, sefLumpSum, sefMonthly, sefAnnaully)
inline constexpr auto SpecialExpenseFreqText = MakeEnumTexts<TSpecialExpenseFreq>({"Lump Sum", "Monthly", "Annually"});

ZARQ_ENUM(TSpecialExpenseStartMethod,
    resmAge, resmDate, resmYearsAfterRetire, resmRetirement, resmSecondRetire, resmFirstDeceased)
inline constexpr auto SpecialExpenseStartMethodText = MakeEnumTexts<TSpecialExpenseStartMethod>({
    "Age", "Date", "Years After Client Retirement", "Retirement", "Second Retirement", "First Deceased"});

ZARQ_ENUM(TSpecialExpenseEndMethod,
    seemOwnersLife, seemBothLifeExpect, seemmMonths, seemNumYears, seemSecondRetire, seemFirstDeceased, seemAge,
    seemDate)
inline constexpr auto SpecialExpenseEndMethodText = MakeEnumTexts<TSpecialExpenseEndMethod>({
    "Owner's Life Expectancy", "Both Life Expectancy", "Number of Months", "Number of Years", "Both Retired",
    "First Deceased", "Owner's Age", "Date"});

ZARQ_ENUM(TStateTaxMethod, stmNone, stmCustomModel, stmFlatTax)
inline constexpr auto StateTaxMethodText = MakeEnumTexts<TStateTaxMethod>({
    "Do not consider state taxation", "Use custom tax table", "Use flat percent"});

// What the periods of a period table hold.
ZARQ_ENUM(TRetireMoneyType, rmtMonthly, rmtAnnualTotal, rmtMonthlyAverage, rmtRetireAverage)
ZARQ_ENUM(TFederalTaxMethod, ftmInternalModel, ftmCustomModel)
ZARQ_ENUM(TIncomeTimePeriods, itpFirstRetired, itpBothRetired, itpSurvivor)
ZARQ_ENUM(TSpecialExpenseKind, sekNormal, sekMedicare)
ZARQ_ENUM(TCustomExpenseTaxType, cettNotTaxed, cettTaxed)
using TCustomExpenseTaxTypeSet = TEnumSet<TCustomExpenseTaxType>;
using TSpecialExpenseStartMethods = TEnumSet<TSpecialExpenseStartMethod>;
using TSpecialExpenseEndMethods = TEnumSet<TSpecialExpenseEndMethod>;

// Methods that only make sense with a spouse.
inline constexpr TSpecialExpenseStartMethods SpouseStartMethods{resmSecondRetire, resmFirstDeceased};
inline constexpr TSpecialExpenseEndMethods SpouseEndMethods{seemBothLifeExpect, seemSecondRetire, seemFirstDeceased};

struct TRetireBudgetExpense
{
    int ID;
    TRetireBudgetCategory Category;
    TRetireBudgetDescrip Descrip;
};

inline constexpr int RetireBudgetExpenseCount = 49;
extern const std::array<TRetireBudgetExpense, RetireBudgetExpenseCount> RetireBudgetExpenses;

bool IsRetireBudgetExpense(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip);
// Raises EArgumentError "Unable to find retire budget expense by ID: " for an unknown id.
const TRetireBudgetExpense& GetRetireBudgetExpense(int aID);
// Null for an unknown id.
const TRetireBudgetExpense* FindRetireBudgetExpense(int aID);

namespace TRetireBudgetItemID {
// The id of the first table entry with both; -1 when none.
int GetBugetItemID(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip);
} // namespace TRetireBudgetItemID

// "At age 70", "On Mar, 2031", "2.5 years after retirement"; raises
// EArgumentError for an event outside the enumeration.
QString GetEventDescription(TRetireIncomeChangeEvent aEvent, double aValue);

// Stored values: 0 for null or an empty text, else the integer. A value
// outside the enumeration becomes its first value, so a damaged text cannot
// hand the date calculations a method they do not know.
TSpecialExpenseFreq VarToSpecialExpenseFreq(const QVariant& aValue);
TSpecialExpenseStartMethod VarToSpecialExpenseStartMethod(const QVariant& aValue);
TSpecialExpenseEndMethod VarToSpecialExpenseEndMethod(const QVariant& aValue);

// Date texts of the need reports: "Mar, 2031" and "March, 2031" in English,
// as the report sentences are English; the short date of the user's locale.
QString NeedsMonthYearText(TDateTime aDate);
QString NeedsLongMonthYearText(TDateTime aDate);
QString NeedsShortDateText(TDateTime aDate);

// Dollars rounded to whole cents, halves to even.
Currency RoundToCents(long double aDollars);
Currency RoundToCents(Currency aValue);

// Budget values of one budget expense in one period, per priority.
class TRetireBudgetIncomeNeed
{
public:
    TRetireBudgetIncomeNeed(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip);

    int ID() const { return FId; }
    TRetireBudgetCategory Category() const { return FCategory; }
    TRetireBudgetDescrip Descript() const { return FDescript1; }
    const QString& Name() const { return FName; }
    void SetName(const QString& aValue) { FName = aValue; }

    void AddValue(TRetireBudgetPriority aPriority, Currency aValue);
    // Each value times aReciprocal, rounded to cents.
    void AverageValue(double aReciprocal);
    Currency Value(TRetireBudgetPriority aPriority) const { return FValues[aPriority]; }
    bool GetHasValue(TRetireBudgetPriority aPriority) const { return FValues[aPriority] > Currency(); }
    Currency TotalValue() const { return FValues[0] + FValues[1] + FValues[2]; }

private:
    TRetireBudgetCategory FCategory;
    QString FName;
    std::array<Currency, 3> FValues{};
    TRetireBudgetDescrip FDescript1;
    int FId;
};

class TRetireBudgetIncomeNeeds
{
public:
    TRetireBudgetIncomeNeed& Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory, Currency aValue,
                                 const QString& aName, TRetireBudgetDescrip aDescrip);
    TRetireBudgetIncomeNeed* FindItem(int aID) const;
    TRetireBudgetIncomeNeed* FindItem(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip) const;
    // Positive values go into the entry of the same id, or each becomes an
    // entry of its own. Inline: the period tables add every month's, mostly none.
    void AddValues(const TRetireBudgetIncomeNeeds& aOther)
    {
        if (!aOther.FItems.empty())
            AddItems(aOther);
    }
    void Assign(const TRetireBudgetIncomeNeeds& aOther);
    void AverageValues(double aReciprocal);
    void Clear() { FItems.clear(); }

    int Count() const { return static_cast<int>(FItems.size()); }
    TRetireBudgetIncomeNeed& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

    Currency GetPriorityValue(TRetireBudgetPriority aPriority) const;
    Currency GetCategoryValue(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory) const;
    Currency GetDescripValue(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                             TRetireBudgetDescrip aDescrip) const;
    bool GetHasPriorityValue(TRetireBudgetPriority aPriority) const { return GetPriorityValue(aPriority) > Currency(); }
    bool GetHasCategoryValue(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory) const
    {
        return GetCategoryValue(aPriority, aCategory) > Currency();
    }
    bool GetHasDescripValue(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                            TRetireBudgetDescrip aDescrip) const
    {
        return GetDescripValue(aPriority, aCategory, aDescrip) > Currency();
    }
    // Inline: a month's need is read after every draw.
    Currency TotalNeed() const
    {
        Currency sum;
        for (const auto& i : FItems)
            sum += i->TotalValue();
        return sum;
    }

private:
    void AddItems(const TRetireBudgetIncomeNeeds& aOther);
    std::vector<std::unique_ptr<TRetireBudgetIncomeNeed>> FItems;
};
