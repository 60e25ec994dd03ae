#include "engine/SocialSecurityAct.h"

#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/RetireActMsgs.h"
#include "model/socialsecurity/SSPIACalc.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QDate>
#include <algorithm>
#include <QLocale>
#include <cmath>
#include <typeinfo>

namespace {

QString SSActShortDate(TDateTime aDate) { return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat); }

// A ledger is filled month by month for decades: the month is stepped and
// its end encoded instead of decoding each month's date.
void SSActStepMonth(int& aYear, int& aMonth)
{
    if (++aMonth > 12) {
        aMonth = 1;
        ++aYear;
    }
}

int SSActMonthKey(TDateTime aDate)
{
    int year = 0, month = 0, day = 0;
    DateTime::DecodeDate(aDate, year, month, day);
    return year * 12 + month;
}

TDateTime SSActMonthEnd(int aYear, int aMonth)
{
    return DateTime::EncodeDate(aYear, aMonth, DateTime::DaysInAMonth(aYear, aMonth));
}

} // namespace

TSocialSecurityAct::TSocialSecurityAct(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, const TSocialSecurityData* aData)
    : TRetireAccount(aActMgr, aPerson), FEstimator(std::make_unique<TSSEstimator>())
{
    SetActID(aPerson ? static_cast<int>(aPerson->ClientSpouse()) : 0);
    if (aPerson && aPerson->ClientSpouse() == csClient) {
        FData = std::make_unique<TSocialSecurityData>();
        if (aData)
            FData->Assign(*aData);
        FScenario = std::make_unique<TSSScenario>(FData.get(), 0, 0);
    }
}

TSocialSecurityAct::~TSocialSecurityAct() = default;

void TSocialSecurityAct::SetStartMethod(TSocialSecurityStartMethod aValue) { Store(FStartMethod, aValue); }
void TSocialSecurityAct::SetValueMethod(TSocialSecurityValueMethod aValue) { Store(FValueMethod, aValue); }
void TSocialSecurityAct::SetManualValue(Currency aValue)
{
    if (CurrencyDiffers(aValue, FManualValue)) {
        FManualValue = aValue;
        Changed();
    }
}
void TSocialSecurityAct::SetManualStartAge(double aValue)
{
    if (std::abs(aValue - FManualStartAge) > 0.01) {
        FManualStartAge = aValue;
        Changed();
    }
}
void TSocialSecurityAct::SetPercentOfCalcValue(double aValue) { Store(FPercentOfCalcValue, aValue); }
void TSocialSecurityAct::SetPreRetirePercentCOLA(double aValue) { Store(FPreRetirePercentCOLA, aValue); }
void TSocialSecurityAct::SetPercentTaxable(double aValue) { Store(FPercentTaxable, aValue); }
void TSocialSecurityAct::SetSubjectToWEP(bool aValue) { Store(FSubjectToWEP, aValue); }
void TSocialSecurityAct::SetSubstantialEarningYears(int aValue) { Store(FSubstantialEarningYears, std::clamp(aValue, 20, 30)); }
void TSocialSecurityAct::SetNumIncomeYears(int aValue) { Store(FNumIncomeYears, std::clamp(aValue, 10, 35)); }
void TSocialSecurityAct::SetHasMaxRetireCOLA(bool aValue) { Store(FHasMaxRetireCOLA, aValue); }
void TSocialSecurityAct::SetMaxRetireCOLA(double aValue) { Store(FMaxRetireCOLA, aValue); }
void TSocialSecurityAct::SetUseMinimumRaise(bool aValue) { Store(FUseMinimumRaise, aValue); }
void TSocialSecurityAct::SetMinimumAnnualRaise(double aValue) { Store(FMinimumAnnualRaise, aValue); }
void TSocialSecurityAct::SetIncludeSurvivorBenefits(bool aValue) { Store(FIncludeSurvivorBenefits, aValue); }
void TSocialSecurityAct::SetReduceInRetirement(bool aValue) { Store(FReduceInRetirement, aValue); }
void TSocialSecurityAct::SetReduceYear(int aValue) { Store(FReduceYear, aValue); }
void TSocialSecurityAct::SetReducePercent(double aValue) { Store(FReducePercent, aValue); }

