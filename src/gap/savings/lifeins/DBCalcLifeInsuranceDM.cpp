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
    using T = TPipelineFieldType;
    using A = TLifeInsAct;
    TRecordFieldTable<A> data(QStringLiteral("plLifeInsPolicyData"), [this](int aRecord) -> const A* {
        return aRecord >= 0 && aRecord < PolicyCount() ? Policies->Items(aRecord) : nullptr;
    });
    data.Table().Field("ActId", T::pftInteger, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < PolicyCount() ? QVariant(aRecord) : QVariant();
    });
    data.Field("PolicyName", T::pftString, [](const A& p) -> QVariant { return p.ActName(false); })
        .Field("Scenario", T::pftString, [](const A& p) -> QVariant { return LifeInsScenarioValues(p.ActiveScenario()); })
        .Field("ScenarioTypeID", T::pftInteger, [](const A& p) -> QVariant { return p.ActiveScenario(); });
    FPipelines.Declare(data.Table());

    // The descriptive lines of the policies and of the comparison.
    const auto records = [](const QString& aPipeline, const TReportRecords& aRecords, bool aWithActId) {
        using R = TReportRecord;
        TRecordFieldTable<R> t(aPipeline, [&aRecords](int aRecord) -> const R* {
            return aRecord >= 0 && aRecord < aRecords.Count() ? &aRecords[aRecord] : nullptr;
        });
        if (aWithActId)
            t.Field("ActId", T::pftInteger, [](const R& r) -> QVariant { return r.ActID; });
        t.Field("RecordType", T::pftInteger, [](const R& r) -> QVariant { return static_cast<int>(r.RecordType); })
            .Field("PrimaryText", T::pftString, [](const R& r) -> QVariant { return r.PrimaryText; })
            .Field("SecondaryText", T::pftString, [](const R& r) -> QVariant { return r.SecondaryText; });
        return t;
    };
    FPipelines.Declare(records(QStringLiteral("plLifeInsPolicyDetails"), FPolicyRecords, true).Table());

    // The years of every policy, one policy after another.
    const auto year = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0)
                return {};
            int first = 0;
            for (int i = 0; i < PolicyCount(); ++i) {
                const TLifeInsAct& p = *Policies->Items(i);
                const int count = YearCount(p);
                if (aRecord < first + count)
                    return aAnswer(p, p.PolicyYears().Items(aRecord - first), i);
                first += count;
            }
            return {};
        };
    };
    using Y = TPolicyYear;
    // The active scenario's value: not guaranteed, or guaranteed.
    const auto scenario = [year](Currency Y::*aNG, Currency Y::*aG) {
        return year([aNG, aG](const A& p, const Y& y, int) -> QVariant { return (p.ActiveScenario() == 1 ? y.*aNG : y.*aG).ToDouble(); });
    };
    const auto money = [year](Currency Y::*aValue) { return year([aValue](const A&, const Y& y, int) -> QVariant { return (y.*aValue).ToDouble(); }); };
    TPipelineFieldTable years(QStringLiteral("plLifeInsPolicyYears"));
    years.Field("ActId", T::pftInteger, year([](const A&, const Y&, int aPolicy) -> QVariant { return aPolicy; }))
        .Field("PolicyYear", T::pftInteger, year([](const A&, const Y& y, int) -> QVariant { return y.FPolicyYear; }))
        .Field("Age", T::pftInteger, year([](const A&, const Y& y, int) -> QVariant { return y.FAge; }))
        .Field("AnnualPremium", T::pftCurrency, money(&Y::FPremium))
        .Field("AnnualDistribution", T::pftCurrency, money(&Y::FDistribution))
        .Field("SurrenderValue", T::pftCurrency, scenario(&Y::FSurrenderValueNG, &Y::FSurrenderValueG))
        .Field("DeathBenefit", T::pftCurrency, scenario(&Y::FDeathBenefitNG, &Y::FDeathBenefitG))
        .Field("AccumValue", T::pftCurrency, money(&Y::FAccumValueNG));
    FPipelines.Declare(years);

    const auto compared = [this](auto aAnswer) {
        return [this, aAnswer](int) -> QVariant {
            const TLifeInsAct* p = CompCalcs ? CompCalcs->LifeInsPolicy() : nullptr;
            return p ? QVariant(aAnswer(*p)) : QVariant();
        };
    };
    TPipelineFieldTable compareData(QStringLiteral("plLifeInsCompareData"));
    compareData.Field("PolicyName", T::pftString, compared([](const A& p) { return p.ActName(false); }))
        .Field("YearsTotalPremium", T::pftCurrency, compared([](const A& p) { return p.TotalPremiums().ToDouble(); }))
        .Field("YearsTotalDistribution", T::pftCurrency, compared([](const A& p) { return p.TotalDistributions().ToDouble(); }))
        .Field("YearsTotalContribution", T::pftCurrency, compared([](const A& p) { return p.TotalPremiums().ToDouble(); }))
        .Field("YearsTotalWithdrawal", T::pftCurrency,
               compared([this](const A&) { return CompCalcs->CalcTotalRothWithdrawals().ToDouble(); }))
        .Field("ShowPolicyDetails", T::pftBoolean, compared([this](const A&) { return ShowDetailsInGrid; }));
    // A client who compares no policy has none of these.
    for (const char* name : {"PolicyName", "YearsTotalPremium", "YearsTotalDistribution", "YearsTotalContribution",
                             "YearsTotalWithdrawal", "ShowPolicyDetails"})
        compareData.MayBeEmpty(QLatin1String(name));
    FPipelines.Declare(compareData, 1);
    FPipelines.Declare(records(QStringLiteral("plLifeInsCompareDetails"), FCompareRecords, false).Table());

    using C = TLifeInsCompareYear;
    TRecordFieldTable<C> compareYears(QStringLiteral("plLifeInsCompareYears"), [this](int aRecord) -> const C* {
        if (!CompCalcs || !CompCalcs->LifeInsPolicy() || aRecord < 0 || aRecord >= static_cast<int>(CompCalcs->ComparisonYears().size()))
            return nullptr;
        return &CompCalcs->ComparisonYears().at(static_cast<std::size_t>(aRecord));
    });
    const auto compareMoney = [](Currency C::*aValue) { return [aValue](const C& y) -> QVariant { return (y.*aValue).ToDouble(); }; };
    compareYears.Field("ActId", T::pftInteger, [](const C&) -> QVariant { return 123; })
        .Field("PolicyYear", T::pftInteger, [](const C& y) -> QVariant { return y.Year; })
        .Field("Age", T::pftInteger, [](const C& y) -> QVariant { return y.Age; })
        .Field("PolPremiums", T::pftCurrency, compareMoney(&C::LifeInsPremium))
        .Field("PolDistributions", T::pftCurrency, compareMoney(&C::LifeInsDistribution))
        .Field("RothContrib", T::pftCurrency, compareMoney(&C::RothContribution))
        .Field("RothWithdrawals", T::pftCurrency, compareMoney(&C::RothWithdrawal))
        .Field("RothEOYBalance", T::pftCurrency, compareMoney(&C::RothBalance))
        .Field("PolAccumValue", T::pftCurrency, compareMoney(&C::PolicyCashValue))
        .Field("PolDeathBenefit", T::pftCurrency, compareMoney(&C::DeathBenefit));
    FPipelines.Declare(compareYears.Table());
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
    return FPipelines.Find(QStringLiteral("plLifeInsPolicyData"))->Value(aRecord, aField);
}

QVariant TdmDBLifeInsurance::PolicyDetailValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plLifeInsPolicyDetails"))->Value(aRecord, aField);
}

QVariant TdmDBLifeInsurance::CompareDetailValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plLifeInsCompareDetails"))->Value(aRecord, aField);
}

QVariant TdmDBLifeInsurance::PolicyYearValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plLifeInsPolicyYears"))->Value(aRecord, aField);
}

QVariant TdmDBLifeInsurance::CompareDataValue(const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plLifeInsCompareData"))->Value(0, aField);
}

QVariant TdmDBLifeInsurance::CompareYearValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plLifeInsCompareYears"))->Value(aRecord, aField);
}
