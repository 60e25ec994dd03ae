#include "calculators/split_annuity/NTierCalcsdm.h"

#include "calculators/common/CalcEditors.h"
#include "calculators/common/CalcFields.h"
#include "calculators/split_annuity/NTierAnnuitySetup.h"
#include "foundation/routines/DateRoutines.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/routines/TextRoutines.h"
#include "reports/RTFPreparer.h"
#include "platform/report/PipelineFieldTable.h"
#include "platform/report/ReportPipeline.h"

#include <QDate>

#include <array>
#include <functional>

namespace NTierReportTexts {

const QString Disclaimer = QStringLiteral(
    "This illustration is not complete unless all pages are included. The information provided in this report is a "
    "hypothetical illustration of mathematical principles only. The information presented may vary from your actual "
    "results and is not intended to represent any specific product or strategy.  Risk is an inherent part of "
    "investing and your investment may  lose value. Investment return, rates of return and principal values "
    "fluctuate over time so that an investment may be worth more or less than its original cost.  Tax rates are "
    "subject to change and will vary depending upon income. Future tax law changes may significantly affect the "
    "after-tax income illustrated in this report.");

const QStringList GridIntros = {
    QStringLiteral("The grid below is a hypothetical illustration of mathematical principles illustrating the "
                   "projected payout based on the data entered.  The information presented may vary from your actual "
                   "results and is not intended to represent any specific products or strategy."),
    QStringLiteral("The grid below is a tabular representation illustration of the net balance of implementing the "
                   "investment strategy over time. The difference between this grid and the previous grid is that "
                   "this grid assumes a 0% rate of return for all variable annuities and minus any fees.")};

const QStringList ChartIntros = {
    QStringLiteral("The chart below is a hypothetical illustration of mathematical principles illustrating the "
                   "projected payout based on the data entered.  The information presented may vary from your actual "
                   "results and is not intended to represent any specific products or strategy."),
    QStringLiteral("The chart below is a graphical representation illustration of the net balance of implementing the "
                   "investment strategy over time. The difference between this chart and the previous chart is that "
                   "this chart assumes a 0% rate of return for all variable annuities and minus any fees.")};

namespace {

struct TProductFootnote
{
    const char* Name;
    const char* Note;
};

const std::array<TProductFootnote, 5> ProductFootnotes = {{
    {"annuity", "An \"annuity\" is a series of income payments made at regular intervals by an insurance company in "
                "return for a premium or premiums that have been paid by the annuitant."},
    {"spia", "A \"single premium immediate annuity\" (SPIA) allows the annuity holder to make one lump-sum payment to "
             "the insurance company, which agrees to provide income payments on a monthly, quarterly, semi-annual or "
             "annual basis. Thus, the first annuity distribution payment will come from one to twelve months after "
             "the contract is signed. Meanwhile, the insurance company invests the premium payment so as to generate "
             "sufficient income to fund the annuity distributions. The amount of the payments is calibrated to the "
             "life expectancy of the holder. All qualified withdrawals will be taxed at ordinary income rates."},
    {"indexed",
     "A \"fixed-indexed annuity\" (FIA) is a special class of annuity. It offers a minimum guaranteed interest rate "
     "combined with an interest rate linked to a market indexed. Risks: the interest credited follows the "
     "performance of the index only in part and may be as low as the guaranteed minimum rate in years when the index "
     "falls or stays level; the guarantee rests on the claims-paying ability of the issuing insurance company. "
     "Complexities: the credited interest depends on the crediting method, the participation rate, any cap rate and "
     "the period over which the index is measured, and dividends of the index are usually not included. Expense: "
     "surrender charges apply to withdrawals above the free amount during the surrender period, and a spread, margin "
     "or asset fee may be subtracted from the index-linked gain. Limitations: the insurance company may change the "
     "participation rate, cap rate or spread at each renewal, within the limits of the contract, so that later "
     "credits may be lower than those illustrated."},
    {"variable",
     "A \"variable annuity\" is a contract between an annuitant and an insurance company. Under that contract, the "
     "annuitant makes a lump-sum payment or series of payments, and in return, the insurer agrees to make periodic "
     "payments to the annuitant beginning immediately or at some future date. Variable annuities are long-term "
     "insurance products designed for retirement purposes and are not intended for everyone. The account value of a "
     "variable annuity fluctuates based on the performance of the underlying investment options, and the investor "
     "may experience a gain or loss even with an optional protection benefit rider. Annuities are not insured by any "
     "federal agency, including the FDIC. All guarantees are subject to the claims-paying ability of the issuing "
     "insurance company. <Bold>With all variable annuity illustrations, the registered representative will provide "
     "the appropriate prospectus to the client or prospect.</Bold>"},
    {"fixed", "A \"fixed annuity\" is an insurance contract in which the insurance company makes fixed dollar payments "
              "to the annuitant for the term of the contract, usually until the annuitant dies. The insurance company "
              "guarantees both the earnings and the principal."},
}};

// A character of the private use area stands for "<" typed by the user until
// the tags have been applied.
constexpr char16_t LessThanStandIn = 0xE000;

} // namespace

QString ProductFootnote(const QString& aName)
{
    for (const TProductFootnote& f : ProductFootnotes)
        if (aName == QLatin1String(f.Name))
            return QString::fromUtf8(f.Note);
    return {};
}

QString EscapeTagText(const QString& aText)
{
    QString text = aText;
    return text.replace(QLatin1Char('<'), QChar(LessThanStandIn));
}

QString TaggedToRichText(const QString& aTagged)
{
    QString rich = PrepareReportRichText(aTagged);
    // The rich text writes the stand-in as a Unicode escape.
    rich.replace(QStringLiteral("\\u%1?").arg(int(std::int16_t(LessThanStandIn))), QStringLiteral("<"));
    return rich.replace(QChar(LessThanStandIn), QLatin1Char('<'));
}

} // namespace NTierReportTexts

using namespace NTierReportTexts;

