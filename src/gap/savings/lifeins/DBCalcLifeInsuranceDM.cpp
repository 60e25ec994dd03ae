#include "gap/savings/lifeins/DBCalcLifeInsuranceDM.h"

#include "engine/income/LifeInsAct.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "gap/savings/lifeins/LifeInsCompareClass.h"
#include "model/accountbase/RetirePersonBase.h"

#include <QLocale>

namespace {

bool LifeInsField(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }

QString LifeInsDMMoney(Currency aValue) { return Format(QStringLiteral("%.0m"), {aValue.ToDouble()}); }

QString LifeInsScenarioValues(int aScenario)
{
    return QLatin1String(LifeInsScenarioText[aScenario == 1 ? 1 : 0]) + QStringLiteral(" Values");
}

} // namespace

TReportRecord& TReportRecords::AddDataValue(const QString& aLabel, const QString& aValue)
{
    FItems.push_back({rrtDataValue, aLabel, aValue, ActId});
    return FItems.back();
}

TReportRecord& TReportRecords::AddSubHeader(const QString& aText)
{
    FItems.push_back({rrtSubHeader, aText, QString(), ActId});
    return FItems.back();
}

TReportRecord& TReportRecords::AddMemo(const QString& aText)
{
    FItems.push_back({rrtMemo, aText, QString(), ActId});
    return FItems.back();
}

QString LifeInsOwnerAgeText(const TLifeInsAct& aPolicy, double aDate)
{
    const TRetirePersonBase* owner = aPolicy.Person();
    if (!owner || aDate <= 0)
        return {};
    return GetYearsDescription(CalculateAge(owner->DOB(), aDate), true, false, true);
}

QString LifeInsDistEndAgeText(TLifeInsAct& aPolicy)
{
    const TRetirePersonBase* owner = aPolicy.Person();
    const TDateTime end = aPolicy.DistEndDate();
    if (!owner)
        return {};
    if (end >= owner->RetireLifeExpectDate())
        return QStringLiteral("Life Expectancy");
    return LifeInsOwnerAgeText(aPolicy, end);
}

QString LifeInsLifeExpectancyText(const TLifeInsAct& aPolicy)
{
    const TRetirePersonBase* owner = aPolicy.Person();
    return owner ? LifeInsOwnerAgeText(aPolicy, owner->RetireLifeExpectDate()) : QString();
}

TdmDBLifeInsurance::TdmDBLifeInsurance()
{
    FPipelines.Declare("plLifeInsPolicyData", 0, {"ActId", "PolicyName", "Scenario", "ScenarioTypeID"},
                       [this](int aRecord, const QString& aField) { return PolicyDataValue(aRecord, aField); });
    FPipelines.Declare("plLifeInsPolicyDetails", 0, {"ActId", "RecordType", "PrimaryText", "SecondaryText"},
                       [this](int aRecord, const QString& aField) { return PolicyDetailValue(aRecord, aField); });
    FPipelines.Declare("plLifeInsPolicyYears", 0,
                       {"ActId", "PolicyYear", "Age", "AnnualPremium", "AnnualDistribution", "SurrenderValue", "DeathBenefit",
                        "AccumValue"},
                       [this](int aRecord, const QString& aField) { return PolicyYearValue(aRecord, aField); });
    FPipelines.Declare("plLifeInsCompareData", 1,
                       {"PolicyName", "YearsTotalPremium", "YearsTotalDistribution", "YearsTotalContribution",
                        "YearsTotalWithdrawal", "ShowPolicyDetails"},
                       [this](int, const QString& aField) { return CompareDataValue(aField); });
    FPipelines.Declare("plLifeInsCompareDetails", 0, {"RecordType", "PrimaryText", "SecondaryText"},
                       [this](int aRecord, const QString& aField) { return CompareDetailValue(aRecord, aField); });
    FPipelines.Declare("plLifeInsCompareYears", 0,
                       {"ActId", "PolicyYear", "Age", "PolPremiums", "PolDistributions", "RothContrib", "RothWithdrawals",
                        "RothEOYBalance", "PolAccumValue", "PolDeathBenefit"},
                       [this](int aRecord, const QString& aField) { return CompareYearValue(aRecord, aField); });
}

