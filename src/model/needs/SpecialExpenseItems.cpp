#include "model/needs/SpecialExpenseItems.h"

#include "foundation/model/BadDataMsgs.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireCustomExpenses.h"

#include <cmath>
#include <limits>

namespace {

const QString SpecialItemMedicareKeys[] = {
    QStringLiteral("MedicarePartAClient"), QStringLiteral("MedicarePartASpouse"),
    QStringLiteral("MedicarePartBIncome"), QStringLiteral("MedicarePartCPremiumClient"),
    QStringLiteral("MedicarePartCPremiumSpouse"), QStringLiteral("MedicarePartDPremiumClient"),
    QStringLiteral("MedicarePartDPremiumSpouse"), QStringLiteral("AnnualIncomeTierIncrease")};

// 31 December 2199: the last date an item may name.
constexpr TDateTime SpecialItemMaxDate = 109574;

TDateTime SpecialItemDefaultEndDate() { return LastDayOfYear(DateTime::IncMonth(Clock::Today(), 120)); }

TMedicarePartAQualified SpecialItemPartA(int aValue) { return aValue == 1 ? mpaNonQualified : mpaQualified; }

// A stored Part B setting: a tier 0..5 or the from-income marker; anything else tier 0.
int SpecialItemPartBTier(int aValue)
{
    return (aValue >= 0 && aValue <= 5) || aValue == MedicarePartBFromIncome ? aValue : 0;
}

Currency SpecialItemMoney(const TMemIniFile& aIF, const QString& aSection, const QString& aKey)
{
    return Currency(aIF.ReadFloat(aSection, aKey, 0));
}

QVariant SpecialItemRaw(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, int aDefault)
{
    if (!aIF.ValueExists(aSection, aKey))
        return aDefault;
    return aIF.ReadString(aSection, aKey, QString());
}

// The end date is kept as a day number; texts written as dates earlier still read.
TDateTime SpecialItemReadDay(const TMemIniFile& aIF, const QString& aSection, const QString& aKey, TDateTime aDefault)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double v = aIF.ReadFloat(aSection, aKey, nan);
    if (!std::isnan(v))
        return v;
    return aIF.ReadDate(aSection, aKey, aDefault);
}

} // namespace

TSpecialExpenseItem::TSpecialExpenseItem(TSpecialExpenseItems* aItems)
    : StartDate(Clock::Today()), EndDate(SpecialItemDefaultEndDate()), FItems(aItems)
{
}

void TSpecialExpenseItem::Assign(const TSpecialExpenseItem& aSource)
{
    if (&aSource == this)
        return;
    TSpecialExpenseItems* owner = FItems;
    *this = aSource;
    FItems = owner;
}

double TSpecialExpenseItem::StartValue() const
{
    switch (StartMethod) {
    case resmAge: return StartAge;
    case resmDate: return StartDate;
    case resmYearsAfterRetire: return StartYears;
    default: return 0;
    }
}

double TSpecialExpenseItem::EndValue() const
{
    switch (EndMethod) {
    case seemmMonths: return EndMonths;
    case seemNumYears: return EndYears;
    case seemAge: return EndAge;
    case seemDate: return EndDate;
    default: return 0;
    }
}

