#include "gap/reportdata/GapTaxWiseTiers.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "gap/reportdata/GapSectionFormats.h"
#include "model/tax/tables/TaxTableTiers.h"
#include "platform/report/PipelineFieldTable.h"
#include "reports/RTFPreparer.h"

namespace {

const char* const CRLF = "\r\n";

} // namespace

QString TGapTaxWiseTiers::LowerTaxTierText(double aFirstTierRate)
{
    return aFirstTierRate > 0 ? QStringLiteral("is the lowest tax rate") : QStringLiteral("no taxes are being paid in this tier");
}

QString TGapTaxWiseTiers::ClosingTemplate()
{
    const QString br = QLatin1String(CRLF);
    return QStringLiteral("<%DefaultFont%><%TeriaryFont%><bold>Which tiers are funded with after-tax dollars?</bold></font>") + br +
           QStringLiteral("The income tiers which are best replaced with after-tax dollars depends upon several factors, "
                          "including (but not limited to) the total balance of after-tax dollars, as well as the amount of "
                          "retirement income projected to be in the top tax tiers.  The rate of return earned by the "
                          "various accounts will also have an impact.") +
           br + br + QStringLiteral("<%TeriaryFont%><bold>Why not just save in a Roth account?</bold></font>") + br +
           QStringLiteral("So why not just save in Roth accounts? (If only it were that simple!) To do this would likely "
                          "result in more taxes being paid at the time of the deposit; and thus less money remaining "
                          "available for retirement.") +
           br + br + QStringLiteral("<%TeriaryFont%><bold>A simple rule of thumb</bold></font>") + br +
           QStringLiteral("A simple rule of thumb: Pay the taxes when the marginal tax rate is lower.  If the top marginal "
                          "tax rate is lower before retirement than the anticipated tax rate in retirement, deposit money "
                          "into a Roth account. If the anticipated tax rate in retirement is higher, save the money in a "
                          "pre-tax plan and pay the taxes then. Again using the example in the table above, there is "
                          "%FirstTierIncome% of income in the first tax tier that pays %FirstTierTaxRate% taxation. Under "
                          "normal circumstances, it would be unwise to distribute income from a Roth account for this "
                          "tax-tier if distributions from a pre-tax account could be taken\u2014%LowerTaxTierText%. The most "
                          "beneficial choice is therefore to take this income from the pre-tax account (such as a 401(k), "
                          "403(b), 457 or IRA).");
}

void TGapTaxWiseTiers::Clear()
{
    FTiers.Clear();
    FTopTierCount = 1;
    FUnderstandingClosing.clear();
}

void TGapTaxWiseTiers::Update(Currency aAnnualNeed, const TTaxTableTiers& aBrackets, double aTopTierMinPercentIncome,
                              TRTFTextPreparrer& aFormatter, int aTeriaryFontColor, int aTaxYear)
{
    Clear();
    FTaxYear = aTaxYear;
    Currency remaining = aAnnualNeed;
    for (int i = 0; i < aBrackets.Count(); ++i) {
        const TTaxTableTier& b = aBrackets[i];
        const bool open = b.AfterTaxHigh() >= RetireTaxNoBound || b.AfterTaxHigh() < Currency();
        const Currency bracketIncome = open ? Currency() : b.AfterTaxIncome();
        const Currency bracketTaxes = open ? Currency() : b.BracketTax();
        if (!open && remaining > bracketIncome) {
            FTiers.Add(b.Percent(), bracketIncome, bracketTaxes);
            remaining -= bracketIncome;
        } else {
            Currency income, taxes;
            if (open) {
                // Nothing above the open bracket: what is left is its after-tax income, grossed up at its rate.
                income = remaining;
                // Rates such as 20 % or 12 % gross up to exact half cents: to the even cent.
                taxes = b.Percent() < 100
                            ? CentsHalfEvenOf(remaining, static_cast<long double>(b.Percent()) / (100 - b.Percent()))
                            : Currency();
            } else if (bracketIncome > Currency()) {
                // The bracket's share of the need, counted exactly.
                income = CentsHalfEvenOfShare(bracketIncome, remaining, bracketIncome);
                taxes = CentsHalfEvenOfShare(bracketTaxes, remaining, bracketIncome);
            }
            FTiers.Add(b.Percent(), income, taxes);
            remaining = Currency();
        }
        if (remaining <= Currency())
            break;
    }
    if (!FTiers.First())
        return;

    const TAfterTaxIncomeTier& first = *FTiers.First();
    aFormatter.Vars().Clear();
    aFormatter.Vars().AddOrSetValue(QStringLiteral("%DefaultFont%"),
                                    QStringLiteral("DefaultFont \"Name=%1\" Size=%2").arg(QStringLiteral("Segoe UI")).arg(8));
    aFormatter.Vars().AddOrSetValue(QStringLiteral("%TeriaryFont%"), QStringLiteral("Font \"Name=%1\" Size=%2 Color=%3")
                                                                         .arg(QStringLiteral("Segoe UI"))
                                                                         .arg(9)
                                                                         .arg(aTeriaryFontColor));
    aFormatter.Vars().AddOrSetValue(QStringLiteral("%FirstTierIncome%"),
                                    GapSections::Money(first.AfterTaxIncome()));
    aFormatter.Vars().AddOrSetValue(QStringLiteral("%FirstTierTaxRate%"), TrimmedPercent(first.TaxBracket(), 4));
    aFormatter.Vars().AddOrSetValue(QStringLiteral("%LowerTaxTierText%"), LowerTaxTierText(first.TaxBracket()));
    FUnderstandingClosing = aFormatter.Process(ClosingTemplate(), true);

    FTiers.UpdateCalcFields();
    FTopTierCount = aTopTierMinPercentIncome > FTiers.Last()->PercentOfIncome() ? 2 : 1;
}

