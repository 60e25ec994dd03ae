#pragma once

#include "foundation/model/EmployerTypes.h"
#include "foundation/model/RetireFundTypes.h"
#include "foundation/routines/GeneralLists.h"
#include "foundation/types/Currency.h"

#include <QString>
#include <functional>
#include <memory>

class TEmployer;
class TERCustomPlan;

// Supplies the custom plan of an ID; the handler fills aDCPlan (empty on entry).
using TOnGetCustomPlan = std::function<void(void* aSender, int aPlanId, std::unique_ptr<TERCustomPlan>& aDCPlan)>;

void FireNotify(const TNotifyEvent& aEvent, void* aSender);

// One of an employer's two retirement plans: the fund type, how the employee
// enters contributions, the schedule of checks, and the employer's part.
// Percents are percent values; amounts are dollars.
class TERRetSysContrib
{
public:
    TERRetSysContrib(TEmployer* aEmployer, TNotifyEvent aOnChanged);
    ~TERRetSysContrib();
    TERRetSysContrib(const TERRetSysContrib&) = delete;
    TERRetSysContrib& operator=(const TERRetSysContrib&) = delete;

    // Copies the terms, the fund type, the schedule and the custom plan; the
    // owner and the events stay. No notification.
    void Assign1(const TERRetSysContrib& aSource);

    TBaseRetireFundTypeClass FundClass() const { return FFundClass; }
    int FundTypeID() const;
    void SetFundTypeID(int aValue);
    QString FundName() const;
    bool SupportsRoth() const;
    bool IsCustomPlan() const;

    int CustomPlanID() const { return FCustomPlanID; }
    void SetCustomPlanID(int aValue);
    TERCustomPlan* DCPlan() const { return FDCPlan.get(); }
    void LoadCustomPlan();
    const TOnGetCustomPlan& OnGetCustomPlan() const { return FOnGetCustomPlan; }
    void SetOnGetCustomPlan(TOnGetCustomPlan aValue) { FOnGetCustomPlan = std::move(aValue); }

    TEEContribMethod PreTaxContribMethod() const { return FPreTaxContribMethod; }
    void SetPreTaxContribMethod(TEEContribMethod aValue);
    TEEContribMethod RothContribMethod() const { return FRothContribMethod; }
    void SetRothContribMethod(TEEContribMethod aValue);
    int EEMethodID() const { return FPreTaxContribMethod; }
    void SetEEMethodID(int aValue);
    int RothContribMethodID() const { return FRothContribMethod; }
    void SetRothContribMethodID(int aValue);
    bool ERMatchesRothContrib() const { return FERMatchesRothContrib; }
    void SetERMatchesRothContrib(bool aValue);

    double DollarPerPaycheck() const { return FDollarPerPaycheck; }
    void SetDollarPerPaycheck(double aValue);
    double Percent() const { return FPercent; }
    void SetPercent(double aValue);
    double MatchingPercent() const { return FMatchingPercent; }
    void SetMatchingPercent(double aValue);
    double MaxMatchPercent() const { return FMaxMatchPercent; }
    void SetMaxMatchPercent(double aValue);
    double MaxMatchDollar() const { return FMaxMatchDollar; }
    void SetMaxMatchDollar(double aValue);

    const QString& Schedule() const { return FSchedule; }
    // A change of letter case alone is not stored.
    void SetSchedule(const QString& aValue);
    bool GetCheckActive(int aIndex) const;
    int CountActive() const;

    bool CombinedPreTaxRothERMatching() const;
    bool HasERContrib() const;
    bool HasERRothContrib() const;
    bool RequiresDOEDOB() const;
    bool RequiresYOS() const;
    bool AllowEEElectiveContrib() const;

    // The employer contribution of one check, in dollars.
    double Contrib(int aDate, int aNextDate, bool aIsLastCheck, Currency aEEIncome, Currency aYTDIncome,
        Currency aEEContrib, Currency aEROutsideContrib, Currency aAnnualSalaryLimit, double aAge, double aYOS,
        int aPayPerYear);
    // The employer match of the Roth part of one check, in dollars.
    double RothContrib(double aYOS, double aSalary, double aYTDSalary, double aEEContrib, double aAnnualSalaryLimit);
    // The largest percents of pay the employer matches; 0 means no cap.
    void MatchingMaxPercent(double aPaycheckIncome, double aYOS, double& aCombinedPercent, double& aPreTaxPercent,
        double& aRothPercent);
    QString Description(const QString& aProfitSharingClass, bool aAllowBlankDescrip) const;

private:
    void Changed();
    void SetDouble(double& aField, double aValue);
    void SelectFundType(int aID);
    void DropCustomPlan();

    TBaseRetireFundTypeClass FFundClass = nullptr;
    TEmployer* FEmployer;
    TNotifyEvent FOnChanged;
    double FMatchingPercent = 0;
    double FMaxMatchDollar = 0;
    double FPercent = 0;
    double FMaxMatchPercent = 0;
    double FDollarPerPaycheck = 0;
    TEEContribMethod FPreTaxContribMethod = ecmDollar;
    QString FSchedule;
    TEEContribMethod FRothContribMethod = ecmDollar;
    std::unique_ptr<TERCustomPlan> FDCPlan;
    int FCustomPlanID = 0;
    bool FERMatchesRothContrib = true;
    TOnGetCustomPlan FOnGetCustomPlan;
};

// Check n (from 1) is on a schedule unless the text's n-th character is "F".
bool ScheduleCheckActive(const QString& aSchedule, int aCheckNo);
int ScheduleCountActive(const QString& aSchedule, int aPayPerYear);
