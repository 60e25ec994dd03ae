#include "calculators/debt/DebtMinimizer.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "foundation/types/Clock.h"

#include <QDate>
#include <QLocale>
#include <QStringList>
#include <cmath>

namespace {

constexpr double MaxPlanLoan = 50000;
constexpr double MinPlanLoanFloor = 10000;
const QString Indent = QStringLiteral("   ");

QString Money(double aValue)
{
    return Format(QStringLiteral("%m"), {aValue});
}

QString MonthYearText(TDateTime aDate)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(DateTime::ToQDate(aDate), QStringLiteral("MMMM, yyyy"));
}

TDateTime NextScheduleDate(const TDateTimeList& aSchedule, TDateTime aDate)
{
    return AdjustFeb28ForLeapYear(aSchedule.GetNextDate(aDate));
}

} // namespace

TLoanPlan::TLoanPlan(TDebtMinimizer& aOwner, TLoanPlanMethod aMethod) : FOwner(aOwner), FMethod(aMethod) {}

void TLoanPlan::Clear()
{
    FTSALoans.Clear();
    FTSAAccount.Clear();
    FActions.Clear();
}

QString TLoanPlan::WhenText(TDateTime aDate) const
{
    if (aDate == FFirstMonthEnd)
        return QStringLiteral("Immediately");
    if (aDate <= FSecondMonthEnd)
        return QStringLiteral("Next Month");
    return MonthYearText(aDate);
}

