#include "batch/engine/BPReportLayout.h"

#include "batch/engine/LayoutIni.h"

#include <QStringList>

namespace {

// A list of numbers as one comma text; an unreadable entry is left out.
void ExchangeNumbers(TLayoutIni& aIni, const char* aKey, std::vector<double>& aValues)
{
    QStringList parts;
    for (double v : aValues)
        parts << QString::number(v, 'g', 15);
    QString text = parts.join(QLatin1Char(','));
    aIni.String(aKey, text);
    if (!aIni.Loading())
        return;
    std::vector<double> read;
    for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = part.trimmed().toDouble(&ok);
        if (ok)
            read.push_back(v);
    }
    aValues = std::move(read);
}

// The rates as one comma text and their sections as flags: "P" in the
// payout, "C" in the cost to wait.
void ExchangeRates(TLayoutIni& aIni, std::vector<TBPAccumRate>& aRates)
{
    std::vector<double> values;
    QStringList flags;
    for (const TBPAccumRate& r : aRates) {
        values.push_back(r.Rate);
        flags << QString(r.IncludeInPayout ? QStringLiteral("P") : QString())
                     + (r.IncludeInCTW ? QStringLiteral("C") : QString());
    }
    ExchangeNumbers(aIni, "Rates", values);
    QString flagText = flags.join(QLatin1Char(','));
    aIni.String("RateSections", flagText);
    if (!aIni.Loading())
        return;
    const QStringList read = flagText.split(QLatin1Char(','));
    aRates.clear();
    for (size_t i = 0; i < values.size(); ++i) {
        TBPAccumRate rate;
        rate.Rate = values[i];
        // A rate without stored flags takes part everywhere.
        if (static_cast<qsizetype>(i) < read.size() && !flagText.isEmpty()) {
            const QString f = read.at(static_cast<qsizetype>(i)).toUpper();
            rate.IncludeInPayout = f.contains(QLatin1Char('P'));
            rate.IncludeInCTW = f.contains(QLatin1Char('C'));
        }
        aRates.push_back(rate);
    }
}

// Roth change tiers: the limit (dollars of income, or years of age), the
// funding option and the split of a proportional increase.
void ExchangeTiers(TLayoutIni& aIni, const char* aName, TBaseContribTiers& aTiers)
{
    aIni.List(QLatin1String(aName), static_cast<int>(aTiers.Items.size()),
              [&](int i) {
                  const TBaseContribTier& t = aTiers.Items[static_cast<size_t>(i)];
                  return TLayoutIni::Joined({t.Limit.ToDouble(), static_cast<double>(t.IncFundOption),
                                             static_cast<double>(t.ProportionalIncOption)});
              },
              [&](int aCount) { aTiers.Items.assign(static_cast<size_t>(aCount), TBaseContribTier()); },
              [&](int i, const QStringList& aParts) {
                  TBaseContribTier& t = aTiers.Items[static_cast<size_t>(i)];
                  t.Limit = Currency(TLayoutIni::Part(aParts, 0, 0));
                  t.IncFundOption = TLayoutIni::EnumPart(aParts, 1, bpraicoAddValue, bpraicoProportional);
                  t.ProportionalIncOption = TLayoutIni::EnumPart(aParts, 2, bppioEven, bppioEven);
              });
}

} // namespace

std::vector<TBPAccumRate> AccumRates(std::initializer_list<double> aRates)
{
    std::vector<TBPAccumRate> result;
    for (double r : aRates)
        result.push_back({r, true, true});
    return result;
}

std::vector<double> TBPProjectionOptions::RateValues() const
{
    std::vector<double> result;
    for (const TBPAccumRate& r : Rates)
        result.push_back(r.Rate);
    return result;
}

bool TBPPayoutOptions::GetIncludePayout(const TBPProjectionOptions& aProjections) const
{
    if (aProjections.AccumType != artExpanded || !aProjections.ShowRetireYearDetails)
        return false;
    for (bool v : Visible)
        if (v)
            return true;
    return false;
}

TBPReportLayout::TBPReportLayout(int aID, const QString& aName) : ID(aID), Name(aName) {}

void TBPReportLayout::LoadSettings(TMemIniFile& aIni, const QString& aSection, TBPReportDefaultType aDefaultType)
{
    DefaultType = aDefaultType;
    TLayoutIni ini(aIni, aSection, true);
    Exchange(ini);
}

void TBPReportLayout::SaveSettings(TMemIniFile& aIni, const QString& aSection) const
{
    TLayoutIni ini(aIni, aSection, false);
    TBPReportLayout copy(*this);
    copy.Exchange(ini);
}

