#include "gap/reportdata/GAdmFedReports.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/BaseConfig.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/settings/SetupPensionSeriesColorsClass.h"
#include "foundation/types/Clock.h"
#include "foundation/types/DateTime.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAllocations.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/PensionPlan.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>

#include <cmath>

namespace {

constexpr int CSRSOffsetPlanID = 441;
constexpr TGFCSIFundType FedFunds[] = {tspG, tspF, tspC, tspS, tspI};

QString FedMoneyOrNA(Currency aValue)
{
    return aValue > Currency() ? GapSections::Money(aValue) : QStringLiteral("N/A");
}

QString FedYears(double aYears)
{
    return GetYearsDescription(aYears, false, false, true);
}

QString FedShortYears(double aYears)
{
    return GetYearsDescription(aYears, true, false, true);
}

double FedDurYears(const TFedDurRec& aDur)
{
    return aDur.year + aDur.month / 12.0 + aDur.day / 360.0;
}

// " Year", " Month", " Day" with plural "s"; "None" when all parts are 0.
QString FedLongDuration(const TFedDurRec& aDur)
{
    QStringList parts;
    const auto part = [&parts](int aValue, const char* aUnit) {
        if (aValue > 0)
            parts << QStringLiteral("%1 %2%3").arg(aValue).arg(QLatin1String(aUnit)).arg(aValue == 1 ? "" : "s");
    };
    part(aDur.year, "Year");
    part(aDur.month, "Month");
    part(aDur.day, "Day");
    return parts.isEmpty() ? QStringLiteral("None") : parts.join(QLatin1String(", "));
}

QString FedAnnualIncomeText(Currency aAnnual)
{
    return QStringLiteral("%1  (%2 monthly)")
        .arg(GapSections::Money(aAnnual), GapSections::Money(Currency::FromDouble(aAnnual.ToDouble() / 12.0)));
}

// "L 2050" is read as "L2050", "L Income" as "LIncome".
QString LifeCycleFieldName(const QString& aFundName)
{
    return QString(aFundName).remove(QLatin1Char(' '));
}

QString FedFundName(TGFCSIFundType aFund)
{
    return TSPFundLetter(aFund) + QStringLiteral(" Fund");
}

} // namespace

TdmGapFedReports::TdmGapFedReports(TRetireCalcs& aRetireCalcs) : FRetireCalcs(aRetireCalcs)
{
    DeclarePipelines();
}

TdmGapFedReports::~TdmGapFedReports() = default;

QString TdmGapFedReports::ContribText(double aPercent, Currency aPerPaycheck, int aMethod)
{
    if (aMethod == 0)
        return TrimmedPercent(aPercent) + QStringLiteral(" of income");
    return GapSections::Money(aPerPaycheck) + QStringLiteral(" per paycheck");
}

QString TdmGapFedReports::OrdinalWord(int aNumber)
{
    static const char* const words[] = {"first",      "second",     "third",      "fourth",      "fifth",
                                        "sixth",      "seventh",    "eighth",     "ninth",       "tenth",
                                        "eleventh",   "twelfth",    "thirteenth", "fourteenth",  "fifteenth",
                                        "sixteenth",  "seventeenth", "eighteenth", "nineteenth", "twentieth",
                                        "twenty-first", "twenty-second", "twenty-third", "twenty-fourth",
                                        "twenty-fifth", "twenty-sixth"};
    if (aNumber >= 1 && aNumber <= int(std::size(words)))
        return QString::fromLatin1(words[aNumber - 1]);
    return QString::number(aNumber);
}

namespace {

// The record of a row list at an index, or none outside it.
template <class TRow> auto FedRowAt(const std::vector<TRow>& aRows)
{
    return [&aRows](int aRecord) -> const TRow* {
        return aRecord >= 0 && aRecord < int(aRows.size()) ? &aRows[std::size_t(aRecord)] : nullptr;
    };
}

} // namespace

