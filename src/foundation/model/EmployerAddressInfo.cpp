#include "foundation/model/EmployerAddressInfo.h"

#include <QRegularExpression>

QString TEmployerAddressInfo::AddressLine(int aIndex) const
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    const QStringList lines = Address.split(breaks);
    return aIndex < lines.size() ? lines.at(aIndex) : QString();
}
