#pragma once

// Small households for the analysis tests: a real analysis object whose
// client (and spouse) have fixed pay, so the percent income need is a round
// figure, and accounts whose money rules the tests can work out by hand: a
// scheduled income, and a cash account with no growth drawn as needed.

#include "model/accountbase/ActRetireMonths.h"
#include "model/accountbase/RetireAccount.h"
#include "model/accountbase/RetireAccounts.h"
#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetireActTxs.h"
#include "engine/projection/analysis/RetireCalcs.h"
#include "engine/projection/analysis/RetireSavingValues.h"
#include "engine/projection/person/RetirePerson.h"
#include "engine/projection/person/RetireValuesTimePeriods.h"
#include "foundation/settings/RetireCalcSettings.h"
#include "foundation/types/Clock.h"
#include "model/needs/RetireIncomePercentModel.h"
#include "model/needs/RetireNeedBase.h"

#include "../../../TestPrinters.h"

#include <functional>
#include <memory>
#include <vector>

inline TDateTime AD(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }
inline Currency AC(double aValue) { return Currency(aValue); }

// The base of the test accounts: a ledger month per projection month.
class TAnalysisTestAct : public TRetireAccount
{
public:
    TAnalysisTestAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName)
        : TRetireAccount(aMgr, aPerson)
    {
        SetName(aName);
    }

    QString GetClassName() const override { return QStringLiteral("TAnalysisTestAct"); }
    bool IsAsNeededSource() const override { return true; }
    QString ActName(bool) const override { return Name(); }
    bool HasBalance() const override { return false; }
    bool HasRetireBalance() const override { return false; }
    bool IsTaxable() const override { return true; }
    bool SupportsTransferWithdrawals() const override { return false; }
    QString UniqueName() const override { return Name(); }
    TRetireAccountType RetireAccountType() const override { return Type; }
    double PercentTaxableForDate(TDateTime) const override { return Taxable; }
    bool AllowReRequest() const override { return ReRequest; }

    void Calculate() override
    {
        TRetireAccount::Calculate();
        ++Calculations;
        FStartDate = Start;
        FDirty = false;
    }

    // Adds the month to the ledger at the account's running balance.
    TActRetireMonth& AddLedgerMonth(const TRetireActRequestContext& aContext)
    {
        const Currency balance = MonthlyValues().IsEmpty() ? OpeningBalance : MonthlyValues().Last().Balance();
        return MonthlyValues().AddMonth(1.0, 0, balance, aContext.Age, aContext.Date);
    }

    TRetireAccountType Type = ratSavings;
    double Taxable = 1.0;
    bool ReRequest = false;
    TDateTime Start = 0;
    Currency OpeningBalance;
    int Calculations = 0;
};

// Pays Amount in every month from Start on; a hook may look inside the run.
class TScheduledIncomeAct : public TAnalysisTestAct
{
public:
    using TAnalysisTestAct::TAnalysisTestAct;

    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        ++Requests;
        if (OnRequest)
            OnRequest(aContext);
        AddLedgerMonth(aContext);
        aPercentTaxable = Taxable;
        return aContext.Date > Start ? Amount : Currency();
    }
    Currency ReRequestFunds(TRetireAccountRequestType, TDateTime, Currency, double&, Currency&,
                            TRetireUpdatedBalances*) override
    {
        return Currency();
    }

    Currency Amount;
    int Requests = 0;
    std::function<void(TRetireActRequestContext&)> OnRequest;
};

// A cash account without growth that pays what it is asked for while it has money.
class TDrawdownAct : public TAnalysisTestAct
{
public:
    TDrawdownAct(TRetireActMgr* aMgr, TRetirePersonBase* aPerson, const QString& aName, Currency aBalance)
        : TAnalysisTestAct(aMgr, aPerson, aName)
    {
        OpeningBalance = aBalance;
        ReRequest = true;
    }

    bool HasBalance() const override { return true; }
    bool HasRMDMoney() const override { return RMD > Currency(); }