namespace {

const QString CRLF = QStringLiteral("\r\n");

const QStringList Letters = {"a", "b", "c", "d", "e", "f", "g", "h", "j", "k"};
const QStringList FootnoteIds = {"i", "ii", "iii", "iv", "v", "vi", "vii", "viii", "ix", "x"};

QString Letter(int aIndex)
{
    return aIndex >= 0 && aIndex < Letters.size() ? Letters[aIndex] : QString::number(aIndex + 1);
}

QString Money0(double aValue) { return NTierMoney0(aValue); }
QString Money0(Currency aValue) { return Money0(aValue.ToDouble()); }
QString Number0(double aValue) { return Format(QStringLiteral("%.0n"), {aValue}); }
QString Pct(double aValue, int aDecimals) { return TrimmedPercent(aValue, aDecimals); }
QString Sup(const QString& aText) { return aText.isEmpty() ? QString() : QStringLiteral("<Sup>") + aText + QStringLiteral("</Sup>"); }
QString Underline(const QString& aText)
{
    return aText.isEmpty() ? QString() : QStringLiteral("<Underline>") + aText + QStringLiteral("</Underline>");
}

QString Fee(double aDollar, double aPercent)
{
    if (aDollar == 0 && aPercent == 0)
        return QStringLiteral("None");
    if (aDollar == 0)
        return Pct(aPercent * 100, 4);
    if (aPercent == 0)
        return NTierTrimmedDollar(aDollar);
    return NTierTrimmedDollar(aDollar) + QStringLiteral(" plus ") + Pct(aPercent * 100, 4);
}

bool AllIncomesDeclared(TNTierSolveFor aSolveFor)
{
    return aSolveFor == TNTierSolveFor::ntsfFinalTierAllDeclaredIncome
           || aSolveFor == TNTierSolveFor::ntsfCurrentPrincipalDelareAllIncome;
}

struct TProductName
{
    QString Product;
    QString Key;
};

TProductName AccumProduct(TNTierAccumAnnuityType aType)
{
    switch (aType) {
    case TNTierAccumAnnuityType::ntaatIndexed:
        return {QStringLiteral("fixed-indexed annuity"), QStringLiteral("indexed")};
    case TNTierAccumAnnuityType::ntaatVariable:
        return {QStringLiteral("variable annuity"), QStringLiteral("variable")};
    case TNTierAccumAnnuityType::ntaatFixed:
        break;
    }
    return {QStringLiteral("fixed annuity"), QStringLiteral("fixed")};
}

QString AccumulationSentence(TTier& aTier)
{
    return Format(QStringLiteral("%s with a %d year maturity earning %s simple interest. "),
                  {Underline(AccumProduct(aTier.AccumAnnuityType()).Product), aTier.AccumYears(),
                   Pct(aTier.AccumROR().FAnnualRate * 100, 2)});
}

QString PayoutSentence(TTier& aTier, TNTierPayoutMethod aMethod)
{
    QString text;
    if (aTier.PayoutAnnuityType() == TNTierDistAnnuityType::ntdatCD)
        text = Underline(QStringLiteral("single premium immediate annuity"));
    else
        text = Underline(QStringLiteral("fixed annuity")) + QStringLiteral(" with a %1-year maturity ").arg(aTier.DistYears());
    if (aMethod == TNTierPayoutMethod::ntpmInterestRate)
        text = Format(QStringLiteral("%s earning a %s rate of return "), {text.trimmed(), Pct(aTier.PayoutROR().FAnnualRate * 100, 2)});
    if (!text.endsWith(QLatin1Char(' ')))
        text += QLatin1Char(' ');
    return text + QStringLiteral("and withdraw ") + Money0(aTier.PayoutDollar())
           + QStringLiteral(" monthly from this investment, with the first withdrawal occurring at the end of the first "
                            "month of the investment. ");
}

QString FeeSentence(double aPercent, double aDollar)
{
    if (aPercent == 0 && aDollar == 0)
        return {};
    QString text = QStringLiteral("For the purposes of the investment the following estimated maximum deductions for "
                                  "fees and charges has been assumed: administrative fee ");
    if (aPercent > 0)
        text += Pct(aPercent * 100, 4) + QStringLiteral(" of the balance at the end of each year");
    if (aPercent > 0 && aDollar > 0)
        text += QStringLiteral(" plus ");
    if (aDollar > 0)
        text += Money0(aDollar) + QStringLiteral(" at the end of each year");
    return text + QStringLiteral(". ");
}

} // namespace

QString NTierSurrenderSentence(const std::vector<double>& aFees, double aAllowance)
{
    const int n = static_cast<int>(aFees.size()) - 1;
    QString text;
    if (aAllowance > 0)
        text = QStringLiteral("The client may withdraw up to ") + Pct(aAllowance, 2)
               + QStringLiteral(" of the investment per year without incurring surrender charges. ")
               + QStringLiteral("If the annual withdrawal amount from the investment exceeds ") + Pct(aAllowance, 2)
               + QStringLiteral(" per year a surrender fee will be charged, ");
    else
        text = QStringLiteral("If the client withdraws any funds in the first %1 years, a surrender fee will be charged, ")
                   .arg(n + 1);
    for (int i = 0; i <= n; ++i) {
        if (i == 0) {
            text = Format(QStringLiteral("%s equal to %s"), {text.trimmed(), Pct(aFees[0], 4)});
            if (aAllowance > 0)
                text += QStringLiteral(" of the amount withdrawn that exceeds the allowed ") + Pct(aAllowance, 2);
            text += QStringLiteral(" in the first year");
        } else {
            text += Pct(aFees[static_cast<size_t>(i)], 2) + QStringLiteral(" in the ") + TextRoutines::IntToOrdinalWord(i + 1)
                    + QStringLiteral(" year");
        }
        if (i < n)
            text += QStringLiteral(", ");
        if (i == n - 1 && n > 1)
            text += QStringLiteral(" and ");
    }
    return text + QStringLiteral(". Actual deductions for fees and charges may be less.");
}

// --- row lists ---

TNTierRowValue& TNTierTierReportRow::Add(const QString& aValue, bool aLeftLine)
{
    TNTierRowValue& v = Values.emplace_back();
    v.Value = aValue;
    v.TierID = ID;
    v.ShowLeftLine = aLeftLine;
    return v;
}

void TNTierTierReportRow::AddBlankData(int aCount)
{
    for (int i = 0; i < aCount; ++i)
        Add(QString());
}

TNTierTierReportRow& TNTierTierReportRows::Add(int aGroupID, const QString& aCaption)
{
    auto row = std::make_unique<TNTierTierReportRow>();
    row->ID = Count();
    row->GroupID = aGroupID;
    row->Caption = aCaption;
    return *FRows.emplace_back(std::move(row));
}

int TNTierTierReportRows::DetailValueCount() const
{
    int count = 0;
    for (const auto& row : FRows)
        count += static_cast<int>(row->Values.size());
    return count;
}

const TNTierRowValue* TNTierTierReportRows::GetDetailValue(int aIdx) const
{
    if (aIdx < 0)
        return nullptr;
    for (const auto& row : FRows) {
        if (aIdx < static_cast<int>(row->Values.size()))
            return &row->Values[static_cast<size_t>(aIdx)];
        aIdx -= static_cast<int>(row->Values.size());
    }
    return nullptr;
}

int TNTierTierReportRows::GetDetailRecordRowId(int aIdx) const
{
    if (aIdx < 0)
        return -1;
    for (const auto& row : FRows) {
        if (aIdx < static_cast<int>(row->Values.size()))
            return row->ID;
        aIdx -= static_cast<int>(row->Values.size());
    }
    return -1;
}

