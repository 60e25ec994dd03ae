#pragma once

// The rate of return of buying years of service in a defined-benefit plan:
// the person's pension month by month without and with the bought years, the
// payments set against the extra pension, and the effective annual rate at
// which the payments are just paid back, at life expectancy and at that age
// less and plus an offset. No widget and no database: the page sets the
// inputs and shows the results.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class TPensionMonthlyValuesList;
class TRetirePerson;

enum TBuyBackPaymentMethod { bbpmNone = 0, bbpmLumpSum = 1, bbpmMonthly = 2 };
enum TBuyBackLumpSumDateMethod { bblsdmNone = 0, bblsdmToday = 1, bblsmRetirement = 2, bblsmSpecficDate = 3 };
enum TBuyBackMonthlyDateMethod { bbmdmNone = 0, bbmdmStartToday = 1, bbmdmEndAtRetire = 2, bbmdmStartSpecficDate = 3 };

// The person's defined-benefit pension as the calculation reads it.
class IBuyBackPension
{
public:
    virtual ~IBuyBackPension() = default;
    virtual bool IsDBPlan() const = 0;
    virtual TDateTime RetireDate() const = 0;
    virtual TDateTime RetireLifeExpectDate() const = 0;
    virtual TDateTime DOB() const = 0;
    virtual double AddedYOS() const = 0;
    virtual void SetAddedYOS(double aValue) = 0;
    // The pension of the active option, one entry a month from the benefit start through aLifeDate.
    virtual void MonthlyIncome(TDateTime aLifeDate, TPensionMonthlyValuesList& aList) = 0;
    virtual Currency PrimaryMonthlyValue() = 0;
};

// A person of the analysis: its defined-benefit account's added crediting years.
class TRetirePersonBuyBack : public IBuyBackPension
{
public:
    explicit TRetirePersonBuyBack(TRetirePerson& aPerson) : FPerson(aPerson) {}
    bool IsDBPlan() const override;
    TDateTime RetireDate() const override;
    TDateTime RetireLifeExpectDate() const override;
    TDateTime DOB() const override;
    double AddedYOS() const override;
    void SetAddedYOS(double aValue) override;
    void MonthlyIncome(TDateTime aLifeDate, TPensionMonthlyValuesList& aList) override;
    Currency PrimaryMonthlyValue() override;
    TRetirePerson& Person() const { return FPerson; }

private:
    TRetirePerson& FPerson;
};

class TDBYOSCalcValues
{
public:
    void Clear() { *this = TDBYOSCalcValues(); }
    Currency MonthlyIncomeAtRetirement;
    Currency MonthlyIncomeAtLifeExpect;
    Currency TotalLifetimeIncome;
};

// A cash-flow schedule by date (month ends, the benefit start among them).
using TAddYOSMonthList = std::map<TDateTime, Currency>;

class TPensionDBYOSRate;

// One run at one assumed date of death.
class TPensionDBYOSRateCalcs
{
public:
    explicit TPensionDBYOSRateCalcs(TPensionDBYOSRate& aData) : FData(aData) {}
    void Calculate(int aOffsetLifeExpectYears);
    // The balance of the flows at an annual rate in percent, grown daily from today.
    static Currency RunMonths(const TAddYOSMonthList& aList, Currency aTarget, double aRate);
    // The rate (percent, 4 decimals) at which the flows are just paid back; false when none lies in -50 % to 100 %.
    static bool SearchRate(const TAddYOSMonthList& aFlows, double& aRate);

    TDateTime LifeExpectDate = 0;
    double LifeExpectAge = 0;
    Currency TotalAddIncome;
    double RateOfReturn = -1;
    bool CalcedRateOfReturn = false;
    TDBYOSCalcValues WithAddYOS;
    TDBYOSCalcValues WithoutAddYOS;
    // The net flows of the last run (payments positive, the extra pension negative).
    TAddYOSMonthList NetFlows;

private:
    void BuildIncomeMonths(TAddYOSMonthList& aList, TDBYOSCalcValues& aValues);
    TPensionDBYOSRate& FData;
};

class TPensionDBYOSRate
{
public:
    TPensionDBYOSRate();
    ~TPensionDBYOSRate();

    // The person of the analysis; null for none.
    void SetPerson(TRetirePerson* aPerson);
    // Any pension (a fixture); not owned. Replaces the person.
    void SetPension(IBuyBackPension* aPension);
    IBuyBackPension* Pension() const { return FPension; }
    TRetirePerson* Person() const;

    // Raises only when a projection fails; the added years are restored first.
    void Calculate();
    void CheckData();
    QString PaymentDescription() const;

    double YOS = 0;
    int AddLifeExpectYears = 0;
    int OffsetYears = 5;
    TBuyBackPaymentMethod PaymentMethod = bbpmNone;
    Currency LumpSumValue;
    TBuyBackLumpSumDateMethod LumpSumDateMethod = bblsdmNone;
    Currency MonthlyValue;
    int NumMonths = 0;
    TBuyBackMonthlyDateMethod MonthlyDateMethod = bbmdmNone;
    TDateTime SpecficDate = 0;
    bool Active = false;
    QStringList ErrorMsgs;
    bool AbleToCalculate = false;

    TPensionDBYOSRateCalcs MinusOffset;
    TPensionDBYOSRateCalcs Current;
    TPensionDBYOSRateCalcs PlusOffset;

    TDateTime PaymentStartDate() const { return FPaymentStartDate; }
    TDateTime LumpSumPaymentDate() const { return FLumpSumPaymentDate; }
    TDateTime MonthlyStartDate() const { return FMonthlyStartDate; }
    TDateTime MonthlyEndDate() const { return FMonthlyEndDate; }

private:
    friend class TPensionDBYOSRateCalcs;
    void CalcPaymentDates();

    std::unique_ptr<TRetirePersonBuyBack> FPersonPension;
    IBuyBackPension* FPension = nullptr;
    TDateTime FPaymentStartDate = -1;
    TDateTime FLumpSumPaymentDate = -1;
    TDateTime FMonthlyStartDate = -1;
    TDateTime FMonthlyEndDate = -1;
};
