#include "calculators/roth_conversion/RothCalcsDM.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/roth_conversion/RothConversionCalc.h"
#include "calculators/roth_conversion/RothConversionData.h"
#include "calculators/roth_conversion/RothTaxTables.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportGenerator.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"
#include "platform/report/ReportDates.h"

#include <QDate>

namespace {


QString StartAgeText(double aAge)
{
    return aAge == std::trunc(aAge) ? QString::number(static_cast<int>(aAge)) : QStringLiteral("70\u00BD");
}

} // namespace

std::vector<TRothQuestion> RothQuestions(double aRMDStartAge)
{
    return {
        {QStringLiteral("Who qualifies for Roth conversion?"),
         QStringLiteral("Starting in 2010, all tax payers. The income limit that once barred conversions no longer "
                        "applies, and married couples filing separately may convert as well.")},
        {QStringLiteral("What is a Roth account?"),
         QStringLiteral("With Roth accounts, the deposits are made after paying taxes on the contributions, but taxes "
                        "are not paid on the potential gains if withdrawals are made after 59\u00BD and held for at "
                        "least 5 years. A conversion moves pre-tax money into such an account; the amount converted is "
                        "taxed as income in the year of the conversion.")},
        {QStringLiteral("Which qualified accounts can be converted?"),
         QStringLiteral("Balances from pre-tax qualified plans (including 401(k), 403(b)s, 457s, IRAs, SEP IRAs, SIMPLE "
                        "IRAs, etc.). Employer plans may allow a conversion inside the plan or a rollover to a Roth "
                        "IRA; SIMPLE IRA money must have been in the plan for two years.")},
        {QStringLiteral("Are there any limits to conversion?"),
         QStringLiteral("There are no minimum or maximum limitations but conversion may increase a client's tax "
                        "bracket, and reduce tax deductions and/or credits. Converting over several years can keep "
                        "each year's income in a lower bracket.")},
        {QStringLiteral("Should a person convert to a Roth IRA?"),
         QStringLiteral("It is a simple question without a simple answer. It depends on the tax rates today and at "
                        "distribution, on how the tax on the conversion is paid, on how long the money stays invested "
                        "and on the estate plan; this calculator compares both futures on the values entered.")},
        {QStringLiteral("What estate issues are affected by a Roth conversion?"),
         QStringLiteral("Pre-tax qualified plans are required to take Required Minimum Distributions (RMDs) starting "
                        "the year the owner turns %1, while Roth accounts do not have this requirement. Money left in "
                        "a Roth account can keep growing for the heirs, whose distributions are generally free of "
                        "income tax.")
             .arg(StartAgeText(aRMDStartAge))},
        {QStringLiteral("Which is better\u2014a pre-tax qualified plan or a Roth account?"),
         QStringLiteral("Both account types play an essential part in retirement and estate planning. Pre-tax "
                        "accounts lower today's taxes; Roth accounts give tax-free income later and more control over "
                        "taxable income in retirement.")},
        {QStringLiteral("When can distributions be made?"),
         QStringLiteral("Distributions for Roth conversion accounts can be made without penalty 5 years after the "
                        "first day of the calendar year which the conversion was made. Each conversion starts its own "
                        "five-year period; after 59\u00BD the earnings also come out tax-free once the first Roth "
                        "account is five years old.")},
        {QStringLiteral("Can Congress change the rules?"),
         QStringLiteral("Congress can always change the rules. The figures shown follow the tax law as it stands "
                        "today and are hypothetical; consult a tax, legal or financial advisor before converting.")},
    };
}

QString RothDisclaimer()
{
    return QStringLiteral(
        "Values are hypothetical and for illustration purposes only. Actual values will vary. Past performance is no "
        "guarantee of future results. The rates of return and the taxation shown are hypothetical and do not "
        "represent any investment. The income added by a conversion may reduce or remove deductions and credits in "
        "the year of the conversion. Read the prospectus of any investment carefully before investing. The "
        "performance of funds and annuities fluctuates, so that an account may be worth more or less than its "
        "original cost. Fees and charges that are not illustrated would lower the values shown. Consult a tax, "
        "legal or financial advisor before making any decision.");
}

// ---------------------------------------------------------------------------

TdmRothCalcs::TdmRothCalcs(TRothAnlaysisCalc& aCalcs, TSetupRothConversion& aSetup)
    : FCalcs(aCalcs), FSetupRoth(aSetup)
{
}

TdmRothCalcs::~TdmRothCalcs() = default;

