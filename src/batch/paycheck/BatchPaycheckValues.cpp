#include "batch/paycheck/BatchPaycheckValues.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchTexts.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

QString AnnualRaisesText(double aRaisePercent, int aRaiseCheckNo)
{
    QString ordinal = OrdinalWord(aRaiseCheckNo);
    if (!ordinal.isEmpty())
        ordinal[0] = ordinal[0].toUpper();
    return Format(QStringLiteral("%s, %s Check of Year"), {TrimmedPercent(aRaisePercent, 2), ordinal});
}

namespace {

// " 1, 3 and 5": the last comma becomes the joining word.
QString CheckList(const std::vector<int>& aNumbers)
{
    QString text;
    for (int number : aNumbers)
        text += Format(QStringLiteral(" %d,"), {number});
    text.chop(1);
    const qsizetype lastComma = text.lastIndexOf(QLatin1Char(','));
    if (lastComma >= 0)
        text.replace(lastComma, 1, QStringLiteral(" and"));
    return text;
}

} // namespace

QString GetAddIncomeFootnote(int aCount, const std::vector<int>& aChecks)
{
    std::vector<bool> carries(static_cast<size_t>(std::max(aCount, 0)) + 1, false);
    for (int check : aChecks)
        if (check >= 1 && check <= aCount)
            carries[static_cast<size_t>(check)] = true;
    const int n = static_cast<int>(std::count(carries.begin() + 1, carries.end(), true));
    const auto every = [&](int aFirst) {
        for (int check = aFirst; check <= aCount; check += 2)
            if (!carries[static_cast<size_t>(check)])
                return false;
        return true;
    };
    if (aCount % 2 == 0 && n == aCount / 2) {
        if (every(2))
            return QStringLiteral("Additional Income is paid only in the even paychecks during a calendar year.");
        if (every(1))
            return QStringLiteral("Additional Income is paid only in the odd paychecks during a calendar year.");
    }
    std::vector<int> with;
    std::vector<int> without;
    for (int check = 1; check <= aCount; ++check)
        (carries[static_cast<size_t>(check)] ? with : without).push_back(check);
    if (n == 1)
        return Format(QStringLiteral("Additional Income is only paid out in the %s paycheck (of %d paychecks) of the "
                                     "calendar year."),
                      {OrdinalWord(with.front()), aCount});
    if (n == aCount - 1 && !without.empty())
        return Format(QStringLiteral("Additional Income is paid out in all paychecks except the %s paycheck (of %d "
                                     "paychecks) of the calendar year."),
                      {OrdinalWord(without.front()), aCount});
    if (n * 2 < aCount)
        return Format(QStringLiteral("Additional Income is paid %d times per year, in paycheck numbers%s in the "
                                     "calendar year."),
                      {n, CheckList(with)});
    return Format(QStringLiteral("Additional Income is paid %d times per year, in all paychecks in the calendar year "
                                 "except paychecks numbered%s."),
                  {n, CheckList(without)});
}

std::optional<double> QuickMaxPercent(Currency aMaxPerCheck, Currency aPayPerCheck)
{
    if (aPayPerCheck <= Currency(0))
        return std::nullopt;
    const double ratio = RoundToDecimals(RoundCurrencyToCents(aMaxPerCheck).ToDouble() / aPayPerCheck.ToDouble(), 4);
    return RoundToDecimals(ratio * 100 - 0.00005, 4);
}

double QuickMaxIncrease(bool aPercentLayout, Currency aMaxPerCheck, Currency aPayPerCheck, Currency aPreTaxDollars,
                        Currency aRothDollars, bool aRothCounts)
{
    if (aPayPerCheck <= Currency(0))
        return 0;
    Currency room = aMaxPerCheck - aPreTaxDollars;
    if (aRothCounts)
        room = room - aRothDollars;
    if (!aPercentLayout)
        return RoundCurrencyToCents(room).ToDouble();
    return RoundToDecimals(room.ToDouble() / aPayPerCheck.ToDouble() * 100 - 0.00005, 4);
}

