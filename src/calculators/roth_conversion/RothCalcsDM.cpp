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

#include <QDate>
#include <QLocale>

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
    FPrompts.Add(QStringLiteral("Client's DOB"), QLocale().toString(DateTime::ToQDate(c.DOB()), QLocale::ShortFormat));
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
    g.Add(QStringLiteral("IRA"), RothMoneyText(c.IRABalance()), RothMoneyText(c.ConvertedIRA()), RothMoneyText(c.FutureNonConvertIRA()), RothNA);
    g.Add(QStringLiteral("Non-Qualified"), RothMoneyText(c.CurrentNonQualBalance()), RothMoneyText(c.ConvertedNonQualified()),
          RothMoneyText(c.FutureNonConvertNonQual()), RothNA);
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

QVariant TdmRothCalcs::GridValue(int aRecord, const QString& aField) const
{
    if (!FGridData || aRecord < 0 || aRecord >= FGridData->Count())
        return {};
    TRothAnalysisTime& r = (*FGridData)[aRecord];
    if (SameField(aField, "Date"))
        return r.Caption();
    const auto money = [](Currency a) { return a > Currency() ? QVariant(a.ToDouble()) : QVariant(); };
    const std::pair<const char*, Currency> fields[] = {
        {"NonConvertIRABalance", r.NonConvert().FIRABalance}, {"NonConvertRMD", r.NonConvert().FIRARMD},
        {"NonConvertNonQualBalance", r.NonConvert().FNonQualBalance}, {"ConvertIRABalance", r.Convert().FIRABalance},
        {"ConvertIRAConvert", r.Convert().FIRAConverted}, {"ConvertIRAConvertTax", r.Convert().FIRAConvertTaxation},
        {"ConvertIRARMD", r.Convert().FIRARMD}, {"ConvertRothBalance", r.Convert().FRothBalance},
        {"ConvertNonQualBalance", r.Convert().FNonQualBalance}};
    for (const auto& [name, value] : fields)
        if (SameField(aField, name))
            return money(value);
    return {};
}

