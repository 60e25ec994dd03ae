#include "calculators/tax_deferral/TaxDeferraldm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/tax_deferral/TaxDeferralSetup.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "platform/report/ReportPipeline.h"

#include <array>
#include <functional>

namespace {

const std::array<const char*, TaxDeferralAccountCount> AccountNames = {
    "After-Tax Investment", "After-Tax Investment & Tax Deferred Growth", "After-Tax Investment &  Tax Free Growth",
    "Pre-Tax Investment & Tax Deferred Growth"};

} // namespace

QString TaxDeferralAccountName(int aAccount)
{
    return aAccount >= 0 && aAccount < TaxDeferralAccountCount ? QString::fromLatin1(AccountNames[std::size_t(aAccount)])
                                                               : QString();
}

bool TaxDeferralAccountShown(const TTaxDeferralSetup& aSetup, int aAccount)
{
    switch (aAccount) {
    case tdaAfterTax: return aSetup.ShowAfterTaxAct;
    case tdaTaxDeferredGrowth: return aSetup.ShowTaxDeferredGrowthAct;
    case tdaTaxFreeGrowth: return aSetup.ShowTaxFreeGrowthAct;
    case tdaTaxDeferred: return aSetup.ShowTaxDeferred;
    default: return false;
    }
}

void SetTaxDeferralAccountShown(TTaxDeferralSetup& aSetup, int aAccount, bool aShown)
{
    switch (aAccount) {
    case tdaAfterTax: aSetup.ShowAfterTaxAct = aShown; break;
    case tdaTaxDeferredGrowth: aSetup.ShowTaxDeferredGrowthAct = aShown; break;
    case tdaTaxFreeGrowth: aSetup.ShowTaxFreeGrowthAct = aShown; break;
    case tdaTaxDeferred: aSetup.ShowTaxDeferred = aShown; break;
    default: break;
    }
}

const TTaxProductAct& TaxDeferralAct(const TTaxProductYear& aYear, int aAccount)
{
    switch (aAccount) {
    case tdaTaxDeferredGrowth: return aYear.TaxDeferredGrowth;
    case tdaTaxFreeGrowth: return aYear.TaxFreeGrowth;
    case tdaTaxDeferred: return aYear.TaxDeferred;
    default: return aYear.AfterTax;
    }
}

double TaxDeferralFinalValue(const TTaxProductFinalYearValues& aFinal, int aAccount)
{
    switch (aAccount) {
    case tdaTaxDeferredGrowth: return aFinal.TaxDeferredGrowth;
    case tdaTaxFreeGrowth: return aFinal.TaxFreeGrowth;
    case tdaTaxDeferred: return aFinal.TaxDeferred;
    default: return aFinal.AfterTax;
    }
}

// ---- the client's row

TdmTaxDefer::TdmTaxDefer(const TCalcClientSource& aSource)
    : FSource(aSource),
      FRow(std::make_unique<TCalcClientRow>(*aSource.DB, QStringLiteral("TAXDEFERRALINFO"), QStringLiteral("TAXDEFERRAL_ID")))
{
}

TdmTaxDefer::~TdmTaxDefer() = default;

void TdmTaxDefer::LoadClient()
{
    FRow->LoadClient(FSource.Client(), {{QStringLiteral("DEPOSITTYPE_ID"), 0},
                                        {QStringLiteral("DEPOSITS_PER_YEAR"), 12},
                                        {QStringLiteral("DEPOSIT_AMOUNT"), 250},
                                        {QStringLiteral("MARGINAL_TAX_RATE"), 25},
                                        {QStringLiteral("DISTTAXRATE"), 25},
                                        {QStringLiteral("PERCENT_OF_INCOME"), 5},
                                        {QStringLiteral("INTEREST_RATE"), 6},
                                        {QStringLiteral("NUMBER_OF_YEARS"), 25},
                                        {QStringLiteral("PRESENT_VALUE"), 0},
                                        {QStringLiteral("INCOME"), 5000},
                                        {QStringLiteral("PAYPERYEAR"), 12},
                                        {QStringLiteral("RAISES"), 3},
                                        {QStringLiteral("DOLLAR_INC"), 50},
                                        {QStringLiteral("PERCENT_INC"), 3}});
    // Empty numbers read as 0, so nothing is written for them and a loaded row
    // is not a change.
}

void TdmTaxDefer::SaveClient() { FRow->SaveClient(); }

