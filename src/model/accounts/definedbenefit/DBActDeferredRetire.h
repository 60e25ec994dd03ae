#pragma once

// What a defined-benefit account keeps about when benefits can start: the
// separation or delayed-start election and its dates, a user-entered benefit
// reduction, and the eligibility records (earliest leave and start dates)
// with a cache keyed by everything they depend on.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

class TDBAccount;
class TDBActDeferredRetire;

// Far-future stand-in for an absent date while the eligibility search runs.
inline constexpr double DB_ELIGIBILITY_NO_DATE = 146098.0;

// The eleven values of an eligibility record; all 0 when empty.
struct TDBRetireEligibilityRecord
{
    double LeaveDate = 0;
    double LeaveAge = 0;
    double LeaveYOS = 0;
    double StartDate = 0;
    double StartAge = 0;
    double SameDate = 0;
    double SameAge = 0;
    double SameYOS = 0;
    double CurrentBenefitDate = 0;
    double CurrentBenefitAge = 0;
    double CurrentBenefitYOS = 0;

    void Clear() { *this = TDBRetireEligibilityRecord(); }
    void CopySameDate(const TDBRetireEligibilityRecord& aFrom)
    {
        SameDate = aFrom.SameDate;
        SameAge = aFrom.SameAge;
        SameYOS = aFrom.SameYOS;
    }
    void SameDateToCurrentBenefit()
    {
        CurrentBenefitDate = SameDate;
        CurrentBenefitAge = SameAge;
        CurrentBenefitYOS = SameYOS;
    }
    static double LatestOf(double a, double b, double c, double d);
    bool operator==(const TDBRetireEligibilityRecord&) const = default;
};

class TDBActDeferredRetireData
{
public:
    explicit TDBActDeferredRetireData(TDBActDeferredRetire* aDeferredRetire) : FOwner(aDeferredRetire) {}
    // Every field but the owner.
    void Assign(const TDBActDeferredRetireData& aItem);

    int Election() const { return FElection; }
    void SetElection(int aValue);
    int SeparationStartAge() const { return FSeparationStartAge; }
    void SetSeparationStartAge(int aValue);
    int SeparationStartMonth() const { return FSeparationStartMonth; }
    void SetSeparationStartMonth(int aValue);
    int DelayStartAge() const { return FDelayStartAge; }
    void SetDelayStartAge(int aValue);
    int DelayStartMonth() const { return FDelayStartMonth; }
    void SetDelayStartMonth(int aValue);
    TDBDeferredRetireMethod Method() const { return FMethod; }
    void SetMethod(TDBDeferredRetireMethod aValue);
    TDateTime SeparationStartDate() const { return FSeparationStartDate; }
    void SetSeparationStartDate(TDateTime aValue);
    TDateTime DelayStartDate() const { return FDelayStartDate; }
    void SetDelayStartDate(TDateTime aValue);
    // For a separation: 0 not chosen, 1 normal benefit date, 2 early benefit date.
    int BenefitStartTime() const { return FBenefitStartTime; }
    void SetBenefitStartTime(int aValue);

private:
    template <class T>
    void Store(T& aField, T aValue);

    TDBActDeferredRetire* FOwner;
    int FElection = 0;
    int FSeparationStartAge = 0;
    int FSeparationStartMonth = 0;
    int FDelayStartAge = 0;
    int FDelayStartMonth = 0;
    TDBDeferredRetireMethod FMethod = dbdrmAge;
    TDateTime FSeparationStartDate = 0;
    TDateTime FDelayStartDate = 0;
    int FBenefitStartTime = 0;
};

class TDBActDeferredRetire
{
public:
    using TChangeEvent = std::function<void(TDBActDeferredRetire& aSender)>;

    TDBActDeferredRetire(TDBAccount* aDBAccount, TChangeEvent aOnChange);
    void Assign(const TDBActDeferredRetire& aItem);

    TDBActDeferredRetireData& Data() { return FData; }
    const TDBActDeferredRetireData& Data() const { return FData; }
    void DataChanged();
    // Recomputes the dates on the next read.
    void MakeDirty() { FDirty = true; }

    TDateTime SeparationDate() { Update(); return FSeparationDate; }
    double SeparationAge() { Update(); return FSeparationAge; }
    double SeparationSpousesAge() { Update(); return FSeparationSpousesAge; }
    TDateTime DelayDate() { Update(); return FDelayDate; }
    double DelayAge() { Update(); return FDelayAge; }
    double DelaySpousesAge() { Update(); return FDelaySpousesAge; }
    void Update();

private:
    void Recompute();