const TSplitAnnuityFootnote* TSplitAnnuityFootnotes::Get(const QString& aName) const
{
    for (const TSplitAnnuityFootnote& f : FItems)
        if (f.Name.compare(aName, Qt::CaseInsensitive) == 0)
            return &f;
    return nullptr;
}

const TSplitAnnuityFootnote& TSplitAnnuityFootnotes::Add(const QString& aName, const QString& aNote)
{
    if (const TSplitAnnuityFootnote* f = Get(aName))
        return *f;
    const int n = Count();
    FItems.push_back({aName, n < FootnoteIds.size() ? FootnoteIds[n] : QString::number(n + 1), aNote});
    return FItems.back();
}

QString TSplitAnnuityFootnotes::Text() const
{
    QStringList lines;
    for (const TSplitAnnuityFootnote& f : FItems)
        lines << f.Id + QStringLiteral(". ") + f.Note;
    return lines.join(CRLF);
}

// --- the module ---

TdmNTierCalcs::TdmNTierCalcs(TNTierCalcClass& aCalcs, const TNTierAnnuitySetup* aConfig)
    : FCalcs(aCalcs), FConfig(aConfig)
{
}

TdmNTierCalcs::~TdmNTierCalcs() = default;

bool TdmNTierCalcs::FirstTierAccumulates() const
{
    return FCalcs.FirstTierType() == TNTierFirstTierAnnuityType::ntftatDeferred && FCalcs.FirstTierDeferredYears() > 0;
}

bool TdmNTierCalcs::PrintingDetailChartZeroReturn() const
{
    return FCalcs.UsesVariableAnnuity() && FDetailChartRecord == 1;
}

void TdmNTierCalcs::PreparePrint()
{
    FDataColumn.clear();
    FTierRows.Clear();
    FYearRows.Clear();
    FSurrenderRows.Clear();
    FTierSteps.clear();
    FFootnotes.Clear();
    BuildDataColumn();
    TTier& last = FCalcs.FinalTier();
    FTierSteps.push_back({last.TierName(), FCalcs.GetTierDescrip(last)});
    FTierNotationTags = BuildTierNotation();
    FTierNotation = TaggedToRichText(FTierNotationTags);
    FHeaderTags = GenerateHeaderText();
    FHeaderText = TaggedToRichText(FHeaderTags);
    FHeaderText2 = GenerateHeaderText2();
    FFootnoteText = TaggedToRichText(FFootnotes.Text());
    BuildTierRows();
    BuildYearGrid(FYearRows, FYearGridClmCount, false, true, true);
    BuildYearGrid(FSurrenderRows, FSurrenderGridClmCount, true, false, false);
    FDetailChartCount = FCalcs.UsesVariableAnnuity() ? 2 : 1;
    EnsurePipelines();
    const int counts[] = {1,
                          static_cast<int>(FDataColumn.size()),
                          static_cast<int>(FTierSteps.size()),
                          FTierRows.Count(),
                          FTierRows.DetailValueCount(),
                          FYearRows.Count(),
                          FYearRows.DetailValueCount(),
                          FSurrenderRows.Count(),
                          FSurrenderRows.DetailValueCount(),
                          FDetailChartCount};
    for (size_t i = 0; i < FPipes.size(); ++i)
        static_cast<TJITPipeline&>(*FPipes[i]).SetRecordCount(counts[i]);
}

void TdmNTierCalcs::BuildDataColumn()
{
    TNTierCalcClass& c = FCalcs;
    FDataColumn.AddHeader(QStringLiteral("Personal Information"));
    FDataColumn.Add(QStringLiteral("Date of Birth:"), DateTime::ToQDate(c.DOB()).toString(QStringLiteral("MM/dd/yyyy")));
    FDataColumn.Add(QStringLiteral("Current Age:"), GetYearsDescription(c.CurrentAge()));
    if (c.AnnuityStartAge() - c.CurrentAge() > 1)
        FDataColumn.Add(QStringLiteral("Age When Annuity Starts:"), GetYearsDescription(c.AnnuityStartAge()));
    FDataColumn.AddHeader(QStringLiteral("Account Information"));
    FDataColumn.Add(QStringLiteral("Initial Principal:"), Money0(c.InitialPrincipal()));
    if (FirstTierAccumulates())
        FDataColumn.Add(QStringLiteral("Number of Years to Defer Initial Annuity"), QString::number(c.FirstTierDeferredYears()));
    if (c.AnnuityStartsInFuture())
        FDataColumn.Add(QStringLiteral("Principal at Distribution:"), Money0(c.DistStartPrincipal()));
    FDataColumn.Add(QStringLiteral("Principal Type:"), NTierNames::PrincipalType[static_cast<int>(c.PrincipalType())]);
    FDataColumn.Add(QStringLiteral("Number of Allocations:"), QString::number(c.TierCount()));
    FDataColumn.Add(QStringLiteral("Tax Rate:"), Pct(c.TaxRate() * 100, 4));
    if (c.InflationMethod() == TNTierInflationMethod::ntimSingle && !AllIncomesDeclared(c.SolveFor()))
        FDataColumn.Add(QStringLiteral("Inflation:"), Pct(c.Inflation() * 100, 4));
    if (c.SolveFor() == TNTierSolveFor::ntsfFinalTierInitialDeclaredIncome
        || c.SolveFor() == TNTierSolveFor::ntsfCurrentPrincipalDelareInitialIncome)
        FDataColumn.Add(QStringLiteral("Intial Income:"), Money0(c.InitialIncome()));
    FDataColumn.AddHeader(QStringLiteral("First Allocation Configuration"));
    FDataColumn.Add(QStringLiteral("Annuity Type:"), NTierNames::FirstTierAnnuityType[static_cast<int>(c.FirstTierType())]);
    if (FirstTierAccumulates())
        FDataColumn.Add(QStringLiteral("# of Years Until Payments Start:"), QString::number(c.FirstTierDeferredYears()));
    if (c.SolveFor() == TNTierSolveFor::ntsfGLIR) {
        TTier& last = c.FinalTier();
        FDataColumn.AddHeader(QStringLiteral("Final Allocation Configuration"));
        FDataColumn.Add(QStringLiteral("Pre-Tax Monthly Income"), Money0(last.MonthlyPreTaxIncome()));
        FDataColumn.Add(QStringLiteral("Exclusion Ratio"), Pct(last.ExclusionRatio() * 100, 2));
        FDataColumn.Add(QStringLiteral("After-Tax Monthly Income"), Money0(last.MonthlyAfterTaxIncome()));
    }
}

