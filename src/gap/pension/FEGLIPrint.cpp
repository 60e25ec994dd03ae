#include "gap/pension/FEGLIPrint.h"

#include "platform/report/ReportGenerator.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/PensionConfig.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/definitions/PensionPlan.h"

#include <QLocale>

#include <cmath>

namespace {

bool FEGLIIs(const QString& aField, const char* aName) { return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0; }
int FEGLICSValue(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
std::size_t FEGLISlot(TClientSpouse aCS) { return aCS == csSpouse ? 1 : 0; }
QVariant FEGLIMoney(const Currency& aValue) { return QVariant::fromValue(aValue); }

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

QVariant AverageField(const TFEGLIAverages& aAvg, const QString& aSuffix)
{
    if (FEGLIIs(aSuffix, "Basic"))
        return FEGLIMoney(aAvg.Basic);
    if (FEGLIIs(aSuffix, "A"))
        return FEGLIMoney(aAvg.OptionA);
    if (FEGLIIs(aSuffix, "B"))
        return FEGLIMoney(aAvg.OptionB);
    if (FEGLIIs(aSuffix, "C"))
        return FEGLIMoney(aAvg.OptionC);
    if (FEGLIIs(aSuffix, "Ttl"))
        return FEGLIMoney(aAvg.Total());
    return {};
}

QString LongYears(double aYears) { return GetYearsDescription(aYears, false, false, true); }

} // namespace

TdmFEGLIPrint::TdmFEGLIPrint(TRetireCalcs& aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    FPipelines.Declare(QStringLiteral("plFEGLIPerson"), 0,
                       {QStringLiteral("CS_ID"), QStringLiteral("Name"), QStringLiteral("DOB"), QStringLiteral("RetireAgeInt"),
                        QStringLiteral("RetireMonth"), QStringLiteral("Salary"), QStringLiteral("AnnualSalary"),
                        QStringLiteral("PayPerYear"), QStringLiteral("RaiseCheckNo"), QStringLiteral("RaiseDisplayValue"),
                        QStringLiteral("RaiseValue"), QStringLiteral("YearsAfterRetire"), QStringLiteral("Years"),
                        QStringLiteral("RetireDate"), QStringLiteral("RetireAgeDbl"), QStringLiteral("YearsUntilRetire"),
                        QStringLiteral("ClientSpouse"), QStringLiteral("BasicCoverage"), QStringLiteral("PostalEE"),
                        QStringLiteral("BasicReduction"), QStringLiteral("BasicReductionDescrip"), QStringLiteral("OptionA"),
                        QStringLiteral("OptionB"), QStringLiteral("OptionBMultiplier"), QStringLiteral("OptionBAge65Reduce"),
                        QStringLiteral("OptionC"), QStringLiteral("OptionCSpouse"), QStringLiteral("OptionCMultiplier"),
                        QStringLiteral("OptionCAge65Reduce"), QStringLiteral("YearsUntilRetireDescrip"),
                        QStringLiteral("RetireAge"), QStringLiteral("RetireAgeDescrip"), QStringLiteral("AvgBiWeeklyBasic"),
                        QStringLiteral("AvgBiWeeklyA"), QStringLiteral("AvgBiWeeklyB"), QStringLiteral("AvgBiWeeklyC"),
                        QStringLiteral("AvgBiWeeklyTtl"), QStringLiteral("AvgMonthlyBasic"), QStringLiteral("AvgMonthlyA"),
                        QStringLiteral("AvgMonthlyB"), QStringLiteral("AvgMonthlyC"), QStringLiteral("AvgMonthlyTtl"),
                        QStringLiteral("AvgAnnualBasic"), QStringLiteral("AvgAnnualA"), QStringLiteral("AvgAnnualB"),
                        QStringLiteral("AvgAnnualC"), QStringLiteral("AvgAnnualTtl"), QStringLiteral("CurrentBiWeeklyBasic"),
                        QStringLiteral("CurrentBiWeeklyA"), QStringLiteral("CurrentBiWeeklyB"), QStringLiteral("CurrentBiWeeklyC"),
                        QStringLiteral("CurrentBiWeeklyTtl"), QStringLiteral("CurrentMonthlyBasic"),
                        QStringLiteral("CurrentMonthlyA"), QStringLiteral("CurrentMonthlyB"), QStringLiteral("CurrentMonthlyC"),
                        QStringLiteral("CurrentMonthlyTtl"), QStringLiteral("CurrentAnnualBasic"), QStringLiteral("CurrentAnnualA"),
                        QStringLiteral("CurrentAnnualB"), QStringLiteral("CurrentAnnualC"), QStringLiteral("CurrentAnnualTtl"),
                        QStringLiteral("FEGLIPremiumChart"), QStringLiteral("FEGLIAccumPremiumChart"),
                        QStringLiteral("FEGLICoverageChart"), QStringLiteral("YearDisplayMethod"),
                        QStringLiteral("SummaryPremiumCalcs"), QStringLiteral("YearsFootnote"),
                        QStringLiteral("FEGLIPremium"), QStringLiteral("FEGLIAccumPremium"), QStringLiteral("FEGLIAmount")},
                       [this](int aRecord, const QString& aField) { return PersonValue(aRecord, aField); });
    FPipelines.Declare("plFEGLIDependents", 0, {"CS_ID", "Name", "DOB", "Continue_22"},
                       [this](int aRecord, const QString& aField) { return DependentValue(aRecord, aField); });
    FPipelines.Declare("plFEGLIYears", 0,
                       {"CS_ID", "Number", "Date", "Age", "Retired", "Premium", "AccumPremium", "Basic", "OptionA", "OptionB",
                        "OptionC", "TotalCoverage", "BiWeeklyPremium", "MonthlyPremium"},
                       [this](int aRecord, const QString& aField) { return YearValue(aRecord, aField); });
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

QVariant TdmFEGLIPrint::PersonValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= static_cast<int>(FPersons.size()))
        return {};
    const TClientSpouse cs = FPersons[static_cast<std::size_t>(aRecord)];
    const TFEGLIClass* c = CalcsOf(cs);
    if (!c)
        return {};
    const TRetirePerson& person = PersonOf(cs);
    const TPensionConfig& cfg = Config().Get<TPensionConfig>();
    if (FEGLIIs(aField, "CS_ID"))
        return FEGLICSValue(cs);
    if (FEGLIIs(aField, "Name"))
        return OnGetPersonName ? OnGetPersonName(cs) : (dmMasterAssigned() ? dmMaster().GetPersonName(cs) : QString());
    if (FEGLIIs(aField, "DOB"))
        return person.DOB();
    if (FEGLIIs(aField, "RetireAgeInt"))
        return person.RetireAgeInt();
    if (FEGLIIs(aField, "RetireMonth"))
        return QLocale::c().monthName(std::clamp(person.RetireMonth(), 1, 12));
    if (FEGLIIs(aField, "Salary"))
        return FEGLIMoney(c->Salary);
    if (FEGLIIs(aField, "AnnualSalary"))
        return FEGLIMoney(c->Salary * c->PayPerYear);
    if (FEGLIIs(aField, "PayPerYear"))
        return c->PayPerYear;
    if (FEGLIIs(aField, "RaiseCheckNo"))
        return c->RaisesCheckNo;
    if (FEGLIIs(aField, "RaiseDisplayValue"))
        return TrimmedPercent(c->RaiseValue, 2);
    if (FEGLIIs(aField, "RaiseValue"))
        return c->RaiseValue;
    if (FEGLIIs(aField, "YearsAfterRetire") || FEGLIIs(aField, "Years"))
        return c->YearsAfterRetire;
    if (FEGLIIs(aField, "RetireDate"))
        return c->RetireDate();
    if (FEGLIIs(aField, "RetireAgeDbl"))
        return c->RetireAgeDbl();
    if (FEGLIIs(aField, "YearsUntilRetire"))
        return c->YearsUntilRetire();
    if (FEGLIIs(aField, "ClientSpouse"))
        return c->ClientSpouse == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
    if (FEGLIIs(aField, "BasicCoverage"))
        return c->BasicCoverage;
    if (FEGLIIs(aField, "PostalEE"))
        return c->PostalEmployee;
    if (FEGLIIs(aField, "BasicReduction"))
        return int(c->BasicAge65Reduction);
    if (FEGLIIs(aField, "BasicReductionDescrip"))
        return int(c->BasicAge65Reduction) == 1 ? QStringLiteral("50%")
               : int(c->BasicAge65Reduction) == 2 ? QStringLiteral("75%")
                                                  : QStringLiteral("None");
    if (FEGLIIs(aField, "OptionA"))
        return c->OptionACoverage;
    if (FEGLIIs(aField, "OptionB"))
        return c->OptionBCoverage;
    if (FEGLIIs(aField, "OptionBMultiplier"))
        return c->OptionBMultiplier;
    if (FEGLIIs(aField, "OptionBAge65Reduce"))
        return ReduceText(c->OptionBCoverage, c->OptionBAge65ReduceMethod, c->OptionBAge65MultiReduce);
    if (FEGLIIs(aField, "OptionC"))
        return c->OptionCCoverage;
    if (FEGLIIs(aField, "OptionCSpouse"))
        return c->OptionCSpouse;
    if (FEGLIIs(aField, "OptionCMultiplier"))
        return c->OptionCMultiplier;
    if (FEGLIIs(aField, "OptionCAge65Reduce"))
        return ReduceText(c->OptionCCoverage, c->OptionCAge65ReduceMethod, c->OptionCAge65MultiReduce);
    if (FEGLIIs(aField, "YearsUntilRetireDescrip"))
        return LongYears(person.YearsUntilRetire());
    if (FEGLIIs(aField, "RetireAge"))
        return person.RetireAgeDbl();
    if (FEGLIIs(aField, "RetireAgeDescrip"))
        return LongYears(person.RetireAgeDbl());
    const std::pair<const char*, const TFEGLIAverages*> groups[] = {
        {"AvgBiWeekly", &c->AvgsBiWeekly()},         {"AvgMonthly", &c->AvgsMonthly()},
        {"AvgAnnual", &c->AvgsAnnual()},             {"CurrentBiWeekly", &c->CurrentBiWeekly()},
        {"CurrentMonthly", &c->CurrentMonthly()},    {"CurrentAnnual", &c->CurrentAnnual()}};
    for (const auto& [prefix, avg] : groups)
        if (aField.startsWith(QLatin1String(prefix), Qt::CaseInsensitive)) {
            const QVariant v = AverageField(*avg, aField.mid(int(qstrlen(prefix))));
            if (v.isValid())
                return v;
        }
    if (FEGLIIs(aField, "FEGLIPremiumChart"))
        return cfg.PrintFEGLIPremium;
    if (FEGLIIs(aField, "FEGLIAccumPremiumChart"))
        return cfg.PrintFEGLIAccumPremium;
    if (FEGLIIs(aField, "FEGLICoverageChart"))
        return cfg.PrintFEGLICoverage;
    if (FEGLIIs(aField, "YearDisplayMethod"))
        return int(cfg.FEGLIYearDisplayMethod);
    if (FEGLIIs(aField, "SummaryPremiumCalcs"))
        return int(cfg.FEGLISummaryPremiumCalcs);
    if (FEGLIIs(aField, "YearsFootnote"))
        return QStringLiteral("Annual premiums are based on age and not calendar year.");
    for (const char* picture : {"FEGLIPremium", "FEGLIAccumPremium", "FEGLIAmount"})
        if (FEGLIIs(aField, picture)) {
            const QImage image = OnGetPicture ? OnGetPicture(cs, aField) : QImage();
            return image.isNull() ? QVariant() : QVariant(image);
        }
    return {};
}

