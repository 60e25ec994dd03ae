#include "engine/income/LifeInsAct.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "engine/income/OtherActRoutines.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/types/Clock.h"
#include "foundation/types/MemIniFile.h"
#include "model/accounts/RetireActMsgs.h"

#include <cmath>

namespace {

const QString LifeInsSection = QStringLiteral("LifeInsuranceAct");
const QString LifeInsYearsSection = QStringLiteral("PolicyYears");

QString LifeInsMoneyText(Currency aValue) { return QString::number(aValue.ToDouble(), 'g', 15); }

} // namespace

// ---- TPolicyYear(s)

QString TPolicyYear::ToText() const
{
    return QStringLiteral("PolicyYear=%1,Premium=%2,Distribution=%3,Surrender1=%4,Surrender2=%5,DeathBenefit1=%6,"
                          "DeathBenefit2=%7,AccumValue=%8")
        .arg(FPolicyYear)
        .arg(LifeInsMoneyText(FPremium), LifeInsMoneyText(FDistribution), LifeInsMoneyText(FSurrenderValueG),
             LifeInsMoneyText(FSurrenderValueNG), LifeInsMoneyText(FDeathBenefitG), LifeInsMoneyText(FDeathBenefitNG),
             LifeInsMoneyText(FAccumValueNG));
}

void TPolicyYear::FromText(const QString& aText)
{
    *this = TPolicyYear();
    for (const QString& pair : aText.split(QLatin1Char(','))) {
        const int eq = pair.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = pair.left(eq).trimmed();
        bool ok = false;
        const double value = pair.mid(eq + 1).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(value))
            continue;
        const Currency money(value);
        if (key.compare(QLatin1String("PolicyYear"), Qt::CaseInsensitive) == 0)
            FPolicyYear = static_cast<int>(value);
        else if (key.compare(QLatin1String("Premium"), Qt::CaseInsensitive) == 0)
            FPremium = money;
        else if (key.compare(QLatin1String("Distribution"), Qt::CaseInsensitive) == 0)
            FDistribution = money;
        else if (key.compare(QLatin1String("Surrender1"), Qt::CaseInsensitive) == 0)
            FSurrenderValueG = money;
        else if (key.compare(QLatin1String("Surrender2"), Qt::CaseInsensitive) == 0)
            FSurrenderValueNG = money;
        else if (key.compare(QLatin1String("DeathBenefit1"), Qt::CaseInsensitive) == 0)
            FDeathBenefitG = money;
        else if (key.compare(QLatin1String("DeathBenefit2"), Qt::CaseInsensitive) == 0)
            FDeathBenefitNG = money;
        else if (key.compare(QLatin1String("AccumValue"), Qt::CaseInsensitive) == 0)
            FAccumValueNG = money;
    }
}

TPolicyYear& TPolicyYears::Add()
{
    FItems.push_back(std::make_unique<TPolicyYear>());
    return *FItems.back();
}

void TPolicyYears::AssignFrom(const TPolicyYears& aSource)
{
    if (&aSource == this)
        return;
    Clear();
    for (const auto& y : aSource.FItems)
        Add() = *y;
}

TPolicyYear* TPolicyYears::GetYearByAge(int aAge) const
{
    for (const auto& y : FItems)
        if (y->FAge == aAge)
            return y.get();
    return nullptr;
}

TPolicyYear* TPolicyYears::GetYearByPolicyYear(int aPolicyYear) const
{
    for (const auto& y : FItems)
        if (y->FPolicyYear == aPolicyYear)
            return y.get();
    return nullptr;
}

void TPolicyYears::UpdateAllAges(TDateTime aPolicyStart, TDateTime aDOB)
{
    int age = AgeAtDate(aDOB, aPolicyStart);
    for (const auto& y : FItems)
        y->FAge = age++;
}

// ---- TLifeInsAct

TLifeInsAct::TLifeInsAct(TRetireActMgr* aActMgr, const QString& aName, int aActID)
    : TRetireAccount(aActMgr, aActMgr ? aActMgr->Client() : nullptr)
{
    SetName(aName);
    SetActID(aActID);
    FPolicyStartDate = Clock::Today();
    if (TRetirePersonBase* insured = Insured())
        FStartAge = AgeAtDate(insured->DOB(), Clock::Today());
    BuildDefaultPolicyYears();
    FDirty = true;
}

