#pragma once

#include "database/master/PensionPlanChoices.h"
#include "foundation/model/BirthDates.h"
#include "foundation/routines/ZQTypes.h"
#include "foundation/types/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>


class TConfig;
class TDBAccess;
class TAgentSetup;
class TSystemSetup;
class TPensionConfig;
class TReportsSetup;
class TFBDataSet;
class TFBField;
class TLASQForm2;
class TBaseWords;
class TClientHousekeeping;
class QImage;
class TPipelineFieldTable;
struct TEmployerAddressInfo;
struct TReportDef;

// A client's name with its id, as GetClientNames lists them.
struct TClientNameItem
{
    QString Name;
    int ClientID = 0;
};

// The message boxes the module's operations ask the window layer to show.
enum class TMasterBoxKind { mbkError, mbkConfirmWarning, mbkConfirm };

// The client master data module: the open client (ClientInfo) with its
// client and spouse rows (PersonInfo) in three live data sets, the names,
// ages and dates derived from them, the logged-in adviser and the adviser's
// stored settings, the retirement plan choice lists and the export to the
// forms program. Its data sets live on the data-access object's connection,
// so the module goes before that object does.
class TdmMaster
{
public:
    TdmMaster(TDBAccess& aDBAccess, TConfig& aConfig);
    ~TdmMaster();
    TdmMaster(const TdmMaster&) = delete;
    TdmMaster& operator=(const TdmMaster&) = delete;

    // The live data sets: every client, and the open client's client and
    // spouse rows (none or one each), which follow the master's current row.
    TFBDataSet& dsqMaster() const { return *FMaster; }
    TFBDataSet& dsqClient() const { return *FClient; }
    TFBDataSet& dsqSpouse() const { return *FSpouse; }

    // Deleting clients and groups, SSNs, anonymising and counts; it knows the
    // open client and the adviser from this module.
    TClientHousekeeping& Housekeeping() const { return *FHousekeeping; }

    // --- advisers and settings

    // Selects the adviser and loads its settings; true when one was selected.
    // Without aLoginRequired the adviser with the lowest id is taken (the
    // first start creates "Default"); with it only a matching name, and with
    // aRequiresPassword also the matching password, log in. A password stored
    // by an earlier version is replaced by its hashed form on a match.
    bool LoginAgent(bool aLoginRequired, bool aRequiresPassword, const QString& aUserName, const QString& aPassword);
    int AgentID() const { return FAgentID; }
    int AgentCount();

    void LoadConfig();
    // Writes the settings holder's text to the adviser's row; a row missing
    // meanwhile is inserted whole, so the settings are never dropped.
    void SaveConfig();
    bool FirstTime() const { return FFirstTime; }
    bool ClearDBConfigOnExit() const { return FClearDBConfigOnExit; }
    void SetClearDBConfigOnExit(bool aValue) { FClearDBConfigOnExit = aValue; }

    // Stores the hashed form of a new password for an adviser (empty: none).
    void SetAgentPassword(int aAgentID, const QString& aPassword);

    void LogProgramEvent(int aEventType, int aCalculatorID, int aClientID, const QString& aDetails);

    // Asked by LoadConfig; true when the user asked at this moment to start
    // with default settings and confirmed it. The shell installs it.
    std::function<bool()> OnConfirmLoseConfigData;

    // --- loading and saving the open client

    // Opens the client; an unknown id opens the client with the lowest id, an
    // empty database gets the client "Jane" "Doe". A client without its client
    // person row gets one.
    void LoadFile(int aClientID);
    // Appends the open client's row of that person type when it is missing.
    void AddPerson(TClientSpouse aCS);
    bool HasSpouse() const;
    // Adds the spouse row, or deletes it (after asking, unless the warning is
    // off). The person data sets are not refreshed; the caller does that.
    void SetHasSpouse(bool aValue);
    bool EditingData() const;
    // Posts the data sets being edited: master, client, spouse.
    void SaveData();
    void PostClientSpouseDS();
    void RefreshData();
    void UpdateClientUpdateDateTime();
    void UpdateRecords();
    TFBDataSet& GetCSDataset(TClientSpouse aCS) const;

    // --- the open client