void TdmNTierCalcs::BuildTierRows()
{
    TNTierCalcClass& c = FCalcs;
    const int count = c.TierCount();
    const bool g = FirstTierAccumulates();
    const bool allDeclared = AllIncomesDeclared(c.SolveFor());
    const auto row = [&](const QString& aCaption, const std::function<QString(TTier&)>& aValue) {
        TNTierTierReportRow& r = FTierRows.Add(aCaption);
        for (int i = 0; i < count; ++i)
            r.Add(aValue(c.Tier(i)));
        return &r;
    };
    const auto subHeader = [&](const QString& aCaption) {
        TNTierTierReportRow& r = FTierRows.Add(aCaption);
        r.IsSubHeader = true;
        r.AddBlankData(count);
    };
    const QString na = QStringLiteral("N/A");
    const auto accumNA = [&](TTier& t) { return t.TierIndex() == 0 && !g; };
    row(QStringLiteral("Allocations"), [](TTier& t) { return t.TierName(); })->IsHeader = true;
    subHeader(QStringLiteral("Accumulation"));
    row(QStringLiteral("Annuity Type"), [&](TTier& t) {
        return accumNA(t) ? na : NTierNames::AccumAnnuityType[static_cast<int>(t.AccumAnnuityType())];
    });
    row(QStringLiteral("Rate of Return"), [&](TTier& t) {
        return accumNA(t) ? na : Format(QStringLiteral("%.2f%%"), {t.AccumROR().FAnnualRate * 100});
    });
    row(QStringLiteral("Annual Fees"),
        [&](TTier& t) { return accumNA(t) ? na : Fee(t.AccumFeeDollar(), t.AccumFeePercent()); });
    subHeader(QStringLiteral("Distribution"));
    row(QStringLiteral("Annuity Type"), [&](TTier& t) {
        return t.IsLastTier() ? na : NTierNames::DistAnnuityLongName[static_cast<int>(t.PayoutAnnuityType())];
    });
    row(QStringLiteral("Number of Years"),
        [&](TTier& t) { return t.IsLastTier() ? na : QString::number(t.DistYears()); });
    if (allDeclared)
        row(QStringLiteral("Requested Income"),
            [&](TTier& t) { return t.IsLastTier() ? na : Money0(t.RequiredIncome()); });
    if (c.InflationMethod() == TNTierInflationMethod::ntimPerTier && !allDeclared)
        row(QStringLiteral("Projected Inflation"), [&](TTier& t) {
            const bool beforeLast = t.TierIndex() == count - 2 && c.SolveFor() != TNTierSolveFor::ntsfGLIR;
            return t.IsLastTier() || beforeLast ? na : Pct(t.Inflation() * 100, 4);
        });
    bool bonus = false;
    for (int i = 0; i < count; ++i)
        bonus = bonus || c.Tier(i).PayoutPremiumBonus() > 0;
    if (c.AllowTierPremiums() && bonus)
        row(QStringLiteral("Premium Bonus"),
            [&](TTier& t) { return t.IsLastTier() ? na : Pct(t.PayoutPremiumBonus() * 100, 4); });
    if (c.PayoutMethod() == TNTierPayoutMethod::ntpmInterestRate) {
        row(QStringLiteral("Rate of Return"), [&](TTier& t) {
            return t.IsLastTier() ? na : Format(QStringLiteral("%.2f%%"), {t.PayoutROR().FAnnualRate * 100});
        });
        row(QStringLiteral("Annual Fees"),
            [&](TTier& t) { return t.IsLastTier() ? na : Fee(t.PayoutFeeDollar(), t.PayoutFeePercent()); });
    } else {
        row(QStringLiteral("Annuity Rate"), [&](TTier& t) { return t.IsLastTier() ? na : NTierTrimmedDollar(t.AnnuityRate()); });
    }
    subHeader(QStringLiteral("Calculations"));
    row(QStringLiteral("Initial Principal Allocated"), [](TTier& t) { return Money0(t.StartPrincipal()); });
    if (ShowTierYears || ShowTierAges) {
        const QString caption = ShowTierYears && ShowTierAges ? QStringLiteral("Start-End Year/Ages")
                                : ShowTierYears             ? QStringLiteral("Start-End Year")
                                                            : QStringLiteral("Start-End Ages");
        const int a = static_cast<int>(c.CurrentAge());
        row(caption, [&](TTier& t) {
            QString v;
            if (ShowTierYears)
                v = QStringLiteral("%1-%2").arg(t.StartYear() + 1).arg(t.EndYear());
            if (ShowTierYears && ShowTierAges)
                v += QLatin1Char('/');
            if (ShowTierAges)
                v += QStringLiteral("%1-%2").arg(a + t.StartYear()).arg(a + t.EndYear());
            return v;
        });
    }
    if (ShowFutureBalance)
        row(QStringLiteral("Balance at Distribution"), [](TTier& t) { return Money0(t.FuturePrincipal()); });
    if (ShowExclusionRatio)
        row(QStringLiteral("Percent Non-Taxable"), [](TTier& t) { return Pct(t.ExclusionRatio() * 100, 2); });
    if (ShowMonthlyIncome && !allDeclared)
        row(QStringLiteral("Monthly Income"), [](TTier& t) { return Money0(t.MonthlyPreTaxIncome()); });
}

namespace {

struct TTierColumns
{
    bool Balance = false;
    bool FeesAndCash = false;
    bool PreTax = false;
    bool AfterTax = false;
    int Count() const { return int(Balance) + 2 * int(FeesAndCash) + int(PreTax) + int(AfterTax); }
};

} // namespace

void TdmNTierCalcs::BuildYearGrid(TNTierTierReportRows& aRows, int& aColumnCount, bool aFeesAndCash, bool aIncome,
                                  bool aZeroReturn)
{
    aColumnCount = FCalcs.AnnuityStartsInFuture() ? 1 : 0;
    for (int i = 0; i < FCalcs.TierCount(); ++i) {
        TNTierTierYears& years = FCalcs.Tier(i).TierYears();
        const bool in = aIncome && years.HasIncome() && (ShowPreTaxInRpt || ShowAfterTaxInRpt);
        aColumnCount += int(years.HasBalance()) + 2 * int(aFeesAndCash && years.HasCashValue())
                        + int(in && ShowPreTaxInRpt) + int(in && ShowAfterTaxInRpt);
    }
    AddYearPass(aRows, 0, aFeesAndCash, aIncome);
    if (aZeroReturn && FCalcs.UsesVariableAnnuity()) {
        TNTierHoldTierRORs hold;
        hold.AssignZeroRates(FCalcs);
        AddYearPass(aRows, 1, aFeesAndCash, aIncome);
        hold.ResetRORs(FCalcs);
    }
}

