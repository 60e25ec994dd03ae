#include "reports/pensionmax/PMaxPrintingDM.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/settings/AgentSetup.h"
#include "foundation/settings/BaseConfig.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "reports/RTFPreparer.h"
#include "reports/pensionmax/PensionMaxConfig.h"
#include "platform/report/ReportGenerator.h"

#include <QDate>
#include <QLocale>
#include <cmath>

namespace {

using F = TPipelineFieldType;

// Stand-ins for characters of a value that the tag pass must not read: a
// client called "<bold>" stays a name.
constexpr char16_t TagOpenStandIn = u'\uE000';

QString PrMoney(Currency aValue)
{
    return Format(QStringLiteral("%.0m"), {QVariant::fromValue(aValue)});
}

QString PrDate(TDateTime aDate, const char* aFormat)
{
    return QLocale(QLocale::English).toString(DateTime::ToQDate(aDate), QString::fromLatin1(aFormat));
}

QVariant PrCS(TClientSpouse aCS)
{
    return QVariant::fromValue(std::uint8_t(aCS == csSpouse ? 1 : 0));
}

class TPMaxMasterNames : public IPMaxPrintNames
{
public:
    QString PersonName(TClientSpouse aCS) override { return dmMaster().GetPersonName(aCS); }
    QString FirstName(TClientSpouse aCS, const QString& aDefault) override
    {
        return dmMaster().GetPersonsFirstName(aCS, aDefault);
    }
    QString LastName(TClientSpouse aCS) override { return dmMaster().GetPersonsLastName(aCS); }
    QString Salutation(TClientSpouse aCS) override { return dmMaster().GetPersonSalutation(aCS); }
    QString HeShe(TClientSpouse aCS, const QString& aDefault) override { return dmMaster().GetPersonHeShe(aCS, aDefault); }
    QString HisHer(TClientSpouse aCS, const QString& aDefault) override
    {
        return dmMaster().GetPersonHisHer(aCS, aDefault);
    }
    QString HimHer(TClientSpouse aCS) override { return dmMaster().GetPersonHimHer(aCS); }
    QString AdvisorName() override { return Config().Get<TAgentSetup>(QStringLiteral("Agents")).Name(); }
    QString ContactInfo() override
    {
        return Config().Get<TAgentSetup>(QStringLiteral("Agents")).NameAndContactInfoMultiLine();
    }
};

const QString PrCRLF = QStringLiteral("\r\n");
const QString PrBodyFont = QStringLiteral("<Font Name=%FontBodyName%, Size=%FontBodySize%, Color=%FontBodyColor%>");
const QString PrBodyPenMaxFont = QStringLiteral("<Font Name=%FontBodyName%, Size=%FontBodySize%, Color=%PenMaxColor%>");
const QString PrNotationFont =
    QStringLiteral("<Font Name=%FontNotationName%, Size=%FontNotationSize%, Color=%FontNotationColor%>");

} // namespace

QString PMaxShortPlanName(const QString& aDisplayName)
{
    const int bracket = int(aDisplayName.indexOf(QLatin1Char('(')));
    if (bracket <= 0)
        return aDisplayName;
    const QString name = aDisplayName.left(bracket).trimmed();
    return name.isEmpty() ? aDisplayName : name;
}

QString PMaxPg4Plan(const QString& aShortPlanName)
{
    return aShortPlanName.contains(QStringLiteral(" Plan"), Qt::CaseSensitive) ? QString() : QStringLiteral("plan ");
}

TPMaxCashFlowColumns PMaxCashFlowColumns(bool aAnnuitized, bool aOption1SpouseIncome, bool aUsesSideFund)
{
    // Date, age and the survivor option's two columns come first; the annuity is column 5.
    TPMaxCashFlowColumns columns;
    int counter = aAnnuitized ? 5 : 4;
    if (aOption1SpouseIncome) {
        columns.LowerIncome = QStringLiteral("%1 through %2").arg(counter + 1).arg(counter + 2);
        counter += 2;
    }
    if (aUsesSideFund) {
        columns.ReserveFund = QStringLiteral("%1 through %2").arg(counter + 1).arg(counter + 4);
        counter += 4;
    }
    columns.PMax = counter <= 5 ? QStringLiteral("Column %1").arg(counter)
                                : QStringLiteral("Columns 5 through %1").arg(counter);
    return columns;
}

// ---------------------------------------------------------------- lists

TPMaxPersonString& TPMaxPersonStrings::Add(TClientSpouse aCS, const QString& aDescrip)
{
    TPMaxPersonString& item = Append();
    item.CS = aCS;
    item.Descrip = aDescrip;
    return item;
}

TPMaxCostOfOptionYear& TPMaxCostOfOptionYears::Add(TClientSpouse aCS, int aYear, int aAge, Currency aMonthly,
                                                   Currency aAccum)
{
    TPMaxCostOfOptionYear& item = Append();
    item.CS = aCS;
    item.Year = aYear;
    item.Age = aAge;
    item.Monthly = aMonthly;
    item.Accum = aAccum;
    return item;
}

TPMaxCostOfOptionYear& TPMaxCostOfOptionYears::Add(const TPMaxBothYear& aYear)
{
    return Add(aYear.CS, aYear.Year, int(std::trunc(aYear.ClientAge)), aYear.MonthyDiff(), aYear.AccumDiff);
}

TPMaxInterestYear& TPMaxInterestYears::Add(const TPMaxSpouseValues& aYear)
{
    TPMaxInterestYear& item = Append();
    item.CS = aYear.CS;
    item.Date = PrDate(aYear.Date, "MMM yyyy");
    item.SpouseAge = int(std::trunc(aYear.SpouseAge));
    item.OptionPreTax = aYear.Option2PreTax;
    item.OptionAfterTax = aYear.Option2AfterTax;
    item.ReserveInterest = aYear.InterestEarned;
    item.ReserveTax = aYear.Taxes;
    item.ReserveDepositWithdrawal = aYear.SideFundWithdrawal;
    item.ReserveBalance = aYear.SideFundBalance;
    item.PMaxOptionPreTax = aYear.Option1PreTax;
    item.PMaxOptionAfterTax = aYear.Option1AfterTax;
    item.PMaxTotalAfterTaxIncome = Currency(item.PMaxOptionAfterTax.ToDouble() + item.ReserveInterest.ToDouble() -
                                            item.ReserveTax.ToDouble() - item.ReserveDepositWithdrawal.ToDouble());
    return item;
}

TPMaxAnnuityYear& TPMaxAnnuityYears::Add(const TPMaxSpouseValues& aYear)
{
    TPMaxAnnuityYear& item = Append();
    item.CS = aYear.CS;
    item.Date = PrDate(aYear.Date, "MMM yyyy");
    item.SpouseAge = int(std::trunc(aYear.SpouseAge));
    item.OptionPreTax = aYear.Option2PreTax;
    item.OptionAfterTax = aYear.Option2AfterTax;
    item.AnnuityPreTax = aYear.AnnuityPreTax;
    item.AnnuityAfterTax = aYear.AnnuityAfterTax;
    item.ReserveInterest = aYear.InterestEarned;
    item.ReserveTaxes = aYear.Taxes;
    item.ReserveWithdrawal = aYear.SideFundWithdrawal;
    item.ReserveBalance = aYear.SideFundBalance;
    item.PMaxOptionPreTax = aYear.Option1PreTax;
    item.PMaxOptionAfterTax = aYear.Option1AfterTax;
    item.PMaxTotalAfterTaxIncome =
        Currency(item.AnnuityAfterTax.ToDouble() + item.PMaxOptionAfterTax.ToDouble() +
                 item.ReserveWithdrawal.ToDouble() + item.ReserveInterest.ToDouble() - item.ReserveTaxes.ToDouble());
    return item;
}

TPMaxYearEvent& TPMaxYearEvents::Add(int aYearID, const QString& aDescrip)
{
    TPMaxYearEvent& item = Append();
    item.YearID = aYearID;
    item.Descrip = aDescrip;
    return item;
}

TPMCostAnalysisItem& TPMCostAnalysisItems::Add(TClientSpouse aCS, const QString& aCaption, const QString& aValue1,
                                               const QString& aValue2)
{
    TPMCostAnalysisItem& item = Append();
    item.CS = aCS;
    item.Caption = aCaption;
    item.Value1 = aValue1;
    item.Value2 = aValue2;
    return item;
}

// ---------------------------------------------------------------- module

