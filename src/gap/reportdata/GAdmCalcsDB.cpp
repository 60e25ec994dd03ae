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
#include "gap/projection/GeneralOverviewData.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>

#include <cmath>

namespace {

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
            // The whole savings of each tax character, not one bracket's share.
            const auto needed = [&](TRetireTaxSavingsMethod aMethod, double aDelay) {
                constexpr double whole = TRetireSavingValues::NoBracket;
                return values.CalcMonthlySavingsNeeded(aPerson, aMethod, aDelay, whole).ToDouble();
            };
            row.MonthlySavingsAfterTax = needed(rtsmAfterTaxMoney, 0);
            row.MonthlySavingsPreTax = needed(rtsmPreTaxMoney, 0);
            row.MonthlySavingsInMonthsAfterTax = needed(rtsmAfterTaxMoney, delay);
            row.MonthlySavingsInMonthsPreTax = needed(rtsmPreTaxMoney, delay);
        } else {
            row.MonthlySavings = values.GetMonthlySavingsNeeded(aPerson, 0).ToDouble();
            row.MonthlySavingsInMonths = values.GetMonthlySavingsNeeded(aPerson, delay).ToDouble();
        }
        row.SavingsInMonthsApply = GapSavingsStartByRetirement(values, FMonthsToWait);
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

