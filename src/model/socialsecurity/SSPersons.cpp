#include "model/socialsecurity/SSPersons.h"

#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SSPIACalc.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace {

QString SSPersonWord(TClientSpouse aCS) { return QString::fromLatin1(ClientSpouseNames[aCS]).toLower(); }

QString SSPersonShortDate(TDateTime aDate)
{
    return QLocale().toString(DateTime::ToQDate(aDate), QLocale::ShortFormat);
}

TDateTime SSPersonFirstOfYear(int aYear) { return DateTime::EncodeDate(aYear, 1, 1); }

} // namespace

// ---------------------------------------------------------------- TSSBasePerson

void TSSBasePerson::SetDOB(TDateTime aValue)
{
    FDOB = aValue;
    FDOBValid = IsValidDOB(std::trunc(aValue));
    if (!FDOBValid) {
        FBirthYear = FBirthMonth = FBirthDay = FSSBirthYear = 0;
        FCurrAge = 0;
        return;
    }
    int y = 0, m = 0, d = 0;
    DateTime::DecodeDate(aValue, y, m, d);
    FBirthYear = static_cast<std::uint16_t>(y);
    FBirthMonth = static_cast<std::uint16_t>(m);
    FBirthDay = static_cast<std::uint16_t>(d);
    FSSBirthYear = static_cast<std::uint16_t>(m == 1 && d == 1 ? y - 1 : y);
    FCurrAge = CalculateAge(aValue, Clock::Today());
}

TDateTime TSSBasePerson::RetireDate() const
{
    if (!FDOBValid || FRetireMonth < 1 || FRetireMonth > 12 || FRetireAge < 0)
        return 0;
    return CalculateDateOfRetire(FDOB, FRetireAge, FRetireMonth);
}

int TSSBasePerson::RetireYear() const
{
    const TDateTime date = RetireDate();
    return date > 0 ? DateTime::YearOf(date) : 0;
}

void TSSBasePerson::Assign(const TSSBasePerson& aSource)
{
    SetDOB(aSource.FDOB);
    FRetireAge = aSource.FRetireAge;
    FRetireMonth = aSource.FRetireMonth;
}

// ---------------------------------------------------------------- TSSPreRetireIncome

void TSSPreRetireIncome::SetRaises(double aValue)
{
    FRaises = aValue;
    FRaiseFactor = 1 + aValue / 100.0;
}

int TSSPreRetireIncome::GetPayPeriodsBetweenDate(TDateTime aStart, TDateTime aEnd) const
{
    if (FPayPerYear <= 0 || aEnd < aStart)
        return 0;
    TDateTimeList dates;
    dates.GenerateDateList(FPayPerYear, aStart, aEnd, false);
    return std::max(0, dates.Count() - 1);
}

int TSSPreRetireIncome::GetPayPeriodsThroughDate(TDateTime aDate) const
{
    return GetPayPeriodsBetweenDate(LastDayOfPrevYear(aDate), aDate);
}

// ---------------------------------------------------------------- TSSErrors

void TSSErrors::Add(TClientSpouse aOwner, const QString& aErrorMsg)
{
    FItems.push_back(std::make_unique<TSSError>(aOwner, aErrorMsg));
}

void TSSErrors::Assign(const TSSErrors& aSource)
{
    if (&aSource == this)
        return;
    FItems.clear();
    for (const auto& e : aSource.FItems)
        Add(e->Owner, e->ErrorMsg);
}

void TSSErrors::GetPersonErrors(TClientSpouse aPerson, TSSErrors& aErrors) const
{
    for (const auto& e : FItems)
        if (e->Owner == aPerson)
            aErrors.Add(e->Owner, e->ErrorMsg);
}

// ---------------------------------------------------------------- TSSPersonData

TSSPersonData::TSSPersonData(TClientSpouse aCS) : FCS(aCS), FEarnings(this) {}

QString TSSPersonData::FirstName() const
{
    return FFirstName.isEmpty() ? QString::fromLatin1(ClientSpouseNames[FCS]) : FFirstName;
}

