#include "reports/pensionmax/PMaxCalcsDM.h"

#include "database/master/dmMaster.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "reports/pensionmax/PensionMaxConfig.h"

#include <QDate>
#include <QLocale>
#include <QtDebug>

namespace {

using F = TPipelineFieldType;

QVariant Money(Currency aValue)
{
    return QVariant::fromValue(aValue);
}

QString MoneyText(const char* aFormat, Currency aValue)
{
    return Format(QString::fromLatin1(aFormat), {QVariant::fromValue(aValue)});
}

QString YearsText(double aYears)
{
    return GetYearsDescription(aYears, true);
}

} // namespace

// ---------------------------------------------------------------- fixed texts

const QStringList& PMaxAdvantagesRetirePlan()
{
    static const QStringList texts = {
        QStringLiteral("Receive a guaranteed monthly income."),
        QStringLiteral("Allows you to take the maximum monthly income from your retirement plan."),
        QStringLiteral("Your beneficiary will receive a guaranteed monthly income if you do not select the maximum "
                       "option."),
        QStringLiteral("You may receive a cost-of-living adjustment."),
    };
    return texts;
}

const QStringList& PMaxAdvantagesPensionMax()
{
    static const QStringList texts = {
        QStringLiteral("Receive a guaranteed monthly income. Allows you to take the maximum monthly income from your "
                       "retirement plan."),
        QStringLiteral("If your beneficiary dies first, you may change your beneficiary to your children or anyone "
                       "else you desire. In addition you may surrender the insurance policy for the cash value."),
        QStringLiteral("If you die first your beneficiary can choose how he/she wants to continue the benefit "
                       "allowing them flexibility"),
        QStringLiteral("Interest rates and annuity factors for monthly income are set at the time of death and may be "
                       "higher or lower in the future."),
        QStringLiteral("Provide a tax free lump sum benefit upon the retirees death if needed."),
        QStringLiteral("Depending on the income option selected by the beneficiary a second beneficiary can be named "
                       "providing a substantial benefit for children or others."),
        QStringLiteral("Insurance premium payments may stop after a period of time."),
        QStringLiteral("Additional cash reserves are available for emergencies or other opportunities."),
        QStringLiteral("You have control of your retirement dollars instead of giving control to your retirement "
                       "system."),
        QStringLiteral("Provide for all of the above by using retirement dollars instead of investment dollars."),
    };
    return texts;
}

const QStringList& PMaxDisadvantagesRetirePlan()
{
    static const QStringList texts = {
        QStringLiteral("You must choose a lower retirement amount for life to insure your beneficiary can benefit "
                       "from the plan."),
        QStringLiteral("Choosing an option other than the maximum means getting lower cost-of-living increases during "
                       "your life."),
        QStringLiteral("Most plans allow only your spouse  to be named as your beneficiary."),
        QStringLiteral("If your beneficiary dies first, there is no return of the premiums paid and in many cases you "
                       "must continue paying the premiums for the rest of your life."),
        QStringLiteral("Survivor benefits only last as long as your beneficiary lives."),
        QStringLiteral("No benefits are paid to your children or estate after you and your beneficiary pass away."),
        QStringLiteral("The premium paid does not develop any internal cash accumulation for emergencies or other "
                       "opportunities that may come along."),
        QStringLiteral("At your death your beneficiary must take the option you decided for him/her at the time you "
                       "retired, even if the circumstances have changed."),
        QStringLiteral("The system controls the premium dollars used to purchase the income option for your "
                       "beneficiary."),
    };
    return texts;
}

const QStringList& PMaxDisadvantagesPensionMax()
{
    static const QStringList texts = {
        QStringLiteral("You must choose a lower retirement amount for life to insure your beneficiary can benefit "
                       "from the plan."),
        QStringLiteral("Interest rates or annuity factors may be lower at the time of your death."),
        QStringLiteral("Choosing an option other than the maximum means getting lower cost-of-living increases during "
                       "your life."),
        QStringLiteral("Tax law may change on the taxation of life insurance and/or annuity payouts."),
    };
    return texts;
}

const QStringList& PMaxRetireObjectives()
{
    static const QStringList texts = {
        QStringLiteral("Maximize your retirement income to receive the highest monthly income."),
        QStringLiteral("Provide continued income to your beneficiary if you should pre-decease him/her."),
        QStringLiteral("Allow for maximum cost-of-living increases."),
        QStringLiteral("Maintain control over your retirement dollars instead of the retirement system having "
                       "control."),
        QStringLiteral("Change your plan if your circumstances change."),
        QStringLiteral("Cash availability for other contingencies."),
        QStringLiteral("Provide a benefit for your children, grandchildren, charitable organization or estate."),
    };
    return texts;
}

// ---------------------------------------------------------------- module