void TdmDBCalcs::DeclareDBOptionPipelines()
{
    using T = TPipelineFieldType;
    using R = TDBOptionToPrint;
    TDBOptionToPrintList& options = FPrintData.DBOptions();
    TRecordFieldTable<R> o(QStringLiteral("plDBOptions"), GapRecordAt(options));
    // The primary option has no percent or cost of its own.
    const auto percent = [](double R::*aValue) {
        return [aValue](const R& r) -> QVariant {
            if (r.IsPrimary)
                return NotApplicable;
            return r.*aValue < 0 ? r.OptionPopupText : TrimmedPercent(r.*aValue, 4);
        };
    };
    // Savings that would start after retirement, as the Overview shows them.
    const auto inMonths = [](double R::*aValue) {
        return [aValue](const R& r) -> QVariant { return r.SavingsInMonthsApply ? QVariant(r.*aValue) : QVariant(NotApplicable); };
    };
    const auto cost = [](double R::*aValue) {
        return [aValue](const R& r) -> QVariant {
            return r.IsPrimary ? NotApplicable : GapSections::Money(Currency::FromDouble(r.*aValue));
        };
    };
    o.Field("CS_ID", T::pftInteger, [](const R& r) -> QVariant { return int(r.CS); })
        .Field("OptionName", T::pftString, [](const R& r) -> QVariant { return r.Name; })
        .Field("ShortName", T::pftString, [](const R& r) -> QVariant { return r.ShortName; })
        .Field("BothPercent", T::pftString,
               [&options](const R& r) -> QVariant {
                   return r.IsPrimary || !options.CalcsUsePercentOfPrimary ? NotApplicable : TrimmedPercent(r.BothPercent, 2);
               })
        .Field("BothValue", T::pftFloat, &R::BothValue)
        .Field("ClientPercent", T::pftString, percent(&R::ClientPercent))
        .Field("InitialCost", T::pftString, cost(&R::InitialCost))
        .Field("ClientValue", T::pftFloat, &R::ClientValue)
        .Field("SpousePercent", T::pftString, percent(&R::SpousePercent))
        .Field("SpouseValue", T::pftFloat, &R::SpouseValue)
        .Field("MonthlySavings", T::pftFloat, &R::MonthlySavings)
        .Field("MonthlySavingsInMonths", T::pftFloat, inMonths(&R::MonthlySavingsInMonths))
        .Field("MonthlySavingsAfterTax", T::pftFloat, &R::MonthlySavingsAfterTax)
        .Field("MonthlySavingsInMonthsAfterTax", T::pftFloat, inMonths(&R::MonthlySavingsInMonthsAfterTax))
        .Field("MonthlySavingsPreTax", T::pftFloat, &R::MonthlySavingsPreTax)
        .Field("MonthlySavingsInMonthsPreTax", T::pftFloat, inMonths(&R::MonthlySavingsInMonthsPreTax))
        .Field("Description", T::pftString, [](const R& r) -> QVariant { return r.Description; })
        .Field("LifetimeCost", T::pftString, cost(&R::LifetimeCost));
    FPipelines.Declare(o.Table());

    using G = TDBOptionGridRecord;
    TRecordFieldTable<G> g(QStringLiteral("plDBOptionsGrid"), GapRecordAt(FPrintData.DBOptionGrid()));
    const auto option = [](const G& r) -> QVariant { return r.Option; };
    g.Field("CS_ID", T::pftInteger, [](const G& r) -> QVariant { return int(r.CS); })
        .Field("Date", T::pftString, [](const G& r) -> QVariant { return DateTime::ToQDate(r.Date).toString(QStringLiteral("M/yyyy")); })
        .Field("ClientAge", T::pftInteger, [](const G& r) -> QVariant { return r.ClientAge; })
        .Field("SpouseAge", T::pftInteger, [](const G& r) -> QVariant { return r.SpouseAge; })
        .Field("Option", T::pftString, option)
        .Field("OptionValue", T::pftFloat, [](const G& r) -> QVariant { return r.OptionValue; })
        .Undeclared("Options", T::pftString, option);
    FPipelines.Declare(g.Table());

    // One record a person and year: the first cost row of that year.
    const auto costYear = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            int index = aRecord;
            for (const TDBCostPerson& p : FDBCostPersons) {
                if (index < p.Years)
                    return aRecord < 0 ? QVariant() : QVariant(aAnswer(p.Person, index));
                index -= p.Years;
            }
            return {};
        };
    };
    const auto person = [](int aPerson, int) { return aPerson; };
    const auto yearNo = [](int, int aYear) { return aYear + 1; };
    TPipelineFieldTable years(QStringLiteral("plDBCostYears"));
    years.Field("ClientSpouse_ID", T::pftInteger, costYear(person))
        .Field("YearNo", T::pftInteger, costYear(yearNo))
        .Undeclared("CS_ID", T::pftInteger, costYear(person));
    FPipelines.Declare(years);

    // A cost row: a visible option after the base in one year, measured against the base.
    struct TCostRow
    {
        int Person, Year;
        TDBActBaseOption& Base;
        TDBActBaseOption& Option;
    };
    const auto costRow = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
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
            return aAnswer(TCostRow{person, year, act->Options().Items(base), act->Options().Items(option)});
        };
    };
    const auto annual = [](TDBActBaseOption& aOption, int aYear) {
        return aYear < aOption.AnnualIncomes().Count() ? aOption.AnnualIncomes().Values(aYear) : 0.0;
    };
    const auto total = [](TDBActBaseOption& aOption) {
        double sum = 0;
        for (int i = 0; i < aOption.AnnualIncomes().Count(); ++i)
            sum += aOption.AnnualIncomes().Values(i);
        return sum;
    };
    const auto rowPerson = [](const TCostRow& c) -> QVariant { return c.Person; };
    TPipelineFieldTable costs(QStringLiteral("plDBCostOptions"));
    costs.Field("ClientSpouse_ID", T::pftInteger, costRow(rowPerson))
        .Field("YearNo", T::pftInteger, costRow([](const TCostRow& c) -> QVariant { return c.Year + 1; }))
        .Field("OptionName", T::pftString, costRow([](const TCostRow& c) -> QVariant { return c.Option.ShortName(); }))
        .Field("AnnualCost", T::pftFloat,
               costRow([annual](const TCostRow& c) -> QVariant { return annual(c.Base, c.Year) - annual(c.Option, c.Year); }))
        .Field("TotalCost", T::pftFloat, costRow([total](const TCostRow& c) -> QVariant { return total(c.Base) - total(c.Option); }))
        .Undeclared("CS_ID", T::pftInteger, costRow(rowPerson));
    FPipelines.Declare(costs);
}