int TdmDBLifeInsurance::PolicyCount() const { return Policies ? Policies->Count() : 0; }

int TdmDBLifeInsurance::YearCount(const TLifeInsAct& aPolicy) const
{
    const int lifeAge = LifeInsOwnerLifeExpectAge(aPolicy);
    const TPolicyYears& years = aPolicy.PolicyYears();
    for (int i = 0; i < years.Count(); ++i)
        if (years.Items(i).FAge >= lifeAge)
            return i + 1;
    return years.Count();
}

void TdmDBLifeInsurance::PreparePrint()
{
    FPolicyRecords.Clear();
    int yearRecords = 0;
    for (int i = 0; i < PolicyCount(); ++i) {
        TLifeInsAct& p = *Policies->Items(i);
        if (p.Dirty())
            p.Calculate();
        FPolicyRecords.ActId = i;
        FPolicyRecords.AddDataValue(QStringLiteral("Policy Owner"), p.Owner() == 1 ? QStringLiteral("Spouse") : QStringLiteral("Client"));
        if (p.StartEvent() == lisDate)
            FPolicyRecords.AddDataValue(QStringLiteral("Start Date"),
                                        QLocale().toString(DateTime::ToQDate(p.PolicyStartDate()), QLocale::ShortFormat));
        else
            FPolicyRecords.AddDataValue(QStringLiteral("Start Age"), QString::number(p.StartAge()));
        FPolicyRecords.AddSubHeader(QStringLiteral("Premiums"));
        FPolicyRecords.AddDataValue(QStringLiteral("Duration of Premium Payments"), QString::number(p.PremiumYears()));
        FPolicyRecords.AddDataValue(QStringLiteral("Total Premium Payout"), LifeInsDMMoney(p.TotalPremiums()));
        FPolicyRecords.AddSubHeader(QStringLiteral("Distributions"));
        FPolicyRecords.AddDataValue(QStringLiteral("Policy Year To Begin Distributions"), QString::number(p.PolicyYearToDistrib()));
        FPolicyRecords.AddDataValue(QStringLiteral("Total Distributions"), LifeInsDMMoney(p.MonthlyValues().SumTotalDist()));
        FPolicyRecords.AddSubHeader(QStringLiteral("Values at Owner's Life Expectancy"));
        FPolicyRecords.AddDataValue(QStringLiteral("Active Scenario"), LifeInsScenarioValues(p.ActiveScenario()));
        FPolicyRecords.AddDataValue(QStringLiteral("Surrender Value"), LifeInsDMMoney(p.ScenarioSurrenderValue()));
        FPolicyRecords.AddDataValue(QStringLiteral("Death Benefit"), LifeInsDMMoney(p.ScenarioDeathBenefit()));
        yearRecords += YearCount(p);
    }
    FPipelines.SetCount(QStringLiteral("plLifeInsPolicyData"), PolicyCount());
    FPipelines.SetCount(QStringLiteral("plLifeInsPolicyYears"), yearRecords);
    FPipelines.SetCount(QStringLiteral("plLifeInsPolicyDetails"), FPolicyRecords.Count());

    FCompareRecords.Clear();
    TLifeInsAct* compared = CompCalcs ? CompCalcs->LifeInsPolicy() : nullptr;
    if (compared) {
        if (CompCalcs->Dirty())
            CompCalcs->Calculate();
        TLifeInsAct& p = *compared;
        FCompareRecords.ActId = 0;
        FCompareRecords.AddMemo(QStringLiteral(
            "This comparison evaluates a Life Insurance policy with a hypothetical Roth IRA. Contributions to the Roth IRA "
            "match the premium payments of the Life Insurance policy. Likewise, withdrawals will be made from the Roth IRA "
            "matching any distributions that have been configured for the Life Insurance policy."));
        FCompareRecords.AddSubHeader(p.ActName(false));
        FCompareRecords.AddDataValue(QStringLiteral("Total Premium Payout"), LifeInsDMMoney(p.TotalPremiums()));
        FCompareRecords.AddDataValue(QStringLiteral("Total Distributions"), LifeInsDMMoney(p.TotalDistributions()));
        FCompareRecords.AddDataValue(QStringLiteral("Death Benefit at Life Expectancy"), LifeInsDMMoney(p.ScenarioDeathBenefit()));
        FCompareRecords.AddDataValue(QStringLiteral("Owner's Life Expectancy"), LifeInsLifeExpectancyText(p));
        FCompareRecords.AddSubHeader(QStringLiteral("Distribution Details"));
        FCompareRecords.AddDataValue(QStringLiteral("Initial Annual Distribution"), LifeInsDMMoney(p.FirstDistribution()));
        FCompareRecords.AddDataValue(QStringLiteral("Distribution Start Age"), LifeInsOwnerAgeText(p, p.DistStartDateValue()));
        FCompareRecords.AddDataValue(QStringLiteral("Distribution End Age"), LifeInsDistEndAgeText(p));
        FCompareRecords.AddDataValue(QStringLiteral("Taxes on Distributions"), LifeInsDMMoney(Currency()));
        FCompareRecords.AddSubHeader(QStringLiteral("Roth IRA"));
        FCompareRecords.AddDataValue(QStringLiteral("Rate of Return"), TrimmedPercent(CompCalcs->RothROR(), 4));
        FCompareRecords.AddDataValue(QStringLiteral("Annual Fee"), TrimmedPercent(CompCalcs->RothFees(), 4));
        FCompareRecords.AddDataValue(QStringLiteral("Total Contributions"), LifeInsDMMoney(p.TotalPremiums()));
        FCompareRecords.AddDataValue(QStringLiteral("Total Withdrawals"), LifeInsDMMoney(CompCalcs->CalcTotalRothWithdrawals()));
        FCompareRecords.AddDataValue(QStringLiteral("Balance at Life Expectancy"), LifeInsDMMoney(CompCalcs->RothBalanceAtLifeExpectancy()));
    }
    FPipelines.SetCount(QStringLiteral("plLifeInsCompareYears"),
                        compared ? static_cast<int>(CompCalcs->ComparisonYears().size()) : 0);
    FPipelines.SetCount(QStringLiteral("plLifeInsCompareDetails"), FCompareRecords.Count());
}

