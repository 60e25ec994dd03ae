#include "batch/gap/BatchGapLayout.h"

#include <tuple>

#include "batch/engine/BatchTexts.h"
#include "batch/engine/LayoutIni.h"
#include "foundation/routines/NumberRoutines.h"

#include <algorithm>
#include <cmath>

double TBPAutoIncSteps::GetStepValue(TBPAutoIncStepType aStepType, int aStepIdx) const
{
    const TBPAutoIncStepRange& range = aStepType == bpstInitalContrib  ? InitialContrib
                                       : aStepType == bpstAnnualContrib ? AnnualContrib
                                                                        : NumYears;
    const double value = range.Initial + range.Increment * std::max(0, aStepIdx);
    return std::min(value, range.Max);
}

double TBPAutoIncSteps::StepTotal(int aStepIdx) const
{
    return GetStepValue(bpstNumYears, aStepIdx) * GetStepValue(bpstAnnualContrib, aStepIdx)
           + GetStepValue(bpstInitalContrib, aStepIdx);
}

const TBGRothContribTier* TBGRothContribTiers::FindTier(double aValue) const
{
    for (const TBGRothContribTier& tier : Items)
        if (tier.Limit >= aValue)
            return &tier;
    return nullptr;
}

TBatchGapReportLayout::TBatchGapReportLayout(int aID, const QString& aName) : ID(aID), Name(aName) {}

void TBatchGapReportLayout::LoadSettings(TMemIniFile& aIni, const QString& aSection)
{
    TLayoutIni ini(aIni, aSection, true);
    Exchange(ini);
}

void TBatchGapReportLayout::SaveSettings(TMemIniFile& aIni, const QString& aSection) const
{
    TLayoutIni ini(aIni, aSection, false);
    // One description serves both directions; saving reads a copy's fields.
    TBatchGapReportLayout copy(*this);
    copy.Exchange(ini);
}

double TBatchGapReportLayout::ActiveRetireIncomePercent(int aYear, double aIncome) const
{
    if (RetireIncomeMethod == bgpimFlat || RetireIncomeTiers.empty())
        return RetireIncomePercent;
    const int years = RetireIncomeTierYear > 0 ? std::max(0, aYear - RetireIncomeTierYear) : 0;
    const double growth = std::pow(1 + TierCOLA / 100, years);
    for (const TBGRetireIncomeTier& tier : RetireIncomeTiers)
        if (tier.HighIncome * growth >= aIncome)
            return tier.PercentOfIncome;
    return RetireIncomeTiers.back().PercentOfIncome;
}

namespace {

constexpr auto Part = &TLayoutIni::Part;
constexpr auto Joined = &TLayoutIni::Joined;

void ExchangeChanges(TLayoutIni& aIni, const char* aName, std::vector<TBGFundingChange>& aChanges)
{
    aIni.List(QLatin1String(aName), static_cast<int>(aChanges.size()),
              [&](int i) {
                  const TBGFundingChange& c = aChanges[static_cast<size_t>(i)];
                  return Joined({static_cast<double>(c.ChangeField), c.ChangeLimit, c.ChangeValue});
              },
              [&](int aCount) { aChanges.assign(static_cast<size_t>(aCount), TBGFundingChange()); },
              [&](int i, const QStringList& aParts) {
                  TBGFundingChange& c = aChanges[static_cast<size_t>(i)];
                  const int field = static_cast<int>(Part(aParts, 0, 0));
                  c.ChangeField = field >= bgffcSocialSecurity && field <= bgffcPercentOfIncome
                                      ? static_cast<TBGFundingFieldChange>(field)
                                      : bgffcSocialSecurity;
                  c.ChangeLimit = Part(aParts, 1, 0);
                  c.ChangeValue = Part(aParts, 2, 0);
              });
}

void ExchangeRange(TLayoutIni aIni, TBPAutoIncStepRange& aRange)
{
    aIni.Float("Initial", aRange.Initial);
    aIni.Float("Increment", aRange.Increment);
    aIni.Float("Max", aRange.Max);
}

} // namespace