TdmPMaxPrinting::TdmPMaxPrinting(TPensionMaxCalcs& aCalcs, TPensionMaxConfig* aConfig,
                                 std::shared_ptr<IPMaxPrintNames> aNames)
    : FPMCalcs(aCalcs), FPMConfig(aConfig ? *aConfig : PensionMaxConfig()),
      FNames(aNames ? std::move(aNames) : std::make_shared<TPMaxMasterNames>()),
      FFormatter(std::make_unique<TRTFTextPreparrer>())
{
    DeclareContentPipelines();
    DeclareListPipelines();

    FLinks.push_back({QStringLiteral("plPenMaxContent"), QStringLiteral("plPenMaxPerson"), QStringLiteral("CS_ID")});
    for (const char* detail : {"plPenMaxPg2Objectives", "plPenMaxPg5Adv", "plPenMaxPg5Dis", "plPenMaxPg5Risks",
                               "plPenMaxPg6CostOfOption", "plPenMaxPg7ColumnDescips", "plPMaxYearsInterest",
                               "plPMaxYearsAnnuity", "plPenMaxCostAnalysisItems"})
        FLinks.push_back({QString::fromLatin1(detail), QStringLiteral("plPenMaxContent"), QStringLiteral("CS_ID")});
    FLinks.push_back(
        {QStringLiteral("plPMaxYearsInterestEvent"), QStringLiteral("plPMaxYearsInterest"), QStringLiteral("YEAR_ID")});
    FLinks.push_back(
        {QStringLiteral("plPMaxYearsAnnuityEvent"), QStringLiteral("plPMaxYearsAnnuity"), QStringLiteral("YEAR_ID")});
}

TdmPMaxPrinting::~TdmPMaxPrinting() = default;

const TJITPipeline* TdmPMaxPrinting::Pipeline(const QString& aName) const
{
    return FPipes.Find(aName);
}

void TdmPMaxPrinting::AddPipelines(TPipelineSet& aPipelines) const
{
    // The person the pages are printing is the content record last read.
    const auto printingCS = [this]() -> QVariant {
        return FData.empty() ? QVariant() : PrCS(PrintingPerson());
    };
    std::vector<TPMaxPipelines::TLinkedDetail> links;
    for (const TLink& link : FLinks) {
        if (link.Master.compare(QLatin1String("plPenMaxContent"), Qt::CaseInsensitive) != 0)
            continue;
        const TJITPipeline* detail = Pipeline(link.Detail);
        links.push_back({link.Detail, printingCS,
                         [detail](int aRecord) { return detail->Value(aRecord, QStringLiteral("CS_ID")); }});
    }
    // Event lines sit on the person's page beside its years: they belong to
    // the person of their year.
    const auto eventsOf = [&](const char* aEvents, const char* aYears) {
        const TJITPipeline* events = Pipeline(QString::fromLatin1(aEvents));
        const TJITPipeline* years = Pipeline(QString::fromLatin1(aYears));
        links.push_back({QString::fromLatin1(aEvents), printingCS, [events, years](int aRecord) {
                             return years->Value(events->Value(aRecord, QStringLiteral("Year_ID")).toInt(),
                                                 QStringLiteral("CS_ID"));
                         }});
    };
    eventsOf("plPMaxYearsInterestEvent", "plPMaxYearsInterest");
    eventsOf("plPMaxYearsAnnuityEvent", "plPMaxYearsAnnuity");
    FPipes.AddTo(aPipelines, links);
}

void TdmPMaxPrinting::AddReportHooks(TReportHooks& aHooks) const
{
    // A cash-flow page prints for a person whose years it lists: the interest
    // page for proceeds earning interest, the annuity page for annuitized ones.
    const auto hasYears = [this](int aContent, const auto& aYears) {
        if (aContent < 0 || aContent >= int(FData.size()))
            return false;
        FPrintingIdx = aContent;
        for (int i = 0; i < aYears.Count(); ++i)
            if (aYears.Items(i).CS == FData[size_t(aContent)].CS)
                return true;
        return false;
    };
    aHooks.Bands.insert(QStringLiteral("PMaxInterestYearsPage"),
                        [this, hasYears](TBandPrint& aBand) { aBand.Visible = hasYears(aBand.Record, FPg7YearsInterest); });
    aHooks.Bands.insert(QStringLiteral("PMaxAnnuityYearsPage"),
                        [this, hasYears](TBandPrint& aBand) { aBand.Visible = hasYears(aBand.Record, FPg7YearsAnnuity); });
}

TClientSpouse TdmPMaxPrinting::PrintingPerson() const
{
    return FPrintingIdx >= 0 && FPrintingIdx < int(FData.size()) ? FData[size_t(FPrintingIdx)].CS : csClient;
}

void TdmPMaxPrinting::DeclareContentPipelines()
{
    using F = TPipelineFieldType;
    using C = TPMaxContent;
    // Reading a person's content record makes that person the one printing.
    const auto contentAt = [this](int aRecord) -> const C* {
        if (aRecord < 0 || aRecord >= int(FData.size()))
            return nullptr;
        FPrintingIdx = aRecord;
        return &FData[size_t(aRecord)];
    };
    const auto cs = [](const C& c) { return PrCS(c.CS); };
    TRecordFieldTable<C> person(QStringLiteral("plPenMaxPerson"), contentAt);
    person.Field("CS_ID", F::pftInteger, cs);
    FPipes.Add(person.Table());

    TRecordFieldTable<C> content(QStringLiteral("plPenMaxContent"), contentAt);
    content.Field("CS_ID", F::pftInteger, cs)
        .Field("AnnuitizeLifeInsurance", F::pftBoolean, &C::AnnuitizeLifeIns)
        .Field("Option1Name", F::pftString, &C::Option1Name)
        .Field("Option1IncomeBoth", F::pftCurrency, &C::Option1IncomeBoth)
        .Field("Option1IncomeClient", F::pftCurrency, &C::Option1IncomeClient)
        .Field("Option1IncomeSpouse", F::pftCurrency, &C::Option1IncomeSpouse)
        .Field("Option1LifeIns", F::pftCurrency, &C::Option1LifeIns)
        .Field("Option1HasSpouseIncome", F::pftBoolean, &C::Option1SpouseHasIncome)
        .Field("Option2Name", F::pftString, &C::Option2Name)
        .Field("Option2IncomeBoth", F::pftCurrency, &C::Option2IncomeBoth)
        .Field("Option2IncomeClient", F::pftCurrency, &C::Option2IncomeClient)
        .Field("Option2IncomeSpouse", F::pftCurrency, &C::Option2IncomeSpouse)
        .Field("LifeInsInvestDescrip", F::pftString, &C::LifeInsInvestDescrip)
        .Field("LifeInsMonthyIncome", F::pftCurrency, &C::LifeInsMonthyIncome)
        .Field("PensionHasCOLA", F::pftBoolean, &C::PensionHasCOLA)
        .Field("UsesSideFund", F::pftBoolean, &C::UsesSideFund)
        .Field("GridLastYearNuMonths", F::pftInteger, [](const C& c) -> QVariant { return c.GridLastYearNuMonths; })
        .Field("CostAnalysis_Header", F::pftMemo, [](const C& c) -> QVariant { return c.CostAnalysis.Header; })
        .Field("CostAnalysis_Descrip", F::pftMemo, [](const C& c) -> QVariant { return c.CostAnalysis.Descrip; })
        .Field("CostAnalysis_Footer", F::pftMemo, [](const C& c) -> QVariant { return c.CostAnalysis.Footer; })
        // Not kept by the cost analysis; no template reads it.
        .Field("CostAnalysis_HasInsValues", F::pftBoolean, [](const C&) -> QVariant { return {}; })
        .Field("Pg9_Disclaimer", F::pftMemo, &C::Pg9_Disclaiemer)
        .MayBeEmpty("CostAnalysis_HasInsValues");
    static const std::pair<const char*, QString C::*> texts[] = {
        {"Pg1_Copy", &C::Pg1_Copy},
        {"Pg2_Header", &C::Pg2_Header},
        {"Pg2_CopyA", &C::Pg2_CopyA},
        {"Pg2_CopyB", &C::Pg2_CopyB},
        {"Pg3_Header", &C::Pg3_Header},
        {"Pg3_CopyA", &C::Pg3_CopyA},
        {"Pg3_SubHeader", &C::Pg3_SubHeader},
        {"Pg3_CopyB", &C::Pg3_CopyB},
        {"Pg4_Header", &C::Pg4_Header},
        {"Pg4_LeftOpening", &C::Pg4_LeftOpening},
        {"Pg4_LeftBody", &C::Pg4_LeftBody},
        {"Pg4_Center", &C::Pg4_Center},
        {"Pg4_RightOpening", &C::Pg4_RightOpening},
        {"Pg4_RightBody", &C::Pg4_RightBody},
        {"Pg4_BtmCopy", &C::Pg4_BtmCopy},
        {"Pg4_Disclaimer", &C::Pg4_Disclaimer},
        {"pg4_Btm_Circle1", &C::pg4_Circle1},
        {"pg4_Btm_Circle2", &C::pg4_Circle2},
        {"pg4_Btm_Circle3", &C::pg4_Circle3},
        {"pg4_Btm_Circle4", &C::pg4_Circle4},
        {"pg4_Btm_Circle5", &C::pg4_Circle5},
        {"Pg5_Header", &C::Pg5_Header},
        {"Pg5_Body", &C::Pg5_Body},
        {"Pg5_AdvHeader", &C::Pg5_AdvHeader},
        {"Pg5_DisHeader", &C::Pg5_DisHeader},
        {"Pg5_RisksHeader", &C::Pg5_RisksHeader},
        {"Pg6_Header", &C::Pg6_Header},
        {"Pg6_BodyA", &C::Pg6_BodyA},
        {"Pg6_SubHeader", &C::Pg6_SubHeader},
        {"Pg6_BodyB", &C::Pg6_BodyB},
        {"Pg6_LeftBody", &C::Pg6_LeftBody},
        {"Pg6_LeftFooter", &C::Pg6_LeftFooter},
        {"Pg7_Header", &C::Pg7_Header},
        {"Pg8_Header", &C::Pg8_Header},
        {"Pg8_Body", &C::Pg8_Body},
        {"Pg9_Header", &C::Pg9_Header},
    };
    for (const auto& [name, member] : texts)
        content.Field(QLatin1String(name), F::pftMemo, member);
    FPipes.Add(content.Table());

    TPipelineFieldTable config(QStringLiteral("plPenMaxConfig"));
    static const char* const fonts[] = {"Header", "SubHeader", "Body", "Notation", "GridHeader", "Grid", "Footer"};
    for (int i = 0; i < int(std::size(fonts)); ++i) {
        const QString prefix = QLatin1String(fonts[i]);
        const auto font = [this, i]() -> const TZARQReportFont& {
            const TZARQReportFont* all[] = {&FPMConfig.HeaderFont(),   &FPMConfig.SubheaderFont(),  &FPMConfig.BodyFont(),
                                            &FPMConfig.NotationFont(), &FPMConfig.GridHeaderFont(), &FPMConfig.GridFont(),
                                            &FPMConfig.FooterFont()};
            return *all[i];
        };
        config.Field(prefix + QStringLiteral("FontName"), F::pftString, FirstRecord([font] { return font().Name; }))
            .Field(prefix + QStringLiteral("FontColor"), F::pftInteger, FirstRecord([font] { return font().Color; }))
            .Field(prefix + QStringLiteral("FontSize"), F::pftInteger, FirstRecord([font] { return font().Size; }))
            .Field(prefix + QStringLiteral("FontBold"), F::pftBoolean, FirstRecord([font] { return font().Bold; }));
    }
    config.Field("PenMaxColor", F::pftInteger, FirstRecord([this] { return FPMConfig.ReportPMaxColor; }))
        .Field("PensionColor", F::pftInteger, FirstRecord([this] { return FPMConfig.ReportPensionColor; }))
        .Field("BottomOffsetHeader", F::pftFloat, FirstRecord([this] { return FPMConfig.BottomOffsetHeader; }))
        .Field("BottomOffsetBody", F::pftFloat, FirstRecord([this] { return FPMConfig.BottomOffsetBody; }))
        .Field("ReserveName", F::pftString, FirstRecord([this] { return FPMConfig.ReserveName(); }))
        .Field("PensionMaxName", F::pftString, FirstRecord([this] { return FPMConfig.LongName(); }))
        .Field("VLineColor", F::pftInteger, FirstRecord([] { return 8421504; }))
        .Field("HLineColor", F::pftInteger, FirstRecord([] { return 8421504; }))
        .Field("GridHasAnnualValues", F::pftBoolean, FirstRecord([this] { return FPMConfig.GridCashFlowIncomeType == pmcfitAnnual; }));
    FPipes.Add(config).SetRecordCount(1);
}