void TdmGapFedReports::DeclarePipelines()
{
    using T = TPipelineFieldType;
    using P = TPersonAct;
    DeclareClientSpousePipeline();

    // The visible options of every person's account, person after person.
    struct TOptionRow
    {
        TClientSpouse CS;
        TDBActBaseOption& Option;
        bool IsPrimary;
        Currency Cost;
    };
    const auto option = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            int index = aRecord;
            for (const TPersonAct& p : FPersons) {
                TFederalAccount& act = *p.Act;
                for (int o = 0; aRecord >= 0 && o < act.Options().Count(); ++o) {
                    TDBActBaseOption& option = act.Options().Items(o);
                    if (!option.Visible() || index-- > 0)
                        continue;
                    const Currency primary = act.PrimaryOption() ? act.PrimaryOption()->MonthlyValue() : Currency();
                    return aAnswer(TOptionRow{p.CS, option, &option == act.PrimaryOption(), primary - option.MonthlyValue()});
                }
            }
            return {};
        };
    };
    using O = const TOptionRow&;
    TPipelineFieldTable options(QStringLiteral("plFedRptOptions"));
    options.Field("CS_ID", T::pftInteger, option([](O o) -> QVariant { return int(o.CS); }))
        .Field("OptionName", T::pftString, option([](O o) -> QVariant { return o.Option.Name(); }))
        .Field("MonthlyIncome", T::pftString, option([](O o) -> QVariant { return GapSections::Money(o.Option.MonthlyValue()); }))
        .Field("SpouseIncome", T::pftString, option([](O o) -> QVariant { return GapSections::Money(o.Option.SpouseValue()); }))
        .Field("InitialMonthlyCost", T::pftString,
               option([](O o) -> QVariant { return o.IsPrimary ? QStringLiteral("N/A") : GapSections::Money(o.Cost); }))
        .Field("InitialAnnualCost", T::pftString,
               option([](O o) -> QVariant { return o.IsPrimary ? QStringLiteral("N/A") : GapSections::Money(o.Cost * 12); }));
    FPipelines.Declare(options);

    const auto contrib = [](const TTSPBaseAccount& aAct, int aMethod) {
        return ContribText(aAct.ContribPercent(), aAct.ContribPerPaycheck(), aMethod);
    };
    TRecordFieldTable<P> lifeCycle(QStringLiteral("plFedRptTSPLifeCycle"), FedRowAt(FLifeCycleActs));
    lifeCycle.Field("CS_ID", T::pftInteger, [](const P& p) -> QVariant { return int(p.CS); })
        .Field("LifeCycleName", T::pftString,
               [](const P& p) -> QVariant { return p.Act->TSPAct()->Fund() ? p.Act->TSPAct()->Fund()->Name() : QString(); })
        .Field("Balance", T::pftCurrency, [](const P& p) { return FieldMoney(p.Act->TSPAct()->CurrentBalance()); })
        .Field("Contrib", T::pftString,
               [contrib](const P& p) -> QVariant { return contrib(*p.Act->TSPAct(), p.Act->TSPAct()->TSPContribMethod()); })
        .Field("RothBalance", T::pftCurrency, [](const P& p) {
            const TTSPRothAccount* roth = p.Act->TSPRothAct();
            return FieldMoney(roth ? roth->CurrentBalance() : Currency());
        })
        .Field("RothContrib", T::pftString, [contrib](const P& p) -> QVariant {
            const TTSPRothAccount* roth = p.Act->TSPRothAct();
            return roth ? contrib(*roth, p.Act->TSPAct()->TSPContribMethod()) : QString();
        });
    FPipelines.Declare(lifeCycle.Table());

    TRecordFieldTable<P> custom(QStringLiteral("plFedRptTSPCustomAlloc"), FedRowAt(FCustomActs));
    custom.Field("CS_ID", T::pftInteger, [](const P& p) -> QVariant { return int(p.CS); });
    const auto fund = [](const P& p, TGFCSIFundType aFund) { return p.Act->TSPAct()->GFCSIFunds().GetByType(aFund); };
    for (TGFCSIFundType type : FedFunds)
        custom.Field(TSPFundLetter(type) + QStringLiteral("FundBalance"), T::pftCurrency, [fund, type](const P& p) {
            const TGFCSIFund* f = fund(p, type);
            return FieldMoney(f ? f->Balance() : Currency());
        });
    custom.Field("ContribValue", T::pftString,
                 [contrib](const P& p) -> QVariant { return contrib(*p.Act->TSPAct(), p.Act->TSPAct()->TSPContribMethod()); });
    for (TGFCSIFundType type : FedFunds)
        custom.Field(TSPFundLetter(type) + QStringLiteral("FundContribPercent"), T::pftString, [fund, type](const P& p) -> QVariant {
            const TGFCSIFund* f = fund(p, type);
            const double percent = f ? f->EEContribAlloc() : -1;
            return percent < 0 ? QStringLiteral("N/A") : QString::asprintf("%.4f%%", percent);
        });
    FPipelines.Declare(custom.Table());

    // The lifecycle entries of the mixed allocations, account after account.
    const auto lifeFund = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            int index = aRecord;
            for (const TPersonAct& p : FMixedActs) {
                TTSPAccount& tsp = *p.Act->TSPAct();
                const TTSPMixedAllocs& mixed = tsp.MixedAllocs();
                if (index < 0)
                    return {};
                if (index >= mixed.Count()) {
                    index -= mixed.Count();
                    continue;
                }
                return aAnswer(p, tsp, mixed.Items(index));
            }
            return {};
        };
    };
    using M = const TTSPMixedAlloc&;
    TPipelineFieldTable lifeFunds(QStringLiteral("plFedRptTSPLifeFunds"));
    lifeFunds.Field("CS_ID", T::pftInteger, lifeFund([](const P& p, TTSPAccount&, M) -> QVariant { return int(p.CS); }))
        .Field("LifeCycleName", T::pftString,
               lifeFund([](const P&, TTSPAccount&, M m) -> QVariant { return m.Fund ? m.Fund->Name() : QString(); }))
        .Field("Balance", T::pftCurrency, lifeFund([](const P&, TTSPAccount&, M m) { return FieldMoney(m.Balance); }))
        // The entry's share of the contribution, in the account's method.
        .Field("Contrib", T::pftString, lifeFund([](const P&, TTSPAccount& tsp, M m) -> QVariant {
                   return ContribText(m.Contrib.ToDouble(), m.Contrib, tsp.TSPContribMethod());
               }));
    FPipelines.Declare(lifeFunds);

    TRecordFieldTable<P> fegli(QStringLiteral("plFedRptFEGLI"), FedRowAt(FFEGLIActs));
    const auto amount = [](auto aValue) {
        return [aValue](const P& p) -> QVariant { return FedMoneyOrNA((p.Act->FEGLI().*aValue)()); };
    };
    fegli.Field("CS_ID", T::pftInteger, [](const P& p) -> QVariant { return int(p.CS); })
        .Field("ShowValues", T::pftBoolean, [](const P& p) -> QVariant { return p.Act->FEGLI().DataAssigned(); })
        .Field("HasCoverage", T::pftBoolean, [](const P& p) -> QVariant { return p.Act->FEGLI().CurrentInsurance() > Currency(); })
        .Field("InsToday", T::pftString, amount(&TFEGLIClass::CurrentInsurance))
        .Field("InsAtRetire", T::pftString, amount(&TFEGLIClass::RetireInsurance))
        .Field("InsAt70", T::pftString, amount(&TFEGLIClass::Age70Insurance))
        .Field("CostToday", T::pftString, amount(&TFEGLIClass::CostToday))
        .Field("CostAtRetire", T::pftString, amount(&TFEGLIClass::CostAtRetire))
        .Field("CostAt70", T::pftString, amount(&TFEGLIClass::CostAt70))
        .Field("AccumToday", T::pftString, [](const P&) -> QVariant { return QStringLiteral("N/A"); })
        .Field("AccumAtRetire", T::pftString, amount(&TFEGLIClass::AccumAtRetire))
        .Field("AccumAt70", T::pftString, amount(&TFEGLIClass::AccumTo70));
    FPipelines.Declare(fegli.Table());

    using C = TFedTSPContribRow;
    TRecordFieldTable<C> contribs(QStringLiteral("plFedTSPContribs"), FedRowAt(FTSPContribs));
    contribs.Field("CS_ID", T::pftInteger, [](const C& c) -> QVariant { return int(c.Owner); })
        .Field("TaxType", T::pftString, [](const C& c) -> QVariant { return TSPActTaxTypeText[c.TaxType]; })
        .Field("Name", T::pftString, [](const C& c) -> QVariant { return c.Name; })
        .Field("Color", T::pftInteger, [](const C& c) -> QVariant { return c.Color; })
        .Field("EEPayContrib", T::pftCurrency, &C::EEPayContrib)
        .Field("EEYearContrib", T::pftCurrency, &C::EEYearContrib)
        .Field("ERPayContrib", T::pftCurrency, &C::ERPayContrib)
        .Field("ERYearContrib", T::pftCurrency, &C::ERYearContrib)
        .Field("CurrentBalance", T::pftCurrency, &C::CurrentBalance)
        .Field("RetireBalance", T::pftCurrency, &C::RetireBalance)
        .Field("TtlPayContrib", T::pftCurrency, [](const C& c) { return FieldMoney(c.EEPayContrib + c.ERPayContrib); })
        .Field("TtlYearContrib", T::pftCurrency, [](const C& c) { return FieldMoney(c.EEYearContrib + c.ERYearContrib); });
    FPipelines.Declare(contribs.Table());

    using R = TFedTSPRateRow;
    TRecordFieldTable<R> rates(QStringLiteral("plFedTSPRates"), FedRowAt(FTSPRates));
    rates.Field("CS_ID", T::pftInteger, [](const R& r) -> QVariant { return int(r.Owner); });
    for (TGFCSIFundType type : FedFunds)
        rates.Field(TSPFundLetter(type) + QStringLiteral("FundROR"), T::pftFloat,
                    [type](const R& r) -> QVariant { return r.Rates[std::size_t(type)]; });
    FPipelines.Declare(rates.Table());

    using D = TFedTSPDetailRow;
    TRecordFieldTable<D> details(QStringLiteral("plFedTSPDetails"), FedRowAt(FTSPDetails));
    details.Field("CS_ID", T::pftInteger, [](const D& d) -> QVariant { return int(d.Owner); })
        .Field("HasRaise", T::pftBoolean, [](const D& d) -> QVariant { return d.HasRaise; })
        .Field("RaiseDesc", T::pftString, [](const D& d) -> QVariant { return TrimmedPercent(d.RaisePercent); })
        .Field("RaiseCheckNoDesc", T::pftString, [](const D& d) -> QVariant { return OrdinalWord(d.RaiseCheckNo); });
    FPipelines.Declare(details.Table());

    using A = TFedTSPAllocRow;
    TRecordFieldTable<A> allocs(QStringLiteral("plFedTSPAssetAlloc"), FedRowAt(FTSPAllocs));
    allocs.Field("CS_ID", T::pftInteger, [](const A& a) -> QVariant { return int(a.Owner); })
        .Field("Name", T::pftString, [](const A& a) -> QVariant { return a.Name; })
        .Field("CurrAlloc", T::pftFloat, [](const A& a) -> QVariant { return a.CurrAlloc; })
        .Field("RothAlloc", T::pftFloat, [](const A& a) -> QVariant { return a.RothAlloc; })
        .Field("Color", T::pftInteger, [](const A& a) -> QVariant { return a.Color; });
    // A column per lifecycle fund of the federal model's list.
    TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
    for (int i = 0; i < funds.Count(); ++i) {
        if (funds.Items(i).IsCustom())
            continue;
        const QString name = LifeCycleFieldName(funds.Items(i).Name());
        allocs.Field(name, T::pftFloat, [name](const A& a) -> QVariant {
            for (const auto& [fundName, share] : a.LifeCycle)
                if (fundName == name)
                    return share;
            return {};
        });
    }
    FPipelines.Declare(allocs.Table());

    using I = TFedRetireInfo;
    TRecordFieldTable<I> retire(QStringLiteral("plFedRptRetire"), GapRecordAt(FRetireInfo));
    retire.Field("CS_ID", T::pftInteger, [](const I& i) -> QVariant { return int(i.Owner()); })
        .Field("Prompt", T::pftString, [](const I& i) -> QVariant { return i.Caption(); })
        .Field("Data", T::pftString, [](const I& i) -> QVariant { return i.Data(); });
    FPipelines.Declare(retire.Table());

    DeclareSummaryPipeline();
}