void TSpecialExpenseItem::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF,
                                          TSpecialExpenseSections aSections)
{
    const int kind = aIF.ReadInteger(aSection, QStringLiteral("Kind"), 0);
    Kind = kind == 1 ? sekMedicare : sekNormal;
    if (aSections.IsEmpty() || aSections.Contains(sesNormal)) {
        Name = aIF.ReadString(aSection, QStringLiteral("Name"), QStringLiteral("New Item"));
        Active = aIF.ReadBool(aSection, QStringLiteral("Active"), true);
        Person = IntToClientSpouse(aIF.ReadInteger(aSection, QStringLiteral("Owner"), 0));
        Freq = VarToSpecialExpenseFreq(SpecialItemRaw(aIF, aSection, QStringLiteral("EventFreq"), 1));
        StartMethod = VarToSpecialExpenseStartMethod(SpecialItemRaw(aIF, aSection, QStringLiteral("StartMethod"), 0));
        StartYears = aIF.ReadFloat(aSection, QStringLiteral("StartYears"), 10);
        StartDate = SpecialItemReadDay(aIF, aSection, QStringLiteral("StartDate"), Clock::Today());
        StartAge = aIF.ReadFloat(aSection, QStringLiteral("StartAge"), 75);
        EndMethod = VarToSpecialExpenseEndMethod(SpecialItemRaw(aIF, aSection, QStringLiteral("EndMethod"), 3));
        EndYears = aIF.ReadFloat(aSection, QStringLiteral("EndNumYears"), 10);
        EndDate = SpecialItemReadDay(aIF, aSection, QStringLiteral("EndDate"), SpecialItemDefaultEndDate());
        EndAge = aIF.ReadFloat(aSection, QStringLiteral("EndAge"), 80);
        EndMonths = aIF.ReadInteger(aSection, QStringLiteral("EndNumMonths"), 60);
        Value = SpecialItemMoney(aIF, aSection, QStringLiteral("Value"));
        COLA = aIF.ReadFloat(aSection, QStringLiteral("COLA"), 0);
        Taxable = aIF.ReadBool(aSection, QStringLiteral("Taxable"), true);
    }
    if (Kind == sekMedicare && (aSections.IsEmpty() || aSections.Contains(sesMedicare))) {
        FPartA40Quarters[csClient] = SpecialItemPartA(aIF.ReadInteger(aSection, SpecialItemMedicareKeys[0], 0));
        FPartA40Quarters[csSpouse] = SpecialItemPartA(aIF.ReadInteger(aSection, SpecialItemMedicareKeys[1], 0));
        PartBIncome = SpecialItemPartBTier(aIF.ReadInteger(aSection, SpecialItemMedicareKeys[2], 0));
        FPartCPremium[csClient] = SpecialItemMoney(aIF, aSection, SpecialItemMedicareKeys[3]);
        FPartCPremium[csSpouse] = SpecialItemMoney(aIF, aSection, SpecialItemMedicareKeys[4]);
        FPartDPremium[csClient] = SpecialItemMoney(aIF, aSection, SpecialItemMedicareKeys[5]);
        FPartDPremium[csSpouse] = SpecialItemMoney(aIF, aSection, SpecialItemMedicareKeys[6]);
        AnnualIncomeTierIncrease = aIF.ReadFloat(aSection, SpecialItemMedicareKeys[7], 0);
    }
}

void TSpecialExpenseItem::SaveToINIFile(const QString& aSection, TMemIniFile& aIF,
                                        TSpecialExpenseSections aSections) const
{
    aIF.WriteInteger(aSection, QStringLiteral("Kind"), static_cast<int>(Kind));
    if (aSections.IsEmpty() || aSections.Contains(sesNormal)) {
        aIF.WriteString(aSection, QStringLiteral("Name"), Name);
        aIF.WriteBool(aSection, QStringLiteral("Active"), Active);
        aIF.WriteInteger(aSection, QStringLiteral("Owner"), static_cast<int>(Person));
        aIF.WriteInteger(aSection, QStringLiteral("EventFreq"), static_cast<int>(Freq));
        aIF.WriteInteger(aSection, QStringLiteral("StartMethod"), static_cast<int>(StartMethod));
        aIF.WriteFloat(aSection, QStringLiteral("StartYears"), StartYears);
        aIF.WriteFloat(aSection, QStringLiteral("StartDate"), StartDate);
        aIF.WriteFloat(aSection, QStringLiteral("StartAge"), StartAge);
        aIF.WriteInteger(aSection, QStringLiteral("EndMethod"), static_cast<int>(EndMethod));
        aIF.WriteFloat(aSection, QStringLiteral("EndNumYears"), EndYears);
        aIF.WriteFloat(aSection, QStringLiteral("EndDate"), EndDate);
        aIF.WriteFloat(aSection, QStringLiteral("EndAge"), EndAge);
        aIF.WriteInteger(aSection, QStringLiteral("EndNumMonths"), EndMonths);
        aIF.WriteFloat(aSection, QStringLiteral("Value"), Value.ToDouble());
        aIF.WriteFloat(aSection, QStringLiteral("COLA"), COLA);
        aIF.WriteBool(aSection, QStringLiteral("Taxable"), Taxable);
    }
    if (Kind == sekMedicare && (aSections.IsEmpty() || aSections.Contains(sesMedicare))) {
        aIF.WriteInteger(aSection, SpecialItemMedicareKeys[0], static_cast<int>(FPartA40Quarters[csClient]));
        aIF.WriteInteger(aSection, SpecialItemMedicareKeys[1], static_cast<int>(FPartA40Quarters[csSpouse]));
        aIF.WriteInteger(aSection, SpecialItemMedicareKeys[2], PartBIncome);
        aIF.WriteFloat(aSection, SpecialItemMedicareKeys[3], FPartCPremium[csClient].ToDouble());
        aIF.WriteFloat(aSection, SpecialItemMedicareKeys[4], FPartCPremium[csSpouse].ToDouble());
        aIF.WriteFloat(aSection, SpecialItemMedicareKeys[5], FPartDPremium[csClient].ToDouble());
        aIF.WriteFloat(aSection, SpecialItemMedicareKeys[6], FPartDPremium[csSpouse].ToDouble());
        aIF.WriteFloat(aSection, SpecialItemMedicareKeys[7], AnnualIncomeTierIncrease);
    }
}

