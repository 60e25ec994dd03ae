// The defined-benefit pipelines of the Gap report data: each visible option
// of a person's plan with the savings needed under it, the option's monthly
// value at each retirement age, and the yearly cost of the survivor options.

#include "gap/reportdata/GAdmCalcs.h"

#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/calcs/AddSavingsNeeded.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>

#include <cmath>

namespace {

bool DBIs(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QString DBMoney0(double aValue)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(Currency::FromDouble(aValue))});
}

const QString NotApplicable = QStringLiteral("N/A");

// Puts back what the option and age passes change on the live analysis, on
// every way out, a failed recalculation included.
class TDBOptionsGridGuard
{
public:
    TDBOptionsGridGuard(TRetireCalcs& aCalcs, TRetirePerson& aPerson, TDBAccount& aAct)
        : FCalcs(aCalcs), FPerson(aPerson), FAct(aAct), FFederal(dynamic_cast<TFederalAccount*>(&aAct))
        , FActiveOption(aAct.ActiveOptionIdx()), FRetireAge(aPerson.RetireAgeInt())
        , FStartDistMethod(FFederal ? FFederal->StartDistMethod() : 0), FOnChanged(std::move(aPerson.OnChanged))
    {
        // Switching options must not reach the pages.
        FPerson.OnChanged = nullptr;
    }
    ~TDBOptionsGridGuard()
    {
        try {
            if (FPerson.RetireAgeInt() != FRetireAge)
                FPerson.SetRetireAgeInt(FRetireAge);
            if (FFederal && FFederal->StartDistMethod() != FStartDistMethod)
                FFederal->SetStartDistMethod(FStartDistMethod);
            FPerson.Recalculate();
            if (FAct.ActiveOptionIdx() != FActiveOption)
                FAct.SetActiveOptionIdx(FActiveOption);
            FAct.Changed();
            FCalcs.RetireValues().Invalidate();
        } catch (...) {
            // A restore that cannot recalculate still leaves the inputs as they were.
        }
        FPerson.OnChanged = std::move(FOnChanged);
    }
    TDBOptionsGridGuard(const TDBOptionsGridGuard&) = delete;
    TDBOptionsGridGuard& operator=(const TDBOptionsGridGuard&) = delete;

    TFederalAccount* Federal() const { return FFederal; }
    int RetireAge() const { return FRetireAge; }

private:
    TRetireCalcs& FCalcs;
    TRetirePerson& FPerson;
    TDBAccount& FAct;
    TFederalAccount* FFederal;
    int FActiveOption;
    int FRetireAge;
    quint8 FStartDistMethod;
    TRetirePersonBase::TNotifyEvent FOnChanged;
};

} // namespace

void TdmDBCalcs::AddDBReportLists(int aPerson)
{
    TRetirePerson& person = FRetireCalcs.Persons(aPerson);
    TDBAccount* act = person.DBAct();
    if (person.PensionActType() != pptDB || !act)
        return;
    FPrintData.DBPrimaryOption().Add(*act);
    UpdateOptionsGrid(aPerson);
    // One cost row a year and visible option after the base, as the options pipeline counts them.
    TDBCostPerson costs;
    costs.Person = aPerson;
    costs.Base = -1;
    for (int o = 0; o < act->Options().Count(); ++o) {
        if (!act->Options().Items(o).Visible())
            continue;
        if (costs.Base < 0)
            costs.Base = o;
        else
            costs.Options << o;
    }
    if (costs.Base < 0)
        return;
    costs.Years = act->Options().Items(costs.Base).AnnualIncomes().Count();
    FDBCostPersons.push_back(costs);
}