void TdmGapFedReports::DeclareClientSpousePipeline()
{
    using T = TPipelineFieldType;
    using P = TPersonAct;
    TRecordFieldTable<P> t(QStringLiteral("plFedRptClientSpouse"), FedRowAt(FPersons));
    const auto tsp = [](const P& p) { return p.Act->TSPAct(); };
    const auto roth = [](const P& p) { return p.Act->TSPRothAct(); };
    const auto method = [tsp](const P& p) { return tsp(p) ? tsp(p)->TSPContribMethod() : 0; };
    t.Field("CS_ID", T::pftInteger, [](const P& p) -> QVariant { return int(p.CS); })
        .Field("Name", T::pftString, [this](const P& p) -> QVariant { return PersonName(p.CS); })
        .Field("DOB", T::pftDate, [](const P& p) -> QVariant { return DateTime::ToQDate(p.Person->DOB()); })
        .Field("CurrAge", T::pftString, [](const P& p) -> QVariant { return FedYears(p.Person->CurrentAge()); })
        .Field("EmploySCD", T::pftDate, [](const P& p) -> QVariant { return DateTime::ToQDate(p.Person->DOE()); })
        // The year's pay, as the field's name says (the summary grid shows a paycheck's).
        .Field("EmployCurrAnnualIncome", T::pftString,
               [](const P& p) -> QVariant { return GapSections::Money(p.Person->AnnualIncome()); })
        .Field("EmployYOS", T::pftString, [](const P& p) -> QVariant { return FedYears(p.Person->CurrentYOS()); })
        .Field("EmployRaise", T::pftString, [](const P& p) -> QVariant { return TrimmedPercent(p.Person->Raises()); })
        .Field("EmploySickLeave", T::pftString,
               [](const P& p) -> QVariant { return FedShortYears(FedDurYears(p.Act->CurrentSickLeaveCredit())); })
        .Field("RetirePlan", T::pftString,
               [](const P& p) -> QVariant { return p.Person->Pension() ? p.Person->Pension()->Name() : QString(); })
        .Field("RetireEEType", T::pftString, [](const P& p) -> QVariant { return FedEmployeeTypeText[p.Act->EEType()]; })
        .Field("TSPFundRORDescrip", T::pftString, [this](const P& p) -> QVariant { return FRORText[std::size_t(p.CS)]; })
        .Field("TSPRetireActBalance", T::pftCurrency,
               [tsp](const P& p) { return FieldMoney(tsp(p) ? tsp(p)->RetireBalance() : Currency()); })
        .Field("TSPRothRetireActBalance", T::pftCurrency,
               [roth](const P& p) { return FieldMoney(roth(p) ? roth(p)->RetireBalance() : Currency()); })
        .Field("TSPRothActive", T::pftBoolean,
               [roth](const P& p) -> QVariant { return roth(p) && roth(p)->Active() && roth(p)->RetireBalance() > Currency(); })
        .Field("TSPShowDetails", T::pftBoolean, [this](const P&) -> QVariant { return FRetireCalcs.Settings().TSPUseDetailMode; })
        .Field("TSPPreTaxCurrBalance", T::pftCurrency,
               [tsp](const P& p) { return FieldMoney(tsp(p) ? tsp(p)->CurrentBalance() : Currency()); })
        .Field("TSPRothCurrBalance", T::pftCurrency,
               [roth](const P& p) { return FieldMoney(roth(p) ? roth(p)->CurrentBalance() : Currency()); })
        .Field("TSPPreTaxContrib", T::pftString, [tsp, method](const P& p) -> QVariant {
            return tsp(p) ? ContribText(tsp(p)->ContribPercent(), tsp(p)->ContribPerPaycheck(), method(p)) : QString();
        })
        .Field("TSPRothContrib", T::pftString, [roth, method](const P& p) -> QVariant {
            return roth(p) ? ContribText(roth(p)->ContribPercent(), roth(p)->ContribPerPaycheck(), method(p)) : QString();
        })
        .Field("TSPActName", T::pftString, [this](const P&) -> QVariant { return FRetireCalcs.Settings().TSPActName(); })
        .Field("HasFERSSupplement", T::pftBoolean, [](const P& p) -> QVariant { return p.Act->Supplement().Active(); })
        .Field("FERSSupplementDescrip", T::pftMemo, [](const P& p) -> QVariant { return p.Act->Supplement().Descrip(); })
        .Field("IsCSRSOffset", T::pftBoolean, [](const P& p) -> QVariant { return p.Act->PlanID() == CSRSOffsetPlanID; })
        .Field("CSRSOffsetDescrip", T::pftMemo, [](const P& p) -> QVariant { return p.Act->CSRSOffset().Descrip(); });
    FPipelines.Declare(t.Table());
}

