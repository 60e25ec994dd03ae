#include "calculators/paycheck/projection/PayProjPrintDM.h"

#include "calculators/paycheck/projection/PayProjBase.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "engine/projection/results/RetireResultTables.h"
#include "engine/projection/storage/dmPayCalc.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TraceRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/types/Clock.h"
#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/PreRetireValues.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accounts/accumulation/CashContribDescription.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/accounts/accumulation/DCRothAccount.h"
#include "model/accounts/accumulation/SavingsAct.h"
#include "model/accounts/accumulation/SavingsActs.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/PensionPlan.h"
#include "model/tax/employer/ERRetSysContrib.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/paycheck/Paycheck.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "reports/RTFPreparer.h"

#include <cmath>

namespace {

QString PayProjMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(aValue)}); }
QString PayProjMoney(double aDollars) { return PayProjMoney(Currency(aDollars)); }
double Dollars(Currency aValue) { return aValue.ToDouble(); }

// Long form without tenths.
QString PayProjYearsText(double aYears, bool aShowZeroYears)
{
    return GetYearsDescription(aYears, false, false, aShowZeroYears);
}

QString PlanNameOf(const TPensionAccount& aAct)
{
    if (!aAct.CustomPlanName().isEmpty())
        return aAct.CustomPlanName();
    return aAct.Plan() ? aAct.Plan()->PlanName : QString();
}

// A DC account or its Roth side: no increase, no change events, to be recalculated.
template <class TAct>
void RestoreAccount(TAct& aAct)
{
    aAct.IncInfo().SetMethod(sadimNone);
    aAct.CustomContribChanges().Events().Clear();
    aAct.Invalidate();
}

TRetireActDepMethod CTWLineMethod(TEEContribMethod aMethod, bool aAlwaysMax)
{
    if (aAlwaysMax)
        return radmMaximum;
    return aMethod == ecmPercent ? radmPercentOfPay : radmDollar;
}

}  // namespace

TProjPromptItem& TProjPromptItems::Add(const QString& aPrompt, const QString& aValue)
{
    return Append(std::make_unique<TProjPromptItem>(aPrompt, aValue, TProjPromptType::pptNormal));
}

TProjPromptItem& TProjPromptItems::AddMemo(const QString& aMemo)
{
    return Append(std::make_unique<TProjPromptItem>(aMemo, QString(), TProjPromptType::pptMemo));
}

TProjPromptItem& TProjPromptItems::AddRTF(const QString& aStr)
{
    return Append(std::make_unique<TProjPromptItem>(aStr, QString(), TProjPromptType::pptRTF));
}

TProjPromptItem& TProjPromptItems::AddHeader(const QString& aCaption)
{
    return Append(std::make_unique<TProjPromptItem>(aCaption, QString(), TProjPromptType::pptHeader));
}

TPayContribDescrip& TPayContribDescrips::Add(const QString& aActName, const QString& aContribDescrip)
{
    return Append(std::make_unique<TPayContribDescrip>(TPayContribDescrip{aActName, aContribDescrip}));
}

TdmPayProjPrint::TdmPayProjPrint(TdmPayCalc& aCalcs) : FdmPayCalcs(aCalcs), FPaySetup(Config().Get<TPaySetup>()) {}

TdmPayProjPrint::~TdmPayProjPrint() = default;

int TdmPayProjPrint::GetRecordCount(TPayProjectionShowing aViewType, int aRecordCount)
{
    if (aViewType == ppsDetails)
        return aRecordCount;
    if (aRecordCount < 1)
        return 0;
    return (aRecordCount - 1) / 5 + 1 + ((aRecordCount - 1) % 5 > 0 ? 1 : 0);
}

int TdmPayProjPrint::GetSummaryModeIdx(int aRecordIdx, int aRecordCount)
{
    return aRecordIdx * 5 < aRecordCount ? aRecordIdx * 5 : aRecordCount - 1;
}

TPaycheck& TdmPayProjPrint::PaycheckOf(TPaycheckIllustrationType aScenario) const
{
    return FdmPayCalcs.Paycheck(FCS, aScenario);
}

TRetirePerson& TdmPayProjPrint::Client() const { return FdmPayCalcs.RetireCalcs().Client(); }

TDCAccount& TdmPayProjPrint::TSAAccount() const
{
    TDCAccount* a = Client().DCAct();
    if (!a)
        throw std::runtime_error("The projection has no TSA account.");
    return *a;
}

TDCAccount* TdmPayProjPrint::Four57Account(const TEmployer& aER) const
{
    return TframePayProjBase::GetHas457(aER) ? TframePayProjBase::Get457Account(Client()) : nullptr;
}

bool TdmPayProjPrint::Four57RothInUse(const TEmployer& aER) const
{
    return Four57Account(aER) && TframePayProjBase::GetHas457Roth(aER);
}

double TdmPayProjPrint::SavingsBalance() const
{
    double total = 0;
    const TSavingsActs& acts = FdmPayCalcs.RetireCalcs().SavingsActs();
    for (int i = 0; i < acts.Count(); ++i)
        total += Dollars(acts[i]->TodayBalance());
    return total;
}

QString TdmPayProjPrint::Disclaimer()
{
    return QStringLiteral(
        "Illustrated rates of return are compounded annually. This analysis is hypothetical and is to be used for "
        "illustrative purposes only. No representation or warranty as to the accuracy of these figures is made. This "
        "analysis is not intended to reflect the performance of any specific product as to the retirement "
        "accumulation values or the projected distributions of funds. Your actual results will differ from this "
        "illustration. The sale of certain securities must be accompanied or preceded by a prospectus. Variable "
        "Annuity and Mutual Fund account performance will fluctuate with market conditions. You should consult your "
        "Tax, Legal, or Financial Advisor before making any investment.");
}

