#include "calculators/debt/DebtAccounts.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/timevalue/TimeValue.h"

#include <QDate>
#include <cmath>

namespace {

QString DateText(TDateTime aDate)
{
    return DateTime::ToQDate(aDate).toString(Qt::ISODate);
}

// One record of a tracing dump.
QString RecordLine(TDateTime aDate, double aPayment, double aInterest, double aBalance)
{
    return QStringLiteral("%1,%2,%3,%4\r\n")
        .arg(DateText(aDate))
        .arg(aPayment, 0, 'f', 2)
        .arg(aInterest, 0, 'f', 2)
        .arg(aBalance, 0, 'f', 2);
}

} // namespace

QString DebtAccountTypeName(TDebtAccountType aType)
{
    // The four card kinds get generic captions; their ordinals stay as stored.
    switch (aType) {
    case datCreditUnion: return QStringLiteral("Credit Union");
    case datAutomobiel: return QStringLiteral("Automotive");
    case datDeptStore: return QStringLiteral("Department Store");
    case datDiscover: return QStringLiteral("Cash-Back Card");
    case datFinanceCompany: return QStringLiteral("Financial Company");
    case datMasterCard: return QStringLiteral("Bank Credit Card");
    case datVisa: return QStringLiteral("Credit Card");
    case datAmEx: return QStringLiteral("Charge Card");
    case datOther: return QStringLiteral("Other");
    case datStudentLoan: return QStringLiteral("Student Loan");
    }
    return QStringLiteral("Other");
}

double DebtRound(double aValue)
{
    return CentsHalfEven(aValue).ToDouble();
}

double DailyFactor(double aAnnualRate)
{
    return 1.0 + DeAnnualizeRateExp(aAnnualRate, 365);
}

double MonthlyLoanRate(double aAnnualRate) { return aAnnualRate / 100.0 / 12.0; }

double GrowOverDays(double aBalance, double aDailyFactor, TDateTime aFrom, TDateTime aTo)
{
    const double days = std::trunc(aTo - aFrom);
    if (days < 1 || aDailyFactor == 1.0)
        return DebtRound(aBalance);
    return DebtRound(aBalance * std::pow(aDailyFactor, days));
}

void TDebtActMonths::Add(TDateTime aDate, double aPayment, double aBalance, double aInterest)
{
    TDebtActMonth month;
    month.Date = aDate;
    month.Payment = aPayment;
    month.Balance = aBalance;
    month.InterestPaid = aInterest;
    FItems.push_back(month);
}

int TDebtActMonths::IndexOfDate(TDateTime aDate) const
{
    if (FItems.empty() || aDate < FItems.front().Date || aDate > FItems.back().Date)
        return -1;
    for (int i = 0; i < Count(); ++i)
        if (FItems[static_cast<std::size_t>(i)].Date == aDate)
            return i;
    throw EDebtScheduleError(QStringLiteral("Date not found--strange: %1 [%2--%3]")
                                 .arg(DateText(aDate), DateText(FItems.front().Date), DateText(FItems.back().Date)));
}

double TDebtActMonths::BalanceForDate(TDateTime aDate) const
{
    const int index = IndexOfDate(aDate);
    return index < 0 ? 0 : Items(index).Balance;
}

TDebtAccount::TDebtAccount(bool aTrackPayments, TDebtAccountType aType, double aBalance, double aRate,
                           double aPayment)
    : FTrackPayments(aTrackPayments)
{
    AssignValues(aType, aBalance, aRate, aPayment);
}

void TDebtAccount::AssignValues(TDebtAccountType aType, double aBalance, double aRate, double aPayment)
{
    FActType = aType;
    FBalance = aBalance;
    FLoanRate = aRate;
    FPayment = aPayment;
    CalcSchedule();
}

void TDebtAccount::CalcSchedule()
{
    if (FTrackPayments)
        FMonths.Clear();
    if (FPayment == 0 || FBalance == 0) {
        FInterestPaid = 0;
        FNumPayments = -1;
        return;
    }
    FStartDate = PrevMonthLastDay(Clock::Today());
    if (FTrackPayments)
        FMonths.Add(FStartDate, 0, FBalance, 0);

    // A debt's rate is an annual percentage rate: a month's interest is the
    // balance times the rate / 12 (Regulation Z, 12 CFR 1026.22).
    const double monthly = MonthlyLoanRate(FLoanRate);
    double b = FBalance;
    TDateTime previous = FStartDate;
    TDateTime current = LastDayOfMonthAfter(1, previous);
    int i = 0;
    FInterestPaid = 0;
    bool last = false;
    do {
        const double grown = DebtRound(b * (1.0 + monthly));
        const double interest = DebtRound(grown - b);
        if (interest > FPayment) {
            FInterestPaid = 0;
            FNumPayments = -1;
            return;
        }
        FInterestPaid = DebtRound(FInterestPaid + interest);
        double payment = FPayment;
        if (grown <= FPayment) {
            last = true;
            payment = grown;
            FNumPayments = i + b / FPayment;
            FEndDate = current;
        }
        b = DebtRound(grown - payment);
        ++i;
        if (FTrackPayments)
            FMonths.Add(current, payment, b, interest);
        previous = current;
        current = LastDayOfMonthAfter(1, previous);
    } while (!last && i <= MaxPayments);
    if (i > MaxPayments) {
        FInterestPaid = 0;
        FNumPayments = -1;
        FEndDate = 0;
    }
}