void TdmRothCalcs::EnsurePipelines()
{
    using F = TPipelineFieldType;
    if (!FPipes.empty())
        return;
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plRothConvertData", 1,
                     {{"ConvertAmount", F::pftCurrency}, {"NumYears", F::pftInteger}, {"ConvertBonus", F::pftFloat},
                      {"IRAROR", F::pftFloat}, {"RothIRAROR", F::pftFloat}, {"NonQualROR", F::pftFloat},
                      {"KnownAGI", F::pftBoolean}, {"FedTaxTable", F::pftString}, {"AGI", F::pftCurrency},
                      {"StateTaxBracket", F::pftFloat}, {"FederalSateTaxBracket", F::pftFloat},
                      {"DistributionTaxBracket", F::pftFloat}, {"ShowConvertBonus", F::pftBoolean},
                      {"ShowTaxPaidMethod", F::pftBoolean}, {"ShowNonQualfROR", F::pftBoolean},
                      {"TaxesPaidMethod", F::pftString}, {"NonDeductibleBalance", F::pftCurrency},
                      {"Disclaimer", F::pftMemo}, {"NoTaxDistPenalty", F::pftBoolean},
                      {"ShowNoTaxDistPenaltyPrompt", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            const TRothAnlaysisCalc& c = FCalcs;
            const TSetupRothConversion& s = FSetupRoth;
            const std::pair<const char*, QVariant> fields[] = {
                {"ConvertAmount", c.IRABalance().ToDouble()},
                {"NonDeductibleBalance", c.NonDeductibleBalance().ToDouble()},
                {"NumYears", c.GrowthYears},
                {"ShowConvertBonus", c.ShowConvertBonus},
                {"ConvertBonus", c.RothBonus},
                {"IRAROR", c.IRAROR},
                {"RothIRAROR", c.RothROR},
                {"NonQualROR", c.AfterTaxROR},
                {"KnownAGI", c.TaxMethod == ratmAGI},
                {"FedTaxTable", FedTaxTableName()},
                {"AGI", c.AGI.ToDouble()},
                {"StateTaxBracket", c.StateTxBracket},
                {"FederalSateTaxBracket", c.ConversionTaxBracket},
                {"DistributionTaxBracket", c.PayoutTaxRate},
                {"ShowTaxPaidMethod", s.ShowTaxesPaidBy},
                {"ShowNonQualfROR", !s.ShowTaxesPaidBy && c.TaxesPaidBy == rctpbNonQualified},
                {"TaxesPaidMethod", RothConversionTaxesPaidByCaption(c.TaxesPaidBy)},
                {"NoTaxDistPenalty", c.NoTaxDistPenalty},
                {"ShowNoTaxDistPenaltyPrompt", s.ShowTaxesPaidBy && c.TaxesPaidBy == rctpbIRADist},
                {"Disclaimer", RothDisclaimer()}};
            for (const auto& [name, value] : fields)
                if (SameField(aField, name))
                    return value;
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plRothConvertCalcs", 1,
                     {{"PreConvertIRA", F::pftString}, {"PreConvertNonQual", F::pftString},
                      {"PreConvertTaxation", F::pftString}, {"PreConvertRoth", F::pftString},
                      {"ConvertIRA", F::pftString}, {"ConvertNonQual", F::pftString},
                      {"ConvertTaxation", F::pftString}, {"ConvertRoth", F::pftString},
                      {"FutureNonConvIRA", F::pftString}, {"FutureNonConvRoth", F::pftString},
                      {"FutureNonConvTaxation", F::pftString}, {"FutureNonConvNonQual", F::pftString},
                      {"FutureConvertIRA", F::pftString}, {"FutureConvertNonQual", F::pftString},
                      {"FutureConvertTaxation", F::pftString}, {"FutureConvertRoth", F::pftString},
                      {"TotalPreConvert", F::pftString}, {"TotalConvert", F::pftString},
                      {"TotalFutureNonConvert", F::pftString}, {"TotalFutureConvert", F::pftString},
                      {"ConvertAvgTaxation", F::pftFloat}, {"FutureNonConvIRARMD", F::pftString}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord != 0)
                return {};
            const TRothAnlaysisCalc& c = FCalcs;
            const std::pair<const char*, QString> fields[] = {
                {"PreConvertIRA", RothMoneyText(c.IRABalance())},
                {"PreConvertNonQual", RothMoneyText(c.CurrentNonQualBalance())},
                {"PreConvertTaxation", RothNA},
                {"PreConvertRoth", RothNA},
                {"ConvertIRA", RothMoneyText(c.ConvertedIRA())},
                {"ConvertNonQual", RothMoneyText(c.ConvertedNonQualified())},
                {"ConvertTaxation", RothMoneyText(c.ConvertedTaxesToday())},
                {"ConvertRoth", RothMoneyText(c.ConvertedRoth())},
                {"FutureNonConvIRARMD", RothMoneyText(c.TotalIRARMD())},
                {"FutureNonConvIRA", RothMoneyText(c.FutureNonConvertIRA())},
                {"FutureNonConvTaxation", RothMoneyText(c.FutureNonConvertTaxes())},
                {"FutureNonConvNonQual", RothMoneyText(c.FutureNonConvertNonQual())},
                {"FutureNonConvRoth", RothNA},
                {"FutureConvertIRA", RothNA},
                {"FutureConvertNonQual", RothNA},
                {"FutureConvertTaxation", RothNA},
                {"FutureConvertRoth", RothMoneyText(c.FutureConvertRoth())},
                {"TotalPreConvert", RothMoneyText(c.TotalCurrent())},
                {"TotalConvert", RothMoneyText(c.TotalConverted())},
                {"TotalFutureNonConvert", RothMoneyText(c.TotalFutureNonConvert())},
                {"TotalFutureConvert", RothMoneyText(c.TotalFutureConverted())}};
            for (const auto& [name, value] : fields)
                if (SameField(aField, name))
                    return value;
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plRothConvQnA", FNumQuestions,
                     {{"Number", F::pftString}, {"Question", F::pftMemo}, {"Answer", F::pftMemo},
                      {"IsDisclaimer", F::pftBoolean}}),
        [this](int aRecord, const QString& aField) -> QVariant {
            if (aRecord < 0 || aRecord >= FNumQuestions)
                return {};
            const auto qa = RothQuestions(FCalcs.RMDStartAge());
            const TRothQuestion& q = qa[static_cast<std::size_t>(aRecord)];
            if (SameField(aField, "Number"))
                return QStringLiteral("#%1.").arg(aRecord + 1);
            if (SameField(aField, "Question"))
                return q.Question;
            if (SameField(aField, "Answer"))
                return q.Answer;
            if (SameField(aField, "IsDisclaimer"))
                return aRecord + 1 == FNumQuestions;
            return {};
        }));
    FPipes.push_back(std::make_shared<TJITPipeline>(
        CalcPipeline("plRothConvertPrompts", 0,
                     {{"RecType", F::pftInteger}, {"Prompt", F::pftString}, {"Value", F::pftString}}),
        [this](int aRecord, const QString& aField) { return FPrompts.FieldValue(aRecord, aField); }));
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
    for (const char* name : {"plRothConvertGridNoAct", "plRothConvertGridSideAct"})
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline(name, 0,
                         {{"Date", F::pftString}, {"NonConvertIRABalance", F::pftCurrency},
                          {"NonConvertRMD", F::pftCurrency}, {"NonConvertNonQualBalance", F::pftCurrency},
                          {"ConvertIRABalance", F::pftCurrency}, {"ConvertIRAConvert", F::pftCurrency},
                          {"ConvertIRAConvertTax", F::pftCurrency}, {"ConvertIRARMD", F::pftCurrency},
                          {"ConvertRothBalance", F::pftCurrency}, {"ConvertNonQualBalance", F::pftCurrency}}),
            [this](int aRecord, const QString& aField) { return GridValue(aRecord, aField); }));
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