TPipelineFieldTable TGapTaxWiseTiers::BracketsTable(const TGapTaxWiseTiers& aTiers)
{
    using T = TPipelineFieldType;
    using R = TAfterTaxIncomeTier;
    TRecordFieldTable<R> t(QStringLiteral("plTaxBracketsThisYear"), [&aTiers](int aRecord) -> const R* {
        return aRecord >= 0 && aRecord < aTiers.FTiers.Count() ? &aTiers.FTiers[aRecord] : nullptr;
    });
    t.Field("TaxBracket", T::pftFloat, [](const R& r) -> QVariant { return r.TaxBracket(); })
        .Field("AfterTaxIncome", T::pftCurrency, [](const R& r) { return FieldMoney(r.AfterTaxIncome()); })
        .Field("Taxes", T::pftCurrency, [](const R& r) { return FieldMoney(r.TaxesPaid()); })
        .Field("PercentOfTaxation", T::pftFloat, [](const R& r) -> QVariant { return r.PercentOfTaxes(); })
        .Field("PercentOfIncome", T::pftString, [](const R& r) -> QVariant { return TrimmedPercent(r.PercentOfIncome(), 2); });
    return t.Table();
}

TPipelineFieldTable TGapTaxWiseTiers::ValuesTable(const TGapTaxWiseTiers& aTiers)
{
    using T = TPipelineFieldType;
    const TAfterTaxIncomeTiers& tiers = aTiers.FTiers;
    // One record of totals, none without tiers.
    const auto first = [&aTiers](auto aAnswer) {
        return [&aTiers, aAnswer](int aRecord) -> QVariant {
            const TAfterTaxIncomeTier* tier = aTiers.FTiers.First();
            return tier && aRecord == 0 ? QVariant(aAnswer(*tier, aTiers.FTopTierCount)) : QVariant();
        };
    };
    using R = const TAfterTaxIncomeTier&;
    TPipelineFieldTable t(QStringLiteral("plTaxValuesThisYear"));
    t.Field("AfterTaxIncome", T::pftCurrency, first([&tiers](R, int) { return FieldMoney(tiers.TotalAfterTaxIncome()); }))
        .Field("FirstTierIncome", T::pftCurrency, first([](R f, int) { return FieldMoney(f.AfterTaxIncome()); }))
        .Field("FirstTierTaxRate", T::pftFloat, first([](R f, int) { return f.TaxBracket(); }))
        .Field("TopTierCount", T::pftInteger, first([](R, int n) { return n; }))
        .Field("TaxTierCountDescrip", T::pftString, first([](R, int n) { return n >= 2 ? QString::number(n) : QString(); }))
        .Field("TaxTierCountPlural", T::pftString, first([](R, int n) { return n >= 2 ? QStringLiteral("s") : QString(); }))
        .Field("TopTierIncome", T::pftCurrency, first([&tiers](R, int n) { return FieldMoney(tiers.TopTiersIncome(n)); }))
        .Field("LowerTaxTierText", T::pftString, first([](R f, int) { return LowerTaxTierText(f.TaxBracket()); }))
        .Field("TopTierIncomePercent", T::pftFloat, first([&tiers](R, int n) { return tiers.TopTiersIncomePercent(n); }))
        .Field("TopTierTaxPercent", T::pftFloat, first([&tiers](R, int n) { return tiers.TopTiersTaxPercent(n); }))
        .Field("TopTaxTierTaxes", T::pftCurrency, first([&tiers](R, int n) { return FieldMoney(tiers.TopTiersTaxes(n)); }))
        .Field("TaxYear", T::pftString, first([&aTiers](R, int) { return QString::number(aTiers.FTaxYear); }))
        .Field("UnderstandingClosing", T::pftMemo, first([&aTiers](R, int) { return aTiers.FUnderstandingClosing; }))
        // The totals the page prints beside the tiers: all taxes, and the need before tax.
        .Field("TotalTaxes", T::pftCurrency, first([&tiers](R, int) { return FieldMoney(tiers.TopTiersTaxes(tiers.Count())); }))
        .Field("PreTaxIncome", T::pftCurrency, first([&tiers](R, int) {
                   return FieldMoney(tiers.TotalAfterTaxIncome() + tiers.TopTiersTaxes(tiers.Count()));
               }))
        // One top tier names no count and no plural.
        .MayBeEmpty("TaxTierCountDescrip")
        .MayBeEmpty("TaxTierCountPlural");
    return t;
}

QVariant TGapTaxWiseTiers::plTaxBracketsThisYearGetFieldValue(int aRecord, const QString& aField) const
{
    return BracketsTable(*this).Value(aRecord, aField);
}

QVariant TGapTaxWiseTiers::plTaxValuesThisYearGetFieldValue(int aRecord, const QString& aField) const
{
    return ValuesTable(*this).Value(aRecord, aField);
}