void TSSPersonData::Assign(const TSSPersonData& aSource)
{
    if (&aSource == this)
        return;
    TSSBasePerson::Assign(aSource);
    FLifeExpectAge = aSource.FLifeExpectAge;
    FBenefitMethod = aSource.FBenefitMethod;
    FSSIncomeFRA = aSource.FSSIncomeFRA;
    FFirstName = aSource.FirstName();
    FSubjectToWEP = aSource.FSubjectToWEP;
    FWEPYears = aSource.FWEPYears;
    FIncome.Assign(aSource.FIncome);
    FCurrentBenefit = aSource.FCurrentBenefit;
    FEarnings.Assign(aSource.FEarnings);
}

void TSSPersonData::CheckData(TSSErrors& aErrors) const
{
    const QString who = SSPersonWord(FCS);
    if (!DOBValid()) {
        const QString first = DOB() < 0 ? QStringLiteral("The %1's DOB is not entered.")
                                        : QStringLiteral("The %1' DOB is out of range.");
        aErrors.Add(FCS, (first + QStringLiteral(" It must be between %2 and %3."))
                             .arg(who, SSPersonShortDate(MinDOBDate), SSPersonShortDate(MaxDOBDate)));
    }
    if (FLifeExpectAge < 62)
        aErrors.Add(FCS, QStringLiteral("The %1's life expeancy age must be at least %2.").arg(who).arg(62));
    const double ageNow = DOBValid() ? CalculateAge(DOB(), Clock::Now()) : 0;
    if (ageNow >= 70 && (FBenefitMethod == ssbmProjectedValue || FBenefitMethod == ssbmHistoricalIncome)) {
        aErrors.Add(FCS, QStringLiteral("The %1 is already age 70. Set the Benefit Method to Currently Receiving "
                                        "Benefits and enter the amount they are receiving.")
                             .arg(who));
        return;
    }
    switch (FBenefitMethod) {
    case ssbmHistoricalIncome:
        if (!FEarnings.HasEarnings())
            aErrors.Add(FCS, QStringLiteral("Historical earnings not entered for %1").arg(who));
        break;
    case ssbmMonthlyIncome:
        if (FCurrentBenefit <= Currency())
            aErrors.Add(FCS, QStringLiteral("Enter the value for the %1's current benefit.").arg(who));
        if (CurrAge() < 62)
            aErrors.Add(FCS, QStringLiteral("The %1's age must be at least 62 years old to illustrate a current "
                                            "benefit.")
                                 .arg(who));
        break;
    case ssbmProjectedValue:
        if (FSSIncomeFRA <= Currency())
            aErrors.Add(FCS, QStringLiteral("Enter the projected value for the %1's FRA income.").arg(who));
        break;
    case ssbmNone:
        break;
    }
}

// ---------------------------------------------------------------- TSSPerson

TSSPerson::TSSPerson(TClientSpouse aCS) : TSSPersonData(aCS), FPension(this) {}

void TSSPerson::Assign(const TSSPerson& aSource)
{
    if (&aSource == this)
        return;
    TSSPersonData::Assign(aSource);
    FCurrAge = aSource.FCurrAge;
    FAge62Date = aSource.FAge62Date;
    FEarliestStartDate = aSource.FEarliestStartDate;
    FFirstMonthAt62 = aSource.FFirstMonthAt62;
    FFRADate = aSource.FFRADate;
    FFRAFirstDayOfMonth = aSource.FFRAFirstDayOfMonth;
    FAge70Date = aSource.FAge70Date;
    FLifeExpectDate = aSource.FLifeExpectDate;
    FSpouseLifeExpectDate = aSource.FSpouseLifeExpectDate;
    FEarliestStartYear = aSource.FEarliestStartYear;
    FFRAYear = aSource.FFRAYear;
    FFRAMonth = aSource.FFRAMonth;
    FLifeExpectYear = aSource.FLifeExpectYear;
    FFRA = aSource.FFRA;
    FSurvivorFRA = aSource.FSurvivorFRA;
    FFRADescrip = aSource.FFRADescrip;
    FSSDayOfMonth = aSource.FSSDayOfMonth;
    FPIA = aSource.FPIA;
    FSSIncomeAge62 = aSource.FSSIncomeAge62;
    FSSIncomeAge70 = aSource.FSSIncomeAge70;
    FEarningsTestActive = aSource.FEarningsTestActive;
    FEarningsTestFirstYear = aSource.FEarningsTestFirstYear;
    FEarningsTestLastYear = aSource.FEarningsTestLastYear;
    FPension.Assign(aSource.FPension);
}