TdmPMaxCalcs::TdmPMaxCalcs(TPensionMaxCalcs& aPMCalcs, TPensionMaxConfig* aConfig)
    : FPMCalcs(aPMCalcs), FPMConfig(aConfig ? *aConfig : PensionMaxConfig())
{
    OnGetPersonName = [](TClientSpouse aCS) { return dmMaster().GetPersonName(aCS); };
    auto bind = [this](QVariant (TdmPMaxCalcs::*aHandler)(int, const QString&) const) {
        return [this, aHandler](int aRecord, const QString& aField) { return (this->*aHandler)(aRecord, aField); };
    };
    Add(QStringLiteral("plPMClientSpouse"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"SideFundDescrip", F::pftMemo}, {"UsesAnnuityRate", F::pftBoolean},
                {"PMaxLongName", F::pftString}, {"PMaxShortName", F::pftString}, {"ReserveName", F::pftString}}),
        bind(&TdmPMaxCalcs::ClientSpouseValue));
    Add(QStringLiteral("plDBPMHeader"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger},          {"PayoutMethod", F::pftString},
                {"PayoutMethodID", F::pftInteger}, {"PayoutMethodRate", F::pftString},
                {"PayoutMethodNoun", F::pftString}, {"AnnuityRate", F::pftString},
                {"PayoutRate", F::pftString},      {"PayoutMethodNote", F::pftMemo},
                {"AnnuityRateDisclaimer", F::pftMemo}, {"PMSideFundsRate", F::pftString},
                {"PMTaxBracket", F::pftString},    {"PMFinalBalance", F::pftCurrency},
                {"PrimaryOptionName", F::pftString}, {"DetailedOptionName", F::pftString},
                {"PrimaryOptionValue", F::pftCurrency}, {"PrimarySpouseValue", F::pftCurrency},
                {"DetailOptionValue", F::pftCurrency}, {"DetailSpouseValue", F::pftCurrency},
                {"DetailOptionLoss", F::pftCurrency}, {"DetailSpouseGain", F::pftCurrency},
                {"DetailCost", F::pftCurrency},    {"LifeInsurance", F::pftCurrency},
                {"LifeInsurancePayout", F::pftCurrency}, {"DetailOptionAnnualLoss", F::pftString},
                {"YOS", F::pftFloat},              {"PrimarySpouseBenefitText", F::pftString},
                {"PlanName", F::pftString},        {"Name", F::pftString},
                {"CurrAge", F::pftString},         {"SpouseCurrAge", F::pftString},
                {"CurrYOS", F::pftString},         {"YearsUntilRetire", F::pftString},
                {"RetireAge", F::pftString},       {"RetireYOS", F::pftString},
                {"DOB", F::pftDate},               {"SpouseDOB", F::pftDate},
                {"CurrAnnualIncome", F::pftFloat}, {"FAS", F::pftFloat},
                {"Raises", F::pftFloat},           {"AltOptionIsPopup", F::pftBoolean},
                {"TotalOption1PreTax", F::pftCurrency}, {"TotalOption1AfterTax", F::pftCurrency},
                {"TotalOption2PreTax", F::pftCurrency}, {"TotalOption2AfterTax", F::pftCurrency},
                {"TotalAnnuityPreTax", F::pftCurrency}, {"TotalAnnuityAfterTax", F::pftCurrency},
                {"TotalSideFundPreTax", F::pftCurrency}, {"TotalSideFundAfterTax", F::pftCurrency}}),
        bind(&TdmPMaxCalcs::HeaderValue));
    Add(QStringLiteral("plDBPMOptions"),
        PMaxPipelineFields({{"OptionId", F::pftInteger}, {"CS_ID", F::pftInteger}, {"OptionName", F::pftString},
                {"ShortName", F::pftString}, {"BothIncome", F::pftCurrency}, {"SpouseIncome", F::pftCurrency},
                {"CostOfOption", F::pftCurrency}, {"LifeInsuranceNeeded", F::pftCurrency},
                {"LifeCostOfOption", F::pftCurrency}, {"LifeInsuranceValue", F::pftCurrency},
                {"ReductionFromPrimary", F::pftCurrency}, {"SpouseReductions", F::pftCurrency},
                {"SpousePercent", F::pftFloat}, {"PercentOfPrimary", F::pftFloat}}),
        bind(&TdmPMaxCalcs::OptionValue));
    Add(QStringLiteral("plDBPMOptionInsValues"),
        PMaxPipelineFields({{"OptionID", F::pftInteger}, {"PolicyName", F::pftString}, {"Term", F::pftString},
                {"EndDate", F::pftString}, {"InsValue", F::pftCurrency}}),
        bind(&TdmPMaxCalcs::OptionInsValue));
    Add(QStringLiteral("plDBPMAnnuityPayoutOptionDetails"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"YearIdx", F::pftInteger}, {"Year", F::pftInteger}, {"Date", F::pftDate},
                {"SpouseAge", F::pftFloat}, {"PensionPreTax", F::pftFloat}, {"PensionAfterTax", F::pftFloat},
                {"AltPreTax", F::pftFloat}, {"AltAfterTax", F::pftFloat}, {"AfterTaxDiff", F::pftFloat},
                {"AccumDiff", F::pftFloat}, {"SideFund", F::pftFloat}, {"SideFundWithdrawal", F::pftCurrency},
                {"SideFundInterest", F::pftCurrency}, {"SideFundTaxes", F::pftCurrency}}),
        bind(&TdmPMaxCalcs::AnnuityYearValue));
    Add(QStringLiteral("plDBPMAnnuityPayoutEvent"),
        PMaxPipelineFields({{"YearIdx", F::pftInteger}, {"AnnuityRate", F::pftFloat}, {"ExclusionRatio", F::pftFloat},
                {"AnnuitizedBalance", F::pftCurrency}, {"SideFundBalance", F::pftCurrency}, {"Date", F::pftDate}}),
        bind(&TdmPMaxCalcs::AnnuityEventValue));
    Add(QStringLiteral("plDBPMInterestPayoutOptionDetails"),
        PMaxPipelineFields({{"CS_ID", F::pftInteger}, {"Year", F::pftInteger}, {"Date", F::pftDate}, {"SpouseAge", F::pftFloat},
                {"PensionPreTax", F::pftFloat}, {"PensionAfterTax", F::pftFloat}, {"SideFund", F::pftFloat},
                {"SideFundWithdrawal", F::pftCurrency}, {"SideFundInterest", F::pftCurrency},
                {"SideFundTaxes", F::pftCurrency}}),
        bind(&TdmPMaxCalcs::InterestYearValue));
    Add(QStringLiteral("plPMLifeInsValues"),
        PMaxPipelineFields({{"PrintLifeInsuranceValuesInReport", F::pftBoolean}, {"LifeInsCashValueRetirePlus10", F::pftCurrency},
                {"LifeInsCashValueAtLifeExpect", F::pftCurrency}, {"LifeInsYearsToPayAtRetire", F::pftCurrency},
                {"LifeInsPreReitreMonthlyCost", F::pftCurrency}, {"LifeInsRetireAnnualCost", F::pftCurrency},
                {"LifeInsRetireCashValue", F::pftCurrency}, {"LifeInsRetireMonthlyCost", F::pftCurrency},
                {"LifeInsLifeExpectCost", F::pftCurrency}, {"LifeInsCurrLifeIns", F::pftCurrency},
                {"LifeInsLifeInsNetIncrease", F::pftCurrency}, {"CS_ID", F::pftInteger}}),
        bind(&TdmPMaxCalcs::LifeInsValue));
    Add(QStringLiteral("plPMCostAnalysis"),
        PMaxPipelineFields({{"RecId", F::pftInteger}, {"CS_ID", F::pftInteger}, {"Year", F::pftInteger}, {"Age", F::pftInteger},
                {"MonthlyCost", F::pftCurrency}, {"AccumCost", F::pftCurrency}}),
        bind(&TdmPMaxCalcs::CostAnalysisValue));
    const auto texts = PMaxPipelineFields({{"RecNo", F::pftInteger}, {"RetirePlan", F::pftMemo}, {"PensionMax", F::pftMemo}});
    Add(QStringLiteral("plDBPMAdvantages"), texts,
        [this](int aRecord, const QString& aField) { return TextTableValue(aRecord, aField, 0); });
    Add(QStringLiteral("plDBPMDisadvantages"), texts,
        [this](int aRecord, const QString& aField) { return TextTableValue(aRecord, aField, 1); });
    Add(QStringLiteral("plDBPMRetireObjectives"), PMaxPipelineFields({{"RecNo", F::pftInteger}, {"Objective", F::pftMemo}}),
        [this](int aRecord, const QString& aField) { return TextTableValue(aRecord, aField, 2); });

    for (const char* detail : {"plDBPMHeader", "plDBPMOptions", "plDBPMAnnuityPayoutOptionDetails",
                               "plDBPMInterestPayoutOptionDetails", "plPMLifeInsValues", "plPMCostAnalysis"})
        FLinks.push_back({QString::fromLatin1(detail), QStringLiteral("plPMClientSpouse"), QStringLiteral("CS_ID")});
    FLinks.push_back({QStringLiteral("plDBPMOptionInsValues"), QStringLiteral("plDBPMOptions"), QStringLiteral("OptionID")});
    FLinks.push_back({QStringLiteral("plDBPMAnnuityPayoutEvent"), QStringLiteral("plDBPMAnnuityPayoutOptionDetails"),
                      QStringLiteral("YearIdx")});
}

