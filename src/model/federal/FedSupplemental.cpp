#include "model/federal/FedSupplemental.h"

#include "model/accountbase/RetirePersonBase.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/federal/FedAccountLink.h"
#include "model/federal/FedRates.h"
#include "model/federal/FedRules.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace {

QString FedSuppMonthText(TDateTime aDate, const QString& aFormat)
{
    return QLocale().toString(DateTime::ToQDate(aDate), aFormat);
}

} // namespace

TFedSupplemental::TFedSupplemental(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, IFedAccount* aFedAct)
    : TRetireAccount(aActMgr, aPerson), FFedAct(aFedAct)
{
    SetName(QStringLiteral("FERS Supplement"));
    FDirty = true;
}

void TFedSupplemental::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* s = dynamic_cast<const TFedSupplemental*>(&aSource);
    if (!s)
        return;
    FStartAge = s->FStartAge;
    FMonthlySupplement = s->FMonthlySupplement;
    FActive = s->FActive;
    FSS62Method = s->FSS62Method;
    FSS62Entered = s->FSS62Entered;
    FHasCOLA = s->FHasCOLA;
    FCOLAYear = s->FCOLAYear;
    FFirstYearFraction = s->FFirstYearFraction;
    FCOLAFactor = s->FCOLAFactor;
    FEndDate = s->FEndDate;
    FSS62Used = s->FSS62Used;
    FAnnualEarnings = s->FAnnualEarnings;
    FMRA = s->FMRA;
    FInactiveReason = s->FInactiveReason;
}

void TFedSupplemental::Changed()
{
    TRetireAccount::Changed();
    if (OnChange)
        OnChange();
}

void TFedSupplemental::SetSS62Method(quint8 aValue)
{
    if (aValue != FSS62Method) {
        FSS62Method = aValue;
        Changed();
    }
}

void TFedSupplemental::SetSS62Entered(Currency aValue)
{
    if (aValue != FSS62Entered) {
        FSS62Entered = aValue;
        Changed();
    }
}

void TFedSupplemental::SetHasCOLA(bool aValue)
{
    if (aValue != FHasCOLA) {
        FHasCOLA = aValue;
        Changed();
    }
}

void TFedSupplemental::SetAnnualEarnings(Currency aValue)
{
    if (aValue != FAnnualEarnings) {
        FAnnualEarnings = aValue;
        Changed();
    }
}

Currency TFedSupplemental::EarningsTestReduction(int aYear, double aAge)
{
    Update();
    if (!FActive || FAnnualEarnings <= Currency() || aAge < FMRA)
        return Currency();
    const Currency excess = FAnnualEarnings - TSSEarningsTest::LoEarningsTest(aYear);
    if (excess <= Currency())
        return Currency();
    return RoundCurrencyToCents(excess / 2 / 12);
}

double TFedSupplemental::SupplementEligibleYOS() const
{
    TRetirePersonBase* person = Person();
    const double military = FFedAct ? FFedAct->FedMilitarySvcUnpurchased() : 0;
    return person ? person->CalcBaseYOS(yctRetirement) - military : 0;
}

double TFedSupplemental::SupplementYOS() const
{
    TRetirePersonBase* person = Person();
    if (!person)
        return 0;
    const double military =
        FFedAct ? FFedAct->FedMilitarySvcUnpurchased() + FFedAct->FedMilitarySvcPurchased() : 0;
    // Military time larger than the service leaves no civilian years, not a negative amount.
    return std::max(0.0, std::max(0.0, person->CalcBaseYOS(yctRetirement)) - military);
}

bool TFedSupplemental::Active() const
{
    if (FDirty)
        const_cast<TFedSupplemental*>(this)->Calculate();
    return FActive;
}

QString TFedSupplemental::ActName(bool aWithPerson) const
{
    const QString name = QStringLiteral("FERS Supplement");
    return aWithPerson && Person() ? Person()->FirstName() + QLatin1Char(' ') + name : name;
}

