#include "model/needs/RetireIncomeBudgetModel.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/types/Clock.h"
#include "model/needs/NeedsHost.h"
#include "model/needs/RetireIncomeNeeds.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::array<const char*, 3> BudgetOwnerCaption{"", "Client", "Spouse"};
constexpr std::array<const char*, 2> BudgetOccursCaption{"", "retirement"};

Currency BudgetGrown(Currency aValue, long double aFactor) { return RoundToCents(aValue.ToExtended() * aFactor); }

QString BudgetJoinMonths(const QStringList& aMonths)
{
    if (aMonths.size() == 1)
        return aMonths.front();
    return aMonths.mid(0, aMonths.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + aMonths.back();
}

} // namespace

void TRetireBudgetCOLA::AssignTo(TRetireBudgetCOLA& aDest) const
{
    aDest.Custom = Custom;
    aDest.SetPreRetire(FPreRetire);
    aDest.SetRetire(FRetire);
}

void TRetireBudgetCOLA::SetPreRetire(double aValue)
{
    FPreRetire = aValue;
    FEffectivePreRetire = 1 + aValue / 100;
}

void TRetireBudgetCOLA::SetRetire(double aValue)
{
    FRetire = aValue;
    FEffectiveRetire = 1 + aValue / 100;
}

int TRetireBudgetFrequency::CustomMonthCount() const
{
    return static_cast<int>(std::count(FCustomSched.begin(), FCustomSched.end(), true));
}

int TRetireBudgetFrequency::PayPerYear() const
{
    switch (Freq) {
    case rbifMonthly: return 12;
    case rbifBiMonthly: return 6;
    case rbifQuarterly: return 4;
    case rbifSemiAnnually: return 2;
    case rbifAnnually: return 1;
    case rbifCustomized: return CustomMonthCount();
    case rbifOneTime: return 0;
    }
    throw EArgumentError(QStringLiteral("Value for budget item frequency not handled: %1").arg(static_cast<int>(Freq)));
}

TRetireBudgetItem::TRetireBudgetItem(TRetireBudgetPriority aPriority, TRetireBudgetDescrip aDescrip,
                                     TRetireBudgetCategory aCategory)
    : Priority(aPriority), Category(aCategory), Descrip(aDescrip)
{
}

void TRetireBudgetItem::UpdateID() { FId = TRetireBudgetItemID::GetBugetItemID(Category, Descrip); }

void TRetireBudgetItem::AssignTo(TRetireBudgetItem& aDest) const
{
    if (&aDest == this)
        return;
    aDest.FId = FId;
    aDest.Priority = Priority;
    aDest.Category = Category;
    aDest.Descrip = Descrip;
    aDest.Description = Description;
    aDest.FValue = FValue;
    aDest.Owner = Owner;
    COLA.AssignTo(aDest.COLA);
    Freq.AssignTo(aDest.Freq);
    Duration.AssignTo(aDest.Duration);
    aDest.Occurs = Occurs;
    aDest.ReductionOnFirstDeath = ReductionOnFirstDeath;
}

Currency TRetireBudgetItem::Value() const
{
    if (Freq.Freq == rbifCustomized && Freq.CustomMonthCount() == 0)
        return Currency();
    return FValue;
}

bool TRetireBudgetItem::GetCustomConfiged(bool aHasSpouse, double aPreRetireCOLA, double aRetireCOLA,
                                          TDateTime aRetireStart, TDateTime aRetireEnd) const
{
    if (aHasSpouse && Owner != rboBoth)
        return true;
    if (COLA.Custom && (FloatDiffers(COLA.PreRetire(), aPreRetireCOLA) || FloatDiffers(COLA.Retire(), aRetireCOLA)))
        return true;
    if (Freq.Freq != rbifMonthly)
        return true;
    return Duration.GetHasCustomStart(aRetireStart) || Duration.GetHasCustomEnd(aRetireEnd);
}