void TdmPayProjPrint::AddAccountLine(TProjPromptItems& aItems, const QString& aLabel, const QString& aDescrip)
{
    if (aDescrip.length() < 21)
        aItems.Add(aLabel, aDescrip);
    else
        aItems.AddMemo(aLabel + QStringLiteral(": ") + aDescrip);
}

void TdmPayProjPrint::PreparePrint(TPaycheckIllustrationType aScenario)
{
    Trace::TraceMethod(QStringLiteral("PreparePrint"));
    FPropScenario = aScenario;
    TPaycheck& p = PaycheckOf(aScenario);
    TDCAccount& a = TSAAccount();
    FGlidePath = a.UseGlidePath() ? FdmPayCalcs.RetireCalcs().GlidePaths().ByID(a.GlidePathID()) : nullptr;
    BuildContribDescrips(p);
    BuildPaycheckSummary(p);
    UpdateAccumDistValues();
    AddProjectionValues(p);
    UpdateCTW(aScenario);
}

void TdmPayProjPrint::BuildContribDescrips(TPaycheck& aPaycheck)
{
    FContribDescrips.Clear();
    const TEmployer* er = aPaycheck.Employer();
    if (!er)
        return;
    TDCAccount& a = TSAAccount();
    FContribDescrips.Add(er->TSA().FundName(), GetCashAccountContribDescription(&a));
    if (TframePayProjBase::GetHasTSARoth(*er))
        FContribDescrips.Add(er->TSA().FundName() + QStringLiteral(" Roth"),
                             GetCashAccountContribDescription(&a.RothAct()));
    if (TDCAccount* f = Four57Account(*er)) {
        FContribDescrips.Add(er->Four57().FundName(), GetCashAccountContribDescription(f));
        if (Four57RothInUse(*er))
            FContribDescrips.Add(er->Four57().FundName() + QStringLiteral(" Roth"),
                                 GetCashAccountContribDescription(&f->RothAct()));
    }
}

void TdmPayProjPrint::BuildPaycheckSummary(TPaycheck& aPaycheck)
{
    FProjPrompts.Clear();
    FProjPrompts.AddHeader(QStringLiteral("Paycheck Summary"));
    FProjPrompts.Add(QStringLiteral("Income per Paycheck"), PayProjMoney(aPaycheck.Income()));
    FProjPrompts.Add(QStringLiteral("Taxable Income"), PayProjMoney(aPaycheck.NetTaxableCalc()));
    FProjPrompts.Add(QStringLiteral("Taxation"), PayProjMoney(aPaycheck.TotalTaxCalc()));
    FProjPrompts.Add(QStringLiteral("Net Pay"), PayProjMoney(aPaycheck.NetPay()));
}

void TdmPayProjPrint::AddProjectionValues(TPaycheck& aPaycheck)
{
    const TEmployer* er = aPaycheck.Employer();
    if (!er)
        return;
    TRetirePerson& c = Client();
    TDCAccount& a = TSAAccount();
    TDCAccount* f = Four57Account(*er);
    FProjPrompts.AddHeader(QStringLiteral("Accumulation"));
    FProjPrompts.Add(QStringLiteral("Contributions per Year"), QString::number(aPaycheck.ActualPayPerYear()));
    const auto addLine = [this](const QString& aLabel, const TRetireAccount* aAct) {
        AddAccountLine(FProjPrompts, aLabel, GetCashAccountContribDescription(aAct));
    };
    addLine(er->TSA().FundName() + QStringLiteral(" Pre-Tax"), &a);
    Currency balance = a.ActBalance();
    if (a.RothAct().Active()) {
        addLine(er->TSA().FundName() + QStringLiteral(" Roth"), &a.RothAct());
        balance += a.RothAct().ActBalance();
    }
    if (f) {
        addLine(er->Four57().FundName() + QStringLiteral(" Pre-Tax"), f);
        balance += f->ActBalance();
        if (f->RothAct().Active()) {
            addLine(er->Four57().FundName() + QStringLiteral(" Roth"), &f->RothAct());
            balance += f->RothAct().ActBalance();
        }
    }
    FProjPrompts.Add(QStringLiteral("Current Account Balance(s)"),
                     PayProjMoney(Dollars(balance) + SavingsBalance()));
    // Every DC account of the projection carries the same rates.
    TDCAccount& r = f ? *f : a;
    const bool glideRetire = r.UseGlidePath() && FGlidePath && FGlidePath->IncludesRetireROR();
    if (!r.UseGlidePath()) {
        FProjPrompts.Add(QStringLiteral("Accumulation Rate of Return"), TrimmedPercent(r.AccumROR(), 4));
    } else if (FGlidePath) {
        const QString label = FGlidePath->IncludesRetireROR() ? QStringLiteral("Rate of Return")
                                                               : QStringLiteral("Accumulation Rate of Return");
        FProjPrompts.AddRTF(PrepareRTFText(QStringLiteral("<Bold>%1</Bold>: %2")
                                               .arg(label, FGlidePath->GetAbbrDescrip(c.YearsUntilRetire()))));
    } else {
        FProjPrompts.Add(QStringLiteral("Accumulation Rate of Return"), QStringLiteral("0%"));
    }
    FProjPrompts.Add(QStringLiteral("Annual Raises"), TrimmedPercent(c.Raises(), 4));
    if (!FDistYears.IsEmpty()) {
        FProjPrompts.AddHeader(QStringLiteral("Distribution"));
        if (!glideRetire)
            FProjPrompts.Add(QStringLiteral("Annual Rate of Return"), TrimmedPercent(r.Payout().PayoutROR(), 4));
        FProjPrompts.Add(QStringLiteral("Number of Years In Retirement"),
                         PayProjYearsText(c.RetireLifeExpectYears(), true));
        FProjPrompts.Add(QStringLiteral("Annual Increase in Distribution"),
                         TrimmedPercent(FdmPayCalcs.RetireCalcs().RetireInflation(), 4));
    }
    FProjPrompts.AddHeader(QStringLiteral("Calculated Values"));
    FProjPrompts.Add(QStringLiteral("Years Until Retirement"), PayProjYearsText(c.YearsUntilRetire(), true));
    // Without a distribution year there is no balance at retirement to show.
    FProjPrompts.Add(QStringLiteral("Projected Balance(s) at Retirement"),
                     FDistYears.IsEmpty() ? QStringLiteral("N/A") : PayProjMoney(FDistYears[0].TotalBalance()));
    if (FDistYears.Count() > 1)
        FProjPrompts.Add(QStringLiteral("Initial Annual Monthly Distribution"), PayProjMoney(FDistYears[1].TotalDist()));
}