QString TFedSupplemental::Name() const { return QStringLiteral("Special Retirement Supplement") + OwnerSuffix(); }

QString TFedSupplemental::UniqueName() const
{
    const int cs = Person() ? static_cast<int>(Person()->ClientSpouse()) : 0;
    return ClassName() + QLatin1Char('_') + QString::number(cs);
}

bool TFedSupplemental::Eligible(QString& aReason)
{
    TRetirePersonBase* person = Person();
    const double mra = FMRA;
    const QString label = person->ClientSpouse() == csClient ? QStringLiteral("Client") : QStringLiteral("Spouse");
    const QString mraText = GetYearsDescription(mra, true);
    const double y = SupplementEligibleYOS();
    const double a = person->RetireAgeDbl();
    const TFedEmployeeType ee = FFedAct->FedEEType();
    const TFedRetireType rt = FFedAct->FedRetireType();
    if (ee == fetRegular) {
        // Early-out and discontinued-service (mandatory) retirements are paid
        // from the MRA (5 CFR 842.503(a)(3), (a)(4), (b)).
        if (rt == frtOptionalGovtOffer || rt == frtMandatory) {
            FStartAge = mra;
            return true;
        }
        if (y < 20) {
            aReason = QStringLiteral("The Federal Supplement account is not active. At retirement the %1 must be last "
                                     "least 60 years old with 20 years of service (YOS) or be the minimum retirement "
                                     "age (%2) with 30 YOS.")
                          .arg(label, mraText);
            return false;
        }
        if (y < 30) {
            if (a >= 60)
                return true;
            aReason = QStringLiteral("The Federal Supplement account is not active. While the %1 has the required 20 "
                                     "years of service (YOS) at retirement, as a Regular employee need to be at least "
                                     "60 years old (or 30 YOS at the minimum retirement age of %2).")
                          .arg(label, mraText);
            return false;
        }
        if (a >= mra)
            return true;
        aReason = QStringLiteral("The Federal Supplement account is not active. While the %1 has the required 30 years "
                                 "of service (YOS) at retirement, as a Regular employee they need to retire at the "
                                 "minimum retirement age (MRA) of %2 (or at age 60 with 20 YOS).")
                      .arg(label, mraText);
        return false;
    }
    // The service without sick leave, which never counts toward eligibility.
    if (y >= 25 || (person->RetireAgeInt() >= 50 && y >= 20))
        return true;
    aReason = QStringLiteral("The Federal Supplement account is not active. At retirement the %1 must have either 25 "
                             "years of service (YOS) or be age 50 with 20 YOS.")
                  .arg(label);
    return false;
}

void TFedSupplemental::Calculate()
{
    TRetireAccount::Calculate();
    FDirty = false;
    FMonthlySupplement = Currency();
    FStartAge = 0;
    FCOLAYear = 0;
    FFirstYearFraction = Currency();
    FEndDate = 0;
    FSS62Used = Currency();
    FInactiveReason.clear();
    FActive = false;
    MonthlyValues().Clear();
    TRetirePersonBase* person = Person();
    FMRA = person ? FERSMinimumRetireAge(person->BirthYear()) : 0;
    if (person && FFedAct && FFedAct->IsFERS() && person->RetireAgeDbl() < 62)
        FActive = Eligible(FInactiveReason);
    if (FFedAct)
        FFedAct->FedSetNotation(FedNotationSupplement, FInactiveReason);
    if (!FActive)
        return;
    FFirstYearFraction = Currency(static_cast<double>(RoundHalfEven((12 - person->RetireMonth()) / 12.0L * 10000))
                                  / 10000.0);
    FCOLAFactor = 1 + FERSCOLARate(person->RetireCOLA());
    FCOLAYear = static_cast<quint16>(person->RetireYear());
    FSS62Used = FSS62Method == 1 ? FSS62Entered : RoundCurrencyToCents(FFedAct->FedSSIncomeAtAge(62));
    // The FERS service rounded to the nearest whole year, at most 40, over 40 (5 CFR 842.504(a)).
    const double maxYears = FedRuleValue(QStringLiteral("fers_supplement_max_years"));
    const double years = std::min(maxYears, std::floor(SupplementYOS() + 0.5 + 1e-9));
    FMonthlySupplement = RoundCurrencyToCents(FSS62Used * (years / maxYears));
    FStartDate = person->RetireDate();
    // Paid through the month of the 62nd birthday (5 CFR 842.503(c)).
    FEndDate = LastDayOfMonth(DateTime::IncMonth(person->DOB(), 744));
}

