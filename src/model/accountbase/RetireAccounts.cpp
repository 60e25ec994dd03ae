#include "model/accountbase/RetireAccounts.h"

#include "foundation/types/DateTime.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/TraceRoutines.h"

#include <cmath>

bool RetireAccountLists::MonthsOutOfStep(const TRetireActMgr* aMgr, const std::vector<TRetireAccount*>& aAccounts)
{
    // Asked of every list at every recalculation, most of them empty: the
    // expected counts are worked out only once an account is to be measured.
    if (aAccounts.empty() || !aMgr || !aMgr->Client())
        return false;
    const auto outOfStep = [](TRetireAccount* aAct, int aExpected) {
        return std::abs(aAct->MonthlyValues().Count() - aExpected) > 1;
    };
    if (aMgr->HasSpouse() && aMgr->Spouse()) {
        int expected[2] = {};
        bool worked = false;
        for (TRetireAccount* act : aAccounts) {
            if (!act->Active() || !act->HasPerson() || !act->Person())
                continue;
            if (!worked) {
                const TDateTime end = aMgr->RetireEndDate();
                expected[0] = static_cast<int>(std::ceil(12.0 * CalculateAge(end, aMgr->Client()->RetireDate())));
                expected[1] = static_cast<int>(std::ceil(12.0 * CalculateAge(end, aMgr->Spouse()->RetireDate())));
                worked = true;
            }
            if (outOfStep(act, expected[act->Person()->ClientSpouse() == csSpouse ? 1 : 0]))
                return true;
        }
        return false;
    }
    const int expected = aMgr->Client()->RetireMonths();
    for (TRetireAccount* act : aAccounts)
        if (act->Active() && outOfStep(act, expected))
            return true;
    return false;
}

void RetireAccountLists::TraceListDestroyed(const QString& aClassName, int aCount)
{
    if (Trace::TraceLoggingOn())
        Trace::TraceValue(QStringLiteral("Destroying Other Accounts List"),
                          QStringLiteral("%1 [%2]").arg(aClassName).arg(aCount));
}

void TRetireAccounts::SortByChartKeys(const std::function<TChartKey(TActRetireMonths&)>& aKey)
{
    std::vector<std::pair<TChartKey, TRetireAccount*>> keyed;
    keyed.reserve(FItems.size());
    for (TRetireAccount* act : FItems) {
        TActRetireMonths& months = act->MonthlyValues();
        months.UpdateTotals();
        keyed.emplace_back(aKey(months), act);
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& l, const auto& r) {
        if (l.first.First != r.first.First)
            return l.first.First < r.first.First;
        if (l.first.Last != r.first.Last)
            return l.first.Last > r.first.Last;
        return l.first.Dollars < r.first.Dollars;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        FItems[i] = keyed[i].second;
}

void TRetireAccounts::SortForRetireYearsBalanceChart()
{
    SortByChartKeys([](TActRetireMonths& m) {
        return TChartKey{DateTime::FloorDays(m.BalanceStartDate()), DateTime::FloorDays(m.BalanceEndDate()), m.InitialBalance().Trunc()};
    });
}

void TRetireAccounts::SortForRetireYearsIncomeChart()
{
    SortByChartKeys([](TActRetireMonths& m) {
        return TChartKey{DateTime::FloorDays(m.FirstDistDate()), DateTime::FloorDays(m.DistEndDate()), m.TotalDist().Trunc()};
    });
}

TRetireAccount* TRetireAccounts::FindByName(const QString& aText) const
{
    for (TRetireAccount* act : FItems)
        if (QString::compare(act->UniqueName(), aText, Qt::CaseInsensitive) == 0)
            return act;
    return nullptr;
}

QString TActsPopupMenuItem::ToString() const
{
    return QStringLiteral("%1,%2,%3%4")
        .arg(ID)
        .arg(Kind)
        .arg(Caption, Kind == 3 ? QStringLiteral(",%1").arg(GroupIndex) : QString());
}

TActsPopupMenuItem& TActsPopupMenuItems::Add(int aID, quint8 aKind, bool aChecked, int aGroupIndex,
                                             const QString& aCaption)
{
    FItems.push_back(std::make_unique<TActsPopupMenuItem>(aID, aKind, aChecked, aGroupIndex, aCaption));
    return *FItems.back();
}

QString TActsPopupMenuItems::ToString() const
{
    QStringList lines;
    for (const auto& item : FItems)
        lines << item->ToString();
    return lines.join(QStringLiteral("\r\n"));
}
