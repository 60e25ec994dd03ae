#include "gap/pension/FEGLIPrint.h"

#include "platform/report/ReportGenerator.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "foundation/types/DateTime.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/definitions/PensionPlan.h"

#include <QLocale>

#include <cmath>

namespace {

int FEGLICSValue(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
std::size_t FEGLISlot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }

QString ReduceText(bool aElected, TFEGLIMultiplierReduction aMethod, int aMultiples)
{
    if (!aElected)
        return QStringLiteral("N/A");
    switch (aMethod) {
    case fmrPartial: return QStringLiteral("Reduce by %1").arg(aMultiples);
    case fmrAll: return QStringLiteral("Reduce All");
    default: return QStringLiteral("No Reduction");
    }
}

QString LongYears(double aYears) { return GetYearsDescription(aYears, false, false, true); }

// A date field's value is a date, so the template's date picture applies; none without one.
QVariant PrintedDate(TDateTime aDate) { return aDate > 0 ? QVariant(DateTime::ToQDate(aDate)) : QVariant(); }

} // namespace

TdmFEGLIPrint::TdmFEGLIPrint(TRetireCalcs& aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    using T = TPipelineFieldType;
    // A person's record: its FEGLI calculation and the person; null without one.
    const auto person = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= static_cast<int>(FPersons.size()))
                return {};
            const TClientSpouse cs = FPersons[static_cast<std::size_t>(aRecord)];
            const TFEGLIClass* c = CalcsOf(cs);
            return c ? QVariant(aAnswer(cs, *c, PersonOf(cs))) : QVariant();
        };
    };
    const auto calc = [person](auto aAnswer) {
        return person([aAnswer](TClientSpouse, const TFEGLIClass& c, const TRetirePerson&) { return aAnswer(c); });
    };
    const auto config = [person](auto aAnswer) {
        return person([aAnswer](TClientSpouse, const TFEGLIClass&, const TRetirePerson&) {
            return aAnswer(Config().Get<TPensionConfig>());
        });
    };
    using C = TFEGLIClass;
    TPipelineFieldTable people(QStringLiteral("plFEGLIPerson"));
    people.Field("CS_ID", T::pftInteger, person([](TClientSpouse cs, const C&, const TRetirePerson&) { return FEGLICSValue(cs); }))
        .Field("Name", T::pftString, person([this](TClientSpouse cs, const C&, const TRetirePerson&) {
                   return OnGetPersonName ? OnGetPersonName(cs) : (dmMasterAssigned() ? dmMaster().GetPersonName(cs) : QString());
               }))
        .Field("DOB", T::pftDate, person([](TClientSpouse, const C&, const TRetirePerson& p) { return PrintedDate(p.DOB()); }))
        .Field("RetireAgeInt", T::pftInteger, person([](TClientSpouse, const C&, const TRetirePerson& p) { return p.RetireAgeInt(); }))
        .Field("RetireMonth", T::pftString, person([](TClientSpouse, const C&, const TRetirePerson& p) {
                   return QLocale::c().monthName(std::clamp(p.RetireMonth(), 1, 12));
               }))
        .Field("Salary", T::pftCurrency, calc([](const C& c) { return FieldMoney(c.Salary); }))
        .Field("AnnualSalary", T::pftCurrency, calc([](const C& c) { return FieldMoney(c.Salary * c.PayPerYear); }))
        .Field("PayPerYear", T::pftInteger, calc([](const C& c) { return c.PayPerYear; }))
        .Field("RaiseCheckNo", T::pftInteger, calc([](const C& c) { return c.RaisesCheckNo; }))
        .Field("RaiseDisplayValue", T::pftString, calc([](const C& c) { return TrimmedPercent(c.RaiseValue, 2); }))
        .Field("RaiseValue", T::pftFloat, calc([](const C& c) { return c.RaiseValue; }))
        .Field("YearsAfterRetire", T::pftInteger, calc([](const C& c) { return c.YearsAfterRetire; }))
        .Field("Years", T::pftInteger, calc([](const C& c) { return c.YearsAfterRetire; }))
        .Field("RetireDate", T::pftDate, calc([](const C& c) { return PrintedDate(c.RetireDate()); }))
        .Field("RetireAgeDbl", T::pftFloat, calc([](const C& c) { return c.RetireAgeDbl(); }))
        .Field("YearsUntilRetire", T::pftFloat, calc([](const C& c) { return c.YearsUntilRetire(); }))
        .Field("ClientSpouse", T::pftString, calc([](const C& c) {
                   return c.ClientSpouse == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
               }))
        .Field("BasicCoverage", T::pftBoolean, calc([](const C& c) { return c.BasicCoverage; }))
        .Field("PostalEE", T::pftBoolean, calc([](const C& c) { return c.PostalEmployee; }))
        .Field("BasicReduction", T::pftInteger, calc([](const C& c) { return int(c.BasicAge65Reduction); }))
        .Field("BasicReductionDescrip", T::pftString, calc([](const C& c) {
                   return int(c.BasicAge65Reduction) == 1   ? QStringLiteral("50%")
                          : int(c.BasicAge65Reduction) == 2 ? QStringLiteral("75%")
                                                            : QStringLiteral("None");
               }))
        .Field("OptionA", T::pftBoolean, calc([](const C& c) { return c.OptionACoverage; }))
        .Field("OptionB", T::pftBoolean, calc([](const C& c) { return c.OptionBCoverage; }))
        .Field("OptionBMultiplier", T::pftInteger, calc([](const C& c) { return c.OptionBMultiplier; }))
        .Field("OptionBAge65Reduce", T::pftString, calc([](const C& c) {
                   return ReduceText(c.OptionBCoverage, c.OptionBAge65ReduceMethod, c.OptionBAge65MultiReduce);
               }))
        .Field("OptionC", T::pftBoolean, calc([](const C& c) { return c.OptionCCoverage; }))
        .Field("OptionCSpouse", T::pftBoolean, calc([](const C& c) { return c.OptionCSpouse; }))
        .Field("OptionCMultiplier", T::pftInteger, calc([](const C& c) { return c.OptionCMultiplier; }))
        .Field("OptionCAge65Reduce", T::pftString, calc([](const C& c) {
                   return ReduceText(c.OptionCCoverage, c.OptionCAge65ReduceMethod, c.OptionCAge65MultiReduce);
               }))
        .Field("YearsUntilRetireDescrip", T::pftString,
               person([](TClientSpouse, const C&, const TRetirePerson& p) { return LongYears(p.YearsUntilRetire()); }))
        .Field("RetireAge", T::pftFloat, person([](TClientSpouse, const C&, const TRetirePerson& p) { return p.RetireAgeDbl(); }))
        .Field("RetireAgeDescrip", T::pftString,
               person([](TClientSpouse, const C&, const TRetirePerson& p) { return LongYears(p.RetireAgeDbl()); }));
    // The premium averages and current premiums: a group per period, a column per coverage.
    using A = TFEGLIAverages;
    const std::pair<const char*, const A& (C::*)() const> groups[] = {
        {"AvgBiWeekly", &C::AvgsBiWeekly},         {"AvgMonthly", &C::AvgsMonthly},       {"AvgAnnual", &C::AvgsAnnual},
        {"CurrentBiWeekly", &C::CurrentBiWeekly}, {"CurrentMonthly", &C::CurrentMonthly}, {"CurrentAnnual", &C::CurrentAnnual}};
    const std::pair<const char*, Currency (*)(const A&)> columns[] = {{"Basic", [](const A& a) { return a.Basic; }},
                                                                      {"A", [](const A& a) { return a.OptionA; }},
                                                                      {"B", [](const A& a) { return a.OptionB; }},
                                                                      {"C", [](const A& a) { return a.OptionC; }},
                                                                      {"Ttl", [](const A& a) { return a.Total(); }}};
    for (const auto& [prefix, group] : groups)
        for (const auto& [suffix, column] : columns)
            people.Field(QLatin1String(prefix) + QLatin1String(suffix), T::pftCurrency,
                         calc([group, column](const C& c) { return FieldMoney(column((c.*group)())); }));
    people.Field("FEGLIPremiumChart", T::pftBoolean, config([](const TPensionConfig& cfg) { return cfg.PrintFEGLIPremium; }))
        .Field("FEGLIAccumPremiumChart", T::pftBoolean, config([](const TPensionConfig& cfg) { return cfg.PrintFEGLIAccumPremium; }))
        .Field("FEGLICoverageChart", T::pftBoolean, config([](const TPensionConfig& cfg) { return cfg.PrintFEGLICoverage; }))
        .Field("YearDisplayMethod", T::pftInteger, config([](const TPensionConfig& cfg) { return int(cfg.FEGLIYearDisplayMethod); }))
        .Field("SummaryPremiumCalcs", T::pftInteger,
               config([](const TPensionConfig& cfg) { return int(cfg.FEGLISummaryPremiumCalcs); }))
        .Field("YearsFootnote", T::pftString,
               calc([](const C&) { return QStringLiteral("Annual premiums are based on age and not calendar year."); }));
    for (const char* picture : {"FEGLIPremium", "FEGLIAccumPremium", "FEGLIAmount"})
        people.Field(QLatin1String(picture), T::pftPicture,
                     person([this, name = QString::fromLatin1(picture)](TClientSpouse cs, const C&, const TRetirePerson&) {
                         const QImage image = OnGetPicture ? OnGetPicture(cs, name) : QImage();
                         return image.isNull() ? QVariant() : QVariant(image);
                     }));
    FPipelines.Declare(people);

    using D = TFEGLIOptionCDepenent;
    // A dependent's record: the persons' dependents one after the other.
    const auto dependent = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0)
                return {};
            int index = aRecord;
            for (TClientSpouse cs : FPersons) {
                const TFEGLIClass* c = CalcsOf(cs);
                if (!c)
                    continue;
                if (index < c->Dependents().Count())
                    return aAnswer(cs, c->Dependents().Items(index));
                index -= c->Dependents().Count();
            }
            return {};
        };
    };
    TPipelineFieldTable dependents(QStringLiteral("plFEGLIDependents"));
    dependents.Field("CS_ID", T::pftInteger, dependent([](TClientSpouse cs, const D&) -> QVariant { return FEGLICSValue(cs); }))
        .Field("Name", T::pftString, dependent([](TClientSpouse, const D& d) -> QVariant { return d.Name; }))
        .Field("DOB", T::pftDate, dependent([](TClientSpouse, const D& d) -> QVariant { return PrintedDate(d.DOB); }))
        .Field("Continue_22", T::pftBoolean, dependent([](TClientSpouse, const D& d) -> QVariant { return d.ContinueAfter22; }));
    FPipelines.Declare(dependents);

    using Y = TFEGLIYear;
    // A year's record: the printed person's years, or every person's, the client's first.
    const auto year = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0)
                return {};
            int index = aRecord;
            for (TClientSpouse cs : {csClient, csSpouse}) {
                if (FPrintPerson >= 0 && FPersons[static_cast<std::size_t>(FPrintPerson)] != cs)
                    continue;
                const TFEGLIYears& years = FFEGLIYears[FEGLISlot(cs)];
                if (index < years.Count())
                    return aAnswer(cs, years.Items(index), index);
                index -= years.Count();
            }
            return {};
        };
    };
    const auto money = [year](Currency (*aValue)(const Y&)) {
        return year([aValue](TClientSpouse, const Y& y, int) { return FieldMoney(aValue(y)); });
    };
    TPipelineFieldTable years(QStringLiteral("plFEGLIYears"));
    years.Field("CS_ID", T::pftInteger, year([](TClientSpouse cs, const Y&, int) -> QVariant { return FEGLICSValue(cs); }))
        .Field("Number", T::pftInteger, year([](TClientSpouse, const Y&, int aIndex) -> QVariant { return aIndex + 1; }))
        .Field("Date", T::pftDate, year([](TClientSpouse, const Y& y, int) -> QVariant { return PrintedDate(y.Date); }))
        .Field("Age", T::pftInteger, year([](TClientSpouse, const Y& y, int) -> QVariant { return int(std::trunc(y.Age)); }))
        .Field("Retired", T::pftBoolean, year([](TClientSpouse, const Y& y, int) -> QVariant { return y.Retired; }))
        .Field("Premium", T::pftCurrency, money([](const Y& y) { return y.Premium; }))
        .Field("AccumPremium", T::pftCurrency, money([](const Y& y) { return y.AccumPremium; }))
        .Field("Basic", T::pftCurrency, money([](const Y& y) { return y.BasicCoverage; }))
        .Field("OptionA", T::pftCurrency, money([](const Y& y) { return y.OptionACoverage; }))
        .Field("OptionB", T::pftCurrency, money([](const Y& y) { return y.OptionBCoverage; }))
        .Field("OptionC", T::pftCurrency, money([](const Y& y) { return y.OptionCCoverage; }))
        .Field("TotalCoverage", T::pftCurrency, money([](const Y& y) { return y.TotalCoverage(); }))
        .Field("BiWeeklyPremium", T::pftCurrency, money([](const Y& y) { return y.BiWeeklyPremium; }))
        .Field("MonthlyPremium", T::pftCurrency, money([](const Y& y) {
                   // 26 / 12 of some counts of cents is an exact half: to the even cent.
                   return CentsHalfEvenOf(y.BiWeeklyPremium, 26.0L / 12);
               }));
    FPipelines.Declare(years);
}

