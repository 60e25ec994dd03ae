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
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/federal/FederalAccount.h"
#include "model/federal/tsp/FedTSPAccount.h"
#include "model/federal/tsp/FedTSPAllocations.h"
#include "model/federal/tsp/FedTSPLifeCycleFunds.h"
#include "model/needs/GlidePaths.h"
#include "model/plans/definitions/PensionPlan.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>

#include <cmath>

namespace {

constexpr int CSRSOffsetPlanID = 441;
constexpr TGFCSIFundType FedFunds[] = {tspG, tspF, tspC, tspS, tspI};

bool FedIs(const QString& aField, const char* aName)
{
    return aField.compare(QLatin1String(aName), Qt::CaseInsensitive) == 0;
}

QString FedMoney(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

QString FedMoneyOrNA(Currency aValue)
{
    return aValue > Currency() ? FedMoney(aValue) : QStringLiteral("N/A");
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

QString FedDate(TDateTime aDate)
{
    return DateTime::ToQDate(aDate).toString(QStringLiteral("M/d/yyyy"));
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
    return Format(QStringLiteral("%.0m  (%.0m monthly)"),
                  {QVariant::fromValue(aAnnual), QVariant::fromValue(Currency::FromDouble(aAnnual.ToDouble() / 12.0))});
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
    return FedMoney(aPerPaycheck) + QStringLiteral(" per paycheck");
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

void TdmGapFedReports::DeclarePipelines()
{
    const auto declare = [this](const char* aName, std::initializer_list<const char*> aFields,
                                TJITPipeline::TGetFieldValue aGetter) {
        FPipelines.Declare(aName, 0, aFields, std::move(aGetter));
    };
    declare("plFedRptClientSpouse",
            {"CS_ID", "Name", "DOB", "CurrAge", "EmploySCD", "EmployCurrAnnualIncome", "EmployYOS", "EmployRaise",
             "EmploySickLeave", "RetirePlan", "RetireEEType", "TSPFundRORDescrip", "TSPRetireActBalance",
             "TSPRothRetireActBalance", "TSPRothActive", "TSPShowDetails", "TSPPreTaxCurrBalance", "TSPRothCurrBalance",
             "TSPPreTaxContrib", "TSPRothContrib", "TSPActName", "HasFERSSupplement", "FERSSupplementDescrip",
             "IsCSRSOffset", "CSRSOffsetDescrip"},
            [this](int r, const QString& f) { return ClientSpouseField(r, f); });
    declare("plFedRptOptions",
            {"CS_ID", "OptionName", "MonthlyIncome", "SpouseIncome", "InitialMonthlyCost", "InitialAnnualCost",
             "FedRptOptionsppField7"},
            [this](int r, const QString& f) { return OptionsField(r, f); });
    declare("plFedRptTSPLifeCycle", {"CS_ID", "LifeCycleName", "Balance", "Contrib", "RothBalance", "RothContrib"},
            [this](int r, const QString& f) { return LifeCycleField(r, f); });
    declare("plFedRptTSPCustomAlloc",
            {"CS_ID", "GFundBalance", "FFundBalance", "CFundBalance", "SFundBalance", "IFundBalance", "ContribValue",
             "GFundContribPercent", "FFundContribPercent", "CFundContribPercent", "SFundContribPercent",
             "IFundContribPercent"},
            [this](int r, const QString& f) { return CustomAllocField(r, f); });
    declare("plFedRptTSPLifeFunds", {"CS_ID", "LifeCycleName", "Balance", "Contrib"},
            [this](int r, const QString& f) { return LifeFundsField(r, f); });
    declare("plFedRptFEGLI",
            {"CS_ID", "ShowValues", "HasCoverage", "InsToday", "InsAtRetire", "InsAt70", "CostToday", "CostAtRetire",
             "CostAt70", "AccumToday", "AccumAtRetire", "AccumAt70"},
            [this](int r, const QString& f) { return FEGLIField(r, f); });
    declare("plFedTSPContribs",
            {"CS_ID", "TaxType", "Name", "Color", "EEPayContrib", "EEYearContrib", "ERPayContrib", "ERYearContrib",
             "CurrentBalance", "RetireBalance", "TtlPayContrib", "TtlYearContrib"},
            [this](int r, const QString& f) -> QVariant {
                if (r < 0 || r >= int(FTSPContribs.size()))
                    return {};
                const TFedTSPContribRow& c = FTSPContribs[std::size_t(r)];
                if (FedIs(f, "CS_ID")) return int(c.Owner);
                if (FedIs(f, "TaxType")) return TSPActTaxTypeText[c.TaxType];
                if (FedIs(f, "Name")) return c.Name;
                if (FedIs(f, "Color")) return c.Color;
                if (FedIs(f, "EEPayContrib")) return QVariant::fromValue(c.EEPayContrib);
                if (FedIs(f, "EEYearContrib")) return QVariant::fromValue(c.EEYearContrib);
                if (FedIs(f, "ERPayContrib")) return QVariant::fromValue(c.ERPayContrib);
                if (FedIs(f, "ERYearContrib")) return QVariant::fromValue(c.ERYearContrib);
                if (FedIs(f, "CurrentBalance")) return QVariant::fromValue(c.CurrentBalance);
                if (FedIs(f, "RetireBalance")) return QVariant::fromValue(c.RetireBalance);
                if (FedIs(f, "TtlPayContrib")) return QVariant::fromValue(c.EEPayContrib + c.ERPayContrib);
                if (FedIs(f, "TtlYearContrib")) return QVariant::fromValue(c.EEYearContrib + c.ERYearContrib);
                return {};
            });
    declare("plFedTSPRates", {"CS_ID", "GFundROR", "FFundROR", "CFundROR", "SFundROR", "IFundROR"},
            [this](int r, const QString& f) -> QVariant {
                if (r < 0 || r >= int(FTSPRates.size()))
                    return {};
                const TFedTSPRateRow& row = FTSPRates[std::size_t(r)];
                if (FedIs(f, "CS_ID"))
                    return int(row.Owner);
                for (TGFCSIFundType fund : FedFunds)
                    if (f.compare(TSPFundLetter(fund) + QStringLiteral("FundROR"), Qt::CaseInsensitive) == 0)
                        return row.Rates[std::size_t(fund)];
                return {};
            });
    declare("plFedTSPDetails", {"CS_ID", "HasRaise", "RaiseDesc", "RaiseCheckNoDesc"},
            [this](int r, const QString& f) -> QVariant {
                if (r < 0 || r >= int(FTSPDetails.size()))
                    return {};
                const TFedTSPDetailRow& d = FTSPDetails[std::size_t(r)];
                if (FedIs(f, "CS_ID")) return int(d.Owner);
                if (FedIs(f, "HasRaise")) return d.HasRaise;
                if (FedIs(f, "RaiseDesc")) return TrimmedPercent(d.RaisePercent);
                if (FedIs(f, "RaiseCheckNoDesc")) return OrdinalWord(d.RaiseCheckNo);
                return {};
            });
    {
        // A column per lifecycle fund of the federal model's list.
        QStringList fields{"CS_ID", "Name", "CurrAlloc", "RothAlloc", "Color"};
        TBaseTSPLifeCycleFunds& funds = TSPLifeCycleFunds();
        for (int i = 0; i < funds.Count(); ++i)
            if (!funds.Items(i).IsCustom())
                fields << LifeCycleFieldName(funds.Items(i).Name());
        FPipelines.Declare(QStringLiteral("plFedTSPAssetAlloc"), 0, fields,
                           [this](int r, const QString& f) { return TSPAssetAllocField(r, f); });
    }
    declare("plFedRptRetire", {"CS_ID", "Prompt", "Data"}, [this](int r, const QString& f) -> QVariant {
        if (r < 0 || r >= FRetireInfo.Count())
            return {};
        const TFedRetireInfo& i = FRetireInfo.Items(r);
        if (FedIs(f, "CS_ID")) return int(i.Owner());
        if (FedIs(f, "Prompt")) return i.Caption();
        if (FedIs(f, "Data")) return i.Data();
        return {};
    });
    declare("plFedSummary", {"CS_ID", "PersonName", "RecType", "Caption", "Value1", "Value2", "Value3", "Value4", "GroupIdx"},
            [this](int r, const QString& f) { return SummaryField(r, f); });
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
            aPrint.Visible = ClientSpouseField(aPrint.Record, QLatin1String(flag)).toBool();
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
    QString text = FedMoney(aPerson.Act->CSRSOffset().OffsetValue());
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
    FRetireInfo.Add(cs, QStringLiteral("Expected Retirement Date"), FedDate(person.RetireDate()));
    FRetireInfo.Add(cs, QStringLiteral("Annual Income"), FedAnnualIncomeText(person.RetireAnnualIncome()));
    FRetireInfo.Add(cs, QStringLiteral("High Average 3 Years"), FedMoney(act.FAS()));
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
        contrib = TrimmedDollar(aAccount.ContribDollar().ToDouble()) + QStringLiteral(" per Paycheck");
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
        FSummary.Add(g4t2Clms, QStringLiteral("Current Balance"), FedMoney(aAccount.CurrentBalance()), {}, {}, {});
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
            FSummary.Add(g4t3Clms, m.Fund ? m.Fund->Name() : QString(), FedMoney(m.Balance),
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
        FSummary.Add(g4t3Clms, FedFundName(type), FedMoney(f->Balance()),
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
    prompt(QStringLiteral("Date of Birth"), FedDate(person.DOB()));
    prompt(QStringLiteral("Current Age"), FedYears(person.CurrentAge()));
    GroupEnd();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Employment");
    prompt(QStringLiteral("Retirement Plan"), person.Pension() ? person.Pension()->Name() : QString());
    prompt(QStringLiteral("Service Computation Date"), FedDate(person.DOE()));
    prompt(QStringLiteral("Current Income per Paycheck"), FedMoney(person.PayrollIncome()));
    prompt(QStringLiteral("Annual Estimated Raise"), TrimmedPercent(person.Raises()));
    prompt(QStringLiteral("Creditable Service"), FedYears(person.CurrentYOS()));
    prompt(QStringLiteral("Sick Leave"), FedYears(FedDurYears(act.CurrentSickLeaveCredit())));
    prompt(QStringLiteral("Employee Type"), FedEmployeeTypeText[act.EEType()]);
    GroupEnd();

    FSummary.Add(g4tCaption).Caption = QStringLiteral("Retirement");
    prompt(QStringLiteral("Age"), FedYears(person.RetireAgeDbl()));
    prompt(QStringLiteral("Retirement Type"), FedRetireTypeText[act.RetireType()]);
    prompt(QStringLiteral("Expected Retirement Date"), FedDate(person.RetireDate()));
    prompt(QStringLiteral("Projected Annual Income"), FedAnnualIncomeText(person.RetireAnnualIncome()));
    prompt(QStringLiteral("High Average 3 Years"), FedMoney(act.FAS()));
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
               Format(QStringLiteral("%.0m (Assumes %d accumulated hours and an hourly pay of %m, both at retirement)."),
                      {QVariant::fromValue(leave.RetireAnnualLeave()), leave.HoursAtRetire(),
                       QVariant::fromValue(leave.RetireHourlyRate())}));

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
        FSummary.Add(g4tData, option.Name(), FedMoney(option.MonthlyValue()), FedMoney(option.SpouseValue()),
                     isPrimary ? QStringLiteral("N/A") : FedMoney(cost), isPrimary ? QStringLiteral("N/A") : FedMoney(cost * 12));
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
            prompt(QStringLiteral("Roth Account"), FedMoney(roth->RetireBalance()));
        prompt(QStringLiteral("Pre-Tax Account"), FedMoney(tsp->RetireBalance()));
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

QVariant TdmGapFedReports::ClientSpouseField(int aRecord, const QString& aField) const
{
    const TPersonAct* p = PersonOf(aRecord);
    if (!p)
        return {};
    TRetirePerson& person = *p->Person;
    TFederalAccount& act = *p->Act;
    TTSPAccount* tsp = act.TSPAct();
    TTSPRothAccount* roth = act.TSPRothAct();
    const bool rothActive = roth && roth->Active();
    if (FedIs(aField, "CS_ID")) return int(p->CS);
    if (FedIs(aField, "Name")) return PersonName(p->CS);
    if (FedIs(aField, "DOB")) return DateTime::ToQDate(person.DOB());
    if (FedIs(aField, "CurrAge")) return FedYears(person.CurrentAge());
    if (FedIs(aField, "EmploySCD")) return DateTime::ToQDate(person.DOE());
    // The year's pay, as the field's name says (the summary grid shows a paycheck's).
    if (FedIs(aField, "EmployCurrAnnualIncome")) return FedMoney(person.AnnualIncome());
    if (FedIs(aField, "EmployYOS")) return FedYears(person.CurrentYOS());
    if (FedIs(aField, "EmployRaise")) return TrimmedPercent(person.Raises());
    if (FedIs(aField, "EmploySickLeave")) return FedShortYears(FedDurYears(act.CurrentSickLeaveCredit()));
    if (FedIs(aField, "RetirePlan")) return person.Pension() ? person.Pension()->Name() : QString();
    if (FedIs(aField, "RetireEEType")) return FedEmployeeTypeText[act.EEType()];
    if (FedIs(aField, "TSPFundRORDescrip")) return FRORText[std::size_t(p->CS)];
    if (FedIs(aField, "TSPRetireActBalance")) return QVariant::fromValue(tsp ? tsp->RetireBalance() : Currency());
    if (FedIs(aField, "TSPRothRetireActBalance")) return QVariant::fromValue(roth ? roth->RetireBalance() : Currency());
    if (FedIs(aField, "TSPRothActive")) return rothActive && roth->RetireBalance() > Currency();
    if (FedIs(aField, "TSPShowDetails")) return FRetireCalcs.Settings().TSPUseDetailMode;
    if (FedIs(aField, "TSPPreTaxCurrBalance")) return QVariant::fromValue(tsp ? tsp->CurrentBalance() : Currency());
    if (FedIs(aField, "TSPRothCurrBalance")) return QVariant::fromValue(roth ? roth->CurrentBalance() : Currency());
    const int method = tsp ? tsp->TSPContribMethod() : 0;
    if (FedIs(aField, "TSPPreTaxContrib"))
        return tsp ? ContribText(tsp->ContribPercent(), tsp->ContribPerPaycheck(), method) : QString();
    if (FedIs(aField, "TSPRothContrib"))
        return roth ? ContribText(roth->ContribPercent(), roth->ContribPerPaycheck(), method) : QString();
    if (FedIs(aField, "TSPActName")) return FRetireCalcs.Settings().TSPActName();
    if (FedIs(aField, "HasFERSSupplement")) return act.Supplement().Active();
    if (FedIs(aField, "FERSSupplementDescrip")) return act.Supplement().Descrip();
    if (FedIs(aField, "IsCSRSOffset")) return act.PlanID() == CSRSOffsetPlanID;
    if (FedIs(aField, "CSRSOffsetDescrip")) return act.CSRSOffset().Descrip();
    return {};
}

QVariant TdmGapFedReports::OptionsField(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    for (const TPersonAct& p : FPersons) {
        TFederalAccount& act = *p.Act;
        for (int o = 0; o < act.Options().Count(); ++o) {
            TDBActBaseOption& option = act.Options().Items(o);
            if (!option.Visible() || index-- > 0)
                continue;
            const bool isPrimary = &option == act.PrimaryOption();
            const Currency cost = (act.PrimaryOption() ? act.PrimaryOption()->MonthlyValue() : Currency()) - option.MonthlyValue();
            if (FedIs(aField, "CS_ID")) return int(p.CS);
            if (FedIs(aField, "OptionName")) return option.Name();
            if (FedIs(aField, "MonthlyIncome")) return FedMoney(option.MonthlyValue());
            if (FedIs(aField, "SpouseIncome")) return FedMoney(option.SpouseValue());
            if (FedIs(aField, "InitialMonthlyCost")) return isPrimary ? QStringLiteral("N/A") : FedMoney(cost);
            if (FedIs(aField, "InitialAnnualCost")) return isPrimary ? QStringLiteral("N/A") : FedMoney(cost * 12);
            return {};
        }
    }
    return {};
}

QVariant TdmGapFedReports::LifeCycleField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FLifeCycleActs.size()))
        return {};
    const TPersonAct& p = FLifeCycleActs[std::size_t(aRecord)];
    TTSPAccount& tsp = *p.Act->TSPAct();
    TTSPRothAccount* roth = p.Act->TSPRothAct();
    if (FedIs(aField, "CS_ID")) return int(p.CS);
    if (FedIs(aField, "LifeCycleName")) return tsp.Fund() ? tsp.Fund()->Name() : QString();
    if (FedIs(aField, "Balance")) return QVariant::fromValue(tsp.CurrentBalance());
    if (FedIs(aField, "Contrib")) return ContribText(tsp.ContribPercent(), tsp.ContribPerPaycheck(), tsp.TSPContribMethod());
    if (FedIs(aField, "RothBalance")) return QVariant::fromValue(roth ? roth->CurrentBalance() : Currency());
    if (FedIs(aField, "RothContrib"))
        return roth ? ContribText(roth->ContribPercent(), roth->ContribPerPaycheck(), tsp.TSPContribMethod()) : QString();
    return {};
}

QVariant TdmGapFedReports::CustomAllocField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FCustomActs.size()))
        return {};
    const TPersonAct& p = FCustomActs[std::size_t(aRecord)];
    TTSPAccount& tsp = *p.Act->TSPAct();
    if (FedIs(aField, "CS_ID")) return int(p.CS);
    if (FedIs(aField, "ContribValue")) return ContribText(tsp.ContribPercent(), tsp.ContribPerPaycheck(), tsp.TSPContribMethod());
    for (TGFCSIFundType type : FedFunds) {
        const TGFCSIFund* f = tsp.GFCSIFunds().GetByType(type);
        const QString letter = TSPFundLetter(type);
        if (aField.compare(letter + QStringLiteral("FundBalance"), Qt::CaseInsensitive) == 0)
            return QVariant::fromValue(f ? f->Balance() : Currency());
        if (aField.compare(letter + QStringLiteral("FundContribPercent"), Qt::CaseInsensitive) == 0) {
            const double percent = f ? f->EEContribAlloc() : -1;
            return percent < 0 ? QStringLiteral("N/A") : QString::asprintf("%.4f%%", percent);
        }
    }
    return {};
}

