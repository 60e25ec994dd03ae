#include "calculators/contribution_limit/MEAWorksheets.h"

#include "engine/projection/person/RetirePerson.h"
#include "foundation/model/AnnualContribInfo.h"
#include "foundation/routines/NumberRoutines.h"
#include "model/accounts/accumulation/DCAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DCPlan.h"
#include "model/tax/paycheck/PayrollTaxes.h"
#include "model/tax/limits/ContribLimitTables.h"
#include "model/tax/limits/DeferralLimits.h"

#include <algorithm>
#include <cmath>

namespace {
QString Money(double aValue) { return WholeMoney(aValue); }
QString WithLimit(const char* aFormat, double aLimit) { return QString::fromLatin1(aFormat).arg(Money(aLimit)); }
// 402(g)(7): $5,000 times service, at most $3,000 a year and $15,000 in all.
constexpr double CatchUp15PerYOS = 5000;
constexpr double CatchUp15Lifetime = 15000;
constexpr double CatchUp15Annual = 3000;
constexpr double CatchUp15Service = 15;
} // namespace

int TMEAWorksheets::FirstYear() { return ContribLimitTables().TotalAdditionsLimits().FirstYear(); }
int TMEAWorksheets::LastYear() { return ContribLimitTables().TotalAdditionsLimits().LastYear(); }

double TMEAWorksheets::Get415cLimit(int aYear) { return ContribLimitTables().TotalAdditionsLimits()[aYear].ToDouble(); }
double TMEAWorksheets::Get457DoubleUpLimit(int aYear) { return 2 * ElectiveDeferralLimit(aYear).ToDouble(); }

double TMEAWorksheets::CatchUpFor(TMEAInputClass& aInput, bool aApplies) const
{
    if (!aApplies || aInput.CurrAge() < 50)
        return 0;
    // From 2025 those turning 60 to 63 in the year have the higher catch-up.
    return CatchUpLimitForAge(FYear, static_cast<int>(std::floor(aInput.CurrAge()))).ToDouble();
}

double TMEAWorksheets::MandatoryContributions(TMEAInputClass& aInput, double aSalary) const
{
    const TPensionAccount* pension = aInput.Person().Pension();
    const TPensionPlan* plan = pension ? pension->Plan() : nullptr;
    if (!plan || !plan->EEContrib || !plan->EEContrib->Mandatory)
        return 0;
    return plan->EEContrib
        ->PreTaxDollarContrib(Currency(), Currency(aSalary), aInput.DOE(), aInput.EmploymentAge(), FEndDate,
                              aInput.CurrAge(), aInput.EndOfYearYOS())
        .ToDouble();
}

namespace {
const TPensionPlan* ClientPlan(const TMEAInputClass& aInput)
{
    const TPensionAccount* pension = aInput.Person().PensionActType() != pptNone ? aInput.Person().Pension() : nullptr;
    return pension ? pension->Plan() : nullptr;
}
} // namespace

bool TMEAWorksheets::PlanRequiresDOE(const TMEAInputClass& aInput)
{
    const TPensionPlan* plan = ClientPlan(aInput);
    return plan && plan->EEContrib && plan->EEContrib->RequiresDOE();
}

bool TMEAWorksheets::BenefitPackageApplies(const TMEAInputClass& aInput)
{
    const auto* plan = dynamic_cast<const TDBPlan*>(ClientPlan(aInput));
    return plan && aInput.Person().PensionActType() == pptDB && plan->BenePackageAsIncome;
}

