#pragma once

// A defined-benefit plan with a cash election for the cash-balance analysis:
// the teacher's plan (2 % x 30 years x 72,000 = 3,600 a month) with an
// analysis prompt "CashElection", the percent of the benefit taken in cash.
// Electing it cuts the pension by that share and pays the plan's cash
// account out; its notes use every kind and the named values of the analysis.

#include "../../TestPrinters.h"

#include "engine/projection/person/RetirePerson.h"
#include "foundation/routines/NumberRoutines.h"
#include "foundation/types/Exceptions.h"
#include "model/accounts/definedbenefit/DBAccount.h"
#include "model/accounts/definedbenefit/DBActOptions.h"
#include "model/accounts/definedbenefit/DBCashAccount.h"
#include "model/plans/PensionPlanData.h"
#include "model/plans/definitions/DBPlan.h"
#include "model/plans/definitions/DBPlanExtras.h"
#include "model/tax/prompts/CustomPromptData.h"

#include <memory>

inline const QString CashElectionName = QStringLiteral("CashElection");
// A second analysis prompt the plan's benefit does not depend on.
inline const QString CashNoEffectName = QStringLiteral("CashNoEffect");

class TCashElectionDBAccount : public TDBAccount
{
public:
    using TDBAccount::TDBAccount;

    // What the election pays out of the plan's cash account.
    Currency Cash = Currency(250000);
    // The projection fails whenever the election is made.
    bool ThrowWhenElected = false;

    void AfterCalculateValue() override
    {
        TDBAccount::AfterCalculateValue();
        const TCustomPromptData* p = Custom().Prompts.GetByName(CashElectionName);
        if (!p || p->IsDefaultValue() || !PrimaryOption())
            return;
        if (ThrowWhenElected)
            throw Exception(QStringLiteral("The plan cannot be projected with the election."));
        const long double kept = 1.0L - p->Value().toDouble() / 100.0L;
        SetPrePenaltyValue(CentsHalfEven(PrePenaltyValueRaw().ToExtended() * kept));
        PrimaryOption()->Calculate();
    }

protected:
    void CalculateSubAccounts() override { CashAct().SetRetireBalance(Cash); }
};

inline void AddCashElectionPrompts(TPensionPlan& aPlan, bool aWithUnusedPrompt = true)
{
    aPlan.HasRetireActBalance = true;
    if (auto* db = dynamic_cast<TDBPlan*>(&aPlan)) {
        if (!db->Scripted)
            db->Scripted = std::make_unique<TDBActScripted>(db);
        db->Scripted->HasRetireActBalance = true;
    }
    TCustomPromptDef& d = aPlan.Custom->PromptDefs.Add();
    d.Name = CashElectionName;
    d.PromptType = cetFloat;
    d.Caption = QStringLiteral("Cash Distribution Percent");
    d.SetDefaultValue(QStringLiteral("0"));
    d.AnalysisActive = true;
    d.AnalysisName = QStringLiteral("Cash Distribution Analysis");
    d.AnalysisActMethod = paamPrimary;
    TPensionPromptAnalysisNotes& n = d.AnalysisNotes;
    n.Add(1, true, cakBullet, 0,
          QStringLiteral("Taking {!PromptNewValue} percent in cash lowers the {!PrimaryName} from "
                         "{!PrimaryOriginalMonthly} to {!PrimaryNewMonthly} a month."));
    n.Add(2, true, cakNumbered, 1, QStringLiteral("The cash account pays {!AccountBalance}."));
    n.Add(3, true, cakNumbered, 2, QStringLiteral("It is invested at {!RatesOfReturn}."));
    n.Add(4, false, cakNumbered, 3, QStringLiteral("An inactive note."));
    n.Add(5, true, cakNumbered, 4, QStringLiteral("The income lost is {!ActiveReductionAnnual} a year."));
    n.Add(6, true, cakNote, 5, QStringLiteral("At {!CalcedROR} the cash replaces the income for {!RORYears} years."));
    n.Add(7, true, cakNumbered, 6, QStringLiteral("Numbering starts again."));
    n.Add(8, true, cakFootnote, 7, QStringLiteral("Balances grow by the day."));

    if (!aWithUnusedPrompt)
        return;
    TCustomPromptDef& none = aPlan.Custom->PromptDefs.Add();
    none.Name = CashNoEffectName;
    none.PromptType = cetFloat;
    none.Caption = QStringLiteral("Unused Election");
    none.SetDefaultValue(QStringLiteral("0"));
    none.AnalysisActive = true;
    none.AnalysisName = QStringLiteral("An Election Without Effect");
}

// Makes the person's plan account the cash-election one (same plan id), the
// election set to aPercent; without aWithUnusedPrompt the election is the plan's only analysis prompt.
inline TCashElectionDBAccount* InstallCashElection(TRetirePerson& aPerson, double aPercent, Currency aCash = Currency(250000),
                                                   bool aWithUnusedPrompt = true)
{
    const int planID = aPerson.PlanID();
    aPerson.OnCreatePensionAct = [aCash, aWithUnusedPrompt](TRetirePerson* aSender, int aPlanID,
                                                            std::unique_ptr<TPensionAccount>& aAccount, TPensionPlanType aType) {
        if (aType != pptDB)
            return;
        auto act = std::make_unique<TCashElectionDBAccount>(aSender->ActMgr(), aSender);
        act->Cash = aCash;
        std::unique_ptr<TPensionPlan> plan = PensionPlanData().CreatePensionPlan(aPlanID);
        if (!plan)
            return;
        AddCashElectionPrompts(*plan, aWithUnusedPrompt);
        act->SetPlan(std::move(plan));
        aAccount = std::move(act);
    };
    aPerson.SetPlanID(0);
    aPerson.SetPlanID(planID);
    aPerson.OnCreatePensionAct = nullptr;
    auto* act = dynamic_cast<TCashElectionDBAccount*>(aPerson.DBAct());
    if (act)
        if (TCustomPromptData* p = act->Custom().Prompts.GetByName(CashElectionName))
            p->SetValue(aPercent);
    return act;
}
