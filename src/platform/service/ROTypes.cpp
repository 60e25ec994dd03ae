#include "platform/service/ROTypes.h"

namespace ROArrays {

void OutOfBounds(qsizetype aIndex)
{
    throw EROArrayError(QStringLiteral("Array index out of bounds (%1).").arg(aIndex));
}

void InvalidIndex(qsizetype aIndex)
{
    throw EROArrayError(QStringLiteral("Invalid index %1").arg(aIndex));
}

qsizetype GrowCapacity(qsizetype aCapacity)
{
    if (aCapacity < 9)
        return aCapacity + 4;
    if (aCapacity < 65)
        return aCapacity + 16;
    return aCapacity + aCapacity / 4;
}

} // namespace ROArrays
