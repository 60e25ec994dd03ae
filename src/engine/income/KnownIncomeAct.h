#pragma once

// A fixed stream of payments to the client, the spouse or both (part-time
// pay, rent, a private pension): a payment value and payments a year, a start
// and an end event, growth before and after retirement, a reduction after a
// death, taxation, and payments before retirement that may be saved.

#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireBaseAccounts.h"
#include "foundation/model/EnumTypes.h"

#include <QList>

ZARQ_ENUM(TKnownIncomeStarting,
    kisOwnerRetire, kisToday, kisFirstRetire, kisBothRetired, kisFirstDeath, kisAge, kisDate)
inline constexpr auto KnownIncomeStartingText = MakeEnumTexts<TKnownIncomeStarting>({
    "Owner's Retirement", "Today", "First Retirement", "Both Retired", "First Death", "Owner's Age", "Date"});
ZARQ_ENUM(TKnownIncomeEnding,
    kieOwnersDeath, kieBothDeceased, kieSecondRetired, kieFirstDeceased, kieYears, kieDate, kieOwnersAge)
inline constexpr auto KnownIncomeEndingText = MakeEnumTexts<TKnownIncomeEnding>({
    "Owner's Death", "Both Deceased", "Second Retirement", "First Deceased", "# of Years", "Date", "Owner's Age"});
ZARQ_ENUM(TKnownIncomeReduceEvent,
    kireNone, kireOwnersDeath, kireFristDeath)
inline constexpr auto KnownIncomeReduceEventText = MakeEnumTexts<TKnownIncomeReduceEvent>({
    "None", "Owner's Death", "First Death"});
inline constexpr const char* KnownIncomePreRetireText[2] = {"Ignore", "Save for Retirement"};

class TKnownIncomeAct : public TRetireAccount
{
public:
    TKnownIncomeAct(TRetireActMgr* aActMgr, int aActID, const QString& aName, TRetireActOwner aActOwner,
                    Currency aPayValue, int aPayPerYear, double aGrowthPreRetire, double aGrowthPostRetire,
                    bool aCompoundGrowth, TKnownIncomeStarting aStartingMethod, double aStartingValue,
                    TKnownIncomeEnding aEndingMethod, double aEndingValue, int aPreRetireIncome, double aSavePercent);

    static QString ClassName() { return QStringLiteral("TKnownIncomeAct"); }
    QString GetClassName() const override { return ClassName(); }

    // The account's own answers.
    bool Active() const override;
    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override;
    bool HasPerson() const override { return FActOwner != raoBoth; }
    double TaxableFraction() const override;
    bool IsTaxable() const override { return FTaxMethod != kitbNoTaxes; }
    bool IsFullyTaxable() const override { return FTaxMethod == kitbFullyTaxable; }
    bool IsTaxFree() const override { return FTaxMethod == kitbNoTaxes; }
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override;
    QString UniqueName() const override { return QStringLiteral("%1_%2").arg(ClassName()).arg(ActID()); }
    TRetireAccountType RetireAccountType() const override { return ratKnownIncome; }
    void Calculate() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable, Currency&,
                            TRetireUpdatedBalances*) override
    {
        aPercentTaxable = 0;
        return Currency();
    }
    bool AllowReRequest() const override { return false; }

    // The payment of the month that ends on aDate.
    Currency IncomeForDate(TDateTime aDate);
    Currency PreRetireSavingsValue();
    TDateTime ReduceDateValue();
    TClientSpouse OwnerClientSpouse() const;
    QString StartingValueText() const;
    QString EndingValueText() const;
    void Assign(const TRetireBaseAct& aSource) override;
    // The client becomes the owner; no change is announced.
    void ClearSpouseOwner();

    // Settings; each setter that changes the value calls Changed.
    TRetireActOwner ActOwner() const { return FActOwner; }
    void SetActOwner(TRetireActOwner aValue);
    Currency PayValue() const { return FPayValue; }
    void SetPayValue(Currency aValue);
    int PayPerYear() const { return FPayPerYear; }
    void SetPayPerYear(int aValue);
    double GrowthPreRetire() const { return FGrowthPreRetire; }
    void SetGrowthPreRetire(double aValue);
    double GrowthPostRetire() const { return FGrowthPostRetire; }
    void SetGrowthPostRetire(double aValue);
    bool CompoundGrowth() const { return FCompoundGrowth; }
    void SetCompoundGrowth(bool aValue);
    TKnownIncomeStarting StartingMethod() const { return FStartingMethod; }
    void SetStartingMethod(TKnownIncomeStarting aValue);
    double StartingValue() const { return FStartingValue; }
    void SetStartingValue(double aValue);
    TKnownIncomeEnding EndingMethod() const { return FEndingMethod; }
    void SetEndingMethod(TKnownIncomeEnding aValue);
    double EndingValue() const { return FEndingValue; }
    void SetEndingValue(double aValue);
    int PreRetireIncome() const { return FPreRetireIncome; }
    void SetPreRetireIncome(int aValue);
    double SavePercent() const { return FSavePercent; }
    void SetSavePercent(double aValue);
    TKnownIncomeReduceEvent ReduceEvent() const { return FReduceEvent; }
    void SetReduceEvent(TKnownIncomeReduceEvent aValue);
    double ReducePercent() const { return FReducePercent; }
    void SetReducePercent(double aValue);
    TKnownIncomeTaxBasis TaxMethod() const { return FTaxMethod; }
    void SetTaxMethod(TKnownIncomeTaxBasis aValue);
    double TaxCostBasis() const { return FTaxCostBasis; }
    void SetTaxCostBasis(double aValue);

    // Calculated state.
    TDateTime EndDate() const { return FEndDate; }
    Currency ValueAtRetire() const { return FValueAtRetire; }
    const QList<int>& PaymentMonths() const { return FPaymentMonths; }
    double ReduceFactor() const { return FReduceFactor; }