QString AutoIncreaseText(const TRetireActAutoInc& aInc, bool aPercentLayout)
{
    if (!aPercentLayout || aInc.Method() != sadimIncContribValue)
        return QStringLiteral(": Description Unavailable.");
    QString text = Format(QStringLiteral("increase by %s with each raise"), {TrimmedPercent(aInc.IncPercent1, 2)});
    if (aInc.LimitMethod() == saditMaxIncrease)
        text = Format(QStringLiteral("%s, with a maximum increase of %s."), {text, TrimmedPercent(aInc.MaxIncPercent, 4)});
    else
        text = Format(QStringLiteral("%s for %s years."), {text, QString::number(aInc.IncYears)});
    if (aInc.HasMaxContrib)
        text = Format(QStringLiteral("%s The maximum contribution is %s."),
                      {text, TrimmedPercent(aInc.MaxContribPercent, 4)});
    return text;
}

std::vector<double> ProjectionYears(std::vector<double> aYears, double aYearsUntilRetire)
{
    std::stable_sort(aYears.begin(), aYears.end());
    while (!aYears.empty() && aYears.back() > aYearsUntilRetire)
        aYears.pop_back();
    return aYears;
}

QString YearsToWaitTitle(double aYears)
{
    const double whole = std::floor(aYears + 1e-9);
    const double fraction = aYears - whole;
    QString text;
    if (whole > 0)
        text = QString::number(static_cast<long long>(whole));
    if (std::abs(fraction - 0.5) <= 0.01)
        text += QChar(0x00BD);
    else if (fraction > 1e-6) {
        const int digit = std::clamp(static_cast<int>(std::floor(fraction * 10 + 1e-6)), 0, 9);
        text += QLatin1Char('.') + QString::number(digit);
    }
    text += QStringLiteral(" Years");
    if (whole <= 1)
        text.chop(1);
    return text;
}

double CostToWait(bool aPercent, double aTotal, double aDelayed)
{
    if (!aPercent)
        return aTotal - aDelayed;
    return aTotal > 0 ? (1 - aDelayed / aTotal) * 100 : 0;
}

// --- TBPAccumTables

TBPAccumTables::TBPAccumTables(TBPAccumGroups& aGroups, const TPaycheckContribColumns& aColumns,
                               const TBPAccumTableSettings& aSettings)
    : FGroups(aGroups), FColumns(aColumns), FSettings(aSettings)
{
}

TBPAccumGroup* TBPAccumTables::FindAccumGroup(bool aRetirement, double aGroupKey, bool* aCreated)
{
    if (aCreated)
        *aCreated = false;
    if (FSettings.Abridged)
        aRetirement = true;
    if (TBPAccumGroup* found = FGroups.FindGroup(aRetirement, aGroupKey))
        return found;
    TBPAccumGroup* group = FGroups.Add(aRetirement, aGroupKey);
    if (aCreated)
        *aCreated = true;
    if (FSettings.Expanded) {
        QString when;
        if (aRetirement)
            when = QStringLiteral("at retirement");
        else if (std::abs(aGroupKey - 1) < 1e-9)
            when = QStringLiteral("in one year");
        else
            when = Format(QStringLiteral("in %s years"), {TrimmedValue(aGroupKey, 2)});
        group->SubTitle = QStringLiteral("Projected account balances at various rates of return ") + when;
    }
    TBPAccumRecord* title = group->Records.Add();
    title->SetValues(FSettings.YearsLayout ? QStringLiteral("# of Years") : QStringLiteral("Rates of Return"), true, -1);
    for (int i = 0; i < FColumns.Count(); ++i) {
        const TPaycheckContribColumn& column = FColumns.Item(i);
        title->Values.Add(column.DisplayText, column.Value)->FootNote = column.Footnote;
    }
    const bool pairs = FSettings.RothIncluded && FSettings.RothBelowPreTax;
    for (double key : FSettings.LeftColumn) {
        const QString text = FSettings.YearsLayout ? TrimmedValue(key, 2) : TrimmedPercent(key, 2);
        TBPAccumRecord* row = group->Records.Add();
        row->SetValues(text, false, key);
        row->ActType = pairs ? bpatPreTax : bpatNA;
        if (pairs) {
            TBPAccumRecord* roth = group->Records.Add();
            roth->SetValues(text, false, key);
            roth->ActType = bpatRoth;
            roth->ShowTitle = false;
        }
    }
    return group;
}

