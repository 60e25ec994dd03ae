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

QVariant PrMoneyValue(Currency aValue)
{
    return QVariant::fromValue(aValue);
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
    auto contentOf = [this](int aRecord) -> const TPMaxContent* {
        return aRecord >= 0 && aRecord < int(FData.size()) ? &FData[size_t(aRecord)] : nullptr;
    };
    Add(QStringLiteral("plPenMaxPerson"), PMaxPipelineFields({{"CS_ID", F::pftInteger}}),
        [this, contentOf](int aRecord, const QString& aField) -> QVariant {
            const TPMaxContent* c = contentOf(aRecord);
            if (!c)
                return {};
            FPrintingIdx = aRecord;
            return PMaxFieldIs(aField, "CS_ID") ? PrCS(c->CS) : QVariant();
        });
    QList<TReportPipelineField> content = PMaxPipelineFields(
        {{"CS_ID", F::pftInteger}, {"AnnuitizeLifeInsurance", F::pftBoolean}, {"Option1Name", F::pftString},
         {"Option1IncomeBoth", F::pftCurrency}, {"Option1IncomeClient", F::pftCurrency},
         {"Option1IncomeSpouse", F::pftCurrency}, {"Option1LifeIns", F::pftCurrency},
         {"Option1HasSpouseIncome", F::pftBoolean}, {"Option2Name", F::pftString},
         {"Option2IncomeBoth", F::pftCurrency}, {"Option2IncomeClient", F::pftCurrency},
         {"Option2IncomeSpouse", F::pftCurrency}, {"LifeInsInvestDescrip", F::pftString},
         {"LifeInsMonthyIncome", F::pftCurrency}, {"PensionHasCOLA", F::pftBoolean}, {"UsesSideFund", F::pftBoolean},
         {"GridLastYearNuMonths", F::pftInteger}, {"CostAnalysis_Header", F::pftMemo},
         {"CostAnalysis_Descrip", F::pftMemo}, {"CostAnalysis_Footer", F::pftMemo},
         {"CostAnalysis_HasInsValues", F::pftBoolean}, {"Pg9_Disclaimer", F::pftMemo}});
    for (const char* text :
         {"Pg1_Copy", "Pg2_Header", "Pg2_CopyA", "Pg2_CopyB", "Pg3_Header", "Pg3_CopyA", "Pg3_SubHeader", "Pg3_CopyB",
          "Pg4_Header", "Pg4_LeftOpening", "Pg4_LeftBody", "Pg4_Center", "Pg4_RightOpening", "Pg4_RightBody",
          "Pg4_BtmCopy", "Pg4_Disclaimer", "pg4_Btm_Circle1", "pg4_Btm_Circle2", "pg4_Btm_Circle3", "pg4_Btm_Circle4",
          "pg4_Btm_Circle5", "Pg5_Header", "Pg5_Body", "Pg5_AdvHeader", "Pg5_DisHeader", "Pg5_RisksHeader",
          "Pg6_Header", "Pg6_BodyA", "Pg6_SubHeader", "Pg6_BodyB", "Pg6_LeftBody", "Pg6_LeftFooter", "Pg7_Header",
          "Pg8_Header", "Pg8_Body", "Pg9_Header"}) {
        TReportPipelineField f;
        f.Name = QString::fromLatin1(text);
        f.Type = F::pftMemo;
        content << f;
    }
    Add(QStringLiteral("plPenMaxContent"), content,
        [this](int aRecord, const QString& aField) { return ContentValue(aRecord, aField); });

    QList<TReportPipelineField> config;
    for (const char* font : {"Header", "SubHeader", "Body", "Notation", "GridHeader", "Grid", "Footer"})
        for (const auto& [suffix, type] : std::initializer_list<std::pair<const char*, F>>{
                 {"FontName", F::pftString}, {"FontColor", F::pftInteger}, {"FontSize", F::pftInteger},
                 {"FontBold", F::pftBoolean}}) {
            TReportPipelineField f;
            f.Name = QString::fromLatin1(font) + QString::fromLatin1(suffix);
            f.Type = type;
            config << f;
        }
    config << PMaxPipelineFields({{"PenMaxColor", F::pftInteger}, {"PensionColor", F::pftInteger},
                      {"BottomOffsetHeader", F::pftFloat}, {"BottomOffsetBody", F::pftFloat},
                      {"ReserveName", F::pftString}, {"PensionMaxName", F::pftString}, {"VLineColor", F::pftInteger},
                      {"HLineColor", F::pftInteger}, {"GridHasAnnualValues", F::pftBoolean}});
    Add(QStringLiteral("plPenMaxConfig"), config,
        [this](int aRecord, const QString& aField) { return aRecord == 0 ? ConfigValue(aField) : QVariant(); })
        .SetRecordCount(1);

    auto strings = [this](const TPMaxPersonStrings& aList, bool aLetter) {
        return [&aList, aLetter](int aRecord, const QString& aField) -> QVariant {
            const TPMaxPersonString* s = aList.Find(aRecord);
            if (!s)
                return {};
            if (PMaxFieldIs(aField, "CS_ID"))
                return PrCS(s->CS);
            if (PMaxFieldIs(aField, "Descrip"))
                return s->Descrip;
            if (aLetter && PMaxFieldIs(aField, "Letter")) {
                // Lettered from "a" on each person's page.
                int position = 0;
                for (int i = 0; i < aRecord; ++i)
                    position += aList.Items(i).CS == s->CS ? 1 : 0;
                return QString(QChar(97 + position % 26));
            }
            return {};
        };
    };
    const auto descrip = PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"Descrip", F::pftMemo}});
    Add(QStringLiteral("plPenMaxPg2Objectives"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"Letter", F::pftString}, {"Descrip", F::pftMemo}}),
        strings(FPg2Objectives, true));
    Add(QStringLiteral("plPenMaxPg5Adv"), descrip, strings(FPg5Advantages, false));
    Add(QStringLiteral("plPenMaxPg5Dis"), descrip, strings(FPg5Disadvantages, false));
    Add(QStringLiteral("plPenMaxPg5Risks"), descrip, strings(FPg5Risks, false));
    Add(QStringLiteral("plPenMaxPg6CostOfOption"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"Year", F::pftInteger}, {"Age", F::pftInteger},
                {"Monthly", F::pftCurrency}, {"Accum", F::pftCurrency}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            const TPMaxCostOfOptionYear* y = FPg6CostOfOptionYears.Find(aRecord);
            if (!y)
                return {};
            if (PMaxFieldIs(aField, "CS_ID"))
                return PrCS(y->CS);
            if (PMaxFieldIs(aField, "Year"))
                return y->Year;
            if (PMaxFieldIs(aField, "Age"))
                return y->Age;
            if (PMaxFieldIs(aField, "Monthly"))
                return PrMoneyValue(y->Monthly);
            if (PMaxFieldIs(aField, "Accum"))
                return PrMoneyValue(y->Accum);
            return {};
        });
    Add(QStringLiteral("plPenMaxPg7ColumnDescips"), descrip, strings(FPg7ColumnDescrip, false));

    auto yearCommon = [](int aRecord, const auto& y, const QString& aField) -> QVariant {
        if (PMaxFieldIs(aField, "Year_ID"))
            return aRecord;
        if (PMaxFieldIs(aField, "CS_ID"))
            return PrCS(y.CS);
        if (PMaxFieldIs(aField, "Date"))
            return y.Date;
        if (PMaxFieldIs(aField, "IsLeastYear"))
            return y.IsLastYear;
        if (PMaxFieldIs(aField, "SpouseAge"))
            return y.SpouseAge;
        if (PMaxFieldIs(aField, "OptionPreTax"))
            return PrMoneyValue(y.OptionPreTax);
        if (PMaxFieldIs(aField, "OptionAfterTax"))
            return PrMoneyValue(y.OptionAfterTax);
        if (PMaxFieldIs(aField, "ReserveInterest"))
            return PrMoneyValue(y.ReserveInterest);
        if (PMaxFieldIs(aField, "ReserveBalance"))
            return PrMoneyValue(y.ReserveBalance);
        if (PMaxFieldIs(aField, "PMaxOptionPreTax"))
            return PrMoneyValue(y.PMaxOptionPreTax);
        if (PMaxFieldIs(aField, "PMaxOptionAfterTax"))
            return PrMoneyValue(y.PMaxOptionAfterTax);
        return {};
    };
    Add(QStringLiteral("plPMaxYearsInterest"),
        PMaxPipelineFields({{"Year_ID", F::pftInteger}, {"CS_ID", F::pftInteger}, {"Date", F::pftString},
                {"IsLeastYear", F::pftBoolean}, {"SpouseAge", F::pftInteger}, {"OptionPreTax", F::pftCurrency},
                {"OptionAfterTax", F::pftCurrency}, {"ReserveInterest", F::pftCurrency},
                {"ReserveTax", F::pftCurrency}, {"ReserveDeposit", F::pftCurrency},
                {"ReserveWithdrawal", F::pftCurrency}, {"ReserveBalance", F::pftCurrency},
                {"PMaxOptionPreTax", F::pftCurrency}, {"PMaxOptionAfterTax", F::pftCurrency},
                {"PMaxTotalAfterTaxIncome", F::pftCurrency}}),
        [this, yearCommon](int aRecord, const QString& aField) -> QVariant {
            const TPMaxInterestYear* y = FPg7YearsInterest.Find(aRecord);
            if (!y)
                return {};
            if (PMaxFieldIs(aField, "ReserveTax"))
                return PrMoneyValue(-y->ReserveTax);
            if (PMaxFieldIs(aField, "ReserveWithdrawal"))
                return PrMoneyValue(y->ReserveDepositWithdrawal);
            if (PMaxFieldIs(aField, "PMaxTotalAfterTaxIncome"))
                return PrMoneyValue(y->PMaxTotalAfterTaxIncome);
            return yearCommon(aRecord, *y, aField);
        });
    Add(QStringLiteral("plPMaxYearsAnnuity"),
        PMaxPipelineFields({{"Year_ID", F::pftInteger}, {"CS_ID", F::pftInteger}, {"Date", F::pftString},
                {"IsLeastYear", F::pftBoolean}, {"SpouseAge", F::pftInteger}, {"OptionPreTax", F::pftCurrency},
                {"OptionAfterTax", F::pftCurrency}, {"AnnuityPreTax", F::pftCurrency},
                {"AnnuityAfterTax", F::pftCurrency}, {"ReserveInterest", F::pftCurrency},
                {"ReserveTax", F::pftCurrency}, {"ReserveWithdrawal", F::pftCurrency},
                {"ReserveBalance", F::pftCurrency}, {"PMaxOptionPreTax", F::pftCurrency},
                {"PMaxOptionAfterTax", F::pftCurrency}}),
        [this, yearCommon](int aRecord, const QString& aField) -> QVariant {
            const TPMaxAnnuityYear* y = FPg7YearsAnnuity.Find(aRecord);
            if (!y)
                return {};
            if (PMaxFieldIs(aField, "AnnuityPreTax"))
                return PrMoneyValue(y->AnnuityPreTax);
            if (PMaxFieldIs(aField, "AnnuityAfterTax"))
                return PrMoneyValue(y->AnnuityAfterTax);
            if (PMaxFieldIs(aField, "ReserveTax"))
                return PrMoneyValue(-y->ReserveTaxes);
            if (PMaxFieldIs(aField, "ReserveWithdrawal"))
                return PrMoneyValue(y->ReserveWithdrawal);
            return yearCommon(aRecord, *y, aField);
        });
    auto events = [](const TPMaxYearEvents& aList) {
        return [&aList](int aRecord, const QString& aField) -> QVariant {
            const TPMaxYearEvent* e = aList.Find(aRecord);
            if (!e)
                return {};
            if (PMaxFieldIs(aField, "Year_ID"))
                return e->YearID;
            if (PMaxFieldIs(aField, "Descrip"))
                return e->Descrip;
            return {};
        };
    };
    const auto eventFields = PMaxPipelineFields({{"Year_ID", F::pftInteger}, {"Descrip", F::pftMemo}});
    Add(QStringLiteral("plPMaxYearsInterestEvent"), eventFields, events(FPg7YearInterestEvents));
    Add(QStringLiteral("plPMaxYearsAnnuityEvent"), eventFields, events(FPg7YearAnnuityEvents));
    Add(QStringLiteral("plPenMaxCostAnalysisItems"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"Caption", F::pftString}, {"Value1", F::pftString},
                {"Value2", F::pftString}, {"Value2ShowLine", F::pftBoolean}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            const TPMCostAnalysisItem* i = FCostAnalysisItems.Find(aRecord);
            if (!i)
                return {};
            if (PMaxFieldIs(aField, "CS_ID"))
                return PrCS(i->CS);
            if (PMaxFieldIs(aField, "Caption"))
                return i->Caption;
            if (PMaxFieldIs(aField, "Value1"))
                return i->Value1;
            if (PMaxFieldIs(aField, "Value2"))
                return i->Value2;
            if (PMaxFieldIs(aField, "Value2ShowLine"))
                return i->Value2ShowLine;
            return {};
        });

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

