#include "model/tax/paycheck/Fed1040.h"

#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/tax/tables/TaxTables.h"
#include "model/tax/tables/TaxedPaycheck.h"
#include "model/tax/employer/Employer.h"
#include "model/tax/employer/PayIncomeEvents.h"
#include "model/tax/employer/PaycheckItems.h"
#include "model/tax/employer/PaycheckLocalTaxes.h"
#include "model/tax/paycheck/Paycheck.h"
#include "model/tax/paycheck/PayrollTaxes.h"

#include <algorithm>

namespace {

constexpr int Federal1040Table = 89;
const Currency Cent = Currency::FromRaw(100);
Currency Cents(Currency aValue) { return RoundCurrencyToCents(aValue); }
Currency Fed1040Pct(Currency aBase, double aPercent) { return Cents(aBase * (aPercent / 100.0)); }

// The tax year of the 1040 table: its default year, else its last.
TTaxYear* Federal1040Year()
{
    TTaxTable& table = TaxTables().TaxTableByID(Federal1040Table);
    const int idx = table.Years().DefaultYearIdx();
    return idx < 0 ? nullptr : &table.Years()[idx];
}

// The Social Security and Medicare wages of a person's recorded year to date,
// by the employer's rules for additional income and section 125 amounts.
Currency Fed1040YTDFICAWages(const TPaycheck& aCheck, const TPaycheckYTDValues& aYTD)
{
    Currency wages = aYTD.Income();
    if (const TEmployer* er = aCheck.Employer()) {
        if (!er->HiddenFields().HideAddIncome() && er->AddIncomeSubjectToFICA())
            wages += aYTD.AddIncome();
        if (!er->HiddenFields().HideSec125())
            wages -= aYTD.Sec125();
    }
    return std::max(Currency(), wages);
}

// Puts a paycheck value back when the scope ends, also on error.
template <class T>
struct TRestore
{
    std::function<void(const T&)> Set;
    T Value;
    ~TRestore() { Set(Value); }
};

} // namespace

// --- input holders

void TFed1040Inputs::SetMoney(Currency& aField, Currency aValue)
{
    if (!CurrencyDiffers(aField, aValue))
        return;
    aField = aValue;
    if (OnChanged)
        OnChanged();
}

Currency TAdjToIncome::Total() const
{
    return FStudentLoan + FMSA + FQualfiedPlans + FAlimony + FSelfEmployIns + FEarlyWIthdrawlPenalty + FSelfEmployTax +
           FIRA + FMovingExpense + FTeacherJobExpenses;
}

Currency TFedAddIncome::Total() const
{
    return FBusiness + FOther + FIRADist + FInterest + FCapitalGains + FPensionDist + FAlimony + FUnreported +
           FRefunds + FDividend + FRents;
}

Currency TFedSchedA::GetTotalDeductions(const QString& aStatusAbbr, Currency aStateTaxes, Currency aMAGI) const
{
    TTaxYear* year = Federal1040Year();
    Currency stateLocal = aStateTaxes + FRealEstateTaxes;
    if (const auto cap = StateLocalTaxCap(year ? year->TaxYearID() : Clock::CurrentYear(), aStatusAbbr, aMAGI))
        stateLocal = std::min(stateLocal, *cap);
    const Currency itemised = stateLocal + FTheft + FOtherTaxes + FJobExpenses + FPoints + FOtherInterest +
                              FOtherDeductions + FInterest + FMedicalDental + FMortgage + FCharity + FOtherMortgage;
    Currency standard;
    if (year)
        if (const TTaxStatus* status = year->Statuses().StatusByAbbr(aStatusAbbr))
            standard = status->Deduction();
    return std::max(itemised, standard);
}

void TFederalAnnualValues::SetInclude(bool aValue)
{
    if (FInclude == aValue)
        return;
    FInclude = aValue;
    if (OnChanged)
        OnChanged();
}

// --- the estimate

