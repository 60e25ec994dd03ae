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
    DeclarePersonPipelines();
    DeclareOptionPipelines();
    DeclareYearPipelines();
    DeclareTextPipelines();

    for (const char* detail : {"plDBPMHeader", "plDBPMOptions", "plDBPMAnnuityPayoutOptionDetails",
                               "plDBPMInterestPayoutOptionDetails", "plPMLifeInsValues", "plPMCostAnalysis"})
        FLinks.push_back({QString::fromLatin1(detail), QStringLiteral("plPMClientSpouse"), QStringLiteral("CS_ID")});
    FLinks.push_back({QStringLiteral("plDBPMOptionInsValues"), QStringLiteral("plDBPMOptions"), QStringLiteral("OptionID")});
    FLinks.push_back({QStringLiteral("plDBPMAnnuityPayoutEvent"), QStringLiteral("plDBPMAnnuityPayoutOptionDetails"),
                      QStringLiteral("YearIdx")});
}

void TdmPMaxCalcs::DeclarePersonPipelines()
{
    using P = TPMaxPerson;
    // Every field of a person's record remembers it as the person being printed.
    const auto personAt = [this](int aRecord) -> const P* { return PrintedPersonOf(aRecord); };
    const auto person = [](auto aAnswer) {
        return [aAnswer](const P& aPerson) -> QVariant { return aAnswer(const_cast<P&>(aPerson)); };
    };
    // The fields read from the person's projection; null without one.
    const auto projected = [](auto aAnswer) {
        return [aAnswer](const P& aPerson) -> QVariant {
            TRetirePerson* rp = const_cast<P&>(aPerson).RetirePerson();
            return rp ? QVariant(aAnswer(const_cast<P&>(aPerson), *rp)) : QVariant();
        };
    };
    const auto spouseDOB = [](const TRetirePerson& aPerson) {
        return aPerson.HasSpouse() && aPerson.Spouse() ? aPerson.Spouse()->DOB() : aPerson.SpousesDOB();
    };
    // The fields of the chosen second option; null without one.
    const auto selected = [](auto aAnswer) {
        return [aAnswer](const P& aPerson) -> QVariant {
            TPMaxLifeInsOption* s = const_cast<P&>(aPerson).Options().SelectedOption();
            return s ? QVariant(aAnswer(*s)) : QVariant();
        };
    };
    const auto option = [](TDBActBaseOption* (P::*aOption)() const, auto aAnswer) {
        return [aOption, aAnswer](const P& aPerson) -> QVariant {
            TDBActBaseOption* o = (aPerson.*aOption)();
            return o ? QVariant(aAnswer(*o)) : QVariant();
        };
    };
    const auto config = [this](QString (TPensionMaxConfig::*aText)() const) {
        return [this, aText](const P&) -> QVariant { return (FPMConfig.*aText)(); };
    };
    const auto cs = [](const P& aPerson) -> QVariant { return int(aPerson.CS()); };
    using F = TPipelineFieldType;

    TRecordFieldTable<P> people(QStringLiteral("plPMClientSpouse"), personAt);
    people.Field("CS_ID", F::pftInteger, cs)
        .Field("SideFundDescrip", F::pftMemo,
               [this](const P&) -> QVariant {
                   QString text = QStringLiteral(
                       "The %s’s %RESERVE% Fund is used to illustrate the same income (incomes discussed here are "
                       "after-tax) from the annuity (that typically does not include a COLA) as the pension plan (that "
                       "may have a COLA).  This is achieved by initially having a higher annuity income than the "
                       "pension plan, and depositing the projected after-tax difference into the %RESERVE% Fund.  In "
                       "later years, when the projected pension income may be higher (due to COLA) than the annuity, "
                       "withdrawals are made from the %RESERVE% Fund to match the pension income.  Additionally, a cash "
                       "balance at the spouse’s life expectancy can be illustrated by either (a) increasing the annuity "
                       "and depositing the additional income into the %RESERVE% Fund, or (b) making an initial deposit "
                       "into the %RESERVE% Fund from the life insurance proceeds.");
                   text.replace(QStringLiteral("%RESERVE%"), FPMConfig.ReserveName());
                   return text.replace(QStringLiteral("%s"), FPMConfig.ShortName());
               })
        .Field("UsesAnnuityRate", F::pftBoolean, person([](P& p) { return p.PensionMax().PayoutMethod() != pmpmInterest; }))
        .Field("PMaxLongName", F::pftString, config(&TPensionMaxConfig::LongName))
        .Field("PMaxShortName", F::pftString, config(&TPensionMaxConfig::ShortName))
        .Field("ReserveName", F::pftString, config(&TPensionMaxConfig::ReserveName));
    FPipes.Add(people.Table());

    const auto payout = [](const char* const* aTexts, bool aManual) {
        return [aTexts, aManual](const P& aPerson) -> QVariant {
            TDBPensionMax& m = const_cast<P&>(aPerson).PensionMax();
            return QString::fromLatin1(aTexts[aManual ? int(m.ManualPayoutMethod()) : int(m.PayoutMethod())]);
        };
    };
    static const char* const payoutMethods[] = {"Annuitize-Dollars per Month per Thousand", "Interest Bearing",
                                                "Annuitize-Percent per Year", "Annuity Product"};
    static const char* const payoutRates[] = {"Annuity Rate (Dollars per Month):", "Interest Rate:",
                                              "Annuity Rate (Percent per Year):", ""};
    static const char* const payoutNouns[] = {"annuity (dollars per month)", "interest bearing annuity",
                                              "annuity (percent per year)"};
    const auto years = [projected](double (TRetirePerson::*aYears)() const) {
        return projected([aYears](P&, TRetirePerson& aPerson) { return YearsText((aPerson.*aYears)()); });
    };
    TRecordFieldTable<P> header(QStringLiteral("plDBPMHeader"), personAt);
    header.Field("CS_ID", F::pftInteger, cs)
        .Field("PayoutMethod", F::pftString, payout(payoutMethods, true))
        .Field("PayoutMethodID", F::pftInteger, person([](P& p) { return int(p.PensionMax().ManualPayoutMethod()); }))
        .Field("PayoutMethodRate", F::pftString, payout(payoutRates, true))
        .Field("PayoutMethodNoun", F::pftString, payout(payoutNouns, false))
        .Field("AnnuityRate", F::pftString, person([](P& p) {
                   TDBPensionMax& m = p.PensionMax();
                   if (m.PayoutMethod() == pmpmAnnuitizeDollarPerMonth)
                       return MoneyText("%m", Currency(m.ManualPayoutRate())).remove(QStringLiteral(".00")) +
                              QStringLiteral(" per thousand per month");
                   if (m.PayoutMethod() == pmpmAnnuitizePercentPerYear)
                       return TrimmedPercent(m.ManualPayoutRate(), 2) + QStringLiteral(" per year");
                   return QStringLiteral("N/A");
               }))
        .Field("PayoutRate", F::pftString, person([](P& p) {
                   TDBPensionMax& m = p.PensionMax();
                   return m.PayoutMethod() == pmpmAnnuitizeDollarPerMonth ? MoneyText("%.2m", Currency(m.ManualPayoutRate()))
                                                                          : TrimmedPercent(m.ManualPayoutRate(), 4);
               }))
        .Field("PayoutMethodNote", F::pftMemo, person([this](P& p) {
                   TDBPensionMax& m = p.PensionMax();
                   if (m.PayoutMethod() == pmpmInterest)
                       return MoneyText("The final balance of the life insurance proceeds account will be %.0m",
                                        m.SideFundFinalBalance());
                   return QStringLiteral("Excess income (that is income above the replaced beneficiary's option-income) "
                                         "could be placed in a %1 Fund account with an interest rate of %2. The final "
                                         "projected balance of the %1 Fund account will be %3")
                       .arg(FPMConfig.ReserveName(), TrimmedPercent(m.SideFundRate(), 4),
                            MoneyText("%.0m", m.SideFundFinalBalance()));
               }))
        .Field("AnnuityRateDisclaimer", F::pftMemo, [](const P&) -> QVariant { return QString(); })
        .Field("PMSideFundsRate", F::pftString, person([](P& p) {
                   TDBPensionMax& m = p.PensionMax();
                   return TrimmedPercent(m.PayoutMethod() == pmpmInterest ? m.ManualPayoutRate() : m.SideFundRate(), 4);
               }))
        .Field("PMTaxBracket", F::pftString, person([](P& p) { return TrimmedPercent(p.PensionMax().TaxBracket(), 4); }))
        .Field("PMFinalBalance", F::pftCurrency, person([](P& p) { return FieldMoney(p.PensionMax().SideFundFinalBalance()); }))
        .Field("PrimaryOptionName", F::pftString, option(&P::Option1, [](TDBActBaseOption& o) { return o.Name(); }))
        .Field("DetailedOptionName", F::pftString, option(&P::Option2, [](TDBActBaseOption& o) { return o.Name(); }))
        .Field("PrimaryOptionValue", F::pftCurrency,
               option(&P::Option1, [](TDBActBaseOption& o) { return FieldMoney(o.MonthlyValue()); }))
        .Field("PrimarySpouseValue", F::pftCurrency,
               option(&P::Option1, [](TDBActBaseOption& o) { return FieldMoney(o.SpouseValue()); }))
        .Field("DetailOptionValue", F::pftCurrency,
               option(&P::Option2, [](TDBActBaseOption& o) { return FieldMoney(o.MonthlyValue()); }))
        .Field("DetailSpouseValue", F::pftCurrency,
               option(&P::Option2, [](TDBActBaseOption& o) { return FieldMoney(o.SpouseValue()); }))
        .Field("DetailOptionLoss", F::pftCurrency,
               option(&P::Option2, [](TDBActBaseOption& o) { return FieldMoney(o.MonthlyCost()); }))
        .Field("DetailSpouseGain", F::pftCurrency, selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.SpouseIncomeCost); }))
        .Field("DetailCost", F::pftCurrency, selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.LifetimeCost); }))
        .Field("LifeInsurance", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.TotalInsurance()); }))
        .Field("LifeInsurancePayout", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InitialInvestmentMonthlyIncome()); }))
        .Field("DetailOptionAnnualLoss", F::pftString,
               selected([](TPMaxLifeInsOption& s) { return MoneyText("%.0m", s.AnnualCost()); }))
        .Field("YOS", F::pftFloat, projected([](P&, TRetirePerson& rp) { return rp.RetireYOS(); }))
        .Field("PrimarySpouseBenefitText", F::pftString, [](const P&) -> QVariant { return {}; })
        .Field("PlanName", F::pftString, person([](P& p) -> QVariant {
                   TDBAccount* act = p.PensionMax().DBAct();
                   return act ? QVariant(act->ActName(false)) : QVariant();
               }))
        .Field("Name", F::pftString,
               person([this](P& p) { return OnGetPersonName ? OnGetPersonName(p.CS()) : QString(); }))
        .Field("CurrAge", F::pftString, years(&TRetirePerson::CurrentAge))
        .Field("SpouseCurrAge", F::pftString, projected([spouseDOB](P&, TRetirePerson& rp) {
                   return YearsText(CalculateAge(std::trunc(Clock::Today()), spouseDOB(rp)));
               }))
        .Field("CurrYOS", F::pftString, years(&TRetirePerson::CurrentYOS))
        .Field("YearsUntilRetire", F::pftString, years(&TRetirePerson::YearsUntilRetire))
        .Field("RetireAge", F::pftString, years(&TRetirePerson::RetireAgeDbl))
        .Field("RetireYOS", F::pftString, years(&TRetirePerson::RetireYOS))
        .Field("DOB", F::pftDate, projected([](P&, TRetirePerson& rp) { return DateTime::ToQDate(rp.DOB()); }))
        .Field("SpouseDOB", F::pftDate,
               projected([spouseDOB](P&, TRetirePerson& rp) { return DateTime::ToQDate(spouseDOB(rp)); }))
        .Field("CurrAnnualIncome", F::pftFloat, projected([](P&, TRetirePerson& rp) { return rp.AnnualIncome().ToDouble(); }))
        .Field("FAS", F::pftFloat, projected([](P& p, TRetirePerson&) -> QVariant {
                   TDBAccount* act = p.PensionMax().DBAct();
                   return act ? QVariant(act->FAS().ToDouble()) : QVariant();
               }))
        .Field("Raises", F::pftFloat, projected([](P&, TRetirePerson& rp) { return rp.Raises(); }))
        .Field("AltOptionIsPopup", F::pftBoolean, option(&P::Option2, [](TDBActBaseOption& o) { return o.IsPopup(); }))
        .Field("TotalOption1PreTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseMonths.TotalOption1PreTax()); }))
        .Field("TotalOption1AfterTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseYears.TotalOption1AfterTax()); }))
        .Field("TotalOption2PreTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseMonths.TotalOption2PreTax()); }))
        .Field("TotalOption2AfterTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseMonths.TotalOption2AfterTax()); }))
        .Field("TotalAnnuityPreTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseMonths.TotalAnnuityPreTax()); }))
        .Field("TotalAnnuityAfterTax", F::pftCurrency,
               selected([](TPMaxLifeInsOption& s) { return FieldMoney(s.InsNeeded.SpouseMonths.TotalAnnuityAfterTax()); }))
        // The side fund's totals are not kept by the calculation.
        .Field("TotalSideFundPreTax", F::pftCurrency, [](const P&) -> QVariant { return {}; })
        .Field("TotalSideFundAfterTax", F::pftCurrency, [](const P&) -> QVariant { return {}; })
        // Declared for the templates and given no value: the benefit's text and the side fund's totals are not kept.
        .MayBeEmpty("PrimarySpouseBenefitText")
        // The disclaimer is declared and always an empty text.
        .MayBeEmpty("AnnuityRateDisclaimer")
        .MayBeEmpty("TotalSideFundPreTax")
        .MayBeEmpty("TotalSideFundAfterTax");
    FPipes.Add(header.Table());

    // The values of the chosen option, printed only when it asks for them.
    const auto printed = [](Currency (*aValue)(const TPMLifeInsValues&)) {
        return [aValue](const P& aPerson) -> QVariant {
            TPMaxLifeInsOption* s = const_cast<P&>(aPerson).Options().SelectedOption();
            if (!s || !s->InsValues.PrintLifeInsuranceValuesInReport)
                return {};
            return FieldMoney(aValue(s->InsValues));
        };
    };
    using V = TPMLifeInsValues;
    TRecordFieldTable<P> lifeIns(QStringLiteral("plPMLifeInsValues"), personAt);
    lifeIns
        .Field("PrintLifeInsuranceValuesInReport", F::pftBoolean,
               selected([](TPMaxLifeInsOption& s) { return s.InsValues.PrintLifeInsuranceValuesInReport; }))
        .Field("LifeInsCashValueRetirePlus10", F::pftCurrency, printed([](const V& v) { return v.LifeInsCashValueRetirePlus10; }))
        .Field("LifeInsCashValueAtLifeExpect", F::pftCurrency, printed([](const V& v) { return v.LifeInsCashValueAtLifeExpect; }))
        .Field("LifeInsYearsToPayAtRetire", F::pftCurrency,
               printed([](const V& v) { return Currency(v.LifeInsYearsToPayAtRetire); }))
        .Field("LifeInsPreReitreMonthlyCost", F::pftCurrency, printed([](const V& v) { return v.LifeInsPreReitreMonthlyCost; }))
        .Field("LifeInsRetireAnnualCost", F::pftCurrency, printed([](const V& v) { return v.LifeInsRetireMonthlyCost * 12; }))
        .Field("LifeInsRetireCashValue", F::pftCurrency, printed([](const V& v) { return v.LifeInsRetireCashValue; }))
        .Field("LifeInsRetireMonthlyCost", F::pftCurrency, printed([](const V& v) { return v.LifeInsRetireMonthlyCost; }))
        .Field("LifeInsLifeExpectCost", F::pftCurrency, printed([](const V& v) { return v.LifeInsLifeExpectCost; }))
        .Field("LifeInsCurrLifeIns", F::pftCurrency, printed([](const V& v) { return v.LifeInsCurrLifeIns; }))
        .Field("LifeInsLifeInsNetIncrease", F::pftCurrency, printed([](const V&) { return Currency(99999.99999); }))
        .Field("CS_ID", F::pftInteger, cs);
    // The adviser enters these only to print them; unasked, they are blank.
    for (const char* name : {"LifeInsCashValueRetirePlus10", "LifeInsCashValueAtLifeExpect", "LifeInsYearsToPayAtRetire",
                             "LifeInsPreReitreMonthlyCost", "LifeInsRetireAnnualCost", "LifeInsRetireCashValue",
                             "LifeInsRetireMonthlyCost", "LifeInsLifeExpectCost", "LifeInsCurrLifeIns",
                             "LifeInsLifeInsNetIncrease"})
        lifeIns.MayBeEmpty(QLatin1String(name));
    FPipes.Add(lifeIns.Table());
}

void TdmPMaxCalcs::DeclareOptionPipelines()
{
    using O = TPMaxLifeInsOption;
    using F = TPipelineFieldType;
    const auto money = [](Currency O::*aValue) { return [aValue](const O& o) -> QVariant { return FieldMoney(o.*aValue); }; };
    TPipelineFieldTable options(QStringLiteral("plDBPMOptions"));
    const auto option = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const O* o = OptionRecord(aRecord);
            return o ? QVariant(aAnswer(*o)) : QVariant();
        };
    };
    options.Field("OptionId", F::pftInteger, [this](int aRecord) -> QVariant { return OptionRecord(aRecord) ? QVariant(aRecord) : QVariant(); })
        .Field("CS_ID", F::pftInteger, option([](const O& o) { return int(o.ClientSpouse); }))
        .Field("OptionName", F::pftString, option([](const O& o) { return o.Option2Name; }))
        .Field("ShortName", F::pftString, option([](const O& o) { return o.ShortName; }))
        .Field("BothIncome", F::pftCurrency, option(money(&O::SecondaryIncomeBoth)))
        .Field("SpouseIncome", F::pftCurrency, option(money(&O::SpouseIncome)))
        .Field("CostOfOption", F::pftCurrency, option(money(&O::MonthlyCost)))
        .Field("LifeInsuranceNeeded", F::pftCurrency, option([](const O& o) { return FieldMoney(o.InsNeeded.TotalInsurance()); }))
        .Field("LifeCostOfOption", F::pftCurrency, option(money(&O::LifetimeCost)))
        .Field("LifeInsuranceValue", F::pftCurrency, option([](const O&) { return FieldMoney(Currency(99999999.999999)); }))
        .Field("ReductionFromPrimary", F::pftCurrency, option([](const O& o) { return FieldMoney(-o.DollarReduction); }))
        .Field("SpouseReductions", F::pftCurrency, option(money(&O::SpouseIncomeCost)))
        .Field("SpousePercent", F::pftFloat, option([](const O& o) { return o.SpousePercent; }))
        .Field("PercentOfPrimary", F::pftFloat, option([](const O& o) { return o.PercentOfPrimary; }));
    FPipes.Add(options);

    // A term policy row, or the whole-life row closing an option's policies;
    // past the last, a row that names no option.
    const auto policy = [this](auto aTerm, auto aWholeLife, QVariant aOutside) {
        return [this, aTerm, aWholeLife, aOutside](int aRecord) -> QVariant {
            const TPolicyRow row = PolicyRow(aRecord);
            if (!row.Option)
                return row.Inside ? QVariant() : aOutside;
            if (row.Term >= 0)
                return aTerm(row.Option->InsNeeded.TermPolicies.Items(row.Term));
            return aWholeLife(*row.Person, *row.Option);
        };
    };
    using T = TPMaxTermInsurancePolicy;
    TPipelineFieldTable insValues(QStringLiteral("plDBPMOptionInsValues"));
    insValues
        .Field("OptionID", F::pftInteger,
               [this](int aRecord) -> QVariant {
                   const TPolicyRow row = PolicyRow(aRecord);
                   return row.Option ? QVariant(row.OptionNo) : row.Inside ? QVariant() : QVariant(-1);
               })
        .Field("PolicyName", F::pftString,
               policy([](const T& t) -> QVariant { return t.Name; },
                      [](TPMaxPerson& p, const O&) -> QVariant { return p.PensionMax().WholeLifePolicyName(); },
                      QStringLiteral("?????")))
        .Field("Term", F::pftString,
               policy([](const T& t) -> QVariant { return QString::number(t.Term); },
                      [](TPMaxPerson&, const O&) -> QVariant { return QStringLiteral("Lifetime"); }, {}))
        .Field("EndDate", F::pftString,
               policy(
                   [](const T& t) -> QVariant {
                       return t.EndDate < 0 ? QString()
                                            : QLocale(QLocale::English).toString(DateTime::ToQDate(t.EndDate),
                                                                                 QStringLiteral("MMMM, yyyy"));
                   },
                   [](TPMaxPerson&, const O&) -> QVariant { return QStringLiteral("N/A"); }, {}))
        .Field("InsValue", F::pftCurrency,
               policy([](const T& t) -> QVariant { return FieldMoney(t.Insurance); },
                      [](TPMaxPerson&, const O& o) -> QVariant { return FieldMoney(o.InsNeeded.WholeLifeIns); }, {}));
    FPipes.Add(insValues);

    // The selected options' both-lives years, person after person.
    const auto costYear = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const TPMaxBothYear* y = CostYear(aRecord);
            return y ? QVariant(aAnswer(*y)) : QVariant();
        };
    };
    using Y = TPMaxBothYear;
    TPipelineFieldTable cost(QStringLiteral("plPMCostAnalysis"));
    cost.Field("RecId", F::pftInteger, [](int) -> QVariant { return {}; })
        .Field("CS_ID", F::pftInteger, costYear([](const Y& y) { return int(y.CS); }))
        .Field("Year", F::pftInteger, costYear([](const Y& y) { return y.Year; }))
        .Field("Age", F::pftInteger, costYear([](const Y& y) { return int(y.ClientAge); }))
        .Field("MonthlyCost", F::pftCurrency, costYear([](const Y& y) { return FieldMoney(y.MonthyDiff()); }))
        .Field("AccumCost", F::pftCurrency, costYear([](const Y& y) { return FieldMoney(y.AccumDiff); }))
        // Declared with no value.
        .MayBeEmpty(QStringLiteral("RecId"));
    FPipes.Add(cost);
}