Currency TSocialSecurityAct::InitialValue() { if (Dirty()) Calculate(); return FInitialValue; }
double TSocialSecurityAct::SSStartAge() { if (Dirty()) Calculate(); return FSSStartAge; }
TDateTime TSocialSecurityAct::SSStartDate() { if (Dirty()) Calculate(); return FSSStartDate; }
double TSocialSecurityAct::PenaltyPercent() { if (Dirty()) Calculate(); return FPenaltyPercent; }
Currency TSocialSecurityAct::PenaltyDollar() { if (Dirty()) Calculate(); return FPenaltyDollar; }

QString TSocialSecurityAct::StartAgeDescrip()
{
    if (Dirty())
        Calculate();
    const QString age = GetYearsDescription(FSSStartAge);
    switch (FStartMethod) {
    case sssmRetireAge:
    case sssmNoPenalty:
        return QStringLiteral("%1 (%2)").arg(SocialSecurityStartMethodText[FStartMethod], age);
    case sssmManualAge:
        return age;
    default:
        return QStringLiteral("N/A");
    }
}

double TSocialSecurityAct::FRA() const { return TSSEstimator::CalcSSFullRetireAge(Person() ? Person()->DOB() : 0); }

// The estimator is set up from the person first: with the claiming scenarios
// or an inactive account the last calculation never gave it the earnings.
Currency TSocialSecurityAct::SSIncomeAtAge(double aAge)
{
    if (Dirty())
        Calculate();
    if (!Person())
        return Currency();
    ConfigureEstimator();
    TSSEstimator& e = *FEstimator;
    const TDateTime dob = Person()->DOB();
    e.SetDOB(dob);
    e.SetRetireAgeInt(62);
    e.SetRetireMonth(DateTime::MonthOf(dob));
    e.SetStartMethod(sssmManualAge);
    e.SetManualStartAge(aAge);
    const Currency answer = e.MonthlyValue();
    // Puts the estimator back as the account's own calculation uses it.
    ConfigureEstimator();
    Calculate();
    return answer;
}

Currency TSocialSecurityAct::Age62Value()
{
    if (!Person())
        return Currency();
    ConfigureEstimator();
    TSSEstimator& e = *FEstimator;
    const int birthMonth = DateTime::MonthOf(Person()->DOB());
    // Retiring the month before turning 62 starts the benefit at 62.
    e.SetRetireAgeInt(61);
    e.SetRetireMonth(birthMonth == 1 ? 12 : birthMonth - 1);
    e.SetStartMethod(sssmRetireAge);
    e.SetValueMethod(ssvmCalculate);
    e.SetSubjectToWEP(FSubjectToWEP);
    e.SetSubstantialEarningYears(FSubstantialEarningYears);
    e.SetRetireCOLA(EffectiveRetireCOLA());
    return e.MonthlyValue();
}

bool TSocialSecurityAct::GetUsesManualBenefit() const
{
    return (FStartMethod == sssmRetireAge || FStartMethod == sssmManualAge)
           && (FValueMethod == ssvmManualRetirement || FValueMethod == ssvmManualToday);
}

void TSocialSecurityAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* src = dynamic_cast<const TSocialSecurityAct*>(&aSource);
    if (!src || src == this)
        return;
    FStartMethod = src->FStartMethod;
    FValueMethod = src->FValueMethod;
    FManualValue = src->FManualValue;
    FManualStartAge = src->FManualStartAge;
    FPercentOfCalcValue = src->FPercentOfCalcValue;
    FPreRetirePercentCOLA = src->FPreRetirePercentCOLA;
    FPercentTaxable = src->FPercentTaxable;
    FSubjectToWEP = src->FSubjectToWEP;
    FSubstantialEarningYears = src->FSubstantialEarningYears;
    FNumIncomeYears = src->FNumIncomeYears;
    FHasMaxRetireCOLA = src->FHasMaxRetireCOLA;
    FMaxRetireCOLA = src->FMaxRetireCOLA;
    FUseMinimumRaise = src->FUseMinimumRaise;
    FMinimumAnnualRaise = src->FMinimumAnnualRaise;
    FIncludeSurvivorBenefits = src->FIncludeSurvivorBenefits;
    FReduceInRetirement = src->FReduceInRetirement;
    FReduceYear = src->FReduceYear;
    FReducePercent = src->FReducePercent;

    FInitialValue = src->FInitialValue;
    FSSStartAge = src->FSSStartAge;
    FSSStartDate = src->FSSStartDate;
    FPenaltyPercent = src->FPenaltyPercent;
    FPenaltyDollar = src->FPenaltyDollar;
    FEndDate = src->FEndDate;
    FCOLAFactor = src->FCOLAFactor;
    FLastFixedRate = src->FLastFixedRate;
    FSurvivorFactor = src->FSurvivorFactor;
    FAssumedDeathDate = src->FAssumedDeathDate;
    FSurvivorActive = src->FSurvivorActive;
    FLastLedgerDate = src->FLastLedgerDate;
    FFirstLedgerMonth = src->FFirstLedgerMonth;

    FEstimator->Assign(*src->FEstimator);
    if (FData && src->FData)
        FData->Assign(*src->FData);
    if (FScenario && src->FScenario)
        FScenario->Assign(*src->FScenario);
    // New results: what was figured from the old ones is figured again.
    ++FCalcStamp;
    FSurvivorRates = TSurvivorRates{};
}

double TSocialSecurityAct::SurvivorReductionFactor(int aBirthYear, double aAge)
{
    // A survivor at 60 loses 28.5 percent, spread evenly over the months from 60
    // to the survivor's full retirement age. The exact share, not the charts'
    // three-decimal monthly rate, which would take a survivor at 60 below 71.5 %.
    const int fraMonths = SSFullRetireAgeMonths(aBirthYear + 62, true);
    const int fromSixty = fraMonths - 60 * 12;
    const double monthsShort = fraMonths - aAge * 12;
    if (monthsShort <= 0 || fromSixty <= 0)
        return 1;
    const int months = std::min(static_cast<int>(std::ceil(monthsShort - 1e-9)), fromSixty);
    return 1 - 0.285 * months / fromSixty;
}

TSocialSecurityAct* TSocialSecurityAct::SpouseAct() const
{
    TRetirePersonBase* spouse = Person() ? Person()->Spouse() : nullptr;
    if (!spouse || !Person()->HasSpouse())
        return nullptr;
    for (TRetireAccount* act : spouse->Accounts())
        if (act->RetireAccountType() == ratSS)
            // The exact type first: the accounts ask this on every check of
            // their state, and the cast through the hierarchy costs more.
            return typeid(*act) == typeid(TSocialSecurityAct) ? static_cast<TSocialSecurityAct*>(act)
                                                              : dynamic_cast<TSocialSecurityAct*>(act);
    return nullptr;
}

TSocialSecurityAct* TSocialSecurityAct::ClientAct() const
{
    if (!Person() || Person()->ClientSpouse() == csClient)
        return const_cast<TSocialSecurityAct*>(this);
    return SpouseAct();
}

bool TSocialSecurityAct::UsingSSModel() const
{
    const TSocialSecurityAct* client = ClientAct();
    return client && client->FStartMethod == sssmScenario;
}

double TSocialSecurityAct::EffectiveRetireCOLA() const
{
    const double cola = Person() ? Person()->RetireCOLA() : 0;
    return FHasMaxRetireCOLA ? std::min(cola, FMaxRetireCOLA) : cola;
}

QString TSocialSecurityAct::ActName(bool aWithOwner) const
{
    return aWithOwner && Person() ? Person()->FirstName() + QStringLiteral(" Social Security") : QStringLiteral("Social Security");
}

QString TSocialSecurityAct::Name() const { return QStringLiteral("Social Security") + OwnerSuffix(); }

QString TSocialSecurityAct::UniqueName() const
{
    return ClassName() + QLatin1Char('_') + QString::number(Person() ? static_cast<int>(Person()->ClientSpouse()) : 0);
}