TJITPipeline& TdmPMaxPrinting::Add(const QString& aName, QList<TReportPipelineField> aFields,
                                   std::function<QVariant(int, const QString&)> aGetter)
{
    return FPipes.Add(aName, std::move(aFields), std::move(aGetter));
}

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

QVariant TdmPMaxPrinting::ContentValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FData.size()))
        return {};
    FPrintingIdx = aRecord;
    const TPMaxContent& c = FData[size_t(aRecord)];
    if (PMaxFieldIs(aField, "CS_ID"))
        return PrCS(c.CS);
    if (PMaxFieldIs(aField, "AnnuitizeLifeInsurance"))
        return c.AnnuitizeLifeIns;
    if (PMaxFieldIs(aField, "Option1Name"))
        return c.Option1Name;
    if (PMaxFieldIs(aField, "Option1IncomeBoth"))
        return PrMoneyValue(c.Option1IncomeBoth);
    if (PMaxFieldIs(aField, "Option1IncomeClient"))
        return PrMoneyValue(c.Option1IncomeClient);
    if (PMaxFieldIs(aField, "Option1IncomeSpouse"))
        return PrMoneyValue(c.Option1IncomeSpouse);
    if (PMaxFieldIs(aField, "Option1LifeIns"))
        return PrMoneyValue(c.Option1LifeIns);
    if (PMaxFieldIs(aField, "Option1HasSpouseIncome"))
        return c.Option1SpouseHasIncome;
    if (PMaxFieldIs(aField, "Option2Name"))
        return c.Option2Name;
    if (PMaxFieldIs(aField, "Option2IncomeBoth"))
        return PrMoneyValue(c.Option2IncomeBoth);
    if (PMaxFieldIs(aField, "Option2IncomeClient"))
        return PrMoneyValue(c.Option2IncomeClient);
    if (PMaxFieldIs(aField, "Option2IncomeSpouse"))
        return PrMoneyValue(c.Option2IncomeSpouse);
    if (PMaxFieldIs(aField, "LifeInsInvestDescrip"))
        return c.LifeInsInvestDescrip;
    if (PMaxFieldIs(aField, "LifeInsMonthyIncome"))
        return PrMoneyValue(c.LifeInsMonthyIncome);
    if (PMaxFieldIs(aField, "PensionHasCOLA"))
        return c.PensionHasCOLA;
    if (PMaxFieldIs(aField, "UsesSideFund"))
        return c.UsesSideFund;
    if (PMaxFieldIs(aField, "GridLastYearNuMonths"))
        return c.GridLastYearNuMonths;
    if (PMaxFieldIs(aField, "CostAnalysis_Header"))
        return c.CostAnalysis.Header;
    if (PMaxFieldIs(aField, "CostAnalysis_Descrip"))
        return c.CostAnalysis.Descrip;
    if (PMaxFieldIs(aField, "CostAnalysis_Footer"))
        return c.CostAnalysis.Footer;
    if (PMaxFieldIs(aField, "Pg9_Disclaimer"))
        return c.Pg9_Disclaiemer;
    static const std::vector<std::pair<const char*, QString TPMaxContent::*>> texts = {
        {"Pg1_Copy", &TPMaxContent::Pg1_Copy},
        {"Pg2_Header", &TPMaxContent::Pg2_Header},
        {"Pg2_CopyA", &TPMaxContent::Pg2_CopyA},
        {"Pg2_CopyB", &TPMaxContent::Pg2_CopyB},
        {"Pg3_Header", &TPMaxContent::Pg3_Header},
        {"Pg3_CopyA", &TPMaxContent::Pg3_CopyA},
        {"Pg3_SubHeader", &TPMaxContent::Pg3_SubHeader},
        {"Pg3_CopyB", &TPMaxContent::Pg3_CopyB},
        {"Pg4_Header", &TPMaxContent::Pg4_Header},
        {"Pg4_LeftOpening", &TPMaxContent::Pg4_LeftOpening},
        {"Pg4_LeftBody", &TPMaxContent::Pg4_LeftBody},
        {"Pg4_Center", &TPMaxContent::Pg4_Center},
        {"Pg4_RightOpening", &TPMaxContent::Pg4_RightOpening},
        {"Pg4_RightBody", &TPMaxContent::Pg4_RightBody},
        {"Pg4_BtmCopy", &TPMaxContent::Pg4_BtmCopy},
        {"Pg4_Disclaimer", &TPMaxContent::Pg4_Disclaimer},
        {"pg4_Btm_Circle1", &TPMaxContent::pg4_Circle1},
        {"pg4_Btm_Circle2", &TPMaxContent::pg4_Circle2},
        {"pg4_Btm_Circle3", &TPMaxContent::pg4_Circle3},
        {"pg4_Btm_Circle4", &TPMaxContent::pg4_Circle4},
        {"pg4_Btm_Circle5", &TPMaxContent::pg4_Circle5},
        {"Pg5_Header", &TPMaxContent::Pg5_Header},
        {"Pg5_Body", &TPMaxContent::Pg5_Body},
        {"Pg5_AdvHeader", &TPMaxContent::Pg5_AdvHeader},
        {"Pg5_DisHeader", &TPMaxContent::Pg5_DisHeader},
        {"Pg5_RisksHeader", &TPMaxContent::Pg5_RisksHeader},
        {"Pg6_Header", &TPMaxContent::Pg6_Header},
        {"Pg6_BodyA", &TPMaxContent::Pg6_BodyA},
        {"Pg6_SubHeader", &TPMaxContent::Pg6_SubHeader},
        {"Pg6_BodyB", &TPMaxContent::Pg6_BodyB},
        {"Pg6_LeftBody", &TPMaxContent::Pg6_LeftBody},
        {"Pg6_LeftFooter", &TPMaxContent::Pg6_LeftFooter},
        {"Pg7_Header", &TPMaxContent::Pg7_Header},
        {"Pg8_Header", &TPMaxContent::Pg8_Header},
        {"Pg8_Body", &TPMaxContent::Pg8_Body},
        {"Pg9_Header", &TPMaxContent::Pg9_Header},
    };
    for (const auto& [name, member] : texts)
        if (PMaxFieldIs(aField, name))
            return c.*member;
    return {};
}