void TdmDBCalcs::UpdateOptionsGrid(int aPerson)
{
    TRetirePerson& person = FRetireCalcs.Persons(aPerson);
    TDBAccount& act = *person.DBAct();
    TRetireSavingValues& values = FRetireCalcs.RetireValues();
    const double delay = FMonthsToWait / 12.0;
    const TClientSpouse cs = aPerson == 1 ? csSpouse : csClient;
    TDBOptionToPrintList& rows = FPrintData.DBOptions();
    if (act.DBPlan() && act.DBPlan()->Options)
        rows.CalcsUsePercentOfPrimary = act.DBPlan()->Options->CalcsUsePercentOfPrimary;
    const QString popup = act.DBPlan() && act.DBPlan()->Options ? act.DBPlan()->Options->PopupText() : QString();

    TDBOptionsGridGuard guard(FRetireCalcs, person, act);
    double base = 0;
    for (int o = 0; o < act.Options().Count(); ++o) {
        TDBActBaseOption& option = act.Options().Items(o);
        if (!option.Visible())
            continue;
        TDBOptionToPrint& row = rows.Add();
        row.CS = cs;
        row.IsPrimary = option.IsPrimary();
        row.Name = option.Name();
        row.ShortName = option.ShortName();
        row.Description = option.DescriptionTxt();
        row.BothPercent = option.PercentOfPrimary();
        row.BothValue = option.MonthlyValue().ToDouble();
        row.InitialCost = option.MonthlyCost().ToDouble();
        row.ClientPercent = option.ClientPercent();
        row.ClientValue = option.ClientValue().ToDouble();
        row.SpousePercent = option.SpousePercent();
        row.SpouseValue = option.SpouseValue().ToDouble();
        row.OptionPopupText = popup;

        act.SetActiveOptionIdx(o);
        values.Invalidate();
        if (FRetireCalcs.Settings().TaxMethod() != rtmNone) {
            row.MonthlySavingsAfterTax = values.CalcMonthlySavingsNeeded(aPerson, rtsmAfterTaxMoney, 0, 0).ToDouble();
            row.MonthlySavingsPreTax = values.CalcMonthlySavingsNeeded(aPerson, rtsmPreTaxMoney, 0, 0).ToDouble();
            row.MonthlySavingsInMonthsAfterTax =
                values.CalcMonthlySavingsNeeded(aPerson, rtsmAfterTaxMoney, delay, 0).ToDouble();
            row.MonthlySavingsInMonthsPreTax = values.CalcMonthlySavingsNeeded(aPerson, rtsmPreTaxMoney, delay, 0).ToDouble();
        } else {
            row.MonthlySavings = values.GetMonthlySavingsNeeded(aPerson, 0).ToDouble();
            row.MonthlySavingsInMonths = values.GetMonthlySavingsNeeded(aPerson, delay).ToDouble();
        }
        option.UpdateAnnualValues();
        // Measured against the first visible option, which is the one shown as the base.
        const double lifetime = act.GetClientIncomeThroughDate(option, person.RetireLifeExpectDate()).ToDouble();
        if (rows.Count() == 1 || (rows.Count() > 1 && rows.Items(rows.Count() - 2).CS != cs))
            base = lifetime;
        else
            row.LifetimeCost = base - lifetime;
    }

    // Each option at each retirement age the person can still choose.
    TFederalAccount* federal = guard.Federal();
    if (federal)
        federal->SetStartDistMethod(1);
    const TDateTime today = Clock::Today();
    const int startAge = federal ? std::min(int(std::ceil(federal->MinRetireAge())), 50) : std::min(guard.RetireAge(), 55);
    for (int o = 0; o < act.Options().Count(); ++o) {
        TDBActBaseOption& option = act.Options().Items(o);
        if (!option.Visible())
            continue;
        for (int age = startAge; age <= 70 && !FCancelled; ++age) {
            if (FOnStatus)
                FOnStatus(QStringLiteral("Calculating Options at Ages: %1 at %2").arg(option.ShortName()).arg(age));
            if (FOnCancelled && FOnCancelled()) {
                FCancelled = true;
                break;
            }
            // The person's own date clamps to this month; an age already past is left out.
            const TDateTime date = std::floor(CalculateDateOfRetire(person.DOB(), age, person.RetireMonth()));
            if (date < today)
                continue;
            person.SetRetireAgeInt(age);
            person.Recalculate();
            const int spouseAge = person.ShowSpouse() ? int(std::floor(person.RetireSpouseAge())) : 0;
            if (!act.RetireAllowed())
                continue;
            if (federal && federal->AnnuityStartAge() > person.RetireAgeDbl())
                continue;
            FPrintData.DBOptionGrid().Add(cs, date, age, spouseAge, option.ShortName(), option.MonthlyValue().ToDouble());
        }
    }
}