double TDebtAccount::BalanceByDate(TDateTime aDate) const
{
    if (aDate < FStartDate || (DeactivationMonth > 0 && aDate >= DeactivationMonth) || aDate >= FEndDate)
        return 0;
    if (FMonths.Count() == 0)
        return 0;
    TDateTime prevDate = FStartDate;
    double prevBalance = FMonths.Items(0).Balance;
    for (int i = 0; i < FMonths.Count(); ++i) {
        const TDebtActMonth& month = FMonths.Items(i);
        if (month.Date == aDate)
            return month.EffectiveBalance();
        if (month.Date > aDate) {
            const double p = std::trunc(month.Date - prevDate);
            const double q = std::trunc(aDate - prevDate);
            if (p < 2 || q < 2)
                return prevBalance;
            return DebtRound(prevBalance - q * (prevBalance - month.Balance) / p);
        }
        prevDate = month.Date;
        prevBalance = month.Balance;
    }
    throw EDebtScheduleError(QStringLiteral("date not found in debt list %1 [%2--%3]")
                                 .arg(DateText(aDate), DateText(FStartDate), DateText(FEndDate)));
}

double TDebtAccount::GetInterestThroughDate(TDateTime aDate) const
{
    double total = 0;
    for (int i = 0; i < FMonths.Count() && FMonths.Items(i).Date <= aDate; ++i)
        total += FMonths.Items(i).InterestPaid;
    return DebtRound(total);
}

double TDebtAccount::GetInterestThroughMonth(int aCount) const
{
    double total = 0;
    for (int i = 0; i < FMonths.Count() && i < aCount; ++i)
        total += FMonths.Items(i).InterestPaid;
    return DebtRound(total);
}

QString TDebtAccount::CommaText() const
{
    QString text = QStringLiteral("%1,%2,%3,%4,%5,%6\r\n")
                       .arg(ActName())
                       .arg(FBalance, 0, 'f', 2)
                       .arg(FLoanRate, 0, 'f', 4)
                       .arg(FPayment, 0, 'f', 2)
                       .arg(FNumPayments, 0, 'f', 4)
                       .arg(FInterestPaid, 0, 'f', 2);
    for (int i = 0; i < FMonths.Count(); ++i) {
        const TDebtActMonth& m = FMonths.Items(i);
        text += RecordLine(m.Date, m.Payment, m.InterestPaid, m.Balance);
    }
    return text;
}

TDebtAccount& TDebtAccounts::Add(TDebtAccountType aType, double aBalance, double aRate, double aPayment)
{
    FItems.push_back(std::make_unique<TDebtAccount>(true, aType, aBalance, aRate, aPayment));
    return *FItems.back();
}

void TDebtAccounts::Assign(const TDebtAccounts& aList)
{
    Clear();
    for (const auto& debt : aList.FItems)
        Add(debt->ActType(), debt->Balance(), debt->LoanRate(), debt->Payment());
}

TDateTime TDebtAccounts::MaxDate() const
{
    TDateTime latest = 0;
    for (const auto& debt : FItems)
        latest = std::max(latest, debt->EndDate());
    return latest;
}

double TDebtAccounts::TotalInterest() const
{
    double total = 0;
    for (const auto& debt : FItems)
        total += debt->InterestPaid();
    return DebtRound(total);
}

double TDebtAccounts::GetTotalMonthlyDebt(TDateTime aDate) const
{
    double total = 0;
    for (const auto& debt : FItems)
        total += debt->BalanceByDate(aDate);
    return DebtRound(total);
}

double TDebtAccounts::TotalDebt() const
{
    double total = 0;
    for (const auto& debt : FItems)
        total += debt->Balance();
    return DebtRound(total);
}

double TDebtAccounts::TotalPayment() const
{
    double total = 0;
    for (const auto& debt : FItems)
        total += debt->Payment();
    return DebtRound(total);
}

int TDebtAccounts::ActiveCount() const
{
    return static_cast<int>(
        std::count_if(FItems.begin(), FItems.end(), [](const auto& debt) { return debt->DeactivationMonth == -1; }));
}

void TTSALoanPayments::Add(TDateTime aDate, double aBalance, double aInterest, double aPayment)
{
    FItems.push_back({aBalance, aPayment, aDate, aInterest});
}

