#include "model/socialsecurity/SSDescriptions.h"

#include "foundation/routines/FormatRoutines.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/DateTime.h"
#include "model/socialsecurity/SSActions.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

namespace {

const QString SSDescripLineBreak = QStringLiteral("\r\n");

// The amount a sentence shows: the first paid amount, or a spousal claim's display amount.
double SSDescripAmount(const TSSAction& aAction)
{
    if (aAction.ActionType == ssaSpousal && aAction.DisplayIncome > 0)
        return aAction.DisplayIncome;
    return aAction.IncomeFV;
}

QString SSDescripShortAge(int aYears, int aMonths)
{
    QString text = QStringLiteral("%1y").arg(aYears);
    if (aMonths > 0)
        text = QStringLiteral("%1 %2m").arg(text).arg(aMonths);
    return text;
}

QString SSDescripWithNotes(QString aText, const TSSAction& aAction)
{
    for (const QString& note : aAction.Notes)
        aText = aText.isEmpty() ? note : aText + QLatin1Char(' ') + note;
    return aText;
}

QString SSDescripTogetherSentence(const TSSAction& aAction, const QString& aName)
{
    const QString age = SSDescripShortAge(aAction.Years, aAction.Months);
    const QString money = WholeMoney(SSDescripAmount(aAction));
    QString text;
    switch (aAction.ActionType) {
    case ssaFile:
        text = QStringLiteral("%1 files a standard application resulting in a benefit of %2 at age %3.").arg(aName, money, age);
        break;
    case ssaSpousal:
        text = QStringLiteral("%1 files for spousal benefits of %2 at age %3.").arg(aName, money, age);
        break;
    case ssaFileSuspend:
        text = QStringLiteral("%1 file and immediately suspends benefits at age %2.").arg(aName, age);
        break;
    case ssaRestrictedApplication:
        text = QStringLiteral("%1 files a restricted application resulting in a spousal benefit of %2 at age %3.")
                   .arg(aName, money, age);
        break;
    case ssaSurvivor:
        text = QStringLiteral("%1 files for a survivor benefit of %2 at age %3.").arg(aName, money, age);
        break;
    default:
        return QString();
    }
    return SSDescripWithNotes(text, aAction);
}

} // namespace

// ---------------------------------------------------------------- separate

QString TSSDescriptionCSSeparate::GetAgeDescription(int aYears, int aMonths)
{
    QString text = QString::number(aYears);
    if (aMonths > 0)
        text = QStringLiteral("%1 and %2 month%3").arg(text).arg(aMonths).arg(aMonths >= 2 ? QStringLiteral("s") : QString());
    return text;
}

QString TSSDescriptionCSSeparate::GetActionDescription(const TSSAction& aAction)
{
    const QString head = GetAgeDescription(aAction.Years, aAction.Months) + QStringLiteral(" (")
                         + QLocale().toString(DateTime::ToQDate(aAction.Date()), QStringLiteral("MMM yyyy"))
                         + QLatin1Char(')');
    const QString money = WholeMoney(SSDescripAmount(aAction));
    QString text;
    switch (aAction.ActionType) {
    case ssaFile:
        text = QStringLiteral("At %1 file a standard application resulting in a benefit of %2.").arg(head, money);
        break;
    case ssaSpousal:
        text = QStringLiteral("At %1 file for spousal benefits of %2.").arg(head, money);
        break;
    case ssaFileSuspend:
        text = QStringLiteral("At %1 file and immediately suspend benefits.").arg(head);
        break;
    case ssaRestrictedApplication:
        text = QStringLiteral("At %1 file a restricted application resulting in a spousal benefit of %2.").arg(head, money);
        break;
    case ssaSurvivor:
        text = QStringLiteral("At %1 file for a survivor benefit of %2.").arg(head, money);
        break;
    case ssaCurrBenefits:
        text = QStringLiteral("Receive current monthly benefits of %1.").arg(money);
        break;
    default:
        break;
    }
    return SSDescripWithNotes(text, aAction);
}