Currency TFedSupplemental::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    Update();
    aPercentTaxable = 1.0;
    TActRetireMonths& ledger = MonthlyValues();
    if (ledger.IsEmpty()) {
        ledger.AddMonth(1, 0, Currency(), aContext.Age, aContext.Date);
        return Currency();
    }
    TRetirePersonBase* person = Person();
    // Paid while the employee lives, from the start age through the month of the 62nd birthday.
    const bool ownerAlive = !person || (person->ClientSpouse() == csClient ? aContext.LivingStatus != rlsSpouseAlone
                                                                           : aContext.LivingStatus != rlsClientAlone);
    Currency a;
    if (FFedAct && FFedAct->IsFERS() && aContext.Date <= FEndDate && aContext.Age > FStartAge && ownerAlive)
        a = FMonthlySupplement;
    if (FHasCOLA && a > Currency() && person && aContext.Year > person->RetireYear()) {
        const int e = CountDOYBetween(person->RetireDate() + 1, aContext.Date, 1, 1);
        a = RoundCurrencyToCents(a * std::pow(FCOLAFactor, (e - 1) + FFirstYearFraction.ToDouble()));
    }
    if (a > Currency())
        a = std::max(Currency(), a - EarningsTestReduction(aContext.Year, aContext.Age));
    if (person)
        FCOLAYear = aContext.Year;
    TActRetireMonth& month = ledger.AddMonth(1, 0, Currency(), aContext.Age, aContext.Date);
    month.SetDistNoBalanceAdj(rartRequired, a);
    return a;
}

QString TFedSupplemental::Descrip()
{
    Update();
    if (!FActive)
        return QStringLiteral("No FERS Supplement is available.");
    const TRetirePersonBase* person = Person();
    const QString start = person->RetireAgeDbl() >= FStartAge ? QStringLiteral("retirement")
                                                              : GetYearsDescription(FStartAge, false);
    QString text = Format(QStringLiteral("The monthly FERS Supplement of %.0m is provided starting at %s until age 62."),
                          {FMonthlySupplement.ToDouble(), start});
    if (FHasCOLA)
        text += QStringLiteral(" An annual COLA is applied to the income.");
    return text;
}

QString TFedSupplemental::IncomeDescrip()
{
    Update();
    const QString method = FSS62Method == 0
                               ? QStringLiteral("The estimated Social Security income at age 62 was calculated.")
                               : QStringLiteral("The estimated Social Security income at age 62 was manually entered.");
    const QString yos = QStringLiteral("The YOS does not include sick leave or any military time.");
    const TDateTime start = FStartDate;
    QString period;
    if (DateTime::YearOf(start) == DateTime::YearOf(FEndDate))
        period = QStringLiteral("The income occurs between %1 and %2 of %3.")
                     .arg(FedSuppMonthText(start, QStringLiteral("MMMM")), FedSuppMonthText(FEndDate, QStringLiteral("MMMM")))
                     .arg(DateTime::YearOf(FEndDate));
    else
        period = QStringLiteral("The income occurs between %1 and %2.")
                     .arg(FedSuppMonthText(start, QStringLiteral("MMMM, yyyy")),
                          FedSuppMonthText(FEndDate, QStringLiteral("MMMM, yyyy")));
    return QStringLiteral("%1 %2 %3").arg(method, yos, period);
}