void TdmDBCalcs::DeclareDBNormalDataPipeline()
{
    using R = TDBActInfo;
    using T = TPipelineFieldType;
    TRecordFieldTable<R> t(QStringLiteral("plDBNormalData"), GapRecordAt(FPrintData.DBPrimaryOption()));
    const auto money = [](double (R::*aGet)() const) {
        return [aGet](const R& r) -> QVariant { return QVariant::fromValue(Currency::FromDouble((r.*aGet)())); };
    };
    t.Field("CS_ID", T::pftInteger, [](const R& r) -> QVariant { return int(r.CS()); })
        .Field("FAS", T::pftFloat, &R::FAS)
        .Field("PercentCrediting", T::pftFloat, &R::PercentCrediting)
        .Field("PrePenaltyValue", T::pftFloat, &R::PrePenaltyValue)
        .Field("PenaltyPercent", T::pftFloat, &R::PenaltyPercent)
        .Field("PenaltyValue", T::pftFloat, &R::PenaltyValue)
        .Field("Value", T::pftFloat, &R::Value)
        .Field("ReduceValue", T::pftFloat, &R::ReduceValue)
        .Field("YOS", T::pftFloat, &R::YOS)
        .Field("SSIL", T::pftFloat, &R::SSIL)
        .Field("SSILFASBelow", T::pftFloat, &R::SSILFASBelow)
        .Field("SSILFASAbove", T::pftFloat, &R::SSILFASAbove)
        .Field("SSILValueBelow", T::pftFloat, &R::SSILValueBelow)
        .Field("SSILValueAbove", T::pftFloat, &R::SSILValueAbove)
        .Field("SSILTotalValue", T::pftFloat, &R::SSILTotalValue)
        .Field("SSILPercentBelow", T::pftFloat, &R::SSILPercentBelow)
        .Field("SSILPercentAbove", T::pftFloat, &R::SSILPercentAbove)
        .Field("MonthsEarly", T::pftInteger, [](const R& r) -> QVariant { return r.MonthsEarly(); })
        .Field("ShowPrimaryCalcMethod", T::pftBoolean, &R::ShowPrimaryCalcMethod)
        .Field("ShowDBFASLine", T::pftBoolean, &R::ShowDBFASLine)
        .Field("ShowPenaltyLine", T::pftBoolean, &R::ShowPenaltyLine)
        .Field("ShowDivorceReduct", T::pftBoolean, &R::ShowDivorceReduct)
        .Field("ShowReductionLine", T::pftBoolean, &R::ShowReductionLine)
        .Field("UseSSIL", T::pftBoolean, &R::UseSSIL)
        .Field("FERSSuppActive", T::pftBoolean, &R::FERSSuppActive)
        .Field("ShowYOSForCalc", T::pftBoolean,
               [](const R& r) -> QVariant { return r.ShowYOSForCalc() && r.ShowPrimaryCalcMethod(); })
        .Field("AnnualCrediting", T::pftFloat,
               [](const R& r) -> QVariant { return r.ShowYOSForCalc() ? QVariant(r.AnnualCrediting()) : QVariant(); })
        .Field("DivorceReduct", T::pftCurrency, [](const R& r) -> QVariant { return QVariant::fromValue(r.DivorceReduct()); })
        .Field("FERSSuppSSAge62", T::pftCurrency, money(&R::FERSSuppSSAge62))
        .Field("FERSSuppValue", T::pftCurrency, money(&R::FERSSuppValue))
        .Field("PrimaryOptionShortName", T::pftString, &R::PrimaryOptionShortName)
        .Field("FASName", T::pftString, &R::FASName)
        .Field("PercentCreditingName", T::pftString, &R::PercentCreditingName)
        .Field("ReducePrompt", T::pftString, &R::ReducePrompt)
        .Field("SSILFirstTierCaption", T::pftString, &R::SSILFirstTierCaption)
        .Field("FERSSuppYOS", T::pftString, &R::FERSSuppYOS)
        .Field("FERSSuppFootnote", T::pftString, &R::FERSSuppFootnote)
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