void TdmNTierCalcs::AddYearPass(TNTierTierReportRows& aRows, int aPass, bool aFeesAndCash, bool aIncome)
{
    const bool future = FCalcs.AnnuityStartsInFuture();
    std::vector<TTierColumns> columns;
    for (int i = 0; i < FCalcs.TierCount(); ++i) {
        TNTierTierYears& years = FCalcs.Tier(i).TierYears();
        TTierColumns c;
        c.Balance = years.HasBalance();
        c.FeesAndCash = aFeesAndCash && years.HasCashValue();
        const bool in = aIncome && years.HasIncome();
        c.PreTax = in && ShowPreTaxInRpt;
        c.AfterTax = in && ShowAfterTaxInRpt;
        columns.push_back(c);
    }
    TNTierTierReportRow& header = aRows.Add(aPass, QString());
    header.IsHeader = true;
    if (future)
        header.Add(QStringLiteral("Accumulation"), true);
    for (int i = 0; i < FCalcs.TierCount(); ++i) {
        const int n = columns[static_cast<size_t>(i)].Count();
        if (n == 0)
            continue;
        header.Add(FCalcs.Tier(i).TierName(), true);
        header.AddBlankData(n - 1);
    }
    TNTierTierReportRow& sub = aRows.Add(aPass, QStringLiteral("Year"));
    sub.IsSubHeader = true;
    if (future)
        sub.Add(QStringLiteral("Balance"), true);
    for (const TTierColumns& c : columns) {
        QStringList captions;
        if (c.Balance)
            captions << QStringLiteral("Balance");
        if (c.FeesAndCash)
            captions << QStringLiteral("Fee") << QStringLiteral("Cash Value");
        if (c.PreTax)
            captions << QStringLiteral("Pre-Tax");
        if (c.AfterTax)
            captions << QStringLiteral("After-Tax");
        for (int k = 0; k < captions.size(); ++k)
            sub.Add(captions[k], k == 0);
    }
    TNTierTierYears& calcYears = FCalcs.Years();
    for (int i = 1; i < calcYears.Count(); ++i) {
        const int yearNu = calcYears[i].YearNu();
        TNTierTierReportRow& row = aRows.Add(aPass, QString::number(i));
        row.IsTeriaryHeader = i % 5 == 0;
        const auto text = [i](double aValue) {
            if (!(aValue > 0))
                return QString();
            return i == 1 ? Money0(aValue) : Number0(aValue);
        };
        if (future)
            row.Add(yearNu < 0 ? text(calcYears[i].Balance()) : QString(), true);
        for (int t = 0; t < FCalcs.TierCount(); ++t) {
            const TTierColumns& c = columns[static_cast<size_t>(t)];
            TNTierTierYear* y = FCalcs.Tier(t).TierYears().GetYear(0, yearNu);
            QStringList values;
            if (c.Balance)
                values << (y ? text(y->Balance()) : QString());
            if (c.FeesAndCash)
                values << (y ? text(y->SurrenderCharge()) : QString()) << (y ? text(y->CashValue()) : QString());
            if (c.PreTax)
                values << (y ? text(y->PreTaxIncome()) : QString());
            if (c.AfterTax)
                values << (y ? text(y->AfterTaxIncome()) : QString());
            for (int k = 0; k < values.size(); ++k)
                row.Add(values[k], k == 0);
        }
        if (!row.Values.empty())
            row.Values.back().ShowRightLine = true;
    }
}

QString TdmNTierCalcs::FootnoteLabel(const QString& aName, bool aOnlyNew)
{
    if (!FFootnotes.Get(aName))
        return FFootnotes.Add(aName, ProductFootnote(aName)).Id;
    return aOnlyNew ? QString() : FFootnotes.Get(aName)->Id;
}

QString TdmNTierCalcs::BuildTierNotation()
{
    TNTierCalcClass& c = FCalcs;
    const QString colour = QString::number(TeriaryColor);
    const bool interest = c.PayoutMethod() == TNTierPayoutMethod::ntpmInterestRate;
    QString text = QStringLiteral("<defaultfont \"Name=Segoe UI\", Size=8><font size=9,color=") + colour
                   + QStringLiteral("><bold>Initial Investment Allocations</bold></font>") + CRLF;
    const auto surrender = [](TTier& t) {
        return t.AccumSurrender().HasSurrenderCharges()
                   ? NTierSurrenderSentence(t.AccumSurrender().AnnualPercentFee(), t.AccumSurrender().MaxAnnualDistWithoutFee)
                   : QString();
    };
    for (int k = 0; k < c.TierCount(); ++k) {
        TTier& t = c.Tier(k);
        text += Letter(k) + QStringLiteral(". Invest ") + Money0(t.StartPrincipal()) + QStringLiteral(" in a ");
        if (t.AccumYears() == 0) {
            text += PayoutSentence(t, c.PayoutMethod());
            if (interest)
                text += FeeSentence(t.PayoutFeePercent(), t.PayoutFeeDollar());
        } else {
            text += AccumulationSentence(t) + FeeSentence(t.AccumFeePercent(), t.AccumFeeDollar());
        }
        text += surrender(t) + CRLF + CRLF;
    }
    int next = c.TierCount();
    for (int k = 0; k < c.TierCount(); ++k) {
        TTier& t = c.Tier(k);
        if (t.AccumYears() == 0 || t.DistYears() == 0)
            continue;
        text += QStringLiteral("<Font Size=9, Color=") + colour + QStringLiteral("><Bold>At the Beginning of Year ")
                + QString::number(t.AccumYears() + 1) + QStringLiteral(":</Bold></Font>") + CRLF;
        text += Letter(next++) + QStringLiteral(". Invest ") + Money0(t.FuturePrincipal())
                + QStringLiteral(" (the balance from the investment in (") + Letter(k)
                + QStringLiteral(") above at maturity) in a ") + PayoutSentence(t, c.PayoutMethod());
        if (interest)
            text += FeeSentence(t.PayoutFeePercent(), t.PayoutFeeDollar());
        text += surrender(t) + CRLF + CRLF;
    }
    return text;
}