void TdmPMaxCalcs::DeclareYearPipelines()
{
    using F = TPipelineFieldType;
    using R = TPMaxSpouseValues;
    const auto money = [](Currency R::*aValue) { return [aValue](const R& r) -> QVariant { return FieldMoney(r.*aValue); }; };
    // The fields both kinds of cash-flow year answer alike.
    const auto spouseYear = [money](TRecordFieldTable<R>& aTable) {
        aTable.Field("CS_ID", F::pftInteger, [](const R& r) -> QVariant { return int(r.CS); })
            .Field("Year", F::pftInteger, [](const R& r) -> QVariant { return r.Year; })
            .Field("Date", F::pftDate, [](const R& r) -> QVariant { return DateTime::ToQDate(r.Date); })
            .Field("SpouseAge", F::pftFloat, [](const R& r) -> QVariant { return r.SpouseAge; })
            .Field("PensionPreTax", F::pftFloat, [](const R& r) -> QVariant { return r.PreTaxIncomeNeed().ToDouble(); })
            .Field("PensionAfterTax", F::pftFloat, [](const R& r) -> QVariant { return r.AfterTaxIncomeNeed().ToDouble(); });
    };
    const auto sideFund = [money](TRecordFieldTable<R>& aTable) {
        aTable.Field("SideFund", F::pftFloat, [](const R& r) -> QVariant { return r.SideFundBalance.ToDouble(); })
            .Field("SideFundWithdrawal", F::pftCurrency, money(&R::SideFundWithdrawal))
            .Field("SideFundInterest", F::pftCurrency, money(&R::InterestEarned))
            .Field("SideFundTaxes", F::pftCurrency, money(&R::Taxes));
    };
    const auto yearOf = [](const TPMaxSpouseValuesList& aYears) {
        return [&aYears](int aRecord) -> const R* {
            return aRecord >= 0 && aRecord < aYears.Count() ? &aYears.Items(aRecord) : nullptr;
        };
    };

    TRecordFieldTable<R> annuity(QStringLiteral("plDBPMAnnuityPayoutOptionDetails"), yearOf(FAnnuityPayoutYears));
    annuity.Table().Field("YearIdx", F::pftInteger, [this](int aRecord) -> QVariant {
        return aRecord >= 0 && aRecord < FAnnuityPayoutYears.Count() ? QVariant(aRecord) : QVariant();
    });
    spouseYear(annuity);
    annuity.Field("AltPreTax", F::pftFloat, [](const R& r) -> QVariant { return r.AnnuityPreTax.ToDouble(); })
        .Field("AltAfterTax", F::pftFloat, [](const R& r) -> QVariant { return r.AnnuityAfterTax.ToDouble(); })
        .Field("AfterTaxDiff", F::pftFloat, [](const R& r) -> QVariant { return r.AfterTaxDiff().ToDouble(); })
        .Field("AccumDiff", F::pftFloat, [](const R& r) -> QVariant { return r.PensionAnnuityAccumDiff.ToDouble(); });
    sideFund(annuity);
    FPipes.Add(annuity.Table());

    TRecordFieldTable<R> interest(QStringLiteral("plDBPMInterestPayoutOptionDetails"), yearOf(FInterestPayoutYears));
    spouseYear(interest);
    sideFund(interest);
    interest.Undeclared("AfterTaxDiff", F::pftFloat,
                        [](const R& r) -> QVariant { return r.PensionAnnuityAfterTaxDiff().ToDouble(); });
    FPipes.Add(interest.Table());

    using E = TPMaxSpouseAnnuitizeReportEvent;
    TRecordFieldTable<E> events(QStringLiteral("plDBPMAnnuityPayoutEvent"), [this](int aRecord) -> const E* {
        return aRecord >= 0 && aRecord < int(FAnnuityEvents.size()) ? FAnnuityEvents[size_t(aRecord)].get() : nullptr;
    });
    events.Field("YearIdx", F::pftInteger, [](const E& e) -> QVariant { return e.YearIdx; })
        .Field("AnnuityRate", F::pftFloat, [](const E& e) -> QVariant { return e.AnnutiyRate; })
        .Field("ExclusionRatio", F::pftFloat, [](const E& e) -> QVariant { return e.ExclusionRatio; })
        .Field("AnnuitizedBalance", F::pftCurrency, [](const E& e) -> QVariant { return FieldMoney(e.AnnuitizedBalance); })
        .Field("SideFundBalance", F::pftCurrency, [](const E& e) -> QVariant { return FieldMoney(e.SideFundBalance); })
        .Field("Date", F::pftDate, [](const E& e) -> QVariant { return DateTime::ToQDate(e.Date); });
    FPipes.Add(events.Table());
}