void TLifeInsAct::Assign(const TRetireBaseAct& aSource)
{
    TRetireAccount::Assign(aSource);
    const auto* s = dynamic_cast<const TLifeInsAct*>(&aSource);
    if (!s || s == this)
        return;
    FPolicyYears.AssignFrom(s->FPolicyYears);
    FPolicyActive = s->FPolicyActive;
    FOwner = s->FOwner;
    FStartEvent = s->FStartEvent;
    FStartAge = s->FStartAge;
    FPolicyStartDate = s->FPolicyStartDate;
    FPremiumYears = s->FPremiumYears;
    FAnnualPremium = s->FAnnualPremium;
    FAnnualDistribution = s->FAnnualDistribution;
    FPolicyYearToDistrib = s->FPolicyYearToDistrib;
    FDistribPayPerYear = s->FDistribPayPerYear;
    FSurrenderValue = s->FSurrenderValue;
    FDeathBenefit = s->FDeathBenefit;
    FFromImport = s->FFromImport;
    FActiveScenario = s->FActiveScenario;
    FDirty = true;
}

TRetirePersonBase* TLifeInsAct::Insured()
{
    bool fellBack = false;
    TRetirePersonBase* person = OtherActs::PersonOrClient(ActMgr(), FOwner == 1 ? 1 : 0, fellBack);
    if (fellBack)
        Errors().Add(rmtWarning, Name(), OtherActs::NoSpouseMessage());
    SetPerson(person);
    return person;
}

int TLifeInsAct::LifeExpectAge()
{
    TRetirePersonBase* insured = Person();
    return insured ? AgeAtDate(insured->DOB(), insured->RetireLifeExpectDate()) : 0;
}

void TLifeInsAct::ComputeDates()
{
    TRetirePersonBase* insured = Insured();
    TRetireActMgr* mgr = ActMgr();
    if (!insured || !mgr)
        return;
    FPolicyStart = FStartEvent == lisDate ? FPolicyStartDate : DateTime::IncMonth(insured->DOB(), FStartAge * 12);
    FDistStartCandidate = LastDayOfMonth(DateTime::IncMonth(FPolicyStart, (FPolicyYearToDistrib - 1) * 12));
    const TDateTime lifeEnd = insured->RetireLifeExpectDate();
    FDistStartDateValue = std::max(LastDayOfMonth(mgr->FirstRetireDate() + 1), std::min(FDistStartCandidate, lifeEnd));
    FStartDate = FDistStartDateValue;
    FPolicyYears.UpdateAllAges(FPolicyStart, insured->DOB());

    FDeathBenefitDate = LastDayOfMonth(lifeEnd);
    if (mgr->HasSpouse()) {
        TRetirePersonBase* other = insured == mgr->Client() ? mgr->Spouse() : mgr->Client();
        if (other && lifeEnd < other->RetireLifeExpectDate())
            FDeathBenefitDate = LastDayOfMonthAfter(1, lifeEnd);
    }

    TDateTime lastYearDate = -1;
    for (int i = 0; i < FPolicyYears.Count(); ++i) {
        const TPolicyYear& y = FPolicyYears.Items(i);
        const TDateTime d = LastDayOfMonth(DateTime::IncMonth(FPolicyStart, (y.FPolicyYear - 1) * 12));
        if (y.FDistribution > Currency() && d <= lifeEnd)
            lastYearDate = std::max(lastYearDate, d);
    }
    if (lastYearDate < 0 || CalculateAge(lastYearDate, lifeEnd) <= 1.0)
        FLastDistDate = lifeEnd;
    else
        FLastDistDate = std::min(lastYearDate, lifeEnd);
}

void TLifeInsAct::BuildDefaultPolicyYears()
{
    FPolicyYears.Clear();
    ComputeDates();
    TRetirePersonBase* insured = Person();
    if (!insured)
        return;
    const int count = LifeExpectAge() - AgeAtDate(insured->DOB(), FPolicyStart) + 1;
    for (int y = 1; y <= count; ++y) {
        TPolicyYear& row = FPolicyYears.Add();
        row.FPolicyYear = y;
        row.FPremium = y <= FPremiumYears ? FAnnualPremium : Currency();
        row.FDistribution = y >= FPolicyYearToDistrib ? FAnnualDistribution : Currency();
    }
    FPolicyYears.UpdateAllAges(FPolicyStart, insured->DOB());
}