TdmPMaxCalcs::~TdmPMaxCalcs() = default;

TJITPipeline& TdmPMaxCalcs::Add(const QString& aName, QList<TReportPipelineField> aFields,
                                std::function<QVariant(int, const QString&)> aGetter)
{
    return FPipes.Add(aName, std::move(aFields), std::move(aGetter));
}

const TJITPipeline* TdmPMaxCalcs::Pipeline(const QString& aName) const
{
    return FPipes.Find(aName);
}

void TdmPMaxCalcs::SetCount(const QString& aName, int aCount)
{
    FPipes.SetCount(aName, aCount);
}

void TdmPMaxCalcs::AddPipelines(TPipelineSet& aPipelines) const
{
    // The person's rows follow the person record last read; the person-level
    // pipelines themselves are served whole.
    const auto printingCS = [this]() -> QVariant {
        return FCurrentPerson >= 0 && FCurrentPerson < int(FPersonData.size())
                   ? QVariant(int(FPersonData[size_t(FCurrentPerson)]))
                   : QVariant();
    };
    std::vector<TPMaxPipelines::TLinkedDetail> links;
    for (const char* name : {"plDBPMOptions", "plDBPMAnnuityPayoutOptionDetails", "plDBPMInterestPayoutOptionDetails",
                             "plPMCostAnalysis"}) {
        const TJITPipeline* detail = Pipeline(QString::fromLatin1(name));
        links.push_back({QString::fromLatin1(name), printingCS,
                         [detail](int aRecord) { return detail->Value(aRecord, QStringLiteral("CS_ID")); }});
    }
    FPipes.AddTo(aPipelines, links);
}