QString TdmRothCalcs::FedTaxTableName() const
{
    const TRothFedTaxTable* t = RothFedTaxTables().ByID(FCalcs.FedTaxTblID);
    return t ? t->Descrip : QString();
}

void TdmRothCalcs::PreparePrint()
{
    EnsurePipelines();
    TRothAnlaysisCalc& c = FCalcs;
    const TSetupRothConversion& s = FSetupRoth;
    FGridData = s.GridShowMonthlyValues ? &c.Months() : &c.Years();
    const bool noSide = !s.ShowTaxesPaidBy || c.TaxesPaidBy == rctpbIRADist;
    Pipe("plRothConvertGridNoAct")->SetRecordCount(noSide ? FGridData->Count() : 0);
    Pipe("plRothConvertGridSideAct")->SetRecordCount(noSide ? 0 : FGridData->Count());

    const auto pct = [](double v, int d) { return TrimmedPercent(v, d); };
    FPrompts.Clear();
    FPrompts.AddHeader(QStringLiteral("Data"));
    FPrompts.Add(QStringLiteral("Client's DOB"), ReportDateText(c.DOB()));
    FPrompts.AddSubHeader(QStringLiteral("Account Information"), {});
    FPrompts.Add(QStringLiteral("Amount for Roth Conversion"), RothMoneyText(c.IRABalance()));
    if (c.NonDeductibleBalance() > Currency())
        FPrompts.Add(QStringLiteral("Non-Deductible IRA Balance"), RothMoneyText(c.NonDeductibleBalance()));
    FPrompts.Add(QStringLiteral("Number of Accumulation Years"), QString::number(c.GrowthYears));
    if (c.ShowConvertBonus && c.RothBonus > 0)
        FPrompts.Add(QStringLiteral("Conversion Bonus"), pct(c.RothBonus, 1));
    FPrompts.Add(QStringLiteral("Conversion Method"), RothConversionTimePeriodCaption(c.ConvertTimePeriod));
    if (c.ConvertTimePeriod == rctpNumYears)
        FPrompts.Add(QStringLiteral("Number of Years to Convert"), QString::number(c.ConvertYears));
    else if (c.ConvertTimePeriod == rctpAnnualAmt)
        FPrompts.Add(QStringLiteral("Annual Amount to Convert"), RothMoneyText(c.ConvertValue));
    FPrompts.AddSubHeader(QStringLiteral("Federal & State Marginal Taxes"), {});
    if (s.ShowTaxesPaidBy)
        FPrompts.Add(QStringLiteral("Taxes Paid By"), RothConversionTaxesPaidByCaption(c.TaxesPaidBy));
    if (c.TaxesPaidBy == rctpbIRADist)
        FPrompts.Add(QStringLiteral("Account Owner is at Least 59\u00BD at Conversion and is Not Subject to a 10% Penalty"),
                     NoYesStr[c.NoTaxDistPenalty ? 1 : 0]);
    if (!s.AllowFedAGITaxation || c.TaxMethod == ratmAvgTaxRate) {
        FPrompts.Add(QStringLiteral("Conversion Marginal Tax Rate"), pct(c.ConversionTaxBracket, 2));
    } else {
        FPrompts.Add(QStringLiteral("Federal Tax Table"), FedTaxTableName());
        FPrompts.Add(QStringLiteral("Annual Increase in Tax Table"), pct(c.FedTaxTierCOLA, 2));
        FPrompts.Add(QStringLiteral("Current Calendar Year Adjusted Gross Income (AGI)"), RothMoneyText(c.AGI));
        FPrompts.Add(QStringLiteral("Annual Increase in AGI"), pct(c.AGICOLA, 2));
        FPrompts.Add(QStringLiteral("Marginal State Tax Bracket"), pct(c.StateTxBracket, 2));
    }
    FPrompts.Add(QStringLiteral("Distribution Marginal Tax Rate"), pct(c.PayoutTaxRate, 2));
    FPrompts.AddSubHeader(QStringLiteral("Rates of Return"), {});
    FPrompts.Add(QStringLiteral("Qualified Plan Rate of Return"), pct(c.IRAROR, 4));
    FPrompts.Add(QStringLiteral("Roth IRA Rate of Return"), pct(c.RothROR, 4));
    if (s.ShowTaxesPaidBy && c.TaxesPaidBy == rctpbNonQualified)
        FPrompts.Add(QStringLiteral("Non-Qualified After-Tax Rate of Return"), pct(c.AfterTaxROR, 4));

    TGrid4ColumnItems& g = F4ciCompareGrid;
    g.Clear();
    g.Add(QStringLiteral("Comparison of Options"));
    g.Add(QStringLiteral("Current Values"), QStringLiteral("Projected Future Values"));
    g.Add(QStringLiteral("Pre-Conversion"), QStringLiteral("Converted Values"), QStringLiteral("Non-Converted"),
          QStringLiteral("Converted"));
    // The IRA and non-qualified rows as the window's overview shows them: an
    // IRA an annual amount leaves unconverted is counted in the total, so it shows.
    const bool byIRA = c.TaxesPaidBy == rctpbIRADist;
    g.Add(QStringLiteral("IRA"), RothMoneyText(c.IRABalance()), RothMoneyText(c.ConvertedIRA()), RothMoneyText(c.FutureNonConvertIRA()),
          c.FutureConvertIRA() > Currency() ? RothMoneyText(c.FutureConvertIRA()) : RothNA);
    g.Add(QStringLiteral("Non-Qualified"), byIRA ? RothNA : RothMoneyText(c.CurrentNonQualBalance()),
          byIRA ? RothNA : RothMoneyText(c.ConvertedNonQualified()), byIRA ? RothNA : RothMoneyText(c.FutureNonConvertNonQual()),
          RothNA);
    g.Add(QStringLiteral("RMDs"), RothNA, RothNA, RothMoneyText(c.TotalIRARMD()), RothNA);
    g.Add(QStringLiteral("Taxation"), RothNA, RothMoneyText(c.ConvertedTaxesToday()), RothMoneyText(c.FutureNonConvertTaxes()), RothNA);
    g.Add(QStringLiteral("Roth"), RothNA, RothMoneyText(c.ConvertedRoth()), RothNA, RothMoneyText(c.FutureConvertRoth()));
    g.Add(QStringLiteral("Total Account Values"), RothMoneyText(c.TotalCurrent()), RothMoneyText(c.TotalConverted()),
          RothMoneyText(c.TotalFutureNonConvert()), RothMoneyText(c.TotalFutureConverted()))
        .SetRecType(g4tTotal);

    Pipe("plRothConvertPrompts")->SetRecordCount(FPrompts.Count());
    Pipe("plRothConvertCompareGrid")->SetRecordCount(g.Count());
}

