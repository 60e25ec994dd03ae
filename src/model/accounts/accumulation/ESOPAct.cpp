#include "model/accounts/accumulation/ESOPAct.h"

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTxs.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/SetIfDiffers.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DCPlan.h"

#include <cmath>

namespace {

bool ESOPSameMonth(TDateTime a, TDateTime b)
{
    return DateTime::YearOf(a) == DateTime::YearOf(b) && DateTime::MonthOf(a) == DateTime::MonthOf(b);
}

// The day before aDate + 1 moved by aMonths: month ends stay month ends.
TDateTime ESOPAddMonths(TDateTime aDate, int aMonths)
{
    return DateTime::IncMonth(std::floor(aDate) + 1, aMonths) - 1;
}

} // namespace

// ---- data ----------------------------------------------------------------------------

void TESOPActData::Init()
{
    FActActive = false;
    FCurrentBalance = Currency();
    FAccumROR = 0;
    FTotalPriorTxs = Currency();
    FTxInitialPercent = 25;
    FTxOngoingContrib = 25;
    FTxFiftyPercentOption = 50;
    FRetireDistOption = edo5Years;
    FDepositActUniqueName.clear();
    FPlanEntryDate = 0;
    UsesMasterGlidePath = false;
}

void TESOPActData::Assign(const TESOPActData& aItem)
{
    FActActive = aItem.FActActive;
    FCurrentBalance = aItem.FCurrentBalance;
    FAccumROR = aItem.FAccumROR;
    FTotalPriorTxs = aItem.FTotalPriorTxs;
    FTxInitialPercent = aItem.FTxInitialPercent;
    FTxOngoingContrib = aItem.FTxOngoingContrib;
    FTxFiftyPercentOption = aItem.FTxFiftyPercentOption;
    FRetireDistOption = aItem.FRetireDistOption;
    FDepositActUniqueName = aItem.FDepositActUniqueName;
    FPlanEntryDate = aItem.FPlanEntryDate;
    UsesMasterGlidePath = aItem.UsesMasterGlidePath;
}

void TESOPActData::AssignValues(const TESOPActData& aItem)
{
    SetActActive(aItem.FActActive);
    SetCurrentBalance(aItem.FCurrentBalance);
    SetAccumROR(aItem.FAccumROR);
    SetTotalPriorTxs(aItem.FTotalPriorTxs);
    SetTxInitialPercent(aItem.FTxInitialPercent);
    SetTxOngoingContrib(aItem.FTxOngoingContrib);
    SetTxFiftyPercentOption(aItem.FTxFiftyPercentOption);
    SetRetireDistOption(aItem.FRetireDistOption);
    SetDepositActUniqueName(aItem.FDepositActUniqueName);
    SetPlanEntryDate(aItem.FPlanEntryDate);
    UsesMasterGlidePath = aItem.UsesMasterGlidePath;
}

void TESOPActData::Changed()
{
    if (OnChanged)
        OnChanged(*this);
}

#define ZARQ_ESOP_SETTER(Name, Field, Type, Differs)                                                                 \
    void TESOPActData::Set##Name(Type aValue)                                                                        \
    {                                                                                                                \
        if (!(Differs))                                                                                              \
            return;                                                                                                  \
        Field = aValue;                                                                                              \
        Changed();                                                                                                   \
    }
ZARQ_ESOP_SETTER(ActActive, FActActive, bool, aValue != FActActive)
ZARQ_ESOP_SETTER(CurrentBalance, FCurrentBalance, Currency, CurrencyDiffers(aValue, FCurrentBalance))
ZARQ_ESOP_SETTER(AccumROR, FAccumROR, double, FloatDiffers(aValue, FAccumROR))
ZARQ_ESOP_SETTER(TotalPriorTxs, FTotalPriorTxs, Currency, CurrencyDiffers(aValue, FTotalPriorTxs))
ZARQ_ESOP_SETTER(TxInitialPercent, FTxInitialPercent, double, FloatDiffers(aValue, FTxInitialPercent))
ZARQ_ESOP_SETTER(TxOngoingContrib, FTxOngoingContrib, double, FloatDiffers(aValue, FTxOngoingContrib))
ZARQ_ESOP_SETTER(TxFiftyPercentOption, FTxFiftyPercentOption, double, FloatDiffers(aValue, FTxFiftyPercentOption))
ZARQ_ESOP_SETTER(RetireDistOption, FRetireDistOption, TESOPDistOption, aValue != FRetireDistOption)
ZARQ_ESOP_SETTER(DepositActUniqueName, FDepositActUniqueName, const QString&,
                 aValue.compare(FDepositActUniqueName, Qt::CaseInsensitive) != 0)