void TdmPayProjPrint::UpdateAccumDistValues()
{
    UpdateAccumValues();
    UpdateDistValues();
}

void TdmPayProjPrint::UpdateAccumValues()
{
    FAccumYears.Clear();
    const TEmployer* er = PaycheckOf(FPropScenario).Employer();
    TRetirePerson& c = Client();
    TDCAccount* aPtr = c.DCAct();
    if (!aPtr || !er)
        return;
    TDCAccount& a = *aPtr;
    const bool tsaRoth = TframePayProjBase::GetHasTSARoth(*er);
    TDCAccount* f = Four57Account(*er);
    const bool f457Roth = Four57RothInUse(*er);
    // The rows are read after the projection has run.
    if (TRetireSavingValues& sv = FdmPayCalcs.RetireCalcs().RetireValues(); sv.Dirty())
        sv.Calculate();

    TPayProjAccumYear& y0 = FAccumYears.Add(static_cast<int>(std::trunc(c.CurrentAge())), std::floor(Clock::Today()));
    y0.TSA().SetValues(0, 0, 0, 0, Dollars(a.ActBalance()));
    if (tsaRoth)
        y0.TSARoth().SetValues(0, 0, Dollars(a.RothAct().ActBalance()));
    if (f)
        y0.Four57().SetValues(0, 0, 0, 0, Dollars(f->ActBalance()));
    if (f457Roth)
        y0.Four57Roth().SetValues(0, 0, Dollars(f->RothAct().ActBalance()));
    y0.Other().SetValues(0, 0, SavingsBalance());

    const int m = AgeAtDate(c.DOB(), DateTime::EncodeDate(DateTime::YearOf(Clock::Today()), 12, 31));
    const TPreRetireBalances& l = a.PreRetireValues().AnnualValues();
    const TSavingsActs& savings = FdmPayCalcs.RetireCalcs().SavingsActs();
    const TPayProjAccumYear* q = nullptr;
    const auto rowOf = [](TRetireAccount& aAct, int aIndex) -> const TPreRetireBalance* {
        const TPreRetireBalances& rows = aAct.PreRetireValues().AnnualValues();
        return aIndex < rows.Count() ? &rows.Items(aIndex) : nullptr;
    };
    const auto fillER = [&rowOf](TPayProjAccumWithERAccountInfo& aSlot, const TPayProjAccumWithERAccountInfo* aPrev,
                                 TRetireAccount& aAct, int aIndex) {
        if (const TPreRetireBalance* row = rowOf(aAct, aIndex)) {
            const double ee = Dollars(row->EEContrib);
            const double erDep = Dollars(row->ERContrib);
            aSlot.SetValues(ee, erDep, (aPrev ? aPrev->AccumEEDep() : 0) + ee, (aPrev ? aPrev->AccumERDep() : 0) + erDep,
                            Dollars(row->TotalBalance()));
        }
    };
    const auto fillEE = [&rowOf](TPayProjAccumAccountInfo& aSlot, const TPayProjAccumAccountInfo* aPrev,
                                 TRetireAccount& aAct, int aIndex) {
        if (const TPreRetireBalance* row = rowOf(aAct, aIndex)) {
            const double ee = Dollars(row->EEContrib);
            aSlot.SetValues(ee, (aPrev ? aPrev->AccumEEDep() : 0) + ee, Dollars(row->TotalBalance()));
        }
    };
    for (int i = 1; i < l.Count(); ++i) {
        TPayProjAccumYear& y = FAccumYears.Add(m + FAccumYears.Count() - 1, l.Items(i).Date());
        fillER(y.TSA(), q ? &q->TSA() : nullptr, a, i);
        if (tsaRoth)
            fillEE(y.TSARoth(), q ? &q->TSARoth() : nullptr, a.RothAct(), i);
        if (f) {
            fillER(y.Four57(), q ? &q->Four57() : nullptr, *f, i);
            if (f457Roth)
                fillEE(y.Four57Roth(), q ? &q->Four57Roth() : nullptr, f->RothAct(), i);
        }
        double ee = 0;
        double bal = 0;
        for (int s = 0; s < savings.Count(); ++s)
            if (const TPreRetireBalance* row = rowOf(*savings[s], i)) {
                ee += Dollars(row->EEContrib);
                bal += Dollars(row->TotalBalance());
            }
        y.Other().SetValues(ee, (q ? q->Other().AccumEEDep() : 0) + ee, bal);
        q = &y;
    }
}

