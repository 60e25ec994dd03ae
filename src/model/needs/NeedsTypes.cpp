#include "model/needs/NeedsTypes.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/Exceptions.h"

#include <QLocale>

const std::array<TRetireBudgetExpense, RetireBudgetExpenseCount> RetireBudgetExpenses{{
    {1, rbcHousing, rbdMortage}, {2, rbcHousing, rbdMaintenance}, {3, rbcHousing, rbdUtilities},
    {4, rbcHousing, rbdHomeIns}, {5, rbcHousing, rbdHOA}, {6, rbcHousing, rbdPropertyTax},
    {7, rbcHousing, rbdOther1},
    {21, rbcMeals, rbdGroceries}, {22, rbcMeals, rbdDiningOut}, {23, rbcMeals, rbdBeverages},
    {24, rbcMeals, rbdEntertaining}, {25, rbcMeals, rbdOther1},
    {41, rbcPersonal, rbdClothing}, {42, rbcPersonal, rbdProducts}, {43, rbcPersonal, rbdFamilyCare},
    {44, rbcPersonal, rbdEducation}, {45, rbcPersonal, rbdCharity}, {46, rbcPersonal, rbdGifts},
    {47, rbcPersonal, rbdClubs}, {48, rbcPersonal, rbdOther1},
    {61, rbcHealthCare, rbdHealthIns}, {62, rbcHealthCare, rbdMedicareIns}, {63, rbcHealthCare, rbdOutOfPocket},
    {64, rbcHealthCare, rbdLTCI}, {65, rbcHealthCare, rbdLifeIns}, {66, rbcHealthCare, rbdDental},
    {67, rbcHealthCare, rbdVision}, {68, rbcHealthCare, rbdHearing}, {69, rbcHealthCare, rbdOther1},
    {81, rbcTransport, rbdCarPayment}, {82, rbcTransport, rbdAutoIns}, {83, rbcTransport, rbdFuel},
    {84, rbcTransport, rbdRegistration}, {85, rbcTransport, rbdMaintenance}, {86, rbcTransport, rbdPublicTransport},
    {87, rbcTransport, rbdOther1},
    {101, rbcTaxes, rbdFedStateTaxes}, {102, rbcTaxes, rbdOtherTaxes}, {103, rbcTaxes, rbdOther1},
    {111, rbcLeisure, rbdDiningOut}, {112, rbcLeisure, rbdVacation}, {113, rbcLeisure, rbdHobbies},
    {114, rbcLeisure, rbdMovies}, {115, rbcLeisure, rbdSportingEvents}, {116, rbcLeisure, rbdTheater},
    {117, rbcLeisure, rbdOther1},
    {121, rbcMisc, rbdOther1}, {122, rbcMisc, rbdOther2}, {123, rbcMisc, rbdOther3},
}};

bool IsRetireBudgetExpense(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip)
{
    return TRetireBudgetItemID::GetBugetItemID(aCategory, aDescrip) >= 0;
}

const TRetireBudgetExpense* FindRetireBudgetExpense(int aID)
{
    for (const TRetireBudgetExpense& e : RetireBudgetExpenses)
        if (e.ID == aID)
            return &e;
    return nullptr;
}

const TRetireBudgetExpense& GetRetireBudgetExpense(int aID)
{
    if (const TRetireBudgetExpense* e = FindRetireBudgetExpense(aID))
        return *e;
    throw EArgumentError(QStringLiteral("Unable to find retire budget expense by ID: %1").arg(aID));
}

int TRetireBudgetItemID::GetBugetItemID(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip)
{
    for (const TRetireBudgetExpense& e : RetireBudgetExpenses)
        if (e.Category == aCategory && e.Descrip == aDescrip)
            return e.ID;
    return -1;
}