void TLoanPlan::Calculate(TLoanTransferMethod aTransferMethod, TDateTime aHardEndDate)
{
    Clear();
    FDebts.Assign(FOwner.Debts());

    TDateTimeList schedule;
    schedule.CreateGenericYearSchedule(FOwner.DepPerYear(), false);
    double balance = FOwner.TSABalance();
    const double tsaFactor = DailyFactor(FOwner.TSARate());
    const double baseFactor = DailyFactor(FOwner.LoanBaseRate());
    double deposit = FOwner.TSAMonthlyDeposit();

    const TDateTime today = Clock::Today();
    TDateTime prev = PrevMonthLastDay(today);
    FTSAAccount.Add(prev, 0, 0, balance);
    TDateTime monthEnd = LastDayOfMonthAfter(1, prev);
    FFirstMonthEnd = monthEnd;
    FSecondMonthEnd = LastDayOfMonthAfter(1, monthEnd);

    TDateTime priorDeposit = schedule.GetPriorDate(today);
    TDateTime nextDeposit = NextScheduleDate(schedule, priorDeposit);
    if (today >= nextDeposit)
        nextDeposit = NextScheduleDate(schedule, nextDeposit);

    // Deposits, growth and the interest the lent-out money earns, up to aUntil.
    auto growTo = [&](TDateTime aUntil) {
        while (aUntil >= nextDeposit) {
            const double days = std::trunc(nextDeposit - priorDeposit);
            const double grown = DebtRound(balance * std::pow(tsaFactor, days));
            const double interest = DebtRound(grown - balance);
            balance = DebtRound(grown + deposit);
            if (baseFactor > 0) {
                const double lent = FTSALoans.BalanceForDate(nextDeposit);
                balance = DebtRound(balance + DebtRound(std::pow(baseFactor, days) * lent - lent));
            }
            FTSAAccount.Add(nextDeposit, deposit, interest, balance);
            priorDeposit = nextDeposit;
            nextDeposit = NextScheduleDate(schedule, nextDeposit);
        }
    };
    // Loans whose last repayment falls in the month just ended free their
    // repayment. Counted in the month of the last repayment, so that a loan
    // ending on a month end is seen before its open-loan month stops the plan.
    auto payOffLoans = [&](TDateTime aPrev, TDateTime aMonthEnd, double& aMonthDeposit) {
        for (int i = 0; i < FTSALoans.Count(); ++i) {
            const TTSALoan& loan = FTSALoans.Items(i);
            if (loan.EndDate() > aPrev && loan.EndDate() <= aMonthEnd) {
                aMonthDeposit += loan.Payment();
                FActions.Add(MonthYearText(loan.EndDate()),
                             QStringLiteral("Your %1 %2 loan will be paid off. Move the loan payment of %3 to your %4 "
                                            "account.")
                                 .arg(TextRoutines::IntToOrdinal(i + 1), FOwner.AccountType(), Money(loan.Payment()),
                                      FOwner.AccountType()));
            }
        }
    };

    const TDateTime limit = aHardEndDate > 0 ? aHardEndDate : FOwner.MaxDate();
    while (limit >= monthEnd && FDebts.ActiveCount() > 0) {
        const TDateTime m = monthEnd;
        FDebts.SortBy([m](const TDebtAccount& aDebt) { return aDebt.Months().BalanceForDate(m); });
        nextDeposit = NextScheduleDate(schedule, priorDeposit);
        growTo(monthEnd);

        const double available = FOwner.AvailableLoan(balance, FTSALoans.AccruedBalance(monthEnd));
        if (FMethod == lpmMoveToTSA) {
            // A debt that pays itself off this month needs no loan.
            for (int i = 0; i < FDebts.Count(); ++i) {
                const TDebtAccount& debt = FDebts.Items(i);
                const double owed = debt.Months().BalanceForDate(monthEnd);
                if (debt.DeactivationMonth != -1 || owed <= 0)
                    continue;
                if (available > owed)
                    TakeLoan(aTransferMethod, available, monthEnd, deposit);
                break;
            }
        }

        double monthDeposit = 0;
        double monthIncome = 0;
        for (int i = 0; i < FDebts.Count(); ++i) {
            TDebtAccount& debt = FDebts.Items(i);
            if (debt.DeactivationMonth != -1 || debt.EndDate() != monthEnd)
                continue;
            debt.DeactivationMonth = monthEnd;
            const TFreedCashSplit split = FOwner.SplitFreedCash(debt.Payment(), 0);
            monthDeposit += split.Deposit;
            monthIncome += split.Income;
            QString sentence;
            if (monthDeposit > 0 && monthIncome > 0)
                sentence = QStringLiteral("Split the after-tax payment of %1 between an increase in income of %2 and "
                                          "a pre-tax %3 deposit of %4.")
                               .arg(Money(debt.Payment()), Money(split.Income), FOwner.AccountType(),
                                    Money(split.Deposit));
            else if (monthDeposit > 0)
                sentence = QStringLiteral("Move the after-tax payment of %1 to a a pre-tax %2 deposit of %3.")
                               .arg(Money(debt.Payment()), FOwner.AccountType(), Money(split.Deposit));
            else if (monthIncome > 0)
                sentence = QStringLiteral("The after-tax payment of %1 effectively becomes an increase to income.")
                               .arg(Money(debt.Payment()));
            else
                sentence = QStringLiteral("The after-tax payment of %1 results in a decrease of incoem of %2.")
                               .arg(Money(debt.Payment()), Money(-split.Income));
            FActions.Add(WhenText(monthEnd),
                         QStringLiteral("Your %1 loan will be paid off. ").arg(debt.ActName()) + sentence);
        }
        payOffLoans(prev, monthEnd, monthDeposit);
        if (monthDeposit > 0)
            deposit = DebtRound(deposit + monthDeposit);
        prev = monthEnd;
        monthEnd = LastDayOfMonthAfter(1, monthEnd);
    }

    while (aHardEndDate >= monthEnd || FTSALoans.OpenLoans(monthEnd)) {
        growTo(monthEnd);
        double freed = 0;
        payOffLoans(prev, monthEnd, freed);
        deposit = DebtRound(deposit + freed);
        prev = monthEnd;
        monthEnd = LastDayOfMonthAfter(1, monthEnd);
    }
    // The last month end the plan ran to, whether or not a loan kept it going.
    EndingCalcDate = prev;
}