QVariant TdmDBLifeInsurance::PolicyDataValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= PolicyCount())
        return {};
    const TLifeInsAct& p = *Policies->Items(aRecord);
    if (LifeInsField(aField, "ActId"))
        return aRecord;
    if (LifeInsField(aField, "PolicyName"))
        return p.ActName(false);
    if (LifeInsField(aField, "Scenario"))
        return LifeInsScenarioValues(p.ActiveScenario());
    if (LifeInsField(aField, "ScenarioTypeID"))
        return p.ActiveScenario();
    return {};
}

namespace {

QVariant LifeInsRecordValue(const TReportRecords& aRecords, int aRecord, const QString& aField, bool aWithActId)
{
    if (aRecord < 0 || aRecord >= aRecords.Count())
        return {};
    const TReportRecord& r = aRecords[aRecord];
    if (aWithActId && LifeInsField(aField, "ActId"))
        return r.ActID;
    if (LifeInsField(aField, "RecordType"))
        return static_cast<int>(r.RecordType);
    if (LifeInsField(aField, "PrimaryText"))
        return r.PrimaryText;
    if (LifeInsField(aField, "SecondaryText"))
        return r.SecondaryText;
    return {};
}

} // namespace

QVariant TdmDBLifeInsurance::PolicyDetailValue(int aRecord, const QString& aField) const
{
    return LifeInsRecordValue(FPolicyRecords, aRecord, aField, true);
}