bool TdmDBCalcs::GetDBCostPosition(int aRecord, int& aPerson, int& aOption, int& aYear) const
{
    // Cost rows run person by person, year by year, and within a year option by option.
    int index = aRecord;
    for (const TDBCostPerson& p : FDBCostPersons) {
        const int rows = p.Years * int(p.Options.size());
        if (index < rows) {
            aPerson = p.Person;
            aYear = index / int(p.Options.size());
            aOption = p.Options.at(index % int(p.Options.size()));
            return true;
        }
        index -= rows;
    }
    aPerson = 0;
    aOption = 0;
    aYear = -1;
    return false;
}

QVariant TdmDBCalcs::plDBNormalDataGetFieldValue(int aRecord, const QString& aField) const
{
    return FPipelines.Find(QStringLiteral("plDBNormalData"))->Value(aRecord, aField);
}

QVariant TdmDBCalcs::plDBOptionsGetFieldValue(int aRecord, const QString& aField) const
{
    TDBOptionToPrintList& list = const_cast<TGAPrintData&>(FPrintData).DBOptions();
    if (aRecord < 0 || aRecord >= list.Count())
        return {};
    const TDBOptionToPrint& r = list.Items(aRecord);
    const auto percent = [&r](double aValue) -> QVariant {
        if (r.IsPrimary)
            return NotApplicable;
        return aValue < 0 ? r.OptionPopupText : TrimmedPercent(aValue, 4);
    };
    if (DBIs(aField, "CS_ID")) return int(r.CS);
    if (DBIs(aField, "OptionName")) return r.Name;
    if (DBIs(aField, "ShortName")) return r.ShortName;
    if (DBIs(aField, "Description")) return r.Description;
    if (DBIs(aField, "BothPercent"))
        return r.IsPrimary || !list.CalcsUsePercentOfPrimary ? NotApplicable : TrimmedPercent(r.BothPercent, 2);
    if (DBIs(aField, "BothValue")) return r.BothValue;
    if (DBIs(aField, "ClientPercent")) return percent(r.ClientPercent);
    if (DBIs(aField, "ClientValue")) return r.ClientValue;
    if (DBIs(aField, "SpousePercent")) return percent(r.SpousePercent);
    if (DBIs(aField, "SpouseValue")) return r.SpouseValue;
    if (DBIs(aField, "InitialCost")) return r.IsPrimary ? NotApplicable : DBMoney0(r.InitialCost);
    if (DBIs(aField, "LifetimeCost")) return r.IsPrimary ? NotApplicable : DBMoney0(r.LifetimeCost);
    if (DBIs(aField, "MonthlySavings")) return r.MonthlySavings;
    if (DBIs(aField, "MonthlySavingsInMonths")) return r.MonthlySavingsInMonths;
    if (DBIs(aField, "MonthlySavingsAfterTax")) return r.MonthlySavingsAfterTax;
    if (DBIs(aField, "MonthlySavingsInMonthsAfterTax")) return r.MonthlySavingsInMonthsAfterTax;
    if (DBIs(aField, "MonthlySavingsPreTax")) return r.MonthlySavingsPreTax;
    if (DBIs(aField, "MonthlySavingsInMonthsPreTax")) return r.MonthlySavingsInMonthsPreTax;
    return {};
}

QVariant TdmDBCalcs::plDBOptionsGridGetFieldValue(int aRecord, const QString& aField) const
{
    TDBOptionGridRecords& list = const_cast<TGAPrintData&>(FPrintData).DBOptionGrid();
    if (aRecord < 0 || aRecord >= list.Count())
        return {};
    const TDBOptionGridRecord& r = list.Items(aRecord);
    if (DBIs(aField, "CS_ID")) return int(r.CS);
    if (DBIs(aField, "Date")) return DateTime::ToQDate(r.Date).toString(QStringLiteral("M/yyyy"));
    if (DBIs(aField, "ClientAge")) return r.ClientAge;
    if (DBIs(aField, "SpouseAge")) return r.SpouseAge;
    if (DBIs(aField, "Option") || DBIs(aField, "Options")) return r.Option;
    if (DBIs(aField, "OptionValue")) return r.OptionValue;
    return {};
}