QString TRetireBudgetItem::GetCustomDetails(bool aHasSpouse, double aPreRetireCOLA, double aRetireCOLA,
                                            TDateTime aRetireStart, TDateTime aRetireEnd) const
{
    QString t;
    if (aHasSpouse && Owner != rboBoth)
        t = (QString::fromLatin1(BudgetOwnerCaption[Owner]) + QLatin1Char(' ')
             + QString::fromLatin1(BudgetOccursCaption[Occurs])).trimmed() + QLatin1Char(' ');
    if (Duration.GetHasCustomDuration(aRetireStart, aRetireEnd)) {
        const QString word = t.isEmpty() ? QStringLiteral("Expense") : QStringLiteral("expense");
        const bool start = Duration.GetHasCustomStart(aRetireStart);
        const bool end = Duration.GetHasCustomEnd(aRetireEnd);
        if (start && end)
            t += QStringLiteral("%1 between %2 and %3")
                     .arg(word, NeedsLongMonthYearText(Duration.StartDate), NeedsLongMonthYearText(Duration.EndDate));
        else if (start)
            t += QStringLiteral("%1 %2 on %3")
                     .arg(word, t.isEmpty() ? QStringLiteral("starting") : QStringLiteral("starts"),
                          NeedsLongMonthYearText(Duration.StartDate));
        else
            t += QStringLiteral("%1 %2 on %3")
                     .arg(word, t.isEmpty() ? QStringLiteral("ending") : QStringLiteral("ends"),
                          NeedsLongMonthYearText(Duration.EndDate));
    }
    if (ReductionOnFirstDeath != 0) {
        if (!t.isEmpty())
            t += QStringLiteral("; ");
        t += QStringLiteral("Reduces at first death by %1").arg(TrimmedPercent(ReductionOnFirstDeath, 2));
    }
    if (COLA.Custom && (FloatDiffers(COLA.PreRetire(), aPreRetireCOLA) || FloatDiffers(COLA.Retire(), aRetireCOLA))) {
        if (!t.isEmpty())
            t += QStringLiteral("; ");
        if (FloatDiffers(COLA.PreRetire(), COLA.Retire()))
            t = QStringLiteral("%1COLA: Pre-Retirement: %2; Retirement: %3")
                    .arg(t, TrimmedPercent(COLA.PreRetire(), 4), TrimmedPercent(COLA.Retire(), 4));
        else
            t += QStringLiteral("COLA rate for all years: ") + TrimmedPercent(COLA.PreRetire(), 4);
    }
    if (Freq.Freq != rbifMonthly) {
        if (!t.isEmpty())
            t += QStringLiteral("; ");
        // The month after the retirement start month: the payout starts there.
        const int n = DateTime::MonthOf(aRetireStart) % 12 + 1;
        switch (Freq.Freq) {
        case rbifBiMonthly:
            t += QStringLiteral("Expense occurs ")
                 + RetireBudgetBiMonthlyScheduleText[Freq.BiMonthSched == rbbmsRetirement
                                                         ? (n % 2 == 1 ? rbbmsJMMJSN : rbbmsFAJAOD)
                                                         : Freq.BiMonthSched];
            break;
        case rbifQuarterly:
            t += QStringLiteral("Expense occurs ")
                 + RetireBudgetQrtrlyScheduleText[Freq.QrtrlySched == rbqsAtRetirement
                                                      ? static_cast<TRetireBudgetQrtrlySchedule>((n - 1) % 3 + 1)
                                                      : Freq.QrtrlySched];
            break;
        case rbifSemiAnnually:
            t += QStringLiteral("Expense occurs ")
                 + RetireBudgetSemiAnnuallyScheduleText[Freq.SemiAnnualSched == rbsasAtRetirement
                                                            ? static_cast<TRetireBudgetSemiAnnuallySchedule>((n - 1) % 6 + 1)
                                                            : Freq.SemiAnnualSched];
            break;
        case rbifAnnually:
            t += QStringLiteral("Expense occurs ")
                 + RetireBudgetAnnualScheduleText[Freq.AnnualSched == rbasAtRetirement
                                                      ? static_cast<TRetireBudgetAnnualSchedule>(n)
                                                      : Freq.AnnualSched];
            break;
        case rbifCustomized: {
            QStringList months;
            for (int m = 0; m < 12; ++m)
                if (Freq.GetCustomSched(static_cast<TMonth>(m)))
                    months << QString::fromLatin1(ShortMonthNames[static_cast<std::size_t>(m)]);
            t += months.isEmpty() ? QStringLiteral("No Expense Schedule")
                                  : QStringLiteral("Expense occurs ") + BudgetJoinMonths(months);
            break;
        }
        case rbifOneTime:
            t += QStringLiteral("One time Expense on ") + NeedsShortDateText(Freq.OneTimeDate);
            break;
        default:
            throw EArgumentError(QStringLiteral("Unhanded method for budget item frequency."));
        }
    }
    if (!t.isEmpty())
        t += QLatin1Char('.');
    return t;
}