void TLoanPlan::TakeLoan(TLoanTransferMethod aTransferMethod, double aAvailable, TDateTime aMonthEnd,
                         double& aDeposit)
{
    double remaining = aAvailable;
    std::vector<TDebtAccount*> chosen;
    auto consider = [&](TDebtAccount& aDebt, bool aMark) {
        if (aDebt.DeactivationMonth != -1)
            return;
        const int index = aDebt.Months().IndexOfDate(aMonthEnd);
        if (index < 0)
            return;
        TDebtActMonth& month = aDebt.Months().Items(index);
        if (month.Balance <= 0 || month.Balance >= remaining)
            return;
        if (aMark)
            month.TransferMonth = true;
        remaining -= month.Balance;
        chosen.push_back(&aDebt);
    };
    if (aTransferMethod == ltmGreedy)
        for (int i = FDebts.Count() - 1; i >= 0; --i)
            consider(FDebts.Items(i), true);
    else
        for (int i = 0; i < FDebts.Count(); ++i)
            consider(FDebts.Items(i), false);
    if (chosen.empty())
        return;

    double amount = 0;
    double payments = 0;
    QStringList names;
    for (TDebtAccount* debt : chosen) {
        debt->DeactivationMonth = aMonthEnd;
        amount += debt->Months().BalanceForDate(aMonthEnd);
        payments += debt->Payment();
        names << debt->ActName();
    }
    amount = DebtRound(amount);
    payments = DebtRound(payments);
    auto loan = std::make_unique<TTSALoan>(aMonthEnd, FOwner.TSALoanYears(), FOwner.DepPerYear(), amount,
                                           FOwner.LoanRate());
    const TFreedCashSplit split = FOwner.SplitFreedCash(payments, loan->Payment());
    aDeposit = DebtRound(aDeposit + split.Deposit);

    QString nameText;
    QString phrase;
    if (names.size() == 1) {
        nameText = names.front() + QStringLiteral(" account");
        phrase = QStringLiteral("this account");
    } else {
        const QString last = names.takeLast();
        nameText = names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last + QStringLiteral(" accounts");
        phrase = QStringLiteral("these accounts");
    }
    QString text = QStringLiteral("Take a loan against your %1 account of %2 and payoff your %3. Take the after-tax "
                                  "payment of %4 to %5 and replace it with")
                       .arg(FOwner.AccountType(), Money(amount), nameText, Money(payments), phrase);
    if (split.Income < 0) {
        text = QStringLiteral("%1 an after-tax loan payment of %2. This will result in a after-tax per-paycheck "
                              "reduction of  income of %3.")
                   .arg(text, Money(loan->Payment()), Money(-split.Income));
    } else {
        text += QStringLiteral(":\r") + Indent + QStringLiteral("1) An after-tax loan payment of ")
                + Money(loan->Payment()) + QStringLiteral(";");
        int item = 2;
        if (split.Deposit > 0) {
            text = QStringLiteral("%1\r%2%3) A %4 account deposit of %5%6")
                       .arg(text, Indent, QString::number(item), FOwner.AccountType(), Money(split.Deposit),
                            split.Income > 0 ? QStringLiteral(";") : QStringLiteral("."));
            item = 3;
        }
        if (split.Income > 0)
            text = QStringLiteral("%1\r%2%3) Take an per-paycheck increase in income of %4")
                       .arg(text, Indent, QString::number(item), Money(split.Income));
    }
    FActions.Add(WhenText(aMonthEnd), text);
    FTSALoans.Add(std::move(loan));
}

TDateTime TLoanPlan::MaxDate() const
{
    TDateTime latest = 0;
    for (int i = 0; i < FDebts.Count(); ++i)
        latest = std::max(latest, FDebts.Items(i).DeactivationMonth);
    for (int i = 0; i < FTSALoans.Count(); ++i)
        latest = std::max(latest, FTSALoans.Items(i).EndDate());
    return latest;
}

TDateTime TLoanPlan::EndDate() const
{
    TDateTime latest = FTSAAccount.EndDate();
    for (int i = 0; i < FTSALoans.Count(); ++i)
        latest = std::max(latest, FTSALoans.Items(i).EndDate());
    return latest;
}

double TLoanPlan::TotalInterest() const
{
    double total = 0;
    for (int i = 0; i < FDebts.Count(); ++i) {
        const TDebtAccount& debt = FDebts.Items(i);
        total += debt.DeactivationMonth > 0 ? debt.GetInterestThroughDate(debt.DeactivationMonth) : debt.InterestPaid();
    }
    for (int i = 0; i < FTSALoans.Count(); ++i)
        total += FTSALoans.Items(i).TotalInterest();
    return DebtRound(total);
}

double TLoanPlan::EndingLoanBalance() const
{
    const TDateTime d = LastDayOfMonth(FOwner.EndDate());
    return DebtRound(FDebts.GetTotalMonthlyDebt(d) + FTSALoans.AccruedBalance(d));
}

double TLoanPlan::EndingTSABalance() const
{
    return FTSAAccount.Count() == 0 ? 0 : FTSAAccount.Items(FTSAAccount.Count() - 1).Balance;
}

TDebtMinimizer::TDebtMinimizer(const QString& aAccountType, int aLoanYears, int aMaxMonths)
    : FAccountType(aAccountType), FTSALoanYears(aLoanYears), FMaxMonths(aMaxMonths)
{
    FProposed = std::make_unique<TLoanPlan>(*this, lpmMoveToTSA);
    FCurrent = std::make_unique<TLoanPlan>(*this, lpmCurrent);
    FMaxDate = DateTime::IncMonth(FirstDayOfNextMonth(Clock::Today()), aMaxMonths + 1) - 1;
}