QString TMEAWorksheets::PlanContributionDescription(TMEAInputClass& aInput)
{
    const TPensionPlan* plan = ClientPlan(aInput);
    if (aInput.Person().PensionActType() == pptNone || !plan)
        return QStringLiteral("Pension Plan is Undefined.");
    QString text;
    if (const auto* db = dynamic_cast<const TDBPlan*>(plan); db && db->Printing) {
        // The plan's own wording of its employee contributions, when it prints one.
        const TDBPrintItemCfg& item = db->Printing->Items[static_cast<std::size_t>(pritContribEE)];
        if (item.PrintOption == 1 && !item.CustomText.trimmed().isEmpty())
            text = item.CustomText.trimmed() + QStringLiteral("\n\n");
    }
    if (!plan->EEContrib)
        return text.trimmed();
    const TEEContrib& ee = *plan->EEContrib;
    const QString kind = ee.Mandatory ? QStringLiteral("Mandatory") : QStringLiteral("Voluntary");
    const TDateTime endDate = DateTime::EncodeDate(aInput.MEAYear(), 12, 31);
    const Currency pay = aInput.AnnualGrossComp();
    const double age = aInput.CurrAge();
    const double yos = aInput.EndOfYearYOS();
    QString ofIncome;
    if (text.isEmpty()) {
        const double percent = ee.PreTaxPercentContrib(pay, pay, aInput.DOE(), aInput.EmploymentAge(), endDate, age, yos);
        if (percent > 0)
            ofIncome = QStringLiteral("%1 of income ").arg(TrimmedPercent(percent, 4));
    }
    // On the pay worksheet B counts: the benefit package included.
    const Currency preTax = ee.PreTaxDollarContrib(Currency(), pay + aInput.BenePkgValue(), aInput.DOE(),
                                                   aInput.EmploymentAge(), endDate, age, yos);
    if (preTax > Currency())
        text = (text.isEmpty() ? QStringLiteral("Employee: ") : text) +
               QStringLiteral("%1 pre-tax contributions %2totaling %3 this year.")
                   .arg(kind, ofIncome, TrimmedDollar(preTax.ToDouble()));
    const double afterTaxPercent = ee.AfterTaxPercentContrib(pay);
    const Currency afterTax = ee.AfterTaxDollarContrib(pay);
    if (afterTaxPercent > 0 || afterTax > Currency()) {
        if (!text.isEmpty() && !text.endsWith(QStringLiteral("\n\n")))
            text += QStringLiteral("\n\n");
        text += QStringLiteral("Employee: %1 After-Tax Contributions of %2 of income totaling %3 this year.")
                    .arg(kind, TrimmedPercent(afterTaxPercent, 4), TrimmedDollar(afterTax.ToDouble()));
    }
    return text.trimmed();
}

double TMEAWorksheets::PlanEmployerContribution(TMEAInputClass& aInput) const
{
    TRetirePerson& person = aInput.Person();
    if (person.PensionActType() != pptDC)
        return 0;
    const TDCAccount* account = person.DCAct();
    TDCPlan* plan = account ? account->DCPlan() : nullptr;
    if (!plan || !plan->ERContrib)
        return 0;
    const TDCFundType fund = plan->ContribPlanType;
    if (fund != dcft403b && fund != dcftTSA && fund != dcft403b7)
        return 0;
    const Currency salary = aInput.AnnualGrossComp();
    const double yos = aInput.EndOfYearYOS();
    const Currency ee = plan->EEContrib ? plan->EEContrib->PreTaxDollarContrib(Currency(), salary, aInput.DOE(),
                                                                               aInput.EmploymentAge(), FEndDate,
                                                                               aInput.CurrAge(), yos)
                                        : Currency();
    // The whole year as one pay period, so every contribution frequency pays once.
    TDCPayPeriod year;
    year.Date = FEndDate;
    year.NextDate = FEndDate + 1;
    year.Age = aInput.CurrAge();
    year.YOS = yos;
    year.PaycheckSalary = salary;
    year.YTDSalary = salary;
    year.SSWageBase = SSWageBaseForYear(FYear);
    year.EEContrib = ee;
    year.AnnualSalaryLimit = TAnnualSalaryLimit::GetSalaryLimitForYear(FYear, 1.0);
    return plan->ERContrib->CalcERContribution(year).ToDouble();
}

void TMEAWorksheets::Calculate(TMEAInputClass& aInput)
{
    FYear = aInput.MEAYear();
    if (FYear < FirstYear() || FYear > LastYear())
        throw EMEAYearError(QStringLiteral("The calculation year must be from %1 to %2 [%3]")
                                .arg(FirstYear())
                                .arg(LastYear())
                                .arg(FYear));
    FEndDate = DateTime::EncodeDate(FYear, 12, 31);
    BasicLimit = ElectiveDeferralLimit(FYear).ToDouble();
    CatchupAmount = CatchUpLimit(FYear).ToDouble();
    OverviewLeft.Clear();
    OverviewRight.Clear();
    CalcsLeft.Clear();
    CalcsRight.Clear();
    const TMEACalcType type = aInput.CalcType();
    const bool has403b = type == TMEACalcType::mct403b || type == TMEACalcType::mctBoth;
    if (has403b)
        Prepare403bPrint(aInput, OverviewLeft, CalcsLeft);
    if (type == TMEACalcType::mct457 || type == TMEACalcType::mctBoth)
        Prepare457Print(aInput, has403b ? OverviewRight : OverviewLeft, has403b ? CalcsRight : CalcsLeft);
}

