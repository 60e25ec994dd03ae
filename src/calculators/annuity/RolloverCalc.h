#pragma once

// The Lump Sum Transfer projection: account #1 keeps the balance, account #2
// receives it less the surrender fees; both grow year by year with the same
// deposits, each with its own rate, bonus and fees.

#include "foundation/types/Currency.h"

#include <QString>
#include <vector>

enum class TRolloverBonusType { NoBonus = 0, Premium = 1, Interest = 2, Dollar = 3 };

// Stored bonus types that are empty or unknown count as no bonus.
TRolloverBonusType RolloverBonusTypeFromId(int aId);
QString RolloverBonusTypeName(TRolloverBonusType aType);

struct TRolloverAccount
{
    QString Name;
    Currency InitialValue;
    double InterestRate = 0; // annual percent
    TRolloverBonusType BonusType = TRolloverBonusType::NoBonus;
    double BonusValue = 0;   // percent (premium, interest) or dollars
    int BonusTerm = 0;       // years
    Currency AnnualDollarFee;
    double AnnualPercentFee = 0; // percent of the value
};

struct TRolloverInputs
{
    int NumberOfYears = 25;
    int DepPerYear = 12;
    Currency DepAmount;
    TRolloverAccount Accounts[2];
    double SurrenderPercent1 = 0;
    Currency SurrenderDollar1;
};

struct TRolloverYear
{
    int Year = 0;
    Currency TotalDeposit;
    Currency Fund1Value;
    Currency Fund2Value;
    Currency Fund2Gain; // account #2 over account #1
    bool Highlight = false; // the first year account #2 is ahead
};

class TRolloverCalc
{
public:
    // Account #1's value less its surrender fees (the percent fee to the cent, halves up).
    static Currency TransferValue(Currency aInitialValue1, double aSurrenderPercent, Currency aSurrenderDollar);
    static std::vector<TRolloverYear> Project(const TRolloverInputs& aInputs);
};