ZARQ_ESOP_SETTER(PlanEntryDate, FPlanEntryDate, TDateTime, std::floor(aValue) != std::floor(FPlanEntryDate))
#undef ZARQ_ESOP_SETTER

// ---- account -------------------------------------------------------------------------

TESOPAct::TESOPAct(TDCAccount* aDCAct, TRetirePersonBase* aPerson)
    : TCashValueAccount(aDCAct ? aDCAct->ActMgr() : nullptr, aPerson, 0, rpmOnlyRMD, sdsmAtRetirement, 0),
      FDCAct(aDCAct), FDepositAct(aDCAct), FData(this), FAccumulator(this, nullptr)
{
    FData.OnChanged = [this](TESOPActData&) { Changed(); };
    FAccumulator.Settings.OnRetireBalance = [this](Currency aValue) { SetRetireBalance(aValue); };
    FDirty = true;
}

bool TESOPAct::Active() const
{
    const TDCPlan* plan = FDCAct ? FDCAct->DCPlan() : nullptr;
    return FData.ActActive() && plan && plan->ESOP.Active && TCashValueAccount::Active();
}

bool TESOPAct::ActHasDist() const
{
    return FData.RetireDistOption() == edo5Years || FData.RetireDistOption() == edoFromESOP;
}

QString TESOPAct::ActName(bool) const
{
    const bool spouse = Person() && Person()->ClientSpouse() == csSpouse;
    return QStringLiteral("%1's ESOP").arg(spouse ? QStringLiteral("Spouse") : QStringLiteral("Client"));
}

int TESOPAct::ActID() const
{
    return (Person() && Person()->ClientSpouse() == csSpouse ? 1 : 0) - 100;
}

QString TESOPAct::UniqueName() const
{
    if (!Person())
        return ClassName();
    return OwnedUniqueName(Person()->ClientSpouse() == csSpouse ? 1 : 0);
}

void TESOPAct::Changed()
{
    TCashValueAccount::Changed();
    FTextsDirty = true;
    if (FDCAct)
        FDCAct->Changed();
    if (FDepositAct && FDepositAct != FDCAct)
        FDepositAct->Changed();
}

void TESOPAct::SetDepositAct(TRetireAccount* aValue)
{
    if (SetIfDiffers(FDepositAct, aValue))
        Changed();
}

void TESOPAct::SetRetireBalance(Currency aValue)
{
    if (!FDCAct || !FDCAct->Calculating())
        throw EESOPActError(QStringLiteral(
            "ESOP account's retirement balance can only be assigned when the DC account is being calculated."));
    SetRetireBalanceValue(RoundCurrencyToCents(aValue));
}

int TESOPAct::AnalysisYear() const
{
    return ActMgr() ? ActMgr()->CurrentYear() : Clock::CurrentYear();
}

int TESOPAct::FirstDiversificationYear() const
{
    const TRetirePersonBase* p = Person();
    if (!p)
        return 0;
    // A qualified participant is 55 with ten years of participation; without an
    // entry date participation counts from employment, as stored clients expect.
    int year = p->BirthYear() + 55;
    const TDateTime entry = FData.PlanEntryDate() > 0 ? FData.PlanEntryDate() : p->DOE();
    if (entry >= DateTime::EncodeDate(1950, 1, 1) && entry <= DateTime::EncodeDate(2099, 12, 31))
        year = std::max(year, DateTime::YearOf(entry) + 10);
    return year;
}