void TMEAWorksheets::AddOverview(TMEAPrintItems& aOverview, const QString& aPlan, const QString& aExtraLabel,
                                 double aExtraLimit, double aMAC, double aEEContrib, double aNetAllowable) const
{
    aOverview.AddSubHeader(QStringLiteral("%1 Calculation Overview").arg(aPlan));
    aOverview.Add(QStringLiteral("Basic Dollar Limitation"), Money(BasicLimit));
    aOverview.Add(QStringLiteral("Over Age 50 Catch Up Amount"), Money(CatchupAmount));
    aOverview.Add(aExtraLabel, Money(aExtraLimit));
    TMEAPrintItem& mac = aOverview.Add(QStringLiteral("Maximum Allowable Contribution"), Money(aMAC));
    mac.Underline = mac.BoldValue = true;
    aOverview.Add(QStringLiteral("Minus Employee Account Contributions"), Money(aEEContrib));
    aOverview.Add(QStringLiteral("Net Allowable Increase in Contributions"), Money(aNetAllowable))
        .CustomBottomOffset = 0.2F;
    aOverview.Add(QStringLiteral("New Elective Annual %1 Contribution").arg(aPlan), {}).Shading = true;
}

void TMEAWorksheets::Prepare403bPrint(TMEAInputClass& aInput, TMEAPrintItems& aOverview, TMEAPrintItems& aCalcs)
{
    Four03b_402gLimit = Four03b_IncludableComp = Four03b_415cLimit = Four03b_MAC = 0;
    aCalcs.AddHeader(QStringLiteral("403(b) Account"));

    // Worksheet A. The 15-year catch-up is for a qualified (non-profit or
    // governmental) employer whose plan permits it.
    aCalcs.GroupID = 1;
    aCalcs.AddSubHeader(QStringLiteral("402(g)(7) Limitation on Voluntary Contributions"));
    const double yos = aInput.EndOfYearYOS();
    const bool qualifies = yos >= CatchUp15Service && aInput.EmployerNonProfit() && aInput.Allows15YearCatchup();
    auto shown = [qualifies](double aValue) { return qualifies ? Money(aValue) : QStringLiteral("N/A"); };
    const double l2 = aInput.Excess402gContrib().ToDouble();
    const double l3 = yos * CatchUp15PerYOS;
    const double l4 = (aInput.TtlEEPriorOp403b() + aInput.TtlEEPrior401k()).ToDouble();
    const double l5 = std::max(0.0, l3 - l4);
    const double l6 = std::max(0.0, CatchUp15Lifetime - l2);
    const double l7 = std::min({l5, l6, CatchUp15Annual});
    const double l8 = BasicLimit;
    const double l9 = qualifies ? l7 : 0;
    aCalcs.Add(QStringLiteral("Years of Service with the current employer through 12/31 of this year. (If less than "
                              "15 or the employer is not a non-profit employer, skip to line 8)"),
               TrimmedValue(yos, 4));
    aCalcs.Add(QStringLiteral("Historic elective contributions in excess of the general limit"), shown(l2));
    aCalcs.Add(QStringLiteral("Multiply Line 1 by $5,000"), shown(l3));
    aCalcs.Add(QStringLiteral("Employee prior elective contributions"), shown(l4));
    aCalcs.Add(QStringLiteral("Line 3 minus Line 4"), shown(l5));
    aCalcs.Add(QStringLiteral("$15,000 minus Line 2"), shown(l6));
    aCalcs.Add(QStringLiteral("The lesser of Line 5, Line 6 and $3,000"), shown(l7));
    aCalcs.Add(QStringLiteral("Basic Dollar Limitation"), Money(l8));
    aCalcs.Add(QStringLiteral("If the client has over 15 YOS (Line 1) at the end of this year enter Line 7, "
                              "otherwise enter $0"),
               Money(l9));
    aCalcs.Add(QStringLiteral("Add Line 8 and Line 9"), Money(l8 + l9));
    Four03b_402gLimit = l8 + l9;
    aCalcs.Add(QStringLiteral("402(g)(7) Limitation: Line 10"), Money(Four03b_402gLimit)).BoldValue = true;

    // Worksheet B: compensation less what the client's retirement system
    // makes the client contribute.
    aCalcs.GroupID = 2;
    aCalcs.AddSubHeader(QStringLiteral("Includable Compensation"));
    const double c1 = aInput.AnnualGrossComp().ToDouble();
    const double c2 = MandatoryContributions(aInput, (aInput.AnnualGrossComp() + aInput.BenePkgValue()).ToDouble());
    aCalcs.Add(QStringLiteral("Annual compensation"), Money(c1));
    aCalcs.Add(QStringLiteral("Mandatory Retirement System Contributions"), Money(c2));
    aCalcs.Add(QStringLiteral("Line 1 minus Line 2"), Money(c1 - c2));
    Four03b_IncludableComp = c1 - c2;
    aCalcs.Add(QStringLiteral("Includable Compensation:  Line 3"), Money(Four03b_IncludableComp)).BoldValue = true;

    // Worksheet C.
    aCalcs.GroupID = 3;
    aCalcs.AddSubHeader(QStringLiteral("Section 415(c) Limitation"));
    const double limit415 = Get415cLimit(FYear);
    const double s1 = std::min(Four03b_IncludableComp, limit415);
    const double s2 = PlanEmployerContribution(aInput) + aInput.ERThisYear403b().ToDouble();
    const double s3 = aInput.EmployerContribsExcessFring() ? aInput.ExcessFringeToTSA().ToDouble() : 0;
    const double s4 = aInput.OwnerDCContrib().ToDouble();
    aCalcs.Add(WithLimit("Includable Compensation (up to %1 for 403(b))", limit415), Money(s1));
    aCalcs.Add(QStringLiteral("Employer Contributions to 403(b) Retirement Plans"), Money(s2));
    aCalcs.Add(QStringLiteral("Employer Fringe TSA"), Money(s3));
    aCalcs.Add(QStringLiteral("Enter Contribution Made by 5% Control Owner to a Defined Contribution Plan"), Money(s4));
    Four03b_415cLimit = s1 - s2 - s3 - s4;
    aCalcs.Add(QStringLiteral("Line 1 Minus the Sum of Line 2, 3 and 4"), Money(Four03b_415cLimit));
    aCalcs.Add(QStringLiteral("Remaining 415(c) Limitation: Line 5"), Money(Four03b_415cLimit)).BoldValue = true;

    // Worksheet D.
    aCalcs.GroupID = 4;
    aCalcs.AddSubHeader(QStringLiteral("403(b) Maximum Allowable Contribution (MAC)"));
    const TMatureSaverAppliedTo msat = aInput.MatureSaverAppliedTo();
    const double catchUp = CatchUpFor(
        aInput, msat == TMatureSaverAppliedTo::msat403b || msat == TMatureSaverAppliedTo::msatBoth);
    const double m3 = std::min(Four03b_402gLimit, Four03b_415cLimit);
    const double m5 = m3 + catchUp;
    const double m6 = aInput.EEThisYear401k().ToDouble();
    const double m7 = aInput.EEThisYearOther().ToDouble();
    aCalcs.Add(QStringLiteral("402(g)(7) Limitation"), Money(Four03b_402gLimit));
    aCalcs.Add(QStringLiteral("415(c) Limitation"), Money(Four03b_415cLimit));
    aCalcs.Add(QStringLiteral("The lesser of Line 1 and Line 2"), Money(m3));
    aCalcs.Add(WithLimit("Catch up opportunity of mature savers: Enter %1 if the client is 50 years by the end of "
                         "this year",
                         CatchUpFor(aInput, true)),
               Money(catchUp));
    aCalcs.Add(QStringLiteral("403(b) MAC: Line 3 plus Line 4"), Money(m5));
    aCalcs.Add(QStringLiteral("Voluntary employee contributions to 401(k) plans"), Money(m6));
    aCalcs.Add(QStringLiteral("Voluntary employee contributions to the 401 qualified plans"), Money(m7));
    aCalcs.Add(QStringLiteral("Line 6 plus Line 7"), Money(m6 + m7));
    Four03b_MAC = m5 - (m6 + m7);
    aCalcs.Add(QStringLiteral("Line 5 minus Line 8"), Money(Four03b_MAC));
    aCalcs.Add(QStringLiteral("Remaining 403(b) Maximum Allowable Contribution: Line 9"), Money(Four03b_MAC))
        .BoldValue = true;
    Four03b_EEThisYearContrib = aInput.EEThisYear403b().ToDouble();
    Four03b_EENetAllowable = std::max(0.0, Four03b_MAC - Four03b_EEThisYearContrib);

    AddOverview(aOverview, QStringLiteral("403(b)"), QStringLiteral("15-Year Catch-Up (402(g)(7) Limitation"),
                Four03b_402gLimit, Four03b_MAC, Four03b_EEThisYearContrib, Four03b_EENetAllowable);
}