QVariant TdmDBCalcs::plDBCostYearsGetFieldValue(int aRecord, const QString& aField) const
{
    // One record a person and year: the first cost row of that year.
    int index = aRecord, person = 0, year = -1;
    for (const TDBCostPerson& p : FDBCostPersons) {
        if (index < p.Years) {
            person = p.Person;
            year = index;
            break;
        }
        index -= p.Years;
    }
    if (aRecord < 0 || year < 0)
        return {};
    if (DBIs(aField, "ClientSpouse_ID") || DBIs(aField, "CS_ID")) return person;
    if (DBIs(aField, "YearNo")) return year + 1;
    return {};
}

QVariant TdmDBCalcs::plDBCostOptionsGetFieldValue(int aRecord, const QString& aField) const
{
    int person = 0, option = 0, year = -1;
    if (aRecord < 0 || !GetDBCostPosition(aRecord, person, option, year))
        return {};
    TDBAccount* act = FRetireCalcs.Persons(person).DBAct();
    int base = -1;
    for (const TDBCostPerson& p : FDBCostPersons)
        if (p.Person == person)
            base = p.Base;
    if (!act || base < 0 || option >= act->Options().Count() || base >= act->Options().Count())
        return {};
    TDBActBaseOption& primary = act->Options().Items(base);
    TDBActBaseOption& cost = act->Options().Items(option);
    const auto annual = [year](TDBActBaseOption& aOption) {
        return year < aOption.AnnualIncomes().Count() ? aOption.AnnualIncomes().Values(year) : 0.0;
    };
    const auto total = [](TDBActBaseOption& aOption) {
        double sum = 0;
        for (int i = 0; i < aOption.AnnualIncomes().Count(); ++i)
            sum += aOption.AnnualIncomes().Values(i);
        return sum;
    };
    if (DBIs(aField, "ClientSpouse_ID") || DBIs(aField, "CS_ID")) return person;
    if (DBIs(aField, "YearNo")) return year + 1;
    if (DBIs(aField, "OptionName")) return cost.ShortName();
    if (DBIs(aField, "AnnualCost")) return annual(primary) - annual(cost);
    if (DBIs(aField, "TotalCost")) return total(primary) - total(cost);
    return {};
}

