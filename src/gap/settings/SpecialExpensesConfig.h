#pragma once

// The settings object "SpecialExpenses": the adviser's default special
// expenses, which the Retirement Income page copies into a client's list.
// A new adviser's text gives the three default items.

#include "foundation/settings/BaseConfig.h"
#include "model/needs/SpecialExpenseItems.h"

class TSpecialExpensesConfig : public TBaseConfig
{
public:
    explicit TSpecialExpensesConfig(TMemIniFile* aINIFile = nullptr);
    static QString ClassName() { return QStringLiteral("TSpecialExpensesConfig"); }

    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    TSpecialExpenseItems& Items() { return FItems; }
    const TSpecialExpenseItems& Items() const { return FItems; }

private:
    TSpecialExpenseItems FItems;
};

// Puts the class in the place of the settings name "SpecialExpenses"; once, at start-up.
void RegisterSpecialExpensesConfig();
// The holder's object.
TSpecialExpensesConfig& SpecialExpensesConfig();