void TESOPAct::Calculate()
{
    TCashValueAccount::Calculate();
    EnterCalc();
    try {
        TRetirePersonBase* p = Person();
        const TDateTime retire = p ? p->RetireDate() : 0;
        FDistStartDateValue = retire;
        FDistEndDate = retire;
        if (FData.RetireDistOption() == edo5Years) {
            // Every recalculation asks again: the dates are kept while the
            // retirement date stands, the factors while the rate does.
            if (FTransferDates.empty() || FTransferDatesRetire != retire) {
                FTransferDates.clear();
                TDateTime d = ESOPAddMonths(retire, 1);
                for (int k = 0; k < 5; ++k) {
                    FTransferDates.push_back(d);
                    d = ESOPAddMonths(d, 12);
                }
                FTransferDatesRetire = retire;
            }
            FDistEndDate = FTransferDates.back();
            const double rate = PayoutRate() / 100.0;
            if (rate != FDailyFactorsRate) {
                FDailyFactors = {std::pow(1 + rate, 1.0 / 365), std::pow(1 + rate, 1.0 / 366)};
                FDailyFactorsRate = rate;
            }
        } else {
            FTransferDates.clear();
        }
        const TDCPlan* plan = FDCAct ? FDCAct->DCPlan() : nullptr;
        auto& s = FAccumulator.Settings;
        s.Balance = FData.CurrentBalance();
        s.PriorTransfers = FData.TotalPriorTxs();
        s.ROR = FData.AccumROR();
        s.ContribValue = plan ? plan->ESOP.ContribValue : 0;
        s.HasLoan = plan && plan->ESOP.HasLoan;
        s.ContribChangeYear = plan ? plan->ESOP.ContribChangeYear : 0;
        s.NewContribValue = plan ? plan->ESOP.NewContribValue : 0;
        s.CurrentYear = AnalysisYear();
        s.FirstDiversificationYear = FirstDiversificationYear();
        s.FiftyPercentYear = FinalDiversificationYear();
        s.InitialTransferPercent = FData.TxInitialPercent();
        s.OngoingTransferPercent = FData.TxOngoingContrib();
        s.FiftyPercentTransferPercent = FData.TxFiftyPercentOption();
        s.DepositAct = FDepositAct;
    } catch (...) {
        ExitCalc();
        throw;
    }
    ExitCalc();
}

void TESOPAct::FinishAccumulation()
{
    FTransferBalance = Currency();
    FinishCalculate();
    CalcPayoutAmount();
    InitDailyRates();
}

Currency TESOPAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (FData.RetireDistOption() != edoFromESOP)
        return Currency();
    return RoundCurrencyToCents(TCashValueAccount::RequestFunds(aContext, aPercentTaxable));
}

Currency TESOPAct::ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                                  double& aPercentTaxable, Currency& aBalance,
                                  TRetireUpdatedBalances* aUpdatedBalances)
{
    if (FData.RetireDistOption() != edoFromESOP)
        return Currency();
    return RoundCurrencyToCents(
        TCashValueAccount::ReRequestFunds(aRequestType, aDate, aRequested, aPercentTaxable, aBalance, aUpdatedBalances));
}

void TESOPAct::AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs)
{
    // Paying out of the account itself goes through RequestFunds.
    if (FData.RetireDistOption() == edoFromESOP)
        return;
    TRetirePersonBase* p = Person();
    const TDateTime date = aContext.Date;
    if (!p || (date < p->RetireDate() && !ESOPSameMonth(date, p->RetireDate())))
        return;
    if (ActMgr() && ESOPSameMonth(date, ActMgr()->GetMarketHitDate()))
        FTransferBalance -= RoundCurrencyToCents(
            Currency(FTransferBalance.ToExtended() * ActMgr()->Settings().MarketHitPercent()));
    double g = 1;
    Currency interest;
    if (ESOPSameMonth(date, p->RetireDate())) {
        const Currency balance = RetireBalanceAfterTx();
        if (FData.RetireDistOption() == edoFullBalance) {
            FTransferBalance = Currency();
            if (balance > Currency() && FDepositAct)
                aTxs.AddDeposit(this, FDepositAct, TaxableFraction(), balance, date);
        } else {
            FTransferBalance = balance;
        }
    } else if (date <= FDistEndDate + 1 && FData.RetireDistOption() == edo5Years) {
        g = aContext.Days > 0 ? std::pow(FDailyFactors[aContext.LeapYear ? 1 : 0], aContext.Days) : 1;
        interest = RoundCurrencyToCents(Currency(static_cast<double>((g - 1) * FTransferBalance.ToExtended())));
        FTransferBalance += interest;
        for (int k = 0; k < static_cast<int>(FTransferDates.size()); ++k) {
            if (!ESOPSameMonth(date, FTransferDates[static_cast<std::size_t>(k)]))
                continue;
            const Currency tx = k == 4 ? FTransferBalance
                                       : RoundCurrencyToCents(Currency(FTransferBalance.ToExtended() / (5 - k)));
            FTransferBalance -= tx;
            if (tx > Currency() && FDepositAct)
                aTxs.AddDeposit(this, FDepositAct, TaxableFraction(), tx, date);
        }
    }
    MonthlyValues().AddMonth(g, interest.ToDouble(), FTransferBalance, aContext.Age, date);
}