void TSocialSecurityAct::CheckScenario() const
{
    if (!FScenario || FScenario->ID == -1 || !Person())
        return;
    Errors().Clear();
    const TSocialSecurityData& data = FScenario->Data();
    const auto check = [&](const TSSPerson& aScenarioPerson, const TRetirePersonBase& aPerson, const QString& aWho) {
        if (std::trunc(aScenarioPerson.DOB()) != std::trunc(aPerson.DOB()))
            Errors().Add(rmtError, Name(),
                         QStringLiteral("The %1's date of birth (DOB) for the Social Security scenario (%2) does not match "
                                        "the DOB for this analysis (%3).")
                             .arg(aWho, SSActShortDate(aScenarioPerson.DOB()), SSActShortDate(aPerson.DOB())));
    };
    check(data.Client(), *Person(), QStringLiteral("Client"));
    const bool analysisSpouse = Person()->HasSpouse() && Person()->Spouse();
    if (analysisSpouse && data.IncludeSpouse())
        check(data.Spouse(), *Person()->Spouse(), QStringLiteral("Spouse"));
    if (data.IncludeSpouse() && !analysisSpouse)
        Errors().Add(rmtError, Name(),
                     QStringLiteral("The Social Security scenario includes a spouse and this analysis does not include a spouse."));
    else if (!data.IncludeSpouse() && analysisSpouse)
        Errors().Add(rmtError, Name(),
                     QStringLiteral("The Social Security scenario does not includes a spouse and this analysis does include a "
                                    "spouse."));
}

bool TSocialSecurityAct::Active() const
{
    bool valid;
    // Only the spouse's account looks up the client's (its spouse's), once
    // for both of its questions: the accounts ask this on every check of
    // their state.
    const bool ofSpouse = Person() && Person()->ClientSpouse() == csSpouse;
    const TSocialSecurityAct* client = ofSpouse ? SpouseAct() : nullptr;
    if (client && client->FStartMethod == sssmScenario)
        valid = client->FScenario && !client->FScenario->HasErrors() && client->Errors().Count() == 0;
    else
        switch (FStartMethod) {
        case sssmScenario:
            CheckScenario();
            valid = FScenario && !FScenario->HasErrors() && Errors().Count() == 0;
            break;
        case sssmNone: {
            const TSocialSecurityAct* spouse = ofSpouse ? client : SpouseAct();
            valid = spouse && spouse->FStartMethod != sssmNone && spouse->Person()
                    && spouse->Person()->RetireLifeExpectDate() < Person()->RetireLifeExpectDate();
            break;
        }
        default:
            valid = true;
        }
    if (!valid)
        return false;
    if (Calculating())
        return true;
    return FDistStartDateValue < FEndDate;
}

bool TSocialSecurityAct::SurvivorDeathMoved() const
{
    return FSurvivorActive && FSurvivorLink && FSurvivorLink->Person()
           && FSurvivorLink->Person()->RetireLifeExpectDate() < Person()->RetireLifeExpectDate()
           && FSurvivorLink->Person()->RetireLifeExpectDate() != FAssumedDeathDate;
}

void TSocialSecurityAct::Calculate()
{
    ++FCalcStamp;
    Errors().Clear();
    EnterCalc();
    struct TExit { TSocialSecurityAct& A; ~TExit() { A.ExitCalc(); } } exit{*this};
    if (!Person() || !Active())
        return;
    // The estimator's fill clears the ledger itself, unless it keeps it.
    const bool scenario = UsingSSModel();
    if (scenario)
        MonthlyValues().Clear();
    TRetireAccount::Calculate();
    FInitialValue = Currency();
    if (scenario)
        CalculateScenario();
    else
        CalculateEstimator();
    FLastLedgerDate = MonthlyValues().IsEmpty() ? -1 : MonthlyValues().Last().Date();
    FFirstLedgerMonth = MonthlyValues().IsEmpty() ? 0 : SSActMonthKey(MonthlyValues().First().Date());
    FinishCalculate();
}

