#include "batch/gap/BatchGapAssumptions.h"

#include "batch/engine/BPClass.h"
#include "batch/engine/BatchTexts.h"
#include "batch/gap/BatchGapValues.h"
#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"

#include <cmath>

// --- TGapAssumptions

TGapAssumption& TGapAssumptions::Add(int aGroupID)
{
    TGapAssumption line;
    line.GroupID = aGroupID;
    FItems.push_back(line);
    return FItems.back();
}

TGapAssumption& TGapAssumptions::Add(int aGroupID, const QString& aHeader)
{
    TGapAssumption& line = Add(aGroupID);
    line.Header = aHeader;
    return line;
}

TGapAssumption& TGapAssumptions::Add(int aGroupID, const QString& aTitle, bool aIndent, const QString& aValue)
{
    TGapAssumption& line = Add(aGroupID);
    (aIndent ? line.Indent : line.Caption) = aTitle;
    line.Value = aValue;
    return line;
}

TGapAssumption& TGapAssumptions::AddText(int aGroupID, const QString& aText, bool aIndent)
{
    TGapAssumption& line = Add(aGroupID);
    (aIndent ? line.IndentText : line.Text) = aText;
    return line;
}

const TGapAssumption* TGapAssumptions::ByGroupAndIdx(int aGroupID, int aRecIdx) const
{
    int found = 0;
    for (const TGapAssumption& line : FItems)
        if (line.GroupID == aGroupID && found++ == aRecIdx)
            return &line;
    return nullptr;
}

void TGapAssumptions::Clear()
{
    FItems.clear();
    Footnote.clear();
}

// --- rich text

namespace {

QString RtfEscaped(const QString& aText)
{
    QString out;
    for (const QChar c : aText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() > 127)
            out += QStringLiteral("\\u%1?").arg(static_cast<qint16>(c.unicode()));
        else
            out += c;
    }
    return out;
}

QString WholePercent(double aValue)
{
    return Format(QStringLiteral("%.0f%%"), {aValue});
}

QString OneDecimal(double aValue)
{
    return TrimTrailingZeros(Format(QStringLiteral("%.1f"), {aValue}));
}

} // namespace

QString AltOptionRichText(int aIndex, const QString& aOption)
{
    const QString letter = QString(QChar(QLatin1Char('A').unicode() + aIndex)) + QLatin1Char('.');
    // Colour 15380507 is red 27, green 176, blue 234.
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Segoe UI;}}{\\colortbl;\\red27\\green176\\blue234;}"
                          "\\f0\\fs16{\\b\\cf1 %1}\\cf0  %2\\par}")
        .arg(RtfEscaped(letter), RtfEscaped(aOption));
}

// --- TBatchGapValues

QString TBatchGapValues::Formatted(const QString& aKey, const QVariantList& aArgs)
{
    return FormatBookText(aKey, Text(QStringLiteral("BatchGapReport"), aKey), aArgs, &TextLog);
}