TFederalAccount* TdmFEGLIPrint::FederalAccountOf(const TRetirePerson& aPerson)
{
    if (aPerson.PensionActType() != pptDB || !aPerson.Pension() || !aPerson.Pension()->Plan()
        || !aPerson.Pension()->Plan()->IsFederalPlan())
        return nullptr;
    return dynamic_cast<TFederalAccount*>(aPerson.Pension());
}

TRetirePerson& TdmFEGLIPrint::PersonOf(TClientSpouse aCS) const { return FRetireCalcs.Persons(FEGLICSValue(aCS)); }

TFEGLIClass* TdmFEGLIPrint::CalcsOf(TClientSpouse aCS) const
{
    TFederalAccount* fed = FederalAccountOf(PersonOf(aCS));
    return fed ? &fed->FEGLI() : nullptr;
}

void TdmFEGLIPrint::SetPrintPerson(int aPersonRecord)
{
    FPrintPerson = aPersonRecord >= 0 && aPersonRecord < static_cast<int>(FPersons.size()) ? aPersonRecord : -1;
    int years = 0;
    for (std::size_t p = 0; p < FPersons.size(); ++p)
        if (FPrintPerson < 0 || static_cast<int>(p) == FPrintPerson)
            years += FFEGLIYears[FEGLISlot(FPersons[p])].Count();
    FPipelines.SetCount(QStringLiteral("plFEGLIYears"), years);
}