void TSocialSecurityAct::CalculateScenario()
{
    FSurvivorActive = false;
    FSurvivorLink = nullptr;
    const bool isClient = Person()->ClientSpouse() == csClient;
    TSocialSecurityAct* client = ClientAct();
    TSSScenario* scenario = client ? client->FScenario.get() : nullptr;
    if (!scenario || scenario->ID < 0) {
        FSSStartDate = FSSStartAge = 0;
        FEndDate = 0;
        FDistStartDateValue = FStartDate = 0;
        return;
    }
    if (!isClient) {
        if (client->Dirty() && !client->Calculating())
            client->Calculate();
        const TSSMonthlyIncomes& incomes = scenario->Spouse().Incomes();
        FSSStartDate = incomes.StartDate();
        if (incomes.Count() > 0)
            FInitialValue = Currency(incomes.Items(0).Income());
        FillFromIncomes(incomes);
    } else {
        scenario->Invalidate();
        if (!scenario->HasErrors()) {
            scenario->Calculate();
            CheckScenario();
        }
        const TSSMonthlyIncomes& incomes = scenario->Client().Incomes();
        if (!scenario->HasErrors() && Errors().Count() == 0) {
            if (incomes.Count() > 0)
                FInitialValue = Currency(incomes.Items(0).Income());
            FillFromIncomes(incomes);
        } else
            FillFixed(FSSStartAge, FInitialValue);
        FSSStartDate = incomes.StartDate();
    }
    FDistStartDateValue = std::max(Person()->RetireDate(), FSSStartDate);
    FSSStartAge = CalculateAge(Person()->DOB(), FDistStartDateValue);
    FEndDate = MonthlyValues().IsEmpty() ? -1 : MonthlyValues().Last().Date();
    FStartDate = FDistStartDateValue;
}

void TSocialSecurityAct::ConfigureEstimator()
{
    TRetirePersonBase& p = *Person();
    TSSEstimator& e = *FEstimator;
    e.SetAnnualIncome(p.AnnualIncome());
    e.SetDOB(p.DOB());
    // The retirement the projection uses: one already past is moved to the end of this
    // month, and the claim and the earnings follow it there.
    int retireAge = p.RetireAgeInt(), retireMonth = p.RetireMonth();
    if (p.RetireDate() > 0) {
        int year = 0, day = 0;
        DateTime::DecodeDate(p.RetireDate(), year, retireMonth, day);
        retireAge = year - DateTime::YearOf(p.DOB()) - (retireMonth < DateTime::MonthOf(p.DOB()) ? 1 : 0);
    }
    e.SetRetireAgeInt(retireAge);
    e.SetRetireMonth(retireMonth);
    e.SetIncomeYears(FNumIncomeYears);
    e.SetStartMethod(FStartMethod);
    e.SetPreRetirePercentCOLA(FPreRetirePercentCOLA);
    e.SetRaises(p.Raises());
    e.SetRaiseMethod(p.RaiseMethod());
    e.SetRaiseStartDate(p.RaiseStartDate());
    e.SetRaiseDayOfTheYear(p.RaiseDayOfTheYear());
    e.SetUseMinimumRaise(FUseMinimumRaise);
    e.SetMinimumAnnualRaise(FMinimumAnnualRaise);
    if (FStartMethod == sssmManualAge)
        e.SetManualStartAge(FManualStartAge);
    e.SetValueMethod(FValueMethod);
    if (FValueMethod == ssvmCalculate) {
        e.SetSubjectToWEP(FSubjectToWEP);
        e.SetSubstantialEarningYears(FSubstantialEarningYears);
        e.SetPercentOfCalcValue(FPercentOfCalcValue);
    } else
        e.SetManualValue(FManualValue);
    e.SetRetireCOLA(EffectiveRetireCOLA());
}