void TLifeInsAct::Calculate()
{
    TRetireAccount::Calculate();
    ComputeDates();
    FTotalPremiums = FTotalDistributions = FFirstDistribution = Currency();
    FScenarioDeathBenefit = FScenarioSurrenderValue = Currency();
    FDistributionYears = 0;
    const int lifeAge = LifeExpectAge();
    const TPolicyYear* last = nullptr;
    for (int i = 0; i < FPolicyYears.Count(); ++i) {
        const TPolicyYear& y = FPolicyYears.Items(i);
        FTotalPremiums += y.FPremium;
        FTotalDistributions += y.FDistribution;
        if (y.FDistribution > Currency()) {
            if (FDistributionYears == 0)
                FFirstDistribution = y.FDistribution;
            ++FDistributionYears;
        }
        last = &y;
        if (y.FAge == lifeAge)
            break;
    }
    if (last) {
        FScenarioDeathBenefit = FActiveScenario == 1 ? last->FDeathBenefitNG : last->FDeathBenefitG;
        FScenarioSurrenderValue = FActiveScenario == 1 ? last->FSurrenderValueNG : last->FSurrenderValueG;
    }
    FPaymentMonths = OtherActs::PaymentMonthList(DateTime::MonthOf(FDistStartDateValue), FDistribPayPerYear);
    MonthlyValues().UpdateTotals();
    FinishCalculate();
}

TDateTime TLifeInsAct::DistEndDate() const
{
    if (Dirty())
        const_cast<TLifeInsAct*>(this)->Calculate();
    return FDeathBenefitDate;
}

Currency TLifeInsAct::PaymentForDate(TDateTime aDate)
{
    if (Dirty())
        Calculate();
    TRetirePersonBase* insured = Person();
    if (!FPolicyActive || !insured)
        return Currency();
    const TDateTime lifeEnd = insured->RetireLifeExpectDate();
    if (aDate == LastDayOfMonthAfter(1, lifeEnd)) {
        const TPolicyYear* y = FPolicyYears.GetYearByAge(LifeExpectAge());
        if (!y)
            return Currency();
        return OtherActs::Cents(FActiveScenario == 1 ? y->FDeathBenefitNG : y->FDeathBenefitG);
    }
    if (aDate < FDistStartCandidate || aDate > lifeEnd || FDistribPayPerYear < 1)
        return Currency();
    const int policyYear = static_cast<int>(std::trunc((aDate - FPolicyStart) / 365.25)) + 1;
    const TPolicyYear* y = FPolicyYears.GetYearByPolicyYear(policyYear);
    if (!y)
        return Currency();
    if (FDistribPayPerYear != 12 && !FPaymentMonths.contains(DateTime::MonthOf(aDate)))
        return Currency();
    return OtherActs::Cents(y->FDistribution.ToExtended() / FDistribPayPerYear);
}

Currency TLifeInsAct::RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable)
{
    if (Dirty())
        Calculate();
    const Currency pay = PaymentForDate(aContext.Date);
    OtherActs::LedgerMonth(*this, aContext.Date, aContext.Age, Currency()).SetDistNoBalanceAdj(rartRequired, pay);
    aPercentTaxable = 0;
    return pay;
}

bool TLifeInsAct::HasPolicyValues()
{
    if (Dirty())
        Calculate();
    return FTotalPremiums > Currency() && FTotalDistributions > Currency();
}