void TdmGapFedReports::DeclareSummaryPipeline()
{
    using T = TPipelineFieldType;
    // A summary row: the client's rows come first, then the spouse's.
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FSummary.Count())
                return {};
            return aAnswer(aRecord, aRecord >= FClientRange.StartIdx && aRecord <= FClientRange.EndIdx);
        };
    };
    const auto text = [this](const char* aName) {
        const QString name = QLatin1String(aName);
        return [this, name](int aRecord) { return FSummary.FieldValue(aRecord, name); };
    };
    TPipelineFieldTable t(QStringLiteral("plFedSummary"));
    t.Field("CS_ID", T::pftInteger, row([](int, bool aClient) { return aClient ? 0 : 1; }))
        .Field("PersonName", T::pftString, row([this](int, bool aClient) { return PersonName(aClient ? csClient : csSpouse); }))
        .Field("RecType", T::pftInteger, text("RecType"));
    for (const char* name : {"Caption", "Value1", "Value2", "Value3", "Value4"})
        t.Field(QLatin1String(name), T::pftString, text(name));
    t.Field("GroupIdx", T::pftInteger, row([this](int aRecord, bool) {
        int groups = 0;
        for (int end : FSummaryGroupEnds)
            groups += end < aRecord ? 1 : 0;
        return groups;
    }));
    for (const char* name : {"Left2ClmHeader", "Right2ClmHeader"})
        t.Undeclared(QLatin1String(name), T::pftString, text(name));
    FPipelines.Declare(t);
}

const TJITPipeline* TdmGapFedReports::Pipeline(const QString& aName) const
{
    return FPipelines.Find(aName);
}

QStringList TdmGapFedReports::PipelineNames() const
{
    return FPipelines.Names();
}

void TdmGapFedReports::SetCount(const QString& aPipeline, int aCount)
{
    FPipelines.SetCount(aPipeline, aCount);
}