void TdmPMaxPrinting::DeclareListPipelines()
{
    using F = TPipelineFieldType;
    using S = TPMaxPersonString;
    const auto strings = [this](const char* aName, const TPMaxPersonStrings& aList, bool aLetter) {
        TRecordFieldTable<S> t(QLatin1String(aName), [&aList](int aRecord) { return aList.Find(aRecord); });
        t.Field("CS_ID", F::pftInteger, [](const S& s) { return PrCS(s.CS); });
        if (aLetter)
            t.Table().Field("Letter", F::pftString, [&aList](int aRecord) -> QVariant {
                const S* s = aList.Find(aRecord);
                if (!s)
                    return {};
                // Lettered from "a" on each person's page.
                int position = 0;
                for (int i = 0; i < aRecord; ++i)
                    position += aList.Items(i).CS == s->CS ? 1 : 0;
                return QString(QChar(97 + position % 26));
            });
        t.Field("Descrip", F::pftMemo, [](const S& s) -> QVariant { return s.Descrip; });
        FPipes.Add(t.Table());
    };
    strings("plPenMaxPg2Objectives", FPg2Objectives, true);
    strings("plPenMaxPg5Adv", FPg5Advantages, false);
    strings("plPenMaxPg5Dis", FPg5Disadvantages, false);
    strings("plPenMaxPg5Risks", FPg5Risks, false);

    using Y = TPMaxCostOfOptionYear;
    TRecordFieldTable<Y> cost(QStringLiteral("plPenMaxPg6CostOfOption"),
                              [this](int aRecord) { return FPg6CostOfOptionYears.Find(aRecord); });
    cost.Field("CS_ID", F::pftInteger, [](const Y& y) { return PrCS(y.CS); })
        .Field("Year", F::pftInteger, [](const Y& y) -> QVariant { return y.Year; })
        .Field("Age", F::pftInteger, [](const Y& y) -> QVariant { return y.Age; })
        .Field("Monthly", F::pftCurrency, [](const Y& y) { return FieldMoney(y.Monthly); })
        .Field("Accum", F::pftCurrency, [](const Y& y) { return FieldMoney(y.Accum); });
    FPipes.Add(cost.Table());
    strings("plPenMaxPg7ColumnDescips", FPg7ColumnDescrip, false);

    // The cash-flow years: the fields both kinds answer alike, in the declared order.
    const auto years = [this](const char* aName, const auto& aList, auto aOwnFields) {
        using R = std::remove_cv_t<std::remove_pointer_t<decltype(aList.Find(0))>>;
        TRecordFieldTable<R> t(QLatin1String(aName), [&aList](int aRecord) { return aList.Find(aRecord); });
        t.Table().Field("Year_ID", F::pftInteger, [&aList](int aRecord) { return aList.Find(aRecord) ? QVariant(aRecord) : QVariant(); });
        t.Field("CS_ID", F::pftInteger, [](const R& y) { return PrCS(y.CS); })
            .Field("Date", F::pftString, [](const R& y) -> QVariant { return y.Date; })
            .Field("IsLeastYear", F::pftBoolean, [](const R& y) -> QVariant { return y.IsLastYear; })
            .Field("SpouseAge", F::pftInteger, [](const R& y) -> QVariant { return y.SpouseAge; })
            .Field("OptionPreTax", F::pftCurrency, [](const R& y) { return FieldMoney(y.OptionPreTax); })
            .Field("OptionAfterTax", F::pftCurrency, [](const R& y) { return FieldMoney(y.OptionAfterTax); });
        aOwnFields(t);
        FPipes.Add(t.Table());
    };
    using I = TPMaxInterestYear;
    years("plPMaxYearsInterest", FPg7YearsInterest, [](TRecordFieldTable<I>& t) {
        t.Field("ReserveInterest", F::pftCurrency, [](const I& y) { return FieldMoney(y.ReserveInterest); })
            .Field("ReserveTax", F::pftCurrency, [](const I& y) { return FieldMoney(-y.ReserveTax); })
            // Deposits and withdrawals print in one column.
            .Field("ReserveDeposit", F::pftCurrency, [](const I&) -> QVariant { return {}; })
            .Field("ReserveWithdrawal", F::pftCurrency, [](const I& y) { return FieldMoney(y.ReserveDepositWithdrawal); })
            .Field("ReserveBalance", F::pftCurrency, [](const I& y) { return FieldMoney(y.ReserveBalance); })
            .Field("PMaxOptionPreTax", F::pftCurrency, [](const I& y) { return FieldMoney(y.PMaxOptionPreTax); })
            .Field("PMaxOptionAfterTax", F::pftCurrency, [](const I& y) { return FieldMoney(y.PMaxOptionAfterTax); })
            .Field("PMaxTotalAfterTaxIncome", F::pftCurrency, [](const I& y) { return FieldMoney(y.PMaxTotalAfterTaxIncome); })
            // Declared and filled by nothing.
            .MayBeEmpty("ReserveDeposit");
    });
    using A = TPMaxAnnuityYear;
    years("plPMaxYearsAnnuity", FPg7YearsAnnuity, [](TRecordFieldTable<A>& t) {
        t.Field("AnnuityPreTax", F::pftCurrency, [](const A& y) { return FieldMoney(y.AnnuityPreTax); })
            .Field("AnnuityAfterTax", F::pftCurrency, [](const A& y) { return FieldMoney(y.AnnuityAfterTax); })
            .Field("ReserveInterest", F::pftCurrency, [](const A& y) { return FieldMoney(y.ReserveInterest); })
            .Field("ReserveTax", F::pftCurrency, [](const A& y) { return FieldMoney(-y.ReserveTaxes); })
            .Field("ReserveWithdrawal", F::pftCurrency, [](const A& y) { return FieldMoney(y.ReserveWithdrawal); })
            .Field("ReserveBalance", F::pftCurrency, [](const A& y) { return FieldMoney(y.ReserveBalance); })
            .Field("PMaxOptionPreTax", F::pftCurrency, [](const A& y) { return FieldMoney(y.PMaxOptionPreTax); })
            .Field("PMaxOptionAfterTax", F::pftCurrency, [](const A& y) { return FieldMoney(y.PMaxOptionAfterTax); });
    });

    using E = TPMaxYearEvent;
    for (const auto& [name, list] : {std::pair{"plPMaxYearsInterestEvent", &FPg7YearInterestEvents},
                                     std::pair{"plPMaxYearsAnnuityEvent", &FPg7YearAnnuityEvents}}) {
        TRecordFieldTable<E> t(QLatin1String(name), [list = list](int aRecord) { return list->Find(aRecord); });
        t.Field("Year_ID", F::pftInteger, [](const E& e) -> QVariant { return e.YearID; })
            .Field("Descrip", F::pftMemo, [](const E& e) -> QVariant { return e.Descrip; });
        FPipes.Add(t.Table());
    }

    using CA = TPMCostAnalysisItem;
    TRecordFieldTable<CA> items(QStringLiteral("plPenMaxCostAnalysisItems"), [this](int aRecord) { return FCostAnalysisItems.Find(aRecord); });
    items.Field("CS_ID", F::pftInteger, [](const CA& i) { return PrCS(i.CS); })
        .Field("Caption", F::pftString, [](const CA& i) -> QVariant { return i.Caption; })
        .Field("Value1", F::pftString, [](const CA& i) -> QVariant { return i.Value1; })
        .Field("Value2", F::pftString, [](const CA& i) -> QVariant { return i.Value2; })
        .Field("Value2ShowLine", F::pftBoolean, [](const CA& i) -> QVariant { return i.Value2ShowLine; });
    FPipes.Add(items.Table());
}