TFed1040Calcs::TFed1040Calcs(const TPaycheckCalcs& aPaychecks)
{
    TNotifyEvent changed;
    changed.Data = this;
    changed.Code = QByteArrayLiteral("Fed1040Changed");
    changed.Call = [this](void*) { Invalidate(); };
    FClientYTDValues = std::make_unique<TPaycheckYTDValues>(changed);
    FSpouseYTDValues = std::make_unique<TPaycheckYTDValues>(changed);
    for (TFed1040Inputs* inputs :
         std::initializer_list<TFed1040Inputs*>{&FAdjIncome, &FAddIncome, &FScheduleA, &FSpouseAnnual, &FClientAnnual})
        inputs->OnChanged = [this] { Invalidate(); };
    for (int k = 0; k < PaycheckIllustrationTypeCount; ++k)
        FReturns[k] = std::make_unique<TFed1040Return>(*this, aPaychecks[csClient][k], aPaychecks[csSpouse][k],
                                                       static_cast<TPaycheckIllustrationType>(k));
}

TFed1040Calcs::~TFed1040Calcs() = default;

TPaycheckYTDValues& TFed1040Calcs::GetYTDValues(TClientSpouse aIndex) const
{
    return aIndex == csSpouse ? *FSpouseYTDValues : *FClientYTDValues;
}

void TFed1040Calcs::Invalidate()
{
    for (auto& r : FReturns)
        if (r)
            r->Invalidate();
}

void TFed1040Calcs::SetIncludeSpousePaycheck(bool aValue)
{
    if (FIncludeSpousePaycheck != aValue) {
        FIncludeSpousePaycheck = aValue;
        Invalidate();
    }
}

void TFed1040Calcs::SetFedStatusAbbr(const QString& aValue)
{
    if (FFedStatusAbbr.compare(aValue, Qt::CaseInsensitive) != 0) {
        FFedStatusAbbr = aValue;
        Invalidate();
    }
}

QString TFed1040Calcs::FedStatusName() const
{
    TTaxYear* year = Federal1040Year();
    const TTaxStatus* status = year ? year->Statuses().StatusByAbbr(FFedStatusAbbr) : nullptr;
    return status && status->StatusAbbr().compare(FFedStatusAbbr, Qt::CaseInsensitive) == 0
               ? status->StatusName()
               : QStringLiteral("Unassigned");
}

void TFed1040Calcs::SetUseYTD(bool aValue)
{
    if (FUseYTD != aValue) {
        FUseYTD = aValue;
        Invalidate();
    }
}

