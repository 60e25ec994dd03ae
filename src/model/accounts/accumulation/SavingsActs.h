#pragma once

// The owning list of one analysis's savings and IRA accounts, with the
// footer of totals that the account editors show under the list.

#include "model/accountbase/RetireBaseAccounts.h"
#include "model/accounts/accumulation/SavingsAct.h"

class TDefaultSetup;

class TSavingsActs : public TBaseRetireOtherAccounts<TSavingsAct>
{
public:
    // Without aDefaults the list takes the "Default" settings of the process.
    explicit TSavingsActs(TRetireActMgr* aActMgr, TDefaultSetup* aDefaults = nullptr);

    static QString ClassName() { return QStringLiteral("TSavingsActs"); }

    // Creates the account, appends it and orders the list by payout method.
    TSavingsAct* AddAccount(double aDistStartValue, TSavingsDistStartMethods aDistStartMethod,
                            TRetirePayoutMethod aPayoutMethod, double aPayoutROR, double aPreRetireInt,
                            Currency aDepValue, Currency aBalance, int aDepPerYear, TRetireActDepMethod aDepType,
                            int aRMDMethod, const QString& aName, TClientSpouse aOwner, int aActID);
    // A client account under the next free name with the adviser's default rates.
    TSavingsAct* AddNew(int aActID);

    QString DefaultAccountName() const override { return QStringLiteral("New Savings Account"); }
    TSavingsAct* NewAccount(int aActID) override { return AddNew(aActID); }
    void ResetOwners() override { RemoveSpouse(); }
    void CalculateAll() override;

    // A copy of every account of aSource under its own ID, and the footer choice.
    void Assign(const TSavingsActs& aSource);
    // The sources of the account's retirement transfer learn that it went.
    void Delete(int aActID) override;

    // Every spouse account becomes the client's.
    void RemoveSpouse();
    bool HasInheritedIRA() const;
    Currency TotalBalance() const;
    Currency TotalRetireBalance() const;
    // Taxable and non-taxable parts of today's balances and of the retirement balances.
    void CurrentTaxSplit(Currency& aTaxable, Currency& aNonTaxable) const;
    void RetireTaxSplit(Currency& aTaxable, Currency& aNonTaxable) const;

    // 0 current and retirement balances, 1 current taxable and non-taxable, 2 the same at retirement.
    int FooterType() const { return FFooterType; }
    void SetFooterType(int aValue) { FFooterType = aValue >= 0 && aValue <= 2 ? aValue : 0; }
    bool HasFooter() const override { return true; }
    QString GetFooter() const override;
    void AddPopupMenuItems(TActsPopupMenuItems& aMenu) override;
    void PopupMenuItemClicked(int aItem, int aValue) override;
    void LoadListSettings(TMemIniFile& aSettings) override;
    void SaveListSettings(TMemIniFile& aSettings) override;

private:
    TDefaultSetup& FDefaults;
    int FFooterType = 0;
};