    Currency RequestFunds(TRetireActRequestContext& aContext, double& aPercentTaxable) override
    {
        AddLedgerMonth(aContext);
        aPercentTaxable = Taxable;
        return Currency();
    }
    Currency ReRequestFunds(TRetireAccountRequestType aType, TDateTime aDate, Currency aRequested, double&,
                            Currency& aBalance, TRetireUpdatedBalances*) override
    {
        Asked.push_back({aType, aRequested});
        TActRetireMonths& ledger = MonthlyValues();
        const int idx = ledger.IndexOfDate(aDate);
        if (idx < 0)
            return Currency();
        TActRetireMonth& month = ledger[idx];
        // A final distribution pays out whatever is left.
        const Currency paid = aType == rartFinalDist ? month.Balance() : std::min(aRequested, month.Balance());
        month.IncDist(aType, paid, true, false);
        ledger.RecalcFrom(idx, false);
        aBalance = month.Balance();
        return paid;
    }
    Currency GetEOYRMDDist(TDateTime aDate) override
    {
        TActRetireMonths& ledger = MonthlyValues();
        const int idx = ledger.IndexOfDate(aDate);
        if (idx < 0)
            return Currency();
        const Currency paid = std::min(RMD, ledger[idx].Balance());
        ledger[idx].IncDist(rartEOYRMD, paid, true, false);
        ledger.RecalcFrom(idx, false);
        return paid;
    }

    bool IsIncomeAllocAccount() const override { return Bucket; }
    TDateTime DistEndDate() const override { return Bucket ? BucketEnd : NoEndDate; }
    void MakeTransferDeposit(const TRetireActTx& aTransfer, TRetireActTxs&, TDateTime aDate) override
    {
        Received += aTransfer.NetAmount;
        MonthlyValues().DepositFundsByDate(aDate, false, radtTransfer, aTransfer.NetAmount);
    }

    bool Bucket = false;
    TDateTime BucketEnd = 0;
    Currency Received;

    struct TAsk
    {
        TRetireAccountRequestType Type;
        Currency Amount;
    };
    std::vector<TAsk> Asked;
    Currency RMD;
};

// One analysis with a client retiring at the end of June 2030 and living to
// the end of June 2032 (24 months after the starting month), paid 6,000 a
// month, so an 80 % need is 4,800 a month.
class AnalysisTest : public ::testing::Test
{
protected:
    AnalysisTest()
    {
        RegisterIncomeNeedModels();
        Calcs = std::make_unique<TRetireCalcs>(false);
        Calcs->Settings().SetTaxMethod(rtmNone);
        SetUpPerson(Calcs->Client(), AD(1965, 6, 15));
        TRetireIncomeModels& models = Calcs->RetireValues().IncomeModels();
        models.SetIncomeMethod(ritnmPercent);
        models.PercentModel().SetFirstRetired(80);
        models.PercentModel().SetBothRetired(80);
        models.PercentModel().SetSurvivor(80);
    }

    // Born aDOB, retires at 65 at the end of its birth month, lives to 67.
    static void SetUpPerson(TRetirePerson& aPerson, TDateTime aDOB)
    {
        aPerson.SetDOB(aDOB);
        aPerson.SetRetireAgeInt(65);
        aPerson.SetRetireMonth(DateTime::MonthOf(aDOB));
        aPerson.SetRetireLifeExpectMethod(lemAge);
        aPerson.SetRetireLifeExpectAgeData(67);
        aPerson.SetPayPerYear(12);
        aPerson.SetPayrollIncome(AC(6000));
    }

    TRetireSavingValues& Values() { return Calcs->RetireValues(); }
    TRetireActMgr& Mgr() { return Calcs->ActMgr(); }
    TRetireValuesMonthlyMonies& Months() { return Values().MonthlyValues(); }

    Clock::TFixedClock Today{AD(2026, 12, 15)};
    std::unique_ptr<TRetireCalcs> Calcs;
};