void TdmGapFedReports::AddPipelines(TPipelineSet& aPipelines, TReportHooks& aHooks)
{
    FPipelines.AddTo(aPipelines);
    // A summary row shows the components of its row type only: a component
    // named "g4t<n>_..." shows for row type n.
    aHooks.Components.insert(QStringLiteral("FedSummaryKind"), [this](TComponentPrint& aPrint) {
        const QString name = aPrint.Component->Name;
        if (!name.startsWith(QLatin1String("g4t")) || aPrint.Record < 0 || aPrint.Record >= FSummary.Count())
            return;
        const int rt = int(FSummary.Items(aPrint.Record).RecType());
        const QStringList kinds = name.mid(3).section(QLatin1Char('_'), 0, 0).split(QLatin1Char('x'));
        aPrint.Visible = kinds.contains(QString::number(rt));
    });
    // The TSP pictures of a TSP contribution row show its owner's accounts.
    aHooks.Components.insert(QStringLiteral("FedTSPContribPerson"), [this](TComponentPrint& aPrint) {
        if (aPrint.Record < 0 || aPrint.Record >= int(FTSPContribs.size()))
            return;
        const TClientSpouse owner = FTSPContribs[std::size_t(aPrint.Record)].Owner;
        for (std::size_t i = 0; i < FPersons.size(); ++i)
            if (FPersons[i].CS == owner)
                FFocusedRecord = int(i);
    });
    // The Roth pictures of a TSP contribution row print only for an owner with a Roth TSP.
    aHooks.Components.insert(QStringLiteral("FedTSPRothPerson"), [this](TComponentPrint& aPrint) {
        aPrint.Visible = false;
        if (aPrint.Record < 0 || aPrint.Record >= int(FTSPContribs.size()))
            return;
        const TClientSpouse owner = FTSPContribs[std::size_t(aPrint.Record)].Owner;
        for (std::size_t i = 0; i < FPersons.size(); ++i)
            if (FPersons[i].CS == owner) {
                FFocusedRecord = int(i);
                const TTSPRothAccount* roth = FPersons[i].Act ? FPersons[i].Act->TSPRothAct() : nullptr;
                aPrint.Visible = roth && roth->Active();
            }
    });
    // The federal employee report prints a person and under it the rows of
    // the detail pipelines that are that person's.
    aHooks.Bands.insert(QStringLiteral("FedRptPerson"), [this](TBandPrint& aPrint) {
        if (aPrint.Record >= 0 && aPrint.Record < int(FPersons.size()))
            FFocusedRecord = aPrint.Record;
    });
    const auto isPersons = [this](const TBandPrint& aPrint, int aRecord) {
        const TJITPipeline* rows =
            PersonIsFocused() && aPrint.Report ? FPipelines.Find(aPrint.Report->Pipeline) : nullptr;
        const QVariant owner = rows ? rows->Value(aRecord, QStringLiteral("CS_ID")) : QVariant();
        return !owner.isNull() && owner.toInt() == int(FocusedPerson());
    };
    aHooks.Bands.insert(QStringLiteral("FedRptPersonRow"), [isPersons](TBandPrint& aPrint) {
        aPrint.Visible = isPersons(aPrint, aPrint.Record);
    });
    // A heading of a detail pipeline prints only above rows of the person.
    aHooks.Bands.insert(QStringLiteral("FedRptPersonHasRows"), [this, isPersons](TBandPrint& aPrint) {
        const TJITPipeline* rows = aPrint.Report ? FPipelines.Find(aPrint.Report->Pipeline) : nullptr;
        aPrint.Visible = false;
        for (int r = 0; rows && r < rows->RecordCount() && !aPrint.Visible; ++r)
            aPrint.Visible = isPersons(aPrint, r);
    });
    // A percent-of-pay contribution rises with the pay: "Raise_" components say so, "NoRaise_" ones otherwise.
    aHooks.Components.insert(QStringLiteral("FedTSPRaise"), [this](TComponentPrint& aPrint) {
        const QVariant raise = FPipelines.Find(QStringLiteral("plFedTSPDetails"))->Value(aPrint.Record, QStringLiteral("HasRaise"));
        aPrint.Visible = !raise.isNull() && aPrint.Component->Name.startsWith(QLatin1String("Raise_")) == raise.toBool();
    });
    // Components named "Roth_", "FERS_" or "CSRS_" print for a person with that account or plan.
    aHooks.Components.insert(QStringLiteral("FedRptPersonPart"), [this](TComponentPrint& aPrint) {
        const QString name = aPrint.Component->Name;
        const char* flag = name.startsWith(QLatin1String("Roth_"))   ? "TSPRothActive"
                           : name.startsWith(QLatin1String("FERS_")) ? "HasFERSSupplement"
                           : name.startsWith(QLatin1String("CSRS_")) ? "IsCSRSOffset"
                                                                     : nullptr;
        if (flag)
            aPrint.Visible = FPipelines.Find(QStringLiteral("plFedRptClientSpouse"))->Value(aPrint.Record, QLatin1String(flag)).toBool();
    });
}

bool TdmGapFedReports::PersonIsFocused() const
{
    return FFocusedRecord >= 0 && FFocusedRecord < int(FPersons.size());
}

TClientSpouse TdmGapFedReports::FocusedPerson() const
{
    return PersonIsFocused() ? FPersons[std::size_t(FFocusedRecord)].CS : csClient;
}

QString TdmGapFedReports::PersonName(TClientSpouse aCS) const
{
    QString name = OnGetPersonName ? OnGetPersonName(aCS)
                                   : (dmMasterAssigned() ? dmMaster().GetPersonsFirstName(aCS) : QString());
    if (name.trimmed().isEmpty())
        name = aCS == csSpouse ? QStringLiteral("Spouse") : QStringLiteral("Client");
    return name;
}

const TdmGapFedReports::TPersonAct* TdmGapFedReports::PersonOf(int aRecord) const
{
    return aRecord >= 0 && aRecord < int(FPersons.size()) ? &FPersons[std::size_t(aRecord)] : nullptr;
}

void TdmGapFedReports::GroupEnd()
{
    FSummaryGroupEnds << FSummary.Count() - 1;
}

void TdmGapFedReports::PreparePrint()
{
    FPersons.clear();
    FCustomActs.clear();
    FMixedActs.clear();
    FLifeCycleActs.clear();
    FFEGLIActs.clear();
    FRetireInfo.Clear();
    FSummary.Clear();
    FSummaryGroupEnds.clear();
    FClientRange = {};
    FTSPContribs.clear();
    FTSPRates.clear();
    FTSPDetails.clear();
    FTSPAllocs.clear();
    FRORText = {};
    FFocusedRecord = 0;

    const bool detail = FRetireCalcs.Settings().TSPUseDetailMode;
    int options = 0, lifeFunds = 0;
    for (int i = 0; i <= FRetireCalcs.HighCS(); ++i) {
        TRetirePerson& person = i == 0 ? FRetireCalcs.Client() : FRetireCalcs.Spouse();
        if (person.PensionActType() != pptDB)
            continue;
        auto* act = dynamic_cast<TFederalAccount*>(person.PlanAccount());
        if (!act)
            continue;
        // Everything printed comes from a calculated account.
        act->CalcIfDirty();
        const TPersonAct p{&person, act, i == 0 ? csClient : csSpouse};
        FPersons.push_back(p);
        AddSummaryRows(p);
        for (int o = 0; o < act->Options().Count(); ++o)
            options += act->Options().Items(o).Visible() ? 1 : 0;
        AddTSPRows(p);
        TTSPAccount* tsp = act->TSPAct();
        if (detail && tsp && tsp->Fund()) {
            if (tsp->Fund()->IsMixed()) {
                bool hasValues = (tsp->TSPContribMethod() == 0 ? tsp->ContribPercent() > 0 : tsp->ContribDollar() > Currency());
                for (TGFCSIFundType fund : FedFunds)
                    if (const TGFCSIFund* f = tsp->GFCSIFunds().GetByType(fund); f && f->Balance() > Currency())
                        hasValues = true;
                if (hasValues)
                    FCustomActs.push_back(p);
                FMixedActs.push_back(p);
                lifeFunds += tsp->MixedAllocs().Count();
            } else if (tsp->Fund()->IsCustom()) {
                FCustomActs.push_back(p);
            } else {
                FLifeCycleActs.push_back(p);
            }
        }
        FRORText[std::size_t(p.CS)] = RORDescrip(p);
        AddRetireFacts(p);
        FFEGLIActs.push_back(p);
    }

    SetCount(QStringLiteral("plFedRptOptions"), options);
    SetCount(QStringLiteral("plFedRptTSPLifeFunds"), lifeFunds);
    SetCount(QStringLiteral("plFedSummary"), FSummary.Count());
    SetCount(QStringLiteral("plFedRptTSPCustomAlloc"), int(FCustomActs.size()));
    SetCount(QStringLiteral("plFedRptTSPLifeCycle"), int(FLifeCycleActs.size()));
    SetCount(QStringLiteral("plFedRptFEGLI"), int(FFEGLIActs.size()));
    SetCount(QStringLiteral("plFedRptClientSpouse"), int(FPersons.size()));
    SetCount(QStringLiteral("plFedTSPRates"), int(FTSPRates.size()));
    SetCount(QStringLiteral("plFedTSPContribs"), int(FTSPContribs.size()));
    SetCount(QStringLiteral("plFedTSPDetails"), int(FTSPDetails.size()));
    SetCount(QStringLiteral("plFedTSPAssetAlloc"), int(FTSPAllocs.size()));
    SetCount(QStringLiteral("plFedRptRetire"), FRetireInfo.Count());
}