    int ClientID() const { return FClientID; }
    QString ClientName() const;
    QString MasterFullName() const;
    // "John and Jane Doe", "John Doe and Jane Smith" or "John Doe".
    QString ClientSpouseName();
    QString ClientAddress() const;
    void SetClientAddress(const QString& aValue);
    QString FullAddress() const;
    TDateTime ClientCreatedDateTime() const;
    TDateTime ClientDOB();
    TDateTime SpouseDOB();
    bool SpouseDOBValid();
    int ClientRetireAge();
    TMonth ClientRetireMonth() { return GetPersonRetireMonth(csClient); }
    TDateTime ClientRetireDate() const { return PersonRetireDate(*FClient); }
    TDateTime SpouseRetireDate() const { return PersonRetireDate(*FSpouse); }
    double ClientRetireAgeDbl();
    double SpouseRetireAgeDbl();
    bool ShowSpouseDeleteWarningMsg() const { return FShowSpouseDeleteWarningMsg; }
    void SetShowSpouseDeleteWarningMsg(bool aValue) { FShowSpouseDeleteWarningMsg = aValue; }
    // The retirement date of the data set's current row; 0 without a row or
    // without a usable retirement month.
    static TDateTime PersonRetireDate(const TFBDataSet& aDataSet);
    double ClientCalculatedRetireLifeExpect();

    // --- the open client's persons (each reads the database)

    TDateTime GetDOB(TClientSpouse aCS);            // 1980-01-01 without a row
    int GetPersonDOB(TClientSpouse aCS);            // whole days, 0 without a row
    TDateTime GetPersonDOE(TClientSpouse aCS);
    int GetPersonRetireAge(TClientSpouse aCS);      // 65 without a row
    TMonth GetPersonRetireMonth(TClientSpouse aCS);
    QString GetPersonSalutation(TClientSpouse aCS);
    TGender GetGender(TClientSpouse aCS);
    int GetPersonID(TClientSpouse aCS);
    TClientSpouse GetPersonTypeByID(int aID);
    QString GetPersonName(TClientSpouse aCS);
    QString GetPersonsFirstName(TClientSpouse aCS, const QString& aDefault = {});
    QString GetPersonsLastName(TClientSpouse aCS);
    QString GetPersonHisHer(TClientSpouse aCS, const QString& aDefault = {});
    QString GetPersonHimHer(TClientSpouse aCS);
    QString GetPersonHeShe(TClientSpouse aCS, const QString& aDefault = {});
    QString GetRetirePlanName(TClientSpouse aCS) const;
    // The names of the clients, in the order of the ids; unknown ids and
    // clients without any name are left out.
    std::vector<TClientNameItem> GetClientNames(const QList<int>& aClientIDs);
    TBaseWords* GetWordList(const QString& aTypeName) const;

    // --- message boxes, shown by the window layer

    // Unset: errors are only traced and every question is answered No.
    std::function<bool(TMasterBoxKind aKind, const QString& aText, const QString& aCaption)> OnShowBox;
    void ErrorBox(const QString& aText, const QString& aCaption) const;
    bool ConfirmWarningBox(const QString& aText, const QString& aCaption) const;
    bool ConfirmBox(const QString& aText, const QString& aCaption) const;

    // --- retirement plan choice lists

    const TPensionPlanChoiceLists& PlanChoiceLists() const { return FPlanLists; }
    // The lists, read on first use (nothing fills them at start-up) and then
    // only when the plans change, even when no plan is visible.
    const TPensionPlanChoiceLists& FilledPlanChoiceLists();
    void UpdatePensionPlanList();
    void PlanListButtonClick(TPlanChoiceListKind aList, int aButtonIndex, const QVariant& aEditValue);
    std::function<void()> OnPensionPlanListChanged;
    std::function<void(const QString& aSetupName, const QString& aInitDetails)> OnShowSetup;
    std::function<void(int aPlanID)> OnEditCustomRetirePlan;
    // The names of the visible custom plans with their ids.
    QList<TPlanChoiceAbstract> CustomPlanList();
    // "(No Plan)" when there is no such custom plan.
    QString CustomPlanName(int aPlanID) const;

    // --- forms program export

    // Sends the open client and spouse to the forms program.
    void CopyClientToLaserApps();
    void GetPersonEmployerAddress(TClientSpouse aCS, TEmployerAddressInfo& aInfo) const;
    // Makes the form object at the first export; unset: the folder exchange.
    std::function<std::unique_ptr<TLASQForm2>()> OnCreateLaserAppForm;
    // The form object of the last export, while it lives.
    TLASQForm2* LaserAppForm() const { return FfrmLaserApps.get(); }