TPMaxPerson* TdmPMaxCalcs::PrintedPersonOf(int aRecord) const
{
    TPMaxPerson* p = PersonOf(aRecord);
    if (p)
        FCurrentPerson = aRecord;
    return p;
}

void TdmPMaxCalcs::PreparePrint(TClientSpouseSet aCSSet)
{
    FPipes.SetAllCounts(0);
    FInterestPayoutYears.Clear();
    FAnnuityPayoutYears.Clear();
    FAnnuityEvents.clear();
    SetCount(QStringLiteral("plDBPMAdvantages"), 10);
    SetCount(QStringLiteral("plDBPMDisadvantages"), 9);
    SetCount(QStringLiteral("plDBPMRetireObjectives"), 7);
    FPersonData.clear();
    FCurrentPerson = 0;
    int options = 0, insValues = 0, costYears = 0;
    TRetireCalcs& calcs = FPMCalcs.RetireCalcs();
    for (int cs = 0; cs <= calcs.HighCS(); ++cs) {
        const TClientSpouse person = TClientSpouse(cs);
        TPMaxPerson& p = FPMCalcs.GetPerson(person);
        if (!aCSSet.Contains(person) || !p.CanPrint())
            continue;
        FPersonData.push_back(person);
        p.UpdateCalcs(false);
        options += p.Options().Count();
        if (p.PensionMax().UseTermPolicies())
            for (int i = 0; i < p.Options().Count(); ++i) {
                const int terms = p.Options().Items(i).InsNeeded.TermPolicies.Count();
                if (terms > 0)
                    insValues += terms + 1;
            }
        // A person whose chosen second option is not allowed has no selected
        // record: its option-dependent rows are left out.
        TPMaxLifeInsOption* selected = p.Options().SelectedOption();
        if (!selected)
            continue;
        if (p.PensionMax().PayoutMethod() == pmpmInterest)
            FInterestPayoutYears.AddYears(selected->InsNeeded.SpouseYears);
        else
            FAnnuityPayoutYears.AddYears(selected->InsNeeded.SpouseYears);
        costYears += selected->InsNeeded.BothYears.Count();
    }
    const int persons = int(FPersonData.size());
    SetCount(QStringLiteral("plPMClientSpouse"), persons);
    SetCount(QStringLiteral("plDBPMHeader"), persons);
    SetCount(QStringLiteral("plPMLifeInsValues"), persons);
    SetCount(QStringLiteral("plDBPMOptions"), options);
    SetCount(QStringLiteral("plDBPMOptionInsValues"), insValues);
    SetCount(QStringLiteral("plPMCostAnalysis"), costYears);
    for (int r = 0; r < FAnnuityPayoutYears.Count(); ++r) {
        const TPMaxSpouseAnnuitizeEvents& events = FAnnuityPayoutYears.Items(r).AnnuityEvents;
        for (int e = 0; e < events.Count(); ++e) {
            auto event = std::make_unique<TPMaxSpouseAnnuitizeReportEvent>();
            event->Assign(events.Items(e));
            event->YearIdx = r;
            FAnnuityEvents.push_back(std::move(event));
        }
    }
    SetCount(QStringLiteral("plDBPMAnnuityPayoutOptionDetails"), FAnnuityPayoutYears.Count());
    SetCount(QStringLiteral("plDBPMInterestPayoutOptionDetails"), FInterestPayoutYears.Count());
    SetCount(QStringLiteral("plDBPMAnnuityPayoutEvent"), int(FAnnuityEvents.size()));
}

TPMaxPerson* TdmPMaxCalcs::PersonOf(int aRecord) const
{
    if (aRecord < 0 || aRecord >= int(FPersonData.size()))
        return nullptr;
    return &FPMCalcs.GetPerson(FPersonData[size_t(aRecord)]);
}

TPMaxLifeInsOption* TdmPMaxCalcs::OptionRecord(int aRecord) const
{
    if (aRecord < 0)
        return nullptr;
    for (TClientSpouse cs : FPersonData) {
        TPMaxLifeInsOptions& options = FPMCalcs.GetPerson(cs).Options();
        if (aRecord < options.Count())
            return &options.Items(aRecord);
        aRecord -= options.Count();
    }
    return nullptr;
}

// ---------------------------------------------------------------- handlers

QVariant TdmPMaxCalcs::ClientSpouseValue(int aRecord, const QString& aField) const
{
    TPMaxPerson* p = PrintedPersonOf(aRecord);
    if (!p)
        return {};
    if (PMaxFieldIs(aField, "CS_ID"))
        return int(p->CS());
    if (PMaxFieldIs(aField, "SideFundDescrip")) {
        QString text = QStringLiteral(
            "The %s’s %RESERVE% Fund is used to illustrate the same income (incomes discussed here are after-tax) "
            "from the annuity (that typically does not include a COLA) as the pension plan (that may have a COLA).  "
            "This is achieved by initially having a higher annuity income than the pension plan, and depositing the "
            "projected after-tax difference into the %RESERVE% Fund.  In later years, when the projected pension "
            "income may be higher (due to COLA) than the annuity, withdrawals are made from the %RESERVE% Fund to "
            "match the pension income.  Additionally, a cash balance at the spouse’s life expectancy can be "
            "illustrated by either (a) increasing the annuity and depositing the additional income into the "
            "%RESERVE% Fund, or (b) making an initial deposit into the %RESERVE% Fund from the life insurance "
            "proceeds.");
        text.replace(QStringLiteral("%RESERVE%"), FPMConfig.ReserveName());
        return text.replace(QStringLiteral("%s"), FPMConfig.ShortName());
    }
    if (PMaxFieldIs(aField, "UsesAnnuityRate"))
        return p->PensionMax().PayoutMethod() != pmpmInterest;
    if (PMaxFieldIs(aField, "PMaxLongName"))
        return FPMConfig.LongName();
    if (PMaxFieldIs(aField, "PMaxShortName"))
        return FPMConfig.ShortName();
    if (PMaxFieldIs(aField, "ReserveName"))
        return FPMConfig.ReserveName();
    return {};
}

