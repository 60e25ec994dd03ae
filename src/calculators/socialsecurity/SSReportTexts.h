#pragma once

// The fixed texts of the Social Security report set: the explanation of the
// claiming decision, the earnings test and taxation, the combined-income note
// and the glossary, with the placeholders the report fills from the client's
// figures and the current year's program values.

#include "foundation/types/Currency.h"

#include <QColor>
#include <QString>

#include <vector>

struct TSocialSecurityDef
{
    QString SSWord;
    QString SSAbbr;
    QString SSDef;
};

namespace SSReportTexts {

// The 28 glossary entries in report order.
const std::vector<TSocialSecurityDef>& Glossary();
// The footer record of the glossary, ending with the administration's address.
QString GlossaryFooter(const QString& aAddress);
// The settings key (section "SocialSecurity") and default of that address.
QString GlossaryAddressKey();
QString GlossaryAddressDefault();

// Rich texts with their placeholders still in them.
QString UnderstandingSSText();
QString CombinedIncomeText();
// The taxation text with the earnings-test year and limits filled in.
QString TaxationText(int aLimitYear, Currency aLimitBeforeFRA, Currency aLimitFRAYear);

struct TPlaceholderValues
{
    QColor Heading;
    QString HighestIncomeMethod;
    QString FullRetireAge;
    double PresentValueCOLA = 0;
    double PresentValueROR = 0;
    int LimitYear = 0;
    Currency LimitBeforeFRA;
    Currency LimitFRAYear;
};

// Replaces the report placeholders ("%HEADING_R%" ... "%SSFRAYearAnnualLimit%",
// letter case ignored) in one pass: a placeholder inside a value stays as it is.
QString ApplyReportPlaceholders(const QString& aText, const TPlaceholderValues& aValues);

// Plain text as rich text: braces and backslashes escaped, other characters
// beyond 7 bits as Unicode escapes.
QString RtfEscape(const QString& aText);

// The year whose earnings-test limits the texts quote: this year while it is
// published, else the last published one.
int EarningsTestYear();

} // namespace SSReportTexts