void TdmPayProjPrint::UpdateDistValues()
{
    FDistYears.Clear();
    const TEmployer* er = CurrentPaycheck().Employer();
    TRetirePerson& c = Client();
    TDCAccount* a = c.DCAct();
    if (!a || !er)
        return;
    TRetireAccount* slotActs[4] = {a, TframePayProjBase::GetHasTSARoth(*er) ? &a->RothAct() : nullptr, nullptr, nullptr};
    if (TDCAccount* f = Four57Account(*er)) {
        slotActs[2] = f;
        if (Four57RothInUse(*er))
            slotActs[3] = &f->RothAct();
    }
    const bool other = FdmPayCalcs.RetireCalcs().SavingsActs().Count() > 0;
    TRetireSavingValues& sv = FdmPayCalcs.RetireCalcs().RetireValues();
    const auto fill = [&](TPayProjDistYear& aYear, const TRetireValuesTimePeriod& aPeriod) {
        const int months = aPeriod.NumberOfMonths();
        const double factor = months >= 1 && months <= 12 ? 1.0 / months : 1.0;
        const auto dist = [factor](Currency aIncome) { return RoundToDecimals(Dollars(aIncome) * factor, 2); };
        TPayProjDistActInfo* infos[4] = {&aYear.TSA(), &aYear.TSARoth(), &aYear.Four57(), &aYear.Four57Roth()};
        for (int k = 0; k < 4; ++k)
            if (slotActs[k])
                infos[k]->SetValues(
                    dist(aPeriod.IncomeByAccount(slotActs[k], {}, {rartTransfer}, rittAfterTax, true)),
                    Dollars(aPeriod.BalanceByAccount(slotActs[k])));
        if (other)
            aYear.Other().SetValues(dist(aPeriod.IncomeByAccountType(ratSavings, {}, {rartTransfer}, rittAfterTax, true)),
                                    Dollars(aPeriod.BalanceByAccountType(ratSavings)));
    };
    TRetireValuesTimePeriods& monthly = sv.MonthlyValues();
    if (monthly.Count() > 0) {
        const TRetireValuesTimePeriod& first = monthly[0];
        fill(FDistYears.Add(0, static_cast<int>(std::trunc(first.Age(csClient))), first.Date(), 0), first);
    }
    TRetireValuesTimePeriods& annual = sv.AnnualValues();
    double total = 0;
    for (int k = 0; k < annual.Count(); ++k) {
        const TRetireValuesTimePeriod& p = annual[k];
        total += Dollars(p.GetTotalIncome({}, {}, rittAfterTax));
        fill(FDistYears.Add(k + 1, static_cast<int>(std::trunc(p.Age(csClient))), p.Date(), total), p);
    }
}

double TdmPayProjPrint::CTWBalance() const
{
    TRetireAccounts acts;
    FdmPayCalcs.RetireCalcs().RetireValues().GetAccounts(acts);
    double total = 0;
    for (int i = 0; i < acts.Count(); ++i) {
        if (auto* roth = dynamic_cast<TDCRothAccount*>(acts[i]))
            total += Dollars(roth->RetireBalance());
        else if (auto* dc = dynamic_cast<TDCAccount*>(acts[i]))
            total += Dollars(dc->RetireActBalance());
    }
    return total;
}

double TdmPayProjPrint::CTWAvgPayout() const
{
    TRetireSavingValues& sv = FdmPayCalcs.RetireCalcs().RetireValues();
    TRetireAccounts acts;
    sv.GetAccounts(acts);
    const TRetireAverageValuesTimePeriod& avg = sv.Averages();
    double total = 0;
    for (int i = 0; i < acts.Count(); ++i)
        total += Dollars(avg.IncomeByAccount(acts[i], {}, {rartTransfer}, rittAfterTax, true));
    return total;
}

void TdmPayProjPrint::UpdateCTW(TPaycheckIllustrationType aScenario)
{
    Trace::TraceMethod(QStringLiteral("UpdateCTW"));
    try {
        RunCTW(aScenario);
    } catch (...) {
        // Rows, report rows and text go together: a failed run leaves none of them.
        FCTWYears.Clear();
        FCTWRecordIndexes.clear();
        FCTWDescrip.clear();
        throw;
    }
    FCTWRecordIndexes = {0, 1, 2, 4, 6, 10};
    while (!FCTWRecordIndexes.empty() && FCTWRecordIndexes.back() >= FCTWYears.Count())
        FCTWRecordIndexes.pop_back();
    if (!FCTWRecordIndexes.empty())
        FCTWRecordIndexes.back() = FCTWYears.Count() - 1;
    BuildCTWDescrip(CurrentPaycheck(), PaycheckOf(aScenario));
}

