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
#include "platform/report/ReportPipeline.h"
#include "reports/RTFPreparer.h"

#include <cmath>

namespace {

QString PayProjMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {QVariant::fromValue(aValue)}); }
QString PayProjMoney(double aDollars) { return PayProjMoney(Currency(aDollars)); }
double Dollars(Currency aValue) { return aValue.ToDouble(); }

bool SameName(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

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

QVariant TdmPayProjPrint::ActGrowthValue(int aRecord, const QString& aField, bool aSummary) const
{
    const int count = FAccumYears.Count();
    if (aRecord < 0 || aRecord >= (aSummary ? GetRecordCount(ppsSummary, count) : count))
        return {};
    const int n = aSummary ? GetSummaryModeIdx(aRecord, count) : aRecord;
    const TPayProjAccumYear& y = FAccumYears[n];
    const auto deposit = [n](double aValue) { return n == 0 && aValue == 0 ? QVariant() : QVariant(aValue); };
    if (SameName(aField, "Year"))
        return y.Year();
    if (SameName(aField, "Age"))
        return y.Age();
    if (SameName(aField, "EEAnnualTSADep"))
        return deposit(y.TSA().EEDeposit());
    if (SameName(aField, "ERAnnualTSADep"))
        return deposit(y.TSA().ERDeposit());
    if (SameName(aField, "TtlAnnualTSADep"))
        return deposit(y.TSA().TotalDeposits());
    if (SameName(aField, "TSABalance"))
        return y.TSA().Balance();
    if (SameName(aField, "TtlAnnual457Dep"))
        return deposit(y.Four57().TotalDeposits());
    if (SameName(aField, "457Balance"))
        return y.Four57().Balance();
    if (SameName(aField, "NonTSADeposit"))
        return deposit(y.TotalDeposit() - y.TSA().TotalDeposits());
    if (SameName(aField, "NonTSABalance"))
        return y.TotalBalance() - y.TSA().Balance();
    if (SameName(aField, "BalanceTotal"))
        return y.TotalBalance();
    return {};
}

QVariant TdmPayProjPrint::ActPayoutValue(int aRecord, const QString& aField, bool aSummary) const
{
    const int count = FDistYears.Count();
    if (aRecord < 0 || aRecord >= (aSummary ? GetRecordCount(ppsSummary, count) : count))
        return {};
    int n = aSummary ? GetSummaryModeIdx(aRecord, count) : aRecord;
    // The first summary row shows the first year's distribution beside the balance at retirement.
    if (aSummary && n == 0 && count > 1 && SameName(aField, "MonthlyDist"))
        n = 1;
    const TPayProjDistYear& y = FDistYears[n];
    if (SameName(aField, "Year"))
        return y.Year();
    if (SameName(aField, "Age"))
        return y.Age();
    if (SameName(aField, "MonthlyDist"))
        return n == 0 && y.TotalDist() == 0 ? QVariant() : QVariant(y.TotalDist());
    if (SameName(aField, "EndOfYearBalance"))
        return y.TotalBalance();
    if (SameName(aField, "AccumDist"))
        return n == 0 && y.AccumDist() == 0 ? QVariant() : QVariant(y.AccumDist());
    return {};
}

QVariant TdmPayProjPrint::PromptsValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FProjPrompts.Count())
        return {};
    const TProjPromptItem& item = FProjPrompts[aRecord];
    if (SameName(aField, "Prompt"))
        return item.Prompt();
    if (SameName(aField, "Value"))
        return item.Value();
    if (SameName(aField, "PromptType"))
        return static_cast<int>(item.PromptType());
    return {};
}

QVariant TdmPayProjPrint::ContribInfoValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FContribDescrips.Count())
        return {};
    const TPayContribDescrip& d = FContribDescrips[aRecord];
    if (SameName(aField, "ActName"))
        return d.ActName;
    if (SameName(aField, "ContribDescrip"))
        return d.ContribDescrip;
    return {};
}

QVariant TdmPayProjPrint::ConfigValue(const QString& aField) const
{
    const TEmployer* er = CurrentPaycheck().Employer();
    const TDCAccount* a = Client().DCAct();
    if (SameName(aField, "TSAHasERContrib"))
        return er && er->TSA().HasERContrib();
    if (SameName(aField, "Disclaimer"))
        return Disclaimer();
    if (SameName(aField, "GROWTH_INTEREST_PIC"))
        return a ? TrimmedPercent(a->AccumROR(), 4) : QVariant();
    if (SameName(aField, "DEPOSIT_INCREASE_PIC"))
        return er ? TrimmedPercent(er->RaisePercent(), 4) : QVariant();
    if (SameName(aField, "CTWDescrip"))
        return FCTWDescrip;
    return {};
}