#define ZARQ_CALCS_MONEY(Name)                                                                                   \
    void TFed1040Calcs::Set##Name(Currency aValue)                                                              \
    {                                                                                                           \
        if (CurrencyDiffers(F##Name, aValue)) {                                                                 \
            F##Name = aValue;                                                                                   \
            Invalidate();                                                                                       \
        }                                                                                                       \
    }
ZARQ_CALCS_MONEY(QuarterlyPayments)
ZARQ_CALCS_MONEY(TaxCreditLimited)
ZARQ_CALCS_MONEY(TaxCreditUnLimited)
#undef ZARQ_CALCS_MONEY

bool TFed1040Calcs::HasYTDValues() const
{
    return FClientYTDValues->CheckNo() > 0 || (HighCS() == csSpouse && FSpouseYTDValues->CheckNo() > 0);
}

// --- one return

TFed1040Return::TFed1040Return(TFed1040Calcs& aCalcs, TPaycheck* aClientPaycheck, TPaycheck* aSpousePaycheck,
                               TPaycheckIllustrationType aIT)
    : FFedCalcs(aCalcs), FTaxTiers(std::make_unique<TTaxedPaycheckTiers>()),
      FFederal1040Taxes(std::make_unique<TTaxedPaycheck>(TaxTables())), FIllType(aIT),
      FClientPaycheck(aClientPaycheck), FSpousePaycheck(aSpousePaycheck),
      FClientIncomeLog(std::make_unique<TPayIncomeEvents>()), FSpouseIncomeLog(std::make_unique<TPayIncomeEvents>())
{
}

TFed1040Return::~TFed1040Return() = default;

bool TFed1040Return::UseYTD() const
{
    switch (FIllType) {
    case pitWholeYear:
        return false;
    case pitPartialYear:
        return true;
    case pitCurrent: {
        TPaycheckIllustrationType active = pitCurrent;
        if (FFedCalcs.OnGetActiveScenario)
            FFedCalcs.OnGetActiveScenario(pitCurrent, active);
        if (active == pitWholeYear)
            return false;
        if (active == pitPartialYear)
            return true;
        return FFedCalcs.UseYTD();
    }
    default:
        return FFedCalcs.UseYTD();
    }
}

bool TFed1040Return::AllowUseYTDOption() const { return FIllType != pitWholeYear && FIllType != pitPartialYear; }

void TFed1040Return::EnsureCalculated()
{
    if (FDirty && !FCalculating)
        Calculate();
}

Currency TFed1040Return::ClientIncome() { EnsureCalculated(); return FClientIncome; }
Currency TFed1040Return::SpouseIncome() { EnsureCalculated(); return FSpouseIncome; }
Currency TFed1040Return::TotalWages() { EnsureCalculated(); return FClientIncome + FSpouseIncome; }
Currency TFed1040Return::TaxWithheld() { EnsureCalculated(); return FTaxWithheld; }
Currency TFed1040Return::TaxDue() { EnsureCalculated(); return FTaxDue; }
Currency TFed1040Return::TaxCreditCalc() { EnsureCalculated(); return FTaxCreditCalc; }
Currency TFed1040Return::ClientTSA() { EnsureCalculated(); return FClientTSA; }
Currency TFed1040Return::SpouseTSA() { EnsureCalculated(); return FSpouseTSA; }
Currency TFed1040Return::ClientERTSA() { EnsureCalculated(); return FClientERTSA; }
Currency TFed1040Return::SpouseERTSA() { EnsureCalculated(); return FSpouseERTSA; }
Currency TFed1040Return::QualifiedPlanSavingsCredit() { EnsureCalculated(); return FLowIncomeTaxCredit; }
Currency TFed1040Return::SchedAStateTaxes() { EnsureCalculated(); return FSchedAStateTaxes; }
Currency TFed1040Return::SelfEmploymentTax() { EnsureCalculated(); return FSelfEmploymentTax; }
int TFed1040Return::TaxYear() { EnsureCalculated(); return FTaxYear; }
TPayIncomeEvents& TFed1040Return::ClientIncomeLog() { EnsureCalculated(); return *FClientIncomeLog; }
TPayIncomeEvents& TFed1040Return::SpouseIncomeLog() { EnsureCalculated(); return *FSpouseIncomeLog; }

Currency TFed1040Return::SchedATotal()
{
    EnsureCalculated();
    return FFedCalcs.ScheduleA().GetTotalDeductions(FFedCalcs.FedStatusAbbr(), FSchedAStateTaxes,
                                                    AdjustedGrossIncome());
}

Currency TFed1040Return::AdjustedGrossIncome()
{
    EnsureCalculated();
    return FClientIncome + FSpouseIncome + FFedCalcs.AddIncome().Total() - FFedCalcs.AdjIncome().Total();
}

Currency TFed1040Return::NetTaxable()
{
    EnsureCalculated();
    return AdjustedGrossIncome() - SchedATotal();
}

Currency TFed1040Return::Refund()
{
    EnsureCalculated();
    const Currency owed = FTaxDue - FTaxCreditCalc;
    return FTaxWithheld - std::max(Currency(), owed);
}

double TFed1040Return::MarginalTaxBracket() const
{
    const TTaxedPaycheckTier* top = FTaxTiers->TopIncomeBracket();
    return top ? top->Rate() : 0.0;
}

Currency TFed1040Return::GetFedBracketInfo(int aInfoType)
{
    switch (aInfoType) {
    case fbiNetTaxable:
        return NetTaxable();
    case fbiTaxDue:
        return TaxDue();
    case fbiTaxBracket:
        EnsureCalculated();
        return Currency(FTaxBracket);
    case fbiTaxBracketTaxes:
        EnsureCalculated();
        return FTaxBracketTaxes;
    default:
        return Currency(-1);
    }
}

void TFed1040Return::Assign(const TFed1040Return& a)
{
    FDirty = true;
    FClientIncome = a.FClientIncome;
    FSpouseIncome = a.FSpouseIncome;
    FClientIncomeLog->Assign(*a.FClientIncomeLog);
    FSpouseIncomeLog->Assign(*a.FSpouseIncomeLog);
    FTaxWithheld = a.FTaxWithheld;
    FTaxDue = a.FTaxDue;
    FTaxCreditCalc = a.FTaxCreditCalc;
    FLowIncomeTaxCredit = a.FLowIncomeTaxCredit;
    FClientTSA = a.FClientTSA;
    FSpouseTSA = a.FSpouseTSA;
    FClientERTSA = a.FClientERTSA;
    FSpouseERTSA = a.FSpouseERTSA;
}

void TFed1040Return::AddCheck(TClientSpouse aPerson, TPaycheck& c, Currency& aContribBase, Currency& aFICAWages)
{
    c.SetFICAYTDWages(aFICAWages);
    const Currency taxable = c.NetTaxableCalc();
    PersonIncome(aPerson) += taxable;
    PersonLog(aPerson).Add(QStringLiteral("Check #") + QString::number(c.CheckNo()), taxable);
    PersonTSA(aPerson) += c.TSADollarCalc();
    PersonERTSA(aPerson) += c.EmployerTSACalc();
    FTaxWithheld += c.FedTaxCalc();
    FStateTaxWithheld += c.StateTaxCalc();
    aContribBase += c.TSADollarCalc();
    if (c.Employer() && !c.Employer()->HiddenFields().Hide457())
        aContribBase += c.Four57DollarCalc();
    aFICAWages += c.FICAWagesCalc();
}

void TFed1040Return::AddSummerChecks(TClientSpouse aPerson, TPaycheck& c, Currency aAccum, const TSummerPay& s,
                                     Currency& aContribBase, Currency& aFICAWages)
{
    const TPaycheckYTDValues& ytd = FFedCalcs.GetYTDValues(aPerson);
    if (UseYTD() && s.AfterCheckNo() < ytd.CheckNo())
        return;
    if (s.NumberOfChecks() <= 0)
        return;
    if (s.CalcAfterFedStateTaxes()) {
        if (!s.WithholdTSA() || (c.TSADollarCalc().IsZero() && c.TSAPercentCalc() == 0))
            return;
        if (c.TSAContribMethod() == ecmDollar && c.Employer() && !c.Employer()->TSA().HasERContrib()) {
            PersonTSA(aPerson) += c.TSADollarCalc() * s.NumberOfChecks();
            return;
        }
    }
    TEmployer* er = c.Employer();
    TPaycheck summer;
    summer.SetEmployer(er);
    summer.SetIncome(Cents(aAccum / s.NumberOfChecks()));
    summer.SetSummerPayMethod(spmInactive);
    summer.SetFedStatus(c.FedStatus());
    summer.SetFedAllow(c.FedAllow());
    summer.SetFedAddTx(c.FedAddTx());
    // The same Form W-4 as the regular checks: the older form's allowances
    // above, the 2020 form's Step 2 box and additional deductions here.
    summer.SetFedUsePre2020W4(c.FedUsePre2020W4());
    summer.SetFedMultipleJobs(c.FedMultipleJobs());
    summer.SetFedAddDeduct(c.FedAddDeduct());
    summer.SetFedUsePercent(c.FedUsePercent());
    summer.SetFedPercent(c.FedPercent());
    summer.SetStateMethod(c.StateMethod());
    summer.SetStateTaxTableID(c.StateTaxTableID());
    summer.SetStateStatus(c.StateStatus());
    summer.SetStateAllow(c.StateAllow());
    summer.SetStateAddTx(c.StateAddTx());
    summer.SetStateUsePercent(c.StateUsePercent());
    summer.SetStatePercent(c.StatePercent());
    summer.LocalTaxes().AssignTaxValues(c.LocalTaxes());
    summer.SetSec125(c.Sec125());
    summer.SetFICAMethod(c.FICAMethod());
    summer.SetFICARate(c.FICARate());
    summer.SetMedicareRate(c.MedicareRate());
    summer.SetDOB(c.DOB());
    summer.SetDOE(c.DOE());
    if (s.WithholdTSA()) {
        summer.SetTSAContribConfig(c.TSAContribConfig());
        if (c.TSAContribMethod() == ecmPercent)
            summer.SetTSAPercent(c.TSAPercent());
        else
            summer.SetTSADollar(c.TSADollar());
    }
    std::unique_ptr<TRestore<TContribMethod>> pensionBack;
    if (s.WithholdPension()) {
        summer.SetPensionDollar(c.PensionDollar());
        summer.SetPensionPercent(c.PensionPercent());
    } else if (er) {
        pensionBack = std::make_unique<TRestore<TContribMethod>>(
            TRestore<TContribMethod>{[er](const TContribMethod& m) { er->SetPensionContribMethod(m); },
                                     er->PensionContribMethod()});
        er->SetPensionContribMethod(cmNone);
    }
    if (s.Withhold457()) {
        summer.SetFour57ContribConfig(c.Four57ContribConfig());
        summer.SetFour57Dollar(c.Four57Dollar());
        summer.SetFour57Percent(c.Four57Percent());
    }
    summer.Invalidate();
    for (int i = 0; i < s.NumberOfChecks(); ++i)
        AddCheck(aPerson, summer, aContribBase, aFICAWages);
}

void TFed1040Return::AddPerson(TClientSpouse aPerson, TPaycheck& c, Currency& aContribBase)
{
    TEmployer* er = c.Employer();
    const bool summerActive = c.SummerPayActive();
    const TSummerPay& s = er && c.SummerPayMethod() == spmERValues ? er->SummerPay() : c.SummerPay();
    const TPaycheckYTDValues& ytd = FFedCalcs.GetYTDValues(aPerson);
    const bool useYTD = UseYTD();
    Currency accum;
    if (summerActive && useYTD) {
        if (s.Method() == spsmDollar) {
            accum = Currency(s.SubtractValue()) * ytd.CheckNo();
        } else {
            accum = Fed1040Pct(ytd.Income(), s.SubtractValue());
            if (s.AddIncomeSubToSummerPay())
                accum += Fed1040Pct(ytd.AddIncome(), s.SubtractValue());
        }
    }
    const int first = useYTD ? ytd.CheckNo() + 1 : 1;
    const int last = c.ActualPayPerYear();
    const Currency income = c.Income();
    // The Social Security and Medicare wages paid so far this year: the recorded
    // year to date, then each check as the loop pays it, raises included.
    Currency ficaWages = useYTD && ytd.HasYTDData() ? Fed1040YTDFICAWages(c, ytd) : Currency();
    TRestore<int> checkBack{[&c](const int&) {
                                c.SetCheckNo(0);
                                c.SetFICAYTDWages(std::nullopt);
                            },
                            0};
    for (int n = first; n <= last; ++n) {
        TRestore<Currency> incomeBack{[&c](const Currency& v) { c.SetIncome(v); }, income};
        c.SetCheckNo(n);
        if (er && er->RaiseCheckNo() > first && er->RaiseCheckNo() <= n)
            c.SetIncome(Cents(income * (1 + er->RaisePercent() / 100)));
        AddCheck(aPerson, c, aContribBase, ficaWages);
        if (summerActive) {
            if (s.Method() == spsmDollar) {
                accum += Currency(s.SubtractValue());
            } else {
                accum += Fed1040Pct(c.Income(), s.SubtractValue());
                if (s.AddIncomeSubToSummerPay())
                    accum += Fed1040Pct(c.AddIncome(), s.SubtractValue());
            }
        }
    }
    if (summerActive)
        AddSummerChecks(aPerson, c, accum, s, aContribBase, ficaWages);
}

void TFed1040Return::Calculate()
{
    FCalculating = true;
    struct TDone
    {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FCalculating};

    FClientERTSA = FSpouseIncome = FSpouseTSA = FSpouseERTSA = FTaxDue = FTaxCreditCalc = Currency();
    FSelfEmploymentTax = Currency();
    FTaxWithheld = FFedCalcs.QuarterlyPayments();
    FClientIncomeLog->Clear();
    FSpouseIncomeLog->Clear();

    const bool useYTD = UseYTD();
    const TPaycheckYTDValues& cy = FFedCalcs.ClientYTDValues();
    if (useYTD && cy.HasYTDData()) {
        FClientIncome = cy.NetIncome();
        FClientIncomeLog->Add(QStringLiteral("YTD Income"), FClientIncome);
        FClientTSA = cy.TSA();
        FTaxWithheld += cy.FederalTaxes();
        FStateTaxWithheld = cy.StateTaxes();
    } else {
        FClientIncome = FClientTSA = FStateTaxWithheld = Currency();
    }
    if (FFedCalcs.ClientAnnual().Include()) {
        FClientIncome += FFedCalcs.ClientAnnual().Income();
        FClientIncomeLog->Add(QStringLiteral("Annual Income"), FFedCalcs.ClientAnnual().Income());
        FTaxWithheld += FFedCalcs.ClientAnnual().FederalTaxes();
        FStateTaxWithheld += FFedCalcs.ClientAnnual().StateTaxes();
    }
    const TPaycheckYTDValues& sy = FFedCalcs.SpouseYTDValues();
    if (FFedCalcs.IncludeSpousePaycheck() && useYTD && sy.HasYTDData()) {
        FSpouseIncome = sy.NetIncome();
        FSpouseIncomeLog->Add(QStringLiteral("YTD Income"), FSpouseIncome);
        FSpouseTSA = sy.TSA();
        FTaxWithheld += sy.FederalTaxes();
        FStateTaxWithheld += sy.StateTaxes();
    }
    if (FFedCalcs.SpouseAnnual().Include()) {
        FSpouseIncome += FFedCalcs.SpouseAnnual().Income();
        FSpouseIncomeLog->Add(QStringLiteral("Annual Income"), FFedCalcs.SpouseAnnual().Income());
        FTaxWithheld += FFedCalcs.SpouseAnnual().FederalTaxes();
        FStateTaxWithheld += FFedCalcs.SpouseAnnual().StateTaxes();
    }

    // The savings credit counts each person's own contributions; the IRA and
    // plan adjustments are the client's.
    FClientCreditBase = FFedCalcs.AdjIncome().IRA() + FFedCalcs.AdjIncome().QualfiedPlans() + FClientTSA;
    FSpouseCreditBase = FSpouseTSA;
    for (int p = csClient; p <= FFedCalcs.HighCS(); ++p) {
        const auto person = static_cast<TClientSpouse>(p);
        TPaycheck* check = person == csSpouse ? FSpousePaycheck : FClientPaycheck;
        if (check && (check->Employer() || check->OverrideERPayPerYear()))
            AddPerson(person, *check, person == csSpouse ? FSpouseCreditBase : FClientCreditBase);
    }
    FSchedAStateTaxes = FStateTaxWithheld;

    const Currency netTaxable = NetTaxable();
    FFederal1040Taxes->SetValues(Federal1040Table, std::max(Currency(), netTaxable), FFedCalcs.FedStatusAbbr(), false,
                                 false, Currency(), Currency(), Currency(), 0, 0, 1);
    FTaxDue = FFederal1040Taxes->TaxDue();
    FTaxBracket = FFederal1040Taxes->TaxBracket();
    FTaxBracketTaxes = FFederal1040Taxes->TaxBracketTaxes();
    FTaxTiers->Assign(FFederal1040Taxes->Brackets());
    FTaxYear = FFederal1040Taxes->TaxYear() ? FFederal1040Taxes->TaxYear()->TaxYearID() : 0;

    // Self-employment tax of the tax year's wage base. The credits that cannot
    // exceed the tax are held to the income tax: none reduces this one.
    const Currency incomeTax = FTaxDue;
    FSelfEmploymentTax = ::SelfEmploymentTax(FFedCalcs.AddIncome().Business(), FClientIncome, FTaxYear);
    FTaxDue += FSelfEmploymentTax;

    // Savings credit: each person's contributions up to the cap, at the rate
    // of the tax year's limits.
    const Currency creditIncome = AdjustedGrossIncome();
    const Currency cap(SaversCreditMaxContribution);
    const Currency base = std::min(std::max(Currency(), FClientCreditBase), cap) +
                          std::min(std::max(Currency(), FSpouseCreditBase), cap);
    FLowIncomeTaxCredit = Fed1040Pct(base, SaversCreditRate(creditIncome, FFedCalcs.FedStatusAbbr(), FTaxYear));
    FTaxCreditCalc = std::min(incomeTax, FFedCalcs.TaxCreditLimited() + FLowIncomeTaxCredit) +
                     FFedCalcs.TaxCreditUnLimited();
    FDirty = false;
}

// --- refund solvers

void TFed1040Return::FactorRefund(Currency aNetPay)
{
    FSolverHitLimit = false;
    TPaycheck* c = FClientPaycheck;
    if (!c || Refund() <= Currency() || c->ActualPayPerYear() <= 0)
        return;
    const auto resolve = [&] {
        c->SetNetPay(aNetPay);
        FDirty = true;
    };
    Calculate();
    resolve();
    if (Refund() < Currency())
        return;
    if (c->FedUsePre2020W4()) {
        static constexpr int KeepAllowances[] = {76, 103, 120, 121, 122, 127, 128, 136};
        int fed = c->FedAllow(), state = c->StateAllow(), addState = c->StateAddAllow();
        Currency t = Cents(c->FedTaxCalc());
        int rounds = 0;
        while (c->FedTaxCalc() - c->FedAddTx() > Currency() && Refund() > Currency()) {
            if (++rounds > MaxAllowanceRounds) {
                FSolverHitLimit = true;
                break;
            }
            c->SetFedAllow(c->FedAllow() + 1);
            if (!IntInArray(c->UsedStateTaxTableID(), KeepAllowances))
                c->SetStateAllow(c->StateAllow() + 1);
            resolve();
            if (Refund() > Currency(1) && c->FedTaxCalc() < t) {
                fed = c->FedAllow();
                state = c->StateAllow();
                addState = c->StateAddAllow();
            }
            if (c->FedTaxCalc() >= t)
                break;
            t = Cents(c->FedTaxCalc());
        }
        if (Refund() < Currency()) {
            c->SetFedAllow(fed);
            c->SetStateAllow(state);
            c->SetStateAddAllow(addState);
            resolve();
        }
    } else if (MarginalTaxBracket() > 0) {
        c->SetFedAddDeduct(Currency());
        Currency d = Cents(Refund() / (MarginalTaxBracket() / 100) / c->ActualPayPerYear());
        Currency low;
        for (int i = 0; i < MaxWidenRounds; ++i) {
            c->SetFedAddDeduct(d);
            resolve();
            if (Refund() <= Currency(1) || c->FedTaxCalc() <= Currency())
                break;
            low = d;
            d = (d + Currency(1)) * 2;
        }
        int rounds = 0;
        while (d - low > Cent) {
            if (++rounds > MaxBisectRounds) {
                FSolverHitLimit = true;
                break;
            }
            const Currency m = Cents((d + low) / 2);
            c->SetFedAddDeduct(m);
            resolve();
            const Currency r = Refund();
            if (r > Currency())
                low = m;
            else if (r < Currency())
                d = m;
            else
                break;
        }
    }
    resolve();
}

void TFed1040Return::SetRefund(Currency aTarget)
{
    FSolverHitLimit = false;
    TPaycheck* c = FClientPaycheck;
    if (!c || c->ActualPayPerYear() < 1)
        return;
    const int perYear = c->ActualPayPerYear();
    const Currency p = Cents(c->THP());
    const auto keepPay = [&] {
        c->SetNetPay(p);
        FDirty = true;
    };
    if (c->FedUsePre2020W4()) {
        c->SetFedAllow(0);
        c->SetFedAddTx(Currency());
        keepPay();
        Currency cur = Refund();
        Currency previous = cur + Currency(1);
        bool lowered = true;
        int rounds = 0;
        while (aTarget < cur && cur < previous) {
            if (++rounds > MaxAllowanceRounds) {
                FSolverHitLimit = true;
                break;
            }
            c->SetFedAllow(c->FedAllow() + 1);
            keepPay();
            previous = cur;
            cur = Refund();
            lowered = cur < previous;
        }
        if (!lowered && c->FedAllow() > 0) {
            c->SetFedAllow(c->FedAllow() - 1);
            keepPay();
        }
        c->SetFedAddTx(Cents((aTarget - Refund()) / perYear));
    } else {
        c->SetFedAddDeduct(Currency());
        c->SetFedAddTx(Currency());
        keepPay();
        const Currency cur = Refund();
        const bool more = aTarget > cur;
        if (!more && MarginalTaxBracket() <= 0) {
            keepPay();
            return;
        }
        Currency x = more ? Cents((aTarget - cur) / perYear) + Currency(10)
                          : Cents(aTarget / (MarginalTaxBracket() / 100) / perYear) + Currency(1);
        if (!more)
            x = std::max(x, Currency(1));
        const auto setX = [&](Currency v) {
            if (more)
                c->SetFedAddTx(v);
            else
                c->SetFedAddDeduct(v);
            keepPay();
        };
        Currency low;
        for (int i = 0; i < MaxWidenRounds; ++i) {
            setX(x);
            if (more ? !(aTarget > Refund()) : !(aTarget < Refund() && c->FedTaxCalc() > Currency()))
                break;
            low = x;
            x = (x + Currency(1)) * 2;
        }
        int rounds = 0;
        while (x - low > Cent) {
            if (++rounds > MaxBisectRounds) {
                FSolverHitLimit = true;
                break;
            }
            const Currency m = Cents((x + low) / 2);
            setX(m);
            const Currency r = Refund();
            if (r == aTarget)
                break;
            // More withholding raises the refund, more deductions lower it.
            if ((r > aTarget) == more)
                x = m;
            else
                low = m;
        }
    }
    keepPay();
}