void TSpecialExpenseItem::GetErrors(bool aHasSpouse, TBadDataMsgs& aMsgs) const
{
    QStringList errors;
    const TDateTime today = Clock::Today();
    if (!aHasSpouse && SpouseStartMethods.Contains(StartMethod))
        errors << QStringLiteral("Start Method requires spouse but there is no spouse.");
    switch (StartMethod) {
    case resmAge:
        if (StartAge < 40 || StartAge > 120)
            errors << QStringLiteral("Age (%1) for Start Method is not a valid value (should be between %2 and %3).")
                          .arg(TrimmedValue(StartAge, 2)).arg(40).arg(120);
        break;
    case resmDate:
        if (StartDate < today || StartDate > SpecialItemMaxDate)
            errors << QStringLiteral("Date (%1) for Start Method is not a valid value (should be between %2 (today) and %3).")
                          .arg(NeedsShortDateText(StartDate), NeedsShortDateText(today),
                               NeedsShortDateText(SpecialItemMaxDate));
        break;
    case resmYearsAfterRetire:
        if (StartYears < 0 || StartYears > 99.99)
            errors << QStringLiteral("Years After Retire (%1) for Start Method is not a valid value (should be between %2 (today) and %3).")
                          .arg(TrimmedValue(StartYears, 4)).arg(0).arg(QStringLiteral("99.99"));
        break;
    default:
        break;
    }
    if (!aHasSpouse && SpouseEndMethods.Contains(EndMethod))
        errors << QStringLiteral("End Method requires spouse but there is no spouse.");
    switch (EndMethod) {
    case seemmMonths:
        if (EndMonths < 1 || EndMonths > 999)
            errors << QStringLiteral("# of Months (%1) for End Method is not a valid value (should be between %2 and %3).")
                          .arg(EndMonths).arg(1).arg(999);
        break;
    case seemNumYears:
        if (EndYears < 0 || EndYears > 99.99)
            errors << QStringLiteral("Number of Years (%1) for End Method is not a valid value (should be between %2 and %3).")
                          .arg(TrimmedValue(EndYears, 4)).arg(0).arg(QStringLiteral("99.99"));
        break;
    case seemAge:
        if (EndAge < 40 || EndAge > 120)
            errors << QStringLiteral("Age (%1) for End Method Method is not a valid value (should be between %2 and %3).")
                          .arg(TrimmedValue(EndAge, 2)).arg(40).arg(120);
        break;
    case seemDate:
        if (EndDate < today || EndDate > SpecialItemMaxDate)
            errors << QStringLiteral("Date (%1) for End Method is not a valid value (should be between %2 (today) and %3).")
                          .arg(NeedsShortDateText(EndDate), NeedsShortDateText(today),
                               NeedsShortDateText(SpecialItemMaxDate));
        break;
    default:
        break;
    }
    if (errors.isEmpty() && FItems) {
        if (const IRetireNeedsPerson* person = FItems->PersonFor(Person)) {
            const TDateTime start = TRetireCustomExpense::CalcStartDate(*person, StartMethod, StartValue());
            const TDateTime end = TRetireCustomExpense::CalcEndDate(*person, Freq, start, EndValue(), EndMethod);
            if (start > end)
                errors << QStringLiteral("The Start Date (%1) occurs after the End Date (%2).")
                              .arg(NeedsShortDateText(start), NeedsShortDateText(end));
        }
    }
    if (errors.isEmpty())
        return;
    QString msg = QStringLiteral("Special Expense \"%1\": ").arg(Name);
    if (errors.size() == 1) {
        msg = QStringLiteral("%1 %2").arg(msg, errors.front());
    } else {
        for (int i = 0; i < errors.size(); ++i)
            msg = QStringLiteral("%1 #%2) %3").arg(msg).arg(i + 1).arg(errors[i]);
    }
    aMsgs.Add(bdtError, msg);
}