void TSSPerson::Clear()
{
    FCurrAge = 0;
    FAge62Date = FFRADate = FFRAFirstDayOfMonth = FAge70Date = FLifeExpectDate = FEarliestStartDate = 0;
    FFirstMonthAt62 = 0;
    FFRA = 0;
    FEarliestStartYear = 0;
    FYears.Clear();
}

void TSSPerson::SetUnknown()
{
    FCurrAge = -1;
    FAge62Date = FFRADate = FFRAFirstDayOfMonth = FAge70Date = FLifeExpectDate = -1;
    FFRA = -1;
    FPIA = FSSIncomeAge62 = FSSIncomeAge70 = Currency(-1);
    FSSDayOfMonth = ssdom2ndWed;
    FFRADescrip.clear();
    FFRAYear = FFRAMonth = FLifeExpectYear = FEarliestStartYear = 0;
    FEarliestStartDate = 0;
    FFirstMonthAt62 = -1;
    FPension.Clear();
}

void TSSPerson::Calculate()
{
    FYears.Clear();
    if (!DOBValid()) {
        SetUnknown();
        return;
    }
    FCurrAge = CalculateAge(DOB(), Clock::Today());
    FSSDayOfMonth = SSPaymentDayForBirthDay(BirthDayOfMonth());

    TSSPIACalc calc(DOB());
    FAge62Date = calc.Age62Date().ToDate();
    FEarliestStartDate = calc.EarliestStartDate().ToDate();
    FEarliestStartYear = calc.EarliestStartDate().year;
    FFirstMonthAt62 = SSFirstMonthAt62(DOB());
    FFRA = calc.FRA() / 12.0;
    FFRADate = calc.FRADate().ToDate();
    FFRAYear = calc.FRADate().year;
    FFRAMonth = calc.FRADate().month;
    FFRAFirstDayOfMonth = FirstDayOfMonth(FFRADate);
    FSurvivorFRA = calc.SurvivorFRA() / 12.0;
    FAge70Date = calc.Age70Date().ToDate();

    const int months = calc.FRA() % 12;
    FFRADescrip = QStringLiteral("%1 years").arg(calc.FRA() / 12);
    if (months > 0)
        FFRADescrip += QStringLiteral(", %1 %2").arg(months).arg(months == 1 ? QStringLiteral("month")
                                                                              : QStringLiteral("months"));

    FLifeExpectDate = std::trunc(CalculateDate(DOB(), LifeExpectAge()));
    FLifeExpectYear = static_cast<std::uint16_t>(DateTime::YearOf(FLifeExpectDate));

    calc.SetSubjectToWEP(SubjectToWEP());
    calc.SetPensionIncome(FPension.Income());
    switch (BenefitMethod()) {
    case ssbmHistoricalIncome:
    case ssbmProjectedValue:
        if (BenefitMethod() == ssbmHistoricalIncome) {
            calc.SetAIME(Earnings().CalcAvgIndexedMonthlyEarnings(FFRADate));
            SetSSIncomeFRA(calc.SSIncomeFRA());
        }
        calc.SetSSIncomeFRA(SSIncomeFRA());
        calc.SetWEPYears(BenefitMethod() == ssbmHistoricalIncome ? Earnings().SubstantialEarningYears() : WEPYears());
        FPIA = calc.PIACalc();
        calc.SetSSIncomeFRA(FPIA);
        FSSIncomeAge62 = calc.SSIncomeAge62();
        FSSIncomeAge70 = calc.SSIncomeAge70();
        break;
    case ssbmMonthlyIncome:
    case ssbmNone:
        FPIA = Currency();
        FSSIncomeAge62 = FSSIncomeAge70 = Currency();
        break;
    }
    CalcIncomeUntilRetire(FEarliestStartDate);
    FPension.Calculate();
}