QString TdmNTierCalcs::GenerateHeaderText()
{
    TNTierCalcClass& c = FCalcs;
    QString text = QStringLiteral("In this ") + Underline(QStringLiteral("annuity"))
                   + Sup(FootnoteLabel(QStringLiteral("annuity"), false))
                   + QStringLiteral(" investment strategy, a client will invest ") + Money0(c.InitialPrincipal());
    if (c.AnnuityStartsInFuture())
        text += QStringLiteral(", let it accrue for %1 months to ").arg(c.StartDeferredMonths())
                + Money0(c.FuturePrincipal());
    text += QStringLiteral(". This money will be invested in these accounts: ");
    int item = 0;
    for (int k = 0; k < c.TierCount(); ++k) {
        TTier& t = c.Tier(k);
        TProductName p;
        int years = 0;
        if (t.AccumYears() > 0) {
            p = AccumProduct(t.AccumAnnuityType());
            years = t.AccumYears();
        } else if (t.DistYears() > 0) {
            p = t.PayoutAnnuityType() == TNTierDistAnnuityType::ntdatCD
                    ? TProductName{QStringLiteral("single premium immediate annuity (SPIA)"), QStringLiteral("spia")}
                    : TProductName{QStringLiteral("fixed annuity"), QStringLiteral("fixed")};
            years = t.DistYears();
        } else {
            continue;
        }
        text += QStringLiteral("(") + Letter(item++) + QStringLiteral(") ") + Underline(p.Product)
                + Sup(FootnoteLabel(p.Key, false)) + QStringLiteral(" with a %1-year maturity").arg(years)
                + QStringLiteral(" (") + Money0(t.StartPrincipal()) + QStringLiteral("); ");
    }
    text += CRLF + CRLF;
    int m = c.TierCount();
    for (int k = 0; k < c.TierCount(); ++k) {
        TTier& t = c.Tier(k);
        if (t.AccumYears() == 0 || t.DistYears() == 0)
            continue;
        const TProductName p = AccumProduct(t.AccumAnnuityType());
        const QString pay = Money0(-t.Dist().Payment());
        text += QStringLiteral("At the beginning of year %1, ").arg(t.AccumYears() + 1)
                + QStringLiteral("the accumulation value of the (") + Letter(k) + QStringLiteral(") ") + p.Product
                + Sup(FootnoteLabel(p.Key, true)) + QStringLiteral(" with a %1-year maturity").arg(t.AccumYears())
                + QStringLiteral(" (") + Money0(t.FuturePrincipal()) + QStringLiteral(" new balance) will be reinvested in ")
                + QStringLiteral("(") + Letter(m++) + QStringLiteral(") ");
        if (t.PayoutAnnuityType() == TNTierDistAnnuityType::ntdatCD)
            text += QStringLiteral("a single premium immediate annuity (SPIA)") + Sup(FootnoteLabel(QStringLiteral("spia"), true))
                    + QStringLiteral(". The first withdrawal of ") + pay
                    + QStringLiteral(" per month will take place at the end of the first month of the investment. ")
                    + QStringLiteral("The duration will be for %1 years.").arg(t.DistYears());
        else
            text += QStringLiteral("a fixed annuity") + Sup(FootnoteLabel(QStringLiteral("fixed"), true))
                    + QStringLiteral(" with a %1-year maturity. ").arg(t.DistYears())
                    + QStringLiteral("After %1 years,").arg(t.DistYears())
                    + QStringLiteral(" at maturity, the monthly withdrawals from this account will be ") + pay
                    + QStringLiteral(".");
        text += CRLF + CRLF;
    }
    text += QStringLiteral("Based on the assumptions made below ");
    if (c.StartDeferredMonths() > 0) {
        const int years = c.StartDeferredMonths() / 12;
        const int months = c.StartDeferredMonths() % 12;
        text += QStringLiteral("in ");
        if (years > 0) {
            text += QStringLiteral("%1 years ").arg(years);
            if (months > 0)
                text += QStringLiteral(" and ");
        }
        if (months > 0)
            text += QStringLiteral("%1 months ").arg(months);
    }
    text += QStringLiteral("the investor will receive ");
    const bool glir = c.SolveFor() == TNTierSolveFor::ntsfGLIR;
    const int last = glir ? c.TierCount() - 1 : c.TierCount() - 2;
    for (int p = 0; p <= last; ++p) {
        TTier& t = c.Tier(p);
        if (p == last && p != 0)
            text += QStringLiteral(", and ");
        else if (p > 0)
            text += QStringLiteral(", ");
        text += Money0(-t.Dist().Payment()) + QStringLiteral(" per month")
                + (p == 0 ? QStringLiteral(" for the first ") : p == last ? QStringLiteral(" for the last ")
                                                                          : QStringLiteral(" for the next "))
                + QStringLiteral("%1 years of the investment").arg(t.DistYears());
    }
    text += QLatin1Char('.');
    if (!glir) {
        int years = 0;
        for (int k = 0; k < c.TierCount(); ++k)
            years += c.Tier(k).DistYears();
        text += QStringLiteral(" At the end of the %1-year period, the investor will have a cash balance of ").arg(years)
                + Money0(c.FinalTier().FuturePrincipal()) + QLatin1Char('.');
    }
    return text;
}

namespace {

const QString QualifiedSPIANote = QStringLiteral(
    "When a qualified annuity\u2019s account balance is moved to a qualified single premium immediate annuity, there "
    "are no tax considerations until withdrawals occur. Then, the withdrawals will be taxed as ordinary income rates. "
    "The IRS regulations require money within retirement accounts, including tax-deferred annuities, to remain there "
    "until the account owner reaches age 59\u00bd to avoid a 10% early withdrawal penalty. When an annuitant/owner "
    "begins taking ordinary withdrawals, the untaxed portion of the distributions is added to his or her taxable "
    "earnings for the year. He or she will receive the portion of withdrawals deemed a return of the deposits without "
    "tax liability.");
const QString ExchangeNote = QStringLiteral(
    "In this annuity example, a 1035 Exchange is utilized to move the variable annuity to a fixed annuity, so the "
    "owner does not have to pay taxes on any of the gains at this time. Without a 1035 Exchange, there will be tax "
    "ramifications, and it will be important to determine the annuity\u2019s cost basis. (This is the total amount of "
    "money contributed to the annuity.) If the annuity has a gain, and the owner cashes in the annuity, he or she will "
    "pay ordinary income taxes on any gain. If the current value of the annuity is lower than the cost basis, there is "
    "a loss. If the owner cancels the annuity, he or she may be able to claim that loss on a tax return. However, "
    "canceling an annuity that has a loss, as in these cases the death benefit on annuity may be at least equal to the "
    "cost basis, so by canceling the annuity, the owner would be foregoing some level of death benefit.");
const QString DoubleAnnuityNote = QStringLiteral(
    "By moving the balance from one annuity account to a new annuity account there will be new surrender charges "
    "(early withdrawal penalties) and changes to expenses and available investment options and features.");
const QString RolloverNote = QStringLiteral(
    "In a qualified retirement account like an IRA, an annuitant/owner can roll the funds out of the variable annuity "
    "(with a qualifying event, for example age 59\u00bd and assuming no surrender charges at this point) and into an "
    "IRA at a bank, mutual fund company or brokerage firm. Since the funds are still inside of the IRA wrapper, it is "
    "considered a transfer or rollover, and no taxes are due on such a transaction.");

} // namespace

