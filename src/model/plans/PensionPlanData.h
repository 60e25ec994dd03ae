#pragma once

// The way to a plan definition by plan id, wherever it comes from: plans of
// the built-in library are built once and kept; the adviser's custom plans
// are read from the client database every time. Plus the small plan questions
// the rest of the program asks by id.

#include "database/master/PensionPlanChoices.h" // IsCustomPlanID
#include "foundation/model/PensionPlanTypes.h"
#include "foundation/model/PensionTypes.h"
#include "foundation/types/Currency.h"
#include "foundation/types/DateTime.h"
#include "model/plans/definitions/PensionPlan.h"

#include <QString>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class TCustomCalcLookupTable;
class TCustomCalcLookupTables;
class TMemIniFile;
class TPensionManager;

class TPensionPlanData
{
public:
    TPensionPlanData();
    ~TPensionPlanData();

    // The kept plan of a library id, built on first use; null when the
    // library has no such plan. A load that fails raises. Kept plans are
    // shared: read them, never run their scripts; a calculation takes a copy
    // (CreatePensionPlan). Custom plans are never kept: null.
    const TPensionPlan* GetPensionPlan(int aPlanID);
    // A plan of the caller's own: a copy of the kept library plan (so no
    // script state of one calculation reaches another), or a custom plan read
    // from the store; null when there is no such plan.
    std::unique_ptr<TPensionPlan> CreatePensionPlan(int aPlanID);
    // Built from its text every time.
    std::unique_ptr<TPensionPlan> LoadPensionPlanData(int aPlanID);
    std::unique_ptr<TPensionPlan> CreatePlanWithData(int aPlanID, TMemIniFile& aSourceIF);

    // The plan's employee pre-tax contribution; 0 without the plan.
    double GetEmployeeContrib(int aPlanID, Currency aYTDSalary, Currency aSalary, TDateTime aDOB, TDateTime aDOE,
                              double aDOEAge, TDateTime aContribDate, double aContribAge, double aYOS);
    double GetEmployeePercent(int aPlanID, Currency aYTDSalary, Currency aSalary, TDateTime aDOB, TDateTime aDOE,
                              double aDOEAge, TDateTime aContribDate, double aContribAge, double aYOS);
    // Custom plans answer through the store.
    TPensionPlanType GetPensionPlanType(int aPlanID);

    // Forgets every kept plan; the library source changed.
    void Clear();
    int CachedCount();

    static QString GetStateName(int aID);
    // Table list texts for scripts; a single table is read without its axis trends.
    static void LoadLookupTable(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTable& aTable);
    static void LoadLookupTables(const TMemIniFile& aIF, const QString& aSection, TCustomCalcLookupTables& aTables);
    static void SaveLookupTable(TMemIniFile& aIF, const QString& aSection, const TCustomCalcLookupTable& aTable);
    static void SaveLookupTables(TMemIniFile& aIF, const QString& aSection, const TCustomCalcLookupTables& aTables);

private:
    const TPensionPlan* Cached(int aPlanID);
    // A custom plan is loaded into aCustom, which holds it while it is used;
    // a library plan comes from the cache. Null when there is no such plan.
    const TPensionPlan* PlanForContrib(int aPlanID, std::unique_ptr<TPensionPlan>& aCustom);

    std::mutex FLock;
    TPensionPlans FPensionPlans;
};

TPensionPlanData& PensionPlanData();

bool GetIsFederalPlan(int aPlanID);
bool GetIsCSRSOffset(int aPlanID);
// The two windows in which employees could move from CSRS to FERS.
bool GetFERTransferDateValid(TDateTime aDate);
// Raises EArgumentError for a value outside the enumeration.
QString GetLifeExpectMethodDescrip(TLifeExpectMethod aMethod, double aOffset);
QString GetPensionPlanDOEWarningMsg(const TPensionPlan* aPlan, TDateTime aDOE);

enum TRetireIncomeType { ritNeed, ritSource };
QString IncomeNeedCaption(bool aShowTaxKind, bool aAfterTax, TRetireGridDisplayValues aDisplay, TRetireIncomeType aType);
// Caption and value of each payout method in order; all of them for an empty set.
std::vector<std::pair<QString, int>> RetirePayoutMethodItems(TEnumSet<TRetirePayoutMethod> aMethods);

// Forwarders to the plan library manager. Changing or dropping its source
// also forgets the kept plans.
TPensionManager& GetPensionManager();
TPensionPlanType PensionPlanType(int aPlanID);
bool PensionPlanIdExists(int aPlanID, bool aFilter);
QString PensionPlanName(int aPlanID);
int PensionPlanMappingId(int aPlanID);
bool PensionPlanNameExists(const QString& aName);
void DisconnectPensionData();
TDateTime PensionDataLastUpdated();
void SetPensionDataSource(bool aFromFile);
bool PensionDataFromFile();
void SetPensionDataFileName(const QString& aFileName);
