#pragma once

// What the parts a federal pension account owns (sick leave, deposits, the
// FERS supplement) read of that account. The federal account implements it;
// the parts hold a plain pointer to their owner.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "model/federal/FedTypes.h"
#include "model/federal/FedYosCalc.h"

#include <QString>

class TRetirePersonBase;

class IFedAccount
{
public:
    virtual ~IFedAccount() = default;

    // The person whose service and retirement the account covers.
    virtual TRetirePersonBase* FedPerson() const = 0;
    // The plan id (FERS_ID, CSRS_ID, CSRS_OFFSET_ID); -1 without a plan.
    virtual int FedPlanID() const = 0;
    bool IsFERS() const { return FedPlanID() == FERS_ID; }
    bool IsCSRSOffset() const { return FedPlanID() == CSRS_OFFSET_ID; }
    virtual TFedEmployeeType FedEEType() const = 0;
    virtual TFedRetireType FedRetireType() const = 0;
    // Years of military service in the service computation date without a
    // deposit, and years bought back.
    virtual double FedMilitarySvcUnpurchased() const = 0;
    virtual double FedMilitarySvcPurchased() const = 0;
    // Service up to aDate (-1: the separation date), without deposits and sick leave.
    virtual TFedDurRec FedServiceThrough(TDateTime aDate) = 0;
    // The person's Social Security benefit claimed at aAge.
    virtual Currency FedSSIncomeAtAge(double aAge) = 0;
    // The account's own change notification (it marks the deposits dirty too).
    virtual void FedChanged() = 0;
    // A numbered notation shown with the account's results; an empty text removes it.
    virtual void FedSetNotation(int aID, const QString& aText) = 0;
};