QString TdmNTierCalcs::GenerateHeaderText2()
{
    TNTierCalcClass& c = FCalcs;
    QStringList notes;
    if (c.UsesVariableAnnuity()) {
        auto copy = c.Clone();
        copy->UpdateCalc();
        TNTierHoldTierRORs hold;
        hold.AssignZeroRates(*copy);
        const int v = c.GetAccumAnnuityTypeCount(TNTierAccumAnnuityType::ntaatVariable);
        QString opening = Format(QStringLiteral("If the variable %s listed in "),
                                 {v < 2 ? QStringLiteral("annuity") : QStringLiteral("annuities")});
        bool plural = v >= 2;
        QStringList letters;
        QString clauses;
        for (int i = 0; i < c.TierCount(); ++i) {
            TTier& t = c.Tier(i);
            if (t.AccumAnnuityType() != TNTierAccumAnnuityType::ntaatVariable || t.AccumYears() <= 0)
                continue;
            TTier& zero = copy->Tier(i);
            letters << Letter(i);
            QString clause = v < 2 ? QStringLiteral(" The") : QStringLiteral("For (") + Letter(i) + QStringLiteral("), the");
            const int years = t.AccumYears() + (c.AnnuityStartsInFuture() ? c.StartDeferredMonths() / 12 : 0);
            const Currency caseEnd = t.Accum().EndPrincipal();
            const Currency zeroEnd = zero.Accum().EndPrincipal();
            clause = Format(QStringLiteral("%s projected cash value in %d years would be %s (%s less than if it had "
                                           "yielded the assumed %s rate of return)"),
                            {clause, years, Money0(zeroEnd), Money0(caseEnd - zeroEnd),
                             Pct(t.AccumROR().FAnnualRate * 100, 2)});
            if (zero.DistYears() == 0) {
                clause += QStringLiteral(". ");
            } else {
                plural = true;
                const Currency caseIncome = t.AnnualAfterTaxIncome();
                const Currency zeroIncome = zero.AnnualAfterTaxIncome();
                clause = Format(QStringLiteral("%s, and the projected annual after-tax income for this allocation "
                                               "would be %s (%s less than projected). "),
                                {clause, Money0(zeroIncome), Money0(caseIncome - zeroIncome)});
            }
            clauses += clause;
        }
        for (int k = 0; k < letters.size(); ++k) {
            if (k > 0)
                opening += k == letters.size() - 1 ? QStringLiteral(" and ") : QStringLiteral(", ");
            opening += QStringLiteral("(") + letters[k] + QStringLiteral(")");
        }
        notes << Format(QStringLiteral("%s above yielded a 0%% return (no return) then the result%s would be different: %s"),
                        {opening, plural ? QStringLiteral("s") : QString(), clauses});
    }
    const bool qualified = c.PrincipalType() == TNTierPrincipalType::ntptQualified;
    if (qualified) {
        if (c.UsesCD())
            notes << QualifiedSPIANote;
        notes << ExchangeNote;
    }
    if (c.HasDoubleAnnuity())
        notes << DoubleAnnuityNote;
    if (qualified)
        notes << RolloverNote;
    if (notes.isEmpty()) {
        FHeader2Tags.clear();
        return {};
    }
    QString text = QStringLiteral("<BoldUnderline>Notes</BoldUnderline>");
    for (int n = 0; n < notes.size(); ++n)
        text += CRLF + QString::number(n + 1) + QStringLiteral(") ") + notes[n];
    FHeader2Tags = text.trimmed();
    return TaggedToRichText(FHeader2Tags);
}

// --- pipelines ---