void TdmGapFedReports::AddTSPRows(const TPersonAct& aPerson)
{
    TTSPAccount* tsp = aPerson.Act->TSPAct();
    if (!tsp)
        return;
    TTSPRothAccount* roth = aPerson.Act->TSPRothAct();
    const bool rothActive = roth && roth->Active();
    const bool detail = FRetireCalcs.Settings().TSPUseDetailMode;
    const TGapChartConfig& colors = Config().Get<TGapChartConfig>();

    if (detail) {
        const auto addContribs = [&](TTSPBaseAccount& aAccount) {
            TTSPActFundContribs lines;
            aAccount.ContribAlloc().GetContribInfo(tsp->Fund(), lines);
            for (int i = 0; i < lines.Count(); ++i) {
                const TTSPActFundContrib& l = lines.Items(i);
                TFedTSPContribRow row;
                row.Owner = aPerson.CS;
                row.TaxType = l.TaxType;
                row.Name = l.Name();
                row.Color = int(colors.GetTSPActColor(l.ActType, l.FundType, l.LifeCycleID));
                row.EEPayContrib = l.EEPayContrib;
                row.EEYearContrib = l.EEYearContrib;
                row.ERPayContrib = l.ERPayContrib;
                row.ERYearContrib = l.ERYearContrib;
                row.CurrentBalance = l.CurrentBalance;
                row.RetireBalance = l.RetireBalance;
                FTSPContribs.push_back(row);
            }
        };
        if (rothActive)
            addContribs(*roth);
        addContribs(*tsp);
    }

    FTSPDetails.push_back({aPerson.CS, tsp->TSPContribMethod() == 0, aPerson.Person->RaiseCheckNo(), aPerson.Person->Raises()});

    if (!detail)
        return;
    TFedTSPRateRow rates{aPerson.CS, {}};
    for (TGFCSIFundType fund : FedFunds)
        if (const TTSPFundRate* r = tsp->TSPRates().GetByType(fund))
            rates.Rates[std::size_t(fund)] = r->Rate();
    FTSPRates.push_back(rates);

    // Today's allocation over G to I, of each account's own balances.
    TTSPFundAllocs preTax, rothAllocs;
    tsp->CurrentAlloc().GetClientAlloc(tsp->Fund(), preTax);
    if (rothActive)
        roth->CurrentAlloc().GetClientAlloc(tsp->Fund(), rothAllocs);
    const TDateTime today = Clock::Today();
    TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
    for (TGFCSIFundType fund : FedFunds) {
        TFedTSPAllocRow row;
        row.Owner = aPerson.CS;
        row.Name = FedFundName(fund);
        row.Color = int(colors.GetTSPFundColor(fund));
        row.CurrAlloc = preTax.GetFundTypeAlloc(fund);
        row.RothAlloc = rothAllocs.GetFundTypeAlloc(fund);
        // One column a lifecycle fund of the model's list, today's quarter.
        for (int i = 0; i < funds.Count(); ++i) {
            const TBaseTSPLifeCycleFund& lcf = funds.Items(i);
            if (lcf.IsCustom())
                continue;
            const TTSPAllocQuarter* q = lcf.GetTSPValuesForDate(today);
            row.LifeCycle.push_back({LifeCycleFieldName(lcf.Name()), q ? q->GetAllocByFundType(fund) * 100 : 0.0});
        }
        FTSPAllocs.push_back(row);
    }
}

QString TdmGapFedReports::RORDescrip(const TPersonAct& aPerson) const
{
    TTSPAccount* tsp = aPerson.Act->TSPAct();
    if (!tsp)
        return QStringLiteral("Rates of Return for Funds could not be Accessed.");
    if (FRetireCalcs.Settings().TSPUseDetailMode) {
        QStringList list;
        for (TGFCSIFundType fund : FedFunds)
            if (const TTSPFundRate* r = tsp->TSPRates().GetByType(fund))
                list << QStringLiteral("%1 Fund: %2").arg(TSPFundLetter(fund), TrimmedPercent(r->Rate(), 2));
        if (list.isEmpty())
            return QStringLiteral("Rates of Return for Funds could not be Accessed.");
        return QStringLiteral("The Following Rates of Return are used for Estimating Account Accumulation: ") +
               list.join(QLatin1String("; ")) + QLatin1Char('.');
    }
    const int method = tsp->GlidePathMethod();
    if (method == 0 || method == 3) {
        const int id = method == 0 ? FRetireCalcs.Settings().MasterGlidePathID() : tsp->GlidePathID();
        if (TGlidePath* path = FRetireCalcs.GlidePaths().ByID(id))
            return QStringLiteral("For Accumulation the Hypothetical Rate of Return is ") +
                   path->GetPreRetireDescrip(aPerson.Person->YearsUntilRetire()) + QLatin1Char('.');
    }
    TTSPRothAccount* roth = aPerson.Act->TSPRothAct();
    if (roth && roth->Active() && std::abs(roth->AccumROR() - tsp->AccumROR()) > 0.0001)
        return QStringLiteral("For Accumulation the Hypothetical Rate of Return is %1 for the Pre-Tax Account, and %2 for the Roth Account.")
            .arg(TrimmedPercent(tsp->AccumROR()), TrimmedPercent(roth->AccumROR()));
    return QStringLiteral("For Accumulation the Hypothetical Rate of Return is %1.").arg(TrimmedPercent(tsp->AccumROR()));
}

