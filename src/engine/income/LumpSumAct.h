#pragma once

// One payment the client receives once, at an event (an age, a date, years
// after retirement, a life-expectancy end), grown until then; it answers the
// funds request of its month or is deposited into another account.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireBaseAccounts.h"

#include <vector>

class TLumpSumActs;

// The event texts are CashInfusionTimingText, the distribution methods LumpSumDistMethodText.
// The range of TriggerValue for each event.
inline constexpr double LumpSumTriggerRange[5][2] = {{40, 99}, {40179, 73050}, {0, 99}, {0, 0}, {0, 0}};

class TLumpSumAct : public TRetireAccount
{
public:
    TLumpSumAct(TRetireActMgr* aActMgr, TLumpSumActs* aList, int aActID, const QString& aName, int aTrigger,
                double aTriggerValue, double aGrowth, Currency aDistValue);

    static QString ClassName() { return QStringLiteral("TLumpSumAct"); }
    QString GetClassName() const override { return ClassName(); }
    void Assign(const TRetireBaseAct& aSource) override;

    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    double TaxableFraction() const override;
    bool IsTaxable() const override { return FTaxMethod != 0; }
    bool IsFullyTaxable() const override { return FTaxMethod == 2; }
    bool IsTaxFree() const override { return FTaxMethod == 0; }
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override { return FDistStartDateValue; }
    QString UniqueName() const override { return QStringLiteral("%1_%2").arg(ClassName()).arg(ActID()); }
    bool HasTransferTxs() const override { return FTransferActive; }
    TRetireAccountType RetireAccountType() const override { return ratCashInfusion; }
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable, Currency&,
                            TRetireUpdatedBalances*) override
    {
        aPercentTaxable = 0;
        return Currency();
    }
    bool AllowReRequest() const override { return false; }
    // The deposit into the receiving account, in the payment's month.
    void AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs) override;

    QString GetDistActUniqueName() const;
    Currency DistValueAtEventValue();
    QString TriggerValueText() const;
    bool TriggerIsAgeOrDate() const { return FTrigger == 0 || FTrigger == 1; }

    int Trigger() const { return FTrigger; }
    void SetTrigger(int aValue);
    double TriggerValue() const { return FTriggerValue; }
    // Limited to the range of the current event.
    void SetTriggerValue(double aValue);
    double Growth() const { return FGrowth; }
    void SetGrowth(double aValue);
    Currency DistValue() const { return FDistValue; }
    void SetDistValue(Currency aValue);
    int TaxMethod() const { return FTaxMethod; }
    void SetTaxMethod(int aValue);
    Currency TaxCostBasis() const { return FTaxCostBasis; }
    void SetTaxCostBasis(Currency aValue);
    bool MovePreRetireEventToStart() const { return FMovePreRetireEventToStart; }
    void SetMovePreRetireEventToStart(bool aValue);
    int DistMethod() const { return FDistMethod; }
    void SetDistMethod(int aValue);
    const QString& DistActUniqueName() const { return FDistActUniqueName; }
    // Compared without regard to case; drops the held target.
    void SetDistActUniqueName(const QString& aValue);
    // Used as the receiver while no name is stored.
    void SetHeldTarget(TRetireAccount* aAct) { FHeldTarget = aAct; }

    bool TransferActive() const { return FTransferActive; }
    TRetireAccount* DistTarget() const { return FDistTarget; }
    Currency CostBasis() const { return FCostBasis; }

private:
    // The account among the deposit targets that the lump sum names (or, with
    // no name, the one it holds); null when none is.
    TRetireAccount* DistTargetAmong(const std::vector<TRetireAccount*>& aTargets) const;
    TLumpSumActs* FList;
    int FTrigger;
    double FTriggerValue;
    double FGrowth;
    Currency FDistValue;
    int FTaxMethod = 0;
    Currency FTaxCostBasis;
    bool FMovePreRetireEventToStart = false;
    int FDistMethod = 0;
    QString FDistActUniqueName;
    TRetireAccount* FHeldTarget = nullptr;

    Currency FDistValueAtEvent;
    Currency FCostBasis;
    bool FTransferActive = false;
    TRetireAccount* FDistTarget = nullptr;
    bool FOverflowReported = false;
};

class TLumpSumActs : public TBaseRetireOtherAccounts<TLumpSumAct>
{
public:
    explicit TLumpSumActs(TRetireActMgr* aActMgr)
        : TBaseRetireOtherAccounts<TLumpSumAct>(aActMgr, QStringLiteral("TLumpSumActs")) {}

    TLumpSumAct* AddAccount(int aActID, const QString& aName, int aTrigger, double aTriggerValue, double aGrowth,
                            Currency aDistValue);
    TLumpSumAct* AddDefaultAct(int aActID);
    void Assign(const TLumpSumActs& aSource);
    // The accounts of the analysis that can receive the payment of a lump sum taxed by aTaxMethod.
    void GetDistDepositActs(std::vector<TRetireAccount*>& aResult, int aTaxMethod, const TRetireAccount* aExclude) const;

    QString DefaultAccountName() const override { return QStringLiteral("New Lump Sum Account"); }
    TLumpSumAct* NewAccount(int aActID) override { return AddDefaultAct(aActID); }
    void ResetOwners() override {}
    bool MonthsOutOfStep() const override;
};
