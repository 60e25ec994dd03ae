#pragma once

// Two savings products grown side by side, year by year, each taxed by its kind
// on contribution, on yearly growth and at withdrawal.

#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <vector>

enum class TProductWithdrawalTax { None, OnGain, OnWhole };

struct TProductType
{
    QString Name;
    bool PreTaxContributions;
    bool GrowthTaxedYearly;
    TProductWithdrawalTax WithdrawalTax;
};

// The eleven product kinds by their stored ordinal; unknown ordinals are a CD.
const TProductType& ProductTypeById(int aId);
int ProductTypeIdByName(const QString& aName);
QStringList ProductTypeNames();

enum class TProductBonusType { NoBonus = 0, Premium = 1, Interest = 2, Dollar = 3 };
TProductBonusType ProductBonusTypeFromId(int aId);

struct TProductInputs
{
    int TypeId = 0;
    Currency InitialValue;
    Currency OngoingDeposits;
    double InterestRate = 0; // annual percent
    TProductBonusType BonusType = TProductBonusType::NoBonus;
    double BonusValue = 0;   // percent, or dollars for a dollar bonus
    int TermOfBonus = 0;
    double AnnualPercentFee = 0;
    Currency AnnualDollarFee;
};

struct TProductCompInputs
{
    int NumberOfYears = 0;
    int DepositsYear = 1;
    double TaxRate = 0; // percent
    int DepositPeriod = 0; // 0 end, 1 beginning of period
    TProductInputs Products[2];
};

struct TProductYearValues
{
    Currency Value;
    Currency Gain;
    Currency AftTaxValue;
};

struct TProductCompYear
{
    int Year = 0;
    TProductYearValues Act[2];
};

struct TProductCompResult
{
    bool Calculated[2] = {false, false};
    std::vector<TProductCompYear> Years;
};

class TProductCompCalc
{
public:
    // Product 2's amounts of equal tax standing to product 1's: the gross-up or
    // the tax cut between pre-tax and after-tax money.
    static void TaxEquivalent(const TProductCompInputs& aInputs, Currency& aInitialValue2, Currency& aOngoingDeposits2);
    static TProductCompResult Calculate(const TProductCompInputs& aInputs);
};