void TBPAccumTables::AddAccumValue(bool aRetirement, double aValue, double aRowKey, double aGroupKey,
                                   TBPActType aActType)
{
    bool created = false;
    TBPAccumGroup* group = FindAccumGroup(aRetirement, aGroupKey, &created);
    if (created) {
        if (FSettings.YearsLayout)
            group->Title = QStringLiteral("Projected accumulation at different time periods of time until retirement.");
        else if (group->IsRetireYear())
            group->Title = QStringLiteral("Retirement");
        else
            group->Title = TrimmedValue(aGroupKey, 4)
                           + (std::abs(aGroupKey - 1) < 1e-9 ? QStringLiteral(" year") : QStringLiteral(" Years"));
    }
    TBPAccumRecord* row = group->Records.Find(aActType, aRowKey);
    if (!row) {
        row = group->Records.Add();
        row->SetValues(QString(), false, aRowKey);
        row->ActType = aActType;
    }
    const bool firstRow = group->Records.Count() > 1 && &group->Records.Item(1) == row;
    const double value = MoneyRound(aValue);
    row->Values.Add(Format(firstRow ? QStringLiteral("%.0m") : QStringLiteral("%.0n"), {value}), value);
    if (FSettings.YearsLayout && aRetirement
        && (aActType != bpatRoth || !FSettings.RothBelowPreTax))
        row->Title = QStringLiteral("Retirement");
}

void TBPAccumTables::AddCostToWaitValue(double aValue, double aYears, double aRate)
{
    TBPRetireAccumGroup* retirement = FGroups.Retirement();
    if (!retirement)
        return;
    TBPAccumGroup* table = retirement->CostToWait.FindGroup(aRate);
    if (!table) {
        table = retirement->CostToWait.Add(aRate);
        table->Title = Format(QStringLiteral("The hypothetical cost in the retirement-account-value for deposits that "
                                             "earned %s%% prior to retirement."),
                              {TrimTrailingZeros(Format(QStringLiteral("%.2f"), {aRate}))});
        table->Description = Format(
            QStringLiteral("The account balances at retirement shown above assume the contributions to the retirement "
                           "plan start today. If the decision to increase the contribution is delayed, the value at "
                           "retirement may decrease substantially. The grid below illustrates the hypothetical loss in "
                           "the account value if the decision to start investing is delayed. The illustration assumes "
                           "the account has a %s pre-retirement rate of return."),
            {TrimmedPercent(aRate, 4)});
        TBPAccumRecord* title = table->Records.Add();
        title->SetValues(QStringLiteral("Years to Wait"), true, -1);
        for (int i = 0; i < FColumns.Count(); ++i) {
            const TPaycheckContribColumn& column = FColumns.Item(i);
            title->Values.Add(column.DisplayText, -1)->FootNote = column.Footnote;
        }
    }
    TBPAccumRecord* row = table->Records.Find(bpatNA, aYears);
    if (!row) {
        row = table->Records.Add();
        row->SetValues(YearsToWaitTitle(aYears), false, aYears);
    }
    QString text;
    if (aValue < 0)
        text = QStringLiteral("N/A");
    else if (FSettings.CostToWaitPercent)
        text = Format(QStringLiteral("%.2n%%"), {aValue});
    else {
        const bool firstRow = &table->Records.Item(1) == row;
        text = Format(firstRow ? QStringLiteral("%.0m") : QStringLiteral("%.0n"), {aValue});
    }
    row->Values.Add(text, aValue);
}