QVariant TdmFEGLIPrint::DependentValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    for (TClientSpouse cs : FPersons) {
        const TFEGLIClass* c = CalcsOf(cs);
        if (!c)
            continue;
        if (index >= c->Dependents().Count()) {
            index -= c->Dependents().Count();
            continue;
        }
        const TFEGLIOptionCDepenent& d = c->Dependents().Items(index);
        if (FEGLIIs(aField, "CS_ID"))
            return FEGLICSValue(cs);
        if (FEGLIIs(aField, "Name"))
            return d.Name;
        if (FEGLIIs(aField, "DOB"))
            return d.DOB;
        if (FEGLIIs(aField, "Continue_22"))
            return d.ContinueAfter22;
        return {};
    }
    return {};
}

QVariant TdmFEGLIPrint::YearValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    for (TClientSpouse cs : {csClient, csSpouse}) {
        if (FPrintPerson >= 0 && FPersons[static_cast<std::size_t>(FPrintPerson)] != cs)
            continue;
        const TFEGLIYears& years = FFEGLIYears[FEGLISlot(cs)];
        if (index >= years.Count()) {
            index -= years.Count();
            continue;
        }
        const TFEGLIYear& y = years.Items(index);
        if (FEGLIIs(aField, "CS_ID"))
            return FEGLICSValue(cs);
        if (FEGLIIs(aField, "Number"))
            return index + 1;
        if (FEGLIIs(aField, "Date"))
            return y.Date;
        if (FEGLIIs(aField, "Age"))
            return int(std::trunc(y.Age));
        if (FEGLIIs(aField, "Retired"))
            return y.Retired;
        if (FEGLIIs(aField, "Premium"))
            return FEGLIMoney(y.Premium);
        if (FEGLIIs(aField, "AccumPremium"))
            return FEGLIMoney(y.AccumPremium);
        if (FEGLIIs(aField, "Basic"))
            return FEGLIMoney(y.BasicCoverage);
        if (FEGLIIs(aField, "OptionA"))
            return FEGLIMoney(y.OptionACoverage);
        if (FEGLIIs(aField, "OptionB"))
            return FEGLIMoney(y.OptionBCoverage);
        if (FEGLIIs(aField, "OptionC"))
            return FEGLIMoney(y.OptionCCoverage);
        if (FEGLIIs(aField, "TotalCoverage"))
            return FEGLIMoney(y.TotalCoverage());
        if (FEGLIIs(aField, "BiWeeklyPremium"))
            return FEGLIMoney(y.BiWeeklyPremium);
        if (FEGLIIs(aField, "MonthlyPremium"))
            return FEGLIMoney(CentsHalfEven(static_cast<long double>(y.BiWeeklyPremium.ToDouble()) * 26 / 12));
        return {};
    }
    return {};
}
