#pragma once

// The CSRS Offset: from 62 the annuity of a CSRS Offset employee is reduced by
// the Social Security earned by the offset service, the smaller of the
// difference it makes to the benefit at 62 and the years of offset service
// out of 40 of that benefit.

#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>

class IFedAccount;

class TCSRSOffset
{
public:
    explicit TCSRSOffset(IFedAccount* aFedAct);

    // Every value but the owner.
    void Assign(const TCSRSOffset& aSource);

    Currency OffsetSSAge62;   // Social Security at 62 without the offset service
    Currency SSAge62;         // the same including it
    bool UseCustomInflation = false;
    double SSCustomInflation = 0; // percent
    TDateTime OffsetDate = 0;  // when the offset service begins

    Currency Method1Result() const;
    // Whole years of offset service up to the retirement date.
    int OffsetSSYears() const;
    Currency Method2Result() const;
    Currency OffsetValue() const;
    QString Descrip() const;

private:
    IFedAccount* FFedAct;
};
