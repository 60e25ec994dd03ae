#pragma once

#include "foundation/settings/BaseConfig.h"

class TPaySetup : public TBaseConfig
{
public:
    explicit TPaySetup(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TPaySetup"); }
};