bool TSSPerson::HasCalculatedBenefit() const
{
    return BenefitMethod() == ssbmProjectedValue || BenefitMethod() == ssbmHistoricalIncome;
}

Currency TSSPerson::CalcMonthlyBenefitAtDate(Currency aPIA, TDateTime aDate, int& aMonthsAdj) const
{
    TSSPIACalc calc(DOB());
    calc.SetSSIncomeFRA(aPIA);
    return calc.MonthlyBenefitAtDate(aDate, aMonthsAdj);
}

Currency TSSPerson::CalcAdjustedBenefit(Currency aPIA, int aMonthsAdj) const
{
    if (BenefitMethod() == ssbmMonthlyIncome)
        return CurrentBenefit();
    return SSAdjustBenefit(aPIA, aMonthsAdj, SSBirthYear());
}

Currency TSSPerson::CalcFromHistoricalIncome(TDateTime /*aRetireDate*/, TDateTime aIncomeStartDate, int& aMonthsAdj,
                                             Currency* aAIME, Currency* aPIA)
{
    TSSPIACalc calc(DOB());
    calc.SetAIME(Earnings().CalcAvgIndexedMonthlyEarnings(aIncomeStartDate));
    calc.SetSubjectToWEP(SubjectToWEP());
    calc.SetWEPYears(Earnings().SubstantialEarningYears());
    calc.SetPensionIncome(FPension.Income());
    if (aAIME)
        *aAIME = calc.AIME();
    if (aPIA)
        *aPIA = calc.PIACalc();
    return calc.MonthlyBenefitAtDate(aIncomeStartDate, aMonthsAdj);
}

int TSSPerson::PIABaseYear() const
{
    return BenefitMethod() == ssbmHistoricalIncome ? SSBirthYear() + 62 : Clock::CurrentYear();
}

Currency TSSPerson::PIAInEffect(int aPaymentYear, int aPaymentMonth, double aAssumedCOLA) const
{
    return PIAInEffect(FPIA, aPaymentYear, aPaymentMonth, aAssumedCOLA);
}

Currency TSSPerson::PIAInEffect(Currency aPIA, int aPaymentYear, int aPaymentMonth, double aAssumedCOLA) const
{
    return SocialSecurityConsts::SSPIAInEffect(aPIA, PIABaseYear(), aPaymentYear, aPaymentMonth, aAssumedCOLA);
}

int TSSPerson::MonthsFromFRA(TDateTime aDate) const { return CountMonthsBetween(FFRADate, aDate); }

Currency TSSPerson::GetSpousalBenefit(const TSSPerson& aSpouse, bool /*aSpouseHasFiled*/) const
{
    if (BenefitMethod() == ssbmNone || aSpouse.BenefitMethod() == ssbmMonthlyIncome)
        return Currency();
    return SocialSecurityConsts::RoundDownToDime(FPIA / 2);
}

double TSSPerson::GetSpousalBenefitPenalty(TDateTime aDate, int& aMonthsEarly) const
{
    if (FFRADate > aDate) {
        aMonthsEarly = CountMonthsBetween(aDate, FFRADate);
        return SSSpousalEarlyReduction(aMonthsEarly);
    }
    aMonthsEarly = 0;
    return 0;
}

// ---------------------------------------------------------------- earnings test

Currency TSSPerson::EarningsForYear(int aYear) const
{
    switch (BenefitMethod()) {
    case ssbmProjectedValue: {
        const int years = std::max(0, aYear - Clock::CurrentYear());
        return Currency(RoundMoneyExt(Income().AnnualIncome().ToExtended()
                                      * std::pow(static_cast<long double>(Income().RaiseFactor()), years)));
    }
    case ssbmHistoricalIncome:
        return Earnings().GetAnnualIncomeByYear(aYear);
    default:
        return Currency();
    }
}