template <typename T> void TDebtMinimizer::SetMoney(T& aField, T aValue)
{
    if (CurrencyDiffers(Currency(aValue), Currency(aField))) {
        aField = aValue;
        Changed();
    }
}

template <typename T> void TDebtMinimizer::SetFloat(T& aField, T aValue)
{
    if (FloatDiffers(aValue, aField)) {
        aField = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetTSABalance(double aValue) { SetMoney(FTSABalance, aValue); }
void TDebtMinimizer::SetTSAMonthlyDeposit(double aValue) { SetMoney(FTSAMonthlyDeposit, aValue); }
void TDebtMinimizer::SetLoanBalance(double aValue) { SetMoney(FLoanBalance, aValue); }
void TDebtMinimizer::SetLoanPayment(double aValue) { SetMoney(FLoanPayment, aValue); }
void TDebtMinimizer::SetDepGrowth(double aValue) { SetFloat(FDepGrowth, aValue); }
void TDebtMinimizer::SetTSARate(double aValue) { SetFloat(FTSARate, aValue); }
void TDebtMinimizer::SetLoanRate(double aValue) { SetFloat(FLoanRate, aValue); }

void TDebtMinimizer::SetDepPerYear(int aValue)
{
    aValue = EnsureRangeInt(aValue, 1, 99);
    if (aValue != FDepPerYear) {
        FDepPerYear = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetPayPerYear(int aValue)
{
    aValue = EnsureRangeInt(aValue, 1, 99);
    if (aValue != FPayPerYear) {
        FPayPerYear = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetCurrentLoan(bool aValue)
{
    if (aValue != FCurrentLoan) {
        FCurrentLoan = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetLoanBaseRate(double aValue)
{
    if (std::fabs(aValue - FLoanBaseRate) > 0.0001) {
        FLoanBaseRate = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetLoanablePercent(double aValue)
{
    if (std::fabs(aValue - FLoanablePercent) > 0.0001) {
        FLoanablePercent = aValue;
        Changed();
    }
}

void TDebtMinimizer::SetTaxBracket(double aValue)
{
    aValue = EnsureRangeFloat(aValue, 0, 99);
    if (FloatDiffers(aValue, FTaxBracket)) {
        FTaxBracket = aValue;
        FTaxBracketIncrease = 1 / (1 - FTaxBracket / 100);
        FTaxBracketDecrease = 1 - FTaxBracket / 100;
        Changed();
    }
}

void TDebtMinimizer::SetPercentIncreaseToTSA(double aValue)
{
    aValue = EnsureRangeFloat(aValue, 0, 100);
    SetFloat(FPercentIncreaseToTSA, aValue);
}

void TDebtMinimizer::Changed()
{
    FChanged = true;
    if (!Updating())
        Calculate();
}

void TDebtMinimizer::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && FChanged)
        Calculate();
}

void TDebtMinimizer::Calculate()
{
    FProposed->Calculate(ltmGreedy, -1);
    FCurrent->Calculate(ltmGreedy, FProposed->EndingCalcDate);
}

void TDebtMinimizer::Clear()
{
    FDebts.Clear();
    FProposed->Clear();
}

double TDebtMinimizer::AvailableLoan(double aBalance, double aOutstanding) const
{
    const double floor = std::max(std::min(aBalance, MinPlanLoanFloor), DebtRound(aBalance / 2));
    const double share = DebtRound(aBalance * FLoanablePercent / 100);
    return DebtRound(std::min({MaxPlanLoan, floor, share}) - aOutstanding);
}

TFreedCashSplit TDebtMinimizer::SplitFreedCash(double aPayment, double aRepayment) const
{
    const double freed = FDepPerYear == 12 ? aPayment : DebtRound(aPayment * 12 / FDepPerYear);
    const double cash = DebtRound(freed - aRepayment);
    TFreedCashSplit split;
    if (cash < 0) {
        split.Income = cash;
    } else {
        const double toPlan = DebtRound(cash * FPercentIncreaseToTSA / 100);
        split.Deposit = DebtRound(toPlan * FTaxBracketIncrease);
        split.Income = DebtRound(cash - toPlan);
    }
    if (FPayPerYear != FDepPerYear)
        split.Income = DebtRound(FDepPerYear * split.Income / FPayPerYear);
    return split;
}