void TdmDBCalcs::DeclareDBNormalDataPipeline()
{
    using R = TDBActInfo;
    using T = TPipelineFieldType;
    TDBActInfoList& list = FPrintData.DBPrimaryOption();
    TRecordFieldTable<R> t(QStringLiteral("plDBNormalData"), [&list](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < list.Count() ? &list.Items(aRecord) : nullptr;
    });
    const auto number = [](double (R::*aGet)() const) { return [aGet](const R& r) -> QVariant { return (r.*aGet)(); }; };
    const auto flag = [](bool (R::*aGet)() const) { return [aGet](const R& r) -> QVariant { return (r.*aGet)(); }; };
    const auto text = [](QString (R::*aGet)() const) { return [aGet](const R& r) -> QVariant { return (r.*aGet)(); }; };
    const auto money = [](double (R::*aGet)() const) {
        return [aGet](const R& r) -> QVariant { return QVariant::fromValue(Currency::FromDouble((r.*aGet)())); };
    };
    t.Field("CS_ID", T::pftInteger, [](const R& r) -> QVariant { return int(r.CS()); })
        .Field("FAS", T::pftFloat, number(&R::FAS))
        .Field("PercentCrediting", T::pftFloat, number(&R::PercentCrediting))
        .Field("PrePenaltyValue", T::pftFloat, number(&R::PrePenaltyValue))
        .Field("PenaltyPercent", T::pftFloat, number(&R::PenaltyPercent))
        .Field("PenaltyValue", T::pftFloat, number(&R::PenaltyValue))
        .Field("Value", T::pftFloat, number(&R::Value))
        .Field("ReduceValue", T::pftFloat, number(&R::ReduceValue))
        .Field("YOS", T::pftFloat, number(&R::YOS))
        .Field("SSIL", T::pftFloat, number(&R::SSIL))
        .Field("SSILFASBelow", T::pftFloat, number(&R::SSILFASBelow))
        .Field("SSILFASAbove", T::pftFloat, number(&R::SSILFASAbove))
        .Field("SSILValueBelow", T::pftFloat, number(&R::SSILValueBelow))
        .Field("SSILValueAbove", T::pftFloat, number(&R::SSILValueAbove))
        .Field("SSILTotalValue", T::pftFloat, number(&R::SSILTotalValue))
        .Field("SSILPercentBelow", T::pftFloat, number(&R::SSILPercentBelow))
        .Field("SSILPercentAbove", T::pftFloat, number(&R::SSILPercentAbove))
        .Field("MonthsEarly", T::pftInteger, [](const R& r) -> QVariant { return r.MonthsEarly(); })
        .Field("ShowPrimaryCalcMethod", T::pftBoolean, flag(&R::ShowPrimaryCalcMethod))
        .Field("ShowDBFASLine", T::pftBoolean, flag(&R::ShowDBFASLine))
        .Field("ShowPenaltyLine", T::pftBoolean, flag(&R::ShowPenaltyLine))
        .Field("ShowDivorceReduct", T::pftBoolean, flag(&R::ShowDivorceReduct))
        .Field("ShowReductionLine", T::pftBoolean, flag(&R::ShowReductionLine))
        .Field("UseSSIL", T::pftBoolean, flag(&R::UseSSIL))
        .Field("FERSSuppActive", T::pftBoolean, flag(&R::FERSSuppActive))
        .Field("ShowYOSForCalc", T::pftBoolean,
               [](const R& r) -> QVariant { return r.ShowYOSForCalc() && r.ShowPrimaryCalcMethod(); })
        .Field("AnnualCrediting", T::pftFloat,
               [](const R& r) -> QVariant { return r.ShowYOSForCalc() ? QVariant(r.AnnualCrediting()) : QVariant(); })
        .Field("DivorceReduct", T::pftCurrency, [](const R& r) -> QVariant { return QVariant::fromValue(r.DivorceReduct()); })
        .Field("FERSSuppSSAge62", T::pftCurrency, money(&R::FERSSuppSSAge62))
        .Field("FERSSuppValue", T::pftCurrency, money(&R::FERSSuppValue))
        .Field("PrimaryOptionShortName", T::pftString, text(&R::PrimaryOptionShortName))
        .Field("FASName", T::pftString, text(&R::FASName))
        .Field("PercentCreditingName", T::pftString, text(&R::PercentCreditingName))
        .Field("ReducePrompt", T::pftString, text(&R::ReducePrompt))
        .Field("SSILFirstTierCaption", T::pftString, text(&R::SSILFirstTierCaption))
        .Field("FERSSuppYOS", T::pftString, text(&R::FERSSuppYOS))
        .Field("FERSSuppFootnote", T::pftString, text(&R::FERSSuppFootnote))
        .Field("TotalPercentCreditingName", T::pftString,
               [](const R& r) -> QVariant { return QStringLiteral("Total ") + r.PercentCreditingName(); })
        .Field("AddFunds", T::pftCurrency,
               [](const R& r) -> QVariant { return QVariant::fromValue(r.Account().AddFunds()); })
        .Field("AddYOS", T::pftFloat, [](const R& r) -> QVariant { return r.Account().AddCreditingYOS(); })
        // A plan without early retirement, integration, a reduction or a supplement leaves these empty.
        .MayBeEmpty("AnnualCrediting")
        .MayBeEmpty("ReducePrompt")
        .MayBeEmpty("FERSSuppYOS")
        .MayBeEmpty("FERSSuppFootnote");
    FPipelines.Declare(t.Table());
}
