#include "gap/savings/health/FedHealthInsPrintDM.h"

#include "foundation/routines/NumberRoutines.h"
#include "gap/savings/health/RetireHealthInsCostClass.h"

namespace {

bool HealthField(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }

QVariant HealthMoney(Currency aValue) { return aValue.ToDouble(); }

} // namespace

TdmFedHealthInsPrint::TdmFedHealthInsPrint()
{
    FPipelines.Declare("plRetireHealthInsData", 0, {"CurrentPremium", "AnnualIncrease", "PremiumFrequency"},
                       [this](int aRecord, const QString& aField) { return DataValue(aRecord, aField); });
    FPipelines.Declare("plRetireHealthInsYears", 0,
                       {"Ages", "PremiumBiWeekly", "PremiumMonthly", "PremiumAnnual", "PremiumAccum", "AnnualChange", "IsLast",
                        "ShadeBackground"},
                       [this](int aRecord, const QString& aField) { return YearValue(aRecord, aField); });
}

bool TdmFedHealthInsPrint::Active() const { return Calcs && Calcs->Active; }

void TdmFedHealthInsPrint::BeforePrint()
{
    FPipelines.SetCount(QStringLiteral("plRetireHealthInsData"), Active() ? 1 : 0);
    FPipelines.SetCount(QStringLiteral("plRetireHealthInsYears"), Active() ? Calcs->Years().Count() : 0);
}

QVariant TdmFedHealthInsPrint::DataValue(int aRecord, const QString& aField) const
{
    if (!Active() || aRecord != 0)
        return {};
    if (HealthField(aField, "CurrentPremium"))
        return HealthMoney(Calcs->Premium);
    if (HealthField(aField, "AnnualIncrease"))
        return TrimmedPercent(Calcs->AnnualIncrease, 4);
    if (HealthField(aField, "PremiumFrequency"))
        return QLatin1String(RetireHealthInsFreqCaptions.at(Calcs->PremiumFreq));
    return {};
}

QVariant TdmFedHealthInsPrint::YearValue(int aRecord, const QString& aField) const
{
    if (!Active() || aRecord < 0 || aRecord >= Calcs->Years().Count())
        return {};
    const TRetireHealthInsYear& y = Calcs->Years()[aRecord];
    if (HealthField(aField, "Ages"))
        return y.AgeDescrip();
    if (HealthField(aField, "PremiumBiWeekly"))
        return HealthMoney(y.BiWeeklyPremium());
    if (HealthField(aField, "PremiumMonthly"))
        return HealthMoney(y.MonthlyPremium());
    if (HealthField(aField, "PremiumAnnual"))
        return HealthMoney(y.AnnualPremium());
    if (HealthField(aField, "PremiumAccum"))
        return HealthMoney(y.AccumPremium());
    if (HealthField(aField, "AnnualChange"))
        return HealthMoney(y.AnnualPremiumChange());
    if (HealthField(aField, "IsLast"))
        return aRecord == Calcs->Years().Count() - 1;
    if (HealthField(aField, "ShadeBackground"))
        return (aRecord + 1) % 3 == 0;
    return {};
}
