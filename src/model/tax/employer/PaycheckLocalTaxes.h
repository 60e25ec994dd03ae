#pragma once

#include "model/tax/employer/PaycheckItems.h"

#include <functional>

class TEmployer;
class TMemIniFile;
class TPaycheck;

// The local taxes of one paycheck, mirroring its employer's list by position
// and name.
class TPaycheckLocalTaxes
{
public:
    TPaycheckLocalTaxes(TPaycheck* aPaycheck, TNotifyEvent aOnCheckCalcs, TNotifyEvent aOnChange);

    TPaycheck* Paycheck() const { return FPaycheck; }
    // The paycheck's employer, which the INI routines read.
    void SetEmployerSource(std::function<const TEmployer*()> aSource) { FEmployerSource = std::move(aSource); }

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises ERangeError beyond the list.
    TPaycheckLocalTax& Items(int aIndex) const;
    TPaycheckLocalTax& Add(const QString& aName);
    int Add(std::unique_ptr<TPaycheckLocalTax> aItem);
    void Clear() { FItems.clear(); }
    void ClearTaxation();
    void Assign(const TPaycheckLocalTaxes& aSource);
    void AssignTaxValues(const TPaycheckLocalTaxes& aSource);
    TPaycheckLocalTax* GetByName(const QString& aName) const;
    Currency GetValueByName(const QString& aName) const;

    Currency TaxTotal() const;
    double BracketTotal() const;
    QString GetDescription(bool aShowPennies) const;

    // The values the client enters per paycheck, under the taxes' names.
    // Raise EArgumentError when there is no employer.
    void LoadFromINIFile(const TMemIniFile& aIF);
    void SaveToINIFile(TMemIniFile& aIF) const;
    void LoadFromINIFile(const TMemIniFile& aIF, const TEmployer& aEmployer);
    void SaveToINIFile(TMemIniFile& aIF, const TEmployer& aEmployer) const;

private:
    const TEmployer& RequireEmployer() const;
    void CheckCalcs() const;

    TPaycheck* FPaycheck;
    TNotifyEvent FOnCheckCalcs;
    TNotifyEvent FOnChanged;
    std::function<const TEmployer*()> FEmployerSource;
    std::vector<std::unique_ptr<TPaycheckLocalTax>> FItems;
};