TTSALoan::TTSALoan(TDateTime aStartDate, int aYearCount, int aPayPerYear, double aLoanBalance, double aRate)
    : FPayPerYear(std::max(1, aPayPerYear)), FRate(aRate), FStartDate(aStartDate), FLoanBalance(aLoanBalance),
      FYearCount(aYearCount)
{
    CalcSchedule();
}

void TTSALoan::CalcSchedule()
{
    FPayments.Clear();
    const int n = FPayPerYear * FYearCount;
    if (n < 1) {
        FPayment = 0;
        FTotalPayments = FLoanBalance;
        FEndDate = FStartDate;
        FPayments.Add(FStartDate, FLoanBalance, 0, 0);
        return;
    }
    // The loan's rate is an annual percentage rate: the periodic rate is the
    // rate / repayments a year (Regulation Z, 12 CFR 1026.22); between two
    // repayments the balance grows at the daily rate equal to that period's.
    const double r = FRate > 0 ? FRate / 100.0 / FPayPerYear : 0;
    if (FRate > 0) {
        FEffectiveRate = std::pow(1.0 + r, static_cast<double>(FPayPerYear) / 365.0) - 1.0;
        FPayment = DebtRound(static_cast<double>(CalcLoanPayment(FLoanBalance, r, n)));
    } else {
        FEffectiveRate = 0;
        FPayment = DebtRound(FLoanBalance / n);
    }
    TDateTimeList schedule;
    schedule.CreateGenericYearSchedule(FPayPerYear, false);

    FPayments.Add(FStartDate, FLoanBalance, 0, 0);
    double balance = FLoanBalance;
    TDateTime previous = FStartDate;
    for (int i = 1; i < n; ++i) {
        const TDateTime date = schedule.GetNextDate(previous);
        const double grown = DebtRound(balance * (1.0 + r));
        const double interest = DebtRound(grown - balance);
        balance = DebtRound(grown - FPayment);
        FPayments.Add(date, balance, interest, FPayment);
        previous = date;
    }
    const TDateTime date = schedule.GetNextDate(previous);
    const double last = DebtRound(balance * (1.0 + r));
    FPayments.Add(date, 0, DebtRound(last - balance), last);
    FTotalPayments = DebtRound((n - 1) * FPayment + last);
    FEndDate = date;
}

double TTSALoan::BalanceByDate(TDateTime aDate) const
{
    if (aDate < FStartDate || aDate >= FEndDate)
        return 0;
    const TTSALoanPayment* latest = nullptr;
    for (int i = 0; i < FPayments.Count(); ++i) {
        const TTSALoanPayment& payment = FPayments.Items(i);
        if (payment.Date == aDate)
            return payment.Balance;
        if (payment.Date > aDate)
            break;
        latest = &payment;
    }
    if (!latest)
        return GrowOverDays(FLoanBalance, 1.0 + FEffectiveRate, FStartDate, aDate);
    return GrowOverDays(latest->Balance, 1.0 + FEffectiveRate, latest->Date, aDate);
}

QString TTSALoan::CommaText() const
{
    QString text = QStringLiteral("%1,%2,%3,%4,%5\r\n")
                       .arg(DateText(FStartDate))
                       .arg(FLoanBalance, 0, 'f', 2)
                       .arg(FRate, 0, 'f', 4)
                       .arg(FPayment, 0, 'f', 2)
                       .arg(DateText(FEndDate));
    for (int i = 0; i < FPayments.Count(); ++i) {
        const TTSALoanPayment& p = FPayments.Items(i);
        text += RecordLine(p.Date, p.Payment, p.Interest, p.Balance);
    }
    return text;
}

TTSALoan& TTSALoans::Add(std::unique_ptr<TTSALoan> aLoan)
{
    FItems.push_back(std::move(aLoan));
    return *FItems.back();
}

double TTSALoans::BalanceForDate(TDateTime aDate) const
{
    double total = 0;
    for (const auto& loan : FItems)
        if (loan->EndDate() > aDate)
            total += loan->BalanceByDate(aDate);
    return DebtRound(total);
}

double TTSALoans::AccruedBalance(TDateTime aDate) const
{
    double total = 0;
    for (const auto& loan : FItems)
        total += loan->BalanceByDate(aDate);
    return DebtRound(total);
}

bool TTSALoans::OpenLoans(TDateTime aDate) const
{
    const TDateTime first = FirstDayOfMonth(aDate);
    return std::any_of(FItems.begin(), FItems.end(), [first](const auto& loan) { return loan->EndDate() >= first; });
}

void TTSADeposits::Add(TDateTime aDate, double aDeposit, double aInterest, double aBalance)
{
    FItems.push_back({aBalance, aDeposit, aDate, aInterest});
}
