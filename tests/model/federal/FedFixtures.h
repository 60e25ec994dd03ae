#pragma once

// A person and a federal account stand-in for the federal model tests: the
// service values the federal rules read are set directly.

#include "../../TestPrinters.h"

#include "model/accountbase/RetireActMgr.h"
#include "model/accountbase/RetirePersonBase.h"
#include "foundation/types/DateTime.h"
#include "model/federal/FedAccountLink.h"

#include <QMap>
#include <QString>
#include <functional>

inline TDateTime D(int y, int m, int d) { return DateTime::EncodeDate(y, m, d); }

class TFedTestPerson : public TRetirePersonBase
{
public:
    TFedTestPerson(TRetireActMgr* aMgr, TClientSpouse aCS = csClient) : TRetirePersonBase(aMgr, aCS)
    {
        FDatesDirty = false;
    }

    void SetBirth(TDateTime aDOB) { StoreDOB(aDOB); FDatesDirty = false; }
    void SetHire(TDateTime aDOE) { FDOE = aDOE; }
    // The retirement date with the age and month it gives.
    void SetRetirement(TDateTime aDate)
    {
        FRetireDate = aDate;
        FRetireYear = DateTime::YearOf(aDate);
        FRetireMonth = DateTime::MonthOf(aDate);
        FRetireAgeDbl = CalcRetireAge(FDOB, aDate);
        FRetireAgeInt = static_cast<int>(FRetireAgeDbl);
        FDatesDirty = false;
    }
    void SetCOLA(double aValue) { FRetireCOLA = aValue; }

    double RetireYOS() const override { return YOS; }
    double RetireYOSAdjust() const override { return 0; }
    double CalcBaseYOS(TYOSCalcType) override { return BaseYOS; }
    double YOSBetween(TDateTime aStart, TDateTime aEnd) override
    {
        return Between ? Between(aStart, aEnd) : 0.0;
    }

    double YOS = 0;
    double BaseYOS = 0;
    std::function<double(TDateTime, TDateTime)> Between;
};

class TFedTestAccount : public IFedAccount
{
public:
    explicit TFedTestAccount(TRetirePersonBase* aPerson) : Person(aPerson) {}

    TRetirePersonBase* FedPerson() const override { return Person; }
    int FedPlanID() const override { return PlanID; }
    TFedEmployeeType FedEEType() const override { return EEType; }
    TFedRetireType FedRetireType() const override { return RetireType; }
    double FedMilitarySvcUnpurchased() const override { return MilitaryUnpurchased; }
    double FedMilitarySvcPurchased() const override { return MilitaryPurchased; }
    TFedDurRec FedServiceThrough(TDateTime) override { return ServiceThrough; }
    Currency FedSSIncomeAtAge(double) override { return SS62; }
    void FedChanged() override { ++ChangedCount; }
    void FedSetNotation(int aID, const QString& aText) override
    {
        if (aText.isEmpty())
            Notations.remove(aID);
        else
            Notations[aID] = aText;
    }

    TRetirePersonBase* Person;
    int PlanID = FERS_ID;
    TFedEmployeeType EEType = fetRegular;
    TFedRetireType RetireType = frtRegular;
    double MilitaryUnpurchased = 0;
    double MilitaryPurchased = 0;
    TFedDurRec ServiceThrough;
    Currency SS62;
    int ChangedCount = 0;
    QMap<int, QString> Notations;
};