const std::vector<TPipelineFieldTable>& TdmNTierCalcs::Tables() const
{
    if (FTables)
        return *FTables;
    using F = TPipelineFieldType;
    auto t = std::make_shared<std::vector<TPipelineFieldTable>>();

    TPipelineFieldTable data(QStringLiteral("plNTierData"));
    data.Field("Title", F::pftString,
               FirstRecord([this] { return FConfig ? QString(FConfig->ReportName()) : QString(NTierNames::ReportName[0]); }))
        .Field("Disclaimer", F::pftString, FirstRecord([] { return QString(Disclaimer); }))
        .Field("TierNotation", F::pftMemo, FirstRecord([this] { return FTierNotation; }))
        .Field("HeaderText", F::pftMemo, FirstRecord([this] { return FHeaderText; }))
        .Field("HeaderText2", F::pftMemo, FirstRecord([this] { return FHeaderText2; }))
        .Field("FooterText", F::pftMemo, FirstRecord([this] { return FFootnoteText; }));
    t->push_back(data);

    const auto dataRow = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            const int count = static_cast<int>(FDataColumn.size());
            return aRecord < 0 || aRecord >= count ? QVariant() : QVariant(aAnswer(FDataColumn[static_cast<size_t>(aRecord)], aRecord));
        };
    };
    using D = TNTierDataRow;
    TPipelineFieldTable rows(QStringLiteral("plNTierDataRowsClm1"));
    rows.Field("ID", F::pftInteger, dataRow([](const D&, int aRecord) { return aRecord; }))
        .Field("RowType", F::pftInteger, dataRow([](const D& r, int) { return static_cast<int>(r.RowType); }))
        .Field("Caption", F::pftString, dataRow([](const D& r, int) { return r.Caption; }))
        .Field("Value", F::pftString, dataRow([](const D& r, int) { return r.Value; }))
        .Field("VertAlignValue", F::pftBoolean, dataRow([](const D& r, int) { return r.VertAlignValue; }))
        .Field("NextRowHeader", F::pftBoolean, dataRow([this](const D&, int aRecord) {
                   return aRecord < static_cast<int>(FDataColumn.size()) - 2 &&
                          FDataColumn[static_cast<size_t>(aRecord + 1)].RowType == TNTierDataRowType::ntdrtHeader;
               }));
    t->push_back(rows);

    const auto step = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= static_cast<int>(FTierSteps.size())
                       ? QVariant()
                       : QVariant(aAnswer(FTierSteps[static_cast<size_t>(aRecord)]));
        };
    };
    TPipelineFieldTable steps(QStringLiteral("plNTierSteps"));
    steps.Field("Name", F::pftString, step([](const auto& s) { return s.Name; }))
        .Field("Action", F::pftString, step([](const auto& s) { return s.Descrip; }));
    t->push_back(steps);

    using R = TNTierTierReportRow;
    const auto tierRow = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FTierRows.Count() ? QVariant() : QVariant(aAnswer(FTierRows[aRecord], aRecord));
        };
    };
    TPipelineFieldTable tierRows(QStringLiteral("plNTierTierRows"));
    tierRows.Field("RowID", F::pftInteger, tierRow([](const R&, int aRecord) { return aRecord; }))
        .Field("TierCount", F::pftInteger, tierRow([this](const R&, int) { return FCalcs.TierCount(); }))
        .Field("Caption", F::pftString, tierRow([](const R& r, int) { return r.Caption; }))
        .Field("IsHeader", F::pftBoolean, tierRow([](const R& r, int) { return r.IsHeader; }))
        .Field("IsSubHeader", F::pftBoolean, tierRow([](const R& r, int) { return r.IsSubHeader; }))
        .Field("IsTeriaryHeader", F::pftBoolean, tierRow([](const R& r, int) { return r.IsTeriaryHeader; }));
    t->push_back(tierRows);

    // The cells of a grid, row by row; aLines adds each cell's side lines.
    using TRowsOf = const TNTierTierReportRows& (*)(const TdmNTierCalcs&);
    const auto values = [this](const QString& aName, TRowsOf aRows, bool aLines) {
        const auto cell = [this, aRows](auto aAnswer) {
            return [this, aRows, aAnswer](int aRecord) -> QVariant {
                const TNTierRowValue* v = aRows(*this).GetDetailValue(aRecord);
                return v ? QVariant(aAnswer(*v, aRecord)) : QVariant();
            };
        };
        TPipelineFieldTable table(aName);
        table.Field("RowID", F::pftInteger, cell([this, aRows](const TNTierRowValue&, int aRecord) {
                 return aRows(*this).GetDetailRecordRowId(aRecord);
             }))
            .Field("Value", F::pftString, cell([](const TNTierRowValue& v, int) { return v.Value; }));
        if (aLines)
            table.Field("ShowLeftLine", F::pftBoolean, cell([](const TNTierRowValue& v, int) { return v.ShowLeftLine; }))
                .Field("ShowRightLine", F::pftBoolean, cell([](const TNTierRowValue& v, int) { return v.ShowRightLine; }));
        return table;
    };
    // The rows of a grid; the column count answers outside the rows too.
    using TCountOf = int (*)(const TdmNTierCalcs&);
    const auto gridRows = [this](const QString& aName, TRowsOf aRows, TCountOf aColumns, bool aGroups) {
        const auto row = [this, aRows](auto aAnswer) {
            return [this, aRows, aAnswer](int aRecord) -> QVariant {
                const TNTierTierReportRows& rows = aRows(*this);
                return aRecord < 0 || aRecord >= rows.Count() ? QVariant() : QVariant(aAnswer(rows[aRecord]));
            };
        };
        TPipelineFieldTable table(aName);
        table.Field("RowID", F::pftInteger, row([](const R& r) { return r.ID; }))
            .Field("ColumnCount", F::pftInteger, [this, aColumns](int) -> QVariant { return aColumns(*this); })
            .Field("Caption", F::pftString, row([](const R& r) { return r.Caption; }))
            .Field("IsHeader", F::pftBoolean, row([](const R& r) { return r.IsHeader; }))
            .Field("IsSubHeader", F::pftBoolean, row([](const R& r) { return r.IsSubHeader; }))
            .Field("IsTeriaryHeader", F::pftBoolean, row([](const R& r) { return r.IsTeriaryHeader; }));
        const auto groups = [](const R& r) { return r.GroupID; };
        const auto header = [](const R& r) {
            return r.GroupID >= 0 && r.GroupID < GridIntros.size() ? QString(GridIntros[r.GroupID]) : QStringLiteral("Unknown");
        };
        if (aGroups)
            table.Field("GroupID", F::pftInteger, row(groups)).Field("Header", F::pftString, row(header));
        else
            table.Undeclared("GroupID", F::pftInteger, row(groups)).Undeclared("Header", F::pftString, row(header));
        return table;
    };
    const TRowsOf tiers = [](const TdmNTierCalcs& d) -> const TNTierTierReportRows& { return d.FTierRows; };
    const TRowsOf years = [](const TdmNTierCalcs& d) -> const TNTierTierReportRows& { return d.FYearRows; };
    const TRowsOf surrender = [](const TdmNTierCalcs& d) -> const TNTierTierReportRows& { return d.FSurrenderRows; };
    t->push_back(values(QStringLiteral("plTierColumnData"), tiers, false));
    t->push_back(gridRows(QStringLiteral("plNTierYearRows"), years,
                          [](const TdmNTierCalcs& d) { return d.FYearGridClmCount; }, true));
    t->push_back(values(QStringLiteral("plNTierYearRowValues"), years, true));
    t->push_back(gridRows(QStringLiteral("plNTierSurrenderFeeRows"), surrender,
                          [](const TdmNTierCalcs& d) { return d.FSurrenderGridClmCount; }, false));
    t->push_back(values(QStringLiteral("plNTierSurrenderFeeValues"), surrender, true));

    const auto chart = [this](auto aAnswer) {
        return [this, aAnswer](int aRecord) -> QVariant {
            return aRecord < 0 || aRecord >= FDetailChartCount ? QVariant() : QVariant(aAnswer(aRecord));
        };
    };
    TPipelineFieldTable charts(QStringLiteral("plNTierDetailCharts"));
    charts.Field("RecID", F::pftInteger, chart([](int aRecord) { return aRecord; }))
        .Field("Header", F::pftString, chart([](int aRecord) {
                   return aRecord < ChartIntros.size() ? QString(ChartIntros[aRecord]) : QStringLiteral("Unknown");
               }));
    t->push_back(charts);

    for (const TPipelineFieldTable& table : *t)
        table.Check();
    FTables = std::move(t);
    return *FTables;
}

void TdmNTierCalcs::EnsurePipelines()
{
    if (!FPipes.empty())
        return;
    for (const TPipelineFieldTable& table : Tables())
        FPipes.push_back(table.MakePipeline(table.Pipeline() == QLatin1String("plNTierData") ||
                                                    table.Pipeline() == QLatin1String("plNTierDetailCharts")
                                                ? 1
                                                : 0));
}

void TdmNTierCalcs::AddPipelines(TPipelineSet& aPipelines)
{
    EnsurePipelines();
    for (const auto& p : FPipes)
        aPipelines.Add(p);
}

QVariant TdmNTierCalcs::DataField(int aRecord, const QString& aField) const { return Tables()[0].Value(aRecord, aField); }
QVariant TdmNTierCalcs::DataRowsField(int aRecord, const QString& aField) const { return Tables()[1].Value(aRecord, aField); }
QVariant TdmNTierCalcs::StepsField(int aRecord, const QString& aField) const { return Tables()[2].Value(aRecord, aField); }
QVariant TdmNTierCalcs::TierRowsField(int aRecord, const QString& aField) const { return Tables()[3].Value(aRecord, aField); }
QVariant TdmNTierCalcs::TierColumnField(int aRecord, const QString& aField) const { return Tables()[4].Value(aRecord, aField); }
QVariant TdmNTierCalcs::YearRowsField(int aRecord, const QString& aField) const { return Tables()[5].Value(aRecord, aField); }
QVariant TdmNTierCalcs::YearValuesField(int aRecord, const QString& aField) const { return Tables()[6].Value(aRecord, aField); }
QVariant TdmNTierCalcs::SurrenderRowsField(int aRecord, const QString& aField) const
{
    return Tables()[7].Value(aRecord, aField);
}
QVariant TdmNTierCalcs::SurrenderValuesField(int aRecord, const QString& aField) const
{
    return Tables()[8].Value(aRecord, aField);
}
QVariant TdmNTierCalcs::DetailChartsField(int aRecord, const QString& aField) const { return Tables()[9].Value(aRecord, aField); }