TSpecialExpenseItems::TSpecialExpenseItems(IRetireNeedsPerson* aClient, IRetireNeedsPerson* aSpouse)
    : FClient(aClient), FSpouse(aSpouse)
{
}

TSpecialExpenseItems::~TSpecialExpenseItems() = default;

TSpecialExpenseItem& TSpecialExpenseItems::Add()
{
    int id = -1;
    while (ItemByID(id))
        --id;
    auto item = std::make_unique<TSpecialExpenseItem>(this);
    item->SetID(id);
    FList.push_back(std::move(item));
    return *FList.back();
}

void TSpecialExpenseItems::Assign(const TSpecialExpenseItems& aSource)
{
    if (&aSource == this)
        return;
    FList.clear();
    for (const auto& i : aSource.FList)
        Add().Assign(*i);
}

void TSpecialExpenseItems::Delete(int aIndex) { FList.erase(FList.begin() + aIndex); }

QString TSpecialExpenseItems::GetNewName(const QString& aBaseName) const
{
    auto taken = [this](const QString& aName) {
        for (const auto& i : FList)
            if (QString::compare(i->Name, aName, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (!aBaseName.isEmpty() && !taken(aBaseName))
        return aBaseName;
    const QString base = aBaseName.isEmpty() ? QStringLiteral("Special Expense") : aBaseName;
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1 #%2").arg(base).arg(n);
        if (!taken(name))
            return name;
    }
}

int TSpecialExpenseItems::IndexOfName(const QString& aName) const
{
    for (int i = Count() - 1; i >= 0; --i)
        if (QString::compare(FList[static_cast<std::size_t>(i)]->Name, aName, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TSpecialExpenseItem* TSpecialExpenseItems::ItemByID(int aID) const
{
    for (const auto& i : FList)
        if (i->ID() == aID)
            return i.get();
    return nullptr;
}

IRetireNeedsPerson* TSpecialExpenseItems::PersonFor(TClientSpouse aCS) const
{
    if (aCS == csSpouse && FClient && FClient->HasSpouse() && FSpouse)
        return FSpouse;
    return FClient;
}

bool TSpecialExpenseItems::HasUnsavedItems() const
{
    for (const auto& i : FList)
        if (i->ID() < 0)
            return true;
    return false;
}

bool TSpecialExpenseItems::HasMedicareExpense() const
{
    for (const auto& i : FList)
        if (i->Kind == sekMedicare)
            return true;
    return false;
}

void TSpecialExpenseItems::LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF)
{
    FList.clear();
    const int count = aIF.ReadInteger(aSection, QStringLiteral("Count"), 0);
    for (int i = 1; i <= count; ++i)
        Add().LoadFromINIFile(QStringLiteral("%1_%2").arg(aSection).arg(i), aIF);
    if (FList.empty() && !aIF.ReadBool(aSection, QStringLiteral("Initialized"), false))
        AddDefaultItems();
}

void TSpecialExpenseItems::SaveToINIFile(const QString& aSection, TMemIniFile& aIF) const
{
    aIF.WriteInteger(aSection, QStringLiteral("Count"), Count());
    for (int i = 0; i < Count(); ++i)
        FList[static_cast<std::size_t>(i)]->SaveToINIFile(QStringLiteral("%1_%2").arg(aSection).arg(i + 1), aIF);
    aIF.WriteBool(aSection, QStringLiteral("Initialized"), true);
}

void TSpecialExpenseItems::AddDefaultItems()
{
    struct TDefault
    {
        const char* Name;
        TSpecialExpenseStartMethod Start;
        TSpecialExpenseEndMethod End;
        int Months;
        double Value;
        double COLA;
    };
    static const TDefault defaults[] = {
        {"Nursing Home", resmAge, seemmMonths, 42, 6000, 6},
        {"LTCI", resmRetirement, seemOwnersLife, 60, 250, 2.5},
        {"Nursing Home-90 days", resmAge, seemmMonths, 3, 6000, 6},
    };
    for (const TDefault& d : defaults) {
        TSpecialExpenseItem& item = Add();
        item.Name = QString::fromLatin1(d.Name);
        item.Active = false;
        item.StartMethod = d.Start;
        item.EndMethod = d.End;
        item.EndMonths = d.Months;
        item.Value = Currency(d.Value);
        item.COLA = d.COLA;
    }
}
