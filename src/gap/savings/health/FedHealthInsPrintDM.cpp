#include "gap/savings/health/FedHealthInsPrintDM.h"

#include "foundation/routines/NumberRoutines.h"
#include "gap/savings/health/RetireHealthInsCostClass.h"

TdmFedHealthInsPrint::TdmFedHealthInsPrint()
{
    using T = TPipelineFieldType;
    const auto first = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant { return Active() && aRecord == 0 ? QVariant(aAnswer()) : QVariant(); };
    };
    TPipelineFieldTable data(QStringLiteral("plRetireHealthInsData"));
    data.Field("CurrentPremium", T::pftCurrency, first([this] { return Calcs->Premium.ToDouble(); }))
        .Field("AnnualIncrease", T::pftString, first([this] { return TrimmedPercent(Calcs->AnnualIncrease, 4); }))
        .Field("PremiumFrequency", T::pftString,
               first([this] { return QString(QLatin1String(RetireHealthInsFreqCaptions.at(Calcs->PremiumFreq))); }));
    FPipelines.Declare(data);

    using Y = TRetireHealthInsYear;
    const auto year = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (!Active() || aRecord < 0 || aRecord >= Calcs->Years().Count())
                return {};
            return aAnswer(Calcs->Years()[aRecord], aRecord);
        };
    };
    const auto money = [year](Currency (Y::*aValue)() const) {
        return year([aValue](const Y& y, int) { return (y.*aValue)().ToDouble(); });
    };
    TPipelineFieldTable years(QStringLiteral("plRetireHealthInsYears"));
    years.Field("Ages", T::pftString, year([](const Y& y, int) { return y.AgeDescrip(); }))
        .Field("PremiumBiWeekly", T::pftCurrency, money(&Y::BiWeeklyPremium))
        .Field("PremiumMonthly", T::pftCurrency, money(&Y::MonthlyPremium))
        .Field("PremiumAnnual", T::pftCurrency, money(&Y::AnnualPremium))
        .Field("PremiumAccum", T::pftCurrency, money(&Y::AccumPremium))
        .Field("AnnualChange", T::pftCurrency, money(&Y::AnnualPremiumChange))
        .Field("IsLast", T::pftBoolean, year([this](const Y&, int aRecord) { return aRecord == Calcs->Years().Count() - 1; }))
        .Field("ShadeBackground", T::pftBoolean, year([](const Y&, int aRecord) { return (aRecord + 1) % 3 == 0; }));
    FPipelines.Declare(years);
}

bool TdmFedHealthInsPrint::Active() const { return Calcs && Calcs->Active; }

void TdmFedHealthInsPrint::BeforePrint()
{
    FPipelines.SetCount(QStringLiteral("plRetireHealthInsData"), Active() ? 1 : 0);
    FPipelines.SetCount(QStringLiteral("plRetireHealthInsYears"), Active() ? Calcs->Years().Count() : 0);
}

QVariant TdmFedHealthInsPrint::DataValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plRetireHealthInsData"))->Value(aRecord, aField);
}

QVariant TdmFedHealthInsPrint::YearValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plRetireHealthInsYears"))->Value(aRecord, aField);
}
