#pragma once

// The internal rate of return of an account from its start and end, and the
// dated deposits and withdrawals in between, grown day by day.

#include "foundation/types/Currency.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

enum class TWithdrawalDepositAction { wdaDeposit = 0, wdaWithdrawal = 1 };
QString WithdrawalDepositActionName(TWithdrawalDepositAction aAction);

class ERateOfReturnException : public std::runtime_error
{
public:
    ERateOfReturnException() : std::runtime_error("Unable to calculate rate of return") {}
};

class TWithdrawalDepositItem
{
public:
    explicit TWithdrawalDepositItem(std::function<void()> aOnChanged = {}) : FOnDataChanged(std::move(aOnChanged)) {}

    Currency Value() const { return FValue; }
    void SetValue(Currency aValue);
    QDate ActionDate() const { return FDate; }
    void SetActionDate(QDate aDate);
    TWithdrawalDepositAction ActionType() const { return FActionType; }
    void SetActionType(TWithdrawalDepositAction aType);

private:
    friend class TWithdrawalDepositItems;
    void Changed() const;
    Currency FValue;
    QDate FDate;
    TWithdrawalDepositAction FActionType = TWithdrawalDepositAction::wdaDeposit;
    std::function<void()> FOnDataChanged;
};

class TWithdrawalDepositItems
{
public:
    explicit TWithdrawalDepositItems(std::function<void()> aOnChanged = {}) : FOnDataChanged(std::move(aOnChanged)) {}

    TWithdrawalDepositItem& Add();
    // Stores the three values without raising the change notice.
    TWithdrawalDepositItem& Add(QDate aDate, TWithdrawalDepositAction aType, Currency aValue);
    void Delete(int aIndex);
    void Clear();
    int Count() const { return static_cast<int>(FItems.size()); }
    TWithdrawalDepositItem& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    const TWithdrawalDepositItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Sort();
    bool HasPennyValues() const;

private:
    void Changed() const;
    std::vector<std::unique_ptr<TWithdrawalDepositItem>> FItems;
    std::function<void()> FOnDataChanged;
};

class TRORCalcItem
{
public:
    TRORCalcItem(QDate aDate, Currency aValue);
    QDate Date() const { return FDate; }
    Currency Value() const { return FValue; }
    int Days() const { return FDays; }
    void SetDays(int aDays) { FDays = aDays; }
    bool LeapYear() const { return FLeapYear; }
    int Year() const { return FYear; }
    bool LastDayOfYear() const { return FLastDayOfYear; }

private:
    bool FLeapYear = false;
    Currency FValue;
    int FDays = 0;
    QDate FDate;
    int FYear = 0;
    bool FLastDayOfYear = false;
};

class TRORCalcItems
{
public:
    void Add(QDate aDate, Currency aValue);
    void Sort();
    // The flows of a fund with a zero flow at every year end in between, so that
    // no interval spans two calendar years.
    void UpdateList(QDate aStartDate, QDate aEndDate, Currency aStartValue, Currency aEndValue,
                    const TWithdrawalDepositItems& aList);
    Currency NetReturn() const { return FNetReturn; }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TRORCalcItem& Items(int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // The flows grown at an annual percent, less the ending balance: positive
    // when they grow to more than it.
    Currency AccumulatedValue(double aRate) const;

private:
    std::vector<TRORCalcItem> FItems;
    Currency FNetReturn;
};

class TRORAccount
{
public:
    TRORAccount();
    TRORAccount(const TRORAccount&) = delete;
    TRORAccount& operator=(const TRORAccount&) = delete;

    double RateOfReturn();
    Currency NetReturn();
    bool HasErrors();
    const QStringList& ErrorMsgs();
    bool HasPennyValues() const;

    QDate StartDate() const { return FStartDate; }
    void SetStartDate(QDate aDate);
    QDate EndDate() const { return FEndDate; }
    void SetEndDate(QDate aDate);
    Currency StartValue() const { return FStartValue; }
    void SetStartValue(Currency aValue);
    Currency EndValue() const { return FEndValue; }
    void SetEndValue(Currency aValue);
    TWithdrawalDepositItems& Actions() { return FActions; }
    const TWithdrawalDepositItems& Actions() const { return FActions; }
    QString Name() const { return FName; }
    void SetName(const QString& aName) { FName = aName; }
    bool Dirty() const { return FDirty; }

private:
    void EnsureCalculated();
    void Calculate();
    void CheckData();
    double FRateOfReturn = 0;
    Currency FNetReturn;
    QStringList FErrorMsgs;
    // A new fund calculates on first read, so one loaded with exactly the
    // creation values still takes its rate from its actions.
    bool FDirty = true;
    QDate FStartDate;
    QDate FEndDate;
    Currency FStartValue;
    Currency FEndValue;
    TWithdrawalDepositItems FActions;
    QString FName;
};

class TRORAccounts
{
public:
    TRORAccount& Add();
    void Delete(int aIndex);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TRORAccount& Items(int aIndex) { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    TRORAccount* ByName(const QString& aName);
    int DetailActionCount() const;
    void PreparePrint();

private:
    std::vector<std::unique_ptr<TRORAccount>> FItems;
};
