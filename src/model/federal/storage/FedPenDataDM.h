#pragma once

// The stored federal pension data of one client's Gap Analysis: the pension
// row (PensionInfo) with its settings texts, the plan-history and TSP fund
// rows of client and spouse, the retirement income model, the distribution
// events and the income changes. The ten data sets share one transaction of
// the module, so a save writes everything or, on failure, nothing. Until the
// save, what is posted stays in the data sets and nothing is written: an open
// window holds no row another session saves, and a cancel leaves every row as
// stored.

#include "foundation/model/PensionTypes.h"
#include "foundation/types/DateTime.h"
#include "foundation/types/MemIniFile.h"

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDBAccess;
class TDefaultSetup;
class TFBDataSet;
class TFBField;
class TFBTransaction;
class TPercentIncomeModel;

// What the module needs to know of a person.
struct TFedPenPerson
{
    int PersonID = 0;            // 0: no such person
    TDateTime SCD = 0;           // service computation date (date of employment)
    TDateTime RetireDate = 0;    // as the rows are opened; see SetRetireDates
    int PlanID = 0;              // the person's retirement plan; 0: the caller sets none
};

class TdmFedPenData
{
public:
    TdmFedPenData(TDBAccess& aDB, bool aAdvanced, const TDefaultSetup* aDefaults = nullptr);
    virtual ~TdmFedPenData();
    TdmFedPenData(const TdmFedPenData&) = delete;
    TdmFedPenData& operator=(const TdmFedPenData&) = delete;

    // Opens the client's rows; a client without a pension row gets one, stored
    // with the first save. The balances of expired lifecycle funds move into
    // L Income first.
    void LoadClient(int aClientID, const TFedPenPerson& aClient, const TFedPenPerson& aSpouse);
    // Writes the settings texts and every pending row, then commits; on any
    // error nothing of the save is kept and the error reaches the caller.
    // Refused as changed by another user (ERecordChanged), the edits stay
    // pending and every later try is refused too until the rows are read anew;
    // nothing posted stays written meanwhile, so no other session waits on it.
    void SaveClient();
    // Drops every pending change.
    void CancelChanges();
    // Shows the plan-history and TSP fund rows of aPerson as the client's (0)
    // or the spouse's (1); a person ID of 0 shows none.
    void UpdateClientSpouseDatasets(int aCS, const TFedPenPerson& aPerson);
    // The persons' retirement dates as they stand (aCS 0 the client, 1 the
    // spouse), for the end of a new plan-history row and the start of a
    // distribution event of the date type: the adviser may change a
    // retirement age or a date of birth while the rows are open. Without
    // one, or while it answers no date, the date the rows were opened with.
    void SetRetireDates(std::function<TDateTime(int aCS)> aRetireDate) { FRetireDates = std::move(aRetireDate); }

    int ClientID() const { return FClientID; }
    // The client database the module reads, for the editors that store their own rows.
    TDBAccess& ClientDB() const { return FDB; }
    bool Advanced() const { return FAdvanced; }
    // True while a data set holds an unposted row, and once the adviser has
    // posted or removed a row that is not saved yet: such a row waits in the
    // data sets and is lost unless saved.
    bool DataChanged() const;
    // While one is alive, rows posted are the analysis's own defaults (filled
    // in when a page is first shown), not the adviser's changes: they are
    // saved with the next save, but ask for none by themselves.
    class TDefaultRows
    {
    public:
        explicit TDefaultRows(TdmFedPenData* aData) : FData(aData)
        {
            if (FData)
                ++FData->FDefaultRows;
        }
        ~TDefaultRows()
        {
            if (FData)
                --FData->FDefaultRows;
        }
        TDefaultRows(const TDefaultRows&) = delete;
        TDefaultRows& operator=(const TDefaultRows&) = delete;

    private:
        TdmFedPenData* FData;
    };
    TMemIniFile& Settings() { return FSettings; }
    TMemIniFile& RetireAllocActs() { return FRetireAllocActs; }
    int MonthsToWait() const;
    // Always the standard mode; the setter stores a different mode in the pension row.
    TGapInputMode InputMode() const { return gimStandard; }
    void SetInputMode(TGapInputMode aValue);
    // Adds the custom income-model row (event 0) when the client has none.
    void CheckCustomIncomeModel();
    // Replaces the client's income-model rows by one row per event of aModel.
    void AssignIncomeModel(const TPercentIncomeModel& aModel);
    // Ends the current plan-history period on aEndDate and starts the next one
    // (the current one when it is the first) on aStartDate.
    static void SetNewBISDates(TFBDataSet& aDataSet, TDateTime aEndDate, TDateTime aStartDate);

