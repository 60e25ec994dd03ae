#pragma once
// The ESOP part of a person's defined-contribution plan: employer stock
// contributions before retirement, the diversification transfers into the
// 401(k) account from age 55 with ten years of participation, and at retirement the
// whole balance to the 401(k) account, five yearly installments, or payouts
// of its own. It also writes the three sentences the reports print about it.

#include "model/accounts/accumulation/CashActAccumulators.h"
#include "model/accounts/accumulation/CashValueAccount.h"

#include <array>
#include <functional>
#include <limits>
#include <vector>

class TDCAccount;
class TESOPAct;

ZARQ_DECLARE_EXCEPTION(EESOPActError, ERetireAccountError)

class TESOPActData
{
public:
    using TNotifyEvent = std::function<void(TESOPActData& aSender)>;
    explicit TESOPActData(TESOPAct* aAct) : FAct(aAct) { Init(); }
    TESOPActData(const TESOPActData&) = delete;
    TESOPActData& operator=(const TESOPActData&) = delete;

    void Init();
    // Copies without notification.
    void Assign(const TESOPActData& aItem);
    // Copies through the setters.
    void AssignValues(const TESOPActData& aItem);

    bool ActActive() const { return FActActive; }
    void SetActActive(bool aValue);
    Currency CurrentBalance() const { return FCurrentBalance; }
    void SetCurrentBalance(Currency aValue);
    double AccumROR() const { return FAccumROR; }
    void SetAccumROR(double aValue);
    Currency TotalPriorTxs() const { return FTotalPriorTxs; }
    void SetTotalPriorTxs(Currency aValue);
    double TxInitialPercent() const { return FTxInitialPercent; }
    void SetTxInitialPercent(double aValue);
    double TxOngoingContrib() const { return FTxOngoingContrib; }
    void SetTxOngoingContrib(double aValue);
    double TxFiftyPercentOption() const { return FTxFiftyPercentOption; }
    void SetTxFiftyPercentOption(double aValue);
    TESOPDistOption RetireDistOption() const { return FRetireDistOption; }
    void SetRetireDistOption(TESOPDistOption aValue);
    const QString& DepositActUniqueName() const { return FDepositActUniqueName; }
    void SetDepositActUniqueName(const QString& aValue);
    // The day the owner began to take part in the plan; 0 counts participation
    // from the date of employment.
    TDateTime PlanEntryDate() const { return FPlanEntryDate; }
    void SetPlanEntryDate(TDateTime aValue);
    bool UsesMasterGlidePath = false;
    TNotifyEvent OnChanged;

private:
    void Changed();
    TESOPAct* FAct;
    bool FActActive = false;
    Currency FCurrentBalance;
    double FAccumROR = 0;
    Currency FTotalPriorTxs;
    double FTxInitialPercent = 25;
    double FTxOngoingContrib = 25;
    double FTxFiftyPercentOption = 50;
    TESOPDistOption FRetireDistOption = edo5Years;
    QString FDepositActUniqueName;
    TDateTime FPlanEntryDate = 0;
};

class TESOPAct : public TCashValueAccount
{
public:
    TESOPAct(TDCAccount* aDCAct, TRetirePersonBase* aPerson);
    static QString ClassName() { return QStringLiteral("TESOPAct"); }
    QString GetClassName() const override { return ClassName(); }

    bool Active() const override;
    bool ActHasAccum() const override { return FData.ActActive(); }
    bool ActHasDist() const override;
    QString ActName(bool aWithOwner) const override;
    QString Name() const override { return ActName(false); }
    int ActID() const override;
    bool HasBalance() const override { return FData.ActActive() && TCashValueAccount::HasBalance(); }
    bool SupportsTransferWithdrawals() const override { return false; }
    bool SupportsTransferDeposits() const override { return false; }
    // Paid into the receiving account unless it pays out of itself.
    bool HasTransferTxs() const override { return FData.RetireDistOption() != edoFromESOP; }
    QString UniqueName() const override;
    TRetireAccountType RetireAccountType() const override { return ratESOP; }
    int RMDMethod() const override { return FData.RetireDistOption() == edoFromESOP ? 1 : 0; }
    void Calculate() override;
    void Changed() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType aRequestType, TDateTime aDate, Currency aRequested,
                            double& aPercentTaxable, Currency& aBalance,
                            TRetireUpdatedBalances* aUpdatedBalances) override;
    // The month's growth of the balance in transfer and the transfers to the deposit account.
    void AddMonthTxs(TRetireActRequestContext& aContext, TRetireActTxs& aTxs) override;
    // The owner's accumulation has set the retirement balance: ready the retirement side.
    void FinishAccumulation();

    TESOPActData& Data() { return FData; }
    const TESOPActData& Data() const { return FData; }
    TESOPActAccumulator& Accumulator() { return FAccumulator; }
    TDCAccount* DCAct() const { return FDCAct; }
    TRetireAccount* DepositAct() const { return FDepositAct; }
    void SetDepositAct(TRetireAccount* aValue);
    // Only while the owning account calculates; the accumulator sets it when it finishes.
    void SetRetireBalance(Currency aValue);

    // The plan year (a calendar year here) in which the owner is first 55 with ten
    // years of participation, and the last of the six plan years of elections.
    int FirstDiversificationYear() const;
    int FinalDiversificationYear() const { return FirstDiversificationYear() + 5; }
    const std::vector<TDateTime>& TransferDates() const { return FTransferDates; }
    TDateTime TransferEndDate() const { return FDistEndDate; }
    Currency TransferBalance() const { return FTransferBalance; }

    QString EmployerContribText();
    QString PreRetireTransferText();
    QString RetireDistText();

private:
    void BuildTexts();
    int AnalysisYear() const;
    TDCAccount* FDCAct;
    TRetireAccount* FDepositAct;
    TESOPActData FData;
    TESOPActAccumulator FAccumulator;
    std::vector<TDateTime> FTransferDates;
    TDateTime FDistEndDate = 0;
    Currency FTransferBalance;
    std::array<double, 2> FDailyFactors{1.0, 1.0};
    // The retirement date the five yearly transfer dates follow from, and
    // the payout rate of the daily factors (NaN: none figured yet).
    TDateTime FTransferDatesRetire = std::numeric_limits<double>::quiet_NaN();
    double FDailyFactorsRate = std::numeric_limits<double>::quiet_NaN();
    QString FEmployerContribText;
    QString FPreRetireTransferText;
    QString FRetireDistText;
    bool FTextsDirty = true;
};