// ---------------------------------------------------------------- texts

void TdmPMaxPrinting::SetVar(const QString& aName, const QString& aValue)
{
    for (auto& [name, value] : FVars)
        if (name.compare(aName, Qt::CaseInsensitive) == 0) {
            value = aValue;
            return;
        }
    FVars.emplace_back(aName, aValue);
}

bool TdmPMaxPrinting::HasVar(const QString& aName) const
{
    for (const auto& item : FVars)
        if (item.first.compare(aName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString TdmPMaxPrinting::VarValue(const QString& aName) const
{
    for (const auto& [name, value] : FVars)
        if (name.compare(aName, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QString TdmPMaxPrinting::Substitute(const QString& aText, bool aEscapeTags) const
{
    QString out;
    out.reserve(aText.size() * 2);
    int i = 0;
    const int n = int(aText.size());
    while (i < n) {
        bool replaced = false;
        if (aText[i] == QLatin1Char('%'))
            for (const auto& [name, value] : FVars)
                if (QStringView(aText).mid(i).startsWith(name, Qt::CaseInsensitive)) {
                    QString v = value;
                    if (aEscapeTags)
                        v.replace(QLatin1Char('<'), QChar(TagOpenStandIn));
                    out += v;
                    i += int(name.size());
                    replaced = true;
                    break;
                }
        if (!replaced)
            out += aText[i++];
    }
    return out;
}

QString TdmPMaxPrinting::Text(TMode aMode, const QString& aText)
{
    switch (aMode) {
    case TMode::AsIs:
        return aText;
    case TMode::Plain:
        return Substitute(aText, false);
    case TMode::Rich:
        break;
    }
    QString result = FFormatter->Process(Substitute(aText, true), true);
    // The stand-in is written as its RTF unicode escape, or stays in a text without tags.
    result.replace(QStringLiteral("\\u%1?").arg(int(std::int16_t(TagOpenStandIn))), QStringLiteral("<"));
    result.replace(QChar(TagOpenStandIn), QLatin1Char('<'));
    return result;
}

int TdmPMaxPrinting::GridMultiplier() const
{
    return FPMConfig.GridCashFlowIncomeType == pmcfitAnnual ? 12 : 1;
}

void TdmPMaxPrinting::EnterModuleVars()
{
    const TZARQReportFont& body = FPMConfig.BodyFont();
    const TZARQReportFont& notation = FPMConfig.NotationFont();
    SetVar(QStringLiteral("%FontBodyName%"), body.Name);
    SetVar(QStringLiteral("%FontBodySize%"), QString::number(body.Size));
    SetVar(QStringLiteral("%FontBodyColor%"), QString::number(body.Color));
    SetVar(QStringLiteral("%FontNotationName%"), notation.Name);
    SetVar(QStringLiteral("%FontNotationSize%"), QString::number(notation.Size));
    SetVar(QStringLiteral("%FontNotationColor%"), QString::number(notation.Color));
    SetVar(QStringLiteral("%PenMaxColor%"), QString::number(FPMConfig.ReportPMaxColor));
    SetVar(QStringLiteral("%AdvisorName%"), FNames->AdvisorName());
    SetVar(QStringLiteral("%ContactInfo%"), FNames->ContactInfo());
    SetVar(QStringLiteral("%PensionMaxName%"), FPMConfig.LongName());
    SetVar(QStringLiteral("%ParaBreak%"), PrCRLF + PrCRLF);
    SetVar(QStringLiteral("%LineBreak%"), PrCRLF);
    SetVar(QStringLiteral("%ReserveFund%"), FPMConfig.ReserveName() + QStringLiteral(" Fund"));
}

void TdmPMaxPrinting::EnterPersonVars(TPMaxPerson& aPerson, TPMaxLifeInsOption& aOption)
{
    const TClientSpouse cs = aPerson.CS();
    const TClientSpouse other = cs == csClient ? csSpouse : csClient;
    TDBPensionMax& pm = aPerson.PensionMax();
    TDBActBaseOption& o1 = *aPerson.Option1();
    TDBActBaseOption& o2 = *aPerson.Option2();
    const TPMaxInsuanceNeed& need = aOption.InsNeeded;
    const int mult = GridMultiplier();
    const QString firstName = FNames->FirstName(cs, {});

    SetVar(QStringLiteral("%ClientName%"), FNames->PersonName(cs));
    SetVar(QStringLiteral("%SpouseName%"), FNames->FirstName(other, QStringLiteral("your spouse")));
    const QString salutation = FNames->Salutation(cs).trimmed();
    SetVar(QStringLiteral("%Salutation%"),
           salutation.isEmpty() ? firstName : salutation + QLatin1Char(' ') + FNames->LastName(cs));
    SetVar(QStringLiteral("%HeShe%"), FNames->HeShe(other, firstName));
    SetVar(QStringLiteral("%HisHer%"), FNames->HisHer(other, firstName + QStringLiteral("'s")));
    SetVar(QStringLiteral("%HimHer%"), FNames->HimHer(other));

    TDBAccount* act = pm.DBAct();
    const QString shortName = PMaxShortPlanName(act ? act->ActName(false) : QString());
    SetVar(QStringLiteral("%PensionPlanNameShort%"), shortName);
    SetVar(QStringLiteral("%Pg4Plan%"), PMaxPg4Plan(shortName));
    const bool o1Spouse = o1.SpouseValue() > Currency();
    SetVar(QStringLiteral("%Option1Name%"), o1.Name());
    SetVar(QStringLiteral("%Option1IncomeBoth%"), PrMoney(o1.MonthlyValue()));
    SetVar(QStringLiteral("%Option1IncomeClient%"), PrMoney(o1.ClientValue()));
    SetVar(QStringLiteral("%Option1IncomeSpouse%"), PrMoney(o1.SpouseValue()));
    SetVar(QStringLiteral("%Option1SurvivorBenefitIncomeDescrip%"),
           Substitute(o1Spouse ? QStringLiteral("and provides a lower survivor benefit option, and use life insurance "
                                                "to provide the same after-tax income for %SpouseName% should "
                                                "%HeShe% outlive you")
                               : QStringLiteral("without the survivor benefit option, and use life insurance to "
                                                "provide %SpouseName% with an income should %HeShe% outlive you"),
                      false));
    SetVar(QStringLiteral("%HigherBenefitText%"), o1Spouse ? QStringLiteral("higher survivor benefit income")
                                                           : QStringLiteral("lifetime income for your spouse"));
    SetVar(QStringLiteral("%Option2Name%"), o2.Name());
    SetVar(QStringLiteral("%Option2IncomeBoth%"), PrMoney(o2.MonthlyValue()));
    SetVar(QStringLiteral("%Option2IncomeBothReduce%"), PrMoney(aOption.MonthlyCost));
    SetVar(QStringLiteral("%Option2IncomeClient%"), PrMoney(o2.ClientValue()));
    SetVar(QStringLiteral("%Option2IncomeSpouse%"), PrMoney(o2.SpouseValue()));
    SetVar(QStringLiteral("%TaxRate%"), TrimmedPercent(pm.TaxBracket()));
    const Currency gridPreTax = o2.SpouseValue() * mult;
    SetVar(QStringLiteral("%GridOption2PreTaxIncome%"), PrMoney(gridPreTax));
    SetVar(QStringLiteral("%GridOption2AfterTaxIncome%"),
           PrMoney(Currency(RoundToDecimals(gridPreTax.ToDouble() * (1 - pm.TaxBracket() / 100), 2))));
    if (pm.AnnutizeAct()) {
        SetVar(QStringLiteral("%GridPreTaxAnnuity%"), PrMoney(need.MonthlyPreTaxAnnuity * mult));
        SetVar(QStringLiteral("%ExclusionRatio%"), TrimmedPercent(need.ExclusionRatio));
        SetVar(QStringLiteral("%GridAfterTaxAnnuity%"), PrMoney(need.MonthlyAfterTaxAnnuityWithExclusion * mult));
        SetVar(QStringLiteral("%GridAfterTaxAnnuityNoExlcusion%"), PrMoney(need.MonthlyAfterTaxAnnuityNoExclusion * mult));
        SetVar(QStringLiteral("%ExclusionExpireDate%"), PrDate(need.ExclusionExpireDate, "MMMM yyyy"));
        const bool notIncluded =
            need.SpouseMonths.Empty() || need.ExclusionExpireDate >= need.SpouseMonths.Last().Date;
        SetVar(QStringLiteral("%GridAfterTaxAnnuityNoExclusionNotIncluded%"),
               notIncluded ? QStringLiteral(", which is not included in the values below") : QString());
    }
    SetVar(QStringLiteral("%SideFundROR%"),
           TrimmedPercent(pm.PayoutMethod() == pmpmInterest ? pm.ManualPayoutRate() : pm.SideFundRate()));
    SetVar(QStringLiteral("%SideFundFinalBalance%"), PrMoney(need.FinalSideFundBalance()));
    SetVar(QStringLiteral("%SpouseEndingAge%"), QString::number(int(std::trunc(need.SpouseFinalAge()))));
    SetVar(QStringLiteral("%Pg4Option2ClientCostDescrtip%"),
           o2.ClientValuePopsUpToPrimary()
               ? QStringLiteral("your monthly income will return to the higher premium value (but you will not be "
                                "allowed to select a different beneficiary)")
               : QStringLiteral("the income does not return to the unreduced single-life amount—you still have to “pay for” "
                                "having selected the survivor benefit option"));
    SetVar(QStringLiteral("%LifetimeCost%"), PrMoney(aOption.LifetimeCost));
    SetVar(QStringLiteral("%HigherHighest%"), o1.IsHighestMonthlyValue() ? QStringLiteral("the highest")
                                                                         : QStringLiteral("a higher"));
    SetVar(QStringLiteral("%AndIfYouOutlive%"),
           o2.ClientValuePopsUpToPrimary()
               ? QString()
               : QStringLiteral("—and if you outlive your spouse, your income will remain at this reduced amount for "
                                "the rest of your life"));
}

void TdmPMaxPrinting::AddColumnDescriptions(TPMaxPerson& aPerson, TPMaxLifeInsOption& aOption, bool aCOLA,
                                            bool aSideFund)
{
    (void)aOption;
    TDBPensionMax& pm = aPerson.PensionMax();
    const bool annuitize = pm.AnnutizeAct();
    const bool o1Spouse = aPerson.Option1()->SpouseValue() > Currency();
    const bool annual = FPMConfig.GridCashFlowIncomeType == pmcfitAnnual;
    const TPMaxCashFlowColumns columns = PMaxCashFlowColumns(annuitize, o1Spouse, aSideFund);
    if (o1Spouse)
        SetVar(QStringLiteral("%Pg7_LowerIncomeColumns%"), columns.LowerIncome);
    if (aSideFund)
        SetVar(QStringLiteral("%Pg7_PMaxResereFundColumns%"), columns.ReserveFund);
    SetVar(QStringLiteral("%Pg7_PMaxColumColumns%"), columns.PMax);
    SetVar(QStringLiteral("%GridAnnualAvgMonthly%"), annual ? QStringLiteral("annual") : QStringLiteral("average monthly"));
    SetVar(QStringLiteral("%GridAnnualMonthly%"), annual ? QStringLiteral("annual") : QStringLiteral("monthly"));
    SetVar(QStringLiteral("%Pg7_TaxablePortion%"), annuitize
                                                       ? QStringLiteral("part of the annuity")
                                                       : QStringLiteral("the interest earned on the life insurance proceeds"));

    const TClientSpouse cs = aPerson.CS();
    auto add = [&](const QString& aText) { FPg7ColumnDescrip.Add(cs, Text(TMode::Rich, aText)); };
    add(PrBodyFont +
        QStringLiteral("The cash flows derived from your %PensionPlanNameShort% and from the %PensionMaxName% Strategy "
                       "are different. This is because the income from the pension plan is fully taxable, while only "
                       "%Pg7_TaxablePortion% is taxable. This illustration assumes a projected %TaxRate% marginal "
                       "tax rate") +
        (aSideFund ? QStringLiteral(" and a %SideFundROR% rate of return on the %ReserveFund%") : QString()) +
        QStringLiteral(".</Font>"));
    add(PrBodyFont + QStringLiteral("The analysis below assumes a worst-case scenario in which you pass away upon "
                                  "retirement. The illustrated incomes from the pension plan and from the "
                                  "%PensionMaxName% Strategy are for %SpouseName%.</Font>"));
    if (aSideFund)
        add(PrBodyFont + QStringLiteral("Except for the \"Balance\" column, all of the values are annual values.</Font>"));
    add(PrBodyFont + QStringLiteral("The two left-most columns display the date and %SpouseName%'s age at the end of "
                                  "each 12-month period following your planned retirement.</Font>"));
    add(PrBodyPenMaxFont + QStringLiteral("<bold>%Option2Name% (Columns 3 and 4)</bold></Font>"));
    add(PrBodyFont + QStringLiteral("<bullet>Columns 3 and 4 are the %GridAnnualAvgMonthly% pre-tax "
                                  "(%GridOption2PreTaxIncome%) and after-tax (%GridOption2AfterTaxIncome%) income from "
                                  "%Option2Name% of the %PensionPlanNameShort%, which provides a "
                                  "%HigherBenefitText%.</bullet></Font>"));
    add(PrBodyPenMaxFont + QStringLiteral("<Bold>The %PensionMaxName% Strategy (%Pg7_PMaxColumColumns%)</bold></Font>"));
    if (annuitize)
        add(PrBodyFont + QStringLiteral("<bullet>Column 5 is the %GridAnnualMonthly% \"Annuity After-Tax Tax Income\" "
                                      "with a %ExclusionRatio% Exclusion Ratio. The Exclusion Ratio expires upon "
                                      "%SpouseName%'s IRS life expectancy (%ExclusionExpireDate%), after which the "
                                      "annuity will be fully taxable (with an after-tax value of "
                                      "%GridAfterTaxAnnuityNoExlcusion%%GridAfterTaxAnnuityNoExclusionNotIncluded%)."
                                      "</bullet></Font>"));
    if (o1Spouse)
        add(PrBodyFont + QStringLiteral("<bullet>Columns %Pg7_LowerIncomeColumns% display the %Option1Name% pre-tax and "
                                      "after-tax income from the %PensionPlanNameShort%, which provides a lower "
                                      "survivor benefit income.</bullet></Font>"));
    if (aCOLA || aSideFund) {
        QString text = PrBodyFont + QStringLiteral("<bullet>Columns %Pg7_PMaxResereFundColumns% relate to the "
                                                 "%ReserveFund%. This account is used ");
        if (pm.PayoutMethod() == pmpmInterest) {
            text += QStringLiteral("to invest the life insurance proceeds to provide the surviving spouse with the same "
                                   "after-tax income as %Option2Name%");
            if (aCOLA)
                text += QStringLiteral(" including the projected cost-of-living adjustment");
        } else {
            text += aCOLA ? QStringLiteral("for mirroring the cost-of-living adjustment projected in %Option2Name%.")
                          : QStringLiteral("to provide ");
            if (aSideFund) {
                if (aCOLA)
                    text += QStringLiteral(" It provides ");
                text += QStringLiteral("a balance of %SideFundFinalBalance% when %SpouseName% is %SpouseEndingAge%");
            }
        }
        text += QStringLiteral(".</bullet></Font>");
        add(text);
    }
}

QString TdmPMaxPrinting::EventLine(const TPMaxSpouseAnnuitizeEvent& aEvent, TPM_PayoutMethod aMethod) const
{
    const QString date = PrDate(aEvent.Date, "MMMM yyyy");
    const QString reserve = FPMConfig.ReserveName();
    if (aMethod == pmpmInterest)
        return QStringLiteral("%1: Deposit the life insurance proceeds of %2 into the %3 Fund.")
            .arg(date, PrMoney(aEvent.SideFundBalance), reserve);
    QString s = date + QStringLiteral(": ");
    const bool rest = aEvent.SideFundBalance > Currency();
    if (rest)
        s += QStringLiteral(" With the %1 of life insurance, annuitize %2")
                 .arg(PrMoney(aEvent.AnnuitizedBalance + aEvent.SideFundBalance), PrMoney(aEvent.AnnuitizedBalance));
    else
        s += QStringLiteral(" Annuitize the %1 life insurance").arg(PrMoney(aEvent.AnnuitizedBalance));
    if (aMethod == pmpmAnnuitizeDollarPerMonth)
        s += QStringLiteral(" at %1 per thousand per month").arg(TrimmedDollar(aEvent.AnnutiyRate));
    else if (aMethod == pmpmAnnuitizePercentPerYear)
        s += QStringLiteral(", paying out %1 of the account balance per year").arg(TrimmedPercent(aEvent.AnnutiyRate));
    s += QStringLiteral(" with an Exclusion Ratio of %1 (expires after %2).")
             .arg(TrimmedPercent(aEvent.ExclusionRatio), PrDate(aEvent.ExclusionExpireDate, "MMMM yyyy"));
    const int mult = GridMultiplier();
    s += QStringLiteral(" The pre-tax %1 payout is projected to be %2 (not included in the table below) with an "
                        "after-tax payout of %3.")
             .arg(mult == 12 ? QStringLiteral("annual") : QStringLiteral("monthly"),
                  PrMoney(aEvent.MonthlyPreTaxPayout * mult), PrMoney(aEvent.MonthlyAfterTaxPayoutWithExclusion * mult));
    if (rest)
        s += QStringLiteral(" Deposit the rest of the life insurance proceeds (%1) into the %2 Fund.")
                 .arg(PrMoney(aEvent.SideFundBalance), reserve);
    return s;
}

void TdmPMaxPrinting::AddCostAnalysis(TClientSpouse aCS, TPMaxLifeInsOption& aOption)
{
    const TPMLifeInsValues& v = aOption.InsValues;
    const TPMaxInsuanceNeed& need = aOption.InsNeeded;
    const TPMaxBothYear* first = need.BothYears.Count() > 0 ? &need.BothYears.Items(0) : nullptr;
    const QString na = QStringLiteral("N/A");
    const QString zero = QStringLiteral("$0");
    const Currency total = need.TotalInsurance();
    const Currency increase = total - v.LifeInsCurrLifeIns;
    const std::tuple<const char*, QString, QString> rows[] = {
        {"Pre-Retirement Death Benefit", QStringLiteral("Varies by Plan"), PrMoney(total)},
        {"Current Insurance Available", na, PrMoney(v.LifeInsCurrLifeIns)},
        {"Net Increase in Insurnace", na, PrMoney(increase < Currency() ? Currency() : increase)},
        {"Pre-Retirement Monthly Cost", na, PrMoney(v.LifeInsPreReitreMonthlyCost)},
        {"Monthly Cost at Retirement", first ? PrMoney(first->MonthyDiff()) : na, PrMoney(v.LifeInsRetireMonthlyCost)},
        {"Annual Cost at Retirement", first ? PrMoney(first->AnnualDiff()) : na, PrMoney(v.LifeInsRetireMonthlyCost * 12)},
        {"Number of Years to Pay at Retirement",
         aOption.Popup ? QStringLiteral("Spouse's Life") : QStringLiteral("Lifetime"),
         TrimmedValue(v.LifeInsYearsToPayAtRetire, 2) + QStringLiteral(" years")},
        {"Cash Value at Retirement", zero, PrMoney(v.LifeInsRetireCashValue)},
        {"Cash Value 10 Years After Retirement", zero, PrMoney(v.LifeInsCashValueRetirePlus10)},
        {"Expected Lifetime Cost", PrMoney(aOption.LifetimeCost), PrMoney(v.LifeInsLifeExpectCost)},
        {"Cash Value at Life Expectancy", zero, PrMoney(v.LifeInsCashValueAtLifeExpect)},
    };
    bool firstRow = true;
    for (const auto& [caption, value1, value2] : rows) {
        TPMCostAnalysisItem& item = FCostAnalysisItems.Add(aCS, QString::fromUtf8(caption), value1, value2);
        item.Value2ShowLine = !firstRow && !v.PrintLifeInsuranceValuesInReport;
        firstRow = false;
    }
}

void TdmPMaxPrinting::PreparePrint(TClientSpouseSet aCSSet)
{
    FData.clear();
    FVars.clear();
    FFormatter->Vars().Clear();
    FPg2Objectives.Clear();
    FPg5Advantages.Clear();
    FPg5Disadvantages.Clear();
    FPg5Risks.Clear();
    FPg6CostOfOptionYears.Clear();
    FPg7ColumnDescrip.Clear();
    FPg7YearsInterest.Clear();
    FPg7YearInterestEvents.Clear();
    FPg7YearsAnnuity.Clear();
    FPg7YearAnnuityEvents.Clear();
    FCostAnalysisItems.Clear();
    FPrintingIdx = 0;
    EnterModuleVars();
    for (int cs = csClient; cs <= FPMCalcs.RetireCalcs().HighCS(); ++cs) {
        TPMaxPerson& person = FPMCalcs.GetPerson(TClientSpouse(cs));
        if (!aCSSet.Contains(TClientSpouse(cs)) || !person.CanPrint())
            continue;
        FData.emplace_back();
        Prepare(FData.back(), person);
    }
    const std::pair<const char*, int> counts[] = {
        {"plPenMaxPerson", int(FData.size())},
        {"plPenMaxContent", int(FData.size())},
        {"plPenMaxPg2Objectives", FPg2Objectives.Count()},
        {"plPenMaxPg5Adv", FPg5Advantages.Count()},
        {"plPenMaxPg5Dis", FPg5Disadvantages.Count()},
        {"plPenMaxPg5Risks", FPg5Risks.Count()},
        {"plPenMaxPg6CostOfOption", FPg6CostOfOptionYears.Count()},
        {"plPenMaxPg7ColumnDescips", FPg7ColumnDescrip.Count()},
        {"plPMaxYearsInterest", FPg7YearsInterest.Count()},
        {"plPMaxYearsInterestEvent", FPg7YearInterestEvents.Count()},
        {"plPMaxYearsAnnuity", FPg7YearsAnnuity.Count()},
        {"plPMaxYearsAnnuityEvent", FPg7YearAnnuityEvents.Count()},
        {"plPenMaxCostAnalysisItems", FCostAnalysisItems.Count()},
    };
    for (const auto& [name, count] : counts)
        FPipes.SetCount(QString::fromLatin1(name), count);
}

void TdmPMaxPrinting::Prepare(TPMaxContent& aRec, TPMaxPerson& aPerson)
{
    const TClientSpouse cs = aPerson.CS();
    TDBPensionMax& pm = aPerson.PensionMax();
    TDBActBaseOption& o1 = *aPerson.Option1();
    TDBActBaseOption& o2 = *aPerson.Option2();
    TDBAccount* act = pm.DBAct();
    const bool cola = act && act->HasCOLA();
    const bool sideFund = aPerson.UsesSideFund();
    aRec.CS = cs;
    aRec.AnnuitizeLifeIns = pm.AnnutizeAct();
    aRec.PensionMaxName = FPMConfig.LongName();
    aRec.PensionHasCOLA = cola;
    aRec.UsesSideFund = sideFund;
    aRec.Option1Name = o1.Name();
    aRec.Option1IncomeBoth = o1.MonthlyValue();
    aRec.Option1IncomeClient = o1.ClientValue();
    aRec.Option1IncomeSpouse = o1.SpouseValue();
    aRec.Option1SpouseHasIncome = o1.SpouseValue() > Currency();
    aRec.Option2Name = o2.Name();
    aRec.Option2IncomeBoth = o2.MonthlyValue();
    aRec.Option2IncomeClient = o2.ClientValue();
    aRec.Option2IncomeSpouse = o2.SpouseValue();
    aRec.Pg9_Header = FPMConfig.CustomDisclaimerHeader;
    aRec.Pg9_Disclaiemer = FPMConfig.CustomDisclaimer;

    // A second option the plan does not allow beside the first leaves no
    // selected result: the option-dependent pages stay empty.
    TPMaxLifeInsOption* selected = aPerson.Options().SelectedOption();
    if (!selected)
        return;
    TPMaxLifeInsOption& option = *selected;
    const TPMaxInsuanceNeed& need = option.InsNeeded;
    aRec.Option1LifeIns = need.TotalInsurance();
    EnterPersonVars(aPerson, option);
    if (aRec.AnnuitizeLifeIns)
        aRec.LifeInsMonthyIncome = need.MonthlyPreTaxAnnuity;

    aRec.Pg1_Copy = Text(TMode::Plain, QStringLiteral(
        "Dear %Salutation%,%ParaBreak%Congratulations on your upcoming retirement! This is an important moment in your "
        "life, and the decisions you make now could have lasting effects for you and your spouse. We’ve developed this "
        "report to help you make an informed decision that results in the best combination of retirement income, "
        "flexibility, and control over your finances. Selecting the right survivor benefit option for %SpouseName% "
        "from the %PensionPlanNameShort% is an important decision that requires balancing income maximization with the "
        "need to provide for %SpouseName%. The %PensionMaxName% Strategy described in this report may provide more "
        "flexibility, maximize your retirement income, leave your estate with a greater legacy, and guarantee an "
        "income for %SpouseName%.%ParaBreak%The %PensionMaxName% Strategy is designed to allow you to take "
        "%HigherHighest% retirement income offered by your pension plan and at the same time provide security for "
        "%SpouseName% by using a portion of the extra income to purchase life insurance, the proceeds of which will be "
        "invested to provide lifetime income for %HimHer%. In the following pages, we provide additional details about "
        "the available strategies, explain their advantages and disadvantages, and analyze the potential cash flows "
        "and tax impacts for your financial situation. Our goal is to provide you with all the information needed to "
        "make the best decision possible for you and %SpouseName%.%ParaBreak%Please let us know if you have any "
        "questions after reviewing this information.%ParaBreak%Sincerely,%ParaBreak%%LineBreak%%LineBreak%"
        "%ContactInfo%"));
    aRec.Pg2_Header = QStringLiteral("Rationale for Selecting a Retirement Strategy");
    aRec.Pg2_CopyA = QStringLiteral(
        "Before diving into the details, let’s consider what’s most important when selecting a retirement strategy. "
        "Your priorities depend on your values and financial situation, but here are some of the most common "
        "objectives for retirement planning:");
    aRec.Pg2_CopyB = Text(TMode::Plain, QStringLiteral(
        "Surveys reveal that many retirees pick a retirement income option that provides lifetime income for the "
        "spouse or beneficiary. However, the %PensionMaxName% Strategy may be a better choice because it not only "
        "provides lifetime income for the spouse or beneficiary but also provides control and flexibility throughout "
        "retirement."));
    for (const QString& objective :
         {QStringLiteral("Maximize monthly income during retirement"),
          QStringLiteral("Maximize cost-of-living increases"),
          QStringLiteral("Provide continued income to %SpouseName% (or a beneficiary) if %HeShe% outlives you"),
          QStringLiteral("Maintain control over your retirement dollars"),
          QStringLiteral("Retain flexibility to adapt to changing circumstances"),
          QStringLiteral("Provide benefits to children, grandchildren, charitable organizations, and/or your estate"),
          QStringLiteral("Have cash available for unforeseen circumstances")})
        FPg2Objectives.Add(cs, Text(TMode::Rich, objective));

    aRec.Pg3_Header = Text(TMode::Rich, QStringLiteral("The Survivor Benefit Option Versus %PensionMaxName%"));
    aRec.Pg3_CopyA = Text(TMode::Rich, PrBodyFont + QStringLiteral(
        "As you consider retirement, you are faced with a very important choice: (1) You may choose %Option2Name% with "
        "a lower benefit for you but a %HigherBenefitText%, or (2) you may choose %Option1Name%, which maximizes your "
        "monthly income %Option1SurvivorBenefitIncomeDescrip%.</Font>"));
    aRec.Pg3_SubHeader = QStringLiteral("Comparison of Two Retirement Strategies");
    aRec.Pg3_CopyB = Text(TMode::Rich, PrBodyFont + QStringLiteral(
        "Let’s compare two retirement income strategies, summarized below, that can provide %SpouseName% with a "
        "lifetime income.</Font>"));

    switch (pm.PayoutMethod()) {
    case pmpmAnnuitizeDollarPerMonth:
        aRec.LifeInsInvestDescrip = QStringLiteral("%1 per thousand per month").arg(TrimmedDollar(pm.ProductPayoutRate()));
        break;
    case pmpmInterest:
        aRec.LifeInsInvestDescrip = QStringLiteral("a %1 rate of return per year").arg(TrimmedPercent(pm.SideFundRate()));
        break;
    case pmpmAnnuitizePercentPerYear:
        aRec.LifeInsInvestDescrip = QStringLiteral("%1 payout per year").arg(TrimmedPercent(pm.ProductPayoutRate()));
        break;
    default:
        aRec.LifeInsInvestDescrip = QStringLiteral("Unresolved");
    }

    aRec.Pg4_Header = QStringLiteral("Evaluating the Survivor Benefit Option Against Private Life Insurance");
    aRec.Pg4_LeftOpening = Text(TMode::Rich, QStringLiteral(
        "If you select %Option2Name% and %SpouseName% outlives you, the %PensionPlanNameShort% is projected to provide "
        "%SpouseName% with %Option2IncomeSpouse% each month."));
    aRec.Pg4_LeftBody = Text(TMode::Rich, QStringLiteral(
        "This income may also include a cost-of-living adjustment. (Please refer to the %PensionPlanNameShort% "
        "%Pg4Plan%document for details.) This survivor benefit option guarantees an income for %SpouseName% if "
        "%heshe% outlives you.%ParaBreak%Guaranteeing an income (as the survivor benefit option does) when someone "
        "passes away is called insurance. By selecting %Option2Name% rather than %Option1Name% (an initial reduction "
        "of %Option2IncomeBothReduce% in monthly income), you are in effect purchasing insurance from the "
        "%PensionPlanNameShort%. But that is not your only option."));
    const bool spouseNamed =
        VarValue(QStringLiteral("%SpouseName%")).compare(QStringLiteral("your spouse"), Qt::CaseInsensitive) != 0;
    aRec.Pg4_Center = Text(TMode::Rich, QStringLiteral("Ensure Monthly Income for ") +
                                            (spouseNamed ? QStringLiteral("%SpouseName%") : QStringLiteral("Your Spouse")));
    aRec.Pg4_RightOpening =
        Text(TMode::Rich, QStringLiteral("The %PensionMaxName% Strategy turns to the private market to provide similar "
                                         "benefits."));
    aRec.Pg4_RightBody = Text(TMode::Rich, QStringLiteral(
        "With this strategy, you select the higher income option and use some or all of that greater income to "
        "purchase life insurance. If you pass away before %SpouseName%, %heshe% invests the life insurance proceeds in "
        "an annuity that yields a monthly income for the rest of %hisher% life.%ParaBreak%These two strategies may "
        "appear to be equals, but let’s consider what happens if you outlive %SpouseName%. If you’ve chosen "
        "%Option2Name%, %Pg4Option2ClientCostDescrtip%. In contrast, with %Option1Name%, the life insurance policy "
        "remains in place, and you can choose to designate another beneficiary or surrender the policy for its cash "
        "value. This flexibility is one of the main advantages of the %PensionMaxName% Strategy."));
    aRec.Pg4_BtmCopy = Text(TMode::Rich, QStringLiteral(
        "<Font Name=%FontBodyName%,Size=%FontBodySize%,Color=%PenMaxColor%>Although %PensionMaxName% may be an "
        "excellent option for some retirees, it isn’t for everyone. <bold>You and your financial advisor should "
        "carefully consider the following factors before selecting this strategy.</bold></Font>"));
    aRec.Pg4_Disclaimer = Text(TMode::Plain, QStringLiteral(
        "The analysis presented in this report attempts to reflect the first four factors. Obviously, most situations "
        "are more complex than the data entered into a computer. As with any financial decision that has long-term "
        "consequences, we recommend that you consult with %SpouseName%, accountant, and tax advisor before making any "
        "decision."));
    aRec.pg4_Circle1 = Text(TMode::Rich, QStringLiteral("The age and projected life expectancy of you and %SpouseName%"));
    aRec.pg4_Circle2 = Text(TMode::Rich, QStringLiteral(
        "The cost of taking %Option2Name% over %Option1Name%, not only for the first month but also over your life "
        "expectancy, with consideration of cost-of-living adjustments"));
    aRec.pg4_Circle3 = QStringLiteral("Any health insurance or other plan-related benefits tied to the pension");
    aRec.pg4_Circle4 = QStringLiteral("Your tax bracket and financial situation");
    aRec.pg4_Circle5 = QStringLiteral("Your health and insurability");

    aRec.Pg5_Header = Text(TMode::Plain, QStringLiteral("%PensionMaxName%") + PrCRLF +
                                             QStringLiteral("Advantages, Disadvantages, and Risks"));
    aRec.Pg5_Body = Text(TMode::Plain, QStringLiteral(
        "Before we crunch the numbers to analyze the long-term financial consequences of both options, let’s consider "
        "the advantages and disadvantages of the %PensionMaxName% Strategy."));
    aRec.Pg5_AdvHeader = QStringLiteral("Advantages");
    for (const QString& text : {
             QStringLiteral("<bold>Maximum Income</bold> - Receive the maximum guaranteed monthly income from your "
                            "pension plan."),
             QStringLiteral("<bold>Beneficiary Changes</bold> - If you outlive %SpouseName%, you may change the "
                            "beneficiary of your life insurance policy to your children or anyone else, or you may "
                            "surrender the insurance policy for its cash value."),
             QStringLiteral("<bold>Flexibility</bold> - If %SpouseName% outlives you, %HeShe% can decide how to invest "
                            "the insurance benefit or even opt for a tax-free, lump-sum benefit. In some cases, "
                            "%SpouseName% may be able to designate a second beneficiary, providing substantial "
                            "benefits to your children or others."),
             QStringLiteral("<bold>Cash Reserves</bold> - If the insurance premiums are less than the difference in "
                            "the monthly benefit between %Option2Name% and %Option1Name%, additional cash reserves are "
                            "available for emergencies or other expenses. In some cases, insurance premium payments "
                            "may stop after a period of time, freeing up additional cash reserves."),
             QStringLiteral("<bold>Control</bold> - You retain control of your retirement dollars instead of giving "
                            "control to your retirement plan administrators.")})
        FPg5Advantages.Add(cs, Text(TMode::Rich, text));
    aRec.Pg5_DisHeader = QStringLiteral("Disadvantages");
    for (const QString& text : {
             QStringLiteral("<bold>Monthly Income</bold> - %SpouseName% is not guaranteed any income from your pension "
                            "plan. If %SpouseName% outlives you, %HisHer% monthly income will be solely from returns on "
                            "the invested life insurance benefit."),
             QStringLiteral("<bold>Health Insurance</bold> - Your spouse may lose health insurance or other benefits "
                            "provided by the %PensionPlanNameShort% if the survivor benefit option is not selected. "
                            "Please refer to your plan for details.")})
        FPg5Disadvantages.Add(cs, Text(TMode::Rich, text));
    aRec.Pg5_RisksHeader = QStringLiteral("Risks");
    for (const QString& text : {
             QStringLiteral("<bold>Returns</bold> - Interest rates and annuity factors fluctuate. The values in this "
                            "illustration may be higher (or lower) than actual rates and factors in the future."),
             QStringLiteral("<bold>Taxes</bold> - Laws regarding the taxation of life insurance and/or annuity payouts "
                            "may change.")})
        FPg5Risks.Add(cs, Text(TMode::Rich, text));

    aRec.Pg6_Header = QStringLiteral("The Cumulative Costs of the Survivor Benefit Option");
    aRec.Pg6_BodyA = Text(TMode::Rich, QStringLiteral(
        "Selecting %Option2Name% instead of %Option1Name% reduces your monthly income from %Option1IncomeBoth% to "
        "%Option2IncomeBoth%. The income difference may not seem significant, but let’s look at what this difference "
        "might cost you over the course of your retirement."));
    aRec.Pg6_SubHeader = QStringLiteral("Detailed Cost Analysis ");
    aRec.Pg6_BodyB = Text(TMode::Rich, QStringLiteral("Cost Analysis for Selecting %Option2Name% Rather Than %Option1Name%"));
    aRec.Pg6_LeftBody = Text(TMode::Rich, PrNotationFont + QStringLiteral(
        "<Bold>Monthly cost</bold> is the monthly reduction in pension benefits needed to provide a higher income for "
        "the beneficiary. The cost rises each year due to the cost-of-living adjustment (COLA). For example, if the "
        "higher option pays a monthly income of $5,000, and the reduced option pays $4,500, the first-year cost to "
        "take the option is $500. If the COLA is 2%, in the second year the higher option will pay $5,100 ($5,000 * "
        "1.02), and the reduced option will pay $4,590 ($4,500 * 1.02), so the cost of taking the option increases to "
        "$510.</Font>"));
    aRec.Pg6_LeftFooter = Text(TMode::Rich, PrNotationFont + QStringLiteral(
        "The potential cumulative cost of taking the option with the higher beneficiary income over your life "
        "expectancy is <bold>%LifetimeCost%</bold>.</Font>"));

    for (int i = 0; i < need.BothYears.Count(); ++i)
        FPg6CostOfOptionYears.Add(need.BothYears.Items(i));

    aRec.Pg7_Header = QStringLiteral("Understanding the Projected Cash Flow");
    AddColumnDescriptions(aPerson, option, cola, sideFund);

    const TPMaxSpouseValuesList& years =
        FPMConfig.GridCashFlowIncomeType == pmcfitAvgMonthly ? need.SpouseAvgMonthly : need.SpouseYears;
    aRec.GridLastYearNuMonths = years.Empty() ? 1 : years.Last().NumMonths;
    const TPM_PayoutMethod method = pm.PayoutMethod();
    for (int y = 0; y < years.Count(); ++y) {
        const TPMaxSpouseValues& year = years.Items(y);
        const bool last = y == years.Count() - 1;
        const int yearID = method == pmpmInterest ? FPg7YearsInterest.Count() : FPg7YearsAnnuity.Count();
        if (method == pmpmInterest)
            FPg7YearsInterest.Add(year).IsLastYear = last;
        else
            FPg7YearsAnnuity.Add(year).IsLastYear = last;
        TPMaxYearEvents& events = method == pmpmInterest ? FPg7YearInterestEvents : FPg7YearAnnuityEvents;
        for (int e = 0; e < year.AnnuityEvents.Count(); ++e)
            events.Add(yearID, EventLine(year.AnnuityEvents.Items(e), method));
    }

    aRec.Pg8_Header = QStringLiteral("Final Considerations");
    aRec.Pg8_Body = Text(TMode::Plain, QStringList{
        QStringLiteral("Retirement planning is so important. Retirees' key goals are often to find a balance between "
                       "maximizing their income (to live comfortably in retirement), having security, and having "
                       "flexibility for unplanned circumstances. Most retirees also want to take steps to ensure that "
                       "their spouse will be financially secure after they pass away."),
        QStringLiteral("A lot can change in retirement. You need flexibility so that you and your family can adapt to "
                       "changing circumstances. You need to have control of your money in retirement—control that will "
                       "allow you to continue to meet your family’s needs. Don’t make a decision that will limit your "
                       "choices in retirement and end up costing you and your family more."),
        QStringLiteral("One of your options is to select %Option2Name%. On the surface, selecting an option that "
                       "provides income for %SpouseName% after your death may seem like a good plan, but this choice "
                       "initially reduces your monthly income by %Option2IncomeBothReduce% per month%AndIfYouOutlive%. "
                       "Under the retirement plan, that is the cost of providing %SpouseName% with a monthly income. "
                       "What’s more, once you make this choice, it may be irrevocable. How can you possibly take care "
                       "of an emergency or adapt to changes in your circumstances without the flexibility to change "
                       "your options?"),
        QStringLiteral("Fortunately, you have another option. The %PensionMaxName% Strategy allows you to receive "
                       "%HigherHighest% monthly income from your retirement plan and continue to provide income for "
                       "%SpouseName% after your death through the use of a private life insurance policy. This option "
                       "also gives you the flexibility and control to make changes during retirement, allowing you to "
                       "adapt to changing circumstances."),
        QStringLiteral("The decision is yours. We look forward to answering any questions and guiding you through this "
                       "important decision in preparing for retirement. We know you have your choice of financial "
                       "advisors, and we appreciate your trust.")}.join(PrCRLF + PrCRLF));
    aRec.CostAnalysis.Header = QStringLiteral("Cost Analysis Summary");
    aRec.CostAnalysis.Descrip = QStringLiteral(
        "Selecting life insurance or an option with a survivor benefit plan is not typically a right-or-wrong "
        "decision. There are various items to consider before making a final decision. Below are several key "
        "comparison to review before making a final decision.");
    aRec.CostAnalysis.Footer =
        QStringLiteral("A life insurance company proposal should be provided by the agent to verify the values shown above.");
    AddCostAnalysis(cs, option);
}
