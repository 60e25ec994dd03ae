#pragma once

#include "foundation/model/PensionTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class TMemIniFile;

void FireNotify(const TNotifyEvent& aEvent, void* aSender);

class TPayIncomeEvent
{
public:
    TPayIncomeEvent(QString aDescrip, Currency aValue) : FDescrip(std::move(aDescrip)), FValue(aValue) {}
    const QString& Descrip() const { return FDescrip; }
    Currency Value() const { return FValue; }

private:
    QString FDescrip;
    Currency FValue;
};

// Where a year's taxable wages come from, in the order added.
class TPayIncomeEvents
{
public:
    void Add(const QString& aDescrip, Currency aValue);
    void Assign(const TPayIncomeEvents& aIncomeLog);
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPayIncomeEvent& Items(int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TPayIncomeEvent>> FItems;
};

ZARQ_ENUM(TPaycheckRetireAct, praTSAPreTax, praTSARoth, pra457PreTax, pra457Roth)

// A scheduled change of one plan line's contribution and its rule for
// yearly increases.
class TPayActContribChange
{
public:
    explicit TPayActContribChange(TNotifyEvent aOnChanged = {}) : FOnChanged(std::move(aOnChanged)) {}
    // Copies every setting but the event.
    void Assign(const TPayActContribChange& aChanges);

    bool ChangeContrib() const { return FChangeContrib; }
    // Switching it on drops the yearly increase rule.
    void SetChangeContrib(bool aValue);
    TRetireActDepMethod FutureContribMethod() const { return FFutureContribMethod; }
    void SetFutureContribMethod(TRetireActDepMethod aValue);
    double ChangeContribYears() const { return FChangeContribYears; }
    void SetChangeContribYears(double aValue);
    double FutureContribDollar() const { return FFutureContribDollar; }
    void SetFutureContribDollar(double aValue);
    double FutureContribPercent() const { return FFutureContribPercent; }
    void SetFutureContribPercent(double aValue);
    double FutureContribValue() const;
    TSavingsActDepIncMethod IncContribMethod() const { return FIncContribMethod; }
    void SetIncContribMethod(TSavingsActDepIncMethod aValue);
    double IncDollar() const { return FIncDollar; }
    void SetIncDollar(double aValue);
    double IncPercent() const { return FIncPercent; }
    void SetIncPercent(double aValue);
    double IncPercentage() const { return FIncPercentage; }
    void SetIncPercentage(double aValue);
    TSavingsActIncLimiitMethod IncLimitMethod() const { return FIncLimitMethod; }
    void SetIncLimitMethod(TSavingsActIncLimiitMethod aValue);
    int IncLimitYears() const { return FIncLimitYears; }
    void SetIncLimitYears(int aValue);
    Currency IncLimitMaxIncDollar() const { return FIncLimitMaxIncDollar; }
    void SetIncLimitMaxIncDollar(Currency aValue);
    double IncLimitMaxIncPercent() const { return FIncLimitMaxIncPercent; }
    void SetIncLimitMaxIncPercent(double aValue);
    bool HasMaxContrib() const { return FHasMaxContrib; }
    void SetHasMaxContrib(bool aValue);
    Currency MaxContribDollar() const { return FMaxContribDollar; }
    void SetMaxContribDollar(Currency aValue);
    double MaxContribPercent() const { return FMaxContribPercent; }
    void SetMaxContribPercent(double aValue);

    // Loading sets the fields without events.
    void LoadFromINIFile(const QString& aSection, const TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod);
    void SaveToINIFile(const QString& aSection, TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod) const;

private:
    void Changed() { FireNotify(FOnChanged, this); }
    void SetMoneyDouble(double& aField, double aValue);
    void SetRate(double& aField, double aValue);

    TNotifyEvent FOnChanged;
    bool FChangeContrib = false;
    TRetireActDepMethod FFutureContribMethod = radmPercentOfPay;
    double FChangeContribYears = 1.0;
    double FFutureContribDollar = 0;
    double FFutureContribPercent = 0;
    TSavingsActDepIncMethod FIncContribMethod = sadimNone;
    double FIncDollar = 0;
    double FIncPercent = 0;
    double FIncPercentage = 0;
    TSavingsActIncLimiitMethod FIncLimitMethod = saditYears;
    int FIncLimitYears = 3;
    Currency FIncLimitMaxIncDollar;
    double FIncLimitMaxIncPercent = 0;
    bool FHasMaxContrib = false;
    Currency FMaxContribDollar;
    double FMaxContribPercent = 0;
};

// The contribution changes of a paycheck's four plan lines.
class TPayActsContribChanges
{
public:
    explicit TPayActsContribChanges(TNotifyEvent aOnChanged = {});
    ~TPayActsContribChanges();
    void Assign(const TPayActsContribChanges& aContribChanges);
    TPayActContribChange& GetChanges(TPaycheckRetireAct aAct) const { return *FChanges[aAct]; }
    // Sections "ActChanges_0" to "ActChanges_3".
    void LoadFromIniFile(const TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod);
    void SaveToINIFile(TMemIniFile& aIF, TRetireActDepMethod aDefaultContribMethod) const;

private:
    void ChangeChanged(void*);
    TNotifyEvent FOnChanged;
    std::array<std::unique_ptr<TPayActContribChange>, 4> FChanges;
};