void TBatchGapValues::AssignBGReportAssumptions(TBPClient& aClient, const TGlidePathRORDescrip& aGlidePath)
{
    const QString B = QStringLiteral("BatchGapReport");
    const QString G = QStringLiteral("General");
    const auto b = [&](const char* aKey) { return Text(B, QLatin1String(aKey)); };
    const auto g = [&](const char* aKey) { return Text(G, QLatin1String(aKey)); };
    const auto money = [](Currency aValue) { return WholeMoney(aValue); };
    const int decimals = FLayout.ContribPercentDecimalCount;
    bool notated = false;
    const auto notate = [&](TGapAssumption& aLine, TBGFundingFieldChange aField) {
        if (FLayout.FundingChangeOptions.NotateChanges && DataChanges.ChangeInList(aField)) {
            aLine.FootnoteNumber = QStringLiteral("*");
            notated = true;
        }
    };
    const auto balances = [&](int aGroup, Currency aPreTax, Currency aRoth) {
        if (HasRothAct) {
            Assumptions.Add(aGroup, Formatted(QStringLiteral("PreTaxBalance"), {aClient.ERFundType}), true, money(aPreTax));
            Assumptions.Add(aGroup, b("RothBalance"), true, money(aRoth));
        } else {
            Assumptions.Add(aGroup, b("AccountBalance"), true, money(aPreTax));
        }
    };

    Assumptions.Clear();
    AssumptionDescrips.Clear();

    Assumptions.Add(1, b("CurrentValues"));
    Assumptions.Add(1, g("Age"), true, QString::number(static_cast<int>(std::trunc(aClient.Age()))));
    balances(1, CurrentPreTaxBalance, CurrentRothBalance);
    const Currency perCheck = aClient.PayPerYear > 0
                                  ? RoundCurrencyToCents(Currency(aClient.AnnualIncome.ToDouble() / aClient.PayPerYear))
                                  : Currency();
    Assumptions.Add(1, g("IncomePerPaycheck"), true, money(perCheck));
    Assumptions.Add(1, g("PaychecksPerYear"), true, QString::number(aClient.PayPerYear));
    Assumptions.Add(1, FLayout.WordChoiceRaises == bpwcrIncreases ? g("Increases") : g("Raises"), true,
                    OneDecimal(aClient.Raises) + QLatin1Char('%'));

    Assumptions.Add(2, g("Retirement"));
    notate(Assumptions.Add(2, b("IncomeRatio"), true, WholePercent(RetireIncomePercent)), bgffcPercentOfIncome);
    Assumptions.Add(2, b("InitialNeed"), true, money(Currency(RetireIncomeNeed)));
    notate(Assumptions.Add(2, g("Age"), true, QString::number(aClient.RetireAgeInt())), bgffcRetireAge);
    Assumptions.Add(2, g("LifeExpectancy"), true, OneDecimal(aClient.RetireLifeExpectYears()));
    Assumptions.Add(2, g("Inflation"), true, TrimmedPercent(RetireInflation, 1));
    balances(2, RetirePreTaxBalance, RetireRothBalance);

    if (InitialSS > Currency()) {
        Assumptions.Add(3, g("SocialSecurity"));
        Assumptions.Add(3, b("InitialBenefit"), true, money(InitialSS));
        Assumptions.Add(3, g("Inflation"), true, WholePercent(SSInflation));
        const double share = aClient.SocialSecurityPercent;
        if (!(share >= 100 && FloatsEqual(share, FLayout.SocialSecurity.CalcPercent)))
            notate(Assumptions.Add(3, b("PercentOfEstValue"), true, WholePercent(share)), bgffcSocialSecurity);
    } else {
        Assumptions.AddText(3, b("SocialSecurityIgnored"), false);
    }

    if (FLayout.DBAct.Include) {
        Assumptions.Add(3, FLayout.DBAct.Name);
        Assumptions.Add(3, g("MonthlyIncome"), true, money(aClient.DBAccountIncome));
        if (FLayout.DBAct.HasCOLA)
            Assumptions.AddText(3, FLayout.DBAct.COLADescrip, true);
        else
            Assumptions.Add(3, b("COLA"), true, FLayout.DBAct.COLADescrip);
    }

    Assumptions.Add(3, g("RateOfReturn"));
    const QString glideText = FLayout.UseGlidePath && aGlidePath
                                  ? aGlidePath(FLayout.GlidePathID, PostRetireRate, aClient.YearsUntilRetirement())
                                  : QString();
    if (!glideText.isEmpty()) {
        Assumptions.AddText(3, glideText, true);
    } else {
        // A glide path that cannot be found has no rate before retirement to show.
        Assumptions.Add(3, b("BeforeRetirement"), true, TrimmedPercent(FLayout.UseGlidePath ? 0.0 : PreRetireRate, 1));
        Assumptions.Add(3, b("DuringRetirement"), true, TrimmedPercent(PostRetireRate, 1));
    }

    if (!aClient.ERContribDescrip.isEmpty()) {
        const QString caption = g("EmployerContrib");
        if (!FLayout.ShowERContribSeparatePage) {
            if (aClient.ERContribDescrip.size() > 9) {
                Assumptions.Add(-1, caption);
                Assumptions.AddText(-1, aClient.ERContribDescrip, false);
            } else {
                Assumptions.Add(-1, caption, false, aClient.ERContribDescrip);
            }
        }
        AssumptionDescrips.Add(caption, aClient.ERContribDescrip);
    }

    if (aClient.ESOP.Active) {
        const TBGESOPAct& esop = aClient.ESOP;
        QString text = Formatted(QStringLiteral("ESOPAccum1"), {money(esop.CurrBalance),
                                                                TrimmedPercent(FLayout.ESOP.AccumROR, 4),
                                                                TrimmedPercent(esop.ERContrib, 4)});
        if (esop.ContribChangeYear > 0)
            text += QLatin1Char(' ')
                    + Formatted(QStringLiteral("ESOPAccum2"),
                                {static_cast<int>(esop.ContribChangeYear),
                                 esop.NewERContrib > esop.ERContrib ? b("ESOP_increases") : b("ESOP_decreases"),
                                 TrimmedPercent(esop.NewERContrib, 4)});
        text += QLatin1Char(' ') + Formatted(QStringLiteral("ESOPAccum3"), {money(esop.RetireBalance)});
        switch (FLayout.ESOP.RetireDistOption) {
        case edo5Years:
            text += QLatin1Char(' ')
                    + Formatted(QStringLiteral("ESOPDist5Years"), {TrimmedPercent(FLayout.ESOP.RetireROR, 4)});
            break;
        case edoFromESOP: text += QLatin1Char(' ') + b("ESOPActDist"); break;
        case edoFullBalance: text += QLatin1Char(' ') + b("ESOPDistLumpSum"); break;
        }
        AssumptionDescrips.Add(b("ESOPAct"), text);
    }

    if (notated) {
        Assumptions.Footnote = DataChanges.Notation(FTexts, &TextLog);
        Assumptions.AddText(-1, Assumptions.Footnote, false).SmallFont = true;
    }

    OtherOptions.clear();
    const TBatchGapPaycheck& current = Paychecks.Current;
    const auto pct = [decimals](double aValue) { return TrimmedPercent(aValue, decimals); };
    if (FullyFunded()) {
        OtherOptions << b("OtherHigherInflation") << b("OtherLowerInterest");
        if (InitialSS > Currency())
            OtherOptions << b("OtherLowerSS");
        OtherOptions << b("OtherHigherNeed");
    } else {
        const TBatchGapPaycheck& wait = Paychecks.WaitOneYear;
        if (wait.PreTaxPercent > Paychecks.Proposed.PreTaxPercent) {
            if (HasRothAct && wait.RothDollar > current.RothDollar)
                OtherOptions << Formatted(QStringLiteral("SoluWaitOneYearRoth"),
                                          {pct(wait.PreTaxPercent), aClient.ERFundType, pct(wait.RothPercent),
                                           money(wait.NetPay)});
            else
                OtherOptions << Formatted(QStringLiteral("SoluWaitOneYear"),
                                          {aClient.ERFundType, pct(wait.PreTaxPercent), money(wait.NetPay)});
        }
        const TBatchGapPaycheck& later = Paychecks.RetireYearLater;
        // An empty paycheck: retiring a year later could not be solved either.
        if (later.GrossPay <= Currency())
            ;
        else if (HasRothAct && later.RothDollar > current.RothDollar)
            OtherOptions << Formatted(QStringLiteral("SoluRetireYearLaterRoth"),
                                      {pct(later.PreTaxPercent), aClient.ERFundType, pct(later.RothPercent),
                                       money(later.NetPay)});
        else
            OtherOptions << Formatted(QStringLiteral("SoluRetireYearLater"),
                                      {pct(later.PreTaxPercent), aClient.ERFundType, money(later.NetPay)});
        OtherOptions << Formatted(QStringLiteral("SoluLumpToday"), {money(LumpSumToday)});
        OtherOptions << Formatted(QStringLiteral("SoluLumpRetire"), {money(LumpSumAtRetirement)});
    }

    FormattedAltOptions.clear();
    for (int i = 0; i < OtherOptions.size(); ++i)
        FormattedAltOptions << AltOptionRichText(i, OtherOptions.at(i));

    Paychecks.AssignBGPaycheckReportValues(HasRothAct, {aClient.ERFundType, FullyFunded(), ShowAutoInc});
    TextLog << Paychecks.TextLog;
    Paychecks.TextLog.clear();
}