    TDBAccount* FDBAct;
    TChangeEvent FOnChange;
    TDBActDeferredRetireData FData{this};
    bool FDirty = true;
    TDateTime FSeparationDate = 0;
    double FSeparationAge = 0;
    double FSeparationSpousesAge = 0;
    TDateTime FDelayDate = 0;
    double FDelayAge = 0;
    double FDelaySpousesAge = 0;
};

// A user-entered reduction of the benefit, shown when the plan has the prompt.
class TDBReduceAccount
{
public:
    explicit TDBReduceAccount(TDBAccount* aDBAccount) : FDBAct(aDBAccount) {}
    void Assign(const TDBReduceAccount& aItem);
    void Reset();
    bool Visible() const;

    Currency Value;
    QString Text;
    bool Active = false;

private:
    TDBAccount* FDBAct;
};

// One remembered state of the eligibility inputs and the record computed for it.
struct TDBRetireElgibilitySet
{
    struct TWorkHistory
    {
        TDateTime StartDate = 0;
        TDateTime EndDate = 0;
        double Percent = 0;
    };

    int PlanID = 0;
    TDateTime DOB = 0;
    TDateTime DOE = 0;
    int YOSMethod = 0;
    TDateTime YOSDate = 0;
    double YOSThroughDate = 0;
    // The records also depend on the retirement date and on today.
    TDateTime RetireDate = 0;
    TDateTime Today = 0;
    TDateTime CurrentDate = 0;
    // The account's service added to the person's, the end of service a
    // plan script may set and the life expectancy a points-only rule ends at.
    double AddQualifyingYOS = 0;
    double RetireYOSAdjust = 0;
    TDateTime ScriptedYOSEndDate = 0;
    TDateTime RetireLifeExpectDate = 0;
    std::vector<TWorkHistory> History;
    int Election = 0;
    int Method = 0;
    int SeparationStartAge = 0;
    int SeparationStartMonth = 0;
    TDateTime SeparationStartDate = 0;
    int BenefitStartTime = 0;
    int DelayStartAge = 0;
    int DelayStartMonth = 0;
    TDateTime DelayStartDate = 0;
    // The answers to the prompts whose definitions affect retirement eligibility.
    struct TPromptValue
    {
        QString Name;
        QVariant Value;
    };
    std::vector<TPromptValue> Prompts;
    // The plan's rules the records follow, as they were when the record was
    // worked out: a plan may be edited in place. Kept with a stored record
    // only, and compared with the plan itself.
    struct TRule
    {
        double AgePlusYOS = 0;
        double Age = 0;
        double YOS = 0;
        int YearsWithinNormalAge = 0;
        bool SSAge = false;
    };
    std::vector<TRule> NormalRules;
    std::vector<TRule> EarlyRules;
    double PercentYOSQualifesForFullYear = 0;
    bool LessThanFullTimeQualifiesForFullCrediting = false;
    int QualifingMethodLessThanThreshold = 0;
    int QualifingYOSTimePeriodMethod = 0;
    bool DeferralAllowed = false;
    TDBRetireEligibilityRecord Record;
};

class TDBRetireElgibility
{
public:
    static constexpr int MaxEntries = 250;

    // True and the cached record when an entry matches the account's state;
    // otherwise aRecord is cleared.
    bool Lookup(TDBAccount& aAccount, TDBRetireEligibilityRecord& aRecord);
    // The same, with the account's state taken once for two caches: aNow is
    // filled when aTaken is false and read as the state when it is true.
    bool Lookup(TDBAccount& aAccount, TDBRetireEligibilityRecord& aRecord, TDBRetireElgibilitySet& aNow, bool aTaken);
    void Store(TDBAccount& aAccount, const TDBRetireEligibilityRecord& aRecord);
    void Clear() { FEntries.clear(); }
    int Count() const { return static_cast<int>(FEntries.size()); }

private:
    static TDBRetireElgibilitySet Snapshot(TDBAccount& aAccount);
    static bool Matches(const TDBRetireElgibilitySet& aEntry, const TDBRetireElgibilitySet& aNow);
    static void TakeRules(TDBRetireElgibilitySet& aEntry, const TDBAccount& aAccount);
    static bool RulesMatch(const TDBRetireElgibilitySet& aEntry, const TDBAccount& aAccount);

    std::vector<TDBRetireElgibilitySet> FEntries;
};
