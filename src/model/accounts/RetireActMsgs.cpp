#include "model/accounts/RetireActMsgs.h"

QString TRetireActMsg::ImageName(TRetireMsgType aType)
{
    switch (aType) {
    case rmtWarning: return QStringLiteral("WARNING_16");
    case rmtError: return QStringLiteral("ERROR_16");
    default: return QStringLiteral("INFO_16");
    }
}

const QStringList& TRetireActMsgs::Strings()
{
    FStrings.clear();
    for (const TRetireActMsg& m : FItems)
        FStrings << m.Text;
    return FStrings;
}

QString TRetireActMsgs::Text() const
{
    QString result;
    for (const TRetireActMsg& m : FItems)
        result += m.Text;
    return result;
}