int TBGSummaryRange::IndexOf(double aValue) const
{
    for (size_t i = 0; i < Items.size(); ++i) {
        const TBGSummaryRangeItem& item = Items[i];
        const bool in = EqualMin ? aValue >= item.Min && aValue < item.Max : aValue > item.Min && aValue <= item.Max;
        if (in)
            return static_cast<int>(i);
    }
    return -1;
}

const TBGSummaryRange* TBGSummaryOptions::GetRangeByName(const QString& aName) const
{
    for (const TBGSummaryRange& r : Ranges)
        if (r.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

std::vector<TBGSummaryRange> TBGSummaryOptions::DefaultRanges()
{
    const auto range = [](const char* aName, std::initializer_list<std::tuple<double, double, const char*>> aItems) {
        TBGSummaryRange r;
        r.Name = QLatin1String(aName);
        int id = 1;
        for (const auto& [min, max, text] : aItems)
            r.Items.push_back({id++, min, max, QString::fromUtf8(text)});
        return r;
    };
    return {
        range("Age", {{0, 30, "Under 30"}, {30, 40, "30 to 39"}, {40, 50, "40 to 49"}, {50, 60, "50 to 59"},
                      {60, 150, "60 and over"}}),
        range("Income", {{0, 30000, "Under $30,000"}, {30000, 50000, "$30,000 to $49,999"},
                         {50000, 75000, "$50,000 to $74,999"}, {75000, 100000, "$75,000 to $99,999"},
                         {100000, 1e12, "$100,000 and over"}}),
        range("Yos", {{0, 5, "Under 5 years"}, {5, 10, "5 to 9 years"}, {10, 20, "10 to 19 years"},
                      {20, 100, "20 years and over"}}),
        range("Contrib", {{0, 1, "Under 1%"}, {1, 3, "1% to 2.99%"}, {3, 6, "3% to 5.99%"}, {6, 10, "6% to 9.99%"},
                          {10, 1000, "10% and over"}}),
        range("Replace", {{0, 50, "Under 50%"}, {50, 70, "50% to 69.99%"}, {70, 90, "70% to 89.99%"},
                          {90, 100, "90% to 99.99%"}, {100, 1e6, "100% and over"}}),
    };
}

std::vector<TBGSummaryChart> TBGSummaryOptions::DefaultCharts()
{
    return {{bgscAgeRange, true},     {bgscIncomeRange, true},  {bgscYosRange, true},
            {bgscContribRange, true}, {bgscReplaceRange, true}, {bgscIncomeSources, true}};
}

void TBatchGapReportLayout::Exchange(TLayoutIni& aIni)
{
    aIni.String("Name", Name);
    aIni.Float("RetireInflation", RetireInflation);
    aIni.Float("PreRetireReturn", PreRetireReturn);
    aIni.Float("RetireROR", RetireROR);
    aIni.Enum("LifeExpectMethod", LifeExpectMethod, bplemSpecifyAge);
    aIni.Float("LifeExpectAge", LifeExpectAge);
    aIni.Float("LifeExpectYears", LifeExpectYears);
    aIni.Enum("RetireAgeMethod", RetireAge.RetireAgeMethod, bgramCustomAge);
    aIni.Int("CustomRetireAge", RetireAge.CustomRetireAge, 1, 99);
    aIni.Bool("SkipRetiredClients", RetireAge.SkipRetiredClients);
    aIni.Enum("CloseToRetireAction", RetireAge.CloseToRetireAction, bgcraPush1Year);
    aIni.Int("ContribPercentDecimalCount", ContribPercentDecimalCount, 0, 4);
    aIni.Bool("RoundContribUp", RoundContribUp);
    aIni.Bool("CurrPayAllowAutoInc", CurrPayAllowAutoInc);
    aIni.Bool("IncludeAutoIncSolutions", IncludeAutoIncSolutions);
    aIni.Bool("AutoIncOnlyPreTaxIfNoRothContrib", AutoIncOnlyPreTaxIfNoRothContrib);
    aIni.Bool("PaycheckShowERContrib", PaycheckShowERContrib);
    aIni.Bool("PaycheckShowTotalContrib", PaycheckShowTotalContrib);
    aIni.Bool("PaycheckShowIncreasedERContrib", PaycheckShowIncreasedERContrib);
    aIni.Bool("PaycheckShowTaxSavings", PaycheckShowTaxSavings);
    aIni.Bool("PaycheckShowChangeInTHP", PaycheckShowChangeInTHP);
    aIni.Enum("WordChoiceRaises", WordChoiceRaises, bpwcrIncreases);
    aIni.Bool("ShowERContribSeparatePage", ShowERContribSeparatePage);
    aIni.Bool("UseGlidePath", UseGlidePath);
    aIni.Int("GlidePathID", GlidePathID, 0, 1 << 30);
    aIni.Enum("RetireIncomeMethod", RetireIncomeMethod, bgpimIncomeBased);
    aIni.Float("RetireIncomePercent", RetireIncomePercent);
    aIni.Float("TierCOLA", TierCOLA);
    aIni.Int("RetireIncomeTierYear", RetireIncomeTierYear, 0, 9999);
    aIni.Bool("ShowIncomeAboveNeed", ShowIncomeAboveNeed);
    aIni.List(QStringLiteral("RetireIncomeTiers"), static_cast<int>(RetireIncomeTiers.size()),
              [&](int i) {
                  const TBGRetireIncomeTier& t = RetireIncomeTiers[static_cast<size_t>(i)];
                  return Joined({t.HighIncome, t.PercentOfIncome});
              },
              [&](int aCount) { RetireIncomeTiers.assign(static_cast<size_t>(aCount), TBGRetireIncomeTier()); },
              [&](int i, const QStringList& aParts) {
                  TBGRetireIncomeTier& t = RetireIncomeTiers[static_cast<size_t>(i)];
                  t.HighIncome = Part(aParts, 0, 0);
                  t.PercentOfIncome = Part(aParts, 1, 80);
              });

    TLayoutIni sum = aIni.Sub(QStringLiteral("Summary"));
    sum.Bool("Charts3D", SummaryOptions.Charts3D);
    sum.Bool("VisibleGrids", SummaryOptions.VisibleGrids);
    sum.String("AnnualDateFormat", SummaryOptions.AnnualDateFormat);
    sum.String("MonthlyDateFormat", SummaryOptions.MonthlyDateFormat);
    sum.Float("ActiveHCE", SummaryOptions.ActiveHCE);
    {
        QStringList colors;
        for (TColor c : SummaryOptions.Colors)
            colors << QString::number(c);
        QString text = colors.join(QLatin1Char(','));
        sum.String("Colors", text);
        if (sum.Loading()) {
            SummaryOptions.Colors.clear();
            for (const QString& part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
                bool ok = false;
                const int c = part.trimmed().toInt(&ok);
                if (ok && c >= 0 && c <= 0xFFFFFF)
                    SummaryOptions.Colors.push_back(c);
            }
        }
    }
    sum.List(QStringLiteral("Charts"), SummaryOptions.ChartCount(),
             [&](int i) {
                 const TBGSummaryChart& c = SummaryOptions.GetChart(i);
                 return Joined({static_cast<double>(c.ID), c.Visible ? 1.0 : 0.0});
             },
             [&](int aCount) { SummaryOptions.Charts.assign(static_cast<size_t>(aCount), TBGSummaryChart()); },
             [&](int i, const QStringList& aParts) {
                 TBGSummaryChart& c = SummaryOptions.Charts[static_cast<size_t>(i)];
                 c.ID = static_cast<int>(Part(aParts, 0, 0));
                 c.Visible = Part(aParts, 1, 1) != 0;
             });
    for (TBGSummaryRange& range : SummaryOptions.Ranges) {
        TLayoutIni r = sum.Sub(range.Name);
        r.Bool("EqualMin", range.EqualMin);
        // The text comes last: it may hold commas of its own.
        r.List(QStringLiteral("Items"), static_cast<int>(range.Items.size()),
               [&](int i) {
                   const TBGSummaryRangeItem& item = range.Items[static_cast<size_t>(i)];
                   return Joined({static_cast<double>(item.ID), item.Min, item.Max}) + QLatin1Char(',') + item.Text;
               },
               [&](int aCount) { range.Items.assign(static_cast<size_t>(aCount), TBGSummaryRangeItem()); },
               [&](int i, const QStringList& aParts) {
                   TBGSummaryRangeItem& item = range.Items[static_cast<size_t>(i)];
                   item.ID = static_cast<int>(Part(aParts, 0, i));
                   item.Min = Part(aParts, 1, 0);
                   item.Max = Part(aParts, 2, 0);
                   item.Text = aParts.mid(3).join(QLatin1Char(','));
               });
    }

    TLayoutIni chart = aIni.Sub(QStringLiteral("ChartOptions"));
    chart.Int("SSActColor", ChartOptions.SSActColor, 0, 0xFFFFFF);
    chart.Int("PreTaxActColor", ChartOptions.PreTaxActColor, 0, 0xFFFFFF);
    chart.Int("ShortfallColor", ChartOptions.ShortfallColor, 0, 0xFFFFFF);

    TLayoutIni ss = aIni.Sub(QStringLiteral("SocialSecurity"));
    ss.Bool("Include", SocialSecurity.Include);
    ss.Float("CalcPercent", SocialSecurity.CalcPercent);
    ss.Enum("StartMethod", SocialSecurity.StartMethod, bgsssmNoPenalty);
    ss.Float("MaxInflation", SocialSecurity.MaxInflation);
    ss.Float("PreRetirePercentCOLA", SocialSecurity.PreRetirePercentCOLA);
    ss.Bool("UseMinimumRaise", SocialSecurity.UseMinimumRaise);
    ss.Float("MinimumAnnualRaise", SocialSecurity.MinimumAnnualRaise);

    TLayoutIni db = aIni.Sub(QStringLiteral("DBAct"));
    db.Bool("Include", DBAct.Include);
    db.String("Name", DBAct.Name);
    db.Float("PreRetireCOLA", DBAct.PreRetireCOLA);
    db.Float("RetireCOLA", DBAct.RetireCOLA);
    db.Bool("CompoundCOLA", DBAct.CompoundCOLA);
    db.Bool("HasCOLA", DBAct.HasCOLA);
    db.String("COLADescrip", DBAct.COLADescrip);

    TLayoutIni esop = aIni.Sub(QStringLiteral("ESOP"));
    esop.Bool("Active", ESOP.Active);
    esop.Float("AccumROR", ESOP.AccumROR);
    esop.Float("RetireROR", ESOP.RetireROR);
    esop.Enum("RetireDistOption", ESOP.RetireDistOption, edoFromESOP);
    esop.Float("TxInitialPercent", ESOP.TxInitialPercent);
    esop.Float("TxContribPercent", ESOP.TxContribPercent);

    TLayoutIni roth = aIni.Sub(QStringLiteral("RothAct"));
    roth.Enum("IncFundOption", RothAct.IncFundOption, rsifoPreTaxOnly);
    roth.Enum("ProportionalIncOption", RothAct.ProportionalIncOption, bppioEven);
    roth.Enum("ContribChangeBasis", RothAct.ContribChangeBasis, bpccbAge);
    roth.List(QStringLiteral("Tiers"), static_cast<int>(RothAct.Tiers.Items.size()),
              [&](int i) {
                  const TBGRothContribTier& t = RothAct.Tiers.Items[static_cast<size_t>(i)];
                  return Joined({t.Limit, static_cast<double>(t.IncFundOption),
                                 static_cast<double>(t.ProportionalIncOption)});
              },
              [&](int aCount) { RothAct.Tiers.Items.assign(static_cast<size_t>(aCount), TBGRothContribTier()); },
              [&](int i, const QStringList& aParts) {
                  TBGRothContribTier& t = RothAct.Tiers.Items[static_cast<size_t>(i)];
                  t.Limit = Part(aParts, 0, 0);
                  const int option = static_cast<int>(Part(aParts, 1, rsifoBothProportionally));
                  t.IncFundOption = option >= rsifoBothProportionally && option <= rsifoPreTaxOnly
                                        ? static_cast<TBGShortfallIncFundingOption>(option)
                                        : rsifoBothProportionally;
                  const int prop = static_cast<int>(Part(aParts, 2, bppioPreTax));
                  t.ProportionalIncOption =
                      prop >= bppioPreTax && prop <= bppioEven ? static_cast<TBPProportionalIncOption>(prop) : bppioPreTax;
              });

    TLayoutIni funding = aIni.Sub(QStringLiteral("FundingChanges"));
    TBGFundingChangeOptions& f = FundingChangeOptions;
    funding.Bool("AllowAdjScenario", f.AllowAdjScenario);
    funding.Bool("NotateChanges", f.NotateChanges);
    funding.Bool("AdjLifeExpectancyOnRetireAgeChange", f.AdjLifeExpectancyOnRetireAgeChange);
    funding.Float("MinRelativeValue", f.MinRelativeValue);
    funding.Float("MaxRelativeValue", f.MaxRelativeValue);
    funding.Float("MinAbsoluteValue", f.MinAbsoluteValue);
    funding.Float("MaxAbsoluteValue", f.MaxAbsoluteValue);
    ExchangeChanges(funding, "OverFunded", f.OverFundedChanges);
    ExchangeChanges(funding, "UnderFunded", f.UnderFundedChanges);

    TLayoutIni autoInc = aIni.Sub(QStringLiteral("PropAutoInc"));
    autoInc.Bool("HasMaxContrib", PropAutoInc.HasMaxContrib);
    autoInc.Float("MaxContrib", PropAutoInc.MaxContrib);
    autoInc.Enum("AutoIncAct", PropAutoInc.AutoIncAct, bpaiaRoth);
    autoInc.Int("StepCount", PropAutoInc.Steps.Count, 0, 100);
    ExchangeRange(autoInc.Sub(QStringLiteral("InitialContrib")), PropAutoInc.Steps.InitialContrib);
    ExchangeRange(autoInc.Sub(QStringLiteral("AnnualContrib")), PropAutoInc.Steps.AnnualContrib);
    ExchangeRange(autoInc.Sub(QStringLiteral("NumYears")), PropAutoInc.Steps.NumYears);
}

TBatchGapClientDataChange& TBatchGapClientDataChanges::Add(TBGOutputChangeType aChangeType,
                                                           TBGFundingFieldChange aChangeField, double aNewValue,
                                                           double aPreviousValue)
{
    for (auto& change : FItems)
        if (change.ChangeType == aChangeType && change.ChangeField == aChangeField) {
            change.NewValue = aNewValue;
            change.PrevValue = aPreviousValue;
            return change;
        }
    TBatchGapClientDataChange change;
    change.ChangeType = aChangeType;
    change.ChangeField = aChangeField;
    change.NewValue = aNewValue;
    change.PrevValue = aPreviousValue;
    change.OriginalValue = aPreviousValue;
    FItems.push_back(change);
    return FItems.back();
}

TBatchGapClientDataChange* TBatchGapClientDataChanges::GetLastChangeType(TBGOutputChangeType aChangeType)
{
    for (auto it = FItems.rbegin(); it != FItems.rend(); ++it)
        if (it->ChangeType == aChangeType)
            return &*it;
    return nullptr;
}

void TBatchGapClientDataChanges::CleanList()
{
    std::erase_if(FItems, [](const TBatchGapClientDataChange& c) { return FloatsEqual(c.NewValue, c.OriginalValue); });
}

bool TBatchGapClientDataChanges::ChangeInList(TBGFundingFieldChange aChangeField) const
{
    return std::any_of(FItems.begin(), FItems.end(),
                       [aChangeField](const TBatchGapClientDataChange& c) { return c.ChangeField == aChangeField; });
}

QString TBatchGapClientDataChanges::Notation(const TBookTextSource& aTexts, QStringList* aLog) const
{
    static const char* const keys[] = {"NotationSocialSecurity", "NotationRetireAge", "NotationPercentOfIncome"};
    QStringList lines;
    for (const auto& change : FItems) {
        const QString key = QLatin1String(keys[change.ChangeField]);
        const QString format = aTexts(QStringLiteral("BatchGapReport"), key);
        lines.append(FormatBookText(key, format,
                                    {TrimmedValue(change.OriginalValue, 2), TrimmedValue(change.NewValue, 2)}, aLog));
    }
    return lines.isEmpty() ? QString() : QStringLiteral("* ") + lines.join(QLatin1Char(' '));
}