private:
    // The owner person; for a joint account and a missing spouse the client.
    TRetirePersonBase* DatesPerson() const;
    void ResetOwnerPerson();
    Currency ComputePreRetireSavings();

    TRetireActOwner FActOwner;
    Currency FPayValue;
    int FPayPerYear;
    double FGrowthPreRetire;
    double FGrowthPostRetire;
    bool FCompoundGrowth;
    TKnownIncomeStarting FStartingMethod;
    double FStartingValue;
    TKnownIncomeEnding FEndingMethod;
    double FEndingValue;
    int FPreRetireIncome;
    double FSavePercent = 0;
    double FSaveFactor = 0;
    TKnownIncomeReduceEvent FReduceEvent = kireNone;
    double FReducePercent = 0;
    TKnownIncomeTaxBasis FTaxMethod = kitbNoTaxes;
    double FTaxCostBasis = 0;

    TDateTime FEndDate = 0;
    Currency FValueAtRetire;
    QList<int> FPaymentMonths;
    TDateTime FReduceDate = 401768;
    double FReduceFactor = 1;
    Currency FPreRetireSavings;
    double FTaxableFactor = 1;
    bool FInStartAdjust = false;
    bool FSpouseFallBack = false;
};

class TKnownIncomeActs : public TBaseRetireOtherAccounts<TKnownIncomeAct>
{
public:
    explicit TKnownIncomeActs(TRetireActMgr* aActMgr)
        : TBaseRetireOtherAccounts<TKnownIncomeAct>(aActMgr, QStringLiteral("TKnownIncomeActs")) {}

    TKnownIncomeAct* AddAccount(int aActID, const QString& aName, TRetireActOwner aActOwner, Currency aPayValue,
                                int aPayPerYear, double aGrowthPreRetire, double aGrowthPostRetire,
                                bool aCompoundGrowth, TKnownIncomeStarting aStartingMethod, double aStartingValue,
                                TKnownIncomeEnding aEndingMethod, double aEndingValue, int aPreRetireIncome,
                                double aSavePercent);
    TKnownIncomeAct* AddDefaultAct(int aActID);
    void Assign(const TKnownIncomeActs& aSource);
    bool HasPreRetireSavings() const;

    QString DefaultAccountName() const override { return QStringLiteral("New Known Income Account"); }
    TKnownIncomeAct* NewAccount(int aActID) override { return AddDefaultAct(aActID); }
    void ResetOwners() override;
    bool MonthsOutOfStep() const override;
};