void TdmTaxDefer::CancelChanges() { FRow->CancelChanges(); }

bool TdmTaxDefer::DataChanged() const { return FRow->Changed(); }

void TdmTaxDefer::ClearChanged() { FRow->ClearChanged(); }

QVariant TdmTaxDefer::FundTypeField(const QString& aField)
{
    if (aField == QLatin1String("AllAfterTax"))
        return TaxDeferralAccountName(tdaAfterTax);
    if (aField == QLatin1String("TaxDeferredGrowth"))
        return TaxDeferralAccountName(tdaTaxDeferredGrowth);
    if (aField == QLatin1String("TaxDeferredDepositAndGrowth"))
        return TaxDeferralAccountName(tdaTaxDeferred);
    return QStringLiteral("Field Name not Defined: ") + aField;
}

void TdmTaxDefer::AddPipelines(TPipelineSet& aPipelines)
{
    if (FPipes.empty()) {
        using F = TPipelineFieldType;
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plTaxDeferral", 1,
                         {{"Number_Of_Years", F::pftInteger}, {"Interest_Rate", F::pftFloat},
                          {"Deposit_Amount", F::pftCurrency}, {"Marginal_Tax_Rate", F::pftFloat},
                          {"DistTaxRate", F::pftFloat}}),
            [this](int aRecord, const QString& aField) {
                return aRecord == 0 ? FRow->Value(aField.toUpper()) : QVariant();
            }));
        // The detail table nothing fills: it stays empty.
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plTaxDeferralDetails", 0, {{"Year", F::pftInteger}}),
            [](int, const QString&) { return QVariant(); }));
        FPipes.push_back(std::make_shared<TJITPipeline>(
            CalcPipeline("plFundTypes", 1,
                         {{"AllAfterTax", F::pftString}, {"TaxDeferredGrowth", F::pftString},
                          {"TaxDeferredDepositAndGrowth", F::pftString}}),
            [](int, const QString& aField) { return FundTypeField(aField); }));
    }
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}

// ---- the printed rows

void TTaxDeferralPrompts::AddMoney(const QString& aCaption, double aValue)
{
    Add(aCaption, Format(QStringLiteral("%.0m"), {aValue}));
}

void TTaxDeferralPrompts::AddPercent(const QString& aCaption, double aValue)
{
    Add(aCaption, TrimmedPercent(aValue, 2));
}

TdmTaxDeferralPrint::TdmTaxDeferralPrint(TTaxProductComparison& aComparison, const TTaxDeferralSetup& aSetup)
    : FComparison(aComparison), FSetup(aSetup)
{
}

TdmTaxDeferralPrint::~TdmTaxDeferralPrint() = default;