void TBPReportLayout::Exchange(TLayoutIni& aIni)
{
    aIni.String("Name", Name);
    TLayoutIni pay = aIni.Sub(QStringLiteral("Paycheck"));
    TBPPaycheckOptions& p = Paycheck;
    pay.Bool("ShowCurrentContrib", p.ShowCurrentContrib);
    pay.Bool("ShowMaxContrib", p.ShowMaxContrib);
    pay.Bool("HideZeroValueFields", p.HideZeroValueFields);
    pay.Bool("ShowFICAMedicareOnOneLine", p.ShowFICAMedicareOnOneLine);
    pay.Enum("ContribMethod", p.ContribMethod, ecmPercent);
    ExchangeNumbers(pay, "ContribValues", p.ContribValues);
    pay.Enum("ContribValueType", p.StoredContribValueType, bpcvtOffset);
    pay.Enum("ContribValueAction", p.ContribValueAction, pbcvaRoundUp);
    pay.Bool("HideLowerValuePaychecks", p.HideLowerValuePaychecks);
    pay.Bool("HideContribsAboveQuickMax", p.HideContribsAboveQuickMax);
    pay.Bool("ShowCurrentContribEvenIfAboveQuickMax", p.ShowCurrentContribEvenIfAboveQuickMax);
    pay.Bool("ShowAnnualIncrease", p.ShowAnnualIncrease);
    pay.Float("ImmediateInc", p.ImmediateInc);
    pay.Enum("AutoIncAct", p.AutoIncAct, bpaiaRoth);
    pay.Bool("AutoIncPreTaxActIfNoRoth", p.AutoIncPreTaxActIfNoRoth);
    pay.Bool("RothInclude", p.RothAct.Include);
    TLayoutIni roth = pay.Sub(QStringLiteral("RothAct"));
    roth.Enum("ChangeBasis", p.RothAct.ChangeBasis, bprcbAge);
    roth.Enum("IncFundOption", p.RothAct.IncFundOption, bpraicoProportional);
    roth.Enum("ProportionalIncOption", p.RothAct.ProportionalIncOption, bppioEven);
    roth.Enum("DisplayValues", p.RothAct.DisplayValues, bpvtdDollar);
    ExchangeTiers(roth, "IncomeTiers", p.RothAct.IncomeTiers);
    ExchangeTiers(roth, "AgeTiers", p.RothAct.AgeTiers);
    pay.Enum("TaxDisplayMethod", p.TaxDisplayMethod, bgtdmNone);
    pay.Bool("PrintTaxSavings", p.PrintTaxSavings);
    pay.Bool("PrintTaxBracket", p.PrintTaxBracket);
    pay.Enum("PreTaxValuesToDisplay", p.PreTaxValuesToDisplay, bpvtdDollar);
    pay.Bool("ShowSubMatchingWarning", p.ShowSubMatchingWarning);
    pay.Float("AnnualIncPercent", p.AnnualIncPercent);
    pay.Bool("IncContribForYears", p.IncContribForYears);
    pay.Int("NumYearsIncContrib", p.NumYearsIncContrib, 1, 99);
    pay.Bool("AllowAutoIncOnCurrContrib", p.AllowAutoIncOnCurrContrib);
    pay.Bool("AutoIncHasMaxContrib", p.AutoIncHasMaxContrib);
    pay.Float("AutoIncMaxContrib", p.AutoIncMaxContrib);
    pay.Bool("ShowNativeTHPinRed", p.ShowNativeTHPinRed);
    pay.Bool("IncludeTHPFields", p.IncludeTHPFields);

    TLayoutIni proj = aIni.Sub(QStringLiteral("Projections"));
    TBPProjectionOptions& r = Projections;
    proj.Bool("UseEmployerRaises1", r.UseEmployerRaises1);
    proj.Float("AnnualRaise", r.AnnualRaise);
    proj.Int("RemoveYearsCloseToRetire", r.RemoveYearsCloseToRetire, 0, 50);
    ExchangeRates(proj, r.Rates);
    ExchangeNumbers(proj, "Years", r.Years);
    proj.Bool("ShowNonRetireYears", r.ShowNonRetireYears);
    proj.Bool("ShowRetireYear", r.ShowRetireYear);
    proj.Bool("ShowRetireYearDetails", r.ShowRetireYearDetails);
    proj.Enum("DisplayMethod", r.DisplayMethod, bprdmChart);
    proj.Enum("AccumType", r.AccumType, artAbridged);
    proj.Enum("AbridgeAccumType", r.AbridgeAccumType, aatOneRORDiffYears);
    proj.Enum("RothAccumValueOption", r.RothAccumValueOption, bprabShowBelowPreTax);

    TLayoutIni ctw = aIni.Sub(QStringLiteral("CostToWait"));
    ctw.Bool("ShowCostToWait", CostToWait.ShowCostToWait);
    ExchangeNumbers(ctw, "Years", CostToWait.Years);
    ctw.Enum("DisplayMethod", CostToWait.DisplayMethod, ctwdmPercent);

    TLayoutIni out = aIni.Sub(QStringLiteral("Payout"));
    out.Enum("LifeExpectMethod", Payout.LifeExpectMethod, bplemSpecifyAge);
    out.Float("LifeExpectYears", Payout.LifeExpectYears);
    out.Float("LifeExpectAge", Payout.LifeExpectAge);
    out.Enum("DisplayMethod", Payout.DisplayMethod, bprdmChart);
    out.Float("InflationRate", Payout.InflationRate);
    ExchangeNumbers(out, "Rates", Payout.Rates);
    static const char* const visibleKeys[] = {"ShowDepleteNoInflation", "ShowRetainNoInflation",
                                              "ShowDepleteInflation", "ShowRetainInflation"};
    for (size_t i = 0; i < Payout.Visible.size(); ++i)
        out.Bool(visibleKeys[i], Payout.Visible[i]);

    TLayoutIni age = aIni.Sub(QStringLiteral("RetireAge"));
    age.Enum("RetireAgeMethod", RetireAge.RetireAgeMethod, bgramCustomAge);
    age.Int("CustomRetireAge", RetireAge.CustomRetireAge, 1, 99);
    age.Bool("SkipRetiredClients", RetireAge.SkipRetiredClients);
    age.Enum("CloseToRetireAction", RetireAge.CloseToRetireAction, bgcraPush1Year);
}