void TMEAWorksheets::Prepare457Print(TMEAInputClass& aInput, TMEAPrintItems& aOverview, TMEAPrintItems& aCalcs)
{
    aCalcs.AddHeader(QStringLiteral("457(b) Account"));
    Four57_IncludableComp = Four57_MAC = 0;

    // Worksheet E.
    aCalcs.GroupID = 1;
    aCalcs.AddSubHeader(QStringLiteral("Includable Compensation"));
    const double e1 = aInput.AnnualGrossComp().ToDouble();
    const double e2 = MandatoryContributions(aInput, (aInput.AnnualGrossComp() + aInput.BenePkgValue()).ToDouble())
                      + aInput.PreTaxDollarsToBuyYOS().ToDouble();
    aCalcs.Add(QStringLiteral("Annual Compensation"), Money(e1));
    aCalcs.Add(QStringLiteral("Deductions to Annual Compensation: Mandatory Retirement System Contributions"), Money(e2));
    Four57_IncludableComp = std::max(0.0, e1 - e2);
    aCalcs.Add(QStringLiteral("Line 1 minus Line 2"), Money(Four57_IncludableComp));
    aCalcs.Add(QStringLiteral("Includable Compensation: Line 3"), Money(Four57_IncludableComp)).BoldValue = true;

    // Worksheet F.
    aCalcs.GroupID = 2;
    aCalcs.AddSubHeader(QStringLiteral("457(b) Maximum Allowable Contribution (MAC)"));
    const double b57 = Four57BasicLimit(FYear);
    F457_DoubleUpLimit = b57;
    const double f1 = std::min(Four57_IncludableComp, b57);
    aCalcs.Add(WithLimit("Includable compensation up to %1", b57), Money(f1));
    const bool doubleUp = aInput.Within3YearsOfNormalRetire() && aInput.EEDoubleUpParticipation();
    const double f2 = doubleUp ? std::min(aInput.Unused457Contribs().ToDouble(), b57) : 0;
    aCalcs.Add(WithLimit("3 Year Catch Up: If within 3 years of normal retirement age, enter %1 (the annual limit, "
                         "not to exceed the annual limit plus historic unused 457 contribution)",
                         b57),
               doubleUp ? Money(f2) : QStringLiteral("N/A"));
    double f3 = 0;
    if (aInput.Four57HasCatchUp()) {
        const TMatureSaverAppliedTo msat = aInput.MatureSaverAppliedTo();
        f3 = CatchUpFor(aInput, msat == TMatureSaverAppliedTo::msat457 || msat == TMatureSaverAppliedTo::msatBoth);
        aCalcs.Add(WithLimit("If not participating in the double-up option: catch up opportunity for age 50 and "
                             "over: Enter %1 if the client is age 50 by the end of the calculation year",
                             CatchUpFor(aInput, true)),
                   Money(f3));
    }
    const double mac = std::min(f1 + std::max(f2, f3), Four57_IncludableComp);
    const TMEAPrintItem& macLine =
        aCalcs.Add(aInput.Four57HasCatchUp()
                       ? QStringLiteral("457(b) MAC: Line 1 plus the greater of line 2 and 3 (not to exceed includable comp)")
                       : QStringLiteral("457(b) MAC: Line 1 plus line 2 (not to exceed includable comp)"),
                   Money(mac));
    const double er = aInput.ERThisYear457().ToDouble();
    const TMEAPrintItem& erLine = aCalcs.Add(QStringLiteral("Employer contributions to the 457 plan"), Money(er));
    Four57_MAC = mac - er;
    aCalcs.Add(QStringLiteral("Line %1 minus Line %2").arg(macLine.Number).arg(erLine.Number), Money(Four57_MAC));
    aCalcs.Add(QStringLiteral("Remaining 457(b) Maximum Allowable Contribution"), Money(Four57_MAC)).BoldValue = true;
    Four57_EEThisYearContrib = aInput.EEThisYear457().ToDouble();
    Four57_EENetAllowable = std::max(0.0, Four57_MAC - Four57_EEThisYearContrib);

    AddOverview(aOverview, QStringLiteral("457"), QStringLiteral("Double Up Option Limit"), F457_DoubleUpLimit,
                Four57_MAC, Four57_EEThisYearContrib, Four57_EENetAllowable);
}