TRetireBudgetItem& TRetireBudgetItems::Add(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                           Currency aValue, const QString& aDescription, TRetireBudgetDescrip aDescrip)
{
    auto item = std::make_unique<TRetireBudgetItem>(aPriority, aDescrip, aCategory);
    item->UpdateID();
    item->SetValue(aValue);
    item->Description = aDescription;
    return Add(std::move(item));
}

TRetireBudgetItem& TRetireBudgetItems::Add(std::unique_ptr<TRetireBudgetItem> aItem)
{
    aItem->FItems = this;
    FItems.push_back(std::move(aItem));
    return *FItems.back();
}

bool TRetireBudgetItems::FindItems(TRetireBudgetCategory aCategory, TRetireBudgetDescrip aDescrip,
                                   std::vector<TRetireBudgetItem*>& aResult) const
{
    const std::size_t before = aResult.size();
    for (const auto& i : FItems)
        if (i->Category == aCategory && i->Descrip == aDescrip)
            aResult.push_back(i.get());
    if (aResult.size() == before)
        return false;
    std::stable_sort(aResult.begin(), aResult.end(),
                     [](const TRetireBudgetItem* a, const TRetireBudgetItem* b) { return a->Priority < b->Priority; });
    return true;
}

void TRetireBudgetItems::SortByPriority()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Priority < b->Priority; });
}

void TRetireBudgetItems::SortDescending()
{
    std::stable_sort(FItems.begin(), FItems.end(), [](const auto& a, const auto& b) { return a->Value() > b->Value(); });
}

TRetireExpenseItem::TRetireExpenseItem(TRetireBudgetPriority aPriority, TRetireBudgetCategory aCategory,
                                       const QString& aDescription, TRetireBudgetDescrip aDescrip)
    : FId(TRetireBudgetItemID::GetBugetItemID(aCategory, aDescrip)), FPriority(aPriority), FCategory(aCategory),
      FDescrip(aDescrip), FDescription(aDescription)
{
}

