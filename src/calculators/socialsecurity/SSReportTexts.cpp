#include "calculators/socialsecurity/SSReportTexts.h"

#include "calculators/socialsecurity/SSFormat.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Clock.h"
#include "model/socialsecurity/SocialSecurityConsts.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

namespace SSReportTexts {

namespace {

// The rich text frame the three texts share: Segoe UI, headings in colour 1.
QString RtfDocument(const QString& aBody)
{
    return QStringLiteral("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Segoe UI;}{\\f1\\ftech Symbol;}}"
                          "{\\colortbl;\\red%HEADING_R%\\green%HEADING_G%\\blue%HEADING_B%;}\\f0\\fs16 ")
           + aBody + QLatin1Char('}');
}

QString Heading(const char* aText)
{
    return QStringLiteral("{\\b\\fs18\\cf1 %1}\\par ").arg(QString::fromUtf8(aText));
}

QString Para(const QString& aText) { return aText + QStringLiteral("\\par\\par "); }

QString Bullet(const QString& aText) { return QStringLiteral("{\\f1\\bullet}\\tab ") + aText + QStringLiteral("\\par "); }

} // namespace

const std::vector<TSocialSecurityDef>& Glossary()
{
    static const std::vector<TSocialSecurityDef> entries = [] {
        const auto d = [](const char* aWord, const char* aAbbr, const char* aDef) {
            return TSocialSecurityDef{QString::fromUtf8(aWord), QString::fromUtf8(aAbbr), QString::fromUtf8(aDef)};
        };
        return std::vector<TSocialSecurityDef>{
            d("Average Indexed Monthly Earnings", "AIME",
              "The monthly average of a worker's highest years of earnings after each year's earnings are indexed to the general "
              "growth of wages. The primary insurance amount is figured from it."),
            d("Average Monthly Earnings", "AME",
              "The average of a worker's earnings without indexing, used to figure benefits for workers who reached age 62 "
              "before indexing was introduced, and in some special-minimum computations."),
            d("Base Years", "",
              "The years after 1950 up to the year of entitlement in which a worker may have had earnings counted for benefits; "
              "the computation years are chosen from them."),
            d("Cost of Living Adjustment", "COLA",
              "The yearly increase of benefits that follows the rise of consumer prices, so that benefits keep their buying power."),
            d("Computation Years", "",
              "The years of highest indexed earnings used to figure the average indexed monthly earnings; years without "
              "earnings count as zero when a worker has too few."),
            d("Credits (Social Security Credits)", "",
              "Units of coverage earned by working and paying Social Security taxes. A worker earns up to four a year, and a "
              "minimum number is needed to qualify for retirement, disability or survivors benefits."),
            d("Delayed Retirement Credits", "DRC",
              "Increases of the retirement benefit for each month a worker, from full retirement age, delays starting it. "
              "The credits stop at age 70.\r\rA surviving spouse's benefit includes the credits the deceased worker had earned; "
              "a spouse's benefit does not."),
            d("Early Retirement", "",
              "Starting retirement benefits before full retirement age, as early as age 62. The benefit is reduced for every "
              "month before full retirement age and stays reduced."),
            d("Federal Insurance Contributions Act Tax", "FICA Tax",
              "The payroll tax for Social Security and Medicare, withheld from wages and matched by the employer."),
            d("Full Retirement Age", "FRA",
              "The age at which a worker can receive the full, unreduced retirement benefit. It depends on the year of birth and "
              "rises gradually from 65 to 67."),
            d("Lifetime Earnings “Earnings Record”", "",
              "The record Social Security keeps of a worker's earnings, year by year, on which benefits are figured. The yearly "
              "statement shows it."),
            d("Maximum Earnings", "",
              "The largest amount of earnings in a year on which Social Security tax is paid and that counts for benefits; it "
              "usually rises every year with average wages."),
            d("Medicaid", "",
              "A program run by each state with federal help that pays medical care for people with low income and few "
              "resources.\r\rIts rules and the help it gives differ from state to state."),
            d("Medicare", "",
              "The federal health insurance for people 65 or older and for some younger people with disabilities or certain "
              "illnesses."),
            d("Normal Retirement Age", "", "See Full Retirement Age."),
            d("Old Age Survivors and Disability Insurance", "OASDI",
              "The Social Security programs that pay monthly benefits to retired and disabled workers, their families and the "
              "survivors of workers who have died."),
            d("Primary Insurance Amount", "PIA",
              "The benefit a worker receives when starting retirement benefits at full retirement age. Other benefits on the "
              "worker's record are figured from it."),
            d("Reduction Months", "",
              "The months between the start of a benefit and full retirement age; each one reduces the benefit."),
            d("Retirement Age – Full Benefits", "",
              "The age at which unreduced retirement benefits are payable: the full retirement age."),
            d("Retirement Age – Minimum", "",
              "The earliest age at which retirement benefits can be received: 62 for workers and spouses, 60 for surviving "
              "spouses (50 when disabled)."),
            d("Retirement Earnings Test", "",
              "The rule that withholds some benefits of a beneficiary younger than full retirement age whose earnings exceed a "
              "yearly limit. Benefits withheld are accounted for once full retirement age is reached."),
            d("Retroactive Benefits (Back Pay)", "",
              "Benefits paid for months before the month an application was filed; a retirement application after full "
              "retirement age may ask for up to six months of them."),
            d("Retirement Benefit", "",
              "The monthly benefit paid to a worker who has enough credits and has started it at 62 or older."),
            d("Supplemental Security Income", "SSI",
              "A federal program, paid from general taxes rather than Social Security taxes, that pays monthly amounts to people "
              "who are 65 or older, blind or disabled and have little income and few resources."),
            d("Survivors Benefits", "",
              "Benefits paid to the family of a worker who has died: the widow or widower, young or disabled children, and in "
              "some cases dependent parents."),
            d("Wage Earner", "", "The person whose work and earnings record a benefit is paid on."),
            d("Wages", "",
              "Pay for work as an employee, including cash and most other forms of pay, counted for Social Security up to the "
              "maximum earnings of the year."),
            d("Widow", "",
              "A surviving wife or husband of a deceased worker, who may receive survivors benefits as early as age 60."),
        };
    }();
    return entries;
}

QString GlossaryAddressKey() { return QStringLiteral("GlossaryAddress"); }

QString GlossaryAddressDefault() { return QStringLiteral("www.ssa.gov"); }

QString GlossaryFooter(const QString& aAddress)
{
    return QStringLiteral("Definitions are from the Social Security Adminsitration website.  In some cases, definitions were "
                          "slightly altered or truncated for space, grammar, and/or clarity.  Definitions and rules may change "
                          "without notice.  For more complete definitions and information about Social Security, please visit the "
                          "Social Security Administration's website at ")
           + aAddress + QLatin1Char('.');
}

QString UnderstandingSSText()
{
    QString b;
    b += Heading("Deciding on a Social Security Strategy");
    b += Para(QStringLiteral(
        "When to start Social Security is one of the larger decisions of retirement. Benefits can start at any month from "
        "age 62 to age 70, and the choice changes the monthly amount for the rest of your life and, for a married couple, "
        "what a surviving spouse receives. A plan made ahead of time helps you choose deliberately."));
    b += Heading("Creating an Ideal Social Security Outcome Requires More Than Timing");
    b += Para(QStringLiteral(
        "The largest benefit over a lifetime is not simply reached by waiting until your full retirement age (FRA, age "
        "%FullRetireAge%) or later. Your health, your other income, your spouse's record and the years you expect to draw "
        "benefits all shape which starting date pays you most."));
    b += Heading("Know Your Scenarios to Know Your Outcome");
    b += Para(QStringLiteral(
        "Each combination of starting dates for you and your spouse gives a different stream of income. Comparing these "
        "scenarios side by side, with a financial professional, shows what each choice gives up and what it gains."));
    b += Heading("Common Factors to Consider to Help You Decide When to File");
    for (const char* factor : {"Your planned retirement age", "Your marital status", "Benefits as a divorcee or a survivor",
                               "Your life expectancy", "Your earning power in the years before you claim",
                               "Your anticipated income needs", "The benefit amounts you can expect each year",
                               "Your tax liabilities", "Benefits for a spouse or for children",
                               "Changes in Social Security regulations"})
        b += Bullet(QString::fromUtf8(factor));
    b += Para(QStringLiteral("Other factors may be relevant to your specific situation."));
    b += Heading("Consider Spousal Benefits as Well");
    b += Para(QStringLiteral(
        "A surviving spouse may start survivor benefits as early as age 60. A survivor benefit started before the "
        "survivor's own full retirement age is reduced, and it is based on what the deceased spouse was receiving or was "
        "entitled to receive."));
    b += Para(QStringLiteral(
        "Because the higher earner's benefit becomes the survivor's benefit, when the higher earner starts benefits can "
        "matter as much to the spouse who lives longer as to the earner."));
    b += Heading("One Piece of Your Retirement Puzzle");
    b += Para(QStringLiteral(
        "Social Security is one income stream among your pensions, savings and investments. The best starting date for you "
        "depends on how these fit together over your retirement."));
    b += Heading("Highest Income Scenarios for Social Security Benefits");
    b += Bullet(QStringLiteral("{\\b Highest Lifetime Income}: adds up the estimated incomes over the life expectancy of the client "
                               "and the spouse."));
    b += Bullet(QStringLiteral("{\\b Highest Present Value}: a dollar today is worth more than a dollar a year from now. With a "
                               "cost-of-living adjustment of %PresentValueCOLA%, future earnings are reduced to today's real-dollar "
                               "value."));
    b += Bullet(QStringLiteral("{\\b Highest Lump-Sum Investment}: the investment, earning %PresentValueROR%, that would provide the "
                               "scenario's income stream."));
    b += QStringLiteral("\\par This analysis uses %HightestIncomeMethod% to estimate the highest benefit you may receive from "
                        "Social Security.");
    return RtfDocument(b);
}

QString CombinedIncomeText()
{
    return RtfDocument(QStringLiteral("{\\b Combined Income} is defined as your adjusted gross income plus your non-taxable interest "
                                      "plus half of your Social Security benefits."));
}

QString TaxationText(int aLimitYear, Currency aLimitBeforeFRA, Currency aLimitFRAYear)
{
    QString b;
    b += Heading("Pre-Retirement Deduction");
    b += Para(QStringLiteral(
        "If you receive benefits before your full retirement age and keep working, part of your benefits is withheld when "
        "your earnings are above the annual limit. For %SSIReduceLimitYear% that limit is %SSIReduceLimitBeforeFRA%."));
    b += Bullet(QStringLiteral("In the years before the year you reach full retirement age, $1 of benefits is withheld for every $2 "
                               "you earn above the limit."));
    b += Bullet(QStringLiteral("In the year you reach full retirement age, for the months before that age, $1 is withheld for every "
                               "$3 you earn above a different limit (%SSIReduceLimitFRA% for %SSIReduceLimitYear%)."));
    b += Bullet(QStringLiteral("From the month you reach full retirement age on, your benefits are not reduced however much you "
                               "earn."));
    b += QStringLiteral("\\par ");
    b += Para(QStringLiteral(
        "Benefits withheld are not lost: at full retirement age your benefit is recalculated to credit the months in which "
        "benefits were withheld, and later years of higher earnings may raise it further. Different rules apply to work "
        "outside the United States. Other restrictions may apply."));
    b += Heading("Taxation");
    b += Para(QStringLiteral(
        "Part of your Social Security benefits may be subject to federal income tax, depending on your combined income and "
        "your marital status."));
    b += Bullet(QStringLiteral("Filing a joint return: with a combined income below $32,000 no tax on the benefits may be due; "
                               "between $32,000 and $44,000 up to 50 percent of the benefits may be taxable; above $44,000 up to "
                               "85 percent may be taxable."));
    b += Bullet(QStringLiteral("Filing an individual return: with a combined income below $25,000 no tax on the benefits may be "
                               "due; between $25,000 and $34,000 up to 50 percent may be taxable; above $34,000 up to 85 percent "
                               "may be taxable."));
    b += Bullet(QStringLiteral("Married and filing separately: the benefits are likely to be taxed."));
    QString text = RtfDocument(b);
    // Case matters here, as it does for the report's own placeholders' values.
    text.replace(QStringLiteral("%SSIReduceLimitYear%"), QString::number(aLimitYear));
    text.replace(QStringLiteral("%SSIReduceLimitBeforeFRA%"), SSFormat::Money0m(aLimitBeforeFRA.ToDouble()));
    text.replace(QStringLiteral("%SSIReduceLimitFRA%"), SSFormat::Money0m(aLimitFRAYear.ToDouble()));
    return text;
}

QString ApplyReportPlaceholders(const QString& aText, const TPlaceholderValues& aValues)
{
    const QHash<QString, QString> values{
        {QStringLiteral("%heading_r%"), QString::number(aValues.Heading.red())},
        {QStringLiteral("%heading_g%"), QString::number(aValues.Heading.green())},
        {QStringLiteral("%heading_b%"), QString::number(aValues.Heading.blue())},
        {QStringLiteral("%hightestincomemethod%"), aValues.HighestIncomeMethod},
        {QStringLiteral("%fullretireage%"), aValues.FullRetireAge},
        {QStringLiteral("%presentvaluecola%"), TrimmedPercent(aValues.PresentValueCOLA)},
        {QStringLiteral("%presentvalueror%"), TrimmedPercent(aValues.PresentValueROR)},
        {QStringLiteral("%ssannuallimityear%"), QString::number(aValues.LimitYear)},
        {QStringLiteral("%ssannuallimit%"), SSFormat::Money0m(aValues.LimitBeforeFRA.ToDouble())},
        {QStringLiteral("%ssfrayearannuallimit%"), SSFormat::Money0m(aValues.LimitFRAYear.ToDouble())},
    };
    static const QRegularExpression placeholder(QStringLiteral("%[A-Za-z_]+%"));
    QString out;
    qsizetype from = 0;
    auto it = placeholder.globalMatch(aText);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const auto value = values.constFind(m.captured().toLower());
        if (value == values.constEnd())
            continue;
        out += aText.mid(from, m.capturedStart() - from);
        out += *value;
        from = m.capturedEnd();
    }
    out += aText.mid(from);
    return out;
}

QString RtfEscape(const QString& aText)
{
    QString out;
    for (const QChar c : aText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            out += QLatin1Char(' ');
        else if (c.unicode() > 0x7e)
            out += QStringLiteral("\\u%1?").arg(static_cast<short>(c.unicode()));
        else
            out += c;
    }
    return out;
}

int EarningsTestYear()
{
    return std::min(Clock::CurrentYear(), SocialSecurityConsts::LastEarningsTestYear());
}

} // namespace SSReportTexts
