#pragma once

// The defined-benefit plan definition.

#include "model/plans/definitions/DBCrediting.h"
#include "model/plans/definitions/DBEarlyRetire.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/plans/definitions/DBPlanOptions.h"
#include "model/plans/definitions/PensionPlan.h"

#include <QStringList>

class TDBPlan : public TPensionPlan
{
public:
    TDBPlan();
    ~TDBPlan() override;

    void Clear() override;
    TPensionPlanType PlanType() const override { return pptDB; }
    bool HasCustomCalcs() const override;
    bool RequiresDOE() const override;
    void Assign(const TPensionPlan& aPlan) override;
    void InitializePlan() override;

    // The primary option's name, then each option's name with its id.
    QList<QPair<QString, int>> GetOptionList() const;
    // Whether a text occurs (ignoring case) in any of the plan's scripts; the
    // calculation kinds where it occurs go to aKinds.
    bool ScriptContains(const QString& aText, TEnumSet<TCustomPensionCalcTypes>* aKinds = nullptr) const;
    bool AllowsEditingOptions() const;
    bool RequireDisplaySpousePercent() const;
    bool AnyAllowAdd() const { return AllowAddCreditingYOS || AllowAddQualifyingYOS || AllowAddFunds; }

    std::unique_ptr<TDBPlanDeferredRetire> DeferredRetire;
    std::unique_ptr<TDBCOLA> COLA;
    std::unique_ptr<TDBCreditingList> Crediting;
    std::unique_ptr<TDBPlanEarlyRetire> EarlyRetire;
    std::unique_ptr<TPrimaryOption> PrimaryOption;
    std::unique_ptr<TDBPlanOptions> Options;
    QStringList DefaultOptions;
    std::unique_ptr<TDBPrintingCfg> Printing;
    std::unique_ptr<TDBPlanReductionPrompt> ReductionPrompt;
    std::unique_ptr<TDBTerms> Terms;
    std::unique_ptr<TDBActScripted> Scripted;
    std::unique_ptr<TDBPlanCashAct> CashAct;
    bool BenePackageAsIncome = false;
    bool AllowAddCreditingYOS = false;
    bool AllowAddQualifyingYOS = false;
    bool AllowAddFunds = false;

protected:
    std::unique_ptr<TPensionPlan> NewOfSameClass() const override { return std::make_unique<TDBPlan>(); }
};