QVariant TdmPayProjPrint::CostToWaitValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= static_cast<int>(FCTWRecordIndexes.size()))
        return {};
    const int index = FCTWRecordIndexes[static_cast<std::size_t>(aRecord)];
    if (index < 0 || index >= FCTWYears.Count())
        return {};
    const TPayPrjoCTWYear& row = FCTWYears[index];
    if (SameName(aField, "Years"))
        return YearsToWaitText(row.YearsToWait());
    if (SameName(aField, "AvgPayout"))
        return row.AvgPayout();
    if (SameName(aField, "AvgPayoutChangeDollar"))
        return row.PayoutDollarChange();
    if (SameName(aField, "AvgPayoutChangePercent"))
        return row.PayoutPercentChange();
    if (SameName(aField, "ActValue"))
        return row.ActBalance();
    if (SameName(aField, "ActValueChangeDollar"))
        return row.BalanceDollarChange();
    if (SameName(aField, "ActValueChangePercent"))
        return row.BalancePercentChange();
    return {};
}

void TdmPayProjPrint::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks) const
{
    aHooks.Components.insert(QStringLiteral("PayProjPromptLine"), [this](TComponentPrint& aPrint) {
        const int type = PromptsValue(aPrint.Record, QStringLiteral("PromptType")).toInt();
        aPrint.Font.Bold = type == static_cast<int>(TProjPromptType::pptHeader);
    });
    const auto declare = [](const char* aName, int aCount, std::initializer_list<const char*> aFields) {
        TReportPipeline d{QLatin1String(aName), {}, aCount, {}};
        for (const char* f : aFields)
            d.Fields.append({QLatin1String(f)});
        return d;
    };
    const auto add = [&aPipelines](TReportPipeline aDeclaration, TJITPipeline::TGetFieldValue aGetter) {
        aPipelines.Add(std::make_shared<TJITPipeline>(aDeclaration, std::move(aGetter)));
    };
    const int accum = FAccumYears.Count();
    const int dist = FDistYears.Count();
    const std::initializer_list<const char*> growth = {
        "Year", "Age", "EEAnnualTSADep", "ERAnnualTSADep", "TtlAnnualTSADep", "TSABalance", "TtlAnnual457Dep",
        "457Balance", "NonTSADeposit", "NonTSABalance", "BalanceTotal"};
    const std::initializer_list<const char*> payout = {"Year", "Age", "MonthlyDist", "EndOfYearBalance", "AccumDist"};
    add(declare("plActGrowth", accum, growth),
        [this](int aRecord, const QString& aField) { return ActGrowthValue(aRecord, aField, false); });
    add(declare("plActGrowthSummary", GetRecordCount(ppsSummary, accum),
                {"Year", "Age", "TtlAnnualTSADep", "BalanceTotal"}),
        [this](int aRecord, const QString& aField) { return ActGrowthValue(aRecord, aField, true); });
    add(declare("plActPayout", dist, payout),
        [this](int aRecord, const QString& aField) { return ActPayoutValue(aRecord, aField, false); });
    add(declare("plActPayoutSummary", GetRecordCount(ppsSummary, dist), payout),
        [this](int aRecord, const QString& aField) { return ActPayoutValue(aRecord, aField, true); });
    add(declare("plPayProjPrompts", FProjPrompts.Count(), {"Prompt", "Value", "PromptType"}),
        [this](int aRecord, const QString& aField) { return PromptsValue(aRecord, aField); });
    add(declare("plPayContribInfo", FContribDescrips.Count(), {"ActName", "ContribDescrip"}),
        [this](int aRecord, const QString& aField) { return ContribInfoValue(aRecord, aField); });
    add(declare("plPayProjectConfig", 1,
                {"TSAHasERContrib", "Disclaimer", "GROWTH_INTEREST_PIC", "DEPOSIT_INCREASE_PIC", "CTWDescrip"}),
        [this](int, const QString& aField) { return ConfigValue(aField); });
    add(declare("plCostToWait", static_cast<int>(FCTWRecordIndexes.size()),
                {"RecId", "Years", "AvgPayout", "AvgPayoutChangeDollar", "AvgPayoutChangePercent", "ActValue",
                 "ActValueChangeDollar", "ActValueChangePercent"}),
        [this](int aRecord, const QString& aField) { return CostToWaitValue(aRecord, aField); });
    // Declared for the layouts that name them; nothing fills them.
    add(declare("plPayProjZeroPercentPrompts", 0,
                {"CurrBalance", "AccumYears", "DepPerYear", "DepValue", "DepIncrease", "AccumROR", "AnnualFeePercent",
                 "RetireBalance", "YearsInRetire", "DistPerYear", "InitialPaymentValue", "DistROR",
                 "DistPaymentIncrease", "AccumDisclaimer", "DistDisclaimer"}),
        [](int, const QString&) { return QVariant(); });
    add(declare("plPayProjZeroPercentAccum", 0, {"Year", "Age", "AnnualContrib", "AnnualFee", "EOYBalance"}),
        [](int, const QString&) { return QVariant(); });
    add(declare("plPayProjZeroPercentDist", 0, {"Year", "Age", "AnnualDist", "AnnualFee", "EOYBalance"}),
        [](int, const QString&) { return QVariant(); });
}