QString TSSDescriptionCSSeparate::GetActionsDescription(const TSSActions& aActions, const QString& aActionBreak)
{
    QStringList parts;
    for (int i = 0; i < aActions.Count(); ++i) {
        const QString text = GetActionDescription(aActions.Items(i));
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(aActionBreak);
}

QString TSSDescriptionCSSeparate::GetDescription(const TSSActions* aClient, const QString& aClientName,
                                                 const TSSActions* aSpouse, const QString& aSpouseName) const
{
    const QString client = aClient ? GetActionsDescription(*aClient, SSDescripLineBreak) : QString();
    if (!aSpouse || aSpouse->Count() == 0)
        return client;
    return aClientName + SSDescripLineBreak + client + SSDescripLineBreak + SSDescripLineBreak + aSpouseName
           + SSDescripLineBreak + GetActionsDescription(*aSpouse, SSDescripLineBreak);
}

// ---------------------------------------------------------------- together

QString TSSDescriptionCSTogether::GetDescription(const TSSActions* aClient, const QString& aClientName,
                                                 const TSSActions* aSpouse, const QString& aSpouseName) const
{
    QStringList parts;
    int c = 0, s = 0;
    const int cCount = aClient ? aClient->Count() : 0;
    const int sCount = aSpouse ? aSpouse->Count() : 0;
    while (c < cCount || s < sCount) {
        QString text;
        if (s < sCount && (c >= cCount || aSpouse->Items(s).DateInt() <= aClient->Items(c).DateInt()))
            text = SSDescripTogetherSentence(aSpouse->Items(s++), aSpouseName);
        else
            text = SSDescripTogetherSentence(aClient->Items(c++), aClientName);
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(SSDescripLineBreak);
}

// ---------------------------------------------------------------- short

QString TSSDescriptionShort::GetActionsDescription(const TSSActions& aActions)
{
    QStringList parts;
    for (int i = 0; i < aActions.Count(); ++i) {
        const TSSAction& a = aActions.Items(i);
        const QString age = SSDescripShortAge(a.Years, a.Months);
        QString text;
        switch (a.ActionType) {
        case ssaFile: text = QStringLiteral("%1 file").arg(age); break;
        case ssaSpousal: text = QStringLiteral("%1 spousal").arg(age); break;
        case ssaFileSuspend: text = QStringLiteral("%1 file & suspend").arg(age); break;
        case ssaRestrictedApplication: text = QStringLiteral("%1 restricted").arg(age); break;
        case ssaSurvivor: text = QStringLiteral("%1 survivor").arg(age); break;
        case ssaCurrBenefits: text = QStringLiteral("Curr benefits"); break;
        default: break;
        }
        if (!text.isEmpty())
            parts << text;
    }
    return parts.join(QStringLiteral(", "));
}

QString TSSDescriptionShort::GetDescription(const TSSActions* aClient, const QString& aClientName,
                                            const TSSActions* aSpouse, const QString& aSpouseName) const
{
    const QString client = aClient ? GetActionsDescription(*aClient) : QString();
    if (!aSpouse || aSpouse->Count() == 0)
        return client;
    return aClientName + QLatin1Char(' ') + client + QStringLiteral("; ") + aSpouseName + QLatin1Char(' ')
           + GetActionsDescription(*aSpouse);
}

// ---------------------------------------------------------------- list

TSSDescriptions::TSSDescriptions()
{
    FItems.push_back(std::make_unique<TSSDescriptionCSSeparate>());
    FItems.push_back(std::make_unique<TSSDescriptionCSTogether>());
    FItems.push_back(std::make_unique<TSSDescriptionShort>());
}

const ISSDescription* TSSDescriptions::ByType(TSSDescriptionType aType) const
{
    for (const auto& item : FItems)
        if (item->DescriptionType() == aType)
            return item.get();
    return nullptr;
}

const TSSDescriptions& SSDescriptions()
{
    static const TSSDescriptions descriptions;
    return descriptions;
}

QString GetScenarioDescription(TSSDescriptionType aType, const TSSActions* aClient, const QString& aClientName,
                               const QString& aSpouseName, const TSSActions* aSpouse)
{
    const ISSDescription* d = SSDescriptions().ByType(aType);
    return d ? d->GetDescription(aClient, aClientName, aSpouse, aSpouseName) : QString();
}