void TSocialSecurityAct::CalculateEstimator()
{
    TRetirePersonBase& p = *Person();
    TSSEstimator& e = *FEstimator;
    ConfigureEstimator();

    FSSStartAge = e.StartAge();
    FSSStartDate = e.StartDate();
    FPenaltyPercent = e.PenaltyPercent();
    FPenaltyDollar = e.PenaltyDollar();
    FInitialValue = e.MonthlyValue();
    FDistStartDateValue = FStartDate = std::max(p.RetireDate(), FSSStartDate);
    FEndDate = p.RetireLifeExpectDate();
    FCOLAFactor = 1 + EffectiveRetireCOLA() / 100;
    // A figured benefit follows SSA's adjustments year by year, as the claiming
    // scenario pays it; an entered one grows by the retirement COLA.
    FYearlyFromEstimator = FValueMethod == ssvmCalculate && e.AdjustedStartAge() <= 0;
    FillFixedOnce(FSSStartAge, FInitialValue);
    FYearlyFromEstimator = false;

    TSocialSecurityAct* spouseAct = SpouseAct();
    TRetirePersonBase* spouse = spouseAct ? spouseAct->Person() : nullptr;
    if (spouse && spouse->RetireLifeExpectDate() < p.RetireLifeExpectDate()) {
        FSurvivorLink = spouseAct;
        FSurvivorActive = spouseAct->IncludeSurvivorBenefits();
        FAssumedDeathDate = spouse->RetireLifeExpectDate();
        // Whole months of age in the month of the death, as SSA counts them.
        const int ageMonths = std::max(720, SSAgeMonthsInMonth(p.DOB(), FAssumedDeathDate));
        FSurvivorFactor = SurvivorReductionFactor(TSSPIACalc(p.DOB()).SSDOB().year, ageMonths / 12.0);
    } else {
        FSurvivorLink = nullptr;
        FSurvivorActive = false;
        FAssumedDeathDate = p.RetireLifeExpectDate() + 1;
    }
}

void TSocialSecurityAct::FillFixedOnce(double aStartAge, Currency aValue)
{
    TActRetireMonths& ledger = MonthlyValues();
    const TRetirePersonBase& p = *Person();
    const TFixedFill fill{p.RetireDate(), p.RetireLifeExpectDate(), p.DOB(), FSSStartDate, aStartAge, FCOLAFactor,
                          aValue, FReduceInRetirement, FReduceYear, FReducePercent};
    // A fill by the estimator's yearly figures depends on all its inputs: never kept.
    if (!FYearlyFromEstimator && FKeptFill && *FKeptFill == fill
        && ledger.Reopen(FKeptFillRevision, FKeptFillCount, FKeptFillLastFlow))
        return;
    ledger.Clear();
    FillFixed(aStartAge, aValue);
    if (FYearlyFromEstimator)
        FKeptFill.reset();
    else
        FKeptFill = fill;
    FKeptFillRevision = ledger.Revision();
    FKeptFillCount = ledger.Count();
    FKeptFillLastFlow = ledger.LastFlowIndex();
}

void TSocialSecurityAct::FillFixed(double aStartAge, Currency aValue)
{
    TRetirePersonBase& p = *Person();
    TActRetireMonths& ledger = MonthlyValues();
    const TDateTime retire = p.RetireDate();
    const TDateTime end = p.RetireLifeExpectDate();
    if (retire <= 0)
        return;
    int reduceMonth = -1;
    if (FReduceInRetirement && FReducePercent > 0)
        reduceMonth = (FReduceYear - DateTime::YearOf(retire) - 1) * 12 + (13 - DateTime::MonthOf(retire));
    // SSA raises and cuts the benefit rate, each time to the dime, and pays it cut
    // to the dollar (SSA Handbook 738.2, 42 U.S.C. 415(g), 415(i)(2)(A)(ii)); the
    // entered amount is paid as entered until the first change.
    Currency rate = aValue;
    Currency value = aValue;
    const auto payRate = [&rate, &value](Currency aRate) {
        rate = aRate;
        value = SocialSecurityConsts::RoundDownToDollar(aRate);
    };
    const double reduceShare = 1 - std::min(FReducePercent / 100, 1.0);
    bool reduced = false;
    int index = 0;
    TDateTime date = DateTime::EndOfTheMonth(retire);
    int year = 0, month = 0, day = 0;
    DateTime::DecodeDate(date, year, month, day);
    // The months are month ends, each day 30 on the 30/360 basis of the age:
    // from the first month's age in days every month adds 30. The birthday's
    // month takes the formula, which counts a birthday as whole years (a
    // leap year's February 28 is no day 30). A ledger starting before the
    // birth date (the dates swap) takes the general formula.
    const TDateTime dob = p.DOB();
    int dobYear = 0, dobMonth = 0, dobDay = 0;
    DateTime::DecodeDate(dob, dobYear, dobMonth, dobDay);
    const bool stepped = std::trunc(date) >= std::trunc(dob);
    long long ageDays = stepped ? Days360YMD(dobYear, dobMonth, dobDay, year, month, day) : 0;
    // Month ends are whole days: the next one is the days of the next month on.
    for (; date <= end;
         SSActStepMonth(year, month), day = DateTime::DaysInAMonth(year, month), date += day, ++index, ageDays += 30) {
        const double age = !stepped             ? CalculateAge(dob, date)
                           : month == dobMonth ? CalculateAgeYMD(dobYear, dobMonth, dobDay, year, month, day)
                                               : static_cast<double>(ageDays) / 360.0;
        if (age > aStartAge && ledger.Count() >= 2 && month == 1 && date >= FSSStartDate) {
            if (FYearlyFromEstimator) {
                payRate(FEstimator->MonthlyValueInYear(year));
                if (reduced)
                    payRate(SocialSecurityConsts::RoundDownToDime(rate * reduceShare));
            } else if (FCOLAFactor != 1)
                payRate(SocialSecurityConsts::ApplyCOLA(rate, (FCOLAFactor - 1) * 100));
        }
        if (index == reduceMonth) {
            payRate(SocialSecurityConsts::RoundDownToDime(rate * reduceShare));
            reduced = true;
        }
        // From the month of the start: one born on the 1st is a day older than the age says.
        const bool pays = (age >= aStartAge || (FSSStartDate > 0 && date >= FSSStartDate)) && ledger.Count() >= 1;
        TActRetireMonth& added = ledger.AddMonth(1, 0, Currency(), age, date);
        if (pays)
            added.SetDistNoBalanceAdj(rartRequired, value);
        FLastFixedRate = pays ? rate : Currency();
    }
}