    TFBDataSet& Pension() const { return *FPension; }
    // aCS: 0 the client, 1 the spouse.
    TFBDataSet& PlanHistory(int aCS) const { return *FBIS[Idx(aCS)]; }
    TFBDataSet& TSPAlloc(int aCS) const { return *FTSPAlloc[Idx(aCS)]; }
    TFBDataSet& TSPCustomAlloc(int aCS) const { return *FTSPCustomAlloc[Idx(aCS)]; }
    TFBDataSet& RetireIncomes() const { return *FRetireIncomes; }
    TFBDataSet& RetireDistInfo() const { return *FRetireDistInfo; }
    TFBDataSet& IncomeChange() const { return *FIncomeChange; }

protected:
    // What the analysis keeps of its own: the values it reads from and writes
    // into column CustomValues, and the person rows it writes within the save's
    // transaction (before the commit, so a failure there keeps nothing).
    virtual void LoadCustomValues(const TMemIniFile& /*aIni*/) {}
    // Last step of a load, when every row is open.
    virtual void LoadPersons() {}
    virtual void SaveCustomValues(TMemIniFile& /*aIni*/) {}
    virtual void SavePersons(TFBTransaction& /*aTx*/) {}
    TDBAccess& DB() const { return FDB; }
    const TFedPenPerson& Person(int aCS) const { return FPersons[Idx(aCS)]; }
    // The plan in force at a save: a failed save loads the rows again for it.
    void SetPersonPlanID(int aCS, int aPlanID) { FPersons[Idx(aCS)].PlanID = aPlanID; }

private:
    static std::size_t Idx(int aCS) { return aCS == 1 ? 1 : 0; }
    std::vector<TFBDataSet*> DataSets() const;
    void CloseAll();
    void NewPlanHistoryRow(TFBDataSet& aDS, int aCS);
    void NewTSPAllocRow(TFBDataSet& aDS, int aCS);
    void NewCustomAllocRow(TFBDataSet& aDS, int aCS);
    void NewRetireIncomeRow(TFBDataSet& aDS);
    void NewRetireDistRow(TFBDataSet& aDS);
    void NewIncomeChangeRow(TFBDataSet& aDS);
    void EventTypeChanged(TFBField& aField);
    void RowPosted();
    void CustomAllocName(TFBDataSet& aDS);
    int NewKey(const char* aGenerator) const;
    void OpenPension();
    void ReadTexts();
    // Column CustomValues as the analysis's values write it over aField's text.
    QString CustomValuesText(const TFBField& aField);

    TDBAccess& FDB;
    bool FAdvanced;
    const TDefaultSetup* FDefaults;
    int FInitializing = 0;
    // Raised by TDefaultRows and while loading.
    int FDefaultRows = 0;
    // The adviser posted or removed a row since the rows were read or saved.
    bool FPosted = false;
    int FClientID = 0;
    std::array<TFedPenPerson, 2> FPersons;
    std::function<TDateTime(int aCS)> FRetireDates;
    // The texts as the module's values give them when last read or saved: a
    // text still the same is left in its column as stored.
    QString FCustomWritten;
    QString FSettingsWritten;
    QString FBucketsWritten;
    // The words of a refusal over another session's save, until the rows are
    // read anew; empty when none.
    QString FRefused;
    TMemIniFile FSettings;
    TMemIniFile FRetireAllocActs;
    std::unique_ptr<TFBTransaction> FTx;
    std::unique_ptr<TFBDataSet> FPension;
    std::array<std::unique_ptr<TFBDataSet>, 2> FBIS;
    std::array<std::unique_ptr<TFBDataSet>, 2> FTSPAlloc;
    std::unique_ptr<TFBDataSet> FRetireIncomes;
    std::unique_ptr<TFBDataSet> FRetireDistInfo;
    std::array<std::unique_ptr<TFBDataSet>, 2> FTSPCustomAlloc;
    std::unique_ptr<TFBDataSet> FIncomeChange;
};