QString TdmGapFedReports::CSRSOffsetText(const TPersonAct& aPerson) const
{
    QString text = GapSections::Money(aPerson.Act->CSRSOffset().OffsetValue());
    if (aPerson.Person->RetireAgeInt() < 62)
        text += QStringLiteral(", Starting At Age 62");
    return text;
}

void TdmGapFedReports::AddRetireFacts(const TPersonAct& aPerson)
{
    TRetirePerson& person = *aPerson.Person;
    TFederalAccount& act = *aPerson.Act;
    const TClientSpouse cs = aPerson.CS;
    FRetireInfo.Add(cs, QStringLiteral("Age"), FedYears(person.RetireAgeDbl()));
    FRetireInfo.Add(cs, QStringLiteral("Retirement Type"), FedRetireTypeText[act.RetireType()]);
    FRetireInfo.Add(cs, QStringLiteral("Expected Retirement Date"), GapSections::Date(person.RetireDate()));
    FRetireInfo.Add(cs, QStringLiteral("Annual Income"), FedAnnualIncomeText(person.RetireAnnualIncome()));
    FRetireInfo.Add(cs, QStringLiteral("High Average 3 Years"), GapSections::Money(act.FAS()));
    // The service the annuity is worked from, unpaid military years left out.
    FRetireInfo.Add(cs, QStringLiteral("Years of Service"), FedYears(act.AnnuityYOS()));
    FRetireInfo.Add(cs, QStringLiteral("Sick Leave"), FedYears(FedDurYears(act.RetireSickLeaveCredit())));
    FRetireInfo.Add(cs, QStringLiteral("Annual Cost of Living Adjustment (COLA)"), act.RetireCOLADescrip());
    if (act.PlanID() == CSRSOffsetPlanID)
        FRetireInfo.Add(cs, QStringLiteral("CSRS Offset"), CSRSOffsetText(aPerson));
}

void TdmGapFedReports::AddSummaryTSPBlock(const TPersonAct& aPerson, TTSPBaseAccount& aAccount, bool aRoth)
{
    TTSPAccount& tsp = *aPerson.Act->TSPAct();
    const bool rothActive = aPerson.Act->TSPRothAct() && aPerson.Act->TSPRothAct()->Active();
    FSummary.Add(g4tSubCaption).Caption = aRoth ? QStringLiteral("Roth Account") : QStringLiteral("Pre-Tax Account");
    QString contrib;
    switch (tsp.TSPContribMethod()) {
    case 0:
        contrib = TrimmedPercent(aAccount.ContribPercent()) + QStringLiteral(" of Income");
        break;
    case 1:
        contrib = GapSections::Dollar(aAccount.ContribDollar()) + QStringLiteral(" per Paycheck");
        break;
    case 2:
        if (rothActive) {
            const double share = aRoth ? 100 - tsp.MaxContribPercentPreTax() : tsp.MaxContribPercentPreTax();
            contrib = TrimmedPercent(share) + QStringLiteral(" of Maximum");
        } else {
            contrib = QStringLiteral("Maximum");
        }
        break;
    default:
        contrib = QStringLiteral("Undefined");
    }
    FSummary.Add(g4t2Clms, QStringLiteral("Contribution"), contrib, {}, {}, {});

    if (!FRetireCalcs.Settings().TSPUseDetailMode) {
        FSummary.Add(g4t2Clms, QStringLiteral("Current Balance"), GapSections::Money(aAccount.CurrentBalance()), {}, {}, {});
        return;
    }
    const TBaseTSPLifeCycleFund* fund = tsp.Fund();
    if (!fund || (!fund->IsMixed() && !fund->IsCustom()))
        return;
    if (fund->IsMixed()) {
        const TTSPMixedAllocs& mixed = aAccount.MixedAllocs();
        const double total = mixed.TotalContrib().ToDouble();
        bool header = false;
        for (int i = 0; i < mixed.Count(); ++i) {
            const TTSPMixedAlloc& m = mixed.Items(i);
            if (!m.HasValues())
                continue;
            if (!std::exchange(header, true))
                FSummary.Add(g4t3ClmHeaders, QStringLiteral("Life Cycle Fund"), QStringLiteral("Current Balance"),
                             QStringLiteral("Contribution"), {}, {});
            const double share = total > 0 ? m.Contrib.ToDouble() / total : 0;
            FSummary.Add(g4t3Clms, m.Fund ? m.Fund->Name() : QString(), GapSections::Money(m.Balance),
                         TrimmedPercent(share * 100) + QStringLiteral(" of Contribution"), {}, {});
        }
    }
    bool header = false;
    for (TGFCSIFundType type : FedFunds) {
        const TGFCSIFund* f = aAccount.GFCSIFunds().GetByType(type);
        if (!f || (f->Balance() <= Currency() && f->EEContribAlloc() <= 0))
            continue;
        if (!std::exchange(header, true))
            FSummary.Add(g4t3ClmHeaders, QStringLiteral("Fund"), QStringLiteral("Current Balance"),
                         QStringLiteral("Contribution"), {}, {});
        FSummary.Add(g4t3Clms, FedFundName(type), GapSections::Money(f->Balance()),
                     TrimmedPercent(f->EEWeightedAlloc * 100) + QStringLiteral(" of Contribution"), {}, {});
    }
}