QVariant TdmGapFedReports::LifeFundsField(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int index = aRecord;
    for (const TPersonAct& p : FMixedActs) {
        TTSPAccount& tsp = *p.Act->TSPAct();
        const TTSPMixedAllocs& mixed = tsp.MixedAllocs();
        if (index >= mixed.Count()) {
            index -= mixed.Count();
            continue;
        }
        const TTSPMixedAlloc& m = mixed.Items(index);
        if (FedIs(aField, "CS_ID")) return int(p.CS);
        if (FedIs(aField, "LifeCycleName")) return m.Fund ? m.Fund->Name() : QString();
        if (FedIs(aField, "Balance")) return QVariant::fromValue(m.Balance);
        // The entry's share of the contribution, in the account's method.
        if (FedIs(aField, "Contrib")) return ContribText(m.Contrib.ToDouble(), m.Contrib, tsp.TSPContribMethod());
        return {};
    }
    return {};
}

QVariant TdmGapFedReports::FEGLIField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FFEGLIActs.size()))
        return {};
    const TPersonAct& p = FFEGLIActs[std::size_t(aRecord)];
    TFEGLIClass& fegli = p.Act->FEGLI();
    if (FedIs(aField, "CS_ID")) return int(p.CS);
    if (FedIs(aField, "ShowValues")) return fegli.DataAssigned();
    if (FedIs(aField, "HasCoverage")) return fegli.CurrentInsurance() > Currency();
    if (FedIs(aField, "InsToday")) return FedMoneyOrNA(fegli.CurrentInsurance());
    if (FedIs(aField, "InsAtRetire")) return FedMoneyOrNA(fegli.RetireInsurance());
    if (FedIs(aField, "InsAt70")) return FedMoneyOrNA(fegli.Age70Insurance());
    if (FedIs(aField, "CostToday")) return FedMoneyOrNA(fegli.CostToday());
    if (FedIs(aField, "CostAtRetire")) return FedMoneyOrNA(fegli.CostAtRetire());
    if (FedIs(aField, "CostAt70")) return FedMoneyOrNA(fegli.CostAt70());
    if (FedIs(aField, "AccumToday")) return QStringLiteral("N/A");
    if (FedIs(aField, "AccumAtRetire")) return FedMoneyOrNA(fegli.AccumAtRetire());
    if (FedIs(aField, "AccumAt70")) return FedMoneyOrNA(fegli.AccumTo70());
    return {};
}