Currency TSSPerson::EarningsBetween(TDateTime aStart, TDateTime aEnd) const
{
    switch (BenefitMethod()) {
    case ssbmProjectedValue: {
        const int years = std::max(0, DateTime::YearOf(aStart) - Clock::CurrentYear());
        const long double pay = Income().Income().ToExtended() * Income().GetPayPeriodsBetweenDate(aStart, aEnd);
        return Currency(RoundMoneyExt(pay * std::pow(static_cast<long double>(Income().RaiseFactor()), years)));
    }
    case ssbmHistoricalIncome: {
        const Currency year = Earnings().GetAnnualIncomeByYear(DateTime::YearOf(aStart));
        const int months = CountMonthsBetween(aStart, aEnd) + 1;
        return Currency(RoundMoneyExt(year.ToExtended() / 12 * months));
    }
    default:
        return Currency();
    }
}

void TSSPerson::CalcIncomeUntilRetire(TDateTime aBenefitStartDate)
{
    FEarningsTestActive = false;
    FEarningsTestFirstYear = FEarningsTestLastYear = 0;
    FYears.Clear();
    const TDateTime retire = RetireDate();
    if (retire <= 0 || aBenefitStartDate <= 0 || FFRADate <= 0)
        return;
    const int retireYear = DateTime::YearOf(retire);
    const int startYear = DateTime::YearOf(aBenefitStartDate);
    // The last day before the month of full retirement age: only earnings up
    // to it count in the year it is reached.
    const TDateTime beforeFRA = PrevMonthLastDay(FFRADate);

    const int first = std::max(startYear, Clock::CurrentYear());
    const int last = std::min<int>(FFRAYear, retireYear);
    if (EarningsForYear(first) <= Currency() || last < first)
        return;

    for (int y = first; y <= last; ++y) {
        Currency income;
        if (y < last) {
            income = EarningsForYear(y);
        } else {
            const TDateTime from = y == startYear ? aBenefitStartDate : SSPersonFirstOfYear(y);
            const TDateTime to = y == FFRAYear ? std::min(retire, beforeFRA) : retire;
            income = to < from ? Currency() : EarningsBetween(from, to);
        }
        const TSSPersonIncomeYear& year =
            FYears.Add(static_cast<std::uint16_t>(y), y == FFRAYear, income, TSSEarningsTest::LoEarningsTest(y),
                       TSSEarningsTest::HiEarningsTest(y));
        if (year.HasEarningsReduction()) {
            FEarningsTestActive = true;
            if (FEarningsTestFirstYear == 0)
                FEarningsTestFirstYear = static_cast<std::uint16_t>(y);
            FEarningsTestLastYear = static_cast<std::uint16_t>(y);
        }
    }
}

Currency TSSPerson::EarningsTestReductionForYear(int aYear) const
{
    if (aYear < FEarningsTestFirstYear || aYear > FEarningsTestLastYear)
        return Currency();
    return FYears.ReductionByYear(aYear);
}

// ---------------------------------------------------------------- TSSClient

Currency TSSClient::GetExSpousalBenefit() const { return Currency(RoundMoneyExt(FExSpousePIA.ToExtended() / 2)); }

void TSSClient::Assign(const TSSClient& aSource)
{
    if (&aSource == this)
        return;
    TSSPerson::Assign(aSource);
    FHasExSpouseBenes = aSource.FHasExSpouseBenes;
    FExSpousePIA = aSource.FExSpousePIA;
    FHasWidowBenes = aSource.FHasWidowBenes;
    FPredeceasedPIA = aSource.FPredeceasedPIA;
}

// ---------------------------------------------------------------- TSocialSecurityData

TSocialSecurityData::TSocialSecurityData() = default;

double TSocialSecurityData::COLA() const
{
    switch (FCOLAMethod) {
    case ssim10YearAvg:
        return SocialSecurityConsts::AverageCOLA(10);
    case ssim20YearAvg:
        return SocialSecurityConsts::AverageCOLA(20);
    case ssim30YearAvg:
        return SocialSecurityConsts::AverageCOLA(30);
    case ssimZero:
        return 0;
    case ssimCustom:
        return FCOLACustomValue;
    }
    return 0;
}