void TRetireExpenseItem::PrepareValues(const IRetireNeedsPerson* aClient, const IRetireNeedsPerson* aSpouse,
                                       TDateTime aPayoutStart, int aYearsToRetire, double aPreRetireFactor,
                                       double aRetireFactor, const TRetireBudgetItem& aItem)
{
    const TRetireBudgetFrequency& freq = aItem.Freq;
    if (freq.Freq == rbifOneTime) {
        FStartDate = FEndDate = LastDayOfMonth(freq.OneTimeDate);
    } else {
        FStartDate = aItem.Duration.CustomStart ? LastDayOfMonth(aItem.Duration.StartDate) : aPayoutStart;
        if (aItem.Duration.CustomEnd)
            FEndDate = IsLastDayOfMonth(aItem.Duration.EndDate) ? aItem.Duration.EndDate
                                                               : PrevMonthLastDay(aItem.Duration.EndDate);
        else
            FEndDate = DateTime::EncodeDate(2299, 12, 31);
    }
    FReductionDate = FEndDate + 1;
    FReductionOnDeath = 1.0;
    if (aSpouse && aClient) {
        if (aItem.Owner == rboBoth) {
            if (aItem.ReductionOnFirstDeath != 0) {
                FReductionDate = std::min(aClient->RetireLifeExpectDate(), aSpouse->RetireLifeExpectDate());
                FReductionOnDeath = 1 - 0.01 * aItem.ReductionOnFirstDeath;
            }
        } else {
            const IRetireNeedsPerson* owner = aItem.Owner == rboClient ? aClient : aSpouse;
            FEndDate = std::min(FEndDate, owner->RetireLifeExpectDate());
            if (aItem.Occurs == rboRetired)
                FStartDate = std::max(FStartDate, LastDayOfMonthAfter(1, owner->RetireDate()));
        }
    }

    const int payoutMonth = DateTime::MonthOf(aPayoutStart); // 1..12
    FPayoutMonths = {};
    for (int m = 0; m < 12; ++m) {
        bool pays = false;
        switch (freq.Freq) {
        case rbifMonthly:
        case rbifOneTime:
            pays = true;
            break;
        case rbifBiMonthly: {
            int r = 0;
            if (freq.BiMonthSched == rbbmsRetirement)
                r = payoutMonth % 2 == 1 ? 0 : 1;
            else
                r = freq.BiMonthSched == rbbmsJMMJSN ? 0 : 1;
            pays = m % 2 == r;
            break;
        }
        case rbifQuarterly: {
            const int r = freq.QrtrlySched == rbqsAtRetirement ? (payoutMonth - 1) % 3 : freq.QrtrlySched - 1;
            pays = m % 3 == r;
            break;
        }
        case rbifSemiAnnually: {
            const int r = freq.SemiAnnualSched == rbsasAtRetirement ? (payoutMonth - 1) % 6 : freq.SemiAnnualSched - 1;
            pays = m % 6 == r;
            break;
        }
        case rbifAnnually: {
            const int r = freq.AnnualSched == rbasAtRetirement ? payoutMonth - 1 : freq.AnnualSched - 1;
            pays = m == r;
            break;
        }
        case rbifCustomized:
            pays = freq.GetCustomSched(static_cast<TMonth>(m));
            break;
        }
        FPayoutMonths[static_cast<std::size_t>(m)] = pays;
    }

    const double preFactor = aItem.COLA.Custom && aYearsToRetire >= 1 ? aItem.COLA.EffectivePreRetire() : aPreRetireFactor;
    const double retireFactor = aItem.COLA.Custom ? aItem.COLA.EffectiveRetire() : aRetireFactor;
    FEffectiveRetireCOLA = retireFactor;
    FHasRetireCOLA = retireFactor != 1.0;

    FPayoutValue = aItem.Value();
    const int n = DateTime::YearOf(FStartDate) - DateTime::YearOf(aPayoutStart);
    if (aPayoutStart < FStartDate && n > 0)
        FPayoutValue = BudgetGrown(FPayoutValue, std::pow(static_cast<long double>(retireFactor), n));
    FPayoutValue = BudgetGrown(FPayoutValue, std::pow(static_cast<long double>(preFactor), aYearsToRetire));
    FPrevYear = DateTime::YearOf(FStartDate);
}

Currency TRetireExpenseItem::GetValue(TDateTime aDate, int aYear, TMonth aMonth)
{
    const bool inWindow = FStartDate <= aDate && aDate <= FEndDate;
    if (inWindow && aYear != FPrevYear && FHasRetireCOLA) {
        FPrevYear = aYear;
        FPayoutValue = BudgetGrown(FPayoutValue, FEffectiveRetireCOLA);
    }
    if (!inWindow || !FPayoutMonths[aMonth])
        return Currency();
    if (aDate >= FReductionDate)
        return BudgetGrown(FPayoutValue, FReductionOnDeath);
    return FPayoutValue;
}