QVariant TdmPMaxCalcs::HeaderValue(int aRecord, const QString& aField) const
{
    TPMaxPerson* p = PrintedPersonOf(aRecord);
    if (!p)
        return {};
    TDBPensionMax& m = p->PensionMax();
    TPMaxLifeInsOption* s = p->Options().SelectedOption();
    TDBActBaseOption* o1 = p->Option1();
    TDBActBaseOption* o2 = p->Option2();
    TRetirePerson* rp = p->RetirePerson();
    if (PMaxFieldIs(aField, "CS_ID"))
        return int(p->CS());
    if (PMaxFieldIs(aField, "PayoutMethod")) {
        static const char* const texts[] = {"Annuitize-Dollars per Month per Thousand", "Interest Bearing",
                                            "Annuitize-Percent per Year", "Annuity Product"};
        return QString::fromLatin1(texts[m.ManualPayoutMethod()]);
    }
    if (PMaxFieldIs(aField, "PayoutMethodID"))
        return int(m.ManualPayoutMethod());
    if (PMaxFieldIs(aField, "PayoutMethodRate")) {
        static const char* const texts[] = {"Annuity Rate (Dollars per Month):", "Interest Rate:",
                                            "Annuity Rate (Percent per Year):", ""};
        return QString::fromLatin1(texts[m.ManualPayoutMethod()]);
    }
    if (PMaxFieldIs(aField, "PayoutMethodNoun")) {
        static const char* const texts[] = {"annuity (dollars per month)", "interest bearing annuity",
                                            "annuity (percent per year)"};
        return QString::fromLatin1(texts[m.PayoutMethod()]);
    }
    if (PMaxFieldIs(aField, "PayoutMethodNote")) {
        if (m.PayoutMethod() == pmpmInterest)
            return MoneyText("The final balance of the life insurance proceeds account will be %.0m",
                             m.SideFundFinalBalance());
        const QString reserve = FPMConfig.ReserveName();
        return QStringLiteral("Excess income (that is income above the replaced beneficiary's option-income) could be "
                              "placed in a %1 Fund account with an interest rate of %2. The final projected balance "
                              "of the %1 Fund account will be %3")
            .arg(reserve, TrimmedPercent(m.SideFundRate(), 4), MoneyText("%.0m", m.SideFundFinalBalance()));
    }
    if (PMaxFieldIs(aField, "AnnuityRate")) {
        if (m.PayoutMethod() == pmpmAnnuitizeDollarPerMonth)
            return MoneyText("%m", Currency(m.ManualPayoutRate())).remove(QStringLiteral(".00")) +
                   QStringLiteral(" per thousand per month");
        if (m.PayoutMethod() == pmpmAnnuitizePercentPerYear)
            return TrimmedPercent(m.ManualPayoutRate(), 2) + QStringLiteral(" per year");
        return QStringLiteral("N/A");
    }
    if (PMaxFieldIs(aField, "PayoutRate"))
        return m.PayoutMethod() == pmpmAnnuitizeDollarPerMonth ? MoneyText("%.2m", Currency(m.ManualPayoutRate()))
                                                               : TrimmedPercent(m.ManualPayoutRate(), 4);
    if (PMaxFieldIs(aField, "PMSideFundsRate"))
        return TrimmedPercent(m.PayoutMethod() == pmpmInterest ? m.ManualPayoutRate() : m.SideFundRate(), 4);
    if (PMaxFieldIs(aField, "PMTaxBracket"))
        return TrimmedPercent(m.TaxBracket(), 4);
    if (PMaxFieldIs(aField, "PMFinalBalance"))
        return Money(m.SideFundFinalBalance());
    if (PMaxFieldIs(aField, "PrimaryOptionName"))
        return o1 ? QVariant(o1->Name()) : QVariant();
    if (PMaxFieldIs(aField, "PrimaryOptionValue"))
        return o1 ? Money(o1->MonthlyValue()) : QVariant();
    if (PMaxFieldIs(aField, "PrimarySpouseValue"))
        return o1 ? Money(o1->SpouseValue()) : QVariant();
    if (PMaxFieldIs(aField, "DetailedOptionName"))
        return o2 ? QVariant(o2->Name()) : QVariant();
    if (PMaxFieldIs(aField, "DetailOptionValue"))
        return o2 ? Money(o2->MonthlyValue()) : QVariant();
    if (PMaxFieldIs(aField, "DetailSpouseValue"))
        return o2 ? Money(o2->SpouseValue()) : QVariant();
    if (PMaxFieldIs(aField, "DetailOptionLoss"))
        return o2 ? Money(o2->MonthlyCost()) : QVariant();
    if (PMaxFieldIs(aField, "AltOptionIsPopup"))
        return o2 ? QVariant(o2->IsPopup()) : QVariant();
    if (PMaxFieldIs(aField, "DetailOptionAnnualLoss"))
        return s ? QVariant(MoneyText("%.0m", s->AnnualCost())) : QVariant();
    if (PMaxFieldIs(aField, "DetailSpouseGain"))
        return s ? Money(s->SpouseIncomeCost) : QVariant();
    if (PMaxFieldIs(aField, "DetailCost"))
        return s ? Money(s->LifetimeCost) : QVariant();
    if (PMaxFieldIs(aField, "LifeInsurance"))
        return s ? Money(s->InsNeeded.TotalInsurance()) : QVariant();
    if (PMaxFieldIs(aField, "LifeInsurancePayout"))
        return s ? Money(s->InitialInvestmentMonthlyIncome()) : QVariant();
    if (PMaxFieldIs(aField, "TotalOption1PreTax"))
        return s ? Money(s->InsNeeded.SpouseMonths.TotalOption1PreTax()) : QVariant();
    if (PMaxFieldIs(aField, "TotalOption1AfterTax"))
        return s ? Money(s->InsNeeded.SpouseYears.TotalOption1AfterTax()) : QVariant();
    if (PMaxFieldIs(aField, "TotalOption2PreTax"))
        return s ? Money(s->InsNeeded.SpouseMonths.TotalOption2PreTax()) : QVariant();
    if (PMaxFieldIs(aField, "TotalOption2AfterTax"))
        return s ? Money(s->InsNeeded.SpouseMonths.TotalOption2AfterTax()) : QVariant();
    if (PMaxFieldIs(aField, "TotalAnnuityPreTax"))
        return s ? Money(s->InsNeeded.SpouseMonths.TotalAnnuityPreTax()) : QVariant();
    if (PMaxFieldIs(aField, "TotalAnnuityAfterTax"))
        return s ? Money(s->InsNeeded.SpouseMonths.TotalAnnuityAfterTax()) : QVariant();
    if (PMaxFieldIs(aField, "AnnuityRateDisclaimer"))
        return QString();
    if (PMaxFieldIs(aField, "TotalSideFundPreTax") || PMaxFieldIs(aField, "TotalSideFundAfterTax"))
        return {};
    if (PMaxFieldIs(aField, "PlanName")) {
        TDBAccount* act = m.DBAct();
        return act ? QVariant(act->ActName(false)) : QVariant();
    }
    if (PMaxFieldIs(aField, "Name"))
        return OnGetPersonName ? OnGetPersonName(p->CS()) : QString();
    if (!rp)
        return {};
    TDateTime spouseDOB = rp->SpousesDOB();
    if (rp->HasSpouse() && rp->Spouse())
        spouseDOB = rp->Spouse()->DOB();
    if (PMaxFieldIs(aField, "YOS"))
        return rp->RetireYOS();
    if (PMaxFieldIs(aField, "DOB"))
        return DateTime::ToQDate(rp->DOB());
    if (PMaxFieldIs(aField, "SpouseDOB"))
        return DateTime::ToQDate(spouseDOB);
    if (PMaxFieldIs(aField, "CurrAge"))
        return YearsText(rp->CurrentAge());
    if (PMaxFieldIs(aField, "SpouseCurrAge"))
        return YearsText(CalculateAge(std::trunc(Clock::Today()), spouseDOB));
    if (PMaxFieldIs(aField, "CurrYOS"))
        return YearsText(rp->CurrentYOS());
    if (PMaxFieldIs(aField, "YearsUntilRetire"))
        return YearsText(rp->YearsUntilRetire());
    if (PMaxFieldIs(aField, "RetireAge"))
        return YearsText(rp->RetireAgeDbl());
    if (PMaxFieldIs(aField, "RetireYOS"))
        return YearsText(rp->RetireYOS());
    if (PMaxFieldIs(aField, "CurrAnnualIncome"))
        return rp->AnnualIncome().ToDouble();
    if (PMaxFieldIs(aField, "Raises"))
        return rp->Raises();
    if (PMaxFieldIs(aField, "FAS")) {
        TDBAccount* act = m.DBAct();
        return act ? QVariant(act->FAS().ToDouble()) : QVariant();
    }
    // A template naming a field this module lacks is a layout fault: logged,
    // while the report goes on.
    qWarning().noquote() << QStringLiteral("Unhandled plDBPMHeaderGetFieldValue field: ") + aField;
    return {};
}