namespace {

constexpr std::array<const char*, 12> NeedsTypesShortMonths{
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

template <typename E>
E NeedsTypesVarToEnum(const QVariant& aValue)
{
    if (aValue.isNull() || (aValue.typeId() == QMetaType::QString && aValue.toString().trimmed().isEmpty()))
        return static_cast<E>(0);
    bool ok = false;
    const int v = aValue.toInt(&ok);
    if (!ok || v < TEnumTraits<E>::Low || v > TEnumTraits<E>::High)
        return static_cast<E>(TEnumTraits<E>::Low);
    return static_cast<E>(v);
}

} // namespace

QString NeedsMonthYearText(TDateTime aDate)
{
    const int m = DateTime::MonthOf(aDate);
    return QStringLiteral("%1, %2").arg(QString::fromLatin1(NeedsTypesShortMonths[static_cast<std::size_t>(m - 1)]))
        .arg(DateTime::YearOf(aDate));
}

QString NeedsLongMonthYearText(TDateTime aDate)
{
    const int m = DateTime::MonthOf(aDate);
    return QStringLiteral("%1, %2").arg(QString::fromLatin1(MonthNames[static_cast<std::size_t>(m - 1)]))
        .arg(DateTime::YearOf(aDate));
}

QString NeedsShortDateText(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

QString GetEventDescription(TRetireIncomeChangeEvent aEvent, double aValue)
{
    switch (aEvent) {
    case riceAge:
        return QStringLiteral("At age %1").arg(TrimmedValue(aValue, 2));
    case riceDate:
        return QStringLiteral("On ") + NeedsMonthYearText(aValue);
    case riceYearsAfterRetire:
        return QStringLiteral("%1 years after retirement").arg(TrimmedValue(aValue, 2));
    }
    throw EArgumentError(QStringLiteral("GetEventDescription: value undefined (%1)").arg(static_cast<int>(aEvent)));
}

TSpecialExpenseFreq VarToSpecialExpenseFreq(const QVariant& aValue)
{
    return NeedsTypesVarToEnum<TSpecialExpenseFreq>(aValue);
}

TSpecialExpenseStartMethod VarToSpecialExpenseStartMethod(const QVariant& aValue)
{
    return NeedsTypesVarToEnum<TSpecialExpenseStartMethod>(aValue);
}

TSpecialExpenseEndMethod VarToSpecialExpenseEndMethod(const QVariant& aValue)
{
    return NeedsTypesVarToEnum<TSpecialExpenseEndMethod>(aValue);
}

Currency RoundToCents(long double aDollars) { return CentsHalfEven(aDollars); }

Currency RoundToCents(Currency aValue) { return RoundCurrencyToCents(aValue); }

TRetireBudgetIncomeNeed::TRetireBudgetIncomeNeed(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip)
    : FCategory(aCategory), FDescript1(aDescrip), FId(TRetireBudgetItemID::GetBugetItemID(aCategory, aDescrip))
{
}

void TRetireBudgetIncomeNeed::AddValue(TRetireBudgetPriority aPriority, Currency aValue) { FValues[aPriority] += aValue; }

void TRetireBudgetIncomeNeed::AverageValue(double aReciprocal)
{
    for (Currency& v : FValues)
        v = RoundToCents(v.ToExtended() * aReciprocal);
}

TRetireBudgetIncomeNeed& TRetireBudgetIncomeNeeds::Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                                       Currency aValue, const QString& aName,
                                                       TRetireBudgetDescrip aDescrip)
{
    auto item = std::make_unique<TRetireBudgetIncomeNeed>(aCategory, aDescrip);
    item->SetName(aName);
    item->AddValue(aPriority, aValue);
    FItems.push_back(std::move(item));
    return *FItems.back();
}

TRetireBudgetIncomeNeed* TRetireBudgetIncomeNeeds::FindItem(int aID) const
{
    for (const auto& i : FItems)
        if (i->ID() == aID)
            return i.get();
    return nullptr;
}

TRetireBudgetIncomeNeed* TRetireBudgetIncomeNeeds::FindItem(TRetireBudgetCategory aCategory,
                                                            TRetireBudgetDescrip aDescrip) const
{
    for (const auto& i : FItems)
        if (i->Category() == aCategory && i->Descript() == aDescrip)
            return i.get();
    return nullptr;
}

void TRetireBudgetIncomeNeeds::AddItems(const TRetireBudgetIncomeNeeds& aOther)
{
    // Collected first: appending while walking aOther must not see the new entries when aOther is this list.
    std::vector<const TRetireBudgetIncomeNeed*> source;
    for (const auto& i : aOther.FItems)
        source.push_back(i.get());
    for (const TRetireBudgetIncomeNeed* o : source) {
        TRetireBudgetIncomeNeed* mine = FindItem(o->ID());
        for (int p = TEnumTraits<TRetireBudgetPriority>::Low; p <= TEnumTraits<TRetireBudgetPriority>::High; ++p) {
            const auto prio = static_cast<TRetireBudgetPriority>(p);
            const Currency v = o->Value(prio);
            if (v <= Currency())
                continue;
            if (mine)
                mine->AddValue(prio, v);
            else
                Add(prio, o->Category(), v, o->Name(), o->Descript());
        }
    }
}

void TRetireBudgetIncomeNeeds::Assign(const TRetireBudgetIncomeNeeds& aOther)
{
    if (&aOther == this)
        return;
    FItems.clear();
    AddValues(aOther);
}

void TRetireBudgetIncomeNeeds::AverageValues(double aReciprocal)
{
    for (const auto& i : FItems)
        i->AverageValue(aReciprocal);
}

Currency TRetireBudgetIncomeNeeds::GetPriorityValue(TRetireBudgetPriority aPriority) const
{
    Currency sum;
    for (const auto& i : FItems)
        sum += i->Value(aPriority);
    return sum;
}

Currency TRetireBudgetIncomeNeeds::GetCategoryValue(TRetireBudgetPriority aPriority,
                                                    TRetireBudgetCategory aCategory) const
{
    Currency sum;
    for (const auto& i : FItems)
        if (i->Category() == aCategory)
            sum += i->Value(aPriority);
    return sum;
}

Currency TRetireBudgetIncomeNeeds::GetDescripValue(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                                   TRetireBudgetDescrip aDescrip) const
{
    Currency sum;
    for (const auto& i : FItems)
        if (i->Category() == aCategory && i->Descript() == aDescrip)
            sum += i->Value(aPriority);
    return sum;
}