TRetireIncomeBudgetModel::TRetireIncomeBudgetModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged)
    : TRetireNeedBase(aActMgr, std::move(aOnChanged)), FItems(this)
{
}

TRetireNeedsModelClass TRetireIncomeBudgetModel::Class()
{
    static const TRetireNeedsModelClassInfo info{
        QStringLiteral("TRetireIncomeBudgetModel"), false, &TRetireIncomeBudgetModel::UseIncomeNeedMethod,
        [](IRetireNeedsActMgr* aMgr, TNeedsNotifyEvent aOnChanged) -> std::unique_ptr<TRetireNeedBase> {
            return std::make_unique<TRetireIncomeBudgetModel>(aMgr, std::move(aOnChanged));
        }};
    return &info;
}

bool TRetireIncomeBudgetModel::UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod)
{
    return aTaxMethod != rtmTaxWise && aMethod == ritnmBudget;
}

void TRetireIncomeBudgetModel::AssignTo(TRetireNeedBase& aDest) const
{
    TRetireNeedBase::AssignTo(aDest);
    auto* dest = dynamic_cast<TRetireIncomeBudgetModel*>(&aDest);
    if (!dest || dest == this)
        return;
    dest->FItems.Clear();
    for (int i = 0; i < FItems.Count(); ++i) {
        const TRetireBudgetItem& item = FItems[i];
        item.AssignTo(dest->FItems.Add(item.Priority, item.Category, item.Value(), item.Description, item.Descrip));
    }
}

void TRetireIncomeBudgetModel::UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceMethod(QStringLiteral("UpdateDateAndIncomes"));
    const int before = aNeeds.Count();
    TRetireNeedBase::UpdateDataAndIncomes(aNeeds);
    if (aNeeds.Count() - before < 2)
        return;
    const TDateTime payoutStart = aNeeds.Items(before + 1).Date();
    const int years = DateTime::YearOf(payoutStart) - Clock::CurrentYear();
    IRetireNeedsPerson* client = Person(0);
    IRetireNeedsPerson* spouse = FActMgr && FActMgr->HasSpouse() ? Person(1) : nullptr;

    std::vector<TRetireExpenseItem> expenses;
    expenses.reserve(static_cast<std::size_t>(FItems.Count()));
    for (int i = 0; i < FItems.Count(); ++i) {
        const TRetireBudgetItem& item = FItems[i];
        expenses.emplace_back(item.Priority, item.Category, item.Description, item.Descrip);
        expenses.back().PrepareValues(client, spouse, payoutStart, years, FEffectivePreRetireCOLA,
                                      FEffectiveRetireCOLA, item);
    }
    for (int i = before; i < aNeeds.Count(); ++i) {
        TRetireIncomeNeed& period = aNeeds.Items(i);
        for (TRetireExpenseItem& e : expenses) {
            Currency a = e.GetValue(period.Date(), period.Year(), period.CalendarMonth());
            if (a <= Currency())
                continue;
            if (EffectivePercentOffset() > 0)
                a = BudgetGrown(a, EffectivePercentOffset());
            period.BudgetItems().Add(e.Priority(), e.Category(), a, e.Description(), e.Descrip());
        }
    }
}

TBudgetMappingChange& TBudgetMappingChanges::Add(int aOldID, int aNewID, const QString& aNewDescrip)
{
    QString text = QStringLiteral("Item not founds");
    if (const TRetireBudgetExpense* e = FindRetireBudgetExpense(aNewID))
        text = QStringLiteral("%1: %2").arg(RetireBudgetCategoryText[e->Category],
                                            aNewDescrip.isEmpty() ? RetireBudgetDescripText[e->Descrip] : aNewDescrip);
    FItems.push_back({aOldID, aNewID, text});
    return FItems.back();
}