void TSocialSecurityData::Assign(const TSocialSecurityData& aData)
{
    if (&aData == this)
        return;
    FClient.Assign(aData.FClient);
    FSpouse.Assign(aData.FSpouse);
    FIncludeSpouse = aData.FIncludeSpouse;
    FCOLAMethod = aData.FCOLAMethod;
    FCOLACustomValue = aData.FCOLACustomValue;
    FEffectiveCOLA = aData.FEffectiveCOLA;
    CalcAnalysis = aData.CalcAnalysis;
    ScenarioFreq = aData.ScenarioFreq;
    RetireCOLA = aData.RetireCOLA;
    RetireROR = aData.RetireROR;
    TimeValueAge = aData.TimeValueAge;
    LumpSumAge = aData.LumpSumAge;
    FErrors.Assign(aData.FErrors);
    FEarningsTestActive = aData.FEarningsTestActive;
    FEarningsTestFirstYear = aData.FEarningsTestFirstYear;
    FEarningsTestLastYear = aData.FEarningsTestLastYear;
}

void TSocialSecurityData::CalcPersons()
{
    FClient.Calculate();
    FSpouse.Calculate();
    const TSSPerson& c = FClient;
    const TSSPerson& s = FSpouse;
    if (!FIncludeSpouse) {
        FEarningsTestActive = c.EarningsTestActive();
        FEarningsTestFirstYear = c.EarningsTestFirstYear();
        FEarningsTestLastYear = c.EarningsTestLastYear();
    } else {
        FEarningsTestActive = c.EarningsTestActive() || s.EarningsTestActive();
        if (c.EarningsTestActive() && s.EarningsTestActive())
            FEarningsTestFirstYear = std::min(c.EarningsTestFirstYear(), s.EarningsTestFirstYear());
        else if (c.EarningsTestActive())
            FEarningsTestFirstYear = c.EarningsTestFirstYear();
        else if (s.EarningsTestActive())
            FEarningsTestFirstYear = s.EarningsTestFirstYear();
        else
            FEarningsTestFirstYear = 0;
        FEarningsTestLastYear =
            FEarningsTestActive ? std::max(c.EarningsTestLastYear(), s.EarningsTestLastYear()) : std::uint16_t(0);
    }
    // Survivor claims are dated from the other person's death.
    FClient.SetSpouseLifeExpectDate(FIncludeSpouse ? FSpouse.LifeExpectDate() : 0);
    FSpouse.SetSpouseLifeExpectDate(FIncludeSpouse ? FClient.LifeExpectDate() : 0);
    FEffectiveCOLA = 1 + COLA() / 100.0;
}

bool TSocialSecurityData::GetHasErrors(TClientSpouseSet aCSSet)
{
    FErrors.Clear();
    FClient.CheckData(FErrors);
    const bool all = aCSSet.IsEmpty();
    if (FIncludeSpouse) {
        if (all || aCSSet.Contains(csSpouse)) {
            FSpouse.CheckData(FErrors);
            const TSSBenefitMethod c = FClient.BenefitMethod();
            const TSSBenefitMethod s = FSpouse.BenefitMethod();
            if (c == ssbmNone && s == ssbmNone)
                FErrors.Add(csSpouse, QStringLiteral("Either the client or spouse must have earnings."));
            else if (c == ssbmNone && s == ssbmMonthlyIncome)
                FErrors.Add(csClient, QStringLiteral("Client must have a Benefit Method other than None when the "
                                                     "Spouse is set to Currently Receiving Benefits."));
            else if (c == ssbmMonthlyIncome && s == ssbmNone)
                FErrors.Add(csSpouse, QStringLiteral("Spouse must have a Benefit Method other than None when the "
                                                     "Client is set to Currently Receiving Benefits."));
        }
    } else if ((all || aCSSet.Contains(csClient)) && FClient.BenefitMethod() == ssbmNone
               && !(FClient.HasWidowBenes() && FClient.PredeceasedPIA() > Currency())) {
        FErrors.Add(csClient, QStringLiteral("The client must have earnings."));
    }
    return FErrors.Count() > 0;
}