void TdmTaxDeferralPrint::PreparePrint()
{
    FPrompts.clear();
    FHeaders.clear();
    FGridValues.clear();
    FAfterTaxValues.clear();
    TTaxProductComparison& c = FComparison;
    FPrompts.Add(QStringLiteral("Number of Years:"), c.NumYears());
    FPrompts.AddPercent(QStringLiteral("Interest Rate:"), c.InterestRate());
    using O = TTaxProductDepositsOccur;
    if (c.DepositConfig() == O::fvdPercetOfPaycheck) {
        FPrompts.Add(QStringLiteral("Paycheck Information"));
        FPrompts.AddMoney(QStringLiteral("Income per Paycheck:"), c.IncomePerPaycheck());
        FPrompts.Add(QStringLiteral("Paychecks per Year:"), c.DepPerYear());
        FPrompts.AddPercent(QStringLiteral("% of Income to Deposit"), c.PercentOfIncome());
        FPrompts.AddPercent(QStringLiteral("Average Annual Raises:"), c.DepIncPercent());
    } else {
        FPrompts.Add(QStringLiteral("Deposit Information"));
        FPrompts.Add(QStringLiteral("Deposits per Year:"), c.DepPerYear());
        FPrompts.AddMoney(QStringLiteral("Amount of Pre-Tax Deposit Value:"), c.DepValue());
        if (c.DepositConfig() == O::fvdPercentIncrease)
            FPrompts.AddPercent(QStringLiteral("Annual Increase in Deposit:"), c.DepIncPercent());
        else if (c.DepositConfig() == O::fvdDollarIncrease)
            FPrompts.AddMoney(QStringLiteral("Annual Increase in Deposit:"), c.DepIncDollar());
    }
    FPrompts.Add(QStringLiteral("Federal & State Marginal Tax Rates"));
    FPrompts.AddPercent(QStringLiteral("Rate During Accumulation:"), c.AccumTaxRate());
    FPrompts.AddPercent(QStringLiteral("Rate During Distribution:"), c.DistTaxRate());

    std::vector<int> shown;
    for (int a = 0; a < TaxDeferralAccountCount; ++a)
        if (TaxDeferralAccountShown(FSetup, a)) {
            shown.push_back(a);
            FHeaders << TaxDeferralAccountName(a);
            FAfterTaxValues.push_back({TaxDeferralAccountName(a), TaxDeferralFinalValue(c.FinalYear(), a)});
        }
    FDataColumnCount = 2 * static_cast<int>(shown.size());
    FDepositSubHeader = FSetup.DepositType == TTaxDeferralShowDepositType::tdsdtAccumDep
                            ? QStringLiteral("Accum. Deposits")
                            : QStringLiteral("Annual Deposits");
    const std::vector<TTaxProductYear>& years = c.Years();
    for (int y = 0; y < static_cast<int>(years.size()); ++y) {
        for (int a : shown) {
            const TTaxProductAct& act = TaxDeferralAct(years[std::size_t(y)], a);
            FGridValues.push_back({y, act.DepositValue(FSetup.DepositType), false, true});
            FGridValues.push_back({y, act.Balance, true, true});
        }
        if (!shown.empty())
            FGridValues.back().ShowLine = false;
    }
    EnsurePipelines();
    const int counts[] = {static_cast<int>(FPrompts.size()), static_cast<int>(FHeaders.size()),
                          2 * static_cast<int>(FHeaders.size()), c.NumYears(), static_cast<int>(FGridValues.size()),
                          1, static_cast<int>(FAfterTaxValues.size()), static_cast<int>(years.size())};
    for (std::size_t i = 0; i < FPipes.size(); ++i)
        static_cast<TJITPipeline&>(*FPipes[i]).SetRecordCount(counts[i]);
}

TPipelineFieldTable TdmTaxDeferralPrint::GridRowTable() const
{
    using F = TPipelineFieldType;
    // A row of the grid: one year, a deposit and a balance column per shown account.
    const auto inRows = [this](int aRecord) {
        const int columns = FDataColumnCount;
        return aRecord >= 0 && columns > 0 && (aRecord + 1) * columns <= static_cast<int>(FGridValues.size());
    };
    const auto slotField = [this, inRows](int aSlot, auto aAnswer) {
        return [this, inRows, aSlot, aAnswer](int aRecord) -> QVariant {
            return inRows(aRecord) && 2 * aSlot <= FDataColumnCount ? QVariant(aAnswer(aRecord)) : QVariant();
        };
    };
    TPipelineFieldTable t(QStringLiteral("plTDGrid"));
    t.Field("Year", F::pftInteger, [inRows](int aRecord) { return inRows(aRecord) ? QVariant(aRecord + 1) : QVariant(); });
    for (int slot = 1; slot <= TaxDeferralAccountCount; ++slot) {
        const QString n = QString::number(slot);
        const auto value = [this, slot](int aColumn) {
            return [this, slot, aColumn](int aRecord) {
                return FGridValues[std::size_t(aRecord * FDataColumnCount + 2 * slot - 2 + aColumn)].Value;
            };
        };
        t.Field(QStringLiteral("Header") + n, F::pftString, slotField(slot, [this, slot](int) { return FHeaders.at(slot - 1); }))
            .Field(QStringLiteral("SubHeader") + n, F::pftString, slotField(slot, [this](int) { return FDepositSubHeader; }))
            .Field(QStringLiteral("BalanceCaption") + n, F::pftString,
                   slotField(slot, [](int) { return QStringLiteral("Balance"); }))
            .Field(QStringLiteral("Deposit") + n, F::pftFloat, slotField(slot, value(0)))
            .Field(QStringLiteral("Balance") + n, F::pftFloat, slotField(slot, value(1)));
        // The columns of accounts the calculation leaves out stay empty.
        if (slot > 1)
            for (const char* field : {"Header", "SubHeader", "BalanceCaption", "Deposit", "Balance"})
                t.MayBeEmpty(QLatin1String(field) + n);
    }
    return t;
}