    // --- report header data

    // Builds the disclaimer page from the report settings and the adviser's
    // broker-dealer details.
    void PreparePrint();
    // Takes the colour scheme, the header logo and the footer lines, and
    // posts pending person edits, before reports are generated.
    void BeforePrint();
    const QString& ReportCaption() const { return FReportCaption; }
    void SetReportCaption(const QString& aValue) { FReportCaption = aValue; }
    // Lets the printing window answer cover-page fields first.
    std::function<QVariant(const QString& aFieldName)> OnGetCoverPageFieldValue;
    // Answers the disclaimer's reference number.
    std::function<QVariant(const QString& aFieldName)> OnGetDisclaimerPageFieldValue;
    // The values of the answered pipelines; field names ignore letter case.
    QVariant plAgentGetFieldValue(const QString& aFieldName) const;
    QVariant plZARQConfigGetFieldValue(const QString& aFieldName) const;
    QVariant plReportConfigGetFieldValue(const QString& aFieldName) const;
    QVariant plClientCoverGetFieldValue(const QString& aFieldName) const;
    QVariant plReportDefGetFieldValue(const QString& aFieldName) const;
    // The logo for ReportBranding; null for any other name or without a logo.
    const QImage* plReportDefGetFieldAsPicture(const QString& aFieldName) const;
    // Any answered pipeline by name; null for another pipeline.
    QVariant ReportPipelineValue(const QString& aPipeline, const QString& aFieldName) const;
    const QStringList& PageDisclaimer() const { return FPageDisclaimer; }
    const TReportDef& ReportDef() const { return *FReportDef; }
    bool HasReportLogo() const;
    const QString& ReportFooterNotation1() const { return FReportFooterNotation1; }
    const QString& ReportFooterNotation2() const { return FReportFooterNotation2; }

private:
    const TPipelineFieldTable* HeaderTable(const QString& aPipeline) const;
    void CreateObjectDatasets();
    void CreateMasterCalcFields();
    void CreatePersonCalcFields(TFBDataSet& aDataSet);
    void qryMasterNewRecord(TFBDataSet& aDataSet);
    void qryMasterCalcFields(TFBDataSet& aDataSet);
    void qryPersonNewRecord(TFBDataSet& aDataSet);
    void qryPersonCalcFields(TFBDataSet& aDataSet);
    void qryClientSpouseDOBChange(TFBField& aField);
    void qrySpouseDOBChange(TFBField& aField);
    void AlignPersonFields(TFBDataSet& aDataSet);
    void MapPlanID(TFBDataSet& aDataSet);

    TDBAccess& FDB;
    TConfig& FConfig;
    TSystemSetup* FSystemSetup = nullptr;
    TPensionConfig* FPensionSetup = nullptr;
    TReportsSetup* FReportSetup = nullptr;
    TAgentSetup* FAgent = nullptr;
    int FSettingSpouseDOB = 0;
    int FAgentID = 0;
    int FClientID = 0;
    bool FFirstTime = false;
    bool FClearDBConfigOnExit = false;
    bool FShowSpouseDeleteWarningMsg = true;
    QString FLastClientSpouseName;
    QStringList FPageDisclaimer;
    std::unique_ptr<QImage> FpicReportLogo;
    // The answered header pipelines' field tables, made when first asked.
    mutable std::vector<std::unique_ptr<TPipelineFieldTable>> FHeaderTables;
    std::unique_ptr<TReportDef> FReportDef;
    QString FReportFooterNotation1;
    QString FReportFooterNotation2;
    QString FReportCaption;
    TPensionPlanChoiceLists FPlanLists;
    bool FPlanListsRead = false;
    std::unique_ptr<TLASQForm2> FfrmLaserApps;
    std::unique_ptr<TClientHousekeeping> FHousekeeping;
    std::unique_ptr<TFBDataSet> FMaster;
    std::unique_ptr<TFBDataSet> FClient;
    std::unique_ptr<TFBDataSet> FSpouse;
    std::vector<TFBDataSet*> FDatasets;
};

// The process-wide module over DBAccess() and Config(), created on first use.
TdmMaster& dmMaster();
bool dmMasterAssigned();
void FreeDmMaster();