void TdmGapFedReports::AddSummaryRows(const TPersonAct& aPerson)
{
    TRetirePerson& person = *aPerson.Person;
    TFederalAccount& act = *aPerson.Act;
    const auto prompt = [this](const QString& aCaption, const QString& aValue) {
        FSummary.Add(g4t2Clms, aCaption, aValue, {}, {}, {});
    };
    if (aPerson.CS == csClient)
        FClientRange.StartIdx = FSummary.Count();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Personal");
    const QString address = OnGetAddress ? OnGetAddress() : (dmMasterAssigned() ? dmMaster().FullAddress() : QString());
    if (!address.trimmed().isEmpty())
        prompt(QStringLiteral("Address"), address);
    prompt(QStringLiteral("Date of Birth"), GapSections::Date(person.DOB()));
    prompt(QStringLiteral("Current Age"), FedYears(person.CurrentAge()));
    GroupEnd();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Employment");
    prompt(QStringLiteral("Retirement Plan"), person.Pension() ? person.Pension()->Name() : QString());
    prompt(QStringLiteral("Service Computation Date"), GapSections::Date(person.DOE()));
    prompt(QStringLiteral("Current Income per Paycheck"), GapSections::Money(person.PayrollIncome()));
    prompt(QStringLiteral("Annual Estimated Raise"), TrimmedPercent(person.Raises()));
    prompt(QStringLiteral("Creditable Service"), FedYears(person.CurrentYOS()));
    prompt(QStringLiteral("Sick Leave"), FedYears(FedDurYears(act.CurrentSickLeaveCredit())));
    prompt(QStringLiteral("Employee Type"), FedEmployeeTypeText[act.EEType()]);
    GroupEnd();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Retirement");
    prompt(QStringLiteral("Age"), FedYears(person.RetireAgeDbl()));
    prompt(QStringLiteral("Retirement Type"), FedRetireTypeText[act.RetireType()]);
    prompt(QStringLiteral("Expected Retirement Date"), GapSections::Date(person.RetireDate()));
    prompt(QStringLiteral("Projected Annual Income"), FedAnnualIncomeText(person.RetireAnnualIncome()));
    prompt(QStringLiteral("High Average 3 Years"), GapSections::Money(act.FAS()));
    const TFedDurRec service = act.CreditableService();
    prompt(QStringLiteral("Years of Service"),
           QStringLiteral("%1 Years, %2 Months, %3 Days").arg(service.year).arg(service.month).arg(service.day));
    prompt(QStringLiteral("Sick Leave"), FedLongDuration(act.RetireSickLeaveCredit()));
    prompt(QStringLiteral("Annual Cost of Living Adjustment (COLA)"), act.RetireCOLADescrip());
    if (act.PlanID() == CSRSOffsetPlanID)
        prompt(QStringLiteral("CSRS Offset"), CSRSOffsetText(aPerson));
    GroupEnd();

    if (TFedAnnualLeave& leave = act.AnnualLeave(); leave.Active())
        prompt(QStringLiteral("Projected Annual Leave Payout"),
               QStringLiteral("%1 (Assumes %2 accumulated hours and an hourly pay of %3, both at retirement).")
                   .arg(GapSections::Money(leave.RetireAnnualLeave()))
                   .arg(leave.HoursAtRetire())
                   .arg(GapSections::Cents(leave.RetireHourlyRate())));

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Survivor Benefit Options");
    FSummary.Add(g4tColumnHeader, QStringLiteral("Name"), QStringLiteral("Monthly Income"), QStringLiteral("Survivor Income"),
                 QStringLiteral("Initial Monthly Cost"), QStringLiteral("Initial Annual Cost"));
    const Currency primary = act.PrimaryOption() ? act.PrimaryOption()->MonthlyValue() : Currency();
    for (int o = 0; o < act.Options().Count(); ++o) {
        TDBActBaseOption& option = act.Options().Items(o);
        if (!option.Visible())
            continue;
        const bool isPrimary = &option == act.PrimaryOption();
        const Currency cost = primary - option.MonthlyValue();
        FSummary.Add(g4tData, option.Name(), GapSections::Money(option.MonthlyValue()), GapSections::Money(option.SpouseValue()),
                     isPrimary ? QStringLiteral("N/A") : GapSections::Money(cost),
                     isPrimary ? QStringLiteral("N/A") : GapSections::Money(cost * 12));
    }
    GroupEnd();

    const bool detail = FRetireCalcs.Settings().TSPUseDetailMode;
    FSummary.Add(g4tCaption).Caption = detail ? QStringLiteral("TSP Account") : QStringLiteral("Federal Savings Account");
    TTSPAccount* tsp = act.TSPAct();
    TTSPRothAccount* roth = act.TSPRothAct();
    const bool rothActive = roth && roth->Active();
    if (tsp) {
        if (rothActive)
            AddSummaryTSPBlock(aPerson, *roth, true);
        AddSummaryTSPBlock(aPerson, *tsp, false);
    }
    FSummary.Add(g4tMemo).Caption = RORDescrip(aPerson);
    FSummary.Add(g4tSubCaption).Caption =
        QStringLiteral("Projected Balance%1 at Retirement").arg(rothActive ? QStringLiteral("s") : QString());
    if (tsp) {
        if (rothActive)
            prompt(QStringLiteral("Roth Account"), GapSections::Money(roth->RetireBalance()));
        prompt(QStringLiteral("Pre-Tax Account"), GapSections::Money(tsp->RetireBalance()));
    }
    GroupEnd();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Federal Employee Group Life Insurance (FEGLI)");
    TFEGLIClass& fegli = act.FEGLI();
    if (!fegli.DataAssigned()) {
        FSummary.Add(g4tMemo).Caption = QStringLiteral("Unable to Access FEGLI Values.");
    } else if (fegli.CurrentInsurance() <= Currency()) {
        FSummary.Add(g4tMemo).Caption = QStringLiteral("There is no FEGLI Coverage");
    } else {
        FSummary.Add(g4t3ClmHeader, QString(), QStringLiteral("Today"), QStringLiteral("At Retirement"),
                     QStringLiteral("Age 70"), {});
        FSummary.Add(g4t3ClmData, QStringLiteral("Coverage"), FedMoneyOrNA(fegli.CurrentInsurance()),
                     FedMoneyOrNA(fegli.RetireInsurance()), FedMoneyOrNA(fegli.Age70Insurance()), {});
        FSummary.Add(g4t3ClmData, QStringLiteral("Annual Cost"), FedMoneyOrNA(fegli.CostToday()),
                     FedMoneyOrNA(fegli.CostAtRetire()), FedMoneyOrNA(fegli.CostAt70()), {});
        FSummary.Add(g4t3ClmData, QStringLiteral("Accumulative Premium"), QStringLiteral("N/A"),
                     FedMoneyOrNA(fegli.AccumAtRetire()), FedMoneyOrNA(fegli.AccumTo70()), {});
    }
    GroupEnd();

    if (act.Supplement().Active()) {
        FSummary.Add(g4tCaption).Caption = QStringLiteral("FERS Supplement");
        FSummary.Add(g4tMemo).Caption = act.Supplement().Descrip();
        GroupEnd();
    }
    if (act.PlanID() == CSRSOffsetPlanID) {
        FSummary.Add(g4tCaption).Caption = QStringLiteral("CSRS Offset");
        FSummary.Add(g4tMemo).Caption = act.CSRSOffset().Descrip();
        GroupEnd();
    }
    if (aPerson.CS == csClient)
        FClientRange.EndIdx = FSummary.Count() - 1;
}