QVariant TdmGapFedReports::TSPAssetAllocField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FTSPAllocs.size()))
        return {};
    const TFedTSPAllocRow& a = FTSPAllocs[std::size_t(aRecord)];
    if (FedIs(aField, "CS_ID")) return int(a.Owner);
    if (FedIs(aField, "Name")) return a.Name;
    if (FedIs(aField, "Color")) return a.Color;
    if (FedIs(aField, "CurrAlloc")) return a.CurrAlloc;
    if (FedIs(aField, "RothAlloc")) return a.RothAlloc;
    for (const auto& [name, share] : a.LifeCycle)
        if (aField.compare(name, Qt::CaseInsensitive) == 0)
            return share;
    return {};
}

QVariant TdmGapFedReports::SummaryField(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FSummary.Count())
        return {};
    const bool client = aRecord >= FClientRange.StartIdx && aRecord <= FClientRange.EndIdx;
    if (FedIs(aField, "CS_ID"))
        return client ? 0 : 1;
    if (FedIs(aField, "PersonName"))
        return PersonName(client ? csClient : csSpouse);
    if (FedIs(aField, "GroupIdx")) {
        int groups = 0;
        for (int end : FSummaryGroupEnds)
            groups += end < aRecord ? 1 : 0;
        return groups;
    }
    return FSummary.FieldValue(aRecord, aField);
}