QVariant TdmPMaxCalcs::OptionValue(int aRecord, const QString& aField) const
{
    TPMaxLifeInsOption* o = OptionRecord(aRecord);
    if (!o)
        return {};
    if (PMaxFieldIs(aField, "OptionId"))
        return aRecord;
    if (PMaxFieldIs(aField, "CS_ID"))
        return int(o->ClientSpouse);
    if (PMaxFieldIs(aField, "OptionName"))
        return o->Option2Name;
    if (PMaxFieldIs(aField, "ShortName"))
        return o->ShortName;
    if (PMaxFieldIs(aField, "BothIncome"))
        return Money(o->SecondaryIncomeBoth);
    if (PMaxFieldIs(aField, "SpouseIncome"))
        return Money(o->SpouseIncome);
    if (PMaxFieldIs(aField, "CostOfOption"))
        return Money(o->MonthlyCost);
    if (PMaxFieldIs(aField, "LifeInsuranceNeeded"))
        return Money(o->InsNeeded.TotalInsurance());
    if (PMaxFieldIs(aField, "LifeCostOfOption"))
        return Money(o->LifetimeCost);
    if (PMaxFieldIs(aField, "LifeInsuranceValue"))
        return Money(Currency(99999999.999999));
    if (PMaxFieldIs(aField, "SpousePercent"))
        return o->SpousePercent;
    if (PMaxFieldIs(aField, "PercentOfPrimary"))
        return o->PercentOfPrimary;
    if (PMaxFieldIs(aField, "ReductionFromPrimary"))
        return Money(-o->DollarReduction);
    if (PMaxFieldIs(aField, "SpouseReductions"))
        return Money(o->SpouseIncomeCost);
    return {};
}

