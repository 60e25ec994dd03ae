#pragma once

// Small defined-benefit plan texts in the library's form.

#include <QString>

// A plan with the given crediting section body, normal and early requirement
// sections and anything else appended.
inline QString DBPlanText(const QString& aCrediting, const QString& aRequirements, const QString& aMore = QString())
{
    return QStringLiteral("[Main]\nPlanName=Test Plan\nPlanType=1\n[Crediting]\nVERSION=1\n[CreditingMethod_0]\n") + aCrediting
           + QStringLiteral("\n") + aRequirements + QStringLiteral("\n[PrimaryOption]\nName=Single Life\n") + aMore;
}

inline QString DBAge65Requirement()
{
    return QStringLiteral("[NormalRequire]\nCount=1\n[NormalRequire0]\nAge=65\n");
}