void TSocialSecurityAct::FillFromIncomes(const TSSMonthlyIncomes& aIncomes)
{
    TRetirePersonBase& p = *Person();
    TActRetireMonths& ledger = MonthlyValues();
    const TDateTime end = p.RetireLifeExpectDate();
    int year = 0, month = 0, day = 0;
    DateTime::DecodeDate(p.RetireDate(), year, month, day);
    SSActStepMonth(year, month);
    TDateTime date = SSActMonthEnd(year, month);
    int next = 0;
    while (next < aIncomes.Count() && SSActMonthKey(aIncomes.Items(next).Date()) < year * 12 + month)
        ++next;
    double age = p.RetireAgeDbl();
    TDateTime previous = DateTime::EndOfTheMonth(p.RetireDate());
    for (; date <= end; SSActStepMonth(year, month), date = SSActMonthEnd(year, month)) {
        age += (date - previous) / (DateTime::IsLeapYear(year) ? 366.0 : 365.0);
        previous = date;
        Currency value;
        if (next < aIncomes.Count() && SSActMonthKey(aIncomes.Items(next).Date()) <= year * 12 + month)
            value = Currency(aIncomes.Items(next++).Income());
        TActRetireMonth& added = ledger.AddMonth(1, 0, Currency(), age, date);
        if (value > Currency())
            added.SetDistNoBalanceAdj(rartRequired, value);
    }
}

Currency TSocialSecurityAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    aPercentTaxable = FPercentTaxable / 100;
    if (aContext.Date > FLastLedgerDate)
        return Currency();
    TActRetireMonth* month = LedgerMonth(aContext);
    const Currency answer = month ? month->TotalDist() : Currency();
    // A widow(er)'s benefit is paid after the spouse's assumed death only.
    if (FSurvivorActive && FSurvivorLink && aContext.Date > FAssumedDeathDate)
        return SurvivorAnswer(aContext, month, answer);
    return answer;
}