QVariant TdmPMaxPrinting::ConfigValue(const QString& aField) const
{
    const std::pair<const char*, TZARQReportFont*> fonts[] = {
        {"Header", &FPMConfig.HeaderFont()},         {"SubHeader", &FPMConfig.SubheaderFont()},
        {"Body", &FPMConfig.BodyFont()},             {"Notation", &FPMConfig.NotationFont()},
        {"GridHeader", &FPMConfig.GridHeaderFont()}, {"Grid", &FPMConfig.GridFont()},
        {"Footer", &FPMConfig.FooterFont()}};
    for (const auto& [prefix, font] : fonts) {
        const QString p = QString::fromLatin1(prefix);
        if (aField.compare(p + QStringLiteral("FontName"), Qt::CaseInsensitive) == 0)
            return font->Name;
        if (aField.compare(p + QStringLiteral("FontColor"), Qt::CaseInsensitive) == 0)
            return font->Color;
        if (aField.compare(p + QStringLiteral("FontSize"), Qt::CaseInsensitive) == 0)
            return font->Size;
        if (aField.compare(p + QStringLiteral("FontBold"), Qt::CaseInsensitive) == 0)
            return font->Bold;
    }
    if (PMaxFieldIs(aField, "PenMaxColor"))
        return FPMConfig.ReportPMaxColor;
    if (PMaxFieldIs(aField, "PensionColor"))
        return FPMConfig.ReportPensionColor;
    if (PMaxFieldIs(aField, "BottomOffsetHeader"))
        return FPMConfig.BottomOffsetHeader;
    if (PMaxFieldIs(aField, "BottomOffsetBody"))
        return FPMConfig.BottomOffsetBody;
    if (PMaxFieldIs(aField, "ReserveName"))
        return FPMConfig.ReserveName();
    if (PMaxFieldIs(aField, "PensionMaxName"))
        return FPMConfig.LongName();
    if (PMaxFieldIs(aField, "VLineColor") || PMaxFieldIs(aField, "HLineColor"))
        return 8421504;
    if (PMaxFieldIs(aField, "GridHasAnnualValues"))
        return FPMConfig.GridCashFlowIncomeType == pmcfitAnnual;
    return {};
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