void TdmTaxDeferralPrint::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    using F = TPipelineFieldType;
    const auto add = [this](const TPipelineFieldTable& aTable) { FPipes.push_back(aTable.MakePipeline()); };
    // A record of a list: null outside it.
    const auto inList = [](std::function<int()> aCount, auto aAnswer) {
        return [aCount, aAnswer](int aRecord) -> QVariant {
            return aRecord >= 0 && aRecord < aCount() ? QVariant(aAnswer(aRecord)) : QVariant();
        };
    };
    using P = TTaxDeferralPrompt;
    TRecordFieldTable<P> prompts(QStringLiteral("plTDPrompts"), [this](int aRecord) -> const P* {
        return aRecord >= 0 && aRecord < static_cast<int>(FPrompts.size()) ? &FPrompts[std::size_t(aRecord)] : nullptr;
    });
    prompts.Field("IsSubHeader", F::pftBoolean, [](const P& p) -> QVariant { return p.IsSubHeader; })
        .Field("Caption", F::pftString, [](const P& p) -> QVariant { return p.Caption; })
        .Field("Value", F::pftString, [](const P& p) -> QVariant { return p.Value; });
    add(prompts.Table());

    TPipelineFieldTable headers(QStringLiteral("plTDClmHeaders"));
    headers.Field("Header", F::pftString, inList([this] { return int(FHeaders.size()); }, [this](int r) { return FHeaders.at(r); }));
    add(headers);

    // Two columns an account: its deposits, then its balance.
    const auto subHeaders = [this] { return 2 * static_cast<int>(FHeaders.size()); };
    TPipelineFieldTable subs(QStringLiteral("plTDClmSubHeaders"));
    subs.Field("SubHeader", F::pftString,
               inList(subHeaders, [this](int r) { return r % 2 == 0 ? FDepositSubHeader : QStringLiteral("Balance"); }))
        .Field("ShowSolidLine", F::pftBoolean, inList(subHeaders, [](int r) { return r % 2 == 1; }))
        .Field("ShowLine", F::pftBoolean,
               inList(subHeaders, [this](int r) { return FDataColumnCount > 0 && (r + 1) % FDataColumnCount != 0; }));
    add(subs);

    TPipelineFieldTable years(QStringLiteral("plTDYears"));
    years.Field("Year", F::pftInteger, inList([this] { return FComparison.NumYears(); }, [](int r) { return r + 1; }));
    add(years);

    using V = TGridDataValue;
    TRecordFieldTable<V> yearRecs(QStringLiteral("plTDYearRecs"), [this](int aRecord) -> const V* {
        return aRecord >= 0 && aRecord < static_cast<int>(FGridValues.size()) ? &FGridValues[std::size_t(aRecord)] : nullptr;
    });
    yearRecs.Field("Year", F::pftInteger, [](const V& v) -> QVariant { return v.Year + 1; })
        .Field("Value", F::pftCurrency, [](const V& v) -> QVariant { return v.Value; })
        .Field("ShowLine", F::pftBoolean, [](const V& v) -> QVariant { return v.ShowLine; })
        .Field("SolidLine", F::pftBoolean, [](const V& v) -> QVariant { return v.SolidLine; });
    add(yearRecs.Table());

    TPipelineFieldTable config(QStringLiteral("plTDConfig"));
    config.Field("DataColumnCount", F::pftInteger, [this](int aRecord) { return aRecord == 0 ? QVariant(FDataColumnCount) : QVariant(); });
    FPipes.push_back(config.MakePipeline(1));

    TPipelineFieldTable afterTax(QStringLiteral("plTDAfterTaxValues"));
    const auto afterTaxCount = [this] { return static_cast<int>(FAfterTaxValues.size()); };
    afterTax.Field("Caption", F::pftString, inList(afterTaxCount, [this](int r) { return FAfterTaxValues[std::size_t(r)].Caption; }))
        .Field("Value", F::pftCurrency, inList(afterTaxCount, [this](int r) { return FAfterTaxValues[std::size_t(r)].Value; }));
    add(afterTax);
    FPipes.push_back(GridRowTable().MakePipeline());
}

QVariant TdmTaxDeferralPrint::PipeValue(const char* aPipeline, int aRecord, const QString& aField) const
{
    for (const auto& p : FPipes)
        if (p->Name() == QLatin1String(aPipeline))
            return p->Value(aRecord, aField);
    return {};
}

void TdmTaxDeferralPrint::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}