// ---- report sentences ------------------------------------------------------------------

QString TESOPAct::EmployerContribText()
{
    if (FTextsDirty)
        BuildTexts();
    return FEmployerContribText;
}

QString TESOPAct::PreRetireTransferText()
{
    if (FTextsDirty)
        BuildTexts();
    return FPreRetireTransferText;
}

QString TESOPAct::RetireDistText()
{
    if (FTextsDirty)
        BuildTexts();
    return FRetireDistText;
}

void TESOPAct::BuildTexts()
{
    const TDCPlan* plan = FDCAct ? FDCAct->DCPlan() : nullptr;
    const TDC_ESOPPlan esop = plan ? plan->ESOP : TDC_ESOPPlan{};
    const int y = AnalysisYear();

    const double rate = esop.HasLoan && y >= esop.ContribChangeYear ? esop.NewContribValue : esop.ContribValue;
    FEmployerContribText = QStringLiteral("%1 of annual salary").arg(TrimmedPercent(rate, 4));
    if (esop.HasLoan && FloatDiffers(esop.ContribValue, esop.NewContribValue) && y < esop.ContribChangeYear)
        FEmployerContribText = QStringLiteral("%1, and then in %2 it %3 to %4")
                                   .arg(FEmployerContribText)
                                   .arg(esop.ContribChangeYear)
                                   .arg(esop.ContribValue > esop.NewContribValue ? QStringLiteral("decreases")
                                                                                 : QStringLiteral("increases"),
                                        TrimmedPercent(esop.NewContribValue, 4));
    FEmployerContribText += QLatin1Char('.');

    const int f = FirstDiversificationYear();
    const int l = FinalDiversificationYear();
    QStringList items;
    if (l >= y) {
        if (f >= y && FData.TxInitialPercent() > 0)
            items << QStringLiteral("%1 of the account balance at the end of %2")
                         .arg(TrimmedPercent(FData.TxInitialPercent(), 4),
                              f == y ? QStringLiteral("this year") : QString::number(f));
        if (FData.TxOngoingContrib() > 0 && y < l)
            items << QStringLiteral("%1 of the employer's contributions %2")
                         .arg(TrimmedPercent(FData.TxOngoingContrib(), 4),
                              y < f ? QStringLiteral("from %1 through %2").arg(f + 1).arg(l - 1)
                                    : QStringLiteral("through %1").arg(l - 1));
        if (FData.TxFiftyPercentOption() > 0)
            items << QStringLiteral("%1 of the account balance, less prior transfers, %2")
                         .arg(TrimmedPercent(FData.TxFiftyPercentOption(), 4),
                              l == y ? QStringLiteral("this year") : QStringLiteral("in %1").arg(l));
    }
    if (items.isEmpty()) {
        FPreRetireTransferText = QStringLiteral("Transfer do noot occur.");
    } else {
        QString joined = items.last();
        if (items.size() > 1)
            joined = QStringList(items.mid(0, items.size() - 1)).join(QStringLiteral("; ")) + QStringLiteral(" and ") +
                     items.last();
        FPreRetireTransferText = QStringLiteral("Transfer ") + joined + QStringLiteral(" to the 401(k) plan.");
    }

    switch (FData.RetireDistOption()) {
    case edoFullBalance:
        FRetireDistText = QStringLiteral("Transfer the balance at retirement to the 401(k) account at retirement.");
        break;
    case edoFromESOP: FRetireDistText = QStringLiteral("Make retirement distributions from the account."); break;
    case edo5Years:
        // The first of the five transfers is made a month after retirement.
        FRetireDistText = QStringLiteral("Transfer the balance over 5 years starting one month after retirement.");
        break;
    }
    FTextsDirty = false;
}
