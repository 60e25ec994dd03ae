#pragma once

#include "platform/script/ScripterLibrary.h"

// The tax tables, years, statuses, brackets and the taxed paycheck, for
// tax-table scripts (and for other kinds through "uses").
class TatTaxCalcClassLibrary final : public TatScripterLibrary
{
public:
    static QString LibraryName() { return QStringLiteral("TaxCalcClass"); }
    void Init(TScripter& aScripter, TScriptClass& aGlobals) override;
};