QVariant TdmPMaxCalcs::OptionInsValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    int optionNo = -1;
    int remaining = aRecord;
    for (TClientSpouse cs : FPersonData) {
        TPMaxPerson& p = FPMCalcs.GetPerson(cs);
        if (!p.PensionMax().UseTermPolicies())
            continue;
        for (int i = 0; i < p.Options().Count(); ++i) {
            TPMaxLifeInsOption& o = p.Options().Items(i);
            const int terms = o.InsNeeded.TermPolicies.Count();
            if (terms == 0)
                continue;
            ++optionNo;
            if (remaining > terms) {
                remaining -= terms + 1;
                continue;
            }
            if (PMaxFieldIs(aField, "OptionID"))
                return optionNo;
            if (remaining < terms) {
                const TPMaxTermInsurancePolicy& t = o.InsNeeded.TermPolicies.Items(remaining);
                if (PMaxFieldIs(aField, "PolicyName"))
                    return t.Name;
                if (PMaxFieldIs(aField, "Term"))
                    return QString::number(t.Term);
                if (PMaxFieldIs(aField, "InsValue"))
                    return Money(t.Insurance);
                if (PMaxFieldIs(aField, "EndDate"))
                    return t.EndDate < 0 ? QString() : QLocale(QLocale::English).toString(
                                                            DateTime::ToQDate(t.EndDate), QStringLiteral("MMMM, yyyy"));
                return {};
            }
            if (PMaxFieldIs(aField, "PolicyName"))
                return p.PensionMax().WholeLifePolicyName();
            if (PMaxFieldIs(aField, "Term"))
                return QStringLiteral("Lifetime");
            if (PMaxFieldIs(aField, "InsValue"))
                return Money(o.InsNeeded.WholeLifeIns);
            if (PMaxFieldIs(aField, "EndDate"))
                return QStringLiteral("N/A");
            return {};
        }
    }
    if (PMaxFieldIs(aField, "OptionID"))
        return -1;
    if (PMaxFieldIs(aField, "PolicyName"))
        return QStringLiteral("?????");
    return {};
}

QVariant TdmPMaxCalcs::AnnuityYearValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FAnnuityPayoutYears.Count())
        return {};
    const TPMaxSpouseValues& r = FAnnuityPayoutYears.Items(aRecord);
    if (PMaxFieldIs(aField, "YearIdx"))
        return aRecord;
    if (PMaxFieldIs(aField, "AltPreTax"))
        return r.AnnuityPreTax.ToDouble();
    if (PMaxFieldIs(aField, "AltAfterTax"))
        return r.AnnuityAfterTax.ToDouble();
    if (PMaxFieldIs(aField, "AfterTaxDiff"))
        return r.AfterTaxDiff().ToDouble();
    if (PMaxFieldIs(aField, "AccumDiff"))
        return r.PensionAnnuityAccumDiff.ToDouble();
    return SpouseYearValue(r, aField);
}

QVariant TdmPMaxCalcs::AnnuityEventValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= int(FAnnuityEvents.size()))
        return {};
    const TPMaxSpouseAnnuitizeReportEvent& e = *FAnnuityEvents[size_t(aRecord)];
    if (PMaxFieldIs(aField, "YearIdx"))
        return e.YearIdx;
    if (PMaxFieldIs(aField, "AnnuityRate"))
        return e.AnnutiyRate;
    if (PMaxFieldIs(aField, "Date"))
        return DateTime::ToQDate(e.Date);
    if (PMaxFieldIs(aField, "AnnuitizedBalance"))
        return Money(e.AnnuitizedBalance);
    if (PMaxFieldIs(aField, "ExclusionRatio"))
        return e.ExclusionRatio;
    if (PMaxFieldIs(aField, "SideFundBalance"))
        return Money(e.SideFundBalance);
    return {};
}

QVariant TdmPMaxCalcs::InterestYearValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0 || aRecord >= FInterestPayoutYears.Count())
        return {};
    const TPMaxSpouseValues& r = FInterestPayoutYears.Items(aRecord);
    if (PMaxFieldIs(aField, "AfterTaxDiff"))
        return r.PensionAnnuityAfterTaxDiff().ToDouble();
    return SpouseYearValue(r, aField);
}