void TdmPayProjPrint::RunCTW(TPaycheckIllustrationType aScenario)
{
    TPaycheck& cur = CurrentPaycheck();
    TPaycheck& prop = PaycheckOf(aScenario);
    FCTWYears.Clear();
    FCTWRecordIndexes.clear();
    FCTWDescrip.clear();
    const TEmployer* er = cur.Employer();
    if (!er)
        return;
    const bool tsaRoth = TframePayProjBase::GetHasTSARoth(*er);
    const bool has457 = TframePayProjBase::GetHas457(*er);
    const bool roth457 = has457 && TframePayProjBase::GetHas457Roth(*er);
    TRetirePerson& c = Client();
    TRetireSavingValues& sv = FdmPayCalcs.RetireCalcs().RetireValues();

    if (OnAssignScenario)
        OnAssignScenario(this, ppsCurrent);
    sv.Calculate();
    FCTWYears.Add(0, CTWBalance(), CTWAvgPayout());
    if (OnAssignScenario)
        OnAssignScenario(this, ppsSelected);
    TframePayProjBase::AssignPaycheckToClient(aScenario, true, prop, c);

    TDCAccount& a = TSAAccount();
    TDCAccount* f = has457 ? TframePayProjBase::Get457Account(c) : nullptr;
    const auto restore = [&] {
        RestoreAccount(a);
        RestoreAccount(a.RothAct());
        if (f) {
            RestoreAccount(*f);
            RestoreAccount(f->RothAct());
        }
        TframePayProjBase::AssignPaycheckToClient(aScenario, false, prop, c);
        sv.Invalidate();
        sv.Calculate();
    };
    try {
        std::vector<TContribChangeEvents*> events{&a.CustomContribChanges().Events()};
        a.SetContribMethod(CTWLineMethod(cur.TSAContribMethod(), cur.AlwaysMaxTSA()));
        a.SetContribValue(cur.TSAContribValue());
        if (tsaRoth) {
            events.push_back(&a.RothAct().CustomContribChanges().Events());
            a.RothAct().SetContribMethod(CTWLineMethod(cur.RothTSAContribMethod(), false));
            a.RothAct().SetContribValue(cur.RothTSAValue());
        }
        if (f) {
            events.push_back(&f->CustomContribChanges().Events());
            f->SetContribMethod(CTWLineMethod(cur.Four57ContribMethod(), false));
            f->SetContribValue(cur.Four57ContribValue());
            if (roth457) {
                events.push_back(&f->RothAct().CustomContribChanges().Events());
                f->RothAct().SetContribMethod(CTWLineMethod(cur.Roth457ContribMethod(), false));
                f->RothAct().SetContribValue(cur.Roth457Value());
            }
        }
        const TDateTime today = Clock::Today();
        for (int i = 1; i <= 10; ++i) {
            if (DateTime::IncMonth(today, 6 * i) > c.RetireDate())
                break;
            const double wait = 0.5 * i;
            for (TContribChangeEvents* list : events)
                for (int e = 0; e < list->Count(); ++e)
                    list->Items(e).SetYears(list->Items(e).Tag + wait);
            TRetireAccounts acts;
            sv.GetAccounts(acts);
            for (int k = 0; k < acts.Count(); ++k)
                acts[k]->Invalidate();
            sv.Invalidate();
            sv.Calculate();
            FCTWYears.Add(wait, CTWBalance(), CTWAvgPayout());
        }
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

void TdmPayProjPrint::BuildCTWDescrip(TPaycheck& aCur, TPaycheck& aProp)
{
    const TEmployer* er = aCur.Employer();
    if (!er)
        return;
    TRetirePerson& c = Client();
    TDCAccount& a = TSAAccount();
    QString planName = PlanNameOf(a);
    QStringList lines;
    const auto add = [&](TEEContribMethod aMethod, double aCurValue, double aPropValue, bool aRoth) {
        if (!FloatDiffers(aCurValue, aPropValue))
            return;
        const auto text = [aMethod](double aValue) {
            return aMethod == ecmPercent ? TrimmedPercent(aValue, 4) : TrimmedDollar(aValue);
        };
        lines << QStringLiteral("%1 to %2 for the %3 %4account")
                     .arg(text(aCurValue), text(aPropValue), planName, aRoth ? QStringLiteral("Roth ") : QString());
    };
    add(aCur.TSAContribMethod(), aCur.TSAContribValue(), aProp.TSAContribValue(), false);
    if (TframePayProjBase::GetHasTSARoth(*er))
        add(aCur.RothTSAContribMethod(), aCur.RothTSAValue(), aProp.RothTSAValue(), true);
    if (TframePayProjBase::GetHas457(*er)) {
        if (TDCAccount* f = TframePayProjBase::Get457Account(c))
            planName = PlanNameOf(*f);
        add(aCur.Four57ContribMethod(), aCur.Four57ContribValue(), aProp.Four57ContribValue(), false);
        if (TframePayProjBase::GetHas457Roth(*er))
            add(aCur.Roth457ContribMethod(), aCur.Roth457Value(), aProp.Roth457Value(), true);
    }
    QString rate;
    if (a.UseGlidePath())
        rate = FGlidePath ? FGlidePath->GetPreRetireDescrip(c.YearsUntilRetire()) : QStringLiteral("0%");
    else
        rate = TrimmedPercent(a.AccumROR(), 4);
    if (lines.isEmpty()) {
        FCTWDescrip = QStringLiteral("There are not changes to the retirement accounts and therefore no cost to wait "
                                     "is illustrated below.");
        return;
    }
    QString joined = lines.first();
    for (int i = 1; i < lines.count(); ++i)
        joined += (i == lines.count() - 1 ? QStringLiteral(", and ") : QStringLiteral(", ")) + lines[i];
    FCTWDescrip =
        QStringLiteral("If the account is to earn %1 until retirement, what will hypothetically occur if the decision "
                       "is made to wait before changing the client's contributions from %2? Two questions may be "
                       "asked: (1) What effect will waiting  have on the retirement account value at retirement?; "
                       "and (2) What effect will waiting have on the income during retirement? \"Cost of Waiting\" "
                       "reflects the cost of waiting before changing from their current retirement contributions to "
                       "the illustrated contributions.")
            .arg(rate, joined);
}

QString TdmPayProjPrint::AccumDescrip() const
{
    TPaycheck& cur = CurrentPaycheck();
    const TEmployer* er = cur.Employer();
    TRetirePerson& c = Client();
    TDCAccount* aPtr = c.DCAct();
    if (!er || !aPtr)
        return QStringLiteral("N/A");
    TDCAccount& a = *aPtr;
    QString s = QStringLiteral("In %1 the %2 account, with a balance of %3")
                    .arg(PayProjYearsText(c.YearsUntilRetire(), false), TframePayProjBase::GetTSAName(*er),
                         PayProjMoney(a.ActBalance()));
    if (a.ElectivePercent() > 0) {
        const int k = c.PayPerYear();
        s += QStringLiteral(", %1 deposit%2 %3of ")
                 .arg(k == 12 ? QStringLiteral("monthly") : QString::number(k), k >= 2 ? QStringLiteral("s") : QString(),
                      k == 12 ? QString() : QStringLiteral("per year "));
        if (cur.TSAContribMethod() == ecmPercent) {
            s += TrimmedPercent(a.ElectivePercent(), 4) + QStringLiteral(" of pay (with ");
            s += c.Raises() > 0 ? TrimmedPercent(c.Raises(), 2) + QStringLiteral(" raises per year)")
                                : QStringLiteral("no raises)");
        } else {
            s += TrimmedDollar(Dollars(cur.TSADollarCalc())) + QStringLiteral(" ");
            if (c.Raises() > 0)
                s += QStringLiteral(" (increasing by %1 per year with the client's raise)")
                         .arg(TrimmedPercent(c.Raises(), 2));
        }
    }
    return QStringLiteral("%1, and earning a %2 rate of return will grow to an estimated value at retirement of %3.")
        .arg(s, TrimmedPercent(a.AccumROR(), 4), PayProjMoney(a.RetireActBalance()));
}

QString TdmPayProjPrint::DistDescrip() const
{
    TRetirePerson& c = Client();
    TDCAccount* a = c.DCAct();
    if (!a)
        return QStringLiteral("N/A");
    TActRetireMonths& ml = a->MonthlyValues();
    if (ml.Count() < 2)
        return QStringLiteral("N/A");
    return QStringLiteral("A retirement account balance of %1 earning %2 interest annually will provide an %3 monthly "
                          "income. Payments will be made for %4, increasing by %5 per year, leaving a balance of %6 "
                          "(at life expectancy).")
        .arg(PayProjMoney(a->RetireActBalance()), TrimmedPercent(a->Payout().PayoutROR(), 4),
             PayProjMoney(ml[1].Dist(static_cast<TRetireAccountRequestType>(0))),
             PayProjYearsText(c.RetireLifeExpectYears(), false), TrimmedPercent(c.RetireCOLA(), 4),
             PayProjMoney(ml.Last().Balance()));
}

QString TdmPayProjPrint::YearsToWaitText(double aYears)
{
    if (aYears == 0)
        return QStringLiteral("Today");
    const double whole = std::floor(aYears);
    const double frac = aYears - whole;
    const QString wholeText = QString::number(static_cast<int>(whole));
    if (std::abs(frac - 0.5) <= 0.0099)
        return (aYears > 1 ? wholeText : QString()) + QStringLiteral("½");
    if (std::abs(frac - 0.25) <= 0.0099)
        return wholeText + QStringLiteral("¼");
    if (std::abs(frac - 0.75) <= 0.0099)
        return wholeText + QStringLiteral("¾");
    return TrimmedValue(aYears, 4);
}

// ---------------------------------------------------------------- pipelines

const TdmPayProjPrint::TTables& TdmPayProjPrint::Tables() const
{
    if (FTables)
        return *FTables;
    using F = TPipelineFieldType;
    auto t = std::make_shared<TTables>();

    // A growth or payout row: the year itself, or in the summary the year of
    // the summary row.
    const auto growth = [this](bool aSummary, auto aAnswer) {
        return [this, aSummary, aAnswer](int aRecord) -> QVariant {
            const int count = FAccumYears.Count();
            if (aRecord < 0 || aRecord >= (aSummary ? GetRecordCount(ppsSummary, count) : count))
                return {};
            const int n = aSummary ? GetSummaryModeIdx(aRecord, count) : aRecord;
            return aAnswer(FAccumYears[n], n);
        };
    };
    using G = TPayProjAccumYear;
    // The first year's deposits print only when there are some.
    const auto deposit = [](int n, double aValue) { return n == 0 && aValue == 0 ? QVariant() : QVariant(aValue); };
    for (const bool summary : {false, true}) {
        TPipelineFieldTable& table = summary ? t->GrowthSummary : t->Growth;
        const auto field = [&table, summary](const char* aName, bool aInSummary, auto aAnswer) {
            if (!summary || aInSummary)
                table.Field(QLatin1String(aName), F::pftFloat, aAnswer);
            else
                table.Undeclared(QLatin1String(aName), F::pftFloat, aAnswer);
        };
        const auto g = [&growth, summary](auto aAnswer) { return growth(summary, aAnswer); };
        field("Year", true, g([](const G& y, int) { return QVariant(y.Year()); }));
        field("Age", true, g([](const G& y, int) { return QVariant(y.Age()); }));
        field("EEAnnualTSADep", false, g([deposit](const G& y, int n) { return deposit(n, y.TSA().EEDeposit()); }));
        field("ERAnnualTSADep", false, g([deposit](const G& y, int n) { return deposit(n, y.TSA().ERDeposit()); }));
        field("TtlAnnualTSADep", true, g([deposit](const G& y, int n) { return deposit(n, y.TSA().TotalDeposits()); }));
        field("TSABalance", false, g([](const G& y, int) { return QVariant(y.TSA().Balance()); }));
        field("TtlAnnual457Dep", false, g([deposit](const G& y, int n) { return deposit(n, y.Four57().TotalDeposits()); }));
        field("457Balance", false, g([](const G& y, int) { return QVariant(y.Four57().Balance()); }));
        field("NonTSADeposit", false,
              g([deposit](const G& y, int n) { return deposit(n, y.TotalDeposit() - y.TSA().TotalDeposits()); }));
        field("NonTSABalance", false, g([](const G& y, int) { return QVariant(y.TotalBalance() - y.TSA().Balance()); }));
        field("BalanceTotal", true, g([](const G& y, int) { return QVariant(y.TotalBalance()); }));
    }

    using D = TPayProjDistYear;
    const auto payout = [this](bool aSummary, bool aDistribution, auto aAnswer) {
        return [this, aSummary, aDistribution, aAnswer](int aRecord) -> QVariant {
            const int count = FDistYears.Count();
            if (aRecord < 0 || aRecord >= (aSummary ? GetRecordCount(ppsSummary, count) : count))
                return {};
            int n = aSummary ? GetSummaryModeIdx(aRecord, count) : aRecord;
            // The first summary row shows the first year's distribution beside the balance at retirement.
            if (aSummary && aDistribution && n == 0 && count > 1)
                n = 1;
            return aAnswer(FDistYears[n], n);
        };
    };
    for (const bool summary : {false, true}) {
        TPipelineFieldTable& table = summary ? t->PayoutSummary : t->Payout;
        table.Field("Year", F::pftInteger, payout(summary, false, [](const D& y, int) { return QVariant(y.Year()); }))
            .Field("Age", F::pftInteger, payout(summary, false, [](const D& y, int) { return QVariant(y.Age()); }))
            .Field("MonthlyDist", F::pftFloat, payout(summary, true, [](const D& y, int n) {
                       return n == 0 && y.TotalDist() == 0 ? QVariant() : QVariant(y.TotalDist());
                   }))
            .Field("EndOfYearBalance", F::pftFloat, payout(summary, false, [](const D& y, int) { return QVariant(y.TotalBalance()); }))
            .Field("AccumDist", F::pftFloat, payout(summary, false, [](const D& y, int n) {
                       return n == 0 && y.AccumDist() == 0 ? QVariant() : QVariant(y.AccumDist());
                   }));
    }

    using P = TProjPromptItem;
    TRecordFieldTable<P> prompts(QStringLiteral("plPayProjPrompts"), [this](int aRecord) -> const P* {
        return aRecord >= 0 && aRecord < FProjPrompts.Count() ? &FProjPrompts[aRecord] : nullptr;
    });
    prompts.Field("Prompt", F::pftString, [](const P& p) -> QVariant { return p.Prompt(); })
        .Field("Value", F::pftString, [](const P& p) -> QVariant { return p.Value(); })
        .Field("PromptType", F::pftInteger, [](const P& p) -> QVariant { return static_cast<int>(p.PromptType()); });
    t->Prompts = prompts.Table();

    using C = TPayContribDescrip;
    TRecordFieldTable<C> contrib(QStringLiteral("plPayContribInfo"), [this](int aRecord) -> const C* {
        return aRecord >= 0 && aRecord < FContribDescrips.Count() ? &FContribDescrips[aRecord] : nullptr;
    });
    contrib.Field("ActName", F::pftString, [](const C& d) -> QVariant { return d.ActName; })
        .Field("ContribDescrip", F::pftMemo, [](const C& d) -> QVariant { return d.ContribDescrip; });
    t->ContribInfo = contrib.Table();

    const auto always = [](auto aAnswer) { return [aAnswer](int) -> QVariant { return aAnswer(); }; };
    t->Config
        .Field("TSAHasERContrib", F::pftBoolean, always([this] {
                   const TEmployer* er = CurrentPaycheck().Employer();
                   return QVariant(er && er->TSA().HasERContrib());
               }))
        .Field("Disclaimer", F::pftMemo, always([] { return QVariant(Disclaimer()); }))
        .Field("GROWTH_INTEREST_PIC", F::pftString, always([this] {
                   const TDCAccount* a = Client().DCAct();
                   return a ? QVariant(TrimmedPercent(a->AccumROR(), 4)) : QVariant();
               }))
        .Field("DEPOSIT_INCREASE_PIC", F::pftString, always([this] {
                   const TEmployer* er = CurrentPaycheck().Employer();
                   return er ? QVariant(TrimmedPercent(er->RaisePercent(), 4)) : QVariant();
               }))
        .Field("CTWDescrip", F::pftMemo, always([this] { return QVariant(FCTWDescrip); }));

    using W = TPayPrjoCTWYear;
    TRecordFieldTable<W> wait(QStringLiteral("plCostToWait"), [this](int aRecord) -> const W* {
        if (aRecord < 0 || aRecord >= static_cast<int>(FCTWRecordIndexes.size()))
            return nullptr;
        const int index = FCTWRecordIndexes[static_cast<std::size_t>(aRecord)];
        return index >= 0 && index < FCTWYears.Count() ? &FCTWYears[index] : nullptr;
    });
    wait.Field("Years", F::pftString, [](const W& r) -> QVariant { return YearsToWaitText(r.YearsToWait()); })
        .Field("AvgPayout", F::pftFloat, [](const W& r) -> QVariant { return r.AvgPayout(); })
        .Field("AvgPayoutChangeDollar", F::pftFloat, [](const W& r) -> QVariant { return r.PayoutDollarChange(); })
        .Field("AvgPayoutChangePercent", F::pftFloat, [](const W& r) -> QVariant { return r.PayoutPercentChange(); })
        .Field("ActValue", F::pftFloat, [](const W& r) -> QVariant { return r.ActBalance(); })
        .Field("ActValueChangeDollar", F::pftFloat, [](const W& r) -> QVariant { return r.BalanceDollarChange(); })
        .Field("ActValueChangePercent", F::pftFloat, [](const W& r) -> QVariant { return r.BalancePercentChange(); });
    t->CostToWait = wait.Table();

    // The zero-percent layouts are declared, but the catalogue never enables
    // them, so their pipelines hold no record.
    const auto none = [](int) { return QVariant(); };
    for (const char* f : {"CurrBalance", "AccumYears", "DepPerYear", "DepValue", "DepIncrease", "AccumROR",
                          "AnnualFeePercent", "RetireBalance", "YearsInRetire", "DistPerYear", "InitialPaymentValue",
                          "DistROR", "DistPaymentIncrease", "AccumDisclaimer", "DistDisclaimer"})
        t->ZeroPercentPrompts.Field(QLatin1String(f), F::pftString, none);
    for (TPipelineFieldTable* table : {&t->ZeroPercentAccum, &t->ZeroPercentDist})
        for (const char* f : {"Year", "Age", table == &t->ZeroPercentAccum ? "AnnualContrib" : "AnnualDist", "AnnualFee", "EOYBalance"})
            table->Field(QLatin1String(f), F::pftFloat, none);

    for (const TPipelineFieldTable* table : {&t->Growth, &t->GrowthSummary, &t->Payout, &t->PayoutSummary, &t->Prompts,
                                             &t->ContribInfo, &t->Config, &t->CostToWait, &t->ZeroPercentPrompts,
                                             &t->ZeroPercentAccum, &t->ZeroPercentDist})
        table->Check();
    FTables = std::move(t);
    return *FTables;
}

QVariant TdmPayProjPrint::ActGrowthValue(int aRecord, const QString& aField, bool aSummary) const
{
    return (aSummary ? Tables().GrowthSummary : Tables().Growth).Value(aRecord, aField);
}

QVariant TdmPayProjPrint::ActPayoutValue(int aRecord, const QString& aField, bool aSummary) const
{
    return (aSummary ? Tables().PayoutSummary : Tables().Payout).Value(aRecord, aField);
}

QVariant TdmPayProjPrint::PromptsValue(int aRecord, const QString& aField) const
{
    return Tables().Prompts.Value(aRecord, aField);
}

QVariant TdmPayProjPrint::ContribInfoValue(int aRecord, const QString& aField) const
{
    return Tables().ContribInfo.Value(aRecord, aField);
}

QVariant TdmPayProjPrint::ConfigValue(const QString& aField) const
{
    return Tables().Config.Value(0, aField);
}

QVariant TdmPayProjPrint::CostToWaitValue(int aRecord, const QString& aField) const
{
    return Tables().CostToWait.Value(aRecord, aField);
}

void TdmPayProjPrint::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) const
{
    aHooks.Components.insert(QStringLiteral("PayProjPromptLine"), [this](TComponentPrint& aPrint) {
        const int type = PromptsValue(aPrint.Record, QStringLiteral("PromptType")).toInt();
        aPrint.Font.Bold = type == static_cast<int>(TProjPromptType::pptHeader);
    });
    const TTables& t = Tables();
    const int accum = FAccumYears.Count();
    const int dist = FDistYears.Count();
    aPipelines.Add(t.Growth.MakePipeline(accum));
    aPipelines.Add(t.GrowthSummary.MakePipeline(GetRecordCount(ppsSummary, accum)));
    aPipelines.Add(t.Payout.MakePipeline(dist));
    aPipelines.Add(t.PayoutSummary.MakePipeline(GetRecordCount(ppsSummary, dist)));
    aPipelines.Add(t.Prompts.MakePipeline(FProjPrompts.Count()));
    aPipelines.Add(t.ContribInfo.MakePipeline(FContribDescrips.Count()));
    aPipelines.Add(t.Config.MakePipeline(1));
    aPipelines.Add(t.CostToWait.MakePipeline(static_cast<int>(FCTWRecordIndexes.size())));
    aPipelines.Add(t.ZeroPercentPrompts.MakePipeline(0));
    aPipelines.Add(t.ZeroPercentAccum.MakePipeline(0));
    aPipelines.Add(t.ZeroPercentDist.MakePipeline(0));
}
