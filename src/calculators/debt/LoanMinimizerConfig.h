#pragma once

// The Debt Analyzer's one setting: the kind of qualified plan whose loans it
// illustrates.

#include "foundation/settings/BaseConfig.h"

#include <QString>
#include <functional>

class TLoanMinimizerConfig : public TBaseConfig
{
public:
    explicit TLoanMinimizerConfig(TMemIniFile* aINIFile = nullptr) : TBaseConfig(aINIFile) {}
    static QString ClassName() { return QStringLiteral("TLoanMinimizerConfig"); }
    void LoadSettings(TMemIniFile& aINIFile) override;
    void SaveSettings(TMemIniFile& aINIFile) override;

    int PlanTypeID() const { return FPlanTypeID; }
    // A new value tells OnAccountTypeChanged.
    void SetPlanTypeID(int aID);
    // The chosen fund type's name while it allows loans; else the plan kind
    // the calculator was built around, "TSA", or the first type allowing loans.
    QString QualifiedPlanName() const;

    std::function<void()> OnAccountTypeChanged;

private:
    int FPlanTypeID = FallbackPlanTypeID;
    static constexpr int FallbackPlanTypeID = 5; // 403(b)(7)
};

// Puts the class in the "DebtMinimizer" registration; safe to call again.
void RegisterLoanMinimizerConfig();