QVariant TdmDBLifeInsurance::CompareDetailValue(int aRecord, const QString& aField) const
{
    return LifeInsRecordValue(FCompareRecords, aRecord, aField, false);
}

QVariant TdmDBLifeInsurance::PolicyYearValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int first = 0;
    for (int i = 0; i < PolicyCount(); ++i) {
        const TLifeInsAct& p = *Policies->Items(i);
        const int count = YearCount(p);
        if (aRecord >= first + count) {
            first += count;
            continue;
        }
        const TPolicyYear& y = p.PolicyYears().Items(aRecord - first);
        const bool ng = p.ActiveScenario() == 1;
        if (LifeInsField(aField, "ActId"))
            return i;
        if (LifeInsField(aField, "PolicyYear"))
            return y.FPolicyYear;
        if (LifeInsField(aField, "Age"))
            return y.FAge;
        if (LifeInsField(aField, "AnnualPremium"))
            return y.FPremium.ToDouble();
        if (LifeInsField(aField, "AnnualDistribution"))
            return y.FDistribution.ToDouble();
        if (LifeInsField(aField, "SurrenderValue"))
            return (ng ? y.FSurrenderValueNG : y.FSurrenderValueG).ToDouble();
        if (LifeInsField(aField, "DeathBenefit"))
            return (ng ? y.FDeathBenefitNG : y.FDeathBenefitG).ToDouble();
        if (LifeInsField(aField, "AccumValue"))
            return y.FAccumValueNG.ToDouble();
        return {};
    }
    return {};
}

QVariant TdmDBLifeInsurance::CompareDataValue(const QString& aField) const
{
    TLifeInsAct* p = CompCalcs ? CompCalcs->LifeInsPolicy() : nullptr;
    if (!p)
        return {};
    if (LifeInsField(aField, "PolicyName"))
        return p->ActName(false);
    if (LifeInsField(aField, "YearsTotalPremium") || LifeInsField(aField, "YearsTotalContribution"))
        return p->TotalPremiums().ToDouble();
    if (LifeInsField(aField, "YearsTotalDistribution"))
        return p->TotalDistributions().ToDouble();
    if (LifeInsField(aField, "YearsTotalWithdrawal"))
        return CompCalcs->CalcTotalRothWithdrawals().ToDouble();
    if (LifeInsField(aField, "ShowPolicyDetails"))
        return ShowDetailsInGrid;
    return {};
}

QVariant TdmDBLifeInsurance::CompareYearValue(int aRecord, const QString& aField) const
{
    if (!CompCalcs || !CompCalcs->LifeInsPolicy() || aRecord < 0 ||
        aRecord >= static_cast<int>(CompCalcs->ComparisonYears().size()))
        return {};
    const TLifeInsCompareYear& y = CompCalcs->ComparisonYears().at(static_cast<std::size_t>(aRecord));
    if (LifeInsField(aField, "ActId"))
        return 123;
    if (LifeInsField(aField, "PolicyYear"))
        return y.Year;
    if (LifeInsField(aField, "Age"))
        return y.Age;
    if (LifeInsField(aField, "PolPremiums"))
        return y.LifeInsPremium.ToDouble();
    if (LifeInsField(aField, "PolDistributions"))
        return y.LifeInsDistribution.ToDouble();
    if (LifeInsField(aField, "RothContrib"))
        return y.RothContribution.ToDouble();
    if (LifeInsField(aField, "RothWithdrawals"))
        return y.RothWithdrawal.ToDouble();
    if (LifeInsField(aField, "RothEOYBalance"))
        return y.RothBalance.ToDouble();
    if (LifeInsField(aField, "PolAccumValue"))
        return y.PolicyCashValue.ToDouble();
    if (LifeInsField(aField, "PolDeathBenefit"))
        return y.DeathBenefit.ToDouble();
    return {};
}