void TdmFEGLIPrint::AddHooks(TReportHooks& aHooks)
{
    aHooks.Bands.insert(QStringLiteral("FEGLIPersonYears"), [this](TBandPrint& aBand) { SetPrintPerson(aBand.Record); });
}

void TdmFEGLIPrint::BeforePrint()
{
    FPrintPerson = -1;
    FPersons.clear();
    FDependentCount = 0;
    int years = 0;
    const TFEGLIYearsDisplayMethod method = Config().Get<TPensionConfig>().FEGLIYearDisplayMethod;
    for (int p = 0; p <= FRetireCalcs.HighCS(); ++p) {
        const TClientSpouse cs = p == 1 ? csSpouse : csClient;
        FFEGLIYears[FEGLISlot(cs)].Clear();
        TFEGLIClass* calcs = CalcsOf(cs);
        if (!calcs)
            continue;
        FPersons.push_back(cs);
        calcs->Calculate();
        FDependentCount += calcs->Dependents().Count();
        FFEGLIYears[FEGLISlot(cs)].Assign(method == fydmShowYears    ? calcs->Years()
                                     : method == fydmPerPaycheck ? calcs->Paychecks()
                                                                 : calcs->KeyYears());
        years += FFEGLIYears[FEGLISlot(cs)].Count();
    }
    FPipelines.SetCount(QStringLiteral("plFEGLIPerson"), static_cast<int>(FPersons.size()));
    FPipelines.SetCount(QStringLiteral("plFEGLIDependents"), FDependentCount);
    FPipelines.SetCount(QStringLiteral("plFEGLIYears"), years);
}
