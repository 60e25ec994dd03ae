#pragma once

// The income need as a percent of each person's projected retirement income:
// three fixed percents (first retirement, both retired, survivor), or a list
// of dated events (a named model of the income-need set-up, or one entered
// for the analysis) turned into a sorted table of dates and percents.

#include "model/needs/RetireNeedBase.h"

#include <QStringList>

class TMemIniFile;

// One change of the percent.
class TPercentIncomeLevelEvent
{
public:
    TPercentIncomeLevelEvent(TRetireIncomeEvent aEventType, double aPercent, double aYears, double aAge)
        : EventType(aEventType), Age(aAge), Years(aYears), Percent(aPercent) {}
    void AssignTo(TPercentIncomeLevelEvent& aDest) const { aDest = *this; }
    // The years of the two "years after" events, the age of rieClientAge, else 0.
    double Value() const;

    TRetireIncomeEvent EventType;
    double Age;
    double Years;
    double Percent;
};

class TPercentIncomeLevelEvents
{
public:
    int Add(std::unique_ptr<TPercentIncomeLevelEvent> aEvent);
    TPercentIncomeLevelEvent& Add(TRetireIncomeEvent aEventType, double aPercent, double aYears, double aAge);
    // 80 percent five years after the first retirement.
    TPercentIncomeLevelEvent& Add();
    void Clear() { FItems.clear(); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPercentIncomeLevelEvent& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TPercentIncomeLevelEvent>> FItems;
};

// A named list of events.
class TPercentIncomeModel
{
public:
    void Assign(const TPercentIncomeModel& aSource);
    void Clear() { FEvents.Clear(); }
    void LoadFromINIFile(const TMemIniFile& aIF, const QString& aSection);
    void SaveToINIfile(TMemIniFile& aIF, const QString& aSection) const;

    QString Name;
    int ID = 0;
    TPercentIncomeLevelEvents& Events() { return FEvents; }
    const TPercentIncomeLevelEvents& Events() const { return FEvents; }

private:
    TPercentIncomeLevelEvents FEvents;
};

// IDs are unique within the list.
class TPercentIncomeModels
{
public:
    int Add(std::unique_ptr<TPercentIncomeModel> aModel);
    TPercentIncomeModel& Add();
    TPercentIncomeModel& Add(const QString& aName);
    int NextModelID() const;
    void Assign(const TPercentIncomeModels& aSource);
    bool ModelExists(const QString& aName) const;
    int IndexByID(int aID) const;
    TPercentIncomeModel* ModelByID(int aID) const;
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    int Count() const { return static_cast<int>(FItems.size()); }
    TPercentIncomeModel& operator[](int aIndex) const { return *FItems.at(static_cast<std::size_t>(aIndex)); }

private:
    std::vector<std::unique_ptr<TPercentIncomeModel>> FItems;
};

struct TPercentRetireEventDate
{
    TDateTime Date = 0;
    double Percent = 0;
};

class TPercentRetireEventDates
{
public:
    TPercentRetireEventDate& Add(double aPercent, TDateTime aDate);
    // By day, then by percent.
    void Sort();
    void AssignTo(TPercentRetireEventDates& aDest) const { aDest.FItems = FItems; }
    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    const TPercentRetireEventDate& operator[](int aIndex) const { return FItems.at(static_cast<std::size_t>(aIndex)); }
    // Raises EArgumentError for an empty or unsorted list.
    double PercentForDate(TDateTime aDate) const;

private:
    std::vector<TPercentRetireEventDate> FItems;
};

class TRetireIncomePercentModel : public TRetireNeedBase
{
public:
    TRetireIncomePercentModel(IRetireNeedsActMgr* aActMgr, TNeedsNotifyEvent aOnChanged);

    static TRetireNeedsModelClass Class();
    TRetireNeedsModelClass ModelClass() const override { return Class(); }
    static bool UseIncomeNeedMethod(TRetireTaxMethod aTaxMethod, TRetireIncomeTaxNeutralMethod aMethod);

    void AssignTo(TRetireNeedBase& aDest) const override;
    void UpdateDataAndIncomes(TRetireIncomeNeeds& aNeeds) override;
    // Scales the three percents (to 4 decimals); the event percents stay.
    void ChangeIncomeLevel(double aPercent) override;

    // The percent in force at aDate, offset applied. Under an event method
    // without events it is 0, and the message list says so.
    double GetPercentForDate(TDateTime aDate);
    void UpdateEventDates();

    double FirstRetired() const { return FFirstRetired; }
    void SetFirstRetired(double aValue);
    double BothRetired() const { return FBothRetired; }
    void SetBothRetired(double aValue);
    double Survivor() const { return FSurvivor; }
    void SetSurvivor(double aValue);
    TRetirePercentIncomeMethod PercentMethod() const { return FPercentMethod; }
    void SetPercentMethod(TRetirePercentIncomeMethod aValue);
    bool PercentValuesSame() const;
    TPercentIncomeModel& Model() { return FModel; }
    const TPercentIncomeModel& Model() const { return FModel; }
    const TPercentRetireEventDates& EventDates() const { return FEventDates; }
    // What the last fill found wrong with the model's data.
    const QStringList& Messages() const { return FMessages; }

private:
    TPercentRetireEventDates FEventDates;
    TPercentIncomeModel FModel;
    TRetirePercentIncomeMethod FPercentMethod = rpimPercent;
    double FFirstRetired = 0;
    double FBothRetired = 0;
    double FSurvivor = 0;
    QStringList FMessages;
};
