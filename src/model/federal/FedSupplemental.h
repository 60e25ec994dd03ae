#pragma once

// The FERS special retirement supplement as an income account of the
// projection: for an employee who retires before 62 on an immediate annuity,
// the Social Security benefit at 62 times the years of FERS service out of 40,
// paid from retirement until the month before the 62nd birthday, with an
// optional yearly COLA. The federal pension account owns it and calculates it
// after itself.

#include "model/accountbase/RetireAccount.h"

class IFedAccount;

class TFedSupplemental : public TRetireAccount
{
public:
    TFedSupplemental(TRetireActMgr* aActMgr, TRetirePersonBase* aPerson, IFedAccount* aFedAct);

    static QString ClassName() { return QStringLiteral("TFedSupplemental"); }
    QString GetClassName() const override { return ClassName(); }

    void Assign(const TRetireBaseAct& aSource) override;

    // Inputs; each stores a changed value and calls Changed.
    quint8 SS62Method() const { return FSS62Method; }   // 0 from Social Security, 1 entered
    void SetSS62Method(quint8 aValue);
    Currency SS62Entered() const { return FSS62Entered; }
    void SetSS62Entered(Currency aValue);
    bool HasCOLA() const { return FHasCOLA; }
    void SetHasCOLA(bool aValue);
    // Yearly earnings from work after retirement; the earnings test reduces the
    // supplement by 1 for every 2 above Social Security's exempt amount.
    Currency AnnualEarnings() const { return FAnnualEarnings; }
    void SetAnnualEarnings(Currency aValue);
    // The owner's change notification.
    std::function<void()> OnChange;

    // Service for the eligibility rule: without sick leave or unpurchased military time.
    double SupplementEligibleYOS() const;
    // Civilian service the amount is based on: without any military time.
    double SupplementYOS() const;

    // Results; a dirty account calculates first.
    Currency SS62Value() { Update(); return FSS62Used; }
    Currency MonthlyValue() { Update(); return FMonthlySupplement; }
    double StartAge() { Update(); return FStartAge; }
    TDateTime EndDate() { Update(); return FEndDate; }
    quint16 COLAYear() const { return FCOLAYear; }
    Currency FirstYearFraction() { Update(); return FFirstYearFraction; }
    double COLAFactor() { Update(); return FCOLAFactor; }
    // The notation the eligibility rule gives when the supplement is not paid.
    const QString& InactiveReason() { Update(); return FInactiveReason; }
    // The monthly reduction of the earnings test in aYear at aAge; none before the
    // minimum retirement age, from which the test applies.
    Currency EarningsTestReduction(int aYear, double aAge);
    QString Descrip();
    QString IncomeDescrip();

    // Account answers.
    bool Active() const override;
    bool ActHasAccum() const override { return false; }
    bool ActHasDist() const override { return Active(); }
    bool IsAsNeededSource() const override { return false; }
    QString ActName(bool aWithPerson) const override;
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    bool IsTaxable() const override { return true; }
    QString Name() const override;
    QString ShortName() const override { return QStringLiteral("FERS Supplement"); }
    bool SupportsTransferWithdrawals() const override { return false; }
    TDateTime DistEndDate() const override { return FEndDate; }
    QString UniqueName() const override;
    TRetireAccountType RetireAccountType() const override { return ratFedSupp; }
    void Calculate() override;
    void Changed() override;
    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override;
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double& aPercentTaxable, Currency&,
                            TRetireUpdatedBalances*) override
    {
        aPercentTaxable = 0;
        return Currency();
    }
    bool AllowReRequest() const override { return false; }

private:
    void Update()
    {
        if (FDirty)
            Calculate();
    }
    // Whether the supplement is paid, with the reason when it is not.
    bool Eligible(QString& aReason);

    IFedAccount* FFedAct;
    double FStartAge = 0;
    Currency FMonthlySupplement;
    bool FActive = false;
    quint8 FSS62Method = 0;
    Currency FSS62Entered;
    bool FHasCOLA = false;
    Currency FAnnualEarnings;
    double FMRA = 0;
    quint16 FCOLAYear = 0;
    Currency FFirstYearFraction;
    double FCOLAFactor = 1;
    TDateTime FEndDate = 0;
    Currency FSS62Used;
    QString FInactiveReason;
};