void TdmPMaxCalcs::DeclareTextPipelines()
{
    using F = TPipelineFieldType;
    // The fixed texts, one record a text; RecNo counts from 1.
    const auto text = [](const QStringList& (*aTexts)(), int aCount) {
        return [aTexts, aCount](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= aCount)
                return {};
            return aRecord < aTexts().size() ? QVariant(aTexts().at(aRecord)) : QVariant();
        };
    };
    const auto recNo = [](int aCount) {
        return [aCount](int aRecord) -> QVariant { return aRecord >= 0 && aRecord < aCount ? QVariant(aRecord + 1) : QVariant(); };
    };
    TPipelineFieldTable advantages(QStringLiteral("plDBPMAdvantages"));
    advantages.Field("RecNo", F::pftInteger, recNo(10))
        .Field("RetirePlan", F::pftMemo, text(&PMaxAdvantagesRetirePlan, 10))
        .Field("PensionMax", F::pftMemo, text(&PMaxAdvantagesPensionMax, 10));
    FPipes.Add(advantages);
    TPipelineFieldTable disadvantages(QStringLiteral("plDBPMDisadvantages"));
    disadvantages.Field("RecNo", F::pftInteger, recNo(9))
        .Field("RetirePlan", F::pftMemo, text(&PMaxDisadvantagesRetirePlan, 9))
        .Field("PensionMax", F::pftMemo, text(&PMaxDisadvantagesPensionMax, 9));
    FPipes.Add(disadvantages);
    TPipelineFieldTable objectives(QStringLiteral("plDBPMRetireObjectives"));
    objectives.Field("RecNo", F::pftInteger, recNo(7)).Field("Objective", F::pftMemo, text(&PMaxRetireObjectives, 7));
    FPipes.Add(objectives);
}

TdmPMaxCalcs::~TdmPMaxCalcs() = default;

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

// ---------------------------------------------------------------- records

TdmPMaxCalcs::TPolicyRow TdmPMaxCalcs::PolicyRow(int aRecord) const
{
    TPolicyRow row;
    if (aRecord < 0)
        return row;
    row.Inside = false;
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
            row.Person = &p;
            row.Option = &o;
            row.OptionNo = optionNo;
            row.Term = remaining < terms ? remaining : -1;
            return row;
        }
    }
    return row;
}

const TPMaxBothYear* TdmPMaxCalcs::CostYear(int aRecord) const
{
    if (aRecord < 0)
        return nullptr;
    for (TClientSpouse cs : FPersonData) {
        TPMaxLifeInsOption* s = FPMCalcs.GetPerson(cs).Options().SelectedOption();
        if (!s)
            continue;
        const TPMaxBothYears& years = s->InsNeeded.BothYears;
        if (aRecord < years.Count())
            return &years.Items(aRecord);
        aRecord -= years.Count();
    }
    return nullptr;
}
