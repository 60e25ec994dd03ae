#pragma once

#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QIODevice;

// One local tax of a paycheck: the value entered for it and the tax the
// last calculation found.
class TPaycheckLocalTax
{
public:
    TPaycheckLocalTax(QString aName, TNotifyEvent aOnChanged, TNotifyEvent aOnCheckCalcs);
    // Copies name, Active and Value, not the results.
    void Assign(const TPaycheckLocalTax& aSource);
    void ClearTaxation();

    const QString& TaxName() const { return FTaxName; }
    bool Active() const { return FActive; }
    void SetActive(bool aValue);
    double Value() const { return FValue; }
    void SetValue(double aValue);
    // Reads bring the owner up to date first.
    double Bracket() const;
    Currency Tax() const;
    // Where the calculation stores its results.
    void SetBracket(double aValue) { FBracket = aValue; }
    void SetTax(Currency aValue) { FTax = aValue; }

private:
    QString FTaxName;
    bool FActive = true;
    double FValue = 0;
    double FBracket = 0;
    Currency FTax;
    TNotifyEvent FOnChanged;
    TNotifyEvent FOnCheckCalcs;
};

class TPaycheckDeductItem
{
public:
    TPaycheckDeductItem(QString aName, Currency aValue) : FName(std::move(aName)), FValue(aValue) {}
    const QString& Name() const { return FName; }
    Currency Value() const { return FValue; }
    void SetValue(Currency aValue) { FValue = aValue; }

private:
    QString FName;
    Currency FValue;
};

// Named deduction amounts (Section 125 or after-tax items) in insertion order.
class TPaycheckDeductItems
{
public:
    TPaycheckDeductItem& Add(const QString& aName, Currency aValue);
    int Add(std::unique_ptr<TPaycheckDeductItem> aItem);
    int Count() const { return static_cast<int>(FItems.size()); }
    TPaycheckDeductItem& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }
    void Clear() { FItems.clear(); }
    TPaycheckDeductItem* ItemByName(const QString& aName) const;
    void Assign(const TPaycheckDeductItems& aSource);
    void AddItemsAndValues(const TPaycheckDeductItems& aItemsToAdd);
    void AddItemsWithValues(TPaycheckDeductItems& aItems) const;
    void LoadDefaultItems(const QStringList& aItems);
    Currency TotalValue() const;

    // One line per item: the encoded name, a comma, the dollars.
    void SaveToStream(QIODevice& aStream) const;
    void LoadFromStream(QIODevice& aStream);
    QByteArray SaveToBytes() const;
    void LoadFromBytes(const QByteArray& aBytes);

private:
    std::vector<std::unique_ptr<TPaycheckDeductItem>> FItems;
};

// A person's paychecks of the year so far.
class TPaycheckYTDValues
{
public:
    explicit TPaycheckYTDValues(TNotifyEvent aOnDataChanged = {}) : FOnDataChanged(std::move(aOnDataChanged)) {}
    void Assign(const TPaycheckYTDValues& aSource);

    bool HasYTDData() const { return FCheckNo > 0; }
    Currency NetIncome() const { return FIncome + FAddIncome - FSec125 - FFour57 - FPension - FTSA; }

    bool Manual() const { return FManual; }
    void SetManual(bool aValue);
    int CheckNo() const { return FCheckNo; }
    void SetCheckNo(int aValue);
    Currency Income() const { return FIncome; }
    void SetIncome(Currency v) { SetMoney(FIncome, v); }
    Currency StateTaxes() const { return FStateTaxes; }
    void SetStateTaxes(Currency v) { SetMoney(FStateTaxes, v); }
    Currency AddIncome() const { return FAddIncome; }
    void SetAddIncome(Currency v) { SetMoney(FAddIncome, v); }
    Currency Pension() const { return FPension; }
    void SetPension(Currency v) { SetMoney(FPension, v); }
    Currency FederalTaxes() const { return FFederalTaxes; }
    void SetFederalTaxes(Currency v) { SetMoney(FFederalTaxes, v); }
    Currency Sec125() const { return FSec125; }
    void SetSec125(Currency v) { SetMoney(FSec125, v); }
    Currency Four57() const { return FFour57; }
    void SetFour57(Currency v) { SetMoney(FFour57, v); }
    Currency TSA() const { return FTSA; }
    void SetTSA(Currency v) { SetMoney(FTSA, v); }

private:
    void SetMoney(Currency& aField, Currency aValue);
    TNotifyEvent FOnDataChanged;
    bool FManual = false;
    int FCheckNo = 0;
    Currency FIncome, FStateTaxes, FAddIncome, FPension, FFederalTaxes, FSec125, FFour57, FTSA;
};