TJITPipeline* TdmRothCalcs::Pipe(const char* aName) const
{
    for (const auto& p : FPipes)
        if (auto* jit = dynamic_cast<TJITPipeline*>(p.get()); jit && SameField(jit->Name(), aName))
            return jit;
    return nullptr;
}

void TdmRothCalcs::EnsurePipelines()
{
    using F = TPipelineFieldType;
    if (!FPipes.empty())
        return;
    using C = TRothAnlaysisCalc;
    const auto calc = [this](auto aAnswer) { return FirstRecord([this, aAnswer] { return aAnswer(FCalcs); }); };
    const auto setup = [this](auto aAnswer) { return FirstRecord([this, aAnswer] { return aAnswer(FCalcs, FSetupRoth); }); };
    using S = TSetupRothConversion;
    TPipelineFieldTable data(QStringLiteral("plRothConvertData"));
    data.Field("ConvertAmount", F::pftCurrency, calc([](const C& c) { return c.IRABalance().ToDouble(); }))
        .Field("NumYears", F::pftInteger, calc([](const C& c) { return c.GrowthYears; }))
        .Field("ConvertBonus", F::pftFloat, calc([](const C& c) { return c.RothBonus; }))
        .Field("IRAROR", F::pftFloat, calc([](const C& c) { return c.IRAROR; }))
        .Field("RothIRAROR", F::pftFloat, calc([](const C& c) { return c.RothROR; }))
        .Field("NonQualROR", F::pftFloat, calc([](const C& c) { return c.AfterTaxROR; }))
        .Field("KnownAGI", F::pftBoolean, calc([](const C& c) { return c.TaxMethod == ratmAGI; }))
        .Field("FedTaxTable", F::pftString, FirstRecord([this] { return FedTaxTableName(); }))
        .Field("AGI", F::pftCurrency, calc([](const C& c) { return c.AGI.ToDouble(); }))
        .Field("StateTaxBracket", F::pftFloat, calc([](const C& c) { return c.StateTxBracket; }))
        .Field("FederalSateTaxBracket", F::pftFloat, calc([](const C& c) { return c.ConversionTaxBracket; }))
        .Field("DistributionTaxBracket", F::pftFloat, calc([](const C& c) { return c.PayoutTaxRate; }))
        .Field("ShowConvertBonus", F::pftBoolean, calc([](const C& c) { return c.ShowConvertBonus; }))
        .Field("ShowTaxPaidMethod", F::pftBoolean, setup([](const C&, const S& s) { return s.ShowTaxesPaidBy; }))
        .Field("ShowNonQualfROR", F::pftBoolean,
               setup([](const C& c, const S& s) { return !s.ShowTaxesPaidBy && c.TaxesPaidBy == rctpbNonQualified; }))
        .Field("TaxesPaidMethod", F::pftString, calc([](const C& c) { return RothConversionTaxesPaidByCaption(c.TaxesPaidBy); }))
        .Field("NonDeductibleBalance", F::pftCurrency, calc([](const C& c) { return c.NonDeductibleBalance().ToDouble(); }))
        .Field("Disclaimer", F::pftMemo, FirstRecord([] { return RothDisclaimer(); }))
        .Field("NoTaxDistPenalty", F::pftBoolean, calc([](const C& c) { return c.NoTaxDistPenalty; }))
        .Field("ShowNoTaxDistPenaltyPrompt", F::pftString,
               setup([](const C& c, const S& s) { return s.ShowTaxesPaidBy && c.TaxesPaidBy == rctpbIRADist; }));
    FPipes.push_back(data.MakePipeline(1));

    const auto money = [calc](Currency (C::*aValue)() const) { return calc([aValue](const C& c) { return RothMoneyText((c.*aValue)()); }); };
    const auto na = FirstRecord([] { return RothNA; });
    TPipelineFieldTable calcs(QStringLiteral("plRothConvertCalcs"));
    calcs.Field("PreConvertIRA", F::pftString, money(&C::IRABalance))
        .Field("PreConvertNonQual", F::pftString, money(&C::CurrentNonQualBalance))
        .Field("PreConvertTaxation", F::pftString, na)
        .Field("PreConvertRoth", F::pftString, na)
        .Field("ConvertIRA", F::pftString, money(&C::ConvertedIRA))
        .Field("ConvertNonQual", F::pftString, money(&C::ConvertedNonQualified))
        .Field("ConvertTaxation", F::pftString, money(&C::ConvertedTaxesToday))
        .Field("ConvertRoth", F::pftString, money(&C::ConvertedRoth))
        .Field("FutureNonConvIRA", F::pftString, money(&C::FutureNonConvertIRA))
        .Field("FutureNonConvRoth", F::pftString, na)
        .Field("FutureNonConvTaxation", F::pftString, money(&C::FutureNonConvertTaxes))
        .Field("FutureNonConvNonQual", F::pftString, money(&C::FutureNonConvertNonQual))
        .Field("FutureConvertIRA", F::pftString, na)
        .Field("FutureConvertNonQual", F::pftString, na)
        .Field("FutureConvertTaxation", F::pftString, na)
        .Field("FutureConvertRoth", F::pftString, money(&C::FutureConvertRoth))
        .Field("TotalPreConvert", F::pftString, money(&C::TotalCurrent))
        .Field("TotalConvert", F::pftString, money(&C::TotalConverted))
        .Field("TotalFutureNonConvert", F::pftString, money(&C::TotalFutureNonConvert))
        .Field("TotalFutureConvert", F::pftString, money(&C::TotalFutureConverted))
        // Not kept by the calculation; no template reads it.
        .Field("ConvertAvgTaxation", F::pftFloat, [](int) -> QVariant { return {}; })
        .Field("FutureNonConvIRARMD", F::pftString, money(&C::TotalIRARMD))
        .MayBeEmpty("ConvertAvgTaxation");
    FPipes.push_back(calcs.MakePipeline(1));

    const auto question = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (aRecord < 0 || aRecord >= FNumQuestions)
                return {};
            return aAnswer(RothQuestions(FCalcs.RMDStartAge())[static_cast<std::size_t>(aRecord)], aRecord);
        };
    };
    using Q = TRothQuestion;
    TPipelineFieldTable questions(QStringLiteral("plRothConvQnA"));
    questions.Field("Number", F::pftString, question([](const Q&, int aRecord) -> QVariant { return QStringLiteral("#%1.").arg(aRecord + 1); }))
        .Field("Question", F::pftMemo, question([](const Q& q, int) -> QVariant { return q.Question; }))
        .Field("Answer", F::pftMemo, question([](const Q& q, int) -> QVariant { return q.Answer; }))
        .Field("IsDisclaimer", F::pftBoolean, question([this](const Q&, int aRecord) -> QVariant { return aRecord + 1 == FNumQuestions; }));
    FPipes.push_back(questions.MakePipeline(FNumQuestions));

    TPipelineFieldTable prompts(QStringLiteral("plRothConvertPrompts"));
    for (const char* field : {"RecType", "Prompt", "Value"})
        prompts.Field(QLatin1String(field), QLatin1String(field) == QLatin1String("RecType") ? F::pftInteger : F::pftString,
                      [this, field](int aRecord) { return FPrompts.FieldValue(aRecord, QLatin1String(field)); });
    FPipes.push_back(prompts.MakePipeline());
    // The template names the header columns "2ClmHeaderLeft" and "2ClmHeaderRight".
    TPipelineFieldTable compare(QStringLiteral("plRothConvertCompareGrid"));
    const auto gridField = [this](const char* aName) {
        return [this, aName](int aRecord) { return F4ciCompareGrid.FieldValue(aRecord, QLatin1String(aName)); };
    };
    compare.Field("RecType", F::pftInteger, gridField("RecType"))
        .Field("2ClmHeaderLeft", F::pftString, gridField("Left2ClmHeader"))
        .Field("2ClmHeaderRight", F::pftString, gridField("Right2ClmHeader"))
        .Undeclared("Left2ClmHeader", F::pftString, gridField("Left2ClmHeader"))
        .Undeclared("Right2ClmHeader", F::pftString, gridField("Right2ClmHeader"));
    for (const char* field : {"Caption", "Value1", "Value2", "Value3", "Value4"})
        compare.Field(QLatin1String(field), F::pftString, gridField(field));
    FPipes.push_back(compare.MakePipeline());
    // The year rows of both grids; an amount of none prints nothing.
    using R = TRothAnalysisTime;
    const auto row = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            if (!FGridData || aRecord < 0 || aRecord >= FGridData->Count())
                return {};
            return aAnswer((*FGridData)[aRecord]);
        };
    };
    const auto amount = [row](auto aValue) {
        return row([aValue](R& r) {
            const Currency a = aValue(r);
            return a > Currency() ? QVariant(a.ToDouble()) : QVariant();
        });
    };
    for (const char* name : {"plRothConvertGridNoAct", "plRothConvertGridSideAct"}) {
        TPipelineFieldTable grid{QLatin1String(name)};
        grid.Field("Date", F::pftString, row([](R& r) -> QVariant { return r.Caption(); }))
            .Field("NonConvertIRABalance", F::pftCurrency, amount([](R& r) { return r.NonConvert().FIRABalance; }))
            .Field("NonConvertRMD", F::pftCurrency, amount([](R& r) { return r.NonConvert().FIRARMD; }))
            .Field("NonConvertNonQualBalance", F::pftCurrency, amount([](R& r) { return r.NonConvert().FNonQualBalance; }))
            .Field("ConvertIRABalance", F::pftCurrency, amount([](R& r) { return r.Convert().FIRABalance; }))
            .Field("ConvertIRAConvert", F::pftCurrency, amount([](R& r) { return r.Convert().FIRAConverted; }))
            .Field("ConvertIRAConvertTax", F::pftCurrency, amount([](R& r) { return r.Convert().FIRAConvertTaxation; }))
            .Field("ConvertIRARMD", F::pftCurrency, amount([](R& r) { return r.Convert().FIRARMD; }))
            .Field("ConvertRothBalance", F::pftCurrency, amount([](R& r) { return r.Convert().FRothBalance; }))
            .Field("ConvertNonQualBalance", F::pftCurrency, amount([](R& r) { return r.Convert().FNonQualBalance; }))
            // An IRA converted whole leaves nothing to distribute.
            .MayBeEmpty("ConvertIRARMD");
        FPipes.push_back(grid.MakePipeline());
    }
}

void TdmRothCalcs::AddHooks(TReportHooks& aHooks)
{
    aHooks.Components.insert(QStringLiteral("RothPromptRow"), [this](TComponentPrint& aPrint) {
        if (aPrint.Record >= 0 && aPrint.Record < FPrompts.Count())
            aPrint.Font.Bold = FPrompts.Items(aPrint.Record).RecType() < prtPrompt;
    });
}

void TdmRothCalcs::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& pipe : FPipes)
        aPipelines.Add(pipe);
}