void TLifeInsAct::LoadFromINI(const TMemIniFile& aIF)
{
    FPolicyActive = aIF.ReadBool(LifeInsSection, QStringLiteral("Active"), true);
    const int owner = aIF.ReadInteger(LifeInsSection, QStringLiteral("Owner"), 0);
    FOwner = owner == 1 ? 1 : 0;
    const int start = aIF.ReadInteger(LifeInsSection, QStringLiteral("StartEvent"), 0);
    FStartEvent = start == 1 ? lisDate : lisOwnersAge;
    FStartAge = aIF.ReadInteger(LifeInsSection, QStringLiteral("StartAge"), 0);
    FPolicyStartDate = aIF.ReadDate(LifeInsSection, QStringLiteral("StartDate"), Clock::Now());
    FPremiumYears = aIF.ReadInteger(LifeInsSection, QStringLiteral("PremiumYears"), 10);
    FAnnualPremium = aIF.ReadCurrency(LifeInsSection, QStringLiteral("AnnualPremium"), Currency());
    FAnnualDistribution = aIF.ReadCurrency(LifeInsSection, QStringLiteral("AnnualDistribution"), Currency());
    FPolicyYearToDistrib = aIF.ReadInteger(LifeInsSection, QStringLiteral("PolicyYearToDistrib"), 15);
    FDistribPayPerYear = aIF.ReadInteger(LifeInsSection, QStringLiteral("DistribPayPerYear"), 12);
    FSurrenderValue = aIF.ReadCurrency(LifeInsSection, QStringLiteral("SurrenderValue"), Currency());
    FDeathBenefit = aIF.ReadCurrency(LifeInsSection, QStringLiteral("DeathBenefit"), Currency());
    FFromImport = aIF.ReadBool(LifeInsSection, QStringLiteral("FromImport"), false);
    const int scenario = aIF.ReadInteger(LifeInsSection, QStringLiteral("ActiveScenario"), 0);
    FActiveScenario = scenario == 1 ? 1 : 0;
    FPolicyYears.Clear();
    const int count = aIF.ReadInteger(LifeInsYearsSection, QStringLiteral("Count"), 0);
    for (int i = 0; i < count; ++i)
        FPolicyYears.Add().FromText(aIF.ReadString(LifeInsYearsSection, QStringLiteral("Item_%1").arg(i), QString()));
    ComputeDates();
    Changed();
}

void TLifeInsAct::SaveToINI(TMemIniFile& aIF) const
{
    aIF.WriteBool(LifeInsSection, QStringLiteral("Active"), FPolicyActive);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("Owner"), FOwner);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("StartEvent"), static_cast<int>(FStartEvent));
    aIF.WriteInteger(LifeInsSection, QStringLiteral("StartAge"), FStartAge);
    aIF.WriteDate(LifeInsSection, QStringLiteral("StartDate"), FPolicyStartDate);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("PremiumYears"), FPremiumYears);
    aIF.WriteCurrency(LifeInsSection, QStringLiteral("AnnualPremium"), FAnnualPremium);
    aIF.WriteCurrency(LifeInsSection, QStringLiteral("AnnualDistribution"), FAnnualDistribution);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("PolicyYearToDistrib"), FPolicyYearToDistrib);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("DistribPayPerYear"), FDistribPayPerYear);
    aIF.WriteCurrency(LifeInsSection, QStringLiteral("SurrenderValue"), FSurrenderValue);
    aIF.WriteCurrency(LifeInsSection, QStringLiteral("DeathBenefit"), FDeathBenefit);
    aIF.WriteBool(LifeInsSection, QStringLiteral("FromImport"), FFromImport);
    aIF.WriteInteger(LifeInsSection, QStringLiteral("ActiveScenario"), FActiveScenario);
    aIF.EraseSection(LifeInsYearsSection);
    aIF.WriteInteger(LifeInsYearsSection, QStringLiteral("Count"), FPolicyYears.Count());
    for (int i = 0; i < FPolicyYears.Count(); ++i)
        aIF.WriteString(LifeInsYearsSection, QStringLiteral("Item_%1").arg(i), FPolicyYears.Items(i).ToText());
}

// ---- TLifeInsActs

TLifeInsAct* TLifeInsActs::AddAccount(int aActID)
{
    auto* act = new TLifeInsAct(Owner(), NextFreeName(), aActID);
    Add(act);
    SortByName();
    return act;
}

void TLifeInsActs::Assign(const TLifeInsActs& aSource)
{
    Clear();
    for (TLifeInsAct* src : aSource)
        AddAccount(src->ActID())->Assign(*src);
}

void TLifeInsActs::ResetOwners()
{
    for (TLifeInsAct* act : *this)
        if (act->Owner() == 1)
            act->SetOwner(0);
}

bool TLifeInsActs::MonthsOutOfStep() const
{
    for (TLifeInsAct* act : *this)
        if (act->MonthlyValues().Count() != CountMonthsBetween(act->DistStartDate(), act->DistEndDate()) + 1)
            return true;
    return false;
}