QVariant TdmPMaxCalcs::SpouseYearValue(const TPMaxSpouseValues& aRow, const QString& aField)
{
    if (PMaxFieldIs(aField, "CS_ID"))
        return int(aRow.CS);
    if (PMaxFieldIs(aField, "Year"))
        return aRow.Year;
    if (PMaxFieldIs(aField, "Date"))
        return DateTime::ToQDate(aRow.Date);
    if (PMaxFieldIs(aField, "SpouseAge"))
        return aRow.SpouseAge;
    if (PMaxFieldIs(aField, "PensionPreTax"))
        return aRow.PreTaxIncomeNeed().ToDouble();
    if (PMaxFieldIs(aField, "PensionAfterTax"))
        return aRow.AfterTaxIncomeNeed().ToDouble();
    if (PMaxFieldIs(aField, "SideFund"))
        return aRow.SideFundBalance.ToDouble();
    if (PMaxFieldIs(aField, "SideFundWithdrawal"))
        return Money(aRow.SideFundWithdrawal);
    if (PMaxFieldIs(aField, "SideFundInterest"))
        return Money(aRow.InterestEarned);
    if (PMaxFieldIs(aField, "SideFundTaxes"))
        return Money(aRow.Taxes);
    return {};
}

QVariant TdmPMaxCalcs::LifeInsValue(int aRecord, const QString& aField) const
{
    TPMaxPerson* p = PrintedPersonOf(aRecord);
    if (!p)
        return {};
    if (PMaxFieldIs(aField, "CS_ID"))
        return int(p->CS());
    TPMaxLifeInsOption* s = p->Options().SelectedOption();
    if (!s)
        return {};
    const TPMLifeInsValues& v = s->InsValues;
    if (PMaxFieldIs(aField, "PrintLifeInsuranceValuesInReport"))
        return v.PrintLifeInsuranceValuesInReport;
    if (!v.PrintLifeInsuranceValuesInReport)
        return {};
    if (PMaxFieldIs(aField, "LifeInsCurrLifeIns"))
        return Money(v.LifeInsCurrLifeIns);
    if (PMaxFieldIs(aField, "LifeInsCashValueRetirePlus10"))
        return Money(v.LifeInsCashValueRetirePlus10);
    if (PMaxFieldIs(aField, "LifeInsCashValueAtLifeExpect"))
        return Money(v.LifeInsCashValueAtLifeExpect);
    if (PMaxFieldIs(aField, "LifeInsYearsToPayAtRetire"))
        return Money(Currency(v.LifeInsYearsToPayAtRetire));
    if (PMaxFieldIs(aField, "LifeInsPreReitreMonthlyCost"))
        return Money(v.LifeInsPreReitreMonthlyCost);
    if (PMaxFieldIs(aField, "LifeInsRetireCashValue"))
        return Money(v.LifeInsRetireCashValue);
    if (PMaxFieldIs(aField, "LifeInsRetireMonthlyCost"))
        return Money(v.LifeInsRetireMonthlyCost);
    if (PMaxFieldIs(aField, "LifeInsLifeExpectCost"))
        return Money(v.LifeInsLifeExpectCost);
    if (PMaxFieldIs(aField, "LifeInsRetireAnnualCost"))
        return Money(v.LifeInsRetireMonthlyCost * 12);
    if (PMaxFieldIs(aField, "LifeInsLifeInsNetIncrease"))
        return Money(Currency(99999.99999));
    return {};
}

QVariant TdmPMaxCalcs::CostAnalysisValue(int aRecord, const QString& aField) const
{
    if (aRecord < 0)
        return {};
    for (TClientSpouse cs : FPersonData) {
        TPMaxLifeInsOption* s = FPMCalcs.GetPerson(cs).Options().SelectedOption();
        if (!s)
            continue;
        const TPMaxBothYears& years = s->InsNeeded.BothYears;
        if (aRecord >= years.Count()) {
            aRecord -= years.Count();
            continue;
        }
        const TPMaxBothYear& y = years.Items(aRecord);
        if (PMaxFieldIs(aField, "CS_ID"))
            return int(y.CS);
        if (PMaxFieldIs(aField, "Year"))
            return y.Year;
        if (PMaxFieldIs(aField, "Age"))
            return int(y.ClientAge);
        if (PMaxFieldIs(aField, "MonthlyCost"))
            return Money(y.MonthyDiff());
        if (PMaxFieldIs(aField, "AccumCost"))
            return Money(y.AccumDiff);
        return {};
    }
    return {};
}

QVariant TdmPMaxCalcs::TextTableValue(int aRecord, const QString& aField, int aTable) const
{
    const int counts[] = {10, 9, 7};
    if (aRecord < 0 || aRecord >= counts[aTable])
        return {};
    if (PMaxFieldIs(aField, "RecNo"))
        return aRecord + 1;
    const auto text = [aRecord](const QStringList& aTexts) {
        return aRecord < aTexts.size() ? QVariant(aTexts.at(aRecord)) : QVariant();
    };
    if (aTable == 2)
        return PMaxFieldIs(aField, "Objective") ? text(PMaxRetireObjectives()) : QVariant();
    if (PMaxFieldIs(aField, "RetirePlan"))
        return text(aTable == 0 ? PMaxAdvantagesRetirePlan() : PMaxDisadvantagesRetirePlan());
    if (PMaxFieldIs(aField, "PensionMax"))
        return text(aTable == 0 ? PMaxAdvantagesPensionMax() : PMaxDisadvantagesPensionMax());
    return {};
}