void TSocialSecurityAct::SurvivorRatesAtDeath()
{
    TSocialSecurityAct& link = *FSurvivorLink;
    // An account that pays nothing itself (its person dies before retiring)
    // is asked by no one else: its figures are brought up to date here.
    if (link.Dirty() && !link.Calculating())
        link.Calculate();
    TSurvivorRates& r = FSurvivorRates;
    r = TSurvivorRates{};
    r.OwnStamp = FCalcStamp;
    r.LinkStamp = link.FCalcStamp;
    r.Year = DateTime::YearOf(FAssumedDeathDate);
    r.Valid = true;
    const TActRetireMonths& spouseLedger = link.MonthlyValues();
    TSSEstimator& deceased = link.Estimator();
    // Claimed: the ledger's last month pays the deceased's benefit.
    const bool claimed = !spouseLedger.IsEmpty() && link.DistStartDateValue() <= spouseLedger.Last().Date();
    // The deceased's rate, not its payment cut to the dollar.
    r.Base = spouseLedger.IsEmpty() ? Currency() : link.FLastFixedRate;
    // The PIA is known only for a calculated benefit. Died before claiming:
    // figured as of the death (eligible in its year when before 62, pay only
    // through it).
    Currency pia = claimed ? deceased.PIAInEffect(r.Year, DateTime::MonthOf(FAssumedDeathDate))
                           : deceased.PIAAtDeathInEffect(FAssumedDeathDate);
    // The deceased's benefit cut in retirement by the death cuts the PIA the same.
    if (link.FReduceInRetirement && link.FReducePercent > 0 && r.Year >= link.FReduceYear)
        pia = SocialSecurityConsts::RoundDownToDime(pia * (1 - std::min(link.FReducePercent / 100, 1.0)));
    if (pia > Currency() && !claimed) {
        // Died before the benefit started: the survivor's benefit is the PIA
        // with the delayed credits earned by the month of death (a benefit cut
        // to nothing in retirement stays nothing).
        const TSSPIACalc dates(deceased.DOB());
        const int credits = std::clamp(CountMonthsBetween(dates.FRADate().ToDate(), FAssumedDeathDate), 0, 840 - dates.FRA());
        r.Base = SSAdjustBenefit(pia, credits, deceased.SSBirthYear());
        pia = Currency();
    } else if (deceased.MonthsEarly() <= 0) {
        pia = Currency();
    }
    r.PIA = pia;
}

Currency TSocialSecurityAct::SurvivorAnswer(const TRetireActRequestContext& aContext, TActRetireMonth* aMonth,
                                            Currency aAnswer)
{
    // Paid from the month 60 is attained, the day before the birthday.
    if (SSAgeMonthsInMonth(Person()->DOB(), aContext.Date) < 720)
        return aAnswer;
    // The rates at the death are figured once for both accounts' current
    // calculations and carried a January at a time: each of the deceased's
    // benefit and PIA raised by each January's adjustment, each rate cut down
    // to the dime. A year before the one carried to starts again from the death.
    const int year = DateTime::YearOf(aContext.Date);
    TSurvivorRates& r = FSurvivorRates;
    if (!r.Valid || r.OwnStamp != FCalcStamp || r.LinkStamp != FSurvivorLink->FCalcStamp || year < r.Year
        || FSurvivorLink->Dirty())
        SurvivorRatesAtDeath();
    for (; r.Year < year; ++r.Year) {
        r.Base = SocialSecurityConsts::ApplyCOLA(r.Base, (FCOLAFactor - 1) * 100);
        r.PIA = SocialSecurityConsts::ApplyCOLA(r.PIA, (FCOLAFactor - 1) * 100);
    }
    if (r.Base <= Currency() && r.PIA <= Currency())
        return aAnswer;
    // Reduced for the survivor's age, the payment to the dollar. A deceased
    // who claimed early: figured from the PIA, and limited to the larger of
    // the deceased's benefit and 82.5 % of the PIA.
    const auto reduced = [this](Currency aRate) {
        return SocialSecurityConsts::RoundDownToDime(Currency(aRate.ToExtended() * FSurvivorFactor));
    };
    Currency rate = reduced(r.Base);
    if (r.PIA > Currency()) {
        const Currency limit = std::max(r.Base, SocialSecurityConsts::RoundDownToDime(Currency::FromRaw(r.PIA.Raw() * 825 / 1000)));
        rate = std::min(reduced(r.PIA), limit);
    }
    const Currency amount = SocialSecurityConsts::RoundDownToDollar(rate);
    if (amount <= aAnswer)
        return aAnswer;
    if (aMonth)
        aMonth->SetDistNoBalanceAdj(rartRequired, amount);
    return amount;
}
